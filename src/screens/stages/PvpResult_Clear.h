#pragma once
// The result screen of the battles that are no stage (PvPWin 41 after a win, PvPLose 42 after a
// loss, "UI_RH/ResultUI/PvpResult_Clear"): the five-unit arena, the colosseum league, the
// challenge tower and the rebirth stages. Each mode's manager has sent its end request and kept
// the reply's values before it opens the screen; the screen reads them by the battle state it is
// shown in, sends nothing, and on OK (or the back key) drops the battle and brings back the
// screens saved before it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class StageClear_IconObj;

class PvpResult_Clear : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/ResultUI/PvpResult_Clear";
    static constexpr const char* MODE_STR = "Challenge_{0}";
    // The rank line's places: alone, and beside the colosseum's winning streak.
    static constexpr eng::Vector3 kRankLinePos{-80.f, 49.f, 0.f};
    static constexpr eng::Vector3 kRankLineStreakPos{-145.f, 49.f, 0.f};

    void BringIn() override;
    void backPopUp() override;
    bool Check_BackKeyEvent() override;

    void OkBtnUI();
    void TouchDamageInfo();
    void set_PartyUnitList();
    static eng::Vector3 get_PartyListItemPos(int32_t index) { return {float(index) * 120.f - 240.f, 0.f, 0.f}; }

    // The colosseum's promotion marks: "O" won, "X" lost, "─" not played (also for a value that
    // is none of those, with a log line), " / " after the first and the second.
    static std::string LeagueUpMarks(const std::vector<int32_t>& results);

    // The content length of the party's scroll area as last laid out.
    float unitListLength() const { return m_unitListLength; }

    // ---- layout references ----
    eng::Ref<tk::Sprite> m_resultSprite;
    std::vector<eng::Ref<eng::Object>> m_winShowObjs;
    eng::Ref<eng::Object> RankInfoTr;
    eng::Ref<tk::TextMesh> m_getExp;
    eng::Ref<tk::TextMesh> TxtConsecutive;
    eng::Ref<tk::TextMesh> TxtColosseumLeagueUp;
    eng::Ref<tk::Sprite> m_rankPointSprite;
    eng::Ref<tk::ScrollArea> UnitListScroll;
    eng::Ref<eng::Object> m_UnitListTr;
    eng::Ref<eng::Object> m_DropItemTr;
    eng::Ref<tk::TouchItem> m_Btn_Ok;
    eng::Ref<tk::TouchItem> m_BtnDamageInfo;
    eng::Ref<tk::Sprite> IconChallengeTowerMode;

    // ---- state ----
    std::vector<eng::Ref<StageClear_IconObj>> m_aUnitList;
    std::vector<eng::Ref<Item_IconObj>> m_GetItemList;

private:
    void Bind();
    // The mode's line; returns the change the win objects go by.
    int32_t setModeLine();
    void setRewards();
    Item_IconObj* addReward(int32_t moneyType, int32_t itemId, int64_t amount, float x);
    void releaseIcons();
    bool m_bBound = false;
    float m_unitListLength = 0.f;
};

void RegisterPvpResultLayout();
