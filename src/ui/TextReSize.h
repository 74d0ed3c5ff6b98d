#pragma once
// Shrinks a text mesh's font size so its text fits m_nMaxWidth (0: no fitting), scaled by the
// object's world scale.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class TextMesh;
}

class TextReSize : public eng::Component {
public:
    int m_nMaxWidth = 0;
    eng::Ref<tk::TextMesh> m_TextMesh;
    // When not 0, the size every fit starts from (so a shorter text grows back).
    int m_nFontSize = 0;

    void Awake() override { ProcessText(); }

    const std::string& text() const { return mText; }
    void setText(std::string_view value);
    eng::Color color();
    void setColor(const eng::Color& c);

    void ProcessText();

private:
    tk::TextMesh* Mesh();
    std::string mText;
};

// A label under `parent` whose text shrinks to fit maxWidth.
eng::Object* FittingLabel(eng::Object* parent, std::string name, eng::Vector3 pos, int maxWidth);
