// The end tests of the modes decided on the battle's own units: the colosseum's time-out by HP
// ratio, the three-lane battle against the computer by its towers, and the challenge tower
// floors by their mode; and the set-ups of the challenge tower (its models, its own team) and of
// the arena rival's stored team. Units are
// fixture units made through the registry on the flat arena; the test sets their HP and states
// and runs the end test.
#include "battle/units/UnitBuildFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/TimeManager.h"
#include "battle/flow/WaveMonData.h"
#include "battle/flow/hud/BossInfoPanels.h"
#include "data/rows/RowReader.h"
#include "engine/Clock.h"
#include "data/text/TextData.h"
#include "data/wire/Json.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/GuildBuffData.h"
#include "player/records/RankUserData.h"
#include "social/guild/GuildManager.h"
#include "player/records/TeamSkillTree.h"
#include "net/NetSockets.h"
#include "platform/Settings.h"
#include "test_support/NetRecorder.h"
#include "test_support/TowerFloor.h"
#include "battle/flow/BattleManagerTower.h"
#include "test_support/PopupRecord.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"

#include <nlohmann/json.hpp>

namespace {
using S = BattleState;
using Mode = ChallengeTowerMode;

// The fixture skips the load and set-up states of a real battle. A test makes its units with
// Unit() or Tower(), writes the fight's numbers with Fighting() and then calls check_BattleEnd()
// once, so an outcome depends on those values and not on simulated frames.
class BattleEnd : public UnitBuildFixture {
protected:
    // The settings store is opened before the base fixture builds the world and the time manager
    // is added after it. LoadPool runs last because it needs the two records, and Unit() can make
    // units only from models that are already in the pool.
    void SetUp() override {
        platform::Settings::Open(m_dir.path() / "settings.db");
        UnitBuildFixture::SetUp();
        eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        m_hero = MakeRecord(1);
        m_monster = MakeRecord(kMonsterRow);
        ASSERT_TRUE(LoadPool({m_hero, m_monster}));
    }
    // Undoes SetUp in reverse: the world goes down while the settings store is still open. The
    // clock is put back here because the three-lane test freezes it, and a test that stops at a
    // failed ASSERT would otherwise leave it frozen for the next one.
    void TearDown() override {
        eng::Clock::instance().useWallClock();
        UnitBuildFixture::TearDown();
        platform::Settings::Close();
    }

    struct Hp {
        int32_t now, max;
    };
    // A unit of the side on its round-1 slot with the HP given.
    ComponentController* Unit(TeamType team, Hp hp, UNIT_OWNER owner = UNIT_OWNER::Player) {
        CastleManager& castle = CastleManager::instance();
        UnitManager& units = UnitManager::instance();
        const bool hero = team == TeamType::Hero;
        // The slot is the number of units already on that side, modulo 5, so the first five stand
        // on slots 0 to 4 and a sixth would share slot 0. The count starts over only when the
        // registry is emptied, which is why the looping tests call release_Unit() first.
        const int slot = int(hero ? units.heroUnitList.size() : units.monUnitList.size()) % 5;
        ComponentController* u =
            hero ? units.make_HeroUnit(m_hero, castle.getHeroStartPos(BattleRound::Round1, slot),
                                       castle.getMonsterStartPos(BattleRound::Round1, 3), slot, false, false)
                 : units.make_MonUnit(m_monster, castle.getMonsterStartPos(BattleRound::Round1, slot),
                                      castle.getHeroStartPos(BattleRound::Round1, 1), slot, false, false);
        // An EXPECT and a null return stand here because gtest's ASSERT macros work only in
        // functions returning void. Tower() checks for the null; tests that chain a call onto
        // Unit() rely on the unit having been made.
        EXPECT_NE(u, nullptr);
        if (!u) return nullptr;
        u->set_AIState(AIState::IDLE, u->get_Pos());
        u->m_UnitOwner = owner;
        // HP is written into the data component after the unit is made, replacing whatever the
        // record's row and level gave. The ratios are therefore exactly the case's numbers, such
        // as 599 / 1000.
        DataComponent* d = u->dataComponent();
        d->m_nMaxHp = hp.max;
        d->m_nCurrentHp = hp.now;
        // Writing 0 HP runs no death, and the unit was put in IDLE just above. A unit meant to be
        // fallen has to be moved to TombStone by hand, or it would be standing with no HP.
        if (hp.now <= 0) u->set_AIState(AIState::TombStone, u->get_Pos());
        return u;
    }
    // A tower is an ordinary unit with the tower flag set: 1000 / 1000 HP when standing, 0 / 1000
    // and in TombStone when fallen. The flag is all that sets it apart from what Unit() makes.
    ComponentController* Tower(TeamType team, bool standing = true) {
        ComponentController* t = Unit(team, {standing ? 1000 : 0, 1000});
        if (t) t->m_bTowerUnit = true;
        return t;
    }
    // The fight under way in the state, with the round clock and the team counts given.
    static void Fighting(S state, float timeLeft, int32_t heroes = 1, int32_t enemies = 1) {
        // The fields are assigned directly, without set_BattleState(). The result goes back to
        // None so that a previous case's outcome cannot pass for this one's. The team counts are
        // independent of the units made; their default of 1 each keeps a wiped-out team from being
        // the reason a battle ends.
        BattleManager& bm = BattleManager::instance();
        bm.battleState = state;
        bm.battleResult = BattleResult::None;
        bm.roundPlayTime = timeLeft;
        bm.m_nMyTeamCount = heroes;
        bm.m_nEnemyTeamCount = enemies;
    }
    static BattleManager& BM() { return BattleManager::instance(); }

    UnitData* m_hero = nullptr;
    UnitData* m_monster = nullptr;
    TempDir m_dir;
};

TEST_F(BattleEnd, ColosseumTimeOutComparesThePlayersHpRatios) {
    struct Case {
        const char* what;
        std::vector<Hp> heroes, rivals;
        std::vector<Hp> heroSummons;  // not the player's own units: left out
        BattleResult result;
    };
    // The third case tells a ratio of sums from a mean of ratios: (600 + 0) / (800 + 200) equals
    // the rivals' 600 / 1000 and the tie wins, while averaging 0.75 and 0 would give 0.375 and
    // lose. In the fourth, counting the summon would make 1599 / 2000 and turn the loss into a
    // win.
    const Case cases[] = {
        {"600 / 1000 against 600 / 1000: a tie goes to the player", {{600, 1000}}, {{600, 1000}}, {}, BattleResult::Win},
        {"599 / 1000 against 600 / 1000", {{599, 1000}}, {{600, 1000}}, {}, BattleResult::Lose},
        {"summed over the team, a fallen hero included", {{600, 800}, {0, 200}}, {{300, 500}, {300, 500}}, {},
         BattleResult::Win},
        {"a summon's HP is not the team's", {{599, 1000}}, {{600, 1000}}, {{1000, 1000}}, BattleResult::Lose},
    };
    NetRecorder net;  // the end report, answered by nobody
    ColosseumOfBloodManager::instance().SetRivalData({{"PtnID", 5}, {"PtnSerIdx", 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitManager::instance().release_Unit();
        // One recorder serves the whole loop, so each case notes how many requests came before it
        // and expects exactly one more.
        const size_t sent = net.requests().size();
        for (const Hp& hp : c.heroes) Unit(TeamType::Hero, hp);
        for (const Hp& hp : c.heroSummons) Unit(TeamType::Hero, hp, UNIT_OWNER::SummonUnit);
        for (const Hp& hp : c.rivals) Unit(TeamType::Monster, hp);
        Fighting(S::ColosseumOfBloodBattle, 0.f);
        // The previous case leaves this flag true. Without clearing it the check below would hold
        // even if this end test had not noticed the time running out.
        BM().m_bTimeOver = false;
        BM().check_BattleEnd();
        EXPECT_TRUE(BM().m_bTimeOver);
        EXPECT_EQ(BM().battleResult, c.result);
        EXPECT_EQ(BM().battleState, S::ColosseumOfBloodBattleResult);
        ASSERT_EQ(net.requests().size(), sent + 1);
        EXPECT_EQ(net.requests().back().type, NetRequest::BloodsCombatEnd);
        EXPECT_EQ(ColosseumOfBloodManager::instance().BattleWin(), c.result == BattleResult::Win);
    }
}

// The computer game's results reported so far: the one held for resending, if any.
std::vector<int32_t> ReportedAiResults() {
    // The report is looked up under the kind PVP_GAME_RESULT, but the packet must have been sent
    // as PVP_AIGAME_RESULT and hold a single byte. A missing entry, another send kind or another
    // length gives an empty list, the same as no report. In the cases below the byte is 1 for a
    // win, 0 for a loss and 2 for a draw.
    const auto& retries = NetSockets::instance().ReTryPacket;
    const auto it = retries.find(NETKIND::PVP_GAME_RESULT);
    if (it == retries.end() || it->second.SendKind != NETKIND::PVP_AIGAME_RESULT || it->second.Buffer.size() != 1) return {};
    return {int32_t(it->second.Buffer[0])};
}

TEST_F(BattleEnd, ThreeLaneAgainstTheComputerIsDecidedByItsTowers) {
    // The row is filled in by the test so that the overtime popup's subtext can be compared with a
    // known string.
    TextData::RaidText.set(12, "Overtime!");
    eng::Clock::instance().setStepped(eng::DateTime(639'000'000'000'000'000));  // "now" stands still
    struct Case {
        const char* what;
        bool myMainDown, enemyMainDown;
        int mySideTowers, enemySideTowers;
        float timeLeft;
        bool overtime;
        std::vector<int32_t> sent;  // the results reported
        bool overtimeStarts;
    };
    // Where the counts decide, both main towers stand, so counting them or not leaves the
    // difference unchanged. In the two cases with a fallen main tower the side towers are level at
    // 2 to 2 and time is left, so only the main tower can have decided.
    const Case cases[] = {
        {"the opponent's main tower fell", false, true, 2, 2, 50.f, false, {1}, false},
        {"the player's main tower fell", true, false, 2, 2, 50.f, false, {0}, false},
        {"time left, before overtime: towers do not decide", false, false, 2, 1, 50.f, false, {}, false},
        {"overtime: the first difference, for the player", false, false, 2, 1, 50.f, true, {1}, false},
        {"overtime: the first difference, for the opponent", false, false, 1, 2, 50.f, true, {0}, false},
        {"time up: more towers win", false, false, 2, 1, 0.f, false, {1}, false},
        {"time up: fewer towers lose", false, false, 0, 1, 0.f, false, {0}, false},
        {"time up in overtime, equal: a draw", false, false, 1, 1, 0.f, true, {2}, false},
        {"time up before overtime, equal: overtime starts", false, false, 1, 1, 0.f, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitManager::instance().release_Unit();
        PopUpManager::instance().reset();
        // A report left over from the case before would be read as this case's result, so the
        // resend store is emptied along with the units and the recorded popups.
        NetSockets::instance().ReTryPacket.clear();
        NetSockets::instance().m_bGameUpdate = true;
        ThreeBattleManager& lanes = ThreeBattleManager::instance();
        lanes.reset();
        // Set after reset(), so the flag holds whatever reset() does to it. It selects the branch
        // where the client decides the battle and reports the result itself; the end of this test
        // turns it off to check the other branch.
        lanes.aiEnemy = true;
        // Index 0 registers the tower as its side's main tower, the one enemyMainTower() returns
        // further down. The side towers are never handed to addTower(); they are known only as
        // flagged units in the registry.
        lanes.addTower(TeamType::Hero, 0, Tower(TeamType::Hero, !c.myMainDown));
        lanes.addTower(TeamType::Monster, 0, Tower(TeamType::Monster, !c.enemyMainDown));
        for (int i = 0; i < c.mySideTowers; ++i) Tower(TeamType::Hero);
        for (int i = 0; i < c.enemySideTowers; ++i) Tower(TeamType::Monster);
        // These two extra units would spoil the level cases if counted. At 1 to 1 in overtime,
        // counting the fallen tower would make it 1 to 2 and report 0, and counting the hero would
        // make it 2 to 1 and report 1, where a draw, 2, is expected.
        Tower(TeamType::Monster, false);  // a fallen side tower counts for nobody
        Unit(TeamType::Hero, {500, 500});  // nor does a hero
        Fighting(S::ThreeBattle, c.timeLeft);
        BM().m_bExtraTime = c.overtime;
        const eng::DateTime before = lanes.BattleStartTime;
        BM().check_BattleEnd();
        EXPECT_EQ(ReportedAiResults(), c.sent);
        // The flag must stay set in cases that began in overtime, become set in the one that
        // starts it, and stay clear in the rest.
        EXPECT_EQ(BM().m_bExtraTime, c.overtime || c.overtimeStarts);
        const auto& requests = PopupRecord::Current().requests();
        if (c.overtimeStarts) {
            // Exact equality works only because the clock was stepped to a fixed moment: the end
            // test and this line read the same "now".
            EXPECT_EQ(lanes.BattleStartTime, TimeManager::GameNow());
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].popup, PopUpUI::ThreeBattleOverTimePop);
            ASSERT_TRUE(requests[0].data.has_value());
            EXPECT_EQ(requests[0].data->subtext(), "Overtime!");
        } else {
            EXPECT_EQ(lanes.BattleStartTime, before);
            EXPECT_TRUE(requests.empty());
        }
    }
    // Against a player the socket server decides, whatever stands.
    NetSockets::instance().ReTryPacket.clear();
    NetSockets::instance().m_bGameUpdate = true;
    ThreeBattleManager::instance().aiEnemy = false;
    // The units of the last case are still registered. With the opponent's main tower fallen and
    // the time up, two conditions that made the client report against the computer now hold, and
    // still nothing may be sent.
    ThreeBattleManager::instance().enemyMainTower()->set_AIState(AIState::TombStone, {});
    Fighting(S::ThreeBattle, 0.f);
    BM().check_BattleEnd();
    EXPECT_TRUE(ReportedAiResults().empty());
}

TEST_F(BattleEnd, ChallengeTowerFloorsEndByTheirMode) {
    // Readers over an empty array supply no column values, so the rows below are blank and each
    // test fills in just the fields its floor depends on.
    const JsonValue empty = JsonValue::parse("[]");
    RowReader conceptReader(empty, "ChallengeTowerConceptData");
    ChallengeTowerConceptData floor(conceptReader);
    RowReader waveReader(empty, "ChallengeTowerWaveData");
    ChallengeTowerWaveData target(waveReader), plain(waveReader);
    target.isModeTarget = true;
    // The loop switches the floor's mode through this reference, which is the row the battle
    // reads, and not through the local `floor`.
    ChallengeTowerConceptData& tableFloor = UseTowerFloor(floor);
    NetRecorder sent;

    enum class Target { None, Monster, Hero, MonsterFallen, HeroFallen };
    struct Case {
        const char* what;
        Mode mode;
        float timeLeft;
        int32_t heroes, enemies;
        bool pendingWaves;
        Target target;
        float heroToGoal;  // the arrive floor: how far a hero stands from its target; < 0 none
        BattleResult result;
    };
    using R = BattleResult;
    // Some cases meet two conditions at once to fix which one counts first. With the time up, an
    // arrive floor loses even with a hero 7.9 from the target, and a destruction floor loses even
    // with the target destroyed. On an avoid floor no enemies left is not an end: with 20 s to go
    // the result stays None.
    const Case cases[] = {
        {"avoid: the time survived wins", Mode::AVOID, 0.f, 1, 3, false, Target::None, -1.f, R::Win},
        {"avoid: no hero left loses", Mode::AVOID, 20.f, 0, 3, false, Target::None, -1.f, R::Lose},
        {"avoid: under way", Mode::AVOID, 20.f, 1, 0, false, Target::None, -1.f, R::None},
        {"arrive: a hero within 8 of the target wins", Mode::ARRIVE, 20.f, 2, 3, false, Target::None, 7.9f, R::Win},
        {"arrive: at 8 not yet", Mode::ARRIVE, 20.f, 2, 3, false, Target::None, 8.f, R::None},
        {"arrive: the time up loses", Mode::ARRIVE, 0.f, 2, 3, false, Target::None, 7.9f, R::Lose},
        {"battle: every enemy down wins", Mode::BATTLE, 20.f, 1, 0, false, Target::None, -1.f, R::Win},
        {"battle: not while waves are pending", Mode::BATTLE, 20.f, 1, 0, true, Target::None, -1.f, R::None},
        {"battle: the time up loses", Mode::BATTLE, 0.f, 1, 2, false, Target::None, -1.f, R::Lose},
        {"destruction: the target destroyed wins", Mode::DESTRUCTION, 20.f, 1, 2, false, Target::MonsterFallen, -1.f,
         R::Win},
        {"destruction: standing, under way", Mode::DESTRUCTION, 20.f, 1, 2, false, Target::Monster, -1.f, R::None},
        {"destruction: the time up loses", Mode::DESTRUCTION, 0.f, 1, 2, false, Target::MonsterFallen, -1.f, R::Lose},
        {"escort: the time survived wins", Mode::ESCORT, 0.f, 1, 2, false, Target::Hero, -1.f, R::Win},
        {"escort: every enemy down wins", Mode::ESCORT, 20.f, 1, 0, false, Target::Hero, -1.f, R::Win},
        {"escort: the escorted unit lost loses", Mode::ESCORT, 20.f, 1, 2, false, Target::HeroFallen, -1.f, R::Lose},
        {"escort: under way", Mode::ESCORT, 20.f, 1, 2, true, Target::Hero, -1.f, R::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitManager& units = UnitManager::instance();
        units.release_Unit();
        // The field keeps a plain pointer to a unit of an earlier arrive case. That unit has just
        // been released, so the pointer is dropped before the next end test could follow it.
        units.ChallengeTowerArriveModeTarget = nullptr;
        const size_t sentBefore = sent.requests().size();
        tableFloor.mode = c.mode;
        // A plain unit on each side; the target where the case puts one.
        Unit(TeamType::Hero, {500, 500})->set_ChallengeWaveData(&plain);
        // Both plain units carry an entry too, so having an entry is not enough to be the target:
        // isModeTarget has to be read. On the destruction floor with a standing target, for
        // example, the result must come from the second monster and not from this one.
        Unit(TeamType::Monster, {500, 500})->set_ChallengeWaveData(&plain);
        const bool fallen = c.target == Target::MonsterFallen || c.target == Target::HeroFallen;
        if (c.target != Target::None) {
            const bool hero = c.target == Target::Hero || c.target == Target::HeroFallen;
            Unit(hero ? TeamType::Hero : TeamType::Monster, {fallen ? 0 : 500, 500})->set_ChallengeWaveData(&target);
        }
        if (c.heroToGoal >= 0.f) {
            ComponentController* goal = Unit(TeamType::Hero, {500, 500});
            goal->set_ChallengeWaveData(&target);
            units.ChallengeTowerArriveModeTarget = goal;
            // The plain hero was made first, so it is the front of the list, and it is moved along
            // x to the wanted distance from the goal. The goal is itself on the hero side at
            // distance 0 from itself, yet the case at 8 expects no win, so it must not count as an
            // arrival.
            ComponentController* walker = units.heroUnitList.front().get();
            walker->get_transform()->setLocalPosition(goal->get_transform()->localPosition() +
                                                      eng::Vector3(c.heroToGoal, 0.f, 0.f));
        }
        Fighting(S::ChallengeTowerBattle, c.timeLeft, c.heroes, c.enemies);
        // An empty list means no waves are pending; a single blank entry is enough to hold back
        // the win on a battle floor with no enemies left.
        BM().m_WaveList = std::make_shared<std::vector<std::shared_ptr<WaveMonData>>>();
        if (c.pendingWaves) BM().m_WaveList->push_back(std::make_shared<WaveMonData>());
        BM().check_BattleEnd();
        EXPECT_EQ(BM().battleResult, c.result);
        if (c.result == R::None) {
            EXPECT_EQ(BM().battleState, S::ChallengeTowerBattle);
        } else {
            EXPECT_EQ(BM().battleState, S::ChallengeTowerBattleResult);
            // The tower reports the outcome of its floor, once.
            ASSERT_EQ(sent.requests().size(), sentBefore + 1);
            // Taken only after the ASSERT on the count, since back() on an empty list is
            // undefined.
            const NetRecorder::Request& end = sent.requests().back();
            EXPECT_EQ(end.type, NetRequest::ChlTwCombatEnd);
            EXPECT_EQ(end.payload, (std::vector<std::pair<std::string, std::string>>{
                                       {"StgNum", "1"}, {"StgIdx", std::to_string(kTestTowerStage)},
                                       {"StgClr", c.result == R::Win ? "true" : "false"}}));
        }
        BM().m_WaveList = nullptr;
    }
}

}  // namespace

namespace {
// Adds nothing to the fixture but a suite name of its own. Its tests let the battle's own set-up
// functions make the units instead of calling Unit(), so they must fill the tower's tables and
// load the models themselves.
class ChallengeTowerSetUp : public BattleEnd {};

TEST_F(ChallengeTowerSetUp, TheFloorsModelsArePreloadedAndItsOwnTeamJoinsTheParty) {
    UserMain& user = UserMain::instance();
    for (int32_t id : {1, 2})
        if (!user.get_UnitData(id)) user.get_UnitDataDic().set(id, UnitData(id, 1, 10, 0, 1, nullptr, 0, 0, 0, nullptr));
    GameData::battlePartyList = std::vector<int32_t>{1, 2};

    const JsonValue empty = JsonValue::parse("[]");
    RowReader conceptReader(empty, "ChallengeTowerConceptData");
    ChallengeTowerConceptData floor(conceptReader);
    floor.mode = ChallengeTowerMode::ESCORT;
    // Places are numbered from 1 and handed out in party order. With a party of two the first hero
    // gets place 5, the second place 3, and the third place stays unused.
    floor.heroStartPosList = {5, 3, 1};
    ChallengeTowerConceptData& tableFloor = UseTowerFloor(floor);
    RowReader waveReader(empty, "ChallengeTowerWaveData");
    // Appends straight to the waves the battle reads. The units made later hold the address of
    // their entry, so the four entries go in before the team is made, and their order gives the
    // indexes 0 and 1 compared below.
    auto entry = [&](ChallengeTowerTeam team, int32_t mon, int32_t position, bool target) {
        ChallengeTowerWaveData w(waveReader);
        w.challengeTowerTeam = team;
        w.monIndex = mon;
        w.position = position;
        w.monLevel = 10;
        w.isModeTarget = target;
        TestTowerWaves().push_back(w);
    };
    entry(ChallengeTowerTeam::HERO, kMonsterRow, 2, true);    // the escorted unit
    entry(ChallengeTowerTeam::HERO, kMonsterRow, 4, false);   // an ally
    entry(ChallengeTowerTeam::HERO, 0, 3, false);             // an empty entry
    entry(ChallengeTowerTeam::MON, kBossRow, 1, false);       // an enemy: the enemy set-up's
    const int32_t allyAsset = TableDataManager::instance().get_UnitTable(kMonsterRow)->assetID;
    const int32_t bossAsset = TableDataManager::instance().get_UnitTable(kBossRow)->assetID;

    // The battle state tells the preload which roster to collect, so it is set before the call.
    // The enemy boss's model belongs to the preload as well, although make_HeroTeam() later makes
    // no unit for it.
    BM().battleState = S::LoadChallengeTowerBattleUnit;
    BM().set_loadBattleUnitAssetID();
    const std::vector<int32_t>& preload = UnitPoolManager::instance().unitTableIDList;
    for (int32_t asset : {user.get_UnitData(1)->assetID(), user.get_UnitData(2)->assetID(), allyAsset, bossAsset})
        EXPECT_NE(std::find(preload.begin(), preload.end(), asset), preload.end()) << asset;
    ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return UnitPoolManager::instance().loadComplete(); }, 120, kStep));

    BM().battleState = S::initChallengeTowerBattle;
    BM().make_HeroTeam(BattleRound::Start);
    const UnitManager::UnitList& heroes = UnitManager::instance().heroUnitList;
    ASSERT_EQ(heroes.size(), 4u);
    // The party on the floor's start places (numbered from 1), then the floor's own team on its
    // entries' places, untouchable, each holding its entry.
    std::vector<int32_t> slots;
    for (const auto& u : heroes) slots.push_back(u->roundStartPos());
    // Slots count from 0, so each place drops by one: the party's 5 and 3 become 4 and 2, and the
    // entries' 2 and 4 become 1 and 3. The blank entry at place 3 and the enemy entry add no unit,
    // which leaves four heroes.
    EXPECT_EQ(slots, (std::vector<int32_t>{4, 2, 1, 3}));
    EXPECT_FALSE(heroes[0]->bNoTouch());
    EXPECT_TRUE(heroes[2]->bNoTouch() && heroes[3]->bNoTouch());
    EXPECT_EQ(heroes[2]->ChallengeWaveData(), &TestTowerWaves()[0]);
    EXPECT_EQ(heroes[3]->ChallengeWaveData(), &TestTowerWaves()[1]);
    EXPECT_EQ(heroes[2]->get_UnitData()->unitTableID(), kMonsterRow);
    // The escorted unit is not one of the fighters.
    EXPECT_EQ(BM().m_nMyTeamCount, 3);

    // On a battle floor the same target fights too.
    UnitManager::instance().release_Unit();
    // Nothing but the mode differs from the first run. The escort floor counted two heroes and the
    // ally; here the target is counted as well, which makes four.
    tableFloor.mode = ChallengeTowerMode::BATTLE;
    BM().make_HeroTeam(BattleRound::Start);
    EXPECT_EQ(BM().m_nMyTeamCount, 4);
}

// The floor's boss bar finds its unit by itself: an untouchable boss before a touchable one, on
// an escort floor without a boss the escorted unit, in a raid the raid boss; a fighting floor
// with nothing to show hides the bar, one still being set up keeps looking. A unit the registry
// lets go of is no longer read.
TEST_F(ChallengeTowerSetUp, TheBossBarShowsTheFloorsBossOrItsEscortAndFollowsItsHp) {
    WidgetLayouts::Register();
    constexpr int32_t kPillar = 1157, kRaidBoss = 9100;
    AddRow(kPillar, MonGroupType::Normal, kMonsterRow);
    AddRow(kRaidBoss, MonGroupType::RealRaidBoss, kMonsterRow);
    // Made after the rows: a hero keeps its row's place, which a growing table moves.
    UserMain::instance().get_UnitDataDic().set(1, UnitData(1, 1, 10, 0, 1, nullptr, 0, 0, 0, nullptr));
    GameData::battlePartyList = std::vector<int32_t>{1};
    const JsonValue empty = JsonValue::parse("[]");
    RowReader conceptReader(empty, "ChallengeTowerConceptData");
    ChallengeTowerConceptData floor(conceptReader);
    floor.heroStartPosList = {27, 40, 53};
    RowReader waveReader(empty, "ChallengeTowerWaveData");
    auto entry = [&](ChallengeTowerTeam team, int32_t mon, int32_t position, bool target = false) {
        ChallengeTowerWaveData w(waveReader);
        w.challengeTowerTeam = team;
        w.monIndex = mon;
        w.position = position;
        w.monLevel = 10;
        w.isModeTarget = target;
        return w;
    };
    using Team = ChallengeTowerTeam;
    // Each entry has a position of its own, so the position alone tells which unit the bar picked:
    // 38, 32, 12 or 29.
    const auto boss = entry(Team::BOSS, kBossRow, 38);
    const auto pillarBoss = entry(Team::BOSS, kPillar, 32);  // untouchable in every mode
    const auto monster = entry(Team::MON, kMonsterRow, 12);
    const auto escort = entry(Team::HERO, kMonsterRow, 29, true);
    struct Case {
        const char* what;
        Mode mode;
        std::vector<ChallengeTowerWaveData> waves;
        S state;
        int32_t shownPosition;  // the wave position of the unit shown; 0: none
        bool active;            // the bar still there
    };
    // The entry orders are chosen against a search that takes the first match: the touchable boss
    // precedes the untouchable one, and the escort precedes the boss. The last case has a mode
    // target on a battle floor, which must not be shown because the floor is no escort.
    const Case cases[] = {
        {"untouchable boss first", Mode::BATTLE, {boss, pillarBoss, monster}, S::ChallengeTowerBattle, 32, true},
        {"a boss", Mode::DESTRUCTION, {monster, boss}, S::initChallengeTowerBattle, 38, true},
        {"the escort without a boss", Mode::ESCORT, {monster, escort}, S::ChallengeTowerBattle, 29, true},
        {"a boss over the escort", Mode::ESCORT, {escort, boss}, S::ChallengeTowerBattle, 38, true},
        {"nothing yet, setting up", Mode::ESCORT, {monster}, S::initChallengeTowerBattle, 0, true},
        {"nothing, fighting", Mode::BATTLE, {monster, escort}, S::ChallengeTowerBattle, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitManager::instance().release_Unit();
        floor.mode = c.mode;
        UseTowerFloor(floor, c.waves);
        BM().battleState = S::LoadChallengeTowerBattleUnit;
        BM().set_loadBattleUnitAssetID();
        ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return UnitPoolManager::instance().loadComplete(); }, 120, kStep));
        BM().battleState = S::initChallengeTowerBattle;
        // Both makers run in the init state, as the battle set-up does, and only then is the
        // case's own state assigned. That state decides whether a bar that found nothing hides or
        // keeps looking.
        makeChallengeTowerBattleEnemy(BM());
        BM().make_HeroTeam(BattleRound::Start);
        BM().battleState = c.state;

        eng::Object* hud = eng::Object::Create("Hud");
        AddRealRaidBossInfo(hud);
        auto* bar = hud->GetComponentInChildren<InGameRealRaidBossInfo>();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(ui::Shown(bar->BossInfoObj));
        bar->Update();
        EXPECT_EQ(bar->object()->activeSelf(), c.active);
        if (!c.shownPosition) {
            // While this is false the bar has not settled on a unit. The HUD object is destroyed
            // before moving on, so the next case starts with a bar of its own.
            EXPECT_FALSE(bar->m_bInit);
            EXPECT_FALSE(ui::Shown(bar->BossInfoObj));
            eng::Object::DestroyImmediate(hud);
            continue;
        }
        ASSERT_TRUE(bar->m_bInit);
        ComponentController* shown = bar->m_pCon.get();
        ASSERT_TRUE(shown && shown->ChallengeWaveData());
        EXPECT_EQ(shown->ChallengeWaveData()->Position(), c.shownPosition);
        EXPECT_TRUE(ui::Shown(bar->BossInfoObj));
        ASSERT_NE(bar->m_BossIcon.get(), nullptr);
        EXPECT_EQ(bar->m_BossIcon->object()->transform().parent(), &bar->m_BossIconTr->transform());
        EXPECT_FALSE(ui::Shown(bar->m_BossIcon->m_BossMark));
        // The bar follows the unit's hit points.
        const float max = shown->get_UnitData(StatType::MaxHp);
        // At least 4 hit points guarantee that the integer quarter is not 0. The division rounds
        // down, so the expected fill is quarter / max and not 0.25: a maximum of 1003 gives 250 /
        // 1003.
        ASSERT_GE(max, 4.f);
        EXPECT_EQ(bar->m_progressText->text(), TextData::FormatText("{0}/{1}", max, max));
        const int32_t quarter = int32_t(max) / 4;
        shown->dataComponent()->m_nCurrentHp = quarter;
        bar->Update();
        EXPECT_FLOAT_EQ(bar->m_progressbar->value(), float(quarter) / max);
        EXPECT_EQ(bar->m_progressText->text(), TextData::FormatText("{0}/{1}", float(quarter), max));
        // Released by the registry: the bar keeps what it showed and reads nothing more.
        UnitManager::instance().release_Unit();
        // The handle turns null once the registry releases the unit. The Update() that follows
        // must cope with that and leave the fill at its last value.
        EXPECT_EQ(bar->m_pCon.get(), nullptr);
        bar->Update();
        EXPECT_FLOAT_EQ(bar->m_progressbar->value(), float(quarter) / max);
        eng::Object::DestroyImmediate(hud);
    }

    // Outside the tower: the raid's boss, not the monster before it.
    UnitManager::instance().release_Unit();
    UnitData* raidBoss = MakeRecord(kRaidBoss);
    // The ordinary monster is made first, so a search that took the first enemy would return it.
    // Neither unit here holds a tower entry, so the boss has to be found by other means.
    ASSERT_NE(UnitManager::instance().make_MonUnit(MakeRecord(kMonsterRow), {}, {}, 0, false, false), nullptr);
    ComponentController* raid = UnitManager::instance().make_MonUnit(raidBoss, {}, {}, 1, false, false);
    ASSERT_NE(raid, nullptr);
    BM().battleState = S::RealRaidBattle;
    eng::Object* hud = eng::Object::Create("Hud");
    AddRealRaidBossInfo(hud);
    auto* bar = hud->GetComponentInChildren<InGameRealRaidBossInfo>();
    ASSERT_NE(bar, nullptr);
    bar->Update();
    EXPECT_EQ(bar->m_pCon.get(), raid);
    eng::Object::DestroyImmediate(hud);
}
}  // namespace

namespace {
class UserBattleEnemy : public BattleEnd {
protected:
    // Tobin's stored team of the arena fixtures (heroes 3, 4 and 6 wearing stones, his guild and
    // team skills), with an empty entry after the first hero, as the arena's rival.
    RankUserData& Rival() {
        std::ifstream in(TestDataDir() / "server" / "GetMonParties_2104.json");
        const JsonValue reply = JsonValue::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        auto rival = std::make_shared<RankUserData>();
        rival->setUnitData(reply.at("Data"));
        // The null goes in at index 1, so heroes 3, 4 and 6 end up at indexes 0, 2 and 3. The slot
        // and record checks below rely on this gap.
        rival->m_unitList.insert(rival->m_unitList.begin() + 1, nullptr);
        // Added by hand so that the rival's team skills certainly raise HP; the last test of this
        // fixture needs a visible difference between recomputing with and without them.
        rival->teamSkillTree()->set_TeamSkillValue(StageEventType::AddMaxHp, 50);
        RankBattleManager::instance().battleEnemyUser(rival);
        return *rival;
    }
    void TearDown() override {
        // The manager holds the rival that Rival() returned by reference, and as a singleton it
        // outlives the test. It lets go of him before the world is torn down.
        RankBattleManager::instance().reset();
        BattleEnd::TearDown();
    }
};

TEST_F(UserBattleEnemy, TheRivalsModelsArePreloaded) {
    RankUserData& rival = Rival();
    for (S state : {S::LoadUserBattleUnit, S::LoadColosseumOfBloodBattleUnit}) {
        SCOPED_TRACE(int(state));
        BM().battleState = state;
        BM().set_loadBattleUnitAssetID();
        const std::vector<int32_t>& preload = UnitPoolManager::instance().unitTableIDList;
        for (const auto& unit : rival.unitList())
            if (unit) {
                EXPECT_NE(std::find(preload.begin(), preload.end(), unit->assetID()), preload.end()) << unit->unitTableID();
            }
        ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return UnitPoolManager::instance().loadComplete(); }, 120, kStep));
    }
}

TEST_F(UserBattleEnemy, AnEmptyEntryTakesNoSlotExceptInTheColosseum) {
    RankUserData& rival = Rival();
    BM().battleState = S::LoadUserBattleUnit;
    BM().set_loadBattleUnitAssetID();
    ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return UnitPoolManager::instance().loadComplete(); }, 120, kStep));
    struct Case {
        S state;
        std::vector<int32_t> places;  // the map slot each enemy stands on
        std::vector<int32_t> startSlots;
    };
    // In the user battle the three heroes are packed onto slots 6, 7 and 8 as if the gap were not
    // there. In the colosseum they keep their list indexes 0, 2 and 3 as start slots and stand one
    // place further on the map, at 1, 3 and 4, which leaves place 2 empty.
    const Case cases[] = {
        {S::InitUserBattle, {6, 7, 8}, {6, 7, 8}},
        {S::InitColosseumOfBloodBattle, {1, 3, 4}, {0, 2, 3}},
    };
    CastleManager& castle = CastleManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        UnitManager::instance().release_Unit();
        BM().battleState = c.state;
        BM().makeUserBattleEnemy();
        const UnitManager::UnitList& enemies = UnitManager::instance().monUnitList;
        ASSERT_EQ(enemies.size(), 3u);
        EXPECT_EQ(BM().m_nEnemyTeamCount, 3);
        for (size_t i = 0; i < enemies.size(); ++i) {
            EXPECT_EQ(enemies[i]->roundStartPos(), c.startSlots[i]);
            const eng::Vector3 at = castle.getMonsterStartPos(BattleRound::Round1, c.places[i]);
            EXPECT_LT((enemies[i]->get_Pos() - at).magnitude(), 0.01f) << i;
            // Skips the null: enemies 0, 1 and 2 match list entries 0, 2 and 3. Comparing
            // addresses shows that an enemy uses the rival's own record and not a copy.
            EXPECT_EQ(enemies[i]->get_UnitData(), rival.unitList()[i == 0 ? 0 : i + 1].get());
        }
    }
}

TEST_F(UserBattleEnemy, TheEnemiesCarryTheRivalsStonesAndTeamSkills) {
    RankUserData& rival = Rival();
    BM().battleState = S::LoadUserBattleUnit;
    BM().set_loadBattleUnitAssetID();
    ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return UnitPoolManager::instance().loadComplete(); }, 120, kStep));
    BM().battleState = S::InitUserBattle;
    BM().makeUserBattleEnemy();
    const UnitManager::UnitList& enemies = UnitManager::instance().monUnitList;
    ASSERT_EQ(enemies.size(), 3u);
    // Hero 3 wears a stone; hero 6 none.
    const UnitData* three = enemies[0]->get_UnitData();
    ASSERT_EQ(three->unitTableID(), 3);
    ASSERT_NE(three->AlchemyOptionList(), nullptr);
    const auto expected = rival.get_UnitAlchemyOptionList(3);
    // The sizes must agree before the loop indexes both lists. The expected options are asked of
    // the rival himself, so the test does not depend on the fixture's numbers.
    ASSERT_EQ(three->AlchemyOptionList()->size(), expected->size());
    for (size_t i = 0; i < expected->size(); ++i) {
        EXPECT_EQ((*three->AlchemyOptionList())[i].Option(), (*expected)[i].Option());
        EXPECT_EQ((*three->AlchemyOptionList())[i].Value(), (*expected)[i].Value());
    }
    const UnitData* six = enemies[2]->get_UnitData();
    ASSERT_EQ(six->unitTableID(), 6);
    EXPECT_EQ(six->AlchemyOptionList(), nullptr);
    // The rival's team skills: the same record recomputed without them has less HP.
    UnitData* record = enemies[2]->get_UnitData();
    const int32_t withTree = record->maxHp();
    // The same guild buff goes into both recomputations, which leaves the team skill tree as the
    // only difference between them. Getting the first value back with the tree also shows that
    // recomputing does not stack the bonus.
    const GuildBuffData buff(GuildManager::instance().enemyGuildData.get(), true);
    record->reset_UnitData(false, true, true, TribeType::None, &buff, nullptr, false);
    EXPECT_LT(record->maxHp(), withTree);
    record->reset_UnitData(false, true, true, TribeType::None, &buff, rival.teamSkillTree().get(), false);
    EXPECT_EQ(record->maxHp(), withTree);
}
// The floor's enemy side by mode: the pillar 1157 made at once untouchable, immobile and never
// counted; the boss's flags by mode; a delayed entry filed as a timed wave.
TEST_F(ChallengeTowerSetUp, TheFloorsEnemiesTakeTheirModesFlagsAndDelayedOnesWait) {
    constexpr int32_t kPillar = 1157;
    AddRow(kPillar, MonGroupType::Normal, kMonsterRow);
    const JsonValue empty = JsonValue::parse("[]");
    RowReader conceptReader(empty, "ChallengeTowerConceptData");
    ChallengeTowerConceptData floor(conceptReader);
    floor.heroStartPosList = {27, 40, 53};
    RowReader waveReader(empty, "ChallengeTowerWaveData");
    auto entry = [&](ChallengeTowerTeam team, int32_t mon, int32_t position, int32_t delay, bool target) {
        ChallengeTowerWaveData w(waveReader);
        w.challengeTowerTeam = team;
        w.monIndex = mon;
        w.position = position;
        w.monLevel = 10;
        w.monDelayTime = delay;
        w.isModeTarget = target;
        return w;
    };
    const std::vector<ChallengeTowerWaveData> waves = {
        entry(ChallengeTowerTeam::MON, kPillar, 32, 0, false),      // the pillar
        entry(ChallengeTowerTeam::MON, kMonsterRow, 12, 0, true),   // the floor's target
        entry(ChallengeTowerTeam::MON, kMonsterRow, 51, 5, false),  // enters after 5 s
        entry(ChallengeTowerTeam::BOSS, kBossRow, 38, 0, false),
        entry(ChallengeTowerTeam::HERO, kMonsterRow, 29, 0, false), // the player's side: not an enemy
    };
    using Mode = ChallengeTowerMode;
    struct Case {
        Mode mode;
        bool targetNoTouch;
        bool bossNoTouch, bossNoMove;
        int32_t enemies;
    };
    // The enemy count follows from the flags. The pillar, the delayed entry and the hero-side
    // entry never count, which leaves the target and the boss. On the avoid floor the boss is
    // untouchable and 1 remains, on the arrive floor both are and 0 remain, and the other modes
    // count 2.
    const Case cases[] = {
        {Mode::AVOID, false, true, true, 1},       {Mode::ARRIVE, true, true, false, 0},
        {Mode::BATTLE, false, false, false, 2},    {Mode::DESTRUCTION, false, false, false, 2},
        {Mode::ESCORT, false, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        UnitManager::instance().release_Unit();
        floor.mode = c.mode;
        UseTowerFloor(floor, waves);
        BM().battleState = S::LoadChallengeTowerBattleUnit;
        BM().set_loadBattleUnitAssetID();
        ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return UnitPoolManager::instance().loadComplete(); }, 120, kStep));
        BM().battleState = S::initChallengeTowerBattle;
        makeChallengeTowerBattleEnemy(BM());

        // Looks through the ordinary and the untouchable monsters, since the mode decides which
        // kind a unit is. Null means no unit was made for that position, which is the expected
        // answer for the delayed entry and the hero-side one.
        auto made = [](int32_t position) -> ComponentController* {
            for (const UnitManager::UnitList* list : {&UnitManager::instance().monUnitList, &UnitManager::instance().noTouchMonList})
                for (const auto& u : *list)
                    if (u && u->ChallengeWaveData() && u->ChallengeWaveData()->Position() == position) return u.get();
            return nullptr;
        };
        ComponentController* pillar = made(32);
        ComponentController* target = made(12);
        ComponentController* boss = made(38);
        ASSERT_TRUE(pillar && target && boss);
        EXPECT_TRUE(pillar->bNoTouch() && pillar->NoMove());
        EXPECT_EQ(target->bNoTouch(), c.targetNoTouch);
        EXPECT_EQ(boss->bNoTouch(), c.bossNoTouch);
        EXPECT_EQ(boss->NoMove(), c.bossNoMove);
        EXPECT_EQ(made(51), nullptr) << "the delayed entry waits";
        EXPECT_EQ(made(29), nullptr) << "the player's side is not the enemy set-up's";
        EXPECT_EQ(BM().m_nEnemyTeamCount, c.enemies);
        ASSERT_NE(BM().m_WaveList, nullptr);
        // The test does not empty the list between cases, so finding one entry on every pass means
        // the set-up starts a new list instead of adding to the old one.
        ASSERT_EQ(BM().m_WaveList->size(), 1u);
        EXPECT_EQ(BM().m_nTotalWaveCount, 1);
        // The battle case runs straight after the arrive case and expects null, although this loop
        // never clears the field itself.
        EXPECT_EQ(UnitManager::instance().ChallengeTowerArriveModeTarget, c.mode == Mode::ARRIVE ? target : nullptr);
    }
    // The unit registry and the battle manager are singletons, so the target pointer and the wave
    // list are dropped by hand before the world they refer to goes away.
    UnitManager::instance().ChallengeTowerArriveModeTarget = nullptr;
    BM().m_WaveList = nullptr;
}

}  // namespace
