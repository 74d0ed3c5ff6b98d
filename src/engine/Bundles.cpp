/*
 * Turns JSON manifests into bundles of assets and builds objects from the templates in them. Fetch
 * only checks the address and notes an arrival frame; the file is read when isDone is polled at or
 * after that frame, through settle, which leaves either a bundle or an error in the request. The
 * store then keeps the bundle until Unload removes it or Reset drops it. Loads record the names
 * they hand out, and Unload uses that record to mark assets. Expansion paths, component builders,
 * shipped collections and the store are process-wide statics, each created on first use.
 */
#include "engine/Bundles.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/TemplateBuiltins.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {

using nlohmann::ordered_json;

// ---- expansion files ----

namespace {
struct Expansion {
    std::string main;
    std::string patch;
    int lookups = 0;
};
Expansion& Exp() {
    static Expansion e;
    return e;
}
}  // namespace

void ExpansionFiles::SetPaths(std::string mainPath, std::string patchPath) {
    Exp().main = std::move(mainPath);
    Exp().patch = std::move(patchPath);
}
std::string ExpansionFiles::mainPath() {
    // Only this accessor counts as a lookup; Fetch and settle read the stored path directly and
    // leave the count alone.
    ++Exp().lookups;
    return Exp().main;
}
std::string ExpansionFiles::patchPath() { return Exp().patch; }
int ExpansionFiles::lookupCount() { return Exp().lookups; }
void ExpansionFiles::Reset() { Exp() = Expansion{}; }

// ---- templates ----

std::string TemplateComponent::prop(std::string_view key, std::string_view fallback) const {
    auto it = props.find(std::string(key));
    return it == props.end() ? std::string(fallback) : it->second;
}

namespace {
// Filled once, on first use, so the built-in types are present before the first registration or
// lookup. The transparent comparator lets find take a string_view without building a string.
std::map<std::string, TemplateComponentBuilder, std::less<>>& Builders() {
    static std::map<std::string, TemplateComponentBuilder, std::less<>> builders = [] {
        std::map<std::string, TemplateComponentBuilder, std::less<>> m;
        detail::AddBuiltInTemplates(m);
        m["AudioSource"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr& bundle) {
            auto* src = obj->AddComponent<AudioSource>();
            const std::string clip = c.prop("clip");
            // Loading through the bundle records the clip as taken, so a later Unload(true)
            // silences this source too.
            if (!clip.empty() && bundle) src->setClip(bundle->LoadAudioClip(clip));
            // Also reached when a clip is named but there is no bundle to load it from; the source
            // is still added, without a clip.
            if (src->clip() == nullptr && !clip.empty())
                platform::Log::Warning("AudioSource template: no clip " + clip);
            // Props are text: JSON true and the string "true" both switch this on, while the
            // number 1 arrives as "1" and leaves it off.
            src->setLoop(c.prop("loop") == "true");
            src->setPlayOnAwake(c.prop("playOnAwake") == "true");
            const std::string vol = c.prop("volume");
            if (!vol.empty()) {
                char* end = nullptr;
                const float v = std::strtof(vol.c_str(), &end);
                // The whole text must parse: "0.5" is applied, "0.5x" leaves the default volume.
                // setVolume clamps what gets through.
                if (end && *end == '\0') src->setVolume(v);
            }
        };
        return m;
    }();
    return builders;
}

// Flattens a JSON scalar to text, so 0.8 becomes "0.8". Null, arrays and objects give an empty
// string rather than an error.
std::string ScalarText(const ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number()) return v.dump();
    return {};
}

bool ReadTemplate(const ordered_json& j, ObjectTemplate& out, int depth = 0) {
    // The root is depth 0, so 32 levels of children below it are read and a 33rd makes the whole
    // template fail. The limit bounds the recursion on deeply nested input.
    if (!j.is_object() || depth > 32) return false;
    out.name = j.contains("name") ? ScalarText(j["name"]) : std::string("GameObject");
    if (j.contains("active") && j["active"].is_boolean()) out.active = j["active"].get<bool>();
    if (j.contains("tag") && j["tag"].is_string()) out.tag = j["tag"].get<std::string>();
    if (j.contains("components") && j["components"].is_array()) {
        for (const auto& c : j["components"]) {
            // One bad component or child rejects the whole template, and `out` may then be partly
            // filled, so callers must drop it on false. A wrongly typed "active" or "tag", by
            // contrast, just keeps its default.
            if (!c.is_object() || !c.contains("type")) return false;
            TemplateComponent tc;
            tc.type = ScalarText(c["type"]);
            for (auto it = c.begin(); it != c.end(); ++it)
                if (it.key() != "type") tc.props[it.key()] = ScalarText(it.value());
            out.components.push_back(std::move(tc));
        }
    }
    if (j.contains("children") && j["children"].is_array()) {
        for (const auto& ch : j["children"]) {
            ObjectTemplate child;
            if (!ReadTemplate(ch, child, depth + 1)) return false;
            out.children.push_back(std::move(child));
        }
    }
    return true;
}

std::vector<std::string> StringList(const ordered_json& j, std::string_view key) {
    std::vector<std::string> out;
    auto it = j.find(std::string(key));
    if (it == j.end() || !it->is_array()) return out;
    // Entries that are not scalars become empty strings, so the positions of the others do not
    // shift.
    for (const auto& v : *it) out.push_back(ScalarText(v));
    return out;
}
}  // namespace

void RegisterTemplateComponent(std::string type, TemplateComponentBuilder builder) {
    // Replaces any builder already held for the type, built-in ones included.
    Builders()[std::move(type)] = std::move(builder);
}

bool HasTemplateComponent(std::string_view type) { return Builders().find(type) != Builders().end(); }

std::shared_ptr<ObjectTemplate> ParseObjectTemplate(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which is tested below.
    ordered_json j = ordered_json::parse(text, nullptr, false);
    auto t = std::make_shared<ObjectTemplate>();
    if (j.is_discarded() || !ReadTemplate(j, *t)) return nullptr;
    return t;
}

Object* InstantiateTemplate(const ObjectTemplate& t, Object* parent, const AssetBundlePtr& bundle) {
    Object* obj = Object::Create(t.name, parent);
    if (!t.tag.empty()) obj->setTag(t.tag);
    // Recursion finishes each child's whole subtree, components included, before this object gets
    // its first component.
    for (const auto& child : t.children) InstantiateTemplate(child, obj, bundle);
    for (const auto& c : t.components) {
        auto it = Builders().find(c.type);
        if (it == Builders().end()) {
            platform::Log::Warning("template " + t.name + ": unknown component " + c.type);
            continue;
        }
        it->second(obj, c, bundle);
    }
    // Done last, so the children and components of an inactive template are built before it is
    // switched off.
    if (!t.active) obj->SetActive(false);
    return obj;
}

// ---- sprite collections ----

const SpriteDefinition* SpriteCollection::find(std::string_view sprite) const {
    // The first of several sprites with the same name wins. The pointer leads into the vector, so
    // it holds only while the collection lives and its definitions are not changed.
    for (const auto& d : spriteDefinitions)
        if (d.name == sprite) return &d;
    return nullptr;
}

namespace {
std::map<std::string, SpriteCollectionPtr, std::less<>>& Collections() {
    static std::map<std::string, SpriteCollectionPtr, std::less<>> m;
    return m;
}
}  // namespace

namespace {
// One sprite collection as a manifest (or a shipped collection file) describes it.
SpriteCollectionPtr ReadCollection(const ordered_json& a, const std::string& name) {
    auto c = std::make_shared<SpriteCollection>();
    c->name = name;
    c->materials = StringList(a, "materials");
    c->textures = StringList(a, "textures");
    c->pngTextures = StringList(a, "pngTextures");
    // The instance lists start as separate copies, so changing them leaves the lists from the
    // description intact.
    c->materialInsts = c->materials;
    c->textureInsts = c->textures;
    if (a.contains("shader")) c->firstMaterialShader = ScalarText(a["shader"]);
    if (a.contains("sprites") && a["sprites"].is_array()) {
        for (const auto& s : a["sprites"]) {
            // A malformed sprite entry is skipped and the rest of the collection is still read,
            // unlike a template, which fails as a whole.
            if (!s.is_object()) continue;
            SpriteDefinition d;
            if (s.contains("name")) d.name = ScalarText(s["name"]);
            // A sprite naming no material gets the collection's first: with materials
            // ["unit_1_mat"] it becomes "unit_1_mat". Textures follow the same rule, and an empty
            // list gives an empty name.
            d.material = s.contains("material") ? ScalarText(s["material"])
                                                : (c->materials.empty() ? "" : c->materials.front());
            d.texture = s.contains("texture") ? ScalarText(s["texture"])
                                              : (c->textures.empty() ? "" : c->textures.front());
            c->spriteDefinitions.push_back(std::move(d));
        }
    }
    return c;
}
}  // namespace

void SpriteCollections::Register(SpriteCollectionPtr c) {
    // A collection registered under a name in use replaces the earlier one; null is ignored.
    if (c) Collections()[c->name] = std::move(c);
}
SpriteCollectionPtr SpriteCollections::Find(std::string_view name) {
    auto it = Collections().find(name);
    return it == Collections().end() ? nullptr : it->second;
}
void SpriteCollections::Clear() { Collections().clear(); }

SpriteCollectionPtr SpriteCollections::Parse(std::string_view text, std::string_view fallbackName) {
    const ordered_json a = ordered_json::parse(text, nullptr, false);
    // Covers failed parses too, since a discarded value is not an object.
    if (!a.is_object()) return nullptr;
    const std::string name = a.contains("name") ? ScalarText(a["name"]) : std::string(fallbackName);
    return ReadCollection(a, name);
}

// ---- bundles ----

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    if (m_unloaded) return out;
    for (const auto& a : m_assets) out.push_back(a.name);
    return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    if (m_unloaded) return out;
    for (const auto& a : m_assets)
        if (a.kind == AssetKind::Scene) out.push_back(a.name);
    return out;
}

// The named loads all go through here, so this one check makes them return null once the bundle is
// unloaded. With duplicate names the first asset is found, even if a later one has the kind the
// caller wants.
BundleAsset* AssetBundle::find(std::string_view asset) {
    if (m_unloaded) return nullptr;
    for (auto& a : m_assets)
        if (a.name == asset) return &a;
    return nullptr;
}

void AssetBundle::take(BundleAsset* a) {
    // Each name is kept once, so takenCount gives distinct names, not the number of loads.
    for (const auto& n : m_taken)
        if (n == a->name) return;
    m_taken.push_back(a->name);
}

AudioClipPtr AssetBundle::LoadAudioClip(std::string_view asset) {
    BundleAsset* a = find(asset);
    if (!a || a->kind != AssetKind::Audio) return nullptr;
    take(a);
    return a->clip;
}

TexturePtr AssetBundle::LoadTexture(std::string_view asset) {
    BundleAsset* a = find(asset);
    if (!a || a->kind != AssetKind::Texture) return nullptr;
    take(a);
    return a->texture;
}

std::shared_ptr<const ObjectTemplate> AssetBundle::LoadPrefab(std::string_view asset) {
    BundleAsset* a = find(asset);
    if (!a || a->kind != AssetKind::Prefab) return nullptr;
    take(a);
    return a->prefab;
}

SpriteCollectionPtr AssetBundle::LoadSpriteCollection(std::string_view asset) {
    BundleAsset* a = find(asset);
    if (!a || a->kind != AssetKind::SpriteCollection) return nullptr;
    take(a);
    return a->collection;
}

const BundleAsset* AssetBundle::LoadAsset(std::string_view asset) {
    BundleAsset* a = find(asset);
    if (a) take(a);
    return a;
}

const BundleAsset* AssetBundle::mainAsset() {
    if (m_unloaded || m_assets.empty()) return nullptr;
    take(&m_assets.front());
    return &m_assets.front();
}

bool AssetBundle::assetUnloaded(std::string_view asset) const {
    for (const auto& a : m_assets)
        if (a.name == asset) return a.unloaded;
    return false;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // Only the first call counts: Unload(true) after Unload(false) marks nothing, and the name is
    // not logged twice.
    if (m_unloaded) return;
    m_unloaded = true;
    if (unloadAllLoadedObjects) {
        for (const auto& taken : m_taken) {
            for (auto& a : m_assets) {
                if (a.name != taken) continue;
                a.unloaded = true;
                // The clip object is shared with the sources that play it, so setting its flag
                // here makes their playable() false at once. Assets never taken keep their flag
                // clear.
                if (a.clip) a.clip->unloaded = true;
            }
        }
    }
    BundleStore& store = BundleStore::instance();
    // The entry is removed only if it is this very bundle; after a Reset, another may be loaded
    // under the same name.
    auto it = store.m_loaded.find(m_name);
    if (it != store.m_loaded.end() && it->second.get() == this) store.m_loaded.erase(it);
    store.m_unloadLog.push_back(m_name);
}

bool BundleRequest::isDone() {
    // Settling happens once per request, so repeated polls neither load again nor use up another
    // injected failure.
    if (m_done) return true;
    BundleStore& store = BundleStore::instance();
    // Fetched in frame 10 with a latency of 3, a request stays pending through frame 12 and can
    // settle from frame 13. Address errors wait just as long.
    if (Engine::instance().frameCount() < m_arrivalFrame) return false;
    if (store.m_holds.find(m_relative) != store.m_holds.end()) return false;
    store.settle(*this);
    m_done = true;
    return true;
}

bool ReadBundleManifest(std::string_view text, std::vector<BundleAsset>& out, std::string& error) {
    // Entries are appended as they are read, so the caller must look at the result before using
    // `out`.
    ordered_json j = ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("assets") || !j["assets"].is_array()) {
        error = "malformed manifest";
        return false;
    }
    for (const auto& a : j["assets"]) {
        if (!a.is_object() || !a.contains("name") || !a.contains("kind")) {
            error = "malformed asset entry";
            return false;
        }
        BundleAsset asset;
        asset.name = ScalarText(a["name"]);
        const std::string kind = ScalarText(a["kind"]);
        if (kind == "audio") {
            asset.kind = AssetKind::Audio;
            asset.clip = std::make_shared<AudioClip>();
            asset.clip->name = asset.name;
            if (a.contains("length") && a["length"].is_number()) asset.clip->length = a["length"].get<float>();
        } else if (kind == "texture") {
            asset.kind = AssetKind::Texture;
            asset.texture = std::make_shared<Texture>();
            asset.texture->name = asset.name;
            // Only JSON integers are taken; a width written as 512.0 is ignored and the default
            // stays.
            if (a.contains("width") && a["width"].is_number_integer()) asset.texture->width = a["width"].get<int>();
            if (a.contains("height") && a["height"].is_number_integer()) asset.texture->height = a["height"].get<int>();
        } else if (kind == "prefab" || kind == "scene") {
            asset.kind = kind == "prefab" ? AssetKind::Prefab : AssetKind::Scene;
            if (a.contains("root")) {
                auto t = std::make_shared<ObjectTemplate>();
                if (!ReadTemplate(a["root"], *t)) {
                    error = "malformed template in " + asset.name;
                    return false;
                }
                asset.prefab = std::move(t);
            } else if (asset.kind == AssetKind::Prefab) {
                asset.prefab = std::make_shared<ObjectTemplate>();
                asset.prefab->name = asset.name;
            }
        } else if (kind == "spritecollection") {
            asset.kind = AssetKind::SpriteCollection;
            asset.collection = ReadCollection(a, asset.name);
        } else if (kind == "text") {
            asset.kind = AssetKind::Text;
            if (a.contains("text")) asset.text = ScalarText(a["text"]);
        } else {
            error = "unknown asset kind " + kind;
            return false;
        }
        out.push_back(std::move(asset));
    }
    return true;
}

BundleStore& BundleStore::instance() {
    static BundleStore store;
    return store;
}

BundleRequestPtr BundleStore::Fetch(std::string_view address) {
    auto r = std::make_shared<BundleRequest>();
    r->m_address = std::string(address);
    constexpr std::string_view scheme = "file://";
    const std::string main = Exp().main;
    if (address.substr(0, scheme.size()) != scheme) {
        r->m_addressError = "unsupported address";
    } else {
        std::string_view path = address.substr(scheme.size());
        if (main.empty()) {
            r->m_addressError = "no expansion file";
        } else if (path.size() <= main.size() + 1 || path.substr(0, main.size()) != main || path[main.size()] != '/') {
            r->m_addressError = "address outside the expansion file";
        } else {
            r->m_relative = std::string(path.substr(main.size() + 1));
        }
    }
    int latency = m_latency;
    // The latency is fixed at fetch time; later changes affect only later fetches. Rejected
    // addresses have an empty relative name and are counted and logged under it.
    if (auto it = m_latencyOf.find(r->m_relative); it != m_latencyOf.end()) latency = it->second;
    r->m_arrivalFrame = Engine::instance().frameCount() + latency;
    ++m_totalFetches;
    ++m_fetches[r->m_relative];
    m_fetchLog.push_back(r->m_relative);
    return r;
}

// The order of checks decides which error is reported: address, injected failure, already loaded,
// then the file itself. Because this runs at arrival, two overlapping fetches of one bundle can
// both start, and the one settled second gets the already-loaded error.
void BundleStore::settle(BundleRequest& r) {
    if (!r.m_addressError.empty()) {
        r.m_error = r.m_addressError;
        return;
    }
    if (auto f = m_failures.find(r.m_relative); f != m_failures.end()) {
        r.m_error = f->second.error;
        // With times 2, the first settled fetch lowers it to 1, the second to 0 and erases the
        // entry, and the third goes on to load. A count that starts at zero or below is never
        // lowered, so it lasts until cleared or replaced.
        if (f->second.times > 0 && --f->second.times == 0) m_failures.erase(f);
        return;
    }
    if (m_loaded.find(r.m_relative) != m_loaded.end()) {
        r.m_error = "The AssetBundle '" + r.m_relative + "' can't be loaded because another AssetBundle with the same files is already loaded.";
        return;
    }
    const auto file = platform::SafeJoin(Exp().main, r.m_relative + ".json");
    if (!file) {
        r.m_error = "invalid bundle name";
        return;
    }
    const auto text = platform::ReadWholeFile(*file);
    if (!text) {
        r.m_error = "404 Not Found";
        return;
    }
    auto bundle = std::make_shared<AssetBundle>();
    bundle->m_name = r.m_relative;
    std::string error;
    // On failure the partly filled bundle is dropped here and never enters the loaded map.
    if (!ReadBundleManifest(*text, bundle->m_assets, error)) {
        r.m_error = "bundle " + r.m_relative + ": " + error;
        return;
    }
    // The store and the request each hold a reference, so the bundle outlives the request that
    // fetched it.
    m_loaded[r.m_relative] = bundle;
    r.m_bundle = std::move(bundle);
}

void BundleStore::setLatencyFrames(std::string relative, int frames) { m_latencyOf[std::move(relative)] = frames < 1 ? 1 : frames; }
// Only the key matters. Holds do not add up: one Unhold releases a bundle held twice.
void BundleStore::Hold(std::string relative) { m_holds[std::move(relative)] = 1; }
void BundleStore::Unhold(std::string_view relative) {
    if (auto it = m_holds.find(relative); it != m_holds.end()) m_holds.erase(it);
}
void BundleStore::InjectFailure(std::string relative, std::string error, int times) {
    // Replaces a failure already set for the bundle, its remaining count included.
    m_failures[std::move(relative)] = Failure{std::move(error), times};
}
void BundleStore::ClearFailures() { m_failures.clear(); }

int BundleStore::fetchCount(std::string_view relative) const {
    auto it = m_fetches.find(relative);
    return it == m_fetches.end() ? 0 : it->second;
}

bool BundleStore::isLoaded(std::string_view relative) const { return m_loaded.find(relative) != m_loaded.end(); }

std::vector<std::string> BundleStore::loadedBundles() const {
    std::vector<std::string> out;
    // Names come out in the map's sorted order, not in load order.
    for (const auto& [name, b] : m_loaded) out.push_back(name);
    return out;
}

// Drops the store's references without unloading: a bundle still held elsewhere remains usable,
// and its clips are not marked. The expansion paths are kept apart and stay set.
void BundleStore::Reset() { *this = BundleStore(); }

}  // namespace eng
