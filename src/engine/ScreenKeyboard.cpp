/*
 * Holds one keyboard in a shared slot and feeds it typed characters through a listener on Input.
 * Open replaces the slot's keyboard, TakeInput adds to its text until a newline or the back key
 * closes it, and current() then empties the slot.
 */
#include "engine/ScreenKeyboard.h"

#include "engine/Input.h"

namespace eng {

namespace {

std::shared_ptr<ScreenKeyboard>& Slot() {
    static std::shared_ptr<ScreenKeyboard> open;
    return open;
}

}  // namespace

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Open(std::string text, Options options) {
    // The static initialiser runs once, so repeated opens add a single listener.
    static const bool listening = [] {
        Input::instance().AddListener([] { TakeInput(); });
        return true;
    }();
    (void)listening;
    if (auto& before = Slot()) before->Close();
    auto keyboard = std::make_shared<ScreenKeyboard>();
    keyboard->m_text = std::move(text);
    keyboard->m_options = options;
    Slot() = keyboard;
    return keyboard;
}

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Open(std::string text) { return Open(std::move(text), Options()); }

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::current() {
    auto& open = Slot();
    // Only the slot lets go; the opener's shared pointer still gives the final text and done
    // state.
    if (open && !open->m_active) open.reset();
    return open;
}

void ScreenKeyboard::TakeInput() {
    std::shared_ptr<ScreenKeyboard> k = current();
    if (!k) return;
    Input& input = Input::instance();
    if (input.takeBackKey()) {
        k->Close();
        input.takeInputString();
        return;
    }
    for (char c : input.takeInputString()) {
        // A newline confirms in multiline mode too, and the rest of the batch is dropped: "ab\ncd"
        // adds only "ab".
        if (c == '\n') {
            k->m_done = true;
            k->Close();
            return;
        }
        if (!k->m_options.multiline && c == '\r') continue;
        k->m_text += c;
    }
}

}  // namespace eng
