#pragma once
// The pieces the result screens build the card gamble from: one step of a sweep's automatic
// gamble, the reward icon with its multiplier and result stamp, and the red/blue card.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/records/GambleData.h"

namespace tk {
class Sprite;
class SlicedSprite;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}

enum class RandomChoiceState : int32_t { None = 0, Success = 1, Stop = 2, Fail = 3 };

class RandomChoiceData {
public:
    RandomChoiceData(RandomChoiceState state, GetItemData itemData, int32_t multipleNum)
        : m_ItemData(itemData), m_nMultipleNum(multipleNum), m_State(state) {}

    const GetItemData& itemData() const { return m_ItemData; }
    int32_t multipleNum() const { return m_nMultipleNum; }
    RandomChoiceState state() const { return m_State; }

    // The steps of one swept battle's gamble: the count it reached (2, 4 or 8) and whether the
    // reward was kept; any other count played no gamble.
    static std::vector<RandomChoiceData> Steps(int32_t reached, bool kept, const GetItemData& item);
    // The multiplier shown for the whole gamble: the last step's after a win, half of it after a
    // kept reward, 1 after a loss (and with no steps).
    static int32_t ShownMultiple(const std::vector<RandomChoiceData>& steps);

private:
    GetItemData m_ItemData;
    int32_t m_nMultipleNum = 0;
    RandomChoiceState m_State = RandomChoiceState::None;
};

using ListItemClickDel = std::function<void(MoneyType, int32_t)>;

class RandomChoiceListItem : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/RandomChoiceListItem";
    static constexpr float kScrollDrift = 20.f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void set_IconData(RandomChoiceState state, MoneyType type, int32_t idx, int64_t itemCount, ListItemClickDel del);
    void set_MultipleNum(int32_t multipleNum);
    // Gives back the sprite collection the last fill loaded.
    void Release();

    void Touch_Down();
    void Touch_Move();
    void Touch_Release();
    void bTouch(bool on);
    bool bTouch() const { return m_bTouch; }

    MoneyType type() const { return m_IconType; }
    int32_t tableID() const { return m_nTableID; }
    int32_t grade() const { return m_nGrade; }
    int32_t have() const { return m_nHave; }
    const std::string& iconAssetName() const { return m_sIconAssetName; }

    MoneyType m_IconType = MoneyType::None;
    int32_t m_nTableID = 0;
    int32_t m_nGrade = 0;
    int32_t m_nHave = 0;
    ListItemClickDel m_Del;
    eng::Ref<tk::Sprite> m_Icon, m_MoneyIcon;
    eng::Ref<tk::SlicedSprite> m_Border, m_BorderBack;
    eng::Ref<eng::Object> m_UnitPieceIcon, m_EquipPieceIcon;
    eng::Ref<tk::TextMesh> m_MultipleNumText, m_ItemCountText;
    eng::Ref<tk::Sprite> m_ResultImg;
    eng::Ref<tk::TouchItem> m_ListItemBtn;
    eng::Ref<eng::Object> m_StopHideObj;
    std::string m_sIconAssetName;
    bool m_bTouch = false;
    eng::Vector3 touchStartPos;

private:
    void Bind();
    void set_LoadImg();
    void LoadCollection(MoneyType collection, float scale);
    void ShowMoneySprite(MoneyType type);
    void SetFrame(const char* pattern, int32_t grade);

    bool m_bBound = false;
    bool m_bTouchBound = false;
    int m_moveListener = 0;
};

class ColorCard : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/GambleUI/ColorCard";

    void Awake() override;
    void set_CardColor(CardColor color);
    CardColor cardColor() const { return m_CardColor; }

    eng::Ref<tk::Sprite> m_ColorTextImgSp;
    CardColor m_CardColor = CardColor::None;
};

// The default layouts of the reward icon and of the card.
void RegisterRandomChoiceLayouts();
