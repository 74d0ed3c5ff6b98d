#pragma once
// Fits a sliced border sprite's width to the screen's aspect-ratio class when it starts.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {
class SlicedSprite;
}
enum class ResolutionType : int32_t;

class BorderResize : public eng::Component {
public:
    eng::Ref<tk::SlicedSprite> m_pSliceBorder;
    eng::Vector2 BorderDemension{768.f, 0.f};

    void Start() override;

    static int BorderWidth(ResolutionType type);
};
