#pragma once
// Composite formatting in the dialect of the game's format strings: "{0}", "{1:D2}", "{0:F1}",
// "{0:0#}", "{0:#,0}", "{0:#,0.##}", "{0,5}", "{{" and "}}". Always the invariant culture, so the
// machine's locale never changes digit grouping or the decimal point.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

class FmtArg {
public:
    enum class Kind { Int, UInt, Float, Double, Bool, String };

    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>, int> = 0>
    FmtArg(T v) : m_kind(Kind::Int), m_bytes(sizeof(T)), m_i(static_cast<int64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>, int> = 0>
    FmtArg(T v) : m_kind(Kind::UInt), m_bytes(sizeof(T)), m_u(static_cast<uint64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FmtArg(T v) : m_kind(Kind::Int), m_bytes(sizeof(T)), m_i(static_cast<int64_t>(v)) {}
    FmtArg(float v) : m_kind(Kind::Float), m_f(v) {}
    FmtArg(double v) : m_kind(Kind::Double), m_d(v) {}
    FmtArg(bool v) : m_kind(Kind::Bool), m_b(v) {}
    FmtArg(const char* v) : m_kind(Kind::String), m_s(v ? v : "") {}
    FmtArg(std::string_view v) : m_kind(Kind::String), m_s(v) {}
    FmtArg(const std::string& v) : m_kind(Kind::String), m_s(v) {}

    Kind kind() const { return m_kind; }
    // Width of the integer type in bytes: "X" writes a negative value as that many bytes of
    // two's complement, as the value's own type would.
    int bytes() const { return m_bytes; }
    int64_t i() const { return m_i; }
    uint64_t u() const { return m_u; }
    float f() const { return m_f; }
    double d() const { return m_d; }
    bool b() const { return m_b; }
    std::string_view s() const { return m_s; }

private:
    Kind m_kind;
    unsigned char m_bytes = 8;
    union {
        int64_t m_i;
        uint64_t m_u;
        float m_f;
        double m_d;
        bool m_b;
    };
    std::string_view m_s;  // points into the caller's string for the duration of the call
};

// Formats like the game's string formatting. A malformed format or an argument number beyond the
// arguments gives the format text unchanged and an error log line (never a crash).
std::string CsFormat(std::string_view format, std::initializer_list<FmtArg> args);

template <class... Args>
std::string StringFormat(std::string_view format, const Args&... args) {
    return CsFormat(format, {FmtArg(args)...});
}

// One value with a format item's format part ("D2", "F1", "0#", "#,0.##", "N0", ""), as the
// value's ToString(format) would.
std::string CsFormatValue(const FmtArg& value, std::string_view format);
