#pragma once
// The punching title of a result layout: when it starts it puts the game speed back to normal and
// pops the title's letters in one after another, TEXTGAP_TIME apart, each for TEXTANI_TIME.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}

class ResultTextEffect : public eng::Component {
public:
    static constexpr float TEXTGAP_TIME = 0.3f;
    static constexpr float TEXTANI_TIME = 0.5f;

    void Start() override;
    // The punch callbacks: the next letter shows as its punch starts; a punch ending sets the
    // letter shown last back to scale 1.
    void startDel();
    void endDel();

    std::vector<eng::Ref<eng::Object>> m_ClearText;  // the letters, set in the layout, hidden
    int32_t m_nTextCount = 0;
};
