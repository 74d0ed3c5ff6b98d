/*
 * Shows one repeatable package offer and runs its purchase. BringIn looks up the table rows, binds
 * the widgets and prepares the StorePurchase; init then fills in texts, item lines and prices and
 * starts loading the picture. A buy tap goes through TouchBuy to paymentPopUpResultDel, which
 * hands the product row to the purchase; the purchase's hooks apply the reply and close the
 * screen. Closing runs Release, which gives back the picture and the lines.
 */
#include "shop/store/screens/OverlapPackageUI.h"

#include "app/AssetManager.h"
#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "shop/store/screens/LevelPackageUI.h"
#include "shop/store/StorePurchase.h"
#include "shop/store/screens/CashShopScreen.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

// The m_bInit guard lets the setup run once per object; a second call would add the click handlers
// and item lines again.
void OverlapPackageUI::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    // 1
    m_nPackageNum = int32_t(uiInfoType()) - 150;
    TableDataManager& tables = TableDataManager::instance();
    if (!tables.List_overlap_packages.empty()) m_LevelPackageTable = tables.List_overlap_packages.front();
    // The key is the screen number less 150, so screen 152 looks up product 2. Without a row the
    // screen still opens, but with no VIP points, lines or prices, and a buy tap ends in
    // paymentPopUpResultDel without a purchase.
    if (const CashStoreData* row = tables.get_CashStoreData(MoneyType::OvlPkg, m_nPackageNum)) m_CashStoreData = *row;
    else platform::Log::Error("m_CashStoreData  is NULL");
    eng::Object* r = object();
    m_BuyBtn = ui::Part<tk::TouchItem>(r, "m_BuyBtn");
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_NotTodayBtn = ui::Part<tk::TouchItem>(r, "m_NotTodayBtn");
    m_todayNotShowText = ui::Part<tk::TextMesh>(r, "m_NotTodayBtn/m_todayNotShowText");
    m_GLvPointText = ui::Part<tk::TextMesh>(r, "m_GLvPointText");
    m_OriPriceText = ui::Part<tk::TextMesh>(r, "m_OriPriceText");
    m_SalePriceText = ui::Part<tk::TextMesh>(r, "m_BuyBtn/m_SalePriceText");
    m_CheckIcon = ui::Part(r, "m_CheckIcon");
    m_GetItemTr = ui::Part(r, "m_GetItemTr");
    m_TitleTextImg = ui::Part<tk::Sprite>(r, "m_TitleTextImg");
    m_UnitBackImg = ui::Part<tk::Sprite>(r, "m_UnitBackImg");
    m_InfoText = ui::Part<tk::TextMesh>(r, "m_InfoText");
    if (tk::TouchItem* back = m_BackBtn.get()) back->AddClick([] { UIManager::instance().TouchBackUIBtn(); });
    ui::Bind(m_BuyBtn, this, &OverlapPackageUI::TouchBuyBtn);
    ui::Bind(m_NotTodayBtn, this, &OverlapPackageUI::TouchTodayNotShoBtn);

    StorePurchase::Hooks hooks;
    hooks.applyReply = [](const JsonValue& reply) { LevelPackageUI::update_LevelPackage(reply); };
    // Closes only while this screen is the current one; otherwise the back call would act on
    // whatever screen is in front.
    hooks.closing = ui::Reply(this, [](OverlapPackageUI& s) {
        if (UIManager::instance().NowUiBase() == &s) UIManager::instance().TouchBackUIBtn();
    });
    m_Purchase = StorePurchase::Make(0, std::move(hooks));
    // Comes last because init reads the widgets and rows set above.
    init();
}

void OverlapPackageUI::init() {
    // 1, 2
    ui::SetSprite(m_TitleTextImg, StringFormat(TextDataShared::ImageText, kTitleImage));
    ui::SetText(m_GLvPointText, m_CashStoreData ? std::to_string(m_CashStoreData->vipPoint()) : std::string());
    ui::SetLabel(m_todayNotShowText, TextData::GlovalText.get(32));
    // 3
    int k = 0;
    if (m_LevelPackageTable && m_CashStoreData)
        for (const GetItemData& item : m_LevelPackageTable->getItemList()) {
            // Skipped entries don't advance k, so the row of icons has no gaps.
            if (item.itemIconType() == MoneyType::None) continue;
            eng::Object* o = tk::Layouts::Instantiate(LevelPackageListItem::kLayout);
            auto* line = o ? o->GetComponent<LevelPackageListItem>() : nullptr;
            if (!line) {
                if (o) eng::Object::Destroy(o);
                continue;
            }
            o->SetParent(m_GetItemTr.get() ? m_GetItemTr.get() : object(), false);
            o->setName("Item" + std::to_string(k));
            // Lines run leftwards from the parent: the first at 0, the third two gaps to its left.
            o->transform().setLocalPosition({-kListGap * float(k), 0.f, 0.f});
            o->transform().setLocalScale(eng::Vector3::one());
            line->set_ItemData(item, false);
            m_LevelPackageItemList.push_back(line);
            ++k;
        }
    // 4
    if (m_CashStoreData && m_LevelPackageTable) {
        const int32_t multiplier = m_LevelPackageTable->VmCh();
        // One multiplier serves both cases. With VmCh 3, a store price of 1.99 is crossed out as
        // 5.97; without a store price, the cash number times 3 is used.
        const packageprice::Texts prices = packageprice::For(*m_CashStoreData, multiplier, multiplier);
        ui::SetLabel(m_OriPriceText, prices.crossed);
        ui::SetLabel(m_SalePriceText, prices.sale);
    } else {
        ui::SetText(m_OriPriceText, std::string());
        ui::SetText(m_SalePriceText, std::string());
    }
    // 5
    set_BuyBtnState();
    // 6
    ui::Show(m_UnitBackImg, false);
    // The sprite stays hidden until its picture arrives. The kept name serves both the check in
    // the callback and the release of the asset.
    m_sImgName = AssetManager::instance().LoadLevelPackageTex(m_nPackageNum, ui::Reply(this, &OverlapPackageUI::loadLevelPackageEndDel));
}

// Never shows the package as bought, since it can be bought again.
void OverlapPackageUI::set_BuyBtnState() {
    if (tk::TouchItem* buy = m_BuyBtn.get()) buy->setEnabled(true);
    ui::Show(m_CheckIcon, false);
}

// Release empties m_sImgName, so a named picture that arrives later no longer matches and is left
// alone.
void OverlapPackageUI::loadLevelPackageEndDel(const std::string& name) {
    packagelayout::ShowLoadedTexture(m_UnitBackImg.get(), name, m_sImgName);
}

void OverlapPackageUI::TouchBuyBtn() {
    // Passes Yes directly, so the purchase starts without a question popup.
    StorePurchase::TouchBuy(m_Purchase.get(), [this] { paymentPopUpResultDel(PopResult::Yes, PopupParam()); });
}

void OverlapPackageUI::paymentPopUpResultDel(PopResult answer, const PopupParam& param) {
    if (!m_Purchase || !m_CashStoreData) return;
    // The product must be set before the answer is passed on, as the purchase was made without
    // this row.
    m_Purchase->setProduct(*m_CashStoreData);
    m_Purchase->paymentPopUpResultDel(answer, param);
}

// False holds the back key while a purchase is running.
bool OverlapPackageUI::Check_BackKeyEvent() { return !(m_Purchase && m_Purchase->busy()); }

void OverlapPackageUI::TouchTodayNotShoBtn() {
    if (m_Purchase && m_Purchase->busy()) return;
    // Stores today's value, not a plain flag, so the entry can be told apart from another day's.
    platform::Settings::instance().SetInt(UserMain::instance().get_OverlapPackageSaveName(), TimeManager::get_TodayValue());
    UIManager::instance().TouchBackUIBtn();
}

void OverlapPackageUI::backPopUp() {
    UIBase::backPopUp();
    Release();
}

void OverlapPackageUI::Release() {
    // The sprite lets go of the picture before the asset is released. Clearing the name afterwards
    // keeps a second Release from releasing it twice.
    if (tk::Sprite* back = m_UnitBackImg.get()) back->setSpriteName(std::string());
    if (!m_sImgName.empty()) {
        AssetManager::instance().ReleaseAsset(m_sImgName);
        m_sImgName.clear();
    }
    for (const eng::Ref<LevelPackageListItem>& ref : m_LevelPackageItemList)
        if (LevelPackageListItem* line = ref.get()) line->Release();
    m_LevelPackageItemList.clear();
}

namespace {

using storelayout::CentredLabel;

// Node names here must match the paths BringIn looks up; Frame supplies the shared buttons and
// price texts.
void RegisterOverlapLayouts() {
    using tk::Layouts;
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::OverlapPackageUI), [] {
        eng::Object* root = packagelayout::Frame("OverlapPackageUI", true);
        // At depth -2.5 the picture lies behind the title and item lines at -3.
        Layouts::SpriteNode(root, "m_UnitBackImg", "", {0.f, -20.f, -2.5f}, 1000, 560);
        Layouts::SpriteNode(root, "m_TitleTextImg", "", {0.f, 185.f, -3.f}, 420, 70);
        CentredLabel(root, "m_InfoText", {0.f, 130.f, -3.f}, 700);
        Layouts::Node(root, "m_GetItemTr", {224.f, 40.f, -3.f});
        root->AddComponent<OverlapPackageUI>();
        return root;
    });
}

const bool kLayoutsAdded = AddScreenLayouts("shop/OverlapPackageUI", &RegisterOverlapLayouts);

}  // namespace
