#include "toolkit/Sprite.h"

#include <algorithm>

namespace tk {

void Sprite::setWidth(int w) { m_width = std::max(w, minWidth()); }
void Sprite::setHeight(int h) { m_height = std::max(h, minHeight()); }

void Sprite::SetDimensions(int w, int h) {
    setWidth(w);
    setHeight(h);
}

void SlicedSprite::setBorder(const SpriteBorder& b) {
    m_border = {std::max(b.left, 0), std::max(b.bottom, 0), std::max(b.right, 0), std::max(b.top, 0)};
    // A border wider than the sprite would fold the corners over each other.
    setWidth(width());
    setHeight(height());
}

int SlicedSprite::minWidth() const { return std::max(2, m_border.left + m_border.right); }
int SlicedSprite::minHeight() const { return std::max(2, m_border.bottom + m_border.top); }

}  // namespace tk
