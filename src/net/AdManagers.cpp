/*
 * Runs rewarded video shows for two ad managers and claims the reward from the server. Both store
 * the caller's finish callback in the shared AdRewardFlow, show a video and, once it is earned,
 * call SendReward; the server's answer updates the account and ends the flow through End.
 * AdmobManager loads a video on demand in a polling routine with input disabled, while
 * RewardedAdsManager shows a placement that must already be ready. A show that fails or is closed
 * early reaches End without a request. The ShowAd methods reset the per-show flags, so a show has
 * to start there.
 */
#include "net/AdManagers.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/RewardedVideo.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"

namespace {

constexpr int kRewardText = 20;       // ShopUIText: "{1} {0}" granted
constexpr int kFailText = 30;         // RequestText: no video to be had
constexpr int kDiamondName = 2;       // UserPointText of GoBell

// Awake enters the live manager here and OnDestroy removes it; Find fills the slot by a search
// when it is empty.
GameContext::Scene<AdmobManager> g_admob("AdmobManager");
GameContext::Scene<RewardedAdsManager> g_rewardedAds("RewardedAdsManager");

// A stored setting takes precedence over the built-in default.
std::string Setting(const char* key, const char* fallback) {
    return platform::Settings::instance().GetString(key, fallback);
}

// Returns the cached manager if there is one. Otherwise searchDue decides by frame number whether
// a scene search may run now, so callers must expect null, even if they ask repeatedly.
template <class T>
T* Find(GameContext::Scene<T>& slot) {
    if (T* live = slot.get()) return live;
    if (!slot.searchDue(eng::Engine::instance().frameCount())) return nullptr;
    if (T* found = eng::FindObjectOfType<T>(true)) {
        slot.set(found);
        return found;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the reward request

std::function<void(std::string_view line)> AdRewardFlow::onTrace;

void AdRewardFlow::Trace(std::string_view line) {
    if (onTrace) onTrace(line);
}

void AdRewardFlow::AdsFailPop() { PopUpManager::instance().addAlertPopDialog(TextData::RequestText.get(kFailText)); }

// The callback is moved out and the member cleared before the call. The callback may therefore
// start a new show, whose own callback is not wiped afterwards, and a second End finds nothing to
// run.
void AdRewardFlow::End() {
    AdEndDel finish = std::move(m_FinishDel);
    m_FinishDel = nullptr;
    if (finish) finish();
}

// One request per show: the flag is set before sending and stays set if the request fails, until
// the next ShowAd clears it.
void AdRewardFlow::SendReward() {
    if (m_rewardSent) {
        platform::Log::Info("RewardedAds: a second reward event of the same video is not sent again");
        return;
    }
    m_rewardSent = true;
    // The reply may arrive after the manager is gone, so the handlers hold a Ref and test it
    // before use.
    eng::Ref<AdRewardFlow> self(this);
    NetManager::instance().Send_RwdAdvt(
        [self](const JsonValue& reply) {
            if (self) self->Receive_RwdAdvt(reply);
        },
        [self](const JsonValue& reply) {
            if (self) self->Receive_RwdAdvtResultDel(reply);
        });
}

// The reply carries totals, not increments. The two fields are read independently: a missing one
// is logged and its value kept, while the rest of the method, including End, still runs.
void AdRewardFlow::Receive_RwdAdvt(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    int64_t total = 0;
    const JsonValue* bell = JsonDecode::member(reply, "GoBell");
    if (bell && JsonDecode::TryToLong(*bell, total))
        user.updateSeverPoint(MoneyType::GoBell, total);
    else
        platform::Log::Error("RwdAdvt: the reply has no diamond total; the balance is left as it was");
    int64_t views = 0;
    const JsonValue* count = JsonDecode::member(reply, "AdvtCnt");
    if (count && JsonDecode::TryToLong(*count, views))
        user.m_AdViewCnt = int32_t(std::clamp<int64_t>(views, 0, INT32_MAX));
    else
        platform::Log::Error("RwdAdvt: the reply has no count of views left");
    if (TopUIControl* top = UIManager::instance().TopUiCont()) top->userInfoUpdate(TopUIControl::UpdateUserInfo::Money);
    PopUpManager::instance().addAlertPopDialog(
        StringFormat(TextData::ShopUIText.get(kRewardText), TextData::UserPointText.get(kDiamondName), DefineClass::AD_REWARD));
    // Comes last, so the finish callback already sees the new balance and view count.
    End();
}

// Serves as the request's failure handler and as the end of a failed load in LoadAndShow, which
// passes an empty value; the argument is not read.
void AdRewardFlow::Receive_RwdAdvtResultDel(const JsonValue&) {
    AdsFailPop();
    End();
}

// ---------------------------------------------------------------- AdmobManager

AdmobManager* AdmobManager::instance() { return Find(g_admob); }

void AdmobManager::Awake() {
    // The first manager keeps the slot and a second one leaves it alone. Finding itself there is
    // fine, since Find may have entered this object before its Awake.
    if (AdmobManager* other = g_admob.get(); other && other != this) return;
    g_admob.set(this);
}

void AdmobManager::OnDestroy() {
    g_admob.forget(this);
    // Replaces the handlers set in Subscribe with empty ones.
    platform::RewardedVideo::Current().Subscribe({});
    // A show in hand when the scene goes: input is given back, nothing else runs.
    if (m_loading) eng::Input::instance().setEnabled(true);
}

void AdmobManager::Start() {
    platform::RewardedVideo::Current().Initialize(Setting(AppIdSetting, kDefaultAppId));
    Subscribe();
}

// Load events just record their result, which LoadAndShow polls; the reward and close events act
// directly.
void AdmobManager::Subscribe() {
    eng::Ref<AdmobManager> self(this);
    platform::RewardedVideoEvents events;
    events.loaded = [self] {
        if (self) self->isAdVideoLoaded = true;
    };
    events.failedToLoad = [self](const std::string& message) {
        if (self) self->adVideoLoadFailMsg = message.empty() ? std::string("unknown") : message;
    };
    events.opening = [] { platform::Log::Info("rewardBaseVideo: opening"); };
    events.started = [] { platform::Log::Info("rewardBaseVideo: started"); };
    events.rewarded = [self](const std::string& type, double amount) {
        // Type and amount are logged only; the balance comes from the server's reply.
        platform::Log::Info("rewardBaseVideo: rewarded " + type + " " + JsonDecode::DoubleToString(amount));
        if (self) self->SendReward();
    };
    events.closed = [self] {
        platform::Log::Info("rewardBaseVideo: closed");
        if (self) self->OnClosed();
    };
    events.leftApplication = [] { platform::Log::Info("rewardBaseVideo: left the application"); };
    platform::RewardedVideo::Current().Subscribe(std::move(events));
}

std::string AdmobManager::adManagerId() { return Setting(AdManagerUnitSetting, kDefaultAdManagerUnit); }

std::string AdmobManager::adUnitId() {
    const int32_t index = URLData::serverData.Index;
    // Server indexes 0 to 2 use the live unit; any other, such as 3, uses the sample unit.
    if (index == 0 || index == 1 || index == 2) return Setting(LiveUnitSetting, kDefaultLiveUnit);
    return Setting(SampleUnitSetting, kDefaultSampleUnit);
}

void AdmobManager::ShowAd(AdEndDel finish) {
    m_FinishDel = std::move(finish);
    // One show at a time: a second call while loading starts over with the newer callback.
    if (m_loading) StopRoutine(m_routine);
    m_loading = true;
    m_shown = false;
    // Allows SendReward to send once for the new show.
    m_rewardSent = false;
    m_routine = StartRoutine(LoadAndShow());
}

// Tries the ad manager unit first, then the ad unit, and shows the first that loads. Input is off
// while it waits, so both ways out must turn it on again; OnDestroy covers a scene that goes in
// between.
eng::Routine AdmobManager::LoadAndShow() {
    UIManager& ui = UIManager::instance();
    const std::string units[] = {adManagerId(), adUnitId()};
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Cleared per attempt, otherwise the first unit's failure would end the second attempt at
        // its first poll.
        isAdVideoLoaded = false;
        adVideoLoadFailMsg.clear();
        eng::Input::instance().setEnabled(false);
        ui.showNetConnecting(true);
        // A unit without an id answers nothing: it counts as a failed load.
        if (units[attempt].empty())
            adVideoLoadFailMsg = "no unit id";
        else
            platform::RewardedVideo::Current().LoadAd(units[attempt]);
        float waited = 0.f;
        while (true) {
            co_await eng::WaitSeconds(kPollSeconds);
            waited += kPollSeconds;
            // Checked before the failure text, so a video that is ready at the last poll is still
            // shown.
            if (isAdVideoLoaded || platform::RewardedVideo::Current().IsLoaded()) {
                m_loading = false;
                // Set before Show, because OnClosed ignores a close event while this is false.
                m_shown = true;
                ui.showNetConnecting(false);
                eng::Input::instance().setEnabled(true);
                platform::RewardedVideo::Current().Show();
                co_return;
            }
            // Half a poll step of tolerance absorbs rounding in the summed time. Were the step 0.5
            // s with a limit of 30 s, the threshold would be 29.75: the poll at 29.5 waits on and
            // the one at 30 gives up. A failure already reported keeps its own message.
            if (adVideoLoadFailMsg.empty() && waited >= kLoadLimitSeconds - kPollSeconds * 0.5f)
                adVideoLoadFailMsg = "no answer in 30 s";
            if (!adVideoLoadFailMsg.empty()) break;
        }
        platform::Log::Info("rewardBaseVideo Load Fail: " + adVideoLoadFailMsg);
    }
    m_loading = false;
    ui.showNetConnecting(false);
    // Input returns before the failure alert opens, so the player can answer it.
    eng::Input::instance().setEnabled(true);
    Receive_RwdAdvtResultDel(JsonValue());
}

// Clearing m_shown makes a repeated close event harmless. If the reward was already requested, End
// is left to the reply handlers, so the callback waits for the server's answer.
void AdmobManager::OnClosed() {
    if (!m_shown) return;
    m_shown = false;
    // Closed before its reward: the show ends here, with no request and no alert.
    if (!m_rewardSent) End();
}

// ---------------------------------------------------------------- RewardedAdsManager

RewardedAdsManager* RewardedAdsManager::instance() { return Find(g_rewardedAds); }

void RewardedAdsManager::Awake() {
    if (RewardedAdsManager* other = g_rewardedAds.get(); other && other != this) return;
    g_rewardedAds.set(this);
    androidGameId = Setting(AndroidGameIdSetting, kDefaultAndroidGameId);
    iosGameId = Setting(IosGameIdSetting, kDefaultIosGameId);
}

void RewardedAdsManager::OnDestroy() { g_rewardedAds.forget(this); }

// The checks run from the cheapest local one to the platform's state, and initialisation is
// skipped if the platform reports it as done.
void RewardedAdsManager::Start() {
    platform::RewardedVideo& ads = platform::RewardedVideo::Current();
    if (androidGameId.empty()) {
        platform::Log::Error("RewardedAdsManager: no game id");
        return;
    }
    if (!ads.IsSupported()) {
        platform::Log::Warning("RewardedAdsManager: rewarded ads are not supported here");
        return;
    }
    if (ads.IsInitialized()) {
        platform::Log::Info("RewardedAdsManager: already initialised");
        return;
    }
    platform::Log::Info("RewardedAdsManager: game id " + androidGameId + ", test mode " +
                        (enableTestMode ? "enabled" : "disabled"));
    ads.InitializePlacements(androidGameId, enableTestMode);
}

// Needs a view left on the account and a ready placement; with a count of 0 the platform is not
// asked.
bool RewardedAdsManager::isAdsPossible() const {
    return UserMain::instance().m_AdViewCnt >= 1 && platform::RewardedVideo::Current().IsReady(m_sZoneID);
}

void RewardedAdsManager::ShowAd(AdEndDel finish) {
    m_FinishDel = std::move(finish);
    m_rewardSent = false;
    // With no video to be had the callback runs before ShowAd returns, with no alert. It is stored
    // first so that End finds it.
    if (!isAdsPossible()) {
        End();
        return;
    }
    eng::Ref<RewardedAdsManager> self(this);
    platform::RewardedVideo::Current().ShowPlacement(m_sZoneID, [self](platform::AdShowResult result) {
        if (self) self->HandleShowResult(result);
    });
}

// A finished video leaves End to the server's reply. Any other result alerts and ends at once,
// with no request sent.
void RewardedAdsManager::HandleShowResult(platform::AdShowResult result) {
    if (result == platform::AdShowResult::Finished) {
        SendReward();
        return;
    }
    AdsFailPop();
    End();
}
