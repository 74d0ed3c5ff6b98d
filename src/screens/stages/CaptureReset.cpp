#include "screens/stages/CaptureReset.h"

#include "data/rows/EconomyTables.h"
#include "data/rows/ShopType.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"

namespace stageui {

int32_t CaptureResetPrice() {
    const TableDataManager& tables = TableDataManager::instance();
    const ShopTableData* shop = tables.get_ShopTableData(ShopType::CaptureDungeonReset);
    const VIPTableData* vip = tables.get_VIPTableData(UserMain::instance().VIPLv());
    if (!shop || !vip) return 0;
    return shop->get_ResetNum(vip->resetCaptureBattle() - GuildManager::instance().rsCaptureCtn);
}

void ApplyCaptureCountReset(const JsonValue& data) {
    UserMain::instance().updateSeverPoint(static_cast<MoneyType>(JsonDecode::toInt("ItTp", data)), JsonDecode::toLong("ItNum", data));
    GuildManager& guild = GuildManager::instance();
    guild.dayCaptureCtn = JsonDecode::toInt("OcptCnt", data);
    guild.rsCaptureCtn = JsonDecode::toInt("RsOcptCnt", data);
}

}  // namespace stageui
