#pragma once
// The world map (screens NormalWorld 18 and EliteWorld 19, one layout): one world page at a time
// for one of four types (Normal, Elite, Capture, Tribe), the type tabs with their gates, the world
// arrows, the pointer over the next or marked stage, the star counter, the special-dungeon gauge
// and the capturing guild. Touching a stage runs the entry checks and opens the stage's
// information screen.
//
// The screen keeps a stack of view states, one per occurrence on the screen stack: opening the
// map again while it is on the stack pushes a copy of GameData::WorldUIData, leaving pops it, and
// the list travels in the saved form across a battle.
#include <cstdint>
#include <vector>

#include "data/DungeonType.h"
#include "data/tables/OrderedMap.h"
#include "engine/Ref.h"
#include "player/records/WorldUIData.h"
#include "ui/UIBase.h"

// The content-event kinds (events/ConNomalIdx.h); the badge map is EventManager::EventBadgeMap.
enum class Con_Nomal_Idx : int32_t;

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
class ProgressBar;
}  // namespace tk
class WorldObj;
class WorldMapSelectObj;

// Registers the map's layouts (screen, world pages, the star-reward popup's stand-in) unless
// one is already there.
void RegisterWorldMapLayouts();

class WorldMapUI : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/WorldMapUI/WorldMapUI";
    // Parts of the layout.
    static constexpr const char* kNormalTab = "Tabs/NormalStageBtn";
    static constexpr const char* kEliteTab = "Tabs/EliteStageBtn";
    static constexpr const char* kTribeTab = "Tabs/TribeBtn";
    static constexpr const char* kCaptureTab = "Tabs/CaptureStageBtn";
    static constexpr const char* kLeftArrow = "LeftWorldBtn";
    static constexpr const char* kRightArrow = "RightWorldBtn";
    static constexpr const char* kTitle = "TitleNameText";
    static constexpr const char* kStarButton = "StarAchieve/StarAchieveBtn";
    static constexpr const char* kStarCount = "StarAchieve/StarAchieveCount";
    static constexpr const char* kGaugeGroup = "SpDungeon";
    static constexpr const char* kGaugeText = "SpDungeon/SpGaugeInfoText";
    static constexpr const char* kGaugeButton = "SpDungeon/DungeonGaugeButton";
    static constexpr const char* kGaugeGoal = "SpDungeon/DungeonGaugeGoal";
    static constexpr const char* kGaugeKey = "SpDungeon/DungeonGaugeKey";
    static constexpr const char* kGaugeFullEffect = "Sp_DungeonOpen";
    static constexpr const char* kWorldStoryBtn = "WorldInfoBtn";
    static constexpr const char* kQuickSweepBtn = "QuickSweepBtn";
    static constexpr const char* kGameGuideBtn = "GameGuideBtn";
    static constexpr const char* kCaptureGuild = "CaptureGuildObj";
    static constexpr const char* kCaptureGuildName = "CaptureGuildObj/CaptureGuildName";
    static constexpr const char* kWorldTip = "WorldTipObj";
    static constexpr const char* kBackBtn = "BackBtn";
    static constexpr const char* kPointer = "WorldMapSelectObj";

    // Tutorial targets of the map's own buttons.
    static constexpr int kTutoStarButton = 29;
    static constexpr int kTutoNormalTab = 36;
    static constexpr int kTutoEliteTab = 37;
    static constexpr int kTutoGaugeButton = 44;

    // The map on top, or none.
    static WorldMapUI* Top();
    // Shows the selection pointer (the tutorial engine, when one of its steps ended on the map).
    static void Chueck_ArrowView();

    void Awake() override;

    // ---- screen operations ----
    void BringIn() override;
    void Recycle_BringIn() override;
    void Recycle_Dismiss() override;
    void refreshValue() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;
    bool Check_BackKeyEvent() override;

    // ---- the page ----
    void make_World(DungeonType dungeonType, int32_t worldNum);
    void remove_World();
    void set_WorldTypeUI(DungeonType dungeonType);
    void set_SelectIcon(DungeonType dungeonType, int32_t worldNum);
    void set_StarAchieve();
    bool check_GetAchieve() const;
    void set_AchieveAni(bool on);
    void set_CaptureGuild();
    void updateSpDungeonGauge();

    // ---- touches ----
    void NormalStageBtnUI() { ChangeType(DungeonType::Normal); }
    void EliteStageBtnUI() { ChangeType(DungeonType::Elite); }
    void TribeStageBtnUI() { ChangeType(DungeonType::TribeDungeon); }
    void CaptureStageBtnUI() { ChangeType(DungeonType::CaptureDungeon); }
    void LeftWorldBtnUI();
    void RightWorldBtnUI();
    void StarAchieveBtnUI();
    void WorldInfoBtnUI();
    void QuickSweepBtnUI();
    void GameGuideBtnUI();
    void GaugeDugeonBtnUI();
    void BackBtnUI();
    void SelectStageEvent(int32_t stageIndex, DungeonType dungeonType);
    bool check_PreEnter(int32_t stageIndex);
    bool check_EnterLevel(int32_t stageIndex);

    // ---- state ----
    // The top view state (none before the first bring-in).
    WorldUIData* currentWorldMapUIData();
    const std::vector<WorldUIData>& worldMapUIDataList() const { return m_WorldMapUIDataList; }
    WorldObj* worldObj() const { return m_WorldObj.get(); }
    WorldMapSelectObj* selectObj() const { return m_WorldMapSelectObj.get(); }
    DungeonType dungeonType() const { return m_DungeonType; }
    int32_t worldNum() const { return m_nWorldNum; }
    bool achieveAni() const { return m_bAchieveAni; }
    eng::Object* spDungeonOnEff() const { return m_spDungeonOnEff.get(); }
    // Pages built over the screen's life (each change of type, world or view state builds one).
    int pagesBuilt() const { return m_nPagesBuilt; }

private:
    void Bind();
    void BindButtons();
    void ChangeType(DungeonType target);
    void LoadCurrent();
    void Rebuild();
    bool SameAsCurrent() const;
    int32_t& LastWorldOf(DungeonType type);
    void GuideButton();
    void TabEventBadges();

    bool m_bBound = false;
    std::vector<WorldUIData> m_WorldMapUIDataList;
    // The event badges this screen made: one per tab, and the type's row badge under NONE.
    OrderedMap<Con_Nomal_Idx, eng::Ref<eng::Object>> dic_evtIconObj;
    // The working fields, loaded from the top view state.
    WorldOpenType m_WorldOpenType = WorldOpenType::Scenario;
    DungeonType m_DungeonType = DungeonType::Normal;
    int32_t m_nWorldNum = 1;
    std::optional<StageData> m_MarkStage;
    int32_t m_nLastNormalWorldNum = 0;
    int32_t m_nLastEliteWorldNum = 0;
    int32_t m_nLastTribeWorldNum = 0;
    int32_t m_nLastCaptureWorldNum = 0;

    bool m_bAchieveAni = false;
    int m_nPagesBuilt = 0;
    eng::Ref<WorldObj> m_WorldObj;
    eng::Ref<eng::Object> m_spDungeonOnEff;
    eng::Ref<WorldMapSelectObj> m_WorldMapSelectObj;

    eng::Ref<tk::TouchItem> m_NormalStageBtn, m_EliteStageBtn, m_TribeBtn, m_CaptureStageBtn;
    eng::Ref<tk::TouchItem> m_LeftWorldBtn, m_RightWorldBtn, m_worldInfoBtn;
    eng::Ref<tk::TouchItem> m_StarAchieveBtn, m_GameGuideBtn, m_QuickSweepBtn, m_DungeonGaugeButton, m_BackBtn;
    eng::Ref<tk::Sprite> m_NormalStageBtnImg, m_EliteStageBtnImg, m_TribeStageBtnImg, m_CaptureStageBtnImg;
    eng::Ref<tk::Sprite> m_LeftWorldBtnImg, m_RightWorldBtnImg, m_BoxBtnImg, m_DungeonGaugeGoal;
    eng::Ref<tk::TextMesh> m_TitleNameText, m_StarAchieveCountText, m_SpGaugeInfoText, m_CaptureGuildName, TxtWorldTip;
    eng::Ref<tk::ProgressBar> m_DungeonGauge;
    eng::Ref<eng::Object> m_DungeonGaugeKeyTrans, m_SpDungeonObjs, m_CaptureGuildObj, m_AchieveEffectObj, WorldTipObj;
};
