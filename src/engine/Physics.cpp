#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace eng {

namespace {

uint64_t g_nextSerial = 1;

const FrameStage kContactStage(Stage::Contacts, [] { Physics::instance().RunContactPass(); });

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    if (len2 <= 0.f) return a;
    const float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Shortest distance between segments p1-q1 and p2-q2.
float SegmentSegmentDistance(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0.f, t = 0.f;
    if (a <= 1e-12f && e <= 1e-12f) return (p1 - p2).magnitude();
    if (a <= 1e-12f) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > 1e-12f ? Mathf::Clamp01((b * f - c * e) / denom) : 0.f;
            t = (b * s + f) / e;
            if (t < 0.f) {
                t = 0.f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.f) {
                t = 1.f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).magnitude();
}

Vector3 ToBoxLocal(const Collider::Shape& box, const Vector3& p) {
    return Quaternion::Inverse(box.rotation) * (p - box.center);
}

float PointBoxDistance(const Collider::Shape& box, const Vector3& p) {
    const Vector3 l = ToBoxLocal(box, p);
    Vector3 d;
    for (int i = 0; i < 3; ++i) d[i] = std::max(std::fabs(l[i]) - box.halfExtents[i], 0.f);
    return d.magnitude();
}

// The distance from a point moving along a segment to a convex box is convex in the segment's
// parameter, so a fixed number of ternary steps finds its minimum to float precision.
float SegmentBoxDistance(const Collider::Shape& box, const Vector3& a, const Vector3& b) {
    float lo = 0.f, hi = 1.f;
    for (int i = 0; i < 60; ++i) {
        const float m1 = lo + (hi - lo) / 3.f, m2 = hi - (hi - lo) / 3.f;
        if (PointBoxDistance(box, Vector3::LerpUnclamped(a, b, m1)) <= PointBoxDistance(box, Vector3::LerpUnclamped(a, b, m2)))
            hi = m2;
        else
            lo = m1;
    }
    float best = PointBoxDistance(box, Vector3::LerpUnclamped(a, b, (lo + hi) * 0.5f));
    best = std::min(best, PointBoxDistance(box, a));
    return std::min(best, PointBoxDistance(box, b));
}

bool BoxBox(const Collider::Shape& a, const Collider::Shape& b) {
    const Vector3 ax[3] = {a.rotation * Vector3::right(), a.rotation * Vector3::up(), a.rotation * Vector3::forward()};
    const Vector3 bx[3] = {b.rotation * Vector3::right(), b.rotation * Vector3::up(), b.rotation * Vector3::forward()};
    const Vector3 t = b.center - a.center;
    auto separated = [&](const Vector3& axis) {
        if (axis.sqrMagnitude() < 1e-10f) return false;
        float ra = 0.f, rb = 0.f;
        for (int i = 0; i < 3; ++i) {
            ra += a.halfExtents[i] * std::fabs(Vector3::Dot(ax[i], axis));
            rb += b.halfExtents[i] * std::fabs(Vector3::Dot(bx[i], axis));
        }
        return std::fabs(Vector3::Dot(t, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(ax[i]) || separated(bx[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(ax[i], bx[j]))) return false;
    return true;
}

// Entry distance of the ray into a sphere; negative when missed.
float RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float cc = m.sqrMagnitude() - r * r;
    if (cc <= 0.f) return 0.f;
    if (b > 0.f) return -1.f;
    const float disc = b * b - cc;
    if (disc < 0.f) return -1.f;
    return -b - std::sqrt(disc);
}

float RayCapsule(const Vector3& o, const Vector3& d, const Collider::Shape& s) {
    if ((ClosestOnSegment(s.p0, s.p1, o) - o).magnitude() <= s.radius) return 0.f;
    float best = -1.f;
    auto take = [&best](float t) {
        if (t >= 0.f && (best < 0.f || t < best)) best = t;
    };
    take(RaySphere(o, d, s.p0, s.radius));
    take(RaySphere(o, d, s.p1, s.radius));
    const Vector3 axis = s.p1 - s.p0;
    const float len2 = axis.sqrMagnitude();
    if (len2 > 0.f) {
        // The side of the cylinder: components of the ray across the axis.
        const Vector3 n = axis / std::sqrt(len2);
        const Vector3 m = o - s.p0;
        const Vector3 dp = d - n * Vector3::Dot(d, n);
        const Vector3 mp = m - n * Vector3::Dot(m, n);
        const float a = dp.sqrMagnitude();
        const float b = Vector3::Dot(mp, dp);
        const float c = mp.sqrMagnitude() - s.radius * s.radius;
        const float disc = b * b - a * c;
        if (a > 1e-12f && disc >= 0.f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float along = Vector3::Dot(m + d * t, n);
            if (along >= 0.f && along * along <= len2) take(t);
        }
    }
    return best;
}

float RayBox(const Vector3& o, const Vector3& d, const Collider::Shape& box) {
    const Vector3 lo = ToBoxLocal(box, o);
    const Vector3 ld = Quaternion::Inverse(box.rotation) * d;
    float tmin = 0.f, tmax = 3.4e38f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) < 1e-12f) {
            if (std::fabs(lo[i]) > box.halfExtents[i]) return -1.f;
            continue;
        }
        float t1 = (-box.halfExtents[i] - lo[i]) / ld[i];
        float t2 = (box.halfExtents[i] - lo[i]) / ld[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1.f;
    }
    return tmin;
}

Bounds ShapeBounds(const Collider::Shape& s) {
    Bounds b;
    if (!s.box) {
        b.center = (s.p0 + s.p1) * 0.5f;
        const Vector3 e(std::fabs(s.p1.x - s.p0.x) * 0.5f + s.radius, std::fabs(s.p1.y - s.p0.y) * 0.5f + s.radius,
                        std::fabs(s.p1.z - s.p0.z) * 0.5f + s.radius);
        b.size = e * 2.f;
        return b;
    }
    const Vector3 axes[3] = {s.rotation * Vector3::right(), s.rotation * Vector3::up(), s.rotation * Vector3::forward()};
    Vector3 e;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) e[k] += std::fabs(axes[i][k]) * s.halfExtents[i];
    return Bounds(s.center, e * 2.f);
}

bool LayerAdmitted(const Collider* c, int mask) {
    const int layer = c->object()->layer();
    return layer >= 0 && layer < 32 && ((uint32_t(mask) >> uint32_t(layer)) & 1u);
}

void Deliver(Collider* self, Collider* other, int kind) {
    Object* o = self->object();
    if (!o) return;
    // Gathered first because a listener may add or remove components of its object; an object
    // rarely has more than a few, so they sit on the stack and a contact allocates nothing.
    constexpr std::size_t kInline = 8;
    Ref<Component> inlineTargets[kInline];
    std::vector<Ref<Component>> more;
    std::size_t count = 0;
    for (const auto& c : o->components()) {
        if (!dynamic_cast<ContactListener*>(c.get())) continue;
        if (count < kInline)
            inlineTargets[count] = c.get();
        else
            more.push_back(c.get());
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = i < kInline ? inlineTargets[i].get() : more[i - kInline].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* l = dynamic_cast<ContactListener*>(c);
        if (kind == 0)
            l->OnTriggerEnter(other);
        else if (kind == 1)
            l->OnTriggerStay(other);
        else
            l->OnTriggerExit(other);
    }
}

}  // namespace

// ---- colliders ----

Collider::Collider() : m_serial(g_nextSerial++) { Physics::instance().Add(this); }

Collider::~Collider() { Physics::instance().Remove(this); }

// Asked of every collider at every contact pass: the component's own flags, not its object's.
bool Collider::takesPart() const { return object() && enabled() && objectLive(); }

Collider::Shape SphereCollider::worldShape() const {
    Shape s;
    const Transform& t = transform();
    const Vector3 sc = t.lossyScale();
    s.p0 = s.p1 = t.TransformPoint(center);
    s.radius = radius * std::max(MaxAbs(sc.x, sc.y), std::fabs(sc.z));
    return s;
}
Bounds SphereCollider::bounds() const { return ShapeBounds(worldShape()); }

Collider::Shape BoxCollider::worldShape() const {
    Shape s;
    s.box = true;
    const Transform& t = transform();
    const Vector3 sc = t.lossyScale();
    s.center = t.TransformPoint(center);
    s.rotation = t.rotation();
    s.halfExtents = Vector3(std::fabs(size.x * sc.x), std::fabs(size.y * sc.y), std::fabs(size.z * sc.z)) * 0.5f;
    return s;
}
Bounds BoxCollider::bounds() const { return ShapeBounds(worldShape()); }

Collider::Shape CharacterController::worldShape() const {
    Shape s;
    const Transform& t = transform();
    const Vector3 sc = t.lossyScale();
    s.radius = radius * MaxAbs(sc.x, sc.z);
    const float half = std::max(height * std::fabs(sc.y) * 0.5f - s.radius, 0.f);
    const Vector3 c = t.TransformPoint(center);
    const Vector3 up = t.up();
    s.p0 = c - up * half;
    s.p1 = c + up * half;
    return s;
}
Bounds CharacterController::bounds() const { return ShapeBounds(worldShape()); }

// ---- queries ----

Physics& Physics::instance() {
    // Never destroyed: colliders of the engine's world may outlive any static at program end.
    static Physics* physics = new Physics;
    return *physics;
}

namespace {
// Levels of lent lists made before any is asked for: a query in a delivery in a query in a delivery.
constexpr std::size_t kPreparedLevels = 4;
}  // namespace

void Physics::Fit(ResultLists& lists) const {
    eng::Fit(lists.colliders, m_colliders.size());
    eng::Fit(lists.hits, m_colliders.size());
}

void Physics::Add(Collider* c) {
    m_colliders.push_back(c);
    ++m_registryEdits;
    eng::Fit(m_tagged, m_colliders.size());
    // Grown here, when a collider is made, so a frame that makes none allocates nothing for them.
    m_lent.prepare(kPreparedLevels);
    m_lent.forEach([this](ResultLists& lists) { Fit(lists); });
    eng::Fit(m_live, m_colliders.size());
    eng::Fit(m_shapes, m_colliders.size());
    eng::Fit(m_reaches, m_colliders.size());
    eng::Fit(m_nextTrigger, m_colliders.size() + 1);
    // Pairs: as many as colliders (a field where most touch one other thing at a time); events
    // add the pairs that end; the sweep's near pairs, a few for each (a field of shots flying
    // close). A pass with more grows them once, as it did before.
    eng::Fit(m_pairs, m_colliders.size());
    eng::Fit(m_nowPairs, m_colliders.size());
    eng::Fit(m_candidates, 4 * m_colliders.size());
    eng::Fit(m_events, 2 * m_colliders.size());
}

Physics::LentResults::LentResults() : m_taken(Physics::instance().m_lent), m_lists(&*m_taken) {
    // A level made past the prepared ones takes its room here, once.
    Physics::instance().Fit(*m_lists);
}

Physics::LentResults::~LentResults() = default;

// The registry is in making order, which is serial order.
Collider* Physics::BySerial(uint64_t serial) const {
    const auto it = std::lower_bound(m_colliders.begin(), m_colliders.end(), serial,
                                     [](const Collider* c, uint64_t s) { return c->serial() < s; });
    return it != m_colliders.end() && (*it)->serial() == serial ? *it : nullptr;
}

void Physics::Remove(Collider* c) {
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), c), m_colliders.end());
    ++m_registryEdits;
}

namespace {
// Whether the shapes' bounding spheres are apart by more than a margin that keeps the exact tests'
// rounding out of it: such shapes never touch, so the costly box tests run for near pairs only and
// every answer stays the exact test's.
bool FarApart(const Collider::Shape& box, const Collider::Shape& other) {
    const float reach = box.halfExtents.magnitude() +
                        (other.box ? other.halfExtents.magnitude() : other.radius);
    const float margin = 1e-3f * (1.f + reach);
    const float gap = other.box ? Vector3::Distance(box.center, other.center)
                                : SegmentSegmentDistance(other.p0, other.p1, box.center, box.center);
    return gap > reach + margin;
}
}  // namespace

namespace {
// The contact pass's broad phase: each shape's reach along x and along z (around the centre of a
// sphere that holds it, with a margin for rounding). Two shapes whose reaches do not meet along
// either axis are apart, so only the pairs whose reaches meet along both are tested exactly. The
// reaches are swept in order of their low end along the axis on which they are the thinner against
// the crowd's spread (a crowd in ranks across x would sweep nearly all pairs along x), the other
// axis filtering. Only pairs with a trigger count, so a shape that is none sweeps past the triggers
// alone, and a pass without a trigger sweeps nothing.
void ReachAlong(const Collider::Shape& s, int axis, float& lo, float& hi) {
    float c, r;
    if (s.box) {
        c = s.center[axis];
        r = s.halfExtents.magnitude();
    } else {
        c = 0.5f * (s.p0[axis] + s.p1[axis]);
        r = 0.5f * std::fabs(s.p1[axis] - s.p0[axis]) + s.radius;
    }
    const float margin = 1e-3f * (1.f + r + std::fabs(c));
    lo = c - r - margin;
    hi = c + r + margin;
}
bool SweepsBefore(const Physics::Reach& a, const Physics::Reach& b) {
    return a.lo < b.lo || (a.lo == b.lo && a.index < b.index);
}
}  // namespace

bool Physics::Intersects(const Collider::Shape& a, const Collider::Shape& b) {
    if (!a.box && !b.box) return SegmentSegmentDistance(a.p0, a.p1, b.p0, b.p1) <= a.radius + b.radius;
    if (a.box && b.box) return !FarApart(a, b) && BoxBox(a, b);
    const Collider::Shape& box = a.box ? a : b;
    const Collider::Shape& cap = a.box ? b : a;
    return !FarApart(box, cap) && SegmentBoxDistance(box, cap.p0, cap.p1) <= cap.radius;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) const {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask);
    return out;
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask) const {
    Collider::Shape q;
    q.p0 = q.p1 = center;
    q.radius = radius;
    out.clear();
    for (Collider* c : m_colliders)
        if (c->takesPart() && LayerAdmitted(c, layerMask) && Intersects(q, c->worldShape())) out.push_back(c);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                           int layerMask) const {
    std::vector<Collider*> out;
    OverlapBox(center, halfExtents, rotation, out, layerMask);
    return out;
}

void Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                         std::vector<Collider*>& out, int layerMask) const {
    Collider::Shape q;
    q.box = true;
    q.center = center;
    q.rotation = rotation;
    q.halfExtents = Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
    out.clear();
    for (Collider* c : m_colliders)
        if (c->takesPart() && LayerAdmitted(c, layerMask) && Intersects(q, c->worldShape())) out.push_back(c);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) const {
    std::vector<RaycastHit> out;
    RaycastAll(origin, direction, maxDistance, out, layerMask);
    return out;
}

namespace {
// Every collider admitted by `admits` that the segment meets, nearest first, equal distances in
// making order.
template <class Admits>
void RayAll(const std::vector<Collider*>& colliders, const Vector3& origin, const Vector3& direction, float maxDistance,
            std::vector<RaycastHit>& out, Admits admits) {
    out.clear();
    if (direction.sqrMagnitude() <= 0.f || maxDistance < 0.f) return;
    const Vector3 d = direction.normalized();
    for (Collider* c : colliders) {
        if (!admits(c) || !c->takesPart()) continue;
        const Collider::Shape s = c->worldShape();
        const float t = s.box ? RayBox(origin, d, s) : RayCapsule(origin, d, s);
        if (t < 0.f || t > maxDistance) continue;
        // Insertion keeps equal distances in making order (stable) and needs no scratch buffer.
        RaycastHit hit{c, t, origin + d * t};
        out.push_back(hit);
        std::size_t i = out.size() - 1;
        while (i > 0 && out[i - 1].distance > t) {
            out[i] = out[i - 1];
            --i;
        }
        out[i] = hit;
    }
}
}  // namespace

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                         std::vector<RaycastHit>& out, int layerMask) const {
    RayAll(m_colliders, origin, direction, maxDistance, out,
           [layerMask](const Collider* c) { return LayerAdmitted(c, layerMask); });
}

const std::vector<Collider*>& Physics::Tagged(std::string_view tag) const {
    if (!m_taggedKept || m_taggedFor != tag || m_taggedRegistryEdits != m_registryEdits ||
        m_taggedTagEdits != Object::tagEdits()) {
        m_tagged.clear();
        for (Collider* c : m_colliders)
            if (c->object() && c->object()->CompareTag(tag)) m_tagged.push_back(c);
        m_taggedFor = tag;
        m_taggedRegistryEdits = m_registryEdits;
        m_taggedTagEdits = Object::tagEdits();
        m_taggedKept = true;
    }
    return m_tagged;
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, std::string_view tag,
                         std::vector<RaycastHit>& out) const {
    RayAll(Tagged(tag), origin, direction, maxDistance, out, [](const Collider*) { return true; });
}

// ---- contacts ----

void Physics::SweepCandidates(const std::vector<Collider*>& live, const std::vector<Collider::Shape>& shapes) {
    std::vector<Reach>& sweep = m_reaches;
    sweep.clear();
    float span[2][2] = {{3.4e38f, -3.4e38f}, {3.4e38f, -3.4e38f}};
    double length[2] = {0.0, 0.0};
    for (std::size_t i = 0; i < live.size(); ++i) {
        Reach r{};
        ReachAlong(shapes[i], 0, r.lo, r.hi);
        ReachAlong(shapes[i], 2, r.otherLo, r.otherHi);
        r.index = uint32_t(i);
        r.trigger = live[i]->isTrigger;
        span[0][0] = std::min(span[0][0], r.lo);
        span[0][1] = std::max(span[0][1], r.hi);
        span[1][0] = std::min(span[1][0], r.otherLo);
        span[1][1] = std::max(span[1][1], r.otherHi);
        length[0] += double(r.hi - r.lo);
        length[1] += double(r.otherHi - r.otherLo);
        sweep.push_back(r);
    }
    // Thinner along z against the spread: z is swept, x filters.
    if (length[1] * double(span[0][1] - span[0][0]) < length[0] * double(span[1][1] - span[1][0]))
        for (Reach& r : sweep) {
            std::swap(r.lo, r.otherLo);
            std::swap(r.hi, r.otherHi);
        }
    std::sort(sweep.begin(), sweep.end(), SweepsBefore);
    // The next trigger at or after each place, so a shape that is none skips to the triggers.
    std::vector<uint32_t>& next = m_nextTrigger;
    next.resize(sweep.size() + 1);
    next[sweep.size()] = uint32_t(sweep.size());
    for (std::size_t p = sweep.size(); p-- > 0;) next[p] = sweep[p].trigger ? uint32_t(p) : next[p + 1];
    for (std::size_t p = 0; p < sweep.size(); ++p) {
        const Reach& a = sweep[p];
        for (std::size_t q = a.trigger ? p + 1 : next[p + 1]; q < sweep.size() && sweep[q].lo <= a.hi;
             q = a.trigger ? q + 1 : next[q + 1]) {
            const Reach& b = sweep[q];
            if (b.otherLo > a.otherHi || a.otherLo > b.otherHi) continue;
            m_candidates.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
        }
    }
}

void Physics::RunContactPass() {
    ++m_passes;
    std::vector<Collider*>& live = m_live;
    live.clear();
    bool anyTrigger = false;
    for (Collider* c : m_colliders)
        if (c->takesPart()) {
            live.push_back(c);
            anyTrigger = anyTrigger || c->isTrigger;
        }
    std::vector<Collider::Shape>& shapes = m_shapes;
    shapes.clear();
    if (anyTrigger)
        for (Collider* c : live) shapes.push_back(c->worldShape());

    const auto wasPair = [this](const Pair& key) { return std::binary_search(m_pairs.begin(), m_pairs.end(), key); };
    std::vector<Pair>& now = m_nowPairs;
    now.clear();
    std::vector<ContactEvent>& events = m_events;
    events.clear();
    // The pairs the sweep finds, then in the order of their first collider and their second, as a
    // test of every pair would meet them.
    m_candidates.clear();
    if (anyTrigger) SweepCandidates(live, shapes);
    std::sort(m_candidates.begin(), m_candidates.end());
    for (const auto& [i, j] : m_candidates) {
        if (live[i]->object() == live[j]->object()) continue;
        if (!Intersects(shapes[i], shapes[j])) continue;
        const Pair key(live[i]->serial(), live[j]->serial());
        now.push_back(key);
        events.push_back({live[i], live[j], wasPair(key) ? 1 : 0});
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    // Pairs that overlapped at the previous pass and no longer do (or left the pass).
    for (const Pair& key : m_pairs) {
        if (std::binary_search(now.begin(), now.end(), key)) continue;
        Collider* a = BySerial(key.first);
        Collider* b = BySerial(key.second);
        if (a && b) events.push_back({a, b, 2});
    }
    m_pairs.swap(now);
    // Delivery may add or remove colliders, never run a pass: the events stay put.
    for (std::size_t k = 0; k < events.size(); ++k) {
        auto* a = static_cast<Collider*>(events[k].a.get());
        auto* b = static_cast<Collider*>(events[k].b.get());
        if (!a || !b) continue;
        const int kind = events[k].kind;
        Deliver(a, b, kind);
        if (events[k].a.get() && events[k].b.get()) Deliver(b, a, kind);
    }
}

void Physics::Reset() {
    m_pairs.clear();
    m_passes = 0;
}

}  // namespace eng
