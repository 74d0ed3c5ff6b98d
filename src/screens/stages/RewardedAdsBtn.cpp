/*
 * Builds the ad button's parts, tints it by whether a video can be had, and runs a click through
 * one of two ad managers. AdsBtnUI makes its checks first and shows the failure popup if they
 * don't pass; otherwise AdStart turns input off, and the manager's end callback leads to AdEnd,
 * which turns it on again. Until init has run, Update does nothing.
 */
#include "screens/stages/RewardedAdsBtn.h"

#include <string>

#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/AdManagers.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "ui/ScreenParts.h"

namespace {
constexpr int kCaption = 29;  // RequestText
}

RewardedAdsBtn* RewardedAdsBtn::Build(eng::Object* parent, eng::Vector3 localPos) {
    using tk::Layouts;
    eng::Object* root = Layouts::Node(parent, kObjectName, localPos);
    Layouts::Button(root, kButton, {0.f, 0.f, 0.f}, 150.f, 70.f);
    Layouts::SpriteNode(root, "m_RewardedAdsBtnImg", "CommonButton_AdsVideo", {0.f, 0.f, 0.5f}, 150, 70);
    Layouts::Caption(root, "m_RewardedAdsText", {0.f, 14.f, -0.5f});
    Layouts::SpriteNode(root, "DiaIcon", "Common_Dia", {-24.f, -16.f, -0.5f}, 24, 24);
    Layouts::Label(root, "m_RewardedAdsDiaNumText", {-8.f, -8.f, -0.5f});
    // Added last, so the parts that Awake looks up by name already exist.
    return root->AddComponent<RewardedAdsBtn>();
}

void RewardedAdsBtn::Awake() {
    eng::Object* root = object();
    m_RewardedAdsBnt = ui::Part<tk::TouchItem>(root, kButton);
    m_RewardedAdsBtnImg = ui::Part<tk::Sprite>(root, "m_RewardedAdsBtnImg");
    m_RewardedAdsText = ui::Part<tk::TextMesh>(root, "m_RewardedAdsText");
    m_RewardedAdsDiaNumText = ui::Part<tk::TextMesh>(root, "m_RewardedAdsDiaNumText");
}

void RewardedAdsBtn::Start() { ui::Bind(m_RewardedAdsBnt, this, &RewardedAdsBtn::AdsBtnUI); }

void RewardedAdsBtn::init(Delegate_Void startDel, Delegate_Void endDel) {
    m_StartDel = std::move(startDel);
    m_EndDel = std::move(endDel);
    ui::SetText(m_RewardedAdsText, TextData::RequestText.get(kCaption));
    ui::SetText(m_RewardedAdsDiaNumText, std::to_string(DefineClass::AD_REWARD));
    m_fAdsRewardCheckTime = 0.f;
    m_bInit = true;
}

void RewardedAdsBtn::Update() {
    if (!m_bInit) return;
    m_fAdsRewardCheckTime += eng::Engine::instance().deltaTime();
    // The timer restarts from zero, so the first check comes just over a second after init and
    // later ones at least a second apart.
    if (m_fAdsRewardCheckTime <= kCheckSeconds) return;
    m_fAdsRewardCheckTime = 0.f;
    check_AdsRewardIsReady();
}

void RewardedAdsBtn::check_AdsRewardIsReady() {
    const RewardedAdsManager* ads = RewardedAdsManager::instance();
    // A missing manager counts as not ready. The stored answer can be a second old, so AdsBtnUI
    // asks the manager again on a click.
    m_bReady = ads && ads->isAdsPossible();
    if (m_RewardedAdsBtnImg) m_RewardedAdsBtnImg->setColor(m_bReady ? eng::Color::white() : eng::Color::gray());
}

void RewardedAdsBtn::AdsBtnUI() {
    // The callback holds a Ref, not a bare pointer, because the button may be destroyed while the
    // video plays. Input is then still turned on, but m_EndDel is not called.
    eng::Ref<RewardedAdsBtn> self(this);
    auto end = [self] {
        if (self) self->AdEnd();
        else eng::Input::instance().setEnabled(true);
    };
    if (GameData::bUseRewardedAD) {
        RewardedAdsManager* ads = RewardedAdsManager::instance();
        if (!ads || !ads->isAdsPossible()) {
            AdRewardFlow::AdsFailPop();
            return;
        }
        // Must precede ShowAd: if the callback ran at once, a later AdStart would leave input off
        // for good.
        AdStart();
        ads->ShowAd(end);
        return;
    }
    // With no views left the server refuses the reward: no video is played for nothing.
    AdmobManager* admob = AdmobManager::instance();
    if (!admob || UserMain::instance().m_AdViewCnt < 1) {
        AdRewardFlow::AdsFailPop();
        return;
    }
    AdStart();
    admob->ShowAd(end);
}

void RewardedAdsBtn::AdStart() {
    eng::Input::instance().setEnabled(false);
    if (m_StartDel) m_StartDel();
}

void RewardedAdsBtn::AdEnd() {
    eng::Input::instance().setEnabled(true);
    if (m_EndDel) m_EndDel();
}
