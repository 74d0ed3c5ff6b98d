/*
 * Evaluates one expression in a single pass from left to right, by recursive descent and without
 * building a tree. The lexer stays one token ahead: m_tok is the token not yet used, and advance()
 * replaces it. additive calls multiplicative, which calls unary, then primary, and a parenthesis
 * leads back to additive one level deeper; this chain gives the operators their precedence. A
 * failure travels up as nullopt with its message in m_error, while NaN is an ordinary value and no
 * failure.
 */
#include "data/Arithmetic.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes of multi-byte UTF-8 characters count as letters: names are never looked up, only
// recognised, so any letter of any script is fine.
bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c) || c == '.'; }

enum class Tok { End, Number, Name, Plus, Minus, Star, Slash, Percent, LParen, RParen, Bad };

class Parser {
public:
    // Reads the first token at once, because every parsing method expects m_tok to be filled
    // already.
    explicit Parser(std::string_view text) : m_text(text) { advance(); }

    ArithmeticResult run() {
        if (m_tok == Tok::End) return fail("empty expression");
        std::optional<double> value = additive(0);
        if (!value) return fail(m_error);
        // A complete expression may still have text behind it: "1e5" is read as the number 1 and
        // the name e5, and is refused here.
        if (m_tok != Tok::End) return fail(unexpected());
        return {true, *value, {}};
    }

private:
    static ArithmeticResult fail(std::string message) { return {false, kNaN, std::move(message)}; }

    std::string unexpected() const {
        if (m_tok == Tok::End) return "unexpected end of expression";
        // The position is a byte offset counted from 0: "2 ** 3" reports '*' at 3.
        return "unexpected '" + std::string(m_text.substr(m_tokStart, m_pos - m_tokStart)) + "' at " +
               std::to_string(m_tokStart);
    }

    std::nullopt_t error(std::string message) {
        if (m_error.empty()) m_error = std::move(message);
        return std::nullopt;
    }

    void advance() {
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos])) ++m_pos;
        m_tokStart = m_pos;
        if (m_pos >= m_text.size()) {
            m_tok = Tok::End;
            return;
        }
        const char c = m_text[m_pos];
        // A point starts a number only when a digit follows; a lone "." becomes Bad.
        if (IsDigit(c) || (c == '.' && m_pos + 1 < m_text.size() && IsDigit(m_text[m_pos + 1]))) {
            lexNumber();
            return;
        }
        if (IsNameStart(c)) {
            while (m_pos < m_text.size() && IsNameChar(m_text[m_pos])) ++m_pos;
            m_tok = Tok::Name;
            return;
        }
        // Steps over the character before sorting it, so that unexpected() has its text to quote.
        ++m_pos;
        switch (c) {
            case '+': m_tok = Tok::Plus; break;
            case '-': m_tok = Tok::Minus; break;
            case '*': m_tok = Tok::Star; break;
            case '/': m_tok = Tok::Slash; break;
            case '%': m_tok = Tok::Percent; break;
            case '(': m_tok = Tok::LParen; break;
            case ')': m_tok = Tok::RParen; break;
            default: m_tok = Tok::Bad; break;
        }
    }

    void lexNumber() {
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) ++m_pos;
        // Only one point belongs to a number: "1.2.3" splits into 1.2 and .3, and the second is
        // refused as a leftover.
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) ++m_pos;
        }
        m_tok = Tok::Number;
        // from_chars wants a digit before the point; the token itself was already checked.
        std::string digits;
        std::string_view token = m_text.substr(m_tokStart, m_pos - m_tokStart);
        if (token.front() == '.') digits = "0";
        digits.append(token);
        // With this and the added zero, "5." is converted as "5" and ".5" as "0.5".
        if (digits.back() == '.') digits.pop_back();
        double value = 0.0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                         std::chars_format::fixed);
        if (ec == std::errc::result_out_of_range) {
            // A literal longer than any double: XPath reads it as the nearest value, infinity here.
            value = std::numeric_limits<double>::infinity();
        } else if (ec != std::errc() || end != digits.data() + digits.size()) {
            m_tok = Tok::Bad;
            return;
        }
        m_number = value;
    }

    std::optional<double> additive(size_t depth) {
        std::optional<double> left = multiplicative(depth);
        if (!left) return std::nullopt;
        // The loop folds each operand into the left side at once: 10 - 4 - 3 is 6 - 3 = 3, where
        // recursion on the right would give 9.
        while (m_tok == Tok::Plus || m_tok == Tok::Minus) {
            const Tok op = m_tok;
            advance();
            std::optional<double> right = multiplicative(depth);
            if (!right) return std::nullopt;
            *left = op == Tok::Plus ? *left + *right : *left - *right;
        }
        return left;
    }

    std::optional<double> multiplicative(size_t depth) {
        std::optional<double> left = unary(depth);
        if (!left) return std::nullopt;
        // The three operators share one level and go left to right: 7 % 4 * 2 is 3 * 2 = 6. Signs
        // are bound earlier, in unary, so -7 % 3 is -1.
        while (m_tok == Tok::Star || m_tok == Tok::Slash || m_tok == Tok::Percent) {
            const Tok op = m_tok;
            advance();
            std::optional<double> right = unary(depth);
            if (!right) return std::nullopt;
            if (op == Tok::Star) *left = *left * *right;
            else if (op == Tok::Slash) *left = *left / *right;
            else *left = std::fmod(*left, *right);
        }
        return left;
    }

    // A run of minus signs is counted rather than recursed into, so "- - - 1" costs no stack.
    std::optional<double> unary(size_t depth) {
        bool negate = false;
        while (m_tok == Tok::Minus) {
            negate = !negate;
            advance();
        }
        std::optional<double> value = primary(depth);
        if (!value) return std::nullopt;
        // The sign is applied to the value rather than subtracted from 0, so -0 stays negative
        // zero and 1 / -0 gives minus infinity.
        return negate ? -*value : *value;
    }

    std::optional<double> primary(size_t depth) {
        switch (m_tok) {
            case Tok::Number: {
                // Copied before advance(), which overwrites m_number when the next token is a
                // number.
                const double value = m_number;
                advance();
                return value;
            }
            case Tok::Name:
                advance();
                // The result can then be ok = true with the value NaN, so a caller has to test the
                // value as well as ok.
                return kNaN;
            case Tok::LParen: {
                // Depth grows only here and is tested before the recursion: 200 nested parentheses
                // pass, the 201st is an error.
                if (depth + 1 > kMaxArithmeticDepth) return error("expression nested too deeply");
                advance();
                std::optional<double> inner = additive(depth + 1);
                if (!inner) return std::nullopt;
                if (m_tok != Tok::RParen) return error(m_tok == Tok::End ? "missing ')'" : unexpected());
                advance();
                return inner;
            }
            default:
                return error(unexpected());
        }
    }

    // A view, not a copy: the text must outlive the parser. Messages copy what they quote, so the
    // result does not depend on it.
    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_tokStart = 0;
    Tok m_tok = Tok::End;
    double m_number = 0.0;
    std::string m_error;
};

}  // namespace

ArithmeticResult EvaluateArithmetic(std::string_view expression) { return Parser(expression).run(); }
