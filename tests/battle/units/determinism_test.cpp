/*
 * Plays the same two-unit duel several times in one process and compares the trace hash and line
 * count of the runs. A stepped clock supplies both the opening seed of the shared generator and
 * the seed of each cast, so the start tick decides the fight. Both fighters draw from that one
 * generator, which makes the update order and the number of draws part of the result. Effects draw
 * from a separate presentation generator and must leave the trace unchanged.
 */
#include "UnitFixture.h"

#include "battle/units/BattleTrace.h"
#include "data/context/GameContext.h"
#include "engine/Clock.h"
#include "engine/Random.h"

namespace {

// A fighter that rolls to hit each frame, casts once a second with a seed from the device clock
// (reseeding the shared generator with it, as area deliveries do) and, with effects on, places its
// damage numbers with presentation draws.
class Fighter : public ComponentBase {
public:
    Fighter(ComponentController* owner, int key, bool effects) : ComponentBase(owner), m_key(key), m_effects(effects) {
        m_ComponentType = ComponentType::AttackComponent;
    }
    void init() override {}
    void destroy() override {}
    void InitRound() override {}
    void Update() override {
        if (!target || !target->check_UnitLive() || !m_Controller->check_UnitLive()) return;
        eng::Random& rnd = eng::Random::instance();
        m_cast += eng::Engine::instance().deltaTime();
        if (m_cast >= 1.f) {
            m_cast -= 1.f;
            // Keeps the low 32 bits of the tick count. The reseed below steers the later rolls of
            // both fighters, not just this one's.
            const int32_t seed = int32_t(uint32_t(eng::Clock::instance().nowTicks()));
            BattleTrace::Cast(m_key, 1000 + m_key, seed);
            rnd.InitState(seed);
        }
        // A miss ends the frame after one draw and a hit takes three, so one extra draw from the
        // shared generator would shift the rolls that follow.
        if (rnd.Range(1, 101) > 60) return;
        const int damage = rnd.Range(5, 15);
        const bool crit = rnd.Range(0.f, 1.f) > 0.8f;
        if (m_effects) {
            eng::Random& shown = eng::Random::presentation();
            spread += shown.insideUnitSphere() * 4.f;
            shown.Range(0, 3);
        }
        auto* data = target->dataComponent();
        data->set_Hp(data->m_nCurrentHp - (crit ? damage * 2 : damage));
        // The keys are 1 and 2, so 3 - m_key names the opponent: 3 - 1 = 2 and 3 - 2 = 1.
        BattleTrace::Hit(m_key, target == m_Controller ? m_key : 3 - m_key, crit ? damage * 2 : damage, crit);
        if (data->m_nCurrentHp <= 0) BattleTrace::Death(3 - m_key);
    }
    ComponentController* target = nullptr;
    eng::Vector3 spread;

private:
    int m_key;
    bool m_effects;
    float m_cast = 0.f;
};

struct Outcome {
    uint64_t hash;
    int64_t lines;
};

Outcome Battle(int64_t startTicks, bool effects) {
    GameContext::current().Fresh();
    // The clock is set first because the next line takes the seed from it.
    eng::Clock::instance().setStepped(eng::DateTime(startTicks));
    eng::Random::instance().InitState(int32_t(uint32_t(eng::Clock::instance().nowTicks())));
    BattleTrace::instance().Start();

    std::unique_ptr<ComponentController> units[2];
    Fighter* fighters[2];
    for (int i = 0; i < 2; ++i) {
        units[i] = UnitShell();
        AddCoreComponents(units[i].get(), nullptr, nullptr, {.buffs = false})->m_nCurrentHp = 400;
        auto f = std::make_unique<Fighter>(units[i].get(), i + 1, effects);
        fighters[i] = f.get();
        units[i]->add_Component(ComponentType::AttackComponent, std::move(f));
        units[i]->m_bUpdateOn = true;
    }
    fighters[0]->target = units[1].get();
    fighters[1]->target = units[0].get();
    for (int frame = 0; frame < 300; ++frame) {
        eng::Engine::instance().Step(1.f / 30.f);
        for (auto& u : units)
            if (u->m_bUpdateOn) u->Update();
    }
    BattleTrace::instance().Stop();
    const Outcome r{BattleTrace::instance().hash(), BattleTrace::instance().lines()};
    for (auto& u : units) u.reset();
    GameContext::current().Fresh();
    return r;
}

}  // namespace

TEST(BattleDeterminism, SameSeedClockAndInputsGiveTheSameTraceWithEffectsOnOrOff) {
    const int64_t start = 639'000'000'000'000'000;
    const Outcome a = Battle(start, true);
    const Outcome b = Battle(start, true);
    const Outcome quiet = Battle(start, false);
    const Outcome later = Battle(start + 7 * eng::TimeSpan::TicksPerSecond + 1234567, true);
    // Rules out empty or very short traces, which could match without proving anything.
    EXPECT_GT(a.lines, 50);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.hash, quiet.hash);  // presentation draws change no decision
    EXPECT_NE(a.hash, later.hash);  // another clock, other cast seeds
}
