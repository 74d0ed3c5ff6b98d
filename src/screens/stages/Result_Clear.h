#pragma once
// The stage clear result (screen BattleWin, 38): reports the clear to the game server (stage end),
// applies the reply to the account and presents it: the card gamble on a boss drop when one is
// offered, then the stars, the party's hero icons, the account experience and gold gained and the
// dropped items, revealed a second later. OK goes back to the lobby, Retry to the same stage's
// party screen, Next to the next stage's information screen; under auto retry it presses Retry
// by itself once the items are revealed.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/rows/StageData.h"
#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/records/GambleData.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
class ScrollArea;
}  // namespace tk
class Item_IconObj;
class StageClear_IconObj;
class Result_Gamble;
class UnitData;
enum class PopResult : int32_t;
class PopupParam;

// Registers the layouts of the result screens (clear, fail, their rows and widgets) unless a
// layout is registered there already.
void RegisterResultLayouts();

class Result_Clear : public UIBase {
public:
    enum class UIState : int32_t { None = 0, WaitGetItem = 1, GetItem = 2, EndWait = 3, End = 4 };

    // Names of the layout's buttons.
    static constexpr const char* kOk = "Btn_Ok";
    static constexpr const char* kRetry = "Btn_Retry";
    static constexpr const char* kNext = "Btn_Next";
    static constexpr const char* kGameGuide = "GameGuideBtn";
    static constexpr const char* kDamageInfo = "BtnDamageInfo";

    static constexpr float waitEndTime = 0.5f;
    static constexpr float itemPunchTime = 0.3f;
    static constexpr float effectTime = 0.3f;
    // The tutorial's number of the OK button.
    static constexpr int kTutoOkButton = 79;

    void Awake() override;
    void Update() override;

    // ---- screen operations ----
    void BringIn() override;
    void backPopUp() override;
    bool Check_BackKeyEvent() override;

    // ---- reply ----
    void receive_StageEnd(const JsonValue& data);
    void receive_ResultDel(const JsonValue& data);

    // ---- presenting ----
    void set_GambleUI();
    void GambleUIStartDel();
    void GambleEnd_Del(std::optional<std::vector<GetItemData>> items);
    void set_ClearUI();
    void set_StageClearStar();
    void set_PartyUnitList();
    void set_GetItemList();
    void set_EventIcon();
    void set_BonusUI(const GetItemData& item);

    // ---- buttons ----
    void OkBtnUI();
    void RetryBtnUI();
    void NextBtnUI();
    void GameGuideUI();
    void TouchDamageInfo();
    void guidePopResult(PopResult result, const PopupParam& param);

    // ---- helpers ----
    int64_t get_GetItemCount(MoneyType type, int32_t index) const;
    int32_t get_SkinPlusDia() const;
    eng::Vector3 get_PartyListItemPos(int32_t index, int32_t totalNum) const;
    static bool check_EliteUI(DungeonType type);
    void set_UIState(UIState state);

    const StageData& stageData() const { return m_StageData; }
    UIState uiState() const { return m_UIState; }
    float runTime() const { return m_fRunTime; }

    // ---- fields, in the game's order ----
    eng::Ref<eng::Object> m_ResultObj;
    std::vector<eng::Ref<tk::Sprite>> m_aStar;
    eng::Ref<eng::Object> m_EventGoldIcon, m_EventExpIcon;
    eng::Ref<tk::TextMesh> m_getExp, m_EventExpPer, m_getGold, m_getBonusGold, m_EventGoldPer, m_WtBell;
    eng::Ref<eng::Object> m_UnitListTr, m_RewardListTr;
    eng::Ref<tk::ScrollArea> m_GetItemListScrollableArea;
    eng::Ref<eng::Object> m_AddSkinIcon;
    eng::Ref<Result_Gamble> m_ResultGamble;
    std::vector<eng::Ref<StageClear_IconObj>> m_aUnitList;
    std::vector<eng::Ref<Item_IconObj>> m_aItemList;
    std::vector<GetItemData> m_GetItemList;
    std::vector<std::shared_ptr<UnitData>> m_UpUnitData;
    std::optional<GetItemData> m_BossItem;
    std::vector<CardColor> m_RdColoLog;
    float getItemWid = 90.f;
    float getItemGap = 5.f;
    float UNITLIST_GAP = 125.f;
    eng::Vector3 EventTextPos{0.f, 0.f, 0.f};
    float EventTextGap = 5.f;
    eng::Ref<tk::TouchItem> m_Btn_Retry, m_Btn_Next, m_Btn_Ok;
    eng::Ref<tk::TouchItem> m_GameGuideBtn, m_BtnDamageInfo;
    StageData m_StageData;
    eng::Ref<eng::Object> evtIconObj;
    UIState m_UIState = UIState::None;
    float m_fRunTime = 0.f;

private:
    void Bind();
    void PlaceButtons(bool retry, bool next);
    bool StoryPointOnFirstClear() const;
    void UpdateStars();

    bool m_bBound = false;
    int32_t m_skinBonus = 0;
    // The star tweens: per star, the time since the screen's stars started (negative: delayed).
    float m_starTime = 0.f;
    int32_t m_starCount = 0;
    std::vector<bool> m_starStarted, m_starEnded;
};
