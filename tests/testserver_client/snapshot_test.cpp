// Snapshots of the client logged in to the local game server: the stage information screen, the
// party screen and a battle frame, each written as a picture of the screen's size and a text tree
// that names what shows where; and no drawing at all while nobody asks for one.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <cairo.h>

#include "ClientRun.h"
#include "Snapshot.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/text/TextDataShared.h"
#include "engine/Render.h"
#include "testserver_stages/StageScreenHarness.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "ui/UtilMain.h"

namespace {

constexpr int32_t kNormal1_2 = 66;

// One line of the text tree's "gui" part.
struct TreeLine {
    int level = 0;
    std::string name, kind;
    int x = 0, y = 0, w = 0, h = 0;
    std::string text;
    bool touch = false;
};

struct UnitLine {
    int32_t tableId = 0;
    std::string team;
    int x = 0, y = 0, w = 0, h = 0;
};

struct Tree {
    std::string header;
    std::vector<UnitLine> units;
    std::vector<TreeLine> gui;

    // The line of the object at that path of names ("UI_NormalStgEnterInfo/StageStart"), found
    // through the indentation; null when it is not listed.
    const TreeLine* Find(const std::string& path) const {
        std::vector<std::string> parts;
        std::stringstream in(path);
        for (std::string p; std::getline(in, p, '/');) parts.push_back(p);
        for (size_t i = 0; i < gui.size(); ++i) {
            if (gui[i].name != parts.back()) continue;
            // Walk up the ancestors.
            int level = gui[i].level;
            size_t want = parts.size() - 1;
            for (size_t j = i; want > 0 && j-- > 0;) {
                if (gui[j].level >= level) continue;
                level = gui[j].level;
                if (gui[j].name == parts[want - 1]) --want;
                else break;
            }
            if (want == 0) return &gui[i];
        }
        return nullptr;
    }
    // The lines directly under the object at `path`.
    std::vector<const TreeLine*> Children(const std::string& path) const {
        std::vector<const TreeLine*> out;
        const TreeLine* parent = Find(path);
        if (!parent) return out;
        for (size_t i = size_t(parent - gui.data()) + 1; i < gui.size() && gui[i].level > parent->level; ++i)
            if (gui[i].level == parent->level + 1) out.push_back(&gui[i]);
        return out;
    }
};

bool ParseRect(const std::string& s, int& x, int& y, int& w, int& h) {
    return std::sscanf(s.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) == 4;
}

Tree ParseTree(const std::string& text) {
    Tree tree;
    std::istringstream in(text);
    std::getline(in, tree.header);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (line == "scene" || line == "gui") {
            section = line;
            continue;
        }
        const size_t indent = line.find_first_not_of(' ');
        std::istringstream fields(line);
        if (section == "scene") {
            std::string what, rect;
            UnitLine u;
            fields >> what;
            if (what != "unit") continue;
            fields >> u.tableId >> u.team >> rect;
            EXPECT_TRUE(ParseRect(rect, u.x, u.y, u.w, u.h)) << line;
            tree.units.push_back(u);
            continue;
        }
        TreeLine l;
        l.level = int(indent / 2);
        std::string rect;
        fields >> l.name >> l.kind >> rect;
        EXPECT_TRUE(ParseRect(rect, l.x, l.y, l.w, l.h)) << line;
        const size_t q0 = line.find(" text=\"");
        const size_t q1 = q0 == std::string::npos ? q0 : line.find('"', q0 + 7);
        if (q1 != std::string::npos) l.text = line.substr(q0 + 7, q1 - q0 - 7);
        l.touch = line.size() >= 6 && line.compare(line.size() - 6, 6, " touch") == 0;
        tree.gui.push_back(l);
    }
    return tree;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Width and height from a PNG's header chunk; zero when the file is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& p) {
    const std::string bytes = ReadAll(p);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

// The pixel rectangle the tree should give a box of the interface: centred on its world point,
// w x h world units, through the GUI camera (picture y downwards).
struct Expected {
    float cx, cy, w, h;
};
Expected OnScreen(const eng::Vector3& centre, float w, float h) {
    const tk::GUICamera* cam = tk::GUICamera::Main();
    const eng::Vector2 c = cam->WorldToScreenPoint(centre);
    const float k = eng::Input::instance().screenSize().y / cam->viewHeight;
    return {c.x, eng::Input::instance().screenSize().y - c.y, w * k, h * k};
}

void ExpectRect(const TreeLine& l, const Expected& e) {
    EXPECT_NEAR(l.x + l.w / 2.0, e.cx, 1.0) << l.name;
    EXPECT_NEAR(l.y + l.h / 2.0, e.cy, 1.0) << l.name;
    EXPECT_NEAR(l.w, e.w, 1.0) << l.name;
    EXPECT_NEAR(l.h, e.h, 1.0) << l.name;
}

}  // namespace

class Snapshots : public StageScreenE2E {
protected:
    // Takes one into a fresh folder and reads back its tree, checking the picture's size.
    Tree Take(const std::string& name) {
        clientdriver::Snapshotter shots(shotDir.path() / name);
        std::string error;
        EXPECT_TRUE(shots.Take(name, &error)) << error;
        const std::filesystem::path stem = shotDir.path() / name / ("0001-" + name);
        const auto [w, h] = PngSize(stem.string() + ".png");
        EXPECT_EQ(w, 1280u);
        EXPECT_EQ(h, 800u);
        const std::string text = ReadAll(stem.string() + ".txt");
        EXPECT_EQ(text, clientdriver::SnapshotText()) << "the file holds what is shown";
        return ParseTree(text);
    }
    void SetUp() override {
        StageScreenE2E::SetUp();
        cairoAtStart = clientdriver::CairoCallCount();
    }
    // Cairo calls made since the test started.
    int64_t Drawn() const { return clientdriver::CairoCallCount() - cairoAtStart; }

    TempDir shotDir;
    int64_t cairoAtStart = 0;
};

TEST_F(Snapshots, TheStageInformationScreenShowsItsTitleAndItsStartButtonWhereTheyAre) {
    LogIn();
    OpenStage(kNormal1_2);
    Step(10);
    EXPECT_EQ(Drawn(), 0) << "nothing drew before a snapshot was asked";

    const Tree tree = Take("stage-info");
    EXPECT_EQ(tree.header, "snapshot 1280x800");
    EXPECT_GT(Drawn(), 0);
    auto* screen = dynamic_cast<UI_NormalStgEnterInfo*>(UI().NowUiBase());
    ASSERT_TRUE(screen);
    const std::string root = screen->object()->name();

    const TreeLine* title = tree.Find(root + "/StageTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->kind, "text");
    EXPECT_EQ(title->text, LabelText("StageTitle"));
    EXPECT_FALSE(title->text.empty());
    // Where the mesh says its letters are.
    const eng::Bounds b = TopPart("StageTitle")->GetComponent<tk::TextMesh>()->bounds();
    ExpectRect(*title, OnScreen(b.center, b.size.x, b.size.y));

    const TreeLine* start = tree.Find(root + "/" + UI_NormalStgEnterInfo::kStageStart);
    ASSERT_TRUE(start);
    eng::Object* startObj = TopPart(UI_NormalStgEnterInfo::kStageStart);
    auto* touch = startObj->GetComponent<tk::TouchItem>();
    ExpectRect(*start, OnScreen(startObj->transform().position(), touch->width, touch->height));
    EXPECT_TRUE(start->touch) << "nothing covers the start button";
    // What the screen keeps out of view (hidden screens lie far off) is not listed.
    for (const TreeLine& l : tree.gui) {
        EXPECT_LT(l.x, 1280) << l.name;
        EXPECT_LT(l.y, 800) << l.name;
        EXPECT_GT(l.x + l.w, 0) << l.name;
        EXPECT_GT(l.y + l.h, 0) << l.name;
    }
}

TEST_F(Snapshots, ThePartyScreenShowsThePartysPortraitsAndAPopupTakesTheTouches) {
    LogIn();
    OpenStage(kNormal1_2);
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    auto* party = dynamic_cast<UI_NormalStgEnterSetParty*>(UI().NowUiBase());
    ASSERT_TRUE(party);
    Step(10);
    const std::string root = party->object()->name();

    Tree tree = Take("party");
    // The saved party of three stands in the slots the screen gives a party of three.
    std::vector<std::string> filled;
    for (int i = 0; i < UI_NormalStgEnterSetParty::kMaxParty; ++i) {
        const std::string slot = root + "/PartyTr/Slot" + std::to_string(i);
        if (!tree.Children(slot).empty()) filled.push_back("Slot" + std::to_string(i));
    }
    EXPECT_EQ(filled.size(), 3u);
    for (const std::string& slot : filled) {
        eng::Object* slotObj = TopPart("PartyTr/" + slot);
        ASSERT_TRUE(slotObj);
        const TreeLine* line = tree.Find(root + "/PartyTr/" + slot);
        ASSERT_TRUE(line);
        // The portrait encloses its slot's point.
        const Expected at = OnScreen(slotObj->transform().position(), 0.f, 0.f);
        EXPECT_LE(line->x, at.cx);
        EXPECT_GE(line->x + line->w, at.cx);
        EXPECT_GT(line->w, 20) << slot;
    }
    EXPECT_TRUE(tree.Find(root + "/" + UI_NormalStgEnterSetParty::kStageStart)->touch);

    // Starting with three of ten asks first: the question's buttons take the touches now.
    ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kStageStart));
    ASSERT_EQ(PopupText(), "Start with fewer heroes?");
    Step(10);
    tree = Take("question");
    const TreeLine* start = tree.Find(root + "/" + UI_NormalStgEnterSetParty::kStageStart);
    ASSERT_TRUE(start);
    EXPECT_FALSE(start->touch) << "the popup lies over it";
    const TreeLine* yes = tree.Find("btn_Yes");
    ASSERT_TRUE(yes);
    EXPECT_TRUE(yes->touch);
}

TEST_F(Snapshots, ABattleFrameShowsTheUnitsByTeamAtTheirFeet) {
    LogIn();
    OpenStage(kNormal1_2);
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kStageStart));
    ASSERT_TRUE(Click("btn_Yes"));
    UnitManager& units = UnitManager::instance();
    ASSERT_TRUE(RunUntil([&] {
        return BattleManager::instance().battleState != BattleState::LoadUnit && !units.heroUnitList.empty() &&
               !units.monUnitList.empty() && !UI().GetLoadingUIActive();
    }));
    Step(30);
    EXPECT_EQ(Drawn(), 0) << "the whole road to the battle drew nothing";

    const Tree tree = Take("battle");
    std::vector<int32_t> heroes;
    int monsters = 0;
    for (const UnitLine& u : tree.units) {
        if (u.team == "Hero") heroes.push_back(u.tableId);
        if (u.team == "Monster") ++monsters;
        EXPECT_GT(u.w, 0);
        EXPECT_GT(u.h, 0);
    }
    std::sort(heroes.begin(), heroes.end());
    EXPECT_EQ(heroes, (std::vector<int32_t>{1, 2, 5}));
    EXPECT_GT(monsters, 0);
    // Each hero's ellipse is centred on its feet as the battle camera sees them.
    const eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(cam);
    for (const auto& hero : units.heroUnitList) {
        const eng::Vector3 s = cam->WorldToScreenPoint(hero->get_Pos());
        const int32_t id = hero->get_UnitTable()->tableID;
        const auto it = std::find_if(tree.units.begin(), tree.units.end(),
                                     [&](const UnitLine& u) { return u.team == "Hero" && u.tableId == id; });
        ASSERT_NE(it, tree.units.end()) << id;
        EXPECT_NEAR(it->x + it->w / 2.0, s.x, 1.0) << id;
        EXPECT_NEAR(it->y + it->h / 2.0, 800.0 - s.y, 1.0) << id;
    }
}

TEST(SnapshotFiles, NumberedInOrderWithNamesKeptInsideTheFolderAndAFailureSaysWhy) {
    TempDir dir;
    clientdriver::Snapshotter shots(dir.path() / "shots");
    std::string error;
    ASSERT_TRUE(shots.Take("Menu", &error)) << error;
    ASSERT_TRUE(shots.Take("../up/and away", &error)) << error;
    ASSERT_TRUE(shots.Take("", &error)) << error;
    for (const char* stem : {"0001-Menu", "0002-.._up_and_away", "0003-snapshot"}) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "shots" / (std::string(stem) + ".png"))) << stem;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "shots" / (std::string(stem) + ".txt"))) << stem;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);

    // A folder that cannot be made: a file stands where it would be.
    std::ofstream(dir.path() / "file") << "x";
    clientdriver::Snapshotter blocked(dir.path() / "file" / "shots");
    error.clear();
    EXPECT_FALSE(blocked.Take("Menu", &error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
}

// A small interface of its own under a GUI camera of one world unit a pixel, centred on the screen.
TEST(SnapshotTree, ListsWhatShowsWithItsStateAndWhatATapWouldReach) {
    eng::Engine::instance().Reset();
    eng::Object::Create("GUICamera")->AddComponent<tk::GUICamera>()->viewHeight = 800.f;
    eng::Object* root = eng::Object::Create("Root");
    tk::Layouts::SpriteNode(root, "Panel", "Panel_Back", {0.f, 0.f, 1.f}, 200, 100)
        ->GetComponent<tk::Sprite>()
        ->setColor({1.f, 0.f, 0.f, 0.5f});
    tk::Layouts::SpriteNode(root, "Hidden", "X", {0.f, 0.f, 0.f}, 10, 10)->SetActive(false);
    // Its own sprite lies far off, a child of it is back in view.
    eng::Object* far = tk::Layouts::SpriteNode(root, "Far", "X", {5000.f, 0.f, 0.f}, 10, 10);
    tk::Layouts::SpriteNode(far, "Near", "X", {-5000.f, 300.f, 0.f}, 10, 10);
    tk::Layouts::Label(root, "Two words", {-600.f, 350.f, 0.f}, "He said \"hi\"\nbye");
    for (bool on : {true, false}) {
        eng::Object* o = tk::Layouts::Node(root, on ? "SoundOn" : "SoundOff", {on ? -300.f : -200.f, 0.f, 0.f});
        auto* toggle = o->AddComponent<tk::Toggle>();
        toggle->width = toggle->height = 40.f;
        toggle->setOn(on);
    }
    eng::Object* hp = tk::Layouts::SpriteNode(root, "Hp", "Bar", {0.f, -200.f, 0.f}, 300, 20);
    auto* bar = hp->AddComponent<tk::ProgressBar>();
    bar->fullWidth = 300;
    bar->setValue(0.5f);
    // Two touch items on one spot: the nearer (lower z) takes the tap.
    tk::Layouts::Button(root, "Under", {300.f, 0.f, 0.f}, 80.f, 40.f);
    tk::Layouts::Button(root, "Over", {300.f, 0.f, -1.f}, 80.f, 40.f);

    const Tree tree = ParseTree(clientdriver::SnapshotText());
    std::vector<std::string> names;
    for (const TreeLine& l : tree.gui) names.push_back(l.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Root", "Panel", "Far", "Near", "Two\\x20words", "SoundOn", "SoundOff",
                                               "Hp", "Under", "Over"}));
    const TreeLine* panel = tree.Find("Root/Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->kind, "sprite");
    EXPECT_EQ((std::vector<int>{panel->x, panel->y, panel->w, panel->h}), (std::vector<int>{540, 350, 200, 100}));
    EXPECT_EQ(tree.Find("Root/Far")->kind, "group") << "its own sprite is out of view";
    const TreeLine* near = tree.Find("Root/Far/Near");
    ASSERT_TRUE(near);
    EXPECT_EQ((std::vector<int>{near->x, near->y}), (std::vector<int>{635, 95}));
    EXPECT_EQ(tree.Find("Root/Two\\x20words")->text, "He said \\x22hi\\x22\\x0abye");
    EXPECT_EQ(tree.Find("Root/Two\\x20words")->h, 40) << "two lines of the default size";
    EXPECT_EQ(tree.Find("Root/SoundOn")->kind, "toggle=on");
    EXPECT_EQ(tree.Find("Root/SoundOff")->kind, "toggle=off");
    EXPECT_EQ(tree.Find("Root/Hp")->kind, "bar=0.50");
    EXPECT_FALSE(tree.Find("Root/Under")->touch);
    EXPECT_TRUE(tree.Find("Root/Over")->touch);
    EXPECT_TRUE(tree.Find("Root/SoundOn")->touch);
    EXPECT_NE(clientdriver::SnapshotText().find("Panel sprite 540,350,200,100 text=\"\" sprite=\"Panel_Back\" color=#ff000080 -"),
              std::string::npos);

    // Input off: nothing takes a tap.
    eng::Input::instance().setEnabled(false);
    const Tree off = ParseTree(clientdriver::SnapshotText());
    eng::Input::instance().setEnabled(true);
    for (const TreeLine& l : off.gui) EXPECT_FALSE(l.touch) << l.name;
    eng::Engine::instance().Reset();
}

// A hero model a screen stands at an anchor is listed and drawn as the box of its mesh on its
// feet, through the anchor's scale; a model off the interface layer (the battle's) is not.
TEST(SnapshotTree, AnInterfaceHeroModelShowsAsItsMeshStandingOnItsFeet) {
    eng::Engine::instance().Reset();
    eng::Object::Create("GUICamera")->AddComponent<tk::GUICamera>()->viewHeight = 800.f;
    const int gui = UtilMain::NameToLayer(TextDataShared::GUILayer);
    ASSERT_GE(gui, 0);
    eng::Object* root = eng::Object::Create("Root");
    eng::Object* anchor = tk::Layouts::Node(root, "Anchor", {100.f, -50.f, 0.f});
    anchor->transform().setLocalScale({10.f, 10.f, 10.f});
    const auto hero = [&](const char* name, int layer) {
        eng::Object* model = eng::Object::Create(name);
        model->setTag(TextDataShared::HERO);
        model->setLayer(layer);
        model->transform().SetParent(&anchor->transform(), false);
        model->transform().setLocalRotation(eng::Quaternion::Euler({0.f, 180.f, 0.f}));
        eng::Object* mesh = eng::Object::Create("Model");
        mesh->setLayer(layer);
        mesh->transform().SetParent(&model->transform(), false);
        mesh->AddComponent<eng::SkinnedMeshRenderer>()->setBounds(eng::Bounds({0.f, 0.f, 0.f}, {6.f, 12.f, 6.f}));
        return model;
    };
    hero("Hero_30", gui);
    hero("Hero_40", 0);

    const Tree tree = ParseTree(clientdriver::SnapshotText());
    const TreeLine* model = tree.Find("Root/Anchor/Hero_30");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->kind, "model");
    // 60 wide round x 740, from the feet at y 450 up 120.
    EXPECT_EQ((std::vector<int>{model->x, model->y, model->w, model->h}), (std::vector<int>{710, 330, 60, 120}));
    EXPECT_EQ(tree.Find("Root/Anchor/Hero_40"), nullptr);
    eng::Engine::instance().Reset();
}

// A popup is taken once it has opened: the picture after "wait popup" shows it as large as one two
// seconds later, and the folder's index lists both with their screen and a link to each tree.
TEST(SnapshotSettling, APopupPictureAfterWaitPopupIsThePopupsFullSize) {
    TempDir data, dir;
    const std::filesystem::path script = dir.path() / "coupon.txt";
    std::ofstream(script) << "lobby\ntap OptionBtn\nwait screen OptionSetting_Window\ntap m_accBtn\ntap m_couponBtn\n"
                             "wait popup CouponPop\nsnapshot opened\nwait 2\nsnapshot later\n";
    const std::filesystem::path shots = dir.path() / "shots";
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play",
                                     script.string(), "--snapshot", shots.string()});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    const Tree opened = ParseTree(ReadAll(shots / "0001-opened.txt"));
    const Tree later = ParseTree(ReadAll(shots / "0002-later.txt"));
    const TreeLine* a = opened.Find("CouponPop");
    const TreeLine* b = later.Find("CouponPop");
    ASSERT_TRUE(a && b) << run.text;
    EXPECT_GT(b->w, 400) << "the popup at its full size";
    EXPECT_EQ((std::vector<int>{a->x, a->y, a->w, a->h}), (std::vector<int>{b->x, b->y, b->w, b->h}));
    const std::string index = ReadAll(shots / "index.html");
    const size_t first = index.find("0001-opened &middot; CouponPop</h2>");
    const size_t second = index.find("0002-later &middot; CouponPop</h2>");
    EXPECT_NE(first, std::string::npos) << index;
    EXPECT_NE(second, std::string::npos) << index;
    EXPECT_LT(first, second);
    EXPECT_NE(index.find("<a href=\"0002-later.txt\">tree</a>"), std::string::npos);
}

namespace {

// The ink of a picture inside a box: the pixels of white type (the rim is black, the ground dark).
struct Ink {
    int x0 = 1 << 20, x1 = -1, count = 0;
    std::vector<std::pair<int, int>> pixels;  // relative to the ink's left edge
    int width() const { return x1 < x0 ? 0 : x1 - x0 + 1; }
};

Ink InkIn(cairo_surface_t* png, int bx0, int by0, int bx1, int by1) {
    Ink ink;
    const int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    std::vector<std::pair<int, int>> at;
    for (int y = std::max(by0, 0); y < std::min(by1, cairo_image_surface_get_height(png)); ++y)
        for (int x = std::max(bx0, 0); x < std::min(bx1, cairo_image_surface_get_width(png)); ++x) {
            const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (r + g + b < 3 * 150) continue;
            at.emplace_back(x, y);
            ink.x0 = std::min(ink.x0, x);
            ink.x1 = std::max(ink.x1, x);
        }
    ink.count = int(at.size());
    for (auto [x, y] : at) ink.pixels.emplace_back(x - ink.x0, y - by0);
    return ink;
}

}  // namespace

// Korean and Thai labels draw as the script's glyphs, not as the boxes a face without them draws:
// each label's ink is compared with a row of as many code points no face has.
TEST(SnapshotFonts, AKoreanAndAThaiLabelDrawGlyphs) {
    eng::Engine::instance().Reset();
    eng::Object::Create("GUICamera")->AddComponent<tk::GUICamera>()->viewHeight = 800.f;
    eng::Object* root = eng::Object::Create("Root");
    struct Row {
        const char* name;
        std::string text;
        float y;
    };
    const std::string boxes3 = "\xee\x80\x80\xee\x80\x80\xee\x80\x80";
    std::string boxes7;
    for (int i = 0; i < 7; ++i) boxes7 += "\xee\x80\x80";
    const Row rows[] = {{"Korean", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4", 300.f},    // 한국어
                        {"Boxes3", boxes3, 200.f},
                        {"Thai", "\xe0\xb8\xa0\xe0\xb8\xb2\xe0\xb8\xa9\xe0\xb8\xb2\xe0\xb9\x84\xe0\xb8\x97\xe0\xb8\xa2", 0.f},  // ภาษาไทย
                        {"Boxes7", boxes7, -100.f}};
    for (const Row& r : rows) tk::Layouts::Label(root, r.name, {-200.f, r.y, 0.f}, r.text)->GetComponent<tk::TextMesh>()->setFontSize(40);
    TempDir dir;
    clientdriver::Snapshotter shots(dir.path());
    std::string error;
    ASSERT_TRUE(shots.Take("fonts", &error)) << error;
    cairo_surface_t* png = cairo_image_surface_create_from_png((dir.path() / "0001-fonts.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    // Each label's line: from its pen at x = 440 px, 40 px from its top at y = 400 - its world y.
    auto ink = [&](const Row& r) { return InkIn(png, 400, int(400.f - r.y) - 4, 1280, int(400.f - r.y) + 48); };
    const Ink korean = ink(rows[0]), box3 = ink(rows[1]), thai = ink(rows[2]), box7 = ink(rows[3]);
    cairo_surface_destroy(png);
    ASSERT_GT(box3.count, 0) << "the boxes draw";
    for (const auto& [script, glyphs, box] : {std::tuple{"Korean", &korean, &box3}, std::tuple{"Thai", &thai, &box7}}) {
        SCOPED_TRACE(script);
        EXPECT_GT(glyphs->width(), box->width() / 2) << "the label draws";
        EXPECT_NE(glyphs->pixels, box->pixels) << "drawn as boxes";
    }
    EXPECT_GT(korean.width(), box3.width()) << "a syllable is wider than a box";
    eng::Engine::instance().Reset();
}
