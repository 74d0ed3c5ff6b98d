// The time tower's screen against the local server on a Friday (2026-12-25 10:00), driven by
// taps: the list asked once per screen, each dungeon open or closed by its weekday and hour masks
// with its countdown, the all-open event, a closed row's description and an open row's levels.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "events/events/EventManager.h"
#include "modes/time_tower/screens/TimeTowerUI.h"
#include "player/records/GameData.h"
#include "screens/stages/DungeonScreens.h"
#include "testserver_challenge_tower/TowerFixture.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

class TimeTower : public TowerE2E {
protected:
    static TimeTowerUI* Screen() { return dynamic_cast<TimeTowerUI*>(UI().NowUiBase()); }
    void Open() {
        Serve("GetSerTm", Variant("GetSerTm_1225.json"));
        LogIn40();
        server->clearRequests();
        UI().addUIMenu(UI_InfoType::TimeTowerUI);
        ASSERT_TRUE(RunUntil([] { return Screen() && Screen()->checking(); }, 200));
        Step(5);
    }
    static TowerListItem* Row(int32_t i) { return Screen()->towerList()[size_t(i)].get(); }
    static std::string Back(int32_t i) { return Row(i)->m_back.get()->spriteName(); }
};

TEST_F(TimeTower, EachDungeonOpensByItsMasks) {
    Open();
    const std::vector<JsonValue> asked = Payloads("GetDgnLst");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["DgnTp"], 5);
    struct Case {
        int32_t row;
        bool open;
        const char* name;
    };
    // Worlds 1 (always), 9 (Saturdays), 17 (0-11 h), 25 (12-23 h), 33 (8-20 h), 41 (20-23 h).
    const Case cases[] = {{0, true, "ImageText_55"}, {1, false, "ImageText_56"}, {2, true, "ImageText_57"},
                          {3, false, "ImageText_58"}, {4, true, "ImageText_59"}, {5, false, "ImageText_60"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TowerListItem* row = Row(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->isOpen(), c.open);
        EXPECT_EQ(Back(c.row), c.open ? "Dungeon_22" : "Dungeon_23");
        EXPECT_EQ(row->m_stageName.get()->spriteName(), c.name);
        EXPECT_EQ(ui::Shown(row->m_EnterCntText), c.open);
        EXPECT_EQ(ui::Shown(row->m_OpenTimeTitle), !c.open);
        const tk::TextMesh* countdown = (c.open ? row->m_OpenTimeText : row->m_ClosedTimeText).get();
        ASSERT_NE(countdown, nullptr);
        EXPECT_FALSE(countdown->text().empty());
        EXPECT_GT(c.open ? row->closeTime : row->openTime, TimeManager::GameNow());
    }
    // Saturday's dungeon opens at the next midnight.
    EXPECT_EQ(Row(1)->openTime, TimeManager::ParseExact("2026-12-26 00:00:00"));
    EXPECT_EQ(Row(0)->m_EnterCntText.get()->text().find(':') != std::string::npos, true);

    // A closed row tells its description; an open one leads to its levels.
    ASSERT_TRUE(Tap(Row(1)->m_btn->object()));
    Step(5);
    EXPECT_EQ(PopupText(), "Opens on its own days and hours.");
    PopUpManager::instance().releaseAllPopUp();
    Step(5);
    ASSERT_TRUE(Tap(Row(2)->m_btn->object()));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::Dungeon_SelectLevel; }, 100));
    EXPECT_EQ(GameData::SelectedDungeonType, 5);
    auto* levels = dynamic_cast<Dungeon_SelectLevel*>(UI().NowUiBase());
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->m_Type, DungeonType::TimeTower);
    EXPECT_EQ(levels->m_nWorld, 2);
    // Back on the screen: its list is not asked again.
    UI().release_UI();
    ASSERT_TRUE(RunUntil([] { return Screen() != nullptr; }, 100));
    Step(40);
    EXPECT_EQ(Payloads("GetDgnLst").size(), 1u);
}

TEST_F(TimeTower, TheAllOpenEventOpensEveryRow) {
    Open();
    SysOpConEvtData e;
    e.conIdx = int32_t(Con_Nomal_Idx::TIMETOWER_ALLOPEN);
    const eng::DateTime now = TimeManager::GameNow();
    e.Event_STime = now - eng::TimeSpan::FromHours(1);
    e.Event_ETime = now + eng::TimeSpan::FromHours(30);
    EventManager::instance().set_SysOpConEvtData(e);
    Step(40);  // past the next check
    for (int32_t i = 0; i < TimeTowerUI::kRows; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Row(i)->isOpen());
        EXPECT_EQ(Back(i), "Dungeon_22");
    }
}
