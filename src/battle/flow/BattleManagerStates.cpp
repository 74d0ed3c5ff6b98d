// The battle's state table: each state's entry action (set_BattleState) and per-frame action
// (Update_BattleManager), the shared load, initialise, move and fight actions, and the fighting
// frame.
#include <cmath>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/hud/HudParts.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/skills/SkillManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/DefineClass.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

using S = BattleState;

namespace {
// The socket packet kind of the real-time raid's loading-ended report.
constexpr int32_t kRaidLoadEnd = 26;
// Seconds of wall clock after which the challenge tower's slow-motion hero control ends.
constexpr double kCTSlowSeconds = 6.0;

// This is the engine's deltaTime; waitFor() reads unscaledDeltaTime instead, so the two clocks can
// diverge when the time scale changes.
float FrameTime() { return eng::Engine::instance().deltaTime(); }

// Called on WinEffect and NextMoveWait_CTBoss. The monster team and the summons are killed by
// separate calls, so both are needed to empty the field; units on noTouchMonList get a pass of
// their own in NextMoveWait_CTBoss.
void KillRoundEnemies() {
    UnitManager::instance().set_TeamAllDie(TeamType::Monster);
    UnitManager::instance().set_SummonAllDie();
}

// The skill objects go, the camera finishes the round and stops focusing.
void EndRoundPresentation() {
    SkillManager::instance().remove_SkillList();
    // CameraManager::instance() returns a pointer and may be null, unlike the managers reached by
    // reference, so each use in this file is guarded.
    if (CameraManager* camera = CameraManager::instance()) {
        camera->finish_Round();
        camera->cancleFocusing();
    }
}
}  // namespace

// Every state change goes through here. The shared timers and the effect sub-step are reset first,
// so an entry action can set them without being overwritten. The state is then recorded in
// m_states and traced, the listener is told, and only then does the entry action run. Entry
// actions may call this again, which nests the new change inside the old one.
void BattleManager::set_BattleState(BattleState state) {
    m_fRunTime = 0.f;
    m_EffectState = EffectState::Init;
    m_fWaitRunTime = 0.f;
    // A drag still in progress is ended while m_BattleState holds the old state, so no touch
    // carries over into the new one.
    if (touchMoveOn) TouchUp();
    m_BattleState = state;
    m_states.push_back(state);
    BattleTrace::State(static_cast<int32_t>(state));
    // The listener sees m_BattleState already changed, but the entry action has not run yet, so
    // anything that action sets up is still in its earlier condition.
    if (onStateEntered) onStateEntered(state);
    // With the round clock, in milliseconds: when in the battle each state came.
    if (BattleTrace::on()) BattleTrace::Event("clock", {int64_t(std::lround(double(m_fRoundPlayTime) * 1000.0))});
    if (state == S::Init || state == S::UIBattleInit || state == S::UIBattle) return;
    runEntry(state);
}

// Runs once per frame. The touch timer and the items advance in every state; the state's own work
// comes last, because it may switch to another state.
void BattleManager::Update_BattleManager() {
    ++m_updateCount;
    touchDownTime += FrameTime();
    // A tapped monster stays marked for at most 0.8 s of frame time after touchDownTime was last
    // reset; then the target and its arrow are dropped together, so the arrow never outlives the
    // target.
    if (touchDownTime > 0.8f && touchTapMonster) {
        touchTapMonster = nullptr;
        EffectManager::instance().set_TargetArrow(nullptr);
    }
    InGameItemManager::instance().Update();
    runFrame();
}

// ---- shared actions ----

void BattleManager::fightEntry(bool countdown) {
    CastleManager::instance().blockObjOn(true);
    // One second of delay when checkFirstSkill() says so, otherwise none. updateBattle() counts it
    // down, and only while the game is not paused.
    m_fFirstSkWaitTime = UnitManager::instance().checkFirstSkill() ? 1.f : 0.f;
    if (!countdown) return;
    // The time is read once, so the battle's start and the first unit-making time are measured
    // from the same instant.
    const eng::DateTime now = TimeManager::GameNow();
    BattleModes::current().threeLaneStarted(now);
    m_ThreeMakeUnitTime = now.AddSeconds(DefineClass::NEXT_ThreeBattleUnitTime);
    tk::Layouts::Instantiate("UI_RH/InGameUI/CountUI");
}

// Returns true as soon as the condition holds, else adds this frame to the state's waiting time.
// set_BattleState() zeroes that time, so each state has its own full kWaitLimit. Unscaled time is
// used so that the limit still arrives when the game's time scale is lowered or zero.
bool BattleManager::waitFor(bool ready, const char* what) {
    if (ready) return true;
    m_fWaitRunTime += eng::Engine::instance().unscaledDeltaTime();
    // After giving up, the battle is already in ReleaseBattle. The function still returns false,
    // so the caller does not move on to its next state on top of that.
    if (m_fWaitRunTime > kWaitLimit) giveUpBattle(what);
    return false;
}

void BattleManager::giveUpBattle(const char* what) {
    // The message is built before the state changes, because it names the state that got stuck.
    platform::Log::Error(std::string("BattleManager: ") + what + " did not come within " +
                         std::to_string(int(kWaitLimit)) + " s in battle state " + BattleStateName(m_BattleState) +
                         "; back to the lobby");
    // This runs releaseBattle() at once through the entry action, so the battle is released before
    // Main is told to leave the game.
    set_BattleState(S::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}

void BattleManager::updateLoadUnit(BattleState next) {
    // exists() is tested first, so a pool that has not been created counts as not loaded and
    // instance() is not called on it. If both conditions fail, the log names the models.
    const bool models = UnitPoolManager::exists() && UnitPoolManager::instance().loadComplete();
    const bool lock = UIManager::instance().loadingLock;
    if (waitFor(models && !lock, !models ? "the unit models" : "the end of the loading lock")) set_BattleState(next);
}

void BattleManager::updateReady(BattleState next) {
    // Heroes are updated during the wait as well, so they do not stand frozen while the map's
    // camera animation plays or the loading lock holds.
    UnitManager::instance().Update_Hero();
    const bool camera = !CastleManager::instance().isPlayAni();
    const bool lock = UIManager::instance().loadingLock;
    if (waitFor(camera && !lock, !camera ? "the end of the map's camera animation" : "the end of the loading lock"))
        set_BattleState(next);
}

void BattleManager::updateWait(BattleState next) {
    if (waitFor(!UIManager::instance().loadingLock, "the end of the loading lock")) set_BattleState(next);
}

// ---- entry actions ----

void BattleManager::runEntry(BattleState state) {
    // Shared by all the loading states. The unit asset ids are set before set_Battle(), and the UI
    // type is picked from the state being entered. runFrame() then waits in updateLoadUnit() for
    // the models.
    auto load = [this, state] {
        Main::instance().memoryGC();
        m_fAuraCheckRunTime = 0.f;  // a battle's first fighting frame refreshes the auras at once
        set_loadBattleUnitAssetID();
        set_Battle(get_InGameUIType(state));
        EffectManager::instance().load_InGameEffect();
    };
    auto initialise = [this] {
        Init_Battle();
        UIManager::instance().showLoading(false);
    };
    // Refills the round clock after moveBattle(), so each walk to a new round starts it at the
    // full limit; updateBattle() counts it down from there. The trace in set_BattleState() runs
    // earlier and therefore logs the clock value left from before the refill.
    auto move = [this](int32_t limit) {
        moveBattle(limit);
        m_fRoundPlayTime = float(limit);
    };
    // m_BattleState already equals state here. An action that changes state itself must do so as
    // its last step, as Start_CTBoss does, because the nested call resets the timers and runs the
    // next entry action before returning.
    switch (state) {
        case S::LoadUnit:
        case S::LoadUserBattleUnit:
        case S::LoadRebirthBattleUnit:
        case S::LoadRankBattle15Unit:
        case S::LoadElbaBattleUnit:
        case S::LoadGuildBattleUnit:
        case S::LoadGuildRaidUnit:
        case S::LoadRealRaidUnit:
        case S::LoadThreeBattleUnit:
        case S::LoadServerWorldBossBattleUnit:
        case S::Load_CTBossUnit:
        case S::LoadColosseumOfBloodBattleUnit:
        case S::LoadChallengeTowerBattleUnit: load(); return;
        // Unlike the group below, these do not hide the loading screen from here; their per-frame
        // action is updateWait(), which waits only for the loading lock and not for the camera
        // animation.
        case S::InitBattle:
        case S::InitGuildRaid:
        case S::Init_CTBoss: Init_Battle(); return;
        case S::InitUserBattle:
        case S::InitRebirthBattle:
        case S::InitRankBattle15:
        case S::InitElbaBattle:
        case S::InitGuildBattle:
        case S::InitThreeBattle:
        case S::InitServerWorldBossBattle:
        case S::InitColosseumOfBloodBattle:
        case S::initChallengeTowerBattle: initialise(); return;
        case S::MoveBattle:
        case S::Move_CTBoss: move(DefineClass::MAX_BATTLETIME); return;
        case S::MoveRaidBattle: move(DefineClass::MAX_RaidBATTLETIME); return;
        case S::MoveServerWorldBossBattle: move(DefineClass::MAX_SERVER_WORLD_BOSS_BATTLETIME); return;
        case S::Cartoon:
        case S::Cartoon_CTBoss: set_Cartoon(); return;
        case S::Story: CheckStoryPlay(); return;
        case S::Start: start_Battle(); return;
        case S::Battle:
        case S::StgBossBattle:
        case S::ElbaBattle:
        case S::GuildRaid:
        case S::ServerWorldBossBattle:
        case S::Battle_CTBoss: fightEntry(false); return;
        // These modes show the count UI and stamp a start time on entry; the group above goes
        // straight into the fight.
        case S::UserBattle:
        case S::RebirthBattle:
        case S::GuildBattle:
        case S::RealRaidBattle:
        case S::ThreeBattle:
        case S::ColosseumOfBloodBattle:
        case S::ChallengeTowerBattle: fightEntry(true); return;
        // Stamps the start time but uses its own banner instead of CountUI, and leaves
        // m_ThreeMakeUnitTime alone.
        case S::RankBattle15: {
            fightEntry(false);
            BattleModes::current().threeLaneStarted(TimeManager::GameNow());
            // The banner shows the round's enum value plus one, so a stored value of 1 is
            // displayed as 2. If the layout or its component is absent, the round starts without a
            // number.
            if (eng::Object* banner = tk::Layouts::Instantiate(RankBattle15CountUI::kLayoutPath))
                if (auto* count = banner->GetComponent<RankBattle15CountUI>())
                    count->m_nRound = static_cast<int32_t>(m_RankBattle15Round) + 1;
            return;
        }
        case S::WaitResult: set_WaitResult(); return;
        case S::WinEffect:
            EndRoundPresentation();
            KillRoundEnemies();
            return;
        case S::BossEffect: startBossEffect(); return;
        case S::NextMoveWait:
            SkillManager::instance().remove_SkillList();
            // Undoes the blockObjOn(true) of fightEntry(); the next fight's entry turns it on
            // again.
            CastleManager::instance().blockObjOn(false);
            if (CameraManager* camera = CameraManager::instance()) {
                camera->finish_Round();
                // runFrame() stays in this state while the camera is focusing, so the focus has to
                // be cancelled here for the walk to the next round to begin.
                camera->cancleFocusing();
            }
            return;
        case S::Clear: set_BattleClear(); return;
        // The mode receives the result state itself and a win flag; any m_BattleResult other than
        // Win counts as not won.
        case S::UserBattleResult:
        case S::RebirthBattleResult:
        case S::RankBattle15Result:
        case S::ColosseumOfBloodBattleResult:
        case S::ChallengeTowerBattleResult:
            BattleModes::current().endBattle(m_BattleState, m_BattleResult == BattleResult::Win);
            return;
        case S::RankBattle15RoundEnd:
            // Counted up in runFrame() until m_fRankBattle15ResultEndTime, so it must start from
            // zero at every round end.
            m_fRankBattle15ResultRunTime = 0.f;
            set_RankBattleRoundEnd();
            return;
        case S::RankBattle15RoundStart: set_RankBattle15NextRound(); return;
        case S::ElbaBattleResult: set_ElbaBattleResult(); return;
        case S::GuildRaidResult: set_GuildRaidResult(); return;
        // Only reports that this side has loaded. runFrame() has no case for this state, so
        // neither a per-frame step nor the waitFor() limit moves it on; the change comes from
        // elsewhere.
        case S::WaitRealRaidLoadCom: NetSockets::instance().SendLoadingEnd(kRaidLoadEnd); return;
        case S::InitRealRaidBattle:
            init_RealRaid();
            UIManager::instance().showLoading(false);
            return;
        case S::RealRaidWin: set_RealRaidWin(); return;
        case S::WaitThreeBattleLoadCom: BattleModes::current().threeLaneLoadCheck(); return;
        case S::ThreeBattleResult: UIManager::instance().addUIMenu(UI_InfoType::RealPvPResult); return;
        case S::ServerWorldBossBattleResult: set_ServerWorldBossResult(); return;
        // Passes straight through: by the time this returns the battle is in Battle_CTBoss, so
        // Start_CTBoss never gets a frame of its own, though m_states and the listener still see
        // both states in order. The plain Start state, by contrast, waits in runFrame().
        case S::Start_CTBoss:
            start_Battle();
            set_BattleState(S::Battle_CTBoss);
            return;
        case S::WaitResult_CTBoss: set_WaitResultCTBoss(); return;
        case S::NextMoveWait_CTBoss: {
            SkillManager::instance().remove_SkillList();
            CastleManager::instance().blockObjOn(false);
            if (CameraManager* camera = CameraManager::instance()) {
                camera->finish_Round();
                camera->cancleFocusing();
            }
            KillRoundEnemies();
            UnitManager& units = UnitManager::instance();
            // A dying unit may leave the list; walk the units as they were.
            std::vector<ComponentController*> noTouch;
            for (const auto& u : units.noTouchMonList) noTouch.push_back(u.get());
            for (ComponentController* u : noTouch) {
                if (eng::Transform* t = u->get_transform()) t->setRotation(eng::Quaternion::identity());
                u->set_UnitDie();
            }
            return;
        }
        case S::ReleaseBattle: releaseBattle(); return;
        default: return;  // Lose, GuildBattleResult (its timer and sub-step are reset above) and the socket-driven states
    }
}

// ---- per-frame actions ----

void BattleManager::runFrame() {
    UnitManager& units = UnitManager::instance();
    // One case runs per frame. When it changes state, the new state's entry action runs at once,
    // but its per-frame action waits for the next frame.
    switch (m_BattleState) {
        case S::LoadUnit: updateLoadUnit(S::InitBattle); return;
        case S::InitBattle: updateWait(S::MoveBattle); return;
        case S::MoveBattle:
            // A round with a boss goes to BossEffect; without one the order is Cartoon, Story,
            // Start and then the fight.
            if (updateMoveBattle()) set_BattleState(m_pBossCon ? S::BossEffect : S::Cartoon);
            return;
        case S::Cartoon:
            if (updateCartoon()) set_BattleState(S::Story);
            return;
        case S::Story:
            if (!Tutorial::instance().IsPlay()) set_BattleState(S::Start);
            return;
        case S::Start: {
            // The fight does not begin while the game is paused. With no TimeManager there is
            // nothing to hold it back, and the fight starts.
            TimeManager* tm = TimeManager::instance();
            if (tm && tm->timeState() == TimeState::GamePause) return;
            set_BattleState(m_bRaidBossStg ? S::StgBossBattle : S::Battle);
            return;
        }
        case S::Battle:
        case S::StgBossBattle:
        case S::UserBattle:
        case S::RebirthBattle:
        case S::RankBattle15:
        case S::ElbaBattle:
        case S::GuildBattle:
        case S::GuildRaid:
        case S::RealRaidBattle:
        case S::ThreeBattle:
        case S::ServerWorldBossBattle:
        case S::Battle_CTBoss:
        case S::ColosseumOfBloodBattle:
        // All fighting states share one frame; updateBattle() looks at m_BattleState for the
        // clock, the timed attack bonus and the other mode differences.
        case S::ChallengeTowerBattle: updateBattle(); return;
        case S::WaitResult: updateWaitResult(); return;
        case S::WinEffect: updateWinEffect(); return;
        case S::NextMoveWait:
            // Without a camera there is no focus to wait for, so the next walk starts at once.
            if (const CameraManager* camera = CameraManager::instance(); !camera || !camera->isCameraFocusing())
                set_BattleState(S::MoveBattle);
            return;
        case S::Lose:
            // The units keep updating after the outcome is known, here and in Clear, so they go on
            // living on screen while the result plays.
            updateBattleLose();
            units.Update_Hero();
            units.Update_Monster();
            return;
        case S::Clear:
            updateBattleClear();
            units.Update_Hero();
            units.Update_Monster();
            return;
        case S::LoadUserBattleUnit: updateLoadUnit(S::InitUserBattle); return;
        case S::InitUserBattle: updateReady(S::UserBattle); return;
        case S::LoadRebirthBattleUnit: updateLoadUnit(S::InitRebirthBattle); return;
        case S::InitRebirthBattle: updateReady(S::RebirthBattle); return;
        case S::LoadRankBattle15Unit: updateLoadUnit(S::InitRankBattle15); return;
        case S::InitRankBattle15: updateReady(S::RankBattle15); return;
        case S::RankBattle15RoundEnd:
            m_fRankBattle15ResultRunTime += FrameTime();
            if (m_fRankBattle15ResultRunTime < m_fRankBattle15ResultEndTime) return;
            // The effect may already be gone, hence the null test. The handle is reset as well, so
            // the next round does not keep a reference to the old effect.
            if (eng::Object* fx = m_ResultObj.get()) eng::Object::Destroy(fx);
            m_ResultObj.reset();
            // Round1 and Round2 lead to another round; Round3 leads to the final result.
            set_BattleState(m_RankBattle15Round < RankBattle15Round::Round3 ? S::RankBattle15RoundStart
                                                                              : S::RankBattle15Result);
            return;
        case S::LoadElbaBattleUnit: updateLoadUnit(S::InitElbaBattle); return;
        case S::InitElbaBattle: updateReady(S::ElbaBattle); return;
        case S::LoadGuildBattleUnit: updateLoadUnit(S::InitGuildBattle); return;
        case S::InitGuildBattle: update_GuildBattleInitWiat(); return;
        case S::MoveRaidBattle:
            if (updateMoveBattle()) set_BattleState(S::GuildRaid);
            return;
        case S::GuildBattleResult: updateGuildBattleResult(); return;
        case S::LoadGuildRaidUnit: updateLoadUnit(S::InitGuildRaid); return;
        case S::InitGuildRaid: updateWait(S::MoveRaidBattle); return;
        case S::LoadRealRaidUnit: updateLoadUnit(S::WaitRealRaidLoadCom); return;
        case S::InitRealRaidBattle: update_RealRaidInit(); return;
        case S::RealRaidWin: update_RealRaidWin(); return;
        case S::RealRaidLose: update_RealRaidLose(); return;
        case S::LoadThreeBattleUnit: updateLoadUnit(S::InitThreeBattle); return;
        // The load check comes only after the camera animation and the loading lock are over, as
        // the entry action of WaitThreeBattleLoadCom.
        case S::InitThreeBattle: updateReady(S::WaitThreeBattleLoadCom); return;
        case S::InitServerWorldBossBattle: updateWait(S::MoveServerWorldBossBattle); return;
        case S::LoadServerWorldBossBattleUnit: updateLoadUnit(S::InitServerWorldBossBattle); return;
        case S::MoveServerWorldBossBattle:
            if (!updateMoveBattle()) return;
            // This mode skips the Start state, whose entry action would otherwise call
            // start_Battle(), so it is called here before the fight is entered.
            start_Battle();
            set_BattleState(S::ServerWorldBossBattle);
            return;
        case S::Load_CTBossUnit: updateLoadUnit(S::Init_CTBoss); return;
        case S::Init_CTBoss: updateWait(S::Move_CTBoss); return;
        case S::Move_CTBoss:
            if (!updateMoveBattle()) return;
            // Only the first round shows the cartoon between the walk and the fight; later rounds
            // start fighting directly.
            if (m_BattleRound == BattleRound::Round1) {
                set_BattleState(S::Cartoon_CTBoss);
                return;
            }
            start_Battle();
            set_BattleState(S::Battle_CTBoss);
            return;
        case S::Cartoon_CTBoss:
            if (!updateCartoon()) return;
            if (m_BattleRound == BattleRound::Round1) {
                set_BattleState(S::Start_CTBoss);
                return;
            }
            // Outside Round1 the cartoon comes before the walk instead of after it, so the
            // previous round's monsters and no-touch units are released before moveBattle() runs
            // for the next round.
            units.release_MonsterUnit();
            units.release_NoTouchUnit();
            set_BattleState(S::Move_CTBoss);
            return;
        case S::WaitResult_CTBoss: updateWaitResultCTBoss(); return;
        case S::NextMoveWait_CTBoss: updateNextMoveWaitCtBoss(); return;
        case S::LoadColosseumOfBloodBattleUnit: updateLoadUnit(S::InitColosseumOfBloodBattle); return;
        case S::InitColosseumOfBloodBattle: updateReady(S::ColosseumOfBloodBattle); return;
        case S::LoadChallengeTowerBattleUnit: updateLoadUnit(S::initChallengeTowerBattle); return;
        case S::initChallengeTowerBattle: updateReady(S::ChallengeTowerBattle); return;
        default: return;  // the states without a per-frame action
    }
}

// ---- the fighting frame ----

void BattleManager::updateBattle() {
    const float dt = FrameTime();
    // The pause flag stops only the round and wave clocks, the timed bonus and the first-skill
    // delay. Regeneration, auras, traps and units below are not tied to it and go by the frame
    // time.
    if (!m_bPauseGame) {
        if (m_BattleState == S::RealRaidBattle || m_BattleState == S::ThreeBattle) {
            float limit = float(DefineClass::MAX_REALRAIDBATTLETIME);
            if (m_BattleState == S::ThreeBattle)
                limit = m_bExtraTime ? DefineClass::MAX_ThreeBattleAddTime : DefineClass::MAX_ThreeBattleTime;
            // These two modes recompute the time left from the game clock instead of summing
            // frames, so slow or skipped frames do not stretch the battle. With a limit of 120 and
            // 30.5 s elapsed, 89.5 remain. m_fWaveTime does not advance in these modes.
            const double elapsed = (TimeManager::GameNow() - BattleModes::current().threeLaneStartTime()).totalSeconds();
            m_fRoundPlayTime = limit - float(elapsed);
        } else {
            m_fRoundPlayTime -= dt;
            m_fWaveTime += dt;
        }
        // Later steps see exactly 0 when time has run out, never a negative value.
        if (m_fRoundPlayTime < 0.f) m_fRoundPlayTime = 0.f;
        if (m_BattleState == S::GuildBattle || m_BattleState == S::ServerWorldBossBattle) {
            const bool guild = m_BattleState == S::GuildBattle;
            const int32_t steps = guild ? DefineClass::GUILDBATTLE_BUFF_CNT : DefineClass::SERVER_WORLD_BOSS_BUFF_NCT;
            const int32_t stepPer = guild ? DefineClass::GUILDBATTLE_BUFF_PER : DefineClass::SERVER_WORLD_BOSS_PER;
            const int32_t stepTime = guild ? DefineClass::GUILDBATTLE_BUFF_TIME : DefineClass::SERVER_WORLD_BOSS_TIME;
            const int32_t limit = guild ? DefineClass::MAX_GUILDBATTLETIME : DefineClass::MAX_SERVER_WORLD_BOSS_BATTLETIME;
            // The attack bonus rises one step each time another stepTime has fully passed. With
            // stepTime 30 and stepPer 10, the first step comes just after 30 s and gives 10, the
            // second just after 60 s and gives 20. At most one step is taken per frame, so after a
            // long frame the rest follow on later frames. The m_nGuildBattle fields serve the
            // world boss too.
            if (m_nGuildBattleTimeBuffCnt < steps &&
                float(limit) - m_fRoundPlayTime > float(stepTime * (m_nGuildBattleTimeBuffCnt + 1))) {
                ++m_nGuildBattleTimeBuffCnt;
                // Computed as a total from the count, not added to the old value, so it cannot
                // drift from the number of steps. It applies even when there is no HUD to show it.
                m_nGuildBattleTimeBuffAtkPer = m_nGuildBattleTimeBuffCnt * stepPer;
                if (GameUIControl* hud = UIManager::instance().GameUiCont())
                    hud->set_GuildBattleAtkUp(m_nGuildBattleTimeBuffAtkPer);
            }
        }
        m_fFirstSkWaitTime -= dt;
    }
    m_fAddHpPerSec += dt;
    if (m_fAddHpPerSec >= 1.f) {
        // Subtracting one second keeps the remainder: at 0.9 a frame of 0.3 gives 1.2, fires once
        // and leaves 0.2. Resetting to zero would lose that and slow regeneration. A frame longer
        // than a second fires once and the surplus is worked off on later frames.
        m_fAddHpPerSec -= 1.f;
        UnitManager::instance().Set_HpPerSec();
    }
    m_fAuraCheckRunTime -= dt;
    if (m_fAuraCheckRunTime <= 0.f) {
        // The interval is added to the overshoot instead of replacing it, so refreshes keep their
        // average pace: with an interval of 0.5, a timer at -0.02 becomes 0.48.
        m_fAuraCheckRunTime += m_fAuraCheckTime;
        UnitManager::instance().Update_Aura();
    }
    update_Trap(dt);
    UnitManager& units = UnitManager::instance();
    units.Update_Hero();
    units.Update_Monster();
    make_MonsterWave();
    // Measured on the game clock, so slowed frame time does not lengthen the hero control. The
    // flag is cleared first, so this ends once; then the touch is released and the hero
    // deselected.
    if (m_BattleState == S::ChallengeTowerBattle && m_bCTSlowStart &&
        (TimeManager::GameNow() - m_CTSlowStartTime).totalSeconds() > kCTSlowSeconds) {
        m_bCTSlowStart = false;
        TouchUp();
        setTouchSelectHero(nullptr);
    } else if (m_BattleState == S::ThreeBattle) {
        check_MakeHero();
    }
    // Last in the frame, so the end check sees this frame's clock, deaths and newly made units.
    check_BattleEnd();
}
