#pragma once
// The battle state machine. For now the entry points the application object calls, recorded; the
// battle flow fills them in.
#include <cstdint>
#include <vector>

namespace eng {
class Object;
}

enum class BattleState : int32_t {
    None = 0,
    LoadUnit = 1,
    LoadUserBattleUnit = 15,
    LoadRebirthBattleUnit = 19,
    LoadRankBattle15Unit = 23,
    LoadElbaBattleUnit = 29,
    LoadGuildBattleUnit = 33,
    LoadGuildRaidUnit = 38,
    LoadRealRaidUnit = 42,
    WaitRealRaidLoadCom = 43,
    InitRealRaidBattle = 44,
    RealRaidBattle = 46,
    LoadThreeBattleUnit = 50,
    ThreeBattle = 53,
    ThreeBattleResultWait = 54,
    LoadServerWorldBossBattleUnit = 57,
    Load_CTBossUnit = 61,
    ReleaseBattle = 69,
    LoadColosseumOfBloodBattleUnit = 70,
    LoadChallengeTowerBattleUnit = 74,
};

class BattleManager {
public:
    static BattleManager& instance();

    BattleState battleState = BattleState::None;
    // The battle is in a fighting state (set by tests for now).
    bool isBattleState = false;
    bool touchMoveOn = false;

    void set_BattleState(BattleState state) {
        battleState = state;
        m_states.push_back(state);
    }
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
    std::vector<BattleState> m_states;
    int m_pauseCount = 0, m_updateCount = 0, m_touchDowns = 0, m_touchUps = 0, m_heroClears = 0, m_raidTouches = 0;
};
