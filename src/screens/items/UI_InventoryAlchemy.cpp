// The inventory's alchemy tab: the filter and sort bar, the bag count and expansion, and the
// dismantle mode, by the rules of the hero main screen's alchemy tab (UI_UnitBagAlchemyInfo).
// Here the bag icons are the grid's own, and viewItemList holds only the stones that pass.
#include <array>

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "screens/items/UI_Inventory.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "data/rows/GetItemData.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {


using ui::Show;

// Where the grid and its top mask sit: lower in tab 5, to make room for the sort bar.
constexpr float kScrollY = -70.f, kAlchemyScrollY = -111.f;
// The alchemy tab moves the grid down by 41 (-70 to -111) and the mask by 46.5 (160 to 113.5).
// BuildInventoryAlchemyParts places the mask at kMaskY, so the layout starts out as the other tabs
// need it.
constexpr float kMaskY = 160.f, kAlchemyMaskY = 113.5f;

}  // namespace

// The paths must match the names given in BuildInventoryAlchemyParts. The index of a sort button
// doubles as its AlchemySortType value in SetAlchemySort, so the order of the four buttons is part
// of the contract.
void UI_Inventory::BindAlchemy() {
    eng::Object* root = object();
    for (size_t i = 0; i < 4; ++i) {
        const std::string n = "AlchemyBar/SortBtn" + std::to_string(i);
        BtnSorts[i] = ui::Find<tk::TouchItem>(root, n);
        ImgBtnSortBgs[i] = ui::Find<tk::Sprite>(root, n + "/Back");
        ImgTxtBtns[i] = ui::Find<tk::Sprite>(root, n + "/Caption");
        ImgBtnArrows[i] = ui::Find<tk::Sprite>(root, n + "/Arrow");
    }
    TxtBagCount = ui::Find<tk::TextMesh>(root, "AlchemyBar/BagCount/TxtBagCount");
    BagPlusImgObj = root->Find("AlchemyBar/BagCount/BagPlusImgObj");
    BagPlusBtn = ui::Find<tk::TouchItem>(root, "AlchemyBar/BagCount/BagPlusBtn");
    AlchemySelectDisInfoObj = root->Find("AlchemySelectDisInfoObj");
    DisScroll = ui::Find<tk::ScrollArea>(root, "AlchemySelectDisInfoObj/DisScroll");
    DisGrid = ui::Find<CustomGrid>(root, "AlchemySelectDisInfoObj/DisScroll/Content/DisGrid");
    BtnDisProcess = ui::Find<tk::TouchItem>(root, "AlchemySelectDisInfoObj/BtnDisProcess");
    BtnDisClose = ui::Find<tk::TouchItem>(root, "AlchemySelectDisInfoObj/BtnDisClose");
    BtnSelectDis = ui::Find<tk::TouchItem>(root, "AlchemySelectDisInfoObj/BtnSelectDis");
    TxtGetAlchemyPowder = ui::Find<tk::TextMesh>(root, "AlchemySelectDisInfoObj/TxtGetAlchemyPowder");
    TxtDisInfo = ui::Find<tk::TextMesh>(root, "AlchemySelectDisInfoObj/TxtDisInfo");
    InvenBackObj = root->Find("InvenBackObj");
    AlchemyBackObj = root->Find("AlchemyBackObj");
    ScrollableAreaObj = root->Find("Scroll");
    TopMaskObj = root->Find("TopMaskObj");
}

void UI_Inventory::SetAlchemyInfo(TapType tab) {
    const bool alchemy = tab == TapType::Alchemy;
    Show(AlchemyBackObj.get(), alchemy);
    Show(InvenBackObj.get(), !alchemy);
    Show(object()->Find("AlchemyBar"), alchemy);
    if (ScrollableAreaObj) ScrollableAreaObj->transform().setLocalPosition({-40.f, alchemy ? kAlchemyScrollY : kScrollY, -1.f});
    if (TopMaskObj) TopMaskObj->transform().setLocalPosition({-40.f, alchemy ? kAlchemyMaskY : kMaskY, -10.f});
}

// The place of the pressed button in BtnSorts gives the sort type. With type 0 active, a press on
// button 2 filters anew and sorts by type 2; a second press on it only turns its direction round.
void UI_Inventory::SetAlchemySort(tk::TouchItem* button) {
    int32_t k = 0;
    for (size_t i = 0; i < BtnSorts.size(); ++i)
        if (BtnSorts[i].get() == button) k = int32_t(i);
    // PressSort must see the type that was active before this press. SetAlchemySortBtn overwrites
    // it, so calling that first would make each press look like a press on the active button.
    if (alchemybag::PressSort(k, alchemySortCurrentType, SortUp)) SetViewItemList(k);
    SetAlchemySortBtn(static_cast<AlchemySortType>(k));
}

void UI_Inventory::SetAlchemySortBtn(AlchemySortType type) {
    alchemySortCurrentType = type;
    // Unwraps the references into the plain pointers DrawSortBar takes; a sprite that was not
    // found becomes null, which DrawSortBar skips.
    auto raw = [](const std::array<eng::Ref<tk::Sprite>, 4>& refs) {
        return std::array<tk::Sprite*, 4>{refs[0].get(), refs[1].get(), refs[2].get(), refs[3].get()};
    };
    alchemybag::DrawSortBar(raw(ImgBtnSortBgs), raw(ImgTxtBtns), raw(ImgBtnArrows), SortUp, type);
    sort_Inven(true);
}

// The answer to a bag expansion can come after the player has changed tabs, hence the check. The
// number shown is that of the stones passing the filter, set against the size of the whole bag.
void UI_Inventory::SetAlchemyBagCount() {
    if (m_CurrentTapType != TapType::Alchemy) return;
    alchemybag::SetBagCountText(TxtBagCount.get(), BagPlusImgObj.get(), -11.2f, int32_t(viewItemList.size()));
}

void UI_Inventory::OnClick_BagPlus() {
    alchemybag::AskBagExpansion(ui::Reply(this, &UI_Inventory::SetAlchemyBagCount));
}

// ---------------------------------------------------------------- dismantle

void UI_Inventory::SetDisObjEnable(bool on) {
    // The panel and the grid's cursor are switched in opposition, so the cursor is hidden for as
    // long as the dismantle mode lasts.
    isDisMenu = on;
    Show(AlchemySelectDisInfoObj.get(), on);
    Show(m_Cursor.get(), !on);
    if (on && TxtDisInfo) TxtDisInfo->setText(TextData::AlchemyUIText.get(25));
}

void UI_Inventory::RefreshDisInfoView() {
    if (TxtDisInfo) Show(TxtDisInfo->object(), alchemyDisList.empty());
}

// Works from the grade counts and not from the pick icons, so the counts have to be up to date
// before this is called.
void UI_Inventory::RefreshGetAlchemyPowderInfo() {
    if (TxtGetAlchemyPowder) TxtGetAlchemyPowder->setText(alchemybag::PowderLine(dicSelectAlchemyGradeCount));
}

void UI_Inventory::RepositionPicks() { alchemybag::RepositionPicks(DisGrid.get(), DisScroll.get(), alchemyDisList.size()); }

// Picks the stone or takes the pick back, depending on the mark on its bag icon. The layout, the
// powder line and the hint are refreshed afterwards because they read the list and the counts that
// TogglePick changes.
void UI_Inventory::SelectDisItem(Item_IconObj* icon) {
    if (!icon || icon->type() != MoneyType::Alchemy) return;
    alchemybag::TogglePick(icon, alchemyDisList, dicSelectAlchemyGradeCount,
                           [this](int32_t bagIndex, MoneyType type) { MakeDisItemIcon(bagIndex, type); });
    RepositionPicks();
    RefreshGetAlchemyPowderInfo();
    RefreshDisInfoView();
}

void UI_Inventory::MakeDisItemIcon(int32_t bagIndex, MoneyType type) {
    if (Item_IconObj* pick = alchemybag::MakePick(DisGrid.get(), bagIndex, type, 0.7f, [this](Item_IconObj* i) { SelectDisItemRelease(i); }))
        alchemyDisList.push_back(pick);
}

// Hands over m_ItemList and not viewItemList: a stone picked under one filter can be released
// under another, and its bag icon must lose the mark even while the filter leaves it out. The pick
// is destroyed by a successful release and must not be used afterwards.
void UI_Inventory::SelectDisItemRelease(Item_IconObj* pick) {
    if (!alchemybag::ReleasePick(pick, alchemyDisList, dicSelectAlchemyGradeCount, m_ItemList)) return;
    RepositionPicks();
    RefreshGetAlchemyPowderInfo();
    RefreshDisInfoView();
}

void UI_Inventory::OnClick_SelectDis() {
    alchemybag::OpenGradePicker(object(), kChildZ, ui::Reply(this, &UI_Inventory::SelectDisResult));
}

void UI_Inventory::SelectDisResult(const std::vector<eng::Object*>& checks) {
    // Only the stones the filter shows: viewItemList holds no other.
    alchemybag::ApplyGradeMarks(checks, viewItemList, [this](Item_IconObj* icon) { SelectDisItem(icon); });
}

// With no picks AskDismantle shows an alert and DisProcessResult is not called.
void UI_Inventory::OnClick_DisProcess() {
    alchemybag::AskDismantle(alchemyDisList, dicSelectAlchemyGradeCount, ui::Reply(this, &UI_Inventory::DisProcessResult));
}

// The list is tested again because the answer comes later than the question, and the picks may be
// gone by then.
void UI_Inventory::DisProcessResult(PopResult result) {
    if (result != PopResult::Yes || alchemyDisList.empty()) return;
    alchemybag::SendDismantle(alchemyDisList, ui::Reply(this, &UI_Inventory::ReceiveDis));
}

void UI_Inventory::ReceiveDis(const JsonValue& reply) {
    // The bag indexes are copied out first, since ClearPicks below destroys the icons that hold
    // them.
    std::vector<int32_t> ids;
    for (const eng::Ref<Item_IconObj>& ref : alchemyDisList)
        if (const Item_IconObj* pick = ref.get()) ids.push_back(pick->tableID());
    const std::optional<int64_t> gain = alchemybag::ApplyPowderReply(reply);
    for (int32_t id : ids) ItemSellRecieveDel(id, MoneyType::Alchemy, 0);
    alchemybag::ClearPicks(alchemyDisList);
    RepositionPicks();
    InitSelectAlchemyGradeCount();
    RefreshGetAlchemyPowderInfo();
    RefreshDisInfoView();
    // The popup shows the gain and not the new total, and is left out when the reply held no
    // readable total.
    if (gain) UIManager::instance().make_GetItemPopup(GetItemData(MoneyType::AlchemyPowder, 0, *gain, -1));
}

// Goes through m_ItemList so that marks on stones outside the current filter are cleared too. The
// mark is what TogglePick reads as the picked state: one left behind would turn the next tap into
// an unpick.
void UI_Inventory::OnClick_DisClose() {
    for (const eng::Ref<Item_IconObj>& ref : m_ItemList)
        if (Item_IconObj* icon = ref.get()) icon->SelectIconView(false);
    alchemybag::ClearPicks(alchemyDisList);
    RepositionPicks();
    // An empty count is a valid start for the next round: PickGrade adds a missing grade with 1.
    dicSelectAlchemyGradeCount.clear();
    SetDisObjEnable(false);
}

// ---------------------------------------------------------------- layout

void BuildInventoryAlchemyParts(eng::Object* root) {
    using tk::Layouts;
    // These names are the paths BindAlchemy looks up, so a rename has to be made in both places.
    // The alchemy background and the bar start hidden, as in the other tabs.
    Layouts::Node(root, "InvenBackObj", {-40.f, -70.f, 5.f});
    Layouts::SpriteNode(root, "AlchemyBackObj", "AlchemyBG", {-40.f, -70.f, 5.f}, 530, 470)->SetActive(false);
    Layouts::Node(root, "TopMaskObj", {-40.f, kMaskY, -10.f});
    eng::Object* bar = Layouts::Node(root, "AlchemyBar", {-40.f, 152.f, -2.f});
    for (int i = 0; i < 4; ++i) {
        // The buttons stand at x -230, -160, -90 and -20 within the bar; at 66 wide, a step of 70
        // leaves a gap of 4.
        eng::Object* b = Layouts::Button(bar, "SortBtn" + std::to_string(i), {-230.f + 70.f * float(i), 0.f, 0.f}, 66.f, 36.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 1.f}, 66, 36);
        Layouts::SpriteNode(b, "Caption", "AlchemySort_" + std::to_string(i), {-6.f, 0.f, -1.f}, 40, 22);
        Layouts::SpriteNode(b, "Arrow", "CommonIcon_22", {24.f, 0.f, -1.f}, 14, 14);
    }
    eng::Object* count = Layouts::Node(bar, "BagCount", {170.f, 0.f, 0.f});
    Layouts::Label(count, "TxtBagCount", {0.f, 0.f, -1.f});
    Layouts::SpriteNode(count, "BagPlusImgObj", "Common_Plus", {40.f, 0.f, -1.f}, 26, 26);
    // The touch area spans x -55 to 55 and so takes in the plus sign, which spans 27 to 53: a tap
    // on the number or on the plus does the same.
    Layouts::Button(count, "BagPlusBtn", {0.f, 0.f, -2.f}, 110.f, 36.f);
    bar->SetActive(false);
    eng::Object* dis = Layouts::Node(root, "AlchemySelectDisInfoObj", {330.f, 0.f, -30.f});
    Layouts::SpriteNode(dis, "Back", "CommonBG_Pop", {0.f, 0.f, 1.f}, 300, 480);
    // At the centre of its view (it takes touches over its rectangle), its content's corner moved
    // to the view's.
    eng::Object* scroll = Layouts::Node(dis, "DisScroll", {0.f, 70.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 280.f;
    area->height = 250.f;
    eng::Object* content = Layouts::Node(scroll, "Content");
    eng::Object* grid = Layouts::Node(content, "DisGrid", {-105.f, 95.f, 0.f});
    auto* g = grid->AddComponent<CustomGrid>();
    g->CellWidth = 62.f;
    g->CellHeight = 62.f;
    // MaxLine is the number of icons in a line: RepositionPicks divides by it to get the content
    // height. Four cells of 62 take 248 of the 280 wide view.
    g->MaxLine = 4;
    area->setContent(content);
    Layouts::Label(dis, "TxtDisInfo", {-130.f, 100.f, -1.f});
    Layouts::Label(dis, "TxtGetAlchemyPowder", {-130.f, -100.f, -1.f});
    Layouts::Button(dis, "BtnSelectDis", {-95.f, -180.f, -1.f}, 90.f, 44.f, "ButtonText_AlchemyGrade");
    Layouts::Button(dis, "BtnDisProcess", {0.f, -180.f, -1.f}, 90.f, 44.f, "ButtonText_AlchemyDis");
    Layouts::Button(dis, "BtnDisClose", {95.f, -180.f, -1.f}, 90.f, 44.f, "ButtonText_Close");
    dis->SetActive(false);
}
