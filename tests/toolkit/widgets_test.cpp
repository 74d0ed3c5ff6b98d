/*
 * Checks the text meshes and the sliced sprite by setting them up in code and reading back their
 * bounds, sizes and rebuild counts. Each test starts from a reset engine and steps no frame, so a
 * plain mesh or sprite has to answer with its latest settings as soon as it is asked. The gradient
 * text differs: its built values change only once a rebuild is called for.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "toolkit/GradientTextMesh.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"

namespace {

using eng::Object;
using eng::Vector3;
using tk::TextAlignment;
using tk::TextAnchor;
using tk::TextMesh;

class Widgets : public ::testing::Test {
protected:
    // The engine is one shared instance, so it is reset on both sides of a test to keep objects
    // from reaching the next one.
    void SetUp() override { eng::Engine::instance().Reset(); }
    void TearDown() override { eng::Engine::instance().Reset(); }

    TextMesh* MakeMesh(const char* text, int fontSize = 20, Object* parent = nullptr) {
        Object* o = Object::Create("Label", parent);
        auto* mesh = o->AddComponent<TextMesh>();
        mesh->setFontSize(fontSize);
        mesh->setText(text);
        return mesh;
    }
};

TEST_F(Widgets, TextMeshBoundsCoverOnlyWhatIsDrawn) {
    struct Case {
        const char* text;
        float width, height;
    };
    const Case cases[] = {
        {"", 0.f, 0.f},
        {"   ", 0.f, 0.f},                          // spaces move the pen but draw nothing
        {"a", 10.f, 20.f},
        {"a a", 25.f, 20.f},
        {" a ", 10.f, 20.f},
        {"abc\nde", 30.f, 40.f},
        {"ab\n\ncd", 20.f, 60.f},
        {"ab\n ", 20.f, 20.f},                      // a blank last line adds no ink
        {"<color=#ff0000>ab</color>", 20.f, 20.f},
        {"\xea\xb0\x80" "a", 30.f, 20.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TextMesh* mesh = MakeMesh(k.text);
        const eng::Bounds b = mesh->bounds();
        EXPECT_FLOAT_EQ(b.size.x, k.width);
        EXPECT_FLOAT_EQ(b.size.y, k.height);
    }
}

TEST_F(Widgets, TextMeshBoundsFollowScaleCharacterSizeAndPosition) {
    Object* root = Object::Create("Root");
    root->transform().setLocalScale({2.f, 3.f, 1.f});
    root->transform().setPosition({100.f, 50.f, 0.f});
    TextMesh* mesh = MakeMesh("abcd", 20, root);
    mesh->setCharacterSize(0.5f);
    mesh->setAnchor(TextAnchor::MiddleCenter);
    const eng::Bounds b = mesh->bounds();
    EXPECT_FLOAT_EQ(b.size.x, 40.f);   // 4 x 10 x 0.5 x 2
    EXPECT_FLOAT_EQ(b.size.y, 30.f);   // 20 x 0.5 x 3
    // The middle anchor puts the centre of the box on the object, which sits at its root's
    // position.
    EXPECT_FLOAT_EQ(b.center.x, 100.f);
    EXPECT_FLOAT_EQ(b.center.y, 50.f);
    // The local size takes in the character size but not the root's scale: 4 x 10 x 0.5.
    EXPECT_FLOAT_EQ(mesh->localSize().x, 20.f);

    // The same box now hangs right and down from the object, so its left and top edges lie on the
    // root's position.
    mesh->setAnchor(TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(mesh->bounds().min().x, 100.f);
    EXPECT_FLOAT_EQ(mesh->bounds().max().y, 50.f);
}

TEST_F(Widgets, AlignmentMovesLinesInsideTheirBox) {
    // "   a" draws at 15..25 of its 25-unit line; "ab" at 0..20 of 20 units.
    TextMesh* mesh = MakeMesh("   a\nab");
    // The width spans the ink of both lines together: 0..20 and 15..25 give 0..25.
    EXPECT_FLOAT_EQ(mesh->bounds().size.x, 25.f);
    mesh->setAlignment(TextAlignment::Right);   // "ab" moves to 5..25
    EXPECT_FLOAT_EQ(mesh->bounds().size.x, 20.f);
    mesh->setAlignment(TextAlignment::Center);  // "ab" at 2.5..22.5
    // The ink now runs from 2.5 to 25.
    EXPECT_FLOAT_EQ(mesh->bounds().size.x, 22.5f);
}

TEST_F(Widgets, TextMeshIsItsObjectsRenderer) {
    TextMesh* mesh = MakeMesh("ab");
    eng::Renderer* r = mesh->object()->GetComponent<eng::Renderer>();
    ASSERT_EQ(r, mesh);
    EXPECT_FLOAT_EQ(r->bounds().size.x, 20.f);
}

TEST_F(Widgets, TextMeshRebuildsOnlyOnChange) {
    TextMesh* mesh = MakeMesh("ab");
    // Making the mesh may already have counted rebuilds, so the test compares against this value
    // and not against zero.
    const int before = mesh->rebuildCount();
    mesh->setText("ab");
    mesh->setFontSize(20);
    EXPECT_EQ(mesh->rebuildCount(), before);
    mesh->setText("abc");
    mesh->setFontSize(30);
    EXPECT_EQ(mesh->rebuildCount(), before + 2);
    EXPECT_EQ(mesh->lineCount(), 1);
    // The trailing newline opens a third, empty line.
    mesh->setText("a\nb\n");
    EXPECT_EQ(mesh->lineCount(), 3);
}

TEST_F(Widgets, FontSizeZeroDrawsAtTheDefaultSize) {
    TextMesh* mesh = MakeMesh("ab", 0);
    EXPECT_FLOAT_EQ(mesh->bounds().size.x, 2.f * tk::FontMetrics::Default().narrowEm *
                                               float(tk::FontMetrics::Default().defaultSize));
}

TEST_F(Widgets, SlicedSpriteKeepsItsBorders) {
    Object* o = Object::Create("Border");
    auto* sprite = o->AddComponent<tk::SlicedSprite>();
    sprite->setBorder({10, 8, 12, 6});
    sprite->SetDimensions(300, 120);
    EXPECT_EQ(sprite->width(), 300);
    EXPECT_EQ(sprite->height(), 120);
    // Narrower than its left and right borders together it would fold over itself.
    sprite->SetDimensions(5, 5);
    // The first and third borders are the horizontal pair, 10 + 12 = 22; the second and fourth the
    // vertical one, 8 + 6 = 14.
    EXPECT_EQ(sprite->width(), 22);
    EXPECT_EQ(sprite->height(), 14);
    EXPECT_EQ(o->GetComponent<tk::Sprite>(), sprite);

    // Borders grown past the current size widen the sprite.
    sprite->setBorder({40, 0, 40, 0});
    EXPECT_EQ(sprite->width(), 80);
}

TEST_F(Widgets, GradientTextRebuildsWhenAsked) {
    Object* o = Object::Create("Styled");
    auto* g = o->AddComponent<tk::GradientTextMesh>();
    g->setText("abc");
    g->setTopColor(eng::Color::red());
    // The setters alone build nothing; the built values stay at their initial state until
    // RebuildMesh runs.
    EXPECT_EQ(g->rebuildCount(), 0);
    EXPECT_EQ(g->builtText(), "");
    g->SetDirty();
    EXPECT_TRUE(g->dirty());
    g->RebuildMesh();
    EXPECT_FALSE(g->dirty());
    EXPECT_EQ(g->rebuildCount(), 1);
    EXPECT_EQ(g->builtText(), "abc");
    EXPECT_EQ(g->builtTopColor(), eng::Color::red());
    // No bottom colour was set, so the build used white.
    EXPECT_EQ(g->builtBottomColor(), eng::Color::white());
}

}  // namespace
