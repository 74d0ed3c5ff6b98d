// The clear result over the local game server: what the stage end reply grants, how it is shown,
// the ways on (OK, Retry, Next) by stage kind, the help-request clear, the gamble hand-over, auto
// retry and a refused stage end.
#include <cmath>
#include <memory>

#include "ResultHarness.h"
#include "battle/flow/BattleManager.h"
#include "player/heroes/UnitData.h"
#include "social/RequestData.h"

namespace {

using K = UI_InfoType;
using S = Result_Clear::UIState;
constexpr int32_t kBoss1_5 = 69;    // boss stage; its reply grants gold, four kinds of items and experience
constexpr int32_t kNormal1_2 = 66;  // no boss: never offers Retry
constexpr int32_t kNormal1_6 = 70;  // its reply offers a gamble on a boss drop

}  // namespace

class ClearResult : public ResultE2E {};

TEST_F(ClearResult, ShowsTheGainsOfTheReplyAndAppliesItsTotals) {
    LogIn();
    ASSERT_EQ(UserMain::instance().playerExp(), 2150);
    FinishBattle(kBoss1_5, 3);
    Result_Clear* screen = OpenClear();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->uiState(), S::End);

    const std::vector<JsonValue> ends = StageEnds();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["StgIdx"], kBoss1_5);
    EXPECT_EQ(ends[0]["StgClr"], 3);
    EXPECT_FALSE(ends[0].contains("ReqUserID"));

    // Gains are the reply's totals less what was held; gold only as text.
    EXPECT_EQ(LabelText("ResultObj/getExp"), "+180");
    EXPECT_EQ(LabelText("ResultObj/getGold"), "+1200");
    using I = std::tuple<MoneyType, int32_t, int64_t>;
    EXPECT_EQ(ItemIcons(*screen), (std::vector<I>{{MoneyType::SoStn, 1, 3},
                                                  {MoneyType::PmtMtr, 101, 2},
                                                  {MoneyType::UpMtr, 17, 1},
                                                  {MoneyType::EtcIt, 65, 1}}));
    // Four icons: the row centred, revealed with the effect and the sound.
    const float first = screen->m_aItemList.front()->transform().localPosition().x;
    EXPECT_FLOAT_EQ(first, 95.f * 0.5f - 95.f * 4 * 0.5f);
    EXPECT_FLOAT_EQ(screen->m_GetItemListScrollableArea->contentHeight, 5.f + 95.f * 4);
    for (const auto& icon : screen->m_aItemList) EXPECT_TRUE(icon->object()->activeSelf());
    EXPECT_TRUE(EffectAsked("Effect/UI/HorizonEffect"));
    EXPECT_TRUE(Played(SoundIndex::Skill_levup));
    EXPECT_TRUE(Played(SoundIndex::Gacha_hero));
    EXPECT_EQ(LabelText("ResultObj/WtBell"), std::to_string(TableDataManager::instance().get_StageTableData(kBoss1_5)->needPoint()));

    // The account takes the new totals; each party hero its new experience.
    UserMain& user = UserMain::instance();
    EXPECT_EQ(user.playerExp(), 2330);
    EXPECT_EQ(user.playerPoint(MoneyType::Gold), 5000001200);
    EXPECT_EQ(user.get_ItemCount(MoneyType::PmtMtr, 101), 14);
    EXPECT_EQ(user.get_UnitData(1)->exp(), 300);
    EXPECT_EQ(user.get_UnitData(2)->exp(), 220);
    ASSERT_EQ(screen->m_aUnitList.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(screen->m_aUnitList[i]->transform().localPosition().x, -125.f + 125.f * float(i));

    // The stars land one after another, each with its sound.
    RunUntil([] { return false; }, 40);
    int shown = 0;
    for (const auto& star : screen->m_aStar) shown += star->object()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(std::count(SoundManager::instance().playedSounds().begin(), SoundManager::instance().playedSounds().end(),
                         SoundIndex::Star_result),
              3);
    EXPECT_NEAR(screen->m_aStar[2]->transform().localScale().x, 1.f, 1e-3f);

    // OK: back to the lobby on the saved stack.
    ASSERT_TRUE(Click(Result_Clear::kOk));
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
    EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
}

TEST_F(ClearResult, TheWaysOnDependOnTheStageKind) {
    LogIn();
    UserMain& user = UserMain::instance();
    struct Case {
        const char* what;
        int32_t stage;
        int32_t stars;
        int32_t entriesLeft;  // daily dungeon entries left today
        std::vector<std::pair<std::string, float>> buttons;
        bool guide;
    };
    const std::vector<Case> cases = {
        {"boss stage", kBoss1_5, 3, 0, {{"Btn_Retry", -192.f}, {"Btn_Next", -5.f}, {"Btn_Ok", 174.f}}, false},
        {"story stage without a boss", kNormal1_2, 2, 0, {{"Btn_Next", -114.f}, {"Btn_Ok", 114.f}}, true},
        // A dungeon has no next stage to offer.
        {"daily dungeon, one entry left", 8257, 3, 1, {{"Btn_Ok", 0.f}}, false},
        {"daily dungeon, two entries left", 8257, 3, 2, {{"Btn_Retry", -104.f}, {"Btn_Ok", 114.f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.entriesLeft > 0) {
            JsonValue list;
            ASSERT_TRUE(JsonParse(R"({"ComStgLst": [[8256, 0, 16777215, 5, 0, 0, "", "", "Gold Mine", "Gold every day.", "world/d1.png", )" +
                                      std::to_string(c.entriesLeft) + "]]}",
                                  list));
            user.set_DungeonData(list);
        }
        FinishBattle(c.stage, c.stars);
        ASSERT_NE(OpenClear(S::None), nullptr);
        EXPECT_EQ(ClearButtons(), c.buttons);
        EXPECT_EQ(Visible(Result_Clear::kGameGuide), c.guide);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Main::instance().mainState, MainState::Menu);
    }
}

TEST_F(ClearResult, AHelpRequestClearSendsItsRequestAndOffersOnlyOk) {
    LogIn();
    for (int32_t stars : {2, 3}) {
        SCOPED_TRACE(stars);
        FinishBattle(kBoss1_5, stars);
        GameData::SelRequestData = std::make_shared<RequestData>(33, kBoss1_5, 2002);
        ASSERT_NE(OpenClear(), nullptr);
        const std::vector<JsonValue> ends = StageEnds();
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0]["StgClr"], stars == 3 ? 3 : 0);
        EXPECT_EQ(ends[0]["ReqUserID"], 2002);
        EXPECT_EQ(ends[0]["ReqIdx"], 33);
        EXPECT_EQ(PopupText(), stars == 3 ? "Request cleared with three stars." : "Request cleared, but not with three stars.");
        EXPECT_EQ(ClearButtons(), (std::vector<std::pair<std::string, float>>{{"Btn_Ok", 0.f}}));
        PopUpManager::instance().releaseAllPopUp();
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Main::instance().mainState, MainState::Menu);
        EXPECT_FALSE(GameData::SelRequestData);  // the release forgets the request
    }
}

TEST_F(ClearResult, DropsLaidOutByCountAndAReplyWithoutTheAccountRecordChangesNothing) {
    LogIn();
    UserMain& user = UserMain::instance();
    // No drops, no account record: no icons, no reveal, nothing of the account changed.
    server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, "Goods": [[3, 5000000000]]}})");
    FinishBattle(kBoss1_5, 3);
    Result_Clear* screen = OpenClear();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->m_aItemList.empty());
    EXPECT_FLOAT_EQ(screen->m_GetItemListScrollableArea->contentHeight, 5.f);
    EXPECT_FALSE(EffectAsked("Effect/UI/HorizonEffect"));
    EXPECT_FALSE(Played(SoundIndex::Skill_levup));
    EXPECT_EQ(LabelText("ResultObj/getExp"), "+0");
    EXPECT_EQ(LabelText("ResultObj/getGold"), "+0");
    EXPECT_EQ(user.playerLv(), 14);
    EXPECT_EQ(user.playerExp(), 2150);
    EXPECT_EQ(user.playerPoint(MoneyType::WtBell), 41);
    // No hero list in the reply: the icons stay, the heroes keep their experience.
    EXPECT_EQ(screen->m_aUnitList.size(), 3u);
    EXPECT_EQ(user.get_UnitData(1)->exp(), 120);
    ASSERT_TRUE(Click(Result_Clear::kOk));

    // Six drops: the row starts at the area's left edge.
    server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, "UserInfo": {"UserLv": 14, "UserExp": 2150, "WtBell": 41},
        "PmtMtrLst": [[101, 13], [102, 6], [201, 4]], "UpMtrLst": [[1, 5], [2, 3]], "EtcItLst": [[1, 4]]}})");
    FinishBattle(kBoss1_5, 3);
    screen = OpenClear();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->m_aItemList.size(), 6u);
    EXPECT_FLOAT_EQ(screen->m_aItemList.front()->transform().localPosition().x, 5.f - 480.f * 0.5f + 90.f * 0.5f);
    EXPECT_FLOAT_EQ(screen->m_aItemList.back()->transform().localPosition().x, 5.f - 480.f * 0.5f + 90.f * 0.5f + 95.f * 5);
    EXPECT_FLOAT_EQ(screen->m_GetItemListScrollableArea->contentHeight, 5.f + 95.f * 6);
}

TEST_F(ClearResult, ABossDropIsStakedInTheGambleAndTheRewardsFollowALostGamble) {
    LogIn();
    FinishBattle(kNormal1_6, 3);
    Result_Clear* screen = OpenClear();
    ASSERT_NE(screen, nullptr);
    // Both an equipment material and clear tickets: the later source, the tickets, is staked.
    ASSERT_TRUE(GameData::GambleData);
    EXPECT_EQ(GameData::GambleData->getItemData().itemIconType(), MoneyType::ClrTk);
    EXPECT_EQ(GameData::GambleData->getItemData().itemCount(), 2);
    EXPECT_EQ(GameData::GambleData->maxGambleNum(), 8);
    EXPECT_EQ(GameData::GambleData->colorHistoryList(), (std::vector<CardColor>{CardColor::Blue, CardColor::Red, CardColor::Blue}));
    EXPECT_FALSE(GameData::GambleData->bSuccess());
    EXPECT_FALSE(GameData::GambleData->resultItemData());
    // The panel closed as a lost gamble; the rewards are presented.
    EXPECT_EQ(screen->uiState(), S::End);
    EXPECT_FALSE(screen->m_ResultGamble.get());
    EXPECT_TRUE(screen->m_ResultObj->activeSelf());
    using I = std::tuple<MoneyType, int32_t, int64_t>;
    EXPECT_EQ(ItemIcons(*screen), (std::vector<I>{{MoneyType::UpMtr, 17, 1}, {MoneyType::ClrTk, 0, 1}}));
}

TEST_F(ClearResult, AutoRetryPressesRetryUntilTheTwentiethStart) {
    LogIn();
    // Retry after the reveal: the stage's information and party screens on the restored stack.
    UI().start_AutoRetry(DungeonType::Normal, 4);
    GameData::nAutoRetryCount = 19;
    FinishBattle(kBoss1_5, 3);
    Open(UI_InfoType::BattleWin);
    ASSERT_TRUE(RunUntil([] { return Stack().back() == K::NormalStageSetPartyEnter; }, 600));
    EXPECT_EQ(Stack().front(), K::Lobby_Menu);
    EXPECT_TRUE(GameData::bAutoRetry);
    UI().stop_AutoRetry();

    // At the twentieth start auto retry stops and the screen waits; the back key does nothing
    // during auto retry and acts as OK after it.
    Restart();
    LogIn();
    UI().start_AutoRetry(DungeonType::Normal, 4);
    GameData::nAutoRetryCount = 20;
    FinishBattle(kBoss1_5, 3);
    Open(UI_InfoType::BattleWin);
    Back();
    EXPECT_TRUE(dynamic_cast<Result_Clear*>(UI().NowUiBase()));
    auto* screen = dynamic_cast<Result_Clear*>(UI().NowUiBase());
    ASSERT_NE(screen, nullptr);
    eng::Ref<Result_Clear> ref(screen);
    ASSERT_TRUE(RunUntil([&] { return ref.get() && ref->uiState() == S::End; }, 600));
    EXPECT_FALSE(GameData::bAutoRetry);
    EXPECT_EQ(GameData::nAutoRetryCount, 0);
    EXPECT_TRUE(dynamic_cast<Result_Clear*>(UI().NowUiBase()));
    Back();
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
}

TEST_F(ClearResult, RetryAndNextReopenTheStageScreens) {
    LogIn();
    FinishBattle(kBoss1_5, 3);
    ASSERT_NE(OpenClear(), nullptr);
    ASSERT_TRUE(Click(Result_Clear::kRetry));
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack().front(), K::Lobby_Menu);
    EXPECT_EQ(Stack().back(), K::NormalStageSetPartyEnter);
    EXPECT_TRUE(dynamic_cast<UI_NormalStgEnterSetParty*>(UI().NowUiBase()));
    EXPECT_EQ(GameData::SelectStage->stageIndex(), kBoss1_5);

    Restart(true);
    LogIn();
    FinishBattle(kBoss1_5, 3);
    ASSERT_NE(OpenClear(), nullptr);
    ASSERT_TRUE(Click(Result_Clear::kNext));
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::NormalStageInfoEnter}));
    // The account's next stage: the first one without stars.
    EXPECT_EQ(GameData::SelectStage->stageIndex(), 72);
    auto* info = dynamic_cast<UI_NormalStgEnterInfo*>(UI().NowUiBase());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->stageIndex(), 72);
}

TEST_F(ClearResult, ARefusedStageEndEndsTheBattleAtOnce) {
    LogIn();
    server->setFault({"StgEnd", testserver::FaultKind::ResultCode, 301, 1});
    FinishBattle(kBoss1_5, 3);
    Open(UI_InfoType::BattleWin);
    ASSERT_TRUE(RunUntil([] { return Stack() == std::vector<K>{K::Lobby_Menu}; }));
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
    EXPECT_EQ(UserMain::instance().playerExp(), 2150);
}
