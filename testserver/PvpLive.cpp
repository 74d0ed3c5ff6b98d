/*
 * Simulates the opponent's half of a three-tower fight and turns it into binary game data. Step
 * moves the clock on by one step and builds a body; Read takes the player's body and stores its HP
 * values in two tables indexed by unit key. The two meet in those tables: Step sends the
 * opponent's units with the HP the player last reported for them, and hits the player's side tower
 * only after Read has stored its HP. Either method can settle the result, and the first one set
 * stays.
 */
#include "PvpLive.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace testserver {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Json = nlohmann::ordered_json;

constexpr int kMainTower = 1, kSideTower = 2, kFirstHero = 4;
constexpr int kTeamHero = 1;
constexpr int kAniIdle = 1, kAniAttack = 3, kAniDie = 5, kAniRun = 6;
constexpr int kAiIdle = 1, kAiMove = 3, kAiAttack = 5, kAiTombStone = 9;
// The sender's enemies are the Monster team (0) in its frame.
constexpr int kTeamEnemy = 0;
constexpr double kPi = 3.14159265358979323846;

// Appends the bytes of v in the host's byte order, so the type argument alone fixes the field's
// width on the wire.
template <class T>
void Put(Bytes& out, T v) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
    out.insert(out.end(), b, b + sizeof(T));
}

// Copies with memcpy because a field may start at an address not aligned for T. The range is not
// checked here: the caller must know that at + sizeof(T) lies within the body, as Read does before
// its loops.
template <class T>
T Get(const Bytes& in, size_t at) {
    T v{};
    std::memcpy(&v, in.data() + at, sizeof(T));
    return v;
}

// Fixed point with one decimal, cut towards zero: 12.37 becomes 123 and -1.25 becomes -12. The
// clamp runs before the cast, so 4000.0 gives 32767.
std::int16_t Tenths(double v) { return static_cast<std::int16_t>(std::clamp(std::trunc(v * 10.0), -32768.0, 32767.0)); }

// What a unit of the sender's side is doing: its clip, its AI state and the key of its target
// among the player's units (0: none).
struct Doing {
    int ani = kAniIdle, ai = kAiIdle, target = 0;
};

// One unit record of the sender's own side, without an owner.
void UnitRecord(Bytes& out, int key, int hp, float x, float z, float yaw, Doing doing) {
    // The order of these fields fixes the offsets Read relies on: HP at byte 0, key at byte 16, 37
    // bytes in all. A change of width here must be matched in kUnitRecord and in Read.
    Put<std::int32_t>(out, hp);
    Put<std::int16_t>(out, Tenths(x));
    Put<std::int16_t>(out, 0);
    Put<std::int16_t>(out, Tenths(z));
    Put<std::int16_t>(out, Tenths(yaw));
    out.push_back(static_cast<std::uint8_t>(doing.ani));
    out.push_back(static_cast<std::uint8_t>(doing.ai));
    Put<std::uint16_t>(out, 0);
    Put<std::int32_t>(out, key);
    Put<std::int32_t>(out, doing.target);
    out.push_back(doing.target > 0 ? kTeamEnemy : kTeamHero);
    Put<std::int32_t>(out, 0);  // no owner
    out.push_back(0);
    out.push_back(0);
    out.push_back(0);  // an ordinary unit
    out.push_back(0);
    Put<std::int32_t>(out, 0);
}

void InfoRecord(Bytes& out, int hp, int key, int damage) {
    Put<std::int32_t>(out, hp);
    Put<std::int32_t>(out, key);
    Put<std::int32_t>(out, damage);
}

// The length leaves out its own four bytes: a body of 43 bytes says 39. It overwrites the
// placeholder put first, so it must run after the last append.
void Finish(Bytes& body) {
    const std::int32_t rest = static_cast<std::int32_t>(body.size() - 4);
    std::memcpy(body.data(), &rest, 4);
}

PvpLiveConfig::Point PointOf(const Json& v, PvpLiveConfig::Point fallback) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

PvpLiveConfig PvpLiveConfig::From(const Json& live) {
    PvpLiveConfig c;
    if (!live.is_object()) return c;
    const Json towers = live.value("towers", Json::array());
    for (size_t i = 0; i < c.towers.size() && towers.is_array() && i < towers.size(); ++i) {
        c.towers[i] = PointOf(towers[i].value("at", Json()), c.towers[i]);
        c.towerHp[i] = towers[i].value("hp", c.towerHp[i]);
    }
    const Json lanes = live.value("lanes", Json::array());
    for (size_t i = 0; i < c.lanes.size() && lanes.is_array() && i < lanes.size(); ++i) {
        c.lanes[i].from = PointOf(lanes[i].value("from", Json()), c.lanes[i].from);
        c.lanes[i].to = PointOf(lanes[i].value("to", Json()), c.lanes[i].to);
    }
    c.unitRoot = PointOf(live.value("unitRoot", Json()), c.unitRoot);
    c.heroHp = live.value("heroHp", c.heroHp);
    // Step divides by laneSeconds, so it is kept above zero.
    c.laneSeconds = std::max(0.25, live.value("laneSeconds", c.laneSeconds));
    // A negative delay would let a later hero enter before an earlier one, which Step's hero loop
    // rules out.
    c.entrySeconds = std::max(0.0, live.value("entrySeconds", c.entrySeconds));
    c.sideTowerHit = std::max(0, live.value("sideTowerHit", c.sideTowerHit));
    c.fightSeconds = std::max(0.25, live.value("fightSeconds", c.fightSeconds));
    return c;
}

std::optional<int> PvpLiveMatch::playerHp(int key) const {
    return key >= 1 && key < int(m_playerHp.size()) ? m_playerHp[size_t(key)] : std::nullopt;
}

std::optional<int> PvpLiveMatch::viewedHp(int key) const {
    return key >= 1 && key < int(m_viewedHp.size()) ? m_viewedHp[size_t(key)] : std::nullopt;
}

Bytes PvpLiveMatch::Step() {
    // Counted before the time is read, so with the default step the first body is for 0.25
    // seconds, not 0.
    ++m_steps;
    const double t = seconds();
    Bytes body;
    body.reserve(kMaxBody);
    Put<std::int32_t>(body, 0);
    // Place of the unit count, filled in after the loops because the number of heroes on the field
    // depends on the time.
    const size_t countAt = body.size();
    body.push_back(0);
    int units = 0;
    for (int i = 0; i < PvpLiveConfig::kTowers; ++i) {
        const int key = kMainTower + i;
        // The towers stand; their HP as the player last saw it.
        const int hp = viewedHp(key).value_or(m_config.towerHp[size_t(i)]);
        UnitRecord(body, key, hp, m_config.towers[size_t(i)].x - m_config.unitRoot.x,
                   m_config.towers[size_t(i)].z - m_config.unitRoot.z, 0.f, Doing{});
        ++units;
    }
    for (int i = 0; i < PvpLiveConfig::kHeroes; ++i) {
        // With the default 20 seconds the heroes enter at 0, 20 and 40. Entry times never fall as
        // i grows, so the first hero still waiting ends the loop.
        const double entered = t - m_config.entrySeconds * double(i);
        if (entered < 0) break;
        const PvpLiveConfig::Lane& lane = m_config.lanes[size_t(i)];
        // Share of the lane walked, held at 1 at its end: with the defaults, hero 1 at 30 seconds
        // has walked 10 of 20, so f is 0.5.
        const double f = std::min(1.0, entered / m_config.laneSeconds);
        const float x = float(lane.from.x + (lane.to.x - lane.from.x) * f);
        const float z = float(lane.from.z + (lane.to.z - lane.from.z) * f);
        // The x difference comes first, so 0 degrees points along +z and 90 along +x; a walk
        // towards -x gives -90, sent as 270.
        const float yaw = float(std::atan2(lane.to.x - lane.from.x, lane.to.z - lane.from.z) * 180.0 / kPi);
        const int key = kFirstHero + i;
        // Walking down its lane, then attacking the player's side tower from the lane's end; once
        // the player has it at 0 HP it lies fallen.
        const int hp = viewedHp(key).value_or(m_config.heroHp);
        const Doing doing = hp <= 0   ? Doing{kAniDie, kAiTombStone, 0}
                            : f < 1.0 ? Doing{kAniRun, kAiMove, 0}
                                      : Doing{kAniAttack, kAiAttack, kSideTower};
        UnitRecord(body, key, std::max(0, hp), x - m_config.unitRoot.x, z - m_config.unitRoot.z,
                   yaw < 0 ? yaw + 360.f : yaw, doing);
        ++units;
    }
    body[countAt] = static_cast<std::uint8_t>(units);
    // The player's side tower loses HP while it stands (once the player has told its HP).
    const std::optional<int> side = playerHp(kSideTower);
    const bool hit = side && *side > 0 && m_config.sideTowerHit > 0;
    body.push_back(hit ? 1 : 0);
    if (hit) {
        // Counts down from the lower of the reported and the sent HP, since the player's report
        // can lag. A report of 3000 with a hit of 40 sends 2960; if 3000 is reported again, 2920
        // follows. The damage total grows only by the HP taken, so a tower at 20 adds 20.
        const int from = m_sideTowerSent < 0 ? *side : std::min(*side, m_sideTowerSent);
        m_sideTowerSent = std::max(0, from - m_config.sideTowerHit);
        m_damage += from - m_sideTowerSent;
        InfoRecord(body, m_sideTowerSent, kSideTower, m_damage);
    }
    Finish(body);
    if (!m_decided && t >= m_config.fightSeconds) {
        auto standing = [](const std::array<std::optional<int>, 8>& hp) {
            int n = 0;
            // A tower whose HP was never reported counts as standing.
            for (int key = kMainTower; key < kMainTower + PvpLiveConfig::kTowers; ++key) n += hp[size_t(key)].value_or(1) > 0;
            return n;
        };
        const int mine = standing(m_playerHp), theirs = standing(m_viewedHp);
        m_decided = mine > theirs ? Won : mine < theirs ? Lost : Draw;
    }
    return body;
}

bool PvpLiveMatch::Read(const Bytes& body) {
    size_t at = 4;
    if (body.size() < at + 1) return false;
    const size_t units = body[at++];
    // The extra byte is the info count, which must exist before it is read: two units need 2 × 37
    // + 1 = 75 bytes from here.
    if (body.size() - at < units * kUnitRecord + 1) return false;
    const size_t infoAt = at + units * kUnitRecord;
    const size_t infos = body[infoAt];
    if (body.size() - infoAt - 1 < infos * kInfoRecord) return false;
    for (size_t i = 0; i < units; ++i, at += kUnitRecord) {
        const int key = Get<std::int32_t>(body, at + 16);
        // A key outside the table is skipped without failing the body; a repeated key keeps its
        // last value.
        if (key >= 1 && key < int(m_playerHp.size())) m_playerHp[size_t(key)] = Get<std::int32_t>(body, at);
    }
    at = infoAt + 1;
    for (size_t i = 0; i < infos; ++i, at += kInfoRecord) {
        const int key = Get<std::int32_t>(body, at + 4);
        if (key >= 1 && key < int(m_viewedHp.size())) m_viewedHp[size_t(key)] = Get<std::int32_t>(body, at);
    }
    if (!m_decided) {
        // The opponent's tower is tested first, so a body that shows both main towers at 0 is a
        // win.
        if (viewedHp(kMainTower).value_or(1) <= 0) m_decided = Won;
        else if (playerHp(kMainTower).value_or(1) <= 0) m_decided = Lost;
    }
    return true;
}

Bytes PvpGameDataBody(int units, const std::vector<int>& keys, std::optional<int> declared) {
    Bytes body;
    body.reserve(PvpLiveMatch::kMaxBody);
    Put<std::int32_t>(body, 0);
    // Only the count byte follows `declared`: 3 records declared as 200 make a body of 117 bytes,
    // which Read refuses.
    body.push_back(static_cast<std::uint8_t>(declared.value_or(units)));
    for (int i = 0; i < units; ++i)
        UnitRecord(body, keys.empty() ? 1 : keys[size_t(i) % keys.size()], 1000, float(i), float(-i), 90.f, Doing{});
    body.push_back(0);
    Finish(body);
    return body;
}

}  // namespace testserver
