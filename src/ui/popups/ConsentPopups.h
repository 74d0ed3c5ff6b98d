#pragma once
// The consent popups of EU devices: the agreement asked before sign-in (GDPR_AgreePop), the
// options the settings open (GDPR_OptionPop), the leave question (GDPR_AppQuitServer), the
// account removal behind a typed phrase (GDPR_RemoveAccountPop) and the notice that the account
// was removed (GDPR_LeavePop). The agreement is the saved "GDPR_AgreeKey": 1 agreed, 0 withdrawn,
// missing never asked (or the account left).
#include <optional>
#include <string>

#include "data/wire/Json.h"
#include "engine/Ref.h"

#include "ui/PopUpManager.h"

namespace tk {
class TextInput;
class TextMesh;
class TouchItem;
}  // namespace tk

// Registers the popups' layouts under their kinds' paths (replacing the placeholders).
void RegisterConsentPopupLayouts();

// Agree stores the consent and lets the title flow go on to sign-in; closing (or the back key)
// without agreeing quits, since the game cannot run without the consent.
class GDPR_AgreePop : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchAgreeButton();
    void TouchCloseButton();
    void LearnMoreBtnUI();
    void TouchBackButton() override { TouchCloseButton(); }
};

// From the settings: agree and close change nothing saved; disagree asks whether to leave.
class GDPR_OptionPop : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void CloseBtnUI();
    void AgreeBtnUI();
    void DisagreeBtnUI();
    void LearnmoreBtnUI();
};

// Leave the game's server? Yes goes on to the account removal.
class GDPR_AppQuitServer : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void YesBtnUI();
    void NoBtnUI();
};

// The removal shows its button only when the typed text, confirmed with the keyboard's done, is
// exactly the phrase. Removing withdraws the consent and asks the server to remove the account;
// any reply quits. A request that fails goes through the web client's retry and error handling.
class GDPR_RemoveAccountPop : public PopupControl {
public:
    static constexpr const char* kPhrase = "Remove my account";

    void initPopUp(std::optional<PopupData> popupData) override;
    void check_Text();
    void DisagreeBtnUI();
    void AccountRemoveBtnUI();
    void receive_RemoveMember(const JsonValue& data);
    bool removeShown() const;

    eng::Ref<tk::TouchItem> m_NoBtn;
    eng::Ref<tk::TouchItem> m_AccountRemoveBtn;
    eng::Ref<tk::TextMesh> m_CheckText;
    eng::Ref<tk::TextInput> m_InputText;
};

// The account was removed on the server: any answer quits.
class GDPR_LeavePop : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchOkButton() override;
    void TouchBackButton() override { TouchOkButton(); }
};
