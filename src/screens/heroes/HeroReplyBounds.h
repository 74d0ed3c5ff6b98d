#pragma once
// The hero main screen's reading of server-set counts that bound rows, star arrays and level caps.
#include <cstdint>
#include <string>

#include "data/wire/Json.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace heroreply {

// A server-set count of the reply's `key` within 0..ceiling; outside it (or missing) it is refused
// with a log line, and the caller applies nothing.
inline bool ReadBounded(const JsonValue& reply, const char* key, int32_t ceiling, int32_t& out) {
    const bool ok = reply.is_object() && reply.contains(key) && JsonDecode::TryToInt(reply[key], out);
    if (ok && out >= 0 && out <= ceiling) return true;
    platform::Log::Error(std::string("hero main: the reply's \"") + key + "\" " + (ok ? std::to_string(out) : "is missing") +
                         ", outside 0.." + std::to_string(ceiling) + "; nothing is applied");
    return false;
}

}  // namespace heroreply
