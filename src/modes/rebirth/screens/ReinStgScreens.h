#pragma once
// The two screens that lead into a rebirth duel:
// - ReinStgEnterUI (182): the player's heroes on the left, filterable by job, and the chosen
//   hero's stage ladder on the right (each stage's enemy portrait, name, power, reward and its
//   cleared or next mark), with the start of the next stage's duel.
// - ReinBattleStartUI (184): the hero and its copy side by side as models with their level,
//   power and stars; it starts the duel, or shows the copy in the hero viewer.
#include <array>
#include <cstdint>
#include <memory>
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
class RebirthStageMonData;
class UIScroll;
class UnitData;
class UnitStarEffUI;
class Unit_IconObj;

// One stage of the ladder.
class ReinStgItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/ReinStgItem";

    void Awake() override;
    void OnDestroy() override;
    // Shows the stage as the hero `heroId` meets it: the stage's copy of that hero as portrait.
    void set_Data(const RebirthStageMonData& stage, int32_t heroId);
    // Gives the portrait back; the row keeps its place for the next fill.
    void Release();

    int32_t stageIdx() const { return m_nStageIdx; }
    const UnitData* enemyData() const { return m_EnemyData.get(); }

    eng::Ref<Unit_IconObj> unitIcon;
    eng::Ref<eng::Object> m_UnitIconTr, ClearObject, SelectObject;
    eng::Ref<tk::TextMesh> Text_StgName, Text_StgPower, Text_RwdNum;
    eng::Ref<tk::Sprite> Img_RwdIcon;

private:
    void Bind();
    bool m_bBound = false;
    int32_t m_nStageIdx = 0;
    // The portrait's hero: the icon points at it while it shows.
    std::unique_ptr<UnitData> m_EnemyData;
};

class ReinStgEnterUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ReinStg_Enter_UI;
    static constexpr const char* kLayout = "UI_RH/ReinStgUI/ReinStg_Enter_UI";
    enum class EnterUISortType : int32_t { Tanker = 0, Dealer = 1, Supporter = 2, All = 3, BattlePoint = 4 };
    static constexpr float START_X = -240.f, START_Y = 147.f, TERM = 119.f;
    static constexpr int32_t kColumns = 5;
    static constexpr int32_t kTypeButtons = 4;

    void BringIn() override;
    void DeviceBackBtn() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;

    void set_InOutPartyUnit(Unit_IconObj* icon);
    void click_TypeBtn(int32_t button);
    void Touch_BattleStart();
    void Touch_RuleInfo();

    EnterUISortType sortType() const { return m_CurrentSortType; }
    const std::vector<eng::Ref<Unit_IconObj>>& unitList() const { return m_aUnitList; }
    const std::vector<eng::Ref<ReinStgItem>>& stageList() const { return m_aStgList; }
    // The rows the chosen hero's ladder fills (the others stay hidden for a later hero).
    int32_t shownStages() const { return m_nShownStages; }

    eng::Ref<tk::TouchItem> Btn_RuleInfo, Btn_BattleStart;
    eng::Ref<tk::TextMesh> Text_RuleInfo;
    std::array<eng::Ref<tk::TouchItem>, kTypeButtons> m_aTypeBtn;
    std::array<eng::Ref<tk::Sprite>, kTypeButtons> m_aSp_TypeBtn, m_aSP_TypeText;
    eng::Ref<eng::Object> m_List, SelectIcon, m_StgListTrans;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<UIScroll> m_StgScroll;

private:
    void Bind();
    void make_UnitList();
    void sort_UnitList();
    void set_TypeBtn();
    void set_StageList();
    void Release();

    EnterUISortType m_CurrentSortType = EnterUISortType::All;
    std::vector<eng::Ref<Unit_IconObj>> m_aUnitList;
    std::vector<eng::Ref<ReinStgItem>> m_aStgList;
    int32_t m_nShownStages = 0;
    bool m_bBound = false;
};

// One side of the duel screen: kind 0 the player's hero, kind 1 its copy.
class ReinBattleUserItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ReinStgUI/ReinBattleUserItem";
    static constexpr eng::Vector3 kHeroPos{-37.f, -196.f, -203.f}, kEnemyPos{-23.f, -196.f, -169.f};
    static constexpr float kHeroTurn = 135.f, kEnemyTurn = 225.f, kModelScale = 130.f;

    void Awake() override;
    void OnDestroy() override;
    void setData(int32_t kind);
    // Gives the model and its asset back.
    void Release();

    int32_t Kind = 0;
    UnitData* unitData = nullptr;
    eng::Ref<tk::TextMesh> Text_NickName, Text_Lv, Text_Power;
    eng::Ref<eng::Object> UnitObj;
    eng::Ref<UnitStarEffUI> m_pUnitStarEff;
    eng::Ref<eng::Object> m_StarEffObj;
    const std::string& assetName() const { return m_AssetName; }

private:
    void Bind();
    void unitLoadComDel(const std::string& name);
    bool m_bBound = false;
    std::string m_AssetName;
};

class ReinBattleStartUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ReinBattleStartUI;
    static constexpr const char* kLayout = "UI_RH/ReinStgUI/ReinBattleStartUI";
    static constexpr eng::Vector3 kRightPanelPos{335.f, 0.f, 0.f};

    void BringIn() override;
    void DeviceBackBtn() override;
    void backPopUp() override;

    void Touch_Out();
    void Touch_UserInfo();
    void Touch_BattleStart();

    eng::Ref<ReinBattleUserItem> LeftUser, RightUser;
    eng::Ref<tk::TextMesh> Text_UserInfo;
    eng::Ref<tk::TouchItem> Btn_Out, Btn_UserInfo, Btn_BattleStart;

private:
    void Release();
};

void RegisterReinStgScreenLayouts();
