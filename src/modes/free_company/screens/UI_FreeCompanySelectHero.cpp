/*
 * Keeps three things in step: a scrolling list of hero items, a row of slots and the hero list of
 * FreeCompanyManager_2. Opening the screen builds the items, fills the slots from the manager's
 * list and marks the heroes in it. From then on the slots are the working copy, and set_PartyData
 * writes them back after a change. Touches on either side meet in GameData::PartySelectUnit, which
 * tells which hero to add or take out. The layout builders at the end create the nodes that the
 * two Bind methods look up by name, so both must change together.
 */
#include "modes/free_company/screens/UI_FreeCompanySelectHero.h"

#include <algorithm>
#include <string>

#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/free_company/screens/FreeCompanyUI_2.h"
#include "modes/free_company/screens/FreeCompanyLayout.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

FreeCompanyManager_2& Manager() { return FreeCompanyManager_2::instance(); }

using freecompany::Place;

// No hero counts as id 0. Searches by id therefore reject 0 and below first, or an empty slot
// would match.
int32_t TableIdOf(const UnitData* hero) { return hero ? hero->unitTableID() : 0; }

}  // namespace

// ================================================================ list item

void FreeCompanyUnit_IconObj::Awake() { Bind(); }

// Runs from Awake and from set_UnitData, whichever comes first. The lookup happens once, so the
// child nodes must exist by then.
void FreeCompanyUnit_IconObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_StatText = ui::Part<tk::TextMesh>(object(), "m_StatText");
    m_UnitIconTr = ui::Part(object(), "m_UnitIconTr");
}

void FreeCompanyUnit_IconObj::set_UnitData(UnitData* hero, std::function<void(Unit_IconObj*)> del) {
    Bind();
    m_UnitData = hero;
    // Named by its hero, as a player finds a hero in the list by face.
    if (hero) object()->setName("Hero_" + std::to_string(hero->unitTableID()));
    // The icon is made on the first call and reused later, so setting another hero does not stack
    // a second portrait on the node.
    if (!m_UnitIconObj) m_UnitIconObj = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), eng::Vector3::zero());
    if (Unit_IconObj* icon = m_UnitIconObj.get(); icon && hero) icon->set_UnitData(*hero, UnitIcon_ClickDel(std::move(del)));
    ui::SetText(m_StatText, hero ? std::to_string(hero->STR()) : std::string());
}

void FreeCompanyUnit_IconObj::set_CheckSelect(bool on) {
    if (Unit_IconObj* icon = m_UnitIconObj.get()) icon->set_CheckSelect(on);
}

void FreeCompanyUnit_IconObj::Release() {
    if (Unit_IconObj* icon = m_UnitIconObj.get()) icon->Release();
}

eng::Object* FreeCompanyUnit_IconObj::GetUnitIconTouchObj() const {
    const Unit_IconObj* icon = m_UnitIconObj.get();
    return icon ? icon->touchObject() : nullptr;
}

// A missing item or hero counts as strength 0. With x at 120 and y at 90 the result is -1, which
// puts x first.
int FreeCompanyIconCompare::operator()(const FreeCompanyUnit_IconObj* x, const FreeCompanyUnit_IconObj* y) const {
    const int32_t a = x && x->unitData() ? x->unitData()->STR() : 0;
    const int32_t b = y && y->unitData() ? y->unitData()->STR() : 0;
    if (a < b) return 1;
    if (a > b) return -1;
    return 0;
}

// ================================================================ screen

void UI_FreeCompanySelectHero::Awake() { Bind(); }

void UI_FreeCompanySelectHero::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_UnitListScrollArea = ui::Part<tk::ScrollArea>(r, "m_UnitListScrollArea");
    m_ContainTr = ui::Part(r, "m_UnitListScrollArea/m_ContainTr");
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    for (int32_t i = 0; i < kSlots; ++i) m_SelectHeroTrArr[size_t(i)] = ui::Part(r, "Slots/Slot" + std::to_string(i));
}

void UI_FreeCompanySelectHero::BringIn() {
    UIBase::BringIn();
    // A second call must stop here: the steps below append items and slots, so running them again
    // would double both lists.
    if (m_bInit) return;
    ui::Bind(m_BackBtn, this, &UI_FreeCompanySelectHero::BackBtnUI);
    m_bInit = true;
    // The order matters. load_PartyData puts check marks on the items made here, and set_PartyData
    // clears the manager's list and refills it from the slots, so with no slots loaded it would
    // empty the company.
    set_UnitList();
    load_PartyData();
    set_PartyData();
}

void UI_FreeCompanySelectHero::DeviceBackBtn() {
    UIBase::DeviceBackBtn();
    BackBtnUI();
}

// No member is touched after release_UI, so the rest does not depend on this screen still being
// there.
void UI_FreeCompanySelectHero::BackBtnUI() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    // The battle screen below rebuilds the field and sends the company.
    ui.refreshMenuControl();
}

// The items keep pointers to the heroes in the user's own container, hence the loop by reference.
// Those entries must stay in place while the screen is open.
void UI_FreeCompanySelectHero::set_UnitList() {
    // Heroes held only as soul stones are no company members.
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (hero.upgradeNum() != 0) make_UnitIcon(&hero);
    sort_UnitList();
}

void UI_FreeCompanySelectHero::make_UnitIcon(UnitData* hero) {
    eng::Object* o = tk::Layouts::Instantiate(FreeCompanyUnit_IconObj::kLayout);
    FreeCompanyUnit_IconObj* item = o ? o->GetComponent<FreeCompanyUnit_IconObj>() : nullptr;
    if (!item) return;
    // The zero position is provisional; sort_UnitList lays out the whole list afterwards.
    Place(o, m_ContainTr.get(), eng::Vector3::zero());
    item->set_UnitData(hero, ui::Reply(this, &UI_FreeCompanySelectHero::set_InOutPartyUnit));
    m_UnitIconList.emplace_back(item);
}

eng::Vector3 UI_FreeCompanySelectHero::get_Position(int32_t column, int32_t line) {
    return {float(column) * WidGap + StartX, float(line) * -HeiGap + StartY, -10.f};
}

void UI_FreeCompanySelectHero::sort_UnitList() {
    for (auto it = m_UnitIconList.rbegin(); it != m_UnitIconList.rend(); ++it)
        if (FreeCompanyUnit_IconObj* item = it->get()) {
            item->transform().setLocalPosition({-500.f, 0.f, 0.f});
            ui::Show(item, false);
        }
    const FreeCompanyIconCompare compare;
    // A negative result means a goes before b. The stable sort leaves heroes of equal strength in
    // the order they were added.
    std::stable_sort(m_UnitIconList.begin(), m_UnitIconList.end(),
                     [&](const eng::Ref<FreeCompanyUnit_IconObj>& a, const eng::Ref<FreeCompanyUnit_IconObj>& b) {
                         return compare(a.get(), b.get()) < 0;
                     });
    int32_t column = 0, line = 0;
    for (const eng::Ref<FreeCompanyUnit_IconObj>& ref : m_UnitIconList) {
        FreeCompanyUnit_IconObj* item = ref.get();
        if (!item) continue;
        if (column == kColumns) {
            column = 0;
            ++line;
        }
        item->transform().setLocalPosition(get_Position(column, line));
        ui::Show(item, true);
        ++column;
    }
    if (tk::ScrollArea* area = m_UnitListScrollArea.get()) area->contentHeight = float(line + 1) * kLineLength + kLengthPad;
    Tutorial& tuto = Tutorial::instance();
    if (!tuto.IsPlay()) return;
    // Registered after the sort, so 47 and 48 point at the two strongest heroes. With fewer than
    // two heroes neither is added.
    if (m_UnitIconList.size() >= 2) {
        tuto.BtnAdd(47, m_UnitIconList[0]->GetUnitIconTouchObj());
        tuto.BtnAdd(48, m_UnitIconList[1]->GetUnitIconTouchObj());
    }
    tuto.BtnAdd(49, ui::ObjectOf(m_BackBtn));
}

// A slot is made for every position, with a null hero past the end of the company, so that
// make_PartyIcon later has empty slots to fill.
void UI_FreeCompanySelectHero::load_PartyData() {
    const std::vector<int32_t>& company = Manager().freeCompanyUnitList();
    UserMain& user = UserMain::instance();
    for (int32_t i = 0; i < kSlots; ++i) {
        eng::Object* o = tk::Layouts::Instantiate(FreeCompanyInGameUnitIconObj::kLayout);
        FreeCompanyInGameUnitIconObj* slot = o ? o->GetComponent<FreeCompanyInGameUnitIconObj>() : nullptr;
        if (!slot) continue;
        Place(o, m_SelectHeroTrArr[size_t(i)].get(), eng::Vector3::zero());
        UnitData* hero = size_t(i) < company.size() ? user.get_UnitData(company[size_t(i)]) : nullptr;
        slot->set_FreeCompanyInGameUnitIcon(hero, i, ui::Reply(this, &UI_FreeCompanySelectHero::PartyBtnDel));
        m_SelectUnitIconList.emplace_back(slot);
    }
    for (int32_t id : company) markListed(id, true);
}

// Matches by table id, not by pointer. An id of 0 is refused because it would match an item
// without a hero.
void UI_FreeCompanySelectHero::markListed(int32_t unitTableId, bool on) {
    if (unitTableId <= 0) return;
    for (const eng::Ref<FreeCompanyUnit_IconObj>& ref : m_UnitIconList)
        if (FreeCompanyUnit_IconObj* item = ref.get(); item && TableIdOf(item->unitData()) == unitTableId)
            item->set_CheckSelect(on);
}

// Closes gaps in two passes. Slots holding 11, nothing, 13 give the list {11, 13}; then slot 0
// shows 11, slot 1 shows 13 and the others are emptied. The list must be complete before the
// second pass, which overwrites the slots it was read from.
void UI_FreeCompanySelectHero::set_PartyData() {
    std::vector<int32_t>& company = Manager().m_FreeCompanyUnitList;
    company.clear();
    for (const eng::Ref<FreeCompanyInGameUnitIconObj>& ref : m_SelectUnitIconList)
        if (FreeCompanyInGameUnitIconObj* slot = ref.get(); slot && slot->unitData())
            company.push_back(slot->unitData()->unitTableID());
    UserMain& user = UserMain::instance();
    for (size_t i = 0; i < m_SelectUnitIconList.size(); ++i) {
        FreeCompanyInGameUnitIconObj* slot = m_SelectUnitIconList[i].get();
        if (!slot) continue;
        if (i < company.size())
            slot->set_FreeCompanyInGameUnitIcon(user.get_UnitData(company[i]), int32_t(i),
                                                ui::Reply(this, &UI_FreeCompanySelectHero::PartyBtnDel));
        else
            slot->set_FreeCompanyInGameUnitIcon(nullptr, int32_t(i), {});
    }
}

// Counts filled slots, since the slot list also holds the empty ones and its size says nothing
// about the company.
int32_t UI_FreeCompanySelectHero::get_PartyUnitCount() const {
    int32_t n = 0;
    for (const eng::Ref<FreeCompanyInGameUnitIconObj>& ref : m_SelectUnitIconList)
        if (const FreeCompanyInGameUnitIconObj* slot = ref.get(); slot && TableIdOf(slot->unitData()) > 0) ++n;
    return n;
}

// A result of 0 makes the test in set_InOutPartyUnit fail even for an empty company, so touching
// an unselected hero just brings up the message.
int32_t UI_FreeCompanySelectHero::get_MapPartyCount() {
    // A level below every opening step opens no slot at all.
    const TownLimitTableData* row =
        TableDataManager::instance().get_TownLimitTableData(TownType::Mercenary, UserMain::instance().playerLv());
    return row ? row->openSlotNum() : 0;
}

void UI_FreeCompanySelectHero::set_InOutPartyUnit(Unit_IconObj* icon) {
    if (!icon) return;
    // The check mark decides between adding and removing, so it has to agree with the slots;
    // markListed keeps it so on loading and on removal.
    if (icon->m_bIsSelect) {
        set_OutPartyUnit();
    } else if (get_PartyUnitCount() < get_MapPartyCount()) {
        icon->set_CheckSelect(true);
        // The hero comes from GameData::PartySelectUnit, not from the icon, so that field must
        // already hold the touched hero.
        make_PartyIcon(UserMain::instance().get_UnitData(TableIdOf(GameData::PartySelectUnit)));
    } else {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(4));
    }
    // make_PartyIcon fills a slot but leaves the manager's list alone; this call carries the new
    // hero over. After a removal it repeats the same result.
    set_PartyData();
}

// Takes the first empty slot and stops. A null hero or a full row changes nothing.
void UI_FreeCompanySelectHero::make_PartyIcon(UnitData* hero) {
    if (!hero) return;
    for (size_t i = 0; i < m_SelectUnitIconList.size(); ++i) {
        FreeCompanyInGameUnitIconObj* slot = m_SelectUnitIconList[i].get();
        if (!slot || slot->unitData()) continue;
        slot->set_FreeCompanyInGameUnitIcon(hero, int32_t(i), ui::Reply(this, &UI_FreeCompanySelectHero::PartyBtnDel));
        return;
    }
}

// Stores the slot's hero as the selected one, so removal from a slot and from the list share
// set_OutPartyUnit.
void UI_FreeCompanySelectHero::PartyBtnDel(FreeCompanyInGameUnitIconObj* slot) {
    if (!slot || !slot->unitData()) return;
    GameData::PartySelectUnit = slot->unitData();
    set_OutPartyUnit();
}

void UI_FreeCompanySelectHero::set_OutPartyUnit() {
    // A tutorial walks the player through adding; nothing it placed may be taken out.
    if (Tutorial::instance().IsPlay()) return;
    const int32_t id = TableIdOf(GameData::PartySelectUnit);
    if (id <= 0) return;
    for (size_t i = 0; i < m_SelectUnitIconList.size(); ++i) {
        FreeCompanyInGameUnitIconObj* slot = m_SelectUnitIconList[i].get();
        if (!slot || TableIdOf(slot->unitData()) != id) continue;
        // The mark in the list is cleared along with the slot, so the next touch on that hero adds
        // it again.
        markListed(id, false);
        slot->set_FreeCompanyInGameUnitIcon(nullptr, int32_t(i), {});
        break;
    }
    set_PartyData();
}

// ================================================================ layouts

namespace {

eng::Object* BuildItem() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("FreeCompanyUnit_IconObj");
    Layouts::Node(root, "m_UnitIconTr", {0.f, 12.f, -1.f});
    Layouts::SpriteNode(root, "StrImg", "StatIcon_Str", {-22.f, -48.f, -1.f}, 22, 22);
    Layouts::Caption(root, "m_StatText", {12.f, -48.f, -1.f});
    // Added after the child nodes, because Bind looks them up a single time and would keep empty
    // references if it ran earlier.
    root->AddComponent<FreeCompanyUnit_IconObj>();
    return root;
}

eng::Object* BuildScreen() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("SelectFreeCompanyHero");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 2.f}, 1000, 600);
    Layouts::Button(root, "m_BackBtn", {445.f, 255.f, -2.f}, 80.f, 70.f, "Common_Back");
    eng::Object* slots = Layouts::Node(root, "Slots", {0.f, 185.f, -1.f});
    // Subtracting 2 centres five slots: x runs -260, -130, 0, 130, 260. Another kSlots needs
    // another offset.
    for (int32_t i = 0; i < UI_FreeCompanySelectHero::kSlots; ++i)
        Layouts::Node(slots, "Slot" + std::to_string(i), {float(i - 2) * 130.f, 0.f, 0.f});
    Layouts::SpriteNode(root, "ListBack", "Common_RowBack", {0.f, -120.f, 1.f}, 660, 330);
    eng::Object* view = Layouts::Node(root, "m_UnitListScrollArea", {0.f, -120.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 640.f;
    area->height = 320.f;
    eng::Object* content = Layouts::Node(view, "m_ContainTr", {0.f, -55.f, 0.f});
    area->setContent(content);
    root->AddComponent<UI_FreeCompanySelectHero>();
    return root;
}

}  // namespace

void RegisterFreeCompanySelectHeroLayouts() {
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::SelectFreeCompanyHero), &BuildScreen);
    tk::Layouts::RegisterDefault(FreeCompanyUnit_IconObj::kLayout, &BuildItem);
}

namespace {
// The constant exists for its initialiser, which hands over the registration function during
// static initialisation, without a call from elsewhere in this code.
const bool kLayoutsAdded = AddScreenLayouts("free_company/UI_FreeCompanySelectHero", &RegisterFreeCompanySelectHeroLayouts);
}  // namespace
