/*
 * Answers where the main expansion file is, from configured paths, saved settings and the frame
 * counter. No bytes are fetched here: startDownload only notes the current frame, and later
 * queries compare the frame count with it to decide whether the configured file has arrived.
 */
#include "platform/Expansion.h"

#include <system_error>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"

namespace platform {

ExpansionService& ExpansionService::instance() {
    static ExpansionService service;
    return service;
}

std::string ExpansionService::expansionFolder() const {
    if (!m_folder.empty()) return m_folder.string();
    return (DataFolder::Root() / "obb").string();
}

int ExpansionService::fileVersion() const {
    return Settings::instance().GetInt(VersionCodeKey, kBuiltInVersionCode);
}

std::string ExpansionService::packageName() const {
    return Settings::instance().GetString(PackageNameKey, kBuiltInPackageName);
}

std::string ExpansionService::mainFileName() const {
    return "main." + std::to_string(fileVersion()) + "." + packageName() + ".obb";
}

// Worked out afresh on each call: with 30 frames set and a start at frame 100, it turns true at
// frame 130. Another startDownload restarts the count.
bool ExpansionService::downloadDelivered() const {
    if (m_downloadStarts == 0 || m_downloadFrames < 0) return false;
    return MainThread::FrameCount() - m_downloadStartFrame >= m_downloadFrames;
}

std::string ExpansionService::mainExpansionFile(std::string_view folder) const {
    if (folder.empty()) return {};
    // The given file and the delivered one answer only for the service's own folder, in that
    // order, and are returned without a look at the disk. Any other folder is searched by name.
    const bool ownFolder = std::filesystem::path(folder) == std::filesystem::path(expansionFolder());
    if (ownFolder && !m_mainFile.empty()) return m_mainFile.string();
    if (ownFolder && downloadDelivered() && !m_downloadFile.empty()) return m_downloadFile.string();
    // The name comes from settings: joined safely, so a stray package name never leaves the folder.
    const auto named = SafeJoin(std::filesystem::path(folder), mainFileName());
    std::error_code ec;
    if (named && std::filesystem::exists(*named, ec)) return named->string();
    return {};
}

void ExpansionService::startDownload() {
    ++m_downloadStarts;
    m_downloadStartFrame = MainThread::FrameCount();
    Log::Info("ExpansionService: platform download of " + mainFileName() + " started");
}

// May come before or after startDownload, since both values are read only when a query is made.
void ExpansionService::setDownloadResult(int frames, std::filesystem::path file) {
    m_downloadFrames = frames;
    m_downloadFile = std::move(file);
}

void ExpansionService::Reset() { *this = ExpansionService(); }

}  // namespace platform
