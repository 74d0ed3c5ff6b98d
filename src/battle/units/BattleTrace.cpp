/*
 * Builds one text line for each battle event, folds it into a running hash and hands it to the
 * sink if there is one. The static records return at once while the trace is off; otherwise they
 * fill a Line on the stack and pass its view to Write, which updates the hash and the line count.
 */
#include "battle/units/BattleTrace.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "data/context/GameContext.h"

namespace {
GameContext::Member<BattleTrace> g_member("BattleTrace");
}  // namespace

BattleTrace& BattleTrace::instance() { return g_member.get(); }

void BattleTrace::Start(Sink sink) {
    m_on = true;
    m_sink = std::move(sink);
    // Each trace starts from the same hash value, so equal lines give equal hashes from one run to
    // the next.
    m_hash = 0xcbf29ce484222325ULL;
    m_lines = 0;
}

namespace {
// One trace line being put together: words and numbers separated by single spaces.
class Line {
public:
    explicit Line(std::string_view kind) { add(kind); }
    Line& add(std::string_view word) {
        // Text beyond the buffer is cut off; once the buffer is full, n is 0 and nothing more is
        // copied.
        const size_t n = std::min(word.size(), sizeof m_buf - m_size);
        std::memcpy(m_buf + m_size, word.data(), n);
        m_size += n;
        return *this;
    }
    Line& num(int64_t v) {
        add(" ");
        const auto r = std::to_chars(m_buf + m_size, m_buf + sizeof m_buf, v);
        // A number that does not fit is left out whole instead of being cut to a wrong value.
        if (r.ec == std::errc()) m_size = size_t(r.ptr - m_buf);
        return *this;
    }
    std::string_view view() const { return {m_buf, m_size}; }

private:
    char m_buf[192];
    size_t m_size = 0;
};
}  // namespace

void BattleTrace::Write(std::string_view line) {
    // Read as unsigned, so that bytes above 127 are not sign-extended into the hash.
    for (unsigned char c : line) {
        m_hash ^= c;
        m_hash *= 0x100000001b3ULL;
    }
    // The line end is hashed too, so "ab", "c" and "a", "bc" give different input.
    m_hash ^= '\n';
    m_hash *= 0x100000001b3ULL;
    ++m_lines;
    // The view points into the caller's Line, so a sink that keeps the text must copy it.
    if (m_sink) m_sink(line);
}

void BattleTrace::Hit(int32_t attacker, int32_t target, int32_t damage, bool critical) {
    if (!on()) return;
    Line line("hit");
    line.num(attacker).num(target).num(damage);
    if (critical) line.add(" crit");
    instance().Write(line.view());
}

void BattleTrace::Death(int32_t unit) {
    if (on()) instance().Write(Line("death").num(unit).view());
}

void BattleTrace::Cast(int32_t unit, int32_t skillId, int32_t seed) {
    if (on()) instance().Write(Line("cast").num(unit).num(skillId).num(seed).view());
}

void BattleTrace::Spawn(int32_t unit, int32_t tableId, int32_t team) {
    if (on()) instance().Write(Line("spawn").num(unit).num(tableId).num(team).view());
}

void BattleTrace::Dot(int32_t unit, std::string_view kind, int64_t amount) {
    if (!on()) return;
    Line line("dot:");
    line.num(unit).add(" ").add(kind);
    // Unit 3, kind "burn" and amount 12 give "dot: 3 burn 12".
    instance().Write(line.num(amount).view());
}

void BattleTrace::Orb(int32_t unit, int64_t seconds) {
    if (!on()) return;
    Line line("orb:");
    line.num(unit).add(" +");
    // The sign is written already: the number follows it directly.
    char digits[24];
    // num would put a space after the sign; this way unit 3 and 5 seconds give "orb: 3 +5". The 24
    // characters hold any int64_t, which needs at most 20.
    const auto r = std::to_chars(digits, digits + sizeof digits, seconds);
    instance().Write(line.add(std::string_view(digits, size_t(r.ptr - digits))).view());
}

void BattleTrace::RaidCast(int32_t skill, int32_t areas) {
    if (!on()) return;
    Line line("raid: cast");
    line.num(skill).add(" areas").num(areas);
    instance().Write(line.view());
}

void BattleTrace::Event(std::string_view kind, std::initializer_list<int64_t> values) {
    if (!on()) return;
    Line line(kind);
    for (int64_t v : values) line.num(v);
    instance().Write(line.view());
}
