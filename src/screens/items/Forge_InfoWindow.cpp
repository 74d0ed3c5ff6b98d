/*
 * Spends the account's forge materials on the selected hero's worn pieces to raise their reinforce
 * level. The material rows hold the picked counts. The gauge, the reachable level and the price
 * are recomputed from them after a pick, while the icons draw from their own copies and have to be
 * updated alongside. A small set of line objects is moved and refilled as the list scrolls. A
 * reinforce request sends the picks, and its reply overwrites account totals, levels and exp
 * before the picks are cleared and the panel redrawn. Material rows that ran out are dropped only
 * after the effect's wait.
 */
#include "screens/items/Forge_InfoWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/MaterialTables.h"
#include "data/rows/StageEventType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/EquipmentData.h"
#include "player/records/GameData.h"
#include "screens/items/Equipment_IconObj.h"
#include "screens/items/Equipment_InfoWindow.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using ui::SetText;
using ui::Show;

// A decimal number written into a fixed buffer: the gauge redraws on every held repeat.
std::string_view Decimal(char (&buf)[24], int64_t v) {
    // Digits are written backwards from the end of the buffer. The returned view points into buf,
    // so it holds only until buf is written again or goes out of scope.
    char* end = buf + sizeof buf;
    char* p = end;
    const bool negative = v < 0;
    // Negating in unsigned arithmetic keeps the lowest int64 value defined; a signed negation of
    // it would overflow.
    uint64_t u = negative ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    // The body runs before the test, so 0 still gives the one digit "0".
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negative) *--p = '-';
    return {p, size_t(end - p)};
}

// The icon shows its own copy of the row: the pick is copied over before it is drawn.
void ShowPick(Item_IconObj* icon, int32_t count) {
    if (!icon) return;
    if (icon->m_ItemData) icon->m_ItemData->m_nSelectCount = count;
    icon->set_SelectCount(count);
}

// Kind and table id together are the key, as one id may occur under two kinds. The pointer goes
// into the vector and is good only until the vector is cleared, grown or sorted.
ItemIconData* RowOf(std::vector<ItemIconData>& rows, const Item_IconObj* icon) {
    for (ItemIconData& r : rows)
        if (r.type() == icon->type() && r.tableID() == icon->tableID()) return &r;
    return nullptr;
}

// A missing table row, or a kind without a grade here, counts as grade 0 and so sorts behind rows
// of a higher grade.
int32_t RowGrade(const ItemIconData& row) {
    const TableDataManager& t = TableDataManager::instance();
    switch (row.type()) {
        case MoneyType::PmtMtr: {
            const UpgradeUnitMatTableData* r = t.get_UpgradeUnitMatTableData(row.tableID());
            return r ? r->matGrade : 0;
        }
        case MoneyType::UpMtr: {
            const EquipmentMatTableData* r = t.get_EquipmentMatTableData(row.tableID());
            return r ? r->gradeNum : 0;
        }
        case MoneyType::EtcIt: {
            const EtcItemTableData* r = t.get_EtcItemTableData(row.tableID());
            return r ? r->grade : 0;
        }
        default: return 0;
    }
}

// Reads the account at the moment of the call, not a number kept in the row, so it changes once a
// reply has been applied. Other kinds give 0, which is why check_DeleteMatData filters by kind
// before it trusts a 0.
int64_t RowHeld(const ItemIconData& row) {
    UserMain& u = UserMain::instance();
    switch (row.type()) {
        case MoneyType::PmtMtr: return u.get_UpgradeUnitMatCount(row.tableID());
        case MoneyType::UpMtr: return u.get_EquipmentMatCount(row.tableID());
        case MoneyType::EtcIt: return u.get_EtcItemCount(row.tableID());
        default: return 0;
    }
}

// [table id, total] pairs of a reply list into the account; false when the key is absent.
bool ApplyTotals(const JsonValue& reply, const char* key, MoneyType type, bool* saw17 = nullptr) {
    if (!reply.contains(key) || !reply[key].is_array()) {
        platform::Log::Warning(std::string("forge: the reinforce reply has no \"") + key + "\"; kept as it was");
        return false;
    }
    for (const JsonValue& pair : reply[key]) {
        int32_t id = 0;
        int64_t total = 0;
        // One bad entry is skipped and the others still apply: of [[5, 3], [6]] the total 3 for id
        // 5 is stored and the second entry is logged.
        if (!pair.is_array() || pair.size() < 2 || !JsonDecode::TryToInt(pair[0], id) || !JsonDecode::TryToLong(pair[1], total)) {
            platform::Log::Warning(std::string("forge: a malformed entry of \"") + key + "\" skipped");
            continue;
        }
        UserMain::instance().updateSeverPoint(type, id, total);
        if (saw17 && id == Forge_InfoWindow::kTutoForgeItem) *saw17 = true;
    }
    // True says only that the key held an array; the array may have been empty or had entries
    // skipped.
    return true;
}

// The icon of (table id, kind) on a material line, none when the line is gone or lacks it.
Item_IconObj* GroupItem(const eng::Ref<ItemIconScrollGroup>& line, int32_t tableId, MoneyType type) {
    const ItemIconScrollGroup* group = line.get();
    return group ? group->get_Item(tableId, type) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- line groups

void ItemIconScrollGroup::Initialize(int32_t line) {
    m_nListIndex = line;
    if (!m_ListTr) m_ListTr = object()->Find("ListTr");
    // The icons are made once. A later call on the same line changes only its line number.
    if (!m_ItemList.empty()) return;
    for (int k = 0; k < kIcons; ++k) {
        // Icon k is centred at x = -160 + 80k, so icon 0 is at -160 and icon 2 at 0.
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_ListTr ? m_ListTr.get() : object(),
                                                                   {-160.f + 80.f * float(k), 0.f, 0.f});
        if (!icon) continue;
        icon->object()->setName("Mat" + std::to_string(k));
        icon->object()->transform().setLocalScale({0.86f, 0.86f, 1.f});
        icon->object()->SetActive(false);
        m_ItemList.push_back(icon);
    }
}

// Refills a line that may have been showing other rows. Each icon is released before it gets new
// data, and icons past count are hidden. The count test comes before rows[k] is read, so rows may
// be null when count is 0.
void ItemIconScrollGroup::update_ItemList(const ItemIconData* rows, size_t count, const std::function<void(Item_IconObj*)>& click,
                                          const std::function<void(Item_IconObj*)>& minus) {
    for (size_t k = 0; k < m_ItemList.size(); ++k) {
        Item_IconObj* icon = m_ItemList[k].get();
        if (!icon) continue;
        icon->Release();
        if (k >= count) {
            icon->object()->SetActive(false);
            continue;
        }
        icon->object()->SetActive(true);
        icon->set_IconData(rows[k], click, false);
        icon->set_MinusBtnEvent(minus);
        icon->GlowEffectOn(false);
        // Lines are refilled while scrolling, so the tutorial target is registered again whenever
        // its material lands on an icon.
        if (TutoManager::instance().IsPlay() && rows[k].tableID() == kTutoMatId && icon->m_Collider)
            TutoManager::instance().BtnAdd(kTutoMat, icon->m_Collider->object());
    }
}

// Clears only what the icons show. The counts in m_MatDataList are separate, and callers reset
// those themselves.
void ItemIconScrollGroup::reset_ItemList() {
    for (const eng::Ref<Item_IconObj>& ref : m_ItemList)
        if (Item_IconObj* icon = ref.get()) icon->ReinforceMatInitialize();
}

void ItemIconScrollGroup::release_ItemList() {
    for (const eng::Ref<Item_IconObj>& ref : m_ItemList)
        if (Item_IconObj* icon = ref.get()) icon->Release();
}

Item_IconObj* ItemIconScrollGroup::get_Item(int32_t tableId, MoneyType type) const {
    for (const eng::Ref<Item_IconObj>& ref : m_ItemList)
        if (Item_IconObj* icon = ref.get(); icon && icon->tableID() == tableId && icon->type() == type) return icon;
    return nullptr;
}

// Order of the list: higher grade first, then higher kind value, then larger held count, then
// lower table id. Two rows of equal grade and kind held 30 and 12 times put the 30 first. The held
// count is read live, so the order is fresh only after set_MatList has sorted again.
int ItemIconDataCompare::Compare(const ItemIconData& x, const ItemIconData& y) {
    const int32_t gx = RowGrade(x), gy = RowGrade(y);
    if (gx != gy) return gx > gy ? -1 : 1;
    if (x.type() != y.type()) return int32_t(x.type()) > int32_t(y.type()) ? -1 : 1;
    const int64_t hx = RowHeld(x), hy = RowHeld(y);
    if (hx != hy) return hx > hy ? -1 : 1;
    if (x.tableID() != y.tableID()) return x.tableID() < y.tableID() ? -1 : 1;
    return 0;
}

// ---------------------------------------------------------------- the panel

void Forge_InfoWindow::Bind() {
    // Several entry points call this, whichever comes first, and the flag makes the lookups run
    // once. The paths must match the node names given in BuildForgePanel.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GuideText = ui::Find<tk::TextMesh>(r, "Content/GuideText");
    for (int i = 0; i < kSlots; ++i) m_EquipListTr[size_t(i)] = r->Find("EquipList/Slot" + std::to_string(i));
    m_EquipSelectBorder = r->Find("EquipList/SelectBorder");
    m_Content = r->Find("Content");
    m_ContentText = ui::Find<tk::TextMesh>(r, "Content/ContentText");
    m_ExpBar = ui::Find<tk::ProgressBar>(r, "Content/ExpBar");
    m_ExpBarSprite = ui::Find<tk::Sprite>(r, "Content/ExpBar/Bar");
    m_ExpText = ui::Find<tk::TextMesh>(r, "Content/ExpText");
    m_ReinforceGold = ui::Find<tk::TouchItem>(r, "Content/m_ReinforceGold");
    m_MaxBtn = ui::Find<tk::TouchItem>(r, "Content/m_MaxBtn");
    m_PriceObj = r->Find("Content/PriceObj");
    m_NeedGold = ui::Find<tk::TextMesh>(r, "Content/PriceObj/NeedGold");
    m_OriPriceObj = r->Find("Content/OriPriceObj");
    m_OriNeedGold = ui::Find<tk::TextMesh>(r, "Content/OriPriceObj/OriNeedGold");
    m_Scroll = ui::Find<tk::ScrollArea>(r, "Scroll");
    m_ListTr = r->Find("Scroll/Content");
    m_MatListNullText = ui::Find<tk::TextMesh>(r, "MatListNullText");
}

void Forge_InfoWindow::Start() {
    Bind();
    // InitForge calls this itself, so the guard keeps a second call from adding the click handlers
    // twice, which would run each action twice per tap.
    if (m_bStarted) return;
    m_bStarted = true;
    if (m_ReinforceGold) {
        m_ReinforceGold->AddClick([this] { ReinforceEquipment_Gold(); });
        TutoManager::instance().BtnAdd(kTutoReinforce, m_ReinforceGold->object());
    }
    if (m_MaxBtn) m_MaxBtn->AddClick([this] { MaxBtnUI(); });
}

void Forge_InfoWindow::Update() {
    // Nothing is recycled until set_MatList has placed the lines and raised the flag; after that,
    // work is done only on frames where the scroll position changed.
    if (!m_bUpDateScroll || !m_Scroll) return;
    const float pos = m_Scroll->scrollPos();
    if (pos == m_lastScroll) return;
    m_lastScroll = pos;
    UpdateListGraphics();
}

void Forge_InfoWindow::InitForge(Equipment_InfoWindow& window) {
    // Its buttons are bound before the first frame in which the panel shows.
    Start();
    // The window has to be stored before set_SelectUnitEquipment, which reads the chosen piece
    // from it.
    m_Window = &window;
    m_SelectUnitData = GameData::SelectedUnit;
    set_SelectUnitEquipment();
    set_MatList();
}

void Forge_InfoWindow::close_Forge() {
    // set_MatList refills the rows from the account only when they are empty, so clearing them
    // first forces a fresh list with nothing picked.
    m_MatDataList.clear();
    set_MatList();
}

// Icons and lines are released before their objects are destroyed. Emptying m_EquipList also
// matters for the next hero: set_SelectUnitEquipment builds slot icons only when that list is
// empty.
void Forge_InfoWindow::Release() {
    for (const eng::Ref<Equipment_IconObj>& ref : m_EquipList) {
        Equipment_IconObj* icon = ref.get();
        if (!icon) continue;
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    m_EquipList.clear();
    m_SelectEquip = m_EffectEquip = downEquip = nullptr;
    for (const eng::Ref<ItemIconScrollGroup>& ref : m_MatGroupList) {
        ItemIconScrollGroup* group = ref.get();
        if (!group) continue;
        group->release_ItemList();
        eng::Object::Destroy(group->object());
    }
    m_MatGroupList.clear();
}

// ---------------------------------------------------------------- slot icons

void Forge_InfoWindow::set_SelectUnitEquipment() {
    Bind();
    if (!m_SelectUnitData) return;
    // Icons already made are kept, so a repeated call only picks the selection anew. Slots that
    // are empty, lack a table row or are still locked get no icon.
    if (m_EquipList.empty())
        for (int32_t s = 0; s < kSlots; ++s) {
            const auto& equip = m_SelectUnitData->equipmentArr()[size_t(s)];
            const EquipmentTableData* row = equip ? equip->table() : nullptr;
            if (row && m_SelectUnitData->check_UnLockEquipment(int32_t(row->equipmentType), m_SelectUnitData->upgradeNum()))
                make_EquipmentIcon(s);
        }
    const Equipment_InfoWindow* window = m_Window.get();
    m_SelectEquipData = window ? window->m_SelectedEquip : nullptr;
    m_SelectEquip = nullptr;
    // With no piece, or a type past the icons made, m_SelectEquip stays null: with 4 icons, type 4
    // fails 4 < 4. The border then falls back to the first place in setSelectEquipItem.
    const EquipmentTableData* row = m_SelectEquipData ? m_SelectEquipData->table() : nullptr;
    // Unlocking follows the type order: the icon at a type's index shows that type.
    if (row && size_t(row->equipmentType) < m_EquipList.size()) m_SelectEquip = m_EquipList[size_t(row->equipmentType)];
    setSelectEquipItem();
}

// Makes the icon for one worn piece. It is given the address of the hero's own record, not a copy,
// so the hero's slot must outlive the icon's use of it.
void Forge_InfoWindow::make_EquipmentIcon(int32_t slot) {
    eng::Object* o = tk::Layouts::Instantiate(Equipment_IconObj::kLayout);
    if (!o) return;
    o->setName("ForgeEquip" + std::to_string(slot));
    o->SetParent(m_EquipListTr[size_t(slot)] ? m_EquipListTr[size_t(slot)].get() : object(), false);
    o->transform().setLocalPosition(DefineClass::gUIZFrontPos);
    auto* icon = o->GetComponent<Equipment_IconObj>();
    if (!icon) return;
    icon->set_EquipData(&*m_SelectUnitData->equipmentArr()[size_t(slot)], slot, 1.f, {}, false, true);
    if (tk::TouchItem* touch = icon->m_Collider.get()) {
        touch->width = 90.f;
        touch->height = 90.f;
        // Pressing marks the piece and releasing on the same icon confirms it, so the gauge and
        // the window change only at the release.
        touch->AddPress([this, icon] { EquipmentSelect(icon); });
        touch->AddRelease([this, icon] { EquipmentSelectRelease(icon); });
    }
    m_EquipList.push_back(icon);
}

void Forge_InfoWindow::setSelectEquipItem() {
    // The border goes by the icon's place in m_EquipList, not by its slot number; when no icon
    // matches, it stays at place 0.
    int32_t index = 0;
    for (size_t i = 0; i < m_EquipList.size(); ++i)
        if (m_EquipList[i].get() == m_SelectEquip.get()) index = int32_t(i);
    if (m_EquipSelectBorder) {
        m_EquipSelectBorder->SetActive(true);
        m_EquipSelectBorder->transform().setLocalPosition({EQUIP_START_X + EQUIP_TERM * float(index), borderPos.y, borderPos.z});
    }
    Show(m_Content, true);
    set_EquipmentEXPGauge();
}

void Forge_InfoWindow::EquipmentSelect(Equipment_IconObj* pressed) {
    // A press on the piece already selected is ignored, so bSelect is not raised and the release
    // has no new selection to confirm.
    if (!pressed || pressed == m_SelectEquip.get() || !m_SelectUnitData) return;
    downEquip = pressed;
    bSelect = true;
    m_SelectEquip = pressed;
    // The icon's list index is used as the slot number and clamped so it can't leave the array. An
    // empty slot leaves no selected data, and set_EquipmentEXPGauge then returns at once.
    auto& slot = m_SelectUnitData->equipmentArr()[size_t(std::clamp(pressed->m_nListIdx, 0, kSlots - 1))];
    m_SelectEquipData = slot ? &*slot : nullptr;
}

void Forge_InfoWindow::EquipmentSelectRelease(Equipment_IconObj* released) {
    // Picks are cleared before setSelectEquipItem redraws the gauge; otherwise the exp picked for
    // the former piece would be counted for the new one.
    ResetForgeMat();
    if (!bSelect || released != downEquip.get()) return;
    bSelect = false;
    setSelectEquipItem();
    // The window's pick is set ahead of the refresh so that whatever the refresh redraws can
    // already read the new piece.
    if (Equipment_InfoWindow* window = m_Window.get()) window->m_SelectedEquip = m_SelectEquipData;
    UIManager::instance().refreshMenuControl();
}

// Rows and icons are both reset because each keeps a count of its own; resetting one alone would
// leave the display and the sum apart.
void Forge_InfoWindow::ResetForgeMat() {
    for (ItemIconData& row : m_MatDataList) row.CountReset();
    for (const eng::Ref<ItemIconScrollGroup>& ref : m_MatGroupList)
        if (ItemIconScrollGroup* group = ref.get()) group->reset_ItemList();
    set_ActiveOriPrice(false);
}

// ---------------------------------------------------------------- materials

void Forge_InfoWindow::make_MatList() {
    // The line objects are built on the first fill and reused by later ones.
    if (m_MatGroupList.empty()) Init_InfiniteScroll();
    UserMain& user = UserMain::instance();
    for (const auto& [id, count] : user.get_EtcItemDataDic()) {
        (void)count;
        // Both ends of the id range are included, and materials with none held get no row.
        if (id < kForgeFirstId || id > kForgeLastId || user.get_EtcItemCount(id) == 0) continue;
        m_MatDataList.emplace_back(MoneyType::EtcIt, id, 0);
    }
}

void Forge_InfoWindow::Init_InfiniteScroll() {
    Bind();
    const float visible = m_Scroll ? m_Scroll->visibleLength() : 0.f;
    // Enough lines to cover the view plus two spare ones for those partly in view at the edges: a
    // view 2.2 line heights long gives 3 + 2 = 5. Longer lists reuse these same objects.
    maxVisibleListItem = int32_t(std::ceil(visible / MAT_TERM)) + 2;
    if (maxVisibleListItem < 1) return;
    for (int32_t g = 0; g < maxVisibleListItem; ++g) {
        eng::Object* o = tk::Layouts::Instantiate(ItemIconScrollGroup::kLayout);
        auto* group = o ? o->GetComponent<ItemIconScrollGroup>() : nullptr;
        if (!group) continue;
        o->setName("Line" + std::to_string(g));
        o->SetParent(m_ListTr ? m_ListTr.get() : object(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        group->Initialize(g);
        m_MatGroupList.push_back(group);
    }
}

// Lays the list out from the top: refills it if empty, drops all picks, sorts, and puts line g on
// object g. Calling it always costs the player's current picks, so it belongs to opening, closing
// and rebuilding, not to a plain redraw.
void Forge_InfoWindow::set_MatList() {
    Bind();
    if (m_MatDataList.empty()) make_MatList();
    for (ItemIconData& row : m_MatDataList) row.CountReset();
    std::stable_sort(m_MatDataList.begin(), m_MatDataList.end(), ItemIconDataCompare());
    const int32_t rows = int32_t(m_MatDataList.size());
    // Division rounded up: if a line held 5 icons, 11 rows would give (11 + 4) / 5 = 3 lines, the
    // last with one icon.
    const int32_t lines = (rows + ItemIconScrollGroup::kIcons - 1) / ItemIconScrollGroup::kIcons;
    for (int32_t g = 0; g < int32_t(m_MatGroupList.size()); ++g) {
        ItemIconScrollGroup* group = m_MatGroupList[size_t(g)].get();
        if (!group) continue;
        // Line objects the list doesn't need are hidden, and the rest go back to their starting
        // places even if scrolling had moved them.
        group->object()->SetActive(g < lines);
        group->object()->transform().setLocalPosition({listGroubPos.x, -20.f - MAT_TERM * float(g), listGroubPos.z});
        if (g < lines) update_ItemIconList(g, g);
    }
    if (m_Scroll) {
        m_Scroll->contentHeight = MAT_TERM * float(lines) + 10.f;
        m_Scroll->SetScroll(0.f);
    }
    m_lastScroll = 0.f;
    m_nFirstVisibleItemIndex = 0;
    m_bUpDateScroll = true;
    Show(m_MatListNullText, rows == 0);
    if (rows == 0) SetText(m_MatListNullText, TextData::ForgeUIText.get(7));
}

void Forge_InfoWindow::update_ItemIconList(int32_t group, int32_t line) {
    if (group < 0 || size_t(group) >= m_MatGroupList.size()) return;
    ItemIconScrollGroup* g = m_MatGroupList[size_t(group)].get();
    if (!g) return;
    g->m_nListIndex = line;
    const size_t first = size_t(std::max(line, 0)) * ItemIconScrollGroup::kIcons;
    // A line past the last row gets count 0, which hides its icons; a partly filled last line gets
    // only the rows that are left.
    const size_t count = first < m_MatDataList.size() ? std::min<size_t>(ItemIconScrollGroup::kIcons, m_MatDataList.size() - first) : 0;
    const std::function<void(Item_IconObj*)> click = [this](Item_IconObj* icon) { PlusForgeMat(icon); };
    const std::function<void(Item_IconObj*)> minus = [this](Item_IconObj* icon) { MinusForgeMat(icon); };
    // The address of a row is taken only when there is one, since indexing at or past the end of
    // the vector is undefined.
    g->update_ItemList(count ? &m_MatDataList[first] : nullptr, count, click, minus);
}

void Forge_InfoWindow::UpdateListGraphics() {
    if (!m_Scroll || maxVisibleListItem < 1) return;
    m_nScrollOffset = m_Scroll->scrollPos();
    // The index of the line at the top edge of the view: scrolled by 2.4 line heights, it is 2.
    m_nNowVisibleIndex = int32_t(std::floor(m_nScrollOffset / MAT_TERM));
    const int32_t f = m_nNowVisibleIndex;
    const int32_t rows = int32_t(m_MatDataList.size());
    // A negative index means the list is pulled above its top, and an unchanged one means the
    // scroll stayed within the same line; neither needs a move.
    if (f < 0 || f > rows - maxVisibleListItem || f == m_nFirstVisibleItemIndex) return;
    const int32_t o = m_nFirstVisibleItemIndex;
    if (f > o) {
        for (int32_t r = o; r < f; ++r) listItemMove(r, r + maxVisibleListItem);
    } else {
        for (int32_t r = o - 1; r >= f; --r) listItemMove(r + maxVisibleListItem, r);
    }
    m_nFirstVisibleItemIndex = f;
}

void Forge_InfoWindow::listItemMove(int32_t lineA, int32_t lineB) {
    for (size_t g = 0; g < m_MatGroupList.size(); ++g) {
        ItemIconScrollGroup* group = m_MatGroupList[g].get();
        // The object is found by the line it shows now, as its place in the vector says nothing
        // after the first move. update_ItemIconList then writes the new line number into it, which
        // the next search relies on.
        if (!group || group->m_nListIndex != lineA) continue;
        const eng::Vector3 p = group->object()->transform().localPosition();
        // Only y changes, by the same formula set_MatList uses, so moved lines and freshly laid
        // lines fall on one grid.
        group->object()->transform().setLocalPosition({p.x, -20.f - MAT_TERM * float(lineB), p.z});
        update_ItemIconList(int32_t(g), lineB);
        return;
    }
}

void Forge_InfoWindow::PlusForgeMat(Item_IconObj* icon) {
    // currentUpgradeNum is the level the present picks already reach, not the stored one, so
    // adding stops as soon as the picks alone would bring the piece to its top level.
    if (!icon || currentUpgradeNum >= MaxLevel()) return;
    ItemIconData* row = RowOf(m_MatDataList, icon);
    // The row is looked up from the icon on each tap because a scrolled icon may stand for another
    // row than before. Picks can't exceed the number held.
    if (!row || row->count() >= icon->have()) return;
    row->CountPlus();
    ShowPick(icon, row->count());
    // The gauge sums the rows, so the row's count must have changed before this call.
    set_EquipmentEXPGauge();
}

void Forge_InfoWindow::MinusForgeMat(Item_IconObj* icon) {
    if (!icon) return;
    ItemIconData* row = RowOf(m_MatDataList, icon);
    if (!row || row->count() <= 0 || row->count() > icon->have()) return;
    row->CountMinus();
    ShowPick(icon, row->count());
    set_EquipmentEXPGauge();
}

// One used-up row is enough to rebuild the whole list, since the lines address rows by position.
// Clearing the rows makes set_MatList read the account again.
void Forge_InfoWindow::check_DeleteMatData() {
    for (size_t i = m_MatDataList.size(); i-- > 0;) {
        const ItemIconData& row = m_MatDataList[i];
        if (row.type() != MoneyType::PmtMtr && row.type() != MoneyType::EtcIt && row.type() != MoneyType::UpMtr) continue;
        if (RowHeld(row) != 0) continue;
        m_MatDataList.clear();
        set_MatList();
        // The loop must end here: the rows were replaced, so both the index and the row reference
        // are stale.
        return;
    }
}

// ---------------------------------------------------------------- gauge and price

int32_t Forge_InfoWindow::NeedExp(int32_t level) const {
    // Exp needed to climb from level - 1 to level, by the piece's grade. No piece or no table row
    // gives 0, and callers that divide by it have to allow for that.
    const EquipmentTableData* row = m_SelectEquipData ? m_SelectEquipData->table() : nullptr;
    const EquipmentUpgradeTableData* up = row ? TableDataManager::instance().get_EquipmentUpgradeTableData(row->grade, level) : nullptr;
    return up ? up->needExp : 0;
}

int32_t Forge_InfoWindow::GoldPerExp(int32_t level) const {
    // Gold charged for one point of exp while climbing to this level; 0 when there is no row for
    // it.
    const EquipmentTableData* row = m_SelectEquipData ? m_SelectEquipData->table() : nullptr;
    const EquipmentUpgradeTableData* up = row ? TableDataManager::instance().get_EquipmentUpgradeTableData(row->grade, level) : nullptr;
    return up ? up->expPerNeedGold : 0;
}

// Without a piece this is -1, below every level from 0 up, so a test of the form level >=
// MaxLevel() takes the same path as for a finished piece.
int32_t Forge_InfoWindow::MaxLevel() const { return m_SelectEquipData ? m_SelectEquipData->get_MaxUpgradeNum() : -1; }

int32_t Forge_InfoWindow::selectedExp() const {
    // Summed in 64 bits and capped at the end, as exp times count over many rows could pass the
    // int32 range.
    int64_t x = 0;
    for (const ItemIconData& row : m_MatDataList)
        if (row.count() > 0) x += int64_t(get_ItemExp(row)) * row.count();
    return int32_t(std::min<int64_t>(x, INT32_MAX));
}

// Turns exp counted from level 0 into a level, left in currentUpgradeNum, and returns the exp
// inside the next level. With needs 100, 200, 300, an input of 250 passes level 1 and leaves 150,
// so the level is 1 and the gauge reads 150/200.
int32_t Forge_InfoWindow::check_LvUp(int32_t e) {
    currentUpgradeNum = 0;
    const int32_t m = MaxLevel();
    for (int32_t l = 1; l <= m; ++l) {
        const int32_t n = NeedExp(l);
        if (e < n) {
            currentUpgradeNum = l - 1;
            return e;
        }
        // At the top level the surplus is dropped and the full need returned: with needs 100, 200,
        // 300, an input of 900 gives level 3 and 300, so the gauge reads 300/300.
        if (l == m) {
            currentUpgradeNum = m;
            return n;
        }
        e -= n;
    }
    return e;
}

void Forge_InfoWindow::SetBar(float ratio) {
    // Below one hundredth the bar sprite is hidden rather than drawn as a sliver.
    if (ratio < 0.01f) {
        Show(m_ExpBarSprite, false);
        if (m_ExpBar) m_ExpBar->setValue(0.f);
        return;
    }
    Show(m_ExpBarSprite, true);
    if (m_ExpBar) m_ExpBar->setValue(ratio);
}

// Previews the piece as if the current picks had been spent. A piece below its top level shows the
// level reached, the exp and the price; a finished one shows a full bar and a price of 0.
void Forge_InfoWindow::set_EquipmentEXPGauge() {
    if (!m_SelectEquipData) return;
    const int32_t x = selectedExp();
    const int32_t l = m_SelectEquipData->equipUpgradeNum();
    const int32_t m = MaxLevel();
    char a[24], b[24];
    if (l < m) {
        // equipExp is the piece's whole exp since level 0, so the picks are simply added to it.
        // The sum is made in 64 bits and capped before it is narrowed.
        const int32_t rest = check_LvUp(int32_t(std::min<int64_t>(int64_t(x) + m_SelectEquipData->equipExp(), INT32_MAX)));
        const int32_t p = currentUpgradeNum;
        // Normally the need of the next level; once the picks reach the top there is no next one,
        // and the top level's own need is used.
        const int32_t need = NeedExp(p < m ? p + 1 : p);
        // Formatted only when the level changes: a held pick redraws the gauge ten times a second.
        if (p != m_shownLevel) {
            SetText(m_ContentText, TextData::UI_Orange(CsFormat(TextData::ForgeUIText.get(6), {p})));
            m_shownLevel = p;
        }
        SetText(m_GuideText, TextData::ForgeUIText.get(4));
        const std::string_view restText = Decimal(a, rest), needText = Decimal(b, need);
        if (m_ExpText) {
            // "{rest}/{need}" without a formatter's temporaries.
            std::string& scratch = m_expScratch;
            // restText and needText point into a and b, so they are copied here before a is reused
            // for the price below.
            scratch.assign(restText);
            scratch.push_back('/');
            scratch.append(needText);
            SetText(m_ExpText, scratch);
        }
        // A level without its upgrade row needs 0: its bar shows full rather than dividing by it.
        SetBar(need > 0 ? float(rest) / float(need) : 1.f);
        // The discounted price is kept, not just shown: ReinforceEquipment_Gold checks the
        // player's gold against it.
        m_nNeedGold = calc_NeedGold(x, true);
        SetText(m_NeedGold, Decimal(a, m_nNeedGold));
        if (DiscountPercent() > 0) {
            // The undiscounted price is shown beside the real one only while some discount
            // applies.
            set_OriPrice(calc_NeedGold(x, false));
            return;
        }
        set_ActiveOriPrice(false);
        return;
    }
    currentUpgradeNum = l;
    SetText(m_GuideText, TextData::ForgeUIText.get(5));
    SetText(m_ContentText, CsFormat(TextData::ForgeUIText.get(6), {l}));
    // The text just set is the plain form, not the orange one, so the remembered level is voided.
    // The next unfinished piece then formats its text even if its level is the same.
    m_shownLevel = -1;
    SetText(m_ExpText, TextData::MAXStr);
    Show(m_ExpBarSprite, true);
    if (m_ExpBar) m_ExpBar->setValue(1.f);
    m_nNeedGold = 0;
    SetText(m_NeedGold, TextData::ZeroText);
    set_ActiveOriPrice(false);
}

// VIP level and team skill percentages are added together; a VIP level without a table row adds 0.
// The sum is not limited here, calc_NeedGold does that.
int32_t Forge_InfoWindow::DiscountPercent() {
    UserMain& user = UserMain::instance();
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(user.VIPLv());
    return (vip ? vip->equipUpgradeSalePer() : 0) + user.get_TeamSkillValue(StageEventType::EquipUpgradeSale);
}

// Prices the exp level by level, as each level has its own gold rate. Take needs 100, 200, 300,
// rates 2, 3, 4, and a level 1 piece with 150 exp. Adding 250 costs (200 - 50) * 3 = 450 to finish
// level 2, then 100 * 4 = 400, in all 850.
int32_t Forge_InfoWindow::calc_NeedGold(int32_t exp, bool bSalePrice) const {
    if (!m_SelectEquipData) return 0;
    const int32_t l = m_SelectEquipData->equipUpgradeNum();
    const int32_t m = MaxLevel();
    if (l == m) return 0;
    int64_t b = m_SelectEquipData->equipExp();
    // Leaves in b the exp already inside the current level: 150 stored at level 1 with a need of
    // 100 gives 50. That part was gained before and is not charged again.
    for (int32_t i = 1; i <= l; ++i) b -= NeedExp(i);
    int64_t x = exp;
    int64_t price = 0;
    for (int32_t lv = l + 1; lv <= m; ++lv) {
        const int64_t n = NeedExp(lv), g = GoldPerExp(lv);
        if (x + b < n) {
            price += x * g;
            break;
        }
        price += (n - b) * g;
        x = x + b - n;
        // Only the first level climbed starts partly filled; later ones start from 0. Exp left
        // over after the top level is never priced.
        b = 0;
    }
    int32_t d = DiscountPercent();
    // Keeps the factor 100 - d below from going negative, which would turn the price into a
    // negative one.
    if (d >= 101) d = 99;
    const int32_t whole = int32_t(std::clamp<int64_t>(price, INT32_MIN, INT32_MAX));
    // The fraction is cut off: 999 gold at 10 percent off is 899.1 and becomes 899.
    if (d > 0 && bSalePrice) return int32_t(float(100 - d) * float(whole) / 100.f);
    return whole;
}

// Exp of one unit of a material. EtcIt carries the value in its own row, while UpMtr and PmtMtr go
// through their grade to a grade table. A missing row is logged and counts as 0 rather than
// stopping the sum.
int32_t Forge_InfoWindow::get_ItemExp(const ItemIconData& row) {
    const TableDataManager& t = TableDataManager::instance();
    switch (row.type()) {
        case MoneyType::EtcIt:
            if (const EtcItemTableData* r = t.get_EtcItemTableData(row.tableID())) return r->val;
            break;
        case MoneyType::UpMtr:
            if (const EquipmentMatTableData* r = t.get_EquipmentMatTableData(row.tableID()))
                if (const EquipmentEvolutionTableData* g = t.get_EquipmentEvolutionTableData(EquipmentGrade(r->gradeNum)))
                    return g->exp;
            break;
        case MoneyType::PmtMtr:
            if (const UpgradeUnitMatTableData* r = t.get_UpgradeUnitMatTableData(row.tableID()))
                if (const UpgradeUnitMatGradeTableData* g = t.get_UpgradeUnitMatGradeTableData(r->matGrade)) return g->exp;
            break;
        default:
            platform::Log::Error("Unknown MoneyType:" + std::to_string(int32_t(row.type())));
            return 0;
    }
    platform::Log::Error("forge: no exp row for material " + std::to_string(row.tableID()) + " of kind " +
                         std::to_string(int32_t(row.type())));
    return 0;
}

// Exp from the piece's stored state to its top level: with needs 100, 200, 300 and 150 stored, 600
// - 150 = 450. Current picks are not subtracted. The result can be negative when more is stored
// than the table asks for.
int32_t Forge_InfoWindow::get_LeftMaxExp(const EquipmentData& equip) const {
    int64_t sum = 0;
    const int32_t m = equip.get_MaxUpgradeNum();
    const EquipmentTableData* row = equip.table();
    for (int32_t l = 1; l <= m && row; ++l)
        if (const EquipmentUpgradeTableData* up = TableDataManager::instance().get_EquipmentUpgradeTableData(row->grade, l))
            sum += up->needExp;
    return int32_t(std::clamp<int64_t>(sum - equip.equipExp(), INT32_MIN, INT32_MAX));
}

void Forge_InfoWindow::set_OriPrice(int32_t price) {
    set_ActiveOriPrice(price > 0);
    char a[24];
    SetText(m_OriNeedGold, Decimal(a, price));
}

void Forge_InfoWindow::set_ActiveOriPrice(bool active) {
    if (m_PriceObj) {
        const eng::Vector3 p = m_PriceObj->transform().localPosition();
        // Moves the price to the right while the old price stands on its left at x -60, and back
        // to 5, the place BuildForgePanel gives it. Its y and z are kept.
        m_PriceObj->transform().setLocalPosition({active ? 115.f : 5.f, p.y, p.z});
    }
    Show(m_OriPriceObj, active);
}

// Adds picks in list order toward the exp still missing to the top level. Picks already made by
// hand are kept and counted first.
void Forge_InfoWindow::MaxBtnUI() {
    if (!m_SelectEquipData) return;
    if (m_SelectEquipData->equipUpgradeNum() >= MaxLevel()) return;
    UserMain& user = UserMain::instance();
    int64_t selected = 0, spare = 0;
    for (const ItemIconData& row : m_MatDataList) {
        // Splits what is held of each material into exp already picked and exp still free: 10
        // held, 3 picked, 50 exp each gives 150 and 350.
        const int64_t u = get_ItemExp(row), c = row.count(), h = user.get_ItemCount(row.type(), row.tableID());
        selected += c * u;
        spare += (h - c) * u;
    }
    const int64_t need = get_LeftMaxExp(*m_SelectEquipData);
    platform::Log::Debug("leftExp:" + std::to_string(need));
    platform::Log::Debug("nowAddExp:" + std::to_string(selected));
    // The picks already cover the missing exp, so nothing is added and nothing needs redrawing.
    if (selected >= need) return;
    int64_t total = selected, skipped = 0;
    bool done = false;
    for (ItemIconData& row : m_MatDataList) {
        if (done) break;
        const int64_t h = user.get_ItemCount(row.type(), row.tableID());
        const int64_t c = row.count();
        if (c >= h) continue;
        const int64_t u = get_ItemExp(row);
        for (int64_t rep = 0; rep < h - c; ++rep) {
            // Units that still fit are taken one at a time. Hitting the need exactly ends both
            // loops through done.
            if (total + u <= need) {
                row.CountPlus();
                total += u;
                if (total == need) {
                    done = true;
                    break;
                }
            } else if (spare - u - skipped < need - total) {
                row.CountPlus();
                total += u;
                done = true;
                break;
            } else {
                skipped += u;
            }
        }
    }
    if (total < 1) return;
    // The icons draw their own copies, so the new counts are pushed to them. A row with no icon on
    // a line at the moment is passed over; its pick already stands in m_MatDataList.
    for (const ItemIconData& row : m_MatDataList)
        for (const eng::Ref<ItemIconScrollGroup>& ref : m_MatGroupList)
            if (Item_IconObj* icon = GroupItem(ref, row.tableID(), row.type())) {
                ShowPick(icon, row.count());
                break;
            }
    set_EquipmentEXPGauge();
}

// ---------------------------------------------------------------- reinforcing

void Forge_InfoWindow::ReinforceEquipment_Gold() {
    // Blocks a second tap while the first request is unanswered; otherwise the same picks could be
    // sent twice.
    if (NetManager::instance().IsPending(NetRequest::EquiRef)) return;
    if (!m_SelectEquipData || !m_SelectUnitData) return;
    if (m_SelectEquipData->equipUpgradeNum() >= MaxLevel()) {
        PopUpManager::instance().addTimePopDialog(TextData::MAXStr);
        return;
    }
    // These lists are members because the reply needs them again, to know which materials get an
    // effect. ReceiveReinforceDel empties them.
    ReinforcePmtMtrList.clear();
    ReinforceUpMtrList.clear();
    ReinforceEtcItList.clear();
    for (const ItemIconData& row : m_MatDataList) {
        if (row.count() <= 0) continue;
        std::vector<int32_t> pair{row.tableID(), row.count()};
        switch (row.type()) {
            case MoneyType::PmtMtr: ReinforcePmtMtrList.push_back(std::move(pair)); break;
            case MoneyType::UpMtr: ReinforceUpMtrList.push_back(std::move(pair)); break;
            case MoneyType::EtcIt: ReinforceEtcItList.push_back(std::move(pair)); break;
            default: break;
        }
    }
    if (ReinforcePmtMtrList.empty() && ReinforceUpMtrList.empty() && ReinforceEtcItList.empty()) {
        PopUpManager::instance().addTimePopDialog(TextData::ForgeUIText.get(4));
        return;
    }
    // Uses the price from the last gauge redraw, so any change to the picks must be followed by
    // set_EquipmentEXPGauge.
    if (!UserMain::instance().checkPlayerPoint(MoneyType::Gold, m_nNeedGold)) return;
    const EquipmentTableData* row = m_SelectEquipData->table();
    // The piece's type is sent counting from 1, so type 0 goes out as 1.
    NetManager::instance().SendEquipmentReinforce(m_SelectUnitData->unitTableID(), int32_t(row->equipmentType) + 1,
                                                  ReinforceUpMtrList, ReinforcePmtMtrList, ReinforceEtcItList, 0,
                                                  ui::Reply(this, &Forge_InfoWindow::ReceiveReinforceDel));
}

// Brings the account and the hero in line with the reply, then resets the picks and redraws. Each
// part is optional: a missing one is logged and its old values stay.
void Forge_InfoWindow::ReceiveReinforceDel(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    if (reply.contains(JsonKey::Gold)) user.updateSeverPoint(MoneyType::Gold, JsonDecode::toLong(JsonKey::Gold, reply));
    else platform::Log::Warning("forge: the reinforce reply has no \"Gold\"; gold kept");
    ApplyTotals(reply, JsonKey::UpMtrLst, MoneyType::UpMtr);
    ApplyTotals(reply, JsonKey::PmtMtrLst, MoneyType::PmtMtr);
    bool saw17 = false;
    // In the tutorial, a list that arrived without the tutorial material means that material is
    // set to 0. When the whole key is missing this is skipped and the count is kept.
    if (ApplyTotals(reply, JsonKey::EtcItLst, MoneyType::EtcIt, &saw17) && TutoManager::instance().IsPlay() && !saw17)
        user.updateSeverPoint(MoneyType::EtcIt, kTutoForgeItem, 0);
    const bool hasExp = reply.contains(JsonKey::EquiRefExp) && reply[JsonKey::EquiRefExp].is_array();
    int64_t packed = 0;
    const bool hasRefs = reply.contains(JsonKey::EquiRefs) && JsonDecode::TryToLong(reply[JsonKey::EquiRefs], packed);
    // The hero is looked up in the account again by table id, and the levels are written to that
    // record.
    UnitData* hero = m_SelectUnitData ? user.get_UnitData(m_SelectUnitData->unitTableID()) : nullptr;
    // Level and exp come from two separate fields and are stored together, so if either is missing
    // neither is changed.
    if (!hasExp || !hasRefs) {
        platform::Log::Warning("forge: the reinforce reply lacks \"EquiRefExp\" or \"EquiRefs\"; the levels are kept");
    } else if (hero) {
        const JsonValue& exps = reply[JsonKey::EquiRefExp];
        if (exps.size() != size_t(kSlots))
            platform::Log::Warning("forge: \"EquiRefExp\" holds " + std::to_string(exps.size()) + " exps for " +
                                   std::to_string(kSlots) + " slots; only the slots it names change");
        // The array's index is the slot number. A short array leaves the later slots alone and
        // extra entries are ignored, as are empty slots and unreadable values.
        for (size_t i = 0; i < exps.size() && i < size_t(kSlots); ++i) {
            auto& slot = hero->equipmentArr()[i];
            int32_t exp = 0;
            if (!slot || !JsonDecode::TryToInt(exps[i], exp)) continue;
            slot->set_UpgradeEquipment(UnitData::EquipUpgradeLevel(packed, int32_t(i)), exp);
        }
    }
    // Done before setSelectEquipItem redraws the gauge, so the new level is shown without the
    // spent picks added on top.
    for (ItemIconData& row : m_MatDataList) row.CountReset();
    for (const eng::Ref<ItemIconScrollGroup>& ref : m_MatGroupList)
        if (ItemIconScrollGroup* group = ref.get()) group->reset_ItemList();
    // The spent materials are copied out first, because the three lists are emptied right after
    // the routine starts.
    std::vector<std::pair<MoneyType, int32_t>> effects;
    for (const auto& p : ReinforcePmtMtrList) effects.emplace_back(MoneyType::PmtMtr, p[0]);
    for (const auto& p : ReinforceUpMtrList) effects.emplace_back(MoneyType::UpMtr, p[0]);
    for (const auto& p : ReinforceEtcItList) effects.emplace_back(MoneyType::EtcIt, p[0]);
    StartRoutine(StartReinforceEffect(std::move(effects)));
    ReinforcePmtMtrList.clear();
    ReinforceUpMtrList.clear();
    ReinforceEtcItList.clear();
    SetText(m_NeedGold, TextData::ZeroText);
    set_ActiveOriPrice(false);
    setSelectEquipItem();
    UIManager::instance().refreshMenuControl();
}

// Plays the material effects, waits, then plays the effect on the piece and tidies the list. The
// list comes by value so it doesn't depend on the caller's vectors.
eng::Routine Forge_InfoWindow::StartReinforceEffect(std::vector<std::pair<MoneyType, int32_t>> list) {
    m_bEffect = true;
    SoundManager::instance().playFxSound(SoundIndex::successSound);
    for (const auto& [type, id] : list)
        for (const eng::Ref<ItemIconScrollGroup>& ref : m_MatGroupList)
            if (Item_IconObj* icon = GroupItem(ref, id, type)) {
                EffectManager::instance().addUIOneShotEffect("UI_Item_Up_00", icon->object(), {0.f, 0.f, -1.f});
                break;
            }
    m_EffectEquip = m_SelectEquip;
    // Holds the piece that was reinforced, since the player may select another during the wait. It
    // is read again afterwards because Release can destroy the icons in the meantime.
    eng::Ref<Equipment_IconObj> target(m_EffectEquip);
    co_await eng::WaitSeconds(kEffectWait);
    if (Equipment_IconObj* icon = target.get()) {
        EffectManager::instance().addUIOneShotEffect("UI_Item_Up_01", icon->object(), {0.f, 0.f, -10.f});
        icon->set_ReinforceIcon(true);
    }
    // Left until after the wait because it may refill the lines, and the effects started above sit
    // on the icons of the spent materials.
    check_DeleteMatData();
    m_bEffect = false;
}

// ---------------------------------------------------------------- layouts

void RegisterForgeLayouts() {
    using tk::Layouts;
    // Only the holder node is made here; the icons are added under it by Initialize once the line
    // is in use.
    Layouts::Register(ItemIconScrollGroup::kLayout, [] {
        eng::Object* root = eng::Object::Create("ItemIconScrollGroup");
        Layouts::Node(root, "ListTr");
        root->AddComponent<ItemIconScrollGroup>();
        return root;
    });
}

// Builds the panel's node tree. Bind finds its parts by these names and their nesting, so renaming
// or moving a node means changing its path there too.
eng::Object* BuildForgePanel(eng::Object* parent) {
    using tk::Layouts;
    eng::Object* forge = Layouts::Node(parent, "Forge");
    Layouts::Button(forge, "Back", {0.f, 0.f, 1.f}, 460.f, 580.f, "Popup_Back");  // takes the taps the mask would
    Layouts::Button(forge, "m_Btn_ForgeOut", {200.f, 260.f, -2.f}, 60.f, 60.f, "Common_Close");
    eng::Object* slots = Layouts::Node(forge, "EquipList", {0.f, 200.f, -1.f});
    // Slot i is at x = -175 + 70i, so slot 0 is at -175 and slot 2 at -35.
    for (int i = 0; i < Forge_InfoWindow::kSlots; ++i)
        Layouts::Node(slots, "Slot" + std::to_string(i), {-175.f + 70.f * float(i), 0.f, 0.f});
    Layouts::SpriteNode(slots, "SelectBorder", "Common_Select", {-175.f, 0.f, -10.f}, 70, 70)->SetActive(false);
    eng::Object* content = Layouts::Node(forge, "Content", {0.f, 90.f, -1.f});
    Layouts::Label(content, "ContentText", {-120.f, 40.f, -1.f});  // the level reached
    Layouts::Label(content, "GuideText", {80.f, 40.f, -1.f});
    eng::Object* bar = Layouts::Node(content, "ExpBar", {0.f, 0.f, -1.f});
    auto* progress = bar->AddComponent<tk::ProgressBar>();
    // The same width as the fill sprite made next, so that a value of 1 matches the sprite's full
    // size.
    progress->fullWidth = 360;
    eng::Object* fill = Layouts::SpriteNode(bar, "Bar", "Common_Gauge", {0.f, 0.f, -1.f}, 360, 20);
    progress->setForeground(fill->GetComponent<tk::Sprite>());
    Layouts::Caption(content, "ExpText", {0.f, 0.f, -3.f});
    eng::Object* price = Layouts::Node(content, "PriceObj", {5.f, -40.f, -1.f});
    Layouts::SpriteNode(price, "GoldIcon", "CommonIcon_3", {-30.f, 0.f, 0.f}, 30, 30);
    Layouts::Label(price, "NeedGold", {20.f, 0.f, 0.f}, "0");
    eng::Object* ori = Layouts::Node(content, "OriPriceObj", {-60.f, -40.f, -1.f});
    Layouts::Label(ori, "OriNeedGold", {0.f, 0.f, 0.f});
    Layouts::SpriteNode(ori, "Strike", "Common_Line", {0.f, 0.f, -1.f}, 80, 2);
    ori->SetActive(false);
    Layouts::Button(content, "m_MaxBtn", {-100.f, -90.f, -1.f}, 140.f, 56.f, "ButtonText_77");
    Layouts::Button(content, "m_ReinforceGold", {100.f, -90.f, -1.f}, 140.f, 56.f, "ButtonText_78");
    // Hidden until setSelectEquipItem shows it.
    content->SetActive(false);
    eng::Object* scroll = Layouts::Node(forge, "Scroll", {0.f, -170.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 430.f;
    area->height = 200.f;
    // Placed at 100, half the area's height of 200, while the lines inside step downwards from y
    // -20.
    area->setContent(Layouts::Node(scroll, "Content", {0.f, 100.f, 0.f}));
    Layouts::Label(forge, "MatListNullText", {0.f, -170.f, -2.f})->SetActive(false);
    forge->AddComponent<Forge_InfoWindow>();
    // The panel starts out hidden, so InitForge runs Start itself instead of waiting for a first
    // frame.
    forge->SetActive(false);
    return forge;
}
