// What a player sees of the pooled floating objects: a damage number's size, colour, marks, draw
// order and life; the state words and the plus-counts over units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/FloatingNumbers.h"
#include "battle/flow/fx/ScrollingTexts.h"
#include "battle/units/ComponentType.h"
#include "battle/units/UnitModelFixture.h"
#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "toolkit/GradientTextMesh.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"

namespace {

// Plays the pooled floating numbers, words and texts as a battle would: asks the effect manager
// for one, steps the engine, then reads the object's scale, colour, position and active flag. The
// fixture empties and reloads the manager's pools around each test, and Shown finds the number
// that a call has just switched on. Time is counted in frames of 0.02 s, so 25 frames are half a
// second, and lifetimes are checked a frame or so before and after their end. Random offsets are
// scripted where a position is compared, and the low effects option is set through the application
// object.
constexpr float kDt = 0.02f;

class FloatingNumbersTest : public UnitModelFixture {
protected:
    // The manager is a global instance and may still hold pools, so they are released and a frame
    // is run before new ones are loaded.
    void SetUp() override {
        UnitModelFixture::SetUp();
        FX().release_InGameEffect();
        Frames(1);
        FX().load_InGameEffect();
    }
    void TearDown() override {
        // Scripted values that a test did not use up must not feed the random draws of the next
        // one.
        eng::Random::presentation().ClearScript();
        FX().release_InGameEffect();
        UnitModelFixture::TearDown();
    }
    static EffectManager& FX() { return EffectManager::instance(); }
    static void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) eng::Engine::instance().Step(dt);
    }
    // The number the manager handed out last.
    static DamageNumControl* Shown(const eng::Vector3& pos, bool cri, int amount, bool user, bool heal, bool raid,
                                   TribeDamageType tribe = TribeDamageType::None) {
        // The pool reuses objects, so the new number cannot be told by its index. The active flags
        // are noted before the call, and the entry that is active now but was not then is the one
        // just shown. An index past the noted ones means the list grew.
        std::vector<bool> before;
        for (auto& r : FX().m_DamageNumList) before.push_back(r.get() && r.get()->object()->activeSelf());
        FX().showHitDamageEffect(pos, cri, amount, user, heal, raid, tribe);
        for (size_t i = 0; i < FX().m_DamageNumList.size(); ++i)
            if (DamageNumControl* d = FX().m_DamageNumList[i].get();
                d && d->object()->activeSelf() && (i >= before.size() || !before[i]))
                return d;
        // No entry went from inactive to active. A number taken over while still active would also
        // end here.
        return nullptr;
    }
    static void ExpectColour(const eng::Color& got, const eng::Color& want) {
        EXPECT_NEAR(got.r, want.r, 1e-4f);
        EXPECT_NEAR(got.g, want.g, 1e-4f);
        EXPECT_NEAR(got.b, want.b, 1e-4f);
        EXPECT_NEAR(got.a, want.a, 1e-4f);
    }
};

TEST_F(FloatingNumbersTest, DamageNumberScaleColourMarkAndArrowByHit) {
    const eng::Color normal = DefineClass::gNormalDamageColor, heal = DefineClass::gHealColor;
    // The scale is a product. The amount gives 0.6 up to 10, 0.8 up to 100 and 1 above; a critical
    // puts 1.2 in that place, even for an amount of 5. A monster adds 1.1, a raid boss 1.5, and
    // 1.2 applies to all. So a monster hit for 11 gives 0.8 x 1.1 x 1.2 = 1.056, and the critical
    // on the raid boss 2.376. A heal keeps its own colour, critical or not.
    struct Case {
        const char* name;
        bool cri, user, heal, raid;
        int amount;
        float scale;
        eng::Color colour;
    } cases[] = {
        {"monster 10", false, false, false, false, 10, 0.6f * 1.1f * 1.2f, normal},
        {"monster 11", false, false, false, false, 11, 0.8f * 1.1f * 1.2f, normal},
        {"monster 100", false, false, false, false, 100, 0.8f * 1.1f * 1.2f, normal},
        {"monster 101", false, false, false, false, 101, 1.f * 1.1f * 1.2f, normal},
        {"critical raid boss", true, false, false, true, 5, 1.2f * 1.1f * 1.5f * 1.2f, eng::Color::red()},
        {"hero hit", false, true, false, false, 500, 1.2f, eng::Color::yellow()},
        {"critical heal", true, true, true, false, 40, 1.2f * 1.2f, heal},
        {"heal on a monster", false, false, true, false, 40, 0.8f * 1.1f * 1.2f, heal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageNumControl* d = Shown({1.f, 2.f, 3.f}, c.cri, c.amount, c.user, c.heal, c.raid);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->object()->transform().localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(d->object()->transform().localScale().z, c.scale, 1e-4f);
        ExpectColour(d->m_DamageTextMesh->color(), c.colour);
        EXPECT_EQ(d->m_DamageTextMesh->text(), std::to_string(c.amount));
        EXPECT_EQ(d->m_CriSprite->object()->activeSelf(), c.cri);
        // The critical mark takes the colour of the digits, so a critical heal has a mark in the
        // heal colour.
        if (c.cri) ExpectColour(d->m_CriSprite->color(), c.colour);
        EXPECT_FALSE(d->m_TribeArrowImg->object()->activeSelf());
        EXPECT_EQ(d->object()->transform().position(), eng::Vector3(1.f, 2.f, 3.f));
        // 0.6 s outlasts the 0.5 s life of a number, so the next case starts with this one back in
        // the pool.
        Frames(30);
    }

    // A tribe disadvantage: icon 21 upside down, left of the digits by half their width and 2.5.
    DamageNumControl* d = Shown({}, false, 1234, false, false, false, TribeDamageType::Min);
    ASSERT_NE(d, nullptr);
    tk::Sprite* arrow = d->m_TribeArrowImg;
    EXPECT_TRUE(arrow->object()->activeSelf());
    EXPECT_EQ(arrow->spriteName(), "CommonIcon_21");
    EXPECT_EQ(arrow->object()->transform().localScale(), eng::Vector3(0.05f, -0.05f, 1.f));
    // Measured with the mesh's own font and size, so the expected offset follows the font instead
    // of a fixed number.
    const float width = d->m_DamageTextMesh->font().MeasureAdvance("1234", d->m_DamageTextMesh->fontSize(), false);
    // With a width of 0 the next check would pass at -2.5 without showing that the arrow follows
    // the digits.
    ASSERT_GT(width, 0.f);
    EXPECT_FLOAT_EQ(arrow->object()->transform().localPosition().x, -width * 0.5f - 2.5f);
    // The arrow stays white and does not take the colour of the number.
    ExpectColour(arrow->color(), eng::Color::white());
    Frames(30);
    d = Shown({}, false, 7, false, false, false, TribeDamageType::Add);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_TribeArrowImg->spriteName(), "CommonIcon_22");
    EXPECT_EQ(d->m_TribeArrowImg->object()->transform().localScale(), eng::Vector3(0.05f, 0.05f, 1.f));
}

TEST_F(FloatingNumbersTest, ANumberPulsesRisesFadesAndGoesBackToThePool) {
    Main* main = eng::Object::Create("Main")->AddComponent<Main>();
    Frames(1);  // its start picks a mode from the device; the cases set theirs after
    // Both modes share the same pulse, rise and life; only the alpha at 0.3 s differs.
    for (bool low : {false, true}) {
        SCOPED_TRACE(low);
        main->setLowModeOption(low);
        DamageNumControl* d = Shown({0.f, 10.f, 0.f}, false, 50, false, false, false);
        ASSERT_NE(d, nullptr);
        // An amount of 50 on a monster falls in the 0.8 band, which makes the base 1.056.
        const float base = 0.8f * 1.1f * 1.2f;
        eng::Transform& tr = d->object()->transform();
        Frames(3);  // 0.06 s: on the straight line to 2.2 x base
        // 0.06 s is 0.6 of the 0.1 s way up, so the factor is 1 + 1.2 x 0.6 = 1.72.
        EXPECT_NEAR(tr.localScale().x, base * (1.f + 1.2f * 0.6f), 1e-4f);
        Frames(2);  // 0.1 s
        EXPECT_NEAR(tr.localScale().x, base * 2.2f, 1e-4f);
        Frames(2);  // 0.14 s: the base again
        EXPECT_NEAR(tr.localScale().x, base, 1e-4f);
        // The rise is 7 units over the 0.5 s life: 0.14 s is 0.28 of it, so y is 11.96.
        EXPECT_NEAR(tr.position().y, 10.f + 7.f * 0.14f / 0.5f, 1e-3f);
        ExpectColour(d->m_DamageTextMesh->color(), DefineClass::gNormalDamageColor);
        Frames(8);  // 0.3 s
        // 2/3 is what a straight fall from 1 at 0.2 s to 0 at 0.5 s gives at 0.3 s. In low mode
        // the number stays opaque.
        EXPECT_NEAR(d->m_DamageTextMesh->color().a, low ? 1.f : 2.f / 3.f, 1e-3f);
        Frames(9);  // 0.48 s
        EXPECT_TRUE(d->object()->activeSelf());
        Frames(2);  // past 0.5 s
        EXPECT_FALSE(d->object()->activeSelf());
    }
    eng::Object::Destroy(main->object());

    // Successive numbers after a release draw over each other from 12.
    FX().release_InGameEffect();
    FX().load_InGameEffect();
    std::vector<int> orders;
    // No frame runs between the three, so all are active together and each is a different object.
    // The loop above has already shown two numbers, so a first order of 12 also shows that the
    // count began again.
    for (int i = 0; i < 3; ++i) orders.push_back(Shown({}, false, 1, false, false, false)->order);
    EXPECT_EQ(orders, (std::vector<int>{12, 13, 14}));
}

// The option is read from the settings' application object even before the game scene makes one,
// as the effect manager reads it: a battle benchmark or a headless run sets it that early.
TEST_F(FloatingNumbersTest, TheLowEffectsOptionHoldsWithoutAGameScene) {
    // The test is only worth something while no application object is live, so that is checked
    // before the option is touched.
    ASSERT_EQ(Main::live(), nullptr);
    for (bool low : {false, true}) {
        SCOPED_TRACE(low);
        Main::instance().setLowModeOption(low);
        // On the second pass the first number is only 0.3 s old and still active, so another
        // object is handed out.
        DamageNumControl* d = Shown({0.f, 10.f, 0.f}, false, 50, false, false, false);
        ASSERT_NE(d, nullptr);
        Frames(15);  // 0.3 s: a full effects number has begun to fade
        EXPECT_NEAR(d->m_DamageTextMesh->color().a, low ? 1.f : 2.f / 3.f, 1e-3f);
    }
    // The loop ends with the option on; it is put back so that later tests do not run with low
    // effects.
    Main::instance().setLowModeOption(false);
}

TEST_F(FloatingNumbersTest, StateWordsAndPlusCounts) {
    // The sprite name is this text followed by a number, which for Miss gives StateText_10.
    TextData::InGameText.set(2, "StateText_");
    // Must be set before the call that draws them. The first value moves x and the second y: 4 - 2
    // = 2, and 6 + 1 plus a fixed lift of 3 = 10.
    eng::Random::presentation().ScriptNext({-2.0, 1.0});
    FX().set_StateImgEffect({4.f, 6.f, 0.f}, StateTextType::Miss, TeamType::Monster);
    StateTextControl* miss = FX().m_StateTextList[0].get();
    ASSERT_TRUE(miss->object()->activeSelf());
    EXPECT_EQ(miss->m_TextImgSprite->spriteName(), "StateText_10");
    ExpectColour(miss->m_TextImgSprite->color(), eng::Color::red());
    EXPECT_NEAR(miss->object()->transform().localScale().x, 1.1f * 0.7f, 1e-4f);
    EXPECT_EQ(miss->object()->transform().position(), eng::Vector3(2.f, 10.f, -1.f));
    Frames(24);
    EXPECT_TRUE(miss->object()->activeSelf());
    Frames(2);
    EXPECT_FALSE(miss->object()->activeSelf());

    struct Case {
        StateTextType type;
        TeamType team;
        eng::Color colour;
        float scale;
        // Life in frames of 0.02 s: 50 is one second, 25 half a second.
        int frames;
    } cases[] = {
        {StateTextType::Revival, TeamType::Monster, DefineClass::gHealColor, 1.1f * 0.7f, 50},
        {StateTextType::Silence, TeamType::Hero, DefineClass::gHeroStateColor, 0.7f, 50},
        {StateTextType::Avoid, TeamType::Hero, DefineClass::gHeroStateColor, 0.7f, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        FX().set_StateImgEffect({1.f, 1.f, 1.f}, c.type, c.team);
        // The word before has expired, so the first entry of the pool serves each case again.
        StateTextControl* s = FX().m_StateTextList[0].get();
        ASSERT_TRUE(s->object()->activeSelf());
        ExpectColour(s->m_TextImgSprite->color(), c.colour);
        EXPECT_NEAR(s->object()->transform().localScale().x, c.scale, 1e-4f);
        // One frame short of the life the word must still show; two frames later it must be gone.
        Frames(c.frames - 1);
        EXPECT_TRUE(s->object()->activeSelf());
        Frames(2);
        EXPECT_FALSE(s->object()->activeSelf());
    }

    eng::Random::presentation().ScriptNext({1.5, -0.5});
    FX().showGetNumCount({0.f, 0.f, 0.f}, 3);
    GetNumControl* plus = FX().m_GetNumConList[0].get();
    ASSERT_TRUE(plus->object()->activeSelf());
    EXPECT_EQ(plus->m_GetNumText->text(), "+3");
    ExpectColour(plus->m_GetNumText->color(), eng::Color::yellow());
    // The scripted 1.5 and -0.5 move x and y; y has a fixed lift of 21 as well, hence 20.5.
    EXPECT_EQ(plus->object()->transform().position(), eng::Vector3(1.5f, 20.5f, -1.f));
    Frames(30);  // 0.6 s: faded by 0.2
    EXPECT_NEAR(plus->m_GetNumText->color().a, 0.8f, 1e-3f);
    Frames(19);
    EXPECT_TRUE(plus->object()->activeSelf());
    Frames(2);
    EXPECT_FALSE(plus->object()->activeSelf());
}

TEST_F(FloatingNumbersTest, AScrollingTextDriftsFadesAndGoesAndAnAreaGrowsUpToItsLimit) {
    const eng::Color top{1.f, 1.f, 0.f, 1.f}, bottom{1.f, 0.5f, 0.f, 1.f};
    AutoScrollText* scroll = FX().AutoScrollText(nullptr, {}, "Level up", 25, top, bottom, 4, true, 0.5f,
                                                 eng::Color::black(), 0.f, 100.f, 0.5f, true);
    ASSERT_NE(scroll, nullptr);
    // The text destroys itself, so the loop below watches it through a reference that turns null,
    // not through the raw pointer.
    eng::Ref<AutoScrollText> ref(scroll);
    ASSERT_NE(scroll->maintext, nullptr);
    EXPECT_EQ(scroll->maintext->builtText(), "Level up");
    EXPECT_EQ(scroll->fontSize, 25);
    EXPECT_FLOAT_EQ(scroll->outlineWidth, 0.5f);
    Frames(12);  // 0.24 s
    // 100 units a second for 0.24 s. The alphas below have lost 0.24 / 0.5 = 0.48 by then.
    EXPECT_NEAR(scroll->yPos, 24.f, 1e-3f);
    EXPECT_NEAR(scroll->maintext->builtTopColor().a, 1.f - 0.24f / 0.5f, 1e-3f);
    EXPECT_NEAR(scroll->maintext->builtBottomColor().a, 1.f - 0.24f / 0.5f, 1e-3f);
    EXPECT_NEAR(scroll->outlineColor.a, 1.f - 0.24f / 0.5f, 1e-3f);
    // Its last frame, the one at its time, takes the last fall of the alpha to 0 as it goes.
    float lastAlpha = 1.f;
    int frames = 12;
    while (AutoScrollText* s = ref.get()) {
        // Read before the step, so after the loop it holds the alpha of the last frame the text
        // was alive: 0.48 s in, 1 - 0.96 = 0.04.
        lastAlpha = s->maintext->builtTopColor().a;
        Frames(1);
        // The limit ends the test if the text never goes, where the loop would otherwise run
        // forever.
        ASSERT_LE(++frames, 30) << "outlived its time";
    }
    EXPECT_EQ(frames, 25);
    EXPECT_NEAR(lastAlpha, kDt / 0.5f, 1e-3f);

    // A growing area: radius 5 grows 4 a second, its particles with it, and stops at 30.
    eng::Object* area = eng::Object::Create("Area");
    eng::SphereCollider* sphere = area->AddComponent<eng::SphereCollider>();
    sphere->radius = 5.f;
    eng::ParticleSystem* child = eng::Object::Create("Sparks", area)->AddComponent<eng::ParticleSystem>();
    child->startSize = 2.f;
    IncreaseEffect* grow = area->AddComponent<IncreaseEffect>();
    grow->col = sphere;
    // A frame of no time lets the script start without growing, so the fifty that follow make
    // exactly one second.
    Frames(1, 0.f);
    Frames(50);  // 1 s
    EXPECT_NEAR(sphere->radius, 9.f, 1e-3f);
    EXPECT_NEAR(child->startSize, 2.f * 9.f / 5.f, 1e-3f);
    // From 9 the limit is 21 / 4 = 5.25 s away, and 8 s are run.
    Frames(400);
    EXPECT_GE(sphere->radius, 30.f);
    // The radius may pass 30 by the growth of one frame, 4 x 0.02 = 0.08, and no more.
    EXPECT_LT(sphere->radius, 30.f + 4.f * kDt + 1e-3f);
    EXPECT_NEAR(child->startSize, 2.f * sphere->radius / 5.f, 1e-3f);
    eng::Object::Destroy(area);
}

}  // namespace
