#pragma once
// Text a player types, held to one rule before anything is sent: no C0 or C1 control (DEL
// included) and nothing but well-formed UTF-8. Every text field asks CheckTypedText when the
// player confirms and, on a fault, shows its own message and sends nothing; every field has a
// bound in characters, and a longer paste is cut there as it is entered (tk::TextInput's
// maxLength, or platform::Utf8Prefix for a screen keyboard's text).
#include <cstddef>
#include <string_view>

enum class TypedTextFault { None, Control, InvalidUtf8 };

// The first fault of `text`, reading from its start.
TypedTextFault CheckTypedText(std::string_view text);

// The bounds of the landed fields, in characters. The nickname's check refuses 10 or more with
// its own message, so its field holds 10: a long paste still meets that message.
namespace typedbounds {
inline constexpr size_t kNickName = 10;
inline constexpr size_t kCoupon = 32;
inline constexpr size_t kBoardPost = 500;
}  // namespace typedbounds
