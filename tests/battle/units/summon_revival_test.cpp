// Summons a skill brings onto the field and units it raises again: placement by kind, the
// caster's limit, the multi-summon slots, the three-lane match against a player, and revival.
#include "UnitBuildFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/DamageData.h"
#include "data/DefineClass.h"
#include "test_support/SkillUnits.h"
#include "battle/flow/map/MapInfo.h"
#include "engine/Random.h"
#include "player/records/GameData.h"

namespace {

// Base for the summon and trap tests: a running fight in round 1 with a fixed random seed, three
// loaded records to build units from, and each battle trace line collected in `traced`.
class SummonTest : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        battle().battleState = BattleState::Battle;
        battle().battleRound = BattleRound::Round1;
        // A fixed seed keeps the random offsets of the summons the same from run to run.
        eng::Random::instance().InitState(7);
        // The bomb's row (unit 205) on unit 2's model; rows first, as records keep their rows.
        AddRow(DefineClass::ZEDO_BOOM_ID, MonGroupType::Normal, 2);
        summonRecord = MakeRecord(2);
        casterRecord = MakeRecord(1);
        monsterRecord = MakeRecord(kMonsterRow);
        ASSERT_TRUE(LoadPool({summonRecord, casterRecord, monsterRecord}));
        // The callback writes into this fixture's `traced`, so TearDown has to reset the trace
        // before the fixture goes away.
        BattleTrace::instance().Start([this](std::string_view line) { traced.emplace_back(line); });
    }
    void TearDown() override {
        BattleTrace::instance().reset();
        battle().battleState = BattleState::Init;
        UnitBuildFixture::TearDown();
    }
    static BattleManager& battle() { return BattleManager::instance(); }
    static UnitManager& reg() { return UnitManager::instance(); }
    // Each call builds a new unit from the same record, so several casters can stand side by side,
    // told apart by their summons' owner pointer.
    ComponentController* Hero(const eng::Vector3& pos = {}) { return reg().make_HeroUnit(casterRecord, pos, {}, 0, false, false); }
    ComponentController* Mon(const eng::Vector3& pos = {}) { return reg().make_MonUnit(monsterRecord, pos, {}, 1, false, false); }
    // The caster's summons in list order, oldest first.
    static std::vector<ComponentController*> SummonsOf(ComponentController* owner) {
        std::vector<ComponentController*> out;
        for (TeamType side : {TeamType::Hero, TeamType::Monster})
            for (const auto& u : reg().listOf(side))
                if (u->unitOwnerType() == UNIT_OWNER::SummonUnit && u->summonOwner() == owner) out.push_back(u.get());
        return out;
    }
    // True for the DIE state alone; a unit that already lies as a tomb stone does not count as
    // dying.
    static bool Dying(ComponentController* u) { return u->get_AIState() == AIState::DIE; }

    UnitData* summonRecord = nullptr;
    UnitData* casterRecord = nullptr;
    UnitData* monsterRecord = nullptr;
    std::vector<std::string> traced;
};

using ST = BattleManager::SummonType;

TEST_F(SummonTest, TheCastersLimitKillsTheOldestAndARaidBossKeepsThirty) {
    struct Case {
        const char* what;
        bool raidBoss;
        int limit;
    };
    for (const Case& c : {Case{"a hero", false, 3}, Case{"a raid boss", true, 30}}) {
        SCOPED_TRACE(c.what);
        ComponentController* caster = Hero();
        ASSERT_NE(caster, nullptr);
        // The caster is an ordinary hero with the raid boss flag set, so the flag alone raises the
        // limit from 3 to 30.
        caster->m_bRaidBossUnit = c.raidBoss;
        // Read anew for each case, because the first one leaves its four summons in the counter.
        const int32_t counted = battle().m_nMySummonUnitNum;
        for (int i = 0; i < c.limit; ++i)
            battle().makeSummonUnit(int32_t(ST::Owner), caster, 2, 5, 0, {}, nullptr, 0.f);
        std::vector<ComponentController*> made = SummonsOf(caster);
        ASSERT_EQ(made.size(), size_t(c.limit));
        for (ComponentController* s : made) EXPECT_FALSE(Dying(s));
        // One more: the oldest dies at once, the newest `limit` stay.
        battle().makeSummonUnit(int32_t(ST::Owner), caster, 2, 5, 0, {}, nullptr, 0.f);
        made = SummonsOf(caster);
        // The limit plus one, as no frame has run since: the oldest has been set dying but is
        // still in the list.
        ASSERT_EQ(made.size(), size_t(c.limit + 1));
        EXPECT_TRUE(Dying(made[0]));
        for (size_t i = 1; i < made.size(); ++i) EXPECT_FALSE(Dying(made[i])) << i;
        // The counter counts summons made, not summons alive: for the hero 3 + 1 = 4, although one
        // of them is dying.
        EXPECT_EQ(battle().m_nMySummonUnitNum, counted + c.limit + 1);
        for (ComponentController* s : made) EXPECT_EQ(s->get_TeamType(), TeamType::Hero);
    }
    // Every made summon was traced with its caster, table id and own key.
    const auto summonLines = std::count_if(traced.begin(), traced.end(),
                                           [](const std::string& l) { return l.rfind("summon: ", 0) == 0; });
    // 4 lines from the hero and 31 from the raid boss, 35 together: the summon that goes over the
    // limit is traced like the others.
    EXPECT_EQ(summonLines, 3 + 1 + 30 + 1);
}

TEST_F(SummonTest, PlacementByKind) {
    ComponentController* caster = Hero({0.f, 0.f, 0.f});
    ASSERT_NE(caster, nullptr);
    // No fallen unit on either side: nothing, nothing counted.
    battle().makeSummonUnit(int32_t(ST::TombStone), caster, 2, 5, 0, {}, nullptr, 0.f);
    EXPECT_TRUE(SummonsOf(caster).empty());
    EXPECT_EQ(battle().m_nMySummonUnitNum, 0);
    // A kind outside the list: nothing either.
    battle().makeSummonUnit(9, caster, 2, 5, 0, {}, nullptr, 0.f);
    EXPECT_TRUE(SummonsOf(caster).empty());

    // At the skill point 20 away, sent 30 further along the line from the caster, no offset.
    battle().makeSummonUnit(int32_t(ST::SkillPos), caster, 2, 5, 0, {0.f, 0.f, 20.f}, nullptr, 0.f);
    ASSERT_EQ(SummonsOf(caster).size(), 1u);
    ComponentController* s = SummonsOf(caster).back();
    EXPECT_NEAR(s->get_Pos().x, 0.f, 1e-3f);
    EXPECT_NEAR(s->get_Pos().z, 20.f, 1e-3f);
    // The caster stands at the origin and the point at z = 20, so the line between them runs along
    // z and the target is 20 + 30 = 50, with x unchanged.
    EXPECT_NEAR(s->aiComponent()->get_AITargetPos().z, 50.f, 1e-3f);
    EXPECT_NEAR(s->aiComponent()->get_AITargetPos().x, 0.f, 1e-3f);
    EXPECT_EQ(s->get_AIState(), AIState::SPAWN);

    // At a fallen monster, within the 3 of the offset in x and z.
    ComponentController* fallen = Mon({40.f, 0.f, -30.f});
    ASSERT_NE(fallen, nullptr);
    // The state is set by hand: the tomb stone is what the search looks for, and the same call
    // that found nothing above now has a place to summon at.
    fallen->aiComponent()->set_AIState(AIState::TombStone);
    battle().makeSummonUnit(int32_t(ST::TombStone), caster, 2, 5, 0, {}, nullptr, 0.f);
    ASSERT_EQ(SummonsOf(caster).size(), 2u);
    const eng::Vector3 at = SummonsOf(caster).back()->get_Pos();
    EXPECT_LE(std::abs(at.x - 40.f), 3.f);
    EXPECT_LE(std::abs(at.z + 30.f), 3.f);
    // The skill point and the fallen monster give 2; the two calls that made nothing have left no
    // trace in the counter.
    EXPECT_EQ(battle().m_nMySummonUnitNum, 2);
}

TEST_F(SummonTest, TheSameSeedPlacesTheSameWay) {
    auto place = [this] {
        // Seeded inside the helper, so both runs start from the same generator state before the
        // caster is even made.
        eng::Random::instance().InitState(99);
        ComponentController* caster = Hero({10.f, 0.f, 10.f});
        std::vector<eng::Vector3> out;
        for (int i = 0; i < 3; ++i) {
            battle().makeSummonUnit(int32_t(ST::Owner), caster, 2, 5, 0, {}, nullptr, 0.f);
            // Positions are kept by value, since the units of the first run are released before
            // the results are compared.
            out.push_back(SummonsOf(caster).back()->get_Pos());
        }
        // The free-spot search of several summons draws from the same generator.
        battle().makeVariousSummonUnit(SkillCommandType::Summon_Various, caster, 2, 5, 0, 2,
                                       std::make_shared<std::vector<int32_t>>(7, 0));
        // Adds the three earlier summons again along with the two new ones, so `out` ends with 3 +
        // 5 = 8 positions.
        for (ComponentController* s : SummonsOf(caster)) out.push_back(s->get_Pos());
        return out;
    };
    const std::vector<eng::Vector3> a = place();
    // The first run's units have to go, or the free-spot search of the second run would find those
    // places taken and choose others.
    reg().release_Unit();
    const std::vector<eng::Vector3> b = place();
    EXPECT_EQ(a, b);
    // The offsets differ from one summon to the next.
    EXPECT_NE(a[0], a[1]);
}

// Six summons take every second start slot of the castle, slot = 2 * index: the first three in
// round 2, the rest in round 3. Index 4, for example, stands at slot 8 of round 3.
TEST_F(SummonTest, RaidMapSlotsAndStartStates) {
    ComponentController* boss = Mon();
    ASSERT_NE(boss, nullptr);
    auto levels = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{4, 0, 0, 0, 0, 0, 0});
    battle().makeVariousSummonUnit(SkillCommandType::Summon_RaidMap, boss, 2, 5, 0, 6, levels);
    const std::vector<ComponentController*> made = SummonsOf(boss);
    ASSERT_EQ(made.size(), 6u);
    CastleManager& castle = CastleManager::instance();
    const struct {
        BattleRound round;
        int32_t slot;
    } expected[] = {{BattleRound::Round2, 0}, {BattleRound::Round2, 2}, {BattleRound::Round2, 4},
                    {BattleRound::Round3, 6}, {BattleRound::Round3, 8}, {BattleRound::Round3, 10}};
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        const eng::Vector3 want = castle.getMonsterStartPos(expected[i].round, expected[i].slot);
        EXPECT_NEAR(made[i]->get_Pos().x, want.x, 1e-3f);
        EXPECT_NEAR(made[i]->get_Pos().z, want.z, 1e-3f);
        // Only the first two come in through the spawn state; the other four stand idle from the
        // start.
        EXPECT_EQ(made[i]->get_AIState(), i < 2 ? AIState::SPAWN : AIState::IDLE);
        EXPECT_EQ(made[i]->get_UnitData()->skillLevelArr()->at(0), 4);
    }
    // Several summons are neither limited nor counted.
    EXPECT_EQ(battle().m_nEnemySummonUnitNum, 0);
}

TEST_F(SummonTest, AgainstAPlayerTheOpponentsSummonsAndRevivalsComeByPacket) {
    ComponentController* rival = Mon();
    ASSERT_NE(rival, nullptr);
    // The packet names its owner by net key, so the rival needs one before makePvpSummonUnit can
    // find it.
    rival->set_netUnitKey(3);
    ComponentController* fallen = Mon();
    fallen->aiComponent()->set_AIState(AIState::TombStone);
    // Switched after both units are made; from here on the local calls for the rival's side must
    // do nothing and leave the field to the packets.
    battle().battleState = BattleState::ThreeBattle;
    battle().makeSummonUnit(int32_t(ST::Owner), rival, 2, 5, 0, {}, nullptr, 0.f);
    battle().makeVariousSummonUnit(SkillCommandType::Summon_Various, rival, 2, 5, 0, 2, nullptr);
    battle().revival_Unit(rival, TeamType::Monster, 100.f);
    EXPECT_TRUE(SummonsOf(rival).empty());
    EXPECT_EQ(fallen->get_AIState(), AIState::TombStone);
    // The packet brings it, with its own key.
    battle().makePvpSummonUnit(3, 40, {5.f, 0.f, 5.f}, 2, 5, 0);
    ASSERT_EQ(SummonsOf(rival).size(), 1u);
    // The arguments are the owner's key (3) and then the summon's own key (40); the second one is
    // filed on the new unit.
    EXPECT_EQ(SummonsOf(rival)[0]->netUnitKey(), 40);
    EXPECT_EQ(battle().m_nEnemySummonUnitNum, 1);
    // An owner key nobody has: nothing.
    battle().makePvpSummonUnit(8, 41, {}, 2, 5, 0);
    // Still 1 from the summon before: an owner that is not found changes no counter.
    EXPECT_EQ(battle().m_nEnemySummonUnitNum, 1);
    // The player's own side still summons in the same match.
    ComponentController* mine = Hero();
    battle().makeSummonUnit(int32_t(ST::Owner), mine, 2, 5, 0, {}, nullptr, 0.f);
    EXPECT_EQ(SummonsOf(mine).size(), 1u);
}

// A summon line of the caster's: a timed one lives its skill row's damage column in tenths of a
// second, the bomb takes the caster's hit, several summons carry the line's level for skill 1.
TEST_F(SummonTest, SummonLinesOfTheCaster) {
    // Puts a row into the skill table and builds a line of level 4 on it. The values are unit id,
    // unit level and a third one that is the placement kind for single summons and the count for
    // several.
    auto line = [](int32_t id, SkillCommandType cmd, std::array<float, 3> values, int32_t skillDamage) {
        SkillTableData row = SkillUnits::BlankRow(id);
        row.cmdType = cmd;
        row.aValues = values;
        row.skillDamage = skillDamage;
        row.maxSkillLv = 5;
        TableDataManager::instance().Dic_SkillTable.set(id, row);
        return std::make_unique<UnitSkillData>(id, 4);
    };
    ComponentController* caster = Hero();
    ASSERT_NE(caster, nullptr);
    auto timed = line(950, SkillCommandType::Summon_Time, {2.f, 5.f, float(ST::Owner)}, 150);
    caster->makeSummonUnit(timed.get(), {});
    ASSERT_EQ(SummonsOf(caster).size(), 1u);
    auto* life = SummonsOf(caster)[0]->get_Component<SummonTimeComponent>(ComponentType::SummonTimeComponent);
    ASSERT_NE(life, nullptr);
    // 150 in the damage column comes out as 150 / 10 = 15 s.
    EXPECT_FLOAT_EQ(life->summonTime(), 15.f);
    EXPECT_EQ(SummonsOf(caster)[0]->get_UnitData()->level(), 5);

    // The bomb (unit 205) hits as hard as the caster's record; another unit keeps its own stats.
    for (int32_t id : {DefineClass::ZEDO_BOOM_ID, 2}) {
        SCOPED_TRACE(id);
        auto bomb = line(951, SkillCommandType::Summon, {float(id), 5.f, float(ST::Owner)}, 0);
        // 777 and 333 are the physical and magic parts of the hit, picked so that they can be
        // recognised again in the summon's AD and AP.
        bomb->set_damageData(std::make_shared<DamageData>(caster, 777, 333, false, false, caster->get_SubDamageData(), "",
                                                          1, DamageData::DamageType::Normal, 0, false));
        caster->makeSummonUnit(bomb.get(), {});
        ComponentController* made = SummonsOf(caster).back();
        EXPECT_EQ(made->get_UnitData()->unitTableID(), id);
        EXPECT_EQ(made->check_Component(ComponentType::SummonTimeComponent), false);
        // Compares two truths, so one line serves both turns: the bomb must have exactly 777, unit
        // 2 must not.
        EXPECT_EQ(made->get_UnitData(StatType::AD) == 777.f, id == DefineClass::ZEDO_BOOM_ID);
        EXPECT_EQ(made->get_UnitData(StatType::AP) == 333.f, id == DefineClass::ZEDO_BOOM_ID);
    }

    // Three at once, skill levels (line level, 0, 0, 0, 0, 0, 0), not counted.
    ComponentController* other = Hero();
    const int32_t counted = battle().m_nMySummonUnitNum;
    auto various = line(952, SkillCommandType::Summon_Various, {2.f, 6.f, 3.f}, 0);
    other->makeSummonUnit(various.get(), {});
    const std::vector<ComponentController*> made = SummonsOf(other);
    ASSERT_EQ(made.size(), 3u);
    for (ComponentController* u : made) {
        // The line's level 4 goes to the first skill and the remaining six stay at 0, while the
        // unit level 6 comes from the second value.
        EXPECT_EQ(*u->get_UnitData()->skillLevelArr(), (std::vector<int32_t>{4, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(u->get_UnitData()->level(), 6);
    }
    EXPECT_EQ(battle().m_nMySummonUnitNum, counted);
}

TEST_F(SummonTest, RevivalRaisesOnlyATombStone) {
    ComponentController* caster = Hero();
    ComponentController* fallen = Hero({20.f, 0.f, 0.f});
    ASSERT_TRUE(caster && fallen);
    const float maxHp = fallen->get_UnitData(StatType::MaxHp);
    // The fall is built by hand in three parts, no health, the tomb stone state and an inactive
    // object, and the revival has to undo each of them.
    fallen->set_Hp(0);
    fallen->aiComponent()->set_AIState(AIState::TombStone);
    fallen->get_Obj()->SetActive(false);
    const int32_t team = battle().m_nMyTeamCount;
    battle().revival_Unit(caster, TeamType::Hero, 30.f);
    // The third argument is a percentage of the maximum, cut to a whole number: a maximum of 1005
    // at 30 percent gives 301.
    EXPECT_EQ(fallen->get_UnitHpInt(), int32_t(maxHp * 30.f * 0.01f));
    // The revival state marks it and stands it up at once.
    EXPECT_EQ(fallen->get_AIState(), AIState::IDLE);
    EXPECT_TRUE(fallen->get_Obj()->activeSelf());
    EXPECT_TRUE(fallen->m_bRevival);
    EXPECT_EQ(battle().m_nMyTeamCount, team + 1);
    // The caster's target is moved to the unit it has raised.
    EXPECT_EQ(caster->get_TargetUnit(), fallen);
    EXPECT_NE(std::find(traced.begin(), traced.end(), "revive: " + std::to_string(fallen->traceKey()) + " 30"),
              traced.end());
    // Not in its tomb stone any more: nothing, nothing counted.
    const int32_t hp = fallen->get_UnitHpInt();
    // This overload takes the unit to raise directly, without a search. The unit stands again, so
    // neither its health nor the team count may move.
    battle().revival_Unit(fallen, 100.f);
    EXPECT_EQ(fallen->get_UnitHpInt(), hp);
    EXPECT_EQ(battle().m_nMyTeamCount, team + 1);
    // No fallen unit of the side: nothing.
    battle().revival_Unit(caster, TeamType::Monster, 100.f);
    EXPECT_EQ(battle().m_nEnemyTeamCount, 0);
}

// Traps on hand-made anchors: stage 1-7 of the fixture uses traps, 1-5 does not.
class TrapTest : public SummonTest {
protected:
    static constexpr int32_t kTrapStage = 71, kPlainStage = 69;
    // A quarter second is exact in binary, so the summed frame times hit 3.00 or 5.25 without
    // rounding and the expected stamps can be compared as text.
    static constexpr float kTick = 0.25f;
    void SetUp() override {
        SummonTest::SetUp();
        traps = eng::Object::Create("Traps")->AddComponent<MapTrapInfo>();
        CastleManager::instance().m_pTrapInfo = traps;
    }
    void TearDown() override {
        battle().release_Trap();
        // The selected stage is static and would carry over into the next test; one of the trap
        // tests depends on starting with no stage.
        GameData::SelectStage.reset();
        SummonTest::TearDown();
    }
    // Adds a trap under the map's trap object. Its place in m_TrapData is the number in the trace
    // lines, so the first one added is trap 0.
    void Add(int32_t round, float start, float loop, const std::string& ready) {
        eng::Object* at = eng::Object::Create("Trap", traps->object());
        TrapData* t = at->AddComponent<TrapData>();
        t->m_nRound = round;
        t->m_TrapPosTr = at;
        t->m_fStartTime = start;
        t->m_fLoopTime = loop;
        t->m_ReadyEffectName = ready;
        t->m_EffectName = "NoSuchTrapSkill";
        t->m_SkillIndex = 10;
        traps->m_TrapData.emplace_back(t);
    }
    // The round's fighting frames up to the time; each trap line with the time it came at.
    std::vector<std::string> Run(BattleRound round, float until) {
        traced.clear();
        battle().battleRound = round;
        // Arms the traps for the round set just before, with their clocks at zero, so a second Run
        // does not continue the first.
        battle().start_TrapData();
        std::vector<std::string> out;
        // The first frame ends at 0.25, so nothing is stamped 0. The small margin keeps the frame
        // at `until` inside the loop.
        for (float t = kTick; t <= until + 1e-4f; t += kTick) {
            const size_t before = traced.size();
            battle().update_Trap(kTick);
            // Looks only at the lines this frame added and stamps them with its time in hundredths
            // of a second: 5.25 s becomes @525.
            for (size_t i = before; i < traced.size(); ++i)
                if (traced[i].rfind("trap:", 0) == 0) out.push_back(traced[i] + " @" + std::to_string(int(t * 100.f)));
        }
        return out;
    }
    MapTrapInfo* traps = nullptr;
};

TEST_F(TrapTest, WarnTwoSecondsBeforeEachFiringOnlyInItsRound) {
    GameData::SelectStage.emplace(kTrapStage);
    Add(2, 5.f, 8.f, "Trap_Ready");
    using V = std::vector<std::string>;
    // Start 5 and loop 8 give firings at 5 and 13, with warnings at 3 and 11. The next warning
    // would come at 19, after the run has ended.
    EXPECT_EQ(Run(BattleRound::Round2, 14.f),
              (V{"trap: warn 0 @300", "trap: fire 0 @500", "trap: warn 0 @1100", "trap: fire 0 @1300"}));
    EXPECT_TRUE(Run(BattleRound::Round1, 14.f).empty());
    EXPECT_TRUE(Run(BattleRound::Round3, 14.f).empty());
}

TEST_F(TrapTest, AShortLoopWarnsTheFrameAfterFiringAndNoNameNoWarning) {
    GameData::SelectStage.emplace(kTrapStage);
    Add(1, 5.f, 1.f, "Trap_Ready");
    Add(1, 2.f, 3.f, "");
    using V = std::vector<std::string>;
    // Trap 0 fires at 5 and again at 6, so its second warning would be due at 4, already past; it
    // comes in the next frame, 5.25. Trap 1 has no ready effect and just fires at 2 and 5. In the
    // shared frame at 5.00 list order decides.
    EXPECT_EQ(Run(BattleRound::Round1, 6.25f),
              (V{"trap: fire 1 @200", "trap: warn 0 @300", "trap: fire 0 @500", "trap: fire 1 @500",
                 "trap: warn 0 @525", "trap: fire 0 @600", "trap: warn 0 @625"}));
}

TEST_F(TrapTest, AStageWithoutTheFlagOrNoStageIgnoresTheTraps) {
    Add(1, 1.f, 1.f, "Trap_Ready");
    // No stage is selected yet, and the trap stays silent although its round and time are reached.
    EXPECT_TRUE(Run(BattleRound::Round1, 5.f).empty());
    GameData::SelectStage.emplace(kPlainStage);
    EXPECT_TRUE(Run(BattleRound::Round1, 5.f).empty());
    // Arming again starts from the round's start.
    GameData::SelectStage.emplace(kTrapStage);
    using V = std::vector<std::string>;
    // A firing at 1 s leaves less than the two seconds of warning, so the warning comes in the
    // very first frame, at 0.25.
    EXPECT_EQ(Run(BattleRound::Round1, 1.f), (V{"trap: warn 0 @25", "trap: fire 0 @100"}));
    // The same lines once more: had the clock run on from the first Run, the stamps would differ.
    EXPECT_EQ(Run(BattleRound::Round1, 1.f), (V{"trap: warn 0 @25", "trap: fire 0 @100"}));
}

}  // namespace
