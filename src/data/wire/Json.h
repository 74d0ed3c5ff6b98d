#pragma once
// The decoded-JSON value of the game: an insertion-ordered object keeps the server's member order.
// Only the forward declaration here; sources that build or read values include <nlohmann/json.hpp>.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

using JsonValue = nlohmann::ordered_json;

// Parses without throwing: false (and a message in `error`, when given) for malformed text.
bool JsonParse(std::string_view text, JsonValue& out, std::string* error = nullptr);
std::string JsonDump(const JsonValue& value);
