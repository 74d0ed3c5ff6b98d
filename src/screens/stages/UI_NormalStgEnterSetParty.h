#pragma once
// The party set screen: the last screen before a stage battle. The player picks up to five heroes,
// sees the party's battle point against the stage's recommended one, picks the tap skill and
// presses start; the entry checks run, the stage start request goes out and its reply loads the
// waves and hands over to the battle loading state. Two kinds: NormalStageSetPartyEnter (33) and
// EliteStageSetPartyEnter (34, which alone counts entries left). Auto retry starts here and
// presses start here by itself.
#include <array>
#include <cstdint>
#include <vector>

#include "data/DungeonType.h"
#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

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
class Unit_IconObj;
class UnitData;
class StageTableData;
class WorldTableData;
class TapEquipWindow_RH;
class PartyCombieInfo;
class PartyCombieTableData;
enum class PopResult : int32_t;
class PopupParam;

// The party screen's hero filter: a job (0 to 2), every hero, or every hero by battle point.
enum class EnterUISortType : int32_t { Tanker = 0, Dealer = 1, Supporter = 2, All = 3, BattlePoint = 4, Max = 5 };

// Registers the layouts of screens 33 and 34 unless a layout is already registered there.
void RegisterPartySetLayouts();

class UI_NormalStgEnterSetParty : public UIBase {
public:
    static constexpr const char* kStageStart = "StageStart";
    static constexpr const char* kAutoRetry = "AutoRetry";
    static constexpr const char* kBtnOut = "BtnOut";
    static constexpr const char* kUnitCombieBtn = "UnitCombieBtn";
    static constexpr const char* kCombieInfoBtn = "CombieInfoBtn";
    static constexpr int kMaxParty = 5;
    static constexpr int kCombieIcons = 4;
    static constexpr float START_X = -240.f;
    static constexpr float START_Y = 130.f;
    static constexpr float TERM = 119.f;
    // Cell (n - 1, i): the slot of the i-th hero of a sorted party of n.
    static constexpr int UnitPartyPositionIndex[5][5] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 2, 0, 0}, {2, 1, 3, 0, 0}, {2, 1, 3, 0, 4}};

    void Awake() override;
    void Update() override;

    // ---- screen operations ----
    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void PartyAdd(const PartyCombieTableData* data) override;
    void PartyRemove(const PartyCombieTableData* data) override;

    // ---- the party ----
    void set_InOutPartyUnit(Unit_IconObj* icon);
    void set_OutPartyUnit();

    // ---- the hero list ----
    void set_UnitList();
    void make_UnitIcon(const UnitData& hero);
    void sort_UnitList();
    void set_TypeBtn();
    void click_TypeBtn(int button);
    void sort_UnitListBattlePoint();
    void AutoSetBtn();
    void set_TribeSetting(bool show);
    void TouchTribeBtnUI(bool on);
    static eng::Vector3 get_Position(int column, int line);
    float listContentLength() const;

    // ---- buttons ----
    void TouchCmdBtn();
    void AutoRetryBtn();
    void TouchUnitCombie();
    void TouchDownCombieInfo();
    void TouchUpCombieInfo();
    void TouchBtnOutUI();
    void SweepUI();
    void SweepUI10();

    int32_t stageIndex() const { return m_nStageIndex; }
    void stageIndex(int32_t v) { m_nStageIndex = v; }
    const std::vector<int32_t>& partyUnitTableList() const { return m_PartyUnitTableList; }
    const std::vector<eng::Ref<Unit_IconObj>>& heroIcons() const { return m_aUnitList; }
    const std::vector<eng::Ref<Unit_IconObj>>& partyIcons() const { return m_aPartyList; }

    // ---- fields, in the game's order ----
    int32_t m_nTotalBattlePoint = 0;
    bool m_bSendAutoRetry = false;
    int32_t m_nStageIndex = 0;
    int32_t m_nLeftCount = 0;
    float m_fWaitRetryCount = 0.f;
    const StageTableData* m_StageData = nullptr;
    const WorldTableData* m_WorldData = nullptr;
    eng::Ref<tk::TextMesh> m_StageTitle, m_NeedWtBell;
    eng::Ref<TapEquipWindow_RH> m_TapEquipWindow_RH;
    eng::Ref<eng::Object> m_tapEquipWinTrans;
    int32_t m_nStartSelectTapSkillIDX = 0;
    std::vector<eng::Ref<Unit_IconObj>> m_aUnitList;
    eng::Ref<eng::Object> m_List;
    eng::Ref<tk::ScrollArea> m_Scroll;
    EnterUISortType m_CurrentSortType = EnterUISortType::All;
    std::array<eng::Ref<tk::TouchItem>, 5> m_aTypeBtn;
    std::array<eng::Ref<tk::Sprite>, 5> m_aSp_TypeBtn;
    std::array<eng::Ref<tk::Sprite>, 5> m_aSP_TypeText;
    eng::Ref<tk::Toggle> m_TribeInfoBtn;
    std::vector<int32_t> m_BattlePointSortUnitList;
    std::vector<eng::Ref<Unit_IconObj>> m_aPartyList;
    eng::Ref<tk::TextMesh> m_PartyPowerTitle, m_PartyPower;
    std::array<eng::Ref<eng::Object>, 5> m_aPartyTr;
    std::vector<eng::Ref<tk::Sprite>> m_aCombieIcon;
    eng::Ref<tk::TouchItem> m_StageStart, m_AutoRetry, m_AutoSet, m_BtnOut;
    eng::Ref<tk::Sprite> m_itTypeIcon, m_btnCmdText;
    eng::Ref<eng::Object> m_ResetPriceObj;
    int32_t m_EnterSweepCount = 0;
    eng::Ref<tk::TouchItem> m_unitCombieBtn, m_combieInfoBtn;
    eng::Ref<eng::Object> m_combieInfoTrans;
    eng::Ref<PartyCombieInfo> m_combieInfoObj;
    eng::Ref<tk::TextMesh> m_RecommendBattlePointTitleText, m_RecommendBattlePointText;
    eng::Ref<tk::Sprite> m_RecommendPointSp;
    int32_t minPoint = 0;
    int32_t maxPoint = 0;
    bool m_bPartyChange = false;
    // Hero table ids in slot order (the list handed to the battle at a start).
    std::vector<int32_t> m_PartyUnitTableList;

private:
    void Bind();
    void BindButtons();
    void set_StageData();
    void set_LimitEnterText();
    void set_BotBtn();
    void load_PartyData();
    void make_PartyIcon(const UnitData& hero, eng::Object* slot);
    void set_PartyData();
    void StageStartUI();
    void StageStart();
    void receive_StageStart(const JsonValue& data);
    void set_AutoRetryCancel();
    void StopAutoRetry();
    void resetCapturePopResult(PopResult result, const PopupParam& param);
    void receiveCaptureCntResetDel(const JsonValue& data);
    int32_t CaptureResetPrice() const;
    void OpenSweep(int32_t tickets);
    DungeonType Type() const;
    int32_t NeedPoint() const;

    bool m_bBound = false;
    bool m_bButtonsBound = false;
    std::vector<float> m_punchTime;
};
