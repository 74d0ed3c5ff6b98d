#include "ui/TextReSize.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "ui/MeshText.h"

tk::TextMesh* TextReSize::Mesh() {
    if (!m_TextMesh.get() && object()) {
        if (auto* found = GetComponent<tk::TextMesh>()) m_TextMesh = found;
    }
    return m_TextMesh.get();
}

void TextReSize::setText(std::string_view value) {
    if (ShowMeshText(Mesh(), mText, value)) ProcessText();
}

eng::Color TextReSize::color() {
    tk::TextMesh* mesh = Mesh();
    return mesh ? mesh->color() : eng::Color();
}

void TextReSize::setColor(const eng::Color& c) {
    if (tk::TextMesh* mesh = Mesh()) mesh->setColor(c);
}

void TextReSize::ProcessText() {
    tk::TextMesh* mesh = Mesh();
    if (!mesh || m_nMaxWidth == 0) return;
    if (m_nFontSize != 0) mesh->setFontSize(m_nFontSize);
    const int limit = int(transform().lossyScale().x * float(m_nMaxWidth));
    const float width = mesh->bounds().size.x;
    if (width > float(limit)) {
        // A mesh at size 0 draws at the font's default size, so that is the size being shrunk;
        // and a size of 0 would mean "default" again, so the smallest result is 1.
        const int current = mesh->font().EffectiveSize(mesh->fontSize());
        const int size = int(float(limit) / width * float(current));
        mesh->setFontSize(std::max(size, 1));
    }
}

eng::Object* FittingLabel(eng::Object* parent, std::string name, eng::Vector3 pos, int maxWidth) {
    eng::Object* o = tk::Layouts::Label(parent, std::move(name), pos);
    o->AddComponent<TextReSize>()->m_nMaxWidth = maxWidth;
    return o;
}
