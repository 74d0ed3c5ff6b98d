/*
 * Builds and runs the screen that shows one league player's card, hero row and alchemy viewer.
 * BringIn looks the parts up by path, keeps the manager's current record in challengerUserData and
 * hands it to SetData, which fills texts, portrait and hero icons. The alchemy button passes that
 * same record on to ChallengerAlchemyInfo, which lays out a scrolling row of buttons and moves a
 * cursor over the chosen one. The builders at the end create the object trees, so their node names
 * must match the paths used in the lookups.
 */
#include "modes/league/screens/ChallengerEnemyInfo.h"

#include <algorithm>
#include <string>

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "modes/league/ChallengerData.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "player/heroes/UnitData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

void ChallengerEnemyInfo::BringIn() {
    UIBase::BringIn();
    // Parts, tap handlers and data are set up on the first showing only; a later one stops here
    // and keeps the icons already made.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    m_UserIconTr = ui::Part(root, "Info/m_UserIconTr");
    m_UnitScroll = ui::Part<tk::ScrollArea>(root, "Info/m_UnitScroll");
    m_UnitIconTr = ui::Part(root, "Info/m_UnitScroll/Content/m_UnitIconTr");
    card.Bind(root);
    m_CloseBtn = ui::Part<tk::TouchItem>(root, "m_CloseBtn");
    BtnAlchemyInfo = ui::Part<tk::TouchItem>(root, "BtnAlchemyInfo");
    ui::Bind(m_CloseBtn, this, &ChallengerEnemyInfo::OnClickClose);
    ui::Bind(BtnAlchemyInfo, this, &ChallengerEnemyInfo::OnClickAlchemy);
    // The shared pointer keeps the record alive for the alchemy button. With no record, the card
    // is left as the layout built it and OnClickAlchemy does nothing.
    if (const auto& shown = ColosseumOfBloodManager::instance().RankUiUserData()) {
        challengerUserData = shown;
        SetData(*shown);
    }
}

// Hero icons are appended to m_UnitIconList and earlier ones stay in place, so this counts on
// being called once per screen, as BringIn does.
void ChallengerEnemyInfo::SetData(const ChallengerData& record) {
    ui::SetText(card.m_userLv, std::to_string(record.userLv));
    ui::SetLabel(card.m_userName, record.userNickname);
    // A player without a guild gets a stock text in place of an empty label.
    ui::SetLabel(card.m_guildName, record.guildName.empty() ? TextData::GlovalText.get(47) : record.guildName);
    ui::SetText(card.m_userRank, std::to_string(record.leagueRank));
    ui::SetText(card.m_userMonFP, std::to_string(record.monPower));
    UIManager& ui = UIManager::instance();
    // The portrait widget is created once and then reused; only its picture and border are set
    // again.
    if (!m_pUserInfoIcon.get())
        m_pUserInfoIcon = eng::Ref<User_IconObj>(ui.MakeUserIconObj(m_UserIconTr.get(), eng::Vector3::zero()));
    if (User_IconObj* icon = m_pUserInfoIcon.get()) icon->set_UserIcon(record.repMonIdx, record.userBorderIdx);
    const auto& heroes = record.unitList();
    // The size is capped before the cast to int, so a longer list shows its first seven heroes.
    const int n = int(std::min<size_t>(heroes.size(), kMaxHeroes));
    for (int i = 0; i < n; ++i) {
        if (!heroes[size_t(i)]) continue;
        // The place follows the index in the record, not the number of icons made, so a null hero
        // leaves a gap. With index 2 null, icons stand at 41, 156 and 386, and 271 stays empty.
        listPos.x = kHeroFirstX + kHeroGap * float(i);
        Unit_IconObj* icon = ui.MakeUnitIconObj(m_UnitIconTr.get(), listPos);
        if (!icon) continue;
        icon->set_UnitData(*heroes[size_t(i)]);
        m_UnitIconList.emplace_back(icon);
    }
    if (tk::ScrollArea* scroll = m_UnitScroll.get()) {
        // The area scrolls sideways, so contentHeight holds a width here. Seven heroes need 115 *
        // 7 + 14 = 819, which just fits the 820 wide view made in BuildDetails.
        scroll->contentHeight = kHeroGap * float(n) + kHeroMargin;
        scroll->SetScroll(0.f);
    }
}

// Icons are released first, then the manager drops this UI and brings one in. Each ref is tested,
// since an icon may never have been made.
void ChallengerEnemyInfo::OnClickClose() {
    if (User_IconObj* icon = m_pUserInfoIcon.get()) icon->Release_Asset();
    for (const auto& ref : m_UnitIconList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void ChallengerEnemyInfo::OnClickAlchemy() {
    if (!challengerUserData) return;
    // The panel receives raw pointers to heroes the record owns, so challengerUserData must keep
    // holding that record while the panel uses them. Null entries are dropped, which closes the
    // gaps that the hero row of this screen would show.
    std::vector<UnitData*> heroes;
    for (const auto& u : challengerUserData->unitList())
        if (u) heroes.push_back(u.get());
    PartyAlchemyPanel::StoneMap stones;
    for (const auto& [hero, list] : challengerUserData->EquipAlcyemyDic()) stones.add(hero, list);
    ChallengerAlchemyInfo::Open(object(), std::move(heroes), std::move(stones));
}

// ---------------------------------------------------------------- alchemy panel

void ChallengerAlchemyInfo::Awake() {
    PartyAlchemyPanel::Awake();
    UnitListScroll = ui::Part<tk::ScrollArea>(object(), "UnitListScroll");
    UnitListGrid = ui::Part<CustomGrid>(object(), "UnitListScroll/Content/UnitListGrid");
    SelectCursor = ui::Part<tk::Sprite>(object(), "UnitListScroll/Content/SelectCursor");
}

void ChallengerAlchemyInfo::SetUnitBtn() {
    // The base sets up the buttons; what is added here is the scroll length and the return to the
    // start of the row.
    PartyAlchemyPanel::SetUnitBtn();
    if (tk::ScrollArea* scroll = UnitListScroll.get()) {
        const CustomGrid* grid = UnitListGrid.get();
        // Seven heroes plus the all-heroes button make eight cells: 8 * 98 + 8 = 792, inside the
        // 800 wide view. The cell height can stand in for the width because the layout sets both
        // to the same value.
        scroll->contentHeight = float(kHeroes + 1) * (grid ? grid->CellHeight : 0.f) + 8.f;
        scroll->SetScroll(0.f);
    }
}

void ChallengerAlchemyInfo::SetUnitBtnCursor() {
    tk::Sprite* cursor = SelectCursor.get();
    // An index below zero or past the button list gives no background, and the cursor then stays
    // where it was.
    const tk::Sprite* bg = selectBtnIndex >= 0 && size_t(selectBtnIndex) < BtnUnitBg.size() ? BtnUnitBg[size_t(selectBtnIndex)].get() : nullptr;
    if (!cursor || !bg) return;
    eng::Transform& t = cursor->transform();
    const eng::Vector3 at = bg->transform().position();
    // Cursor and button background have different parents, so x and y are copied in world space.
    // Depth is set afterwards in local space, because the world position would not give a fixed
    // distance in front of the row.
    t.setPosition({at.x, at.y, t.position().z});
    t.setLocalPosition({t.localPosition().x, t.localPosition().y, -20.f});
    t.setLocalScale({1.15f, 0.91f, 1.f});
}

// ---------------------------------------------------------------- layouts

namespace {

using tk::Layouts;

eng::Object* BuildDetails() {
    eng::Object* root = eng::Object::Create("ChallengerEnemyInfo");
    Layouts::SpriteNode(root, "Back", "RankBattle_EnemyInfoBack", {0.f, -30.f, 1.f}, 860, 480);
    eng::Object* info = Layouts::Node(root, "Info");
    Layouts::Node(info, "m_UserIconTr", {-300.f, 120.f, -1.f});
    PlayerCardTexts::Build(info, -220.f, 40.f);
    eng::Object* heroes = Layouts::Scroll(info, "m_UnitScroll", "Content", {0.f, -80.f, -1.f}, 820.f, 130.f);
    heroes->GetComponent<tk::ScrollArea>()->horizontal = true;
    // Hero positions are relative to this node, which sits 16 inside the left edge of the view at
    // -410. The first icon lands at -394 + 41 = -353.
    Layouts::Node(heroes->Find("Content"), "m_UnitIconTr", {-410.f + 16.f, 0.f, 0.f});
    Layouts::Button(root, "m_CloseBtn", {390.f, 170.f, -2.f}, 60.f, 60.f, "Common_Close");
    Layouts::Button(root, "BtnAlchemyInfo", {0.f, -210.f, -1.f}, 200.f, 56.f, "ButtonText_Alchemy");
    // Added last, when the nodes that the component looks up by path are already in place.
    root->AddComponent<ChallengerEnemyInfo>();
    return root;
}

eng::Object* BuildAlchemyPanel() {
    eng::Object* root = Layouts::Node(nullptr, "ChallengerAlchemyInfo");
    BuildPartyAlchemyParts(root, -320.f);
    constexpr float kCell = 98.f;
    eng::Object* list = Layouts::Scroll(root, "UnitListScroll", "Content", {-20.f, 150.f, -1.f}, 800.f, 100.f);
    list->GetComponent<tk::ScrollArea>()->horizontal = true;
    eng::Object* content = list->Find("Content");
    // Half a cell in from the left edge at -400, so the first button's cell starts exactly on that
    // edge.
    eng::Object* grid = Layouts::Node(content, "UnitListGrid", {-400.f + kCell / 2.f, 0.f, 0.f});
    auto* cells = grid->AddComponent<CustomGrid>();
    cells->CellWidth = kCell;
    cells->CellHeight = kCell;
    // The loop includes kHeroes itself: indexes 0 to 6 are heroes, and 7 is the all-heroes button,
    // the only one given a fixed icon here.
    for (int i = 0; i <= ChallengerAlchemyInfo::kHeroes; ++i) {
        eng::Object* b = Layouts::Button(grid, "BtnUnit" + std::to_string(i), {kCell * float(i), 0.f, 0.f}, 90.f, 90.f);
        Layouts::SpriteNode(b, "Bg", "CommonButton_nOff", {0.f, 0.f, 0.5f}, 90, 90);
        if (i == ChallengerAlchemyInfo::kHeroes) Layouts::SpriteNode(b, "Icon", "Alchemy_option_0", {0.f, 0.f, -0.5f}, 56, 56);
    }
    // A sibling of the grid inside the scrolled content, so the cursor moves along with the
    // buttons when the row scrolls.
    Layouts::SpriteNode(content, "SelectCursor", "CommonButton_nOn", {0.f, 0.f, -20.f}, 90, 90);
    root->AddComponent<ChallengerAlchemyInfo>();
    return root;
}

}  // namespace

void RegisterChallengerEnemyInfoLayouts() {
    Layouts::Register(ChallengerEnemyInfo::kLayout, &BuildDetails);
    Layouts::Register(ChallengerAlchemyInfo::kLayout, &BuildAlchemyPanel);
}

namespace {
// The constant exists for its initializer, which hands the registration function over during
// static initialization.
const bool kLayoutsAdded = AddScreenLayouts("league/ChallengerEnemyInfo", &RegisterChallengerEnemyInfoLayouts);
}  // namespace
