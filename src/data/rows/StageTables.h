#pragma once
// Rows of the tables that describe stages and worlds: stages, worlds (which the account's dungeon
// records also refresh and extend), extra stage rewards, the 5-unit arena rank tiers and the
// counter-attack drops.
//
// Each row type is built from one server row by column position; the store decides where it is
// filed. Fields keep the table's names and are public for the store's passes; the accessors are
// the names the rest of the client reads them by.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/IntList.h"
#include "data/rows/RowReader.h"
#include "data/rows/StageData.h"
#include "data/rows/StageEnums.h"
#include "data/rows/UnitEnums.h"
#include "data/wire/Json.h"

class GetItemData;

// One stage (table 12).
class StageTableData {
public:
    explicit StageTableData(RowReader& r);

    // The conversion of the id-list columns: "0" and an empty list give {0}; otherwise the value's
    // text must be a JSON list of integers. False (and `out` empty) for anything else.
    static bool ToIntArray(const JsonValue& value, std::vector<int32_t>& out);

    // How many clear tickets the player can spend on this stage now: no more than held, than the
    // action points pay for, or than 10. 0 when the stage costs nothing.
    int32_t get_clrtkCnt() const;

    const StageData& stageData() const { return m_StageData; }
    int32_t stageIndex() const { return m_nStageIndex; }
    DungeonType dungeonType() const { return m_StageData.dungeonType(); }
    int32_t worldNum() const { return m_StageData.worldNum(); }
    int32_t stageNum() const { return m_StageData.stageNum(); }
    StageType stageType() const { return m_StageType; }
    bool bUseTrap() const { return m_bUseTrap; }
    int32_t needPoint() const { return m_nNeedPoint; }
    int32_t mapID() const { return m_nMapID; }
    int32_t recommendBattlePoint() const { return m_nRecommendBattlePoint; }
    const std::string& stageName() const { return m_sStageName; }
    const std::string& stageInfo() const { return m_sStageInfo; }
    int32_t bossMonIndex() const { return m_nBossMonIndex; }
    const IntList& aMonIndex() const { return m_aMonIndex; }
    const IntList& aDropItemType() const { return m_aDropItemType; }
    const IntList& aUpgradeUnitMat() const { return m_aUpgradeUnitMatIndex; }
    const IntList& aEquipmentMat() const { return m_aEquipmentMatIndex; }
    const IntList& aUnitPiece() const { return m_aUnitPieceIndex; }
    const IntList& aEtcItem() const { return m_aEtcItemIndex; }

    StageData m_StageData;
    int32_t m_nStageIndex = 0;
    StageType m_StageType = StageType::Normal;  // column 1 & 3
    bool m_bUseTrap = false;                     // column 1 >> 2 is exactly 1
    int32_t m_nNeedPoint = 0;                    // action points (WtBell) to enter
    int32_t m_nMapID = 0;
    int32_t m_nRecommendBattlePoint = 0;
    int32_t m_nBossMonIndex = 0;
    std::string m_sStageName;
    std::string m_sStageInfo;
    // Never empty; 0 entries mean "none" and readers skip them.
    IntList m_aMonIndex;
    IntList m_aDropItemType;         // MoneyType values, shown with item id 0
    IntList m_aUpgradeUnitMatIndex;  // PmtMtr ids
    IntList m_aEquipmentMatIndex;    // UpMtr ids
    IntList m_aUnitPieceIndex;       // unit ids whose soul stones drop
    IntList m_aEtcItemIndex;         // EtcIt ids
};

// One world (table 9), or a world that only the account's dungeon records name.
class WorldTableData {
public:
    // Everything zero: filled by reset_WorldData.
    WorldTableData() = default;
    // A capture-dungeon row (dungeon type 8) also carries its guild buff in columns 11 and 12;
    // the store files that buff while it loads the table. Columns 13 and 14, the help-request
    // price, are read when the row has more than 13 columns.
    explicit WorldTableData(RowReader& r);

    // Overwrites the index, enter level, masks and apply times from a server dungeon record
    // [world index, enter level, week mask, hour mask, apply start, apply end, ...] and derives the
    // kinds again; everything else keeps its value. A record that is not a list of at least six
    // entries changes nothing (false, logged); an unconvertible entry reads as zero (logged).
    bool reset_WorldData(const JsonValue& record);

    // The price of a help request for a stage of this world; a new record on every call.
    GetItemData requestPrice() const;

    DungeonType dungeonType() const { return m_DungeonType; }
    int32_t worldNum() const { return m_nWorldNum; }
    int32_t spType() const { return m_nSubDgnType; }
    TimeDungeonType timeDungeonType() const { return m_TimeDungeonType; }
    int32_t worldIndex() const { return m_nWorldIndex; }
    TribeType tribeType() const { return m_Tribe; }
    int32_t openTime() const { return m_nOpenTime; }
    int32_t enterLevel() const { return m_nEnterLevel; }
    int32_t weekValue() const { return m_nWeekValue; }
    int32_t hourValue() const { return m_nHourValue; }
    const std::string& applyStartTime() const { return m_sApplyStartTime; }
    const std::string& applyEndTime() const { return m_sApplyEndTime; }
    const std::string& worldName() const { return m_sWorldName; }
    const std::string& worldInfo() const { return m_sWorldInfo; }
    const std::string& worldImgUrl() const { return m_sWorldImgUrl; }
    MoneyType requestMoneyType() const { return m_RequestMoneyType; }
    int32_t requestMoneyNum() const { return m_RequestMoneyNum; }

    // The guild buff columns of a capture-dungeon row (dungeon type 8) built from the table.
    bool hasGuildBuff() const { return m_bHasGuildBuff; }
    int32_t guildBuffType() const { return m_nGuildBuffType; }    // column 11, a StageEventType
    int32_t guildBuffValue() const { return m_nGuildBuffValue; }  // column 12, as given

    DungeonType m_DungeonType = DungeonType::Normal;
    int32_t m_nWorldNum = 0;
    int32_t m_nSubDgnType = 0;  // world number >> 3; 6 for capture worlds
    // (world number - 1) >> 3, so world 0 gives -1; Max for capture worlds.
    TimeDungeonType m_TimeDungeonType = TimeDungeonType::Arena;
    int32_t m_nWorldIndex = 0;
    TribeType m_Tribe = TribeType::None;
    int32_t m_nOpenTime = 0;  // hour bit mask
    int32_t m_nEnterLevel = 0;
    int32_t m_nWeekValue = 0;  // Sunday 1 .. Saturday 64, 0 = every day
    int32_t m_nHourValue = 0;  // bit h = hour h, 0 = all day
    std::string m_sApplyStartTime;
    std::string m_sApplyEndTime;
    std::string m_sWorldName;
    std::string m_sWorldInfo;
    std::string m_sWorldImgUrl;
    MoneyType m_RequestMoneyType = MoneyType::None;
    int32_t m_RequestMoneyNum = 0;

    bool m_bHasGuildBuff = false;
    int32_t m_nGuildBuffType = 0;
    int32_t m_nGuildBuffValue = 0;

private:
    void deriveKinds();
};

// A one-time bonus reward beside a stage icon on the world map (table 36).
class StageExtraRewardTable {
public:
    explicit StageExtraRewardTable(RowReader& r);

    int32_t stageIndex() const { return m_nStageIndex; }
    ExtraRewardDir uiDir() const { return m_UIDir; }
    MoneyType moneyType() const { return m_MoneyType; }
    int32_t itemIndex() const { return m_nItemIndex; }
    int32_t itemCount() const { return m_nItemCount; }
    DungeonType dungeonType() const { return m_DungeonType; }
    int32_t worldNum() const { return m_nWorldNum; }
    int32_t stageNum() const { return m_nStageNum; }

    int32_t m_nStageIndex = 0;
    ExtraRewardDir m_UIDir = ExtraRewardDir::None;
    MoneyType m_MoneyType = MoneyType::None;
    int32_t m_nItemIndex = 0;
    int32_t m_nItemCount = 0;
    DungeonType m_DungeonType = DungeonType::Normal;
    int32_t m_nWorldNum = 0;
    int32_t m_nStageNum = 0;
};

// One tier of the 5-unit rank battle ranking with its reward (table 24). Column 0 is not read.
class UserBattleTableData {
public:
    explicit UserBattleTableData(RowReader& r);

    // The tier's last rank: open-ended until the store sets it to the next tier's first rank - 1.
    int32_t FinRk = std::numeric_limits<int32_t>::max();
    int32_t Gold = 0;
    int32_t GoBell = 0;
    int32_t ActPw = 0;
    int32_t UpGoBell = 0;  // column 5 / 10, truncated toward zero
    int32_t ClsID = 0;     // rank class id; the rank mark derives from it
    std::string RkNm;
    int32_t StarkRk = 0;   // first rank of the tier
};

// One possible drop of a counter-attack stage (table 54).
class CtAtkDropData {
public:
    explicit CtAtkDropData(RowReader& r);

    int32_t StgIdx = 0;
    int32_t DropTp = 0;  // kept as sent; the client does not read it
    MoneyType ItTp = MoneyType::None;
    int32_t ItIdx = 0;
    int32_t ItNum = 0;
};
