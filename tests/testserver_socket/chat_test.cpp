// Chat over the socket against the local server: the lists, the block list, whispers, shouts,
// channel changes and the word filter.
#include "SocketFixture.h"

#include "net/PacketForm.h"
#include "net/URLData.h"
#include "test_support/PopupRecord.h"
#include "ui/PopUpManager.h"
#include "platform/Log.h"

namespace sockettest {
namespace {

// Builds a chat body as an int32 line count, then for each line the int32 user id, a byte of 1,
// the name, the text and the int64 send time in ticks. The name is made from the id, so user 7002
// appears as "P7002", and one send time serves all lines of the packet.
std::vector<uint8_t> ChatPacket(const std::vector<std::pair<int32_t, std::string>>& lines, int64_t ticks = 638000000000000000) {
    Body body;
    body << static_cast<int32_t>(lines.size());
    for (const auto& [user, text] : lines) body << user << uint8_t{1} << ("P" + std::to_string(user)) << text << ticks;
    return body.bytes();
}

class ChatTest : public SocketTest {
protected:
    // The base SetUp has to come first, since it starts the server and sets the port that Connect
    // uses. Connect then returns only once the login frames have settled, so a test body starts on
    // a quiet connection.
    void SetUp() override {
        SocketTest::SetUp();
        TextData::ChattingText.set(2, "[W] {0} : ");
        TextData::ChattingText.set(6, "That player is blocked.");
        Connect();
    }
};

TEST_F(ChatTest, AChannelPacketGivesItsLinesInOrderAndTheListKeepsThirty) {
    Socket().ChanelData.clear();
    Deliver(NETKIND::CHANEL_MESSAGE, ChatPacket({{7001, "one"}, {7002, "two"}, {7003, "three"}}));
    ASSERT_EQ(Socket().ChanelData.size(), 3u);
    EXPECT_EQ(Socket().ChanelData[0].Message, "one");
    EXPECT_EQ(Socket().ChanelData[2].Message, "three");
    EXPECT_EQ(Socket().ChanelData[1].NickName, "P7002");
    EXPECT_EQ(Socket().ChanelData[1].time.ticks(), 638000000000000000);
    // Ten packets of three lines on top of the first three make 33. The list drops its oldest
    // three, "one" to "three", which leaves "a0" at the front.
    for (int i = 0; i < 10; ++i)
        Deliver(NETKIND::CHANEL_MESSAGE, ChatPacket({{7004, "a" + std::to_string(i)}, {7005, "b"}, {7006, "c"}}));
    ASSERT_EQ(Socket().ChanelData.size(), 30u);
    EXPECT_EQ(Socket().ChanelData.front().Message, "a0");
    EXPECT_EQ(Socket().ChanelData.back().Message, "c");
}

TEST_F(ChatTest, EachKindLandsInItsLists) {
    struct Case {
        // The flags tell which list receives the line besides ChanelData, which is expected to get
        // one line for every kind, even ALLMESSAGESEND with no flag set.
        NETKIND kind;
        bool guild, lobby, system;
    } cases[] = {{NETKIND::GUILD_MESSAGE, true, false, false},
                 {NETKIND::SHOUT_MESSAGE, true, false, false},
                 {NETKIND::LOBBY_CHANEL_MESSAGE, false, true, false},
                 {NETKIND::GUILD_LOGIN_LOGOUT, false, false, true},
                 {NETKIND::ALLMESSAGESEND, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NETKINDName(c.kind));
        // All cases share one connection, so lines left by the case before would spoil the size
        // checks.
        for (auto* list : {&Socket().ChanelData, &Socket().GuildData, &Socket().LobbyData, &Socket().SystemData}) list->clear();
        std::vector<uint8_t> body = ChatPacket({{7001, "hello"}});
        if (c.kind == NETKIND::SHOUT_MESSAGE) body.erase(body.begin(), body.begin() + 4);  // one record, no count
        Deliver(c.kind, body);
        EXPECT_EQ(Socket().ChanelData.size(), 1u);
        EXPECT_EQ(Socket().GuildData.size(), c.guild ? 1u : 0u);
        EXPECT_EQ(Socket().LobbyData.size(), c.lobby ? 1u : 0u);
        EXPECT_EQ(Socket().SystemData.size(), c.system ? 1u : 0u);
    }
}

TEST_F(ChatTest, ACountPromisingMoreThanTheBodyOrABadTimeIsHandledSafely) {
    Socket().ChanelData.clear();
    std::vector<uint8_t> cut = ChatPacket({{7001, "one"}, {7002, "two"}});
    // The count now says 3 while the body still holds two records. Reading the third runs past the
    // end, and the whole packet is dropped, including the two lines that were complete.
    cut[0] = 3;
    platform::LogCapture log;
    Deliver(NETKIND::CHANEL_MESSAGE, cut);
    EXPECT_TRUE(Socket().ChanelData.empty());
    EXPECT_TRUE(log.containsSubstr("malformed"));
    // A send time outside the clock's range: the line stays, with the receive time.
    Deliver(NETKIND::CHANEL_MESSAGE, ChatPacket({{7001, "late"}}, -5));
    ASSERT_EQ(Socket().ChanelData.size(), 1u);
    EXPECT_EQ(Socket().ChanelData[0].time, eng::Clock::instance().Now());
    EXPECT_TRUE(log.containsSubstr("outside the clock's range"));
}

TEST_F(ChatTest, BlockedSendersAreDroppedAndAWhisperToABlockedNameNeverLeaves) {
    Socket().BlockList = {{2002, "Spammer"}};
    Socket().ChanelData.clear();
    std::vector<std::string> told;
    // The listener writes to the local list by reference, and the key is what Remove needs to
    // detach it further down.
    const int key = Socket().delServerMessage.Add([&told](const ChattingData& line) { told.push_back(line.Message); });
    Deliver(NETKIND::CHANEL_MESSAGE, ChatPacket({{2002, "buy gold"}, {7001, "hi"}}));
    ASSERT_EQ(Socket().ChanelData.size(), 1u);
    EXPECT_EQ(Socket().ChanelData[0].Message, "hi");

    Socket().SendSecretMessage("Spammer", "stop it");
    // The refusal is added without stepping a frame, because it is made on the client and waits
    // for no answer. Listeners hear it like a received line.
    ASSERT_EQ(Socket().SceretData.size(), 1u);
    EXPECT_EQ(Socket().SceretData[0].Message, "That player is blocked.");
    EXPECT_EQ(told, (std::vector<std::string>{"hi", "That player is blocked."}));
    // Whisper to someone else, and wait for its echo: nothing for Spammer ever left.
    Socket().SendSecretMessage("김철수", "안녕");
    // Two entries are the local refusal and the echo of the second whisper. A whisper to Spammer,
    // had it been queued, would have gone out before that one and raised the logged count to two.
    ASSERT_TRUE(StepUntil([&] { return Socket().SceretData.size() == 2; }));
    ASSERT_EQ(Logged(NETKIND::USER_SECRET_TALK).size(), 1u);
    // An owner that leaves hears nothing more.
    Socket().delServerMessage.Remove(key);
    Deliver(NETKIND::CHANEL_MESSAGE, ChatPacket({{7001, "again"}}));
    // The three are "hi", the refusal and the whisper's echo; "again" would have been the fourth.
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(ChatTest, WhispersShowToOrFromByTheSender) {
    Socket().SendSecretMessage("김철수", "hello there");
    ASSERT_TRUE(StepUntil([&] { return !Socket().SceretData.empty(); }));
    EXPECT_EQ(Socket().SceretData.back().ViewText(), "[W] to (김철수) : hello there");
    // A whisper from a scripted player to the player.
    Body in;
    in << std::string("김철수") << int32_t{5001} << uint8_t{23} << std::string("Tester") << int32_t{1001} << uint8_t{10}
       << std::string("answer");
    Deliver(NETKIND::USER_SECRET_TALK, in.bytes());
    ChattingData& line = Socket().SceretData.back();
    EXPECT_EQ(line.ViewText(), "[W] from (김철수) : answer");
    // The body carries a byte after each player's id, 23 for the sender and 10 for the receiver.
    // The line keeps the sender's.
    EXPECT_EQ(line.systemLanguage, 23);
    // An unknown name: the server's text shows and nothing is added.
    Socket().SendSecretMessage("Nobody", "hi");
    ASSERT_TRUE(StepUntil([&] { return !PopupRecord::Current().requests().empty(); }));
    // Still the echo and the delivered answer.
    EXPECT_EQ(Socket().SceretData.size(), 2u);
}

TEST_F(ChatTest, AShoutSetsTheGemTotalAndComesBackToAll) {
    URLData::SessionID = "secret-session";
    // Read before sending, because the shout carries the present value and then moves the counter
    // on by one.
    const int32_t seq = PacketForm::gNSeqIndex;
    Socket().ShoutMessageSend("hear me");
    ASSERT_TRUE(StepUntil([&] { return !Socket().GuildData.empty(); }));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 90);
    EXPECT_EQ(Socket().GuildData.back().Message, "hear me");
    EXPECT_EQ(PacketForm::gNSeqIndex, seq + 1);
    // Rebuilds the packet from the logged body. Each getter reads on from where the last one
    // stopped, so the calls must follow the written order: session, server URL, sequence number.
    NETPACKET sent(NETKIND::CALL_SHOUT_MESSAGE, Logged(NETKIND::CALL_SHOUT_MESSAGE).at(0).body);
    EXPECT_EQ(sent.Getstring(), "secret-session");
    EXPECT_EQ(sent.Getstring(), URLData::WebServerURL);
    EXPECT_EQ(sent.Getint(), seq);
    // The trace never carries the player's own body.
    for (const std::string& line : trace) EXPECT_EQ(line.find("secret-session"), std::string::npos) << line;
}

TEST_F(ChatTest, AChannelChangeMovesOrKeepsTheChannelAndShowsTheMessage) {
    Endpoint().setFullChannel(5);
    int moved = 0;
    // Runs on a refused change as well as on a successful one, so the counter tells how many
    // answers were handled, not how many moves were made.
    Socket().delChanelMove = [&moved] { ++moved; };
    Socket().SendChanelMove(3);
    ASSERT_TRUE(StepUntil([&] { return moved == 1; }));
    EXPECT_EQ(Socket().ChanelPosSave, 3);
    EXPECT_EQ(Socket().SystemData.back().Message, "Channel 3");
    Step(4);
    Socket().SendChanelMove(5);
    ASSERT_TRUE(StepUntil([&] { return moved == 2; }));
    // The refusal leaves the saved channel at 3, and only the message shows that channel 5 was
    // asked for.
    EXPECT_EQ(Socket().ChanelPosSave, 3);
    EXPECT_EQ(Socket().SystemData.back().Message, "Channel 5 is full");
}

}  // namespace

TEST(ChatWordFilter, ListedWordsAreMaskedAndOtherTextComesBackAsItWas) {
    ChattingData::WordChtDic = {"xyz", "ab", "나쁜말"};
    // Words match whole, between spaces: "xyzxyz abc" stays although it contains "xyz" and "ab".
    // The mask has one star per character, not per UTF-8 byte, so the three Korean syllables give
    // three stars. A text with a match comes back with a space after its last word, while one
    // without a match comes back exactly as given.
    struct Case {
        const char* text;
        const char* filtered;
    } cases[] = {{"you are a xyz", "you are a *** "},
                 {"ab", "** "},
                 {"나쁜말 하지마", "*** 하지마 "},
                 {"nothing listed here", "nothing listed here"},
                 {"xyzxyz abc", "xyzxyz abc"},
                 {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(ChattingData::checkWords(c.text), c.filtered) << c.text;
    // The word list is static and would otherwise carry over into later tests in the same process.
    ChattingData::ResetValues();
}

TEST(ChatWordTrie, FindsListedWordsAtEveryPositionAndTheShorterPrefixWins) {
    ChattingData::ResetValues();
    // "bad" and "badly" start at the same place in "so badly ugly", and the search stops at the
    // shorter, so "badly" is not reported. Unlike checkWords, this search also finds a listed word
    // inside a longer one.
    ChattingData::BuildChtDic({"bad", "badly", "ugly"});
    EXPECT_EQ(ChattingData::ChtDataCheck("so badly ugly"), (std::vector<std::string>{"bad", "ugly"}));
    EXPECT_TRUE(ChattingData::ChtDataCheck("fine").empty());
    ChattingData::ResetValues();
}

}  // namespace sockettest
