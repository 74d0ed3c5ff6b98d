#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {

// dynamic_cast<T*>(p), the same answer, with a fast path for a pointer to exactly a T: comparing
// the type's identity costs a load and a compare, where the cast walks the class hierarchy (the
// per-frame look-ups of a unit's parts met their own type nearly always). A type known under two
// identities just takes the cast.
template <class T, class B>
T* CastTo(B* p) {
    if (!p) return nullptr;
    if constexpr (requires { static_cast<T*>(p); })
        if (&typeid(*p) == &typeid(T)) return static_cast<T*>(p);
    return dynamic_cast<T*>(p);
}

class Object;
class Transform;
namespace detail {
class World;
}

// Base of everything attached to an Object. The frame loop calls the lifecycle functions:
//   Awake      once, when the component is added to an object active in the hierarchy (or when
//              its object first becomes active);
//   OnEnable   after Awake and whenever it becomes enabled and active again; OnDisable the reverse;
//   Start      once, at the start of the first frame in which it is enabled and active, so
//              values set right after AddComponent are in force; always before its first Update;
//   Update, LateUpdate   every frame while enabled and active, after Start;
//   OnDestroy  when it (or its object) is destroyed, if Awake ran.
// Routines and delayed invokes belong to the component and die with it.
// Start, Update and LateUpdate go by executionOrder (lower first), then by the order of making;
// a component whose work must come before others' says so here instead of relying on being made
// first.
// The frame's checks of a component read only its own few fields (private, below), close to its
// table pointer; a component whose Update runs every frame puts what it reads first right after
// them, since in a large scene every further line a frame touches is a wait on memory.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base forms note that the component has none, and the frame stops calling them: an
    // override does not call them.
    virtual void Update() { m_noUpdate = true; }
    virtual void LateUpdate() { m_noLateUpdate = true; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // Read once, when the component is added.
    virtual int executionOrder() const { return 0; }

    // The owning object; set before Awake (null inside the constructor).
    Object* object() const { return m_object; }
    Object* gameObject() const { return m_object; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    // Its object is active in the hierarchy and not marked for destruction: read from the
    // component's own flags, which its object and the world keep.
    bool objectLive() const { return m_objectActive && !m_objectLeaving; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return m_enabled && !m_destroyed && m_objectActive; }
    bool started() const { return m_started; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* AddComponent();

    // Starts the routine at once (up to its first wait). Refused (returns 0) while the object is
    // not active in the hierarchy.
    RoutineId StartRoutine(Routine r);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls fn after `delay` seconds of scaled time, then every `repeatRate` seconds when it is
    // above 0. Runs while the component exists, whether or not it is enabled.
    void Invoke(std::function<void()> fn, float delay, float repeatRate = 0.f);
    void CancelInvoke();
    bool IsInvoking() const;

    Ref<Component> ref() { return Ref<Component>(this); }
    // For pools that hand one component out again as a new thing: stops its routines and invokes
    // and starts a new handle generation (renewTrack), keeping its place in the frame (a component
    // not yet started still starts).
    void renewHandles();

protected:
    // For a component whose Update has nothing to do until it is told something: the frame stops
    // calling its Update (from its next visit) until WakeUpdates. In a large scene every waiting
    // component visited is a wait on memory, each frame.
    void RestUpdates() { m_noUpdate = true; }
    void WakeUpdates();

private:
    friend class Object;
    friend class detail::World;
    Object* m_object = nullptr;
    // Its object's active-in-hierarchy flag, kept by the object: whether a component runs is then
    // read beside its table pointer, without a look at its object (a frame's passes ask it of
    // every component they visit, and in a large scene each look is a wait on memory).
    bool m_objectActive = false;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false;  // OnEnable delivered and not yet matched by OnDisable
    bool m_destroyed = false;       // OnDestroy delivered or being delivered
    bool m_noUpdate = false;        // has no Update / LateUpdate of its own (found on the first call)
    bool m_noLateUpdate = false;
    bool m_inUpdaters = false;      // in the world's lists of those that may run (World.h)
    bool m_inLateUpdaters = false;
    // Its object's pendingDestroy, kept by the world as it marks the object.
    bool m_objectLeaving = false;
    uint32_t m_worldIndex = 0;
    int m_order = 0;
};

}  // namespace eng
