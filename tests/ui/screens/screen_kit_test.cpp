// The screen kit: required parts name their layout and path when missing, callbacks do nothing
// once their screen is gone, typed open arguments reach the screen's and the popup's BringIn, and
// a screen's run-time rows go in one call.
#include <functional>
#include <string>
#include <vector>

#include "app/shell/ShellHarness.h"

#include "platform/Log.h"
#include "ui/ScreenParts.h"

namespace {

using K = UI_InfoType;

constexpr const char* kLayout = "UI_RH/KitTest/Board";

eng::Object* BuildBoard() {
    eng::Object* root = eng::Object::Create("Board");
    eng::Object* row = tk::Layouts::Node(root, "Rows");
    tk::Layouts::Label(row, "Name");
    tk::Layouts::Button(root, "OkBtn", {0.f, 0.f, -1.f}, 80.f, 60.f);
    return root;
}

class ScreenKit : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        tk::Layouts::Register(kLayout, &BuildBoard);
    }
    void TearDown() override {
        tk::Layouts::Unregister(kLayout);
        ShellHarness::TearDown();
    }
};

TEST_F(ScreenKit, ARequiredPartThatIsMissingNamesItsLayoutAndPath) {
    eng::Object* board = tk::Layouts::Instantiate(kLayout);
    ASSERT_NE(board, nullptr);
    eng::Object* rows = board->Find("Rows");
    struct Case {
        eng::Object* root;
        const char* path;
        bool required;
        bool found;
        const char* error;  // the error line, "" for none
    };
    const Case cases[] = {
        {board, "Rows/Name", true, true, ""},
        {board, "Rows/Title", true, false, "layout UI_RH/KitTest/Board: no part Rows/Title"},
        // Looked up below a row, the path is still told from the layout's root.
        {rows, "Title", true, false, "layout UI_RH/KitTest/Board: no part Rows/Title"},
        // A part without the asked component is as missing as an absent one.
        {board, "OkBtn", true, false, "layout UI_RH/KitTest/Board: no part OkBtn"},
        {board, "Rows/Title", false, false, ""},
        {nullptr, "Rows/Name", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        platform::LogCapture log;
        eng::Ref<tk::TextMesh> part = c.required ? ui::Part<tk::TextMesh>(c.root, c.path)
                                                 : ui::Optional<tk::TextMesh>(c.root, c.path);
        EXPECT_EQ(bool(part), c.found);
        if (*c.error) {
            EXPECT_TRUE(log.contains(platform::LogLevel::Error, c.error)) << (log.entries().empty() ? "" : log.entries()[0].text);
        } else {
            EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
        }
        // Every helper treats the missing part as absent.
        ui::SetText(part, "x");
        ui::Show(part, false);
    }
    // A tree no layout built is named by its root.
    eng::Object* loose = eng::Object::Create("Loose");
    platform::LogCapture log;
    EXPECT_FALSE(ui::Part<>(loose, "Icon"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "layout Loose: no part Icon"));
    eng::Object::DestroyImmediate(loose);
    eng::Object::DestroyImmediate(board);
}

// Counts what reaches it; its object may be destroyed before a callback arrives.
class Listener : public eng::Component {
public:
    void OnReply(const std::string& text) { replies.push_back(text); }
    void OnOk() { ++clicks; }
    std::vector<std::string> replies;
    int clicks = 0;
};

TEST_F(ScreenKit, CallbacksArrivingAfterTheirScreenClosedDoNothing) {
    eng::Object* board = tk::Layouts::Instantiate(kLayout);
    auto* listener = board->AddComponent<Listener>();
    std::function<void(const std::string&)> byMember = ui::Reply(listener, &Listener::OnReply);
    int seen = 0;
    std::function<void(const std::string&)> byCallable = ui::Reply(listener, [&seen](Listener& l, const std::string& t) {
        ++seen;
        l.OnReply("callable " + t);
    });
    eng::Ref<tk::TouchItem> ok = ui::Part<tk::TouchItem>(board, "OkBtn");
    ASSERT_TRUE(ok);
    ui::Bind(ok, listener, &Listener::OnOk);

    byMember("first");
    byCallable("second");
    ok->OnClick();
    EXPECT_EQ(listener->replies, (std::vector<std::string>{"first", "callable second"}));
    EXPECT_EQ(listener->clicks, 1);

    // The screen closes while its requests are still out; the button's handler outlives it too.
    tk::TouchItem* button = ok.get();
    eng::Object::Destroy(listener);
    Step(1);
    byMember("late");
    byCallable("late");
    button->OnClick();
    EXPECT_EQ(seen, 1);
    eng::Object::DestroyImmediate(board);
    byMember("later still");
    EXPECT_EQ(seen, 1);
}

// A row holding something it must give back (a model, an asset) before it goes.
class HeldRow : public eng::Component {
public:
    void Release() { released->push_back(object()->name()); }
    std::vector<std::string>* released = nullptr;
};

TEST_F(ScreenKit, RowListsAreDestroyedAndForgottenPassingOverRowsAlreadyGone) {
    struct Case {
        const char* name;
        void (*clear)(std::vector<eng::Ref<HeldRow>>&);
        std::vector<std::string> released;
    };
    const Case cases[] = {
        {"destroy", &ui::DestroyRows<HeldRow>, {}},
        {"release", &ui::ReleaseRows<HeldRow>, {"A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> released;
        std::vector<eng::Ref<HeldRow>> rows;
        for (const char* name : {"A", "B", "C"}) {
            auto* row = eng::Object::Create(name)->AddComponent<HeldRow>();
            row->released = &released;
            rows.emplace_back(row);
        }
        // B went with its parent before the screen let its rows go.
        eng::Object::DestroyImmediate(rows[1]->object());
        const std::vector<eng::Ref<HeldRow>> made = rows;
        c.clear(rows);
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(released, c.released);
        Step(1);
        for (const auto& row : made) EXPECT_FALSE(row);
    }
}

// A setter overloaded on its callback's signature, as the hero icons' click setters are.
struct TwoSetters {
    std::string picked;
    std::function<void()> none;
    std::function<void(int)> one;
    void Set(std::function<void()> fn) { picked = "none", none = std::move(fn); }
    void Set(std::function<void(int)> fn) { picked = "int", one = std::move(fn); }
};

TEST_F(ScreenKit, AReplyCallableFitsOnlyTheCallbacksItTakes) {
    eng::Object* board = tk::Layouts::Instantiate(kLayout);
    auto* listener = board->AddComponent<Listener>();
    TwoSetters setters;
    setters.Set(ui::Reply(listener, [](Listener& l, int n) { l.OnReply(std::to_string(n)); }));
    EXPECT_EQ(setters.picked, "int");
    setters.one(7);
    setters.Set(ui::Reply(listener, [](Listener& l) { l.OnReply("none"); }));
    EXPECT_EQ(setters.picked, "none");
    setters.none();
    EXPECT_EQ(listener->replies, (std::vector<std::string>{"7", "none"}));
    eng::Object::DestroyImmediate(board);
}

// Records what it was opened with when it is brought in.
class ArgScreen : public MinimalScreen {
public:
    static constexpr UI_InfoType kInfoType = K::UnitUI;
    struct Args {
        int32_t heroId = 0;
        std::string from;
    };
    static inline std::vector<std::pair<int32_t, std::string>> shown;
    void BringIn() override {
        MinimalScreen::BringIn();
        const Args* a = openArgs<Args>();
        shown.emplace_back(a ? a->heroId : -1, a ? a->from : "");
    }
};

class ArgPopup : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::UnitPopup;
    using Args = int32_t;
    static inline std::vector<int32_t> shown;
    void initPopUp(std::optional<PopupData> data) override {
        PopupControl::initPopUp(std::move(data));
        BringIn();
    }
    void BringIn() override {
        PopupControl::BringIn();
        const int32_t* a = openArgs<Args>();
        shown.push_back(a ? *a : -1);
    }
};

TEST_F(ScreenKit, TypedOpenArgumentsReachBringIn) {
    ArgScreen::shown.clear();
    ArgPopup::shown.clear();
    InstallScreen(K::Lobby_Menu, {K::Unit_Main});
    InstallScreen<ArgScreen>(K::UnitUI);
    InstallScreen(K::Unit_Main);
    BootToLobby();
    // After the boot, which registers the game's own popups.
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::UnitPopup), [] {
        eng::Object* root = eng::Object::Create("UnitPopup");
        root->AddComponent<ArgPopup>();
        return root;
    });

    UI().Open<ArgScreen>({1203, "lobby"});
    ASSERT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::UnitUI}));
    // Shown again over another screen, the live screen shows what it is opened with now.
    UI().Dismiss_UI();
    UI().addUIMenu(K::Unit_Main);
    UI().Dismiss_UI();
    UI().Open<ArgScreen>({1507, "heroes"});
    EXPECT_EQ(tk::Layouts::instantiateCount(UIManager::LayoutPath(K::UnitUI)), 1);
    // Shown again the old way, it keeps what it was last opened with.
    UI().Dismiss_UI();
    UI().addUIMenu(K::Unit_Main);
    UI().Dismiss_UI();
    UI().addUIMenu(K::UnitUI);
    EXPECT_EQ(ArgScreen::shown, (std::vector<std::pair<int32_t, std::string>>{
                                    {1203, "lobby"}, {1507, "heroes"}, {1507, "heroes"}}));

    PopUpManager::instance().Open<ArgPopup>(77);
    PopUpManager::instance().addPopDialog(PopUpUI::UnitPopup, std::nullopt);
    EXPECT_EQ(ArgPopup::shown, (std::vector<int32_t>{77, -1}));
}

}  // namespace
