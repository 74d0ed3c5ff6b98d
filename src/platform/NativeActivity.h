#pragma once
// The phone's activity: the few methods the game adds to it (web view, quit dialog, toast, local
// notifications, device ids, country, installed apps, store page) and the runtime permission.
// The game reaches it only through NativeActivity::Current(); the desktop answers below are what
// a desktop has to offer, and every answer can be set by tests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NativeActivity {
public:
    virtual ~NativeActivity() = default;

    // The activity of the running client (a DesktopActivity unless one was installed).
    static NativeActivity& Current();
    // Installs another activity (null: a fresh DesktopActivity).
    static void SetCurrent(std::unique_ptr<NativeActivity> activity);

    virtual void showWebView(const std::string& url, int32_t width, int32_t height, bool showCheckBox,
                             const std::string& checkBoxText) = 0;
    virtual void AppQuitDialog(const std::string& message) = 0;
    virtual void shopDeveloperSiteGoogle() = 0;
    // Whether `id` is the device id this device answered before ids were scoped to the app (a
    // guest signed in with it keeps it). Phones never answered another.
    virtual bool IsUnscopedDeviceId(const std::string& /*id*/) { return false; }
    virtual std::string getUniqueID() = 0;
    virtual std::string getCUID() = 0;
    virtual void refreshGallery(const std::string& path) = 0;
    virtual void toastMsg(const std::string& message) = 0;
    virtual void SetLocalNotification(int32_t id, int64_t delayMs, const std::string& title,
                                      const std::string& message, const std::string& ticker, int64_t repeatMs) = 0;
    virtual void CancelNotification(int32_t id) = 0;
    virtual std::string getCountry() = 0;
    virtual bool isInstallApp(const std::string& packageName) = 0;
    virtual int32_t sdkLevel() = 0;
    // The device memory in MB.
    virtual int32_t memoryMB() = 0;
    // Asks for the runtime permission the game needs; `granted` runs once it is given.
    virtual void requestPermission(std::function<void()> granted) = 0;
};

// One scheduled local notification.
struct LocalNotification {
    int64_t delayMs = 0;
    std::string title;
    std::string message;
    std::string ticker;
    int64_t repeatMs = 0;
};

// The desktop's activity. It records what it is asked, opens only web addresses and store pages,
// keeps notifications as a readable schedule and takes its ids, country and memory from the
// system unless a value was set.
class DesktopActivity : public NativeActivity {
public:
    // The address schemes a web view or store page may open.
    static bool IsOpenableAddress(std::string_view url);

    void showWebView(const std::string& url, int32_t width, int32_t height, bool showCheckBox,
                     const std::string& checkBoxText) override;
    void AppQuitDialog(const std::string& message) override;
    void shopDeveloperSiteGoogle() override;
    // Both answer a keyed hash of the machine id (32 lowercase hex digits) under a key made once
    // per data folder, as a phone scopes its device id to the app: another data folder, or another
    // user reading the machine id, cannot tell the guest's id. Empty without a machine id.
    std::string getUniqueID() override;
    std::string getCUID() override;
    bool IsUnscopedDeviceId(const std::string& id) override;
    // The key's file in the data folder, readable by the user only.
    static constexpr const char* kDeviceKeyFile = "device_id.key";
    void refreshGallery(const std::string& path) override;
    void toastMsg(const std::string& message) override;
    void SetLocalNotification(int32_t id, int64_t delayMs, const std::string& title, const std::string& message,
                              const std::string& ticker, int64_t repeatMs) override;
    void CancelNotification(int32_t id) override;
    std::string getCountry() override;
    bool isInstallApp(const std::string& packageName) override;
    int32_t sdkLevel() override { return sdk; }
    int32_t memoryMB() override;
    void requestPermission(std::function<void()> granted) override;

    // ---- what it was asked (method name and arguments, in order) ----
    struct Call {
        std::string method;
        std::vector<std::string> args;
    };
    std::vector<Call> calls;  // the newest kMaxRecordedCalls at most
    static constexpr size_t kMaxRecordedCalls = 4096;
    std::vector<std::string> toasts;
    std::vector<std::string> quitDialogs;
    // Addresses handed to the system browser; refused ones are not listed.
    std::vector<std::string> openedPages;
    std::map<int32_t, LocalNotification> notifications;
    // The schedule as text, one line per notification in id order.
    std::string scheduleText() const;

    // ---- settable answers ----
    // Unset: the system's value (the machine id, the locale's country, the memory size).
    std::optional<std::string> uniqueId;
    std::optional<std::string> cuid;
    std::optional<std::string> country;
    std::optional<int32_t> memory;
    std::set<std::string> installedApps;
    int32_t sdk = 0;
    // The developer page of the store.
    std::string developerPage = "market://search?q=pub:developer";
    int permissionRequests = 0;

    // The system's own values; the files are settable so tests can point them elsewhere.
    std::string machineIdFile = "/etc/machine-id";
    std::string meminfoFile = "/proc/meminfo";
    static std::string CountryFromLocale(std::string_view locale);

private:
    std::string MachineId() const;
    std::string ScopedDeviceId() const;
    void Record(std::string method, std::vector<std::string> args);
    void Open(const std::string& url);
};

}  // namespace platform
