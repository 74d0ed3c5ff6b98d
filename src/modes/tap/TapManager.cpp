#include "modes/tap/TapManager.h"

#include <nlohmann/json.hpp>

#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/ComponentController.h"
#include "data/context/GameContext.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace {
GameContext::Member<TapManager> g_member("TapManager");
}  // namespace

TapManager& TapManager::instance() { return g_member.get(); }

namespace {
GameContext::State g_released("TapManager", [] { TapManager::releaseCount = 0; });
}  // namespace

void TapManager::set_TapData(const JsonValue& record) {
    tapSkillLevels.clear();
    if (record.is_object() && record.contains("TapInfo")) {
        const JsonValue* pairs = JsonDecode::toList("TapInfo", record);
        if (pairs) {
            for (const JsonValue& pair : *pairs) {
                int32_t tap = 0;
                int32_t level = 0;
                if (!pair.is_array() || pair.size() < 2 || !JsonDecode::TryToInt(pair[0], tap) ||
                    !JsonDecode::TryToInt(pair[1], level)) {
                    platform::Log::Error("set_TapData: bad TapInfo pair " + JsonDump(pair));
                    continue;
                }
                tapSkillLevels.set(tap, level);
            }
        }
    }
    updateTapData();
}

float TapManager::getTapValue(int32_t kind) const {
    const auto it = tapValues.find(kind);
    return it == tapValues.end() ? 0.f : it->second;
}

void TapManager::setTapDamage(ComponentController* enemy) {
    if (!enemy || m_nGameTapGauge < m_nTapAtkGauge) return;
    EffectManager::instance().set_TouchTargetArrowAni();
    enemy->set_TouchDamage(getTapValue(1) * m_fAtkMultiple);
    m_nGameTapGauge -= m_nTapAtkGauge;
}

void TapManager::set_TapHeal(ComponentController* hero) {
    if (!hero || m_nGameTapGauge < m_nTapHealGauge) return;
    hero->set_TapHeal(getTapValue(2) * m_fHealMultiple);
    m_nGameTapGauge -= m_nTapHealGauge;
}

int32_t TapManager::getSkillLv(int32_t tapIndex) const {
    const int32_t* level = tapSkillLevels.find(tapIndex);
    return level ? *level : 0;
}

void TapManager::set_SpSkill() {
    if (m_nGameTapGauge < m_nTapSpGauge) return;
    BattleManager::instance().runTapSpSkill();
    m_nGameTapGauge -= m_nTapSpGauge;
}
