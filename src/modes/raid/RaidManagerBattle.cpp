// The real-time raid's fight as this client takes part in it: the game data it sends every
// relay step, the server's aggregate it applies, and the damage ranks on the HUD.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "battle/flow/BattleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "modes/raid/RaidManager.h"
#include "net/NetPacket.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "ui/UIManager.h"

namespace {

// Takes the byte count and a reason for the log and always returns false, so a failed check in
// ReceiveGameData can log and leave in one statement.
bool RefuseAggregate(size_t size, const std::string& why) {
    platform::Log::Warning("raid: an aggregate of " + std::to_string(size) + " bytes is refused (" + why +
                           "); nothing of it is applied");
    return false;
}

// One slot of an aggregate as read, before anything is applied.
struct SlotRead {
    // Absent slots carry nothing after this flag, so the other fields then keep their defaults.
    bool present = false;
    bool hasRecord = false;
    RaidPacketData record;
    int32_t damage = 0;
};

}  // namespace

// The generator restarts from nRandSeed on each call, and the client's own damage count goes back
// to 0 with it.
void RaidManager::init_RealRaid() {
    m_RealRaidRandom = std::make_unique<eng::Random>();
    m_RealRaidRandom->InitState(nRandSeed);
    myDamage = 0;
}

// Writes in a fixed order: own record, own damage, master flag, then for the master the AI heroes,
// a float, and the boss record. A null myHero means the hero in slot MyUnitIndex. The returned
// span views m_SendData and holds until the next successful call reassigns it; it is empty when
// the data did not fit.
std::span<const uint8_t> RaidManager::SendGameData(ComponentController* myHero) {
    UnitManager& units = UnitManager::instance();
    if (!myHero) myHero = units.get_NetHero(TeamType::Hero, MyUnitIndex);
    const std::span<uint8_t> data(m_Data);
    std::fill(data.begin(), data.end(), uint8_t{0});
    m_nDataIndex = 0;
    // A record behind its length: the length is written as a placeholder, then patched with
    // what the record took.
    auto writeRecord = [&](auto&& write) {
        // A copy of the index, so that patching the length moves this copy and not m_nDataIndex.
        // For example, with the placeholder at 0 and the record starting at 4, a record ending at
        // 104 puts 100 into the placeholder.
        int32_t lengthAt = m_nDataIndex;
        NETPACKET::InPutByte(data, m_nDataIndex, int32_t{0});
        const int32_t start = m_nDataIndex;
        if (!write()) return false;
        NETPACKET::InPutByte(data, lengthAt, m_nDataIndex - start);
        return true;
    };
    // From here each write runs only while whole is still true, so the first one that fails stops
    // the writes after it and nothing is sent.
    bool whole = writeRecord([&] {
        m_RaidPacketData.updatePacketData(myHero);
        return m_RaidPacketData.GetByteData(data, m_nDataIndex);
    });
    whole = whole && NETPACKET::InPutByte(data, m_nDataIndex, myDamage);
    const bool master = MyUnitIndex == int32_t(RoomMasterIdx);
    whole = whole && NETPACKET::InPutByte(data, m_nDataIndex, master);
    // Only the master reports the AI heroes; the other clients end this part with the false flag.
    if (master) {
        auto isAi = [](const auto& unit) { return unit && unit->get_RaidAIType() == RaidAIType::HeroAI; };
        // The count and the loop below must use the same isAi test, or the number written would
        // not match the entries that follow it.
        const auto count = std::count_if(units.heroUnitList.begin(), units.heroUnitList.end(), isAi);
        whole = whole && NETPACKET::InPutByte(data, m_nDataIndex, static_cast<uint8_t>(count));
        for (const auto& unit : units.heroUnitList) {
            if (!isAi(unit)) continue;
            ComponentController* hero = unit.get();
            whole = whole && NETPACKET::InPutByte(data, m_nDataIndex, static_cast<uint8_t>(hero->netUnitKey()));
            whole = whole && writeRecord([&] {
                // The one m_RaidPacketData is refilled for each hero. That works because its bytes
                // are already in the buffer before the next refill.
                m_RaidPacketData.updatePacketData(hero);
                return m_RaidPacketData.GetByteData(data, m_nDataIndex);
            });
            whole = whole && NETPACKET::InPutByte(data, m_nDataIndex, hero->netDamage());
        }
    }
    // This field is written even though it is 0, since leaving it out would shift the boss record
    // behind it.
    whole = whole && NETPACKET::InPutByte(data, m_nDataIndex, 0.f);
    ComponentController* boss = units.monUnitList.empty() ? nullptr : units.monUnitList.front().get();
    whole = whole && writeRecord([&] {
        if (!boss) return true;  // no boss to see: a record of length 0
        m_RaidBossPacketData.updatePacketData(boss);
        return m_RaidBossPacketData.GetByteData(data, m_nDataIndex);
    });
    if (!whole) {
        // Five slots at most: the buffer holds three times the largest body.
        platform::Log::Warning("raid: the game data does not fit its buffer; nothing is sent");
        return {};
    }
    // Only the first m_nDataIndex bytes are used; the zeroed rest of m_Data stays behind.
    m_SendData.assign(m_Data.begin(), m_Data.begin() + m_nDataIndex);
    NetSockets::instance().RaidGameDataSend(m_SendData);
    return m_SendData;
}

// Works in two passes: the whole body is read into locals, and only then is the game state
// changed. A body that fails halfway therefore leaves no half-applied step. Outside the
// RealRaidBattle state it returns false without a log line.
bool RaidManager::ReceiveGameData(std::span<const uint8_t> body) {
    BattleManager& battle = BattleManager::instance();
    if (battle.battleState != BattleState::RealRaidBattle) return false;
    int32_t at = 0;
    uint8_t users = 0, targetSlot = 0;
    bool masterFlag = false;
    int32_t bossHp = 0, bossLength = 0;
    std::array<uint8_t, 5> skillCounts{};
    // The && chain reads left to right and stops at the first failure, so the order of the
    // operands is the order of the fields in the body.
    bool ok = NETPACKET::OutPutVariable(body, at, users) && NETPACKET::OutPutVariable(body, at, masterFlag) &&
              NETPACKET::OutPutVariable(body, at, targetSlot) && NETPACKET::OutPutVariable(body, at, bossHp);
    for (uint8_t& count : skillCounts) ok = ok && NETPACKET::OutPutVariable(body, at, count);
    ok = ok && NETPACKET::OutPutVariable(body, at, bossLength);
    if (!ok) return RefuseAggregate(body.size(), "it ends before its boss");
    // This check must come before the slot loop, because users becomes the bound for indexing
    // slots.
    if (users > kSlotCount) return RefuseAggregate(body.size(), std::to_string(users) + " slots");
    // Length 0 stands for no boss record. Other lengths, negative ones included, are refused
    // before the record is read.
    if (bossLength != 0 && bossLength != RaidBossPacket::kByteLength)
        return RefuseAggregate(body.size(), "a boss record of " + std::to_string(bossLength) + " bytes");
    std::optional<RaidBossPacket> bossRecord;
    if (bossLength > 0) {
        bossRecord.emplace(body, at, &ok);
        if (!ok) return RefuseAggregate(body.size(), "it ends inside the boss record");
    }
    std::array<SlotRead, kSlotCount> slots{};
    for (int i = 0; i < users; ++i) {
        SlotRead& slot = slots[size_t(i)];
        if (!NETPACKET::OutPutVariable(body, at, slot.present))
            return RefuseAggregate(body.size(), "it ends before slot " + std::to_string(i));
        if (!slot.present) continue;
        int32_t length = 0;
        if (!NETPACKET::OutPutVariable(body, at, length))
            return RefuseAggregate(body.size(), "it ends inside slot " + std::to_string(i));
        if (length != 0 && length != RaidPacketData::kByteLength)
            return RefuseAggregate(body.size(), "slot " + std::to_string(i) + " has a record of " + std::to_string(length) +
                                                    " bytes");
        if (length > 0) {
            slot.record = RaidPacketData(body, at, &ok);
            slot.hasRecord = true;
        }
        // The ok set by the record's constructor is tested here. A slot with length 0 skips the
        // record but still has its damage read.
        if (!ok || !NETPACKET::OutPutVariable(body, at, slot.damage))
            return RefuseAggregate(body.size(), "it ends inside slot " + std::to_string(i));
    }

    // The master hand-over.
    const bool wasMaster = MyUnitIndex == int32_t(RoomMasterIdx);
    // The flag only says that this client is no longer master, so the lowest other occupied slot
    // is taken as the new one. With this client in slot 0, slot 1 empty and slot 2 occupied,
    // RoomMasterIdx becomes 2. If nobody else is in the room it stays as it was.
    if (wasMaster && !masterFlag) {
        for (int i = 0; i < kSlotCount; ++i)
            if (i != MyUnitIndex && RoomUser[size_t(i)]) {
                RoomMasterIdx = uint8_t(i);
                break;
            }
    } else if (!wasMaster && masterFlag) {
        RoomMasterIdx = uint8_t(MyUnitIndex);
    }
    std::copy(skillCounts.begin(), skillCounts.end(), battle.m_nBossSkillCntArr.begin());
    UnitManager& units = UnitManager::instance();
    if (bossRecord) {
        // The HP from the body's head and the known BossMaxHp replace the record's own values. The
        // hand-over above has already run, so the boss receives the new master role.
        bossRecord->Hp = bossHp;
        bossRecord->MaxHp = BossMaxHp;
        if (ComponentController* boss = units.monUnitList.empty() ? nullptr : units.monUnitList.front().get())
            boss->ReceiveRaidBossData(MyUnitIndex == int32_t(RoomMasterIdx), targetSlot, *bossRecord);
    }
    // The damage table is rebuilt from each aggregate, so a slot that left drops out of the ranks.
    m_DamageDic.clear();
    m_nTotalDamage = 0;
    if (users == 0) return true;
    for (int i = 0; i < users; ++i) {
        const SlotRead& slot = slots[size_t(i)];
        if (!slot.present) {
            // The player left the fight: its hero falls here too.
            ComponentController* hero = units.get_NetHero(TeamType::Hero, i);
            // The slot stays absent in later aggregates too; the live check keeps the death from
            // running again for a hero already down.
            if (hero && hero->check_UnitLive()) {
                hero->set_AIState(AIState::DIE);
                hero->set_Hp(0);
                hero->set_UnitDie();
            }
            continue;
        }
        if (slot.hasRecord) units.ReceiveRaidData(i, slot.record);
        m_DamageDic[i] = slot.damage;
        m_nTotalDamage += slot.damage;
    }
    // The total is the divisor for the shares, so a step in which nobody has dealt damage must not
    // reach the ranking.
    if (m_nTotalDamage >= 1) sendDamageRanks();
    return true;
}

// Walks the slots in map order, so of two slots with equal damage the lower one is returned.
int32_t RaidManager::get_DamageDic(int32_t damage) const {
    for (const auto& [slot, dealt] : m_DamageDic)
        if (dealt == damage) return slot;
    return 0;
}

// Needs m_nTotalDamage to be at least 1 and the keys of m_DamageDic to be below kSlotCount;
// ReceiveGameData sees to both before it calls.
void RaidManager::sendDamageRanks() {
    m_DmgSortList.clear();
    // (damage, slot) of at most the room's slots, in slot order as the map keeps them.
    std::array<std::pair<int32_t, int32_t>, kSlotCount> order{};
    size_t n = 0;
    for (const auto& [slot, dealt] : m_DamageDic) {
        if (n == order.size()) break;
        m_DmgSortList.push_back(dealt);
        order[n++] = {dealt, slot};
    }
    // This list is sorted ascending and holds damages without slots; the ranks below come from
    // order instead.
    std::sort(m_DmgSortList.begin(), m_DmgSortList.end());
    // The largest damage ranks first; equal damages rank in slot order, so every slot has a rank
    // of its own.
    std::stable_sort(order.begin(), order.begin() + std::ptrdiff_t(n),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::array<std::pair<int32_t, int64_t>, kSlotCount> ranks{};  // by slot: (rank, share)
    for (size_t i = 0; i < n; ++i) {
        const auto [dealt, slot] = order[i];
        // Widened to 64 bits before the multiplication, as 30,000,000 * 100 would already overflow
        // 32 bits. Damages 50, 30 and 50 in slots 0 to 2 give a total of 130, ranks 1, 3 and 2,
        // and shares 38, 23 and 38; the division rounds down, so shares need not add up to 100.
        ranks[size_t(slot)] = {int32_t(i) + 1, int64_t(dealt) * 100 / m_nTotalDamage};
    }
    GameUIControl* hud = UIManager::instance().GameUiCont();
    std::string line;
    if (onTrace) line = "raid: ranks";
    for (const auto& [slot, dealt] : m_DamageDic) {
        (void)dealt;
        const auto [rank, share] = ranks[size_t(slot)];
        if (hud) hud->set_DamageRank(slot, rank, float(share));
        if (onTrace) line += " " + std::to_string(slot) + ":" + std::to_string(rank) + ":" + std::to_string(share);
    }
    if (onTrace) Trace(line);
}
