#include "engine/Navigation.h"

#include <algorithm>
#include <cmath>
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

// Height of the triangle at p's x/z when p lies over it.
bool TriangleHeight(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c, float& y) {
    const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::fabs(det) < 1e-12f) return false;
    const float l1 = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / det;
    const float l2 = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / det;
    const float l3 = 1.f - l1 - l2;
    constexpr float eps = -1e-5f;
    if (l1 < eps || l2 < eps || l3 < eps) return false;
    y = l1 * a.y + l2 * b.y + l3 * c.y;
    return true;
}

bool AreaAdmitted(int area, int mask) { return area >= 0 && area < 32 && ((uint32_t(mask) >> uint32_t(area)) & 1u); }

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// ---- the area ----

NavMesh& NavMesh::instance() {
    // Never destroyed: agents of the engine's world may outlive any static at program end.
    static NavMesh* mesh = new NavMesh;
    return *mesh;
}

void NavMesh::Build(std::vector<NavPolygon> polygons) { m_polygons = std::move(polygons); }

void NavMesh::Clear() { m_polygons.clear(); }

void NavMesh::Reset() {
    m_polygons.clear();
    m_hold = false;
    m_steps = 0;
}

void NavMesh::Add(NavMeshAgent* a) { m_agents.push_back(a); }
void NavMesh::Remove(NavMeshAgent* a) { m_agents.erase(std::remove(m_agents.begin(), m_agents.end(), a), m_agents.end()); }
void NavMesh::Add(NavMeshObstacle* o) { m_obstacles.push_back(o); }
void NavMesh::Remove(NavMeshObstacle* o) {
    m_obstacles.erase(std::remove(m_obstacles.begin(), m_obstacles.end(), o), m_obstacles.end());
}

bool NavMesh::Carved(const Vector3& p) const {
    for (const NavMeshObstacle* o : m_obstacles)
        if (o->carves() && HorizontalDistance(p, o->transform().TransformPoint(o->center)) < o->worldRadius()) return true;
    return false;
}

bool NavMesh::HeightAt(const Vector3& p, int areaMask, float& y) const {
    bool found = false;
    float best = 0.f;
    for (const NavPolygon& poly : m_polygons) {
        if (!AreaAdmitted(poly.area, areaMask) || poly.points.size() < 3) continue;
        for (std::size_t i = 1; i + 1 < poly.points.size(); ++i) {
            float h;
            if (!TriangleHeight(p, poly.points[0], poly.points[i], poly.points[i + 1], h)) continue;
            if (!found || std::fabs(h - p.y) < std::fabs(best - p.y)) best = h;
            found = true;
        }
    }
    if (found) y = best;
    return found;
}

bool NavMesh::Sample(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit();
    bool found = false;
    float bestDist = std::numeric_limits<float>::max();
    Vector3 best;
    auto consider = [&](const Vector3& q) {
        const float d = (q - source).magnitude();
        if (d < bestDist) {
            bestDist = d;
            best = q;
            found = true;
        }
    };
    for (const NavPolygon& poly : m_polygons) {
        if (!AreaAdmitted(poly.area, areaMask) || poly.points.size() < 3) continue;
        for (std::size_t i = 1; i + 1 < poly.points.size(); ++i) {
            Vector3 q = ClosestOnTriangle(source, poly.points[0], poly.points[i], poly.points[i + 1]);
            if (Carved(q)) {
                // Out of the carved disc to its rim, in the direction away from its centre.
                for (const NavMeshObstacle* o : m_obstacles) {
                    if (!o->carves()) continue;
                    const Vector3 c = o->transform().TransformPoint(o->center);
                    const float r = o->worldRadius();
                    if (HorizontalDistance(q, c) >= r) continue;
                    Vector3 dir(q.x - c.x, 0.f, q.z - c.z);
                    if (dir.sqrMagnitude() < 1e-12f) dir = Vector3(source.x - c.x, 0.f, source.z - c.z);
                    if (dir.sqrMagnitude() < 1e-12f) dir = Vector3::right();
                    dir = dir.normalized();
                    const float rim = r * 1.0001f;
                    q = Vector3(c.x + dir.x * rim, q.y, c.z + dir.z * rim);
                }
                float h;
                if (Carved(q) || !HeightAt(q, areaMask, h)) continue;
                q.y = h;
            }
            consider(q);
        }
    }
    if (!found || bestDist > maxDistance) return false;
    hit.position = best;
    hit.distance = bestDist;
    hit.mask = 1;
    hit.hit = true;
    return true;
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
    // An agent's step may destroy objects; walk over a snapshot, checking each is still here.
    std::vector<Ref<Component>>& order = m_stepOrder;
    order.assign(m_agents.begin(), m_agents.end());
    for (const auto& r : order)
        if (auto* a = static_cast<NavMeshAgent*>(r.get())) a->StepAgent(dt);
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
}

void NavMeshAgent::OnDisable() { ResetPath(); }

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
        return;
    }
    float v = std::min(speed, m_velocity.magnitude() + acceleration * dt);
    if (v < 0.f) v = 0.f;
    const float step = v * dt;
    const Vector3 dir = to / dist;
    Vector3 next;
    if (step >= dist) {
        next = m_destination;
        m_remaining = 0.f;
        m_velocity = Vector3();
    } else {
        next = m_simPosition + dir * step;
        float h;
        if (NavMesh::instance().HeightAt(next, areaMask, h)) next.y = h;
        m_remaining = (m_destination - next).magnitude();
        m_velocity = dir * v;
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
    if (!object()) return radius;
    const Vector3 s = transform().lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.z));
}

bool NavMeshObstacle::carves() const { return carving && object() && isActiveAndEnabled(); }

}  // namespace eng
