#pragma once
// The bonus line of one skin: a box that shows the skin's option text and grows by a line height
// per extra text line. The hero information window and the model popup show one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/rows/UnitEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class SlicedSprite;
class Sprite;
}  // namespace tk
class TextLabel;

class SkinInfoObj : public eng::Component {
public:
    static constexpr int MIN_HEI = 40;
    static constexpr int ADD_HEI = 18;

    void Awake() override;
    // The box only for an option; for None it is hidden and nothing else changes.
    void set_InfoText(int32_t value, SkinOptionType skinOptionType);

    eng::Ref<tk::SlicedSprite> m_BackImg;
    eng::Ref<TextLabel> m_InfoText;
    float m_fBackImgWid = 300.f;

private:
    void Bind();
    bool m_bBound = false;
};

// Builds the box under `parent` (the layouts of both screens use it).
SkinInfoObj* BuildSkinInfoObj(eng::Object* parent, const char* name, float x, float y);

// The layout of one page dot (a sprite).
inline constexpr const char* kSkinPageDotLayout = "UI_RH/ListItem/SkinPageDot";

// The skin pager's dots for `count` skins: the layout's dot becomes the first one at
// x = -12 x (count - 1) and count - 1 copies follow under `parent`, each 24 further right (y and z
// the dot's). The dots' sprites in skin order; none for fewer than two skins.
std::vector<eng::Ref<tk::Sprite>> BuildSkinPageDots(eng::Object* firstDot, eng::Object* parent, size_t count);
