#pragma once
// The reply of the table request split at its envelope: every member but the tables is decoded
// as usual, the table members of "Data" stay bytes (views into the reply's text) for the table
// loader, which reads them with its own parser.
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"
#include "net/NetData.h"

// False when the text is not one JSON object whose members are JSON, or when the whole reply,
// tables included, passes one of `limits` (bytes, depth, values, members of one object; the parts
// decoded as general values also stay within kReplyJsonLimits). On success `envelope` holds the reply with "Data" reduced to its members that are not
// objects, and `members` every member of "Data" in order, each as its value's bytes. A repeated
// member keeps its first position and its last value, as in the general decoder. `error`, when
// given, names the cap passed or says the text is malformed.
bool SplitTableReply(std::string_view text, JsonValue& envelope, std::vector<TableMember>& members,
                     const JsonLimits& limits = kTableJsonLimits, std::string* error = nullptr);
