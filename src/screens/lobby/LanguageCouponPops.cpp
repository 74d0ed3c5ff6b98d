/*
 * Lets the player choose the game's language and redeem a coupon code, in two popups built alike.
 * initPopUp binds the parts once and fills in the texts each time; the confirm button sends a
 * request to the server, and the reply handler finishes the job. Both keep what was sent in
 * m_sent, because the handlers take nothing from the reply and the player may change the input
 * while waiting. A request still pending blocks a second one.
 */
#include "screens/lobby/LanguageCouponPops.h"

#include <any>
#include <string>
#include <utility>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "data/text/TextData.h"
#include "data/text/TypedText.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "ui/TextReSize.h"
#include "toolkit/TouchItem.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using ui::SetText;

constexpr int kLanguageGroup = 1;
constexpr int kLanguageLabelBase = 2;  // LanguageText 2 .. 12, by language number
constexpr int kCouponDoneText = 43;
constexpr int kCouponAskText = 58;  // "enter your coupon code", for a code no coupon can have

}  // namespace

// ---------------------------------------------------------------- language

void LanguagePopControl::initPopUp(std::optional<PopupData> popupData) {
    // popupData is moved away here, so the texts below are read from m_pPopupData.
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    // Parts are bound on the first call only; a second pass would append every toggle and label
    // again and break the match between index and language.
    if (!m_bInit) {
        m_bInit = true;
        m_TitleText = ui::Optional<tk::TextMesh>(root, "m_TitleText");
        m_InfoText = ui::Optional<tk::TextMesh>(root, "m_InfoText");
        m_BtnOK = ui::Optional<tk::TouchItem>(root, kOk);
        m_BtnCancel = ui::Optional<tk::TouchItem>(root, kCancel);
        ui::Bind(m_BtnOK, static_cast<PopupControl*>(this), &PopupControl::TouchYesButton);
        ui::Bind(m_BtnCancel, static_cast<PopupControl*>(this), &PopupControl::TouchNoButton);
        eng::Object* group = ui::Optional<eng::Object>(root, kGroup).get();
        for (int i = 0; i < SupportLanguageCount; ++i) {
            eng::Object* o = group ? group->Find(std::string(SupportLanguageName(SupportLanguage(i)))) : nullptr;
            // A language without a node still gets an empty entry, so that entry i stays language
            // i in both lists.
            m_toggleGroub.emplace_back(o ? o->GetComponent<tk::Toggle>() : nullptr);
            m_langaugeText.emplace_back(o ? ui::Optional<tk::TextMesh>(o, "Label") : eng::Ref<tk::TextMesh>());
        }
    }
    if (m_pPopupData) {
        SetText(m_TitleText, m_pPopupData->title());
        SetText(m_InfoText, m_pPopupData->subtext());
    }
    const int current = static_cast<int>(Main::instance().language);
    for (int i = 0; i < int(m_toggleGroub.size()); ++i) {
        // Each opening puts the marks back to the language in use, so a choice that was not
        // confirmed last time is forgotten.
        if (tk::Toggle* t = m_toggleGroub[size_t(i)].get()) t->setOn(i == current);
        // Language 0 takes text 2 and language 10 takes text 12.
        ui::SetLabel(m_langaugeText[size_t(i)], TextData::LanguageText.get(i + kLanguageLabelBase));
    }
    BringIn();
}

// The first toggle that is on wins. If none is on, the current language is returned, which
// TouchYesButton treats as no change.
SupportLanguage LanguagePopControl::selected() const {
    for (size_t i = 0; i < m_toggleGroub.size(); ++i)
        if (const tk::Toggle* t = m_toggleGroub[i].get(); t && t->isOn()) return SupportLanguage(int(i));
    return Main::instance().language;
}

void LanguagePopControl::TouchYesButton() {
    // A further tap while the request is under way is ignored, so m_sent keeps the language that
    // was really sent.
    if (NetManager::instance().IsPending(NetRequest::SetUserInfo)) return;
    const SupportLanguage choice = selected();
    // Nothing to change: the popup ends as with No, and the server is not asked.
    if (choice == static_cast<SupportLanguage>(Main::instance().language)) {
        TouchNoButton();
        return;
    }
    m_sent = choice;
    NetManager::instance().SendSetUserInfo(choice, ui::Reply(this, &LanguagePopControl::resultSend));
}

void LanguagePopControl::resultSend(const JsonValue&) {
    // The language switches only once the server has answered, so until then the game stays in the
    // old one.
    Main::instance().setLanguage(m_sent);
    // The base version is called by name. This class's own would now find the choice equal to the
    // current language and end as No.
    PopupControl::TouchYesButton();
}

// ---------------------------------------------------------------- coupon

void CouponPopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    if (!m_bInit) {
        m_bInit = true;
        m_TitleText = ui::Optional<tk::TextMesh>(root, "m_TitleText");
        m_MainText = ui::Optional<tk::TextMesh>(root, "m_MainText");
        m_SubText = ui::Optional<tk::TextMesh>(root, "m_SubText");
        m_InputText = ui::Optional<tk::TextInput>(root, kInput);
        m_InputLabel = ui::Optional<tk::TextMesh>(root, "m_InputText/Label");
        m_DefaultText = ui::Optional<tk::TextMesh>(root, "m_InputText/m_DefaultText");
        m_BtnOK = ui::Optional<tk::TouchItem>(root, kOk);
        m_BtnCancel = ui::Optional<tk::TouchItem>(root, kCancel);
        ui::Bind(m_BtnOK, static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);
        ui::Bind(m_BtnCancel, static_cast<PopupControl*>(this), &PopupControl::TouchNoButton);
        if (tk::TextInput* input = m_InputText.get()) {
            // Caps the length while typing, so an overlong code cannot be entered through this
            // field.
            input->maxLength = int(typedbounds::kCoupon);
            // Runs at each change of the text: the label repeats what was typed, and the hint
            // shows only while the field is empty.
            input->onChange = ui::Reply(this, [](CouponPopControl& p, const std::string& typed) {
                SetText(p.m_InputLabel, typed);
                if (tk::TextMesh* hint = p.m_DefaultText.get()) hint->object()->SetActive(typed.empty());
            });
        }
    }
    if (m_pPopupData) {
        SetText(m_TitleText, m_pPopupData->title());
        SetText(m_MainText, m_pPopupData->infotext());
        SetText(m_SubText, m_pPopupData->subtext());
        // An empty default text leaves the hint with the wording it already has.
        if (!m_pPopupData->InputBoxDefaultText().empty()) SetText(m_DefaultText, m_pPopupData->InputBoxDefaultText());
    }
    BringIn();
}

std::string CouponPopControl::code() const {
    const tk::TextInput* input = m_InputText.get();
    // A missing input field reads as an empty code, which TouchOkButton ignores.
    return input ? input->text() : std::string();
}

void CouponPopControl::TouchOkButton() {
    if (NetManager::instance().IsPending(NetRequest::GetCooponReward)) return;
    const std::string typed = code();
    // An empty field is passed over silently, before the button sound; a faulty code below does
    // get the sound and a message.
    if (typed.empty()) return;
    SoundManager::instance().PlaySound(SoundIndex::menu_button_1);
    // A code that fails this test is not sent. The popup stays open so that the player can correct
    // it.
    if (CheckTypedText(typed) != TypedTextFault::None) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(kCouponAskText));
        return;
    }
    // Kept for the result: GetCouponRewardReceive reports this code, not whatever the field holds
    // by then.
    m_sent = typed;
    NetManager::instance().SendGetCouponReward(typed, ui::Reply(this, &CouponPopControl::GetCouponRewardReceive));
}

void CouponPopControl::GetCouponRewardReceive(const JsonValue&) {
    PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(kCouponDoneText));
    // The parameter is given the address of this local copy, which lives until the function
    // returns and does not depend on the popup's own m_sent.
    const std::any sentCode = m_sent;
    sendPopResult(PopResult::OK, PopupParam(&sentCode));
}

// ---------------------------------------------------------------- layouts

namespace {

eng::Object* BuildLanguagePop() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("LanguagePop");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 700, 460);
    Layouts::Caption(root, "m_TitleText", {0.f, 190.f, -1.f});
    Layouts::Caption(root, "m_InfoText", {0.f, 140.f, -1.f});
    eng::Object* group = Layouts::Node(root, LanguagePopControl::kGroup, {0.f, 20.f, -1.f});
    // Four to a row, in the order of the language numbers.
    for (int i = 0; i < SupportLanguageCount; ++i) {
        // i % 4 is the column and the whole-number division i / 4 the row. Language 5 gets column
        // 1, row 1 and so x = -240 + 160 = -80 and y = 60 - 70 = -10, measured from the group
        // node.
        const eng::Vector3 at{-240.f + 160.f * float(i % 4), 60.f - 70.f * float(i / 4), 0.f};
        // The node is named after its language because initPopUp finds the toggle by that same
        // name.
        eng::Object* o = Layouts::Node(group, std::string(SupportLanguageName(SupportLanguage(i))), at);
        auto* toggle = o->AddComponent<tk::Toggle>();
        toggle->group = kLanguageGroup;
        toggle->width = 150.f;
        toggle->height = 56.f;
        Layouts::SpriteNode(o, "Back", "CommonButton_nOff", {0.f, 0.f, 1.f}, 150, 56);
        toggle->setCheckmark(Layouts::SpriteNode(o, "Check", "CommonButton_02_off", {0.f, 0.f, 0.5f}, 150, 56));
        // A language's own name may be wider than its button: it shrinks to fit.
        Layouts::Caption(o, "Label", {0.f, 0.f, -1.f})->AddComponent<TextReSize>()->m_nMaxWidth = 140;
    }
    Layouts::Button(root, LanguagePopControl::kOk, {-100.f, -180.f, -1.f}, 160.f, 56.f, "ButtonText_Ok");
    Layouts::Button(root, LanguagePopControl::kCancel, {100.f, -180.f, -1.f}, 160.f, 56.f, "ButtonText_Cancel");
    root->AddComponent<LanguagePopControl>();
    return root;
}

eng::Object* BuildCouponPop() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("CouponPop");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 560, 360);
    Layouts::Caption(root, "m_TitleText", {0.f, 140.f, -1.f});
    Layouts::Caption(root, "m_MainText", {0.f, 90.f, -1.f});
    Layouts::Caption(root, "m_SubText", {0.f, 55.f, -1.f});
    // The label and the hint must be children of this node: initPopUp looks them up by the path
    // "m_InputText/...".
    eng::Object* input = Layouts::Node(root, CouponPopControl::kInput, {0.f, -10.f, -1.f});
    auto* field = input->AddComponent<tk::TextInput>();
    field->width = 400.f;
    field->height = 56.f;
    Layouts::SpriteNode(input, "Back", "Common_InputBack", {0.f, 0.f, 1.f}, 400, 56);
    Layouts::Caption(input, "Label", {0.f, 0.f, -1.f});
    // Lies on the same spot as the label. The two do not overlap in use, as the hint is switched
    // off as soon as something is typed.
    Layouts::Caption(input, "m_DefaultText", {0.f, 0.f, -1.f});
    Layouts::Button(root, CouponPopControl::kOk, {-90.f, -120.f, -1.f}, 150.f, 56.f, "ButtonText_Ok");
    Layouts::Button(root, CouponPopControl::kCancel, {90.f, -120.f, -1.f}, 150.f, 56.f, "ButtonText_Cancel");
    root->AddComponent<CouponPopControl>();
    return root;
}

}  // namespace

void RegisterLanguageCouponLayouts() {
    // Each layout is filed under the path that PopUpManager derives from the popup's PopUpUI
    // value, so the builder must go with the right value.
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::LanguagePop), &BuildLanguagePop);
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::CouponPop), &BuildCouponPop);
}

namespace {
// The constant is there for the call that initialises it, which runs as the program loads.
const bool kLayoutsAdded = AddScreenLayouts("lobby/LanguageCouponPops", &RegisterLanguageCouponLayouts);
}  // namespace
