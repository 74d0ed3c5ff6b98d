// The player info window (67) and its change windows: the owned-icon list fetched once, the icon
// grid's layout, locked icons and drags, the frame rows, the one SetUserInfo on close only for a
// real change, and the nickname's check, price, replies and cooldown.
#include "app/shell/ShellHarness.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/Json.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/TeamSkillWindow.h"
#include "screens/lobby/UserInfoWindows.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/FixtureWorld.h"
#include "test_support/NetRecorder.h"
#include "toolkit/GUICamera.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "ui/PopupBridge.h"
#include "ui/widgets/User_IconObj.h"

namespace {

using K = UI_InfoType;

// Owned: heroes 1-7, special 128 (of 128-130), frames 1 and 127.
const char* kOwned = R"({"thumbnails": [[254], [1], [2, 9223372036854775808]]})";

// Opens the player info window and its change windows over a lobby and follows each choice from
// the tap, through the account data, to the request sent when the info window closes. Choices
// change UserMain at once, while the nickname waits for the server's reply. The recorder holds
// each request until a test delivers an answer, so opening a change window also means answering
// the owned-icon list the first time. The nickname fixture below adds a fixed clock, which makes
// the saved cooldown dates exact.
class UserInfo : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BootToLobby();
        ASSERT_TRUE(TableDataManager::instance().loadData(25, FixtureWorld::Message(25)));
        UserMain& user = UserMain::instance();
        // Icon 2, frame 1 and "Tester" are the values the tests compare with to tell a real change
        // from none.
        user.RepMonIdx(2);
        user.FrmIdx(1);
        user.playerNickName("Tester");
        TextData::UserInfoText.set(2, "Tap a hero");
        TextData::TitleText.set(10, "2 to 9 letters");
    }
    void OpenInfo() {
        UI().addUIMenu(K::User_InfoWindow);
        Step(12);
        ASSERT_EQ(UI().NowUiBase()->uiInfoType(), K::User_InfoWindow);
    }
    // Opens a change window from the info window, answering the owned-icon list when asked.
    void OpenChange(const char* button, K expect, const char* owned = kOwned) {
        ASSERT_TRUE(Click(button));
        // Answers only when the list is the next waiting request. A second change window from the
        // same info window asks for nothing and passes straight on.
        if (net.pendingCount() && net.nextPending()->type == NetRequest::GetTbnLst) { ASSERT_TRUE(net.deliverNext(JsonValue::parse(owned))); }
        Step(12);
        ASSERT_EQ(UI().NowUiBase()->uiInfoType(), expect);
    }
    template <class T>
    static T* Top() {
        // Null when the top screen is of another type, so it is used after the screen type has
        // been checked.
        return dynamic_cast<T*>(UI().NowUiBase());
    }
    static eng::Vector2 ScreenOf(const eng::Object* o) {
        return tk::GUICamera::Main()->WorldToScreenPoint(o->transform().position());
    }
    size_t Count(NetRequest type) const {
        size_t n = 0;
        for (const auto& r : net.requests()) n += r.type == type;
        return n;
    }
    void CloseInfo() {
        ASSERT_TRUE(Click("m_CloseBtn"));
        Step(5);
    }
    NetRecorder net;
};

TEST_F(UserInfo, TheIconGridStandsFiveToARowWithTheGuideBelowTheLastRow) {
    struct Case {
        const char* owned;
        size_t icons;
        float guideY, content;
    };
    // The owned lists are bit masks. 254 has bits 1 to 7 set, giving seven hero icons in two rows;
    // index 6 is in the second row at y 90, and the guide stands 110 lower at -20. With no heroes
    // the guide is at 90 and the content falls from 330 to 220: one step of 110, although two rows
    // are gone.
    const Case cases[] = {
        {kOwned, 7, -20.f, 330.f},
        {R"({"thumbnails": [[0], [0], [0]]})", 0, 90.f, 220.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icons);
        OpenInfo();
        OpenChange("m_ChangeCharacter", K::ChangeCharacter_Window, c.owned);
        auto* window = Top<ChangeCharacter_Window>();
        ASSERT_EQ(window->m_UnitList.size(), c.icons);
        EXPECT_EQ(window->object()->Find("m_Window/m_ScrollArea/m_UnitListTr/m_GuideText")->transform().localPosition().y, c.guideY);
        EXPECT_FLOAT_EQ(window->contentLength, c.content);
        if (c.icons == 7) { EXPECT_EQ(window->m_UnitList[6]->transform().localPosition(), (eng::Vector3{-110.f, 90.f, -10.f})); }
        ASSERT_EQ(window->m_SpecialIconList.size(), 3u);
        // The second mask is 1, whose lowest bit is special 128, so it is open in the first case
        // and locked in the second. Special 130, at index 2, is locked in both.
        EXPECT_EQ(window->m_SpecialIconList[0]->m_bIsLock, c.icons == 0) << "special 128 is owned with the heroes";
        EXPECT_TRUE(window->m_SpecialIconList[2]->m_bIsLock);
        ASSERT_TRUE(Click("m_CloseBtn"));  // the icon window
        CloseInfo();
        // Drops the answered list request so the next round starts with an empty record; its new
        // info window asks for the list again.
        net.clear();
    }
}

// The first change window fetches the list and the second, opened from the same info window, must
// reuse it: the count stays at 1.
TEST_F(UserInfo, TheOwnedListIsFetchedOncePerInfoWindow) {
    OpenInfo();
    OpenChange("m_ChangeCharacter", K::ChangeCharacter_Window);
    ASSERT_TRUE(Click("m_CloseBtn"));
    OpenChange("m_ChangeBorder", K::ChangeFrame_Window);
    EXPECT_EQ(Count(NetRequest::GetTbnLst), 1u);
}

TEST_F(UserInfo, ALockedIconShowsItsHintWhilePressedAndADragChoosesNothing) {
    OpenInfo();
    OpenChange("m_ChangeCharacter", K::ChangeCharacter_Window);
    auto* window = Top<ChangeCharacter_Window>();
    eng::Object* hint = window->object()->Find("m_Window/m_HintBox");
    const eng::Vector2 locked = ScreenOf(window->m_SpecialIconList[2]->object());
    // Press and release are sent apart because the hint lives only between them. The release must
    // neither choose the locked icon nor close the window.
    eng::Input::instance().Press(locked);
    Step(2);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(hint->Find("m_HintText")->GetComponent<tk::TextMesh>()->text(), "vip_2");
    eng::Input::instance().Release(locked);
    Step(2);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(UserMain::instance().RepMonIdx(), 2);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::ChangeCharacter_Window);

    const eng::Vector2 hero = ScreenOf(window->m_UnitList[3]->object());
    // A drag of half a second: past the touch's grace, it scrolls.
    eng::Input::instance().Drag(hero, {hero.x, hero.y + 60.f}, 16);
    Step(20);
    EXPECT_EQ(UserMain::instance().RepMonIdx(), 2);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::ChangeCharacter_Window);

    // Index 3 is hero 4, as the owned heroes start at 1. Unlike the drag before it, a plain tap
    // chooses the icon and closes the window.
    Tap(window->m_UnitList[3]->object());
    Step(5);
    EXPECT_EQ(UserMain::instance().RepMonIdx(), 4);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::User_InfoWindow);
    EXPECT_EQ(Top<User_InfoWindow>()->m_nIconID, 4) << "the info window shows the new icon";
}

TEST_F(UserInfo, FrameRowsPutTheirFrameInUseOrTakeItOff) {
    OpenInfo();
    OpenChange("m_ChangeBorder", K::ChangeFrame_Window);
    auto* window = Top<ChangeFrame_Window>();
    // Frame 0 has a row although it is not owned, but without a button. The other two come from
    // the third mask: bit 1 of its first word is frame 1, and bit 63 of its second word is 64 + 63
    // = 127.
    ASSERT_EQ(window->m_FrameList.size(), 3u);  // frames 0, 1 and 127
    // Three rows of 130 each.
    EXPECT_FLOAT_EQ(window->contentLength, 390.f);
    FrameListItem* none = window->m_FrameList[0].get();
    FrameListItem* one = window->m_FrameList[1].get();
    FrameListItem* last = window->m_FrameList[2].get();
    EXPECT_FALSE(none->object()->Find("m_Btn")->activeSelf()) << "frame 0 is not owned";
    // "ButtonText_103" marks the frame in use and "ButtonText_102" one that can be put in use, so
    // the two swap when the choice moves.
    EXPECT_EQ(one->buttonSprite(), "ButtonText_103");
    EXPECT_EQ(last->buttonSprite(), "ButtonText_102");
    EXPECT_EQ(one->transform().localPosition().y - last->transform().localPosition().y, 130.f);

    Tap(last->object()->Find("m_Btn"));
    EXPECT_EQ(UserMain::instance().FrmIdx(), 127);
    EXPECT_EQ(one->buttonSprite(), "ButtonText_102");
    EXPECT_EQ(last->buttonSprite(), "ButtonText_103");
    Tap(last->object()->Find("m_Btn"));  // the frame in use
    // Taking off the frame in use falls back to 0, the row that has no button of its own.
    EXPECT_EQ(UserMain::instance().FrmIdx(), 0);
    EXPECT_EQ(last->buttonSprite(), "ButtonText_102");
}

TEST_F(UserInfo, SetUserInfoGoesOnCloseOnlyForARealChange) {
    // No change.
    OpenInfo();
    CloseInfo();
    // A change and back.
    OpenInfo();
    OpenChange("m_ChangeBorder", K::ChangeFrame_Window);
    auto* frames = Top<ChangeFrame_Window>();
    Tap(frames->m_FrameList[2]->object()->Find("m_Btn"));
    // Goes to frame 127 and back to 1. What counts at closing is the difference from the values at
    // opening, so two presses that cancel out send nothing.
    Tap(frames->m_FrameList[1]->object()->Find("m_Btn"));
    ASSERT_EQ(UserMain::instance().FrmIdx(), 1);
    ASSERT_TRUE(Click("m_CloseBtn"));
    CloseInfo();
    EXPECT_EQ(Count(NetRequest::SetUserInfo), 0u);
    // A real change: one request with the new icon and frame.
    OpenInfo();
    OpenChange("m_ChangeCharacter", K::ChangeCharacter_Window);
    Tap(Top<ChangeCharacter_Window>()->m_UnitList[0]->object());
    Step(5);
    CloseInfo();
    ASSERT_EQ(Count(NetRequest::SetUserInfo), 1u);
    const auto& sent = net.requests().back();
    ASSERT_EQ(sent.type, NetRequest::SetUserInfo);
    // Gives "none" for a missing member, which no expected value equals, so an absent key cannot
    // pass as an empty one.
    auto member = [&sent](const std::string& key) {
        for (const auto& [k, v] : sent.payload)
            if (k == key) return v;
        return std::string("none");
    };
    // The first icon is hero 1, in place of the 2 set at the start. The frame goes along as 1
    // although only the icon changed.
    EXPECT_EQ(member("RepMonIdx"), "1");
    EXPECT_EQ(member("TbnTp"), "0");
    EXPECT_EQ(member("BdIdx"), "1");
}

class NickName : public UserInfo {
protected:
    void SetUp() override {
        UserInfo::SetUp();
        // Stops the clock before any window opens, so the cooldown dates the code saves can be
        // compared as whole strings.
        eng::Clock::instance().setFixed(Now());
        OpenInfo();
        ASSERT_TRUE(Click("m_ChangeNickName"));
        Step(12);
        ASSERT_EQ(UI().NowUiBase()->uiInfoType(), K::ChangeNickName_Window);
    }
    static eng::DateTime Now() {
        eng::DateTime t;
        // Chosen near the end of the year, so a week's cooldown crosses it: seven days on is 1
        // January 2027, and six days on is 31 December 2026.
        eng::DateTime::TryMake(2026, 12, 25, 12, 0, 0, t);
        return t;
    }
    void Type(const std::string& name) {
        ASSERT_NE(Top<ChangeNickName_Window>(), nullptr);
        // Fetches the window anew on each call, because an accepted name closes it and a later
        // change opens another.
        Top<ChangeNickName_Window>()->object()->Find("m_Window/m_InputText")->GetComponent<tk::TextInput>()->setText(name);
        ASSERT_TRUE(Click("m_OkBtn"));
    }
    static std::string SavedUntil() { return platform::Settings::instance().GetString("ChgNickTime"); }
    static std::string InDays(int days) { return Now().AddDays(days).ToString(TimeManager::m_sTimeParser); }
};

TEST_F(NickName, TheCheckRefusesShortAndLongNames) {
    struct Case {
        const char* name;
        bool sent;
    };
    // Ten letters and one letter are refused; nine, the longest allowed, goes out.
    for (const Case c : {Case{"ABCDEFGHIJ", false}, Case{"A", false}, Case{"ABCDEFGHI", true}}) {
        SCOPED_TRACE(c.name);
        // Requests add up over the loop, so each case looks at the difference and not at the
        // total.
        const size_t before = Count(NetRequest::ChgNkNm);
        Type(c.name);
        EXPECT_EQ(Count(NetRequest::ChgNkNm) - before, c.sent ? 1u : 0u);
        PopUpManager::instance().releaseAllPopUp();
        Step(2);
    }
}

TEST_F(NickName, TheFirstChangeIsFreeTheNextNeedsTheGems) {
    UserMain& user = UserMain::instance();
    // With no gems at all the first change must still go out.
    user.updateSeverPoint(MoneyType::GoBell, 0);
    Type("Neo");
    ASSERT_EQ(net.pendingCount(), 1u);
    // The name travels as JSON text, quotes included.
    EXPECT_EQ(net.nextPending()->payload, (std::vector<std::pair<std::string, std::string>>{{"NickName", "\"Neo\""}}));
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "ItTp": 2, "ItNum": 0, "TtlFlg": 33554432})")));
    Step(5);
    EXPECT_EQ(user.playerNickName(), "Neo");
    EXPECT_EQ(user.m_TtlFlg, 33554432);
    // An accepted change starts a cooldown of seven days; the refusal with code 114 tested below
    // gives six.
    EXPECT_EQ(SavedUntil(), InDays(7));
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::User_InfoWindow);
    EXPECT_FALSE(TimeManager::instance()->isNickChange());
    PopUpManager::instance().releaseAllPopUp();  // its waiting notice

    // The next one: 100 gems needed, the server charges them.
    platform::Settings::instance().DeleteKey("ChgNickTime");
    // The saved cooldown has been removed, so the price is the only thing that can hold this
    // change back: with 0 gems nothing goes out, with 150 it does.
    ASSERT_TRUE(Click("m_ChangeNickName"));
    Step(12);
    ASSERT_EQ(UI().NowUiBase()->uiInfoType(), K::ChangeNickName_Window);
    Type("Trinity");
    EXPECT_EQ(Count(NetRequest::ChgNkNm), 1u) << "short of the price: nothing sent";
    PopUpManager::instance().releaseAllPopUp();
    Step(2);
    user.updateSeverPoint(MoneyType::GoBell, 150);
    Type("Trinity");
    EXPECT_EQ(Count(NetRequest::ChgNkNm), 2u);
    EXPECT_EQ(user.playerPoint(MoneyType::GoBell), 150) << "nothing is spent before the reply";
}

TEST_F(NickName, ARefusalKeepsTheWindowAndTheName) {
    Type("Neo");
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 114})")));
    Step(5);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::ChangeNickName_Window);
    EXPECT_EQ(UserMain::instance().playerNickName(), "Tester");
    EXPECT_EQ(SavedUntil(), InDays(6));
    EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::TimePop) << "the waiting notice";
    PopUpManager::instance().releaseAllPopUp();
    Step(2);

    // The cooldown from the first refusal is already saved, yet the name goes out again: the open
    // window leaves that decision to the server. Code 7 has to keep the window and the name too,
    // and show some popup.
    Type("Neo");
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 7})")));
    Step(5);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::ChangeNickName_Window);
    EXPECT_EQ(UserMain::instance().playerNickName(), "Tester");
    EXPECT_GE(popupbridge::PopupCount(), 1);
}

TEST_F(NickName, TheScreenManagersOwnOpenerKeepsTheCooldown) {
    TimeManager::instance()->saveNickTime(3);
    ASSERT_TRUE(Click("m_CancelBtn"));
    Step(5);
    ASSERT_EQ(UI().NowUiBase()->uiInfoType(), K::User_InfoWindow);
    // Goes through the screen manager instead of the button. With three days of cooldown left it
    // must show the waiting notice and leave the info window on top.
    UI().pop_ChangeNickName();
    Step(5);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::User_InfoWindow);
    EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::TimePop);
    // The info window's own button opens it all the same: the server answers inside the cooldown.
    PopUpManager::instance().releaseAllPopUp();
    Step(2);
    ASSERT_TRUE(Click("m_ChangeNickName"));
    Step(12);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::ChangeNickName_Window);
}

}  // namespace
