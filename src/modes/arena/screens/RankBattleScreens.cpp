/*
 * Runs the way into the arena: a choice between two arenas, then a main screen with the player's
 * standing and a list of rivals to challenge. Replies about rank, counters and rivals are stored
 * in RankBattleManager first and drawn from there, so storing must come before opening or
 * redrawing. Rows share the manager's rival records; a challenge loads the rival's party if
 * needed, hands the rival to the manager and opens the match screen. The builders create the node
 * trees whose names the screens look up, and static initialisers register them.
 */
#include "modes/arena/screens/RankBattleScreens.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/ShopType.h"
#include "data/rows/StageTables.h"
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
#include "data/DungeonType.h"
#include "screens/heroes/UnitIconCompare.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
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
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/User_IconObj.h"

namespace {

RankBattleManager& Arena() { return RankBattleManager::instance(); }

// Snapshot of the manager's cool time and counters, taken anew on each call. Fetch it again after
// a reply changes the counters; a kept copy would go stale.
rankbattle::Entries ArenaEntries() {
    const RankBattleManager& arena = Arena();
    return {arena.BattleCoolTime(), arena.todayBattleCnt, arena.todayResetBattleCnt()};
}

// The value of a live content constant, else 1.
int32_t ConstantOr1(Con_Nomal_Idx kind) {
    // No live event data for the constant means a factor of 1, so a reward multiplied by it keeps
    // its base amount.
    const SysOpConEvtData* c = EventManager::instance().get_SysOpConEvtData(ConType::NORMAL, int32_t(kind));
    return c ? c->conVal : 1;
}

std::string LevelText(int32_t level) { return StringFormat(TextDataShared::StatInfoText[16], level); }

// Both BringIn methods call this after their own hide_BotBtn(false), so the value passed here is
// the one that stands once the screen is up.
void ShowTop() {
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_ActPw);
    ui.hide_BotBtn(true);
}

}  // namespace

// ================================================================ arena choice (166)

void RankBattle_Select::BringIn() {
    // Parts, bindings and texts are set up on the first opening alone; the top bar is set on every
    // opening, because another screen may have changed it.
    UIBase::BringIn();
    UIManager::instance().hide_BotBtn(false);
    if (!m_bInit) {
        m_bInit = true;
        eng::Object* root = object();
        BtnRank5Enter = ui::Part<tk::TouchItem>(root, "BtnRank5Enter");
        BtnRank15Enter = ui::Part<tk::TouchItem>(root, "BtnRank15Enter");
        TxtTitle5 = ui::Part<tk::TextMesh>(root, "TxtTitle5");
        TxtInfo5 = ui::Part<tk::TextMesh>(root, "TxtInfo5");
        TxtRewardTitle5 = ui::Part<tk::TextMesh>(root, "TxtRewardTitle5");
        TxtTitle15 = ui::Part<tk::TextMesh>(root, "TxtTitle15");
        TxtInfo15 = ui::Part<tk::TextMesh>(root, "TxtInfo15");
        TxtRewardTitle15 = ui::Part<tk::TextMesh>(root, "TxtRewardTitle15");
        Reward5Tr = ui::Part(root, "Reward5Tr");
        // The reward icons' parents sit under Reward15Obj, so the lookup needs the full path.
        // Their order matches the kinds array in setRewards.
        Reward15Tr = {ui::Part(root, "Reward15Obj/Reward15Tr0"), ui::Part(root, "Reward15Obj/Reward15Tr1")};
        LockObj = ui::Part(root, "LockObj");
        TxtLockLevel = ui::Part<tk::TextMesh>(root, "LockObj/TxtLockLevel");
        Reward15Obj = ui::Part(root, "Reward15Obj");
        ui::Bind(BtnRank5Enter, this, &RankBattle_Select::OnClick_Rank5Enter);
        ui::Bind(BtnRank15Enter, this, &RankBattle_Select::OnClick_Rank15Enter);
        ui::SetText(TxtTitle5, TextData::UIInfoText.get(52));
        ui::SetText(TxtInfo5, TextData::RankBattleUIText.get(18));
        ui::SetText(TxtRewardTitle5, TextData::RankBattleUIText.get(21));
        ui::SetText(TxtTitle15, TextData::UIInfoText.get(57));
        ui::SetText(TxtInfo15, TextData::RankBattleUIText.get(19));
        ui::SetText(TxtRewardTitle15, TextData::RankBattleUIText.get(21));
        setRewards();
    }
    ShowTop();
}

// Creates icons on the reward nodes, so it belongs to one-time setup: running it again would ask
// for a second set on the same parents.
void RankBattle_Select::setRewards() {
    UIManager& ui = UIManager::instance();
    const int32_t m5 = ConstantOr1(Con_Nomal_Idx::RANK_REWARD);
    if (Item_IconObj* icon = ui.MakeItemIconObj(Reward5Tr.get(), eng::Vector3::zero())) {
        icon->set_IconData(MoneyType::ActPw, 0);
        // Ten per unit of the live constant: without an event the icon shows 10, with a constant
        // of 3 it shows 30. The cast comes before the product so that it is computed in 64 bits.
        icon->set_HaveNum(int64_t(m5) * 10);
    }
    const int32_t m15 = ConstantOr1(Con_Nomal_Idx::RK15_REWARD);
    const MoneyType kinds[2] = {MoneyType::ActPw, MoneyType::WtBell};
    for (size_t i = 0; i < 2 && i < Reward15Tr.size(); ++i)
        if (Item_IconObj* icon = ui.MakeItemIconObj(Reward15Tr[i].get(), eng::Vector3::zero())) {
            icon->set_IconData(kinds[i], 0);
            icon->set_HaveNum(int64_t(m15) * 10);
        }
    // Strictly below, so a player exactly at PVP15_LEVEL is let in. OnClick_Rank15Enter uses the
    // same test; change both together.
    const bool locked = UserMain::instance().playerLv() < DefineClass::PVP15_LEVEL;
    ui::Show(LockObj, locked);
    ui::SetText(TxtLockLevel, LevelText(DefineClass::PVP15_LEVEL));
    // The reward icons and the lock occupy the same spot in the layout, so exactly one of the two
    // is shown.
    ui::Show(Reward15Obj, !locked);
}

void RankBattle_Select::OnClick_Rank5Enter() {
    // A second tap while the enter request is still out is ignored, which keeps it from being sent
    // twice.
    if (NetManager::instance().IsPending(NetRequest::Enter)) return;
    NetManager::instance().Send_PvpEnter(ui::Reply(this, &RankBattle_Select::reciveRankBattleData), [](const JsonValue&) {});
}

void RankBattle_Select::reciveRankBattleData(const JsonValue& reply) {
    // The data must be stored before the main screen opens, since its BringIn reads rank, counters
    // and rival count from the manager at once.
    Arena().setRankUserBattleData(reply);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::RankBattle_Main);
}

void RankBattle_Select::OnClick_Rank15Enter() {
    // The level is read again at the tap, so the answer follows the player's current level and not
    // the lock drawn earlier. Too low a level gives a timed message and sends nothing.
    if (UserMain::instance().playerLv() < DefineClass::PVP15_LEVEL) {
        PopUpManager::instance().addTimePopDialog(StringFormat(TextData::PopUpText.get(4), DefineClass::PVP15_LEVEL));
        return;
    }
    NetManager::instance().Send_RankBattle15Enter(&RankBattle15Manager::setRankUserBattle15DataOpenUI);
}

// ================================================================ rival row

void RankBattle_RivalListItem::Awake() {
    eng::Object* root = object();
    m_UnitIconTrans = ui::Part(root, "m_UnitIconTrans");
    m_NameText = ui::Part<tk::TextMesh>(root, "m_NameText");
    m_LevelText = ui::Part<tk::TextMesh>(root, "m_LevelText");
    m_RankText = ui::Part<tk::TextMesh>(root, "m_RankText");
    m_PowerText = ui::Part<tk::TextMesh>(root, "m_PowerText");
    m_Btn_Challenge = ui::Part<tk::TouchItem>(root, "m_Btn_Challenge");
    ui::Bind(m_Btn_Challenge, this, &RankBattle_RivalListItem::click_ChallengeBtn);
}

// Takes shared ownership of the rival and redraws the row. Passing null just drops the record and
// leaves the old texts and icon in place, so the caller has to hide the row, as update_RivalList
// does.
void RankBattle_RivalListItem::setRankUserData(std::shared_ptr<RankUserData> rival) {
    // The test compares pointers, not contents: a record changed in place is not redrawn when it
    // is set again. Setting null in between forces the redraw.
    if (rival == m_pData) return;
    m_pData = std::move(rival);
    if (!m_pData) return;
    const RankUserData* rival_ = m_pData.get();
    set_LoadImg();
    ui::SetText(m_NameText, rival_->NkNm);
    ui::SetText(m_LevelText, LevelText(rival_->UserLv));
    ui::SetText(m_RankText, StringFormat(TextDataShared::StatInfoText[12], std::string_view("Rank"), rival_->RkNum));
    ui::SetText(m_PowerText, StringFormat(TextDataShared::StatInfoText[12], TextData::RankBattleUIText.get(7), rival_->MonFP));
}

// Needs m_pData to be set, as its icon and frame ids are read without a check. The icon widget is
// made once and reused; on later calls its previous asset is released before the new one is
// loaded.
void RankBattle_RivalListItem::set_LoadImg() {
    if (!m_pUserInfoIcon.get())
        m_pUserInfoIcon = eng::Ref<User_IconObj>(UIManager::instance().MakeUserIconObj(m_UnitIconTrans.get(), eng::Vector3::zero()));
    else
        m_pUserInfoIcon.get()->Release_Asset();
    if (User_IconObj* icon = m_pUserInfoIcon.get()) icon->set_UserIcon(m_pData->RepMonIdx, m_pData->FrmIdx);
}

// Lets go of the icon's asset only. The widget and the rival record stay with the row.
void RankBattle_RivalListItem::Release() {
    if (User_IconObj* icon = m_pUserInfoIcon.get()) icon->Release_Asset();
}

void RankBattle_RivalListItem::click_ChallengeBtn() {
    if (!m_pData) return;
    if (!rankbattle::MayChallenge(ArenaEntries())) return;
    // A rival challenged before may already carry a party; then no request is needed and the match
    // screen opens directly.
    if (m_pData->haveUnitData()) {
        setRankBattleEnter();
        return;
    }
    NetManager& net = NetManager::instance();
    // The pending test goes by kind of request, not by row, so while one rival's party is loading,
    // a tap on another row does nothing either.
    if (net.IsPending(NetRequest::GetMonParties)) return;
    net.GetPartyInfo(m_pData->UserID, 0, ui::Reply(this, &RankBattle_RivalListItem::recivePartyData));
}

void RankBattle_RivalListItem::recivePartyData(const JsonValue& reply) {
    // A reply that finds the row emptied is dropped: there is no record left to store the party
    // in.
    if (!m_pData) return;
    m_pData->setUnitData(reply);
    setRankBattleEnter();
}

void RankBattle_RivalListItem::setRankBattleEnter() {
    if (!m_pData) return;
    // The manager gets the rival before the match screen is opened, so the choice is already in
    // place when that screen comes up. The current screen is dismissed first, and the top bar is
    // hidden for the match.
    Arena().battleEnemyUser(m_pData);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.hide_TopUI(true);
    ui.addUIMenu(UI_InfoType::RankBattle_GameEnter);
}

int RankUserDataCompare::Compare(const RankBattle_RivalListItem* x, const RankBattle_RivalListItem* y) {
    if (!y || !y->userData()) return -1;
    if (!x || !x->userData()) return 1;
    // The smaller rank number goes first: rank 12 against rank 40 gives -1. Comparing instead of
    // subtracting avoids integer overflow.
    const int32_t a = x->userData()->RkNum, b = y->userData()->RkNum;
    return a < b ? -1 : (a == b ? 0 : 1);
}

// ================================================================ main screen (52)

struct RankBattle_Main::EventBadges {
    EventManager::EventBadgeMap map;
};

// The badge map sits behind a pointer to a struct that is defined only in this source file. The
// destructor is defined here too, because unique_ptr needs the complete type to delete it.
RankBattle_Main::RankBattle_Main() : dic_evtIconObj(std::make_unique<EventBadges>()) {}
RankBattle_Main::~RankBattle_Main() = default;

// Builds the rows once; update_RivalList later fills, orders and hides them. A row whose layout
// cannot be instantiated is left out, so m_aRivalList can be shorter than kRows and loops should
// use its own size.
void RankBattle_Main::makeRivalList() {
    eng::Object* parent = m_rivalListTrans.get() ? m_rivalListTrans.get() : object();
    for (int i = 0; i < kRows; ++i) {
        eng::Object* row = tk::Layouts::Instantiate(RankBattle_RivalListItem::kLayout);
        if (!row) continue;
        row->SetParent(parent, false);
        // Rows run downwards from the start position: the third row, i = 2, lies two row heights
        // below the first.
        row->transform().setLocalPosition(m_rivalListStartPos - eng::Vector3{0.f, m_rivalListHei * float(i), 0.f});
        m_aRivalList.emplace_back(row->GetComponent<RankBattle_RivalListItem>());
    }
}

void RankBattle_Main::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.hide_BotBtn(false);
    // Remembered up front because m_bInit is not set until late in this method, while the choice
    // between drawing and requesting rivals still has to know whether this is the first opening.
    const bool first = !m_bInit;
    const UserMain& account = UserMain::instance();
    if (first) {
        eng::Object* root = object();
        m_Btn_Rule = ui::Part<tk::TouchItem>(root, "m_Btn_Rule");
        m_Btn_RankReward = ui::Part<tk::TouchItem>(root, "m_Btn_RankReward");
        m_Btn_BattleHistory = ui::Part<tk::TouchItem>(root, "m_Btn_BattleHistory");
        m_Btn_Top100 = ui::Part<tk::TouchItem>(root, "m_Btn_Top100");
        m_Btn_RankShop = ui::Part<tk::TouchItem>(root, "m_Btn_RankShop");
        m_Btn_RivalRefresh = ui::Part<tk::TouchItem>(root, "m_Btn_RivalRefresh");
        m_cmdSprite = ui::Part<tk::Sprite>(root, "m_Btn_RivalRefresh/m_cmdSprite");
        m_priceObj = ui::Part(root, "m_Btn_RivalRefresh/m_priceObj");
        m_priceText = ui::Part<tk::TextMesh>(root, "m_Btn_RivalRefresh/m_priceObj/m_priceText");
        m_Btn_15Battle = ui::Part<tk::TouchItem>(root, "m_Btn_15Battle");
        m_15LockObj = ui::Part(root, "m_Btn_15Battle/m_15LockObj");
        m_15LockLevel = ui::Part<tk::TextMesh>(root, "m_Btn_15Battle/m_15LockObj/m_15LockLevel");
        m_InfoText = ui::Part<tk::TextMesh>(root, "m_InfoText");
        m_RankText = ui::Part<tk::TextMesh>(root, "m_RankText");
        m_ClassText = ui::Part<tk::TextMesh>(root, "m_ClassText");
        m_PowerTitle = ui::Part<tk::TextMesh>(root, "m_PowerTitle");
        m_PowerText = ui::Part<tk::TextMesh>(root, "m_PowerText");
        m_EntryText = ui::Part<tk::TextMesh>(root, "m_EntryText");
        m_CoolTimeText = ui::Part<tk::TextMesh>(root, "m_CoolTimeText");
        m_ResetTimeText = ui::Part<tk::TextMesh>(root, "m_ResetTimeText");
        TxtNowRank = ui::Part<tk::TextMesh>(root, "TxtNowRank");
        m_GoBellText = ui::Part<tk::TextMesh>(root, "m_GoBellText");
        m_GoldText = ui::Part<tk::TextMesh>(root, "m_GoldText");
        m_ActPwText = ui::Part<tk::TextMesh>(root, "m_ActPwText");
        m_rankMarkTrans = ui::Part(root, "m_rankMarkTrans");
        m_scroll = ui::Part<tk::ScrollArea>(root, "m_scroll");
        m_rivalListTrans = ui::Part(root, "m_scroll/Content/m_rivalListTrans");
        makeRivalList();
        const std::pair<const char*, int> tabs[] = {{"m_Btn_Rule", 0}, {"m_Btn_RankReward", 1}, {"m_Btn_BattleHistory", 2},
                                                    {"m_Btn_Top100", 3}, {"m_Btn_RankShop", 4}};
        // The index is the case number in click_Tab, so the table and the switch must agree. The
        // init-capture gives each handler its own copy, as a structured binding cannot be captured
        // directly in C++17.
        for (const auto& [name, index] : tabs)
            ui::Bind(ui::Find<tk::TouchItem>(root, name), this, [tab = index](RankBattle_Main& s) { s.click_Tab(tab); });
        ui::Bind(m_Btn_RivalRefresh, this, &RankBattle_Main::TouchCmdBtn);
        ui::Bind(m_Btn_15Battle, this, &RankBattle_Main::BattleTab15);
        TutoManager& tuto = TutoManager::instance();
        tuto.TutoReservationStart("Rank_First_Enter");
        // Registers the refresh button under kTutoTarget so the tutorial can refer to it by that
        // key.
        if (m_Btn_RivalRefresh.get()) tuto.BtnAdd(kTutoTarget, m_Btn_RivalRefresh.get()->object());
        const bool locked = account.playerLv() < DefineClass::PVP15_LEVEL;
        ui::Show(m_15LockObj, locked);
        // The level rule for this button rests on its enabled state: BattleTab15 itself checks
        // just for a pending request.
        if (tk::TouchItem* b = m_Btn_15Battle.get()) b->setEnabled(!locked);
        ui::SetText(m_15LockLevel, LevelText(DefineClass::PVP15_LEVEL));
    }
    ShowTop();
    RankBattleManager& arena = Arena();
    ui::SetText(m_InfoText, StringFormat(TextData::RankBattleUIText.get(17), 5));
    const int32_t rank = arena.myRankData().RkNum;
    ui::SetText(m_RankText, std::to_string(rank));
    ui::SetText(m_PowerTitle, TextData::RankBattleUIText.get(7));
    // Sums the saved arena party. Ids without an owned hero add nothing, so heroes of 1200 and 900
    // beside one unmatched id give 2100.
    int64_t power = 0;
    for (int32_t id : account.get_PartyInfo(DungeonType::Rank, 0))
        if (const UnitData* hero = account.get_UnitData(id)) power += hero->power();
    ui::SetText(m_PowerText, std::to_string(power));
    ui::SetText(m_ClassText, arena.getRankClassUIStr(rank));
    // The rank may have changed since the last opening, so the mark is rebuilt each time. The
    // reference is cleared right after the destroy; if the manager then returns no mark, it does
    // not keep pointing at the old object.
    if (eng::Object* old = m_pMarkIcon.get()) eng::Object::Destroy(old);
    m_pMarkIcon = eng::Ref<eng::Object>();
    if (eng::Object* mark = arena.getRankMarkObj(rank)) {
        mark->SetParent(m_rankMarkTrans.get() ? m_rankMarkTrans.get() : object(), false);
        mark->transform().setLocalPosition(eng::Vector3::zero());
        m_pMarkIcon = eng::Ref<eng::Object>(mark);
    }
    setCoolTime();
    setEntryText();
    // The first opening with at most one rival in the manager asks the server for a list. Later
    // openings draw whatever is held, even a short list, so coming back to the screen does not
    // trigger a new request.
    if (arena.getRankUserBattleListCount() > 1 || !first) update_RivalList();
    else requestRivals();
    ui::SetText(TxtNowRank, TextData::RankBattleUIText.get(20));
    // A rank without a tier row leaves the three reward texts blank.
    const UserBattleTableData* tier = arena.tierOf(rank);
    ui::SetText(m_GoBellText, tier ? std::to_string(tier->GoBell) : std::string());
    ui::SetText(m_GoldText, tier ? std::to_string(tier->Gold) : std::string());
    ui::SetText(m_ActPwText, tier ? std::to_string(tier->ActPw) : std::string());
    m_bInit = true;
    EventManager& events = EventManager::instance();
    // Both event calls pass the same map, which lives as long as the screen and so carries over
    // from one opening to the next.
    events.set_SysOpEventDicIcon({Con_Nomal_Idx::RANK_ENTERCNT}, dic_evtIconObj->map, object(), {234.f, 216.f, -30.f},
                                 tk::TextAnchor::MiddleCenter, eng::Vector3::one());
    events.set_SysOpEventDicImgIcon({Con_Nomal_Idx::RANK_REWARD}, dic_evtIconObj->map, object(), {-319.f, 220.f, -30.f},
                                    tk::TextAnchor::MiddleCenter, eng::Vector3::one());
}

// The inner format joins today's count and the daily maximum; the outer one puts the label in
// front. It is also handed to AnswerReset as the way to redraw this text.
void RankBattle_Main::setEntryText() {
    ui::SetText(m_EntryText,
                StringFormat(TextDataShared::StatInfoText[8], TextData::UnitUIText.get(33),
                             StringFormat(TextDataShared::StatInfoText[11], Arena().todayBattleCnt,
                                          DefineClass::Max_DayUserBattleCnt)));
}

// Does nothing while a match request is out. The rows are redrawn when the reply arrives, not
// here.
void RankBattle_Main::requestRivals() {
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::MatchPtn)) return;
    net.Send_getRankMatchUsers(ui::Reply(this, &RankBattle_Main::recive_RankUserList));
}

void RankBattle_Main::recive_RankUserList(const JsonValue& reply) {
    // Stored first, because update_RivalList reads the manager's list and not the reply.
    Arena().recive_RankUserList(reply);
    update_RivalList();
}

// Redraws the command button and the cool time text from a new snapshot of the counters. The price
// is passed as a function, so the tables are looked up only if Refresh calls it.
void RankBattle_Main::setCoolTime() {
    m_cmd.Refresh(m_CoolTimeText, ArenaEntries(), m_cmdSprite, m_priceObj, m_priceText, [this] { return get_ResetCntGoBell(); },
                  cmdPriceOnPos);
}

// The price depends on the VIP allowance minus the manager's reset count: an allowance of 5 and a
// count of 3 ask the shop row for number 2. If the shop row or the VIP row is missing, the result
// is 0.
int32_t RankBattle_Main::get_ResetCntGoBell() const {
    const TableDataManager& tables = TableDataManager::instance();
    const ShopTableData* shop = tables.get_ShopTableData(ShopType::RsRkCnt);
    const VIPTableData* vip = tables.get_VIPTableData(UserMain::instance().VIPLv());
    if (!shop || !vip) return 0;
    return shop->get_ResetNum(vip->resetRankBattle() - Arena().todayResetBattleCnt());
}

void RankBattle_Main::Update() {
    const float dt = eng::Engine::instance().deltaTime();
    // Tick is given the frame time and tells when the cool time display is due for a redraw; in
    // other frames the button is left alone.
    if (m_cmd.Tick(dt)) setCoolTime();
    RankBattleManager& arena = Arena();
    const eng::DateTime now = TimeManager::GameNow();
    // The stored reset time goes through NextReset and back into the manager before the remaining
    // time is taken, so the countdown below uses the updated moment.
    arena.rankResetTime(rankbattle::NextReset(arena.rankResetTime(), now, 1));
    const eng::TimeSpan left = arena.rankResetTime() - now;
    // Hours are the total, not the part left after whole days: 1 day, 2 hours and 5 minutes shows
    // 26 hours and 5 minutes.
    ui::SetText(m_ResetTimeText, StringFormat(TextDataShared::StatInfoText[19], int(left.totalHours()), left.minutes(), left.seconds()));
    TutoManager& tuto = TutoManager::instance();
    // A one-shot flag, cleared before the story check; left set, it would start the check again on
    // every frame.
    if (tuto.firstRankWin) {
        tuto.firstRankWin = false;
        tuto.TutoStoryStartCheck("R_1_0");
    }
}

// Hands the screen and a current snapshot to the shared arena helper, which takes the decision.
// Without a VIP row the reset allowance passed is 0.
void RankBattle_Main::TouchCmdBtn() {
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(UserMain::instance().VIPLv());
    rankbattle::TouchCommand(*this, ArenaEntries(), vip ? vip->resetRankBattle() : 0);
}

// Each pair lists the cool time reset first and the entry count reset second: request kind,
// sender, reply handler. Keep that order in all three, or a reply would be stored by the wrong
// setter.
void RankBattle_Main::resetPopResult(bool yes) {
    rankbattle::AnswerReset<RankBattle_Main>(
        *this, yes,
        {NetRequest::RsRkCTm, NetRequest::RsRkCnt, &NetManager::SendRankCoolReset, &NetManager::SendRankEnterReset,
         [](const JsonValue& reply) { Arena().setResetCoolData(reply); }, [](const JsonValue& reply) { Arena().setResetCntData(reply); },
         &RankBattle_Main::setEntryText});
}

// Replaces the shown rivals. They are removed from the manager and the next ones held there move
// up; when at most one is left, a new list is requested. With 10 held and 4 shown, the first
// refresh draws from the remaining 6, the second from 2.
void RankBattle_Main::set_RivalList() {
    // Set before the branch, so the sound plays when the new list is drawn, even if that has to
    // wait for the server.
    bRefreshSound = true;
    RankBattleManager& arena = Arena();
    for (const auto& row : m_aRivalList)
        if (RankBattle_RivalListItem* r = row.get()) {
            // The record is removed from the manager while the row still holds it; emptying the
            // row first would lose the pointer.
            arena.removeRankUserData(r->userData());
            r->setRankUserData(nullptr);
        }
    if (arena.getRankUserBattleListCount() > 1) update_RivalList();
    else requestRivals();
}

// Deals the manager's list out to the rows, then places the filled rows by rank. It neither
// removes rivals nor asks for any, so it can be called at any time to redraw.
void RankBattle_Main::update_RivalList() {
    if (bRefreshSound) SoundManager::instance().playFxSound(SoundIndex::skillGaugeEffectSound);
    // Cleared after use, so a redraw that does not come from a refresh stays silent.
    bRefreshSound = false;
    const auto& list = Arena().rankUserList();
    std::vector<RankBattle_RivalListItem*> rows;
    for (size_t i = 0; i < m_aRivalList.size(); ++i) {
        RankBattle_RivalListItem* row = m_aRivalList[i].get();
        if (!row) continue;
        // Rows beyond the end of the list are hidden and emptied. With 2 rivals, rows 0 and 1 are
        // filled and the others get null.
        const bool active = i < list.size();
        ui::Show(row->object(), active);
        row->setRankUserData(active ? list[i] : nullptr);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const RankBattle_RivalListItem* a, const RankBattle_RivalListItem* b) {
        return RankUserDataCompare::Compare(a, b) < 0;
    });
    // Counts filled rows only, so positions have no gaps. Rows dealt ranks 40, 12 and 25 end up
    // with 12 at the top, 25 one height below and 40 two below; the objects move while
    // m_aRivalList keeps its order.
    int shown = 0;
    for (RankBattle_RivalListItem* row : rows) {
        if (!row->userData()) continue;
        row->transform().setLocalPosition(m_rivalListStartPos - eng::Vector3{0.f, m_rivalListHei * float(shown), 0.f});
        ++shown;
    }
    if (tk::ScrollArea* area = m_scroll.get()) {
        // The content height follows the filled rows plus a margin of 10: three rows of height 115
        // would give 355. The scroll then returns to 0, as an old offset could lie beyond a
        // shorter list.
        area->contentHeight = m_rivalListHei * float(shown) + 10.f;
        area->SetScroll(0.f);
    }
}

// Tabs 0 to 2 open their screen without dismissing this one; 3 and 4 dismiss it first and open
// another screen on a chosen tab. Other indexes are ignored.
void RankBattle_Main::click_Tab(int tab) {
    UIManager& ui = UIManager::instance();
    switch (tab) {
        case 0: ui.addUIMenu(UI_InfoType::RankBattle_Rule); return;
        case 1: ui.addUIMenu(UI_InfoType::RankBattle_RankReward); return;
        case 2: ui.addUIMenu(UI_InfoType::RankBattle_BattleHistory); return;
        case 3:
            ui.Dismiss_UI();
            ui.Open<UI_Ranking>({RankingTabType::RankBattle});
            return;
        case 4:
            ui.Dismiss_UI();
            ui.Open<UI_LobbyShop>({ShopType::RankShop});
            return;
        default: return;
    }
}

void RankBattle_Main::BattleTab15() {
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::Rk15_Enter)) return;
    net.Send_RankBattle15Enter(&RankBattle15Manager::setRankUserBattle15DataOpenUI);
}

void RankBattle_Main::Release() {
    for (const auto& row : m_aRivalList)
        if (RankBattle_RivalListItem* r = row.get()) r->Release();
}

void RankBattle_Main::backPopUp() {
    // The rows' icon assets are released before the base class handles the closing.
    Release();
    UIBase::backPopUp();
}

void RankBattle_Main::Save_UI() {
    UIBase::Save_UI();
    // Assigned after the base call, so this is the form that goes into the queue. It carries the
    // screen's id and empty lists; the rivals themselves stay in the manager.
    m_SaveFormData = UISaveForm(uiInfoType(), 0, int32_t(SortType::Max), {}, {}, {}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void RankBattle_Main::Load_UI() { UIBase::Load_UI(); }

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* BuildSelect() {
    eng::Object* root = eng::Object::Create("RankBattle_Select");
    // Builds both halves with one set of names: the suffix 5 or 15 yields BtnRank5Enter and
    // BtnRank15Enter, which BringIn looks up by exactly these strings. Renaming a node here means
    // changing the lookup too.
    for (int k = 0; k < 2; ++k) {
        const std::string n = k == 0 ? "5" : "15";
        const float x = k == 0 ? -280.f : 280.f;
        Layouts::SpriteNode(root, "Back" + n, "RankBattle_SelectBack", {x, 0.f, 1.f}, 500, 560);
        Layouts::Caption(root, "TxtTitle" + n, {x, 230.f, -1.f});
        Layouts::Caption(root, "TxtInfo" + n, {x, 150.f, -1.f});
        Layouts::Caption(root, "TxtRewardTitle" + n, {x, 40.f, -1.f});
        eng::Object* b = Layouts::Button(root, "BtnRank" + n + "Enter", {x, -200.f, -1.f}, 220.f, 70.f, "ButtonText_Enter");
        (void)b;
    }
    Layouts::Node(root, "Reward5Tr", {-280.f, -50.f, -2.f});
    // Groups the two reward nodes so that setRewards can hide both at once. LockObj is placed at
    // the same x and y for the locked case.
    eng::Object* r15 = Layouts::Node(root, "Reward15Obj", {280.f, -50.f, -2.f});
    Layouts::Node(r15, "Reward15Tr0", {-60.f, 0.f, 0.f});
    Layouts::Node(r15, "Reward15Tr1", {60.f, 0.f, 0.f});
    eng::Object* lock = Layouts::Node(root, "LockObj", {280.f, -50.f, -3.f});
    Layouts::SpriteNode(lock, "LockImg", "Common_Lock", {0.f, 20.f, 0.f}, 64, 64);
    Layouts::Caption(lock, "TxtLockLevel", {0.f, -40.f, -1.f});
    root->AddComponent<RankBattle_Select>();
    return root;
}

eng::Object* BuildRivalRow() {
    eng::Object* root = eng::Object::Create("RankBattleRivalListItem");
    Layouts::SpriteNode(root, "Back", "RankBattle_RivalBack", {0.f, 0.f, 1.f}, 620, 115);
    Layouts::Node(root, "m_UnitIconTrans", {-250.f, 0.f, -1.f});
    Layouts::Label(root, "m_NameText", {-180.f, 35.f, -1.f});
    Layouts::Label(root, "m_LevelText", {-180.f, 0.f, -1.f});
    Layouts::Label(root, "m_RankText", {20.f, 35.f, -1.f});
    Layouts::Label(root, "m_PowerText", {20.f, 0.f, -1.f});
    eng::Object* b = Layouts::Button(root, "m_Btn_Challenge", {230.f, 0.f, -1.f}, 140.f, 70.f, "ButtonText_Challenge");
    (void)b;
    // Added after the child nodes, so they already exist when Awake looks them up.
    root->AddComponent<RankBattle_RivalListItem>();
    return root;
}

eng::Object* BuildMain() {
    eng::Object* root = eng::Object::Create("RankBattle_Main");
    // The player's side on the left, the rivals on the right, both below the top bar (the view is
    // 1024 × 640 around the centre, the bar takes its top 80).
    Layouts::SpriteNode(root, "InfoBack", "RankBattle_InfoBack", {-365.f, -40.f, 1.f}, 280, 545);
    // The panel above spans x from -505 to -225 and y from -312.5 to 232.5, which keeps it under
    // the top bar, whose lower edge is at 240. The labels start at x = -490, 15 inside its left
    // edge.
    Layouts::Node(root, "m_rankMarkTrans", {-365.f, 180.f, -1.f});
    Layouts::Label(root, "m_RankText", {-490.f, 118.f, -1.f});
    Layouts::Label(root, "m_ClassText", {-490.f, 90.f, -1.f});
    Layouts::Label(root, "m_PowerTitle", {-490.f, 62.f, -1.f});
    Layouts::Label(root, "m_PowerText", {-390.f, 62.f, -1.f});
    Layouts::Label(root, "m_EntryText", {-490.f, 34.f, -1.f});
    Layouts::Label(root, "m_CoolTimeText", {-490.f, 6.f, -1.f});
    Layouts::Label(root, "m_ResetTimeText", {-490.f, -22.f, -1.f});
    Layouts::Label(root, "m_InfoText", {-490.f, -50.f, -1.f});
    Layouts::Label(root, "TxtNowRank", {-490.f, -86.f, -1.f});
    Layouts::Label(root, "m_GoBellText", {-490.f, -114.f, -1.f});
    Layouts::Label(root, "m_GoldText", {-410.f, -114.f, -1.f});
    Layouts::Label(root, "m_ActPwText", {-330.f, -114.f, -1.f});
    // The command picture and the price are children of the button; BringIn finds them by the path
    // m_Btn_RivalRefresh/..., so they cannot be moved out without changing it.
    eng::Object* cmd = Layouts::Button(root, "m_Btn_RivalRefresh", {-365.f, -180.f, -1.f}, 220.f, 70.f);
    Layouts::SpriteNode(cmd, "m_cmdSprite", "ButtonText_141", {0.f, 0.f, -1.f}, 160, 40);
    eng::Object* price = Layouts::Node(cmd, "m_priceObj", {0.f, -18.f, -1.f});
    Layouts::SpriteNode(price, "PriceIcon", "CommonIcon_2", {-30.f, 0.f, 0.f}, 24, 24);
    Layouts::Label(price, "m_priceText", {-10.f, 10.f, 0.f});
    eng::Object* b15 = Layouts::Button(root, "m_Btn_15Battle", {-365.f, -268.f, -1.f}, 220.f, 60.f, "ButtonText_Rank15");
    eng::Object* lock = Layouts::Node(b15, "m_15LockObj", {0.f, 0.f, -2.f});
    Layouts::SpriteNode(lock, "LockImg", "Common_Lock", {-80.f, 0.f, 0.f}, 40, 40);
    Layouts::Label(lock, "m_15LockLevel", {-50.f, 10.f, 0.f});
    const char* tabs[] = {"m_Btn_Rule", "m_Btn_RankReward", "m_Btn_BattleHistory", "m_Btn_Top100", "m_Btn_RankShop"};
    // Tab centres run from x = -110 to 410 in steps of 130; at 120 wide, neighbours are 10 apart.
    // The index also picks the picture, so the order of names fixes name, picture and action
    // together.
    for (int i = 0; i < 5; ++i)
        Layouts::Button(root, tabs[i], {-110.f + 130.f * float(i), 205.f, -1.f}, 120.f, 50.f, std::string("RankBattle_Tab") + std::to_string(i));
    // The view covers x from -170 to 470 and y from -310 to 160, leaving 20 below the tabs, whose
    // lower edge is at 180.
    eng::Object* view = Layouts::Node(root, "m_scroll", {150.f, -75.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 640.f;
    area->height = 470.f;
    // The scrolled content holds the rows' parent, which puts the first row (at the list's start
    // position) at the top of the view.
    eng::Object* content = Layouts::Node(view, "Content");
    area->setContent(content);
    Layouts::Node(content, "m_rivalListTrans", {0.f, 30.f, 0.f});
    root->AddComponent<RankBattle_Main>();
    return root;
}

}  // namespace

void RegisterRankBattleScreenLayouts() {
    Layouts::Register(RankBattle_Select::kLayout, &BuildSelect);
    Layouts::Register(RankBattle_Main::kLayout, &BuildMain);
    // The row is registered like a screen because makeRivalList instantiates it by its layout key.
    Layouts::Register(RankBattle_RivalListItem::kLayout, &BuildRivalRow);
}

namespace {
// The constant exists for its initialiser: the call runs during static initialisation and hands
// over the function that registers these layouts.
const bool kLayoutsAdded = AddScreenLayouts("arena/RankBattleScreens", &RegisterRankBattleScreenLayouts);
}  // namespace

namespace {

// The six tier marks: a tier picture and its number sprite, numbered from 1 within the mark.
void RegisterRankMarkLayouts() {
    // The layout key is the path plus the mark's number, 0 to 5. The builder captures the number
    // by value because it can run after the loop has ended.
    for (int32_t mark = 0; mark <= 5; ++mark)
        tk::Layouts::RegisterDefault(std::string(RankBattleManager::kRankMarkPath) + std::to_string(mark), [mark] {
            eng::Object* root = tk::Layouts::Node(nullptr, "RankMark_" + std::to_string(mark));
            tk::Layouts::SpriteNode(root, "Mark", "RankBattle_Mark" + std::to_string(mark), {}, 90, 90);
            eng::Object* number = tk::Layouts::SpriteNode(root, "Number", "RankBattle_1", {0.f, -30.f, -1.f}, 40, 40);
            auto* icon = root->AddComponent<RankBattleIcon>();
            // The number sprite is wired in by hand here, so the icon component can reach it
            // without a lookup by name.
            icon->m_numSprite = eng::Ref<tk::Sprite>(number->GetComponent<tk::Sprite>());
            icon->startSpriteNum = 1;
            return root;
        });
}

const bool kRankMarksAdded = AddScreenLayouts("arena/RankMarks", &RegisterRankMarkLayouts);

}  // namespace
