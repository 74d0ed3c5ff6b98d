/*
 * Shows queued lines of dialogue one at a time, either in a talk box that types them out or in a
 * caption that changes by timer. A line enters through one of the add methods and becomes NowData
 * when nothing is current, otherwise it waits in QueData. CreateTalkBox picks the box by the
 * line's kind, makes it if needed and hands it the line through SetData; the box's Update then
 * drives the display. A tap, the back key or the caption's timer leads to Next, which runs the
 * line's end callback and brings up the following line or takes the boxes down.
 */
#include "screens/lobby/tutorial/UITalkManager.h"
#include "ui/ScreenParts.h"

#include <utility>

#include "app/AssetManager.h"
#include "app/TimeManager.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"

namespace {
GameContext::Scene<UITalkManager> g_instance("UITalkManager");

constexpr std::string_view kColorOpen = "<color=#";
constexpr std::string_view kColorClose = "</color>";

// Bytes of the UTF-8 character starting with `lead`.
int CharBytes(unsigned char lead) {
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so 2 bytes, and 0xEA >> 4
    // is 0xE, so 3 bytes. A byte that starts no character counts as 1, so typing still moves
    // forward on malformed text.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

template <class T>
T* Part(eng::Object* root, std::string_view path) {
    eng::Object* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void TalkData::EndDelCall() {
    if (!EndDel) return;
    // The callback is moved out and the member cleared before the call, so a callback that comes
    // back here through Next, AllDelete or TalkSkip finds nothing left to run. The local copy
    // keeps the function alive, and no member is touched after the call, so the callback may also
    // drop this line.
    std::function<void()> fn = std::move(EndDel);
    EndDel = nullptr;
    fn();
}

// ---- the talk box ----

void UITalkbox::RevealText(std::string_view msg, int revealed, std::string& out) {
    out.assign(msg.substr(0, std::size_t(revealed)));
    // Text can hold a line break as the two characters backslash and n. When the cut falls between
    // them the n is added early: four bytes of "abc\ndef" come out as "abc\n", so no lone
    // backslash flashes up.
    if (revealed > 2 && out.back() == '\\') out += 'n';
    const int open = TextMarkCount(out, kColorOpen);
    const int close = TextMarkCount(out, kColorClose);
    // Adds one closing tag for each colour still open at the cut. "<color=#FF0000>Hi" has one
    // opening and no closing mark, so one "</color>" is appended to the shown copy; the line
    // itself is not changed.
    for (int i = close; i < open; ++i) out += kColorClose;
}

void UITalkbox::Bind() {
    eng::Object* root = object();
    Char_Parent = root->Find("Char_Parent");
    NameText = Part<TextLabel>(root, "NameText");
    TalkText = Part<TextLabel>(root, "TalkText");
    TouchItem = Part<tk::TouchItem>(root, "TouchItem");
    SkipBtn = Part<tk::TouchItem>(root, "SkipBtn");
    BackObj = root->Find("BackObj");
    if (tk::TouchItem* t = TouchItem.get()) ui::Bind(t, this, &UITalkbox::TouchBox);
    // Skipping concerns the whole queue, so this tap goes to the manager, while a tap on the touch
    // area is handled by the box itself.
    if (tk::TouchItem* s = SkipBtn.get()) s->SetClick([] { UITalkManager::instance().TalkSkip(); });
}

// TextIndex counts bytes, not characters, so it is compared with the byte size. Having no line
// counts as fully shown.
bool UITalkbox::fullyShown() const { return !data || TextIndex >= int(data->msg.size()); }

const std::string& UITalkbox::shownText() const { return m_shown; }

// Takes a line that must not be null and restarts typing from its first byte. The text is written
// back into the shared line after wrapping, so everyone holding the same TalkData sees the wrapped
// form.
void UITalkbox::SetData(TalkDataPtr line) {
    data = std::move(line);
    TextIndex = 0;
    TextTimer = 0.f;
    m_shown.clear();
    if (TextLabel* label = TalkText.get()) {
        // The label's wrapping is taken back into the line, so breaks never move while it types.
        label->setText(data->msg);
        data->msg = label->text();
        label->setText("");
    }
    if (eng::Object* back = BackObj.get()) back->SetActive(data->Kind == 3);
    // UnitIdx is the figure index of the previous line. While the same nonzero index goes on
    // speaking, the figure and name stay untouched and no model is reloaded. Index 0 may stand for
    // different names, so its name is written for each line.
    if (data->CharAssetIndex != UnitIdx) {
        if (TextLabel* n = NameText.get()) n->setText(data->name);
        ReleaseChar();
        if (data->CharAssetIndex != 0) ShowFigure();
    } else if (data->CharAssetIndex == 0) {
        if (TextLabel* n = NameText.get()) n->setText(data->name);
    }
    UnitIdx = data->CharAssetIndex;
    if (auto& trace = UITalkManager::Trace()) trace("talk: " + TutoManager::EscapeTrace(data->msg));
}

void UITalkbox::ShowFigure() {
    const int index = data->CharAssetIndex;
    if (!AngelaModel.get()) {
        if (eng::Object* guide = tk::Layouts::Instantiate(GuideLayoutPath)) {
            guide->DontDestroyOnLoad();
            guide->SetParent(Char_Parent.get() ? Char_Parent.get() : object(), false);
            guide->transform().setLocalPosition({129.f, 354.f, 0.f});
            AngelaModel = guide;
            AngelaAni = guide->GetComponentInChildren<eng::Animation>(true);
        }
    }
    // Indexes above 9999 use the guide, the rest a loaded model. With 10002 the guide is shown,
    // plays "Angry" and the method returns; with 27 the guide is hidden and asset "27" is
    // requested below.
    if (eng::Object* guide = AngelaModel.get()) guide->SetActive(index > 9999);
    if (eng::Animation* ani = AngelaAni.get()) {
        ani->wrapMode = eng::WrapMode::Loop;
        ani->CrossFade(index == 10002 ? "Angry" : "Idle1", 0.3f);
    }
    if (index > 9999) return;
    AssetName = std::to_string(index);
    // The reply carries its own copy of the name because AssetName can change before the load
    // ends. Comparing the two tells whether the reply still belongs to the figure that is wanted.
    const std::string name = AssetName;
    AssetManager::instance().LoadUnit(name, ui::Reply(this, [name](UITalkbox& box) {
        // A figure changed again while loading keeps the newer one.
        if (box.AssetName != name || box.CharObject.get()) return;
        eng::Transform* parent = box.Char_Parent.get() ? &box.Char_Parent.get()->transform() : &box.transform();
        eng::Object* model = UnitManager::instance().make_GUIUnit(name, parent, "GUI", false);
        if (!model) return;
        model->transform().setLocalPosition(eng::Vector3::zero());
        model->transform().setLocalScale({200.f, 200.f, 200.f});
        model->transform().setLocalRotation(DefineClass::Rotate180);
        box.CharObject = model;
    }));
}

// Destroys the model before giving up its asset. Clearing AssetName also turns away a load still
// under way, since its reply no longer matches the name. The guide is not touched here.
void UITalkbox::ReleaseChar() {
    if (eng::Object* model = CharObject.get()) eng::Object::Destroy(model);
    CharObject = nullptr;
    if (!AssetName.empty()) AssetManager::instance().ReleaseAsset(AssetName);
    AssetName.clear();
}

void UITalkbox::Update() {
    // The tap can end the talk, and RemoveBoxes then sets data to null, so data is tested only
    // after this call.
    if (eng::Input::instance().backKeyDown()) TouchBox();
    if (!data || data->msg.empty() || fullyShown()) return;
    TextTimer += eng::Engine::instance().deltaTime();
    if (TextTimer <= kCharSeconds) return;
    // Subtracting the step instead of zeroing the timer keeps the remainder: at 0.07 s one
    // character is typed and 0.02 s count towards the next. At most one step is taken per frame.
    TextTimer -= kCharSeconds;
    const std::string& msg = data->msg;
    const int size = int(msg.size());
    // A tag is passed in a single step so that its markup is never typed out. In
    // "<color=#FF0000>Hi" the ">" is at byte 14, the addition below moves TextIndex to 15, and the
    // "H" follows on the next step.
    if (msg[std::size_t(TextIndex)] == '<') {
        const std::size_t close = msg.find('>', std::size_t(TextIndex));
        // A "<" never closed is not a tag: the rest is shown at once rather than typed as markup.
        TextIndex = close == std::string::npos ? size - 1 : int(close);
    }
    // The limit keeps TextIndex within the line even if the last character is cut short and its
    // lead byte promises more bytes than remain.
    TextIndex = std::min(size, TextIndex + CharBytes(static_cast<unsigned char>(msg[std::size_t(TextIndex)])));
    RevealText(msg, TextIndex, m_shown);
    ShowTyped();
}

void UITalkbox::ShowTyped() {
    TextLabel* label = TalkText.get();
    if (!label) return;
    // The line was wrapped when it was taken: the part shown goes to the mesh as it stands, so a
    // step costs no second wrapping.
    if (tk::TextMesh* mesh = label->textMesh.get()) mesh->setText(m_shown);
    else label->setText(m_shown);
}

void UITalkbox::TouchBox() {
    if (!data) return;
    if (!fullyShown()) {
        TextIndex = int(data->msg.size());
        RevealText(data->msg, TextIndex, m_shown);
        ShowTyped();
        return;
    }
    // The block holds back only the move to the next line; completing a half-typed line above is
    // still allowed while it runs.
    if (TutoManager::live() && TutoManager::instance().TouchBlockTimer >= TimeManager::GameNow()) return;
    UITalkManager::instance().Next();
}

// ---- the caption ----

void UIFullTalkbox::Bind() {
    BackGroundSprite = Part<tk::Sprite>(object(), "BackGroundSprite");
    TalkText = Part<tk::TextMesh>(object(), "TalkText");
}

void UIFullTalkbox::SetData(TalkDataPtr line) {
    data = std::move(line);
    Timer_ = 0.f;
    m_colorValue = 1.f;
    if (tk::TextMesh* t = TalkText.get()) {
        t->setText(data->msg);
        t->setColor(eng::Color::white());
    }
    if (auto& trace = UITalkManager::Trace()) trace("talk: " + TutoManager::EscapeTrace(data->msg));
}

// The grey level of the text follows the time: it falls from 1 to 0 in the first second, stays 0
// for the next and rises again in the third. At 0.25 s it is 0.75, at 2.4 s it is 0.4. Alpha is
// left as it was.
void UIFullTalkbox::Update() {
    if (!data) return;
    Timer_ += eng::Engine::instance().deltaTime();
    float g = 0.f;
    if (Timer_ < 1.f) g = 1.f - Timer_;
    else if (Timer_ < 2.f) g = 0.f;
    else g = std::min(1.f, Timer_ - 2.f);
    m_colorValue = g;
    if (tk::TextMesh* t = TalkText.get()) {
        eng::Color c = t->color();
        c.r = c.g = c.b = g;
        t->setColor(c);
    }
    if (Timer_ > 3.f) {
        // Reset before Next, so a box that stays in use waits a full three seconds again rather
        // than calling Next on the following frame.
        Timer_ = 0.f;
        UITalkManager::instance().Next();
    }
}

// ---- the manager ----

UITalkManager* UITalkManager::live() { return g_instance.get(); }

UITalkManager& UITalkManager::instance() {
    // An object already waiting for destruction counts as gone, so a new manager is made instead
    // of adding lines to one about to disappear.
    if (UITalkManager* m = g_instance.get(); m && m->object() && !m->object()->pendingDestroy()) return *m;
    // MakeBox needs the layouts, so they are registered before the manager can receive its first
    // line.
    RegisterTalkLayouts();
    eng::Object* o = eng::Object::Create("UITalkManager");
    // The boxes sit in front of the tutorial's block overlay, which sits in front of every screen.
    o->transform().setPosition({0.f, 0.f, kManagerDepth});
    o->DontDestroyOnLoad();
    UITalkManager* m = o->AddComponent<UITalkManager>();
    g_instance.set(m);
    return *m;
}

void UITalkManager::Awake() { object()->DontDestroyOnLoad(); }

void UITalkManager::OnDestroy() {
    if (eng::Object* guide = keptGuide.get()) eng::Object::Destroy(guide);
    g_instance.forget(this);
}

std::function<void(const std::string&)>& UITalkManager::Trace() {
    // One sink is shared by both box types and handed out by reference, so it is installed by
    // assigning to the result.
    static std::function<void(const std::string&)> sink;
    return sink;
}

// A null line is passed back and nothing is queued. While Next runs an end callback, NowData is
// still set, so a line added by the callback goes to the queue and Next picks it up straight
// afterwards.
TalkDataPtr UITalkManager::Add(TalkDataPtr data) {
    if (!data) return data;
    if (!NowData) CreateTalkBox(data);
    else QueData.push_back(data);
    return data;
}

// The short forms all end in the four-argument one and make lines of kind 1. A string followed by
// an int is text and figure; two strings are name and text.
TalkDataPtr UITalkManager::Add(const std::string& msg) { return Add(std::string(), msg, 0, {}); }
TalkDataPtr UITalkManager::Add(const std::string& msg, int charIndex) { return Add(std::string(), msg, charIndex, {}); }
TalkDataPtr UITalkManager::Add(const std::string& name, const std::string& msg) { return Add(name, msg, 0, {}); }
TalkDataPtr UITalkManager::Add(const std::string& name, const std::string& msg, int charIndex) {
    return Add(name, msg, charIndex, {});
}
namespace {
TalkDataPtr MakeLine(int kind, const std::string& name, const std::string& msg, int charIndex,
                     std::function<void()> endDel) {
    auto d = std::make_shared<TalkData>();
    d->Kind = kind;
    d->name = name;
    d->msg = msg;
    d->CharAssetIndex = charIndex;
    d->EndDel = std::move(endDel);
    return d;
}
}  // namespace

TalkDataPtr UITalkManager::Add(const std::string& name, const std::string& msg, int charIndex,
                               std::function<void()> endDel) {
    return Add(MakeLine(1, name, msg, charIndex, std::move(endDel)));
}

TalkDataPtr UITalkManager::FullAdd(const std::string& msg, std::function<void()> endDel) {
    return Add(MakeLine(2, std::string(), msg, 0, std::move(endDel)));
}

TalkDataPtr UITalkManager::FullTalkBoxAdd(const std::string& name, const std::string& msg, int charIndex,
                                          std::function<void()> endDel) {
    return Add(MakeLine(3, name, msg, charIndex, std::move(endDel)));
}

namespace {
// A box from its layout under the manager, bound to its parts.
template <class Box>
Box* MakeBox(eng::Object* parent, const eng::Vector3& local) {
    eng::Object* o = tk::Layouts::Instantiate(Box::LayoutPath);
    if (!o) return nullptr;
    o->SetParent(parent, false);
    o->transform().setLocalPosition(local);
    o->transform().setLocalScale(eng::Vector3::one());
    // The component is added only if the layout lacks it. Bind has to run before the first
    // SetData, which writes through the references it fills.
    Box* b = o->GetComponent<Box>();
    if (!b) b = o->AddComponent<Box>();
    b->Bind();
    return b;
}
}  // namespace

void UITalkManager::CreateTalkBox(TalkDataPtr data) {
    // Kinds 1 and 3 share one box, so a change between them leaves it active and only the
    // background panel differs. Only a change to or from kind 2 swaps which box is visible.
    if (NowData && NowData->Kind != data->Kind) {
        if (UITalkbox* b = talkBox.get()) b->object()->SetActive(data->Kind == 1 || data->Kind == 3);
        if (UIFullTalkbox* f = FulltalkBox.get()) f->object()->SetActive(data->Kind == 2);
    }
    NowData = data;
    const eng::Vector3 local{kTalkBoxZPos[0], kTalkBoxZPos[1], kTalkBoxZPos[2]};
    if (data->Kind == 2) {
        if (!FulltalkBox.get()) {
            UIFullTalkbox* f = MakeBox<UIFullTalkbox>(object(), local);
            if (!f) return;
            FulltalkBox = f;
        }
        FulltalkBox.get()->object()->SetActive(true);
        FulltalkBox.get()->SetData(data);
        return;
    }
    if (!talkBox.get()) {
        UITalkbox* b = MakeBox<UITalkbox>(object(), local);
        if (!b) return;
        eng::Object* o = b->object();
        if (eng::Object* guide = keptGuide.get()) {
            // The guide figure, once made, serves every later box.
            guide->SetParent(b->Char_Parent.get() ? b->Char_Parent.get() : o, false);
            guide->transform().setLocalPosition({129.f, 354.f, 0.f});
            b->AngelaModel = guide;
            b->AngelaAni = guide->GetComponentInChildren<eng::Animation>(true);
            // The guide has one holder at a time, the manager between boxes or the box while it
            // exists. RemoveBoxes passes it back the other way.
            keptGuide = nullptr;
        }
        talkBox = b;
    }
    talkBox.get()->object()->SetActive(true);
    talkBox.get()->SetData(data);
}

void UITalkManager::Next() {
    // This copy keeps the line alive during its callback and serves as the mark to compare
    // afterwards. If the callback calls Next itself, NowData has changed on return and the outer
    // call stops, so no line is passed over.
    TalkDataPtr current = NowData;
    if (current) current->EndDelCall();
    // The callback may have moved on itself (a new line shown, or the tutorial ended).
    if (NowData != current) return;
    if (QueData.empty()) {
        AllDelete();
        return;
    }
    TalkDataPtr next = QueData.front();
    QueData.pop_front();
    CreateTalkBox(next);
}

void UITalkManager::AllDelete() {
    // Only the current line's callback runs; lines still waiting are dropped without theirs,
    // including any that this callback adds.
    if (TalkDataPtr current = NowData) current->EndDelCall();
    NowData = nullptr;
    RemoveBoxes();
    QueData.clear();
}

// Runs the outstanding callbacks in order without showing the lines. With A current and B and C
// waiting, A and B run, C becomes NowData and runs at the top of the next round. Lines added by
// callbacks are worked off the same way, and the guard ends a chain that would keep adding lines
// forever.
void UITalkManager::TalkSkip() {
    for (int guard = 0; guard < 100000; ++guard) {
        if (NowData) NowData->EndDelCall();
        if (QueData.empty()) break;
        while (!QueData.empty()) {
            TalkDataPtr line = QueData.front();
            QueData.pop_front();
            if (QueData.empty()) {
                NowData = line;
            } else {
                line->EndDelCall();
            }
        }
    }
    AllDelete();
}

// Takes everything down like AllDelete, but runs no end callback.
void UITalkManager::DeleteTuto() {
    NowData = nullptr;
    RemoveBoxes();
    QueData.clear();
}

void UITalkManager::EndDelCall() {
    if (NowData) NowData->EndDelCall();
}

// A caption does not count: this stays true while only the full-screen caption is up.
bool UITalkManager::PlayCheck() const { return !talkBox.get(); }

// Leaves NowData and the queue to the callers. The guide is moved out before the box is destroyed,
// as it would otherwise go with its parent, and data is cleared so that a further Update or tap on
// the old box does nothing.
void UITalkManager::RemoveBoxes() {
    if (UITalkbox* b = talkBox.get()) {
        b->ReleaseChar();
        if (eng::Object* guide = b->AngelaModel.get()) {
            // The guide figure outlives its box: the next box takes it over.
            guide->SetParent(object(), false);
            guide->SetActive(false);
            keptGuide = guide;
        }
        b->AngelaModel = nullptr;
        b->data = nullptr;
        eng::Object* o = b->object();
        o->SetActive(false);
        eng::Object::Destroy(o);
    }
    talkBox = nullptr;
    if (UIFullTalkbox* f = FulltalkBox.get()) {
        f->data = nullptr;
        f->object()->SetActive(false);
        eng::Object::Destroy(f->object());
    }
    FulltalkBox = nullptr;
}
