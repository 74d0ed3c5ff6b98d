#pragma once
// The battle trace (test support): state changes, hits, deaths, casts and spawns written as one
// line each to a sink, with a running 64-bit FNV-1a hash over the lines, so two runs of a battle
// can be compared frame for frame or by one number. Off by default; while off a record costs one
// test of a flag.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class BattleTrace {
public:
    using Sink = std::function<void(std::string_view line)>;

    static BattleTrace& instance();
    static bool on() { return instance().m_on; }

    // Starts a trace (hash restarted); the sink may be empty (hash only).
    void Start(Sink sink = {});
    void Stop() { m_on = false; }
    uint64_t hash() const { return m_hash; }
    int64_t lines() const { return m_lines; }

    // Records; units are named by ComponentController::traceKey(), -1 for none.
    static void State(int32_t battleState) { Event("state", {battleState}); }
    static void Hit(int32_t attacker, int32_t target, int32_t damage, bool critical);
    static void Death(int32_t unit);
    static void Cast(int32_t unit, int32_t skillId, int32_t seed);
    static void Spawn(int32_t unit, int32_t tableId, int32_t team);
    // "dot: unit kind amount": one pulse of a damage or heal over time.
    static void Dot(int32_t unit, std::string_view kind, int64_t amount);
    // "orb: unit +seconds": a soul orb's charge on arrival.
    static void Orb(int32_t unit, int64_t seconds);
    // Any other event: a kind and its numbers.
    static void Event(std::string_view kind, std::initializer_list<int64_t> values);
    // "raid: cast <skill> areas <n>": a raid boss's cast and the areas it marked.
    static void RaidCast(int32_t skill, int32_t areas);

    void reset() { *this = BattleTrace(); }

private:
    // Lines are put together in a fixed buffer: tracing a frame allocates nothing.
    void Write(std::string_view line);
    bool m_on = false;
    Sink m_sink;
    uint64_t m_hash = 0xcbf29ce484222325ULL;
    int64_t m_lines = 0;
};
