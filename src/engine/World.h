#pragma once
// Internal: the live objects, components, routines and invokes of the engine, run by
// Engine::Step. Game code uses Object, Component and Routine instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Scratch.h"

namespace eng {
class Engine;
namespace detail {

class World {
public:
    explicit World(Engine& engine) : m_engine(engine) {}
    ~World();

    Object* Adopt(std::unique_ptr<Object> o);
    void Register(Component* c);
    void OnActiveChanged(Object* o, bool nowActive);
    // A component was enabled (Component::setEnabled).
    void NoteEnabled(Component* c);
    // The object turned active in the hierarchy (its flag has just been set).
    void NoteActivated(Object* o);
    void DestroyNow(Object* o);
    void DestroyComponentNow(Component* c);
    void QueueDestroy(Object* o, float delay);
    void QueueDestroy(Component* c);

    RoutineId StartRoutine(Component* owner, Routine r);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineRunning(RoutineId id) const;
    void AddInvoke(Component* owner, std::function<void()> fn, float delay, float rate);
    void CancelInvokesOf(const Component* owner);
    bool IsInvoking(const Component* owner) const;
    void RenewHandles(Component* c);

    void RunStart();
    void RunUpdate();
    void RunRoutines();
    void RunInvokes();
    void RunLateUpdate();
    void RunEndOfFrame();
    void RunDestroys();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Stops every routine and invoke and destroys every object now.
    void Clear();

    bool inEndOfFrame() const { return m_inEndOfFrame; }
    // For tests: the update passes walk every component, as a reference for the kept lists.
    void setPlainWalk(bool on) { m_plainWalk = on; }
    std::vector<Object*> Objects() const;
    // For tests and benchmarks: the components in the world, and those the update pass walks.
    std::size_t ComponentCount() const;
    std::size_t UpdatePassCount() const;
    std::size_t ObjectSlotCount() const { return m_objects.size(); }
    Object* ObjectInSlot(std::size_t slot) const { return slot < m_objects.size() ? m_objects[slot].get() : nullptr; }

private:
    // Marks the object as about to be destroyed, and so its components.
    static void MarkLeaving(Object* o);
    struct RoutineEntry {
        RoutineId id = 0;
        bool hasOwner = false;
        Ref<Component> owner;
        const Component* ownerPtr = nullptr;
        Routine::Handle h;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };
    struct InvokeEntry {
        Ref<Component> owner;
        const Component* ownerPtr = nullptr;
        double at = 0.0;
        float rate = 0.f;
        int64_t frame = 0;
        std::function<void()> fn;
        bool dead = false;
    };
    struct TimedDestroy {
        Ref<Object> obj;
        double at;
    };

    void Resume(std::size_t index, Routine::Handle leaf);
    void KillEntry(RoutineEntry& e);
    void CompactRoutines();
    bool WaitReady(const RoutineWait& w) const;
    void Free(Object* o);
    // Components by executionOrder, then by making; only after one came out of turn.
    void SortByOrder();

    Engine& m_engine;
    std::vector<std::unique_ptr<Object>> m_objects;
    std::vector<Component*> m_components;
    // One bit per place in m_components, set for the components that may run their Update /
    // LateUpdate: started, enabled, active in the hierarchy, with a call of their own. A component
    // joins when it comes to run (started, enabled, its object switched on: NoteMayRun) and leaves
    // when a pass finds it not running, so the frame passes over only those, in making order; both
    // cost a bit flip. Made again from every component after the list is re-indexed.
    std::vector<uint64_t> m_updaters, m_lateUpdaters;
    bool m_updatersStale = true;
    bool m_plainWalk = false;
    void RefreshUpdaters();
    void NoteMayRun(Component* c);
    void RunPass(std::vector<uint64_t>& list, bool Component::*listed, bool Component::*none,
                 void (Component::*call)());
    void RunPlainPass(bool Component::*none, void (Component::*call)());
    std::vector<Ref<Component>> m_pendingStart;
    // Something in m_pendingStart may start now (RunStart).
    bool m_startScanDue = false;
    std::vector<Ref<Object>> m_destroyQueue;
    // The subtree QueueDestroy marks (it calls nothing back, so one list serves every call).
    std::vector<Object*> m_destroyMarks;
    // DestroyNow's lists, per nesting level (an OnDisable or OnDestroy may destroy others at once),
    // so destroying allocates nothing of its own once they have grown.
    struct DestroyScratch {
        std::vector<Object*> sub;
        std::vector<Ref<Object>> refs;
        std::vector<char> wasActive;
    };
    ScratchLevels<DestroyScratch> m_destroyScratch;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<TimedDestroy> m_timedDestroys;
    std::vector<RoutineEntry> m_routines;
    std::vector<InvokeEntry> m_invokes;
    RoutineId m_nextRoutineId = 1;
    int m_routinePassDepth = 0;
    bool m_inEndOfFrame = false;
    bool m_objectsDirty = false;
    bool m_componentsDirty = false;
    bool m_orderDirty = false;
};

}  // namespace detail
}  // namespace eng
