// The rewarded video from the lobby's ad button: what each answer of the ad network leads to
// (loads, reward requests, alerts, the end of the flow), the unit the chosen server names, and the
// server's totals and views left as the player sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawsHarness.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "net/AdManagers.h"
#include "net/URLData.h"
#include "player/account/UserMain.h"

namespace {

// GoBell carries the new total and not an amount to add: a player holding 480 ends at 500. The
// refusal has no GoBell, so the balance has nothing to change to.
const std::string kGranted = R"({"Data": {"ResultCode": 0, "GoBell": 500, "AdvtCnt": 4}})";
const std::string kRefused = R"({"Data": {"ResultCode": 7, "AdvtCnt": 0}})";

// Built from the same text tables and reward constant as the game's data, so a changed wording or
// amount does not break the comparison.
std::string RewardAlert() {
    return StringFormat(TextData::ShopUIText.get(20), TextData::UserPointText.get(2), DefineClass::AD_REWARD);
}
std::string FailAlert() { return TextData::RequestText.get(30); }

class Ads : public DrawsE2E {
protected:
    void TearDown() override {
        // The tests here write the chosen server's index into a static that outlives the fixture,
        // so it is put back before the next test logs in.
        URLData::serverData = ServerData();
        DrawsE2E::TearDown();
    }
};

TEST_F(Ads, EachAnswerOfTheNetworkEndsTheFlowOnce) {
    using platform::SandboxFill;
    using platform::SandboxShow;
    struct Case {
        const char* name;
        SandboxFill first, second;
        SandboxShow show;
        const char* reply;  // the server's answer to 431
        // Loads count the tries on the ad network, requests the reward calls to the game server. A
        // failed or silent first unit leads to a second load, and only a rewarded video leads to a
        // request.
        size_t loads;
        size_t requests;
        std::vector<const char*> alerts;  // "reward" or "fail"
        int64_t diamonds;
    };
    // RewardTwice must still give one request and one alert, since a second request would claim
    // the reward again.
    const std::vector<Case> cases = {
        {"first unit fails, the second fills", SandboxFill::NoFill, SandboxFill::Fill, SandboxShow::RewardThenClose,
         kGranted.c_str(), 2, 1, {"reward"}, 500},
        {"both units fail", SandboxFill::NoFill, SandboxFill::NoFill, SandboxShow::RewardThenClose, kGranted.c_str(), 2, 0,
         {"fail"}, 480},
        {"closed before the reward", SandboxFill::Fill, SandboxFill::Fill, SandboxShow::CloseUnrewarded, kGranted.c_str(), 1,
         0, {}, 480},
        {"silent for 30 s on both units", SandboxFill::Silent, SandboxFill::Silent, SandboxShow::RewardThenClose,
         kGranted.c_str(), 2, 0, {"fail"}, 480},
        {"two reward events of one video", SandboxFill::Fill, SandboxFill::Fill, SandboxShow::RewardTwice, kGranted.c_str(),
         1, 1, {"reward"}, 500},
        {"the reward refused", SandboxFill::Fill, SandboxFill::Fill, SandboxShow::RewardThenClose, kRefused.c_str(), 1, 1,
         {}, 480},
    };
    // One login serves all the cases, so the balance, the views left, the reply and the ad script
    // are set again at the start of each.
    LogInToLobby();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(AdButton(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserMain::instance().updateSeverPoint(MoneyType::GoBell, 480);
        // With no views left a tap only brings up an alert, and the replies change this count, so
        // it is raised again for each case.
        UserMain::instance().m_AdViewCnt = 5;
        server->setReply("RwdAdvt", c.reply);
        server->clearRequests();
        platform::SandboxAds& ads = Sandbox();
        ads.loads.clear();
        // The first load asks for the ad manager's unit and the second for the other one, so each
        // can be given its own outcome.
        ads.units = {{AdmobManager::adManagerId(), c.first}, {AdmobManager::adUnitId(), c.second}};
        ads.show = c.show;
        ASSERT_TRUE(Ended());
        ASSERT_TRUE(TapAdButton());
        // While the video is being had, the lobby takes no touch.
        EXPECT_TRUE(LobbyScreen()->touchLocked());
        // Two loads of 30 s at most, then the request's answer.
        ASSERT_TRUE(RunUntil([] { return Ended(); }, 2400));
        // The extra frames give a late second reward or alert the chance to appear before anything
        // is counted.
        Step(20);
        EXPECT_EQ(ads.loads.size(), c.loads);
        EXPECT_EQ(server->requests("RwdAdvt").size(), c.requests);
        std::vector<std::string> alerts = CloseAlerts();
        // The refused case is checked for containing the alert and not for an exact list, which is
        // why its alerts entry in the table is empty.
        if (std::string(c.reply) == kRefused && c.requests == 1) {
            // The refusal's own alert is among them; the balance stays.
            EXPECT_NE(std::find(alerts.begin(), alerts.end(), FailAlert()), alerts.end());
        } else {
            std::vector<std::string> expected;
            for (const char* a : c.alerts) expected.push_back(std::string(a) == "reward" ? RewardAlert() : FailAlert());
            EXPECT_EQ(alerts, expected);
        }
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), c.diamonds);
        EXPECT_TRUE(Ended());
    }
}

TEST_F(Ads, TheSecondLoadAsksForTheUnitOfTheChosenServer) {
    LogInToLobby();
    ASSERT_FALSE(HasFatalFailure());
    server->setReply("RwdAdvt", kGranted);
    for (const auto& [index, unit] : std::vector<std::pair<int32_t, std::string>>{
             {0, AdmobManager::kDefaultLiveUnit}, {1, AdmobManager::kDefaultLiveUnit}, {2, AdmobManager::kDefaultLiveUnit},
             {3, AdmobManager::kDefaultSampleUnit}}) {
        SCOPED_TRACE(index);
        URLData::serverData.Index = index;
        UserMain::instance().m_AdViewCnt = 5;
        platform::SandboxAds& ads = Sandbox();
        ads.loads.clear();
        // Only the first unit is scripted, to fail. The second takes the general fill set on the
        // next line, so the test need not name in advance the unit it is checking for.
        ads.units = {{AdmobManager::adManagerId(), platform::SandboxFill::NoFill}};
        ads.fill = platform::SandboxFill::Fill;
        ads.show = platform::SandboxShow::RewardThenClose;
        ASSERT_TRUE(TapAdButton());
        ASSERT_TRUE(RunUntil([] { return Ended(); }, 600));
        CloseAlerts();
        // The whole list is compared, so the order of the units and the absence of a third load
        // are checked too.
        EXPECT_EQ(ads.loads, (std::vector<std::string>{AdmobManager::kDefaultAdManagerUnit, unit}));
    }
}

TEST_F(Ads, TheServersTotalsAndViewsAreWhatThePlayerSees) {
    LogInToLobby();
    ASSERT_FALSE(HasFatalFailure());
    RewardedAdsBtn* button = AdButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_RewardedAdsText->text(), TextData::RequestText.get(29));
    EXPECT_EQ(button->m_RewardedAdsDiaNumText->text(), std::to_string(DefineClass::AD_REWARD));
    EXPECT_TRUE(button->ready());
    // Full red means the button is not greyed out. The check further down expects less than 1 once
    // no views are left.
    EXPECT_EQ(button->m_RewardedAdsBtnImg->color().r, 1.f);
    // A total lower than the one held is taken as it stands.
    server->setReply("RwdAdvt", R"({"Data": {"ResultCode": 0, "GoBell": 100, "AdvtCnt": 3}})");
    ASSERT_TRUE(TapAdButton());
    ASSERT_TRUE(RunUntil([] { return Ended(); }, 600));
    EXPECT_EQ(CloseAlerts(), std::vector<std::string>{RewardAlert()});
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 100);
    EXPECT_EQ(UserMain::instance().m_AdViewCnt, 3);
    // The fixture's sequence: two views, the second leaving none.
    server->clearReplies();
    for (int64_t total : {500, 520}) {
        ASSERT_TRUE(TapAdButton());
        ASSERT_TRUE(RunUntil([] { return Ended(); }, 600));
        CloseAlerts();
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), total);
    }
    EXPECT_EQ(UserMain::instance().m_AdViewCnt, 0);
    // Grey within a second; a click then only alerts.
    ASSERT_TRUE(RunUntil([button] { return !button->ready(); }, 31));
    EXPECT_LT(button->m_RewardedAdsBtnImg->color().r, 1.f);
    // Both records are emptied after the earlier videos, so what they hold afterwards can only
    // come from the tap on the grey button.
    Sandbox().loads.clear();
    server->clearRequests();
    ASSERT_TRUE(TapAdButton());
    Step(10);
    EXPECT_TRUE(Sandbox().loads.empty());
    EXPECT_TRUE(server->requests("RwdAdvt").empty());
    EXPECT_EQ(CloseAlerts(), std::vector<std::string>{FailAlert()});
    EXPECT_TRUE(Ended());
}

}  // namespace
