#pragma once
// 2D sprites of the UI toolkit: a named image from an atlas drawn at a size in widget units.
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tk {

class Sprite : public eng::Component {
public:
    const std::string& atlasName() const { return m_atlas; }
    void setAtlasName(std::string atlas) { m_atlas = std::move(atlas); }
    const std::string& spriteName() const { return m_spriteName; }
    void setSpriteName(std::string name) { m_spriteName = std::move(name); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    void setWidth(int w);
    void setHeight(int h);
    void SetDimensions(int w, int h);

    int depth() const { return m_depth; }
    void setDepth(int d) { m_depth = d; }
    const eng::Color& color() const { return m_color; }
    void setColor(const eng::Color& c) { m_color = c; }

    // Smallest drawable size; a sliced sprite cannot be smaller than its borders.
    virtual int minWidth() const { return 2; }
    virtual int minHeight() const { return 2; }

private:
    std::string m_atlas;
    std::string m_spriteName;
    int m_width = 100;
    int m_height = 100;
    int m_depth = 0;
    eng::Color m_color = eng::Color::white();
};

// Nine-slice border widths in widget units (the corners keep their size when the sprite is resized).
struct SpriteBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
};

class SlicedSprite : public Sprite {
public:
    const SpriteBorder& border() const { return m_border; }
    void setBorder(const SpriteBorder& b);
    bool fillCenter() const { return m_fillCenter; }
    void setFillCenter(bool on) { m_fillCenter = on; }

    int minWidth() const override;
    int minHeight() const override;

private:
    SpriteBorder m_border;
    bool m_fillCenter = true;
};

}  // namespace tk
