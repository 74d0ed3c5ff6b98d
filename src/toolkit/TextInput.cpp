#include "toolkit/TextInput.h"

#include <cstddef>
#include <utility>

#include "engine/Input.h"
#include "engine/Object.h"
#include "platform/Utf8.h"

namespace tk {

namespace {
void PopChar(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

void TextInput::setText(std::string text) {
    // Counted as the field check counts: a byte outside well-formed UTF-8 is one character, so
    // no paste of stray bytes gets past the bound.
    if (maxLength > 0) text.resize(platform::Utf8Prefix(text, size_t(maxLength)).size());
    m_text = std::move(text);
    if (onChange) onChange(m_text);
}

void TextInput::OnClick() {
    for (TextInput* other : eng::FindObjectsOfType<TextInput>())
        if (other != this) other->m_selected = false;
    m_selected = true;
    TouchItem::OnClick();
}

void TextInput::Update() {
    if (!m_selected) return;
    const std::string& typed = eng::Input::instance().inputString();
    if (typed.empty()) return;
    std::string next = m_text;
    bool submit = false;
    for (char ch : typed) {
        if (ch == '\n' || ch == '\r') {
            submit = true;
            break;
        }
        if (ch == '\b') PopChar(next);
        else next.push_back(ch);
    }
    if (next != m_text) setText(next);
    if (submit) {
        m_selected = false;
        if (onSubmit) onSubmit(m_text);
    }
}

}  // namespace tk
