#pragma once
// The round stamp of the fifteen-unit arena ("UI_RH/ResultUI/RankBattle15ResultEffect"): won or
// lost, growing in on a spring with its burst and sound. The battle makes it under its HUD at
// each round end and destroys it two seconds later.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace tk {
class Sprite;
}

class RankBattle15ResultEffect : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ResultUI/RankBattle15ResultEffect";

    void Awake() override;
    void set_Result(bool won);

    eng::Ref<tk::Sprite> m_ResultImg;
    // The result last set; false before any.
    bool won = false;
};
