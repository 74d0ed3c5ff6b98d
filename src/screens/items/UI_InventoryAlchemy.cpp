// The inventory's alchemy tab: the filter and sort bar, the bag count and expansion, and the
// dismantle mode, by the rules of the hero main screen's alchemy tab (UI_UnitBagAlchemyInfo).
// Here the bag icons are the grid's own, and viewItemList holds only the stones that pass.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/items/AlchemyRows.h"
#include "screens/items/UI_Inventory.h"
#include "screens/stages/StageUIParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using stageui::PartOf;

void Show(eng::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

std::shared_ptr<AlchemyData> BagStone(int32_t bagIndex) { return UserMain::instance().GetAlchemyData(bagIndex, -1); }

bool Picked(const Item_IconObj* icon) { return icon->IconSelectObj && icon->IconSelectObj->activeSelf(); }

void DropIcon(Item_IconObj* icon) {
    icon->Release();
    eng::Object* o = icon->object();
    o->SetActive(false);
    o->SetParent(nullptr, false);
    eng::Object::Destroy(o);
}

// Where the grid and its top mask sit: lower in tab 5, to make room for the sort bar.
constexpr float kScrollY = -70.f, kAlchemyScrollY = -111.f;
constexpr float kMaskY = 160.f, kAlchemyMaskY = 113.5f;

}  // namespace

void UI_Inventory::BindAlchemy() {
    eng::Object* root = object();
    for (size_t i = 0; i < 4; ++i) {
        const std::string n = "AlchemyBar/SortBtn" + std::to_string(i);
        BtnSorts[i] = PartOf<tk::TouchItem>(root, n);
        ImgBtnSortBgs[i] = PartOf<tk::Sprite>(root, n + "/Back");
        ImgTxtBtns[i] = PartOf<tk::Sprite>(root, n + "/Caption");
        ImgBtnArrows[i] = PartOf<tk::Sprite>(root, n + "/Arrow");
    }
    TxtBagCount = PartOf<tk::TextMesh>(root, "AlchemyBar/BagCount/TxtBagCount");
    BagPlusImgObj = root->Find("AlchemyBar/BagCount/BagPlusImgObj");
    BagPlusBtn = PartOf<tk::TouchItem>(root, "AlchemyBar/BagCount/BagPlusBtn");
    AlchemySelectDisInfoObj = root->Find("AlchemySelectDisInfoObj");
    DisScroll = PartOf<tk::ScrollArea>(root, "AlchemySelectDisInfoObj/DisScroll");
    DisGrid = PartOf<CustomGrid>(root, "AlchemySelectDisInfoObj/DisScroll/DisGrid");
    BtnDisProcess = PartOf<tk::TouchItem>(root, "AlchemySelectDisInfoObj/BtnDisProcess");
    BtnDisClose = PartOf<tk::TouchItem>(root, "AlchemySelectDisInfoObj/BtnDisClose");
    BtnSelectDis = PartOf<tk::TouchItem>(root, "AlchemySelectDisInfoObj/BtnSelectDis");
    TxtGetAlchemyPowder = PartOf<tk::TextMesh>(root, "AlchemySelectDisInfoObj/TxtGetAlchemyPowder");
    TxtDisInfo = PartOf<tk::TextMesh>(root, "AlchemySelectDisInfoObj/TxtDisInfo");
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

void UI_Inventory::SetAlchemySort(tk::TouchItem* button) {
    int32_t k = 0;
    for (size_t i = 0; i < BtnSorts.size(); ++i)
        if (BtnSorts[i].get() == button) k = int32_t(i);
    if (k == static_cast<int32_t>(alchemySortCurrentType)) SortUp[size_t(k)] = !SortUp[size_t(k)];
    else SetViewItemList(k);
    SetAlchemySortBtn(static_cast<AlchemySortType>(k));
}

void UI_Inventory::SetAlchemySortBtn(AlchemySortType type) {
    alchemySortCurrentType = type;
    for (size_t i = 0; i < 4; ++i) {
        const bool on = int32_t(i) == static_cast<int32_t>(type);
        if (ImgBtnSortBgs[i]) ImgBtnSortBgs[i]->setSpriteName(on ? "CommonButton_nOn" : "CommonButton_nOff");
        const eng::Color tint = on ? eng::Color::white() : eng::Color::gray();
        if (ImgTxtBtns[i]) ImgTxtBtns[i]->setColor(tint);
        if (ImgBtnArrows[i]) {
            ImgBtnArrows[i]->setColor(tint);
            ImgBtnArrows[i]->transform().setLocalEulerAngles({0.f, 0.f, SortUp[i] ? 0.f : 180.f});
        }
    }
    sort_Inven(true);
}

void UI_Inventory::SetAlchemyBagCount() {
    if (m_CurrentTapType != TapType::Alchemy) return;
    alchemybag::SetBagCountText(TxtBagCount.get(), BagPlusImgObj.get(), -11.2f, int32_t(viewItemList.size()));
}

void UI_Inventory::OnClick_BagPlus() {
    eng::Ref<UI_Inventory> self(this);
    alchemybag::AskBagExpansion([self] {
        if (UI_Inventory* me = self.get()) me->SetAlchemyBagCount();
    });
}

// ---------------------------------------------------------------- dismantle

void UI_Inventory::SetDisObjEnable(bool on) {
    isDisMenu = on;
    Show(AlchemySelectDisInfoObj.get(), on);
    Show(m_Cursor.get(), !on);
    if (on && TxtDisInfo) TxtDisInfo->setText(TextData::AlchemyUIText.get(25));
}

void UI_Inventory::RefreshDisInfoView() {
    if (TxtDisInfo) Show(TxtDisInfo->object(), alchemyDisList.empty());
}

void UI_Inventory::RefreshGetAlchemyPowderInfo() {
    if (TxtGetAlchemyPowder)
        TxtGetAlchemyPowder->setText(TextData::AlchemyUIText.get(26) + ":" +
                                     std::to_string(alchemybag::PowderOf(dicSelectAlchemyGradeCount)));
}

void UI_Inventory::RepositionPicks() {
    if (!DisGrid) return;
    DisGrid->Reposition();
    const int32_t perLine = std::max(1, DisGrid->MaxLine);
    const int32_t lines = (int32_t(alchemyDisList.size()) + perLine - 1) / perLine;
    if (DisScroll) DisScroll->contentHeight = DisGrid->CellHeight * float(lines);
}

void UI_Inventory::SelectDisItem(Item_IconObj* icon) {
    if (!icon || icon->type() != MoneyType::Alchemy) return;
    const auto stone = BagStone(icon->tableID());
    if (!stone) return;
    const bool picked = Picked(icon);
    if (picked) {
        alchemybag::UnpickGrade(dicSelectAlchemyGradeCount, stone->Grade());
        for (auto it = alchemyDisList.begin(); it != alchemyDisList.end();)
            if ((*it)->tableID() == icon->tableID()) {
                DropIcon(*it);
                it = alchemyDisList.erase(it);
            } else {
                ++it;
            }
    } else {
        alchemybag::PickGrade(dicSelectAlchemyGradeCount, stone->Grade());
        MakeDisItemIcon(icon->tableID(), icon->type());
    }
    RepositionPicks();
    icon->SelectIconView(!picked);
    RefreshGetAlchemyPowderInfo();
    RefreshDisInfoView();
}

void UI_Inventory::MakeDisItemIcon(int32_t bagIndex, MoneyType type) {
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(DisGrid ? DisGrid->object() : nullptr, {0.f, 0.f, 0.f});
    if (!icon) return;
    icon->transform().setLocalScale({0.7f, 0.7f, 1.f});
    icon->set_IconData(type, bagIndex, [this](Item_IconObj* i) { SelectDisItemRelease(i); }, -1, false);
    icon->GlowEffectOn(false);
    alchemyDisList.push_back(icon);
}

void UI_Inventory::SelectDisItemRelease(Item_IconObj* pick) {
    auto at = std::find(alchemyDisList.begin(), alchemyDisList.end(), pick);
    if (at == alchemyDisList.end()) return;
    for (Item_IconObj* icon : m_ItemList)
        if (icon->type() == MoneyType::Alchemy && icon->tableID() == pick->tableID()) icon->SelectIconView(false);
    if (const auto stone = BagStone(pick->tableID())) alchemybag::UnpickGrade(dicSelectAlchemyGradeCount, stone->Grade());
    alchemyDisList.erase(at);
    DropIcon(pick);
    RepositionPicks();
    RefreshGetAlchemyPowderInfo();
    RefreshDisInfoView();
}

void UI_Inventory::OnClick_SelectDis() {
    eng::Object* o = tk::Layouts::Instantiate(UI_AlchemyGradeSelectWindow::kLayout);
    auto* picker = o ? o->GetComponent<UI_AlchemyGradeSelectWindow>() : nullptr;
    if (!picker) {
        if (o) eng::Object::DestroyImmediate(o);
        platform::Log::Error("inventory: no grade picker layout");
        return;
    }
    o->SetParent(object(), false);
    o->transform().setLocalPosition({0.f, 0.f, kChildZ});
    eng::Ref<UI_Inventory> self(this);
    picker->SetData([self](const std::vector<eng::Object*>& checks) {
        if (UI_Inventory* me = self.get()) me->SelectDisResult(checks);
    });
}

void UI_Inventory::SelectDisResult(const std::vector<eng::Object*>& checks) {
    for (size_t k = 0; k < checks.size(); ++k) {
        const bool marked = checks[k] && checks[k]->activeSelf();
        for (Item_IconObj* icon : viewItemList) {
            if (icon->type() != MoneyType::Alchemy) continue;
            const auto stone = BagStone(icon->tableID());
            if (!stone || static_cast<int32_t>(stone->Grade()) != int32_t(k) + 1) continue;
            if (Picked(icon) != marked) SelectDisItem(icon);
        }
    }
}

void UI_Inventory::OnClick_DisProcess() {
    if (alchemyDisList.empty()) {
        PopUpManager::instance().addAlertPopDialog(TextData::AlchemyUIText.get(25));
        return;
    }
    const std::string text = CsFormat(TextData::AlchemyUIText.get(31), {alchemybag::GradeLines(dicSelectAlchemyGradeCount),
                                                                        alchemybag::PowderOf(dicSelectAlchemyGradeCount)});
    eng::Ref<UI_Inventory> self(this);
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", text, [self](PopResult r, const PopupParam&) {
                                              if (UI_Inventory* me = self.get()) me->DisProcessResult(r);
                                          }));
}

void UI_Inventory::DisProcessResult(PopResult result) {
    if (result != PopResult::Yes || alchemyDisList.empty()) return;
    std::vector<int32_t> ids;
    for (Item_IconObj* pick : alchemyDisList) ids.push_back(pick->tableID());
    eng::Ref<UI_Inventory> self(this);
    NetManager::instance().SendAlchemysDis(MoneyType::AlchemyPowder, ids, [self](const JsonValue& reply) {
        if (UI_Inventory* me = self.get()) me->ReceiveDis(reply);
    });
}

void UI_Inventory::ReceiveDis(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    int64_t total = 0;
    const int64_t old = user.playerPoint(MoneyType::AlchemyPowder);
    const bool known = reply.is_object() && reply.contains("AcmPwd") && JsonDecode::TryToLong(reply["AcmPwd"], total);
    if (known) user.updateSeverPoint(MoneyType::AlchemyPowder, total);
    else platform::Log::Error("inventory: the dismantle reply's \"AcmPwd\" is missing or not a number; the total is kept");
    std::vector<int32_t> ids;
    for (Item_IconObj* pick : alchemyDisList) ids.push_back(pick->tableID());
    for (int32_t id : ids) ItemSellRecieveDel(id, MoneyType::Alchemy, 0);
    for (Item_IconObj* pick : alchemyDisList) DropIcon(pick);
    alchemyDisList.clear();
    RepositionPicks();
    InitSelectAlchemyGradeCount();
    RefreshGetAlchemyPowderInfo();
    RefreshDisInfoView();
    if (known) UIManager::instance().make_GetItemPopup(GetItemData(MoneyType::AlchemyPowder, 0, total - old, -1));
}

void UI_Inventory::OnClick_DisClose() {
    for (Item_IconObj* icon : m_ItemList) icon->SelectIconView(false);
    for (Item_IconObj* pick : alchemyDisList) DropIcon(pick);
    alchemyDisList.clear();
    RepositionPicks();
    dicSelectAlchemyGradeCount.clear();
    SetDisObjEnable(false);
}

// ---------------------------------------------------------------- layout

void BuildInventoryAlchemyParts(eng::Object* root) {
    using tk::Layouts;
    Layouts::Node(root, "InvenBackObj", {-40.f, -70.f, 5.f});
    Layouts::SpriteNode(root, "AlchemyBackObj", "AlchemyBG", {-40.f, -70.f, 5.f}, 530, 470)->SetActive(false);
    Layouts::Node(root, "TopMaskObj", {-40.f, kMaskY, -10.f});
    eng::Object* bar = Layouts::Node(root, "AlchemyBar", {-40.f, 152.f, -2.f});
    for (int i = 0; i < 4; ++i) {
        eng::Object* b = Layouts::Button(bar, "SortBtn" + std::to_string(i), {-230.f + 70.f * float(i), 0.f, 0.f}, 66.f, 36.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 1.f}, 66, 36);
        Layouts::SpriteNode(b, "Caption", "AlchemySort_" + std::to_string(i), {-6.f, 0.f, -1.f}, 40, 22);
        Layouts::SpriteNode(b, "Arrow", "CommonIcon_22", {24.f, 0.f, -1.f}, 14, 14);
    }
    eng::Object* count = Layouts::Node(bar, "BagCount", {170.f, 0.f, 0.f});
    Layouts::Label(count, "TxtBagCount", {0.f, 0.f, -1.f});
    Layouts::SpriteNode(count, "BagPlusImgObj", "Common_Plus", {40.f, 0.f, -1.f}, 26, 26);
    Layouts::Button(count, "BagPlusBtn", {0.f, 0.f, -2.f}, 110.f, 36.f);
    bar->SetActive(false);
    eng::Object* dis = Layouts::Node(root, "AlchemySelectDisInfoObj", {330.f, 0.f, -30.f});
    Layouts::SpriteNode(dis, "Back", "CommonBG_Pop", {0.f, 0.f, 1.f}, 300, 480);
    eng::Object* scroll = Layouts::Node(dis, "DisScroll", {-120.f, 190.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 280.f;
    area->height = 250.f;
    eng::Object* grid = Layouts::Node(scroll, "DisGrid");
    auto* g = grid->AddComponent<CustomGrid>();
    g->CellWidth = 62.f;
    g->CellHeight = 62.f;
    g->MaxLine = 4;
    area->setContent(grid);
    Layouts::Label(dis, "TxtDisInfo", {0.f, 80.f, -1.f});
    Layouts::Label(dis, "TxtGetAlchemyPowder", {0.f, -100.f, -1.f});
    Layouts::Button(dis, "BtnSelectDis", {-95.f, -180.f, -1.f}, 90.f, 44.f, "ButtonText_AlchemyGrade");
    Layouts::Button(dis, "BtnDisProcess", {0.f, -180.f, -1.f}, 90.f, 44.f, "ButtonText_AlchemyDis");
    Layouts::Button(dis, "BtnDisClose", {95.f, -180.f, -1.f}, 90.f, 44.f, "ButtonText_Close");
    dis->SetActive(false);
}
