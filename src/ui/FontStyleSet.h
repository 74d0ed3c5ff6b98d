#pragma once
// Sets text and colour on a font package's styled text, rebuilding its mesh only when one of them
// changes, so screens may set them every frame.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {
class GradientTextMesh;
}

class FontStyleSet : public eng::Component {
public:
    // Found on the same object unless set.
    eng::Ref<tk::GradientTextMesh> m_StyleText;
    std::string m_Text;
    eng::Color m_Color;

    const std::string& text() const { return m_Text; }
    void setText(std::string_view value);
    // The styled text's top colour.
    eng::Color color();
    void setColor(const eng::Color& c);

private:
    tk::GradientTextMesh* Style();
};
