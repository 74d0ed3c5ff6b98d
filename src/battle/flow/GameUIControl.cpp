#include "battle/flow/GameUIControl.h"

#include "battle/flow/BattleManager.h"
#include "engine/Object.h"
#include "data/text/TextData.h"
#include "platform/Settings.h"

eng::Object* GameUIControl::addInGameObj(const std::string& name) {
    if (!m_InGameObj || m_InGameObj->pendingDestroy()) m_InGameObj = eng::Object::Create("InGameObj", object());
    for (eng::Object* ch : m_InGameObj->children())
        if (ch->name() == name && !ch->pendingDestroy()) return ch;
    return eng::Object::Create(name, m_InGameObj.get());
}

void GameUIControl::TouchSkillEffectOnBtn() {
    BattleManager& battle = BattleManager::instance();
    if (battle.isBattleResult()) return;
    const bool off = !battle.bSkillCameraEffectOff();
    battle.set_bSkillCameraEffectOff(off);
    platform::Settings::instance().SetInt(TextData::SkillCameraKey, off ? 1 : 0);
}
