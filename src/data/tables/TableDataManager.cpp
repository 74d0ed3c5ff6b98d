/*
 * Applies the server's one-row constants table to static variables, and holds the accessor pair
 * through which the table store is reached and dropped. load_DefineData walks the first row column
 * by column: list, object and text columns go to their own helpers, and the rest are read as one
 * integer and then routed by column number through a pointer table, a float lookup or a short
 * switch. The values land in statics of DefineClass and GameData, not in the store object, so
 * dropping the store does not reset them. Malformed values stop the load at once, while unknown
 * columns and values over a ceiling are only logged.
 */
#include "data/tables/TableDataManager.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"
#include "player/records/GameData.h"

namespace {
GameContext::Member<TableDataManager> g_member("TableDataManager");
}  // namespace

TableDataManager& TableDataManager::instance() { return g_member.get(); }

void TableDataManager::releaseTableData() { g_member.drop(); }

TableDataManager::TableDataManager() = default;
TableDataManager::~TableDataManager() = default;

namespace {

// The last column of table 39 that the client knows; later ones are reported and skipped.
constexpr size_t kLastDefineColumn = 71;

// Returns false in every case, so callers can report and leave in one return statement. The log
// call comes first because the text is moved into the caller's string afterwards; a null error
// pointer means the text is only logged.
bool Fail(std::string* error, std::string text) {
    platform::Log::Error(text);
    if (error) *error = std::move(text);
    return false;
}

// A short view of the offending value for the failure text; server values are not secrets, but a
// hostile one can be long.
std::string Shown(const JsonValue& value) {
    std::string text = JsonDump(value);
    constexpr size_t kMax = 64;
    // The limit counts bytes of the dumped text: a dump of 64 bytes is shown whole, one of 65 or
    // more becomes its first 64 bytes plus three dots, 67 in all.
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// The caller's phrase sits between column number and value, so it has to read as a predicate:
// column 51 with "is not a list" gives "load_DefineData Index:51 is not a list: " followed by the
// shortened value.
std::string ColumnFailure(size_t column, const JsonValue& value, const char* what) {
    return "load_DefineData Index:" + std::to_string(column) + " " + what + ": " + Shown(value);
}

// Columns that overwrite one 32-bit integer as it arrives.
std::array<int32_t*, kLastDefineColumn + 1> PlainIntTargets() {
    // The braces set every entry to null, and null is how load_DefineData learns that a column is
    // not a plain integer. The gaps (21, 23, 26, 36 to 41, 49 to 51, 58 and 62 to 66) are
    // therefore deliberate markers: filling one of 23, 49 or 65, say, would bypass its conversion,
    // because this table is consulted first.
    std::array<int32_t*, kLastDefineColumn + 1> t{};
    t[0] = &DefineClass::MAX_BATTLETIME;
    t[1] = &DefineClass::MAX_RaidBATTLETIME;
    t[2] = &DefineClass::MAX_GUILDBATTLETIME;
    t[3] = &DefineClass::MAX_ELITENUM;
    t[4] = &DefineClass::MAX_BossRaidNUM;
    t[5] = &DefineClass::gRankBattle_MINITE;
    t[6] = &DefineClass::gMax_GuildBattleCount;
    t[7] = &DefineClass::UNIT_PRICE_BUY_GOLD_PRICE;
    t[8] = &DefineClass::Max_DayUserBattleCnt;
    t[9] = &DefineClass::MissionVIPPoint[0];
    t[10] = &DefineClass::MissionVIPPoint[1];
    t[11] = &DefineClass::MissionVIPPoint[2];
    t[12] = &DefineClass::RankCoolTimeGoBell;
    t[13] = &DefineClass::GACHA_GOLD;
    t[14] = &DefineClass::GACHA_GOLD_MULTI;
    t[15] = &DefineClass::GACHA_DIA;
    t[16] = &DefineClass::GACHA_DIA_MULTI;
    t[17] = &DefineClass::GACHA_MAXGAGECOUNT;
    t[18] = &DefineClass::MAX_EQUIP_UPGRADE_NUM;
    t[19] = &DefineClass::UNIT_PIECE_BUY_OTHER_PRICE;
    t[20] = &DefineClass::UNIT_PIECE_BUY_DIA_PRICE;
    t[22] = &DefineClass::UNIT_PIECE_SELL_PRICE_SVBELL;
    t[24] = &DefineClass::EquipUpgradeShiftValue;
    t[25] = &DefineClass::EquipUpgradeAndValue;
    t[27] = &DefineClass::ENCOURAGE_GOLD;
    t[28] = &DefineClass::ENCOURAGE_GOBELL;
    t[29] = &DefineClass::ENCOURAGE_GOLD_WTBELL;
    t[30] = &DefineClass::ENCOURAGE_GOBELL_WTBELL;
    t[31] = &DefineClass::ENCOURAGE_GOLD_GET_WTBELL;
    t[32] = &DefineClass::ENCOURAGE_GOBELL_GET_WTBELL;
    t[33] = &DefineClass::GUILDRAID_10BONUS;
    t[34] = &DefineClass::GUILDRAID_15BONUS;
    t[35] = &DefineClass::JIN_BONOUS;
    t[42] = &DefineClass::MAX_UNIT_EVOLUTION_NUM;
    t[43] = &DefineClass::GUILDRAID_STARTTIME;
    t[44] = &DefineClass::GUILDRAID_ENDTIME;
    t[45] = &DefineClass::GuildBattleStartHour;
    t[46] = &DefineClass::GuildBattleEndHour;
    t[47] = &DefineClass::MAX_REALRAIDBATTLETIME;
    t[48] = &DefineClass::FIX_POLISHING_PRICE;
    t[52] = &DefineClass::MAX_RANKBATTLE15TIME;
    t[53] = &DefineClass::GUILDBATTLE_BUFF_CNT;
    t[54] = &DefineClass::GUILDBATTLE_BUFF_PER;
    t[55] = &DefineClass::GUILDBATTLE_BUFF_TIME;
    t[56] = &DefineClass::MAX_CAPTURECNT;
    t[57] = &DefineClass::MAX_BROCOUNT;
    t[59] = &DefineClass::PRM_DRAWITEM_PRICE;
    t[60] = &DefineClass::MAX_SERVER_WORLD_BOSS_BATTLETIME;
    t[61] = &DefineClass::MAX_ACM_BAG_SIZE_UP;
    t[67] = &GameData::PremiumMonthPayRewardNum;
    t[68] = &DefineClass::REQ_POSSIBLE_LV;
    t[69] = &DefineClass::REQ_REMAIN_HOUR;
    t[70] = &DefineClass::REQ_NOCANCEL_MIN;
    t[71] = &DefineClass::AD_REWARD;
    return t;
}

// Columns whose value bounds a loop, an allocation or a record length: a value above the ceiling
// is refused and the constant keeps its value, the rest of the table still loads.
std::optional<int32_t> ColumnCeiling(size_t column) {
    switch (column) {
        // Only this column is bounded. The caller refuses values strictly above the ceiling, so a
        // value equal to it is stored.
        case 42: return DefineClass::MAX_UNIT_EVOLUTION_NUM_CEILING;
        default: return std::nullopt;
    }
}

// Columns that arrive as an integer and are kept as a float.
float* WholeFloatTarget(size_t column) {
    // A null result sends the column on to the final switch in load_DefineData. A float holds
    // whole numbers exactly only up to 16777216; larger ones may be rounded, as 16777217 is to
    // 16777216.
    switch (column) {
        case 23: return &DefineClass::GuildBlackCoinDivValue;
        case 36: return &DefineClass::GuildBlackCoin28DivValue;
        case 37: return &DefineClass::GuildBlackCoin37DivValue;
        case 38: return &DefineClass::GuildBlackCoin45DivValue;
        case 39: return &DefineClass::GuildBlackCoin60DivValue;
        case 40: return &DefineClass::GuildBlackCoin75DivValue;
        case 41: return &DefineClass::GuildBlackCoin99DivValue;
        default: return nullptr;
    }
}

// A list column: element k replaces entry k, the array keeps its length. The column is checked
// whole before anything is written, so a bad list leaves the array as it was.
template <size_t N>
bool ApplyList(size_t column, const JsonValue& value, std::array<int32_t, N>& target, std::string* error) {
    if (!value.is_array()) return Fail(error, ColumnFailure(column, value, "is not a list"));
    // Checked before the loop, which uses the list index on the fixed-size copy without a further
    // bound check.
    if (value.size() > N) return Fail(error, ColumnFailure(column, value, "has too many elements"));
    // Starting from the current values keeps the tail of a short list: with entries 1, 2, 3 and an
    // incoming list of 9, 8, the result is 9, 8, 3. An empty list succeeds and changes nothing.
    std::array<int32_t, N> updated = target;
    for (size_t k = 0; k < value.size(); ++k) {
        if (!JsonDecode::TryToInt(value[k], updated[k]))
            return Fail(error, ColumnFailure(column, value, "holds a non-integer"));
    }
    target = updated;
    return true;
}

// The sale percent per special-skill slot: keys are 1-based slot numbers in decimal text.
bool ApplySalePercents(size_t column, const JsonValue& value, std::string* error) {
    if (!value.is_object()) return Fail(error, ColumnFailure(column, value, "is not an object"));
    // Built apart and moved in only once every pair has been read, so a bad pair leaves the old
    // map intact. Unlike the list columns this replaces everything: slots the object does not name
    // disappear, and an empty object clears the map. Keys are stored zero-based, so "1" with 30 is
    // filed as 0 with 30, and "0" would be filed under -1. If two keys read as the same number,
    // the one visited later wins.
    std::map<int32_t, int32_t> sales;
    for (const auto& [key, percentValue] : value.items()) {
        int32_t slot = 0;
        int32_t percent = 0;
        if (!JsonDecode::TryToInt(JsonValue(key), slot))
            return Fail(error, ColumnFailure(column, value, "has a non-integer key"));
        if (!JsonDecode::TryToInt(percentValue, percent))
            return Fail(error, ColumnFailure(column, value, "holds a non-integer"));
        // slot - 1 in 32 bits, wrapping as the server's ints do.
        sales[static_cast<int32_t>(static_cast<uint32_t>(slot) - 1u)] = percent;
    }
    DefineClass::SPC_SK_RAND_SALE_PER = std::move(sales);
    return true;
}

}  // namespace

bool TableDataManager::load_DefineData(const TableRows& rows, std::string* error) {
    // Only row 0 is used; further rows are ignored. An empty table is a failure, but a short row
    // is not: constants of the columns it lacks keep their values.
    if (!rows.isList() || rows.size() == 0) return Fail(error, "load_DefineData: no row");
    const JsonValue& row = rows.value(0);
    if (!row.is_array()) return Fail(error, "load_DefineData: the row is not a list");

    // Built on the first call and reused. The pointers refer to static variables, so they stay
    // valid across loads and across a release of the store.
    static const std::array<int32_t*, kLastDefineColumn + 1> plainTargets = PlainIntTargets();

    for (size_t i = 0; i < row.size(); ++i) {
        const JsonValue& value = row[i];
        // These columns carry lists, an object or text, so they must be taken out before the
        // integer read below, which would otherwise judge them. Inside the switch, continue moves
        // on to the next column of the row.
        switch (i) {
            case 51:
                if (!ApplyList(i, value, DefineClass::SPC_SK_RAND_PRICE, error)) return false;
                continue;
            case 63:
                if (!ApplyList(i, value, DefineClass::ACM_PWD_DRAW_PRICE, error)) return false;
                continue;
            case 64:
                if (!ApplyList(i, value, DefineClass::MAX_CHALLENGE_TOWER_BATTLE_TIME, error)) return false;
                continue;
            case 58:
                if (!ApplySalePercents(i, value, error)) return false;
                continue;
            case 62: {
                std::string text;
                // Read into a local first, so a value without a text form leaves the stored price
                // unchanged.
                if (!JsonDecode::TryToString(value, text))
                    return Fail(error, ColumnFailure(i, value, "has no text form"));
                DefineClass::ACM_BAG_UP_PRICE = std::move(text);
                continue;
            }
            default:
                break;
        }

        int32_t v = 0;
        // This applies to the unused columns and to those past the last known one as well: a value
        // there that does not read as an integer fails the load.
        if (!JsonDecode::TryToInt(value, v)) return Fail(error, ColumnFailure(i, value, "is not an integer"));

        // Has to precede the lookup in plainTargets, which has 72 entries: column 72 would index
        // past its end.
        if (i > kLastDefineColumn) {
            platform::Log::Error("load_DefineData UnknownIndex:" + std::to_string(i) +
                                 " ServerValue:" + std::to_string(v));
            continue;
        }
        // Tested before any write, so a refused value never reaches the constant, not even
        // briefly. The refusal is logged and the loop goes on, without failing the load.
        if (const std::optional<int32_t> ceiling = ColumnCeiling(i); ceiling && v > *ceiling) {
            platform::Log::Error("load_DefineData table 39 column " + std::to_string(i) + " value " +
                                 std::to_string(v) + " is over the ceiling " + std::to_string(*ceiling) +
                                 "; the previous value stays");
            continue;
        }
        if (int32_t* target = plainTargets[i]) {
            *target = v;
            continue;
        }
        if (float* target = WholeFloatTarget(i)) {
            *target = static_cast<float>(v);
            continue;
        }
        // Only columns 21, 26, 49, 50, 65 and 66 get this far.
        switch (i) {
            // For example 5400 is stored as 90, and 5459 also as 90. Results past 255 wrap: 15360
            // seconds are 256 minutes, stored as 0.
            case 49:
                // Seconds on the wire, minutes here; truncated toward zero, low 8 bits kept.
                DefineClass::gWTTIME_MINITE = static_cast<uint8_t>(v / 60);
                break;
            case 50:
                // Keeps the low 8 bits, so the result lies between 0 and 255: 300 becomes 44 and
                // -1 becomes 255.
                DefineClass::PVP15_LEVEL = v & 255;
                break;
            case 65:
                // The wire value counts hundredths: 150 becomes about 1.5. The next case scales
                // the same way.
                DefineClass::TRIBE_TYPE_ADD_DMG = static_cast<float>(v) * 0.01f;
                break;
            case 66:
                DefineClass::TRIBE_TYPE_MIN_DMG = static_cast<float>(v) * 0.01f;
                break;
            default:
                // 21 and 26: read, then unused by the client.
                break;
        }
    }
    // Success does not mean every column was applied: unknown and refused ones show up only in the
    // log, and the error text is left untouched.
    return true;
}
