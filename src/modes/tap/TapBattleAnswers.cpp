/*
 * Forwards the battle's tap-skill hooks and questions to the shared TapManager, so every effect
 * and every number comes from there and nothing is cached here.
 */
#include "modes/tap/TapBattleAnswers.h"

#include "modes/tap/TapManager.h"

namespace {
// Fetches the manager on each call, so no reference to it is kept between calls.
TapManager& Taps() { return TapManager::instance(); }
}  // namespace

void TapBattleAnswers::setUnitKill() { Taps().setUnitKill(); }
void TapBattleAnswers::set_TapHeal(ComponentController* hero) { Taps().set_TapHeal(hero); }
void TapBattleAnswers::setTapDamage(ComponentController* enemy) { Taps().setTapDamage(enemy); }
void TapBattleAnswers::initStageTapData() { Taps().initStageTapData(); }
int32_t TapBattleAnswers::getSkillLv(int32_t tapIndex) const { return Taps().getSkillLv(tapIndex); }
int32_t TapBattleAnswers::nowTapGauge() const { return Taps().nowTapGauge(); }
int32_t TapBattleAnswers::maxTapGauge() const { return Taps().maxTapGauge(); }
// The three gauges below are read straight from the manager's fields, not through getters.
int32_t TapBattleAnswers::tapAtkGauge() const { return Taps().m_nTapAtkGauge; }
int32_t TapBattleAnswers::tapHealGauge() const { return Taps().m_nTapHealGauge; }
int32_t TapBattleAnswers::tapSpGauge() const { return Taps().m_nTapSpGauge; }
void TapBattleAnswers::set_SpSkill() { Taps().set_SpSkill(); }
