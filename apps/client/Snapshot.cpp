#include "Snapshot.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "app/Main.h"
#include "battle/skills/BaseSkillControl.h"
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/StateLooks.h"
#include "battle/units/Transformations.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitTimedBodies.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/fx/EffectParts.h"
#include "data/text/TextDataShared.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "toolkit/FontMetrics.h"
#include "ui/UtilMain.h"
#include "toolkit/GUICamera.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"

#if defined(__SANITIZE_ADDRESS__)
#define RPG_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RPG_LEAK_CHECKED 1
#endif
#endif
#ifdef RPG_LEAK_CHECKED
// Text drawing loads fontconfig's configuration once and keeps it for the process; its cache
// entries are still allocated at exit. Nothing of ours: the leak checker leaves that library out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace clientdriver {

namespace {

std::atomic<int64_t> g_cairoCalls{0};

// Every Cairo call goes through here, so that a run can show it made none.
template <class F, class... Args>
auto Cairo(F fn, Args... args) {
    g_cairoCalls.fetch_add(1, std::memory_order_relaxed);
    return fn(args...);
}

constexpr const char* kFontFamily = "DejaVu Sans";

// ---- geometry: pixels of the picture, origin top-left, y downwards ----

struct Rect {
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
    void Add(const Rect& r) {
        if (r.empty) return;
        Add(r.x0, r.y0);
        Add(r.x1, r.y1);
    }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    bool Meets(float width, float height) const {
        return !empty && x1 >= 0.f && y1 >= 0.f && x0 <= width && y0 <= height;
    }
};

struct View {
    float width = 1280.f;
    float height = 800.f;
    const tk::GUICamera* gui = nullptr;
    // Where a plate hung on a 3D object is drawn: its interface pixels moved by this much.
    float dx = 0.f, dy = 0.f;

    // A world point of the interface in picture pixels.
    std::pair<float, float> Gui(const eng::Vector3& w) const {
        const eng::Vector2 s = gui ? gui->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y};
        return {s.x + dx, height - s.y + dy};
    }
    // A box of the interface centred on `c`, `hw` and `hh` half the world size.
    Rect GuiBox(const eng::Vector3& c, float hw, float hh) const {
        Rect r;
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f}) {
                const auto [x, y] = Gui({c.x + sx * hw, c.y + sy * hh, c.z});
                r.Add(x, y);
            }
        return r;
    }
};

// Four picture points of a local rectangle of an object, in order round it (rotation and scale
// of the object included).
struct Quad {
    std::pair<float, float> p[4];
    Rect Box() const {
        Rect r;
        for (const auto& [x, y] : p) r.Add(x, y);
        return r;
    }
};

Quad LocalQuad(const View& view, const eng::Transform& t, float x0, float y0, float x1, float y1) {
    return {{view.Gui(t.TransformPoint({x0, y0, 0.f})), view.Gui(t.TransformPoint({x1, y0, 0.f})),
             view.Gui(t.TransformPoint({x1, y1, 0.f})), view.Gui(t.TransformPoint({x0, y1, 0.f}))}};
}

// A sprite's drawn rectangle: its size in its object's units, centred on the object.
Quad SpriteQuad(const View& view, const tk::Sprite& s, float insetLeft = 0.f, float insetBottom = 0.f,
                float insetRight = 0.f, float insetTop = 0.f) {
    const float hw = float(s.width()) * 0.5f, hh = float(s.height()) * 0.5f;
    return LocalQuad(view, s.transform(), -hw + insetLeft, -hh + insetBottom, hw - insetRight, hh - insetTop);
}

View CurrentView() {
    View v;
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    if (screen.x > 0.f && screen.y > 0.f) {
        v.width = screen.x;
        v.height = screen.y;
    }
    v.gui = tk::GUICamera::Main();
    return v;
}

// ---- what is shown ----

struct Widget {
    eng::Object* object = nullptr;
    int level = 0;
    std::string kind = "group";
    Rect rect;
    const tk::Sprite* sprite = nullptr;
    const tk::TextMesh* text = nullptr;
    const tk::ProgressBar* bar = nullptr;
    const tk::Toggle* toggle = nullptr;
    const tk::TextInput* input = nullptr;
    const tk::TouchItem* touch = nullptr;
    const eng::SkinnedMeshRenderer* model = nullptr;  // a hero model standing in a screen
    bool own = false;  // a widget of its own, not only something under it
    bool touchable = false;
    // The shift of a plate hung on a 3D object (View::dx, dy).
    float dx = 0.f, dy = 0.f;
    // The rectangle of the scroll areas it lies in: only what falls inside is drawn.
    Rect clip;
    bool clipped = false;
    float z = 0.f;
    int depth = 0;
};

struct Unit {
    int32_t tableId = 0;
    TeamType team = TeamType::Monster;
    int32_t hp = 0, maxHp = 0;
    bool dead = false;
    // What the unit shows in its own place: a form ("frog", "jangsi"), a look ("gold", "stone",
    // "overheated", ...), a copy ("copy"); empty for its plain self.
    std::string look;
    float cx = 0.f, cy = 0.f, rx = 0.f, ry = 0.f;  // the ellipse at the feet
    Rect rect;
    size_t camera = 0;  // the scene camera it is seen through
};

// A form wins over a look: the body stands where the unit's own mesh was hidden.
std::string LookOf(const ComponentController& u) {
    if (const auto* form = u.get_Component<ChangeComponent>(ComponentType::ChangeComponent)) {
        if (form->m_changeType == ChangeType::Frog) return "frog";
        if (form->m_changeType == ChangeType::Jangsi) return "jangsi";
    }
    if (const auto* look = u.get_Component<TextureChangeComponent>(ComponentType::TextureChangeComponent)) {
        using C = SkillCommandType;
        switch (look->m_cmdType) {
            case C::Zhonya: case C::Unbeatable_Gold: case C::BossShield: return "gold";
            case C::Petrifying: return "stone";
            case C::Overheating: return "overheated";
            case C::Asura_Shild: return "asura";
            case C::MonSelect: return "selected";
            default: break;
        }
    }
    if (u.check_Component(ComponentType::CopyComponent)) return "copy";
    // A time bomb shows the whole seconds its countdown reads.
    if (const auto* bomb = u.get_Component<TimeBombComponent>(ComponentType::TimeBombComponent))
        if (const TimeBombControl* shown = bomb->m_pTimeBomb.get(); shown && shown->nCnt > 0)
            return "bomb" + std::to_string(shown->nCnt);
    return {};
}

struct Delivery {
    std::string name;
    float x = 0.f, y = 0.f;
    Rect rect;
    size_t camera = 0;
};

struct Outline {
    std::vector<std::pair<float, float>> corners;  // the box's eight corners, x-fastest
    size_t camera = 0;
};

// A camera that draws the scene, and the part of the picture it draws into.
struct SceneCamera {
    const eng::Camera* camera = nullptr;
    Rect area;
};

struct Shown {
    View view;
    std::vector<SceneCamera> cameras;  // drawing order
    std::vector<Unit> units;
    std::vector<Delivery> deliveries;
    std::vector<Outline> colliders;
    std::vector<Widget> widgets;  // tree order
};

bool Active(const eng::Component* c) { return c && c->isActiveAndEnabled(); }

void Describe(const View& view, eng::Object* o, Widget& w) {
    const eng::Transform& t = o->transform();
    const eng::Vector3 pos = t.position();
    const eng::Vector3 scale = t.lossyScale();
    w.z = pos.z;
    if (auto* s = o->GetComponent<tk::Sprite>(); Active(s)) {
        w.sprite = s;
        w.depth = s->depth();
        w.rect.Add(SpriteQuad(view, *s).Box());
    }
    if (auto* m = o->GetComponent<tk::TextMesh>(); Active(m)) {
        w.text = m;
        const eng::Bounds b = m->bounds();
        if (b.size.x > 0.f || b.size.y > 0.f) {
            const eng::Vector3 lo = b.min(), hi = b.max();
            for (const auto& p : {eng::Vector3{lo.x, lo.y, lo.z}, eng::Vector3{hi.x, hi.y, hi.z}}) {
                const auto [x, y] = view.Gui(p);
                w.rect.Add(x, y);
            }
        }
    }
    if (auto* b = o->GetComponent<tk::ProgressBar>(); Active(b)) w.bar = b;
    if (auto* ti = o->GetComponent<tk::TouchItem>(); Active(ti)) {
        w.touch = ti;
        w.toggle = dynamic_cast<const tk::Toggle*>(ti);
        w.input = dynamic_cast<const tk::TextInput*>(ti);
        w.rect.Add(view.GuiBox(pos, std::fabs(ti->width * scale.x) * 0.5f, std::fabs(ti->height * scale.y) * 0.5f));
    }
    if (w.bar) {
        const tk::Sprite* fg = w.bar->foreground();
        const float hh = fg ? std::fabs(float(fg->height()) * scale.y) * 0.5f : 5.f;
        w.rect.Add(view.GuiBox(pos, std::fabs(float(w.bar->fullWidth) * scale.x) * 0.5f, hh));
    }
    // A hero model on the interface layer (screens stand them at anchors): the box of its mesh,
    // standing on the model's feet, as the screen's camera sees it.
    if (o->tag() == TextDataShared::HERO && o->layer() == UtilMain::NameToLayer(TextDataShared::GUILayer)) {
        if (auto* skin = o->GetComponentInChildren<eng::SkinnedMeshRenderer>(); Active(skin)) {
            w.model = skin;
            const eng::Bounds b = skin->bounds();
            const eng::Transform& st = skin->transform();
            const float hx = b.size.x * 0.5f, hz = b.size.z * 0.5f;
            for (float x : {b.center.x - hx, b.center.x + hx})
                for (float y : {b.center.y, b.center.y + b.size.y})
                    for (float z : {b.center.z - hz, b.center.z + hz}) {
                        const auto [px, py] = view.Gui(st.TransformPoint({x, y, z}));
                        w.rect.Add(px, py);
                    }
        }
    }
    w.own = w.sprite || w.text || w.bar || w.touch || w.model;
    if (w.model) w.kind = "model";
    else if (w.toggle) w.kind = "toggle";
    else if (w.input) w.kind = "input";
    else if (w.bar) w.kind = "bar";
    else if (w.touch && dynamic_cast<const tk::ScrollArea*>(w.touch)) w.kind = "scroll";
    else if (w.sprite && dynamic_cast<const tk::SlicedSprite*>(w.sprite)) w.kind = "sliced";
    else if (w.sprite) w.kind = "sprite";
    else if (w.text) w.kind = "text";
    else if (w.touch) w.kind = "touch";
}

Rect Cut(const Rect& a, const Rect& b) {
    Rect r;
    if (a.empty || b.empty) return r;
    r.x0 = std::max(a.x0, b.x0);
    r.y0 = std::max(a.y0, b.y0);
    r.x1 = std::max(r.x0, std::min(a.x1, b.x1));
    r.y1 = std::max(r.y0, std::min(a.y1, b.y1));
    r.empty = false;
    return r;
}

// A plate hung on a 3D object (a name plate, a talk bubble): an object the interface places more
// than a whole view away from it, whose point the main camera sees in front of it and on the
// screen. Its interface is drawn round that point, at the interface's own scale.
bool HasWidget(const eng::Object* o) {
    return o->GetComponent<tk::Sprite>() || o->GetComponent<tk::TextMesh>() || o->GetComponent<tk::TouchItem>();
}

bool PlateShift(const View& view, const eng::Object* o, float& dx, float& dy) {
    // The plate's own object: it, or a child of it, shows something (the 3D object it hangs on
    // and that object's parents do not).
    bool plate = HasWidget(o);
    for (const eng::Object* c : o->children()) plate = plate || HasWidget(c);
    if (!plate) return false;
    const auto [gx, gy] = view.Gui(o->transform().position());
    if (gx >= -view.width && gx <= 2.f * view.width && gy >= -view.height && gy <= 2.f * view.height) return false;
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    const eng::Vector3 p = cam->WorldToScreenPoint(o->transform().position());
    const float px = p.x, py = view.height - p.y;
    if (!(p.z > 0.f) || px < 0.f || px > view.width || py < 0.f || py > view.height) return false;
    dx = px - (gx - view.dx);
    dy = py - (gy - view.dy);
    return true;
}

// Adds the object and what shows under it; false (and nothing added) when nothing does.
bool Collect(const View& outer, eng::Object* o, int level, std::vector<Widget>& out, const Rect* clip = nullptr) {
    if (!o->activeInHierarchy() || o->pendingDestroy()) return false;
    View view = outer;
    if (outer.dx == 0.f && outer.dy == 0.f) PlateShift(outer, o, view.dx, view.dy);
    const size_t at = out.size();
    out.emplace_back();
    {
        Widget& w = out.back();
        w.object = o;
        w.level = level;
        Describe(view, o, w);
        if (w.own && !w.rect.Meets(view.width, view.height)) {
            // Out of view: its own parts are not drawn, though a child placed elsewhere may be.
            w = Widget();
            w.object = o;
            w.level = level;
        }
        if (clip) {
            w.clip = *clip;
            w.clipped = true;
        }
        w.dx = view.dx;
        w.dy = view.dy;
    }
    // A scroll area shows its content only inside its own rectangle.
    Rect area;
    const Rect* childClip = clip;
    if (const auto* scroll = dynamic_cast<const tk::ScrollArea*>(out[at].touch)) {
        const eng::Vector3 scale = scroll->transform().lossyScale();
        area = view.GuiBox(scroll->transform().position(), std::fabs(scroll->width * scale.x) * 0.5f,
                           std::fabs(scroll->height * scale.y) * 0.5f);
        if (clip) area = Cut(area, *clip);
        childClip = &area;
    }
    bool any = out[at].own;
    Rect under;
    for (eng::Object* child : o->children()) {
        const size_t first = out.size();
        if (Collect(view, child, level + 1, out, childClip)) {
            any = true;
            under.Add(out[first].rect);
        }
    }
    if (!any) {
        out.resize(at);
        return false;
    }
    if (!out[at].own) out[at].rect = under;
    return true;
}

void MarkTouchable(const View& view, std::vector<Widget>& widgets) {
    if (!tk::UIInput::acceptsInput()) return;
    for (Widget& w : widgets) {
        if (!w.touch) continue;
        const eng::Vector3 c = w.touch->transform().position();
        const auto [px, py] = view.Gui(c);
        w.touchable = tk::UIInput::ItemAt({px, view.height - py}) == w.touch;
    }
}

void CollectSceneThrough(Shown& shown, size_t ci) {
    const eng::Camera* cam = shown.cameras[ci].camera;
    const Rect& area = shown.cameras[ci].area;
    const float h = shown.view.height;
    auto seen = [&](const Rect& r) { return !r.empty && r.x1 >= area.x0 && r.y1 >= area.y0 && r.x0 <= area.x1 && r.y0 <= area.y1; };
    auto drawn = [&](const eng::Object* o) { return o && cam->DrawsLayer(o->layer()); };
    auto project = [&](const eng::Vector3& p, float& x, float& y) {
        const eng::Vector3 s = cam->WorldToScreenPoint(p);
        x = s.x;
        y = h - s.y;
        return s.z > 0.f;
    };
    UnitManager& units = UnitManager::instance();
    for (UnitManager::UnitList* list : {&units.heroUnitList, &units.monUnitList, &units.noTouchMonList}) {
        for (const auto& ptr : *list) {
            const ComponentController* u = ptr.get();
            if (!u || !u->m_modelRef.get() || !u->m_modelRef.get()->activeInHierarchy()) continue;
            if (!drawn(u->m_modelRef.get())) continue;
            Unit out;
            out.camera = ci;
            const eng::Vector3 feet = u->get_Pos();
            if (!project(feet, out.cx, out.cy)) continue;
            const float radius = std::max(u->get_Radius(), 0.2f);
            float ex = 0.f, ey = 0.f, fx = 0.f, fy = 0.f;
            project(feet + eng::Vector3{radius, 0.f, 0.f}, ex, ey);
            project(feet + eng::Vector3{0.f, 0.f, radius}, fx, fy);
            out.rx = std::max(std::hypot(ex - out.cx, ey - out.cy), 4.f);
            out.ry = std::max(std::hypot(fx - out.cx, fy - out.cy), 2.f);
            out.team = u->get_TeamType();
            if (const UnitData* d = u->get_UnitData()) out.tableId = d->unitTableID();
            out.hp = u->get_UnitHpInt();
            if (const DataComponent* dc = u->dataComponent()) out.maxHp = dc->MaxHp();
            out.dead = !u->check_UnitLive();
            out.look = LookOf(*u);
            out.rect.Add(out.cx - out.rx, out.cy - out.ry);
            out.rect.Add(out.cx + out.rx, out.cy + out.ry);
            if (!seen(out.rect)) continue;
            shown.units.push_back(out);
        }
    }
    // The tap-boss field's own light units: its boss and hero slots.
    if (Main::instance().mainState == MainState::FreeCompany) {
        FreeCompanyManager_2* company = &FreeCompanyManager_2::instance();
        std::vector<const FreeCompanyUnitController*> field{&company->monsterCon()};
        for (const auto& hero : company->heroConList()) field.push_back(hero.get());
        for (const FreeCompanyUnitController* u : field) {
            const eng::Object* model = u->obj();
            if (!u->bLoadCom() || !model || !model->activeInHierarchy() || !drawn(model)) continue;
            Unit out;
            out.camera = ci;
            const eng::Vector3 feet = model->transform().position();
            if (!project(feet, out.cx, out.cy)) continue;
            const float radius = u->teamType() == TeamType::Monster ? 8.f : 4.f;
            float ex = 0.f, ey = 0.f, fx = 0.f, fy = 0.f;
            project(feet + eng::Vector3{radius, 0.f, 0.f}, ex, ey);
            project(feet + eng::Vector3{0.f, 0.f, radius}, fx, fy);
            out.rx = std::max(std::hypot(ex - out.cx, ey - out.cy), 4.f);
            out.ry = std::max(std::hypot(fx - out.cx, fy - out.cy), 2.f);
            out.team = u->teamType();
            out.tableId = u->unitData() ? u->unitData()->unitTableID() : u->monIndex() / 10;
            out.hp = u->teamType() == TeamType::Monster ? u->hp() : 0;
            out.maxHp = u->teamType() == TeamType::Monster ? u->maxHp() : 0;
            out.dead = u->bDie();
            out.rect.Add(out.cx - out.rx, out.cy - out.ry);
            out.rect.Add(out.cx + out.rx, out.cy + out.ry);
            if (seen(out.rect)) shown.units.push_back(out);
        }
    }
    for (const BaseSkillControl* d : eng::FindObjectsOfType<BaseSkillControl>()) {
        if (!d->isActiveAndEnabled() || !drawn(d->object())) continue;
        Delivery out;
        out.camera = ci;
        out.name = d->object()->name();
        if (!project(d->transform().position(), out.x, out.y)) continue;
        out.rect.Add(out.x - 6.f, out.y - 6.f);
        out.rect.Add(out.x + 6.f, out.y + 6.f);
        if (!seen(out.rect)) continue;
        shown.deliveries.push_back(std::move(out));
    }
    // The traps' warning areas, named "warning:<resource>".
    for (const eng::Ref<eng::Object>& ref : BattleManager::instance().m_TrapSkillAreaObject) {
        const eng::Object* area = ref.get();
        if (!area || !area->activeInHierarchy() || !drawn(area)) continue;
        Delivery out;
        out.camera = ci;
        out.name = "warning:" + area->name();
        if (!project(area->transform().position(), out.x, out.y)) continue;
        out.rect.Add(out.x - 6.f, out.y - 6.f);
        out.rect.Add(out.x + 6.f, out.y + 6.f);
        if (!seen(out.rect)) continue;
        shown.deliveries.push_back(std::move(out));
    }
    // The raid boss's warning markers, named "marker:<sprite>" (the area's shape).
    for (const auto& ptr : units.monUnitList) {
        const auto* caster = ptr ? dynamic_cast<const RaidMonAIComponent*>(ptr->aiComponent()) : nullptr;
        if (!caster) continue;
        for (const eng::Ref<tk::Sprite>& ref : caster->m_BossSkillAreaSp) {
            const tk::Sprite* face = ref.get();
            if (!face || !face->object()->activeInHierarchy() || !drawn(face->object())) continue;
            Delivery out;
            out.camera = ci;
            out.name = "marker:" + face->spriteName();
            if (!project(face->transform().position(), out.x, out.y)) continue;
            out.rect.Add(out.x - 6.f, out.y - 6.f);
            out.rect.Add(out.x + 6.f, out.y + 6.f);
            if (!seen(out.rect)) continue;
            shown.deliveries.push_back(std::move(out));
        }
    }
    for (const eng::Collider* c : eng::FindObjectsOfType<eng::Collider>()) {
        if (!c->isActiveAndEnabled() || !c->takesPart() || !drawn(c->object())) continue;
        const eng::Bounds b = c->bounds();
        const eng::Vector3 lo = b.min(), hi = b.max();
        Outline o;
        o.camera = ci;
        bool inFront = true;
        for (int k = 0; k < 8 && inFront; ++k) {
            const eng::Vector3 p{(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z};
            float x = 0.f, y = 0.f;
            inFront = project(p, x, y);
            o.corners.emplace_back(x, y);
        }
        if (inFront) shown.colliders.push_back(std::move(o));
    }
}

// The scene as each camera draws it, in its own part of the picture: a unit, a delivery or a
// collider is seen through every camera that draws its object's layer, where that camera puts it.
void CollectScene(Shown& shown) {
    const float h = shown.view.height;
    for (const eng::Camera* cam : eng::Camera::allDrawing()) {
        const eng::ScreenRect px = cam->pixelRect();
        if (px.width <= 0.f || px.height <= 0.f) continue;
        SceneCamera sc;
        sc.camera = cam;
        sc.area.Add(px.x, h - (px.y + px.height));
        sc.area.Add(px.x + px.width, h - px.y);
        shown.cameras.push_back(sc);
    }
    for (size_t ci = 0; ci < shown.cameras.size(); ++ci) CollectSceneThrough(shown, ci);
}

Shown CollectShown() {
    Shown shown;
    shown.view = CurrentView();
    CollectScene(shown);
    for (size_t i = 0, n = eng::ObjectSlotCount(); i < n; ++i) {
        eng::Object* o = eng::ObjectInSlot(i);
        if (o && !o->parent()) Collect(shown.view, o, 1, shown.widgets);
    }
    MarkTouchable(shown.view, shown.widgets);
    return shown;
}

// ---- the text tree ----

std::string Escaped(std::string_view text) {
    std::string safe = platform::TerminalSafe(text);
    std::string out;
    out.reserve(safe.size());
    for (char c : safe) {
        if (c == '"') out += "\\x22";
        else out += c;
    }
    return out;
}

// A name as one token of the line: escaped, spaces as \x20.
std::string Token(std::string_view name) {
    std::string out;
    for (char c : Escaped(name)) {
        if (c == ' ') out += "\\x20";
        else out += c;
    }
    return out.empty() ? std::string("\\x00") : out;
}

std::string RectText(const Rect& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%ld,%ld,%ld,%ld", std::lround(r.x0), std::lround(r.y0), std::lround(r.w()),
                  std::lround(r.h()));
    return buf;
}

std::string ColorText(const eng::Color& c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

std::string_view TeamName(TeamType t) {
    switch (t) {
        case TeamType::Hero: return "Hero";
        case TeamType::HeroAI: return "HeroAI";
        case TeamType::Monster: return "Monster";
        default: return "Other";
    }
}

std::string TextOf(const Widget& w) {
    if (w.input) return w.input->text();
    if (w.text) return w.text->text();
    return {};
}

std::string Render(const Shown& shown) {
    std::string out = "snapshot " + std::to_string(int(shown.view.width)) + "x" + std::to_string(int(shown.view.height)) +
                      "\nscene\n";
    // Where the screen is shared, the part each camera draws (the units follow in that order).
    if (shown.cameras.size() > 1)
        for (const SceneCamera& c : shown.cameras) out += "  camera " + Token(c.camera->object()->name()) + " " + RectText(c.area) + "\n";
    for (const Unit& u : shown.units) {
        out += "  unit " + std::to_string(u.tableId) + " " + std::string(TeamName(u.team)) + " " + RectText(u.rect) +
               " hp=" + std::to_string(u.hp) + "/" + std::to_string(u.maxHp) + (u.dead ? " dead" : "") +
               (u.look.empty() ? "" : " look=" + u.look) +
               (shown.cameras.size() > 1 ? " camera=" + Token(shown.cameras[u.camera].camera->object()->name()) : "") + "\n";
    }
    for (const Delivery& d : shown.deliveries) out += "  delivery " + Token(d.name) + " " + RectText(d.rect) + "\n";
    out += "gui\n";
    for (const Widget& w : shown.widgets) {
        out.append(size_t(w.level) * 2, ' ');
        out += Token(w.object->name()) + " " + w.kind;
        if (w.toggle) out += w.toggle->isOn() ? "=on" : "=off";
        if (w.bar) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "=%.2f", double(w.bar->value()));
            out += buf;
        }
        out += " " + RectText(w.rect);
        out += " text=\"" + Escaped(TextOf(w)) + "\"";
        if (w.sprite) out += " sprite=\"" + Escaped(w.sprite->spriteName()) + "\"";
        if (w.sprite) out += " color=" + ColorText(w.sprite->color());
        else if (w.text) out += " color=" + ColorText(w.text->color());
        else out += " color=-";
        out += w.touchable ? " touch\n" : " -\n";
    }
    return out;
}

// ---- the picture ----

void SetColor(cairo_t* cr, const eng::Color& c, float alphaScale = 1.f) {
    Cairo(cairo_set_source_rgba, cr, double(c.r), double(c.g), double(c.b), double(c.a * alphaScale));
}

void FrameRect(cairo_t* cr, const Rect& r, const eng::Color& c, double width = 1.0) {
    Cairo(cairo_rectangle, cr, double(r.x0) + 0.5, double(r.y0) + 0.5, double(r.w()), double(r.h()));
    SetColor(cr, c);
    Cairo(cairo_set_line_width, cr, width);
    Cairo(cairo_stroke, cr);
}

void FillRect(cairo_t* cr, const Rect& r, const eng::Color& c) {
    Cairo(cairo_rectangle, cr, double(r.x0), double(r.y0), double(r.w()), double(r.h()));
    SetColor(cr, c);
    Cairo(cairo_fill, cr);
}

// Small type at a point (its baseline), when it fits in `room` pixels.
void Label(cairo_t* cr, std::string_view text, float x, float y, float room, double size, const eng::Color& c) {
    if (text.empty()) return;
    const std::string s(text);
    Cairo(cairo_select_font_face, cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    Cairo(cairo_set_font_size, cr, size);
    cairo_text_extents_t ext;
    Cairo(cairo_text_extents, cr, s.c_str(), &ext);
    if (ext.x_advance > double(room)) return;
    SetColor(cr, c);
    Cairo(cairo_move_to, cr, double(x), double(y));
    Cairo(cairo_show_text, cr, s.c_str());
}

// The fill of a unit that shows a form or look instead of its team's colour.
std::optional<eng::Color> LookColor(const std::string& look) {
    if (look == "gold") return eng::Color{0.95f, 0.78f, 0.15f, 1.f};
    if (look == "stone") return eng::Color{0.55f, 0.55f, 0.55f, 1.f};
    if (look == "frog") return eng::Color{0.35f, 0.75f, 0.2f, 1.f};
    if (look == "jangsi") return eng::Color{0.6f, 0.45f, 0.7f, 1.f};
    if (look == "overheated") return eng::Color{1.f, 0.5f, 0.1f, 1.f};
    return std::nullopt;
}

eng::Color TeamColor(TeamType t) {
    switch (t) {
        case TeamType::Hero: return {0.25f, 0.55f, 1.f, 0.85f};
        case TeamType::HeroAI: return {0.3f, 0.85f, 0.4f, 0.85f};
        default: return {0.95f, 0.3f, 0.25f, 0.85f};
    }
}

void DrawSceneThrough(cairo_t* cr, const Shown& shown, size_t ci) {
    // Colliders first: the units and marks stand on them.
    static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                          {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    Cairo(cairo_set_line_width, cr, 1.0);
    SetColor(cr, {0.6f, 0.9f, 0.6f, 0.6f});
    for (const Outline& o : shown.colliders) {
        if (o.camera != ci) continue;
        for (const auto& e : kEdges) {
            Cairo(cairo_move_to, cr, double(o.corners[size_t(e[0])].first), double(o.corners[size_t(e[0])].second));
            Cairo(cairo_line_to, cr, double(o.corners[size_t(e[1])].first), double(o.corners[size_t(e[1])].second));
        }
    }
    Cairo(cairo_stroke, cr);

    for (const Unit& u : shown.units) {
        if (u.camera != ci) continue;
        // A fresh path: an arc would otherwise join the point the last label ended at.
        Cairo(cairo_new_path, cr);
        Cairo(cairo_save, cr);
        Cairo(cairo_translate, cr, double(u.cx), double(u.cy));
        Cairo(cairo_scale, cr, double(u.rx), double(u.ry));
        Cairo(cairo_arc, cr, 0.0, 0.0, 1.0, 0.0, 2 * M_PI);
        Cairo(cairo_restore, cr);
        SetColor(cr, LookColor(u.look).value_or(TeamColor(u.team)), u.dead ? 0.35f : 1.f);
        Cairo(cairo_fill_preserve, cr);
        SetColor(cr, eng::Color::black());
        Cairo(cairo_set_line_width, cr, 1.0);
        Cairo(cairo_stroke, cr);
        // The HP bar above the feet.
        const float bw = std::max(u.rx * 2.f, 30.f), bh = 5.f;
        Rect bar;
        bar.Add(u.cx - bw * 0.5f, u.cy - u.ry - 12.f);
        bar.Add(u.cx + bw * 0.5f, u.cy - u.ry - 12.f + bh);
        FillRect(cr, bar, {0.1f, 0.1f, 0.1f, 0.8f});
        Rect fill = bar;
        const float share = u.maxHp > 0 ? std::clamp(float(u.hp) / float(u.maxHp), 0.f, 1.f) : 0.f;
        fill.x1 = fill.x0 + bw * share;
        if (fill.w() > 0.f) FillRect(cr, fill, u.team == TeamType::Monster ? eng::Color{0.9f, 0.2f, 0.2f, 1.f}
                                                                            : eng::Color{0.2f, 0.85f, 0.3f, 1.f});
        Label(cr, std::to_string(u.tableId) + (u.look.empty() ? "" : " " + u.look), u.cx - u.rx, bar.y0 - 2.f, 1000.f,
              10.0, eng::Color::white());
    }
    for (const Delivery& d : shown.deliveries) {
        if (d.camera != ci) continue;
        SetColor(cr, {1.f, 0.85f, 0.1f, 1.f});
        Cairo(cairo_set_line_width, cr, 2.0);
        Cairo(cairo_move_to, cr, double(d.x - 6.f), double(d.y - 6.f));
        Cairo(cairo_line_to, cr, double(d.x + 6.f), double(d.y + 6.f));
        Cairo(cairo_move_to, cr, double(d.x + 6.f), double(d.y - 6.f));
        Cairo(cairo_line_to, cr, double(d.x - 6.f), double(d.y + 6.f));
        Cairo(cairo_stroke, cr);
    }
}

// Each camera's part of the scene, cut to the part of the picture it draws into.
void DrawScene(cairo_t* cr, const Shown& shown) {
    for (size_t ci = 0; ci < shown.cameras.size(); ++ci) {
        const Rect& area = shown.cameras[ci].area;
        Cairo(cairo_save, cr);
        Cairo(cairo_new_path, cr);
        Cairo(cairo_rectangle, cr, double(area.x0), double(area.y0), double(area.w()), double(area.h()));
        Cairo(cairo_clip, cr);
        DrawSceneThrough(cr, shown, ci);
        Cairo(cairo_restore, cr);
    }
}

// A markup colour: #rrggbb or #rrggbbaa, or one of the common names; else `fallback`.
eng::Color MarkupColor(std::u32string_view value, const eng::Color& fallback) {
    const std::string v = tk::ToUtf8(value);
    static constexpr std::pair<std::string_view, eng::Color> kNamed[] = {
        {"white", eng::Color::white()}, {"black", eng::Color::black()}, {"red", eng::Color::red()},
        {"green", eng::Color::green()}, {"blue", eng::Color::blue()},   {"yellow", eng::Color::yellow()},
        {"grey", eng::Color::gray()},   {"gray", eng::Color::gray()}};
    for (const auto& [name, color] : kNamed)
        if (v == name) return color;
    if (v.size() != 7 && v.size() != 9) return fallback;
    if (v[0] != '#' || v.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return fallback;
    auto channel = [&](size_t at) { return float(std::strtol(v.substr(at, 2).c_str(), nullptr, 16)) / 255.f; };
    return {channel(1), channel(3), channel(5), v.size() == 9 ? channel(7) : 1.f};
}

// The face a code point is drawn in: Latin and most alphabets in DejaVu Sans, Hangul, the CJK
// ideographs, kana and full-width forms in Noto Sans CJK, Thai in Loma (scripts/setup installs
// all three), so that no language of the settings draws as boxes.
const char* FaceFor(char32_t c) {
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
        (c >= 0xAC00 && c <= 0xD7FF))
        return "Noto Sans CJK KR";
    if (c >= 0x0E00 && c <= 0x0E7F) return "Loma";
    if (tk::FontMetrics::Classify(c) == tk::GlyphClass::Wide) return "Noto Sans CJK JP";
    return kFontFamily;
}

// A piece of a line drawn in one face and one colour.
struct Run {
    const char* face = kFontFamily;
    eng::Color color;
    std::string utf8;
};

// The text as Cairo sets it in the faces it uses: each line a row of runs, the glyphs advancing by
// the faces' own extents, the line fitted to the width FontMetrics lays out and placed where it
// puts the line.
void DrawText(cairo_t* cr, const View& view, const tk::TextMesh& mesh) {
    float lineHeight = 0.f;
    const std::vector<tk::TextMesh::PlacedLine> lines = mesh.PlacedLines(&lineHeight);
    const std::u32string text = tk::ToU32(mesh.text());
    const tk::FontMetrics& font = mesh.font();
    const eng::Transform& t = mesh.transform();
    const float cs = mesh.characterSize();
    // Pixels per local unit, from the transform's vertical scale through the camera.
    const auto [ox, oy] = view.Gui(t.TransformPoint({0.f, 0.f, 0.f}));
    const auto [ux, uy] = view.Gui(t.TransformPoint({0.f, 1.f, 0.f}));
    const float pxPerUnit = std::hypot(ux - ox, uy - oy) * cs;
    if (!(pxPerUnit > 0.f)) return;
    const double emPx = double(float(font.EffectiveSize(mesh.fontSize())) * pxPerUnit);
    if (emPx < 1.0) return;
    const double size = emPx * 0.9;
    // <color=…> spans tint what they hold; the mesh's colour is the bottom of the stack.
    std::vector<eng::Color> colors{mesh.color()};
    size_t i = 0;
    for (const tk::TextMesh::PlacedLine& line : lines) {
        std::vector<Run> runs;
        for (; i < text.size() && text[i] != U'\n';) {
            if (mesh.richText())
                if (size_t tag = tk::FontMetrics::MarkupTagLength(text, i)) {
                    const std::u32string_view markup(text.data() + i, tag);
                    if (markup.starts_with(U"<color=")) {
                        colors.push_back(MarkupColor(markup.substr(7, markup.size() - 8), colors.back()));
                    } else if (markup == U"</color>" && colors.size() > 1) {
                        colors.pop_back();
                    }
                    i += tag;
                    continue;
                }
            const char32_t c = text[i++];
            const tk::GlyphClass cls = tk::FontMetrics::Classify(c);
            if (cls == tk::GlyphClass::Zero && (c < 0x300 || c == 0x200B || c == 0x200D || c == 0xFEFF)) continue;
            // Blanks and marks go with the run they stand in.
            const char* face = cls == tk::GlyphClass::Narrow || cls == tk::GlyphClass::Wide || runs.empty()
                                   ? FaceFor(c)
                                   : runs.back().face;
            const eng::Color& color = colors.back();
            const eng::Color& last = runs.empty() ? color : runs.back().color;
            const bool sameColor = last.r == color.r && last.g == color.g && last.b == color.b && last.a == color.a;
            if (runs.empty() || runs.back().face != face || !sameColor) runs.push_back({face, color, {}});
            runs.back().utf8 += tk::ToUtf8(std::u32string_view(&c, 1));
        }
        if (i < text.size()) ++i;  // the line feed
        if (runs.empty()) continue;
        double width = 0.0;
        std::vector<double> advances;
        for (const Run& run : runs) {
            Cairo(cairo_select_font_face, cr, run.face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            Cairo(cairo_set_font_size, cr, size);
            cairo_text_extents_t ext;
            Cairo(cairo_text_extents, cr, run.utf8.c_str(), &ext);
            advances.push_back(ext.x_advance);
            width += ext.x_advance;
        }
        // The line is set in its faces and fitted to the width FontMetrics gave it, so the picture
        // shows the box the layout (wrapping, alignment, the layout check) works with.
        const double measured = double(line.metrics.advance * pxPerUnit);
        const double fit = width > 0.0 && measured > 0.0 ? std::clamp(measured / width, 0.5, 2.0) : 1.0;
        double shift = 0.0;
        if (mesh.alignment() == tk::TextAlignment::Center) shift = (measured - width * fit) * 0.5;
        else if (mesh.alignment() == tk::TextAlignment::Right) shift = measured - width * fit;
        const float baseline = line.top - lineHeight * 0.8f;
        const auto [x0, y0] = view.Gui(t.TransformPoint({line.left * cs, baseline * cs, 0.f}));
        double pen = double(x0) + shift;
        for (size_t k = 0; k < runs.size(); ++k) {
            const Run& run = runs[k];
            Cairo(cairo_select_font_face, cr, run.face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            Cairo(cairo_set_font_size, cr, size);
            Cairo(cairo_new_path, cr);
            Cairo(cairo_save, cr);
            Cairo(cairo_translate, cr, pen, double(y0));
            Cairo(cairo_scale, cr, fit, 1.0);
            Cairo(cairo_move_to, cr, 0.0, 0.0);
            Cairo(cairo_text_path, cr, run.utf8.c_str());
            Cairo(cairo_restore, cr);
            // A dark rim keeps the letters readable on whatever lies below.
            SetColor(cr, {0.f, 0.f, 0.f, 0.8f}, run.color.a);
            Cairo(cairo_set_line_width, cr, 2.0);
            Cairo(cairo_stroke_preserve, cr);
            SetColor(cr, run.color);
            Cairo(cairo_fill, cr);
            pen += advances[k] * fit;
        }
    }
}

void PathQuad(cairo_t* cr, const Quad& q) {
    Cairo(cairo_move_to, cr, double(q.p[0].first), double(q.p[0].second));
    for (int k = 1; k < 4; ++k) Cairo(cairo_line_to, cr, double(q.p[k].first), double(q.p[k].second));
    Cairo(cairo_close_path, cr);
}

// A colour of the sprite's own, from its name (the same in every run): a mid hue, so that white
// and black type both read on it; tinted by the sprite's colour.
eng::Color NameColor(std::string_view name, const eng::Color& tint) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    const float hue = float(h % 360u) / 60.f;
    const float sat = 0.35f + float((h >> 9) % 30u) / 100.f, val = 0.45f + float((h >> 17) % 25u) / 100.f;
    const float c = val * sat, x = c * (1.f - std::fabs(std::fmod(hue, 2.f) - 1.f)), m = val - c;
    float r = 0.f, g = 0.f, b = 0.f;
    switch (int(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {(r + m) * tint.r, (g + m) * tint.g, (b + m) * tint.b, 1.f};
}

// A dim layer darkens what lies below instead of hiding it: a sprite whose image is named a dim
// ("Common_PopDim"), or a dark see-through one.
bool IsDim(const tk::Sprite& s) {
    std::string name = s.spriteName();
    for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    const eng::Color& c = s.color();
    return name.find("dim") != std::string::npos || (c.a < 0.99f && std::max({c.r, c.g, c.b}) < 0.25f);
}

// The colour a dim layer darkens by: its own when dark, else black at half its alpha (the image
// is a see-through black).
eng::Color DimColor(const eng::Color& c) {
    if (std::max({c.r, c.g, c.b}) < 0.25f) return c;
    return {0.f, 0.f, 0.f, 0.55f * c.a};
}

void DrawWidget(cairo_t* cr, const View& view, const Widget& w) {
    if (w.clipped) {
        Cairo(cairo_save, cr);
        Cairo(cairo_rectangle, cr, double(w.clip.x0), double(w.clip.y0), double(w.clip.w()), double(w.clip.h()));
        Cairo(cairo_clip, cr);
    }
    if (w.sprite && w.sprite->color().a > 0.01f) {
        const tk::Sprite& s = *w.sprite;
        const Quad q = SpriteQuad(view, s);
        const Rect r = q.Box();
        // Opaque in a colour of its own, so what the sprite covers is hidden as on the device;
        // a dim layer darkens by its own colour.
        const bool dim = IsDim(s);
        const eng::Color fillColor =
            dim ? DimColor(s.color()) : NameColor(s.spriteName().empty() ? w.object->name() : s.spriteName(), s.color());
        const eng::Color edge{fillColor.r * 0.6f, fillColor.g * 0.6f, fillColor.b * 0.6f, dim ? 0.f : 1.f};
        PathQuad(cr, q);
        const auto* sliced = dynamic_cast<const tk::SlicedSprite*>(&s);
        if (sliced && !sliced->fillCenter()) {
            // A frame of its border widths only.
            const tk::SpriteBorder& b = sliced->border();
            PathQuad(cr, SpriteQuad(view, s, float(b.left), float(b.bottom), float(b.right), float(b.top)));
            Cairo(cairo_set_fill_rule, cr, CAIRO_FILL_RULE_EVEN_ODD);
        }
        SetColor(cr, fillColor);
        Cairo(cairo_fill, cr);
        Cairo(cairo_set_fill_rule, cr, CAIRO_FILL_RULE_WINDING);
        if (!dim) {
            PathQuad(cr, q);
            SetColor(cr, edge);
            Cairo(cairo_set_line_width, cr, 1.0);
            Cairo(cairo_stroke, cr);
            if (r.h() >= 12.f)
                Label(cr, s.spriteName(), r.x0 + 2.f, r.y0 + 10.f, r.w() - 4.f, 8.0, {1.f, 1.f, 1.f, 0.75f});
        }
    }
    if (w.bar) {
        const tk::ProgressBar& b = *w.bar;
        const tk::Sprite* fg = b.foreground();
        const eng::Vector3 pos = b.transform().position();
        const eng::Vector3 scale = b.transform().lossyScale();
        const float hh = fg ? std::fabs(float(fg->height()) * scale.y) * 0.5f : 5.f;
        const Rect r = view.GuiBox(pos, std::fabs(float(b.fullWidth) * scale.x) * 0.5f, hh);
        Rect fill = r;
        fill.x1 = r.x0 + r.w() * b.value();
        if (fill.w() > 0.f) FillRect(cr, fill, fg ? fg->color() : eng::Color{0.2f, 0.8f, 0.3f, 1.f});
        FrameRect(cr, r, {1.f, 1.f, 1.f, 0.8f});
    }
    if (w.model) {
        // A standing figure in the model's own colour, named by its asset.
        const eng::Color body = NameColor(w.object->name(), eng::Color::white());
        const Rect& r = w.rect;
        const double rx = double(r.w()) * 0.5, ry = double(r.h()) * 0.5;
        if (rx > 0.0 && ry > 0.0) {
            Cairo(cairo_new_path, cr);
            Cairo(cairo_save, cr);
            Cairo(cairo_translate, cr, double(r.x0) + rx, double(r.y0) + ry);
            Cairo(cairo_scale, cr, rx, ry);
            Cairo(cairo_arc, cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
            Cairo(cairo_restore, cr);
            SetColor(cr, body);
            Cairo(cairo_fill_preserve, cr);
            SetColor(cr, {body.r * 0.5f, body.g * 0.5f, body.b * 0.5f, 1.f});
            Cairo(cairo_set_line_width, cr, 2.0);
            Cairo(cairo_stroke, cr);
            Label(cr, w.object->name(), r.x0 + 2.f, r.y0 + ry + 4.f, r.w() - 4.f, 9.0, eng::Color::white());
        }
    }
    if (w.text) DrawText(cr, view, *w.text);
    if (w.touch && !w.sprite && !w.text) {
        // A touch area without a picture of its own: dashed.
        const double dash[] = {4.0, 3.0};
        Cairo(cairo_set_dash, cr, dash, 2, 0.0);
        FrameRect(cr, w.rect, {1.f, 0.f, 1.f, 0.6f});
        Cairo(cairo_set_dash, cr, nullptr, 0, 0.0);
    }
    if (w.toggle) {
        Rect box;
        box.Add(w.rect.x0 + 3.f, w.rect.y0 + 3.f);
        box.Add(w.rect.x0 + 13.f, w.rect.y0 + 13.f);
        if (w.toggle->isOn()) FillRect(cr, box, {0.1f, 0.8f, 0.2f, 1.f});
        FrameRect(cr, box, eng::Color::black());
    }
    if (w.input) {
        const eng::Color c = w.input->selected() ? eng::Color{1.f, 0.8f, 0.f, 1.f} : eng::Color{0.4f, 0.4f, 0.4f, 1.f};
        FrameRect(cr, w.rect, c, 2.0);
        // An input whose text shows in a text mesh of its own has it drawn there.
        if (!w.text && !w.input->object()->GetComponentInChildren<tk::TextMesh>()) Label(cr, w.input->text(), w.rect.x0 + 4.f, w.rect.y0 + w.rect.h() * 0.5f + 5.f,
                           w.rect.w() - 8.f, 14.0, eng::Color::white());
    }
    if (w.clipped) Cairo(cairo_restore, cr);
}

bool WritePicture(const Shown& shown, const std::filesystem::path& path, std::string* error) {
    const int width = int(std::lround(shown.view.width)), height = int(std::lround(shown.view.height));
    cairo_surface_t* surface = Cairo(cairo_image_surface_create, CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = Cairo(cairo_create, surface);
    Cairo(cairo_set_source_rgb, cr, 0.12, 0.12, 0.14);
    Cairo(cairo_paint, cr);
    DrawScene(cr, shown);
    // The toolkit's order: farther first (higher z), then by depth, then as the tree has them.
    std::vector<const Widget*> order;
    for (const Widget& w : shown.widgets)
        if (w.own) order.push_back(&w);
    std::stable_sort(order.begin(), order.end(), [](const Widget* a, const Widget* b) {
        if (a->z != b->z) return a->z > b->z;
        return a->depth < b->depth;
    });
    for (const Widget* w : order) {
        View view = shown.view;
        view.dx = w->dx;
        view.dy = w->dy;
        DrawWidget(cr, view, *w);
    }
    const cairo_status_t drawn = Cairo(cairo_status, cr);
    Cairo(cairo_destroy, cr);
    const cairo_status_t written = drawn == CAIRO_STATUS_SUCCESS
                                       ? Cairo(cairo_surface_write_to_png, surface, path.c_str())
                                       : drawn;
    Cairo(cairo_surface_destroy, surface);
    if (written != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot write " + path.string() + ": " + cairo_status_to_string(written);
        return false;
    }
    return true;
}

std::string SafeName(std::string_view name) {
    std::string out;
    for (char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.';
        out += keep ? c : '_';
    }
    if (out.empty() || out.find_first_not_of('.') == std::string::npos) out = "snapshot";
    return out;
}

}  // namespace

Snapshotter::Snapshotter(std::filesystem::path dir) : m_dir(std::move(dir)) {}

namespace {

std::string Html(std::string_view text) {
    std::string out;
    for (char c : platform::TerminalSafe(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

bool Snapshotter::WriteIndex(std::string* error) const {
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>snapshots</title>\n"
        "<style>body{font-family:sans-serif;background:#222;color:#ddd}img{max-width:100%;border:1px solid #555}"
        "section{margin:1em 0 2em}pre{color:#fc6;white-space:pre-wrap}a{color:#8cf}</style></head><body>\n";
    for (const Entry& e : m_entries) {
        const std::string file = e.stem;
        html += "<section><h2>" + Html(file) + " &middot; " + Html(e.screen) + (e.unsettled ? " &middot; unsettled" : "") +
                "</h2>\n<a href=\"" + Html(file) + ".txt\">tree</a><br>\n<img src=\"" + Html(file) + ".png\" alt=\"" +
                Html(file) + "\">\n";
        if (!e.layout.empty()) {
            html += "<pre>";
            for (const std::string& line : e.layout) html += Html(line) + "\n";
            html += "</pre>\n";
        }
        html += "</section>\n";
    }
    html += "</body></html>\n";
    const std::filesystem::path path = m_dir / "index.html";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << html;
    if (!out.flush()) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool Snapshotter::Take(std::string_view name, std::string* error, const PictureNotes& notes) {
    ++m_taken;
    char number[16];
    std::snprintf(number, sizeof number, "%04d-", m_taken);
    m_lastStem = m_dir / (number + SafeName(name));
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    if (ec) {
        if (error) *error = "cannot make " + m_dir.string() + ": " + ec.message();
        return false;
    }
    const Shown shown = CollectShown();
    std::filesystem::path txt = m_lastStem;
    txt += ".txt";
    {
        std::ofstream out(txt, std::ios::binary | std::ios::trunc);
        out << Render(shown);
        if (!out.flush()) {
            if (error) *error = "cannot write " + txt.string();
            return false;
        }
    }
    std::filesystem::path png = m_lastStem;
    png += ".png";
    if (!WritePicture(shown, png, error)) return false;
    m_entries.push_back({m_lastStem.filename().string(), notes.screen, notes.layout, notes.unsettled});
    return WriteIndex(error);
}

std::string SnapshotText() { return Render(CollectShown()); }

int64_t CairoCallCount() { return g_cairoCalls.load(std::memory_order_relaxed); }

}  // namespace clientdriver
