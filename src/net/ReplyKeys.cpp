/*
 * Hands chosen members of a reply to callbacks kept in one table indexed by ReplyKey. Set and Swap
 * fill the table; Apply checks each member's JSON type before Run calls the stored handler with
 * it. A key with no handler is skipped, so its member is dropped without an error.
 */
#include "net/ReplyKeys.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"

namespace {

// Built on the first call, so a Registration object in another source file can store its handler
// during static initialisation, whatever the order.
std::array<ReplyKeys::Handler, static_cast<std::size_t>(ReplyKey::Count)>& handlers() {
    static std::array<ReplyKeys::Handler, static_cast<std::size_t>(ReplyKey::Count)> table;
    return table;
}

void Run(ReplyKey key, const JsonValue& value) {
    const ReplyKeys::Handler& h = handlers()[static_cast<std::size_t>(key)];
    if (h) h(value);
}

}  // namespace

void ReplyKeys::Set(ReplyKey key, Handler handler) {
    if (key >= ReplyKey::Count) return;
    handlers()[static_cast<std::size_t>(key)] = std::move(handler);
}

ReplyKeys::Handler ReplyKeys::Swap(ReplyKey key, Handler handler) {
    if (key >= ReplyKey::Count) return {};
    Handler old = std::move(handlers()[static_cast<std::size_t>(key)]);
    handlers()[static_cast<std::size_t>(key)] = std::move(handler);
    return old;
}

void ReplyKeys::Apply(const JsonValue& data) {
    if (!data.is_object()) return;
    if (const auto it = data.find(JsonKey::MsnLst); it != data.end() && it->is_array()) Run(ReplyKey::MsnLst, *it);
    if (const auto it = data.find(JsonKey::MsnEvLst); it != data.end() && it->is_array()) Run(ReplyKey::MsnEvLst, *it);
    if (const auto it = data.find(JsonKey::PostLastTime); it != data.end() && it->is_string())
        Run(ReplyKey::PostLastTime, *it);
    if (const auto it = data.find(JsonKey::TmLst); it != data.end() && it->is_array()) {
        // The handler gets the whole row, kind included: [[2, x], [1, y]] runs TmLstBro with [2,
        // x], then TmLstGuild with [1, y].
        for (const JsonValue& row : *it) {
            if (!row.is_array() || row.empty()) continue;
            int32_t kind = 0;
            if (!JsonDecode::TryToInt(row[0], kind)) continue;
            if (kind == 1) Run(ReplyKey::TmLstGuild, row);
            else if (kind == 2) Run(ReplyKey::TmLstBro, row);
            else if (kind == 3) Run(ReplyKey::TmLstBossRaid, row);
        }
    }
}
