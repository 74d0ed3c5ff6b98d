// The alchemy bag's enlargement check and the display names of stone options.
#include "data/DefineClass.h"
#include "data/rows/EconomyTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "player/account/UserMain.h"

bool UserMain::IsAlchemyBagAddPossible() const {
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(m_VIPLv);
    const int32_t bonus = vip ? vip->AlchemyVipBagCnt() : 0;
    return alchemyBagSize - bonus < DefineClass::MAX_ACM_BAG_SIZE_UP;
}

std::string UserMain::AlchemyOptionName(AlchemyOption option) {
    // The tribe numbers the damage and defence options name, in option order.
    static constexpr int32_t kTribe[4] = {2, 1, 3, 4};
    const int32_t n = static_cast<int32_t>(option);
    if (n >= 1 && n <= 4)
        return TextData::FormatText(TextData::AlchemyUIText.get(42), TextData::TribeTypeText.get(kTribe[n - 1]));
    if (n >= 5 && n <= 8)
        return TextData::FormatText(TextData::AlchemyUIText.get(43), TextData::TribeTypeText.get(kTribe[n - 5]));
    if (n >= 9 && n <= 12) return TextData::AlchemyUIText.get(14 + (n - 9));
    // No text file names anything else; the screens show nothing for it.
    return {};
}
