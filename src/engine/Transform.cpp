#include "engine/Transform.h"

#include <algorithm>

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

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = m_localRotation * Vector3::Scale(m_localScale, local) + m_localPosition;
    const Transform* par = parent();
    return par ? par->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* par = parent();
    Vector3 p = par ? par->InverseTransformPoint(world) : world;
    Vector3 r = Quaternion::Inverse(m_localRotation) * (p - m_localPosition);
    auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {div(r.x, m_localScale.x), div(r.y, m_localScale.y), div(r.z, m_localScale.z)};
}

Vector3 Transform::position() const {
    const Transform* par = parent();
    return par ? par->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::setPosition(const Vector3& p) {
    const Transform* par = parent();
    m_localPosition = par ? par->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    const Transform* par = parent();
    return par ? (par->rotation() * m_localRotation).normalized() : m_localRotation;
}

void Transform::setRotation(const Quaternion& q) {
    const Transform* par = parent();
    m_localRotation = par ? (Quaternion::Inverse(par->rotation()) * q).normalized() : q.normalized();
}

Vector3 Transform::lossyScale() const {
    const Transform* par = parent();
    return par ? Vector3::Scale(par->lossyScale(), m_localScale) : m_localScale;
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::Self)
        setPosition(position() + TransformDirection(delta));
    else
        setPosition(position() + delta);
}

void Transform::Rotate(const Vector3& eulerDeg, Space relativeTo) {
    Quaternion e = Quaternion::Euler(eulerDeg);
    if (relativeTo == Space::Self)
        m_localRotation = (m_localRotation * e).normalized();
    else
        setRotation(e * rotation());
}

void Transform::Rotate(const Vector3& axis, float deg, Space relativeTo) {
    Quaternion e = Quaternion::AngleAxis(deg, axis);
    if (relativeTo == Space::Self)
        m_localRotation = (m_localRotation * e).normalized();
    else
        setRotation(e * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace eng
