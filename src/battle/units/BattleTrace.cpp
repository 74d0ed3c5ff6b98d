#include "battle/units/BattleTrace.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<BattleTrace> g_member("BattleTrace");
}  // namespace

BattleTrace& BattleTrace::instance() { return g_member.get(); }

void BattleTrace::Start(Sink sink) {
    m_on = true;
    m_sink = std::move(sink);
    m_hash = 0xcbf29ce484222325ULL;
    m_lines = 0;
}

void BattleTrace::Write(const std::string& line) {
    for (unsigned char c : line) {
        m_hash ^= c;
        m_hash *= 0x100000001b3ULL;
    }
    m_hash ^= '\n';
    m_hash *= 0x100000001b3ULL;
    ++m_lines;
    if (m_sink) m_sink(line);
}

void BattleTrace::Hit(int32_t attacker, int32_t target, int32_t damage, bool critical) {
    if (!on()) return;
    instance().Write("hit " + std::to_string(attacker) + " " + std::to_string(target) + " " + std::to_string(damage) +
                     (critical ? " crit" : ""));
}

void BattleTrace::Death(int32_t unit) {
    if (on()) instance().Write("death " + std::to_string(unit));
}

void BattleTrace::Cast(int32_t unit, int32_t skillId, int32_t seed) {
    if (!on()) return;
    instance().Write("cast " + std::to_string(unit) + " " + std::to_string(skillId) + " " + std::to_string(seed));
}

void BattleTrace::Spawn(int32_t unit, int32_t tableId, int32_t team) {
    if (!on()) return;
    instance().Write("spawn " + std::to_string(unit) + " " + std::to_string(tableId) + " " + std::to_string(team));
}

void BattleTrace::Event(std::string_view kind, std::initializer_list<int64_t> values) {
    if (!on()) return;
    std::string line(kind);
    for (int64_t v : values) line += " " + std::to_string(v);
    instance().Write(line);
}
