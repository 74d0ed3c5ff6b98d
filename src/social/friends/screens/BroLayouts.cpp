// The friend screens' layouts. The art is this client's own: the friends screen with its tab bar
// and three panels, the rows of each panel, the friend card inside them, and the detail window.
#include "engine/Object.h"
#include "social/friends/screens/BroInfo.h"
#include "social/friends/screens/BroListUI.h"
#include "social/friends/screens/BroRewardUI.h"
#include "social/friends/screens/UI_Bro.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using tk::Layouts;

// The friend card: a player icon with the name, level, VIP level, last login and growth-reward
// lines to its right, `nameWidth` wide. A card without the last login line leaves it out.
void Card(eng::Object* row, eng::Vector3 at, int nameWidth, bool lastLogin, float top) {
    // BroInfo finds its parts by these node names, so a name changed here must change in
    // BroInfo::Bind too. Since it looks them up as optional, a mismatch leaves that line of the
    // card unfilled.
    eng::Object* card = Layouts::Node(row, "m_BroInfo", at);
    Layouts::Node(card, "m_UserIconTr", {0.f, 0.f, -1.f});
    const float x = 65.f;
    // Lines step down by 28 from `top`. With top = 62 and a last login line, the name is at 62,
    // the levels at 34, the last login at 6 and the reward at -22. With top = 40 and no last login
    // line, the reward moves up into the third place: 40, 12, -16.
    float y = top;
    FittingLabel(card, "m_BroName", {x, y, -1.f}, nameWidth);
    y -= 28.f;
    Layouts::Label(card, "m_BroUserLv", {x, y, -1.f});
    Layouts::Label(card, "m_BroVIPLv", {x + 60.f, y, -1.f});
    y -= 28.f;
    if (lastLogin) {
        FittingLabel(card, "m_BroLastLogin", {x, y, -1.f}, nameWidth);
        y -= 28.f;
    }
    FittingLabel(card, "m_GrowReward", {x, y, -1.f}, nameWidth);
    // The component goes on last, once the nodes it will look up exist.
    card->AddComponent<BroInfo>();
}

// Builds the whole screen with its three panels. The node names and their nesting are a contract
// with the panel classes, which find parts by path, such as "m_SearchText/Label" in
// BroListUI::Bind. A smaller z lies nearer the viewer, which is why backs sit at positive z and
// texts at negative z.
eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UI_Bro");
    Layouts::SpriteNode(root, "Back", "Common_Panel", {0.f, -45.f, 1.f}, 1000, 540);
    eng::Object* tabs = Layouts::Node(root, "TabBar", {-195.f, 195.f, -1.f});
    // At z 0.5 the marker lies behind the tab buttons but in front of the panel back. Being 190 by
    // 52 against 180 by 46, it shows as a rim around the selected tab.
    Layouts::SpriteNode(tabs, "m_SelectTitleObj", "Common_TabSelect", {-5.f, 0.f, 0.5f}, 190, 52);
    const char* const labels[UI_Bro::kTabs] = {"ButtonText_BroSearch", "ButtonText_MyBro", "ButtonText_BroReward"};
    for (int i = 0; i < UI_Bro::kTabs; ++i) {
        eng::Object* b = Layouts::Button(tabs, "m_BotBtn" + std::to_string(i), {UI_Bro::TopBtnXPos[0][i], 0.f, -1.f}, 180.f,
                                         46.f, labels[i]);
        // Only the reward tab, the third one, carries an alarm mark, and it starts hidden.
        if (i == 2) Layouts::SpriteNode(b, "m_BroRewardAlarm", "Common_Alarm", {80.f, 18.f, -2.f}, 22, 22)->SetActive(false);
    }

    // The search tab.
    eng::Object* search = Layouts::Node(root, "BroListUI", {0.f, 0.f, -1.f});
    eng::Object* input = Layouts::Node(search, "m_SearchText", {-370.f, 150.f, -1.f});
    auto* field = input->AddComponent<tk::TextInput>();
    // The field's size repeats that of its back sprite below, 260 by 44; change both together so
    // the touch area matches the picture.
    field->width = 260.f;
    field->height = 44.f;
    field->maxLength = 24;
    Layouts::SpriteNode(input, "Back", "Common_InputBack", {0.f, 0.f, 1.f}, 260, 44);
    Layouts::Caption(input, "Label", {0.f, 0.f, -1.f});
    // Shares its place with the typed text. BroListUI::ShowInput shows it only while nothing is
    // typed, so the two do not overlap.
    Layouts::Caption(input, "m_DefaultText", {0.f, 0.f, -1.f});
    Layouts::Button(search, "m_SearchBtn", {-170.f, 150.f, -1.f}, 110.f, 44.f, "ButtonText_Search");
    eng::Object* refresh = Layouts::Button(search, "m_RefreshBtn", {420.f, 150.f, -1.f}, 150.f, 44.f);
    // This button carries two faces in the same spot: the refresh text, shown at first, and the
    // countdown, hidden at first. BroListUI::CountUpdateOn swaps them when a wait begins and
    // BroListUI::Update swaps them back when it ends.
    Layouts::SpriteNode(refresh, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 150, 44);
    Layouts::SpriteNode(refresh, "m_RefreshText", "ButtonText_Refresh", {0.f, 0.f, -0.5f}, 100, 30);
    Layouts::Caption(refresh, "m_RefreshTimeCnt", {0.f, 0.f, -1.f})->SetActive(false);
    Layouts::Scroll(search, "ScrollObj", "m_ListTr", {0.f, -85.f, -1.f}, 980.f, 420.f);
    search->AddComponent<BroListUI>();

    // The friends tab.
    eng::Object* mine = Layouts::Node(root, "MyBroUI", {0.f, 0.f, -1.f});
    Layouts::Label(mine, "m_BroCountText", {-490.f, 165.f, -1.f});
    eng::Object* all = Layouts::Button(mine, "m_AllSendWtBell", {-290.f, 150.f, -1.f}, 200.f, 40.f);
    Layouts::SpriteNode(all, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 200, 40);
    Layouts::SpriteNode(all, "Text", "ButtonText_AllGift", {-45.f, 0.f, -0.5f}, 100, 30);
    Layouts::SpriteNode(all, "Icon", "CommonIcon_WtBell", {25.f, 0.f, -0.5f}, 26, 26);
    Layouts::Label(all, "m_SendWtBellCnt", {45.f, 10.f, -1.f});
    // The two lists share the 1000 wide panel: the friends list spans x -500 to 40 and the history
    // 60 to 500, leaving a gap of 20. Widening one means narrowing or moving the other.
    Layouts::Scroll(mine, "m_Scroll", "m_ListTr", {-230.f, -85.f, -1.f}, 540.f, 420.f);
    Layouts::Scroll(mine, "m_HisScrollArea", "m_HisListTr", {280.f, -85.f, -1.f}, 440.f, 420.f);
    mine->AddComponent<MyBroUI>();

    // The rewards tab.
    eng::Object* rewards = Layouts::Node(root, "BroRewardUI", {0.f, 0.f, -1.f});
    // The same split as on the friends tab with other widths: friends from -500 to -100, rewards
    // from 0 to 500.
    Layouts::Scroll(rewards, "m_BroScrollArea", "m_BroListTr", {-300.f, -85.f, -1.f}, 400.f, 420.f);
    eng::Object* title = Layouts::Node(rewards, "m_RewardTitleObj", {-60.f, 165.f, -1.f});
    FittingLabel(title, "m_RewardTitleText", {0.f, 0.f, 0.f}, 480);
    Layouts::Scroll(rewards, "m_RewardScrollArea", "m_RewardListTr", {250.f, -85.f, -1.f}, 500.f, 420.f);
    // Centred on the friend list's x and at z -2, one step in front of it, so the notice covers
    // that list's area when it is switched on.
    eng::Object* empty = Layouts::Node(rewards, "m_EmptyObj", {-300.f, -40.f, -2.f});
    Layouts::SpriteNode(empty, "Back", "Common_EmptyBack", {0.f, 0.f, 1.f}, 380, 200);
    WrappingLabel(empty, "m_EmptyTitleText", {0.f, 50.f, -1.f}, 350, true);
    WrappingLabel(empty, "m_EmptyInfoText", {0.f, -20.f, -1.f}, 350, true);
    empty->SetActive(false);
    rewards->AddComponent<BroRewardUI>();

    // All three panels start hidden. The result of Find is used without a test, so these names
    // must match the nodes made above.
    for (const char* panel : {"BroListUI", "MyBroUI", "BroRewardUI"}) root->Find(panel)->SetActive(false);
    root->AddComponent<UI_Bro>();
    return root;
}

eng::Object* BuildMyBroRow() {
    eng::Object* root = eng::Object::Create("MyBroListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 520, 146);
    // The card sits 8 above the row's middle, so its lines fall at 70, 42, 14 and -14; the name
    // stays just inside the back's upper edge at 73.
    Card(root, {-205.f, 8.f, -1.f}, 200, true, 62.f);
    // The face is split into back, text, icon and count, each a node with its own name, so the row
    // can change one without redrawing the others.
    eng::Object* gift = Layouts::Button(root, "m_WtBellPresentBtn", {110.f, 28.f, -1.f}, 100.f, 52.f);
    Layouts::SpriteNode(gift, "m_WtGiftBtnImg", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 100, 52);
    Layouts::SpriteNode(gift, "m_WtGiftTextImg", "ButtonText_Gift", {-22.f, 0.f, -0.5f}, 44, 30);
    Layouts::SpriteNode(gift, "m_WtIconImg", "CommonIcon_WtBell", {8.f, 0.f, -0.5f}, 16, 16);
    Layouts::Label(gift, "m_WtGiftTextCount", {20.f, 10.f, -1.f});
    Layouts::Button(root, "m_broInfoBtn", {210.f, 28.f, -1.f}, 80.f, 50.f, "ButtonText_BroInfo");
    // Stands under the info button: that one covers y 3 to 53, this one -63 to -13, so 16 units
    // keep the two touch areas apart.
    Layouts::Button(root, "m_BroCutBtn", {210.f, -38.f, -1.f}, 80.f, 50.f, "ButtonText_BroCut");
    root->AddComponent<MyBroListItem>();
    return root;
}

eng::Object* BuildHistoryRow() {
    eng::Object* root = eng::Object::Create("BroHistoryListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 420, 96);
    // The message wraps at 390, which ends at x 190 inside the back's edge at 210. It has 54 units
    // of height, from 40 down to -14, before it meets the time line.
    WrappingLabel(root, "m_MsgTextLabel", {-200.f, 40.f, -1.f}, 390);
    Layouts::Label(root, "m_TimeText", {-200.f, -14.f, -1.f});
    root->AddComponent<BroHistoryListItem>();
    return root;
}

eng::Object* BuildInviteRow() {
    eng::Object* root = eng::Object::Create("BroInviteListItem");
    // The height of 124 goes with BroListUI::TERM, the 130 step between rows, and leaves 6 units
    // between neighbours. A taller back needs a larger TERM.
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 960, 124);
    Card(root, {-420.f, 0.f, -1.f}, 280, true, 54.f);
    eng::Object* invite = Layouts::Button(root, "m_InviteBtn", {260.f, 0.f, -1.f}, 140.f, 52.f);
    // A node apart from the "Text" sprite, so BroInviteListItem can swap in the disabled picture
    // while the lettering stays.
    Layouts::SpriteNode(invite, "m_InviteBtnSprite", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 140, 52);
    Layouts::SpriteNode(invite, "Text", "ButtonText_Invite", {0.f, 0.f, -0.5f}, 100, 30);
    Layouts::Button(root, "m_broInfoBtn", {400.f, 0.f, -1.f}, 110.f, 52.f, "ButtonText_BroInfo");
    root->AddComponent<BroInviteListItem>();
    return root;
}

eng::Object* BuildRewardFriendRow() {
    eng::Object* root = eng::Object::Create("BroRewardListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 380, 108);
    // Larger than the back by 3 units at each side and 2 at top and bottom, and between back and
    // contents in depth, so it frames the selected row.
    Layouts::SpriteNode(root, "m_SelectObj", "Common_Select", {0.f, 0.f, 0.5f}, 386, 112)->SetActive(false);
    // This narrower row leaves out the last login line, so three lines starting at 40 fit the
    // height of 108.
    Card(root, {-135.f, 0.f, -1.f}, 200, false, 40.f);
    Layouts::SpriteNode(root, "m_RewardAlarm", "Common_Alarm", {170.f, 38.f, -2.f}, 22, 22)->SetActive(false);
    // In front of the card's icon, so a touch anywhere on the row selects the friend.
    Layouts::Button(root, "m_RewardViewBtn", {0.f, 0.f, -6.f}, 380.f, 108.f);
    root->AddComponent<BroRewardListItem>();
    return root;
}

eng::Object* BuildRewardRow() {
    eng::Object* root = eng::Object::Create("BroGetRewardListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 480, 96);
    WrappingLabel(root, "m_GuideText", {-225.f, 32.f, -1.f}, 260);
    Layouts::SpriteNode(root, "Icon", "CommonIcon_SvBell", {-210.f, -22.f, -0.5f}, 28, 28);
    Layouts::Label(root, "m_RewardCnt", {-185.f, -12.f, -1.f});
    eng::Object* button = Layouts::Button(root, "m_GetRewardBtn", {160.f, 0.f, -1.f}, 130.f, 52.f);
    Layouts::SpriteNode(button, "m_GetRewardBtnSprite", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 130, 52);
    Layouts::SpriteNode(button, "m_GetRewardText", "ButtonText_50", {0.f, 0.f, -0.5f}, 100, 30);
    // Lies over the button at the same x: the button's front sprite ends up at -1.5 and the mark
    // at -2, so the mark covers it once shown.
    Layouts::SpriteNode(root, "m_GetRewardMark", "Common_GetMark", {160.f, 0.f, -2.f}, 80, 60)->SetActive(false);
    root->AddComponent<BroGetRewardListItem>();
    return root;
}

eng::Object* BuildDetail() {
    eng::Object* root = eng::Object::Create("BroDetailInfo");
    // The friends screen stays shown below: the window, its dim and its mask lie in front of it.
    root->transform().setLocalPosition({0.f, 0.f, -30.f});
    Layouts::SpriteNode(root, "Dim", "Common_Dim", {0.f, 0.f, 6.f}, 1280, 800)->GetComponent<tk::Sprite>()->setColor(
        {0.f, 0.f, 0.f, 0.6f});
    // In depth the mask is just in front of the dim (5 against 6), and the window at -10 is in
    // front of both, so the window's close button is not buried under the mask.
    Layouts::Button(root, "m_CloseMask", {0.f, 0.f, 5.f}, 1280.f, 800.f);
    eng::Object* window = Layouts::Node(root, "m_Window", {0.f, -30.f, -10.f});
    Layouts::SpriteNode(window, "Back", "Common_WindowBack", {0.f, 0.f, 1.f}, 700, 420);
    Layouts::Button(window, "m_CloseBtn", {310.f, 170.f, -1.f}, 56.f, 56.f, "Common_Close");
    // An empty anchor; BroDetailInfo::set_LoadImg hangs the player icon here.
    Layouts::Node(window, "m_UnitIconTrans", {-270.f, 110.f, -1.f});
    FittingLabel(window, "m_userName", {-200.f, 160.f, -1.f}, 220);
    Layouts::Label(window, "m_userLv", {-200.f, 130.f, -1.f});
    Layouts::Label(window, "m_guildTitle", {-200.f, 95.f, -1.f});
    FittingLabel(window, "m_guildName", {-110.f, 95.f, -1.f}, 160);
    Layouts::Label(window, "m_userMonFPTitle", {80.f, 160.f, -1.f});
    Layouts::Label(window, "m_userMonFP", {170.f, 160.f, -1.f});
    Layouts::Caption(window, "m_TeamTitleText", {0.f, 30.f, -1.f});
    // At the window's middle, because HeroX spreads the icons evenly around 0: five heroes reach
    // from 230 to -230, within the 700 wide back.
    Layouts::Node(window, "m_FirstTeamTr", {0.f, -90.f, -1.f});
    root->AddComponent<BroDetailInfo>();
    return root;
}

// Ties each builder to the kLayout path of its class. Code that wants a row asks for that path, as
// BroListUI does through Layouts::Instantiate, and never names the builder.
void RegisterBroLayouts() {
    Layouts::RegisterDefault(UI_Bro::kLayout, &BuildScreen);
    Layouts::RegisterDefault(MyBroListItem::kLayout, &BuildMyBroRow);
    Layouts::RegisterDefault(BroHistoryListItem::kLayout, &BuildHistoryRow);
    Layouts::RegisterDefault(BroInviteListItem::kLayout, &BuildInviteRow);
    Layouts::RegisterDefault(BroRewardListItem::kLayout, &BuildRewardFriendRow);
    Layouts::RegisterDefault(BroGetRewardListItem::kLayout, &BuildRewardRow);
    Layouts::RegisterDefault(BroDetailInfo::kLayout, &BuildDetail);
}

// Initialising this constant is what hands over the registration function, during static
// initialisation; its value is not read here. Removing it as unused would leave these layouts
// unregistered.
const bool kLayoutsAdded = AddScreenLayouts("social/friends", &RegisterBroLayouts);

}  // namespace
