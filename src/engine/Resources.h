#pragma once
// Built-in resources by path: the one lookup for what the client ships outside asset bundles:
// textures and materials ("Shaders/Shader_Map", "Shaders/RockMaterial") and object resources
// such as effects and deliveries ("Effect/Damage/Hit_N", "Effect/UnitSkill/..."). An object
// resource is either a template (as bundles carry them) or a builder function. Paths are exact
// and case-sensitive; an unknown path gives none and counts as a miss.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Bundles.h"
#include "engine/Render.h"

namespace eng {

class Object;

// A loaded object resource: the template or builder of a path, kept by whoever loaded it (an effect
// cache, say) and made into objects as often as needed.
class PrefabRef {
public:
    PrefabRef() = default;
    PrefabRef(std::shared_ptr<const ObjectTemplate> prefab, std::function<Object*(Object*)> builder, std::string path)
        : m_prefab(std::move(prefab)), m_builder(std::move(builder)), m_path(std::move(path)) {}
    explicit operator bool() const { return m_prefab || m_builder; }
    const std::string& path() const { return m_path; }
    // A new object under the parent; none for an empty reference.
    Object* Instantiate(Object* parent = nullptr) const;

private:
    std::shared_ptr<const ObjectTemplate> m_prefab;
    std::function<Object*(Object*)> m_builder;
    std::string m_path;
};

class Resources {
public:
    using Builder = std::function<Object*(Object* parent)>;

    static void RegisterTexture(std::string path, TexturePtr texture);
    static void RegisterMaterial(std::string path, MaterialPtr material);
    static void RegisterPrefab(std::string path, std::shared_ptr<const ObjectTemplate> prefab);
    static void RegisterPrefab(std::string path, Builder builder);

    static TexturePtr LoadTexture(std::string_view path);
    static MaterialPtr LoadMaterial(std::string_view path);
    static bool HasPrefab(std::string_view path);
    // The object resource of the path (counted as a look-up); empty for an unknown path.
    static PrefabRef LoadPrefab(std::string_view path);
    // A new object from the resource under the parent; none for an unknown path.
    static Object* Instantiate(std::string_view path, Object* parent = nullptr);

    // Look-ups of the path so far (found or not).
    static int loadCount(std::string_view path);
    static void Clear();

private:
    struct Entry {
        TexturePtr texture;
        MaterialPtr material;
        std::shared_ptr<const ObjectTemplate> prefab;
        Builder builder;
    };
    static std::map<std::string, Entry, std::less<>>& Map();
    static std::map<std::string, int, std::less<>>& Counts();
    static const Entry* Find(std::string_view path);
};

}  // namespace eng
