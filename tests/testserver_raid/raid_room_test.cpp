// The raid room's packets against the local server's raid peer over real TCP: joining or making a
// room with my hero data, the room announcement's reader, members joining, chatting and readying,
// the start, the hero change, kicks both ways, leaving, the room chat, and announcements refused
// whole.
#include "testserver_raid/RaidSocketFixture.h"

#include <cstring>
#include <optional>

#include "battle/flow/BattleManager.h"
#include "modes/raid/RaidManager.h"
#include "platform/Log.h"
#include "player/records/RaidUserData.h"

namespace sockettest {
namespace {

RaidManager& Raid() { return RaidManager::instance(); }

// The buffer is sized to the full byte form before GetByteInfo fills it. For a hero the account
// lacks, the check fails but the zero-filled buffer still comes back, so a test must own the hero
// before asking.
std::vector<uint8_t> HeroBytes(int32_t id) {
    const UnitData* unit = UserMain::instance().get_UnitData(id);
    std::vector<uint8_t> out(size_t(UnitData::get_ByteInfoLength()));
    int32_t at = 0;
    EXPECT_TRUE(unit && unit->GetByteInfo(out, at, false));
    return out;
}

// Reads four bytes in the host's own order and checks no bounds: the caller makes sure that at + 4
// lies within the buffer. memcpy is used because fields follow one another unpadded, so an offset
// such as 57 need not be aligned.
int32_t IntAt(const std::vector<uint8_t>& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// A room announcement written with the codec's writers.
struct Member {
    // Tests fill this by position, so the field order matters: Member{8, "Tester", true, false, 1}
    // is ready, not asking, with hero 1.
    int32_t userId;
    std::string nick;
    bool ready = false;
    bool ask = false;
    int32_t heroId = 0;  // an owned hero of the player's account, 0 none
};
struct Room {
    // slotCount and connected are written as given and not derived from slots. A test that changes
    // slots sets them too, or leaves them apart on purpose to build a malformed body.
    uint8_t size = 5, state = 1, master = 0, slotCount = 5, connected = 0;
    std::vector<std::optional<Member>> slots;
    int32_t seed = 99;
};

// The part before the first slot has a fixed size: 3 + 4 + 4 + 2 bytes, five pairs of 3, seven
// single bytes, 4 + 8, then the two counts, 49 in all. The offsets and cuts in the refusal test
// rest on this, so a field added here shifts them.
std::vector<uint8_t> RoomBody(const Room& room) {
    Body b;
    b << room.size << room.state << room.master << int32_t{896} << int32_t{5000} << uint16_t{606};
    for (int i = 0; i < 5; ++i) b << uint16_t(600 + i) << uint8_t(i + 1);
    b << uint8_t{30} << uint8_t{4} << uint8_t{2} << uint8_t{3} << uint8_t{1} << uint8_t{2} << uint8_t{3};
    b << int32_t{7} << int64_t{11};
    b << room.slotCount << room.connected;
    for (const auto& slot : room.slots) {
        // An empty slot is this one zero byte, so the slots after it keep their positions.
        b << bool(slot);
        if (!slot) continue;
        b << slot->userId << slot->ready << false << uint8_t{20} << slot->nick << slot->ask;
        // An asking member ends right after its ask flag, without a hero length. That differs from
        // a seated member with no hero, who carries a length of 0; mixing the two would shift
        // whatever follows by four bytes.
        if (slot->ask) continue;
        if (slot->heroId == 0) {
            b << int32_t{0};
            continue;
        }
        const std::vector<uint8_t> hero = HeroBytes(slot->heroId);
        b << int32_t(hero.size());
        for (uint8_t v : hero) b << v;
    }
    b << room.seed;
    return b.bytes();
}

class RaidRoomTest : public RaidSocketTest {
protected:
    void PeerStep(int steps = 1) { Peer(testserver::SocketServer::RaidControl::Step, steps); }
    // A borrowed pointer, null for an empty slot. Fetch it again after a packet, since a kick, a
    // leave or a new announcement can empty the slot.
    const RaidUserData* Slot(int i) const { return Raid().RoomUser[size_t(i)].get(); }
    // Gives 0 both for an empty slot and for a member without a hero, so a test that must tell
    // them apart looks at Slot as well.
    int32_t HeroOf(int i) const { return Slot(i) && Slot(i)->unit() ? Slot(i)->unit()->unitTableID() : 0; }
    // Gives an empty body when no such frame was logged; check the size before handing the result
    // to IntAt.
    std::vector<uint8_t> LastSent(NETKIND kind) const {
        const auto frames = Logged(kind);
        return frames.empty() ? std::vector<uint8_t>{} : frames.back().body;
    }
    bool Traced(const std::string& line) const { return TraceCount(line) > 0; }
};

// The request is one level byte, the row in bytes 1 to 4, the hero's length in bytes 5 to 8 and
// the hero from byte 9, so a request without a hero is exactly 9 bytes. The rooms are made one
// after another without leaving between them, and each answer has to seat me afresh.
TEST_F(RaidRoomTest, MakingARoomSendsMyLevelTheRowAndMyHeroDataAndReadsTheAnnouncedRoom) {
    // Hero 2 has to be owned before the third case, which compares the sent bytes with the
    // account's own hero.
    UserMain::instance().set_UnitData(2, UnitData(2, 12, 0, 600, 0, 2));
    struct Case {
        const char* name;
        int32_t heroId;
        bool sendsHero;
    } cases[] = {
        {"no hero chosen: L 0 alone", 0, false},
        {"a hero not owned: L 0 alone", 77, false},
        {"an owned hero: its byte form", 2, true},
    };
    // The value before a room is announced; the first pass of the loop then shows the announcement
    // raising it to 5.
    EXPECT_EQ(Raid().RoomUserMaxCount, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raid().RaidUnitTableID = c.heroId;
        Send([&] { Socket().Send_RaidJoin(NETKIND::RAID_SCERET_ROOMCREATE, 741); });
        const std::vector<uint8_t> body = LastSent(NETKIND::RAID_SCERET_ROOMCREATE);
        ASSERT_GE(body.size(), 9u);
        EXPECT_EQ(body[0], 14);
        EXPECT_EQ(IntAt(body, 1), 741);
        if (!c.sendsHero) {
            EXPECT_EQ(body.size(), 9u);
            EXPECT_EQ(IntAt(body, 5), 0);
        } else {
            const std::vector<uint8_t> hero = HeroBytes(c.heroId);
            EXPECT_EQ(IntAt(body, 5), int32_t(hero.size()));
            EXPECT_EQ(std::vector<uint8_t>(body.begin() + 9, body.end()), hero);
        }
        // The peer's private room: I hold it in slot 0, with the fixture's boss.
        EXPECT_TRUE(Socket().RaidJoinFlag);
        EXPECT_EQ(Raid().RoomUserMaxCount, 5);
        EXPECT_EQ(Raid().roomState, RoomState::SECRET_ROOM);
        EXPECT_EQ(Raid().RoomMasterIdx, 0);
        EXPECT_EQ(Raid().MyUnitIndex, 0);
        EXPECT_EQ(Raid().ConnectCount, 1);
        EXPECT_EQ(Raid().MaxUserCnt, 5);
        EXPECT_EQ(HeroOf(0), c.sendsHero ? c.heroId : 0);
    }
    EXPECT_EQ(Raid().BossTableID, 896);
    EXPECT_EQ(Raid().BossMaxHp, 250000);
    EXPECT_EQ(Raid().MapTableID, 607);
    EXPECT_EQ(Raid().nRandSeed, 424242);
    const BattleManager& battle = BattleManager::instance();
    // The two arrays match by position: 14337 has level 3, 527 has level 1, and the unused fifth
    // place is 0 in both.
    EXPECT_EQ(battle.m_nBossSkillIdxArr, (std::array<int32_t, 5>{14337, 14339, 526, 527, 0}));
    EXPECT_EQ(battle.m_nBossSkillLevelArr, (std::array<int32_t, 5>{3, 2, 2, 1, 0}));
    ASSERT_TRUE(battle.m_RealRaidBossUnitData);
    EXPECT_EQ(battle.m_RealRaidBossUnitData->unitTableID(), 896);
    EXPECT_EQ(battle.m_RealRaidBossUnitData->level(), 45);
    EXPECT_TRUE(Traced("raid: room SECRET_ROOM master=0 me=0 [Tester]"));
}

// The peer's script takes one action a step: four joins, four chat lines, four readies. Those are
// the 12 steps the battle tests run in one go to reach LOAD_WAIT, so a change to the script's
// length affects both.
TEST_F(RaidRoomTest, AnOpenedRoomFillsOneMemberAStepWhoChatAndReadyAndTheMastersReadyStartsIt) {
    Raid().RaidUnitTableID = 1;
    Send([&] { Socket().Send_RaidJoin(NETKIND::RAID_SCERET_ROOMCREATE, 741); });
    // The start before anyone else is in: the room stays as it is.
    Send([&] { Socket().SendReadyFlag(true); });
    EXPECT_EQ(Raid().roomState, RoomState::SECRET_ROOM);
    Send([&] { Socket().ReceiveRaidRoomRecruit(); });
    EXPECT_EQ(Raid().roomState, RoomState::GAME_RECRUIT);
    // The third name carries a bell and a clear-screen escape sequence, to show that text from
    // another player is kept raw in the lists but cannot reach a terminal through the trace.
    const char* names[] = {"Mira", "하늘바람", "Rog\aue\x1b[2J", "Auto Knight"};
    for (int i = 0; i < 4; ++i) {
        PeerStep();
        // Me plus the i + 1 members who have joined so far: 2 after the first step, 5 after the
        // fourth.
        EXPECT_EQ(Raid().ConnectCount, i + 2);
        ASSERT_TRUE(Slot(i + 1));
        EXPECT_EQ(Slot(i + 1)->NickName(), names[i]);
        EXPECT_FALSE(Slot(i + 1)->ReadyFlg);
    }
    EXPECT_TRUE(Slot(4)->AiUserFlg);
    EXPECT_FALSE(Slot(1)->AiUserFlg);
    EXPECT_EQ(HeroOf(2), 4);
    // Each says its line; names and lines reach the trace terminal-safe, the list as they are.
    PeerStep(4);
    ASSERT_EQ(Socket().raidChattingList().size(), 4u);
    EXPECT_EQ(Socket().raidChattingList()[0], "Mira : Hi all, ready when you are");
    EXPECT_EQ(Socket().raidChattingList()[2], "Rog\aue\x1b[2J : line\x1b[31m red\a");
    EXPECT_TRUE(Traced("raid chat: 하늘바람: 안녕하세요! 같이 해요"));
    EXPECT_TRUE(Traced("raid chat: " + platform::TerminalSafe("Rog\aue\x1b[2J") + ": " +
                       platform::TerminalSafe("line\x1b[31m red\a")));
    // Runs over the whole trace, so room lines that list the names are covered as well as the chat
    // lines.
    for (const auto& line : trace) EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    // Three ready: my start is not yet taken.
    PeerStep(3);
    // One member is still not ready, so the same packet that starts the room a step later leaves
    // it recruiting here.
    Send([&] { Socket().SendReadyFlag(true); });
    EXPECT_EQ(Raid().roomState, RoomState::GAME_RECRUIT);
    PeerStep();
    EXPECT_TRUE(Slot(4)->ReadyFlg);
    Send([&] { Socket().SendReadyFlag(true); });
    EXPECT_EQ(Raid().roomState, RoomState::LOAD_WAIT);
    // The battle takes all five members.
    BattleManager::instance().set_RealRaidUnit(Raid().RoomUser);
    // Compares addresses: the battle shares the room's member objects and does not copy them, so a
    // change made through one is seen through the other.
    EXPECT_EQ(BattleManager::instance().m_RaidUserData[4].get(), Slot(4));
    EXPECT_EQ(BattleManager::instance().m_RaidUserData[0].get(), Slot(0));
}

TEST_F(RaidRoomTest, AnInvitedMemberComesAskingWithoutAHeroThenTheMasterKicksItAndLeaves) {
    Send([&] { Socket().Send_RaidJoin(NETKIND::RAID_SCERET_ROOMCREATE, 741); });
    int roomCalls = 0, outCalls = 0;
    // Registered after the room was made, so that its own announcement is not counted.
    Socket().AddEventCall(NETKIND::MATCH_SET_USER, [&] { ++roomCalls; });
    Socket().AddEventCall(NETKIND::ROOM_OUT, [&] { ++outCalls; });
    // An unknown name is still answered, which lets Send return, but no room announcement follows.
    Send([&] { Socket().SendFriendInvite("Nobody"); });
    EXPECT_EQ(roomCalls, 0);
    Send([&] { Socket().SendFriendInvite("하늘바람"); });
    EXPECT_EQ(roomCalls, 1);
    ASSERT_TRUE(Slot(1));
    EXPECT_TRUE(Slot(1)->AskFlag);
    EXPECT_EQ(Slot(1)->unit(), nullptr);
    // The step turns the asking member into a seated one, and hero 4 arrives with the new
    // announcement.
    PeerStep();
    EXPECT_FALSE(Slot(1)->AskFlag);
    EXPECT_EQ(HeroOf(1), 4);
    // My hero change, then the kick of the member.
    Raid().RaidUnitTableID = 1;
    Send([&] { Socket().SendHeroChange(); });
    EXPECT_EQ(HeroOf(0), 1);
    // The id is read while the slot is still filled. Afterwards the slot is null, so the next
    // check takes the id from the logged frame.
    Send([&] { Socket().SendRaidRoomForceOut(Slot(1)->UserID); });
    EXPECT_EQ(IntAt(LastSent(NETKIND::RAID_ROOM_FORCE_OUT), 0), 880002);
    EXPECT_EQ(Slot(1), nullptr);
    EXPECT_EQ(Raid().ConnectCount, 1);
    Send([&] { Socket().SendRoomOut(); });
    EXPECT_EQ(outCalls, 1);
    EXPECT_FALSE(Socket().RaidJoinFlag);
    EXPECT_EQ(Raid().ConnectCount, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Slot(i), nullptr);
}

TEST_F(RaidRoomTest, JoiningSeatsMeUnderTheScriptedMasterWhoseKickSetsTheFlagThatRaidInitClears) {
    Send([&] { Socket().Send_RaidJoin(NETKIND::RAID_ROOMJOIN, 741); });
    EXPECT_EQ(Raid().roomState, RoomState::GAME_RECRUIT);
    EXPECT_EQ(Raid().RoomMasterIdx, 0);
    EXPECT_EQ(Raid().MyUnitIndex, 1);
    ASSERT_TRUE(Slot(0));
    EXPECT_EQ(Slot(0)->NickName(), "Mira");
    Send([&] { Socket().SendRaidChattingMsg("hello room"); });
    EXPECT_EQ(Socket().raidChattingList().back(), "Tester : hello room");
    EXPECT_TRUE(Traced("raid chat: Tester: hello room"));
    int kicked = 0;
    // Adds 1 if the kick flag is already up when the callback runs and 100 if not. A final 1
    // therefore proves both a single call and that the flag is set before the event is raised.
    Socket().AddEventCall(NETKIND::RAID_ROOM_FORCE_OUT, [&] { kicked += Socket().m_bKick ? 1 : 100; });
    Settle();
    Endpoint().raidControl(testserver::SocketServer::RaidControl::Kick);
    ASSERT_TRUE(StepUntil([&] { return kicked != 0; }));
    EXPECT_EQ(kicked, 1);
    Socket().RaidInit();
    EXPECT_FALSE(Socket().m_bKick);
    EXPECT_FALSE(Socket().RaidJoinFlag);
    EXPECT_TRUE(Socket().raidChattingList().empty());
}

TEST_F(RaidRoomTest, ARoomSizeIsTakenFromTheFirstAnnouncementAndMySlotKeptWhenNoSlotCarriesMyName) {
    EXPECT_EQ(Raid().RoomUserMaxCount, 2);
    Room room;
    // Smaller than the four slots on purpose: the size goes to RoomUserMaxCount (3) and the slot
    // count to MaxUserCnt (4), and the fourth slot is filled all the same.
    room.size = 3;
    room.connected = 3;
    // The gap before Tester shows that my index is the slot's position, 2, and not my rank among
    // the members present.
    room.slots = {Member{7, "Mira"}, std::nullopt, Member{8, "Tester", true, false, 1}, Member{9, "Ha", false, true}};
    room.slotCount = 4;
    Deliver(NETKIND::MATCH_SET_USER, RoomBody(room));
    EXPECT_EQ(Raid().RoomUserMaxCount, 3);
    EXPECT_EQ(Raid().MyUnitIndex, 2);
    EXPECT_EQ(Raid().MaxUserCnt, 4);
    EXPECT_EQ(HeroOf(2), 1);
    EXPECT_TRUE(Slot(2)->ReadyFlg);
    EXPECT_TRUE(Slot(3)->AskFlag);
    EXPECT_EQ(Slot(3)->unit(), nullptr);
    EXPECT_EQ(Raid().nRandSeed, 99);
    // A room without my name: my slot stays.
    room.slots = {Member{7, "Mira"}, Member{9, "Ha"}};
    room.slotCount = 2;
    Deliver(NETKIND::MATCH_SET_USER, RoomBody(room));
    // My index can now point at an empty slot: it stays 2 while the two-slot room has cleared slot
    // 2. Code that uses the index has to allow for a null member.
    EXPECT_EQ(Raid().MyUnitIndex, 2);
    EXPECT_EQ(Slot(2), nullptr);
    EXPECT_EQ(Slot(1)->NickName(), "Ha");
}

TEST_F(RaidRoomTest, AnAnnouncementWithTooManySlotsCutShortOrABadNameLengthIsRefusedWhole) {
    Room good;
    good.connected = 2;
    good.slots = {Member{7, "Mira"}, Member{8, "Tester", false, false, 1}};
    good.slotCount = 2;
    Deliver(NETKIND::MATCH_SET_USER, RoomBody(good));
    ASSERT_TRUE(Socket().RaidJoinFlag);
    Socket().RaidJoinFlag = false;  // so an accepted packet would show
    int calls = 0;
    Socket().AddEventCall(NETKIND::MATCH_SET_USER, [&] { ++calls; });

    Room six = good;
    six.slotCount = 6;
    // Adds four empty slots, so the body agrees with its count and the number six is the sole
    // reason to refuse it.
    six.slots.resize(6);
    const std::vector<uint8_t> body = RoomBody(good);
    std::vector<uint8_t> badName = body;
    // The first member's name length (after the 49 bytes of boss and slot counts, the present
    // flag, the id, ready, computer and level bytes) made negative.
    const size_t nameAt = 49 + 1 + 4 + 1 + 1 + 1;
    ASSERT_EQ(IntAt(body, nameAt), 4);
    const int32_t negative = -1;
    std::memcpy(badName.data() + nameAt, &negative, 4);
    // The cut at 20 falls among the five pairs, which fill bytes 13 to 27. The cut at 60 leaves
    // three of the four bytes of the name length at 57. Dropping 30 bytes takes the seed and the
    // 26 before it; dropping 2 leaves half a seed after complete members, so even a fault in the
    // last field must refuse the packet.
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
    } cases[] = {
        {"six slots", RoomBody(six)},
        {"cut in the boss part", std::vector<uint8_t>(body.begin(), body.begin() + 20)},
        {"cut inside a member", std::vector<uint8_t>(body.begin(), body.begin() + 60)},
        {"cut inside my hero", std::vector<uint8_t>(body.begin(), body.end() - 30)},
        {"without the seed", std::vector<uint8_t>(body.begin(), body.end() - 2)},
        {"a negative name length", badName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        Deliver(NETKIND::MATCH_SET_USER, c.body);
        EXPECT_TRUE(log.containsSubstr("raid: a room announcement of")) << "no log line";
        EXPECT_FALSE(Socket().RaidJoinFlag);
        EXPECT_EQ(calls, 0);
        // The good room's values must outlast each refusal: two connected, me in slot 1 with hero
        // 1.
        EXPECT_EQ(Raid().ConnectCount, 2);
        EXPECT_EQ(Raid().MyUnitIndex, 1);
        ASSERT_TRUE(Slot(1));
        EXPECT_EQ(Slot(1)->NickName(), "Tester");
        EXPECT_EQ(HeroOf(1), 1);
    }
}

TEST_F(RaidRoomTest, TheRoomChatKeepsTheNewestThirtyLinesAndRefusesACutOne) {
    for (int i = 1; i <= 31; ++i) {
        Body line;
        line << std::string("Mira") << ("line " + std::to_string(i));
        Deliver(NETKIND::RAID_ROOM_CHATTING, line.bytes());
    }
    ASSERT_EQ(Socket().raidChattingList().size(), 30u);
    EXPECT_EQ(Socket().raidChattingList().front(), "Mira : line 2");
    EXPECT_EQ(Socket().raidChattingList().back(), "Mira : line 31");
    Body cut;
    // Announces 40 bytes of text and then ends, so the length runs past the body.
    cut << std::string("Mira") << int32_t{40};
    int calls = 0;
    Socket().AddEventCall(NETKIND::RAID_ROOM_CHATTING, [&] { ++calls; });
    Deliver(NETKIND::RAID_ROOM_CHATTING, cut.bytes());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Socket().raidChattingList().back(), "Mira : line 31");
    // A line of sixty Hangul characters goes out whole.
    std::string sixty;
    // The character takes three bytes in UTF-8, so sixty make 180 bytes and the frame 184, which a
    // limit counted in bytes could cut.
    for (int i = 0; i < 60; ++i) sixty += "가";
    Send([&] { Socket().Send_RaidJoin(NETKIND::RAID_SCERET_ROOMCREATE, 741); });
    Send([&] { Socket().SendRaidChattingMsg(sixty); });
    const std::vector<uint8_t> sent = LastSent(NETKIND::RAID_ROOM_CHATTING);
    ASSERT_EQ(sent.size(), 4 + sixty.size());
    EXPECT_EQ(std::string(sent.begin() + 4, sent.end()), sixty);
    // The one call is my own line coming back from the peer; the cut line raised none.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace sockettest
