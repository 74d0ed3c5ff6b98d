/*
 * Plays a scripted tutorial: ParseScript turns JSON rows into steps and indexes the start points
 * by key, a start method puts TutoNowIndex on a start point, and TutoNext walks on until a step
 * has to wait. A waiting step is continued by Update (a delay ran out or the target was tapped),
 * by the end of a talk line, by NetRecvNext or SetMissionPopupCloseNext, or by a step handler.
 * TutoNowIndex is the shared state, -1 when idle; handlers may change it, so the code compares it
 * with a saved index after running one. The shield, dark sheet, arrow and pointers are built on
 * demand, survive scene loads, and are destroyed by TutoEnd or OnDestroy.
 */
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/ScreenParts.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/Main.h"
#include "app/ResourceManager.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "data/context/GameContext.h"
#include "net/LobbyManager.h"
#include "data/text/SupportLanguage.h"
#include "data/wire/Json.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoHandlers.h"
#include "screens/lobby/tutorial/TutoPointers.h"
#include "screens/lobby/tutorial/UITalkManager.h"
#include "screens/stages/WorldMapUI.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Layouts.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {
GameContext::Scene<TutoManager> g_instance("TutoManager");

constexpr std::string_view kNickname = "(%NICKNAME)";
constexpr const char* kNarratorFormat = "<color=#00ff24>";
constexpr const char* kNarratorClose = "</color>";
// ParseScript relies on this order: 0 is the kind, 1 to 3 are the handler slots, 4 is the unit
// index.
const char* const kColumns[] = {"Kind", "Start", "Update", "End", "Idx"};

// Indexed by the numeric value of TutoKind, so the order must follow the enum.
const char* const kKindNames[] = {"NONE",         "TALK_TUTO",        "TUTO_VIDEO",    "TOUCH_BTN",
                                  "TUTO_END",     "TUTO_STARTPOINT",  "TUTO_DELAY",    "TUTO_DELAY_TOUCH",
                                  "ARROW_DELAY",  "TUTO_RESERVATION", "TOUCH_SHILED_SEC",
                                  "TUTO_NEXTSTART_RESERVATION"};

// A script cell as an integer: a JSON number or a numeric string. Empty string: absent. Anything
// else (null, a word, a fraction of a number written as text, an object) is faulty.
enum class Cell { Empty, Number, Faulty };
// Writes out only when the result is Number. "12" and "+7" give 12 and 7, the JSON number 2.7 is
// cut to 2, and the text "1.5" is faulty.
Cell ReadCell(const JsonValue& v, int& out) {
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return Cell::Faulty;
        out = int(n);
        return Cell::Number;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Checked before the cast, since converting a float outside the int range is undefined
        // behaviour.
        if (!std::isfinite(d) || d < INT32_MIN || d > INT32_MAX) return Cell::Faulty;
        out = int(d);
        return Cell::Number;
    }
    if (!v.is_string()) return Cell::Faulty;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty()) return Cell::Empty;
    std::size_t i = 0;
    if (s[0] == '-' || s[0] == '+') i = 1;
    // Rejects a lone sign, and more than ten digits, which also keeps the int64 sum below from
    // overflowing.
    if (i >= s.size() || s.size() - i > 10) return Cell::Faulty;
    int64_t n = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return Cell::Faulty;
        n = n * 10 + (s[i] - '0');
    }
    if (s[0] == '-') n = -n;
    // Ten digits can still be too large: "2147483648" fails here, while "-2147483648" just fits.
    if (n < INT32_MIN || n > INT32_MAX) return Cell::Faulty;
    out = int(n);
    return Cell::Number;
}

// A text read as a number of seconds; 0 when it is none.
float Seconds(const std::string& text) {
    // strtof reads the leading number and ignores what follows, so "1.5s" gives 1.5.
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v)) return 0.f;
    return v;
}

// Follows the rules of a script cell, but turns an empty or faulty text into 0 instead of
// reporting it.
int WholeNumber(const std::string& text) {
    int v = 0;
    JsonValue cell = text;
    return ReadCell(cell, v) == Cell::Number ? v : 0;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern cannot
// loop. The pattern must not be empty, because it would match for ever.
void ReplaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
}  // namespace

// The kind is cast from whatever integer the script holds, so a value outside the table is shown
// as "?".
std::string_view TutoKindName(TutoKind kind) {
    const int v = int(kind);
    return v >= 0 && v < int(std::size(kKindNames)) ? kKindNames[v] : std::string_view("?");
}

// ---- touch targets ----

TutoBtnClass* TutoData::touchObj() const {
    // Looked up on each call rather than stored, so a button registered after the script was
    // parsed, or registered again, is still found.
    TutoManager* m = TutoManager::live();
    return m ? m->FindBtn(TouchIndex) : nullptr;
}

TutoBtnClass& TutoBtnClass::SetViewCamera(eng::Camera* camera) {
    ViewCamera = camera;
    return *this;
}

// Gives the place where the interface should point at the target. Without a view camera that is
// the object's own position; with one, the point is projected to the screen and from there into
// GUI space, then shifted: (100, 50) becomes (70, 40).
eng::Vector3 TutoBtnClass::position() const {
    eng::Object* o = Obj.get();
    if (!o) return {};
    const eng::Vector3 world = o->transform().position();
    eng::Camera* view = ViewCamera.get();
    if (!view) return world;
    const eng::Vector3 screen = view->WorldToScreenPoint(world);
    eng::Vector3 p{screen.x, screen.y, 0.f};
    // With no GUI camera the raw screen coordinates are kept.
    if (tk::GUICamera* gui = tk::GUICamera::Main()) p = gui->ScreenToWorldPoint({screen.x, screen.y});
    return {p.x - 30.f, p.y - 10.f, 0.f};
}

// Fires the target's click from code, because the block sheet lies in front of the controls and
// catches the real touch. A target without the matching component does nothing.
void TutoBtnClass::TouchEvent() {
    eng::Object* o = Obj.get();
    if (!o) return;
    if (TuochScriptType == 1) {
        if (tk::Toggle* t = o->GetComponent<tk::Toggle>()) t->FireClick(0);
        return;
    }
    if (tk::TouchItem* t = o->GetComponent<tk::TouchItem>()) t->FireClick(EventKind);
}

// ---- the engine ----

TutoManager* TutoManager::live() {
    // An object already marked for destruction counts as gone, so instance() builds a new engine
    // instead of handing out a dying one.
    TutoManager* m = g_instance.get();
    return m && m->object() && !m->object()->pendingDestroy() ? m : nullptr;
}

TutoManager& TutoManager::instance() {
    if (TutoManager* m = live()) return *m;
    eng::Object* o = eng::Object::Create("TutoManager");
    if (Main* main = Main::live(); main && main->object()) o->SetParent(main->object(), false);
    o->DontDestroyOnLoad();
    TutoManager* m = o->AddComponent<TutoManager>();
    g_instance.set(m);
    return *m;
}

void TutoManager::Awake() {
    object()->DontDestroyOnLoad();
    // No shield at first. The earliest moment rather than the current one: the engine is made
    // before the game clock takes the server's time, and a clock that then moves back would hold
    // the talk boxes' taps until it caught up.
    TouchBlockTimer = eng::DateTime::MinValue;
}

// The overlays are objects of their own, not children of the engine, so they would outlive it if
// they were not destroyed here.
void TutoManager::OnDestroy() {
    for (eng::Ref<eng::Object>* o : {&BlockObj, &DrawImg})
        if (eng::Object* obj = o->get()) eng::Object::Destroy(obj);
    if (TutoArrowUi* a = ArrowUi.get()) eng::Object::Destroy(a->object());
    DeleteFingerObj();
    g_instance.forget(this);
}

// An empty function means no tracing; TraceLine checks for that on each line.
std::function<void(const std::string&)>& TutoManager::Trace() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

// Keeps each trace entry on a single line even when a talk text contains line breaks or tabs.
std::string TutoManager::EscapeTrace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

void TutoManager::TraceLine(const std::string& line) const {
    if (auto& sink = Trace()) sink(line);
}

// Null when idle and when the index is past the last row. The pointer goes into the step list, so
// it is only good until the script is parsed again.
TutoData* TutoManager::TutoNowData() {
    if (TutoNowIndex < 0 || TutoNowIndex >= int(TutoDataList.size())) return nullptr;
    return &TutoDataList[std::size_t(TutoNowIndex)];
}
const TutoData* TutoManager::TutoNowData() const { return const_cast<TutoManager*>(this)->TutoNowData(); }

bool TutoManager::CheckGet_CompulsionTuto() const { return UserMain::instance().get_StageStarNum(65) <= 0; }

TutoBtnClass& TutoManager::BtnAdd(int id, eng::Object* obj) {
    TutoBtnClass& b = TutoObject[id];
    // Registering an id again starts from a blank entry, so the camera, flags and offset of the
    // earlier button do not carry over. The caller sets its own through the returned reference.
    b = TutoBtnClass();
    b.Obj = obj;
    return b;
}

TutoBtnClass* TutoManager::FindBtn(int id) {
    auto it = TutoObject.find(id);
    return it == TutoObject.end() ? nullptr : &it->second;
}

// ---- the script ----

void TutoManager::LoadData() {
    // Parses once and then keeps the steps. A missing or unusable script leaves the list empty, so
    // the next call tries again.
    if (!TutoDataList.empty()) return;
    auto text = ResourceManager::LoadLocalText(CurrentLanguage::Get(), ScriptName);
    if (!text) {
        TutoEvent.clear();
        RegisterTutoHandlers(*this);
        StoryTutoPoint.clear();
        platform::Log::Warning("TutoManager: no tutorial script " + std::string(ScriptName));
        return;
    }
    ParseScript(*text);
}

// Replaces the steps, the handler table and the start points together. Pointers to earlier steps
// become invalid.
void TutoManager::ParseScript(std::string_view text) {
    TutoDataList.clear();
    TutoEvent.clear();
    // Must come before the rows are read, because each step copies its handlers out of this table.
    RegisterTutoHandlers(*this);
    // Start points of an earlier script (another language) go with it.
    StoryTutoPoint.clear();
    JsonValue root;
    std::string error;
    // A broken document leaves no steps at all, whereas a broken row further down costs only that
    // row.
    if (!JsonParseBounded(text, root, kReplyJsonLimits, &error) || !root.is_array()) {
        platform::Log::Warning("TutoManager: tutorial script is not a JSON list of rows" +
                               (error.empty() ? std::string() : ": " + error));
        return;
    }
    TutoDataList.reserve(root.size());
    std::size_t rowNumber = 0;
    for (const JsonValue& row : root) {
        // Counts skipped rows too, so it can run ahead of the step index in the trace: after one
        // skipped row, script row 5 is step 4.
        const std::string where = "TutoManager: script row " + std::to_string(rowNumber++);
        if (!row.is_object()) {
            platform::Log::Warning(where + " skipped: not an object");
            continue;
        }
        int cells[5] = {0, 0, 0, 0, 0};
        Cell kinds[5] = {};
        bool faulty = false;
        for (int c = 0; c < 5 && !faulty; ++c) {
            auto it = row.find(kColumns[c]);
            // A column that is absent rejects the row, while an empty cell is accepted and means
            // no handler or no unit.
            if (it == row.end()) {
                platform::Log::Warning(where + " skipped: no \"" + kColumns[c] + "\"");
                faulty = true;
            } else if ((kinds[c] = ReadCell(*it, cells[c])) == Cell::Faulty) {
                platform::Log::Warning(where + " skipped: \"" + kColumns[c] + "\" is not a number");
                faulty = true;
            }
        }
        std::string text;
        if (!faulty) {
            // Optional, unlike the five columns. A bare number is turned into text, so 2.5 can
            // serve as a delay just like "2.5".
            if (auto it = row.find("Text"); it != row.end()) {
                if (it->is_string()) text = it->get<std::string>();
                else if (it->is_number()) text = it->dump();
                else {
                    platform::Log::Warning(where + " skipped: \"Text\" is not a text");
                    faulty = true;
                }
            }
        }
        // A row with an empty kind is dropped without a warning.
        if (faulty || kinds[0] == Cell::Empty) continue;
        TutoData step;
        // Not checked against the known kinds; EnterNext logs an unknown one when it reaches the
        // step.
        step.kind = TutoKind(cells[0]);
        voidDelTutoData* slots[3] = {&step.start, &step.update, &step.end};
        int* numbers[3] = {&step.DelStartIndex, &step.DelUpdateIndex, &step.DelEndIndex};
        for (int h = 0; h < 3; ++h) {
            if (kinds[h + 1] != Cell::Number) continue;
            const int n = cells[h + 1];
            // 7 looks up 7, while 9058 looks up 9000. The step keeps the full number, so the
            // shared handler can tell its variants apart.
            const int key = n < 1000 ? n : n / 1000 * 1000;
            if (auto it = TutoEvent.find(key); it != TutoEvent.end()) {
                *slots[h] = it->second;
                *numbers[h] = n;
            } else {
                platform::Log::Warning(where + ": no step handler " + std::to_string(n) + "; its \"" +
                                       kColumns[h + 1] + "\" slot stays empty");
            }
        }
        if (kinds[4] == Cell::Number && step.kind != TutoKind::TUTO_STARTPOINT) step.UnitIndex = cells[4];
        step.text = std::move(text);
        // For these kinds the text is the id of the button to point at. An arrow step then has its
        // text replaced by "2", which EnterNext reads as its delay: a text of "30" means button 30
        // shown for two seconds.
        if (step.kind == TutoKind::TOUCH_BTN || step.kind == TutoKind::ARROW_DELAY) {
            step.TouchIndex = WholeNumber(step.text);
            if (step.kind == TutoKind::ARROW_DELAY) step.text = "2";
        }
        // Taken before the push, so the stored value is the index this row is about to get. If a
        // key appears twice, the later row wins.
        if (step.kind == TutoKind::TUTO_STARTPOINT && !step.text.empty())
            StoryTutoPoint[step.text] = TutoDataList.size();
        TutoDataList.push_back(std::move(step));
    }
}

// ---- starting ----

void TutoManager::TutoStoryStartCheck(const std::string& key) {
    m_startChecks.push_back("TutoStoryStartCheck:" + key);
    ThirdPartyManager::instance().SendTutoKeyStartCheck(key);
    LoadData();
    auto it = StoryTutoPoint.find(key);
    // The third-party service has been told of the check by now, even if the key is unknown or the
    // start is refused here.
    if (it == StoryTutoPoint.end() || !Check_TutoStart(key)) return;
    // Points at the start row itself, and TutoNext moves on from there: with the start point at 12
    // the first step entered is 13. The start row's Start handler is therefore not run.
    TutoNowIndex = int(it->second);
    TutoKey = key;
    TraceLine("tuto: start " + EscapeTrace(key));
    CreateArrowSprite();
    CreateBlockObject();
    TutoNext();
}

// Only queues the key, and only if the script has such a start point. LevelLvUpTutoPlayCheck
// starts it once nothing is playing.
void TutoManager::TutoLvUpCheck(const std::string& key) {
    m_lvUpChecks.push_back(key);
    LoadData();
    if (StoryTutoPoint.count(key)) LvUpTutoKey.push_back(key);
}

// Starts at most one queued key per call. The key leaves the queue first, so one that is then
// refused is not tried again.
void TutoManager::LevelLvUpTutoPlayCheck() {
    if (IsPlay() || LvUpTutoKey.empty()) return;
    std::string key = std::move(LvUpTutoKey.front());
    LvUpTutoKey.pop_front();
    TutoStoryStartCheck(key);
}

// Starts a tutorial only if a reservation step named its key before. The reservation is used up
// even when the start is then refused.
void TutoManager::TutoReservationStart(const std::string& key) {
    m_startChecks.push_back("TutoReservationStart:" + key);
    auto it = TutoReservationData.find(key);
    if (it == TutoReservationData.end()) return;
    TutoReservationData.erase(it);
    TutoStoryStartCheck(key);
}

// Counts start points from zero: with start points at rows 0 and 8, n = 1 enters row 9 first.
// Unlike a start by key, it sets no TutoKey and does not ask Check_TutoStart.
void TutoManager::TutoStart(int n) {
    LoadData();
    int seen = 0;
    bool found = false;
    for (std::size_t i = 0; i < TutoDataList.size(); ++i) {
        if (TutoDataList[i].kind != TutoKind::TUTO_STARTPOINT) continue;
        if (seen++ == n) {
            TutoNowIndex = int(i);
            found = true;
            break;
        }
    }
    (void)found;  // fewer start points: the index stays (idle: the script's first row comes next)
    CreateArrowSprite();
    CreateBlockObject();
    CreateDarkObject();
    TutoNext();
}

// ---- stepping ----

void TutoManager::TutoNext() {
    // Kinds that go on at once are walked here rather than by calling back in, so a long run of
    // them cannot exhaust the stack. A shield is raised after the steps it let through.
    std::vector<int> shields;
    ++m_nextDepth;
    while (EnterNext(shields)) {
    }
    --m_nextDepth;
    // Set in reverse, so the earliest shield of the walk is the one that remains: steps of 3 and
    // then 5 seconds leave 3. The time counts from the end of the walk.
    for (auto it = shields.rbegin(); it != shields.rend(); ++it)
        TouchBlockTimer = TimeManager::GameNow().AddSeconds(double(*it));
}

// Leaves the current step and enters the next one. True means the entered step needs no waiting
// and the caller should go on at once; false means it waits, or the tutorial has moved or ended.
bool TutoManager::EnterNext(std::vector<int>& shields) {
    // Dropped first, so a reply the old step waited for cannot push the new step on.
    NetRecvWaitFlag = false;
    const bool wasPlaying = IsPlay();
    // Nothing is left when idle (-1), nor when standing on row 0, so an End handler on the first
    // row does not run.
    if (TutoNowIndex >= 1) {
        if (TutoData* now = TutoNowData()) {
            if (now->touchObj()) Set_RecoveryZ(*now);
            if (now->end) RunHandler(Phase::End, now->end, now->DelEndIndex, *now);
        }
    }
    // An end handler that ended the tutorial leaves it ended (not started again at the first row).
    if (wasPlaying && !IsPlay()) return false;
    ++TutoNowIndex;
    // An empty script ends here as well: -1 becomes 0, which is already the size.
    if (TutoNowIndex >= int(TutoDataList.size())) {
        platform::Log::Warning("TutoManager: the script ran past its last row without an end row; ending " +
                               (TutoKey.empty() ? std::string("the tutorial") : TutoKey));
        TutoEnd();
        return false;
    }
    const int index = TutoNowIndex;
    // Cleared before the Start handler runs, so a handler may set its own delay and the old one
    // cannot fire in this step.
    DelayTimer = 0.f;
    m_BattlMonIdx = 0;
    if (TutoTouchAni* f = FingerObj.get()) f->object()->SetActive(false);
    if (TutoLine* l = tutoArrowline.get()) l->object()->SetActive(false);
    TutoData* step = TutoNowData();
    {
        // Touch steps show their button id, because the text of an arrow step no longer holds it.
        std::string what = step->kind == TutoKind::TOUCH_BTN || step->kind == TutoKind::ARROW_DELAY
                               ? std::to_string(step->TouchIndex)
                               : EscapeTrace(step->text);
        TraceLine("tuto: " + std::to_string(index) + " " + std::string(TutoKindName(step->kind)) + " " + what);
    }
    if (step->start) {
        RunHandler(Phase::Start, step->start, step->DelStartIndex, *step);
        if (TutoNowIndex != index) return false;  // the handler moved on or ended the tutorial
        // Fetched again rather than trusting the pointer from before the handler ran.
        step = TutoNowData();
    }
    const TutoKind kind = step->kind;
    if (TutoArrowUi* a = ArrowUi.get()) a->object()->SetActive(kind == TutoKind::TOUCH_BTN || kind == TutoKind::ARROW_DELAY);
    // TUTO_DELAY_TOUCH is the one kind that leaves the game's controls open to the player while it
    // waits.
    ShowObj(BlockObj.get(), kind != TutoKind::TUTO_DELAY_TOUCH);
    {
        const TutoBtnClass* target = step->touchObj();
        // A touch step is dimmed unless its target is known and asks not to be raised; a target
        // not registered yet still gets the dark sheet.
        const bool dark = kind == TutoKind::TOUCH_BTN && !(target && !target->m_PosChangeFlag);
        if (dark) CreateDarkObject();
        ShowObj(DrawImg.get(), dark);
    }
    DeleteFingerObj();
    switch (kind) {
        // Waits without a timer, so something outside this switch, such as its Update handler, has
        // to move it on.
        case TutoKind::NONE: return false;
        case TutoKind::TALK_TUTO: {
            ReplaceAll(step->text, kNickname, UserMain::instance().playerNickName());
            // Unit 0 is the narrator, whose lines are coloured. The text is changed in the stored
            // step, so the prefix test also stops a second wrapping when the step is played again.
            if (step->UnitIndex == 0 && step->text.rfind("<color=", 0) != 0)
                step->text = kNarratorFormat + step->text + kNarratorClose;
            TalkDataPtr line = UITalkManager::instance().Add(step->text, step->UnitIndex);
            // A run of talk rows is queued in one go and only its last line calls back. With talk
            // rows 4 to 6, the End handlers of 4 and 5 run during the walk, not when the player
            // has read those lines.
            const bool nextTalk = index + 1 < int(TutoDataList.size()) &&
                                  TutoDataList[std::size_t(index + 1)].kind == TutoKind::TALK_TUTO;
            if (nextTalk) return true;
            if (line) line->EndDel = ui::Reply(this, &TutoManager::TutoNext);
            return false;
        }
        case TutoKind::TOUCH_BTN:
        case TutoKind::ARROW_DELAY: {
            if (kind == TutoKind::ARROW_DELAY) DelayTimer = Seconds(step->text);
            if (TutoNowIndex != index) return false;
            CreateBlockObject();
            CreateArrowSprite();
            if (TutoArrowUi* a = ArrowUi.get()) a->DataSetting(step);
            return false;
        }
        case TutoKind::TUTO_END: TutoEnd(); return false;
        case TutoKind::TUTO_DELAY:
        // Update only moves on when the timer falls from above zero, so a delay of 0 does not end
        // the step by itself.
        case TutoKind::TUTO_DELAY_TOUCH: DelayTimer = Seconds(step->text); return false;
        // Only remembered here; TutoReservationStart looks the key up later.
        case TutoKind::TUTO_RESERVATION: TutoReservationData.insert(step->text); return true;
        case TutoKind::TOUCH_SHILED_SEC: shields.push_back(WholeNumber(step->text)); return true;
        case TutoKind::TUTO_NEXTSTART_RESERVATION: TutoLvUpCheck(step->text); return true;
        // Passed through at once. A start point met in the middle of a run does not stop it.
        case TutoKind::TUTO_VIDEO:
        case TutoKind::TUTO_STARTPOINT: return true;
    }
    platform::Log::Warning("TutoManager: step " + std::to_string(index) + " has an unknown kind " +
                           std::to_string(int(kind)));
    return false;
}

// Works in a fixed order: the delay, the Update handler, then the tap on the target.
void TutoManager::Update() {
    if (!IsPlay()) return;
    if (DelayTimer > 0.f) {
        DelayTimer -= eng::Engine::instance().deltaTime();
        if (DelayTimer <= 0.f) {
            DelayTimer = 0.f;
            TutoNext();
        }
    }
    // Read after the delay, since TutoNext may have entered another step or ended the tutorial.
    TutoData* step = TutoNowData();
    if (!step) return;
    if (step->update) {
        const int index = TutoNowIndex;
        RunHandler(Phase::Update, step->update, step->DelUpdateIndex, *step);
        // The handler went on by itself, so a tap in this frame must not be applied to the step it
        // left.
        if (TutoNowIndex != index) return;
    }
    // TakeFrameTouch comes last because it uses up the frame's tap, which should happen only once
    // the tap is known to hit. Taps are ignored while a connection is busy.
    if (step->kind == TutoKind::TOUCH_BTN && !NetManager::instance().bConnecting && TouchCheck(*step) &&
        TakeFrameTouch()) {
        // The click goes out while the step is still current; TutoNext then lowers the button and
        // runs the End handler.
        if (TutoBtnClass* target = step->touchObj()) target->TouchEvent();
        TutoNext();
    }
}

// The first caller in a frame gets the tap and later ones are refused, so one press cannot
// complete two steps.
bool TutoManager::TakeFrameTouch() {
    const int64_t frame = eng::Engine::instance().frameCount();
    if (m_touchFrame == frame) return false;
    m_touchFrame = frame;
    return true;
}

bool TutoManager::TouchCheck(TutoData& step) {
    eng::Input& in = eng::Input::instance();
    if (!in.GetMouseButtonDown() || m_touchFrame == eng::Engine::instance().frameCount()) return false;
    TutoBtnClass* target = step.touchObj();
    // A target seen through a view camera is not hit-tested here, since its position is not in GUI
    // space.
    if (!target || target->ViewCamera.get()) return false;
    eng::Object* obj = target->Obj.get();
    if (!obj || !obj->activeInHierarchy()) return false;
    tk::GUICamera* cam = target->UiCameara.get() ? target->UiCameara.get() : tk::GUICamera::Main();
    const eng::Vector2 screen = in.mousePosition();
    const eng::Vector3 world = cam ? cam->ScreenToWorldPoint(screen) : eng::Vector3{screen.x, screen.y, 0.f};
    // Only touch items on the target object itself count; those on its children are passed over.
    for (tk::TouchItem* t : obj->GetComponentsInChildren<tk::TouchItem>())
        if (t->object() == obj && t->HitTest(world)) return true;
    return false;
}

void TutoManager::RunHandler(Phase phase, const voidDelTutoData& handler, int number, TutoData& step) {
    // A copy: the handler may end the tutorial or reload nothing, but the step's slot stays put.
    voidDelTutoData fn = handler;
    // Handlers can nest, as when one calls TutoNext, so the outer phase is put back afterwards.
    const Phase outer = m_phase;
    m_phase = phase;
    // Update handlers run each frame, so they are counted instead of filling the call list.
    if (phase == Phase::Update) ++TutoHandlerLog::updates()[number];
    else TutoHandlerLog::calls().push_back((phase == Phase::End ? "end " : "start ") + std::to_string(number));
    fn(number, step);
    m_phase = outer;
}

// ---- raising the target ----

void TutoManager::Set_TotuChangeBtnPosZ(TutoData& step) {
    TutoBtnClass* target = step.touchObj();
    if (!target || !target->m_PosChangeFlag) return;
    eng::Object* obj = target->Obj.get();
    if (!obj) return;
    // The depth is saved before the move, so call this once per step: a second call while the
    // button is raised would save the raised depth.
    step.TutoDefaultBtnPosZ = obj->transform().position().z;
    step.MoveZFlag = true;
    CreateDarkObject();
    // One unit nearer than the dark sheet: with the sheet at -50 the button goes to -51, and then
    // the button's own offset is added.
    const float darkZ = DrawImg.get() ? DrawImg.get()->transform().position().z : kDarkDepth;
    eng::Vector3 p = obj->transform().position();
    p.z = darkZ - 1.f;
    obj->transform().setPosition(p + target->ChangeBtnPos);
}

// Undoes the raise when the step is left. The flag is cleared first, so a second call does
// nothing, even if the object has gone meanwhile.
void TutoManager::Set_RecoveryZ(TutoData& step) {
    TutoBtnClass* target = step.touchObj();
    if (!target || !step.MoveZFlag || !target->m_PosChangeFlag) return;
    step.MoveZFlag = false;
    eng::Object* obj = target->Obj.get();
    if (!obj) return;
    eng::Vector3 p = obj->transform().position();
    p.z = step.TutoDefaultBtnPosZ;
    obj->transform().setPosition(p);
}

// ---- overlays ----

void TutoManager::ShowObj(eng::Object* obj, bool on) {
    // Skips objects already in the wanted state, so they are not switched again at each step.
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

namespace {
// An overlay sheet over the interface at its depth (the GUI camera looks along x = -2000).
eng::Object* MakeSheet(const char* path, float depth) {
    // The defaults must be registered before Instantiate can build from them.
    RegisterTutoLayouts();
    eng::Object* o = tk::Layouts::Instantiate(path);
    if (!o) return nullptr;
    o->DontDestroyOnLoad();
    o->transform().setPosition({-2000.f, 0.f, depth});
    return o;
}
}  // namespace

void TutoManager::CreateBlockObject() {
    if (!BlockObj.get()) BlockObj = MakeSheet(BlockLayoutPath, kBlockDepth);
}

void TutoManager::CreateDarkObject() {
    if (DrawImg.get()) return;
    eng::Object* o = MakeSheet(DarkLayoutPath, kDarkDepth);
    if (!o) return;
    // Starts hidden; EnterNext shows it when a step calls for dimming.
    o->SetActive(false);
    DrawImg = o;
}

void TutoManager::CreateArrowSprite() {
    if (ArrowUi.get()) return;
    RegisterTutoLayouts();
    eng::Object* o = tk::Layouts::Instantiate(TutoArrowUi::LayoutPath);
    if (!o) return;
    o->DontDestroyOnLoad();
    o->transform().setPosition({0.f, 0.f, 0.f});
    TutoArrowUi* a = o->GetComponent<TutoArrowUi>();
    if (!a) a = o->AddComponent<TutoArrowUi>();
    // Bound by hand once the object is complete, before DataSetting can use it.
    a->Bind();
    o->SetActive(false);
    ArrowUi = a;
}

namespace {
// A handler's pointer: the one shown, or a new one from its layout.
template <class T>
T* MakePointer(eng::Ref<T>& kept) {
    // One pointer of each type is kept. A handler that asks again gets the same one, switched back
    // on, since EnterNext hides it when a step begins.
    if (T* p = kept.get()) {
        p->object()->SetActive(true);
        return p;
    }
    RegisterTutoLayouts();
    eng::Object* o = tk::Layouts::Instantiate(T::LayoutPath);
    if (!o) return nullptr;
    o->DontDestroyOnLoad();
    T* p = o->GetComponent<T>();
    if (!p) p = o->AddComponent<T>();
    p->Bind();
    kept = p;
    return p;
}
}  // namespace

TutoTouchAni* TutoManager::CreateFingerObj() { return MakePointer(FingerObj); }

TutoLine* TutoManager::CreateLineObj() { return MakePointer(tutoArrowline); }

// The references are cleared at once instead of waiting for the destruction, so the next request
// builds a fresh pointer.
void TutoManager::DeleteFingerObj() {
    if (TutoTouchAni* f = FingerObj.get()) eng::Object::Destroy(f->object());
    FingerObj = nullptr;
    if (TutoLine* l = tutoArrowline.get()) eng::Object::Destroy(l->object());
    tutoArrowline = nullptr;
    TouchCnt = 0;
}

// ---- ending ----

void TutoManager::TutoEnd() {
    if (!TutoKey.empty()) ThirdPartyManager::instance().sendTutoCom(TutoKey);
    if (!IsPlay()) return;
    TraceLine("tuto: end " + TutoKey);
    // Set before anything below runs, so the callback and the checks that follow see an idle
    // engine and can start another tutorial.
    TutoNowIndex = -1;
    DelayTimer = 0.f;
    NetRecvWaitFlag = false;
    m_BattlMonIdx = 0;
    if (TutoArrowUi* a = ArrowUi.get()) {
        // Hidden first, because a destroyed object can linger for a while as pending.
        a->object()->SetActive(false);
        eng::Object::Destroy(a->object());
    }
    ArrowUi = nullptr;
    for (eng::Ref<eng::Object>* ref : {&BlockObj, &DrawImg}) {
        if (eng::Object* o = ref->get()) {
            o->SetActive(false);
            eng::Object::Destroy(o);
        }
        *ref = nullptr;
    }
    DeleteFingerObj();
    if (UITalkManager* talk = UITalkManager::live()) talk->DeleteTuto();
    if (TutoEndDel) {
        // Called through a copy, so the callback may replace or clear TutoEndDel while it runs.
        std::function<void()> fn = TutoEndDel;
        fn();
    }
    Main& main = Main::instance();
    if (main.mainState == MainState::Menu) {
        // Queued level-up tutorials wait as long as a reservation is open.
        if (TutoReservationData.empty()) LevelLvUpTutoPlayCheck();
        // Asked again because the line above may just have started the next tutorial.
        if (!IsPlay() && UIManager::exists()) {
            UIBase* top = UIManager::instance().NowUiBase();
            if (top && top->uiInfoType() == UI_InfoType::NormalWorld) WorldMapUI::Chueck_ArrowView();
        }
    } else if (PauseFlag && BattleManager::instance().isPauseBattle()) {
        // In battle, resume only if the pause was flagged, and clear the flag so that it happens
        // once.
        PauseFlag = false;
        BattleManager::instance().TutoResume_Battle();
    }
}

void TutoManager::NetRecvNext() {
    // A reply counts once, and only if the current step asked for it; EnterNext drops the flag
    // when the step changes.
    if (!NetRecvWaitFlag) return;
    NetRecvWaitFlag = false;
    TutoNext();
}

void TutoManager::SetMissionPopupCloseNext() {
    // Works once per request as well, so closing the popup at other times moves nothing.
    if (!MissionCloseFlag) return;
    MissionCloseFlag = false;
    DelayTimer = 0.f;
    TutoNext();
}

void TutoManager::TutoShowHide(bool show) {
    m_showHides.push_back(show);
    if (!IsPlay()) return;
    eng::Object* objs[4] = {ArrowUi.get() ? ArrowUi.get()->object() : nullptr, BlockObj.get(), DrawImg.get(),
                            UITalkManager::live() ? UITalkManager::live()->object() : nullptr};
    for (int i = 0; i < 4; ++i) {
        eng::Object* o = objs[i];
        if (!o) continue;
        if (!show) {
            // Remembers what was visible, so showing brings back only that: with the arrow on and
            // the dark sheet off, only the arrow returns. Hides and shows must alternate, because
            // a second hide would record everything as off.
            TutoShowSaveData[i] = o->activeSelf();
            o->SetActive(false);
        } else if (TutoShowSaveData[i]) {
            o->SetActive(true);
        }
    }
}

// ---- progress bits ----

bool TutoManager::Get_TutoFlagCheck(int bit) const { return (UserMain::instance().m_TtlFlg & bit) == 0; }

// Only adds bits: 5 with 2 becomes 7. From then on Get_TutoFlagCheck answers false for them, as it
// is true only while none of the asked bits are set.
void TutoManager::Set_TutoFlag(int bits) { UserMain::instance().m_TtlFlg |= bits; }

// The lobby reads the first-hero-pick bit without reaching up to the tutorial.
static_assert(LobbyManager::kTutoChoiceMonLst == TutoManager::TUTO_CHOICE_MONLST);
