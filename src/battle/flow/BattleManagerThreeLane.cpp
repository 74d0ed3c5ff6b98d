// The three-lane PvP teams: each side's three towers at its zone's anchors, then the heroes of
// each side sent in one by one, the first at the start and the next every
// NEXT_ThreeBattleUnitTime seconds until the third.
#include <string>
#include <vector>

#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/ComponentType.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/SkillCommandType.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "player/records/GuildBuffData.h"
#include "player/records/RankUserData.h"
#include "social/guild/GuildManager.h"
#include "ui/UIManager.h"

namespace {

// The zone's tower anchors: zone 0 stands at the map's own-team anchors, zone 1 at the others.
TeamType AnchorSide(int32_t zone) { return zone == 0 ? TeamType::Hero : TeamType::Monster; }

// Every unit of a zone marches on the first anchor of the other zone: its main tower.
eng::Vector3 ZoneTarget(int32_t zone) { return CastleManager::instance().getHeroTowerPos(AnchorSide(1 - zone), 0); }

}  // namespace

// Gives the start point and reports through slot which position was used. In zone 0 the index is
// the slot. In zone 1 pvpEnemyPos maps it: with {4, 2, 0}, index 1 gives slot 2, while index 3
// lies outside the list and stays 3.
eng::Vector3 BattleManager::threeLaneStartPos(int32_t zone, int32_t index, int32_t& slot) const {
    CastleManager& castle = CastleManager::instance();
    if (zone == 0) {
        slot = index;
        return castle.getHeroStartPos(BattleRound::Start, index);
    }
    slot = index >= 0 && size_t(index) < pvpEnemyPos.size() ? pvpEnemyPos[size_t(index)] : index;
    return castle.getMonsterStartPos(BattleRound::Round1, slot);
}

// Sets up both teams from zero: the towers first, then the first hero of each side. The team
// counts are reset here because every unit made below adds to them.
void BattleManager::makeThreeBattleEnemy() {
    m_nMyTeamCount = 0;
    m_nEnemyTeamCount = 0;
    BattleModes& modes = BattleModes::current();
    CastleManager& castle = CastleManager::instance();
    UnitManager& units = UnitManager::instance();
    for (const TeamType team : {TeamType::Hero, TeamType::Monster}) {
        const bool mine = team == TeamType::Hero;
        // A team is not tied to a zone, so anchors and marching targets are chosen by zone, while
        // the unit lists, keys and counts go by team.
        const int32_t zone = modes.threeLaneZone(team);
        const std::vector<UnitData*> towers = modes.threeLaneTowers(mine);
        for (size_t j = 0; j < towers.size(); ++j) {
            UnitData* tower = towers[j];
            // A missing tower is skipped but j still advances, so the remaining towers keep their
            // own anchors and slot numbers.
            if (!tower) continue;
            // A tower fights by its record alone: no passives, party, guild or tree.
            tower->reset_UnitData(false, false, false, TribeType::None, nullptr, nullptr, false);
            const eng::Vector3 at = castle.getHeroTowerPos(AnchorSide(zone), int32_t(j));
            ComponentController* made = mine ? units.make_HeroUnit(tower, at, ZoneTarget(zone), int32_t(j), false, false)
                                             : units.make_MonUnit(tower, at, ZoneTarget(zone), int32_t(j), false, false);
            if (!made) {
                platform::Log::Warning("makeThreeBattleEnemy: tower " + std::to_string(tower->unitTableID()) +
                                       " has no model; its slot stays empty");
                continue;
            }
            // Keys are handed out in the order units are made, the Hero team's towers before the
            // Monster team's. Changing the order of these loops would change which unit gets which
            // turn in the key sequence.
            made->set_netUnitKey(modes.nextThreeLaneUnitKey(team));
            made->set_AIState(AIState::IDLE, made->get_Pos());
            modes.threeLaneAddTower(team, int32_t(j), made);
            ++(mine ? m_nMyTeamCount : m_nEnemyTeamCount);
        }
    }
    // Both counters must be zero before the first call below: they choose the first entry of each
    // list, and a zero also tells the makers that this is the opening pair.
    m_nThreeMakeUnitNum = 0;
    m_nThreeMakeEnemyNum = 0;
    make_ThreeBattleUnit(0, true);
}

// Sends the hero at the given party index and, if asked, an enemy as well. An index outside the
// party, an empty entry or a hero the user does not own is logged and sends no hero, yet the timer
// and the counter still advance, so the following party entry gets its turn.
void BattleManager::make_ThreeBattleUnit(int32_t index, bool makeEnemy) {
    BattleModes& modes = BattleModes::current();
    UserMain& user = UserMain::instance();
    const std::vector<int32_t> party = GameData::battlePartyList.value_or(std::vector<int32_t>{});
    UnitData* hero = index >= 0 && size_t(index) < party.size() && party[size_t(index)] > 0
                         ? user.get_UnitData(party[size_t(index)])
                         : nullptr;
    if (hero) {
        // The same UserMain receives the rival's team in make_ThreePvpEnemy, so the own party is
        // set anew before each hero's stats are rebuilt.
        user.setPartyCombieData(party);
        const GuildBuffData guildBuff(GuildManager::instance().myGuildData.get(), true);
        hero->reset_UnitData(false, true, true, TribeType::None, &guildBuff, user.teamSkillTree().get(), false);
        const int32_t zone = modes.threeLaneZone(TeamType::Hero);
        int32_t slot = 0;
        const eng::Vector3 start = threeLaneStartPos(zone, index, slot);
        if (ComponentController* made =
                UnitManager::instance().make_HeroUnit(hero, start, ZoneTarget(zone), slot, false, false)) {
            made->set_netUnitKey(modes.nextThreeLaneUnitKey(TeamType::Hero));
            made->set_AIState(AIState::IDLE, made->get_Pos());
            ++m_nMyTeamCount;
            // The counter is still 0 while the first hero is made, so the HUD entry and the
            // arrival effect are left to heroes who join later.
            if (m_nThreeMakeUnitNum > 0) {
                if (GameUIControl* hud = UIManager::instance().GameUiCont()) hud->add_InGameUI(index, made);
                EffectManager::instance().make_SkCmdEffect(SkillCommandType::Revival, made);
            }
        }
    } else {
        platform::Log::Warning("make_ThreeBattleUnit: party entry " + std::to_string(index) + " is no owned hero; none is sent");
    }
    // The enemy must be made before the counter goes up, because make_ThreePvpEnemy reads the same
    // counter to leave out the arrival effect for the opening unit.
    if (makeEnemy) make_ThreePvpEnemy();
    // The next wait runs from this moment, not from the time the hero was due, so a late update
    // pushes the later heroes back too.
    m_ThreeMakeUnitTime = TimeManager::GameNow().AddSeconds(DefineClass::NEXT_ThreeBattleUnitTime);
    ++m_nThreeMakeUnitNum;
}

void BattleManager::make_ThreePvpEnemy() {
    BattleModes& modes = BattleModes::current();
    RankUserData* rival = modes.threeLaneEnemyUser();
    if (!rival) {
        platform::Log::Warning("make_ThreePvpEnemy: no opponent to send a unit for");
        return;
    }
    const auto& list = rival->unitList();
    const int32_t index = m_nThreeMakeEnemyNum;
    UnitData* unit = index >= 0 && size_t(index) < list.size() ? list[size_t(index)].get() : nullptr;
    if (!unit) {
        platform::Log::Warning("make_ThreePvpEnemy: the opponent has no unit " + std::to_string(index));
        return;
    }
    // The whole rival team is passed on, not just the unit being sent; empty entries are left out.
    std::vector<const UnitData*> team;
    for (const auto& u : list)
        if (u) team.push_back(u.get());
    UserMain::instance().setPartyCombieData(team);
    // A reference to GuildManager's own pointer, so a guild record created here stays there and is
    // filled again for the next unit.
    std::shared_ptr<GuildData>& enemyGuild = GuildManager::instance().enemyGuildData;
    if (!enemyGuild) enemyGuild = std::make_shared<GuildData>();
    enemyGuild->guildIndex = rival->GudIdx;
    enemyGuild->Level = rival->GudLv;
    // The rival's alchemy options are put on the record before reset_UnitData, and the unit is
    // then made from the rebuilt record.
    unit->reset_AlchemyOptionList(rival->get_UnitAlchemyOptionList(unit->unitTableID()));
    const GuildBuffData guildBuff(enemyGuild.get(), true);
    unit->reset_UnitData(false, true, true, TribeType::None, &guildBuff, rival->teamSkillTree().get(), false);
    const int32_t zone = modes.threeLaneZone(TeamType::Monster);
    int32_t slot = 0;
    const eng::Vector3 start = threeLaneStartPos(zone, index, slot);
    ComponentController* made = UnitManager::instance().make_MonUnit(unit, start, ZoneTarget(zone), slot, false, false);
    if (made) {
        made->set_netUnitKey(modes.nextThreeLaneUnitKey(TeamType::Monster));
        made->set_AIState(AIState::IDLE, made->get_Pos());
        ++m_nEnemyTeamCount;
        if (m_nThreeMakeUnitNum > 0) EffectManager::instance().make_SkCmdEffect(SkillCommandType::Revival, made);
    }
    ++m_nThreeMakeEnemyNum;
}

// Meant to be called repeatedly during the battle. The set-up has already sent hero 0 and left the
// counter at 1, so this sends heroes 1 and 2 when their time comes, and a counter of 3 ends it.
// Later enemies come along only when the opponent is played by the AI.
void BattleManager::check_MakeHero() {
    if (m_nThreeMakeUnitNum > 2) return;
    if (TimeManager::GameNow() < m_ThreeMakeUnitTime) return;
    make_ThreeBattleUnit(m_nThreeMakeUnitNum, BattleModes::current().threeLaneAiEnemy());
}
