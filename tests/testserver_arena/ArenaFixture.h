#pragma once
// The fixture player logged in to the local game server, with the arena's requests sent the way
// its screens send them and answered by the server's arena fixtures (testdata/server/arena/,
// Enter.json, GetMonParties_<rival>.json and the variants).
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/BattleManager.h"
#include "data/MoneyType.h"
#include "modes/arena/RankBattleManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "testserver_stages/StageScreenHarness.h"

class ArenaE2E : public StageScreenE2E {
protected:
    static RankBattleManager& Arena() { return RankBattleManager::instance(); }
    static NetManager& Net() { return NetManager::instance(); }

    // Waits until the request is answered and its callbacks ran.
    bool Answered(NetRequest request) {
        return RunUntil([request] { return !NetManager::instance().IsPending(request); }, 2000);
    }
    // The arena entered as the lobby enters it: the reply applied to the manager.
    void Enter() {
        Net().Send_PvpEnter([](const JsonValue& reply) { RankBattleManager::instance().setRankUserBattleData(reply); });
        ASSERT_TRUE(Answered(NetRequest::Enter));
    }
    // A reply served in place of the fixture file, until reset.
    void Serve(const std::string& request, const std::string& text) { server->setReply(request, text); }
    void ServeVariant(const std::string& request, const std::string& file) { Serve(request, Variant(file)); }
    // An entry reply: the player at `rank` with best `top`, fights left, a reset time and rows.
    static std::string EnterReply(int dayCount, const std::string& resetTime = "${NOW}", const std::string& rows = "[]",
                                  int rank = 120, int top = 95) {
        return R"({"Data": {"ResultCode": 0, "RkNum": )" + std::to_string(rank) + R"(, "TopRkIdx": )" + std::to_string(top) +
               R"(, "FreeRsCnt": 1, "DayRkCnt": )" + std::to_string(dayCount) + R"(, "RkRsTm": ")" + resetTime +
               R"(", "PtnRkInfos": )" + rows + "}}";
    }
    // A fight end reply: the new rank and best rank, the action point total, the streak flag.
    static std::string EndReply(int rank, int top, int actPw, int scvWin = 0) {
        return R"({"Data": {"ResultCode": 0, "RkNum": )" + std::to_string(rank) + R"(, "TopRkIdx": )" +
               std::to_string(top) + R"(, "MaxScvWin": )" + std::to_string(scvWin) + R"(, "GoBell": 30, "ActPw": )" +
               std::to_string(actPw) + "}}";
    }

public:
    // An arena fight of the party ended as the server answers it: the result screen opens.
    void ArenaEnd(bool win, int before, int topBefore, int after, int top) {
        Serve("Enter", EnterReply(5, "${NOW}", "[]", before, topBefore));
        Enter();
        UserMain::instance().updateSeverPoint(MoneyType::ActPw, 100);
        Serve("RkEnd", EndReply(after, top, after < before ? 120 : 100));
        BattleManager::instance().battleState = BattleState::UserBattleResult;
        UI().hide_BotBtn(true);  // as the fight's start left it
        Arena().endRankBattle(win);
        ASSERT_TRUE(Answered(NetRequest::RkEnd));
        ASSERT_TRUE(Answered(NetRequest::MatchPtn));
        Step(2);
    }

protected:
    // A fixture of testdata/server/arena (the shared copy of this test).
    std::string ArenaFile(const std::string& file) const { return ReadFile(data / "server" / "arena" / file); }
};
