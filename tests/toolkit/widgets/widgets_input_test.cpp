// The widget layer driven through the frame loop's input: taps reach the nearest touch item under
// the GUI camera's point, drags scroll, toggles, text inputs, bars and grids show what they hold;
// scenes and layouts build and keep their objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Grid.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"

namespace {

using eng::Engine;
using eng::Input;
using eng::Object;
using eng::Vector2;
using eng::Vector3;

// Length of one stepped frame in seconds. The tests count frames, since queued input is used up
// frame by frame.
constexpr float kDt = 1.f / 30.f;

// Each test starts with an empty world, a 1280 x 800 screen and one GUI camera at x -2000, so
// items are placed around that x to be on screen. One pixel covers 0.8 world units here: 640
// pixels from the centre to the edge are 512 units.
class Widgets : public ::testing::Test {
protected:
    // The reset comes first because the camera is created in the world it empties.
    void SetUp() override {
        Engine::instance().Reset();
        Input::instance().setScreenSize({1280.f, 800.f});
        Object* cam = Object::Create("GUICamera");
        cam->transform().setPosition({-2000.f, 0.f, 0.f});
        m_cam = cam->AddComponent<tk::GUICamera>();
    }
    // Scenes, layouts and the input layer are reached through statics that outlive a test, so each
    // is reset on its own; otherwise what one test registers could show up in the next.
    void TearDown() override {
        Engine::instance().Reset();
        eng::SceneManager::instance().Reset();
        tk::Layouts::Clear();
        tk::UIInput::Reset();
    }
    // Reads the position at the time of the call, so a point taken before a scroll or move is
    // stale afterwards.
    Vector2 Screen(Object* o) const { return m_cam->WorldToScreenPoint(o->transform().position()); }
    static void Step(int n = 1) { Engine::instance().RunFrames(n, kDt); }
    // A tap is queued as two frames, press then release, so two steps use it up and the click has
    // run when this returns.
    void Tap(Object* o) {
        Input::instance().Tap(Screen(o));
        Step(2);
    }
    // The position is in world space even under a parent, and width and height are world units.
    // Where items overlap, the one with the smaller z takes the touch.
    static tk::TouchItem* Item(Object* parent, const char* name, Vector3 pos, float w = 100.f, float h = 50.f) {
        Object* o = Object::Create(name, parent);
        o->transform().setPosition(pos);
        auto* t = o->AddComponent<tk::TouchItem>();
        t->width = w;
        t->height = h;
        return t;
    }
    // The fixture's camera, owned by its object. Screen and Tap go through it, so neither may be
    // called once that object is destroyed.
    tk::GUICamera* m_cam = nullptr;
};

// The screen centre maps to the camera's own position. Back the other way, 100 units left is 125
// pixels, 640 - 125 = 515, and 80 units up is 100 pixels, 400 + 100 = 500, so screen y grows
// upwards.
TEST_F(Widgets, CameraConvertsBothWays) {
    const Vector3 w = m_cam->ScreenToWorldPoint({640.f, 400.f});
    EXPECT_FLOAT_EQ(w.x, -2000.f);
    EXPECT_FLOAT_EQ(w.y, 0.f);
    const Vector3 corner = m_cam->ScreenToWorldPoint({1280.f, 800.f});
    EXPECT_FLOAT_EQ(corner.x, -2000.f + 512.f);
    EXPECT_FLOAT_EQ(corner.y, 320.f);
    const Vector2 back = m_cam->WorldToScreenPoint({-2100.f, 80.f, 5.f});
    EXPECT_FLOAT_EQ(back.x, 515.f);
    EXPECT_FLOAT_EQ(back.y, 500.f);
}

TEST_F(Widgets, CameraViewportPointsAreScreenFractions) {
    const Vector3 v = m_cam->WorldToViewportPoint({-2100.f, 80.f, 5.f});
    EXPECT_FLOAT_EQ(v.x, 515.f / 1280.f);
    EXPECT_FLOAT_EQ(v.y, 500.f / 800.f);
    // With the camera at z 0 the z value passes through unchanged, 5 here and 7 on the way back.
    EXPECT_FLOAT_EQ(v.z, 5.f);
    const Vector3 w = m_cam->ViewportToWorldPoint({1.f, 1.f, 7.f});
    EXPECT_FLOAT_EQ(w.x, -2000.f + 512.f);
    EXPECT_FLOAT_EQ(w.y, 320.f);
    EXPECT_FLOAT_EQ(w.z, 7.f);
}

// The interface camera is the first in the world's order while several live, whichever goes first,
// inactive ones too, and none once all are gone.
TEST_F(Widgets, TheMainCameraIsTheFirstLiveOne) {
    EXPECT_EQ(tk::GUICamera::Main(), m_cam);
    Object* second = Object::Create("SecondCamera");
    auto* other = second->AddComponent<tk::GUICamera>();
    EXPECT_EQ(tk::GUICamera::Main(), m_cam);
    // Being inactive does not cost the camera its place; only destroying it lets the next one move
    // up.
    m_cam->object()->SetActive(false);
    EXPECT_EQ(tk::GUICamera::Main(), m_cam);
    Object::DestroyImmediate(m_cam->object());
    EXPECT_EQ(tk::GUICamera::Main(), other);
    Object* third = Object::Create("ThirdCamera");
    auto* last = third->AddComponent<tk::GUICamera>();
    EXPECT_EQ(tk::GUICamera::Main(), other);
    Object::DestroyImmediate(other->object());
    EXPECT_EQ(tk::GUICamera::Main(), last);
    Object::DestroyImmediate(third);
    EXPECT_EQ(tk::GUICamera::Main(), nullptr);
    // The object went with DestroyImmediate above, so the fixture must not keep a pointer to it.
    m_cam = nullptr;
}

// The per-input update runs after the frame's dispatch, once per key, and survives callbacks that
// remove themselves or others.
TEST_F(Widgets, InputUpdatesRunAfterTheDispatchOncePerKey) {
    std::vector<std::string> log;
    tk::TouchItem* button = Item(nullptr, "button", {-2000.f, 0.f, 0.f});
    button->AddPress([&] { log.push_back("press"); });
    int a = 0, b = 0, c = 0, late = 0;
    // Entries are told apart by the address of the key, and the value is never read. Four separate
    // variables give four separate keys.
    const char keyA = 0, keyB = 0, keyC = 0, keyLate = 0;
    tk::UIInput::AddInputUpdate(&keyA, [&] {
        log.push_back("update");
        ++a;
    });
    // Adding under a held key swaps the callback: the log then shows the newer text and never the
    // older one. The check on a keeps later frames from adding to the log.
    tk::UIInput::AddInputUpdate(&keyA, [&] {  // the same key again: still one entry
        if (a == 0) log.push_back("newer update");
        ++a;
    });
    Input::instance().Press(Screen(button->object()));
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "newer update"}));
    EXPECT_EQ(a, 1);
    // The update runs in each frame, with or without newly queued input: 1 + 2 = 3.
    Step(2);
    EXPECT_EQ(a, 3);

    // B removes itself and C during the pass, and adds a late key: C never runs, the late one
    // first runs in the next frame.
    tk::UIInput::AddInputUpdate(&keyB, [&] {
        ++b;
        tk::UIInput::RemoveInputUpdate(&keyB);
        tk::UIInput::RemoveInputUpdate(&keyC);
        // B's entry is already removed here, yet its captures are still read, so the pass has to
        // keep a running callback alive until it returns.
        tk::UIInput::AddInputUpdate(&keyLate, [&] { ++late; });
    });
    // Added after B and so due after it in the pass; B removes it before its turn comes.
    tk::UIInput::AddInputUpdate(&keyC, [&] { ++c; });
    Step(1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(late, 0);
    EXPECT_FALSE(tk::UIInput::HasInputUpdate(&keyB));
    EXPECT_TRUE(tk::UIInput::HasInputUpdate(&keyLate));
    Step(1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 1);
    // One run in each of the last two frames, 3 + 2 = 5: the removals around it neither skip nor
    // repeat A's update.
    EXPECT_EQ(a, 5);
    tk::UIInput::RemoveInputUpdate(&keyA);
    Step(1);
    EXPECT_EQ(a, 5);
}

TEST_F(Widgets, TapReachesTheNearestActiveItemUnderThePoint) {
    std::vector<std::string> clicks;
    tk::TouchItem* back = Item(nullptr, "Back", {-2000.f, 0.f, 0.f}, 400.f, 400.f);
    // Both items lie under the tapped point; z -10 puts this one before the larger one at z 0.
    tk::TouchItem* front = Item(nullptr, "Front", {-2000.f, 0.f, -10.f});
    back->AddClick([&] { clicks.push_back("back"); });
    front->AddClick([&] { clicks.push_back("front"); });
    Tap(front->object());
    EXPECT_EQ(clicks, std::vector<std::string>{"front"});

    front->object()->SetActive(false);  // hidden items take no touches
    // The hidden item still has a position to aim at, so the same point now falls through to the
    // item behind.
    Tap(front->object());
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));

    // The tap's two frames run before the switch goes back on, so the touch is used up while input
    // is off.
    Input::instance().setEnabled(false);  // the global switch
    Tap(back->object());
    EXPECT_EQ(clicks.size(), 2u);
    Input::instance().setEnabled(true);

    // Released away from the item: press and release, no click.
    int presses = 0, releases = 0;
    back->AddPress([&] { ++presses; });
    back->AddRelease([&] { ++releases; });
    Input::instance().Press(Screen(back->object()));
    // The release still goes to the item that took the press, though the pointer has left it: (10,
    // 10) is 504 units left of the item's centre, and the item is 400 wide.
    Input::instance().Release({10.f, 10.f});
    Step(2);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(tk::UIInput::ItemAt({10.f, 10.f}), nullptr);
}

// A touch item whose drag runs a callback of the test's (a copy: the callback may destroy the item).
class DragHookItem : public tk::TouchItem {
public:
    std::function<void()> onDrag;
    void OnDrag(Vector2) override {
        if (std::function<void()> fn = onDrag) fn();
    }
};

// A handler at any stage of a touch destroys its own item at once and builds another in its place,
// as a screen rebuilding its rows inside a tap does: the rest of that touch leaves the gone item
// alone and does not reach the new one, and the next tap reaches the new one.
TEST_F(Widgets, AHandlerMayDestroyItsOwnItemAtAnyStageOfTheTouch) {
    enum class Stage { Press, Drag, Release, Click, ToggleChange };
    for (const Stage stage : {Stage::Press, Stage::Drag, Stage::Release, Stage::Click, Stage::ToggleChange}) {
        SCOPED_TRACE(int(stage));
        Object* o = Object::Create("Row");
        o->transform().setPosition({-2000.f, 0.f, 0.f});
        int ran = 0;
        std::vector<std::string> rebuiltGot;
        tk::TouchItem* rebuilt = nullptr;
        // Stands in for a handler that rebuilds its row. The position is read before the old
        // object goes, and the new item takes the very same spot, so a touch looked up afresh by
        // its point would wrongly land on it.
        auto rebuild = [&] {
            ++ran;
            const Vector3 at = o->transform().position();
            Object::DestroyImmediate(o);
            rebuilt = Item(nullptr, "Rebuilt", at);
            rebuilt->AddPress([&] { rebuiltGot.push_back("press"); });
            rebuilt->AddRelease([&] { rebuiltGot.push_back("release"); });
            rebuilt->AddClick([&] { rebuiltGot.push_back("click"); });
        };
        // A toggle reports through onChange, so this stage needs its own component; the other four
        // hook into one touch item.
        if (stage == Stage::ToggleChange) {
            auto* toggle = o->AddComponent<tk::Toggle>();
            toggle->onChange = [&](bool) { rebuild(); };
        } else {
            auto* item = o->AddComponent<DragHookItem>();
            if (stage == Stage::Press) item->AddPress(rebuild);
            if (stage == Stage::Drag) item->onDrag = rebuild;
            if (stage == Stage::Release) item->AddRelease(rebuild);
            if (stage == Stage::Click) item->AddClick(rebuild);
        }
        const Vector2 p = Screen(o);
        if (stage == Stage::Drag) {
            // The drag is spread over three frames, so input is still to come after the handler
            // has destroyed the row.
            Input::instance().Drag(p, {p.x, p.y + 10.f}, 3);
            Step(3);
        } else {
            Tap(o);
        }
        // Exactly one run: later frames of the same touch must not call into the destroyed row
        // again.
        EXPECT_EQ(ran, 1);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_TRUE(rebuiltGot.empty());
        // The input layer must not go on holding the destroyed item as the pressed one.
        EXPECT_EQ(tk::UIInput::pressed(), nullptr);
        Tap(rebuilt->object());
        EXPECT_EQ(rebuiltGot, (std::vector<std::string>{"press", "release", "click"}));
        // Clears the spot for the next stage, and drops callbacks that refer to locals of this
        // round.
        Object::DestroyImmediate(rebuilt->object());
    }
}

TEST_F(Widgets, DragScrollsAndIsNotATap) {
    Object* areaObj = Object::Create("Area");
    areaObj->transform().setPosition({-2000.f, 0.f, 0.f});
    auto* area = areaObj->AddComponent<tk::ScrollArea>();
    area->width = 400.f;
    area->height = 300.f;
    // Content of 500 in a view of 300 leaves a scroll range of 0 to 200.
    area->contentHeight = 500.f;
    Object* content = Object::Create("Content", areaObj);
    area->setContent(content);
    // A child of the content, so it moves with the scroll; z -1 puts it before the area, yet drags
    // on it still scroll the area.
    tk::TouchItem* row = Item(content, "Row", {-2000.f, 0.f, -1.f}, 380.f, 60.f);
    int rowClicks = 0;
    row->AddClick([&] { ++rowClicks; });

    const Vector2 p = Screen(row->object());
    // Ten pixels make 10 x 0.8 = 8 units: the area follows at once, but the move is short enough
    // for the row to get its click.
    Input::instance().Drag(p, {p.x, p.y + 10.f}, 3);  // 8 units: still a tap
    Step(3);
    EXPECT_EQ(rowClicks, 1);
    EXPECT_FLOAT_EQ(area->scrollPos(), 8.f);

    // The row has moved up by 8 units, so its point is taken anew. The remaining 490 pixels are
    // 392 units, which would bring the scroll to 400 without the clamp.
    Input::instance().Drag(Screen(row->object()), {p.x, p.y + 500.f}, 5);
    Step(5);
    EXPECT_EQ(rowClicks, 1);
    EXPECT_FLOAT_EQ(area->scrollPos(), 200.f);  // clamped to content - view
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, 200.f);
}

// Toggles sharing a group switch each other off, and a tap cannot switch the chosen one off. The
// checkmark object is shown or hidden along with the state.
TEST_F(Widgets, TogglesFlipOrActAsRadioButtons) {
    Object* group = Object::Create("Tabs");
    auto make = [&](const char* name, float x) {
        Object* o = Object::Create(name, group);
        o->transform().setPosition({x, 0.f, 0.f});
        auto* t = o->AddComponent<tk::Toggle>();
        t->group = 1;
        Object* mark = Object::Create("Check", o);
        t->setCheckmark(mark);
        return t;
    };
    tk::Toggle* a = make("A", -2100.f);
    tk::Toggle* b = make("B", -1900.f);
    a->setOn(true);
    Tap(b->object());
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->object()->Find("Check")->activeSelf());
    EXPECT_TRUE(b->object()->Find("Check")->activeSelf());
    Tap(b->object());  // a radio button stays on
    EXPECT_TRUE(b->isOn());

    // No group is set here, so each tap flips the toggle, and onChange receives the new state.
    Object* solo = Object::Create("Sound");
    solo->transform().setPosition({-2000.f, 200.f, 0.f});
    auto* s = solo->AddComponent<tk::Toggle>();
    std::vector<bool> changes;
    s->onChange = [&](bool on) { changes.push_back(on); };
    Tap(solo);
    Tap(solo);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Widgets, TextInputTakesTypedTextWhileSelected) {
    Object* o = Object::Create("Name");
    o->transform().setPosition({-2000.f, 0.f, 0.f});
    auto* input = o->AddComponent<tk::TextInput>();
    // The limit counts characters, not bytes: the text kept below has four characters in eight
    // bytes.
    input->maxLength = 4;
    std::string submitted;
    input->onSubmit = [&](const std::string& t) { submitted = t; };
    // Text typed while nothing is selected is lost, not held for the input selected later.
    Input::instance().TypeText("ignored");
    Step(1);
    EXPECT_EQ(input->text(), "");
    Tap(o);
    ASSERT_TRUE(input->selected());
    // The backspace takes out the b, which leaves "ac" and room for two more characters.
    Input::instance().TypeText("ab\bc");
    Input::instance().TypeText("\xED\x95\x9C\xEA\xB8\x80xyz");  // two Hangul syllables, then over the limit
    Step(2);
    EXPECT_EQ(input->text(), "ac\xED\x95\x9C\xEA\xB8\x80");
    // The line break submits the text and ends the selection.
    Input::instance().TypeText("\n");
    Step(1);
    EXPECT_EQ(submitted, input->text());
    EXPECT_FALSE(input->selected());
}

TEST_F(Widgets, ProgressBarSizesItsForeground) {
    Object* o = Object::Create("Bar");
    auto* bar = o->AddComponent<tk::ProgressBar>();
    bar->fullWidth = 300;
    auto* fg = Object::Create("Fg", o)->AddComponent<tk::Sprite>();
    bar->setForeground(fg);
    // The value is clamped to 0 to 1 and the width never drops below 2: 0.5 gives 150, 2 gives
    // 300, and 0.001 would be 0.3 but gives 2.
    const std::pair<float, int> cases[] = {{0.5f, 150}, {2.f, 300}, {-1.f, 2}, {0.001f, 2}};
    for (auto [v, w] : cases) {
        bar->setValue(v);
        EXPECT_EQ(fg->width(), w) << v;
    }
    // Zero hides the foreground, so the least width does not show on an empty bar; a later value
    // above zero brings it back.
    bar->setValue(0.f);
    EXPECT_FALSE(fg->object()->activeSelf());
    bar->setValue(0.2f);
    EXPECT_TRUE(fg->object()->activeSelf());
}

TEST_F(Widgets, GridPlacesActiveChildrenInCells) {
    Object* o = Object::Create("Grid");
    auto* grid = o->AddComponent<tk::Grid>();
    grid->cellWidth = 50.f;
    grid->cellHeight = 20.f;
    grid->maxPerLine = 2;
    std::vector<Object*> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(Object::Create("c" + std::to_string(i), o));
    kids[1]->SetActive(false);
    // The hidden child takes no cell and is not counted. With two per line, c0 and c2 fill the
    // first row and c3 starts the second, 20 further down.
    EXPECT_EQ(grid->Reposition(), 3);
    EXPECT_EQ(kids[2]->transform().localPosition(), Vector3(50.f, 0.f, 0.f));
    EXPECT_EQ(kids[3]->transform().localPosition(), Vector3(0.f, -20.f, 0.f));
    // Now columns fill first: c2 goes below c0, and c3 opens the second column.
    grid->arrangement = tk::Grid::Arrangement::Vertical;
    grid->Reposition();
    EXPECT_EQ(kids[2]->transform().localPosition(), Vector3(0.f, -20.f, 0.f));
    EXPECT_EQ(kids[3]->transform().localPosition(), Vector3(50.f, 0.f, 0.f));
}

// Loading builds the new scene and removes the old one's objects within the call, with no frame
// stepped between. Only the marked object lives on.
TEST_F(Widgets, ScenesKeepMarkedObjectsAndFindByType) {
    auto& scenes = eng::SceneManager::instance();
    scenes.RegisterScene("A", [] { Object::Create("FromA")->AddComponent<tk::Grid>(); });
    scenes.RegisterScene("B", [] { Object::Create("FromB"); });
    Object* kept = Object::Create("Kept");
    kept->DontDestroyOnLoad();
    ASSERT_TRUE(scenes.LoadScene("A"));
    EXPECT_NE(eng::FindObjectOfType<tk::Grid>(), nullptr);
    ASSERT_TRUE(scenes.LoadScene("B"));
    EXPECT_EQ(eng::FindObjectOfType<tk::Grid>(), nullptr);
    EXPECT_EQ(eng::FindObject("FromA"), nullptr);
    EXPECT_NE(eng::FindObject("Kept"), nullptr);
    EXPECT_NE(eng::FindObject("FromB"), nullptr);
    EXPECT_EQ(scenes.activeScene(), "B");
    // An unknown name fails and leaves the active scene as it was.
    EXPECT_FALSE(scenes.LoadScene("Nope"));
    EXPECT_EQ(scenes.activeScene(), "B");
}

// A registered layout wins over a default whether the default came before or after it. A path with
// no builder and a builder that returns null both give null.
TEST_F(Widgets, LayoutsReplaceButDefaultsDoNot) {
    tk::Layouts::RegisterDefault("UI_RH/Popup/X", [] { return Object::Create("default"); });
    tk::Layouts::Register("UI_RH/Popup/X", [] { return Object::Create("variant"); });
    tk::Layouts::RegisterDefault("UI_RH/Popup/X", [] { return Object::Create("late default"); });
    Object* o = tk::Layouts::Instantiate("UI_RH/Popup/X");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "variant");
    EXPECT_EQ(tk::Layouts::Instantiate("UI_RH/Popup/Missing"), nullptr);
    tk::Layouts::Register("UI_RH/Empty", [] { return static_cast<Object*>(nullptr); });
    EXPECT_EQ(tk::Layouts::Instantiate("UI_RH/Empty"), nullptr);
    EXPECT_EQ(tk::Layouts::instantiateCount("UI_RH/Popup/X"), 1);
}

TEST_F(Widgets, BackKeyAndFedFramesArriveInOrder) {
    Input::instance().PressBack();
    Input::instance().Tap({1.f, 1.f});
    // One frame for the back key and two for the tap. They are queued in call order, and each step
    // uses up one.
    EXPECT_EQ(Input::instance().queuedFrames(), 3u);
    Step(1);
    EXPECT_TRUE(Input::instance().backKeyDown());
    EXPECT_FALSE(Input::instance().GetMouseButtonDown());
    Step(1);
    // The back key reads as down for its one frame only.
    EXPECT_FALSE(Input::instance().backKeyDown());
    EXPECT_TRUE(Input::instance().GetMouseButtonDown());
    ASSERT_EQ(Input::instance().touchCount(), 1);
    EXPECT_EQ(Input::instance().GetTouch(0).phase, eng::TouchPhase::Began);
    Step(1);
    EXPECT_TRUE(Input::instance().GetMouseButtonUp());
    EXPECT_EQ(Input::instance().GetTouch(0).phase, eng::TouchPhase::Ended);
    // The ended touch is still reported in its last frame and gone in the next.
    Step(1);
    EXPECT_EQ(Input::instance().touchCount(), 0);
}

}  // namespace
