/*
 * Builds a viewer scene from a JSON description and the bundle manifests it refers to.
 * StartDevScene reads and checks everything first: the description, then the map, the root
 * template and the models through LoadAsset. Only when all of it has loaded does it register a
 * scene builder and ask the scene manager to load it, so a bad asset leaves no half-built scene
 * behind. The builder works from the templates it captured and reads no files.
 */
#include "DevScene.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/PresentationScripts.h"
#include "battle/flow/dev/UnitViewers.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/map/MapInfo.h"
#include "battle/units/UnitAttackData.h"
#include "engine/Bundles.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace clientdriver {
namespace {

constexpr const char* kDevScene = "Dev";

// Holds a template rather than a live object; the instance is made when the scene is built.
struct Placed {
    std::shared_ptr<const eng::ObjectTemplate> object;
    eng::Vector3 at;
    std::string tag;  // "Hero": touches on the model pick it, not the ground behind
};

// One prefab or scene of a fixture manifest.
std::shared_ptr<const eng::ObjectTemplate> LoadAsset(const std::filesystem::path& expansion, const nlohmann::json& ref,
                                                     std::string& why) {
    const std::string bundle = ref.is_object() ? ref.value("bundle", "") : "";
    const std::string asset = ref.is_object() ? ref.value("asset", "") : "";
    const auto path = platform::SafeJoin(expansion, bundle + ".json");
    // A reference that is no object arrives here with both names empty, so it shares this reason
    // with a path SafeJoin refuses.
    if (bundle.empty() || asset.empty() || !path) {
        why = "an asset wants a \"bundle\" inside the expansion folder and an \"asset\"";
        return nullptr;
    }
    const std::optional<std::string> text = platform::ReadWholeFile(*path);
    if (!text) {
        why = "no bundle " + path->string();
        return nullptr;
    }
    std::vector<eng::BundleAsset> assets;
    if (!eng::ReadBundleManifest(*text, assets, why)) return nullptr;
    // An entry with the right name but no prefab is passed over. The returned shared pointer keeps
    // the template alive after the asset list is gone.
    for (const eng::BundleAsset& a : assets)
        if (a.name == asset && a.prefab) return a.prefab;
    why = "no prefab or scene " + asset + " in " + bundle;
    return nullptr;
}

// All three numbers or nothing: "1,2,3" gives that point, while "1,2" gives the origin, not (1, 2,
// 0).
eng::Vector3 Point(const std::string& text) {
    eng::Vector3 p;
    if (std::sscanf(text.c_str(), "%f,%f,%f", &p.x, &p.y, &p.z) != 3) return eng::Vector3::zero();
    return p;
}

}  // namespace

bool StartDevScene(const std::filesystem::path& testDataDir, const std::string& name, std::string& why) {
    const std::filesystem::path folder = testDataDir / "dev";
    const auto file = platform::SafeJoin(folder, name + ".json");
    if (name.empty() || name.find('/') != std::string::npos || !file) {
        why = "a developer scene is a name in " + folder.string();
        return false;
    }
    const std::optional<std::string> text = platform::ReadWholeFile(*file);
    if (!text) {
        why = "no developer scene " + file->string();
        return false;
    }
    // Parsing runs with exceptions off: malformed text yields a discarded value, which is not an
    // object and fails the next check.
    const nlohmann::json scene = nlohmann::json::parse(*text, nullptr, false);
    if (!scene.is_object()) {
        why = file->string() + " is no JSON object";
        return false;
    }
    // The types the scene's templates name: the map's, the models' and the viewers'.
    RegisterMapTemplates();
    RegisterUnitModelTemplates();
    RegisterPresentationTemplates();
    RegisterDeveloperViewerTemplates();
    const std::filesystem::path expansion = testDataDir / "expansion";
    std::shared_ptr<const eng::ObjectTemplate> map;
    // The map is optional: without the key it stays null and the builder skips it, but a map that
    // is named and cannot be loaded ends the start. The root below follows the same rule.
    if (scene.contains("map") && !(map = LoadAsset(expansion, scene["map"], why))) return false;
    std::shared_ptr<const eng::ObjectTemplate> root;
    if (scene.contains("root") && !(root = eng::ParseObjectTemplate(scene["root"].dump()))) {
        why = "the \"root\" of " + file->string() + " is no object template";
        return false;
    }
    std::vector<Placed> models;
    if (scene.contains("models") && scene["models"].is_array())
        for (const nlohmann::json& m : scene["models"]) {
            auto model = LoadAsset(expansion, m, why);
            // One model that fails ends the start; the scene is not opened with the others.
            if (!model) return false;
            models.push_back({std::move(model), Point(m.value("at", "")), m.value("tag", "")});
        }
    eng::SceneManager& scenes = eng::SceneManager::instance();
    // Captured by value because the builder is stored by the scene manager and must not refer to
    // this function's locals; the shared pointers keep the templates alive.
    scenes.RegisterScene(kDevScene, [map, root, models] {
        CameraManager::Make(nullptr);
        if (map) eng::InstantiateTemplate(*map, nullptr);
        // Without a root the parent is null, and the models become roots of the scene themselves.
        eng::Object* parent = root ? eng::InstantiateTemplate(*root, nullptr) : nullptr;
        for (const Placed& m : models)
            if (eng::Object* o = eng::InstantiateTemplate(*m.object, parent)) {
                o->transform().setPosition(m.at);
                if (!m.tag.empty()) o->setTag(m.tag);
            }
    });
    platform::Log::Info("dev scene " + name);
    return scenes.LoadScene(kDevScene);
}

}  // namespace clientdriver
