#include "toolkit/TextInput.h"

#include <cstddef>

#include "engine/Input.h"
#include "engine/Object.h"

namespace tk {

namespace {
size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
void PopChar(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

void TextInput::setText(std::string text) {
    m_text.clear();
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        if (maxLength > 0 && CharCount(m_text) >= size_t(maxLength)) break;
        m_text.append(text, i, len);
        i += len;
    }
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
