#pragma once
// The fifteen-unit arena's result screen (43 after two or three won rounds, 44 otherwise; both
// "UI_RH/ResultUI/Result_RankBattle15"): one mark per round, the new points with their change and
// the rewards the end reply raised. OK (or the back key) drops the battle and brings back the
// screens saved before it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class Item_IconObj;
namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class Result_RankBattle15 : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/ResultUI/Result_RankBattle15";
    static constexpr float listGap = 95.f;

    void BringIn() override;
    void backPopUp() override;
    bool Check_BackKeyEvent() override;
    void OkBtnUI();
    // Where reward `index` of `count` stands.
    eng::Vector3 get_ListItemPos(int32_t index, int32_t count) const;

    eng::Ref<tk::Sprite> m_resultSprite;
    std::array<eng::Ref<eng::Object>, 2> m_winShowObjs;
    std::array<eng::Ref<tk::Sprite>, 3> m_RoundResult;
    eng::Ref<tk::TextMesh> m_getPoint;
    eng::Ref<eng::Object> m_DropItemTr;
    std::vector<eng::Ref<Item_IconObj>> m_GetItemList;
    eng::Ref<tk::TouchItem> m_Btn_Ok;
    eng::Vector3 listItemPos{};

private:
    void releaseIcons();
};
