#pragma once
// A toggle button: a click flips it; toggles of the same non-zero group under one parent act as
// radio buttons (a click turns it on and its siblings off). `checkmark`, when set, is shown
// exactly while the toggle is on.
#include <functional>

#include "engine/Ref.h"
#include "toolkit/TouchItem.h"

namespace eng {
class Object;
}

namespace tk {

class Toggle : public TouchItem {
public:
    int group = 0;
    std::function<void(bool)> onChange;

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void setCheckmark(eng::Object* mark);

    void OnClick() override;

private:
    bool m_on = false;
    eng::Ref<eng::Object> m_mark;
};

}  // namespace tk
