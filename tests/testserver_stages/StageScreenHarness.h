#pragma once
// The whole client logged in to the local game server as the fixture world's player, standing in
// the lobby (the lobby screen itself over its map, as the client program plays it, or the minimal
// stand-in where a test asks for it); a test opens a stage screen the way the world map does (the
// stage selected in GameData, the screen kind opened on the stack) and from then on plays only
// through taps, reading what the player sees: labels, shown parts, popups, and the server's
// request log.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/wire/Json.h"
#include "screens/lobby/LobbyUI3.h"
#include "screens/stages/UI_NormalStgEnterInfo.h"
#include "screens/stages/UI_NormalStgEnterSetParty.h"
#include "social/guild/GuildManager.h"
#include "engine/Bundles.h"
#include "engine/Object.h"
#include "TestServer.h"
#include "app/shell/ShellHarness.h"
#include "app/TitleManager.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "screens/title/TitleUIControl.h"
#include "test_support/LobbyMapBoot.h"
#include "test_support/TestData.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"

class StageScreenE2E : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        runFrames = 20000;
        if (!m_keepSettings) platform::Settings::instance().DeleteAll();
        m_keepSettings = false;
        // A copy of the fixtures of this test's own (a test may edit its tables and replies; the
        // server reads them on every request), with the stage screens' texts added.
        data = m_dir.path() / "testdata";
        if (!std::filesystem::exists(data)) {
            std::filesystem::create_directories(data);
            std::filesystem::copy(TestDataDir() / "tables", data / "tables", std::filesystem::copy_options::recursive);
            std::filesystem::copy(TestDataDir() / "server", data / "server", std::filesystem::copy_options::recursive);
            std::filesystem::copy(TestDataDir() / "res", data / "res", std::filesystem::copy_options::recursive);
            JsonValue texts;
            ASSERT_TRUE(JsonParse(ReadFile(data / "res" / "LocalTxt" / "en" / "TextData3.json"), texts));
            for (const auto& [id, text] : kTexts) texts.push_back({{"IDX", id}, {"Text", text}});
            std::ofstream(data / "res" / "LocalTxt" / "en" / "TextData3.json") << JsonDump(texts);
            // Stamina counted from the login on, so that it holds what the record says.
            const auto user = data / "server" / "GetUserInfo.json";
            const std::string record = std::regex_replace(ReadFile(user), std::regex("\"WtBellatime\": \"[^\"]*\""),
                                                          "\"WtBellatime\": \"${NOW}\"");
            std::ofstream(user) << record;
        }
        platform::LocalResources::SetRoot(data / "res");
        platform::DataFolder::SetRoot(m_dir.path() / "folder");
        server = std::make_unique<testserver::TestServer>(data);
        ASSERT_TRUE(server->start(0));
        URLData::setBaseURL(server->serverListUrl());
        platform::Settings::instance().SetString(PlatformManager::MoreGameServerKey, server->baseUrl() + "/files/no_promotion");
        NativeBinding::s_country = "us";
        // The fixture expansion folder: the battle maps and unit models a stage start loads.
        eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
        Main::onStateEntered = [this](MainState s) { mainStates.push_back(s); };
    }

    void TearDown() override {
        Main::onStateEntered = nullptr;
        platform::Http::instance().Reset();
        if (server) server->stop();
        server.reset();
        ForgetEarlierDataFolder();
        ShellHarness::TearDown();
    }

    // The local data folder (DefineClass::FileDownUrl) is fixed for the process at its first use,
    // inside the folder of the program's first test: what a later test writes there makes that
    // removed folder again, and it would be left behind.
    static void ForgetEarlierDataFolder() {
        const std::filesystem::path fixedRoot = std::filesystem::path(DefineClass::FileDownUrl()).parent_path();
        if (fixedRoot == platform::DataFolder::Root()) return;
        const std::filesystem::path owner = fixedRoot.parent_path();
        if (owner.filename().string().rfind(TempDir::ProcessPrefix(), 0) != 0) return;
        std::error_code ec;
        std::filesystem::remove_all(owner, ec);
    }

    // Starts over against the same fixture copy (edited files stay edited): as a fresh install, or
    // as the same device starting the game again (its saved settings kept).
    void Restart(bool keepSettings = false) {
        m_keepSettings = keepSettings;
        TearDown();
        SetUp();
        mainStates.clear();
    }

    // A reply file of the fixture copy with members replaced ({"WtBell": 999} ...); integers only.
    void EditReply(const std::string& request, const std::vector<std::pair<std::string, long long>>& values) {
        const auto path = data / "server" / (request + ".json");
        std::string text = ReadFile(path);
        for (const auto& [key, value] : values) {
            const std::regex member("\"" + key + "\": -?[0-9]+");
            ASSERT_TRUE(std::regex_search(text, member)) << request << " has no " << key;
            text = std::regex_replace(text, member, "\"" + key + "\": " + std::to_string(value));
        }
        std::ofstream(path) << text;
    }

    // Members of a reply file replaced: {"WtBell", 999} ...; integers only.
    using ReplyEdit = std::pair<std::string, std::vector<std::pair<std::string, long long>>>;
    // The account a test logs in as: the fixture player 1001 as the shared files hold it, with
    // whole replies served in their place (request name, reply text: a variant file, or one
    // rewritten) and members of the fixture copy's replies edited.
    struct LogInOptions {
        std::vector<std::pair<std::string, std::string>> replies;
        std::vector<ReplyEdit> edits;
    };
    // A reply file of testdata/server/variants.
    static std::string Variant(const std::string& file) { return ReadFile(TestDataDir() / "server" / "variants" / file); }

    // Title flow to the lobby as the account of `options`, its arrival over.
    void LogIn(const LogInOptions& options = {}) {
        if (!minimalLobby) LobbyUI3::RegisterLayout();
        for (const auto& [request, text] : options.replies) server->setReply(request, text);
        for (const auto& [request, values] : options.edits) {
            EditReply(request, values);
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(eng::SceneManager::instance().LoadScene("Game"));
        // A device that signed in before signs in again by itself; a new one asks for the guest.
        ASSERT_TRUE(RunUntil([] {
            const TITLESTATE s = TitleManager::instance().state();
            return s == TITLESTATE::GameLoginWait || (s == TITLESTATE::PlatformLogin && Button(TitleUIControl::kPlatformViewButton));
        }));
        if (TitleManager::instance().state() == TITLESTATE::PlatformLogin) {
            ASSERT_TRUE(Click(TitleUIControl::kPlatformViewButton));
            ASSERT_TRUE(Click(TitleUIControl::kGuestButton));
            ASSERT_TRUE(Click("btn_Yes"));
        }
        ASSERT_TRUE(RunUntil([] { return TitleManager::instance().state() == TITLESTATE::GameLoginWait; }));
        ASSERT_TRUE(Click(TitleUIControl::kStartButton));
        ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::Menu; }))
            << "stuck in " << TITLESTATEName(TitleManager::instance().state());
        // Entering the lobby asks for the league's top players; the test plays on once they came.
        ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::BloodsChallengersLst); }));
        if (minimalLobby) {
            // The stand-in never closes the title's loading view: closed here once the view's
            // minimum time is over, as the lobby screen closes it.
            ASSERT_TRUE(RunUntil([] { return !UI().loadingLock; }));
            UI().showLoading(false);
        } else {
            ASSERT_TRUE(RunUntil([] { return LobbySettled(); })) << "the lobby's arrival never ended";
        }
        ASSERT_FALSE(UI().GetLoadingUIActive());
        server->clearRequests();
    }

    // The lobby screen itself; null with the minimal stand-in or with no lobby made.
    static LobbyUI3* LobbyScreen() { return shellboot::Lobby(); }
    // Nothing loads any more: a shown lobby screen has ended its arrival (its map loaded, its
    // buttons made) and the loading view is closed, its minimum time over. A return to the lobby
    // from a battle brings its map back behind that view, which takes the touches meanwhile.
    static bool LobbySettled() {
        const LobbyUI3* lobby = LobbyScreen();
        const bool arriving = lobby && lobby->object()->activeInHierarchy() && !lobby->m_bLoadCom;
        return !arriving && !UI().loadingLock && !UI().GetLoadingUIActive();
    }

    // What the world map does when a stage is touched: select it and open its information screen.
    void OpenStage(int32_t stageIndex) {
        GameData::SelectStage = StageData(stageIndex);
        const UI_InfoType kind = StageData(stageIndex).dungeonType() == DungeonType::Normal ? UI_InfoType::NormalStageInfoEnter
                                                                                           : UI_InfoType::EliteStageInfoEnter;
        UIManager::instance().Dismiss_UI();
        UIManager::instance().addUIMenu(kind);
        Step(2);
    }

    static eng::Object* TopPart(const std::string& path) {
        UIBase* top = UI().NowUiBase();
        return top ? top->object()->Find(path) : nullptr;
    }
    // The part shows (it and every parent are active).
    static bool Visible(const std::string& path) {
        eng::Object* o = TopPart(path);
        return o && o->activeInHierarchy();
    }
    static std::string LabelText(const std::string& path) {
        eng::Object* o = TopPart(path);
        auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : std::string("<no label " + path + ">");
    }
    // The text of the newest open popup ("" when none is open).
    static std::string PopupText() {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        if (!top) return {};
        for (const char* name : {"mainText", "infoText"})
            if (eng::Object* o = top->object()->Find(name))
                if (auto* mesh = o->GetComponent<tk::TextMesh>()) return mesh->text();
        return {};
    }
    static std::string PopupKind() {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        return top ? top->object()->name() : std::string();
    }
    static int Popups() { return PopUpManager::instance().get_PopNum(); }
    // The player taps a toast away.
    void DismissToast() {
        if (PopupKind() != "TimePop") return;
        PopupControl* toast = PopUpManager::instance().getLastPopUp();
        ASSERT_TRUE(Tap(toast->object()->Find("m_Mask")));
        ASSERT_TRUE(RunUntil([] { return PopupKind() != "TimePop"; }, 100));
    }

    // The payloads the server received for a request, decoded.
    std::vector<JsonValue> Payloads(const std::string& name) const {
        std::vector<JsonValue> out;
        for (const auto& r : server->requests(name)) {
            JsonValue v;
            if (JsonParse(r.payload, v)) out.push_back(v);
        }
        return out;
    }

    // Taps as the player does once the screen has settled.
    bool Tap(eng::Object* o) {
        Step(10);
        return ShellHarness::Tap(o);
    }

    std::filesystem::path data;
    std::unique_ptr<testserver::TestServer> server;
    // Set before LogIn for the minimal lobby (a title and the story button: no map, no requests,
    // no screens of its own on arrival), for a test whose subject the lobby's arrival would
    // otherwise reach first. Kept over a Restart.
    bool minimalLobby = false;
    bool m_keepSettings = false;
    std::vector<MainState> mainStates;

    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Text ids are category x 1024 + index.
    static constexpr int Id(int category, int index) { return category * 1024 + index; }
    inline static const std::vector<std::pair<int, std::string>> kTexts = {
        {Id(9, 3), "Power"},
        {Id(9, 4), "The party is full."},
        {Id(9, 8), "Pick a hero first."},
        {Id(9, 26), "No entries left today."},
        {Id(9, 32), "x{0}"},
        {Id(9, 44), "Start with fewer heroes?"},
        {Id(9, 46), "Enemies"},
        {Id(9, 58), "Recommended"},
        {Id(1, 7), "Needs VIP {0}."},
        {Id(1, 8), "No {0} left. VIP raises it to {1}."},
        {Id(1, 50), "Clear world 1 first."},
        {Id(1, 61), "Multi-sweep needs a higher VIP level."},
        {Id(1, 90), "Reset {0} for {1} gems? {2} left."},
        {Id(1, 114), "Reset {0} for {2} {1}? {3} left."},
        {Id(2, 23), "Elite entries"},
        {Id(2, 24), "resets"},
        {Id(3, 33), "Entries"},
        {Id(12, 2), "gems"},
        {Id(12, 26), "Tickets"},
        {Id(31, 10), "Drops"},
        {Id(33, 121), "Fort"},
        {Id(54, 0), "Star conditions"},
        {Id(54, 1), "Win"},
        {Id(54, 2), "No hero falls"},
        {Id(54, 3), "Win within 60 s"},
        {Id(62, 1), "Ask for help"},
        {Id(62, 2), "Post a help request?"},
        {Id(62, 3), "Request posted."},
        {Id(62, 4), "Open the board?"},
        {Id(62, 6), "You have a request open."},
        // The result screens.
        {Id(9, 50), "Evolve a hero"},
        {Id(9, 51), "Upgrade a hero"},
        {Id(9, 52), "Upgrade equipment"},
        {Id(9, 53), "Level a hero up"},
        {Id(9, 54), "Level a skill up"},
        {Id(9, 55), "Collect mission rewards"},
        {Id(9, 56), "Spend tap skill points"},
        {Id(62, 16), "Request cleared with three stars."},
        {Id(62, 17), "Request cleared, but not with three stars."},
        {Id(1, 53), "The gacha gauge window is open. Go there?"},
    };
};
