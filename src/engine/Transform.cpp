#include "engine/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/Navigation.h"
#include "engine/Object.h"

namespace eng {

Transform* Transform::parent() const {
    Object* p = m_object->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    m_object->SetParent(parent ? parent->object() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return m_object->childCount(); }

Transform* Transform::GetChild(int index) const {
    Object* c = m_object->GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    Object* c = m_object->Find(path);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::root() const {
    Object* o = m_object;
    while (o->parent()) o = o->parent();
    return &o->transform();
}

int Transform::GetSiblingIndex() const { return m_object->GetSiblingIndex(); }

void Transform::SetSiblingIndex(int index) { m_object->SetSiblingIndex(index); }

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == parent) return true;
    return false;
}

// Most links of a chain (roots, folders, a unit's own object) neither turn nor scale: for them the
// turn and the scale give back their input exactly, so leaving them out changes no bit of the result.
namespace {

bool PlainLink(const Quaternion& turn, const Vector3& scale) {
    constexpr Quaternion kNoTurn = Quaternion::identity();
    constexpr Vector3 kNoScale = Vector3::one();
    return std::memcmp(&turn, &kNoTurn, sizeof(Quaternion)) == 0 && std::memcmp(&scale, &kNoScale, sizeof(Vector3)) == 0;
}

}  // namespace

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 p = PlainLink(m_localRotation, m_localScale) ? local + m_localPosition
                                  : m_localRotation * Vector3::Scale(m_localScale, local) + m_localPosition;
    const Transform* par = parent();
    return par ? par->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* par = parent();
    const Vector3 p = par ? par->InverseTransformPoint(world) : world;
    if (PlainLink(m_localRotation, m_localScale)) return p - m_localPosition;
    Vector3 r = Quaternion::Inverse(m_localRotation) * (p - m_localPosition);
    auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {div(r.x, m_localScale.x), div(r.y, m_localScale.y), div(r.z, m_localScale.z)};
}

void Transform::ForgetBelow(unsigned char here, unsigned char below) {
    const bool positionStays = !(here & kPosition) && (m_cached & kPosition);
    m_cached &= static_cast<unsigned char>(~here);
    if (m_moveWatched && !positionStays) s_moveLog[s_watchedMoves++ % kMoveLog] = this;
    // A carved disc may stand off the transform's centre, where a turn moves it.
    if (m_carvingWatched) NavMesh::instance().CarvingMoved(this);
    if (!(m_keptBelow & below)) return;
    // A value kept below is kept here too, so a child keeping none of `below` keeps nothing under
    // it to forget either; the mark keeps the kinds the children still keep.
    unsigned char keptBelow = 0;
    for (Object* c : m_object->children()) {
        Transform& t = c->transform();
        if (t.m_cached & below) t.ForgetBelow(below, below);
        keptBelow |= t.m_cached;
    }
    m_keptBelow = keptBelow;
}

Vector3 Transform::KeepPosition() const {
    const Transform* par = parent();
    if (par) {
        par->position();  // kept above first, so forgetting can stop where nothing is kept
        m_worldPosition = par->TransformPoint(m_localPosition);
    } else {
        m_worldPosition = m_localPosition;
    }
    StartKeeping(par, kPosition);
    m_cached |= kPosition;
    return m_worldPosition;
}

void Transform::setPosition(const Vector3& p) {
    const Transform* par = parent();
    m_localPosition = par ? par->InverseTransformPoint(p) : p;
    Shifted();
    // The position set is the position read back: a walker sets its own each step and reads it at
    // the next, and working it out again through the chain would only give it back to within a bit.
    // The parent keeps its own first, so that a move above still forgets this one.
    if (par) par->position();
    m_worldPosition = p;
    StartKeeping(par, kPosition);
    m_cached |= kPosition;
}

Quaternion Transform::KeepRotation() const {
    const Transform* par = parent();
    m_worldRotation = par ? (par->rotation() * m_localRotation).normalized() : m_localRotation;
    StartKeeping(par, kRotation);
    m_cached |= kRotation;
    return m_worldRotation;
}

void Transform::setRotation(const Quaternion& q) {
    const Transform* par = parent();
    TurnTo(par ? (Quaternion::Inverse(par->rotation()) * q).normalized() : q.normalized());
}

Vector3 Transform::KeepScale() const {
    const Transform* par = parent();
    m_lossyScale = par ? Vector3::Scale(par->lossyScale(), m_localScale) : m_localScale;
    StartKeeping(par, kScale);
    m_cached |= kScale;
    return m_lossyScale;
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::Self)
        setPosition(position() + TransformDirection(delta));
    else
        setPosition(position() + delta);
}

void Transform::Rotate(const Vector3& eulerDeg, Space relativeTo) {
    Quaternion e = Quaternion::Euler(eulerDeg);
    if (relativeTo == Space::Self) {
        TurnTo((m_localRotation * e).normalized());
    } else {
        setRotation(e * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float deg, Space relativeTo) {
    Quaternion e = Quaternion::AngleAxis(deg, axis);
    if (relativeTo == Space::Self) {
        TurnTo((m_localRotation * e).normalized());
    } else {
        setRotation(e * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace eng
