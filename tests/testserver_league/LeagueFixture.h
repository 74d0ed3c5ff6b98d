#pragma once
// The level-40 fixture player logged in to the local game server, with the league's requests sent
// the way its screens send them and answered by the league's fixtures (testdata/server/league/
// and its variants).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleManager.h"
#include "data/wire/Json.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/league/screens/UIColosseumOfBlood.h"
#include "net/NetManager.h"
#include "testserver_stages/StageScreenHarness.h"

class LeagueE2E : public StageScreenE2E {
protected:
    static ColosseumOfBloodManager& League() { return ColosseumOfBloodManager::instance(); }
    static NetManager& Net() { return NetManager::instance(); }

    // The account of the counter-attack menu: level 40.
    void LogInLevel40(LogInOptions options = {}) {
        options.replies.emplace_back("GetUserInfo", Variant("GetUserInfo_lv40.json"));
        LogIn(options);
    }
    // Waits until the request is answered and its callbacks ran.
    bool Answered(NetRequest request) {
        return RunUntil([request] { return !NetManager::instance().IsPending(request); }, 2000);
    }
    // A reply served in place of the fixture file, until reset.
    void Serve(const std::string& request, const std::string& text) { server->setReply(request, text); }
    void ServeLeagueVariant(const std::string& request, const std::string& file) { Serve(request, LeagueFile("variants/" + file)); }
    // A reply envelope of these members, result code 0 unless they name one.
    static std::string Reply(JsonValue members) {
        if (!members.contains("ResultCode")) members["ResultCode"] = 0;
        return JsonValue{{"Data", std::move(members)}}.dump();
    }
    // The league entered as the counter-attack menu enters it: the reply applied to the manager.
    void Enter() {
        Net().SendBloodsEnter([](const JsonValue& reply) { ColosseumOfBloodManager::instance().SetData(reply); });
        ASSERT_TRUE(Answered(NetRequest::BloodsEnter));
    }
    // The top players of the challenger-list reply served for 1806.
    void AskTopPlayers() {
        League().SendChallengersList();
        ASSERT_TRUE(Answered(NetRequest::BloodsChallengersLst));
    }
    // A fixture of testdata/server/league (the shared copy of this test).
    std::string LeagueFile(const std::string& file) const { return ReadFile(data / "server" / "league" / file); }
    static JsonValue ReplyData(const std::string& envelope) { return JsonValue::parse(envelope)["Data"]; }

    static bool OnTop(UI_InfoType kind) {
        UIBase* top = UI().NowUiBase();
        return top && top->uiInfoType() == kind;
    }
    // The league's main screen (109) when it is on top.
    static UIColosseumOfBlood* Main() { return dynamic_cast<UIColosseumOfBlood*>(UI().NowUiBase()); }
    // The league opened as the player opens it: the counter-attack menu (107) as a bottom-bar tab,
    // its league entry (1800), then 109 (with the league-change popup 117 over it after a change).
    void OpenLeague() {
        UI().Dismiss_UI();
        UI().addBotUIMenu(UI_InfoType::CounterAttack);
        Step(2);
        ASSERT_TRUE(Tap(TopPart("MenuBtn3")));
        ASSERT_TRUE(RunUntil([] {
            return (OnTop(UI_InfoType::ColosseumOfBlood) || OnTop(UI_InfoType::ColosseumOfBloodLeagueResult)) &&
                   !NetManager::instance().IsPending(NetRequest::BloodsEnter);
        }));
        Step(2);
    }
    // The entry's reply with these members replaced.
    std::string EnterReply(const JsonValue& members) const {
        JsonValue reply = JsonValue::parse(LeagueFile("BloodsEnter.json"));
        for (const auto& [key, value] : members.items()) reply["Data"][key] = value;
        return reply.dump();
    }
};
