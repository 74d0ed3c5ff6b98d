#pragma once
// Shows a text on one line while it fits m_nMaxWidth and hands it to the companion wrapping label
// when it does not.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace tk {
class TextMesh;
}
class TextLabel;

class TextChkReLine : public eng::Component {
public:
    int m_nMaxWidth = 0;
    eng::Ref<tk::TextMesh> m_TextMesh;
    eng::Ref<TextLabel> m_TextLabel;
    // When not 0, the font size of the wrapped form.
    int m_nFontSize = 0;
    std::string TextText;

    const std::string& text() const { return mText; }
    void setText(std::string_view value);

    void ProcessText();

private:
    tk::TextMesh* Mesh();
    TextLabel* Label();
    std::string mText;
};
