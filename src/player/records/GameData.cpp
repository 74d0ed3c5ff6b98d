#include "player/records/GameData.h"

#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "social/RequestData.h"

std::shared_ptr<RequestData> GameData::SelRequestData;
int32_t GameData::PremiumMonthPayRewardNum = 0;

bool GameData::isRequestStage() { return SelRequestData && SelRequestData->requestIdx() != 0; }

void GameData::reset_GameData() {
    bMyUnitFlg = true;
    ResetWorldMapUI = false;
    ReleaseStgInfoUI = false;
    bFirstClear = false;
    bBattleAuto = false;
    bAutoRetry = false;
    OpenChallengeEvent = false;
    OpenDailyEvent = false;
    bNextWorld = false;
    FreeCompanyOut = false;
    OpenGrowPackage = false;
    SelRequestData.reset();
    SelectStage.reset();
    SelectedUnit = nullptr;
    SelectedSkinNum = 0;
    SelRequestDgnTabIndex = 0;
    StageEventData.init();
}

std::string GameData::BattleSpeedKey(int64_t userId) { return BattleSpeedName + "_" + std::to_string(userId); }
std::string GameData::BattleAutoKey(int64_t userId) { return BattleAutoName + "_" + std::to_string(userId); }

void GameData::LoadGameSettings() {
    const int64_t userId = UserMain::instance().UserID();
    platform::Settings& settings = platform::Settings::instance();
    if (const std::string key = BattleSpeedKey(userId); settings.HasKey(key)) {
        nSpeedUp = settings.GetInt(key);
        if (nSpeedUp == 0) nSpeedUp = 1;
    }
    if (const std::string key = BattleAutoKey(userId); settings.HasKey(key)) bBattleAuto = settings.GetInt(key) == 1;
}

void GameData::SaveGameSettings() {
    const int64_t userId = UserMain::instance().UserID();
    platform::Settings& settings = platform::Settings::instance();
    settings.SetInt(BattleSpeedKey(userId), nSpeedUp);
    settings.SetInt(BattleAutoKey(userId), bBattleAuto ? 1 : 0);
}
