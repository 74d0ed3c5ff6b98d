#include "engine/Navigation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace eng {

namespace {

uint64_t g_nextAgentSerial = 1;

const FrameStage kNavigationStage(Stage::Navigation, [] { NavMesh::instance().Step(Engine::instance().deltaTime()); });

// Ericson, Real-Time Collision Detection 5.1.5.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

bool AreaAdmitted(int area, int mask) { return area >= 0 && area < 32 && ((uint32_t(mask) >> uint32_t(area)) & 1u); }

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The world centre of an obstacle's disc. A centre at the object's origin is the object's world
// position, which the transform keeps: the chain composes a zero offset to exactly that point.
Vector3 DiscCentre(const NavMeshObstacle& o) {
    const Vector3& c = o.center();
    if (c.x == 0.f && c.y == 0.f && c.z == 0.f) return o.transform().position();
    return o.transform().TransformPoint(c);
}

// A look-up's disc grid has at most this many cells a side.
constexpr int kMaxGridCells = 64;

// A carved disc's Buried answer, kept until the discs change.
constexpr uint8_t kBuriedUnknown = 0, kBuriedNo = 1, kBuriedYes = 2;

// What a disc's box is widened by when it is filed, for rounding.
float BoxMargin(float cell) { return cell * 1e-3f + 1e-4f; }

}  // namespace

// ---- the area ----

NavMesh& NavMesh::instance() {
    // Never destroyed: agents of the engine's world may outlive any static at program end.
    static NavMesh* mesh = new NavMesh;
    return *mesh;
}

void NavMesh::Build(std::vector<NavPolygon> polygons) {
    m_polygons = std::move(polygons);
    LayTriangles();
    ++m_carvingVersion;
    ForgetChanges();
}

void NavMesh::Clear() {
    m_polygons.clear();
    m_triangles.clear();
    m_allLevel = false;
    ++m_carvingVersion;
    ForgetChanges();
}

void NavMesh::Reset() {
    m_polygons.clear();
    m_triangles.clear();
    m_allLevel = false;
    m_hold = false;
    m_steps = 0;
    ++m_carvingVersion;
    ForgetChanges();
}

void NavMesh::Add(NavMeshAgent* a) {
    a->m_navIndex = uint32_t(m_agents.size());
    m_agents.push_back(a);
    m_agentsOn.resize((m_agents.size() + 63) / 64);  // its bit clear until its OnEnable
}
// An agent taken out leaves its place empty; the places close up once half of them are empty
// (never during a step), so that taking agents out one by one, as a battle's deaths or a scene's end
// do, moves and renumbers each of the others only now and then.
void NavMesh::Remove(NavMeshAgent* a) {
    const std::size_t at = a->m_navIndex;
    if (at >= m_agents.size() || m_agents[at] != a) return;
    SetAgentOn(a, false);
    m_agents[at] = nullptr;
    ++m_agentHoles;
    if (!m_stepping && 2 * m_agentHoles > m_agents.size()) RenumberAgents();
}
void NavMesh::SetAgentOn(NavMeshAgent* a, bool on) {
    a->m_stepOn = on;
    const std::size_t at = a->m_navIndex;
    if (at >= m_agents.size() || m_agents[at] != a) return;
    const uint64_t bit = uint64_t(1) << (at % 64);
    if (on)
        m_agentsOn[at / 64] |= bit;
    else
        m_agentsOn[at / 64] &= ~bit;
}
void NavMesh::RenumberAgents() {
    m_agents.erase(std::remove(m_agents.begin(), m_agents.end(), nullptr), m_agents.end());
    m_agentHoles = 0;
    m_agentsOn.assign((m_agents.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < m_agents.size(); ++i) {
        m_agents[i]->m_navIndex = uint32_t(i);
        SetAgentOn(m_agents[i], m_agents[i]->m_stepOn);
    }
}
void NavMesh::Add(NavMeshObstacle* o) {
    o->m_slot = uint32_t(m_obstacles.size());
    m_obstacles.push_back(o);
    CarvingTouched();
    // Room for every disc now, so that look-ups never allocate.
    if (m_discs.capacity() < m_obstacles.size()) {
        const std::size_t n = m_obstacles.capacity();
        m_discs.reserve(n);
        m_tried.reserve(n);
        m_byGap.reserve(n);
        m_carvedOwners.entries.reserve(std::bit_ceil(std::max<std::size_t>(2 * n, 16)));
        m_carvedTransform.reserve(n);
        m_moved.reserve(4 * n);
        m_touched.reserve(4 * n);
        m_buried.reserve(n);
        m_buriedBy.reserve(n);
        m_addedPieces.reserve(n);
        m_arcs.reserve(8 * n);
        m_neighbours.reserve(4 * n);
        m_carved.reserve(n);
        m_carving.reserve(n);
        m_carvedNext.reserve(n);
        m_carvingNext.reserve(n);
        m_carvedDiscs.reserve(n);
        for (DiscGrid* g : {&m_carvedGrid, &m_centreGrid}) {
            g->nodes.reserve(g == &m_carvedGrid ? 4 * n : n);
            g->head.reserve(kMaxGridCells * kMaxGridCells);
            g->filed.reserve(n);
        }
        m_gathered.reserve(n);
    }
}
void NavMesh::Remove(NavMeshObstacle* o) {
    m_obstacles.erase(std::remove(m_obstacles.begin(), m_obstacles.end(), o), m_obstacles.end());
    for (uint32_t s = 0; s < m_obstacles.size(); ++s) m_obstacles[s]->m_slot = s;
    CarvingTouched();
}

uint64_t NavMesh::carvingVersion() const {
    RefreshCarved();
    return m_carvingVersion;
}

// Every carving obstacle's transform is watched and its world position read (kept up the chain),
// so any later move of it or of one above it forgets down to it and names it as moved; the
// others' moves cannot change a disc. Obstacles coming and going have the whole list read again;
// otherwise only the obstacles touched (enabled, disabled, their settings set) and the discs on
// the moved transforms are read, and each disc that changed is refiled where it was and where it
// is, its neighbours' buried answers forgotten. The grids stay laid as they are unless a disc
// no longer fits them.
void NavMesh::RefreshCarved() const {
    if (!m_carvedStale) return;
    m_carvedStale = false;
    if (m_carvedWhole || m_wholeRefresh) {
        RefreshWhole();
        return;
    }
    bool changed = false, relay = false, rescan = false;
    for (const NavMeshObstacle* o : m_touched) changed |= Recarve(o->m_slot, true, relay, rescan);
    m_touched.clear();
    // A touched obstacle that stopped carving has left the owners; the moves below leave them be
    // (untouched, a disc keeps carving or not, so its refiling leaves the owners as they are).
    for (const Transform* t : m_moved)
        m_carvedOwners.ForEach(t, [&](uint32_t slot) { changed |= Recarve(slot, false, relay, rescan); });
    m_moved.clear();
    if (rescan) {
        m_carvedMaxRadius = 0.f;
        for (std::size_t s = 0; s < m_carved.size(); ++s)
            if (m_carving[s]) m_carvedMaxRadius = std::max(m_carvedMaxRadius, m_carved[s].r);
    }
    if (relay) {
        m_carvedGrid.File(m_carvedDiscs, m_carving, false);
        m_centreGrid.File(m_carvedDiscs, m_carving, true);
    }
    if (changed) ++m_carvingVersion;
}

std::size_t NavMesh::CarvedOwners::Home(const Transform* t) const {
    // Transforms are allocations at least 16 bytes apart: the bits above those, mixed.
    const uint64_t h = (uint64_t(reinterpret_cast<std::uintptr_t>(t)) >> 4) * 0x9e3779b97f4a7c15ull;
    return std::size_t(h >> 32) & (entries.size() - 1);
}

void NavMesh::CarvedOwners::Lay(std::size_t discs) {
    entries.assign(std::bit_ceil(std::max<std::size_t>(2 * discs, 16)), Entry{});
}

void NavMesh::CarvedOwners::Insert(const Transform* t, uint32_t slot) {
    const std::size_t mask = entries.size() - 1;
    std::size_t i = Home(t);
    while (entries[i].transform) i = (i + 1) & mask;
    entries[i] = {t, slot};
}

void NavMesh::CarvedOwners::Erase(const Transform* t, uint32_t slot) {
    const std::size_t mask = entries.size() - 1;
    std::size_t i = Home(t);
    while (entries[i].transform && !(entries[i].transform == t && entries[i].slot == slot)) i = (i + 1) & mask;
    if (!entries[i].transform) return;
    // The entries after it in its run that may stand in its place move back, so that every entry
    // stays reachable from its home without a gap.
    for (std::size_t j = (i + 1) & mask; entries[j].transform; j = (j + 1) & mask) {
        const std::size_t home = Home(entries[j].transform);
        const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (between) continue;
        entries[i] = entries[j];
        i = j;
    }
    entries[i] = Entry{};
}

bool NavMesh::CarvedOwners::Has(const Transform* t) const {
    bool any = false;
    ForEach(t, [&](uint32_t) { any = true; });
    return any;
}

template <class F>
void NavMesh::CarvedOwners::ForEach(const Transform* t, F f) const {
    if (entries.empty()) return;
    const std::size_t mask = entries.size() - 1;
    for (std::size_t i = Home(t); entries[i].transform; i = (i + 1) & mask)
        if (entries[i].transform == t) f(entries[i].slot);
}

bool NavMesh::Recarve(uint32_t s, bool touched, bool& relay, bool& rescan) const {
    const NavMeshObstacle& o = *m_obstacles[s];
    const bool was = m_carving[s] != 0;
    const bool on = touched ? o.carves() : was;
    Carver now{0.f, 0.f, 0.f};
    if (on) {
        o.transform().setCarvingWatched(true);
        o.transform().position();
        const Vector3 c = DiscCentre(o);
        now = {c.x, c.z, o.worldRadius()};
    }
    if (on == was && now == m_carved[s]) return false;
    const Disc old = m_carvedDiscs[s];
    const Disc disc{now.x, now.z, now.r, now.r, 0.0, s};
    // Gathering reaches stay wide enough for every disc while it changes; made exact after.
    if (on) m_carvedMaxRadius = std::max(m_carvedMaxRadius, now.r);
    if (was) {
        LogChange(old);
        ForgetBuriedNear(old, kBuriedYes);
        m_carvedGrid.Erase(s);
        m_centreGrid.Erase(s);
        if (old.inner >= m_carvedMaxRadius && !(on && now.r >= m_carvedMaxRadius)) rescan = true;
    }
    m_carved[s] = now;
    m_carving[s] = on ? 1 : 0;
    m_carvedDiscs[s] = disc;
    if (on) {
        if (!m_carvedGrid.Insert(s, disc)) relay = true;
        if (!m_centreGrid.Insert(s, disc)) relay = true;
        ForgetBuriedNear(disc, kBuriedNo);
        LogChange(disc);
    }
    m_buried[s] = kBuriedUnknown;
    if (on != was) {
        if (on) {
            const Transform* t = &o.transform();  // it carves: it has its object
            m_carvedOwners.Insert(t, s);
            m_carvedTransform[s] = t;
        } else {
            const Transform* t = m_carvedTransform[s];
            m_carvedTransform[s] = nullptr;
            m_carvedOwners.Erase(t, s);
            // Another carving obstacle on the same transform keeps it watched.
            if (!m_carvedOwners.Has(t) && o.object()) o.transform().setCarvingWatched(false);
        }
    }
    return true;
}

void NavMesh::ForgetBuriedNear(const Disc& d, uint8_t answer) const {
    constexpr float kRimOut = 1.0001f;
    const float half = d.inner + m_carvedMaxRadius * kRimOut + BoxMargin(m_centreGrid.cell) + 1e-3f;
    m_neighbours.clear();
    m_centreGrid.Within(d.x - half, d.z - half, d.x + half, d.z + half, m_neighbours);
    for (const uint32_t j : m_neighbours) {
        if (m_buried[j] != answer) continue;
        // A rim stays buried while the discs that bury it stay as they are.
        if (answer == kBuriedYes) {
            const Buriers& by = m_buriedBy[j];
            if (by[0] != DiscGrid::kNone && std::find(by.begin(), by.end(), d.index) == by.end()) continue;
        }
        // Buried(j) counts a disc only where it covers part of j's rim: its centre nearer than
        // j's rim and its radius together.
        const Disc& b = m_carvedDiscs[j];
        const double dx = double(b.x) - d.x, dz = double(b.z) - d.z;
        const double reach = double(b.inner) * kRimOut + double(d.inner) + 1e-3;
        if (dx * dx + dz * dz < reach * reach) m_buried[j] = kBuriedUnknown;
    }
}

void NavMesh::RefreshWhole() const {
    m_carvedWhole = false;
    m_moved.clear();
    m_touched.clear();
    const std::size_t n = m_obstacles.size();
    std::vector<Carver>& next = m_carvedNext;
    std::vector<uint8_t>& nextOn = m_carvingNext;
    next.assign(n, Carver{0.f, 0.f, 0.f});
    nextOn.assign(n, 0);
    m_carvedOwners.Lay(n);
    m_carvedTransform.assign(n, nullptr);
    for (const NavMeshObstacle* o : m_obstacles)
        if (o->object()) o->transform().setCarvingWatched(false);
    for (uint32_t s = 0; s < n; ++s) {
        const NavMeshObstacle* o = m_obstacles[s];
        if (!o->carves()) continue;
        o->transform().setCarvingWatched(true);
        o->transform().position();
        const Vector3 c = DiscCentre(*o);
        m_carvedOwners.Insert(&o->transform(), s);
        m_carvedTransform[s] = &o->transform();
        next[s] = {c.x, c.z, o->worldRadius()};
        nextOn[s] = 1;
    }
    if (next == m_carved && nextOn == m_carving) return;
    // The version follows the discs in their order, not the obstacles they stand for: one that
    // does not carve coming or going moves it not.
    bool same = true;
    std::size_t k = 0;
    for (std::size_t s = 0; s < m_carved.size() && same; ++s) {
        if (!m_carving[s]) continue;
        while (k < n && !nextOn[k]) ++k;
        same = k < n && next[k] == m_carved[s];
        ++k;
    }
    while (same && k < n && !nextOn[k]) ++k;
    if (!same || k < n) {
        ++m_carvingVersion;
        ForgetChanges();
    }
    m_carved.swap(next);
    m_carving.swap(nextOn);
    m_carvedDiscs.clear();
    m_carvedMaxRadius = 0.f;
    for (uint32_t s = 0; s < n; ++s) {
        const Carver& d = m_carved[s];
        m_carvedDiscs.push_back({d.x, d.z, d.r, d.r, 0.0, s});
        if (m_carving[s]) m_carvedMaxRadius = std::max(m_carvedMaxRadius, d.r);
    }
    m_carvedGrid.File(m_carvedDiscs, m_carving, false);
    m_centreGrid.File(m_carvedDiscs, m_carving, true);
    m_buried.assign(n, kBuriedUnknown);
    m_buriedBy.resize(n);
}

// Changes are stamped with the version the refresh under way brings. A change pushed out of the
// log leaves the look-ups made before it unknown.
void NavMesh::LogChange(const Disc& d) const {
    CarvingChange& slot = m_changes[m_changeCount % kChangeLog];
    if (m_changeCount >= kChangeLog) m_changesKnownFrom = std::max(m_changesKnownFrom, slot.version);
    slot = {m_carvingVersion + 1, d.x, d.z, d.inner};
    ++m_changeCount;
}

bool NavMesh::CarvingSameNear(uint64_t since, const Vector3& source, float answered) const {
    RefreshCarved();
    if (since == m_carvingVersion) return true;
    if (since < m_changesKnownFrom || since > m_carvingVersion) return false;
    // Far above the rounding of a try's distance, as the search's own skipping margin is; the
    // rims are the search's, a hair outside their discs.
    constexpr double kRimOut = 1.0001;
    const double bound = double(answered) * (1.0 + 1e-4) + 1e-3;
    const std::size_t kept = std::min(m_changeCount, kChangeLog);
    for (std::size_t k = 1; k <= kept; ++k) {
        const CarvingChange& c = m_changes[(m_changeCount - k) % kChangeLog];
        if (c.version <= since) break;
        const double dx = double(source.x) - c.x, dz = double(source.z) - c.z;
        if (std::sqrt(dx * dx + dz * dz) - double(c.r) * kRimOut <= bound) return false;
    }
    return true;
}

namespace {
// What changed is noted within the room made for the obstacles; past it the whole list is read
// again.
template <class T>
void NoteChange(std::vector<T>& changes, T what, bool& stale, bool& whole) {
    stale = true;
    if (whole) return;
    if (changes.size() < changes.capacity())
        changes.push_back(what);
    else
        whole = true;
}
}  // namespace

void NavMesh::CarvingMoved(const Transform* t) { NoteChange(m_moved, t, m_carvedStale, m_carvedWhole); }

void NavMesh::CarvingTouched(const NavMeshObstacle* o) { NoteChange(m_touched, o, m_carvedStale, m_carvedWhole); }

// A try on a rim lies on the rim taken a hair outside its disc, to within far less than kOnRim;
// a place is counted inside a disc by a float distance, true to far less than kInside. A rim whose
// every point within kOnRim of it is nearer than kInside inside another disc's edge can give no
// free try (a disc that covers it but is out of a look-up's reach covers only places beyond it).
bool NavMesh::Buried(uint32_t i) const {
    const uint8_t known = m_buried[i];
    return known != kBuriedUnknown ? known == kBuriedYes : JudgeBuried(i);
}

bool NavMesh::JudgeBuried(uint32_t i) const {
    constexpr float kRimOut = 1.0001f;
    constexpr double kOnRim = 1e-3, kInside = 1e-3;
    // Directions around the rim as a pseudo-angle in [0, 4): monotone in the angle, no trigonometry.
    auto turn = [](double x, double z) {
        const double t = z / (std::fabs(x) + std::fabs(z));
        return x >= 0.0 ? (z >= 0.0 ? t : 4.0 + t) : 2.0 - t;
    };
    constexpr double kWhole = 4.0;
    const Disc& a = m_carvedDiscs[i];
    const double rim = double(a.inner * kRimOut);
    bool buried = false;
    m_arcs.clear();
    m_neighbours.clear();
    const float reach = float(rim) + m_carvedMaxRadius + BoxMargin(m_centreGrid.cell) + 1e-3f;
    m_centreGrid.Within(a.x - reach, a.z - reach, a.x + reach, a.z + reach, m_neighbours);
    // Each disc that reaches over the rim covers an arc of it. Most rims in a crowd are buried
    // many times over: the sixty-four equal pieces of the turn that lie wholly within some arc
    // are marked as the arcs come, and once they are all marked the arcs cover the rim, whatever
    // the discs not yet looked at; otherwise the arcs are swept in order.
    constexpr double kPieces = 64.0 / kWhole;
    uint64_t marked = 0;
    auto pieces = [&](double from, double to) -> uint64_t {
        // The ends are turns in [0, 4], so the pieces' bounds are rounded by conversion alone.
        const double f = from * kPieces;
        int first = int(f);
        if (double(first) < f) ++first;
        const int end = int(to * kPieces);
        if (end <= first) return 0;
        const uint64_t upToEnd = end >= 64 ? ~uint64_t(0) : (uint64_t(1) << end) - 1;
        return upToEnd & ~((uint64_t(1) << first) - 1);
    };
    Buriers& by = m_buriedBy[i];
    by.fill(DiscGrid::kNone);
    m_addedPieces.clear();
    for (const uint32_t j : m_neighbours) {
        if (j == i) continue;
        const Disc& b = m_carvedDiscs[j];
        const double cover = double(b.inner) - kInside - kOnRim;
        if (cover <= 0.0) continue;
        const double dx = double(b.x) - a.x, dz = double(b.z) - a.z;
        // Most of a crowd's neighbours come nowhere near the rim: passed by without the root (the
        // margin keeps every one the test below would take).
        const double apart = dx * dx + dz * dz, touch = rim + cover;
        if (apart > touch * touch * (1.0 + 1e-9)) continue;
        const double dd = std::sqrt(apart);
        if (dd + rim < cover) {
            buried = true;
            by[0] = j;
            break;
        }
        if (dd < 1e-9 || dd >= rim + cover || rim >= dd + cover) continue;
        // The arc's ends: the way to b turned either way by the half angle (cosine c), narrowed
        // a hair against rounding.
        const double c = std::min(1.0, (rim * rim + dd * dd - cover * cover) / (2.0 * rim * dd) + 1e-9);
        const double sn = std::sqrt(std::max(0.0, 1.0 - c * c));
        if (sn <= 0.0) continue;
        const double ux = dx / dd, uz = dz / dd;
        const double from = turn(ux * c + uz * sn, uz * c - ux * sn);
        const double to = turn(ux * c - uz * sn, uz * c + ux * sn);
        uint64_t arc;
        if (to < from) {
            m_arcs.push_back({from, kWhole});
            m_arcs.push_back({0.0, to});
            arc = pieces(from, kWhole) | pieces(0.0, to);
        } else {
            m_arcs.push_back({from, to});
            arc = pieces(from, to);
        }
        if (arc & ~marked) m_addedPieces.push_back({j, arc});
        marked |= arc;
        if (marked == ~uint64_t(0)) {
            buried = true;
            // Taken back from the last, the discs that still add pieces cover the rim between
            // them; often only a few of those that added some as they came.
            uint64_t covered = 0;
            std::size_t n = 0;
            for (auto it = m_addedPieces.rbegin(); it != m_addedPieces.rend() && covered != ~uint64_t(0); ++it) {
                if (!(it->second & ~covered)) continue;
                if (n == kBuriers) {
                    n = 0;
                    break;
                }
                covered |= it->second;
                by[n++] = it->first;
            }
            if (n == 0) by.fill(DiscGrid::kNone);
            break;
        }
    }
    if (!buried && !m_arcs.empty()) {
        std::sort(m_arcs.begin(), m_arcs.end());
        double covered = 0.0;
        for (const auto& [from, to] : m_arcs) {
            if (from > covered) break;
            covered = std::max(covered, to);
        }
        buried = covered >= kWhole;
    }
    m_buried[i] = buried ? kBuriedYes : kBuriedNo;
    return buried;
}

bool NavMesh::Carved(const Vector3& p) const {
    RefreshCarved();
    return m_carvedGrid.Inside(m_carvedDiscs, p.x, p.z);
}

bool NavMesh::RimBuried(const NavMeshObstacle& o) const {
    RefreshCarved();
    const uint32_t s = o.m_slot;
    if (s >= m_carving.size() || m_obstacles[s] != &o || !m_carving[s]) return false;
    return Buried(s);
}

void NavMesh::LayTriangles() {
    m_triangles.clear();
    for (const NavPolygon& poly : m_polygons) {
        if (poly.points.size() < 3) continue;
        for (std::size_t i = 1; i + 1 < poly.points.size(); ++i) {
            const Vector3 a = poly.points[0], b = poly.points[i], c = poly.points[i + 1];
            const float bzcz = b.z - c.z, cxbx = c.x - b.x, czaz = c.z - a.z, axcx = a.x - c.x;
            const float det = bzcz * axcx + cxbx * (a.z - c.z);
            // A triangle without area admits no point.
            if (std::fabs(det) < 1e-12f) continue;
            HeightTriangle t;
            t.w1x = bzcz / det;
            t.w1z = cxbx / det;
            t.w2x = czaz / det;
            t.w2z = axcx / det;
            t.cx = c.x;
            t.cz = c.z;
            t.ay = a.y;
            t.by = b.y;
            t.cy = c.y;
            t.level = a.y == b.y && b.y == c.y;
            t.areaBit = poly.area >= 0 && poly.area < 32 ? 1u << uint32_t(poly.area) : 0u;
            // The points the height test admits lie in the triangle grown about its centre by three
            // times its tolerance; the box is grown by far more, so that it turns away only points the
            // test would refuse, rounding included.
            const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
            const float z0 = std::min({a.z, b.z, c.z}), z1 = std::max({a.z, b.z, c.z});
            const float mx = (x1 - x0) * 1e-3f + 1e-3f * (1.f + std::max(std::fabs(x0), std::fabs(x1)));
            const float mz = (z1 - z0) * 1e-3f + 1e-3f * (1.f + std::max(std::fabs(z0), std::fabs(z1)));
            t.x0 = x0 - mx;
            t.x1 = x1 + mx;
            t.z0 = z0 - mz;
            t.z1 = z1 + mz;
            m_triangles.push_back(t);
        }
    }
    m_allLevel = !m_triangles.empty();
    m_levelHeight = m_allLevel ? m_triangles.front().ay : 0.f;
    for (const HeightTriangle& t : m_triangles) m_allLevel = m_allLevel && t.level && t.ay == m_levelHeight;
}

bool NavMesh::HeightAt(const Vector3& p, int areaMask, float& y) const {
    // Every walker asks this each step: the triangles' weights are laid once when the area is
    // built, and the box turns most triangles away before them.
    bool found = false;
    float best = 0.f;
    const uint32_t mask = uint32_t(areaMask);
    for (const HeightTriangle& t : m_triangles) {
        if (p.x < t.x0 || p.x > t.x1 || p.z < t.z0 || p.z > t.z1 || !(t.areaBit & mask)) continue;
        const float dx = p.x - t.cx, dz = p.z - t.cz;
        const float l1 = t.w1x * dx + t.w1z * dz;
        const float l2 = t.w2x * dx + t.w2z * dz;
        const float l3 = 1.f - l1 - l2;
        constexpr float eps = -1e-5f;
        if (l1 < eps || l2 < eps || l3 < eps) continue;
        const float h = t.level ? t.ay : l1 * t.ay + l2 * t.by + l3 * t.cy;
        if (!found || std::fabs(h - p.y) < std::fabs(best - p.y)) best = h;
        found = true;
    }
    if (found) y = best;
    return found;
}

bool NavMesh::Sample(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit();
    // The nearest point of the area, carved or not: the answer whenever it is free.
    bool found = false;
    float bestDist = std::numeric_limits<float>::max();
    Vector3 best;
    for (const NavPolygon& poly : m_polygons) {
        if (!AreaAdmitted(poly.area, areaMask) || poly.points.size() < 3) continue;
        for (std::size_t i = 1; i + 1 < poly.points.size(); ++i) {
            const Vector3 q = ClosestOnTriangle(source, poly.points[0], poly.points[i], poly.points[i + 1]);
            const float d = (q - source).magnitude();
            if (d < bestDist) {
                bestDist = d;
                best = q;
                found = true;
            }
        }
    }
    if (!found || bestDist > maxDistance) return false;
    if (!Carved(best)) {
        hit.position = best;
        hit.distance = bestDist;
        hit.mask = 1;
        hit.hit = true;
        return true;
    }
    found = SampleFree(source, maxDistance, areaMask, best, bestDist);
    if (!found) return false;
    hit.position = best;
    hit.distance = bestDist;
    hit.mask = 1;
    hit.hit = true;
    return true;
}

// The free part of the area is the walkable triangles less the carved discs, so its point nearest
// to the source lies where the source's nearest point on some boundary piece is, or where two
// pieces meet: on a disc's rim straight out from the source, where two rims cross, where a rim
// crosses a triangle's edge, at an edge's point nearest the source, or at a corner. Every such
// place is tried and the nearest free one wins; rims are taken a hair outside their discs so that
// the point found is outside them, however the rounding falls. The order of the tries is fixed, so
// equal distances always resolve the same way.
//
// Only rims that come nearer the source than the answer can give it, so the search starts with
// the discs close by and widens: once the best place among their tries is nearer than every rim
// left out (with the margin that lets a rim be skipped below), the rims left out could only have
// given places farther away, and the answer is the one all of them would give, ties included
// (the tries kept keep their order). The free test always counts every disc in reach.
bool NavMesh::SampleFree(const Vector3& source, float maxDistance, int areaMask, Vector3& best, float& bestDist) const {
    RefreshCarved();
    // The plain search is the one the kept answers are checked against: it always searches.
    if (m_plainSearch) return SearchFree(source, maxDistance, areaMask, best, bestDist);
    // The same question bit for bit, asked of the same area and of discs the same near the source
    // (none that came, went or changed since comes within the answer's distance, or the reach
    // when there was none), has the same answer.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (FreeAnswer& a : m_freeAnswers)
        if (a.version != 0 && same(a.source.x, source.x) && same(a.source.z, source.z) && same(a.source.y, source.y) &&
            same(a.maxDistance, maxDistance) && a.areaMask == areaMask &&
            CarvingSameNear(a.version, source, a.found ? a.bestDist : maxDistance)) {
            a.version = m_carvingVersion;
            best = a.best;
            bestDist = a.bestDist;
            return a.found;
        }
    const bool found = SearchFree(source, maxDistance, areaMask, best, bestDist);
    m_freeAnswers[m_freeAnswerNext] = {m_carvingVersion, source, maxDistance, areaMask, found, best, bestDist};
    m_freeAnswerNext = (m_freeAnswerNext + 1) % kFreeAnswers;
    return found;
}

bool NavMesh::SearchFree(const Vector3& source, float maxDistance, int areaMask, Vector3& best, float& bestDist) const {
    // No disc in reach has its rim farther than this: past it the search takes them all.
    const double everything = double(maxDistance) * (1.0 + 1e-5) + 1e-3;
    double reach = m_plainSearch ? everything : std::max(double(m_carvedMaxRadius), 0.5);
    // Each widening adds the discs whose rims the wider reach takes in, and only their tries:
    // those of the discs already gathered were made, and the best among them stands.
    FreeBest found;
    m_discs.clear();
    m_tried.clear();
    double gathered = -std::numeric_limits<double>::infinity();
    for (;;) {
        const bool whole = reach >= everything;
        const std::size_t from = m_discs.size();
        const double upTo = whole ? std::numeric_limits<double>::infinity() : reach;
        GatherDiscs(source, maxDistance, gathered, upTo);
        SampleAmong(source, maxDistance, areaMask, from, found);
        gathered = upTo;
        best = found.at;
        bestDist = found.dist;
        if (whole) return found.found;
        if (found.found) {
            const double bound = double(found.dist) * (1.0 + 1e-5) + 1e-4;
            if (bound <= reach) return true;
            reach = bound;
        } else {
            reach *= 2.0;
        }
    }
}

void NavMesh::GatherDiscs(const Vector3& source, float maxDistance, double rimFrom, double rimReach) const {
    constexpr float kRimOut = 1.0001f;
    std::vector<Disc>& discs = m_discs;
    auto take = [&](uint32_t i) {
        const Carver& k = m_carved[i];
        const Vector3 c(k.x, 0.f, k.z);
        const float r = k.r;
        // A rim wholly out of reach bounds nothing the answer could touch.
        if (HorizontalDistance(source, c) - r > maxDistance) return;
        const double gx = double(source.x) - c.x, gz = double(source.z) - c.z;
        const double gap = std::sqrt(gx * gx + gz * gz) - double(r * kRimOut);
        if (gap > rimReach || gap <= rimFrom) return;
        discs.push_back({c.x, c.z, r, r * kRimOut, gap, i});
    };
    if (std::isinf(rimReach)) {
        for (uint32_t i = 0; i < m_carved.size(); ++i)
            if (m_carving[i]) take(i);
        return;
    }
    // A rim within the reach has its centre within the reach and a radius of the source.
    const float half = float(rimReach) + m_carvedMaxRadius * kRimOut + BoxMargin(m_centreGrid.cell) + 1e-3f;
    m_gathered.clear();
    m_centreGrid.Within(source.x - half, source.z - half, source.x + half, source.z + half, m_gathered);
    // In the grid's order: every try's key is its own, so the answer does not depend on it.
    for (const uint32_t i : m_gathered) take(i);
}

void NavMesh::SampleAmong(const Vector3& source, float maxDistance, int areaMask, std::size_t from, FreeBest& found) const {
    const std::vector<Disc>& discs = m_discs;
    // Free means outside every disc in reach, gathered or not.
    auto inReach = [&](const Disc& d) { return !(HorizontalDistance(source, Vector3(d.x, 0.f, d.z)) - d.inner > maxDistance); };
    // Tries are made nearest rim first, but the answer is the one the fixed order below gives:
    // of equally near places the one whose key (the try's place in that order) is least.
    float& bestDist = found.dist;
    uint64_t& bestKey = found.key;
    auto tryAt = [&](double x, double z, uint64_t key) {
        const float fx = float(x), fz = float(z);
        const float dx = fx - source.x, dz = fz - source.z;
        const float flat = std::sqrt(dx * dx + dz * dz);
        if (flat > maxDistance || flat > bestDist || (flat == bestDist && key > bestKey)) return;
        // Most places tried in a crowd are carved: that test comes first.
        if (m_carvedGrid.InsideKept(m_carvedDiscs, fx, fz, inReach)) return;
        Vector3 p(fx, source.y, fz);
        float h;
        if (!HeightAt(p, areaMask, h)) return;
        p.y = h;
        const float d = (p - source).magnitude();
        if (d > maxDistance || d > bestDist || (d == bestDist && key > bestKey)) return;
        found.at = p;
        bestDist = d;
        bestKey = key;
        found.found = true;
    };
    // The order: every rim straight out, in obstacle order; then where two rims cross, by pair in
    // obstacle order; then the triangles' edges, each its corner, its point nearest the source
    // and where the rims cross it, by rim in obstacle order. A try's key is its place in that
    // order whichever discs are gathered.
    auto rimKey = [](uint32_t i, uint32_t way) { return (uint64_t(i) << 4) | way; };
    auto crossKey = [](uint32_t i, uint32_t j, uint32_t side) {
        return (uint64_t(1) << 62) | (uint64_t(i) << 31) | (uint64_t(j) << 1) | side;
    };
    auto edgeKey = [](uint64_t edge, uint64_t kind, uint32_t disc, uint32_t root) {
        return (uint64_t(3) << 62) | (edge << 35) | (kind << 33) | (uint64_t(disc) << 1) | root;
    };
    // A rim none of whose points can beat the best so far gives no try that could win; the margin
    // covers the rounding of a try's float coordinates, so nothing skipped would have been taken.
    auto beyondBest = [&](const Disc& d) { return d.gap > double(bestDist) * (1.0 + 1e-5) + 1e-4; };
    // The discs gathered this time nearest rim first (all farther than those gathered before).
    m_byGap.resize(discs.size() - from);
    for (uint32_t k = 0; k < m_byGap.size(); ++k) m_byGap[k] = uint32_t(from) + k;
    if (!m_plainSearch)
        std::sort(m_byGap.begin(), m_byGap.end(), [&](uint32_t x, uint32_t y) {
            return discs[x].gap < discs[y].gap || (discs[x].gap == discs[y].gap && x < y);
        });
    // The rims that may still give the answer, in turn. Taken nearest rim first, the first rim
    // beyond the best ends the pass (every rim after it is as far, and so is every crossing on
    // it); in the plain order such a rim is only passed over.
    auto eachRim = [&](auto&& visit) {
        for (const uint32_t k : m_byGap) {
            const Disc& d = discs[k];
            if (beyondBest(d)) {
                if (m_plainSearch) continue;
                break;
            }
            if (!m_plainSearch && Buried(d.index)) continue;
            visit(k, d);
        }
    };
    // Rims straight out from the source first, as the order has them: the best they give prunes
    // most crossings. From a disc's very centre every way out is as short, so a few fixed ones
    // are tried (the crossings find the rest of a rim that is free).
    eachRim([&](uint32_t, const Disc& a) {
        const double dx = double(source.x) - a.x, dz = double(source.z) - a.z;
        const double len = std::sqrt(dx * dx + dz * dz);
        if (len > 1e-9) {
            tryAt(a.x + dx / len * a.rim, a.z + dz / len * a.rim, rimKey(a.index, 0));
        } else {
            constexpr int kWays = 8;
            for (int w = 0; w < kWays; ++w) {
                const double ang = 2.0 * 3.14159265358979323846 * w / kWays;
                tryAt(a.x + std::cos(ang) * a.rim, a.z + std::sin(ang) * a.rim, rimKey(a.index, uint32_t(w)));
            }
        }
    });
    // Then where two rims cross, each pair met when the farther of its rims comes up (the rims
    // tried in earlier widenings are still in the list).
    eachRim([&](uint32_t k, const Disc& a) {
        // Where it crosses a rim tried before it.
        for (const uint32_t m : m_tried) {
            const bool kFirst = a.index < discs[m].index;
            const Disc& lo = kFirst ? a : discs[m];
            const Disc& hi = kFirst ? discs[m] : a;
            const double ex = hi.x - lo.x, ez = hi.z - lo.z;
            const double dd = std::sqrt(ex * ex + ez * ez);
            if (dd < 1e-9 || dd > lo.rim + hi.rim || dd < std::fabs(double(lo.rim) - hi.rim)) continue;
            const double along = (double(lo.rim) * lo.rim - double(hi.rim) * hi.rim + dd * dd) / (2.0 * dd);
            const double side = std::sqrt(std::max(0.0, double(lo.rim) * lo.rim - along * along));
            const double mx = lo.x + ex * along / dd, mz = lo.z + ez * along / dd;
            tryAt(mx - ez * side / dd, mz + ex * side / dd, crossKey(lo.index, hi.index, 0));
            tryAt(mx + ez * side / dd, mz - ex * side / dd, crossKey(lo.index, hi.index, 1));
        }
        m_tried.push_back(k);
    });
    // The triangles' edges and corners, and where the rims cross the edges: last in the order,
    // and in order among themselves, so only a nearer place displaces the best. The corners and
    // the nearest points are the same at every widening, and tried at the first.
    const bool first = from == 0;
    uint64_t edge = 0;
    for (const NavPolygon& poly : m_polygons) {
        if (!AreaAdmitted(poly.area, areaMask) || poly.points.size() < 3) continue;
        for (std::size_t i = 1; i + 1 < poly.points.size(); ++i) {
            const Vector3* corner[3] = {&poly.points[0], &poly.points[i], &poly.points[i + 1]};
            for (int e = 0; e < 3; ++e, ++edge) {
                const Vector3& p0 = *corner[e];
                const Vector3& p1 = *corner[(e + 1) % 3];
                const double ux = double(p1.x) - p0.x, uz = double(p1.z) - p0.z;
                const double uu = ux * ux + uz * uz;
                if (first) tryAt(p0.x, p0.z, edgeKey(edge, 0, 0, 0));
                if (uu < 1e-12) continue;
                if (first) {
                    const double t = std::clamp(((double(source.x) - p0.x) * ux + (double(source.z) - p0.z) * uz) / uu, 0.0, 1.0);
                    tryAt(p0.x + ux * t, p0.z + uz * t, edgeKey(edge, 1, 0, 0));
                }
                for (std::size_t k = from; k < discs.size(); ++k) {
                    const Disc& d = discs[k];
                    if (beyondBest(d) || (!m_plainSearch && Buried(d.index))) continue;
                    // |p0 + u t - c|^2 = r^2
                    const double fx = double(p0.x) - d.x, fz = double(p0.z) - d.z;
                    const double b = fx * ux + fz * uz;
                    const double c = fx * fx + fz * fz - double(d.rim) * d.rim;
                    const double disc = b * b - uu * c;
                    if (disc < 0.0) continue;
                    const double root = std::sqrt(disc);
                    uint32_t which = 0;
                    for (const double s : {(-b - root) / uu, (-b + root) / uu}) {
                        if (s >= 0.0 && s <= 1.0) tryAt(p0.x + ux * s, p0.z + uz * s, edgeKey(edge, 2, d.index, which));
                        ++which;
                    }
                }
            }
        }
    }
}

// Each disc is filed in every cell its rim's box (with a margin for rounding) touches, so a point
// inside a disc finds it in the point's own cell, and two rims that may meet share a cell. Cells
// are clamped alike in filing and in looking up, so that holds wherever the grid lies.

int NavMesh::DiscGrid::CellX(float x) const { return std::clamp(int(std::floor((x - x0) / cell)), 0, nx - 1); }
int NavMesh::DiscGrid::CellZ(float z) const { return std::clamp(int(std::floor((z - z0) / cell)), 0, nz - 1); }

void NavMesh::DiscGrid::File(const std::vector<Disc>& discs, const std::vector<uint8_t>& on, bool centres) {
    byCentre = centres;
    head.clear();
    nodes.clear();
    spare = kNone;
    filed.assign(discs.size(), Cells{1, 0, 1, 0});
    nx = nz = 0;
    bool any = false;
    float minX = 0.f, maxX = 0.f, minZ = 0.f, maxZ = 0.f, rim = 0.f;
    for (std::size_t i = 0; i < discs.size(); ++i) {
        if (!on[i]) continue;
        const Disc& d = discs[i];
        if (!any) {
            minX = maxX = d.x;
            minZ = maxZ = d.z;
            any = true;
        }
        minX = std::min(minX, d.x - d.rim);
        maxX = std::max(maxX, d.x + d.rim);
        minZ = std::min(minZ, d.z - d.rim);
        maxZ = std::max(maxZ, d.z + d.rim);
        rim = std::max(rim, d.rim);
    }
    if (!any) return;
    const float extent = std::max(maxX - minX, maxZ - minZ);
    cell = std::max({2.f * rim, extent / float(kMaxGridCells), 1e-3f});
    const float margin = BoxMargin(cell);
    x0 = minX - 2.f * margin;
    z0 = minZ - 2.f * margin;
    nx = std::min(kMaxGridCells, int((maxX - x0 + 2.f * margin) / cell) + 1);
    nz = std::min(kMaxGridCells, int((maxZ - z0 + 2.f * margin) / cell) + 1);
    head.assign(std::size_t(nx) * std::size_t(nz), kNone);
    for (uint32_t i = 0; i < discs.size(); ++i)
        if (on[i]) Insert(i, discs[i]);
}

bool NavMesh::DiscGrid::Insert(uint32_t i, const Disc& d) {
    if (nx == 0) return false;
    const float w = byCentre ? 0.f : d.rim + BoxMargin(cell);
    const float fx0 = std::floor((d.x - w - x0) / cell), fx1 = std::floor((d.x + w - x0) / cell);
    const float fz0 = std::floor((d.z - w - z0) / cell), fz1 = std::floor((d.z + w - z0) / cell);
    const bool fits = fx0 >= 0.f && fz0 >= 0.f && fx1 <= float(nx - 1) && fz1 <= float(nz - 1) && 2.f * d.rim <= cell;
    const Cells c{int16_t(CellX(d.x - w)), int16_t(CellX(d.x + w)), int16_t(CellZ(d.z - w)), int16_t(CellZ(d.z + w))};
    filed[i] = c;
    for (int cz = c.az; cz <= c.bz; ++cz)
        for (int cx = c.ax; cx <= c.bx; ++cx) {
            uint32_t& first = head[std::size_t(cz) * std::size_t(nx) + std::size_t(cx)];
            uint32_t k;
            if (spare != kNone) {
                k = spare;
                spare = nodes[k].next;
                nodes[k] = {i, first};
            } else {
                k = uint32_t(nodes.size());
                nodes.push_back({i, first});
            }
            first = k;
        }
    return fits;
}

void NavMesh::DiscGrid::Erase(uint32_t i) {
    const Cells c = filed[i];
    for (int cz = c.az; cz <= c.bz; ++cz)
        for (int cx = c.ax; cx <= c.bx; ++cx) {
            uint32_t* link = &head[std::size_t(cz) * std::size_t(nx) + std::size_t(cx)];
            while (*link != kNone && nodes[*link].disc != i) link = &nodes[*link].next;
            if (*link == kNone) continue;
            const uint32_t k = *link;
            *link = nodes[k].next;
            nodes[k].next = spare;
            spare = k;
        }
    filed[i] = Cells{1, 0, 1, 0};
}

template <class Keep>
bool NavMesh::DiscGrid::InsideKept(const std::vector<Disc>& discs, float x, float z, Keep keep) const {
    if (nx == 0) return false;
    // Cells are clamped alike here and in filing, so a point beyond the grid finds the edge cell.
    const std::size_t c = std::size_t(CellZ(z)) * std::size_t(nx) + std::size_t(CellX(x));
    const Vector3 p(x, 0.f, z);
    for (uint32_t k = head[c]; k != kNone; k = nodes[k].next) {
        const Disc& d = discs[nodes[k].disc];
        if (HorizontalDistance(p, Vector3(d.x, 0.f, d.z)) < d.inner && keep(d)) return true;
    }
    return false;
}

bool NavMesh::DiscGrid::Inside(const std::vector<Disc>& discs, float x, float z) const {
    return InsideKept(discs, x, z, [](const Disc&) { return true; });
}

void NavMesh::DiscGrid::Within(float ax, float az, float bx, float bz, std::vector<uint32_t>& out) const {
    if (nx == 0) return;
    const int cx0 = CellX(ax), cx1 = CellX(bx), cz0 = CellZ(az), cz1 = CellZ(bz);
    for (int cz = cz0; cz <= cz1; ++cz)
        for (int cx = cx0; cx <= cx1; ++cx)
            for (uint32_t k = head[std::size_t(cz) * std::size_t(nx) + std::size_t(cx)]; k != kNone; k = nodes[k].next)
                out.push_back(nodes[k].disc);
}

bool NavMesh::Place(const Vector3& p, float maxDistance, int areaMask, Vector3& out) const {
    float h;
    if (HeightAt(p, areaMask, h) && !Carved(p) && std::fabs(h - p.y) <= maxDistance) {
        out = Vector3(p.x, h, p.z);
        return true;
    }
    NavMeshHit hit;
    if (!Sample(p, hit, maxDistance, areaMask)) return false;
    out = hit.position;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    return instance().Sample(source, hit, maxDistance, areaMask);
}

void NavMesh::Step(float dt) {
    ++m_steps;
    // An agent's step may make or destroy agents. One made waits for the next step (it comes after
    // the places walked); one destroyed leaves its place empty (see Remove). A copy of
    // the list with a handle each would read every agent's handle slot: in a large battle, one
    // more wait on memory for each agent.
    m_stepping = true;
    const std::size_t n = m_agents.size();
    for (std::size_t w = 0; w * 64 < n; ++w) {
        uint64_t word = m_agentsOn[w];
        while (word) {
            const unsigned bit = unsigned(__builtin_ctzll(word));
            const std::size_t i = w * 64 + bit;
            if (i >= n) break;
            if (NavMeshAgent* a = m_agents[i]) a->StepAgent(dt);
            // The places after this one as they are now: a step may switch later agents on or off.
            word = bit == 63 ? 0 : m_agentsOn[w] & (~uint64_t(0) << (bit + 1));
        }
    }
    m_stepping = false;
    if (2 * m_agentHoles > m_agents.size()) RenumberAgents();
}

// ---- agents ----

NavMeshAgent::NavMeshAgent() : m_serial(g_nextAgentSerial++) { NavMesh::instance().Add(this); }

NavMeshAgent::~NavMeshAgent() { NavMesh::instance().Remove(this); }

bool NavMeshAgent::isOnNavMesh() const {
    if (!isActiveAndEnabled()) return false;
    const NavMesh& mesh = NavMesh::instance();
    if (mesh.empty()) return true;
    float y;
    return mesh.HeightAt(nextPosition(), areaMask, y);
}

Vector3 NavMeshAgent::nextPosition() const {
    if (updatePosition || !m_simValid) return object() ? transform().position() : m_simPosition;
    return m_simPosition;
}

float NavMeshAgent::remainingDistance() const {
    if (m_pending) return std::numeric_limits<float>::infinity();
    return m_remaining;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) return false;
    Vector3 dest = target;
    const NavMesh& mesh = NavMesh::instance();
    // A destination off the area goes to the nearest walkable point within the agent's size.
    if (!mesh.empty() && !mesh.Place(target, std::max(radius, height) * 2.f, areaMask, dest)) {
        // The order was for somewhere else now: walking on to the old destination would carry
        // the agent where nobody sends it, so it stands and its path is marked broken.
        ResetPath();
        m_destination = target;
        m_status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    m_destination = dest;
    m_status = NavMeshPathStatus::PathComplete;
    m_pending = true;
    m_hasPath = false;
    if (!NavMesh::instance().pathsHeld()) {
        m_pending = false;
        m_hasPath = true;
        m_remaining = (dest - nextPosition()).magnitude();
    }
    return true;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    Vector3 p = position;
    const NavMesh& mesh = NavMesh::instance();
    if (!mesh.empty() && !mesh.Place(position, std::max(radius, height) * 2.f, areaMask, p)) return false;
    if (object()) transform().setPosition(p);
    m_simPosition = p;
    m_simValid = true;
    ResetPath();
    // Placed on the area, the agent has no broken path any more.
    m_status = NavMeshPathStatus::PathComplete;
    return true;
}

void NavMeshAgent::ResetPath() {
    m_pending = false;
    m_hasPath = false;
    m_remaining = 0.f;
    m_velocity = Vector3();
    m_speedNow = 0.f;
}

void NavMeshAgent::OnEnable() { NavMesh::instance().SetAgentOn(this, true); }

void NavMeshAgent::OnDisable() {
    NavMesh::instance().SetAgentOn(this, false);
    ResetPath();
}

void NavMeshAgent::StepAgent(float dt) {
    if (!isActiveAndEnabled()) return;
    if (!m_simValid || updatePosition) {
        m_simPosition = transform().position();
        m_simValid = true;
    }
    if (m_pending) {
        if (NavMesh::instance().pathsHeld()) return;
        m_pending = false;
        m_hasPath = true;
        m_remaining = (m_destination - m_simPosition).magnitude();
    }
    if (!m_hasPath || isStopped) return;
    const Vector3 to = m_destination - m_simPosition;
    const float dist = to.magnitude();
    if (dist <= 0.f) {
        m_remaining = 0.f;
        m_velocity = Vector3();
        m_speedNow = 0.f;
        return;
    }
    float v = std::min(speed, m_speedNow + acceleration * dt);
    if (v < 0.f) v = 0.f;
    const float step = v * dt;
    const Vector3 dir = to / dist;
    Vector3 next;
    if (step >= dist) {
        next = m_destination;
        m_remaining = 0.f;
        m_velocity = Vector3();
        m_speedNow = 0.f;
    } else {
        next = m_simPosition + dir * step;
        // From a level area's height toward a point at that height, the step stays at it (its
        // direction has no height), which is all the height test could answer: a lobby's crowd
        // walks a flat floor.
        const NavMesh& mesh = NavMesh::instance();
        float h;
        if (!(m_destination.y == m_simPosition.y && mesh.allLevelAt(m_simPosition.y)) && mesh.HeightAt(next, areaMask, h))
            next.y = h;
        // The step is along the straight line to the destination, so what is left is the rest of it.
        m_remaining = dist - step;
        m_velocity = dir * v;
        m_speedNow = v;
    }
    m_simPosition = next;
    if (updatePosition) transform().setPosition(next);
    if (updateRotation && (std::fabs(dir.x) > 1e-6f || std::fabs(dir.z) > 1e-6f))
        transform().setRotation(Quaternion::LookRotation(Vector3(dir.x, 0.f, dir.z)));
}

// ---- obstacles ----

NavMeshObstacle::NavMeshObstacle() { NavMesh::instance().Add(this); }

NavMeshObstacle::~NavMeshObstacle() { NavMesh::instance().Remove(this); }

float NavMeshObstacle::worldRadius() const {
    if (!object()) return m_radius;
    const Vector3 s = transform().lossyScale();
    return m_radius * std::max(std::fabs(s.x), std::fabs(s.z));
}

bool NavMeshObstacle::carves() const { return m_carving && object() && isActiveAndEnabled(); }

void NavMeshObstacle::setCenter(const Vector3& c) {
    m_center = c;
    NavMesh::instance().CarvingTouched(this);
}

void NavMeshObstacle::setRadius(float r) {
    m_radius = r;
    NavMesh::instance().CarvingTouched(this);
}

void NavMeshObstacle::setCarving(bool on) {
    m_carving = on;
    NavMesh::instance().CarvingTouched(this);
}

// Enabled and active changes reach a component through these two (destroying one too).
void NavMeshObstacle::OnEnable() { NavMesh::instance().CarvingTouched(this); }
void NavMeshObstacle::OnDisable() { NavMesh::instance().CarvingTouched(this); }

}  // namespace eng
