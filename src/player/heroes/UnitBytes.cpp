// The hero byte record carried inside socket packets: little-endian, the base record, and for the
// three-tower PvP packets a tail with the hero's worn alchemy options. The receiver computes the
// stats itself. Both ends check the room left in the buffer before touching it: the record
// carries no length of its own, and a short frame must not be read past its end.
#include <algorithm>
#include <string>

#include "data/DefineClass.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"

namespace {

// The sum of the fields: 4 for the table id, 5 single bytes, 7 skill levels, 1 + 4 for the skin
// fields, 4 + 8 for equipment, 4 for materials and 5 two-byte special-skill ids. It must change
// together with the reader and the writer.
constexpr int32_t kFixedLength = 47;  // every field except the polishing block
// One byte for the option kind and two for its value.
constexpr int32_t kTailOptionLength = 3;
constexpr int32_t kMaxTailOptions = 255;  // the count is one byte

// Number of polishing values with the current constants.
int32_t PolishingValueNum() {
    // Both end stars count, hence the + 1: stars 7 to 9 would be three. Reversed constants give
    // zero instead of a negative length.
    const int32_t stars = std::max(0, DefineClass::MAX_UNIT_EVOLUTION_NUM - DefineClass::SUnitPolishingStar + 1);
    return stars * std::max(0, DefineClass::UnitPolishingStatNum);
}

// Sequential little-endian writer over room already checked by the caller.
class ByteWriter {
public:
    ByteWriter(std::span<uint8_t> data, size_t pos) : m_data(data), m_pos(pos) {}
    void U8(int32_t v) { m_data[m_pos++] = DefineClass::get_IntToByte(v); }
    // Keeps the low 16 bits, low byte first: 300 is written as 44, 1.
    void U16(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        m_data[m_pos++] = static_cast<uint8_t>(u & 0xFF);
        m_data[m_pos++] = static_cast<uint8_t>((u >> 8) & 0xFF);
    }
    void I32(int32_t v) { Unsigned(static_cast<uint32_t>(v), 4); }
    void I64(int64_t v) { Unsigned(static_cast<uint64_t>(v), 8); }
    size_t pos() const { return m_pos; }

private:
    // Works on an unsigned value, so a negative number is written as its plain bit pattern and the
    // reader gets the same number back.
    void Unsigned(uint64_t u, int bytes) {
        for (int i = 0; i < bytes; ++i) m_data[m_pos++] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
    }
    std::span<uint8_t> m_data;
    size_t m_pos;
};

// Sequential little-endian reader over bytes already checked by the caller.
class ByteReader {
public:
    ByteReader(std::span<const uint8_t> data, size_t pos) : m_data(data), m_pos(pos) {}
    int32_t U8() { return m_data[m_pos++]; }
    // The result lies between 0 and 65535, so a negative number written with U16 does not come
    // back negative.
    int32_t U16() {
        const int32_t lo = m_data[m_pos++];
        const int32_t hi = m_data[m_pos++];
        return lo | (hi << 8);
    }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Unsigned(4))); }
    int64_t I64() { return static_cast<int64_t>(Unsigned(8)); }
    size_t pos() const { return m_pos; }

private:
    uint64_t Unsigned(int bytes) {
        uint64_t u = 0;
        // The byte is widened to 64 bits before the shift; as a plain int, a shift by 32 or more
        // would be undefined.
        for (int i = 0; i < bytes; ++i) u |= static_cast<uint64_t>(m_data[m_pos++]) << (8 * i);
        return u;
    }
    std::span<const uint8_t> m_data;
    size_t m_pos;
};

// Whether `need` bytes fit from `index` on in a buffer of `size`.
bool HasRoom(size_t size, int32_t index, int32_t need) {
    // The order of the tests matters: a negative index would become huge when cast, and the
    // subtraction would wrap round if the index were past the end.
    return index >= 0 && static_cast<size_t>(index) <= size && size - static_cast<size_t>(index) >= static_cast<size_t>(need);
}

}  // namespace

// Used before both reading and writing, so it must match the fields exactly. With _pvp the count
// byte is there even for no options: 3 options add 1 + 3 * 3 = 10 bytes.
int32_t UnitData::get_ByteInfoLength(bool _pvp, int32_t _optionCount) {
    int32_t length = kFixedLength + 2 * PolishingValueNum();
    if (_pvp) length += 1 + kTailOptionLength * std::clamp(_optionCount, 0, kMaxTailOptions);
    return length;
}

UnitData::UnitData(const std::vector<uint8_t>& _data, int32_t& _dataIndex, bool* _ok)
    : UnitData(std::span<const uint8_t>(_data), _dataIndex, _ok) {}

UnitData::UnitData(std::span<const uint8_t> _data, int32_t& _dataIndex, bool* _ok) {
    const int32_t need = get_ByteInfoLength();
    if (!HasRoom(_data.size(), _dataIndex, need)) {
        platform::Log::Error("UnitData: hero record refused, " + std::to_string(need) + " bytes needed at index " +
                             std::to_string(_dataIndex) + " of " + std::to_string(_data.size()));
        // A refused record leaves the index where it was and the fields at their defaults; a
        // caller that passes no _ok has only the unmoved index to go by.
        if (_ok) *_ok = false;
        return;
    }
    ByteReader r(_data, static_cast<size_t>(_dataIndex));

    // The reads follow the order of the writes in GetByteInfo. The record has no field tags, so
    // moving one side alone would shift everything after it.
    m_nTableID = r.I32();
    m_nLevel = r.U8();
    m_nUpgradeNum = r.U8();
    m_nEvolutionNum = r.U8();
    transcendCount = r.U8();
    m_RebirthCnt = r.U8();
    lookUpRow();

    // Creates the level array at full length first, which is what allows the direct indexing on
    // the next line.
    initSkillLv();
    for (int32_t i = 0; i < DefineClass::MAX_SKILL_NUM; ++i) (*m_aSkillLevel)[static_cast<size_t>(i)] = r.U8();

    ApySknNum = r.U8();
    SknNumLst = r.I32();
    m_nEquipValue = r.I32();
    m_lEquipUpgradeValue = r.I64();
    // Needs the hero row and both equipment values read above. The 0 means no grade limit, and
    // without an experience list each item starts at 0.
    fillEquipmentAllSlots(0, nullptr);

    m_nUpgradeUnitMatValue = r.I32();
    if (m_nUpgradeNum > 0) fillUpgradeUnitMat(false);

    initUnitPolishingDic();
    const int32_t statNum = std::max(0, DefineClass::UnitPolishingStatNum);
    for (int32_t n = DefineClass::SUnitPolishingStar; n <= DefineClass::MAX_UNIT_EVOLUTION_NUM; ++n) {
        std::vector<int32_t>* values = m_UnitPolishingDic.find(n);
        for (int32_t j = 0; j < statNum; ++j) {
            // The value is read even when there is nowhere to store it, so that the following
            // fields stay aligned.
            const int32_t v = r.U16();
            if (values && static_cast<size_t>(j) < values->size()) (*values)[static_cast<size_t>(j)] = v;
        }
    }

    haveSkillNum = get_UseSkillNum();
    for (auto& sp : m_aSpSkillIdx) sp = r.U16();
    setDefaultSpeeds();

    // The index stops after the base record. In a packet written with _pvp it then points at the
    // option count, which the caller has to read itself.
    _dataIndex = static_cast<int32_t>(r.pos());
    if (_ok) *_ok = true;
}

bool UnitData::GetByteInfo(std::span<uint8_t> _data, int32_t& _dataIndex, bool _pvp) const {
    const AlchemyOptionListPtr options =
        _pvp ? UserMain::instance().GetEquipAlchemyOptionList(m_nTableID) : AlchemyOptionListPtr();
    // The count is capped so that the count byte and the number of options written agree.
    const int32_t optionCount =
        options ? static_cast<int32_t>(std::min<size_t>(options->size(), static_cast<size_t>(kMaxTailOptions))) : 0;
    const int32_t need = get_ByteInfoLength(_pvp, optionCount);
    // Checked before the first byte is written, so on failure both the buffer and the index are
    // unchanged.
    if (!HasRoom(_data.size(), _dataIndex, need)) {
        platform::Log::Error("UnitData: no room for the hero record, " + std::to_string(need) +
                             " bytes needed at index " + std::to_string(_dataIndex) + " of " +
                             std::to_string(_data.size()));
        return false;
    }
    ByteWriter w(_data, static_cast<size_t>(_dataIndex));

    w.I32(m_nTableID);
    w.U8(m_nLevel);
    w.U8(m_nUpgradeNum);
    w.U8(m_nEvolutionNum);
    w.U8(transcendCount);
    w.U8(m_RebirthCnt);
    // A skill-level array may be shorter than the seven slots the record carries.
    for (int32_t i = 0; i < DefineClass::MAX_SKILL_NUM; ++i) {
        const size_t slot = static_cast<size_t>(i);
        w.U8(m_aSkillLevel && slot < m_aSkillLevel->size() ? (*m_aSkillLevel)[slot] : 0);
    }
    w.U8(ApySknNum);
    w.I32(SknNumLst);
    w.I32(m_nEquipValue);
    w.I64(m_lEquipUpgradeValue);
    w.I32(m_nUpgradeUnitMatValue);

    const int32_t statNum = std::max(0, DefineClass::UnitPolishingStatNum);
    for (int32_t n = DefineClass::SUnitPolishingStar; n <= DefineClass::MAX_UNIT_EVOLUTION_NUM; ++n) {
        const std::vector<int32_t>* values = m_UnitPolishingDic.find(n);
        for (int32_t j = 0; j < statNum; ++j) {
            const size_t k = static_cast<size_t>(j);
            // A missing value is written as 0, because the reader expects the full polishing
            // block.
            w.U16(values && k < values->size() ? (*values)[k] : 0);
        }
    }
    for (int32_t sp : m_aSpSkillIdx) w.U16(sp);

    if (_pvp) {
        w.U8(optionCount);
        for (int32_t i = 0; i < optionCount; ++i) {
            const AlchemyOptionData& option = (*options)[static_cast<size_t>(i)];
            w.U8(static_cast<int32_t>(option.option));
            // The option value loses its fraction: 12.7 travels as 12.
            w.U16(ToInt(option.value));
        }
    }
    // Moved only on success, so several records can be written one after another with the same
    // index.
    _dataIndex = static_cast<int32_t>(w.pos());
    return true;
}
