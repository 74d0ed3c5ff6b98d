/*
 * Maps paths to entries that can hold a texture, a material and a prefab, the last as either a
 * template or a builder function. Loads and instantiations go through Find, which also counts the
 * requests per path in a second map. Registration writes entries without touching the counts, and
 * Clear empties both maps.
 */
#include "engine/Resources.h"

#include "engine/Object.h"

namespace eng {

std::map<std::string, Resources::Entry, std::less<>>& Resources::Map() {
    static std::map<std::string, Entry, std::less<>> map;
    return map;
}

std::map<std::string, int, std::less<>>& Resources::Counts() {
    static std::map<std::string, int, std::less<>> counts;
    return counts;
}

// Counts before looking up, so requests for unknown paths are counted too. The key string is built
// only on a path's first request.
const Resources::Entry* Resources::Find(std::string_view path) {
    auto c = Counts().find(path);
    if (c == Counts().end())
        Counts().emplace(std::string(path), 1);
    else
        ++c->second;
    auto it = Map().find(path);
    return it == Map().end() ? nullptr : &it->second;
}

void Resources::RegisterTexture(std::string path, TexturePtr texture) { Map()[std::move(path)].texture = std::move(texture); }

void Resources::RegisterMaterial(std::string path, MaterialPtr material) {
    Map()[std::move(path)].material = std::move(material);
}

void Resources::RegisterPrefab(std::string path, std::shared_ptr<const ObjectTemplate> prefab) {
    Entry& e = Map()[std::move(path)];
    e.prefab = std::move(prefab);
    // A path keeps one prefab form, the latest registered. Instantiate tries the builder first, so
    // one left here would hide the new template.
    e.builder = nullptr;
}

void Resources::RegisterPrefab(std::string path, Builder builder) {
    Entry& e = Map()[std::move(path)];
    e.builder = std::move(builder);
    e.prefab.reset();
}

TexturePtr Resources::LoadTexture(std::string_view path) {
    const Entry* e = Find(path);
    return e ? e->texture : nullptr;
}

MaterialPtr Resources::LoadMaterial(std::string_view path) {
    const Entry* e = Find(path);
    return e ? e->material : nullptr;
}

// Looks in the map directly rather than through Find, so asking does not raise the load count.
bool Resources::HasPrefab(std::string_view path) {
    auto it = Map().find(path);
    return it != Map().end() && (it->second.prefab || it->second.builder);
}

Object* Resources::Instantiate(std::string_view path, Object* parent) {
    const Entry* e = Find(path);
    if (!e) return nullptr;
    if (e->builder) return e->builder(parent);
    if (e->prefab) return InstantiateTemplate(*e->prefab, parent);
    return nullptr;
}

// Counts as one load however many objects the returned handle makes, since its own Instantiate
// does not come back through Find. An entry with only a texture or material gives an empty handle.
PrefabRef Resources::LoadPrefab(std::string_view path) {
    const Entry* e = Find(path);
    if (!e || (!e->prefab && !e->builder)) return {};
    return PrefabRef(e->prefab, e->builder, std::string(path));
}

Object* PrefabRef::Instantiate(Object* parent) const {
    if (m_builder) return m_builder(parent);
    if (m_prefab) return InstantiateTemplate(*m_prefab, parent);
    return nullptr;
}

int Resources::loadCount(std::string_view path) {
    auto it = Counts().find(path);
    return it == Counts().end() ? 0 : it->second;
}

void Resources::Clear() {
    Map().clear();
    Counts().clear();
}

}  // namespace eng
