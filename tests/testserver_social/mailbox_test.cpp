// The mailbox against the local game server, played by taps: the list newest first, a mail read,
// taken and deleted, friend invitations answered, receive-all with its received-items popup and VIP
// popups, the hero popups one after another, and the unseen-mail mark going off on leaving.
#include <array>
#include <cstring>

#include "FriendsHarness.h"
#include "SocketServer.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/mail/PostData.h"
#include "social/mail/screens/UI_Post.h"
#include "ui/widgets/Item_IconObj.h"

// The helpers build mailbox replies, open the mailbox through the top bar and read rows, popups
// and socket frames. Most of them look up the newest popup or the current screen at the time of
// the call, so their results must not be kept across a step that closes one.
class MailboxE2E : public FriendsE2E {
protected:
    static std::string MailFile(const std::string& name) { return ReadFile(TestDataDir() / "server" / "mail" / name); }
    static std::string Mailbox() { return MailFile("variants/GetPostLst_mailbox.json"); }
    // A mailbox reply of the rows given; `time` is its newest-mail time.
    static std::string MailList(const std::vector<std::string>& rows, const std::string& time = "2026-12-24 10:00:00") {
        // The rows are joined with commas inside the reply's fixed frame. With no rows the result
        // is a valid reply with an empty PostLst.
        std::string out = R"({"Data": {"ResultCode": 0, "PostLastTime": ")" + time + R"(", "PostLst": [)";
        for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + rows[i];
        return out + "]}}";
    }
    // A mail row: id, sender, own text, kind, slot-1 item, date.
    static std::string MailRow(int id, const char* sender, int kind, int type, int item, long long count, const char* date,
                               const char* own = "") {
        // The columns are id, sender, own text, kind, a zero, then type, item and count of the
        // first slot, zeros for the columns up to the date, and the date. The texts go in
        // unescaped, so a quote or backslash in them would break the JSON.
        return "[" + std::to_string(id) + ", \"" + sender + "\", \"" + own + "\", " + std::to_string(kind) + ", 0, " +
               std::to_string(type) + ", " + std::to_string(item) + ", " + std::to_string(count) +
               ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"" + date + "\"]";
    }

    // Logs in with the mailbox `mail` and opens it with the top bar's mail button.
    UI_Post* Open(const std::string& mail = Mailbox(), const LogInOptions& more = {}) {
        // The options are copied so that the mailbox reply can be added to whatever replies the
        // test brought along.
        LogInOptions options = more;
        options.replies.emplace_back("GetPostLst", mail);
        LogIn(options);
        // A fatal failure inside LogIn returns only from LogIn, so it has to be asked for here
        // before the interface is used.
        if (HasFatalFailure()) return nullptr;
        // The count is taken after the login and before the tap. The wait then ends on exactly one
        // more load, so an earlier request cannot be mistaken for the one that fills the screen.
        const size_t loads = server->requests("GetPostLst").size();
        EXPECT_TRUE(Tap(UI().TopUiCont()->object()->Find("RightUI/PostBtn")));
        EXPECT_TRUE(RunUntil([loads, this] {
            return Box() && server->requests("GetPostLst").size() == loads + 1 && Answered0();
        }));
        return Box();
    }
    static UI_Post* Box() { return dynamic_cast<UI_Post*>(UI().NowUiBase()); }
    // Covers the three requests these tests cause, the mail list, the take and the nickname search
    // that an invitation starts. The connection must be idle too, so a follow-up request still
    // under way is waited for.
    static bool Answered0() {
        NetManager& net = NetManager::instance();
        return !net.IsPending(NetRequest::GetPostLst) && !net.IsPending(NetRequest::GetPostRecv) &&
               !net.IsPending(NetRequest::BroNickFind) && !net.bConnecting;
    }
    bool MailAnswered() { return RunUntil([] { return Answered0(); }); }
    // A row's object is named after the mail's id. The id is text throughout, as the server sends
    // it.
    static eng::Object* Row(const std::string& id) { return TopPart("m_Scroll/m_PostListTr/Post" + id); }
    static PostListItem_Obj* RowOf(const std::string& id) {
        eng::Object* o = Row(id);
        return o ? o->GetComponent<PostListItem_Obj>() : nullptr;
    }
    // Gives the ids in the order of m_PostList. The mailbox must be the current screen, since
    // Box() is used without a null check.
    static std::vector<std::string> Listed() {
        std::vector<std::string> ids;
        for (const eng::Ref<PostListItem_Obj>& r : Box()->m_PostList) ids.push_back(r->postData()->postIDX());
        return ids;
    }
    bool OpenMail(const std::string& id) { return Tap(Row(id) ? Row(id)->Find("m_Obj") : nullptr); }
    template <class P>
    static P* Top() {
        // Gives null when no popup is open or when the newest one is of another type, so tests
        // also use it to show that a window did not appear.
        return dynamic_cast<P*>(PopUpManager::instance().getLastPopUp());
    }
    // The popup part at `path` of the newest popup.
    static eng::Object* PopPart(const std::string& path) {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        return top ? top->object()->Find(path) : nullptr;
    }
    // The hero popup carries its row in an std::any. The pointer form of any_cast gives null for
    // another type instead of throwing, and a default JsonValue is then returned, which matches
    // none of the rows expected.
    static JsonValue HeroRow() {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        const auto* row = top && top->PopupData_() ? std::any_cast<JsonValue>(&top->PopupData_()->popupObj()) : nullptr;
        return row ? *row : JsonValue();
    }
    // The gold total is 64-bit, because one test reaches 5000010000, which does not fit in 32
    // bits.
    static int64_t Gold() { return UserMain::instance().playerPoint(MoneyType::Gold); }
    // The hero announcements the socket server received: [kind, hero, evolution] each.
    std::vector<std::array<int32_t, 3>> Announced() const {
        constexpr int32_t kBuyCardMessage = 16;
        std::vector<std::array<int32_t, 3>> out;
        for (const testserver::SocketFrameLog& f : server->socket().frames()) {
            // Frames sent by the server, frames of another kind and bodies shorter than three
            // 32-bit numbers are skipped. The length check must come before the copy below, which
            // reads 12 bytes.
            if (!f.fromClient || f.kind != kBuyCardMessage || f.body.size() < 12) continue;
            std::array<int32_t, 3> v{};
            // The bytes are copied instead of cast, because the body need not be aligned for
            // int32_t.
            std::memcpy(v.data(), f.body.data(), 12);  // little-endian, as the wire
            out.push_back(v);
        }
        return out;
    }
};

// The rows are given in the order 1, 3, 2, so neither the reply's order nor its reverse would pass
// as newest first.
TEST_F(MailboxE2E, TheMailIsListedNewestFirstWithItsTextsAndIcons) {
    UI_Post* box = Open(MailList({MailRow(1, "GM", 1, 0, 0, 0, "2024-05-01 10:00:00"),
                                  MailRow(3, "GM", 2, 3, 0, 100, "2024-05-03 10:00:00"),
                                  MailRow(2, "Rin", 23, 0, 0, 0, "2024-05-02 10:00:00")}));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"3", "2", "1"}));
    // Rows stand 140 apart from 120 down, and the content height of 420 is 3 * 140.
    EXPECT_EQ(Y(RowOf("3")), 120.f);
    EXPECT_EQ(Y(RowOf("2")), -20.f);
    EXPECT_EQ(Y(RowOf("1")), -160.f);
    EXPECT_EQ(box->m_Scroll->contentHeight, 420.f);
    EXPECT_FALSE(Visible("m_NullText"));
    EXPECT_EQ(Text(Row("3"), "m_PostTitle"), "Arena reward");
    // Both mails carry a sender, but mail 3 of kind 2 was sent by "GM" and shows "Arena", while
    // the invitation of kind 23 shows the sender's own name.
    EXPECT_EQ(Text(Row("3"), "m_Sender"), "From : Arena");
    EXPECT_EQ(Text(Row("2"), "m_Sender"), "From : Rin");
    EXPECT_EQ(Text(Row("1"), "m_Date"), "2024.05.01");
    // Mail 3 with an item has icon 52 and the unopened mail 1 without items has icon 50. Reading
    // such a mail turns 50 into 51, which a later test checks.
    EXPECT_EQ(RowOf("3")->SpriteIndex(), 52);
    EXPECT_EQ(RowOf("1")->SpriteIndex(), 50);
    // The unseen-mail mark stays on while the mailbox is open. It goes off on leaving.
    EXPECT_TRUE(UI().TopUiCont()->object()->Find("RightUI/PostBtn/PostAlarm")->activeSelf());
}

TEST_F(MailboxE2E, AnEmptyMailboxSaysSoAndAKindWithoutTemplateShowsOnlyItsDate) {
    UI_Post* box = Open(MailList({}));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Visible("m_NullText"));
    EXPECT_EQ(LabelText("m_NullText"), "Your mailbox is empty.");
    // The second mailbox needs a fresh login, because Open hands its mail list over together with
    // the login replies.
    Restart();
    box = Open(MailList({MailRow(7, "GM", 12, 3, 0, 300, "2026-11-10 10:00:00", "An old gift.")}));
    ASSERT_NE(box, nullptr);
    // Title and sender stay empty for kind 12, though the row itself has the sender "GM". The
    // mail's own text still reaches the popup.
    EXPECT_EQ(Text(Row("7"), "m_PostTitle"), "");
    EXPECT_EQ(Text(Row("7"), "m_Sender"), "");
    EXPECT_EQ(Text(Row("7"), "m_Date"), "2026.11.10");
    ASSERT_TRUE(OpenMail("7"));
    Post_InfoWindow* pop = Top<Post_InfoWindow>();
    ASSERT_NE(pop, nullptr);
    // The title label may be missing from the popup, so its object is asked for only when the
    // pointer is set.
    EXPECT_EQ(Text(pop->m_TitleText.get() ? pop->m_TitleText->object() : nullptr), "");
    EXPECT_EQ(pop->m_ContentText->text(), "An old gift.");
    EXPECT_EQ(pop->m_ItemList.size(), 1u) << "its items are shown and takeable";
}

// Opening is enough to send the take when there are no items. The row stays with the read icon
// until Delete sends the second kind of request, GetFlg 1.
TEST_F(MailboxE2E, AMailWithoutItemsIsTakenOnOpeningMarkedReadAndCanBeDeleted) {
    UI_Post* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(RowOf("9101")->SpriteIndex(), 50);
    ASSERT_TRUE(OpenMail("9101"));
    ASSERT_NE(Top<Post_InfoWindow>(), nullptr);
    ASSERT_TRUE(MailAnswered());
    std::vector<JsonValue> sent = Payloads("GetPostRecv");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["GbPstIdx"], "9101");  // the id as text, exactly as received
    EXPECT_EQ(sent[0]["Month"], 12);
    EXPECT_EQ(sent[0]["GetFlg"], 0);
    EXPECT_EQ(RowOf("9101")->SpriteIndex(), 51);
    EXPECT_TRUE(Visible("m_Scroll/m_PostListTr/Post9101")) << "a read mail stays";
    Post_InfoWindow* pop = Top<Post_InfoWindow>();
    EXPECT_EQ(pop->m_ContentText->text(), "Welcome to the realm.");
    EXPECT_FALSE(pop->m_AddedItem->activeSelf());
    ASSERT_TRUE(Tap(PopPart("m_Window/m_Btn_OK")));
    EXPECT_EQ(Popups(), 0);
    // Closing with OK must not undo the read icon.
    EXPECT_EQ(RowOf("9101")->SpriteIndex(), 51);

    ASSERT_TRUE(OpenMail("9101"));
    ASSERT_TRUE(MailAnswered());
    ASSERT_TRUE(Tap(PopPart("m_Window/m_Btn_Delete")));
    ASSERT_TRUE(MailAnswered());
    sent = Payloads("GetPostRecv");
    // The three requests are the take on first opening, the take on opening the read mail again,
    // and the delete. The delete is therefore the one at index 2.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2]["GetFlg"], 1);
    Step(2);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Row("9101"), nullptr);
    // The mailbox held nine mails, and only the deleted one is gone.
    EXPECT_EQ(box->m_PostList.size(), 8u);
}

TEST_F(MailboxE2E, TakingAMailShowsItsIconsClosesAtOnceAndAppliesTheServersTotals) {
    UI_Post* box = Open();
    ASSERT_NE(box, nullptr);
    // The announcements below go out on the socket once it has logged in.
    ASSERT_TRUE(RunUntil([this] { return !server->socket().loggedIn().empty(); }));
    // The old total is kept so that the check after the take can show the gold really changed, not
    // just that it equals the expected number.
    const int64_t gold = Gold();
    ASSERT_TRUE(OpenMail("9102"));
    Post_InfoWindow* pop = Top<Post_InfoWindow>();
    ASSERT_NE(pop, nullptr);
    // The hero icon comes first and the items follow in the same line, 100 apart: -100, 0 and 100.
    ASSERT_EQ(pop->m_unitIconList.size(), 1u);
    ASSERT_EQ(pop->m_ItemList.size(), 2u);
    EXPECT_EQ(pop->m_unitIconList[0]->transform().localPosition().x, -100.f);
    EXPECT_EQ(pop->m_ItemList[0]->transform().localPosition().x, 0.f);
    EXPECT_EQ(pop->m_ItemList[1]->transform().localPosition().x, 100.f);
    EXPECT_EQ(LabelText("m_Scroll/m_PostListTr/Post9102/m_Date"), "2026.12.24");
    EXPECT_TRUE(server->requests("GetPostRecv").empty()) << "a mail with items is taken by OK";
    ASSERT_TRUE(Tap(PopPart("m_Window/m_Btn_OK")));
    // This is checked right after the tap, before waiting for the answer. Nothing after this point
    // may rely on the mail popup still being there.
    EXPECT_NE(PopupKind(), "Post_InfoWindow") << "the popup closes before the answer";
    ASSERT_TRUE(MailAnswered());
    const std::vector<JsonValue> sent = Payloads("GetPostRecv");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["GbPstIdx"], "9102");
    EXPECT_EQ(sent[0]["GetFlg"], 0);
    EXPECT_EQ(Gold(), 5000010000LL);
    EXPECT_NE(Gold(), gold);
    EXPECT_TRUE(UserMain::instance().haveUnit(7));
    EXPECT_EQ(Row("9102"), nullptr);
    // The heroes one at a time: the one gained, then the one converted.
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "GetUnitPopUp"; }));
    EXPECT_EQ(Popups(), 1);
    // The three numbers are the hero, its evolution and the third value of the conversion row,
    // which is 0 for a hero that was really gained.
    EXPECT_EQ(HeroRow(), JsonValue::parse("[7, 3, 0]"));
    // Each hero of a single take is announced to the other players as its popup shows: kind 27,
    // the hero, its evolution.
    using Told = std::vector<std::array<int32_t, 3>>;
    // The whole list of announcements is compared, so this also shows that the second hero has not
    // been announced while the first popup is still up.
    EXPECT_TRUE(RunUntil([this] { return Announced() == Told{{27, 7, 3}}; }));
    ASSERT_TRUE(Click("m_Mask"));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "GetUnitPopUp"; }));
    // Hero 1 was converted, so its row carries 20 in the last place. It is still shown and
    // announced like the gained one.
    EXPECT_EQ(HeroRow(), JsonValue::parse("[1, 3, 20]"));
    EXPECT_TRUE(RunUntil([this] { return Announced() == Told{{27, 7, 3}, {27, 1, 3}}; }));
    ASSERT_TRUE(Click("m_Mask"));
    Step(5);
    EXPECT_EQ(Popups(), 0);
    const auto& fresh = GameData::GetGatchaNewUnit;
    // A gained hero must be noted as new exactly once.
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), 7), 1);
}

// The popups follow the reply: first the heroes in MonLst in their order, each given a 0 as third
// value, then the converted ones in SoStnLog as they are. So [7, 3] becomes [7, 3, 0].
TEST_F(MailboxE2E, HeroesOfOneTakeComeInTheirOrderEachAfterTheLastCloses) {
    UI_Post* box = Open();
    ASSERT_NE(box, nullptr);
    server->setReply("GetPostRecv", R"({"Data": {"ResultCode": 0, "MonLst": [[7, 3], [8, 2]], "SoStnLog": [[1, 3, 20]]}})");
    ASSERT_TRUE(OpenMail("9102"));
    ASSERT_TRUE(Tap(PopPart("m_Window/m_Btn_OK")));
    ASSERT_TRUE(MailAnswered());
    for (const char* row : {"[7, 3, 0]", "[8, 2, 0]", "[1, 3, 20]"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(RunUntil([] { return PopupKind() == "GetUnitPopUp"; }));
        EXPECT_EQ(Popups(), 1) << "never two at once";
        EXPECT_EQ(HeroRow(), JsonValue::parse(row));
        ASSERT_TRUE(Click("m_Mask"));
        // A few frames pass after each close, so the next popup can come up and the last close can
        // finish before the final count.
        Step(3);
    }
    EXPECT_EQ(Popups(), 0);
}

// The popup closes before the answer is known, so the refusal can be seen only in what stays as it
// was: the gold, the missing hero 7 and the row of the mail.
TEST_F(MailboxE2E, ARefusedTakeChangesNoTotalAndKeepsTheMail) {
    UI_Post* box = Open();
    ASSERT_NE(box, nullptr);
    const int64_t gold = Gold();
    server->setFault({"GetPostRecv", testserver::FaultKind::ResultCode, 5, 1});
    ASSERT_TRUE(OpenMail("9102"));
    ASSERT_TRUE(Tap(PopPart("m_Window/m_Btn_OK")));
    ASSERT_TRUE(MailAnswered());
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(UserMain::instance().haveUnit(7));
    EXPECT_NE(Row("9102"), nullptr);
}

// Two invitations are needed because either answer removes its mail. Both go out as GetPostRecv,
// with GetFlg 1 to accept and 0 to decline.
TEST_F(MailboxE2E, AnInvitationIsAcceptedWithFlagOneAndRefusedWithZeroEitherRemovingIt) {
    UI_Post* box = Open(MailList({MailRow(9103, "Kim", 23, 0, 0, 0, "2026-12-22 18:30:00"),
                                  MailRow(9110, "Kim", 23, 0, 0, 0, "2026-12-21 18:30:00")}));
    ASSERT_NE(box, nullptr);
    const size_t loads = server->requests("GetPostLst").size();
    struct Case {
        const char* mail;
        const char* button;
        int flag;
        const char* toast;
    };
    const Case cases[] = {{"9103", "m_Window/m_PermitBtn", 1, "You and Kim are now friends."},
                          {"9110", "m_Window/m_RejectBtn", 0, "Invitation declined."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mail);
        // The count is taken anew for each case. Opening an invitation must send exactly one
        // nickname search, whose answer fills the window with the player's data.
        const size_t searches = server->requests("BroNickFind").size();
        ASSERT_TRUE(OpenMail(c.mail));
        ASSERT_TRUE(MailAnswered());
        ASSERT_EQ(server->requests("BroNickFind").size(), searches + 1);
        EXPECT_EQ(Payloads("BroNickFind").back()["NickName"], "Kim");
        Post_BroInviteWindow* pop = Top<Post_BroInviteWindow>();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(Text(PopPart("m_Window/m_BroInfo/m_BroName")), "Kim");
        EXPECT_EQ(Text(PopPart("m_Window/m_TitleText")), "Friend invitation");
        EXPECT_EQ(pop->m_MainText->text(), "Kim would like to be your friend.");
        ASSERT_TRUE(Tap(PopPart(c.button)));
        ASSERT_TRUE(MailAnswered());
        const JsonValue sent = Payloads("GetPostRecv").back();
        EXPECT_EQ(sent["GbPstIdx"], c.mail);
        EXPECT_EQ(sent["GetFlg"], c.flag);
        // The toast is waited for, as it appears only after the take has been answered.
        ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
        EXPECT_EQ(PopupText(), c.toast);
        EXPECT_EQ(Row(c.mail), nullptr);
        // A toast left open would satisfy the next round's wait at once with the wrong text.
        DismissToast();
    }
    EXPECT_TRUE(box->m_PostList.empty());
    EXPECT_EQ(server->requests("GetPostLst").size(), loads) << "answers remove rows without a reload";
}

// With this search reply the invitation window is not shown. The mail is taken with flag 0, as for
// a declined one, so an invitation that cannot be answered does not stay in the list.
TEST_F(MailboxE2E, AnInvitationFromAPlayerWhoIsGoneIsTakenSilently) {
    UI_Post* box = Open();
    ASSERT_NE(box, nullptr);
    server->setReply("BroNickFind", MailFile("variants/BroNickFind_842.json"));
    ASSERT_TRUE(OpenMail("9103"));
    ASSERT_TRUE(MailAnswered());
    const std::vector<JsonValue> sent = Payloads("GetPostRecv");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["GbPstIdx"], "9103");
    EXPECT_EQ(sent[0]["GetFlg"], 0);
    EXPECT_EQ(Row("9103"), nullptr);
    EXPECT_EQ(Top<Post_BroInviteWindow>(), nullptr);
    // Another result code leaves the invitation.
    Restart();
    // The second half starts again with the full mailbox, since the invitation was already removed
    // above.
    box = Open();
    ASSERT_NE(box, nullptr);
    server->setReply("BroNickFind", R"({"Data": {"ResultCode": 3}})");
    ASSERT_TRUE(OpenMail("9103"));
    ASSERT_TRUE(MailAnswered());
    // Result code 3 is handled differently from a missing player: no take is sent, so the
    // invitation can be opened again later.
    EXPECT_TRUE(server->requests("GetPostRecv").empty());
    EXPECT_NE(Row("9103"), nullptr);
}

// Receive-all sends a single take with the id "-1" and month 0 instead of one request for each
// mail.
TEST_F(MailboxE2E, ReceiveAllListsTheGainsRaisesTheVipLevelAndReloadsOnce) {
    UI_Post* box = Open();
    ASSERT_NE(box, nullptr);
    const size_t loads = server->requests("GetPostLst").size();
    ASSERT_TRUE(Tap(TopPart("m_AllPostGetItemBtn")));
    ASSERT_TRUE(MailAnswered());
    std::vector<JsonValue> sent = Payloads("GetPostRecv");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["GbPstIdx"], "-1");
    EXPECT_EQ(sent[0]["Month"], 0);
    // The level rises from 2 to 4, so two level-up popups are due, one for level 3 and one for
    // level 4.
    EXPECT_EQ(UserMain::instance().VIPLv(), 4);
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "PostGetItemPop"; }));
    auto* grid = Top<PostGetItemPopControl>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Text(PopPart("m_TitleText")), "Reward");
    // Seven icons fill one line of five and start a second. Places are 110 apart both ways: x runs
    // from -220 to 220, and y goes from 75 to 75 - 110 = -35. The height of 230 is 2 * 110 + 10.
    ASSERT_EQ(grid->m_GetItemList.size(), 7u);
    // Five to a line: the sixth starts the second line.
    EXPECT_EQ(grid->m_GetItemList[4]->transform().localPosition(), (eng::Vector3{220.f, 75.f, -10.f}));
    EXPECT_EQ(grid->m_GetItemList[5]->transform().localPosition(), (eng::Vector3{-220.f, -35.f, -10.f}));
    EXPECT_EQ(grid->m_Scroll->contentHeight, 230.f);
    // Materials first, currencies last; counts are what was gained over what was held.
    const auto* gains = std::any_cast<std::vector<GetItemData>>(&grid->PopupData_()->popupObj());
    // any_cast gives null unless the popup holds exactly this vector type, so the check must stand
    // before the elements are read.
    ASSERT_NE(gains, nullptr);
    EXPECT_EQ((*gains)[0].itemIconType(), MoneyType::PmtMtr);
    EXPECT_EQ((*gains)[0].itemCount(), 3);
    EXPECT_EQ((*gains)[4].itemIconType(), MoneyType::Gold);
    EXPECT_EQ((*gains)[4].itemCount(), 25000);
    // Two VIP popups below it, the new level first.
    const std::vector<PopupControl*> open = PopUpManager::instance().get_PopupList();
    // Three popups are open at once, the item grid and the two level-ups. The grid is the newest
    // and is closed first, because PopPart works on the newest popup.
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0]->popupID(), PopUpUI::VipLevelUpPopup);
    EXPECT_EQ(*std::any_cast<int32_t>(&open[0]->PopupData_()->popupObj()), 4);
    EXPECT_EQ(*std::any_cast<int32_t>(&open[1]->PopupData_()->popupObj()), 3);
    EXPECT_EQ(server->requests("GetPostLst").size(), loads + 1) << "the mail is loaded again";

    // A second press in the same visit sends nothing.
    ASSERT_TRUE(Tap(PopPart("m_OutBtn")));
    // Each level-up popup takes a press once it has been shown half a second.
    for (int i = 0; i < 2; ++i) {
        // The wait is repeated for each popup. A press that came too early would not close it, and
        // the later wait for no popups would fail.
        Step(20);
        ASSERT_TRUE(Tap(PopPart("m_Mask"))) << i;
    }
    ASSERT_TRUE(RunUntil([] { return Popups() == 0; }));
    ASSERT_TRUE(Tap(TopPart("m_AllPostGetItemBtn")));
    EXPECT_EQ(PopupText(), "There is nothing to receive.");
    // The toast alone is not enough. The unchanged count shows that the second press was stopped
    // before a request was made.
    EXPECT_EQ(server->requests("GetPostRecv").size(), 1u);
    DismissToast();
    // A mail popup closed brings the mailbox in again, which allows it again.
    ASSERT_TRUE(OpenMail("9101"));
    ASSERT_TRUE(MailAnswered());
    ASSERT_TRUE(Tap(PopPart("m_Window/m_Btn_Back")));
    ASSERT_TRUE(Tap(TopPart("m_AllPostGetItemBtn")));
    ASSERT_TRUE(MailAnswered());
    sent = Payloads("GetPostRecv");
    // The three takes are the first receive-all, the one sent by opening mail 9101, which has no
    // items, and the second receive-all.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2]["GbPstIdx"], "-1");
}

// Mail 1 holds a fixed ticket and mail 2 holds nothing, so neither counts as something to receive
// and the button answers with the toast alone.
TEST_F(MailboxE2E, ReceiveAllCountsOnlyMailWithItemsAndNoFixedTicket) {
    UI_Post* box = Open(MailList({MailRow(1, "GM", 2, 66, 1, 1, "2026-12-20 10:00:00"),
                                  MailRow(2, "GM", 1, 0, 0, 0, "2026-12-21 10:00:00")}));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(MailAnswered());
    // Comparing with a count taken just before the tap ties the check to the button, whatever was
    // sent earlier.
    const size_t before = server->requests("GetPostRecv").size();
    ASSERT_TRUE(Tap(TopPart("m_AllPostGetItemBtn")));
    EXPECT_EQ(PopupText(), "There is nothing to receive.");
    Step(5);
    EXPECT_EQ(server->requests("GetPostRecv").size(), before);
}

TEST_F(MailboxE2E, AReceiveAllGainIsTheNewTotalLessWhatWasHeld) {
    // The gold in the login reply is set to 12000 so that the gain is a known difference and not a
    // number from the test data.
    UI_Post* box = Open(Mailbox(), {{}, {{"GetUserInfo", {{"Gold", 12000}}}}});
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(Gold(), 12000);
    // Goods carries the new total and not the amount gained. With 12000 held, a total of 15000
    // must be listed as a gain of 3000, and adding it on top would give 27000.
    server->setReply("GetPostRecv", R"({"Data": {"ResultCode": 0, "Goods": [[3, 15000]]}})");
    ASSERT_TRUE(Tap(TopPart("m_AllPostGetItemBtn")));
    ASSERT_TRUE(MailAnswered());
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "PostGetItemPop"; }));
    const auto* gains = std::any_cast<std::vector<GetItemData>>(&Top<PostGetItemPopControl>()->PopupData_()->popupObj());
    ASSERT_NE(gains, nullptr);
    ASSERT_EQ(gains->size(), 1u);
    EXPECT_EQ((*gains)[0].itemIconType(), MoneyType::Gold);
    EXPECT_EQ((*gains)[0].itemCount(), 3000);
    EXPECT_EQ(Gold(), 15000);
    // One icon needs one line: 110 + 10 = 120.
    EXPECT_EQ(Top<PostGetItemPopControl>()->m_Scroll->contentHeight, 120.f);

    // The same answer once more (a mail popup closed allows receive-all again) sets the same total:
    // nothing is gained twice, and the mailbox says there was nothing to receive.
    ASSERT_TRUE(Tap(PopPart("m_OutBtn")));
    ASSERT_TRUE(RunUntil([] { return Popups() == 0 && Answered0(); }));
    ASSERT_TRUE(OpenMail("9101"));
    ASSERT_TRUE(MailAnswered());
    ASSERT_TRUE(Tap(PopPart("m_Window/m_Btn_Back")));
    // Opening 9101 sent a take of its own, so the count is read after it and before the button.
    const size_t takes = server->requests("GetPostRecv").size();
    ASSERT_TRUE(Tap(TopPart("m_AllPostGetItemBtn")));
    ASSERT_TRUE(MailAnswered());
    // This time the request does go out. The toast comes from the answer, as 15000 - 15000 leaves
    // no gain to list, unlike the press that is refused without a request.
    EXPECT_EQ(server->requests("GetPostRecv").size(), takes + 1);
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    EXPECT_EQ(PopupText(), "There is nothing to receive.");
    EXPECT_EQ(Gold(), 15000);
}

// The reply jumps from level 2 to 12. Popups come for the levels after the old one, 3 up to 8,
// where the table ends, with the highest first in the list. Levels 9 to 12 have no entry and must
// not get a popup.
TEST_F(MailboxE2E, VipPopupsStopAtTheVipTablesLastLevel) {
    UI_Post* box = Open();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(UserMain::instance().VIPLv(), 2);
    // The capture has to exist before the take is answered, or the message about the table's end
    // would be missed.
    platform::LogCapture log;
    server->setReply("GetPostRecv", R"({"Data": {"ResultCode": 0, "Goods": [[2, 999]], "VIPLv": 12, "VIPP": 99999}})");
    ASSERT_TRUE(Tap(TopPart("m_AllPostGetItemBtn")));
    ASSERT_TRUE(MailAnswered());
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "PostGetItemPop"; }));
    std::vector<int32_t> levels;
    // The item popup is in the same list and holds another type. The id is checked first, because
    // dereferencing the null from a failed any_cast would crash.
    for (PopupControl* p : PopUpManager::instance().get_PopupList())
        if (p->popupID() == PopUpUI::VipLevelUpPopup) levels.push_back(*std::any_cast<int32_t>(&p->PopupData_()->popupObj()));
    // The fixture's VIP table ends at level 8.
    EXPECT_EQ(levels, (std::vector<int32_t>{8, 7, 6, 5, 4, 3}));
    EXPECT_TRUE(log.containsSubstr("past the VIP table's last level 8"));
}

TEST_F(MailboxE2E, ARowDraggedTwentyPixelsOpensNothing) {
    UI_Post* box = Open();
    ASSERT_NE(box, nullptr);
    // The drag starts on the same part that OpenMail taps. The plain tap afterwards opens the
    // mail, so it was the movement that kept it closed and not a part that takes no input.
    DragUp(Row("9101")->Find("m_Obj"), 30.f);
    EXPECT_EQ(Popups(), 0);
    EXPECT_TRUE(server->requests("GetPostRecv").empty());
    ASSERT_TRUE(OpenMail("9101"));
    EXPECT_NE(Top<Post_InfoWindow>(), nullptr) << "a plain tap opens it";
}

TEST_F(MailboxE2E, LeavingSavesTheNewestMailTimeAndTurnsTheMarkOff) {
    UI_Post* box = Open();
    ASSERT_NE(box, nullptr);
    // The mark belongs to the top bar and not to the mailbox, so this pointer is still used after
    // the mailbox has closed.
    eng::Object* mark = UI().TopUiCont()->object()->Find("RightUI/PostBtn/PostAlarm");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());
    ASSERT_TRUE(Tap(TopPart("m_BtnClose")));
    // The frames let the screen finish closing before the current screen and the mark are read.
    Step(3);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_FALSE(mark->activeSelf());
    // The newest mail's time is saved as the text the server sent, under the key that UserMain
    // gives for this mailbox.
    EXPECT_EQ(platform::Settings::instance().GetString(UserMain::instance().postKey()), "2026-12-24 10:00:00");
}
