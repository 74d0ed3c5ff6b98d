// The delivery resources the client ships (testdata/res/Effect/UnitSkill): each makes a delivery
// of its class with the values its file gives, and a hero's arrows launched from its hand at an
// enemy behind a living tower's breaker reach nobody until the tower falls.
#include <functional>

#include "DeliveryFixture.h"
#include "battle/skills/BreakerControl.h"
#include "battle/skills/ShotSkillControl.h"
#include "battle/units/UnitAttackData.h"
#include "platform/Files.h"
#include "test_support/TestData.h"

namespace {

// Makes deliveries from the resource files under the test data folder and checks their class,
// their values and one full attack. SetUp points the local resource root at that folder after the
// base set-up; TearDown lets the units go first and then restores the root. The first test makes
// each delivery directly by name, while the second goes through runUnitSkill with attack data on
// the caster's hand and fires the same volley before and after the tower's Hp drops to 0.
class FixtureDeliveries : public DeliveryFixture {
protected:
    void SetUp() override {
        DeliveryFixture::SetUp();
        m_oldRes = platform::LocalResources::Root();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        Row(900, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::Damage);
        caster = Unit(TeamType::Hero);
    }
    void TearDown() override {
        DeliveryFixture::TearDown();
        platform::LocalResources::SetRoot(m_oldRes);
    }

    ComponentController* caster = nullptr;
    std::filesystem::path m_oldRes;
};

TEST_F(FixtureDeliveries, EachShippedResourceMakesADeliveryOfItsClassWithItsFilesValues) {
    struct Case {
        const char* name;
        std::function<bool(BaseSkillControl*)> check;
    };
    // Base is compared by typeid because each delivery is a BaseSkillControl, so a cast would also
    // accept a derived class. The others use dynamic_cast, whose null result fails the check
    // before a value is read.
    const std::vector<Case> cases = {
        {"Base", [](BaseSkillControl* c) { return typeid(*c) == typeid(BaseSkillControl); }},
        {"Slash", [](BaseSkillControl* c) { auto* s = dynamic_cast<ShotSkillControl*>(c); return s && s->isGuided && s->m_nShotSpd == 240.f; }},
        {"Arrow", [](BaseSkillControl* c) { auto* s = dynamic_cast<ShotSkillControl*>(c); return s && s->m_nShotSpd == 150.f; }},
        {"MagicBolt", [](BaseSkillControl* c) { auto* s = dynamic_cast<ShotSkillControl*>(c); return s && s->m_nShotSpd == 120.f; }},
        {"Shot", [](BaseSkillControl* c) { auto* s = dynamic_cast<ShotSkillControl*>(c); return s && !s->isGuided; }},
        {"ChainShot", [](BaseSkillControl* c) { auto* s = dynamic_cast<ShotBoundsSkillControl*>(c); return s && s->m_nBoundsSpd == 70.f; }},
        {"BombShot", [](BaseSkillControl* c) { auto* s = dynamic_cast<ShotBombSkillControl*>(c); return s && s->isGround && s->linkEffectName == "Base"; }},
        {"PierceShot", [](BaseSkillControl* c) { auto* s = dynamic_cast<ShotWideEnterSkillControl*>(c); return s && s->targetCheck && s->m_pCollider; }},
        {"CurveShot", [](BaseSkillControl* c) { auto* s = dynamic_cast<CurceShotSkillControl*>(c); return s && s->m_nEffRunTime == 3.f && s->m_pCollider; }},
        {"Boomerang", [](BaseSkillControl* c) { auto* s = dynamic_cast<BoomerangSkillControl*>(c); return s && s->m_nTime == 1.5f && s->m_nMoveLen == 100.f; }},
        {"ArcBomb", [](BaseSkillControl* c) { auto* s = dynamic_cast<FixTimeShotBombSkillControl*>(c); return s && s->m_fAddY == 15.f; }},
    };
    for (const Case& c : cases) {
        BaseSkillControl* made = Make(c.name, {}, Cmd({900}, caster, nullptr));
        ASSERT_TRUE(made) << c.name;
        EXPECT_TRUE(c.check(made)) << c.name;
    }
}

TEST_F(FixtureDeliveries, AnEnemyTowersBreakerStopsTheHeroesArrowsUntilTheTowerFalls) {
    ComponentController* foe = Unit(TeamType::Monster, {0.f, 0.f, 60.f});
    ComponentController* tower = Unit(TeamType::Monster, {6.f, 0.f, 30.f});
    eng::Object* trigger = eng::Object::Create("Breaker", tower->get_Obj());
    trigger->setTag("Breaker");
    // Set in world space: the tower stands 6 to the side, but its breaker has to lie on the
    // arrows' line from (0, 5, 0) to the foe's centre at (0, 5, 60).
    trigger->transform().setPosition({0.f, 5.f, 30.f});
    auto* sphere = trigger->AddComponent<eng::SphereCollider>();
    sphere->radius = 4.f;
    sphere->isTrigger = true;
    trigger->AddComponent<BreakerControl>()->init(tower);

    eng::Object* hand = eng::Object::Create("Hand", caster->get_Obj());
    hand->transform().setLocalPosition({0.f, 5.f, 0.f});
    auto* atk = hand->AddComponent<AttackData>();
    atk->skillID = 900;
    atk->attackEffectName = "Arrow";
    atk->atk_spawnPosType = static_cast<int32_t>(PosType::MyPos);
    atk->atk_spwanPos = &hand->transform();

    const auto volley = [&] {
        reached.clear();
        for (int shot = 0; shot < 3; ++shot) {
            Manager().runUnitSkill(atk, Cmd({900}, caster, foe));
            // Thirty frames are one second, in which an arrow at 150 a second could cover more
            // than twice the 60 to the foe, so each shot is over before the next starts.
            Step(30);
        }
        return ReachedUnits();
    };
    EXPECT_TRUE(volley().empty()) << "broken at the breaker while the tower stands";
    // The tower and its trigger stay in place with Hp at 0, so the second volley crosses the same
    // breaker and only the tower's life differs.
    Stat(tower, StatType::Hp, 0.f);
    EXPECT_EQ(volley(), (std::vector<ComponentController*>{foe, foe, foe}));
}

}  // namespace
