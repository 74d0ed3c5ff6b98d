// The timed bodies a skill line hangs on a unit: a summon's life time, the time bomb, the
// time-skill tower, the satellite and the enemy-kill growth, on hand-built units in frames of a
// fixed step.
#include "StatusFixture.h"

#include <filesystem>
#include <set>

#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/EffectParts.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitTimedBodies.h"
#include "engine/Object.h"
#include "platform/Files.h"
#include "test_support/TestData.h"

namespace {

class TimedBodiesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        m_oldRes = platform::LocalResources::Root();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        RegisterUnitModelTemplates();
        EffectManager::instance().load_InGameEffect();
    }
    void TearDown() override {
        StatusFixture::TearDown();
        platform::LocalResources::SetRoot(m_oldRes);
    }
    static BattleManager& battle() { return BattleManager::instance(); }
    // Frames of a game's pace (a short-lived delivery needs them), for every listed unit.
    void FineUntil(float t) {
        constexpr float kFine = 1.f / 32.f;
        UnitManager& reg = UnitManager::instance();
        while (now + kFine / 2 < t) {
            now += kFine;
            eng::Engine::instance().Step(kFine);
            for (auto* list : {&reg.heroUnitList, &reg.monUnitList})
                for (std::size_t k = list->size(); k-- > 0;)
                    if ((*list)[k]) (*list)[k]->Update();
        }
    }
    template <class T>
    static T* Held(ComponentController* u, ComponentType type) { return u->get_Component<T>(type); }
    // Dying or fallen already (these units have no death clip to wait for).
    static bool Dead(ComponentController* u) {
        return u->get_AIState() == AIState::DIE || u->get_AIState() == AIState::TombStone;
    }
    std::filesystem::path m_oldRes;
};

TEST_F(TimedBodiesTest, ASummonLivesItsTimeFromTheFirstFightingFrameAndNotIntoTheNextRound) {
    HitUnitOptions o = Hero();
    o.owner = UNIT_OWNER::SummonUnit;
    ComponentController* summon = Enlist(MakeUnit(o));
    ComponentController* other = Enlist(MakeUnit(o));
    for (ComponentController* u : {summon, other}) {
        const float life = u == summon ? 15.f : 100.f;
        u->add_Component(ComponentType::SummonTimeComponent, std::make_unique<SummonTimeComponent>(u, nullptr, life));
        Held<SummonTimeComponent>(u, ComponentType::SummonTimeComponent)->init();
    }
    // Two seconds outside a fight count nothing.
    battle().battleState = BattleState::Init;
    Until(2.f);
    battle().battleState = BattleState::Battle;
    Frames(1);  // the first fighting frame starts the count
    Until(2.25f + 15.f - kStep);
    EXPECT_FALSE(Dead(summon)) << int(summon->get_AIState()) << " at " << now << " left "
                               << Held<SummonTimeComponent>(summon, ComponentType::SummonTimeComponent)->m_nRunTime;
    Frames(1);
    EXPECT_TRUE(Dead(summon));
    EXPECT_EQ(Hp(summon), 0);
    EXPECT_FALSE(summon->check_Component(ComponentType::SummonTimeComponent));

    // The round start kills a summon with time left; it does not walk on to the next round.
    other->set_Hp(100);
    ASSERT_FALSE(Dead(other));
    other->init_Round(BattleRound::Round2);
    EXPECT_TRUE(Dead(other)) << int(other->get_AIState()) << " hp " << Hp(other);
}

TEST_F(TimedBodiesTest, TheTimeBombCountsDownAndStrikesOnlyInAFight) {
    struct Case {
        const char* what;
        bool fighting;
        bool cleaned;
        bool struck;
    };
    const Case cases[] = {
        {"in a fight", true, false, true},
        {"outside a fight", false, false, false},
        {"cleaned at 1 s", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComponentController* caster = Enlist(MakeUnit(Hero()));
        ComponentController* carrier = Enlist(MakeUnit(Monster()));
        UnitSkillData* line = Line({.cmd = SkillCommandType::DmgAfterSec, .seconds = 3.f}, caster, 100);
        carrier->add_TimeBombController(line);
        Join({carrier});
        auto* bomb = Held<TimeBombComponent>(carrier, ComponentType::TimeBombComponent);
        ASSERT_NE(bomb, nullptr);
        TimeBombControl* shown = bomb->m_pTimeBomb.get();
        ASSERT_NE(shown, nullptr);
        battle().battleState = c.fighting ? BattleState::Battle : BattleState::Init;
        std::vector<int32_t> counts;
        const float start = now;
        while (now < start + 3.f - kStep / 2) {
            if (c.cleaned && now >= start + 1.f) {
                carrier->set_CleanUnit();
                break;
            }
            Frames(1);
            if (counts.empty() || counts.back() != shown->nCnt) counts.push_back(shown->nCnt);
        }
        Frames(2);
        EXPECT_EQ(counts, c.cleaned ? std::vector<int32_t>{3} : (std::vector<int32_t>{3, 2, 1}));
        EXPECT_EQ(Hp(carrier) < 1000, c.struck);
        EXPECT_FALSE(carrier->check_Component(ComponentType::TimeBombComponent));
        EXPECT_FALSE(bomb == Held<TimeBombComponent>(carrier, ComponentType::TimeBombComponent));
    }
    // A line without a damage record makes no bomb.
    ComponentController* carrier = Enlist(MakeUnit(Monster()));
    carrier->add_TimeBombController(Line({.cmd = SkillCommandType::DmgAfterSec, .seconds = 3.f}));
    Join({carrier});
    EXPECT_FALSE(carrier->check_Component(ComponentType::TimeBombComponent));
}

TEST_F(TimedBodiesTest, TheTowerFiresItsMainSkillWhenTheFightResumesThenFalls) {
    ComponentController* tower = Enlist(MakeUnit(Monster()));
    tower->add_ComponentInGame(std::make_unique<TimeSkillComponent>(tower, 5.f));
    Join({tower});
    battle().battleState = BattleState::WaitResult;
    Until(6.f);
    EXPECT_TRUE(tower->standInCalls().mainSkills.empty());
    battle().battleState = BattleState::Battle;
    Frames(1);
    EXPECT_EQ(tower->standInCalls().mainSkills, std::vector<bool>{false});
    // It falls from the next frame on that finds it not casting.
    Frames(1);
    EXPECT_EQ(tower->get_AIState(), AIState::TombStone);
    Frames(4);
    EXPECT_EQ(tower->standInCalls().mainSkills.size(), 1u);
}

TEST_F(TimedBodiesTest, TheSatelliteStrikesPhysicallyOncePerTwoSecondsNearItsOwner) {
    struct Case {
        const char* what;
        SkillDamageType type;
        StatType stat;
    };
    // The strike's line: a hit on the owner's target.
    SkillUnits::Row(SatelliteComponet::kAttackSkillID, {});
    for (const Case& c : {Case{"AD share", SkillDamageType::ADPer, StatType::AD},
                          Case{"AP share, still physical", SkillDamageType::APPer, StatType::AP}}) {
        SCOPED_TRACE(c.what);
        ComponentController* owner = Enlist(MakeUnit(Hero({0.f, 0.f, 0.f})));
        ComponentController* target = Enlist(MakeUnit(Monster({0.f, 0.f, 20.f})));
        // Its view hands what reaches it to the unit, as a model's does.
        auto* view = target->get_Obj()->AddComponent<UnitEventHandler>();
        view->setEventDel([target](UnitSkillCmdData* cmd, int line, EventLimitType limit) {
            target->eventDelegate(cmd, line, limit);
        });
        target->m_evtHandle = view;
        Stat(target, StatType::MaxHp, 100000.f);
        Stat(target, StatType::Hp, 100000.f);
        Stat(owner, c.stat, 1000.f);
        owner->aiComponent()->m_targetUnitCon = target;
        owner->add_Satellite(Line({.cmd = SkillCommandType::RovuvSatellite, .values = {0.f, 35.f, 0.f},
                                   .damageType = c.type}));
        Join({owner});
        auto* sat = Held<SatelliteComponet>(owner, ComponentType::SatelliteComponet);
        ASSERT_NE(sat, nullptr);
        EXPECT_EQ(sat->m_nDmg, 350);
        ASSERT_NE(sat->m_pUnitObj.get(), nullptr);
        traced.clear();
        const float start = now;
        FineUntil(start + 6.f);
        std::vector<float> hits;
        for (const Traced& t : TracedOf("hit "))
            if (t.line.rfind("hit " + std::to_string(owner->traceKey()) + " ", 0) == 0) hits.push_back(t.at - start);
        // The first strike once the spawn clip and the first approach are over, then every 2 s.
        ASSERT_EQ(hits.size(), 3u);
        EXPECT_LT(hits[0], 1.5f);
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 2.f, 0.05f) << i;
        EXPECT_EQ(Hp(target), 100000 - 3 * 350);
        // Far from its owner it follows first and strikes only once it is near again.
        owner->set_Pos({0.f, 0.f, -200.f});
        FineUntil(now + 1.f);
        traced.clear();
        FineUntil(now + 2.f);
        EXPECT_EQ(sat->state, SatelliteComponet::Following);
        EXPECT_TRUE(TracedOf("hit ").empty());
        owner->set_UnitDie();
        sat->InitRound();
        EXPECT_EQ(sat->m_pUnitObj.get(), nullptr);
    }
}

TEST_F(TimedBodiesTest, EnemyKillGrowthCountsDeathsWhileWaitingToAttackUpToItsMost) {
    ComponentController* giant = Enlist(MakeUnit(Hero()));
    battle().m_nEnemyTeamCount = 5;
    giant->add_ComponentInGame(std::make_unique<EnemyKillGiantComponet>(giant, 901, SkillDamageType::ADPer, 10.f, 3));
    Join({giant});
    auto* growth = Held<EnemyKillGiantComponet>(giant, ComponentType::EnemyKillGiantComponet);
    ASSERT_NE(growth, nullptr);
    // New enemies raise the baseline; deaths while moving wait for the next WAITATTACK frame.
    battle().m_nEnemyTeamCount = 7;
    giant->aiComponent()->m_aiState = AIState::MOVE;
    Frames(1);
    battle().m_nEnemyTeamCount = 2;
    Frames(1);
    EXPECT_EQ(growth->m_nUseCnt, 0);
    giant->aiComponent()->m_aiState = AIState::WAITATTACK;
    Frames(1);
    EXPECT_EQ(growth->m_nUseCnt, 3);
    EXPECT_EQ(giant->buffController()->count(BuffSkillType::Buff_AdUp), 3);
    Until(now + 1.5f);
    const eng::Vector3 scale = giant->get_Obj()->transform().localScale();
    EXPECT_NEAR(scale.x, giant->get_OriScale().x * 1.6f, 1e-3f);
    // No more are counted.
    battle().m_nEnemyTeamCount = 0;
    Frames(1);
    EXPECT_EQ(growth->m_nUseCnt, 3);
    EXPECT_EQ(giant->buffController()->count(BuffSkillType::Buff_AdUp), 3);
}

}  // namespace
