/*
 * Runs the guild battle lobby with its opponent rows, the window with details of one opponent and
 * the popup with the coin totals. BringIn picks one of two faces, the battle window or the wait
 * for it, and in the window asks for the match list, whose reply builds the rows. Update draws the
 * countdown and rebuilds the lobby when the battle window opens or closes. The screens hand an
 * opponent on through GuildManager's enemyGuildData, which must be set before the next screen
 * opens. The last part builds the layouts by code and registers them.
 */
#include "social/guild/screens/UI_GuildBattle.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/EconomyTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/ranking/screens/UI_Ranking.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

using ui::Show;

namespace {

constexpr int kSortTypeMax = 6;
// How far m_MoveObject, with the guild card and the two value lines on it, moves right on the wait
// face.
constexpr float kWaitPanelShift = 117.f;
constexpr int kGuildChat = 3;

// Two digits at least, as the countdowns show them.
std::string D2(int v) {
    // Negative values are raised to zero, so a countdown that has run out shows 00 and no minus
    // sign. 7 gives 07, 45 stays 45 and 123 keeps its three digits.
    std::string s = std::to_string(std::max(v, 0));
    return s.size() < 2 ? "0" + s : s;
}

void Trace(const std::string& line) {
    // Uses the guild screen's hook, so one listener gets the lines of both screens.
    if (UI_Guild::onTrace) UI_Guild::onTrace(line);
}

}  // namespace

// ================================================================ row

void GuildBattleListItem::Awake() { bindParts(); }

// Finds the parts and binds both buttons, once per row. set_GuildBattleListItem calls it as well,
// so a row can be filled before its Awake has run.
void GuildBattleListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GuildInfoObj = ui::Part<GuildInfo>(r, "m_GuildInfoObj");
    m_AttackBtn = ui::Part<tk::TouchItem>(r, "m_AttackBtn");
    m_GuildInfoBtn = ui::Part<tk::TouchItem>(r, "m_GuildInfoBtn");
    m_GuildName = ui::Part<tk::TextMesh>(r, "m_GuildName");
    m_GuildBattlePoint = ui::Part<tk::TextMesh>(r, "m_GuildBattlePoint");
    m_GuildBlackCoin = ui::Part<tk::TextMesh>(r, "m_GuildBlackCoin");
    m_RankingText = ui::Part<tk::TextMesh>(r, "m_RankingText");
    m_RankingIcon = ui::Part<tk::Sprite>(r, "m_RankingIcon");
    ui::Bind(m_AttackBtn, this, &GuildBattleListItem::TouchAttackBtn);
    ui::Bind(m_GuildInfoBtn, this, &GuildBattleListItem::TouchInfoBtn);
}

// The row keeps the pointer for its two buttons. With a null guild the row's texts stay as they
// were, and touching the buttons does nothing.
void GuildBattleListItem::set_GuildBattleListItem(std::shared_ptr<GuildData> guild) {
    bindParts();
    m_GuildData = std::move(guild);
    if (!m_GuildData) return;
    const GuildData& g = *m_GuildData;
    if (GuildInfo* card = m_GuildInfoObj.get()) card->set_Data(m_GuildData);
    // The member count is put into its own text first, and the result is joined to the guild name
    // with no space added between them.
    tempStr = StringFormat("{0}{1}", g.name, StringFormat(TextData::GuildUIText.get(55), g.battleMemberCount));
    ui::SetText(m_GuildName, tempStr);
    ui::SetText(m_GuildBattlePoint, StringFormat("{0} : {1}", TextData::GuildUIText.get(13), g.totalBattlePoint));
    ui::SetText(m_GuildBlackCoin, TextData::GuildUIText.get(12));
    // Ranks 1 to 3 show a medal, all others a text in the same place, so just one of the two parts
    // is visible. Rank 1 uses CommonIcon_43 and rank 3 CommonIcon_45. Rank 4 shows 4, and rank 0
    // shows a dash.
    const bool medal = g.rankNum >= 1 && g.rankNum <= 3;
    Show(m_RankingIcon, medal);
    Show(m_RankingText, !medal);
    if (medal) ui::SetSprite(m_RankingIcon, StringFormat("CommonIcon_{0}", g.rankNum + 42));
    else ui::SetText(m_RankingText, g.rankNum == 0 ? std::string("-") : std::to_string(g.rankNum));
}

// The manager's check has the last word on whether an attack may start. If it refuses, the lobby
// stays open and enemyGuildData is unchanged.
void GuildBattleListItem::TouchAttackBtn() {
    GuildManager& guilds = GuildManager::instance();
    if (!m_GuildData || !guilds.check_GuildBattle()) return;
    // Shares the row's own guild object with the manager. The opponent therefore lives on when the
    // lobby is dismissed and its rows are released.
    guilds.enemyGuildData = m_GuildData;
    Trace("guild battle: attack " + m_GuildData->name);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::GuildBattleEnter);
}

// Unlike the attack button this does not dismiss the lobby, because the info window opens over it.
// The opponent is set first, since that window reads it when it is brought in.
void GuildBattleListItem::TouchInfoBtn() {
    if (!m_GuildData) return;
    GuildManager::instance().enemyGuildData = m_GuildData;
    Trace("guild battle: info of " + m_GuildData->name);
    UIManager::instance().addUIMenu(UI_InfoType::GuildBattleEnemyInfo);
}

// Drops the row's share of the guild. Both button handlers test for null, so a touch that comes
// later has no effect.
void GuildBattleListItem::Release() { m_GuildData.reset(); }

// ================================================================ lobby

void UI_GuildBattle::Awake() {
    m_nMaxAttackCount = DefineClass::gMax_GuildBattleCount;
    bindParts();
}

void UI_GuildBattle::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GuildTopMenu = ui::Part<GuildTopMenu>(r, "m_GuildTopMenu");
    m_MoveObject = ui::Part(r, "m_MoveObject");
    // Parts under m_MoveObject shift with the wait face. Those looked up directly on the root stay
    // where they are.
    m_GuildInfo = ui::Part<GuildInfo>(r, "m_MoveObject/m_GuildInfo");
    m_GuildBattlePointTitle = ui::Part<tk::TextMesh>(r, "m_MoveObject/m_GuildBattlePointTitle");
    m_GuildBattlePointText = ui::Part<tk::TextMesh>(r, "m_MoveObject/m_GuildBattlePointText");
    m_GuildRankingTitle = ui::Part<tk::TextMesh>(r, "m_MoveObject/m_GuildRankingTitle");
    m_GuildRankingText = ui::Part<tk::TextMesh>(r, "m_MoveObject/m_GuildRankingText");
    m_NotYetTimeObj = ui::Part(r, "m_NotYetTimeObj");
    m_GuildListObj = ui::Part(r, "m_GuildListObj");
    m_WaitGuildBattleTitleText = ui::Part<tk::TextMesh>(r, "m_NotYetTimeObj/m_WaitGuildBattleTitleText");
    m_WaitGuildBattleBlkCoCnt = ui::Part<tk::TextMesh>(r, "m_NotYetTimeObj/m_WaitGuildBattleBlkCoCnt");
    m_WaitTimeText = ui::Part<tk::TextMesh>(r, "m_NotYetTimeObj/m_WaitTimeText");
    m_WaitGuildBattleBlkCoText = ui::Part<tk::TextMesh>(r, "m_WaitGuildBattleBlkCoText");
    m_LeftCountText = ui::Part<tk::TextMesh>(r, "m_GuildListObj/m_LeftCountText");
    m_LeftTimeText = ui::Part<tk::TextMesh>(r, "m_GuildListObj/m_LeftTimeText");
    m_ListResetBtn = ui::Part<tk::TouchItem>(r, "m_GuildListObj/m_ListResetBtn");
    m_ResetPointText = ui::Part<tk::TextMesh>(r, "m_GuildListObj/m_ListResetBtn/m_ResetPointText");
    ResetTextImg = ui::Part<tk::Sprite>(r, "m_GuildListObj/m_ListResetBtn/ResetTextImg");
    // The index is part of the name, and the layout makes the places with the same kRowAnchors
    // count.
    for (int i = 0; i < kRowAnchors; ++i) m_ListItemTr[size_t(i)] = ui::Part(r, "m_GuildListObj/m_ListItemTr" + std::to_string(i));
    m_FirstTeamBtn = ui::Part<tk::TouchItem>(r, "m_FirstTeamBtn");
    m_RewardRuleBtn = ui::Part<tk::TouchItem>(r, "m_RewardRuleBtn");
    // Two buttons open the same coin popup. One stands on the root, the other inside the wait
    // panel and is shown along with it.
    m_BlkMakeInfoBtn = {ui::Part<tk::TouchItem>(r, "m_BlkMakeInfoBtn0"), ui::Part<tk::TouchItem>(r, "m_NotYetTimeObj/m_BlkMakeInfoBtn1")};
    for (int i = 0; i < 3; ++i) m_BtnArr[size_t(i)] = ui::Part<tk::TouchItem>(r, "m_BtnArr" + std::to_string(i));
}

void UI_GuildBattle::Start() {
    bindParts();
    ui::Bind(m_ListResetBtn, this, &UI_GuildBattle::reset_GuildBattleEnemyList);
    ui::Bind(m_FirstTeamBtn, this, &UI_GuildBattle::OpenFirstTeamSet);
    ui::Bind(m_RewardRuleBtn, this, &UI_GuildBattle::OpenRewardRule);
    for (const eng::Ref<tk::TouchItem>& b : m_BlkMakeInfoBtn) ui::Bind(b, this, &UI_GuildBattle::OpenBlkInfo);
    for (int i = 0; i < 3; ++i)
        ui::Bind(m_BtnArr[size_t(i)], this, [i](UI_GuildBattle& s) { s.TouchBtn(static_cast<BtnType>(i)); });
}

void UI_GuildBattle::trace(const std::string& line) const { Trace(line); }

void UI_GuildBattle::refresh_BlkCoText() {
    const GuildManager& guilds = GuildManager::instance();
    // Shows the balance of the battle, looted less lost: 120 looted and 50 lost give 70. The
    // number goes below zero when more was lost than taken.
    ui::SetText(m_WaitGuildBattleBlkCoText, StringFormat(TextData::GuildUIText.get(65), guilds.lootBlk - guilds.lostBlk));
}

// Runs when the lobby is shown, and again from Update and GuildDataLoadReceive, which clear
// m_bInit first to force a full rebuild. With m_bInit still set, the rows and the card stay and
// just the face, the texts and the times are renewed. The player's guild must be loaded by now,
// since myGuildData is used without a null test.
void UI_GuildBattle::BringIn() {
    bindParts();
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_BlkCo);
    ui.hide_BotBtn(true);
    GuildManager& guilds = GuildManager::instance();
    // Keeps Update from testing the battle times while the lobby is being built. Otherwise it
    // could rebuild the lobby again while the match list is still on its way. Each path below
    // raises it again, the match list path once an answer arrives.
    m_bCheck = false;
    m_bGuildBattleTime = guilds.check_GuildBattleTime();
    // The window's length is the difference of the two hours. If it ran from hour 10 to hour 22,
    // the end would lie 12 hours after the start.
    checkEndTimeData = guilds.nextGuildBattleStartTime.AddHours(DefineClass::GuildBattleEndHour - DefineClass::GuildBattleStartHour);
    // Starts with one second already counted, so with a check interval of a second or less the
    // countdown is drawn on the next Update and the old text does not linger.
    m_fWaitRunTime = 1.f;
    Show(m_NotYetTimeObj, !m_bGuildBattleTime);
    Show(m_GuildListObj, m_bGuildBattleTime);
    if (m_bGuildBattleTime) {
        refresh_BlkCoText();
    } else {
        ui::SetText(m_WaitGuildBattleTitleText, TextData::GuildUIText.get(69));
        // Despite its name this text stands on the root and serves both faces. Here it is the
        // heading of the wait face, while refresh_BlkCoText puts the coin balance into it during
        // the window.
        ui::SetText(m_WaitGuildBattleBlkCoText, TextData::GuildUIText.get(0));
        ui::SetText(m_WaitGuildBattleBlkCoCnt, std::to_string(guilds.myGuildData->rankPoint()));
        // Set on the wait face alone, where the countdown runs to the start. In the window the
        // countdown uses checkEndTimeData.
        checkStartTimeData = guilds.nextGuildBattleStartTime;
    }
    // Written for both faces, so the card returns to 0 when the wait face gives way to the window.
    movePos.x = m_bGuildBattleTime ? 0.f : kWaitPanelShift;
    if (eng::Object* move = m_MoveObject.get()) move->transform().setLocalPosition(movePos);
    const GuildData& mine = *guilds.myGuildData;
    // A repeated showing sends no request and keeps the rows it has, so the time test can go on at
    // once.
    if (m_bInit) {
        m_bCheck = true;
    } else {
        m_bInit = true;
        if (GuildTopMenu* bar = m_GuildTopMenu.get()) bar->init(GuildTabType::GuildBattle);
        if (GuildInfo* card = m_GuildInfo.get()) card->set_Data(guilds.myGuildData);
        ui::SetText(m_GuildBattlePointTitle, TextData::GuildUIText.get(13));
        ui::SetText(m_GuildRankingTitle, TextData::GuildUIText.get(2));
        // There are opponents to ask for in the window alone. Either handler raises m_bCheck, so a
        // refused request does not stop the time test for good.
        if (m_bGuildBattleTime) {
            NetManager::instance().Send_GuildBattleMatchList(ui::Reply(this, &UI_GuildBattle::Receive_GuildBattleMatchList),
                                                             ui::Reply(this, &UI_GuildBattle::Receive_GuildBattleResultCode));
        } else {
            m_bCheck = true;
        }
    }
    if (GuildTopMenu* bar = m_GuildTopMenu.get()) bar->BringIn();
    ui::SetText(m_GuildBattlePointText, std::to_string(mine.totalBattlePoint));
    ui::SetText(m_GuildRankingText, std::to_string(mine.rankNum));
    trace(std::string("guild battle: ") + (m_bGuildBattleTime ? "window" : "wait") + " face");
}

// Writes the time left into the text of the face that is showing: to the end during the window, to
// the start while waiting.
void UI_GuildBattle::update_Countdown() {
    const eng::DateTime now = TimeManager::GameNow();
    if (m_bGuildBattleTime) {
        checkSpanTime = checkEndTimeData - now;
        const eng::TimeSpan& s = checkSpanTime;
        // This form has no place for days. Each part passes through D2, so a span that has run out
        // shows zeros.
        ui::SetText(m_LeftTimeText, StringFormat(TextDataShared::TimeInfoText, D2(s.hours()), D2(s.minutes()), D2(s.seconds())));
        return;
    }
    checkSpanTime = checkStartTimeData - now;
    const eng::TimeSpan& s = checkSpanTime;
    // Below one full day the short form is enough. A span of 1 day, 2 hours and 5 minutes takes
    // the long form with 1, the day word, 02, 05 and 00.
    if (s.totalDays() < 1.0) {
        tempStr = StringFormat(TextDataShared::TimeInfoText, D2(s.hours()), D2(s.minutes()), D2(s.seconds()));
    } else {
        tempStr = StringFormat(TextDataShared::TimeInfoTextDay, s.days(), TextData::TimeText.get(8), D2(s.hours()),
                               D2(s.minutes()), D2(s.seconds()));
    }
    ui::SetText(m_WaitTimeText, StringFormat(TextData::GuildUIText.get(1), tempStr));
}

// Does its work once per check interval and not on each frame. The time that runs over the
// interval is dropped when the counter goes back to zero.
void UI_GuildBattle::Update() {
    if (!isRun()) return;
    m_fWaitRunTime += eng::Engine::instance().deltaTime();
    if (m_fWaitRunTime < m_fCheckTime) return;
    m_fWaitRunTime = 0.f;
    update_Countdown();
    // The countdown above keeps running while an answer is awaited. Just the tests that could
    // rebuild or close the lobby are held back.
    if (!m_bCheck) return;
    GuildManager& guilds = GuildManager::instance();
    // The end being past means that the times held by the manager are out of date. The first time
    // this is found the guild is loaded again to get new ones. When it is found again, reloading
    // has not helped, so the lobby closes with a message.
    if (checkEndTimeData < TimeManager::GameNow()) {
        // Lowered so that the reload is asked for once and not at each interval. The BringIn that
        // follows the reply takes care of raising it.
        m_bCheck = false;
        ++m_nRecheckSeverTimeCount;
        if (m_nRecheckSeverTimeCount >= 2) {
            trace("guild battle: the window end is still past, the lobby closes");
            UIManager::instance().TouchDeviceBackBtn();
            PopUpManager::instance().addAlertPopDialog(TextData::RankBattleUIText.get(14));
        } else {
            trace("guild battle: the window end is past, the guild reloads");
            NetManager::instance().SendGuildInfo(UserMain::instance().GuildIdx(), ui::Reply(this, &UI_GuildBattle::GuildDataLoadReceive),
                                                 [](const JsonValue& data) { GuildManager::instance().GuildLoadResultReceive(data); });
        }
        return;
    }
    // The battle window has opened or closed since the lobby was built. Clearing m_bInit makes
    // BringIn build the other face in full, including the request for opponents when the window
    // has opened.
    if (guilds.check_GuildBattleTime() != m_bGuildBattleTime) {
        m_bInit = false;
        BringIn();
    }
}

void UI_GuildBattle::GuildDataLoadReceive(const JsonValue& data) {
    // The manager must take in the data first, since BringIn reads the battle times and the
    // player's guild from it.
    GuildManager::instance().GuildDataLoadReceive(data);
    m_bInit = false;
    BringIn();
}

// Each row lets go of its guild before its object is destroyed. References to rows that are
// already gone give null and are skipped.
void UI_GuildBattle::clear_Rows() {
    for (auto it = m_GuildBattleList.rbegin(); it != m_GuildBattleList.rend(); ++it)
        if (GuildBattleListItem* row = it->get()) {
            row->Release();
            eng::Object::Destroy(row->object());
        }
    m_GuildBattleList.clear();
}

// Handles the first match list and the reply to a paid list reset alike. It takes over the
// counters and totals, replaces the opponents and rows, and finally redraws the bottom line, which
// depends on the new counters.
void UI_GuildBattle::Receive_GuildBattleMatchList(const JsonValue& data) {
    GuildManager& guilds = GuildManager::instance();
    const int32_t level = JsonDecode::memberInt(data, "MyGudLv");
    if (GuildInfo* card = m_GuildInfo.get()) {
        card->SetLevel(level);
        card->SetExp(level, JsonDecode::memberInt(data, "MyGudExp"));
    }
    // The attacks left decide what the reset button does. The other two counters feed the two
    // prices: m_nResetCount that of a new list, m_nResetEnterCount that of buying attacks back.
    m_nAttackCount = JsonDecode::memberInt(data, "GudRkTk");
    m_nResetCount = JsonDecode::memberInt(data, "RsCnt");
    m_nResetEnterCount = JsonDecode::memberInt(data, "RsGudRkTk");
    // The totals are optional in the reply. A missing one keeps its last value, where a plain read
    // would overwrite it.
    if (JsonDecode::has(data, "TotDayGudP")) guilds.makeBlk = JsonDecode::memberInt(data, "TotDayGudP");
    if (JsonDecode::has(data, "TotGetGudP")) guilds.lootBlk = JsonDecode::memberInt(data, "TotGetGudP");
    if (JsonDecode::has(data, "TotLosGudP")) guilds.lostBlk = JsonDecode::memberInt(data, "TotLosGudP");
    // The manager gets the same number, because the reset button tests the manager's copy while
    // the price is worked out from m_nAttackCount.
    guilds.guildBattleCount = m_nAttackCount;
    // Type and amount belong together. If either is missing the balance is left alone.
    if (JsonDecode::has(data, "ItTp") && JsonDecode::has(data, "ItNum"))
        UserMain::instance().updateSeverPoint(static_cast<MoneyType>(JsonDecode::memberInt(data, "ItTp")),
                                              JsonDecode::memberLong(data, "ItNum"));
    // The old opponents and their rows go before the new ones are read, so a reply without a
    // usable list leaves the lobby empty and not showing stale rows.
    guilds.battleEnemyList.clear();
    clear_Rows();
    const JsonValue* list = JsonDecode::member(data, "MatchBldAlcLst");
    if (list && list->is_object()) {
        for (const auto& [key, entry] : list->items()) {
            if (!entry.is_object()) {
                // The key comes from the reply, so it is passed through TerminalSafe before it
                // reaches the log.
                platform::Log::Warning("UI_GuildBattle: match entry " + platform::TerminalSafe(key) + " is no object, skipped");
                continue;
            }
            guilds.battleEnemyList.emplace_back(entry, true);
        }
    } else if (list) {
        platform::Log::Warning("UI_GuildBattle: the match list is no object");
    }
    for (size_t i = 0; i < guilds.battleEnemyList.size(); ++i) {
        const GuildData& enemy = guilds.battleEnemyList[i];
        // An opponent without a place is left out with a warning and the loop goes on. The guild
        // stays in battleEnemyList all the same.
        if (i >= m_ListItemTr.size() || !m_ListItemTr[i].get()) {
            platform::Log::Warning("UI_GuildBattle: no row place for opponent " + std::to_string(i + 1) + ", not shown");
            continue;
        }
        eng::Object* obj = tk::Layouts::Instantiate(GuildBattleListItem::kLayout);
        if (!obj) {
            platform::Log::Error("UI_GuildBattle: no row layout");
            // Without the layout the remaining rows would fail in the same way, so the loop ends
            // here and does not log the error for each one.
            break;
        }
        obj->SetParent(m_ListItemTr[i].get(), false);
        // The place in the list comes from the parent node, so the row itself sits at its origin.
        obj->transform().setLocalPosition({0.f, 0.f, 0.f});
        obj->transform().setLocalScale({1.f, 1.f, 1.f});
        GuildBattleListItem* row = obj->GetComponent<GuildBattleListItem>();
        if (!row) continue;
        // The row gets its own copy, because battleEnemyList is cleared by the next reply. An
        // opponent picked from a row stays valid after that.
        row->set_GuildBattleListItem(std::make_shared<GuildData>(enemy));
        m_GuildBattleList.emplace_back(row);
        trace("guild battle: row " + std::to_string(i) + " " + enemy.name + " rank " + std::to_string(enemy.rankNum) +
              " power " + std::to_string(enemy.totalBattlePoint) + " defenders " + std::to_string(enemy.battleMemberCount));
    }
    reset_BotUI();
    m_bCheck = true;
    if (m_bGuildBattleTime) refresh_BlkCoText();
}

// The content of the answer is not used. What counts is that the wait is over: without raising
// m_bCheck here the lobby would stop noticing the end of the window.
void UI_GuildBattle::Receive_GuildBattleResultCode(const JsonValue& /*data*/) {
    m_bCheck = true;
    if (m_bGuildBattleTime) refresh_BlkCoText();
}

// The button has two meanings, and so two prices. With at least one attack left it sells a new
// opponent list, priced by the number of list resets. With none left it sells attacks, priced by
// the number of buy-backs. A missing shop row gives a price of 0.
int32_t UI_GuildBattle::Get_ResetPrice() const {
    const bool renew = m_nAttackCount >= 1;
    const ShopTableData* row =
        TableDataManager::instance().get_ShopTableData(renew ? ShopType::GuildBattleResetMoney : ShopType::Guild_Cnt_Reset);
    if (!row) return 0;
    return row->get_ResetNum(renew ? m_nResetCount : m_nResetEnterCount);
}

void UI_GuildBattle::reset_BotUI() {
    // The price is kept, so the popup text and the funds check use the same number that the button
    // shows. It must be worked out again whenever one of the counters changes.
    m_nResetPrice = Get_ResetPrice();
    ui::SetText(m_ResetPointText, std::to_string(m_nResetPrice));
    ui::SetText(m_LeftCountText, StringFormat("{0} : {1}", TextData::UnitUIText.get(33),
                                              StringFormat("{0}/{1}", m_nAttackCount, m_nMaxAttackCount)));
    // The picture changes at the same limit of one attack as the price, so the two agree.
    ui::SetSprite(ResetTextImg, m_nAttackCount >= 1 ? "ButtonText_141" : "ButtonText_238");
    trace("guild battle: attacks " + std::to_string(m_nAttackCount) + "/" + std::to_string(m_nMaxAttackCount) +
          " reset price " + std::to_string(m_nResetPrice) + (m_nAttackCount >= 1 ? " (new list)" : " (buy back)"));
}

// With no attacks left it asks before buying any back, and BuyBackPopResult carries on from there.
// Otherwise it asks for a new list straight away.
void UI_GuildBattle::reset_GuildBattleEnemyList() {
    NetManager& net = NetManager::instance();
    if (GuildManager::instance().guildBattleCount < 1) {
        // A buy-back is already on its way, so a second tap opens no further popup.
        if (net.IsPending(NetRequest::RsGudRkCnt)) return;
        PopUpManager::instance().addPopDialog(PopUpUI::NormalPop,
                                              PopupData(PopupType::Choise, "", StringFormat(TextData::GuildUIText.get(113), m_nResetPrice),
                                                        ui::Reply(this, &UI_GuildBattle::BuyBackPopResult)));
        return;
    }
    // Either request ends in replacing the rows, so a reset waits until both are done. This also
    // keeps a double tap from paying twice.
    if (net.IsPending(NetRequest::BldAlcMatchReset) || net.IsPending(NetRequest::BldAlcMatchPtn)) return;
    // If the funds check fails, nothing is sent and the current list stays.
    if (!UserMain::instance().checkPlayerPoint(MoneyType::GoBell, m_nResetPrice)) return;
    trace("guild battle: list reset for " + std::to_string(m_nResetPrice));
    // The reply has the same form as the first match list and goes to the same handler, which
    // replaces the old rows.
    net.Send_GuildBattleMatchListReset(ui::Reply(this, &UI_GuildBattle::Receive_GuildBattleMatchList));
}

// Answers other than Yes leave everything unchanged.
void UI_GuildBattle::BuyBackPopResult(PopResult result, const PopupParam& /*param*/) {
    if (result != PopResult::Yes) return;
    NetManager& net = NetManager::instance();
    // Tested again, because time has passed since the popup was opened and a request may have
    // started meanwhile.
    if (net.IsPending(NetRequest::RsGudRkCnt)) return;
    trace("guild battle: attack buy-back for " + std::to_string(m_nResetPrice));
    net.Send_RsGudRkCnt(ui::Reply(this, &UI_GuildBattle::Receive_RsGudRkCnt));
}

// Takes the new balance from the reply and does not subtract the price itself. The opponent rows
// stay as they are, since buying attacks does not change the list.
void UI_GuildBattle::Receive_RsGudRkCnt(const JsonValue& data) {
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, JsonDecode::memberLong(data, "GoBell"));
    m_nAttackCount = JsonDecode::memberInt(data, "GudRkTk");
    GuildManager::instance().guildBattleCount = m_nAttackCount;
    m_nResetEnterCount = JsonDecode::memberInt(data, "RsGudRkTk");
    // Once the reply brings at least one attack, this turns the button from buying back to a new
    // list, with that price and picture.
    reset_BotUI();
}

// The rules open on top of the lobby. The ranking and the battle log replace it, so the lobby is
// dismissed before they open.
void UI_GuildBattle::TouchBtn(BtnType type) {
    UIManager& ui = UIManager::instance();
    switch (type) {
        case BtnType::RuleInfo: ui.addUIMenu(UI_InfoType::GuildBattleRule); return;
        case BtnType::Top100:
            ui.Dismiss_UI();
            ui.Open<UI_Ranking>({RankingTabType::Guild});
            return;
        case BtnType::BattleLog:
            ui.Dismiss_UI();
            ui.addUIMenu(UI_InfoType::GuildBattleHistory);
            return;
    }
}

void UI_GuildBattle::OpenFirstTeamSet() { UIManager::instance().addUIMenu(UI_InfoType::GuildDefenseFirstTeamSet); }

void UI_GuildBattle::OpenRewardRule() { UIManager::instance().addUIMenu(UI_InfoType::GuildBattleUserReward); }

void UI_GuildBattle::OpenBlkInfo() { PopUpManager::instance().addPopDialog(PopUpUI::GuildBattleCoinInfoPopup, std::nullopt); }

void UI_GuildBattle::OpenChattingWindowUI() {
    // Set before the chat opens, so the chat can find the wanted channel when it starts.
    GameData::LinkChatType = kGuildChat;
    UIManager::instance().addUIMenu(UI_InfoType::ChattingUI);
}

// The entry marks the lobby as saved but holds no rows or counters.
void UI_GuildBattle::Save_UI() {
    GameData::UISaveQueue.set(UI_InfoType::GuildBattle,
                              UISaveForm(UI_InfoType::GuildBattle, 0, kSortTypeMax, {}, {}, eng::Vector3{}, {}));
}

// The saved form carries nothing to restore: the first showing after the battle builds the lobby.
void UI_GuildBattle::Load_UI() {}

void UI_GuildBattle::Release() { clear_Rows(); }

// Forgets the references without destroying any row object, which is the difference from Release.
void UI_GuildBattle::OnDestroy() { m_GuildBattleList.clear(); }

// ================================================================ opponent info window

void GuildBattleEnemyInfo::Awake() { bindParts(); }

void GuildBattleEnemyInfo::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GuildInfo = ui::Part<GuildInfo>(r, "m_GuildInfo");
    TxtMemberCountTitle = ui::Part<tk::TextMesh>(r, "TxtMemberCountTitle");
    m_DefenseMemberCountText = ui::Part<tk::TextMesh>(r, "m_DefenseMemberCountText");
    m_FirstTeamTitleText = ui::Part<tk::TextMesh>(r, "m_FirstTeamTitleText");
    m_FirstTeamTr = ui::Part(r, "m_FirstTeamTr");
    m_StartBattleBtn = ui::Part<tk::TouchItem>(r, "m_StartBattleBtn");
    m_CloseBtn = ui::Part<tk::TouchItem>(r, "m_CloseBtn");
}

// Everything below the guard happens on the first showing. A later one neither binds the buttons
// twice nor reads the opponent again, so the window stays with the guild it was opened for.
void GuildBattleEnemyInfo::BringIn() {
    bindParts();
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    ui::Bind(m_CloseBtn, this, &GuildBattleEnemyInfo::TouchClose);
    ui::Bind(m_StartBattleBtn, this, &GuildBattleEnemyInfo::TouchStart);
    // Whoever opens this window must have set enemyGuildData before, as TouchInfoBtn does. A null
    // opponent leaves the texts unset.
    set_EnemyGuildData(GuildManager::instance().enemyGuildData);
}

void GuildBattleEnemyInfo::set_EnemyGuildData(std::shared_ptr<GuildData> guild) {
    // Comes before the null test, so that a null guild also clears the old cards.
    release_Icons();
    m_GuildData = std::move(guild);
    if (!m_GuildData) return;
    const GuildData& g = *m_GuildData;
    ui::SetText(m_FirstTeamTitleText, TextData::GuildUIText.get(82));
    ui::SetText(TxtMemberCountTitle, TextData::GuildLvText.get(21));
    ui::SetText(m_DefenseMemberCountText, StringFormat(TextData::GuildLvText.get(22), g.battleMemberCount));
    if (GuildInfo* card = m_GuildInfo.get()) card->set_Data(m_GuildData);
    // Caps the cards at kShownMembers and copes with a guild that lists fewer members. With none,
    // the loop below does not run.
    const int shown = std::min(static_cast<int>(g.guildUserList.size()), kShownMembers);
    for (int i = 0; i < shown; ++i) {
        eng::Object* obj = tk::Layouts::Instantiate(GuildUnitIconObj::kLayout);
        if (!obj) {
            platform::Log::Error("GuildBattleEnemyInfo: no member card layout");
            break;
        }
        obj->SetParent(m_FirstTeamTr.get(), false);
        // Centres the cards around 0 at steps of 115, the first one on the right. Three cards
        // stand at 115, 0 and -115, two at 57.5 and -57.5.
        const float x = static_cast<float>(shown - 1) * 57.5f - 115.f * static_cast<float>(i);
        obj->transform().setLocalPosition({x, 0.f, -10.f});
        GuildUnitIconObj* card = obj->GetComponent<GuildUnitIconObj>();
        if (!card) continue;
        card->set_EnemyUnitData(std::make_shared<GuildUserData>(g.guildUserList[size_t(i)]));
        m_GuildUnitIconList.emplace_back(card);
    }
    // Just guilds marked as enemies can be attacked from here. TouchStart tests the same mark
    // again.
    Show(m_StartBattleBtn, g.bEnemy);
    Trace("guild battle: info window " + g.name + " defenders " + std::to_string(shown) + (g.bEnemy ? " attackable" : ""));
}

void GuildBattleEnemyInfo::release_Icons() {
    for (const eng::Ref<GuildUnitIconObj>& icon : m_GuildUnitIconList)
        if (GuildUnitIconObj* card = icon.get()) {
            // Each card is released before its object is destroyed, the same order as for the
            // lobby rows.
            card->Release();
            eng::Object::Destroy(card->object());
        }
    m_GuildUnitIconList.clear();
}

// The cards go first, while the window is still there, and then the UI manager releases the window
// and brings in what remains. The lobby's BringIn keeps its rows on such a return.
void GuildBattleEnemyInfo::TouchClose() {
    release_Icons();
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// Does not set enemyGuildData, because the window was filled from it in the first place. The
// manager's check is made at the moment of the touch, as the battle window may have closed while
// the details were open.
void GuildBattleEnemyInfo::TouchStart() {
    if (!m_GuildData || !m_GuildData->bEnemy || !GuildManager::instance().check_GuildBattle()) return;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::GuildBattleEnter);
}

void GuildBattleEnemyInfo::OnDestroy() { m_GuildUnitIconList.clear(); }

// ================================================================ black-coin popup

void GuildBattleCoinInfoPopup::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    // The cast makes the bound object match TouchOkButton, which belongs to the base class.
    ui::Bind(m_BackBtn, static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);
    for (int i = 0; i < 4; ++i) {
        m_TitleText[size_t(i)] = ui::Part<tk::TextMesh>(r, "m_TitleText" + std::to_string(i));
        m_BlkNumText[size_t(i)] = ui::Part<tk::TextMesh>(r, "m_BlkNumText" + std::to_string(i));
        // The four titles are neighbours in the text table, 104 to 107, in the same order as the
        // values below.
        ui::SetText(m_TitleText[size_t(i)], TextData::GuildUIText.get(104 + i));
    }
    GuildManager& guilds = GuildManager::instance();
    std::array<std::string, 4> values;
    // During the battle window the values are the totals from the last match list reply. Made 100,
    // looted 40 and lost 15 give a total of 125. The first number is widened to 64 bits, so the
    // whole sum is worked out in 64 bits and cannot overflow 32.
    if (guilds.check_GuildBattleTime()) {
        values = {std::to_string(guilds.makeBlk), std::to_string(guilds.lootBlk), std::to_string(guilds.lostBlk),
                  std::to_string(int64_t(guilds.makeBlk) + guilds.lootBlk - guilds.lostBlk)};
    } else {
        // Outside the window nothing is looted or lost, so the total equals what the guild has
        // made. The player's guild has to be loaded at this point.
        const int32_t made = guilds.myGuildData->calc_GuildPoint();
        values = {std::to_string(made), "0", "0", std::to_string(made)};
    }
    for (int i = 0; i < 4; ++i) ui::SetText(m_BlkNumText[size_t(i)], values[size_t(i)]);
    Trace("guild battle: coins made " + values[0] + " looted " + values[1] + " lost " + values[2] + " total " + values[3]);
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* Text(eng::Object* parent, const char* name, eng::Vector3 at, float size = 1.f) {
    eng::Object* o = Layouts::Label(parent, name, at);
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setCharacterSize(size);
    return o;
}

eng::Object* Centred(eng::Object* parent, const std::string& name, eng::Vector3 at, float size = 1.f) {
    eng::Object* o = Layouts::Caption(parent, name, at);
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setCharacterSize(size);
    return o;
}

// Builds one opponent row. The names are those that GuildBattleListItem looks up, so a rename has
// to be made in both places.
eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("GuildBattleListItem");
    Layouts::SpriteNode(root, "Back", "Guild_ListBack", {0.f, 0.f, 1.f}, 600, 104);
    eng::Object* card = Layouts::Node(root, "m_GuildInfoObj", {-250.f, 0.f, -1.f});
    Layouts::SpriteNode(card, "m_RankIcon", "RankBattle_16", {0.f, 0.f, -0.5f}, 64, 64);
    // GuildInfo is used here with a rank icon as its one part. The name and the points are drawn
    // by the row's own texts.
    card->AddComponent<GuildInfo>();
    // Shares its place with the rank number below. It starts hidden, and filling the row shows one
    // of the two.
    Layouts::SpriteNode(root, "m_RankingIcon", "CommonIcon_43", {-180.f, 24.f, -2.f}, 36, 36)->SetActive(false);
    Centred(root, "m_RankingText", {-180.f, 24.f, -2.f}, 0.9f);
    Text(root, "m_GuildName", {-150.f, 36.f, -2.f}, 0.9f)->AddComponent<TextReSize>()->m_nMaxWidth = 260;
    Text(root, "m_GuildBattlePoint", {-150.f, 4.f, -2.f}, 0.8f);
    Text(root, "m_GuildBlackCoin", {-150.f, -28.f, -2.f}, 0.8f);
    Layouts::Button(root, "m_GuildInfoBtn", {140.f, 0.f, -2.f}, 110.f, 56.f, "ButtonText_Info");
    Layouts::Button(root, "m_AttackBtn", {240.f, 0.f, -2.f}, 90.f, 56.f, "ButtonText_Attack");
    root->AddComponent<GuildBattleListItem>();
    return root;
}

// The view is 1024 x 640 units; the top bar covers it above y 240, the tab bar stands at y 208.
eng::Object* BuildLobby() {
    eng::Object* root = eng::Object::Create("UI_GuildBattle");
    Layouts::SpriteNode(root, "Back", "Guild_Back", {0.f, 0.f, 5.f}, 1024, 640);
    BuildGuildTopMenuPart(root);
    // Holds what has to move aside on the wait face, so BringIn can shift it all by moving one
    // node.
    eng::Object* move = Layouts::Node(root, "m_MoveObject", {0.f, 0.f, 0.f});
    BuildGuildInfoPart(move, {-385.f, -65.f, -1.f});
    Text(move, "m_GuildBattlePointTitle", {-170.f, 166.f, -1.f}, 0.9f);
    Text(move, "m_GuildBattlePointText", {-60.f, 166.f, -1.f}, 0.9f);
    Text(move, "m_GuildRankingTitle", {60.f, 166.f, -1.f}, 0.9f);
    Text(move, "m_GuildRankingText", {150.f, 166.f, -1.f}, 0.9f);
    Text(root, "m_WaitGuildBattleBlkCoText", {200.f, 166.f, -1.f}, 0.9f);
    eng::Object* list = Layouts::Node(root, "m_GuildListObj", {0.f, 0.f, 0.f});
    for (int i = 0; i < UI_GuildBattle::kRowAnchors; ++i)
        Layouts::Node(list, "m_ListItemTr" + std::to_string(i), {130.f, 90.f - 114.f * static_cast<float>(i), -1.f});
    Text(list, "m_LeftCountText", {-170.f, -262.f, -1.f}, 0.9f);
    Text(list, "m_LeftTimeText", {20.f, -262.f, -1.f}, 0.9f);
    eng::Object* reset = Layouts::Button(list, "m_ListResetBtn", {330.f, -262.f, -1.f}, 150.f, 44.f, "Guild_ButtonBack");
    Layouts::SpriteNode(reset, "ResetTextImg", "ButtonText_141", {-24.f, 0.f, -1.f}, 80, 28);
    Layouts::SpriteNode(reset, "GoBellIcon", "CommonIcon_GoBell", {30.f, 0.f, -1.f}, 24, 24);
    Text(reset, "m_ResetPointText", {46.f, 10.f, -1.f}, 0.8f);
    eng::Object* wait = Layouts::Node(root, "m_NotYetTimeObj", {0.f, 0.f, 0.f});
    Layouts::SpriteNode(wait, "WaitBack", "Guild_WaitBack", {120.f, -10.f, 1.f}, 560, 300);
    Centred(wait, "m_WaitGuildBattleTitleText", {120.f, 100.f, -1.f});
    Centred(wait, "m_WaitGuildBattleBlkCoCnt", {120.f, 20.f, -1.f}, 1.4f);
    Centred(wait, "m_WaitTimeText", {120.f, -60.f, -1.f});
    Layouts::Button(wait, "m_BlkMakeInfoBtn1", {120.f, -130.f, -1.f}, 170.f, 44.f, "ButtonText_BlkCoInfo");
    // Hidden from the start, until BringIn shows the face that fits the time.
    wait->SetActive(false);
    Layouts::Button(root, "m_BlkMakeInfoBtn0", {-385.f, -262.f, -2.f}, 170.f, 40.f, "ButtonText_BlkCoInfo");
    Layouts::Button(root, "m_FirstTeamBtn", {-180.f, -300.f, -1.f}, 130.f, 36.f, "ButtonText_FirstTeam");
    Layouts::Button(root, "m_RewardRuleBtn", {-40.f, -300.f, -1.f}, 130.f, 36.f, "ButtonText_GuildReward");
    // The pictures must stand in the order of BtnType, because the position in this array is what
    // TouchBtn gets.
    const char* menu[3] = {"ButtonText_Rule", "ButtonText_Top100", "ButtonText_BattleLog"};
    for (int i = 0; i < 3; ++i)
        Layouts::Button(root, "m_BtnArr" + std::to_string(i), {100.f + 130.f * static_cast<float>(i), -300.f, -1.f}, 120.f, 36.f, menu[i]);
    // Comes last for the same reason as on the guild screen: the parts are looked up once and must
    // exist by then.
    root->AddComponent<UI_GuildBattle>();
    return root;
}

eng::Object* BuildEnemyInfo() {
    eng::Object* root = eng::Object::Create("GuildBattleEnemyInfo");
    // In front of the screen it opens over; the mask keeps touches off that screen.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, -99.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_WindowBack", {0.f, -10.f, -100.f}, 760, 440);
    eng::Object* card = Layouts::Node(root, "m_GuildInfo", {0.f, 150.f, -101.f});
    Centred(card, "m_GuildName", {0.f, 20.f, 0.f})->AddComponent<TextReSize>()->m_nMaxWidth = 300;
    Text(card, "m_RankingBaseText", {-200.f, -14.f, 0.f}, 0.8f);
    Text(card, "m_RankingText", {-110.f, -14.f, 0.f}, 0.8f);
    Text(card, "m_TotalPowerText", {40.f, -14.f, 0.f}, 0.8f);
    Text(card, "TxtTotalPower", {130.f, -14.f, 0.f}, 0.8f);
    Layouts::SpriteNode(card, "m_RankIcon", "RankBattle_16", {-300.f, 0.f, -0.5f}, 56, 56);
    // This GuildInfo has a name, rank and power but no level or experience parts, so the same
    // component serves a smaller card.
    card->AddComponent<GuildInfo>();
    Text(root, "TxtMemberCountTitle", {-330.f, 90.f, -101.f}, 0.9f);
    Text(root, "m_DefenseMemberCountText", {-180.f, 90.f, -101.f}, 0.9f);
    Centred(root, "m_FirstTeamTitleText", {0.f, 60.f, -101.f}, 0.9f);
    eng::Object* team = Layouts::Node(root, "m_FirstTeamTr", {0.f, -50.f, -101.f});
    // The scale also shrinks the distance between the member cards, from 115 to 92.
    team->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Layouts::Button(root, "m_StartBattleBtn", {0.f, -180.f, -102.f}, 160.f, 50.f, "ButtonText_Attack");
    Layouts::Button(root, "m_CloseBtn", {345.f, 175.f, -102.f}, 56.f, 56.f, "Common_Close");
    root->AddComponent<GuildBattleEnemyInfo>();
    return root;
}

eng::Object* BuildCoinPopup() {
    eng::Object* root = eng::Object::Create("GuildBattleCoinInfoPopup");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 560, 380);
    for (int i = 0; i < 4; ++i) {
        // The lines run downwards in steps of 60: 110, 50, -10 and -70. Title and number of a line
        // share the same height.
        const float y = 110.f - 60.f * static_cast<float>(i);
        // The temporary string lives until the call has returned, so the pointer is valid while
        // the label is being made.
        Text(root, ("m_TitleText" + std::to_string(i)).c_str(), {-220.f, y + 10.f, -1.f});
        Text(root, ("m_BlkNumText" + std::to_string(i)).c_str(), {100.f, y + 10.f, -1.f});
    }
    Layouts::Button(root, "m_BackBtn", {0.f, -140.f, -1.f}, 160.f, 56.f, "ButtonText_OK");
    root->AddComponent<GuildBattleCoinInfoPopup>();
    return root;
}

}  // namespace

void RegisterGuildBattleLayouts() {
    Layouts::Register(UI_GuildBattle::kLayout, &BuildLobby);
    Layouts::Register(GuildBattleListItem::kLayout, &BuildRow);
    Layouts::Register(GuildBattleEnemyInfo::kLayout, &BuildEnemyInfo);
    // The popup's key comes from PopUpManager, so it is registered under the same path that the
    // manager works out for this popup type.
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GuildBattleCoinInfoPopup), &BuildCoinPopup);
}

namespace {
// Exists for the effect of its initializer, which hands in the registration during static
// initialization.
const bool kLayoutsAdded = AddScreenLayouts("guild/UI_GuildBattle", &RegisterGuildBattleLayouts);
}  // namespace
