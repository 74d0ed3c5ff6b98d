// A stage battle from its load state to its result: the set-up, the rounds with their moves, the
// boss entrance, the end tests, the win effect, the clear with its stars, and the release. The
// fights are decided by the test (units have no fighting AI of their own yet): it fells the side
// that is to lose.
#include "battle/stage/PlayedStage.h"

#include <algorithm>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/fx/BossEffect.h"
#include "battle/flow/fx/CameraManager.h"
#include "data/rows/HeroTables.h"
#include "engine/Input.h"
#include "battle/units/BattleTrace.h"
#include "engine/Random.h"
#include "data/text/TextData.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TempDir.h"

namespace {
using S = BattleState;
using R = BattleRound;

class StageRun : public PlayedStage {
protected:
    void SetUp() override {
        PlayedStage::SetUp();
        // The heroes of the fixture account (1, 2, 5, 7) and hero 3 for a party of five.
        SeatParty({1, 2, 3, 5, 7}, 10, {}, true);
    }

    // Runs the battle from its load state, felling the monsters of every round (or the heroes) by
    // lethal hits, until the result state has opened its screen or the frame budget runs out.
    // `records` stand for the stage's own monster list when given.
    // The trace is the caller's to start and stop.
    StageOutcome Run(int32_t stageIndex, std::vector<int32_t> party, bool heroesLose = false, int maxFrames = 30 * 120,
                     const JsonValue* records = nullptr) {
        return PlayToEnd({
            .stage = stageIndex,
            .party = std::move(party),
            .records = records,
            .trace = false,
            // The blows land on a round's second fighting frame, so the round clock has run
            // by the game speed before the deaths play.
            .afterFrame =
                [heroesLose, fighting = 0](int) mutable {
                    const S s = BM().battleState;
                    if (s != S::Battle && s != S::StgBossBattle) {
                        fighting = 0;
                        return;
                    }
                    if (++fighting >= 2) KillAll(heroesLose ? Units().heroUnitList : Units().monUnitList);
                },
            .maxFrames = maxFrames,
        });
    }
    static std::vector<S> Flow() {
        std::vector<S> out;
        for (S s : BM().states())
            if (s != S::Init) out.push_back(s);
        return out;
    }
};
}  // namespace

TEST_F(StageRun, StageSixtyNineFromItsLoadToItsClear) {
    Run(69, {1, 2, 3, 5, 7});
    const std::vector<S> expected = {
        S::LoadUnit, S::InitBattle,                                                           // set-up
        S::MoveBattle, S::Cartoon, S::Story, S::Start, S::Battle, S::WaitResult, S::NextMoveWait,  // round 1
        S::MoveBattle, S::Cartoon, S::Story, S::Start, S::Battle, S::WaitResult, S::NextMoveWait,  // round 2
        S::MoveBattle, S::BossEffect, S::Cartoon, S::Story, S::Start, S::Battle, S::WinEffect,     // round 3
        S::WaitResult, S::Clear};
    EXPECT_EQ(Flow(), expected);
    EXPECT_EQ(BM().battleRound, R::Finish);
    EXPECT_EQ(GameData::StageStarNum, 3);  // all five stand
    EXPECT_TRUE(GameData::bFirstClear);
    EXPECT_EQ(UserMain::instance().get_StageStarNum(69), 3);
    // The story keys of an uncleared stage before and after each round.
    const std::vector<std::string> keys = {
        "TutoStoryStartCheck:69_1_S", "TutoStoryStartCheck:69_1_E", "TutoStoryStartCheck:69_2_S",
        "TutoStoryStartCheck:69_2_E", "TutoStoryStartCheck:69_3_S", "TutoStoryStartCheck:69_3_E"};
    EXPECT_EQ(TutoManager::instance().startChecks(), keys);
    // The heroes stood on map slots 3, 1, 0, 2, 4 in party order.
    std::vector<int32_t> slots;
    for (const auto& u : Units().heroUnitList) slots.push_back(u->roundStartPos());
    EXPECT_EQ(slots, (std::vector<int32_t>{3, 1, 0, 2, 4}));
    EXPECT_EQ(SoundManager::instance().bgmSoundIndex(), SoundIndex::BGM_PVP);  // stage 5: odd

    // Released: no unit, no pooled model, no wave entry, no map, normal time.
    BM().set_BattleState(S::ReleaseBattle);
    EXPECT_TRUE(Units().heroUnitList.empty() && Units().monUnitList.empty() && Units().noTouchMonList.empty());
    EXPECT_TRUE(UnitPoolManager::instance().unitList.empty());
    EXPECT_TRUE(StageManager::instance().waveTimeList()->empty());
    EXPECT_FALSE(CastleManager::instance().isMapInfo());
    EXPECT_EQ(TimeManager::instance()->timeState(), TimeState::Normal);
}

// The boss's entrance swings the camera onto the boss and shows its banner; the battle goes on
// only once the boss's motion has ended and the camera is back.
TEST_F(StageRun, TheBossEntranceShowsTheBannerAndWaitsForTheCameraToComeBack) {
    int entranceFrames = 0, touchOffFrames = 0;
    bool focused = false, cameraBackAtEnd = false;
    std::string banner, expected;
    S before = S::Init;
    PlayToEnd({
        .stage = 69,
        .party = {1, 2, 3, 5, 7},
        .trace = false,
        .afterFrame =
            [&, fighting = 0](int) mutable {
                const S s = BM().battleState;
                CameraManager* camera = CameraManager::instance();
                if (s == S::BossEffect) {
                    ++entranceFrames;
                    focused = focused || (camera && camera->isCameraFocusing());
                    if (!eng::Input::instance().enabled()) ++touchOffFrames;
                    if (BossEffect* fx = eng::FindObjectOfType<BossEffect>(); fx && fx->m_BossEffect.get())
                        if (auto* name = fx->m_BossEffect.get()->GetComponent<BossNameEffect>())
                            banner = BossNameEffect::NameSprite(name->m_nAssetID);
                    if (const UnitTableData* row = BM().m_pBossCon ? BM().m_pBossCon->get_UnitTable() : nullptr)
                        expected = BossNameEffect::NameSprite(row->assetID / 10);
                } else if (before == S::BossEffect) {
                    cameraBackAtEnd = camera && !camera->isCameraFocusing();
                }
                before = s;
                if (s != S::Battle && s != S::StgBossBattle) {
                    fighting = 0;
                    return;
                }
                if (++fighting >= 2) KillAll(Units().monUnitList);
            },
        // The battle's cameras, which the entrance moves.
        .loaded = [] { CameraManager::Make(nullptr); },
    });
    EXPECT_GT(entranceFrames, 1);
    EXPECT_TRUE(focused) << "the camera swings to the boss";
    EXPECT_GE(touchOffFrames, entranceFrames - 1) << "no touch while the boss enters";
    EXPECT_TRUE(cameraBackAtEnd) << "the battle goes on with the camera back";
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(banner, expected);
    EXPECT_TRUE(eng::Input::instance().enabled());
}

// The boss leaves with its round's monsters: the next round's move does not bring its entrance again.
TEST_F(StageRun, ABossOfRoundTwoHasOneEntrance) {
    JsonValue records = Records(69);
    for (JsonValue& r : records) {
        const int32_t round = r["Rnd"].get<int32_t>(), slot = r["MonLoc"].get<int32_t>();
        if (slot == 3 && round >= 2) r["Rnd"] = round == 2 ? 3 : 2;  // boss 259 and round 2's third swap rounds
    }
    Run(69, {1, 2, 3, 5, 7}, false, 30 * 120, &records);
    const std::vector<S> flow = Flow();
    std::vector<size_t> moves;
    for (size_t i = 0; i < flow.size(); ++i)
        if (flow[i] == S::MoveBattle) moves.push_back(i);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(std::count(flow.begin(), flow.end(), S::BossEffect), 1);
    EXPECT_EQ(flow[moves[1] + 1], S::BossEffect);  // round 2's move
    EXPECT_EQ(flow[moves[2] + 1], S::Cartoon);
    EXPECT_EQ(flow.back(), S::Clear);
}

TEST_F(StageRun, AStageThePartyCannotWinEndsInTheLoss) {
    Run(67, {1, 2, 3, 5, 7}, true);
    const std::vector<S> flow = Flow();
    ASSERT_GE(flow.size(), 3u);
    EXPECT_EQ(std::vector<S>(flow.end() - 3, flow.end()), (std::vector<S>{S::Battle, S::WaitResult, S::Lose}));
    EXPECT_EQ(BM().battleRound, R::Round1);
    EXPECT_EQ(GameData::StageStarNum, 0);
    EXPECT_EQ(SoundManager::instance().bgmSoundIndex(), SoundIndex::BGM_PVP);  // stage 3
}

TEST_F(StageRun, ARoundWithoutRecordsEndsAtOnce) {
    Run(68, {1, 2});
    const std::vector<S> flow = Flow();
    // Round 2 has no records: its fight is won on its first frame.
    EXPECT_EQ(flow.back(), S::Clear);
    EXPECT_EQ(SoundManager::instance().bgmSoundIndex(), SoundIndex::BGM_Battle);  // stage 4
}

TEST_F(StageRun, PartySlotsAndSkippedEntries) {
    struct Case {
        std::vector<int32_t> party;
        std::vector<int32_t> slots;
    };
    const Case cases[] = {
        {{1, 2, 5}, {3, 0, 4}},
        {{7}, {0}},
        {{1, 0, 9, 2}, {3, 2}},  // 0 and the hero not owned are skipped, the others keep their places
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        SelectStage(66);
        GameData::battlePartyList = c.party;
        BM().set_BattleState(S::LoadUnit);
        for (int i = 0; i < 120 && BM().battleState == S::LoadUnit; ++i) Frame();
        ASSERT_EQ(BM().battleState, S::InitBattle);
        std::vector<int32_t> slots;
        for (const auto& u : Units().heroUnitList) slots.push_back(u->roundStartPos());
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(BM().m_nMyTeamCount, int32_t(c.slots.size()));
    }
}

TEST_F(StageRun, StarsByTheHeroesStanding) {
    GameData::battlePartyList = std::vector<int32_t>{1, 2, 3, 5, 7};
    struct Case {
        int32_t stage, standing, stars;
    };
    for (const Case& c : {Case{74, 5, 3}, Case{74, 4, 2}, Case{74, 3, 1}, Case{74, 1, 1}, Case{70, 1, 3}, Case{65, 2, 3}}) {
        GameData::SelectStage = StageData(c.stage);
        BM().m_nMyTeamCount = c.standing;
        EXPECT_EQ(BM().get_BattleStarNum(), c.stars) << c.stage << " " << c.standing;
    }
}

TEST_F(StageRun, AClearedStageOffersNoStoryKeysAndThePrologueLosesItsWin) {
    UserMain::instance().set_StageStarNum(66, 2);
    SelectStage(66);
    BM().battleRound = R::Round1;
    BM().set_BattleState(S::Story);
    EXPECT_EQ(BM().battleState, S::Start);
    BM().battleResult = BattleResult::Win;
    BM().battleRound = R::Round2;
    BM().set_BattleState(S::WaitResult);
    EXPECT_TRUE(TutoManager::instance().startChecks().empty());

    // No story stage cleared and the first-hero choice not made: beating every enemy loses.
    UserMain::instance().m_TtlFlg = 0;
    BM().battleResult = BattleResult::None;
    BM().battleRound = R::Round1;
    BM().set_BattleState(S::Battle);
    BM().m_nMyTeamCount = 1;
    BM().m_nEnemyTeamCount = 0;
    BM().roundPlayTime = 50.f;
    Frame();
    EXPECT_EQ(BM().battleResult, BattleResult::Lose);
    EXPECT_EQ(BM().battleState, S::WaitResult);
}

TEST_F(StageRun, SpeedAutoAndSkillCameraBySetUpState) {
    struct Case {
        S load, init;
        bool bossHud, savedAuto;
        int32_t speed;
        bool autoOn, cameraOff;
    };
    GameData::nSpeedUp = 3;
    const Case cases[] = {
        {S::LoadUnit, S::InitBattle, false, true, 3, true, false},
        {S::LoadUnit, S::InitBattle, true, false, 1, false, false},  // the boss HUD: speed 1
        {S::Load_CTBossUnit, S::Init_CTBoss, false, true, 1, true, false},
        {S::LoadChallengeTowerBattleUnit, S::initChallengeTowerBattle, false, true, 1, false, false},
        {S::LoadGuildRaidUnit, S::InitGuildRaid, false, false, 3, false, true},
        {S::LoadThreeBattleUnit, S::InitThreeBattle, false, true, 1, true, true},
        {S::LoadServerWorldBossBattleUnit, S::InitServerWorldBossBattle, false, true, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BattleStateName(c.init));
        GameData::bBattleAuto = c.savedAuto;
        BM().battleState = c.load;
        BM().set_Battle(c.bossHud ? UI_InfoType::InGameBossUI : UI_InfoType::InGameUI);
        BM().battleState = c.init;
        BM().Init_Battle();
        EXPECT_EQ(BM().nSpeedUp, c.speed);
        EXPECT_EQ(BM().bAuto, c.autoOn);
        EXPECT_EQ(BM().bSkillCameraEffectOff(), c.cameraOff);
    }
    platform::Settings::instance().SetInt(TextData::SkillCameraKey, 1);
    BM().battleState = S::InitBattle;
    BM().Init_Battle();
    EXPECT_TRUE(BM().bSkillCameraEffectOff());
}

TEST_F(StageRun, TheSameSeedClockAndInputsGiveTheSameTraceHash) {
    auto run = [&](int32_t presentationSeed, int32_t speed) {
        TearDown();
        SetUp();
        eng::Random::instance().InitState(7);
        eng::Random::presentation().InitState(presentationSeed);
        GameData::nSpeedUp = speed;
        UserMain::instance().set_StageStarNum(66, 1);  // the HUD applies the speed once 1-2 is cleared
        BattleTrace::instance().Start();
        Run(69, {1, 2, 3, 5, 7});
        BattleTrace::instance().Stop();
        EXPECT_EQ(BM().battleState, S::Clear);
        return BattleTrace::instance().hash();
    };
    const uint64_t first = run(1, 1);
    EXPECT_EQ(run(1, 1), first);
    EXPECT_EQ(run(99, 1), first);  // the presentation stream places numbers only
    const uint64_t fast = run(1, 3);
    EXPECT_NE(fast, first);
    EXPECT_EQ(run(1, 3), fast);
}

TEST_F(StageRun, RoundTwoWonWithTimeLeftWaitsASecondThenMovesOn) {
    SelectStage(69);
    BM().battleState = S::Battle;
    BM().battleRound = R::Round2;
    BM().roundPlayTime = 40.f;
    BM().m_nMyTeamCount = 5;
    BM().m_nEnemyTeamCount = 0;
    Frame();
    EXPECT_EQ(BM().battleRound, R::Round3);
    ASSERT_EQ(BM().battleState, S::WaitResult);
    int frames = 0;
    while (BM().battleState == S::WaitResult && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);  // one second of game time
    EXPECT_EQ(BM().battleState, S::NextMoveWait);
    Frame();
    EXPECT_EQ(BM().battleState, S::MoveBattle);
}

TEST_F(StageRun, TimeOutsByMode) {
    // A stage round whose time runs out with enemies left is lost by time.
    SelectStage(69);
    BM().battleState = S::Battle;
    BM().battleRound = R::Round1;
    BM().roundPlayTime = 0.01f;
    BM().m_nMyTeamCount = BM().m_nEnemyTeamCount = 2;
    Frame();
    EXPECT_TRUE(BM().m_bTimeOver);
    EXPECT_EQ(BM().battleResult, BattleResult::Lose);
    EXPECT_EQ(BM().battleState, S::WaitResult);
    // A daily dungeon has no time limit.
    SelectStage(8257);
    BM().set_BattleState(S::Battle);
    BM().battleResult = BattleResult::None;
    BM().m_bTimeOver = false;
    BM().roundPlayTime = 0.f;
    BM().m_nMyTeamCount = BM().m_nEnemyTeamCount = 1;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(BM().battleState, S::Battle);
    EXPECT_FALSE(BM().m_bTimeOver);
}

TEST_F(StageRun, TheWinEffectTurnsMovesLinesUpPosesAndTheClearFollows) {
    SelectStage(69);
    GameData::battlePartyList = std::vector<int32_t>{1, 2, 3, 5, 7};
    BM().set_BattleState(S::LoadUnit);
    for (int i = 0; i < 30 * 60 && BM().battleState != S::WinEffect; ++i) {
        Frame();
        if (BM().battleState == S::Battle) KillAll(Units().monUnitList);
    }
    ASSERT_EQ(BM().battleState, S::WinEffect);
    using E = BattleManager::EffectState;
    std::vector<std::pair<E, int>> phases;  // each sub-step and the frames it lasted
    while (BM().battleState == S::WinEffect && phases.size() < 10) {
        const E e = BM().m_EffectState;
        if (phases.empty() || phases.back().first != e) phases.emplace_back(e, 0);
        ++phases.back().second;
        Frame();
    }
    ASSERT_GE(phases.size(), 4u);
    EXPECT_EQ(phases[0], std::make_pair(E::Init, 1));
    EXPECT_EQ(phases[1].first, E::Play);
    EXPECT_NEAR(phases[1].second * kStep * 0.9f, 0.75f, 2 * kStep);  // the turn runs in slow time (0.9)
    EXPECT_EQ(phases[2].first, E::Play2);
    EXPECT_GE(phases[2].second, 15);
    EXPECT_EQ(phases.back().first, E::Play3);
    // The pose: 1 s once every hero stood idle, 2 s when the 7 s line-up limit ended it.
    const float pose = phases.back().second * kStep;
    EXPECT_TRUE(std::abs(pose - 1.f) < 2 * kStep || std::abs(pose - 2.f) < 2 * kStep) << pose;
    const float lineUp = (phases[1].second * 0.9f + phases[2].second) * kStep;
    EXPECT_LE(lineUp, 7.f + 2 * kStep);
    EXPECT_EQ(BM().battleState, S::WaitResult);
    Frame();
    EXPECT_EQ(BM().battleState, S::Clear);
}
