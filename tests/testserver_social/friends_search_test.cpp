// The friends screen's search tab against the local game server: the recommended players and the
// 5-second refresh with its countdown, the held list shown again without a request, the nickname
// search and the invitations.
#include "FriendsHarness.h"
#include "app/TimeManager.h"
#include "platform/Settings.h"
#include "player/records/GameData.h"
#include "toolkit/TextInput.h"

// The tests share the stopped clock and the nickname field, so both are handled here. A test that
// stops the clock need not restart it, since TearDown does.
class FriendSearch : public FriendsE2E {
protected:
    // Rows are named by their place in the list and not by the player's id, so Row(0) is whoever
    // stands first at the moment.
    static eng::Object* Row(int i) { return TopPart("BroListUI/ScrollObj/m_ListTr/Invite" + std::to_string(i)); }
    // An empty friend list makes the screen open on the search tab. The wait ends when the three
    // recommended rows exist. The checks are EXPECT because a fatal gtest assertion cannot stand
    // in a function that returns a value, so the caller has to test the pointer for null.
    BroListUI* OpenSearch() {
        Open(FriendList({}));
        BroListUI* search = Search();
        EXPECT_NE(search, nullptr);
        EXPECT_TRUE(RunUntil([search] { return search && search->m_BroList.size() == 3; }));
        return search;
    }
    // Setting the text from code stands in for typing, so the change handler is called by hand
    // when there is one. A failed ASSERT leaves this helper but not the test that called it.
    void Type(const std::string& text) {
        tk::TextInput* input = Search()->m_SearchText.get();
        ASSERT_NE(input, nullptr);
        input->setText(text);
        if (input->onChange) input->onChange(text);
    }
    // The game clock stopped at its present moment, so a test sets the last load against it.
    eng::DateTime StopClock() {
        // One reading of the clock is taken and then fixed, so time no longer passes between
        // steps. The value returned comes from TimeManager, the game's own view of the time,
        // because m_LastLoadTime is compared with that.
        const eng::DateTime now = eng::Clock::instance().Now();
        eng::Clock::instance().setFixed(now);
        return TimeManager::GameNow();
    }
    // The clock is one shared instance. Putting it back here, even after a failed assertion, keeps
    // a stopped clock out of the tests that follow.
    void TearDown() override {
        eng::Clock::instance().useWallClock();
        FriendsE2E::TearDown();
    }
};

TEST_F(FriendSearch, RecommendedRowsShowWhatTheirColumnsCarry) {
    BroListUI* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(Text(Row(0), "m_BroInfo/m_BroName"), "Mira");
    EXPECT_EQ(Text(Row(1), "m_BroInfo/m_BroName"), "Jonas");
    EXPECT_EQ(Text(Row(2), "m_BroInfo/m_BroVIPLv"), "VIP 1");
    EXPECT_EQ(Text(Row(2), "m_BroInfo/m_BroLastLogin"), "Last login : 0 m ago");
    // The guild name is read from the manager's record, while the checks before it read the labels
    // of the rows.
    EXPECT_EQ(BroManager::instance().recBroDataList()[1]->GuildNm, "Owls");
    // Three rows of 130 make the content height of 390, and the third row stands at -130.
    EXPECT_EQ(Y(search->m_BroList[2]), -130.f);
    EXPECT_EQ(search->ScrollObj->contentHeight, 390.f);
    EXPECT_EQ(LabelText("BroListUI/m_SearchText/m_DefaultText"), "Nickname");
    // The load time is kept for every account of the device.
    EXPECT_FALSE(platform::Settings::instance().GetString("BroRefTime").empty());
}

// With the clock stopped, elapsed time is made by moving m_LastLoadTime back: 4.9 seconds is
// refused, 1.8 shows the countdown, and exactly 5.0 is allowed, so the limit itself counts as
// waited.
TEST_F(FriendSearch, ARefreshWaitsFiveSecondsFromTheLastLoadWithACountdown) {
    BroListUI* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    const eng::DateTime now = StopClock();
    search->m_LastLoadTime = now - eng::TimeSpan::FromSeconds(4.9);
    ASSERT_TRUE(Tap(TopPart("BroListUI/m_RefreshBtn")));
    EXPECT_EQ(PopupText(), "You can refresh again in a moment.");
    EXPECT_EQ(Payloads("BroLstRecm").size(), 1u);
    DismissToast();
    // 3.2 s left: 0 minutes and 3 seconds.
    search->m_LastLoadTime = now - eng::TimeSpan::FromSeconds(1.8);
    // The countdown is started after the load time was moved, so its first text already uses the
    // new time. Of the 5 seconds 1.8 are gone, and the 3.2 left are shown cut to 3, not rounded
    // up.
    search->CountUpdateOn();
    Step(1);
    EXPECT_EQ(LabelText("BroListUI/m_RefreshBtn/m_RefreshTimeCnt"), "00 : 03");
    EXPECT_TRUE(Visible("BroListUI/m_RefreshBtn/m_RefreshTimeCnt"));
    EXPECT_FALSE(Visible("BroListUI/m_RefreshBtn/m_RefreshText"));
    search->m_LastLoadTime = now - eng::TimeSpan::FromSeconds(5.0);
    // The stopped clock does not advance with these frames. They only give the countdown a chance
    // to look at the load time again and end itself.
    Step(16);
    EXPECT_TRUE(Visible("BroListUI/m_RefreshBtn/m_RefreshText")) << "the countdown ends when a refresh is allowed";
    EXPECT_FALSE(search->bUpdateFlag);
    ASSERT_TRUE(Tap(TopPart("BroListUI/m_RefreshBtn")));
    ASSERT_TRUE(Answered());
    // One load came from opening the tab and one from this tap. The refused tap added none.
    EXPECT_EQ(Payloads("BroLstRecm").size(), 2u);
    // Equality is exact because the clock has stood still since StopClock.
    EXPECT_EQ(search->m_LastLoadTime, now);
    EXPECT_EQ(search->m_BroList.size(), 3u);
}

// Leaving the tab destroys the rows but not the list in the manager. Coming back builds three rows
// from that list, and the request count stays at one.
TEST_F(FriendSearch, TheHeldListComesBackWithoutARequest) {
    BroListUI* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(Tap(TopPart("TabBar/m_BotBtn2")));
    EXPECT_TRUE(search->m_BroList.empty()) << "a tab left drops its rows";
    ASSERT_TRUE(Tap(TopPart("TabBar/m_BotBtn0")));
    Step(2);
    EXPECT_EQ(Payloads("BroLstRecm").size(), 1u);
    EXPECT_EQ(search->m_BroList.size(), 3u);
    EXPECT_TRUE(search->bUpdateFlag) << "the countdown runs from the saved load time";
}

// The own nickname is compared with case: "Tester" is refused on the client, while "tester"
// differs and goes to the server.
TEST_F(FriendSearch, TheSearchRefusesAnEmptyTextAndTheOwnNicknameExactly) {
    BroListUI* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(Tap(TopPart("BroListUI/m_SearchBtn")));
    EXPECT_EQ(PopupText(), "Enter a nickname to search for.");
    ASSERT_TRUE(Click("btn_OK"));
    Type("Tester");
    ASSERT_TRUE(Tap(TopPart("BroListUI/m_SearchBtn")));
    EXPECT_EQ(PopupText(), "That is your own nickname.");
    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_TRUE(server->requests("BroNickFind").empty());
    // Both refusals leave the recommended rows in place. Only an answered search replaces them.
    EXPECT_EQ(search->m_BroList.size(), 3u);

    Type("tester");
    // The countdown's state is saved before the search, since a nickname search must neither start
    // nor stop the refresh countdown.
    const bool counting = search->bUpdateFlag;
    ASSERT_TRUE(Tap(TopPart("BroListUI/m_SearchBtn")));
    ASSERT_TRUE(Answered());
    const std::vector<JsonValue> asked = Payloads("BroNickFind");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["NickName"], "tester");
    ASSERT_EQ(search->m_BroList.size(), 1u);
    EXPECT_EQ(Text(Row(0), "m_BroInfo/m_BroName"), "Kim");
    // The rows show the search result while the manager keeps the three recommended players, so
    // those are still there to be shown again.
    EXPECT_EQ(BroManager::instance().recBroDataList().size(), 3u) << "the found player is not kept";
    EXPECT_EQ(search->bUpdateFlag, counting);

    // A refused search leaves the list empty.
    server->setReply("BroNickFind", ReadFile(TestDataDir() / "server" / "friends" / "variants" / "BroNickFind_none.json"));
    ASSERT_TRUE(Tap(TopPart("BroListUI/m_SearchBtn")));
    ASSERT_TRUE(Answered());
    Step(2);
    EXPECT_TRUE(search->m_BroList.empty());
}

TEST_F(FriendSearch, AnInvitationIsSentOnYesAndMarksThePlayerUntilTheNextAccountRecord) {
    BroListUI* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    // Jonas was invited earlier in this run.
    GameData::InviteBroList.push_back(2102);
    // Leaving the tab and returning rebuilds the rows, which is when an id in InviteBroList turns
    // into the invited mark.
    ASSERT_TRUE(Tap(TopPart("TabBar/m_BotBtn2")));
    ASSERT_TRUE(Tap(TopPart("TabBar/m_BotBtn0")));
    Step(2);
    // The raw pointer is good only as long as the rows are not rebuilt. at() throws if the row is
    // missing instead of reading past the end.
    BroInviteListItem* jonas = search->m_BroList.at(1).get();
    EXPECT_TRUE(jonas->m_bInvite);
    EXPECT_EQ(jonas->m_InviteBtnSprite->spriteName(), "CommonButton_Disable");
    ASSERT_TRUE(Tap(TopPart("BroListUI/ScrollObj/m_ListTr/Invite1/m_InviteBtn")));
    // Jonas's button looks disabled but still answers a tap, with a toast in place of the
    // question.
    EXPECT_EQ(PopupText(), "Already invited.");
    DismissToast();

    // Refused by the server: the button stays usable.
    server->setReply("BroInvite", R"({"Data": {"ResultCode": 4}})");
    ASSERT_TRUE(Tap(TopPart("BroListUI/ScrollObj/m_ListTr/Invite0/m_InviteBtn")));
    EXPECT_EQ(PopupText(), "Invite Mira as a friend?");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Answered());
    ASSERT_EQ(Payloads("BroInvite").size(), 1u);
    EXPECT_EQ(Payloads("BroInvite")[0]["SBUserID"], 2101);
    BroInviteListItem* mira = search->m_BroList.at(0).get();
    EXPECT_FALSE(mira->m_bInvite);
    EXPECT_EQ(mira->m_InviteBtnSprite->spriteName(), "CommonButton_nOn");
    // After a refusal the id must not enter InviteBroList, or the next rebuild of the rows would
    // show Mira as invited.
    EXPECT_EQ(std::count(GameData::InviteBroList.begin(), GameData::InviteBroList.end(), 2101), 0);
    while (Popups() > 0) ASSERT_TRUE(Click("btn_OK"));

    server->setReply("BroInvite", R"({"Data": {"ResultCode": 0}})");
    ASSERT_TRUE(Tap(TopPart("BroListUI/ScrollObj/m_ListTr/Invite0/m_InviteBtn")));
    ASSERT_TRUE(Click("btn_No"));
    Step(5);
    // The one request counted is the refused one from before. No adds nothing.
    EXPECT_EQ(Payloads("BroInvite").size(), 1u) << "only Yes invites";
    ASSERT_TRUE(Tap(TopPart("BroListUI/ScrollObj/m_ListTr/Invite0/m_InviteBtn")));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Payloads("BroInvite").size(), 2u);
    EXPECT_EQ(PopupText(), "Invitation sent.");
    // The same row object is read as before the answer, so an accepted invitation updates the row
    // in place.
    EXPECT_TRUE(mira->m_bInvite);
    EXPECT_EQ(mira->m_InviteBtnSprite->spriteName(), "CommonButton_Disable");
    // A count of exactly one also catches an id recorded twice.
    EXPECT_EQ(std::count(GameData::InviteBroList.begin(), GameData::InviteBroList.end(), 2101), 1);
}
