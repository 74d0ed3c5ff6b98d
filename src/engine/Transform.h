#pragma once
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Math.h"

namespace eng {

class Object;

enum class Space { World, Self };

// Position, rotation and scale of one object, relative to its parent (local) or to the world.
// World values are composed through the parents' full transforms (scale, then rotation, then
// translation); lossyScale is the product of the scales along the chain. The world position,
// rotation and scale are kept between moves; a world position set is kept as it was set.
class Transform {
public:
    explicit Transform(Object* owner) : m_object(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object* object() const { return m_object; }
    Object* gameObject() const { return m_object; }

    // Hierarchy (kept by the object; these forward to it).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Child by path ("a/b/c"), direct children first level; nullptr when missing.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform* parent) const;

    const Vector3& localPosition() const { return m_localPosition; }
    void setLocalPosition(const Vector3& p) {
        m_localPosition = p;
        Shifted();
    }
    const Quaternion& localRotation() const { return m_localRotation; }
    void setLocalRotation(const Quaternion& q) { TurnTo(q.normalized()); }
    const Vector3& localScale() const { return m_localScale; }
    void setLocalScale(const Vector3& s) {
        m_localScale = s;
        if (m_cached) ForgetBelow(kScale, kPosition | kScale);
    }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& deg) { TurnTo(Quaternion::Euler(deg)); }

    // A kept value is read in place; only a value to be computed calls out.
    Vector3 position() const { return (m_cached & kPosition) ? m_worldPosition : KeepPosition(); }
    void setPosition(const Vector3& p);
    Quaternion rotation() const { return (m_cached & kRotation) ? m_worldRotation : KeepRotation(); }
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& deg) { setRotation(Quaternion::Euler(deg)); }
    Vector3 lossyScale() const { return (m_cached & kScale) ? m_lossyScale : KeepScale(); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Point and direction conversions between this object's space and the world.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float deg, Space relativeTo = Space::Self);
    // Turns the forward axis toward the point, keeping up as close to worldUp as possible.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Internal (the object calls it when it changes parents): this transform and those below it
    // forget their world values.
    void Moved() {
        if (m_cached) ForgetBelow(kAll, kAll);
    }
    // Internal (navigation): a carving obstacle stands on this transform. Its next forgetting
    // tells the navigation that a carved disc may have moved; the navigation reads the world
    // position when it files the disc, so that every move from then on forgets down to here.
    void setCarvingWatched(bool on) { m_carvingWatched = on; }
    // Internal (the battle's unit search): a transform whose world position someone keeps. Every
    // forgetting of its kept position from then on (it or one above it moved, turned or scaled;
    // its own turn leaves its position) adds one to watchedMoves(). The keeper reads the position
    // when it files it, so that every later move forgets down to here.
    void setMoveWatched(bool on) { m_moveWatched = on; }
    static uint64_t watchedMoves() { return s_watchedMoves; }
    // The transform of the n-th counted forgetting (from 0), for the last kMoveLog of them: a
    // keeper that knows how many it has seen reads again only what moved since, while that many
    // are still held. Only compared, never followed: it may be gone.
    static constexpr std::size_t kMoveLog = 1024;
    static const Transform* watchedMove(uint64_t n) { return s_moveLog[n % kMoveLog]; }

private:
    // World values are kept once asked for, each exactly as the chain computes it (a position set
    // as it was set), until this transform or one above it moves. A value kept here is kept by the parent too, so forgetting
    // stops at a transform that keeps nothing. A transform that starts keeping a kind of value marks
    // its parent with that kind (m_keptBelow), and forgetting looks at the children only under a
    // mark of a kind it forgets: a unit moved every frame has many children that keep nothing, or
    // only their turns (its plate and its bar), each in its own object, and asking each of them
    // costs a cache miss.
    // What a change forgets follows from how each value is formed: a world position from every
    // local value above it, a world turn from the turns above, a lossy scale from the scales above.
    // So a move keeps every turn and scale (a walking crowd's name plates and bars read their
    // turns each frame), and a transform's own turn or scale keeps its own position.
    enum : unsigned char { kPosition = 1, kRotation = 2, kScale = 4, kAll = kPosition | kRotation | kScale };
    void Shifted() {
        if (m_cached & kPosition) ForgetBelow(kPosition, kPosition);
    }
    // A turn to the turn it already has forgets nothing: a walker faces its way anew each step.
    void TurnTo(const Quaternion& local) {
        if (std::memcmp(&local, &m_localRotation, sizeof(Quaternion)) == 0) return;
        m_localRotation = local;
        if (m_cached) ForgetBelow(kRotation, kPosition | kRotation);
    }
    // Forgets `here` of this transform's kept values and `below` of those under it.
    void ForgetBelow(unsigned char here, unsigned char below);
    static inline uint64_t s_watchedMoves = 0;
    static inline const Transform* s_moveLog[kMoveLog] = {};
    Vector3 KeepPosition() const;
    Quaternion KeepRotation() const;
    Vector3 KeepScale() const;
    // Called as a value of `kind` is kept.
    void StartKeeping(const Transform* parent, unsigned char kind) const {
        if (parent) parent->m_keptBelow |= kind;
    }
    Object* m_object;
    mutable unsigned char m_cached = 0;
    // The kinds of world value some child may keep (set when one starts to; cleared when they are
    // forgotten). A kind kept below is kept here too, so the children's own kinds are all there is.
    mutable unsigned char m_keptBelow = 0;
    bool m_carvingWatched = false;
    bool m_moveWatched = false;
    // The kept position and the local turn first: a unit facing its target reads both each frame.
    mutable Vector3 m_worldPosition;
    Quaternion m_localRotation;
    mutable Quaternion m_worldRotation;
    mutable Vector3 m_lossyScale;
    Vector3 m_localPosition;
    Vector3 m_localScale = Vector3::one();
};

}  // namespace eng
