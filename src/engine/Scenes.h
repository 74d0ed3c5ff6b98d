#pragma once
// Scenes of the engine stand-in: a scene is a builder function registered under its name. Loading
// one destroys every root object not marked DontDestroyOnLoad (now, with OnDisable/OnDestroy),
// then runs the builder. Objects are found by type with FindObjectOfType (engine/Object.h).
//
// A background load (LoadSceneAsync) reads the scene over a few frames while the current one runs
// on; its progress stops at 0.9 until allowSceneActivation is set, and the scene replaces the
// current one at the start of the first frame after that (between frames, never inside a
// component's own update).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AsyncSceneLoad {
public:
    explicit AsyncSceneLoad(std::string scene) : m_scene(std::move(scene)) {}
    const std::string& sceneName() const { return m_scene; }
    // 0 .. 0.9 while reading, 0.9 while held, 1 once the scene is active.
    float progress() const;
    bool isDone() const { return m_done; }
    // While false the read scene waits; set it to let the scene replace the current one.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string m_scene;
    int m_framesRead = 0;
    int m_framesNeeded = 1;
    bool m_done = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    static SceneManager& instance();

    // Replaces a scene of the same name.
    void RegisterScene(std::string name, Builder builder);
    bool HasScene(std::string_view name) const;
    // False (nothing changes) for an unknown scene.
    bool LoadScene(std::string_view name);
    const std::string& activeScene() const { return m_active; }
    int loadCount() const { return m_loads; }

    // Starts a background load; null (and a log line) for an unknown scene.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
    // Frames a background load takes to read its scene (at least 1).
    void setAsyncReadFrames(int frames) { m_asyncReadFrames = frames < 1 ? 1 : frames; }
    std::size_t pendingAsyncLoads() const { return m_pending.size(); }

    // Forgets the registered scenes, the active name and the background loads.
    void Reset();

    // The SceneLoads stage's work: reads the background loads on and activates one.
    void AdvanceAsyncLoads();

private:

    std::vector<std::shared_ptr<AsyncSceneLoad>> m_pending;
    int m_asyncReadFrames = 3;
    std::map<std::string, Builder, std::less<>> m_scenes;
    std::string m_active;
    int m_loads = 0;
};

}  // namespace eng
