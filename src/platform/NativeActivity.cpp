#include "platform/NativeActivity.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace platform {

namespace {

std::unique_ptr<NativeActivity>& Slot() {
    static std::unique_ptr<NativeActivity> activity;
    return activity;
}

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

}  // namespace

NativeActivity& NativeActivity::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopActivity>();
    return *Slot();
}

void NativeActivity::SetCurrent(std::unique_ptr<NativeActivity> activity) {
    Slot() = activity ? std::move(activity) : std::make_unique<DesktopActivity>();
}

bool DesktopActivity::IsOpenableAddress(std::string_view url) {
    const std::string lower = Lower(url.substr(0, 9));
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (lower.rfind(scheme, 0) == 0 && url.size() > scheme.size()) return true;
    return false;
}

void DesktopActivity::Record(std::string method, std::vector<std::string> args) {
    // Some calls come every frame (the promoted games' install check) and the client runs for
    // hours: keep the newest calls only.
    if (calls.size() >= kMaxRecordedCalls) calls.erase(calls.begin(), calls.begin() + kMaxRecordedCalls / 2);
    calls.push_back(Call{std::move(method), std::move(args)});
}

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

std::string DesktopActivity::getUniqueID() {
    Record("getUniqueID", {});
    if (uniqueId) return *uniqueId;
    std::ifstream in(machineIdFile);
    std::string id;
    std::getline(in, id);
    return Trim(id);
}

std::string DesktopActivity::getCUID() {
    Record("getCUID", {});
    if (cuid) return *cuid;
    std::ifstream in(machineIdFile);
    std::string id;
    std::getline(in, id);
    return Trim(id);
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
    notifications[id] = LocalNotification{delayMs, title, message, ticker, repeatMs};
}

void DesktopActivity::CancelNotification(int32_t id) {
    Record("CancelNotification", {std::to_string(id)});
    notifications.erase(id);
}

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
    if (granted) granted();
}

}  // namespace platform
