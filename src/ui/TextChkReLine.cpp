/*
 * Shows a text on the object's own mesh and measures the drawn result, turning to wrapping only
 * when it is too wide. setText runs ProcessText when ShowMeshText returns true, and ProcessText
 * then passes the text on to the TextLabel of the same object.
 */
#include "ui/TextChkReLine.h"

#include "engine/Object.h"
#include "platform/Log.h"
#include "toolkit/TextMesh.h"
#include "ui/MeshText.h"
#include "ui/TextLabel.h"

tk::TextMesh* TextChkReLine::Mesh() {
    if (!m_TextMesh.get() && object()) {
        if (auto* found = GetComponent<tk::TextMesh>()) m_TextMesh = found;
    }
    return m_TextMesh.get();
}

TextLabel* TextChkReLine::Label() {
    if (!m_TextLabel.get() && object()) {
        if (auto* found = GetComponent<TextLabel>()) m_TextLabel = found;
    }
    return m_TextLabel.get();
}

void TextChkReLine::setText(std::string_view value) {
    if (ShowMeshText(Mesh(), mText, value)) ProcessText();
}

void TextChkReLine::ProcessText() {
    tk::TextMesh* mesh = Mesh();
    if (!mesh || m_nMaxWidth == 0) return;
    // Unlike TextReSize, the limit is not scaled by the object's world scale.
    if (!(mesh->bounds().size.x > float(m_nMaxWidth))) return;
    TextLabel* label = Label();
    if (!label) {
        platform::Log::Error("TextChkReLine: no wrapping label on " + (object() ? object()->name() : std::string("?")));
        return;
    }
    // Font size and width are set before setText, because the label measures and wraps inside that
    // call. The size goes to the label's own mesh when it has one.
    if (m_nFontSize != 0) {
        tk::TextMesh* wrapped = label->textMesh.get() ? label->textMesh.get() : mesh;
        wrapped->setFontSize(m_nFontSize);
    }
    label->maxWidth = m_nMaxWidth;
    label->setText(mText);
}
