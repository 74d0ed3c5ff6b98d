// The team skill panel over the fixture team skill table (entries 1 and 2 with two buffs, opening
// at 10 and 20; entry 3 with one, at 30) for a level-25 account whose tree has entry 1's top buff:
// the row's layout, choosing buffs through the confirmation popup, the level refusal, the tooltip,
// and the one request of the choices on close, in the order they were made.
#include "app/shell/ShellHarness.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/Json.h"
#include "net/NativeBinding.h"
#include "platform/Files.h"
#include "platform/NativeActivity.h"
#include "player/account/UserMain.h"
#include "screens/lobby/TeamSkillWindow.h"
#include "test_support/FixtureWorld.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "toolkit/GUICamera.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "ui/PopupBridge.h"

namespace {

class TeamSkill : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BootToLobby();
        LoadTable(FixtureWorld::Message(63));
        UserMain& user = UserMain::instance();
        user.playerLv(25);
        user.set_TeamSkillIndex(JsonValue::parse(R"({"TeamSkTreeLst": [[0, 0], [1, 0], [0, 0], [0, 0]]})"));
        TextData::UnitUIText.set(19, "Level too low");
        Open();
    }
    static void LoadTable(const JsonValue& message) {
        TableDataManager::instance().List_TeamSkillTableData_.clear();
        ASSERT_TRUE(TableDataManager::instance().loadData(63, message));
    }
    void Open() {
        if (panel) eng::Object::DestroyImmediate(panel->object());
        eng::Object* root = TeamSkillWindow::Build(UI().NowUiBase()->object(), {0.f, -60.f, -20.f});
        panel = root->GetComponent<TeamSkillWindow>();
        panel->init();
        Step(2);
    }
    TeamSkillIcon* Icon(size_t entry, size_t k) {
        return panel->entries()[entry - 1]->m_TeamSkillIconList[k].get();
    }
    // Taps the icon; with `yes` the confirmation popup is answered Yes.
    void Choose(size_t entry, size_t k, bool yes = true) {
        Tap(Icon(entry, k)->m_TeamSkillIconBtn->object());
        Step(10);
        ASSERT_EQ(popupbridge::TopPopupKind(), PopUpUI::TeamSkillSetPop);
        ASSERT_TRUE(Click(yes ? "btn_Yes" : "btn_No"));
        Step(10);
    }
    std::string Sent() const {
        std::string out;
        for (const auto& r : net.requests())
            if (r.type == NetRequest::SetTeamSkill) out += r.payload.front().second + ";";
        return out;
    }
    NetRecorder net;
    TeamSkillWindow* panel = nullptr;
};

TEST_F(TeamSkill, TheRowShowsEveryEntryWithItsLevelIconsAndProgress) {
    ASSERT_EQ(panel->entries().size(), 3u);
    const float xs[] = {-320.f, -228.f, -136.f};
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(panel->entries()[i]->transform().localPosition().x, xs[i]) << i;
    TeamSkillListItem* third = panel->entries()[2].get();
    EXPECT_EQ(third->m_LearnLevel->text(), "Lv.30");
    EXPECT_EQ(third->m_LearnLevel->color(), eng::Color::red());
    EXPECT_EQ(panel->entries()[1]->m_LearnLevel->color(), eng::Color::white());
    ASSERT_EQ(third->m_TeamSkillIconList.size(), 1u);
    EXPECT_EQ(third->m_TeamSkillIconList[0]->skillPosType, TeamSkillPosType::Center);
    EXPECT_EQ(Icon(2, 0)->transform().localPosition().y, 52.f);
    EXPECT_EQ(Icon(2, 1)->transform().localPosition().y, -52.f);
    EXPECT_EQ(Icon(1, 0)->spriteName(), "Tsk_1_1");
    EXPECT_TRUE(Icon(1, 0)->bSkillOn());
    EXPECT_EQ(Icon(1, 0)->m_TeamSkillIcon->color(), eng::Color::white());
    EXPECT_EQ(Icon(1, 1)->m_TeamSkillIcon->color(), DefineClass::gTeamSkillOffColor);
    // Entry 2 opens at 20 and nothing of it is chosen: it can be learned.
    EXPECT_TRUE(Icon(2, 0)->m_PossibleLearnEffect->activeSelf());
    EXPECT_FALSE(Icon(1, 1)->m_PossibleLearnEffect->activeSelf());
    EXPECT_FLOAT_EQ(panel->m_ScrollArea->contentHeight, 276.f);
    EXPECT_EQ(panel->m_CenterLine->width(), 92);  // entry 2 opened (entries count from the second)
    EXPECT_EQ(panel->m_CenterLineBack->width(), 184);
    EXPECT_TRUE(panel->m_CenterLine->object()->activeSelf());

    // A table of one real entry.
    const JsonValue one = JsonValue::parse(R"({"TableId": 63, "Value": [[1, 10, 1, 1, 500, 2, 1, 500, "a", "b", "c", "d"]]})");
    LoadTable(one);
    Open();
    ASSERT_EQ(panel->entries().size(), 1u);
    EXPECT_FLOAT_EQ(panel->m_ScrollArea->contentHeight, 92.f);
    EXPECT_FALSE(panel->m_CenterLine->object()->activeSelf()) << "a line of width 0";
    EXPECT_FALSE(panel->m_CenterLineBack->object()->activeSelf());
}

TEST_F(TeamSkill, TopThenBottomOfOneEntrySendsOnePairOnClose) {
    Choose(2, 0);
    EXPECT_TRUE(Icon(2, 0)->bSkillOn());
    EXPECT_FALSE(UserMain::instance().get_TeamSkillOn(2, TeamSkillPosType::Top)) << "the tree waits for the reply";
    Choose(2, 1);
    EXPECT_FALSE(Icon(2, 0)->bSkillOn());
    EXPECT_TRUE(Icon(2, 1)->bSkillOn());
    EXPECT_TRUE(panel->entries()[1]->m_LineObj->activeSelf());
    EXPECT_EQ(net.pendingCount(), 0u);
    panel->Relase();
    EXPECT_EQ(Sent(), "[[2,2]];");
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"TeamSkTreeLst": [[0, 0], [1, 0], [0, 1], [0, 0]]})")));
    EXPECT_TRUE(UserMain::instance().get_TeamSkillOn(2, TeamSkillPosType::Bottom));
}

TEST_F(TeamSkill, PairsGoInTheOrderTheEntriesWereFirstChosen) {
    Choose(2, 1);
    Choose(1, 1);
    Choose(2, 0);  // replaces entry 2's choice, keeps its place
    panel->Relase();
    EXPECT_EQ(Sent(), "[[2,1],[1,2]];");
}

TEST_F(TeamSkill, NothingChosenOrRefusedSendsNothing) {
    // No answers No; the entry above the level is refused with the toast.
    Choose(2, 0, false);
    Choose(3, 0);
    auto* activity = dynamic_cast<platform::DesktopActivity*>(&platform::NativeActivity::Current());
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->toasts, std::vector<std::string>{"Level too low"});
    EXPECT_FALSE(Icon(3, 0)->bSkillOn());
    panel->Relase();
    EXPECT_EQ(Sent(), "");
}

TEST_F(TeamSkill, AnIconAlreadyOnShowsItsTooltipAndNoPopup) {
    // The row stands further left, its first entry near the screen's left edge.
    panel->transform().setLocalPosition({-150.f, -60.f, -20.f});
    Step(1);
    Tap(Icon(1, 0)->m_TeamSkillIconBtn->object());
    Step(5);
    EXPECT_NE(popupbridge::TopPopupKind(), PopUpUI::TeamSkillSetPop);
    ASSERT_TRUE(panel->bShowInfoWindow);
    TeamSkillInfoWindow* tip = panel->m_InfoWindow.get();
    EXPECT_TRUE(tip->object()->activeSelf());
    EXPECT_EQ(tip->m_TitleText->text(), "Gold Rush");
    // Centred on its icon it would pass the left edge: it is held there.
    ASSERT_LT(Icon(1, 0)->transform().position().x - tip->wid() / 2.f, TeamSkillWindow::kTipLeft);
    EXPECT_FLOAT_EQ(tip->transform().position().x, TeamSkillWindow::kTipLeft);
    EXPECT_LE(tip->transform().position().z, TeamSkillWindow::kTipFront);
    // The next press anywhere hides it.
    eng::Input::instance().Tap({5.f, 5.f});
    Step(2);
    EXPECT_FALSE(tip->object()->activeSelf());
}

TEST_F(TeamSkill, ASidewaysDragOverAnIconChoosesNothing) {
    tk::GUICamera* cam = tk::GUICamera::Main();
    const eng::Vector2 p = cam->WorldToScreenPoint(Icon(2, 0)->m_TeamSkillIconBtn->transform().position());
    eng::Input::instance().Drag(p, {p.x + 40.f, p.y}, 6);
    Step(10);
    EXPECT_NE(popupbridge::TopPopupKind(), PopUpUI::TeamSkillSetPop);
}

TEST_F(TeamSkill, TheRuleButtonShowsTheRuleTextOfTheLanguage) {
    std::ofstream(platform::LocalResources::Root() / "LocalTxt" / "en" / "TeamSkillRule.txt") << "Pick one buff a skill.";
    ASSERT_TRUE(Click("m_TeamSkillInfoBtn"));
    EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::WorldStoryPopUp);
    const auto& asked = PopupRecord::Current().requests();
    ASSERT_FALSE(asked.empty());
    ASSERT_TRUE(asked.back().data.has_value());
    EXPECT_EQ(asked.back().data->subtext(), "Pick one buff a skill.");
}

}  // namespace
