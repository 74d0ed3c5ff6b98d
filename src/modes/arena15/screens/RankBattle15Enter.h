#pragma once
// The fifteen-unit arena's match screen (60, "UI_RH/RankBattleUI/UI_RankBattle15Enter"), which faces
// the player's panel and the rival's before a fight, and its rival info screen (61,
// "UI_RH/RankBattleUI/UI_RankBattle15EnemyInfo"), with the user panel both show
// (`RankBattle15UIObj`: name, rank, points, portrait, the three round parties and their powers,
// and one alchemy viewer button per round).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class RankBattle15_UserData;
class Unit_IconObj;
class User_IconObj;
namespace eng {
class Object;
}
namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk

class RankBattle15UIObj : public eng::Component {
public:
    static constexpr const char* kHideIconLayout = "UI_RH/ListItem/HideUnitIconObj";
    static constexpr int kRounds = 3;
    static constexpr int kSlots = 5;

    void Awake() override;
    // Shows the user; the round icons are made anew on every call.
    void set_Data(std::shared_ptr<RankBattle15_UserData> user);
    void OnClick_AlchemyInfo(int round);
    void make_HideIcon(eng::Object* slot);
    void Release();

    const std::shared_ptr<RankBattle15_UserData>& userData() const { return m_UserData; }

    std::shared_ptr<RankBattle15_UserData> m_UserData;
    // Set by the layout: rounds 2 and 3 hidden, the powers as the record holds them.
    bool m_bHideRound = false;
    std::vector<eng::Ref<eng::Object>> m_RoundUnit;
    eng::Ref<User_IconObj> m_UserIcon;
    bool m_bInit = false;
    std::array<eng::Ref<tk::TouchItem>, kRounds> BtnsAlchemyInfo;
    eng::Ref<tk::TextMesh> m_NickName, m_UserLevel, m_Rank, m_Point;
    std::array<eng::Ref<tk::TextMesh>, kRounds> m_PartyPowerTitle, m_PartyPowerText;
    eng::Ref<eng::Object> m_UserIconTr;
    std::array<std::array<eng::Ref<eng::Object>, kSlots>, kRounds> m_RoundTr;
};

class UI_RankBattle15Enter : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle15_GameEnter;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/UI_RankBattle15Enter";

    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void StartBtnUI();
    bool bCheckPossibleBattle() const;
    void PartySetBtnUI();
    void OutBtnUI();

    eng::Ref<RankBattle15UIObj> m_MyInfo, m_EnemyInfo;
    eng::Ref<tk::TouchItem> m_BackBtn, m_PartySetBtn, m_StartBtn;
    bool bChange = false;
};

class UI_RankBattle15EnemyInfo : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle15_EnemyInfo;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/UI_RankBattle15EnemyInfo";

    void BringIn() override;
    void backPopUp() override;
    void closeUI();

    eng::Ref<RankBattle15UIObj> m_EnemyInfoObj;
    eng::Ref<tk::TouchItem> m_CloseBtn;
    std::shared_ptr<RankBattle15_UserData> m_UserData;
};

void RegisterRankBattle15EnterLayouts();
