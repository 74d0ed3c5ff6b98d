// Account-level rules the screens ask for decisions and hints: the tutorial-stage gate, the owned
// thumbnails, the guide checks after a lost battle, the crafting and sell hints, the lobby touch
// rewards, the store purchase payload and the red-coin bonus of skins.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "events/missions/MissionManager.h"
#include "modes/tap/TapManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {

// Misc item ids: the experience items, and the items the lobby shop buys back.
constexpr int32_t kFirstExpItem = 0;
constexpr int32_t kLastExpItem = 15;
constexpr int32_t kFirstSellItem = 32;
constexpr int32_t kLastSellItem = 47;
// Skill levels open to training only from this player level.
constexpr int32_t kSkillLvUpUserLevel = 5;
// Each transcendence lifts the hero level cap by this much.
constexpr int32_t kTranscendLevelStep = 5;

bool HoldsEtcItemIn(const OrderedMap<int32_t, int32_t>& items, int32_t first, int32_t last) {
    for (const auto& [id, count] : items)
        if (id >= first && id <= last && count > 0) return true;
    return false;
}

// A mask word as the server writes it: a number (a word with the top bit set may arrive as an
// unsigned number) or numeric text. Anything else reads 0.
int64_t MaskWord(const JsonValue& value, size_t type, size_t index) {
    if (value.is_number_unsigned()) return static_cast<int64_t>(value.get<uint64_t>());
    int64_t word = 0;
    if (!JsonDecode::TryToLong(value, word)) {
        platform::Log::Error("setHaveThumbnailList: word " + std::to_string(index) + " of type " +
                             std::to_string(type) + " is not a number");
        return 0;
    }
    return word;
}

}  // namespace

// ---- the tutorial-stage gate ----

bool UserMain::check_MinimumTutoStageClear() {
    if (m_n1World3StageIndex == 0) {
        const std::vector<int32_t> stages = TableDataManager::instance().get_WorldStageList(DungeonType::Normal, 1);
        if (stages.size() > 2) m_n1World3StageIndex = stages[2];
    }
    if (m_n1World3StageIndex == 0) return false;
    return get_StageStarNum(m_n1World3StageIndex) > 0;
}

// ---- thumbnails ----

void UserMain::setHaveThumbnailList(const JsonValue& reply) {
    m_nHaveThumbnails.clear();
    const JsonValue* rows = JsonDecode::toList(JsonKey::thumbnails, reply);
    if (!rows) return;
    for (size_t t = 0; t < rows->size(); ++t) {
        const JsonValue& row = (*rows)[t];
        // Each type keeps its own length: a longer later row must not be cut to the first one's.
        std::vector<int64_t> words;
        if (row.is_array()) {
            words.reserve(row.size());
            for (size_t i = 0; i < row.size(); ++i) {
                const int64_t word = MaskWord(row[i], t, i);
                words.push_back(word);
                platform::Log::Info("m_nHaveThumbnails[" + std::to_string(t) + ", " + std::to_string(i) +
                                    "] = " + std::to_string(word));
            }
        } else {
            platform::Log::Error("setHaveThumbnailList: type " + std::to_string(t) + " is not a list");
        }
        m_nHaveThumbnails.push_back(std::move(words));
    }
}

std::vector<int32_t> UserMain::get_haveThumbnailList(int32_t type) const {
    std::vector<int32_t> ids;
    if (type < 0 || static_cast<size_t>(type) >= m_nHaveThumbnails.size()) return ids;
    const int32_t base = type >> 7;
    const std::vector<int64_t>& words = m_nHaveThumbnails[static_cast<size_t>(type)];
    for (size_t i = 0; i < words.size(); ++i) {
        const auto word = static_cast<uint64_t>(words[i]);
        for (int32_t j = 0; j < 64; ++j)
            if ((word >> j) & 1u) ids.push_back(base + 64 * static_cast<int32_t>(i) + j);
    }
    return ids;
}

// ---- guide checks ----

std::vector<bool> UserMain::getGuideNavigationCheckList(DungeonType type, int32_t stageIDX) {
    const std::vector<int32_t> party = get_PartyInfo(type, stageIDX);
    return {
        checkUnitEvolution(party),
        checkUnitUpgradeMat(party),
        checkEquipUpgrade(party),
        checkUnitLvUp(party),
        checkUnitSkillLvUp(party),
        MissionManager::instance().check_MissionAlramState(),
        TapManager::instance().haveTapPoint() > 0,
    };
}

bool UserMain::checkGuideNavigationList(DungeonType type) { return checkGuideNavigationList(type, 0); }

bool UserMain::checkGuideNavigationList(DungeonType type, int32_t stageIDX) {
    const std::vector<bool> checks = getGuideNavigationCheckList(type, stageIDX);
    return std::find(checks.begin(), checks.end(), true) != checks.end();
}

bool UserMain::checkUnitEvolution(const std::vector<int32_t>& party) {
    for (int32_t id : party) {
        const UnitData* unit = haveUnit(id) ? get_UnitData(id) : nullptr;
        if (unit && unit->Check_EvolutionHaveSoStn()) return true;
    }
    return false;
}

bool UserMain::checkUnitUpgradeMat(const std::vector<int32_t>& party) {
    for (int32_t id : party) {
        UnitData* unit = haveUnit(id) ? get_UnitData(id) : nullptr;
        if (unit && unit->reset_UpgradeUnitMatState()) return true;
    }
    return false;
}

bool UserMain::checkEquipUpgrade(const std::vector<int32_t>& party) {
    for (int32_t id : party) {
        UnitData* unit = haveUnit(id) ? get_UnitData(id) : nullptr;
        if (unit && unit->reset_EquipmentState()) return true;
    }
    return false;
}

bool UserMain::checkUnitLvUp(const std::vector<int32_t>& party) const {
    if (!HoldsEtcItemIn(m_DicEtcItemData, kFirstExpItem, kLastExpItem)) return false;
    for (int32_t id : party) {
        const UnitData* unit = haveUnit(id) ? get_UnitData(id) : nullptr;
        if (!unit) continue;
        const int64_t cap = static_cast<int64_t>(unitMaxLv()) + int64_t{kTranscendLevelStep} * unit->TranscendCount();
        if (unit->level() < cap) return true;
    }
    return false;
}

bool UserMain::checkUnitSkillLvUp(const std::vector<int32_t>& party) const {
    if (m_SkPo <= 0 || m_UserLevel < kSkillLvUpUserLevel) return false;
    const TableDataManager& tables = TableDataManager::instance();
    for (int32_t id : party) {
        const UnitData* unit = get_UnitData(id);
        if (!unit || !unit->unitTableData() || !unit->skillLevelArr()) continue;
        const auto& skillIds = unit->unitTableData()->aSkill;
        const std::vector<int32_t>& levels = *unit->skillLevelArr();
        const size_t open = static_cast<size_t>(std::max(unit->haveSkillNum, 0));
        for (size_t i = 0; i < open && i < skillIds.size() && i < levels.size() && i < DefineClass::MaxSkillLevel.size();
             ++i) {
            const SkillTableData* skill = tables.get_SkillTableData(skillIds[i]);
            if (!skill) continue;
            const int64_t skillLevel = levels[i];
            // A slot with a lower cap opens its levels later: 100 - cap levels behind the hero.
            const bool levelAllows = unit->level() > skillLevel + 100 - skill->maxSkillLv;
            if (levelAllows && skillLevel < DefineClass::MaxSkillLevel[i]) return true;
        }
    }
    return false;
}

// ---- crafting and selling hints ----

namespace {

// Adds `n` of material `id` to the list (one entry per material, saturating like the counts).
void AddNeed(std::vector<std::pair<int32_t, int32_t>>& need, int32_t id, int32_t n) {
    for (auto& [have, count] : need) {
        if (have != id) continue;
        count = cs::ClampToInt32(static_cast<int64_t>(count) + n);
        return;
    }
    need.emplace_back(id, n);
}

}  // namespace

bool UserMain::check_MakeUpgradeUnitMat(int32_t upgradeUnitMatID) const {
    const UpgradeUnitMatTableData* row = TableDataManager::instance().get_UpgradeUnitMatTableData(upgradeUnitMatID);
    if (!row || !row->bMake) return false;
    // Runs inside every hero recompute: the scratch lists keep their storage between checks, so a
    // warm check allocates nothing. A recipe lists a handful of materials, so a flat list is the
    // quickest lookup.
    static thread_local std::vector<std::pair<int32_t, int32_t>> need;
    static thread_local std::vector<int32_t> path;
    need.clear();
    path.assign(1, upgradeUnitMatID);
    for (size_t i = 0; i < row->aMatID.size(); ++i) {
        if (row->aMatID[i] <= 0) continue;
        if (!_check_makeUpgradeUnitMat(need, row->aMatID[i], row->aMatNum[i], path)) return false;
    }
    for (const auto& [id, n] : need)
        if (get_UpgradeUnitMatCount(id) < n) return false;
    return true;
}

bool UserMain::_check_makeUpgradeUnitMat(std::vector<std::pair<int32_t, int32_t>>& needItems, int32_t tableID,
                                         int32_t needNum, std::vector<int32_t>& path) const {
    const int32_t held = get_UpgradeUnitMatCount(tableID);
    const UpgradeUnitMatTableData* row = TableDataManager::instance().get_UpgradeUnitMatTableData(tableID);
    if (held < needNum && row && row->bMake) {
        // Only the materials being expanded above count: one reached again along another branch
        // is a shared ingredient, not a cycle.
        if (std::find(path.begin(), path.end(), tableID) != path.end()) {
            platform::Log::Warning("check_MakeUpgradeUnitMat: material " + std::to_string(tableID) +
                                   " is its own ingredient; not makeable");
            return false;
        }
        if (held > 0) AddNeed(needItems, tableID, held);
        path.push_back(tableID);
        const int64_t missing = static_cast<int64_t>(needNum) - held;
        for (size_t j = 0; j < row->aMatID.size(); ++j) {
            if (row->aMatID[j] <= 0) continue;
            if (!_check_makeUpgradeUnitMat(needItems, row->aMatID[j], cs::ClampToInt32(missing * row->aMatNum[j]),
                                           path))
                return false;
        }
        path.pop_back();
        return true;
    }
    AddNeed(needItems, tableID, needNum);
    return true;
}

bool UserMain::check_SellItem() const { return HoldsEtcItemIn(m_DicEtcItemData, kFirstSellItem, kLastSellItem); }

// ---- lobby touch rewards ----

bool UserMain::get_UIClickReward(ClickUIType type) const {
    const bool* taken = m_DicClickUIReward.find(type);
    return taken && *taken;
}

void UserMain::set_UIClickReward(ClickUIType type, bool taken) { m_DicClickUIReward.set(type, taken); }

// ---- store purchase payload ----

std::string UserMain::make_Payload(int32_t nEvtIdx, int32_t nItemType, int32_t nItemIdx) const {
    JsonValue payload = JsonValue::object();
    payload["EvIdx"] = std::to_string(nEvtIdx);
    payload["ItTp"] = std::to_string(nItemType);
    payload["ItNum"] = std::to_string(nItemIdx);
    payload["VIPLv"] = std::to_string(m_VIPLv);
    payload["UserLv"] = std::to_string(m_UserLevel);
    payload["UserID"] = std::to_string(m_UserID);
    payload["Gold"] = std::to_string(m_Gold);
    payload["GoBell"] = std::to_string(m_GoBell);
    return JsonDump(payload);
}

// ---- skins ----

int32_t UserMain::get_SkinPlusRedCoin() const {
    int64_t sum = 0;
    for (const auto& [id, unit] : m_DicUnitData) {
        if (unit.evolutionNum() <= 0 || !unit.unitTableData()) continue;
        const std::vector<UnitSkinTableData>& skins = unit.unitTableData()->getSkinList();
        // Position 0 is the default look, which every hero has and which grants nothing.
        for (size_t p = 1; p < skins.size(); ++p) {
            if (unit.haveSkinNum(static_cast<int32_t>(p)) && skins[p].optionType == SkinOptionType::RedCoin)
                sum += skins[p].optionValue;
        }
    }
    return cs::ClampToInt32(sum);
}
