/*
 * Packs and unpacks binary packets: a little-endian header of body length, kind and error code,
 * followed by the body. Reads and writes, on an instance or on a caller's array, come down to the
 * bounds-checked helpers Put, PutBytes, Take and TakeSized, which move the cursor on success and
 * leave it alone on failure. An instance keeps its body in buffer and uses one cursor, DataIndex,
 * for both reading and writing, with a separate failure flag for each. SendData turns the packet
 * into a frame and SetData takes one apart. Values carry no type tags, so a reader must ask for
 * the same types in the order they were written.
 */
#include "net/NetPacket.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "platform/Log.h"

namespace {

// Whether `need` bytes fit from `index` on in `size` bytes.
bool HasRoom(size_t size, int32_t index, int64_t need) {
    // The test index <= size has to come before the subtraction, which is unsigned and would wrap
    // to a huge number for a cursor past the end. With size 10 and index 8, a need of 2 fits and a
    // need of 4 does not; index 10 with need 0 also fits.
    return index >= 0 && need >= 0 && static_cast<size_t>(index) <= size &&
           static_cast<uint64_t>(size - static_cast<size_t>(index)) >= static_cast<uint64_t>(need);
}

// Gives the value's bits as an unsigned integer so that Put can shift them out byte by byte.
// Floating-point values keep their bit pattern instead of being converted, so 1.0f becomes
// 0x3F800000. bool needs its own branch because std::make_unsigned does not accept it.
template <class T>
auto AsUnsigned(T v) {
    if constexpr (std::is_same_v<T, float>) return std::bit_cast<uint32_t>(v);
    else if constexpr (std::is_same_v<T, double>) return std::bit_cast<uint64_t>(v);
    else if constexpr (std::is_same_v<T, bool>) return static_cast<uint8_t>(v ? 1 : 0);
    else return static_cast<std::make_unsigned_t<T>>(v);
}

// Writes the lowest byte first whatever the machine's own order: the int32_t 0x01020304 is stored
// as 04 03 02 01. The array is never grown; without room nothing is written.
template <class T>
bool Put(std::span<uint8_t> array, int32_t& index, T v) {
    if (!HasRoom(array.size(), index, sizeof(T))) return false;
    auto u = AsUnsigned(v);
    for (size_t i = 0; i < sizeof(T); ++i) array[static_cast<size_t>(index) + i] = static_cast<uint8_t>(u >> (8 * i));
    index += static_cast<int32_t>(sizeof(T));
    return true;
}

// Every packet's reads go through here, a packet a frame and many values a packet: on a
// little-endian machine a value is one copy.
template <class T>
[[gnu::always_inline]] inline bool Take(std::span<const uint8_t> array, int32_t& index, T& v) {
    // On failure v keeps its old value, so callers must test the result or start from a known
    // value.
    if (!HasRoom(array.size(), index, sizeof(T))) return false;
    using U = decltype(AsUnsigned(T{}));
    U u = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // memcpy rather than a pointer cast, because a value may start at any offset and need not
        // be aligned for its type.
        std::memcpy(&u, array.data() + index, sizeof(U));
    } else {
        for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(array[static_cast<size_t>(index) + i]) << (8 * i));
    }
    // A bool is derived by comparison, so any non-zero byte reads as true and no invalid bit
    // pattern ever lands in a bool.
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) v = std::bit_cast<T>(u);
    else if constexpr (std::is_same_v<T, bool>) v = u != 0;
    else v = static_cast<T>(u);
    index += static_cast<int32_t>(sizeof(T));
    return true;
}

bool PutBytes(std::span<uint8_t> array, int32_t& index, std::span<const uint8_t> bytes) {
    if (!HasRoom(array.size(), index, static_cast<int64_t>(bytes.size()))) return false;
    // An empty span may hold a null pointer, which must not be passed to memcpy.
    if (!bytes.empty()) std::memcpy(array.data() + index, bytes.data(), bytes.size());
    index += static_cast<int32_t>(bytes.size());
    return true;
}

// Stores a four-byte length and then the characters with no terminator: "abc" takes 7 bytes, 03 00
// 00 00 61 62 63. Room for both parts is checked together, so a failure never leaves a length
// without its text.
bool PutString(std::span<uint8_t> array, int32_t& index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT32_MAX)) return false;
    if (!HasRoom(array.size(), index, 4 + static_cast<int64_t>(text.size()))) return false;
    Put(array, index, static_cast<int32_t>(text.size()));
    return PutBytes(array, index, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

bool TakeSized(std::span<const uint8_t> array, int32_t& index, std::string& v, int32_t count) {
    // The count can come straight from received data, so it is checked before it sizes the string.
    if (count < 0 || !HasRoom(array.size(), index, count)) return false;
    v.assign(reinterpret_cast<const char*>(array.data()) + index, static_cast<size_t>(count));
    index += count;
    return true;
}

bool TakeString(std::span<const uint8_t> array, int32_t& index, std::string& v) {
    // Works on a copy of the cursor, so a length whose text is cut short does not consume the
    // length either. With a length of 5 and only 3 bytes after it, the read fails and index still
    // points at the length.
    int32_t at = index;
    int32_t count = 0;
    if (!Take(array, at, count) || !TakeSized(array, at, v, count)) return false;
    index = at;
    return true;
}

bool TakeVector(std::span<const uint8_t> array, int32_t& index, eng::Vector3& v) {
    // Checking all twelve bytes first makes the vector all or nothing, which is why the three
    // results below can be ignored.
    if (!HasRoom(array.size(), index, 12)) return false;
    Take(array, index, v.x);
    Take(array, index, v.y);
    Take(array, index, v.z);
    return true;
}

}  // namespace

// The size is fixed here, since writes do not extend the buffer; a negative size gives an empty
// one.
NETPACKET::NETPACKET(int32_t size) : buffer(static_cast<size_t>(std::max(size, 0)), 0) {}

// Copies the body, so the caller's bytes need not outlive the packet.
NETPACKET::NETPACKET(NETKIND kind, std::span<const uint8_t> body, int32_t errorCode)
    : Kind(kind), Lenth(static_cast<int32_t>(body.size())), ErrorCode(errorCode), buffer(body.begin(), body.end()) {}

std::vector<uint8_t> NETPACKET::SendData() const {
    std::vector<uint8_t> frame(static_cast<size_t>(kHeaderSize) + buffer.size());
    int32_t index = 0;
    // The length comes from the buffer, not from Lenth, and the whole buffer is sent, not just the
    // part up to DataIndex. A packet created larger than what was written therefore goes out with
    // its zero tail.
    Put(std::span<uint8_t>(frame), index, static_cast<int32_t>(buffer.size()));
    Put(std::span<uint8_t>(frame), index, static_cast<int32_t>(Kind));
    Put(std::span<uint8_t>(frame), index, ErrorCode);
    PutBytes(frame, index, buffer);
    return frame;
}

// Fewer than four bytes give 0, the same as a frame with an empty body. The value is returned
// unchecked and may be negative or huge.
int32_t NETPACKET::HeaderLenth(std::span<const uint8_t> bytes) {
    int32_t index = 0;
    int32_t lenth = 0;
    Take(bytes, index, lenth);
    return lenth;
}

void NETPACKET::SetData(std::span<const uint8_t> frame) {
    // Emptied before parsing, so every failing path below leaves an ERROR packet with no body
    // rather than the previous one's.
    buffer.clear();
    DataIndex = 0;
    int32_t index = 0;
    int32_t kind = 0;
    // The order must match SendData. Reading stops at the first field that does not fit, and the
    // later ones keep their earlier values.
    if (!Take(frame, index, Lenth) || !Take(frame, index, kind) || !Take(frame, index, ErrorCode)) {
        Kind = NETKIND::ERROR;
        ErrorMsg = "frame shorter than its header: " + std::to_string(frame.size()) + " bytes";
        return;
    }
    Kind = static_cast<NETKIND>(kind);
    // The length is untrusted input, so it has to pass here before it is used as a size.
    if (!LenthAccepted(Lenth)) {
        Kind = NETKIND::ERROR;
        ErrorMsg = "Lenth ========= " + std::to_string(Lenth);
        platform::Log::Warning(ErrorMsg);
        return;
    }
    if (!HasRoom(frame.size(), index, Lenth)) {
        Kind = NETKIND::ERROR;
        ErrorMsg = "frame shorter than its body: " + std::to_string(frame.size() - kHeaderSize) + " of " +
                   std::to_string(Lenth) + " bytes";
        return;
    }
    // Only Lenth bytes are taken; anything after them in the frame is ignored.
    buffer.assign(frame.begin() + kHeaderSize, frame.begin() + kHeaderSize + Lenth);
}

// ---- instance writers and readers ----

template <class T>
bool NETPACKET::WriteAt(T v) {
    // A failed write sets the flag and no method defined here clears it, so a series of writes can
    // be checked once at the end. A later, smaller value may still fit and be written after a
    // failure.
    if (Put(std::span<uint8_t>(buffer), DataIndex, v)) return true;
    m_writeFailed = true;
    return false;
}

template <class T>
bool NETPACKET::ReadAt(T& v) {
    if (Take(std::span<const uint8_t>(buffer), DataIndex, v)) return true;
    m_readFailed = true;
    return false;
}

// The argument's type picks the overload and with it the width on the wire: an int16_t takes two
// bytes, a plain int four. Changing a variable's type at a call therefore changes the packet
// format.
bool NETPACKET::InPutByte(bool v) { return WriteAt(v); }
bool NETPACKET::InPutByte(uint8_t v) { return WriteAt(v); }
bool NETPACKET::InPutByte(int16_t v) { return WriteAt(v); }
bool NETPACKET::InPutByte(uint16_t v) { return WriteAt(v); }
bool NETPACKET::InPutByte(int32_t v) { return WriteAt(v); }
bool NETPACKET::InPutByte(int64_t v) { return WriteAt(v); }
bool NETPACKET::InPutByte(float v) { return WriteAt(v); }
bool NETPACKET::InPutByte(double v) { return WriteAt(v); }

bool NETPACKET::InPutByte(std::string_view v) {
    if (PutString(buffer, DataIndex, v)) return true;
    m_writeFailed = true;
    return false;
}

bool NETPACKET::InPutByte(std::span<const uint8_t> v) {
    // The two-byte length and the bytes are checked for room together, so a failure writes
    // neither.
    if (HasRoom(buffer.size(), DataIndex, 2 + static_cast<int64_t>(v.size()))) {
        Put(std::span<uint8_t>(buffer), DataIndex, static_cast<int16_t>(static_cast<uint16_t>(v.size())));
        PutBytes(buffer, DataIndex, v);
        return true;
    }
    m_writeFailed = true;
    return false;
}

bool NETPACKET::OutPutVariable(uint8_t& v) { return ReadAt(v); }
bool NETPACKET::OutPutVariable(bool& v) { return ReadAt(v); }
bool NETPACKET::OutPutVariable(int16_t& v) { return ReadAt(v); }
bool NETPACKET::OutPutVariable(uint16_t& v) { return ReadAt(v); }
bool NETPACKET::OutPutVariable(int32_t& v) { return ReadAt(v); }
bool NETPACKET::OutPutVariable(int64_t& v) { return ReadAt(v); }
bool NETPACKET::OutPutVariable(float& v) { return ReadAt(v); }
bool NETPACKET::OutPutVariable(double& v) { return ReadAt(v); }

bool NETPACKET::OutPutVariable(eng::Vector3& v) {
    if (TakeVector(buffer, DataIndex, v)) return true;
    m_readFailed = true;
    return false;
}

bool NETPACKET::OutPutVariable(std::string& v) {
    if (TakeString(buffer, DataIndex, v)) return true;
    m_readFailed = true;
    return false;
}

bool NETPACKET::OutPutVariable(std::string& v, int32_t count) {
    if (TakeSized(buffer, DataIndex, v, count)) return true;
    m_readFailed = true;
    return false;
}

bool NETPACKET::OutPutVariable(std::span<uint8_t> dest) {
    // The local cursor is committed only once the count is known to fit both dest and the
    // remaining buffer. Bytes of dest beyond the count are left as they were, and the count itself
    // is not reported.
    int32_t at = DataIndex;
    int32_t count = 0;
    if (Take(std::span<const uint8_t>(buffer), at, count) && count >= 0 && static_cast<size_t>(count) <= dest.size() &&
        HasRoom(buffer.size(), at, count)) {
        if (count > 0) std::memcpy(dest.data(), buffer.data() + at, static_cast<size_t>(count));
        DataIndex = at + count;
        return true;
    }
    m_readFailed = true;
    return false;
}

// A failed read yields zero, false or an empty string, so only m_readFailed tells it from a real
// value of that kind.
template <class T>
T NETPACKET::Next() {
    T v{};
    if (!OutPutVariable(v)) v = T{};
    return v;
}

uint8_t NETPACKET::Getbyte() { return Next<uint8_t>(); }
bool NETPACKET::Getbool() { return Next<bool>(); }
uint16_t NETPACKET::Getushort() { return Next<uint16_t>(); }
int32_t NETPACKET::Getint() { return Next<int32_t>(); }
int64_t NETPACKET::Getlong() { return Next<int64_t>(); }
float NETPACKET::Getfloat() { return Next<float>(); }
double NETPACKET::Getdouble() { return Next<double>(); }
std::string NETPACKET::Getstring() { return Next<std::string>(); }

// ---- static forms ----

bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, bool v) { return Put(array, index, v); }
// The static forms work on the caller's array and cursor and touch no packet state, so the
// returned bool is the only sign of failure.
bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, uint8_t v) { return Put(array, index, v); }
bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, int16_t v) { return Put(array, index, v); }
bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, uint16_t v) { return Put(array, index, v); }
bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, int32_t v) { return Put(array, index, v); }
bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, int64_t v) { return Put(array, index, v); }
bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, float v) { return Put(array, index, v); }
bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, double v) { return Put(array, index, v); }

bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, const eng::Vector3& v) {
    if (!HasRoom(array.size(), index, 12)) return false;
    Put(array, index, v.x);
    Put(array, index, v.y);
    Put(array, index, v.z);
    return true;
}

bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, std::string_view v) { return PutString(array, index, v); }

// Writes the raw bytes with no length in front, unlike the instance overload for a span, so the
// reader must know the count by other means.
bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, std::span<const uint8_t> v) {
    return PutBytes(array, index, v);
}

bool NETPACKET::InPutByte(std::span<uint8_t> array, int32_t& index, std::span<const uint8_t> v, int32_t count) {
    // Checked first because span::first is undefined for a count beyond the span's size.
    if (count < 0 || static_cast<size_t>(count) > v.size()) return false;
    return PutBytes(array, index, v.first(static_cast<size_t>(count)));
}

bool NETPACKET::OutPutVariable(std::span<const uint8_t> array, int32_t& index, uint8_t& v) { return Take(array, index, v); }
bool NETPACKET::OutPutVariable(std::span<const uint8_t> array, int32_t& index, bool& v) { return Take(array, index, v); }
bool NETPACKET::OutPutVariable(std::span<const uint8_t> array, int32_t& index, int16_t& v) { return Take(array, index, v); }
bool NETPACKET::OutPutVariable(std::span<const uint8_t> array, int32_t& index, uint16_t& v) { return Take(array, index, v); }
bool NETPACKET::OutPutVariable(std::span<const uint8_t> array, int32_t& index, int32_t& v) { return Take(array, index, v); }
bool NETPACKET::OutPutVariable(std::span<const uint8_t> array, int32_t& index, int64_t& v) { return Take(array, index, v); }
bool NETPACKET::OutPutVariable(std::span<const uint8_t> array, int32_t& index, float& v) { return Take(array, index, v); }
bool NETPACKET::OutPutVariable(std::span<const uint8_t> array, int32_t& index, double& v) { return Take(array, index, v); }
bool NETPACKET::OutPutVariable(std::span<const uint8_t> array, int32_t& index, eng::Vector3& v) {
    return TakeVector(array, index, v);
}
bool NETPACKET::OutPutVariable(std::span<const uint8_t> array, int32_t& index, std::string& v) {
    return TakeString(array, index, v);
}

// ---- helpers ----

std::vector<uint8_t> NETPACKET::ArrayCopy(std::span<const uint8_t> array, int32_t count) {
    // The count is clamped to what exists: 10 from a 3-byte array copies 3, and a negative count
    // copies none.
    const size_t n = std::min(array.size(), static_cast<size_t>(std::max(count, 0)));
    return std::vector<uint8_t>(array.begin(), array.begin() + static_cast<std::ptrdiff_t>(n));
}

// The length in front is that of the clamped copy, so asking for 10 of 3 bytes gives a length of 3
// and 7 bytes in all.
std::vector<uint8_t> NETPACKET::ArrayCopyLenthAdd(std::span<const uint8_t> array, int32_t count) {
    const std::vector<uint8_t> body = ArrayCopy(array, count);
    std::vector<uint8_t> out(4 + body.size());
    int32_t index = 0;
    Put(std::span<uint8_t>(out), index, static_cast<int32_t>(body.size()));
    PutBytes(out, index, body);
    return out;
}

// Measures from the current cursor without moving it or setting a failure flag; a negative size is
// refused.
bool NETPACKET::CheckLenthSize(int32_t size) const { return HasRoom(buffer.size(), DataIndex, size); }

std::string NETPACKET::GetMessage() const { return GetMessage(buffer); }

// Reads a length-prefixed text from the start of the array, whatever DataIndex is. Unreadable data
// and an empty text both give an empty string.
std::string NETPACKET::GetMessage(std::span<const uint8_t> array) {
    int32_t index = 0;
    std::string text;
    if (!TakeString(array, index, text)) text.clear();
    return text;
}

// The counterpart of GetMessage; the array is sized for exactly the length and the text.
std::vector<uint8_t> NETPACKET::SetMessage(std::string_view text) {
    std::vector<uint8_t> out(4 + text.size());
    int32_t index = 0;
    PutString(out, index, text);
    return out;
}
