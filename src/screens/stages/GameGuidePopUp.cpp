/*
 * Turns the account's check list into touchable hint rows and leads from a touched row to the
 * screen where the hint is carried out. The popup builds its rows once, on the first initPopUp;
 * later calls keep them. A row's touch and the recommended button both end in NavigationLink,
 * which checks that the target may be opened, answers the popup with Yes and then opens the
 * screen. The functions in gameguide keep no state of their own, so a caller brings its own parent
 * object and callback.
 */
#include "screens/stages/GameGuidePopUp.h"

#include <string>
#include <utility>

#include "data/DungeonType.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace gameguide {

// The position of a flag in the check list is the numeric value of its kind, so the list must
// follow the order of NavitaionGuideType. Flags {0, 1, 0, 1, 1} give rows for kinds 1, 3 and 4 at
// heights 134, 49 and -36. A null parent gives no rows.
std::vector<eng::Ref<ResultNavigationObj>> BuildGameGuideRows(eng::Object* parent, const GuideNavigationLinkDel& link) {
    std::vector<eng::Ref<ResultNavigationObj>> rows;
    if (!parent) return rows;
    const std::vector<bool> checks = UserMain::instance().getGuideNavigationCheckList(DungeonType::Normal, 0);
    for (size_t kind = 0; kind < checks.size() && rows.size() < kMaxRows; ++kind) {
        if (!checks[kind]) continue;
        eng::Object* o = tk::Layouts::Instantiate(ResultNavigationObj::LayoutPath);
        if (!o) break;
        // Named by kind, so that a script can tell the rows apart.
        o->setName("Guide_" + std::to_string(kind));
        // The height counts the rows built so far, not the kind, so skipped kinds leave no gap.
        o->transform().SetParent(&parent->transform(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        o->transform().setLocalPosition({0.f, kStartY - kTerm * float(rows.size()), 0.f});
        auto* row = o->GetComponent<ResultNavigationObj>();
        if (!row) {
            // The object already hangs under the parent here, so it is destroyed before giving up;
            // the rows built earlier are still returned.
            eng::Object::DestroyImmediate(o);
            break;
        }
        row->set_Data(NavitaionGuideType(int32_t(kind)), link);
        rows.emplace_back(row);
    }
    return rows;
}

bool HeroScreensOpenFor(NavitaionGuideType kind) {
    switch (kind) {
        case NavitaionGuideType::UnitEvolution:
        case NavitaionGuideType::UnitUpgrade:
        case NavitaionGuideType::EquipUpgrade:
        case NavitaionGuideType::UnitSkillLvUp: return UserMain::instance().check_UnitUIOpen();
        default: return true;
    }
}

bool OpenGuideTarget(NavitaionGuideType kind) {
    UIManager& ui = UIManager::instance();
    switch (kind) {
        case NavitaionGuideType::UnitEvolution:
        case NavitaionGuideType::UnitUpgrade:
        case NavitaionGuideType::EquipUpgrade:
        case NavitaionGuideType::UnitSkillLvUp: ui.addBotUIMenu(UI_InfoType::UnitUI); return true;
        case NavitaionGuideType::UnitLvUp: ui.addBotUIMenu(UI_InfoType::Inventory_Main); return true;
        case NavitaionGuideType::GetMissionReward: ui.addBotUIMenu(UI_InfoType::MissionList_Mission); return true;
        case NavitaionGuideType::HaveTapSkPoint: ui.addUIMenu(UI_InfoType::TapMainUI); return true;
    }
    // Reached by a value outside the cases above, which the cast from a list position in
    // BuildGameGuideRows can produce.
    return false;
}

std::optional<NavitaionGuideType> FirstKind(const std::vector<eng::Ref<ResultNavigationObj>>& rows) {
    for (const auto& r : rows)
        if (const ResultNavigationObj* row = r.get()) return row->type();
    return std::nullopt;
}

}  // namespace gameguide

void GameGuidePopUp::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    // Rows and button bindings are made on the first call; repeating this would build a second set
    // of rows under the same parent.
    if (!m_bInit) {
        m_bInit = true;
        eng::Object* root = object();
        m_NaviListTr = ui::Optional<eng::Object>(root, "m_NaviListTr");
        m_RecommendedLinkBtn = ui::Optional<tk::TouchItem>(root, kRecommended);
        m_CloseBtn = ui::Optional<tk::TouchItem>(root, kClose);
        ui::Bind(m_RecommendedLinkBtn, this, &GameGuidePopUp::recommendedLinkBtn);
        if (tk::TouchItem* close = m_CloseBtn.get()) ui::Bind(close, this, [](GameGuidePopUp& p) { p.TouchNoButton(); });
        make_NavigationListItem();
    }
    BringIn();
}

void GameGuidePopUp::make_NavigationListItem() {
    m_NaviList =
        gameguide::BuildGameGuideRows(m_NaviListTr.get() ? m_NaviListTr.get() : object(), ui::Reply(this, &GameGuidePopUp::NavigationLink));
}

void GameGuidePopUp::recommendedLinkBtn() {
    // Without rows the button does nothing and the popup stays open.
    if (const auto first = gameguide::FirstKind(m_NaviList)) NavigationLink(*first);
}

void GameGuidePopUp::NavigationLink(NavitaionGuideType kind) {
    // Leaving before the answer keeps the popup open, so the player can still pick another hint.
    if (!gameguide::HeroScreensOpenFor(kind)) return;
    // The opener hears Yes first: the clear result ends the battle and puts its saved screens
    // back, which would drop a screen opened before it.
    TouchYesButton();
    gameguide::OpenGuideTarget(kind);
}

// ---------------------------------------------------------------- layout

namespace {

// The node names are the ones initPopUp looks up, so a name has to change in both places.
eng::Object* BuildPopup() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("GameGuidePopUp");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 680, 520);
    Layouts::Node(root, "m_NaviListTr", {0.f, 0.f, -1.f});
    Layouts::Button(root, GameGuidePopUp::kRecommended, {0.f, -215.f, -1.f}, 220.f, 60.f, "ButtonText_Recommended");
    Layouts::Button(root, GameGuidePopUp::kClose, {300.f, 220.f, -1.f}, 60.f, 60.f, "Common_Close");
    root->AddComponent<GameGuidePopUp>();
    return root;
}

}  // namespace

void RegisterGameGuidePopUpLayout() {
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GameGuidePopUp), &BuildPopup);
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("stages/GameGuidePopUp", &RegisterGameGuidePopUpLayout);
}  // namespace
