/*
 * Fills one ranking row, either from a reply's array by fixed column positions or, for the
 * player's own row, from values the caller passes in. The boards order their columns differently,
 * so each array layout has its own constructor or branch, and a change of one layout must be made
 * in that place alone. User rows fill the `User` fields and `RkVal`; guild rows fill the `Guild`
 * fields, with the score in `RkVal` or `GuildRankingPoint` depending on the board.
 */
#include "modes/arena/RankingData.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/wire/JsonDecode.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"

namespace {

int32_t Int(const JsonValue& row, size_t i) { return JsonDecode::cellInt(row, i); }
int64_t Long(const JsonValue& row, size_t i) { return JsonDecode::cellLong(row, i); }
std::string Text(const JsonValue& row, size_t i) { return JsonDecode::cellText(row, i); }

// A portrait id 0 is the first hero's.
int32_t Portrait(int32_t id) { return id == 0 ? 1 : id; }

}  // namespace

RankingData::RankingData(const JsonValue& values)
    : UserRk(Int(values, 0)),
      UserID(Long(values, 1)),
      UserLv(Int(values, 2)),
      NkNm(Text(values, 3)),
      RepMonIdx(Portrait(Int(values, 5))),
      FrmIdx(Int(values, 6)),
      RkVal(Long(values, 7)) {
    // The guild name is an extra column: a row of just `kUserColumns` cells is valid and leaves
    // the name empty.
    if (values.is_array() && values.size() > kUserColumns) GuildName = Text(values, 8);
}

// The unnamed bool only tells this overload from the one above. The name is in column 4 here, not
// 3, and the portrait id is taken as it is, without turning 0 into 1.
RankingData::RankingData(const JsonValue& values, bool)
    : UserRk(Int(values, 0)),
      UserID(Long(values, 1)),
      UserLv(Int(values, 2)),
      NkNm(Text(values, 4)),
      RepMonIdx(Int(values, 8)),
      FrmIdx(Int(values, 9)),
      RkVal(Long(values, 7)),
      GuildName(Text(values, 10)) {}

// Only two tab types have a layout here; any other type stores the type and reads no cell.
RankingData::RankingData(const JsonValue& values, RankingTabType type) : RankTabType(type) {
    if (type == RankingTabType::WorldBossRank) {
        UserRk = Int(values, 0);
        UserLv = Int(values, 1);
        FrmIdx = Int(values, 2);
        RepMonIdx = Int(values, 3);
        RkVal = Long(values, 4);
        UserID = Long(values, 5);
        NkNm = Text(values, 7);
        GuildName = Text(values, 8);
        isGuildRank = false;
    } else if (type == RankingTabType::GuildBossWeekReward) {
        GuildRanking = Int(values, 0);
        GuildIDX = Int(values, 1);
        // The guild boss score goes into the 64-bit `RkVal`, not into `GuildRankingPoint`, which
        // the guild board uses.
        RkVal = Long(values, 4);
        GuildName = Text(values, 8);
        GuildLevel = Int(values, 9);
        isGuildRank = true;
    }
}

RankingData::RankingData(const JsonValue& values, bool isGuildRanking, int32_t nRankFlag)
    : GuildIDX(Int(values, 1)),
      GuildName(Text(values, 2)),
      GuildRanking(Int(values, 0)),
      GuildRankingPoint(Int(values, 3)),
      GuildLevel(Int(values, 4)),
      isGuildRank(isGuildRanking),
      GuildRankingTypeFlag(nRankFlag) {}

// The player's own row: the caller gives rank and value, and the rest is copied from the account
// when the row is made, so a later change of name or level shows only once the board is rebuilt.
RankingData::RankingData(int32_t nRank, int64_t nRankVal) : UserRk(nRank), RkVal(nRankVal), isMyRank(true) {
    const UserMain& account = UserMain::instance();
    UserID = account.UserID();
    UserLv = account.playerLv();
    NkNm = account.playerNickName();
    RepMonIdx = account.RepMonIdx();
    FrmIdx = account.FrmIdx();
    const std::shared_ptr<GuildData>& guild = GuildManager::instance().myGuildData;
    // Both tests are needed: the account may have a guild index while the guild's data is null,
    // and the name then stays empty.
    if (account.GuildIdx() > 0 && guild) GuildName = guild->name;
}

RankingData::RankingData(RankingTabType type, int32_t gudIdx, int32_t gudRk, int64_t point, std::string gudName,
                         int32_t guildLevel)
    : RkVal(point),
      GuildIDX(gudIdx),
      GuildName(std::move(gudName)),
      GuildRanking(gudRk),
      GuildLevel(guildLevel),
      isGuildRank(true),
      isMyRank(true),
      RankTabType(type) {}

// `isMyGuildRanking` sets two flags at once, marking the row as a guild's and as the player's own.
RankingData::RankingData(int32_t idx, int32_t rank, int32_t point, std::string name, bool isMyGuildRanking,
                         int32_t nRankFlag, int32_t gldLevel)
    : GuildIDX(idx),
      GuildName(std::move(name)),
      GuildRanking(rank),
      GuildRankingPoint(point),
      GuildLevel(gldLevel),
      isGuildRank(isMyGuildRanking),
      isMyRank(isMyGuildRanking),
      GuildRankingTypeFlag(nRankFlag) {}
