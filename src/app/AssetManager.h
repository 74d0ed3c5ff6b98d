#pragma once
// Asset bundles: one reference-counted record per bundle name, fetched one at a time from the
// expansion file, completed in request order, unloaded with everything taken from it when the
// last reference is given back. Maps open their scene on arrival; the language's image-text
// collection is patched into the shipped base collection. Hero and boss sounds are counted per
// holder (battle, skill preview, lobby) so one holder's teardown keeps the others' sounds.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/MoneyType.h"
#include "data/text/SupportLanguage.h"
#include "engine/Bundles.h"
#include "engine/Component.h"

namespace tk {
class Sprite;
}

enum class AssetType : int32_t {
    Map = 0,
    Unit = 1,
    BGM = 2,
    FX = 3,
    Texture = 4,
    SpriteColletion = 5,
    ImageSpriteCollection = 6,
    Effect = 7,
    AddText = 8,
    ChageText = 9,
    Font = 10,
    Movie = 11,
    Max = 12,
};

// Completion of a bundle request; receives the bundle name as requested. Callers that do not need
// the name may pass a callable without arguments.
class assetLoadCompleteDel {
public:
    assetLoadCompleteDel() = default;
    assetLoadCompleteDel(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, assetLoadCompleteDel> && std::is_invocable_v<F&, const std::string&>)
    assetLoadCompleteDel(F f) : m_fn(std::move(f)) {}
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, assetLoadCompleteDel> && !std::is_invocable_v<F&, const std::string&> &&
                 std::is_invocable_v<F&>)
    assetLoadCompleteDel(F f) : m_fn([g = std::move(f)](const std::string&) mutable { g(); }) {}

    explicit operator bool() const { return bool(m_fn); }
    void operator()(const std::string& name) const {
        if (m_fn) m_fn(name);
    }

private:
    std::function<void(const std::string&)> m_fn;
};

// Who keeps a hero or boss sound bundle; each gives back only its own references.
enum class FxSoundHolder { Battle = 0, SkillPreview = 1, Lobby = 2 };

class AssetData {
public:
    AssetData(std::string name, AssetType type);
    AssetData(std::string name, AssetType type, assetLoadCompleteDel del);

    // Unloads the bundle with its objects and forgets everything; a released record never completes.
    void Release();
    // The bundle's main object: for a sound bundle its clip, else its first object template, else
    // its first asset; null while the bundle is absent.
    const eng::BundleAsset* getMainObject();
    // The first texture of the bundle; null (and an error line) while the bundle is absent.
    eng::TexturePtr getTexture();
    // Opens the bundle's first scene in place of the current one.
    bool LoadScene();
    const std::string& getTextData() const { return m_sText; }

    const std::vector<assetLoadCompleteDel>& comDel() const { return m_comDel; }
    bool isDestroy() const { return m_bDestroy; }
    int32_t nRef() const { return m_nRef; }
    bool bLoadCom() const { return m_pAassetData != nullptr; }
    const eng::AssetBundlePtr& assetData() const { return m_pAassetData; }
    AssetType type() const { return m_type; }
    const std::string& name() const { return m_sName; }
    // Folder and name joined by a slash; the name alone for a type without a folder.
    const std::string& fullname();
    // Queued or in flight.
    bool pending() const { return m_bQueued || m_bFetching; }

private:
    friend class AssetManager;
    static constexpr const char* m_sfullnameFormat = "{0}/{1}";
    std::string m_sName;
    std::string m_sFullName;
    AssetType m_type;
    eng::AssetBundlePtr m_pAassetData;
    int32_t m_nRef = 0;
    std::vector<assetLoadCompleteDel> m_comDel;
    bool m_bDestroy = false;
    std::string m_sText;
    const eng::BundleAsset* m_pObj = nullptr;
    bool m_bQueued = false;
    bool m_bFetching = false;
};
using AssetDataPtr = std::shared_ptr<AssetData>;

class AssetManager : public eng::Component {
public:
    // The manager found among the scene's objects; when the scene has none, one is made on an
    // object kept across scene loads.
    static AssetManager& instance();
    // Drops the instance, its records and their bundles (tests, full teardown).
    static void reset();

    static constexpr const char* AssetBundles = "AssetBundles";
    static constexpr const char* AssetBundles_Patch = "AssetBundles_Patch";
    static constexpr const char* AssetPathFormat = "file://{0}/{1}";
    static constexpr const char* BlendShaderName = "tk2d/BlendVertexColor";

    void AssetManager_Init();
    void Update() override;

    AssetDataPtr LoadAsset(AssetType type, const std::string& _name, assetLoadCompleteDel del = {});

    // "map_" + id, then its scene. `done` hears once whether the scene was made (false: the bundle
    // did not load or holds no scene); a later LoadMap replaces it, and a map asked for again
    // while already in gets no answer.
    void LoadMap(int mapId, std::function<void(bool shown)> done = {});
    void LoadUnit(const std::string& name, assetLoadCompleteDel del = {});
    AssetDataPtr LoadBGM(const std::string& name, assetLoadCompleteDel del = {});
    // Taken for `holder`; its references go back with releaseAllFxSound(holder).
    AssetDataPtr LoadFX(const std::string& name, assetLoadCompleteDel del = {}, FxSoundHolder holder = FxSoundHolder::Battle);
    std::string LoadSpriteCollection(MoneyType kind, assetLoadCompleteDel del, bool _isEquip);
    std::string LoadSpriteCollection(MoneyType kind, assetLoadCompleteDel del = {});
    std::string LoadUnitNameSpriteCollection(SupportLanguage language, assetLoadCompleteDel del = {});
    std::string LoadBossIconSpriteCollection(assetLoadCompleteDel del = {});
    std::string LoadSkillTex(int skillId, assetLoadCompleteDel del = {});
    std::string LoadWorldMapTex(int id, assetLoadCompleteDel del = {});
    std::string LoadingTex(int id, SupportLanguage language, assetLoadCompleteDel del = {});
    std::string LoadCartoonTex(int worldNum, assetLoadCompleteDel del = {});
    std::string LoadLevelPackageTex(int packageNum, assetLoadCompleteDel del = {});
    std::string LoadTexture(const std::string& name, assetLoadCompleteDel del = {});
    void LoadTextSpriteCollection(SupportLanguage _lang, assetLoadCompleteDel del);
    AssetDataPtr LoadAddText(assetLoadCompleteDel del = {});
    void LoadFont(SupportLanguage language, assetLoadCompleteDel del = {});

    const eng::BundleAsset* getAssetObject(const std::string& name);
    const eng::BundleAsset* getAssetSound(const std::string& name);
    eng::TexturePtr getAssetTexture(const std::string& name);
    std::string getAssetTextData(const std::string& name);
    void setAssetSprite(const std::string& _name, tk::Sprite* sprite, const std::string& _spName);

    void ReleaseAsset(const std::string& _key);
    void ReleaseMap();
    // Gives back every hero-sound reference of every holder.
    void releaseAllFxSound();
    // Gives back the references `holder` took; other holders keep theirs.
    void releaseAllFxSound(FxSoundHolder holder);
    void initAlwaysLoadAsset();
    bool assetLoading() const { return m_bLoading || !waitQueue.empty(); }
    const std::string& get_mainPath();
    void releaseOnQuit();

    // ---- readable state ----
    AssetDataPtr getAssetData(std::string_view name) const;
    int32_t refCount(std::string_view name) const;
    int fxRefCount(std::string_view name, FxSoundHolder holder) const;
    const std::vector<std::string>& fxNames() const { return fxNameList; }
    const std::string& loadMapName() const { return m_sLoadMapName; }
    const std::string& imageSpriteName() const { return m_ImageSpriteName; }
    SupportLanguage nowLang() const { return m_nowLang; }

    // ---- what the application object asks for before the rest of the flow exists ----
    // While set, image-text completions wait for completeTextSprites (the bundle still loads).
    bool holdTextSprites = false;
    // Runs the held completions in request order; returns how many ran.
    int completeTextSprites();
    const std::vector<SupportLanguage>& textSpriteRequests() const { return m_requests; }
    // The engine's sweep of assets nothing refers to any more.
    void UnloadUnusedAssets() { ++m_unloadCount; }
    int unloadCount() const { return m_unloadCount; }
    int releaseOnQuitCount() const { return m_releaseOnQuitCount; }

private:
    eng::Routine loadAssetBundleObb(AssetDataPtr data);
    void completeAssetLoad(const AssetDataPtr& data);
    bool getAssetSceneLoad(const std::string& name);
    void setImageTextAsset(const AssetDataPtr& data);
    void giveBack(const std::string& name, int32_t count);
    const std::string* folderOf(AssetType type) const;
    AssetDataPtr record(const std::string& name) const;

    bool m_bOwnObject = false;   // made by instance(), not placed in the scene
    bool m_bLoading = false;
    eng::BundleRequestPtr m_request;
    bool m_bAlwaysAssetLoad = false;
    std::map<std::string, AssetDataPtr> dic_asset;
    std::deque<AssetDataPtr> waitQueue;
    std::string m_sLoadMapName;
    AssetDataPtr m_pMapAssetData;
    std::function<void(bool)> m_mapLoadDone;
    std::string m_pPath;
    std::map<AssetType, std::string> AssetTypePath;
    std::string mainObbPath;
    std::string patchObbPath;
    SupportLanguage m_nowLang = static_cast<SupportLanguage>(SupportLanguageCount);
    std::string m_ImageSpriteName;
    const eng::Shader* m_blendShader = nullptr;
    std::vector<std::string> PatchFileDic;
    std::vector<std::string> fxNameList;
    std::map<std::string, std::map<FxSoundHolder, int>> m_fxHolds;
    bool m_bLoadFont = false;
    std::vector<SupportLanguage> m_requests;
    std::vector<assetLoadCompleteDel> m_heldTextSprites;
    int m_unloadCount = 0;
    int m_releaseOnQuitCount = 0;
};
