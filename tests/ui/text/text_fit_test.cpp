/*
 * Checks the components that sit beside a text mesh or sprite and control how it is shown:
 * shrinking a font to a width, handing wide text to a wrapping label, mirroring text into a shadow
 * mesh, rebuilding styled text on change, and sizing a border by screen ratio. A test adds the
 * mesh or sprite first, then the component, sets its public fields and drives it through setText,
 * setColor, activation or an engine step. Expected sizes rest on narrow characters being half the
 * font size wide and a space a quarter of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "data/context/GameContext.h"
#include "engine/Object.h"
#include "toolkit/GradientTextMesh.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/BorderResize.h"
#include "ui/FontShadow.h"
#include "ui/FontStyleSet.h"
#include "ui/TextChkReLine.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"

namespace {

using eng::Color;
using eng::Object;
using tk::TextMesh;

class TextFit : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }

    // The size given here is what fitting starts from when a component's own start size is 0.
    static TextMesh* AddMesh(Object* o, int fontSize) {
        auto* mesh = o->AddComponent<TextMesh>();
        mesh->setFontSize(fontSize);
        return mesh;
    }
};

// The new size is limit / measured width * current size, truncated and held at 1 or more. One pass
// is enough because width grows in proportion to size: 20 characters at 30 are 300 wide, 200 / 300
// * 30 gives 20, and 20 characters at 20 are exactly 200.
TEST_F(TextFit, ReSizeShrinksOnceToTheScaledWidth) {
    // A startSize of 0 leaves meshSize in force. A non-zero one replaces it before measuring, but
    // not when maxWidth is 0, so the row with start size 40 stays at 30. In the last row 2 / 300 *
    // 30 is 0.2, which would truncate to 0 without the floor of 1.
    struct Case {
        const char* name;
        int maxWidth, startSize, meshSize;
        float scale;
        int chars;  // narrow characters: half the font size each
        int expectedSize;
    };
    const Case cases[] = {
        {"300 wide at 30 into 200", 200, 0, 30, 1.f, 20, 20},
        {"fits: unchanged", 200, 0, 30, 1.f, 10, 30},
        {"exactly the width: unchanged", 200, 0, 20, 1.f, 20, 20},
        {"start size applied first", 200, 30, 12, 1.f, 20, 20},
        {"start size applied even when it fits", 200, 16, 12, 1.f, 10, 16},
        {"world scale widens the limit", 200, 0, 30, 2.f, 20, 20},     // 600 into 400
        {"truncated, not rounded", 100, 0, 30, 1.f, 7, 28},            // 100/105*30 = 28.57
        {"no width: no fitting", 0, 40, 30, 1.f, 50, 30},
        {"size 0 shrinks from the default", 100, 0, 0, 1.f, 20, 10},  // 200 wide at 20
        {"never below 1", 2, 0, 30, 1.f, 20, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        eng::Engine::instance().Reset();
        Object* root = Object::Create("Root");
        // The scale sits on the parent, so the fit has to use the world scale. Text and limit grow
        // together, which leaves the ratio, and so the size, the same as at scale 1.
        root->transform().setLocalScale({k.scale, k.scale, 1.f});
        Object* o = Object::Create("Fit", root);
        TextMesh* mesh = AddMesh(o, k.meshSize);
        auto* fit = o->AddComponent<TextReSize>();
        // Both fields must be set before setText, because the fitting runs inside that call.
        fit->m_nMaxWidth = k.maxWidth;
        fit->m_nFontSize = k.startSize;
        fit->setText(std::string(size_t(k.chars), 'a'));
        EXPECT_EQ(mesh->fontSize(), k.expectedSize);
        EXPECT_EQ(fit->text(), std::string(size_t(k.chars), 'a'));
        EXPECT_EQ(mesh->text(), fit->text());
    }
}

// The mesh size carries over from one call to the next, so the order of steps matters: the first
// text leaves the mesh at 20, which is what makes the later return to 30 visible.
TEST_F(TextFit, ReSizeTextAndColourRules) {
    Object* o = Object::Create("Fit");
    TextMesh* mesh = AddMesh(o, 30);
    auto* fit = o->AddComponent<TextReSize>();
    fit->m_nMaxWidth = 200;
    fit->m_nFontSize = 30;
    fit->setText(std::string(20, 'a'));
    ASSERT_EQ(mesh->fontSize(), 20);

    // The same text again is ignored (no re-fit from the start size).
    fit->setText(std::string(20, 'a'));
    EXPECT_EQ(mesh->fontSize(), 20);

    fit->setText("");
    EXPECT_EQ(fit->text(), "");
    EXPECT_EQ(mesh->text(), "");

    // A shorter text starts again from the start size.
    fit->setText("abc");
    // Three characters at 30 are 45 wide and fit in 200. Without going back to the start size the
    // mesh would have stayed at 20, since text that fits keeps its size.
    EXPECT_EQ(mesh->fontSize(), 30);

    fit->setColor(Color::red());
    EXPECT_EQ(mesh->color(), Color::red());
    EXPECT_EQ(fit->color(), Color::red());
}

TEST_F(TextFit, ReSizeFitsWhatTheMeshShowsWhenItWakes) {
    Object* o = Object::Create("Fit");
    // Text, font size and limit are all in place before activation, so waking alone must read the
    // mesh and fit it, with no setText call: 150 / 300 * 30 gives 15.
    o->SetActive(false);
    TextMesh* mesh = AddMesh(o, 30);
    mesh->setText(std::string(20, 'a'));
    auto* fit = o->AddComponent<TextReSize>();
    fit->m_nMaxWidth = 150;
    o->SetActive(true);
    EXPECT_EQ(mesh->fontSize(), 15);
}

// Text that fits goes straight to the mesh; wider text goes to the label, which also receives the
// limit. Unlike in TextReSize, the limit is not multiplied by the object's scale, although the
// text width is.
TEST_F(TextFit, ChkReLineFallsBackToTheWrappingLabel) {
    Object* o = Object::Create("Chk");
    o->transform().setLocalScale({2.f, 2.f, 1.f});
    TextMesh* mesh = AddMesh(o, 20);
    auto* label = o->AddComponent<TextLabel>();
    auto* chk = o->AddComponent<TextChkReLine>();
    chk->m_nMaxWidth = 100;
    chk->m_nFontSize = 10;

    // 40 units drawn at scale 2 = 80 world units: fits the unscaled 100, one line, size kept.
    chk->setText("abcd");
    EXPECT_EQ(mesh->text(), "abcd");
    EXPECT_EQ(mesh->fontSize(), 20);
    // An empty label shows that it was bypassed and the mesh written directly.
    EXPECT_EQ(label->text(), "");

    // 130 world units: too wide, so the label wraps it at the smaller size.
    chk->setText("abc def");
    // Six letters of 10 and a space of 5 make 65, doubled by the scale to 130. The size has to
    // drop before the label measures, or the label would split this text.
    EXPECT_EQ(mesh->fontSize(), 10);
    EXPECT_EQ(label->maxWidth, 100);
    EXPECT_EQ(label->text(), "abc def");  // at size 10 and scale 2 it is 65 wide: one line
    EXPECT_EQ(chk->text(), "abc def");

    // Zero means no size change, so the mesh keeps the 10 left by the previous call. Each word is
    // 8 * 5 * 2 = 80 wide, under 100, so the break takes the place of the space.
    chk->m_nFontSize = 0;
    chk->setText("abcdefgh ijklmnop");   // 165 world units at size 10
    EXPECT_EQ(mesh->fontSize(), 10);
    EXPECT_EQ(label->text(), "abcdefgh\nijklmnop");
    EXPECT_EQ(mesh->text(), "abcdefgh\nijklmnop");

    chk->setText("");
    EXPECT_EQ(chk->text(), "");
    EXPECT_EQ(mesh->text(), "");
}

// The width is left at its default, and even 500 units of text stay on one line.
TEST_F(TextFit, ChkReLineWithoutWidthNeverWraps) {
    Object* o = Object::Create("Chk");
    TextMesh* mesh = AddMesh(o, 20);
    auto* label = o->AddComponent<TextLabel>();
    auto* chk = o->AddComponent<TextChkReLine>();
    chk->setText(std::string(50, 'a'));
    EXPECT_EQ(mesh->text(), std::string(50, 'a'));
    EXPECT_EQ(label->text(), "");
}

TEST_F(TextFit, ShadowCopiesAWhiteText) {
    Object* o = Object::Create("Title");
    TextMesh* main = AddMesh(o, 24);
    main->setCharacterSize(0.5f);
    Object* so = Object::Create("Shadow", o);
    TextMesh* shadow = AddMesh(so, 10);
    auto* fs = o->AddComponent<FontShadow>();
    // The shadow mesh has to be assigned before setText, which does the copying.
    fs->m_Shadow = shadow;

    fs->setText("Hello");
    EXPECT_EQ(fs->text(), "Hello");
    EXPECT_EQ(shadow->text(), "Hello");
    EXPECT_EQ(shadow->fontSize(), 24);
    EXPECT_FLOAT_EQ(shadow->characterSize(), 0.5f);
    EXPECT_EQ(shadow->color(), Color::black());
    EXPECT_EQ(so->transform().localPosition(), eng::Vector3(1.f, -1.5f, 0.01f));

    // A coloured text keeps the shadow as it was.
    fs->setColor(Color::red());
    EXPECT_EQ(main->color(), Color::red());
    EXPECT_EQ(shadow->color(), Color::black());
    fs->setText("World");
    EXPECT_EQ(main->text(), "World");
    // The main mesh is red by now, so setText updates it alone and the shadow still holds the
    // previous word.
    EXPECT_EQ(shadow->text(), "Hello");
}

TEST_F(TextFit, ShadowWithoutShadowMeshOnlySetsTheText) {
    Object* o = Object::Create("Title");
    TextMesh* main = AddMesh(o, 24);
    auto* fs = o->AddComponent<FontShadow>();
    fs->setText("Hi");
    EXPECT_EQ(main->text(), "Hi");
}

// Setting a value that is already current must not cost a rebuild, so the counter is checked after
// repeated calls.
TEST_F(TextFit, StyleSetRebuildsOnlyOnChange) {
    Object* o = Object::Create("Styled");
    auto* styled = o->AddComponent<tk::GradientTextMesh>();
    auto* set = o->AddComponent<FontStyleSet>();

    set->setText("Gold");
    set->setText("Gold");
    EXPECT_EQ(styled->rebuildCount(), 1);
    EXPECT_EQ(styled->builtText(), "Gold");
    EXPECT_EQ(set->text(), "Gold");

    const Color gold = Color::FromBytes(255, 200, 0);
    set->setColor(gold);
    set->setColor(gold);
    // Both gradient ends change for a single extra rebuild, so they are written together before
    // the mesh is built again.
    EXPECT_EQ(styled->rebuildCount(), 2);
    EXPECT_EQ(styled->builtTopColor(), gold);
    EXPECT_EQ(styled->builtBottomColor(), gold);
    EXPECT_EQ(set->color(), gold);

    set->setText("Silver");
    EXPECT_EQ(styled->rebuildCount(), 3);
    EXPECT_EQ(styled->builtText(), "Silver");
}

TEST_F(TextFit, BorderWidthByAspectRatio) {
    struct Case {
        ResolutionType type;
        int width;
    };
    const Case cases[] = {
        {ResolutionType::Resolution16_10, 650},
        {ResolutionType::Resolution16_9, 640},
        {ResolutionType::Resolution3_2, 680},
        {ResolutionType::Resolution4_3, 768},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.type));
        eng::Engine::instance().Reset();
        // The type has to be in place before the step, because the width is picked when the
        // component starts. The height comes from the sprite and passes through unchanged.
        UIManager::instance().resolutionType = k.type;
        Object* o = Object::Create("Border");
        auto* sprite = o->AddComponent<tk::SlicedSprite>();
        sprite->SetDimensions(500, 333);
        auto* br = o->AddComponent<BorderResize>();
        EXPECT_FLOAT_EQ(br->BorderDemension.x, 768.f);  // until it starts
        eng::Engine::instance().Step(1.f / 30.f);
        EXPECT_EQ(sprite->width(), k.width);
        EXPECT_EQ(sprite->height(), 333);
        EXPECT_EQ(br->BorderDemension, eng::Vector2(float(k.width), 333.f));
    }
}

TEST_F(TextFit, BorderWithoutSlicedSpriteDoesNothing) {
    // With this type a resize would give 640, so a width of 500 and the untouched 768 show that a
    // plain sprite is not accepted in place of a sliced one.
    UIManager::instance().resolutionType = ResolutionType::Resolution16_9;
    Object* o = Object::Create("Border");
    auto* plain = o->AddComponent<tk::Sprite>();
    plain->SetDimensions(500, 300);
    auto* br = o->AddComponent<BorderResize>();
    eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_EQ(plain->width(), 500);
    EXPECT_FLOAT_EQ(br->BorderDemension.x, 768.f);
}

}  // namespace
