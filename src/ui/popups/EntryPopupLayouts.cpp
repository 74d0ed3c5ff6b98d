// Layouts of the nickname, terms and cross-promotion popups. Positions are in the popup's own
// units, its origin on the screen's centre; nearer parts have lower z.
#include <string>

#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/popups/EntryPopups.h"

namespace {

using tk::Layouts;

// The sprite is sliced with a border of 20 on each side, so its corners keep their size while the
// middle stretches; that lets one picture serve both the 640 by 400 and the 1000 by 720 popup. It
// lies at z 0.5, behind the parts at -1.
eng::Object* Panel(eng::Object* root, int w, int h) {
    eng::Object* o = Layouts::Node(root, "Back", {0.f, 0.f, 0.5f});
    auto* s = o->AddComponent<tk::SlicedSprite>();
    s->setSpriteName("Popup_Back");
    s->setBorder({20, 20, 20, 20});
    s->SetDimensions(w, h);
    return o;
}

// Hands back the touch component, not the object, since that is what the popups' button fields
// hold. The size is fixed at 160 by 60; buttons of another size call Layouts::Button themselves.
tk::TouchItem* ButtonAt(eng::Object* parent, const char* name, eng::Vector3 pos, const char* sprite) {
    return Layouts::Button(parent, name, pos, 160.f, 60.f, sprite)->GetComponent<tk::TouchItem>();
}

tk::TextMesh* MeshAt(eng::Object* parent, const char* name, eng::Vector3 pos) {
    return Layouts::Label(parent, name, pos)->GetComponent<tk::TextMesh>();
}

// Wires the parts straight into the component's fields, so the popup doesn't depend on looking
// them up by name. Both texts are anchored at their top and grow downwards: the main text at y 140
// has 60 units before it reaches the sub text at y 80.
eng::Object* BuildMemberJoinPop() {
    eng::Object* root = eng::Object::Create("MemberJoinPop");
    Panel(root, 640, 400);
    tk::TextMesh* main = MeshAt(root, "m_MainText", {0.f, 140.f, -1.f});
    main->setAnchor(tk::TextAnchor::UpperCenter);
    tk::TextMesh* sub = MeshAt(root, "m_SubText", {0.f, 80.f, -1.f});
    sub->setAnchor(tk::TextAnchor::UpperCenter);
    eng::Object* field = Layouts::Node(root, "m_InputText", {0.f, -10.f, -1.f});
    auto* input = field->AddComponent<tk::TextInput>();
    input->width = 420.f;
    input->height = 60.f;
    input->maxLength = 12;
    Layouts::SpriteNode(field, "InputBack", "Common_InputBox", {0.f, 0.f, 0.5f}, 420, 60);
    // The field is 420 wide around its centre, so its left edge is at -210 and the hint starts 10
    // units inside it. Its z of -0.5 puts it in front of "InputBack" at 0.5.
    tk::TextMesh* hint = MeshAt(field, "Placeholder", {-200.f, 12.f, -0.5f});
    hint->setColor(eng::Color::gray());
    auto* pop = root->AddComponent<MemberJoinPopControl>();
    pop->m_MainText = main;
    pop->m_SubText = sub;
    pop->m_InputText = input;
    pop->m_Placeholder = hint;
    pop->m_Btn_OK = ButtonAt(root, "m_Btn_OK", {-110.f, -130.f, -1.f}, "ButtonText_0");
    pop->m_Btn_Out = ButtonAt(root, "m_Btn_Out", {110.f, -130.f, -1.f}, "ButtonText_2");
    return root;
}

// A scroll area of the given view size holding wrapped labels in its "Content".
tk::ScrollArea* TermsScroll(eng::Object* root, const char* name, eng::Vector3 pos, float w, float h) {
    eng::Object* view = Layouts::Node(root, name, pos);
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = w;
    area->height = h;
    // TermsText parents its labels to area->content(), so the content has to be set here before
    // any label is made.
    area->setContent(Layouts::Node(view, "Content", {0.f, 0.f, 0.f}));
    return area;
}

// Leaves a margin of 10 at the left, top and right of the view. For 900 by 220 the label starts at
// (-440, 100) and wraps at 880, which ends at x 440. The w and h passed in must be those given to
// TermsScroll, or the margins no longer fit.
TextLabel* TermsText(tk::ScrollArea* area, const char* name, float w, float h) {
    eng::Object* o = Layouts::Label(area->content(), name, {-w * 0.5f + 10.f, h * 0.5f - 10.f, 0.f});
    auto* label = o->AddComponent<TextLabel>();
    label->maxWidth = int(w) - 20;
    return label;
}

// The toggle's own 60 by 60 area is larger than the 50 by 50 box drawn in it, leaving 5 units on
// each side. Only the "Check" sprite is handed over as the checkmark; the box is a separate sprite
// behind it.
tk::Toggle* AgreeToggle(eng::Object* root, const char* name, eng::Vector3 pos) {
    eng::Object* o = Layouts::Node(root, name, pos);
    auto* toggle = o->AddComponent<tk::Toggle>();
    toggle->width = 60.f;
    toggle->height = 60.f;
    Layouts::SpriteNode(o, "Box", "Common_CheckBox", {0.f, 0.f, 0.5f}, 50, 50);
    toggle->setCheckmark(Layouts::SpriteNode(o, "Check", "Common_Check", {0.f, 0.f, -0.5f}, 40, 40));
    return toggle;
}

// Pairs two scroll areas with two toggles: m_agree[0] sits below the first area and m_agree[1]
// below the second. The first area holds two labels, which start at the same position because
// TermsText derives it from the view size alone.
eng::Object* BuildAgreePop() {
    eng::Object* root = eng::Object::Create("AgreePop");
    Panel(root, 1000, 720);
    auto* pop = root->AddComponent<AgreePopControl>();
    tk::ScrollArea* first = TermsScroll(root, "m_Scroll0", {0.f, 180.f, -1.f}, 900.f, 220.f);
    pop->m_Scroll0 = first;
    pop->m_AgreeText0 = TermsText(first, "m_AgreeText0", 900.f, 220.f);
    pop->m_AgreeText01 = TermsText(first, "m_AgreeText01", 900.f, 220.f);
    pop->m_agree[0] = AgreeToggle(root, "m_agree0", {420.f, 45.f, -1.f});
    tk::ScrollArea* second = TermsScroll(root, "m_Scroll1", {0.f, -80.f, -1.f}, 900.f, 180.f);
    pop->m_Scroll1 = second;
    pop->m_AgreeText1 = TermsText(second, "m_AgreeText1", 900.f, 180.f);
    pop->m_agree[1] = AgreeToggle(root, "m_agree1", {420.f, -195.f, -1.f});
    eng::Object* agreeObj = Layouts::Node(root, "m_agreeBtnObj", {0.f, -290.f, -1.f});
    pop->m_AgreeBtn = ButtonAt(agreeObj, "m_AgreeBtn", {0.f, 0.f, 0.f}, "ButtonText_0");
    pop->m_agreeBtnObj = agreeObj;
    // The holder is switched off, not the button, so everything below it disappears together; the
    // popup opens without the agree button.
    agreeObj->SetActive(false);
    // At z -5 the notice and its back (-4.5 in the popup's units) lie in front of the scroll
    // areas, toggles and button around -1. It starts hidden, like the agree button.
    eng::Object* notice = Layouts::Node(root, "m_timePopObj", {0.f, 0.f, -5.f});
    Layouts::SpriteNode(notice, "NoticeBack", "Popup_Back", {0.f, 0.f, 0.5f}, 600, 160);
    tk::TextMesh* text = MeshAt(notice, "m_agreeOkText", {0.f, 0.f, -0.5f});
    // The anchor centres the text block on its position, while the alignment centres the lines
    // within the block; a text of several lines needs both.
    text->setAnchor(tk::TextAnchor::MiddleCenter);
    text->setAlignment(tk::TextAlignment::Center);
    pop->m_agreeOkText = text;
    pop->m_timePopObj = notice;
    notice->SetActive(false);
    return root;
}

LoadedImageSprite* Image(eng::Object* parent, const char* name, eng::Vector3 pos) {
    return Layouts::Node(parent, name, pos)->AddComponent<LoadedImageSprite>();
}

constexpr int kMoreGameIcons = 4;

// The buttons are made without a sprite name; their pictures are LoadedImageSprite children placed
// slightly in front. Each button is therefore created and stored first, and its object then serves
// as the parent of its picture.
eng::Object* BuildMoreGamePop() {
    eng::Object* root = eng::Object::Create("MoreGamePopControl");
    auto* pop = root->AddComponent<MoreGamePopControl>();
    pop->m_iBackImg = Image(root, "m_iBackImg", {0.f, 0.f, 0.5f});
    auto button = [root](const char* name, eng::Vector3 pos, float w, float h) {
        return Layouts::Button(root, name, pos, w, h)->GetComponent<tk::TouchItem>();
    };
    pop->m_btnClose = button("m_btnClose", {470.f, 270.f, -2.f}, 80.f, 80.f);
    pop->m_iCloseImg = Image(pop->m_btnClose.get()->object(), "m_iCloseImg", {0.f, 0.f, -0.5f});
    pop->m_btnStart = button("m_btnStart", {-160.f, -250.f, -2.f}, 280.f, 90.f);
    pop->m_iStartImg = Image(pop->m_btnStart.get()->object(), "m_iStartImg", {0.f, 0.f, -0.5f});
    pop->m_btnMore = button("m_btnMore", {160.f, -250.f, -2.f}, 280.f, 90.f);
    pop->m_iMoreImg = Image(pop->m_btnMore.get()->object(), "m_iMoreImg", {0.f, 0.f, -0.5f});
    for (int i = 0; i < kMoreGameIcons; ++i) {
        // Puts the four slots 300 apart and symmetrical about the centre: i = 0, 1, 2, 3 gives x =
        // -450, -150, 150, 450. Changing kMoreGameIcons alone would shift the row off centre, as
        // the start of -450 is fixed.
        eng::Object* slot = Layouts::Node(root, "MoreGameIcon_" + std::to_string(i), {-450.f + 300.f * float(i), 150.f, -1.f});
        auto* icon = slot->AddComponent<MoreGameIcon>();
        eng::Object* btn = Layouts::Button(slot, "m_btnIcon", {0.f, -110.f, 0.f}, 220.f, 220.f);
        icon->m_btnIcon = btn->GetComponent<tk::TouchItem>();
        icon->m_iShadow = Image(slot, "m_iShadow", {0.f, 0.f, 0.2f});
        icon->m_iIconImg = Image(slot, "m_iIconImg", {0.f, 0.f, -0.2f});
        LoadedImageSprite* got = Image(slot, "m_iGotIt", {0.f, -220.f, -0.4f});
        // The mark starts hidden on every icon, and at z -0.4 it lies in front of the icon picture
        // at -0.2 once it is shown.
        got->object()->SetActive(false);
        icon->m_iGotIt = got;
        // The list keeps the order of creation, so an index in moreGameIconList is also the slot's
        // place from left to right.
        pop->moreGameIconList.emplace_back(icon);
    }
    return root;
}

}  // namespace

void RegisterEntryPopupLayouts() {
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::MemberJoinPop), &BuildMemberJoinPop);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::AgreePop), &BuildAgreePop);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::MoreGamePopControl), &BuildMoreGamePop);
}
