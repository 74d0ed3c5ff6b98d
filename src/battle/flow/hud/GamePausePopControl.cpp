/*
 * Builds the pause popup's layout in code and runs its three buttons. The object names in the
 * layout are the paths initPopUp looks up, so the two must change together. Sound changes reach
 * SoundManager at once, but the settings are written only in Release. Release also applies
 * m_ReleaseTimeState, which initPopUp sets to resume and EndGame replaces before closing. Leaving
 * runs from EndBtnUI through EndGame and Release to ReopenAfterLeaving.
 */
#include "battle/flow/hud/GamePausePopControl.h"

#include <string>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "data/DungeonType.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/records/GameData.h"
#include "social/requests/RequestData.h"
#include "toolkit/Layouts.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"

using ui::Find;

namespace {

// The analytics result of a battle the player walked out of.
constexpr int32_t kUserOut = 3;

}  // namespace

void GamePausePopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    m_BattleEndText = Find<TextLabel>(root, "EndBtn/Text");
    m_SoundText = Find<TextLabel>(root, "SoundBtn/Text");
    m_ContinueText = Find<TextLabel>(root, "ContinueBtn/Text");
    m_EndBtn = Find<tk::TouchItem>(root, "EndBtn");
    m_SoundBtn = Find<tk::TouchItem>(root, "SoundBtn");
    m_ContinueBtn = Find<tk::TouchItem>(root, "ContinueBtn");
    m_SoundIconSp = Find<tk::Sprite>(root, "SoundBtn/Icon");
    m_SoundBtnSliceSp = Find<tk::SlicedSprite>(root, "SoundBtn");

    ui::Bind(m_EndBtn.get(), this, &GamePausePopControl::EndBtnUI);
    ui::Bind(m_SoundBtn.get(), this, &GamePausePopControl::SoundBtnUI);
    ui::Bind(m_ContinueBtn.get(), static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);

    const SoundManager& sound = SoundManager::instance();
    // Recorded once per opening, so that switching off and on again restores the same channels:
    // with music on and effects off this is 2 + 0 = 2, and the switch then leaves effects alone.
    // Must be set before set_SoundBtn, which reads it.
    m_nSoundType = (sound.BgSoundOn ? kMusic : 0) + (sound.EffSoundOn ? kEffects : 0);
    m_bSoundOn = sound.BgSoundOn || sound.EffSoundOn;

    if (TextLabel* t = m_BattleEndText.get()) t->setText(TextData::InGameText.get(5));
    if (TextLabel* t = m_ContinueText.get()) t->setText(TextData::InGameText.get(7));
    // Passes the current state back in, so the channels keep their state and the caption, button
    // face and icon come to match it.
    set_SoundBtn(m_bSoundOn);
    m_ReleaseTimeState = TimeState::GameResume;
    BringIn();
}

void GamePausePopControl::SoundBtnUI() {
    m_bSoundOn = !m_bSoundOn;
    set_SoundBtn(m_bSoundOn);
}

// Text 6 is the caption's pattern, filled with text 8 for on or 9 for off. Each widget is checked
// by itself, so a missing one doesn't stop the rest.
void GamePausePopControl::set_SoundBtn(bool on) {
    SoundManager& sound = SoundManager::instance();
    // The switch acts on the channels that were on when the popup opened; on both when neither was.
    if (m_nSoundType == 0 || (m_nSoundType & kMusic)) sound.BgmOn(on);
    if (m_nSoundType == 0 || (m_nSoundType & kEffects)) sound.EffectOn(on);
    if (TextLabel* t = m_SoundText.get())
        t->setText(TextData::FormatText(TextData::InGameText.get(6), TextData::InGameText.get(on ? 8 : 9)));
    if (tk::SlicedSprite* face = m_SoundBtnSliceSp.get())
        face->setSpriteName(on ? TextData::CommonButton_nOn : TextData::CommonButton_nOff);
    if (tk::Sprite* icon = m_SoundIconSp.get()) icon->setSpriteName(on ? kSoundIconOn : kSoundIconOff);
}

// The flag lets the body run once, so a second call neither sets the time state again nor reaches
// the base class twice.
void GamePausePopControl::Release() {
    if (m_bClosed) return;
    m_bClosed = true;
    if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(m_ReleaseTimeState);
    SoundManager& sound = SoundManager::instance();
    platform::Settings& settings = platform::Settings::instance();
    settings.SetInt(TextData::FXSoundKey, sound.EffSoundOn ? 1 : 0);
    settings.SetInt(TextData::BGSoundkey, sound.BgSoundOn ? 1 : 0);
    PopupControl::Release();
}

void GamePausePopControl::EndBtnUI() {
    // Only a battle fought for another player's help request tells the server it was abandoned;
    // the battle is left at once, whatever the answer.
    if (GameData::isRequestStage()) {
        const RequestData& req = *GameData::SelRequestData;
        NetManager::instance().Send_ReqStageEnd(req.stgIdx(), 0, req.requestUserID(), req.requestIdx(), nullptr, nullptr);
    }
    EndGame();
    ReopenAfterLeaving();
}

void GamePausePopControl::EndGame() {
    BattleManager& bm = BattleManager::instance();
    // Compares by enum order: states up to and including Clear are reported as walked out of,
    // later ones are not.
    if (static_cast<int>(bm.battleState) <= static_cast<int>(BattleState::Clear))
        ThirdPartyManager::instance().setDungeonBattleEnd(kUserOut);
    UIManager::instance().stop_AutoRetry();
    // Has to come before Release, which reads this value; otherwise the battle's resumed speed
    // would be applied on the way out.
    m_ReleaseTimeState = TimeState::Normal;
    Release();
    bm.set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}

// Acts only when the top screen is CounterAttack. A selected stage decides alone: if its type
// isn't CtAtk, nothing opens, even when SelectedDungeonType is ChallengeTower. The tower is
// considered only with no stage selected.
void GamePausePopControl::ReopenAfterLeaving() {
    UIManager& ui = UIManager::instance();
    UIBase* top = ui.NowUiBase();
    if (!top || top->uiInfoType() != UI_InfoType::CounterAttack) return;
    if (GameData::SelectStage) {
        if (GameData::SelectStage->dungeonType() == DungeonType::CtAtk) ui.addUIMenu(UI_InfoType::UI_CtAtkStgLst);
    } else if (GameData::SelectedDungeonType == static_cast<int32_t>(DungeonType::ChallengeTower)) {
        ui.addUIMenu(UI_InfoType::ChallengeTower);
    }
}

void GamePausePopControl::set_CameraBtn(bool off) { BattleManager::instance().set_bSkillCameraEffectOff(off); }

// ---- layout ----

namespace {

// The caption child must be called "Text", since initPopUp finds it as, for example,
// "EndBtn/Text". It starts without wording, which initPopUp and set_SoundBtn fill in.
eng::Object* CaptionedButton(eng::Object* root, const char* name, float y, const char* face) {
    eng::Object* b = tk::Layouts::Button(root, name, {0.f, y, -1.f}, 320.f, 80.f);
    auto* s = b->AddComponent<tk::SlicedSprite>();
    s->setSpriteName(face);
    s->SetDimensions(320, 80);
    eng::Object* text = tk::Layouts::Label(b, "Text", {0.f, 0.f, -1.f});
    text->AddComponent<TextLabel>();
    return b;
}

eng::Object* BuildGamePausePopup() {
    eng::Object* root = eng::Object::Create("GamePausePopup");
    tk::Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 480, 420);
    CaptionedButton(root, "ContinueBtn", 120.f, TextData::CommonButton_nOn);
    eng::Object* sound = CaptionedButton(root, "SoundBtn", 0.f, TextData::CommonButton_nOn);
    // Child of the sound button, so its position is relative to it: 120 left of the centre of a
    // 320 wide face, 40 inside the left edge. The on picture holds until set_SoundBtn chooses one.
    tk::Layouts::SpriteNode(sound, "Icon", GamePausePopControl::kSoundIconOn, {-120.f, 0.f, -1.f}, 48, 48);
    CaptionedButton(root, "EndBtn", -120.f, TextData::CommonButton_nOn);
    root->AddComponent<GamePausePopControl>();
    return root;
}

}  // namespace

void RegisterGamePausePopupLayout() {
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GamePausePopup), &BuildGamePausePopup);
}
