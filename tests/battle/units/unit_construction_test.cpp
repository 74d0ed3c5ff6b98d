// Unit construction: scale by monster group, facing, the core components in their order, the AI
// of each mode, the view binding, the round reset and the release back to the pool.
#include "UnitBuildFixture.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "data/rows/RowReader.h"
#include "data/rows/SkillTables.h"
#include "data/wire/Json.h"

#include "battle/flow/CastleManager.h"
#include "battle/flow/hud/HpGaugeCon.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "data/DefineClass.h"
#include "test_support/SkillUnits.h"
#include "test_support/PresenterRecorder.h"

namespace {

// Units are made through the registry's own factory calls, and the finished controller, its
// components, its view and its model are then read back. The steps run in a fixed order: table
// rows, records over those rows, a loaded pool, and only then units, because a unit is built
// around a pooled model. Battle mode and manager values sit in singletons and are set before a
// unit is made, since construction reads them to choose its AI, movement and hit points. Later
// tests drive the same units through a round start, a release and a destroy, and follow the model
// back to the pool.
class UnitConstructionTest : public UnitBuildFixture {
protected:
    UnitManager& reg() { return UnitManager::instance(); }
    ComponentController* Hero(UnitData* d, const eng::Vector3& target = {0.f, 0.f, 50.f}) {
        return reg().make_HeroUnit(d, {}, target, 0, false, false);
    }
    // Monsters start at z = 20, so the default target at z = 50 lies straight ahead on +z. A unit
    // that turns to it and one that never turns look the same, so a test about facing has to pass
    // a target to the side.
    ComponentController* Mon(UnitData* d, const eng::Vector3& target = {0.f, 0.f, 50.f}) {
        return reg().make_MonUnit(d, {0.f, 0.f, 20.f}, target, 0, false, false);
    }
};

// Three rounds are needed because the models are reused. If the factor were multiplied onto the
// scale a returned model still carried, the boss would be right at 1.3 in the first round and
// wrong at 1.69 in the second.
TEST_F(UnitConstructionTest, ScaleByMonsterGroupAppliesToTheModelsOwnSizeOnEveryReuse) {
    AddRow(384, MonGroupType::WorldBoss);
    AddRow(897, MonGroupType::RealRaidBoss);
    AddRow(900, MonGroupType::RealRaidBoss);
    struct Case {
        int32_t row;
        float factor;
    };
    // Rows 897 and 900 share the group RealRaidBoss yet expect 2 and 1, so the group alone does
    // not settle the factor.
    const std::vector<Case> cases = {{kBossRow, 1.3f}, {384, 2.f}, {897, 2.f}, {900, 1.f}, {kMonsterRow, 1.f}};
    std::vector<UnitData*> records;
    for (const Case& c : cases) records.push_back(MakeRecord(c.row));
    ASSERT_TRUE(LoadPool(records));
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << cases[i].row << " round " << round);
            ComponentController* u = Mon(records[i]);
            ASSERT_NE(u, nullptr);
            // The expected size starts from the pooled model's own scale, not from 1. A model of
            // scale 0.5 with factor 2 must come out at 1.
            const eng::Vector3 own = PooledScale(records[i]->assetID());
            EXPECT_FLOAT_EQ(u->get_transform()->localScale().x, own.x * cases[i].factor);
            EXPECT_FLOAT_EQ(u->get_OriScale().y, own.y * cases[i].factor);
        }
        // The monster list is released and made again at each round.
        reg().release_MonsterUnit();
    }
}

TEST_F(UnitConstructionTest, TowersFaceTheirTargetOnlyWithTable785AndTheSelfDestructingUnitIsAnInvisibleTower) {
    AddRow(786, MonGroupType::Tower);
    AddRow(785, MonGroupType::Tower);
    AddRow(DefineClass::ZEDO_BOOM_ID, MonGroupType::Monster);
    UnitData* tower = MakeRecord(786);
    UnitData* turning = MakeRecord(785);
    UnitData* zedo = MakeRecord(DefineClass::ZEDO_BOOM_ID);
    UnitData* boss = MakeRecord(kBossRow);
    ASSERT_TRUE(LoadPool({tower, turning, zedo, boss}));
    const eng::Vector3 target{30.f, 0.f, 20.f};  // to the side of the start (0, 0, 20)
    struct Case {
        UnitData* data;
        bool tower, faces;
    };
    for (const Case c : {Case{tower, true, false}, Case{turning, true, true}, Case{zedo, true, false},
                         Case{boss, false, true}}) {
        SCOPED_TRACE(c.data->unitTableID());
        ComponentController* u = Mon(c.data, target);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->isTowerUnit(), c.tower);
        const eng::Vector3 fwd = u->get_transform()->forward();
        // Start and target share z = 20, so the direction to the target is exactly +x. A unit that
        // turned has forward.x = 1, and one that kept its heading along z has 0.
        if (c.faces) {
            EXPECT_NEAR(fwd.x, 1.f, 1e-4f);
        } else {
            EXPECT_NEAR(fwd.x, 0.f, 1e-4f);
        }
    }
    // Index 2 is the self-destructing unit because the loop above made the units in the order
    // tower, turning, zedo, boss and released none. Reordering the cases means changing this index
    // and the 0 below.
    ComponentController* z = reg().monUnitList[2].get();
    auto* invisible = z->get_Component<InvisibleComponent>(ComponentType::InvisibleComponent);
    ASSERT_NE(invisible, nullptr);
    EXPECT_EQ(invisible->runTime, 9999.f);
    EXPECT_FALSE(reg().monUnitList[0]->check_Component(ComponentType::InvisibleComponent));
}

TEST_F(UnitConstructionTest, CoreComponentsInTheirFixedOrderWithIdsFromZero) {
    PresenterRecorder shown(PresenterRecorder::Forward::ToGame);  // what the units show, shown as ever
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* u = Hero(hero);
    ASSERT_NE(u, nullptr);
    const std::vector<ComponentType> order = {
        ComponentType::DataComponent,   ComponentType::AniComponent,     ComponentType::MoveComponent,
        ComponentType::AttackComponent, ComponentType::SkillComponent,   ComponentType::SpSkillComponent,
        ComponentType::BuffControllerComponent, ComponentType::KnockBackComponent, ComponentType::AuraComponent,
        ComponentType::AIComponent};
    EXPECT_EQ(Types(u), order);
    // The ids follow the order of insertion, so DataComponent has 0 and AIComponent has 9. A
    // component added in the middle shifts the id of each one after it.
    std::vector<ComponentBase*> coms = u->componentDic->InOrder();
    for (size_t i = 0; i < coms.size(); ++i) {
        EXPECT_EQ(coms[i]->uniqueID(), int32_t(i));
        EXPECT_EQ(coms[i]->comType(), order[i]);  // every component ran its init
    }
    EXPECT_TRUE(u->bInit());
    EXPECT_TRUE(u->m_bUpdateOn);
    EXPECT_EQ(u->get_TeamType(), TeamType::Hero);
    EXPECT_EQ(u->get_Obj()->tag(), "Hero");
    EXPECT_EQ(u->get_Obj()->transform().parent(), reg().heroParent());
    EXPECT_EQ(u->aiComponent()->get_AITargetPos(), (eng::Vector3{0.f, 0.f, 50.f}));
    // The view: skill effects reach the unit's dispatch; the gauge made with the unit's values.
    ASSERT_NE(u->get_UnitEventHandler(), nullptr);
    {
        // The row is filed under its id before the UnitSkillData that names the id is built, so
        // the skill finds it. Its power of 100 is the exact loss expected below.
        SkillTableData row = SkillUnits::BlankRow(990001);
        row.skillDamage = 100;
        row.damageType = SkillDamageType::ADFixed;
        row.cmdType = SkillCommandType::Damage;
        TableDataManager::instance().Dic_SkillTable.set(990001, row);
        // A trap's hit: no caster, a true hit of the row's power.
        auto lines = std::make_shared<UnitSkillDataList>(std::initializer_list<UnitSkillData>{UnitSkillData(990001, 1)});
        UnitSkillCmdData trap(nullptr, lines, nullptr, false, false, 0);
        // The hit is taken in IDLE whatever state construction left the unit in. The state and the
        // hit points are kept here and put back after the hit, because the gauge check further
        // down expects current and maximum to be equal.
        const AIState state = u->get_AIState();
        u->aiComponent()->set_AIState(AIState::IDLE);
        const int32_t hp = u->get_UnitHpInt();
        u->get_UnitEventHandler()->addSkillEvent(nullptr, 0);  // nothing to apply
        u->get_UnitEventHandler()->addSkillEvent(&trap, 0);
        // The loss is measured across both calls, so exactly 100 shows that the null event took
        // nothing and that the trap struck once.
        EXPECT_EQ(hp - u->get_UnitHpInt(), 100);
        u->set_Hp(hp);
        u->aiComponent()->set_AIState(state);
    }
    const HpGaugeCon* gauge = u->get_UnitEventHandler()->m_HpGaugeCon;
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->m_GaugeClippedSp->spriteName(), "HpGauge_1");
    // The gauge holds a whole number of hit points in a float. A maximum of 1050.7 is cut to 1050
    // before the comparison, not rounded to 1051.
    EXPECT_EQ(gauge->m_nMaxHp, float(int32_t(u->get_UnitData(StatType::MaxHp))));
    EXPECT_EQ(gauge->m_nCurrentHp, gauge->m_nMaxHp);
    EXPECT_EQ(gauge->m_BuffIconUICon->boundUnit(), u);
    ASSERT_EQ(shown.of(PresenterRecorder::Kind::HeroShadow).size(), 1u);
    EXPECT_NE(u->m_HeroShadow, nullptr);
}

TEST_F(UnitConstructionTest, GaugeAndAttackTypeByRow) {
    PresenterRecorder shown(PresenterRecorder::Forward::ToGame);  // what the units show, shown as ever
    AddRow(1157, MonGroupType::Monster, kMonsterRow);
    UnitData* noGauge = MakeRecord(1157);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({noGauge, monster}));
    ComponentController* a = Mon(noGauge);
    ComponentController* b = Mon(monster);
    ASSERT_TRUE(a && b);
    // Units of row 1157 have an event handler but no gauge, so code that reaches the gauge through
    // the handler has to allow for null.
    EXPECT_EQ(a->get_UnitEventHandler()->m_HpGaugeCon, nullptr);
    const HpGaugeCon* gauge = b->get_UnitEventHandler()->m_HpGaugeCon;
    ASSERT_NE(gauge, nullptr);
    // An ordinary monster: the other team's fill, made smaller.
    EXPECT_EQ(gauge->m_GaugeClippedSp->spriteName(), "HpGauge_0");
    EXPECT_EQ(gauge->m_GaugeClippedSp->object()->transform().localScale(), (eng::Vector3{0.77f, 0.5f, 1.f}));
    EXPECT_EQ(b->get_Obj()->tag(), "Monster");
    EXPECT_EQ(b->get_Obj()->transform().parent(), reg().monsterParent());
    EXPECT_TRUE(shown.of(PresenterRecorder::Kind::HeroShadow).empty());
}

TEST_F(UnitConstructionTest, RealTimeRaidTeamsAndAiKinds) {
    // Rows first: adding one moves the rows records already point at.
    AddRow(897, MonGroupType::RealRaidBoss);
    BattleManager::instance().battleState = BattleState::InitRealRaidBattle;
    RaidManager::instance().MyUnitIndex = 2;
    RaidManager::instance().BossMaxHp = 123456;
    UnitData* a = MakeRecord(1);
    UnitData* b = MakeRecord(2);
    UnitData* c = MakeRecord(5);
    UnitData* boss = MakeRecord(897);
    ASSERT_TRUE(LoadPool({a, b, c, boss}));
    // The fifth argument is what is matched with MyUnitIndex. Unit b passes 2 there and becomes
    // My, while c passes 2 as its fourth argument and 3 as its fifth and becomes View. The last
    // argument, true, makes unit a HeroAI.
    ComponentController* ai = reg().make_RealRaidHeroUnit(a, {}, {}, 0, 1, true);
    ComponentController* mine = reg().make_RealRaidHeroUnit(b, {}, {}, 1, 2, false);
    ComponentController* other = reg().make_RealRaidHeroUnit(c, {}, {}, 2, 3, false);
    ComponentController* bossUnit = Mon(boss);
    ASSERT_TRUE(ai && mine && other && bossUnit);
    EXPECT_EQ(ai->get_TeamType(), TeamType::Hero);
    EXPECT_EQ(ai->get_Obj()->tag(), "Hero");
    EXPECT_EQ(ai->aiComponent()->get_RaidAIType(), RaidAIType::HeroAI);
    EXPECT_EQ(mine->aiComponent()->get_RaidAIType(), RaidAIType::My);
    EXPECT_EQ(other->aiComponent()->get_RaidAIType(), RaidAIType::View);
    EXPECT_EQ(bossUnit->aiComponent()->get_RaidAIType(), RaidAIType::Mon);
    // The boss takes its maximum from RaidManager, which is why BossMaxHp is set before the boss
    // is made.
    EXPECT_EQ(int32_t(bossUnit->get_UnitData(StatType::MaxHp)), 123456);
}

TEST_F(UnitConstructionTest, ThreeLaneOpponentMovesByPacketsOnlyAgainstALivePlayer) {
    BattleManager::instance().battleState = BattleState::ThreeBattle;
    UnitData* hero = MakeRecord(1);
    UnitData* enemy = MakeRecord(2);
    ASSERT_TRUE(LoadPool({hero, enemy}));
    struct Case {
        bool aiEnemy, viewer;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.aiEnemy);
        // The flag is read while a unit is being built, so it is set before either unit is made.
        // Against a live player the opponent gets the viewer movement and the PvP AI; against an
        // AI enemy it gets the same ThreeBattleAIComponent as the player's own unit.
        ThreeBattleManager::instance().aiEnemy = c.aiEnemy;
        ComponentController* own = Hero(hero);
        ComponentController* opp = Mon(enemy);
        ASSERT_TRUE(own && opp);
        EXPECT_EQ(dynamic_cast<MoveViwerComponent*>(opp->moveComponent()) != nullptr, c.viewer);
        EXPECT_EQ(dynamic_cast<MoveViwerComponent*>(own->moveComponent()), nullptr);
        EXPECT_NE(dynamic_cast<ThreeBattleAIComponent*>(own->aiComponent()), nullptr);
        if (c.viewer)
            EXPECT_NE(dynamic_cast<PvpUnitAIComponent*>(opp->aiComponent()), nullptr);
        else
            EXPECT_NE(dynamic_cast<ThreeBattleAIComponent*>(opp->aiComponent()), nullptr);
        // Both units go back so that the second case builds from the same two records and models
        // with empty lists.
        reg().release_Unit();
    }
}

TEST_F(UnitConstructionTest, RoundStartWalksBackAndHealsLivingUnitsInLaterRounds) {
    UnitData* hero = MakeRecord(1);
    UnitData* other = MakeRecord(2);
    ASSERT_TRUE(LoadPool({hero, other}));
    ComponentController* live = Hero(hero);
    ComponentController* dead = Hero(other);
    ASSERT_TRUE(live && dead);
    live->aiComponent()->set_AIState(AIState::IDLE);
    dead->aiComponent()->set_AIState(AIState::TombStone);
    const int32_t maxHp = live->get_UnitHpInt();
    // Half of the hit points leaves room for the heal, which a full unit could not show.
    live->set_Hp(maxHp / 2);
    dead->set_Hp(0);
    live->set_AddBuffAtkSpeedValue(5.f);
    live->reset_AttackDelay();
    dead->reset_AttackDelay();
    reg().init_BattleRound(BattleRound::Round2);
    // Every unit's components start the round: an attack is available at once, dead or alive.
    EXPECT_TRUE(live->check_AvailableAttack());
    EXPECT_TRUE(dead->check_AvailableAttack());
    EXPECT_EQ(live->get_AIState(), AIState::MovePoint);
    EXPECT_EQ(live->get_TargetPos(), CastleManager::instance().getHeroStartPos(BattleRound::Round2, 0));
    // The heal is 5% of the maximum with the fraction dropped. With a maximum of 1050, 52.5
    // becomes 52, and the unit goes from 525 to 577.
    const int32_t heal = int32_t(live->get_UnitData(StatType::MaxHp) * 0.05f);
    EXPECT_EQ(live->get_UnitHpInt(), maxHp / 2 + heal);
    // A single entry of 10 means the round start passed on one skill cool time change for this
    // unit. It is read before the second init_BattleRound below, which could add to the record.
    EXPECT_EQ(live->standInCalls().skillCoolTime, (std::vector<float>{10.f}));
    EXPECT_EQ(live->AddBuffAtkSpeedValue(), 0.f);
    // A fallen player's unit leaves the battle for good.
    EXPECT_EQ(dead->get_AIState(), AIState::DESTROY);
    EXPECT_FALSE(dead->m_bUpdateOn);
    EXPECT_EQ(dead->get_UnitHpInt(), 0);
    // Round 1: the walk back, no heal.
    reg().init_BattleRound(BattleRound::Round1);
    // The total is still the one reached after Round2: with a maximum of 1050 it stays at 577 and
    // does not become 629.
    EXPECT_EQ(live->get_UnitHpInt(), maxHp / 2 + heal);
}

TEST_F(UnitConstructionTest, DestroyReturnsTheModelToDefaultLayerAndThePool) {
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* u = Hero(hero);
    ASSERT_NE(u, nullptr);
    // The model is remembered before the unit is destroyed, since it outlives its use by the unit
    // and is examined afterwards.
    eng::Object* model = u->get_Obj();
    model->setLayer(eng::LayerMask::NameToLayer("UI"));
    // A child is moved to the other layer too, so the check below fails if only the root object is
    // put back on Default.
    model->children().front()->setLayer(eng::LayerMask::NameToLayer("UI"));
    u->destroy_Unit();
    // The controller can still be read after destroy_Unit. The call strips its components and
    // shadow and stops its updates, but does not free the controller itself.
    EXPECT_EQ(u->componentDic, nullptr);
    EXPECT_FALSE(u->m_bUpdateOn);
    EXPECT_EQ(u->m_HeroShadow, nullptr);
    EXPECT_EQ(model->layer(), eng::LayerMask::NameToLayer("Default"));
    EXPECT_EQ(model->children().front()->layer(), eng::LayerMask::NameToLayer("Default"));
    EXPECT_EQ(model->transform().parent(), UnitPoolManager::instance().m_Trans);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(UnitPoolManager::instance().unitList[0]->isUse());
}

}  // namespace
