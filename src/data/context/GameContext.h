#pragma once
// The one game context: where every manager's instance is kept, where the scene components are
// known to be present or not, and the two scopes that put the game back.
//
// A manager keeps its `X::instance()` spelling and the lifetime the game gives it; only the kept
// pointer lives here. Three kinds of member register themselves, each with a name:
//  - GameContext::Member<T>  — made on first use (`instance()` returns `member.get()`), released by
//    Fresh (in reverse order of making) or dropped on purpose (`member.drop()`).
//  - GameContext::Scene<T>   — a scene component: present while its object lives (set when it
//    wakes or is found, forgotten when it is destroyed); the context never makes one.
//  - GameContext::State      — a static class's values (`DefineClass`, `TextData`, `GameData` …):
//    their spelling stays the class's, their reset to the values the client starts with is here.
//
// Two scopes:
//  - Restart() runs the game's restart clean-up table (installed by the application layer) in its
//    order. Every registered name appears in that table or in the table's "kept across a restart"
//    list; unlisted() names the ones that do not, and the context's tests fail on any.
//  - Fresh() releases everything: the scene world first (its components may still call managers),
//    then every made member in reverse order of making, then the static classes' values, then the
//    stand-in layers' own state. For tests and for the end of the program; safe to call at exit
//    (the context itself is never destroyed, so nothing refers to a context that is gone).
//
// Members are namespace-scope objects of the file that defines `instance()`; they enroll as the
// library loads, so nothing may ask for one from another file's static initialiser. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class GameContext {
public:
    enum class Kind { Member, Scene, State };

    // One step of the restart clean-up: the member (or static class) it releases and what it does.
    struct RestartStep {
        const char* name;
        void (*run)();
    };
    // A registered name the restart leaves alone, and why.
    struct Kept {
        const char* name;
        const char* why;
    };

    // The one context; never destroyed.
    static GameContext& current();

    // ---- scopes ----
    void Restart();
    void Fresh();
    // Installed once by the application layer (it knows the managers the steps call).
    void setRestartTable(const RestartStep* steps, std::size_t count, const Kept* kept, std::size_t keptCount);
    const std::vector<RestartStep>& restartTable() const { return m_restart; }
    const std::vector<Kept>& keptAcrossRestart() const { return m_kept; }
    // Registered names in neither the restart table nor the kept list.
    std::vector<std::string> unlisted() const;
    // Every registered name with its kind, in registration order.
    std::vector<std::pair<std::string, Kind>> registered() const;
    // True while Fresh runs (a member made then is released in the same call).
    bool freshening() const { return m_freshening; }
    // Names of the made members, in order of making.
    std::vector<std::string> madeMembers() const;

    // ---- members made on first use ----
    template <class T>
    class Member {
    public:
        explicit Member(const char* name) : m_name(name) { index(); }
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

        T& get() {
            GameContext& c = current();
            if (void* p = c.m_slots[index()].ptr) [[likely]]
                return *static_cast<T*>(p);
            return *static_cast<T*>(c.make(index(), &GameContext::Create<T>, &GameContext::Destroy<T>));
        }
        // The instance when one has been made; never makes one.
        T* find() const { return static_cast<T*>(current().m_slots[const_cast<Member*>(this)->index()].ptr); }
        // Releases the instance; the next get() makes a new one.
        void drop() { current().release(index()); }

    private:
        std::size_t index() {
            if (!m_index) [[unlikely]]
                m_index = current().enroll(m_name ? m_name : "?", Kind::Member, nullptr);
            return m_index;
        }
        const char* m_name;
        std::size_t m_index = 0;
    };

    // ---- scene components (present or not) ----
    template <class T>
    class Scene {
    public:
        explicit Scene(const char* name) : m_name(name) { index(); }
        Scene(const Scene&) = delete;
        Scene& operator=(const Scene&) = delete;

        // The present component; null when none (never woken, or destroyed).
        T* get() const {
            return static_cast<T*>(current().m_slots[const_cast<Scene*>(this)->index()].scene.get());
        }
        explicit operator bool() const { return get() != nullptr; }
        void set(T* component) { current().m_slots[index()].scene = component; }
        // Forgets the component when it is the one kept.
        void forget(const T* component) {
            auto& slot = current().m_slots[index()].scene;
            if (slot.get() == component) slot.reset();
        }
        void forget() { current().m_slots[index()].scene.reset(); }
        // True at most once per frame number, for callers that search the scene for a component that
        // has not woken yet: the many callers asking before the scene exists search once a frame.
        bool searchDue(int64_t frame) {
            int64_t& last = current().m_slots[index()].searchedFrame;
            if (last == frame) return false;
            last = frame;
            return true;
        }

    private:
        std::size_t index() {
            if (!m_index) [[unlikely]]
                m_index = current().enroll(m_name ? m_name : "?", Kind::Scene, nullptr);
            return m_index;
        }
        const char* m_name;
        std::size_t m_index = 0;
    };

    // ---- static classes' values ----
    class State {
    public:
        // `reset` puts the class's values back to the ones the client starts with.
        State(const char* name, void (*reset)());
        State(const State&) = delete;
        State& operator=(const State&) = delete;
    };

private:
    struct Slot {
        std::string name;
        Kind kind = Kind::Member;
        void* ptr = nullptr;
        void (*destroy)(void*) = nullptr;
        void (*reset)() = nullptr;
        eng::Ref<eng::Component> scene;
        int64_t searchedFrame = -1;
    };

    template <class T>
    static void* Create() {
        return new T();
    }
    template <class T>
    static void Destroy(void* p) {
        delete static_cast<T*>(p);
    }

    GameContext();
    std::size_t enroll(const char* name, Kind kind, void (*reset)());
    void* make(std::size_t index, void* (*create)(), void (*destroy)(void*));
    void release(std::size_t index);

    std::vector<Slot> m_slots;        // entry 0 unused: a zero index means "not enrolled yet"
    std::vector<std::size_t> m_made;  // member slots in order of making
    std::vector<RestartStep> m_restart;
    std::vector<Kept> m_kept;
    bool m_freshening = false;
    bool m_restarting = false;
};
