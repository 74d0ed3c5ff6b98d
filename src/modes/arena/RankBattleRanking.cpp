// The ranking boards' cache of RankBattleManager: one row list per board with the time it was
// fetched, rebuilt from the board's reply.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DungeonType.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "modes/arena/RankBattleManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"

namespace {

// The reply's list of board rows: `Data` of the object under `key`, or null.
const JsonValue* DataList(const JsonValue& reply, std::string_view key) {
    const JsonValue* object = JsonDecode::member(reply, key);
    if (!object || !object->is_object()) return nullptr;
    const JsonValue* rows = JsonDecode::member(*object, JsonKey::Data);
    return rows && rows->is_array() ? rows : nullptr;
}

// Where a board's rows are in its reply, and what the reply is called in a log line.
const char* ListKey(RankingTabType main, RankingSmallTabType small) {
    switch (main) {
        case RankingTabType::Guild: return JsonKey::GudLst;
        case RankingTabType::GuildBossWeekReward: return JsonKey::RaidWeekRkLst;
        case RankingTabType::WorldBossRank:
            // The world boss board is the only one whose key depends on the small tab:
            // `WorldBossRealTime` reads one list, and any other small tab reads the second.
            return small == RankingSmallTabType::WorldBossRealTime ? JsonKey::WorldBossRkLst : JsonKey::WorldBossLstRkLst;
        default: return JsonKey::RnRkLst;
    }
}

// The guild board's rows are an array directly under its key, while the other boards wrap theirs
// in an object with a `Data` member. Null covers both a missing member and one of the wrong type.
// An empty array is not null, so a board without rows still counts as a good reply.
const JsonValue* BoardRows(RankingTabType main, RankingSmallTabType small, const JsonValue& reply) {
    const char* key = ListKey(main, small);
    if (main == RankingTabType::Guild) {
        const JsonValue* rows = JsonDecode::member(reply, key);
        return rows && rows->is_array() ? rows : nullptr;
    }
    return DataList(reply, key);
}

// Counts what the list holds, not what was parsed, so an own row pushed before parsing takes one
// of the `kMaxRankingRows` places.
bool Full(const RankBattleManager::RankingList& list) { return list.size() >= RankBattleManager::kMaxRankingRows; }

// A row long enough for its kind; a shorter one is logged and passed over.
bool Readable(const JsonValue& row, size_t columns, const char* board, size_t at) {
    if (row.is_array() && row.size() >= columns) return true;
    platform::Log::Warning(std::string("ranking: a ") + board + " row (" + std::to_string(at) + ") has fewer than " +
                           std::to_string(columns) + " columns; skipped");
    return false;
}

// Runs `make` on each row that has at least `columns` cells, until the list is full. `make` does
// the pushing itself, so a row it decides to drop uses up no place under the cap.
template <class Make>
void ParseRows(RankBattleManager::RankingList& list, const JsonValue& rows, size_t columns, const char* board,
               Make make) {
    if (!rows.is_array()) return;
    size_t at = 0;
    for (const JsonValue& row : rows) {
        if (Full(list)) break;
        // `at` moves on for short rows too, so the number in the log is the row's zero-based
        // position in the reply.
        if (Readable(row, columns, board, at++)) make(row);
    }
}

}  // namespace

// One number per pair of tabs, unique while `small` stays within 0 to 31. For example, main 2 with
// small 3 gives 67; a small value of 32 would collide with small 0 of the next main tab.
int32_t RankBattleManager::getRankKey(RankingTabType main, RankingSmallTabType small) {
    return int32_t(main) * 32 + int32_t(small);
}

// Creates the board's list on first use, so the result is never null. `updateRankList` refills
// this same object in place, so a caller that holds the pointer sees the new rows after an update.
std::shared_ptr<RankBattleManager::RankingList> RankBattleManager::getRankList(RankingTabType main,
                                                                               RankingSmallTabType small) {
    std::shared_ptr<RankingList>& list = RankingListDic[getRankKey(main, small)];
    if (!list) list = std::make_shared<RankingList>();
    return list;
}

// Tells whether the cached board can be shown without a new request. It looks up with `find`, so
// asking does not create an entry the way `getRankList` does.
bool RankBattleManager::haveRanking(RankingTabType main, RankingSmallTabType small) const {
    const int32_t key = getRankKey(main, small);
    const std::shared_ptr<RankingList>* list = RankingListDic.find(key);
    const eng::DateTime* time = RankingTimeListDic.find(key);
    // An empty board never counts as cached, even if it was fetched a moment ago.
    if (!list || !*list || (*list)->empty() || !time) return false;
    const double minutes = (TimeManager::GameNow() - *time).totalMinutes();
    // Key 0 is the pair whose two tabs are both 0. It is tested before the switch, so its two
    // minutes win over the limit of its main tab.
    if (key == 0) return minutes <= 2.0;
    switch (main) {
        case RankingTabType::GuildBossWeekReward:
        // This limit is strict: at exactly 5.0 minutes the board is stale, while the other limits
        // still accept their own last value.
        case RankingTabType::WorldBossRank: return minutes < 5.0;
        case RankingTabType::Guild: return minutes <= 4.0;
        default: return minutes <= 15.0;
    }
}

// Replaces a board from its reply: the own row goes first where the board has one, then the
// reply's rows. The rows are looked up before anything is changed, so a reply without them leaves
// both the old list and its fetch time in place.
bool RankBattleManager::updateRankList(RankingTabType main, RankingSmallTabType small, const JsonValue& reply) {
    const JsonValue* rows = BoardRows(main, small, reply);
    if (!rows) {
        platform::Log::Warning("ranking: the reply of board " + std::to_string(getRankKey(main, small)) + " has no " +
                               ListKey(main, small) + " list; the board is kept as it was");
        return false;
    }
    const int32_t key = getRankKey(main, small);
    RankingTimeListDic.set(key, TimeManager::GameNow());
    const std::shared_ptr<RankingList> listPtr = getRankList(main, small);
    RankingList& list = *listPtr;
    list.clear();

    const UserMain& account = UserMain::instance();
    const bool inGuild = account.GuildIdx() != 0;
    switch (main) {
        case RankingTabType::RankBattle15:
            // The own row depends on the reply carrying `MyRk`; without it the board starts with
            // the reply's first row.
            if (JsonDecode::has(reply, JsonKey::MyRk))
                list.push_back(std::make_shared<RankingData>(JsonDecode::memberInt(reply, JsonKey::MyRk),
                                                             JsonDecode::memberLong(reply, JsonKey::MyRkVal)));
            setParsingRankBattle15(list, *rows);
            break;
        case RankingTabType::Guild: {
            // The flag picks which pair of members holds the own guild's place and points. It is
            // also stored in the own row and in every parsed row, so the whole board carries the
            // same flag.
            const int32_t flag = JsonDecode::memberInt(reply, JsonKey::GudRkFlg);
            if (inGuild) {
                const int32_t level = JsonDecode::memberInt(reply, JsonKey::GudLv);
                const int32_t index = JsonDecode::memberInt(reply, JsonKey::GudIdx);
                const int32_t place = JsonDecode::memberInt(reply, flag != 0 ? JsonKey::GudRk : JsonKey::GudFPRk);
                const int32_t points = JsonDecode::memberInt(reply, flag != 0 ? JsonKey::GudP : JsonKey::GudMonFP);
                // The guild's data may be absent although the account has a guild index; the row
                // is then made with an empty name.
                const std::shared_ptr<GuildData>& guild = GuildManager::instance().myGuildData;
                list.push_back(std::make_shared<RankingData>(index, place, points, guild ? guild->name : std::string(),
                                                             true, flag, level));
            }
            setParsingGuildRank(list, *rows, flag);
            break;
        }
        case RankingTabType::GuildBossWeekReward:
            if (inGuild) {
                const int32_t index = JsonDecode::memberInt(reply, JsonKey::GudIdx);
                const int32_t place = JsonDecode::memberInt(reply, JsonKey::MyRk);
                // A guild without an index or a positive place gets no own row, and the list holds
                // the reply's rows alone.
                if (index != 0 && place > 0) {
                    const std::shared_ptr<GuildData>& guild = GuildManager::instance().myGuildData;
                    list.push_back(std::make_shared<RankingData>(
                        RankingTabType::GuildBossWeekReward, index, place, JsonDecode::memberLong(reply, JsonKey::MyRkVal),
                        guild ? guild->name : std::string(), guild ? guild->Level : 0));
                }
            }
            setParsingRankWeekGuildRaid(list, *rows);
            break;
        case RankingTabType::WorldBossRank: {
            const int32_t place = JsonDecode::memberInt(reply, JsonKey::MyRk);
            if (place > 0) list.push_back(std::make_shared<RankingData>(place, JsonDecode::memberLong(reply, JsonKey::MyRkVal)));
            setParsingServerWorldBossRank(list, *rows);
            break;
        }
        default: {
            // On the `TOP100` tab no own row is added, and -1 stays as a rank that a row numbered
            // from 1 cannot match, so `setParsingRank` drops none of them.
            int32_t myRank = -1;
            if (small != RankingSmallTabType::TOP100) {
                myRank = JsonDecode::memberInt(reply, JsonKey::MyRk);
                // The real-time board shows the party power the account has now; the other tabs
                // show the value sent in the reply.
                const int64_t value = small == RankingSmallTabType::RealTimeRanking
                                          ? int64_t(account.get_PartyPower(DungeonType::Rank))
                                          : JsonDecode::memberLong(reply, JsonKey::MyRkVal);
                list.push_back(std::make_shared<RankingData>(myRank, value));
            }
            setParsingRank(list, *rows, myRank);
            break;
        }
    }
    return true;
}

// Leaves out the row whose rank equals `myRank`, because the caller has already put the player's
// own row at the head. The match is by rank, not by user: with `myRank` 7, the row ranked 7 is
// dropped and 6 and 8 stay.
void RankBattleManager::setParsingRank(RankingList& list, const JsonValue& rows, int32_t myRank) {
    ParseRows(list, rows, RankingData::kUserColumns, "user", [&](const JsonValue& row) {
        auto data = std::make_shared<RankingData>(row);
        if (data->UserRk != myRank) list.push_back(std::move(data));
    });
}

// Nothing is filtered here, unlike in `setParsingRank`: a reply row for the player stays in its
// place besides the own row at the head.
void RankBattleManager::setParsingRankBattle15(RankingList& list, const JsonValue& rows) {
    ParseRows(list, rows, RankingData::kRankBattle15Columns, "fifteen-unit", [&](const JsonValue& row) {
        // The `true` only selects the constructor that knows this board's column order.
        list.push_back(std::make_shared<RankingData>(row, true));
    });
}

void RankBattleManager::setParsingRankWeekGuildRaid(RankingList& list, const JsonValue& rows) {
    ParseRows(list, rows, RankingData::kGuildBossColumns, "guild boss", [&](const JsonValue& row) {
        list.push_back(std::make_shared<RankingData>(row, RankingTabType::GuildBossWeekReward));
    });
}

void RankBattleManager::setParsingServerWorldBossRank(RankingList& list, const JsonValue& rows) {
    ParseRows(list, rows, RankingData::kWorldBossColumns, "world boss", [&](const JsonValue& row) {
        list.push_back(std::make_shared<RankingData>(row, RankingTabType::WorldBossRank));
    });
}

void RankBattleManager::setParsingGuildRank(RankingList& list, const JsonValue& rows, int32_t rankFlag) {
    ParseRows(list, rows, RankingData::kGuildColumns, "guild", [&](const JsonValue& row) {
        list.push_back(std::make_shared<RankingData>(row, true, rankFlag));
    });
}
