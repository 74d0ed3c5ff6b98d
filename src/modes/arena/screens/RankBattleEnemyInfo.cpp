/*
 * Shows one player's stored record as a card: texts, portrait, a centred row of heroes and a
 * button to the alchemy viewer. BringIn binds the nodes by the names BuildCard gave them and then
 * hands the manager's record to set_UserData, which fills everything else. The card keeps a
 * pointer to that record, so the record has to stay alive while the card is open. Closing releases
 * the icons before the manager is asked to release the screen.
 */
#include "modes/arena/screens/RankBattleEnemyInfo.h"

#include <algorithm>
#include <string>

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/arena/screens/UI_RankAlchemyInfo.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "player/heroes/UnitData.h"
#include "player/records/RankUserData.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

// m_bInit lets the setup run once. A second pass would append another set of hero icons, because
// set_UserData adds to m_UnitIconList without emptying it.
void RankBattleEnemyInfo::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    m_UnitIconTrans = ui::Part(root, "Info/m_UnitIconTrans");
    m_FirstTeamTr = ui::Part(root, "Info/m_FirstTeamTr");
    card.Bind(root);
    m_CloseBtn = ui::Part<tk::TouchItem>(root, "m_CloseBtn");
    BtnAlchemyInfo = ui::Part<tk::TouchItem>(root, "BtnAlchemyInfo");
    ui::Bind(m_CloseBtn, this, &RankBattleEnemyInfo::CloseBtnUI);
    ui::Bind(BtnAlchemyInfo, this, &RankBattleEnemyInfo::OnClick_AlchemyInfo);
    // Has to follow the lookups above, as it writes into the labels and hangs icons under the two
    // anchor nodes.
    set_UserData(RankBattleManager::instance().UIRankUIUserData());
}

void RankBattleEnemyInfo::set_UserData(const RankUserData& record) {
    m_pRankUserData = &record;
    ui::SetText(card.m_userLv, std::to_string(record.UserLv));
    const bool challenger = ColosseumOfBloodManager::instance().IsChallenger(record.UserID);
    ui::SetLabel(card.m_userName, challenger ? StringFormat(TextData::ChattingText.get(11), record.NkNm) : record.NkNm);
    // A player without a guild gets a fixed text in place of an empty label.
    ui::SetLabel(card.m_guildName, record.GuildNm.empty() ? TextData::GlovalText.get(47) : record.GuildNm);
    ui::SetText(card.m_userRank, std::to_string(record.RkNum));
    ui::SetText(card.m_userMonFP, std::to_string(record.MonFP));
    set_LoadImg();
    const auto& units = record.unitList();
    const int n = int(std::min<size_t>(units.size(), kMaxHeroes));
    // The row is centred on 0 and runs from right to left: five heroes stand at 230, 115, 0, -115
    // and -230, two at 57.5 and -57.5. An empty entry still counts in n, so its place stays open.
    for (int i = 0; i < n; ++i)
        if (units[size_t(i)]) make_UnitIcon(*units[size_t(i)], float(n - 1) * kHeroGap * 0.5f - kHeroGap * float(i));
}

// The portrait icon is made on the first call and refilled on later ones, so calling this again
// does not stack icons.
void RankBattleEnemyInfo::set_LoadImg() {
    if (!m_pRankUserData) return;
    if (!m_pUserInfoIcon.get())
        m_pUserInfoIcon = eng::Ref<User_IconObj>(UIManager::instance().MakeUserIconObj(m_UnitIconTrans.get(), eng::Vector3::zero()));
    if (User_IconObj* icon = m_pUserInfoIcon.get()) icon->set_UserIcon(m_pRankUserData->RepMonIdx, m_pRankUserData->FrmIdx);
}

// Only x changes from hero to hero; listPos keeps its y of 0 and its z of -10.
void RankBattleEnemyInfo::make_UnitIcon(const UnitData& hero, float x) {
    listPos.x = x;
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_FirstTeamTr.get(), listPos);
    if (!icon) return;
    icon->set_UnitData(hero);
    m_UnitIconList.emplace_back(eng::Ref<Unit_IconObj>(icon));
}

void RankBattleEnemyInfo::Release() {
    if (User_IconObj* icon = m_pUserInfoIcon.get()) icon->Release_Asset();
    for (const auto& ref : m_UnitIconList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
}

void RankBattleEnemyInfo::CloseBtnUI() {
    Release();
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// The viewer gets plain pointers to heroes the record owns, and its own map of lists that share
// the stones with the record.
void RankBattleEnemyInfo::OnClick_AlchemyInfo() {
    if (!m_pRankUserData) return;
    std::vector<UnitData*> units;
    for (const auto& u : m_pRankUserData->unitList())
        if (u) units.push_back(u.get());
    UI_RankAlchemyInfo::StoneMap stones;
    for (const auto& [hero, list] : m_pRankUserData->EquipAlcyemyDic()) stones.add(hero, list);
    UI_RankAlchemyInfo::Open(object(), std::move(units), std::move(stones));
}

// ---------------------------------------------------------------- layout

namespace {

using tk::Layouts;

eng::Object* BuildCard() {
    eng::Object* root = eng::Object::Create("RankBattleEnemyInfo");
    Layouts::SpriteNode(root, "Back", "RankBattle_EnemyInfoBack", {0.f, -30.f, 1.f}, 700, 480);
    eng::Object* info = Layouts::Node(root, "Info");
    Layouts::Node(info, "m_UnitIconTrans", {-250.f, 120.f, -1.f});
    PlayerCardTexts::Build(info, -170.f, 70.f);
    Layouts::Node(info, "m_FirstTeamTr", {0.f, -80.f, -1.f});
    Layouts::Button(root, "m_CloseBtn", {310.f, 170.f, -2.f}, 60.f, 60.f, "Common_Close");
    Layouts::Button(root, "BtnAlchemyInfo", {0.f, -210.f, -1.f}, 200.f, 56.f, "ButtonText_Alchemy");
    root->AddComponent<RankBattleEnemyInfo>();
    return root;
}

}  // namespace

void RegisterRankBattleEnemyInfoLayout() { Layouts::Register(RankBattleEnemyInfo::kLayout, &BuildCard); }

namespace {
// The constant exists for its initialiser, which hands over the register function during static
// initialisation.
const bool kLayoutsAdded = AddScreenLayouts("arena/RankBattleEnemyInfo", &RegisterRankBattleEnemyInfoLayout);
}  // namespace
