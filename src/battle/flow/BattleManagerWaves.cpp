// A stage's monsters: the round's immediate ones when the heroes move to the round, the delayed
// ones during the fight.
#include <algorithm>
#include <string>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/StageManager.h"
#include "battle/flow/WaveMonData.h"
#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DungeonType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillCommandType.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextDataShared.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "ui/UIManager.h"

using S = BattleState;

namespace {
// Slots above this make untouchable, immobile props; delayed entries below the walk-in limit walk
// in from their spawn point.
constexpr int32_t kPropSlot = 199;
constexpr int32_t kWalkInSlotLimit = 121;
constexpr int32_t kFirstStoryStage = 65;
// The largest int32_t, so adding anything to it in signed 32-bit arithmetic would overflow.
constexpr int32_t kTowerShield = 2147483647;

bool IsRaidBossGroup(MonGroupType g) {
    return g == MonGroupType::RaidBoss || g == MonGroupType::ServerWorldBoss || g == MonGroupType::CTBoss;
}

// With no stage selected the answer is false for every type, so callers need no null check of
// their own.
bool SelectedDungeon(DungeonType type) {
    return GameData::SelectStage && GameData::SelectStage->dungeonType() == type;
}

GameUIControl* Hud() { return UIManager::instance().GameUiCont(); }
}  // namespace

bool BattleManager::isDailyDungeon() { return SelectedDungeon(DungeonType::Daily); }

// The record is moved into m_battleUnitData, which owns it from then on; the caller gets a
// borrowed pointer. It points at the heap object, so it stays valid when the container grows.
UnitData* BattleManager::makeWaveUnitData(const WaveMonData& w) {
    auto data = std::make_unique<UnitData>(w.tableID, w.evolution, w.level, 0, w.upgrade, w.skillLevelArr,
                                           w.equipmentGradeValue, w.equipmentUpgradeValue, w.polsCnt, &w.spSkillList);
    data->set_DropItem(&w);
    return m_battleUnitData.emplace_back(std::move(data)).get();
}

// A unit without data or without a table row still counts as long as it can be touched; only a
// known Breaker row excludes it.
bool BattleManager::countsAsEnemy(ComponentController* unit) {
    const UnitData* data = unit->get_UnitData();
    const UnitTableData* row = data ? data->unitTableData() : nullptr;
    return !unit->bNoTouch() && !(row && row->monGroupType == MonGroupType::Breaker);
}

void BattleManager::makeMonster(BattleRound round) {
    UnitManager& units = UnitManager::instance();
    // The last round's monsters go, and a boss among them with them: a later round's move must
    // not find it again.
    for (const auto& u : units.monUnitList) {
        if (u.get() == m_pBossCon) m_pBossCon = nullptr;
        if (u.get() == m_pRaidBossCon) m_pRaidBossCon = nullptr;
    }
    // Has to come after the loop above, which needs the old units still listed to recognise the
    // boss pointers.
    units.release_MonsterUnit();
    // A daily dungeon stops here with its old monsters gone but its count, wave list and clock
    // untouched, unless the server world boss battle is running.
    if (isDailyDungeon() && Main::instance().mainState != MainState::ServerWorldBossBattle) return;

    StageManager& stage = StageManager::instance();
    m_nEnemyTeamCount = 0;
    m_WaveList = stage.waveTimeList(round);
    m_fWaveTime = 0.f;
    m_nTotalWaveCount = int32_t(m_WaveList->size());
    if (GameUIControl* hud = Hud()) hud->init_EnterMonIcon();

    CastleManager& castle = CastleManager::instance();
    const eng::Vector3 meet = castle.getHeroStartPos(round, 1);
    const bool noHide = m_bRaidBossStg && m_BattleState == S::Move_CTBoss;
    const TableDataManager& tables = TableDataManager::instance();
    // The round's list is copied: a spawn may reach back into the stage's lists.
    const StageManager::WaveRecords records = stage.WaveList(round);
    for (const auto& w : records) {
        if (w->tableID == 0) continue;
        // A delayed entry only gets its HUD icon here; make_MonsterWave makes the units from
        // m_WaveList once the clock reaches them.
        if (w->delayTime > 0.f) {
            if (GameUIControl* hud = Hud()) hud->set_EnterMonIcon(*w);
            continue;
        }
        const UnitTableData* row = tables.get_UnitTable(w->tableID);
        const MonGroupType group = row ? row->monGroupType : MonGroupType::Monster;
        // Slot 199 is still an ordinary monster; 200 is the first prop, and the one flag makes it
        // both untouchable and immobile.
        const bool prop = w->position > kPropSlot;
        const eng::Vector3 pos =
            IsRaidBossGroup(group) ? castle.get_RaidBossSpwanPos() : castle.getMonsterStartPos(round, w->position);
        ComponentController* unit = units.make_MonUnit(makeWaveUnitData(*w), pos, meet, w->position, prop, prop);
        if (!unit) continue;
        if (noHide) unit->set_bNoHide(true);
        EffectManager::instance().addUIOneShotEffect(TextDataShared::UIEffectPath("WaveMonSummons"), pos);
        unit->set_AIState(AIState::IDLE, pos);
        if (countsAsEnemy(unit)) ++m_nEnemyTeamCount;
        // Raid-type bosses leave the IDLE state just set for SPAWN. The extra set-up depends on
        // the battle state, so a boss met in any other state gets none.
        if (IsRaidBossGroup(group)) {
            m_pRaidBossCon = unit;
            unit->set_AIState(AIState::SPAWN, pos);
            if (m_BattleState == S::MoveServerWorldBossBattle) unit->Init_ServerWorldBossUnit();
            else if (m_BattleState == S::MoveRaidBattle) unit->init_GuildRaidUnit();
            if (row && row->bossEnterSnd()) SoundManager::instance().playUnitFxSound(*row->bossEnterSnd());
        } else if (group == MonGroupType::WorldBoss) {
            m_pBossCon = unit;
        } else if (group == MonGroupType::StgBoss && GameData::SelectStage) {
            // A StgBoss monster becomes the tracked boss only on a stage of type Boss or on stage
            // 65; elsewhere it fights as an ordinary monster and m_pBossCon keeps its value.
            const StageTableData* stageRow = tables.get_StageTableData(GameData::SelectStage->stageIndex());
            if ((stageRow && stageRow->stageType() == StageType::Boss) ||
                GameData::SelectStage->stageIndex() == kFirstStoryStage)
                m_pBossCon = unit;
        }
    }
}

void BattleManager::make_MonsterWave() {
    if (!m_WaveList || m_WaveList->empty()) return;
    StageManager::WaveRecords& list = *m_WaveList;
    if (m_BattleState == S::ChallengeTowerBattle) {
        bool due = false;
        // Entries may be in any order here, so the whole list is checked. Going backwards keeps an
        // erase from shifting entries not yet visited: at clock 10, delays 5, 20, 10 lose the last
        // and the first, leaving 20.
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i]->delayTime > m_fWaveTime) continue;
            // This copy keeps the record alive after the erase, while the spawn still reads it.
            const std::shared_ptr<WaveMonData> w = list[i];
            list.erase(list.begin() + std::ptrdiff_t(i));
            make_WaveMonster(*w);
            due = true;
        }
        // With nobody left to beat and nothing due, the wait is cut short. At clock 10 with delays
        // 20 and 35 left, the clock becomes 30, so the next call makes the first and keeps the
        // second.
        if (!due && m_nEnemyTeamCount <= 0 && !list.empty()) {
            float smallest = list.front()->delayTime;
            for (const auto& w : list) smallest = std::min(smallest, w->delayTime);
            m_fWaveTime += smallest;
        }
        return;
    }
    // The starting size caps the loop, so entries added to the list during a spawn cannot prolong
    // this call.
    const size_t atStart = list.size();
    size_t spawned = 0;
    // Only the front is tested, so this relies on the list being sorted by delay; a late entry in
    // front would hold back everything behind it.
    while (spawned < atStart && !list.empty() && list.front()->delayTime <= m_fWaveTime) {
        const std::shared_ptr<WaveMonData> w = list.front();
        list.erase(list.begin());
        make_WaveMonster(*w);
        if (GameUIControl* hud = Hud()) hud->remove_EnterMonIcon(*w);
        ++spawned;
    }
    if (spawned > 0) {
        if (isDailyDungeon()) {
            const int32_t left = int32_t(list.size());
            // Share of the timed waves already made, rounded down: 8 in total with 5 left gives
            // 300 / 8 = 37. A total of zero shows 0 instead of dividing by it.
            const int32_t per = m_nTotalWaveCount > 0 ? (m_nTotalWaveCount - left) * 100 / m_nTotalWaveCount : 0;
            if (GameUIControl* hud = Hud()) hud->set_WavePerText(per);
        }
    } else if (m_nEnemyTeamCount <= 0 && !list.empty()) {
        // The clock lands exactly on the next delay, and since the test above includes equality,
        // that entry is made on the next call.
        m_fWaveTime = list.front()->delayTime;
    }
}

void BattleManager::make_WaveMonster(const WaveMonData& w) {
    // Daily dungeons take their positions from Round1 whatever m_BattleRound says.
    const BattleRound round = isDailyDungeon() ? BattleRound::Round1 : m_BattleRound;
    CastleManager& castle = CastleManager::instance();
    const eng::Vector3 meet = castle.getHeroStartPos(round, 1);
    const eng::Vector3 pos = castle.getMonsterStartPos(round, w.position);
    UnitManager& units = UnitManager::instance();
    ComponentController* unit = units.make_MonUnit(makeWaveUnitData(w), pos, meet, w.position, false, false);
    if (!unit) return;
    // Slot 120 heads for the heroes' meeting point with a summon effect at its spawn point; slot
    // 121 and up appear in place without one.
    if (w.position < kWalkInSlotLimit) {
        unit->set_AIState(AIState::SPAWNCheck, meet);
        EffectManager::instance().addUIOneShotEffect(TextDataShared::UIEffectPath("WaveMonSummons"), pos);
    } else {
        unit->set_AIState(AIState::SPAWN, pos);
    }
    if (countsAsEnemy(unit)) ++m_nEnemyTeamCount;
    // The shield needs one of these two dungeons and the buff switched on. Arena gives the AP kind
    // and Wizard the AD kind; any other dungeon type adds nothing.
    if ((SelectedDungeon(DungeonType::TimeTower) || SelectedDungeon(DungeonType::CaptureDungeon)) &&
        units.m_bTimeTowerBuff) {
        if (units.m_timeDgnType == TimeDungeonType::Arena) unit->add_Shield(SkillCommandType::AP_Shild, kTowerShield, 0.f);
        else if (units.m_timeDgnType == TimeDungeonType::Wizard)
            unit->add_Shield(SkillCommandType::AD_Shild, kTowerShield, 0.f);
    }
}
