#pragma once
// The current-play selections that screens, the battle and the result screens hand to one another.
// Never instantiated: every member is a process-wide value. reset_GameData, called on a restart,
// puts back only the values a restart clears; everything else keeps its value.
#include "engine/Ref.h"
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/StageData.h"
#include "data/tables/OrderedMap.h"
#include "player/records/StageEventData.h"
#include "player/records/UISaveForm.h"

class RequestData;
class UnitData;
class GambleData;
class WorldUIData;
class Unit_CardObj;

class GameData {
public:
    GameData() = delete;

    static constexpr bool ProductVersion = true;
    static constexpr bool TutoFlag = true;

    // ---- hand-off to and from battles ----
    // The stage chosen for the next battle; none outside stage battles.
    inline static std::optional<StageData> SelectStage;
    // The stage help request being played; none for an ordinary stage.
    static std::shared_ptr<RequestData> SelRequestData;
    inline static int32_t SelRequestDgnTabIndex = 0;
    // Unit table ids of the party in the current battle; none before the first battle.
    inline static std::optional<std::vector<int32_t>> battlePartyList;
    // The special tap skill slot taken into the battle (the login fill sets it).
    inline static int32_t battleTapSkillIDX = 0;
    inline static int32_t SelectedDungeonType = 0;
    inline static int32_t UseTicketNum = 0;
    inline static ::StageEventData StageEventData;
    inline static int32_t MapCameraTransNo = 1;
    inline static int32_t StageStarNum = 0;
    // When not 0 the battle end takes this as the star count.
    inline static int32_t TestStarNum = 0;
    // The battle just won cleared its stage for the first time.
    inline static bool bFirstClear = false;
    // Every hero of the party stood at the end of the battle.
    inline static bool bAllLive = true;
    inline static bool bNextWorld = false;
    inline static int32_t AchieveDungeonType = 0;
    inline static int32_t AchieveWorldNum = 0;
    inline static std::shared_ptr<::GambleData> GambleData;
    inline static bool bAutoRetry = false;
    inline static int32_t nAutoRetryCount = 0;
    // Saved per user (LoadGameSettings / SaveGameSettings).
    inline static bool bBattleAuto = false;
    inline static int32_t nSpeedUp = 1;
    // The player level before the last level-up, and the action points before a real-time raid or
    // PvP result was applied.
    inline static int32_t PreTeamLevel = 0;
    inline static int32_t PreTeamWtBell = 0;
    // Screen states saved before a battle, one per screen kind, in the order they were saved.
    inline static OrderedMap<UI_InfoType, UISaveForm> UISaveQueue;
    inline static std::shared_ptr<::WorldUIData> WorldUIData;

    // ---- selections of the hero, item and social screens (none = not owned, nullptr) ----
    inline static UnitData* SelectedUnit = nullptr;
    inline static bool bMyUnitFlg = true;
    inline static int32_t SelectedUnsummonedUnit = 0;
    // The hero picked on a party set-up screen; none outside those screens.
    inline static const UnitData* PartySelectUnit = nullptr;
    // 3 is JobType Max: every job.
    inline static int32_t UnitListJobType = 3;
    inline static int32_t UnitListSortType = 0;
    inline static std::array<bool, 3> UnitListSortFlag{};
    inline static std::vector<int32_t> GetGatchaNewUnit;
    inline static std::vector<eng::Ref<Unit_CardObj>> m_aUnitList;
    inline static int32_t InvenTapType = 0;
    // User ids invited as friends since the application started.
    inline static std::vector<int64_t> InviteBroList;
    inline static OrderedMap<int32_t, int32_t> UIClickCountDic;
    inline static int32_t ChattingTab = 0;
    // The chat tab the chat screen opens on (0: the channel).
    inline static int32_t LinkChatType = 0;

    // ---- run-time and screen flags ----
    inline static bool EnterWorldMap = false;
    inline static bool WorldMapGuideUIOn = false;
    inline static bool ResetWorldMapUI = false;
    inline static bool ReleaseStgInfoUI = false;
    inline static bool FreeCompanyOut = false;
    inline static bool OpenDailyEvent = false;
    inline static bool OpenChallengeEvent = false;
    inline static bool OpenGrowPackage = false;
    inline static std::array<bool, 2> OpenPackageEvent{};
    inline static bool UnitUITribeIconOn = false;
    inline static bool bTribeInfo = false;
    inline static bool bUseAnySoulStone = true;
    inline static bool bShowSpSkill = true;
    inline static bool bDamageInfo = true;
    inline static bool bEU_Country = false;
    inline static bool OpenNaverCafe = false;

    // ---- build switches ----
    inline static const bool bChunkedTransfer = true;
    inline static const bool USE_OBB = true;
    inline static const bool isReveiwTestVersion = false;
    // Written by the login fill ("ChShopBlc") and the store checks.
    inline static bool InAppOn = true;
    inline static const bool bUseRewardedAD = false;
    // Set by the developer menu.
    inline static bool Debug_ChannelIn = false;
    inline static bool Debug_VersionIn = false;
    // Daily rewards of the monthly passes, shown in their guides; the tables replace them.
    inline static int32_t MonthPayRewardNum = 100;
    inline static int32_t MonthPayAnySoulNum = 0;
    // Daily reward of the premium monthly pass, from the server's constants table.
    static int32_t PremiumMonthPayRewardNum;
    inline static const std::string BattleSpeedName = "GameSpeed";
    inline static const std::string BattleAutoName = "BattleAuto";

    // ---- operations ----
    // A help request is selected and names a request (index not 0).
    static bool isRequestStage();
    // Clears the selected stage and the help request.
    static void init_SelectStage() {
        SelectStage.reset();
        SelRequestData.reset();
    }
    static void reset_GameData();
    // Every value back to the one the client starts with (a member added above gets its start value
    // there too).
    static void ResetValues();
    // Kept for the shell's restart sequence; its values are a subset of reset_GameData's.
    static void reset_ShellData() {
        SelectStage.reset();
        bAutoRetry = false;
    }

    // The battle speed and auto switches saved per user ("GameSpeed_<id>", "BattleAuto_<id>").
    static std::string BattleSpeedKey(int64_t userId);
    static std::string BattleAutoKey(int64_t userId);
    static void LoadGameSettings();
    static void SaveGameSettings();
    // The shell's names for the two calls above; the counters let the shell tests see them.
    inline static int32_t loadPlayerPrefsCount = 0;
    inline static int32_t savePlayerPrefsCount = 0;
    static void LoadGamePlayerPrefs() {
        ++loadPlayerPrefsCount;
        LoadGameSettings();
    }
    static void SaveGamePlayerPrefs() {
        ++savePlayerPrefsCount;
        SaveGameSettings();
    }
};
