// The chat window over the local server's socket, played by taps and typing: what is sent and what
// is refused, the tabs and their lists, the rows (their cap, layout, guild times and touches), the
// player popup with block and invite, the block list, the shout panel and the lobby ticker.
#include <algorithm>
#include <set>

#include "ChatHarness.h"
#include "app/Main.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "social/chat/screens/Chatting_LobbyText.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"

namespace {

// Appends whole copies of the string, so a character of several bytes is not split, and a count of
// zero or less gives an empty string. The length cases rely on this: 31 copies of a four-byte
// emoji are 124 bytes, yet the test counts them as 62 units.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The blocked sender is absent from the list as soon as the window opens, without any action in
// this test. The system tab is then checked through the same row lookup, which reads whichever tab
// is current.
TEST_F(ChatE2E, TheChannelShowsMirasLineWithoutTheBlockedSpammer) {
    LogInAndHear();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Window()->m_CurrentTabType, int32_t(ChattingKind::Chanel));
    EXPECT_TRUE(HasRow("Anyone up for the raid tonight?"));
    EXPECT_FALSE(HasRow("BUY GEMS CHEAP"));
    // The system tab holds Mira's help request and hides the inputs.
    ASSERT_TRUE(TapTab(ChattingKind::System));
    EXPECT_TRUE(HasRow("Mira"));
    EXPECT_FALSE(Visible("MsgInputBoxObj"));
}

// The limit is 60 units inclusive, counted neither in bytes nor in characters: a plain letter is
// one unit and this emoji two, as in UTF-16. So 30 emoji (60 units) go out while 31 (62 units) are
// refused, although 31 characters would be far below the limit.
TEST_F(ChatE2E, SendingIsRefusedByLengthLevelAndTheOwnNickname) {
    LogInAndHear();
    ASSERT_NE(Open(), nullptr);
    struct Case {
        const char* what;
        std::string text;
        int32_t level;
        std::string sub;
        std::string toast;  // empty: sent
    } cases[] = {
        {"60 units", std::string(60, 'a'), 14, "", ""},
        {"61 units", std::string(61, 'a'), 14, "", TextData::ChattingUIText.get(6)},
        {"31 emoji are 62 units", Repeat("\xF0\x9F\x98\x80", 31), 14, "", TextData::ChattingUIText.get(6)},
        {"30 emoji are 60 units", Repeat("\xF0\x9F\x98\x80", 30), 14, "", ""},
        {"empty", "", 14, "", TextData::ChattingUIText.get(0)},
        {"level 9", "hello", 9, "", StringFormat(TextData::PopUpText.get(4), 10)},
        {"own nickname", "hello", 14, "Tester", TextData::ChattingUIText.get(7)},
    };
    // The cases share one login and one window, so each sets the level, the nickname field and the
    // input again. Without that, the level 9 case would leave its level behind and the nickname
    // case would be refused for the wrong reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserMain::instance().playerLv(c.level);
        Window()->m_SubInputText->setText(c.sub);
        Window()->m_InputText->setText({});  // a refusal leaves the text typed
        // Accepted messages from earlier cases stay counted, so a new send is judged against this
        // number, not against zero.
        const size_t before = Sent(NETKIND::CHANEL_MESSAGE).size();
        TypeMessage(c.text);
        if (c.toast.empty()) {
            // A message that goes out empties the input and raises no popup; a refused one does
            // the opposite on both counts.
            EXPECT_TRUE(SentMore(NETKIND::CHANEL_MESSAGE, before));
            EXPECT_EQ(PopupKind(), "");
            EXPECT_EQ(Window()->m_InputText->text(), "");
        } else {
            // The toast is waited for before its text is read. Reading at once could find no popup
            // at all.
            ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 30));
            EXPECT_EQ(PopupText(), c.toast);
            EXPECT_FALSE(SentMore(NETKIND::CHANEL_MESSAGE, before, false));
            EXPECT_EQ(Window()->m_InputText->text(), c.text);
            // A toast left standing would satisfy the next refusal's wait at once, or fail the
            // next accepted case, which expects no popup.
            DismissToast();
        }
    }
}

// The guild is taken away before the window opens, because the tab is chosen during opening. The
// remembered tab must be corrected together with the current one, or the stored choice would still
// name the guild tab the player cannot use.
TEST_F(ChatE2E, TheGuildTabRememberedWithoutAGuildOpensTheChannel) {
    LogInAndHear();
    UserMain::instance().GuildIdx(0);
    ASSERT_NE(Open(ChattingKind::Guild), nullptr);
    EXPECT_EQ(Window()->m_CurrentTabType, int32_t(ChattingKind::Chanel));
    EXPECT_EQ(GameData::ChattingTab, int32_t(ChattingKind::Chanel));
    // Touching the guild tab is refused and changes nothing.
    ASSERT_TRUE(TapTab(ChattingKind::Guild));
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(88));
    EXPECT_EQ(Window()->m_CurrentTabType, int32_t(ChattingKind::Chanel));
}

TEST_F(ChatE2E, PastThirtyOneRowsTheOldestRowIsReusedAndAReloadShowsTheStoredThirty) {
    LogInAndHear();
    ASSERT_NE(Open(), nullptr);
    std::vector<std::string> texts;
    // Together with the line already in the channel this makes 32 messages, one more than the 31
    // rows the window holds, so the cap is reached before the measured delivery below.
    for (int i = 0; i < 31; ++i) texts.push_back("line " + std::to_string(i));
    Deliver(NETKIND::CHANEL_MESSAGE, Lines(texts));
    ASSERT_TRUE(RunUntil([] { return HasRow("line 30"); }));
    ASSERT_EQ(Window()->m_ChatList.size(), Chatting_Window::kMaxRows);
    // The rows' handles, so a row made anew at a freed one's address would not pass for it.
    auto handles = [] {
        std::set<uint64_t> out;
        for (const eng::Ref<MsgListItem>& row : Window()->m_ChatList) out.insert(row.key());
        return out;
    };
    // Sets are compared, not sequences: the reused row moves from the oldest place to the newest,
    // which changes the order of the list but not which rows are in it.
    const std::set<uint64_t> rows = handles();
    // The creation counter complements the handles. An equal list size alone would also fit a
    // window that destroys one row and builds another.
    const int made = Window()->rowsMade;
    Deliver(NETKIND::CHANEL_MESSAGE, Lines({"one more"}));
    ASSERT_TRUE(RunUntil([] { return HasRow("one more"); }));
    EXPECT_EQ(Window()->m_ChatList.size(), Chatting_Window::kMaxRows);
    EXPECT_EQ(Window()->rowsMade, made);
    EXPECT_EQ(handles(), rows);
    // Stacked from the bottom: the newest at its height + 7 - 264.
    MsgListItem* newest = Window()->m_ChatList.back().get();
    // The offset depends on the row's own text height. A row 40 high would sit at 40 + 7 - 264 =
    // -217, and a taller one higher up.
    EXPECT_FLOAT_EQ(newest->transform().localPosition().y, newest->textHeight() + 7.f - 264.f);
    // Going to another tab and back rebuilds the rows from the stored messages. The store keeps
    // 30, one less than the live window can show, so the count drops from 31 to 30 here.
    ASSERT_TRUE(TapTab(ChattingKind::Lobby));
    ASSERT_TRUE(TapTab(ChattingKind::Chanel));
    EXPECT_EQ(Window()->m_ChatList.size(), NetSockets::kChatListMax) << ::testing::PrintToString(RowTexts());
}

// A tab's live rows and its stored list are two different things. The channel line is added to the
// open lobby tab as it arrives, but it is not in the list from which that tab is rebuilt, so a
// round trip through the guild tab removes it.
TEST_F(ChatE2E, AChannelLineShowsLiveOnTheLobbyTabUntilReloadAndNeverOnTheGuildTab) {
    LogInAndHear();
    ASSERT_NE(Open(ChattingKind::Lobby), nullptr);
    Deliver(NETKIND::CHANEL_MESSAGE, Lines({"live channel line"}));
    ASSERT_TRUE(RunUntil([] { return HasRow("live channel line"); }));
    ASSERT_TRUE(TapTab(ChattingKind::Guild));
    EXPECT_TRUE(HasRow("Raid at eight, Wolves!"));
    Deliver(NETKIND::CHANEL_MESSAGE, Lines({"second channel line"}));
    EXPECT_FALSE(HasRow("second channel line"));
    ASSERT_TRUE(TapTab(ChattingKind::Lobby));
    EXPECT_FALSE(HasRow("live channel line"));
}

TEST_F(ChatE2E, AGuildLineShowsItsAgeInDaysOrItsTime) {
    LogInAndHear();
    ASSERT_NE(Open(ChattingKind::Guild), nullptr);
    // The span is 25 hours, which holds one whole day, so the row shows a count of days. The
    // ten-minute-old line below has no whole day and shows hours and minutes instead.
    Deliver(NETKIND::GUILD_MESSAGE, Lines({"a day old"}, 7001, eng::TimeSpan(0, 25, 0, 0)));
    Deliver(NETKIND::GUILD_MESSAGE, Lines({"fresh"}, 7001, eng::TimeSpan(0, 0, 10, 0)));
    ASSERT_TRUE(RunUntil([] { return HasRow("fresh"); }));
    MsgListItem* old = RowWith("a day old");
    ASSERT_NE(old, nullptr);
    // The two spaces before "ago" belong to the expected text.
    EXPECT_EQ(old->m_MsgTimeText->text(), "1d  ago");
    MsgListItem* fresh = RowWith("fresh");
    const TimeManager* clock = TimeManager::instance();
    // The row stores game time, while the label shows it with the clock's gap taken off. With a
    // gap of 3600 seconds, a line stamped 14:05 reads 13:05. When there is no time manager the gap
    // counts as zero.
    const eng::DateTime shown = fresh->m_MsgTime.AddSeconds(-(clock ? clock->timeGapSec() : 0.0));
    char hhmm[8];
    std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", shown.hour(), shown.minute());
    EXPECT_EQ(fresh->m_MsgTimeText->text(), hhmm);
    // Only guild lines show a time.
    ASSERT_TRUE(TapTab(ChattingKind::Chanel));
    MsgListItem* channel = RowWith("Anyone up for the raid");
    ASSERT_NE(channel, nullptr);
    EXPECT_FALSE(ui::Shown(channel->m_MsgTimeText));
}

// On an own whisper the popup must be about the person written to, since the sender is the player.
// The saved nickname is set before the window opens, because opening the whisper tab is what puts
// it in the recipient field.
TEST_F(ChatE2E, TouchingAnOwnWhisperOpensItsRecipientAndAnOwnLineNothing) {
    LogInAndHear();
    Chatting_Window::SecretTalkNickSave = "Mira";
    ASSERT_NE(Open(ChattingKind::SecretTalk), nullptr);
    EXPECT_EQ(SubText(), "Mira");
    TypeMessage("see you there");
    // Zero is a valid starting count because this test has sent no whisper before.
    ASSERT_TRUE(SentMore(NETKIND::USER_SECRET_TALK, 0));
    ASSERT_TRUE(RunUntil([] { return HasRow("see you there"); }));
    ASSERT_TRUE(Tap(RowWith("see you there")->m_Collider->object()));
    Step(12);
    auto* pop = eng::FindObjectOfType<Chatting_UserInfoPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->m_sUserName, "Mira");
    EXPECT_EQ(pop->m_nUserID, kMira);
    // The popup is removed by hand so that the search at the end of the test can find one only if
    // the own channel line opened it.
    pop->Destroy();
    Step(2);
    // An own channel line opens nothing.
    ASSERT_TRUE(TapTab(ChattingKind::Chanel));
    TypeMessage("my own line");
    ASSERT_TRUE(RunUntil([] { return HasRow("my own line"); }));
    ASSERT_TRUE(Tap(RowWith("my own line")->m_Collider->object()));
    Step(12);
    EXPECT_EQ(eng::FindObjectOfType<Chatting_UserInfoPop>(), nullptr);
}

// The popup is reached through the nickname's own collider, not the one of the message body used
// for the whisper above. Choosing to whisper does three things at once: it changes the tab, fills
// in the recipient and closes the popup.
TEST_F(ChatE2E, TheWhisperButtonOfMirasPopupSwitchesToTheWhisperTabWithHerName) {
    LogInAndHear();
    ASSERT_NE(Open(), nullptr);
    MsgListItem* row = RowWith("Anyone up for the raid");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Tap(row->m_NickCollider->object()));
    Step(12);
    auto* pop = eng::FindObjectOfType<Chatting_UserInfoPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->m_UserName->text(), "Mira");
    ASSERT_TRUE(Tap(pop->m_WhisperBtn->object()));
    Step(15);
    EXPECT_EQ(Window()->m_CurrentTabType, int32_t(ChattingKind::SecretTalk));
    EXPECT_EQ(SubText(), "Mira");
    EXPECT_EQ(eng::FindObjectOfType<Chatting_UserInfoPop>(), nullptr);
}

TEST_F(ChatE2E, AChannelMoveNeedsAWholeNumber) {
    LogInAndHear();
    ASSERT_NE(Open(), nullptr);
    // The text begins with valid digits, so a lenient parse would move the player to channel 12.
    // The whole text has to be a number, and the refused entry stays in the field.
    TypeSub("12abc");
    EXPECT_FALSE(SentMore(NETKIND::CHANEL_MOVE, 0, false));
    EXPECT_EQ(SubText(), "12abc");
    Window()->m_SubInputText->setText({});
    TypeSub("3");
    EXPECT_TRUE(SentMore(NETKIND::CHANEL_MOVE, 0));
    EXPECT_EQ(SubText(), "");
    // The request having gone out does not mean the move is done. The placeholder is checked after
    // the socket holds the new channel, with two more frames for the window to show it.
    ASSERT_TRUE(RunUntil([] { return Socket().ChanelPosSave == 3; }));
    Step(2);
    EXPECT_EQ(Window()->m_SubPlaceholder->text(), StringFormat(TextData::ChattingText.get(3), 3));
}

TEST_F(ChatE2E, BlockingChangesTheListOnlyOnTheReplyAndABlockedPlayerShowsTheUnblockCaption) {
    LogInAndHear();
    ASSERT_NE(Open(), nullptr);
    MsgListItem* row = RowWith("Anyone up for the raid");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Tap(row->m_NickCollider->object()));
    Step(12);
    auto* pop = eng::FindObjectOfType<Chatting_UserInfoPop>();
    ASSERT_NE(pop, nullptr);
    // A refused block leaves the list and the popup as they are.
    server->setReply("SetChatBlc", R"({"Data": {"ResultCode": 5}})");
    ASSERT_TRUE(Tap(pop->m_BlockBtn->object()));
    // A refusal changes nothing that could be watched for, so the wait is for the request itself
    // to finish.
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::SetChatBlc); }));
    Step(4);
    EXPECT_FALSE(Socket().Check_BlockUser(kMira));
    ASSERT_NE(eng::FindObjectOfType<Chatting_UserInfoPop>(), nullptr);
    // The refusal may raise popups of its own. They are closed one by one from the top, by the
    // mask if there is one and otherwise by the OK button, so that the next tap can reach the
    // block button.
    while (PopupKind() != "") {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        ASSERT_TRUE(Tap(top->object()->Find("m_Mask") ? top->object()->Find("m_Mask") : top->object()->Find("btn_OK")));
        Step(10);
    }
    server->setReply("SetChatBlc", R"({"Data": {"ResultCode": 0}})");
    // The popup found earlier is used again, which holds because the refused block was just shown
    // to leave it open.
    ASSERT_TRUE(Tap(pop->m_BlockBtn->object()));
    const auto sent = Payloads("SetChatBlc");
    ASSERT_FALSE(sent.empty());
    // A type of 0 asks for a block; the block list test expects 1 for an unblock. The default of
    // -1 matches neither, so a missing field fails the check.
    EXPECT_EQ(sent.back().value("BlcClrTp", -1), 0);
    EXPECT_EQ(sent.back().value("BlcClrUserID", -1), kMira);
    ASSERT_TRUE(RunUntil([] { return Socket().Check_BlockUser(kMira); }));
    Step(15);
    EXPECT_EQ(eng::FindObjectOfType<Chatting_UserInfoPop>(), nullptr);
    // Opened again, the popup offers to unblock.
    row = RowWith("Anyone up for the raid");
    ASSERT_TRUE(Tap(row->m_NickCollider->object()));
    Step(12);
    pop = eng::FindObjectOfType<Chatting_UserInfoPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->BlockText->spriteName(), Chatting_UserInfoPop::kBlockedCaption);
}

TEST_F(ChatE2E, TheBlockListStacksItsRowsAndUnblocksOnTheReply) {
    LogInAndHear();
    ASSERT_NE(Open(), nullptr);
    // Spammer and Loudmouth from the login's list, and one more.
    Socket().BlockList[2007] = "Troll";
    ASSERT_TRUE(Tap(Window()->m_BlkListBtn->object()));
    Step(15);
    auto* list = eng::FindObjectOfType<Chatting_BlockList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_LisItem.size(), 3u);
    // The rows stand 85 apart from the top one at 205: 205 - 85 = 120, and 120 - 85 = 35.
    const float ys[] = {205.f, 120.f, 35.f};
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(list->m_LisItem[i]->transform().localPosition().y, ys[i]);
    BlockListItem* spammer = nullptr;
    // The row is found by user ID, so the test does not depend on the order in which the block
    // list is shown.
    for (const auto& r : list->m_LisItem)
        if (r->m_nUserID == 2002) spammer = r.get();
    ASSERT_NE(spammer, nullptr);
    EXPECT_EQ(spammer->BlockText->text(), "Spammer");
    ASSERT_TRUE(Tap(spammer->BlockBtn->object()));
    ASSERT_TRUE(RunUntil([] { return !Socket().Check_BlockUser(2002); }));
    Step(4);
    EXPECT_EQ(Payloads("SetChatBlc").back().value("BlcClrTp", -1), 1);
    EXPECT_EQ(list->m_LisItem.size(), 2u);
    // The back key closes the panel first, then the window.
    Back();
    Step(4);
    EXPECT_EQ(eng::FindObjectOfType<Chatting_BlockList>(), nullptr);
    EXPECT_NE(Window(), nullptr);
}

// A tutorial that starts while the chat is open takes the screen: the block list and the window close.
TEST_F(ChatE2E, ATutorialStartingClosesTheBlockListAndTheWindow) {
    LogInAndHear();
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Tap(Window()->m_BlkListBtn->object()));
    Step(15);
    ASSERT_NE(eng::FindObjectOfType<Chatting_BlockList>(), nullptr);
    TutoManager& tuto = TutoManager::instance();
    // A start row, then a step that waits.
    tuto.ParseScript(R"([{"Kind":5,"Start":"","Update":"","End":"","Idx":"","Text":"C"},)"
                     R"({"Kind":0,"Start":"","Update":"","End":"","Idx":""},)"
                     R"({"Kind":4,"Start":"","Update":"","End":"","Idx":""}])");
    tuto.TutoStoryStartCheck("C");
    // Without this check a script that failed to start would show up later as panels that do not
    // close, which points at the wrong place.
    ASSERT_TRUE(tuto.IsPlay());
    EXPECT_TRUE(RunUntil([] { return eng::FindObjectOfType<Chatting_BlockList>() == nullptr; }, 120));
    EXPECT_TRUE(RunUntil([] { return eng::FindObjectOfType<Chatting_Window>() == nullptr; }, 120));
    // The tutorial manager is a shared instance, so a tutorial left playing would carry over into
    // whatever runs next in the process.
    tuto.TutoEnd();
}

// A shout costs ten gems and exactly ten is enough. With too few, the lobby raises a popup other
// than the plain toast, while a battle shows just the toast. A refused shout leaves its panel open
// and a sent one closes it.
TEST_F(ChatE2E, AShoutNeedsTenGemsAndInABattleSaysSo) {
    LogInAndHear();
    ASSERT_NE(Open(), nullptr);
    struct Case {
        const char* what;
        int64_t gems;
        MainState state;
        bool sent;
        const char* popup;
    } cases[] = {
        {"9 in the lobby", 9, MainState::Menu, false, "buy"},
        {"9 in a battle", 9, MainState::Game, false, "TimePop"},
        {"10 in the lobby", 10, MainState::Menu, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserMain::instance().updateSeverPoint(MoneyType::GoBell, c.gems);
        ASSERT_TRUE(Tap(Window()->m_ShotBtn->object()));
        Step(15);
        auto* shout = eng::FindObjectOfType<Chatting_Shout>();
        ASSERT_NE(shout, nullptr);
        shout->m_InputText->setText("hear me");
        const size_t before = Sent(NETKIND::CALL_SHOUT_MESSAGE).size();
        // The state held for the frame the tap lands in only.
        const MainState was = Main::instance().mainState;
        Main::instance().mainState = c.state;
        ASSERT_TRUE(Tap(shout->m_ShoutBtn->object()));
        Step(1);
        Main::instance().mainState = was;
        Step(15);
        EXPECT_EQ(SentMore(NETKIND::CALL_SHOUT_MESSAGE, before, c.sent), c.sent);
        EXPECT_EQ(eng::FindObjectOfType<Chatting_Shout>() == nullptr, c.sent);
        if (std::string(c.popup) == "TimePop") {
            EXPECT_EQ(PopupKind(), "TimePop");
            EXPECT_EQ(PopupText(), StringFormat(TextData::PopUpText.get(3), 10, TextData::UserPointText.get(2)));
        } else if (std::string(c.popup) == "buy") {
            // The purchase offer is recognised by what it is not: some popup is up and it is not
            // the toast.
            EXPECT_NE(PopupKind(), "");
            EXPECT_NE(PopupKind(), "TimePop");
        }
        while (PopupKind() != "") {
            PopupControl* top = PopUpManager::instance().getLastPopUp();
            eng::Object* close = top->object()->Find("m_Mask");
            // The order of the names matters: the No button is tried before OK, so an offer to buy
            // is declined, not accepted. A popup with none of these parts ends the loop, which
            // would otherwise never finish.
            for (const char* name : {"btn_No", "btn_OK", "m_BtnClose", "BtnClose"})
                if (!close) close = top->object()->Find(name);
            if (!close) break;
            ASSERT_TRUE(Tap(close));
            Step(15);
        }
        // After a refusal the panel is still open. It is removed so that the next case finds the
        // panel its own tap opened, with no text left in it.
        if (auto* open = eng::FindObjectOfType<Chatting_Shout>()) {
            open->Destroy();
            Step(2);
        }
    }
}

TEST_F(ChatE2E, TheLobbyTickerShowsLinesUpToFiveMinutesOld) {
    LogInAndHear();
    // The harness's lobby is a stand-in without the ticker: one built as the lobby's layout does.
    Chatting_LobbyText::Build(eng::Object::Create("LobbyUI"));
    Step(2);
    Chatting_LobbyText* ticker = Chatting_LobbyText::instance;
    ASSERT_NE(ticker, nullptr);
    // Seconds are turned into frames by dividing by the frame time. Four seconds outlast the three
    // that a line stays up, so whatever came with the login is gone.
    Step(int(4.f / kDt));  // earlier lines run out
    ASSERT_FALSE(ticker->shown());
    // A line reaches the ticker a few frames after it is sent, on the game clock.
    Deliver(NETKIND::CHANEL_MESSAGE, Lines({"five minutes and a second"}, 7001, eng::TimeSpan(0, 0, 5, 1)));
    EXPECT_FALSE(ticker->shown());
    // The age is one second short of the limit because the line grows older during the frames it
    // needs to arrive.
    Deliver(NETKIND::CHANEL_MESSAGE, Lines({"just under five minutes"}, 7001, eng::TimeSpan(0, 0, 4, 59)));
    ASSERT_TRUE(RunUntil([ticker] { return ticker->shown(); }, 30));
    EXPECT_NE(ticker->ChattingText->text().find("just under five minutes"), std::string::npos);
    // Gone after three seconds; switched off, nothing shows.
    Step(int(3.2f / kDt));
    EXPECT_FALSE(ticker->shown());
    Chatting_LobbyText::EnableRopRightChat(false);
    Deliver(NETKIND::CHANEL_MESSAGE, Lines({"while off"}));
    // Received before the ticker is switched on again, so it cannot show up later.
    ASSERT_TRUE(RunUntil([] {
        // The ticker gives nothing to wait for while it is off, so arrival is read from the
        // socket's list. The size is tested first because an empty list has no last element.
        const NetSockets::ChatList& list = Socket().GetListData(NETKIND::CHANEL_MESSAGE);
        return list.size() > 0 && list.back().Message == "while off";
    }, 60));
    EXPECT_FALSE(ticker->shown());
    Chatting_LobbyText::EnableRopRightChat(true);
    // Exactly five minutes old is still shown, one second more is not (the clock held still).
    Step(int(3.2f / kDt));
    // With a running clock, time would pass between stamping a line and showing it, and an age of
    // exactly 5:00 would already be over the limit.
    eng::Clock::instance().setFixed(eng::Clock::instance().Now());
    ChattingData line(NETKIND::CHANEL_MESSAGE);
    line.UserID = 7001;
    line.NickName = "P7001";
    line.Message = "a second too old";
    line.time = TimeManager::GameNow() - eng::TimeSpan(0, 0, 5, 1);
    // The line is handed to the ticker directly, so no delivery frames are added to its age.
    ticker->ShowChatting(line);
    EXPECT_FALSE(ticker->shown());
    line.Message = "exactly five minutes";
    line.time = TimeManager::GameNow() - eng::TimeSpan(0, 0, 5, 0);
    ticker->ShowChatting(line);
    EXPECT_TRUE(ticker->shown());
    // A second line within the three seconds takes the ticker and starts its three seconds again.
    Step(int(2.f / kDt));
    // The stamp of the previous line is kept. It is already at the five-minute limit, so it passes
    // again only because the clock is held.
    line.Message = "a second line";
    ticker->ShowChatting(line);
    // Four seconds have now passed since the first line and two since the second. A ticker that
    // kept the first line's end would be gone by now.
    Step(int(2.f / kDt));
    EXPECT_TRUE(ticker->shown());
    EXPECT_NE(ticker->ChattingText->text().find("a second line"), std::string::npos);
    // This brings the second line to 3.2 seconds, just past its own three.
    Step(int(1.2f / kDt));
    EXPECT_FALSE(ticker->shown());
}

}  // namespace
