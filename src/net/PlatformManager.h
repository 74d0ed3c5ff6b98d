#pragma once
// The bridge to the device platform: the store market the client was built for and the store
// purchase plug-in. For now it only keeps what it is handed; the plug-in comes with the platform
// bridge.
#include <cstdint>
#include <string>
#include <vector>

class PlatformManager {
public:
    // Exists from start-up, before the title flow.
    static PlatformManager& instance();

    // The store market number, sent with the table requests and part of per-user settings keys.
    int32_t MarketID = 0;

    // ---- stand-ins until the sign-in channels land ----
    // The signed-in platform user id (a secret: never log it) and the sign-in channel number.
    std::string userID;
    int32_t LoginChID = 0;

    // Hands the product ids of the cash store (every row, in table order, empty ids included) to
    // the purchase plug-in and initialises it with them.
    void set_ProductId(const std::vector<std::string>& productIds);

    // The ids of the latest set_ProductId, and how many times it was called.
    const std::vector<std::string>& productIds() const { return m_ProductIds; }
    int32_t productIdCalls() const { return m_nProductIdCalls; }

    // Forgets what it was handed (tests, restart); the market id stays.
    void reset();


    // ---- application shell (stand-in until store purchases land) ----
    // A store purchase is waiting for its result (pause and resume leave the clock alone then).
    bool isPaymentWait = false;

private:
    std::vector<std::string> m_ProductIds;
    int32_t m_nProductIdCalls = 0;
};
