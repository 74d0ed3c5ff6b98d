#pragma once
// The cash shop against the local game server: the screen opened as the top bar's premium button
// opens it, its rows bought by taps, the sandbox store answering.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ShopHarness.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "net/InappPlugin.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "platform/StoreBilling.h"
#include "shop/store/screens/CashShopUI.h"
#include "shop/store/StorePurchase.h"
#include "shop/store/screens/CashShopScreen.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/ScreenParts.h"

inline platform::SandboxStore& Store() { return static_cast<platform::SandboxStore&>(platform::StoreBilling::Current()); }

class CashShop : public ShopE2E {
protected:
    void SetUp() override {
        ShopE2E::SetUp();
        platform::StoreBilling::SetCurrent(nullptr);
    }
    static std::string StoreVariant(const std::string& file) {
        return ReadFile(TestDataDir() / "server" / "store" / "variants" / file);
    }
    CashShopUI* Enter() {
        UI().Dismiss_UI();
        UI().addUIMenu(UI_InfoType::CashShopUI);
        auto* s = dynamic_cast<CashShopUI*>(UI().NowUiBase());
        // In place once its bringing in has ended and the VIP lists asked for are in.
        EXPECT_TRUE(RunUntil([s] { return s && !NetManager::instance().IsPending(NetRequest::VIPItemLst); }));
        Step(5);
        return s;
    }
    static std::vector<int> RowTypes(CashShopUI* s) {
        std::vector<int> out;
        for (const eng::Ref<CashShopListItem>& r : s->diaRows()) out.push_back(int(r->product().itemType()));
        return out;
    }
    static CashShopListItem* Row(CashShopUI* s, MoneyType type, int32_t id) {
        for (const eng::Ref<CashShopListItem>& r : s->diaRows())
            if (r->product().itemType() == type && r->product().itemID() == id) return r.get();
        return nullptr;
    }
    // Scrolls the row to the middle of the list, as the player drags it there, and taps it.
    bool Buy(CashShopListItem* row) {
        if (!row || !RunUntil([] { return eng::Input::instance().enabled(); })) return false;
        auto* s = dynamic_cast<CashShopUI*>(UI().NowUiBase());
        if (s && s->m_ScrollArea) {
            const float most = std::max(0.f, s->m_ScrollArea->contentHeight - s->m_ScrollArea->width);
            s->m_ScrollArea->SetScroll(std::clamp(row->transform().localPosition().x, 0.f, most));
        }
        return Tap(row->object()->Find("BuyBtn"));
    }
    // Taps the tab's button and waits for its rows.
    bool ShowTab(CashShopUI* s, CashShopType tab) {
        // A request the clock's move sent (a day's mission list) holds input off until answered.
        if (!s || !RunUntil([] { return eng::Input::instance().enabled(); })) return false;
        if (!Tap(ui::ObjectOf(s->m_TabBtn[size_t(tab)]))) return false;
        Step(2);
        return s->currentTab() == tab;
    }
    static std::string RowLabel(CashShopListItem* row, const std::string& path) {
        auto* mesh = row ? row->object()->Find(path)->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : "<none>";
    }
};
