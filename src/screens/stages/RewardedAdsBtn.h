#pragma once
// The rewarded-video button of the lobby and the two stage result screens: a caption and the
// diamonds a video brings, white while a video can be had and grey otherwise (asked of
// RewardedAdsManager once a second after init). A click plays the video through the ad manager
// the play settings choose; the whole input is off from the start of the flow to its end.
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"

using Delegate_Void = std::function<void()>;

class RewardedAdsBtn : public eng::Component {
public:
    static constexpr const char* kObjectName = "m_RewardedAdsBtnObj";
    static constexpr const char* kButton = "m_RewardedAdsBnt";
    static constexpr float kCheckSeconds = 1.f;
    // The button's parts under `parent` at `localPos`, the component on them.
    static RewardedAdsBtn* Build(eng::Object* parent, eng::Vector3 localPos);

    void Awake() override;
    void Start() override;
    void Update() override;

    void init(Delegate_Void startDel, Delegate_Void endDel);
    void AdsBtnUI();
    void AdStart();
    void AdEnd();
    void check_AdsRewardIsReady();
    bool ready() const { return m_bReady; }

    eng::Ref<tk::TouchItem> m_RewardedAdsBnt;
    eng::Ref<tk::Sprite> m_RewardedAdsBtnImg;
    eng::Ref<tk::TextMesh> m_RewardedAdsText;
    eng::Ref<tk::TextMesh> m_RewardedAdsDiaNumText;
    Delegate_Void m_StartDel;
    Delegate_Void m_EndDel;
    float m_fAdsRewardCheckTime = 0.f;
    bool m_bInit = false;

private:
    bool m_bReady = false;
};
