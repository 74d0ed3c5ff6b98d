#pragma once
// What the battle asks of the game modes and what it tells them. The battle (units, skills, the
// flow and its HUD) knows no mode manager: where a rule depends on the mode being played it asks
// this interface, and where a mode has to hear of the battle it is told through it. Each mode
// answers its own part in its folder (modes/<mode>/<Mode>BattleAnswers); modes/GameBattleModes.cpp
// joins them into the one object it puts in place when the library is loaded, and decides what
// crosses the modes there (a hit's HP, the end of a battle, the damage credit). Without it the
// battle runs with a silent one, which answers as a stage battle does.
//
// What the battle knows itself stays with BattleManager (isUIBattle, isPvpBattle, the time buff).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"

class ChallengeTowerConceptData;
class ChallengeTowerWaveData;
class ComponentController;
class RankBattle15_UserData;
class RankUserData;
class TeamSkillTree;
class UnitData;
enum class BattleState : int32_t;
namespace eng {
class Object;
class Random;
}
enum class TeamType : int32_t;

class BattleModes {
public:
    virtual ~BattleModes() = default;

    // The modes in place; the silent one until the game's take their place.
    static BattleModes& current();
    // Puts `modes` in place (kept, not owned); none puts the silent one back.
    static void Install(BattleModes* modes);

    // ---- what the battle asks ----

    // What a landed hit does to the target's HP (the damage pipeline's step 14): who keeps it.
    enum class HitHp : int32_t {
        Apply,           // kept here: the hit takes it off
        ApplyAndReport,  // kept here, and the hit counts in the unit's net damage for the peer
        KeepAlive,       // kept by a peer: nothing changes here and the hit is not a death
        Unchanged,       // kept by a peer: nothing changes here, the HP as it stands decides
    };
    virtual HitHp hitHp(const ComponentController& target) const;

    // Three-lane PvP: whether the other side is played by the computer (its units then run here).
    virtual bool threeLaneAiEnemy() const { return false; }
    // Three-lane PvP: the own player's home flag.
    virtual bool threeLaneHome() const { return false; }
    // Three-lane PvP: a side's main tower, and whether the team's main tower is unbeatable now.
    virtual ComponentController* threeLaneMainTower(bool /*mine*/) const { return nullptr; }
    virtual bool mainTowerUnbeatable(TeamType /*team*/) const { return false; }
    // Three-lane PvP: the side's current summon net key.
    virtual int32_t threeLaneSummonKey(TeamType side) const;
    // Three-lane PvP: when the battle's round clock started.
    virtual eng::DateTime threeLaneStartTime() const { return {}; }
    // Three-lane PvP: the map side a team stands on (0: the side heroes start on in other modes).
    virtual int32_t threeLaneZone(TeamType team) const;
    // Three-lane PvP: a side's tower records, main tower first (none before a match).
    virtual std::vector<UnitData*> threeLaneTowers(bool /*mine*/) const { return {}; }

    // The real-time raid: the net key of the player's own hero, whether this client is the room
    // master, the boss's starting HP and the nickname of a room slot's player.
    virtual int32_t raidOwnUnitIndex() const { return 0; }
    virtual bool raidRoomMaster() const { return true; }
    virtual int32_t raidBossMaxHp() const { return 0; }
    virtual std::string raidNickName(int32_t /*slot*/) const { return {}; }
    // The real-time raid: the boss's unit table id and the room's result (1 win, 2 loss, 0 none).
    virtual int32_t raidBossTableID() const { return 0; }
    // The real-time raid: the room's shared generator (every client draws the same from it);
    // none outside a raid.
    virtual eng::Random* raidRandom() const { return nullptr; }
    virtual int32_t raidResult() const { return 0; }

    // The challenge tower: the selected floor, its wave entries and the entry being made now.
    virtual const ChallengeTowerConceptData* towerFloor() const { return nullptr; }
    virtual const std::vector<ChallengeTowerWaveData>& towerWaves() const;
    virtual const ChallengeTowerWaveData* towerLoadingWave() const { return nullptr; }
    // Names the entry (by its index in towerWaves, -1 none) whose unit is being made now.
    virtual void towerLoadingWaveIndex(int32_t /*index*/) {}

    // The stored team fought in the rank battle and the colosseum (both fill the arena's rival
    // slot); none before a rival is chosen.
    virtual RankUserData* userBattleEnemy() const { return nullptr; }
    // The player's own arena record, shown on the player's panel of those fights; none without.
    virtual const RankUserData* userBattleOwnRecord() const { return nullptr; }
    // Three-lane PvP: the opponent's record; none before a match.
    virtual RankUserData* threeLaneEnemyUser() const { return nullptr; }
    // The fifteen-unit arena's two records: the rival's (`enemy`) and the player's; none before a fight.
    virtual RankBattle15_UserData* rank15Record(bool /*enemy*/) const { return nullptr; }
    // The rebirth duel: the unit table id of the hero being reborn (0: none).
    virtual int32_t rebirthUnitIdx() const { return 0; }

    // The rebirth duel: the unit table id of the player's hero (0: none chosen) and the copy it
    // fights (none before a duel is started).
    virtual int32_t rebirthHeroId() const { return 0; }
    virtual UnitData* rebirthEnemy() const { return nullptr; }

    // The relay tower: the monster room being fought. The team handle keeps the floor's records
    // alive for as long as the battle holds it, whatever the tower's replies do to the floor list.
    struct ElbaFloor {
        std::shared_ptr<std::vector<UnitData>> team;
        std::shared_ptr<TeamSkillTree> teamSkillTree;
        int32_t stageIndex = 0;
        // The enemy player, for the HUD's panel.
        std::string nick;
        int32_t repMonIdx = 1;
        int32_t frame = 0;
    };
    // None when no monster room is chosen.
    virtual std::optional<ElbaFloor> elbaFloor() const { return std::nullopt; }
    // The carried HP fraction and main-skill charge of a hero (by table id) and of the floor's
    // enemy at a team position, as stored: a hero without a state is unhurt, an enemy dead.
    virtual std::pair<float, float> elbaHeroState(int32_t /*heroTableId*/) const { return {1.f, 0.f}; }
    virtual std::pair<float, float> elbaEnemyState(size_t /*position*/) const { return {0.f, 0.f}; }

    // The server world boss's record; none when there is none.
    virtual const JsonValue* worldBossInfo() const { return nullptr; }
    // The unit table id of the server world boss; 0 when there is none.
    virtual int32_t worldBossMonIndex() const { return 0; }

    // Whether units of the team move and act by their peer's packets (three-lane PvP against a
    // player: the opponent's units).
    bool movesByPackets(TeamType team) const;

    // ---- what the battle tells ----

    // A hit on a monster dealt this much (the damage pipeline's step 11): the mode's meters.
    virtual void creditDamage(ComponentController& /*attacker*/, int32_t /*dealt*/) {}
    // The battle's result state was entered; `won` is the battle's result.
    virtual void endBattle(BattleState /*resultState*/, bool /*won*/) {}
    // The real-time raid: the server started the fight (the room plays); the fight initialises.
    virtual void raidGameStarted() {}
    virtual void raidFightInit() {}
    // Three-lane PvP: the round clock starts now; every unit is loaded; the battle is released.
    virtual void threeLaneStarted(const eng::DateTime& /*at*/) {}
    virtual void threeLaneLoadCheck() {}
    // Three-lane PvP: the side's next summon net key, advancing it.
    virtual int32_t nextThreeLaneSummonKey(TeamType side);
    // Three-lane PvP: the side's next network key of a tower or hero, advancing it; a made tower
    // into its slot of the side (Hero: the player's).
    virtual int32_t nextThreeLaneUnitKey(TeamType /*side*/) { return 0; }
    virtual void threeLaneAddTower(TeamType /*side*/, int32_t /*index*/, ComponentController* /*unit*/) {}
    virtual void threeLaneEnded() {}
    // The fifteen-unit arena: a round was decided; the mode keeps its result and makes its stamp
    // under `hud` (none without one), which the battle destroys when the stamp's time is over.
    virtual eng::Object* rank15RoundEnded(int32_t /*round*/, bool /*won*/, eng::Object* /*hud*/) { return nullptr; }
    // The relay tower's fight is over: the state rows (hero rows end on the table id) become the
    // carried states, a won fight's enemies starting afresh.
    virtual void elbaWriteBack(const std::vector<std::vector<int32_t>>& /*heroRows*/,
                               const std::vector<std::vector<int32_t>>& /*enemyRows*/, bool /*won*/) {}
    // The end's answer: the tower's floors as the server has them now.
    virtual void elbaEndAnswered(const JsonValue& /*reply*/) {}
    // The free-company map is in.
    virtual void freeCompanyMapLoaded() {}

    // The tap skills: a player's monster fell, a tapped heal or attack, the stage's start, a
    // tap's level (1 attack, 2 heal, 3 special; 0 when none is known).
    virtual void setUnitKill() {}
    virtual void set_TapHeal(ComponentController* /*hero*/) {}
    virtual void setTapDamage(ComponentController* /*enemy*/) {}
    virtual void initStageTapData() {}
    virtual int32_t getSkillLv(int32_t /*tapIndex*/) const { return 0; }
    // The tap gauge: the points held in this battle, its maximum and the costs of an attack tap,
    // a heal tap and the special tap skill; the special tap skill cast from it.
    virtual int32_t nowTapGauge() const { return 0; }
    virtual int32_t maxTapGauge() const { return 0; }
    virtual int32_t tapAtkGauge() const { return 0; }
    virtual int32_t tapHealGauge() const { return 0; }
    virtual int32_t tapSpGauge() const { return 0; }
    virtual void set_SpSkill() {}
};
