#include "toolkit/ScrollArea.h"

#include "engine/Object.h"

namespace tk {

void ScrollArea::SetScroll(float pos) {
    if (pos < 0.f) pos = 0.f;
    if (pos > maxScroll()) pos = maxScroll();
    m_pos = pos;
    if (eng::Object* c = m_content.get()) {
        eng::Vector3 p = c->transform().localPosition();
        if (horizontal) p.x = -m_pos;
        else p.y = m_pos;
        c->transform().setLocalPosition(p);
    }
    if (m_onScroll) m_onScroll();
}

// Dragging up shows what lies below: the content moves with the finger.
void ScrollArea::OnDrag(eng::Vector2 d) { SetScroll(horizontal ? m_pos - d.x : m_pos + d.y); }

}  // namespace tk
