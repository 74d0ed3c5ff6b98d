#pragma once
// The hero gacha (screen 72): four draw buttons, one or ten draws for gold or diamonds, free on a
// timer or paid with draw tickets; the server decides every result. A draw's reply is applied to
// the account and presented: a book opens, one card per result flies out, spins and flips, each
// hero card waits for its new-hero popup, and a diamond draw that fills the mileage gauge brings
// a bonus card. OK returns to the buttons, re-draw repeats the last draw. The screen also counts
// down two draw events, a timed window and the premium draw, and opens the product information.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/ItemIconData.h"
#include "data/text/UI_InfoType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Animation;
class Object;
}  // namespace eng
namespace tk {
class ProgressBar;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;

enum class GachaAniState : int32_t { Start = 0, IDLE = 1, GoldOpen = 2, DiaOpen = 3, GoldOpenIDLE = 4, DiaOpenIDLE = 5, None = 6 };

class UI_Gacha : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GachaUI;
    static constexpr const char* kProductInfoLayout = "UI_RH/GachaUI/UI_GachaProductInfo";
    static constexpr int32_t kGoldFreeTickets = 5;
    static constexpr int32_t kGoldMultiFreeTickets = 14;
    static constexpr int32_t kDiaMultiTickets = 10;
    static constexpr int kTutoDiaBtn = 34;
    static constexpr int kTutoOkBtn = 35;
    static constexpr float kFirstDelay = 1.8f;
    static constexpr float kOpenWait = 0.5f;
    static constexpr float kRefresh = 0.5f;
    static constexpr int kSlotsPerRow = 5;
    static constexpr eng::Vector3 TitlePosNormal{177.f, 180.f, -5.f};
    static constexpr eng::Vector3 TitlePosFront{177.f, 180.f, -800.f};
    static constexpr eng::Vector3 BookEffectPos{0.f, -280.f, -200.f};
    static constexpr eng::Vector3 listIconPos{0.f, 0.f, -1000.f};
    // The timed-window countdown's x, inside the left edge of the view (depth -600, y 14, or -55
    // under the double event's banner).
    static constexpr float kMonEv4X = -420.f;
    static constexpr eng::Vector3 kCardLaunchPos{20.f, -260.f, -1000.f};
    static constexpr eng::Vector3 kBonusFrom{455.f, 175.f, -1000.f};
    static constexpr eng::Vector3 kBonusTo{-390.f, -85.f, -1000.f};

    // The draw buttons, in the order of their table.
    enum Button : int { GoldGacha_1 = 0, GoldGacha_10 = 1, DiaGacha_1 = 2, DiaGacha_10 = 3 };
    struct ButtonParts {
        eng::Ref<tk::TouchItem> btn;
        eng::Ref<tk::TextMesh> caption, time, price;
    };

    // One card of a draw.
    struct GachaCard {
        eng::Ref<Item_IconObj> icon;
        MoneyType kind = MoneyType::None;  // what the card shows
        int32_t tableId = 0;
        int32_t count = 0;
        int32_t stars = 0;
        bool hero = false;
    };

    void Start() override;
    void OnDestroy() override;
    void BringIn() override;
    void backPopUp() override;
    bool Check_BackKeyEvent() override;
    void Update() override;

    // ---- the screen ----
    void set_GachaUI();
    void Gacha(Button pressed);
    void ReGacha();
    void OkTouchEvent();
    void OnClick_GachaProductInfo();
    void OnClick_Premium();
    void DoubleEventResult(const JsonValue& reply);
    // Applies a draw reply to the account and makes its cards; false (nothing made) when the reply
    // carries no readable result list.
    bool DrawItemReceiveDel(const JsonValue& reply);
    void FirstDrawItemReceiveDel(const JsonValue& reply);
    void ReDrawItemReceiveDel(const JsonValue& reply);
    void set_PrmDrwaItemResult(int32_t heroId, int32_t stones);
    void set_AniState(GachaAniState state);

    // ---- the presentation ----
    void make_GachaItemIcon(int row, const ItemIconData& data, int32_t count, bool hero);
    void EndAnimation(const GachaCard& card);
    void GetUnitPopEndDel();
    void ClearCards();

    // The price of a draw button as the screen checks and shows it.
    static int32_t ButtonPrice(Button b);
    // A gauge value from outside, kept within 0 … GACHA_MAXGAGECOUNT (with a log line when not).
    static int32_t ClampGauge(int64_t value);
    // Card i's slot among `count` cards.
    static eng::Vector3 CardSlot(int i, int count);

    // Every draw's trace ("gacha: …") and every card as it lands, for the run's trace.
    static inline std::function<void(std::string_view line)> onTrace;

    // ---- state ----
    MoneyType m_GachaType = MoneyType::None;
    int32_t m_GachaCount = 1;
    int32_t m_CheckPoint = 0;
    bool freeGacha = false;
    bool m_FreeGoldGacha = false, m_FreeDiaGacha = false;
    int32_t m_nMileage = 0;
    int32_t CurrentGauge = 0;
    bool GaugeUpdate = false;
    float RunTime = 0.f;
    float m_GaugeFrom = 0.f;
    GachaAniState m_AniState = GachaAniState::None;
    bool UpdateAnimation = false;
    int idx = 0;
    float delay = kFirstDelay;
    int EndCheckCnt = 0;
    bool GetUnit = false;
    bool m_bBonusGacha = false;
    bool bNoticeFlg = false;
    std::vector<GachaCard> m_GachaList;
    std::vector<eng::Ref<eng::Object>> m_GachaObjList;
    std::optional<GachaCard> m_GachaBonusUnit;
    eng::Ref<eng::Object> m_GachaBonusUnitObj;
    eng::DateTime m_PreMonEv4Time = eng::DateTime::MinValue;
    bool m_bMonEv4Active = false;
    eng::DateTime doubleEventEtime = eng::DateTime::MinValue;
    eng::DateTime stoneDoubleEventEtime = eng::DateTime::MinValue;
    std::string ticketString;

    // ---- parts ----
    std::array<ButtonParts, 4> m_Buttons{};
    eng::Ref<tk::TouchItem> m_ReGachaBtn, m_OkBtn, m_PremiumBtn, m_ProductInfoBtn;
    eng::Ref<tk::Sprite> m_ReGachaText, m_ReGachaIcon, m_ReGachaSaleMark;
    eng::Ref<tk::TextMesh> m_ReGachaPrice;
    eng::Ref<tk::TextMesh> m_PremiumCaption, m_PremiumPrice, m_PremiumText, m_ProductInfoCaption;
    eng::Ref<eng::Object> m_PremiumTextObj, PrmEventObj, NoExistCoolTimePremiumMoveOjb;
    eng::Ref<eng::Object> m_goldSaleMark, m_GoBellDrawSaleIcon, m_FirstGobellObj;
    eng::Ref<tk::ProgressBar> m_GaugeBar;
    eng::Ref<tk::TextMesh> m_GaugeText;
    eng::Ref<eng::Object> m_TitleObj, m_HideObj, m_Mask, m_GachaListTr, BonusUnitEffTr;
    eng::Ref<eng::Animation> m_BookAni;
    eng::Ref<eng::Object> DoubleEventObj, StoneDoubleUpObj, m_MonEv4Obj;
    eng::Ref<tk::TextMesh> TxtDoubleEventTime, TxtStoneDoubleEventTime, m_MonEv4Text;

private:
    void Bind();
    void SendDraw(int32_t count, bool free, MoneyType kind, bool redraw);
    void AskMultiDia(int32_t price, bool redraw);
    bool DrawBlocked() const;
    void StartOpening();
    void UpdateLabels();
    void UpdatePresentation();
    void LaunchBonus();
    void LaunchCard();
    void Flip(eng::Object* card, bool bonus, GachaCard data);
    void GaugeStep();
    void EndPresentation();
    void SetReGachaPrice();
    void ShowMonEv4(bool show);
    void RefreshBanners(float dt);
    void Trace(const std::string& line) const;

    bool m_bBound = false;
    bool m_bTicketFree = false;  // the gold 1× label shows the free state
    bool m_bDiaFreeShown = false;
    float m_fEventRefresh = 0.f, m_fMonEv4Refresh = 0.f;
    int m_nDrawSerial = 0;
};

void RegisterGachaLayouts();
