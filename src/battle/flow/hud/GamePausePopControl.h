#pragma once
// The battle's pause popup: continue, the sound switch, and leaving the battle. The battle opens
// it with time already stopped; closing it resumes the speed that was in force, leaving it ends
// the battle and goes back to the lobby.
#include <optional>

#include "app/TimeManager.h"
#include "engine/Ref.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"

class TextLabel;

class GamePausePopControl : public PopupControl {
public:
    // Which channels the switch acts on (a bit set; none = both).
    static constexpr int kMusic = 2;
    static constexpr int kEffects = 4;
    static constexpr const char* kSoundIconOn = "Ingame_25_on";
    static constexpr const char* kSoundIconOff = "Ingame_25_off";

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    void set_SoundBtn(bool on);
    void SoundBtnUI();
    void EndBtnUI();
    void EndGame();
    // Turns the main-skill close-up off or on; nothing in the game presses it.
    void set_CameraBtn(bool off);

    eng::Ref<TextLabel> m_BattleEndText;
    eng::Ref<TextLabel> m_SoundText;
    eng::Ref<TextLabel> m_ContinueText;
    eng::Ref<tk::TouchItem> m_EndBtn;
    eng::Ref<tk::TouchItem> m_SoundBtn;
    eng::Ref<tk::TouchItem> m_ContinueBtn;
    eng::Ref<tk::Sprite> m_SoundIconSp;
    eng::Ref<tk::SlicedSprite> m_SoundBtnSliceSp;
    bool m_bSoundOn = false;
    TimeState m_ReleaseTimeState = TimeState::GameResume;
    int m_nSoundType = 0;

private:
    // After leaving: the screen the player came from may want its list reopened over it.
    static void ReopenAfterLeaving();
    bool m_bClosed = false;
};

// The popup's layout at its popup path, over the minimal one.
void RegisterGamePausePopupLayout();
