#pragma once
// The start-up scene "Init": the intro video, the logo behind a screen fade, the main expansion
// file (checked, or downloaded), then the scene "Game", which loads in the background from the
// first frame and appears only at the end.
//
// The expansion file comes from the platform's own download (the build switch GameData::USE_OBB,
// overridable by the saved setting "UseObb"), or from the scene's own download from the
// expansion-file server ("ObbServerURL"). The scene waits until the platform reports the file;
// an own download that fails (or whose file cannot be written) shows an error line and a "Retry"
// button instead of leaving the screen black.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Gui.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {
class AsyncSceneLoad;
class Camera;
class Object;
}  // namespace eng
namespace platform {
class HttpDownload;
}

enum class InitMode : int32_t { GoogleCI = 0, Logo = 1, ObbDown = 2, End = 3 };

// Registers the scene "Init": a root holding the InitScene component, its camera ("Main Camera")
// and its logo ("Logo", hidden).
void RegisterInitScene();

class InitScene : public eng::Component {
public:
    static constexpr std::string_view ObbServerURLKey = "ObbServerURL";
    static constexpr std::string_view kBuiltInObbServerURL = "http://127.0.0.1:8080/files/obb";
    static constexpr std::string_view UseObbKey = "UseObb";
    static constexpr std::string_view ObbUrlFormat = "{0}/main.{1}.{2}.obb";
    static constexpr std::string_view ObbFileFormat = "main.{0}.{1}.obb";
    static constexpr std::string_view IntroVideo = "GoogleCI.mp4";
    static constexpr std::string_view DownloadText = "OBB File Download..";
    static constexpr std::string_view ProgressFormat = "{0:F1}%";
    static constexpr std::string_view DownloadFailedText = "OBB File Download failed";
    static constexpr std::string_view SaveFailedText = "OBB File Save failed";
    static constexpr std::string_view RetryText = "Retry";
    static constexpr float kLogoSeconds = 3.f;
    static constexpr float kFadeSeconds = 1.f;

    // The expansion-file server's base address and the platform-download switch, as saved.
    static std::string ObbServerURL();
    static bool UseObb();

    InitMode m_mode = InitMode::GoogleCI;
    eng::Ref<eng::Object> logoObj;
    eng::Ref<eng::Camera> m_camera;
    std::shared_ptr<eng::AsyncSceneLoad> m_aSync;
    std::string expPath;
    std::shared_ptr<platform::HttpDownload> wwwData;
    eng::GuiStyle guiStyle;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void setMode(InitMode mode);

    // The error line shown after a failed own download or write; empty otherwise.
    const std::string& downloadError() const { return m_downloadError; }
    int downloadAttempts() const { return m_downloadAttempts; }

private:
    eng::Routine PlayIntro();
    eng::Routine DownloadObb();
    void CheckExpansionFile();
    bool SaveObbFile(const std::string& bytes);
    void OnGUI();

    std::string m_downloadError;
    int m_downloadAttempts = 0;
};
