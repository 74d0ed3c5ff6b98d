// The plunder log opened from the town screen's log button: seven entries of the fixture log
// (testdata/server/town/PlunderLog.json, two of them attacks) on the 10:00 clock, filtered both
// ways with its rows reused, how long ago each fight was, the counts' colour and the no-change
// sprite.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "social/town/screens/TownUI.h"
#include "social/town/screens/UI_TownDefenceList.h"
#include "testserver_town/TownFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

namespace {

class TownLog : public TownE2E {
protected:
    UI_TownDefenceList* Open() {
        Net().Send_TownEnter(&TownManager::Receive_TownUIOpen);
        EXPECT_TRUE(Answered(NetRequest::AlbaEnter));
        EXPECT_TRUE(RunUntil([] { return dynamic_cast<TownUI*>(UI().NowUiBase()) != nullptr; }, 200));
        EXPECT_TRUE(Tap(TopPart("m_DefenceInfoBtn")));
        EXPECT_TRUE(Answered(NetRequest::PlunderLog));
        EXPECT_TRUE(RunUntil([] { return PopupKind() == "TownLopListPopup"; }, 100));
        Step(10);
        return dynamic_cast<UI_TownDefenceList*>(PopUpManager::instance().getLastPopUp());
    }
    static TownDefenceListItem* Row(UI_TownDefenceList* log, size_t i) {
        return i < log->logObjList().size() ? log->logObjList()[i].get() : nullptr;
    }
    static bool Shown(eng::Object* o) { return o && o->activeInHierarchy(); }
    static std::string Text(const eng::Ref<tk::TextMesh>& m) { return m.get() ? m.get()->text() : "<none>"; }
    bool TapFilter(int i) { return Tap(PopUpManager::instance().getLastPopUp()->object()->Find("BtnLst/Btn" + std::to_string(i))); }
};

TEST_F(TownLog, TheFiltersReuseTheRowsAndEachRowReadsItsFight) {
    LogIn30();
    UI_TownDefenceList* log = Open();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->shownRows(), 7u);
    EXPECT_FLOAT_EQ(log->m_DefenceListScrollArea.get()->contentHeight, 10.f + 130.f * 7.f);
    // Newest first: 09:01 today, 10:01 and 09:00 yesterday.
    EXPECT_EQ(Text(Row(log, 0)->m_UserNameText), "Mirelle");
    EXPECT_EQ(Text(Row(log, 0)->m_AttackTimeText), "Defended 59m ago");
    EXPECT_EQ(Text(Row(log, 1)->m_AttackTimeText), "Attacked 23h ago");
    EXPECT_EQ(Text(Row(log, 2)->m_AttackTimeText), "Defended 1d ago");
    EXPECT_EQ(Text(Row(log, 0)->MonFpText), "5400");
    EXPECT_EQ(Text(Row(log, 0)->m_UserLevelText), "28");
    // A room won paints the counts red, none won green.
    EXPECT_EQ(Row(log, 0)->m_ItemLostCountTextArr[0].get()->color(), eng::Color::red());
    EXPECT_EQ(Row(log, 2)->m_ItemLostCountTextArr[0].get()->color(), eng::Color::green());
    EXPECT_EQ(Text(Row(log, 0)->m_ItemLostCountTextArr[0]), "1200");
    // Rooms enchant, exp, gold: their icons.
    EXPECT_EQ(Row(log, 0)->m_TownItemIconSpArr[0].get()->spriteName(), "CommonIcon_87");
    EXPECT_EQ(Row(log, 0)->m_TownItemIconSpArr[2].get()->spriteName(), "CommonIcon_12");
    // The attack that took nothing shows only the no-change sprite.
    EXPECT_FALSE(Shown(ui::ObjectOf(Row(log, 1)->GetReceiveLstParent)));
    EXPECT_TRUE(Shown(ui::ObjectOf(Row(log, 1)->PerWinLoseImg)));
    EXPECT_EQ(Row(log, 1)->PerWinLoseImg.get()->spriteName(), "ImageText_275");
    EXPECT_EQ(Row(log, 1)->AtkDefIconImg.get()->spriteName(), "ImageText_108");
    EXPECT_TRUE(Shown(ui::ObjectOf(Row(log, 0)->GetReceiveLstParent)));
    // A room of type 5 keeps the template's icon but shows its count.
    EXPECT_EQ(Row(log, 4)->m_TownItemIconSpArr[0].get()->spriteName(), "CommonIcon_130");
    EXPECT_EQ(Text(Row(log, 4)->m_ItemLostCountTextArr[0]), "50");

    // Attacks only: rows 2 to 6 hidden, the same two row objects refilled, back at the top.
    log->m_DefenceListScrollArea.get()->SetScroll(200.f);
    const TownDefenceListItem* first = Row(log, 0);
    ASSERT_TRUE(TapFilter(1));
    EXPECT_EQ(log->kind(), KindAtkDef::Atk);
    EXPECT_EQ(log->shownRows(), 2u);
    EXPECT_EQ(log->logObjList().size(), 7u);
    EXPECT_EQ(Row(log, 0), first);
    EXPECT_EQ(Text(Row(log, 0)->m_UserNameText), "Tomas");
    EXPECT_EQ(Text(Row(log, 1)->m_UserNameText), "Orin");
    for (size_t i = 2; i < 7; ++i) EXPECT_FALSE(Shown(Row(log, i)->object())) << i;
    EXPECT_FLOAT_EQ(log->m_DefenceListScrollArea.get()->contentHeight, 10.f + 130.f * 2.f);
    EXPECT_FLOAT_EQ(log->m_DefenceListScrollArea.get()->scrollPos(), 0.f);
    EXPECT_EQ(log->BtnImgLst[1].get()->spriteName(), "CommonButton_nOn");
    EXPECT_EQ(log->BtnImgLst[0].get()->spriteName(), "CommonButton_nOff");
    // Defences: five; all again: the seven, refilled in order.
    ASSERT_TRUE(TapFilter(2));
    EXPECT_EQ(log->shownRows(), 5u);
    ASSERT_TRUE(TapFilter(0));
    EXPECT_EQ(log->shownRows(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(Shown(Row(log, i)->object())) << i;
    EXPECT_EQ(Text(Row(log, 1)->m_UserNameText), "Tomas");
    EXPECT_EQ(Text(Row(log, 6)->m_UserNameText), "Nobody") << "an unreadable time is the oldest";

    ASSERT_TRUE(Tap(log->m_BackBtn.get()->object()));
    EXPECT_TRUE(RunUntil([] { return Popups() == 0; }, 100));
}

TEST_F(TownLog, AnEmptyLogShowsNoRows) {
    LogIn30();
    Serve("PlunderLog", Reply({{"Log", JsonValue::array()}}));
    UI_TownDefenceList* log = Open();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->shownRows(), 0u);
    EXPECT_TRUE(log->logObjList().empty());
    EXPECT_FLOAT_EQ(log->m_DefenceListScrollArea.get()->contentHeight, 10.f);
}

}  // namespace
