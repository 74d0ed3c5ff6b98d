/*
 * Fills a scrolling row of columns from a copy of the manager's boss list, one column for each
 * boss whose drops were taken. The first BringIn wires the close button and calls init, which
 * walks the list and has make_ListItem build, place and fill each column. A column lays out its
 * own drop icons and sets the length of its own scroll area. Releasing runs the other way:
 * backPopUp releases the columns, and each column releases its boss window and icons. The layout
 * builders at the end create the nodes that both Bind methods look up by name.
 */
#include "modes/free_company/screens/FreeCompanyGetItemPopup.h"

#include <string>

#include "data/rows/ItemIconData.h"
#include "engine/Object.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/free_company/screens/UI_FreeCompanyResult.h"
#include "modes/free_company/screens/FreeCompanyLayout.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using freecompany::Place;

}  // namespace

// ================================================================ column

void FreeCompanyGetItemHis::Awake() { Bind(); }

// Runs once, from Awake or from set_List, whichever comes first. The paths must match the node
// names in BuildColumn.
void FreeCompanyGetItemHis::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_BossInfoWindow = ui::Part<FreeCompanyBossInfoWindow>(r, "m_BossInfoWindow");
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_Tr = ui::Part(r, "m_ScrollArea/m_Tr");
    m_GetGoldText = ui::Part<tk::TextMesh>(r, "m_GetGoldText");
}

// Icons are added to m_ItemIconList without clearing it, so this expects a new column or one that
// has been through Release.
void FreeCompanyGetItemHis::set_List(const FreeCompanyData& boss) {
    Bind();
    if (FreeCompanyBossInfoWindow* w = m_BossInfoWindow.get()) w->set_Unit(boss.monIndex() / 10, boss.monGradeNum(), false);
    ui::SetText(m_GetGoldText, std::to_string(boss.getGoldNum()));
    const std::vector<GetItemData>& drops = boss.dropItemList();
    const int32_t n = int32_t(drops.size());
    eng::Vector3 start = START_POS;
    // Three drops start at -96 and sit at -96, 0 and 96; four start at -144, the x of START_POS.
    // Six drops keep that x and use y 48 and -48. From nine on, START_POS is used as it stands and
    // the lines run downwards.
    if (n < 5) start = {-GAP * 0.5f * float(n - 1), 0.f, 0.f};  // one line, centred
    else if (n < 9) start.y = GAP * 0.5f;                        // two lines
    for (int32_t i = 0; i < n; ++i) {
        // The remainder picks the place in the line and the quotient the line: drop 5 is second in
        // the second line, one GAP right of the start and one below it.
        const eng::Vector3 at{start.x + GAP * float(i % MAX_WIDTH), start.y - GAP * float(i / MAX_WIDTH), start.z};
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_Tr.get(), at);
        if (!icon) continue;
        icon->transform().setLocalScale(eng::Vector3::one());
        const GetItemData& d = drops[size_t(i)];
        icon->set_IconData(ItemIconData(d.itemIconType(), d.itemID(), int32_t(d.itemCount())));
        m_ItemIconList.emplace_back(icon);
    }
    // Rounds up to whole lines: 4 drops make 1, 5 make 2 and none make 0. The pitch is scaled
    // because m_Tr is, so 9 drops need 96 * 0.8 * 3 = 230.4, more than the 170 high view.
    const int32_t lines = (n + MAX_WIDTH - 1) / MAX_WIDTH;
    m_fContentLength = GAP * ITEM_SCALE * float(lines);
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = m_fContentLength;
}

void FreeCompanyGetItemHis::Release() {
    if (FreeCompanyBossInfoWindow* w = m_BossInfoWindow.get()) w->Release();
    for (const eng::Ref<Item_IconObj>& ref : m_ItemIconList)
        if (Item_IconObj* icon = ref.get()) icon->Release();
    m_ItemIconList.clear();
}

// ================================================================ screen

void FreeCompanyGetItemPopup::Awake() { Bind(); }

void FreeCompanyGetItemPopup::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_Tr = ui::Part(r, "m_ScrollArea/m_Tr");
}

// The button and the columns are set up on the first call only; later calls stop after the base
// class.
void FreeCompanyGetItemPopup::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    if (tk::TouchItem* back = m_BackBtn.get()) back->SetClick([] { UIManager::instance().TouchBackUIBtn(); });
    init();
}

void FreeCompanyGetItemPopup::DeviceBackBtn() {
    UIBase::DeviceBackBtn();
    UIManager::instance().TouchBackUIBtn();
}

void FreeCompanyGetItemPopup::backPopUp() {
    UIBase::backPopUp();
    Release();
}

void FreeCompanyGetItemPopup::init() {
    // Entry 0 of the list is not a boss to show, so the walk starts at 1.
    m_FreeCompanyList = FreeCompanyManager_2::instance().freeCompanyList();
    int32_t columns = 0;
    // Defeated bosses come first in the series; the first one standing ends the history.
    for (size_t i = 1; i < m_FreeCompanyList.size() && m_FreeCompanyList[i].bGetItem(); ++i)
        make_ListItem(m_FreeCompanyList[i], columns++);
    // Three columns give 350 * 3 + 10 = 1060, a little over the 1010 wide view.
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = GAP_X * float(columns) + kLengthPad;
}

void FreeCompanyGetItemPopup::make_ListItem(const FreeCompanyData& boss, int32_t column) {
    eng::Object* o = tk::Layouts::Instantiate(FreeCompanyGetItemHis::kLayout);
    FreeCompanyGetItemHis* his = o ? o->GetComponent<FreeCompanyGetItemHis>() : nullptr;
    if (!his) return;
    // Column 0 ends up at -300 - 45 = -345 once the offset of m_Tr is added; half of its 320 width
    // further left is -505, the view's left edge.
    m_ItemPos = {START_X + GAP_X * float(column), 0.f, 0.f};
    Place(o, m_Tr.get(), m_ItemPos);
    his->set_List(boss);
    m_FreeCompanyGetItemHis.emplace_back(his);
}

void FreeCompanyGetItemPopup::Release() {
    for (const eng::Ref<FreeCompanyGetItemHis>& ref : m_FreeCompanyGetItemHis)
        if (FreeCompanyGetItemHis* his = ref.get()) his->Release();
    m_FreeCompanyGetItemHis.clear();
}

// ================================================================ layouts

namespace {

eng::Object* BuildColumn() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("FreeCompanyGetItemHis");
    BuildFreeCompanyBossInfoWindow(root, {0.f, 90.f, 0.f});
    Layouts::SpriteNode(root, "GoldIcon", "Icon_Gold", {-60.f, -85.f, -1.f}, 32, 32);
    Layouts::Caption(root, "m_GetGoldText", {20.f, -85.f, -1.f});
    eng::Object* view = Layouts::Node(root, "m_ScrollArea", {0.f, -200.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 320.f;
    area->height = 170.f;
    eng::Object* icons = Layouts::Node(view, "m_Tr", {0.f, 5.f, 0.f});
    icons->transform().setLocalScale({FreeCompanyGetItemHis::ITEM_SCALE, FreeCompanyGetItemHis::ITEM_SCALE, 1.f});
    area->setContent(icons);
    // Added after the named children, because Bind looks them up once and does not try again.
    root->AddComponent<FreeCompanyGetItemHis>();
    return root;
}

eng::Object* BuildScreen() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("FreeCompanyGetItemUI");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 2.f}, 1020, 620);
    Layouts::Button(root, "m_BackBtn", {465.f, 278.f, -2.f}, 60.f, 50.f, "Common_Close");
    eng::Object* view = Layouts::Node(root, "m_ScrollArea", {0.f, 0.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->horizontal = true;
    area->width = 1010.f;
    area->height = 600.f;
    // Three columns fill the view, the first at its left edge.
    eng::Object* columns = Layouts::Node(view, "m_Tr", {-45.f, 0.f, 0.f});
    area->setContent(columns);
    root->AddComponent<FreeCompanyGetItemPopup>();
    return root;
}

}  // namespace

void RegisterFreeCompanyGetItemLayouts() {
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::FreeCompanyGetItemUI), &BuildScreen);
    tk::Layouts::RegisterDefault(FreeCompanyGetItemHis::kLayout, &BuildColumn);
}

namespace {
// Initialising this constant hands over the register function, so no other code has to call it by
// name.
const bool kLayoutsAdded = AddScreenLayouts("free_company/FreeCompanyGetItemPopup", &RegisterFreeCompanyGetItemLayouts);
}  // namespace
