#pragma once
// Scene object model of the engine stand-in (namespace eng).
//
//   Object* o = Object::Create("Panel", parent);      // owned by the engine's world
//   o->transform().setLocalPosition({0, 10, 0});      // Transform: local / world position,
//                                                     //   rotation (quaternion, Euler degrees),
//                                                     //   scale, forward/right/up, LookAt
//   auto* c = o->AddComponent<MyComponent>();         // Awake (+ OnEnable) now, Start next frame
//   o->SetActive(false);                              // OnDisable below; routines stop
//   Ref<Object> h = o;                                // generation-checked weak handle
//   Object::Destroy(o);                               // deferred to the end of the frame;
//   ...                                               //   then h.get() == nullptr
//
// Object: name, activeSelf / activeInHierarchy, ordered children and parent, layer (0..31, names
// in LayerMask) and tag, components by type (GetComponent<T> finds derived types too; the
// InChildren forms walk depth-first in child order, inactive objects only on request).
// Component (Component.h): Awake, OnEnable, OnDisable, Start, Update, LateUpdate, OnDestroy,
// pause/focus calls; StartRoutine (Routine.h: NextFrame, EndOfFrame, WaitSeconds scaled,
// WaitRealtime, WaitUntil), Invoke with a delay.
// Frame order (Engine::Step): frame hooks → Start of new components → Update → routines and
// invokes → LateUpdate → end-of-frame routines → timed and deferred destroys.
// Math types (Math.h): Vector2, Vector3, Quaternion, Color, Bounds, Mathf.
// Rendering bits (Render.h): LayerMask, Shader (by name), Texture, Material, Renderer,
// MeshRenderer, SkinnedMeshRenderer; ParticleSystem (Particles.h); CharacterController
// (Physics.h); RotationShake (Shake.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace eng {

class Object : public Tracked {
public:
    // New active root (or child of `parent`) at the origin, layer 0, tag "Untagged".
    static Object* Create(std::string name = "GameObject", Object* parent = nullptr);
    // Deferred: the object, its children and components go at the end of the current frame
    // (after `delay` seconds of scaled time when given). Null is ignored.
    static void Destroy(Object* obj, float delay = 0.f);
    static void Destroy(Component* c);
    // Now, with OnDisable/OnDestroy; for tests and teardown.
    static void DestroyImmediate(Object* obj);

    ~Object() override;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }

    bool activeSelf() const { return m_activeSelf; }
    // Kept by SetActive and SetParent for the whole subtree they change, so asking costs nothing.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool on);

    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string t);
    // Moves whenever any object's tag is set, for look-ups that keep what carries a tag.
    static uint64_t tagEdits();
    bool CompareTag(std::string_view t) const { return m_tag == t; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    Object* parent() const { return m_parent; }
    // Re-parents (null: to the root). With worldPositionStays the world position, rotation and
    // (lossy) scale are kept; otherwise the local values are. Refused when it would make a cycle.
    void SetParent(Object* parent, bool worldPositionStays = true);
    // Room for at least n children (growing by doubling), so objects a pool keeps under this one
    // come back to it without allocating.
    void reserveChildren(std::size_t n);
    const std::vector<Object*>& children() const { return m_children; }
    int childCount() const { return int(m_children.size()); }
    Object* GetChild(int index) const;
    // Path of child names separated by '/'; direct child for a plain name.
    Object* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Marked by Destroy, still present until the end-of-frame pass.
    bool pendingDestroy() const { return m_pendingDestroy; }
    // Kept when a new scene is loaded.
    void DontDestroyOnLoad() { m_dontDestroyOnLoad = true; }
    bool dontDestroyOnLoad() const { return m_dontDestroyOnLoad; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = CastTo<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = CastTo<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Object* ch : m_children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->m_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    Ref<Object> ref() { return Ref<Object>(this); }

private:
    friend class detail::World;
    friend class Component;
    // Takes it out of its parent's children (m_parent is left as it is). A child is listed once.
    void leaveSiblings();
    explicit Object(std::string name);
    void Attach(std::unique_ptr<Component> c);
    // Each object's active-in-hierarchy flag from its own switch and its parent's flag; `subtree`
    // lists a subtree parents first.
    static void RefreshActive(const std::vector<Object*>& subtree);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = CastTo<T>(c.get())) out.push_back(t);
        for (Object* ch : m_children) ch->CollectInChildren<T>(out, includeInactive);
    }

    // What the frame reads of every unit (its switches, parent, transform, children, components)
    // comes first, close together, the transform's kept position beside the parent and switches;
    // the names and the world's index after.
    Object* m_parent = nullptr;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_pendingDestroy = false;
    bool m_dontDestroyOnLoad = false;
    bool m_beingDestroyed = false;
    int m_layer = 0;
    Transform m_transform{this};
    std::vector<Object*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    std::size_t m_worldIndex = 0;
    std::string m_name;
    std::string m_tag = "Untagged";
};

// Active objects only, in creation order.
Object* FindObject(std::string_view name);
std::vector<Object*> AllObjects();
// The world's object slots in creation order, without a copy (a slot may be empty): for searches
// that change nothing while they walk.
std::size_t ObjectSlotCount();
Object* ObjectInSlot(std::size_t slot);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (std::size_t i = 0, n = ObjectSlotCount(); i < n; ++i)
        if (Object* o = ObjectInSlot(i); o && (includeInactive || o->activeInHierarchy()))
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Object* o : AllObjects())
        if (includeInactive || o->activeInHierarchy())
            for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return m_object ? m_object->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::AddComponent() {
    return m_object ? m_object->AddComponent<T>() : nullptr;
}

}  // namespace eng
