// The game modes' answers to the battle (battle/flow/BattleModes.h), put in place when the library
// is loaded.
#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/hud/BossInfoPanels.h"
#include "battle/units/BattleState.h"
#include "battle/units/ComponentController.h"
#include "data/CsMath.h"
#include "modes/relay/ElbaManager.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/raid/RaidManager.h"
#include "modes/rebirth/RebirthManager.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "modes/tap/TapManager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "player/records/RaidUserData.h"

namespace {

RaidManager& Raid() { return RaidManager::instance(); }
ThreeBattleManager& Lanes() { return ThreeBattleManager::instance(); }
TapManager& Taps() { return TapManager::instance(); }

class GameBattleModes final : public BattleModes {
public:
    HitHp hitHp(const ComponentController& target) const override {
        switch (Main::instance().mainState) {
            case MainState::RealRaid: {
                // Each player's client keeps its own hero, the room master the computer's heroes;
                // the boss is the server's.
                if (target.get_TeamType() == TeamType::Monster) return HitHp::KeepAlive;
                const RaidManager& raid = Raid();
                if ((target.get_RaidAIType() == RaidAIType::HeroAI && raid.MyUnitIndex == raid.RoomMasterIdx) ||
                    raid.MyUnitIndex == target.netUnitKey())
                    return HitHp::Apply;
                return HitHp::KeepAlive;
            }
            case MainState::ThreeUserBattle:
                // A connected opponent keeps its own units.
                return Lanes().aiEnemy || target.get_TeamType() != TeamType::Hero ? HitHp::ApplyAndReport
                                                                                  : HitHp::Unchanged;
            default: return HitHp::Apply;
        }
    }

    bool threeLaneAiEnemy() const override { return Lanes().aiEnemy; }
    bool threeLaneHome() const override { return Lanes().isHome(); }
    ComponentController* threeLaneMainTower(bool mine) const override {
        return mine ? Lanes().myMainTower() : Lanes().enemyMainTower();
    }
    // A main tower takes no damage while a side tower of its side stands.
    bool mainTowerUnbeatable(TeamType team) const override { return !Lanes().check_Unbeatable(team); }
    int32_t threeLaneSummonKey(TeamType side) const override { return Lanes().NowTeamSummonUnitKey(side); }
    eng::DateTime threeLaneStartTime() const override { return Lanes().BattleStartTime; }
    int32_t threeLaneZone(TeamType team) const override { return Lanes().teamZone(team); }
    std::vector<UnitData*> threeLaneTowers(bool mine) const override {
        std::vector<UnitData*> out;
        for (const auto& tower : mine ? Lanes().myTowerList : Lanes().enemyTowerList) out.push_back(tower.get());
        return out;
    }

    int32_t raidOwnUnitIndex() const override { return Raid().MyUnitIndex; }
    bool raidRoomMaster() const override { return Raid().RoomMasterIdx == uint8_t(Raid().MyUnitIndex); }
    int32_t raidBossMaxHp() const override { return Raid().BossMaxHp; }
    int32_t raidBossTableID() const override { return Raid().BossTableID; }
    eng::Random* raidRandom() const override { return Raid().raidRandom(); }
    int32_t raidResult() const override { return Raid().result; }
    void raidGameStarted() override { Raid().roomState = RoomState::GAME_PLAY; }
    void raidFightInit() override { Raid().init_RealRaid(); }
    std::string raidNickName(int32_t slot) const override {
        const auto& room = Raid().RoomUser;
        if (slot < 0 || size_t(slot) >= room.size() || !room[size_t(slot)]) return {};
        return room[size_t(slot)]->NickName();
    }

    const ChallengeTowerConceptData* towerFloor() const override {
        return ChallengeTowerManager::instance().GetSelectConceptData();
    }
    const std::vector<ChallengeTowerWaveData>& towerWaves() const override {
        return ChallengeTowerManager::instance().GetSelectWaveData();
    }
    const ChallengeTowerWaveData* towerLoadingWave() const override {
        return ChallengeTowerManager::instance().LoadingEnemyWaveData();
    }
    void towerLoadingWaveIndex(int32_t index) override { ChallengeTowerManager::instance().LoadingEnemyWaveDataIndex(index); }

    RankUserData* userBattleEnemy() const override { return RankBattleManager::instance().battleEnemyUser(); }
    const RankUserData* userBattleOwnRecord() const override { return &RankBattleManager::instance().myRankData(); }
    RankBattle15_UserData* rank15Record(bool enemy) const override {
        RankBattle15Manager& arena = RankBattle15Manager::instance();
        return enemy ? arena.battleEnemyUser() : arena.myRankData();
    }
    eng::Object* rank15RoundEnded(int32_t round, bool won, eng::Object* hud) override {
        return RankBattle15Manager::instance().roundEnded(round, won, hud);
    }
    RankUserData* threeLaneEnemyUser() const override { return Lanes().battleEnemyUser(); }
    int32_t rebirthUnitIdx() const override { return RebirthManager::instance().UnitIdx; }

    int32_t rebirthHeroId() const override { return RebirthManager::instance().UnitIdx; }
    UnitData* rebirthEnemy() const override { return RebirthManager::instance().enemyUnitData(); }

    std::optional<ElbaFloor> elbaFloor() const override {
        const std::shared_ptr<ElbaData>& chosen = ElbaManager::instance().selectElbaData();
        auto* room = dynamic_cast<ElbaMonsterData*>(chosen.get());
        if (!room) return std::nullopt;
        ElbaFloor floor;
        floor.team = std::shared_ptr<std::vector<UnitData>>(chosen, &room->monsterDataList());
        floor.teamSkillTree = room->teamSkillTree();
        floor.stageIndex = room->elbaStageIndex();
        floor.nick = room->userNick();
        floor.repMonIdx = room->repMonIdx();
        floor.frame = room->BdIdx;
        return floor;
    }
    std::pair<float, float> elbaHeroState(int32_t heroTableId) const override {
        const ElbaUnitData& state = ElbaManager::instance().get_HeroElbaUnitData(heroTableId);
        return {state.hpPer(), state.skillCoolPerArr()[0]};
    }
    std::pair<float, float> elbaEnemyState(size_t position) const override {
        const ElbaUnitData& state = ElbaManager::instance().get_MonElbaUnitData(position);
        return {state.hpPer(), state.skillCoolPerArr()[0]};
    }
    void elbaWriteBack(const std::vector<std::vector<int32_t>>& heroRows, const std::vector<std::vector<int32_t>>& enemyRows,
                       bool won) override {
        ElbaManager& elba = ElbaManager::instance();
        for (const auto& row : heroRows)
            if (row.size() > ElbaUnitData::kHeroIdCell)
                elba.get_HeroElbaUnitData(row[ElbaUnitData::kHeroIdCell]).refresh_ElbaUnitData(JsonValue(row));
        for (size_t p = 0; p < enemyRows.size(); ++p) {
            ElbaUnitData& state = elba.get_MonElbaUnitData(p);
            if (won) state.refresh_ElbaUnitData(1.f, 0.f);
            else state.refresh_ElbaUnitData(JsonValue(enemyRows[p]));
        }
    }
    void elbaEndAnswered(const JsonValue& reply) override { ElbaManager::instance().Receive_ElbaList(reply); }

    const JsonValue* worldBossInfo() const override { return ServerWorldBossManager::instance().WorldBossInfo.get(); }
    int32_t worldBossMonIndex() const override { return ServerWorldBossManager::instance().MonIndex(); }

    void creditDamage(ComponentController& attacker, int32_t dealt) override {
        // The raid's meters: the own hero's damage is the player's, a computer hero's its own.
        RaidManager& raid = Raid();
        if (attacker.netUnitKey() == raid.MyUnitIndex)
            raid.myDamage = cs::WrapAdd(raid.myDamage, dealt);
        else if (attacker.get_RaidAIType() == RaidAIType::HeroAI)
            attacker.set_netDamage(cs::WrapAdd(attacker.netDamage(), dealt));
    }

    void endBattle(BattleState resultState, bool won) override {
        switch (resultState) {
            case BattleState::UserBattleResult: RankBattleManager::instance().endRankBattle(won); return;
            case BattleState::RebirthBattleResult: RebirthManager::instance().endRebirthBattle(won); return;
            case BattleState::RankBattle15Result: {
                // The rank battle's result is its rounds', not the last fight's.
                RankBattle15Manager& rank = RankBattle15Manager::instance();
                rank.endRankBattle15(rank.bRoundResult);
                return;
            }
            case BattleState::ColosseumOfBloodBattleResult: ColosseumOfBloodManager::instance().EndBattle(won); return;
            case BattleState::ChallengeTowerBattleResult: ChallengeTowerManager::instance().EndBattle(won); return;
            default: return;
        }
    }
    void threeLaneStarted(const eng::DateTime& at) override { Lanes().BattleStartTime = at; }
    void threeLaneLoadCheck() override { Lanes().checkPvpLoadEnd(); }
    int32_t nextThreeLaneSummonKey(TeamType side) override { return Lanes().getNetSummonUnitKey(side); }
    int32_t nextThreeLaneUnitKey(TeamType side) override { return Lanes().getNetUnitKey(side); }
    void threeLaneAddTower(TeamType side, int32_t index, ComponentController* unit) override {
        Lanes().addTower(side, index, unit);
    }
    void threeLaneEnded() override { Lanes().endBattle(); }
    void freeCompanyMapLoaded() override { FreeCompanyManager_2::instance().set_FreeCompanyState(2); }

    void setUnitKill() override { Taps().setUnitKill(); }
    void set_TapHeal(ComponentController* hero) override { Taps().set_TapHeal(hero); }
    void setTapDamage(ComponentController* enemy) override { Taps().setTapDamage(enemy); }
    void initStageTapData() override { Taps().initStageTapData(); }
    int32_t getSkillLv(int32_t tapIndex) const override { return Taps().getSkillLv(tapIndex); }
    int32_t nowTapGauge() const override { return Taps().nowTapGauge(); }
    int32_t maxTapGauge() const override { return Taps().maxTapGauge(); }
    int32_t tapAtkGauge() const override { return Taps().m_nTapAtkGauge; }
    int32_t tapHealGauge() const override { return Taps().m_nTapHealGauge; }
    int32_t tapSpGauge() const override { return Taps().m_nTapSpGauge; }
    void set_SpSkill() override { Taps().set_SpSkill(); }
};

GameBattleModes g_modes;
const bool kModesTaken = (BattleModes::Install(&g_modes), true);

ServerWorldBossState WorldBossPanelState() {
    const ServerWorldBossManager& boss = ServerWorldBossManager::instance();
    return {boss.WorldBossHp(), boss.BossDamage()};
}
const bool kWorldBossPanel = (InGameServerWorldBossInfoUI::worldBossManager = &WorldBossPanelState, true);

}  // namespace
