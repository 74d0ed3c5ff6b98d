#include "shop/store/CashShopUI.h"

#include <algorithm>

#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "shop/store/StorePurchase.h"
#include "shop/store/screens/CashShopScreen.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/TextLabel.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

// The products the package screens sell never show here.
bool PackageProduct(MoneyType type) {
    return type == MoneyType::GrowPay || type == MoneyType::PackageCash || type == MoneyType::LevelPackage ||
           type == MoneyType::OvlPkg;
}

int32_t TopVipLevel() {
    int32_t top = 0;
    for (const auto& [level, row] : TableDataManager::instance().Dic_VIPTable) top = std::max(top, row.vipLv());
    return top;
}

}  // namespace

void CashShopUI::goToGoBellShop() {
    UIBase* top = UIManager::instance().NowUiBase();
    auto* shop = dynamic_cast<CashShopUI*>(top);
    if (!shop || shop->m_Tab == CashShopType::DiaShop) return;
    shop->set_Tab(CashShopType::DiaShop);
}

void CashShopUI::BringIn() {
    UIBase::BringIn();
    UIManager::instance().hide_BotBtn(true);
    if (!m_bFirstShown) {
        m_bFirstShown = true;
        eng::Object* r = object();
        for (int i = 0; i < kTabCount; ++i) {
            const std::string tab = "TabBar/Tab" + std::to_string(i);
            m_TabBtn[size_t(i)] = ui::Part<tk::TouchItem>(r, tab);
            m_TabBack[size_t(i)] = ui::Part<tk::Sprite>(r, tab + "/Back");
            m_TabInfo[size_t(i)] = ui::Part(r, "Info" + std::to_string(i));
            ui::Bind(m_TabBtn[size_t(i)], this, [i](CashShopUI& s) { s.set_Tab(CashShopType(i)); });
        }
        m_VipTitleBack = ui::Part(r, "VipTitleBack");
        m_VipLevelText = ui::Part<tk::TextMesh>(r, "VipTitleBack/VipLevelText");
        m_VipPointText = ui::Part<tk::TextMesh>(r, "VipTitleBack/VipPointText");
        m_NextLevelText = ui::Part<tk::TextMesh>(r, "VipTitleBack/GuideObj/NextLevelText");
        m_GuideObj = ui::Part(r, "VipTitleBack/GuideObj");
        m_VipBar = ui::Part<tk::Sprite>(r, "VipTitleBack/VipBar");
        m_VipBenefitBtn = ui::Part<tk::TouchItem>(r, "VipTitleBack/VipBenefitBtn");
        m_ScrollArea = ui::Part<tk::ScrollArea>(r, "ShopScroll");
        m_ListTr = ui::Part(r, "ShopScroll/ListTr");
        ui::SetLabel(ui::Part<tk::TextMesh>(r, "VipTitleBack/GradeLabel").get(), TextData::ShopUIText.get(14));
        ui::Bind(m_VipBenefitBtn, this, [](CashShopUI& s) {
            PopupData data(PopupType::None, std::string());
            eng::Ref<CashShopUI> self(&s);
            data.set_IntDel([self](int index) {
                if (CashShopUI* shop = self.get()) shop->buyVIPSpShopDel(index);
            });
            PopUpManager::instance().addPopDialog(PopUpUI::VIPBenefitGuide2, std::move(data));
        });

        eng::Ref<CashShopUI> self(this);
        StorePurchase::Hooks hooks;
        hooks.remember = [self] {
            if (CashShopUI* s = self.get()) s->RememberOffer();
        };
        hooks.afterApply = [self] {
            if (CashShopUI* s = self.get()) s->AfterApply();
        };
        hooks.toastText = [self] {
            CashShopUI* s = self.get();
            const bool pass = s && s->m_Purchase->product() && CashShopListItem::IsPass(s->m_Purchase->product()->itemType());
            return TextData::PopUpText.get(pass ? 64 : 63);
        };
        hooks.afterToast = [self] {
            if (CashShopUI* s = self.get()) s->AfterToast();
        };
        m_Purchase = StorePurchase::Make(0, std::move(hooks));
        updateVipInfo();
        ShowTab();
        EventManager::instance().set_VIPShopData();
    } else if (m_Tab == CashShopType::DiaShop) {
        updateVipInfo();
    }
    SetTopBar();
    PopUpManager::instance().releaseAllPopUp();
}

bool CashShopUI::Check_BackKeyEvent() { return !(m_Purchase && m_Purchase->busy()); }

void CashShopUI::backPopUp() {
    UIBase::backPopUp();
    m_DiaRows.clear();
}

void CashShopUI::SetTopBar() {
    UIManager::instance().SetTopUserKind(m_Tab == CashShopType::SoStnShop ? TopUIType::GoBell_Gold_SvBell
                                                                          : TopUIType::GoBell_Gold_WtBell);
}

void CashShopUI::set_Tab(CashShopType tab) {
    if (int(tab) < 0 || int(tab) >= kTabCount) tab = CashShopType::DiaShop;
    if (tab == m_Tab || (m_Purchase && m_Purchase->busy())) return;
    m_Tab = tab;
    ShowTab();
}

void CashShopUI::ShowTab() {
    const int t = int(m_Tab);
    ui::Show(m_VipTitleBack, m_Tab != CashShopType::SoStnShop);
    for (int i = 0; i < kTabCount; ++i) {
        ui::Show(m_TabInfo[size_t(i)], i == t);
        if (eng::Object* tabObj = ui::ObjectOf(m_TabBtn[size_t(i)])) {
            const float s = i == t ? 1.f : 0.9f;
            tabObj->transform().setLocalScale({s, s, 1.f});
        }
        ui::SetSprite(m_TabBack[size_t(i)], i == t ? kTabOn : kTabOff);
    }
    SetTopBar();
    for (CashShopListItem* row : m_DiaRows) ui::Show(row, false);
    if (m_ScrollArea) {
        m_ScrollArea->contentHeight = 0.f;
        m_ScrollArea->SetScroll(0.f);
    }
    size_t shown = 0;
    if (m_Tab == CashShopType::DiaShop) {
        if (m_DiaRows.empty()) MakeDiaRows();
        for (CashShopListItem* row : m_DiaRows) ui::Show(row, true);
        if (m_ScrollArea) m_ScrollArea->contentHeight = TERM * float(m_DiaRows.size());
        shown = m_DiaRows.size();
    }
    if (onTrace) onTrace("cashshop: tab " + std::to_string(t) + ", " + std::to_string(shown) + " rows");
}

void CashShopUI::MakeDiaRows() {
    std::vector<const CashStoreData*> products;
    const auto& table = TableDataManager::instance().get_CashStoreDic();
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [index, row] : table) {
            const bool isPass = CashShopListItem::IsPass(row.itemType());
            if (pass == 0 ? isPass : !isPass && !PackageProduct(row.itemType())) products.push_back(&row);
        }
    eng::Ref<CashShopUI> self(this);
    std::vector<eng::Object*> placed;
    for (const CashStoreData* product : products) {
        eng::Object* o = tk::Layouts::Instantiate(CashShopListItem::kLayout);
        if (!o) break;
        o->SetParent(m_ListTr.get(), false);
        o->setName("Product" + std::to_string(product->cashStoreIndex()));
        auto* row = o->GetComponent<CashShopListItem>();
        if (!row) {
            eng::Object::Destroy(o);
            continue;
        }
        row->set_Data(*product, [self](const CashStoreData& p) {
            if (CashShopUI* s = self.get()) s->listItemClickDel(p);
        });
        m_DiaRows.push_back(row);
        placed.push_back(o);
    }
    PlaceRows(placed);
}

void CashShopUI::PlaceRows(std::vector<eng::Object*> rows) {
    for (size_t i = 0; i < rows.size(); ++i) rows[i]->transform().setLocalPosition({float(i) * TERM + START_X, 0.f, 0.f});
    if (m_ScrollArea) m_ScrollArea->contentHeight = TERM * float(rows.size());
}

void CashShopUI::updateVipInfo() {
    const UserMain& user = UserMain::instance();
    const int32_t level = user.VIPLv();
    const int32_t next = std::clamp(level + 1, 0, TopVipLevel());
    const int32_t points = user.VIPPoint();
    const VIPTableData* row = TableDataManager::instance().get_VIPTableData(next);
    const int32_t needed = row ? row->needPoint() : 0;
    ui::SetText(m_VipLevelText, std::to_string(level));
    ui::Show(m_GuideObj, level < next);
    float width = BarWidth;
    if (level < next) {
        ui::SetText(m_VipPointText, StringFormat("{0} / {1}", points, needed));
        ui::SetLabel(m_NextLevelText, StringFormat("{0} {1}", StringFormat(TextData::ShopUIText.get(4), needed - points), level + 1));
        width = needed > 0 ? float(points) / float(needed) * BarWidth : 0.f;
    } else {
        ui::SetText(m_VipPointText, "MAX");
    }
    if (tk::Sprite* bar = m_VipBar.get()) {
        bar->object()->SetActive(width >= 30.f);
        if (width >= 30.f) bar->SetDimensions(int(std::min(width, BarWidth)), int(BarHeight));
    }
}

void CashShopUI::listItemClickDel(const CashStoreData& product) {
    if (!m_Purchase || m_Purchase->busy()) return;
    if (!GameData::InAppOn) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(39));
        return;
    }
    m_Purchase->setProduct(product);
    const MoneyType type = product.itemType();
    eng::Ref<CashShopUI> self(this);
    auto answer = [self](PopResult result, const PopupParam& param) {
        if (CashShopUI* s = self.get()) s->paymentPopUpResultDel(result, param);
    };
    if (type == MoneyType::MonthPay || type == MoneyType::AnySoulStnMonthPay) {
        if (CashShopListItem::PassActive(type)) return;
        const std::string first = StringFormat(TextData::PopUpText.get(51), product.itemName());
        const std::string second = StringFormat(TextData::PopUpText.get(type == MoneyType::MonthPay ? 52 : 106), product.itemCount(),
                                                CashShopListItem::PassPerDay(type), 30);
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop, PopupData(PopupType::Choise, std::string(), StringFormat("{0}\n\n{1}", first, second), answer));
        return;
    }
    if (type == MoneyType::PremiumMonthPay) {
        if (CashShopListItem::PassActive(type)) return;
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop,
            PopupData(PopupType::Choise, std::string(), StringFormat(TextData::ShopUIText.get(10), TextData::CashShopText.get(2)), answer));
        return;
    }
    paymentPopUpResultDel(PopResult::Yes, PopupParam());
}

void CashShopUI::paymentPopUpResultDel(PopResult answer, const PopupParam& param) {
    if (m_Purchase) m_Purchase->paymentPopUpResultDel(answer, param);
}

void CashShopUI::RememberOffer() { m_bOfferWasOpen = EventManager::instance().isPossibleFirstBuyPackage(); }

void CashShopUI::AfterApply() {
    if (EventManager::instance().isPossibleFirstBuyPackage() != m_bOfferWasOpen) m_bOfferChanged = true;
    updateVipInfo();
}

void CashShopUI::AfterToast() {
    const std::optional<CashStoreData>& product = m_Purchase->product();
    if (!product) return;
    EventManager::instance().update_BuyCashEventBuyFlag(product->itemType(), product->itemID(), 1);
    std::vector<eng::Object*> rows;
    for (CashShopListItem* row : m_DiaRows) {
        if (m_bOfferChanged || row->product().cashStoreIndex() == product->cashStoreIndex()) row->refresh();
        rows.push_back(row->object());
    }
    PlaceRows(rows);
}

void CashShopUI::buyVIPSpShopDel(int /*shopIndex*/) {}

// ================================================================ layouts

namespace {

void RegisterCashShopLayouts() {
    using tk::Layouts;
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::CashShopUI), [] {
        eng::Object* root = eng::Object::Create("UI_CashShop");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -40.f, 2.f}, 1060, 580);
        eng::Object* bar = Layouts::Node(root, "TabBar", {-230.f, 205.f, -1.f});
        const int tabTexts[CashShopUI::kTabCount] = {12, 15, 17, 7};
        for (int i = 0; i < CashShopUI::kTabCount; ++i) {
            eng::Object* tab = Layouts::Button(bar, "Tab" + std::to_string(i), {-270.f + 180.f * float(i), 0.f, 0.f}, 170.f, 56.f);
            Layouts::SpriteNode(tab, "Back", CashShopUI::kTabOff, {0.f, 0.f, 0.5f}, 170, 56);
            const std::string caption = i == 0 ? TextData::UserPointText.get(2)
                                        : i == 3 ? TextData::ShopTypeText.get(tabTexts[i])
                                                 : TextData::ShopUIText.get(tabTexts[i]);
            FittingLabel(tab, "Caption", {0.f, 0.f, -0.5f}, 150)->GetComponent<tk::TextMesh>()->setText(caption);
            Layouts::Node(root, "Info" + std::to_string(i), {0.f, 0.f, -1.f});
        }
        eng::Object* vip = Layouts::SpriteNode(root, "VipTitleBack", "Shop_VipBack", {300.f, 205.f, -1.f}, 420, 90);
        Layouts::Label(vip, "GradeLabel", {-180.f, 22.f, -0.5f});
        Layouts::Label(vip, "VipLevelText", {-120.f, 22.f, -0.5f});
        Layouts::SpriteNode(vip, "VipBarBack", "Shop_VipBarBack", {-20.f, -15.f, -0.3f}, int(CashShopUI::BarWidth), int(CashShopUI::BarHeight));
        Layouts::SpriteNode(vip, "VipBar", "Shop_VipBar", {-20.f, -15.f, -0.5f}, int(CashShopUI::BarWidth), int(CashShopUI::BarHeight));
        Layouts::Label(vip, "VipPointText", {-20.f, -15.f, -0.8f});
        eng::Object* guide = Layouts::Node(vip, "GuideObj", {0.f, 0.f, -0.5f});
        FittingLabel(guide, "NextLevelText", {10.f, 22.f, 0.f}, 220);
        Layouts::Button(vip, "VipBenefitBtn", {170.f, 0.f, -0.6f}, 60.f, 60.f, "Shop_VipBenefit");
        eng::Object* scroll = Layouts::Node(root, "ShopScroll", {0.f, -60.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->horizontal = true;
        area->width = 1040.f;
        area->height = 440.f;
        area->setContent(Layouts::Node(scroll, "ListTr"));
        eng::Object* warning = Layouts::Node(root, "CashWarningObj", {0.f, -305.f, -1.f});
        Layouts::Label(warning, "NoticeText", {-60.f, 0.f, 0.f});
        Layouts::Button(warning, "DetailBtn", {420.f, 0.f, -0.5f}, 80.f, 36.f, "CommonButton_02_off");
        warning->AddComponent<CashWarningObj>();
        root->AddComponent<CashShopUI>();
        return root;
    });
    Layouts::Register(CashShopListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("CashShopListItem");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 240, 420);
        Layouts::SpriteNode(root, "Icon", "LobbyShop_17", {0.f, 70.f, -0.2f}, 150, 150);
        Layouts::SpriteNode(root, "PassBadge", "LobbyShop_43", {80.f, 150.f, -0.4f}, 60, 60);
        FittingLabel(root, "NameText", {0.f, 180.f, -1.f}, 220);
        FittingLabel(root, "VipPointText", {0.f, -30.f, -1.f}, 220);
        Layouts::Label(root, "SubText1", {-100.f, -70.f, -1.f});
        Layouts::SpriteNode(root, "MoneyIcon", "CommonIcon_11", {0.f, -70.f, -1.f}, 24, 24);
        Layouts::Label(root, "SubText2", {20.f, -70.f, -1.f});
        FittingLabel(root, "TotalText", {0.f, -110.f, -1.f}, 220);
        Layouts::SpriteNode(root, "RecommendIcon", "Shop_Recommend", {-85.f, 150.f, -0.4f}, 60, 40);
        Layouts::SpriteNode(root, "LimitedIcon", "Shop_Limited", {85.f, 110.f, -0.4f}, 60, 40);
        eng::Object* buy = Layouts::Button(root, "BuyBtn", {0.f, -170.f, -1.f}, 200.f, 60.f, "CommonButton_18");
        FittingLabel(buy, "PriceText", {0.f, 0.f, -0.5f}, 190);
        eng::Object* offer = Layouts::SpriteNode(root, "OfferBadge", "Shop_OfferBadge", {0.f, 20.f, -0.6f}, 200, 30);
        FittingLabel(offer, "OfferText", {0.f, 0.f, -0.1f}, 190);
        root->AddComponent<CashShopListItem>();
        return root;
    });
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::VipLevelUpPopup), [] {
        eng::Object* root = eng::Object::Create("VipLevelUpPopup");
        Layouts::Button(root, "m_Mask", {0.f, 0.f, 0.f}, 1280.f, 800.f);
        eng::Object* back = Layouts::SpriteNode(root, "BackPanel", "Popup_Back", {0.f, 0.f, -0.5f}, 640, 300);
        Layouts::Caption(back, "LevelText", {0.f, 90.f, -0.5f});
        WrappingLabel(back, "InfoText", {0.f, -10.f, -0.5f}, 560, true);
        root->AddComponent<VipLevelUpPopup>();
        return root;
    });
}

const bool kLayoutsAdded = AddScreenLayouts("shop/CashShopUI", &RegisterCashShopLayouts);

}  // namespace
