#include "toolkit/Toggle.h"

#include "engine/Object.h"

namespace tk {

void Toggle::setCheckmark(eng::Object* mark) {
    m_mark = mark;
    if (mark) mark->SetActive(m_on);
}

void Toggle::setOn(bool on) {
    if (eng::Object* m = m_mark.get()) m->SetActive(on);
    if (m_on == on) return;
    m_on = on;
    if (on && group != 0 && object() && object()->parent())
        for (eng::Object* sib : object()->parent()->children())
            if (Toggle* t = sib->GetComponent<Toggle>(); t && t != this && t->group == group) t->setOn(false);
    if (onChange) onChange(m_on);
}

void Toggle::OnClick() {
    // The change handler may destroy the toggle (a tab that rebuilds its page and itself).
    const eng::Ref<Toggle> self(this);
    setOn(group != 0 ? true : !m_on);
    if (self) TouchItem::OnClick();
}

}  // namespace tk
