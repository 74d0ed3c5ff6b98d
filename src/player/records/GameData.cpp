/*
 * Resets the shared play state at two depths and keeps battle speed and auto mode in the platform
 * settings per user. ResetValues, registered with the game context, restores start values, while
 * reset_GameData clears a smaller set. Neither touches the saved settings, so LoadGameSettings has
 * to run afterwards to bring a user's choices back, and it needs the user id to be set by then.
 */
#include "player/records/GameData.h"

#include "data/context/GameContext.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "social/requests/RequestData.h"

std::shared_ptr<RequestData> GameData::SelRequestData;
int32_t GameData::PremiumMonthPayRewardNum = 0;

// The null test comes first; a selected request with index 0 still counts as none.
bool GameData::isRequestStage() { return SelRequestData && SelRequestData->requestIdx() != 0; }

namespace {
GameContext::State g_state("GameData", &GameData::ResetValues);
}  // namespace

// These values repeat the initialisers in the class, so a changed default must be changed in both
// places. Several are not zero or false, such as speed 1, job type 3 and bAllLive true.
void GameData::ResetValues() {
    SelectStage = {};
    SelRequestData = {};
    SelRequestDgnTabIndex = 0;
    battlePartyList = {};
    battleTapSkillIDX = 0;
    SelectedDungeonType = 0;
    UseTicketNum = 0;
    StageEventData = {};
    MapCameraTransNo = 1;
    StageStarNum = 0;
    TestStarNum = 0;
    bFirstClear = false;
    bAllLive = true;
    bNextWorld = false;
    AchieveDungeonType = 0;
    AchieveWorldNum = 0;
    GambleData = {};
    bAutoRetry = false;
    nAutoRetryCount = 0;
    bBattleAuto = false;
    nSpeedUp = 1;
    PreTeamLevel = 0;
    PreTeamWtBell = 0;
    UISaveQueue = {};
    WorldUIData = {};
    SelectedUnit = nullptr;
    bMyUnitFlg = true;
    SelectedUnsummonedUnit = 0;
    PartySelectUnit = nullptr;
    UnitListJobType = 3;
    UnitListSortType = 0;
    UnitListSortFlag = {};
    GetGatchaNewUnit = {};
    m_aUnitList = {};
    InvenTapType = 0;
    InviteBroList = {};
    UIClickCountDic = {};
    ChattingTab = 0;
    LinkChatType = 0;
    EnterWorldMap = false;
    WorldMapGuideUIOn = false;
    ResetWorldMapUI = false;
    ReleaseStgInfoUI = false;
    FreeCompanyOut = false;
    OpenDailyEvent = false;
    OpenChallengeEvent = false;
    OpenGrowPackage = false;
    OpenPackageEvent = {};
    UnitUITribeIconOn = false;
    bTribeInfo = false;
    bUseAnySoulStone = true;
    bShowSpSkill = true;
    bDamageInfo = true;
    bEU_Country = false;
    OpenNaverCafe = false;
    InAppOn = true;
    Debug_ChannelIn = false;
    Debug_VersionIn = false;
    MonthPayRewardNum = 100;
    MonthPayAnySoulNum = 0;
    PremiumMonthPayRewardNum = 0;
    loadPlayerPrefsCount = 0;
    savePlayerPrefsCount = 0;
}

void GameData::reset_GameData() {
    bMyUnitFlg = true;
    ResetWorldMapUI = false;
    ReleaseStgInfoUI = false;
    bFirstClear = false;
    // Auto mode is switched off here but nSpeedUp stays, so saving before the next load would
    // store auto as off for the user.
    bBattleAuto = false;
    bAutoRetry = false;
    OpenChallengeEvent = false;
    OpenDailyEvent = false;
    bNextWorld = false;
    FreeCompanyOut = false;
    OpenGrowPackage = false;
    SelRequestData.reset();
    SelectStage.reset();
    // A plain pointer that owns nothing; clearing it only drops the selection.
    SelectedUnit = nullptr;
    SelRequestDgnTabIndex = 0;
    StageEventData.init();
}

std::string GameData::BattleSpeedKey(int64_t userId) { return BattleSpeedName + "_" + std::to_string(userId); }
std::string GameData::BattleAutoKey(int64_t userId) { return BattleAutoName + "_" + std::to_string(userId); }

void GameData::LoadGameSettings() {
    const int64_t userId = UserMain::instance().UserID();
    platform::Settings& settings = platform::Settings::instance();
    // A missing key leaves the current value alone, so whatever was set before this call carries
    // over to a user with nothing saved.
    if (const std::string key = BattleSpeedKey(userId); settings.HasKey(key)) {
        nSpeedUp = settings.GetInt(key);
        // A stored 0 becomes 1; other numbers are taken as they are.
        if (nSpeedUp == 0) nSpeedUp = 1;
    }
    // Matches the 1 or 0 that SaveGameSettings writes; a number other than 1 reads as off.
    if (const std::string key = BattleAutoKey(userId); settings.HasKey(key)) bBattleAuto = settings.GetInt(key) == 1;
}

void GameData::SaveGameSettings() {
    const int64_t userId = UserMain::instance().UserID();
    platform::Settings& settings = platform::Settings::instance();
    settings.SetInt(BattleSpeedKey(userId), nSpeedUp);
    settings.SetInt(BattleAutoKey(userId), bBattleAuto ? 1 : 0);
}
