#pragma once
// Asset bundles of the engine stand-in. A local folder stands for the expansion file; each bundle
// is one manifest "<folder>/<name>.json" under it naming the bundle's assets in order:
//
//   {"assets": [
//     {"name": "snd_101_atk", "kind": "audio", "length": 0.8},
//     {"name": "Hero_1011", "kind": "prefab", "root": {"name": "Hero_1011",
//         "components": [{"type": "AudioSource", "clip": "snd_101_atk", "playOnAwake": true}],
//         "children": [ ... ]}},
//     {"name": "wmb_1", "kind": "texture", "width": 512, "height": 256},
//     {"name": "unit_1", "kind": "spritecollection", "materials": ["unit_1_mat"],
//         "textures": ["unit_1_tex"], "sprites": [{"name": "Hero_thumbnail_101", "material": "unit_1_mat"}]},
//     {"name": "Map_3", "kind": "scene", "root": { ...template... }},
//     {"name": "note", "kind": "text", "text": "..."}]}
//
// A bundle is fetched by address ("file://" + main expansion path + "/" + folder/name) and
// arrives asynchronously a number of frames later; tests can hold a fetch, make it fail, and read
// how often each bundle was fetched and whether it is loaded. Loading a bundle that is already
// loaded fails, as the engine refuses two bundles with the same files. Unloading with its objects
// marks everything taken from the bundle as unloaded (clips stop playing, templates build nothing).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Render.h"

namespace eng {

class Object;
class AssetBundle;

// Where the platform's expansion-file locator finds the main and patch expansion files. In the
// stand-in the main expansion file is a folder holding the bundle manifests.
class ExpansionFiles {
public:
    static void SetPaths(std::string mainPath, std::string patchPath = {});
    // The locator's answer: empty when no expansion file is present.
    static std::string mainPath();
    static std::string patchPath();
    static int lookupCount();
    static void Reset();
};

// ---- object templates (the bundle's "prefabs") ----
struct TemplateComponent {
    std::string type;
    std::map<std::string, std::string> props;   // scalar values as text
    std::string prop(std::string_view key, std::string_view fallback = {}) const;
};
struct ObjectTemplate {
    std::string name;
    bool active = true;
    std::string tag;  // empty: the object keeps the default tag
    std::vector<TemplateComponent> components;
    std::vector<ObjectTemplate> children;
};
// Builds one component of a template on its object; `bundle` is the bundle the template came
// from (null for templates that came from elsewhere), for clips and textures it names.
using TemplateComponentBuilder =
    std::function<void(Object* obj, const TemplateComponent& c, const std::shared_ptr<AssetBundle>& bundle)>;
// "AudioSource" (props clip, volume, loop, playOnAwake) is built in; game code adds its own.
void RegisterTemplateComponent(std::string type, TemplateComponentBuilder builder);
bool HasTemplateComponent(std::string_view type);
// Children are made before their parent's components, so a component can bind its children.
// Unknown component types are skipped with a warning.
Object* InstantiateTemplate(const ObjectTemplate& t, Object* parent, const std::shared_ptr<AssetBundle>& bundle = {});
// One object template from its JSON text (the "root" form of a manifest's prefab); none for
// anything malformed.
std::shared_ptr<ObjectTemplate> ParseObjectTemplate(std::string_view text);

// ---- sprite collections (atlases of named sprites) ----
struct SpriteDefinition {
    std::string name;
    std::string material;
    std::string texture;
    bool valid() const { return !name.empty(); }
};
struct SpriteCollection {
    std::string name;
    std::vector<SpriteDefinition> spriteDefinitions;
    std::vector<std::string> materials;
    std::vector<std::string> materialInsts;
    std::vector<std::string> textures;
    std::vector<std::string> textureInsts;
    std::vector<std::string> pngTextures;
    std::vector<int> materialPngTextureId;
    std::string firstMaterialShader;
    bool texturesUnloaded = false;
    bool runtimeInstance = false;
    const SpriteDefinition* find(std::string_view sprite) const;
};
using SpriteCollectionPtr = std::shared_ptr<SpriteCollection>;
// Collections shipped with the client (not in bundles), by name.
class SpriteCollections {
public:
    static void Register(SpriteCollectionPtr c);
    static SpriteCollectionPtr Find(std::string_view name);
    static void Clear();
    // A collection from its JSON description ("name", "materials", "textures", "sprites": [{"name"}],
    // as in a bundle manifest); none when the text is no JSON object.
    static SpriteCollectionPtr Parse(std::string_view text, std::string_view fallbackName);
};

// ---- bundles ----
enum class AssetKind { Audio, Texture, Prefab, SpriteCollection, Scene, Text };

struct BundleAsset {
    std::string name;
    AssetKind kind = AssetKind::Text;
    AudioClipPtr clip;
    TexturePtr texture;
    std::shared_ptr<ObjectTemplate> prefab;
    SpriteCollectionPtr collection;
    std::string text;
    bool unloaded = false;
};

// Reads a manifest's assets (the form above) after those already in `out`; false with the
// reason for anything malformed, `out` then holding the assets read before it.
bool ReadBundleManifest(std::string_view text, std::vector<BundleAsset>& out, std::string& error);

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    const std::string& name() const { return m_name; }
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    // Typed loads: null when the name is missing, of another kind, or the bundle is unloaded.
    // What a load hands out counts as taken from the bundle.
    AudioClipPtr LoadAudioClip(std::string_view asset);
    TexturePtr LoadTexture(std::string_view asset);
    std::shared_ptr<const ObjectTemplate> LoadPrefab(std::string_view asset);
    SpriteCollectionPtr LoadSpriteCollection(std::string_view asset);
    const BundleAsset* LoadAsset(std::string_view asset);
    // The first asset; null for an empty or unloaded bundle.
    const BundleAsset* mainAsset();

    // Unloads the bundle; with `unloadAllLoadedObjects` everything taken from it goes too.
    void Unload(bool unloadAllLoadedObjects);
    bool unloaded() const { return m_unloaded; }
    std::size_t takenCount() const { return m_taken.size(); }
    // Whether the named asset was taken and then unloaded with the bundle.
    bool assetUnloaded(std::string_view asset) const;

private:
    friend class BundleStore;
    BundleAsset* find(std::string_view asset);
    void take(BundleAsset* a);
    std::string m_name;
    std::vector<BundleAsset> m_assets;
    std::vector<std::string> m_taken;
    bool m_unloaded = false;
};
using AssetBundlePtr = std::shared_ptr<AssetBundle>;

// One fetch in progress. isDone() turns true in the first frame at or after its arrival frame in
// which it is not held; the bundle (or the error) is then settled.
class BundleRequest {
public:
    const std::string& address() const { return m_address; }
    bool isDone();
    // Empty while pending or on success.
    const std::string& error() const { return m_error; }
    AssetBundlePtr bundle() const { return m_bundle; }
    void Dispose() { m_disposed = true; }
    bool disposed() const { return m_disposed; }

private:
    friend class BundleStore;
    std::string m_address;
    std::string m_relative;   // folder/name, or empty for an address outside the expansion file
    std::string m_addressError;
    int64_t m_arrivalFrame = 0;
    bool m_done = false;
    bool m_disposed = false;
    std::string m_error;
    AssetBundlePtr m_bundle;
};
using BundleRequestPtr = std::shared_ptr<BundleRequest>;

class BundleStore {
public:
    static BundleStore& instance();

    // The asset-bundle request of the HTTP client for a file address.
    BundleRequestPtr Fetch(std::string_view address);

    // Frames from a fetch to its arrival (at least 1); per bundle (folder/name) when named.
    void setLatencyFrames(int frames) { m_latency = frames < 1 ? 1 : frames; }
    void setLatencyFrames(std::string relative, int frames);
    // Holds fetches of the bundle until Unhold.
    void Hold(std::string relative);
    void Unhold(std::string_view relative);
    // The next `times` fetches of the bundle fail with the error (-1: until cleared).
    void InjectFailure(std::string relative, std::string error, int times = 1);
    void ClearFailures();

    int fetchCount(std::string_view relative) const;
    int totalFetches() const { return m_totalFetches; }
    bool isLoaded(std::string_view relative) const;
    std::vector<std::string> loadedBundles() const;
    // Bundle names in fetch order and unload order.
    const std::vector<std::string>& fetchLog() const { return m_fetchLog; }
    const std::vector<std::string>& unloadLog() const { return m_unloadLog; }

    // Forgets every setting, count and loaded bundle.
    void Reset();

private:
    friend class BundleRequest;
    friend class AssetBundle;
    void settle(BundleRequest& r);
    struct Failure {
        std::string error;
        int times;
    };
    int m_latency = 1;
    std::map<std::string, int, std::less<>> m_latencyOf;
    std::map<std::string, int, std::less<>> m_holds;
    std::map<std::string, Failure, std::less<>> m_failures;
    std::map<std::string, int, std::less<>> m_fetches;
    std::map<std::string, AssetBundlePtr, std::less<>> m_loaded;   // the engine keeps a bundle until it is unloaded
    std::vector<std::string> m_fetchLog;
    std::vector<std::string> m_unloadLog;
    int m_totalFetches = 0;
};

}  // namespace eng
