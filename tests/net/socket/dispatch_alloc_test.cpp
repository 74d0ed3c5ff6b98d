// The socket client's dispatch and the heap (counted by test_support/AllocCounter.h): a packet of
// a fixed-size kind goes from its body into its record without an allocation, a chat packet
// allocates at most for its strings, and the chat subscribers may come and go while told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/context/GameContext.h"
#include "engine/DateTime.h"
#include "modes/raid/RaidManager.h"
#include "net/LobbyManager.h"
#include "net/NetSockets.h"
#include "test_support/AllocCounter.h"

namespace {

class Body {
public:
    template <class T>
    Body& operator<<(const T& v) {
        m_packet.InPutByte(v);
        return *this;
    }
    NETPACKET packet(NETKIND kind) const {
        return NETPACKET(kind, std::span<const uint8_t>(m_packet.buffer).first(static_cast<size_t>(m_packet.DataIndex)));
    }

private:
    NETPACKET m_packet{NETPACKET::kMaxBodyLenth};
};

int64_t SendTicks() {
    eng::DateTime at;
    EXPECT_TRUE(eng::DateTime::TryMake(2026, 1, 5, 12, 0, 0, at));
    return at.ticks();
}

// Avatars 9000.. with names longer than a string keeps inline, walking to x = `endX`.
NETPACKET AvatarList(int count, float endX) {
    Body body;
    body << static_cast<uint8_t>(count);
    for (int i = 0; i < count; ++i) {
        body << int32_t{9000 + i} << uint8_t{1} << uint8_t{1} << uint8_t{0} << uint8_t{0} << uint8_t{20};
        body << "a lobby avatar named " + std::to_string(i);
        body << 1.f << 2.f << 3.f << endX << 5.f << static_cast<float>(i);
    }
    return body.packet(NETKIND::GUILD_MEMBER_MOVE);
}

// `lines` chat records whose nickname and message are `nick` and `text` with the line's number in
// two digits (so every line of a packet is as long as the others).
NETPACKET Chat(NETKIND kind, int lines, const std::string& nick, const std::string& text) {
    Body body;
    body << int32_t{lines};
    for (int i = 0; i < lines; ++i) {
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        body << int32_t{7000 + i} << uint8_t{1} << nick + number << text + number << SendTicks();
    }
    return body.packet(kind);
}

unsigned long long Allocations(NETPACKET& packet, int times = 1) {
    NetSockets& socket = NetSockets::instance();
    benchalloc::Scope counted;
    for (int i = 0; i < times; ++i) socket.NetReciveKind(packet);
    return counted.count();
}

class SocketDispatchHeap : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};

TEST_F(SocketDispatchHeap, AFixedSizePacketGoesIntoItsRecordWithoutAnAllocation) {
    // Each kind is dispatched until its records are made, then counted over a stream of the same
    // kind.
    const int warm = 65;
    Body unitState;
    for (int i = 0; i < 10; ++i) unitState << int32_t{i} << 1.5f << 2.5f;
    Body counts;
    counts << int32_t{2} << int32_t{11} << int32_t{12};
    for (int hour = 0; hour < 24; ++hour) counts << int32_t{hour};
    struct Case {
        const char* name;
        std::vector<NETPACKET> stream;
    } cases[] = {
        {"lobby avatars walking", {AvatarList(30, 4.f), AvatarList(30, 9.f)}},
        {"real-time unit states", {unitState.packet(NETKIND::GAME_DATA)}},
        {"raid results", {unitState.packet(NETKIND::RAID_RESULT)}},
        {"connected counts", {counts.packet(NETKIND::CONNECTLIST_COUNT)}},
        {"keep-alive", {Body().packet(NETKIND::CON_CHECK)}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < warm; ++i)
            for (NETPACKET& p : c.stream) NetSockets::instance().NetReciveKind(p);
        unsigned long long allocations = 0;
        for (int i = 0; i < 50; ++i)
            for (NETPACKET& p : c.stream) allocations += Allocations(p);
        EXPECT_EQ(allocations, 0u);
    }
    // The records were made: the avatars stand where the last list sent them.
    const auto& avatars = LobbyManager::instance().lobbyUnitLst;
    ASSERT_EQ(avatars.size(), 30u);
    EXPECT_EQ(avatars.at(9007).endPos.x, 9.f);
    EXPECT_EQ(avatars.at(9007).NickName, "a lobby avatar named 7");
    // Outside a raid fight the aggregates are dropped; the result ended the room once.
    EXPECT_EQ(RaidManager::instance().roomState, RoomState::GAME_END);
    EXPECT_TRUE(NetSockets::instance().ResultUIOpen);
}

TEST_F(SocketDispatchHeap, AChatPacketAllocatesAtMostItsStrings) {
    NetSockets& socket = NetSockets::instance();
    // A client that has seen short lines only: strings that fit inline.
    NETPACKET shortLines = Chat(NETKIND::CHANEL_MESSAGE, 20, "n", "hi");
    socket.NetReciveKind(shortLines);

    // Twenty lines of two strings each, every one longer than any before.
    const int lines = 20;
    NETPACKET longLines = Chat(NETKIND::CHANEL_MESSAGE, lines, "a nickname past inline ", "a chat line past inline ");
    EXPECT_LE(Allocations(longLines), 2u * lines);
    ASSERT_EQ(socket.ChanelData.size(), NetSockets::kChatListMax);
    EXPECT_EQ(socket.ChanelData.back().Message, "a chat line past inline 19");
    EXPECT_EQ(socket.ChanelData.front().Message, "hi10");

    // Once the lists' slots have held such lines, more of them allocate nothing.
    for (int i = 0; i < 6; ++i) socket.NetReciveKind(longLines);
    EXPECT_EQ(Allocations(longLines, 10), 0u);
    // A packet of more lines than a list keeps leaves the newest, in order.
    NETPACKET many = Chat(NETKIND::CHANEL_MESSAGE, 35, "flood ", "a line of flood chat ");
    socket.NetReciveKind(many);
    ASSERT_EQ(socket.ChanelData.size(), NetSockets::kChatListMax);
    EXPECT_EQ(socket.ChanelData.front().Message, "a line of flood chat 05");
    EXPECT_EQ(socket.ChanelData.back().Message, "a line of flood chat 34");
    EXPECT_EQ(socket.ChanelData.back().UserID, 7034);
}

TEST_F(SocketDispatchHeap, ASubscriberThatLeavesWhileToldIsNotToldAgainAndOneThatJoinsHearsTheNextLine) {
    NetSockets& socket = NetSockets::instance();
    std::vector<std::string> heard;
    int first = 0, second = 0;
    first = socket.delServerMessage.Add([&](const ChattingData& line) {
        heard.push_back("first " + line.Message);
        socket.delServerMessage.Remove(first);
        if (!second) second = socket.delServerMessage.Add([&](const ChattingData& l) { heard.push_back("second " + l.Message); });
    });
    socket.delServerMessage.Add([&](const ChattingData& line) {
        heard.push_back("last " + line.Message);
        socket.delServerMessage.Remove(second);
    });
    NETPACKET two = Chat(NETKIND::CHANEL_MESSAGE, 2, "n", "m");
    socket.NetReciveKind(two);
    // Line 0: the first leaves and brings the second in, the last hears it and sends the second
    // away before it hears anything. Line 1: the last alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"first m00", "last m00", "last m01"}));
    EXPECT_FALSE(socket.delServerMessage.empty());
}

}  // namespace
