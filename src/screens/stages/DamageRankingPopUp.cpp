/*
 * Fills one or two columns of damage rows from the UnitManager lists and builds the node trees
 * that the rows and popups are made of. initPopUp works in two passes: the first creates the rows
 * and finds the largest damage value, the second hands that value to the rows, since a bar cannot
 * be scaled until all units have been seen. Each row keeps a plain pointer to its unit and reads
 * it again in the second pass. The node names in the Build functions are the strings looked up by
 * set_ListItem and initPopUp, so both sides must change together.
 */
#include "screens/stages/DamageRankingPopUp.h"

#include <string>

#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/ScreenParts.h"

namespace {

using ui::Show;

constexpr int32_t kDamageText = 44;  // "damage {0}"
constexpr int32_t kHealText = 120;   // "healing {0}"

// Fighting units of the own side: no towers, raid bosses, copies or summons.
bool Ranked(const ComponentController& unit) {
    // Also applied to monUnitList, so an enemy is listed only if its owner type is Player too.
    return !unit.isTowerUnit() && !unit.isRaidBoss() && unit.unitOwnerType() == UNIT_OWNER::Player;
}

// The name of the skin the unit wears; its own name when the skin list has no such entry.
std::string SkinName(const ComponentController& unit) {
    const UnitData* data = unit.get_UnitData();
    if (!data) return {};
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(data->unitTableID());
    if (!row) return {};
    const auto& skins = row->getSkinList();
    const int32_t n = data->useSkinNo();
    // With three skins, numbers 0 to 2 pick an entry; -1 or 3 falls through to the warning and the
    // row's own name.
    if (n >= 0 && static_cast<size_t>(n) < skins.size()) return skins[size_t(n)].m_skinName;
    platform::Log::Warning("DamageRankingPopUp: hero " + std::to_string(data->unitTableID()) + " wears skin " +
                           std::to_string(n) + ", which its skin list does not hold; its own name is shown");
    return row->name;
}

}  // namespace

// ---------------------------------------------------------------- row

void DamageList_Obj::set_ListItem(ComponentController* unit) {
    // Must run before the other setters, because it finds the widgets they write to. A null unit
    // leaves m_pUnitData null, which turns setDamageData and setHealLog into no-ops.
    if (!unit) return;
    m_pUnitData = unit;
    eng::Object* root = object();
    m_UnitName = ui::Optional<tk::TextMesh>(root, "m_UnitName");
    m_DmgInfo = ui::Optional<tk::TextMesh>(root, "m_DmgInfo");
    m_UnitIconTr = ui::Optional<eng::Object>(root, "m_UnitIconTr");
    m_perGauge = ui::Optional<tk::ProgressBar>(root, "m_perGauge");
    if (tk::ProgressBar* bar = m_perGauge.get())
        if (tk::Sprite* fg = bar->foreground())
            fg->setSpriteName(unit->get_TeamType() == TeamType::Hero ? TextData::getSpriteName("Lobby_{0}", 10)
                                                                     : std::string("Hero_gauge_00"));
    if (tk::TextMesh* name = m_UnitName.get()) name->setText(SkinName(*unit));
    const UnitData* data = unit->get_UnitData();
    // A unit without data keeps its row, with an empty name and no icon; damage and healing come
    // from the unit itself.
    if (!data) return;
    if (Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get() ? m_UnitIconTr.get() : root,
                                                                  eng::Vector3::zero())) {
        icon->set_UnitData(*data);
        // The icon is only a picture here, so its own touch area is switched off.
        if (tk::TouchItem* collider = icon->m_UnitIconObj.get()) collider->setEnabled(false);
        m_UnitIcon = icon;
    }
}

// total is the highest single damage value, not a sum: with a best of 2000, a unit that dealt 500
// gets a bar of 0.25. If nobody dealt damage, the bar is set to 0 instead of dividing by zero.
void DamageList_Obj::setDamageData(int32_t total) {
    if (!m_pUnitData) return;
    const int32_t damage = m_pUnitData->damageMeter();
    if (tk::TextMesh* text = m_DmgInfo.get()) text->setText(StringFormat(TextData::GuildUIText.get(kDamageText), damage));
    if (tk::ProgressBar* bar = m_perGauge.get()) bar->setValue(total == 0 ? 0.f : float(damage) / float(total));
}

// Appends to the text already in the label, so it must follow setDamageData, which writes that
// text afresh. Calling it twice in a row would show the healing twice.
void DamageList_Obj::setHealLog() {
    if (!m_pUnitData) return;
    tk::TextMesh* text = m_DmgInfo.get();
    if (!text) return;
    const std::string heal = StringFormat(TextData::GuildUIText.get(kHealText), m_pUnitData->TotalHeal());
    text->setText(StringFormat("{0} {1}", text->text(), TextData::UI_Orange(heal)));
}

void DamageList_Obj::Release() {
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
}

// ---------------------------------------------------------------- popup

void DamageRankingPopUp::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    // A repeated init stops here; otherwise the same units would be added to the lists a second
    // time.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    m_Scroll = ui::Optional<tk::ScrollArea>(root, "m_Scroll");
    m_ListTr = ui::Optional<eng::Object>(root, "m_Scroll/m_ListTr");
    m_EnemyScroll = ui::Optional<tk::ScrollArea>(root, "m_EnemyScroll");
    m_EnemyListTr = ui::Optional<eng::Object>(root, "m_EnemyScroll/m_EnemyListTr");
    m_CloseBtn = ui::Optional<tk::TouchItem>(root, "m_CloseBtn");
    if (tk::TouchItem* close = m_CloseBtn.get()) ui::Bind(close, this, [](DamageRankingPopUp& p) { p.TouchNoButton(); });

    UnitManager& units = UnitManager::instance();
    int32_t total = 0;
    // The y position counts the rows made so far, so skipped units leave no gap: the first rows
    // stand at 215, 107 and -1. Rows keep the order of the unit list; nothing sorts them by
    // damage.
    auto walk = [&](const UnitManager::UnitList& list, eng::Object* parent, std::vector<eng::Ref<DamageList_Obj>>& rows) {
        for (const auto& unit : list) {
            if (!unit || !Ranked(*unit)) continue;
            if (unit->damageMeter() > total) total = unit->damageMeter();
            const float y = START_Y - TERM * float(rows.size());
            if (DamageList_Obj* row = make_DamageRankListItem(unit.get(), parent, y)) rows.emplace_back(row);
        }
    };
    auto fill = [&total](std::vector<eng::Ref<DamageList_Obj>>& rows) {
        for (auto& row : rows)
            if (DamageList_Obj* r = row.get()) {
                r->setDamageData(total);
                r->setHealLog();
            }
    };
    walk(units.heroUnitList, m_ListTr.get(), m_RankList);
    if (tk::ScrollArea* s = m_Scroll.get()) s->contentHeight = TERM * float(m_RankList.size());
    // Only the VS layout has this node, so finding it is what turns the enemy column on.
    if (m_EnemyScroll.get()) {
        walk(units.monUnitList, m_EnemyListTr.get(), m_EnemyRankList);
        fill(m_EnemyRankList);
        m_EnemyScroll->contentHeight = TERM * float(m_EnemyRankList.size());
    }
    // The own rows are filled last because the enemy walk may still raise total. With an own best
    // of 800 and an enemy best of 1000, the top own bar is 0.8, not 1.
    fill(m_RankList);
    BringIn();
}

DamageList_Obj* DamageRankingPopUp::make_DamageRankListItem(ComponentController* unit, eng::Object* parent, float posY) {
    eng::Object* o = tk::Layouts::Instantiate(DamageList_Obj::LayoutPath);
    if (!o) return nullptr;
    // Without a list node the row hangs directly under the popup.
    o->transform().SetParent(parent ? &parent->transform() : &transform(), false);
    o->transform().setLocalPosition({listPos.x, posY, listPos.z});
    o->transform().setLocalScale(eng::Vector3::one());
    DamageList_Obj* row = o->GetComponent<DamageList_Obj>();
    if (row) row->set_ListItem(unit);
    return row;
}

void DamageRankingPopUp::Release() {
    for (auto& row : m_RankList)
        if (DamageList_Obj* r = row.get()) r->Release();
    for (auto& row : m_EnemyRankList)
        if (DamageList_Obj* r = row.get()) r->Release();
    PopupControl::Release();
}

// ---------------------------------------------------------------- layouts

namespace {

eng::Object* BuildRow() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("DamageList_Obj");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0, 0, 1}, 520, 100);
    Layouts::Node(root, "m_UnitIconTr", {-200, 0, -1});
    Layouts::Label(root, "m_UnitName", {-40, 25, -1});
    Layouts::Label(root, "m_DmgInfo", {-40, -5, -1});
    eng::Object* gauge = Layouts::Node(root, "m_perGauge", {-130, -32, -1});
    eng::Object* fg = Layouts::SpriteNode(gauge, "Bar", "Lobby_10", {0, 0, 0}, 300, 14);
    auto* bar = gauge->AddComponent<tk::ProgressBar>();
    // Matches the 300 wide Bar sprite, so that a value of 1 covers the whole gauge.
    bar->fullWidth = 300;
    bar->setForeground(fg->GetComponent<tk::Sprite>());
    root->AddComponent<DamageList_Obj>();
    return root;
}

eng::Object* BuildPopup(bool vs) {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create(vs ? "DamageRankingVSPopUp" : "DamageRankingPopUp");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0, 0, 0.5f}, vs ? 1160 : 620, 620);
    Layouts::Button(root, "m_CloseBtn", {vs ? 540.f : 270.f, 270.f, -1.f}, 60.f, 60.f, "Common_Close");
    // The list node is made a child of the scroll node, which gives the path "m_Scroll/m_ListTr"
    // that initPopUp searches for.
    auto column = [root](const char* scroll, const char* list, float x) {
        eng::Object* view = Layouts::Node(root, scroll, {x, 0, -1});
        auto* area = view->AddComponent<tk::ScrollArea>();
        area->width = 540.f;
        area->height = 520.f;
        area->setContent(Layouts::Node(view, list, {}));
    };
    column("m_Scroll", "m_ListTr", vs ? -285.f : 0.f);
    if (vs) column("m_EnemyScroll", "m_EnemyListTr", 285.f);
    root->AddComponent<DamageRankingPopUp>();
    return root;
}

}  // namespace

// Both popup kinds use the same component class and differ only in the flag given to BuildPopup.
void RegisterDamageRankingLayouts() {
    tk::Layouts::RegisterDefault(DamageList_Obj::LayoutPath, &BuildRow);
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::DamageRankingPopUp), [] { return BuildPopup(false); });
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::DamageRankingVSPopUp), [] { return BuildPopup(true); });
}
