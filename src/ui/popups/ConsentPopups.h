#pragma once
// The consent popups of EU devices: the agreement asked before sign-in (GDPR_AgreePop) and the
// notice that the account was removed (GDPR_LeavePop).
#include <optional>

#include "ui/PopUpManager.h"

// Registers both popups' layouts under their kinds' paths (replacing the placeholders).
void RegisterConsentPopupLayouts();

// Agree stores the consent and lets the title flow go on to sign-in; closing (or the back key)
// without agreeing quits, since the game cannot run without the consent.
class GDPR_AgreePop : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchAgreeButton();
    void TouchCloseButton();
    void TouchBackButton() override { TouchCloseButton(); }
};

// The account was removed on the server: any answer quits.
class GDPR_LeavePop : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchOkButton() override;
    void TouchBackButton() override { TouchOkButton(); }
};
