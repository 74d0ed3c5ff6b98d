// The real-time raid's fight on units built as the battle builds them: the game data a client
// relays (its own hero, the master's computer heroes, the boss), the server's aggregate applied
// to them (master hand-over, boss, heroes, a player gone), the damage ranks, and the team and boss
// builders' placement.
#include "UnitBuildFixture.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/units/RaidPacketData.h"
#include "data/DefineClass.h"
#include "net/NetPacket.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/RaidUserData.h"
#include "ui/UIManager.h"

namespace {

RaidManager& Raid() { return RaidManager::instance(); }
BattleManager& BM() { return BattleManager::instance(); }

// The bytes are copied because the fields follow each other without padding, so an offset such as
// 27 is no valid place to read an int through a pointer. The caller makes sure that four bytes are
// left from there.
int32_t Int(const std::vector<uint8_t>& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

float Float(const std::vector<uint8_t>& b, size_t at) {
    float v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// One slot of an aggregate as the server writes it.
struct AggSlot {
    // A slot that is not present is written as its flag alone, with no length, record or damage
    // behind it.
    bool present = true;
    std::optional<int32_t> hp = 500;  // the record's HP; none: length 0
    int32_t damage = 0;
    // A test can set another length here to announce a record of the wrong size; Body then moves
    // the write position to match.
    int32_t length = RaidPacketData::kByteLength;
};

struct Aggregate {
    std::vector<AggSlot> slots;
    bool master = false;
    uint8_t target = 0;
    // 7000 differs from the room's maximum of 9000, so a test can tell whether the aggregate
    // reached the boss.
    int32_t bossHp = 7000;
    std::array<uint8_t, 5> skillCounts{1, 2, 3, 4, 5};
    int32_t bossLength = RaidBossPacket::kByteLength;
    // It lets the head announce a number of slots that is not the number written.
    std::optional<uint8_t> userCount;  // else the slots' number
};

// The order is the head with slot count, master flag, target, boss HP and skill counts, then the
// boss's length and record, then the slots. The boss's HP is in the head, so it is sent even when
// his record is left out.
std::vector<uint8_t> Body(const Aggregate& a) {
    std::vector<uint8_t> b(1024);
    int32_t at = 0;
    NETPACKET::InPutByte(b, at, a.userCount.value_or(uint8_t(a.slots.size())));
    NETPACKET::InPutByte(b, at, a.master);
    NETPACKET::InPutByte(b, at, a.target);
    NETPACKET::InPutByte(b, at, a.bossHp);
    for (uint8_t c : a.skillCounts) NETPACKET::InPutByte(b, at, c);
    NETPACKET::InPutByte(b, at, a.bossLength);
    if (a.bossLength > 0) {
        RaidBossPacket boss;
        boss.localPosition = {3.f, 0.f, 4.f};
        EXPECT_TRUE(boss.GetByteData(b, at));
        // GetByteData writes a whole record and moves on by its full size; this corrects the
        // position to the announced length. A shorter length steps back, and the next write covers
        // the record's tail.
        at += a.bossLength - RaidBossPacket::kByteLength;
    }
    for (const AggSlot& s : a.slots) {
        NETPACKET::InPutByte(b, at, s.present);
        if (!s.present) continue;
        // Length 0 stands for a present player without a record. The damage still follows, so the
        // two cases differ from an absent slot.
        NETPACKET::InPutByte(b, at, s.hp ? s.length : 0);
        if (s.hp) {
            RaidPacketData r;
            r.m_nCurrentHp = *s.hp;
            EXPECT_TRUE(r.GetByteData(b, at));
            // For a hero record of 16 bytes an announced length of 20 leaves 4 zero bytes behind
            // it, so the fields after it still line up with the announced length.
            at += s.length - RaidPacketData::kByteLength;
        }
        NETPACKET::InPutByte(b, at, s.damage);
    }
    b.resize(size_t(at));
    return b;
}

class RaidFightTest : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        UnitManager::instance().init_UnitManager(UIManager::instance().GameUiCont());
        // The hook is static and captures this fixture, so TearDown has to clear it before the
        // fixture goes away.
        RaidManager::onTrace = [this](std::string_view line) { trace.emplace_back(line); };
        hero = MakeRecord(1);
        bossRecord = MakeRecord(kBossRow);
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a pool
        // that did not load.
        ASSERT_TRUE(LoadPool({hero, bossRecord}));
    }
    void TearDown() override {
        RaidManager::onTrace = nullptr;
        BM().battleState = BattleState::Init;
        UnitBuildFixture::TearDown();
    }
    UnitManager& reg() { return UnitManager::instance(); }

    // The room: my slot, the master's, and the slots holding a player; then one hero per
    // player slot (`ai` ones computer-played) and the boss, made as the fight's set-up makes them.
    void Room(int32_t me, uint8_t master, const std::vector<int>& players, const std::vector<int>& ai = {}) {
        // Slots are both the index into heroes and the unit's place and key. Slots not named in
        // players stay null in heroes and empty in RoomUser.
        Raid().MyUnitIndex = me;
        Raid().RoomMasterIdx = master;
        Raid().BossMaxHp = 9000;
        // The units are made in the set-up state. The fight state comes last, because aggregates
        // are refused before it.
        BM().battleState = BattleState::InitRealRaidBattle;
        for (int slot : players) {
            Raid().RoomUser[size_t(slot)] = std::make_shared<RaidUserData>();
            const bool computer = std::find(ai.begin(), ai.end(), slot) != ai.end();
            ComponentController* u = reg().make_RealRaidHeroUnit(hero, {}, {}, slot, slot, computer);
            // ASSERT needs a function that returns void, so the units are handed over through
            // members. A failure leaves Room alone and not the test that called it.
            ASSERT_NE(u, nullptr);
            u->set_AIState(AIState::IDLE);
            heroes[size_t(slot)] = u;
        }
        boss = reg().make_MonUnit(bossRecord, {}, {}, 1, false, false);
        ASSERT_NE(boss, nullptr);
        boss->set_AIState(AIState::IDLE);
        BM().battleState = BattleState::RealRaidBattle;
    }
    // The bytes are copied out of the manager's span, so a body taken earlier does not depend on
    // what a later send does to that buffer.
    static std::vector<uint8_t> Send() {
        const std::span<const uint8_t> sent = Raid().SendGameData();
        return {sent.begin(), sent.end()};
    }
    std::vector<std::string> Ranks() const {
        std::vector<std::string> out;
        // The trace holds other lines of the raid as well; only those that begin with the ranks
        // prefix are kept, in the order they came.
        for (const auto& l : trace)
            if (l.rfind("raid: ranks", 0) == 0) out.push_back(l);
        return out;
    }

    UnitData* hero = nullptr;
    UnitData* bossRecord = nullptr;
    // The array is indexed by room slot and holds plain pointers; the units themselves belong to
    // the UnitManager.
    std::array<ComponentController*, 5> heroes{};
    ComponentController* boss = nullptr;
    std::vector<std::string> trace;
};

// The own hero takes 4 + 16 + 4 = 24 bytes: length, record and damage. Master flag and hero count
// make 26, four computer heroes of 25 bytes each make 126, and a float, the boss's length and his
// 34 bytes bring it to 168.
TEST_F(RaidFightTest, TheMasterRelaysItsHeroItsFourComputerHeroesAndTheBossIn168Bytes) {
    Room(0, 0, {0, 1, 2, 3, 4}, {1, 2, 3, 4});
    Raid().myDamage = 1234;
    for (int slot = 1; slot < 5; ++slot) heroes[size_t(slot)]->set_netDamage(100 * slot);
    heroes[0]->set_Hp(777);
    const std::vector<uint8_t> body = Send();
    ASSERT_EQ(body.size(), 168u);
    EXPECT_EQ(Int(body, 0), 16);
    // The current HP is the first field of the record, right behind the length at 0. The damage at
    // 20 stands behind the record and is not part of it.
    EXPECT_EQ(Int(body, 4), 777);
    EXPECT_EQ(Int(body, 20), 1234);
    EXPECT_EQ(body[24], 1);  // master
    EXPECT_EQ(body[25], 4);  // computer heroes
    for (int k = 0; k < 4; ++k) {
        // Each computer hero takes 25 bytes: 1 for the key, 4 for the length, 16 for the record
        // and 4 for the damage. The second one therefore starts at 51 and has its damage at 72.
        const size_t at = 26 + size_t(k) * 25;
        EXPECT_EQ(body[at], k + 1) << k;  // the slot as its key, in list order
        EXPECT_EQ(Int(body, at + 1), 16) << k;
        EXPECT_EQ(Int(body, at + 21), 100 * (k + 1)) << k;
    }
    EXPECT_EQ(Float(body, 126), 0.f);
    EXPECT_EQ(Int(body, 130), 34);
    EXPECT_EQ(Raid().sendData(), body);
}

TEST_F(RaidFightTest, ANonMasterSendsTheFloatRightAfterItsMasterFlagAndAFallenHeroStandsAtOneUntilItsTomb) {
    Room(2, 0, {0, 2});
    const std::vector<uint8_t> standing = Send();
    // That makes 67 bytes. Without the master flag the hero count is left out along with the list,
    // so the float moves up to 25; a reader has to look at the flag before it can place what
    // follows.
    ASSERT_EQ(standing.size(), 4u + 16 + 4 + 1 + 4 + 4 + 34);
    EXPECT_EQ(standing[24], 0);
    EXPECT_EQ(Float(standing, 25), 0.f);
    EXPECT_EQ(Int(standing, 29), 34);

    // HP 0 goes out as 1 only while the fight runs and the hero's state is DIE. If either of the
    // two is different, the real 0 is sent.
    struct Case {
        const char* name;
        BattleState state;
        AIState ai;
        int32_t sent;
    } cases[] = {
        {"fallen in the fight", BattleState::RealRaidBattle, AIState::DIE, 1},
        {"a tombstone", BattleState::RealRaidBattle, AIState::TombStone, 0},
        {"fallen after the fight", BattleState::RealRaidWin, AIState::DIE, 0},
    };
    for (const Case& c : cases) {
        heroes[2]->set_Hp(0);
        // The state is written straight to the field, so the case sets just the value that the
        // sender reads.
        heroes[2]->aiComponent()->m_aiState = c.ai;
        BM().battleState = c.state;
        const std::vector<uint8_t> body = Send();
        EXPECT_EQ(Int(body, 4), c.sent) << c.name;
    }
}

TEST_F(RaidFightTest, TheDamagesRankEverySlotWithItsShareInSlotOrderOnATie) {
    Room(0, 1, {0, 1, 2});
    // A rank entry reads slot:rank:share in percent. Of 0, 300 and 700 the total is 1000, so slot
    // 2 is first with 70 and slot 0 last with 0. A total of 0 gives no ranks line at all, so there
    // is no division by it. The last case adds up to 4,000,000,000, more than an int32_t can hold,
    // although each damage fits.
    struct Case {
        const char* name;
        std::vector<int32_t> damages;
        std::vector<std::string> ranks;
    } cases[] = {
        {"0, 300, 700", {0, 300, 700}, {"raid: ranks 0:3:0 1:2:30 2:1:70"}},
        {"nothing dealt yet", {0, 0, 0}, {}},
        {"a tie ranks in slot order", {500, 500}, {"raid: ranks 0:1:50 1:2:50"}},
        {"a total past 32 bits", {2'000'000'000, 1'000'000'000, 1'000'000'000}, {"raid: ranks 0:1:50 1:2:25 2:3:25"}},
    };
    for (const Case& c : cases) {
        trace.clear();
        Aggregate a;
        for (int32_t d : c.damages) a.slots.push_back({.damage = d});
        EXPECT_TRUE(Raid().ReceiveGameData(Body(a))) << c.name;
        EXPECT_EQ(Ranks(), c.ranks) << c.name;
        // The damages are stored even when no ranks are drawn up: the case with three zeros still
        // leaves three entries.
        EXPECT_EQ(Raid().damageDic().size(), c.damages.size()) << c.name;
    }
    // The last case is still in place: slots 1 and 2 both dealt this much and the lower one is
    // returned. A damage that nobody has gives 0.
    EXPECT_EQ(Raid().get_DamageDic(1'000'000'000), 1);
    EXPECT_EQ(Raid().get_DamageDic(5), 0);
}

TEST_F(RaidFightTest, TheMasterFlagHandsTheRoomOverToTheLowestOtherPlayer) {
    struct Case {
        const char* name;
        int32_t me;
        uint8_t master;
        bool told;
        uint8_t after;
    } cases[] = {
        {"I was master and am told no", 0, 0, false, 2},
        {"I was master and stay", 0, 0, true, 0},
        {"another was master and I am told yes", 3, 0, true, 3},
        {"another stays master", 3, 0, false, 0},
    };
    Room(0, 0, {0, 2, 3});
    for (const Case& c : cases) {
        // The room is built once with players in 0, 2 and 3; each case then moves my place and the
        // master's, so no case depends on the one before.
        Raid().MyUnitIndex = c.me;
        Raid().RoomMasterIdx = c.master;
        Aggregate a;
        a.master = c.told;
        EXPECT_TRUE(Raid().ReceiveGameData(Body(a))) << c.name;
        EXPECT_EQ(Raid().RoomMasterIdx, c.after) << c.name;
    }
}

TEST_F(RaidFightTest, TheAggregateUpdatesTheBossAndTheHeroesAndAPlayerGoneFalls) {
    Room(0, 1, {0, 1, 2});
    // The count is taken before the aggregate, so the check looks at the one packet that this
    // aggregate brings.
    const int before1 = heroes[1]->registryStandIns().raidPackets;
    Aggregate a;
    a.bossHp = 6500;
    // Slot 0 is mine and comes with the default 500 HP, which must not be laid over my own hero.
    // Slot 2 had a player and is now absent, so its hero falls.
    a.slots = {{.damage = 10}, {.hp = 420, .damage = 20}, {.present = false}};
    ASSERT_TRUE(Raid().ReceiveGameData(Body(a)));
    EXPECT_EQ(boss->get_UnitHpInt(), 6500);
    EXPECT_EQ(BM().m_nBossSkillCntArr, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(heroes[1]->get_UnitHpInt(), 420);
    EXPECT_EQ(heroes[1]->registryStandIns().raidPackets, before1 + 1);
    EXPECT_EQ(heroes[0]->registryStandIns().raidPackets, 0);  // my own hero is mine to drive
    EXPECT_FALSE(heroes[2]->check_UnitLive());
    EXPECT_EQ(heroes[2]->get_UnitHpInt(), 0);

    // No boss record: the boss stands as it was, the heroes still take theirs; a slot without a
    // record only counts its damage.
    Aggregate noBoss;
    noBoss.bossLength = 0;
    // The HP of 1 would show at once if the head's value were applied without a boss record.
    // Length 0 has to hold back both.
    noBoss.bossHp = 1;
    noBoss.slots = {{.hp = std::nullopt, .damage = 30}, {.hp = 300, .damage = 40}};
    ASSERT_TRUE(Raid().ReceiveGameData(Body(noBoss)));
    EXPECT_EQ(boss->get_UnitHpInt(), 6500);
    EXPECT_EQ(heroes[1]->get_UnitHpInt(), 300);
    // Slot 0 has no record but its damage of 30 is stored, so the ranks still count a player who
    // sent nothing about the hero.
    EXPECT_EQ(Raid().damageDic().at(0), 30);

    // No slots: only the boss.
    Aggregate bossOnly;
    bossOnly.bossHp = 6000;
    ASSERT_TRUE(Raid().ReceiveGameData(Body(bossOnly)));
    EXPECT_EQ(boss->get_UnitHpInt(), 6000);
    EXPECT_EQ(heroes[1]->get_UnitHpInt(), 300);
    // The damages are rebuilt from each aggregate and not merged: with no slots the 30 and 40 from
    // before are gone.
    EXPECT_TRUE(Raid().damageDic().empty());
}

TEST_F(RaidFightTest, AnAggregateOutsideTheFightOrMalformedChangesNothing) {
    Room(0, 1, {0, 1});
    struct Case {
        const char* name;
        BattleState state;
        Aggregate aggregate;
        const char* logged;  // none: dropped quietly
    };
    Aggregate outside;
    // The 5 HP for slot 1 serve as a marker: if that value turns up on the hero, part of a refused
    // body was applied.
    outside.slots = {{}, {.hp = 5}};
    Aggregate badHero = outside;
    badHero.slots[1].length = 20;
    Aggregate badBoss = outside;
    badBoss.bossLength = 20;
    Aggregate tooMany = outside;
    // The room has five slots, so a count of 6 is refused. Only two slots are written, but the log
    // must name the 6 and not a body that ran short.
    tooMany.userCount = 6;
    const Case cases[] = {
        {"before the fight", BattleState::InitRealRaidBattle, outside, nullptr},
        {"a hero record of 20 bytes", BattleState::RealRaidBattle, badHero, "record of 20 bytes"},
        {"a boss record of 20 bytes", BattleState::RealRaidBattle, badBoss, "boss record of 20 bytes"},
        {"six slots", BattleState::RealRaidBattle, tooMany, "6 slots"},
    };
    for (const Case& c : cases) {
        BM().battleState = c.state;
        // Each case has its own capture, so a warning from one can't answer for the next.
        platform::LogCapture log;
        EXPECT_FALSE(Raid().ReceiveGameData(Body(c.aggregate))) << c.name;
        if (c.logged) { EXPECT_TRUE(log.containsSubstr(c.logged)) << c.name; }
        else { EXPECT_EQ(log.count(platform::LogLevel::Warning), 0u) << c.name; }
        EXPECT_NE(heroes[1]->get_UnitHpInt(), 5) << c.name;
        // In the hero case the boss's part is sound and comes before the bad record, yet the boss
        // must not change. The whole body therefore has to be checked before any of it is applied.
        EXPECT_NE(boss->get_UnitHpInt(), 7000) << c.name;
        EXPECT_EQ(BM().m_nBossSkillCntArr, (std::array<int32_t, 5>{})) << c.name;
    }
    // A body cut anywhere is refused too.
    const std::vector<uint8_t> whole = Body(outside);
    BM().battleState = BattleState::RealRaidBattle;
    // Every length from 0 to one byte short of the whole is tried, so the cut falls into each
    // field and also between two of them.
    for (size_t n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(Raid().ReceiveGameData(std::span<const uint8_t>(whole.data(), n))) << n;
    EXPECT_NE(heroes[1]->get_UnitHpInt(), 5);
}

TEST_F(RaidFightTest, TheTeamStandsOnTheRoomsMapSlotsAndTheBossAtTheCentre) {
    BM().battleState = BattleState::InitRealRaidBattle;
    Raid().MyUnitIndex = 0;
    UserMain::instance().UserID(1001);
    std::array<std::shared_ptr<RaidUserData>, 5> room{};
    for (int slot : {0, 1, 3, 4}) {  // slot 2 empty
        room[size_t(slot)] = std::make_shared<RaidUserData>();
        // Slot 0 carries the same id as the logged-in user, which makes it my own place; the
        // others get ids that differ from it.
        room[size_t(slot)]->UserID = slot == 0 ? 1001 : 2000 + slot;
        room[size_t(slot)]->m_UnitData = std::make_unique<UnitData>(1, 1, 10, 0, 1, nullptr, 0, 0, 0, nullptr);
    }
    BM().set_RealRaidUnit(room);
    BM().realRaidBossUnitData = std::make_shared<UnitData>(kBossRow, 1, 10, 0, 1, nullptr, 0, 0, 0, nullptr);
    BM().make_RealRaidTeam();
    BM().make_RealRaidBossMon();
    ASSERT_EQ(BM().m_nMyTeamCount, 4);
    // Row 4 of the table gives 3, 1, 0, 2, 4 for slots 0 to 4. The slot number picks the place,
    // not the number of heroes made so far, so an empty slot 2 does not move the players behind
    // it.
    const std::vector<int32_t> expected{3, 1, 2, 4};  // gUnitMapPosIndex[4] at slots 0, 1, 3, 4
    std::vector<int32_t> slots, keys;
    for (const auto& u : reg().heroUnitList) {
        slots.push_back(u->roundStartPos());
        keys.push_back(u->netUnitKey());
        // The heroes are turned to 270 degrees and the boss to 90, half a turn apart, so the two
        // sides face opposite ways. The comparison leaves a small margin for rounding in the
        // rotation.
        EXPECT_NEAR(u->get_transform()->localEulerAngles().y, 270.f, 1e-3f);
    }
    EXPECT_EQ(slots, expected);
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 1, 3, 4}));
    EXPECT_EQ(DefineClass::gUnitMapPosIndex[4][2], 0);  // the empty slot's place stays free
    ASSERT_EQ(BM().m_nEnemyTeamCount, 1);
    ASSERT_NE(BM().m_pBossCon, nullptr);
    EXPECT_EQ(BM().m_pBossCon, reg().monUnitList.front().get());
    EXPECT_NEAR(BM().m_pBossCon->get_transform()->localEulerAngles().y, 90.f, 1e-3f);
}

}  // namespace
