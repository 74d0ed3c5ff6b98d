#include "data/wire/Json.h"

#include <nlohmann/json.hpp>

bool JsonParse(std::string_view text, JsonValue& out, std::string* error) {
    JsonValue parsed = JsonValue::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        if (error) *error = "malformed JSON";
        return false;
    }
    out = std::move(parsed);
    return true;
}

std::string JsonDump(const JsonValue& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
