/*
 * Answers the game's phone calls on a desktop through one process-wide activity, created on first
 * use. Most calls are recorded first; they then update a public list or map, or return a value set
 * beforehand, with the system's own value as the fallback. Device ids join two sources: the
 * machine id is hashed under a random key kept in the data folder, so both must stay the same for
 * the id to stay the same. The slot and the records are used without a lock.
 */
#include "platform/NativeActivity.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Files.h"
#include "platform/Log.h"

namespace platform {

namespace {

std::unique_ptr<NativeActivity>& Slot() {
    static std::unique_ptr<NativeActivity> activity;
    return activity;
}

// Strips white space at both ends. The casts matter: isspace is undefined for a negative char.
std::string Trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Two digits per byte, high half first: 0x3a gives "3a".
std::string Hex(const unsigned char* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

constexpr size_t kKeyBytes = 32;

// The data folder's device key: read when its file holds one, otherwise made from the system's
// random source and written to a new file only the user can read. None when neither works.
std::optional<std::string> DeviceKey(const std::filesystem::path& file) {
    std::optional<std::string> saved = ReadWholeFile(file);
    // The length is the one check on a saved key; its bytes are taken as they are.
    if (saved && saved->size() == kKeyBytes) return saved;
    std::string key(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1) {
        Log::Error("DesktopActivity: no random source for the device key");
        return std::nullopt;
    }
    std::error_code ec;
    // A file of another length is no key of ours; it is replaced.
    if (saved) std::filesystem::remove(file, ec);
    // O_EXCL makes the creation fail when the file exists, so two clients starting together cannot
    // overwrite each other's key; the one that comes second reads the first one's below.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Another client on the same folder made it first.
        if (errno == EEXIST) {
            saved = ReadWholeFile(file);
            if (saved && saved->size() == kKeyBytes) return saved;
        }
        Log::Error("DesktopActivity: cannot create the device key file in the data folder");
        return std::nullopt;
    }
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    if (!written) {
        // A short write counts as a failure too. The partial file goes, so that the next call can
        // create a whole key under this name.
        std::filesystem::remove(file, ec);
        Log::Error("DesktopActivity: cannot write the device key file in the data folder");
        return std::nullopt;
    }
    return key;
}

}  // namespace

NativeActivity& NativeActivity::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopActivity>();
    return *Slot();
}

// The previous activity is destroyed here, so a reference obtained earlier from Current() must not
// be used afterwards.
void NativeActivity::SetCurrent(std::unique_ptr<NativeActivity> activity) {
    Slot() = activity ? std::move(activity) : std::make_unique<DesktopActivity>();
}

bool DesktopActivity::IsOpenableAddress(std::string_view url) {
    const std::string lower = Lower(url.substr(0, 9));
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (lower.rfind(scheme, 0) == 0 && url.size() > scheme.size()) return true;
    return false;
}

// A full list drops its older half in one go, which spares shifting the whole vector on each later
// call: at 4096 entries 2048 are erased, and the new one makes 2049.
void DesktopActivity::Record(std::string method, std::vector<std::string> args) {
    // Some calls come every frame (the promoted games' install check) and the client runs for
    // hours: keep the newest calls only.
    if (calls.size() >= kMaxRecordedCalls) calls.erase(calls.begin(), calls.begin() + kMaxRecordedCalls / 2);
    calls.push_back(Call{std::move(method), std::move(args)});
}

// Callers record before they come here, so a refused address still appears in `calls` though not
// in `openedPages`. The warning leaves the address out of the log.
void DesktopActivity::Open(const std::string& url) {
    if (!IsOpenableAddress(url)) {
        Log::Warning("Refused to open an address that is not a web or store page");
        return;
    }
    openedPages.push_back(url);
}

void DesktopActivity::showWebView(const std::string& url, int32_t width, int32_t height, bool showCheckBox,
                                  const std::string& checkBoxText) {
    Record("showWebView", {url, std::to_string(width), std::to_string(height), showCheckBox ? "true" : "false",
                           checkBoxText});
    Open(url);
}

void DesktopActivity::AppQuitDialog(const std::string& message) {
    Record("AppQuitDialog", {message});
    quitDialogs.push_back(message);
}

void DesktopActivity::shopDeveloperSiteGoogle() {
    Record("shopDeveloperSiteGoogle", {});
    Open(developerPage);
}

// Takes the first line only. A file that cannot be opened leaves the string empty, which callers
// treat as no machine id.
std::string DesktopActivity::MachineId() const {
    std::ifstream in(machineIdFile);
    std::string id;
    std::getline(in, id);
    return Trim(id);
}

std::string DesktopActivity::ScopedDeviceId() const {
    const std::string machine = MachineId();
    if (machine.empty()) return {};
    // Asked for only once a machine id is known, as this may create the key file.
    const std::optional<std::string> key = DeviceKey(DataFolder::Root() / kDeviceKeyFile);
    if (!key) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key->data(), static_cast<int>(key->size()),
              reinterpret_cast<const unsigned char*>(machine.data()), machine.size(), digest, &length) ||
        length < 16)
        return {};
    // SHA-256 yields 32 bytes; the first 16 become the 32 hex digits of the id.
    return Hex(digest, 16);
}

// A set value is returned unchanged, even an empty one. With neither value set, this and getCUID
// give the same id.
std::string DesktopActivity::getUniqueID() {
    Record("getUniqueID", {});
    if (uniqueId) return *uniqueId;
    return ScopedDeviceId();
}

std::string DesktopActivity::getCUID() {
    Record("getCUID", {});
    if (cuid) return *cuid;
    return ScopedDeviceId();
}

bool DesktopActivity::IsUnscopedDeviceId(const std::string& id) {
    // Without this check an empty id would match on a machine that has no machine id, since
    // MachineId() is then empty as well.
    if (id.empty()) return false;
    return id == MachineId();
}

void DesktopActivity::refreshGallery(const std::string& path) { Record("refreshGallery", {path}); }

void DesktopActivity::toastMsg(const std::string& message) {
    Record("toastMsg", {message});
    toasts.push_back(message);
    Log::Info("Toast: " + message);
}

void DesktopActivity::SetLocalNotification(int32_t id, int64_t delayMs, const std::string& title,
                                           const std::string& message, const std::string& ticker, int64_t repeatMs) {
    Record("SetLocalNotification",
           {std::to_string(id), std::to_string(delayMs), title, message, ticker, std::to_string(repeatMs)});
    // Scheduling an id again replaces its earlier entry.
    notifications[id] = LocalNotification{delayMs, title, message, ticker, repeatMs};
}

void DesktopActivity::CancelNotification(int32_t id) {
    Record("CancelNotification", {std::to_string(id)});
    notifications.erase(id);
}

// An entry with id 7, a delay of 1000 and no repeat reads "7 in 1000 ms every 0 ms: title |
// message | ticker".
std::string DesktopActivity::scheduleText() const {
    std::ostringstream out;
    for (const auto& [id, n] : notifications)
        out << id << " in " << n.delayMs << " ms every " << n.repeatMs << " ms: " << n.title << " | " << n.message
            << " | " << n.ticker << '\n';
    return out.str();
}

std::string DesktopActivity::CountryFromLocale(std::string_view locale) {
    // "en_US.UTF-8" or "de_DE@euro": the two letters after the underscore.
    const size_t us = locale.find('_');
    // Two characters must follow the underscore. "en_US" has it at 2 and a size of 5, so 2 + 3
    // fits; "en_U" has a size of 4 and gives nothing, as does "C", which has no underscore.
    if (us == std::string_view::npos || us + 3 > locale.size()) return {};
    std::string code(locale.substr(us + 1, 2));
    for (char c : code)
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    for (char& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::string DesktopActivity::getCountry() {
    Record("getCountry", {});
    if (country) return *country;
    // The first variable that yields a country wins. One that is set but names none, such as
    // LC_ALL=C, does not end the search.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            std::string code = CountryFromLocale(value);
            if (!code.empty()) return code;
        }
    return {};
}

bool DesktopActivity::isInstallApp(const std::string& packageName) {
    Record("isInstallApp", {packageName});
    return installedApps.count(packageName) > 0;
}

// Reads the first word of each line and skips the rest until "MemTotal:" turns up. The file counts
// in kB, so 16384000 becomes 16000 MB. A missing file or entry gives 0.
int32_t DesktopActivity::memoryMB() {
    if (memory) return *memory;
    std::ifstream in(meminfoFile);
    std::string key;
    long long kb = 0;
    while (in >> key) {
        if (key == "MemTotal:") {
            in >> kb;
            return int32_t(kb / 1024);
        }
        std::string rest;
        std::getline(in, rest);
    }
    return 0;
}

void DesktopActivity::requestPermission(std::function<void()> granted) {
    // A desktop has nothing to ask the player: the permission is there at once.
    ++permissionRequests;
    // Runs inside this call, so the caller must have its own state ready before it asks. An empty
    // callback is skipped.
    if (granted) granted();
}

}  // namespace platform
