#pragma once
// The current-play selections that screens, the battle and the result screens hand to one another.
// Never instantiated: every member is a process-wide value. reset_GameData, called on a restart,
// puts back only the values a restart clears; everything else keeps its value.
#include <cstdint>
#include <memory>

class RequestData;

class GameData {
public:
    GameData() = delete;

    // The stage help request being played; none for an ordinary stage.
    static std::shared_ptr<RequestData> SelRequestData;

    // Daily reward of the premium monthly pass, from the server's constants table.
    static int32_t PremiumMonthPayRewardNum;

    // A help request is selected and names a request (index not 0).
    static bool isRequestStage();

    static void reset_GameData();
};
