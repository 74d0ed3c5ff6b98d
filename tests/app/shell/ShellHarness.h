#pragma once
// Drives the client the way a player does: loads the scene "Game", taps named buttons through the
// GUI camera, presses the device back key, steps frames, and reads what the player would see.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "app/TitleManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/SystemInfo.h"
#include "modes/relay/ElbaManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/raid/RaidManager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "net/LobbyManager.h"
#include "net/NativeBinding.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "net/PlatformManager.h"
#include "net/ThirdPartyManager.h"
#include "net/URLData.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "shop/store/LevelPackageManager.h"
#include "social/town/TownManager.h"
#include "test_support/ScreenTap.h"
#include "test_support/ShellBoot.h"
#include "test_support/TempDir.h"
#include "test_support/WallWait.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

class ShellHarness : public ::testing::Test {
protected:
    static constexpr float kDt = shellboot::kDt;

    void SetUp() override { shellboot::SetUp(m_dir.path()); }

    void TearDown() override { shellboot::TearDown(); }

    static void ResetWorld() { shellboot::ResetWorld(); }

    // The popup texts the shell shows (quit question 5, long-absence notice 60) for a language.
    void WriteTexts(eng::SystemLanguage, const std::string& folder, const std::string& tag = "") {
        shellboot::WriteTexts(m_dir.path() / "res", folder, tag);
    }

    void Step(int frames = 1) { eng::Engine::instance().RunFrames(frames, kDt); }

    // Loads "Game" and runs until the title flow has been entered.
    void Boot() { ASSERT_TRUE(shellboot::Boot()); }

    // Boot, then the end of the title flow: the lobby.
    void BootToLobby() { ASSERT_TRUE(shellboot::BootToLobby()); }

    static UIManager& UI() { return UIManager::instance(); }

    // The active object of that name with a touch item, newest first; null when none.
    static eng::Object* Button(const std::string& name) {
        std::vector<eng::Object*> all = eng::AllObjects();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->name() == name && (*it)->activeInHierarchy() && (*it)->GetComponent<tk::TouchItem>()) return *it;
        return nullptr;
    }

    // Steps frames until `done` holds, delivering HTTP answers in between; bounded in frames only
    // (game time), so a loaded machine makes a run slower, never a different one. `runFrames` is
    // the harness's budget when a wait names none.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 0) {
        return shellboot::RunUntil(done, maxFrames > 0 ? maxFrames : runFrames);
    }

    // Taps the named button where the player sees it. False when no such button shows.
    bool Click(const std::string& name) {
        Step(10);  // as a player would: let opening animations settle first
        eng::Object* b = Button(name);
        if (!b) return false;
        return Tap(b);
    }

    // Taps a widget where the player sees it through the GUI camera (test_support/ScreenTap.h) and
    // lets the tap land. A missing widget fails the test; a hidden one is not tapped and answers
    // false.
    bool Tap(eng::Object* o) {
        if (!o) {
            ADD_FAILURE() << "tap on a missing widget";
            return false;
        }
        if (!TapWhereShown(o)) return false;
        Step(2);
        return true;
    }

    void Back() {
        eng::Input::instance().PressBack();
        Step(1);
    }

    // The kinds on the screen stack, bottom first.
    static std::vector<UI_InfoType> Stack() { return UI().stack(); }
    // The kinds of the screens the player sees (active), in creation order.
    static std::vector<UI_InfoType> Shown() {
        std::vector<UI_InfoType> out;
        for (UIBase* s : UI().liveScreens())
            if (s->object()->activeInHierarchy()) out.push_back(s->uiInfoType());
        return out;
    }
    // The text of the named label under the top screen.
    static std::string TopTitle() {
        UIBase* top = UI().NowUiBase();
        if (!top) return {};
        eng::Object* t = top->object()->Find("Title");
        auto* mesh = t ? t->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : std::string();
    }

    // A screen variant at the kind's layout path: the minimal screen plus a button "Open_<kind>"
    // per entry of `opens` (hides this screen and opens the kind over it) and "Bot_<kind>" per
    // entry of `bots` (a bottom-bar destination). `extra` may add to the tree before the screen
    // component is attached.
    template <class Screen = MinimalScreen>
    static void InstallScreen(UI_InfoType kind, std::vector<UI_InfoType> opens = {}, std::vector<UI_InfoType> bots = {},
                              std::function<void(eng::Object*)> extra = {}) {
        const std::string path = UIManager::LayoutPath(kind);
        const bool lobby = kind == UI_InfoType::Lobby_Menu;
        tk::Layouts::Register(path, [path, opens, bots, extra, lobby] {
            eng::Object* root = eng::Object::Create(path.substr(path.rfind('/') + 1));
            tk::Layouts::Label(root, "Title", {0.f, 280.f, -1.f});
            if (!lobby) tk::Layouts::Button(root, "BackBtn", {-450.f, 260.f, -1.f}, 80.f, 60.f, "Common_Back");
            float x = -400.f;
            for (UI_InfoType k : opens) {
                eng::Object* b = tk::Layouts::Button(root, "Open_" + std::string(UI_InfoTypeName(k)), {x, 0.f, -1.f}, 100.f, 60.f);
                b->GetComponent<tk::TouchItem>()->AddClick([k] {
                    UIManager::instance().Dismiss_UI();
                    UIManager::instance().addUIMenu(k);
                });
                x += 130.f;
            }
            x = -400.f;
            for (UI_InfoType k : bots) {
                eng::Object* b = tk::Layouts::Button(root, "Bot_" + std::string(UI_InfoTypeName(k)), {x, -200.f, -1.f}, 100.f, 60.f);
                b->GetComponent<tk::TouchItem>()->AddClick([k] { UIManager::instance().addBotUIMenu(k); });
                x += 130.f;
            }
            if (extra) extra(root);
            root->AddComponent<Screen>();
            return root;
        });
    }

    static std::string Open(UI_InfoType k) { return "Open_" + std::string(UI_InfoTypeName(k)); }
    static std::string Bot(UI_InfoType k) { return "Bot_" + std::string(UI_InfoTypeName(k)); }

    TempDir m_dir;
    int runFrames = 600;
};
