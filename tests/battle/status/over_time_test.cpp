// Damage and healing over time and the immolation on hand-built units: when the pulses come, what
// a second addition does by kind, whose record a pulse carries, and what ends them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "battle/skills/BreakerControl.h"
#include "battle/units/OverTimeComponents.h"
#include "battle/status/StatusFixture.h"
#include "data/text/TextDataShared.h"
#include "engine/Physics.h"

namespace {

using C = SkillCommandType;
using CT = ComponentType;
using Type = DamageData::DamageType;

// Caster and target are not enlisted in the registry, so Frames does not find them by itself: a
// test has to name the ones it wants updated in every Join and Until. The target's 100000 HP keeps
// the pulses from killing it.
class OverTimeTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        caster = MakeUnit(Hero());
        target = MakeUnit(Monster());
        Stat(target, StatType::MaxHp, 100000.f);
        Stat(target, StatType::Hp, 100000.f);
    }

    // A damage-over-time line of the kind lasting the seconds, hitting for the amount.
    UnitSkillData* DotLine(DotType type, float seconds, int32_t amount) {
        // The kind travels as a float in the row's second value. Passing the caster gives the line
        // a damage record, with the amount as its AD.
        return Line({.cmd = C::Dot_Damage, .seconds = seconds, .values = {0.f, float(type), 0.f}}, caster, amount);
    }

    // (time, amount) of every traced pulse of a kind ("dot: <key> <kind> <amount>").
    std::vector<std::pair<float, int>> Pulses(std::string_view kind = {}) const {
        std::vector<std::pair<float, int>> out;
        for (const Traced& t : TracedOf("dot: ")) {
            // The blanks on both sides make the kind match as a whole word: "Damage" does not pick
            // up a "PoisonDamage" line. An empty kind takes every pulse.
            if (!kind.empty() && t.line.find(std::string(" ") + std::string(kind) + " ") == std::string::npos) continue;
            out.emplace_back(t.at, std::atoi(t.line.c_str() + t.line.rfind(' ') + 1));
        }
        return out;
    }

    ComponentController* caster = nullptr;
    ComponentController* target = nullptr;
};

using Hits = std::vector<std::pair<float, int>>;

TEST_F(OverTimeTest, PulsesComeEverySecondAndASecondAdditionActsByKind) {
    struct Case {
        const char* name;
        DotType type;
        float seconds;
        float secondAt;  // below 0: no second addition (it hits for 20)
        Hits hits;
    };
    // Lines of 3 s pulse at 0, 1, 2 and 3 s. With a second one at 1.5 s, poison runs both side by
    // side, each on its own beat; bleed and plain damage never show the 20; burn drops the old
    // beat, so nothing comes at 2 or 3 s, and counts anew from 1.5 s. Fractions of a second add no
    // pulse (2.9 s gives three), yet half a second still gives two.
    const Case cases[] = {
        {"poison stacks", DotType::PoisonDamage, 3.f, 1.5f,
         {{0.f, 10}, {1.f, 10}, {1.5f, 20}, {2.f, 10}, {2.5f, 20}, {3.f, 10}, {3.5f, 20}, {4.5f, 20}}},
        {"bleed ignores", DotType::Bleeding, 3.f, 1.5f, {{0.f, 10}, {1.f, 10}, {2.f, 10}, {3.f, 10}}},
        {"plain damage ignores", DotType::Damage, 2.f, 1.5f, {{0.f, 10}, {1.f, 10}, {2.f, 10}}},
        {"burn restarts", DotType::Burn, 3.f, 1.5f, {{0.f, 10}, {1.f, 10}, {1.5f, 20}, {2.5f, 20}, {3.5f, 20}, {4.5f, 20}}},
        {"half a second", DotType::PoisonDamage, 0.5f, -1.f, {{0.f, 10}, {1.f, 10}}},
        {"just under three", DotType::Fire, 2.9f, -1.f, {{0.f, 10}, {1.f, 10}, {2.f, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts at clock 0 with an empty trace and an unhurt target. SetUp also makes
        // new units, so the lines must be built after it, not before.
        TearDown();
        SetUp();
        UnitSkillData* first = DotLine(c.type, c.seconds, 10);
        UnitSkillData* second = DotLine(c.type, c.seconds, 20);
        target->add_Dot(first);
        // Updates the target without moving the clock, which lets the first pulse be traced at 0
        // s.
        Join({target});
        if (c.secondAt >= 0.f) {
            Until(c.secondAt, {target});
            // The next frame already reads 1.75 s, so the pulse of 20 expected at 1.5 s for poison
            // and burn is dealt within this call.
            target->add_Dot(second);
        }
        Until(8.f, {target});
        EXPECT_EQ(Pulses(), c.hits);
        int total = 0;
        for (const auto& h : c.hits) total += h.second;
        EXPECT_EQ(Lost(target), total);
        // Once the last kind ends the component goes.
        EXPECT_EQ(target->get_Component(CT::DotComponent), nullptr);
    }
}

// The beat keeps running while the battle is in another state: the pulse due at 1 s is lost, not
// put off, and the next one lands at 2 s as usual. After init_Component at 2.5 s the one due at 3
// s no longer comes.
TEST_F(OverTimeTest, APulseOutsideAFightIsSpentAndARoundStartEndsTheDamage) {
    target->add_Dot(DotLine(DotType::PoisonDamage, 3.f, 10));
    Join({target});
    Until(0.5f, {target});
    BattleManager::instance().battleState = BattleState::MoveBattle;  // the walk to the next wave
    Until(1.5f, {target});
    BattleManager::instance().battleState = BattleState::Battle;
    Until(2.5f, {target});
    EXPECT_EQ(Pulses(), (Hits{{0.f, 10}, {2.f, 10}}));
    target->init_Component();  // a new round
    Until(5.f, {target});
    EXPECT_EQ(Pulses().size(), 2u);
    EXPECT_EQ(target->get_Component(CT::DotComponent), nullptr);
}

TEST_F(OverTimeTest, DamageAndDotPulsesCarryTheCastersShareAndRunningPulsesKeepTheirRecord) {
    Stat(caster, StatType::AD, 500.f);
    Stat(caster, StatType::AP, 80.f);
    UnitSkillData* line =
        Line({.cmd = C::DamageAndDot, .seconds = 2.f, .values = {0.f, float(DotType::PoisonDamage), 30.7f}}, caster,
             40, 7);
    // The third value is a percentage of the caster's AD and is cut to a whole number first: 30.7
    // becomes 30, so 500 × 30 / 100 = 150, and the line's own AP of 7 makes 157. The caster's AP
    // of 80 plays no part.
    target->add_DamageAndDot(line);
    Join({target});
    // A later use of the line gives it a new record; the running pulses keep theirs.
    UnitSkillData* dot = DotLine(DotType::Difaus, 3.f, 10);
    target->add_Dot(dot);
    dot->initDamage(caster, false, false, "", 1, 0);
    Until(1.f, {target});
    // AD 40 became 500 × 30 / 100; the AP stays.
    EXPECT_EQ(Pulses("PoisonDamage"), (Hits{{0.f, 157}, {1.f, 157}}));
    // The pulse at 1 s comes after initDamage renewed the line's record and still hits for 10.
    EXPECT_EQ(Pulses("Difaus"), (Hits{{0.f, 10}, {1.f, 10}}));
    EXPECT_EQ(line->damageData()->AD, 40);  // the line's own record is not touched
}

// One line serves two receivers, so the amount has to be worked out per receiver without writing
// it back: 5 % of 2000 is 100 and 5 % of 3000 is 150 a pulse, while the record's AD stays 5.
// Unlike damage over time, a heal gives nothing at 0 s.
TEST_F(OverTimeTest, AShareOfMaxHpHealsEachReceiverByItsOwnMaxHpAndDispelEndsIt) {
    ComponentController* other = MakeUnit(Monster());
    Stat(target, StatType::MaxHp, 2000.f);
    Stat(target, StatType::Hp, 1000.f);
    Stat(other, StatType::MaxHp, 3000.f);
    Stat(other, StatType::Hp, 1000.f);
    UnitSkillData* heal = Line({.cmd = C::Dot_Heal, .seconds = 3.f, .damageType = SkillDamageType::TargetMaxHpPer},
                               caster, 5, 0, Type::TargetMaxHpPer);
    target->add_DotHeal(heal);
    other->add_DotHeal(heal);
    Join({target, other});
    Until(0.75f, {target, other});
    EXPECT_EQ(Hp(target), 1000);  // nothing before the first second
    Until(2.f, {target, other});
    EXPECT_EQ(Hp(target), 1200);
    EXPECT_EQ(Hp(other), 1300);
    EXPECT_EQ(heal->damageData()->AD, 5);
    // A round leaves the heal; a dispel ends it.
    target->init_Component();
    Until(3.f, {target, other});
    EXPECT_EQ(Hp(target), 1300);
    other->set_Dispell();
    Until(4.f, {target, other});
    EXPECT_EQ(Hp(other), 1450);
    EXPECT_EQ(other->get_Component(CT::DotHealComponent), nullptr);
    // The numbers show as heals.
    int heals = 0;
    for (const auto& n : shown.of(PresenterRecorder::Kind::Number)) heals += n.flag && n.value >= 100 ? 1 : 0;
    // Three pulses for each of the two receivers, which agrees with 1000 + 3 × 100 = 1300 and 1000
    // + 3 × 150 = 1450.
    EXPECT_EQ(heals, 6);
}

TEST_F(OverTimeTest, AHealsScatterDrawsNothingFromTheBattlesGenerator) {
    UnitSkillData* heal = Line({.cmd = C::Dot_Heal, .seconds = 2.f}, caster, 50);
    Stat(target, StatType::Hp, 1000.f);
    const auto before = eng::Random::instance().drawCount();
    target->add_DotHeal(heal);
    Join({target});
    Until(2.f, {target});
    EXPECT_EQ(Hp(target), 1100);
    // A draw for the scatter of the shown numbers would shift the generator's sequence, and with
    // it every later random result of the battle.
    EXPECT_EQ(eng::Random::instance().drawCount(), before);
}

class ImmolationTest : public OverTimeTest {
protected:
    ComponentController* Boss(MonGroupType group) {
        HitUnitOptions o = Monster();
        o.group = group;
        // Enlisted, unlike the caster and target of the base class, so Frames updates the boss
        // without its being named.
        ComponentController* boss = Enlist(MakeUnit(o));
        return boss;
    }
    UnitSkillData* Immolation(float radius, float seconds, int32_t amount, ComponentController* owner) {
        return Line({.cmd = C::immolation, .seconds = seconds, .area = radius}, owner, amount);
    }
};

// A world boss doubles the line's radius, 10 to 20, and the limit itself is outside: 19.9 is hit,
// 20 is not. The monster at 1 shows that the boss's own side is spared.
TEST_F(ImmolationTest, AWorldBossBurnsHeroesInsideTwiceTheRadiusFromTheFirstFrame) {
    ComponentController* boss = Boss(MonGroupType::WorldBoss);
    ComponentController* near = Enlist(MakeUnit(Hero({19.9f, 0.f, 0.f})));
    ComponentController* edge = Enlist(MakeUnit(Hero({20.f, 0.f, 0.f})));
    ComponentController* monster = Enlist(MakeUnit(Monster({1.f, 0.f, 0.f})));
    boss->add_Immolation(Immolation(10.f, 2.5f, 30, boss));
    Frames(1);  // the component joins
    Frames(1);  // its first frame pulses
    EXPECT_EQ(Lost(near), 30);
    EXPECT_EQ(Lost(edge), 0);
    EXPECT_EQ(Lost(monster), 0);
    // The first pulse came at 0.5 s, the others follow at 1.5 and 2.5 s: 3 × 30 = 90. One at 3.5 s
    // would lie beyond the 2.5 s of the line.
    Until(5.f);
    EXPECT_EQ(Lost(near), 90);  // pulses a second apart until the time runs out
    EXPECT_EQ(boss->get_Component(CT::ImmolComponent), nullptr);
}

TEST_F(ImmolationTest, AStageBossReachesFurtherAndALiveEnemyBreakerEndsItWithoutAHit) {
    ComponentController* boss = Boss(MonGroupType::StgBoss);
    ComponentController* hero = Enlist(MakeUnit(Hero({12.9f, 0.f, 0.f})));
    boss->add_Immolation(Immolation(10.f, 5.f, 30, boss));
    Frames(2);
    EXPECT_EQ(Lost(hero), 30);
    const auto* immol = boss->get_Component<ImmolComponent>(CT::ImmolComponent);
    ASSERT_NE(immol, nullptr);
    // For a stage boss the radius of 10 becomes 13, which is why the hero at 12.9 was hit. The
    // pointer must not be used after the Until below, as the component is gone by then.
    EXPECT_FLOAT_EQ(immol->radius(), 13.f);

    // A hero tower's breaker comes within reach.
    ComponentController* tower = Enlist(MakeUnit(Hero({30.f, 0.f, 0.f})));
    // The tower stands at 30, out of reach, so it is the wall at 5 that ends the immolation. This
    // happens before the pulse due at 1.5 s, and the hero's loss stays at 30.
    eng::Object* wall = eng::Object::Create("Breaker", nullptr);
    wall->setTag(TextDataShared::BREAKER);
    wall->transform().setPosition({5.f, 0.f, 0.f});
    wall->AddComponent<eng::SphereCollider>()->radius = 1.f;
    wall->AddComponent<BreakerControl>()->init(tower);
    Until(3.f);
    EXPECT_EQ(Lost(hero), 30);
    EXPECT_EQ(boss->get_Component(CT::ImmolComponent), nullptr);
    eng::Object::DestroyImmediate(wall);
}

TEST_F(ImmolationTest, ALineWithoutARecordStartsNoImmolation) {
    ComponentController* boss = Boss(MonGroupType::Normal);
    // With neither a caster nor an amount, Line leaves the damage record unset. The frame that
    // follows is the one in which a component would have joined.
    boss->add_Immolation(Line({.cmd = C::immolation, .seconds = 3.f, .area = 5.f}));
    Frames(1);
    EXPECT_EQ(boss->get_Component(CT::ImmolComponent), nullptr);
}

}  // namespace
