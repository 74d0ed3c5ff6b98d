#pragma once
// Typed readers over decoded server JSON.
//
// Two families:
//  - Lenient scalar readers (toInt … toString, Decode, CheckDecode of scalars): a missing key, a
//    "map" that is not an object (or a null map pointer) or an unconvertible value yields the zero
//    value and one line on the error log: "<reader> Key == <key>" (see each reader). The line is
//    written whatever the debug flag. A member whose value is null yields the zero value silently.
//  - Strict readers (toList, toDic, CheckDecode of a list, ListDecode): the caller relies on the
//    member being there. Failure is a result the caller must check (nullptr / false); it is
//    logged too, but nothing is thrown.
//
// The Try* conversions are the rules every reader uses, exposed for the table loaders that convert
// row columns the same way. They never log. On failure they set `out` to the zero value and
// return false.
//
// Conversion rules (C# Convert semantics, invariant culture):
//   int32 / uint32 / int64: JSON integer in range; floating point in range, rounded half to even;
//       decimal text (optional surrounding white space, optional sign, digits only); bool (true = 1);
//       null = 0.
//   float / double: any number; numeric text (sign, digits, "," group separators before the point,
//       decimal point, exponent); bool; null = 0. A finite value beyond float range fails for float.
//   bool: bool; number (non-zero = true); "True" / "False" in any letter case; null = false.
//   string: integers in decimal, floating point as the shortest round-trip text in C#'s style
//       ("2.5", "1E+20", "1E-05"), bools "True" / "False", strings as they are; null = "".
//   A list or map where a scalar is expected fails every conversion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/wire/Json.h"

class JsonDecode {
public:
    JsonDecode() = delete;

    // ---- conversions (no log line) ----
    static bool TryToInt(const JsonValue& value, int32_t& out);
    static bool TryToUint(const JsonValue& value, uint32_t& out);
    static bool TryToLong(const JsonValue& value, int64_t& out);
    static bool TryToFloat(const JsonValue& value, float& out);
    static bool TryToDouble(const JsonValue& value, double& out);
    static bool TryToBool(const JsonValue& value, bool& out);
    static bool TryToString(const JsonValue& value, std::string& out);

    // Shortest round-trip text of a double as C#'s double.ToString() writes it (invariant culture).
    static std::string DoubleToString(double value);

    // ---- lenient scalar readers: key + map ----
    // On failure they log the line given and return the zero value.
    static int32_t toInt(std::string_view key, const JsonValue& map);        // "toInt Key == "
    static uint32_t toUint(std::string_view key, const JsonValue& map);      // "toUint key == "
    static int64_t toLong(std::string_view key, const JsonValue& map);       // "ToInt64 Key == "
    static float toFloat(std::string_view key, const JsonValue& map);        // "toFloat Key == "
    static double toDouble(std::string_view key, const JsonValue& map);      // "toDouble Key == "
    static bool toBool(std::string_view key, const JsonValue& map);          // "toBool Key == "
    static std::string toString(std::string_view key, const JsonValue& map); // "toString Key == "

    // The same over a map that may be missing (nullptr counts as a failure, logged as above).
    static int32_t toInt(std::string_view key, const JsonValue* map);
    static uint32_t toUint(std::string_view key, const JsonValue* map);
    static int64_t toLong(std::string_view key, const JsonValue* map);
    static float toFloat(std::string_view key, const JsonValue* map);
    static double toDouble(std::string_view key, const JsonValue* map);
    static bool toBool(std::string_view key, const JsonValue* map);
    static std::string toString(std::string_view key, const JsonValue* map);

    // ---- strict container readers ----
    // The member as a list (JSON array) / a map (JSON object), pointing into `map`.
    // nullptr when the key is missing, the member is of another kind or `map` is not an object
    // (logged "toList Key == " / "toDic Key == " + key), and also, silently, when the member is null.
    [[nodiscard]] static const JsonValue* toList(std::string_view key, const JsonValue& map);
    [[nodiscard]] static const JsonValue* toDic(std::string_view key, const JsonValue& map);
    [[nodiscard]] static const JsonValue* toList(std::string_view key, const JsonValue* map);
    [[nodiscard]] static const JsonValue* toDic(std::string_view key, const JsonValue* map);

    // ---- assigning forms ----
    // Decode always assigns the lenient reader's result.
    static void Decode(int32_t& dst, std::string_view key, const JsonValue& map);
    static void Decode(std::string& dst, std::string_view key, const JsonValue& map);
    static void Decode(int64_t& dst, std::string_view key, const JsonValue& map);
    static void Decode(bool& dst, std::string_view key, const JsonValue& map);

    // CheckDecode assigns only when `map` is an object holding the key; otherwise `dst` keeps its
    // value (no log line). A present but unconvertible value assigns the zero value and logs.
    static void CheckDecode(int32_t& dst, std::string_view key, const JsonValue& map);
    static void CheckDecode(std::string& dst, std::string_view key, const JsonValue& map);
    static void CheckDecode(int64_t& dst, std::string_view key, const JsonValue& map);
    static void CheckDecode(bool& dst, std::string_view key, const JsonValue& map);
    // List form, strict: absent key → true, `dst` unchanged; a list → copied into `dst`, true;
    // null → `dst` becomes null, true; any other kind → false, `dst` unchanged, logged
    // "toList Key == " + key.
    [[nodiscard]] static bool CheckDecode(JsonValue& dst, std::string_view key, const JsonValue& map);

    // ---- positional form, strict ----
    // Element `index` of `list` converted to an int / a string. false (and `dst` unchanged) when
    // `list` is not a list, the index is out of range or the conversion fails; logged
    // "ListDecode Index == " + index.
    [[nodiscard]] static bool ListDecode(int32_t& dst, size_t index, const JsonValue& list);
    [[nodiscard]] static bool ListDecode(std::string& dst, size_t index, const JsonValue& list);

    // ---- positional form, quiet ----
    // Cell `index` of a server row (a list); the zero value, without a log line, when `row` is no
    // list, the row is shorter or the cell does not convert. For rows whose short forms are normal.
    static int32_t cellInt(const JsonValue& row, size_t index);
    static int64_t cellLong(const JsonValue& row, size_t index);
    static std::string cellText(const JsonValue& row, size_t index);

    // ---- keyed form, quiet ----
    // The member under `key`; null, without a log line, when `map` is no object or lacks the key.
    static const JsonValue* member(const JsonValue& map, std::string_view key);
    static bool has(const JsonValue& map, std::string_view key) { return member(map, key) != nullptr; }
    // The member converted; the zero value, without a log line, when `map` is no object, lacks the
    // key or the value does not convert. For replies and saved forms that leave out what does not
    // apply to them.
    static int32_t memberInt(const JsonValue& map, std::string_view key);
    static int64_t memberLong(const JsonValue& map, std::string_view key);
    static bool memberBool(const JsonValue& map, std::string_view key);
    static std::string memberText(const JsonValue& map, std::string_view key);
    // The member when it is a list, else null.
    static const JsonValue* memberList(const JsonValue& map, std::string_view key);
};
