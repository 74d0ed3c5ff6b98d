/*
 * Handles the paid reset of the capture dungeon's entry count: working out the price, asking the
 * player, sending the request and taking over the reply. OfferCaptureReset passes the question's
 * answer to its caller, SendCaptureReset checks the funds and sends, and ApplyCaptureCountReset
 * stores the new balance and counts. All of it turns on GuildManager's rsCaptureCtn, the number of
 * resets still left.
 */
#include "screens/stages/CaptureReset.h"

#include "data/rows/EconomyTables.h"
#include "data/rows/ShopType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "ui/UIManager.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"

namespace stageui {

int32_t CaptureResetPrice() {
    const TableDataManager& tables = TableDataManager::instance();
    const ShopTableData* shop = tables.get_ShopTableData(ShopType::CaptureDungeonReset);
    const VIPTableData* vip = tables.get_VIPTableData(UserMain::instance().VIPLv());
    if (!shop || !vip) return 0;
    // The price is looked up by resets already used, which is the VIP allowance minus those left.
    // With an allowance of 3 and 2 left, the lookup is for 1.
    return shop->get_ResetNum(vip->resetCaptureBattle() - GuildManager::instance().rsCaptureCtn);
}

void ApplyCaptureCountReset(const JsonValue& data) {
    UserMain::instance().updateSeverPoint(static_cast<MoneyType>(JsonDecode::toInt("ItTp", data)), JsonDecode::toLong("ItNum", data));
    GuildManager& guild = GuildManager::instance();
    // Both counts are overwritten with the reply's values rather than adjusted, so applying the
    // same reply twice leaves them the same.
    guild.dayCaptureCtn = JsonDecode::toInt("OcptCnt", data);
    guild.rsCaptureCtn = JsonDecode::toInt("RsOcptCnt", data);
}

void OfferCaptureReset(std::function<void(PopResult, const PopupParam&)> answer) {
    if (GameData::bAutoRetry) UIManager::instance().stop_AutoRetry();
    const TableDataManager& tables = TableDataManager::instance();
    UserMain& user = UserMain::instance();
    PopUpManager& pop = PopUpManager::instance();
    const ShopTableData* shop = tables.get_ShopTableData(ShopType::CaptureDungeonReset);
    const VIPTableData* vip = tables.get_VIPTableData(user.VIPLv());
    if (!shop || !vip) {
        platform::Log::Error("capture reset: no capture reset shop row or VIP row");
        pop.addAlertPopDialog(TextData::StageUIText.get(26));
        return;
    }
    const int32_t resets = GuildManager::instance().rsCaptureCtn;
    // The VIP gate comes before the count, so a player below the opening level is told the level
    // needed even with no resets left.
    if (user.VIPLv() < shop->openVIPLv()) {
        pop.addPopDialog(PopUpUI::VIPGuidePop, PopupData(StringFormat(TextData::PopUpText.get(7), shop->openVIPLv())));
    } else if (resets < 1) {
        // At the top VIP level there is no higher one to point to, so a plain alert takes the
        // place of the VIP guide.
        if (user.VIPLv() >= tables.MaxVIPLv) {
            pop.addAlertPopDialog(TextData::StageUIText.get(26));
        } else {
            const std::string what = StringFormat(TextDataShared::StatInfoText[0], TextData::GuildUIText.get(121), TextData::GlovalText.get(24));
            pop.addPopDialog(PopUpUI::VIPGuidePop,
                             PopupData(StringFormat(TextData::PopUpText.get(8), what, vip->resetCaptureBattle() - resets)));
        }
    } else {
        // Only this branch hands over the answer callback; the refusals above end without calling
        // it.
        const auto kind = int(shop->resetType());
        pop.addPopDialog(PopUpUI::NormalPop,
                         PopupData(PopupType::Choise, "",
                                   StringFormat(TextData::PopUpText.get(114), TextData::GuildUIText.get(121),
                                                TextData::UserPointText.get(kind), CaptureResetPrice(), resets),
                                   std::move(answer)));
    }
}

void SendCaptureReset(std::function<void(const JsonValue&)> done) {
    // A call made while a request is pending is dropped, and its callback never runs.
    if (NetManager::instance().IsPending(NetRequest::RsOcptCnt)) return;
    const ShopTableData* shop = TableDataManager::instance().get_ShopTableData(ShopType::CaptureDungeonReset);
    if (!shop || !UserMain::instance().checkPlayerPoint(shop->resetType(), CaptureResetPrice())) return;
    NetManager::instance().Send_RsOcptCnt(std::move(done));
}

}  // namespace stageui
