#pragma once
// A strict evaluator for the small arithmetic language of server-tunable formulas (the price of
// the next alchemy bag extension, for one). Server text is data: it is parsed as numbers and
// operators only and is never run as code.
//
// The language is XPath 1.0 arithmetic on doubles:
//   numbers     digits with an optional fraction ("12", "1.5", "5.", ".5"); no sign, no exponent
//   operators   unary minus; * / % binding tighter than + -; all binary operators left-associative
//   grouping    parentheses
//   names       a name (letter or "_", then letters, digits, "_" or ".") evaluates to NaN
//   spacing     blanks, tabs and line breaks between tokens are ignored
// IEEE results: x/0 is +-infinity, 0/0 is NaN, the remainder takes the dividend's sign (fmod).
// Anything else (an empty text, a dangling operator, an unclosed parenthesis, "1e5", nesting deeper
// than kMaxArithmeticDepth) is an error: ok = false, value NaN and a message.
#include <cstddef>
#include <string>
#include <string_view>

struct ArithmeticResult {
    bool ok;
    double value;
    std::string error;
};

// Bound on nested parentheses, so hostile input cannot exhaust the stack.
inline constexpr size_t kMaxArithmeticDepth = 200;

ArithmeticResult EvaluateArithmetic(std::string_view expression);
