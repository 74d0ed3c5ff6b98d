#pragma once
// A progress bar: `value` in 0..1 sizes its foreground sprite to that share of `fullWidth`
// (never below the sprite's smallest drawable width; hidden at 0).
#include "engine/Component.h"
#include "engine/Ref.h"

namespace tk {

class Sprite;

class ProgressBar : public eng::Component {
public:
    int fullWidth = 200;

    float value() const { return m_value; }
    void setValue(float v);
    void setForeground(Sprite* fg);
    Sprite* foreground() const { return m_fg.get(); }

private:
    void Apply();
    float m_value = 0.f;
    eng::Ref<Sprite> m_fg;
};

}  // namespace tk
