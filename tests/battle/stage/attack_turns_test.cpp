// The pace of a stage fight: who takes a unit's attack turns and how far apart they come. Each
// turn goes to the first ready skill before the normal attack, and a cast starts the attack delay
// anew just as an attack does. The base monsters' main skill cools down in 6 s; the clock, each of
// the monster's own attacks and casts (1.2 s) and each hit it takes (1 s) bring it closer. Left
// alone, a monster casts it on every second turn; under the heroes' blows on nearly every turn.
// The skill has no damage command, so a cast strikes nobody and the monster's blows land two
// delays apart or further. Heroes leave their main skill to the player while auto battle is off
// and strike on every turn.
#include "battle/stage/PlayedStage.h"

#include <map>

#include "app/TimeManager.h"
#include "battle/units/AttackComponent.h"
#include "engine/Bundles.h"
#include "engine/Resources.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TempDir.h"

namespace {
using S = BattleState;

struct Turn {
    float time;
    bool cast;
};

struct UnitTurns {
    int32_t tableID = 0;
    bool monster = false;
    float delay = 0.f;
    std::vector<Turn> turns;
};

struct Fight {
    std::vector<UnitTurns> units;
    int64_t heroDamageTaken = 0;
};

class AttackTurns : public PlayedStage {
protected:
    void SetUp() override {
        PlayedStage::SetUp();
        SeatParty({1, 2, 3, 5, 7}, 10, {}, true);
    }

    // Plays stage 69 from its load state with nobody felled by the test and notes every unit's
    // turns during the first `seconds` of the first round's fight: a normal attack when the attack
    // component starts attacking again, a cast when the AI enters SKILL. With the client's
    // delivery resources swapped for the base delivery the attacks reach nobody.
    Fight Play(float seconds, bool deliveries, bool holdMonsterSkills) {
        UseFixtureResources();
        if (!deliveries) UseBaseDelivery(std::initializer_list<const char*>{"Slash", "Arrow", "MagicBolt"});
        SelectStage(69);
        GameData::battlePartyList = {1, 2, 3, 5, 7};
        BM().set_BattleState(S::LoadUnit);
        std::map<ComponentController*, UnitTurns> seen;
        std::map<ComponentController*, float> attackTime;
        std::map<ComponentController*, AIState> aiState;
        float fought = 0.f;
        for (int i = 0; i < 30 * 60 && fought < seconds; ++i) {
            Frame();
            if (BM().battleState != S::Battle) {
                if (fought > 0.f) break;  // the first round is over
                continue;
            }
            fought += kStep;
            for (auto* list : {&Units().heroUnitList, &Units().monUnitList})
                for (const auto& unit : *list) {
                    ComponentController* u = unit.get();
                    const bool monster = u->get_TeamType() == TeamType::Monster;
                    if (holdMonsterSkills && monster) u->m_nSkillCondiFailCount = 1;
                    const auto* attack = u->get_Component<AttackComponent>(ComponentType::AttackComponent);
                    if (!attack) continue;
                    UnitTurns& mine = seen[u];
                    if (!mine.tableID) mine = {u->get_UnitTable()->tableID, monster, u->get_UnitData(StatType::AttackDelay), {}};
                    const bool attacking = attack->state == AttackComponent::State::Attacking;
                    // A new attack that follows the last one at once shows as its frame time
                    // starting over.
                    auto last = attackTime.find(u);
                    if (attacking && (last == attackTime.end() || attack->AttackFrameTime < last->second))
                        mine.turns.push_back({fought, false});
                    if (attacking) attackTime[u] = attack->AttackFrameTime;
                    else attackTime.erase(u);
                    const AIState ai = u->get_AIState();
                    if (ai == AIState::SKILL && aiState[u] != AIState::SKILL) mine.turns.push_back({fought, true});
                    aiState[u] = ai;
                }
        }
        EXPECT_GE(fought, seconds) << "the first round ended early";
        Fight out;
        for (auto& [u, mine] : seen) out.units.push_back(std::move(mine));
        for (const auto& u : Units().heroUnitList)
            out.heroDamageTaken += int64_t(u->get_UnitData(StatType::MaxHp) - u->get_UnitData(StatType::Hp));
        return out;
    }
};
}  // namespace

TEST_F(AttackTurns, TurnsComeOneDelayApartAndTheMonstersGiveManyToTheirMainSkill) {
    enum class Casts { None, EverySecondTurn, AtLeastEverySecondTurn };
    const struct {
        const char* name;
        bool deliveries;
        bool holdMonsterSkills;
        Casts monsterCasts;
    } cases[] = {
        {"attacks reach nobody", false, false, Casts::EverySecondTurn},
        {"a real fight", true, false, Casts::AtLeastEverySecondTurn},
        {"a real fight, monster skills held back", true, true, Casts::None},
    };
    std::map<bool, int64_t> heroDamageBySkillsHeld;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Fight fight = Play(15.f, c.deliveries, c.holdMonsterSkills);
        ASSERT_EQ(fight.units.size(), 10u);  // the party and the first round's monsters
        if (c.deliveries) heroDamageBySkillsHeld[c.holdMonsterSkills] = fight.heroDamageTaken;
        for (const UnitTurns& u : fight.units) {
            SCOPED_TRACE(u.tableID);
            const auto& list = u.turns;
            ASSERT_GE(list.size(), 4u);
            // The AI acts in the frame after the delay counter fills, or one frame later when a
            // hit reaction ends in that frame (its end only stands the unit idle).
            for (std::size_t k = 1; k < list.size(); ++k) {
                const float gap = list[k].time - list[k - 1].time;
                EXPECT_GE(gap, u.delay - 0.001f) << k;
                EXPECT_LE(gap, u.delay + 3 * kStep) << k;
            }
            const Casts expected = u.monster ? c.monsterCasts : Casts::None;
            std::size_t first = list.size();
            for (std::size_t k = 0; k < list.size(); ++k)
                if (list[k].cast && first == list.size()) first = k;
            if (expected == Casts::None) {
                EXPECT_EQ(first, list.size()) << "a cast at turn " << first;
                continue;
            }
            ASSERT_LT(first, list.size() - 1) << "no cast before the last turn";
            for (std::size_t k = first + 1; k < list.size(); ++k) {
                // The cool-down outlasts one untouched delay: after a cast the next turn is a
                // cast only when hits taken have charged the skill.
                if (expected == Casts::EverySecondTurn) EXPECT_NE(list[k].cast, list[k - 1].cast) << k;
                else EXPECT_TRUE(list[k].cast || list[k - 1].cast) << "two attacks in a row at turn " << k;
            }
        }
    }
    // The casts strike nobody: the heroes lose less while the monsters cast.
    EXPECT_LT(heroDamageBySkillsHeld[false], heroDamageBySkillsHeld[true]);
    EXPECT_GT(heroDamageBySkillsHeld[false], 0);
}
