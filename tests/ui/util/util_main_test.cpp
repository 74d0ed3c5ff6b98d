/*
 * Checks the helpers of UtilMain in two groups. Those that work on plain values (number text,
 * percentages, curves, Base64, arithmetic, polygons) run as simple tests, mostly tables of input
 * and expected result. Those that search or change a tree of objects run on a fixture that resets
 * the engine before and after each test, because objects, layer names and shaders are shared
 * state. Where bad input must be refused, the tests expect both the failure result and a log
 * entry, caught by a capture that lives only for that call.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "platform/Log.h"
#include "test_support/Locale.h"
#include "test_support/TempDir.h"
#include "ui/UtilMain.h"

using eng::Object;
using eng::Vector3;

namespace {

// Grouping stays "," whatever the machine's locale says.
TEST(UtilMain, NumberGroupingIgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // setlocale returns a pointer to storage that a later setlocale call may overwrite, so the
    // name is copied before the locale changes.
    const std::string saved = previous ? previous : "C";
    TempDir dir;
    if (!UseLocale(dir, "de_DE")) GTEST_SKIP() << "no German locale available";
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    const std::string grouped = UtilMain::NumAddComma(1234567);
    // Restored before the assertions: a failing ASSERT leaves the test at once and would let the
    // German locale leak into later tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_STREQ("2,5", probe);  // the locale really was in effect for the C library
    EXPECT_EQ(grouped, "1,234,567");
}

TEST(UtilMain, NumberFormats) {
    EXPECT_EQ(UtilMain::NumAddComma(0), "0");
    EXPECT_EQ(UtilMain::NumAddComma(999), "999");
    EXPECT_EQ(UtilMain::NumAddComma(-1234567890123), "-1,234,567,890,123");

    // The minus sign counts towards the width, so -5 at width 3 becomes "-05". A number that
    // already fills the width is never cut, and a zero or negative width adds nothing. The
    // smallest int64 has 19 digits and a sign, so width 21 adds one zero; its positive counterpart
    // does not fit in int64, so plain negation would overflow.
    struct Case {
        int width;
        int64_t number;
        const char* expected;
    } cases[] = {
        {3, 7, "007"},   {2, 123, "123"}, {3, -5, "-05"},      {2, -5, "-5"},
        {1, -5, "-5"},   {0, 42, "42"},   {-2, 42, "42"},      {4, 0, "0000"},
        {21, std::numeric_limits<int64_t>::min(), "-09223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilMain::NumFrontAddZero(c.width, c.number), c.expected) << c.width << ", " << c.number;
}

TEST(UtilMain, PercentageCurves) {
    // The expected values fit saturating curves: 100 * x / (x + 100) gives 75 for 300, 100 * x /
    // (x + 3000) gives 25 for 1000, and 0.5 * x / (x + 300) gives 0.375 for 900. The last is a
    // fraction, not a percentage.
    EXPECT_FLOAT_EQ(UtilMain::get_PerData(100), 50.f);
    EXPECT_FLOAT_EQ(UtilMain::get_PerData(0), 0.f);
    EXPECT_FLOAT_EQ(UtilMain::get_PerData(300), 75.f);
    EXPECT_FLOAT_EQ(UtilMain::get_CriPerData(3000), 50.f);
    EXPECT_FLOAT_EQ(UtilMain::get_CriPerData(1000), 25.f);
    EXPECT_FLOAT_EQ(UtilMain::get_ReducePerData(300), 0.25f);
    EXPECT_FLOAT_EQ(UtilMain::get_ReducePerData(900), 0.375f);
}

TEST(UtilMain, BezierPoint) {
    const Vector3 a(0, 0, 0), m(1, 2, 0), b(2, 0, 4);
    EXPECT_EQ(UtilMain::getBezier(a, m, b, 0.f), a);
    EXPECT_EQ(UtilMain::getBezier(a, m, b, 1.f), b);
    // At one half the weights are 0.25, 0.5 and 0.25, so x = 0.5 * 1 + 0.25 * 2 = 1, y = 0.5 * 2 =
    // 1 and z = 0.25 * 4 = 1.
    EXPECT_EQ(UtilMain::getBezier(a, m, b, 0.5f), Vector3(1, 1, 1));
    // The helper also leaves its result in this static member, so the check has to follow the call
    // for 0.5 directly.
    EXPECT_EQ(UtilMain::BezierVec, Vector3(1, 1, 1));
}

TEST(UtilMain, ColoursOfTheRequestAreas) {
    EXPECT_EQ(UtilMain::tribeColor, eng::Color::FromBytes(220, 100, 255));
    EXPECT_EQ(UtilMain::eliteColor, eng::Color::FromBytes(255, 150, 0));
    EXPECT_EQ(UtilMain::get_RequestAreaColor(DungeonType::Normal), eng::Color::FromBytes(255, 235, 4));
    EXPECT_EQ(UtilMain::get_RequestAreaColor(DungeonType::Elite), UtilMain::eliteColor);
    EXPECT_EQ(UtilMain::get_RequestAreaColor(DungeonType::TribeDungeon), UtilMain::tribeColor);
    EXPECT_EQ(UtilMain::get_RequestAreaColor(DungeonType::Daily), eng::Color::white());
}

TEST(UtilMain, RaidBossGroups) {
    // Groups are addressed by number, which ties the test to the enum's values: renumbering the
    // enumerators changes which of them count as raid bosses here.
    for (int g = 0; g <= 10; ++g) {
        const bool raid = g == 5 || g == 8 || g == 10;
        EXPECT_EQ(UtilMain::Check_RaidBossType(static_cast<MonGroupType>(g)), raid) << g;
    }
}

TEST(UtilMain, Base64OfUtf8Text) {
    const char* texts[] = {"", "f", "fo", "foo", "foobar", "{\"UserID\":12,\"Url\":\"http://x/y?z=1\"}",
                           "\xEC\x97\xA0\xEB\xB2\x84\xEB\xB2\xA8\xEC\x9D\xBC \xE2\x9C\x93"};
    for (const char* text : texts) {
        const std::string encoded = UtilMain::getBase64String(text);
        EXPECT_EQ(UtilMain::getBase64DecodingString(encoded), std::string(text)) << encoded;
    }
    EXPECT_EQ(UtilMain::getBase64String("foobar"), "Zm9vYmFy");
    EXPECT_EQ(UtilMain::getBase64String("fo"), "Zm8=");
    EXPECT_EQ(UtilMain::getBase64String("\xED\x95\x9C"), "7ZWc");
    // Line breaks are skipped and do not count towards the groups of four: of these ten
    // characters, eight are data.
    EXPECT_EQ(UtilMain::getBase64DecodingString("Zm9v\r\nYmFy"), "foobar");
    // Bytes that are not UTF-8 come back as the replacement character.
    EXPECT_EQ(UtilMain::getBase64DecodingString("/w=="), "\xEF\xBF\xBD");

    // Covers a length that is not a multiple of four, characters outside the alphabet (including
    // "-" from the URL-safe variant), padding in the wrong place or in excess, and data after
    // padding. Each must give nullopt rather than a partly decoded text.
    const char* invalid[] = {"Zm9", "Zm9v!", "Z=9v", "Zm=v", "====", "Zg===", "Zm8=Zm8=", "Zm-v"};
    for (const char* text : invalid) {
        // A fresh capture for each input, so that a message from an earlier one cannot satisfy the
        // check.
        platform::LogCapture log;
        EXPECT_EQ(UtilMain::getBase64DecodingString(text), std::nullopt) << text;
        EXPECT_TRUE(log.containsSubstr("getBase64DecodingString")) << text;
    }
}

TEST(UtilMain, EvaluateIsArithmeticOnly) {
    // The remainder takes the sign of the left operand: -7%3 is -1 and 7%-3 is 1. Equal precedence
    // groups from the left, so 2-3-4 is (2-3)-4 = -5 and not 3. A leading minus binds to its
    // operand only, so -3+5 is 2.
    struct Case {
        const char* expression;
        double expected;
    } cases[] = {
        {"10*2-4/2", 18},    {"7%3", 1},          {"-3+5", 2},      {"(1+2)*3", 9},
        {"-7%3", -1},        {"7%-3", 1},         {"1.5*4", 6},     {"2-3-4", -5},
        {"100*(3+1)", 400},  {"5/2", 2.5},        {" 12 ", 12},     {"--2", 2},
    };
    for (const auto& c : cases) {
        const auto value = UtilMain::Evaluate(c.expression);
        // ASSERT rather than EXPECT, because the next line dereferences the optional and must not
        // run when it is empty.
        ASSERT_TRUE(value.has_value()) << c.expression;
        EXPECT_DOUBLE_EQ(*value, c.expected) << c.expression;
    }
    // Division by zero is a value and not an error: it follows floating-point rules and gives an
    // infinity or NaN. NaN compares unequal even to itself, hence isnan below.
    EXPECT_EQ(UtilMain::Evaluate("1/0"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(UtilMain::Evaluate("-1/0"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(*UtilMain::Evaluate("0/0")));
    EXPECT_TRUE(std::isnan(*UtilMain::Evaluate("UpCnt*100")));  // a word left unreplaced

    // A lone word evaluates to NaN, but text that does not parse as a whole gives nullopt.
    // Exponents and calls are not part of the grammar, so "1e5" and a word followed by parentheses
    // are refused.
    const char* malformed[] = {"", "1+", "(1+2", "1e5", "2*/3", "system(\"ls\")", "1;2"};
    for (const char* text : malformed) {
        platform::LogCapture log;
        EXPECT_EQ(UtilMain::Evaluate(text), std::nullopt) << text;
        EXPECT_TRUE(log.containsSubstr("Evaluate")) << text;
    }
}

TEST(UtilMain, PointInPolygonOnTheGround) {
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    struct Case {
        // Height is ignored, so y = 7 is still inside. The border is half open in z: a point at z
        // = 0 counts and one at z = 1 does not, so a point on the line between two squares stacked
        // along z belongs to just one of them.
        Vector3 point;
        bool inside;
    } cases[] = {
        {{0.5f, 7.f, 0.5f}, true},  {{1.5f, 0.f, 0.5f}, false}, {{-0.5f, 0.f, 0.5f}, false},
        {{0.5f, 0.f, 0.f}, true},   {{0.5f, 0.f, 1.f}, false},  {{0.5f, 0.f, 1.5f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilMain::PointIn(square, 4, c.point), c.inside) << eng::ToString(c.point);
    // The count is limited to the vertices present: 0 and -3 leave no polygon to be inside of,
    // while 99 acts as 4.
    EXPECT_FALSE(UtilMain::PointIn(square, 0, {0.5f, 0.f, 0.5f}));
    EXPECT_FALSE(UtilMain::PointIn(square, -3, {0.5f, 0.f, 0.5f}));
    EXPECT_TRUE(UtilMain::PointIn(square, 99, {0.5f, 0.f, 0.5f}));  // never reads past the vertices
    // A concave shape: the notch is outside.
    const std::vector<Vector3> u = {{0, 0, 0}, {3, 0, 0}, {3, 0, 3}, {2, 0, 3}, {2, 0, 1}, {1, 0, 1}, {1, 0, 3}, {0, 0, 3}};
    // Counting edges crossed towards larger x, (1.5, 2) meets x = 2 and x = 3, an even number, so
    // it is outside. (0.5, 2) meets 1, 2 and 3, and (1.5, 0.5) meets only 3; both are odd, so
    // inside.
    EXPECT_FALSE(UtilMain::PointIn(u, 8, {1.5f, 0.f, 2.f}));
    EXPECT_TRUE(UtilMain::PointIn(u, 8, {0.5f, 0.f, 2.f}));
    EXPECT_TRUE(UtilMain::PointIn(u, 8, {1.5f, 0.f, 0.5f}));
    EXPECT_FALSE(UtilMain::LineIn({0, 0, 1}, {5, 0, 1}, {0, 0, 1}));  // flat edge never counts
}

class UtilMainScene : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::instance().Reset(); }
    // Layer names and registered shaders are cleared by their own calls beside the engine reset,
    // so that what one test registers does not reach the next.
    void TearDown() override {
        eng::Engine::instance().Reset();
        eng::LayerMask::ResetNames();
        eng::Shader::ClearRegistry();
    }
};

TEST_F(UtilMainScene, FindChildTakesTheFirstMatchInChildOrder) {
    Object* root = Object::Create("root");
    Object* a = Object::Create("a", root);
    Object* deep = Object::Create("x", Object::Create("a1", a));
    Object* b = Object::Create("b", root);
    Object::Create("x", b);  // shallower, but under a later child
    Object::Create("X", root);

    // The search goes down each branch before moving to the next sibling. A level-by-level search
    // would return the "x" under b, which is one level higher.
    EXPECT_EQ(UtilMain::FindChildObjecByName(&root->transform(), "x"), &deep->transform());
    EXPECT_EQ(UtilMain::FindChildObjecByName(&root->transform(), "b"), &b->transform());
    // The starting object is not a candidate itself, even when its name matches.
    EXPECT_EQ(UtilMain::FindChildObjecByName(&root->transform(), "root"), nullptr);
    EXPECT_EQ(UtilMain::FindChildObjecByName(&root->transform(), "missing"), nullptr);
}

TEST_F(UtilMainScene, LayerChanges) {
    eng::LayerMask::SetLayerName(8, "Unit");
    eng::LayerMask::SetLayerName(9, "GUI");
    Object* root = Object::Create("root");
    Object* child = Object::Create("child", root);
    Object* grandchild = Object::Create("grandchild", child);
    child->setLayer(9);

    // Already on the layer: the children keep theirs.
    root->setLayer(8);
    UtilMain::ChangeLayersRecursively(nullptr, &root->transform(), "Unit");
    EXPECT_EQ(child->layer(), 9);
    EXPECT_EQ(grandchild->layer(), 0);

    // The child is already on layer 9, yet the grandchild must still move from 0 to 9. The early
    // stop therefore applies only to the object passed in and not at every level.
    UtilMain::ChangeLayersRecursively(nullptr, &root->transform(), "GUI");
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(child->layer(), 9);
    EXPECT_EQ(grandchild->layer(), 9);

    {
        // An unknown name leaves the layer alone, and the count of one shows that the error is
        // reported once, not once per object in the tree.
        platform::LogCapture log;
        UtilMain::ChangeLayersRecursively(nullptr, &root->transform(), "NoSuchLayer");
        EXPECT_EQ(root->layer(), 9);
        EXPECT_EQ(log.count(platform::LogLevel::Error), 1u);
    }

    UtilMain::ChangeLayersRecursively(&root->transform(), 8);
    EXPECT_EQ(root->layer(), 9);  // the object itself is not moved
    EXPECT_EQ(child->layer(), 8);
    EXPECT_EQ(grandchild->layer(), 8);
}

TEST_F(UtilMainScene, CopiedCapsuleKeepsTheWorldSize) {
    Object* unit = Object::Create("unit");
    unit->transform().setLocalScale({2, 2, 2});
    auto* source = unit->AddComponent<eng::CharacterController>();
    source->slopeLimit = 30;
    source->stepOffset = 0.2f;
    source->center = {0, 1, 0};
    source->height = 3;
    source->radius = 0.5f;

    Object* target = Object::Create("target");
    target->transform().setLocalScale({4, 4, 4});
    target->transform().setLocalEulerAngles({0, 90, 0});
    target->transform().setPosition({5, 0, 5});

    eng::CharacterController* copy = UtilMain::CopyCharacter(source, target);
    ASSERT_NE(copy, nullptr);
    Object* holder = copy->object();
    EXPECT_EQ(holder->name(), "charObj");
    EXPECT_EQ(holder->parent(), target);
    // The source's world scale of 2 divided by the target's 4 gives a local scale of 0.5, and 4 *
    // 0.5 restores the world scale of 2.
    EXPECT_EQ(holder->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(holder->transform().lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(holder->transform().localPosition(), Vector3::zero());
    // The target is turned by 90 degrees, so a world rotation of identity means the holder's local
    // rotation cancels its parent's. The position is not cancelled: the holder sits at the
    // target's origin.
    EXPECT_EQ(holder->transform().rotation(), eng::Quaternion::identity());
    EXPECT_FLOAT_EQ(copy->slopeLimit, 30);
    EXPECT_FLOAT_EQ(copy->stepOffset, 0.2f);
    EXPECT_EQ(copy->center, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(copy->height, 3);
    // Unlike the other values, the radius is not copied as it is but comes out larger, 0.6 from
    // 0.5.
    EXPECT_FLOAT_EQ(copy->radius, 0.6f);
}

TEST_F(UtilMainScene, ParticleScalingSkipsTheObjectItself) {
    Object* effect = Object::Create("effect");
    auto* own = effect->AddComponent<eng::ParticleSystem>();
    Object* child = Object::Create("child", effect);
    auto* onChild = child->AddComponent<eng::ParticleSystem>();
    child->transform().setLocalPosition({1, 0, 0});
    Object* below = Object::Create("below", child);
    below->transform().setLocalPosition({0, 2, 0});
    // Inactive on purpose: the scaling has to reach particle systems on inactive objects too.
    below->SetActive(false);
    auto* hidden = below->AddComponent<eng::ParticleSystem>();
    hidden->startSpeed = 0.005f;
    hidden->gravityModifier = 1.f;

    // Sizes, speeds and gravity are multiplied by the factor on everything below the effect; the
    // child's untouched speed of 5 becomes 10. Local positions are scaled only from the second
    // level down, so y = 2 on the lower object becomes 4.
    UtilMain::ParticleScaleChange(effect, 2.f);
    EXPECT_FLOAT_EQ(own->startSize, 1.f);
    EXPECT_FLOAT_EQ(onChild->startSize, 2.f);
    EXPECT_FLOAT_EQ(onChild->startSpeed, 10.f);
    EXPECT_EQ(child->transform().localPosition(), Vector3(1, 0, 0));  // on the direct child: not moved
    EXPECT_FLOAT_EQ(hidden->startSize, 2.f);
    EXPECT_FLOAT_EQ(hidden->startSpeed, 0.005f);  // too slow to scale
    EXPECT_FLOAT_EQ(hidden->gravityModifier, 2.f);
    EXPECT_EQ(below->transform().localPosition(), Vector3(0, 4, 0));
}

TEST_F(UtilMainScene, MaterialAndShaderSwaps) {
    const eng::Shader* toon = eng::Shader::Register("Toon");
    const eng::Shader* effectShader = eng::Shader::Register(TextData::Shader_Emission_UV_ani_alpha);
    const eng::Shader* flash = eng::Shader::Register("Flash");

    Object* unit = Object::Create("unit");
    auto body = std::make_shared<eng::Material>(toon, "body");
    auto glow = std::make_shared<eng::Material>(effectShader, "glow");
    auto wing = std::make_shared<eng::Material>(toon, "wing");
    auto weapon = std::make_shared<eng::Material>(toon, "weapon");
    auto plain = std::make_shared<eng::Material>(toon, "plain");
    Object::Create("body", unit)->AddComponent<eng::SkinnedMeshRenderer>()->setMaterials({body, glow});
    Object::Create(TextData::WingObjName, unit)->AddComponent<eng::SkinnedMeshRenderer>()->setMaterials({wing});
    Object* hidden = Object::Create("hidden", unit);
    hidden->AddComponent<eng::SkinnedMeshRenderer>()->setMaterials({weapon});
    hidden->SetActive(false);
    Object::Create("mesh", unit)->AddComponent<eng::MeshRenderer>()->setMaterials({plain});

    // The wing is left out by its object name, the weapon because its object is inactive, and the
    // plain material because mesh renderers are ignored once skinned ones are found. The lists
    // hold the shared materials themselves and not copies, which is why later changes show up in
    // body.
    EXPECT_EQ(UtilMain::get_MaterialsAll(unit), (std::vector<eng::MaterialPtr>{body, glow}));
    EXPECT_EQ(UtilMain::ObjectFindMaterials(unit), (std::vector<eng::MaterialPtr>{body, glow}));

    const eng::Color red(1, 0, 0, 1);
    UtilMain::ChangeMaterialShader(unit, "Flash", red);
    EXPECT_EQ(body->shader(), flash);
    EXPECT_EQ(body->GetColor("Tint Color"), red);
    EXPECT_EQ(glow->shader(), effectShader);  // the effect shader is left alone
    EXPECT_FALSE(glow->HasProperty("Tint Color"));
    EXPECT_EQ(wing->shader(), toon);

    UtilMain::ChangeMaterialShader(unit, "Toon", eng::Color::clear());
    EXPECT_EQ(body->shader(), toon);
    EXPECT_EQ(body->GetColor("Tint Color"), red);  // clear black sets no tint
    // An unregistered shader name leaves the materials with the shader they have.
    UtilMain::ChangeMaterialShader(unit, "Unknown", eng::Color::white());
    EXPECT_EQ(body->shader(), toon);

    auto texture = std::make_shared<eng::Texture>(eng::Texture{"skin", 4, 4});
    // The texture goes through the same selection as the shader, so the wing stays without one.
    UtilMain::ChangeMaterialTexture(unit, "_MainTex", texture);
    EXPECT_EQ(body->mainTexture(), texture);
    EXPECT_EQ(wing->mainTexture(), nullptr);

    // Without skinned renderers the first mesh renderer's materials are used.
    Object* prop = Object::Create("prop");
    Object::Create("mesh", prop)->AddComponent<eng::MeshRenderer>()->setMaterials({plain});
    EXPECT_EQ(UtilMain::get_MaterialsAll(prop), (std::vector<eng::MaterialPtr>{plain}));
    EXPECT_EQ(UtilMain::ObjectFindMaterials(prop), (std::vector<eng::MaterialPtr>{plain}));
    // An object with no renderer at all gives an empty list.
    EXPECT_TRUE(UtilMain::get_MaterialsAll(Object::Create("empty")).empty());
}

}  // namespace
