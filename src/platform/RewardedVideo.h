#pragma once
// The phone's rewarded-video ads, as the two ad packages the game uses offer them: the video-ad
// package (initialise, subscribe to its events, load a video for a unit id, ask whether one is
// loaded, show it) and the engine's rewarded-ad package (supported, initialised, initialise with a
// game id, a placement ready, show a placement with a result handler). The game reaches them
// through Current(). On the desktop SandboxAds answers as a test or a play script tells it, per
// unit: a video or none, and what the player does with a shown one. Events come on the main
// thread, from inside the call that causes them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(const std::string& rewardType, double amount)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

enum class AdShowResult { Finished, Skipped, Failed };

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    static RewardedVideo& Current();
    static void SetCurrent(std::unique_ptr<RewardedVideo> ads);

    // ---- the video-ad package ----
    virtual void Initialize(const std::string& appId) = 0;
    // One subscriber; empty handlers (a default RewardedVideoEvents) detach it.
    virtual void Subscribe(RewardedVideoEvents events) = 0;
    // A default ad request for the unit; the answer comes as loaded or failedToLoad.
    virtual void LoadAd(const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    // ---- the engine's rewarded-ad package ----
    virtual bool IsSupported() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void InitializePlacements(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void ShowPlacement(const std::string& placementId, std::function<void(AdShowResult)> handler) = 0;
};

// How the sandbox answers a load for a unit.
enum class SandboxFill { Fill, NoFill, Silent };
// What the player does with a shown video.
enum class SandboxShow { RewardThenClose, CloseUnrewarded, RewardTwice, NoAnswer };

class SandboxAds : public RewardedVideo {
public:
    void Initialize(const std::string& appId) override;
    void Subscribe(RewardedVideoEvents events) override;
    void LoadAd(const std::string& unitId) override;
    bool IsLoaded() const override { return m_loaded; }
    void Show() override;

    bool IsSupported() const override { return supported; }
    bool IsInitialized() const override { return m_placementsInitialized; }
    void InitializePlacements(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void ShowPlacement(const std::string& placementId, std::function<void(AdShowResult)> handler) override;

    // ---- script ----
    // A unit missing here answers with `fill`.
    std::map<std::string, SandboxFill> units;
    SandboxFill fill = SandboxFill::Fill;
    SandboxShow show = SandboxShow::RewardThenClose;
    bool supported = true;
    // Placements ready for the engine's package (none: every placement is ready).
    bool placementsReady = true;
    AdShowResult placementResult = AdShowResult::Finished;
    // Answers the load that waits (a Silent unit) as if the network came back; false when none waits.
    bool finishLoad(bool filled);

    // ---- record ----
    std::string appId;
    std::string gameId;
    bool testMode = false;
    std::vector<std::string> loads;
    int shows = 0;
    int placementShows = 0;
    // "ads: load <unit>", "ads: shown", "ads: rewarded", "ads: closed" (a driver's trace), when set.
    std::function<void(std::string_view line)> onTrace;

private:
    void Trace(const std::string& line) const;
    RewardedVideoEvents m_events;
    bool m_loaded = false;
    bool m_waiting = false;
    bool m_placementsInitialized = false;
};

}  // namespace platform
