#pragma once
// The battle state machine. For now the entry points the application object calls, recorded, and
// the state the battle units read, settable by tests; the battle flow fills them in.
#include <array>
#include <cstdint>
#include <vector>

#include "battle/units/BattleState.h"
#include "battle/units/ComponentType.h"

namespace eng {
class Object;
}

class BattleManager {
public:
    static BattleManager& instance();

    BattleState battleState = BattleState::Init;
    BattleRound battleRound = BattleRound::Start;
    BattleResult battleResult = BattleResult::None;
    bool bAuto = false;
    bool touchMoveOn = false;
    // Seconds left of the battle's first-skill wait.
    float m_fFirstSkWaitTime = 0.f;
    // The stage holds a raid-boss-type monster.
    bool m_bRaidBossStg = false;
    int32_t guildBattleTimeBuffAtkPer = 0;
    int32_t m_nGuildBattleKillCount = 0;
    std::array<int32_t, 5> bossSkillCntArr{};
    std::array<int32_t, 5> bossSkillIdxArr{};
    std::array<int32_t, 5> bossSkillLevelArr{};
    // Live units per side (index: Monster 0, the hero side 1) and live summons per side.
    std::array<int32_t, 2> m_nTeamUnitNum{};
    std::array<int32_t, 2> m_nSummonUnitNum{};

    // The fighting states: units fight, and buff, damage-over-time and summon timers run.
    bool isBattleState() const;
    // The three-lane PvP states 50 to 54.
    bool isPvpBattle() const;
    bool isUIBattle() const { return battleState == BattleState::UIBattle; }
    bool isFirstSkillWait() const { return m_fFirstSkWaitTime > 0.f; }
    bool isRaidBossBattle() const { return m_bRaidBossStg; }
    // TimeTower (5) and CaptureDungeon (8).
    static bool check_TribeBuffDungeon(int32_t dungeonType);

    // Live units of the side (the hero side for every team but Monster); summons not counted.
    int32_t get_TeamUnitNum(TeamType team) const { return m_nTeamUnitNum[SideOf(team)]; }
    // The same plus the side's summons, except in the three-lane PvP states.
    int32_t get_TeamAllUnitNum(TeamType team) const;
    struct UnitDie {
        TeamType team;
        bool revival;
    };
    // Lowers the side's live count; a guild-battle monster death without revival counts a kill.
    void setUnitDie(TeamType team, bool revival);
    void setSummonUnitDie(TeamType team);
    const std::vector<UnitDie>& unitDies() const { return m_unitDies; }

    void set_BattleState(BattleState state);
    void pauseGamePop() { ++m_pauseCount; }
    void Update_BattleManager() { ++m_updateCount; }
    void TouchDownSelectUnit(eng::Object* target) {
        (void)target;
        ++m_touchDowns;
    }
    void TouchUp() { ++m_touchUps; }
    void setTouchSelectHero(eng::Object* hero) {
        (void)hero;
        ++m_heroClears;
    }
    void RealRaidTouchUpEvent() { ++m_raidTouches; }

    const std::vector<BattleState>& states() const { return m_states; }
    int pauseCount() const { return m_pauseCount; }
    int updateCount() const { return m_updateCount; }
    int touchDowns() const { return m_touchDowns; }
    int touchUps() const { return m_touchUps; }
    int heroClears() const { return m_heroClears; }
    int raidTouches() const { return m_raidTouches; }
    void reset() { *this = BattleManager(); }

private:
    static int SideOf(TeamType team) { return team == TeamType::Monster ? 0 : 1; }
    std::vector<BattleState> m_states;
    std::vector<UnitDie> m_unitDies;
    int m_pauseCount = 0, m_updateCount = 0, m_touchDowns = 0, m_touchUps = 0, m_heroClears = 0, m_raidTouches = 0;
};
