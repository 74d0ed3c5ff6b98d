#pragma once
// The fifteen-unit arena's party set screen (62, "UI_RH/RankBattleUI/UI_RankBattle15PartySet"),
// opened from the match screen: the owned heroes listed by job type, tapped in and out of the three
// round parties (five each, a hero in one round at most), filled automatically by power, emptied,
// and saved (515, party type 3) when the player leaves with changed parties. The id lists are the
// working copy; the saved parties change only with a successful save.
#include <array>
#include <cstdint>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class Unit_IconObj;
class UnitData;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class UI_RankBattle15PartySet : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle15_PartySet;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/UI_RankBattle15PartySet";
    static constexpr int kRounds = 3;
    static constexpr int kSlots = 5;
    static constexpr int kJobAll = 3;
    static constexpr float kTerm = 115.f;

    void BringIn() override;
    void backPopUp() override;

    void set_UnitList();
    void sort_UnitList();
    void set_TypeBtn();
    void click_TypeBtn(int button);
    void load_PartyData();
    void make_CurrentPartyIcon();
    void make_RoundPartyIcon(int round, const UnitData& hero);
    void set_PartyData();
    void set_InOutPartyUnit(Unit_IconObj* icon);
    void set_OutPartyUnit();
    void TouchResetBtnUI();
    void TouchAutoSetBtnUI();
    void TouchOutBtnUI();
    void ReceiveRankBattle15PartySetReceive(const JsonValue& reply);
    void Release();

    static eng::Vector3 get_Position(int column, int line) {
        return {float(column) * kTerm - 230.f, 170.f - float(line) * kTerm, -10.f};
    }
    std::vector<eng::Ref<Unit_IconObj>>* get_PartyUnitIconList(int round);
    std::vector<int32_t>* get_PartyUnitTableList(int round);

    int32_t m_CurrentType = kJobAll;
    std::vector<eng::Ref<Unit_IconObj>> m_aUnitList;
    std::vector<eng::Ref<Unit_IconObj>> m_Round1PartyList, m_Round2PartyList, m_Round3PartyList;
    std::vector<int32_t> m_Round1PartyUnitTableIDList, m_Round2PartyUnitTableIDList, m_Round3PartyUnitTableIDList;
    eng::Vector3 iconScale{0.8f, 0.8f, 1.f};

    std::array<eng::Ref<tk::TextMesh>, kRounds> m_BPTitleText, m_BPNumText;
    std::array<eng::Ref<eng::Object>, kSlots> m_aRound1PartyTr, m_aRound2PartyTr, m_aRound3PartyTr;
    std::array<eng::Ref<tk::TouchItem>, 4> m_aTypeBtn;
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_TypeBtn, m_aSP_TypeText;
    eng::Ref<eng::Object> m_List;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<tk::TouchItem> m_AutoSetBtn, m_ResetBtn, m_OutBtn;

private:
    std::array<eng::Ref<eng::Object>, kSlots>* roundSlots(int round);
    // Where the round filling rule puts a hero with `left` heroes still to place after it; -1 when
    // all fifteen places are taken.
    int chooseRound(int32_t left) const;
    void reset_AllIcon();
    void destroyPartyIcons();
    // The lists sent with the save in flight: what its reply saves.
    std::array<std::vector<int32_t>, kRounds> m_SentParties;
};

void RegisterRankBattle15PartySetLayout();
