/*
 * Shows three guild battle screens: the log of attacks and defences, the rewards by guild rank,
 * and each member's share of the guild's points. Each screen makes its rows from a registered row
 * layout, hands every row its data and sizes the scroll area by the rows made. The log asks the
 * server on each BringIn and filters the rows it holds without asking again; the two reward
 * screens build once from tables and guild records. The Build functions at the end name the child
 * objects that the bindParts methods look up, so names must change in both places.
 */
#include "social/guild/screens/GuildBattleLogScreens.h"

#include "social/guild/screens/GuildScreenParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/CsMath.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

using ui::Show;

namespace {

using guildparts::CellInt;
using guildparts::CellText;
using guildparts::Centred;
using guildparts::Text;
using guildparts::Trace;

// Makes one object from a registered layout under the parent and returns its component T. The
// result is null when the layout gives no object or the object has no T, and callers stop or skip
// on that. The local scale is 1, so the object takes the parent's: a hero icon under a node scaled
// 0.6 shows at 0.6.
template <class T>
T* MakeRow(const char* layout, eng::Object* parent, eng::Vector3 at) {
    eng::Object* o = tk::Layouts::Instantiate(layout);
    if (!o) return nullptr;
    o->SetParent(parent, false);
    o->transform().setLocalScale({1.f, 1.f, 1.f});
    o->transform().setLocalPosition(at);
    return o->GetComponent<T>();
}

void Back() { UIManager::instance().TouchBackUIBtn(); }

}  // namespace

// ================================================================ kill badge

void GuildBattleCountObj::Awake() { bindParts(); }

void GuildBattleCountObj::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    m_CountText = ui::Part<tk::TextMesh>(object(), "m_CountText");
    m_IconSp = ui::Part<tk::Sprite>(object(), "m_IconSp");
}

// Picks sprite, text colour and text place from the side and the result. TextPos holds the places
// in the order attack, attack with all killed, defence, defence with all killed.
void GuildBattleCountObj::set_Count(bool attack, int32_t count, bool allKill) {
    bindParts();
    tk::TextMesh* text = m_CountText.get();
    if (text) {
        text->setColor(attack ? AttackColor : DefenceColor);
        text->setText(std::to_string(count));
    }
    int sprite = 0;
    eng::Vector3 at;
    bool shown = true;
    if (attack) {
        sprite = allKill ? 110 : 111;
        at = TextPos[allKill ? 1 : 0];
    } else {
        // Zero is tested first and wins over allKill: it has its own sprite, and the number is
        // hidden. A defence with 3 kills shows sprite 112 and a 3, or sprite 271 if all were
        // killed.
        sprite = count == 0 ? 113 : allKill ? 271 : 112;
        at = TextPos[allKill ? 3 : 2];
        shown = count != 0;
    }
    ui::SetSprite(m_IconSp, StringFormat("ImageText_{0}", sprite));
    if (text) text->transform().setLocalPosition(at);
    Show(m_CountText, shown);
}

// ================================================================ log row

void GuildBattleHistoryListItem::Awake() { bindParts(); }

void GuildBattleHistoryListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_UnitIconTr = ui::Part(r, "m_UnitIconTr");
    m_HistoryText = ui::Part(r, "m_HistoryText");
    m_HistoryTimeText = ui::Part<tk::TextMesh>(r, "m_HistoryTimeText");
    m_GuildBattleCountObj = ui::Part<GuildBattleCountObj>(r, "m_GuildBattleCountObj");
    m_TypeIconSp = ui::Part<tk::Sprite>(r, "m_TypeIconSp");
}

// Destroying a row also lets go of its hero icon, which clearRows depends on, as it only destroys
// the row objects.
void GuildBattleHistoryListItem::OnDestroy() { Release(); }

// Gives the age in one unit, cut down to a whole number: days from 24 hours on, minutes below one
// hour, hours between. So 47 hours read as 1 day, 90 minutes as 1 hour and 40 seconds as 0
// minutes. The day test has to come first, because the last branch takes whatever is left as
// hours.
std::string GuildBattleHistoryListItem::TimeText(eng::TimeSpan span) {
    std::string amount;
    if (span.totalDays() >= 1.0) amount = StringFormat("{0}{1}", static_cast<int64_t>(span.totalDays()), TextData::TimeText.get(8));
    else if (span.totalHours() < 1.0) amount = StringFormat("{0}{1}", static_cast<int64_t>(span.totalMinutes()), TextData::TimeText.get(10));
    else amount = StringFormat("{0}{1}", static_cast<int64_t>(span.totalHours()), TextData::TimeText.get(9));
    return StringFormat("{0} {1}", amount, TextData::TimeText.get(12));
}

// Reads the row by fixed cell positions, the highest being 11, so the row should have passed the
// kCells check in GuildBattleLogRows. An empty row leaves the item as it was.
void GuildBattleHistoryListItem::Initialize(GuildBattleHistoryType type, const JsonValue& row) {
    bindParts();
    if (row.empty()) return;
    m_Type = type;
    const bool attack = type == GuildBattleHistoryType::Offence;
    const bool allKill = CellInt(row, 1) == 1;
    const std::string nick = CellText(row, 3);
    m_nKillCnt = CellInt(row, 7);
    m_nAddPoint = CellInt(row, 8);
    m_sEnemyGuildName = CellText(row, 10);
    eng::DateTime when;
    // A time that cannot be parsed becomes MinValue, so the row is still made, with a very large
    // age.
    m_HistoryTime = TimeManager::TryParseExact(CellText(row, 11), when) ? when : eng::DateTime::MinValue;
    if (GuildUnitIconObj* icon = MakeRow<GuildUnitIconObj>(GuildUnitIconObj::kLayout, m_UnitIconTr.get(), {0.f, 0.f, 0.f})) {
        m_UnitIcon = eng::Ref<GuildUnitIconObj>(icon);
        // The constructor takes battle power before upgrade, so cell 6 goes in ahead of cell 5;
        // the evolution is passed as 0. The record is only a means to get the hero object, which
        // the icon receives.
        const GuildUnitData hero(false, CellInt(row, 4), CellInt(row, 6), 0, CellInt(row, 5));
        icon->set_UnitData(nick, hero.unitData());
        if (eng::Object* tag = icon->m_NickBackTr.get()) tag->transform().setLocalPosition(TitlePos);
    }
    ui::SetSprite(m_TypeIconSp, StringFormat("ImageText_{0}", attack ? 108 : 109));
    std::string text;
    // An attack names the enemy guild and the points. A defence names points only if it killed
    // someone; without kills it uses a text that has the guild name alone.
    if (attack) text = StringFormat(TextData::GuildUIText.get(59), m_sEnemyGuildName, m_nAddPoint);
    else if (m_nKillCnt > 0) text = StringFormat(TextData::GuildUIText.get(60), m_sEnemyGuildName, m_nAddPoint);
    else text = StringFormat(TextData::GuildUIText.get(61), m_sEnemyGuildName);
    ui::SetLabel(m_HistoryText, text);
    if (GuildBattleCountObj* badge = m_GuildBattleCountObj.get()) badge->set_Count(attack, m_nKillCnt, allKill);
    // Without a TimeManager instance the static game time stands in, so the age can still be
    // worked out.
    const TimeManager* clock = TimeManager::instance();
    const eng::DateTime now = clock ? clock->Now() : TimeManager::GameNow();
    ui::SetText(m_HistoryTimeText, TimeText(now - m_HistoryTime));
}

// Reached both from the log's backPopUp and from OnDestroy, so it can run twice for one row.
void GuildBattleHistoryListItem::Release() {
    if (GuildUnitIconObj* icon = m_UnitIcon.get()) icon->Release();
}

// ================================================================ battle log

std::vector<std::pair<GuildBattleHistoryType, const JsonValue*>> GuildBattleLogRows(const JsonValue& data) {
    // The result points into the reply instead of copying rows, so it may be used only while the
    // reply is alive; Receive_GuildBattleHistory uses it up before it returns. Attack rows come
    // first, then defence rows.
    std::vector<std::pair<GuildBattleHistoryType, const JsonValue*>> out;
    const struct { const char* key; GuildBattleHistoryType type; } kinds[] = {
        {"AttData", GuildBattleHistoryType::Offence}, {"DefData", GuildBattleHistoryType::Defence}};
    for (const auto& kind : kinds) {
        const JsonValue* rows = JsonDecode::toList(kind.key, data);
        // A reply may lack one of the two lists; the other is still read.
        if (!rows) continue;
        // `at` counts every row from 1 and serves the warning text, while `kept` counts accepted
        // rows and serves the limit. With an empty row, a short row and a full one, the warning
        // names row 2 and `kept` ends at 1. Both start again for each list, so the limit holds per
        // side.
        size_t at = 0, kept = 0;
        for (const JsonValue& row : *rows) {
            ++at;
            if (!row.is_array() || row.empty()) continue;  // an empty row makes no row
            if (row.size() < GuildBattleHistoryListItem::kCells) {
                platform::Log::Warning(std::string("GuildBattleHistory: ") + kind.key + " row " + std::to_string(at) + " has under " +
                                       std::to_string(GuildBattleHistoryListItem::kCells) + " cells, skipped");
                continue;
            }
            // Tested after the checks on the row, so the warning appears only if a usable row is
            // really dropped.
            if (kept >= GuildBattleHistory::kMaxRows) {
                platform::Log::Warning(std::string("GuildBattleHistory: more than ") + std::to_string(GuildBattleHistory::kMaxRows) + " " +
                                       kind.key + " rows, the rest dropped");
                break;
            }
            out.emplace_back(kind.type, &row);
            ++kept;
        }
    }
    return out;
}

void GuildBattleHistory::Awake() { bindParts(); }

void GuildBattleHistory::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_ListTr = ui::Part(r, "m_Scroll/m_ListTr");
    // The scroll area has to know which node it moves; the rows are later placed under that same
    // node.
    if (tk::ScrollArea* area = m_Scroll.get()) area->setContent(m_ListTr.get());
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
    for (int i = 0; i < 3; ++i) {
        m_HistoryBtn[i] = ui::Part<tk::TouchItem>(r, "m_HistoryBtn" + std::to_string(i));
        m_HistoryBtnSprite[i] = ui::Part<tk::Sprite>(r, "m_HistoryBtn" + std::to_string(i) + "/Back");
    }
}

void GuildBattleHistory::Start() {
    bindParts();
    ui::Bind(m_OutBtn, this, [](GuildBattleHistory&) { Back(); });
    // The index is captured by value, because the loop variable is gone by the time a button is
    // tapped.
    for (int i = 0; i < 3; ++i) ui::Bind(m_HistoryBtn[i], this, [i](GuildBattleHistory& s) { s.TouchHistoryBtn(i); });
}

void GuildBattleHistory::BringIn() {
    bindParts();
    UIBase::BringIn();
    UIManager::instance().hide_TopUI(false);
    // There is no built flag here: each time the screen is shown the log is requested again, and
    // the reply replaces the old rows.
    NetManager::instance().SendGuildBattleHistory(ui::Reply(this, &GuildBattleHistory::Receive_GuildBattleHistory));
}

void GuildBattleHistory::clearRows() {
    for (const eng::Ref<GuildBattleHistoryListItem>& ref : m_HistoryList)
        if (GuildBattleHistoryListItem* row = ref.get()) eng::Object::Destroy(row->object());
    m_HistoryList.clear();
}

// Drops the old rows, makes a row for each entry, sorts them and returns to the unfiltered view.
// Clearing first keeps a second reply from doubling the list.
void GuildBattleHistory::Receive_GuildBattleHistory(const JsonValue& data) {
    clearRows();
    std::vector<GuildBattleHistoryListItem*> made;
    for (const auto& [type, row] : GuildBattleLogRows(data)) {
        auto* item = MakeRow<GuildBattleHistoryListItem>(GuildBattleHistoryListItem::kLayout, m_ListTr.get(), {0.f, 0.f, 0.f});
        if (!item) break;
        item->Initialize(type, *row);
        made.push_back(item);
    }
    // Sorting waits until Initialize has filled the rows being compared. Rows that compare equal
    // stay in the order made, attacks ahead of defences.
    std::stable_sort(made.begin(), made.end(), GuildBattleHistoryCompare());
    for (GuildBattleHistoryListItem* item : made) m_HistoryList.emplace_back(item);
    m_CurrentType = GuildBattleHistoryType::All;
    ShowHistory();
}

// Applies the current filter to the rows already made: rows that don't match are switched off, not
// destroyed, so changing the filter needs no new request.
void GuildBattleHistory::ShowHistory() {
    // Lights the button whose index equals the filter's enum value, so the enum must keep the
    // order of the buttons: attack, defence, all.
    for (int i = 0; i < 3; ++i) ui::SetSprite(m_HistoryBtnSprite[i], i == static_cast<int>(m_CurrentType) ? "CommonButton_nOn" : "CommonButton_nOff");
    int k = 0;
    std::string shown;
    for (const eng::Ref<GuildBattleHistoryListItem>& ref : m_HistoryList) {
        GuildBattleHistoryListItem* row = ref.get();
        if (!row) continue;
        const bool match = m_CurrentType == GuildBattleHistoryType::All || row->type() == m_CurrentType;
        row->object()->SetActive(match);
        if (!match) continue;
        // Placed by the count of shown rows, not by list position, which leaves no holes. With
        // attack, defence, attack and the attack filter on, the third row moves up to START_Y -
        // TERM.
        row->transform().setLocalPosition({0.f, START_Y - TERM * static_cast<float>(k), 0.f});
        shown += std::string(" [") + (row->type() == GuildBattleHistoryType::Offence ? "attack " : "defence ") +
                 row->m_sEnemyGuildName + " " + (row->m_HistoryTimeText.get() ? row->m_HistoryTimeText->text() : "") + "]";
        ++k;
    }
    if (tk::ScrollArea* area = m_Scroll.get()) {
        // The height covers the shown rows only, and the scroll goes back to the start, since the
        // old position may lie beyond a shorter list.
        area->contentHeight = TERM * static_cast<float>(k);
        area->SetScroll(0.f);
    }
    Trace("guild battle log: filter " + std::to_string(static_cast<int>(m_CurrentType)) + ", " + std::to_string(k) + " rows" + shown);
}

void GuildBattleHistory::TouchHistoryBtn(int index) {
    const GuildBattleHistoryType type = index == 0 ? GuildBattleHistoryType::Offence
                                        : index == 1 ? GuildBattleHistoryType::Defence
                                                     : GuildBattleHistoryType::All;
    // A tap on the filter already in use changes nothing, so the player keeps the scroll position.
    if (type == m_CurrentType) return;
    m_CurrentType = type;
    ShowHistory();
}

// The rows' hero icons are released before the base class closes the screen.
void GuildBattleHistory::backPopUp() {
    for (const eng::Ref<GuildBattleHistoryListItem>& ref : m_HistoryList)
        if (GuildBattleHistoryListItem* row = ref.get()) row->Release();
    UIBase::backPopUp();
}

// ================================================================ rank rewards

void GuildBattleRewardListItem::Awake() { bindParts(); }

void GuildBattleRewardListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_RankIcon = ui::Part<tk::Sprite>(r, "m_RankIcon");
    m_RankText = ui::Part<tk::TextMesh>(r, "m_RankText");
    m_GoldNumText = ui::Part<tk::TextMesh>(r, "m_GoldNumText");
    m_BlackCoinNumText = ui::Part<tk::TextMesh>(r, "m_BlackCoinNumText");
    m_BackDecoObj = ui::Part(r, "m_BackDecoObj");
}

// k is the row's place in the list and only decides the striping, with the decoration on even
// rows; the rank comes from the table.
void GuildBattleRewardListItem::set_Data(int k, int32_t rank, int32_t gold, int32_t blackCoin) {
    bindParts();
    Show(m_BackDecoObj, k % 2 == 0);
    // Ranks 1 to 3 show a medal, from CommonIcon_43 to CommonIcon_45; rank 4 and below show the
    // number. Exactly one of the two is visible.
    const bool medal = rank < 4;
    Show(m_RankIcon, medal);
    Show(m_RankText, !medal);
    if (medal) ui::SetSprite(m_RankIcon, StringFormat("CommonIcon_{0}", rank + 42));
    else ui::SetText(m_RankText, std::to_string(rank));
    ui::SetText(m_GoldNumText, std::to_string(gold));
    ui::SetText(m_BlackCoinNumText, std::to_string(blackCoin));
}

void UI_GuildBattleRankReward::Awake() { bindParts(); }

void UI_GuildBattleRankReward::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_Tr = ui::Part(r, "m_ScrollArea/m_Tr");
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->setContent(m_Tr.get());
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
    for (int i = 0; i < 3; ++i) m_TitleText[i] = ui::Part<tk::TextMesh>(r, "TopObj/m_TitleText" + std::to_string(i));
}

void UI_GuildBattleRankReward::Start() {
    bindParts();
    ui::Bind(m_OutBtn, this, [](UI_GuildBattleRankReward&) { Back(); });
}

void UI_GuildBattleRankReward::BringIn() {
    bindParts();
    UIBase::BringIn();
    // The rows come from a table and not from the server, so one build serves every later showing.
    if (m_bBuilt) return;
    m_bBuilt = true;
    int k = 0;
    for (const GuildBattleRewardData& reward : TableDataManager::instance().get_GuildBattleRewardList()) {
        auto* row = MakeRow<GuildBattleRewardListItem>(GuildBattleRewardListItem::kLayout, m_Tr.get(),
                                                       {0.f, static_cast<float>(START_Y - GAP_Y * k), 0.f});
        if (!row) break;
        row->set_Data(k, reward.rank(), reward.gold(), reward.blackCoin());
        m_Rows.emplace_back(row);
        ++k;
    }
    if (tk::ScrollArea* area = m_ScrollArea.get()) {
        // Sized by the rows actually made, with 50 units added to the total, so a loop that
        // stopped early leaves no empty stretch.
        area->contentHeight = static_cast<float>(GAP_Y * k + 50);
        area->SetScroll(0.f);
    }
    ui::SetText(m_TitleText[0], TextData::GuildUIText.get(108));
    ui::SetText(m_TitleText[1], TextData::UserPointText.get(3));
    ui::SetText(m_TitleText[2], TextData::UserPointText.get(6));
    Trace("guild battle rank rewards: " + std::to_string(k) + " rows");
}

// ================================================================ member rewards

void GuildBattleUserRewardListItem::Awake() { bindParts(); }

void GuildBattleUserRewardListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_MakeNumText = ui::Part<tk::TextMesh>(r, "m_MakeNumText");
    m_LootNumText = ui::Part<tk::TextMesh>(r, "m_LootNumText");
    m_ContributePerText = ui::Part<tk::TextMesh>(r, "m_ContributePerText");
    m_ExpectNumText = ui::Part<tk::TextMesh>(r, "m_ExpectNumText");
    m_RankNumText = ui::Part<tk::TextMesh>(r, "m_RankNumText");
    m_RankIcon = ui::Part<tk::Sprite>(r, "m_RankIcon");
    m_NickName = ui::Part<tk::TextMesh>(r, "m_NickName");
    m_UnitIconTr = ui::Part(r, "m_UnitIconTr");
    m_BackDeco = ui::Part(r, "m_BackDeco");
}

void GuildBattleUserRewardListItem::OnDestroy() { Release(); }

// Fills one row from the member's record. k is the place after sorting by contribution, so it
// doubles as the rank; the contribution has to be up to date before this call.
void GuildBattleUserRewardListItem::set_ListItem(bool battleTime, int k, std::shared_ptr<GuildUserData> member) {
    bindParts();
    m_GuildUserData = std::move(member);
    if (!m_GuildUserData) return;
    GuildUserData& m = *m_GuildUserData;
    Show(m_BackDeco, k % 2 == 0);
    ui::SetText(m_NickName, m.userNick());
    // A member without a dispatched hero keeps an empty icon place; the rest of the row is filled
    // all the same.
    if (const UnitData* hero = m.guildUnitData().unitData().get(); hero && m.guildUnitData().tableId() > 0)
        if (Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), {0.f, 0.f, 0.f})) {
            m_UnitIcon = eng::Ref<Unit_IconObj>(icon);
            icon->set_UnitData(*hero);
            // The icon's own touch object is switched off, so here it is for display only.
            if (eng::Object* touch = icon->touchObject()) touch->SetActive(false);
            icon->hide_Level(true);
            icon->hide_Effect();
        }
    const float share = m.m_fContriPer;
    // A medal needs a share as well as a place in the top three: k 0 with a share shows
    // CommonIcon_43, k 3 with a share shows 4, and a zero share shows a dash at any place.
    const bool medal = share != 0.f && k < 3;
    Show(m_RankIcon, medal);
    Show(m_RankNumText, !medal);
    if (medal) ui::SetSprite(m_RankIcon, StringFormat("CommonIcon_{0}", k + 43));
    else ui::SetText(m_RankNumText, share != 0.f ? std::to_string(k + 1) : std::string("-"));
    // While battles run the stored figures for made and looted coins are shown. Otherwise the made
    // coins are computed at this moment and the loot is given as 0.
    if (battleTime) {
        ui::SetText(m_MakeNumText, std::to_string(m.m_nMakeBlk));
        ui::SetText(m_LootNumText, std::to_string(m.m_nLootBlk));
    } else {
        ui::SetText(m_MakeNumText, std::to_string(m.get_BlkCoCount()));
        ui::SetText(m_LootNumText, "0");
    }
    ui::SetText(m_ContributePerText, StringFormat("{0}%", cs::TruncToInt32(share)));
    const float points = static_cast<float>(GuildManager::instance().myGuildData->calc_GuildPoint());
    // Uses the full share, not the cut percentage beside it: a share of 12.5 with 1000 points
    // shows 12% but 125 points.
    ui::SetText(m_ExpectNumText, std::to_string(cs::TruncToInt32(share * points / 100.f)));
}

void GuildBattleUserRewardListItem::Release() {
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
}

void GuildBattleUserRewardUI::Awake() { bindParts(); }

void GuildBattleUserRewardUI::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_InfoBtn = ui::Part<tk::TouchItem>(r, "m_InfoBtn");
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_Tr = ui::Part(r, "m_ScrollArea/m_Tr");
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->setContent(m_Tr.get());
    for (int i = 0; i < kTitles; ++i) m_TitleText[i] = ui::Part<tk::TextMesh>(r, "TopObj/m_TitleText" + std::to_string(i));
}

void GuildBattleUserRewardUI::Start() {
    bindParts();
    ui::Bind(m_BackBtn, this, [](GuildBattleUserRewardUI&) { Back(); });
    // The info button opens the rule screen as a further menu; this screen is not closed here.
    ui::Bind(m_InfoBtn, this, [](GuildBattleUserRewardUI&) { UIManager::instance().addUIMenu(UI_InfoType::GuildBattleRewardRule); });
}

void GuildBattleUserRewardUI::BringIn() {
    bindParts();
    UIBase::BringIn();
    if (m_bBuilt) return;
    m_bBuilt = true;
    GuildManager& guilds = GuildManager::instance();
    // Asked once and passed on, so that the shares and all rows agree even if the battle period
    // changes meanwhile.
    const bool battleTime = guilds.check_GuildBattleTime();
    // The shares go into the guild's own member records; the screen orders its copy.
    for (GuildUserData& member : guilds.myGuildData->guildUserList) member.update_ContriPer(battleTime, guilds.makeBlk, guilds.lootBlk);
    m_GuildUserList.clear();
    // Copied only after the update above, because the sort and the rows read the contribution from
    // these copies.
    for (const GuildUserData& member : guilds.myGuildData->guildUserList) m_GuildUserList.push_back(std::make_shared<GuildUserData>(member));
    // Members with equal shares keep the order of the guild's list, though each still gets a rank
    // of its own.
    std::stable_sort(m_GuildUserList.begin(), m_GuildUserList.end(),
                     [](const std::shared_ptr<GuildUserData>& x, const std::shared_ptr<GuildUserData>& y) { return GuildUserDataCompare(*x, *y); });
    int k = 0;
    std::string shown;
    for (const std::shared_ptr<GuildUserData>& member : m_GuildUserList) {
        // The x and z come from m_ListItemPos, while y is worked out from the row's place.
        auto* row = MakeRow<GuildBattleUserRewardListItem>(GuildBattleUserRewardListItem::kLayout, m_Tr.get(),
                                                           {m_ListItemPos[0], START_Y - GAP_Y * static_cast<float>(k), m_ListItemPos[2]});
        if (!row) break;
        row->set_ListItem(battleTime, k, member);
        m_UserRewardList.emplace_back(row);
        // Read back from the labels after set_ListItem, so the trace holds the very text that the
        // row shows.
        shown += " [" + member->userNick() + " " + row->m_ContributePerText->text() + " " + row->m_ExpectNumText->text() + "]";
        ++k;
    }
    if (tk::ScrollArea* area = m_ScrollArea.get()) {
        area->contentHeight = GAP_Y * static_cast<float>(k) + 50.f;
        area->SetScroll(0.f);
    }
    // The five titles are consecutive texts, 108 to 112, in column order.
    for (int i = 0; i < kTitles; ++i) ui::SetText(m_TitleText[i], TextData::GuildUIText.get(108 + i));
    Trace("guild battle member rewards:" + shown);
}

// Lets each row release its hero icon before the base class closes the screen.
void GuildBattleUserRewardUI::backPopUp() {
    for (const eng::Ref<GuildBattleUserRewardListItem>& ref : m_UserRewardList)
        if (GuildBattleUserRewardListItem* row = ref.get()) row->Release();
    UIBase::backPopUp();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// A screen in a window over the one below: the view is 1024 x 640 units, the top bar above y 240.
eng::Object* Frame(const char* name, bool mask = true) {
    eng::Object* root = eng::Object::Create(name);
    // Over a screen still open below, the mask keeps touches off it.
    if (mask) Layouts::Button(root, "m_Mask", {0.f, 0.f, 2.f}, 1024.f, 640.f);
    // At y -40 with a height of 560 the window reaches from y 240, where the top bar starts, down
    // to -320, the bottom of the view.
    Layouts::SpriteNode(root, "Back", "Common_WindowBack", {0.f, -40.f, 1.f}, 960, 560);
    return root;
}

// Returns the scroll node and not the content, so callers that want to shift the content look it
// up by name.
eng::Object* Scroll(eng::Object* root, const char* name, const char* content, eng::Vector3 at, float w, float h) {
    eng::Object* scroll = Layouts::Node(root, name, at);
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = w;
    area->height = h;
    area->setContent(Layouts::Node(scroll, content, {0.f, 0.f, 0.f}));
    return scroll;
}

eng::Object* BuildHistory() {
    // The battle tab is put away while the log shows.
    eng::Object* root = Frame("GuildBattleHistory", false);
    const char* labels[3] = {"ButtonText_Attack", "ButtonText_Defence", "ButtonText_All"};
    // The button order is a contract with TouchHistoryBtn, which takes 0 as attack, 1 as defence
    // and anything else as all. A step of 150 leaves 10 units between buttons 140 wide.
    for (int i = 0; i < 3; ++i) {
        eng::Object* b = Layouts::Button(root, "m_HistoryBtn" + std::to_string(i), {-300.f + 150.f * static_cast<float>(i), 200.f, -1.f}, 140.f,
                                         44.f, labels[i]);
        // ShowHistory swaps this sprite to mark the chosen filter, and bindParts finds it under
        // the button as "Back".
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.5f}, 140, 44);
    }
    Layouts::Button(root, "m_OutBtn", {420.f, 200.f, -1.f}, 56.f, 56.f, "Common_Close");
    // Rows at 190 down from the content's top: the area's top edge sits just above the first row.
    Scroll(root, "m_Scroll", "m_ListTr", {0.f, -60.f, -1.f}, 900.f, 440.f)->Find("m_ListTr")->transform().setLocalPosition({0.f, -30.f, 0.f});
    root->AddComponent<GuildBattleHistory>();
    return root;
}

eng::Object* BuildHistoryRow() {
    eng::Object* root = eng::Object::Create("GuildBattleHistoryListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 880, 112);
    eng::Object* icon = Layouts::Node(root, "m_UnitIconTr", {-370.f, 0.f, -1.f});
    icon->transform().setLocalScale({0.6f, 0.6f, 1.f});
    // The sprites given in this row are starting values; Initialize and set_Count choose the real
    // ones.
    Layouts::SpriteNode(root, "m_TypeIconSp", "ImageText_108", {-270.f, 0.f, -1.f}, 80, 40);
    FittingLabel(root, "m_HistoryText", {-210.f, 14.f, -1.f}, 480);
    Text(root, "m_HistoryTimeText", {-210.f, -24.f, -1.f}, 0.8f);
    eng::Object* badge = Layouts::Node(root, "m_GuildBattleCountObj", {360.f, 0.f, -1.f});
    Layouts::SpriteNode(badge, "m_IconSp", "ImageText_111", {0.f, 0.f, 0.f}, 90, 70);
    Centred(badge, "m_CountText", {-5.f, -14.f, -0.5f});
    // The badge is a component of its own on the child node, added before the row's component,
    // whose bindParts looks for it there.
    badge->AddComponent<GuildBattleCountObj>();
    root->AddComponent<GuildBattleHistoryListItem>();
    return root;
}

eng::Object* BuildRankReward() {
    eng::Object* root = Frame("UI_GuildBattleRankReward");
    eng::Object* top = Layouts::Node(root, "TopObj", {0.f, 200.f, -1.f});
    // The same x values place the cells in BuildRankRewardRow, so titles and cells have to be
    // moved together.
    const float columns[3] = {-300.f, 0.f, 300.f};
    for (int i = 0; i < 3; ++i) Centred(top, "m_TitleText" + std::to_string(i), {columns[i], 0.f, 0.f});
    Layouts::Button(root, "m_OutBtn", {420.f, 200.f, -1.f}, 56.f, 56.f, "Common_Close");
    Scroll(root, "m_ScrollArea", "m_Tr", {0.f, -60.f, -1.f}, 900.f, 440.f)->Find("m_Tr")->transform().setLocalPosition({0.f, 20.f, 0.f});
    root->AddComponent<UI_GuildBattleRankReward>();
    return root;
}

eng::Object* BuildRankRewardRow() {
    eng::Object* root = eng::Object::Create("GuildBattleRewardListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 880, 100);
    Layouts::SpriteNode(root, "m_BackDecoObj", "Common_ListDeco", {0.f, 0.f, 0.5f}, 880, 100);
    Layouts::SpriteNode(root, "m_RankIcon", "CommonIcon_43", {-300.f, 0.f, -1.f}, 56, 56);
    // Shares its place with the medal, since set_Data shows only one of them.
    Centred(root, "m_RankText", {-300.f, 0.f, -1.f});
    Centred(root, "m_GoldNumText", {0.f, 0.f, -1.f});
    Centred(root, "m_BlackCoinNumText", {300.f, 0.f, -1.f});
    root->AddComponent<GuildBattleRewardListItem>();
    return root;
}

eng::Object* BuildUserReward() {
    eng::Object* root = Frame("GuildBattleUserRewardUI");
    eng::Object* top = Layouts::Node(root, "TopObj", {0.f, 200.f, -1.f});
    // The last four values match the number columns of BuildUserRewardRow; the first stands above
    // the hero icon and the nick.
    const float columns[GuildBattleUserRewardUI::kTitles] = {-300.f, -100.f, 50.f, 190.f, 320.f};
    for (int i = 0; i < GuildBattleUserRewardUI::kTitles; ++i) Centred(top, "m_TitleText" + std::to_string(i), {columns[i], 0.f, 0.f}, 0.8f);
    Layouts::Button(root, "m_InfoBtn", {390.f, 200.f, -1.f}, 44.f, 44.f, "Common_Info");
    Layouts::Button(root, "m_BackBtn", {445.f, 200.f, -1.f}, 44.f, 44.f, "Common_Close");
    Scroll(root, "m_ScrollArea", "m_Tr", {0.f, -60.f, -1.f}, 900.f, 440.f)->Find("m_Tr")->transform().setLocalPosition({0.f, 20.f, 0.f});
    root->AddComponent<GuildBattleUserRewardUI>();
    return root;
}

eng::Object* BuildUserRewardRow() {
    eng::Object* root = eng::Object::Create("GuildBattleUserRewardListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 880, 94);
    Layouts::SpriteNode(root, "m_BackDeco", "Common_ListDeco", {0.f, 0.f, 0.5f}, 880, 94);
    Layouts::SpriteNode(root, "m_RankIcon", "CommonIcon_43", {-400.f, 0.f, -1.f}, 48, 48);
    Centred(root, "m_RankNumText", {-400.f, 0.f, -1.f});
    // Scaled here and not in the row code, as the icon is made at scale 1 under this node.
    eng::Object* icon = Layouts::Node(root, "m_UnitIconTr", {-330.f, 0.f, -1.f});
    icon->transform().setLocalScale({0.6f, 0.6f, 1.f});
    Text(root, "m_NickName", {-280.f, 0.f, -1.f}, 0.8f);
    Centred(root, "m_MakeNumText", {-100.f, 0.f, -1.f});
    Centred(root, "m_LootNumText", {50.f, 0.f, -1.f});
    Centred(root, "m_ContributePerText", {190.f, 0.f, -1.f});
    Centred(root, "m_ExpectNumText", {320.f, 0.f, -1.f});
    root->AddComponent<GuildBattleUserRewardListItem>();
    return root;
}

}  // namespace

// Screens are registered under the path that UIManager gives for their menu type, rows under the
// kLayout name that MakeRow instantiates. A row layout left out here would make MakeRow return
// null and leave its list empty.
void RegisterGuildBattleLogLayouts() {
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::GuildBattleHistory), &BuildHistory);
    Layouts::Register(GuildBattleHistoryListItem::kLayout, &BuildHistoryRow);
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::GuildBattleRankReward), &BuildRankReward);
    Layouts::Register(GuildBattleRewardListItem::kLayout, &BuildRankRewardRow);
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::GuildBattleUserReward), &BuildUserReward);
    Layouts::Register(GuildBattleUserRewardListItem::kLayout, &BuildUserRewardRow);
}

namespace {
// Initialising this constant hands over the register function for all six layouts.
const bool kLayoutsAdded = AddScreenLayouts("guild/GuildBattleLogScreens", &RegisterGuildBattleLogLayouts);
}  // namespace
