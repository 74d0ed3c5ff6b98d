#pragma once
// The fixture player, at level 40, logged in to the local game server, with the fifteen-unit
// arena's requests answered by its fixtures (testdata/server/arena/Rk15*.json, the rivals'
// parties GetMonParties_2411.json (A) and _2412.json (B), and arena/variants/).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "modes/arena15/screens/RankBattle15Main.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "net/NetManager.h"
#include "testserver_stages/StageScreenHarness.h"

class Arena15E2E : public StageScreenE2E {
protected:
    static constexpr int64_t kRivalA = 2411;
    static constexpr int64_t kRivalB = 2412;

    static RankBattle15Manager& Arena15() { return RankBattle15Manager::instance(); }
    static NetManager& Net() { return NetManager::instance(); }

    void SetUp() override {
        StageScreenE2E::SetUp();
        RankBattle15Manager::instance().reset();
    }
    void LogIn40() { LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_lv40.json")}}, .edits = {}}); }

    bool Answered(NetRequest request) {
        return RunUntil([request] { return !NetManager::instance().IsPending(request); }, 2000);
    }
    // The arena entered without its screen: the entry reply applied to the manager.
    void Enter() {
        Net().Send_RankBattle15Enter([](const JsonValue& reply) { RankBattle15Manager::instance().setRankUserBattle15Data(reply); });
        ASSERT_TRUE(Answered(NetRequest::Rk15_Enter));
    }
    void Serve(const std::string& request, const std::string& text) { server->setReply(request, text); }
    // A reply of testdata/server/arena/variants.
    std::string ArenaVariant(const std::string& file) const {
        return ReadFile(data / "server" / "arena" / "variants" / file);
    }
    // The rival of the entry list with that id; none when it is not offered.
    static RankBattle15Manager::Record Rival(int64_t id) {
        for (const auto& r : RankBattle15Manager::instance().rankUserList())
            if (r->userID() == id) return r;
        return nullptr;
    }
    // The rival's parties fetched as the rival rows fetch them (516, party type 3).
    void FetchParties(RankBattle15_UserData& rival) {
        Net().GetPartyInfo(rival.userID(), 3, [&rival](const JsonValue& reply) { rival.set_BattlePartyData(reply); });
        ASSERT_TRUE(Answered(NetRequest::GetMonParties));
    }
    // The main screen (57) when it is on top.
    static RankBattle15_Main* Main15() { return dynamic_cast<RankBattle15_Main*>(UI().NowUiBase()); }
    // From the arena choice screen (166) as the lobby's rank building opens it.
    void OpenMain() {
        UI().addUIMenu(UI_InfoType::RankBattle_Select);
        Step(5);
        ASSERT_TRUE(Tap(TopPart("BtnRank15Enter")));
        ASSERT_TRUE(RunUntil([] {
            NetManager& net = NetManager::instance();
            return Main15() && !net.IsPending(NetRequest::Rk15_Enter) && !net.IsPending(NetRequest::SetParties) &&
                   !net.IsPending(NetRequest::Rk15MatchPtn);
        }));
        Step(5);
    }
    // The rival row showing that rival; none when no row shows it.
    static RankBattle15_RivalListItem* Row(int64_t id) {
        for (const auto& r : Main15()->m_aRivalList)
            if (r.get() && r.get()->userData() && r.get()->userData()->userID() == id) return r.get();
        return nullptr;
    }
    // The shared hero list cut to its first `n` heroes.
    std::string HeroList(size_t n) const {
        JsonValue reply;
        EXPECT_TRUE(JsonParse(ReadFile(data / "server" / "GetMonLst.json"), reply));
        JsonValue& list = reply["Data"]["MonLst"];
        list.erase(list.begin() + std::ptrdiff_t(std::min(n, list.size())), list.end());
        return JsonDump(reply);
    }
};
