#pragma once
// The current-play selections that screens, the battle and the result screens hand to one another.
// Never instantiated: every member is a process-wide value. reset_GameData, called on a restart,
// puts back only the values a restart clears; everything else keeps its value.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/rows/StageData.h"
#include "data/tables/OrderedMap.h"
#include "ui/UISaveForm.h"

class RequestData;
class UnitData;

class GameData {
public:
    GameData() = delete;

    // The stage help request being played; none for an ordinary stage.
    static std::shared_ptr<RequestData> SelRequestData;

    // Daily reward of the premium monthly pass, from the server's constants table.
    static int32_t PremiumMonthPayRewardNum;
    // Daily rewards of the monthly passes, shown in their guides; the mission table replaces them.
    inline static int32_t MonthPayRewardNum = 100;
    inline static int32_t MonthPayAnySoulNum = 0;

    // A help request is selected and names a request (index not 0).
    static bool isRequestStage();

    static void reset_GameData();

    // ---- selections of the party and detail screens ----
    // The hero picked on a party set-up screen (not owned); none outside those screens.
    inline static const UnitData* PartySelectUnit = nullptr;
    // Skill and item shown in the detail windows.
    inline static int32_t SelectedSkillIDX = 0;
    inline static int32_t SelectedItemType = 0;
    inline static int32_t SelectedItemIDX = 0;

    // ---- application shell and screen stack ----
    // Screen states saved before a battle, one per screen kind, in the order they were saved.
    inline static OrderedMap<UI_InfoType, UISaveForm> UISaveQueue;
    // The stage chosen for the next battle; none outside stage battles.
    inline static std::optional<StageData> SelectStage;
    inline static bool bAutoRetry = false;
    inline static int32_t nAutoRetryCount = 0;
    inline static bool InAppOn = true;
    inline static int32_t InvenTapType = 0;
    inline static bool bEU_Country = false;
    inline static bool OpenNaverCafe = false;
    // Clears the selected stage and the help request.
    static void init_SelectStage() {
        SelectStage.reset();
        SelRequestData.reset();
    }
    // The values of this block that a restart puts back (reset_GameData covers the rest).
    static void reset_ShellData() {
        SelectStage.reset();
        bAutoRetry = false;
    }
    // The battle speed and auto switches per user id (stand-ins until the battle switches land).
    inline static int32_t loadPlayerPrefsCount = 0;
    inline static int32_t savePlayerPrefsCount = 0;
    static void LoadGamePlayerPrefs() { ++loadPlayerPrefsCount; }
    static void SaveGamePlayerPrefs() { ++savePlayerPrefsCount; }

    // ---- values the account leaves for the result screens ----
    // The player level before the last level-up, and the action points before a real-time raid or
    // PvP result was applied.
    inline static int32_t PreTeamLevel = 0;
    inline static int32_t PreTeamWtBell = 0;

    // ---- read by the level-up summary (stand-in until the stage results set it) ----
    // The battle just won cleared its stage for the first time.
    inline static bool bFirstClear = false;

    // ---- set or cleared by the login fill (stand-ins until the battle set-up and friends land) ----
    // The special tap skill slot taken into the battle.
    inline static int32_t battleTapSkillIDX = 0;
    // User ids invited as friends since the application started.
    inline static std::vector<int64_t> InviteBroList;
    // ---- end of login-fill values ----
};
