#pragma once
// The battle state machine: one object for the whole process running every battle of every mode
// over the BattleState table. Each state has an entry action, run once by set_BattleState, and a
// per-frame action, run by Update_BattleManager, which the application object calls once a frame
// in its battle states. Battle units are updated only from inside Update_BattleManager.
//
// The set-up, waves, round flow, touch control, mode team builders and flows and traps that the
// states call belong to their own steps; those not built yet record their calls (standInCalls).
// The state table itself is in BattleManagerStates.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/AIState.h"
#include "battle/units/BattleState.h"
#include "battle/units/ComponentType.h"
#include "data/rows/SkillCommandType.h"
#include "data/text/UI_InfoType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
class ComponentController;
class DamageData;
class InGameBossInfoUI;
class UnitData;
class WaveMonData;
class TrapData;
class RaidUserData;
enum class TimeState;
enum class SoundIndex : int32_t;

class BattleManager {
public:
    static BattleManager& instance();
    BattleManager();
    ~BattleManager();
    BattleManager(const BattleManager&) = delete;
    BattleManager& operator=(const BattleManager&) = delete;

    // Sub-step of the current state.
    enum class EffectState : int32_t { Init = 0, Play = 1, Play2 = 2, Play3 = 3, Play4 = 4, End = 5 };
    enum class RankBattle15Round : int32_t { Round1 = 0, Round2 = 1, Round3 = 2 };

    // ---- result screens / client trace: called with each state as set_BattleState enters it ----
    inline static std::function<void(BattleState)> onStateEntered;
    // ---- end of the trace hook ----

    // ---- fields, in the game's declared order ----
    float moveBattleRestTime = 0.f;
    // The boss HUD's bar, registered by the bar itself once it bound its boss; none without one.
    eng::Ref<InGameBossInfoUI> m_pInGameBossInfoUI;
    int32_t m_nGuildBattleTimeBuffAtkPer = 0;
    int32_t m_nGuildBattleTimeBuffCnt = 0;
    eng::Ref<eng::Object> m_ResultObj;
    float m_fRankBattle15ResultRunTime = 0.f;
    static constexpr float m_fRankBattle15ResultEndTime = 2.f;
    bool m_bStagePowerUp = false;
    float m_fAuraCheckTime = 0.5f;
    float m_fAuraCheckRunTime = 0.f;
    bool m_bTimeOver = false;
    bool m_bExtraTime = false;
    int32_t m_nMyTeamCount = 0;
    int32_t m_nEnemyTeamCount = 0;
    int32_t m_nGuildBattleKillCount = 0;
    ComponentController* m_pMainSkillUnit = nullptr;
    float m_fAddHpPerSec = 0.f;
    float m_fRoundPlayTime = 0.f;
    float m_fWaveTime = 0.f;
    int32_t m_nTotalWaveCount = 0;
    float m_fFirstSkWaitTime = 0.f;
    int32_t m_nThreeMakeUnitNum = 0;
    int32_t m_nThreeMakeEnemyNum = 0;
    eng::DateTime m_ThreeMakeUnitTime;
    std::array<int32_t, 5> m_nBossSkillIdxArr{};
    std::array<int32_t, 5> m_nBossSkillLevelArr{};
    std::array<int32_t, 5> m_nBossSkillCntArr{};
    std::shared_ptr<UnitData> m_RealRaidBossUnitData;
    RankBattle15Round m_RankBattle15Round = RankBattle15Round::Round1;
    std::vector<float> m_fTrapTime;
    std::vector<eng::Ref<TrapData>> m_TrapData;
    std::vector<eng::Ref<eng::Object>> m_TrapSkillAreaObject;
    std::vector<bool> m_bMakeSkillArea;
    static constexpr float m_fTrapReadyTime = 2.f;
    eng::DateTime m_CTSlowStartTime;
    bool m_bCTSlowStart = false;
    eng::TimeSpan m_CTCheckSpan;
    bool m_bRaidBossStg = false;
    bool m_bAuto = false;
    int32_t m_nSpeedUp = 0;
    bool m_bSkillCameraEffectOff = false;
    // The round's delayed entries still to come: the stage's shared timed list itself.
    std::shared_ptr<std::vector<std::shared_ptr<WaveMonData>>> m_WaveList;
    BattleRound m_BattleRound = BattleRound::Start;
    BattleState m_BattleState = BattleState::Init;
    BattleResult m_BattleResult = BattleResult::None;
    float m_fRunTime = 0.f;
    EffectState m_EffectState = EffectState::Init;
    ComponentController* m_pBossCon = nullptr;
    ComponentController* m_pRaidBossCon = nullptr;
    int32_t m_nEnemySummonUnitNum = 0;
    int32_t m_nMySummonUnitNum = 0;
    eng::Ref<eng::Object> testCamera;
    eng::Ref<eng::Object> testEffect;
    // The round-three win effect.
    float effectTime = 0.f;
    eng::Vector3 startCameraPos, targetObjPos;
    eng::Vector3 centerAddY{0.f, 15.f, 0.f};
    float effectAngle = 0.f, endAngle = 0.f, effectValue = 0.f;
    eng::Vector3 effectPos, endDir, centerPos;
    std::array<eng::Vector3, 5> endHeroPos{};
    std::array<int32_t, 5> heroSequence{2, 1, 3, 0, 4};
    std::array<float, 5> heroZArr{-15.f, 0.f, 15.f, 0.f, -15.f};
    float m_fWinEffectEndTime = 0.f, m_fWinEffectRunTime = 0.f;
    static constexpr float endDis = 75.f, endY = 30.f, heroGap = 15.f;
    std::array<int32_t, 3> pvpEnemyPos{3, 1, 5};
    bool m_bPauseGame = false;
    // Touch control.
    ComponentController* touchTargetMonster = nullptr;
    ComponentController* touchTapMonster = nullptr;
    ComponentController* touchSelectHero = nullptr;
    ComponentController* touchDownSelectUnit = nullptr;
    ComponentController* touchDownSelectMon = nullptr;
    float touchDownTime = 0.f;
    bool touchMoveOn = false;
    bool m_bMoveLineShow = false;
    eng::Vector3 m_bMoveLinePos;
    eng::Vector3 touchStartPos;
    bool touchUpdateOn = false;
    eng::Ref<eng::Object> m_CartoonStory;
    eng::Vector3 TrapSkillAreaSize;
    // The raid room's members by slot for the battle, one per room slot.
    std::array<std::shared_ptr<RaidUserData>, 5> m_RaidUserData{};
    // The room's members as the raid starts loading: the battle builds its heroes from them.
    void set_RealRaidUnit(const std::array<std::shared_ptr<RaidUserData>, 5>& users) { m_RaidUserData = users; }

    // ---- properties (plain reads and writes of the fields; the state changes through
    // set_BattleState, tests may set it directly to stand a battle in a state) ----
    BattleState& battleState = m_BattleState;
    BattleRound& battleRound = m_BattleRound;
    BattleResult& battleResult = m_BattleResult;
    float& roundPlayTime = m_fRoundPlayTime;
    bool& bAuto = m_bAuto;
    int32_t& nSpeedUp = m_nSpeedUp;
    bool& bStagePowerUp = m_bStagePowerUp;
    int32_t& guildBattleTimeBuffAtkPer = m_nGuildBattleTimeBuffAtkPer;
    std::shared_ptr<UnitData>& realRaidBossUnitData = m_RealRaidBossUnitData;
    bool bSkillCameraEffectOff() const { return m_bSkillCameraEffectOff; }
    // Turning the close-up off re-centres the battle camera.
    void set_bSkillCameraEffectOff(bool off);

    // ---- state groups ----
    // The fighting states: units fight, and buff, damage-over-time and summon timers run.
    bool isBattleState() const;
    // A result is being decided or shown.
    bool isBattleResult() const;
    // The three-lane PvP states 50 to 54.
    bool isPvpBattle() const;
    bool isUIBattle() const { return m_BattleState == BattleState::UIBattle; }
    bool isPauseBattle() const { return m_bPauseGame; }
    bool isTapEnable() const { return m_BattleState != BattleState::GuildRaid && m_BattleState != BattleState::ServerWorldBossBattle; }
    bool isFirstSkillWait() const { return m_fFirstSkWaitTime > 0.f; }
    bool isRaidBossBattle() const { return m_bRaidBossStg; }
    // TimeTower (5) and CaptureDungeon (8).
    static bool check_TribeBuffDungeon(int32_t dungeonType);

    // ---- three-lane PvP teams ----
    // Both sides' towers, then the first hero of each side.
    void makeThreeBattleEnemy();
    // The player's party hero `index` (and with `makeEnemy` the opponent's next unit); the next
    // reinforcement falls due NEXT_ThreeBattleUnitTime seconds on.
    void make_ThreeBattleUnit(int32_t index, bool makeEnemy);
    // The opponent's next unit on the monster side.
    void make_ThreePvpEnemy();
    // The opponent's summon from its packet, made under the opponent's unit of that net key
    // (nothing without it) and given the packet's key.
    void makePvpSummonUnit(int32_t ownerKey, int32_t unitKey, const eng::Vector3& pos, int32_t tableID, int32_t level,
                           int32_t transcend);

    // ---- states ----
    // Zeroes the state timer and sub-step, ends a running touch drag, stores the state and runs its
    // entry action (none for Init, UIBattleInit and UIBattle). The current state set again runs its
    // entry again.
    void set_BattleState(BattleState state);
    // Touch timer, the loot's frame, the current state's action.
    void Update_BattleManager();
    void set_BattleResult(BattleResult result) { m_BattleResult = result; }
    void set_EffectState(EffectState state) {
        m_EffectState = state;
        m_fRunTime = 0.f;
    }
    // The battle HUD screen a load state opens.
    UI_InfoType get_InGameUIType(BattleState state) const;

    // ---- speed ----
    // 3 → SpeedUp3, 2 → SpeedUp2, anything else → Normal.
    static TimeState get_TimeState(int32_t speedLevel);
    // The game clock's state from the speed level.
    void applySpeedTimeState() const;

    // ---- team counts ----
    // A hero-side death lowers the player's count, a monster death the enemy's; a guild-battle
    // kill that is no revival counts.
    void setUnitDie(TeamType team, bool revival);
    int32_t get_TeamUnitNum(TeamType team) const { return team != TeamType::Monster ? m_nMyTeamCount : m_nEnemyTeamCount; }
    void setSummonUnitDie(TeamType team);
    // Live members plus live summons of the side, except in the three-lane states (members only).
    int32_t get_TeamAllUnitNum(TeamType team) const;
    // ---- the real-time raid (BattleManagerRaid.cpp) ----
    std::array<std::shared_ptr<RaidUserData>, 5>& raidUserArr = m_RaidUserData;
    // Entry of 44: the fight's reset, the players' heroes, then the boss.
    void init_RealRaid();
    // Per frame in 44: once the camera clip ends the fight begins with the raid camera.
    void update_RealRaidInit();
    // The server's result: 1 won (47), 2 lost (48); any other value is logged and the fight goes on.
    void set_RaidBattleEnd();
    // Entry of 47: the heroes cheer, every monster falls, the game slows.
    void set_RealRaidWin();
    // Per frame in 47 and 48: once no monster (47) or hero (48) plays its death the result shows.
    void update_RealRaidWin();
    void update_RealRaidLose();
    // The room is left, the clock is normal again and the win or lose screen opens (49).
    void set_RaidResultUI();
    // One hero per room slot holding a player with a unit, on the map slots of a room that size.
    void make_RealRaidTeam();
    // The boss at the centre, facing the heroes, as m_pBossCon.
    void make_RealRaidBossMon();
    // ---- the guild battle ----
    // Formation offset of member `index` of a team of `teamSize`: members alternate right and
    // left of the centre (five: 0, 20, -20, 40, -40).
    static eng::Vector3 get_GuildBattleStartPos(int32_t index, int32_t teamSize);
    // Front-line place 0-4 of a side after the opening; any other index logs and answers zero.
    eng::Vector3 get_GuildBattlePos(int32_t index, TeamType team) const;
    // The enemy guild's whole list, bench included, in its formation.
    void makeGuildBattleEnemy();
    // A unit fell in the fight: the first bench entry of its side not in use enters in its place;
    // an enemy's death is marked in its entry and told to the HUD with its killer.
    void setGuildBattleUnitDie(ComponentController* unit);
    // The end report (1025) and its answers.
    void set_GuildBattleResult();
    void receive_BldAlcFightEnd(const JsonValue& data);
    void receive_BldResultCode(const JsonValue& data);

    // ---- pause, tutorial pause, surrender, main skill presentation ----
    // Pauses the game clock and opens the pause popup, unless a tutorial plays, the state is 10,
    // 11, 13 or 14, or the clock is already paused.
    void pauseGamePop();
    void TutoPause_Battle();
    void TutoResume_Battle();
    // The player gives up; only in a fighting state whose result is still open.
    void setSurrenderBattle();
    // The socket's GAME_START: waiting for the raid's load (43) the room plays and the fight
    // initialises (44); waiting for the three-lane load (52) moves to the fight (53). True unless
    // the three-lane opponent is the computer.
    bool reciveSocketGameStart();
    void HeroUnitMainSkillRun(ComponentController* unit, bool guildBattleChange);
    void EndHeroUnitMainSkillRun(ComponentController* unit);

    // ---- the fighting frame ----
    void updateBattle();

    // ---- touch control (BattleManagerTouch.cpp) ----
    // A press on the object, or (none) on the unit under the pointer: an enemy is tracked for a tap
    // or a hold, a hero is selected, tap-healed and tracked for a drag.
    void TouchDownSelectUnit(eng::Object* target);
    // The per-input update while a hero press is tracked: the drag, its line and its slow motion.
    void TouchMoveUpdate();
    // The per-input update while an enemy press is tracked: the hold order at 1 s of battle time.
    void TouchUpdateCheckAllAtk();
    // The release: the tap, the hold order or the drag's order, then the press is over.
    void TouchUp();
    // The selected hero's order on release: at the enemy of the object, or to the move line's end.
    void TouchReleaseTapUnit(eng::Object* target);
    void setTouchSelectHero(ComponentController* hero);
    // A portrait's sideways drag continues as a drag of that hero.
    void setUITouchSelectHero(ComponentController* hero);
    // The real-time raid's one tap: the own raid hero at the enemy or to the ground under it.
    void RealRaidTouchUpEvent();
    void set_ChallengeTowerBattleSlow(bool start);
    void runTapSpSkill();
    ComponentController* GettouchSelectMonster() const { return touchTargetMonster; }
    // Where touches act: the fighting states and Story.
    bool isTouchState() const;

    // ---- bounded waits of the load, initialise and start states ----
    // Unscaled seconds a wait may take before the battle is given up and the player taken back to
    // the lobby.
    static constexpr float kWaitLimit = 30.f;
    float waitRunTime() const { return m_fWaitRunTime; }

    // ---- set-up ----
    // The models of every unit the battle shows, registered with the pool, which starts loading.
    void set_loadBattleUnitAssetID();
    // Opens the battle HUD as the game UI and puts the battle camera on the chosen map anchor.
    void set_Battle(UI_InfoType hud);
    // The per-battle reset: flags, speed, auto, loot, the registry, the teams, round time, music,
    // the daily dungeon's timed list and the skill camera.
    void Init_Battle();
    // The party on its map slots for the round, targeting the next round's middle.
    void make_HeroTeam(BattleRound round);
    // The guild battle's own side: every slot of the player's guild list, bench included.
    void make_GuildBattleHeroTeam();
    // The rank battle's and the colosseum's opponent: the stored team of the arena's rival, with
    // its stones, guild buff and team skills, on the enemy slots (the colosseum's by list place).
    void makeUserBattleEnemy();
    // The relay tower's fight, from its party screen: the screens saved and released, the map
    // loaded.
    void ElbaBattleRun();
    // The floor's team, those alive after earlier attempts, with their carried HP and charge.
    void makeElbaBattleEnemy();
    // A party hero takes its carried HP and charge.
    void applyElbaHeroState(ComponentController& hero);
    // Every unit's state written back and reported when the tower's fight ends.
    void set_ElbaBattleResult();
    // The report's answer: the floors read again, then the win or the lose screen.
    void Receive_ElbaEnd(const JsonValue& reply, bool won);
    // The guild battle's split-screen opening (state 34) and its end wait (state 37).
    void update_GuildBattleInitWiat();
    void updateGuildBattleResult();
    // ---- steps of the mode flows, team builders and traps not built yet: each records its name
    // in standInCalls ----
    void set_RankBattleRoundEnd();
    void set_RankBattle15NextRound();
    void set_GuildRaidResult();
    void set_ServerWorldBossResult();
    // ---- map traps (BattleManagerSummons.cpp): armed at each round start from the map's list,
    // counted down on the scaled frame time in fighting frames only, a warning area shown
    // m_fTrapReadyTime before each firing ----
    void start_TrapData();
    void update_Trap(float dt);
    void make_TrapSkillArea(TrapData& trap, size_t index);
    // The trap's skill at its anchor, cast by no one for the enemy side.
    void make_TrapSkill(TrapData& trap, size_t index);
    void destroy_TrapArea(size_t index);
    void destroy_TrapArea();
    void release_Trap();
    // ---- waves ----
    // The round's immediate monsters (the previous round's go first); delayed ones are announced.
    void makeMonster(BattleRound round);
    // The delayed entries now due (the wave clock jumps to the next one when no counted enemy
    // lives).
    void make_MonsterWave();
    void make_WaveMonster(const WaveMonData& wave);
    static bool isDailyDungeon();
    void check_MakeHero();
    // ---- summons and revival (BattleManagerSummons.cpp) ----
    // Where a summon of one skill stands (the skill's value 2).
    enum class SummonType : int32_t { TombStone = 0, StartPos = 1, StartPosIndex = 2, Owner = 3, SkillPos = 4, HighHpEnemyBack = 5 };
    // Summons one caster keeps at a time; a raid boss or a tower keeps more.
    static constexpr int32_t kSummonLimit = 3;
    static constexpr int32_t kRaidBossSummonLimit = 30;
    static constexpr float kTimeSkillTowerSeconds = 5.f;
    // A summon of the owner's side placed by its kind; the owner's oldest beyond its limit die.
    void makeSummonUnit(int32_t summonType, ComponentController* owner, int32_t tableID, int32_t level,
                        int32_t transcend, const eng::Vector3& skillPos, const DamageData* damage, float lifetime);
    // `count` units around the round's enemy centre (or on the raid map's slots), neither limited
    // nor counted; a tower among them fires its main skill after 5 s of battle.
    void makeVariousSummonUnit(SkillCommandType type, ComponentController* owner, int32_t tableID, int32_t level,
                               int32_t transcend, int32_t count, std::shared_ptr<std::vector<int32_t>> skillLevels);
    // Builds, files and shows one summon; none when its model is not loaded.
    ComponentController* addSummonUnit(int32_t tableID, int32_t level, int32_t transcend,
                                       std::shared_ptr<std::vector<int32_t>> skillLevels, ComponentController* owner,
                                       SkillCommandType effect, AIState state, const eng::Vector3& startPos,
                                       const eng::Vector3& targetPos, float summonTime, const DamageData* damage);
    eng::Vector3 getSummonPos(SkillCommandType type, int32_t count, int32_t number, const eng::Vector3& centre);
    // A point around the centre with no live unit within a radius that shrinks after 100 tries.
    eng::Vector3 getRandSummonPos(const eng::Vector3& centre);
    bool checkSummonPos(const eng::Vector3& point, float radius);
    // The side's first fallen unit, revived by the owner's skill (which turns to it).
    void revival_Unit(ComponentController* owner, TeamType team, float hpPer);
    // A unit in its tomb stone back with that share of its HP; any other unit: nothing.
    void revival_Unit(ComponentController* unit, float hpPer);
    // The HUD's skip of a boss fight's opening: the comic and the units' motions end, the camera
    // and the heroes take their fight places and the battle goes on to the fight (a later
    // counter-attack round's comic first brings its round in).
    void skip_BossRaid();
    // ---- the boss HUD's shield bar: a boss shield shows it on the registered bar with its amount,
    // follows its remaining amount and hides it when it breaks or is emptied; nothing without a bar ----
    void set_InGameBossInfoUI(InGameBossInfoUI* bar);
    void setRaidBossShildHpBar(bool on, int32_t maximum);
    void upDateRaidBossShieldHp(int32_t now);
    // ---- round flow and battle end ----
    // The move to the round: sounds, the round's monsters, the heroes' round set-up, the map's
    // camera clip, the round limit, the 10 s walk.
    void moveBattle(int32_t roundLimit);
    // True once the heroes stand at their round positions (placed at once after 10 s) and the
    // map's camera clip (or the raid boss's entrance) has ended.
    bool updateMoveBattle();
    void set_Cartoon();
    // True once the comic has ended.
    bool updateCartoon();
    void CheckStoryPlay();
    void EndCheckStoryPlay();
    void start_Battle();
    void startBossEffect();
    void endBossEffect();
    void check_BattleEnd();
    void set_Win();
    void set_Lose();
    void set_WaitResult();
    void updateWaitResult();
    void set_WaitResultCTBoss();
    void updateWaitResultCTBoss();
    void updateNextMoveWaitCtBoss();
    void updateWinEffect();
    bool check_AllIdle() const;
    void check_MoveEndPos();
    static float get_ReversAngle(float angle);
    void reset_CtBossGameUI();
    // 3 stars for the first stages of world 1; else by the heroes standing against the party size.
    int32_t get_BattleStarNum() const;
    void set_BattleClear();
    void updateBattleClear();
    void updateBattleLose();
    void updateBattleEnd();
    // The battle's tear-down: units, models, effects, screens, map, sounds and clocks.
    void releaseBattle();
    // Calls by name, counted; onStandIn hears each call (tests follow the order with it).
    std::map<std::string, int, std::less<>> standInCalls;
    std::function<void(const char*)> onStandIn;
    int standInCount(std::string_view name) const;

    // States entered, in order (the battle trace's view of the flow).
    const std::vector<BattleState>& states() const { return m_states; }
    int updateCount() const { return m_updateCount; }

private:
    // The battle's own monster records, kept until the battle is released.
    UnitData* makeWaveUnitData(const WaveMonData& wave);
    // Breakers and untouchable units are no enemies to beat.
    static bool countsAsEnemy(ComponentController* unit);
    std::vector<std::unique_ptr<UnitData>> m_battleUnitData;
    // The relay tower's fought team (the floor's records, kept alive until the battle is
    // released) and its stage.
    std::shared_ptr<std::vector<UnitData>> m_ElbaTeam;
    int32_t m_nElbaStageIndex = 0;
    // The HUD screen the load state opened.
    UI_InfoType m_GameUIType = UI_InfoType::InGameUI;
    // The HUD's round start, its sound and the camera's battle start with its intro.
    void roundStart();
    // Blocking objects off, the mode's enemy team, the round's camera clip, no result.
    void enemySetUp(const char* teamBuilder);
    void enemySetUp(void (BattleManager::*teamBuilder)());
    static SoundIndex stageMusic();
    // set_Lose and the analytics battle-end event with the result.
    void loseBy(int32_t result);
    // No heroes: lost; no time left: lost by time.
    void commonTail();
    // The time-over comparison of the hero and monster HP ratios; false when one cannot be formed.
    bool timeOverByHpRatio();
    // The result state of a mode's fighting state; none for the stage states.
    static const BattleState* modeResultState(BattleState fight);
    // The shared wait after an outcome: true once it has run out on a win (no tutorial playing).
    bool waitResultDone();
    // Every live hero poses facing the camera.
    void heroesWin();
    void updateResultScreen(UI_InfoType screen);

    void runEntry(BattleState state);
    void runFrame();
    void fightEntry(bool countdown);
    // A wait of a load, initialise or start state: true once `ready`; when it has taken longer
    // than kWaitLimit the battle is given up.
    bool waitFor(bool ready, const char* what);
    void giveUpBattle(const char* what);
    void updateLoadUnit(BattleState next);
    void updateReady(BattleState next);
    void updateWait(BattleState next);
    void stageStep(const char* name);
    // Where unit `index` of a three-lane zone starts, and its start slot.
    eng::Vector3 threeLaneStartPos(int32_t zone, int32_t index, int32_t& slot) const;

    float m_fWaitRunTime = 0.f;
    std::vector<BattleState> m_states;
    int m_updateCount = 0;
    // The per-caster limit of a summon just made, walked from the newest.
    void limitSummons(ComponentController* owner);
};
