#include "battle/flow/GameUIControl.h"

#include "engine/Object.h"

eng::Object* GameUIControl::addInGameObj(const std::string& name) {
    if (!m_InGameObj || m_InGameObj->pendingDestroy()) m_InGameObj = eng::Object::Create("InGameObj", object());
    for (eng::Object* ch : m_InGameObj->children())
        if (ch->name() == name && !ch->pendingDestroy()) return ch;
    return eng::Object::Create(name, m_InGameObj.get());
}
