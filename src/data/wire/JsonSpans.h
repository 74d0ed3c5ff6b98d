#pragma once
// The caps walk of Json.h for a reader that keeps the first levels of a document as bytes: the same
// walk also finds where each container of those levels ends, so the reader need not walk it again.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"

// A container the walk met as the value of a member (or item) of the top value, or of one of
// those: where it opens and closes, and whether one of its strings holds a raw control byte (below
// 0x20, not escaped by a backslash), which no JSON string may hold.
struct JsonSpan {
    std::size_t open;  // the offset of its bracket
    std::size_t end;   // one past its closing bracket
    bool controlByte;
};

// JsonWithinLimits, noting in `spans` (in the order they open) every container opened at the
// second and third levels of the text, up to twice the member cap of one reply object (a container
// past them has no span). The spans hold only when the text is within limits.
bool JsonWithinLimits(std::string_view text, const JsonLimits& limits, std::string* error,
                      std::vector<JsonSpan>& spans);
