// The nickname input and terms agreement popups, and the image-built sprite they share with the
// cross-promotion popup.
#include "ui/popups/EntryPopups.h"

#include <any>
#include <utility>

#include "app/Main.h"
#include "app/ResourceManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/ScreenParts.h"

using ui::Bind;
using ui::Show;

// ---- the image-built sprite ----

void LoadedImageSprite::build(eng::TexturePtr texture, Pivot pivot) {
    // A null image changes nothing: a sprite built earlier keeps its image, and an unbuilt one can
    // be tried again.
    if (!texture) return;
    m_texture = std::move(texture);
    m_pivot = pivot;
    setAtlasName(std::string());
    // The parameter was moved from above, so the name and size have to come from the member.
    setSpriteName(m_texture->name);
    SetDimensions(m_texture->width, m_texture->height);
}

// ---- the nickname input ----

void MemberJoinPopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    Bind(m_Btn_OK.get(), this, &MemberJoinPopControl::TouchOkButton);
    Bind(m_Btn_Out.get(), this, &MemberJoinPopControl::TouchBackButton);
    if (m_pPopupData) {
        if (tk::TextMesh* main = m_MainText.get()) main->setText(m_pPopupData->infotext());
        if (tk::TextMesh* sub = m_SubText.get()) sub->setText(m_pPopupData->subtext());
        // An empty default leaves the hint as the layout wrote it.
        if (tk::TextMesh* hint = m_Placeholder.get(); hint && !m_pPopupData->InputBoxDefaultText().empty())
            hint->setText(m_pPopupData->InputBoxDefaultText());
    }
    if (tk::TextInput* input = m_InputText.get()) {
        input->onChange = ui::Reply(this, [](MemberJoinPopControl& s, const std::string&) { s.ShowPlaceholder(); });
    }
    // The input's callback covers later changes only, so the first state is set by hand, once the
    // hint has its final text.
    ShowPlaceholder();
    BringIn();
}

// Shows the hint only when it has text and the input is empty; a missing input counts as empty.
// With the hint "Name", typing "A" hides it and deleting the "A" brings it back.
void MemberJoinPopControl::ShowPlaceholder() {
    tk::TextMesh* hint = m_Placeholder.get();
    if (!hint) return;
    const tk::TextInput* input = m_InputText.get();
    Show(hint->object(), !hint->text().empty() && (!input || input->text().empty()));
}

void MemberJoinPopControl::TouchOkButton() {
    SoundManager::instance().PlaySound(SoundIndex::menu_button_1);
    // Read at the press and captured by value, so typing on while a check is pending does not
    // change the text that is answered.
    const std::string typed = m_InputText.get() ? m_InputText.get()->text() : std::string();
    auto accept = ui::Reply(this, [typed](MemberJoinPopControl& s, bool check) {
        if (!check) return;  // refused: the popup stays open for another try
        const std::any text = typed;
        s.sendPopResult(PopResult::OK, PopupParam(&text));
    });
    if (!m_pPopupData || !m_pPopupData->TextCheckDel()) {
        accept(true);
        return;
    }
    // The check may answer later (a server round trip); copy it, since answering drops the record.
    PopupTextCheckDelegate check = m_pPopupData->TextCheckDel();
    check(typed, accept);
}

// Leaving the nickname step means starting over from the title.
void MemberJoinPopControl::TouchBackButton() {
    // The result is OK here too; the empty parameter is what tells leaving apart from an accepted
    // name.
    sendPopResult(PopResult::OK, PopupParam());
    Main::instance().restartGame(false);
}

// ---- the terms agreement ----

namespace {

// The label's drawn height in its parent's units.
float LabelHeight(TextLabel* label) {
    if (!label || !label->textMesh.get()) return 0.f;
    tk::TextMesh* mesh = label->textMesh.get();
    // The size is taken before scaling: a mesh 400 high at a y scale of 0.5 counts as 200.
    return mesh->localSize().y * mesh->transform().localScale().y;
}

// A text that fails to load is logged and the label emptied, so the layout's own wording never
// stands in for the terms.
void SetLocalText(TextLabel* label, const char* name) {
    if (!label) return;
    std::optional<std::string> text = ResourceManager::LoadLocalText(name);
    if (!text) platform::Log::Error(std::string("AgreePopControl: no local text ") + name);
    label->setText(text ? *text : std::string());
}

}  // namespace

void AgreePopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    // Through the virtual, so the answer goes out as any OK does.
    ui::Bind(m_AgreeBtn, this, [](AgreePopControl& p) { p.TouchOkButton(); });
    TextLabel* text0 = m_AgreeText0.get();
    TextLabel* text01 = m_AgreeText01.get();
    TextLabel* text1 = m_AgreeText1.get();
    SetLocalText(text0, "Agree_0");
    SetLocalText(text01, "Agree_01");
    SetLocalText(text1, "Agree_1");
    // Measured only after the texts are set, because the height follows from them.
    const float h0 = LabelHeight(text0);
    if (text0 && text01) {
        // The second label takes the first one's place, lowered by its height: with y at 100 and a
        // height of 300 it goes to -200.
        const eng::Vector3 p = text0->transform().localPosition();
        text01->transform().setLocalPosition({p.x, p.y - h0, p.z});
    }
    // The first area scrolls two labels as one text, so 300 and 200 give 500; a missing label adds
    // 0.
    if (tk::ScrollArea* s0 = m_Scroll0.get()) s0->contentHeight = h0 + LabelHeight(text01);
    if (tk::ScrollArea* s1 = m_Scroll1.get()) s1->contentHeight = LabelHeight(text1);
    for (auto& toggle : m_agree)
        if (tk::Toggle* t = toggle.get())
            t->onChange = ui::Reply(this, [](AgreePopControl& s, bool) { s.OnToggleChanged(); });
    Show(m_agreeBtnObj.get(), false);
    Show(m_timePopObj.get(), false);
    BringIn();
}

void AgreePopControl::OnToggleChanged() {
    bool both = true;
    // A missing toggle counts as off, which keeps the agree button hidden.
    for (auto& toggle : m_agree) both = both && toggle.get() && toggle.get()->isOn();
    Show(m_agreeBtnObj.get(), both);
    Show(m_timePopObj.get(), both);
    if (!both) return;
    // Each change that leaves both toggles on restarts the full time, even if an earlier notice
    // had already run out.
    m_nTimePopTime = kNoticeSeconds;
    // The consent date is the device's own, as the player reads it on the phone.
    const eng::DateTime now = eng::Clock::instance().Now();
    if (tk::TextMesh* notice = m_agreeOkText.get())
        notice->setText(StringFormat(TextData::PushAgreeBase, now.year(), now.month(), now.day()) + TextData::PushAgreeOk);
}

void AgreePopControl::Update() {
    PopupControl::Update();
    eng::Object* notice = m_timePopObj.get();
    if (!notice || !notice->activeSelf()) return;
    m_nTimePopTime -= eng::Engine::instance().deltaTime();
    // Only the notice goes; the agree button stays until a toggle is turned off.
    if (m_nTimePopTime <= 0.f) Show(notice, false);
}
