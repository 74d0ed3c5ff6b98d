/*
 * Decodes the text one UTF-8 sequence at a time, stopping at the first fault; empty text passes.
 */
#include "data/text/TypedText.h"

#include "platform/Utf8.h"

TypedTextFault CheckTypedText(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        char32_t cp = 0;
        const size_t len = platform::Utf8SequenceAt(text.substr(at), cp);
        // Without this return, a zero length would leave `at` unmoved and loop forever.
        if (len == 0) return TypedTextFault::InvalidUtf8;
        if (platform::IsControlCodePoint(cp)) return TypedTextFault::Control;
        at += len;
    }
    return TypedTextFault::None;
}
