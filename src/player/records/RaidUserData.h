#pragma once
// One participant of a real-time raid room, as the room's socket packets describe it. The room
// keeps one record per slot: it reads UserID and ReadyFlg itself before SetData, and the raid
// mode writes the result (ResultDmg, RankNum). Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class UnitData;

class RaidUserData {
public:
    RaidUserData();
    RaidUserData(RaidUserData&&) noexcept;
    RaidUserData& operator=(RaidUserData&&) noexcept;
    RaidUserData(const RaidUserData&) = delete;
    RaidUserData& operator=(const RaidUserData&) = delete;
    ~RaidUserData();

    // Reads the participant at `_dataindex` (little-endian): computer flag, level byte, nickname
    // (32-bit byte length, UTF-8), ask flag, then, unless the participant is asking, a 32-bit
    // marker and, when it is not 0, the hero's byte record (no marker 0 means no hero). The index
    // ends just after what was read. A packet that ends early, or a negative text length, is
    // refused as a whole: false, a log line, the record and the index as they were.
    [[nodiscard]] bool SetData(std::span<const uint8_t> _data, int32_t& _dataindex);
    [[nodiscard]] bool SetData(const std::vector<uint8_t>& _data, int32_t& _dataindex);

    // ---- properties ----
    const std::string& NickName() const { return m_NickName; }
    int32_t UserLevel() const { return m_nUserLv; }
    // None when the packet carried no hero.
    const UnitData* unit() const { return m_UnitData.get(); }
    UnitData* unit() { return m_UnitData.get(); }

    // ======== fields, in declared order ========
    std::string m_NickName;
    int32_t m_nUserLv = 0;
    std::unique_ptr<UnitData> m_UnitData;
    int32_t ResultDmg = 0;  // the participant's damage from the raid result
    int32_t RankNum = 0;    // the participant's rank in the raid result
    bool AiUserFlg = false;  // played by the computer
    bool AskFlag = false;    // the packet carries no hero for the participant
    int32_t UserID = 0;
    bool ReadyFlg = false;
};
