#pragma once
// The settings window's two small popups. The language popup (43) offers the eleven languages as
// one group of toggles ("m_toggleGroub/<language name>", the toggle's index is the language
// number); OK on another language stores it on the server first (409, the whole profile with the
// chosen language) and only its reply saves it on the device and answers Yes, so a refused
// request leaves the language as it was. The coupon popup (21) sends the typed code as typed
// (422), at most 32 characters and refused with its own message when it holds a control or
// invalid UTF-8; its reply is only confirmed, never applied here. While the popup's request is
// pending (NetManager::IsPending), OK does nothing; a refused one leaves the popup open for
// another try.
#include <optional>
#include <string>
#include <vector>

#include "data/text/SupportLanguage.h"
#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace tk {
class TextInput;
class TextMesh;
class Toggle;
class TouchItem;
}  // namespace tk

class LanguagePopControl : public PopupControl {
public:
    static constexpr const char* kOk = "m_BtnOK";
    static constexpr const char* kCancel = "m_BtnCancel";
    static constexpr const char* kGroup = "m_toggleGroub";

    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchYesButton() override;
    void resultSend(const JsonValue& data);

    // The language of the selected toggle (the current one before any touch).
    SupportLanguage selected() const;

    eng::Ref<tk::TextMesh> m_TitleText, m_InfoText;
    eng::Ref<tk::TouchItem> m_BtnOK, m_BtnCancel;
    std::vector<eng::Ref<tk::TextMesh>> m_langaugeText;
    std::vector<eng::Ref<tk::Toggle>> m_toggleGroub;

private:
    SupportLanguage m_sent = SupportLanguage::en;
};

class CouponPopControl : public PopupControl {
public:
    static constexpr const char* kOk = "m_BtnOK";
    static constexpr const char* kCancel = "m_BtnCancel";
    static constexpr const char* kInput = "m_InputText";

    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchOkButton() override;
    void GetCouponRewardReceive(const JsonValue& data);

    // The typed code, as typed.
    std::string code() const;

    eng::Ref<tk::TextMesh> m_TitleText, m_MainText, m_SubText;
    eng::Ref<tk::TextInput> m_InputText;
    eng::Ref<tk::TextMesh> m_DefaultText, m_InputLabel;
    eng::Ref<tk::TouchItem> m_BtnOK, m_BtnCancel;

private:
    std::string m_sent;
};

// The two popups' layouts, in place of their minimal stand-ins.
void RegisterLanguageCouponLayouts();
