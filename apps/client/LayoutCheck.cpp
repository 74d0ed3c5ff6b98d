#include "LayoutCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "battle/flow/CartoonStory.h"
#include "battle/flow/fx/FloatingNumbers.h"
#include "data/text/TextData.h"
#include "data/text/TextType.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "toolkit/FontMetrics.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "screens/lobby/tutorial/UITalkManager.h"
#include "ui/PopUpManager.h"
#include "ui/TransManager.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace clientdriver {

namespace {

// Ink measured and ink drawn may differ by rounding; a pixel and a half is no fault.
constexpr float kSlack = 1.5f;
// A sprite at least this opaque hides what lies below it.
constexpr float kOpaque = 0.95f;
// A shadow or rim copy of a text lies this close to it.
constexpr float kCopyOffset = 4.f;

struct Box {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    bool empty = true;
    void Add(float x, float y) {
        if (empty) {
            x0 = x1 = x;
            y0 = y1 = y;
            empty = false;
            return;
        }
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    float cx() const { return (x0 + x1) * 0.5f; }
    float cy() const { return (y0 + y1) * 0.5f; }
    bool Holds(float x, float y) const { return !empty && x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    Box Cut(const Box& o) const {
        Box r;
        if (empty || o.empty) return r;
        r.x0 = std::max(x0, o.x0);
        r.y0 = std::max(y0, o.y0);
        r.x1 = std::min(x1, o.x1);
        r.y1 = std::min(y1, o.y1);
        r.empty = r.x0 > r.x1 || r.y0 > r.y1;
        return r;
    }
    // How far this box passes the edges of `o` on its worst side.
    float Past(const Box& o) const {
        return std::max({o.x0 - x0, x1 - o.x1, o.y0 - y0, y1 - o.y1, 0.f});
    }
};

std::string BoxText(const Box& b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%ld,%ld,%ld,%ld", std::lround(b.x0), std::lround(b.y0), std::lround(b.w()),
                  std::lround(b.h()));
    return buf;
}

struct Geometry {
    float width = 1280.f;
    float height = 800.f;
    const tk::GUICamera* gui = nullptr;

    std::pair<float, float> Px(const eng::Vector3& w) const {
        const eng::Vector2 s = gui ? gui->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y};
        return {s.x, height - s.y};
    }
    Box Local(const eng::Transform& t, float x0, float y0, float x1, float y1) const {
        Box b;
        for (float x : {x0, x1})
            for (float y : {y0, y1}) {
                const auto [px, py] = Px(t.TransformPoint({x, y, 0.f}));
                b.Add(px, py);
            }
        return b;
    }
    Box View() const {
        Box b;
        b.Add(0.f, 0.f);
        b.Add(width, height);
        return b;
    }
};

Geometry CurrentGeometry() {
    Geometry g;
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    if (screen.x > 0.f && screen.y > 0.f) {
        g.width = screen.x;
        g.height = screen.y;
    }
    g.gui = tk::GUICamera::Main();
    return g;
}

struct Group {
    std::string name;
    eng::Object* root = nullptr;
    const PopupControl* popup = nullptr;
};

struct Node {
    eng::Object* object = nullptr;
    int parent = -1;
    int group = 0;
    std::string path;
    const tk::Sprite* sprite = nullptr;
    Box spriteBox;
    const tk::TextMesh* text = nullptr;
    Box ink;  // what the enclosing scroll areas let show of it
    const tk::TouchItem* touch = nullptr;
    Box clip;  // the enclosing scroll areas' rectangle, empty-flagged when there is none
    bool clipped = false;
    float z = 0.f;
    // More than a whole view away from it: not placed on the interface at all (a name plate hung
    // on a 3D object, an object parked out of sight).
    bool farOff = false;
};

struct Tree {
    Geometry geo;
    std::vector<Group> groups;
    std::vector<Node> nodes;
    std::vector<std::vector<int>> children;
};

std::string ClassName(const eng::Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : raw;
    const size_t colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

int GroupOf(Tree& tree, eng::Object* o, int inherited) {
    if (auto* screen = o->GetComponent<UIBase>()) {
        tree.groups.push_back({std::string(UI_InfoTypeName(screen->uiInfoType())), o, nullptr});
        return int(tree.groups.size()) - 1;
    }
    if (auto* popup = o->GetComponent<PopupControl>()) {
        tree.groups.push_back({std::string(PopUpManager::KindName(popup->popupID())), o, popup});
        return int(tree.groups.size()) - 1;
    }
    return inherited;
}

// `parked`: under a screen moved a whole view or more away from its place (a battle's HUD hidden
// to the side until its fight), which is out of sight whatever parts of it reach back nearer.
void Walk(Tree& tree, eng::Object* o, int parent, int group, const std::string& path, const Box& clip, bool clipped,
          bool parked) {
    if (!o->activeInHierarchy() || o->pendingDestroy()) return;
    if (parent < 0) {
        tree.groups.push_back({o->name(), o, nullptr});
        group = int(tree.groups.size()) - 1;
    }
    const int own = GroupOf(tree, o, group);
    Node n;
    n.object = o;
    n.parent = parent;
    n.group = own;
    // Paths start below the screen's own object, as `Find` from it takes them.
    const bool screenRoot = own != group || parent < 0;
    n.path = screenRoot || path.empty() ? o->name() : path + "/" + o->name();
    n.z = o->transform().position().z;
    n.clip = clip;
    n.clipped = clipped;
    const eng::Transform& t = o->transform();
    {
        const auto [px, py] = tree.geo.Px(t.position());
        const float w = tree.geo.width, h = tree.geo.height;
        if (own != group && o->GetComponent<UIBase>() &&
            (std::fabs(px - 0.5f * w) >= w || std::fabs(py - 0.5f * h) >= h))
            parked = true;
        n.farOff = parked || px < -w || px > 2.f * w || py < -h || py > 2.f * h;
    }
    if (auto* s = o->GetComponent<tk::Sprite>(); s && s->isActiveAndEnabled()) {
        n.sprite = s;
        const float hw = float(s->width()) * 0.5f, hh = float(s->height()) * 0.5f;
        n.spriteBox = tree.geo.Local(t, -hw, -hh, hw, hh);
    }
    if (auto* m = o->GetComponent<tk::TextMesh>(); m && m->isActiveAndEnabled()) {
        n.text = m;
        const eng::Bounds b = m->bounds();
        if (b.size.x > 0.f || b.size.y > 0.f) {
            for (const eng::Vector3& p : {b.min(), b.max()}) {
                const auto [x, y] = tree.geo.Px(p);
                n.ink.Add(x, y);
            }
            if (clipped) n.ink = n.ink.Cut(clip);
        }
    }
    Box childClip = clip;
    bool childClipped = clipped;
    if (auto* ti = o->GetComponent<tk::TouchItem>(); ti && ti->isActiveAndEnabled()) {
        n.touch = ti;
        if (dynamic_cast<const tk::ScrollArea*>(ti)) {
            const float hw = ti->width * 0.5f, hh = ti->height * 0.5f;
            const Box area = tree.geo.Local(t, -hw, -hh, hw, hh);
            childClip = clipped ? clip.Cut(area) : area;
            childClipped = true;
        }
    }
    const int at = int(tree.nodes.size());
    tree.nodes.push_back(std::move(n));
    tree.children.emplace_back();
    if (parent >= 0) tree.children[size_t(parent)].push_back(at);
    const std::string childPath = screenRoot ? std::string() : tree.nodes[size_t(at)].path;
    for (eng::Object* child : o->children()) Walk(tree, child, at, own, childPath, childClip, childClipped, parked);
}

Tree Collect() {
    Tree tree;
    tree.geo = CurrentGeometry();
    for (size_t i = 0, n = eng::ObjectSlotCount(); i < n; ++i) {
        eng::Object* o = eng::ObjectInSlot(i);
        if (o && !o->parent()) Walk(tree, o, -1, 0, {}, {}, false, false);
    }
    return tree;
}

// The text as it reads: markup left out, blanks at the ends trimmed.
std::string Plain(const tk::TextMesh& m) {
    const std::u32string text = tk::ToU32(m.text());
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        if (m.richText())
            if (size_t tag = tk::FontMetrics::MarkupTagLength(text, i)) {
                i += tag;
                continue;
            }
        out += text[i++];
    }
    std::string s = tk::ToUtf8(out);
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The first placeholder a formatter would have replaced: "%v1", "%d", "%s", "{0}".
std::string Placeholder(const std::string& s) {
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == '%') {
            if (s[i + 1] == 'v' && i + 2 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 2])))
                return s.substr(i, 3);
            if (s[i + 1] == 'd' || s[i + 1] == 's') return s.substr(i, 2);
        }
        if (s[i] == '{') {
            size_t j = i + 1;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            if (j > i + 1 && j < s.size() && s[j] == '}') return s.substr(i, j - i + 1);
        }
    }
    return {};
}

std::string TextIdName(int id) {
    const std::string_view category = TextTypeName(TextType(id >> 10));
    return (category.empty() ? std::to_string(id >> 10) : std::string(category)) + " " + std::to_string(id & 1023);
}

bool HasTextId(int id) {
    if (id < 0 || id >= TextTypeCount * TextIndexCount) return false;
    const TextTable* table = TextData::Category(id >> 10);
    return table && table->contains(id & 1023);
}

// Names a label must not show: the screen's own, its root's, the classes on its root, the layouts.
std::vector<std::string> ScreenNames(const Group& g, const std::vector<std::string>& layouts) {
    std::vector<std::string> names = layouts;
    names.push_back(g.name);
    if (g.root) {
        names.push_back(g.root->name());
        for (const auto& c : g.root->components()) names.push_back(ClassName(*c));
    }
    return names;
}

// The panel of a text: the smallest shown sprite among its ancestors and their children that holds
// the centre of its ink (a progress bar's sprites are none).
int PanelOf(const Tree& tree, int text) {
    const Node& t = tree.nodes[size_t(text)];
    const float cx = t.ink.cx(), cy = t.ink.cy();
    int best = -1;
    float bestArea = 0.f;
    auto consider = [&](int i) {
        const Node& n = tree.nodes[size_t(i)];
        if (!n.sprite || n.sprite->color().a < 0.05f || !n.spriteBox.Holds(cx, cy)) return;
        // A bar a count is written over is no panel.
        if (n.object->GetComponent<tk::ProgressBar>() || (n.object->parent() && n.object->parent()->GetComponent<tk::ProgressBar>()))
            return;
        const float area = n.spriteBox.w() * n.spriteBox.h();
        if (best < 0 || area < bestArea) {
            best = i;
            bestArea = area;
        }
    };
    for (int a = text; a >= 0 && tree.nodes[size_t(a)].group == t.group; a = tree.nodes[size_t(a)].parent) {
        consider(a);
        for (int c : tree.children[size_t(a)])
            if (c != text) consider(c);
    }
    return best;
}

bool IsDimName(std::string name) {
    for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return name.find("dim") != std::string::npos;
}

bool Within(const eng::Object* o, const eng::Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The guide's talk box lies over the screen while it speaks and takes every touch, on purpose; so
// does a battle's comic while it plays.
bool InTalkBox(const eng::Object* o) {
    for (; o; o = o->parent())
        if (o->GetComponent<UITalkbox>() || o->GetComponent<CartoonStory>()) return true;
    return false;
}

bool IsAncestor(const Tree& tree, int a, int of) {
    for (int p = tree.nodes[size_t(of)].parent; p >= 0; p = tree.nodes[size_t(p)].parent)
        if (p == a) return true;
    return false;
}

// Where two texts of one screen cross, an opaque sprite drawn between them (a window over a grid)
// hides the farther one there: the player sees no overlap.
bool CoveredBetween(const Tree& tree, const Node& a, const Node& b, const Box& both) {
    const Node& nearer = a.z <= b.z ? a : b;
    const Node& farther = a.z <= b.z ? b : a;
    for (const Node& s : tree.nodes) {
        if (!s.sprite || s.group != a.group || s.farOff || s.sprite->color().a < kOpaque) continue;
        if (IsDimName(s.sprite->spriteName())) continue;
        if (!(s.z < farther.z - 0.001f && s.z > nearer.z + 0.001f)) continue;
        const Box cover = s.spriteBox.Cut(both);
        if (!cover.empty && cover.w() >= both.w() - 0.5f && cover.h() >= both.h() - 0.5f) return true;
    }
    return false;
}

// Drawn above: nearer (lower z), or at the same z with a greater depth.
bool DrawnAbove(const Node& sprite, float z, int depth) {
    if (sprite.z < z - 0.001f) return true;
    return std::fabs(sprite.z - z) <= 0.001f && sprite.sprite->depth() > depth;
}

// The depth a control draws at: its own sprite's, else the deepest sprite under it.
int ControlDepth(const Tree& tree, int i) {
    const Node& n = tree.nodes[size_t(i)];
    if (n.sprite) return n.sprite->depth();
    int depth = 0;
    bool any = false;
    std::vector<int> stack(tree.children[size_t(i)].begin(), tree.children[size_t(i)].end());
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        if (const tk::Sprite* s = tree.nodes[size_t(c)].sprite) {
            depth = any ? std::max(depth, s->depth()) : s->depth();
            any = true;
        }
        for (int g : tree.children[size_t(c)]) stack.push_back(g);
    }
    return depth;
}

const PopupControl* TopPopup() {
    PopUpManager* popups = PopUpManager::live();
    if (!popups || popups->get_PopNum() == 0) return nullptr;
    return popups->getLastPopUp();
}

}  // namespace

std::string LayoutProblem::Key() const { return "layout: " + screen + " " + path + ": " + what; }

std::string LayoutProblem::Line() const { return detail.empty() ? Key() : Key() + " (" + detail + ")"; }

std::vector<LayoutProblem> CheckShownLayout() {
    const Tree tree = Collect();
    const Box view = tree.geo.View();
    std::vector<LayoutProblem> out;
    auto add = [&](const Node& n, std::string what, std::string detail = {}) {
        out.push_back({tree.groups[size_t(n.group)].name, n.path, std::move(what), std::move(detail)});
    };
    std::vector<std::string> layouts;
    for (const std::string& path : tk::Layouts::Paths()) {
        const size_t slash = path.rfind('/');
        layouts.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    std::vector<std::vector<std::string>> spriteNames(tree.groups.size());
    for (const Node& n : tree.nodes)
        if (n.sprite && !n.sprite->spriteName().empty()) spriteNames[size_t(n.group)].push_back(n.sprite->spriteName());

    // Controls under another screen count only where the player's touches go: the top popup, else
    // the top screen (the screens below it are covered by it on purpose).
    const PopupControl* topPopup = TopPopup();
    const UIBase* topScreen = UIManager::exists() ? UIManager::instance().NowUiBase() : nullptr;
    const eng::Object* inputRoot = topPopup ? topPopup->object() : topScreen ? topScreen->object() : nullptr;
    const eng::Object* loading = UIManager::exists() ? UIManager::instance().loadingUI() : nullptr;
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const Node& n = tree.nodes[i];
        if (n.farOff) continue;
        if (n.text) {
            const tk::TextMesh& m = *n.text;
            const bool visible = m.color().a > 0.01f && !n.ink.empty;
            if (visible) {
                if (const int panel = PanelOf(tree, int(i)); panel >= 0) {
                    const Node& p = tree.nodes[size_t(panel)];
                    if (n.ink.Past(p.spriteBox) > kSlack)
                        add(n, "text leaves its panel " + p.path,
                            "ink " + BoxText(n.ink) + ", panel " + BoxText(p.spriteBox));
                }
                if (n.ink.Past(view) > kSlack) add(n, "text leaves the view", "ink " + BoxText(n.ink));
                for (size_t j = i + 1; j < tree.nodes.size(); ++j) {
                    const Node& o = tree.nodes[j];
                    if (!o.text || o.farOff || o.group != n.group || o.ink.empty || o.text->color().a <= 0.01f) continue;
                    const Box both = n.ink.Cut(o.ink);
                    if (both.empty || both.w() <= kSlack || both.h() <= kSlack) continue;
                    const bool copy = Plain(*o.text) == Plain(m) && std::fabs(o.ink.x0 - n.ink.x0) <= kCopyOffset &&
                                      std::fabs(o.ink.y0 - n.ink.y0) <= kCopyOffset;
                    if (copy) continue;
                    if (CoveredBetween(tree, n, o, both)) continue;
                    add(n, "text overlaps " + o.path, "ink " + BoxText(n.ink) + " and " + BoxText(o.ink));
                }
            }
            const std::string plain = Plain(m);
            // A name made of digits only is a number the label may well show ("10", a hero's
            // portrait and its level).
            const bool worded = std::any_of(plain.begin(), plain.end(), [](char c) {
                return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
            });
            if (worded) {
                const Group& g = tree.groups[size_t(n.group)];
                if (plain == n.object->name()) {
                    add(n, "shows its object name");
                } else {
                    const std::vector<std::string> names = ScreenNames(g, layouts);
                    const auto& sprites = spriteNames[size_t(n.group)];
                    if (std::find(names.begin(), names.end(), plain) != names.end())
                        add(n, "shows a screen, class or layout name", plain);
                    else if (std::find(sprites.begin(), sprites.end(), plain) != sprites.end())
                        add(n, "shows a sprite name", plain);
                }
            }
            if (const std::string p = Placeholder(plain); !p.empty()) add(n, "unformatted placeholder " + p);
            if (const int id = m.textId(); id >= 0) {
                if (!HasTextId(id)) add(n, "text id " + TextIdName(id) + " missing");
                else if (plain.empty()) add(n, "empty text for text id " + TextIdName(id));
            }
        }
        if (n.touch && n.touch->width > 0.f && n.touch->height > 0.f) {
            const auto [cx, cy] = tree.geo.Px(n.object->transform().position());
            char at[32];
            std::snprintf(at, sizeof at, "%ld,%ld", std::lround(cx), std::lround(cy));
            // A row its scroll area has scrolled out of sight takes no touch there.
            if (n.clipped && !n.clip.Holds(cx, cy)) continue;
            if (!view.Holds(cx, cy)) {
                add(n, "touch centre off the view", at);
                continue;
            }
            const Group& g = tree.groups[size_t(n.group)];
            if (inputRoot && g.root != inputRoot) continue;
            const int depth = ControlDepth(tree, int(i));
            for (size_t j = 0; j < tree.nodes.size(); ++j) {
                const Node& s = tree.nodes[j];
                if (!s.sprite || s.group == n.group || s.sprite->color().a < kOpaque || !s.spriteBox.Holds(cx, cy))
                    continue;
                // The loading view covers every screen while it shows, on purpose; a dim layer
                // only darkens.
                if (loading && Within(s.object, loading)) continue;
                if (InTalkBox(s.object)) continue;
                if (IsDimName(s.sprite->spriteName())) continue;
                if (IsAncestor(tree, int(j), int(i)) || !DrawnAbove(s, n.z, depth)) continue;
                add(n, "touch centre under " + tree.groups[size_t(s.group)].name + " " + s.path, at);
                break;
            }
        }
    }
    return out;
}

bool ShownTreeSettled() {
    if (PopUpManager* popups = PopUpManager::live())
        for (const eng::Ref<PopupControl>& ref : popups->activePopups())
            if (const PopupControl* p = ref.get(); p && p->isActiveAndEnabled() && p->animating()) return false;
    for (const tk::PunchScale* a : eng::FindObjectsOfType<tk::PunchScale>())
        if (a->isActiveAndEnabled() && a->running()) return false;
    for (const tk::ScaleTo* a : eng::FindObjectsOfType<tk::ScaleTo>())
        if (a->isActiveAndEnabled() && a->running()) return false;
    for (const tk::SpringMove* a : eng::FindObjectsOfType<tk::SpringMove>())
        if (a->isActiveAndEnabled() && a->running()) return false;
    // A gain number rises and fades within its second, as the tap-boss coins fly in together.
    for (const GetNumControl* a : eng::FindObjectsOfType<GetNumControl>())
        if (a->isActiveAndEnabled() && a->m_bRun) return false;
    bool busy = false;
    for (const TransManager* tweens : eng::FindObjectsOfType<TransManager>())
        tweens->ForEachRecord([&busy](const Trans& t) {
            if (t.Finish() || t.Loops()) return;
            if (const eng::Object* o = t.Obj(); o && o->activeInHierarchy()) busy = true;
        });
    return !busy;
}

// ---- the checker ----

namespace {
LayoutChecker* g_checker = nullptr;
}

LayoutChecker::LayoutChecker(std::function<void(std::string_view)> print) : m_print(std::move(print)) {
    g_checker = this;
    TextTable::onMissing = &LayoutChecker::OnMissing;
}

LayoutChecker::~LayoutChecker() {
    if (g_checker == this) {
        g_checker = nullptr;
        TextTable::onMissing = nullptr;
    }
}

void LayoutChecker::OnMissing(const TextTable& table, int index) {
    LayoutChecker* self = g_checker;
    if (!self || index < 0 || index >= TextIndexCount) return;
    int category = -1;
    bool loaded = false;
    for (int c = 0; c < TextTypeCount; ++c) {
        const TextTable* t = TextData::Category(c);
        if (t == &table) category = c;
        loaded = loaded || (t && !t->empty());
    }
    // The story tables are filled on first use, and before the text files are read every ask misses.
    if (category < 0 || !loaded) return;
    const int id = category * TextIndexCount + index;
    if (!self->m_missingIds.insert(id).second) return;
    platform::Log::Warning("text: missing " + TextIdName(id));
    LayoutProblem p;
    p.what = "text id " + TextIdName(id) + " missing";
    const PopupControl* popup = TopPopup();
    UIBase* screen = UIManager::exists() ? UIManager::instance().NowUiBase() : nullptr;
    if (popup) {
        p.screen = std::string(PopUpManager::KindName(popup->popupID()));
        p.path = popup->object()->name();
    } else if (screen) {
        p.screen = std::string(UI_InfoTypeName(screen->uiInfoType()));
        p.path = screen->object()->name();
    } else {
        p.screen = p.path = "none";
    }
    self->m_asks.push_back(std::move(p));
}

void LayoutChecker::Emit(const LayoutProblem& p, std::vector<std::string>& now) {
    now.push_back(p.Line());
    if (!m_seen.insert(p.Key()).second) return;
    m_printed.push_back(p.Line());
    if (m_print) m_print(p.Line());
}

std::vector<std::string> LayoutChecker::Check() {
    std::vector<std::string> now;
    std::vector<LayoutProblem> asks;
    asks.swap(m_asks);
    for (const LayoutProblem& p : asks) Emit(p, now);
    for (const LayoutProblem& p : CheckShownLayout()) Emit(p, now);
    return now;
}

}  // namespace clientdriver
