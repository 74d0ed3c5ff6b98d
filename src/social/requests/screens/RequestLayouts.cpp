// The help-request board's layouts. The art is this client's own: the board with the own request's
// panel, the three boss tabs and the list, and a board row.
#include "engine/Object.h"
#include "social/requests/screens/StgRequestUI.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/UIScroll.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using tk::Layouts;

// The child names matter: the board finds the picture and caption of its two request buttons by
// the paths ending in "Back" and "Text".
eng::Object* TextButton(eng::Object* parent, const char* name, eng::Vector3 at, float w, float h) {
    eng::Object* b = Layouts::Button(parent, name, at, w, h);
    Layouts::SpriteNode(b, "Back", "CommonButton_eOn", {0.f, 0.f, 0.5f}, int(w), int(h));
    Layouts::Caption(b, "Text", {0.f, 0.f, -0.5f});
    return b;
}

// Every node that StgRequestUI::Bind looks up goes by the name given here, so a node must be
// renamed or moved under another parent in both places.
eng::Object* BuildBoard() {
    eng::Object* root = eng::Object::Create("StgRequestUI");
    root->transform().setLocalPosition({0.f, 0.f, -100.f});
    Layouts::Button(root, "m_ScreenMask", {0.f, 0.f, 2.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_Panel", {0.f, 0.f, 1.f}, 1000, 620);
    Layouts::Button(root, "m_BackBtn", {-450.f, 275.f, -1.f}, 80.f, 56.f, "Common_Back");
    Layouts::Caption(root, "m_TitleText", {0.f, 275.f, -1.f});
    Layouts::Button(root, "m_HelpBtn", {460.f, 275.f, -1.f}, 52.f, 52.f, "Common_Help");
    // The own request on the left.
    Layouts::Caption(root, "m_MyRequestTitle", {-310.f, 215.f, -1.f});
    // The children's positions are relative to this node: the cancel button at x -85 lands at -395
    // on the board. Hiding this one node hides the whole panel, while its title, a child of the
    // root, stays.
    eng::Object* mine = Layouts::Node(root, "m_MyRequestObj", {-310.f, -40.f, -1.f});
    Layouts::SpriteNode(mine, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 360, 440);
    Layouts::Node(mine, "m_BossIconTr", {0.f, 110.f, -1.f});
    Layouts::Caption(mine, "m_MyRequestAreaName", {0.f, 20.f, -1.f});
    Layouts::Caption(mine, "m_MyRequestLeftTime", {0.f, -20.f, -1.f});
    Layouts::Caption(mine, "m_MyRequestState", {0.f, -60.f, -1.f});
    TextButton(mine, "m_MyRequestCancel", {-85.f, -170.f, -1.f}, 160.f, 56.f);
    TextButton(mine, "m_MyRequestCom", {85.f, -170.f, -1.f}, 160.f, 56.f);
    // The tabs and the list on the right.
    Layouts::Caption(root, "m_RequestTabTitle", {170.f, 215.f, -1.f});
    // The tabs stand at x -20, 170 and 360; at 180 wide and 190 apart they leave 10 between them,
    // and the middle one is centred over the list. The numbers 0 to 2 in the names are the indices
    // the board uses for its tab types.
    for (int i = 0; i < 3; ++i) {
        eng::Object* tab = Layouts::Button(root, "m_RequestTabBtn" + std::to_string(i), {-20.f + 190.f * float(i), 160.f, -1.f},
                                           180.f, 64.f);
        Layouts::SpriteNode(tab, "m_RequestTabBtnImg", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 180, 64);
        // The sprite name is only a start value: set_TabBtn hides this node until the boss icons
        // are loaded, then the real name is set.
        Layouts::SpriteNode(tab, "m_RequestBtnImg", "0", {-62.f, 0.f, -0.5f}, 48, 48);
        Layouts::Caption(tab, "m_RequestTabBtnText", {25.f, 0.f, -0.5f});
        // Sits on the same object as the touch area, because set_TabBtn asks its own object for
        // the TouchItem.
        tab->AddComponent<RequestTabBtn>();
    }
    Layouts::Caption(root, "m_RequestListText", {170.f, 110.f, -1.f});
    eng::Object* list = Layouts::Node(root, "m_Scroll", {170.f, -100.f, -1.f});
    auto* scroll = list->AddComponent<UIScroll>();
    scroll->width = 620.f;
    scroll->height = 400.f;
    scroll->m_ListGap = 96.f;
    scroll->m_Gap_SE = 5.f;
    scroll->m_bShortCenter = false;
    scroll->setContent(Layouts::Node(list, "m_Content"));
    root->AddComponent<StgRequestUI>();
    return root;
}

// The help button and the cleared mark share the spot at x 225, so a row may show only one of them
// at a time; set_RequestListItem sees to that.
eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("RequestListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 600, 90);
    Layouts::Node(root, "m_UserIconTr", {-250.f, 0.f, -1.f});
    Layouts::Label(root, "m_NickNameText", {-190.f, 38.f, -1.f});
    Layouts::Label(root, "m_RequestAreaName", {-190.f, 12.f, -1.f});
    Layouts::Label(root, "m_LeftTime", {-190.f, -14.f, -1.f});
    Layouts::SpriteNode(root, "m_RequestPriceIcon", "Icon_GoBell", {90.f, -26.f, -1.f}, 28, 28);
    Layouts::Label(root, "m_RequestPriceNum", {108.f, -14.f, -1.f});
    eng::Object* help = Layouts::Button(root, "m_HelpBtn", {225.f, 0.f, -1.f}, 120.f, 56.f);
    Layouts::SpriteNode(help, "Back", "CommonButton_eOn", {0.f, 0.f, 0.5f}, 120, 56);
    Layouts::SpriteNode(help, "Text", "ButtonText_Help", {0.f, 0.f, -0.5f}, 100, 30);
    Layouts::SpriteNode(root, "m_ComObj", "Request_Clear", {225.f, 0.f, -1.f}, 110, 56);
    root->AddComponent<RequestListItem>();
    return root;
}

void RegisterRequestLayouts() {
    Layouts::RegisterDefault(StgRequestUI::kLayout, &BuildBoard);
    Layouts::RegisterDefault(RequestListItem::kLayout, &BuildRow);
}

// The initialiser runs the registration as the program starts, so no function here has to call it.
const bool kLayoutsAdded = AddScreenLayouts("social/requests", &RegisterRequestLayouts);

}  // namespace
