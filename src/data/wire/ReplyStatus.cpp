/*
 * Sorts a parsed server reply into refused, answered or malformed, testing for ErrCode before it
 * looks at Data.
 */
#include "data/wire/ReplyStatus.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "data/wire/NetJsonKey.h"
#include "platform/Log.h"

ReplyStatus ReadReplyStatus(const JsonValue& reply) {
    ReplyStatus status;
    if (!reply.is_object()) {
        platform::Log::Error("ReplyStatus: the reply is not an object");
        return status;
    }

    const std::string_view errKey = NetJsonKeyName(NetJsonKey::ErrCode);
    // Wins over everything else: a reply with both ErrCode and Data is refused, and its data
    // pointer stays null.
    if (const auto err = reply.find(errKey); err != reply.end()) {
        status.kind = ReplyKind::Refused;
        if (!JsonDecode::TryToInt(*err, status.errorCode)) {
            platform::Log::Error("ReplyStatus: unreadable ErrCode");
        }
        return status;
    }

    const auto data = reply.find(JsonKey::Data);
    if (data == reply.end() || !data->is_object()) {
        platform::Log::Error("ReplyStatus: the reply has neither ErrCode nor a Data object");
        return status;
    }
    // Points into the reply, so the status must not be used after the reply is changed or
    // destroyed.
    status.data = &*data;
    if (const auto code = data->find(JsonKey::ResultCode); code != data->end()) {
        if (!JsonDecode::TryToInt(*code, status.resultCode)) {
            platform::Log::Error("ReplyStatus: unreadable ResultCode");
            status.resultCode = 0;
            return status;  // still Malformed, with the data at hand for diagnostics
        }
    }
    // Reached with an absent ResultCode too, where the initial 0 stands and reads as success.
    status.kind = ReplyKind::Answered;
    return status;
}
