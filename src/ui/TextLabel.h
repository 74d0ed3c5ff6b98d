#pragma once
// The wrapping label: sits next to a text mesh and shows its text broken into lines no wider than
// maxWidth (0: no wrapping), with the text files' "\n" escapes turned into line breaks.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/TextSize.h"

namespace eng {
class Object;
}
namespace tk {
class TextMesh;
}

class TextLabel : public eng::Component {
public:
    int maxWidth = 0;
    int maxHeight = 0;
    // Found on the same object when the label wakes, unless the layout set it.
    eng::Ref<tk::TextMesh> textMesh;
    std::unique_ptr<TextSize> textSize;
    // The text shown; a layout may preset it and it is shown when the label wakes.
    std::string outText;

    void Awake() override { Init(); }
    void Init();

    // The current text: the wrapped form once shown.
    const std::string& text() const { return mText; }
    void setText(std::string_view value);

    void ProcessText();
    void reset_Size();

    float GetWidthSize() const;
    float GetHeightSize() const;
    int lineNum() const;

private:
    tk::TextMesh* Mesh();
    std::string mText;
};

// How many times `find` occurs in `text`, each search one character past the previous hit; the
// count stops at 7. The typed reveals (the talk box, the comic) count the colour tags they cut with it.
int TextMarkCount(std::string_view text, std::string_view find);

// A label under `parent` whose text wraps at maxWidth; `centred` anchors it at its centre.
eng::Object* WrappingLabel(eng::Object* parent, std::string name, eng::Vector3 pos, int maxWidth, bool centred = false);
