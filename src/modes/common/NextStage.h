#pragma once
// The banner effect "Effect/UI/Next_stage" removes itself: its maker asks for a destroy time and
// keeps no reference to it.
#include "engine/Component.h"

class NextStage : public eng::Component {
public:
    static constexpr const char* kPath = "Effect/UI/Next_stage";
    // The banner's look (a picture over the whole width), unless one is registered already.
    static void RegisterDefaultLayout();

    // Destroys the banner `seconds` from now.
    void SetDestroyTime(float seconds);
    // Destroys the object that carries this component, with its children.
    void SelfDestroy();
};
