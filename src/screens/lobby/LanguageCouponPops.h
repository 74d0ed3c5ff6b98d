#pragma once
// The settings window's two small popups. The language popup (43) offers the eleven languages as
// one group of toggles ("m_toggleGroub/<language name>", the toggle's index is the language
// number); OK on another language stores it on the server first (409, the whole profile with the
// chosen language) and only its reply saves it on the device and answers Yes, so a refused
// request leaves the language as it was. The coupon popup (21) sends the typed code as typed
// (422); its reply is only confirmed, never applied here. While a request is out, OK does
// nothing; a refused one leaves the popup open for another try.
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

// A request of a popup that is out: set when sent, cleared by its reply or, for a refused one
// (whose reply callback never runs), once the web client has nothing queued or in flight.
class PopupRequestGuard {
public:
    bool busy();
    void start() { m_busy = true; }
    void done() { m_busy = false; }

private:
    bool m_busy = false;
};

class LanguagePopControl : public PopupControl {
public:
    static constexpr const char* kOk = "m_BtnOK";
    static constexpr const char* kCancel = "m_BtnCancel";
    static constexpr const char* kGroup = "m_toggleGroub";

    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchYesButton() override;
    void resultSend(const JsonValue& data);
    void Update() override;

    // The language of the selected toggle (the current one before any touch).
    SupportLanguage selected() const;

    eng::Ref<tk::TextMesh> m_TitleText, m_InfoText;
    eng::Ref<tk::TouchItem> m_BtnOK, m_BtnCancel;
    std::vector<eng::Ref<tk::TextMesh>> m_langaugeText;
    std::vector<eng::Ref<tk::Toggle>> m_toggleGroub;

private:
    SupportLanguage m_sent = SupportLanguage::en;
    PopupRequestGuard m_request;
};

class CouponPopControl : public PopupControl {
public:
    static constexpr const char* kOk = "m_BtnOK";
    static constexpr const char* kCancel = "m_BtnCancel";
    static constexpr const char* kInput = "m_InputText";
    static constexpr int kMaxCodeLength = 64;

    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchOkButton() override;
    void GetCouponRewardReceive(const JsonValue& data);
    void Update() override;

    // The typed code, as typed.
    std::string code() const;

    eng::Ref<tk::TextMesh> m_TitleText, m_MainText, m_SubText;
    eng::Ref<tk::TextInput> m_InputText;
    eng::Ref<tk::TextMesh> m_DefaultText, m_InputLabel;
    eng::Ref<tk::TouchItem> m_BtnOK, m_BtnCancel;

private:
    std::string m_sent;
    PopupRequestGuard m_request;
};

// The two popups' layouts, in place of their minimal stand-ins.
void RegisterLanguageCouponLayouts();
