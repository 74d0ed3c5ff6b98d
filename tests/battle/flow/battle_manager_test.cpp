#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/fx/BossEffect.h"
#include "battle/flow/fx/CameraManager.h"
#include "engine/Input.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/map/MapInfo.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/skills/BaseSkillControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "test_support/TowerFloor.h"
#include "modes/rebirth/RebirthManager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "modes/tap/TapManager.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "data/text/TextData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "data/DungeonType.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "test_support/BareUnit.h"
#include "test_support/PopupRecord.h"
#include "test_support/SkillUnits.h"
#include "test_support/TempDir.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TutoFixture.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {
using S = BattleState;

struct BattleStateMachine : ::testing::Test {
    static constexpr float kDt = 1.f / 30.f;
    void SetUp() override {
        platform::Settings::Open(m_dir.path() / "settings.db");
        GameContext::current().Fresh();
        eng::Object* clock = eng::Object::Create("TimeManager");
        clock->AddComponent<TimeManager>();
        // A fight under way: a hero and an enemy stand, the round has time left.
        BM().m_nMyTeamCount = BM().m_nEnemyTeamCount = 1;
        BM().roundPlayTime = 90.f;
    }
    void TearDown() override {
        GameContext::current().Fresh();
        platform::Settings::Close();
    }
    TempDir m_dir;

    static BattleManager& BM() { return BattleManager::instance(); }
    // One frame of the engine (the clock's time scale applies), then the battle's frame.
    static void Frame(float dt = kDt) {
        eng::Engine::instance().Step(dt);
        BM().Update_BattleManager();
    }
    static TimeState Clock() { return TimeManager::instance()->timeState(); }
};
}  // namespace

TEST_F(BattleStateMachine, CreatedValuesAndStateGroupsOverAllEightyStates) {
    BattleManager& bm = BM();
    EXPECT_EQ(bm.battleState, S::Init);
    EXPECT_EQ(bm.battleRound, BattleRound::Start);
    EXPECT_EQ(bm.battleResult, BattleResult::None);
    EXPECT_FLOAT_EQ(bm.m_fAuraCheckTime, 0.5f);
    EXPECT_EQ(bm.centerAddY, eng::Vector3(0, 15, 0));
    EXPECT_EQ(bm.heroSequence, (std::array<int32_t, 5>{2, 1, 3, 0, 4}));
    EXPECT_EQ(bm.heroZArr, (std::array<float, 5>{-15, 0, 15, 0, -15}));
    EXPECT_EQ(bm.pvpEnemyPos, (std::array<int32_t, 3>{3, 1, 5}));
    EXPECT_EQ(bm.m_nBossSkillCntArr, (std::array<int32_t, 5>{}));
    EXPECT_FLOAT_EQ(bm.m_fRankBattle15ResultEndTime, 2.f);
    EXPECT_FLOAT_EQ(bm.m_fTrapReadyTime, 2.f);
    EXPECT_TRUE(bm.m_fTrapTime.empty());
    EXPECT_EQ(bm.m_EffectState, BattleManager::EffectState::Init);

    const std::set<int> fighting{7, 8, 17, 21, 25, 31, 36, 40, 46, 53, 59, 66, 72, 76, 79};
    const std::set<int> result{9, 10, 13, 14, 18, 22, 28, 32, 37, 41, 47, 48, 49, 54, 55, 60, 67, 73, 77};
    for (int s = 0; s < kBattleStateCount; ++s) {
        bm.battleState = BattleState(s);
        EXPECT_EQ(bm.isBattleState(), fighting.count(s) == 1) << s;
        EXPECT_EQ(bm.isBattleResult(), result.count(s) == 1) << s;
        EXPECT_EQ(bm.isPvpBattle(), s >= 50 && s <= 54) << s;
        EXPECT_EQ(bm.isUIBattle(), s == 79) << s;
        EXPECT_EQ(bm.isTapEnable(), s != 40 && s != 59) << s;
    }
    std::set<std::string> names;
    for (int s = 0; s < kBattleStateCount; ++s) names.insert(BattleStateName(BattleState(s)));
    EXPECT_EQ(names.size(), 80u);
    EXPECT_STREQ(BattleStateName(BattleState(80)), "");
    EXPECT_FALSE(bm.isPauseBattle());
    bm.m_bPauseGame = true;
    EXPECT_TRUE(bm.isPauseBattle());
    EXPECT_TRUE(BattleManager::check_TribeBuffDungeon(5));
    EXPECT_TRUE(BattleManager::check_TribeBuffDungeon(8));
    EXPECT_FALSE(BattleManager::check_TribeBuffDungeon(2));
}

TEST_F(BattleStateMachine, HudScreenOfEachLoadState) {
    struct Case {
        S state;
        bool raidBoss;
        UI_InfoType hud;
    };
    const Case cases[] = {
        {S::LoadUnit, false, UI_InfoType::InGameUI},
        {S::LoadUnit, true, UI_InfoType::InGameBossUI},
        {S::Load_CTBossUnit, true, UI_InfoType::InGameBossUI},
        {S::LoadUserBattleUnit, true, UI_InfoType::InGamePvpUI},
        {S::LoadRebirthBattleUnit, false, UI_InfoType::InGameRebirthUI},
        {S::LoadRankBattle15Unit, false, UI_InfoType::InGameRankBattle15UI},
        {S::LoadElbaBattleUnit, false, UI_InfoType::InGameElbaUI},
        {S::LoadGuildBattleUnit, false, UI_InfoType::InGameGuildUI},
        {S::LoadGuildRaidUnit, false, UI_InfoType::InGameRaidUI},
        {S::LoadRealRaidUnit, false, UI_InfoType::InGameRealRaidUI},
        {S::LoadThreeBattleUnit, false, UI_InfoType::InGameThreeBattleUI},
        {S::LoadServerWorldBossBattleUnit, false, UI_InfoType::InGameServerWorldBossUI},
        {S::LoadColosseumOfBloodBattleUnit, false, UI_InfoType::InGameColosseumUI},
        {S::LoadChallengeTowerBattleUnit, false, UI_InfoType::InGameChallengeTowerUI},
        {S::Battle, true, UI_InfoType::InGameUI},
    };
    for (const Case& c : cases) {
        BM().m_bRaidBossStg = c.raidBoss;
        EXPECT_EQ(BM().get_InGameUIType(c.state), c.hud) << int(c.state);
    }
}

// Every state's entry action and per-frame action, with the later steps standing in: after the
// entry the steps it called; after one frame (the load waits already met) the state it moved to.
TEST_F(BattleStateMachine, StateTableEntriesFramesAndSuccessors) {
    struct Case {
        S state;
        std::vector<std::string> entry;  // stand-in steps of the entry, in order
        S next;                          // after one frame
        std::function<void()> setUp = {};
        std::function<bool()> check = {};  // what else the entry did
    };
    auto won = [] { BM().battleResult = BattleResult::Win; };
    // The HUD's set-up ran: the tap gauge starts full.
    auto emptyGauge = [] {
        TapManager::instance().m_nMaxTapGauge = 120;
        TapManager::instance().m_nGameTapGauge = 0;
    };
    auto tapped = [] { return TapManager::instance().nowTapGauge() == 120; };
    // The round start disarms the last round's traps (and arms the new round's: none here).
    const std::vector<std::string> start{"traps disarmed"};
    const Case cases[] = {
        {S::Init, {}, S::Init},
        {S::LoadUnit, {}, S::InitBattle, emptyGauge, tapped},
        {S::InitBattle, {}, S::MoveBattle, {}, [] { return BM().battleRound == BattleRound::Round1; }},
        // No boss, no comic, no story key: the move goes on to the start.
        {S::MoveBattle, {}, S::Start, {}, [] { return BM().roundPlayTime == float(DefineClass::MAX_BATTLETIME); }},
        {S::Cartoon, start, S::Battle},
        {S::Story, start, S::Battle},
        {S::Start, start, S::Battle},
        {S::Start, start, S::StgBossBattle, [] { BM().m_bRaidBossStg = true; }},
        {S::Battle, {}, S::Battle},
        {S::StgBossBattle, {}, S::StgBossBattle},
        {S::WaitResult, {}, S::WaitResult, {}, [] { return BM().m_fRunTime == 1.f; }},
        // The deliveries still out are taken back; nothing pauses them.
        {S::WinEffect, {}, S::WinEffect,
         [] { SkillManager::instance().m_aSkillList.emplace_back(eng::Object::Create("Out")->AddComponent<BaseSkillControl>()); },
         [] { return SkillManager::instance().m_aSkillList.empty() && SkillManager::instance().calls.empty(); }},
        // The entrance of a boss without a motion: its first frame sends the camera back.
        {S::BossEffect, {}, S::BossEffect,
         [] {
             UnitManager::instance().monUnitList.push_back(UnitShell({.name = "Boss"}));
             BM().m_pBossCon = UnitManager::instance().monUnitList.back().get();
         },
         [] { return eng::FindObjectOfType<BossEffect>() != nullptr; }},
        // A held close-up is ended with the round.
        {S::NextMoveWait, {}, S::MoveBattle, [] { CameraManager::Make(nullptr)->m_focusSta = CameraManager::FocusState::WaitBack; },
         [] { return CameraManager::instance()->focusState() == CameraManager::FocusState::None; }},
        {S::Lose, {}, S::Lose},
        {S::Clear, {}, S::Clear},
        {S::LoadUserBattleUnit, {}, S::InitUserBattle, emptyGauge, tapped},  // the rival's models
        {S::InitUserBattle, {}, S::UserBattle, {}, [] { return BM().roundPlayTime == float(DefineClass::MAX_BATTLETIME); }},
        {S::UserBattle, {}, S::UserBattle, {}, [] {  // the countdown: the round clock starts now
             const eng::DateTime start = ThreeBattleManager::instance().BattleStartTime;
             return std::abs((TimeManager::GameNow() - start).totalSeconds()) < 1.0 &&
                    (BM().m_ThreeMakeUnitTime - start).totalSeconds() == DefineClass::NEXT_ThreeBattleUnitTime;
         }},
        {S::UserBattleResult, {}, S::UserBattleResult, won, [] {  // the arena reports the win
             return RankBattleManager::instance().winner() && NetManager::instance().IsPending(NetRequest::RkEnd);
         }},
        // No hero chosen and no duel started: nobody stands, and a loss asks nothing of the server.
        {S::LoadRebirthBattleUnit, {}, S::InitRebirthBattle},
        {S::InitRebirthBattle, {}, S::RebirthBattle, [] { RebirthManager::instance().UnitIdx = 0; },
         [] { return BM().m_nMyTeamCount == 0 && BM().m_nEnemyTeamCount == 0; }},
        {S::RebirthBattleResult, {}, S::RebirthBattleResult, {}, [] { return !NetManager::instance().IsPending(NetRequest::RwdRein); }},
        // Without a fight's records the fifteen-unit rounds stand nobody up.
        {S::LoadRankBattle15Unit, {}, S::InitRankBattle15},
        {S::InitRankBattle15, {}, S::RankBattle15, {}, [] { return BM().m_nMyTeamCount == 0 && BM().m_nEnemyTeamCount == 0; }},
        {S::RankBattle15RoundEnd, {}, S::RankBattle15RoundEnd},
        {S::RankBattle15RoundStart, {}, S::RankBattle15RoundEnd, {},
         [] { return BM().battleState == S::RankBattle15 && BM().roundPlayTime == float(DefineClass::MAX_RANKBATTLE15TIME); }},
        {S::RankBattle15Result, {}, S::RankBattle15Result, {}, [] { return NetManager::instance().IsPending(NetRequest::Rk15End); }},
        // No relay floor chosen: nobody to fight, and nothing to report at the end.
        {S::LoadElbaBattleUnit, {}, S::InitElbaBattle},
        {S::InitElbaBattle, {}, S::ElbaBattle, {}, [] { return BM().m_nEnemyTeamCount == 0; }},
        {S::ElbaBattleResult, {"traps disarmed"}, S::ReleaseBattle, {}, [] {
             return BM().battleState == S::ReleaseBattle && !NetManager::instance().IsPending(NetRequest::ElbaEnd);
         }},
        {S::LoadGuildBattleUnit, {}, S::InitGuildBattle},
        // No guild lists: nobody stands; the opening has begun and waits for its camera.
        {S::InitGuildBattle, {}, S::InitGuildBattle, {},
         [] { return BM().m_nMyTeamCount == 0 && BM().m_nEnemyTeamCount == 0; }},
        {S::MoveRaidBattle, {}, S::GuildRaid, {}, [] { return BM().roundPlayTime == float(DefineClass::MAX_RaidBATTLETIME); }},
        {S::GuildBattleResult, {}, S::GuildBattleResult},
        {S::LoadGuildRaidUnit, {}, S::InitGuildRaid},
        {S::InitGuildRaid, {}, S::MoveRaidBattle, {}, [] { return BM().bSkillCameraEffectOff(); }},
        {S::GuildRaidResult, {}, S::GuildRaidResult},
        {S::LoadRealRaidUnit, {}, S::WaitRealRaidLoadCom},
        {S::WaitRealRaidLoadCom, {}, S::WaitRealRaidLoadCom, {}, [] { return NetSockets::instance().loadingEnds == std::vector<int32_t>{26}; }},
        // An empty room: nobody stands; no camera clip, so the fight begins at once.
        {S::InitRealRaidBattle, {}, S::RealRaidBattle, {},
         [] { return BM().m_nMyTeamCount == 0 && BM().m_nEnemyTeamCount == 0 && !BM().bAuto && BM().nSpeedUp == 1; }},
        {S::StartRealRaidBattle, {}, S::StartRealRaidBattle},
        // Nothing plays its death: the result screen opens at once.
        {S::RealRaidWin, {}, S::RealRaidResult},
        {S::RealRaidLose, {}, S::RealRaidResult},
        {S::RealRaidResult, {}, S::RealRaidResult},
        // The saved three-lane party is what the fight takes.
        {S::LoadThreeBattleUnit, {}, S::InitThreeBattle, [] { GameData::battlePartyList = std::vector<int32_t>{9}; },
         [] { return GameData::battlePartyList == UserMain::instance().get_PartyInfo(DungeonType::Three, 0); }},
        // No match: no towers, and the first reinforcement is counted as sent.
        {S::InitThreeBattle, {}, S::WaitThreeBattleLoadCom, {}, [] { return BM().m_nThreeMakeUnitNum == 1 && BM().m_nMyTeamCount == 0; }},
        {S::WaitThreeBattleLoadCom, {}, S::WaitThreeBattleLoadCom, {}, [] { return NetSockets::instance().loadingEnds == std::vector<int32_t>{44}; }},
        {S::ThreeBattleResultWait, {}, S::ThreeBattleResultWait},
        {S::InitServerWorldBossBattle, {}, S::MoveServerWorldBossBattle},
        {S::LoadServerWorldBossBattleUnit, {}, S::InitServerWorldBossBattle},
        {S::MoveServerWorldBossBattle, {}, S::ServerWorldBossBattle},
        {S::ServerWorldBossBattleResult, {}, S::ServerWorldBossBattleResult},
        {S::Load_CTBossUnit, {}, S::Init_CTBoss},
        {S::Init_CTBoss, {}, S::Move_CTBoss, {}, [] { return BM().nSpeedUp == 1; }},
        // No comic: round 1 starts without one; a later round starts straight after its move.
        {S::Move_CTBoss, {}, S::Battle_CTBoss, [] { BM().battleRound = BattleRound::Round1; }},
        {S::Move_CTBoss, {}, S::Battle_CTBoss, [] { BM().battleRound = BattleRound::Round2; }},
        {S::Cartoon_CTBoss, start, S::Battle_CTBoss, [] { BM().battleRound = BattleRound::Round1; }},
        // A later round without its comic still brings its monsters in by its move.
        {S::Cartoon_CTBoss, {}, S::Battle_CTBoss, [] { BM().battleRound = BattleRound::Round2; },
         [] { return BM().battleState == S::Move_CTBoss; }},
        {S::Start_CTBoss, start, S::Battle_CTBoss},
        {S::WaitResult_CTBoss, {}, S::WaitResult_CTBoss},
        // The next round (no comic here) walks in before its fight.
        {S::NextMoveWait_CTBoss, {}, S::Move_CTBoss, [] { BM().battleRound = BattleRound::Round2; }},
        {S::ReleaseBattle, {"traps disarmed"}, S::ReleaseBattle},
        {S::LoadColosseumOfBloodBattleUnit, {}, S::InitColosseumOfBloodBattle},
        {S::InitColosseumOfBloodBattle, {}, S::ColosseumOfBloodBattle},
        {S::ColosseumOfBloodBattleResult, {}, S::ColosseumOfBloodBattleResult,
         [won] {
             won();
             ColosseumOfBloodManager::instance().SetRivalData({{"PtnID", 5}, {"PtnSerIdx", 2}});
         },
         [] {  // the league reports the win
             return ColosseumOfBloodManager::instance().BattleWin() && NetManager::instance().IsPending(NetRequest::BloodsCombatEnd);
         }},
        {S::LoadChallengeTowerBattleUnit, {}, S::initChallengeTowerBattle},  // the floor's own models
        {S::initChallengeTowerBattle, {}, S::ChallengeTowerBattle, {}, [] { return !BM().bAuto && BM().nSpeedUp == 1; }},
        // The tower reports the loss of its selected floor.
        {S::ChallengeTowerBattleResult, {}, S::ChallengeTowerBattleResult,
         [] {
             const JsonValue empty = JsonValue::parse("[]");
             RowReader reader(empty, "ChallengeTowerConceptData");
             UseTowerFloor(ChallengeTowerConceptData(reader));
         },
         [] { return !ChallengeTowerManager::instance().BattleWin() && NetManager::instance().IsPending(NetRequest::ChlTwCombatEnd); }},
        {S::UIBattleInit, {}, S::UIBattleInit},
        {S::UIBattle, {}, S::UIBattle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BattleStateName(c.state));
        TearDown();
        SetUp();
        if (c.setUp) c.setUp();
        std::vector<std::string> steps;
        BM().onStandIn = [&](const char* name) { steps.emplace_back(name); };
        BM().m_fTrapTime.assign(1, 9.f);  // a trap of the last round still armed
        BM().set_BattleState(c.state);
        if (BM().m_fTrapTime.empty()) steps.emplace_back("traps disarmed");
        // The start steps a state's entry runs directly before moving on stay in the log.
        EXPECT_EQ(steps, c.entry);
        if (c.check) {
            EXPECT_TRUE(c.check());
        }
        UnitPoolManager::instance().m_bLoadComplete = true;  // the load states' models are in
        Frame();
        EXPECT_EQ(BM().battleState, c.next);
    }
}

// A tower floor plays for its mode's time, not for what the last battle left, and only the avoid
// floor orders its boss's laser.
TEST_F(BattleStateMachine, ChallengeTowerFloorTimeAndAvoidBossSkillByMode) {
    const JsonValue empty = JsonValue::parse("[]");
    RowReader reader(empty, "ChallengeTowerConceptData");
    ChallengeTowerConceptData floor(reader);
    const std::array<int32_t, 5> stale{3, 3, 3, 3, 3};
    struct Case {
        int32_t mode;
        float time;
        bool laser;
        bool logged;
    };
    const Case cases[] = {
        {1, 60.f, true, false},  {2, 120.f, false, false}, {3, 180.f, false, false}, {4, 180.f, false, false},
        {5, 180.f, false, false}, {0, 0.f, false, true},     {6, 0.f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        floor.mode = ChallengeTowerMode(c.mode);
        UseTowerFloor(floor);
        BM().roundPlayTime = 42.f;  // left from the battle before
        BM().m_nBossSkillCntArr = stale;
        platform::LogCapture log;
        BM().set_BattleState(S::initChallengeTowerBattle);
        EXPECT_FLOAT_EQ(BM().roundPlayTime, c.time);
        EXPECT_EQ(log.containsSubstr("floor mode " + std::to_string(c.mode) + " has no play time"), c.logged);
        if (c.laser) {
            EXPECT_EQ(BM().m_nBossSkillCntArr, (std::array<int32_t, 5>{1, 0, 0, 0, 0}));
            EXPECT_EQ(BM().m_nBossSkillIdxArr[0], DefineClass::CHALLENGE_TOWER_MODE_AVOID_LASER_SKL_IDX);
            EXPECT_EQ(BM().m_nBossSkillLevelArr[0], 55);
        } else {
            EXPECT_EQ(BM().m_nBossSkillCntArr, stale);
            EXPECT_EQ(BM().m_nBossSkillIdxArr[0], 0);
        }
    }
}

// The battle tells the modes in place of each mode's end of battle; without the game's modes it
// runs on silent answers, a stage battle's.
TEST_F(BattleStateMachine, ResultStatesTellTheModesInPlace) {
    struct Recording : BattleModes {
        std::vector<std::pair<S, bool>> ends;
        void endBattle(S state, bool won) override { ends.emplace_back(state, won); }
    } recording;
    BattleModes& game = BattleModes::current();
    BattleModes::Install(&recording);
    for (S s : {S::UserBattleResult, S::RebirthBattleResult, S::RankBattle15Result, S::ColosseumOfBloodBattleResult,
                S::ChallengeTowerBattleResult}) {
        BM().battleResult = s == S::RebirthBattleResult ? BattleResult::Lose : BattleResult::Win;
        BM().set_BattleState(s);
    }
    BM().set_BattleState(S::Clear);  // a stage's end is the battle's own
    EXPECT_EQ(recording.ends, (std::vector<std::pair<S, bool>>{{S::UserBattleResult, true},
                                                                {S::RebirthBattleResult, false},
                                                                {S::RankBattle15Result, true},
                                                                {S::ColosseumOfBloodBattleResult, true},
                                                                {S::ChallengeTowerBattleResult, true}}));
    EXPECT_FALSE(NetManager::instance().IsPending(NetRequest::RkEnd));
    EXPECT_FALSE(NetManager::instance().IsPending(NetRequest::ChlTwCombatEnd));

    BattleModes::Install(nullptr);
    const BattleModes& silent = BattleModes::current();
    EXPECT_NE(&silent, &game);
    EXPECT_FALSE(silent.threeLaneAiEnemy());
    EXPECT_FALSE(silent.movesByPackets(TeamType::Monster));
    EXPECT_EQ(silent.towerFloor(), nullptr);
    EXPECT_TRUE(silent.towerWaves().empty());
    EXPECT_EQ(silent.worldBossInfo(), nullptr);
    BattleModes::Install(&game);
    // The game's answers read the mode managers.
    ThreeBattleManager::instance().aiEnemy = true;
    EXPECT_TRUE(BattleModes::current().threeLaneAiEnemy());
    BM().battleState = S::ThreeBattle;
    EXPECT_FALSE(BattleModes::current().movesByPackets(TeamType::Monster));
    ThreeBattleManager::instance().aiEnemy = false;
    EXPECT_TRUE(BattleModes::current().movesByPackets(TeamType::Monster));
    EXPECT_FALSE(BattleModes::current().movesByPackets(TeamType::Hero));
}

TEST_F(BattleStateMachine, SetStateResetsTimerAndSubStepAndRunsTheEntryAgain) {
    BattleManager& bm = BM();
    bm.set_BattleState(S::WaitResult);
    bm.m_fRunTime = 3.f;
    bm.set_EffectState(BattleManager::EffectState::Play2);
    EXPECT_FLOAT_EQ(bm.m_fRunTime, 0.f);
    bm.m_fRunTime = 0.2f;
    bm.touchMoveOn = true;
    bm.set_BattleState(S::WaitResult);  // the tutorial restarts the wait this way
    EXPECT_FLOAT_EQ(bm.m_fRunTime, 1.f);
    bm.set_BattleState(S::ReleaseBattle);
    bm.m_fTrapTime.assign(1, 9.f);
    bm.set_BattleState(S::ReleaseBattle);
    EXPECT_TRUE(bm.m_fTrapTime.empty());  // the release ran again
    EXPECT_EQ(bm.m_EffectState, BattleManager::EffectState::Init);
    EXPECT_FALSE(bm.touchMoveOn);  // the drag ended
    for (S s : {S::Init, S::UIBattleInit, S::UIBattle}) {
        const auto before = bm.standInCalls;
        bm.set_BattleState(s);
        EXPECT_EQ(bm.battleState, s);
        EXPECT_EQ(bm.standInCalls, before);
    }
    EXPECT_EQ(bm.states().back(), S::UIBattle);
}

TEST_F(BattleStateMachine, FightingFrameOrderAndClocks) {
    BattleManager& bm = BM();
    bm.set_BattleState(S::ThreeBattle);  // the three-lane battle adds its reinforcement test
    bm.m_ThreeMakeUnitTime = TimeManager::GameNow().AddSeconds(-1);  // a reinforcement is due
    std::vector<std::string> steps;
    bm.onStandIn = [&](const char* name) { steps.emplace_back(name); };
    // An armed trap counts down in every fighting frame.
    TrapData* trap = eng::Object::Create("Trap")->AddComponent<TrapData>();
    trap->m_fLoopTime = 100.f;
    bm.m_TrapData.assign(1, eng::Ref<TrapData>(trap));
    bm.m_fTrapTime.assign(1, 100.f);
    bm.m_bMakeSkillArea.assign(1, false);
    bm.m_TrapSkillAreaObject.assign(1, {});
    float trapTime = 100.f;
    Frame();
    EXPECT_TRUE(steps.empty());
    EXPECT_LT(bm.m_fTrapTime[0], trapTime);
    trapTime = bm.m_fTrapTime[0];
    EXPECT_EQ(bm.m_nThreeMakeUnitNum, 1);
    // The three-lane clock comes from the wall clock since the battle's start.
    ThreeBattleManager::instance().BattleStartTime = TimeManager::GameNow().AddSeconds(-30);
    Frame();
    EXPECT_NEAR(bm.roundPlayTime, DefineClass::MAX_ThreeBattleTime - 30.f, 0.01f);

    bm.set_BattleState(S::Battle);
    bm.roundPlayTime = 1.f;
    bm.m_fWaveTime = 0.f;
    Frame(0.5f);
    EXPECT_FLOAT_EQ(bm.roundPlayTime, 0.5f);
    EXPECT_FLOAT_EQ(bm.m_fWaveTime, 0.5f);
    Frame(0.75f);
    EXPECT_FLOAT_EQ(bm.roundPlayTime, 0.f);  // never below zero
    EXPECT_TRUE(bm.m_bTimeOver);             // and the round is lost by time
    EXPECT_EQ(bm.battleState, S::WaitResult);
    // The tutorial pause stops the round and wave clocks; units, traps and the end test still run.
    bm.set_BattleState(S::Battle);
    bm.battleResult = BattleResult::None;
    bm.roundPlayTime = 10.f;
    bm.TutoPause_Battle();
    steps.clear();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(bm.roundPlayTime, 10.f);
    EXPECT_FLOAT_EQ(bm.m_fWaveTime, 1.25f);
    EXPECT_TRUE(steps.empty());
    ASSERT_EQ(bm.m_fTrapTime.size(), 1u);
    EXPECT_LT(bm.m_fTrapTime[0], trapTime);
    UserMain::instance().m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;  // past the prologue
    bm.m_nEnemyTeamCount = 0;  // the end test runs while paused
    Frame(0.5f);
    EXPECT_EQ(bm.battleState, S::WaitResult);
    EXPECT_EQ(bm.battleResult, BattleResult::Win);
    bm.set_BattleState(S::Battle);
    bm.m_nEnemyTeamCount = 1;
    bm.TutoResume_Battle();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(bm.roundPlayTime, 9.5f);
}

TEST_F(BattleStateMachine, RegenerationOncePerFullSecondAurasEveryHalfSecondFromTheFirstFrame) {
    BattleManager& bm = BM();
    bm.set_BattleState(S::LoadUnit);  // a battle's load starts the aura countdown at zero
    bm.set_BattleState(S::Battle);
    Frame(0.2f);
    EXPECT_NEAR(bm.m_fAuraCheckRunTime, 0.3f, 1e-5f);  // refreshed at once, 0.5 added
    Frame(0.2f);
    Frame(0.2f);
    EXPECT_NEAR(bm.m_fAuraCheckRunTime, 0.4f, 1e-5f);  // the second refresh, the remainder carried
    for (int i = 0; i < 2; ++i) Frame(0.2f);
    EXPECT_NEAR(bm.m_fAddHpPerSec, 0.f, 1e-5f);  // one tick at the full second, remainder kept
    Frame(0.3f);
    EXPECT_NEAR(bm.m_fAddHpPerSec, 0.3f, 1e-5f);
}

TEST_F(BattleStateMachine, FirstSkillWaitLastsOneSecondOfUnpausedRoundTime) {
    BattleManager& bm = BM();
    // A hero that opens the round with a skill.
    UnitManager::UnitList& heroes = UnitManager::instance().heroUnitList;
    heroes.push_back(UnitShell({.name = "Opener"}));
    ComponentController* opener = heroes.back().get();
    AddCoreComponents(opener, nullptr, nullptr, {.buffs = false});
    opener->m_bUpdateOn = true;
    ASSERT_NE(SkillUnits::Give(opener, 990501, {.type = SkillMainType::FirstSkill}), nullptr);
    bm.set_BattleState(S::Battle);
    EXPECT_TRUE(bm.isFirstSkillWait());
    Frame(0.5f);
    EXPECT_TRUE(bm.isFirstSkillWait());
    bm.m_bPauseGame = true;
    Frame(0.75f);
    EXPECT_TRUE(bm.isFirstSkillWait());  // paused time does not count
    bm.m_bPauseGame = false;
    Frame(0.4f);
    EXPECT_TRUE(bm.isFirstSkillWait());
    Frame(0.2f);
    EXPECT_FALSE(bm.isFirstSkillWait());

    // Its round-start skill has run this round: the next fighting state starts without a wait.
    bm.set_BattleState(S::Battle);
    EXPECT_FALSE(bm.isFirstSkillWait());
    Frame();
    EXPECT_FALSE(bm.isFirstSkillWait());
}

TEST_F(BattleStateMachine, GuildBattleTimeBonusOneStepAFrameUpToItsCount) {
    BattleManager& bm = BM();
    bm.set_BattleState(S::GuildBattle);
    bm.roundPlayTime = float(DefineClass::MAX_GUILDBATTLETIME);
    struct Step {
        float dt;
        int32_t per;
    };
    // Defaults: 4 steps of 20 % every 60 s.
    const Step steps[] = {{59.f, 0}, {2.f, 20}, {58.f, 20}, {2.f, 40}, {150.f, 60}, {1.f, 80}, {1.f, 80}};
    for (const Step& s : steps) {
        Frame(s.dt);
        EXPECT_EQ(bm.guildBattleTimeBuffAtkPer, s.per) << bm.roundPlayTime;
    }
    EXPECT_EQ(bm.m_nGuildBattleTimeBuffCnt, 4);
}

TEST_F(BattleStateMachine, TeamCountsSpeedLevelsAndTheTouchTimer) {
    BattleManager& bm = BM();
    bm.m_nMyTeamCount = 5;
    bm.m_nEnemyTeamCount = 4;
    bm.m_nMySummonUnitNum = 2;
    bm.m_nEnemySummonUnitNum = 1;
    struct Case {
        S state;
        int32_t hero, monster;
    };
    for (const Case& c : {Case{S::Battle, 7, 5}, Case{S::LoadThreeBattleUnit, 5, 4}, Case{S::ThreeBattle, 5, 4},
                          Case{S::ThreeBattleResultWait, 5, 4}, Case{S::ThreeBattleResult, 7, 5}}) {
        bm.battleState = c.state;
        EXPECT_EQ(bm.get_TeamAllUnitNum(TeamType::Hero), c.hero) << int(c.state);
        EXPECT_EQ(bm.get_TeamAllUnitNum(TeamType::HeroAI), c.hero) << int(c.state);
        EXPECT_EQ(bm.get_TeamAllUnitNum(TeamType::Monster), c.monster) << int(c.state);
    }
    bm.battleState = S::GuildBattle;
    bm.setUnitDie(TeamType::HeroAI, false);
    bm.setUnitDie(TeamType::Monster, false);
    bm.setUnitDie(TeamType::Monster, true);  // a revival is no kill
    bm.setSummonUnitDie(TeamType::Hero);
    EXPECT_EQ(bm.get_TeamUnitNum(TeamType::Hero), 4);
    EXPECT_EQ(bm.get_TeamUnitNum(TeamType::Monster), 2);
    EXPECT_EQ(bm.m_nGuildBattleKillCount, 1);
    EXPECT_EQ(bm.m_nMySummonUnitNum, 1);

    for (int level : {-1, 0, 1, 4}) EXPECT_EQ(BattleManager::get_TimeState(level), TimeState::Normal) << level;
    EXPECT_EQ(BattleManager::get_TimeState(2), TimeState::SpeedUp2);
    EXPECT_EQ(BattleManager::get_TimeState(3), TimeState::SpeedUp3);

    ComponentController* held = reinterpret_cast<ComponentController*>(&bm);  // only compared
    bm.touchTapMonster = held;
    eng::Object* arrow = eng::Object::Create("TargetArrow");  // shown over the held unit
    EffectManager::instance().m_TargetArrowObj = arrow;
    bm.battleState = S::Lose;
    InGameItemManager::instance().add_Gold(100);
    Frame(0.25f);
    EXPECT_EQ(InGameItemManager::instance().aniGoldNum(), 50);  // the loot's count-up runs in every state
    Frame(0.25f);
    EXPECT_EQ(bm.touchTapMonster, held);
    Frame(0.5f);
    EXPECT_EQ(bm.touchTapMonster, nullptr);  // held past 0.8 s: dropped with its arrow
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(InGameItemManager::instance().aniGoldNum(), 100);
}

TEST_F(BattleStateMachine, PauseGamePopPausesTheClockAndOpensThePausePopup) {
    struct Case {
        S state;
        bool tutorial, paused, opens;
    };
    const Case cases[] = {
        {S::Battle, false, false, true},     {S::MoveBattle, false, false, true},
        {S::WinEffect, false, false, false}, {S::BossEffect, false, false, false},
        {S::Lose, false, false, false},      {S::Clear, false, false, false},
        {S::Battle, true, false, false},     {S::Battle, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BattleStateName(c.state));
        TearDown();
        SetUp();
        BM().nSpeedUp = 2;
        BM().applySpeedTimeState();
        if (c.paused) TimeManager::instance()->set_TimeState(TimeState::GamePause);
        const size_t before = PopupRecord::Current().requests().size();
        BM().battleState = c.state;
        SetFixtureTutorial(c.tutorial);
        BM().pauseGamePop();
        const auto& req = PopupRecord::Current().requests();
        ASSERT_EQ(req.size(), before + (c.opens ? 1 : 0));
        if (c.opens) {
            EXPECT_EQ(req.back().popup, PopUpUI::GamePausePopup);
            EXPECT_EQ(Clock(), TimeState::GamePause);
            EXPECT_FLOAT_EQ(eng::Engine::instance().timeScale(), 0.f);
            EXPECT_FLOAT_EQ(TimeManager::instance()->pauseScale(), 1.2f);  // kept for the resume
        } else if (!c.paused) {
            EXPECT_EQ(Clock(), TimeState::SpeedUp2);
        }
    }
}

TEST_F(BattleStateMachine, SurrenderActsOnlyInFightingStatesWithoutAResult) {
    struct Case {
        S state;
        bool lose;
    };
    const Case cases[] = {{S::UserBattle, true},  {S::RebirthBattle, true},  {S::RankBattle15, true},
                          {S::GuildBattle, true}, {S::GuildRaid, true},      {S::ColosseumOfBloodBattle, true},
                          {S::ChallengeTowerBattle, true}, {S::Battle, false}, {S::StgBossBattle, false},
                          {S::ElbaBattle, false}, {S::RealRaidBattle, false}, {S::Battle_CTBoss, false},
                          {S::UIBattle, false},   {S::WaitResult, false},     {S::LoadUnit, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(BattleStateName(c.state));
        TearDown();
        SetUp();
        BM().battleState = c.state;
        BM().setSurrenderBattle();
        EXPECT_EQ(BM().battleResult, c.lose ? BattleResult::Lose : BattleResult::None);
        EXPECT_EQ(BM().battleState == c.state, !c.lose);  // a loss moves to the mode's result state
        BM().battleState = c.state;
        BM().battleResult = BattleResult::Win;  // once a result is set nothing happens
        BM().setSurrenderBattle();
        EXPECT_EQ(BM().battleResult, BattleResult::Win);
        EXPECT_EQ(BM().battleState, c.state);
    }
    // Three-lane: the computer opponent hears a loss, a player the give-up.
    for (bool ai : {true, false}) {
        TearDown();
        SetUp();
        ThreeBattleManager::instance().aiEnemy = ai;
        NetSockets::instance().ReTryPacket.clear();
        NetSockets::instance().m_bGameUpdate = true;
        BM().battleState = S::ThreeBattle;
        BM().setSurrenderBattle();
        const auto& retries = NetSockets::instance().ReTryPacket;
        ASSERT_EQ(retries.count(NETKIND::PVP_GAME_RESULT), 1u);
        const NetSockets::RetryPacketData& held = retries.at(NETKIND::PVP_GAME_RESULT);
        EXPECT_EQ(held.SendKind, ai ? NETKIND::PVP_AIGAME_RESULT : NETKIND::PVP_MATCH_GIVEUP);
        EXPECT_EQ(held.Buffer, ai ? std::vector<uint8_t>{0} : std::vector<uint8_t>{});
    }
    // World boss: released and back to the lobby, without a result.
    TearDown();
    SetUp();
    Main::instance().mainState = MainState::ServerWorldBossBattle;
    BM().battleState = S::ServerWorldBossBattle;
    InGameItemManager::instance().init_InGameItemManager();
    InGameItemManager::instance().make_InGameItem({0, 20, 0}, {25, 0, 0}, {}, 0.7f, GetItemData(MoneyType::EtcIt, 1, 1, -1));
    BM().setSurrenderBattle();
    EXPECT_EQ(BM().battleState, S::ReleaseBattle);
    EXPECT_TRUE(InGameItemManager::instance().itemList().empty());  // the loot released with the battle
    EXPECT_FALSE(InGameItemManager::instance().hasItemTemplate());
    EXPECT_EQ(BM().battleResult, BattleResult::None);
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
}

TEST_F(BattleStateMachine, SkillCameraToggleIsRefusedWhileAResultIsDecidedOrShown) {
    eng::Object* hud = eng::Object::Create("GameUI");
    GameUIControl* ui = hud->AddComponent<GameUIControl>();
    eng::Transform* rig = CameraManager::Make(nullptr)->mainCameraTrans();
    rig->setLocalPosition({5.f, 6.f, 7.f});
    BM().battleState = S::Battle;
    ui->TouchSkillEffectOnBtn();
    EXPECT_TRUE(BM().bSkillCameraEffectOff());
    EXPECT_EQ(platform::Settings::instance().GetInt(TextData::SkillCameraKey), 1);
    // Re-centred.
    EXPECT_EQ(rig->localPosition(), eng::Vector3::zero());
    EXPECT_TRUE(rig->localRotation() == DefineClass::Rotate180);
    ui->TouchSkillEffectOnBtn();
    EXPECT_FALSE(BM().bSkillCameraEffectOff());
    EXPECT_EQ(platform::Settings::instance().GetInt(TextData::SkillCameraKey), 0);
    for (S s : {S::WaitResult, S::WinEffect, S::Lose, S::Clear, S::GuildRaidResult, S::ThreeBattleResult}) {
        BM().battleState = s;
        ui->TouchSkillEffectOnBtn();
        EXPECT_FALSE(BM().bSkillCameraEffectOff()) << int(s);
        EXPECT_EQ(platform::Settings::instance().GetInt(TextData::SkillCameraKey), 0);
    }
}

TEST_F(BattleStateMachine, HeroMainSkillPresentationSlowsTimeByTheSpeedLevel) {
    struct Case {
        int32_t speed;
        float scale;
    };
    for (const Case& c : {Case{1, 0.8f}, Case{2, 0.96f}, Case{3, 1.6f}}) {
        TearDown();
        SetUp();
        BM().battleState = S::Battle;
        BM().nSpeedUp = c.speed;
        BM().applySpeedTimeState();
        CameraManager* camera = CameraManager::Make(nullptr);
        ComponentController hero;
        hero.m_TeamType = TeamType::Hero;
        BM().HeroUnitMainSkillRun(&hero, false);
        EXPECT_EQ(BM().m_pMainSkillUnit, &hero);
        EXPECT_EQ(Clock(), TimeState::SkillSlow);
        EXPECT_FLOAT_EQ(eng::Engine::instance().timeScale(), c.scale);
        EXPECT_EQ(camera->focusState(), CameraManager::FocusState::Focusing);
        EXPECT_EQ(SkillManager::instance().calls, std::vector<std::string>{"pauseSkillControl(true)"});
        BM().EndHeroUnitMainSkillRun(&hero);
        EXPECT_EQ(Clock(), BattleManager::get_TimeState(c.speed));
        EXPECT_EQ(camera->focusState(), CameraManager::FocusState::Back);
    }
    // With the skill camera off the camera is still told, the time is not slowed.
    TearDown();
    SetUp();
    BM().battleState = S::Battle;
    BM().set_bSkillCameraEffectOff(true);
    CameraManager* camera = CameraManager::Make(nullptr);
    ComponentController hero;
    hero.m_TeamType = TeamType::Hero;
    BM().HeroUnitMainSkillRun(&hero, false);
    EXPECT_EQ(Clock(), TimeState::Normal);
    EXPECT_EQ(camera->focusState(), CameraManager::FocusState::OffRun);
    // Nothing in a raid boss stage or in the skill preview.
    for (bool raid : {true, false}) {
        TearDown();
        SetUp();
        BM().m_bRaidBossStg = raid;
        BM().battleState = raid ? S::StgBossBattle : S::UIBattle;
        BM().HeroUnitMainSkillRun(&hero, false);
        EXPECT_EQ(BM().m_pMainSkillUnit, nullptr);
        EXPECT_TRUE(SkillManager::instance().calls.empty());
        EXPECT_EQ(Clock(), TimeState::Normal);
    }
}

// Each wait of the load, initialise and start states gives up after 30 s of unscaled time with a
// line naming what did not come, and the battle is released back to the lobby.
TEST_F(BattleStateMachine, AWaitThatNeverEndsReleasesTheBattleBackToTheLobby) {
    struct Case {
        S state;
        const char* what;
        std::function<void()> block;
    };
    const Case cases[] = {
        {S::LoadUnit, "the unit models did not come within 30 s in battle state LoadUnit",
         [] {
             UnitPoolManager::instance().makePool(999990);  // no such model in any bundle
             UnitPoolManager::instance().loadUnitAsset();
         }},
        {S::LoadElbaBattleUnit, "the end of the loading lock did not come within 30 s in battle state LoadElbaBattleUnit",
         [] {
             UnitPoolManager::instance().m_bLoadComplete = true;
             UIManager::instance().loadingLock = true;
         }},
        {S::InitUserBattle, "the end of the map's camera animation did not come within 30 s in battle state InitUserBattle",
         [] {
             eng::Object* map = eng::Object::Create("Map_0");
             auto* info = map->AddComponent<MapInfo>();
             eng::Object* cam = eng::Object::Create("CameraAni", map);
             auto* ani = cam->AddComponent<eng::Animation>();
             ani->AddClip("Move1", 1000.f);
             info->m_MapCameraAnimation = ani;
             eng::Engine::instance().Step(kDt);  // the map comes alive and stops its clips
             ASSERT_TRUE(CastleManager::instance().isMapInfo());
             ani->Play("Move1");
         }},
        {S::InitBattle, "the end of the loading lock did not come within 30 s in battle state InitBattle",
         [] { UIManager::instance().loadingLock = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BattleStateName(c.state));
        TearDown();
        SetUp();
        platform::LogCapture log;
        Main::instance().mainState = MainState::Game;
        BM().set_BattleState(c.state);
        InGameItemManager::instance().setLoadItemObject();
        c.block();
        for (int i = 0; i < 29; ++i) Frame(1.f);
        EXPECT_EQ(BM().battleState, c.state);
        eng::Engine::instance().setTimeScale(0.f);  // the wait counts unscaled time
        Frame(1.f);
        Frame(1.f);
        EXPECT_EQ(BM().battleState, S::ReleaseBattle);
        EXPECT_FALSE(InGameItemManager::instance().hasItemTemplate());
        EXPECT_EQ(Main::instance().mainState, MainState::Menu);
        EXPECT_TRUE(log.containsSubstr(c.what));
    }
}

TEST_F(BattleStateMachine, TimedAndHeldSuccessors) {
    BattleManager& bm = BM();
    // The fifteen-unit round result shows 2 s, then the next round (its start moves on to the fight
    // at once) or, after the third, the result.
    for (auto round : {BattleManager::RankBattle15Round::Round1, BattleManager::RankBattle15Round::Round3}) {
        bm.m_RankBattle15Round = round;
        bm.set_BattleState(S::RankBattle15RoundEnd);
        eng::Object* fx = eng::Object::Create("RoundResult");
        bm.m_ResultObj = fx;
        Frame(1.f);
        EXPECT_EQ(bm.battleState, S::RankBattle15RoundEnd);
        Frame(1.f);
        const bool first = round == BattleManager::RankBattle15Round::Round1;
        EXPECT_EQ(bm.battleState, first ? S::RankBattle15 : S::RankBattle15Result);
        if (first) {
            EXPECT_EQ(bm.m_RankBattle15Round, BattleManager::RankBattle15Round::Round2);
        }
        EXPECT_EQ(bm.m_ResultObj.get(), nullptr);
        EXPECT_TRUE(fx->pendingDestroy());
    }
    // The start waits while the game is paused, and for the tutorial in the story state.
    bm.set_BattleState(S::Start);
    TimeManager::instance()->set_TimeState(TimeState::GamePause);
    Frame();
    EXPECT_EQ(bm.battleState, S::Start);
    TimeManager::instance()->set_TimeState(TimeState::GameResume);
    Frame();
    EXPECT_EQ(bm.battleState, S::Battle);
    SetFixtureTutorial(true);
    bm.battleState = S::Story;  // a story tutorial started by the round's key
    Frame();
    EXPECT_EQ(bm.battleState, S::Story);
    SetFixtureTutorial(false);
    Frame();
    EXPECT_EQ(bm.battleState, S::Start);
    // The boss effect's end goes on to the comic (none here, so the story and the start follow).
    bm.set_BattleState(S::BossEffect);
    bm.endBossEffect();
    const std::vector<S> tail(bm.states().end() - 4, bm.states().end());
    EXPECT_EQ(tail, (std::vector<S>{S::BossEffect, S::Cartoon, S::Story, S::Start}));
}

TEST_F(BattleStateMachine, ARestartKeepsTheBattleObjectAndFreshMakesItNew) {
    BattleManager* before = &BM();
    BM().nSpeedUp = 3;
    Main::instance().mainState = MainState::Game;
    BM().battleState = S::Battle;
    ThreeBattleManager::instance().JoinPvp = true;
    ThreeBattleManager::instance().battleEnemyUser(std::make_shared<RankUserData>());
    GameContext::current().Restart();
    EXPECT_EQ(&BM(), before);
    EXPECT_EQ(BM().nSpeedUp, 3);
    EXPECT_EQ(BM().battleState, S::ReleaseBattle);  // the battle itself was released
    EXPECT_EQ(ThreeBattleManager::instance().battleEnemyUser(), nullptr);  // the three-lane match ended too
    EXPECT_FALSE(ThreeBattleManager::instance().JoinPvp);
    GameContext::current().Fresh();
    EXPECT_EQ(BM().nSpeedUp, 0);
    EXPECT_EQ(BM().battleState, S::Init);
}

TEST_F(BattleStateMachine, SkippingABossOpeningEndsItWhereTheFightGoesOn) {
    struct Case {
        S from;
        BattleRound round;
        std::vector<S> sets;  // the states the skip sets (each state's own entry may go on from there)
        bool roundAgain;      // the round's monsters were let go to come again with its move
    };
    const Case cases[] = {
        {S::MoveRaidBattle, BattleRound::Round1, {S::GuildRaid}, false},
        {S::MoveServerWorldBossBattle, BattleRound::Round1, {S::ServerWorldBossBattle}, false},
        {S::MoveBattle, BattleRound::Round1, {S::Story}, false},
        {S::Cartoon, BattleRound::Round1, {S::Story}, false},
        {S::Move_CTBoss, BattleRound::Round1, {S::Start_CTBoss}, false},
        {S::Cartoon_CTBoss, BattleRound::Round1, {S::Start_CTBoss}, false},
        {S::Move_CTBoss, BattleRound::Round2, {S::Battle_CTBoss}, false},
        // A later round's comic: the round comes in again by its move, and that is skipped too.
        {S::Cartoon_CTBoss, BattleRound::Round2, {S::Move_CTBoss, S::Battle_CTBoss}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(BattleStateName(c.from)) + " in round " + std::to_string(int(c.round)));
        TearDown();
        SetUp();
        UnitManager& units = UnitManager::instance();
        units.monUnitList.push_back(UnitShell({.name = "Boss"}));
        ComponentController* boss = units.monUnitList.back().get();
        AddCoreComponents(boss, nullptr, nullptr, {.body = true, .buffs = false});
        boss->set_AIState(AIState::MovePoint);
        units.heroUnitList.push_back(UnitShell({.name = "Hero", .pos = eng::Vector3{300.f, 0.f, 40.f}, .team = TeamType::Hero}));
        ComponentController* hero = units.heroUnitList.back().get();
        AddCoreComponents(hero, nullptr, nullptr, {.body = true, .buffs = false});
        eng::Object* comic = eng::Object::Create("Comic");
        BM().m_CartoonStory = eng::Ref<eng::Object>(comic);
        BM().battleState = c.from;
        BM().battleRound = c.round;
        const bool ctBoss = c.from == S::Move_CTBoss || c.from == S::Cartoon_CTBoss;
        const eng::Vector3 place = ctBoss ? CastleManager::instance().getHeroStartPos(c.round, hero->roundStartPos())
                                          : hero->get_TargetPos();

        std::vector<S> entered;
        BattleManager::onStateEntered = [&entered](S s) { entered.push_back(s); };
        BM().skip_BossRaid();
        BattleManager::onStateEntered = nullptr;
        ASSERT_GE(entered.size(), c.sets.size());
        EXPECT_EQ(std::vector<S>(entered.begin(), entered.begin() + std::ptrdiff_t(c.sets.size())), c.sets);
        EXPECT_EQ(BM().m_CartoonStory.get(), nullptr) << "the comic goes";
        EXPECT_EQ(hero->get_Pos(), place) << "the hero stands where the fight starts";
        if (c.roundAgain) {
            EXPECT_TRUE(units.monUnitList.empty()) << "the round's monsters were let go";
        } else {
            ASSERT_EQ(units.monUnitList.size(), 1u);
            EXPECT_EQ(boss->get_AIState(), AIState::IDLE) << "the boss's opening motion ends";
        }
    }
}

// A boss with no motion of its own ends its entrance as if its motion had ended; the touch that
// the entrance holds back comes back with its end.
TEST_F(BattleStateMachine, ABossWithoutAMotionEndsItsEntranceAndTheBattleGoesOn) {
    UnitManager& units = UnitManager::instance();
    units.monUnitList.push_back(UnitShell({.name = "Boss"}));
    ComponentController* boss = units.monUnitList.back().get();
    AddCoreComponents(boss, nullptr, nullptr, {.buffs = false});
    ASSERT_EQ(boss->m_pObj->GetComponentInChildren<eng::Animation>(), nullptr);
    BM().m_pBossCon = boss;
    BM().set_BattleState(S::BossEffect);
    Frame();
    EXPECT_FALSE(eng::Input::instance().enabled()) << "no touch during the entrance";
    for (int i = 0; i < 10 && BM().battleState == S::BossEffect; ++i) Frame();
    EXPECT_NE(BM().battleState, S::BossEffect);
    const std::vector<S>& seen = BM().states();
    const auto at = std::find(seen.begin(), seen.end(), S::BossEffect);
    ASSERT_NE(at, seen.end());
    ASSERT_NE(at + 1, seen.end());
    EXPECT_EQ(*(at + 1), S::Cartoon);
    EXPECT_TRUE(eng::Input::instance().enabled());
    EXPECT_EQ(eng::FindObjectOfType<BossEffect>(true), nullptr) << "the entrance removed itself";
    EXPECT_EQ(boss->m_pObj->transform().Find("CameraDummy"), nullptr);
}
