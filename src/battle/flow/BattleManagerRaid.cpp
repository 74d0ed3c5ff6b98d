// The real-time raid's battle flow: the fight's set-up once the server starts it, the players'
// heroes and the boss, the wait for the opening camera, the server's result and the result screens.
// The fight itself has no local end: the socket server decides (NetSockets' RAID_RESULT).
#include <array>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/units/AIState.h"
#include "battle/units/AniState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "net/NetSockets.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "player/records/GuildBuffData.h"
#include "player/records/RaidUserData.h"
#include "social/guild/GuildManager.h"
#include "ui/UIManager.h"

namespace {

using S = BattleState;

GameUIControl* Hud() { return UIManager::instance().GameUiCont(); }

// Sets the unit's local rotation outright, so pitch and roll go to zero with it. A null unit or
// one without a transform is passed over.
void SetYaw(ComponentController* unit, float yaw) {
    if (eng::Transform* t = unit ? unit->get_transform() : nullptr) t->setLocalEulerAngles({0.f, yaw, 0.f});
}

// The analytics' first-time step of the real-time fights (the three-lane one shares it).
constexpr int32_t kRealRaidFirstTimeStep = 31;

// Whether a unit of the list still plays its death.
bool AnyDying(const UnitManager::UnitList& list) {
    // Only the death animation counts. An empty list, or units whose death has already played out,
    // give false, and the result screen then follows in the same update.
    for (const auto& unit : list)
        if (unit && unit->get_AniState() == AniState::DIE) return true;
    return false;
}

}  // namespace

void BattleManager::init_RealRaid() {
    NetSockets::instance().ResultUIOpen = false;
    BattleModes::current().raidFightInit();
    m_nBossSkillCntArr.fill(0);
    m_bTimeOver = false;
    m_bRaidBossStg = false;
    m_nSpeedUp = 1;
    applySpeedTimeState();
    m_bAuto = false;
    m_bSkillCameraEffectOff = true;
    CastleManager::instance().playGameCameraAni(BattleRound::Round1);
    SoundManager::instance().playFxSound(SoundIndex::StgStart1);
    InGameItemManager::instance().init_InGameItemManager();
    GameData::bAllLive = true;
    m_BattleRound = BattleRound::Round1;
    m_BattleResult = BattleResult::None;
    UnitManager::instance().init_UnitManager(Hud());
    make_RealRaidTeam();
    // Both pointers are cleared before the boss is made, because make_RealRaidBossMon returns
    // early when there is no boss data or no unit and would leave a pointer from the last battle
    // standing. This mode fills m_pBossCon alone.
    m_pBossCon = nullptr;
    m_pRaidBossCon = nullptr;
    make_RealRaidBossMon();
    m_fRoundPlayTime = float(DefineClass::MAX_REALRAIDBATTLETIME);
    if (GameUIControl* hud = Hud()) {
        hud->reset_RankBattle15();
        hud->init_InGameUI();
    }
    SoundManager::instance().PlayBgm(SoundIndex::BGM_PVP);
    ThirdPartyManager::instance().sendFirstTimeExperience(kRealRaidFirstTimeStep);
}

void BattleManager::update_RealRaidInit() {
    const bool clip = CastleManager::instance().isPlayAni();
    // While waitFor returns false the state stays as it is and the test runs again on the next
    // update, so the loading screen covers the field until the fight can start.
    if (!waitFor(!clip, "the end of the map's camera animation")) return;
    UIManager::instance().loadingCancle();
    set_BattleState(S::RealRaidBattle);
    if (CameraManager* camera = CameraManager::instance()) camera->set_RealRaidCamera(true);
}

// Turns the stored server result into a state: 1 is a win and 2 a loss. Another value only logs a
// warning and leaves the state alone, so the battle goes on until a usable result is there.
void BattleManager::set_RaidBattleEnd() {
    const int32_t result = BattleModes::current().raidResult();
    if (result == 1) {
        set_BattleState(S::RealRaidWin);
    } else if (result == 2) {
        set_BattleState(S::RealRaidLose);
    } else {
        platform::Log::Warning("set_RaidBattleEnd result is None");
    }
}

void BattleManager::set_RealRaidWin() {
    UnitManager& units = UnitManager::instance();
    for (const auto& hero : units.heroUnitList)
        if (hero && hero->check_UnitLive()) hero->set_AIState(AIState::WIN);
    // A falling monster may take others with it: walk the list as it was.
    std::vector<ComponentController*> monsters;
    for (const auto& mon : units.monUnitList)
        if (mon) monsters.push_back(mon.get());
    for (ComponentController* mon : monsters) {
        const AIState ai = mon->get_AIState();
        // A monster is passed over only if it is dead and already in a death state. One that has
        // died but still stands in another AI state gets the full death below, so that its
        // animation plays.
        if (!mon->check_UnitLive() && (ai == AIState::DIE || ai == AIState::DESTROY)) continue;
        mon->set_AIState(AIState::DIE);
        mon->set_Hp(0);
        mon->set_UnitDie();
    }
    // Slow motion covers the deaths and lasts until set_RaidResultUI puts the time back to normal.
    if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::Slow);
}

// The units keep updating after the outcome, since their death animations have to advance for
// AnyDying to turn false. The loss does the same, but waits for the heroes instead of the
// monsters.
void BattleManager::update_RealRaidWin() {
    UnitManager& units = UnitManager::instance();
    units.Update_Hero();
    units.Update_Monster();
    if (!AnyDying(units.monUnitList)) set_RaidResultUI();
}

void BattleManager::update_RealRaidLose() {
    UnitManager& units = UnitManager::instance();
    units.Update_Hero();
    units.Update_Monster();
    if (!AnyDying(units.heroUnitList)) set_RaidResultUI();
}

void BattleManager::set_RaidResultUI() {
    NetSockets::instance().SendRoomOut();
    if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::Normal);
    // The screen is chosen from the current state, so this has to come before the change to
    // RealRaidResult. After that change a loss could no longer be told from a win.
    UIManager::instance().addUIMenu(m_BattleState == S::RealRaidLose ? UI_InfoType::RealRaidLoseUI
                                                                      : UI_InfoType::RealRaidWinUI);
    set_BattleState(S::RealRaidResult);
}

void BattleManager::make_RealRaidTeam() {
    m_nMyTeamCount = 0;
    UserMain& user = UserMain::instance();
    // The guild's buffs go only to the hero whose UserID matches the local user. Every other
    // player's hero gets the empty set.
    const GuildBuffData ownGuild(GuildManager::instance().myGuildData.get(), true);
    const GuildBuffData noGuild;
    CastleManager& castle = CastleManager::instance();
    UnitManager& units = UnitManager::instance();
    const size_t n = m_RaidUserData.size();
    for (size_t i = 0; i < n; ++i) {
        RaidUserData* player = m_RaidUserData[i].get();
        UnitData* hero = player ? player->unit() : nullptr;
        if (!hero) continue;
        const bool mine = int64_t(player->UserID) == int64_t(user.UserID());
        hero->reset_UnitData(false, true, false, TribeType::None, mine ? &ownGuild : &noGuild,
                             user.teamSkillTree().get(), false);
        // The row depends on the size of the room's list, not on the heroes made. With three
        // entries row 2 is used, and if the second has no unit, the third still takes column 2 and
        // the gap stays. An empty list never gets here, so n - 1 cannot wrap.
        const int32_t slot = DefineClass::gUnitMapPosIndex[n - 1][i];
        ComponentController* unit =
            units.make_RealRaidHeroUnit(hero, castle.getHeroStartPos(BattleRound::Round1, slot),
                                        castle.getMonsterStartPos(BattleRound::Round2, 3), slot, int32_t(i),
                                        player->AiUserFlg);
        if (!unit) continue;
        unit->set_AIState(AIState::IDLE, unit->get_Pos());
        SetYaw(unit, 270.f);
        // Only units that were really made are counted.
        ++m_nMyTeamCount;
    }
}

void BattleManager::make_RealRaidBossMon() {
    // The count is zeroed first, so both early returns below leave no enemy counted. It becomes 1
    // together with m_pBossCon, once the boss exists.
    m_nEnemyTeamCount = 0;
    UnitData* data = m_RealRaidBossUnitData.get();
    if (!data) {
        platform::Log::Warning("make_RealRaidBossMon: the room named no boss; none is made");
        return;
    }
    const eng::Vector3 zero{};
    ComponentController* boss = UnitManager::instance().make_MonUnit(data, zero, zero, 1, false, false);
    EffectManager::instance().addUIOneShotEffect(TextDataShared::UIEffectPath("WaveMonSummons"), zero);
    if (!boss) return;
    boss->set_AIState(AIState::IDLE, boss->get_Pos());
    SetYaw(boss, 90.f);
    m_pBossCon = boss;
    m_nEnemyTeamCount = 1;
}
