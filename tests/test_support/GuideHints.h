#pragma once
// The growth-hint accounts for the local game server: every hint of the Normal party (hero 1's
// soul stones for its next star in `variants/GetMonLst_allhints.json`; the shared account holds
// cleared dailies and leaves every tap point unspent) or none (`variants/*_nohints.json`: no
// promotion or equipment materials, no exp items, no skill points, no mission to claim; every tap
// point spent after the login). Set before the login.
#include <string>

#include <nlohmann/json.hpp>

#include "TestServer.h"
#include "modes/tap/TapManager.h"
#include "player/account/UserMain.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TestData.h"

namespace guidehints {

enum class Hints { Shared, All, None };

inline std::string Variant(const std::string& file) {
    return FixtureWorld::ReadText(TestDataDir() / "server" / "variants" / file);
}

inline void Serve(testserver::TestServer& server, Hints hints) {
    if (hints == Hints::All) server.setReply("GetMonLst", Variant("GetMonLst_allhints.json"));
    if (hints == Hints::None)
        for (const char* request : {"GetUserInfo", "GetPmtMtrList", "GetUpMtrList", "GetEtcItLst", "GetAllMsnLst"})
            server.setReply(request, Variant(std::string(request) + "_nohints.json"));
}

// Every tap point of the logged-in account spent, as a record whose levels add up to the player
// level leaves them.
inline void SpendTapPoints() {
    JsonValue record = JsonValue::object();
    record["TapInfo"] = JsonValue::array({JsonValue::array({1, UserMain::instance().playerLv()})});
    TapManager::instance().set_TapData(record);
}

// The tap points, after the login, which sets them.
inline void SetStandIns(Hints hints) {
    if (hints == Hints::All)
        TapManager::instance().set_TapData();
    else
        SpendTapPoints();
}

}  // namespace guidehints
