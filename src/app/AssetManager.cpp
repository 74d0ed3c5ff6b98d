/*
 * Loads asset bundles by name, shares them by reference count and hands out the objects inside. A
 * load call finds or makes the record in dic_asset, adds a reference and queues the record if a
 * fetch is needed; Update takes the front of waitQueue and starts loadAssetBundleObb, which stores
 * the bundle and passes on to completeAssetLoad. Map and image-text work happens there before the
 * waiting callbacks run. References return through giveBack, which unloads at zero. A record may
 * be released while its fetch runs, so m_bDestroy is tested before a result is used. instance()
 * prepares the folder table and paths that a fetch reads.
 */
#include "app/AssetManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/Json.h"
#include "engine/Bundles.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Scenes.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"

namespace {

GameContext::Scene<AssetManager> s_assetMain("AssetManager");

std::string Lower(std::string s) {
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A type without an entry has no folder: fullname() then gives the bare name, and a fetch for it
// ends in the error branch of loadAssetBundleObb. Being a function-local static, the table is
// built on first use, whatever the order in which other statics start.
const std::map<AssetType, std::string>& FolderTable() {
    static const std::map<AssetType, std::string> table = {
        {AssetType::Map, "mapdata"},
        {AssetType::Unit, "unitdata"},
        {AssetType::BGM, "sound"},
        {AssetType::FX, "sound"},
        {AssetType::Texture, "texture"},
        {AssetType::SpriteColletion, "spritecollectionasset"},
        {AssetType::ImageSpriteCollection, "spritecollectionasset"},
    };
    return table;
}

// The collection the screens' image-text sprites refer to, and the probe layout that names it,
// ship with the client (a local resource "ImageText" and the layout "CheckSprite"); a layout or
// collection registered earlier (a test's, say) is kept.
constexpr const char* kBaseImageText = "ImageText";

void EnsureShippedImageText() {
    tk::Layouts::RegisterDefault("CheckSprite", [] {
        eng::Object* probe = eng::Object::Create("CheckSprite");
        probe->AddComponent<tk::Sprite>()->setAtlasName(kBaseImageText);
        return probe;
    });
    // Later calls stop here, so the base collection is not parsed again and keeps the definitions
    // setImageTextAsset has patched into it.
    if (eng::SpriteCollections::Find(kBaseImageText)) return;
    if (std::optional<std::string> text = platform::LocalResources::LoadText(kBaseImageText)) {
        if (eng::SpriteCollectionPtr base = eng::SpriteCollections::Parse(*text, kBaseImageText))
            eng::SpriteCollections::Register(base);
        else
            platform::Log::Error("AssetManager: the shipped image-text collection is no collection");
    }
}

}  // namespace

// ---- AssetData ----

AssetData::AssetData(std::string name, AssetType type) : m_sName(std::move(name)), m_type(type) {}

AssetData::AssetData(std::string name, AssetType type, assetLoadCompleteDel del)
    : m_sName(std::move(name)), m_type(type) {
    if (del) m_comDel.push_back(std::move(del));
}

// Built on first use and then cached: type Map with name "map_3" gives "mapdata/map_3". Release()
// clears the name but not this cache, so a fetch that outlives its record can still log the path.
const std::string& AssetData::fullname() {
    if (m_sFullName.empty() && !m_sName.empty()) {
        auto it = FolderTable().find(m_type);
        m_sFullName = it == FolderTable().end() ? m_sName : StringFormat(m_sfullnameFormat, it->second, m_sName);
    }
    return m_sFullName;
}

// Works at once whatever m_nRef says; counting is giveBack's job. m_pObj was obtained from the
// bundle, so it is dropped along with it. m_bDestroy tells Update and a running fetch to discard
// this record, which other AssetDataPtr holders may still keep alive.
void AssetData::Release() {
    if (m_pAassetData) m_pAassetData->Unload(true);
    m_pObj = nullptr;
    m_pAassetData.reset();
    m_sName.clear();
    m_comDel.clear();
    m_bDestroy = true;
}

const eng::BundleAsset* AssetData::getMainObject() {
    if (!m_pAassetData) return nullptr;
    if (m_pObj) return m_pObj;
    // Names are tried in bundle order, and the clip test applies to FX alone; a BGM bundle goes
    // through the prefab test to mainAsset(). The result is cached in m_pObj, so the search is not
    // repeated until Release(), unless it found nothing.
    for (const std::string& asset : m_pAassetData->GetAllAssetNames()) {
        if (m_type == AssetType::FX && m_pAassetData->LoadAudioClip(asset)) {
            m_pObj = m_pAassetData->LoadAsset(asset);
            return m_pObj;
        }
        if (m_pAassetData->LoadPrefab(asset)) {
            m_pObj = m_pAassetData->LoadAsset(asset);
            return m_pObj;
        }
    }
    m_pObj = m_pAassetData->mainAsset();
    return m_pObj;
}

eng::TexturePtr AssetData::getTexture() {
    if (!m_pAassetData) {
        platform::Log::Error("getTexture Error Texture Data Null " + m_sName);
        return nullptr;
    }
    // Unlike the main object, the texture is not cached, so each call searches the names again.
    for (const std::string& asset : m_pAassetData->GetAllAssetNames())
        if (auto tex = m_pAassetData->LoadTexture(asset)) return tex;
    return nullptr;
}

bool AssetData::LoadScene() {
    if (!m_pAassetData) return false;
    const std::vector<std::string> scenes = m_pAassetData->GetAllScenePaths();
    if (scenes.empty()) {
        platform::Log::Error("LoadScene: no scene in " + m_sName);
        return false;
    }
    const std::string& scene = scenes.front();
    eng::SceneManager& scenesMgr = eng::SceneManager::instance();
    if (!scenesMgr.HasScene(scene)) {
        // The scene's content travels in the bundle; it becomes loadable once the bundle is in.
        const eng::BundleAsset* asset = m_pAassetData->LoadAsset(scene);
        std::shared_ptr<const eng::ObjectTemplate> root = asset ? asset->prefab : nullptr;
        eng::AssetBundlePtr bundle = m_pAassetData;
        // The callback can run after this method has returned, so it captures shared pointers to
        // the template and the bundle, and the path by value. Without a prefab, an empty object
        // named after the scene path is created instead.
        scenesMgr.RegisterScene(scene, [root, bundle, scene] {
            if (root)
                eng::InstantiateTemplate(*root, nullptr, bundle);
            else
                eng::Object::Create(scene);
        });
    }
    return scenesMgr.LoadScene(scene);
}

// ---- AssetManager ----

AssetManager& AssetManager::instance() {
    // A cached manager whose object is about to be destroyed does not count. The lookup then falls
    // back to a live manager in the scene, and after that to making a new one.
    if (AssetManager* m = s_assetMain.get(); m && !m->object()->pendingDestroy()) return *m;
    AssetManager* found = nullptr;
    for (AssetManager* m : eng::FindObjectsOfType<AssetManager>(true))
        if (!m->object()->pendingDestroy()) {
            found = m;
            break;
        }
    if (!found) {
        eng::Object* o = eng::Object::Create("AssetManager");
        o->DontDestroyOnLoad();
        found = o->AddComponent<AssetManager>();
        // Tells reset() that it may destroy the whole object; a manager placed in the scene must
        // keep its own.
        found->m_bOwnObject = true;
    }
    s_assetMain.set(found);
    // Runs when a manager is adopted, not on the cached path above, so ordinary calls do not read
    // the patch list again.
    found->AssetManager_Init();
    return *found;
}

void AssetManager::reset() {
    AssetManager* m = s_assetMain.get();
    s_assetMain.forget();
    if (!m) return;
    // Records are released explicitly, since clearing the map would not unload a bundle whose
    // record is still held elsewhere.
    for (auto& [name, data] : m->dic_asset) data->Release();
    m->dic_asset.clear();
    m->waitQueue.clear();
    if (m->m_bOwnObject) {
        eng::Object::DestroyImmediate(m->object());
        return;
    }
    // A manager placed in the scene stays with its object; it starts over as if new.
    m->StopAllRoutines();
    // The stopped routine no longer reaches its own clean-up, so the request is disposed and
    // m_bLoading cleared here. With the flag left set, Update would return early every time and
    // the queue would stand still.
    if (m->m_request) m->m_request->Dispose();
    m->m_request.reset();
    m->m_bLoading = false;
    m->m_bAlwaysAssetLoad = false;
    m->m_sLoadMapName.clear();
    m->m_pMapAssetData.reset();
    m->m_mapLoadDone = nullptr;
    m->mainObbPath.clear();
    m->patchObbPath.clear();
    // The language count serves as "no language yet": it equals no real language, so the first
    // LoadTextSpriteCollection is not mistaken for a repeat.
    m->m_nowLang = static_cast<SupportLanguage>(SupportLanguageCount);
    m->m_ImageSpriteName.clear();
    m->fxNameList.clear();
    m->m_fxHolds.clear();
    m->m_bLoadFont = false;
    m->holdTextSprites = false;
    m->m_requests.clear();
    m->m_heldTextSprites.clear();
    m->m_unloadCount = 0;
    m->m_releaseOnQuitCount = 0;
}

void AssetManager::AssetManager_Init() {
    AssetTypePath = FolderTable();
    if (m_pPath.capacity() < 128) m_pPath.reserve(128);
    PatchFileDic.clear();
    if (auto text = platform::LocalResources::LoadText(AssetBundles_Patch)) {
        JsonValue list;
        if (JsonParse(*text, list) && list.is_array()) {
            // An entry that is not a string is kept as its JSON text, so the number 7 becomes "7".
            // A missing or malformed list leaves PatchFileDic empty.
            for (const JsonValue& v : list) PatchFileDic.push_back(v.is_string() ? v.get<std::string>() : v.dump());
        } else {
            platform::Log::Warning("AssetBundles_Patch is not a JSON list");
        }
    }
    get_mainPath();
}

// Looks up both paths together while the main one is empty, so an empty result is asked for again
// next time. The fetch reads mainObbPath directly and relies on AssetManager_Init having called
// this.
const std::string& AssetManager::get_mainPath() {
    if (mainObbPath.empty()) {
        mainObbPath = eng::ExpansionFiles::mainPath();
        patchObbPath = eng::ExpansionFiles::patchPath();
    }
    return mainObbPath;
}

const std::string* AssetManager::folderOf(AssetType type) const {
    auto it = AssetTypePath.find(type);
    return it == AssetTypePath.end() ? nullptr : &it->second;
}

// Returns null for an unknown name without logging; callers that treat this as an error log it
// themselves.
AssetDataPtr AssetManager::record(const std::string& name) const {
    auto it = dic_asset.find(name);
    return it == dic_asset.end() ? nullptr : it->second;
}

AssetDataPtr AssetManager::getAssetData(std::string_view name) const { return record(std::string(name)); }

int32_t AssetManager::refCount(std::string_view name) const {
    AssetDataPtr r = record(std::string(name));
    return r ? r->m_nRef : 0;
}

// Counts one holder's LoadFX calls, while refCount covers the references of all holders and of
// direct LoadAsset calls.
int AssetManager::fxRefCount(std::string_view name, FxSoundHolder holder) const {
    auto it = m_fxHolds.find(std::string(name));
    if (it == m_fxHolds.end()) return 0;
    auto h = it->second.find(holder);
    return h == it->second.end() ? 0 : h->second;
}

// The reference is taken at once, before the bundle arrives, so a request that later fails still
// has to be given back. Two requests for "a" before arrival share one record with m_nRef 2, one
// fetch and two callbacks. The type of the first request stays with the record.
AssetDataPtr AssetManager::LoadAsset(AssetType type, const std::string& _name, assetLoadCompleteDel del) {
    if (AssetDataPtr data = record(_name)) {
        ++data->m_nRef;
        if (data->bLoadCom()) {
            // For a bundle already in, the callback runs before this call returns, so it cannot
            // rely on the caller having stored the returned record.
            if (del) del(_name);
            return data;
        }
        if (del) data->m_comDel.push_back(std::move(del));
        // A fetch that failed leaves the record without a bundle and without a fetch; asking
        // again fetches again, so this request (and any waiting with it) is answered.
        if (!data->pending()) {
            data->m_bQueued = true;
            waitQueue.push_back(data);
        }
        return data;
    }
    auto data = std::make_shared<AssetData>(_name, type, std::move(del));
    dic_asset[_name] = data;
    data->m_nRef = 1;
    data->m_bQueued = true;
    waitQueue.push_back(data);
    return data;
}

void AssetManager::Update() {
    if (m_bLoading || waitQueue.empty()) return;
    AssetDataPtr data = waitQueue.front();
    waitQueue.pop_front();
    data->m_bQueued = false;
    // A record released while waiting uses up this turn; the one behind it starts at the next
    // Update.
    if (data->m_bDestroy) return;
    StartRoutine(loadAssetBundleObb(std::move(data)));
}

eng::Routine AssetManager::loadAssetBundleObb(AssetDataPtr data) {
    m_bLoading = true;
    data->m_bFetching = true;
    const std::string* folder = folderOf(data->m_type);
    m_pPath.clear();
    m_pPath += "file://";
    m_pPath += mainObbPath;
    m_pPath += '/';
    m_pPath += data->fullname();
    eng::BundleRequestPtr req = eng::BundleStore::instance().Fetch(folder ? m_pPath : std::string("file://"));
    m_request = req;
    eng::WaitUntil fetched([req] { return req->isDone(); });
    co_await fetched;
    // Both flags are cleared before any callback runs. A callback that asks again for a failed
    // bundle then finds pending() false and queues a new fetch.
    m_bLoading = false;
    data->m_bFetching = false;
    if (!req->error().empty()) {
        platform::Log::Error("Load Path : " + m_pPath);
        platform::Log::Error(std::string("AssetPathFormat : ") + AssetPathFormat);
        platform::Log::Error("patchObbPath : " + patchObbPath);
        platform::Log::Error("mainObbPath : " + mainObbPath);
        platform::Log::Error("_data.fullname : " + data->fullname());
        platform::Log::Error("error : " + (folder ? req->error() : std::string("no folder for this asset type")));
    } else if (data->m_bDestroy) {
        // Nobody wants it any more; left loaded, the same bundle could never be loaded again.
        if (req->bundle()) req->bundle()->Unload(true);
    } else {
        data->m_pAassetData = req->bundle();
    }
    // Failed loads pass through here too, so waiting callbacks run without a bundle and have to
    // check for its presence, for instance with bLoadCom().
    if (!data->m_bDestroy) completeAssetLoad(data);
    req->Dispose();
    m_request.reset();
}

// Type-specific work comes first, so that callbacks find the image text already patched or the
// scene already requested.
void AssetManager::completeAssetLoad(const AssetDataPtr& data) {
    bool sceneShown = false;
    if (data->bLoadCom()) {
        if (data->m_type == AssetType::ImageSpriteCollection) setImageTextAsset(data);
        if (data->m_type == AssetType::Map) sceneShown = getAssetSceneLoad(data->m_sName);
    }
    // The map asked for last hears how its load ended, a failed one too: its caller is waiting.
    if (data->m_type == AssetType::Map && data->m_sName == m_sLoadMapName && m_mapLoadDone) {
        // Moved out and cleared before the call, so that a LoadMap made inside it can install its
        // own callback without having it wiped afterwards.
        std::function<void(bool)> done = std::move(m_mapLoadDone);
        m_mapLoadDone = nullptr;
        done(sceneShown);
    }
    // The scene step or the map callback may have given back the last reference, and Release() has
    // then emptied the name and the callbacks.
    if (data->m_bDestroy) return;
    // The list is moved out because a callback may append to m_comDel through LoadAsset or clear
    // it through Release(), either of which would upset this loop. The name is copied for the same
    // reason, and the remaining callbacks still run if one of them releases the record.
    std::vector<assetLoadCompleteDel> callbacks = std::move(data->m_comDel);
    data->m_comDel.clear();
    const std::string name = data->m_sName;
    for (const auto& del : callbacks) del(name);
}

bool AssetManager::getAssetSceneLoad(const std::string& name) {
    AssetDataPtr data = record(name);
    if (!data) {
        platform::Log::Error("dic_asset Not Contain Data : " + name);
        return false;
    }
    // Only the map asked for last may open. After LoadMap(3) and then LoadMap(5), an arriving
    // "map_3" no longer matches, so its reference is given back and no scene appears; "map_5"
    // opens when it arrives.
    if (name == m_sLoadMapName) return data->LoadScene();
    platform::Log::Error("m_sLoadMapName" + m_sLoadMapName + " _name:" + name);
    ReleaseAsset(name);
    return false;
}

void AssetManager::setImageTextAsset(const AssetDataPtr& data) {
    // Recorded before the checks below, so that the next language change releases this bundle even
    // if patching stopped early.
    m_ImageSpriteName = data->m_sName;
    EnsureShippedImageText();
    const eng::BundleAsset* main = data->getMainObject();
    eng::SpriteCollectionPtr lang = main ? main->collection : nullptr;
    // The probe is instantiated just to read which collection its sprite names, and is destroyed
    // on both ways out.
    eng::Object* probe = tk::Layouts::Instantiate("CheckSprite");
    tk::Sprite* sprite = probe ? probe->GetComponentInChildren<tk::Sprite>(true) : nullptr;
    eng::SpriteCollectionPtr base = sprite ? eng::SpriteCollections::Find(sprite->atlasName()) : nullptr;
    if (!lang || !base) {
        platform::Log::Error("setImageTextAsset: " + std::string(!lang ? "no language collection in " + data->m_sName
                                                                         : "no base image-text collection"));
        if (probe) eng::Object::Destroy(probe);
        return;
    }
    if (!m_blendShader) {
        m_blendShader = eng::Shader::Find(BlendShaderName);
        if (!m_blendShader) m_blendShader = eng::Shader::Register(BlendShaderName);
    }
    lang->firstMaterialShader = m_blendShader->name();
    base->texturesUnloaded = true;
    lang->runtimeInstance = true;
    // Definitions are replaced in place by name, so the base list keeps its length and order.
    // Unnamed entries, and names the language collection lacks, stay as they were.
    for (auto& def : base->spriteDefinitions) {
        if (def.name.empty()) continue;
        if (const eng::SpriteDefinition* match = lang->find(def.name)) def = *match;
    }
    // The copied definitions come from the language collection, so its materials and textures have
    // to come across with them.
    base->materials = lang->materials;
    base->materialInsts = lang->materialInsts;
    base->textureInsts = lang->textureInsts;
    base->textures = lang->textures;
    base->pngTextures = lang->pngTextures;
    base->materialPngTextureId = lang->materialPngTextureId;
    base->firstMaterialShader = lang->firstMaterialShader;
    eng::Object::Destroy(probe);
}

void AssetManager::LoadMap(int mapId, std::function<void(bool shown)> done) {
    // The name and callback are set before LoadAsset because completion compares against them. An
    // earlier callback still waiting is dropped without being called. For a map already in,
    // LoadAsset returns directly and the scene is not opened again.
    m_sLoadMapName = "map_" + std::to_string(mapId);
    m_mapLoadDone = std::move(done);
    m_pMapAssetData = LoadAsset(AssetType::Map, m_sLoadMapName);
}

void AssetManager::LoadUnit(const std::string& name, assetLoadCompleteDel del) { LoadAsset(AssetType::Unit, name, std::move(del)); }

AssetDataPtr AssetManager::LoadBGM(const std::string& name, assetLoadCompleteDel del) {
    return LoadAsset(AssetType::BGM, name, std::move(del));
}

// Keeps a count per name and holder beside the record's own count. Two calls for Battle and one
// for Lobby give holds of 2 and 1 and, with no other users, m_nRef 3. The hold is entered before
// LoadAsset, whose callback may run at once and release sounds.
AssetDataPtr AssetManager::LoadFX(const std::string& name, assetLoadCompleteDel del, FxSoundHolder holder) {
    if (std::find(fxNameList.begin(), fxNameList.end(), name) == fxNameList.end()) fxNameList.push_back(name);
    ++m_fxHolds[name][holder];
    return LoadAsset(AssetType::FX, name, std::move(del));
}

std::string AssetManager::LoadSpriteCollection(MoneyType kind, assetLoadCompleteDel del, bool _isEquip) {
    std::optional<std::string> name = TextData::TexCollectionAssetName(kind, _isEquip);
    // With no collection for this kind nothing is loaded, del is not called and the empty string
    // tells the caller so. Otherwise the returned name is the key for the getters and for
    // ReleaseAsset, as in the similar loaders below.
    if (!name) return std::string();
    LoadAsset(AssetType::SpriteColletion, *name, std::move(del));
    return *name;
}

std::string AssetManager::LoadSpriteCollection(MoneyType kind, assetLoadCompleteDel del) {
    return LoadSpriteCollection(kind, std::move(del), true);
}

std::string AssetManager::LoadUnitNameSpriteCollection(SupportLanguage language, assetLoadCompleteDel del) {
    std::string name = TextData::getSpriteName(TextData::UnitNameAsset, std::string(SupportLanguageName(language)));
    LoadAsset(AssetType::SpriteColletion, name, std::move(del));
    return name;
}

std::string AssetManager::LoadBossIconSpriteCollection(assetLoadCompleteDel del) {
    std::string name = TextData::BossIconAsset;
    LoadAsset(AssetType::SpriteColletion, name, std::move(del));
    return name;
}

std::string AssetManager::LoadSkillTex(int skillId, assetLoadCompleteDel del) {
    std::string name = TextData::TextureAssetPath(MoneyType::SkTex, skillId);
    LoadAsset(AssetType::Texture, name, std::move(del));
    return name;
}

std::string AssetManager::LoadWorldMapTex(int id, assetLoadCompleteDel del) {
    std::string name = TextData::TextureAssetPath(MoneyType::WorldMapTex, id);
    LoadAsset(AssetType::Texture, name, std::move(del));
    return name;
}

std::string AssetManager::LoadingTex(int id, SupportLanguage language, assetLoadCompleteDel del) {
    std::string name = TextData::TextureAssetPath(MoneyType::None, language, id);
    LoadAsset(AssetType::Texture, name, std::move(del));
    return name;
}

std::string AssetManager::LoadCartoonTex(int worldNum, assetLoadCompleteDel del) {
    std::string name = TextData::TextureAssetPath(MoneyType::CartoonTex, worldNum);
    LoadAsset(AssetType::Texture, name, std::move(del));
    return name;
}

std::string AssetManager::LoadLevelPackageTex(int packageNum, assetLoadCompleteDel del) {
    // Only the first level package and the anniversary package have pictures of their own.
    std::string name = packageNum == 4 ? TextData::TextureAssetPath(MoneyType::Birthday1st, 0)
                                       : TextData::TextureAssetPath(MoneyType::LevelPackageTex, 1);
    LoadAsset(AssetType::Texture, name, std::move(del));
    return name;
}

std::string AssetManager::LoadTexture(const std::string& name, assetLoadCompleteDel del) {
    if (name.empty()) {
        platform::Log::Error("Texture Asset Name Error " + name);
        return name;
    }
    LoadAsset(AssetType::Texture, name, std::move(del));
    return name;
}

// A repeat of the current language takes no reference and fetches nothing; its callback gets an
// empty name, or is held. A change gives back the collection that arrived last before asking for
// the new one.
void AssetManager::LoadTextSpriteCollection(SupportLanguage _lang, assetLoadCompleteDel del) {
    m_requests.push_back(_lang);
    if (_lang == m_nowLang) {
        if (holdTextSprites)
            m_heldTextSprites.push_back(std::move(del));
        else if (del)
            del(std::string());
        return;
    }
    if (!m_ImageSpriteName.empty()) ReleaseAsset(m_ImageSpriteName);
    const std::string name =
        Lower(TextData::getSpriteName(TextData::ImageText, std::string(SupportLanguageName(_lang))));
    // While holding, the bundle is requested without a callback, so its arrival does not run the
    // completion; completeTextSprites does.
    if (holdTextSprites) {
        m_heldTextSprites.push_back(std::move(del));
        LoadAsset(AssetType::ImageSpriteCollection, name);
    } else {
        LoadAsset(AssetType::ImageSpriteCollection, name, std::move(del));
    }
    m_nowLang = _lang;
}

int AssetManager::completeTextSprites() {
    // Moved out first, so a completion that makes a new request does not alter the list being run.
    // An empty callback does nothing when called but is included in the returned count. All
    // receive the name of the collection that arrived last.
    std::vector<assetLoadCompleteDel> run = std::move(m_heldTextSprites);
    m_heldTextSprites.clear();
    for (const auto& del : run) del(m_ImageSpriteName);
    return int(run.size());
}

AssetDataPtr AssetManager::LoadAddText(assetLoadCompleteDel del) { return LoadAsset(AssetType::AddText, "TextData", std::move(del)); }

void AssetManager::LoadFont(SupportLanguage /*language*/, assetLoadCompleteDel del) {
    // One load per manager state: later calls return without calling del, until reset() starts
    // over.
    if (m_bLoadFont) return;
    m_bLoadFont = true;
    LoadAsset(AssetType::Font, "NotoSansCJKjp-Regular", std::move(del));
}

const eng::BundleAsset* AssetManager::getAssetObject(const std::string& name) {
    AssetDataPtr data = record(name);
    if (!data) {
        platform::Log::Error("dic_asset Not Contain Data : " + name);
        return nullptr;
    }
    // Null here can also mean the bundle has not arrived, which is not logged.
    return data->getMainObject();
}

const eng::BundleAsset* AssetManager::getAssetSound(const std::string& name) { return getAssetObject(name); }

eng::TexturePtr AssetManager::getAssetTexture(const std::string& name) {
    AssetDataPtr data = record(name);
    if (!data) {
        platform::Log::Error("dic_asset Not Contain Data : " + name);
        return nullptr;
    }
    // Checked before getTexture(), which would log an error for a bundle that is merely still on
    // its way.
    if (!data->bLoadCom()) return nullptr;
    return data->getTexture();
}

std::string AssetManager::getAssetTextData(const std::string& name) {
    AssetDataPtr data = record(name);
    if (!data) {
        platform::Log::Error("dic_asset Not Contain Data : " + name);
        return std::string();
    }
    return data->getTextData();
}

// Does nothing, without logging, unless the bundle is in and holds a collection. The sprite is
// given the collection's own name, which need not match the bundle name used for the lookup.
void AssetManager::setAssetSprite(const std::string& _name, tk::Sprite* sprite, const std::string& _spName) {
    AssetDataPtr data = record(_name);
    if (!data || !data->bLoadCom() || !sprite || !sprite->object()) return;
    const eng::BundleAsset* main = data->getMainObject();
    if (!main || !main->collection) return;
    sprite->setAtlasName(main->collection->name);
    sprite->setSpriteName(_spName);
}

// The local pointer keeps the record alive after the erase, so Release() has an object to work on.
// The name is read after the erase and therefore must not refer to the map's own key. Sound holds
// go with the record; otherwise a later release would subtract them from a new record of the same
// name.
void AssetManager::giveBack(const std::string& name, int32_t count) {
    auto it = dic_asset.find(name);
    if (it == dic_asset.end()) return;
    AssetDataPtr data = it->second;
    data->m_nRef -= count;
    if (data->m_nRef > 0) return;
    dic_asset.erase(it);
    m_fxHolds.erase(name);
    data->Release();
}

void AssetManager::ReleaseAsset(const std::string& _key) {
    if (_key.empty()) {
        platform::Log::Error("ReleaseAsset key is Null");
        return;
    }
    giveBack(_key, 1);
}

// The waiting map callback is dropped without being called. If the fetch is still running and this
// was the last reference, the bundle is unloaded on arrival.
void AssetManager::ReleaseMap() {
    if (!m_sLoadMapName.empty()) ReleaseAsset(m_sLoadMapName);
    m_sLoadMapName.clear();
    m_pMapAssetData.reset();
    m_mapLoadDone = nullptr;
}

void AssetManager::releaseAllFxSound() {
    std::vector<std::string> names = std::move(fxNameList);
    fxNameList.clear();
    for (const std::string& name : names) {
        auto it = m_fxHolds.find(name);
        if (it == m_fxHolds.end()) continue;
        // Holds of 2 for Battle and 1 for Lobby go back as one giveBack of 3. References taken
        // through LoadAsset directly are not in this sum and keep the bundle loaded.
        int total = 0;
        for (const auto& [holder, n] : it->second) total += n;
        // Erased before giveBack, which may erase the same entry and would leave the iterator
        // invalid.
        m_fxHolds.erase(it);
        if (total > 0) giveBack(name, total);
    }
}

// With holds of Battle 2 and Lobby 1, releasing Battle lowers m_nRef from 3 to 1 and the name
// stays listed for Lobby.
void AssetManager::releaseAllFxSound(FxSoundHolder holder) {
    std::vector<std::string> keep;
    for (const std::string& name : fxNameList) {
        auto it = m_fxHolds.find(name);
        if (it == m_fxHolds.end()) continue;
        int mine = 0;
        if (auto h = it->second.find(holder); h != it->second.end()) {
            mine = h->second;
            it->second.erase(h);
        }
        // Read before giveBack, which can remove the entry when the count reaches zero; that is
        // also why the map is searched again before the name is kept.
        const bool others = !it->second.empty();
        if (!others) m_fxHolds.erase(it);
        if (mine > 0) giveBack(name, mine);
        if (others && m_fxHolds.count(name)) keep.push_back(name);
    }
    fxNameList = std::move(keep);
}

void AssetManager::initAlwaysLoadAsset() {
    // The flag stops repeated calls from piling up references on the same bundle.
    if (m_bAlwaysAssetLoad) return;
    m_bAlwaysAssetLoad = true;
    LoadSpriteCollection(MoneyType::Unit_1);
}

void AssetManager::releaseOnQuit() {
    ++m_releaseOnQuitCount;
    releaseAllFxSound();
    if (!m_sLoadMapName.empty()) ReleaseAsset(m_sLoadMapName);
    m_sLoadMapName.clear();
    m_pMapAssetData.reset();
    // Drops the cached pointer but not the manager or its other records. A later instance()
    // searches the scene again and, if it finds this manager, runs AssetManager_Init on it once
    // more.
    s_assetMain.forget();
}
