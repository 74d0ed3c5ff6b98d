/*
 * Keeps the event records, the timed constants and the VIP shop lists that the server sends, and
 * answers questions about them for menus, popups and badges. A load asks for one large reply;
 * EventAllReceive turns it into typed record lists, then asks for mission progress and package
 * events, whose replies update or fill lists of their own. Records are found by linear search, and
 * the returned pointers point into the lists, so a reload makes them invalid. Constants sit in a
 * two-level map by type and index and are visible to lookups only inside their time window; the
 * badge methods build on that lookup.
 */
#include "events/events/EventManager.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "events/events/EventIconObj.h"
#include "data/rows/MissionTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextDataShared.h"
#include "net/NetManager.h"
#include "platform/Settings.h"
#include "player/records/GameData.h"
#include "net/ReplyKeys.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Layouts.h"
#include "ui/UIManager.h"

namespace {

// The titles named on the load's trace line.
constexpr size_t kTracedTitles = 5;

// The rows of a list wrapper {"Data": [rows]}; none when the key is absent or holds no list (the
// server's empty form of a list is a bare empty list).
const JsonValue* WrappedRows(const JsonValue& data, const char* key) {
    // The result points into `data`, so it must not outlive the reply it came from.
    if (!data.is_object()) return nullptr;
    const auto it = data.find(key);
    if (it == data.end()) return nullptr;
    if (it->is_object()) {
        const auto rows = it->find("Data");
        if (rows != it->end() && rows->is_array()) return &*rows;
    }
    return nullptr;
}

// The members of a trade item map: the key's object itself, or the object under its "Data"; none
// when the server sent its empty form (a list).
const JsonValue* ItemObjects(const JsonValue& data, const char* key) {
    if (!data.is_object()) return nullptr;
    const auto it = data.find(key);
    if (it == data.end() || !it->is_object()) return nullptr;
    // Both {"7": {...}} and {"Data": {"7": {...}}} yield the object that holds "7". If "Data" is
    // present but is not an object, there are no items, and the outer object is not used in its
    // place.
    const auto inner = it->find("Data");
    if (inner != it->end()) return inner->is_object() ? &*inner : nullptr;
    return &*it;
}

// The constants' windows arrive in the server's date-time text; anything else never runs.
eng::DateTime ConstantTime(const JsonValue& cell) {
    std::string text;
    JsonDecode::TryToString(cell, text);
    eng::DateTime out;
    // The whole text must match the parser's format. On failure the row is still kept, but with
    // MinValue in this cell; as an end time that lies before any current time, so Chk_EventTime
    // stays false.
    if (TimeManager::TryParseExact(text, out)) return out;
    platform::Log::Error("load_sysOpconstEventData: not a date-time: \"" + text + "\"");
    return eng::DateTime::MinValue;
}

// A number cut to an integer (the attendance days may come as floating-point numbers).
int64_t Truncated(const JsonValue& object, const char* key) {
    double value = 0;
    if (object.is_object()) {
        const auto it = object.find(key);
        if (it != object.end()) JsonDecode::TryToDouble(*it, value);
    }
    // Written as a negated range test so that NaN fails it too. Casting a double that int64_t
    // cannot hold is undefined behaviour, so such values become 0, the same as a missing key.
    // 20300209.0 becomes 20300209 and 3.9 becomes 3.
    if (!(value > -9.2e18 && value < 9.2e18)) return 0;
    return static_cast<int64_t>(value);
}

// The rows of one list, at most `limit` of them: the rest are dropped with one log line.
size_t CappedCount(const JsonValue& rows, size_t limit, const char* what) {
    // The result is a safe upper bound for an index loop: 10 rows with a limit of 8 give 8, and 5
    // rows give 5.
    if (rows.size() <= limit) return rows.size();
    platform::Log::Error(std::string(what) + ": " + std::to_string(rows.size()) + " rows, only the first " +
                         std::to_string(limit) + " read");
    return limit;
}

// A row shorter than its layout reads nothing: it is skipped with a log line.
bool FullRow(const JsonValue& row, size_t columns, const char* what) {
    // Longer rows pass, so extra trailing columns from the server do no harm. A row that is not a
    // list is logged as having 0 values.
    if (row.is_array() && row.size() >= columns) return true;
    platform::Log::Error(std::string(what) + ": row of " + std::to_string(row.is_array() ? row.size() : 0) +
                         " values, not " + std::to_string(columns) + "; skipped");
    return false;
}

// Works for record types that offer kColumns and InitEventData. Cell 1 of a row is the title code,
// so the titles must be loaded before this runs; an unknown code hands a null title to
// InitEventData. Rows are added behind those already in the list, which is why a reload empties
// the lists first.
template <class Record>
void AppendRows(const JsonValue& data, const char* key, std::vector<Record>& list, const EventManager& events) {
    const JsonValue* rows = WrappedRows(data, key);
    if (!rows) return;
    const size_t n = CappedCount(*rows, EventManager::kMaxRows, key);
    for (size_t i = 0; i < n; ++i) {
        const JsonValue& row = (*rows)[i];
        if (!FullRow(row, Record::kColumns, key)) continue;
        Record record;
        record.InitEventData(row, events.get_EventTitleData(JsonDecode::cellInt(row, 1)));
        list.push_back(std::move(record));
    }
}

}  // namespace

// Both ends are exclusive: a window from 10:00 to 12:00 is still closed at exactly 10:00 and
// closed again at exactly 12:00.
bool SysOpConEvtData::Chk_EventTime() const {
    const eng::DateTime now = TimeManager::GameNow();
    return Event_STime < now && now < Event_ETime;
}

namespace {
GameContext::Member<EventManager> g_member("EventManager");
}  // namespace

namespace {
// Mission-event counts ride on successful replies.
const ReplyKeys::Registration kEventReplyKey(ReplyKey::MsnEvLst,
                                             [](const JsonValue& list) { EventManager::instance().update_MissionEventCount(list); });
}  // namespace

EventManager& EventManager::instance() { return g_member.get(); }

// Goes further than initEvent: the shop lists, the attendance window, the first-buy package and
// the stored callback go as well, so no callback from before the reset is run by a later reply. An
// atdEvListIdx of -1 makes IsPossibleXMasGacha return false until new data arrives.
void EventManager::reset() {
    initEvent();
    releaseAccountState();
    m_VIPShopList.clear();
    m_VIPSpecialShopList.clear();
    m_RefreshTime = eng::DateTime();
    atdEvListIdx = -1;
    atdStartTime = 0;
    atdEndTime = 0;
    m_FirstBuyPackageData.reset();
    m_LoadEndDel = nullptr;
}

// The cached category is a key into m_LevelEventList, so the two are dropped together. The popup
// flags go from memory while the copy in the settings stays, and checkPackageOpenSaveData can read
// it back the same day.
void EventManager::releaseAccountState() {
    m_LevelEventList.clear();
    m_levelEventCategory.reset();
    todayOpenPassPackageEvent.reset();
    m_flagsDay = 0;
}

bool EventManager::IsPossibleXMasGacha() const {
    if (atdEvListIdx <= 0) return false;
    const eng::DateTime now = TimeManager::GameNow();
    // The date becomes one number whose order is the order of the days: year 2030, month 2, day 9
    // gives 20300209. The attendance bounds are compared in this same form, and both the first and
    // the last day count as inside.
    const int64_t today = int64_t(now.year()) * 10000 + int64_t(now.month()) * 100 + now.day();
    return atdStartTime <= today && today <= atdEndTime;
}

// Empties what EventAllReceive appends to, plus the package events and the constants. Level
// events, VIP lists, attendance values and the first-buy package are left as they are.
void EventManager::initEvent() {
    m_EventTItleList.clear();
    m_LoginEventList.clear();
    m_MissionEventList.clear();
    m_BuyCashEventList.clear();
    m_ShopEventList.clear();
    m_TradeEventList.clear();
    m_BuffEventList.clear();
    m_PackageEventList.clear();
    Dic_SysOpConEvData.clear();
}

// Clearing comes first because the reply's rows are appended. The null passed on replaces the
// stored callback, so this reload ends without calling one.
void EventManager::update_EventData() {
    initEvent();
    set_EventData(nullptr);
}

void EventManager::set_EventData(std::function<void()> del) {
    // Stored before the request goes out, so it is in place whenever the reply is handled. The
    // lists are not cleared here; a caller that loads over existing data needs initEvent first, or
    // the old rows stay beside the new ones.
    m_LoadEndDel = std::move(del);
    NetManager::instance().SendGetAllEventList([this](const JsonValue& data) { EventAllReceive(data); });
    // This is the time of the request, not of the reply.
    m_RefreshTime = TimeManager::GameNow();
}

// The first title with the code wins. The pointer leads into m_EventTItleList and goes bad when
// that list grows or is cleared.
const EventTitleData* EventManager::get_EventTitleData(int32_t code) const {
    for (const EventTitleData& title : m_EventTItleList)
        if (title.code() == code) return &title;
    return nullptr;
}

// Null for an index that is not loaded; the progress updates rely on this to pass over missions
// they do not know.
MissionEventData* EventManager::get_MissionEventData(int32_t index) {
    for (MissionEventData& event : m_MissionEventList)
        if (event.nIDX == index) return &event;
    return nullptr;
}

// The order of the steps matters. Titles come first because the records look them up by code, and
// trade events come before the item maps that are matched to them. The stored callback runs in the
// middle: it sees the new event lists, but the constants, the attendance window and the first-buy
// package from this reply are read after it.
void EventManager::EventAllReceive(const JsonValue& data) {
    if (const JsonValue* rows = WrappedRows(data, "EvTxt")) {
        const size_t n = CappedCount(*rows, kMaxRows, "EvTxt");
        for (size_t i = 0; i < n; ++i) m_EventTItleList.emplace_back((*rows)[i]);
    }
    AppendRows(data, "LgnEvLst", m_LoginEventList, *this);
    // The follow-up requests go out once the mission records exist, since the mission reply can
    // only update records already in the list. The package events are requested by the same call,
    // so they too depend on this key being present.
    if (JsonDecode::has(data, "MsnEvList")) {
        AppendRows(data, "MsnEvList", m_MissionEventList, *this);
        update_MissionEventData();
    }
    AppendRows(data, "FirstBuyRwdLst", m_BuyCashEventList, *this);
    AppendRows(data, "NumItemLst", m_ShopEventList, *this);
    AppendRows(data, "ChgItemLst", m_TradeEventList, *this);
    // Needed items name their trade event through "ShopIdx", which is compared with nIDX; the
    // map's own keys are not used. The inner loop does not stop at a match, so an item with
    // "ShopIdx" 4 is given to each trade event whose nIDX is 4.
    if (const JsonValue* items = ItemObjects(data, "BuyItemLst")) {
        for (const auto& [key, item] : items->items()) {
            const int32_t shop = JsonDecode::toInt("ShopIdx", item);
            for (TradeEventData& trade : m_TradeEventList)
                if (trade.nIDX == shop) trade.set_NeedItemList(item);
        }
    }
    // Reward items are matched in the same way, but go to set_RewardItemList.
    if (const JsonValue* items = ItemObjects(data, "ItemLst")) {
        for (const auto& [key, item] : items->items()) {
            const int32_t shop = JsonDecode::toInt("ShopIdx", item);
            for (TradeEventData& trade : m_TradeEventList)
                if (trade.nIDX == shop) trade.set_RewardItemList(item);
        }
    }
    // Buff events are taken from UserMain and not from this reply. They are dictionaries with
    // named members, hence the keyed initialiser, and a value that is not a list gives no rows.
    const JsonValue& buffs = UserMain::instance().get_BuffEventData();
    for (size_t i = 0, n = buffs.is_array() ? CappedCount(buffs, kMaxRows, "BufEvtLst") : 0; i < n; ++i) {
        const JsonValue& buff = buffs[i];
        if (!buff.is_object()) {
            platform::Log::Error("EventAllReceive: buff event is not a dictionary " + JsonDump(buff));
            continue;
        }
        BuffEventData record;
        record.InitEventDataKeyed(buff, get_EventTitleData(JsonDecode::toInt("EvTitCd", buff)));
        m_BuffEventList.push_back(std::move(record));
    }

    // The callback stays set: a later refresh without a callback calls it again.
    if (m_LoadEndDel) {
        // Called through a copy because the callback may itself start a load or a reset, which
        // would replace m_LoadEndDel while the function in it is still running.
        const std::function<void()> done = m_LoadEndDel;
        done();
    }

    // Cleared even when the reply has no "SysConEvList", so constants from an earlier reply do not
    // live on.
    Dic_SysOpConEvData.clear();
    if (const JsonValue* rows = WrappedRows(data, "SysConEvList")) {
        const size_t n = CappedCount(*rows, kMaxRows, "SysConEvList");
        for (size_t i = 0; i < n; ++i) {
            const JsonValue& row = (*rows)[i];
            // The five cells are type, index, value, start and end. The check also guards row[3]
            // and row[4], which are read directly and must exist.
            if (!FullRow(row, 5, "SysConEvList")) continue;
            SysOpConEvtData constant;
            constant.conTp = static_cast<ConType>(JsonDecode::cellInt(row, 0));
            constant.conIdx = JsonDecode::cellInt(row, 1);
            constant.conVal = JsonDecode::cellInt(row, 2);
            constant.Event_STime = ConstantTime(row[3]);
            constant.Event_ETime = ConstantTime(row[4]);
            set_SysOpConEvtData(constant);
        }
    }
    if (data.is_object()) {
        const auto atd = data.find("AtdEvLst");
        if (atd != data.end() && atd->is_object()) {
            // Each entry overwrites the one before, so with several entries the last one visited
            // stays. An empty object leaves the earlier values in place.
            for (const auto& [key, entry] : atd->items()) {
                atdEvListIdx = static_cast<int32_t>(Truncated(entry, "AtdEvIdx"));
                atdStartTime = Truncated(entry, "Event_SDay");
                atdEndTime = Truncated(entry, "Event_EDay");
            }
        }
        const auto firstBuy = data.find("FirstBuyPkgLst");
        // An absent key keeps the package already held; a present one replaces it.
        if (firstBuy != data.end()) m_FirstBuyPackageData.emplace(*firstBuy);
    }
    // The titles are the server's text: the trace shows them made safe for a terminal.
    std::string titles;
    for (size_t i = 0; i < m_EventTItleList.size() && i < kTracedTitles; ++i)
        titles += (i ? ", \"" : "\"") + platform::TerminalSafe(m_EventTItleList[i].title()) + "\"";
    // With seven titles the line shows five and then the dots; with exactly five there are no
    // dots.
    if (m_EventTItleList.size() > kTracedTitles) titles += ", ...";
    if (titles.empty()) titles = "none";
    platform::Log::Info("events: " + std::to_string(m_LoginEventList.size()) + " login, " +
                        std::to_string(m_MissionEventList.size()) + " mission, " +
                        std::to_string(m_TradeEventList.size()) + " trade events; titles " + titles);
}

// The two replies are handled independently of each other: one updates existing mission records,
// the other replaces the package list and prepares the popup flags.
void EventManager::update_MissionEventData() {
    NetManager& net = NetManager::instance();
    net.SendGetEventMissionList([this](const JsonValue& data) { ReceiveMissionEventData(data); });
    net.SendGetPackageEventList([this](const JsonValue& data) { ReceivePackageEventData(data); });
}

void EventManager::ReceivePackageEventData(const JsonValue& data) {
    const JsonValue* rows = WrappedRows(data, "PkgEvLst");
    // A reply without the list keeps the current package events. From here on the old list is
    // replaced, even when the new one has no rows.
    if (!rows) return;
    m_PackageEventList.clear();
    const size_t n = CappedCount(*rows, kMaxPackageRows, "PkgEvLst");
    for (size_t i = 0; i < n; ++i)
        if (FullRow((*rows)[i], PackageEventData::kColumns, "PkgEvLst")) m_PackageEventList.emplace_back((*rows)[i]);
    checkPackageOpenSaveData();
    // Reached with no flags when nothing usable was saved for today. An empty set stamped with the
    // current date then means that no popup has been shown yet; flags already in memory are kept.
    if (!todayOpenPassPackageEvent) {
        todayOpenPassPackageEvent.emplace();
        m_flagsDay = eng::Clock::instance().Now().date().ticks();
    }
}

// Refreshes the shop events alone, and replaces the list where EventAllReceive appends. The rows
// here are dictionaries in a plain list, not value rows under "Data", so they go through the keyed
// initialiser.
void EventManager::ShopEventReceive(const JsonValue& data) {
    const JsonValue* rows = JsonDecode::memberList(data, "NumItemLst");
    if (!rows) return;
    m_ShopEventList.clear();
    const size_t n = CappedCount(*rows, kMaxRows, "ShopNumEvtLst");
    for (size_t i = 0; i < n; ++i) {
        const JsonValue& row = (*rows)[i];
        if (!row.is_object()) {
            platform::Log::Error("ShopEventReceive: shop event is not a dictionary " + JsonDump(row));
            continue;
        }
        ShopEventData record;
        record.InitEventDataKeyed(row, get_EventTitleData(JsonDecode::memberInt(row, "EvTitCd")));
        m_ShopEventList.push_back(std::move(record));
    }
}

// Each row is [mission index, count]: [[12, 3]] passes 3 to the mission event whose nIDX is 12.
// Rows for missions that are not loaded are passed over, as are empty rows and values that are not
// lists.
void EventManager::update_MissionEventCount(const JsonValue& list) {
    if (!list.is_array()) return;
    for (const JsonValue& row : list) {
        if (!row.is_array() || row.empty()) continue;
        if (MissionEventData* event = get_MissionEventData(JsonDecode::cellInt(row, 0)))
            event->updateMissionEventData(JsonDecode::cellInt(row, 1));
    }
}

// Rows are [mission index, count, state]. The reply adds no events; it sets the progress of those
// that EventAllReceive has already created.
void EventManager::ReceiveMissionEventData(const JsonValue& data) {
    const JsonValue* rows = WrappedRows(data, "InitEvMsnLst");
    if (!rows) return;
    const size_t n = CappedCount(*rows, kMaxRows, "InitEvMsnLst");
    for (size_t i = 0; i < n; ++i) {
        const JsonValue& row = (*rows)[i];
        MissionEventData* event = get_MissionEventData(JsonDecode::cellInt(row, 0));
        if (!event) continue;
        event->updateMissionEventData(JsonDecode::cellInt(row, 1));
        event->updateEventState(static_cast<KEventComSta>(JsonDecode::cellInt(row, 2)));
    }
}

void EventManager::set_LevelEventData(const JsonValue& dictionary) {
    if (!dictionary.is_object()) {
        platform::Log::Error("set_LevelEventData: not a dictionary " + JsonDump(dictionary));
        return;
    }
    LevelEventData event;
    // A dictionary that Init refuses leaves the list untouched. An accepted one is stored under
    // its main category, so a second one for the same category replaces the first.
    if (!event.Init(dictionary)) return;
    m_LevelEventList.set(event.MainCategory(), event);
}

namespace {
// The daily-event mission rows (the growth events' level rewards).
const OrderedMap<int32_t, MissionTableData>* GrowthMissions() {
    return TableDataManager::instance().get_MissionTableDic(MissionType::DailyEvent);
}
}  // namespace

// Walks the level events in list order and returns the first that has GwFlg 0 or still has a
// mission row above RwdIDX in its category. With RwdIDX 12 and rows 11 to 13 the event is chosen
// because of row 13; with rows up to 12 it is passed over. If none qualifies, the last event is
// returned, and null only for an empty list.
const LevelEventData* EventManager::Get_FindGrowData() const {
    const auto* missions = GrowthMissions();
    const LevelEventData* last = nullptr;
    for (const auto& [category, event] : m_LevelEventList) {
        if (event.GwFlg == 0) return &event;
        if (missions)
            for (const auto& [index, row] : *missions)
                if (row.mainCategory() == event.MainCategory() && row.idx() > event.RwdIDX) return &event;
        last = &event;
    }
    return last;
}

// The category is remembered instead of a pointer, so the answer follows later updates made
// through set_LevelEventData. The choice itself stays until releaseAccountState, even if another
// event would now be picked. While nothing is found nothing is remembered, and the next call
// searches again.
const LevelEventData* EventManager::levelEventData() {
    if (!m_levelEventCategory) {
        const LevelEventData* found = Get_FindGrowData();
        if (!found) return nullptr;
        m_levelEventCategory = found->MainCategory();
    }
    return m_LevelEventList.find(*m_levelEventCategory);
}

// True when an event with GwFlg 1 has a mission row beyond RwdIDX whose GlCount the player's level
// has reached. With level 30 and RwdIDX 4, row 5 with GlCount 30 raises the alarm, while GlCount
// 35 does not.
bool EventManager::check_LevelEventAlarm() const {
    const auto* missions = GrowthMissions();
    if (!missions) return false;
    const int32_t level = UserMain::instance().playerLv();
    for (const auto& [category, event] : m_LevelEventList) {
        if (event.GwFlg != 1) continue;
        for (const auto& [index, row] : *missions)
            if (row.mainCategory() == event.MainCategory() && row.GlCount() <= level && row.idx() > event.RwdIDX)
                return true;
    }
    return false;
}

// ---- lookups ----

namespace {
// Returns the first record with the index, or null. The pointer is good until the list is next
// changed.
template <class Record>
Record* ByIndex(std::vector<Record>& list, int32_t index) {
    for (Record& record : list)
        if (record.nIDX == index) return &record;
    return nullptr;
}
}  // namespace

LoginEventData* EventManager::get_LoginEventData(int32_t index) { return ByIndex(m_LoginEventList, index); }
ShopEventData* EventManager::get_ShopEventData(int32_t index) { return ByIndex(m_ShopEventList, index); }
TradeEventData* EventManager::get_TradeEventData(int32_t index) { return ByIndex(m_TradeEventList, index); }

// A purchase event is identified by item type and item index together, not by nIDX.
BuyCashEventData* EventManager::get_BuyCashEventData(MoneyType itemType, int32_t itemIndex) {
    for (BuyCashEventData& event : m_BuyCashEventList)
        if (event.ItTp == static_cast<int32_t>(itemType) && event.ItIdx == itemIndex) return &event;
    return nullptr;
}

// 0 can mean an unknown key as well as a count of zero; callers cannot tell them apart.
int32_t EventManager::get_MissionEventCount(const std::string& key) const {
    for (const MissionEventData& event : m_MissionEventList)
        if (event.get_MissionEventKey() == key) return event.nCount;
    return 0;
}

// Returns copies, so the result stays valid when the constants are reloaded. The order is that of
// `kinds`, and kinds outside their time window are left out.
std::vector<SysOpConEvtData> EventManager::get_SysOpAtiveEvtLst(const std::vector<Con_Nomal_Idx>& kinds) const {
    std::vector<SysOpConEvtData> out;
    for (Con_Nomal_Idx kind : kinds)
        if (const SysOpConEvtData* data = get_SysOpConEvtData(ConType::NORMAL, kind)) out.push_back(*data);
    return out;
}

void EventManager::update_EventDataComState(KEventType kind, int32_t index, KEventComSta state) {
    // The four record types share this base, which lets one call at the end serve all of them.
    // Kinds without a case, and indexes that are not loaded, leave it null and change nothing.
    KWEventData* record = nullptr;
    switch (kind) {
        case KEventType::LoginEvent: record = get_LoginEventData(index); break;
        case KEventType::MissionEvent: record = get_MissionEventData(index); break;
        case KEventType::ShopEvent: record = get_ShopEventData(index); break;
        case KEventType::TradeEvent: record = get_TradeEventData(index); break;
        default: break;
    }
    if (record) record->updateEventState(state);
}

void EventManager::update_BuyCashEventBuyFlag(MoneyType itemType, int32_t itemIndex, int32_t flag) {
    // Marks each matching record, whereas get_BuyCashEventData stops at the first.
    for (BuyCashEventData& event : m_BuyCashEventList)
        if (event.ItTp == static_cast<int32_t>(itemType) && event.ItIdx == itemIndex) event.buyFlag = flag;
}

// ---- VIP shop lists ----

void EventManager::set_VIPShopData() {
    // Both lists are empty until their replies arrive. The two replies go to the same handler,
    // which tells them apart by "ShopTp", so they may come in either order.
    m_VIPShopList.clear();
    m_VIPSpecialShopList.clear();
    NetManager& net = NetManager::instance();
    net.SendLoadVIPItemList(ShopType::VIPShop, [this](const JsonValue& data) { VIPShopListReceive(data); });
    net.SendLoadVIPItemList(ShopType::VIPSpecialShop, [this](const JsonValue& data) { VIPShopListReceive(data); });
}

// The reply goes to the caller's function alone; m_VIPSpecialShopList is not changed by this
// request.
void EventManager::send_VIPSpShopData(std::function<void(const JsonValue&)> del) {
    NetManager::instance().SendLoadVIPItemList(ShopType::VIPSpecialShop, std::move(del));
}

void EventManager::VIPShopListReceive(const JsonValue& data) {
    const int32_t type = JsonDecode::memberInt(data, "ShopTp");
    const JsonValue* items = JsonDecode::member(data, "ItemLst");
    // Returning here leaves the stored list as it was.
    if (!items || !items->is_object()) return;  // the server's empty form is a list
    if (type != static_cast<int32_t>(ShopType::VIPShop) && type != static_cast<int32_t>(ShopType::VIPSpecialShop)) {
        platform::Log::Error("VIPShopListReceive: no VIP shop type " + std::to_string(type));
        return;
    }
    // Built in full and then moved into place in one step, so readers never meet a half-filled
    // shop list.
    std::vector<VIPShopData> list;
    if (items->size() > kMaxVIPItems)
        platform::Log::Error("VIPShopListReceive: " + std::to_string(items->size()) + " items, only the first " +
                             std::to_string(kMaxVIPItems) + " read");
    for (const auto& [key, member] : items->items()) {
        if (list.size() == kMaxVIPItems) break;
        list.emplace_back(type, member);
    }
    update_VIPShopData(static_cast<ShopType>(type), std::move(list));
}

// Looks in the special shop list alone and marks the first item with this index; an unknown index
// does nothing.
void EventManager::set_BuyVIPSpShop(int32_t shopIndex) {
    for (VIPShopData& item : m_VIPSpecialShopList)
        if (item.ShopIdx == shopIndex) {
            item.set_Buy();
            return;
        }
}

void EventManager::update_VIPShopData(ShopType type, std::vector<VIPShopData> list) {
    if (type == ShopType::VIPSpecialShop) m_VIPSpecialShopList = std::move(list);
    else if (type == ShopType::VIPShop) m_VIPShopList = std::move(list);
}

// ---- the lobby's checks ----

// The lobby runs these over every list on each arrival: the clock is read once for all of them.
bool EventManager::check_EventCount() {
    // One event that is not Closed is enough for true. Login events must also be enabled at this
    // time, and purchase events with EvTp 1 do not count.
    const eng::DateTime now = TimeManager::GameNow();
    for (LoginEventData& e : m_LoginEventList)
        if (e.isEventEnable(now) && e.getEventState(now) != KEventComSta::Closed) return true;
    for (MissionEventData& e : m_MissionEventList)
        if (e.getEventState(now) != KEventComSta::Closed) return true;
    for (BuyCashEventData& e : m_BuyCashEventList)
        if (e.EvTp != 1 && e.getEventState(now) != KEventComSta::Closed) return true;
    for (ShopEventData& e : m_ShopEventList)
        if (e.getEventState(now) != KEventComSta::Closed) return true;
    for (TradeEventData& e : m_TradeEventList)
        if (e.getEventState(now) != KEventComSta::Closed) return true;
    for (BuffEventData& e : m_BuffEventList)
        if (e.getEventState(now) != KEventComSta::Closed) return true;
    return false;
}

bool EventManager::check_NewEvent() {
    // There are two separate grounds for true: a login, mission or trade event in the Complete
    // state, or a purchase event that started after the hub last showed them.
    const eng::DateTime now = TimeManager::GameNow();
    for (LoginEventData& e : m_LoginEventList)
        if (e.getEventState(now) == KEventComSta::Complete) return true;
    for (MissionEventData& e : m_MissionEventList)
        if (e.getEventState(now) == KEventComSta::Complete) return true;
    for (TradeEventData& e : m_TradeEventList)
        if (e.getEventState(now) == KEventComSta::Complete) return true;
    bool any = false;
    // Purchase events with EvTp 1 are ignored here as in the loop below, so without others the
    // stored time need not be read.
    for (const BuyCashEventData& e : m_BuyCashEventList) any = any || e.EvTp != 1;
    if (!any) return false;
    // The moment the event hub last showed the purchase events, on the server clock.
    eng::DateTime seen = eng::DateTime::MinValue;
    const std::string text = platform::Settings::instance().GetString(TextDataShared::BuyCashEventKey);
    // A missing or unreadable time falls back to MinValue, which makes the purchase events count
    // as new. It is set again after a failed parse so that the result does not depend on what the
    // parser left in `seen`. With a stored time of 12:00, an event that started at 12:00 is old
    // and one from 12:01 is new.
    if (!text.empty() && !TimeManager::TryParseExact(text, seen)) seen = eng::DateTime::MinValue;
    for (const BuyCashEventData& e : m_BuyCashEventList)
        if (e.EvTp != 1 && e.StartTime > seen) return true;
    return false;
}

namespace {
// Several records can share a title code, so the search goes on past records of the title that are
// not Complete.
template <class Record>
bool CompleteOfTitle(std::vector<Record>& list, int32_t titleCode) {
    for (Record& e : list)
        if (e.nTitleCode == titleCode && e.getEventState() == KEventComSta::Complete) return true;
    return false;
}
}  // namespace

bool EventManager::check_LoginEventAlram(int32_t titleCode) { return CompleteOfTitle(m_LoginEventList, titleCode); }
bool EventManager::check_ShopEventAlram(int32_t titleCode) { return CompleteOfTitle(m_ShopEventList, titleCode); }
bool EventManager::check_TradeEventAlram(int32_t titleCode) { return CompleteOfTitle(m_TradeEventList, titleCode); }

// ---- the automatic offers ----

bool EventManager::check_FirstBuyPackage() {
    if (!isPossibleFirstBuyPackage()) return false;
    if (!isTodayOpenPackageEvt(FirstBuyPackageKey)) return false;
    // The flag is saved before the menu opens, so another call on the same day stops at the check
    // above.
    PackageEventOpenSave(FirstBuyPackageKey, true);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::FirstBuyPackage);
    return true;
}

bool EventManager::check_PackageEventPop() {
    bool running = false;
    for (const PackageEventData& e : m_PackageEventList) running = running || e.comSta == KEventComSta::Run;
    // A true `running` means that the list has at least one record, which front() below depends
    // on. OpenPackageEvent[0] blocks a second popup for as long as it stays set; the day flag is
    // read here but not written.
    if (!running || m_PackageEventList.empty() || GameData::OpenPackageEvent[0]) return false;
    // The first event names the day's flag, whichever of them runs.
    if (!isTodayOpenPackageEvt(m_PackageEventList.front().saveKey())) return false;
    GameData::OpenPackageEvent[0] = true;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::UI_EventPackage);
    return true;
}

// ---- popup day flags ----

void EventManager::dropStaleFlags() {
    // m_flagsDay holds the ticks of a whole date, so the flags go as soon as the date differs in
    // any part. The comparison uses eng::Clock, the same clock that stamps the flags, and not the
    // game time used for events.
    if (todayOpenPassPackageEvent && m_flagsDay != eng::Clock::instance().Now().date().ticks())
        todayOpenPassPackageEvent.reset();
}

void EventManager::checkPackageOpenSaveData() {
    platform::Settings& settings = platform::Settings::instance();
    // Without both settings, or with a different stored day, the flags in memory stay as they are.
    if (!settings.HasKey(pkgEvtDayKey) || !settings.HasKey(pkgEvtData)) return;
    const eng::DateTime today = eng::Clock::instance().Now();
    if (settings.GetInt(pkgEvtDayKey) != today.day()) return;
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, for
    // which is_object() is false, and so ends in the unreadable branch.
    const JsonValue saved = JsonValue::parse(settings.GetString(pkgEvtData), nullptr, false);
    // Collected apart from the live flags, so that text which turns out bad halfway cannot leave a
    // partial set behind. A single value that is not a boolean rejects the whole text.
    OrderedMap<std::string, bool> flags;
    bool readable = saved.is_object();
    if (readable)
        for (const auto& [key, value] : saved.items()) {
            if (!value.is_boolean()) {
                readable = false;
                break;
            }
            flags.set(key, value.get<bool>());
        }
    if (!readable) {
        platform::Log::Error("checkPackageOpenSaveData: \"pkgEvtData\" holds no flags: " +
                             platform::TerminalSafe(settings.GetString(pkgEvtData)));
        // With the flags gone, isTodayOpenPackageEvt answers true for each key, so the popups may
        // open again.
        todayOpenPassPackageEvent.reset();
        return;
    }
    todayOpenPassPackageEvent = std::move(flags);
    m_flagsDay = today.date().ticks();
}

void EventManager::PackageEventOpenSave(const std::string& key, bool flag) {
    // Old flags must go before the new one is added; otherwise yesterday's would be saved again
    // under today's day.
    dropStaleFlags();
    const eng::DateTime today = eng::Clock::instance().Now();
    if (!todayOpenPassPackageEvent) todayOpenPassPackageEvent.emplace();
    todayOpenPassPackageEvent->set(key, flag);
    m_flagsDay = today.date().ticks();
    JsonValue saved = JsonValue::object();
    // The setting is one JSON text, so the full set is written each time and not just the changed
    // key.
    for (const auto& [name, value] : *todayOpenPassPackageEvent) saved[name] = value;
    platform::Settings& settings = platform::Settings::instance();
    settings.SetInt(pkgEvtDayKey, today.day());
    settings.SetString(pkgEvtData, JsonDump(saved));
}

// True means that the popup has not been shown today. No flags, no entry for the key, and an entry
// of false all give true.
bool EventManager::isTodayOpenPackageEvt(const std::string& key) {
    dropStaleFlags();
    if (!todayOpenPassPackageEvent) return true;
    const bool* shown = todayOpenPassPackageEvent->find(key);
    return !(shown && *shown);
}

// Null covers an unknown type, an unknown index and a constant outside its window, so callers can
// read a result that is not null as "running now". The pointer leads into the map and must not be
// kept across a reload of the constants.
const SysOpConEvtData* EventManager::get_SysOpConEvtData(ConType kind, int32_t index) const {
    const auto* group = Dic_SysOpConEvData.find(kind);
    if (!group) return nullptr;
    const SysOpConEvtData* data = group->find(index);
    if (!data || !data->Chk_EventTime()) return nullptr;
    return data;
}

void EventManager::set_SysOpConEvtData(const SysOpConEvtData& data) {
    // The group for a type is created on first use. A later row with the same type and index
    // replaces the earlier one.
    Dic_SysOpConEvData[data.conTp].set(data.conIdx, data);
}

// Dungeon types without a case give 0, a value that none of the cases return.
int32_t EventManager::get_SysOpStgRwdIdx(DungeonType type) {
    switch (type) {
        case DungeonType::Normal: return 6;
        case DungeonType::Elite: return 7;
        case DungeonType::CaptureDungeon: return 8;
        case DungeonType::Equip: return 9;
        case DungeonType::Daily: return 10;
        case DungeonType::TimeTower: return 11;
        default: return 0;
    }
}

namespace {

// `localPos` measured from the anchor's point of the 2D view, in the parent's space; as it stands
// for middle-centre or without a 2D camera.
eng::Vector3 AnchoredPosition(eng::Object* parent, const eng::Vector3& localPos, tk::TextAnchor anchor) {
    const tk::GUICamera* camera = tk::GUICamera::Main();
    if (anchor == tk::TextAnchor::MiddleCenter || !camera || !parent) return localPos;
    const int a = static_cast<int>(anchor);  // rows upper, middle, lower; columns left, centre, right
    // The integer division is intended, as it picks the row. Anchor 2 gives x 1 and y 1, the upper
    // right; anchor 6 gives x 0 and y 0, the lower left.
    const eng::Vector3 viewport{(a % 3) * 0.5f, 1.f - (a / 3) * 0.5f, 0.f};
    const eng::Vector3 origin = parent->transform().InverseTransformPoint(camera->ViewportToWorldPoint(viewport));
    // Only x and y are shifted by the anchor point; the depth stays the one asked for.
    return {origin.x + localPos.x, origin.y + localPos.y, localPos.z};
}

// A badge made from `path` under `parent`; null when the layout cannot be made.
eng::Object* MakeBadge(const char* path, eng::Object* parent, const eng::Vector3& localPos, const eng::Vector3& scale) {
    EventIconObj::RegisterLayouts();
    eng::Object* badge = tk::Layouts::Instantiate(path);
    if (!badge) {
        platform::Log::Warning(std::string("event badge: no layout ") + path);
        return nullptr;
    }
    if (parent) badge->SetParent(parent, false);
    // Set after the parent, so that position and scale are measured in the parent's space.
    badge->transform().setLocalPosition(localPos);
    badge->transform().setLocalScale(scale);
    return badge;
}

// Accepts null, so callers can pass on a failed badge; a badge without the component also gives
// null.
EventIconObj* IconOf(eng::Object* badge) { return badge ? badge->GetComponent<EventIconObj>() : nullptr; }

}  // namespace

EventIconObj* EventManager::make_SysOpEventIcon(eng::Object* parent, const eng::Vector3& localPos,
                                                const eng::Vector3& scale, const eng::Vector3& angle) {
    eng::Object* badge = MakeBadge(EventIconPath, parent, localPos, scale);
    if (!badge) return nullptr;
    badge->transform().setLocalEulerAngles(angle);
    return IconOf(badge);
}

EventIconObj* EventManager::make_SysOpEventIcon(Con_Nomal_Idx kind, eng::Object* parent, const eng::Vector3& localPos,
                                                const eng::Vector3& scale, const eng::Vector3& angle) {
    // Outside the constant's window no object is created at all.
    if (!get_SysOpConEvtData(ConType::NORMAL, kind)) return nullptr;
    return make_SysOpEventIcon(parent, localPos, scale, angle);
}

// The caller keeps the returned badge and passes it in again on the next call. A badge is made the
// first time the constant runs; later calls show or hide that same one. With no badge and nothing
// running the result is null.
eng::Object* EventManager::set_SysOpEventIcon(int32_t eventIndex, eng::Object* badge, eng::Object* parent,
                                              const eng::Vector3& localPos, const eng::Vector3& scale,
                                              const eng::Vector3& angle) {
    const SysOpConEvtData* running = get_SysOpConEvtData(ConType::NORMAL, eventIndex);
    if (!badge && running) {
        EventIconObj* made = make_SysOpEventIcon(static_cast<Con_Nomal_Idx>(eventIndex), parent, localPos, scale, angle);
        badge = made ? made->object() : nullptr;
    }
    if (!badge) return nullptr;
    badge->SetActive(running != nullptr);
    // The icon is filled on each call while running, so an existing badge also picks up reloaded
    // constants.
    if (running)
        if (EventIconObj* icon = IconOf(badge)) icon->SetEvent(*running);
    return badge;
}

// One badge stands for all the running constants of the list, and it is hidden once none of them
// runs. Position, anchor and scale take effect when the badge is made, not on later calls.
eng::Object* EventManager::set_SysOpEventIcon(const std::vector<Con_Nomal_Idx>& kinds, eng::Object* badge,
                                              eng::Object* parent, const eng::Vector3& localPos, tk::TextAnchor anchor,
                                              const eng::Vector3& scale) {
    const std::vector<SysOpConEvtData> active = get_SysOpAtiveEvtLst(kinds);
    if (!badge && !active.empty()) {
        EventIconObj* made = make_SysOpEventIcon(parent, localPos, scale, eng::Vector3::zero());
        badge = made ? made->object() : nullptr;
        // Pinned to a corner of the view, the content keeps the offset.
        if (made && anchor != tk::TextAnchor::MiddleCenter) {
            // MakeBadge has already placed the badge at localPos. It is moved to the bare anchor
            // point here and the offset goes to the inner object, so the offset does not count
            // twice.
            badge->transform().setLocalPosition(AnchoredPosition(parent, eng::Vector3::zero(), anchor));
            if (eng::Object* sub = made->SubTrans.get()) sub->transform().setLocalPosition(localPos);
        }
    }
    if (!badge) return nullptr;
    badge->SetActive(!active.empty());
    if (!active.empty())
        if (EventIconObj* icon = IconOf(badge)) icon->SetEvent(active);
    return badge;
}

void EventManager::set_SysOpEventDicIcon(Con_Nomal_Idx kind, EventBadgeMap& badges, eng::Object* parent,
                                         const eng::Vector3& localPos, const eng::Vector3& scale,
                                         const eng::Vector3& angle) {
    const eng::Ref<eng::Object>* held = badges.find(kind);
    eng::Object* badge = set_SysOpEventIcon(static_cast<int32_t>(kind), held ? held->get() : nullptr, parent, localPos,
                                            scale, angle);
    // A kind that has never had a badge gets no entry. An existing entry is written again even
    // with null, so the map holds what the last call returned. `held` points into the map and is
    // therefore read before this write.
    if (badge || held) badges.set(kind, badge);
}

bool EventManager::check_SysOpEvent(const std::vector<Con_Nomal_Idx>& kinds) const {
    for (Con_Nomal_Idx kind : kinds)
        if (get_SysOpConEvtData(ConType::NORMAL, static_cast<int32_t>(kind))) return true;
    return false;
}

void EventManager::set_SysOpEventDicIcon(const std::vector<Con_Nomal_Idx>& kinds, EventBadgeMap& badges,
                                         eng::Object* parent, const eng::Vector3& localPos, tk::TextAnchor anchor,
                                         const eng::Vector3& scale) {
    // The shared badge of a list is stored under NONE, whatever kinds the list holds. Two lists
    // that need separate badges therefore need separate maps.
    const eng::Ref<eng::Object>* held = badges.find(Con_Nomal_Idx::NONE);
    eng::Object* badge = set_SysOpEventIcon(kinds, held ? held->get() : nullptr, parent, localPos, anchor, scale);
    if (badge || held) badges.set(Con_Nomal_Idx::NONE, badge);
}

void EventManager::set_SysOpEventDicImgIcon(const std::vector<Con_Nomal_Idx>& kinds, EventBadgeMap& badges,
                                            eng::Object* parent, const eng::Vector3& localPos,
                                            tk::TextAnchor, const eng::Vector3& scale) {
    // The first kind is the key of the badge, so the list must not be empty. Callers should keep
    // the same kind in front, as another one would lead to a second badge.
    if (kinds.empty()) return;
    const bool running = check_SysOpEvent(kinds);
    const eng::Ref<eng::Object>* held = badges.find(kinds.front());
    eng::Object* badge = held ? held->get() : nullptr;
    if (!badge && running) {
        badge = MakeBadge(EventImgIconPath, parent, localPos, scale);
        // If the layout could not be made, null is stored here, and the next call while an event
        // runs tries again.
        badges.set(kinds.front(), badge);
    }
    // This badge is only switched on and off; it is not handed the running constants as the other
    // badges are.
    if (badge) badge->SetActive(running);
}
