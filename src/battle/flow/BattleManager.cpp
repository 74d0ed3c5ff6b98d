/*
 * Answers questions about the current battle state and handles the changes that cut across modes:
 * game speed, team counts, pauses, surrender and the presentation of a hero's main skill. The
 * group tests near the top gate much of the rest: surrender needs a fighting state, and the
 * three-lane range decides whether summons count. Main skills run as a pair of calls, the first
 * remembering the caster and holding other units and skill control, the second releasing them only
 * for that caster. The clock is changed by several of these paths, and the chosen speed level is
 * what it returns to after a skill.
 */
#include "battle/flow/BattleManager.h"

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/skills/SkillManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/context/GameContext.h"
#include "net/NetSockets.h"
#include "player/heroes/UnitData.h"
#include "ui/PopUpManager.h"
#include "ui/Tutorial.h"

namespace {
GameContext::Member<BattleManager> g_member("BattleManager");

// Compares by number, so inserting or reordering BattleState values silently changes every group
// that uses this helper.
bool In(BattleState s, std::initializer_list<int> list) {
    for (int v : list)
        if (static_cast<int>(s) == v) return true;
    return false;
}
}  // namespace

BattleManager& BattleManager::instance() { return g_member.get(); }

// Defined here rather than in the header because the class owns UnitData through unique_ptr, and
// destroying that needs the complete type, which the header only forward-declares.
BattleManager::BattleManager() = default;
BattleManager::~BattleManager() = default;

// ---- state groups ----

bool BattleManager::isBattleState() const {
    return In(m_BattleState, {7, 8, 17, 21, 25, 31, 36, 40, 46, 53, 59, 66, 72, 76, 79});
}

bool BattleManager::isBattleResult() const {
    return In(m_BattleState, {9, 10, 13, 14, 18, 22, 28, 32, 37, 41, 47, 48, 49, 54, 55, 60, 67, 73, 77});
}

bool BattleManager::isPvpBattle() const {
    // A range test that relies on these states staying contiguous in the enum.
    return m_BattleState >= BattleState::LoadThreeBattleUnit && m_BattleState <= BattleState::ThreeBattleResultWait;
}

bool BattleManager::check_TribeBuffDungeon(int32_t dungeonType) { return dungeonType == 5 || dungeonType == 8; }

UI_InfoType BattleManager::get_InGameUIType(BattleState state) const {
    switch (state) {
        case BattleState::LoadUnit:
        // Both load states share a HUD choice that depends on m_bRaidBossStg, so the flag must be
        // set before the screen is chosen.
        case BattleState::Load_CTBossUnit: return m_bRaidBossStg ? UI_InfoType::InGameBossUI : UI_InfoType::InGameUI;
        case BattleState::LoadUserBattleUnit: return UI_InfoType::InGamePvpUI;
        case BattleState::LoadRebirthBattleUnit: return UI_InfoType::InGameRebirthUI;
        case BattleState::LoadRankBattle15Unit: return UI_InfoType::InGameRankBattle15UI;
        case BattleState::LoadElbaBattleUnit: return UI_InfoType::InGameElbaUI;
        case BattleState::LoadGuildBattleUnit: return UI_InfoType::InGameGuildUI;
        case BattleState::LoadGuildRaidUnit: return UI_InfoType::InGameRaidUI;
        case BattleState::LoadRealRaidUnit: return UI_InfoType::InGameRealRaidUI;
        case BattleState::LoadThreeBattleUnit: return UI_InfoType::InGameThreeBattleUI;
        case BattleState::LoadServerWorldBossBattleUnit: return UI_InfoType::InGameServerWorldBossUI;
        case BattleState::LoadColosseumOfBloodBattleUnit: return UI_InfoType::InGameColosseumUI;
        case BattleState::LoadChallengeTowerBattleUnit: return UI_InfoType::InGameChallengeTowerUI;
        default: return UI_InfoType::InGameUI;
    }
}

// ---- speed and skill camera ----

TimeState BattleManager::get_TimeState(int32_t speedLevel) {
    if (speedLevel == 3) return TimeState::SpeedUp3;
    if (speedLevel == 2) return TimeState::SpeedUp2;
    return TimeState::Normal;
}

void BattleManager::applySpeedTimeState() const {
    if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(get_TimeState(m_nSpeedUp));
}

void BattleManager::set_bSkillCameraEffectOff(bool off) {
    // The flag is negative: true suppresses the close-up. Passing false only stores it and leaves
    // the camera where it is.
    m_bSkillCameraEffectOff = off;
    if (off)
        if (CameraManager* camera = CameraManager::instance()) camera->initBattleCameraPos();
}

// ---- team counts ----

void BattleManager::setUnitDie(TeamType team, bool revival) {
    // Counts are not clamped at zero, so each death must be reported once.
    if (team == TeamType::Hero || team == TeamType::HeroAI) {
        --m_nMyTeamCount;
        return;
    }
    --m_nEnemyTeamCount;
    // A revival still lowers the enemy count. With 5 enemies and 1 kill, a death with revival true
    // leaves 4 and 1; with false, 4 and 2.
    if (m_BattleState == BattleState::GuildBattle && !revival) ++m_nGuildBattleKillCount;
}

void BattleManager::setSummonUnitDie(TeamType team) {
    if (team == TeamType::Monster) --m_nEnemySummonUnitNum;
    else --m_nMySummonUnitNum;
}

int32_t BattleManager::get_TeamAllUnitNum(TeamType team) const {
    const int32_t members = get_TeamUnitNum(team);
    // With 4 members and 2 summons this gives 4 in a three-lane state and 6 elsewhere.
    if (isPvpBattle()) return members;
    return members + (team != TeamType::Monster ? m_nMySummonUnitNum : m_nEnemySummonUnitNum);
}

// ---- pause, tutorial pause, surrender ----

void BattleManager::pauseGamePop() {
    if (Tutorial::instance().IsPlay()) return;
    if (In(m_BattleState, {10, 11, 13, 14})) return;
    TimeManager* tm = TimeManager::instance();
    // Keeps a repeated call from stacking a second popup on the first.
    if (tm && tm->timeState() == TimeState::GamePause) return;
    if (tm) tm->set_TimeState(TimeState::GamePause);
    PopUpManager::instance().addPopDialog(PopUpUI::GamePausePopup, std::nullopt);
}

namespace {
void PauseUnits(bool pause) {
    UnitManager& units = UnitManager::instance();
    // Iterates over pointers to the lists, so the registry's own lists are walked and not copied.
    // pauseUnit must not add or remove entries while this runs.
    for (UnitManager::UnitList* list : {&units.heroUnitList, &units.monUnitList, &units.noTouchMonList})
        for (const auto& u : *list) u->pauseUnit(pause);
}
}  // namespace

// Leaves the game clock alone: only the flag read by isPauseBattle and the units themselves
// change.
void BattleManager::TutoPause_Battle() {
    m_bPauseGame = true;
    PauseUnits(true);
}

void BattleManager::TutoResume_Battle() {
    m_bPauseGame = false;
    PauseUnits(false);
}

void BattleManager::setSurrenderBattle() {
    if (!isBattleState() || m_BattleResult != BattleResult::None) return;
    switch (m_BattleState) {
        case BattleState::UserBattle:
        case BattleState::RebirthBattle:
        case BattleState::RankBattle15:
        case BattleState::GuildBattle:
        case BattleState::GuildRaid:
        case BattleState::ColosseumOfBloodBattle:
        case BattleState::ChallengeTowerBattle: set_Lose(); return;
        case BattleState::ThreeBattle:
            // Neither branch changes the state or result here; the surrender is only sent, in a
            // different message when the opponent is the computer.
            if (BattleModes::current().threeLaneAiEnemy()) NetSockets::instance().Send_AiGameResult(0);
            else NetSockets::instance().SendGiveUp();
            return;
        case BattleState::ServerWorldBossBattle:
            // The battle enters its release state, running that entry action, before the
            // application is moved to EndGame.
            set_BattleState(BattleState::ReleaseBattle);
            Main::instance().set_State(MainState::EndGame);
            return;
        default: return;  // a stage, the Elba tower, the real-time raid and the skill preview
    }
}

// ---- main skill presentation ----

void BattleManager::HeroUnitMainSkillRun(ComponentController* unit, bool guildBattleChange) {
    if (m_bRaidBossStg || m_BattleState == BattleState::UIBattle) return;
    // Remembered for either side, since EndHeroUnitMainSkillRun compares against it. A later
    // caster replaces an earlier one.
    m_pMainSkillUnit = unit;
    if (unit && unit->get_TeamType() == TeamType::Hero) {
        if (CameraManager* camera = CameraManager::instance()) camera->LookAtHero(m_bSkillCameraEffectOff, unit, guildBattleChange);
        // Slow motion belongs to the close-up, so with the close-up off the clock keeps its speed.
        // The pauses below apply either way.
        if (!m_bSkillCameraEffectOff)
            if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::SkillSlow);
    }
    UnitManager::instance().pause_Unit(unit);
    SkillManager::instance().pauseSkillControl(true);
}

void BattleManager::EndHeroUnitMainSkillRun(ComponentController* unit) {
    if (m_bRaidBossStg || m_BattleState == BattleState::UIBattle) return;
    // If B starts a main skill while A's is running, A's end no longer matches, so the camera and
    // skill control stay held until B ends.
    if (unit && unit == m_pMainSkillUnit) {
        if (unit->get_TeamType() == TeamType::Hero)
            if (CameraManager* camera = CameraManager::instance()) camera->LookAtFinish();
        SkillManager::instance().pauseSkillControl(false);
    }
    // A touch drag in this mode has its own slow motion, which restoring the speed here would cut
    // short.
    if (m_BattleState == BattleState::ChallengeTowerBattle && touchMoveOn) return;
    // Takes the clock out of SkillSlow to the player's level: m_nSpeedUp of 2 gives SpeedUp2, 0 or
    // 1 gives Normal.
    applySpeedTimeState();
}
