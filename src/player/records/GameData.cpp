#include "player/records/GameData.h"

#include "social/RequestData.h"

std::shared_ptr<RequestData> GameData::SelRequestData;
int32_t GameData::PremiumMonthPayRewardNum = 0;

bool GameData::isRequestStage() { return SelRequestData && SelRequestData->requestIdx() != 0; }

void GameData::reset_GameData() {
    SelRequestData.reset();
    bFirstClear = false;
}
