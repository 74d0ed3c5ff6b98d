// The chat layouts. The art is this client's own: the window with its tabs, list and inputs, a
// chat row, the player popup, the block list with its rows, and the shout panel.
#include "engine/Object.h"
#include "social/chat/screens/ChattingPanels.h"
#include "social/chat/screens/Chatting_Window.h"
#include "social/chat/screens/MsgListItem.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "ui/TextLabel.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using tk::Layouts;

// The label is the name of a sprite, not a text to print. It is drawn 40 narrower than the button,
// so a button 120 wide has a label sprite of 80.
eng::Object* TextButton(eng::Object* parent, const char* name, eng::Vector3 at, float w, float h, const char* label) {
    eng::Object* b = Layouts::Button(parent, name, at, w, h);
    Layouts::SpriteNode(b, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, int(w), int(h));
    Layouts::SpriteNode(b, "Text", label, {0.f, 0.f, -0.5f}, int(w) - 40, 30);
    return b;
}

// A one-line input with its typed text and its placeholder.
eng::Object* Input(eng::Object* parent, const char* name, eng::Vector3 at, float w, const char* placeholder, int maxLength) {
    // The field's origin is its centre, so the labels start at half the width to the left plus 14
    // of padding: a width of 300 puts them at x = -136.
    eng::Object* field = Layouts::Node(parent, name, at);
    auto* input = field->AddComponent<tk::TextInput>();
    input->width = w;
    input->height = 56.f;
    input->maxLength = maxLength;
    Layouts::SpriteNode(field, "InputBack", "Common_InputBox", {0.f, 0.f, 0.5f}, int(w), 56);
    Layouts::Label(field, "Label", {-w / 2.f + 14.f, 12.f, -0.5f});
    // The placeholder argument names the node and is not the text shown; the windows use either
    // Placeholder or m_DefaultText. It lies exactly on the typed text's spot, so the two are not
    // meant to be visible together.
    Layouts::Label(field, placeholder, {-w / 2.f + 14.f, 12.f, -0.5f})->GetComponent<tk::TextMesh>()->setColor(
        eng::Color::gray());
    return field;
}

// The full-view dim and the touch area around a panel's window that closes it.
void Backdrop(eng::Object* root) {
    // A smaller z stands nearer to the viewer: the dim lies at 6, the closing area at 5 and the
    // panels' windows at -10, so a window's buttons stay in front of the mask.
    Layouts::SpriteNode(root, "Dim", "Common_Dim", {0.f, 0.f, 6.f}, 1280, 800)->GetComponent<tk::Sprite>()->setColor(
        {0.f, 0.f, 0.f, 0.5f});
    Layouts::Button(root, "m_Mask", {0.f, 0.f, 5.f}, 1280.f, 800.f);
}

eng::Object* BuildWindow() {
    eng::Object* root = eng::Object::Create("Chatting_Window");
    // Takes the touches meant for the screens under the window.
    Layouts::Button(root, "m_ScreenMask", {0.f, 0.f, 2.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_Panel", {0.f, 0.f, 1.f}, 1000, 620);
    // kTabs must hold a name for each of the kTabCount tabs; a tab added to the window needs one
    // here, or the index runs past the array. The names follow the tab order.
    for (int i = 0; i < int(Chatting_Window::kTabCount); ++i) {
        static constexpr const char* kTabs[] = {"m_TabChanel", "m_TabLobby", "m_TabSecretTalk", "m_TabGuild", "m_TabSystem"};
        // The window's controls stand in front of the list, whose older rows reach past its top.
        eng::Object* tab = Layouts::Button(root, kTabs[i], {-410.f + 150.f * float(i), 283.f, -5.f}, 140.f, 52.f);
        Layouts::SpriteNode(tab, "Back", "CommonButton_nOff", {0.f, 0.f, 0.5f}, 140, 52);
        Layouts::Caption(tab, "Text", {0.f, 0.f, -0.5f});
    }
    Layouts::Button(root, "m_OutBtn", {465.f, 283.f, -5.f}, 52.f, 52.f, "Common_Close");
    // The rows stack up from 257 below the list's origin, just above the inputs.
    Layouts::Scroll(root, "m_Scroll", "m_List", {0.f, 0.f, -1.f}, 960.f, 516.f);
    // The inputs hang from one node, so they can be moved or hidden together; their positions are
    // relative to it. The two buttons beside them belong to the root and repeat its y of -288.
    eng::Object* box = Layouts::Node(root, "MsgInputBoxObj", {0.f, -288.f, -5.f});
    Input(box, "m_SubInputText", {-375.f, 0.f, 0.f}, 220.f, "Placeholder", 12);
    // The message input covers x from -255 to 225, between the smaller input, which ends at -265,
    // and the shout button, which begins at 240. A wider field would run into its neighbours.
    Input(box, "m_InputText", {-15.f, 0.f, 0.f}, 480.f, "m_DefaultText", 0);
    TextButton(root, "m_ShotBtn", {300.f, -288.f, -5.f}, 120.f, 52.f, "ButtonText_Shout");
    TextButton(root, "m_BlkListBtn", {430.f, -288.f, -5.f}, 120.f, 52.f, "ButtonText_BlockList");
    root->AddComponent<Chatting_Window>();
    return root;
}

eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("MsgListItem");
    eng::Object* text = Layouts::Label(root, "m_MsgText", {-470.f, 0.f, -0.5f});
    // Starting at x = -470, a line of full width ends at 330, which leaves the right part of the
    // row free.
    text->AddComponent<TextLabel>()->maxWidth = 800;
    Layouts::Label(root, "m_MsgTimeText", {0.f, 0.f, -0.5f})->GetComponent<tk::TextMesh>()->setColor(eng::Color::gray());
    // Measures the name prefix; never shown.
    Layouts::Label(root, "m_NickText", {-470.f, 0.f, -0.5f})->SetActive(false);
    // Covers the row's whole width, from -470 to 470, at the height of one 35-high line.
    Layouts::Button(root, "m_Collider", {0.f, -17.f, -1.f}, 940.f, 35.f);
    // Lies at the left edge where the text starts and one step nearer than m_Collider, so the
    // name's touch area is in front of the row's.
    eng::Object* nick = Layouts::Node(root, "m_NickTr", {-470.f, -17.f, -2.f});
    // Built with no width and switched off, so a fresh row takes no touches on the name until its
    // area is sized and activated.
    Layouts::Button(nick, "m_NickCollider", {0.f, 0.f, 0.f}, 0.f, 35.f)->SetActive(false);
    root->AddComponent<MsgListItem>();
    return root;
}

eng::Object* BuildUserInfoPop() {
    eng::Object* root = eng::Object::Create("Chatting_UserInfoPop");
    Backdrop(root);
    // The window's parts hang from this node and not from the root, so they can move together
    // while the dim and the mask stay in place.
    eng::Object* window = Layouts::Node(root, "m_Window", {0.f, 0.f, -10.f});
    Layouts::SpriteNode(window, "Back", "Common_WindowBack", {0.f, 0.f, 1.f}, 560, 340);
    Layouts::Caption(window, "m_UserName", {0.f, 100.f, -1.f});
    // Three buttons of 160 at steps of 175 leave gaps of 15 and reach from -255 to 255, inside the
    // window's half width of 280.
    TextButton(window, "m_WhisperBtn", {-175.f, -60.f, -1.f}, 160.f, 56.f, "ButtonText_Whisper");
    TextButton(window, "m_BlockBtn", {0.f, -60.f, -1.f}, 160.f, 56.f, "ButtonText_84");
    TextButton(window, "m_FriendBtn", {175.f, -60.f, -1.f}, 160.f, 56.f, "ButtonText_Invite");
    Layouts::Button(window, "m_OutBtn", {245.f, 135.f, -1.f}, 56.f, 56.f, "Common_Close");
    root->AddComponent<Chatting_UserInfoPop>();
    return root;
}

eng::Object* BuildBlockList() {
    eng::Object* root = eng::Object::Create("Chatting_BlockList");
    Backdrop(root);
    eng::Object* window = Layouts::Node(root, "m_Window", {0.f, 0.f, -10.f});
    Layouts::SpriteNode(window, "Back", "Common_WindowBack", {0.f, 0.f, 1.f}, 640, 600);
    // The input ends at x = 40 and the add button begins at 55, so they read as one line above the
    // list.
    Input(window, "m_InputText", {-110.f, 250.f, -1.f}, 300.f, "Placeholder", 12);
    TextButton(window, "m_BlockAddUserBtn", {120.f, 250.f, -1.f}, 130.f, 56.f, "ButtonText_Add");
    Layouts::Button(window, "m_OutBtn", {285.f, 265.f, -1.f}, 56.f, 56.f, "Common_Close");
    // Centred at -35 with a height of 470, the list begins at y = 200, below the input's lower
    // edge at 222.
    Layouts::Scroll(window, "ScrollArea", "ScrollParent", {0.f, -35.f, -1.f}, 560.f, 470.f);
    root->AddComponent<Chatting_BlockList>();
    return root;
}

eng::Object* BuildBlockRow() {
    eng::Object* root = eng::Object::Create("BlockListItem");
    // At 540 the row is slightly narrower than the block list's scroll area of 560, so its back is
    // not cut at the sides.
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 540, 75);
    Layouts::Label(root, "BlockText", {-250.f, 12.f, -1.f});
    TextButton(root, "BlockBtn", {180.f, 0.f, -1.f}, 140.f, 56.f, "ButtonText_85");
    root->AddComponent<BlockListItem>();
    return root;
}

eng::Object* BuildShout() {
    eng::Object* root = eng::Object::Create("Chatting_shout");
    Backdrop(root);
    eng::Object* window = Layouts::Node(root, "m_Window", {0.f, 0.f, -10.f});
    Layouts::SpriteNode(window, "Back", "Common_WindowBack", {0.f, 0.f, 1.f}, 640, 380);
    // The text wraps at 560, the width of the input below it, which leaves 40 on both sides of the
    // 640 window.
    Layouts::Caption(window, "InfoText", {0.f, 110.f, -1.f})->AddComponent<TextLabel>()->maxWidth = 560;
    Input(window, "m_InputText", {0.f, 10.f, -1.f}, 560.f, "Placeholder", 0);
    TextButton(window, "m_ShoutBtn", {0.f, -120.f, -1.f}, 160.f, 56.f, "ButtonText_Shout");
    // The name is spelled with a small o here, unlike m_OutBtn in the other panels; a lookup by
    // name has to use this spelling.
    Layouts::Button(window, "m_outBtn", {285.f, 155.f, -1.f}, 56.f, 56.f, "Common_Close");
    root->AddComponent<Chatting_Shout>();
    return root;
}

// Ties each layout path to its build function. The player popup's path is kept in MsgListItem and
// not in the popup's own class.
void RegisterChatLayouts() {
    Layouts::RegisterDefault(Chatting_Window::kLayout, &BuildWindow);
    Layouts::RegisterDefault(MsgListItem::kLayout, &BuildRow);
    Layouts::RegisterDefault(MsgListItem::kUserInfoPopLayout, &BuildUserInfoPop);
    Layouts::RegisterDefault(Chatting_BlockList::kLayout, &BuildBlockList);
    Layouts::RegisterDefault(BlockListItem::kLayout, &BuildBlockRow);
    Layouts::RegisterDefault(Chatting_Shout::kLayout, &BuildShout);
}

// Its initializer hands RegisterChatLayouts over during static initialization; nothing else in
// this file refers to the constant.
const bool kLayoutsAdded = AddScreenLayouts("social/chat", &RegisterChatLayouts);

}  // namespace
