// A stage's rounds: the move to each round, the boss entrance, comics and story keys, the round
// start, every mode's end test, the outcome transitions with their wait, the round-three win
// effect, the stage clear with its stars, the result screens and the battle's release.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/hud/BossInfoPanels.h"
#include "battle/flow/CartoonStory.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/fx/BossEffect.h"
#include "battle/flow/fx/CameraParts.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/flow/StageManager.h"
#include "battle/skills/SkillManager.h"
#include "battle/units/AIState.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/RaidBossData.h"
#include "battle/units/AniState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/rows/ModeTables.h"
#include "data/rows/StatType.h"
#include "data/MoneyType.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/BlobShadow.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/RenderSettings.h"
#include "net/NetSockets.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "ui/PopUpManager.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

using S = BattleState;

namespace {
// How long a round's move waits for the heroes to come to rest. After that updateMoveBattle jumps
// the late ones to their places, so a stuck hero cannot hold up the round.
constexpr float kMoveLimit = 10.f;
// The limit for the line-up after round three. It runs through the camera's turn and its move, and
// when it is passed the heroes cheer wherever they stand.
constexpr float kWinEffectLimit = 7.f;
constexpr float kTurnTime = 0.75f, kCameraMoveTime = 0.5f;
constexpr float kLineUpReach = 2.f;
// How near the arrive floor's target a hero has to come.
constexpr float kArriveReach = 8.f;
// The analytics battle-end results.
constexpr int32_t kSucess = 0, kFail = 1, kTimeOut = 2;
// The stages of world 1 that always earn three stars.
bool AlwaysThreeStars(const StageData& s) {
    return s.dungeonType() == DungeonType::Normal && (s.stageIndex() <= 67 || s.stageIndex() == 70 || s.stageIndex() == 73);
}

float FrameTime() { return eng::Engine::instance().deltaTime(); }
GameUIControl* Hud() { return UIManager::instance().GameUiCont(); }

int32_t StageStars() {
    // Without a selected stage this gives 0, the same as a stage that has never been cleared.
    return GameData::SelectStage ? UserMain::instance().get_StageStarNum(GameData::SelectStage->stageIndex()) : 0;
}

bool Idle(const ComponentController& u) { return u.get_AniState() == AniState::IDLE; }

// The horizontal turn of a point about a centre by degrees (the vertical axis).
eng::Vector3 TurnAbout(const eng::Vector3& p, const eng::Vector3& centre, float degrees) {
    return CastleManager::RotatePointAroundPivot(p, centre, eng::Quaternion::Euler(0.f, degrees, 0.f));
}

// The three-lane battle against the computer: the main towers, then the standing towers by the
// clock and overtime. A decided result goes to the socket server, which ends the battle.
void ThreeLaneEnd(BattleManager& bm) {
    const BattleModes& lanes = BattleModes::current();
    // Against a player the socket server decides.
    if (!lanes.threeLaneAiEnemy()) return;
    constexpr int32_t kLost = 0, kWon = 1, kDraw = 2;
    NetSockets& socket = NetSockets::instance();
    // A tower counts as fallen once it has reached TombStone, not when its life runs out. A
    // missing tower does not count as fallen, so it decides nothing.
    const auto fallen = [](const ComponentController* tower) { return tower && tower->get_AIState() == AIState::TombStone; };
    // The enemy's main tower is tested first. If both main towers have fallen by the same test,
    // the result sent is a win.
    if (fallen(lanes.threeLaneMainTower(false))) {
        socket.Send_AiGameResult(kWon);
        return;
    }
    if (fallen(lanes.threeLaneMainTower(true))) {
        socket.Send_AiGameResult(kLost);
        return;
    }
    const auto standing = [](const UnitManager::UnitList& list) {
        int32_t n = 0;
        for (const auto& u : list)
            if (u && u->isTowerUnit() && u->check_UnitLive()) ++n;
        return n;
    };
    UnitManager& units = UnitManager::instance();
    const int32_t mine = standing(units.heroUnitList), theirs = standing(units.monUnitList);
    if (bm.m_fRoundPlayTime > 0.f) {
        // With time left only overtime ends at the first difference.
        if (bm.m_bExtraTime && mine != theirs) socket.Send_AiGameResult(mine > theirs ? kWon : kLost);
        return;
    }
    // The clock has run out. Two towers against one is a win and one against two a loss. Equal
    // numbers open overtime the first time and are a draw if overtime is already running.
    if (mine != theirs) socket.Send_AiGameResult(mine > theirs ? kWon : kLost);
    else if (bm.m_bExtraTime) socket.Send_AiGameResult(kDraw);
    else {
        // The flag is set before anything else looks at the towers again: from here on a first
        // difference ends the battle, and a second tie becomes a draw instead of another overtime.
        bm.m_bExtraTime = true;
        BattleModes::current().threeLaneStarted(TimeManager::GameNow());
        PopUpManager::instance().addPopDialog(PopUpUI::ThreeBattleOverTimePop, PopupData(TextData::RaidText.get(12)));
    }
}

// A challenge tower floor, by its mode.
void ChallengeTowerEnd(BattleManager& bm, bool pendingWaves) {
    const ChallengeTowerConceptData* floor = BattleModes::current().towerFloor();
    if (!floor) return;
    const int32_t enemies = bm.m_nEnemyTeamCount, heroes = bm.m_nMyTeamCount;
    const bool timeUp = bm.m_fRoundPlayTime <= 0.f;
    UnitManager& units = UnitManager::instance();
    // A unit of the list the floor's rule is about that has fallen.
    const auto targetFallen = [](const UnitManager::UnitList& list) {
        // One fallen target is enough. Units without wave data, or whose data does not mark them
        // as the target, are ignored, so a list without a target never triggers the rule.
        for (const auto& u : list)
            if (u && u->ChallengeWaveData() && u->ChallengeWaveData()->IsModeTarget() && !u->check_UnitLive()) return true;
        return false;
    };
    switch (floor->Mode()) {
        // Here the heroes only have to last. The loss is tested first, so losing the last hero in
        // the frame the clock runs out still loses the floor.
        case ChallengeTowerMode::AVOID:
            if (heroes < 1) bm.set_Lose();
            else if (timeUp) bm.set_Win();
            return;
        case ChallengeTowerMode::ARRIVE: {
            if (heroes < 1 || timeUp) {
                bm.set_Lose();
                return;
            }
            const ComponentController* target = units.ChallengeTowerArriveModeTarget;
            const eng::Transform* goal = target ? target->get_transform() : nullptr;
            // Without a target there is nothing to reach, so no win is possible. The floor then
            // ends by the clock or by the loss of the heroes.
            if (!goal) return;
            // The target may stand in the hero list itself. It is left out of the search, since
            // its distance to itself is 0 and would win the floor at once.
            for (const auto& u : units.heroUnitList) {
                const eng::Transform* t = u && u.get() != target ? u->get_transform() : nullptr;
                if (t && (t->localPosition() - goal->localPosition()).magnitude() < kArriveReach) {
                    bm.set_Win();
                    return;
                }
            }
            return;
        }
        // The win comes first in this mode, so killing the last enemy as the time runs out wins.
        // An empty field is no win while waves are still to come.
        case ChallengeTowerMode::BATTLE:
            if (enemies < 1 && !pendingWaves) bm.set_Win();
            else if (heroes < 1 || timeUp) bm.set_Lose();
            return;
        case ChallengeTowerMode::DESTRUCTION:
            if (timeUp || heroes < 1) bm.set_Lose();
            else if (targetFallen(units.monUnitList)) bm.set_Win();
            return;
        // The clock works for the player here: time up is a win. As that is tested first, an
        // escort that falls in the very frame the time ends no longer costs the floor.
        case ChallengeTowerMode::ESCORT:
            if (timeUp || (enemies < 1 && !pendingWaves)) bm.set_Win();
            else if (targetFallen(units.heroUnitList)) bm.set_Lose();
            return;
        default: return;
    }
}

}  // namespace

// Gives the same direction measured the other way round: 90 becomes -270 and -90 becomes 270. Zero
// counts as positive and becomes -360.
float BattleManager::get_ReversAngle(float angle) { return angle >= 0.f ? angle - 360.f : angle + 360.f; }

void BattleManager::reset_CtBossGameUI() {
    if (GameUIControl* hud = Hud()) hud->reset_CtBossGameUI();
    if (InGameBossInfoUI* bar = m_pInGameBossInfoUI.get()) bar->set_BossIcon();
}

void BattleManager::set_InGameBossInfoUI(InGameBossInfoUI* bar) { m_pInGameBossInfoUI = bar; }

void BattleManager::setRaidBossShildHpBar(bool on, int32_t maximum) {
    if (InGameBossInfoUI* bar = m_pInGameBossInfoUI.get()) bar->setShildHpBar(on, float(maximum));
}

void BattleManager::upDateRaidBossShieldHp(int32_t now) {
    if (InGameBossInfoUI* bar = m_pInGameBossInfoUI.get()) bar->set_ShieldGaugeValue(float(now));
}

// ---- the move to a round ----

void BattleManager::moveBattle(int32_t roundLimit) {
    SoundManager& sound = SoundManager::instance();
    // The In_ing sound started here goes on until updateMoveBattle finds the heroes in place and
    // stops it. A raid boss stage plays neither sound.
    if (!m_bRaidBossStg) {
        if (m_BattleRound == BattleRound::Round1) sound.playFxSound(SoundIndex::StgStart1);
        sound.playFxSound(SoundIndex::In_ing, true);
    }
    UIManager::instance().showLoading(false);
    if (GameUIControl* hud = Hud()) hud->set_ActiveNextBtn(false);
    CastleManager& castle = CastleManager::instance();
    castle.blockObjOn(false);
    makeMonster(m_BattleRound);
    UnitManager::instance().init_BattleRound(m_BattleRound);
    castle.playGameCameraAni(m_BattleRound);
    m_fRoundPlayTime = float(roundLimit);
    if (GameUIControl* hud = Hud()) hud->remove_RoundMon(m_BattleRound);
    if (m_bRaidBossStg && m_pRaidBossCon) {
        // A boss model that carries its own camera anchor is fought from there.
        const AnimationComponent* ani = m_pRaidBossCon->aniComponent();
        if (ani && ani->m_pRaidBossData && ani->m_pRaidBossData->CameraTrans)
            if (CameraManager* camera = CameraManager::instance()) camera->initBattle(ani->m_pRaidBossData->CameraTrans);
        m_pRaidBossCon->set_AIState(AIState::SPAWN, m_pRaidBossCon->get_Pos());
    } else if (CameraManager* camera = CameraManager::instance())
        if (CameraTouchOrbit* orbit = camera->m_pTouchObit.get()) orbit->set_MoveOriPos(2.f);
    reset_CtBossGameUI();
    // Starts the countdown that updateMoveBattle runs; each round's move gets the full time again.
    moveBattleRestTime = kMoveLimit;
}

bool BattleManager::updateMoveBattle() {
    moveBattleRestTime = std::max(0.f, moveBattleRestTime - FrameTime());
    UnitManager& units = UnitManager::instance();
    units.Update_Hero();
    // Without a raid boss the monsters stand still during the move. A boss has to be updated,
    // because its entrance must reach the idle animation before the move can end.
    if (m_pRaidBossCon) units.Update_Monster();
    ComponentController* firstMonster = units.monUnitList.empty() ? nullptr : units.monUnitList.front().get();
    for (size_t i = 0; i < units.heroUnitList.size(); ++i) {
        ComponentController* hero = units.heroUnitList[i].get();
        if (!hero || !hero->check_UnitLive()) continue;
        if (!Idle(*hero)) {
            // The first live hero not yet idle ends this frame's test. Once the limit has run down
            // to 0, each such hero is jumped to its place instead and the loop goes on to the
            // next.
            if (moveBattleRestTime > 0.f) return false;
            hero->SetTargetPosJump(m_BattleRound);
        } else if (firstMonster) {
            if (eng::Transform* t = hero->get_transform()) {
                eng::Vector3 at = firstMonster->get_Pos();
                // The aim is taken at the hero's own height, so the hero turns towards the first
                // monster without tilting up or down.
                at.y = hero->get_Pos().y;
                t->LookAt(at);
            }
        }
    }
    SoundManager::instance().stopFxSound(SoundIndex::In_ing);
    // The time limit does not reach this far. With a raid boss the move ends when the boss is
    // idle, otherwise when the map's camera animation is over.
    if (m_pRaidBossCon) return m_pRaidBossCon->get_AniState() == AniState::IDLE;
    return !CastleManager::instance().isPlayAni();
}

// ---- the boss entrance ----

void BattleManager::startBossEffect() {
    UnitManager::instance().hideMonsterTeam(false);
    BossEffect::RegisterLayout();
    eng::Object* fx = tk::Layouts::Instantiate(BossEffect::kLayout);
    if (!fx || !fx->GetComponent<BossEffect>()) {
        // Without its entrance the battle would wait for ever: it goes straight on.
        platform::Log::Error(std::string("BattleManager: the boss entrance ") + BossEffect::kLayout + " has no BossEffect");
        if (fx) eng::Object::Destroy(fx);
        endBossEffect();
    }
}

void BattleManager::endBossEffect() {
    if (CameraManager* camera = CameraManager::instance()) camera->releaseBossSpwanEffect();
    // The comic follows each boss entrance, also when the entrance could not be built and
    // startBossEffect calls this directly. In a daily dungeon the units are set going again after
    // the state change.
    set_BattleState(S::Cartoon);
    if (isDailyDungeon()) UnitManager::instance().resume_Unit(nullptr);
}

// ---- skipping a boss opening ----

void BattleManager::skip_BossRaid() {
    UnitManager& units = UnitManager::instance();
    // The loop runs once for most skips. Only a counter-attack comic after round one needs a
    // second pass: the first goes from Cartoon_CTBoss to Move_CTBoss, and the second finds that
    // state, settles the new monsters and starts the fight.
    for (;;) {
        if (eng::Object* obj = m_CartoonStory.get()) {
            if (CartoonStory* story = obj->GetComponent<CartoonStory>()) story->Release();
            else eng::Object::Destroy(obj);
        }
        m_CartoonStory.reset();
        for (UnitManager::UnitList* list : {&units.monUnitList, &units.noTouchMonList})
            for (const auto& u : *list)
                if (u) {
                    u->set_EndAni();
                    u->set_AIState(AIState::IDLE);
                }
        if (CameraManager* camera = CameraManager::instance()) camera->setRaidBattleView();
        // Taken before the state changes below, since the heroes' places and the state that
        // follows both depend on it. Counter-attack heroes go to the round's start places, the
        // others to the targets they were walking to.
        const bool ctBoss = m_BattleState == S::Move_CTBoss || m_BattleState == S::Cartoon_CTBoss;
        for (const auto& hero : units.heroUnitList) {
            if (!hero) continue;
            hero->set_Pos(ctBoss ? CastleManager::instance().getHeroStartPos(m_BattleRound, hero->roundStartPos())
                                 : hero->get_TargetPos());
        }
        SoundManager::instance().EffectSoundRelease();
        if (!ctBoss) {
            set_BattleState(m_BattleState == S::MoveRaidBattle              ? S::GuildRaid
                            : m_BattleState == S::MoveServerWorldBossBattle ? S::ServerWorldBossBattle
                                                                            : S::Story);
            return;
        }
        if (m_BattleRound == BattleRound::Round1) {
            set_BattleState(S::Start_CTBoss);
            return;
        }
        // Skipping a later round's move goes straight into the fight, so start_Battle has to be
        // called here to clear the old result and start the round on the HUD.
        if (m_BattleState == S::Move_CTBoss) {
            start_Battle();
            set_BattleState(S::Battle_CTBoss);
            return;
        }
        // A later round's comic: the round's monsters come again with its move, which the skip
        // then ends as well.
        units.release_MonsterUnit();
        units.release_NoTouchUnit();
        set_BattleState(S::Move_CTBoss);
    }
}

// ---- comics and story keys ----

void BattleManager::set_Cartoon() {
    // Without a comic the state goes on at once; a later counter-attack round still brings its
    // monsters in by its move, as it does once its comic has ended.
    auto noComic = [this](S next) {
        if (m_BattleState == S::Cartoon_CTBoss && m_BattleRound != BattleRound::Round1) {
            UnitManager::instance().release_MonsterUnit();
            UnitManager::instance().release_NoTouchUnit();
            set_BattleState(S::Move_CTBoss);
            return;
        }
        set_BattleState(next);
    };
    const std::optional<StageData>& stage = GameData::SelectStage;
    // The state that follows when the stage has no comic. It depends on where the battle came
    // from, while skip below depends on the kind of stage whose comic could not be built.
    const S missing = m_BattleState == S::Cartoon_CTBoss ? S::Start_CTBoss : S::Story;
    int32_t comic = 0;
    S skip = S::Story;
    if (stage && stage->stageIndex() == 36993) {
        comic = 15;
    } else if (stage && stage->dungeonType() == DungeonType::Normal && m_bRaidBossStg) {
        comic = stage->worldNum();
    } else if (stage && stage->dungeonType() == DungeonType::CtAtk && m_bRaidBossStg) {
        // Round and world together make the number: a round value of 2 in world 3 gives 2 + 30 +
        // 100 = 132.
        comic = int32_t(m_BattleRound) + stage->worldNum() * 10 + 100;
        skip = S::Start_CTBoss;
    } else {
        noComic(missing);
        return;
    }
    CartoonStory::RegisterLayouts();
    const std::string path = CartoonStory::LayoutPath(comic);
    // The layout is looked up before it is built, so a comic that does not exist takes the noComic
    // path. An object without a CartoonStory is destroyed first, as nothing else would hold it.
    eng::Object* obj = tk::Layouts::Has(path) ? tk::Layouts::Instantiate(path) : nullptr;
    CartoonStory* story = obj ? obj->GetComponent<CartoonStory>() : nullptr;
    if (!story) {
        if (obj) eng::Object::Destroy(obj);
        noComic(skip);
        return;
    }
    obj->transform().setPosition({-2000.f, 0.f, -500.f});
    obj->transform().setRotation(eng::Quaternion::identity());
    // The reference is what updateCartoon polls for the comic's end and what skip_BossRaid uses to
    // break it off.
    m_CartoonStory = eng::Ref<eng::Object>(obj);
    story->init(comic);
}

bool BattleManager::updateCartoon() {
    eng::Object* obj = m_CartoonStory.get();
    CartoonStory* story = obj ? obj->GetComponent<CartoonStory>() : nullptr;
    // A comic that is gone, or was never made, counts as ended. The battle therefore cannot hang
    // on a missing object.
    if (story && !story->isEnd()) return false;
    if (story) story->Release();
    m_CartoonStory.reset();
    return true;
}

void BattleManager::CheckStoryPlay() {
    Tutorial& tuto = Tutorial::instance();
    // The opening story belongs to stages not yet cleared: one star is enough to pass it over. A
    // tutorial already running is not interrupted by a second one.
    if (!GameData::SelectStage || StageStars() >= 1 || tuto.IsPlay()) {
        set_BattleState(S::Start);
        return;
    }
    // The key is stage, round and S for the start. Stage 12 with a round value of 1 asks for
    // "12_1_S".
    tuto.TutoStoryStartCheck(std::to_string(GameData::SelectStage->stageIndex()) + "_" +
                             std::to_string(int32_t(m_BattleRound)) + "_S");
    // A tutorial that starts takes the battle on from its own end step.
    if (!tuto.IsPlay()) set_BattleState(S::Start);
}

void BattleManager::EndCheckStoryPlay() {
    if (!GameData::SelectStage || StageStars() >= 1) return;
    // One is taken off because set_Win has already moved a normal battle to the next round. After
    // round 1 the value is 2, so stage 12 asks for "12_1_E". The stars are saved later, in
    // set_BattleClear, so a first clear still passes the test above.
    Tutorial::instance().TutoStoryStartCheck(std::to_string(GameData::SelectStage->stageIndex()) + "_" +
                                                std::to_string(int32_t(m_BattleRound) - 1) + "_E");
}

void BattleManager::start_Battle() {
    m_fAddHpPerSec = 0.f;
    // The last round's outcome has to go, since waitResultDone reads this field to choose between
    // defeat and the next step.
    m_BattleResult = BattleResult::None;
    if (CameraManager* camera = CameraManager::instance()) camera->start_Battle(m_BattleRound, !m_bRaidBossStg);
    if (GameUIControl* hud = Hud()) hud->set_RoundStart();
    start_TrapData();
}

// ---- the end test ----

void BattleManager::loseBy(int32_t result) {
    set_Lose();
    ThirdPartyManager::instance().setDungeonBattleEnd(result);
}

void BattleManager::commonTail() {
    // Losing the last hero outranks the clock. If both happen in one frame the battle is reported
    // as a failure, not a time-out, and m_bTimeOver stays as it was.
    if (m_nMyTeamCount < 1) loseBy(kFail);
    else if (m_fRoundPlayTime <= 0.f) {
        m_bTimeOver = true;
        loseBy(kTimeOut);
    }
}

bool BattleManager::timeOverByHpRatio() {
    auto ratio = [](const UnitManager::UnitList& list, double& out) {
        double hp = 0.0, maxHp = 0.0;
        for (const auto& u : list) {
            // Only units owned by the player type count, so other units on the field cannot shift
            // a side's share of life.
            if (!u || u->unitOwnerType() != UNIT_OWNER::Player) continue;
            hp += double(u->get_UnitData(StatType::Hp));
            maxHp += double(u->get_UnitData(StatType::MaxHp));
        }
        if (maxHp <= 0.0) return false;
        out = hp / maxHp;
        return true;
    };
    UnitManager& units = UnitManager::instance();
    double heroes = 0.0, monsters = 0.0;
    // Both sides need some maximum life to be compared; if one has none, nothing is decided and
    // the caller gets false. Otherwise shares count, not totals: 300 of 1000 beats 500 of 2000, as
    // 0.3 is more than 0.25. A tie goes to the heroes.
    if (!ratio(units.heroUnitList, heroes) || !ratio(units.monUnitList, monsters)) return false;
    if (heroes >= monsters) set_Win();
    else set_Lose();
    return true;
}

void BattleManager::check_BattleEnd() {
    const int32_t enemies = m_nEnemyTeamCount, heroes = m_nMyTeamCount;
    const float time = m_fRoundPlayTime;
    // Waves still waiting hold back the win in the modes that use them, even when no enemy stands
    // on the field at the moment.
    const bool pending = m_WaveList && !m_WaveList->empty();
    // Daily dungeons are settled before the state is looked at, and by losses alone: the clock
    // plays no part in this branch.
    if (isDailyDungeon()) {
        if (enemies < 1 && !pending) set_Win();
        else if (heroes < 1) loseBy(kFail);
        return;
    }
    switch (m_BattleState) {
        case S::RebirthBattle:
        case S::ColosseumOfBloodBattle:
            // If both sides are wiped out in one frame, neither of the first two tests holds and
            // the comparison of remaining life is tried, as it is when time runs out.
            if (enemies < 1 && heroes >= 1) set_Win();
            else if (enemies >= 1 && heroes < 1) set_Lose();
            else if (time <= 0.f || (enemies == 0 && heroes == 0)) {
                // This branch can run on several frames if the comparison stays undecided. The
                // flag lets the time-out be reported just once.
                if (!m_bTimeOver) {
                    m_bTimeOver = true;
                    ThirdPartyManager::instance().setDungeonBattleEnd(kTimeOut);
                }
                timeOverByHpRatio();
            }
            return;
        case S::RankBattle15: {
            // Two sides falling together counts as a win, since the enemy's count is tested first.
            if (enemies <= 0) set_Win();
            else if (heroes < 1) set_Lose();
            else if (time <= 0.f) {
                m_bTimeOver = true;
                auto sum = [](const UnitManager::UnitList& list) {
                    int64_t s = 0;
                    for (const auto& u : list)
                        if (u && u->check_UnitLive()) s += int64_t(u->get_UnitData(StatType::Hp));
                    return s;
                };
                UnitManager& units = UnitManager::instance();
                // At time up the arena compares the total life of the living, not shares: 5000
                // left against 6000 loses, whatever the maximums were. Equal totals go to the
                // heroes.
                if (sum(units.heroUnitList) >= sum(units.monUnitList)) set_Win();
                else set_Lose();
            }
            return;
        }
        case S::GuildBattle:
            if (enemies < 1) set_Win();
            else if (heroes < 1 || time <= 0.f) set_Lose();
            return;
        // Nothing is tested locally in the real-time raid; its outcome comes in through
        // set_RaidBattleEnd.
        case S::RealRaidBattle:
        case S::ThreeBattleResultWait: return;
        case S::ThreeBattle: ThreeLaneEnd(*this); return;
        case S::ChallengeTowerBattle: ChallengeTowerEnd(*this, pending); return;
        case S::Battle_CTBoss:
            if (enemies <= 0 && !pending) set_Win();
            else commonTail();
            return;
        case S::Battle:
        case S::StgBossBattle:
        case S::UserBattle:
        case S::ElbaBattle:
        case S::GuildRaid:
        case S::ServerWorldBossBattle:
            if (enemies < 1 && !pending) {
                if ((m_BattleState == S::Battle || m_BattleState == S::StgBossBattle) &&
                    m_BattleRound == BattleRound::Round3)
                    set_BattleState(S::WinEffect);
                else if (UserMain::instance().normalStageIndex() == 0 &&
                         Tutorial::instance().Get_TutoFlagCheck(Tutorial::TUTO_CHOICE_MONLST))
                    set_Lose();
                else
                    set_Win();
                // Leaves before commonTail. Without this, a last enemy killed as the clock reaches
                // zero would be followed by a time-out loss on top of the win.
                return;
            }
            commonTail();
            return;
        default: return;
    }
}

// ---- outcomes ----

void BattleManager::set_Win() {
    m_BattleResult = BattleResult::Win;
    switch (m_BattleState) {
        case S::Battle:
        case S::WinEffect:
            // The round goes up before the state changes, because the wait reads the new value. A
            // win in round 3 makes it 4, and updateWaitResult takes anything above 3 as the
            // stage's end.
            m_BattleRound = BattleRound(int32_t(m_BattleRound) + 1);
            set_BattleState(S::WaitResult);
            return;
        // A boss stage keeps its round number. updateWaitResult clears it through m_bRaidBossStg
        // instead of by counting rounds.
        case S::StgBossBattle: set_BattleState(S::WaitResult); return;
        case S::Battle_CTBoss:
            m_BattleRound = BattleRound(int32_t(m_BattleRound) + 1);
            set_BattleState(S::WaitResult_CTBoss);
            return;
        case S::ThreeBattle:
            platform::Log::Error("set_Win battleState ThreeBattle Result Only Socket Server");
            // In the three-lane battle the outcome is only reported and the state stays, as the
            // end comes from the socket server. The same holds for a loss, which sends 0.
            NetSockets::instance().Send_AiGameResult(1);
            return;
        default: break;
    }
    // A fight that is not in the table keeps its state; only m_BattleResult has been set.
    if (const S* next = modeResultState(m_BattleState)) set_BattleState(*next);
}

void BattleManager::set_Lose() {
    m_BattleResult = BattleResult::Lose;
    switch (m_BattleState) {
        case S::Battle:
        case S::StgBossBattle:
            set_BattleState(S::WaitResult);
            GameData::StageStarNum = 0;
            return;
        case S::Battle_CTBoss:
            set_BattleState(S::WaitResult_CTBoss);
            GameData::StageStarNum = 0;
            return;
        case S::ThreeBattle:
            platform::Log::Error("set_Lose battleState ThreeBattle Result Only Socket Server");
            NetSockets::instance().Send_AiGameResult(0);
            return;
        default: break;
    }
    if (const S* next = modeResultState(m_BattleState)) set_BattleState(*next);
}

// Returns a pointer into a static table, so it stays valid after the call. Null means the mode has
// no result state of its own here, and callers must test for it.
const BattleState* BattleManager::modeResultState(BattleState fight) {
    static constexpr std::pair<S, S> kResults[] = {
        {S::UserBattle, S::UserBattleResult},
        {S::RebirthBattle, S::RebirthBattleResult},
        {S::RankBattle15, S::RankBattle15RoundEnd},
        {S::ElbaBattle, S::ElbaBattleResult},
        {S::GuildBattle, S::GuildBattleResult},
        {S::GuildRaid, S::GuildRaidResult},
        {S::ServerWorldBossBattle, S::ServerWorldBossBattleResult},
        {S::ColosseumOfBloodBattle, S::ColosseumOfBloodBattleResult},
        {S::ChallengeTowerBattle, S::ChallengeTowerBattleResult},
    };
    for (const auto& r : kResults)
        if (r.first == fight) return &r.second;
    return nullptr;
}

// ---- the wait after an outcome ----

void BattleManager::set_WaitResult() {
    // Only a win starts the closing story and gathers the items still lying on the field.
    if (m_BattleResult == BattleResult::Win) {
        EndCheckStoryPlay();
        InGameItemManager::instance().get_AllItem();
    }
    m_fRunTime = 1.f;
}

void BattleManager::set_WaitResultCTBoss() { set_WaitResult(); }

bool BattleManager::waitResultDone() {
    UnitManager& units = UnitManager::instance();
    units.Update_Hero();
    units.Update_Monster();
    m_fRunTime -= FrameTime();
    if (m_fRunTime > 0.f) return false;
    // A defeat changes the state here and still returns false, so both callers go on only after a
    // win.
    if (m_BattleResult == BattleResult::Lose) {
        set_BattleState(S::Lose);
        return false;
    }
    // A tutorial started by the closing story holds the battle here. The timer is already below
    // zero by then, so the wait ends on the first frame without one.
    return m_BattleResult == BattleResult::Win && !Tutorial::instance().IsPlay();
}

void BattleManager::updateWaitResult() {
    if (!waitResultDone()) return;
    if (isDailyDungeon() || m_bRaidBossStg || int32_t(m_BattleRound) > 3) set_BattleState(S::Clear);
    else set_BattleState(S::NextMoveWait);
}

void BattleManager::updateWaitResultCTBoss() {
    if (!waitResultDone()) return;
    // The round was raised by the win, so the last one is passed when the value is larger than
    // endRound. With an end round of 3, winning round 2 gives 3 and goes on, while winning round 3
    // gives 4 and clears.
    if (StageManager::instance().endRound() < int32_t(m_BattleRound)) set_BattleState(S::Clear);
    else set_BattleState(S::NextMoveWait_CTBoss);
}

void BattleManager::updateNextMoveWaitCtBoss() {
    UnitManager& units = UnitManager::instance();
    units.Update_Hero();
    units.Update_Monster();
    // The next comic waits until each of these monsters has reached TombStone. With none in the
    // list it starts at once.
    for (const auto& u : units.noTouchMonList)
        if (u && u->get_AIState() != AIState::TombStone) return;
    set_BattleState(S::Cartoon_CTBoss);
    reset_CtBossGameUI();
}

// ---- the round-three win effect ----

void BattleManager::updateBattleEnd() {
    UnitManager& units = UnitManager::instance();
    units.Update_Hero();
    units.Update_Monster();
}

bool BattleManager::check_AllIdle() const {
    for (const auto& u : UnitManager::instance().heroUnitList)
        if (u && u->check_UnitLive() && !Idle(*u)) return false;
    return true;
}

void BattleManager::heroesWin() {
    const CameraManager* cm = CameraManager::instance();
    const eng::Vector3 camera = cm ? cm->mainCameraPos() : eng::Vector3::zero();
    for (const auto& u : UnitManager::instance().heroUnitList) {
        if (!u || !u->check_UnitLive()) continue;
        u->set_AIState(AIState::WIN, u->get_Pos());
        // The heroes face the camera's position at their own height, which keeps them upright
        // although the camera is higher or lower.
        if (eng::Transform* t = u->get_transform()) t->LookAt({camera.x, u->get_Pos().y, camera.z});
    }
}

void BattleManager::check_MoveEndPos() {
    size_t place = 0;
    for (const auto& u : UnitManager::instance().heroUnitList) {
        if (!u || !u->check_UnitLive()) continue;
        // The line-up has five places; further heroes keep where they stand.
        if (place >= heroSequence.size()) break;
        // Places are handed out to living heroes only, in the order heroSequence gives: the third
        // living hero stands at endHeroPos[heroSequence[2]]. As this is worked out anew each
        // frame, the order of the hero list must not change during the line-up.
        const eng::Vector3 target = endHeroPos[size_t(heroSequence[place++])];
        const eng::Vector3 pos = u->get_Pos();
        // Height is left out of the distance, so uneven ground cannot keep a hero from arriving.
        const float dist = (eng::Vector3(target.x, pos.y, target.z) - pos).magnitude();
        if (dist <= kLineUpReach) {
            if (!Idle(*u)) {
                u->set_MoveStop();
                u->play_Ani(AniState::IDLE);
                u->set_AIState(AIState::IDLE, pos);
                if (eng::Transform* t = u->get_transform()) t->LookAt({targetObjPos.x, pos.y, targetObjPos.z});
            }
        } else if (Idle(*u)) {
            // An idle hero away from its place is sent walking. One that is neither idle nor
            // walking to a point is first made idle below, and then sent off on a later frame.
            u->set_AIState(AIState::MovePoint, target);
            u->set_Move(target);
        } else if (u->get_AIState() != AIState::MovePoint) {
            u->play_Ani(AniState::IDLE);
            u->set_AIState(AIState::IDLE, pos);
        }
    }
    m_fWinEffectRunTime += FrameTime();
    // The way out for a line-up that never completes. It goes directly to the last step and gives
    // the cheer 2 seconds, against 1 after a regular finish.
    if (m_fWinEffectRunTime > m_fWinEffectEndTime) {
        heroesWin();
        m_fRunTime = 2.f;
        m_EffectState = EffectState::Play3;
    }
}

void BattleManager::updateWinEffect() {
    updateBattleEnd();
    // The win effect moves the camera rig itself; without one the steps still run their clocks.
    CameraManager* camera = CameraManager::instance();
    eng::Transform* rig = camera ? camera->mainCameraTrans() : nullptr;
    // Without a rig the stored start position stands in, so the angles and end points below can
    // still be worked out and the steps run in the usual order.
    const auto rigPos = [&] { return rig ? rig->position() : startCameraPos; };
    const auto placeRig = [&](const eng::Vector3& pos, const eng::Vector3& lookAt) {
        if (!rig) return;
        rig->setPosition(pos);
        rig->LookAt(lookAt);
    };
    CastleManager& castle = CastleManager::instance();
    const float dt = FrameTime();
    switch (m_EffectState) {
        case EffectState::Init: {
            m_fWinEffectEndTime = kWinEffectLimit;
            m_fWinEffectRunTime = 0.f;
            for (const auto& u : UnitManager::instance().heroUnitList) {
                if (!u) continue;
                if (u->check_UnitLive()) {
                    u->set_ControllPos(false);
                    const AniState ani = u->get_AniState();
                    const AIState ai = u->get_AIState();
                    // Heroes that are running or held in one of these two states are brought to
                    // idle, since the line-up sends only idle heroes to their places.
                    if (ani == AniState::RUN || ani == AniState::Move || ai == AIState::Zhonya || ai == AIState::Petrifying) {
                        u->set_MoveStop();
                        u->play_Ani(AniState::IDLE);
                        u->set_AIState(AIState::IDLE, u->get_Pos());
                    }
                    u->init_Component();
                }
                u->release_IngameComponent();
            }
            if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::Slow);
            m_fRunTime = effectTime = kTurnTime;
            m_EffectState = EffectState::Play;
            startCameraPos = rigPos();
            const eng::Vector3 hero = castle.getHeroStartPos(m_BattleRound, 0);
            const eng::Vector3 monster = castle.getMonsterStartPos(m_BattleRound, 3);
            centerPos = (hero + monster) * 0.5f;
            eng::Vector3 dir = hero - monster;
            dir.y = 0.f;
            const float len = dir.magnitude();
            // If the hero's and the monster's start places coincide on the ground there is no
            // direction to normalise, and a fixed one avoids dividing by zero.
            const eng::Vector3 flat = len > 0.f ? dir * (1.f / len) : eng::Vector3(0.f, 0.f, -1.f);
            const eng::Vector3 end = centerPos + flat * endDis + eng::Vector3(0.f, endY, 0.f);
            const eng::Vector3 toEnd = end - centerPos;
            endDir = toEnd * (1.f / toEnd.magnitude());
            // The raised end point supplies only the direction. The camera's goal lies along it at
            // exactly endDis from the centre, so endY tilts the view without making it more
            // distant.
            targetObjPos = centerPos + endDir * endDis;
            const float angle = std::atan2(targetObjPos.z - centerPos.z, targetObjPos.x - centerPos.x) * 57.29578f;
            effectAngle = angle;
            endAngle = std::atan2(startCameraPos.z - centerPos.z, startCameraPos.x - centerPos.x) * 57.29578f - angle;
            // Brings the turn into the half circle so that the camera takes the short way. From
            // 170 to -170 degrees the difference is 340, which becomes -20.
            if (endAngle > 180.f) endAngle -= 360.f;
            else if (endAngle < -180.f) endAngle += 360.f;
            // The row is laid out beside the centre, starting at -30 with heroGap between places,
            // and then turned as a whole to match the camera's angle. At an angle of 90 degrees no
            // turn is needed.
            for (size_t i = 0; i < endHeroPos.size(); ++i)
                endHeroPos[i] = TurnAbout(centerPos + eng::Vector3(-30.f + heroGap * float(i), 0.f, heroZArr[i]), centerPos,
                                          90.f - angle);
            return;
        }
        case EffectState::Play:
            m_fRunTime -= dt;
            // Each frame turns its share of the whole angle: a frame of 0.015 seconds makes 0.015
            // / 0.75, a fiftieth. The position is read back from the rig each time, so the shares
            // add up.
            placeRig(TurnAbout(rigPos(), centerPos, endAngle * dt / kTurnTime), centerPos);
            if (m_fRunTime <= 0.f) {
                // The straight move starts where the turn really ended, which can differ a little
                // from the planned angle as the last frame overruns the time.
                startCameraPos = rigPos();
                m_fRunTime = effectTime = kCameraMoveTime;
                m_EffectState = EffectState::Play2;
                if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::Normal);
                return;
            }
            // The heroes begin to walk to their places while the camera is still turning, and the
            // line-up's time limit already runs.
            check_MoveEndPos();
            return;
        case EffectState::Play2: {
            m_fRunTime -= dt;
            // The share of the move that is done: with 0.125 of 0.5 seconds left it is 0.75. The
            // timer goes on below zero while heroes are still walking, and the clamp then holds
            // the camera at its goal.
            const float f = std::clamp(1.f - m_fRunTime / effectTime, 0.f, 1.f);
            placeRig(startCameraPos + (targetObjPos - startCameraPos) * f, centerPos + centerAddY);
            if (m_fRunTime <= 0.f && check_AllIdle()) {
                heroesWin();
                m_fRunTime = 1.f;
                m_EffectState = EffectState::Play3;
                return;
            }
            check_MoveEndPos();
            return;
        }
        case EffectState::Play3:
            m_fRunTime -= dt;
            if (m_fRunTime > 0.f) return;
            // Called in the WinEffect state, this raises the round and starts the result wait,
            // which sets m_fRunTime to 1. The zero below therefore has to come after it.
            set_Win();
            // The wait that follows is over at once.
            m_fRunTime = 0.f;
            m_EffectState = EffectState::End;
            return;
        default: return;
    }
}

// ---- the stage clear and the result screens ----

int32_t BattleManager::get_BattleStarNum() const {
    if (GameData::SelectStage && AlwaysThreeStars(*GameData::SelectStage)) return 3;
    const int32_t n = GameData::battlePartyList ? int32_t(GameData::battlePartyList->size()) : 0;
    // Stars follow the heroes left standing. In a party of five, five give three stars, four give
    // two and fewer give one. Without a party list the size is 0 and the result is three.
    if (m_nMyTeamCount >= n) return 3;
    if (m_nMyTeamCount == n - 1) return 2;
    return 1;
}

void BattleManager::set_BattleClear() {
    GameData::StageStarNum = get_BattleStarNum();
    UserMain& user = UserMain::instance();
    if (GameData::SelectStage) {
        const int32_t index = GameData::SelectStage->stageIndex();
        // The old stars are read before they are overwritten, because the first-clear flag depends
        // on them. A worse result later leaves the saved number alone, but the clear itself is
        // recorded each time.
        const int32_t before = user.get_StageStarNum(index);
        if (before < 1) GameData::bFirstClear = true;
        if (GameData::StageStarNum > before) user.set_StageStarNum(index, GameData::StageStarNum);
        user.set_StageClear(GameData::SelectStage->dungeonType(), index);
    }
    ThirdPartyManager::instance().setDungeonBattleEnd(kSucess);
}

void BattleManager::updateResultScreen(UI_InfoType screen) {
    m_fRunTime += FrameTime();
    // The screen is opened once, on the first update that finds Init. After that m_fRunTime simply
    // counts the time since it opened.
    if (m_EffectState == EffectState::Init) {
        UIManager::instance().addUIMenu(screen);
        m_fRunTime = 0.f;
        m_EffectState = EffectState::End;
    }
}

void BattleManager::updateBattleClear() { updateResultScreen(UI_InfoType::BattleWin); }
void BattleManager::updateBattleLose() { updateResultScreen(UI_InfoType::BattleLose); }

// ---- the release ----

void BattleManager::releaseBattle() {
    GameData::SelRequestData.reset();
    m_bCTSlowStart = false;
    release_Trap();
    m_bStagePowerUp = false;
    m_nGuildBattleTimeBuffAtkPer = 0;
    m_nGuildBattleTimeBuffCnt = 0;
    if (GameUIControl* hud = Hud()) hud->set_selectMonster(false, nullptr);
    if (eng::Object* fx = testEffect.get()) eng::Object::Destroy(fx);
    testEffect.reset();
    // These pointers do not own their units. They are cleared before release_Unit further down, so
    // nothing called in between can reach a destroyed unit through them.
    touchDownSelectMon = m_pBossCon = m_pRaidBossCon = touchTargetMonster = touchTapMonster = touchSelectHero =
        touchDownSelectUnit = nullptr;
    CameraManager* camera = CameraManager::instance();
    if (camera) {
        camera->LookAtFinish();
        camera->cancleFocusing();
    }
    InGameItemManager::instance().Release();
    UIManager::instance().release_AllUI();
    UnitManager::instance().release_Unit();
    m_battleUnitData.clear();
    m_ElbaTeam.reset();
    AssetManager::instance().releaseAllFxSound();
    SoundManager::instance().stopAllLoopSound();
    // The pool is asked whether it exists first, so that the release does not create one just to
    // empty it.
    if (UnitPoolManager::exists()) UnitPoolManager::instance().releasePool();
    BattleModes::current().threeLaneEnded();
    EffectManager::instance().release_InGameEffect();
    SkillManager::instance().remove_SkillList();
    if (camera) camera->endBattle();
    CastleManager::instance().releaseMap();
    Main::instance().memoryGC();
    if (m_WaveList) m_WaveList->clear();
    m_fWaveTime = 0.f;
    m_nEnemyTeamCount = 0;
    if (eng::RenderSettings::fog) eng::RenderSettings::fog = false;
    m_bTimeOver = false;
    // The loop walks a copy, as each Unregister takes a shadow out of the registered ones and
    // would disturb a walk over the live list.
    const std::vector<eng::BlobShadow*> shadows = eng::BlobShadow::Registered();
    for (eng::BlobShadow* s : shadows) s->Unregister();
    // A battle can be left during slow motion, for instance in the middle of the win effect, so
    // the normal speed is restored here in any case.
    if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::Normal);
}
