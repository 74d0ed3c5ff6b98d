/*
 * Builds the skill, tap and team-skill rows from a RowReader and computes their figures and texts
 * for a given level. The constructors read columns by fixed position and scale stored tenths once,
 * so the getters work on finished units. Power, values and cooldown change by lvUpAddValue times
 * the level, and get_InfoText puts the getters' results into the description by replacing its
 * keys. The text buffer and the preview entry sit in m_Shown, which const methods write to.
 */
#include "data/rows/SkillTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"

namespace {

// A float as the descriptions show it: general format, at most 7 significant digits, no trailing
// zeros (3.5 -> "3.5", 30 -> "30").
std::string FloatText(float value) { return CsFormatValue(FmtArg(value), "G7"); }

// Replaces every occurrence, left to right; replaced text is not searched again.
void ReplaceAll(std::string& text, std::string_view key, std::string_view value) {
    // An empty key is found at every position, so the loop below would not end.
    if (key.empty()) return;
    size_t pos = text.find(key);
    while (pos != std::string::npos) {
        text.replace(pos, key.size(), value);
        // Continues behind the inserted value, so a value that contains the key cannot be expanded
        // again and again.
        pos = text.find(key, pos + value.size());
    }
}

// ceil of a single-precision value, as an int (saturating instead of undefined beyond int range).
int32_t CeilToInt(float value) {
    float c = std::ceil(value);
    // Written as a negated >= so that NaN, which fails every comparison, also ends here instead of
    // reaching the cast.
    if (!(c >= static_cast<float>(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
    // The int maximum rounds up to 2147483648 as a float, which no longer fits, so equality must
    // saturate too.
    if (c >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(c);
}

// Turns stored tenths into units: 35 becomes 3.5.
constexpr float kTenth = 0.1f;
// Turns the product of a base stat and a percentage into an amount.
constexpr float kDiv100 = 0.01f;

}  // namespace

// ---- SkillViewData ----

SkillViewData::SkillViewData(const JsonValue& entry) {
    idx = JsonDecode::toInt("IDX", entry);
    type = JsonDecode::toInt("Type", entry);
    heroCnt = JsonDecode::toInt("Hero", entry);
    // Keeps the count within 1 to 3: a stored 0 becomes 1 and a stored 5 becomes 3.
    enemyCnt = std::clamp(JsonDecode::toInt("Monster", entry), 1, 3);
}

// ---- SkillTableData ----

bool SkillFirstValueInTenths(SkillCommandType cmdType) {
    // Works on the raw number: commands from 141 up, those from 91 to 99 and the ones listed below
    // keep their first value as stored. A command that is not listed is scaled, so a new one below
    // 141 with whole units has to be added to the list.
    const int32_t t = static_cast<int32_t>(cmdType);
    if (t >= 141) return false;
    if (t >= 91 && t <= 99) return false;
    switch (t) {
        case 0: case 1: case 5: case 32: case 33: case 34: case 37: case 38: case 41: case 48:
        case 51: case 52: case 55: case 57: case 60: case 61: case 70: case 72: case 74: case 76:
        case 77: case 78: case 81: case 84: case 85: case 86: case 104: case 106: case 108:
        case 109: case 127: case 129: case 132: case 133: case 136: case 137: case 138:
            return false;
        default:
            return true;
    }
}

// The reads need no checks in between: after the first failure the reader returns zeros and empty
// texts, and the row is to be dropped by whoever tests ok().
SkillTableData::SkillTableData(RowReader& r) {
    idx = r.Int(0);
    mainType = static_cast<SkillMainType>(r.Int(1));
    mainRefValue = r.Int(2);
    target = static_cast<SkillTarget>(r.Int(3));
    targetCondi = static_cast<SkillTargetCondi>(r.Int(4));
    damageType = static_cast<SkillDamageType>(r.Int(5));
    cmdType = static_cast<SkillCommandType>(r.Int(6));
    coolTime = static_cast<float>(r.Int(7)) * kTenth;
    // Column 8 is not used by the client.
    skillArea = static_cast<float>(r.Int(9));
    skillDamage = r.Int(10);
    for (size_t i = 0; i < kValueNum; ++i) aValues[i] = static_cast<float>(r.Int(11 + i));
    // Needs cmdType and the values read above. Only the first value is scaled; a stored 25 becomes
    // 2.5 for a command in tenths.
    if (SkillFirstValueInTenths(cmdType)) aValues[0] *= kTenth;
    lvUpType = static_cast<SkillLvUpType>(r.Int(14));
    lvUpAddValue = static_cast<float>(r.Int(15)) * kTenth;
    skillName = r.Str(16);
    skillInfo = r.Str(17);
    // Column 18 has two meanings. For an ordinary skill it is the level-up text and must be
    // present; for the other kind it is an optional integer that counts as 0 when the column is
    // missing.
    if (!isSpSkill()) {
        skillUpInfo = r.Str(18);
        const int32_t main = static_cast<int32_t>(mainType);
        // Leaves out Passive and every trigger type numbered 20 or higher.
        isSkillView = main < 20 && main != static_cast<int32_t>(SkillMainType::Passive);
    } else {
        AddMonFP = r.has(18) ? r.Int(18) : 0;
        isSkillView = false;
    }
}

// Adds the level rise whatever lvUpType says. The rise is rounded up after the multiplication, not
// per level: power 100 with 1.5 per level gives 105 at level 3, as 4.5 becomes 5.
int32_t SkillTableData::get_SkillPower(int32_t level) const {
    if (level == 0) return skillDamage;
    return cs::WrapAdd(skillDamage, CeilToInt(lvUpAddValue * static_cast<float>(level)));
}

// Differs from get_SkillPower in that the level counts only when lvUpType is Damage.
int32_t SkillTableData::get_SkillPowerPer(int32_t level) const {
    if (level == 0 || lvUpType != SkillLvUpType::Damage) return skillDamage;
    return cs::WrapAdd(skillDamage, CeilToInt(lvUpAddValue * static_cast<float>(level)));
}

// The flags are tested in order and the first match decides, so a row with both ADPer and ADFixed
// uses the percentage. With base 255 and power 130, 33150 * 0.01 is 331.5, which rounds up to 332.
// The two target-health kinds return the percentage itself, without using baseAD.
int32_t SkillTableData::get_ADSkillDamage(int32_t baseAD, int32_t level) const {
    if (HasSkillDamageFlag(damageType, SkillDamageType::ADPer))
        return CeilToInt(static_cast<float>(cs::WrapMul(baseAD, get_SkillPower(level))) * kDiv100);
    if (HasSkillDamageFlag(damageType, SkillDamageType::ADFixed)) return get_SkillPower(level);
    if (HasSkillDamageFlag(damageType, SkillDamageType::ADTargetHpPer) ||
        HasSkillDamageFlag(damageType, SkillDamageType::TargetMaxHpPer))
        return get_SkillPowerPer(level);
    return 0;
}

// Mirrors get_ADSkillDamage with the AP flags. TargetMaxHpPer is not tested here, so a skill with
// that flag alone gives 0 and counts on the AD side only.
int32_t SkillTableData::get_APSkillDamage(int32_t baseAP, int32_t level) const {
    if (HasSkillDamageFlag(damageType, SkillDamageType::APPer))
        return CeilToInt(static_cast<float>(cs::WrapMul(baseAP, get_SkillPower(level))) * kDiv100);
    if (HasSkillDamageFlag(damageType, SkillDamageType::APFixed)) return get_SkillPower(level);
    if (HasSkillDamageFlag(damageType, SkillDamageType::APTargetHpPer)) return get_SkillPowerPer(level);
    return 0;
}

float SkillTableData::get_SkillValue(int32_t index, int32_t level) const {
    if (index < 0 || index >= static_cast<int32_t>(kValueNum)) return 0.f;
    float value = aValues[static_cast<size_t>(index)];
    // Value1 is 1 and belongs to index 0, hence index + 1; Damage is 0 and so matches no index.
    // With lvUpType Value1, a first value of 20 and 1.5 per level, level 4 gives 26.
    if (level > 0 && static_cast<int32_t>(lvUpType) == index + 1) value += lvUpAddValue * static_cast<float>(level);
    return value;
}

// Here the level lowers the number: 12 with 0.5 per level is 10.5 at level 3.
float SkillTableData::get_coolTime(int32_t level) const {
    if (level > 0 && lvUpType == SkillLvUpType::CoolTime) return coolTime - lvUpAddValue * static_cast<float>(level);
    return coolTime;
}

std::string SkillTableData::get_InfoText(int32_t level, int32_t slot, int32_t unitLevel) const {
    // The buffer is kept between calls to reuse its memory, and the return hands out a copy, so a
    // later call does not change text already given away.
    std::string& text = m_Shown.get().infoBuilder;
    if (text.capacity() < 256) text.reserve(256);
    text.assign(skillInfo);
    for (size_t k = 0; k < TextData::UnitSkillInfoKey.size(); ++k) {
        const std::string_view key = TextData::UnitSkillInfoKey[k];
        // Looks in the stored template, not in the text being built, so the getters run only for
        // keys the description really uses.
        if (skillInfo.find(key) == std::string::npos) continue;
        std::string value;
        // The cases depend on the order of UnitSkillInfoKey: reordering that table would put the
        // wrong figures into the text. Positions 1 to 3 map to value indexes 0 to 2.
        switch (k) {
            case 0: value = std::to_string(get_SkillPower(level)); break;
            case 1: case 2: case 3: value = FloatText(get_SkillValue(static_cast<int32_t>(k) - 1, level)); break;
            case 4: {
                // A slot outside the open-level table adds nothing rather than reading past it.
                const auto& openLv = DefineClass::SKILL_OPEN_LV;
                const int32_t open =
                    slot >= 0 && static_cast<size_t>(slot) < openLv.size() ? openLv[static_cast<size_t>(slot)] : 0;
                const int32_t shown = cs::WrapAdd(level, open);
                const int32_t maxLv = DefineClass::MAX_SKILL_Lv;
                // Once the shown level reaches the cap, the unit's levels above the cap are added.
                // With a cap of 60, a shown level of 60 and a unit at 65, the text says 65.
                value = std::to_string(shown >= maxLv && unitLevel > maxLv ? cs::WrapAdd(shown, unitLevel - maxLv)
                                                                           : shown);
                break;
            }
            case 5: value = TextData::UI_Green(FloatText(get_SkillValue(0, level))); break;
            case 6: value = FloatText(get_coolTime(level)); break;
            // A key past position 6 has no figure, so it is replaced by empty text.
            default: break;
        }
        ReplaceAll(text, key, value);
    }
    return text;
}

// All keys receive the same figure, the total gain over count levels: 1.5 per level and a count of
// 2 show "3".
std::string SkillTableData::get_SkillUpText(int32_t count) const {
    std::string text = skillUpInfo;
    const std::string value = FloatText(lvUpAddValue * static_cast<float>(count));
    for (std::string_view key : TextData::UnitSkillInfoKey) {
        if (skillUpInfo.find(key) != std::string::npos) ReplaceAll(text, key, value);
    }
    return text;
}

// ---- TapTableData ----

TapTableData::TapTableData(RowReader& r) {
    TapIdx = r.Int(0);
    UseVal = r.Int(1);
    BaseVal = r.Int(2);
    // Taken as stored, without the scaling that TapSpSkillTableData applies to its own column.
    MinAddVal = static_cast<float>(r.Int(3));
    TapSkNm = r.Str(4);
    TapSkDes = r.Str(5);
}

TapTableData::TapTableData(int32_t tapIdx, int32_t useVal, int32_t baseVal, float minAddVal, std::string name,
                           std::string description)
    : TapIdx(tapIdx),
      UseVal(useVal),
      BaseVal(baseVal),
      MinAddVal(minAddVal),
      TapSkNm(std::move(name)),
      TapSkDes(std::move(description)) {}

// Plain text replacement, not printf formatting, so "%d" can also show a fraction such as 12.5.
std::string TapTableData::get_SkillText(float value) const {
    std::string text = TapSkDes;
    ReplaceAll(text, "%d", FloatText(value));
    return text;
}

// ---- TapSpSkillTableData ----

TapSpSkillTableData::TapSpSkillTableData(RowReader& r) : m_TapTableData(0, 0, 0, 0.f, {}, {}) {
    TapIdx = r.Int(0);
    SkTarget = static_cast<SkillTarget>(r.Int(1));
    SkCmd = static_cast<SkillCommandType>(r.Int(2));
    SkValue = static_cast<float>(r.Int(3));
    // The columns are read into locals first because the order in which call arguments are
    // evaluated is not fixed; this way the first failing column is the one reported. The entry
    // built with zeros above is then replaced.
    const int32_t useVal = r.Int(4);
    const int32_t baseVal = r.Int(5);
    // Unlike the plain tap table, this one stores the per-level increase in tenths.
    const float minAddVal = static_cast<float>(r.Int(6)) * kTenth;
    std::string name = r.Str(7);
    std::string description = r.Str(8);
    m_TapTableData = TapTableData(TapIdx, useVal, baseVal, minAddVal, std::move(name), std::move(description));
}

// ---- TeamSkillTableData ----

TeamSkillTableData::TeamSkillTableData(RowReader& r) {
    teamSkillIndex = r.Int(0);
    openLevel = r.Int(1);
    for (size_t i = 0; i < kBuffNum; ++i) {
        // Each buff takes three columns, so the first starts at 2 and the second at 5. The texts
        // begin at 8, which leaves room for two buffs.
        const size_t base = 2 + 3 * i;
        buffType[i] = static_cast<StageEventType>(r.Int(base));
        buffLevel[i] = r.Int(base + 1);
        const int32_t value = r.Int(base + 2);
        // Gains and the reinforcement sale are stored in hundredths of a percent.
        const bool hundredths = buffType[i] == StageEventType::StageGold || buffType[i] == StageEventType::StageExp ||
                                buffType[i] == StageEventType::EquipUpgradeSale;
        // Integer division drops the fraction: 1299 becomes 12.
        buffValue[i] = hundredths ? value / 100 : value;
    }
    // A second loop, since the name and info pairs follow after all the number columns: 8 and 9,
    // then 10 and 11.
    for (size_t i = 0; i < kBuffNum; ++i) {
        buffName[i] = r.Str(8 + 2 * i);
        buffInfo[i] = r.Str(9 + 2 * i);
    }
}

// ---- preview entry ----

const SkillViewData* SkillTableData::getSkillViewData() const {
    // Looked up on first use and kept; while nothing is held, the next call asks the manager
    // again. The returned pointer refers to the entry inside m_Shown, so it must not be used after
    // that is gone.
    std::optional<SkillViewData>& view = m_Shown.get().skillViewData;
    if (!view) view = TableDataManager::instance().getUnitSkillViewData(idx);
    return view ? &*view : nullptr;
}
