/*
 * Reads shipped text by path and stands between the resource download and the popups. A download
 * runs through callbacks: loadFileResource keeps the completion and asks for the size, the size
 * opens a choice popup, and the answer starts the transfer or quits the application. Progress then
 * returns to percent, which runs the kept completion at the end.
 */
#include "app/ResourceManager.h"

#include <filesystem>
#include <memory>

#include "app/AssetManager.h"
#include "app/FileDownManager.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "app/Main.h"
#include "ui/PopUpManager.h"

namespace {
GameContext::Member<ResourceManager> g_member("ResourceManager");

// The error code is tested instead of the return value, because create_directories also returns
// false for a folder that already exists. This overload reports failures without throwing.
bool EnsureFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) platform::Log::Error("ResourceManager: cannot create " + folder + ": " + ec.message());
    return !ec;
}
}  // namespace

ResourceManager& ResourceManager::instance() { return g_member.get(); }

void ResourceManager::reset() { g_member.drop(); }

std::optional<std::string> ResourceManager::LoadLocalText(std::string_view filename) {
    // The download index may one day replace local texts; for now its answer changes nothing.
    FileDownManager::instance().Check_ResourceDownData(AssetType::ChageText, filename);
    return platform::LocalResources::LoadText("LocalTxt/" + std::string(filename));
}

std::optional<std::string> ResourceManager::LoadLocalText(SupportLanguage _language, std::string_view filename) {
    return LoadLocalText(StringFormat(TextData::StatInfoText[11], std::string(SupportLanguageName(_language)),
                                      std::string(filename)));
}

std::optional<std::string> ResourceManager::LoadLocalSoundText(SupportLanguage _language, std::string_view filename) {
    std::string path = _language == SupportLanguage::ko ? "Sound/ko/" : "Sound/";
    path += filename;
    return LoadLocalText(path);
}

void ResourceManager::init() {
    if (m_bInit) return;
    // Set before the folder is made, so a failed creation is logged once and later calls do not
    // retry it.
    m_bInit = true;
    EnsureFolder(DefineClass::FileDownUrl());
}

std::string ResourceManager::basePath() { return platform::DataFolder::Root().string() + "/ResData/TextData/{0}.txt"; }

std::string ResourceManager::textPath(std::string_view /*fileName*/) {
    const std::string folder = DefineClass::FileDownUrl() + "/TextData";
    EnsureFolder(folder);
    return folder;
}

// ---- the resource download's front ----

void ResourceManager::loadFileResource(loadCompleteDel del) {
    EnsureFolder(FileDownManager::DownloadFolder().string());
    m_comDel = std::move(del);
    FileDownManager& down = FileDownManager::instance();
    // The callbacks look the instance up when they run and hold no pointer that reset() could
    // leave dangling. They and the completion are in place before the size is requested.
    down.addFileDownInfoDel([](float value, int now, int max) { ResourceManager::instance().percent(value, now, max); },
                            [] { ResourceManager::instance().DownErr(); });
    down.initFileDown([](int64_t size) { ResourceManager::instance().PopupDownLoadStart(size); });
}

void ResourceManager::PopupDownLoadStart(int64_t _fileSize) {
    // Integer division drops the fraction: 12999999 bytes show as 12, and anything under 1000000
    // as 0.
    const std::string text = StringFormat("{0} MB 데이터\n\n다운로드를 시작합니다.\n\n(WIFI 권장)",
                                          std::to_string(_fileSize / 1000000));
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, "", text, [](PopResult result, const PopupParam&) {
            ResourceManager::instance().ReulstPopupDownLoadStart(result);
        }));
}

void ResourceManager::ReulstPopupDownLoadStart(PopResult _result) {
    if (_result == PopResult::Yes) {
        FileDownManager::instance().startFileDown();
        return;
    }
    Main::instance().ApplicationQuit();
}

void ResourceManager::percent(float value, int now, int max) {
    if (value >= 1.f && now >= max) {
        // The member is emptied before the call, so a repeated end report runs nothing and the
        // completion may itself store a new one. A value of 1 with now 2 and max 5 is not yet the
        // end.
        if (loadCompleteDel del = std::exchange(m_comDel, nullptr)) del();
    } else if (value < 0.f) {
        platform::Log::Error("파일 다운 에러 팝업 발생");
    }
}

void ResourceManager::DownErr() {
    PopUpManager::instance().addAlertPopDialog(
        StringFormat(TextData::PopUpText.get(1), std::string("0"), TextData::GlovalText.get(61)));
}
