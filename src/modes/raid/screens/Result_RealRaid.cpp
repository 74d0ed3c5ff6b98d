/*
 * Builds the ranked player rows of a finished real-time raid and turns the server's reply into the
 * experience, rewards and sound of the win or loss screen. The first BringIn binds the parts,
 * makes and sorts the rows from RaidManager's RoomUser, and only then sends the outcome. The reply
 * arrives later in the subclass's Receive_CbrEnd, which starts with ApplyAccount in both classes.
 * OK, the back key and a Yes in the guide popup all leave through OkBtnUI. The layout builders at
 * the end create the nodes whose names the Bind methods look up, so a renamed node must change in
 * both places.
 */
#include "modes/raid/screens/Result_RealRaid.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "modes/raid/RaidManager.h"
#include "modes/realtime/RealResultReply.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/RaidUserData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

const eng::Vector3 kEventBadgePos{0.f, -107.f, -20.f};
const eng::Color kMyName{1.f, 0.9f, 0.2f, 1.f};
// The rank pictures "NetDungeon_16" (first) on follow the grade pictures of the boss list.
constexpr int32_t kRankSpriteBase = 15;
// Kept under the 112 wide back picture of a row, which leaves 4 units free on either side of the
// text.
constexpr int kRowTextWidth = 104;

// Rank 1 gives 1 + 15, so "NetDungeon_16"; rank 4 gives "NetDungeon_19". Ranks therefore start at
// 1, not 0.
std::string RankSprite(int32_t rank) { return StringFormat("NetDungeon_{0}", rank + kRankSpriteBase); }

}  // namespace

// ================================================================ a player's row

void RealRaidWinUserIcon::Bind() {
    // Bind is called from both setters, so whichever runs first finds the parts and later calls
    // cost nothing.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_UnitIconTr = ui::Part(r, "m_UnitIconTr");
    m_RankSp = ui::Part<tk::Sprite>(r, "m_RankSp");
    m_NickNameText = ui::Part<tk::TextMesh>(r, "m_NickNameText");
    m_TotalDmgText = ui::Part<tk::TextMesh>(r, "m_TotalDmgText");
    m_RoomMasterIcon = ui::Part(r, "m_RoomMasterIcon");
}

// Fills a freshly made row. Each call with a hero makes a new icon and releases none, so call
// Release before filling the same row again. The rank given here is provisional when the caller
// sorts afterwards.
void RealRaidWinUserIcon::set_ListItem(const std::shared_ptr<RaidUserData>& user, int32_t rank, bool roomMaster, bool me) {
    Bind();
    m_RaidUserData = user;
    set_Rank(rank);
    // Without a user only the rank picture is set; the texts, the portrait and the master mark
    // stay as the layout built them.
    if (!user) return;
    ui::SetLabel(m_NickNameText, user->NickName());
    ui::SetLabel(m_TotalDmgText, std::to_string(user->ResultDmg));
    if (tk::TextMesh* nick = m_NickNameText.get()) nick->setColor(me ? kMyName : eng::Color::white());
    ui::Show(m_RoomMasterIcon, roomMaster);
    if (const UnitData* hero = user->unit()) {
        if (Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), eng::Vector3::zero())) {
            icon->set_UnitData(*hero);
            // Kept so that Release can free the icon's assets and destroy its object.
            m_UnitIconObj = icon;
        }
    }
}

void RealRaidWinUserIcon::set_Rank(int32_t rank) {
    Bind();
    m_nRankNum = rank;
    ui::SetSprite(m_RankSp, RankSprite(rank));
}

// The icon frees its own assets before its object is destroyed. Clearing the reference makes a
// second call do nothing.
void RealRaidWinUserIcon::Release() {
    if (Unit_IconObj* icon = m_UnitIconObj.get()) {
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    m_UnitIconObj = {};
}

// Returns a negative number when x belongs before y: damages 500 and 300 give -1, 300 and 500 give
// 1. A row without user data counts as 0 damage.
int RealRaidWinUserIconCompare::Compare(const RealRaidWinUserIcon& x, const RealRaidWinUserIcon& y) {
    const int32_t a = x.raidUserData() ? x.raidUserData()->ResultDmg : 0;
    const int32_t b = y.raidUserData() ? y.raidUserData()->ResultDmg : 0;
    if (a == b) return 0;
    return a > b ? -1 : 1;
}

// ================================================================ both screens

void RealRaidResultUI::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GetTeamExpText = ui::Part<tk::TextMesh>(r, "m_GetTeamExpText");
    m_UnitListTr = ui::Part(r, "m_UnitListTr");
    m_BtnOk = ui::Part<tk::TouchItem>(r, "m_BtnOk");
    m_GameGuideBtn = ui::Part<tk::TouchItem>(r, "m_GameGuideBtn");
}

void RealRaidResultUI::BringIn() {
    UIBase::BringIn();
    Bind();
    // Everything below happens once for the screen. Bind stays above this check and guards itself.
    if (m_bInit) return;
    m_bInit = true;
    // The rows need only local room data, so they are on screen before the reply comes and do not
    // depend on it.
    set_PartyUnitList();
    // Sent once a fight: a later showing (a popup over it, a restored stack) reports nothing again.
    NetManager::instance().Send_CbrEnd(won(), ui::Reply(this, &RealRaidResultUI::Receive_CbrEnd));
    ui::Bind(m_BtnOk, this, &RealRaidResultUI::OkBtnUI);
    ui::Bind(m_GameGuideBtn, this, &RealRaidResultUI::GameGuideUI);
}

// Makes one row for each occupied slot, sorts the rows by damage, then numbers and places them.
// Ranks and positions come from the sorted order, so both must wait until the sort is done.
void RealRaidResultUI::set_PartyUnitList() {
    const RaidManager& raid = RaidManager::instance();
    eng::Object* parent = m_UnitListTr.get();
    for (int32_t i = 0; i < RaidManager::kSlotCount; ++i) {
        const std::shared_ptr<RaidUserData>& user = raid.RoomUser[size_t(i)];
        if (!user) continue;
        eng::Object* o = tk::Layouts::Instantiate(RealRaidWinUserIcon::kLayout);
        if (!o) continue;
        if (parent) o->transform().SetParent(&parent->transform(), false);
        o->transform().setLocalPosition(eng::Vector3::zero());
        o->transform().setLocalScale(eng::Vector3::one());
        RealRaidWinUserIcon* row = o->GetComponent<RealRaidWinUserIcon>();
        if (!row) {
            // A layout without the row component cannot be filled, so its object is destroyed
            // rather than left under the list parent.
            eng::Object::Destroy(o);
            continue;
        }
        // The master and own-row tests need the slot index i. Empty slots are skipped, so a
        // position in the row list can be lower than the slot it came from.
        row->set_ListItem(user, user->RankNum, i == raid.RoomMasterIdx, i == raid.MyUnitIndex);
        m_RealRaidWinUserIcon.emplace_back(row);
    }
    // Equal damages keep slot order, so a tie ranks the same on every showing and every client.
    std::stable_sort(m_RealRaidWinUserIcon.begin(), m_RealRaidWinUserIcon.end(),
                     [](const eng::Ref<RealRaidWinUserIcon>& a, const eng::Ref<RealRaidWinUserIcon>& b) {
                         return a && b && RealRaidWinUserIconCompare::Compare(*a, *b) < 0;
                     });
    // Centres the rows on the parent. With a gap of 130 and three rows the first x is 65 - 195 =
    // -130, then 0 and 130; with four rows it is -195, -65, 65 and 195. The gap is 130 on the win
    // screen and 120 on the loss screen, set by their constructors.
    const float g = m_fListGap;
    const float n = float(m_RealRaidWinUserIcon.size());
    for (size_t i = 0; i < m_RealRaidWinUserIcon.size(); ++i) {
        RealRaidWinUserIcon* row = m_RealRaidWinUserIcon[i].get();
        if (!row) continue;
        row->set_Rank(int32_t(i) + 1);
        row->transform().setLocalPosition({g * 0.5f - g * n * 0.5f + g * float(i), 0.f, 0.f});
    }
}

// Updates the account first, then shows the gain. When the reply yields no gain the text keeps
// what it had.
void RealRaidResultUI::ApplyAccount(const JsonValue& d) {
    UserMain::instance().updateRealRaidResult(d);
    if (const std::optional<int32_t> gain = realresult::LevelAndExp(d))
        ui::SetText(m_GetTeamExpText, StringFormat(TextDataShared::StatInfoText[4], *gain));
}

void RealRaidResultUI::OkBtnUI() {
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
    UIManager& ui = UIManager::instance();
    // The lobby is added only if no screen is current after the two state changes, so a screen
    // that is already up is not covered by a second one.
    if (!ui.NowUiBase()) ui.addUIMenu(UI_InfoType::Lobby_Menu);
}

bool RealRaidResultUI::Check_BackKeyEvent() {
    OkBtnUI();
    return false;
}

void RealRaidResultUI::GameGuideUI() {
    PopUpManager::instance().addPopDialog(PopUpUI::GameGuidePopUp,
                                          PopupData(PopupType::Notice, "", "", ui::Reply(this, &RealRaidResultUI::guidePopResult)));
}

// A result other than Yes leaves the result screen open, so the player can still press OK.
void RealRaidResultUI::guidePopResult(PopResult result, const PopupParam&) {
    if (result == PopResult::Yes) OkBtnUI();
}

void RealRaidResultUI::Release() {
    ui::ReleaseRows(m_RealRaidWinUserIcon);
}

// Release is virtual: on the win screen the call also destroys the reward icons. It runs before
// the base class closes the screen, while the rows are still there to be released.
void RealRaidResultUI::backPopUp() {
    Release();
    UIBase::backPopUp();
}

// ================================================================ the win

void Result_RealRaidWin::Bind() {
    RealRaidResultUI::Bind();
    // The base class's bound flag is private, so this part is guarded by its own reference and
    // looked up only while that is empty.
    if (!m_GetItemTr) m_GetItemTr = ui::Part(object(), "m_GetItemTr");
}

// The rewards must be decoded into m_GetItemDataList before set_DropItem, which draws from that
// list.
void Result_RealRaidWin::Receive_CbrEnd(const JsonValue& d) {
    ApplyAccount(d);
    m_GetItemDataList = realresult::Rewards(d, "Result_RealRaidWin");
    realresult::StoreTotals(d, "Result_RealRaidWin");
    // The current badge is passed in, and the member changes only when an object comes back, so a
    // null result keeps the earlier badge.
    if (eng::Object* badge = EventManager::instance().set_SysOpEventIcon(int32_t(Con_Nomal_Idx::NETWORK_DGN_REWARD),
                                                                         evtIconObj.get(), object(), kEventBadgePos,
                                                                         eng::Vector3::one(), eng::Vector3::zero()))
        evtIconObj = badge;
    set_DropItem();
    SoundManager::instance().playFxSound(SoundIndex::Gacha_hero);
}

void Result_RealRaidWin::set_DropItem() {
    realresult::ShowRewards(m_GetItemTr.get(), m_fItemListGap, m_GetItemDataList, m_GetItemList);
}

// Drops the reward icons this class owns, then lets the base class release the player rows.
void Result_RealRaidWin::Release() {
    ui::DestroyRows(m_GetItemList);
    RealRaidResultUI::Release();
}

// ================================================================ the loss

void Result_RealRaidFail::Receive_CbrEnd(const JsonValue& d) {
    ApplyAccount(d);
    SoundManager::instance().playFxSound(SoundIndex::in_fail);
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* BuildUserIcon() {
    eng::Object* root = eng::Object::Create("RealRaidWinUserIcon");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 3.f}, 112, 220);
    Layouts::SpriteNode(root, "m_RankSp", RankSprite(1), {0.f, 76.f, -1.f}, 56, 56);
    eng::Object* master = Layouts::SpriteNode(root, "m_RoomMasterIcon", "RaidRoom_Master", {-40.f, 90.f, -2.f}, 26, 26);
    // Hidden from the start, because set_ListItem returns before touching the mark when there is
    // no user.
    master->SetActive(false);
    Layouts::Node(root, "m_UnitIconTr", {0.f, 12.f, -1.f});
    // A long nickname or a big damage shrinks into the row rather than into its neighbour's.
    Layouts::Caption(root, "m_NickNameText", {0.f, -62.f, -1.f})->AddComponent<TextReSize>()->m_nMaxWidth = kRowTextWidth;
    Layouts::Caption(root, "m_TotalDmgText", {0.f, -90.f, -1.f})->AddComponent<TextReSize>()->m_nMaxWidth = kRowTextWidth;
    root->AddComponent<RealRaidWinUserIcon>();
    return root;
}

// The parts both screens have; the win adds its reward row. The experience stands left of the
// event badge's place (0, -107), the buttons either side of the rewards.
eng::Object* BuildResult(const char* name, const char* title, bool rewards) {
    eng::Object* root = eng::Object::Create(name);
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -20.f, 5.f}, 980, 540);
    Layouts::SpriteNode(root, "TitleImg", title, {0.f, 215.f, -1.f}, 320, 80);
    Layouts::Node(root, "m_UnitListTr", {0.f, 50.f, -1.f});
    Layouts::Caption(root, "m_GetTeamExpText", {-250.f, -107.f, -1.f});
    // Only the win class looks up m_GetItemTr, so the loss layout goes without it.
    if (rewards) Layouts::Node(root, "m_GetItemTr", {-190.f, -195.f, -1.f});
    Layouts::Button(root, "m_GameGuideBtn", {-430.f, -230.f, -1.f}, 80.f, 80.f, "Result_Guide");
    Layouts::Button(root, "m_BtnOk", {380.f, -230.f, -1.f}, 200.f, 56.f, "ButtonText_Ok");
    return root;
}

eng::Object* BuildWin() {
    eng::Object* root = BuildResult("Result_RealRaidWin", "WinTextImg", true);
    root->AddComponent<Result_RealRaidWin>();
    return root;
}

eng::Object* BuildFail() {
    eng::Object* root = BuildResult("Result_RealRaidFail", "LoseTextImg", false);
    root->AddComponent<Result_RealRaidFail>();
    return root;
}

}  // namespace

void RegisterRealRaidResultLayouts() {
    Layouts::Register(RealRaidWinUserIcon::kLayout, &BuildUserIcon);
    Layouts::Register(Result_RealRaidWin::kLayout, &BuildWin);
    Layouts::Register(Result_RealRaidFail::kLayout, &BuildFail);
}

namespace {
// Exists for its initialiser, which hands the register function to AddScreenLayouts during static
// initialisation; the value itself is not read here.
const bool kLayoutsAdded = AddScreenLayouts("raid/Result_RealRaid", &RegisterRealRaidResultLayouts);
}  // namespace
