/*
 * Runs a hero's rebirth duels from table rows to granted rewards. Two tables are loaded first: one
 * reward per stage key, and one ladder of monster stages per grow type. A duel starts from the
 * first ladder stage above the hero's cleared one, which is kept in EnterStageIdx and reported to
 * the server after a win. The reply updates the account's totals and the hero's cleared stage, and
 * fills rewardItemList before the win screen opens. UnitIdx names the duelling hero, so it has to
 * be set before the start and stay the same until the win is reported.
 */
#include "modes/rebirth/RebirthManager.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "app/Main.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/context/GameContext.h"
#include "data/rows/HeroTables.h"
#include "data/rows/RowReader.h"
#include "data/tables/TableDataManager.h"
#include "data/text/UI_InfoType.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "ui/UIManager.h"

namespace {

// The text is logged before it is moved into error, as its content is unspecified afterwards. A
// null error is allowed, and the constant false lets a loader fail in one return statement.
bool Fail(std::string* error, std::string text) {
    platform::Log::Error(text);
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

namespace {
GameContext::Member<RebirthManager> g_member("RebirthManager");
}  // namespace

RebirthManager& RebirthManager::instance() { return g_member.get(); }

RebirthManager::RebirthManager() = default;
RebirthManager::~RebirthManager() = default;

// The old entries go first, so after a false return the table holds just the rows read before the
// bad one.
bool RebirthManager::set_RebirthStageReward(const TableRows& rows, std::string* error) {
    m_DicStageReward.clear();
    if (!rows.isList()) return Fail(error, "set_RebirthStageReward: the rows are not a list (table 64)");
    // Grows in step with m_DicStageReward, so the position indexOf gives for a duplicate key leads
    // back to the row that first used it, for the error text.
    std::vector<size_t> rowOfPosition;
    rowOfPosition.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "RebirthStageReward");
        const int32_t stageKey = r.Int(0);
        const auto kind = static_cast<MoneyType>(r.Int(1));
        const int32_t itemId = r.Int(2);
        const int32_t count = r.Int(3);
        if (!r.ok()) return Fail(error, "set_RebirthStageReward: " + r.error() + " (table 64, row " + std::to_string(i) + ")");
        const long existing = m_DicStageReward.indexOf(stageKey);
        if (existing >= 0) {
            return Fail(error, "set_RebirthStageReward: duplicate key " + std::to_string(stageKey) + " (rows " +
                                   std::to_string(rowOfPosition[static_cast<size_t>(existing)]) + " and " +
                                   std::to_string(i) + ")");
        }
        m_DicStageReward.add(stageKey, GetItemData(kind, itemId, count, -1));
        rowOfPosition.push_back(i);
    }
    return true;
}

bool RebirthManager::set_RebirthStage(const TableRows& rows, std::string* error) {
    m_DicStageMonList.clear();
    if (!rows.isList()) return Fail(error, "set_RebirthStage: the rows are not a list (table 65)");
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "RebirthStageMonData");
        RebirthStageMonData monster(r);
        if (!monster.ok())
            return Fail(error, "set_RebirthStage: row " + std::to_string(i) + " is not a stage monster row of " +
                                   std::to_string(RebirthStageMonData::RowLength()) + " integers (table 65)");
        // The key is copied out first because the push below moves monster away. Rows sharing a
        // growIdx keep their table order, and get_StgMonData relies on that order ascending by
        // stageIdx.
        const int32_t stageKey = monster.growIdx;
        m_DicStageMonList[stageKey].push_back(std::move(monster));
    }
    return true;
}

bool RebirthManager::set_RebirthStageReward(const JsonValue& rows, std::string* error) {
    return set_RebirthStageReward(TableRows(rows), error);
}

bool RebirthManager::set_RebirthStage(const JsonValue& rows, std::string* error) {
    return set_RebirthStage(TableRows(rows), error);
}

const GetItemData* RebirthManager::get_StageReward(int32_t stageKey) const { return m_DicStageReward.find(stageKey); }

const std::vector<RebirthStageMonData>* RebirthManager::get_StageMonList(int32_t stageKey) const {
    return m_DicStageMonList.find(stageKey);
}

// Falls back twice: a hero without a table row counts as grow type 0, and a grow type without a
// ladder gets the one of kDefaultGrowType. Null comes back only when that ladder is absent as
// well.
const std::vector<RebirthStageMonData>* RebirthManager::get_StgeMonDataList(int32_t unitTableId) const {
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(unitTableId);
    const int32_t growType = row ? row->growType : 0;
    if (const auto* ladder = m_DicStageMonList.find(growType)) return ladder;
    if (const auto* ladder = m_DicStageMonList.find(kDefaultGrowType)) return ladder;
    platform::Log::Error("ReinStg ERROR GLOW TYPE : " + std::to_string(growType));
    return nullptr;
}

// Null means there is nothing to fight: the hero is not owned, has been reborn already, has no
// ladder or has cleared it all. With stages 1, 2, 3 and stage 1 cleared, the loop passes 1 and
// returns 2; with 3 cleared it runs out.
const RebirthStageMonData* RebirthManager::get_StgMonData(int32_t unitTableId) const {
    const UnitData* hero = UserMain::instance().get_UnitData(unitTableId);
    if (!hero || hero->rebirthCnt() >= 1) return nullptr;
    const auto* ladder = get_StgeMonDataList(unitTableId);
    if (!ladder) return nullptr;
    for (const RebirthStageMonData& stage : *ladder)
        if (stage.stageIdx > hero->clearRebirthStgIdx()) return &stage;
    return nullptr;
}

UnitData* RebirthManager::nextStageUnitData() {
    const RebirthStageMonData* stage = get_StgMonData();
    if (!stage) return nullptr;
    // The unit is rebuilt only when the hero or the stage differs from the kept one, so repeated
    // calls return the same object. A rebuild destroys the previous unit, and pointers handed out
    // earlier must not be used after it.
    if (!m_NextStageUnit || m_NextStageHero != UnitIdx || m_NextStageIdx != stage->stageIdx) {
        m_NextStageUnit = std::make_unique<UnitData>(stage->get_UnitData(UnitIdx));
        m_NextStageHero = UnitIdx;
        m_NextStageIdx = stage->stageIdx;
    }
    return m_NextStageUnit.get();
}

void RebirthManager::start_RebirthBattle() {
    const RebirthStageMonData* stage = get_StgMonData();
    if (!stage) {
        platform::Log::Warning("start_RebirthBattle: hero " + std::to_string(UnitIdx) + " has no next stage; no duel");
        return;
    }
    rewardItemList.clear();
    GameData::init_SelectStage();
    UIManager& ui = UIManager::instance();
    ui.save_UI();
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    // Fixed at the start because endRebirthBattle reports this number, whatever get_StgMonData
    // would answer by then.
    EnterStageIdx = stage->stageIdx;
    // The fight gets its own unit, separate from the one nextStageUnitData keeps, and it is ready
    // before the state change below.
    m_EnemyUnitData = std::make_unique<UnitData>(stage->get_UnitData(UnitIdx));
    ui.release_AllUI();
    Main::instance().set_State(MainState::LoadRebirthBattle);
}

// A loss sends nothing and goes straight to its screen; after a win the screen waits for the
// server's answer or its error.
void RebirthManager::endRebirthBattle(bool won) {
    if (!won) {
        UIManager::instance().addUIMenu(UI_InfoType::PvPLose);
        return;
    }
    // Raised before the send, so a reply is accepted even if it arrives during the call.
    m_bRewardPending = true;
    NetManager::instance().Send_RwdRein(
        UnitIdx, EnterStageIdx, [this](const JsonValue& reply) { recive_RwdRein(reply); },
        [this](const JsonValue& reply) { recive_RwdReinError(reply); });
}

void RebirthManager::recive_RwdRein(const JsonValue& reply) {
    if (!m_bRewardPending) {
        platform::Log::Warning("RwdRein: a reply came with no report outstanding; it is not applied");
        return;
    }
    // Lowered at once, so a repeated reply stops at the check above and cannot add its rewards a
    // second time.
    m_bRewardPending = false;
    rewardItemList.clear();
    UserMain& account = UserMain::instance();
    if (const JsonValue* goods = JsonDecode::toList(JsonKey::Goods, reply)) {
        for (const JsonValue& row : *goods) {
            int32_t type = 0;
            int64_t total = 0;
            if (!row.is_array() || row.size() < 2 || !JsonDecode::TryToInt(row[0], type) ||
                !JsonDecode::TryToLong(row[1], total)) {
                platform::Log::Warning("RwdRein: a Goods row is not [type, total]; it is skipped: " + JsonDump(row));
                continue;
            }
            const auto kind = static_cast<MoneyType>(type);
            // The game counts in 32 bits; the gold total may pass 2^31, so the difference wraps.
            const int32_t before = static_cast<int32_t>(static_cast<uint32_t>(account.playerPoint(kind)));
            const int32_t after = static_cast<int32_t>(static_cast<uint32_t>(total));
            // Goods carries new totals, not gains, so the gain shown is the difference: 500 before
            // and 650 now gives 150. Past 2^31 it still holds: from 2147483600 to 2147483700,
            // after wraps to -2147483596 and the wrapped difference is 100.
            rewardItemList.emplace_back(kind, 0, cs::WrapSub(after, before), -1);
            account.updateSeverPoint(kind, total);
        }
    }
    if (const JsonValue* heroes = JsonDecode::toList(JsonKey::MonLst, reply)) {
        for (const JsonValue& entry : *heroes) {
            if (!entry.is_object()) {
                platform::Log::Warning("RwdRein: a MonLst entry is no object; it is skipped");
                continue;
            }
            const int32_t heroId = JsonDecode::toInt(JsonKey::MonIdx, entry);
            UnitData* hero = account.get_UnitData(heroId);
            if (!hero) {
                platform::Log::Warning("RwdRein: MonLst names hero " + std::to_string(heroId) + ", which is not owned; skipped");
                continue;
            }
            // An entry without a stage leaves the hero as it is; the check also has to precede the
            // at() calls below, which need the key to exist.
            if (!JsonDecode::has(entry, JsonKey::ReinStgIdx)) continue;
            int32_t cleared = 0;
            if (!JsonDecode::TryToInt(entry.at(JsonKey::ReinStgIdx), cleared) || cleared < 0 ||
                cleared > DefineClass::MAX_REBIRTHSTAGE) {
                platform::Log::Warning("RwdRein: hero " + std::to_string(heroId) + "'s ReinStgIdx " +
                                       JsonDump(entry.at(JsonKey::ReinStgIdx)) + " is no stage; its cleared stage stays " +
                                       std::to_string(hero->clearRebirthStgIdx()));
                continue;
            }
            hero->clearRebirthStgIdx(cleared);
            // Shown only: the ticket itself comes with the server's totals.
            if (cleared == DefineClass::MAX_REBIRTHSTAGE) rewardItemList.emplace_back(MoneyType::RebirthTicket, 0, 1, -1);
        }
    }
    // Opened last, with rewardItemList complete, and also when the reply had neither list.
    UIManager::instance().addUIMenu(UI_InfoType::PvPWin);
}

void RebirthManager::recive_RwdReinError(const JsonValue&) {
    // The result state has no way out but its screen: it opens with nothing granted.
    if (!m_bRewardPending) return;
    m_bRewardPending = false;
    rewardItemList.clear();
    UIManager::instance().addUIMenu(UI_InfoType::PvPWin);
}

// Lowering the pending flag also makes a reply or error still on its way count as unasked, so it
// changes nothing after the reset.
void RebirthManager::reset() {
    m_DicStageReward.clear();
    m_DicStageMonList.clear();
    EnterStageIdx = 0;
    rewardItemList.clear();
    m_bRewardPending = false;
}
