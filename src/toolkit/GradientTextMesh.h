#pragma once
// The styled text mesh of a font package: text drawn with a vertical colour gradient (top and
// bottom colour). Changes only mark it dirty; the mesh is rebuilt when asked, and the rebuilds are
// counted so that callers who avoid needless rebuilds can be checked.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tk {

class GradientTextMesh : public eng::Component {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string_view text) { m_text.assign(text); }
    const eng::Color& topColor() const { return m_top; }
    void setTopColor(const eng::Color& c) { m_top = c; }
    const eng::Color& bottomColor() const { return m_bottom; }
    void setBottomColor(const eng::Color& c) { m_bottom = c; }

    void SetDirty() { m_dirty = true; }
    bool dirty() const { return m_dirty; }
    // Builds the drawn mesh from the current text and colours.
    void RebuildMesh();

    // What the last rebuild drew.
    const std::string& builtText() const { return m_builtText; }
    const eng::Color& builtTopColor() const { return m_builtTop; }
    const eng::Color& builtBottomColor() const { return m_builtBottom; }
    int rebuildCount() const { return m_rebuilds; }

private:
    std::string m_text;
    eng::Color m_top = eng::Color::white();
    eng::Color m_bottom = eng::Color::white();
    bool m_dirty = false;
    std::string m_builtText;
    eng::Color m_builtTop = eng::Color::white();
    eng::Color m_builtBottom = eng::Color::white();
    int m_rebuilds = 0;
};

}  // namespace tk
