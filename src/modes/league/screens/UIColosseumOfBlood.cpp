/*
 * Runs the league's main screen and its challenger rows, and builds both layouts in code. Entering
 * the screen sends a request whose reply fills the ColosseumOfBloodManager singleton; BringIn
 * finds the widgets once and then refills them from that manager on every showing, while Update
 * keeps the countdowns and tickets current. A fight goes through a chain: entry checks, a rival
 * search, a combat-start request, then the game-enter screen. A ticket reset runs from a
 * confirming popup to a request, and the price is deducted when the reply arrives. The node names
 * made by the builders at the end must match the paths that Awake and BringIn look up.
 */
#include "modes/league/screens/UIColosseumOfBlood.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/ShopType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/NetErrData.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/league/ChallengerData.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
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
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

namespace {

// About 84, 46, 6 on a 0 to 255 scale, a dark brown for the selected tab's caption; SetTabs gives
// the other tab white.
constexpr eng::Color kTabOnText{0.32941177f, 0.18039216f, 0.023529412f, 1.f};
// The rival search's refusal is told with this result code's text, whatever the server sent.
constexpr int32_t kNoRivalResultCode = 707;

// Shared by the challenger rows and the player's own panel, so both scores read in the same
// format.
std::string ScoreText(int32_t score) {
    return StringFormat(TextDataShared::StatInfoText[8], TextData::CounterAttackUIText.get(14), score);
}

// Reads the whole position and writes it back, so x and z keep their layout values. A null object
// is ignored, which lets callers pass the result of a lookup directly.
void SetLocalY(eng::Object* o, float y) {
    if (!o) return;
    eng::Vector3 p = o->transform().localPosition();
    p.y = y;
    o->transform().setLocalPosition(p);
}

}  // namespace

// ================================================================ challenger row

void ChallengerListItem::Awake() {
    // The paths here have to match the children made by BuildRow, including the button caption
    // that it renames to TxtBtnInfo.
    eng::Object* root = object();
    TxtRank = ui::Part<tk::TextMesh>(root, "TxtRank");
    SprRank = ui::Part<tk::Sprite>(root, "SprRank");
    m_UserIconTr = ui::Part(root, "UserIconTr");
    TxtNickName = ui::Part<tk::TextMesh>(root, "TxtNickName");
    TxtGuildName = ui::Part<tk::TextMesh>(root, "TxtGuildName");
    TxtScore = ui::Part<tk::TextMesh>(root, "TxtScore");
    TxtServerName = ui::Part<tk::TextMesh>(root, "TxtServerName");
    BtnInfo = ui::Part<tk::TouchItem>(root, "BtnInfo");
    TxtBtnInfo = ui::Part<tk::TextMesh>(root, "BtnInfo/TxtBtnInfo");
}

// The button is bound before the early return, so a row without data still has a working handler,
// and OnClickInfo returns by itself when there is none. The comparison is by pointer: an entry
// changed in place and passed again is not redrawn, so a caller with new values must pass a new
// object, as SetChallengerList does.
void ChallengerListItem::SetData(std::shared_ptr<ChallengerData> data) {
    ui::Bind(BtnInfo, this, &ChallengerListItem::OnClickInfo);
    ui::SetText(TxtBtnInfo, TextData::GuildLvText.get(14));
    if (!data || data == m_pData) return;
    m_pData = std::move(data);
    const ChallengerData& d = *m_pData;
    ui::SetText(TxtServerName, NetManager::instance().ServerName(d.serverIdx()));
    // Ranks 1 to 3 get an icon in place of the number. Both widgets are switched every time,
    // because they sit at the same spot in the row.
    const bool medal = d.leagueRank >= 1 && d.leagueRank <= 3;
    ui::Show(SprRank, medal);
    ui::Show(TxtRank, !medal);
    if (medal) {
        // The offset of 42 maps rank 1 to CommonIcon_43, rank 2 to CommonIcon_44 and rank 3 to
        // CommonIcon_45.
        ui::SetSprite(SprRank, StringFormat("CommonIcon_{0}", d.leagueRank + 42));
    } else {
        // Rank 0 is shown as a dash instead of a number.
        ui::SetText(TxtRank, d.leagueRank == 0 ? std::string("-") : std::to_string(d.leagueRank));
        // Five-digit ranks shrink to 70 percent: 9999 is drawn at full size, 10000 at 0.7. The
        // scale is written in both cases, so a row that receives new data returns to full size.
        const float scale = d.leagueRank > 9999 ? 0.7f : 1.f;
        if (tk::TextMesh* t = TxtRank.get()) t->transform().setLocalScale({scale, scale, 1.f});
    }
    // The icon is only touched when the representative id changes. The first time a widget is made
    // under UserIconTr; later the same widget is kept and its old asset is released before the new
    // picture is set.
    if (d.repMonIdx != m_nThumbnailIDX) {
        m_nThumbnailIDX = d.repMonIdx;
        if (!m_UserIcon.get())
            m_UserIcon = eng::Ref<User_IconObj>(UIManager::instance().MakeUserIconObj(m_UserIconTr.get(), eng::Vector3::zero()));
        else
            m_UserIcon.get()->Release_Asset();
        if (User_IconObj* icon = m_UserIcon.get()) icon->set_UserIcon(d.repMonIdx, d.userBorderIdx);
    }
    ui::SetText(TxtNickName, d.userNickname);
    ui::Show(TxtGuildName, !d.guildName.empty());
    ui::SetText(TxtGuildName, d.guildName.empty() ? std::string() : StringFormat(TextDataShared::StatInfoText[22], d.guildName));
    ui::SetText(TxtScore, ScoreText(d.leagueScore));
}

// Does nothing until SetData has stored an entry, since the request needs that entry's user id and
// server index.
void ChallengerListItem::OnClickInfo() {
    if (!m_pData) return;
    NetManager& net = NetManager::instance();
    // One look at a time: the team of the first asked opens.
    if (net.IsPending(NetRequest::GetMonParties)) return;
    net.GetPartyBloodInfo(m_pData->userId, m_pData->serverIdx(), ColosseumOfBloodManager::kPartyType,
                          ui::Reply(this, &ChallengerListItem::ReceivePartyInfo));
}

void ChallengerListItem::ReceivePartyInfo(const JsonValue& reply) {
    if (!m_pData) return;
    // The units from the reply go into a copy, so the entry held by this row stays as the list
    // delivered it.
    auto shown = std::make_shared<ChallengerData>(*m_pData);
    shown->serverIdx(m_pData->serverIdx());
    shown->setUnitData(reply);
    // The manager receives the copy before the info screen is added, so the data is already in
    // place when that screen opens.
    ColosseumOfBloodManager::instance().RankUiUserData(std::move(shown));
    UIManager::instance().addUIMenu(UI_InfoType::ChallengerEnemyInfo);
}

// Lets go of the icon's asset when the main screen closes through backPopUp. A row whose icon was
// not made is skipped.
void ChallengerListItem::Release() {
    if (User_IconObj* icon = m_UserIcon.get()) icon->Release_Asset();
}

// ================================================================ main screen (109)

ColosseumOfBloodManager& UIColosseumOfBlood::colosseumMng() { return ColosseumOfBloodManager::instance(); }

// The reply handler captures nothing and writes to the manager singleton, so it does not depend on
// this screen still existing. It redraws no widget; the values reach the screen when the Set
// methods next read the manager.
void UIColosseumOfBlood::Load_UI() {
    UIBase::Load_UI();
    NetManager::instance().SendBloodsEnter([](const JsonValue& reply) { ColosseumOfBloodManager::instance().SetData(reply); });
}

void UIColosseumOfBlood::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_TopUI(false);
    ui.hide_BotBtn(true);
    // Widget lookup, button binding and fixed captions happen on the first showing only. Whatever
    // depends on league data belongs below this block, where it runs on every showing.
    if (!m_bInit) {
        m_bInit = true;
        eng::Object* root = object();
        LeagueMarkTr = ui::Part(root, "LeagueMarkTr");
        TxtLeagueName = ui::Part<tk::TextMesh>(root, "TxtLeagueName");
        TxtScore = ui::Part<tk::TextMesh>(root, "TxtScore");
        TxtRank = ui::Part<tk::TextMesh>(root, "TxtRank");
        TxtWeekly = ui::Part<tk::TextMesh>(root, "TxtWeekly");
        TxtMonthly = ui::Part<tk::TextMesh>(root, "TxtMonthly");
        LeagueTable = ui::Part(root, "LeagueTable");
        for (int k = 0; k < kLeagues; ++k) {
            TxtLeagueTitleList[size_t(k)] = ui::Part<tk::TextMesh>(root, "LeagueTable/TxtLeagueTitle" + std::to_string(k));
            TxtLeagueUserCountList[size_t(k)] = ui::Part<tk::TextMesh>(root, "LeagueTable/TxtLeagueUserCount" + std::to_string(k));
        }
        ChallengerScroll = ui::Part<tk::ScrollArea>(root, "ChallengerScroll");
        ChallengerList = ui::Part(root, "ChallengerScroll/Content/ChallengerList");
        TxtEmpty = ui::Part<tk::TextMesh>(root, "TxtEmpty");
        // Index 0 is the league tab and index 1 the challenger tab. SetTabs relies on this order
        // when it decides which one is lit.
        const char* tabs[2] = {"BtnLeagueTab", "BtnChallengerTab"};
        for (size_t t = 0; t < 2; ++t) {
            BtnTabs[t] = ui::Part<tk::TouchItem>(root, tabs[t]);
            SprTabs[t] = ui::Part<tk::Sprite>(root, std::string(tabs[t]) + "/Back");
            TxtTabs[t] = ui::Part<tk::TextMesh>(root, std::string(tabs[t]) + "/Text");
        }
        PartyPosRoot = ui::Part(root, "PartyPos");
        for (int i = 0; i < kPartyPositions; ++i) PartyPosList[size_t(i)] = ui::Part(root, "PartyPos/Pos" + std::to_string(i));
        TxtPartyTitle = ui::Part<tk::TextMesh>(root, "TxtPartyTitle");
        TxtPartyPower = ui::Part<tk::TextMesh>(root, "TxtPartyPower");
        TxtNoParty = ui::Part<tk::TextMesh>(root, "TxtNoParty");
        BtnPartyChange = ui::Part<tk::TouchItem>(root, "BtnPartyChange");
        TxtPartyChange = ui::Part<tk::TextMesh>(root, "BtnPartyChange/Text");
        BtnRule = ui::Part<tk::TouchItem>(root, "BtnRule");
        TxtRule = ui::Part<tk::TextMesh>(root, "BtnRule/Text");
        BtnReward = ui::Part<tk::TouchItem>(root, "BtnReward");
        TxtReward = ui::Part<tk::TextMesh>(root, "BtnReward/Text");
        BtnRecord = ui::Part<tk::TouchItem>(root, "BtnRecord");
        TxtRecord = ui::Part<tk::TextMesh>(root, "BtnRecord/Text");
        TxtTicket = ui::Part<tk::TextMesh>(root, "TicketObj/TxtTicket");
        TxtTicketTime = ui::Part<tk::TextMesh>(root, "TicketObj/TxtTicketTime");
        BtnStart = ui::Part<tk::TouchItem>(root, "BtnStart");
        TxtStart = ui::Part<tk::TextMesh>(root, "BtnStart/Text");
        TxtStreak = ui::Part<tk::TextMesh>(root, "BtnStart/TxtStreak");
        BtnPromotion = ui::Part<tk::TouchItem>(root, "BtnPromotion");
        TxtPromotionTitle = ui::Part<tk::TextMesh>(root, "BtnPromotion/Text");
        TxtPromotion = ui::Part<tk::TextMesh>(root, "BtnPromotion/TxtSeries");
        BtnReset = ui::Part<tk::TouchItem>(root, "BtnReset");
        TxtReset = ui::Part<tk::TextMesh>(root, "BtnReset/Text");
        ResetPriceObj = ui::Part(root, "BtnReset/PriceObj");
        TxtResetPrice = ui::Part<tk::TextMesh>(root, "BtnReset/PriceObj/TxtPrice");

        ui::Bind(BtnPartyChange, this, &UIColosseumOfBlood::OnClickPartyChange);
        ui::Bind(BtnRule, this, &UIColosseumOfBlood::OnClickRule);
        ui::Bind(BtnReward, this, &UIColosseumOfBlood::OnClickReward);
        ui::Bind(BtnRecord, this, &UIColosseumOfBlood::OnClickBattleRecord);
        ui::Bind(BtnTabs[0], this, &UIColosseumOfBlood::OnClickLeagueTab);
        ui::Bind(BtnTabs[1], this, &UIColosseumOfBlood::OnClickChallengerTab);
        ui::Bind(BtnStart, this, &UIColosseumOfBlood::OnClickStartBattle);
        // The promotion button shares its handler with the start button, so a promotion fight
        // passes the same checks and sends the same requests as an ordinary one.
        ui::Bind(BtnPromotion, this, &UIColosseumOfBlood::OnClickStartBattle);
        ui::Bind(BtnReset, this, &UIColosseumOfBlood::OnClickReset);

        ui::SetText(TxtPartyTitle, TextData::ElbaText.get(11));
        ui::SetText(TxtPartyChange, TextData::PopUpText.get(112));
        ui::SetText(TxtRule, TextData::RankBattleUIText.get(8));
        ui::SetText(TxtReward, TextData::CounterAttackUIText.get(20));
        ui::SetText(TxtRecord, TextData::RankBattleUIText.get(9));
        ui::SetText(TxtTabs[0], TextData::CounterAttackUIText.get(12));
        ui::SetText(TxtTabs[1], TextData::CounterAttackUIText.get(13));
        ui::SetText(TxtEmpty, TextData::CounterAttackUIText.get(30));
    }
    // Fetched on every showing; ResetPrice tries again by itself if this lookup gave nothing.
    shopTableData = TableDataManager::instance().get_ShopTableData(ShopType::ColosseumReset);
    // The league table on every showing.
    ui::ReleaseRows(challengerItemList);
    // The flag must be set and the old challenger rows released before SetTabs, which reads both.
    isLeagueInfo = true;
    SetPlayerInfo();
    SetRewardTimes();
    SetTabs();
    SetLeagueTable();
    SetParty();
    SetTickets();
    SetBattleButtons();
    // Checked after all panels are filled, so the result popup is added over a finished screen.
    const ColosseumOfBloodManager& league = colosseumMng();
    if (league.ClsDown() == 1 || league.LeagueUpSuccess() || league.LeagueUpFail())
        ui.addUIMenu(UI_InfoType::ColosseumOfBloodLeagueResult);
}

// Recomputing here lets the countdowns run, and lets a ticket that comes due while the screen is
// open appear in the counter without a server reply.
void UIColosseumOfBlood::Update() {
    SetRewardTimes();
    SetTickets();
}

// ---- what the screen shows ----

float UIColosseumOfBlood::RankPercent(int32_t rank, int32_t total) {
    // Guards the division before the manager has any member counts; the percentage then reads 0.0.
    if (total < 1) return 0.f;
    // Single precision on purpose: 127 of 1000 reads 12.8 as the league has always shown it.
    const float scaled = float(rank) / float(total) * 1000.f;
    // Rounds up to one decimal: rank 1 of 3 gives 333.33, then 334, then 33.4. The order of
    // operations matters too. For 127 of 1000 the float product lands just above 127 and ceil
    // makes it 128, whereas multiplying before dividing would give exactly 127 and show 12.7.
    return std::ceil(scaled) / 10.f;
}

void UIColosseumOfBlood::SetPlayerInfo() {
    const ColosseumOfBloodManager& league = colosseumMng();
    // The league to show is decided by the manager from the user id and the stored league. The
    // mark and the name both use this one result, so they cannot disagree.
    const int32_t shown = league.DisplayedLeague(UserMain::instance().UserID(), league.MyLeage());
    // BringIn runs this on every showing, so the previous mark is destroyed first; otherwise marks
    // would pile up under LeagueMarkTr.
    if (eng::Object* old = m_LeagueMark.get()) eng::Object::Destroy(old);
    m_LeagueMark = eng::Ref<eng::Object>(ColosseumOfBloodManager::MakeLeagueMark(shown, LeagueMarkTr.get()));
    ui::SetText(TxtLeagueName, ColosseumOfBloodManager::LeagueName(shown));
    ui::SetText(TxtScore, ScoreText(league.LeagueRankScore()));
    // The total is summed over all entries of the member counts, so the percentage places the
    // player among everyone in them and not just within one league.
    int32_t total = 0;
    for (int32_t n : league.LeagueMemCount()) total += n;
    const float percent = RankPercent(league.LeagueRank(), total);
    const std::string rank = StringFormat(TextDataShared::StatInfoText[11], league.LeagueRank(), total);
    // The percent sign is appended outside the format string. Rank 127 of 1000 gives 12.8% here,
    // and the rank text and this part are then joined and put behind their label.
    const std::string part = StringFormat(TextDataShared::StatInfoText[55], rank, StringFormat("{0:f1}", percent) + "%");
    ui::SetText(TxtRank, StringFormat(TextDataShared::StatInfoText[8], TextData::CounterAttackUIText.get(15), part));
}

void UIColosseumOfBlood::SetRewardTimes() {
    const ColosseumOfBloodManager& league = colosseumMng();
    const TimeManager* clock = TimeManager::instance();
    // Without a clock both texts simply keep what they last showed.
    if (!clock) return;
    ui::SetText(TxtWeekly, StringFormat(TextDataShared::StatInfoText[8], TextData::CounterAttackUIText.get(16),
                                        clock->TimeLeftString(league.WeeklyRewardTime())));
    ui::SetText(TxtMonthly, StringFormat(TextDataShared::StatInfoText[8], TextData::CounterAttackUIText.get(17),
                                         clock->TimeLeftString(league.MonthlyRewardTime())));
}

// Reads isLeagueInfo and challengerItemList, so callers must update both before calling it.
void UIColosseumOfBlood::SetTabs() {
    for (size_t t = 0; t < 2; ++t) {
        // A tab is lit when its index agrees with the flag. With isLeagueInfo false, tab 0
        // compares true with false and stays off, while tab 1 compares false with false and is on.
        const bool on = (t == 0) == isLeagueInfo;
        ui::SetSprite(SprTabs[t], on ? "CommonButton_02_off" : "CommonButton_Disable");
        if (tk::TextMesh* text = TxtTabs[t].get()) text->setColor(on ? kTabOnText : eng::Color::white());
    }
    ui::Show(LeagueTable, isLeagueInfo);
    ui::Show(ChallengerScroll, !isLeagueInfo);
    // The empty notice belongs to the challenger tab; an empty row list is normal while the league
    // table is showing.
    ui::Show(TxtEmpty, !isLeagueInfo && challengerItemList.empty());
}

void UIColosseumOfBlood::SetLeagueTable() {
    const ColosseumOfBloodManager& league = colosseumMng();
    const std::vector<ColosseumOfBloodManager::Floor> floors = ColosseumOfBloodManager::FloorList();
    const std::vector<int32_t>& counts = league.LeagueMemCount();
    for (int k = 0; k < kLeagues; ++k) {
        std::string title;
        if (size_t(k) < floors.size()) {
            title = floors[size_t(k)].floorName;
            // Only the first line of the floor name fits the table's title column, so "A\nB"
            // becomes "A". A name without a line break is kept whole.
            if (const size_t cut = title.find('\n'); cut != std::string::npos) title.resize(cut);
        }
        ui::SetText(TxtLeagueTitleList[size_t(k)], title);
        // The member counts run in the opposite order to the floor list, so the index is mirrored:
        // row 0 reads the last league's count and the last row reads counts[0]. A league the
        // vector does not reach shows 0.
        const size_t at = size_t(kLeagues - 1 - k);
        ui::SetText(TxtLeagueUserCountList[size_t(k)], std::to_string(at < counts.size() ? counts[at] : 0));
    }
}

// Rebuilds the party icons from the manager's map of position to hero id and adds up their power
// on the way. The old icons are released first, because this runs on every showing.
void UIColosseumOfBlood::SetParty() {
    ui::ReleaseRows(partyList);
    UserMain& account = UserMain::instance();
    const std::map<int32_t, int32_t>& party = colosseumMng().PartyList();
    int64_t power = 0;
    for (int i = 0; i < kPartyPositions; ++i) {
        const auto it = party.find(i);
        // A missing position and an id of zero or less both mean an empty slot.
        if (it == party.end() || it->second <= 0) continue;
        const UnitData* hero = account.get_UnitData(it->second);
        if (!hero) continue;
        Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(PartyPosList[size_t(i)].get(), DefineClass::gUIZFrontPos);
        if (!icon) continue;
        icon->object()->setName("Party_" + std::to_string(hero->unitTableID()));
        icon->set_UnitData(*hero);
        partyList.emplace_back(icon);
        // Added only after the icon exists, so the total covers exactly the heroes on display. The
        // sum is 64-bit, and each hero counts its own power plus its combination points.
        power += hero->power() + hero->get_UnitCombieBattlePoint();
    }
    // Decided by the icons actually made, not by the map's size: a party whose ids match no owned
    // hero shows the no-party text.
    const bool any = !partyList.empty();
    ui::Show(PartyPosRoot, any);
    ui::Show(TxtPartyPower, any);
    ui::Show(TxtNoParty, !any);
    ui::SetText(TxtPartyPower, StringFormat(TextDataShared::StatInfoText[8], TextData::RankBattleUIText.get(7), power));
    ui::SetText(TxtNoParty, TextData::CounterAttackUIText.get(18));
}

void UIColosseumOfBlood::SetTickets() {
    ColosseumOfBloodManager& league = colosseumMng();
    // Charging comes first, so the count, the maximum check and the countdown below all see
    // tickets that have come due by now.
    league.ChargeTickets(TimeManager::GameNow());
    const std::string count = StringFormat(TextDataShared::StatInfoText[9], league.TicketCnt(), league.TicketCntMax());
    ui::SetText(TxtTicket, StringFormat(TextDataShared::StatInfoText[8], TextData::UnitUIText.get(33), count));
    // At the maximum there is nothing to count down to, so the timer is hidden and the method
    // stops after placing the counter.
    const bool counting = league.TicketCnt() < league.TicketCntMax();
    ui::Show(TxtTicketTime, counting);
    SetLocalY(ui::ObjectOf(TxtTicket), counting ? 12.56f : 1.44f);
    if (!counting) return;
    // The stored time marks the start of the running charge; the ticket is due one charge time
    // later. If the charge time were 30 minutes, a start at 10:00:00 would leave 17:45 at
    // 10:12:15.
    eng::TimeSpan left = league.TicketRemainTime().AddMinutes(DefineClass::COLOSSEUM_TICKET_CHARGE_TIME) - TimeManager::GameNow();
    // Keeps a charge that is already overdue from showing a negative countdown.
    if (left.totalSeconds() < 0) left = eng::TimeSpan();
    ui::SetText(TxtTicketTime, StringFormat(TextDataShared::StatInfoText[28], left.minutes(), left.seconds()));
}

// Turns the series results into text: 1 is a win drawn as O, 2 a loss drawn as X, and other values
// an unplayed dash.
std::string UIColosseumOfBlood::SeriesLine(const std::vector<int32_t>& slots) {
    std::string line;
    for (size_t i = 0; i < slots.size(); ++i) {
        line += slots[i] == 1 ? "O" : slots[i] == 2 ? "X" : "\u2500";
        // The separator follows the first two slots only when another slot comes after, so {1, 2,
        // 0} reads "O / X / ─" and a single {1} reads just "O".
        if (i < 2 && i + 1 < slots.size()) line += " / ";
    }
    return line;
}

// The price follows the number of resets already bought, so it can change as soon as a reset reply
// is stored. When the shop row cannot be found the result is 0.
int32_t UIColosseumOfBlood::ResetPrice() {
    if (!shopTableData) shopTableData = TableDataManager::instance().get_ShopTableData(ShopType::ColosseumReset);
    return shopTableData ? shopTableData->get_ResetNum(colosseumMng().TicketResetCnt()) : 0;
}

// Shows exactly one of three buttons that share one position: start with tickets and no promotion
// series, promotion with tickets during a series, and reset without tickets. The conditions must
// stay mutually exclusive, or the buttons would overlap.
void UIColosseumOfBlood::SetBattleButtons() {
    const ColosseumOfBloodManager& league = colosseumMng();
    ui::SetText(TxtStart, TextData::CounterAttackUIText.get(11));
    ui::SetText(TxtPromotionTitle, TextData::CounterAttackUIText.get(21));
    ui::SetText(TxtReset, StringFormat(TextData::CounterAttackUIText.get(33), league.ResetTicketCount()));
    ui::SetText(TxtResetPrice, "");
    ui::SetText(TxtPromotion, SeriesLine(league.LeagueUpResult()));
    const bool tickets = league.CheckEnoughBloodTicket();
    ui::Show(BtnStart, tickets && !league.LeagueUp());
    ui::Show(BtnPromotion, tickets && league.LeagueUp());
    ui::Show(BtnReset, !tickets);
    // The price is looked up only while the reset button is visible; otherwise the label stays
    // blank from the line above.
    if (!tickets) ui::SetText(TxtResetPrice, std::to_string(ResetPrice()));
    // A streak adds a second line to the start button, so the caption moves up to 17 to make room;
    // alone it sits near the middle at 4.
    const bool streak = league.Consecutive() != 0;
    SetLocalY(ui::ObjectOf(TxtStart), streak ? 17.f : 4.f);
    ui::Show(TxtStreak, streak);
    if (streak) ui::SetText(TxtStreak, StringFormat(TextData::CounterAttackUIText.get(31), league.Consecutive()));
}

// Replaces all challenger rows with new ones made from the manager's list. An empty list leaves no
// rows, which is what makes SetTabs show the empty notice.
void UIColosseumOfBlood::SetChallengerList() {
    ui::ReleaseRows(challengerItemList);
    const auto& list = colosseumMng().ChallengerDataList();
    if (list.empty()) return;
    int n = 0;
    for (const auto& [id, entry] : list) {
        eng::Object* row = tk::Layouts::Instantiate(ChallengerListItem::kLayout);
        if (!row) continue;
        // Counted only after the row exists, so a failed one leaves no gap in names or positions:
        // the first row sits at y 0, the second one row height lower.
        ++n;
        row->setName(std::to_string(n));
        row->SetParent(ChallengerList.get(), false);
        row->transform().setLocalPosition({0.f, -kRowHeight * float(n - 1), 0.f});
        auto* item = row->GetComponent<ChallengerListItem>();
        if (!item) continue;
        // The row receives its own copy, so it does not point into the manager's container, which
        // a later reply may refill.
        auto data = std::make_shared<ChallengerData>(entry);
        data->serverIdx(entry.serverIdx());
        item->SetData(std::move(data));
        challengerItemList.emplace_back(item);
    }
    if (tk::ScrollArea* area = ChallengerScroll.get()) {
        area->contentHeight = kRowHeight * float(list.size());
        // Returns to the start of the list, since an old offset has no meaning for the new rows.
        area->SetScroll(0.f);
    }
}

// ---- buttons ----

void UIColosseumOfBlood::OnClickPartyChange() {
    UIManager& ui = UIManager::instance();
    // This screen is dismissed before the party screen is added, unlike the rule, reward and
    // record buttons, which add theirs on top. No member is used after the dismissal.
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::ColosseumOfBloodPartySet);
}

void UIColosseumOfBlood::OnClickRule() { UIManager::instance().addUIMenu(UI_InfoType::ColosseumOfBloodRule); }
void UIColosseumOfBlood::OnClickReward() { UIManager::instance().addUIMenu(UI_InfoType::ColosseumOfBloodReward); }
void UIColosseumOfBlood::OnClickBattleRecord() { UIManager::instance().addUIMenu(UI_InfoType::ColosseumOfBloodBattleHistory); }

void UIColosseumOfBlood::OnClickLeagueTab() {
    // Pressing the lit tab does nothing. Leaving the challenger tab releases its rows, and they
    // are made again on the next visit.
    if (isLeagueInfo) return;
    ui::ReleaseRows(challengerItemList);
    isLeagueInfo = true;
    SetTabs();
}

void UIColosseumOfBlood::OnClickChallengerTab() {
    if (!isLeagueInfo) return;
    isLeagueInfo = false;
    // The rows must be built before SetTabs, or the empty notice would appear over a filled list.
    SetChallengerList();
    SetTabs();
}

bool UIColosseumOfBlood::CheckEntry() const {
    const ColosseumOfBloodManager& league = colosseumMng();
    // Refuses without a message, because SetBattleButtons shows the reset button instead of a
    // start button when tickets are short.
    if (!league.CheckEnoughBloodTicket()) return false;
    // One slot with a positive id is enough to enter; only a party with none brings up the alert.
    for (const auto& [slot, id] : league.PartyList())
        if (id > 0) return true;
    PopUpManager::instance().addAlertPopDialog(TextData::RankBattleUIText.get(15));
    return false;
}

void UIColosseumOfBlood::OnClickStartBattle() {
    NetManager& net = NetManager::instance();
    // One entry at a time: the rival search and the fight's start are out.
    if (net.IsPending(NetRequest::BloodsGetPartner) || net.IsPending(NetRequest::BloodsCombatStart)) return;
    if (!CheckEntry()) return;
    // Counts filled slots and looks for the same hero id twice; insert reports false for an id
    // already in the set. The ids 5, 0, 7, 5 give three heroes and repeated true, and the request
    // is not sent.
    int heroes = 0;
    bool repeated = false;
    std::set<int32_t> seen;
    for (const auto& [slot, id] : colosseumMng().PartyList()) {
        if (id <= 0) continue;
        ++heroes;
        repeated = repeated || !seen.insert(id).second;
    }
    if (heroes > DefineClass::gMAX_COLOSSEUM_OF_BLOOD_PARTYNUM || repeated) {
        PopUpManager::instance().addAlertPopDialog(TextData::CounterAttackUIText.get(18));
        return;
    }
    // The first handler continues the chain with the rival that was found; the second takes a
    // refusal and only shows a message, so the player can press again.
    net.SendBloodsGetPartner(ui::Reply(this, &UIColosseumOfBlood::ReceiveBloodsGetPartner),
                             ui::Reply(this, &UIColosseumOfBlood::ResultBloodsGetPartner));
}

void UIColosseumOfBlood::ResultBloodsGetPartner(const JsonValue&) {
    PopUpManager::instance().addNetResultCodePopUp(NetManager::instance().ErrText().getResultCodeMsg(kNoRivalResultCode));
}

void UIColosseumOfBlood::ReceiveBloodsGetPartner(const JsonValue& reply) {
    ColosseumOfBloodManager& league = colosseumMng();
    // The manager parses the reply first, and the rival is then read back from it. If that leaves
    // no rival the chain ends here and no fight is started.
    league.SetRivalData(reply);
    const auto& rival = league.RivalData();
    if (!rival) return;
    NetManager::instance().SendBloodsCombatStart(rival->UserID, rival->ServerIdx(),
                                                 ui::Reply(this, &UIColosseumOfBlood::ReceiveBloodsCombatStart));
}

// The last step of the entry chain; the reply's content is not used, only its arrival.
void UIColosseumOfBlood::ReceiveBloodsCombatStart(const JsonValue&) {
    UIManager& ui = UIManager::instance();
    // Saving comes before the dismissal, so it records the menus while this screen is still among
    // them.
    ui.save_UI();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::ColosseumOfBloodGameEnter);
}

void UIColosseumOfBlood::OnClickReset() {
    // Inert while a reset is out: one answer, one charge.
    if (NetManager::instance().IsPending(NetRequest::BloodsCombatTicketReset)) return;
    // This price is only for the question's text; ResetPopResult works it out again when the
    // player answers.
    const int32_t price = ResetPrice();
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "",
                  StringFormat(TextData::CounterAttackUIText.get(25), TextData::CounterAttackUIText.get(3), price),
                  ui::Reply(this, [](UIColosseumOfBlood& s, PopResult r, const PopupParam&) { s.ResetPopResult(r == PopResult::Yes); })));
}

// Any answer other than Yes arrives here as false and ends the matter without a request.
void UIColosseumOfBlood::ResetPopResult(bool yes) {
    if (!yes) return;
    NetManager& net = NetManager::instance();
    // Tested again because the popup may stay open for a while, and a reset could have been sent
    // since it was opened.
    if (net.IsPending(NetRequest::BloodsCombatTicketReset)) return;
    // The diamonds are checked before asking and taken once the server has sold the reset.
    if (!UserMain::instance().checkPlayerPoint(MoneyType::GoBell, ResetPrice())) return;
    // The price is fixed at the moment of asking, so the reply deducts the amount that was checked
    // even if ResetPrice gives another value by then.
    m_resetPrice = ResetPrice();
    net.SendBloodsCombatTicketReset(ui::Reply(this, &UIColosseumOfBlood::ReceiveTicketReset));
}

void UIColosseumOfBlood::ReceiveTicketReset(const JsonValue& reply) {
    // Adding a negative amount takes the diamonds from the local balance, using the price stored
    // with the request.
    UserMain::instance().addPlayerPoint(MoneyType::GoBell, -m_resetPrice);
    // The manager must store the new ticket state before the two redraws, which read tickets,
    // reset count and next price from it.
    colosseumMng().SetTicketReset(reply);
    SetTickets();
    SetBattleButtons();
}

// Releases the assets of the rows and party icons before the base class closes the screen.
// References whose widget is already gone yield null and are passed over.
void UIColosseumOfBlood::backPopUp() {
    for (const auto& row : challengerItemList)
        if (ChallengerListItem* r = row.get()) r->Release();
    for (const auto& ref : partyList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
    UIBase::backPopUp();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// BringIn finds a button's parts by the child names Back and Text, so renaming them here means
// changing those paths too. The caption sits at z -1, apart from the background at 0.
eng::Object* TextButton(eng::Object* parent, const std::string& name, const eng::Vector3& at, float w, float h) {
    eng::Object* b = Layouts::Button(parent, name, at, w, h);
    Layouts::SpriteNode(b, "Back", "CommonButton_02_off", {0.f, 0.f, 0.f}, int(w), int(h));
    Layouts::Caption(b, "Text", {0.f, 0.f, -1.f});
    return b;
}

// Builds one challenger row. TxtRank and SprRank share a position because SetData shows one or the
// other.
eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("ChallengerListItem");
    Layouts::SpriteNode(root, "Back", "RankBattle_RivalBack", {0.f, 0.f, 1.f}, 560, 86);
    Layouts::Caption(root, "TxtRank", {-245.f, 0.f, -1.f});
    Layouts::SpriteNode(root, "SprRank", "CommonIcon_43", {-245.f, 0.f, -1.f}, 40, 40);
    Layouts::Node(root, "UserIconTr", {-180.f, 0.f, -1.f})->transform().setLocalScale({0.7f, 0.7f, 1.f});
    // Three lines inside the row's 86: a label hangs below its position.
    Layouts::Label(root, "TxtNickName", {-130.f, 38.f, -1.f});
    Layouts::Label(root, "TxtGuildName", {-130.f, 12.f, -1.f});
    Layouts::Label(root, "TxtServerName", {-130.f, -14.f, -1.f});
    Layouts::Label(root, "TxtScore", {40.f, 38.f, -1.f});
    eng::Object* info = TextButton(root, "BtnInfo", {215.f, -10.f, -1.f}, 110.f, 50.f);
    // TextButton names its caption Text, while Awake looks for BtnInfo/TxtBtnInfo.
    info->Find("Text")->setName("TxtBtnInfo");
    // Added after the children, so the parts exist whenever Awake looks them up.
    root->AddComponent<ChallengerListItem>();
    return root;
}

eng::Object* BuildMain() {
    eng::Object* root = eng::Object::Create("ColosseumOfBlood");
    // The player on the left, the tables in the middle, the party and the fight on the right; the
    // top bar takes the view's upper 80 of its 640.
    Layouts::SpriteNode(root, "InfoBack", "RankBattle_InfoBack", {-385.f, -40.f, 1.f}, 240, 540);
    Layouts::Node(root, "LeagueMarkTr", {-385.f, 170.f, -1.f});
    Layouts::Caption(root, "TxtLeagueName", {-385.f, 100.f, -1.f});
    Layouts::Label(root, "TxtScore", {-495.f, 60.f, -1.f});
    Layouts::Label(root, "TxtRank", {-495.f, 25.f, -1.f});
    Layouts::Label(root, "TxtWeekly", {-495.f, -20.f, -1.f});
    Layouts::Label(root, "TxtMonthly", {-495.f, -55.f, -1.f});
    TextButton(root, "BtnRule", {-440.f, -150.f, -1.f}, 100.f, 50.f);
    TextButton(root, "BtnReward", {-330.f, -150.f, -1.f}, 100.f, 50.f);
    TextButton(root, "BtnRecord", {-385.f, -215.f, -1.f}, 210.f, 50.f);

    TextButton(root, "BtnLeagueTab", {-160.f, 205.f, -1.f}, 150.f, 50.f);
    TextButton(root, "BtnChallengerTab", {0.f, 205.f, -1.f}, 150.f, 50.f);
    Layouts::SpriteNode(root, "TableBack", "RankBattle_InfoBack", {-30.f, -60.f, 1.f}, 320, 470);
    eng::Object* table = Layouts::Node(root, "LeagueTable", {-30.f, 140.f, -1.f});
    // The node names carry the same index that BringIn and SetLeagueTable use, and the rows lie 70
    // apart: row 2 sits at y -140.
    for (int k = 0; k < UIColosseumOfBlood::kLeagues; ++k) {
        Layouts::Label(table, "TxtLeagueTitle" + std::to_string(k), {-140.f, -70.f * float(k), 0.f});
        Layouts::Label(table, "TxtLeagueUserCount" + std::to_string(k), {80.f, -70.f * float(k), 0.f});
    }
    eng::Object* scroll = Layouts::Scroll(root, "ChallengerScroll", "Content", {-30.f, -60.f, -1.f}, 320.f, 460.f);
    // The rows are 560 wide, so at a scale of 0.55 they take 308 and fit the 320 wide scroll area.
    Layouts::Node(scroll->Find("Content"), "ChallengerList", {0.f, 200.f, 0.f})->transform().setLocalScale({0.55f, 0.55f, 1.f});
    Layouts::Caption(root, "TxtEmpty", {-30.f, -60.f, -1.f});

    Layouts::SpriteNode(root, "PartyBack", "RankBattle_InfoBack", {330.f, 60.f, 1.f}, 340, 300);
    Layouts::Label(root, "TxtPartyTitle", {175.f, 190.f, -1.f});
    eng::Object* pos = Layouts::Node(root, "PartyPos", {200.f, 125.f, -1.f});
    // Lays the positions out five to a line, 65 apart: position 7 lands at x 130, y -65. The index
    // in the name is the key SetParty looks up in the party map.
    for (int i = 0; i < UIColosseumOfBlood::kPartyPositions; ++i)
        Layouts::Node(pos, "Pos" + std::to_string(i), {65.f * float(i % 5), -65.f * float(i / 5), 0.f})
            ->transform().setLocalScale({0.6f, 0.6f, 1.f});
    Layouts::Label(root, "TxtPartyPower", {175.f, -65.f, -1.f});
    Layouts::Caption(root, "TxtNoParty", {330.f, 60.f, -1.f});
    TextButton(root, "BtnPartyChange", {420.f, -65.f, -1.f}, 130.f, 44.f);

    // The counter sits at 12.56 over the countdown, at 1.44 alone.
    eng::Object* tickets = Layouts::Node(root, "TicketObj", {330.f, -150.f, -1.f});
    Layouts::Caption(tickets, "TxtTicket", {0.f, 12.56f, 0.f});
    Layouts::Caption(tickets, "TxtTicketTime", {0.f, -14.f, 0.f});
    // Start, promotion and reset are built at one spot with one size, since SetBattleButtons shows
    // a single one of them at a time.
    eng::Object* start = TextButton(root, "BtnStart", {330.f, -240.f, -1.f}, 240.f, 70.f);
    Layouts::Caption(start, "TxtStreak", {0.f, -18.f, -1.f});
    eng::Object* promotion = TextButton(root, "BtnPromotion", {330.f, -240.f, -1.f}, 240.f, 70.f);
    // The shared button caption is centred, so it is raised here to leave room for the series line
    // below it; the reset button does the same for its price.
    promotion->Find("Text")->transform().setLocalPosition({0.f, 17.f, -1.f});
    Layouts::Caption(promotion, "TxtSeries", {0.f, -15.f, -1.f});
    eng::Object* reset = TextButton(root, "BtnReset", {330.f, -240.f, -1.f}, 240.f, 70.f);
    reset->Find("Text")->transform().setLocalPosition({0.f, 15.f, -1.f});
    eng::Object* price = Layouts::Node(reset, "PriceObj", {0.f, -17.f, -1.f});
    Layouts::SpriteNode(price, "PriceIcon", "CommonIcon_2", {-25.f, 0.f, 0.f}, 24, 24);
    Layouts::Caption(price, "TxtPrice", {10.f, 0.f, 0.f});
    root->AddComponent<UIColosseumOfBlood>();
    return root;
}

}  // namespace

// Ties each layout key to its builder. SetChallengerList instantiates its rows through the same
// ChallengerListItem key.
void RegisterColosseumOfBloodLayouts() {
    Layouts::Register(UIColosseumOfBlood::kLayout, &BuildMain);
    Layouts::Register(ChallengerListItem::kLayout, &BuildRow);
}

namespace {
// The constant exists for its initializer: setting it hands the registration function to the
// screen layouts during static initialization, without any explicit call.
const bool kLayoutsAdded = AddScreenLayouts("league/UIColosseumOfBlood", &RegisterColosseumOfBloodLayouts);
}  // namespace
