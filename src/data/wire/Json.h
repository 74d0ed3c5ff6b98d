#pragma once
// The decoded-JSON value of the game: an insertion-ordered object keeps the server's member order.
// Only the forward declaration here; sources that build or read values include <nlohmann/json.hpp>.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

using JsonValue = nlohmann::ordered_json;

// Parses without throwing: false (and a message in `error`, when given) for malformed text.
bool JsonParse(std::string_view text, JsonValue& out, std::string* error = nullptr);
std::string JsonDump(const JsonValue& value);

// How much a document from outside may make the decoder do. Every value counts once (scalars,
// objects and arrays alike), so the work of a decode is bounded by the caps, not by the text.
struct JsonLimits {
    std::size_t maxBytes;
    int maxDepth;
    std::size_t maxValues;
    std::size_t maxMembers;  // of one object
};

// The caps of a server reply, table messages included (whose own decoder applies the same
// numbers). The whole fixture world's tables hold about 12,000 values in 53 KB; a real reply is
// far below these too, and no caller reads anything 128 levels deep.
inline constexpr JsonLimits kReplyJsonLimits{
    std::size_t{32} * 1024 * 1024,  // bytes
    128,                            // nesting depth
    1'000'000,                      // values
    4096,                           // members of one object
};

// The caps of the table reply and of each table message in it. Tables are never built as general
// values (their rows are read straight from the bytes, and each part is read once), so they may
// hold many more values than any other reply; a table set of some 50 MB comes in replies of about
// 4 million values each. The parts of the reply that are decoded as general values keep
// kReplyJsonLimits.
inline constexpr JsonLimits kTableJsonLimits{
    kReplyJsonLimits.maxBytes,
    kReplyJsonLimits.maxDepth,
    12'000'000,
    kReplyJsonLimits.maxMembers,
};

// JsonParse within `limits`: false with a message naming the cap that was passed. A member
// repeated in one object keeps its first place and takes the last value, as JsonParse does;
// finding it costs the same however many members the object has.
bool JsonParseBounded(std::string_view text, JsonValue& out, const JsonLimits& limits, std::string* error = nullptr);

// Whether the text's structure stays within `limits` (bytes, nesting depth, values counted as
// JsonParseBounded counts them, members of one object counting repeats), in one pass that decodes
// nothing: for decoders that keep parts of a document as bytes. Strings are skipped whole and
// brackets checked for balance; whether the text is JSON is left to the decoder. False with the
// cap that was passed in `error`, when given.
bool JsonWithinLimits(std::string_view text, const JsonLimits& limits, std::string* error = nullptr);
