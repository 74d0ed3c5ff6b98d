// What happens to a unit's HP outside the damage pipeline, and what happens when a unit dies:
// heals, regeneration, the tap mode's heal and damage, the die sound, a monster's loot, the
// three-lane tower's break effect, the AI's DIE state, and a unit's suicide.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainState.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/UnitPresenter.h"
#include "data/CsMath.h"
#include "data/rows/GetItemData.h"
#include "data/rows/HeroTables.h"
#include "data/text/CsFormat.h"
#include "data/text/TextDataShared.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace {

// Heal and tap numbers and tap effects land this far around their anchor.
constexpr float kScatter = 5.f;
constexpr float kRaidBossDieVolume = 1.f;
constexpr float kDieVolume = 0.5f;
constexpr const char* kTapHeal = "Tap_Heal";
constexpr const char* kTapFx = "Tap_fx";
constexpr const char* kTowerBreakForm = "Effect/Etc/{0}";

// Only where a number or effect shows: the presentation stream, so it changes no battle draw.
eng::Vector3 Scatter() { return eng::Random::presentation().insideUnitSphere() * kScatter; }

}  // namespace

void ComponentController::set_Heal(int32_t heal, bool bEffect, bool bNumber) {
    if (heal == 0 || !check_UnitLive()) return;
    if (bEffect) m_presenter->commandEffect(SkillCommandType::Heal, *this, UnitEffPos::Ground);
    if (bNumber)
        m_presenter->number(get_DamageTextPos() + Scatter(), false, heal, false, true, false, TribeDamageType::None);
    if (Main::instance().mainState == MainState::ThreeUserBattle) m_nNetDamage = cs::WrapSub(m_nNetDamage, heal);
    // A connected opponent keeps its own units' HP: only the net damage reports the heal.
    if (BattleModes::current().movesByPackets(m_TeamType)) return;
    set_AddHp(heal);
    Update_HpGauge(get_UnitHpInt());
}

int32_t ComponentController::set_AddHp(int32_t add) {
    DataComponent* data = dataComponent();
    return data ? data->set_AddHp(add) : 0;
}

void ComponentController::set_AddHpPerSec() {
    const int32_t regen = cs::TruncToInt32(get_UnitData(StatType::RegenHp));
    if (regen < 1) return;
    if (get_UnitData(StatType::MaxHp) > get_UnitData(StatType::Hp) + 1.f)
        set_Heal(regen, false, !Main::instance().isLowModeOption());
}

void ComponentController::set_TapHeal(float heal) {
    const int32_t n = cs::TruncToInt32(heal);
    m_presenter->number(get_DamageTextPos() + Scatter(), false, n, false, true, false, TribeDamageType::None);
    const eng::Vector3 anchor = m_DamageEffectTr ? m_DamageEffectTr->position() : get_Pos();
    m_presenter->uiOneShot(TextDataShared::HitEffectPath(false, kTapHeal), anchor + Scatter());
    set_Heal(n, false, false);
}

void ComponentController::set_TouchDamage(float damage) {
    // A fallen boss takes no more taps: each would count another kill.
    if (!check_UnitLive()) return;
    const int32_t n = cs::TruncToInt32(damage);
    const eng::Vector3 anchor = m_DamageEffectTr ? m_DamageEffectTr->position() : get_Pos();
    m_presenter->uiOneShot(TextDataShared::HitEffectPath(false, kTapFx), anchor + Scatter());
    m_presenter->number(get_DamageTextPos() + Scatter(), false, n, true, false, isRaidBoss(), TribeDamageType::None);
    DataComponent* data = dataComponent();
    const int32_t hp = data ? data->set_MinHp(n) : 0;
    Update_HpGauge(get_UnitHpInt());
    if (hp < 1) {
        BattleModes::current().setUnitKill();
        set_UnitDie();
    }
}

void ComponentController::set_UnitDie() {
    if (m_UnitOwner == UNIT_OWNER::Player) {
        const UnitTableData* row = get_UnitTable();
        if (row && row->dieSnd())
            m_presenter->sound(*row->dieSnd(), isRaidBoss() ? kRaidBossDieVolume : kDieVolume);
        if (m_TeamType == TeamType::Monster) releaseDrops();
        if (Main::instance().mainState == MainState::ThreeUserBattle && isTowerUnit() && row)
            m_presenter->uiOneShot(StringFormat(kTowerBreakForm, row->tableID), get_Pos());
    }
    if (AIComponent* ai = aiComponent()) ai->set_AIState(AIState::DIE);
}

void ComponentController::releaseDrops() {
    int32_t boxes = InGameItemManager::kMaxBoxesPerDeath;
    for (const GetItemData& drop : get_DropItemList()) {
        if (drop.itemIconType() == MoneyType::Gold) {
            m_presenter->lootGold(drop);
            continue;
        }
        // One flying object per piece, up to the death's box budget: the last box carries every
        // piece beyond it, so the counter still adds the whole count when it lands. Pieces past
        // a spent budget are counted at once, without a box.
        const int64_t count = drop.itemCount();
        if (count <= 0) continue;
        if (boxes <= 0) {
            m_presenter->lootCount(cs::ClampToInt32(count));
            continue;
        }
        const int64_t flying = std::min<int64_t>(count, boxes);
        boxes -= int32_t(flying);
        for (int64_t i = 0; i < flying; ++i) {
            const int64_t carried = i + 1 < flying ? 1 : count - flying + 1;
            m_presenter->lootBox(get_Pos(), GetItemData(drop.itemIconType(), drop.itemID(), carried, -1));
        }
    }
}

void ComponentController::set_Suicide(UnitSkillData* line) {
    (void)line;
    // Whatever its side, an ordinary unit that ends itself hands out what it carried.
    if (m_UnitOwner == UNIT_OWNER::Player) releaseDrops();
    if (AIComponent* ai = aiComponent()) {
        ai->set_AIState(AIState::DIE);
        ai->set_AIState(AIState::TombStone);
    }
}

std::vector<GetItemData> ComponentController::get_DropItemList() {
    DataComponent* data = dataComponent();
    return data ? data->get_DropItem() : std::vector<GetItemData>();
}

int32_t ComponentController::damageMeter() const {
    const DataComponent* data = dataComponent();
    return data ? data->damageMeter() : 0;
}

int32_t ComponentController::TotalHeal() const {
    const DataComponent* data = dataComponent();
    return data ? data->TotalHeal : 0;
}
