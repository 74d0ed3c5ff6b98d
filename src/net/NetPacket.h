#pragma once
// One socket frame and the readers and writers every packet body is built and parsed with.
//
// Frame on the wire: body length, kind and error code (signed 32-bit little-endian each), then the
// body. Values inside bodies are little-endian; a string is an int byte count and that many UTF-8
// bytes. Every read and write checks its room first: a read past the end fails and marks the
// packet (readFailed), so a handler that parsed a body can drop it whole; a write past the end
// fails and marks it too (writeFailed), and such a packet is never sent.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "net/NetKind.h"

class NETPACKET {
public:
    static constexpr int32_t kHeaderSize = 12;
    // The largest body a received frame may declare.
    static constexpr int32_t kMaxBodyLenth = 2048;

    NETKIND Kind = NETKIND::NONE;
    int32_t Lenth = 0;      // the body length of a received header
    int32_t ErrorCode = 0;  // 0 on every frame the client sends
    std::vector<uint8_t> buffer;
    std::string ErrorMsg;   // why a received frame was refused
    int32_t DataIndex = 0;  // the instance readers' and writers' position

    NETPACKET() = default;
    // A zeroed body of `size` bytes to write into.
    explicit NETPACKET(int32_t size);
    // A packet to send: the kind and a copy of the body.
    NETPACKET(NETKIND kind, std::span<const uint8_t> body, int32_t errorCode = 0);

    // The frame: header (the buffer's length, Kind, ErrorCode) and the buffer.
    std::vector<uint8_t> SendData() const;
    // Takes a received frame (header and body). A declared length above kMaxBodyLenth taken as
    // unsigned (so a negative one too) gives Kind ERROR and ErrorMsg "Lenth ========= <n>"; a
    // frame shorter than its header or its declared body gives Kind ERROR with the reason.
    void SetData(std::span<const uint8_t> frame);
    // The declared body length of a header at the start of `bytes` (which must hold kHeaderSize).
    static int32_t HeaderLenth(std::span<const uint8_t> bytes);
    static bool LenthAccepted(int32_t lenth) { return static_cast<uint32_t>(lenth) <= static_cast<uint32_t>(kMaxBodyLenth); }

    bool readFailed() const { return m_readFailed; }
    bool writeFailed() const { return m_writeFailed; }

    // ---- instance writers: at DataIndex into buffer, advancing it ----
    bool InPutByte(bool v);
    bool InPutByte(uint8_t v);
    bool InPutByte(int16_t v);
    bool InPutByte(uint16_t v);
    bool InPutByte(int32_t v);
    bool InPutByte(int64_t v);
    bool InPutByte(float v);
    bool InPutByte(double v);
    bool InPutByte(std::string_view v);
    bool InPutByte(const std::string& v) { return InPutByte(std::string_view(v)); }
    bool InPutByte(const char* v) { return InPutByte(std::string_view(v)); }
    // A short length (the low 16 bits of the count), then the bytes.
    bool InPutByte(std::span<const uint8_t> v);
    // Anything else would convert silently to one of the above.
    template <class T>
    bool InPutByte(T) = delete;

    // ---- instance readers: at DataIndex from buffer, advancing it ----
    bool OutPutVariable(uint8_t& v);
    bool OutPutVariable(bool& v);
    bool OutPutVariable(int16_t& v);
    bool OutPutVariable(uint16_t& v);
    bool OutPutVariable(int32_t& v);
    bool OutPutVariable(int64_t& v);
    bool OutPutVariable(float& v);
    bool OutPutVariable(double& v);
    bool OutPutVariable(eng::Vector3& v);
    bool OutPutVariable(std::string& v);
    // `count` bytes of UTF-8, no prefix.
    bool OutPutVariable(std::string& v, int32_t count);
    // An int count n, then n bytes into `dest` (which must have room for them).
    bool OutPutVariable(std::span<uint8_t> dest);
    template <class T>
    bool OutPutVariable(T&) = delete;
    // Fixed-width values in a row (numbers, bools, vectors) with one check of their room, read in
    // line: a fixed-size record at once. Nothing is read when they do not all fit.
    template <class... T>
    bool OutPutValues(T&... v);

    // Getters: the next value (0, false or "" after a failed read).
    uint8_t Getbyte();
    bool Getbool();
    uint16_t Getushort();
    int32_t Getint();
    int64_t Getlong();
    float Getfloat();
    double Getdouble();
    std::string Getstring();

    // ---- static writers and readers over a caller's array and index ----
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, bool v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, uint8_t v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, int16_t v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, uint16_t v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, int32_t v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, int64_t v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, float v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, double v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, const eng::Vector3& v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, std::string_view v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, const std::string& v) {
        return InPutByte(array, index, std::string_view(v));
    }
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, const char* v) {
        return InPutByte(array, index, std::string_view(v));
    }
    // The bytes as they are, no prefix.
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, std::span<const uint8_t> v);
    static bool InPutByte(std::span<uint8_t> array, int32_t& index, std::span<const uint8_t> v, int32_t count);
    template <class T>
    static bool InPutByte(std::span<uint8_t>, int32_t&, T) = delete;

    static bool OutPutVariable(std::span<const uint8_t> array, int32_t& index, uint8_t& v);
    static bool OutPutVariable(std::span<const uint8_t> array, int32_t& index, bool& v);
    static bool OutPutVariable(std::span<const uint8_t> array, int32_t& index, int16_t& v);
    static bool OutPutVariable(std::span<const uint8_t> array, int32_t& index, uint16_t& v);
    static bool OutPutVariable(std::span<const uint8_t> array, int32_t& index, int32_t& v);
    static bool OutPutVariable(std::span<const uint8_t> array, int32_t& index, int64_t& v);
    static bool OutPutVariable(std::span<const uint8_t> array, int32_t& index, float& v);
    static bool OutPutVariable(std::span<const uint8_t> array, int32_t& index, double& v);
    static bool OutPutVariable(std::span<const uint8_t> array, int32_t& index, eng::Vector3& v);
    static bool OutPutVariable(std::span<const uint8_t> array, int32_t& index, std::string& v);
    template <class T>
    static bool OutPutVariable(std::span<const uint8_t>, int32_t&, T&) = delete;

    // ---- helpers ----
    // The first `count` bytes of `array` (all of them when it is shorter).
    static std::vector<uint8_t> ArrayCopy(std::span<const uint8_t> array, int32_t count);
    // The count as an int, then the first `count` bytes: a length-prefixed sub-record.
    static std::vector<uint8_t> ArrayCopyLenthAdd(std::span<const uint8_t> array, int32_t count);
    // At least `size` bytes left from DataIndex on.
    bool CheckLenthSize(int32_t size) const;
    // The string at the very start of the body, DataIndex unmoved; "" when there is none.
    std::string GetMessage() const;
    static std::string GetMessage(std::span<const uint8_t> array);
    // The text as a string: int byte count, then the bytes.
    static std::vector<uint8_t> SetMessage(std::string_view text);

private:
    template <class T>
    static constexpr size_t WireWidth() {
        if constexpr (std::is_same_v<T, eng::Vector3>) return 12;
        else return sizeof(T);
    }
    template <class T>
    static void ReadRaw(const uint8_t*& at, T& v);
    template <class T>
    bool WriteAt(T v);
    template <class T>
    bool ReadAt(T& v);
    template <class T>
    T Next();
    bool m_readFailed = false;
    bool m_writeFailed = false;
};

template <class T>
inline void NETPACKET::ReadRaw(const uint8_t*& at, T& v) {
    if constexpr (std::is_same_v<T, eng::Vector3>) {
        ReadRaw(at, v.x);
        ReadRaw(at, v.y);
        ReadRaw(at, v.z);
    } else if constexpr (std::is_same_v<T, bool>) {
        v = *at++ != 0;
    } else {
        static_assert(std::is_arithmetic_v<T>, "fixed-width values only");
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, at, sizeof(T));
        } else {
            using U = std::conditional_t<sizeof(T) == 1, uint8_t,
                                         std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
            U u = 0;
            for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(at[i]) << (8 * i));
            v = std::bit_cast<T>(u);
        }
        at += sizeof(T);
    }
}

template <class... T>
inline bool NETPACKET::OutPutValues(T&... v) {
    constexpr size_t need = (WireWidth<T>() + ...);
    if (DataIndex < 0 || static_cast<size_t>(DataIndex) > buffer.size() || buffer.size() - static_cast<size_t>(DataIndex) < need) {
        m_readFailed = true;
        return false;
    }
    const uint8_t* at = buffer.data() + DataIndex;
    (ReadRaw(at, v), ...);
    DataIndex += static_cast<int32_t>(need);
    return true;
}
