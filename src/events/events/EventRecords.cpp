/*
 * Turns server event data, either positional rows or keyed objects, into event records and works
 * out whether each one is running, claimable, taken or closed. Filling a record copies in the
 * shared title texts and parses the time window; the stored state is then only a cache that
 * getEventState refreshes through the kind's own updateEventStateAt. That recompute draws on the
 * window and, depending on the kind, on the player's levels, progress, stock, purchase flag or
 * held items. Trade records are filled in several calls, and their state means something only once
 * the needed items and the buy flag are in.
 */
#include "events/events/EventRecords.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "data/rows/MissionTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "data/text/CsFormat.h"
#include "data/text/TextDataShared.h"
#include "engine/Clock.h"
#include "platform/Log.h"

namespace {

// Rows are read by position; a short row reads its missing cells as zero values.
eng::DateTime TimeCell(const JsonValue& row, size_t i) { return TimeManager::ParseExact(JsonDecode::cellText(row, i)); }

// The item slots "1", "2", "3" of a trade item object, each {"ItTp", "ItIdx", "ItNum"}.
void ReadItemSlots(const JsonValue& object, std::vector<EventRewardData>& out) {
    // Anything but an object leaves the list as it was. Kept slots are appended, so what the list
    // already holds stays in front of them.
    if (!object.is_object()) return;
    for (const char* slot : {"1", "2", "3"}) {
        const auto it = object.find(slot);
        if (it == object.end() || !it->is_object()) continue;
        const int32_t type = JsonDecode::memberInt(*it, "ItTp");
        const int32_t num = JsonDecode::memberInt(*it, "ItNum");
        // The item index is not tested, so an item with index 0 is kept as long as its type and
        // count are set.
        if (type != 0 && num != 0) out.emplace_back(type, JsonDecode::memberInt(*it, "ItIdx"), num);
    }
}

}  // namespace

EventTitleData::EventTitleData(const JsonValue& row)
    : nTitleCode(JsonDecode::cellInt(row, 0)),
      sTitle(JsonDecode::cellText(row, 1)),
      sText(JsonDecode::cellText(row, 2)),
      sURL(JsonDecode::cellText(row, 3)),
      m_sTime(JsonDecode::cellText(row, 4)) {}

// ---- base ----

void KWEventData::InitEventData(const JsonValue&, const EventTitleData*) {}
// Login, mission and buy-cash records have only the row form and buff records only the keyed one.
// Asking such a record for the other form ends here and changes nothing.
void KWEventData::InitEventDataKeyed(const JsonValue&, const EventTitleData*) {}

KEventComSta KWEventData::getEventState() { return getEventState(TimeManager::GameNow()); }

// The recompute is virtual, so each kind applies its own rules. Passing one moment for a whole
// list keeps two records from being judged on either side of a window's edge.
KEventComSta KWEventData::getEventState(const eng::DateTime& now) {
    updateEventStateAt(now);
    return m_ComSta;
}

void KWEventData::updateEventState() { updateEventStateAt(TimeManager::GameNow()); }

bool KWEventData::isEventEnable() const { return isEventEnable(TimeManager::GameNow()); }

void KWEventData::updateEventStateAt(const eng::DateTime& now) {
    // This can only close a record: a kind that relies on it alone stays Closed until something
    // else sets the state again. The start and end instants themselves count as inside the window.
    if (outsideWindow(now)) m_ComSta = KEventComSta::Closed;
}

// Kinds that don't override this ignore a requested state. Buy-cash and shop events take theirs
// from buyFlag and remainCnt instead, so those fields are what has to change.
void KWEventData::updateEventState(KEventComSta) {}

// The texts are copied, so a record outlives the title list it was filled from. Without a title
// they stay as they are, empty on a new record.
void KWEventData::copyTitle(const EventTitleData* title) {
    if (!title) return;
    Title = title->title();
    Text = title->text();
    URL = title->URL();
}

void KWEventData::readRewardSlots(const JsonValue& row, size_t first) {
    for (size_t slot = 0; slot < 5; ++slot) {
        // Each slot takes three cells. For a login row, first is 3, so the slots begin at cells 3,
        // 6, 9, 12 and 15, and the next field is at cell 18. Empty slots are skipped, so a
        // position in the list need not be the slot's number.
        const size_t at = first + slot * 3;
        const int32_t type = JsonDecode::cellInt(row, at);
        const int32_t num = JsonDecode::cellInt(row, at + 2);
        if (type != 0 && num != 0) rewardItemList.emplace_back(type, JsonDecode::cellInt(row, at + 1), num);
    }
}

// ---- login ----

void LoginEventData::InitEventData(const JsonValue& row, const EventTitleData* title) {
    nIDX = JsonDecode::cellInt(row, 0);
    nTitleCode = JsonDecode::cellInt(row, 1);
    nEventPoint = JsonDecode::cellInt(row, 2);
    readRewardSlots(row, 3);
    nMinVIPLv = JsonDecode::cellInt(row, 18);
    nMaxVIPLv = JsonDecode::cellInt(row, 19);
    RsTrm = JsonDecode::cellInt(row, 20);
    nMinUserLv = JsonDecode::cellInt(row, 21);
    nMaxUserLv = JsonDecode::cellInt(row, 22);
    weekValue = JsonDecode::cellInt(row, 23);
    openTime = JsonDecode::cellInt(row, 24);
    StartTime = TimeCell(row, 25);
    EndTime = TimeCell(row, 26);
    nCount = 1;
    copyTitle(title);
    // Run has to be in place before the recompute, which returns at once for a record that is
    // already Closed.
    m_ComSta = KEventComSta::Run;
    updateEventState();
}

void LoginEventData::updateEventStateAt(const eng::DateTime& now) {
    // Closed is final for a login event: neither a later moment nor a higher player level opens it
    // again.
    if (m_ComSta == KEventComSta::Closed) return;
    const UserMain& user = UserMain::instance();
    // The level limits include both ends: with 10 to 30, a player at 30 still qualifies and one at
    // 31 does not. A reward already taken closes the event as well, so RewardCom does not survive
    // a recompute.
    if (outsideWindow(now) || user.playerLv() < nMinUserLv || user.playerLv() > nMaxUserLv ||
        user.VIPLv() < nMinVIPLv || user.VIPLv() > nMaxVIPLv || m_ComSta == KEventComSta::RewardCom) {
        m_ComSta = KEventComSta::Closed;
        return;
    }
    // A first reward of kind 58 is not claimed through the event hub.
    const bool passive = !rewardItemList.empty() && rewardItemList.front().ItTp == 58;
    m_ComSta = passive ? KEventComSta::Run : KEventComSta::Complete;
}

// The recompute follows at once, so the state asked for is not always the one kept: RewardCom ends
// as Closed, and Run becomes Complete for an eligible player unless the first reward is of kind
// 58.
void LoginEventData::updateEventState(KEventComSta state) {
    m_ComSta = state;
    updateEventState();
}

bool LoginEventData::isEventEnable(const eng::DateTime& now) const {
    if (now < StartTime || now > EndTime) return false;
    // Open every day and hour: no clock to ask.
    if (weekValue == 0 && openTime == 0) return true;
    // Without a TimeManager the weekday and hour limits are not applied and the event counts as
    // open.
    const TimeManager* clock = TimeManager::instance();
    return !clock || clock->checkDayWeekHourBit(weekValue, openTime);
}

// ---- mission ----

void MissionEventData::InitEventData(const JsonValue& row, const EventTitleData* title) {
    nIDX = JsonDecode::cellInt(row, 0);
    nTitleCode = JsonDecode::cellInt(row, 1);
    nCode = JsonDecode::cellInt(row, 2);
    nGlCount = JsonDecode::cellInt(row, 3);
    nEventPoint = JsonDecode::cellInt(row, 4);
    readRewardSlots(row, 5);
    nUIFlag = JsonDecode::cellInt(row, 20);
    StartTime = TimeCell(row, 21);
    EndTime = TimeCell(row, 22);
    if (title) {
        Title = title->title();
        URL = title->URL();
        // The mission's own text wins over the title's, which is used only when the table has no
        // entry for the code. With no title at all, the table is not asked and the texts stay
        // untouched.
        const MissionCodeTable* code = TableDataManager::instance().get_MissionCodeTable(nCode);
        Text = code ? code->text() : title->text();
    }
    m_ComSta = KEventComSta::Run;
    updateEventState();
}

void MissionEventData::updateEventStateAt(const eng::DateTime& now) {
    if (outsideWindow(now)) {
        m_ComSta = KEventComSta::Closed;
        return;
    }
    // A claimed mission must stop here: its count still meets the goal, so the next line would
    // offer the reward again.
    if (m_ComSta == KEventComSta::RewardCom || m_ComSta == KEventComSta::Closed) return;
    // With a goal of 10, a count of 9 is Run and 10 or more is Complete. A goal of 0 is met from
    // the start.
    m_ComSta = nCount >= nGlCount ? KEventComSta::Complete : KEventComSta::Run;
}

void MissionEventData::updateEventState(KEventComSta state) {
    m_ComSta = state;
    updateEventState();
}

void MissionEventData::updateMissionEventData(int32_t count) {
    // The count is the new total and replaces the old one; it is not added. The recompute then
    // moves the mission to Complete if the goal is reached.
    nCount = count;
    updateEventState();
}

std::string MissionEventData::get_MissionEventKey() const {
    return StringFormat(TextDataShared::StatInfoText[15], nCode, nTitleCode);
}

// ---- buy-cash ----

void BuyCashEventData::InitEventData(const JsonValue& row, const EventTitleData* title) {
    EvTp = JsonDecode::cellInt(row, 0);
    nTitleCode = JsonDecode::cellInt(row, 1);
    ItTp = JsonDecode::cellInt(row, 2);
    ItIdx = JsonDecode::cellInt(row, 3);
    buyFlag = JsonDecode::cellInt(row, 4);
    readRewardSlots(row, 5);
    EvCnt = JsonDecode::cellInt(row, 20);
    RsTrm = JsonDecode::cellInt(row, 21);
    WkLst = JsonDecode::cellInt(row, 22);
    HhLst = JsonDecode::cellInt(row, 23);
    StartTime = TimeCell(row, 24);
    EndTime = TimeCell(row, 25);
    copyTitle(title);
}

// The state is rebuilt from the window and buyFlag every time and nothing of the old one is kept,
// so a record that was Closed before its start runs once the window opens.
void BuyCashEventData::updateEventStateAt(const eng::DateTime& now) {
    if (outsideWindow(now)) m_ComSta = KEventComSta::Closed;
    else m_ComSta = buyFlag != 0 ? KEventComSta::RewardCom : KEventComSta::Run;
}

// ---- shop ----

void ShopEventData::InitEventData(const JsonValue& row, const EventTitleData* title) {
    nIDX = JsonDecode::cellInt(row, 0);
    nTitleCode = JsonDecode::cellInt(row, 1);
    nShopType = JsonDecode::cellInt(row, 2);
    ItTp = JsonDecode::cellInt(row, 3);
    ItIdx = JsonDecode::cellInt(row, 4);
    ItNum = JsonDecode::cellInt(row, 5);
    remainCnt = JsonDecode::cellInt(row, 6);
    StartTime = TimeCell(row, 7);
    EndTime = TimeCell(row, 8);
    copyTitle(title);
    // The recompute below can only close a shop event, so the open state has to be set first.
    m_ComSta = KEventComSta::Run;
    updateEventState();
}

void ShopEventData::InitEventDataKeyed(const JsonValue& object, const EventTitleData* title) {
    nIDX = JsonDecode::memberInt(object, "EvIdx");
    nTitleCode = JsonDecode::memberInt(object, "EvTitCd");
    nShopType = JsonDecode::memberInt(object, "ShopTp");
    ItTp = JsonDecode::memberInt(object, "ItTp");
    ItIdx = JsonDecode::memberInt(object, "ItIdx");
    ItNum = JsonDecode::memberInt(object, "ItNum");
    remainCnt = JsonDecode::memberInt(object, "remainCnt");
    StartTime = TimeManager::ParseExact(JsonDecode::memberText(object, "Event_Stime"));
    EndTime = TimeManager::ParseExact(JsonDecode::memberText(object, "Event_Etime"));
    copyTitle(title);
    m_ComSta = KEventComSta::Run;
    updateEventState();
}

void ShopEventData::updateEventStateAt(const eng::DateTime& now) {
    KWEventData::updateEventStateAt(now);
    // Only a stock of exactly 0 closes the event. Raising remainCnt afterwards does not reopen it,
    // because nothing in this recompute sets Run again.
    if (remainCnt == 0) m_ComSta = KEventComSta::Closed;
}

// ---- trade ----

void TradeEventData::InitEventData(const JsonValue& row, const EventTitleData* title) {
    nIDX = JsonDecode::cellInt(row, 0);
    nTitleCode = JsonDecode::cellInt(row, 1);
    nMinUserLv = JsonDecode::cellInt(row, 2);
    nMinVIPLv = JsonDecode::cellInt(row, 3);
    StartTime = TimeCell(row, 4);
    EndTime = TimeCell(row, 5);
    if (row.is_array() && row.size() > 6) InitKind = JsonDecode::cellInt(row, 6);
    copyTitle(title);
    m_ComSta = KEventComSta::Run;
    // On a new record BuyFlag is still 0 here, so this gives RewardCom or Closed. The real state
    // appears at the first recompute after set_NeedItemList has read the flag.
    updateEventState();
}

void TradeEventData::InitEventDataKeyed(const JsonValue& object, const EventTitleData* title) {
    nIDX = JsonDecode::memberInt(object, "EvIdx");
    nTitleCode = JsonDecode::memberInt(object, "EvTitCd");
    nMinUserLv = JsonDecode::memberInt(object, "OpenUserLv");
    nMinVIPLv = JsonDecode::memberInt(object, "OpenVIPLv");
    StartTime = TimeManager::ParseExact(JsonDecode::memberText(object, "Event_Stime"));
    EndTime = TimeManager::ParseExact(JsonDecode::memberText(object, "Event_Etime"));
    copyTitle(title);
}

void TradeEventData::set_NeedItemList(const JsonValue& object) {
    // Neither item list call recomputes the state; the next getEventState takes the new items and
    // flag into account.
    ReadItemSlots(object, needItemList);
    BuyFlag = JsonDecode::memberInt(object, "Buyflg");
}

void TradeEventData::set_RewardItemList(const JsonValue& object) { ReadItemSlots(object, rewardItemList); }

void TradeEventData::updateEventStateAt(const eng::DateTime& now) {
    const UserMain& user = UserMain::instance();
    if (outsideWindow(now) || user.playerLv() < nMinUserLv || user.VIPLv() < nMinVIPLv) {
        m_ComSta = KEventComSta::Closed;
        return;
    }
    // The flag is tested before the items, so a trade that is used up never shows as Complete,
    // however many of the needed items the player holds.
    if (BuyFlag == 0) {
        m_ComSta = KEventComSta::RewardCom;
        return;
    }
    // Complete is assumed until one needed item falls short, so an empty list leaves the trade
    // open to take. With needs of 10 and 3 and holdings of 12 and 2, the second item turns it back
    // to Run.
    m_ComSta = KEventComSta::Complete;
    for (const EventRewardData& need : needItemList) {
        if (user.get_ItemCount(static_cast<MoneyType>(need.ItTp), need.ItIdx) < need.ItNum) {
            m_ComSta = KEventComSta::Run;
            break;
        }
    }
}

void TradeEventData::updateEventState(KEventComSta state) {
    m_ComSta = state;
    // The flag has to go too, since the recompute reads it and not the old state; left set, it
    // would bring the trade back as Run or Complete. Any other requested state lasts only until
    // the next recompute.
    if (state == KEventComSta::RewardCom || state == KEventComSta::Closed) BuyFlag = 0;
}

// ---- buff ----

void BuffEventData::InitEventDataKeyed(const JsonValue& object, const EventTitleData* title) {
    nBuffType = JsonDecode::memberInt(object, "BufTp");
    nTitleCode = JsonDecode::memberInt(object, "EvTitCd");
    nWorldIDX = JsonDecode::memberInt(object, "WrdIdx");
    float rate = 0.f;
    if (object.is_object()) {
        const auto it = object.find("AdDrR");
        if (it != object.end()) JsonDecode::TryToFloat(*it, rate);
    }
    // The rate is read as a float, so part percents survive: 12.5 becomes 0.125. An object without
    // the member gives 0.
    nRate = rate / 100.f;
    StartTime = TimeManager::ParseExact(JsonDecode::memberText(object, "Event_Stime"));
    EndTime = TimeManager::ParseExact(JsonDecode::memberText(object, "Event_Etime"));
    copyTitle(title);
}

// ---- growth ----

bool LevelEventData::Init(const JsonValue& object) {
    // The check comes before any field is written, so a refused object leaves the record
    // unchanged.
    if (!JsonDecode::has(object, "MsnIdx")) {
        platform::Log::Warning("set_LevelEventData: growth event without \"MsnIdx\": " + JsonDump(object));
        return false;
    }
    ItIdx = JsonDecode::memberInt(object, "ItIdx");
    // MainCategory takes six bits of this from bit 7 up: 389 is 3 × 128 + 5, which gives category
    // 3.
    MsnIdx = JsonDecode::memberInt(object, "MsnIdx");
    GwFlg = JsonDecode::memberInt(object, "UserGwFlg");
    RwdIDX = JsonDecode::memberInt(object, "RwdMsnIdx");
    ExeCnt = JsonDecode::memberInt(object, "ExeCnt");
    return true;
}
