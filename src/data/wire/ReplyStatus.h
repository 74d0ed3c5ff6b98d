#pragma once
// The status members of a server reply. A reply that carries "ErrCode" was refused; otherwise its
// "Data" object carries ResultCode, 0 (or absent) for success and a request-specific code else.
#include <cstdint>

#include "data/wire/Json.h"

enum class ReplyKind {
    Refused,    // "ErrCode" present: errorCode holds it
    Answered,   // "Data" object present: resultCode holds its ResultCode (0 = success)
    Malformed,  // neither: not an object, no "ErrCode" and no "Data" object, or an unreadable code
};

struct ReplyStatus {
    ReplyKind kind = ReplyKind::Malformed;
    int32_t errorCode = 0;
    int32_t resultCode = 0;
    const JsonValue* data = nullptr;  // the "Data" object of an answered reply, inside the reply

    bool succeeded() const { return kind == ReplyKind::Answered && resultCode == 0; }
};

// Reads the status of a reply. A code that is present but not an integer never reads as success:
// an unreadable "ErrCode" still marks the reply refused (code 0), and an unreadable ResultCode makes
// the reply malformed. Both are logged.
ReplyStatus ReadReplyStatus(const JsonValue& reply);
