#pragma once
// The ascend account (testdata/server/variants/GetMonLst_ascend.json, GetUserInfo_ascend.json)
// logged in to the local game server, for the rebirth stages: hero 5 has cleared 3 stages of the
// default ladder, heroes 2, 6 and 8 all seven; the win reports are answered from
// testdata/server/rebirth/.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleManager.h"
#include "data/wire/Json.h"
#include "modes/rebirth/RebirthManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "testserver_stages/StageScreenHarness.h"

class RebirthE2E : public StageScreenE2E {
protected:
    static RebirthManager& Rebirth() { return RebirthManager::instance(); }
    static UnitData* Hero(int32_t id) { return UserMain::instance().get_UnitData(id); }

    // A hero's changes to the ascend account's hero list: its cleared stage and rebirth count.
    struct HeroEdit {
        int32_t id = 0;
        int32_t cleared = 0;
        int32_t reborn = 0;
        int32_t evolution = -1;  // as the account has it
    };
    // The ascend account, with the heroes' stages edited.
    static LogInOptions Ascend(const std::vector<HeroEdit>& edits = {}) {
        JsonValue heroes;
        EXPECT_TRUE(JsonParse(Variant("GetMonLst_ascend.json"), heroes));
        for (const HeroEdit& e : edits)
            for (JsonValue& h : heroes["Data"]["MonLst"])
                if (h["MonIdx"] == e.id) {
                    h["ReinStgIdx"] = e.cleared;
                    h["ReinCnt"] = e.reborn;
                    if (e.evolution >= 0) h["EvIdx"] = e.evolution;
                }
        return {.replies = {{"GetMonLst", JsonDump(heroes)}, {"GetUserInfo", Variant("GetUserInfo_ascend.json")}}, .edits = {}};
    }

    // Waits until the request is answered and its callbacks ran.
    bool Answered(NetRequest request) {
        return RunUntil([request] { return !NetManager::instance().IsPending(request); }, 2000);
    }
    // A reply served in place of the fixture files, until reset.
    void Serve(const std::string& request, const std::string& text) { server->setReply(request, text); }
    std::string RebirthVariant(const std::string& file) const {
        return ReadFile(data / "server" / "rebirth" / "variants" / file);
    }

    // The duel of `hero` on `stage` has ended in its result state, as the battle ends it.
    void DuelEnded(int32_t hero, int32_t stage, bool won) {
        Rebirth().UnitIdx = hero;
        Rebirth().EnterStageIdx = stage;
        BattleManager::instance().battleState = BattleState::RebirthBattleResult;
        UI().hide_BotBtn(true);
        Rebirth().endRebirthBattle(won);
        ASSERT_TRUE(Answered(NetRequest::RwdRein));
        Step(2);
    }
    static UI_InfoType TopKind() {
        UIBase* top = UI().NowUiBase();
        return top ? top->uiInfoType() : static_cast<UI_InfoType>(-1);
    }
    static std::vector<std::pair<MoneyType, int64_t>> Rewards() {
        std::vector<std::pair<MoneyType, int64_t>> out;
        for (const GetItemData& item : Rebirth().rewardItemList) out.emplace_back(item.itemIconType(), item.itemCount());
        return out;
    }
};
