/*
 * Plays the part of the ad packages from a script: public fields choose each outcome, and the
 * subscribed handlers are called directly from the method that causes the event. A video goes from
 * LoadAd, or from finishLoad for a silent unit, to a single Show. Placements keep their own ready
 * state and do not touch the loaded video.
 */
#include "platform/RewardedVideo.h"

namespace platform {

namespace {

// Never destroyed, as the store's slot: subscribers that are statics may detach while the process exits.
std::unique_ptr<RewardedVideo>& Slot() {
    static auto* ads = new std::unique_ptr<RewardedVideo>();
    return *ads;
}

}  // namespace

RewardedVideo& RewardedVideo::Current() {
    if (!Slot()) Slot() = std::make_unique<SandboxAds>();
    return *Slot();
}

void RewardedVideo::SetCurrent(std::unique_ptr<RewardedVideo> ads) {
    Slot() = ads ? std::move(ads) : std::make_unique<SandboxAds>();
}

void SandboxAds::Trace(const std::string& line) const {
    if (onTrace) onTrace(line);
}

void SandboxAds::Initialize(const std::string& id) { appId = id; }

void SandboxAds::Subscribe(RewardedVideoEvents events) { m_events = std::move(events); }

void SandboxAds::LoadAd(const std::string& unitId) {
    loads.push_back(unitId);
    // A new load discards both a loaded video and a load still waiting.
    m_loaded = false;
    m_waiting = false;
    Trace("ads: load " + unitId);
    const auto it = units.find(unitId);
    // A unit's own entry takes precedence over the general `fill`.
    switch (it == units.end() ? fill : it->second) {
        case SandboxFill::Fill:
            // Set before the event, so that a handler can call Show at once.
            m_loaded = true;
            if (m_events.loaded) m_events.loaded();
            return;
        case SandboxFill::NoFill:
            if (m_events.failedToLoad) m_events.failedToLoad("No fill");
            return;
        case SandboxFill::Silent:
            m_waiting = true;
            return;
    }
}

bool SandboxAds::finishLoad(bool filled) {
    if (!m_waiting) return false;
    // Cleared before the events, so a handler may start another load without this call undoing it.
    m_waiting = false;
    m_loaded = filled;
    if (filled && m_events.loaded) m_events.loaded();
    if (!filled && m_events.failedToLoad) m_events.failedToLoad("No fill");
    return true;
}

void SandboxAds::Show() {
    if (!m_loaded) return;
    // One load allows one show. Clearing the flag first lets a handler load the next video.
    m_loaded = false;
    ++shows;
    Trace("ads: shown");
    // The handlers may subscribe again or go away: each event reads the current ones.
    if (m_events.opening) m_events.opening();
    if (m_events.started) m_events.started();
    if (show == SandboxShow::NoAnswer) return;
    // CloseUnrewarded gives 0 and still reaches the closed event; NoAnswer has already returned.
    const int rewards = show == SandboxShow::RewardThenClose ? 1 : show == SandboxShow::RewardTwice ? 2 : 0;
    for (int i = 0; i < rewards; ++i) {
        Trace("ads: rewarded");
        if (m_events.rewarded) m_events.rewarded("Reward", 1.0);
    }
    Trace("ads: closed");
    if (m_events.closed) m_events.closed();
}

void SandboxAds::InitializePlacements(const std::string& id, bool test) {
    gameId = id;
    testMode = test;
    m_placementsInitialized = true;
}

bool SandboxAds::IsReady(const std::string&) const { return m_placementsInitialized && placementsReady; }

// Neither readiness nor the placement's name is looked at; the handler gets the scripted result
// before this returns.
void SandboxAds::ShowPlacement(const std::string&, std::function<void(AdShowResult)> handler) {
    ++placementShows;
    Trace("ads: shown");
    if (handler) handler(placementResult);
}

}  // namespace platform
