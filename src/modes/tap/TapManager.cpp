/*
 * Turns the account's tap levels into points, values, costs and multiples, and keeps the battle
 * gauge that taps spend and kills refill. Levels enter through set_TapData, setServerTapSkill or
 * setTutoTapSkill, and each of these ends in updateTapData, so the derived figures follow the
 * levels. In battle, initStageTapData fills the gauge from the maximum, so the levels must be
 * loaded before it; each tap then checks its cost, acts and pays.
 */
#include "modes/tap/TapManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/ComponentController.h"
#include "data/context/GameContext.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {

GameContext::Member<TapManager> g_member("TapManager");

constexpr int32_t kTapAttack = 1;
constexpr int32_t kTapHeal = 2;
constexpr int32_t kTapSpecial = 3;
constexpr int32_t kKillRefill = 5;

const OrderedMap<int32_t, TapTableData>& TapRows() { return TableDataManager::instance().Dic_TapTableData; }

int32_t RowUseVal(int32_t tapIndex) {
    const TapTableData* row = TableDataManager::instance().get_TapSkillTableData(tapIndex);
    return row ? row->UseVal : 0;
}

// The PvP battles' gauge stays empty: taps never act there.
bool PvpState(MainState s) {
    // ElbaBattle is not in this list: it starts with an empty gauge too, but kills there still
    // refill it.
    return s == MainState::ThreeUserBattle || s == MainState::UserBattle || s == MainState::RankBattle15 ||
           s == MainState::ColosseumOfBloodBattle;
}

// Every full ten levels add one more base cost and one more times the value.
void Scale(int32_t level, int32_t useVal, int32_t& cost, int32_t& multiple) {
    // The cost must arrive holding the base cost, since the extra is added to it. With useVal 5
    // and level 25 it goes from 5 to 5 + 5 × 2 = 15, and multiple becomes 15 / 5 = 3. Below level
    // 10 the cost stays as passed and multiple is 1; a useVal of 0 skips the division.
    multiple = 1;
    if (level < 10) return;
    cost += useVal * (level / 10);
    multiple = useVal == 0 ? 0 : cost / useVal;
}

}  // namespace

TapManager& TapManager::instance() { return g_member.get(); }

void TapManager::releaseTapManager() { g_member.drop(); }

void TapManager::set_TapData(const JsonValue& record) {
    // initData comes first because the loop accepts only indexes already in Dic_TapData. A bad or
    // unknown pair is logged and skipped while the rest still count, and of two pairs for one tap
    // the later wins.
    initData();
    if (record.is_object() && record.contains("TapInfo")) {
        if (const JsonValue* pairs = JsonDecode::toList("TapInfo", record)) {
            for (const JsonValue& pair : *pairs) {
                int32_t tap = 0;
                int32_t level = 0;
                if (!pair.is_array() || pair.size() < 2 || !JsonDecode::TryToInt(pair[0], tap) ||
                    !JsonDecode::TryToInt(pair[1], level)) {
                    platform::Log::Error("set_TapData: bad TapInfo pair " + JsonDump(pair));
                    continue;
                }
                // The levels are the tap table's: the request texts list exactly its rows.
                if (!Dic_TapData.contains(tap)) {
                    platform::Log::Warning("set_TapData: no tap skill " + std::to_string(tap));
                    continue;
                }
                Dic_TapData.set(tap, level);
            }
        }
    }
    updateTapData();
}

// A null value is not an object, so the list is skipped and the levels stay 0; the reset on the
// tap screen relies on this.
void TapManager::set_TapData() { set_TapData(JsonValue()); }

// Filling the maps in table order also fixes the order in which the request texts list the levels.
// Points, maximum and multiples are left alone until updateTapData.
void TapManager::initData() {
    Dic_TapData.clear();
    m_TapValueList.clear();
    for (const auto& [index, row] : TapRows()) {
        Dic_TapData.set(index, 0);
        m_TapValueList.set(index, 0.f);
    }
    m_nTapAtkGauge = RowUseVal(kTapAttack);
    m_nTapHealGauge = RowUseVal(kTapHeal);
    m_nTapSpGauge = RowUseVal(kTapSpecial);
}

void TapManager::updateTapData() {
    // Back to the base costs before Scale adds to them; otherwise each call would pile the extra
    // on the last result. The special tap's cost does not grow with its level and keeps what
    // initData set.
    m_nTapAtkGauge = RowUseVal(kTapAttack);
    m_nTapHealGauge = RowUseVal(kTapHeal);
    // Level and tap levels come from the server: worked out wide and held to the int range, so an
    // absurd reply gives absurd figures, never a wrapped one.
    const auto clamp32 = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const int32_t playerLevel = UserMain::instance().playerLv();
    int64_t havePoints = playerLevel;
    // At player level 30 the maximum is 160, and tap levels 12, 5 and 3 leave 30 − 20 = 10 points.
    m_nMaxTapGauge = clamp32(int64_t(playerLevel) * 2 + 100);
    for (const auto& [index, row] : TapRows()) {
        const int32_t* found = Dic_TapData.find(index);
        const int32_t level = found ? *found : 0;
        // The stored value leaves the multiple out; setTapDamage, set_TapHeal and getUISkillVal
        // apply it when they read.
        m_TapValueList.set(index, row.MinAddVal * static_cast<float>(level) + static_cast<float>(row.BaseVal));
        havePoints -= level;
    }
    m_nHavTapPoint = clamp32(havePoints);
    const int32_t* attack = Dic_TapData.find(kTapAttack);
    const int32_t* heal = Dic_TapData.find(kTapHeal);
    Scale(attack ? *attack : 0, RowUseVal(kTapAttack), m_nTapAtkGauge, m_nTapAtkMultiple);
    Scale(heal ? *heal : 0, RowUseVal(kTapHeal), m_nTapHealGauge, m_nTapHealMultiple);
}

void TapManager::setServerTapSkill(int32_t tapIndex, int32_t levels) {
    Dic_TapData[tapIndex] += levels;
    updateTapData();
}

void TapManager::setTutoTapSkill(int32_t level) {
    for (const auto& [index, row] : TapRows()) Dic_TapData.set(index, level);
    updateTapData();
}

int32_t TapManager::getSkillLv(int32_t tapIndex) const {
    if (const int32_t* level = Dic_TapData.find(tapIndex)) return *level;
    platform::Log::Warning("getSkillLv: no level of tap skill " + std::to_string(tapIndex));
    return 0;
}

float TapManager::Value(int32_t tapIndex) const {
    const float* value = m_TapValueList.find(tapIndex);
    return value ? *value : 0.f;
}

float TapManager::getUISkillVal(int32_t tapIndex) const {
    const float* value = m_TapValueList.find(tapIndex);
    if (!value) return 1.f;
    if (tapIndex == kTapAttack) return *value * static_cast<float>(m_nTapAtkMultiple);
    if (tapIndex == kTapHeal) return *value * static_cast<float>(m_nTapHealMultiple);
    return *value;
}

int32_t TapManager::getUISkillGauge(int32_t tapIndex) const {
    switch (tapIndex) {
        case kTapAttack: return m_nTapAtkGauge;
        case kTapHeal: return m_nTapHealGauge;
        case kTapSpecial: return m_nTapSpGauge;
        default: return 1;
    }
}

float TapManager::getSpSkillVal(int32_t spTapIndex) const {
    const int32_t* level = Dic_TapData.find(kTapSpecial);
    if (!level) {
        platform::Log::Warning("TapSpSk _nIDX Data Is Null " + std::to_string(spTapIndex));
        return 0.f;
    }
    const TapSpSkillTableData* row = TableDataManager::instance().get_TapSpSkillTableData(spTapIndex);
    if (!row) {
        platform::Log::Warning("TapSpSkillTableData _nIDX Data Is Null " + std::to_string(spTapIndex));
        return 0.f;
    }
    // The level is that of tap 3, shared by the special tap skills, while the row brings its own
    // base and growth: growth 1.5, level 4 and base 10 give 16.
    return row->MinAddVal() * static_cast<float>(*level) + static_cast<float>(row->BaseVal());
}

std::string TapManager::getLvUpTapInfo(int32_t tapIndex, int32_t levels) const {
    std::string text;
    // Levels 3, 5 and 0 with 10 more for index 2 give "3,15,0". The map itself is not changed;
    // that waits for setServerTapSkill.
    for (const auto& [index, level] : Dic_TapData) {
        if (!text.empty()) text += ',';
        text += std::to_string(index == tapIndex ? level + levels : level);
    }
    return text;
}

std::string TapManager::getResetTapInfo() const {
    std::string text;
    for (size_t i = 0; i < Dic_TapData.size(); ++i) text += i == 0 ? "0" : ",0";
    return text;
}

void TapManager::initStageTapData() {
    m_nGameTapGauge = 0;
    const MainState s = Main::instance().mainState;
    if (!PvpState(s) && s != MainState::ElbaBattle) m_nGameTapGauge = m_nMaxTapGauge;
}

void TapManager::setTapDamage(ComponentController* enemy) {
    if (!enemy || m_nGameTapGauge < m_nTapAtkGauge) return;
    EffectManager::instance().set_TouchTargetArrowAni();
    // A killing tap refills before the cost is taken.
    enemy->set_TouchDamage(Value(kTapAttack) * static_cast<float>(m_nTapAtkMultiple));
    // With the gauge full at 120 and a cost of 5, a kill's refill is held at 120 and the tap ends
    // at 115; paying first would end at 120 again.
    m_nGameTapGauge -= m_nTapAtkGauge;
}

void TapManager::set_TapHeal(ComponentController* hero) {
    if (!hero || m_nGameTapGauge < m_nTapHealGauge) return;
    hero->set_TapHeal(Value(kTapHeal) * static_cast<float>(m_nTapHealMultiple));
    m_nGameTapGauge -= m_nTapHealGauge;
}

void TapManager::setUnitKill() {
    if (PvpState(Main::instance().mainState)) return;
    m_nGameTapGauge = std::min(m_nMaxTapGauge, m_nGameTapGauge + kKillRefill);
}

void TapManager::set_SpSkill() {
    if (m_nGameTapGauge < m_nTapSpGauge) return;
    BattleManager::instance().runTapSpSkill();
    m_nGameTapGauge -= m_nTapSpGauge;
}
