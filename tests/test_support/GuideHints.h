#pragma once
// The growth-hint accounts for the local game server: every hint of the Normal party (hero 1's
// soul stones for its next star in `variants/GetMonLst_allhints.json`; the mission reward and
// the tap points are their owners' settable stand-ins) or none (`variants/*_nohints.json`: no
// promotion or equipment materials, no exp items, no skill points). Set before the login.
#include <string>

#include "TestServer.h"
#include "events/missions/MissionManager.h"
#include "modes/tap/TapManager.h"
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
        for (const char* request : {"GetUserInfo", "GetPmtMtrList", "GetUpMtrList", "GetEtcItLst"})
            server.setReply(request, Variant(std::string(request) + "_nohints.json"));
}

// The two hints the server does not decide yet; after the login, which resets them.
inline void SetStandIns(Hints hints) {
    MissionManager::instance().m_bMissionAlramState = hints == Hints::All;
    TapManager::instance().m_nTapPoint = hints == Hints::All ? 3 : 0;
}

}  // namespace guidehints
