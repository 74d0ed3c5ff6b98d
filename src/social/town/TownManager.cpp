/*
 * Keeps the player's town rooms and the data of raids on other towns, both filled from server
 * replies. Receive_Town rebuilds the room list, which the lookups, the power totals and
 * set_TownAlarm then read. The alarm time is stored separately, so set_TownAlarm has to run after
 * the rooms change for check_TownLevel to answer correctly. The plunder handlers fill the target
 * list, gains, battle rooms, reward points and defence log. Malformed rows and rooms are mostly
 * logged and skipped, so one bad entry does not discard the rest.
 */
#include "social/town/TownManager.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/TimeManager.h"
#include "data/CsMath.h"
#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<TownManager> g_member("TownManager");

// The zero before the placeholder is literal: 3 gives Lab_Bg_03, while 10 would give Lab_Bg_010.
constexpr const char* kRoomBackForm = "Lab_Bg_0{0}";

// The change from what is held to a new total, saturated: totals come from outside and may sit at
// either end of the range.
int64_t Change(int64_t total, int64_t held) {
    // The builtin returns true on overflow, which needs operands of opposite sign, so comparing
    // them gives the direction. A total of INT64_MAX with -1 held yields INT64_MAX.
    int64_t out = 0;
    if (__builtin_sub_overflow(total, held, &out)) return total < held ? INT64_MIN : INT64_MAX;
    return out;
}

// A decimal key of a reply's room object; false for anything else ("1a", "", " 2").
bool RoomKey(const std::string& key, int32_t& out) {
    const char* end = key.data() + key.size();
    // A minus sign and leading zeros are accepted, so "-1" and "01" both pass and callers check
    // the range themselves. A failed "1a" still writes 1 to out, so out counts only when the
    // result is true.
    const auto [p, ec] = std::from_chars(key.data(), end, out);
    return !key.empty() && ec == std::errc() && p == end;
}

std::vector<int32_t> HeroIds(const JsonValue& room) {
    std::vector<int32_t> ids;
    if (const JsonValue* list = JsonDecode::toList(JsonKey::MonLst, room))
        for (const JsonValue& v : *list) {
            int32_t id = 0;
            if (!JsonDecode::TryToInt(v, id))
                platform::Log::Warning("Receive_Town: a MonLst entry that is no hero id reads as an empty slot");
            // The entry is added even when it could not be read, which keeps later heroes in their
            // slots: an unreadable second of three entries still leaves the third at position 2.
            ids.push_back(id);
        }
    return ids;
}

// Any type other than these two counts as working. The alarm and the average power both rely on
// this test.
bool Working(const TownData& room) {
    return room.townType() != TownType::Empty && room.townType() != TownType::Mercenary;
}

}  // namespace

// ================================================================ room

TownData::TownData(int32_t townIndex, std::vector<int32_t> heroes, TownType type)
    : m_TownType(type), m_nTownIndex(townIndex), m_HeroList(std::move(heroes)) {}

// Builds a room that has already started, hence m_bMake is true. The guard time is stored as an
// end, one hour after the time sent: 10:00 becomes 11:00.
TownData::TownData(int32_t townIndex, std::vector<int32_t> heroes, TownType type, const std::string& startTime, int32_t hours,
                   int32_t defCount, const std::string& guardTime)
    : m_TownType(type),
      m_nTownIndex(townIndex),
      m_nMakeHour(hours),
      m_HeroList(std::move(heroes)),
      m_StartTime(TimeManager::ParseExact(startTime)),
      m_GuardTime(TimeManager::ParseExact(guardTime).AddHours(1)),
      m_nDefCount(defCount),
      m_bMake(true) {}

// The room index stays as it is, so get_UserTownData still finds the room after it has been
// emptied.
void TownData::set_EmptyTownData() {
    m_HeroList.clear();
    m_TownType = TownType::Empty;
    m_nMakeHour = 0;
    m_bMake = false;
    m_nDefCount = 0;
    m_StartTime = eng::DateTime::MinValue;
}

// The working flag goes into m_bMake. With false the room has a type and hours but has not
// started, and set_TownAlarm passes over it.
void TownData::set_MakeTownData(std::vector<int32_t> heroes, TownType type, const std::string& startTime, int32_t hours,
                                bool working) {
    m_HeroList = std::move(heroes);
    m_TownType = type;
    m_nMakeHour = hours;
    m_StartTime = TimeManager::ParseExact(startTime);
    // Placing the guard time an hour in the past means that a freshly set room counts as having no
    // guard running.
    m_GuardTime = TimeManager::GameNow().AddHours(-1);
    m_bMake = working;
}

int32_t TownData::get_TotalBattlePoint() const {
    const UserMain& account = UserMain::instance();
    // A list from outside may name a hero many times: the sum saturates instead of wrapping.
    int64_t total = 0;
    // Slot value 0 is an empty place, and an id the account does not hold adds nothing. With the
    // cap applied at each step, 2,000,000,000 plus 500,000,000 gives 2,147,483,647.
    for (int32_t id : m_HeroList)
        if (id != 0)
            if (const UnitData* hero = account.get_UnitData(id)) total = std::min<int64_t>(total + hero->power(), INT32_MAX);
    return cs::ClampToInt32(total);
}

// ================================================================ manager

TownManager& TownManager::instance() { return g_member.get(); }

// The alarm time is not touched here; running set_TownAlarm on the emptied list sets it back to
// MinValue.
void TownManager::init_Town() {
    m_TownDataList.clear();
    m_SelectTownData.reset();
}

bool TownManager::check_TownLevel() const {
    // MinValue means that no room is due. Without this test it would compare as earlier than now
    // and report a finished room.
    if (townCheckTime == eng::DateTime::MinValue) return false;
    return townCheckTime <= TimeManager::GameNow();
}

void TownManager::Receive_Town(const JsonValue& reply) {
    // Clearing comes before the reply is checked, so a bad reply leaves an empty town and not
    // outdated rooms. The selection goes too, since it belongs to the old list.
    m_TownDataList.clear();
    m_SelectTownData.reset();
    const JsonValue* rooms = JsonDecode::toDic(JsonKey::AlbaLst, reply);
    if (!rooms) {
        platform::Log::Warning("Receive_Town: AlbaLst is no object of rooms; the town has no rooms");
        return;
    }
    for (const auto& [key, room] : rooms->items()) {
        int32_t index = 0;
        if (!RoomKey(key, index) || index < kFirstRoom || index > kLastRoom) {
            platform::Log::Warning("Receive_Town: room key \"" + platform::TerminalSafe(key) + "\" is no room 1 to 3; skipped");
            continue;
        }
        if (!room.is_object()) {
            platform::Log::Warning("Receive_Town: room " + key + " is no object; skipped");
            continue;
        }
        // Two different keys can name one room, because "1" and "01" both read as 1. Keeping one
        // room per index is what makes the lookup by index unambiguous.
        if (get_UserTownData(index)) {
            platform::Log::Warning("Receive_Town: room " + key + " is sent twice; the first is kept");
            continue;
        }
        std::vector<int32_t> heroes = HeroIds(room);
        // Without a start time the room is stored as Empty whatever kind was sent, but its heroes
        // are kept, so check_UseUnit still finds them.
        if (!JsonDecode::has(room, JsonKey::StartTime)) {
            m_TownDataList.push_back(std::make_shared<TownData>(index, std::move(heroes), TownType::Empty));
            continue;
        }
        const auto type = TownType(JsonDecode::toInt(JsonKey::AlbaKind, room));
        const std::string start = JsonDecode::toString(JsonKey::StartTime, room);
        const int32_t hours = JsonDecode::toInt(JsonKey::AlbaHour, room);
        const std::string guard = JsonDecode::memberText(room, JsonKey::PdTm);
        const int32_t defCount = JsonDecode::memberInt(room, JsonKey::DefCnt);
        m_TownDataList.push_back(std::make_shared<TownData>(index, std::move(heroes), type, start, hours, defCount, guard));
    }
}

void TownManager::Receive_TownUIOpen(const JsonValue& reply) {
    // The rooms are stored before the town screen is added, so the screen opens on the new data.
    instance().Receive_Town(reply);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::TownUI);
}

void TownManager::Receive_PlunderLst(const JsonValue& reply) {
    // Emptied first, so a reply without the list leaves no old targets behind.
    m_TownAttackDataList.clear();
    const JsonValue* rows = JsonDecode::toList(JsonKey::PlunderLst, reply);
    if (!rows) return;
    for (const JsonValue& row : *rows) {
        // The target is built from the row by column position, so a short row must not reach the
        // constructor.
        if (!row.is_array() || row.size() < TownAttackData::kRowSize) {
            platform::Log::Warning("Receive_PlunderLst: a target row of " + std::to_string(row.is_array() ? row.size() : 0) +
                                   " values is skipped (10 expected)");
            continue;
        }
        m_TownAttackDataList.emplace_back(row);
    }
}

void TownManager::Receive_PlunderStart(const JsonValue& reply) {
    // The sections are read in order: money, items, rooms, plunder count, reward points. A reply
    // lacking the item or room list stops there, and the later sections keep their earlier values.
    m_GetItemDataList.clear();
    UserMain& account = UserMain::instance();
    // The reply carries totals: a gain is listed only above what the account holds, so a reply
    // applied twice grants nothing twice.
    for (const auto& [key, kind] : {std::pair{JsonKey::Gold, MoneyType::Gold}, std::pair{JsonKey::GoBell, MoneyType::GoBell}}) {
        const int64_t total = JsonDecode::toLong(key, reply);
        const int64_t held = account.playerPoint(kind);
        // With 1200 held and a total of 1500, a gain of 300 is listed and the account moves to
        // 1500. The same reply again finds 1500 < 1500 false and does nothing.
        if (held < total) {
            m_GetItemDataList.emplace_back(kind, 0, Change(total, held), -1);
            account.updateSeverPoint(kind, total);
        }
    }
    const JsonValue* items = JsonDecode::toList(JsonKey::EtcItLst, reply);
    if (!items) return;
    for (const JsonValue& row : *items) {
        if (!row.is_array() || row.size() < 2) {
            platform::Log::Warning("Receive_PlunderStart: an EtcItLst row that is no [item, count] pair is skipped");
            continue;
        }
        const int32_t id = JsonDecode::cellInt(row, 0);
        const int64_t count = JsonDecode::cellLong(row, 1);
        // The change must be taken before the account is updated below; afterwards the held count
        // would equal the new one and the change would be 0.
        m_GetItemDataList.emplace_back(MoneyType::EtcIt, id, Change(count, account.get_EtcItemCount(id)), -1);
        account.updateSeverPoint(MoneyType::EtcIt, id, count);
    }
    const JsonValue* rooms = JsonDecode::toDic(JsonKey::PlunderLst, reply);
    if (!rooms) return;
    for (const auto& [key, room] : rooms->items()) {
        int32_t index = 0;
        // Battle rooms count from 0 up to kSlots, unlike the player's own rooms, which start at 1.
        // RoomKey lets negative numbers through, so the lower bound is needed.
        if (!RoomKey(key, index) || index < 0 || index >= TownBattleUserData::kSlots || !room.is_object()) {
            platform::Log::Warning("Receive_PlunderStart: room \"" + platform::TerminalSafe(key) + "\" is not supported; skipped");
            continue;
        }
        const auto type = TownType(JsonDecode::toInt(JsonKey::AlbaKind, room));
        const int32_t rivalPower = JsonDecode::memberInt(room, JsonKey::RivalPower);
        // These kinds have no defenders to fight. They are stored with nullopt, which stays
        // distinct from a working room whose defender list is empty.
        if (type == TownType::Mercenary || type == TownType::Empty) {
            m_TownBattleUserData.set_TownBattleRoomData(index, type, TownBattleResult::None, std::nullopt, rivalPower);
            continue;
        }
        std::vector<UnitData> heroes;
        if (const JsonValue* list = JsonDecode::toList(JsonKey::MonLst, room)) {
            for (const JsonValue& hero : *list) {
                // The limit counts accepted heroes, not entries. Six entries with one that is no
                // object still give five defenders and no warning about dropped ones.
                if (heroes.size() == kMaxDefenders) {
                    platform::Log::Warning("Receive_PlunderStart: room " + key + " sends " + std::to_string(list->size()) +
                                           " defenders; those past five are dropped");
                    break;
                }
                if (!hero.is_object()) {
                    platform::Log::Warning("Receive_PlunderStart: a defender of room " + key + " is no hero; skipped");
                    continue;
                }
                heroes.emplace_back(hero, 0);
            }
        }
        // None remains when the reply has no outcome for the room, so an undecided fight is not
        // shown as lost.
        TownBattleResult result = TownBattleResult::None;
        if (JsonDecode::has(room, JsonKey::WinLose))
            result = JsonDecode::toBool(JsonKey::WinLose, room) ? TownBattleResult::Win : TownBattleResult::Lose;
        m_TownBattleUserData.set_TownBattleRoomData(index, type, result, std::move(heroes), rivalPower);
    }
    account.set_PdCnt(JsonDecode::toInt(JsonKey::PdCnt, reply), JsonDecode::toString(JsonKey::PdTime, reply));
    // Cleared before the optional object is looked up, so a reply that gets this far without
    // points leaves the list empty.
    RewardPointLst.clear();
    if (const JsonValue* points = JsonDecode::member(reply, JsonKey::RewardPointLst); points && points->is_object())
        for (const auto& [key, value] : points->items()) {
            int32_t index = 0;
            if (!RoomKey(key, index)) {
                platform::Log::Warning("Receive_PlunderStart: reward point key \"" + platform::TerminalSafe(key) + "\" skipped");
                continue;
            }
            int32_t point = 0;
            JsonDecode::TryToInt(value, point);
            // Keys here have no range limit, and if two spellings give the same number, the later
            // one overwrites the earlier.
            RewardPointLst[index] = point;
        }
}

void TownManager::Receive_PlunderLog(const JsonValue& reply) {
    m_TownDefenceDataList.clear();
    const JsonValue* rows = JsonDecode::toList(JsonKey::Log, reply);
    if (!rows) return;
    for (const JsonValue& row : *rows) {
        if (!row.is_array() || row.size() < TownDefenceData::kRowSize) {
            platform::Log::Warning("Receive_PlunderLog: a log row of " + std::to_string(row.is_array() ? row.size() : 0) +
                                   " values is skipped (13 expected)");
            continue;
        }
        m_TownDefenceDataList.emplace_back(row);
    }
    // The stable sort keeps the server's order among entries that the comparison treats as equal.
    std::stable_sort(m_TownDefenceDataList.begin(), m_TownDefenceDataList.end(), TownDefenceDataCompare{});
}

void TownManager::set_TownAlarm() {
    // Only working rooms finish: a room whose type was chosen but that never started has no end.
    townCheckTime = eng::DateTime::MinValue;
    for (const auto& room : m_TownDataList) {
        if (!Working(*room) || !room->bMake()) continue;
        const eng::DateTime end = room->endTime();
        // Keeps the earliest end, with MinValue marking that none has been found yet. Ends at
        // 14:00, 12:30 and 18:00 leave 12:30.
        if (townCheckTime == eng::DateTime::MinValue || end < townCheckTime) townCheckTime = end;
    }
}

// Returns null when no room has the index. The returned shared_ptr keeps the room alive even if a
// later reply clears the list.
std::shared_ptr<TownData> TownManager::get_UserTownData(int32_t townIndex) const {
    for (const auto& room : m_TownDataList)
        if (room->townIndex() == townIndex) return room;
    return nullptr;
}

int32_t TownManager::get_TownBattlePointForIndex(int32_t townIndex) const {
    const auto room = get_UserTownData(townIndex);
    // A room that does not exist gives 0, the same as one without heroes.
    return room ? room->get_TotalBattlePoint() : 0;
}

int32_t TownManager::get_TownAverageBattlePoint() const {
    int64_t sum = 0;
    int32_t count = 0;
    for (const auto& room : m_TownDataList) {
        // Only working rooms enter the divisor, and they do so even with no power: 300, 500 and 0
        // give 800 / 3 = 266.
        if (!Working(*room)) continue;
        sum += room->get_TotalBattlePoint();
        ++count;
    }
    // Guards the division below when no room is working.
    if (count == 0) return 0;
    return cs::ClampToInt32(count <= kLastRoom ? sum / count : sum);
}

bool TownManager::check_UseUnit(int32_t heroTableId) const {
    // Rooms of every type are searched, Empty ones included. An id of 0 would match an empty slot,
    // so callers should pass a real hero id.
    for (const auto& room : m_TownDataList)
        if (std::find(room->heroList().begin(), room->heroList().end(), heroTableId) != room->heroList().end()) return true;
    return false;
}

// The locked room shares its picture, Lab_Bg_01, with the empty room.
std::string TownManager::get_TownLockImg() { return StringFormat(kRoomBackForm, 1); }

std::string TownManager::get_TownRoomBackImgName(TownType type) {
    // Other types use their own number plus one, so a type with value 2 gives Lab_Bg_03.
    // Renumbering the enum would change the pictures.
    return StringFormat(kRoomBackForm, type == TownType::Empty ? 1 : int32_t(type) + 1);
}

std::optional<std::string> TownManager::get_IconSpName(TownType type, int32_t hours) {
    int32_t icon = 130;
    switch (type) {
        // Integer division maps 1, 3 and 6 hours to steps 0, 1 and 2, giving icons 82, 83 and 84
        // here and 85, 86 and 87 for the next case.
        case TownType::ExpMine: icon = hours / 3 + 82; break;
        case TownType::EquipEnchantMine: icon = hours / 3 + 85; break;
        case TownType::GoldMine:
            // These icons follow no formula, so each duration is listed, and any other gives
            // nullopt instead of a wrong picture. Types without a case keep icon 130.
            if (hours == 1) icon = 12;
            else if (hours == 3) icon = 80;
            else if (hours == 6) icon = 81;
            else return std::nullopt;
            break;
        default: break;
    }
    return StringFormat(TextData::CommonIcon, icon);
}

// The title borrows the six-hour icon: 84 for ExpMine, 87 for EquipEnchantMine, 81 for GoldMine.
std::optional<std::string> TownManager::get_TownTitleImgIconName(TownType type) { return get_IconSpName(type, 6); }
