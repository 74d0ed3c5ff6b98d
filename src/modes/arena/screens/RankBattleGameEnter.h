#pragma once
// The arena's match screen (56, "UI_RH/RankBattleUI/RankBattle_GameEnter"): the player's team
// against the chosen rival's stored team. The player builds the attacking party from the owned
// heroes, filtered by job; the party is saved on the server at the start only when its members
// changed, and locally only once the server took it; then the manager asks for the fight.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/records/AlchemyData.h"
#include "ui/UIBase.h"

class RankUserData;
class UnitData;
class Unit_IconObj;
class User_IconObj;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class RankBattle_GameEnter : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle_GameEnter;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/RankBattle_GameEnter";
    static constexpr float START_X = -230.f, START_Y = 170.f, TERM = 115.f;
    static constexpr int kJobAll = 3;
    // Combination icons on each side.
    static constexpr size_t kCombieIcons = 4;
    // Party slot of each sorted member, by party size.
    static constexpr int UnitPartyPositionIndex[5][5] = {
        {0, -1, -1, -1, -1}, {1, 0, -1, -1, -1}, {1, 0, 2, -1, -1}, {2, 1, 3, 0, -1}, {2, 1, 3, 0, 4}};

    void BringIn() override;
    void backPopUp() override;

    void set_UserInfo();
    void set_UnitList();
    void set_TypeBtn();
    void load_PartyData();
    void set_PartyData();
    void set_TribeSetting(bool show);
    void sort_UnitList();
    eng::Vector3 get_Position(int column, int line) const;

    void click_TypeBtn(int index);
    void set_InOutPartyUnit(Unit_IconObj* icon);
    void set_OutPartyUnit();
    void TouchTribeBtnUI();
    void BattleStartUI();
    void BattleStart();
    void resultPartySend(const JsonValue& reply);
    void UserBattleStart();
    void OnClick_RivalAlchemyInfo();
    void OnClick_MyAlchemyInfo();
    void Release();

    const std::vector<int32_t>& partyUnitTableList() const { return m_PartyUnitTableList; }
    float listContentHeight() const { return m_listHeight; }

    int m_CurrentType = kJobAll;
    std::vector<int32_t> m_PartyUnitTableList;
    std::vector<eng::Ref<Unit_IconObj>> m_aUnitList, m_aPartyList, m_aRivalPartyList;
    std::array<eng::Ref<eng::Object>, 5> m_aPartyTr, m_aRivalPartyTr;
    std::array<eng::Ref<tk::TouchItem>, 4> m_aTypeBtn;
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_TypeBtn, m_aSp_TypeText;
    std::array<eng::Ref<tk::Sprite>, kCombieIcons> m_aUserCombieIcon, m_aRivalCombieIcon;
    eng::Ref<eng::Object> m_List, m_UserIconTrans, m_RivalIconTrans;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<tk::TouchItem> m_Btn_Start, MyBtnAlchemyInfo, RivalBtnAlchemyInfo, m_TribeInfoBtn;
    eng::Ref<tk::TextMesh> m_MyName, m_MyRank, m_MyRankTitle, m_RivalName, m_RivalRank, m_RivalRankTitle, m_RivalPower,
        m_PartyPower;
    eng::Ref<User_IconObj> m_MyIcon, m_RivalIcon;

private:
    Unit_IconObj* makePartyIcon(const UnitData& hero, int slot);
    // The account's active combinations on that side's icons; a newly shown icon pops.
    static void showCombieIcons(std::array<eng::Ref<tk::Sprite>, kCombieIcons>& icons);
    bool m_starting = false;
    float m_listHeight = 0.f;
};

void RegisterRankBattleGameEnterLayout();
