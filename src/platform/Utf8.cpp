/*
 * Decodes UTF-8 strictly, one sequence at a time from the front of a view, and cuts a text by
 * character count on top of that. The cutter steps over a sequence the decoder accepts and takes a
 * single byte where it refuses, so a well-formed character is not split.
 */
#include "platform/Utf8.h"

namespace platform {

size_t Utf8SequenceAt(std::string_view text, char32_t& cp) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    size_t len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        len = 2, cp = b0 & 0x1f, min = 0x80;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        len = 3, cp = b0 & 0x0f, min = 0x800;
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < len) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[k]);
        if ((b & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3f);
    }
    // The lead byte alone does not rule out overlong three- and four-byte forms: E0 80 80 decodes
    // to 0, below the minimum 0x800, and is refused here.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return len;
}

std::string_view Utf8Prefix(std::string_view text, size_t maxChars) {
    size_t at = 0;
    for (size_t n = 0; n < maxChars && at < text.size(); ++n) {
        char32_t cp = 0;
        const size_t len = Utf8SequenceAt(text.substr(at), cp);
        at += len == 0 ? 1 : len;
    }
    return text.substr(0, at);
}

}  // namespace platform
