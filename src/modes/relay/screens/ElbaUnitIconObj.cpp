/*
 * Fills and orders the relay tower's hero icons. The two setters work alike: MakeIcon swaps in a
 * fresh inner hero icon, the hero data and the tap go onto it, and ShowState copies the state and
 * sets both bars. The inner icon is the only place that knows which hero is shown, so tableID and
 * Compare read it from there, and an icon without one counts as id 0. The builder at the end makes
 * the object tree whose child names Awake looks up.
 */
#include "modes/relay/screens/ElbaUnitIconObj.h"

#include <algorithm>

#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Object.h"
#include "player/heroes/UnitData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

void ElbaUnitIconObj::Awake() {
    eng::Object* root = object();
    m_HpGaugeBar = ui::Part<tk::ProgressBar>(root, "m_HpGaugeBar");
    m_SkillGaugeBar = ui::Part<tk::ProgressBar>(root, "m_SkillGaugeBar");
    m_UnitIconTr = ui::Part(root, "m_UnitIconTr");
    m_DeadObj = ui::Part(root, "m_DeadObj");
    ui::Show(m_DeadObj, false);
}

// The old inner icon goes first, so filling the same object twice never stacks two heroes. The
// result can be null, which is why both setters test it before they use it.
Unit_IconObj* ElbaUnitIconObj::MakeIcon() {
    Release();
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get() ? m_UnitIconTr.get() : object(), eng::Vector3::zero());
    m_UnitIconObj = eng::Ref<Unit_IconObj>(icon);
    return icon;
}

// The clamp keeps a bar inside its frame: a share of 1.2 shows as 1. Of the charge array only
// entry 0 is shown.
void ElbaUnitIconObj::ShowState(const ElbaUnitData& state) {
    m_ElbaUnitData = state;
    if (tk::ProgressBar* hp = m_HpGaugeBar.get()) hp->setValue(std::clamp(state.hpPer(), 0.f, 1.f));
    if (tk::ProgressBar* charge = m_SkillGaugeBar.get()) charge->setValue(std::clamp(state.skillCoolPerArr()[0], 0.f, 1.f));
}

void ElbaUnitIconObj::set_ElbaClickUnitIcon(const UnitData& hero, const ElbaUnitData& state, UnitIcon_ClickDel del) {
    if (Unit_IconObj* icon = MakeIcon()) {
        icon->object()->setName("Hero_" + std::to_string(hero.unitTableID()));
        icon->set_UnitData(hero, std::move(del));
    }
    ShowState(state);
    // Set in both directions, so an icon refilled with a living hero loses the mark of a fallen
    // one.
    set_Die(state.hpPer() <= 0.f);
}

void ElbaUnitIconObj::set_ElbaUnitIcon(const UnitData& hero, const ElbaUnitData& state, PartyIcon_ClickDel del) {
    if (Unit_IconObj* icon = MakeIcon()) {
        icon->object()->setName("Hero_" + std::to_string(hero.unitTableID()));
        icon->set_UnitData(hero, std::move(del));
    }
    ShowState(state);
}

void ElbaUnitIconObj::set_Die(bool on) { ui::Show(m_DeadObj, on); }

// Takes away the inner icon only; this object and its bars stay and can be filled again. A second
// call finds the reference empty and does nothing.
void ElbaUnitIconObj::Release() {
    if (Unit_IconObj* icon = m_UnitIconObj.get()) {
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    m_UnitIconObj = {};
}

int32_t ElbaUnitIconObj::tableID() const {
    const Unit_IconObj* icon = m_UnitIconObj.get();
    return icon ? icon->tableID() : 0;
}

// ================================================================ sort order

namespace {

// Compares instead of subtracting, so two far-apart values cannot overflow the result.
int Order(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int ElbaUnitIconCompare::Compare(const ElbaUnitIconObj& x, const ElbaUnitIconObj& y) const {
    const Unit_IconObj* ix = x.unitIconObj();
    const Unit_IconObj* iy = y.unitIconObj();
    const UnitData* hx = ix ? ix->m_Data : nullptr;
    const UnitData* hy = iy ? iy->m_Data : nullptr;
    switch (m_Type) {
        case kGrade:
            // y is passed before x, which puts the higher value first: x with 3 and y with 5 gives
            // Order(5, 3) = 1, so y leads.
            if (int c = Order(iy ? iy->m_GradeCompare : 0, ix ? ix->m_GradeCompare : 0)) return c;
            break;
        case kAtkRange: {
            const TableDataManager& tables = TableDataManager::instance();
            const UnitTableData* rx = tables.get_UnitTable(x.tableID());
            const UnitTableData* ry = tables.get_UnitTable(y.tableID());
            // Here x comes first, so the shorter range leads: 100 against 400 gives -1.
            if (int c = Order(rx ? rx->attackRange : 0, ry ? ry->attackRange : 0)) return c;
            break;
        }
        case kPower: {
            // Level decides, then evolution, then upgrade, each with the higher first. With levels
            // 30 and 30 and evolutions 2 and 3 the second round returns 1, and y leads.
            auto key = [](const UnitData* u, int k) {
                if (!u) return 0;
                return k == 0 ? u->level() : (k == 1 ? u->evolutionNum() : u->upgradeNum());
            };
            for (int k = 0; k < 3; ++k)
                if (int c = Order(key(hy, k), key(hx, k))) return c;
            break;
        }
        // An unlisted mode calls all icons equal and skips the id tie-break, so a stable sort
        // leaves the list as it was.
        default: return 0;
    }
    return Order(x.tableID(), y.tableID());
}

// ================================================================ layout

namespace {

using tk::Layouts;

tk::ProgressBar* Bar(eng::Object* parent, const char* name, const char* fill, float y) {
    eng::Object* gauge = Layouts::Node(parent, name, {0.f, y, -2.f});
    Layouts::SpriteNode(gauge, "Back", "HpGauge_Back", {0.f, 0.f, 0.1f}, 96, 10);
    auto* bar = gauge->AddComponent<tk::ProgressBar>();
    // The same 96 as the width of the fill sprite, so a value of 1 covers the whole back.
    bar->fullWidth = 96;
    bar->setForeground(Layouts::SpriteNode(gauge, "Fill", fill, {}, 96, 10)->GetComponent<tk::Sprite>());
    return bar;
}

// A hero icon (100 square) with the HP bar and the charge bar under it; the dead mark over it.
eng::Object* BuildIcon() {
    eng::Object* root = eng::Object::Create("ElbaUnitIconObj");
    Layouts::Node(root, "m_UnitIconTr", {0.f, 0.f, 0.f});
    Bar(root, "m_HpGaugeBar", "HpGauge_0", -58.f);
    Bar(root, "m_SkillGaugeBar", "HpGauge_2", -70.f);
    Layouts::SpriteNode(root, "m_DeadObj", "Common_Dead", {0.f, 0.f, -5.f}, 90, 90)->SetActive(false);
    // Added after the children, which Awake finds by these names; a renamed child must be renamed
    // there too.
    root->AddComponent<ElbaUnitIconObj>();
    return root;
}

}  // namespace

void RegisterElbaUnitIconLayout() { Layouts::Register(ElbaUnitIconObj::kLayout, &BuildIcon); }

namespace {
const bool kLayoutsAdded = AddScreenLayouts("relay/ElbaUnitIconObj", &RegisterElbaUnitIconLayout);
}  // namespace
