// The hero collection (owned heroes and pieces-only entries), the promotion and equipment
// materials, the other items, held counts by kind and the equipment upgrade recipe check.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitPolHis.h"

namespace {

// The list under `key` → "Data" of a login reply; null (logged) when the reply lacks it.
const JsonValue* LoginRows(const JsonValue& reply, const char* key, const char* who) {
    // A missing outer dictionary and a missing inner list both end as null rows, so one log line
    // here covers either case.
    const JsonValue* outer = JsonDecode::toDic(key, reply);
    const JsonValue* rows = outer ? JsonDecode::toList(JsonKey::Data, *outer) : nullptr;
    if (!rows) platform::Log::Error(std::string(who) + ": the reply has no " + key + " list; nothing changed");
    return rows;
}

// A login row [table id, count] of two numbers; anything else is logged and skipped.
bool IsIdCountRow(const JsonValue& row, const char* who) {
    int32_t id = 0;
    int32_t count = 0;
    // The size is tested before the elements are read. Extra elements are accepted: [7, 3, 9]
    // passes as id 7, count 3.
    if (row.is_array() && row.size() >= 2 && JsonDecode::TryToInt(row[0], id) && JsonDecode::TryToInt(row[1], count))
        return true;
    platform::Log::Error(std::string(who) + ": bad row " + JsonDump(row));
    return false;
}

}  // namespace

// ---- heroes ----

void UserMain::set_UnitData(const JsonValue& reply) {
    const JsonValue* list = JsonDecode::toList(JsonKey::MonLst, reply);
    if (!list) {
        platform::Log::Error("set_UnitData: the reply has no MonLst list; the hero list is kept");
        return;
    }
    // Cleared only once the new list is known to exist. Pointers obtained from get_UnitData must
    // not be kept across this call.
    m_DicUnitData.clear();
    for (const JsonValue& entry : *list) {
        if (!entry.is_object()) {
            platform::Log::Error("set_UnitData: a hero entry is not a dictionary: " + JsonDump(entry));
            continue;
        }
        UnitData unit(entry);
        // The id is read in its own statement because the next one moves the unit away.
        const int32_t id = unit.unitTableID();
        if (!m_DicUnitData.add(id, std::move(unit)))
            platform::Log::Warning("set_UnitData: hero " + std::to_string(id) + " listed twice; the first is kept");
    }
    // A new object replaces the old history, so a reply without UserPols leaves an empty one. The
    // early return above skips this step too.
    m_UnitPolHis = std::make_shared<UnitPolHis>();
    if (const JsonValue* history = JsonDecode::member(reply, JsonKey::UserPols)) m_UnitPolHis->updateHis(*history);
}

// Insert only: an id already present, even as a pieces-only entry, keeps its data. Changes to an
// existing entry go through set_NewUnit or set_UpdateUnitPiece.
void UserMain::set_UnitData(int32_t tableId, UnitData unit) {
    if (!m_DicUnitData.add(tableId, std::move(unit)))
        platform::Log::Warning("set_UnitData: hero " + std::to_string(tableId) + " is held already; kept as it was");
}

// Also finds pieces-only entries, so a non-null result does not mean the hero is owned; haveUnit
// answers that. Null when the id has no entry.
UnitData* UserMain::get_UnitData(int32_t tableId) { return m_DicUnitData.find(tableId); }

const UnitData* UserMain::get_UnitData(int32_t tableId) const { return m_DicUnitData.find(tableId); }

// Entries with evolution 0 hold pieces only and are not counted: evolutions 0, 1 and 4 give 2.
int32_t UserMain::get_UnitCount() const {
    int32_t owned = 0;
    for (const auto& [id, unit] : m_DicUnitData)
        if (unit.evolutionNum() > 0) ++owned;
    return owned;
}

bool UserMain::haveUnit(int32_t tableId) const {
    const UnitData* unit = m_DicUnitData.find(tableId);
    return unit && unit->evolutionNum() > 0;
}

void UserMain::set_NewUnit(int32_t tableId, int32_t evolution) {
    // Makes sure an entry exists for the lookup below. The guard matters: without it, an existing
    // entry would have its piece count set to 0.
    if (!m_DicUnitData.contains(tableId)) set_UpdateUnitPiece(tableId, 0);
    if (UnitData* unit = m_DicUnitData.find(tableId)) unit->set_NewUnit(tableId, evolution);
}

void UserMain::set_NewUnit(const JsonValue& unitDictionary) {
    const int32_t id = JsonDecode::toInt(JsonKey::MonIdx, unitDictionary);
    const int32_t pieces = JsonDecode::toInt(JsonKey::SoStn, unitDictionary);
    // The piece count read here serves only to create a missing entry; set_Unit then receives the
    // whole dictionary in either case.
    if (!m_DicUnitData.contains(id)) set_UpdateUnitPiece(id, pieces);
    if (UnitData* unit = m_DicUnitData.find(id)) unit->set_Unit(unitDictionary);
}

// Updates or inserts: an id without an entry gets one built from its piece count, which is how a
// hero can hold pieces before being owned.
void UserMain::set_UpdateUnitPiece(int32_t tableId, int32_t pieces) {
    if (UnitData* unit = m_DicUnitData.find(tableId)) {
        unit->setUnitPiece(pieces);
        return;
    }
    m_DicUnitData.add(tableId, UnitData(tableId, pieces));
}

int32_t UserMain::get_UnitPiece(int32_t tableId) const {
    const UnitData* unit = m_DicUnitData.find(tableId);
    return unit ? unit->piece() : 0;
}

// Feeds the existing history object in place, where set_UnitData starts a new one. A reply without
// UserPols changes nothing.
void UserMain::setUnitPolRandResult(const JsonValue& reply) {
    const JsonValue* history = JsonDecode::member(reply, JsonKey::UserPols);
    if (!history) return;
    // A polishing reply before the hero list still has a history to land in.
    if (!m_UnitPolHis) m_UnitPolHis = std::make_shared<UnitPolHis>();
    m_UnitPolHis->updateHis(*history);
}

void UserMain::check_ActiveActionAllUnit() {
    for (auto& [id, unit] : m_DicUnitData) unit.check_ActiveAction();
}

// The base cap before transcendence: the player's level, limited by MAX_UNITLEVEL. checkUnitLvUp
// adds 5 per transcendence, so a base of 40 with 2 transcendences allows 50.
int32_t UserMain::unitMaxLv() const { return std::min(m_UserLevel, DefineClass::MAX_UNITLEVEL); }

// ---- promotion materials ----

void UserMain::set_UpgradeUnitMatData(const JsonValue& reply) {
    const JsonValue* rows = LoginRows(reply, JsonKey::PmtMtrLst, "set_UpgradeUnitMatData");
    if (!rows) return;
    // An empty list in the reply still empties the inventory; only a missing list keeps it.
    m_DicUpgradeUnitMatData.clear();
    for (const JsonValue& row : *rows) {
        if (!IsIdCountRow(row, "set_UpgradeUnitMatData")) continue;
        // Depends on the row check above: the constructor reads a bad element as 0, which would
        // file the material under id 0.
        UpgradeUnitMatData material(row);
        const int32_t id = material.tableID();
        if (!m_DicUpgradeUnitMatData.add(id, material))
            platform::Log::Warning("set_UpgradeUnitMatData: material " + std::to_string(id) +
                                   " listed twice; the first is kept");
    }
}

// A material without an entry counts as 0, which the recipe checks rely on when they compare need
// with stock.
int32_t UserMain::get_UpgradeUnitMatCount(int32_t id) const {
    const UpgradeUnitMatData* material = m_DicUpgradeUnitMatData.find(id);
    return material ? material->count() : 0;
}

// The count is the new total, not a change: holding 5 and passing 2 leaves 2. An entry set to 0
// stays in the map.
void UserMain::set_UpdateUpgradeUnitMat(int32_t id, int32_t count) {
    if (UpgradeUnitMatData* material = m_DicUpgradeUnitMatData.find(id)) {
        material->set_Count(count);
        return;
    }
    m_DicUpgradeUnitMatData.add(id, UpgradeUnitMatData(id, UpgradeMatState::None, count));
}

// ---- equipment materials ----

void UserMain::set_EquipmentMatData(const JsonValue& reply) {
    const JsonValue* rows = LoginRows(reply, JsonKey::UpMtrLst, "set_EquipmentMatData");
    if (!rows) return;
    m_DicEquipmentMatData.clear();
    for (const JsonValue& row : *rows) {
        if (!IsIdCountRow(row, "set_EquipmentMatData")) continue;
        EquipmentMatData material(row);
        const int32_t id = material.tableID();
        if (!m_DicEquipmentMatData.add(id, material))
            platform::Log::Warning("set_EquipmentMatData: material " + std::to_string(id) +
                                   " listed twice; the first is kept");
    }
}

int32_t UserMain::get_EquipmentMatCount(int32_t id) const {
    const EquipmentMatData* material = m_DicEquipmentMatData.find(id);
    return material ? material->count() : 0;
}

void UserMain::set_UpdateEquipmentMat(int32_t id, int32_t count) {
    if (EquipmentMatData* material = m_DicEquipmentMatData.find(id)) {
        material->set_Count(count);
        return;
    }
    m_DicEquipmentMatData.add(id, EquipmentMatData(id, count));
}

// ---- other items ----

void UserMain::set_EtcItemData(const JsonValue& reply) {
    const JsonValue* rows = LoginRows(reply, JsonKey::EtcItLst, "set_EtcItemData");
    if (!rows) return;
    m_DicEtcItemData.clear();
    for (const JsonValue& row : *rows) {
        if (!IsIdCountRow(row, "set_EtcItemData")) continue;
        int32_t id = 0;
        int32_t count = 0;
        // The results can be ignored because IsIdCountRow has already read both elements as
        // numbers.
        JsonDecode::TryToInt(row[0], id);
        JsonDecode::TryToInt(row[1], count);
        // Unlike the two material lists, a repeated id takes the later count, without a warning.
        m_DicEtcItemData.set(id, count);
    }
}

int32_t UserMain::get_EtcItemCount(int32_t id) const {
    const int32_t* count = m_DicEtcItemData.find(id);
    return count ? *count : 0;
}

void UserMain::add_EtcItem(int32_t id, int32_t n) {
    // The index operator creates a missing entry, and the sum is written back through the
    // reference. A negative n takes items away.
    int32_t& count = m_DicEtcItemData[id];
    count = cs::WrapAdd(count, n);
}

void UserMain::set_UpdateEtcItem(int32_t id, int32_t count) { m_DicEtcItemData.set(id, count); }

// Polishing tickets are the items from 64 up.
int32_t UserMain::get_PolishingTk(int32_t index) const { return get_EtcItemCount(index + 64); }

// ---- counts by kind ----

int64_t UserMain::get_ItemCount(MoneyType kind, int32_t itemId) const {
    // The kind's traits choose the store to read. The item id is a hero's table id for pieces and
    // is ignored for Balance, One and None.
    switch (MoneyTypeTraitsOf(kind).countSource) {
        case MoneyCountSource::Balance: return playerPoint(kind);
        case MoneyCountSource::UnitPiece: return get_UnitPiece(itemId);
        case MoneyCountSource::UpgradeMat: return get_UpgradeUnitMatCount(itemId);
        case MoneyCountSource::EquipmentMat: return get_EquipmentMatCount(itemId);
        case MoneyCountSource::EtcItem: return get_EtcItemCount(itemId);
        case MoneyCountSource::One: return 1;
        case MoneyCountSource::None: return 0;
    }
    return 0;
}

// ---- equipment upgrade recipe ----

bool UserMain::check_MakeEvolutionEquipment(int32_t equipmentId) const {
    // Works in two passes: expand all slots into total needs, then compare each total with the
    // stock. Comparing slot by slot would count shared stock twice: two slots wanting 3 of a
    // material with 4 held would each pass, but the total of 6 fails.
    const EquipmentTableData* equipment = TableDataManager::instance().get_EquipmentTableData(equipmentId);
    if (!equipment) return false;
    // Runs inside every hero recompute: the scratch containers keep their storage between calls
    // (entries are zeroed, not erased), so a warm check allocates nothing.
    static std::map<int32_t, int32_t> need;
    // Both scratch containers are shared by all calls, so calls must not overlap or nest.
    static std::vector<int32_t> path;
    // Without this, needs of the previous equipment would carry over. Ids left at 0 pass the final
    // comparison when nothing is held.
    for (auto& entry : need) entry.second = 0;
    // A failed expansion returns without popping its ids, so the path can still hold entries from
    // an earlier call.
    path.clear();
    for (const EquipmentUpgradeMat& slot : equipment->aUpgradeMat) {
        if (slot.matID == 0) continue;
        // False here means a recipe cycle; a plain shortage shows up only in the comparison below.
        if (!_check_MakeEvolutionEquipment(need, slot.matID, slot.matCount, path)) return false;
    }
    for (const auto& [id, n] : need)
        if (get_EquipmentMatCount(id) < n) return false;
    return true;
}

// Records what n of a material costs. Enough stock, or no recipe, records n itself; otherwise the
// held part is recorded and the rest expanded. With 5 needed, 2 held and a recipe of 3 B, it
// records 2 and asks for 9 B.
bool UserMain::_check_MakeEvolutionEquipment(std::map<int32_t, int32_t>& need, int32_t id, int32_t n,
                                             std::vector<int32_t>& path) const {
    const int32_t held = get_EquipmentMatCount(id);
    const EquipmentMatTableData* row = TableDataManager::instance().get_EquipmentMatTableData(id);
    if (held < n && row && row->bMake) {
        // Only the materials being expanded above this one count: the same material reached
        // again along another branch is a shared ingredient, not a cycle.
        if (std::find(path.begin(), path.end(), id) != path.end()) {
            platform::Log::Warning("check_MakeEvolutionEquipment: material " + std::to_string(id) +
                                   " is its own ingredient; not makeable");
            return false;
        }
        // Claims the held stock, so another branch using the same material adds to this total: 2
        // held and claimed plus 1 more makes 3, and the final comparison fails.
        if (held > 0) _add_DicCount(need, id, held);
        path.push_back(id);
        // 64-bit, so the product below cannot wrap before it is clamped: 100000 missing times
        // 30000 becomes 2147483647.
        const int64_t missing = static_cast<int64_t>(n) - held;
        for (size_t i = 0; i < EquipmentMatTableData::kRecipeNum; ++i) {
            if (row->matID[i] <= 0) continue;
            if (!_check_MakeEvolutionEquipment(need, row->matID[i], cs::ClampToInt32(missing * row->matCount[i]), path))
                return false;
        }
        // Takes the id off again so that sibling branches may use this material without being
        // taken for a cycle.
        path.pop_back();
        return true;
    }
    _add_DicCount(need, id, n);
    return true;
}

void UserMain::_add_DicCount(std::map<int32_t, int32_t>& map, int32_t id, int32_t n) {
    // A new id starts at 0. Clamping matters because a wrapped, negative total would pass the
    // stock comparison.
    int32_t& count = map[id];
    count = cs::ClampToInt32(static_cast<int64_t>(count) + n);
}
