/*
 * Drives the start-up sequence through setMode, with each stage handing on from its own
 * completion: the PlayIntro coroutine, the fade's callback, then the per-frame poll in Update. The
 * scene "Game" begins loading in Start, but its activation is held back until InitMode::End.
 * DownloadObb shares wwwData and m_downloadError with OnGUI, which draws either progress or an
 * error with a retry button from them. A finished download does not advance the sequence itself;
 * Update notices the file through the expansion service and moves on.
 */
#include "app/InitScene.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/DisableSystemUI.h"
#include "data/text/CsFormat.h"
#include "engine/Application.h"
#include "engine/Bundles.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/ScreenFade.h"
#include "engine/Video.h"
#include "platform/Expansion.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/records/GameData.h"

void RegisterInitScene() {
    eng::SceneManager::instance().RegisterScene("Init", [] {
        eng::Object* root = eng::Object::Create("Init");
        auto* camera = eng::Object::Create("Main Camera", root)->AddComponent<eng::Camera>();
        eng::Object* logo = eng::Object::Create("Logo", root);
        logo->SetActive(false);
        auto* scene = root->AddComponent<InitScene>();
        // Awake touches neither reference, so these may be set after the component has been added.
        scene->logoObj = logo;
        scene->m_camera = camera;
    });
}

std::string InitScene::ObbServerURL() {
    return platform::Settings::instance().GetString(ObbServerURLKey, kBuiltInObbServerURL);
}

bool InitScene::UseObb() {
    // The build switch is only the default for a missing key; a saved 0 turns the platform
    // download off even in a build with USE_OBB on.
    return platform::Settings::instance().GetInt(UseObbKey, GameData::USE_OBB ? 1 : 0) != 0;
}

void InitScene::Awake() {
    eng::Application::setScreenSleepAllowed(false);
    eng::Application::setTargetFrameRate(30);
    eng::Application::multiTouchEnabled = false;
    DisableSystemUI::DisableNavUI();
}

void InitScene::Start() {
    setMode(InitMode::GoogleCI);
    m_aSync = eng::SceneManager::instance().LoadSceneAsync("Game");
    // Without this hold the scene "Game" could take over as soon as it is loaded, in the middle of
    // the video or the download.
    if (m_aSync) m_aSync->allowSceneActivation = false;
}

void InitScene::setMode(InitMode mode) {
    m_mode = mode;
    switch (mode) {
        case InitMode::GoogleCI:
            StartRoutine(PlayIntro());
            break;
        case InitMode::Logo: {
            if (eng::Camera* cam = m_camera.get()) cam->backgroundColor = eng::Color::white();
            if (eng::Object* logo = logoObj.get()) logo->SetActive(true);
            // The fade can outlive this scene, so its callback holds a Ref and does nothing once
            // the component is gone.
            eng::Ref<eng::Component> self = this;
            eng::ScreenFade::FadeScreen(kLogoSeconds, kFadeSeconds, eng::Color::clear(), eng::Color::black(), [self] {
                if (auto* scene = static_cast<InitScene*>(self.get())) scene->setMode(InitMode::ObbDown);
            });
            break;
        }
        case InitMode::ObbDown:
            if (eng::Object* logo = logoObj.get()) logo->SetActive(false);
            if (eng::Camera* cam = m_camera.get()) cam->backgroundColor = eng::Color::black();
            CheckExpansionFile();
            break;
        case InitMode::End:
            if (m_aSync) m_aSync->allowSceneActivation = true;
            else platform::Log::Error("InitScene: the scene Game is not loading");
            break;
    }
}

eng::Routine InitScene::PlayIntro() {
    eng::Routine movie = eng::Video::PlayFullScreenMovie(std::string(IntroVideo), eng::Color::black(),
                                                         eng::MovieControlMode::Hidden,
                                                         eng::MovieScalingMode::AspectFill);
    co_await std::move(movie);
    co_await eng::EndOfFrame();
    setMode(InitMode::Logo);
}

void InitScene::CheckExpansionFile() {
    platform::ExpansionService& service = platform::ExpansionService::instance();
    expPath = service.expansionFolder();
    // Nothing to start: the mode is already ObbDown, so the poll in Update finds the same file and
    // ends the scene.
    if (!service.mainExpansionFile(expPath).empty()) return;
    if (UseObb()) {
        service.startDownload();
        return;
    }
    // Only the scene's own download draws text, so the style is set up on this path alone.
    guiStyle.fontSize = 32;
    guiStyle.textColor = eng::Color::white();
    guiStyle.alignment = eng::TextAnchor::MiddleCenter;
    StartRoutine(DownloadObb());
}

eng::Routine InitScene::DownloadObb() {
    platform::ExpansionService& service = platform::ExpansionService::instance();
    // With version 12 and package com.sample.game the address ends in
    // /main.12.com.sample.game.obb.
    const std::string url = StringFormat(ObbUrlFormat, ObbServerURL(), service.fileVersion(), service.packageName());
    platform::Log::Info("StartObbDownload url: " + url);
    // The error is cleared and wwwData set before the first wait, so OnGUI goes straight from the
    // retry button to the progress line.
    m_downloadError.clear();
    ++m_downloadAttempts;
    wwwData = platform::HttpDownload::Start(url);
    // This local owner keeps the download alive across the waits, whatever happens to the member.
    std::shared_ptr<platform::HttpDownload> www = wwwData;
    while (!www->isDone()) co_await eng::NextFrame();
    if (www->error().empty()) {
        if (!SaveObbFile(www->bytes())) m_downloadError = SaveFailedText;
    } else {
        platform::Log::Error("URL : " + url);
        platform::Log::Error(www->error());
        m_downloadError = DownloadFailedText;
    }
    // Disposed only after its bytes and error have been read; the reset then takes the progress
    // line off the screen.
    www->Dispose();
    wwwData.reset();
}

bool InitScene::SaveObbFile(const std::string& bytes) {
    platform::ExpansionService& service = platform::ExpansionService::instance();
    const std::string name = StringFormat(ObbFileFormat, service.fileVersion(), service.packageName());
    // The package name is a setting: a name that would leave the folder is refused, not followed.
    const auto path = platform::SafeJoin(std::filesystem::path(expPath), name);
    // The second test refuses a name with a separator even inside the folder: "main.12.a/b.obb"
    // has the file name "b.obb", which differs from the whole name.
    if (!path || path->filename().string() != name) {
        platform::Log::Error("FileSave Exception refused file name " + name);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(expPath, ec);
    if (ec) {
        platform::Log::Error("FileSave Exception " + ec.message());
        return false;
    }
    // Update accepts the file as soon as the service reports it, so a half-written one must not
    // appear under the final name.
    if (!platform::WriteWholeFileAtomic(*path, bytes)) {
        platform::Log::Error("FileSave Exception could not write " + path->string());
        return false;
    }
    return true;
}

void InitScene::Update() {
    if (m_mode != InitMode::ObbDown) return;
    platform::ExpansionService& service = platform::ExpansionService::instance();
    if (!service.isAndroid()) return;
    const std::string mainFile = service.mainExpansionFile(expPath);
    if (mainFile.empty()) return;
    // The bundle store reads the expansion file from here.
    eng::ExpansionFiles::SetPaths(mainFile, eng::ExpansionFiles::patchPath());
    // The paths are set before this call, because End lets the scene "Game" in. Leaving ObbDown
    // also stops the poll.
    setMode(InitMode::End);
}

void InitScene::LateUpdate() { OnGUI(); }

void InitScene::OnGUI() {
    if (!wwwData && m_downloadError.empty()) return;
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    const float w = screen.x;
    const float h = screen.y;
    // On a 1280 x 720 screen the title sits at (340, 460) and the line at (340, 260); the line
    // ends at 440, so the two do not overlap.
    const eng::GuiRect titleRect{w / 2 - 300, h / 2 + 100, 600, 180};
    const eng::GuiRect lineRect{w / 2 - 300, h / 2 - 100, 600, 180};
    if (wwwData) {
        eng::Gui::Label(titleRect, std::string(DownloadText), guiStyle);
        eng::Gui::Label(lineRect, StringFormat(ProgressFormat, wwwData->progress() * 100.f), guiStyle);
        return;
    }
    eng::Gui::Label(titleRect, m_downloadError, guiStyle);
    // The button is drawn only while wwwData is empty, so a retry cannot start beside a running
    // download.
    if (eng::Gui::Button(lineRect, std::string(RetryText), guiStyle)) StartRoutine(DownloadObb());
}
