// A raid room participant read from socket bytes: the profile, the hero that follows it, the
// participant that asks (no hero in the packet), and packets that end too early.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "player/records/RaidUserData.h"
#include "player/records/others/OthersWorld.h"

namespace {

// Little-endian packet bytes written by hand.
class Bytes {
public:
    Bytes& U8(uint32_t v) {
        b.push_back(static_cast<uint8_t>(v & 0xFF));
        return *this;
    }
    Bytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    Bytes& I32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Bytes& I64(uint64_t v) { return I32(static_cast<uint32_t>(v)).I32(static_cast<uint32_t>(v >> 32)); }
    Bytes& Text(const std::string& s) {
        I32(static_cast<uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The profile up to and including the ask flag.
    Bytes& Profile(bool ai, uint32_t level, const std::string& nick, bool ask) {
        return U8(ai ? 1 : 0).U8(level).Text(nick).U8(ask ? 1 : 0);
    }
    // Hero 2: level 15, grade 1, three stars, no transcendence, reborn once, skills 3,2,1,1,
    // skin 1 of skins 0b11, weapon grade 1 at +2 and armour grade 2 at +3, no materials, star-2
    // polishing (5, 7), special skill 50001 in slot 0.
    Bytes& Hero() {
        I32(2).U8(15).U8(1).U8(3).U8(0).U8(1);
        for (uint32_t level : {3u, 2u, 1u, 1u, 0u, 0u, 0u}) U8(level);
        U8(1).I32(3).I32(0x21).I64(0x0302).I32(0);
        U16(5).U16(7);
        for (int i = 0; i < 10; ++i) U16(0);  // stars 3 to 7
        U16(50001);
        for (int i = 0; i < 4; ++i) U16(0);
        return *this;
    }
    std::vector<uint8_t> b;
};

void ExpectHeroTwo(const UnitData& u) {
    EXPECT_EQ(u.unitTableID(), 2);
    EXPECT_EQ(u.level(), 15);
    EXPECT_EQ(u.upgradeNum(), 1);
    EXPECT_EQ(u.evolutionNum(), 3);
    EXPECT_EQ(u.rebirthCnt(), 1);
    ASSERT_TRUE(u.skillLevelArr());
    EXPECT_EQ(*u.skillLevelArr(), (std::vector<int32_t>{3, 2, 1, 1, 0, 0, 0}));
    EXPECT_EQ(u.useSkinNo(), 1);
    ASSERT_TRUE(u.equipmentArr()[1].has_value());
    EXPECT_EQ(u.equipmentArr()[1]->equipUpgradeNum(), 3);
    EXPECT_EQ(u.getUnitPolishingData(2, 0), 5);
    EXPECT_EQ(u.getUnitPolishingData(2, 1), 7);
    EXPECT_EQ(u.spSkillIdx()[0], 50001);
}

class RaidUserDataTest : public OthersWorldTest {};

TEST_F(RaidUserDataTest, AParticipantWithAHeroIsReadAndTheIndexEndsAfterTheHero) {
    Bytes p;
    p.U8(0xAB);  // the packet's own byte before the participant
    p.Profile(true, 42, "R\xC3\xBC" "diger", false).I32(1).Hero();
    const size_t end = p.b.size();
    p.U8(0xEE);  // the next participant's first byte

    RaidUserData user;
    user.UserID = 9;
    user.ReadyFlg = true;
    int32_t index = 1;
    ASSERT_TRUE(user.SetData(p.b, index));
    EXPECT_EQ(index, static_cast<int32_t>(end));
    EXPECT_TRUE(user.AiUserFlg);
    EXPECT_EQ(user.UserLevel(), 42);
    EXPECT_EQ(user.NickName(), "R\xC3\xBC" "diger");
    EXPECT_FALSE(user.AskFlag);
    ASSERT_NE(user.unit(), nullptr);
    ExpectHeroTwo(*user.unit());
    // What the room set itself is not part of the participant's bytes.
    EXPECT_EQ(user.UserID, 9);
    EXPECT_TRUE(user.ReadyFlg);
}

TEST_F(RaidUserDataTest, AnAskingParticipantReadsNoHeroAndTheNextIsReadFromTheFollowingByte) {
    RaidUserData first;
    int32_t index = 0;
    Bytes withHero;
    withHero.Profile(false, 10, "Ann", false).I32(7).Hero();
    ASSERT_TRUE(first.SetData(withHero.b, index));
    const UnitData* held = first.unit();
    ASSERT_NE(held, nullptr);

    // An asking participant, then one without a hero (marker 0), back to back.
    Bytes room;
    room.Profile(false, 11, "Ann", true).Profile(true, 3, "Bot", false).I32(0);
    index = 0;
    ASSERT_TRUE(first.SetData(room.b, index));
    EXPECT_TRUE(first.AskFlag);
    EXPECT_EQ(first.UserLevel(), 11);
    EXPECT_EQ(first.unit(), held);  // the hero held stays
    EXPECT_EQ(index, 1 + 1 + 4 + 3 + 1);

    RaidUserData second;
    ASSERT_TRUE(second.SetData(room.b, index));
    EXPECT_EQ(index, static_cast<int32_t>(room.b.size()));
    EXPECT_TRUE(second.AiUserFlg);
    EXPECT_EQ(second.NickName(), "Bot");
    EXPECT_FALSE(second.AskFlag);
    EXPECT_EQ(second.unit(), nullptr);

    // Marker 0 for a participant that had a hero takes it away.
    Bytes noHero;
    noHero.Profile(false, 12, "Ann", false).I32(0);
    index = 0;
    ASSERT_TRUE(first.SetData(noHero.b, index));
    EXPECT_EQ(first.unit(), nullptr);
}

TEST_F(RaidUserDataTest, APacketCutAnywhereIsRefusedWithoutChangingTheRecordOrTheIndex) {
    Bytes full;
    full.Profile(false, 20, "Cutter", false).I32(1).Hero();
    for (size_t cut = 0; cut < full.b.size(); ++cut) {
        RaidUserData user;
        user.m_NickName = "before";
        user.m_nUserLv = 5;
        // A shorter buffer, so any read past the cut would also be a read past the end.
        const std::vector<uint8_t> bytes(full.b.begin(), full.b.begin() + static_cast<std::ptrdiff_t>(cut));
        int32_t index = 0;
        platform::LogCapture log;
        EXPECT_FALSE(user.SetData(bytes, index)) << cut;
        EXPECT_EQ(index, 0) << cut;
        EXPECT_EQ(user.NickName(), "before") << cut;
        EXPECT_EQ(user.UserLevel(), 5) << cut;
        EXPECT_EQ(user.unit(), nullptr) << cut;
        EXPECT_TRUE(log.containsSubstr("RaidUserData: participant refused")) << cut;
    }
}

TEST_F(RaidUserDataTest, ABadNicknameLengthOrReadPositionIsRefused) {
    const struct {
        const char* name;
        uint32_t length;
        int32_t index;
    } cases[] = {
        {"negative length", 0xFFFFFFFFu, 0},
        {"length beyond the packet", 0x7FFFFFFFu, 0},
        {"length one past the end", 4, 0},  // three bytes follow
        {"index past the end", 3, 100},
        {"negative index", 3, -1},
    };
    for (const auto& c : cases) {
        Bytes p;
        p.U8(0).U8(1).I32(c.length).U8('a').U8('b').U8(0);
        RaidUserData user;
        int32_t index = c.index;
        platform::LogCapture log;
        EXPECT_FALSE(user.SetData(p.b, index)) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_TRUE(user.NickName().empty()) << c.name;
        EXPECT_EQ(log.count(platform::LogLevel::Error), 1u) << c.name;
    }
}

}  // namespace
