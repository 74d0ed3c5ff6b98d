#pragma once
// Scenes of the engine stand-in: a scene is a builder function registered under its name. Loading
// one destroys every root object not marked DontDestroyOnLoad (now, with OnDisable/OnDestroy),
// then runs the builder. Objects are found by type with FindObjectOfType (engine/Object.h).
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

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

    // Forgets the registered scenes and the active name.
    void Reset();

private:
    std::map<std::string, Builder, std::less<>> m_scenes;
    std::string m_active;
    int m_loads = 0;
};

}  // namespace eng
