/*
 * Numbers are turned into text here by way of a sign, a digit string and a decimal scale; rounding
 * and layout then work on those digits alone. CsFormat scans a composite format, copies its
 * literal text and passes each item's argument and format part to formatValue, which CsFormatValue
 * calls directly for a single value. formatValue uses a standard layout when parseStandard accepts
 * the format part and formatCustom otherwise. Rounding has to come before the sign is written,
 * since a value that rounds to nothing loses its minus. A result of nullopt means the format does
 * not suit the value; the two public functions log that and choose the fallback text.
 */
#include "data/text/CsFormat.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Log.h"

namespace {

// A number as decimal digits: value = 0.d1 d2 d3 ... x 10^scale, no leading or trailing zeros in
// `dig`; zero has no digits. Every format works on this form, so no locale-dependent C library
// conversion ever touches the output.
struct Num {
    bool neg = false;
    bool isFloat = false;
    std::string dig;
    // Position of the decimal point relative to the start of `dig`: 1200 is "12" with scale 4,
    // 0.45 is "45" with scale 0, and 0.0045 is "45" with scale -2.
    int scale = 0;
};

// Dropping zeros at the end leaves the value alone, because the digits stand after an implied
// point: "1200" and "12" at scale 4 are the same number. Zero gets scale 0, which the layout code
// relies on when it prints a value without digits.
void trimTrailingZeros(Num& n) {
    size_t end = n.dig.size();
    while (end > 0 && n.dig[end - 1] == '0') --end;
    n.dig.resize(end);
    if (n.dig.empty()) n.scale = 0;
}

// Reads the digits of "123.0045" (no sign, no exponent) into `n`.
void fromFixedText(std::string_view text, Num& n) {
    n.dig.clear();
    int intDigits = 0;
    bool seenPoint = false;
    bool seenNonZero = false;
    int leadingFracZeros = 0;
    for (char c : text) {
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenPoint) {
            // Zeros in front of the number are not significant, so "0.5" must not count its "0" as
            // an integer digit; that would make the scale 1 instead of 0.
            if (!seenNonZero && c == '0') continue;
            seenNonZero = true;
            n.dig.push_back(c);
            ++intDigits;
        } else {
            if (!seenNonZero && c == '0') {
                // Zeros between the point and the first other digit only move the scale. "0.0045"
                // counts two of them and ends as "45" with scale -2, while in "123.0045" they
                // follow a significant digit and are kept.
                ++leadingFracZeros;
                continue;
            }
            seenNonZero = true;
            n.dig.push_back(c);
        }
    }
    n.scale = intDigits > 0 ? intDigits : -leadingFracZeros;
    trimTrailingZeros(n);
}

Num fromSigned(int64_t v) {
    Num n;
    n.neg = v < 0;
    // The magnitude is negated as unsigned, because the lowest int64_t has no positive counterpart
    // and negating it as signed would overflow.
    uint64_t mag = n.neg ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
    if (mag != 0) {
        n.dig = std::to_string(mag);
        n.scale = static_cast<int>(n.dig.size());
        trimTrailingZeros(n);
    }
    return n;
}

Num fromUnsigned(uint64_t v) {
    Num n;
    if (v != 0) {
        n.dig = std::to_string(v);
        n.scale = static_cast<int>(n.dig.size());
        trimTrailingZeros(n);
    }
    return n;
}

// Every decimal digit of the double's exact binary value.
Num exactDigits(double v) {
    Num n;
    n.isFloat = true;
    n.neg = std::signbit(v);
    double a = std::fabs(v);
    // Negative zero leaves here with `neg` set but no digits; withSign and formatCustom look at
    // the digits too, so it prints without a minus.
    if (a == 0.0) return n;
    int e = 0;
    double m = std::frexp(a, &e);
    // frexp gives a fraction in [0.5, 1), so scaling it by 2^53 makes the whole significand an
    // integer and the value equals mant x 2^(e - 53). Removing the low zero bits then leaves the
    // fewest binary places: 0.75 becomes 3 x 2^-2, so two decimals show it in full.
    uint64_t mant = static_cast<uint64_t>(std::ldexp(m, 53));
    int exp2 = e - 53;
    while (mant != 0 && (mant & 1) == 0) {
        mant >>= 1;
        ++exp2;
    }
    int frac = exp2 < 0 ? -exp2 : 0;  // a binary fraction of k bits has exactly k decimal places
    // The longest text comes from the smallest subnormal, 2^-1074, with 1074 decimals after "0.";
    // the largest double has 309 integer digits. Both fit, so the result of to_chars needs no
    // error check.
    char buf[1600];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, frac);
    fromFixedText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), n);
    return n;
}

// Reads "d.ddde+XX" as written by to_chars in scientific form.
void fromScientificText(std::string_view text, Num& n) {
    size_t ePos = text.find('e');
    std::string_view mant = text.substr(0, ePos);
    int exp10 = 0;
    if (ePos != std::string_view::npos) {
        std::string_view ex = text.substr(ePos + 1);
        // from_chars does not accept a leading '+', so "+02" has to lose it or the exponent would
        // stay 0.
        if (!ex.empty() && ex[0] == '+') ex.remove_prefix(1);
        std::from_chars(ex.data(), ex.data() + ex.size(), exp10);
    }
    n.dig.clear();
    for (char c : mant)
        if (c != '.') n.dig.push_back(c);
    size_t lead = 0;
    while (lead < n.dig.size() && n.dig[lead] == '0') ++lead;
    n.dig.erase(0, lead);
    // The text has one digit before its point while `dig` has none, hence the one added:
    // "1.25e+02" becomes "125" with scale 3.
    n.scale = exp10 + 1;
    trimTrailingZeros(n);
}

// The fewest digits that read back as the same value (double.ToString() / float.ToString()).
Num shortestDigits(const FmtArg& a) {
    Num n;
    n.isFloat = true;
    char buf[64];
    std::to_chars_result res;
    if (a.kind() == FmtArg::Kind::Float) {
        float f = a.f();
        n.neg = std::signbit(f);
        if (f == 0.0f) return n;
        // The float overload matters: it looks for digits that single out a float, so 0.1f gives
        // just "1". Widened to double first, it would need many more digits.
        res = std::to_chars(buf, buf + sizeof buf, std::fabs(f), std::chars_format::scientific);
    } else {
        double d = a.d();
        n.neg = std::signbit(d);
        if (d == 0.0) return n;
        res = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
    }
    fromScientificText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), n);
    return n;
}

// Keeps the first `pos` digits, rounding the magnitude half up (away from zero).
void roundAt(Num& n, int pos) {
    int size = static_cast<int>(n.dig.size());
    // With no digit beyond `pos` there is nothing to round, and the layout functions supply the
    // zeros that are not stored.
    if (pos >= size) return;
    // The first digit to drop lies after at least one unstored zero, so the value is under half of
    // the last kept place and becomes zero. With `pos` 0 the first digit still decides: 0.5 to no
    // decimals becomes 1.
    if (pos < 0) {
        n.dig.clear();
        n.scale = 0;
        return;
    }
    bool up = n.dig[static_cast<size_t>(pos)] >= '5';
    n.dig.resize(static_cast<size_t>(pos));
    if (up) {
        // A carry runs left through the nines, which turn into zeros and so need no storing.
        // "1296" cut to three digits keeps "129", drops the 9 and raises the 2, giving "13".
        int i = pos;
        while (i > 0 && n.dig[static_cast<size_t>(i - 1)] == '9') --i;
        n.dig.resize(static_cast<size_t>(i));
        if (i > 0) {
            ++n.dig[static_cast<size_t>(i - 1)];
        } else {
            // Nines all the way to the front carry into a new leading digit, so the scale grows by
            // one: 99.6 to no decimals is "996" at scale 2 and becomes "1" at scale 3, which is
            // 100.
            n.dig.assign(1, '1');
            ++n.scale;
        }
    }
    trimTrailingZeros(n);
}

// Positions on either side of the stored digits read as '0'. That supplies the trimmed zeros on
// the right and, for small values, the zeros just after the point.
char digitAt(const Num& n, int j) {
    return (j >= 0 && j < static_cast<int>(n.dig.size())) ? n.dig[static_cast<size_t>(j)] : '0';
}

std::string integerPart(const Num& n) {
    if (n.scale <= 0) return "0";
    std::string s;
    s.reserve(static_cast<size_t>(n.scale));
    for (int j = 0; j < n.scale; ++j) s.push_back(digitAt(n, j));
    return s;
}

std::string fractionPart(const Num& n, int places) {
    std::string s;
    s.reserve(static_cast<size_t>(places));
    // Decimal place f sits at index scale - 1 + f. For 0.0045 (scale -2) places 1 and 2 fall on
    // negative indexes and read as '0', and place 3 is the '4'.
    for (int f = 1; f <= places; ++f) s.push_back(digitAt(n, n.scale - 1 + f));
    return s;
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    size_t len = digits.size();
    for (size_t i = 0; i < len; ++i) {
        out.push_back(digits[i]);
        size_t rest = len - i - 1;
        // A comma follows a digit when the number of digits still to come is a positive multiple
        // of three, so "1234567" gets one after 1 and one after 4, with none at the end.
        if (rest > 0 && rest % 3 == 0) out.push_back(',');
    }
    return out;
}

// A value whose every shown digit is zero prints without a minus sign ("0.00", not "-0.00").
std::string withSign(const Num& n, std::string body) {
    if (n.neg && !n.dig.empty()) body.insert(0, 1, '-');
    return body;
}

void appendExponent(std::string& out, int e, char expChar, int minDigits, bool plusSign) {
    out.push_back(expChar);
    if (e < 0) {
        out.push_back('-');
        e = -e;
    } else if (plusSign) {
        out.push_back('+');
    }
    std::string digits = std::to_string(e);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// "G": fixed notation unless the exponent is beyond the significant digits or below 1E-05.
std::string formatGeneral(const Num& n, int maxDigits, char expChar) {
    std::string out;
    int digPos = n.scale;
    bool scientific = false;
    // Decided on the already rounded digits. 0.0001 has scale -3 and stays fixed; 0.00001 has
    // scale -4 and becomes "1E-05". At three digits 12345 has scale 5, more than 3, and becomes
    // "1.23E+04".
    if (!n.dig.empty() && (digPos > maxDigits || digPos < -3)) {
        // One digit goes before the point in scientific form; the exponent written at the end is
        // taken from `n.scale`, which is left untouched.
        digPos = 1;
        scientific = true;
    }
    size_t j = 0;
    if (digPos > 0) {
        do {
            out.push_back(j < n.dig.size() ? n.dig[j++] : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    // A negative `digPos` is the number of zeros owed between the point and the first digit:
    // 0.0012 has scale -2 and prints "0.", "00", "12". A whole number has used up its digits by
    // now and gets no point.
    if (j < n.dig.size() || digPos < 0) {
        out.push_back('.');
        while (digPos < 0) {
            out.push_back('0');
            ++digPos;
        }
        while (j < n.dig.size()) out.push_back(n.dig[j++]);
    }
    if (scientific) appendExponent(out, n.scale - 1, expChar, 2, true);
    return withSign(n, out);
}

std::string formatScientific(Num n, int precision, char expChar) {
    // One digit stands before the point, so `precision` decimals mean precision + 1 significant
    // digits. `n` is a copy, so rounding leaves the caller's number as it was.
    roundAt(n, precision + 1);
    std::string out;
    out.push_back(digitAt(n, 0));
    if (precision > 0) {
        out.push_back('.');
        for (int j = 1; j <= precision; ++j) out.push_back(digitAt(n, j));
    }
    // Zero has scale 0 and would otherwise show an exponent of -1.
    appendExponent(out, n.dig.empty() ? 0 : n.scale - 1, expChar, 3, true);
    return withSign(n, out);
}

std::string formatFixed(Num n, int places, bool grouped) {
    // Digits before the point plus the wanted decimals is the count to keep. Ties go by the exact
    // stored value: 0.125 to two places gives 0.13, but the double written 1.005 lies slightly
    // below that and gives 1.00.
    roundAt(n, n.scale + places);
    std::string out = integerPart(n);
    if (grouped) out = groupThousands(out);
    if (places > 0) {
        out.push_back('.');
        out += fractionPart(n, places);
    }
    return withSign(n, out);
}

std::string hexOf(const FmtArg& a, int precision, bool upper) {
    uint64_t bits = a.kind() == FmtArg::Kind::Int ? static_cast<uint64_t>(a.i()) : a.u();
    int bytes = a.bytes();
    // Sign extension to 64 bits is cut back to the argument's own width, so an int8_t of -1 prints
    // "FF". Eight bytes are left out because shifting a 64-bit value by 64 is undefined.
    if (bytes < 8) bits &= (uint64_t{1} << (bytes * 8)) - 1;
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    // Testing at the end makes zero print as "0" rather than as nothing.
    do {
        s.insert(s.begin(), digits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (static_cast<int>(s.size()) < precision) s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
    return s;
}

// The sections of a custom format, positive;negative;zero (a quoted or escaped ';' splits none).
struct CustomSections {
    std::string_view part[3];
    int count = 0;
};

CustomSections splitSections(std::string_view format) {
    CustomSections out;
    size_t start = 0;
    // The index also takes the value format.size(), which stands for the end of the last section,
    // so "0.0" without any ';' still gives one. After three sections the scan stops and the rest
    // of the text is ignored.
    for (size_t i = 0; i <= format.size() && out.count < 3; ++i) {
        if (i < format.size()) {
            char c = format[i];
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '\'' || c == '"') {
                size_t close = format.find(c, i + 1);
                i = close == std::string_view::npos ? format.size() - 1 : close;
                continue;
            }
            if (c != ';') continue;
        }
        out.part[out.count++] = format.substr(start, i - start);
        start = i + 1;
    }
    return out;
}

// An absent or empty negative or zero section falls back to the first one; a negative section
// carries its own sign.
int pickSection(const Num& number, const CustomSections& s) {
    // This looks at the value before scaling and rounding; formatCustom checks again for a value
    // that only becomes zero afterwards.
    if (number.dig.empty()) return s.count >= 3 && !s.part[2].empty() ? 2 : 0;
    return number.neg && s.count >= 2 && !s.part[1].empty() ? 1 : 0;
}

// What a section's placeholders say: how many digits, where the point stands, the first and last
// '0' (digits shown even when zero), whether digits are grouped, and the power of ten to scale by
// ('%' multiplies by 100, each ',' just before the point divides by 1000).
struct CustomLayout {
    // The positions below count placeholders from the left of the section. "#,0.##" gives
    // digitCount 4, decimalPos 2, firstDigit 1 and lastDigit 2. The starting value of firstDigit
    // means that no '0' was seen.
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;
};

CustomLayout scanSection(std::string_view sec) {
    CustomLayout l;
    int thousandPos = -1, thousandCount = 0;
    for (size_t i = 0; i < sec.size(); ++i) {
        char ch = sec[i];
        switch (ch) {
            case '#': ++l.digitCount; break;
            case '0':
                if (l.firstDigit == 0x7FFFFFFF) l.firstDigit = l.digitCount;
                ++l.digitCount;
                l.lastDigit = l.digitCount;
                break;
            case '.':
                if (l.decimalPos < 0) l.decimalPos = l.digitCount;
                break;
            case ',':
                // A comma before the first digit placeholder or after the point has no effect.
                if (l.digitCount > 0 && l.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        // Commas with no placeholder between them form one run, counted in case it
                        // turns out to stand at the point. A comma further right shows that the
                        // earlier run lay between digits, so that run means grouping and a new
                        // count starts.
                        if (thousandPos == l.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        l.thousandSeps = true;
                    }
                    thousandPos = l.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%': l.scaleAdjust += 2; break;
            case '\'':
            case '"': {
                size_t close = sec.find(ch, i + 1);
                i = close == std::string_view::npos ? sec.size() : close;
                break;
            }
            case '\\': ++i; break;
            default: break;
        }
    }
    if (l.decimalPos < 0) l.decimalPos = l.digitCount;
    if (thousandPos >= 0) {
        // Only now is the point's place known, so only now can the last run of commas be judged.
        // "0,," ends at the point with two commas and scales by -6, so 1234567 prints as 1; in
        // "#,0" the comma lies between digits and means grouping.
        if (thousandPos == l.decimalPos) l.scaleAdjust -= thousandCount * 3;
        else l.thousandSeps = true;
    }
    return l;
}

// The rounded number through the section's placeholders, literals and quoted texts.
std::string writeSection(const Num& n, std::string_view sec, const CustomLayout& l) {
    // The '0' limits are restated relative to the decimal point: the number of integer digits to
    // force, and minus the number of decimals to force. "0#" gives 2 and 0; "0.0#" gives 1 and -1.
    const int firstDigit = l.firstDigit < l.decimalPos ? l.decimalPos - l.firstDigit : 0;
    const int lastDigit = l.lastDigit > l.decimalPos ? l.decimalPos - l.lastDigit : 0;
    // `digPos` is the count of integer positions still to fill; 0 is the first decimal and it
    // falls below 0 after that. `adjust` is positive when the value has more integer digits than
    // the section has placeholders, and negative when it has fewer.
    int digPos = n.scale > l.decimalPos ? n.scale : l.decimalPos;
    int adjust = n.scale - l.decimalPos;

    // Group separator positions, counted in digits from the decimal point.
    std::vector<int> sepPos;
    if (l.thousandSeps) {
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        // With seven digits the positions are 3 and 6. They are used from the largest down,
        // because output runs from left to right.
        for (int g = 3; g < numDigits; g += 3) sepPos.push_back(g);
    }
    int sepIdx = static_cast<int>(sepPos.size()) - 1;

    std::string out;
    size_t cur = 0;
    auto nextDigit = [&]() -> char { return cur < n.dig.size() ? n.dig[cur++] : '\0'; };
    auto maybeSeparator = [&]() {
        if (l.thousandSeps && digPos > 1 && sepIdx >= 0 && digPos == sepPos[static_cast<size_t>(sepIdx)] + 1) {
            out.push_back(',');
            --sepIdx;
        }
    };
    bool decimalWritten = false;
    for (size_t i = 0; i < sec.size(); ++i) {
        char ch = sec[i];
        // Surplus integer digits are all written at the first placeholder or point, so a short
        // section never cuts a number: 123 through "0" writes 1 and 2 here and 3 at the
        // placeholder itself. Literals ahead of that spot come out first.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                char d = nextDigit();
                out.push_back(d ? d : '0');
                maybeSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char d;
                if (adjust < 0) {
                    ++adjust;
                    // These placeholders lie left of the value's first digit. 5 through "0#" gets
                    // its leading zero here, while "##" writes nothing. After the point `digPos`
                    // is 0 or less, so the zeros of 0.05 are written even through "#.##".
                    d = digPos <= firstDigit ? '0' : '\0';
                } else {
                    d = nextDigit();
                    // Out of stored digits: integer positions still need their trimmed zeros, and
                    // decimals get one only as far as the last '0' placeholder. 5 through "0.0#"
                    // therefore ends as "5.0".
                    if (!d) d = digPos > lastDigit ? '0' : '\0';
                }
                if (d) {
                    out.push_back(d);
                    maybeSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears only when a decimal will follow it, whether forced by a '0' or
                // left in the number, so 5 through "0.##" is "5".
                if (lastDigit < 0 || (l.decimalPos < l.digitCount && cur < n.dig.size())) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case '%': out.push_back('%'); break;
            case ',': break;
            case '\'':
            case '"': {
                size_t close = sec.find(ch, i + 1);
                size_t end = close == std::string_view::npos ? sec.size() : close;
                out.append(sec.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < sec.size()) out.push_back(sec[++i]);
                break;
            default: out.push_back(ch); break;
        }
    }
    return out;
}

// Custom numeric format ("0#", "#,0", "#,0.##", "0.0%", "#;(#);zero").
std::string formatCustom(Num number, std::string_view format) {
    const CustomSections sections = splitSections(format);
    int section = pickSection(number, sections);
    CustomLayout layout = scanSection(sections.part[section]);
    Num n = number;
    if (!n.dig.empty()) {
        n.scale += layout.scaleAdjust;
        // Keeps the integer digits plus one for each placeholder after the point, counted after
        // scaling. 0.1234 through "0.0%" first becomes 12.34 and then rounds to 12.3.
        roundAt(n, n.scale + layout.digitCount - layout.decimalPos);
        // A value that rounds to zero takes the zero section, when there is one.
        if (n.dig.empty() && sections.count >= 3 && section != 2 && !sections.part[2].empty()) {
            section = 2;
            layout = scanSection(sections.part[section]);
            // Starts again from the unscaled value, because the zero section can have its own '%',
            // commas and number of decimals.
            n = number;
            n.scale += layout.scaleAdjust;
            roundAt(n, n.scale + layout.digitCount - layout.decimalPos);
        }
    }
    std::string out = writeSection(n, sections.part[section], layout);
    // The minus goes in front of the whole first section, literals included, so -5 through "$0" is
    // "-$5". The negative section adds none: -5 through "#;(#)" is "(5)".
    if (n.neg && section == 0 && !n.dig.empty()) out.insert(0, 1, '-');
    return out;
}

struct StdFormat {
    char letter = 0;
    int precision = -1;  // -1: none given
};

// A standard format is one letter with at most two digits ("D2", "F", "N0", "X8").
std::optional<StdFormat> parseStandard(std::string_view f) {
    // Two precision digits at most, so the range is 0 to 99. Anything refused here, such as "0#"
    // or "F100", is read by formatValue as a custom format.
    if (f.empty() || f.size() > 3) return std::nullopt;
    char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    int prec = -1;
    if (f.size() > 1) {
        prec = 0;
        for (char d : f.substr(1)) {
            if (d < '0' || d > '9') return std::nullopt;
            prec = prec * 10 + (d - '0');
        }
    }
    return StdFormat{c, prec};
}

bool isFloating(const FmtArg& a) { return a.kind() == FmtArg::Kind::Float || a.kind() == FmtArg::Kind::Double; }

Num exactOf(const FmtArg& a) {
    switch (a.kind()) {
        case FmtArg::Kind::Int: return fromSigned(a.i());
        case FmtArg::Kind::UInt: return fromUnsigned(a.u());
        // Widening a float to double is exact, so the digits shown are those of the float itself:
        // 0.1f with "F10" gives 0.1000000015.
        case FmtArg::Kind::Float: return exactDigits(static_cast<double>(a.f()));
        case FmtArg::Kind::Double: return exactDigits(a.d());
        default: return Num{};
    }
}

std::optional<std::string> nonFinite(const FmtArg& a) {
    double v = a.kind() == FmtArg::Kind::Float ? static_cast<double>(a.f()) : a.d();
    if (std::isnan(v)) return std::string("NaN");
    if (std::isinf(v)) return std::string(v < 0 ? "-Infinity" : "Infinity");
    return std::nullopt;
}

// The value in the format part; none when the format does not apply to the value.
std::optional<std::string> formatValue(const FmtArg& a, std::string_view format) {
    // Strings and booleans ignore the format part, so "{0:D2}" with a string argument inserts the
    // string unchanged.
    switch (a.kind()) {
        case FmtArg::Kind::String: return std::string(a.s());
        case FmtArg::Kind::Bool: return std::string(a.b() ? "True" : "False");
        default: break;
    }
    if (isFloating(a)) {
        // Infinities and NaN have no decimal digits, so they must return before exactOf or
        // shortestDigits is reached.
        if (auto s = nonFinite(a)) return s;
    }
    std::optional<StdFormat> std = format.empty() ? StdFormat{'G', -1} : parseStandard(format);
    if (!std) return formatCustom(exactOf(a), format);

    char letter = std->letter;
    char upper = static_cast<char>(letter >= 'a' ? letter - 32 : letter);
    int prec = std->precision;
    bool floating = isFloating(a);
    switch (upper) {
        case 'D': {
            if (floating) return std::nullopt;
            Num n = exactOf(a);
            std::string body = integerPart(n);
            // Padding comes before the sign, so the precision counts digits only: -5 with "D3" is
            // "-005". Without a precision `prec` is -1 and nothing is added.
            if (static_cast<int>(body.size()) < prec) body.insert(0, static_cast<size_t>(prec) - body.size(), '0');
            return withSign(n, body);
        }
        case 'X':
            if (floating) return std::nullopt;
            return hexOf(a, prec, letter == 'X');
        case 'F': return formatFixed(exactOf(a), prec < 0 ? 2 : prec, false);
        case 'N': return formatFixed(exactOf(a), prec < 0 ? 2 : prec, true);
        case 'P': {
            Num n = exactOf(a);
            // Moving the point two places multiplies by 100 without any floating-point rounding.
            // Zero must keep scale 0, or integerPart would print it as "00".
            if (!n.dig.empty()) n.scale += 2;
            return formatFixed(n, prec < 0 ? 2 : prec, false) + " %";
        }
        case 'E': return formatScientific(exactOf(a), prec < 0 ? 6 : prec, letter);
        case 'G':
        case 'R': {
            char expChar = letter == 'g' ? 'e' : 'E';
            if (!floating) {
                Num n = exactOf(a);
                // Integers without a precision print all their digits, however large, and never
                // switch to an exponent.
                if (upper == 'R' || prec <= 0) return withSign(n, integerPart(n));
                roundAt(n, prec);
                return formatGeneral(n, prec, expChar);
            }
            if (upper == 'R' || prec <= 0) {
                Num n = shortestDigits(a);
                int minDigits = a.kind() == FmtArg::Kind::Float ? 7 : 15;
                // The limit for fixed notation is at least 7 digits for a float and 15 for a
                // double, and more when the shortest form needs more: the float 16777216 needs 8
                // and stays fixed, while the double 1e20 becomes "1E+20".
                int maxDigits = std::max(static_cast<int>(n.dig.size()), minDigits);
                return formatGeneral(n, maxDigits, expChar);
            }
            Num n = exactOf(a);
            roundAt(n, prec);
            return formatGeneral(n, prec, expChar);
        }
        // A lone letter that has no case above counts as a standard format that does not apply; it
        // is not tried as custom text.
        default: return std::nullopt;
    }
}

void logFormatError(std::string_view what, std::string_view format) {
    std::string line = "CsFormat: ";
    line += what;
    line += ": ";
    line += format;
    platform::Log::Error(line);
}

}  // namespace

std::string CsFormatValue(const FmtArg& value, std::string_view format) {
    if (auto s = formatValue(value, format)) return std::move(*s);
    logFormatError("format not valid for the value", format);
    // An empty format has a result for each kind of argument, so 1.5 with "D2" is logged and then
    // returned as "1.5".
    auto plain = formatValue(value, std::string_view());
    return plain ? std::move(*plain) : std::string();
}

std::string CsFormat(std::string_view format, std::initializer_list<FmtArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const FmtArg* argv = args.begin();
    const size_t argc = args.size();
    const size_t len = format.size();
    size_t pos = 0;
    // A failure throws away whatever was already built and returns the whole format text, so
    // callers never get a half-filled string.
    auto fail = [&](std::string_view why) {
        logFormatError(why, format);
        return std::string(format);
    };
    while (pos < len) {
        char ch = format[pos];
        // Outside an item a closing brace is only valid doubled; a single one fails the whole
        // format.
        if (ch == '}') {
            if (pos + 1 < len && format[pos + 1] == '}') {
                out.push_back('}');
                pos += 2;
                continue;
            }
            return fail("malformed format");
        }
        if (ch != '{') {
            size_t next = format.find_first_of("{}", pos);
            if (next == std::string_view::npos) next = len;
            out.append(format.substr(pos, next - pos));
            pos = next;
            continue;
        }
        if (pos + 1 < len && format[pos + 1] == '{') {
            out.push_back('{');
            pos += 2;
            continue;
        }
        // Format item: {index[,alignment][:format]}
        ++pos;
        // The index must follow the brace directly: "{ 0}" and "{}" both fail, though spaces after
        // the number are accepted.
        if (pos >= len || format[pos] < '0' || format[pos] > '9') return fail("malformed format");
        size_t index = 0;
        while (pos < len && format[pos] >= '0' && format[pos] <= '9') {
            index = index * 10 + static_cast<size_t>(format[pos] - '0');
            // Stopping at this bound inside the loop keeps a long run of digits from overflowing;
            // the width below is held the same way.
            if (index >= 1000000) return fail("malformed format");
            ++pos;
        }
        while (pos < len && format[pos] == ' ') ++pos;
        int width = 0;
        bool leftAlign = false;
        if (pos < len && format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos < len && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (pos >= len || format[pos] < '0' || format[pos] > '9') return fail("malformed format");
            while (pos < len && format[pos] >= '0' && format[pos] <= '9') {
                width = width * 10 + (format[pos] - '0');
                if (width >= 1000000) return fail("malformed format");
                ++pos;
            }
            while (pos < len && format[pos] == ' ') ++pos;
        }
        std::string_view itemFormat;
        if (pos < len && format[pos] == ':') {
            size_t start = ++pos;
            // The format part runs to the first '}', so it cannot contain a brace, not even a
            // quoted or doubled one. Spaces inside it are kept.
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{') return fail("malformed format");
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        }
        if (pos >= len || format[pos] != '}') return fail("malformed format");
        ++pos;
        // Must stay ahead of the access to `argv`. Arguments that no item names are simply
        // ignored.
        if (index >= argc) return fail("argument missing");
        std::optional<std::string> text = formatValue(argv[index], itemFormat);
        if (!text) return fail("format not valid for the argument");
        size_t shown = 0;
        // Counts the bytes that are not UTF-8 continuation bytes, so an accented letter stored as
        // two bytes takes one place of the width.
        for (char c : *text) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        // The width is a minimum: longer text gets no padding and is not cut. "{0,5}" with 42 puts
        // three spaces before it, and "{0,-5}" puts them after.
        size_t pad = static_cast<size_t>(width) > shown ? static_cast<size_t>(width) - shown : 0;
        if (!leftAlign) out.append(pad, ' ');
        out += *text;
        if (leftAlign) out.append(pad, ' ');
    }
    return out;
}
