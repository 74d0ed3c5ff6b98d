/*
 * Reads and writes whole files under two replaceable roots, the data folder and the shipped
 * resources. Relative names given to DataFolder or LoadText pass through SafeJoin before the disk
 * is touched; a refused name is logged and then reported like a failed operation, as nullopt or
 * false. The roots are shared by all threads behind one mutex, and writes go through a temporary
 * file.
 */
#include "platform/Files.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace platform {

std::optional<fs::path> SafeJoin(const fs::path& root, std::string_view relative) {
    // A NUL would end the name early in the system call, so the path opened would differ from the
    // one checked.
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    // Whole components are compared, so "a/../b" is refused while a file named "a..b" passes.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return root / rel;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

bool CreateUserOnlyFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    // Missing parents get the default permissions; only the last folder is made with 0700. An
    // error here is not tested because mkdir then fails as well.
    if (folder.has_parent_path() && folder.parent_path() != folder) fs::create_directories(folder.parent_path(), ec);
    // EEXIST means something took the name since the check above; the last line then tells a
    // folder from a plain file.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return fs::is_directory(folder, ec);
}

bool CreateUserOnlyFile(const fs::path& file) {
    // O_EXCL makes the test for existence and the creation one step, so a file that appears
    // meanwhile is never truncated or opened.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EEXIST;
}

bool WriteWholeFileAtomic(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    // The temporary file sits beside the target because a rename cannot cross file systems. The
    // process id keeps two running clients from sharing one.
    tmp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            fs::remove(tmp, ec);
            return false;
        }
    }
    // Replaces an existing target in one step. The block above has closed the stream by now.
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

namespace {
// Guards the three roots below. Their accessors do not lock, so callers must hold it.
std::mutex g_rootMutex;

fs::path defaultDataRoot() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* env = std::getenv("RPG_DATA_DIR"); env && *env) return env;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/rpgclient";
    return fs::temp_directory_path() / "rpgclient";
}

fs::path defaultResRoot() {
    if (const char* env = std::getenv("RPG_RES_DIR"); env && *env) return env;
    return "res";
}

// The environment is read once, at the first use; after that only SetRoot changes the value.
fs::path& dataRoot() {
    static fs::path root = defaultDataRoot();
    return root;
}

fs::path& resRoot() {
    static fs::path root = defaultResRoot();
    return root;
}

fs::path& overlayRoot() {
    static fs::path root;
    return root;
}
}  // namespace

const fs::path& DataFolder::Root() {
    std::lock_guard lock(g_rootMutex);
    return dataRoot();
}

void DataFolder::SetRoot(const fs::path& root) {
    std::lock_guard lock(g_rootMutex);
    dataRoot() = root;
    CreateUserOnlyFolder(root);
}

std::optional<fs::path> DataFolder::Path(std::string_view relative) {
    auto p = SafeJoin(Root(), relative);
    if (!p) Log::Error(std::string("DataFolder refused path: ") + std::string(relative));
    return p;
}

std::optional<std::string> DataFolder::Read(std::string_view relative) {
    auto p = Path(relative);
    if (!p) return std::nullopt;
    return ReadWholeFile(*p);
}

bool DataFolder::Write(std::string_view relative, std::string_view bytes) {
    auto p = Path(relative);
    return p && WriteWholeFileAtomic(*p, bytes);
}

bool DataFolder::Exists(std::string_view relative) {
    auto p = Path(relative);
    std::error_code ec;
    return p && fs::exists(*p, ec);
}

bool DataFolder::Remove(std::string_view relative) {
    auto p = Path(relative);
    std::error_code ec;
    // False also when there was nothing to remove. A folder goes only when it is empty.
    return p && fs::remove(*p, ec);
}

const fs::path& LocalResources::Root() {
    std::lock_guard lock(g_rootMutex);
    return resRoot();
}

void LocalResources::SetRoot(const fs::path& root) {
    std::lock_guard lock(g_rootMutex);
    resRoot() = root;
}

fs::path LocalResources::OverlayRoot() {
    std::lock_guard lock(g_rootMutex);
    return overlayRoot();
}

void LocalResources::SetOverlayRoot(const fs::path& root) {
    std::lock_guard lock(g_rootMutex);
    overlayRoot() = root;
}

std::optional<std::string> LocalResources::LoadText(std::string_view resourcePath) {
    auto p = SafeJoin(Root(), resourcePath);
    if (!p) {
        Log::Error(std::string("LocalResources refused path: ") + std::string(resourcePath));
        return std::nullopt;
    }
    std::vector<fs::path> bases;
    if (const fs::path overlay = OverlayRoot(); !overlay.empty())
        if (auto o = SafeJoin(overlay, resourcePath)) bases.push_back(std::move(*o));
    bases.push_back(std::move(*p));
    for (const fs::path& base : bases) {
        // All endings are tried in one base before the next base: an overlay "TextData.txt" wins
        // over a "TextData.json" in the resource root.
        for (const char* ext : {"", ".json", ".txt"}) {
            fs::path candidate = base;
            candidate += ext;
            std::error_code ec;
            // A folder with the same name as the resource is passed over, so "TextData/" does not
            // hide "TextData.json". The first regular file ends the search, even if reading it
            // fails.
            if (fs::is_regular_file(candidate, ec)) return ReadWholeFile(candidate);
        }
    }
    return std::nullopt;
}

}  // namespace platform
