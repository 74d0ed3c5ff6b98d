/*
 * Plays a run of texts as a small timed state machine and then hands the player over to the
 * counter-attack menu. SetInit starts it and Update moves the alpha each frame. ChangeState is
 * entered from Update when a fade reaches its end, and from a delayed call when the holding time
 * is over. The end of the texts and the skip button meet in Skip, whose flag stops both drivers
 * before HandOver runs.
 */
#include "screens/lobby/UICounterAttackIntro.h"

#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/common/NextStage.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

void UICounterAttackIntro::RegisterDefaultLayout() {
    tk::Layouts::RegisterDefault(kLayout, [] {
        eng::Object* root = eng::Object::Create("UICounterAttackIntro");
        // Over the whole view: it takes every touch but the skip button's.
        tk::Layouts::Button(root, "BackDim", {0.f, 0.f, -60.f}, 1280.f, 800.f, "Common_Dim");
        tk::Layouts::Label(root, "TxtContent", {0.f, 20.f, -61.f});
        tk::Layouts::Button(root, "BtnSkip", {430.f, -270.f, -62.f}, 140.f, 60.f, "BtnSkip");
        root->AddComponent<UICounterAttackIntro>();
        return root;
    });
    NextStage::RegisterDefaultLayout();
}

bool UICounterAttackIntro::SeenBy(int64_t userId) {
    // The key holds a single id, so once another player finishes the intro on this device, the
    // earlier one no longer counts as having seen it.
    return platform::Settings::instance().GetString(kSeenKey) == std::to_string(userId);
}

void UICounterAttackIntro::SetInit() {
    if (m_bStarted) return;
    m_bStarted = true;
    // Under the screens' root, so that it is on the GUI camera's view.
    if (!object()->parent())
        if (eng::Object* screens = UIManager::instance().object()) object()->SetParent(screens, false);
    SoundManager::instance().PlayBgm(SoundIndex::BGM_Battle);
    TxtContent = ui::Part<tk::TextMesh>(object(), "TxtContent");
    BtnSkip = ui::Part<tk::TouchItem>(object(), "BtnSkip");
    ui::Bind(BtnSkip, this, [](UICounterAttackIntro& s) { s.Skip(); });
    if (tk::TextMesh* text = TxtContent.get()) text->setColor(changeAlpha);
    // Max makes the first ChangeState take the same branch as a finished fade-out, so the first
    // text needs no case of its own.
    m_introState = IntroState::Max;
    m_textIndex = 0;
    ChangeState();
}

void UICounterAttackIntro::ChangeState() {
    if (m_bSkip) return;
    switch (m_introState) {
        case IntroState::FadeOut:
        case IntroState::Max:
            // m_textIndex counts the texts already started: 0 loads text 5, 5 loads text 10, and 6
            // ends the run.
            if (m_textIndex >= TEXT_INDEX_MAX) {
                Skip();
                return;
            }
            m_introState = IntroState::FadeIn;
            ui::SetText(TxtContent, TextData::CounterAttackUIText.get(m_textIndex + kFirstText));
            m_fadeAlpha = 0.f;
            ++m_textIndex;
            break;
        case IntroState::FadeIn:
            m_introState = IntroState::View;
            m_fadeAlpha = 1.f;
            Invoke([this] { ChangeState(); }, viewDelayTime);
            break;
        case IntroState::View: m_introState = IntroState::FadeOut; break;
    }
}

void UICounterAttackIntro::Update() {
    if (!m_bStarted || m_bSkip) return;
    const float dt = eng::Engine::instance().deltaTime();
    bool changed = false;
    if (m_introState == IntroState::FadeIn && m_fadeAlpha < 1.f) {
        m_fadeAlpha += dt;
        changed = true;
    } else if (m_introState == IntroState::FadeOut && m_fadeAlpha > 0.f) {
        m_fadeAlpha -= dt;
        changed = true;
    }
    if (!changed) return;
    if (tk::TextMesh* text = TxtContent.get()) {
        eng::Color c = text->color();
        c.a = std::clamp(m_fadeAlpha, 0.f, 1.f);
        text->setColor(c);
    }
    // Tested after the colour is set, so the last step of a fade reaches the text before the state
    // moves on.
    if (m_fadeAlpha <= 0.f || m_fadeAlpha >= 1.f) ChangeState();
}

void UICounterAttackIntro::Skip() {
    if (m_bSkip) return;
    m_bSkip = true;
    // Drops a view delay that is still waiting. It has to come before the Invoke below, which it
    // would otherwise cancel as well.
    CancelInvoke();
    ui::Show(TxtContent, false);
    if (eng::Object* banner = tk::Layouts::Instantiate(NextStage::kPath)) {
        // Hung beside the intro and not under it, because the banner is given 1 s while the intro
        // is destroyed after 0.3 s.
        banner->SetParent(object()->parent(), false);
        if (auto* fx = banner->GetComponent<NextStage>()) fx->SetDestroyTime(1.f);
    }
    Invoke([this] { HandOver(); }, kHandOverDelay);
}

void UICounterAttackIntro::HandOver() {
    platform::Settings::instance().SetString(kSeenKey, std::to_string(UserMain::instance().UserID()));
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addBotUIMenu(UI_InfoType::CounterAttack);
    eng::Object::Destroy(object());
}
