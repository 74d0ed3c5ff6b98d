/*
 * Draws hero combinations as rows of hero icons with a title and effect text, in four views that
 * share one row class, UnitCombieListItem. The book popup lists the whole combination table under
 * two tabs, the stats panel and the relation popup show those of GameData::SelectedUnit, and the
 * party book lists active and available ones with add and remove buttons. Table rows come from
 * TableDataManager and held heroes from UserMain. A view instantiates rows from the row layout,
 * then calls one of three setters to fill them. A party button goes from the row to the top
 * screen, after which the party book rebuilds its lists. The builders at the end make the node
 * trees that the lookups depend on by name.
 */
#include "screens/heroes/UnitCombieBook.h"

#include <algorithm>

#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "ui/TextLabel.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"

using ui::Show;

namespace {

constexpr int kTitleAdd = 7, kTitleRemove = 6, kToastCannotAdd = 8;  // NewStageUIText

// White marks a combination that is active or can be formed, gray one that can't. A layout without
// the label is accepted.
void SetTitle(tk::TextMesh* t, const std::string& text, bool white) {
    if (!t) return;
    t->setText(text);
    t->setColor(white ? eng::Color::white() : eng::Color::gray());
}

}  // namespace

// ================================================================ row

void UnitCombieListItem::Awake() { Bind(); }

// Runs once, from Awake or from the first setter, whichever comes first, so a row can be filled
// before Awake has run. The flag is set before the lookups and they are never repeated, so the
// child nodes must already exist. Lookups are optional, which is why the later code tests each
// part before using it.
void UnitCombieListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_title = ui::Optional<tk::TextMesh>(r, "m_title");
    m_unitIconTrans = ui::Optional<eng::Object>(r, "m_unitIconTrans");
    m_combieIcon = ui::Optional<tk::Sprite>(r, "m_combieIcon");
    m_infoText = ui::Optional<tk::TextMesh>(r, "m_infoText");
    m_unitText = ui::Optional<TextLabel>(r, "m_unitText");
    m_pCombieOnObjs = ui::Optional<eng::Object>(r, "m_pCombieOnObjs");
    m_enableSprite = ui::Optional<eng::Object>(r, "m_enableSprite");
    BtnPartyAdd = ui::Optional<tk::TouchItem>(r, "BtnPartyAdd");
    BtnPartyRemove = ui::Optional<tk::TouchItem>(r, "BtnPartyRemove");
    TxtBtnPartyAdd = ui::Optional<tk::TextMesh>(r, "BtnPartyAdd/Text");
    TxtBtnPartyRemove = ui::Optional<tk::TextMesh>(r, "BtnPartyRemove/Text");
    ImgPartyBtnGrayBack = ui::Optional<tk::SlicedSprite>(r, "ImgPartyBtnGrayBack");
    ImgPartyBtnBackOn = ui::Optional<tk::SlicedSprite>(r, "ImgPartyBtnBackOn");
    ImgPartyBtnBack = ui::Optional<tk::SlicedSprite>(r, "ImgPartyBtnBack");
    if (tk::TouchItem* add = BtnPartyAdd.get()) {
        ui::Bind(add, this, &UnitCombieListItem::OnClick_PartyAdd);
        if (tk::TouchItem* remove = BtnPartyRemove.get())
            ui::Bind(remove, this, &UnitCombieListItem::OnClick_PartyRemove);
        // Both buttons start hidden. Only SetPartyBtn shows them, and only setParyInfoData calls
        // it, so rows in the other views stay without buttons.
        Show(BtnPartyAdd, false);
        Show(BtnPartyRemove, false);
    }
}

// Common part of all three setters. The state markers are hidden before the null test, so a row
// object reused for another combination doesn't keep the old marker. Only setParyInfoData turns
// them on again.
void UnitCombieListItem::setBaseInfo(const PartyCombieTableData* row, bool isOn) {
    Bind();
    if (m_pCombieOnObjs.get()) {
        Show(m_pCombieOnObjs, false);
        Show(m_enableSprite, false);
    }
    if (!row) return;
    if (tk::Sprite* icon = m_combieIcon.get())
        icon->setSpriteName(TextData::getSpriteName(TextData::CombieIcon, int32_t(row->statType)));
    SetTitle(m_title.get(), row->CombieName, isOn);
    if (tk::TextMesh* info = m_infoText.get()) info->setText(row->getInfo());
}

Unit_IconObj* UnitCombieListItem::make_UnitListItem() {
    eng::Object* parent = m_unitIconTrans.get() ? m_unitIconTrans.get() : object();
    Unit_IconObj* icon = WidgetLayouts::Make<Unit_IconObj>(WidgetLayouts::UnitIcon, parent, listPos);
    if (icon) icon->transform().setLocalScale(eng::Vector3::one());
    return icon;
}

// Fills one icon slot, reusing the icon already there or appending a new one. The index only picks
// the slot; the position comes from listPos, which moves right by listWid per icon, so the third
// icon drawn stands at 2 * listWid even if an empty id was skipped before it. Each call also adds
// the hero's name and a comma to m_unitNames. Rebind must have reset both cursor and names
// beforehand, and FinishNames must follow.
void UnitCombieListItem::addUnitIcon(size_t index, const UnitTableData* unitTable, bool bHave) {
    Unit_IconObj* icon = nullptr;
    if (index < m_unitIconList.size() && (icon = m_unitIconList[index].get())) {
        // A reused icon drops its former contents before it takes the new hero.
        icon->Release();
    } else {
        icon = make_UnitListItem();
        if (!icon) return;
        if (index < m_unitIconList.size()) m_unitIconList[index] = icon;
        else m_unitIconList.emplace_back(icon);
    }
    icon->transform().setLocalPosition(listPos);
    listPos.x += listWid;
    Show(icon->object(), true);
    if (unitTable) icon->set_UnitData(*unitTable, bHave ? kOwnedGrade : kLockedGrade);
    icon->set_Lock(!bHave);
    if (unitTable) m_unitNames += unitTable->name;
    m_unitNames += ',';
}

// Last step of every setter: "A,B," becomes "A,B". The size test also keeps pop_back away from an
// empty string, where it is undefined.
void UnitCombieListItem::FinishNames() {
    // The names were joined with a trailing comma.
    if (m_unitNames.size() > 1) m_unitNames.pop_back();
    if (TextLabel* names = m_unitText.get()) names->setText(m_unitNames);
}

// Resets the row for a new combination. Old icons are hidden, not destroyed, so addUnitIcon can
// take them again; a row going from three heroes to two simply leaves the third hidden. The stored
// idx is what the setters compare to skip repeated work. The row pointer must not be null, which
// the callers check.
void UnitCombieListItem::Rebind(const PartyCombieTableData* row, bool isOn) {
    for (auto& ref : m_unitIconList) Show(ref, false);
    m_nCombieIDX = row->idx;
    m_nOwnerTableID = 0;
    setBaseInfo(row, isOn);
    listPos = eng::Vector3::zero();
    m_unitNames.clear();
}

// Fill for the full book. A call with the combination already shown returns at once, so icons and
// names are not built twice.
void UnitCombieListItem::setCombieBookData(const PartyCombieTableData* row) {
    Bind();
    if (!row || row->idx == m_nCombieIDX) return;
    Rebind(row, true);
    const TableDataManager& tables = TableDataManager::instance();
    const UserMain& user = UserMain::instance();
    for (size_t i = 0; i < row->aCombieUnit.size(); ++i) {
        const int32_t id = row->aCombieUnit[i];
        if (id > 0) addUnitIcon(i, tables.get_UnitTable(id), user.haveUnit(id));
    }
    FinishNames();
}

// Fill for the view of one hero. The hero comes first and is drawn as held, then the others in
// table order: for heroes 11, 12, 13 and owner 12 the icons read 12, 11, 13. Since the order
// depends on the owner, the early return compares both the combination and the owner.
void UnitCombieListItem::setUnitMainData(const PartyCombieTableData* row, int32_t ownerTableID) {
    Bind();
    if (!row || (row->idx == m_nCombieIDX && ownerTableID == m_nOwnerTableID)) return;
    Rebind(row, true);
    // Has to follow Rebind, which sets the owner back to 0.
    m_nOwnerTableID = ownerTableID;
    const TableDataManager& tables = TableDataManager::instance();
    const UserMain& user = UserMain::instance();
    size_t next = 0;
    addUnitIcon(next++, tables.get_UnitTable(ownerTableID), true);
    for (int32_t id : row->aCombieUnit)
        if (id > 0 && id != ownerTableID) addUnitIcon(next++, tables.get_UnitTable(id), user.haveUnit(id));
    FinishNames();
}

// Fill for the party book. A row ends in one of three states: active (isOn), ready (not active,
// but every hero held) or incomplete. The table row pointer is kept for the button handlers, so
// the table entry must outlive this item.
void UnitCombieListItem::setParyInfoData(const PartyCombieTableData* row, bool isOn, const std::vector<int32_t>&,
                                         UnitPartyCombieBookPopup* popup) {
    Bind();
    if (!row || row->idx == m_nCombieIDX) return;
    combieBookPopup = popup;
    partyCombieTableData = row;
    Rebind(row, isOn);
    // Starts true and is cleared by the first hero not held. The loop must finish before the
    // markers, title and buttons below are set, as they all read the result.
    isEnableState = true;
    const TableDataManager& tables = TableDataManager::instance();
    const UserMain& user = UserMain::instance();
    size_t next = 0;
    for (int32_t id : row->aCombieUnit) {
        if (id <= 0) continue;
        const bool have = user.haveUnit(id);
        if (!have) isEnableState = false;
        addUnitIcon(next++, tables.get_UnitTable(id), have);
    }
    FinishNames();
    Show(m_pCombieOnObjs, isOn);
    Show(m_enableSprite, !isOn && isEnableState);
    // Sets the title colour again: Rebind could only go by isOn, while a ready combination is also
    // written in white.
    SetTitle(m_title.get(), row->CombieName, isOn || isEnableState);
    SetPartyBg();
    SetPartyBtn(isOn);
}

// Acts only if all three backgrounds exist. The layout made by BuildListItem has none of them, so
// there it returns at once.
void UnitCombieListItem::SetPartyBg() {
    if (!ImgPartyBtnGrayBack.get() || !ImgPartyBtnBackOn.get() || !ImgPartyBtnBack.get()) return;
    for (tk::SlicedSprite* back : {ImgPartyBtnGrayBack.get(), ImgPartyBtnBackOn.get(), ImgPartyBtnBack.get()})
        back->setWidth(int(kPartyBackWidth));
}

// An active row gets the remove button, a ready one the add button, an incomplete one neither. The
// add caption serves as the sign that the layout has buttons at all.
void UnitCombieListItem::SetPartyBtn(bool isUse) {
    if (!TxtBtnPartyAdd.get()) return;
    ui::SetLabel(TxtBtnPartyRemove, TextData::NewStageUIText.get(kTitleRemove));
    ui::SetLabel(TxtBtnPartyAdd, TextData::NewStageUIText.get(kTitleAdd));
    Show(BtnPartyRemove, isUse);
    Show(BtnPartyAdd, isEnableState && !isUse);
}

// Adds the combination if its absent heroes fit into a party of five, otherwise shows a short
// notice. With party {3, 8, 9} and combination {3, 5, 0}, hero 3 counts 0 and hero 5 counts 1, so
// missing is 1 and 5 - 3 = 2 places are enough. With four other heroes in the party and a
// combination of two, missing is 2 against 1 place, and the notice appears. A full party gets the
// notice whatever the combination holds.
void UnitCombieListItem::OnClick_PartyAdd() {
    const PartyCombieTableData* row = partyCombieTableData;
    if (!row || !isEnableState) return;
    const std::vector<int32_t>& party = UserMain::instance().UINowPartyUnitList;
    int missing = 0;
    for (int32_t id : row->aCombieUnit) {
        if (id == 0) continue;
        // Adds 1 for a hero absent from the party and 0 for one that is in it once.
        missing += 1 - int(std::count(party.begin(), party.end(), id));
    }
    const int size = int(party.size());
    if (size <= 4 && 5 - size >= missing) PartyAddRemove(true);
    else PopUpManager::instance().addTimePopDialog(TextData::NewStageUIText.get(kToastCannotAdd));
}

void UnitCombieListItem::OnClick_PartyRemove() { PartyAddRemove(false); }

// The top screen carries out the change; this row does not touch the party itself.
void UnitCombieListItem::PartyAddRemove(bool isAdd) {
    if (UIBase* top = UIManager::instance().NowUiBase()) {
        if (isAdd) top->PartyAdd(partyCombieTableData);
        else top->PartyRemove(partyCombieTableData);
    }
    // Must stay the last step. RefreshPartyList releases and destroys the rows of both lists, this
    // one included, so no member of the row should be used after it returns.
    if (UnitPartyCombieBookPopup* book = combieBookPopup.get()) book->RefreshPartyList();
}

// Releases the icons from last to first, then forgets them, so the next fill makes new ones.
void UnitCombieListItem::Release() {
    for (auto it = m_unitIconList.rbegin(); it != m_unitIconList.rend(); ++it)
        if (Unit_IconObj* icon = it->get()) icon->Release();
    m_unitIconList.clear();
}

// ================================================================ book

void UnitCombieBookPopup::initPopUp(std::optional<PopupData> popupData) {
    // The book reads nothing of the record; the base set-up is left out on purpose.
    m_pPopupData = std::move(popupData);
    eng::Object* r = object();
    m_scrollList = ui::Optional<tk::ScrollArea>(r, "m_scrollList");
    m_2PartyTr = ui::Optional<eng::Object>(r, "m_scrollList/m_2PartyTr");
    m_3PartyTr = ui::Optional<eng::Object>(r, "m_scrollList/m_3PartyTr");
    m_PartyBack[0] = ui::Optional<tk::Sprite>(r, "m_2PartyBtn/Back");
    m_PartyBack[1] = ui::Optional<tk::Sprite>(r, "m_3PartyBtn/Back");
    m_OutBtn = ui::Optional<tk::TouchItem>(r, "m_OutBtn");
    m_2PartyBtn = ui::Optional<tk::TouchItem>(r, "m_2PartyBtn");
    m_3PartyBtn = ui::Optional<tk::TouchItem>(r, "m_3PartyBtn");
    ui::Bind(m_OutBtn, this, [](UnitCombieBookPopup& p) { p.TouchOkButton(); });
    // Each handler captures its own button, so one method can serve both tabs and tell them apart
    // by pointer.
    for (const eng::Ref<tk::TouchItem>& button : {m_2PartyBtn, m_3PartyBtn})
        ui::Bind(button, this, [button](UnitCombieBookPopup& me) { me.TouchPartyBtn(button.get()); });
    // Draws the tabs for the current mode and builds the first list.
    setToggleList();
    BringIn();
}

// Any button other than the three-hero one, or null, means two-hero mode. The early return on an
// unchanged mode matters: setToggleList takes it that the mode has just flipped and would
// otherwise store the scroll position under the wrong tab.
void UnitCombieBookPopup::TouchPartyBtn(tk::TouchItem* button) {
    const bool three = button && button == m_3PartyBtn.get();
    if (three == m_b3PartyMode) return;
    m_b3PartyMode = three;
    setToggleList();
}

// Brings tab sprites, visible list and scroll area in line with m_b3PartyMode, which the caller
// has already changed. Each list is built the first time its tab opens and kept afterwards.
void UnitCombieBookPopup::setToggleList() {
    if (tk::Sprite* two = m_PartyBack[0].get())
        two->setSpriteName(m_b3PartyMode ? TextData::CommonButton_nOff : TextData::CommonButton_nOn);
    if (tk::Sprite* three = m_PartyBack[1].get())
        three->setSpriteName(m_b3PartyMode ? TextData::CommonButton_nOn : TextData::CommonButton_nOff);
    tk::ScrollArea* scroll = m_scrollList.get();
    // The mode is already the new one, so the position still in the scroll area belongs to the
    // opposite tab. On a switch from two to three heroes it goes into m_2PartyListValue. This has
    // to come before setContent and SetScroll below replace it.
    if (scroll) (m_b3PartyMode ? m_2PartyListValue : m_3PartyListValue) = scroll->scrollPos();
    Show(m_2PartyTr, !m_b3PartyMode);
    Show(m_3PartyTr, m_b3PartyMode);
    m_selectList = m_b3PartyMode ? &m_3PartyList : &m_2PartyList;
    if (m_selectList->empty()) makePartyList();
    if (!scroll) return;
    scroll->setContent(m_b3PartyMode ? m_3PartyTr.get() : m_2PartyTr.get());
    // Height grows with the rows: ten rows need 10 * ListHei.
    scroll->contentHeight = float(ListHei) * float(m_selectList->size());
    scroll->SetScroll(m_b3PartyMode ? m_3PartyListValue : m_2PartyListValue);
}

// Makes rows for the current mode only. A combination counts as a three-hero one when its third
// slot is not 0, so aCombieUnit must have at least three entries.
void UnitCombieBookPopup::makePartyList() {
    listPos = eng::Vector3::zero();
    int n = 0;
    for (const auto& [id, row] : TableDataManager::instance().Dic_PartyCombieTableData) {
        const bool three = row.aCombieUnit[2] != 0;
        // n rises only for matching rows, so entries of the other mode leave no holes in the
        // column.
        if (three == m_b3PartyMode) makeListItem(n++, &row);
    }
}

// Rows hang downwards from START_Y: number 0 stands at START_Y, number 2 at START_Y - 2 * ListHei.
// The parent is set first because the position is local to it.
void UnitCombieBookPopup::makeListItem(int number, const PartyCombieTableData* row) {
    eng::Object* parent = (m_b3PartyMode ? m_3PartyTr : m_2PartyTr).get();
    eng::Object* o = tk::Layouts::Instantiate(UnitCombieListItem::kLayout);
    if (!o) return;
    o->setName("Combie" + std::to_string(row->idx));
    o->SetParent(parent ? parent : object(), false);
    o->transform().setLocalPosition({listPos.x, START_Y - float(number) * float(ListHei), listPos.z});
    o->transform().setLocalScale(listScale);
    auto* item = o->GetComponent<UnitCombieListItem>();
    if (!item) return;
    item->setCombieBookData(row);
    (m_b3PartyMode ? m_3PartyList : m_2PartyList).emplace_back(item);
}

// Lets each row release its icons before the references go. With the lists empty, setToggleList
// will build them anew.
void UnitCombieBookPopup::Release() {
    PopupControl::Release();
    for (auto* list : {&m_2PartyList, &m_3PartyList}) {
        for (auto& ref : *list)
            if (UnitCombieListItem* item = ref.get()) item->Release();
        list->clear();
    }
}


// ================================================================ one hero's combinations

void ShowUnitCombies(const std::vector<eng::Ref<UnitCombieListItem>>& rows, const UnitData* unit) {
    // A null hero, or one without table data, ends with every row hidden.
    const UnitTableData* table = unit ? unit->unitTableData() : nullptr;
    const TableDataManager& tables = TableDataManager::instance();
    // Two indexes: i walks the rows and the hero's combination slots, shown is the next row to
    // fill. For slots {0, 7, 9}, 7 goes to row 0 and 9 to row 1, while row 2 stays hidden. As
    // shown never passes i, and row i is hidden before anything is filled in that turn, a filled
    // row is not hidden again by a later turn. Slots beyond the number of rows are not shown.
    size_t shown = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        Show(rows[i].get() ? rows[i]->object() : nullptr, false);
        if (!table || i >= table->aPartyCombie.size()) continue;
        const int32_t id = table->aPartyCombie[i];
        const PartyCombieTableData* combie = id > 0 ? tables.get_PartyCombieData(id) : nullptr;
        if (!combie) continue;
        if (UnitCombieListItem* row = rows[shown].get()) {
            Show(row->object(), true);
            row->setUnitMainData(combie, table->tableID);
        }
        ++shown;
    }
}

namespace {

// The three rows of a one-hero view under `parent`, the first at `pos`, each next `step` lower.
std::vector<eng::Ref<UnitCombieListItem>> MakeCombieRows(eng::Object* parent, eng::Vector3 pos, float step) {
    std::vector<eng::Ref<UnitCombieListItem>> rows;
    for (int i = 0; i < UI_UnitCombieData::kRows; ++i) {
        eng::Object* o = tk::Layouts::Instantiate(UnitCombieListItem::kLayout);
        auto* item = o ? o->GetComponent<UnitCombieListItem>() : nullptr;
        if (!item) {
            // Stops early with the rows made so far. ShowUnitCombies goes by the size of the list,
            // so a short or empty one is fine.
            platform::Log::Error("combinations: the row layout has no row");
            break;
        }
        o->setName("Combie" + std::to_string(i));
        o->SetParent(parent, false);
        o->transform().setLocalPosition(pos);
        pos.y -= step;
        rows.emplace_back(item);
    }
    return rows;
}

}  // namespace

// m_aCombieList is the working list and is emptied by Release, while m_made keeps the rows, so a
// later Initialize takes them back instead of instantiating three more. The callback argument is
// ignored.
void UI_UnitCombieData::Initialize(Delegate_Void) {
    if (m_aCombieList.empty()) {
        if (m_made.empty()) m_made = MakeCombieRows(m_ListTrans.get() ? m_ListTrans.get() : object(), listPos, listHei);
        m_aCombieList = m_made;
        // Forgets the last hero, so that Refresh does not take the selected one as already shown.
        m_pUnitData = nullptr;
    }
    Refresh();
}

// Redraws only when the selection points to another UnitData. The comparison is by pointer, which
// makes repeated calls cheap.
void UI_UnitCombieData::Refresh() {
    if (m_aCombieList.empty() || GameData::SelectedUnit == m_pUnitData) return;
    m_pUnitData = GameData::SelectedUnit;
    ShowUnitCombies(m_aCombieList, m_pUnitData);
}

void UI_UnitCombieData::Release() {
    for (auto& ref : m_aCombieList)
        if (UnitCombieListItem* row = ref.get()) row->Release();
    m_aCombieList.clear();
    m_pUnitData = nullptr;
}

void UnitPartyCombiePopup::Awake() {
    eng::Object* r = object();
    listGrid = ui::Optional<CustomGrid>(r, "listGrid");
    BtnOut = ui::Optional<tk::TouchItem>(r, "BtnOut");
    if (tk::TouchItem* out = BtnOut.get()) {
        ui::Bind(out, this, &UnitPartyCombiePopup::OnClick_Exit);
    }
}

// The rows are made once, all at the same place with a step of 0, because the grid spreads them
// out afterwards. ShowUnitCombies fills from the first row on, so hidden rows are at the end and
// leave no gap in the grid's layout.
void UnitPartyCombiePopup::SetData() {
    if (combieList.empty()) {
        combieList = MakeCombieRows(listGrid.get() ? listGrid->object() : object(), {0.f, 0.f, -1.f}, 0.f);
        if (CustomGrid* grid = listGrid.get()) grid->Reposition();
    }
    Refresh();
}

// Has no check for an unchanged hero of its own; rows that already show the same combination and
// owner return early in setUnitMainData.
void UnitPartyCombiePopup::Refresh() {
    unitData = GameData::SelectedUnit;
    ShowUnitCombies(combieList, unitData);
}

void UnitPartyCombiePopup::OnClick_Exit() {
    // The viewer (185) is the same screen class and makes this panel the same way.
    auto* main = dynamic_cast<UI_UnitMain*>(UIManager::instance().NowUiBase());
    // The panel is taken down through the screen that holds it. If another screen is on top, or
    // the screen holds a different panel, the click does nothing.
    if (main && main->unitPartyCombiePopup == this) main->DestroyPartyCombie();
}

// ================================================================ party combination book

namespace {
constexpr int kTabUsingText = 4, kTabAllText = 5, kEmptyUsingText = 9;  // NewStageUIText
}

// Lookups and button handlers are set up once, under m_bInit, while captions and tab state are
// handled on every call. A list is built only when it is empty.
void UnitPartyCombieBookPopup::initPopUp(std::optional<PopupData> popupData) {
    m_pPopupData = std::move(popupData);
    eng::Object* r = object();
    if (!m_bInit) {
        m_bInit = true;
        UsingScrollList = ui::Optional<tk::ScrollArea>(r, "UsingScrollList");
        UsingListGridObj = ui::Optional<CustomGrid>(r, "UsingScrollList/Content/UsingListGridObj");
        TxtEmptyUsing = ui::Optional<tk::TextMesh>(r, "TxtEmptyUsing");
        AllScrollList = ui::Optional<tk::ScrollArea>(r, "AllScrollList");
        AllListGridObj = ui::Optional<CustomGrid>(r, "AllScrollList/Content/AllListGridObj");
        ImgTabSelectTr = ui::Optional<eng::Object>(r, "ImgTabSelectTr");
        BtnTabUsing = ui::Optional<tk::TouchItem>(r, "BtnTabUsing");
        BtnTabAll = ui::Optional<tk::TouchItem>(r, "BtnTabAll");
        TxtBtnTabUsing = ui::Optional<tk::TextMesh>(r, "BtnTabUsing/TxtBtnTabUsing");
        TxtBtnTabAll = ui::Optional<tk::TextMesh>(r, "BtnTabAll/TxtBtnTabAll");
        m_OutBtn = ui::Optional<tk::TouchItem>(r, "m_OutBtn");
        ui::Bind(m_OutBtn, this, [](UnitPartyCombieBookPopup& p) { p.TouchOkButton(); });
        ui::Bind(BtnTabUsing, this, &UnitPartyCombieBookPopup::OnClick_TabUsing);
        ui::Bind(BtnTabAll, this, &UnitPartyCombieBookPopup::OnClick_TabAll);
    }
    if (tk::TextMesh* t = TxtBtnTabUsing.get()) t->setText(TextData::NewStageUIText.get(kTabUsingText));
    if (tk::TextMesh* t = TxtBtnTabAll.get()) t->setText(TextData::NewStageUIText.get(kTabAllText));
    if (tk::TextMesh* t = TxtEmptyUsing.get()) t->setText(TextData::NewStageUIText.get(kEmptyUsingText));
    // This flips the tab instead of choosing one: the tab open afterwards is the opposite of what
    // isTabUsing said before.
    SetTabPosition();
    if (UsingPartyList.empty()) MakeUsingPartyList();
    if (AllPartyList.empty()) MakeAllPartyList();
    BringIn();
}

// Toggles the tab, then moves the selector and swaps the two scroll views. It has no target
// argument, so the click handlers first check that their tab is not already open; without that
// check a second tap would switch away.
void UnitPartyCombieBookPopup::SetTabPosition() {
    isTabUsing = !isTabUsing;
    if (eng::Object* sel = ImgTabSelectTr.get()) {
        eng::Vector3 p = sel->transform().localPosition();
        p.x = isTabUsing ? kUsingTabX : kAllTabX;
        sel->transform().setLocalPosition(p);
    }
    Show(UsingScrollList.get() ? UsingScrollList->object() : nullptr, isTabUsing);
    Show(AllScrollList.get() ? AllScrollList->object() : nullptr, !isTabUsing);
}

void UnitPartyCombieBookPopup::OnClick_TabUsing() {
    if (isTabUsing) return;
    SetTabPosition();
    platform::Log::Debug("OnClick_TabUsing()");
}

void UnitPartyCombieBookPopup::OnClick_TabAll() {
    if (!isTabUsing) return;
    SetTabPosition();
    platform::Log::Debug("OnClick_TabAll()");
}

// True when every hero of the combination is held. Slots of 0 or less are empty and don't count
// against it.
bool UnitPartyCombieBookPopup::isEnableCombie(const PartyCombieTableData& row) {
    const UserMain& user = UserMain::instance();
    for (int32_t id : row.aCombieUnit)
        if (id > 0 && !user.haveUnit(id)) return false;
    return true;
}

// Builds one list in three stages: active combinations, then those the given heroes can form, then
// those with a hero missing. Suppose hero 3 belongs to 20 (incomplete) and 21 (complete), and hero
// 8 also to 21, with none active. The first pass lists 21 once, the second adds 20, giving 21, 20.
void UnitPartyCombieBookPopup::MakePartyList(bool isUsingList, const std::vector<int32_t>& heroes) {
    const TableDataManager& tables = TableDataManager::instance();
    const UserMain& user = UserMain::instance();
    // A reference, not a copy: makeListItem appends to the same vector, so the duplicate test
    // below sees each row as soon as it is made.
    std::vector<int32_t>& listed = isUsingList ? usingCombieIDList : allCombieIDList;
    int& count = isUsingList ? usingPartyListActiveCount : allPartyListActiveCount;
    count = 0;
    for (int32_t id : user.partyCombieList())
        if (const PartyCombieTableData* row = tables.get_PartyCombieData(id)) {
            makeListItem(count, true, row, isUsingList);
            ++count;
        }
    // Combinations whose heroes are all held before those with a hero missing.
    for (const bool enabledPass : {true, false}) {
        for (int32_t heroId : heroes) {
            const UnitData* hero = user.get_UnitData(heroId);
            const UnitTableData* table = hero ? hero->unitTableData() : nullptr;
            if (!table) continue;
            for (int32_t id : table->aPartyCombie) {
                if (id <= 0 || std::find(listed.begin(), listed.end(), id) != listed.end()) continue;
                const PartyCombieTableData* row = tables.get_PartyCombieData(id);
                // The second pass needs no test for completeness, because complete combinations
                // are already in listed by then.
                if (!row || (enabledPass && !isEnableCombie(*row))) continue;
                makeListItem(count, false, row, isUsingList);
                ++count;
            }
        }
    }
    CustomGrid* grid = (isUsingList ? UsingListGridObj : AllListGridObj).get();
    if (grid) grid->Reposition();
    // One row per grid line: with a cell height of 150 and four rows, the content is 600 plus
    // kListTail.
    if (tk::ScrollArea* scroll = (isUsingList ? UsingScrollList : AllScrollList).get())
        scroll->contentHeight = (grid ? grid->CellHeight : 0.f) * float(count) + kListTail;
}

// Uses the heroes now in the party. The hint text shows when this yields no row.
void UnitPartyCombieBookPopup::MakeUsingPartyList() {
    MakePartyList(true, UserMain::instance().UINowPartyUnitList);
    Show(TxtEmptyUsing.get() ? TxtEmptyUsing->object() : nullptr, UsingPartyList.empty());
}

// Same list, but drawn from all heroes the user holds, with the dictionary keys as hero ids.
void UnitPartyCombieBookPopup::MakeAllPartyList() {
    std::vector<int32_t> heroes;
    for (const auto& [id, unit] : UserMain::instance().get_UnitDataDic()) heroes.push_back(id);
    MakePartyList(false, heroes);
}

// Makes one row and records it twice: the item for refresh and release, the id for the duplicate
// test. The rank argument is unused, since the grid places the rows when MakePartyList calls
// Reposition.
void UnitPartyCombieBookPopup::makeListItem(int, bool isOn, const PartyCombieTableData* row, bool isUsingList) {
    eng::Object* o = tk::Layouts::Instantiate(UnitCombieListItem::kLayout);
    auto* item = o ? o->GetComponent<UnitCombieListItem>() : nullptr;
    if (!item) {
        platform::Log::Error("party combination book: the row layout has no row");
        return;
    }
    o->setName("Combie" + std::to_string(row->idx));
    o->SetActive(true);
    item->setParyInfoData(row, isOn, UserMain::instance().UINowPartyUnitList, this);
    CustomGrid* grid = (isUsingList ? UsingListGridObj : AllListGridObj).get();
    o->SetParent(grid ? grid->object() : object(), false);
    (isUsingList ? UsingPartyList : AllPartyList).emplace_back(item);
    (isUsingList ? usingCombieIDList : allCombieIDList).push_back(row->idx);
    o->transform().setLocalPosition(eng::Vector3::zero());
}

// Rebuilds both lists after a party change, because the same combination can appear in both with
// its active state and buttons. The open tab stays as it is.
void UnitPartyCombieBookPopup::RefreshPartyList() {
    for (auto* list : {&UsingPartyList, &AllPartyList}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            UnitCombieListItem* item = it->get();
            if (!item) continue;
            item->Release();
            // Destroyed objects stay until the frame ends: out of the grid before it arranges.
            eng::Object* o = item->object();
            o->SetActive(false);
            o->SetParent(nullptr, false);
            eng::Object::Destroy(o);
        }
        list->clear();
    }
    // Must be emptied along with the rows: ids left here would make MakePartyList skip those
    // combinations as already listed.
    usingCombieIDList.clear();
    allCombieIDList.clear();
    MakeUsingPartyList();
    MakeAllPartyList();
}

void UnitPartyCombieBookPopup::ListClear() {
    for (auto* list : {&UsingPartyList, &AllPartyList}) {
        for (auto& ref : *list)
            if (UnitCombieListItem* item = ref.get()) item->Release();
        list->clear();
    }
}

void UnitPartyCombieBookPopup::Release() {
    PopupControl::Release();
    ListClear();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// Node names here are the keys that UnitCombieListItem::Bind looks up, so a rename has to be made
// in both places.
eng::Object* BuildListItem() {
    eng::Object* root = eng::Object::Create("UnitCombieListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 560, 145);
    // Two bands: the combination's icon, name and effect above; its heroes, their names and the
    // party book's button below.
    Layouts::SpriteNode(root, "m_combieIcon", "", {-240.f, 40.f, -1.f}, 50, 50);
    Layouts::Label(root, "m_title", {-200.f, 64.f, -1.f});
    Layouts::Label(root, "m_infoText", {-200.f, 36.f, -1.f});
    // The scale applies to the icons below it too: a spacing of listWid comes out as 0.7 * listWid
    // in the row.
    Layouts::Node(root, "m_unitIconTrans", {-220.f, -35.f, -1.f})->transform().setLocalScale({0.7f, 0.7f, 1.f});
    eng::Object* names = Layouts::Label(root, "m_unitText", {5.f, -35.f, -1.f});
    names->GetComponent<tk::TextMesh>()->setAnchor(tk::TextAnchor::MiddleLeft);
    // Starting at x 5, a width of 160 ends at 165, just short of the 100 wide buttons centred on x
    // 220, which begin at 170.
    names->AddComponent<TextLabel>()->maxWidth = 160;
    // The two markers share one spot, as setParyInfoData shows at most one of them.
    Layouts::SpriteNode(root, "m_pCombieOnObjs", "Common_CombieOn", {250.f, 50.f, -2.f}, 40, 40)->SetActive(false);
    Layouts::SpriteNode(root, "m_enableSprite", "Common_CombieEnable", {250.f, 50.f, -2.f}, 40, 40)->SetActive(false);
    // The party book's buttons; the row hides them until it is bound in party mode. Their captions
    // are centred on them and shrink to fit.
    Layouts::Caption(Layouts::Button(root, "BtnPartyAdd", {220.f, -35.f, -1.f}, 100.f, 50.f, "CommonButton_02_off"), "Text")
        ->AddComponent<TextReSize>()->m_nMaxWidth = 90;
    Layouts::Caption(Layouts::Button(root, "BtnPartyRemove", {220.f, -35.f, -1.f}, 100.f, 50.f, "CommonButton_Disable"), "Text")
        ->AddComponent<TextReSize>()->m_nMaxWidth = 90;
    // Added last, so that the children exist whenever Awake runs; Bind looks them up only once.
    root->AddComponent<UnitCombieListItem>();
    return root;
}

// Both list nodes sit under m_scrollList and each tab's sprite under its button, matching the
// paths in initPopUp. The captions 2 and 3 are the heroes per combination.
eng::Object* BuildBookPopup() {
    eng::Object* root = eng::Object::Create("UnitCombieBookPopup");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 620);
    Layouts::Button(root, "m_OutBtn", {280.f, 270.f, -1.f}, 60.f, 60.f, "Common_Close");
    eng::Object* two = Layouts::Button(root, "m_2PartyBtn", {-120.f, 270.f, -1.f}, 200.f, 56.f);
    Layouts::SpriteNode(two, "Back", TextData::CommonButton_nOn, {0.f, 0.f, 0.5f}, 200, 56);
    Layouts::Label(two, "Text", {0.f, 0.f, -1.f}, "2");
    eng::Object* three = Layouts::Button(root, "m_3PartyBtn", {100.f, 270.f, -1.f}, 200.f, 56.f);
    Layouts::SpriteNode(three, "Back", TextData::CommonButton_nOff, {0.f, 0.f, 0.5f}, 200, 56);
    Layouts::Label(three, "Text", {0.f, 0.f, -1.f}, "3");
    eng::Object* view = Layouts::Node(root, "m_scrollList", {0.f, -20.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 580.f;
    area->height = 480.f;
    Layouts::Node(view, "m_2PartyTr", {0.f, 0.f, 0.f});
    Layouts::Node(view, "m_3PartyTr", {0.f, 0.f, 0.f})->SetActive(false);
    root->AddComponent<UnitCombieBookPopup>();
    return root;
}

// Three rows of 126 at 0.4 under the stats panel.
eng::Object* BuildCombieData() {
    eng::Object* root = eng::Object::Create("UI_UnitCombieData");
    root->transform().setLocalScale({0.4f, 0.4f, 1.f});
    Layouts::Node(root, "m_ListTrans", {0.f, 0.f, 0.f});
    auto* panel = root->AddComponent<UI_UnitCombieData>();
    // Handed over directly, as Initialize does no lookup by name; without it the rows would hang
    // from the panel itself.
    panel->m_ListTrans = root->Find("m_ListTrans");
    return root;
}

eng::Object* BuildRelationPopup() {
    eng::Object* root = eng::Object::Create("UnitPartyCombiePopup");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 620, 500);
    Layouts::Button(root, "BtnOut", {270.f, 210.f, -2.f}, 60.f, 60.f, "Common_Close");
    eng::Object* grid = Layouts::Node(root, "listGrid", {0.f, 220.f, -1.f});
    auto* g = grid->AddComponent<CustomGrid>();
    g->Arrangement = CustomGrid::ArrangementEnum::Horizontal;
    g->Pivot = CustomGrid::PivotEnum::CenterTop;
    g->MaxLine = 1;
    g->CellWidth = 560.f;
    // Rows with a back 145 high leave 5 between them in cells of 150.
    g->CellHeight = 150.f;
    root->AddComponent<UnitPartyCombiePopup>();
    return root;
}

eng::Object* BuildPartyBookPopup() {
    eng::Object* root = eng::Object::Create("UnitPartyCombieBookPopup");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 620);
    Layouts::Button(root, "m_OutBtn", {280.f, 270.f, -1.f}, 60.f, 60.f, "Common_Close");
    // The tab buttons stand at x 34 and 224 of the tab row; the selector sits behind the chosen one.
    Layouts::SpriteNode(root, "ImgTabSelectTr", TextData::CommonButton_nOn, {34.f - 250.f, 270.f, -0.5f}, 180, 56);
    // The tabs stand at x -216 and -26, so 180 wide buttons are 10 apart. SetTabPosition moves the
    // selector to kUsingTabX and kAllTabX, which have to agree with these places.
    Layouts::Label(Layouts::Button(root, "BtnTabUsing", {34.f - 250.f, 270.f, -1.f}, 180.f, 56.f), "TxtBtnTabUsing");
    Layouts::Label(Layouts::Button(root, "BtnTabAll", {224.f - 250.f, 270.f, -1.f}, 180.f, 56.f), "TxtBtnTabAll");
    // Both tabs get the same structure; only the names differ, and they must match the paths read
    // in initPopUp.
    for (const char* name : {"UsingScrollList", "AllScrollList"}) {
        eng::Object* view = Layouts::Node(root, name, {0.f, -20.f, -1.f});
        auto* area = view->AddComponent<tk::ScrollArea>();
        area->width = 580.f;
        area->height = 480.f;
        // The first letter decides the grid name, which is enough to tell these two views apart.
        const std::string gridName = name[0] == 'U' ? "UsingListGridObj" : "AllListGridObj";
        // The area moves its content's y: the grid hangs from the top inside it.
        eng::Object* content = Layouts::Node(view, "Content");
        area->setContent(content);
        eng::Object* grid = Layouts::Node(content, gridName, {0.f, 230.f, 0.f});
        auto* g = grid->AddComponent<CustomGrid>();
        g->Arrangement = CustomGrid::ArrangementEnum::Horizontal;
        g->Pivot = CustomGrid::PivotEnum::CenterTop;
        g->MaxLine = 1;
        g->CellWidth = 580.f;
        g->CellHeight = 150.f;
    }
    Layouts::Label(root, "TxtEmptyUsing", {0.f, 0.f, -2.f})->SetActive(false);
    root->AddComponent<UnitPartyCombieBookPopup>();
    return root;
}

}  // namespace

// Ties each layout key to its builder. The row key is the one the list makers above pass to
// Instantiate, so this has to run before the first view is filled.
void RegisterCombieBookLayouts() {
    Layouts::RegisterDefault(UI_UnitCombieData::kLayout, &BuildCombieData);
    Layouts::RegisterDefault(UnitPartyCombiePopup::kLayout, &BuildRelationPopup);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::UnitPartyCombieBookPopup), &BuildPartyBookPopup);
    Layouts::RegisterDefault(UnitCombieListItem::kLayout, &BuildListItem);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::UnitCombieBookPopup), &BuildBookPopup);
}
