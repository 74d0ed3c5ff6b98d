// The pace of a real stage fight: who takes a unit's attack turns and how far apart they come.
// Each turn goes to the first ready skill before the normal attack, and a cast starts the attack
// delay anew just as an attack does. The base monsters' main skill cools down in 6 s, less than two
// of their 2.5 s delays, and has no damage command: once it is ready the first time, every second
// turn of a monster is a cast that strikes nobody, so its blows land two delays apart. Heroes leave
// their main skill to the player while auto battle is off and strike on every turn.
#include "battle/stage/StageFixture.h"

#include <map>

#include "app/TimeManager.h"
#include "battle/units/AttackComponent.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/TutoManager.h"
#include "test_support/TempDir.h"

namespace {
using S = BattleState;

struct Turn {
    float time;
    bool cast;
};

class AttackTurns : public StageFixture {
protected:
    void SetUp() override {
        platform::Settings::Open(m_dir.path() / "settings.db");
        StageFixture::SetUp();
        eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        UserMain& user = UserMain::instance();
        for (int32_t id : {1, 2, 3, 5, 7})
            if (!user.get_UnitData(id)) user.get_UnitDataDic().set(id, UnitData(id, 1, 10, 0, 1, nullptr, 0, 0, 0, nullptr));
        user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;  // past the prologue
        Main::instance().mainState = MainState::Game;
    }
    void TearDown() override {
        StageFixture::TearDown();
        platform::Settings::Close();
    }

    // Plays stage 69 from its load state with nobody felled by the test, and notes every unit's
    // turns during the first `seconds` of the first round's fight: a normal attack when the attack
    // component starts attacking again, a cast when the AI enters SKILL.
    std::map<ComponentController*, std::vector<Turn>> Play(float seconds, bool holdMonsterSkills) {
        SelectStage(69);
        GameData::battlePartyList = {1, 2, 3, 5, 7};
        BM().set_BattleState(S::LoadUnit);
        std::map<ComponentController*, std::vector<Turn>> turns;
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
                    if (holdMonsterSkills && u->get_TeamType() == TeamType::Monster) u->m_nSkillCondiFailCount = 1;
                    const auto* attack = u->get_Component<AttackComponent>(ComponentType::AttackComponent);
                    if (!attack) continue;
                    const bool attacking = attack->state == AttackComponent::State::Attacking;
                    // A new attack that follows the last one at once shows as its frame time
                    // starting over.
                    auto last = attackTime.find(u);
                    if (attacking && (last == attackTime.end() || attack->AttackFrameTime < last->second))
                        turns[u].push_back({fought, false});
                    if (attacking) attackTime[u] = attack->AttackFrameTime;
                    else attackTime.erase(u);
                    const AIState ai = u->get_AIState();
                    if (ai == AIState::SKILL && aiState[u] != AIState::SKILL) turns[u].push_back({fought, true});
                    aiState[u] = ai;
                }
        }
        EXPECT_GE(fought, seconds) << "the first round ended early";
        return turns;
    }
    TempDir m_dir;
};
}  // namespace

TEST_F(AttackTurns, TurnsComeOneDelayApartAndAMonsterGivesEverySecondToItsMainSkill) {
    const struct {
        const char* name;
        bool holdMonsterSkills;
    } cases[] = {{"plain", false}, {"monster skills held back", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const auto turns = Play(15.f, c.holdMonsterSkills);
        EXPECT_EQ(turns.size(), Units().heroUnitList.size() + Units().monUnitList.size());
        for (const auto& [u, list] : turns) {
            SCOPED_TRACE(u->get_UnitTable()->tableID);
            const bool monster = u->get_TeamType() == TeamType::Monster;
            const float delay = u->get_UnitData(StatType::AttackDelay);
            ASSERT_GE(list.size(), 5u);
            // The AI acts in the frame after the delay counter fills.
            for (std::size_t k = 1; k < list.size(); ++k) {
                const float gap = list[k].time - list[k - 1].time;
                EXPECT_GE(gap, delay - 0.001f) << k;
                EXPECT_LE(gap, delay + 2 * kStep) << k;
            }
            std::size_t casts = 0;
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (!list[k].cast) continue;
                ++casts;
                // The cool-down outlasts one delay: never two casts in a row.
                if (k + 1 < list.size()) EXPECT_FALSE(list[k + 1].cast) << k;
                // Once it has been cast, the skill is ready again at every second turn.
                if (k + 2 < list.size()) EXPECT_TRUE(list[k + 2].cast) << k;
            }
            if (monster && !c.holdMonsterSkills)
                EXPECT_GE(casts, 2u);
            else
                EXPECT_EQ(casts, 0u);
        }
    }
}
