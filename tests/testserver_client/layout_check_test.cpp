// The layout check on small trees of its own under a GUI camera of one world unit a pixel: a clean
// window gives no line, and each planted fault gives exactly its own line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LayoutCheck.h"
#include "PixelGui.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "screens/lobby/tutorial/UITalkManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"

namespace {

using eng::Object;

// Callers use the result at once without a check, so the object must carry a text mesh.
tk::TextMesh* Text(Object* o) { return o->GetComponent<tk::TextMesh>(); }

tk::Sprite* Panel(Object* parent, const char* name, eng::Vector3 at, int w, int h, const char* sprite) {
    Object* o = tk::Layouts::Node(parent, name, at);
    auto* s = o->AddComponent<tk::Sprite>();
    s->setSpriteName(sprite);
    s->SetDimensions(w, h);
    return s;
}

// The anchor decides how much room a text has. Centred at x = 0 in a panel 600 wide it may be up
// to 600 wide; anchored at its left edge there it has only the 300 to the panel's right side,
// which is what the first planted fault relies on.
Object* Centred(Object* parent, const char* name, eng::Vector3 at, const char* text) {
    Object* o = tk::Layouts::Label(parent, name, at, text);
    Text(o)->setAnchor(tk::TextAnchor::MiddleCenter);
    Text(o)->setAlignment(tk::TextAlignment::Center);
    return o;
}

// A window a player reads: a back panel with a centred title, a line of text and an OK button.
struct Window {
    // Only the parts the tests reach often are kept. Body and Caption are looked up by name under
    // their parent, so those names must stay as CleanWindow gives them.
    Object* root = nullptr;
    Object* back = nullptr;
    Object* title = nullptr;
    Object* ok = nullptr;
};

// The object names and their nesting are part of the expected lines ("Root Back/btn_OK/Caption"),
// so a rename here changes them too. Back stands at the origin and spans x -300 to 300 and y -200
// to 200; the button at y -140, 60 high, reaches from -170 to -110 and so stays inside it.
Window CleanWindow() {
    Window w;
    w.root = PixelGuiScene("Root");
    w.back = Panel(w.root, "Back", {}, 600, 400, "popup_back")->object();
    w.title = Centred(w.back, "Title", {0.f, 150.f, 0.f}, "Notice");
    Centred(w.back, "Body", {0.f, 40.f, 0.f}, "Your mail box is full: collect your rewards.");
    w.ok = tk::Layouts::Button(w.back, "btn_OK", {0.f, -140.f, 0.f}, 160.f, 60.f, "btn_yellow");
    Centred(w.ok, "Caption", {}, "OK");
    return w;
}

// Checks whatever the scene holds at the moment. The tests compare the whole list, so an extra
// line fails them as surely as a missing one.
std::vector<std::string> Keys() {
    std::vector<std::string> out;
    for (const clientdriver::LayoutProblem& p : clientdriver::CheckShownLayout()) out.push_back(p.Key());
    return out;
}

class LayoutCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The check asks the texts whether an id is there: one text makes the language loaded.
        TextData::UnitUIText.set(1, "Level");
    }
    // The text table, the layout registry and the engine outlive a test, so each is put back here.
    // The layout is registered by one planted fault only, but is taken out after every test.
    void TearDown() override {
        TextData::UnitUIText.clear();
        tk::Layouts::Unregister("UI_RH/Popup/Mail_Window");
        eng::Engine::instance().Reset();
    }
};

}  // namespace

TEST_F(LayoutCheck, ACleanWindowGivesNoLine) {
    CleanWindow();
    EXPECT_EQ(Keys(), std::vector<std::string>{});
}

TEST_F(LayoutCheck, EachFaultGivesExactlyItsLine) {
    struct Case {
        const char* fault;
        std::function<void(Window&)> plant;
        std::string line;
    };
    // The positions follow from a view of 1280 x 800 centred on the origin, its right edge at x =
    // 640. The hint centred at 620 has 20 units to that edge, so its right half runs over; the
    // close button at 700 has its very centre outside.
    const Case cases[] = {
        {"a label left at the upper-left anchor runs out of its panel",
         [](Window& w) { Text(w.back->Find("Body"))->setAnchor(tk::TextAnchor::UpperLeft); },
         "layout: Root Back/Body: text leaves its panel Back"},
        {"a hint past the edge of the view",
         [](Window& w) { Centred(w.root, "Hint", {620.f, -300.f, 0.f}, "Tap to continue"); },
         "layout: Root Hint: text leaves the view"},
        {"two texts on one spot",
         [](Window& w) { Centred(w.back, "Count", {0.f, 40.f, 0.f}, "x 12"); },
         "layout: Root Back/Body: text overlaps Back/Count"},
        {"a control off the view",
         [](Window& w) { tk::Layouts::Button(w.back, "btn_Close", {700.f, 150.f, 0.f}, 60.f, 60.f); },
         "layout: Root Back/btn_Close: touch centre off the view"},
        {"a control under another screen's opaque panel",
         [](Window&) {
             // A root object of its own, so it counts as another screen. At z -5 it is nearer than
             // the window at 0, and 100 high round y -140 it covers -190 to -90, the button's
             // centre included.
             Object* over = Object::Create("TopBar");
             over->transform().setPosition({0.f, -140.f, -5.f});
             over->AddComponent<tk::Sprite>()->SetDimensions(1280, 100);
         },
         "layout: Root Back/btn_OK: touch centre under TopBar TopBar"},
        {"a label showing its object name",
         [](Window& w) { Text(w.title)->setText("Title"); },
         "layout: Root Back/Title: shows its object name"},
        {"a title showing its layout's name",
         [](Window& w) {
             // The title is given just the last part of the registered path. The registration
             // lasts until TearDown, so the cases after this one run with it as well.
             tk::Layouts::Register("UI_RH/Popup/Mail_Window", [] { return Object::Create("Mail_Window"); });
             Text(w.title)->setText("Mail_Window");
         },
         "layout: Root Back/Title: shows a screen, class or layout name"},
        {"a caption showing its sprite's name",
         [](Window& w) { Text(w.ok->Find("Caption"))->setText("btn_yellow"); },
         "layout: Root Back/btn_OK/Caption: shows a sprite name"},
        {"a placeholder left unformatted",
         [](Window& w) { Text(w.back->Find("Body"))->setText("Deals %v1 damage"); },
         "layout: Root Back/Body: unformatted placeholder %v1"},
        {"a text id the language lacks",
         [](Window& w) { Text(w.title)->setTextId(3 * 1024 + 999); },
         "layout: Root Back/Title: text id UnitUIText 999 missing"},
        {"an empty text where the layout names a text id",
         [](Window& w) {
             // An id counts 1024 to a text table: 3 * 1024 + 1 is reported as UnitUIText 1, which
             // SetUp has filled, so it is not a missing id. The text is emptied after the id is
             // set, leaving a mesh with an id and nothing to show.
             Text(w.title)->setTextId(3 * 1024 + 1);
             Text(w.title)->setText("");
         },
         "layout: Root Back/Title: empty text for text id UnitUIText 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case relies on this to begin with an empty scene: TopBar stands outside Root, and
        // one left over would cover the button of the cases that follow.
        Window w = CleanWindow();
        c.plant(w);
        EXPECT_EQ(Keys(), std::vector<std::string>{c.line});
    }
}

TEST_F(LayoutCheck, TheGuidesTalkBoxLiesOverTheScreenOnPurpose) {
    // The same box over the OK button is a fault unless it is the guide's talk box speaking.
    for (const bool talk : {false, true}) {
        SCOPED_TRACE(talk);
        CleanWindow();
        // The object has the same name in both rounds; only the component added below tells the
        // guide's box from any other.
        Object* over = Object::Create("UITalkBox");
        if (talk) over->AddComponent<UITalkbox>();
        Object* box = tk::Layouts::Node(over, "Box", {0.f, -140.f, -5.f});
        // 180 high round y -140, the box covers -230 to -50: over the button, but clear of the
        // body at 40 and the title at 150.
        box->AddComponent<tk::Sprite>()->SetDimensions(900, 180);
        const std::vector<std::string> want =
            talk ? std::vector<std::string>{} : std::vector<std::string>{"layout: Root Back/btn_OK: touch centre under UITalkBox Box"};
        EXPECT_EQ(Keys(), want);
        eng::Engine::instance().Reset();
    }
}

TEST_F(LayoutCheck, TwoTextsCrossingBehindAPanelBetweenThemAreNoOverlap) {
    // A window over a grid: the grid's count under the window's name is hidden by the window's
    // back, unless that back stands behind both texts.
    for (const bool between : {true, false}) {
        SCOPED_TRACE(between ? "the back between them" : "the back behind both");
        Window w = CleanWindow();
        // A larger z lies further back. Body is at 0 and Count at 2, so the sheet at 1 hides Count
        // from Body's side, while at 3 it is behind both and the two texts do cross.
        Centred(w.back, "Count", {0.f, 40.f, 2.f}, "x 12");
        Panel(w.back, "Sheet", {0.f, 40.f, between ? 1.f : 3.f}, 560, 120, "popup_back");
        const std::vector<std::string> want =
            between ? std::vector<std::string>{} : std::vector<std::string>{"layout: Root Back/Body: text overlaps Back/Count"};
        EXPECT_EQ(Keys(), want);
        eng::Engine::instance().Reset();
    }
}

TEST_F(LayoutCheck, ATextScrolledOutOfItsAreaIsNotShown) {
    Window w = CleanWindow();
    Object* area = tk::Layouts::Node(w.back, "List", {0.f, 40.f, 0.f});
    auto* scroll = area->AddComponent<tk::ScrollArea>();
    scroll->width = 500.f;
    scroll->height = 60.f;
    // Body stands at the same point as the area, so it is switched off to leave the row as the
    // only text in question.
    Text(w.back->Find("Body"))->object()->SetActive(false);
    // A row below the area's rectangle, over the OK button's caption: clipped, so neither out of
    // the panel nor over the caption.
    Centred(area, "Row", {0.f, -180.f, 0.f}, "Reward x3");
    EXPECT_EQ(Keys(), std::vector<std::string>{});
}

TEST_F(LayoutCheck, AnAskForAMissingTextWarnsOnceAndIsPutUnderTheScreenOnTop) {
    CleanWindow();
    std::vector<std::string> printed;
    // The checker keeps a reference to the list, which is therefore declared first and outlives
    // it. Each line is copied into a string of its own.
    clientdriver::LayoutChecker checker([&printed](std::string_view line) { printed.emplace_back(line); });
    platform::LogCapture log;
    // SetUp fills id 1 only, so each ask for 998 gives an empty text, yet the three together may
    // log a single warning.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TextData::UnitUIText.get(998), "");
    EXPECT_EQ(TextData::UnitUIText.get(1), "Level");
    std::vector<std::string> warnings;
    for (const platform::LogEntry& e : log.entries())
        if (e.level == platform::LogLevel::Warning) warnings.push_back(e.text);
    // Warnings of every kind are collected, so an unrelated one fails the test too.
    EXPECT_EQ(warnings, std::vector<std::string>{"text: missing UnitUIText 998"});
    // The second check must print nothing new: a missing id is reported once by a checker, not
    // once a check.
    checker.Check();
    checker.Check();
    // The window is built from plain nodes and no screen is opened, so "none none" stands where
    // the screen would be named.
    EXPECT_EQ(printed, std::vector<std::string>{"layout: none none: text id UnitUIText 998 missing"});
}
