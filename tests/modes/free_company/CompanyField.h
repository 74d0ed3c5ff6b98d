#pragma once
// The tap-boss field over the shell booted to the real lobby: the fixture tables, heroes of the
// strengths a test gives, the entry reply handed to the mode's manager and the field run until
// its boss and heroes stand. Requests are answered by hand (NetRecorder); the trace lines of the
// mode are kept.
#include <functional>
#include <string>
#include <vector>

#include "battle/flow/fx/CameraManager.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "modes/free_company/CompanyJson.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/free_company/screens/FreeCompanyUI_2.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/lobby/LobbyMapHarness.h"
#include "test_support/FixtureWorld.h"
#include "test_support/NetRecorder.h"

class CompanyField : public LobbyMapHarness {
protected:
    using S = FreeCompanyState;

    void SetUp() override {
        LobbyMapHarness::SetUp();
        BootToLobbyMap([] {
            const FixtureWorld::Result r = FixtureWorld::Load();
            ASSERT_TRUE(r.ok) << r.error;
        });
        if (HasFatalFailure()) return;
        UserMain::instance().playerLv(14);
        FreeCompanyManager_2::onTrace = [this](std::string_view line) { lines.emplace_back(line); };
    }
    void TearDown() override {
        FreeCompanyManager_2::onTrace = nullptr;
        eng::Random::instance().ClearScript();
        LobbyMapHarness::TearDown();
        FixtureWorld::Reset();
    }

    static FreeCompanyManager_2& M() { return FreeCompanyManager_2::instance(); }
    static FreeCompanyUI_2* Screen() { return M().freeCompanyUI(); }

    // Owned heroes of the fixture's table ids with the strengths given.
    static void Heroes(const std::vector<std::pair<int32_t, int32_t>>& idAndStrength) {
        UserMain& user = UserMain::instance();
        for (const auto& [id, str] : idAndStrength) {
            user.set_UnitData(id, UnitData(id, 0, 0, false));
            user.get_UnitData(id)->m_nStr = str;
        }
    }

    // The field of the reply, run until its boss (when it has one) and its heroes stand.
    void Enter(const JsonValue& reply) {
        ASSERT_TRUE(M().Receive_FreeCompanyEnter(reply));
        GameData::FreeCompanyOut = true;
        M().startFreeCompany();
        ASSERT_TRUE(RunUntil([] { return Standing(); }, 600)) << FreeCompanyStateName(M().freeCompanyState());
    }
    static bool Standing() {
        const S s = M().freeCompanyState();
        if (s != S::FreeCompanyBattle && s != S::AllClear && s != S::SendFreeCompanyReward) return false;
        if (M().selectFreeCompanyData() && !M().monsterCon().bLoadCom()) return false;
        for (auto& hero : M().heroConList())
            if (hero->unitData() && !hero->bLoadCom()) return false;
        return true;
    }

    // Where the player sees the point of the field.
    static eng::Vector2 Seen(const eng::Vector3& world) {
        const eng::Vector3 p = CameraManager::instance()->mainCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A tap on the boss's body.
    void TapBoss() {
        eng::Input::instance().Tap(Seen({0.f, 12.f, 0.f}));
        Step(2);
    }
    std::vector<std::string> Lines(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    size_t Requests(NetRequest type) const {
        size_t n = 0;
        for (const auto& r : net.requests()) n += r.type == type;
        return n;
    }
    static std::string Payload(const NetRecorder::Request& r, const std::string& key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        return {};
    }

    NetRecorder net;
    std::vector<std::string> lines;
};
