#pragma once
// Rows of the skill tables: the skills heroes and monsters share, their preview entries, the tap
// skills of the tap-boss and guild modes and the player's team skills.
//
// Each row type is built from one server row by column position (the preview entry from one
// object of a local resource); the store decides where it is filed. Fields are public and keep the
// table's names; after loading they are reference data.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/rows/HeapOptional.h"
#include "data/rows/RowReader.h"
#include "data/rows/SkillCommandType.h"
#include "data/rows/SkillEnums.h"
#include "data/rows/StageEventType.h"
#include "data/wire/Json.h"

// One skill preview entry of the local resource "UnitSkillViewData": how many heroes and enemies
// the preview battle places.
class SkillViewData {
public:
    // Keys "IDX", "Type", "Hero", "Monster", read leniently (a missing key gives 0).
    explicit SkillViewData(const JsonValue& entry);

    int32_t idx = 0;
    int32_t type = 0;
    int32_t heroCnt = 0;
    int32_t enemyCnt = 1;  // always 1..3
};

// One skill (tables 6, 46 and 901 share one id space).
class SkillTableData {
public:
    // Ids from here on are special skills: no level-up text, an optional battle-power bonus
    // instead, never listed among a hero's skills.
    static constexpr int32_t SpSkillStartID = 50000;
    static constexpr size_t kValueNum = 3;

    explicit SkillTableData(RowReader& r);

    bool isSpSkill() const { return idx >= SpSkillStartID; }

    // Power at a skill level (0 = base): the per-level growth is added whatever lvUpType says.
    int32_t get_SkillPower(int32_t level) const;
    // The same, but the growth counts only for a skill whose level raises its damage.
    int32_t get_SkillPowerPer(int32_t level) const;
    // Physical / magic damage from the caster's base stat; the first matching damage flag decides.
    int32_t get_ADSkillDamage(int32_t baseAD, int32_t level) const;
    int32_t get_APSkillDamage(int32_t baseAP, int32_t level) const;
    // Skill value 0..2 at a level (0 outside that range).
    float get_SkillValue(int32_t index, int32_t level) const;
    // Cool time in seconds at a level; `coolTime` is the base.
    float get_coolTime(int32_t level) const;

    // The description with its placeholders filled for a skill level, the skill's slot on the hero
    // and the hero's level. Built in the row's own buffer, so one call at a time per row.
    std::string get_InfoText(int32_t level, int32_t slot, int32_t unitLevel) const;
    // The level-up description with every placeholder showing the growth over `count` levels.
    std::string get_SkillUpText(int32_t count) const;

    // The preview entry, looked up on first use; a found entry is kept for later calls.
    const SkillViewData* getSkillViewData() const;

    int32_t idx = 0;
    SkillMainType mainType = SkillMainType::Main;
    int32_t mainRefValue = 0;
    SkillTarget target = SkillTarget::None;
    SkillTargetCondi targetCondi = SkillTargetCondi::None;
    SkillDamageType damageType = static_cast<SkillDamageType>(0);
    SkillCommandType cmdType = SkillCommandType::Not;
    float coolTime = 0.f;  // seconds
    float skillArea = 0.f;
    int32_t skillDamage = 0;
    std::array<float, kValueNum> aValues{};
    SkillLvUpType lvUpType = SkillLvUpType::Damage;
    float lvUpAddValue = 0.f;
    std::string skillName;
    std::string skillInfo;
    std::string skillUpInfo;  // normal skills only
    int32_t AddMonFP = 0;     // special skills only
    bool isSkillView = false;
    int32_t maxSkillLv = 0;  // set once every table is in

private:
    // Built on first use, and only for the few skills the screens show; held apart so that the
    // many thousand rows stay small.
    struct ShownData {
        std::string infoBuilder;
        std::optional<SkillViewData> skillViewData;
    };
    mutable HeapOptional<ShownData> m_Shown;
};

// Whether a command type's first value is stored in tenths (scaled when the row is built).
bool SkillFirstValueInTenths(SkillCommandType cmdType);

// One tap skill (table 30).
class TapTableData {
public:
    explicit TapTableData(RowReader& r);
    TapTableData(int32_t tapIdx, int32_t useVal, int32_t baseVal, float minAddVal, std::string name,
                 std::string description);

    // The description with every "%d" showing the value.
    std::string get_SkillText(float value) const;

    int32_t TapIdx = 0;
    int32_t UseVal = 0;   // gauge cost of one use
    int32_t BaseVal = 0;
    float MinAddVal = 0.f;  // increase per level
    std::string TapSkNm;
    std::string TapSkDes;
};

// One special (limited) tap skill (table 37): a skill cast plus the shared tap values, held in an
// inner tap row of the same index.
class TapSpSkillTableData {
public:
    explicit TapSpSkillTableData(RowReader& r);

    std::string get_SkillText(float value) const { return m_TapTableData.get_SkillText(value); }
    int32_t UseVal() const { return m_TapTableData.UseVal; }
    int32_t BaseVal() const { return m_TapTableData.BaseVal; }
    float MinAddVal() const { return m_TapTableData.MinAddVal; }
    const std::string& TapSkNm() const { return m_TapTableData.TapSkNm; }
    const TapTableData& tapTableData() const { return m_TapTableData; }

    int32_t TapIdx = 0;
    SkillTarget SkTarget = SkillTarget::None;
    SkillCommandType SkCmd = SkillCommandType::Not;
    float SkValue = 0.f;

private:
    TapTableData m_TapTableData;
};

// One team skill of the player (table 63): two buffs, of which the player picks one.
class TeamSkillTableData {
public:
    static constexpr size_t kBuffNum = 2;

    // The placeholder the store puts before the table's rows: index 0, no buffs.
    TeamSkillTableData() = default;
    explicit TeamSkillTableData(RowReader& r);

    int32_t teamSkillIndex = 0;
    int32_t openLevel = 0;  // player level that opens it
    std::array<StageEventType, kBuffNum> buffType{StageEventType::None, StageEventType::None};
    std::array<int32_t, kBuffNum> buffLevel{};  // selects the icon
    std::array<int32_t, kBuffNum> buffValue{};  // gold, exp and reinforcement sale in whole percent
    std::array<std::string, kBuffNum> buffName;
    std::array<std::string, kBuffNum> buffInfo;
};
