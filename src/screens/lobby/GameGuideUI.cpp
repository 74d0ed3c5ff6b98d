/*
 * Shows a list of hints over the world map and leads the player from a hint to its screen. The
 * first BringIn binds the parts and builds the rows; later ones only bring back the screen
 * beneath. A tapped row and the recommended button both end in NavigationLink, which leaves the
 * guide before it opens the target.
 */
#include "screens/lobby/GameGuideUI.h"

#include "engine/Object.h"
#include "player/records/GameData.h"
#include "screens/stages/GameGuidePopUp.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

void GameGuideUI::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    if (m_bInit) {
        const std::vector<UI_InfoType>& stack = ui.stack();
        // The guide is the top entry, so the map is the one before it: in a stack of 3 that is
        // index 1. The size test also keeps the unsigned subtraction from wrapping on a shorter
        // stack.
        if (stack.size() >= 2)
            if (UIBase* below = ui.FindUIBase(stack[stack.size() - 2])) below->BringIn();
        return;
    }
    m_bInit = true;
    GameData::WorldMapGuideUIOn = false;
    eng::Object* root = object();
    m_NaviListTr = ui::Optional<eng::Object>(root, "m_NaviListTr");
    m_Mask = ui::Optional<eng::Object>(root, "m_Mask");
    m_RecommendedLinkBtn = ui::Optional<tk::TouchItem>(root, kRecommended);
    m_CloseBtn = ui::Optional<tk::TouchItem>(root, kClose);
    ui::Bind(m_RecommendedLinkBtn, this, &GameGuideUI::recommendedLinkBtn);
    ui::Bind(m_CloseBtn, this, &GameGuideUI::OutBtn);
    make_NavigationListItem();
}

void GameGuideUI::make_NavigationListItem() {
    // If the list node is missing, the rows hang on the screen's root instead.
    m_NaviList =
        gameguide::BuildGameGuideRows(m_NaviListTr.get() ? m_NaviListTr.get() : object(), ui::Reply(this, &GameGuideUI::NavigationLink));
}

void GameGuideUI::OutBtn() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void GameGuideUI::recommendedLinkBtn() {
    // The recommended hint is simply the first row's; with no rows the button does nothing.
    if (const auto first = gameguide::FirstKind(m_NaviList)) NavigationLink(*first);
}

void GameGuideUI::NavigationLink(NavitaionGuideType kind) {
    // Tested before anything is closed, so a hint whose screens are not open yet leaves the guide
    // standing.
    if (!gameguide::HeroScreensOpenFor(kind)) return;
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
    ui.Dismiss_UI();
    // Set only now: the map's bring-in above would otherwise open the guide again at once.
    GameData::WorldMapGuideUIOn = true;
    gameguide::OpenGuideTarget(kind);
}

// ---------------------------------------------------------------- layout

namespace {

eng::Object* BuildScreen() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("GameGuideUI");
    // Keeps touches off the map behind the list.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, 5.f}, 1280.f, 800.f);
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 680, 520);
    Layouts::Node(root, "m_NaviListTr", {0.f, 0.f, -1.f});
    Layouts::Button(root, GameGuideUI::kRecommended, {0.f, -215.f, -1.f}, 220.f, 60.f, "ButtonText_Recommended");
    Layouts::Button(root, GameGuideUI::kClose, {300.f, 220.f, -1.f}, 60.f, 60.f, "Common_Close");
    root->AddComponent<GameGuideUI>();
    return root;
}

}  // namespace

void RegisterGameGuideUILayout() { tk::Layouts::Register(GameGuideUI::kLayout, &BuildScreen); }

namespace {
// Initialising this constant hands the register function over while the program loads.
const bool kLayoutsAdded = AddScreenLayouts("lobby/GameGuideUI", &RegisterGameGuideUILayout);
}  // namespace
