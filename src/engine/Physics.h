#pragma once
// Colliders, overlap and ray queries, and trigger contacts of the engine stand-in.
//
// Shapes: SphereCollider, BoxCollider (oriented by its object's rotation) and the capsule of a
// CharacterController (upright along its object's up axis). A collider takes part while it is
// enabled, its object is active in the hierarchy and not marked for destruction.
//
// Order, the same on every run: overlap queries list colliders in the order they were made; ray
// casts list every hit along the segment by distance, equal distances in the order the colliders
// were made. Nothing is ordered by address.
//
// Contacts: one pass per frame (Physics::RunContactPass, in the frame's contact stage) looks at
// every pair of taking-part colliders of which at least one is a trigger. A pair that overlaps now
// and did not at the previous pass begins (OnTriggerEnter), a pair overlapping at both stays
// (OnTriggerStay), a pair that stopped overlapping exits (OnTriggerExit). Each side's components
// that implement ContactListener hear of the other collider; pairs are delivered in the order of
// their first collider, then their second.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scratch.h"

namespace eng {

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    // World-space box around the shape.
    virtual Bounds bounds() const = 0;
    // Taking part in queries and contacts now.
    bool takesPart() const;
    // Creation serial: the order of queries and contacts.
    uint64_t serial() const { return m_serial; }

    // World shape: a capsule (a sphere has p0 == p1) or an oriented box.
    struct Shape {
        bool box = false;
        Vector3 p0, p1;     // capsule segment
        float radius = 0.f;
        Vector3 center;     // box
        Quaternion rotation;
        Vector3 halfExtents;
    };
    virtual Shape worldShape() const = 0;

private:
    uint64_t m_serial;
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    Bounds bounds() const override;
    Shape worldShape() const override;
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();
    Bounds bounds() const override;
    Shape worldShape() const override;
};

// Character-collision capsule: its shape and stepping values (no simulation).
class CharacterController : public Collider {
public:
    float slopeLimit = 45.f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    Vector3 center;
    float height = 2.f;
    float radius = 0.5f;
    Bounds bounds() const override;
    Shape worldShape() const override;
};

// Mixed into a component that wants to hear of trigger contacts of its object's colliders.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0.f;
    Vector3 point;
};

class Physics {
public:
    static Physics& instance();

    // Every taking-part collider touching the sphere / the oriented box (half extents), in
    // creation order; layerMask bit n admits layer n.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = -1) const;
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quaternion::identity(),
                                      int layerMask = -1) const;
    // The same colliders into `out` (cleared first, its storage reused), for callers that test an
    // overlap every beat without allocating.
    void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask = -1) const;
    void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                    std::vector<Collider*>& out, int layerMask = -1) const;
    // Every collider the segment from origin along direction (normalised here) for maxDistance
    // meets, nearest first; a ray starting inside a collider hits it at distance 0.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask = -1) const;
    // The same hits into `out` (cleared first, its storage reused): a caller that keeps the vector
    // casts every frame without allocating.
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, std::vector<RaycastHit>& out,
                    int layerMask = -1) const;
    // The same, of the colliders whose object carries the tag only: the others are not looked at.
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, std::string_view tag,
                    std::vector<RaycastHit>& out) const;

    static bool Intersects(const Collider::Shape& a, const Collider::Shape& b);

    // Result lists lent for the length of a scope, to a caller that acts on each result (and may
    // start other queries meanwhile: scopes nest). Each holds room for every collider there is,
    // grown when a collider is made, so a query into one never allocates.
    struct ResultLists {
        std::vector<Collider*> colliders;
        std::vector<RaycastHit> hits;
    };
    class LentResults {
    public:
        LentResults();
        ~LentResults();
        LentResults(const LentResults&) = delete;
        LentResults& operator=(const LentResults&) = delete;
        std::vector<Collider*>& colliders() { return m_lists->colliders; }
        std::vector<RaycastHit>& hits() { return m_lists->hits; }

    private:
        ScratchLevels<ResultLists>::Taken m_taken;
        ResultLists* m_lists;
    };

    // The frame's contact pass (see above).
    void RunContactPass();
    int contactPasses() const { return m_passes; }

    // Forgets the pairs of the previous pass.
    void Reset();

    // Internal: the collider registry.
    void Add(Collider* c);
    void Remove(Collider* c);

    // Internal: a shape's reach along the contact pass's sweep axis, and along the other axis.
    struct Reach {
        float lo, hi;
        float otherLo, otherHi;
        uint32_t index;
        bool trigger;
    };

private:
    std::vector<Collider*> m_colliders;  // creation order
    // Moves when a collider comes or goes.
    uint64_t m_registryEdits = 0;
    // The colliders whose object carries the tag last cast for, in creation order, kept until a
    // collider comes or goes or a tag is set: a cast for a rare tag looks at those alone.
    mutable std::string m_taggedFor;
    mutable std::vector<Collider*> m_tagged;
    mutable uint64_t m_taggedRegistryEdits = 0, m_taggedTagEdits = 0;
    mutable bool m_taggedKept = false;
    const std::vector<Collider*>& Tagged(std::string_view tag) const;
    // The overlapping pairs of the last pass by collider serial, sorted; the pass's working lists
    // are kept with their capacity, so a frame with no new collider allocates nothing.
    using Pair = std::pair<uint64_t, uint64_t>;
    struct ContactEvent {
        Ref<Component> a, b;
        int kind;
    };
    std::vector<Pair> m_pairs, m_nowPairs;
    std::vector<Collider*> m_live;
    std::vector<Collider::Shape> m_shapes;
    std::vector<Reach> m_reaches;
    std::vector<uint32_t> m_nextTrigger;
    std::vector<std::pair<uint32_t, uint32_t>> m_candidates;  // the sweep's pairs, by live index
    std::vector<ContactEvent> m_events;
    int m_passes = 0;
    // The lent lists by nesting level.
    ScratchLevels<ResultLists> m_lent;
    // Room for every collider in a lent list or a per-collider working list (doubling).
    void Fit(ResultLists& lists) const;
    Collider* BySerial(uint64_t serial) const;
    void SweepCandidates(const std::vector<Collider*>& live, const std::vector<Collider::Shape>& shapes);
};

}  // namespace eng
