/*
 * Forwards text and colour to the main mesh and copies its text, sizes and place to the shadow
 * whenever the text is set.
 */
#include "ui/FontShadow.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "toolkit/TextMesh.h"

// Keeps the mesh once found; until then each call looks again.
tk::TextMesh* FontShadow::Main() {
    if (!m_Text.get() && object()) {
        if (auto* found = GetComponent<tk::TextMesh>()) m_Text = found;
    }
    return m_Text.get();
}

std::string FontShadow::text() {
    tk::TextMesh* main = Main();
    return main ? main->text() : std::string();
}

void FontShadow::setText(std::string_view value) {
    if (tk::TextMesh* main = Main()) main->setText(value);
    // Must follow the main text's change, because the shadow copies from the main mesh.
    set_ShadowText();
}

void FontShadow::setColor(const eng::Color& c) {
    if (tk::TextMesh* main = Main()) main->setColor(c);
}

void FontShadow::set_ShadowText() {
    tk::TextMesh* main = Main();
    if (!main || main->color() != eng::Color::white()) return;
    tk::TextMesh* shadow = m_Shadow.get();
    if (!shadow) return;
    shadow->setFontSize(main->fontSize());
    shadow->setCharacterSize(main->characterSize());
    shadow->setText(main->text());
    if (shadow->object()) shadow->transform().setLocalPosition(kShadowOffset);
    shadow->setColor(eng::Color::black());
}
