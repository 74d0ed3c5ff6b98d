// The game's answer to a request's course (net/NetReplyPolicy.h): the connecting overlay and the
// input switch while a request is out, the retry and alert popups, the end of a running
// tutorial, and quitting or logging in again when the player gives a request up.
#include <string>
#include <string_view>
#include <utility>

#include "app/Main.h"
#include "app/MainState.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "net/NetReplyPolicy.h"
#include "ui/PopUpManager.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {

class GameReplyPolicy final : public NetReplyPolicy {
public:
    // A purchase the store is working on keeps its overlay and the input off, whatever request ends.
    void ShowConnecting(bool on) override { UIManager::instance().showNetConnecting(on || PlatformManager::instance().isPaymentWait); }
    void SetInput(bool on) override { eng::Input::instance().setEnabled(on && !PlatformManager::instance().isPaymentWait); }
    bool HeartbeatDue() const override { return Main::instance().mainState >= MainState::Menu; }
    bool TutorialPlaying() const override { return Tutorial::instance().IsPlay(); }

    // The account check and the draw notice cannot stop the game.
    bool GivenUpQuietly(NetRequest type) const override {
        return type == NetRequest::SetMemberCheck || type == NetRequest::DrawItemNotice;
    }
    bool GivenUpOnBadReply(NetRequest type) const override { return type == NetRequest::SetMemberCheck; }

    void AskRetry(NetRequest, std::function<void(bool)> answer) override {
        // Inside a tutorial the question is a notice: its one button gives the request up.
        PopupData popup(TutorialPlaying() ? PopupType::Notice : PopupType::Choise, std::string(),
                        TextData::PopUpText.get(2), [answer = std::move(answer)](PopResult result, const PopupParam&) {
                            answer(result == PopResult::Yes);
                        });
        PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, std::move(popup));
    }

    // The title's requests quit when given up; any other restarts the game.
    void RetryRefused(NetRequest type) override {
        if (type == NetRequest::GetVersion || type == NetRequest::GetNotice2 || type == NetRequest::GetReferenceDB)
            Main::instance().ApplicationQuit();
        else
            Main::instance().NetErrorReLogin(PopResult::Yes, nullptr);
    }

    void RequestEnded(NetRequest) override { Tutorial::instance().TutoEnd(); }

    void Refused(NetRequest, const std::string& message) override {
        PopUpManager::instance().addNetworkAlertPopDialog(message);
    }

    void Unreadable(const std::string& requestName) override {
        PopUpManager::instance().addNetworkAlertPopDialog(
            TextData::FormatText(TextData::PopUpText.get(1), requestName, std::string_view("NetworkSytaxError")));
    }

    // The callers of these codes answer them with their own screens.
    bool ShowsResultCode(int32_t code) const override { return code != 876 && code != 1305; }
    void ResultCodePopup(const std::string& message) override { PopUpManager::instance().addNetResultCodePopUp(message); }

    void AskServerListRetry(std::function<void(bool)> answer) override {
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop, PopupData(PopupType::Choise, std::string(), TextData::PopUpText.get(2),
                                          [answer = std::move(answer)](PopResult result, const PopupParam&) {
                                              answer(result == PopResult::Yes);
                                          }));
    }
    void ServerListRefused() override { Main::instance().ApplicationQuit(); }
};

GameReplyPolicy g_policy;
const bool kPolicyTaken = (NetClient::SetReplyPolicy(&g_policy), true);

}  // namespace
