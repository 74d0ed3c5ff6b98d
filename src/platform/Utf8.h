#pragma once
// Well-formed UTF-8, read one sequence at a time: what the terminal escape and the check of typed
// text hold text from outside to.
#include <cstddef>
#include <string_view>

namespace platform {

// The length of the well-formed UTF-8 sequence at the start of `text`, with its code point in
// `cp`; 0 when none starts there: an empty text, a lone continuation byte, a lead byte without all
// its continuations (a sequence cut at the end included), an overlong form, a surrogate or a
// code point past U+10FFFF.
size_t Utf8SequenceAt(std::string_view text, char32_t& cp);

// The first `maxChars` characters of `text`, each byte outside a well-formed sequence counted as
// one: how a text field cuts a longer paste at its bound.
std::string_view Utf8Prefix(std::string_view text, size_t maxChars);

// U+0000..U+001F, U+007F and U+0080..U+009F: what a terminal or a text field may take as a control.
inline bool IsControlCodePoint(char32_t cp) { return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f); }

}  // namespace platform
