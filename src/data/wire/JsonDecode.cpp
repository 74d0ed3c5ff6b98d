/*
 * Turns parsed JSON values into C++ scalars and containers through one set of conversion rules
 * shared by several styles of reader. A scalar read first finds the member or list element and
 * then passes it to a TryTo conversion; the reader decides whether a failure is logged, returned
 * or hidden behind a zero value. The integer conversions share IntegerTarget and the
 * floating-point ones FloatTarget, so a rule changed there reaches every reader of that kind. No
 * state is kept between calls. Readers that return a pointer point into the caller's document,
 * which must outlive the result.
 */
#include "data/wire/JsonDecode.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/CsMath.h"
#include "platform/Log.h"

namespace {

// White space as the server's number parsing trims it (tab to carriage return, and space).
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimNumberSpace(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Decimal integer text: optional sign, one or more digits, nothing else. The magnitude saturates
// past uint64 so that any range check afterwards fails.
bool ParseIntegerText(std::string_view text, bool& negative, uint64_t& magnitude, bool& overflow) {
    std::string_view s = TrimNumberSpace(text);
    negative = false;
    overflow = false;
    magnitude = 0;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A lone sign or blank text ends here; without this test the loop would run zero times and "-"
    // would read as a valid zero.
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests whether magnitude * 10 + digit would pass the uint64 maximum before computing it.
        // With 1844674407370955161 so far, a 5 gives exactly 18446744073709551615 and is taken,
        // while a 6 lowers the bound to 1844674407370955160 and sets overflow. The loop goes on,
        // so a later non-digit still makes the text malformed.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
            overflow = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    return true;
}

// Numeric text for the floating-point targets: optional sign, digits with "," group separators
// before the decimal point, an optional fraction and exponent. Returns the text with the group
// separators and a leading '+' removed, ready for from_chars; empty when the text is not numeric.
std::string CleanFloatText(std::string_view text) {
    std::string_view s = TrimNumberSpace(text);
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') out.push_back('-');
        ++i;
    }
    size_t mantissaDigits = 0;
    bool lastWasDigit = false;
    // Commas are dropped here, so "1,234.5" comes out as "1234.5". A comma before the first digit
    // or after the point is not consumed, so ",5" and "1.2,3" both fail.
    while (i < s.size()) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            out.push_back(c);
            ++mantissaDigits;
            lastWasDigit = true;
        } else if (c == ',' && lastWasDigit) {
            lastWasDigit = true;  // "1,,000" groups like "1,000": separators only need a digit before them
        } else {
            break;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        out.push_back('.');
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            out.push_back(s[i]);
            ++mantissaDigits;
            ++i;
        }
    }
    // Digits on either side of the point will do: ".5" and "5." pass, while ".", a bare sign and
    // words such as "Infinity" stop here.
    if (mantissaDigits == 0) return {};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            if (s[i] == '-') out.push_back('-');
            ++i;
        }
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            out.push_back(s[i]);
            ++expDigits;
            ++i;
        }
        if (expDigits == 0) return {};
    }
    if (i != s.size()) return {};
    return out;
}

// Parses the cleaned text straight into T, so a float is rounded once and not by way of double. A
// value beyond T's range makes from_chars report an error: "1e39" fails for float and succeeds for
// double.
template <class T>
bool ParseFloatText(std::string_view text, T& out) {
    const std::string clean = CleanFloatText(text);
    if (clean.empty()) return false;
    T value{};
    const auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != clean.data() + clean.size()) return false;
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

// Every integer target goes through a signed 64-bit value plus a range check; magnitudes beyond
// int64 can only come from unsigned JSON numbers or text, and never fit any of the targets except
// through the dedicated uint64 path below.
template <class T>
bool IntegerTarget(const JsonValue& value, T& out) {
    constexpr int64_t lo = static_cast<int64_t>(std::numeric_limits<T>::min());
    constexpr uint64_t hi = static_cast<uint64_t>(std::numeric_limits<T>::max());
    // Set before the switch so that null and every failing path leave zero behind; the cell and
    // member readers rely on this when they ignore the returned bool.
    out = 0;
    switch (value.type()) {
        case JsonValue::value_t::null:
            return true;
        case JsonValue::value_t::boolean:
            out = value.get<bool>() ? 1 : 0;
            return true;
        case JsonValue::value_t::number_unsigned: {
            const uint64_t u = value.get<uint64_t>();
            if (u > hi) return false;
            out = static_cast<T>(u);
            return true;
        }
        case JsonValue::value_t::number_integer: {
            const int64_t i = value.get<int64_t>();
            // The nlohmann parser stores non-negative integers as unsigned, but a value built in
            // code from a signed type can be non-negative here too, so both bounds are tested. The
            // i >= 0 guard keeps a negative number from turning into a huge unsigned one and
            // failing against hi.
            if (i < lo || (i >= 0 && static_cast<uint64_t>(i) > hi)) return false;
            out = static_cast<T>(i);
            return true;
        }
        case JsonValue::value_t::number_float: {
            const double d = value.get<double>();
            // NaN would slip through the range comparisons below, since each is false for it, and
            // casting it to an integer is undefined.
            if (!std::isfinite(d)) return false;
            // Rounding comes before the range test, so the rounded result has to fit: for int32,
            // 2147483647.4 becomes 2147483647 and passes, while 2147483647.5 rounds to the even
            // 2147483648 and fails.
            const double r = cs::RoundHalfEven(d);
            // 2^63 and -2^63 are exact doubles; every bound of a narrower target is exact too.
            if (r < static_cast<double>(lo)) return false;
            // The largest int64, 2^63 - 1, has no exact double and converts to 2^63, so testing r
            // > hi would let 2^63 through to an undefined cast. The >= test keeps it out.
            if constexpr (sizeof(T) == 8 && std::is_signed_v<T>) {
                if (r >= 9223372036854775808.0) return false;
            } else {
                if (r > static_cast<double>(hi)) return false;
            }
            out = static_cast<T>(r);
            return true;
        }
        case JsonValue::value_t::string: {
            bool negative = false, overflow = false;
            uint64_t magnitude = 0;
            if (!ParseIntegerText(value.get_ref<const std::string&>(), negative, magnitude, overflow)) return false;
            if (overflow) return false;
            if (negative) {
                // A zero magnitude must leave here, because magnitude - 1 below would wrap round.
                // This also lets "-0" pass for uint32, where limit is 0 and "-1" fails.
                if (magnitude == 0) return true;  // "-0"
                // -lo as unsigned without overflow: lo is 0 for unsigned targets.
                const uint64_t limit = lo == 0 ? 0 : static_cast<uint64_t>(-(lo + 1)) + 1;
                if (magnitude > limit) return false;
                // Negates without passing through +2^63, which int64 cannot hold. "-5" gives -(4)
                // - 1 = -5, and the lowest int64, with magnitude 2^63, gives -(2^63 - 1) - 1 =
                // -2^63.
                out = static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1);
                return true;
            }
            if (magnitude > hi) return false;
            out = static_cast<T>(magnitude);
            return true;
        }
        default:
            return false;
    }
}

template <class T>
bool FloatTarget(const JsonValue& value, T& out) {
    out = 0;
    switch (value.type()) {
        case JsonValue::value_t::null:
            return true;
        case JsonValue::value_t::boolean:
            out = value.get<bool>() ? T(1) : T(0);
            return true;
        case JsonValue::value_t::number_unsigned:
            out = static_cast<T>(value.get<uint64_t>());
            return true;
        case JsonValue::value_t::number_integer:
            out = static_cast<T>(value.get<int64_t>());
            return true;
        case JsonValue::value_t::number_float: {
            const double d = value.get<double>();
            const T v = static_cast<T>(d);
            // 1e39 is finite as a double but becomes infinite as a float, so it fails. A source
            // that is already infinite or NaN passes through, in contrast to the text branch,
            // where ParseFloatText refuses non-finite results.
            if (std::isfinite(d) && !std::isfinite(v)) return false;  // beyond float range
            out = v;
            return true;
        }
        case JsonValue::value_t::string: {
            T v{};
            if (!ParseFloatText(value.get_ref<const std::string&>(), v)) return false;
            out = v;
            return true;
        }
        default:
            return false;
    }
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The member under `key`, or nullptr when `map` is not an object or lacks the key.
const JsonValue* FindMember(std::string_view key, const JsonValue* map) {
    if (map == nullptr || !map->is_object()) return nullptr;
    const auto it = map->find(key);
    if (it == map->end()) return nullptr;
    return &*it;
}

void LogFailure(std::string_view prefix, std::string_view key) {
    std::string line;
    line.reserve(prefix.size() + key.size());
    line.append(prefix).append(key);
    platform::Log::Error(line);
}

// Shared body of the lenient readers: conv is one of the TryTo conversions and logPrefix tells the
// readers apart. A missing key and an unconvertible value produce the same line, so the log does
// not say which happened.
template <class T, class Conv>
T ReadLenient(std::string_view key, const JsonValue* map, std::string_view logPrefix, Conv conv) {
    T out{};
    const JsonValue* member = FindMember(key, map);
    if (member == nullptr || !conv(*member, out)) {
        LogFailure(logPrefix, key);
        return T{};
    }
    return out;
}

constexpr std::string_view kIntLog = "toInt Key == ";
constexpr std::string_view kUintLog = "toUint key == ";
constexpr std::string_view kLongLog = "ToInt64 Key == ";
constexpr std::string_view kFloatLog = "toFloat Key == ";
constexpr std::string_view kDoubleLog = "toDouble Key == ";
constexpr std::string_view kBoolLog = "toBool Key == ";
constexpr std::string_view kStringLog = "toString Key == ";
constexpr std::string_view kListLog = "toList Key == ";
constexpr std::string_view kDicLog = "toDic Key == ";

// wantList picks both the accepted kind and the log prefix. A null member returns before the log
// call, while a missing key or another kind falls through to it; the caller gets nullptr in each
// case and cannot tell them apart.
const JsonValue* ReadContainer(std::string_view key, const JsonValue* map, bool wantList) {
    const JsonValue* member = FindMember(key, map);
    if (member != nullptr) {
        if (member->is_null()) return nullptr;
        if (wantList ? member->is_array() : member->is_object()) return member;
    }
    LogFailure(wantList ? kListLog : kDicLog, key);
    return nullptr;
}

}  // namespace

// ---- conversions ----

bool JsonDecode::TryToInt(const JsonValue& value, int32_t& out) { return IntegerTarget(value, out); }
bool JsonDecode::TryToUint(const JsonValue& value, uint32_t& out) { return IntegerTarget(value, out); }
bool JsonDecode::TryToLong(const JsonValue& value, int64_t& out) { return IntegerTarget(value, out); }
bool JsonDecode::TryToFloat(const JsonValue& value, float& out) { return FloatTarget(value, out); }
bool JsonDecode::TryToDouble(const JsonValue& value, double& out) { return FloatTarget(value, out); }

// Text follows a narrower rule than numbers: the number 1 is true, but the text "1" fails, since
// the two words are the only text accepted.
bool JsonDecode::TryToBool(const JsonValue& value, bool& out) {
    out = false;
    switch (value.type()) {
        case JsonValue::value_t::null:
            return true;
        case JsonValue::value_t::boolean:
            out = value.get<bool>();
            return true;
        case JsonValue::value_t::number_unsigned:
            out = value.get<uint64_t>() != 0;
            return true;
        case JsonValue::value_t::number_integer:
            out = value.get<int64_t>() != 0;
            return true;
        case JsonValue::value_t::number_float:
            out = value.get<double>() != 0.0;  // NaN counts as non-zero, as the comparison says
            return true;
        case JsonValue::value_t::string: {
            const std::string_view s = TrimNumberSpace(value.get_ref<const std::string&>());
            if (EqualsIgnoreCase(s, "true")) {
                out = true;
                return true;
            }
            return EqualsIgnoreCase(s, "false");
        }
        default:
            return false;
    }
}

bool JsonDecode::TryToString(const JsonValue& value, std::string& out) {
    out.clear();
    switch (value.type()) {
        case JsonValue::value_t::null:
            return true;
        case JsonValue::value_t::string:
            out = value.get_ref<const std::string&>();
            return true;
        case JsonValue::value_t::boolean:
            out = value.get<bool>() ? "True" : "False";
            return true;
        case JsonValue::value_t::number_unsigned:
            out = std::to_string(value.get<uint64_t>());
            return true;
        case JsonValue::value_t::number_integer:
            out = std::to_string(value.get<int64_t>());
            return true;
        case JsonValue::value_t::number_float:
            out = DoubleToString(value.get<double>());
            return true;
        default:
            return false;
    }
}

// The shortest digits that read back as the same double, laid out as the general format does:
// fixed notation while the decimal exponent stays within [-5, 15) — widened to the digit count for
// long integers — otherwise "d.dddE+XX" with a signed exponent of at least two digits.
std::string JsonDecode::DoubleToString(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";

    char buf[64];
    // Without a precision argument to_chars writes the fewest digits that restore the value, so 64
    // bytes are ample. 1234.5 arrives as "1.2345e+03".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));

    bool negative = false;
    std::string digits;
    int exponent = 0;
    size_t i = 0;
    if (sci[i] == '-') {
        negative = true;
        ++i;
    }
    for (; i < sci.size() && sci[i] != 'e'; ++i) {
        if (sci[i] != '.') digits.push_back(sci[i]);
    }
    if (i < sci.size()) {
        // from_chars for integers takes a '-' but rejects a '+', so the plus is stepped over;
        // otherwise exponent would stay 0.
        std::from_chars(sci.data() + i + 1 + (sci[i + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    const int count = static_cast<int>(digits.size());
    // For 1234.5 the exponent 3 gives scale 4, so "12345" is split after four digits. Zero or
    // below means the absolute value is under 1.
    const int scale = exponent + 1;  // digits before the decimal point
    // Numbers with many digits get a wider fixed range: 1234567890123456 has 16 digits and scale
    // 16, so it is written out, while 1e15 has one digit and the same scale, passes the limit of
    // 15 and becomes "1E+15".
    const int maxDigits = count > 15 ? count : 15;

    std::string out;
    if (negative) out.push_back('-');
    // The lower edge lies between 0.0001, whose scale -3 still prints as fixed text, and 0.00001,
    // whose scale -4 prints as "1E-05".
    if (scale > maxDigits || scale < -3) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('E');
        const int e = scale - 1;
        out.push_back(e < 0 ? '-' : '+');
        const std::string expDigits = std::to_string(e < 0 ? -e : e);
        if (expDigits.size() < 2) out.push_back('0');
        out.append(expDigits);
    } else if (scale <= 0) {
        out.append("0.");
        out.append(static_cast<size_t>(-scale), '0');
        out.append(digits);
    } else if (scale >= count) {
        out.append(digits);
        // Puts back the zeros that the digit string lacks: 1200 has digits "12" and scale 4, so
        // two are added.
        out.append(static_cast<size_t>(scale - count), '0');
    } else {
        out.append(digits, 0, static_cast<size_t>(scale));
        out.push_back('.');
        out.append(digits, static_cast<size_t>(scale), std::string::npos);
    }
    return out;
}

// ---- lenient scalar readers ----

int32_t JsonDecode::toInt(std::string_view key, const JsonValue* map) {
    return ReadLenient<int32_t>(key, map, kIntLog, TryToInt);
}
uint32_t JsonDecode::toUint(std::string_view key, const JsonValue* map) {
    return ReadLenient<uint32_t>(key, map, kUintLog, TryToUint);
}
int64_t JsonDecode::toLong(std::string_view key, const JsonValue* map) {
    return ReadLenient<int64_t>(key, map, kLongLog, TryToLong);
}
float JsonDecode::toFloat(std::string_view key, const JsonValue* map) {
    return ReadLenient<float>(key, map, kFloatLog, TryToFloat);
}
double JsonDecode::toDouble(std::string_view key, const JsonValue* map) {
    return ReadLenient<double>(key, map, kDoubleLog, TryToDouble);
}
bool JsonDecode::toBool(std::string_view key, const JsonValue* map) {
    return ReadLenient<bool>(key, map, kBoolLog, TryToBool);
}
std::string JsonDecode::toString(std::string_view key, const JsonValue* map) {
    return ReadLenient<std::string>(key, map, kStringLog, TryToString);
}

// The reference forms pass the address on, so both forms share one lookup, one conversion and one
// log line per failure.
int32_t JsonDecode::toInt(std::string_view key, const JsonValue& map) { return toInt(key, &map); }
uint32_t JsonDecode::toUint(std::string_view key, const JsonValue& map) { return toUint(key, &map); }
int64_t JsonDecode::toLong(std::string_view key, const JsonValue& map) { return toLong(key, &map); }
float JsonDecode::toFloat(std::string_view key, const JsonValue& map) { return toFloat(key, &map); }
double JsonDecode::toDouble(std::string_view key, const JsonValue& map) { return toDouble(key, &map); }
bool JsonDecode::toBool(std::string_view key, const JsonValue& map) { return toBool(key, &map); }
std::string JsonDecode::toString(std::string_view key, const JsonValue& map) { return toString(key, &map); }

// ---- strict container readers ----

const JsonValue* JsonDecode::toList(std::string_view key, const JsonValue* map) {
    return ReadContainer(key, map, true);
}
const JsonValue* JsonDecode::toDic(std::string_view key, const JsonValue* map) {
    return ReadContainer(key, map, false);
}
const JsonValue* JsonDecode::toList(std::string_view key, const JsonValue& map) { return toList(key, &map); }
const JsonValue* JsonDecode::toDic(std::string_view key, const JsonValue& map) { return toDic(key, &map); }

// ---- assigning forms ----

void JsonDecode::Decode(int32_t& dst, std::string_view key, const JsonValue& map) { dst = toInt(key, map); }
// dst is overwritten even when the key is missing, so a default stored in it beforehand is lost;
// CheckDecode keeps it.
void JsonDecode::Decode(std::string& dst, std::string_view key, const JsonValue& map) { dst = toString(key, map); }
void JsonDecode::Decode(int64_t& dst, std::string_view key, const JsonValue& map) { dst = toLong(key, map); }
void JsonDecode::Decode(bool& dst, std::string_view key, const JsonValue& map) { dst = toBool(key, map); }

// The first lookup decides whether dst is touched; toInt then finds the key again and converts. A
// member that is present but null counts as found, so {"a": null} sets dst to 0 whereas {} leaves
// it.
void JsonDecode::CheckDecode(int32_t& dst, std::string_view key, const JsonValue& map) {
    if (FindMember(key, &map) != nullptr) dst = toInt(key, map);
}
void JsonDecode::CheckDecode(std::string& dst, std::string_view key, const JsonValue& map) {
    if (FindMember(key, &map) != nullptr) dst = toString(key, map);
}
void JsonDecode::CheckDecode(int64_t& dst, std::string_view key, const JsonValue& map) {
    if (FindMember(key, &map) != nullptr) dst = toLong(key, map);
}
void JsonDecode::CheckDecode(bool& dst, std::string_view key, const JsonValue& map) {
    if (FindMember(key, &map) != nullptr) dst = toBool(key, map);
}

// A true result does not prove that dst holds a list: it is also returned for an absent key and
// for null, so the caller has to test dst before walking it.
bool JsonDecode::CheckDecode(JsonValue& dst, std::string_view key, const JsonValue& map) {
    const JsonValue* member = FindMember(key, &map);
    if (member == nullptr) return true;
    if (member->is_null()) {
        dst = nullptr;
        return true;
    }
    if (!member->is_array()) {
        LogFailure(kListLog, key);
        return false;
    }
    // Assigning a JSON value copies the whole list, so dst stays usable after map is gone, unlike
    // the pointer from toList.
    dst = *member;
    return true;
}

// ---- positional form ----

namespace {

// The conversion goes into a local because the TryTo functions reset their output on failure;
// writing straight to dst would wipe the caller's value on a bad element.
template <class T, class Conv>
bool ListDecodeImpl(T& dst, size_t index, const JsonValue& list, Conv conv) {
    T value{};
    // The order of the tests matters: size() of a scalar is 1, so is_array has to rule it out, and
    // operator[] on a const list does no bounds check, so the index must be tested before the
    // element is read.
    if (list.is_array() && index < list.size() && conv(list[index], value)) {
        dst = std::move(value);
        return true;
    }
    platform::Log::Error("ListDecode Index == " + std::to_string(index));
    return false;
}

}  // namespace

bool JsonDecode::ListDecode(int32_t& dst, size_t index, const JsonValue& list) {
    return ListDecodeImpl(dst, index, list, TryToInt);
}
bool JsonDecode::ListDecode(std::string& dst, size_t index, const JsonValue& list) {
    return ListDecodeImpl(dst, index, list, TryToString);
}

namespace {
const JsonValue* Cell(const JsonValue& row, size_t index) {
    if (!row.is_array() || index >= row.size()) return nullptr;
    return &row[index];
}
}  // namespace

int32_t JsonDecode::cellInt(const JsonValue& row, size_t index) {
    int32_t value = 0;
    // The returned bool can be ignored because a failed conversion leaves value at 0. A stored 0,
    // a missing cell and an unconvertible one therefore look alike to the caller.
    if (const JsonValue* cell = Cell(row, index)) TryToInt(*cell, value);
    return value;
}

// 3000000000 is beyond int32, so cellInt gives 0 for it where this returns it whole.
int64_t JsonDecode::cellLong(const JsonValue& row, size_t index) {
    int64_t value = 0;
    if (const JsonValue* cell = Cell(row, index)) TryToLong(*cell, value);
    return value;
}

std::string JsonDecode::cellText(const JsonValue& row, size_t index) {
    std::string value;
    if (const JsonValue* cell = Cell(row, index)) TryToString(*cell, value);
    return value;
}

// A member whose value is null still yields a non-null pointer, so has() is true for {"a": null}
// and false for {}.
const JsonValue* JsonDecode::member(const JsonValue& map, std::string_view key) {
    if (!map.is_object()) return nullptr;
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &*it;
}

int32_t JsonDecode::memberInt(const JsonValue& map, std::string_view key) {
    int32_t value = 0;
    if (const JsonValue* m = member(map, key)) TryToInt(*m, value);
    return value;
}

int64_t JsonDecode::memberLong(const JsonValue& map, std::string_view key) {
    int64_t value = 0;
    if (const JsonValue* m = member(map, key)) TryToLong(*m, value);
    return value;
}

// A false result can mean a stored false, a missing key or text such as "yes" that does not
// convert; has() separates out the missing key.
bool JsonDecode::memberBool(const JsonValue& map, std::string_view key) {
    bool value = false;
    if (const JsonValue* m = member(map, key)) TryToBool(*m, value);
    return value;
}

std::string JsonDecode::memberText(const JsonValue& map, std::string_view key) {
    std::string value;
    if (const JsonValue* m = member(map, key)) TryToString(*m, value);
    return value;
}

// A member of the wrong kind looks the same as an absent one and leaves no log line, so a reader
// that must notice bad data needs toList.
const JsonValue* JsonDecode::memberList(const JsonValue& map, std::string_view key) {
    const JsonValue* m = member(map, key);
    return m && m->is_array() ? m : nullptr;
}
