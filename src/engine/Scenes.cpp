#include "engine/Scenes.h"

#include <utility>
#include <vector>

#include "engine/Object.h"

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
    std::vector<Ref<Object>> leaving;
    for (Object* o : AllObjects())
        if (!o->parent() && !o->dontDestroyOnLoad()) leaving.emplace_back(o);
    for (auto& r : leaving)
        if (Object* o = r.get()) Object::DestroyImmediate(o);
    m_active = it->first;
    ++m_loads;
    Builder build = it->second;  // the builder may register scenes
    build();
    return true;
}

void SceneManager::Reset() {
    m_scenes.clear();
    m_active.clear();
    m_loads = 0;
}

}  // namespace eng
