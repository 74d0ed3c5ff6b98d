// The fail result over the local game server: the stage end of a lost stage (and none after a
// lost Elba tower battle), the guide rows and their links, the gacha window question, auto retry
// stopped and a refused stage end.
#include <memory>
#include <optional>

#include "screens/items/UI_Inventory.h"
#include "ResultHarness.h"
#include "app/TimeManager.h"
#include "events/missions/MissionManager.h"
#include "modes/tap/TapManager.h"
#include "platform/Log.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/GuideHints.h"
#include "test_support/TutoFixture.h"
#include "social/requests/RequestData.h"
#include "toolkit/Layouts.h"

namespace {

using K = UI_InfoType;
constexpr int32_t kStrong1_3 = 67;  // monsters of level 99: the stage the fixture player loses
constexpr int32_t kElite1_1 = 4161;  // no saved party for elite stages

std::vector<NavitaionGuideType> RowKinds(const Result_Fail& screen) {
    std::vector<NavitaionGuideType> out;
    for (const auto& row : screen.m_NaviList)
        if (ResultNavigationObj* r = row.get()) out.push_back(r->type());
    return out;
}

}  // namespace

class FailResult : public ResultE2E {
protected:
    // The shared account leaves its tap points unspent: spent here, so only the party's own
    // guides apply unless a case adds one.
    void LogIn() {
        ResultE2E::LogIn();
        guidehints::SpendTapPoints();
    }
    void TearDown() override {
        TapManager::instance().m_nHavTapPoint = 0;
        ResultE2E::TearDown();
    }
};

TEST_F(FailResult, ALostStageSendsItsEndAndListsTheGuidesOfTheParty) {
    LogIn();  // the shared account holds cleared dailies: the mission guide applies
    TapManager::instance().m_nHavTapPoint = 3;
    UI().start_AutoRetry(DungeonType::Normal, 4);
    FinishBattle(kStrong1_3, 0);
    Result_Fail* screen = OpenFail();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Settle());
    const std::vector<JsonValue> ends = StageEnds();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["StgIdx"], kStrong1_3);
    EXPECT_EQ(ends[0]["StgClr"], 0);
    EXPECT_TRUE(Played(SoundIndex::in_fail));
    EXPECT_FALSE(GameData::bAutoRetry);  // a loss stops auto retry

    // One row per guide that applies to the normal party, in kind order, TERM apart.
    const std::vector<bool> checks = UserMain::instance().getGuideNavigationCheckList(DungeonType::Normal, 0);
    std::vector<NavitaionGuideType> expected;
    for (size_t i = 0; i < checks.size(); ++i)
        if (checks[i]) expected.push_back(NavitaionGuideType(int32_t(i)));
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(expected.back(), NavitaionGuideType::HaveTapSkPoint);
    EXPECT_EQ(RowKinds(*screen), expected);
    for (size_t k = 0; k < screen->m_NaviList.size(); ++k)
        EXPECT_FLOAT_EQ(screen->m_NaviList[k]->transform().localPosition().y, 105.f - 70.f * float(k));
    EXPECT_FLOAT_EQ(screen->m_ScrollArea->contentHeight, 70.f * float(expected.size()) + 5.f);
    EXPECT_EQ(screen->m_NaviList.back()->m_GuideText->text(), "Spend tap skill points");
    EXPECT_TRUE(Visible(Result_Fail::kRecommended));

    // A row's link ends the battle and opens its screen.
    eng::Object* link = screen->m_NaviList.back()->object()->Find(ResultNavigationObj::kLinkBtn);
    ASSERT_TRUE(Tap(link));
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack().back(), K::TapMainUI);
}

TEST_F(FailResult, WithoutGuidesTheCloseButtonStandsAloneAndEndsTheBattle) {
    server->setReply("GetAllMsnLst", Variant("GetAllMsnLst_nohints.json"));  // nothing to claim
    LogIn();
    FinishBattle(kElite1_1, 0);
    Result_Fail* screen = OpenFail();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->m_NaviList.empty());
    EXPECT_FALSE(Visible(Result_Fail::kRecommended));
    EXPECT_FLOAT_EQ(TopPart(Result_Fail::kClose)->transform().localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(screen->m_ScrollArea->contentHeight, 5.f);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Click(Result_Fail::kClose));
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
}

TEST_F(FailResult, AHelpRequestLossNamesTheRequestAndTheElbaLossSendsNothing) {
    LogIn();
    FinishBattle(kStrong1_3, 0);
    GameData::SelRequestData = std::make_shared<RequestData>(33, 70, 2002);
    ASSERT_NE(OpenFail(), nullptr);
    ASSERT_TRUE(Settle());
    std::vector<JsonValue> ends = StageEnds();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["StgIdx"], 70);
    EXPECT_EQ(ends[0]["StgClr"], 0);
    EXPECT_EQ(ends[0]["ReqUserID"], 2002);
    EXPECT_EQ(ends[0]["ReqIdx"], 33);
    Back();  // the back key acts as OK
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);

    // After a lost Elba tower battle: no stage end, and the rows of the normal party as after a
    // lost stage (the mission reward makes a guide apply to the Elba party, which is not saved).
    FinishBattle(kStrong1_3, 0);
    Result_Fail* lost = OpenFail();
    ASSERT_NE(lost, nullptr);
    ASSERT_TRUE(Settle());
    const std::vector<NavitaionGuideType> stageRows = RowKinds(*lost);
    ASSERT_EQ(stageRows.back(), NavitaionGuideType::GetMissionReward);
    ASSERT_TRUE(Click(Result_Fail::kClose));
    ASSERT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});

    FinishBattle(kStrong1_3, 0);
    Result_Fail* elba = OpenFail(UI_InfoType::ElbaLose);
    ASSERT_NE(elba, nullptr);
    Step(30);
    EXPECT_TRUE(server->requests("StgEnd").empty());
    EXPECT_TRUE(Played(SoundIndex::in_fail));
    EXPECT_EQ(RowKinds(*elba), stageRows);
    EXPECT_FLOAT_EQ(elba->m_ScrollArea->contentHeight, 70.f * float(stageRows.size()) + 5.f);
    ASSERT_TRUE(Click(Result_Fail::kRecommended));
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
}

TEST_F(FailResult, ANewGachaWindowAsksAndAMovedOneUpdatesSilently) {
    LogIn();
    UserMain& user = UserMain::instance();
    const eng::DateTime now = TimeManager::GameNow();
    const std::string later = now.AddHours(2).ToString();
    server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, "MonEv4GageTm": ")" + later + R"("}})");

    // The window was closed (its end in the past): the reply opens a new one and asks.
    ASSERT_LT(user.MonEv4GageTm(), now);
    FinishBattle(kStrong1_3, 0);
    ASSERT_NE(OpenFail(), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(user.MonEv4GageTm().ToString(), later);
    ASSERT_EQ(PopupText(), "The gacha gauge window is open. Go there?");
    ASSERT_TRUE(Click("btn_Yes"));
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack().back(), K::GachaUI);
    // The gacha asks for its draw events as it starts; that answer is in before the next battle.
    ASSERT_TRUE(RunUntil([this] {
        return !server->requests("DrawItemEventLst").empty() && !NetManager::instance().IsPending(NetRequest::DrawItemEventLst);
    }));

    // A window still open that moves: the time is taken, nothing asked.
    user.MonEv4GageTm(now.AddHours(1));
    FinishBattle(kStrong1_3, 0);
    ASSERT_NE(OpenFail(), nullptr);
    ASSERT_TRUE(Settle());
    Step(5);
    EXPECT_EQ(user.MonEv4GageTm().ToString(), later);
    EXPECT_EQ(Popups(), 0);

    // A time that is no server time: logged, the window left as it was, nothing asked.
    for (const char* bad : {R"("soon")", "17"}) {
        SCOPED_TRACE(bad);
        server->setReply("StgEnd", std::string(R"({"Data": {"ResultCode": 0, "MonEv4GageTm": )") + bad + "}}");
        user.MonEv4GageTm(now.AddHours(-1));
        FinishBattle(kStrong1_3, 0);
        platform::LogCapture log;
        ASSERT_NE(OpenFail(), nullptr);
        ASSERT_TRUE(Settle());
        Step(5);
        EXPECT_EQ(user.MonEv4GageTm().ToString(), now.AddHours(-1).ToString());
        EXPECT_EQ(Popups(), 0);
        EXPECT_TRUE(log.containsSubstr("MonEv4GageTm is no server time"));
        ASSERT_TRUE(Click(Result_Fail::kClose));
    }
}

TEST_F(FailResult, ARefusedStageEndEndsTheBattleAtOnce) {
    LogIn();
    server->setFault({"StgEnd", testserver::FaultKind::ResultCode, 301, 1});
    FinishBattle(kStrong1_3, 0);
    // The refusal may already have closed the screen by the time Open returns.
    Open(UI_InfoType::BattleLose);
    ASSERT_TRUE(RunUntil([] { return Stack() == std::vector<K>{K::Lobby_Menu}; }));
    EXPECT_EQ(StageEnds().size(), 1u);
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
}

TEST_F(FailResult, GuideCardsLinkToTheHeroAndInventoryScreens) {
    LogIn();
    FinishBattle(kStrong1_3, 0);
    Result_Fail* screen = OpenFail();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Settle());
    eng::Ref<Result_Fail> ref(screen);
    auto card = [&](GuideObjType type) {
        eng::Object* o = tk::Layouts::Instantiate(ResultGuideObj::LayoutPath);
        o->transform().SetParent(&screen->object()->transform(), false);
        auto* c = o->GetComponent<ResultGuideObj>();
        c->set_Data(type, [ref](GuideObjType t) {
            if (Result_Fail* s = ref.get()) s->GameGuideLinkDel(t);
        });
        return c;
    };
    // The touch control card has no link; its picture moves up.
    ResultGuideObj* touch = card(GuideObjType::TouchControl);
    EXPECT_FALSE(touch->m_LinkBtn->object()->activeSelf());
    EXPECT_EQ(touch->m_GuideImg->spriteName(), "Guide_1");
    EXPECT_FLOAT_EQ(touch->m_GuideImg->transform().localPosition().y, 30.f);
    // The level-up card: the battle ends, the inventory opens with its level-up guide.
    ResultGuideObj* levelUp = card(GuideObjType::UnitLvUp);
    EXPECT_EQ(levelUp->m_GuideImg->spriteName(), "Guide_3");
    ASSERT_TRUE(Tap(levelUp->m_LinkBtn->object()));
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    auto* inventory = dynamic_cast<UI_Inventory*>(UI().NowUiBase());
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->currentTab(), UI_Inventory::TapType::EtcIt);
}

TEST_F(FailResult, GuidesForTheLostPartyOnlyWireTheRecommendedLinkWithoutRows) {
    server->setReply("GetAllMsnLst", Variant("GetAllMsnLst_nohints.json"));  // nothing to claim
    LogIn();
    UserMain& user = UserMain::instance();
    // The elite party could still be strengthened; the normal party, whose checks make the rows,
    // has nobody in it (every hero of the account has something to gain).
    user.set_PartyInfo(DungeonType::Elite, 0, {1, 2, 5});
    user.set_PartyInfo(DungeonType::Normal, 0, {});
    ASSERT_TRUE(user.checkGuideNavigationList(DungeonType::Elite));
    ASSERT_FALSE(user.checkGuideNavigationList(DungeonType::Normal));

    FinishBattle(kElite1_1, 0);
    Result_Fail* screen = OpenFail();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Settle());
    eng::Ref<Result_Fail> ref(screen);
    const BattleState battle = BattleManager::instance().battleState;
    EXPECT_TRUE(screen->m_NaviList.empty());
    EXPECT_FLOAT_EQ(screen->m_ScrollArea->contentHeight, 5.f);
    // Guides apply, so the close button keeps its place beside the recommended link.
    EXPECT_FLOAT_EQ(TopPart(Result_Fail::kClose)->transform().localPosition().x, 120.f);

    // The link shows and takes the tap, but has no row to follow.
    ASSERT_TRUE(Click(Result_Fail::kRecommended));
    Step(5);
    ASSERT_TRUE(ref.get());
    EXPECT_EQ(UI().NowUiBase(), static_cast<UIBase*>(ref.get()));
    EXPECT_EQ(Stack().back(), K::BattleLose);
    EXPECT_EQ(BattleManager::instance().battleState, battle);

    ASSERT_TRUE(Click(Result_Fail::kClose));
    EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
}

TEST_F(FailResult, DuringATutorialTheScreenEndsTheBattleByItself) {
    LogIn();
    TutoManager& tuto = TutoManager::instance();
    SetFixtureTutorial(true);
    FinishBattle(kStrong1_3, 0);
    Open(UI_InfoType::BattleLose);
    ASSERT_TRUE(RunUntil([] { return Stack() == std::vector<K>{K::Lobby_Menu}; }));
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
    // The screen moved the tutorial past its holding step, onto the script's end row.
    EXPECT_FALSE(tuto.IsPlay());
    // The lost stage was still reported.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StageEnds().size(), 1u);
}

TEST_F(FailResult, TheDamageInfoButtonShowsOnlyWithDamageInfo) {
    LogIn();
    for (bool damageInfo : {false, true}) {
        SCOPED_TRACE(damageInfo);
        FinishBattle(kStrong1_3, 0);
        GameData::bDamageInfo = damageInfo;
        ASSERT_NE(OpenFail(), nullptr);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Visible(Result_Fail::kDamageInfo), damageInfo);
        if (damageInfo) {
            ASSERT_TRUE(Click(Result_Fail::kDamageInfo));
            EXPECT_EQ(PopupKind(), "DamageRankingPopUp");
            ASSERT_TRUE(Click("m_CloseBtn"));
            EXPECT_EQ(Stack().back(), K::BattleLose);
        }
        ASSERT_TRUE(Click(Result_Fail::kClose));
        ASSERT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    }
}

TEST_F(FailResult, ACounterAttackLossLeadsBackToItsStageList) {
    LogIn();
    FinishBattle(StageData(DungeonType::CtAtk, 1, 1).stageIndex(), 0);
    ASSERT_NE(OpenFail(), nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Click(Result_Fail::kClose));
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::UI_CtAtkStgLst}));
}

TEST_F(FailResult, ATouchOutsideTheWindowActsAsClose) {
    LogIn();
    FinishBattle(kStrong1_3, 0);
    ASSERT_NE(OpenFail(), nullptr);
    ASSERT_TRUE(Settle());
    Step(10);
    // The top left corner of the screen: outside the window.
    eng::Input::instance().Tap({20.f, 20.f});
    Step(2);
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
}

TEST_F(FailResult, EachGuideCardLinksToItsScreen) {
    struct Case {
        GuideObjType card;
        std::optional<K> opens;  // none: the card has no link, the battle goes on
    };
    const std::vector<Case> cases = {
        {GuideObjType::UnitUpgrade, K::UnitUI},
        {GuideObjType::SkillLvUp, K::UnitUI},
        {GuideObjType::UnitLvUp, K::Inventory_Main},
        {GuideObjType::EquipUpgrade, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.card));
        Restart();
        LogIn();
        FinishBattle(kStrong1_3, 0);
        Result_Fail* screen = OpenFail();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Settle());
        eng::Ref<Result_Fail> ref(screen);
        eng::Object* o = tk::Layouts::Instantiate(ResultGuideObj::LayoutPath);
        o->transform().SetParent(&screen->object()->transform(), false);
        auto* card = o->GetComponent<ResultGuideObj>();
        card->set_Data(c.card, [ref](GuideObjType t) {
            if (Result_Fail* s = ref.get()) s->GameGuideLinkDel(t);
        });
        EXPECT_EQ(card->m_GuideImg->spriteName(), "Guide_" + std::to_string(int(c.card)));
        ASSERT_TRUE(Tap(card->m_LinkBtn->object()));
        if (c.opens) {
            EXPECT_EQ(Main::instance().mainState, MainState::Menu);
            EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, *c.opens}));
        } else {
            EXPECT_TRUE(ref.get());
            EXPECT_EQ(Stack().back(), K::BattleLose);
        }
    }
}
