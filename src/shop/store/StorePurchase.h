#pragma once
// The one purchase step every screen that sells for real money runs: the store purchase with a
// payload, request 710 with the store's receipt, the purchase confirmed in the store, the reply
// applied as the user record, one VIP level-up popup per level gained. A screen makes one, hands
// it the product it sells and its own steps as hooks; the purchase keeps itself alive through its
// callbacks, so a screen gone before the reply still gets the account's steps done.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/rows/EconomyTables.h"
#include "data/wire/Json.h"
#include "ui/PopUpManager.h"

class StorePurchase : public std::enable_shared_from_this<StorePurchase> {
public:
    // The screen's own steps of the apply, in the order the purchase runs them. A hook that must
    // not outlive its screen guards itself (ui::Reply-style handles).
    struct Hooks {
        std::function<void()> remember;          // beside the VIP level, before the record applies
        std::function<void(const JsonValue& reply)> applyReply;  // the reply's own lists, after the record
        std::function<void()> afterApply;        // the screen's offer state and bars
        std::function<std::string()> toastText;  // default PopUpText 64
        std::function<void()> afterToast;        // the screen's rows
        std::function<void()> closing;           // after the top bar
    };

    static std::shared_ptr<StorePurchase> Make(int32_t eventIndex, Hooks hooks);

    // The product being bought, from the buy decision to the end of the purchase.
    void setProduct(const CashStoreData& product) { m_product = product; }
    const std::optional<CashStoreData>& product() const { return m_product; }

    // The store or the 710 is out: a second start, the back key and tab switches do nothing.
    bool busy() const;
    bool waitingStore() const { return m_waitStore; }

    // An offer's buy button: nothing while `purchase` is out; with purchases switched off the toast
    // PopUpText 39; else `start`, the purchase answered Yes at once (offers ask no question).
    static void TouchBuy(const StorePurchase* purchase, const std::function<void()>& start);

    // Start: Yes, no purchase out, a product remembered.
    void paymentPopUpResultDel(PopResult answer, const PopupParam& param);
    // The store's answer: on success `text` is the receipt (a secret: never logged or traced).
    void paymentResultDel(bool success, const std::string& text);
    // The reply of 710 with result 0.
    void buyCashResult(const CashStoreData& product, const JsonValue& reply);

    // One VIP level-up popup per level gained, added from `newLevel` down to `oldLevel` + 1 so the
    // lowest shows first; a level outside the VIP table is logged and opens none.
    static void AddVipLevelUpPopups(int32_t oldLevel, int32_t newLevel);

    // The run's trace ("store: buy <id>", "store: paid <id>", "store: failed <reason>").
    static inline std::function<void(std::string_view line)> onTrace;

private:
    int32_t m_eventIndex = 0;
    Hooks m_hooks;
    std::optional<CashStoreData> m_product;
    bool m_waitStore = false;
};
