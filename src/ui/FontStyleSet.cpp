/*
 * Compares each new text or colour with the last one applied and passes only changes on to the
 * styled mesh.
 */
#include "ui/FontStyleSet.h"

#include "engine/Object.h"
#include "toolkit/GradientTextMesh.h"

tk::GradientTextMesh* FontStyleSet::Style() {
    if (!m_StyleText.get() && object()) {
        if (auto* found = GetComponent<tk::GradientTextMesh>()) m_StyleText = found;
    }
    return m_StyleText.get();
}

void FontStyleSet::setText(std::string_view value) {
    if (value == m_Text) return;
    tk::GradientTextMesh* style = Style();
    if (!style) return;
    style->setText(value);
    style->SetDirty();
    style->RebuildMesh();
    // Stored only once the mesh has taken the text, so a call without a mesh can be repeated with
    // the same value.
    m_Text.assign(value);
}

eng::Color FontStyleSet::color() {
    tk::GradientTextMesh* style = Style();
    return style ? style->topColor() : eng::Color();
}

void FontStyleSet::setColor(const eng::Color& c) {
    if (c == m_Color) return;
    tk::GradientTextMesh* style = Style();
    if (!style) return;
    // Equal top and bottom colours give a plain fill.
    style->setTopColor(c);
    style->setBottomColor(c);
    style->RebuildMesh();
    m_Color = c;
}
