// The mailbox's layouts. The art is this client's own: the mailbox with its list, a mail row, the
// mail popup, the invitation popup with the inviting player's card, and the received-items grid.
#include "engine/Object.h"
#include "social/friends/screens/BroInfo.h"
#include "social/mail/screens/UI_Post.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/PopUpManager.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using tk::Layouts;

// A button with its back and a label sprite named `label` (the label keeps the name `labelName`).
eng::Object* TextButton(eng::Object* parent, const char* name, eng::Vector3 at, float w, float h, const char* label,
                        const char* labelName = "Text") {
    eng::Object* b = Layouts::Button(parent, name, at, w, h);
    Layouts::SpriteNode(b, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, int(w), int(h));
    Layouts::SpriteNode(b, labelName, label, {0.f, 0.f, -0.5f}, int(w) - 40, 30);
    return b;
}

// Full-view dim and the touch area outside a popup's window that closes it.
void Backdrop(eng::Object* root, const char* maskName) {
    Layouts::SpriteNode(root, "Dim", "Common_Dim", {0.f, 0.f, 6.f}, 1280, 800)->GetComponent<tk::Sprite>()->setColor(
        {0.f, 0.f, 0.f, 0.5f});
    Layouts::Button(root, maskName, {0.f, 0.f, 5.f}, 1280.f, 800.f);
}

eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UI_Post");
    // In front of the lobby's map buttons, which stand at their buildings' depth.
    root->transform().setLocalPosition({0.f, 0.f, -100.f});
    // The lobby stays in sight around the mailbox, undimmed: the mailbox lies in front of it and
    // its mask takes the touches meant for the lobby under it.
    Layouts::Button(root, "m_LobbyMask", {0.f, -45.f, -4.f}, 1000.f, 540.f);
    Layouts::SpriteNode(root, "Back", "Common_Panel", {0.f, -45.f, -3.f}, 1000, 540);
    Layouts::Scroll(root, "m_Scroll", "m_PostListTr", {-90.f, -45.f, -6.f}, 800.f, 500.f);
    Layouts::Caption(root, "m_NullText", {-90.f, -45.f, -6.f});
    TextButton(root, "m_AllPostGetItemBtn", {410.f, -255.f, -6.f}, 150.f, 60.f, "ButtonText_AllReceive");
    Layouts::Button(root, "m_BtnClose", {455.f, 185.f, -6.f}, 56.f, 56.f, "Common_Close");
    root->AddComponent<UI_Post>();
    return root;
}

eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("PostListItem_Obj");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 780, 130);
    Layouts::Node(root, "m_IconTr", {-320.f, 0.f, -1.f});
    FittingLabel(root, "m_PostTitle", {-240.f, 48.f, -1.f}, 560);
    FittingLabel(root, "m_Sender", {-240.f, 12.f, -1.f}, 560);
    Layouts::Label(root, "m_Date", {-240.f, -24.f, -1.f});
    // In front of the icon, so a touch anywhere on the row opens the mail.
    Layouts::Button(root, "m_Obj", {0.f, 0.f, -6.f}, 780.f, 130.f);
    root->AddComponent<PostListItem_Obj>();
    return root;
}

eng::Object* BuildInfoWindow() {
    eng::Object* root = eng::Object::Create("Post_InfoWindow");
    Backdrop(root, "m_Mask");
    eng::Object* window = Layouts::Node(root, "m_Window", {0.f, 0.f, -10.f});
    Layouts::SpriteNode(window, "Back", "Common_WindowBack", {0.f, 0.f, 1.f}, 680, 600);
    Layouts::Caption(window, "m_TitleText", {0.f, 255.f, -1.f});
    // The body hangs from its top; the mailbox code sets its visible length and the mask under it.
    eng::Object* body = Layouts::Node(window, "Body", {0.f, 205.f, -1.f});
    eng::Object* scroll = Layouts::Scroll(body, "m_Scroll", "m_Content", {0.f, -195.f, 0.f}, 600.f, 390.f);
    eng::Object* text = Layouts::Label(scroll->Find("m_Content"), "m_ContentText", {-290.f, 185.f, -1.f});
    text->AddComponent<TextLabel>()->maxWidth = 580;
    Layouts::Node(body, "m_ScrollListBotMask", {0.f, -410.f, -10.f});
    eng::Object* items = Layouts::Node(window, "m_AddedItem", {0.f, -115.f, -1.f});
    Layouts::SpriteNode(items, "Back", "Common_ListBack", {0.f, -20.f, 1.f}, 600, 130);
    Layouts::Label(items, "m_BorderText", {-290.f, 70.f, -1.f});
    Layouts::Node(items, "m_ItemTr", {0.f, 0.f, -1.f});
    TextButton(window, "m_Btn_OK", {0.f, -255.f, -1.f}, 150.f, 56.f, "ButtonText_71", "m_Sp_OK");
    TextButton(window, "m_Btn_Delete", {-110.f, -255.f, -1.f}, 150.f, 56.f, "ButtonText_Delete");
    Layouts::Button(window, "m_Btn_Back", {305.f, 265.f, -1.f}, 56.f, 56.f, "Common_Close");
    // Outside the window above and below it.
    Layouts::Button(root, "m_TopButton", {0.f, 311.f, 4.f}, 1280.f, 18.f);
    Layouts::Button(root, "m_BotButton", {0.f, -311.f, 4.f}, 1280.f, 18.f);
    root->AddComponent<Post_InfoWindow>();
    return root;
}

eng::Object* BuildInviteWindow() {
    eng::Object* root = eng::Object::Create("Post_BroInviteWindow");
    Backdrop(root, "m_OutRectBtn");
    eng::Object* window = Layouts::Node(root, "m_Window", {0.f, 0.f, -10.f});
    Layouts::SpriteNode(window, "Back", "Common_WindowBack", {0.f, 0.f, 1.f}, 620, 440);
    Layouts::Caption(window, "m_TitleText", {0.f, 175.f, -1.f});
    // The inviting player's card: icon, name, level, VIP level, last login.
    eng::Object* card = Layouts::Node(window, "m_BroInfo", {-200.f, 70.f, -1.f});
    Layouts::Node(card, "m_UserIconTr", {0.f, 0.f, -1.f});
    FittingLabel(card, "m_BroName", {65.f, 40.f, -1.f}, 300);
    Layouts::Label(card, "m_BroUserLv", {65.f, 12.f, -1.f});
    Layouts::Label(card, "m_BroVIPLv", {125.f, 12.f, -1.f});
    FittingLabel(card, "m_BroLastLogin", {65.f, -16.f, -1.f}, 300);
    card->AddComponent<BroInfo>();
    eng::Object* text = Layouts::Caption(window, "m_MainText", {0.f, -40.f, -1.f});
    text->AddComponent<TextLabel>()->maxWidth = 540;
    TextButton(window, "m_PermitBtn", {-110.f, -160.f, -1.f}, 170.f, 56.f, "ButtonText_Accept");
    TextButton(window, "m_RejectBtn", {110.f, -160.f, -1.f}, 170.f, 56.f, "ButtonText_Refuse");
    Layouts::Button(window, "m_BackBtn", {275.f, 185.f, -1.f}, 56.f, 56.f, "Common_Close");
    root->AddComponent<Post_BroInviteWindow>();
    return root;
}

eng::Object* BuildGetItemPop() {
    eng::Object* root = eng::Object::Create("PostGetItemPop");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 640, 460);
    Layouts::Caption(root, "m_TitleText", {0.f, 190.f, -1.f});
    Layouts::Scroll(root, "m_Scroll", "m_ListTr", {0.f, 10.f, -1.f}, 580.f, 300.f);
    TextButton(root, "m_OutBtn", {0.f, -180.f, -1.f}, 150.f, 56.f, "ButtonText_OK");
    root->AddComponent<PostGetItemPopControl>();
    return root;
}

void RegisterPostLayouts() {
    Layouts::RegisterDefault(UI_Post::kLayout, &BuildScreen);
    Layouts::RegisterDefault(PostListItem_Obj::kLayout, &BuildRow);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::Post_InfoWindow), &BuildInfoWindow);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::Post_BroInviteWindow), &BuildInviteWindow);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::PostGetItemPop), &BuildGetItemPop);
}

const bool kLayoutsAdded = AddScreenLayouts("social/mail", &RegisterPostLayouts);

}  // namespace
