/*
 * Drives the arena screen with its rival rows, and registers the code-built layouts for both.
 * BringIn finds the child nodes by name once, then refills the labels from RankBattle15Manager on
 * each showing. Rivals travel from the server reply through the manager's list into
 * update_RivalList, which hands one record to each row and places the rows by points. A row then
 * fetches its rival's parties if they are not loaded yet, sets that rival as the manager's battle
 * enemy and opens the next screen. Server replies come back to members through ui::Reply, and the
 * pending checks keep a second request of the same kind from going out.
 */
#include "modes/arena15/screens/RankBattle15Main.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/ModeTables.h"
#include "data/rows/ShopType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "modes/arena/RankBattleShared.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "modes/ranking/screens/UI_Ranking.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UnitIconCompare.h"
#include "shop/shops/screens/UI_LobbyShop.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/User_IconObj.h"

namespace {

RankBattle15Manager& Arena15() { return RankBattle15Manager::instance(); }

// Reads the three values from the manager anew on every call, so the cooldown label, the challenge
// check and the command button all judge by the current state.
rankbattle::Entries ArenaEntries() {
    const RankBattle15Manager& arena = Arena15();
    return {arena.BattleCoolTime(), arena.todayBattleCnt(), arena.todayResetBattleCnt()};
}

std::string PointsText(int32_t points) { return StringFormat(TextData::RankBattleUIText.get(16), points); }

}  // namespace

// ================================================================ rival row

void RankBattle15_RivalListItem::Awake() {
    eng::Object* root = object();
    m_UnitIconTrans = ui::Part(root, "m_UnitIconTrans");
    m_userName = ui::Part<tk::TextMesh>(root, "m_userName");
    m_userLv = ui::Part<tk::TextMesh>(root, "m_userLv");
    m_RankNumText = ui::Part<tk::TextMesh>(root, "m_RankNumText");
    m_userMonFP = ui::Part<tk::TextMesh>(root, "m_userMonFP");
    m_userPoint = ui::Part<tk::TextMesh>(root, "m_userPoint");
    m_Btn_Challenge = ui::Part<tk::TouchItem>(root, "m_Btn_Challenge");
    m_Btn_Info = ui::Part<tk::TouchItem>(root, "m_Btn_Info");
    ui::Bind(m_Btn_Challenge, this, &RankBattle15_RivalListItem::click_ChallengeBtn);
    ui::Bind(m_Btn_Info, this, &RankBattle15_RivalListItem::click_InfoBtn);
}

// Compares pointers, not contents: a record changed in place is not redrawn by passing it again.
// Null empties the row but leaves its old texts, which is why update_RivalList also hides such a
// row.
void RankBattle15_RivalListItem::setRankUserData(std::shared_ptr<RankBattle15_UserData> rival) {
    if (rival == m_pData) return;
    m_pData = std::move(rival);
    if (!m_pData) return;
    const RankBattle15_UserData& r = *m_pData;
    set_LoadImg();
    ui::SetText(m_userName, platform::TerminalSafe(r.nickName()));
    ui::SetText(m_userLv, StringFormat(TextDataShared::StatInfoText[16], r.userLv()));
    ui::SetText(m_RankNumText, std::to_string(r.rkNum()));
    ui::SetText(m_userMonFP, StringFormat(TextDataShared::StatInfoText[12], TextData::RankBattleUIText.get(7), r.totalPower()));
    ui::SetText(m_userPoint, PointsText(r.point()));
}

// The icon object is made on the first rival and reused for later ones; on reuse the old
// portrait's asset is released before the new one is set. Needs a non-null m_pData, which
// setRankUserData checks before the call.
void RankBattle15_RivalListItem::set_LoadImg() {
    if (!m_pUserInfoIcon.get())
        m_pUserInfoIcon = eng::Ref<User_IconObj>(UIManager::instance().MakeUserIconObj(m_UnitIconTrans.get(), eng::Vector3::zero()));
    else
        m_pUserInfoIcon.get()->Release_Asset();
    // Checked again because the branch above may have just tried to make the icon, and the result
    // can be null.
    if (User_IconObj* icon = m_pUserInfoIcon.get()) icon->set_UserIcon(m_pData->repMonIdx(), m_pData->frmIdx());
}

// Lets go of the portrait asset first and the reference second. With the reference empty, the next
// set_LoadImg makes a new icon object instead of reusing this one.
void RankBattle15_RivalListItem::Release() {
    if (User_IconObj* icon = m_pUserInfoIcon.get()) icon->Release_Asset();
    m_pUserInfoIcon = {};
}

// The pending check goes by kind of request, not by row, so while one row's fetch is out a tap on
// another row that also needs a fetch does nothing. Callers must have checked m_pData, which is
// dereferenced here.
void RankBattle15_RivalListItem::fetchParties(void (RankBattle15_RivalListItem::*then)(const JsonValue&)) {
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::GetMonParties)) return;
    net.GetPartyInfo(m_pData->userID(), 3, ui::Reply(this, then));
}

void RankBattle15_RivalListItem::click_InfoBtn() {
    if (!m_pData) return;
    // A record that already holds its units opens the screen at once; only the first look at a
    // rival costs a request.
    if (m_pData->haveUnitData()) open_EnemyInfoUI();
    else fetchParties(&RankBattle15_RivalListItem::recivePartyInfoData);
}

void RankBattle15_RivalListItem::recivePartyInfoData(const JsonValue& reply) {
    // The row can have been emptied by set_RivalList while the request was out, in which case the
    // reply is dropped.
    if (!m_pData) return;
    m_pData->set_BattlePartyData(reply);
    open_EnemyInfoUI();
}

void RankBattle15_RivalListItem::open_EnemyInfoUI() {
    // Set before the menu is added, so the manager already names this rival when the screen comes
    // up.
    Arena15().battleEnemyUser(m_pData);
    UIManager::instance().addUIMenu(UI_InfoType::RankBattle15_EnemyInfo);
}

void RankBattle15_RivalListItem::click_ChallengeBtn() {
    if (!m_pData) return;
    // Tested before the parties are looked at, so a refused challenge sends no request.
    if (!rankbattle::MayChallenge(ArenaEntries())) return;
    if (m_pData->haveUnitData()) setRankBattleEnter();
    else fetchParties(&RankBattle15_RivalListItem::recivePartyData);
}

void RankBattle15_RivalListItem::recivePartyData(const JsonValue& reply) {
    if (!m_pData) return;
    m_pData->set_BattlePartyData(reply);
    setRankBattleEnter();
}

// Shared end of both challenge paths, with the parties already loaded or just received. Unlike
// open_EnemyInfoUI, it dismisses the current screen and hides the top bar before adding the match
// screen.
void RankBattle15_RivalListItem::setRankBattleEnter() {
    Arena15().battleEnemyUser(m_pData);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.hide_TopUI(true);
    ui.addUIMenu(UI_InfoType::RankBattle15_GameEnter);
}

int Rank15UserDataCompare::Compare(const RankBattle15_RivalListItem* x, const RankBattle15_RivalListItem* y) {
    if (!y || !y->userData()) return -1;
    if (!x || !x->userData()) return 1;
    // A negative result puts x first: with 1200 points against 900, b < a holds and the result is
    // -1. Equal points give 0. Comparing instead of subtracting cannot overflow.
    const int32_t a = x->userData()->point(), b = y->userData()->point();
    return b < a ? -1 : (a < b ? 1 : 0);
}

// ================================================================ main screen (57)

struct RankBattle15_Main::EventBadges {
    // Wrapped in a struct that the header only declares, so the header does not need
    // EventManager's map type.
    EventManager::EventBadgeMap map;
};

// Constructor and destructor are both defined here, after EventBadges is complete, because
// unique_ptr has to see the full type to delete it. Defaulting the destructor in the header would
// not compile for its users.
RankBattle15_Main::RankBattle15_Main() : dic_evtIconObj(std::make_unique<EventBadges>()) {}
RankBattle15_Main::~RankBattle15_Main() = default;

// Rows hang under the scroll content, or under the screen itself when that node is not found. A
// row whose layout cannot be made is skipped, so m_aRivalList may hold fewer than kRows entries.
void RankBattle15_Main::makeRivalList() {
    eng::Object* parent = m_rivalListTrans.get() ? m_rivalListTrans.get() : object();
    for (int i = 0; i < kRows; ++i) {
        eng::Object* row = tk::Layouts::Instantiate(RankBattle15_RivalListItem::kLayout);
        if (!row) continue;
        row->SetParent(parent, false);
        // Each row sits 125 below the one before: y is 145, 20, -105, -230 and -355.
        row->transform().setLocalPosition(m_rivalListStartPos - eng::Vector3{0.f, m_rivalListHei * float(i), 0.f});
        m_aRivalList.emplace_back(row->GetComponent<RankBattle15_RivalListItem>());
    }
}

// Runs on every showing, and once more when the automatic party has been saved. Node lookup, row
// creation and button binding are kept behind m_bInit; repeating them would add a second set of
// rows.
void RankBattle15_Main::BringIn() {
    UIBase::BringIn();
    const bool first = !m_bInit;
    UserMain& account = UserMain::instance();
    if (first) {
        m_bInit = true;
        eng::Object* root = object();
        m_Btn_5Battle = ui::Part<tk::TouchItem>(root, "m_Btn_5Battle");
        m_Btn_Rule = ui::Part<tk::TouchItem>(root, "m_Btn_Rule");
        m_Btn_RankReward = ui::Part<tk::TouchItem>(root, "m_Btn_RankReward");
        m_Btn_BattleHistory = ui::Part<tk::TouchItem>(root, "m_Btn_BattleHistory");
        m_Btn_Top100 = ui::Part<tk::TouchItem>(root, "m_Btn_Top100");
        m_Btn_RankShop = ui::Part<tk::TouchItem>(root, "m_Btn_RankShop");
        m_Btn_RivalRefresh = ui::Part<tk::TouchItem>(root, "m_Btn_RivalRefresh");
        m_cmdSprite = ui::Part<tk::Sprite>(root, "m_Btn_RivalRefresh/m_cmdSprite");
        m_priceObj = ui::Part(root, "m_Btn_RivalRefresh/m_priceObj");
        m_priceText = ui::Part<tk::TextMesh>(root, "m_Btn_RivalRefresh/m_priceObj/m_priceText");
        m_RankingPoint = ui::Part<tk::TextMesh>(root, "m_RankingPoint");
        m_RankInfoTxt = ui::Part<tk::TextMesh>(root, "m_RankInfoTxt");
        m_LeftTimeText = ui::Part<tk::TextMesh>(root, "m_LeftTimeText");
        m_BattlePointTitle = ui::Part<tk::TextMesh>(root, "m_BattlePointTitle");
        m_BattlePointText = ui::Part<tk::TextMesh>(root, "m_BattlePointText");
        m_MyPointText = ui::Part<tk::TextMesh>(root, "m_MyPointText");
        m_EnterNum = ui::Part<tk::TextMesh>(root, "m_EnterNum");
        m_EnterCoolTime = ui::Part<tk::TextMesh>(root, "m_EnterCoolTime");
        TxtNowRank = ui::Part<tk::TextMesh>(root, "TxtNowRank");
        TxtGoBell = ui::Part<tk::TextMesh>(root, "TxtGoBell");
        TxtGold = ui::Part<tk::TextMesh>(root, "TxtGold");
        TxtActPw = ui::Part<tk::TextMesh>(root, "TxtActPw");
        m_scroll = ui::Part<tk::ScrollArea>(root, "m_scroll");
        m_rivalListTrans = ui::Part(root, "m_scroll/Content/m_rivalListTrans");
        makeRivalList();
        const std::pair<const char*, int> tabs[] = {{"m_Btn_Rule", 0}, {"m_Btn_RankReward", 1}, {"m_Btn_BattleHistory", 2},
                                                    {"m_Btn_Top100", 3}, {"m_Btn_RankShop", 4}};
        // The index is copied into each handler. The numbers must agree with the cases in
        // click_Tab.
        for (const auto& [name, index] : tabs)
            ui::Bind(ui::Find<tk::TouchItem>(root, name), this, [tab = index](RankBattle15_Main& s) { s.click_Tab(tab); });
        ui::Bind(m_Btn_RivalRefresh, this, &RankBattle15_Main::TouchCmdBtn);
        ui::Bind(m_Btn_5Battle, this, &RankBattle15_Main::BattleTab5);
        bool empty = false;
        // One empty round is enough to trigger the automatic party, and that rebuilds all three
        // rounds, not just the empty one.
        for (int32_t round = 0; round < 3; ++round)
            empty = empty || account.get_PartyInfo(DungeonType::Rank15, round).empty();
        if (empty) set_AutoParty();
    }
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_ActPw);
    ui.hide_TopUI(false);
    ui.hide_BotBtn(true);
    RankBattle15Manager& arena = Arena15();
    const RankBattle15_UserData* me = arena.myRankData();
    ui::SetText(m_RankInfoTxt, StringFormat(TextData::RankBattleUIText.get(17), 15));
    ui::SetText(m_RankingPoint, std::to_string(me ? me->rkNum() : 0));
    ui::SetText(m_BattlePointTitle, TextData::RankBattleUIText.get(7));
    ui::SetText(m_MyPointText, PointsText(me ? me->point() : 0));
    // Must come before the power label below, which reads totalPower from the record refreshed
    // here.
    rebuildOwnParties();
    ui::SetText(m_BattlePointText, std::to_string(me ? me->totalPower() : 0));
    setCoolTime();
    setEnterNum();
    // Only the first showing may ask the server, and only when the manager holds fewer than two
    // rivals. Later showings draw whatever list is there, even a short or empty one.
    if (arena.rankUserList().size() > 1 || !first) update_RivalList();
    else requestRivals();
    ui::SetText(TxtNowRank, TextData::RankBattleUIText.get(20));
    const RankBattle15RewardTable* reward =
        me ? TableDataManager::instance().get_RankBattle15RewardNowRank(me->rkNum()) : nullptr;
    // Filled by position in the reward's item list: the first item's count goes to TxtGoBell, the
    // second to TxtGold, the third to TxtActPw. A label without an item, or without a reward row,
    // is blanked so that no old number stays.
    const eng::Ref<tk::TextMesh>* counts[3] = {&TxtGoBell, &TxtGold, &TxtActPw};
    for (size_t i = 0; i < 3; ++i) {
        const bool has = reward && i < reward->getItemData().size();
        ui::SetText(*counts[i], has ? std::to_string(reward->getItemData()[i].itemCount()) : std::string());
    }
    EventManager::instance().set_SysOpEventDicIcon(Con_Nomal_Idx::RK15_REWARD, dic_evtIconObj->map, object(),
                                                   {-319.f, 220.f, -30.f}, eng::Vector3::one());
}

// Clears the record's parties before adding the three saved ones, so rounds from an earlier call
// do not linger, and resets the battle points last, once all rounds are in. Does nothing while the
// manager has no record of the player.
void RankBattle15_Main::rebuildOwnParties() {
    RankBattle15_UserData* me = Arena15().myRankData();
    if (!me) return;
    const UserMain& account = UserMain::instance();
    me->clearParties();
    for (int32_t round = 0; round < 3; ++round) me->set_MyPartySet(round, account.get_PartyInfo(DungeonType::Rank15, round));
    me->reset_BattlePoint();
}

// The inner format joins the fights counted today and the daily maximum; the outer one puts the
// caption with them. Kept apart from BringIn because resetPopResult also passes it on as the
// redraw step.
void RankBattle15_Main::setEnterNum() {
    ui::SetText(m_EnterNum, StringFormat(TextDataShared::StatInfoText[8], TextData::UnitUIText.get(33),
                                         StringFormat(TextDataShared::StatInfoText[11], Arena15().todayBattleCnt(),
                                                      DefineClass::Max_DayUserBattle15Cnt)));
}

void RankBattle15_Main::requestRivals() {
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::Rk15MatchPtn)) return;
    net.Send_getRankMatchUsers15(ui::Reply(this, &RankBattle15_Main::recive_RankUserList));
}

void RankBattle15_Main::recive_RankUserList(const JsonValue& reply) {
    Arena15().recive_RankUserList(reply);
    update_RivalList();
}

// Hands out records by list index first, then sorts only a local list of row pointers and moves
// the rows. m_aRivalList keeps its order, and list entries beyond the number of rows are not
// shown.
void RankBattle15_Main::update_RivalList() {
    if (bRefreshSound) SoundManager::instance().playFxSound(SoundIndex::skillGaugeEffectSound);
    // Cleared on every pass, so the sound set up by set_RivalList plays once, when the new rivals
    // appear, and not on ordinary redraws.
    bRefreshSound = false;
    const auto& list = Arena15().rankUserList();
    std::vector<RankBattle15_RivalListItem*> rows;
    for (size_t i = 0; i < m_aRivalList.size(); ++i) {
        RankBattle15_RivalListItem* row = m_aRivalList[i].get();
        if (!row) continue;
        const bool active = i < list.size();
        ui::Show(row->object(), active);
        row->setRankUserData(active ? list[i] : nullptr);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const RankBattle15_RivalListItem* a, const RankBattle15_RivalListItem* b) {
        return Rank15UserDataCompare::Compare(a, b) < 0;
    });
    int shown = 0;
    for (RankBattle15_RivalListItem* row : rows) {
        if (!row->userData()) continue;
        // Placed by the count of filled rows, so empty ones leave no gap.
        row->transform().setLocalPosition(m_rivalListStartPos - eng::Vector3{0.f, m_rivalListHei * float(shown), 0.f});
        ++shown;
    }
    if (tk::ScrollArea* area = m_scroll.get()) {
        // Five filled rows give 5 * 125 + 10 = 635, more than the 470 high view, so the list
        // scrolls. The scroll position then goes back to the top, as the order may have changed.
        area->contentHeight = m_rivalListHei * float(shown) + 10.f;
        area->SetScroll(0.f);
    }
}

// Discards the rivals on show and moves on to the next ones. With 12 in the manager, the first
// call leaves 7 and draws five of them, the second leaves 2 and draws both, and the third leaves
// none and asks the server. A single leftover rival also leads to a request.
void RankBattle15_Main::set_RivalList() {
    bRefreshSound = true;
    RankBattle15Manager& arena = Arena15();
    for (const auto& row : m_aRivalList)
        if (RankBattle15_RivalListItem* r = row.get()) {
            // Removal has to come before the row is emptied, since userData() is null afterwards.
            // Until then the row's shared pointer keeps the record alive.
            arena.removeRankUserData(r->userData());
            r->setRankUserData(nullptr);
        }
    if (arena.rankUserList().size() > 1) update_RivalList();
    else requestRivals();
}

void RankBattle15_Main::setCoolTime() {
    m_cmd.Refresh(m_EnterCoolTime, ArenaEntries(), m_cmdSprite, m_priceObj, m_priceText, [this] { return get_ResetCntGoBell(); },
                  cmdPriceOnPos);
}

// The price lookup takes the resets still left, not those used: an allowance of 5 with 2 used
// today passes 3. Gives 0 when the shop row or the VIP row is missing.
int32_t RankBattle15_Main::get_ResetCntGoBell() const {
    const TableDataManager& tables = TableDataManager::instance();
    const ShopTableData* shop = tables.get_ShopTableData(ShopType::RsRk15Cnt);
    const VIPTableData* vip = tables.get_VIPTableData(UserMain::instance().VIPLv());
    if (!shop || !vip) return 0;
    return shop->get_ResetNum(vip->resetRankBattle15() - Arena15().todayResetBattleCnt());
}

void RankBattle15_Main::Update() {
    const float dt = eng::Engine::instance().deltaTime();
    if (m_cmd.Tick(dt)) setCoolTime();
    RankBattle15Manager& arena = Arena15();
    const eng::DateTime now = TimeManager::GameNow();
    // The stored deadline is passed through NextReset and written back before the time left is
    // taken, so the countdown below works from the updated value.
    arena.rankResetTime(rankbattle::NextReset(arena.rankResetTime(), now, DefineClass::RANKBATTLE15RESET_DAY));
    const eng::TimeSpan left = arena.rankResetTime() - now;
    const int days = int(left.totalDays());
    // totalHours covers the whole span, so full days are taken off: 2 days and 5 hours are 53
    // hours, and 53 - 48 leaves 5.
    const int hours = int(left.totalHours()) - days * 24;
    if (days < 1)
        ui::SetText(m_LeftTimeText, StringFormat(TextDataShared::StatInfoText[19], hours, left.minutes(), left.seconds()));
    else
        ui::SetText(m_LeftTimeText, StringFormat("{0}{1}  {2:D2}:{3:D2}:{4:D2}", days, TextData::TimeText.get(8), hours,
                                                 left.minutes(), left.seconds()));
}

// The first three tabs add their menu without dismissing this screen; the ranking and the shop
// dismiss it first. Any other index is ignored.
void RankBattle15_Main::click_Tab(int tab) {
    UIManager& ui = UIManager::instance();
    switch (tab) {
        case 0: ui.addUIMenu(UI_InfoType::RankBattle15_Rule); return;
        case 1: ui.addUIMenu(UI_InfoType::RankBattle15_RankReward); return;
        case 2: ui.addUIMenu(UI_InfoType::RankBattle15_BattleHistory); return;
        case 3:
            ui.Dismiss_UI();
            ui.Open<UI_Ranking>({RankingTabType::RankBattle15});
            return;
        case 4:
            ui.Dismiss_UI();
            ui.Open<UI_LobbyShop>({ShopType::RankShop});
            return;
        default: return;
    }
}

// Leaves for the other arena. The reply is stored in RankBattleManager before its main screen is
// added, so that data is in place when the screen opens. Screens change only in the first handler;
// the second leaves everything as it is.
void RankBattle15_Main::BattleTab5() {
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::Enter)) return;
    net.Send_PvpEnter(ui::Reply(this, [](RankBattle15_Main&, const JsonValue& reply) {
                          RankBattleManager::instance().setRankUserBattleData(reply);
                          UIManager& ui = UIManager::instance();
                          ui.release_UI();
                          ui.addUIMenu(UI_InfoType::RankBattle_Main);
                      }),
                      [](const JsonValue&) {});
}

void RankBattle15_Main::TouchCmdBtn() {
    NetManager& net = NetManager::instance();
    // The command is inert while its own request is out.
    if (net.IsPending(NetRequest::RsRk15Cnt) || net.IsPending(NetRequest::RsRk15CTm) || net.IsPending(NetRequest::Rk15MatchPtn))
        return;
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(UserMain::instance().VIPLv());
    // A missing VIP row counts as no resets allowed.
    rankbattle::TouchCommand(*this, ArenaEntries(), vip ? vip->resetRankBattle15() : 0);
}

// The bundle lists the cooldown entry before the fight count entry in each pair: request kinds,
// senders, reply handlers. Keep that order when editing, or one reset's reply would be stored as
// the other's.
void RankBattle15_Main::resetPopResult(bool yes) {
    rankbattle::AnswerReset<RankBattle15_Main>(
        *this, yes,
        {NetRequest::RsRk15CTm, NetRequest::RsRk15Cnt, &NetManager::SendRankBattle15CoolReset, &NetManager::SendRankBattle15EnterReset,
         [](const JsonValue& reply) { Arena15().setResetCoolData(reply); }, [](const JsonValue& reply) { Arena15().setResetCntData(reply); },
         &RankBattle15_Main::setEnterNum});
}

// ---- the automatic party ----

void RankBattle15_Main::set_AutoParty() {
    // Emptied first because the filling rule below looks at which rounds are still empty and how
    // full they are.
    party1.clear();
    party2.clear();
    party3.clear();
    std::vector<const UnitData*> heroes;
    // `hero` has to stay a reference, since its address is kept in `heroes` past the loop. Heroes
    // with an evolution number of 0 are left out.
    for (const auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (hero.evolutionNum() > 0) heroes.push_back(&hero);
    // Strongest first, so round one gets the best heroes; equal power keeps the dictionary's
    // order.
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const UnitData* a, const UnitData* b) { return a->power() > b->power(); });
    const int32_t n = int32_t(heroes.size());
    // n - 1 - i is the number of heroes still to come after this one, which the filling rule uses
    // to hold some back for later rounds.
    for (int32_t i = 0; i < n; ++i)
        if (set_AutoPartyUnitTableID(heroes[size_t(i)]->unitTableID(), n - 1 - i)) break;
    // Only sends the parties. The account's saved parties change when the reply arrives, so party1
    // to party3 must stay untouched until then.
    NetManager::instance().send_SetParties(3, party1, party2, party3,
                                           ui::Reply(this, &RankBattle15_Main::ReceiveRankBattle15PartySetReceive));
}

// Fills the rounds in order, five each, but holds back the last two heroes for rounds that would
// otherwise stay empty. With 7 heroes, five go to round one; the sixth has one hero left after it
// and opens round two; the seventh has none left and opens round three, giving 5, 1, 1. With 8 the
// split is 5, 2, 1.
bool RankBattle15_Main::set_AutoPartyUnitTableID(int32_t tableId, int32_t heroesLeft) {
    if (heroesLeft == 0 && party3.empty()) {
        party3.push_back(tableId);
        return false;
    }
    if (heroesLeft <= 1 && party2.empty()) {
        party2.push_back(tableId);
        return false;
    }
    for (std::vector<int32_t>* round : {&party1, &party2, &party3})
        if (round->size() < 5) {
            round->push_back(tableId);
            return false;
        }
    // Reached only when all three rounds hold five, so with 16 or more heroes the sixteenth call
    // ends the caller's loop.
    return true;
}

// Returns a copy, and an empty list for a round outside 0 to 2.
std::vector<int32_t> RankBattle15_Main::get_PartyUnitTableList(int32_t round) const {
    switch (round) {
        case 0: return party1;
        case 1: return party2;
        case 2: return party3;
        default: return {};
    }
}

// The reply's content is not read; what was sent is taken over into the account. BringIn then
// redraws the screen and cannot start another automatic party, because m_bInit is already set.
void RankBattle15_Main::ReceiveRankBattle15PartySetReceive(const JsonValue&) {
    UserMain& account = UserMain::instance();
    for (int32_t round = 0; round < 3; ++round) account.set_PartyInfo(DungeonType::Rank15, round, get_PartyUnitTableList(round));
    rebuildOwnParties();
    BringIn();
}

// ---- lifetime ----

void RankBattle15_Main::backPopUp() {
    // Portrait assets are released before the base class closes the screen.
    for (const auto& row : m_aRivalList)
        if (RankBattle15_RivalListItem* r = row.get()) r->Release();
    UIBase::backPopUp();
}

void RankBattle15_Main::Save_UI() {
    UIBase::Save_UI();
    // The same form is kept in the member and in the save queue under this screen's type.
    m_SaveFormData = UISaveForm(uiInfoType(), 0, int32_t(SortType::Max), {}, {}, {}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void RankBattle15_Main::Load_UI() { UIBase::Load_UI(); }

// ================================================================ layouts

namespace {

using tk::Layouts;

// Node names are the contract with Awake, which looks each one up by the same string; renaming one
// here means renaming it there.
eng::Object* BuildRivalRow() {
    eng::Object* root = eng::Object::Create("RankBattle15RivalListItem");
    Layouts::SpriteNode(root, "Back", "RankBattle_RivalBack", {0.f, 0.f, 1.f}, 620, 115);
    Layouts::Node(root, "m_UnitIconTrans", {-250.f, 0.f, -1.f});
    Layouts::Label(root, "m_userName", {-180.f, 35.f, -1.f});
    Layouts::Label(root, "m_userLv", {-180.f, 5.f, -1.f});
    Layouts::Label(root, "m_RankNumText", {-180.f, -25.f, -1.f});
    Layouts::Label(root, "m_userMonFP", {-10.f, 35.f, -1.f});
    Layouts::Label(root, "m_userPoint", {-10.f, 5.f, -1.f});
    Layouts::Button(root, "m_Btn_Info", {150.f, 0.f, -1.f}, 100.f, 60.f, "ButtonText_Info");
    Layouts::Button(root, "m_Btn_Challenge", {245.f, 0.f, -1.f}, 110.f, 60.f, "ButtonText_Challenge");
    // Added last, once the children that Awake searches for exist.
    root->AddComponent<RankBattle15_RivalListItem>();
    return root;
}

// Nesting matters as well as names: BringIn looks up the command sprite and price by paths under
// m_Btn_RivalRefresh, and the row parent as m_scroll/Content/m_rivalListTrans.
eng::Object* BuildMain() {
    eng::Object* root = eng::Object::Create("RankBattle15_Main");
    Layouts::SpriteNode(root, "InfoBack", "RankBattle_InfoBack", {-365.f, -40.f, 1.f}, 280, 545);
    Layouts::Label(root, "m_RankInfoTxt", {-490.f, 200.f, -1.f});
    Layouts::Label(root, "m_RankingPoint", {-490.f, 160.f, -1.f});
    Layouts::Label(root, "m_MyPointText", {-490.f, 125.f, -1.f});
    Layouts::Label(root, "m_BattlePointTitle", {-490.f, 90.f, -1.f});
    Layouts::Label(root, "m_BattlePointText", {-390.f, 90.f, -1.f});
    Layouts::Label(root, "m_EnterNum", {-490.f, 55.f, -1.f});
    Layouts::Label(root, "m_EnterCoolTime", {-490.f, 20.f, -1.f});
    Layouts::Label(root, "m_LeftTimeText", {-490.f, -15.f, -1.f});
    Layouts::Label(root, "TxtNowRank", {-490.f, -60.f, -1.f});
    Layouts::Label(root, "TxtGoBell", {-490.f, -95.f, -1.f});
    Layouts::Label(root, "TxtGold", {-410.f, -95.f, -1.f});
    Layouts::Label(root, "TxtActPw", {-330.f, -95.f, -1.f});
    eng::Object* cmd = Layouts::Button(root, "m_Btn_RivalRefresh", {-365.f, -180.f, -1.f}, 220.f, 70.f);
    Layouts::SpriteNode(cmd, "m_cmdSprite", "ButtonText_141", {0.f, 0.f, -1.f}, 160, 40);
    eng::Object* price = Layouts::Node(cmd, "m_priceObj", {0.f, -18.f, -1.f});
    Layouts::SpriteNode(price, "PriceIcon", "CommonIcon_2", {-30.f, 0.f, 0.f}, 24, 24);
    Layouts::Label(price, "m_priceText", {-10.f, 10.f, 0.f});
    Layouts::Button(root, "m_Btn_5Battle", {-365.f, -268.f, -1.f}, 220.f, 60.f, "ButtonText_Rank5");
    const char* tabs[] = {"m_Btn_Rule", "m_Btn_RankReward", "m_Btn_BattleHistory", "m_Btn_Top100", "m_Btn_RankShop"};
    // Buttons stand 130 apart, at x -110, 20, 150, 280 and 410. The order matches the indices
    // click_Tab expects, and i also picks the sprite, RankBattle_Tab0 to RankBattle_Tab4.
    for (int i = 0; i < 5; ++i)
        Layouts::Button(root, tabs[i], {-110.f + 130.f * float(i), 205.f, -1.f}, 120.f, 50.f,
                        std::string("RankBattle_Tab") + std::to_string(i));
    eng::Object* view = Layouts::Node(root, "m_scroll", {150.f, -75.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 640.f;
    area->height = 470.f;
    eng::Object* content = Layouts::Node(view, "Content");
    area->setContent(content);
    // The offset of 30 adds to the rows' own start of 145, so the first row sits at 175 within the
    // content.
    Layouts::Node(content, "m_rivalListTrans", {0.f, 30.f, 0.f});
    root->AddComponent<RankBattle15_Main>();
    return root;
}

}  // namespace

// Registers under the same kLayout strings the classes expose; makeRivalList instantiates its rows
// by that key.
void RegisterRankBattle15MainLayouts() {
    Layouts::Register(RankBattle15_Main::kLayout, &BuildMain);
    Layouts::Register(RankBattle15_RivalListItem::kLayout, &BuildRivalRow);
}

namespace {
// Exists for its initializer, which hands over the registration function during static
// initialization; the value itself is not read here.
const bool kLayoutsAdded = AddScreenLayouts("arena15/RankBattle15Main", &RegisterRankBattle15MainLayouts);
}  // namespace
