/*
 * Sets up the enemies of a challenge tower floor in one pass over the mode's wave entries.
 * Leftover monsters and waves are cleared first, then each entry is skipped, filed in m_WaveList
 * or made into a unit at once. BattleManager::make_MonsterWave later drains that list against
 * m_fWaveTime during ChallengeTowerBattle and reads m_nEnemyTeamCount to see when it may jump
 * ahead. The floor's mode decides only the flags and who becomes the arrive target.
 */
#include "battle/flow/BattleManagerTower.h"

#include <memory>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/WaveMonData.h"
#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ModeTables.h"
#include "data/text/TextDataShared.h"
#include "player/heroes/UnitData.h"
#include "ui/UIManager.h"

namespace {

// The tower's pillars and props: untouchable and immobile on every floor.
constexpr int32_t kFixedPropFirst = 1155, kFixedPropLast = 1159;
// The enemies' goal on the tower grid (its point (12, 7)).
constexpr int32_t kTowerGoalSlot = 163;
constexpr float kChargedSkill = 1000.f;

struct TowerFlags {
    bool noTouch = false;
    bool noMove = false;
};

// The prop range is tested first, so it wins over team and mode: index 1157 is untouchable and
// immobile even as a plain ARRIVE monster. An ARRIVE boss may move but not be touched; an ARRIVE
// monster gets both flags only as mode target.
TowerFlags FlagsOf(ChallengeTowerMode mode, const ChallengeTowerWaveData& w) {
    if (w.MonIndex() >= kFixedPropFirst && w.MonIndex() <= kFixedPropLast) return {true, true};
    const bool boss = w.ChallengeTowerTeam() == ChallengeTowerTeam::BOSS;
    if (mode == ChallengeTowerMode::AVOID && boss) return {true, true};
    if (mode == ChallengeTowerMode::ARRIVE && boss) return {true, false};
    if (mode == ChallengeTowerMode::ARRIVE && w.ChallengeTowerTeam() == ChallengeTowerTeam::MON)
        return {w.IsModeTarget(), w.IsModeTarget()};
    return {};
}

// Breakers and untouchable units are no enemies to beat.
bool CountsAsEnemy(ComponentController* unit) {
    const UnitData* data = unit->get_UnitData();
    const UnitTableData* row = data ? data->unitTableData() : nullptr;
    return !unit->bNoTouch() && !(row && row->monGroupType == MonGroupType::Breaker);
}

}  // namespace

void makeChallengeTowerBattleEnemy(BattleManager& bm) {
    int32_t& m_nEnemyTeamCount = bm.m_nEnemyTeamCount;
    int32_t& m_nTotalWaveCount = bm.m_nTotalWaveCount;
    auto& m_WaveList = bm.m_WaveList;
    BattleModes& modes = BattleModes::current();
    const ChallengeTowerConceptData* floor = modes.towerFloor();
    const ChallengeTowerMode mode = floor ? floor->Mode() : ChallengeTowerMode::NONE;
    UnitManager& units = UnitManager::instance();
    units.release_MonsterUnit();
    m_nEnemyTeamCount = 0;
    bm.m_fWaveTime = 0.f;
    m_nTotalWaveCount = 1;
    if (!m_WaveList) m_WaveList = std::make_shared<std::vector<std::shared_ptr<WaveMonData>>>();
    m_WaveList->clear();
    if (GameUIControl* hud = UIManager::instance().GameUiCont()) hud->init_EnterMonIcon();

    CastleManager& castle = CastleManager::instance();
    const eng::Vector3 goal = castle.getHeroStartPos(BattleRound::Round1, kTowerGoalSlot);
    const std::vector<ChallengeTowerWaveData>& waves = modes.towerWaves();
    for (size_t i = 0; i < waves.size(); ++i) {
        const ChallengeTowerWaveData& w = waves[i];
        if (w.ChallengeTowerTeam() == ChallengeTowerTeam::HERO || w.MonIndex() <= 0) continue;
        // A delayed entry skips the flags and target set-up below; make_WaveMonster later makes it
        // with both flags false.
        if (w.MonDelayTime() > 0) {
            m_WaveList->push_back(std::make_shared<WaveMonData>(WaveMonData::FromChallengeTowerRow(w)));
            bm.m_fWaveTime = 0.f;
            continue;
        }
        auto levels = std::make_shared<std::vector<int32_t>>(w.SkillList().begin(), w.SkillList().end());
        UnitData* data = units.keepRecord(std::make_unique<UnitData>(w.MonIndex(), w.MonEvolution(), w.MonLevel(), 0,
                                                                     w.MonUpgrade(), std::move(levels), w.MonEquipGrade(),
                                                                     w.MonEquipUpgrade(), w.MonPolishing(), nullptr));
        const eng::Vector3 start = castle.getMonsterStartPos(BattleRound::Round1, w.Position());
        const TowerFlags flags = FlagsOf(mode, w);
        // The index names the entry for whatever make_MonUnit asks of the modes meanwhile. It
        // counts skipped entries too, so it matches towerWaves, and it is reset before the null
        // check so that a failed make leaves no entry named.
        modes.towerLoadingWaveIndex(int32_t(i));
        ComponentController* unit = units.make_MonUnit(data, start, goal, w.Position(), flags.noTouch, flags.noMove);
        modes.towerLoadingWaveIndex(-1);
        if (!unit) continue;
        // This address points into the modes' own vector, which is why waves is a reference and
        // not a local copy.
        unit->set_ChallengeWaveData(&w);
        if (w.MainSkillCoolTime() == 1) unit->add_SkillCoolTime(kChargedSkill);
        if (w.IsModeTarget()) {
            unit->InitTarget();
            if (mode == ChallengeTowerMode::ARRIVE) units.ChallengeTowerArriveModeTarget = unit;
        }
        unit->set_bNoHide(false);
        EffectManager::instance().addUIOneShotEffect(TextDataShared::UIEffectPath("WaveMonSummons"), start);
        unit->set_AIState(AIState::IDLE, unit->get_Pos());
        if (CountsAsEnemy(unit)) ++m_nEnemyTeamCount;
    }
    // Replaces the 1 set above with the delayed entries alone: three made now and two filed give
    // 2.
    m_nTotalWaveCount = int32_t(m_WaveList->size());
}
