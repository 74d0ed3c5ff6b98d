// Every layout registered once the client reaches the lobby builds, with no error line, and the
// parts its screen binds while it is built and on its first frame are found where the screen looks for them: a node a
// layout renames or moves fails here before a player meets the screen without it.
#include "app/shell/ShellHarness.h"

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "platform/Log.h"
#include "ui/ScreenParts.h"

namespace {

// What the screen of a layout bound, by paths from the layout's root, while the layout was built.
struct Binding {
    bool built = false;
    std::set<std::string> found;
    std::set<std::string> missing;
    std::vector<std::string> errors;
};

// A look-up seen while a layout was built and first run: its root is kept as a weak handle, since
// a part can be looked up before it is parented under the layout (a row a builder fills first) or
// be gone by the time the layout has run its first frame.
struct Lookup {
    eng::Ref<eng::Object> root;
    std::string path;
    bool found;
};
std::vector<Lookup>* g_lookups = nullptr;

// The path of `o` below `root` ("" for the root itself); null when outside it.
std::optional<std::string> Below(eng::Object* root, eng::Object* o) {
    std::string path;
    for (; o; o = o->parent()) {
        if (o == root) return path;
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    return std::nullopt;
}

// Builds `layout` and runs one frame, so the bindings of Awake and of Start both count; the roots
// of the look-ups are placed in the tree the layout has after that frame.
Binding Build(const std::string& layout, const std::function<void()>& frame) {
    Binding b;
    platform::LogCapture log;
    std::vector<Lookup> lookups;
    g_lookups = &lookups;
    ui::detail::g_lookupWatch = [](eng::Object* root, std::string_view path, bool found) {
        if (g_lookups && root) g_lookups->push_back({eng::Ref<eng::Object>(root), std::string(path), found});
    };
    eng::Object* o = tk::Layouts::Instantiate(layout);
    eng::Ref<eng::Object> built(o);
    // Only the build's own lines count: the first frame runs a screen no opener has set up (no
    // account's hero, no stage's art), and what it then fails to load says nothing of the layout.
    for (const platform::LogEntry& e : log.entries())
        if (e.level == platform::LogLevel::Error) b.errors.push_back(e.text);
    if (o) frame();
    ui::detail::g_lookupWatch = nullptr;
    g_lookups = nullptr;
    b.built = o != nullptr;
    if (eng::Object* root = built.get()) {
        for (const Lookup& l : lookups) {
            std::optional<std::string> below = l.root ? Below(root, l.root.get()) : std::nullopt;
            if (!below) continue;
            const std::string full = below->empty() ? l.path : *below + "/" + l.path;
            (l.found ? b.found : b.missing).insert(full);
        }
    }
    if (eng::Object* root = built.get()) eng::Object::DestroyImmediate(root);
    return b;
}

// The layouts this test does not build, each with its reason.
const std::map<std::string, const char*> kOmitted = {
    {"2_UIMain", "the screen manager's own layout: building a second one makes a second manager"},
};

// The parts each layout's screen binds while it is built (paths from the layout's root). A layout
// not listed binds nothing at build time (its screen binds when it is opened).
const std::map<std::string, std::vector<std::string>> kBound = {
#include "every_layout_bound.inc"
};

class EveryLayout : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BootToLobby();
    }
};

TEST_F(EveryLayout, EveryRegisteredLayoutBuildsAndItsBoundPartsAreFound) {
    const std::vector<std::string> paths = tk::Layouts::Paths();
    ASSERT_GT(paths.size(), UIManager::kScreenCount / 2u);
    std::set<std::string> seen;
    for (const std::string& layout : paths) {
        if (kOmitted.count(layout)) continue;
        SCOPED_TRACE(layout);
        seen.insert(layout);
        const Binding b = Build(layout, [this] { Step(); });
        EXPECT_TRUE(b.built);
        EXPECT_TRUE(b.errors.empty()) << b.errors.front();
        auto row = kBound.find(layout);
        const std::vector<std::string> expected = row == kBound.end() ? std::vector<std::string>() : row->second;
        for (const std::string& part : expected) EXPECT_TRUE(b.found.count(part)) << "not bound: " << part;
        // A part bound now and not in the table is a binding the table has not learnt.
        for (const std::string& part : b.found)
            EXPECT_NE(std::find(expected.begin(), expected.end(), part), expected.end()) << "bound, not listed: " << part;
    }
    // The table names only layouts that are registered.
    for (const auto& [layout, parts] : kBound) EXPECT_TRUE(seen.count(layout)) << "no such layout: " << layout;
}

// The names of a tree, depth first ("Root(A(B)C)").
std::string Shape(eng::Object* o) {
    std::string out = o->name();
    if (o->children().empty()) return out;
    out += '(';
    for (eng::Object* child : o->children()) out += Shape(child) + ' ';
    out += ')';
    return out;
}

// The screen files' registrars run in the order of their names, which says nothing of the screens:
// a layout two of them register (a shared row) must come out the same from either, or the first
// name would decide what the player sees.
TEST_F(EveryLayout, ALayoutTwoScreenFilesRegisterIsTheSameFromEither) {
    const auto registrars = ScreenLayoutRegistrars();
    ASSERT_GE(registrars.size(), 20u);
    std::map<std::string, std::pair<std::string, std::string>> first;  // path -> (file, shape)
    int shared = 0;
    for (const auto& [name, registrar] : registrars) {
        tk::Layouts::Clear();
        registrar();
        const std::vector<std::string> paths = tk::Layouts::Paths();
        EXPECT_FALSE(paths.empty()) << name << " registers nothing";
        for (const std::string& path : paths) {
            eng::Object* built = tk::Layouts::Instantiate(path);
            const std::string shape = built ? Shape(built) : std::string();
            if (built) eng::Object::DestroyImmediate(built);
            auto [it, added] = first.emplace(path, std::make_pair(name, shape));
            if (added) continue;
            ++shared;
            EXPECT_EQ(it->second.second, shape) << path << " differs between " << it->second.first << " and " << name;
        }
    }
    EXPECT_GT(shared, 0);  // the world map's stage icon, registered by the map and the reward popup
    tk::Layouts::Clear();
    RegisterScreenLayouts();
}

// A screen that binds its parts when it is built, for the renamed-layout case.
class BoardScreen : public eng::Component {
public:
    void Awake() override {
        m_name = ui::Part<tk::TextMesh>(object(), "Rows/Name");
        m_ok = ui::Part<tk::TouchItem>(object(), "OkBtn");
    }
    eng::Ref<tk::TextMesh> m_name;
    eng::Ref<tk::TouchItem> m_ok;
};

TEST_F(EveryLayout, ARenamedBoundPathFailsTheCheck) {
    const auto board = [](const char* rowName) {
        return [rowName] {
            eng::Object* root = eng::Object::Create("Board");
            tk::Layouts::Label(tk::Layouts::Node(root, rowName), "Name");
            tk::Layouts::Button(root, "OkBtn", {}, 80.f, 60.f);
            root->AddComponent<BoardScreen>();
            return root;
        };
    };
    tk::Layouts::Register("UI_RH/KitTest/Board", board("Rows"));
    Binding b = Build("UI_RH/KitTest/Board", [this] { Step(); });
    EXPECT_EQ(b.found, (std::set<std::string>{"Rows/Name", "OkBtn"}));
    EXPECT_TRUE(b.errors.empty());

    tk::Layouts::Register("UI_RH/KitTest/Board", board("List"));
    b = Build("UI_RH/KitTest/Board", [this] { Step(); });
    EXPECT_EQ(b.found, std::set<std::string>{"OkBtn"});
    EXPECT_EQ(b.missing, std::set<std::string>{"Rows/Name"});
    EXPECT_EQ(b.errors, std::vector<std::string>{"layout UI_RH/KitTest/Board: no part Rows/Name"});
    tk::Layouts::Unregister("UI_RH/KitTest/Board");
}

}  // namespace
