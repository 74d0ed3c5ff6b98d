/*
 * Turns a press dragged over the screen into a string of cell digits and compares it with the
 * known patterns. While the button is held, Update appends digits to one buffer; the first frame
 * after the release hands that buffer to Compare and empties it. TestObj is separate: its
 * coroutine waits, sends a request, and is started again from the answer, so the chain runs
 * through the network layer.
 */
#include "app/DebugManager.h"

#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "toolkit/TouchItem.h"
#include "ui/Tutorial.h"

namespace {
eng::Ref<DebugManager> g_live;
}  // namespace

DebugManager* DebugManager::live() { return g_live.get(); }

std::function<void(const std::string&)>& DebugManager::Trace() {
    static std::function<void(const std::string&)> trace;
    return trace;
}

// Example on 300 x 600: cells are 100 x 200, so point (250, 450) is column 2, row 2, and gives 2 *
// 3 + 2 + 1 = 9.
int DebugManager::GetTouchIndex(eng::Vector2 point, eng::Vector2 screen) {
    const int w = int(screen.x) / 3;
    const int h = int(screen.y) / 3;
    if (w <= 0 || h <= 0) return 0;
    const int column = int(point.x) / w;
    const int row = int(point.y) / h;
    return row * 3 + column + 1;
}

void DebugManager::Awake() { g_live = this; }

void DebugManager::OnDestroy() {
    // If a newer component has taken over g_live, the end of an older one must not clear it.
    if (g_live.get() == this) g_live.reset();
}

void DebugManager::Update() {
    const eng::Input& input = eng::Input::instance();
    if (input.GetMouseButton(0)) {
        const eng::Vector2 screen = input.screenSize();
        const int cell = GetTouchIndex(input.mousePosition(), screen);
        if (const int w = int(screen.x) / 3, h = int(screen.y) / 3; w > 0 && h > 0) {
            m_nXIndex = int(input.mousePosition().x) / w;
            // Holds the row already times 3 (0, 3, 6), unlike the plain column in m_nXIndex.
            m_nYIndex = int(input.mousePosition().y) / h * 3;
        }
        // Resting on one cell over many frames adds its digit once.
        if (cell != 0 && cell != SaveIndexCheck) {
            SaveIndexCheck = cell;
            // At 12 characters one more cell still gets in, so a trace running on past a 12-digit
            // pattern no longer equals it.
            if (Password.size() <= kRecordLimit) Password += std::to_string(cell);
        }
        return;
    }
    // Zero means no cell was recorded since the last release, so idle frames stop here.
    if (SaveIndexCheck == 0) return;
    if (Password.size() >= kMinimumLength) Compare();
    Password.clear();
    SaveIndexCheck = 0;
}

void DebugManager::Note(const char* what) {
    if (auto& trace = Trace()) trace(std::string("debug: ") + what);
}

void DebugManager::Compare() {
    m_lastCompared = Password;
    if (Password == kUnlock) {
        GameData::Debug_ChannelIn = true;
        m_bDebugFlag = true;
        Note("unlock");
        Note("channel");
        return;
    }
    // The unlock pattern is tested above this line because it is what sets the flag; the others
    // are ignored until then.
    if (!m_bDebugFlag) return;
    if (Password == kChannel) {
        GameData::Debug_ChannelIn = true;
        Note("channel");
    } else if (Password == kVersion) {
        GameData::Debug_VersionIn = true;
        Note("version");
    } else if (Password == kDebugLog) {
        TextData::debug = true;
        Note("log");
    } else if (Password == kEndTutorial) {
        Note("tutorial");
        Tutorial::instance().TutoEnd();
    }
}

// ---- TestObj ----

void TestObj::Start() {
    if (tk::TouchItem* button = m_TestBtn.get()) button->AddClick([this] { TestBtnClick(); });
}

void TestObj::TestBtnClick() {
    bRun = !bRun;
    platform::Log::Error("TestBtnClick");
    StartRoutine(Resend());
}

void TestObj::Next() {
    // The routine belongs to this component: destroyed, the chain ends with it.
    StartRoutine(Resend());
}

eng::Routine TestObj::Resend() {
    // The switch is read only here: turned off during the wait, the pending request still goes
    // out, and the chain ends at the next turn.
    if (!bRun) co_return;
    co_await eng::WaitSeconds(kTurnSeconds);
    // The answer can come after the component is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    eng::Ref<TestObj> self(this);
    auto turn = [self](const JsonValue&) {
        if (TestObj* t = self.get()) t->Next();
    };
    // The same callback fills both places, so whichever is called starts the next turn.
    NetManager::instance().SendBloodsChallengersList(turn, turn);
}
