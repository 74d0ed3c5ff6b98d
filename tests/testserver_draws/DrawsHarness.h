#pragma once
// The rewarded video and the draws against the local game server: the whole client logged in as
// the fixture player, standing in the real lobby (its map loaded), the desktop ad sandbox scripted
// per test; the lobby's ad button, the counter-attack menu's alchemy entry and the gacha's premium
// button are tapped as the player taps them.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/RewardedVideo.h"
#include "screens/lobby/LobbyUI3.h"
#include "screens/stages/RewardedAdsBtn.h"
#include "testserver_stages/StageScreenHarness.h"
#include "engine/Input.h"

class DrawsE2E : public StageScreenE2E {
protected:
    void LogInToLobby(const LogInOptions& options = {}) {
        LogIn(options);
        if (HasFatalFailure()) return;
        ASSERT_NE(LobbyScreen(), nullptr);
        Step(40);  // the button has looked at the readiness once
    }
    static RewardedAdsBtn* AdButton() {
        LobbyUI3* lobby = LobbyScreen();
        eng::Object* o = lobby ? lobby->Part(RewardedAdsBtn::kObjectName) : nullptr;
        return o ? o->GetComponent<RewardedAdsBtn>() : nullptr;
    }
    static platform::SandboxAds& Sandbox() { return dynamic_cast<platform::SandboxAds&>(platform::RewardedVideo::Current()); }
    bool TapAdButton() {
        RewardedAdsBtn* b = AdButton();
        if (!b) return false;
        return Tap(b->m_RewardedAdsBnt->object());
    }
    // The flow is over: input on and the lobby touchable.
    static bool Ended() { return eng::Input::instance().enabled() && LobbyScreen() && !LobbyScreen()->touchLocked(); }
    // Every open alert, newest first, each closed by its OK.
    std::vector<std::string> CloseAlerts() {
        std::vector<std::string> seen;
        for (int guard = 0; guard < 5 && Popups() > 0; ++guard) {
            seen.push_back(PopupText());
            eng::Object* ok = PopupPart("btn_OK");
            if (!ok || !Tap(ok)) break;
            Step(10);
        }
        return seen;
    }
    // A reply file of testdata/server/gacha/variants.
    static std::string GachaVariant(const std::string& file) {
        return ReadFile(TestDataDir() / "server" / "gacha" / "variants" / file);
    }
    // Logs in as the level-40 account with powder, 3,000 diamonds, one select draw and a cooldown
    // running (the gacha folder's variant), with more replies of `more`.
    void LogInForDraws(std::vector<std::pair<std::string, std::string>> more = {}, const std::string& user = "GetUserInfo_draws.json") {
        more.insert(more.begin(), {"GetUserInfo", GachaVariant(user)});
        LogInToLobby({more, {}});
    }
    // The four alchemy draw prices of the constants table in this test's fixture copy.
    void SetAlchemyPrices(const std::array<int, 4>& prices) {
        const auto path = data / "tables" / "table_39.json";
        nlohmann::json table = nlohmann::json::parse(ReadFile(path));
        table["Value"][0][63] = prices;
        std::ofstream(path) << table.dump();
    }
    // The player taps the part of the top screen once no request holds the input off.
    bool TapPart(const std::string& path) {
        if (!RunUntil([] { return eng::Input::instance().enabled(); }, 600)) return false;
        return Tap(TopPart(path));
    }
    // The top popup's yes or no.
    bool Answer(bool yes) {
        eng::Object* b = PopupPart(yes ? "btn_Yes" : "btn_No");
        return b && Tap(b);
    }
    static eng::Object* PopupPart(const std::string& path) {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        return top ? top->object()->Find(path) : nullptr;
    }
};
