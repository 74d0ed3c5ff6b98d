#pragma once
// The device's on-screen keyboard, one open at a time. While open it takes every frame's typed
// text from eng::Input (no text input sees it) and the back key: "\n" confirms it (done), the back
// key closes it unconfirmed. Whoever opened it polls text(), done() and active() once a frame.
#include <memory>
#include <string>

namespace eng {

class ScreenKeyboard {
public:
    struct Options {
        bool autocorrection = false;
        bool multiline = false;
        bool secure = false;
        bool alert = false;
        bool hideInput = false;
    };

    // Closes the keyboard open before (unconfirmed) and opens a new one.
    static std::shared_ptr<ScreenKeyboard> Open(std::string text, Options options);
    static std::shared_ptr<ScreenKeyboard> Open(std::string text);
    // The keyboard open now, or null.
    static std::shared_ptr<ScreenKeyboard> current();

    const std::string& text() const { return m_text; }
    bool done() const { return m_done; }
    bool active() const { return m_active; }
    const Options& options() const { return m_options; }
    void Close() { m_active = false; }

    // Applies this frame's input to the open keyboard (run by an eng::Input listener).
    static void TakeInput();

private:
    std::string m_text;
    Options m_options;
    bool m_done = false;
    bool m_active = true;
};

}  // namespace eng
