// The activity bridge: device ids, notifications, web pages, the quit dialog and the messages
// the activity sends back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "net/NativeBinding.h"
#include "net/PlatformManager.h"
#include "net/PlatformNativeExtension.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NativeActivity.h"
#include "platform/Settings.h"
#include "test_support/PopupRecord.h"
#include "test_support/TempDir.h"
#include "ui/PopUpManager.h"

namespace {

// Checks both directions of the activity bridge: calls going out through NativeBinding are read
// from the desktop activity's records, and answers coming back are handed to NativeListener as the
// activity would send them. Device ids depend on three things, the activity's answer, the settings
// with a saved fallback or guest sign-in, and a key file in the data folder, so the id tests
// change one at a time. The remaining tests cover notifications, web pages, system values, the
// quit dialog and the permission request.
platform::DesktopActivity& Activity() {
    return static_cast<platform::DesktopActivity&>(platform::NativeActivity::Current());
}

// Also true for an empty string, so callers check the length as well.
bool AllDigits1To9(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// Gives each test its own data folder and settings store, so an id or key made in one test is not
// found by the next.
class NativeBridge : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        platform::DataFolder::SetRoot(m_dir.path() / "data");
        platform::Settings::Open(m_dir.path() / "settings.db");
    }
    void TearDown() override {
        GameContext::current().Fresh();
        platform::Settings::Close();
    }
    TempDir m_dir;
};

TEST_F(NativeBridge, GuestIdKeepsALongDeviceAnswerAndMakesTheFallbackOnce) {
    // Five characters are enough for the device answer to be used as it is. The four in "1234"
    // below are too few, and a 30-digit fallback is made instead.
    Activity().uniqueId = "12345";
    EXPECT_EQ(NativeBinding::getGUID(), "12345");

    Activity().uniqueId = "1234";
    const std::string made = NativeBinding::getGUID();
    EXPECT_EQ(made.size(), 30u);
    EXPECT_TRUE(AllDigits1To9(made));
    // A second call must not draw new digits, or the guest would change identity between calls.
    EXPECT_EQ(NativeBinding::getGUID(), made);

    // A restart finds the same fallback.
    NativeBinding::reset();
    // Memory is cleared and the device answer is empty, so the same digits can only come from what
    // was saved.
    Activity().uniqueId = "";
    EXPECT_EQ(NativeBinding::getGUID(), made);
}

TEST_F(NativeBridge, DeviceIdUsesAnyNonEmptyAnswer) {
    // This id has no minimum length: four characters pass here, while getGUID refuses four. Its
    // fallback is 29 digits, one fewer than the guest id's 30.
    Activity().cuid = "abcd";
    EXPECT_EQ(NativeBinding::getCUID(), "abcd");
    Activity().cuid = "";
    const std::string made = NativeBinding::getCUID();
    EXPECT_EQ(made.size(), 29u);
    EXPECT_TRUE(AllDigits1To9(made));
}

// The machine id as a file the activity reads.
void WriteMachineId(const std::filesystem::path& file, const char* id) {
    // Mode "w" empties the file first, so a second call replaces the machine id.
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(id, f);
    std::fclose(f);
}

// The form of a 16-byte hash written as lower-case hex, which tells a derived id from a raw
// machine id or a digit fallback.
bool LowerHex32(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

TEST_F(NativeBridge, DeviceIdIsAKeyedHashOfTheMachineIdScopedToTheDataFolder) {
    const auto file = m_dir.path() / "machine-id";
    WriteMachineId(file, "0123abcd\n");
    Activity().machineIdFile = file.string();
    const std::string id = NativeBinding::getGUID();
    EXPECT_TRUE(LowerHex32(id)) << id;
    // Derived from the machine id, both ids are equal, unlike the two fallbacks with their
    // different lengths.
    EXPECT_EQ(NativeBinding::getCUID(), id);
    EXPECT_EQ(NativeBinding::getGUID(), id);

    // The key is made once, in its own file only the user can read.
    const auto key = m_dir.path() / "data" / platform::DesktopActivity::kDeviceKeyFile;
    struct stat st {};
    ASSERT_EQ(::stat(key.c_str(), &st), 0);
    // The mask drops the file-type bits that st_mode also carries; what remains is read and write
    // for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // Another data folder on the same machine gets another id; the first folder keeps its own.
    platform::DataFolder::SetRoot(m_dir.path() / "other");
    // The new folder has no key file yet, so a second key is made and the same machine id hashes
    // to another value.
    const std::string other = NativeBinding::getGUID();
    EXPECT_TRUE(LowerHex32(other)) << other;
    EXPECT_NE(other, id);
    platform::DataFolder::SetRoot(m_dir.path() / "data");
    // Getting the first id again shows that its key was read back from the folder and not
    // replaced, and that the id follows the current data folder rather than the last answer.
    EXPECT_EQ(NativeBinding::getGUID(), id);

    // Another machine id under the same key is another id.
    WriteMachineId(file, "ffff0000\n");
    // Key and folder are unchanged, so the difference shows that the machine id file is read again
    // for this call.
    EXPECT_NE(NativeBinding::getGUID(), id);
}

TEST_F(NativeBridge, AGuestSavedWithTheRawMachineIdKeepsIt) {
    const auto file = m_dir.path() / "machine-id";
    WriteMachineId(file, "0123abcd\n");
    Activity().machineIdFile = file.string();
    platform::Settings& settings = platform::Settings::instance();
    settings.SetInt(PlatformManager::LgnChnIDKey, static_cast<int32_t>(LgnChnID::Guest));
    settings.SetString(PlatformManager::LgnChnPID, "0123abcd");
    // The saved id equals the raw machine id without its line end, so the guest keeps it. A hashed
    // id would turn a returning guest into a different one.
    EXPECT_EQ(NativeBinding::getGUID(), "0123abcd");

    // Only a guest, and only with that id, keeps the raw id.
    settings.SetInt(PlatformManager::LgnChnIDKey, static_cast<int32_t>(LgnChnID::GPGS));
    EXPECT_TRUE(LowerHex32(NativeBinding::getGUID()));
    settings.SetInt(PlatformManager::LgnChnIDKey, static_cast<int32_t>(LgnChnID::Guest));
    // Differs from the machine id in its last character only, which is enough to get the hashed
    // id.
    settings.SetString(PlatformManager::LgnChnPID, "0123abce");
    EXPECT_TRUE(LowerHex32(NativeBinding::getGUID()));
}

TEST_F(NativeBridge, NotificationCancelsFirstAndTravelsInMilliseconds) {
    NativeBinding::SetLocalNotification(3, 90, "T", "M", "K", 0);
    const auto& calls = Activity().calls;
    // The two calls are read from the end of the record, so anything recorded earlier does not
    // matter.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].method, "CancelNotification");
    EXPECT_EQ(calls[calls.size() - 2].args, std::vector<std::string>{"3"});
    EXPECT_EQ(calls.back().method, "SetLocalNotification");
    // 90 s becomes 90000 ms. The record holds every argument as text, and the last one is the
    // repeat interval, 0 here.
    EXPECT_EQ(calls.back().args, (std::vector<std::string>{"3", "90000", "T", "M", "K", "0"}));
    EXPECT_EQ(Activity().scheduleText(), "3 in 90000 ms every 0 ms: T | M | K\n");

    // 64-bit: a month of seconds does not wrap.
    NativeBinding::SetLocalNotification(4, 2'592'000, "a", "b", "c", 2'592'000);
    // 2,592,000 s times 1000 is 2,592,000,000, more than the 2,147,483,647 that a signed 32-bit
    // value can hold.
    EXPECT_EQ(Activity().notifications.at(4).delayMs, 2'592'000'000LL);
    NativeBinding::CancelNotification(3);
    EXPECT_EQ(Activity().notifications.count(3), 0u);
}

TEST_F(NativeBridge, TheCallRecordKeepsTheNewestCallsOnly) {
    const size_t cap = platform::DesktopActivity::kMaxRecordedCalls;
    // Three times the limit forces old calls out, and the numbered names tell which ones are left.
    for (size_t i = 0; i < cap * 3; ++i) NativeBinding::isInstallApp("com.example.app" + std::to_string(i));
    const auto& calls = Activity().calls;
    // Only an upper bound: the record may be shorter than the limit, as long as the newest call is
    // its last.
    EXPECT_LE(calls.size(), cap);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().args, std::vector<std::string>{"com.example.app" + std::to_string(cap * 3 - 1)});
}

TEST_F(NativeBridge, OnlyWebAndStoreAddressesOpen) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/notice", true}, {"HTTP://example.com", true}, {"market://details?id=x", true},
        {"file:///etc/passwd", false},        {"javascript:alert(1)", false}, {"http://", false},
        {"", false},                          {"intent://x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const size_t before = Activity().openedPages.size();
        NativeBinding::StartWebView(c.url, 800, 600, true, "Not today");
        // Opened pages add up over the cases, so each case compares the count with the one taken
        // just before its call.
        EXPECT_EQ(Activity().openedPages.size() - before, c.opens ? 1u : 0u);
    }
    NativeBinding::shopDeveloperSiteGoogle();
    // rfind from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(Activity().openedPages.back().rfind("market://", 0), 0u);
}

TEST_F(NativeBridge, CountryAndMemoryFromTheSystemOrASetting) {
    // The country is the part between the underscore and the dot; the locale "C" has none and
    // gives an empty string.
    EXPECT_EQ(platform::DesktopActivity::CountryFromLocale("de_DE.UTF-8"), "DE");
    EXPECT_EQ(platform::DesktopActivity::CountryFromLocale("C"), "");
    Activity().country = "TW";
    EXPECT_EQ(NativeBinding::getCountry(), "TW");

    const auto file = m_dir.path() / "meminfo";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // MemTotal is not on the first line, so it must be found by name. 2097152 kB / 1024 = 2048 MB.
    std::fputs("MemFree:  100 kB\nMemTotal:  2097152 kB\n", f);
    std::fclose(f);
    Activity().meminfoFile = file.string();
    EXPECT_EQ(Activity().memoryMB(), 2048);
    // A value set directly wins over the file, which still says 2048.
    Activity().memory = 3000;
    EXPECT_EQ(Activity().memoryMB(), 3000);
}

TEST_F(NativeBridge, QuitDialogAnswers) {
    NativeBinding::onAppQuitDialog("Quit?");
    EXPECT_EQ(Activity().quitDialogs, std::vector<std::string>{"Quit?"});

    // "No" leaves everything as it was: no quit request and no dialog.
    NativeListener::instance().AppQuitDialogResult("No");
    EXPECT_FALSE(Main::instance().applicationQuitRequested);
    EXPECT_TRUE(PopupRecord::Current().requests().empty());

    NativeListener::instance().AppQuitDialogResult("More");
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    const PopUpManager::Request& pop = PopupRecord::Current().requests()[0];
    EXPECT_EQ(pop.popup, PopUpUI::MoreGamePopControl);
    ASSERT_TRUE(pop.data.has_value());
    EXPECT_EQ(pop.data->subtext(), "");
    EXPECT_TRUE(bool(pop.data->del()));

    NativeListener::instance().AppQuitDialogResult("Yes");
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
}

TEST_F(NativeBridge, MessagesReachOnlyTheirReceivers) {
    NativeListener& listener = NativeListener::instance();
    listener.setWebViewClose("True");  // no receiver: dropped
    std::string closed;
    listener.webCloseEventDel = [&closed](const std::string& t) { closed = t; };
    listener.setWebViewClose("True");
    EXPECT_EQ(closed, "True");

    platform::LogCapture log;
    listener.setReleaseDeviceToken("push-token-secret");
    // The message name must be logged, so that the missing token below is not just the result of
    // an empty log.
    EXPECT_TRUE(log.containsSubstr("setReleaseDeviceToken: "));
    EXPECT_FALSE(log.containsSubstr("push-token-secret"));
}

TEST_F(NativeBridge, PermissionGrantedLoadsInitOnce) {
    eng::Object* first = eng::Object::Create("PermissionObject");
    auto* listener = first->AddComponent<PermmissionListener>();
    // Adding the component already sends the request, before a frame has run. The answer takes
    // effect during the next frame.
    EXPECT_EQ(Activity().permissionRequests, 1);
    EXPECT_FALSE(listener->granted());
    eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_EQ(eng::SceneManager::instance().activeScene(), "Init");
    EXPECT_EQ(eng::SceneManager::instance().loadCount(), 1);
    eng::Engine::instance().RunFrames(3, 1.f / 30.f);
    // The count stays at 1 over further frames: a permission once granted must not load the scene
    // again on each of them.
    EXPECT_EQ(eng::SceneManager::instance().loadCount(), 1);
}

}  // namespace
