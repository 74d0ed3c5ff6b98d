/*
 * Clamps the value and resizes the foreground whenever value or sprite is set; a changed fullWidth
 * waits for the next such call.
 */
#include "toolkit/ProgressBar.h"

#include <cmath>

#include "engine/Object.h"
#include "toolkit/Sprite.h"

namespace tk {

void ProgressBar::setValue(float v) {
    if (!(v >= 0.f)) v = 0.f;  // NaN reads as empty
    if (v > 1.f) v = 1.f;
    m_value = v;
    Apply();
}

void ProgressBar::setForeground(Sprite* fg) {
    m_fg = fg;
    Apply();
}

void ProgressBar::Apply() {
    Sprite* fg = m_fg.get();
    if (!fg) return;
    // With fullWidth 200, 0.004 rounds to 1 and is shown, while 0.002 rounds to 0 and is hidden.
    const int w = int(std::lround(double(fullWidth) * double(m_value)));
    if (fg->object()) fg->object()->SetActive(w > 0);
    fg->setWidth(w < fg->minWidth() ? fg->minWidth() : w);
}

}  // namespace tk
