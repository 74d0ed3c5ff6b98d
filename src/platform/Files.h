#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Joins a relative path under a root. Refuses empty, absolute and ".." paths before anything is
// touched, so outside input can never reach a file outside the root.
std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& root, std::string_view relative);

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Creates `folder` (and missing parents) when it is missing, the folder itself readable by the
// user only; a folder that exists is left as it is. False when it is not there afterwards.
bool CreateUserOnlyFolder(const std::filesystem::path& folder);
// Creates an empty `file` readable and writable by the user only when it is missing; an existing
// file is left as it is.
bool CreateUserOnlyFile(const std::filesystem::path& file);
// Writes through a temporary file and a rename, so a crash leaves either the old or the new file.
bool WriteWholeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The device's persistent data folder ("persistent data path" of the phone).
class DataFolder {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);   // created when missing
    static std::optional<std::filesystem::path> Path(std::string_view relative);
    static std::optional<std::string> Read(std::string_view relative);
    static bool Write(std::string_view relative, std::string_view bytes);
    static bool Exists(std::string_view relative);
    static bool Remove(std::string_view relative);
};

// Text resources shipped with the client, read by resource path ("LocalTxt/en/TextData").
// A resource path names a file under the resource root, with or without a ".json" or ".txt" ending.
// An overlay root, when set, is tried first for every resource path: a run can replace a few
// resources (a tutorial script) and keep the rest.
class LocalResources {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path OverlayRoot();
    static void SetOverlayRoot(const std::filesystem::path& root);  // empty: none
    static std::optional<std::string> LoadText(std::string_view resourcePath);
};

}  // namespace platform
