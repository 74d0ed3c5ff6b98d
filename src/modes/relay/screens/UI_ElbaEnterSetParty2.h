#pragma once
// The relay tower's party screen (14, "UI_RH/ElbaUI/UI_ElbaEnterSetParty2"), opened by the floor
// panel for the current monster room: the player and the enemy player side by side, the enemy
// team with its carried HP and charge, the player's heroes with theirs, both sides' combinations
// and power. Dead heroes cannot join. The fight starts once, or an automatic run starts that keeps
// fighting and taking floors until a fight is lost. Also here: the win screen (45,
// "UI_RH/ResultUI/ElbaResult_Clear") that shows the party's new bars after a won fight.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "ui/UIBase.h"

class ElbaMonsterData;
class ElbaUnitIconObj;
class User_IconObj;
class UserMain;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class Toggle;
class TouchItem;
}  // namespace tk

class UI_ElbaEnterSetParty2 : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ElbaEnterSetPartyUI;
    static constexpr const char* kLayout = "UI_RH/ElbaUI/UI_ElbaEnterSetParty2";
    static constexpr int kParty = 5, kJobAll = 3, kCombieIcons = 5;
    static constexpr float START_X = -230.f, START_Y = 170.f, TERM = 115.f;
    // For a party of n heroes (row n − 1), the slot of the hero at sorted position k.
    static constexpr int32_t UnitPartyPositionIndex[kParty][kParty] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 2, 0, 0}, {2, 1, 3, 0, 0}, {2, 1, 3, 0, 4}};

    void Awake() override;
    void BringIn() override;
    void backPopUp() override;
    void Update() override;

    void set_UserInfo();
    void set_UnitList();
    ElbaUnitIconObj* make_UnitIcon(int32_t heroTableId);
    void sort_UnitList();
    void set_TypeBtn();
    void click_TypeBtn(int button);
    void load_PartyData();
    void set_PartyData();
    void make_PartyIcon(int32_t heroTableId, eng::Object* slot);
    ElbaUnitIconObj* Create_UnitIcon(eng::Object* parent);
    void set_InOutPartyUnit(ElbaUnitIconObj* icon);
    void set_OutPartyUnit();
    void ElbaStartUI();
    void AutoBattleStartUI();
    void StageStart();
    void SetPartySave();
    void TouchTribeBtnUI(bool on);
    void set_TribeSetting(bool show);
    void Release();

    const std::vector<int32_t>& partyUnitTableList() const { return m_PartyUnitTableList; }
    const std::vector<eng::Ref<ElbaUnitIconObj>>& unitList() const { return m_aUnitList; }
    const std::vector<eng::Ref<ElbaUnitIconObj>>& partyList() const { return m_aPartyList; }
    const std::vector<eng::Ref<ElbaUnitIconObj>>& rivalPartyList() const { return m_aRivalPartyList; }
    int32_t currentType() const { return m_CurrentType; }

    eng::Ref<tk::Toggle> m_TribeInfoBtn;
    eng::Ref<eng::Object> m_UserIconTrans, m_RivalIconTrans, m_List;
    eng::Ref<tk::TextMesh> m_UserName, m_UserBpTitle, m_RivalName, m_RivalBpTitle, m_PartyPower, m_RivalPartyPower;
    std::array<eng::Ref<tk::Sprite>, kCombieIcons> m_aUserCombieIcon, m_aRivalCombieIcon;
    std::array<eng::Ref<tk::TouchItem>, 4> m_aTypeBtn;
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_TypeBtn, m_aSp_TypeText;
    eng::Ref<tk::ScrollArea> m_Scroll;
    std::array<eng::Ref<eng::Object>, kParty> m_aPartyTr, m_aRivalPartyTr;
    eng::Ref<tk::TouchItem> m_Btn_Start, m_AutoBattle_Start;

private:
    // Party heroes the player owns whose carried HP is above 0.
    int32_t AliveCount() const;
    // The question before a fight with fewer heroes than could go; Yes runs `then`.
    void AskFewer(bool startRun);
    UserMain* m_pUser = nullptr;
    eng::Ref<User_IconObj> m_pUserIcon, m_pRivalUserIcon;
    const ElbaMonsterData* m_pEnemyData = nullptr;
    std::vector<eng::Ref<ElbaUnitIconObj>> m_aUnitList;
    int32_t m_CurrentType = kJobAll;
    std::vector<eng::Ref<ElbaUnitIconObj>> m_aPartyList;
    std::vector<int32_t> m_PartyUnitTableList;
    std::vector<eng::Ref<ElbaUnitIconObj>> m_aRivalPartyList;
};

class ElbaResult_Clear : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ElbaWin;
    static constexpr const char* kLayout = "UI_RH/ResultUI/ElbaResult_Clear";

    void Awake() override;
    void BringIn() override;
    bool Check_BackKeyEvent() override;
    void Update() override;
    void OkBtnUI();
    void TouchDamageInfo();

    const std::vector<eng::Ref<ElbaUnitIconObj>>& unitList() const { return m_aUnitList; }

    eng::Ref<eng::Object> m_UnitListTr;
    eng::Ref<tk::TouchItem> m_Btn_Ok, m_BtnDamageInfo;

private:
    void ReleaseIcons();
    std::vector<eng::Ref<ElbaUnitIconObj>> m_aUnitList;
    bool m_bDone = false;
};

void RegisterElbaPartyLayouts();
