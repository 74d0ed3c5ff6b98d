/*
 * Forwards battle events to whichever HUD screen is registered, so battle code can report a change
 * whether or not a HUD exists. Nearly all the forwards resolve the screen through the same
 * liveness check; without a live screen they do nothing, and the position queries return the zero
 * vector. Registration also records where the HUD stands, which the hide movement later measures
 * from, and makes the monster portrait. That portrait belongs to the facade rather than the
 * screen, so operations that reset or start a round clear the selection here even when no HUD is
 * there to be told.
 */
#include "battle/flow/GameUIControl.h"

#include <algorithm>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/units/BattleState.h"
#include "battle/units/ComponentController.h"
#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "platform/Settings.h"
#include "player/heroes/UnitData.h"
#include "ui/TransAni.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

InGameUI* GameUIControl::inGameUI() const {
    // A reference can still resolve while its object is queued for destruction, so both are
    // checked. A HUD on its way out counts as none, and callers need only a null test.
    InGameUI* ui = m_InGameUI.get();
    return ui && ui->object() && !ui->object()->pendingDestroy() ? ui : nullptr;
}

// ---- registration and the portrait ----

void GameUIControl::set_InGameUI(InGameUI* ui) {
    m_InGameUI = eng::Ref<InGameUI>(ui);
    m_inGameUITrans = ui ? eng::Ref<eng::Object>(ui->object()) : eng::Ref<eng::Object>();
    // Registering null clears both references but leaves the last recorded position as it was.
    if (ui) m_baseUIPos = ui->object()->transform().localPosition();
    makeUnitIcon();
}

void GameUIControl::makeUnitIcon() {
    // A portrait that still exists is kept, so registering another HUD does not make a second one.
    if (m_monSelect.get()) return;
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_pUnitIconTrans.get(), eng::Vector3::zero());
    if (!icon) return;
    icon->object()->transform().setLocalScale(DefineClass::g0_75Vector);
    m_monSelect = eng::Ref<Unit_IconObj>(icon);
}

void GameUIControl::removeUnitIcon() {
    // Counts calls, including those that find no portrait to destroy.
    ++m_removeCount;
    if (Unit_IconObj* icon = m_monSelect.get()) eng::Object::Destroy(icon->object());
    // Dropped at once, so that makeUnitIcon can make a new portrait without waiting for the old
    // object to go.
    m_monSelect = {};
}

void GameUIControl::set_selectMonster(bool show, ComponentController* unit) {
    Unit_IconObj* icon = m_monSelect.get();
    if (!icon) return;
    UnitData* data = unit ? unit->get_UnitData() : nullptr;
    // A unit without data is treated like no unit: the portrait is hidden. m_nSelMonID is not
    // reset here, so after hiding it still holds the last monster shown.
    if (!show || !unit || !data) {
        icon->object()->SetActive(false);
        return;
    }
    icon->object()->SetActive(true);
    icon->set_UnitData(*data);
    icon->set_Level(data->level());
    m_nSelMonID = data->unitTableID();
}

eng::Object* GameUIControl::addInGameObj(const std::string& name) {
    // The root is made on demand, and again if the earlier one is gone or about to go.
    if (!m_InGameObj || m_InGameObj->pendingDestroy()) m_InGameObj = eng::Object::Create("InGameObj", object());
    auto it = m_inGameObjList.find(name);
    if (it != m_inGameObjList.end()) {
        eng::Object* kept = it->second.get();
        if (kept && !kept->pendingDestroy()) return kept;
    }
    eng::Object* made = eng::Object::Create(name, m_InGameObj.get());
    // Overwrites an entry whose object has died, so each name keeps one entry.
    m_inGameObjList[name] = eng::Ref<eng::Object>(made);
    return made;
}

// ---- forwards ----

void GameUIControl::init_InGameUI() {
    if (InGameUI* ui = inGameUI()) ui->init_InGameUI();
    set_selectMonster(false, nullptr);
}

void GameUIControl::reset_RankBattle15() {
    if (InGameUI* ui = inGameUI()) ui->reset_RankBattle15();
}

void GameUIControl::hide_InGameUI(bool hide) {
    eng::Object* o = m_inGameUITrans.get();
    if (!o) return;
    if (hide) {
        const float width = eng::Input::instance().screenSize().x;
        // Measured from the registered position, not the current one, so hiding twice moves the
        // HUD no further. With a screen 1000 wide, it stands 1500 to the left of that position.
        o->transform().setLocalPosition(m_baseUIPos + eng::Vector3(-1.5f * width, 0.f, 0.f));
    } else {
        TransAni::position(o)->set(eng::Vector3::zero(), 1.f, TransType::spring);
    }
}

void GameUIControl::reset_CtBossGameUI() {
    if (InGameUI* ui = inGameUI()) ui->reset_CtBossGameUI();
    set_selectMonster(false, nullptr);
}

void GameUIControl::add_InGameUI(int32_t, ComponentController* unit) {
    if (InGameUI* ui = inGameUI()) ui->addIngameUnit(unit);
}

void GameUIControl::set_RoundStart() {
    if (InGameUI* ui = inGameUI()) ui->set_RoundStart();
    EffectManager::instance().EffectShowCount = 0;
    set_selectMonster(false, nullptr);
}

// The HUD is told only when its type is InGameUI, but the portrait is hidden in every case.
void GameUIControl::remove_RoundMon(BattleRound round) {
    if (InGameUI* ui = inGameUI(); ui && ui->uiInfoType() == UI_InfoType::InGameUI)
        ui->remove_RoundMon(static_cast<int32_t>(round));
    set_selectMonster(false, nullptr);
}

void GameUIControl::set_WavePerText(int32_t per) {
    if (InGameUI* ui = inGameUI()) ui->set_WavePerText(per);
}

void GameUIControl::init_EnterMonIcon() {
    if (InGameUI* ui = inGameUI()) ui->init_EnterMonIcon();
}

void GameUIControl::set_EnterMonIcon(const WaveMonData& wave) {
    if (InGameUI* ui = inGameUI()) ui->set_EnterMonIcon(wave);
}

void GameUIControl::remove_EnterMonIcon(const WaveMonData& wave) {
    if (InGameUI* ui = inGameUI()) ui->remove_EnterMonIcon(wave);
}

void GameUIControl::update_Hp(float hp, ComponentController* unit) {
    if (InGameUI* ui = inGameUI()) ui->update_Hp(hp, unit);
}

void GameUIControl::set_RoundResult(int32_t round, bool playerWon) {
    if (InGameUI* ui = inGameUI()) ui->set_RoundResult(round, playerWon);
}

void GameUIControl::set_SkillCondiFailActive(bool on, ComponentController* unit) {
    InGameUI* ui = inGameUI();
    if (!ui) return;
    const MainState state = Main::instance().mainState;
    // In these two states the notice is passed on for any unit, even null; in all others only for
    // units of the Hero team.
    const bool rank15 = state == MainState::LoadRankBattle15 || state == MainState::RankBattle15;
    if (rank15 || (unit && unit->get_TeamType() == TeamType::Hero)) ui->set_SkillCondiFailActive(on, unit);
}

void GameUIControl::set_selectHero(bool selected, ComponentController* unit) {
    if (InGameUI* ui = inGameUI()) ui->set_selectHero(selected, unit);
}

void GameUIControl::skillCoolTimeEvent(ComponentController* unit) {
    if (InGameUI* ui = inGameUI()) ui->skillCoolTimeEvent(unit);
}

eng::Vector3 GameUIControl::get_UnitIconPos(ComponentController* unit) const {
    InGameUI* ui = inGameUI();
    return ui ? ui->get_UnitIconPos(unit) : eng::Vector3::zero();
}

void GameUIControl::getItemEffect(MoneyType type) {
    if (InGameUI* ui = inGameUI(); ui && ui->uiInfoType() == UI_InfoType::InGameUI) ui->set_IconAni(type);
}

// Unlike getItemEffect and set_ItemText, this asks the HUD whatever its type.
eng::Vector3 GameUIControl::get_ItemIconPos(MoneyType type) const {
    InGameUI* ui = inGameUI();
    return ui ? ui->get_ItemIconPos(type) : eng::Vector3::zero();
}

void GameUIControl::set_ItemText(MoneyType type, int64_t num) {
    if (InGameUI* ui = inGameUI(); ui && ui->uiInfoType() == UI_InfoType::InGameUI) ui->set_ItemText(type, num);
}

void GameUIControl::set_ActiveNextBtn(bool on) {
    if (InGameUI* ui = inGameUI()) ui->set_ActiveNextBtn(on);
}

void GameUIControl::set_TimeTowerDebuff() {
    if (InGameUI* ui = inGameUI()) ui->set_TimeTowerDebuff();
}

void GameUIControl::set_GuildBattleUnitDie(ComponentController* dead, ComponentController* replacement, bool hero) {
    if (InGameUI* ui = inGameUI()) ui->set_GuildBattleUnitDie(dead, replacement, hero);
}

void GameUIControl::set_GuildBattleKillInfo(ComponentController* dead, ComponentController* attacker) {
    if (InGameUI* ui = inGameUI()) ui->set_GuildBattleKillInfo(dead, attacker);
}

void GameUIControl::set_GuildBattleAtkUp(int32_t per) {
    if (InGameUI* ui = inGameUI()) ui->set_GuildBattleAtkUp(per);
}

void GameUIControl::set_DamageRank(int32_t raidIndex, int32_t rank, float damagePer) {
    if (InGameUI* ui = inGameUI()) ui->set_DamageRank(raidIndex, rank, damagePer);
}

void GameUIControl::TouchSkillEffectOnBtn() {
    // A live HUD takes over the whole switch, so the code below must not run as well, or the
    // setting could be flipped twice.
    if (InGameUI* ui = inGameUI()) {
        ui->TouchSkillEffectOnBtn();
        return;
    }
    BattleManager& battle = BattleManager::instance();
    if (battle.isBattleResult()) return;
    // The value is inverted: it says the effect is off. If it was false, the battle gets true and
    // 1 is saved; the next press gives false and 0.
    const bool off = !battle.bSkillCameraEffectOff();
    battle.set_bSkillCameraEffectOff(off);
    platform::Settings::instance().SetInt(TextData::SkillCameraKey, off ? 1 : 0);
}
