// The screen manager's overlays and switches as the player meets them: the loading overlay that
// stays up for its minimum time (and holds the back key meanwhile), the auto-retry widget, and the
// currency icon rule.
#include "app/shell/ShellHarness.h"

#include <string>
#include <vector>

#include <cmath>

#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "ui/TextLabel.h"
#include "ui/AutoRetryUI.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "toolkit/Sprite.h"
#include "ui/MoveScale.h"

namespace {

class Overlays : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BootToLobby();
        TutoManager::instance().clearStartChecks();
    }
    // Steps about `seconds` of game time.
    void Wait(float seconds) { Step(int(seconds * 30.f + 0.5f)); }
    static bool LoadingShown() {
        eng::Object* o = UI().loadingUI();
        return o && o->activeInHierarchy();
    }
    static std::vector<std::string> Checks() { return TutoManager::instance().startChecks(); }
};

TEST_F(Overlays, AnEarlyCloseWaitsForTheMinimumTime) {
    UI().addUIMenu(UI_InfoType::UnitUI);
    Step(2);
    UI().showLoading(true);
    ASSERT_TRUE(LoadingShown());
    EXPECT_FLOAT_EQ(UI().loadingUI()->transform().localPosition().z, -1250.f);
    EXPECT_TRUE(UI().GetLoadingUIActive());

    Wait(1.f);
    UI().showLoading(false);
    EXPECT_TRUE(LoadingShown());
    // Meanwhile neither the back key nor a tap on the screen below gets through.
    Back();
    ASSERT_TRUE(Click("MenuBackBtn"));
    EXPECT_EQ(Stack().back(), UI_InfoType::UnitUI);
    Wait(1.4f);
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(Checks().empty());

    Wait(0.4f);  // past 3 s
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(UI().loadingLock);
    EXPECT_EQ(Checks(), (std::vector<std::string>{"Check_TutoStart", "Set_EquiUpTutoStartCheck"}));
    Back();
    EXPECT_EQ(Stack().back(), UI_InfoType::Lobby_Menu);
}

TEST_F(Overlays, ACloseAfterTheMinimumTimeOrACancelIsImmediate) {
    UI().showLoading(true);
    Wait(3.2f);
    EXPECT_TRUE(LoadingShown());
    UI().showLoading(false);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Checks(), (std::vector<std::string>{"TutoReservationStart:TOWN_TUTO", "Check_TutoStart"}));

    TutoManager::instance().clearStartChecks();
    UI().showLoading(true);  // the overlay made once is shown again
    EXPECT_EQ(tk::Layouts::instantiateCount(UI().loadingviewPath), 1);
    Wait(0.5f);
    UI().loadingCancle();
    UI().showLoading(false);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Checks(), (std::vector<std::string>{"TutoReservationStart:TOWN_TUTO", "Check_TutoStart"}));
    Wait(3.f);  // the routine ends without a second close
    EXPECT_EQ(Checks().size(), 2u);
}

// A second show restarts the minimum time: the first show's end neither lifts the lock nor closes
// the overlay early.
TEST_F(Overlays, OverlappingShowsKeepTheOverlayForTheLaterMinimumTime) {
    UI().showLoading(true);
    Wait(2.f);
    UI().showLoading(true);
    Wait(0.5f);
    UI().showLoading(false);
    Wait(0.8f);  // 3.3 s: the first show's 3 s are over
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(UI().loadingLock);
    Wait(1.5f);  // 4.8 s
    EXPECT_TRUE(LoadingShown());
    Wait(0.4f);  // 5.2 s: past the second show's 3 s
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(UI().loadingLock);
    EXPECT_EQ(Checks(), (std::vector<std::string>{"Check_TutoStart", "Set_EquiUpTutoStartCheck"}));

    // A close asked after the first show's time but within the second's also waits.
    TutoManager::instance().clearStartChecks();
    UI().showLoading(true);
    Wait(2.f);
    UI().showLoading(true);
    Wait(1.5f);
    UI().showLoading(false);
    EXPECT_TRUE(LoadingShown());
    Wait(1.8f);
    EXPECT_FALSE(LoadingShown());
}

TEST_F(Overlays, WithoutALoadingLayoutNothingShowsOrCloses) {
    tk::Layouts::Unregister(UI().loadingviewPath);
    UI().showLoading(true);
    EXPECT_FALSE(UI().GetLoadingUIActive());
    EXPECT_TRUE(UI().loadingLock);  // the minimum time still runs
    UI().showLoading(false);
    Wait(3.2f);
    EXPECT_FALSE(UI().loadingLock);
    EXPECT_TRUE(Checks().empty());
}

TEST_F(Overlays, AutoRetrySwitchesDriveTheWidget) {
    AutoRetryUI* widget = UI().autoRetryUI();
    ASSERT_NE(widget, nullptr);
    UI().start_AutoRetry(DungeonType::Elite, 3);
    EXPECT_TRUE(GameData::bAutoRetry);
    EXPECT_EQ(GameData::nAutoRetryCount, 3);
    EXPECT_EQ(widget->nowDungeonType, DungeonType::Elite);
    EXPECT_TRUE(widget->object()->activeSelf());

    EXPECT_EQ(widget->m_AutoRetryCountText->text(), "(3/" + std::to_string(DefineClass::MAX_ELITENUM) + ")");
    UI().set_AutoRetryCount(4);
    EXPECT_EQ(GameData::nAutoRetryCount, 4);
    EXPECT_EQ(widget->m_AutoRetryCountText->text(), "(4/" + std::to_string(DefineClass::MAX_ELITENUM) + ")");
    // While it runs the back key asks whether to stop.
    UI().addUIMenu(UI_InfoType::UnitUI);
    Back();
    ASSERT_EQ(PopUpManager::instance().get_PopNum(), 1);
    EXPECT_EQ(PopUpManager::instance().getLastPopUp()->popupID(), PopUpUI::NormalPop);
    PopUpManager::instance().releaseAllPopUp();

    UI().stop_AutoRetry();
    EXPECT_FALSE(GameData::bAutoRetry);
    EXPECT_EQ(GameData::nAutoRetryCount, 0);
    EXPECT_FALSE(widget->object()->activeSelf());
}

// The icon starts at scale 2, some with a pulse that only the plain currency keeps.
TEST_F(Overlays, CurrencyIconsFollowTheKind) {
    struct Case {
        MoneyType type;
        int32_t id;
        bool pulse;
        std::string sprite;  // "" = left as it was
        float scale;
    };
    const auto& names = TextData::UserPointSpriteName;
    const Case cases[] = {
        {MoneyType::GoBell, 0, true, "CommonIcon_11", 2.f},
        {MoneyType::Gold, 0, false, "CommonIcon_12", 1.f},
        {MoneyType::GageTk, 0, false, names[25], 0.7f},
        {MoneyType::GageTk, 0, true, names[25], 1.f},
        {MoneyType::ClrTk, 0, false, names[26], 1.f},
        {MoneyType::EtcIt, 65, false, "CommonIcon_127", 2.f},
        {MoneyType::EtcIt, 64, true, "", 1.f},
        {MoneyType::VIP_Point, 0, false, "CommonIcon_137", 2.f},
        {MoneyType::RsTmTwrCnt, 0, false, "CommonIcon_117", 2.f},
        {MoneyType::FixedGatchaTicket, 0, false, "CommonIcon_138", 2.f},
        {MoneyType::AnySoStn, 0, false, "CommonIcon_139", 2.f},
        {MoneyType::HnrCo, 0, false, "CommonIcon_143", 2.f},
        {MoneyType::TranscendStone, 0, false, "CommonIcon_155", 2.f},
        {MoneyType::Post, 42, false, "CommonIcon_42", 2.f},
        {MoneyType::Alchemy, 0, true, "CommonIcon_147", 1.f},
        {MoneyType::Mon, 0, false, "", 2.f},
    };
    ASSERT_EQ(names[2], "CommonIcon_11");
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        eng::Object* o = tk::Layouts::SpriteNode(nullptr, "Icon", "Before");
        if (c.pulse) o->AddComponent<MoveScale>()->set_Scale(2.f, 2.f, 1.f);
        Step(1);
        o->transform().setLocalScale({2.f, 2.f, 1.f});
        o->SetActive(false);
        UIManager::set_UserPointIconType(o->GetComponent<tk::Sprite>(), c.type, c.id);
        Step(1);
        EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(o->GetComponent<tk::Sprite>()->spriteName(), c.sprite.empty() ? "Before" : c.sprite);
        EXPECT_FLOAT_EQ(o->transform().localScale().x, c.scale);
        EXPECT_EQ(o->GetComponent<MoveScale>() != nullptr, c.pulse && c.type == MoneyType::GoBell);
    }
    UIManager::set_UserPointIconType(nullptr, MoneyType::Gold, 0);  // nothing to point
}

// A running pulse that is taken off takes no last step before it is destroyed.
TEST_F(Overlays, ARemovedPulseLeavesTheIconAtItsNormalSize) {
    eng::Object* o = tk::Layouts::SpriteNode(nullptr, "Icon", "Before");
    o->AddComponent<MoveScale>()->set_Scale(0.9f, 1.1f, 0.5f);
    Step(3);
    ASSERT_NE(o->transform().localScale().x, 1.f);
    UIManager::set_UserPointIconType(o->GetComponent<tk::Sprite>(), MoneyType::Gold, 0);
    Step(2);
    EXPECT_EQ(o->GetComponent<MoveScale>(), nullptr);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.f);
}

}  // namespace

TEST_F(Overlays, AutoRetryShowsTheLimitOfItsDungeonTypeAndStopsOnlyOnYes) {
    TextData::StageUIText.set(62, "Auto Retry");  // the widget measures its title when first shown
    AutoRetryUI* widget = UI().autoRetryUI();
    ASSERT_NE(widget, nullptr);
    struct Case {
        DungeonType type;
        int limit;
    };
    const Case cases[] = {{DungeonType::Elite, DefineClass::MAX_ELITENUM},
                          {DungeonType::CaptureDungeon, DefineClass::MAX_CAPTURECNT},
                          {DungeonType::TribeDungeon, DefineClass::MAX_TRIBEENTERNUM},
                          {DungeonType::Elba, 30},
                          {DungeonType::Normal, 20},
                          {DungeonType::Daily, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        UI().start_AutoRetry(c.type, 0);
        UI().set_AutoRetryCount(1);
        EXPECT_EQ(widget->maxRetryCount, c.limit);
        EXPECT_EQ(widget->m_AutoRetryCountText->text(), "(1/" + std::to_string(c.limit) + ")");
        UI().stop_AutoRetry();
    }
    // The plate follows the title's width and the wings sit 30 beyond its ends.
    const float w = widget->m_AutoRetryTitleText->GetWidthSize();
    ASSERT_GT(w, 0.f);
    EXPECT_EQ(widget->m_BackImg->width(), int(std::lround(w + 150.f)));
    EXPECT_FLOAT_EQ(widget->m_LeftWing->transform().localPosition().x, -30.f - w / 2.f);
    EXPECT_FLOAT_EQ(widget->m_RightWing->transform().localPosition().x, w / 2.f + 30.f);

    UI().start_AutoRetry(DungeonType::Normal, 0);
    for (PopResult answer : {PopResult::No, PopResult::Yes}) {
        widget->AutoBtnUI();
        ASSERT_EQ(PopUpManager::instance().get_PopNum(), 1);
        widget->AutoEndResult(answer, PopupParam());
        PopUpManager::instance().releaseAllPopUp();
        EXPECT_EQ(GameData::bAutoRetry, answer == PopResult::No);
    }
    EXPECT_FALSE(widget->object()->activeSelf());
}
