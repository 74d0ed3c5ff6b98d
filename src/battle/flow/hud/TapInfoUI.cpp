/*
 * Draws the tap gauge of the running battle and passes presses of the special button on to
 * BattleModes. Awake binds the handles, and each is tested before use, so a panel lacking a part
 * skips just that part. Start wires the button and draws once. After that Update moves the
 * displayed number towards the held one and calls updateGauge only when the displayed, held or
 * maximum value differs from the last draw.
 */
#include "battle/flow/hud/TapInfoUI.h"

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/text/TextData.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "player/records/GameData.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/Tutorial.h"

using hudlookup::Part;
using hudlookup::Show;

void TapInfoUI::Awake() {
    eng::Object* root = object();
    m_UseSpSkillBtn = Part<tk::TouchItem>(root, "m_UseSpSkillBtn");
    m_spSkilIcon = Part<tk::Sprite>(root, "m_UseSpSkillBtn/m_spSkilIcon");
    m_tapAtkCnt = Part<tk::TextMesh>(root, "m_tapAtkCnt");
    m_tapHealCnt = Part<tk::TextMesh>(root, "m_tapHealCnt");
    m_tapGauge = Part<tk::ProgressBar>(root, "m_tapGauge");
    m_tapGaugeText = Part<tk::TextMesh>(root, "m_tapGaugeText");
}

void TapInfoUI::Start() {
    if (tk::TouchItem* btn = m_UseSpSkillBtn.get()) {
        btn->SetClick([this] { TouchRunSkill(); });
        Tutorial::instance().BtnAdd(kTutoSpSkillBtn, btn->object());
    }
    ReTapInfoUI();
    // Starting at the held amount keeps the bar from climbing up from zero when the panel opens.
    m_nNowTapGauge = BattleModes::current().nowTapGauge();
    updateGauge();
}

void TapInfoUI::Update() {
    const BattleModes& modes = BattleModes::current();
    const int32_t held = modes.nowTapGauge();
    // A gain fills the bar a point a frame; a spend empties it at once.
    if (m_nNowTapGauge < held)
        ++m_nNowTapGauge;
    else if (m_nNowTapGauge > held)
        m_nNowTapGauge = held;
    if (m_nNowTapGauge != m_nDrawnShown || held != m_nDrawnHeld || modes.maxTapGauge() != m_nDrawnMax) updateGauge();
}

void TapInfoUI::ReTapInfoUI() {
    // The chosen skill counts from 1 and the sprite name index from 0, so skill 3 asks for name 2.
    if (tk::Sprite* icon = m_spSkilIcon.get())
        icon->setSpriteName(TextData::getSpriteName(TextData::TapSkill, GameData::battleTapSkillIDX - 1));
}

void TapInfoUI::updateGauge() {
    const BattleModes& modes = BattleModes::current();
    const int32_t held = modes.nowTapGauge();
    const int32_t max = modes.maxTapGauge();
    // Whole taps only: 70 points at a cost of 30 give 2. A cost of zero or less gives 0 and does
    // not reach the division.
    auto count = [held](int32_t cost) { return cost <= 0 || held < cost ? 0 : held / cost; };
    if (tk::TextMesh* t = m_tapAtkCnt.get()) t->setText(std::to_string(count(modes.tapAtkGauge())));
    if (tk::TextMesh* t = m_tapHealCnt.get()) t->setText(std::to_string(count(modes.tapHealGauge())));
    const float fill = max > 0 ? float(m_nNowTapGauge) / float(max) : 0.f;
    if (tk::ProgressBar* bar = m_tapGauge.get()) {
        bar->setValue(fill);
        if (tk::Sprite* fg = bar->foreground()) Show(fg->object(), fill > 0.f);
    }
    if (tk::TextMesh* t = m_tapGaugeText.get()) t->setText(StringFormat(TextData::StatInfoText[11], m_nNowTapGauge, max));
    // The tint goes by the held points, not the climbing number: with 50 held, 20 displayed and a
    // cost of 50, the icon is already white.
    if (tk::Sprite* icon = m_spSkilIcon.get())
        icon->setColor(held < modes.tapSpGauge() ? eng::Color::gray() : eng::Color::white());
    m_nDrawnHeld = held;
    m_nDrawnMax = max;
    m_nDrawnShown = m_nNowTapGauge;
    ++m_nRedraws;
}

void TapInfoUI::TouchRunSkill() {
    BattleModes& modes = BattleModes::current();
    // The tutorial is asked only when the ordinary conditions fail; its step then runs the skill
    // without the points or the fighting state.
    if (BattleManager::instance().isBattleState() && modes.nowTapGauge() >= modes.tapSpGauge())
        modes.set_SpSkill();
    else if (Tutorial::instance().TouchBtnStep(kTutoSpSkillBtn))
        modes.set_SpSkill();
}
