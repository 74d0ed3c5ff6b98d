/*
 * Keeps one hero on display and turns touches into growth requests that the server answers. The
 * transcend and rebirth actions share a pattern: a touch checks the hero's state, a question is
 * asked, its PopResult handler sends the request on Yes, and a reply handler writes the result
 * into the hero record and redraws. m_UnitData is the state these steps share, and each handler
 * tests it again because time passes between question, request and reply. The views are redrawn
 * only after the record has changed, since they read their values from it.
 */
#pragma once
// The hero main screen (Unit_Main 26) and, with the same class, the read-only viewer
// (UnitViewrUI 185): name plate, level, power, the turning model with its star rows, the growth
// blocks' state, the four tab panels and the walk through the hero list's owned heroes.
// GameData::bMyUnitFlg tells which form is open; GameData::SelectedUnit is the hero shown.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "player/heroes/UnitStatData.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
namespace tk {
class ProgressBar;
class Sprite;
class TextMesh;
}  // namespace tk
// The fixed underlying type makes this declaration enough to pass PopResult by value in the
// handlers below. It must agree with the type given where the enum is defined.
enum class PopResult : int32_t;
class AutoScrollText;
class EquipmentData;
class Equipment_IconObj;
class Material_IconObj;
class UpgradeUnitMatData;
class UpgradeUnitMatTableData;
class PowerUpTimePop;
class TextLabel;
class UI_UnitAlchemyOptionInfo;
class UI_UnitCombieData;
class UI_UnitMainBase;
class UnitData;
class UnitPartyCombiePopup;
class UnitStarEffUI;
class UnitStarGroundEffect;
class Unit_CardObj;

class UI_UnitMain : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/UnitUI/UI_UnitMain";
    static constexpr const char* kViewerLayout = "UI_RH/ReinStgUI/UnitViewrUI";

    // The values are positions in m_aTab, as in m_aTab[size_t(UnitStat)], so renumbering them
    // means reordering the four-element tab arrays as well. The enum is unscoped so that it
    // converts to the int32_t held in m_CurrentTab.
    enum UnitMainTabType : int32_t { UnitStat = 0, UnitSkill = 1, UnitPolishing = 2, UnitAlchemy = 3 };
    enum AlchemyTabType : int32_t { UnitBasicInfo = 0, UnitAlchemyInfo = 1 };

    void Awake() override;
    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;
    bool Check_BackKeyEvent() override;

    UnitData* unitdata() const { return m_UnitData; }
    void set_UnitData(bool bUnitChange);
    void set_SoStoneBar();
    void SetTranscendInfo();
    // Both the transcend reply and the rebirth effect call this before SetTranscendInfo, once the
    // hero's new counts are in place.
    void SetEvolutionTranscendView();
    void reset_RebirthBtn();
    void refresh_SkillOnIcon();
    void refresh_PuslishingOnIcon();
    void OptionTextScrollDel(std::vector<std::string> lines);
    void RefreshEquipAlchemyInfo();
    void RefreshUnitStat();
    void RefreshAlchemyOptionInfo();
    void DestroyPartyCombie();

    void set_Tab();
    void Select_Tab(int index);
    void SetAlchemyTab();
    void OnClick_AlchemyTab(int index);
    void setNextUnit(bool previous);
    UnitData* getNextUnitData(int direction) const;
    void touch_Down();
    void touch_Update();
    void touch_Up();
    void Touch_UnitBigPop();
    void Touch_UnitBoard();
    void Touch_RelationBtn();
    void Navigation();

    // ---- equipment and material slots, all-equip (UI_UnitMainSlots.cpp) ----
    void set_EquipmentIcon();
    void set_MaterialIcon();
    void refresh_EquipmentIcon();
    void refresh_MaterialIcon(bool bRunEquipEff, bool bOptionTextEff);
    void set_EquipArrow(int slot);
    void addEquipArrowMoveScale(int slot, bool bAdd);
    void make_EquipmentIcon(int slot);
    void make_MatIcon(int slot, bool isEquip);
    void set_UpgradeMatState_HAVE(int slot);
    void pop_EquipmentWindow(int slot);
    void makeEquipInfoWindow(EquipmentData* equip);
    void pop_MaterialWindow(int slot);
    void makeMatInfoWindow(const UpgradeUnitMatData* mat, int slot);
    bool check_AllEquip();
    bool check_MatDepth(const UpgradeUnitMatTableData& row);
    int32_t calc_MatCombineDepth(const UpgradeUnitMatTableData& row, int32_t gold);
    void AllEquip();
    void AllEquipPopResult(PopResult result);
    void sendAllEquip();
    void ReciveAllEquipMaterial(const JsonValue& reply);
    void ReleaseEquipList();
    void ReleaseMatList();

    // ---- promotion, evolution and the exp shortcut (UI_UnitMainGrowth.cpp) ----
    void Upgrade();
    void UpgradeUnitPopResult(PopResult result);
    void ReceiveUpgradeUnit(const JsonValue& reply);
    void UnitUpgradeEffect(int32_t unused);
    void UpgradeEquipEffect(int32_t grade);
    eng::Routine EvolUnitEffect(float delay);
    void Evolution();
    void pop_EvolutionAlert();
    void EvolutionAnySoStnPopResult(PopResult result);
    void set_EvolutionPopup(bool useAny);
    void EvolutionUnitPopResult(PopResult result);
    void ReciveEvolutionUnit(const JsonValue& reply);
    void TouchAnySoulStoneBtnUI();
    void set_UseAniSoulStone(bool on);
    void GoInvenUI();
    void event_ExpPopClose(int32_t etcItemId);

    // ---- transcendence and rebirth (UI_UnitMainAscend.cpp) ----
    void OnClick_Transcend();
    // Any answer but Yes ends here. A request still pending also ends it, so a second Yes cannot
    // send the same transcendence twice.
    void TranscendPopupResult(PopResult result);
    // The new count is read first, and a refused one returns before the hero, gold or stones are
    // touched. Gold and stones are then overwritten with the server's totals, not reduced locally,
    // and a key absent from the reply leaves that total alone. The stats tab must refresh before
    // the power text is written, because that refresh is what updates power(); the power popup
    // comes last for the same reason.
    void ReceiveTranscendResult(const JsonValue& reply);
    void OnClick_TranscendStoneChange();
    // True only for a hero not yet reborn, at full evolution and with more than 4 transcendences:
    // a count of 4 gives false, 5 gives true. Level and rebirth stage are left out here and are
    // tested when the button is touched.
    bool isRebirthBtnOn() const;
    bool isClearRebirthStage() const;
    // The bar is 25 levels above MAX_UNITLEVEL, and reaching it exactly is enough. Without a hero
    // the answer is false.
    bool isPossibleRebirth() const;
    // Checks run in a fixed order and the first unmet one decides the response: evolution,
    // transcendence, rebirth stage, then level. An uncleared stage is the one case that offers a
    // way forward, a question leading to the stage screen; the others only alert. A hero short of
    // both stage and level is therefore asked about the stage first.
    void TouchRebirthBtn();
    // Stores the hero's id in RebirthManager before dismissing this screen, so the id is already
    // set when the stage entry screen opens.
    void MoveRebirthPopResult(PopResult result);
    void RebirthPopResultDel(PopResult result);
    // A reply without a hero list changes nothing and plays no effect. Within a list, an entry
    // with no readable id or an id the account does not hold is skipped, and the remaining entries
    // still apply.
    void Receive_ReinMon(const JsonValue& reply);
    // Waits half a second after the first effect, then refreshes the screen and rebuilds the star
    // display from the reborn record. save_power is cleared before refreshValue, as clearing it
    // afterwards would come too late to silence the popup. m_UnitData is tested only after the
    // wait and the refresh, right before it is used.
    eng::Routine RebirthEffect();

    // Shows the battle-power popup when the same hero's power changed since the last check. The
    // first check of a hero only records it; the viewer neither shows nor records.
    void make_PowerUpPopup(const UnitData& unit);

    eng::Ref<eng::Object> m_pUnitMainObj;
    std::array<UI_UnitMainBase*, 4> m_aTab{};
    std::array<eng::Ref<eng::Object>, 4> m_aTabObj{};
    int32_t m_CurrentTab = UnitStat;
    eng::Ref<eng::Object> m_PreUnitButton;
    eng::Ref<eng::Object> m_NextUnitButton;
    // May be null, so handlers test it before use. A rebirth reply refills the account's record in
    // place instead of replacing it, which keeps this pointer good across the change.
    UnitData* m_UnitData = nullptr;
    std::optional<UnitStatData> m_PreUnitStatData;
    eng::Ref<TextLabel> m_UnitName;
    eng::Ref<tk::TextMesh> m_unitLv;
    eng::Ref<tk::Sprite> m_UnitPlusNum;
    eng::Ref<tk::Sprite> m_UnitNameBack;
    eng::Ref<tk::Sprite> m_UnitType;
    eng::Ref<eng::Object> m_UnitMainBack;
    eng::Ref<eng::Object> m_UnitObj;
    std::string m_UnitAssetName;
    eng::Ref<eng::Object> m_UnitTr;
    eng::Ref<eng::Object> m_TouchArea;
    eng::Ref<eng::Object> m_TouchUnitInfo;
    eng::Ref<eng::Object> m_TouchBoard;
    eng::Ref<eng::Object> m_TouchRelationBtn;
    eng::Ref<eng::Object> m_uiStarEffTrans;
    eng::Ref<UnitStarGroundEffect> m_unitStarGround;
    // Replaced at rebirth: the old effect object is destroyed and the handle cleared before a new
    // one is requested. It stays null if no new effect is made, so uses are guarded.
    eng::Ref<UnitStarEffUI> m_pUnitStarEff;
    eng::Ref<tk::TextMesh> m_bpText;
    bool m_bPopUp = false;
    bool playPose = false;
    eng::Ref<eng::Object> m_Btn_Upgrade;
    eng::Ref<eng::Object> m_Btn_Evolution;
    eng::Ref<tk::ProgressBar> m_SoStoneBar;
    eng::Ref<eng::Object> m_Btn_Navigation;
    eng::Ref<tk::TextMesh> m_HaveSoStone;
    eng::Ref<eng::Object> m_EvolutionEnableEffect;
    eng::Ref<eng::Object> m_AnySoStoneObj;
    eng::Ref<eng::Object> m_AnySoStoneBtn;
    std::array<eng::Ref<eng::Object>, 4> m_aBtn_Tab{};
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_Tab{};
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_TabText{};
    eng::Ref<eng::Object> m_SkillNewIcon;
    eng::Ref<eng::Object> m_PolishingNewIcon;
    eng::Ref<eng::Object> m_goInvenBtn;
    bool m_bTapRefresh = false;
    eng::Ref<eng::Object> m_Btn_AllEquip;
    std::map<int32_t, int32_t> allUseMatDic;
    std::vector<int32_t> allEquipSlotList;
    int32_t m_userAllPirce = 0;
    int32_t m_nNetSendIndex = 0;
    // Sizes the per-slot arrays below, whose valid indexes are 0 to 5. m_EquipList and m_MatList
    // are vectors, so their length is not tied to it.
    static constexpr int kSlotNum = 6;
    std::array<eng::Ref<eng::Object>, kSlotNum> m_aEquipment{};
    std::array<eng::Ref<eng::Object>, kSlotNum> m_aEquipTrBack{};
    std::array<eng::Ref<tk::Sprite>, kSlotNum> m_aEquipNullBack{};
    std::array<eng::Ref<tk::Sprite>, kSlotNum> m_aSp_Arrow{};
    std::vector<eng::Ref<Equipment_IconObj>> m_EquipList;
    std::array<eng::Ref<eng::Object>, kSlotNum> m_aEquipIconEffect{};
    std::array<eng::Ref<eng::Object>, kSlotNum> m_aEquipGlowEffect{};
    std::array<eng::Ref<eng::Object>, kSlotNum> m_aMaterial{};
    std::array<eng::Ref<eng::Object>, kSlotNum> m_aMatBack{};
    std::array<eng::Ref<tk::Sprite>, kSlotNum> m_aSp_MatPlus{};
    std::array<eng::Ref<tk::TextMesh>, kSlotNum> m_aTxt_Equip{};
    std::vector<eng::Ref<Material_IconObj>> m_MatList;
    std::vector<int32_t> m_MatNullBackTex;
    std::array<eng::Ref<eng::Object>, kSlotNum> m_aMatIconEffect{};
    std::array<eng::Ref<eng::Object>, kSlotNum> m_aMatGlowEffect{};
    bool m_bUnitUpgradeOn = false;
    int32_t m_nNeedGold = 0;
    bool m_bAnySoulStn = false;
    int32_t m_nNormalFontSize = 25;
    int32_t m_nSmallFontSize = 20;
    UnitPartyCombiePopup* unitPartyCombiePopup = nullptr;
    // The combination panel, shown with the stats tab and driven by its calls.
    UI_UnitCombieData* m_CombieData = nullptr;
    std::array<eng::Ref<eng::Object>, 2> StatAlchemyInfo{};
    std::array<eng::Ref<eng::Object>, 2> AlchemyTabBtns{};
    std::array<eng::Ref<tk::Sprite>, 2> AlchemyTabBtnBg{};
    std::array<eng::Ref<tk::Sprite>, 2> AlchemyTabText{};
    UI_UnitAlchemyOptionInfo* uiUnitAlchemyOptionInfo = nullptr;
    int32_t alchemyCurrentTab = UnitBasicInfo;
    eng::Ref<eng::Object> EvolutionObj;
    eng::Ref<eng::Object> TranscendObj;
    eng::Ref<eng::Object> BtnTranscend;
    eng::Ref<eng::Object> BtnTranscendStoneChange;
    eng::Ref<tk::ProgressBar> TranscendBar;
    eng::Ref<tk::TextMesh> TxtHaveTranscend;
    eng::Ref<eng::Object> BtnTranscendEff;
    eng::Ref<eng::Object> TranscendCntObj;
    eng::Ref<tk::TextMesh> TxtTranscendCnt;
    eng::Ref<eng::Object> m_RebirthBtn;
    eng::Ref<tk::Sprite> m_RebirthBtnImg;
    eng::Ref<tk::TextMesh> Text_InfoViewTitle;
    eng::Ref<eng::Object> Btn_Out;
    // The floating texts end by themselves: handles, so an ended one is never touched.
    std::vector<eng::Ref<AutoScrollText>> m_ScrollTextList;
    std::string RebirthBtnOnText = "CommonButton_Reincarnation_On";
    std::string RebirthBtnOffText = "CommonButton_Reincarnation_Off";
    // The starting value -1 lies outside the slot range 0 to 5, so it cannot be confused with slot
    // 0.
    int32_t OpenEquipSlot = -1;
    bool EquipSlotArrow = false;
    PowerUpTimePop* powerUpTimePop = nullptr;
    // Power at the last check, compared by make_PowerUpPopup. RebirthEffect sets it to 0 so that
    // the reborn hero's power is not reported as a change.
    int32_t save_power = 0;
    // Tells which hero save_power belongs to. Without it, moving from a hero with 900 power to one
    // with 1200 would look like a gain of 300.
    int32_t save_monIdx = 0;

private:
    void bindOnce();
    void loadModel();
    void releaseModel();
    void unitLoadComDel(const std::string& name);
    void placePlusMark();
    void bindSlots();
    // Destroys the slot's running effect, if any, and forgets it.
    static void dropEffect(eng::Ref<eng::Object>& effect);
    // The stat lines risen since m_PreUnitStatData, for the floating texts.
    std::vector<std::string> risenStatLines() const;
    // The lines are taken by value because a coroutine keeps its parameters in its own frame. A
    // reference could outlive the caller's vector once the routine is suspended.
    eng::Routine scrollTexts(std::vector<std::string> lines);
};

// The hero screens' layouts and effects, where nothing holds their paths yet.
void RegisterHeroLayouts();
// The one-shot effects of the hero main screen's slots, promotion and evolution.
void RegisterHeroSlotEffects();
