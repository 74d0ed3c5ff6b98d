#pragma once
// The hidden debug mode: whoever holds the device draws patterns on an invisible 3 x 3 grid over
// the whole screen. The unlock pattern opens the mode (and lets the title start on a server in
// maintenance); once open, further patterns switch on the other debug features. Nothing on screen
// shows that the mode exists. The component sits on the application object, so the mode and its
// switches last as long as the process, through restarts.
//
// TestObj: a developer button that asks for the league's challenger list over and over; no
// shipped layout holds one.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace tk {
class TouchItem;
}

class DebugManager : public eng::Component {
public:
    // The patterns, as the cells' digits (1 bottom-left … 9 top-right). No cell twice in a row:
    // the reader records a cell only when it differs from the last.
    static constexpr std::string_view kUnlock = "123654789632";
    static constexpr std::string_view kChannel = "1478963";
    static constexpr std::string_view kVersion = "3698741";
    static constexpr std::string_view kDebugLog = "159753";
    static constexpr std::string_view kEndTutorial = "789654123698";
    // Cells are appended while the buffer holds at most this many characters.
    static constexpr size_t kRecordLimit = 12;
    static constexpr size_t kMinimumLength = 3;

    // The one on the application object, or null.
    static DebugManager* live();
    // Receives "debug: <switch>" as a pattern switches something on (the client's --trace).
    static std::function<void(const std::string&)>& Trace();

    // The cell under a screen point (pixels, y from the bottom) of a W x H screen: columns and
    // rows by whole-number division by W / 3 and H / 3, so the last pixels of a screen whose size
    // is no multiple of 3 read as a fourth column or row. 0 when the screen is too small to split.
    static int GetTouchIndex(eng::Vector2 point, eng::Vector2 screen);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool unlocked() const { return m_bDebugFlag; }
    // The last pattern that was compared (3 cells or more), for tests and the developer.
    const std::string& lastCompared() const { return m_lastCompared; }

    int SaveIndexCheck = 0;
    std::string Password;
    int m_nXIndex = 0;
    int m_nYIndex = 0;

private:
    void Compare();
    static void Note(const char* what);

    bool m_bDebugFlag = false;
    std::string m_lastCompared;
};

class TestObj : public eng::Component {
public:
    // Between one answer and the next request.
    static constexpr float kTurnSeconds = 0.5f;

    void Start() override;
    // Flips the repeat switch and starts a chain; a press while a turn waits starts a second one.
    void TestBtnClick();

    eng::Ref<tk::TouchItem> m_TestBtn;
    bool bRun = false;

private:
    eng::Routine Resend();
    void Next();
};
