// The start of a battle: the models to preload, the HUD and camera, the per-battle reset with the
// speed, auto and skill-camera flags, round time and music, and the player's team.
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleManagerTower.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/RankBattle15Teams.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/flow/StageManager.h"
#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ModeTables.h"
#include "data/rows/SkillTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "player/records/GuildBuffData.h"
#include "player/records/RankBattle15Data.h"
#include "player/records/RaidUserData.h"
#include "player/records/RankUserData.h"
#include "social/guild/GuildManager.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

using S = BattleState;

namespace {
// These three groups are what turns on m_bRaidBossStg, both when the stage waves are preloaded and
// when Init_Battle looks at round 1, so a new raid boss group has to be added here to count in
// both places.
bool IsRaidBossGroup(MonGroupType g) {
    return g == MonGroupType::RaidBoss || g == MonGroupType::ServerWorldBoss || g == MonGroupType::CTBoss;
}

const UnitTableData* UnitRow(int32_t id) { return TableDataManager::instance().get_UnitTable(id); }

// Null when no stage is selected, so the caller has to test the row before reading it.
const StageTableData* SelectedStageRow() {
    return GameData::SelectStage ? TableDataManager::instance().get_StageTableData(GameData::SelectStage->stageIndex())
                                 : nullptr;
}

// Fetched again at each use rather than kept. Calls through it here test for null first, so a
// battle can be set up without a HUD.
GameUIControl* Hud() { return UIManager::instance().GameUiCont(); }

// The avoid floor's boss has one skill, its laser, at this level.
constexpr int32_t kAvoidLaserLevel = 55;

// With no floor row the answer is NONE, so a caller can compare modes without testing for a floor
// first.
ChallengeTowerMode SelectedFloorMode() {
    const ChallengeTowerConceptData* floor = BattleModes::current().towerFloor();
    return floor ? floor->Mode() : ChallengeTowerMode::NONE;
}

// The selected floor's play time, by its mode. The mode is the floor row's as stored: one the
// set-up table has no time for plays with none, rather than with what the last battle left.
float ChallengeTowerPlayTime() {
    const int32_t mode = int32_t(SelectedFloorMode());
    const auto& times = DefineClass::MAX_CHALLENGE_TOWER_BATTLE_TIME;
    // Modes count from 1 and the table from 0: mode 1 reads times[0], and with five entries mode 5
    // reads times[4] while mode 6 goes to the log. The test for at least 1 keeps mode 0 from
    // indexing before the start.
    if (mode >= 1 && size_t(mode) <= times.size()) return float(times[size_t(mode - 1)]);
    platform::Log::Error("challenge tower: floor mode " + std::to_string(mode) + " has no play time");
    return 0.f;
}

// Declared ahead because Init_Battle calls the enemy builder above its definition; the unnamed
// namespace is opened again further down. Both builders are free functions, so they take the
// manager and write its team counts through it.
void makeRebithBattleEnemy(BattleManager& bm);
void make_RebirthHero(BattleManager& bm, BattleRound round);
}  // namespace

// ---- preloading ----

void BattleManager::set_loadBattleUnitAssetID() {
    UnitPoolManager& pool = UnitPoolManager::instance();
    pool.init_UnitAsset();
    // The modes in this first switch gather all their models themselves, load them and return. The
    // others drop out through default, add the shared party, add their enemies in the second
    // switch and load once at the end. A new case here must call loadUnitAsset itself before it
    // returns.
    switch (m_BattleState) {
        case S::LoadRebirthBattleUnit: {
            // The duel's two models: the player's hero and its copy.
            const BattleModes& modes = BattleModes::current();
            if (const UnitData* hero = UserMain::instance().get_UnitData(modes.rebirthHeroId())) pool.makePool(hero->assetID());
            if (const UnitData* enemy = modes.rebirthEnemy()) pool.makePool(enemy->assetID());
            pool.loadUnitAsset();
            return;
        }
        case S::LoadRankBattle15Unit: {
            // Every hero of both sides' three rounds.
            BattleModes& modes = BattleModes::current();
            // False asks for the player's own record and true for the enemy's, as make_HeroTeam
            // also does. A missing record skips that side, and empty places in a party are null
            // heroes.
            for (bool enemy : {false, true})
                if (const RankBattle15_UserData* record = modes.rank15Record(enemy))
                    for (const Battle15PartyData& party : record->partyDataList())
                        for (const UnitData* hero : party.unitLIst())
                            if (hero) pool.makePool(hero->assetID());
            pool.loadUnitAsset();
            return;
        }
        case S::LoadServerWorldBossBattleUnit: {
            // The party and the boss of the world boss's record.
            m_bRaidBossStg = false;
            UserMain& user = UserMain::instance();
            // The party list may be unset, and an id of 0 or less is an empty place that is never
            // looked up.
            if (GameData::battlePartyList)
                for (int32_t id : *GameData::battlePartyList)
                    if (const UnitData* hero = id > 0 ? user.get_UnitData(id) : nullptr) pool.makePool(hero->assetID());
            if (const UnitTableData* boss = UnitRow(BattleModes::current().worldBossMonIndex())) {
                pool.makePool(boss->assetID);
                // The flag was cleared at the top of this case, so it ends up true only when the
                // boss row exists and belongs to the world boss group.
                if (boss->monGroupType == MonGroupType::ServerWorldBoss) m_bRaidBossStg = true;
            }
            pool.loadUnitAsset();
            return;
        }
        case S::LoadThreeBattleUnit: {
            // The saved three-lane party, both sides' heroes and towers; a first enemy tower that
            // summons adds its summon's two models.
            UserMain& user = UserMain::instance();
            // This replaces the shared party list, so whatever reads battlePartyList afterwards
            // sees the three-lane party and not the one chosen before.
            GameData::battlePartyList = user.get_PartyInfo(DungeonType::Three, 0);
            for (int32_t id : *GameData::battlePartyList)
                if (const UnitData* hero = id > 0 ? user.get_UnitData(id) : nullptr) pool.makePool(hero->assetID());
            const BattleModes& modes = BattleModes::current();
            if (const RankUserData* rival = modes.threeLaneEnemyUser())
                for (const auto& unit : rival->unitList())
                    if (unit) pool.makePool(unit->assetID());
            for (bool mine : {true, false})
                for (const UnitData* tower : modes.threeLaneTowers(mine))
                    if (tower) pool.makePool(tower->assetID());
            const std::vector<UnitData*> theirs = modes.threeLaneTowers(false);
            const UnitTableData* first = theirs.empty() || !theirs[0] ? nullptr : theirs[0]->unitTableData();
            // Only the first tower of the enemy list is checked, and only its first skill. A skill
            // id below 1 means it has none. The skill's value at (0, 1) is read as the unit table
            // id of the summon.
            if (first && first->aSkill[0] >= 1)
                if (const SkillTableData* skill = TableDataManager::instance().get_SkillTableData(first->aSkill[0]))
                    if (const UnitTableData* summon = UnitRow(int32_t(skill->get_SkillValue(0, 1)))) {
                        pool.makePool(summon->assetID);
                        // The second model is the next asset id: a summon with asset id 200
                        // registers 200 and 201.
                        pool.makePool(summon->assetID + 1);
                    }
            pool.loadUnitAsset();
            return;
        }
        // Each entry of m_RaidUserData may be null, and so may a player's unit; both are passed
        // over, so the raid loads with whoever is there.
        case S::LoadRealRaidUnit:
            // Each player's hero and the room's boss.
            for (const auto& player : m_RaidUserData)
                if (const UnitData* hero = player ? player->unit() : nullptr) pool.makePool(hero->assetID());
            if (const UnitTableData* boss = UnitRow(BattleModes::current().raidBossTableID())) pool.makePool(boss->assetID);
            pool.loadUnitAsset();
            return;
        default: break;
    }
    // Cleared before the waves below can raise it. Apart from the world boss, the modes that
    // returned above leave the flag as it was; Init_Battle clears it again for every mode.
    m_bRaidBossStg = false;
    UserMain& user = UserMain::instance();
    // The guild battle is left out because its own side comes from the guild's slot list further
    // down, not from the shared party.
    if (m_BattleState != S::LoadGuildBattleUnit && GameData::battlePartyList)
        for (int32_t id : *GameData::battlePartyList)
            if (const UnitData* hero = id > 0 ? user.get_UnitData(id) : nullptr) pool.makePool(hero->assetID());
    switch (m_BattleState) {
        case S::LoadUnit:
        case S::LoadGuildRaidUnit:
        case S::Load_CTBossUnit: {
            StageManager& stage = StageManager::instance();
            // A daily dungeon keeps its monsters in one timed list instead of three round lists.
            // The break leaves the switch, so the round lists are not read and the raid boss flag
            // stays false.
            if (isDailyDungeon()) {
                for (const auto& w : *stage.waveTimeList())
                    if (const UnitTableData* row = UnitRow(w->tableID)) pool.makePool(row->assetID);
                break;
            }
            for (BattleRound r : {BattleRound::Round1, BattleRound::Round2, BattleRound::Round3})
                for (const auto& w : stage.WaveList(r)) {
                    const UnitTableData* row = UnitRow(w->tableID);
                    if (!row) continue;
                    pool.makePool(row->assetID);
                    // One raid boss in any of the three rounds is enough here, while Init_Battle
                    // later decides the flag from round 1 alone.
                    if (IsRaidBossGroup(row->monGroupType)) m_bRaidBossStg = true;
                }
            break;
        }
        // Both modes fight the same kind of stored rival, which makeUserBattleEnemy later turns
        // into units, so they share one preload.
        case S::LoadUserBattleUnit:
        case S::LoadColosseumOfBloodBattleUnit:
            if (const RankUserData* rival = BattleModes::current().userBattleEnemy())
                for (const auto& unit : rival->unitList())
                    if (unit) pool.makePool(unit->assetID());
            break;
        case S::LoadElbaBattleUnit:
            if (const std::optional<BattleModes::ElbaFloor> floor = BattleModes::current().elbaFloor())
                for (const UnitData& unit : *floor->team) pool.makePool(unit.assetID());
            break;
        case S::LoadChallengeTowerBattleUnit:
            // Rows of both teams are taken, since make_HeroTeam builds the floor's allies from
            // this same list. A monster index of 0 or less is a row without a unit.
            for (const ChallengeTowerWaveData& w : BattleModes::current().towerWaves())
                if (const UnitTableData* row = w.MonIndex() > 0 ? UnitRow(w.MonIndex()) : nullptr) pool.makePool(row->assetID);
            break;
        case S::LoadGuildBattleUnit: {
            // Both guilds' whole lists, bench included: the own slots fight with the account's
            // heroes of their table ids.
            const GuildManager& guilds = GuildManager::instance();
            // An own slot gives only a table id, with 0 for an empty one, and the hero is looked
            // up in the account. The enemy slots below carry their unit data with them.
            for (const GuildUnitData& slot : guilds.myGuildUnitList)
                if (const UnitData* hero = slot.tableId() != 0 ? user.get_UnitData(slot.tableId()) : nullptr)
                    pool.makePool(hero->assetID());
            for (const GuildUnitData& slot : guilds.enemyGuildUnitList)
                if (slot.unitData()) pool.makePool(slot.unitData()->assetID());
            break;
        }
        default: break;
    }
    pool.loadUnitAsset();
}

// ---- the HUD and camera ----

void BattleManager::set_Battle(UI_InfoType hud) {
    BattleModes::current().initStageTapData();
    // Kept because Init_Battle compares it with the boss HUD to choose the speed, so set_Battle
    // has to run first.
    m_GameUIType = hud;
    UIManager::instance().newUIMenu(UI_Type::GameUI, hud);
    // The test is against the Load state, not the init one, so this must be called before the
    // battle state moves on; otherwise the tower would get the map's camera anchor instead of
    // anchor 1.
    const int32_t anchor = m_BattleState == S::LoadChallengeTowerBattleUnit ? 1 : GameData::MapCameraTransNo;
    if (CameraManager* camera = CameraManager::instance()) camera->initBattle(CastleManager::instance().MapCameraTrans(anchor));
}

// ---- the per-battle reset ----

void BattleManager::roundStart() {
    // The common opening of a round. The camera reads m_BattleRound, so the round must be set
    // before this is called.
    if (GameUIControl* hud = Hud()) hud->set_RoundStart();
    SoundManager::instance().playFxSound(SoundIndex::StgStart1);
    if (CameraManager* camera = CameraManager::instance()) camera->start_Battle(m_BattleRound, true);
}

// The form for builders known by name: the name goes to stageStep. Both forms keep the same order:
// blocking objects off, team built, camera animation for the current round, and the result cleared
// last, so nothing left by the build counts as an outcome.
void BattleManager::enemySetUp(const char* teamBuilder) {
    CastleManager& castle = CastleManager::instance();
    castle.blockObjOn(false);
    stageStep(teamBuilder);
    castle.playGameCameraAni(m_BattleRound);
    m_BattleResult = BattleResult::None;
}

// The form for builders that are members taking no arguments, called directly on this manager.
void BattleManager::enemySetUp(void (BattleManager::*teamBuilder)()) {
    CastleManager& castle = CastleManager::instance();
    castle.blockObjOn(false);
    (this->*teamBuilder)();
    castle.playGameCameraAni(m_BattleRound);
    m_BattleResult = BattleResult::None;
}

SoundIndex BattleManager::stageMusic() {
    const StageTableData* row = SelectedStageRow();
    // Map ids 600 to 699, both ends included, take the raid boss music whatever the stage number.
    // A missing row falls through to the odd and even rule.
    if (row && row->mapID() >= 600 && row->mapID() <= 699) return SoundIndex::BGM_RaidBoss;
    const int32_t stageNum = GameData::SelectStage ? GameData::SelectStage->stageNum() : 0;
    // Odd stages and even stages alternate: stage 7 gives BGM_PVP and stage 8 gives BGM_Battle.
    // With no stage selected the number is 0, which is even.
    return stageNum % 2 == 1 ? SoundIndex::BGM_PVP : SoundIndex::BGM_Battle;
}

void BattleManager::Init_Battle() {
    // The steps below test this copy, but make_HeroTeam and makeUserBattleEnemy read m_BattleState
    // themselves. The member must therefore keep its init value until the teams are made.
    const S state = m_BattleState;
    // 1, 2, 3
    m_bCTSlowStart = false;
    m_nGuildBattleTimeBuffAtkPer = 0;
    m_nGuildBattleTimeBuffCnt = 0;
    // Set before the teams are built, because make_HeroTeam picks the rank battle party by this
    // round.
    m_RankBattle15Round = RankBattle15Round::Round1;
    // An avoid floor clears all boss skill counts and then fills entry 0 with a single laser. On
    // other floors and in other modes these arrays are not touched here.
    if (state == S::initChallengeTowerBattle && SelectedFloorMode() == ChallengeTowerMode::AVOID) {
        m_nBossSkillCntArr.fill(0);
        m_nBossSkillCntArr[0] = 1;
        m_nBossSkillIdxArr[0] = DefineClass::CHALLENGE_TOWER_MODE_AVOID_LASER_SKL_IDX;
        m_nBossSkillLevelArr[0] = kAvoidLaserLevel;
    }
    m_nGuildBattleKillCount = 0;
    m_bTimeOver = m_bExtraTime = m_bRaidBossStg = false;
    // On is the default, and modes without a case in the switch below keep it: the colosseum, the
    // 15-hero rank battle and the real raid.
    m_bAuto = true;
    // 4: speed
    m_nSpeedUp = GameData::nSpeedUp;
    // The saved speed is overridden with 1 for these modes, and for an ordinary stage only when it
    // opened with the boss HUD. GameData::nSpeedUp itself is not changed, so the player's choice
    // returns in the next battle that allows it.
    if (state == S::InitRealRaidBattle || state == S::InitThreeBattle || state == S::Init_CTBoss ||
        state == S::initChallengeTowerBattle || (state == S::InitBattle && m_GameUIType == UI_InfoType::InGameBossUI))
        m_nSpeedUp = 1;
    // 5: auto and the raid boss flag
    switch (state) {
        case S::InitBattle:
        case S::InitGuildRaid:
        case S::InitServerWorldBossBattle:
        case S::Init_CTBoss:
            for (const auto& w : StageManager::instance().WaveList(BattleRound::Round1))
                if (const UnitTableData* row = UnitRow(w->tableID); row && IsRaidBossGroup(row->monGroupType)) {
                    m_bRaidBossStg = true;
                    // This leaves the loop over the waves, not the switch, so the saved auto
                    // setting is still applied below.
                    break;
                }
            m_bAuto = GameData::bBattleAuto;
            break;
        case S::InitUserBattle:
        case S::InitRebirthBattle:
        case S::InitElbaBattle:
        case S::InitGuildBattle:
        case S::InitThreeBattle: m_bAuto = GameData::bBattleAuto; break;
        // A tower floor starts under manual control even if the player has auto saved.
        case S::initChallengeTowerBattle: m_bAuto = false; break;
        default: break;
    }
    // 6, 7
    InGameItemManager::instance().init_InGameItemManager();
    GameData::StageStarNum = 0;
    GameData::TestStarNum = 0;
    GameData::bFirstClear = false;
    GameData::bAllLive = true;
    // The camera animation, roundStart and the enemy set-up below all use the round, so it is put
    // back to the first one before them.
    m_BattleRound = BattleRound::Round1;
    m_BattleResult = BattleResult::None;
    // Comes before the first unit of this battle is made; the team builders below all create their
    // units through this manager.
    UnitManager::instance().init_UnitManager(Hud());
    // 8: teams, round time and music
    if (state != S::InitThreeBattle) {
        // The heroes are made before the enemies of the switch below. The three-lane battle skips
        // this block, so neither the team nor the two boss pointers are set here for it.
        make_HeroTeam(BattleRound::Start);
        m_pBossCon = nullptr;
        m_pRaidBossCon = nullptr;
    }
    SoundIndex music = SoundIndex::BGM_Battle;
    // Modes against a prepared team do everything here: enemies first, then the round time, then
    // the round start. Ordinary stages, the CT boss and the guild raid only choose music, and the
    // world boss also sets its time; none of these four makes enemies in this switch.
    switch (state) {
        case S::InitBattle:
        case S::Init_CTBoss: music = stageMusic(); break;
        case S::InitUserBattle:
            enemySetUp(&BattleManager::makeUserBattleEnemy);
            m_fRoundPlayTime = float(DefineClass::MAX_BATTLETIME);
            roundStart();
            music = SoundIndex::BGM_PVP;
            break;
        case S::InitColosseumOfBloodBattle:
            enemySetUp(&BattleManager::makeUserBattleEnemy);
            m_fRoundPlayTime = float(DefineClass::MAX_COLOSSEUM_BATTLETIME);
            roundStart();
            music = SoundIndex::BGM_PVP;
            break;
        case S::InitRebirthBattle: {
            CastleManager& castle = CastleManager::instance();
            castle.blockObjOn(false);
            // enemySetUp takes a name or a member pointer, and this builder is a free function, so
            // the same steps are written out in the same order. The rank battle and the challenge
            // tower below do so for the same reason.
            makeRebithBattleEnemy(*this);
            castle.playGameCameraAni(m_BattleRound);
            m_BattleResult = BattleResult::None;
            m_fRoundPlayTime = float(DefineClass::MAX_BATTLETIME);
            roundStart();
            music = SoundIndex::BGM_PVP;
            break;
        }
        case S::InitRankBattle15: {
            CastleManager& castle = CastleManager::instance();
            castle.blockObjOn(false);
            makeRankBattle15Enemy(*this);
            castle.playGameCameraAni(m_BattleRound);
            m_BattleResult = BattleResult::None;
            m_fRoundPlayTime = float(DefineClass::MAX_RANKBATTLE15TIME);
            roundStart();
            music = SoundIndex::BGM_PVP;
            break;
        }
        case S::initChallengeTowerBattle: {
            CastleManager& castle = CastleManager::instance();
            castle.blockObjOn(false);
            makeChallengeTowerBattleEnemy(*this);
            castle.playGameCameraAni(m_BattleRound);
            m_BattleResult = BattleResult::None;
            // Unlike the fixed limits of the other modes, this depends on the floor's mode and is
            // 0 when the table has no time for it.
            m_fRoundPlayTime = ChallengeTowerPlayTime();
            roundStart();
            music = SoundIndex::BGM_PVP;
            break;
        }
        case S::InitThreeBattle:
            enemySetUp(&BattleManager::makeThreeBattleEnemy);
            m_fRoundPlayTime = DefineClass::MAX_ThreeBattleTime;
            roundStart();
            music = SoundIndex::BGM_PVP;
            break;
        // The same steps as the other modes, except that the start sound comes before the camera
        // animation. The music stays at the default BGM_Battle.
        case S::InitElbaBattle:
            CastleManager::instance().blockObjOn(false);
            makeElbaBattleEnemy();
            SoundManager::instance().playFxSound(SoundIndex::StgStart1);
            CastleManager::instance().playGameCameraAni(m_BattleRound);
            m_BattleResult = BattleResult::None;
            m_fRoundPlayTime = float(DefineClass::MAX_BATTLETIME);
            if (GameUIControl* hud = Hud()) hud->set_RoundStart();
            if (CameraManager* camera = CameraManager::instance()) camera->start_Battle(m_BattleRound, true);
            break;
        // No start sound and no camera animation here. The run time goes back to 0 together with
        // the effect state, and the in-game UI is hidden once the round start has been given to
        // the HUD.
        case S::InitGuildBattle:
            CastleManager::instance().blockObjOn(false);
            makeGuildBattleEnemy();
            m_BattleResult = BattleResult::None;
            m_fRoundPlayTime = float(DefineClass::MAX_GUILDBATTLETIME);
            if (GameUIControl* hud = Hud()) hud->set_RoundStart();
            m_fRunTime = 0.f;
            m_EffectState = EffectState::Init;
            if (CameraManager* camera = CameraManager::instance()) camera->start_Battle(m_BattleRound, true);
            if (GameUIControl* hud = Hud()) hud->hide_InGameUI(true);
            break;
        case S::InitServerWorldBossBattle:
            m_fRoundPlayTime = float(DefineClass::MAX_SERVER_WORLD_BOSS_BATTLETIME);
            music = SoundIndex::BGM_RaidBoss;
            break;
        case S::InitGuildRaid: music = SoundIndex::BGM_RaidBoss; break;
        default: break;
    }
    // 9
    if (GameUIControl* hud = Hud()) hud->init_InGameUI();
    SoundManager::instance().PlayBgm(music);
    // 10: the daily dungeon's monsters are all timed, pending from the start
    if (isDailyDungeon()) {
        // The list is dereferenced for its size just below, so a daily dungeon must have its timed
        // list ready by now. In other modes these three members keep their values.
        m_WaveList = StageManager::instance().waveTimeList();
        m_fWaveTime = 0.f;
        m_nTotalWaveCount = int32_t(m_WaveList->size());
    }
    // 11
    if (state == S::InitGuildRaid || state == S::InitRealRaidBattle || state == S::InitThreeBattle ||
        state == S::InitServerWorldBossBattle)
        m_bSkillCameraEffectOff = true;
    else
        m_bSkillCameraEffectOff = platform::Settings::instance().GetInt(TextData::SkillCameraKey) != 0;
}

// ---- the stored team of a rank battle or colosseum rival ----

void BattleManager::makeUserBattleEnemy() {
    // The middle row of the enemy area, in order of creation.
    static constexpr int32_t kEnemySlots[] = {6, 7, 8, 9, 10};
    // Zeroed before the rival is looked up, so a missing rival leaves a count of 0 and not that of
    // the last battle.
    m_nEnemyTeamCount = 0;
    RankUserData* rival = BattleModes::current().userBattleEnemy();
    if (!rival) {
        platform::Log::Warning("makeUserBattleEnemy: no rival to fight; no enemy is made");
        return;
    }
    const bool colosseum = m_BattleState == S::InitColosseumOfBloodBattle;
    CastleManager& castle = CastleManager::instance();
    UnitManager& units = UnitManager::instance();
    const eng::Vector3 target = castle.getHeroStartPos(BattleRound::Round1, 1);
    std::vector<const UnitData*> team;
    for (const auto& unit : rival->unitList())
        if (unit) team.push_back(unit.get());
    // Set from the rival's units, nulls left out, before they are reset below. make_HeroTeam makes
    // the same call on the same UserMain for the player's party, so each side has to finish its
    // resets before the other one calls this.
    UserMain::instance().setPartyCombieData(team);
    // The second argument is false only for the colosseum, matching what make_HeroTeam passes for
    // the player's side.
    const GuildBuffData guildBuff(GuildManager::instance().enemyGuildData.get(), !colosseum);
    int32_t p = 0;
    for (const auto& entry : rival->unitList()) {
        // Counted before the null test, so p is the entry's place in the list, numbered from 1,
        // with empty entries included. The colosseum positions depend on this.
        ++p;
        UnitData* unit = entry.get();
        if (!unit) continue;
        // Tested before the slot table is read, so a sixth unit cannot index past its five
        // entries. The colosseum does not use the table and is not limited here.
        if (!colosseum && size_t(m_nEnemyTeamCount) >= std::size(kEnemySlots)) {
            platform::Log::Warning("makeUserBattleEnemy: the rival's team has more units than enemy slots; the rest stay out");
            break;
        }
        // For a list of A, empty, C the colosseum puts A at start position 1 and C at 3, keeping
        // the gap, while other battles close it and use 6 and 7. The count moves on only when a
        // unit was made, so a failed one leaves its slot to the next.
        const int32_t slot = colosseum ? p : kEnemySlots[m_nEnemyTeamCount];
        // The options come from the rival's record by table id and are in place before the reset
        // below, which uses the rival's guild buff and skill tree instead of the player's.
        unit->reset_AlchemyOptionList(rival->get_UnitAlchemyOptionList(unit->unitTableID()));
        unit->reset_UnitData(false, true, true, TribeType::None, &guildBuff, rival->teamSkillTree().get(), false);
        ComponentController* made = units.make_MonUnit(unit, castle.getMonsterStartPos(BattleRound::Round1, slot), target,
                                                       colosseum ? p - 1 : slot, false, false);
        if (!made) continue;
        made->set_AIState(AIState::IDLE, made->get_Pos());
        ++m_nEnemyTeamCount;
    }
}

// ---- the rebirth duel: the mode's one hero against its copy ----

namespace {

// The copy alone at the first slot of the enemy area's middle row, marching on hero slot 1.
void makeRebithBattleEnemy(BattleManager& bm) {
    // A reference to the manager's member, so writing it changes the manager at once.
    int32_t& m_nEnemyTeamCount = bm.m_nEnemyTeamCount;
    m_nEnemyTeamCount = 0;
    UnitData* enemy = BattleModes::current().rebirthEnemy();
    if (!enemy) {
        platform::Log::Warning("makeRebithBattleEnemy: no rebirth enemy to fight; no enemy is made");
        return;
    }
    // The copy fights with its passive skills only: no party, no guild, no tree.
    enemy->reset_UnitData(false, true, false, TribeType::None, nullptr, nullptr, false);
    constexpr int32_t kSlot = 6;  // the first of the enemy area's middle row
    CastleManager& castle = CastleManager::instance();
    ComponentController* made =
        UnitManager::instance().make_MonUnit(enemy, castle.getMonsterStartPos(BattleRound::Round1, kSlot),
                                             castle.getHeroStartPos(BattleRound::Round1, 1), kSlot, false, false);
    // The count is still 0 here, so a copy that could not be made is not counted.
    if (!made) return;
    made->set_AIState(AIState::IDLE, made->get_Pos());
    m_nEnemyTeamCount = 1;
}

// The chosen hero alone at slot 0, marching on the next round's middle.
void make_RebirthHero(BattleManager& bm, BattleRound round) {
    int32_t& m_nMyTeamCount = bm.m_nMyTeamCount;
    const int32_t heroId = BattleModes::current().rebirthHeroId();
    UserMain& user = UserMain::instance();
    // The early returns below leave the team count at 0, because make_HeroTeam clears it before
    // calling this.
    UnitData* hero = heroId > 0 ? user.get_UnitData(heroId) : nullptr;
    if (!hero) {
        platform::Log::Warning("make_HeroTeam: the rebirth hero " + std::to_string(heroId) + " is not owned; no hero is made");
        return;
    }
    const GuildBuffData guildBuff(GuildManager::instance().myGuildData.get(), true);
    // The hero keeps its guild buff and skill tree, which its copy is denied. Both sides pass
    // false for the third flag, where a normal party passes true.
    hero->reset_UnitData(false, true, false, TribeType::None, &guildBuff, user.teamSkillTree().get(), false);
    CastleManager& castle = CastleManager::instance();
    const BattleRound next = BattleRound(int32_t(round) + 1);
    ComponentController* unit = UnitManager::instance().make_HeroUnit(hero, castle.getHeroStartPos(round, 0),
                                                                      castle.getMonsterStartPos(next, 3), 0, false, false);
    if (!unit) return;
    unit->set_AIState(AIState::IDLE, unit->get_Pos());
    m_nMyTeamCount = 1;
}

}  // namespace

// ---- the player's team ----

void BattleManager::make_HeroTeam(BattleRound round) {
    m_nMyTeamCount = 0;
    const S state = m_BattleState;
    // The duel and the guild battle have builders of their own and return. The rank battle only
    // swaps in its party and then goes on through the common path.
    switch (state) {
        case S::InitRebirthBattle: make_RebirthHero(*this, round); return;
        case S::InitGuildBattle: make_GuildBattleHeroTeam(); return;
        case S::InitRankBattle15:
        case S::RankBattle15RoundStart: {
            // The party of the round being started, as table ids.
            std::vector<int32_t> party;
            const RankBattle15_UserData* own = BattleModes::current().rank15Record(false);
            if (const Battle15PartyData* round15 = own ? own->party(int32_t(m_RankBattle15Round)) : nullptr)
                for (const UnitData* hero : round15->unitLIst())
                    if (hero && hero->unitTableID() != 0) party.push_back(hero->unitTableID());
            // The shared list is replaced even when no record or party was found. It is then empty
            // rather than stale, and the loop below makes no hero.
            GameData::battlePartyList = std::move(party);
            break;
        }
        default: break;
    }
    // Without a party nothing more is made, and that includes a tower floor's own team at the end.
    if (!GameData::battlePartyList) return;
    const std::vector<int32_t>& party = *GameData::battlePartyList;
    UserMain& user = UserMain::instance();
    user.setPartyCombieData(party);
    GuildManager& guilds = GuildManager::instance();
    const GuildBuffData guildBuff(guilds.myGuildData.get(), state != S::InitColosseumOfBloodBattle);
    TribeType tribe = TribeType::None;
    // Only an ordinary stage or a CT boss takes a tribe, from the world of the selected stage.
    // Everywhere else it stays None.
    if ((state == S::InitBattle || state == S::Init_CTBoss) && GameData::SelectStage)
        if (const WorldTableData* world = TableDataManager::instance().get_WorldTableData(
                GameData::SelectStage->dungeonType(), GameData::SelectStage->worldNum()))
            tribe = world->tribeType();
    const BattleRound next = BattleRound(int32_t(round) + 1);
    CastleManager& castle = CastleManager::instance();
    UnitManager& units = UnitManager::instance();
    // The league's party is its fifteen formation slots, each entry standing on its own slot.
    const bool colosseum = state == S::InitColosseumOfBloodBattle;
    const size_t size = colosseum ? std::min(party.size(), size_t(DefineClass::gMAX_COLOSSEUM_OF_BLOOD_POS_MAX))
                                  : std::min(party.size(), DefineClass::gUnitMapPosIndex.size());
    for (size_t i = 0; i < size; ++i) {
        UnitData* hero = party[i] > 0 ? user.get_UnitData(party[i]) : nullptr;
        if (!hero) continue;
        hero->reset_UnitData(false, true, true, tribe, &guildBuff, user.teamSkillTree().get(), m_bStagePowerUp);
        // Outside the colosseum the table has one row for each party size: a list of three uses
        // row 2, and hero i stands on entry i of it. Empty places count towards the size, so they
        // leave their spot open. The loop runs only for a size of at least 1, so size - 1 cannot
        // wrap.
        int32_t slot = colosseum ? int32_t(i) : DefineClass::gUnitMapPosIndex[size - 1][i];
        if (state == S::initChallengeTowerBattle) {
            // The floor's start places are numbered from 1; a hero past them keeps the party slot.
            const ChallengeTowerConceptData* floor = BattleModes::current().towerFloor();
            // A start place of 4 becomes slot 3.
            if (floor && i < floor->HeroStartPos().size()) slot = floor->HeroStartPos()[i] - 1;
        }
        ComponentController* unit = units.make_HeroUnit(hero, castle.getHeroStartPos(round, slot),
                                                        castle.getMonsterStartPos(next, 3), slot, false, false);
        if (!unit) continue;
        unit->set_AIState(AIState::IDLE, unit->get_Pos());
        if (state == S::InitElbaBattle) applyElbaHeroState(*unit);
        // Counts the units really made, not the length of the party: empty places, heroes not
        // found and failed creations have all been skipped by now.
        ++m_nMyTeamCount;
    }
    if (state != S::initChallengeTowerBattle) return;
    const ChallengeTowerConceptData* floor = BattleModes::current().towerFloor();
    const ChallengeTowerMode mode = floor ? floor->Mode() : ChallengeTowerMode::NONE;
    // The floor's own team (escorts, targets, allies) fights on the player's side, untouchable.
    for (const ChallengeTowerWaveData& w : BattleModes::current().towerWaves()) {
        // Rows of the other team are passed over here, as are rows without a monster.
        if (w.ChallengeTowerTeam() != ChallengeTowerTeam::HERO || w.MonIndex() <= 0) continue;
        auto levels = std::make_shared<std::vector<int32_t>>(w.SkillList().begin(), w.SkillList().end());
        // The manager owns this data and the unit is given only a raw pointer, so the entry has to
        // stay for as long as the unit uses it. Each UnitData is held through a pointer, so adding
        // more entries does not move the earlier ones.
        m_battleUnitData.push_back(std::make_unique<UnitData>(w.MonIndex(), w.MonEvolution(), w.MonLevel(), 0,
                                                              w.MonUpgrade(), std::move(levels), w.MonEquipGrade(),
                                                              w.MonEquipUpgrade(), w.MonPolishing(), nullptr));
        UnitData* data = m_battleUnitData.back().get();
        data->reset_UnitData(false, true, true, tribe, &guildBuff, user.teamSkillTree().get(), m_bStagePowerUp);
        // Positions in the floor's rows count from 1, so position 1 is slot 0.
        const int32_t slot = w.Position() - 1;
        ComponentController* unit = units.make_HeroUnit(data, castle.getHeroStartPos(round, slot),
                                                        castle.getMonsterStartPos(next, 3), slot, true, false);
        if (!unit) continue;
        unit->set_ChallengeWaveData(&w);
        unit->set_AIState(AIState::IDLE, unit->get_Pos());
        // Done after the wave row is handed to the unit and its AI state is set.
        if (w.IsModeTarget()) unit->InitTarget();
        // The unit to bring through or keep alive is not one of the fighters.
        if (!(w.IsModeTarget() && (mode == ChallengeTowerMode::ARRIVE || mode == ChallengeTowerMode::ESCORT)))
            ++m_nMyTeamCount;
    }
}
