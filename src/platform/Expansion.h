#pragma once
// The phone's expansion-file service: where the platform keeps the application's expansion files,
// whether the main one is there, and the platform's own download of it.
//
// The desktop stands for an Android device. Its main expansion file is either a path given with
// setMainFile (the local bundle folder, for instance: the device "has" the file), or a file or
// folder named "main.<version>.<package>.obb" in the expansion folder. The platform's download
// can be told to deliver a file after some frames (setDownloadResult); otherwise it starts and
// never ends, as a download running outside the client may.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class ExpansionService {
public:
    // Saved settings with the application's package name and version code.
    static constexpr std::string_view PackageNameKey = "AppPackageName";
    static constexpr std::string_view VersionCodeKey = "AppVersionCode";
    static constexpr std::string_view kBuiltInPackageName = "com.example.rpgclient";
    static constexpr int kBuiltInVersionCode = 1;

    static ExpansionService& instance();

    // ---- what the platform answers ----
    bool isAndroid() const { return m_android; }
    // The folder of the application's expansion files (by default "obb" in the data folder).
    std::string expansionFolder() const;
    // The main expansion file in `folder`, or "" when there is none.
    std::string mainExpansionFile(std::string_view folder) const;
    // Starts the platform's own download of the main expansion file.
    void startDownload();
    // The version and package the expansion file is expected to carry in its name.
    int fileVersion() const;
    std::string packageName() const;
    // "main.<version>.<package>.obb".
    std::string mainFileName() const;

    // ---- desktop configuration ----
    void setAndroid(bool on) { m_android = on; }
    void setExpansionFolder(std::filesystem::path folder) { m_folder = std::move(folder); }
    // The device holds this main expansion file in its expansion folder; empty: look by name.
    void setMainFile(std::filesystem::path file) { m_mainFile = std::move(file); }
    // The platform's download delivers `file` (in the expansion folder) `frames` frames after it
    // starts.
    void setDownloadResult(int frames, std::filesystem::path file);
    int downloadStarts() const { return m_downloadStarts; }
    bool downloadDelivered() const;

    // Back to the defaults: Android, the default folder, no main file given, no download.
    void Reset();

private:
    bool m_android = true;
    std::filesystem::path m_folder;
    std::filesystem::path m_mainFile;
    int m_downloadFrames = -1;   // below 0: the download never delivers
    std::filesystem::path m_downloadFile;
    int m_downloadStarts = 0;
    std::int64_t m_downloadStartFrame = 0;
};

}  // namespace platform
