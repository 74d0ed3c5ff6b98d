#pragma once
// The card colour gamble after a stage clear: the boss drop is staked on the colour of a face-down
// card, each right guess doubles it (x2, x4, x8), the player may collect after any win, and a
// wrong guess ends it with nothing. The server fixes the ceiling in advance: the card turns to the
// guessed colour while the multiplier reached stays within it, to the other colour beyond.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/records/GambleData.h"
#include "screens/stages/RandomChoice.h"

namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk

class Result_Gamble : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/Result_Gamble";
    static constexpr const char* WinEffectPath = "UI_RH/ResultUI/GambleUI/WinUIEffect";
    static constexpr const char* LoseEffectPath = "UI_RH/ResultUI/GambleUI/LoseUIEffect";
    // Called once, when the panel has closed: the items won after a collect, else none.
    using GetItemDataDel = std::function<void(std::optional<std::vector<GetItemData>>)>;

    enum class UIState : int32_t { Init = 0, InitAni, WaitChoice, OpenCardAni, SuccessAni, FailAni, SendGamble, End };

    static constexpr float kTurnTime = 1.f;
    static constexpr float kResultTime = 2.f;
    static constexpr float kCloseTime = 0.3f;
    static constexpr float kHistoryStep = 28.f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void set_ResultGamble(const GetItemData& item, GetItemDataDel del);
    void set_UIState(UIState state);
    UIState uiState() const { return m_UIState; }
    float runTime() const { return m_fRunTime; }
    const std::shared_ptr<GambleData>& gambleData() const { return m_GambleData; }

    void BlueColorBtnUI();
    void RedColorBtnUI();
    void ComBtnUI();
    bool check_BtnEvent() const { return m_UIState == UIState::WaitChoice; }
    void set_ActiveBtn(bool on);

    // ---- fields ----
    GetItemDataDel m_GetItemDataDel;
    eng::Ref<eng::Object> m_BackEffect;
    eng::Ref<tk::TextMesh> m_GambleInfoText;
    eng::Ref<tk::TouchItem> m_BlueColorBtn, m_RedColorBtn, m_ComBtn;
    eng::Ref<eng::Object> m_RandomColorTr, m_HistoryCardTr;
    eng::Ref<eng::Object> m_RewardCardTr[2];
    std::string m_sColorHistory;
    int32_t m_nGambleNum = 0;
    GetItemData m_BonusItemData{MoneyType::None, 0, 0, -1};
    std::vector<eng::Ref<ColorCard>> m_ColorCardList;
    eng::Ref<ColorCard> m_GambleCard;
    eng::Ref<RandomChoiceListItem> m_RewardCard[2];
    UIState m_UIState = UIState::Init;
    std::shared_ptr<GambleData> m_GambleData;
    float m_fRunTime = 0.f;
    int32_t MAX_HISTORY = 6;
    float HISTORY_ZGAP = -5.f;
    eng::Ref<eng::Object> m_ResultObj;

private:
    // One linear move or turn of a card, stepped by the panel's frame.
    struct Motion {
        eng::Ref<eng::Object> target;
        eng::Vector3 from, to;
        float duration = 0.f, time = 0.f;
        bool rotate = false;
    };
    void Animate(eng::Object* target, eng::Vector3 from, eng::Vector3 to, float duration, bool rotate);
    void StepMotions(float dt);

    void set_Init();
    void set_InitAni();
    void set_WaitChoice();
    void set_End();
    void set_SelectEvent(CardColor pick);
    void set_GambleCard(CardColor pick, CardColor shown);
    void ShowResultEffect(const char* path);
    void set_Success();
    void set_Fail();
    void send_GambleCom();
    void Receive_RdCho(const JsonValue& data);
    void GambleFailed();
    void add_ColorHistory(CardColor color);
    void LayOutHistory(float duration);
    void end_Del();

    ColorCard* MakeCard(eng::Object* parent, const eng::Vector3& pos, CardColor color);
    int32_t StageIndex() const;

    std::vector<Motion> m_Motions;
    CardColor m_PickedColor = CardColor::None;
    float m_fCloseTime = -1.f;
    bool m_bStarted = false;
};

// The panel's layout and those of its cards, icons and effects.
void RegisterResultGambleLayouts();
