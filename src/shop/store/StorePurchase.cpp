/*
 * Takes one real-money purchase from the Yes answer to the applied account. Control passes through
 * three methods: paymentPopUpResultDel opens the store, paymentResultDel takes its answer and
 * sends the receipt to the server, and buyCashResult confirms the purchase and applies the reply
 * between the screen's hooks. m_waitStore marks the time between the first two, and busy() adds
 * the managers' own waits to it. The callbacks hold a shared_ptr from shared_from_this, so the
 * object has to be owned by one, as Make arranges, before a purchase starts.
 */
#include "shop/store/StorePurchase.h"

#include <algorithm>

#include "app/SoundManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"

namespace {

void Trace(const std::string& line) {
    if (StorePurchase::onTrace) StorePurchase::onTrace(line);
}

// Takes the highest vipLv of the rows, not the row count or the key. An empty table gives 0, and
// AddVipLevelUpPopups then opens no popup for a gain.
int32_t TopVipLevel() {
    int32_t top = 0;
    for (const auto& [level, row] : TableDataManager::instance().Dic_VIPTable) top = std::max(top, row.vipLv());
    return top;
}

}  // namespace

std::shared_ptr<StorePurchase> StorePurchase::Make(int32_t eventIndex, Hooks hooks) {
    auto purchase = std::make_shared<StorePurchase>();
    purchase->m_eventIndex = eventIndex;
    purchase->m_hooks = std::move(hooks);
    return purchase;
}

// Two of the three conditions are read from shared managers, so this can be true for a purchase
// that this object did not start.
bool StorePurchase::busy() const {
    return m_waitStore || PlatformManager::instance().isPaymentWait ||
           NetManager::instance().IsPending(NetRequest::CashBuyItem_Store);
}

void StorePurchase::TouchBuy(const StorePurchase* purchase, const std::function<void()>& start) {
    // A null purchase counts as not busy and goes on to the InAppOn check.
    if (purchase && purchase->busy()) return;
    if (!GameData::InAppOn) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(39));
        return;
    }
    if (start) start();
}

void StorePurchase::paymentPopUpResultDel(PopResult answer, const PopupParam& /*param*/) {
    // busy() is asked again here because a dialog may have stood open between the tap and its
    // answer.
    if (answer != PopResult::Yes || !m_product || busy()) return;
    SoundManager::instance().PlaySound(SoundIndex::Menu_buy);
    UIManager::instance().showNetConnecting(true);
    eng::Input::instance().setEnabled(false);
    // Set before payment is called, so that an answer arriving inside that call is still accepted
    // by paymentResultDel.
    m_waitStore = true;
    const CashStoreData& product = *m_product;
    const std::string payload =
        UserMain::instance().make_Payload(m_eventIndex, int32_t(product.itemType()), product.itemID());
    Trace("store: buy " + product.productID());
    // The purchase lives on in the store's callback: the screen may go while the store works.
    std::shared_ptr<StorePurchase> self = shared_from_this();
    PlatformManager::instance().payment(product.productID(), payload, [self](bool success, const std::string& text) {
        self->paymentResultDel(success, text);
    });
}

void StorePurchase::paymentResultDel(bool success, const std::string& text) {
    // One store answer per purchase: a second one for it sends nothing.
    if (!m_waitStore) return;
    // The wait, the connecting sign and the input lock end before success is looked at, so a
    // failed purchase also gives the screen back.
    m_waitStore = false;
    UIManager::instance().showNetConnecting(false);
    eng::Input::instance().setEnabled(true);
    if (!m_product) return;
    if (!success) {
        Trace("store: failed " + (text.empty() ? std::string("no-message") : text));
        return;
    }
    // The reply's callback carries its own copy: a later setProduct cannot change which product
    // buyCashResult confirms.
    const CashStoreData product = *m_product;
    Trace("store: paid " + product.productID());
    std::shared_ptr<StorePurchase> self = shared_from_this();
    // No callback for a non-zero result: the network layer's popup is all the player sees, and
    // the store keeps the purchase for the resend after the next login.
    NetManager::instance().SendBuyCash(
        m_eventIndex, text, product.productID(),
        [self, product](const JsonValue& reply) { self->buyCashResult(product, reply); }, nullptr);
}

void StorePurchase::buyCashResult(const CashStoreData& product, const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    // 1
    PlatformManager::instance().consumeProduct(product.productID());
    // 2
    const int32_t oldVip = user.VIPLv();
    // The old VIP level and whatever the hook saves must be taken before set_UserData overwrites
    // the account.
    if (m_hooks.remember) m_hooks.remember();
    // 3
    if (!user.set_UserData(reply, true)) {
        // Returning here skips the hooks, popups, toast and the ThirdPartyManager call, which
        // build on the new record.
        platform::Log::Error("CashBuyItem_Store: the reply's user record cannot be read; the purchase of " +
                             product.productID() + " is confirmed and nothing is applied");
        return;
    }
    if (m_hooks.applyReply) m_hooks.applyReply(reply);
    // 4
    if (m_hooks.afterApply) m_hooks.afterApply();
    // 5, 6: the toast is added last, so it shows first and the level-ups follow lowest first.
    AddVipLevelUpPopups(oldVip, user.VIPLv());
    const std::string toast = m_hooks.toastText ? m_hooks.toastText() : TextData::PopUpText.get(64);
    PopUpManager::instance().addTimePopDialog(toast, true);
    if (m_hooks.afterToast) m_hooks.afterToast();
    // 7
    UIManager::instance().updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
    // 8
    if (m_hooks.closing) m_hooks.closing();
    // 9
    ThirdPartyManager::instance().payment(product.productID());
}

void StorePurchase::AddVipLevelUpPopups(int32_t oldLevel, int32_t newLevel) {
    if (newLevel <= oldLevel) return;
    const int32_t top = TopVipLevel();
    if (oldLevel < 0 || newLevel > top) {
        platform::Log::Warning("VIP level-up from " + std::to_string(oldLevel) + " to " + std::to_string(newLevel) +
                               " lies outside the VIP table (0 to " + std::to_string(top) + "): no popup");
        return;
    }
    PopUpManager& pop = PopUpManager::instance();
    // From level 3 to 5 this adds 5, then 4, and stops at 3, the level already held.
    for (int32_t level = newLevel; level > oldLevel; --level) {
        PopupData data(PopupType::None, std::string());
        // VipLevelUpPopup reads this back with any_cast to int32_t, which matches that exact type;
        // another integer type would leave its level at 0.
        data.set_Object(level);
        pop.addPopDialog(PopUpUI::VipLevelUpPopup, std::move(data));
    }
}
