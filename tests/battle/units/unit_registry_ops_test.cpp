// The registry's operations over whole sides: the focus pause, the aura pass, the round start
// with its time-tower shield, side-wide deaths, taunts and orders, the lookups, the interface
// models and the real-time packet routing.
#include "UnitBuildFixture.h"

#include <cmath>
#include <limits>

#include "app/Main.h"
#include "battle/flow/GameUIControl.h"
#include "battle/units/Transformations.h"
#include "battle/units/AuraData.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/DamageData.h"
#include "battle/units/RaidPacketData.h"
#include "battle/units/ShieldComponents.h"
#include "data/rows/SkillTables.h"
#include "data/rows/StageTables.h"
#include "engine/BlobShadow.h"
#include "engine/Render.h"
#include "net/NetPacket.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "player/records/RankUserData.h"
#include "test_support/SkillUnits.h"
#include "ui/UIManager.h"
#include "test_support/PresenterRecorder.h"

namespace {

// The damage shield waiting in the unit's change list, none when no shield was given.
const DamageShildComponent* QueuedShield(const ComponentController* u) {
    // Takes the first matching Add record, so a shield still waiting to join the unit is found
    // before any Update. The record keeps ownership: the returned pointer is good only as long as
    // the change list holds that record, and clearing the list ends it.
    for (const ComponentChangeClass& rec : *u->comChangeList)
        if (rec.changeType == ComponentChangeType::Add && rec.componentType == ComponentType::DamageShildComponent)
            return dynamic_cast<const DamageShildComponent*>(rec.owned.get());
    return nullptr;
}

// The Hero and Mon helpers put a new unit straight into IDLE, so a test starts with live units
// whatever state the factory leaves them in. Both pass on a null result, which is why the tests
// assert their units before using them.
class UnitRegistryOpsTest : public UnitBuildFixture {
protected:
    // The registry takes the HUD from the battle, as the battle's set-up hands it over.
    void SetUp() override {
        // The base fixture comes first, because the next line already reads the HUD out of
        // UIManager.
        UnitBuildFixture::SetUp();
        UnitManager::instance().init_UnitManager(UIManager::instance().GameUiCont());
    }
    void TearDown() override {
        // The selected stage is a static that outlives the fixture, so a stage chosen by one test
        // would still be chosen in the next without this reset.
        GameData::SelectStage.reset();
        UnitBuildFixture::TearDown();
    }
    UnitManager& reg() { return UnitManager::instance(); }
    ComponentController* Hero(UnitData* d, const eng::Vector3& pos = {}) {
        ComponentController* u = reg().make_HeroUnit(d, pos, {}, 0, false, false);
        if (u) u->aiComponent()->set_AIState(AIState::IDLE);
        return u;
    }
    ComponentController* Mon(UnitData* d, const eng::Vector3& pos = {}, bool noTouch = false) {
        ComponentController* u = reg().make_MonUnit(d, pos, {}, 0, noTouch, false);
        if (u) u->aiComponent()->set_AIState(AIState::IDLE);
        return u;
    }
    // The state as it stands, without the AI's transition rules.
    static void SetAI(ComponentController* u, AIState s) { u->aiComponent()->m_aiState = s; }
    static AuraComponent* Aura(ComponentController* u) {
        return u->get_Component<AuraComponent>(ComponentType::AuraComponent);
    }
    // A copy of the first skill row under a new id, aimed at the given side.
    static void AddSkill(int32_t id, SkillTarget target) {
        // The loop is there only to reach the first row. With an empty skill table nothing is
        // added, and the tests that rely on the new id would fail later, at their own checks.
        TableDataManager& tm = TableDataManager::instance();
        for (const auto& [first, skill] : tm.Dic_SkillTable) {
            (void)first;
            // The row is copied before the change, so the source row keeps its own target.
            SkillTableData row = skill;
            row.target = target;
            tm.Dic_SkillTable.set(id, row);
            // Leaving at once is required as well as enough: the set above has just changed the
            // table this loop walks over, so the iteration must not go on.
            return;
        }
    }
    // Checks the object and then its children depth first, stopping at the first one on another
    // layer. True means the whole tree is on the layer, so a model part left behind by a layer
    // change is noticed.
    static bool OnLayer(eng::Object* root, int layer) {
        if (root->layer() != layer) return false;
        for (eng::Object* ch : root->children())
            if (!OnLayer(ch, layer)) return false;
        return true;
    }
};

// The hero and the touchable monster must change layer together, and the pause is tied to the unit
// that asked for it. A resume from anyone else has to leave both the layers and the holder as they
// are.
TEST_F(UnitRegistryOpsTest, FocusPauseMovesBothListsAndOnlyTheHolderEndsIt) {
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    ComponentController* h = Hero(hero);
    ComponentController* m = Mon(monster);
    ComponentController* untouchable = Mon(monster, {}, true);
    ASSERT_TRUE(h && m && untouchable);

    reg().pause_Unit(h);
    const int focus = eng::LayerMask::NameToLayer("Focus");
    // A negative index would mean that the layer name is unknown, and the layer comparisons below
    // would then prove nothing.
    ASSERT_GE(focus, 0);
    EXPECT_EQ(reg().m_pPauseCon, h);
    EXPECT_TRUE(OnLayer(h->get_Obj(), focus));
    EXPECT_TRUE(OnLayer(m->get_Obj(), focus));
    EXPECT_TRUE(OnLayer(untouchable->get_Obj(), 0));  // the no-touch list is not part of it

    // While h holds the pause, nullptr counts as a caller that is not the holder, so the call is
    // refused. The same call is accepted further down, when there is no holder.
    reg().resume_Unit(nullptr);
    EXPECT_TRUE(OnLayer(h->get_Obj(), focus));
    EXPECT_EQ(reg().m_pPauseCon, h);
    reg().resume_Unit(h);
    EXPECT_TRUE(OnLayer(h->get_Obj(), 0));
    EXPECT_TRUE(OnLayer(m->get_Obj(), 0));
    EXPECT_EQ(reg().m_pPauseCon, nullptr);
    // With no pause held, any call restores.
    reg().pause_Unit(nullptr);
    reg().resume_Unit(nullptr);
    EXPECT_TRUE(OnLayer(m->get_Obj(), 0));
}

// One owner's aura is reset for each case and the pass is run again on the same units. The cases
// therefore also show that a pass takes away what the previous one gave: farHero receives skill
// 90001 at range 0 and must have lost it in the next case at range 50.
TEST_F(UnitRegistryOpsTest, AurasReachTheSidesTheirSkillNamesWithinRangeOrEverywhereAtRangeZero) {
    AddSkill(90001, SkillTarget::MyTeam);
    AddSkill(90002, SkillTarget::EnemyTeam);
    AddSkill(90003, SkillTarget::All);
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    ComponentController* owner = Hero(hero, {0.f, 0.f, 0.f});
    ComponentController* nearHero = Hero(hero, {30.f, 0.f, 40.f});  // 50 away
    ComponentController* farHero = Hero(hero, {0.f, 0.f, -90.f});
    ComponentController* deadHero = Hero(hero, {10.f, 0.f, 0.f});
    ComponentController* nearMon = Mon(monster, {0.f, 0.f, 50.f});
    ComponentController* farMon = Mon(monster, {90.f, 0.f, 0.f});
    ASSERT_TRUE(owner && nearHero && farHero && deadHero && nearMon && farMon);
    // This hero stands 10 from the owner, inside both ranges used, so its TombStone state is the
    // one thing that can keep the aura from it.
    SetAI(deadHero, AIState::TombStone);

    struct Case {
        const char* name;
        int32_t skill, range;
        // Receivers in the order owner, nearHero, farHero, nearMon, farMon.
        std::array<int, 5> expect;
    };
    // Range 0 means no distance limit, not a radius of zero. At range 50, nearHero at sqrt(30*30 +
    // 40*40) = 50 and nearMon at 50 are still inside, while farHero and farMon at 90 are out. The
    // owner counts as a member of its own side.
    const Case cases[] = {
        {"own side, whole side", 90001, 0, {1, 1, 1, 0, 0}},
        {"own side, range 50 (the edge counts)", 90001, 50, {1, 1, 0, 0, 0}},
        {"enemies, whole side", 90002, 0, {0, 0, 0, 1, 1}},
        {"enemies, range 50", 90002, 50, {0, 0, 0, 1, 0}},
        {"both sides, range 50", 90003, 50, {1, 1, 0, 1, 0}},
        {"no skill id: nothing", 0, 0, {0, 0, 0, 0, 0}},
    };
    // The order must stay the same as the columns of Case::expect, because the two are matched by
    // index.
    const std::array<ComponentController*, 5> who = {owner, nearHero, farHero, nearMon, farMon};
    for (const Case& c : cases) {
        // A replace-damage aura names its owner on each receiver until the next pass clears it.
        Aura(owner)->set_MyAura(c.skill, SkillCommandType::ReplaceDamage, 10.f, c.range);
        reg().Update_Aura();
        for (size_t i = 0; i < who.size(); ++i) {
            EXPECT_EQ(Aura(who[i])->received(c.skill), c.expect[i] == 1) << c.name << " unit " << i;
            EXPECT_EQ(Aura(who[i])->get_ReplaceDmgCon(), c.expect[i] ? owner : nullptr) << c.name << " unit " << i;
        }
        EXPECT_FALSE(Aura(deadHero)->received(c.skill)) << c.name;
    }
    // Every pass hands on for live units only.
    const int passes = int(std::size(cases));
    // The count goes up once per pass even for a unit that received nothing: farHero is out of
    // range in some cases and the last case has no skill, yet all six passes are counted.
    EXPECT_EQ(farHero->get_Component<BuffController>(ComponentType::BuffControllerComponent)->auraDicUpdates, passes);
    EXPECT_EQ(deadHero->get_Component<BuffController>(ComponentType::BuffControllerComponent)->auraDicUpdates, 0);
}

// The shield and the round-start skills come from the same call, checkFirstSkill, but follow
// different rules. The shield goes to both monsters, including the one that is not updating, while
// the cast needs the update flag.
TEST_F(UnitRegistryOpsTest, TimeDungeonShieldAtRoundStartOnlyInTimeTowerAndCaptureDungeons) {
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    ComponentController* h = Hero(hero);
    ComponentController* casting = Mon(monster);
    ComponentController* waiting = Mon(monster);
    ASSERT_TRUE(h && casting && waiting);
    // With the flag off this monster must not cast, though it is still expected to get the shield
    // in the cases that give one.
    waiting->m_bUpdateOn = false;
    // Both monsters hold a round-start skill that may start at every round start.
    for (ComponentController* u : {casting, waiting})
        ASSERT_NE(SkillUnits::Give(u, 990801, {.type = SkillMainType::FirstSkill}), nullptr);
    // A round-start skill that has run does not start again in the same round, so both monsters
    // are put back to the start of a round before each case. Without this, checkFirstSkill would
    // find nothing to cast from the second case on.
    auto rearm = [&] {
        for (ComponentController* u : {casting, waiting}) {
            u->Reset_Skill(true);
            u->skillComponent()->get_Control(990801)->initRound_Skill();
        }
    };

    struct Case {
        const char* name;
        DungeonType dungeon;
        TimeDungeonType world;
        MainState state;
        bool shield;
        SkillCommandType kind;
        TimeDungeonType recorded;
    };
    // Two conditions are kept apart here. The world type is recorded for a time tower or capture
    // dungeon in the Game state, otherwise Max is recorded. The shield needs a recorded world that
    // has one: Muhsin is recorded but gives no shield, Arena gives AP_Shild and Wizard gives
    // AD_Shild.
    const Case cases[] = {
        {"time tower, Arena", DungeonType::TimeTower, TimeDungeonType::Arena, MainState::Game, true,
         SkillCommandType::AP_Shild, TimeDungeonType::Arena},
        {"capture dungeon, Wizard", DungeonType::CaptureDungeon, TimeDungeonType::Wizard, MainState::Game, true,
         SkillCommandType::AD_Shild, TimeDungeonType::Wizard},
        {"time tower, Muhsin", DungeonType::TimeTower, TimeDungeonType::Muhsin, MainState::Game, false,
         SkillCommandType::Not, TimeDungeonType::Muhsin},
        {"normal stage naming Arena", DungeonType::Normal, TimeDungeonType::Arena, MainState::Game, false,
         SkillCommandType::Not, TimeDungeonType::Max},
        {"time tower outside the stage battle", DungeonType::TimeTower, TimeDungeonType::Arena,
         MainState::UserBattle, false, SkillCommandType::Not, TimeDungeonType::Max},
    };
    TableDataManager& tm = TableDataManager::instance();
    // A round-start special skill that does nothing where it lands.
    constexpr int32_t kSpSkill = 50101;
    // The row has to be in the table before the next statement, which looks it up by the same id
    // to give the hero its control.
    SkillUnits::Row(kSpSkill, {.type = SkillMainType::RoundStartBuff, .cmd = SkillCommandType::Not,
                               .target = SkillTarget::MyTeam});
    h->get_Component<SpSkillComponent>(ComponentType::SpSkillComponent)
        ->addSpSkillTypeControl(kSpSkill, tm.get_SkillTableData(kSpSkill));
    PresenterRecorder shown(PresenterRecorder::Forward::ToGame);
    size_t debuffs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world row is stored under the index this stage reports, so that the stage and its
        // world type belong together. Stage, row and main state must all be set before
        // checkFirstSkill runs.
        const StageData stage(c.dungeon, 3, 1);
        WorldTableData world;
        world.m_TimeDungeonType = c.world;
        tm.Dic_WorldTableData.set(stage.worldIndex(), world);
        GameData::SelectStage = stage;
        Main::instance().mainState = c.state;
        // The units are not updated between cases, so a shield queued by an earlier case would
        // still be in the list. The Muhsin case would then find the Wizard case's shield and fail.
        for (ComponentController* u : {casting, waiting}) u->comChangeList->clear();
        rearm();

        EXPECT_TRUE(reg().checkFirstSkill());  // the casting monster ran one
        // The hero sent its round-start special skill.
        EXPECT_EQ(h->realSpSkillIndex(), kSpSkill);
        // Set back to 0 so that the next case proves a new send instead of reading the id left by
        // this one.
        h->set_realSpSkillIndex(0);
        EXPECT_EQ(reg().m_bTimeTowerBuff, c.shield);
        EXPECT_EQ(reg().m_timeDgnType, c.recorded);
        // The presenter is told once per case whether or not there is a shield, so the expected
        // count rises by one in all five cases.
        EXPECT_EQ(shown.of(PresenterRecorder::Kind::TimeTowerDebuff).size(), ++debuffs);
        for (ComponentController* u : {casting, waiting}) {
            const DamageShildComponent* shield = QueuedShield(u);
            ASSERT_EQ(shield != nullptr, c.shield);
            if (!c.shield) continue;
            // The amount is the largest int32 value, held under the one shield kind that belongs
            // to the world.
            EXPECT_EQ(shield->amountOf(c.kind), std::numeric_limits<int32_t>::max());
        }
        EXPECT_EQ(QueuedShield(h), nullptr);
    }
    // Only units with their update flag set cast; the answer is whether any did.
    EXPECT_EQ(waiting->skillComponent()->get_Control(990801)->skillState(), SkillState::Wait);
    EXPECT_EQ(casting->skillComponent()->get_Control(990801)->skillState(), SkillState::RunSkill);
    // Its round-start skill has run this round: nothing starts again.
    GameData::SelectStage.reset();
    // The skills are not rearmed before this call, unlike in the loop, so the casting monster has
    // none left to start and the answer turns to false.
    EXPECT_FALSE(reg().checkFirstSkill());
    EXPECT_FALSE(reg().m_bTimeTowerBuff);
}

// Records are sent in sequence to one battle, so the order of the cases matters: the expected
// enemy, summon and monster numbers are running totals. A key below 32 that is not on the field
// brings a hero, and higher keys are judged as summons or copies.
TEST_F(UnitRegistryOpsTest, PvpRecordsAreAppliedOrMakeTheOpponentsNewUnits) {
    UnitData* monster = MakeRecord(kMonsterRow);
    UnitData* copyData = MakeRecord(2);
    ASSERT_TRUE(LoadPool({monster, copyData}));
    BattleManager::instance().battleState = BattleState::ThreeBattle;  // the opponent's units follow its records
    ComponentController* known = Mon(monster);
    ASSERT_NE(known, nullptr);
    // Key 3 makes this monster the target of the first record and the owner named by the summon
    // and copy records.
    known->set_netUnitKey(3);
    ThreeBattleManager& three = ThreeBattleManager::instance();
    three.getNetSummonUnitKey(TeamType::Monster);  // 32 is given: the opponent's next summon key is 33
    // The opponent's two units not yet on the field.
    auto rival = std::make_shared<RankUserData>();
    for (int i = 0; i < 2; ++i) rival->m_unitList.push_back(std::make_unique<UnitData>(kMonsterRow, 10, 0, 500, 1, 1));
    three.battleEnemyUser(rival);
    BattleManager& battle = BattleManager::instance();

    struct Case {
        const char* name;
        int32_t id, owner;
        UNIT_OWNER ownerType;
        int enemies, summons;
        size_t monsters;
    };
    // Traced from one monster on the field: key 31 and key 7 each bring a hero, giving 3 monsters.
    // Keys 40 and 32 are refused, 33 brings a summon for 4, 34 and 35 are refused, and 36 brings a
    // copy for 5. The copy raises neither the enemy nor the summon number.
    const Case cases[] = {
        {"a unit I have: applied", 3, 0, UNIT_OWNER::Player, 0, 0, 1},
        {"an unknown hero key: the next hero", 31, 0, UNIT_OWNER::Player, 1, 0, 2},
        {"an unknown small key, whatever its value", 7, 9, UNIT_OWNER::SummonUnit, 2, 0, 3},
        {"a summon key without owner: ignored", 40, 0, UNIT_OWNER::SummonUnit, 2, 0, 3},
        {"a summon key below the current one: ignored", 32, 3, UNIT_OWNER::SummonUnit, 2, 0, 3},
        {"a summon", 33, 3, UNIT_OWNER::SummonUnit, 2, 1, 4},
        {"an owner kind other than summon or copy: ignored", 34, 3, UNIT_OWNER::Player, 2, 1, 4},
        {"a copy of an unknown owner: nothing", 35, 8, UNIT_OWNER::UnitCopy, 2, 1, 4},
        {"a copy", 36, 3, UNIT_OWNER::UnitCopy, 2, 1, 5},
    };
    // Each record turns the unit it reaches its own way; the known unit shows the last it took.
    float yaw = 0.f, knownYaw = 0.f;
    // The yaw grows by 10 per record, so each record can be told from the others. Only the first
    // case has key 3, so the known monster must stay at 10 through the eight records that follow;
    // a record reaching the wrong unit would turn it.
    for (const Case& c : cases) {
        PvpPacketData p;
        yaw += 10.f;
        p.m_localEulerAngles = {0.f, yaw, 0.f};
        if (c.id == 3) knownYaw = yaw;
        p.m_nUniqueID = c.id;
        p.ownerUniqueID = c.owner;
        p.ownerType = c.ownerType;
        // Matches the record made with MakeRecord(2), whose assets were loaded with the pool
        // above. Table id and level are checked later on both the summon and the copy, to show
        // they come from the packet and not from the owner.
        p.summonTableID = 2;
        p.summonLv = 7;
        p.copyPer = 60;
        p.copySec = 12;
        p.m_localPosition = {5.f, 0.f, 5.f};
        reg().ReceivePVPData(p);
        EXPECT_NEAR(known->get_transform()->localEulerAngles().y, knownYaw, 1e-3f) << c.name;
        EXPECT_EQ(battle.m_nThreeMakeEnemyNum, c.enemies) << c.name;
        EXPECT_EQ(battle.m_nEnemySummonUnitNum, c.summons) << c.name;
        EXPECT_EQ(reg().monUnitList.size(), c.monsters) << c.name;
    }
    // Finding the summon by key 33 shows that it took its net key from the record, so later
    // records with that key can reach it.
    ComponentController* mirrored = reg().get_NetHero(TeamType::Monster, 33);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->summonOwner(), known);
    EXPECT_EQ(mirrored->unitOwnerType(), UNIT_OWNER::SummonUnit);
    EXPECT_EQ(mirrored->get_UnitData()->unitTableID(), 2);
    EXPECT_EQ(mirrored->get_UnitData()->level(), 7);
    EXPECT_EQ(mirrored->get_AIState(), AIState::SPAWN);

    // New monsters go to the end of the list, and the copy was the last one made.
    ComponentController* copy = reg().monUnitList.back().get();
    EXPECT_EQ(copy->netUnitKey(), 36);
    EXPECT_EQ(copy->unitOwnerType(), UNIT_OWNER::UnitCopy);
    EXPECT_EQ(copy->summonOwner(), known);
    EXPECT_EQ(copy->get_Pos(), (eng::Vector3{5.f, 0.f, 5.f}));
    EXPECT_EQ(copy->get_UnitData()->unitTableID(), 2);
    EXPECT_EQ(copy->get_UnitData()->level(), 7);
    auto* life = copy->get_Component<CopyComponent>(ComponentType::CopyComponent);
    ASSERT_NE(life, nullptr);
    // The copy's running time is the 12 sent as copySec.
    EXPECT_EQ(life->runTime(), 12.f);
    // A copy with that key is a known unit from now on.
    PvpPacketData again;
    again.m_nUniqueID = 36;
    again.m_localEulerAngles = {0.f, 200.f, 0.f};
    reg().ReceivePVPData(again);
    // The copy turns to the new angle while its owner keeps the old one, so a record for key 36 is
    // matched by the copy's own key and not passed to the unit it was copied from.
    EXPECT_NEAR(copy->get_transform()->localEulerAngles().y, 200.f, 1e-3f);
    EXPECT_NEAR(known->get_transform()->localEulerAngles().y, knownYaw, 1e-3f);

    // HP records go to my hero with that key; nobody else.
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* mine = Hero(hero);
    ASSERT_NE(mine, nullptr);
    mine->set_netUnitKey(2);
    // Written directly into the data component, so the starting HP is a known 500 whatever the
    // hero's stats are.
    mine->dataComponent()->m_nCurrentHp = 500;
    reg().ReceivePvpHpData(PvpEnemyInfoPacket{2, 300, 200});
    // Key 3 exists, but on the monster side. The total damage of that monster must stay 0, which
    // shows the lookup is limited to my heroes.
    reg().ReceivePvpHpData(PvpEnemyInfoPacket{3, 100, 400});  // the monster's key: not mine
    EXPECT_EQ(mine->get_UnitHpInt(), 300);
    EXPECT_EQ(known->dataComponent()->m_nPvpTotalDmg, 0);
}

// A game-data body as a peer writes it: the length, the unit records, the enemy-info records.
std::vector<uint8_t> GameDataBody(const std::vector<PvpPacketData>& units, const std::vector<PvpEnemyInfoPacket>& seen) {
    // The layout is a 4-byte length, a unit count byte, the unit records, a second count byte and
    // the enemy-info records. The counts are single bytes, so a body built here can name at most
    // 255 records of either kind.
    std::vector<uint8_t> body(4 + 1 + units.size() * PvpPacketData::kByteLength + 1 +
                              seen.size() * PvpEnemyInfoPacket::kByteLength);
    int32_t at = 4;
    body[size_t(at++)] = uint8_t(units.size());
    // The writers move the offset on themselves, so records follow each other without gaps. EXPECT
    // is used because GoogleTest's ASSERT macros return without a value and cannot stand in a
    // function that returns the body.
    for (const PvpPacketData& u : units) EXPECT_TRUE(u.getPvpByteData(body, at));
    body[size_t(at++)] = uint8_t(seen.size());
    for (const PvpEnemyInfoPacket& e : seen) EXPECT_TRUE(e.getPvpByteData(body, at));
    int32_t head = 0;
    // The length leaves out its own 4 bytes. It is written from a separate offset, because the
    // running one is already at the end of the body.
    NETPACKET::InPutByte(body, head, int32_t(body.size()) - 4);
    return body;
}

// The body is checked in three steps: my units alone, then with one enemy, then with more units
// than fit. My own units take the space first, and an enemy is sent only if there is still room
// for it.
TEST_F(UnitRegistryOpsTest, GameDataCarriesMySideAndMyViewOfTheOpponentWithinItsBuffer) {
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    ThreeBattleManager& lanes = ThreeBattleManager::instance();
    ComponentController* last = nullptr;
    for (int32_t key = 1; key <= 2; ++key) {
        last = Hero(hero, {float(key), 0.f, 0.f});
        ASSERT_NE(last, nullptr);
        last->set_netUnitKey(key);
    }
    // No enemies: the body ends with E = 0.
    auto send = [&] {
        // The span is only a view of the sent bytes. The copy lets a body be examined without
        // depending on how long that view stays valid.
        const std::span<const uint8_t> sent = lanes.SendGameData();
        return std::vector<uint8_t>(sent.begin(), sent.end());
    };
    std::vector<uint8_t> body = send();
    // Two units of 37 bytes make 4 + 1 + 74 + 1 = 80 bytes, so the length read below is 76.
    ASSERT_EQ(body.size(), size_t(4 + 1 + 2 * 37 + 1));
    int32_t at = 0, length = 0;
    ASSERT_TRUE(NETPACKET::OutPutVariable(body, at, length));
    EXPECT_EQ(length, int32_t(body.size()) - 4);
    EXPECT_EQ(body[4], 2);
    EXPECT_EQ(body.back(), 0);
    // Offset 42 is where the second unit's record starts: 5 bytes of length and count, then the
    // first record of 37.
    at = 5 + 37;
    const PvpPacketData second(body, at);
    EXPECT_EQ(second.m_nUniqueID, 2);
    // Where it stands under its parent, in tenths.
    EXPECT_NEAR(second.m_localPosition.x, std::trunc(last->get_transform()->localPosition().x * 10.f) / 10.f, 1e-3f);

    // An enemy is seen with its key, HP and damage.
    ComponentController* enemy = Mon(monster);
    ASSERT_NE(enemy, nullptr);
    enemy->set_netUnitKey(4);
    enemy->set_netDamage(75);
    body = send();
    // The enemy adds 12 bytes to the 80 from before, giving 92. Its count byte is at offset 79,
    // directly behind the two unit records.
    ASSERT_EQ(body.size(), size_t(4 + 1 + 2 * 37 + 1 + 12));
    EXPECT_EQ(body[4 + 1 + 2 * 37], 1);
    at = int32_t(body.size()) - 12;
    const PvpEnemyInfoPacket seen(body, at);
    EXPECT_EQ(seen.uniqueID, 4);
    EXPECT_EQ(seen.currentHp, enemy->get_UnitHpInt());
    EXPECT_EQ(seen.totalDmg, 75);

    // Sixty of my units: the 55 that fit beside the enemy count, the enemy left out, one log line
    // for the battle however often it is sent.
    for (int i = 2; i < 60; ++i) ASSERT_NE(Hero(hero), nullptr);
    // The capture covers both sends that follow, so the single warning expected at the end shows
    // that the second oversized send stays quiet.
    platform::LogCapture log;
    body = send();
    (void)send();
    // 55 units make 4 + 1 + 55 * 37 + 1 = 2041 bytes, and one more would need 2078. The closing
    // count byte is always kept, here as 0, so that a reader still finds a complete body.
    EXPECT_EQ(body[4], 55);
    EXPECT_EQ(body.size(), size_t(4 + 1 + 55 * 37 + 1));
    EXPECT_EQ(body.back(), 0);
    EXPECT_LE(body.size(), size_t(ThreeBattleManager::MaxLen));
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 1u);
}

// A received body is taken whole or not at all, so the tower's angle and my hero's HP are watched
// together: either both change or neither does.
TEST_F(UnitRegistryOpsTest, ReceivedGameDataIsAppliedOnlyInTheFightAndOnlyWhole) {
    UnitData* monster = MakeRecord(kMonsterRow);
    UnitData* mineData = MakeRecord(1);
    UnitData* summonData = MakeRecord(2);
    ASSERT_TRUE(LoadPool({monster, mineData, summonData}));
    ThreeBattleManager& lanes = ThreeBattleManager::instance();
    BattleManager& battle = BattleManager::instance();
    battle.battleState = BattleState::ThreeBattle;  // the opponent's tower follows its records
    ComponentController* tower = Mon(monster);
    ASSERT_NE(tower, nullptr);
    tower->set_netUnitKey(1);
    const float towerYaw = tower->get_transform()->localEulerAngles().y;
    ComponentController* mine = Hero(mineData);
    ASSERT_NE(mine, nullptr);
    mine->set_netUnitKey(2);
    mine->dataComponent()->m_nCurrentHp = 500;
    auto rival = std::make_shared<RankUserData>();
    for (int i = 0; i < 3; ++i) rival->m_unitList.push_back(std::make_unique<UnitData>(kMonsterRow, 10, 0, 500, 1, 1));
    lanes.battleEnemyUser(rival);
    lanes.getNetSummonUnitKey(TeamType::Monster);  // 32 is given: the opponent's next summon key is 33

    PvpPacketData towerRecord;
    towerRecord.m_nUniqueID = 1;
    towerRecord.m_localEulerAngles = {0.f, towerYaw + 45.f, 0.f};
    const auto applied = [&] {
        return std::abs(tower->get_transform()->localEulerAngles().y - (towerYaw + 45.f)) < 1e-3f;
    };
    // In this record the opponent reports my hero, key 2, at 300 HP, down from the 500 set above.
    const PvpEnemyInfoPacket hit(2, 300, 40);
    const std::vector<uint8_t> body = GameDataBody({towerRecord}, {hit});

    // Outside the fight and the load wait nothing is applied.
    battle.battleState = BattleState::ThreeBattleResult;
    EXPECT_FALSE(lanes.ReceiveGameData(body));
    EXPECT_FALSE(applied());
    EXPECT_EQ(mine->get_UnitHpInt(), 500);

    // A count past its body touches no unit, whichever count it is.
    battle.battleState = BattleState::ThreeBattle;
    // Offset 4 is the unit count. Claiming 2 units asks for 74 bytes where 50 are left, namely one
    // record, the enemy count and one enemy record.
    std::vector<uint8_t> unitsCut = body;
    unitsCut[4] = 2;
    // Offset 42 is the enemy count, and claiming 2 asks for 24 bytes where 12 are left. The unit
    // record in front of it is complete, so the tower staying still shows that both counts are
    // checked before the first record is applied.
    std::vector<uint8_t> seenCut = body;
    seenCut[4 + 1 + 37] = 2;
    // The third body stops after the length and has no unit count at all.
    for (const auto& cut : {unitsCut, seenCut, std::vector<uint8_t>(body.begin(), body.begin() + 4)}) {
        platform::LogCapture log;
        EXPECT_FALSE(lanes.ReceiveGameData(cut));
        EXPECT_EQ(log.count(platform::LogLevel::Warning), 1u);
    }
    EXPECT_FALSE(applied());
    EXPECT_EQ(mine->get_UnitHpInt(), 500);

    // Whole, in the load wait: the tower's record reaches it, my unit takes the HP.
    battle.battleState = BattleState::WaitThreeBattleLoadCom;
    EXPECT_TRUE(lanes.ReceiveGameData(body));
    EXPECT_TRUE(applied());
    EXPECT_EQ(mine->get_UnitHpInt(), 300);

    // Unknown keys below 32 bring the opponent's heroes, three at most.
    battle.battleState = BattleState::ThreeBattle;
    // Keys 4 to 7 belong to nobody on the field, and the opponent's record holds three units. The
    // first three records bring those, and the fourth is logged and skipped while the body as a
    // whole still counts as received.
    std::vector<PvpPacketData> heroes(4);
    for (int i = 0; i < 4; ++i) heroes[size_t(i)].m_nUniqueID = 4 + i;
    {
        platform::LogCapture log;
        EXPECT_TRUE(lanes.ReceiveGameData(GameDataBody(heroes, {})));
        EXPECT_EQ(battle.m_nThreeMakeEnemyNum, 3);
        EXPECT_TRUE(log.containsSubstr("past the opponent's three"));
    }

    // A summon key from its owner makes the summon; without an owner, or of a hero with no row, nothing.
    struct Summon {
        const char* what;
        int32_t owner;
        uint8_t tableId;
        int32_t summons;
    };
    const int32_t before = battle.m_nEnemySummonUnitNum;
    // The refused records come first on purpose. All three use key 33, so the last one succeeding
    // shows that a refused summon does not use up the key. Owner 1 is the tower.
    const Summon summons[] = {
        {"no owner", 0, 2, 0},
        {"a hero without a row", 1, 255, 0},
        {"owned", 1, 2, 1},
    };
    for (const Summon& c : summons) {
        SCOPED_TRACE(c.what);
        PvpPacketData summon;
        summon.m_nUniqueID = 33;
        summon.ownerUniqueID = c.owner;
        summon.ownerType = UNIT_OWNER::SummonUnit;
        summon.summonTableID = c.tableId;
        summon.summonLv = 5;
        EXPECT_TRUE(lanes.ReceiveGameData(GameDataBody({summon}, {})));
        // The number is measured from the value before the loop, so the heroes brought in above
        // cannot affect the result.
        EXPECT_EQ(battle.m_nEnemySummonUnitNum - before, c.summons);
    }
    // The battle manager is a singleton, so its state is put back here and not left in the middle
    // of a fight.
    battle.battleState = BattleState::Init;
}

// Whether a record is applied depends on who drives the hero. My own hero is driven here, an AI
// hero is driven by the room master, and for the others the record decides.
TEST_F(UnitRegistryOpsTest, RaidRecordsReachOtherPlayersHeroes) {
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    BattleManager::instance().battleState = BattleState::InitRealRaidBattle;
    RaidManager& raid = RaidManager::instance();
    // This matches the raid index given to the first hero below, which makes that one mine. The
    // other two get indexes 2 and 3, and the last is flagged as AI.
    raid.MyUnitIndex = 1;
    ComponentController* own = reg().make_RealRaidHeroUnit(hero, {}, {}, 0, 1, false);
    ComponentController* other = reg().make_RealRaidHeroUnit(hero, {}, {}, 1, 2, false);
    ComponentController* ai = reg().make_RealRaidHeroUnit(hero, {}, {}, 2, 3, true);
    ASSERT_TRUE(own && other && ai);

    struct Case {
        const char* name;
        uint8_t roomMaster;
        int32_t index;
        ComponentController* applies;
    };
    const Case cases[] = {
        {"my own hero: driven here", 1, 1, nullptr},
        {"another player's hero", 1, 2, other},
        {"an AI hero while I am room master", 1, 3, nullptr},
        {"an AI hero while another is room master", 2, 3, ai},
    };
    // A record that reaches a hero gives it the record's HP.
    const int32_t ownHp = own->get_UnitHpInt(), aiHp = ai->get_UnitHpInt();
    // The HP rises with each record, 11 to 14, so a unit's HP tells which record reached it: the
    // other player's hero ends at 12 and the AI hero at 14.
    int32_t hp = 10;
    for (const Case& c : cases) {
        raid.RoomMasterIdx = c.roomMaster;
        RaidPacketData record;
        record.m_nCurrentHp = ++hp;
        reg().ReceiveRaidData(c.index, record);
        if (c.applies) { EXPECT_EQ(c.applies->get_UnitHpInt(), hp) << c.name; }
        if (c.index == 3 && !c.applies) { EXPECT_EQ(ai->get_UnitHpInt(), aiHp) << c.name; }
    }
    EXPECT_EQ(own->get_UnitHpInt(), ownHp);

    platform::LogCapture log;
    // No hero has index 9. The record is dropped with an error in the log that names the index.
    reg().ReceiveRaidData(9, RaidPacketData{});
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "ReceiveRaidData heroUnit is Null [RaidIndex]:9"));
}

// The lookups differ in what they make of a fallen unit: the key lookup returns it, the target
// lookup does not, and the last-monster lookup wants one that is in DIE at that moment.
TEST_F(UnitRegistryOpsTest, LookupsByNetKeyStateAndGroup) {
    AddRow(2001, MonGroupType::StgBoss, kMonsterRow);
    AddRow(2002, MonGroupType::WorldBoss, kMonsterRow);
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    UnitData* boss = MakeRecord(2001);
    UnitData* bigBoss = MakeRecord(2002);
    ASSERT_TRUE(LoadPool({hero, monster, boss, bigBoss}));
    ComponentController* h1 = Hero(hero);
    ComponentController* h2 = Hero(hero);
    ASSERT_TRUE(h1 && h2);
    // Both heroes share key 4 so that the choice between them shows. With the first one fallen,
    // the target lookup gives nothing and does not go on to the live second hero.
    h1->set_netUnitKey(4);
    h2->set_netUnitKey(4);
    SetAI(h1, AIState::TombStone);
    EXPECT_EQ(reg().get_NetHero(TeamType::Hero, 4), h1);  // live or not, the first
    EXPECT_EQ(reg().get_NetHero(TeamType::Monster, 4), nullptr);
    // A Monster target team is the sender's monsters: my heroes. The first with the key is dead.
    EXPECT_EQ(reg().getPvpTargetUnit(0, 4), nullptr);
    SetAI(h1, AIState::IDLE);
    EXPECT_EQ(reg().getPvpTargetUnit(0, 4), h1);
    EXPECT_EQ(reg().getPvpTargetUnit(1, 4), nullptr);
    EXPECT_EQ(reg().get_TeamLiveUnitNum(TeamType::Hero), 2);
    EXPECT_EQ(reg().get_TeamLiveUnitNum(TeamType::HeroAI), 0);  // any side but Hero is the monster list

    // The last monster: the fallen one (DIE) of the highest group, the earliest on a tie.
    ComponentController* m = Mon(monster);
    ComponentController* b1 = Mon(boss);
    ComponentController* b2 = Mon(boss);
    ComponentController* w = Mon(bigBoss);
    ASSERT_TRUE(m && b1 && b2 && w);
    EXPECT_EQ(reg().get_LastMon(), nullptr);
    for (ComponentController* u : {m, b1, b2, w}) u->set_Hp(0);
    EXPECT_EQ(reg().get_LastMon(), nullptr);  // no HP, but not fallen yet
    for (ComponentController* u : {m, b1, b2}) SetAI(u, AIState::DIE);
    // Both bosses outrank the plain monster, and b1 was made before b2, so it wins the tie.
    EXPECT_EQ(reg().get_LastMon(), b1);
    SetAI(w, AIState::TombStone);  // fallen but past DIE
    EXPECT_EQ(reg().get_LastMon(), b1);
    SetAI(w, AIState::DIE);
    EXPECT_EQ(reg().get_LastMon(), w);

    // All monsters down: none spawning, live or holding a death skill; summons do not count.
    struct Case {
        const char* name;
        AIState state;
        bool deathSkill;
        bool allDown;
    };
    const Case cases[] = {
        {"dead", AIState::DIE, false, true},
        {"spawning", AIState::SPAWN, false, false},
        {"walking in", AIState::SPAWNCheck, false, false},
        {"live", AIState::IDLE, false, false},
        {"dead with a death skill left", AIState::TombStone, true, false},
    };
    for (ComponentController* u : {b1, b2, w}) SetAI(u, AIState::TombStone);
    // This summon stays live through all the cases below. The first case still expects every
    // monster to be down, which shows that it is not counted.
    ComponentController* summon = reg().make_SummonUnit(b1, monster, {}, {}, 0.f);
    ASSERT_NE(summon, nullptr);
    SetAI(summon, AIState::IDLE);
    for (const Case& c : cases) {
        SetAI(m, c.state);
        // HP follows the state, so the live case is a real live monster and the others have
        // nothing left.
        m->set_Hp(c.state == AIState::IDLE ? 10 : 0);
        if (c.deathSkill)
            ASSERT_NE(SkillUnits::Give(m, 990701, {.type = SkillMainType::Death}), nullptr);
        else
            m->remove_DeathSkill();
        EXPECT_EQ(reg().check_AllMonDie(), c.allDown) << c.name;
    }
}

// The side-wide calls do not agree on who they reach. The regeneration tick needs a live unit, the
// team death also takes a spawning one, and the no-touch monsters have a death call of their own.
TEST_F(UnitRegistryOpsTest, SideWideDeathsTauntsAndTicks) {
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    // The rate is set on the records before any unit is made from them, so that all the units
    // built below start out with it.
    hero->set_UnitStatData(StatType::RegenHp, 3.f);
    monster->set_UnitStatData(StatType::RegenHp, 3.f);
    ASSERT_TRUE(LoadPool({hero, monster}));
    ComponentController* h = Hero(hero);
    ComponentController* hDead = Hero(hero);
    ComponentController* mLive = Mon(monster);
    ComponentController* mSpawn = Mon(monster);
    ComponentController* mDead = Mon(monster);
    ComponentController* noTouch = Mon(monster, {}, true);
    ComponentController* summon = reg().make_SummonUnit(h, hero, {}, {}, 0.f);
    ASSERT_TRUE(h && hDead && mLive && mSpawn && mDead && noTouch && summon);
    SetAI(summon, AIState::IDLE);
    SetAI(hDead, AIState::TombStone);
    SetAI(mSpawn, AIState::SPAWN);
    SetAI(mDead, AIState::TombStone);
    mDead->set_Hp(0);
    SetAI(noTouch, AIState::SPAWN);

    // The regeneration tick reaches every live hero, then every live monster.
    std::vector<int32_t> hpBefore;
    const std::vector<ComponentController*> all = {h, hDead, summon, mLive, mSpawn, noTouch};
    for (ComponentController* u : all) {
        // Ten HP are taken away first, so there is room for the tick of 3 to show as a gain.
        u->set_Hp(u->get_UnitHpInt() - 10);
        hpBefore.push_back(u->get_UnitHpInt());
    }
    reg().Set_HpPerSec();
    // In the order of the list above: the live hero, the summon and the live monster gain 3, while
    // the fallen hero and the two spawning monsters gain nothing.
    const int ticks[] = {1, 0, 1, 1, 0, 0};
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->get_UnitHpInt() - hpBefore[i], 3 * ticks[i]) << i;

    // A death turns the AI to DIE; the fallen (TombStone) are passed over.
    auto dies = [](ComponentController* u) { return u->get_AIState() == AIState::DIE; };
    reg().set_TeamAllDie(TeamType::Monster);
    EXPECT_TRUE(dies(mLive));
    EXPECT_TRUE(dies(mSpawn));
    EXPECT_FALSE(dies(mDead));
    EXPECT_FALSE(dies(noTouch));
    EXPECT_FALSE(dies(h));
    reg().set_SummonAllDie();
    EXPECT_TRUE(dies(summon));
    EXPECT_FALSE(dies(h));
    reg().set_NoTouchMonDie();
    EXPECT_TRUE(dies(noTouch));  // whatever its state
    // The team death above left this monster in DIE. It is made live again so that the taunt has a
    // unit to reach.
    SetAI(mLive, AIState::IDLE);

    reg().setEnemyTeamAllAngry(h, 4.f);
    for (ComponentController* u : {mLive, mDead, summon}) u->Update();  // queued taunts join
    auto* taunt = mLive->get_Component<AngryComponent>(ComponentType::AngryComponent);
    ASSERT_NE(taunt, nullptr);
    EXPECT_EQ(taunt->targetUnit(), h);
    EXPECT_FLOAT_EQ(taunt->m_fEndTime, 4.f);
    // The fallen monster is passed over, and the summon stands on the hero's own side, so neither
    // gets the taunt.
    EXPECT_FALSE(mDead->check_Component(ComponentType::AngryComponent));
    EXPECT_FALSE(summon->check_Component(ComponentType::AngryComponent));
}

// The four units cover the possible receivers: the owner who shares, a live ally, a fallen ally
// and the attacker. Only the live ally may lose HP.
TEST_F(UnitRegistryOpsTest, ASharedHitReachesTheOwnersLiveAlliesOnly) {
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    ComponentController* owner = Hero(hero);
    ComponentController* ally = Hero(hero);
    ComponentController* fallen = Hero(hero);
    ComponentController* foe = Mon(monster);
    ASSERT_TRUE(owner && ally && fallen && foe);
    SetAI(fallen, AIState::TombStone);
    const DamageData hit(foe, 900, 0, true, true, SubDamageData(), "Hit", 3, DamageData::DamageType::Normal, 2, true);

    std::vector<int32_t> before;
    for (ComponentController* u : {owner, ally, fallen, foe}) before.push_back(u->get_UnitHpInt());
    reg().set_ShareDamage(owner, hit, 300, 0);
    // The check asks only that HP went down, not by how much, so it does not depend on the ally's
    // defence stats.
    EXPECT_LT(ally->get_UnitHpInt(), before[1]);
    EXPECT_EQ(owner->get_UnitHpInt(), before[0]);
    EXPECT_EQ(fallen->get_UnitHpInt(), before[2]);
    EXPECT_EQ(foe->get_UnitHpInt(), before[3]);
    // The share is a reflect-type hit: nothing reflects back to the attacker.
    EXPECT_EQ(foe->get_UnitData(StatType::TotalDmg), 0.f);
}

TEST_F(UnitRegistryOpsTest, AnInvisibleUnitLosesTheEnemiesThatTargetedIt) {
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    ComponentController* h = Hero(hero);
    ComponentController* other = Hero(hero);
    ComponentController* onMe = Mon(monster);
    ComponentController* elsewhere = Mon(monster);
    ASSERT_TRUE(h && other && onMe && elsewhere);
    // The monster is tied to the hero in three ways, as current target, as taunt and as the
    // player's order. resetAggro has to clear the last two, and the target is then searched for
    // again.
    onMe->aiComponent()->m_targetUnitCon = h;
    onMe->set_AngryTarget(h);
    onMe->set_ControlAtk(h);
    elsewhere->aiComponent()->m_targetUnitCon = other;
    PresenterRecorder shown(PresenterRecorder::Forward::ToGame);

    reg().resetAggro(h);
    // The taunt went first, so the target went too; the new search still found the player's
    // order standing (it is dropped after the search), and the dropped order asks for a search at
    // the next decision step.
    EXPECT_FALSE(onMe->isAngry());
    EXPECT_EQ(onMe->get_TargetUnit(), h);
    EXPECT_EQ(onMe->get_ControlTargetUnit(), nullptr);
    EXPECT_EQ(onMe->aiComponent()->m_nSearchAiCool, 0.f);
    // A monster that was fighting another hero keeps its target, because resetAggro concerns only
    // those that had picked the hidden unit.
    EXPECT_EQ(elsewhere->get_TargetUnit(), other);
    EXPECT_EQ(shown.of(PresenterRecorder::Kind::HeroSelectionLost).size(), 1u);
    reg().resetAggro(other);  // no player target order lost: the selection stays
    EXPECT_EQ(shown.of(PresenterRecorder::Kind::HeroSelectionLost).size(), 1u);
}

// The party orders are given to three heroes that differ in one point each: one can walk, one
// cannot move and one has fallen. The fallen one must not take the order.
TEST_F(UnitRegistryOpsTest, PartyOrdersHidingAndTheTargetHighlight) {
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    ComponentController* walker = Hero(hero);
    ComponentController* stuck = Hero(hero);
    ComponentController* dead = Hero(hero);
    ComponentController* m = Mon(monster);
    ASSERT_TRUE(walker && stuck && dead && m);
    stuck->set_MoveCondiFail(true);
    SetAI(dead, AIState::TombStone);

    const eng::Vector3 p{20.f, 0.f, 30.f};
    reg().set_ControllMove(true, p);
    EXPECT_EQ(walker->get_AIState(), AIState::CONTROLPOS);
    EXPECT_EQ(walker->aiComponent()->get_AITargetPos(), p);
    EXPECT_EQ(stuck->get_AIState(), AIState::IDLE);  // cannot move: only the order is kept
    for (ComponentController* u : {walker, stuck}) {
        EXPECT_TRUE(u->aiComponent()->m_bControllMove);
        EXPECT_EQ(u->aiComponent()->m_vControllPos, p);
    }
    EXPECT_FALSE(dead->aiComponent()->m_bControllMove);
    // The position passed here is not stored. The unit keeps the last ordered point, p, although
    // the order flag is cleared.
    reg().set_ControllMove(false, {});
    EXPECT_FALSE(walker->aiComponent()->m_bControllMove);
    EXPECT_EQ(walker->get_AIState(), AIState::IDLE);  // lifting the order ends the hold
    EXPECT_EQ(walker->aiComponent()->m_vControllPos, p);

    // The first argument picks the side: 1 is my heroes and 0 is the monsters.
    reg().hideTeamHpGauge(1, true);
    EXPECT_TRUE(walker->get_UnitEventHandler()->m_bHpHide);
    EXPECT_FALSE(m->get_UnitEventHandler()->m_bHpHide);
    reg().hideTeamHpGauge(0, true);
    EXPECT_TRUE(m->get_UnitEventHandler()->m_bHpHide);

    reg().hideMonsterTeam(true);
    EXPECT_FALSE(m->get_Obj()->activeSelf());
    EXPECT_TRUE(walker->get_Obj()->activeSelf());
    reg().hideHeroTeam(true);
    EXPECT_FALSE(walker->get_Obj()->activeSelf());
    EXPECT_TRUE(dead->get_Obj()->activeSelf());  // a fallen unit keeps its tombstone shown

    reg().setMonsetSelect(true);
    for (ComponentController* u : {m, walker}) u->Update();  // the highlight joins at the end of the frame
    EXPECT_TRUE(m->check_Component(ComponentType::TextureChangeComponent));
    EXPECT_FALSE(walker->check_Component(ComponentType::TextureChangeComponent));
}

// A unit is charged when it has exactly seven levels, the seventh is above 0 and the battle is one
// of two main states. Each failing case breaks just one of these conditions.
TEST_F(UnitRegistryOpsTest, MonstersWithASeventhSkillLevelStartChargedInStageBattles) {
    PresenterRecorder shown(PresenterRecorder::Forward::ToGame);  // what the units show, shown as ever
    struct Case {
        const char* name;
        MainState state;
        std::vector<int32_t> levels;
        bool charged;
    };
    const Case cases[] = {
        {"stage battle, seventh level 1", MainState::Game, {1, 1, 1, 1, 1, 1, 1}, true},
        {"boss battle, seventh level 3", MainState::CTBossBattle, {1, 1, 1, 1, 1, 1, 3}, true},
        {"seventh level 0", MainState::Game, {1, 1, 1, 1, 1, 1, 0}, false},
        {"eight levels", MainState::Game, {1, 1, 1, 1, 1, 1, 1, 1}, false},
        {"another battle", MainState::UserBattle, {1, 1, 1, 1, 1, 1, 1}, false},
    };
    std::vector<UnitData*> made;
    // The levels belong to the record, so each case needs one of its own. All of them are made
    // first and loaded together.
    for (const Case& c : cases) made.push_back(MakeRecord(kMonsterRow, std::make_shared<std::vector<int32_t>>(c.levels)));
    ASSERT_TRUE(LoadPool(made));
    size_t marks = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The state has to be set before the monster is made, since the charge is decided while it
        // is being created.
        Main::instance().mainState = c.state;
        ComponentController* u = Mon(made[i]);
        ASSERT_NE(u, nullptr) << c.name;
        // A charged monster gets exactly one cooldown call, with 1000. The others must get none at
        // all, not a call with 0.
        EXPECT_EQ(u->standInCalls().skillCoolTime, c.charged ? std::vector<float>{1000.f} : std::vector<float>{})
            << c.name;
        if (c.charged) ++marks;
        // The recorder keeps the marks of all the cases, so the count is a running total. It is an
        // ASSERT because the next line takes the last mark and needs the list not to be empty.
        ASSERT_EQ(shown.of(PresenterRecorder::Kind::EnemySkillOn).size(), marks) << c.name;
        if (c.charged) { EXPECT_EQ(shown.of(PresenterRecorder::Kind::EnemySkillOn).back().unit, u) << c.name; }
    }
}

// These models are display objects and not units of the registry. They are made from the asset
// name alone, which works here because loading the pool has already brought the asset in.
TEST_F(UnitRegistryOpsTest, InterfaceModelsForTheScreens) {
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));  // the asset is loaded now
    const std::string name = std::to_string(hero->assetID());
    eng::Object* stage = eng::Object::Create("Stage");
    // A scale other than one on the parent shows whether the model takes its parent's size into
    // its own local scale.
    stage->transform().setLocalScale({2.f, 2.f, 2.f});

    eng::Object* shown = reg().make_GUIUnit(name, {1.f, 2.f, 3.f}, {0.f, 90.f, 0.f}, &stage->transform(), "Focus", false);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->tag(), "Hero");
    EXPECT_EQ(shown->transform().parent(), &stage->transform());
    EXPECT_EQ(shown->transform().localPosition(), (eng::Vector3{1.f, 2.f, 3.f}));
    EXPECT_NEAR(shown->transform().localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(shown->transform().localScale(), eng::Vector3::one());  // its own size, not the stage's
    EXPECT_TRUE(OnLayer(shown, eng::LayerMask::NameToLayer("Focus")));
    EXPECT_FALSE(shown->GetComponentInChildren<eng::NavMeshAgent>(true)->enabled());
    EXPECT_FALSE(shown->GetComponentInChildren<eng::CharacterController>(true)->enabled());
    // One engine step is run before looking for the shadow, so that a removal put off until the
    // end of the frame has taken place.
    eng::Engine::instance().Step(kStep);
    EXPECT_EQ(shown->GetComponentInChildren<eng::BlobShadow>(true), nullptr);
    EXPECT_EQ(shown->GetComponentInChildren<eng::SkinnedMeshRenderer>(true)->quality, eng::SkinQuality::Bone4);

    // The overload without position and angles puts the model at its parent's origin. With true as
    // the last argument the blob shadow stays, where the model above, made with false, lost it.
    eng::Object* plain = reg().make_GUIUnit(name, &stage->transform(), "", true);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->GetComponentInChildren<eng::BlobShadow>(true), nullptr);
    EXPECT_TRUE(plain->GetComponentInChildren<eng::CharacterController>(true)->enabled());
    EXPECT_EQ(plain->layer(), 0);
    EXPECT_EQ(plain->transform().localPosition(), eng::Vector3::zero());

    // An asset name that is not loaded gives a null result, so a screen has to check for it before
    // using the model.
    EXPECT_EQ(reg().make_GUIUnit("999999", &stage->transform(), "", true), nullptr);
}

}  // namespace
