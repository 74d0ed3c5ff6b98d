#pragma once
// The rewarded-video managers of the platform bridge: a player watches a video and the game server
// grants the diamonds (request 431 "RwdAdvt"); the client never adds them itself. Both are
// components of the main scene that never create themselves:
//  - AdmobManager plays the video through the video-ad package: a load for the ad-manager unit,
//    then one for the unit the chosen server names, each polled every 0.1 s; the path in use.
//  - RewardedAdsManager stands on the engine's rewarded-ad package; only its readiness is asked
//    (the ad button's colour), its show path runs only when GameData::bUseRewardedAD is set.
// Each show ends exactly once through the caller's end callback: after the reward request's answer
// or refusal, after a failed load, or when the player closes the video before its reward.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace platform {
enum class AdShowResult;
}

using AdEndDel = std::function<void()>;

// What both managers do with the reward request and its answers.
class AdRewardFlow : public eng::Component {
public:
    // "ads: <step>" lines (a driver's trace), when set.
    static std::function<void(std::string_view line)> onTrace;

    // The alert of a video that could not be had (request text 30).
    static void AdsFailPop();
    // Reward answer: the diamond total and the views left as the server gives them, the reward
    // alert, then the end.
    void Receive_RwdAdvt(const JsonValue& reply);
    // A refused reward request: the failure alert, then the end.
    void Receive_RwdAdvtResultDel(const JsonValue& reply);

protected:
    static void Trace(std::string_view line);
    // Sends 431 once for the show in hand; a second reward event of the same show sends nothing.
    void SendReward();
    // Runs the kept end callback once and forgets it.
    void End();

    AdEndDel m_FinishDel;
    bool m_rewardSent = false;
};

class AdmobManager : public AdRewardFlow {
public:
    // Settings holding the ids (unset: the built-in values below).
    static constexpr const char* AppIdSetting = "AdmobAppId";
    static constexpr const char* LiveUnitSetting = "AdmobLiveUnitId";
    static constexpr const char* AdManagerUnitSetting = "AdmobAdManagerUnitId";
    static constexpr const char* SampleUnitSetting = "AdmobSampleUnitId";
    static constexpr const char* kDefaultAppId = "rpg-rewarded-app";
    static constexpr const char* kDefaultLiveUnit = "rpg-rewarded-live";
    static constexpr const char* kDefaultAdManagerUnit = "rpg-rewarded-admanager";
    static constexpr const char* kDefaultSampleUnit = "rpg-rewarded-sample";
    static constexpr float kPollSeconds = 0.1f;
    // A load answered neither way by then counts as failed.
    static constexpr float kLoadLimitSeconds = 30.f;

    // The manager of the scene, or none.
    static AdmobManager* instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowAd(AdEndDel finish);

    static std::string adManagerId();
    // The live unit for server 1 or 2 or before a server is chosen, else the public sample unit.
    static std::string adUnitId();

    bool isAdVideoLoaded = false;
    std::string adVideoLoadFailMsg;
    bool loading() const { return m_loading; }

private:
    eng::Routine LoadAndShow();
    void Subscribe();
    void OnClosed();
    bool m_loading = false;
    bool m_shown = false;
    eng::RoutineId m_routine{};
};

class RewardedAdsManager : public AdRewardFlow {
public:
    static constexpr const char* AndroidGameIdSetting = "RewardedAdsAndroidGameId";
    static constexpr const char* IosGameIdSetting = "RewardedAdsIosGameId";
    static constexpr const char* kDefaultAndroidGameId = "rpg-android-game";
    static constexpr const char* kDefaultIosGameId = "rpg-ios-game";

    static RewardedAdsManager* instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Views left and the placement ready.
    bool isAdsPossible() const;
    void ShowAd(AdEndDel finish);

    std::string androidGameId;
    std::string iosGameId;
    bool enableTestMode = false;
    std::string m_sZoneID = "rewardedVideo";

private:
    void HandleShowResult(platform::AdShowResult result);
};
