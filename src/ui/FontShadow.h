#pragma once
// A black shadow copy of a white text, drawn just behind and below it.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {
class TextMesh;
}

class FontShadow : public eng::Component {
public:
    static constexpr eng::Vector3 kShadowOffset{1.f, -1.5f, 0.01f};

    // The main mesh (found on the same object unless set) and the shadow mesh behind it.
    eng::Ref<tk::TextMesh> m_Text;
    eng::Ref<tk::TextMesh> m_Shadow;

    std::string text();
    void setText(std::string_view value);
    // Colours the main text only; a text that is not white keeps whatever shadow it had.
    void setColor(const eng::Color& c);

    void set_ShadowText();

private:
    tk::TextMesh* Main();
};
