#include "data/context/GameContext.h"

#include <algorithm>
#include <memory>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Bundles.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Navigation.h"
#include "engine/RenderSettings.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/SystemInfo.h"
#include "engine/Video.h"
#include "platform/Expansion.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/NativeActivity.h"
#include "platform/RewardedVideo.h"
#include "platform/Share.h"
#include "platform/SignIn.h"
#include "platform/StoreBilling.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"

namespace {

// Members made while Fresh releases others (a destructor asking for a manager) are released in
// the same call; a chain longer than this is a fault worth a log line, not an endless loop.
constexpr int kFreshRounds = 8;

}  // namespace

GameContext& GameContext::current() {
    // Never destroyed: members, scene components and static-class resets may be reached from
    // destructors that run at program end, after any function-local static would be gone.
    static GameContext* const context = new GameContext();
    return *context;
}

GameContext::GameContext() { m_slots.emplace_back(); }

std::size_t GameContext::enroll(const char* name, Kind kind, void (*reset)()) {
    Slot slot;
    slot.name = name;
    slot.kind = kind;
    slot.reset = reset;
    m_slots.push_back(std::move(slot));
    return m_slots.size() - 1;
}

void* GameContext::make(std::size_t index, void* (*create)(), void (*destroy)(void*)) {
    // The constructor may enroll or make other members: no reference into the table across it.
    void* made = create();
    Slot& slot = m_slots[index];
    if (slot.ptr) {
        // The constructor reached its own instance() and made one already; keep that one.
        destroy(made);
        return slot.ptr;
    }
    slot.ptr = made;
    slot.destroy = destroy;
    m_made.push_back(index);
    return made;
}

void GameContext::release(std::size_t index) {
    Slot& slot = m_slots[index];
    void* p = slot.ptr;
    if (!p) return;
    void (*destroy)(void*) = slot.destroy;
    // Forgotten before the destructor runs: a destructor asking for its own instance gets a new one
    // rather than the one being destroyed.
    slot.ptr = nullptr;
    slot.destroy = nullptr;
    m_made.erase(std::remove(m_made.begin(), m_made.end(), index), m_made.end());
    destroy(p);
}

GameContext::State::State(const char* name, void (*reset)()) {
    current().enroll(name ? name : "?", Kind::State, reset);
}

void GameContext::setRestartTable(const RestartStep* steps, std::size_t count, const Kept* kept,
                                  std::size_t keptCount) {
    m_restart.assign(steps, steps + count);
    m_kept.assign(kept, kept + keptCount);
}

void GameContext::Restart() {
    if (m_restarting) return;  // a step that restarts again (a popup answered on close) is ignored
    m_restarting = true;
    if (m_restart.empty()) platform::Log::Warning("GameContext: restart without a clean-up table");
    for (const RestartStep& step : m_restart)
        if (step.run) step.run();
    m_restarting = false;
}

void GameContext::Fresh() {
    if (m_freshening) return;
    m_freshening = true;
    // The scene world goes first: its components' destroy handlers still reach managers. Then the
    // web transfers, whose completions may refer to members.
    eng::Engine::instance().Reset();
    platform::Http::instance().Reset();
    for (int round = 0; round < kFreshRounds && !m_made.empty(); ++round) {
        const std::vector<std::size_t> made = m_made;
        for (auto it = made.rbegin(); it != made.rend(); ++it) release(*it);
    }
    if (!m_made.empty()) platform::Log::Warning("GameContext: members still made after Fresh");
    for (Slot& slot : m_slots) {
        if (slot.kind == Kind::State && slot.reset) slot.reset();
        if (slot.kind == Kind::Scene) {
            slot.scene.reset();
            slot.searchedFrame = -1;
        }
    }
    // The stand-in layers' own state, back to a process start.
    eng::SceneManager::instance().Reset();
    eng::SystemInfo::Reset();
    eng::Clock::instance().reset();
    eng::Application::Reset();
    eng::ExpansionFiles::Reset();
    eng::BundleStore::instance().Reset();
    eng::Random::instance().Reset();
    eng::Random::presentation().Reset();
    eng::Physics::instance().Reset();
    eng::NavMesh::instance().Reset();
    eng::RenderSettings::Reset();
    eng::Resources::Clear();
    eng::SpriteCollections::Clear();
    eng::Video::Reset();
    eng::Gui::Reset();
    eng::AudioLog::Clear();
    tk::Layouts::Clear();
    tk::UIInput::Reset();
    platform::ExpansionService::instance().Reset();
    platform::NativeActivity::SetCurrent(nullptr);
    platform::StoreBilling::SetCurrent(nullptr);
    platform::GameServices::SetCurrent(nullptr);
    platform::SocialSdk::SetCurrent(nullptr);
    platform::Share::SetCurrent(nullptr);
    platform::RewardedVideo::SetCurrent(nullptr);
    m_freshening = false;
}

std::vector<std::string> GameContext::unlisted() const {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < m_slots.size(); ++i) {
        const std::string& name = m_slots[i].name;
        const bool inTable = std::any_of(m_restart.begin(), m_restart.end(),
                                         [&](const RestartStep& s) { return name == s.name; });
        const bool kept = std::any_of(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return name == k.name; });
        if (!inTable && !kept && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    return out;
}

std::vector<std::pair<std::string, GameContext::Kind>> GameContext::registered() const {
    std::vector<std::pair<std::string, Kind>> out;
    for (std::size_t i = 1; i < m_slots.size(); ++i) out.emplace_back(m_slots[i].name, m_slots[i].kind);
    return out;
}

std::vector<std::string> GameContext::madeMembers() const {
    std::vector<std::string> out;
    for (std::size_t i : m_made) out.push_back(m_slots[i].name);
    return out;
}
