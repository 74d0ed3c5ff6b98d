#include "engine/World.h"

#include <algorithm>

#include "engine/Engine.h"
#include "platform/Log.h"

namespace eng::detail {

namespace {
// Scaled-time waits compare against an accumulated double; a hair of slack keeps a wait of
// exactly n frames from slipping to n + 1 through rounding.
constexpr double kTimeSlack = 1e-6;

void CollectSubtree(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (Object* c : o->children()) CollectSubtree(c, out);
}

Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

World::~World() {
    // Teardown at exit: no callbacks, just free what is left.
    for (auto& e : m_routines)
        if (e.h && !e.running) e.h.destroy();
    m_routines.clear();
    m_invokes.clear();
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) it->reset();
}

Object* World::Adopt(std::unique_ptr<Object> o) {
    Object* raw = o.get();
    raw->m_worldIndex = m_objects.size();
    m_objects.push_back(std::move(o));
    return raw;
}

void World::Register(Component* c) {
    c->m_order = c->executionOrder();
    if (!m_components.empty() && m_components.back() && m_components.back()->m_order > c->m_order) m_orderDirty = true;
    if (!m_pendingStart.empty()) {
        if (Component* last = m_pendingStart.back().get(); last && last->m_order > c->m_order) m_orderDirty = true;
    }
    c->m_worldIndex = uint32_t(m_components.size());
    m_components.push_back(c);
    // A bit for every component in the lists of those that may run, taken when one is made, so a
    // frame that makes none allocates nothing when pooled objects come back on.
    m_updaters.resize((m_components.size() + 63) / 64);
    m_lateUpdaters.resize(m_updaters.size());
    Ref<Component> ref(c);
    m_pendingStart.push_back(ref);
    m_startScanDue = true;
    Object* o = c->m_object;
    if (!o->activeInHierarchy()) return;
    c->m_awoken = true;
    c->Awake();
    Component* live = ref.get();
    if (live && live->m_enabled && !live->m_destroyed && !live->m_onEnableCalled && o->activeInHierarchy()) {
        live->m_onEnableCalled = true;
        live->OnEnable();
    }
}

void World::OnActiveChanged(Object* o, bool nowActive) {
    Ref<Object> self(o);
    // Index loop: callbacks may add components to this object.
    for (std::size_t i = 0; self.get() && i < o->m_components.size(); ++i) {
        Component* c = o->m_components[i].get();
        if (c->m_destroyed) continue;
        Ref<Component> cref(c);
        if (nowActive) {
            if (!o->activeInHierarchy()) return;
            if (!c->m_started) m_startScanDue = true;
            if (!c->m_awoken) {
                c->m_awoken = true;
                c->Awake();
                if (!cref.get()) continue;
            }
            if (c->m_enabled && !c->m_onEnableCalled && o->activeInHierarchy()) {
                c->m_onEnableCalled = true;
                c->OnEnable();
            }
        } else {
            if (c->m_onEnableCalled) {
                c->m_onEnableCalled = false;
                c->OnDisable();
            }
            if (cref.get()) StopRoutinesOf(c);
        }
    }
}

void World::MarkLeaving(Object* o) {
    o->m_pendingDestroy = true;
    for (const auto& c : o->m_components) c->m_objectLeaving = true;
}

void World::QueueDestroy(Object* o, float delay) {
    if (delay > 0.f) {
        m_timedDestroys.push_back({Ref<Object>(o), m_engine.time() + double(delay)});
        return;
    }
    m_destroyMarks.clear();
    CollectSubtree(o, m_destroyMarks);
    for (Object* s : m_destroyMarks) MarkLeaving(s);
    m_destroyQueue.push_back(Ref<Object>(o));
}

void World::QueueDestroy(Component* c) { m_componentDestroyQueue.push_back(Ref<Component>(c)); }

void World::DestroyNow(Object* o) {
    if (!o || o->m_beingDestroyed) return;
    const ScratchLevels<DestroyScratch>::Taken scratch(m_destroyScratch);
    std::vector<Object*>& sub = scratch->sub;
    std::vector<Ref<Object>>& refs = scratch->refs;
    std::vector<char>& wasActive = scratch->wasActive;
    sub.clear();
    refs.clear();
    wasActive.clear();
    CollectSubtree(o, sub);
    for (Object* s : sub) {
        s->m_beingDestroyed = true;
        MarkLeaving(s);
        refs.emplace_back(s);
        wasActive.push_back(s->activeInHierarchy());
    }
    for (std::size_t i = 0; i < refs.size(); ++i) {
        Object* s = refs[i].get();
        if (!s || !wasActive[i]) continue;
        for (std::size_t k = 0; k < s->m_components.size(); ++k) {
            Component* c = s->m_components[k].get();
            if (c->m_onEnableCalled) {
                c->m_onEnableCalled = false;
                c->OnDisable();
            }
        }
    }
    for (auto& r : refs) {
        Object* s = r.get();
        if (!s) continue;
        for (std::size_t k = 0; k < s->m_components.size(); ++k) {
            Component* c = s->m_components[k].get();
            if (c->m_destroyed) continue;
            c->m_destroyed = true;
            StopRoutinesOf(c);
            CancelInvokesOf(c);
            if (c->m_awoken) c->OnDestroy();
        }
    }
    Object* root = refs.front().get();
    if (!root) return;
    if (root->m_parent) {
        root->leaveSiblings();
        root->m_parent = nullptr;
    }
    // Children before parents, so no destructor sees a half-freed parent.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
        if (Object* s = it->get()) Free(s);
}

void World::Free(Object* o) {
    for (auto& c : o->m_components) {
        StopRoutinesOf(c.get());
        CancelInvokesOf(c.get());
        if (c->m_worldIndex < m_components.size() && m_components[c->m_worldIndex] == c.get())
            m_components[c->m_worldIndex] = nullptr;
    }
    m_componentsDirty = true;
    std::size_t idx = o->m_worldIndex;
    if (idx < m_objects.size() && m_objects[idx].get() == o) {
        m_objects[idx].reset();
        m_objectsDirty = true;
    }
}

void World::DestroyComponentNow(Component* c) {
    if (!c || c->m_destroyed) return;
    Ref<Component> ref(c);
    Object* o = c->m_object;
    if (c->m_onEnableCalled) {
        c->m_onEnableCalled = false;
        c->OnDisable();
    }
    if (!ref.get()) return;
    c->m_destroyed = true;
    StopRoutinesOf(c);
    CancelInvokesOf(c);
    if (c->m_awoken) c->OnDestroy();
    if (!ref.get()) return;
    if (c->m_worldIndex < m_components.size() && m_components[c->m_worldIndex] == c) {
        m_components[c->m_worldIndex] = nullptr;
        m_componentsDirty = true;
    }
    auto& list = o->m_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

RoutineId World::StartRoutine(Component* owner, Routine r) {
    if (!r.valid()) return 0;
    if (owner && (owner->m_destroyed || !owner->m_object || !owner->m_object->activeInHierarchy())) {
        platform::Log::Warning("routine not started: its object is inactive or destroyed");
        return 0;
    }
    RoutineEntry e;
    e.id = m_nextRoutineId++;
    e.hasOwner = owner != nullptr;
    e.owner = Ref<Component>(owner);
    e.ownerPtr = owner;
    e.h = r.release();
    m_routines.push_back(std::move(e));
    RoutineId id = m_routines.back().id;
    ++m_routinePassDepth;
    Resume(m_routines.size() - 1, m_routines.back().h);
    --m_routinePassDepth;
    CompactRoutines();
    return id;
}

void World::Resume(std::size_t index, Routine::Handle leaf) {
    m_routines[index].running = true;
    leaf.resume();
    RoutineEntry& e = m_routines[index];  // the vector may have grown during the resume
    e.running = false;
    if (e.stopRequested || e.h.done()) KillEntry(e);
}

void World::KillEntry(RoutineEntry& e) {
    if (e.dead) return;
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    e.dead = true;
    Routine::Handle h = e.h;
    e.h = {};
    if (h) h.destroy();
}

void World::StopRoutine(RoutineId id) {
    for (auto& e : m_routines)
        if (e.id == id) KillEntry(e);
    CompactRoutines();
}

void World::StopRoutinesOf(const Component* owner) {
    if (!owner) return;
    for (std::size_t i = 0; i < m_routines.size(); ++i)
        if (m_routines[i].hasOwner && m_routines[i].ownerPtr == owner) KillEntry(m_routines[i]);
    CompactRoutines();
}

bool World::IsRoutineRunning(RoutineId id) const {
    for (const auto& e : m_routines)
        if (e.id == id) return !e.dead && !e.stopRequested;
    return false;
}

void World::CompactRoutines() {
    if (m_routinePassDepth > 0) return;
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(), [](const RoutineEntry& e) { return e.dead; }),
                     m_routines.end());
}

bool World::WaitReady(const RoutineWait& w) const {
    if (w.kind == WaitKind::None) return true;
    if (w.frame >= m_engine.frameCount()) return false;
    switch (w.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return m_engine.time() + kTimeSlack >= w.until;
        case WaitKind::Realtime: return m_engine.realtimeSinceStartup() + kTimeSlack >= w.until;
        case WaitKind::Until: return !w.pred || w.pred();
        default: return false;
    }
}

void World::AddInvoke(Component* owner, std::function<void()> fn, float delay, float rate) {
    if (!owner || owner->m_destroyed || !fn) return;
    InvokeEntry e;
    e.owner = Ref<Component>(owner);
    e.ownerPtr = owner;
    e.at = m_engine.time() + double(delay < 0.f ? 0.f : delay);
    e.rate = rate;
    e.frame = m_engine.frameCount();
    e.fn = std::move(fn);
    m_invokes.push_back(std::move(e));
}

void World::CancelInvokesOf(const Component* owner) {
    for (auto& e : m_invokes)
        if (e.ownerPtr == owner) e.dead = true;
}

bool World::IsInvoking(const Component* owner) const {
    for (const auto& e : m_invokes)
        if (!e.dead && e.ownerPtr == owner && e.owner.get()) return true;
    return false;
}

void World::RenewHandles(Component* c) {
    StopRoutinesOf(c);
    CancelInvokesOf(c);
    // The pending-start entry is a handle too: it is taken again under the new generation. A
    // live component's handles are those with its slot and generation, so the entry is found by
    // that key without asking every waiting handle whether it still lives. A started component has
    // none to keep: its entry, if the start pass is still under way, leaves at that pass's end
    // whether its handle lives or not.
    std::size_t pending = m_pendingStart.size();
    const Ref<Component> self(c);
    if (self.get() && !c->m_started)
        for (std::size_t i = 0; i < m_pendingStart.size(); ++i)
            if (m_pendingStart[i].key() == self.key() && !m_pendingStart[i].empty()) pending = i;
    c->renewTrack();
    if (pending < m_pendingStart.size()) m_pendingStart[pending] = Ref<Component>(c);
}

namespace {

// A stable sort that allocates nothing (std::stable_sort takes a buffer from the heap). The lists
// are sorted already but for the few components made since the last sort, so an insertion sort
// moves only those.
template <class It, class Less>
void StableInsertionSort(It first, It last, Less less) {
    for (It i = first; i != last; ++i) {
        if (i == first || !less(*i, *(i - 1))) continue;
        auto moved = std::move(*i);
        It j = i;
        do {
            *j = std::move(*(j - 1));
            --j;
        } while (j != first && less(moved, *(j - 1)));
        *j = std::move(moved);
    }
}

}  // namespace

void World::SortByOrder() {
    m_orderDirty = false;
    const auto before = [](const Component* a, const Component* b) { return a->m_order < b->m_order; };
    std::erase(m_components, nullptr);
    StableInsertionSort(m_components.begin(), m_components.end(), before);
    for (std::size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_worldIndex = uint32_t(i);
    m_componentsDirty = false;
    m_updatersStale = true;
    std::erase_if(m_pendingStart, [](const Ref<Component>& r) { return !r.get(); });
    StableInsertionSort(m_pendingStart.begin(), m_pendingStart.end(),
                        [&](const Ref<Component>& a, const Ref<Component>& b) { return before(a.get(), b.get()); });
}

void World::NoteEnabled(Component* c) {
    if (!c->m_started) m_startScanDue = true;
    NoteMayRun(c);
}

void World::NoteActivated(Object* o) {
    for (const auto& c : o->m_components) NoteMayRun(c.get());
}

namespace {
// Started, enabled, not destroyed, its object active in the hierarchy.
bool Runs(const Component* c) {
    return c && c->started() && c->isActiveAndEnabled();
}

void Join(std::vector<uint64_t>& bits, std::size_t index) { bits[index / 64] |= uint64_t(1) << (index % 64); }
void Leave(std::vector<uint64_t>& bits, std::size_t index) { bits[index / 64] &= ~(uint64_t(1) << (index % 64)); }
}  // namespace

// Lists being made again take everyone that runs then; a component freed since the lists were
// made is never asked (its place is empty, the lists are not re-indexed before they are made).
void World::NoteMayRun(Component* c) {
    if (m_updatersStale || !Runs(c)) return;
    if (c->m_worldIndex >= m_components.size() || m_components[c->m_worldIndex] != c) return;
    if (!c->m_noUpdate && !c->m_inUpdaters) {
        c->m_inUpdaters = true;
        Join(m_updaters, c->m_worldIndex);
    }
    if (!c->m_noLateUpdate && !c->m_inLateUpdaters) {
        c->m_inLateUpdaters = true;
        Join(m_lateUpdaters, c->m_worldIndex);
    }
}

// The components that wait for their Start are looked at again only after one of them may have
// become startable (made, its object switched on, enabled): a screen holds hundreds that wait,
// inactive, and a frame that changed none of them has nothing to start.
void World::RunStart() {
    if (m_orderDirty) SortByOrder();
    if (!m_startScanDue) return;
    // Cleared before the pass: whatever a Start makes or switches on is looked at next frame, as
    // a component passed over in this one would be.
    m_startScanDue = false;
    for (std::size_t i = 0; i < m_pendingStart.size(); ++i) {
        Component* c = m_pendingStart[i].get();
        if (!c || c->m_started || !c->isActiveAndEnabled()) continue;
        // Its place tells whether Start left it alive: the start may renew its handles, and
        // nothing re-indexes the components meanwhile.
        const std::size_t at = c->m_worldIndex;
        c->m_started = true;
        c->Start();
        if (at < m_components.size() && m_components[at] == c) NoteMayRun(c);
    }
    m_pendingStart.erase(std::remove_if(m_pendingStart.begin(), m_pendingStart.end(),
                                        [](const Ref<Component>& r) {
                                            Component* c = r.get();
                                            return !c || c->m_started || c->m_destroyed;
                                        }),
                         m_pendingStart.end());
}

void World::RefreshUpdaters() {
    m_updatersStale = false;
    m_updaters.assign((m_components.size() + 63) / 64, 0);
    m_lateUpdaters.assign(m_updaters.size(), 0);
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i];
        if (!c) continue;
        const bool runs = Runs(c);
        c->m_inUpdaters = runs && !c->m_noUpdate;
        c->m_inLateUpdaters = runs && !c->m_noLateUpdate;
        if (c->m_inUpdaters) Join(m_updaters, i);
        if (c->m_inLateUpdaters) Join(m_lateUpdaters, i);
    }
}

// Components made during the pass come after its end (none has started); one freed meanwhile
// leaves an empty place. One that comes to run during the pass sets its bit, and runs in this pass
// when its place is still ahead, as a walk of every component would find it: the pass reads each
// word again after every call.
void World::RunPass(std::vector<uint64_t>& list, bool Component::*listed, bool Component::*none,
                    void (Component::*call)()) {
    // A few listed places ahead, the component is asked for from memory while the ones before it
    // run: in a large scene each is a wait on memory otherwise, one after another. A hint only: the
    // places it reads may change meanwhile, the pass below reads them again.
    constexpr int kAhead = 4;
    std::size_t aheadWord = 0;
    uint64_t ahead = list.empty() ? 0 : list[0];
    auto fetchNext = [&] {
        while (!ahead && aheadWord + 1 < list.size()) ahead = list[++aheadWord];
        if (!ahead) return;
        const std::size_t at = aheadWord * 64 + unsigned(__builtin_ctzll(ahead));
        ahead &= ahead - 1;
        if (at < m_components.size()) __builtin_prefetch(m_components[at]);
    };
    for (int k = 0; k < kAhead; ++k) fetchNext();
    for (std::size_t w = 0; w < list.size(); ++w) {
        uint64_t word = list[w];
        while (word) {
            fetchNext();
            const unsigned bit = unsigned(__builtin_ctzll(word));
            const std::size_t index = w * 64 + bit;
            Component* c = index < m_components.size() ? m_components[index] : nullptr;
            if (!Runs(c) || c->*none) {
                if (c) c->*listed = false;
                Leave(list, index);
            } else {
                (c->*call)();
            }
            // The places after this one in the word, as they are now.
            word = bit == 63 || w >= list.size() ? 0 : list[w] & (~uint64_t(0) << (bit + 1));
        }
    }
}

// Every component, each asked whether it runs when its turn comes.
void World::RunPlainPass(bool Component::*none, void (Component::*call)()) {
    for (std::size_t i = 0, n = m_components.size(); i < n && i < m_components.size(); ++i) {
        Component* c = m_components[i];
        if (!Runs(c) || c->*none) continue;
        (c->*call)();
    }
}

void World::RunUpdate() {
    if (m_updatersStale) RefreshUpdaters();
    if (m_plainWalk)
        RunPlainPass(&Component::m_noUpdate, &Component::Update);
    else
        RunPass(m_updaters, &Component::m_inUpdaters, &Component::m_noUpdate, &Component::Update);
}

void World::RunLateUpdate() {
    if (m_updatersStale) RefreshUpdaters();
    if (m_plainWalk)
        RunPlainPass(&Component::m_noLateUpdate, &Component::LateUpdate);
    else
        RunPass(m_lateUpdaters, &Component::m_inLateUpdaters, &Component::m_noLateUpdate, &Component::LateUpdate);
}

void World::RunRoutines() {
    ++m_routinePassDepth;
    std::size_t n = m_routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = m_routines[i];
        if (e.dead || !e.h) continue;
        if (e.hasOwner && !e.owner.get()) {
            KillEntry(e);
            continue;
        }
        Routine::Handle leaf = Leaf(e.h);
        const RoutineWait& w = leaf.promise().wait;
        if (w.kind == WaitKind::EndOfFrame) continue;
        if (WaitReady(w)) Resume(i, leaf);
    }
    --m_routinePassDepth;
    CompactRoutines();
}

void World::RunInvokes() {
    std::size_t n = m_invokes.size();
    double now = m_engine.time();
    for (std::size_t i = 0; i < n; ++i) {
        InvokeEntry& e = m_invokes[i];
        if (e.dead) continue;
        if (!e.owner.get()) {
            e.dead = true;
            continue;
        }
        if (e.frame >= m_engine.frameCount() || now + kTimeSlack < e.at) continue;
        std::function<void()> fn = e.fn;  // the call may add invokes and move the vector
        if (e.rate > 0.f)
            e.at += double(e.rate);
        else
            e.dead = true;
        fn();
    }
    m_invokes.erase(std::remove_if(m_invokes.begin(), m_invokes.end(), [](const InvokeEntry& e) { return e.dead; }),
                    m_invokes.end());
}

void World::RunEndOfFrame() {
    m_inEndOfFrame = true;
    ++m_routinePassDepth;
    std::size_t n = m_routines.size();
    int64_t frame = m_engine.frameCount();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = m_routines[i];
        if (e.dead || !e.h) continue;
        if (e.hasOwner && !e.owner.get()) {
            KillEntry(e);
            continue;
        }
        Routine::Handle leaf = Leaf(e.h);
        const RoutineWait& w = leaf.promise().wait;
        if (w.kind != WaitKind::EndOfFrame) continue;
        if (w.frame < frame || !w.setDuringEndOfFrame) Resume(i, leaf);
    }
    --m_routinePassDepth;
    m_inEndOfFrame = false;
    CompactRoutines();
}

void World::RunDestroys() {
    double now = m_engine.time();
    for (std::size_t i = 0; i < m_timedDestroys.size(); ++i) {
        if (now + kTimeSlack < m_timedDestroys[i].at) continue;
        if (Object* o = m_timedDestroys[i].obj.get()) QueueDestroy(o, 0.f);
        m_timedDestroys[i].obj.reset();
    }
    m_timedDestroys.erase(std::remove_if(m_timedDestroys.begin(), m_timedDestroys.end(),
                                         [](const TimedDestroy& t) { return t.obj.empty(); }),
                          m_timedDestroys.end());
    // OnDestroy may destroy more; keep going until the queues are empty.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        auto comps = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);
        auto objs = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& r : objs)
            if (Object* o = r.get()) DestroyNow(o);
    }
    if (m_componentsDirty) {
        m_components.erase(std::remove(m_components.begin(), m_components.end(), nullptr), m_components.end());
        for (std::size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_worldIndex = uint32_t(i);
        m_componentsDirty = false;
        m_updatersStale = true;
    }
    if (m_objectsDirty) {
        m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), nullptr), m_objects.end());
        for (std::size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->m_worldIndex = i;
        m_objectsDirty = false;
    }
}

void World::SendApplicationPause(bool paused) {
    std::size_t n = m_components.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = m_components[i]; c && c->m_awoken && !c->m_destroyed) c->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
    std::size_t n = m_components.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = m_components[i]; c && c->m_awoken && !c->m_destroyed) c->OnApplicationFocus(focused);
}

void World::Clear() {
    for (int pass = 0; pass < 8; ++pass) {
        for (auto& e : m_routines) KillEntry(e);
        CompactRoutines();
        m_invokes.clear();
        std::vector<Ref<Object>> roots;
        for (auto& o : m_objects)
            if (o && !o->m_parent) roots.emplace_back(o.get());
        if (roots.empty() && m_routines.empty()) break;
        for (auto& r : roots)
            if (Object* o = r.get()) DestroyNow(o);
        m_destroyQueue.clear();
        m_componentDestroyQueue.clear();
        m_timedDestroys.clear();
        RunDestroys();
    }
    m_pendingStart.clear();
}

std::size_t World::ComponentCount() const {
    return std::size_t(std::count_if(m_components.begin(), m_components.end(), [](const Component* c) { return c; }));
}

std::size_t World::UpdatePassCount() const {
    std::size_t n = 0;
    for (uint64_t word : m_updaters) n += std::size_t(__builtin_popcountll(word));
    return n;
}

std::vector<Object*> World::Objects() const {
    std::vector<Object*> out;
    out.reserve(m_objects.size());
    for (const auto& o : m_objects)
        if (o) out.push_back(o.get());
    return out;
}

}  // namespace eng::detail
