/*
 * Decodes one raid participant from a byte packet and commits it to the record in one step.
 * SetData runs a bounds-checked reader over the profile fields, hands the hero part to UnitData,
 * and holds the results in locals. The fields and the caller's index are written only after the
 * last check that can refuse, so the caller can go on from the index after a success.
 */
#include "player/records/RaidUserData.h"

#include <utf8cpp/utf8.h>

#include <iterator>
#include <optional>
#include <utility>

#include "platform/Log.h"
#include "player/heroes/UnitData.h"

namespace {

// Little-endian reads that refuse to go past the end; after the first refusal every read fails.
class PacketReader {
public:
    PacketReader(std::span<const uint8_t> data, size_t pos) : m_data(data), m_pos(pos) {}

    std::optional<uint8_t> Byte() {
        if (!room(1)) return std::nullopt;
        return m_data[m_pos++];
    }
    std::optional<bool> Bool() {
        const auto b = Byte();
        if (!b) return std::nullopt;
        return *b != 0;
    }
    std::optional<int32_t> Int() {
        if (!room(4)) return std::nullopt;
        uint32_t u = 0;
        // The first byte is the lowest: 2C 01 00 00 gives 0x012C, which is 300. The sum is built
        // unsigned so that the top byte is not shifted into a sign bit.
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(m_data[m_pos++]) << (8 * i);
        return static_cast<int32_t>(u);
    }
    // A 32-bit byte length, then that many bytes of UTF-8 (invalid sequences become U+FFFD).
    std::optional<std::string> Text() {
        const auto length = Int();
        if (!length) return std::nullopt;
        // The sign is tested first, because -1 cast to size_t would be a huge length. A negative
        // length never reaches room, so m_failed is set by hand below.
        if (*length < 0 || !room(static_cast<size_t>(*length))) {
            m_failed = true;
            return std::nullopt;
        }
        const auto first = m_data.begin() + static_cast<std::ptrdiff_t>(m_pos);
        const auto last = first + *length;
        m_pos += static_cast<size_t>(*length);
        std::string text;
        utf8::replace_invalid(first, last, std::back_inserter(text));
        return text;
    }

    size_t pos() const { return m_pos; }

private:
    bool room(size_t need) {
        // The position is compared first so that the subtraction cannot wrap below zero; a test on
        // m_pos + need could overflow instead.
        if (m_failed || m_pos > m_data.size() || m_data.size() - m_pos < need) {
            m_failed = true;
            return false;
        }
        return true;
    }

    std::span<const uint8_t> m_data;
    size_t m_pos;
    bool m_failed = false;
};

bool Refuse(const char* what, int32_t index, size_t size) {
    platform::Log::Error(std::string("RaidUserData: participant refused, ") + what + " (read from index " +
                         std::to_string(index) + " of " + std::to_string(size) + ")");
    return false;
}

}  // namespace

// Defaulted here, where UnitData is complete: the header only declares it, and unique_ptr needs
// the full type to delete the hero.
RaidUserData::RaidUserData() = default;
RaidUserData::RaidUserData(RaidUserData&&) noexcept = default;
RaidUserData& RaidUserData::operator=(RaidUserData&&) noexcept = default;
RaidUserData::~RaidUserData() = default;

bool RaidUserData::SetData(const std::vector<uint8_t>& _data, int32_t& _dataindex) {
    return SetData(std::span<const uint8_t>(_data), _dataindex);
}

bool RaidUserData::SetData(std::span<const uint8_t> _data, int32_t& _dataindex) {
    if (_dataindex < 0 || static_cast<size_t>(_dataindex) > _data.size())
        return Refuse("read position outside the packet", _dataindex, _data.size());
    PacketReader r(_data, static_cast<size_t>(_dataindex));

    // Everything is read before anything is stored, so a refused packet changes nothing.
    const auto ai = r.Bool();
    const auto level = r.Byte();
    auto nickName = r.Text();
    const auto ask = r.Bool();
    if (!ai || !level || !nickName || !ask)
        return Refuse("profile cut short or bad nickname length", _dataindex, _data.size());

    std::unique_ptr<UnitData> unit;
    // A working copy, since the caller's index must stay put if the hero is refused. For an asking
    // participant it is already final, just after the ask flag.
    int32_t next = static_cast<int32_t>(r.pos());
    if (!*ask) {
        const auto marker = r.Int();
        if (!marker) return Refuse("hero marker cut short", _dataindex, _data.size());
        next = static_cast<int32_t>(r.pos());
        // Marker 0 leaves unit null, so the commit below drops a hero held from before.
        if (*marker != 0) {
            bool ok = false;
            unit = std::make_unique<UnitData>(_data, next, &ok);
            if (!ok) return Refuse("hero record cut short", _dataindex, _data.size());
        }
    }

    AiUserFlg = *ai;
    m_nUserLv = *level;
    m_NickName = std::move(*nickName);
    AskFlag = *ask;
    // An asking participant's hero is not in the packet: the one held stays.
    if (!AskFlag) m_UnitData = std::move(unit);
    _dataindex = next;
    return true;
}
