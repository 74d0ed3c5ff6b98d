#pragma once
// The charge popups: gold for diamonds (popup 19, with the day's exchange history kept on the
// device) and stamina for diamonds (popup 20, embedding the stamina refill window while potions
// are held). Both are limited per day by the VIP row and priced by the exchanges made today.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/ShopType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "shop/shops/ChangeGoldLog.h"
#include "ui/PopUpManager.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class AutoScrollText;
class ShopTableData;
class VIPTableData;
class GoldChangeHisListItem;

class ChargePopUp : public PopupControl {
public:
    static constexpr float START_Y = 140.f;
    static constexpr float GAP = 50.f;
    static constexpr int32_t kMaxMulti = 20;
    static constexpr int32_t kStaminaPerTrade = 120;
    static constexpr int32_t kStaminaTradeCeiling = 880;
    static constexpr int32_t kTutoTradeButton = 59;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void BringIn() override;
    void Dismiss() override;
    void Update() override;

    void Trade_Btn();
    void MultiTrade_Btn();
    void MultiTradeReceive(PopResult result, const PopupParam& param);
    void pop_VIPGuide();
    void OutEvent();
    void GoldTradeRecieveDel(const JsonValue& reply);
    void WtBellTradeRecieveDel(const JsonValue& reply);

    void set_Popup();
    void set_TradeRate();
    void set_ResetTime();
    void update_ResetTimeText();
    void CheckInvenWtBell();
    void load_His();
    void save_His();
    void add_Log(int32_t useDia, int32_t getGold, int32_t multiNum);
    void set_GoldChangeHis();
    void update_ListItemPos();
    // At most this many history rows exist; they show the records in sight of the scroll.
    static constexpr size_t kHisRows = 12;
    void show_HisRows();

    // The gold one exchange is shown to pay at `level` with `count` exchanges made today.
    static int64_t GoldOffer(int32_t level, int32_t count);
    // The multi exchange from `count`: how many exchanges (1 to 20) share the price run that
    // starts there, and what they cost together.
    struct Multi {
        int32_t n = 0;
        int64_t price = 0;
    };
    static Multi MultiOffer(const ShopTableData& shop, int32_t count);
    // The daily count of the kind on the account, and its VIP limit.
    int32_t DailyCount() const;
    int32_t DailyLimit() const;

    ShopType m_ChargeType = ShopType::None;
    int32_t m_VIPLv = 0;
    const VIPTableData* m_VIPData = nullptr;
    const ShopTableData* m_StoreData = nullptr;
    int32_t m_NeedGoBell = 0;
    int32_t multiNeedGoBell = 0;
    int32_t m_nMultiNum = 0;
    eng::DateTime m_ResetCountTime{};
    eng::DateTime Now{};
    eng::DateTime m_GoGsShopResetTime{};
    std::optional<std::vector<ChangeGoldLog>> m_ChangeGoldLogList;
    std::vector<eng::Ref<GoldChangeHisListItem>> m_LogObjList;
    std::vector<eng::Ref<eng::Object>> m_ScrollTextList;
    bool autoTextFlg = false;
    eng::Vector3 StartPos{};
    bool m_bShownOnce = false;

    eng::Ref<eng::Object> m_MainWindow, m_HisWindow, m_TradeRate, m_WtBellHolder, m_HisListTr;
    eng::Ref<tk::ScrollArea> m_HisScroll;
    eng::Ref<tk::Sprite> m_Icon, m_GoodsIcon;
    eng::Ref<tk::TextMesh> m_TitleText, m_GuideText, m_AlertText, m_CountText, m_ResetTimeText, m_GoBellText, m_GoodsText;
    eng::Ref<tk::TouchItem> m_TradeBtn, m_MultiTradeBtn, m_VIPBtn, m_CloseBtn;

private:
    void make_LogListItem(size_t index, const ChangeGoldLog& log);
    void GetGoldText(std::vector<std::string> lines);
    void ClearScrollTexts();
    // The floating lines still to show, and the time to the next.
    std::vector<std::string> m_PendingLines;
    size_t m_nNextLine = 0;
    float m_fLineWait = 0.f;
    bool m_bFilled = false;
    bool m_bReleased = false;
    size_t m_nHisFirst = 0;  // the record the first history row shows
    bool m_bHisScrollHooked = false;
};

// One row of the gold exchange history: diamonds spent and gold received.
class GoldChangeHisListItem : public eng::Component {
public:
    void set_Data(const ChangeGoldLog& log);
    eng::Ref<tk::TextMesh> m_UseTitle, m_GetTitle, m_UseText, m_GetText;
};

void RegisterChargePopUpLayouts();
