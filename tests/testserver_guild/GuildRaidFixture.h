#pragma once
// The guild raid screens against the local server: the level-20 leader of the shared guild logged
// in on the fixed Friday at a chosen hour, the raid lobby opened as the guild tab bar opens it, and
// replies of the raid lobby with the damages a test needs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "social/guild/GuildManager.h"
#include "social/guild/screens/GuildRaidPanels.h"
#include "social/guild/screens/UI_GuildBossRaidRH.h"
#include "testserver_guild/GuildFixture.h"

class GuildRaidE2E : public GuildE2E {
protected:
    // The server's time on the fixed Friday, "HH:mm:ss".
    static std::string ServerTime(const std::string& hms) {
        return R"({"Data": {"ResultCode": 0, "ServerTime": "2026-12-25 )" + hms + R"("}})";
    }
    // Logs in at that time with the guild loaded (battle point 2,400).
    void LogInAt(const std::string& hms, std::vector<std::pair<std::string, std::string>> more = {}) {
        more.insert(more.begin(), {"GetSerTm", ServerTime(hms)});
        LogInAtTwenty(true, std::move(more));
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] { return GuildManager::instance().myGuildData->totalBattlePoint > 0; }));
    }
    // A raid lobby reply: the open and chosen stage, the damages by member and their total.
    static std::string RaidReply(const std::map<int64_t, int32_t>& damages, int32_t open = 24641, int32_t target = 24642,
                                 int64_t jinUser = 0) {
        JsonValue list = JsonValue::object();
        int64_t total = 0;
        for (const auto& [user, damage] : damages) {
            list[std::to_string(user)] = damage;
            total += damage;
        }
        return JsonDump(JsonValue{{"Data",
                                   {{"ResultCode", 0}, {"RaidEnterCnt", 1}, {"ClrStgIdx", 0}, {"OpenStgIdx", open},
                                    {"RaidDmg", total}, {"RaidUserID", jinUser}, {"SetStgIdx", target}, {"RaidDmgLst", list}}}});
    }
    // Members 2001 ... with 1000 damage each.
    static std::map<int64_t, int32_t> Entrants(int n) {
        std::map<int64_t, int32_t> out;
        for (int i = 0; i < n; ++i) out[2001 + i] = 1000;
        return out;
    }
    // Opens the raid lobby as the guild tab bar does and waits for its raid.
    void OpenLobby() {
        const size_t asked = Requests("BldAlcRaid");
        // A new screen object, which asks again.
        UI().release_AllUI();
        UI().addUIMenu(UI_InfoType::GuildBossRaid);
        ASSERT_TRUE(RunUntil([&] { return Requests("BldAlcRaid") > asked && Lobby() && Lobby()->m_bInit; }));
        Step(5);
    }
    static UI_GuildBossRaidRH* Lobby() { return dynamic_cast<UI_GuildBossRaidRH*>(UI().NowUiBase()); }
    static BossRaidSelectListItemRH* BossRow(int32_t stage) {
        for (const auto& ref : Lobby()->bossRows())
            if (BossRaidSelectListItemRH* row = ref.get(); row && StageData(row->stageIndex()).stageNum() == StageData(stage).stageNum())
                return row;
        return nullptr;
    }
    static std::string Text(eng::Object* root, const std::string& path) {
        eng::Object* o = root ? root->Find(path) : nullptr;
        auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : "<no label " + path + ">";
    }
    static bool Shows(eng::Object* root, const std::string& path) {
        eng::Object* o = root ? root->Find(path) : nullptr;
        return o && o->activeInHierarchy();
    }
    static std::string SpriteOf(eng::Object* root, const std::string& path) {
        eng::Object* o = root ? root->Find(path) : nullptr;
        auto* sprite = o ? o->GetComponent<tk::Sprite>() : nullptr;
        return sprite ? sprite->spriteName() : "<no sprite " + path + ">";
    }
};
