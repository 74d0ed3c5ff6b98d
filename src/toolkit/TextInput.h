#pragma once
// A one-line text input: a click selects it; while selected it takes the frame's typed characters
// ("\b" deletes the last character, "\n" submits and deselects). `maxLength` 0 is unlimited;
// it counts UTF-8 characters, each stray byte as one, and a longer text is cut there.
#include <functional>
#include <string>

#include "toolkit/TouchItem.h"

namespace tk {

class TextInput : public TouchItem {
public:
    int maxLength = 0;
    std::function<void(const std::string&)> onSubmit;
    std::function<void(const std::string&)> onChange;

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    bool selected() const { return m_selected; }
    void setSelected(bool on) { m_selected = on; }

    void OnClick() override;
    void Update() override;

private:
    std::string m_text;
    bool m_selected = false;
};

}  // namespace tk
