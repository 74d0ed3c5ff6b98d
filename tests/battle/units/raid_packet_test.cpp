// The real-time records: their wire forms (tenths cut toward zero and held to the int16 range,
// the PvP unit and enemy-info layouts), what a record takes from its unit, and received rotations
// brought within half a turn of the model's, so the model turns the short way round.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "battle/units/RaidPacketData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetPacket.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "test_support/BareUnit.h"

namespace {

// RotationCheck shifts only the yaw, by a full turn up or down, until it lies no more than 180
// degrees from the model's. The result may leave the range 0 to 360 on purpose: for a model at 350
// and a record at 10 it is 370, 20 degrees ahead, so a plain interpolation does not swing back
// through 340.
TEST(RaidPacketData, RotationCheckWrapsTheYawTowardsTheModel) {
    eng::Engine::instance().Reset();
    eng::Object* model = eng::Object::Create("Model");
    struct Case {
        float modelYaw, recordYaw, expect;
    };
    // Worked: 181 lies 181 degrees from a model at 0, so it becomes 181 - 360 = -179; 30 lies 170
    // from 200 and stays; 0 against 359 becomes 360, one degree on.
    const Case cases[] = {
        {350.f, 10.f, 370.f}, {10.f, 350.f, -10.f}, {90.f, 270.f, 270.f},  // exactly half a turn: kept
        {0.f, 181.f, -179.f}, {200.f, 30.f, 30.f},  {359.f, 0.f, 360.f},
    };
    for (const Case& c : cases) {
        model->transform().setLocalEulerAngles({0.f, c.modelYaw, 0.f});
        RaidPacketData unit;
        // Pitch and roll get values of their own, so a check that touched them would show in the
        // exact comparisons below.
        unit.m_localEulerAngles = {12.f, c.recordYaw, 5.f};
        unit.RotationCheck(model);
        EXPECT_NEAR(unit.m_localEulerAngles.y, c.expect, 1e-3f) << c.modelYaw << " " << c.recordYaw;
        EXPECT_EQ(unit.m_localEulerAngles.x, 12.f);
        EXPECT_EQ(unit.m_localEulerAngles.z, 5.f);

        // The boss record is a separate type with its own RotationCheck and must give the same
        // answers for the same table.
        RaidBossPacket boss;
        boss.localEulerAngles = {0.f, c.recordYaw, 0.f};
        boss.RotationCheck(model);
        EXPECT_NEAR(boss.localEulerAngles.y, c.expect, 1e-3f) << c.modelYaw << " " << c.recordYaw;
    }
    // Without a model nothing changes.
    PvpPacketData pvp;
    pvp.m_localEulerAngles = {0.f, 350.f, 0.f};
    pvp.RotationCheck(nullptr);
    EXPECT_EQ(pvp.m_localEulerAngles.y, 350.f);
    eng::Engine::instance().Reset();
}

// The int16 at `at` of the written bytes.
int16_t Short(const std::vector<uint8_t>& bytes, int32_t at) {
    // The reader moves the offset it is given, but `at` is a copy here, so the caller's offset
    // stays put. EXPECT is used because a fatal ASSERT needs a function returning void; a failed
    // read reports itself and v is still returned.
    int16_t v = 0;
    EXPECT_TRUE(NETPACKET::OutPutVariable(bytes, at, v));
    return v;
}

// Each case writes a record, looks at the raw shorts and then reads a second record back, so a
// mistake made alike by writer and reader cannot cancel out.
TEST(RaidPacketData, PositionsAndTheYawTravelAsTenthsCutTowardZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        eng::Vector3 pos;
        float yaw;
        int16_t wire[4];  // x, y, z, yaw in tenths
        eng::Vector3 back;
        float backYaw;
        // True when the write must log a warning; cutting off hundredths does not count as a loss
        // worth logging.
        bool logged;  // a value past the int16 range
    };
    // Worked: -3.77 is -37.7 tenths and is cut to -37, where rounding down would give -38. 5000 is
    // 50000 tenths, past 32767, so it is held there and comes back as 3276.7. NaN has no integer
    // value to cast to, so it needs a case of its own.
    const Case cases[] = {
        {"a hero on the field", {1.26f, 0.f, -3.77f}, 359.95f, {12, 0, -37, 3599}, {1.2f, 0.f, -3.7f}, 359.9f, false},
        {"negatives cut toward zero", {-0.35f, 0.05f, -0.09f}, -0.35f, {-3, 0, 0, -3}, {-0.3f, 0.f, 0.f}, -0.3f, false},
        {"past the range: clamped", {5000.f, -5000.f, 0.f}, 0.f, {32767, -32768, 0, 0}, {3276.7f, -3276.8f, 0.f}, 0.f, true},
        {"NaN travels as 0", {nan, 1.f, 2.f}, nan, {0, 10, 20, 0}, {0.f, 1.f, 2.f}, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture belongs to one case and is in place before the write that may warn.
        platform::LogCapture log;
        RaidPacketData sent;
        sent.m_nCurrentHp = 4321;
        sent.m_localPosition = c.pos;
        // Pitch 30 and roll 40 are there to be lost: the reader must give 0 for both, as only the
        // yaw travels.
        sent.m_localEulerAngles = {30.f, c.yaw, 40.f};
        sent.m_AniState = AniState::RUN;
        sent.m_AiState = AIState::ATTACK;
        // 65001 is above 32767, so a reader that took it as a signed short would give -535.
        sent.m_nSkillIndex = 65001;
        // The buffer has exactly the record's length, so the writer must fit without a spare byte
        // and leave the offset at the end.
        std::vector<uint8_t> bytes(RaidPacketData::kByteLength);
        int32_t at = 0;
        ASSERT_TRUE(sent.GetByteData(bytes, at));
        EXPECT_EQ(at, RaidPacketData::kByteLength);
        // The four shorts sit at bytes 4, 6, 8 and 10, two bytes apart, in the order x, y, z, yaw.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Short(bytes, 4 + 2 * i), c.wire[i]) << i;
        // Compared as booleans, so a warning for a value within the range fails as well as a
        // missing one for a clamped value.
        EXPECT_EQ(log.count(platform::LogLevel::Warning) > 0, c.logged);

        int32_t read = 0;
        bool ok = false;
        const RaidPacketData got(bytes, read, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(read, RaidPacketData::kByteLength);
        EXPECT_EQ(got.m_nCurrentHp, 4321);
        EXPECT_NEAR(got.m_localPosition.x, c.back.x, 1e-4f);
        EXPECT_NEAR(got.m_localPosition.y, c.back.y, 1e-4f);
        EXPECT_NEAR(got.m_localPosition.z, c.back.z, 1e-4f);
        EXPECT_EQ(got.m_localEulerAngles.x, 0.f);
        EXPECT_NEAR(got.m_localEulerAngles.y, c.backYaw, 1e-3f);
        EXPECT_EQ(got.m_localEulerAngles.z, 0.f);
        EXPECT_EQ(got.m_AniState, AniState::RUN);
        EXPECT_EQ(got.m_AiState, AIState::ATTACK);
        EXPECT_EQ(got.m_nSkillIndex, 65001);
    }
}

TEST(RaidPacketData, ThePvpRecordsRoundTripInTheirOrder) {
    // A copy unit's record: every field of the 37 bytes comes back.
    PvpPacketData copy;
    copy.m_nCurrentHp = 900;
    copy.m_localPosition = {2.f, 0.f, -1.5f};
    copy.m_nUniqueID = 33;
    copy.m_nTargetUniqueID = 5;
    copy.m_nTargetUnitTargetTeam = int32_t(TeamType::Hero);
    copy.ownerUniqueID = 4;
    copy.summonTableID = 17;
    copy.summonLv = 42;
    copy.ownerType = UNIT_OWNER::UnitCopy;
    copy.copyPer = 60;
    copy.copySec = 12;
    // Three spare bytes make the buffer 40 long, so the offset of 37 comes from the record and not
    // from the end of the buffer.
    std::vector<uint8_t> bytes(PvpPacketData::kByteLength + 3);
    int32_t at = 0;
    ASSERT_TRUE(copy.getPvpByteData(bytes, at));
    EXPECT_EQ(at, 37);
    int32_t read = 0;
    bool ok = false;
    const PvpPacketData got(bytes, read, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(read, 37);
    EXPECT_EQ(got.m_nCurrentHp, 900);
    EXPECT_NEAR(got.m_localPosition.z, -1.5f, 1e-4f);
    EXPECT_EQ(got.m_nUniqueID, 33);
    EXPECT_EQ(got.m_nTargetUniqueID, 5);
    EXPECT_EQ(got.m_nTargetUnitTargetTeam, int32_t(TeamType::Hero));
    EXPECT_EQ(got.ownerUniqueID, 4);
    EXPECT_EQ(got.summonTableID, 17);
    EXPECT_EQ(got.summonLv, 42);
    EXPECT_EQ(got.ownerType, UNIT_OWNER::UnitCopy);
    EXPECT_EQ(got.copyPer, 60);
    EXPECT_EQ(got.copySec, 12);
    // The key follows the hero part at 16, the copy seconds end the record.
    int32_t key = 0, seconds = 0, k = 16, s = 33;
    // The seconds take bytes 33 to 36, which closes the 37. The 33 in s is an offset; the 33
    // expected for the key is the unit's number set above.
    ASSERT_TRUE(NETPACKET::OutPutVariable(bytes, k, key) && NETPACKET::OutPutVariable(bytes, s, seconds));
    EXPECT_EQ(key, 33);
    EXPECT_EQ(seconds, 12);
    // One byte short: not whole, and no room to write either.
    read = 0;
    // ok is still true from the whole read, so the constructor itself has to clear it when the
    // last field lacks a byte.
    const PvpPacketData cut(std::span<const uint8_t>(bytes.data(), 36), read, &ok);
    EXPECT_FALSE(ok);
    std::vector<uint8_t> small(36);
    at = 0;
    EXPECT_FALSE(copy.getPvpByteData(small, at));

    // The enemy-info record: HP, key, damage.
    const PvpEnemyInfoPacket info(7, 1500, 260);
    std::vector<uint8_t> infoBytes(PvpEnemyInfoPacket::kByteLength);
    at = 0;
    // The constructor takes key, HP, damage, but the wire puts HP first, so the values 7, 1500 and
    // 260 all differ to show a swap.
    ASSERT_TRUE(info.getPvpByteData(infoBytes, at));
    int32_t first = 0, second = 0, third = 0;
    at = 0;
    // The calls run left to right and each moves the offset by four bytes, to 4, 8 and 12.
    ASSERT_TRUE(NETPACKET::OutPutVariable(infoBytes, at, first) && NETPACKET::OutPutVariable(infoBytes, at, second) &&
                NETPACKET::OutPutVariable(infoBytes, at, third));
    EXPECT_EQ(first, 1500);
    EXPECT_EQ(second, 7);
    EXPECT_EQ(third, 260);
    read = 0;
    const PvpEnemyInfoPacket back(infoBytes, read, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.uniqueID, 7);
    EXPECT_EQ(back.currentHp, 1500);
    EXPECT_EQ(back.totalDmg, 260);
}

TEST(RaidPacketData, ARecordTakesItsUnitsStateAndOnlyAnOwnedUnitsSummonFields) {
    eng::Engine::instance().Reset();
    UnitData heroRecord(3, 12, 0, 500, 1, 1);
    UnitData copyRecord(9, 20, 0, 300, 1, 1);
    // The copy's attack percentage comes from its UnitData, its seconds from the controller
    // (PvpCopyUnitSec below); the record gathers both.
    copyRecord.CopyUnitAttper = 70;
    auto owner = UnitShell({.name = "Owner", .pos = eng::Vector3{1.f, 0.f, 2.f}, .team = TeamType::Hero});
    AddCoreComponents(owner.get(), &heroRecord, nullptr, {.hp = 777});
    owner->set_netUnitKey(4);
    auto copy = UnitShell({.name = "Copy", .pos = eng::Vector3{-2.f, 0.f, 3.f}, .team = TeamType::Hero});
    AddCoreComponents(copy.get(), &copyRecord, nullptr, {.hp = 250});
    copy->set_netUnitKey(33);
    copy->m_UnitOwner = UNIT_OWNER::UnitCopy;
    copy->m_SummonOwner = owner.get();
    copy->PvpCopyUnitSec = 15;

    PvpPacketData record;
    record.updatePvpPacketData(copy.get());
    EXPECT_EQ(record.m_pUnitCon, copy.get());
    EXPECT_EQ(record.m_nUniqueID, 33);
    EXPECT_EQ(record.m_nCurrentHp, 250);
    EXPECT_EQ(record.m_localPosition, (eng::Vector3{-2.f, 0.f, 3.f}));
    EXPECT_EQ(record.m_AiState, AIState::IDLE);
    EXPECT_EQ(record.m_nTargetUniqueID, 0);  // no target: its own team
    EXPECT_EQ(record.m_nTargetUnitTargetTeam, int32_t(TeamType::Hero));
    EXPECT_EQ(record.ownerType, UNIT_OWNER::UnitCopy);
    EXPECT_EQ(record.ownerUniqueID, 4);
    EXPECT_EQ(record.summonTableID, 9);
    EXPECT_EQ(record.summonLv, 20);
    EXPECT_EQ(record.copyPer, 70);
    EXPECT_EQ(record.copySec, 15);

    // The same list position refilled from a unit of a team: the summon bytes stay as they were.
    record.updatePvpPacketData(owner.get());
    EXPECT_EQ(record.m_pUnitCon, owner.get());
    EXPECT_EQ(record.m_nUniqueID, 4);
    EXPECT_EQ(record.m_nCurrentHp, 777);
    // With the owner type back at Player, the other summon fields are leftovers of the copy and
    // say nothing about this unit.
    EXPECT_EQ(record.ownerType, UNIT_OWNER::Player);
    EXPECT_EQ(record.ownerUniqueID, 4);
    EXPECT_EQ(record.summonTableID, 9);
    EXPECT_EQ(record.copySec, 15);

    PvpEnemyInfoPacket seen;
    copy->set_netDamage(120);
    seen.updatePvpPacketData(copy.get());
    EXPECT_EQ(seen.uniqueID, 33);
    EXPECT_EQ(seen.currentHp, 250);
    EXPECT_EQ(seen.totalDmg, 120);
    // The copy goes before the unit its m_SummonOwner points to.
    copy.reset();
    owner.reset();
    eng::Engine::instance().Reset();
}

}  // namespace
