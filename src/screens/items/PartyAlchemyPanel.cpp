/*
 * Shows the alchemy options of a party, summed per option kind, for all heroes together or for
 * one. OpenAny makes the layout and hands the party to SetData, which stores it, fills the hero
 * buttons and shows the current choice. A click changes selectBtnIndex and runs SetOptionAllView
 * again. That method calls both fill methods, and each returns at once unless selectBtnIndex is
 * its own. Rows are kept in one map per view: the party's are built once, the one-hero view's are
 * reset and reused for the next hero.
 */
#include "screens/items/PartyAlchemyPanel.h"

#include <algorithm>

#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "screens/items/AlchemyRows.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using tk::Layouts;

// Every option line of the listed stones, ordered by kind (equal kinds keep their order).
std::vector<AlchemyOptionData> SortedLines(const std::vector<const PartyAlchemyPanel::StoneList*>& lists) {
    // Null lists and null stones are skipped. The callers make rows in the order of these lines,
    // so the sort below also settles the order in which rows are created.
    std::vector<AlchemyOptionData> lines;
    for (const auto* stones : lists)
        if (stones)
            for (const auto& stone : *stones)
                if (stone) lines.insert(lines.end(), stone->OptionList().begin(), stone->OptionList().end());
    std::stable_sort(lines.begin(), lines.end(), AlchemyOptionDataCompare());
    return lines;
}

}  // namespace

// The party button has the index after the last hero, so starting at `heroes` opens the party
// view: with 5 heroes that is button 5. The parameter is used because selectBtnIndex is declared
// before m_heroes, which is not set yet when it is initialised.
PartyAlchemyPanel::PartyAlchemyPanel(int heroes, std::string buttonsAt, bool leagueRows)
    : selectBtnIndex(heroes), m_heroes(heroes), m_buttonsAt(std::move(buttonsAt)), m_leagueRows(leagueRows) {}

PartyAlchemyPanel* PartyAlchemyPanel::OpenAny(const char* layout, eng::Object* opener, std::vector<UnitData*> heroes,
                                              StoneMap stones) {
    eng::Object* o = Layouts::Instantiate(layout);
    auto* panel = o ? o->GetComponent<PartyAlchemyPanel>() : nullptr;
    // A layout that exists but carries no panel fails as well; the object already made is then
    // destroyed, so nothing is left on screen and the caller gets null.
    if (!panel) {
        platform::Log::Error(std::string("alchemy viewer: no layout ") + layout);
        if (o) eng::Object::DestroyImmediate(o);
        return nullptr;
    }
    if (opener) o->SetParent(opener, false);
    // Set after the parent, so the offset counts from the opener and not from the world's origin.
    o->transform().setLocalPosition({0.f, 0.f, -1100.f});
    panel->SetData(std::move(heroes), std::move(stones));
    return panel;
}

void PartyAlchemyPanel::Awake() {
    eng::Object* root = object();
    OptionAllObj = ui::Part(root, "OptionAllObj");
    OptionAllScroll = ui::Part<tk::ScrollArea>(root, "OptionAllObj/OptionAllScroll");
    OptionAllGrid = ui::Part<CustomGrid>(root, "OptionAllObj/OptionAllScroll/Content/OptionAllGrid");
    UnitOptionObj = ui::Part(root, "UnitOptionObj");
    UnitOptionScroll = ui::Part<tk::ScrollArea>(root, "UnitOptionObj/UnitOptionScroll");
    UnitOptionGrid = ui::Part<CustomGrid>(root, "UnitOptionObj/UnitOptionScroll/Content/UnitOptionGrid");
    // One slot row on each of the layout's slot anchors.
    for (int i = 0; i < UnitData::kEquipSlotNum; ++i) {
        eng::Object* anchor = ui::Part(root, "UnitOptionObj/EquipAlchemyTr" + std::to_string(i)).get();
        eng::Object* row = anchor ? Layouts::Instantiate(EquipAlchemyListItem::kLayout) : nullptr;
        if (row) {
            row->SetParent(anchor, false);
            row->transform().setLocalPosition(eng::Vector3::zero());
        }
        // A missing anchor or layout still adds an empty entry. The index in this list is passed
        // on as the slot number, so skipping one would shift the slots after it.
        EquipAlchemyList.emplace_back(row ? row->GetComponent<EquipAlchemyListItem>() : nullptr);
    }
    // One more than the heroes, for the party button: 5 heroes give BtnUnit0 to BtnUnit5. SetData
    // indexes these lists without a check, so Awake must have run before it.
    BtnUnit.resize(size_t(m_heroes) + 1);
    BtnUnitBg.resize(size_t(m_heroes) + 1);
    for (int i = 0; i <= m_heroes; ++i) {
        const std::string name = m_buttonsAt + "BtnUnit" + std::to_string(i);
        BtnUnit[size_t(i)] = ui::Part<tk::TouchItem>(root, name);
        BtnUnitBg[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Bg");
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        ui::Bind(BtnUnit[size_t(i)], this, [i](PartyAlchemyPanel& s) { s.OnClick_Unit(i); });
    }
    BtnExit = ui::Part<tk::TouchItem>(root, "BtnExit");
    ui::Bind(BtnExit, this, &PartyAlchemyPanel::OnClick_Exit);
    TxtEmptyAlchemy = ui::Part<tk::TextMesh>(root, "TxtEmptyAlchemy");
}

void PartyAlchemyPanel::SetData(std::vector<UnitData*> heroes, StoneMap stones) {
    // There are buttons for m_heroes heroes only, and SetUnitBtn and the one-hero view go by the
    // same index.
    if (heroes.size() > size_t(m_heroes)) heroes.resize(size_t(m_heroes));
    unitList = std::move(heroes);
    equipAlchemyDic = std::move(stones);
    ui::SetText(TxtEmptyAlchemy, TextData::AlchemyUIText.get(21));
    SetUnitBtn();
    SetUnitBtnCursor();
    SetOptionAllView(selectBtnIndex == partyButton());
}

// Hides the buttons that have no hero and puts a small hero icon on the others. Each call makes
// new icons, so a second one on the same panel would stack them.
void PartyAlchemyPanel::SetUnitBtn() {
    UIManager& ui = UIManager::instance();
    for (int i = 0; i < m_heroes; ++i) {
        tk::TouchItem* button = BtnUnit[size_t(i)].get();
        UnitData* hero = size_t(i) < unitList.size() ? unitList[size_t(i)] : nullptr;
        if (!button) continue;
        button->object()->SetActive(hero != nullptr);
        if (!hero) continue;
        Unit_IconObj* icon = ui.MakeUnitIconObj(button->object(), DefineClass::gUIZFrontPos);
        if (!icon) continue;
        icon->transform().setLocalScale({0.6f, 0.6f, 1.f});
        icon->transform().setLocalPosition({0.f, 3.f, -1.f});
        icon->set_UnitData(*hero);
        // The button under it takes the touch.
        if (auto* collider = ui::Find<tk::TouchItem>(icon->object(), "Collider")) collider->setEnabled(false);
        // Kept so that OnClick_Exit can release the icons.
        unitIconList.emplace_back(icon);
    }
}

void PartyAlchemyPanel::SetUnitBtnCursor() {
    for (int i = 0; i <= m_heroes; ++i)
        ui::SetSprite(BtnUnitBg[size_t(i)], i == selectBtnIndex ? "CommonButton_nOn" : "CommonButton_nOff");
}

// The fill methods go by selectBtnIndex and not by partyView, so the index must be set first and
// agree with the flag. Both panels are switched before the fills because a fill with nothing to
// list hides its own panel again.
void PartyAlchemyPanel::SetOptionAllView(bool partyView) {
    ui::Show(OptionAllObj, partyView);
    ui::Show(UnitOptionObj, !partyView);
    SetOptionAll();
    SetSelectUnitOption();
}

// Makes one row under the grid and fills it. On null the caller adds nothing to its map, so a
// later line of the same kind tries again.
AlchemyOptionListItem* PartyAlchemyPanel::MakeRow(CustomGrid* grid, AlchemyOption option, float value, int32_t index) const {
    eng::Object* o = Layouts::Instantiate(AlchemyOptionListItem::kLayout);
    auto* row = o ? o->GetComponent<AlchemyOptionListItem>() : nullptr;
    if (!row) {
        platform::Log::Error("alchemy viewer: no option row layout");
        if (o) eng::Object::DestroyImmediate(o);
        return nullptr;
    }
    // Position and scale come after the parent, so they are relative to the grid.
    if (grid) o->SetParent(grid->object(), false);
    o->transform().setLocalPosition({0.f, 0.f, -1.f});
    o->transform().setLocalScale({0.9f, 0.9f, 1.f});
    row->SetData(option, value, index, m_leagueRows);
    return row;
}

void PartyAlchemyPanel::SetOptionAll() {
    if (selectBtnIndex != partyButton()) return;
    // An earlier choice without stones may have left the empty text on.
    ui::Show(TxtEmptyAlchemy, false);
    std::vector<const StoneList*> lists;
    for (const auto& [hero, stones] : equipAlchemyDic) {
        (void)hero;
        lists.push_back(&stones);
    }
    const std::vector<AlchemyOptionData> lines = SortedLines(lists);
    if (lines.empty()) {
        ui::Show(TxtEmptyAlchemy, true);
        ui::Show(OptionAllObj, false);
        return;
    }
    // The party's rows are summed once; later choices of the party show them as they are.
    if (dicOptionAllListItem.size() == 0) {
        for (const AlchemyOptionData& line : lines) {
            // The first line of a kind makes its row and later ones are added to it: A 3, A 2, B 1
            // end as row A with 5 and row B with 1. New rows take the map's size as index, here 0
            // and 1.
            if (eng::Ref<AlchemyOptionListItem>* row = dicOptionAllListItem.find(line.option)) {
                if (AlchemyOptionListItem* item = row->get()) item->AddValue(line.value);
                continue;
            }
            if (AlchemyOptionListItem* row =
                    MakeRow(OptionAllGrid.get(), line.option, line.value, int32_t(dicOptionAllListItem.size())))
                dicOptionAllListItem.add(line.option, row);
        }
    }
    CustomGrid* grid = OptionAllGrid.get();
    if (tk::ScrollArea* scroll = OptionAllScroll.get()) {
        // Cells of 40 and six rows give 6 * 40 + 10 = 250. A missing grid counts as height 0 and
        // leaves just the margin.
        scroll->contentHeight = (grid ? grid->CellHeight : 0.f) * float(dicOptionAllListItem.size()) + kPartyMargin;
        scroll->SetScroll(0.f);
    }
    if (grid) grid->Reposition();
}

void PartyAlchemyPanel::SetSelectUnitOption() {
    // The party button's index equals m_heroes and is turned away here, which leaves that view to
    // SetOptionAll.
    if (selectBtnIndex < 0 || selectBtnIndex >= m_heroes) return;
    ui::Show(TxtEmptyAlchemy, false);
    UnitData* hero = size_t(selectBtnIndex) < unitList.size() ? unitList[size_t(selectBtnIndex)] : nullptr;
    const StoneList* stones = hero ? UnitAlchemyList(hero->unitTableID()) : nullptr;
    // A button without a hero, a hero without an entry in the map and an empty stone list end
    // alike: the empty text in place of the panel.
    if (!hero || !stones || stones->empty()) {
        ui::Show(TxtEmptyAlchemy, true);
        ui::Show(UnitOptionObj, false);
        return;
    }
    for (size_t slot = 0; slot < EquipAlchemyList.size(); ++slot)
        if (EquipAlchemyListItem* row = EquipAlchemyList[slot].get()) row->SetData(hero, int32_t(slot), nullptr);

    const std::vector<AlchemyOptionData> lines = SortedLines({stones});
    // Rows made for heroes chosen before are reused, so their values are reset first; otherwise
    // this hero's options would be added to the last hero's.
    for (auto& [kind, row] : dicUnitOptionListItem) {
        (void)kind;
        if (AlchemyOptionListItem* item = row.get()) item->InitValue();
    }
    int32_t made = 0;
    for (const AlchemyOptionData& line : lines) {
        if (eng::Ref<AlchemyOptionListItem>* row = dicUnitOptionListItem.find(line.option)) {
            if (AlchemyOptionListItem* item = row->get()) {
                item->AddValue(line.value);
                // A reused row is switched on explicitly, since only active rows are counted for
                // the height below.
                item->object()->SetActive(true);
            }
            continue;
        }
        if (AlchemyOptionListItem* row = MakeRow(UnitOptionGrid.get(), line.option, line.value, made++))
            dicUnitOptionListItem.add(line.option, row);
    }
    // The map also holds kinds of heroes chosen earlier, so its size would be too much: with 9
    // rows of which 4 are active, the content is 4 * 40 = 160 high.
    int shown = 0;
    for (auto& [kind, row] : dicUnitOptionListItem) {
        (void)kind;
        if (const AlchemyOptionListItem* item = row.get()) shown += item->object()->activeSelf() ? 1 : 0;
    }
    CustomGrid* grid = UnitOptionGrid.get();
    if (tk::ScrollArea* scroll = UnitOptionScroll.get()) {
        scroll->contentHeight = (grid ? grid->CellHeight : 0.f) * float(shown);
        scroll->SetScroll(0.f);
    }
    if (grid) grid->Reposition();
}

void PartyAlchemyPanel::OnClick_Unit(int button) {
    // m_heroes itself is allowed, being the party button.
    if (button < 0 || button > m_heroes) return;
    selectBtnIndex = button;
    SetUnitBtnCursor();
    SetOptionAllView(button == partyButton());
}

void PartyAlchemyPanel::OnClick_Exit() {
    // The icons are released while they still exist, as destroying the panel takes the buttons
    // they sit on with it. A reference may already be empty.
    for (auto& icon : unitIconList)
        if (Unit_IconObj* i = icon.get()) i->Release();
    eng::Object::Destroy(object());
}

// Null when the hero has no entry. The pointer leads into equipAlchemyDic, so it must not be kept
// across a new SetData.
const PartyAlchemyPanel::StoneList* PartyAlchemyPanel::UnitAlchemyList(int32_t heroTableId) const {
    return equipAlchemyDic.find(heroTableId);
}

// The node names here are the paths Awake looks up. The hero and party buttons are not made here,
// because their parent differs by buttonsAt.
void BuildPartyAlchemyParts(eng::Object* root, float slotsX) {
    // Takes every touch over the view, so nothing under the panel is pressed through it.
    eng::Object* block = Layouts::Node(root, "Block", {0.f, 0.f, 3.f});
    auto* blocker = block->AddComponent<tk::TouchItem>();
    blocker->width = 1024.f;
    blocker->height = 640.f;
    auto* back = Layouts::Node(root, "Back", {0.f, -30.f, 2.f})->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("Popup_Back");
    back->SetDimensions(880, 500);
    Layouts::Button(root, "BtnExit", {400.f, 180.f, -1.f}, 60.f, 60.f, "Common_Close");
    Layouts::Label(root, "TxtEmptyAlchemy", {0.f, -60.f, -1.f})->SetActive(false);

    auto grid = [](eng::Object* scroll, const char* name) {
        // Starts the grid 20 below the view's upper edge: a height of 320 gives y = 160 - 20 =
        // 140.
        eng::Object* g =
            Layouts::Node(scroll->Find("Content"), name, {0.f, scroll->GetComponent<tk::ScrollArea>()->height / 2.f - 20.f, 0.f});
        auto* cells = g->AddComponent<CustomGrid>();
        cells->Arrangement = CustomGrid::ArrangementEnum::Vertical;
        cells->CellWidth = 420.f;
        cells->CellHeight = 40.f;
    };
    eng::Object* all = Layouts::Node(root, "OptionAllObj", {0.f, -70.f, -1.f});
    grid(Layouts::Scroll(all, "OptionAllScroll", "Content", {0.f, 0.f, 0.f}, 440.f, 320.f), "OptionAllGrid");

    eng::Object* unit = Layouts::Node(root, "UnitOptionObj", {0.f, -70.f, -1.f});
    // Two slots to a row, by integer division: slot 3 is column 1, row 1, so x = slotsX + 220 and
    // y = 110 - 100 = 10.
    for (int i = 0; i < UnitData::kEquipSlotNum; ++i)
        Layouts::Node(unit, "EquipAlchemyTr" + std::to_string(i),
                      {slotsX + 220.f * float(i % 2), 110.f - 100.f * float(i / 2), 0.f});
    grid(Layouts::Scroll(unit, "UnitOptionScroll", "Content", {slotsX + 552.f, 0.f, 0.f}, 400.f, 320.f), "UnitOptionGrid");
}
