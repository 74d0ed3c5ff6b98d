/*
 * Keeps scene builders by name and swaps the running scene, either at once through LoadScene or
 * over several frames through a list of pending loads. LoadSceneAsync only queues a load; the
 * SceneLoads stage counts its frames and then activates it through the same LoadScene. Both paths
 * share one manager, and a name must be registered before a load asks for it.
 */
#include "engine/Scenes.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"

namespace eng {

SceneManager& SceneManager::instance() {
    static SceneManager scenes;
    return scenes;
}

void SceneManager::RegisterScene(std::string name, Builder builder) { m_scenes[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) const { return m_scenes.find(name) != m_scenes.end(); }

bool SceneManager::LoadScene(std::string_view name) {
    auto it = m_scenes.find(name);
    if (it == m_scenes.end()) return false;
    // The roots are gathered before any is destroyed, since destruction changes the set being
    // walked. The Ref lets the second loop skip a root that went down during an earlier one's
    // teardown.
    std::vector<Ref<Object>> leaving;
    for (Object* o : AllObjects())
        if (!o->parent() && !o->dontDestroyOnLoad()) leaving.emplace_back(o);
    for (auto& r : leaving)
        if (Object* o = r.get()) Object::DestroyImmediate(o);
    // Name and count change before the builder runs, so code inside it already sees the new scene
    // as active.
    m_active = it->first;
    ++m_loads;
    Builder build = it->second;  // the builder may register scenes
    build();
    return true;
}

float AsyncSceneLoad::progress() const {
    if (m_done) return 1.f;
    // With 3 frames needed the steps are 0, 0.3, 0.6 and 0.9; the jump to 1 comes only from
    // m_done.
    const float read = float(m_framesRead) / float(m_framesNeeded);
    return 0.9f * (read > 1.f ? 1.f : read);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        platform::Log::Error("LoadSceneAsync: no scene " + std::string(name));
        return nullptr;
    }
    auto load = std::make_shared<AsyncSceneLoad>(std::string(name));
    // Copied per load, so a later setAsyncReadFrames leaves loads already queued as they are.
    load->m_framesNeeded = m_asyncReadFrames;
    m_pending.push_back(load);
    return load;
}

namespace {
const FrameStage kSceneLoadsStage(Stage::SceneLoads, [] { SceneManager::instance().AdvanceAsyncLoads(); });
}  // namespace

void SceneManager::AdvanceAsyncLoads() {
    if (m_pending.empty()) return;
    // One activation per frame, the oldest released load first; loads started by a builder wait
    // for the next frame.
    std::vector<std::shared_ptr<AsyncSceneLoad>> loads = m_pending;
    // Walks a copy because m_pending shrinks here and may grow inside a builder. A load needing 3
    // frames counts on three passes and activates on the fourth at the earliest. A held load is
    // passed over and does not block those behind it.
    for (const auto& load : loads) {
        if (load->m_framesRead < load->m_framesNeeded) {
            ++load->m_framesRead;
            continue;
        }
        if (!load->allowSceneActivation) continue;
        m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), load), m_pending.end());
        if (!LoadScene(load->m_scene)) platform::Log::Error("LoadSceneAsync: scene " + load->m_scene + " is gone");
        // Set even when the scene was missing, so whoever polls isDone does not wait forever.
        load->m_done = true;
        break;
    }
}

// The number of read frames keeps its setting.
void SceneManager::Reset() {
    m_pending.clear();
    m_scenes.clear();
    m_active.clear();
    m_loads = 0;
}

}  // namespace eng
