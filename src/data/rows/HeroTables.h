#pragma once
// Rows of the tables that describe heroes and monsters and how they grow: units and their skins,
// growth per level and per promotion, levels and experience, evolution, transcendence, polishing,
// party combinations and battle-power weights.
//
// Each row type is built from one server row by column position; the store decides where it is
// filed. Fields are public and keep the table's names; after loading they are reference data,
// except the link lists the store fills once every table is in.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/EquipmentType.h"
#include "data/rows/HeapOptional.h"
#include "data/rows/RowReader.h"
#include "data/rows/ShopType.h"
#include "data/rows/StageData.h"
#include "data/rows/StatType.h"
#include "data/rows/UnitEnums.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"

struct SysOpConEvtData;

// The kinds packed in a grow type (job × 16 + hero type × 8 + attack type), which is also the key
// of the unit's growth row and of its polishing rows.
inline constexpr JobType GrowTypeJob(int32_t growType) { return static_cast<JobType>(growType >> 4); }
inline constexpr HeroType GrowTypeHero(int32_t growType) { return static_cast<HeroType>((growType >> 3) & 1); }
inline constexpr AttackType GrowTypeAttack(int32_t growType) { return static_cast<AttackType>(growType & 7); }

// One skin of a hero (table 42), or the default skin every hero wears first.
class UnitSkinTableData {
public:
    // Rows of 5 or more columns carry an option (columns 3 and 4) before the name (column 5);
    // shorter rows have the name in column 3 and no option.
    explicit UnitSkinTableData(RowReader& r);
    // The default skin: index unit id << 4, the unit's name, everything else 0.
    UnitSkinTableData(int32_t unitId, std::string name);

    // Price after a running skin sale (percent off in the event's value), truncated toward zero;
    // the plain price without an event.
    int32_t get_SalePrice(const SysOpConEvtData* event) const;
    // The same with the sale looked up for this skin's index.
    int32_t get_SalePrice() const;

    int32_t m_nIDX = 0;          // unit id << 4 | skin number
    int32_t m_nUnitTableID = 0;  // 0 for a default skin
    int32_t m_nNum = 0;
    MoneyType m_buyType = MoneyType::None;
    int32_t m_nPrice = 0;
    SkinOptionType optionType = SkinOptionType::None;
    int32_t optionValue = 0;  // for Gold_Per the column's hundredths, truncated
    std::string m_skinName;
};

// The sound and voice names of a unit, from the local sound resources.
struct UnitSoundData {
    static constexpr size_t kSkillSounds = 6;

    std::optional<std::string> normalAtkSnd;
    std::optional<std::string> dieSnd;
    std::optional<std::string> hitSnd;
    std::optional<std::string> bossEnterSnd;
    std::array<std::optional<std::string>, kSkillSounds> m_SkillSnd;
    OrderedMap<int32_t, std::string> dic_mainSkillAddSnd;
};

// The lists that link a unit to the stages and shops that give it.
struct UnitLinkData {
    std::vector<StageData> dropStageList;  // boss stages that drop the unit's pieces
    std::vector<ShopType> sellShopList;    // shops that sell it, each once
};

// One hero or monster (tables 2 and 900).
class UnitTableData {
public:
    static constexpr size_t kSkillSlots = 7;
    static constexpr size_t kEquipmentSlots = 6;
    static constexpr size_t kSkillSounds = UnitSoundData::kSkillSounds;

    explicit UnitTableData(RowReader& r);

    // Slot of the first skill entry equal to the id; 0 when no slot holds it.
    int32_t getSkSlotIdx(int32_t skillId) const;

    // Default skin first (heroes only), then the table's skins of this unit in table order.
    const std::vector<UnitSkinTableData>& getSkinList() const { return extraData().skinList; }
    void addSkinData(const UnitSkinTableData& skin) { extra().skinList.push_back(skin); }

    // Sound names from one entry of the local sound resource (an object of texts).
    void addSoundData(const JsonValue& entry);
    void addBossSoundData(const JsonValue& entry);
    // A voice clip under its voice index (unit id << 4 | number); an empty name and monsters are
    // ignored, a later name replaces an earlier one.
    void addVoiceData(int32_t voiceIndex, const std::string& name);
    std::optional<std::string> mainSkillAddSnd(int32_t voiceIndex) const;
    // The skill sound of a slot; none outside 0..5 or when never set.
    std::optional<std::string> SkillSnd(int32_t slot) const;

    int32_t tableID = 0;
    MonGroupType monGroupType = MonGroupType::Normal;  // tableID >> 7
    TribeType tribeType = TribeType::None;
    int32_t growType = 0;
    JobType jobType = JobType::Tanker;
    HeroType heroType = HeroType::ADHero;
    AttackType attackType = AttackType::Tanker;
    int32_t CON = 0;
    int32_t STR = 0;
    int32_t DEX = 0;
    int32_t INT = 0;
    int32_t attackRange = 0;
    int32_t DefAtkSpd = 0;
    int32_t DefMoveSpd = 0;
    float DefAtkCool = 0.f;  // seconds
    int32_t normalAttackID = 0;
    std::array<int32_t, kSkillSlots> aSkill{};  // 0 = empty slot
    int32_t maxSkillNum = 0;                    // last used skill slot + 1
    std::array<int32_t, kEquipmentSlots> aEquipmentID{};
    int32_t assetID = 0;
    std::array<int32_t, 3> aPartyCombie{};  // combination ids, 0 = none
    AIType aiType = AIType::Normal;
    AICCType aiCCType = AICCType::None;     // monsters only
    TribeType aiDmgType = TribeType::None;  // monsters only: the one tribe that can hurt it
    std::string name;

    // Filled once every table is in; most units (the monsters) are in no list.
    const std::vector<StageData>& dropStageList() const { return extraData().links.dropStageList; }
    const std::vector<ShopType>& sellShopList() const { return extraData().links.sellShopList; }
    // The unit's own link lists, created on first use.
    UnitLinkData& links() { return extra().links; }

    // The sound names; none until the sound resources set them.
    const std::optional<std::string>& normalAtkSnd() const { return extraData().sounds.normalAtkSnd; }
    const std::optional<std::string>& dieSnd() const { return extraData().sounds.dieSnd; }
    const std::optional<std::string>& hitSnd() const { return extraData().sounds.hitSnd; }
    const std::optional<std::string>& bossEnterSnd() const { return extraData().sounds.bossEnterSnd; }
    const OrderedMap<int32_t, std::string>& dic_mainSkillAddSnd() const { return extraData().sounds.dic_mainSkillAddSnd; }
    // The unit's own sound block, created on first use.
    UnitSoundData& sounds() { return extra().sounds; }

private:
    // What most units (the monsters) never get: skins, sounds, link lists. Held apart and only
    // once one of them is set, so that a monster row stays small.
    struct ExtraData {
        std::vector<UnitSkinTableData> skinList;
        UnitSoundData sounds;
        UnitLinkData links;
    };

    ExtraData& extra() { return m_extra.get(); }
    // A shared empty block when none was set.
    const ExtraData& extraData() const;

    HeapOptional<ExtraData> m_extra;
};

// Stats gained per level step by one grow type (table 3).
class GrowTableData {
public:
    explicit GrowTableData(RowReader& r);

    int32_t growID = 0;
    int32_t CON = 0;
    int32_t STR = 0;
    int32_t DEX = 0;
    int32_t INT = 0;
    std::vector<int32_t> heroList;  // units of this grow type, filled once every table is in
};

// Stat bonus of one promotion step of one grow type (table 4).
class UpgradeGrowTableData {
public:
    explicit UpgradeGrowTableData(RowReader& r);

    // Makes the four values running totals: adds the totals so far (CON, STR, DEX, INT) to this
    // row's own step and writes the sums back into `totals` for the next row of the group.
    void add_PreData(std::array<int32_t, 4>& totals);

    int32_t upgradeGrowID = 0;  // job × 256 + hero × 128 + attack × 16 + upgrade number
    JobType jobType = JobType::Tanker;
    HeroType heroType = HeroType::ADHero;
    AttackType attackType = AttackType::Tanker;
    int32_t upgradeNum = 0;
    int32_t CON = 0;
    int32_t STR = 0;
    int32_t DEX = 0;
    int32_t INT = 0;
};

// One level of the shared level and experience table (table 5). Experience values are cumulative.
class ExpTableData {
public:
    explicit ExpTableData(RowReader& r);

    // The previous level's end totals: where this level starts and how much it takes to pass it.
    void set_BeforeTeamExp(int32_t previous);
    void set_BeforeUnitExp(int32_t previous);

    // Progress through the level, 0..1. A level that takes no experience counts as passed once
    // its start is reached.
    float get_TeamExpPer(int32_t currentExp) const;
    float get_UnitExpPer(int32_t currentExp) const;
    // Experience gained inside the level.
    int32_t get_TeamCurrentExp(int32_t currentExp) const;
    int32_t get_UnitCurrentExp(int32_t currentExp) const;

    int32_t level = 0;
    int32_t maxActionPoint = 0;
    int32_t unitExp = 0;  // where the level ends
    int32_t teamExp = 0;
    int32_t unitStartExp = 0;
    int32_t teamStartExp = 0;
    int32_t unitLvUpExp = 0;
    int32_t teamLvUpExp = 0;
};

// One evolution (star) step (table 15).
class UnitEvolutionTableData {
public:
    explicit UnitEvolutionTableData(RowReader& r);

    int32_t evolutionNum = 0;
    int32_t needPieceNum = 0;
    EquipmentType unlockEquipment = EquipmentType::Weapon;
    int32_t needGold = 0;
    int32_t opStat = 50;        // column 4 when present
    int32_t rebirthStat = 100;  // column 5 when present; used for a reborn hero
};

// One transcendence step (table 58).
class TranscendTableData {
public:
    explicit TranscendTableData(RowReader& r);

    int32_t TranscendCount = 0;
    int32_t NeedTranscendStone = 0;
    int32_t NeedGold = 0;
    int32_t AddMaxLevel = 0;
    float AddStatPer = 0.f;  // percent
};

// The polishing options of one grow type at one evolution number (table 40).
class UnitPolishingTableData {
public:
    // Bit b (0..14) of the mask enables stat b + 1; one maximum per enabled stat follows from
    // column 3 on, in ascending bit order. Higher mask bits are ignored.
    explicit UnitPolishingTableData(RowReader& r);

    int32_t growIDX = 0;
    int32_t starNum = 0;
    std::vector<StatType> statTypeList;
    std::vector<int32_t> optionMaxList;  // entry i belongs to statTypeList[i]
};

// One party combination (table 33).
class PartyCombieTableData {
public:
    explicit PartyCombieTableData(RowReader& r);

    int32_t combieUnitNum() const { return aCombieUnit[2] != 0 ? 3 : 2; }
    bool isPartyUnit(int32_t unitId) const;
    // The bonus line: stat name and value, "+n" for main-skill levels and HP regeneration, "n%"
    // for every other stat.
    std::string getInfo() const;

    int32_t idx = 0;
    StatType statType = StatType::None;
    float value = 0.f;
    std::array<int32_t, 3> aCombieUnit{};  // the third may be 0
    std::string CombieName;
    std::string CombieInfo;
};

// The battle-power weight of one stat (table 22).
class BattlePointData {
public:
    explicit BattlePointData(RowReader& r);

    StatType statType = StatType::None;
    float multipleValue = 0.f;
    float perValue = 0.f;
};
