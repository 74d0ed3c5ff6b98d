// The effect manager as the battle uses it: its cache, the pools of floating numbers and texts,
// where effects land on units, low mode, the markers and the camera shake of an effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Main.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/fx/CameraParts.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/ParticleSize.h"
#include "battle/flow/fx/BossEffect.h"
#include "toolkit/Sprite.h"
#include "app/AssetManager.h"
#include "battle/flow/fx/EffectParts.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitModelFixture.h"
#include "data/DefineClass.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {

// The effect manager is one shared object that outlives a single test, so its pools, counters and
// the effects under its node carry over from case to case. The fixture builds on the unit models,
// adds units whose attachment points are easy to tell apart, and counts what the manager shows or
// holds.
class EffectManagerTest : public UnitModelFixture {
protected:
    // Each case starts outside a battle's effect window and loads the battle's effects itself.
    void SetUp() override {
        UnitModelFixture::SetUp();
        // A battle's effects left loaded would change pool sizes and counts in the next case. The
        // frame after the release lets objects marked for destruction really go, since destroying
        // is deferred.
        FX().release_InGameEffect();
        Frames(1);
    }
    static EffectManager& FX() { return EffectManager::instance(); }

    // A unit with a head offset, a centre node and (optionally) a ground node and an HP-bar node.
    ComponentController* Unit(bool raidBoss = false, bool groundNode = false, float scale = 1.f) {
        // Every attachment point gets a place of its own, the centre at height 3 and the head at
        // 6, so a local position alone tells where an effect landed. The HP bar is at half size on
        // purpose: the target arrow hangs under it and has to make up for that as well as for the
        // unit's scale.
        UnitOptions o;
        o.raidBoss = raidBoss;
        ModelShape shape;
        shape.scale = scale;
        ComponentController* u = MakeUnit(MakeRecord(), shape, o);
        u->m_headPos = {0.f, 6.f, 0.f};
        eng::Object* centre = eng::Object::Create("Center", u->get_Obj());
        centre->transform().setLocalPosition({0.f, 3.f, 0.f});
        u->m_centerTrans = &centre->transform();
        eng::Object* events = eng::Object::Create("Events", u->get_Obj());
        UnitEventHandler* h = events->AddComponent<UnitEventHandler>();
        eng::Object* bar = eng::Object::Create("HpBar", u->get_Obj());
        bar->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        h->hpBarTransform = &bar->transform();
        if (groundNode) h->groundTrans = &eng::Object::Create("Ground", u->get_Obj())->transform();
        u->m_evtHandle = h;
        return u;
    }
    static void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) eng::Engine::instance().Step(dt);
    }
    static int ActiveIn(const std::vector<eng::Ref<DamageNumControl>>& pool) {
        // Entries stay in the pool while inactive, so the pool's size says how many exist and this
        // count how many are on screen. A reference whose object is gone counts as not shown.
        int n = 0;
        for (auto& r : pool)
            if (r.get() && r.get()->object()->activeSelf()) ++n;
        return n;
    }
    // The effects made under the manager's node with that name.
    static int MadeUnderManager(const std::string& name) {
        // Inactive effects count too, as they are waiting to be shown again; those already marked
        // for destruction do not. The result is therefore showing plus waiting, which tells reuse
        // from making anew.
        int n = 0;
        for (eng::Object* o : FX().object()->children())
            if (o->name() == name && !o->pendingDestroy()) ++n;
        return n;
    }
};

TEST_F(EffectManagerTest, CacheLoadsAPathOnceAndNeverCachesAMissingOne) {
    EffectManager& fx = FX();
    const std::string hit = "Effect/Damage/Hit_N";
    // Load counts run on for the whole process and other cases use this path, so the check takes
    // the difference from here instead of the plain count.
    const int before = eng::Resources::loadCount(hit);
    ASSERT_TRUE(fx.getEffect(hit));
    ASSERT_TRUE(fx.getEffect(hit));
    EXPECT_EQ(eng::Resources::loadCount(hit) - before, 1);
    EXPECT_EQ(fx.particleData.count(hit), 1u);

    const std::string missing = "Effect/Status/NoSuchEffect";
    EXPECT_FALSE(fx.getEffect(missing));
    EXPECT_FALSE(fx.getEffect(missing));
    EXPECT_EQ(fx.particleData.count(missing), 0u);
    // Two lookups gave two load attempts, so a failure is not remembered and a resource that turns
    // up later can still be found. The count is a plain total, hence checked before the same path
    // is handed to the one-shot call.
    EXPECT_EQ(eng::Resources::loadCount(missing), 2);
    EXPECT_EQ(fx.addOneShotEffect(missing, nullptr, {}, true), nullptr);
    // A cached path dropped is loaded again.
    fx.deleteEffect(hit);
    ASSERT_TRUE(fx.getEffect(hit));
    EXPECT_EQ(eng::Resources::loadCount(hit) - before, 2);
}

TEST_F(EffectManagerTest, DamagePoolGrowsByOneAndKeepsItsSizeUntilRelease) {
    EffectManager& fx = FX();
    fx.load_InGameEffect();
    EXPECT_EQ(fx.m_DamageNumList.size(), 15u);
    EXPECT_EQ(fx.m_GetNumConList.size(), 15u);
    EXPECT_EQ(fx.m_StateTextList.size(), 10u);
    EXPECT_EQ(ActiveIn(fx.m_DamageNumList), 0);
    // Sixteen numbers within half a second: the sixteenth grows the pool.
    for (int i = 0; i < 16; ++i) {
        // Sixteen numbers 0.02 s apart take 0.32 s, short enough that the first is still up when
        // the last is asked for. With all 15 pooled ones busy, the last has to be added.
        fx.showHitDamageEffect({float(i), 2.f, 0.f}, false, 100 + i, true, false, false, TribeDamageType{});
        Frames(1, 0.02f);
    }
    EXPECT_EQ(fx.m_DamageNumList.size(), 16u);
    EXPECT_EQ(ActiveIn(fx.m_DamageNumList), 16);
    EXPECT_EQ(fx.EffectShowCount, 16);
    // The amounts run from 100 to 115, so the last entry holding 115 shows that the new control
    // was appended and is the one that took the sixteenth number.
    EXPECT_EQ(fx.m_DamageNumList.back().get()->amount, 115);
    // Shown numbers go back to the pool by themselves; the pool keeps its size.
    Frames(40);
    EXPECT_EQ(ActiveIn(fx.m_DamageNumList), 0);
    // All sixteen come in one frame, the most the grown pool can serve. The size staying at 16
    // shows that the ended controls were taken again.
    for (int i = 0; i < 16; ++i) fx.showHitDamageEffect({}, true, 1, false, false, false, TribeDamageType{});
    EXPECT_EQ(fx.m_DamageNumList.size(), 16u);
    fx.release_InGameEffect();
    EXPECT_TRUE(fx.m_DamageNumList.empty());
    EXPECT_TRUE(fx.m_GetNumConList.empty());
    EXPECT_TRUE(fx.m_StateTextList.empty());
    EXPECT_EQ(fx.EffectShowCount, 0);
    // Outside a battle nothing is made.
    fx.showHitDamageEffect({}, true, 1, false, false, false, TribeDamageType{});
    EXPECT_TRUE(fx.m_DamageNumList.empty());
}

TEST_F(EffectManagerTest, OrderInLayerCyclesFromTwelveToOneHundredTwentyThenEleven) {
    EffectManager& fx = FX();
    fx.release_InGameEffect();
    // 109 values from 12 reach 12 + 108 = 120. The wrap goes to 11, not back to 12, so the first
    // lap is one value shorter than the later ones, which run from 11 to 120.
    for (int i = 0; i < 109; ++i) ASSERT_EQ(fx.orderInLayer(), 12 + i);
    EXPECT_EQ(fx.orderInLayer(), 11);
    EXPECT_EQ(fx.orderInLayer(), 12);
}

TEST_F(EffectManagerTest, StateTextsShowOverUnitsButNothingAtTheZeroVector) {
    EffectManager& fx = FX();
    fx.load_InGameEffect();
    // The zero vector stands for "no position" here, so the call must not take a text from the
    // pool. That is also why the next text is found at index 0.
    fx.set_StateImgEffect(eng::Vector3::zero(), StateTextType{}, TeamType::Hero);
    int active = 0;
    for (auto& r : fx.m_StateTextList) active += r.get()->object()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 0);
    // The show count feeds the text's sorting order. Fixing it at 3 makes the order of 8 checked
    // below a definite number.
    fx.EffectShowCount = 3;
    // Placed above the unit's point, scattered by the presentation stream.
    eng::Random::presentation().ScriptNext({0.5, -0.5});
    fx.set_StateImgEffect({1.f, 5.f, 0.f}, StateTextType{}, TeamType::Monster);
    StateTextControl* shown = fx.m_StateTextList[0].get();
    EXPECT_TRUE(shown->object()->activeSelf());
    EXPECT_EQ(shown->order, 8);
    EXPECT_EQ(shown->object()->transform().position(), eng::Vector3(1.5f, 7.5f, -1.f));
}

TEST_F(EffectManagerTest, SkillCommandEffectsAndDotMarksLandWhereTheirKindSays) {
    EffectManager& fx = FX();
    ComponentController* u = Unit();
    eng::Transform* root = u->get_transform();
    // Some commands have no effect of their own and give null, so callers must be ready for that.
    EXPECT_EQ(fx.make_SkCmdEffect(SkillCommandType::Berserk, u, UnitEffPos::Head), nullptr);
    EXPECT_EQ(fx.make_SkCmdEffect(SkillCommandType::BossShield, u, UnitEffPos::Center), nullptr);

    struct Case {
        DotType dot;
        UnitEffPos asked;
        eng::Transform* parent;
        eng::Vector3 local;
        const char* name;
    };
    // The first four kinds ignore the asked place: Difaus asked for the head lands on the ground
    // point, Burn asked for the ground lands at the head offset (0, 6, 0) under the unit's root.
    // Poison hangs on the centre node itself, so its local position is zero. Fire shares the
    // bleeding mark's object name. A null name means the name is not checked.
    const Case cases[] = {
        {DotType::Difaus, UnitEffPos::Head, root, DefineClass::gGroundPos, "Dipaus_Dot"},
        {DotType::Burn, UnitEffPos::Ground, root, {0.f, 6.f, 0.f}, "Burn"},
        {DotType::Bleeding, UnitEffPos::Center, root, {0.f, 6.f, 0.f}, "Blood_Dot"},
        {DotType::Fire, UnitEffPos::Ground, root, {0.f, 6.f, 0.f}, "Blood_Dot"},
        {DotType::PoisonDamage, UnitEffPos::Center, u->get_UnitCenterTrans(), {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.dot));
        eng::Object* mark = fx.make_DotDamage(c.dot, u, c.asked);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->transform().parent(), c.parent);
        EXPECT_EQ(mark->transform().localPosition(), c.local);
        if (c.name) { EXPECT_EQ(mark->name(), c.name); }
    }
    // Max is the end marker of the kinds and not a mark, so nothing is made for it.
    EXPECT_EQ(fx.make_DotDamage(DotType::Max, u, UnitEffPos::Head), nullptr);
}

TEST_F(EffectManagerTest, BotAttachmentFallsBackToTheGroundPointAndRaidBossesHaveTheirOwnRules) {
    EffectManager& fx = FX();
    ComponentController* plain = Unit();
    eng::Object* a = eng::Object::Create("fx");
    // This unit's event handler has no ground node, so the effect goes under the unit's root at
    // the fixed ground point. With a ground node, as in the next block, it sits on that node with
    // no offset.
    fx.attachUnitEffect(a, plain, UnitEffPos::Bot);
    EXPECT_EQ(a->transform().parent(), plain->get_transform());
    EXPECT_EQ(a->transform().localPosition(), DefineClass::gGroundPos);

    ComponentController* grounded = Unit(false, true);
    eng::Object* b = eng::Object::Create("fx");
    fx.attachUnitEffect(b, grounded, UnitEffPos::Bot);
    EXPECT_EQ(b->transform().parent(), grounded->get_UnitEventHandler()->groundTrans);
    EXPECT_EQ(b->transform().localPosition(), eng::Vector3::zero());

    // The boss gets a ground node as well, so that its Bot result differs from the ordinary unit's
    // above and cannot pass by way of the fallback for a missing node.
    ComponentController* boss = Unit(true, true);
    eng::Object* head = eng::Object::Create("fx");
    fx.attachUnitEffect(head, boss, UnitEffPos::Head);
    EXPECT_EQ(head->transform().parent(), boss->get_UnitEventHandler()->hpBarTransform);
    EXPECT_EQ(head->transform().localPosition(), eng::Vector3::zero());
    eng::Object* bot = eng::Object::Create("fx");
    fx.attachUnitEffect(bot, boss, UnitEffPos::Bot);  // a ground node or not, a boss stands it on the ground point
    EXPECT_EQ(bot->transform().parent(), boss->get_transform());
    EXPECT_EQ(bot->transform().localPosition(), DefineClass::gGroundPos);
}

TEST_F(EffectManagerTest, TargetArrowScalesAgainstTheUnitExceptOnRaidBosses) {
    EffectManager& fx = FX();
    fx.load_InGameEffect();
    struct Case {
        bool boss;
        float scale;
        float expected;
    };
    // The arrow hangs under the bar, so its local scale has to undo both the unit's scale and the
    // bar's 0.5. At scale 2 that is 1 / 2 / 0.5 = 1, at scale 0.5 it is 4, and both come out at
    // size 1 in the world (2 x 0.5 x 1 and 0.5 x 0.5 x 4). A raid boss gets a flat 1.2 whatever
    // its scale, so its arrow grows with it.
    const Case cases[] = {{false, 2.f, 1.f / 2.f / 0.5f}, {false, 0.5f, 1.f / 0.5f / 0.5f}, {true, 2.f, 1.2f}, {true, 5.f, 1.2f}};
    for (const Case& c : cases) {
        ComponentController* u = Unit(c.boss, false, c.scale);
        fx.set_TargetArrow(u);
        eng::Object* arrow = fx.m_TargetArrowObj.get();
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->activeSelf());
        EXPECT_EQ(arrow->transform().parent(), u->get_UnitEventHandler()->hpBarTransform);
        EXPECT_NEAR(arrow->transform().localScale().x, c.expected, 1e-5f);
    }
    eng::Object* arrow = fx.m_TargetArrowObj.get();
    // No target hides the arrow but keeps the object, so the next target can reuse it. It goes
    // with the battle's effects, a frame after the release, and the reference then reads null.
    fx.set_TargetArrow(nullptr);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(fx.m_TargetArrowObj.get(), arrow);  // one arrow for the battle
    fx.release_InGameEffect();
    Frames(1);
    EXPECT_EQ(fx.m_TargetArrowObj.get(), nullptr);
}

TEST_F(EffectManagerTest, LowModeShowsOnlyTheNumberAndTakesTheLowReadyEffects) {
    EffectManager& fx = FX();
    ComponentController* u = Unit();
    // The two prefabs make objects with different names, so the name of the result tells which
    // folder was used.
    eng::Resources::RegisterPrefab("Effect/Ready/Fire", [](eng::Object* p) { return eng::Object::Create("FireReady", p); });
    eng::Resources::RegisterPrefab("Effect/Ready_Low/Fire", [](eng::Object* p) { return eng::Object::Create("FireLow", p); });
    eng::Object* node = eng::Object::Create("Hand", u->get_Obj());
    // The low mode option belongs to a live Main, so one is made here and checked to be the one in
    // use before the option is set on it.
    Main* main = eng::Object::Create("Main")->AddComponent<Main>();
    ASSERT_EQ(Main::live(), main);
    for (bool low : {false, true}) {
        SCOPED_TRACE(low);
        main->setLowModeOption(low);
        fx.load_InGameEffect();
        fx.set_UnitHitEffect({1.f, 1.f, 1.f}, {1.f, 4.f, 1.f}, eng::Quaternion::identity(), true, 321, false, "Hit", false,
                             TribeDamageType{});
        // The same calls are made in both modes. Low mode drops the hit particles and the skill
        // ready effect, while the damage number, which the player needs to read, is still shown.
        EXPECT_EQ(MadeUnderManager("Hit_N"), low ? 0 : 1);
        EXPECT_EQ(ActiveIn(fx.m_DamageNumList), 1);
        fx.make_MainSkEffect(u, UnitEffPos::Center);
        EXPECT_EQ(MadeUnderManager("Ch_Ready_00"), low ? 0 : 1);
        eng::Object* ready = fx.makeUnitReadyEffect(u, u->get_Obj(), ReadyEffectType::BipadChildren, "Fire", &node->transform());
        ASSERT_NE(ready, nullptr);
        EXPECT_EQ(ready->name(), low ? "FireLow" : "FireReady");
        EXPECT_EQ(ready->transform().parent(), &node->transform());
        fx.release_InGameEffect();
        // Effects still showing survive the release until they end. Without clearing them by hand,
        // the normal pass's Hit_N would still be counted in the low pass, which expects none.
        for (eng::Object* o : FX().object()->children()) eng::Object::Destroy(o);
        Frames(1);
    }
}

TEST_F(EffectManagerTest, AHitEffectThatHasEndedIsShownAgainByTheNextHitOfItsPath) {
    EffectManager& fx = FX();
    fx.load_InGameEffect();
    const eng::Quaternion turned = eng::Quaternion::Euler(0.f, 90.f, 0.f);
    auto hit = [&](const eng::Vector3& at, bool critical) {
        // The critical flag picks the effect: Hit_C when set, Hit_N otherwise. They are different
        // paths, so neither can stand in for the other.
        fx.set_UnitHitEffect(at, {0.f, 4.f, 0.f}, turned, true, 10, critical, "Hit", false, TribeDamageType{});
    };
    auto showing = [&](const std::string& name) {
        std::vector<eng::Object*> out;
        for (eng::Object* o : fx.object()->children())
            if (o->name() == name && o->activeSelf() && !o->pendingDestroy()) out.push_back(o);
        return out;
    };
    // Two hits at once show two effects; both end by themselves.
    hit({1.f, 0.f, 0.f}, false);
    hit({2.f, 0.f, 0.f}, false);
    ASSERT_EQ(showing("Hit_N").size(), 2u);
    // Seven seconds outlast the effect. The objects are then hidden but still counted under the
    // manager, which is what lets the next hits take them.
    Frames(7 * 30);
    EXPECT_TRUE(showing("Hit_N").empty());
    EXPECT_EQ(MadeUnderManager("Hit_N"), 2);

    // The next hits of the path take the ended ones, restarted where they land; another path
    // makes its own.
    hit({3.f, 0.f, 0.f}, false);
    hit({4.f, 0.f, 0.f}, false);
    hit({5.f, 0.f, 0.f}, true);
    EXPECT_EQ(MadeUnderManager("Hit_N"), 2);
    const std::vector<eng::Object*> again = showing("Hit_N");
    ASSERT_EQ(again.size(), 2u);
    for (eng::Object* o : again) {
        const float x = o->transform().position().x;
        // Which waiting effect serves which hit is left open, so either place is accepted for each
        // object.
        EXPECT_TRUE(x == 3.f || x == 4.f) << x;
        EXPECT_EQ(o->transform().rotation(), turned);
        const eng::ParticleSystem* p = o->GetComponent<eng::ParticleSystem>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isPlaying());
        // No particles and a time of zero show a real restart; an effect merely switched on again
        // would carry on from where it had ended.
        EXPECT_EQ(p->particleCount(), 0);
        EXPECT_FLOAT_EQ(p->time(), 0.f);
    }
    EXPECT_EQ(showing("Hit_C").size(), 1u);

    // A third hit while both are showing makes one more.
    Frames(30);
    hit({6.f, 0.f, 0.f}, false);
    EXPECT_EQ(MadeUnderManager("Hit_N"), 3);

    // Released with the battle's effects: the ended ones go at once, the showing ones when they end.
    Frames(5 * 30 + 20);
    ASSERT_EQ(showing("Hit_N").size(), 1u);
    fx.release_InGameEffect();
    Frames(1);
    EXPECT_EQ(MadeUnderManager("Hit_N"), 1);
    Frames(2 * 30);
    EXPECT_EQ(MadeUnderManager("Hit_N"), 0);
    EXPECT_EQ(MadeUnderManager("Hit_C"), 0);
}

TEST_F(EffectManagerTest, AnEndedStateEffectIsTakenAgainAsItsResourceMadeIt) {
    EffectManager& fx = FX();
    fx.load_InGameEffect();
    ComponentController* first = Unit();
    ComponentController* second = Unit();
    second->get_transform()->setPosition({10.f, 0.f, 0.f});
    const eng::Transform* firstRoot = first->get_transform();
    const eng::Transform* secondRoot = second->get_transform();

    // Shown on the first unit, then changed the way its users change an effect.
    eng::Object* shown = fx.play_SkCmdEffect(SkillCommandType::Heal, first, UnitEffPos::Ground);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().parent(), firstRoot);
    // The scale and the particle size are changed as leftovers that must not reach the next user.
    // Both are checked to be back at 1 when the effect is taken again.
    shown->transform().setLocalScale({3.f, 3.f, 3.f});
    shown->GetComponent<ParticleSize>()->SetSize(2.f);
    Frames(30);
    // There must be live particles now, or the zero count after the reuse would prove nothing.
    ASSERT_GT(shown->GetComponent<eng::ParticleSystem>()->particleCount(), 0);

    // Once its particles have all ended it waits, inactive, under the manager: off the unit.
    Frames(7 * 30);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(shown->pendingDestroy());
    EXPECT_EQ(shown->transform().parent(), &fx.object()->transform());

    // The next heal, on another unit, takes that object back reset and placed anew.
    eng::Object* again = fx.play_SkCmdEffect(SkillCommandType::Heal, second, UnitEffPos::Ground);
    EXPECT_EQ(again, shown);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().parent(), secondRoot);
    EXPECT_EQ(again->transform().localPosition(), DefineClass::gGroundPos);
    EXPECT_EQ(again->transform().localScale(), eng::Vector3::one());
    EXPECT_FLOAT_EQ(again->GetComponent<ParticleSize>()->size, 1.f);
    const eng::ParticleSystem* p = again->GetComponent<eng::ParticleSystem>();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FLOAT_EQ(p->time(), 0.f);

    // One still showing is not taken: a heal meanwhile makes another; another command its own.
    eng::Object* other = fx.play_SkCmdEffect(SkillCommandType::Heal, first, UnitEffPos::Ground);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, again);
    eng::Object* clean = fx.play_SkCmdEffect(SkillCommandType::Clean, first, UnitEffPos::Head);
    ASSERT_NE(clean, nullptr);
    EXPECT_NE(clean, again);
    EXPECT_NE(clean, other);
    EXPECT_EQ(fx.play_SkCmdEffect(SkillCommandType::Berserk, first, UnitEffPos::Head), nullptr);

    // Released with the battle's effects: the idle go at once, the showing ones when they end.
    Frames(7 * 30);
    // Both heal objects have ended by now and either may be taken, so the idle one is worked out
    // as the other of the two. References are used since they read null once the object is gone,
    // where a plain pointer could not be checked.
    eng::Object* showing = fx.play_SkCmdEffect(SkillCommandType::Heal, first, UnitEffPos::Ground);
    const eng::Ref<eng::Object> idle(other == showing ? again : other), live(showing);
    fx.release_InGameEffect();
    Frames(1);
    EXPECT_EQ(idle.get(), nullptr);
    ASSERT_NE(live.get(), nullptr);
    Frames(7 * 30);
    EXPECT_EQ(live.get(), nullptr);
}

TEST_F(EffectManagerTest, AnEffectShakesTheCameraOnceAfterItsDelay) {
    eng::Object* banner = FX().make_BossWarningEffect(1234);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponent<BossNameEffect>()->assetID, 1234);
    EffectShake* shake = banner->GetComponent<EffectShake>();
    ASSERT_NE(shake, nullptr);
    // The shake reaches the camera through the scene's hub, so the hub has to exist before the
    // delay is over.
    CameraManager* camera = CameraManager::Make(nullptr);
    const auto& shakes = camera->m_cameraShake->shakeList;
    Frames(3);  // 0.1 s of a 0.2 s delay
    EXPECT_TRUE(shakes.empty());
    // The wait ends on the very frame the shake is sent, because its remaining time starts running
    // down at once. The limit of ten frames keeps a shake that is never sent from hanging the
    // test.
    for (int i = 0; i < 10 && !shake->isSend; ++i) Frames(1);
    EXPECT_TRUE(shake->isSend);
    ASSERT_EQ(shakes.size(), 1u);
    // Sent in this frame; the camera's own frame may already have run it down once.
    EXPECT_LE(shakes[0].nTime, shake->shake);
    EXPECT_GT(shakes[0].nTime, shake->shake - 2.f / 30.f);
    EXPECT_FLOAT_EQ(shakes[0].nAmount, 0.7f);
}

// Each press of the interface shows a touch effect: one that has ended is shown again, so a long
// session of presses holds no more of them than were ever showing at once.
TEST_F(EffectManagerTest, EndedTouchEffectsAreShownAgainByTheNextPresses) {
    EffectManager& fx = FX();
    auto showing = [&] {
        std::vector<eng::Object*> out;
        for (eng::Object* o : fx.object()->children())
            if (o->name() == EffectManager::kTouchEffect && o->activeSelf() && !o->pendingDestroy()) out.push_back(o);
        return out;
    };
    size_t mostAtOnce = 0;
    eng::Object* shown = nullptr;
    for (int press = 0; press < 40; ++press) {
        const eng::Vector3 at{float(press), float(-press), 7.f};
        // Ended effects are inactive and so missing from this list. A reused object therefore
        // counts as new afterwards just like a freshly made one, and the difference between the
        // lists finds it either way.
        const std::vector<eng::Object*> before = showing();
        fx.showTocuchEffect(at);
        const std::vector<eng::Object*> after = showing();
        ASSERT_EQ(after.size(), before.size() + 1) << "press " << press;
        shown = nullptr;
        for (eng::Object* o : after)
            if (std::find(before.begin(), before.end(), o) == before.end()) shown = o;
        ASSERT_NE(shown, nullptr);
        // As a new one shows: in front of the interface at the press, unturned, playing from its start.
        EXPECT_EQ(shown->transform().position(), eng::Vector3(at.x, at.y, -2000.f));
        EXPECT_EQ(shown->transform().rotation(), eng::Quaternion::identity());
        EXPECT_EQ(shown->transform().parent(), &fx.object()->transform());
        const eng::ParticleSystem* p = shown->GetComponent<eng::ParticleSystem>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isPlaying());
        EXPECT_EQ(p->particleCount(), 0);
        EXPECT_FLOAT_EQ(p->time(), 0.f);
        mostAtOnce = std::max(mostAtOnce, after.size());
        Frames(20);
    }
    // More than one at once shows that presses 20 frames apart do overlap, and fewer than 40 that
    // ended ones were reused. The total made equalling the peak means that no object was made
    // while another was waiting.
    EXPECT_GT(mostAtOnce, 1u);
    EXPECT_LT(mostAtOnce, 40u);
    EXPECT_EQ(MadeUnderManager(EffectManager::kTouchEffect), int(mostAtOnce));
    // They end by themselves and wait under the manager.
    Frames(10 * 30);
    EXPECT_TRUE(showing().empty());
    EXPECT_EQ(MadeUnderManager(EffectManager::kTouchEffect), int(mostAtOnce));
}

TEST_F(EffectManagerTest, OneShotEffectsTakeTheirParentsTurnAndAskedScale) {
    EffectManager& fx = FX();
    eng::Object* parent = eng::Object::Create("Panel");
    parent->transform().setRotation(eng::Quaternion::Euler(0.f, 90.f, 0.f));
    parent->transform().setLocalScale({3.f, 3.f, 3.f});
    eng::Object* glow = fx.addUIOneShotEffect("UI_glow_00", parent, {1.f, 2.f, 3.f});
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->transform().parent(), &parent->transform());
    // Position, scale and rotation are all set relative to the parent, so in the world the glow is
    // turned by 90 degrees and three times as large, like the panel.
    EXPECT_EQ(glow->transform().localPosition(), eng::Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(glow->transform().localScale(), eng::Vector3::one());
    EXPECT_EQ(glow->transform().localRotation().eulerAngles(), eng::Vector3::zero());
    eng::Object* free = fx.addOneShotEffect("Effect/Damage/Hit_N", nullptr, {5.f, 0.f, 0.f}, false);
    ASSERT_NE(free, nullptr);
    // Without a parent the effect goes under the manager's own node.
    EXPECT_EQ(free->transform().parent(), &fx.object()->transform());
    EXPECT_EQ(fx.addUIOneShotEffect("UI_NoSuchGlow", parent, {}), nullptr);
}

}  // namespace

TEST_F(EffectManagerTest, TheBossBannerNamesTheBossByItsBannerIdAndSlidesInOnceTheNameIsIn) {
    // The argument is the banner id, here the boss id divided by ten without remainder: 1203 gives
    // 120. The number is padded to two digits, so 5 becomes 05.
    EXPECT_EQ(BossNameEffect::NameSprite(1203 / 10), "BossNameText_120");
    EXPECT_EQ(BossNameEffect::NameSprite(50 / 10), "BossNameText_05");

    eng::Object* banner = FX().make_BossWarningEffect(120);
    ASSERT_NE(banner, nullptr);
    auto* effect = banner->GetComponent<BossNameEffect>();
    ASSERT_NE(effect, nullptr);
    tk::Sprite* plate = effect->m_BossNameBackImg.get();
    tk::Sprite* name = effect->m_bossNameSprite.get();
    ASSERT_TRUE(plate && name);
    // Copied, as the component holding the name goes with the banner while the name is still
    // needed for the last check.
    const std::string collection = effect->m_sImgName;
    EXPECT_FALSE(collection.empty());
    // Until the name's collection is in, the name is hidden and the plate waits aside.
    EXPECT_FALSE(name->object()->activeSelf());
    EXPECT_FLOAT_EQ(plate->transform().localPosition().x, 800.f);
    // The collection loads over some frames. The steps below count from the frame in which the
    // name appears, so the wait must stop right there.
    for (int i = 0; i < 30 && !name->object()->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(name->object()->activeSelf());
    EXPECT_EQ(name->spriteName(), "BossNameText_120");
    EXPECT_FLOAT_EQ(name->transform().localPosition().x, 800.f);
    // The plate starts its spring after 0.5 s, the name after 0.7 s; both are home after their second.
    Frames(12);  // 0.4 s
    EXPECT_FLOAT_EQ(plate->transform().localPosition().x, 800.f);
    Frames(6);  // 0.6 s
    EXPECT_LT(plate->transform().localPosition().x, 800.f);
    EXPECT_FLOAT_EQ(name->transform().localPosition().x, 800.f);
    Frames(6);  // 0.8 s
    EXPECT_LT(name->transform().localPosition().x, 800.f);
    // 54 frames in all make 1.8 s, past the end of both springs: 0.5 + 1 = 1.5 s for the plate and
    // 0.7 + 1 = 1.7 s for the name.
    Frames(30);  // 1.8 s
    EXPECT_NEAR(plate->transform().localPosition().x, 0.f, 1e-3f);
    EXPECT_NEAR(name->transform().localPosition().x, 0.f, 1e-3f);

    // The collection goes with the banner.
    const int held = AssetManager::instance().refCount(collection);
    eng::Object::Destroy(banner);
    Frames(1);
    EXPECT_EQ(AssetManager::instance().refCount(collection), held - 1);
}
