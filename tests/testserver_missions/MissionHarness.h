#pragma once
// The mission screens against the local game server: the whole client logged in as the fixture
// player (the missions folder's variants where a test names them), standing in the lobby.
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "testserver_stages/StageScreenHarness.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"

class MissionE2E : public StageScreenE2E {
protected:
    // A reply file of testdata/server/missions/variants.
    static std::string MissionVariant(const std::string& file) {
        return ReadFile(TestDataDir() / "server" / "missions" / "variants" / file);
    }
    static MissionManager& missions() { return MissionManager::instance(); }
    // The open completion banners, oldest first.
    static std::vector<PopupControl*> Banners() {
        std::vector<PopupControl*> out;
        for (PopupControl* p : PopUpManager::instance().get_PopupList())
            if (p && p->popupID() == PopUpUI::MissionComPopup) out.push_back(p);
        return out;
    }
    // Waits until every banner has gone (by itself, three seconds after it opened).
    bool WaitBannersGone() {
        return RunUntil([] { return Banners().empty(); }, 400);
    }
    // Waits out the requests in flight.
    bool Settle() {
        return RunUntil([] {
            const NetManager& net = NetManager::instance();
            return !net.bConnecting && net.waitQueueCount() == 0;
        });
    }
};
