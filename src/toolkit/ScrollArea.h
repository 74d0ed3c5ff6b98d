#pragma once
// A scrolling area: dragging on it (or on a touch item inside it) moves its `content` child up and
// down within [0, contentHeight - viewHeight]; a horizontal area moves it left within
// [0, contentHeight - width] (contentHeight is then the content's width).
#include <functional>
#include <utility>

#include "engine/Ref.h"
#include "toolkit/TouchItem.h"

namespace eng {
class Object;
}

namespace tk {

class ScrollArea : public TouchItem {
public:
    float contentHeight = 0.f;
    bool horizontal = false;

    void setContent(eng::Object* content) { m_content = content; }
    eng::Object* content() const { return m_content.get(); }
    float scrollPos() const { return m_pos; }
    float visibleLength() const { return horizontal ? width : height; }
    float maxScroll() const { return contentHeight > visibleLength() ? contentHeight - visibleLength() : 0.f; }
    // Every SetScroll (drags included) raises the change notification, also when the position
    // stays where it was: a list that resets its content relies on hearing the reset.
    void SetScroll(float pos);
    void setOnScroll(std::function<void()> fn) { m_onScroll = std::move(fn); }

    void OnDrag(eng::Vector2 worldDelta) override;

private:
    eng::Ref<eng::Object> m_content;
    float m_pos = 0.f;
    std::function<void()> m_onScroll;
};

}  // namespace tk
