#pragma once
// The package offers against the local game server: the server answers the packages folder
// (testdata/server/variants/packages/, copied with the fixtures) before the shared account's, so
// the account holds no package yet (VIP 3) and the tables hold the level-package products; the
// offer screens come over the lobby by themselves or by the lobby's buttons and are played by taps.
#include <optional>
#include <string>
#include <vector>

#include "CashShopHarness.h"
#include "app/Main.h"
#include "app/TimeManager.h"
#include "platform/Settings.h"
#include "screens/lobby/LobbyUI3.h"
#include "shop/store/LevelPackageManager.h"

class Packages : public CashShop {
protected:
    void SetUp() override {
        CashShop::SetUp();
        if (HasFatalFailure()) return;
        overlay = data / "server" / "variants" / OverlayFolder();
        UseOverlay(overlay);
    }
    // The overlay folder under testdata/server/variants/ the harness serves.
    virtual std::string OverlayFolder() const { return "packages"; }
    // The server answers `folder`'s replies, tables/ and files/ before the fixture copy's: it starts
    // again on a new port, so the tables that name its address get new stamps.
    void UseOverlay(const std::filesystem::path& folder) {
        server->stop();
        ASSERT_TRUE(server->setOverlay(folder));
        ASSERT_TRUE(server->start(0));
        URLData::setBaseURL(server->serverListUrl());
        platform::Settings::instance().SetString(PlatformManager::MoreGameServerKey, server->baseUrl() + "/files/no_promotion");
    }
    static LevelPackageManager& packages() { return LevelPackageManager::instance(); }
    static UI_InfoType TopKind() {
        UIBase* top = UI().NowUiBase();
        return top ? top->uiInfoType() : UI_InfoType::Max;
    }
    // The open argument of the screen on top (the month package's index), none without one.
    static std::optional<int32_t> TopArgument() {
        UIBase* top = UI().NowUiBase();
        const int32_t* n = top ? std::any_cast<int32_t>(&top->openObject()) : nullptr;
        return n ? std::optional<int32_t>(*n) : std::nullopt;
    }
    // The shown back button of the screen on top (the month package's under its content).
    static eng::Object* BackButton() {
        eng::Object* back = ScreenPart("m_BackBtn");
        return back ? back : ScreenPart("BackBtn");
    }
    // The screens the lobby brings by itself, one per arrival, each closed by its back button,
    // until the lobby stays on top: (kind, open argument or 0).
    std::vector<std::pair<UI_InfoType, int32_t>> OffersInTurn(size_t most = 12) {
        std::vector<std::pair<UI_InfoType, int32_t>> seen;
        while (seen.size() < most) {
            Step(10);
            UIBase* top = UI().NowUiBase();
            if (!top || top->uiInfoType() == UI_InfoType::Lobby_Menu) break;
            seen.emplace_back(TopKind(), TopArgument().value_or(0));
            if (!RunUntil([] { return eng::Input::instance().enabled() && BackButton(); })) break;
            if (!Tap(BackButton())) break;
            if (!RunUntil([top] { return UI().NowUiBase() != top; })) break;
        }
        return seen;
    }
    // The shown part of the screen on top at `path`, or under the month package's content.
    static eng::Object* ScreenPart(const std::string& path) {
        for (const std::string& p : {path, "m_AllObj/" + path})
            if (eng::Object* o = TopPart(p); o && o->activeInHierarchy()) return o;
        return nullptr;
    }
    // Today's device value in the package's hidden-today setting, as its don't-show-today does.
    static void HideToday(int32_t index) {
        platform::Settings::instance().SetInt(user().get_SaveLevelPackageName(index), TimeManager::get_TodayValue());
    }
    // What a logout does to the manager (the restart's clean-up, GameRestart), then the lobby
    // coming in again as after the next login.
    void AsAfterALogin() {
        packages().init();
        LobbyScreen()->BringIn();
    }
    std::filesystem::path overlay;
};

// The offers folder (testdata/server/variants/offers/): the shared account at level 25 with an
// unbought growth package, four package sales (the second sold out, the fourth without its store
// row) and a first-purchase bonus featuring hero 3; the lobby brings 129, 161 and 187 in turn.
class Offers : public Packages {
protected:
    std::string OverlayFolder() const override { return "offers"; }
    // Logs in and closes the offers the lobby brings by itself.
    void LogInPastOffers() {
        LogIn();
        if (HasFatalFailure()) return;
        OffersInTurn();
    }
    // The screen as its lobby button opens it, over whatever is on top.
    template <class S>
    S* Show(UI_InfoType kind) {
        UI().Dismiss_UI();
        UI().addUIMenu(kind);
        Step(5);
        auto* s = dynamic_cast<S*>(UI().NowUiBase());
        EXPECT_NE(s, nullptr) << int(kind);
        return s;
    }
};

