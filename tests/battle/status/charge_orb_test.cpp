// The magic charge's glow and the soul orbs: what a magic hit charges, how spending empties the
// charge and the glow, and when an orb brings its 12 s of main-skill charge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainState.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/EffectParts.h"
#include "battle/status/StatusFixture.h"
#include "battle/units/UnitComponents.h"
#include "data/DefineClass.h"
#include "engine/Object.h"

namespace {

using C = SkillCommandType;
using Type = DamageData::DamageType;

class ChargeTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        EffectManager::instance();  // its effects registered
    }
    // The unit owns the component after the move, so the raw pointer is taken first and is good
    // only while the unit keeps the component.
    static APChargeComponent* Charge(ComponentController* u, float percent) {
        auto charge = std::make_unique<APChargeComponent>(u, percent);
        APChargeComponent* raw = charge.get();
        u->add_Component(ComponentType::APChargeComponent, std::move(charge));
        return raw;
    }
};

// One hit of 1000 AP is credited by each component's own percentage: 1000 × 30 / 100 = 300 and
// 1000 × 30.5 / 100 = 305. A share cut to a whole number would give 300 for both. The foe carries
// a component too, to show that the struck side gains nothing.
TEST_F(ChargeTest, AMagicHitChargesEveryChargingUnitOfTheAttackersSideByItsShare) {
    ComponentController* mage = Enlist(MakeUnit(Hero()));
    ComponentController* other = Enlist(MakeUnit(Hero({5.f, 0.f, 0.f})));
    ComponentController* foe = Enlist(MakeUnit(Monster()));
    APChargeComponent* a = Charge(mage, 30.f);
    APChargeComponent* b = Charge(other, 30.5f);
    Charge(foe, 30.f);
    foe->set_Damage(Hit(mage, 0, 1000, Type::True));
    EXPECT_FLOAT_EQ(a->nowCharge, 300.f);
    EXPECT_FLOAT_EQ(b->nowCharge, 305.f);  // the row's share as a float
    EXPECT_EQ(foe->get_ApChargeDmg(), 0);
    // The glow sits under each charging unit, made on the first charge.
    ASSERT_NE(a->effectObject(), nullptr);
    EXPECT_TRUE(a->effectObject()->activeSelf());
    EXPECT_EQ(a->effectObject()->transform().localPosition(), eng::Vector3::zero());
    // 300 / 200000 / 100 is 0.000015. EXPECT_FLOAT_EQ compares relative to the size of the values,
    // so even a number this small is told apart from 0.
    EXPECT_FLOAT_EQ(a->effect()->nowValue, 300.f / 200000.f / 100.f);
}

// Building the record of a ChargeMagicDmg line is what spends the charge: initDamage moves it into
// the record's AP, leaving 0 on the unit and the glow switched off.
TEST_F(ChargeTest, SpendingTheChargeBuildsAMagicHitOfItsWholeNumberAndPutsTheGlowOut) {
    constexpr int32_t kSkill = 7201;
    SkillUnits::Row(kSkill, {.cmd = C::ChargeMagicDmg});
    ComponentController* mage = Enlist(MakeUnit(Hero()));
    ComponentController* foe = Enlist(MakeUnit(Monster()));
    APChargeComponent* charge = Charge(mage, 100.f);
    // HP well above both hits together (12345 + 10), so the foe still stands for the second one.
    Stat(foe, StatType::MaxHp, 100000.f);
    Stat(foe, StatType::Hp, 100000.f);
    foe->set_Damage(Hit(mage, 0, 12345, Type::True));
    // The hit before has lit the glow. The charge is then set by hand to a fraction to show that
    // it is cut, not rounded: 12345.9 gives 12345, not 12346.
    charge->nowCharge = 12345.9f;
    UnitSkillData line(kSkill, 1);
    line.initDamage(mage, false, false, "", 1, 0);
    ASSERT_NE(line.damageData(), nullptr);
    EXPECT_EQ(line.damageData()->AP, 12345);
    EXPECT_EQ(line.damageData()->AD, 0);
    EXPECT_TRUE(line.damageData()->bNoCharge);
    EXPECT_EQ(mage->get_ApChargeDmg(), 0);
    ASSERT_NE(charge->effectObject(), nullptr);
    EXPECT_FALSE(charge->effectObject()->activeSelf());
    foe->set_Damage(Hit(mage, 0, 10, Type::True));
    EXPECT_TRUE(charge->effectObject()->activeSelf());
    // Set up again, the glow goes.
    eng::Object* glow = charge->effectObject();
    // The pointer is fetched beforehand because init clears the component's own. The object is
    // only marked for destruction here, so it can still be asked for its state below.
    charge->init();
    EXPECT_EQ(charge->effectObject(), nullptr);
    EXPECT_TRUE(glow->pendingDestroy());
}

// An orb in flight is dropped when the main state turns to Menu, so these tests run in Game. The
// state lives in a singleton that outlasts the test, hence the reset in TearDown.
class OrbTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        Main::instance().mainState = MainState::Game;
        EffectManager::instance().load_InGameEffect();
    }
    void TearDown() override {
        Main::instance().mainState = MainState::None;
        StatusFixture::TearDown();
    }
    // The main-skill charges the unit was given.
    static std::vector<float> Charges(ComponentController* u) { return u->standInCalls().skillCoolTime; }
    // The clock times at which orbs reached the unit. The blank after the key ends the number, so
    // key 1 does not match a line of key 12.
    std::vector<float> OrbsAt(ComponentController* u) const {
        std::vector<float> out;
        for (const Traced& t : TracedOf("orb: " + std::to_string(u->traceKey()) + " +12")) out.push_back(t.at);
        return out;
    }
    // A monster of the player's waves that dies at the next hit.
    ComponentController* Prey() {
        ComponentController* m = Enlist(MakeUnit(Monster()));
        Stat(m, StatType::Hp, 1.f);
        return m;
    }
};

// A flight takes one second: the kill at 0 s pays at 1 s and the one at 0.5 s at 1.5 s, each orb
// on its own clock.
TEST_F(OrbTest, TwoKillsWithinASecondChargeTwelveSecondsEachOnTheirOwnArrivalFrames) {
    ComponentController* hero = Enlist(MakeUnit(Hero()));
    Prey()->set_Damage(Hit(hero, 10, 0, Type::True));
    Until(0.5f);
    Prey()->set_Damage(Hit(hero, 10, 0, Type::True));
    // Counted after both hits, so whatever the hits themselves may have given is left out and just
    // the orbs' charges are compared.
    const std::size_t before = Charges(hero).size();
    Until(0.75f);
    EXPECT_EQ(Charges(hero).size(), before);  // still flying
    Until(2.f);
    EXPECT_EQ(OrbsAt(hero), (std::vector<float>{1.f, 1.5f}));
    const std::vector<float> charges = Charges(hero);
    ASSERT_EQ(charges.size(), before + 2);
    // One charge is held against the constant and the other against 12, which ties the constant to
    // the "+12" that OrbsAt looks for.
    EXPECT_FLOAT_EQ(charges[before], DefineClass::UnitKillCoolTime);
    EXPECT_FLOAT_EQ(charges[before + 1], 12.f);
}

TEST_F(OrbTest, ASummonsKillChargesItsSummonerEvenWhenTheKillerHasFallen) {
    ComponentController* hero = Enlist(MakeUnit(Hero()));
    HitUnitOptions o = Hero();
    o.owner = UNIT_OWNER::SummonUnit;
    ComponentController* summon = Enlist(MakeUnit(o));
    summon->m_SummonOwner = hero;
    Prey()->set_Damage(Hit(summon, 10, 0, Type::True));
    // Set after the kill, so the orb is already under way to a summoner who has no HP when it
    // arrives.
    Stat(hero, StatType::Hp, 0.f);  // the summoner falls while the orb flies
    Until(1.5f);
    EXPECT_EQ(OrbsAt(hero).size(), 1u);
    EXPECT_TRUE(OrbsAt(summon).empty());
}

TEST_F(OrbTest, BackInTheLobbyMidFlightTheOrbGoesWithoutCharging) {
    ComponentController* hero = Enlist(MakeUnit(Hero()));
    Prey()->set_Damage(Hit(hero, 10, 0, Type::True));
    Until(0.5f);
    Main::instance().mainState = MainState::Menu;
    // Well past 1 s, when the orb would have arrived. The search for the control shows that the
    // orb itself is gone, not just its charge.
    Until(2.f);
    EXPECT_TRUE(OrbsAt(hero).empty());
    EXPECT_TRUE(eng::FindObjectsOfType<SkillCoollTimeSoulControl>().empty());
}

TEST_F(OrbTest, AHerosOrACopysDeathSendsNoOrb) {
    ComponentController* hero = Enlist(MakeUnit(Hero()));
    ComponentController* foe = Enlist(MakeUnit(Monster()));
    HitUnitOptions o = Monster();
    o.owner = UNIT_OWNER::UnitCopy;
    ComponentController* copy = Enlist(MakeUnit(o));
    Stat(hero, StatType::Hp, 1.f);
    Stat(copy, StatType::Hp, 1.f);
    hero->set_Damage(Hit(foe, 10, 0, Type::True));
    copy->set_Damage(Hit(hero, 10, 0, Type::True));
    Until(2.f);
    // The presenter's record rules out an orb that set off, the trace one that arrived.
    EXPECT_TRUE(shown.of(PresenterRecorder::Kind::CoolTimeOrb).empty());
    EXPECT_TRUE(TracedOf("orb: ").empty());
}

TEST_F(OrbTest, TheFlightFollowsItsCurveInTheHudSpaceAndOvershootsOnItsLastFrame) {
    ComponentController* hero = Enlist(MakeUnit(Hero()));
    eng::Object* orb = eng::Object::Create("Soul");
    auto* soul = orb->AddComponent<SkillCoollTimeSoulControl>();
    // Without a HUD or camera the start stays and the icon is at the origin.
    soul->set_Soul({100.f, 40.f, 0.f}, hero);
    EXPECT_EQ(soul->m_endPos, eng::Vector3(0.f, -20.f, 0.f));
    EXPECT_EQ(soul->m_midPos, eng::Vector3(50.f, 700.f, -50.f));
    EXPECT_EQ(soul->m_startPos, eng::Vector3(100.f, 40.f, -100.f));
    EXPECT_EQ(orb->transform().position(), soul->m_startPos);
    Frames(2);
    // Half a second in, the weights of a quadratic Bezier curve at t = 0.5 are 0.25, 0.5 and 0.25,
    // which puts the orb at (50, 355, -50).
    const eng::Vector3 half = soul->m_startPos * 0.25f + soul->m_midPos * 0.5f + soul->m_endPos * 0.25f;
    EXPECT_NEAR((orb->transform().position() - half).magnitude(), 0.f, 1e-3f);
    // The next step of 0.25 takes the run time to 1.24, past the end at 1. The orb must still
    // arrive, and charge just once.
    soul->m_nRunTime = 0.99f;
    // The Ref turns null when the object is destroyed, whereas the raw pointer would dangle after
    // this frame.
    const eng::Ref<eng::Object> kept(orb);
    Frames(1);
    EXPECT_EQ(kept.get(), nullptr);  // released on arrival
    EXPECT_EQ(OrbsAt(hero).size(), 1u);
}

}  // namespace
