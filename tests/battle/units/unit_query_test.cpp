// The registry's team and target searches over hand-built units filed straight into its lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/UnitCompare.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitManager.h"
#include "data/context/GameContext.h"
#include "data/rows/HeroTables.h"
#include "data/rows/RowReader.h"
#include "data/wire/Json.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "player/heroes/UnitData.h"
#include "test_support/BareUnit.h"

namespace {

// What a test unit is like; S() is the default, each setter changes one value.
struct Spec {
    eng::Vector3 v_pos = {};
    // With 100 of 100 hit points, the IDLE state and a player's ownership, a default unit is a
    // candidate in each search here that has no further condition. A test therefore spells out
    // only what rules a unit out or ranks it.
    int32_t v_hp = 100;
    int32_t v_maxHp = 100;
    // Attacks start at 0, and get_TargetbyJobHighAttack takes only values above 0. A test that
    // wants an answer by strength has to set one.
    float v_ad = 0.f;
    float v_ap = 0.f;
    AIState v_ai = AIState::IDLE;
    UNIT_OWNER v_owner = UNIT_OWNER::Player;
    JobType v_job = JobType::Tanker;
    // Job and attack type are independent values. S().job(JobType::Dealer) still has the attack
    // type Tanker, so a search by attack type does not see it as a dealer.
    AttackType v_attack = AttackType::Tanker;
    bool v_tower = false;
    // Each setter changes a copy and returns it, so calls can be chained on a temporary, as in
    // S().hp(50).ai(AIState::SPAWN), and a Spec kept in a case table is never altered.
    Spec pos(eng::Vector3 v) const {
        Spec c = *this;
        c.v_pos = v;
        return c;
    }
    Spec hp(int32_t v) const {
        Spec c = *this;
        c.v_hp = v;
        return c;
    }
    Spec maxHp(int32_t v) const {
        Spec c = *this;
        c.v_maxHp = v;
        return c;
    }
    Spec ad(float v) const {
        Spec c = *this;
        c.v_ad = v;
        return c;
    }
    Spec ap(float v) const {
        Spec c = *this;
        c.v_ap = v;
        return c;
    }
    Spec ai(AIState v) const {
        Spec c = *this;
        c.v_ai = v;
        return c;
    }
    Spec owner(UNIT_OWNER v) const {
        Spec c = *this;
        c.v_owner = v;
        return c;
    }
    Spec job(JobType v) const {
        Spec c = *this;
        c.v_job = v;
        return c;
    }
    Spec attack(AttackType v) const {
        Spec c = *this;
        c.v_attack = v;
        return c;
    }
    Spec tower(bool v) const {
        Spec c = *this;
        c.v_tower = v;
        return c;
    }
};
inline Spec S() { return Spec(); }

// Units are put together by hand and pushed straight into the registry's lists, without a pool or
// the factory calls, so a test controls list order as well as values. Order matters because ties
// go to the earlier unit. The lists own the units, while the fixture owns the rows and records
// that the units' components point to.
class UnitQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        eng::Random::instance().Reset();
    }
    // Some tests call this and SetUp by hand between cases, so both must work repeatedly. The
    // lists go first because they own the units, whose components hold plain pointers into rows
    // and records. Freeing those tables first would leave live units pointing at freed memory.
    void TearDown() override {
        UnitManager& reg = UnitManager::instance();
        reg.heroUnitList.clear();
        reg.monUnitList.clear();
        reg.noTouchMonList.clear();
        rows.clear();
        records.clear();
        views.clear();
        made.clear();
        eng::Random::instance().Reset();
        GameContext::current().Fresh();
    }

    UnitManager& reg() { return UnitManager::instance(); }

    // A unit-table row with nothing in it but what the test sets.
    static std::unique_ptr<UnitTableData> BlankRow() {
        JsonValue json;
        JsonParse("[1]", json);
        RowReader reader(json, "UnitTableData");
        return std::make_unique<UnitTableData>(reader);
    }

    // A unit with a model at the position, battle values, a table row for job and attack type, an
    // AI in the given state and a buff controller, filed at the end of the list.
    ComponentController* Add(UnitManager::UnitList& list, TeamType team, const Spec& s) {
        auto unit = UnitShell({.pos = s.v_pos, .team = team});
        ComponentController* u = unit.get();
        u->m_evtHandle = u->m_pObj->AddComponent<UnitEventHandler>();
        views.push_back(u->m_evtHandle);
        // The addresses in views and made stay after a unit is erased. They may then point at
        // nothing and are handed over only as values to look up, so a test must not follow them.
        made.push_back(u);
        u->m_UnitOwner = s.v_owner;
        u->m_bTowerUnit = s.v_tower;
        auto row = BlankRow();
        row->jobType = s.v_job;
        row->attackType = s.v_attack;
        // Records and rows are held by unique_ptr, so growth of the vectors moves the pointers and
        // not the objects. The raw addresses given to the components below stay valid, also after
        // the row is moved into its vector.
        records.push_back(std::make_unique<UnitData>(0, 0));
        DataComponent* data = AddCoreComponents(u, records.back().get(), row.get());
        // Current and maximum hit points are set separately and neither limits the other here.
        // S().hp(50).maxHp(300) gives a unit at a sixth of its health.
        data->m_nCurrentHp = s.v_hp;
        data->MaxHp(s.v_maxHp);
        data->reset_InGameUnitData(StatType::AD, s.v_ad);
        data->reset_InGameUnitData(StatType::AP, s.v_ap);
        rows.push_back(std::move(row));
        // The state is written to the field and not through set_AIState, so a test can start a
        // unit in the middle of spawning or already fallen without whatever else that call does.
        u->aiComponent()->m_aiState = s.v_ai;
        list.push_back(std::move(unit));
        // The returned pointer outlives the move into the list and later growth of it, because
        // only the owning pointer moves. It ends when the unit is erased or the list is cleared.
        return u;
    }
    // The unit's stats component swapped for a new one over the same row, hit points and other
    // values but the attacks given.
    void Restat(ComponentController* u, float ad, float ap) {
        std::unique_ptr<ComponentBase> old = u->componentDic->Take(ComponentType::DataComponent);
        auto* was = static_cast<DataComponent*>(old.get());
        records.push_back(std::make_unique<UnitData>(0, 0));
        // The new component is made while the old one is still alive, so the two are sure to have
        // different addresses. A search that kept the old address can't be right by chance.
        auto data = std::make_unique<DataComponent>(u);
        data->set_UnitData(records.back().get(), was->unitTable());
        data->m_nCurrentHp = was->m_nCurrentHp;
        data->MaxHp(int32_t(was->get_UnitData(StatType::MaxHp)));
        data->reset_InGameUnitData(StatType::AD, ad);
        data->reset_InGameUnitData(StatType::AP, ap);
        // The old component is freed only after its row, hit points and maximum have been read
        // from it, and before the new one is filed. From here on a kept pointer to it is dangling.
        old.reset();
        u->componentDic->Insert(ComponentType::DataComponent, std::move(data));
    }
    ComponentController* Hero(const Spec& s) { return Add(reg().heroUnitList, TeamType::Hero, s); }
    ComponentController* Mon(const Spec& s) { return Add(reg().monUnitList, TeamType::Monster, s); }

    // Files a RecordingComponent under the given type, which is enough for rules that ask only
    // whether a component of that type is present, such as check_Component and check_NoControl.
    static void Give(ComponentController* u, ComponentType type) {
        u->add_Component(type, std::make_unique<RecordingComponent>(u, type));
    }
    static AIComponent* AI(ComponentController* u) { return u->aiComponent(); }

    std::vector<std::unique_ptr<UnitTableData>> rows;
    std::vector<std::unique_ptr<UnitData>> records;
    std::vector<const UnitEventHandler*> views;  // of every unit made, filed or not
    std::vector<const ComponentController*> made;  // every unit made, filed or long gone
};

TEST_F(UnitQueryTest, LowestStatKeepsTheOwnerForLastAndTakesTheEarliestOfATie) {
    // The owner is filed first in each case, so it would win any tie by position. It is still the
    // last resort: at 10% it loses to another unit at 90%, and it is returned only when no other
    // unit qualifies. If the owner is dead too, the answer is null.
    struct Case {
        std::string name;
        std::vector<Spec> others;  // after the owner in the list
        Spec owner;
        int expect;  // index into others, -1 the owner, -2 none
    };
    const std::vector<Case> cases = {
        {"owner alone", {}, S().hp(10), -1},
        {"other higher than the owner", {S().hp(90)}, S().hp(10), 0},
        {"other dead", {S().hp(0)}, S().hp(10), -1},
        {"other spawning", {S().hp(50).ai(AIState::SPAWNCheck)}, S().hp(10), -1},
        {"other a summon", {S().hp(50).owner(UNIT_OWNER::SummonUnit)}, S().hp(10), -1},
        {"owner dead, nobody else", {}, S().hp(0), -2},
        {"tie: the earlier", {S().hp(40), S().hp(40), S().hp(60)}, S().hp(10), 0},
        {"lowest later in the list", {S().hp(70), S().hp(30), S().hp(50)}, S().hp(10), 1},
    };
    for (const Case& c : cases) {
        // Each case starts with empty lists, or units of the case before would join the search.
        TearDown();
        SetUp();
        ComponentController* owner = Hero(c.owner);
        std::vector<ComponentController*> others;
        for (const Spec& s : c.others) others.push_back(Hero(s));
        ComponentController* want = c.expect == -1 ? owner : c.expect == -2 ? nullptr : others[std::size_t(c.expect)];
        EXPECT_EQ(reg().get_StatLowUnit(TeamType::Hero, StatType::HpPer, owner), want) << c.name;
        // The rule NowHpLow_NotMe has to give the same unit as the direct call, including the
        // owner fallback and null.
        EXPECT_EQ(reg().get_SkillTypeCondiUnit(TeamType::Hero, SkillTargetCondi::NowHpLow_NotMe, {}, owner), want)
            << c.name;
    }
}

TEST_F(UnitQueryTest, HighestStatSkipsSummonsAndCopiesButTheRandomPickDoesNot) {
    ComponentController* summon = Mon(S().ad(500.f).owner(UNIT_OWNER::SummonUnit));
    ComponentController* copy = Mon(S().ad(400.f).owner(UNIT_OWNER::UnitCopy));
    ComponentController* first = Mon(S().ad(80.f));
    Mon(S().ad(80.f));
    Mon(S().ad(200.f).ai(AIState::SPAWN));
    // The strongest attacks, 500, 400 and 200, belong to a summon, a copy and a spawning unit,
    // which are all passed over. Two units share the remaining best of 80, and the earlier one is
    // taken.
    EXPECT_EQ(reg().get_StatHighUnit(TeamType::Monster, StatType::AD), first);
    EXPECT_EQ(reg().get_SkillTypeCondiUnit(TeamType::Monster, SkillTargetCondi::ADHigh, {}, nullptr), first);

    // A draw below 30 settles on the candidate it was made for. 12 stops at the summon, the first
    // in the list; below, 30 passes it over and 29 stops at the copy.
    eng::Random::instance().ScriptNext({12});
    EXPECT_EQ(reg().get_RandomUnit(TeamType::Monster), summon);
    eng::Random::instance().ScriptNext({30, 29});
    EXPECT_EQ(reg().get_RandomUnit(TeamType::Monster), copy);
    EXPECT_EQ(eng::Random::instance().scriptedLeft(), 0u);
}

TEST_F(UnitQueryTest, RandomPickDrawsOncePerCandidateAndKeepsTheLast) {
    ComponentController* a = Hero(S());
    Hero(S().hp(0));                    // dead: no draw
    Hero(S().ai(AIState::SPAWNCheck));  // spawning: no draw
    ComponentController* b = Hero(S());
    ComponentController* c = Hero(S());
    // The walk stops at the first draw below 30 and otherwise ends on the last candidate. {30, 29}
    // passes a and stops at b after two draws, while {30, 99, 31} never falls below 30 and so
    // keeps c. The counts also show that the dead and the spawning unit between a and b use up no
    // draw.
    struct Case {
        std::vector<double> draws;
        ComponentController* expect;
        int64_t drawn;
    };
    const std::vector<Case> cases = {
        {{29}, a, 1}, {{0}, a, 1}, {{30, 29}, b, 2}, {{99, 30, 5}, c, 3}, {{30, 99, 31}, c, 3},
    };
    for (const Case& k : cases) {
        eng::Random::instance().Reset();
        for (double d : k.draws) eng::Random::instance().ScriptNext({d});
        EXPECT_EQ(reg().get_RandomUnit(TeamType::Hero), k.expect) << k.draws.front();
        EXPECT_EQ(eng::Random::instance().drawCount(), k.drawn) << k.draws.front();
    }
    // No candidate: nothing drawn.
    eng::Random::instance().Reset();
    EXPECT_EQ(reg().get_RandomUnit(TeamType::Monster), nullptr);
    EXPECT_EQ(eng::Random::instance().drawCount(), 0);
}

TEST_F(UnitQueryTest, NearestUnitIsCloserThan9999AndTheEarliestOfEqualDistances) {
    const eng::Vector3 at{0.f, 0.f, 0.f};
    // The limit is strict: a unit exactly 9999 away is not found, even when it is the only one in
    // the list.
    ComponentController* far = Mon(S().pos(eng::Vector3{9999.f, 0.f, 0.f}));
    EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Monster, at), nullptr);
    EXPECT_EQ(reg().get_NearTargetUnitNotAttachCom(TeamType::Monster, at), nullptr);
    EXPECT_EQ(reg().get_NearTargetbyJob(TeamType::Monster, JobType::Tanker, at), nullptr);
    ComponentController* justIn = Mon(S().pos(eng::Vector3{0.f, 9998.f, 0.f}));
    EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Monster, at), justIn);
    // All three axes count.
    ComponentController* near1 = Mon(S().pos(eng::Vector3{0.f, 0.f, 20.f}));
    // Both units are 20 away on different axes, so list order alone decides, and the second is
    // returned only when the first is the one to ignore.
    ComponentController* near2 = Mon(S().pos(eng::Vector3{20.f, 0.f, 0.f}));
    EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Monster, at), near1);
    EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Monster, at, near1), near2);
    // The no-touch list is never searched, however near.
    Add(reg().noTouchMonList, TeamType::Monster, S().pos(eng::Vector3{1.f, 0.f, 0.f}));
    EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Monster, at), near1);
    EXPECT_EQ(reg().get_NearTargetUnit(TeamType::HeroAI, at),
              near1);  // any side but Hero: monsters
    EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Hero, at), nullptr);
    (void)far;
}

TEST_F(UnitQueryTest, InvisibleUnitsAreSkippedOnlyByTheTargetableSearches) {
    const eng::Vector3 at{};
    // The hidden unit is nearer than the stasis unit, which is nearer than the one in plain sight:
    // 5, 6 and 50. A search that wrongly accepts an untargetable unit therefore gives a different
    // answer.
    ComponentController* hidden =
        Mon(S().pos(eng::Vector3{5.f, 0.f, 0.f}).job(JobType::Dealer).attack(AttackType::LongDealer));
    hidden->add_Component(ComponentType::InvisibleComponent, std::make_unique<InvisibleComponent>(hidden, 9999.f));
    ComponentController* stasis = Mon(S().pos(eng::Vector3{6.f, 0.f, 0.f}).ai(AIState::Zhonya).job(JobType::Dealer));
    ComponentController* seen =
        Mon(S().pos(eng::Vector3{50.f, 0.f, 0.f}).job(JobType::Tanker).attack(AttackType::Tanker));
    EXPECT_FALSE(hidden->tagetCheckOn());
    EXPECT_FALSE(stasis->tagetCheckOn());
    EXPECT_TRUE(seen->tagetCheckOn());

    EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Monster, at), seen);
    EXPECT_EQ(reg().get_NearTargetUnitNotAttachCom(TeamType::Monster, at), seen);
    // The searches by kind ask only that a unit is alive, so invisibility at distance 5 does not
    // rule it out. For Dealer it also beats the stasis unit at 6.
    EXPECT_EQ(reg().get_NearTargetbyAttackType(TeamType::Monster, AttackType::LongDealer, at), hidden);
    EXPECT_EQ(reg().get_NearTargetbyJob(TeamType::Monster, JobType::Dealer, at), hidden);
    // Nobody of that kind: the nearest targetable unit.
    EXPECT_EQ(reg().get_NearTargetbyAttackType(TeamType::Monster, AttackType::Healer, at), seen);
    EXPECT_EQ(reg().get_NearTargetbyJob(TeamType::Monster, JobType::Supporter, at), seen);
    // A dead unit of the kind is no answer either.
    hidden->dataComponent()->m_nCurrentHp = 0;
    EXPECT_EQ(reg().get_NearTargetbyAttackType(TeamType::Monster, AttackType::LongDealer, at), seen);

    Give(seen, ComponentType::AttachMonComponent);
    // The only targetable unit now carries the excluded component. This search has no fallback and
    // gives null, while the plain nearest search still finds the unit.
    EXPECT_EQ(reg().get_NearTargetUnitNotAttachCom(TeamType::Monster, at), nullptr);
    EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Monster, at), seen);
}

TEST_F(UnitQueryTest, HighestAttackOfAJobFallsBackToTheNearestWhenEveryoneIsAtZero) {
    const eng::Vector3 at{};
    ComponentController* nearest = Hero(S().pos(eng::Vector3{10.f, 0.f, 0.f}).job(JobType::Tanker));
    ComponentController* dealer1 = Hero(S().pos(eng::Vector3{40.f, 0.f, 0.f}).ad(0.f).job(JobType::Dealer));
    ComponentController* dealer2 = Hero(S().pos(eng::Vector3{30.f, 0.f, 0.f}).ad(0.f).job(JobType::Dealer));
    // Both dealers have attack 0, so neither counts as strongest. The fallback ignores the job as
    // well and takes the tanker at 10.
    EXPECT_EQ(reg().get_TargetbyJobHighAttack(TeamType::Hero, JobType::Dealer, StatType::AD, at), nearest);
    dealer1->reset_InGameUnitData(StatType::AD, 5.f);
    dealer2->reset_InGameUnitData(StatType::AD, 5.f);
    // At 5 each the earlier dealer wins although the other is nearer, at 30 against 40. Distance
    // plays no part until the fallback.
    EXPECT_EQ(reg().get_TargetbyJobHighAttack(TeamType::Hero, JobType::Dealer, StatType::AD, at), dealer1);
    dealer2->reset_InGameUnitData(StatType::AD, 6.f);
    EXPECT_EQ(reg().get_TargetbyJobHighAttack(TeamType::Hero, JobType::Dealer, StatType::AD, at), dealer2);
    dealer2->add_Component(ComponentType::InvisibleComponent, std::make_unique<InvisibleComponent>(dealer2, 1.f));
    // Unlike the nearest search by job, this one needs a targetable unit, so the invisible dealer
    // with 6 gives way to the one with 5.
    EXPECT_EQ(reg().get_TargetbyJobHighAttack(TeamType::Hero, JobType::Dealer, StatType::AD, at), dealer1);
}

// Crowds of random units (dead, spawning, invisible, in stasis, of every job and attack type,
// on a coarse lattice so that equal distances and equal attacks are common): every target search
// gives what a plain walk of the whole list, testing each unit fully before its distance or
// attack, gives, the earliest of a tie included.
TEST_F(UnitQueryTest, TargetSearchesEqualAPlainWalkOverRandomCrowds) {
    // The fixed seed makes each run build the same crowds, so a failure can be repeated from the
    // crowd number and point in its trace. Adding or removing a pick changes all the draws after
    // it.
    std::mt19937 rng(46);
    // Gives 0 to n - 1. n must be above 0, since the remainder by zero is undefined.
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    const JobType jobs[] = {JobType::Tanker, JobType::Dealer, JobType::Supporter};
    const AttackType attacks[] = {AttackType::Tanker, AttackType::LongDealer, AttackType::Healer};
    const AIState states[] = {AIState::IDLE, AIState::MOVE, AIState::ATTACK, AIState::TombStone, AIState::SPAWNCheck,
                              AIState::Zhonya, AIState::SPAWN};
    auto targetable = [](const ComponentController& u) { return u.check_UnitLive() && u.tagetCheckOn(); };
    auto plainNearest = [&](const eng::Vector3& at, auto pass) {
        ComponentController* best = nullptr;
        // Starting at 9999 and replacing only on a strictly smaller distance gives both rules of
        // the searches at once: the limit itself is out, and the earliest of equal distances
        // stays.
        float bestDis = 9999.f;
        for (const auto& p : reg().monUnitList) {
            if (!pass(*p)) continue;
            const float dis = eng::Vector3::Distance(p->get_Pos(), at);
            if (dis < bestDis) {
                bestDis = dis;
                best = p.get();
            }
        }
        return best;
    };
    int answered = 0;
    for (int crowd = 0; crowd < 6; ++crowd) {
        TearDown();
        SetUp();
        // Crowds grow from 20 to 220 units on 81 lattice points, so the larger ones must have
        // several units on the same point.
        const int n = 20 + 40 * crowd;
        for (int i = 0; i < n; ++i) {
            Spec s = S().pos(eng::Vector3{float(pick(9)) * 2.f, 0.f, float(pick(9)) * 2.f})
                         .job(jobs[pick(3)])
                         .attack(attacks[pick(3)])
                         .ad(float(pick(4)))
                         .ap(float(pick(4)))
                         .hp(pick(5) == 0 ? 0 : 100)
                         .ai(pick(3) == 0 ? states[pick(7)] : AIState::IDLE);
            ComponentController* u = Mon(s);
            if (pick(6) == 0) u->add_Component(ComponentType::InvisibleComponent, std::make_unique<InvisibleComponent>(u, 9999.f));
            if (pick(6) == 0) Give(u, ComponentType::AttachMonComponent);
        }
        for (int look = 0; look < 20; ++look) {
            const eng::Vector3 at{float(pick(17)), 0.f, float(pick(17))};
            SCOPED_TRACE(testing::Message() << "crowd " << crowd << " at " << at.x << " " << at.z);
            ComponentController* nearest = plainNearest(at, targetable);
            EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Monster, at), nearest);
            // The ignored unit is drawn from the whole list, so it may be dead or hidden, and then
            // ignoring it must change nothing.
            ComponentController* ignored = reg().monUnitList[std::size_t(pick(n))].get();
            EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Monster, at, ignored),
                      plainNearest(at, [&](const ComponentController& u) { return &u != ignored && targetable(u); }));
            EXPECT_EQ(reg().get_NearTargetUnitNotAttachCom(TeamType::Monster, at),
                      plainNearest(at, [&](const ComponentController& u) {
                          return targetable(u) && !u.check_Component(ComponentType::AttachMonComponent);
                      }));
            for (const AttackType attack : attacks) {
                // Only life is tested for the kind, while the fallback is the nearest targetable
                // unit. Using one test for both would disagree with the registry wherever an
                // invisible or stasis unit of the kind is near.
                ComponentController* want = plainNearest(at, [&](const ComponentController& u) {
                    return u.get_UnitTable()->attackType == attack && u.check_UnitLive();
                });
                EXPECT_EQ(reg().get_NearTargetbyAttackType(TeamType::Monster, attack, at), want ? want : nearest);
            }
            for (const JobType job : jobs) {
                ComponentController* want = plainNearest(at, [&](const ComponentController& u) {
                    return u.get_UnitTable()->jobType == job && u.check_UnitLive();
                });
                EXPECT_EQ(reg().get_NearTargetbyJob(TeamType::Monster, job, at), want ? want : nearest);
                for (const StatType stat : {StatType::AD, StatType::AP}) {
                    ComponentController* strongest = nullptr;
                    // Starting from 0 with a strict comparison leaves out units without attack and
                    // keeps the earliest of equal ones. A job whose units are all at 0 ends with
                    // no strongest and takes the nearest.
                    float most = 0.f;
                    for (const auto& p : reg().monUnitList) {
                        if (!targetable(*p) || p->get_UnitTable()->jobType != job) continue;
                        if (p->get_UnitData(stat) > most) {
                            most = p->get_UnitData(stat);
                            strongest = p.get();
                        }
                    }
                    EXPECT_EQ(reg().get_TargetbyJobHighAttack(TeamType::Monster, job, stat, at),
                              strongest ? strongest : nearest);
                }
            }
            if (nearest) ++answered;
        }
    }
    // Of the 120 points asked, more than 100 must have a targetable unit, or the comparisons would
    // mostly be null against null.
    EXPECT_GT(answered, 100);
}

// The registry's search mode as it was before a test that switches it.
struct SearchModeGuard {
    // The mode is static and shared by all tests in the process. Restoring it in the destructor
    // also covers a test that leaves early through a failed assertion.
    UnitManager::SearchMode was = UnitManager::searchMode;
    ~SearchModeGuard() { UnitManager::searchMode = was; }
};

// Between two searches the grid reads again only the units the engine says moved: a unit that
// was off the plane and comes back onto it, and a unit whose move has since fallen out of the
// engine's record behind more than it holds of other moves (all inside the crowd), are found
// where they went, as the walk finds them.
TEST_F(UnitQueryTest, EveryMoveSinceTheLastSearchIsSeen) {
    SearchModeGuard guard;
    // The nine units stand at 0, 4 and 8 on x and z, filed row by row, so index 4 is the one at
    // (4, 0, 4) and index 0 the one at the origin.
    std::vector<ComponentController*> units;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) units.push_back(Mon(S().pos(eng::Vector3{4.f * float(x), 0.f, 4.f * float(z)})));
    // The walk reads each unit afresh and gives the expected answer, then the grid answers the
    // same question. The positions the grid keeps from this call are what the next call must bring
    // up to date.
    auto nearest = [&](const eng::Vector3& at) {
        UnitManager::searchMode = UnitManager::SearchMode::Walk;
        ComponentController* walked = reg().get_NearTargetUnit(TeamType::Monster, at);
        UnitManager::searchMode = UnitManager::SearchMode::Grid;
        EXPECT_EQ(reg().get_NearTargetUnit(TeamType::Monster, at), walked) << at.x << " " << at.z;
        return walked;
    };
    ComponentController* centre = units[4];
    // This first search makes the grid take in the starting positions. Without it the moves below
    // would be part of the first reading and would prove nothing.
    nearest({1.f, 0.f, 1.f});
    // An infinite distance is never below the limit, so the unit can't be the answer while it is
    // out there.
    centre->m_transform->setPosition({std::numeric_limits<float>::infinity(), 0.f, 0.f});
    EXPECT_NE(nearest({4.f, 0.f, 4.5f}), centre);
    centre->m_transform->setPosition({4.f, 0.f, 4.5f});
    EXPECT_EQ(nearest({4.f, 0.f, 4.5f}), centre);

    ComponentController* corner = units[0];
    corner->m_transform->setPosition({7.f, 0.f, 7.f});
    // The loop runs once more than the record has room for, so the corner's move can no longer be
    // read from it. The grid has to notice that its record is incomplete and not rely on the
    // entries left.
    for (std::size_t k = 0; k <= eng::Transform::kMoveLog; ++k) {
        // The two movers take turns at each other's place, which keeps them within the crowd and
        // away from the corner's new spot.
        ComponentController* mover = units[1 + k % 2];
        mover->m_transform->setPosition(units[2 - k % 2]->get_Pos());
        mover->get_Pos();
    }
    // The corner stands exactly on the asked point. If its move were missed, the unit at (8, 0,
    // 8), about 1.41 away, would be given instead.
    EXPECT_EQ(nearest({7.f, 0.f, 7.f}), corner);
}

// The nearest searches answer from a grid of kept positions: on crowds that keep changing between
// searches (units placed by the battle, their transforms set directly, turned, hung under a pivot
// that moves, turns and grows, killed, revived, added, removed, parked at the edge of the 9999
// limit, several moved at once, more than the engine's record of moves holds) every search gives,
// unit for unit, what the walk over the whole list gives. Positions sit on a lattice, so equal
// distances across cells are common, and the asked points fall inside and far outside the crowd.
TEST_F(UnitQueryTest, NearestSearchesThroughTheGridEqualTheWholeWalkWhileTheCrowdChanges) {
    SearchModeGuard guard;
    std::mt19937 rng(47);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    const JobType jobs[] = {JobType::Tanker, JobType::Dealer, JobType::Supporter};
    const AttackType attacks[] = {AttackType::Tanker, AttackType::LongDealer, AttackType::Healer};
    // Lattice steps from a packed crowd to one spread wider than the limit.
    const float steps[] = {0.5f, 1.2f, 3.f, 40.f, 2500.f};
    int compared = 0, found = 0;
    for (int crowd = 0; crowd < 10; ++crowd) {
        TearDown();
        SetUp();
        // Ten crowds over five steps use each step twice, first with 5 to 44 units and then with 5
        // to 304.
        const float step = steps[crowd % 5];
        const int side = 4 + pick(14);
        // Positions are centred near the origin: with a side of 4 the steps run from -2 to 1. At a
        // step of 2500 and a side of 17 they reach 20000, well past the 9999 limit. About one unit
        // in three draws a height, of 0 to 2 steps.
        auto lattice = [&] {
            return eng::Vector3{float(pick(side) - side / 2) * step, float(pick(3) == 0 ? pick(3) : 0) * step,
                                float(pick(side) - side / 2) * step};
        };
        auto someUnit = [&] {
            // Attacks of a few values: equal strongest units are common, and a job all at 0 too.
            return S()
                .pos(lattice())
                .job(jobs[pick(3)])
                .attack(attacks[pick(3)])
                .hp(pick(6) == 0 ? 0 : 100)
                .ad(float(pick(3)))
                .ap(float(pick(3)));
        };
        eng::Object* pivot = eng::Object::Create("Pivot");
        const int n = 5 + pick(crowd < 5 ? 40 : 300);
        for (int i = 0; i < n; ++i) (pick(2) ? Mon(someUnit()) : Hero(someUnit()));
        // An empty list gives null before any draw, because pick(0) must not be called. Erasing
        // can empty a list at any round, so the changes below check u first.
        auto anyUnit = [&](UnitManager::UnitList& list) -> ComponentController* {
            return list.empty() ? nullptr : list[std::size_t(pick(int(list.size())))].get();
        };
        std::optional<eng::Vector3> lookAt;
        for (int round = 0; round < 40; ++round) {
            UnitManager::UnitList& list = pick(2) ? reg().monUnitList : reg().heroUnitList;
            ComponentController* u = anyUnit(list);
            // Each round makes one kind of change and then asks four times, so a change the grid
            // missed shows up before many others can hide it.
            switch (pick(14)) {
                case 0:
                    if (u) u->set_Pos(lattice());
                    break;
                case 1:
                    // Moved as a navigation step or a skill moves a unit, telling the registry nothing.
                    if (u) u->m_transform->setPosition(lattice());
                    break;
                case 6:
                    // A turn of its own leaves the unit where it stands; one under the pivot, not.
                    if (u) u->m_transform->Rotate(eng::Vector3{0.f, float(15 * (1 + pick(20))), 0.f});
                    if (u && pick(2)) u->m_transform->SetParent(&pivot->transform(), pick(2) == 0);
                    break;
                case 7:
                    // Units hung under the pivot change place here without any call on the units
                    // themselves.
                    pivot->transform().Rotate(eng::Vector3{0.f, float(15 * (1 + pick(20))), 0.f});
                    break;
                case 8:
                    if (pick(2))
                        pivot->transform().setPosition(lattice());
                    else
                        pivot->transform().setLocalScale(eng::Vector3::one() * float(1 + pick(3)));
                    break;
                case 2:
                    // The stats component may be gone, since another change releases a unit's
                    // parts and leaves it listed. Living units go to 0 hit points and dead ones
                    // back to 100.
                    if (u && u->dataComponent()) u->dataComponent()->m_nCurrentHp = u->dataComponent()->m_nCurrentHp > 0 ? 0 : 100;
                    break;
                case 3: (&list == &reg().monUnitList ? Mon(someUnit()) : Hero(someUnit())); break;
                case 4:
                    // Erasing destroys the unit, while its address stays in views and made and is
                    // still asked about later.
                    if (!list.empty()) list.erase(list.begin() + pick(int(list.size())));
                    break;
                case 5:
                    // At the limit and just inside it, along an axis from the origin.
                    if (u) u->set_Pos(eng::Vector3{pick(2) ? 9999.f : 9998.99f, 0.f, 0.f});
                    break;
                case 9:
                    // New attacks: in place, or on a new stats component (the old one freed).
                    if (!u || !u->dataComponent()) {
                    } else if (pick(2)) {
                        u->dataComponent()->reset_InGameUnitData(StatType::AD, float(pick(4)));
                        u->dataComponent()->reset_InGameUnitData(StatType::AP, float(pick(4)));
                    } else {
                        // The other way of setting new attacks replaces the whole component, so an
                        // attack read through a kept pointer to the old one would come from freed
                        // memory.
                        Restat(u, float(pick(4)), float(pick(4)));
                    }
                    break;
                case 10:
                    // Its parts released while it stays listed, as a unit's end begins.
                    if (u && pick(4) == 0) u->release_Component();
                    break;
                case 12:
                    // Handed to the other side's list whole, nothing made or freed.
                    if (u) {
                        UnitManager::UnitList& other = &list == &reg().monUnitList ? reg().heroUnitList : reg().monUnitList;
                        const auto at = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == u; });
                        // The move leaves an empty pointer in the old list, and the erase directly
                        // after removes it before a search can walk over it. The iterator is still
                        // valid because the push goes to a different list.
                        other.push_back(std::move(*at));
                        list.erase(at);
                    }
                    break;
                case 11:
                    // Another unit's view, as a model lent again while its last unit stays listed
                    // (a unit is given its view with its model, which the registry is told of).
                    if (ComponentController* other = anyUnit(pick(2) ? reg().monUnitList : reg().heroUnitList); u && other) {
                        u->m_evtHandle = other->m_evtHandle;
                        // The view is written straight to the field, so the registry has to be
                        // told by hand. Two listed units may now share one view, and both modes
                        // must settle on the same one.
                        UnitManager::noteUnitModel();
                    }
                    break;
                case 13:
                    // One unit moved, then others, each read again as the battle reads them: a few
                    // moves, or more than the engine keeps a record of; now and then one off the
                    // finite plane, or back onto it. The first search looks where the first went.
                    if (u) {
                        const float inf = std::numeric_limits<float>::infinity();
                        // About one place in thirty is off the finite plane, so units leave it and
                        // come back within the same run of moves.
                        auto place = [&] { return pick(30) ? lattice() : eng::Vector3{inf, 0.f, 0.f}; };
                        // The new place is another lattice point or half the old position, which
                        // can fall between lattice points.
                        u->m_transform->setPosition(pick(2) ? lattice() : u->get_Pos() * 0.5f);
                        lookAt = u->get_Pos();
                        // Two times in three only 1 to 5 moves follow, and otherwise at least as
                        // many as the record holds, so both a short catch-up and an overflowing
                        // record are met.
                        const int moves = pick(3) ? 1 + pick(5) : int(eng::Transform::kMoveLog) + pick(40);
                        for (int k = 0; k < moves; ++k)
                            if (ComponentController* m = anyUnit(list); m && m != u) {
                                // The first unit is left out of the later moves, so its own move
                                // stays the oldest and is the first to drop out of a full record.
                                m->m_transform->setPosition(place());
                                m->get_Pos();
                            }
                    }
                    break;
                default: break;
            }
            for (int look = 0; look < 4; ++look) {
                eng::Vector3 at = lattice();
                // The remembered place is used for one look only and cleared in the same step, so
                // later rounds do not go on asking about an old position.
                if (look == 0 && lookAt) at = *std::exchange(lookAt, std::nullopt);
                // Thirty times the lattice position plus a shift of 0.5 puts most of these points
                // beyond the edge of the crowd, where a search has to look far from the asked
                // point before it meets a unit.
                if (look == 3) at = eng::Vector3{at.x * 30.f + 0.5f, 0.f, at.z * 30.f};  // far outside
                if (look == 2 && pick(2)) at = eng::Vector3{};
                const TeamType team = pick(2) ? TeamType::Monster : TeamType::Hero;
                ComponentController* ignored = anyUnit(reg().listOf(team));
                const AttackType attack = attacks[pick(3)];
                const JobType job = jobs[pick(3)];
                // Any unit's view, listed or long gone.
                const UnitEventHandler* view = views.empty() ? nullptr : views[std::size_t(pick(int(views.size())))];
                const ComponentController* someone = made.empty() ? nullptr : made[std::size_t(pick(int(made.size())))];
                // All random choices are made before this runs, so both calls ask exactly the same
                // questions. The last entry turns the yes or no of isListed into a pointer so that
                // it fits the list of answers.
                auto searches = [&] {
                    return std::vector<ComponentController*>{
                        reg().get_NearTargetUnit(team, at),
                        reg().get_NearTargetUnit(team, at, ignored),
                        reg().get_NearTargetUnitNotAttachCom(team, at),
                        reg().get_NearTargetbyAttackType(team, attack, at),
                        reg().get_NearTargetbyJob(team, job, at),
                        reg().get_TargetbyJobHighAttack(team, job, StatType::AD, at),
                        reg().get_TargetbyJobHighAttack(team, job, StatType::AP, at),
                        reg().unitOfView(view),
                        reg().isListed(someone) ? ignored : nullptr,
                    };
                };
                // The walk goes first and is the reference. Nothing in the battle changes between
                // the two runs, so any difference comes from the mode alone.
                UnitManager::searchMode = UnitManager::SearchMode::Walk;
                const std::vector<ComponentController*> walked = searches();
                UnitManager::searchMode = UnitManager::SearchMode::Grid;
                EXPECT_EQ(searches(), walked) << "crowd " << crowd << " round " << round << " look " << look << " at "
                                              << at.x << " " << at.y << " " << at.z;
                ++compared;
                if (walked.front()) ++found;
            }
        }
    }
    // The crowds leave most searches something to find.
    EXPECT_GT(found, compared / 2);
}

TEST_F(UnitQueryTest, SkillSendSide) {
    struct Case {
        bool hero;
        SkillTarget target;
        TeamType expect;
    };
    const Case cases[] = {
        {true, SkillTarget::MyTeam, TeamType::Hero},       {false, SkillTarget::MyTeam, TeamType::Monster},
        {true, SkillTarget::EnemyTeam, TeamType::Monster}, {false, SkillTarget::EnemyTeam, TeamType::Hero},
        {true, SkillTarget::All, TeamType::Monster},       {false, SkillTarget::All, TeamType::Hero},
        {true, SkillTarget::None, TeamType::Monster},      {false, SkillTarget::None, TeamType::Hero},
    };
    for (const Case& c : cases) {
        // MyTeam is the only one of these targets that stays on the sender's side. All and None
        // both go to the opposing side, just as EnemyTeam does.
        EXPECT_EQ(UnitManager::get_SkillSendTeamType(c.hero, c.target), c.expect) << c.hero << int(c.target);
        UnitManager::UnitList& want = c.expect == TeamType::Hero ? reg().heroUnitList : reg().monUnitList;
        // The addresses are compared because the call must return the registry's own list and not
        // a copy with equal contents.
        EXPECT_EQ(&reg().get_SkillSendTeamList(c.hero, c.target), &want);
    }
}

TEST_F(UnitQueryTest, ControlledUnitIsFoundAliveOrDeadButNeverASummon) {
    ComponentController* free = Hero(S());
    ComponentController* summon = Hero(S().owner(UNIT_OWNER::SummonUnit));
    ComponentController* dead = Hero(S().hp(0).ai(AIState::TombStone));
    ComponentController* bound = Hero(S());
    EXPECT_EQ(reg().get_NoControlUnit(TeamType::Hero), nullptr);
    Give(summon, ComponentType::StunComponent);
    EXPECT_EQ(reg().get_NoControlUnit(TeamType::Hero), nullptr);
    bound->get_Component<BuffController>(ComponentType::BuffControllerComponent)->m_fBindingTime = 0.5f;
    EXPECT_EQ(reg().get_NoControlUnit(TeamType::Hero), bound);
    Give(dead, ComponentType::StunComponent);
    // The dead unit was filed before the bound one, so once it is stunned it is the first match.
    // Being alive is not asked for.
    EXPECT_EQ(reg().get_NoControlUnit(TeamType::Hero), dead);
    EXPECT_EQ(reg().get_SkillTypeCondiUnit(TeamType::Hero, SkillTargetCondi::NoControl, {}, nullptr), dead);
    (void)free;

    // Every kind of control counts; binding only above 0.1 s; other run-time components do not.
    const ComponentType controls[] = {
        ComponentType::StunComponent,   ComponentType::AttachMonComponent, ComponentType::SilenceComponent,
        ComponentType::BlindComponent,  ComponentType::MezComponent,       ComponentType::AngryComponent,
        ComponentType::ChangeComponent, ComponentType::TimeBombComponent,  ComponentType::InterruptComponent,
    };
    for (ComponentType t : controls) {
        ComponentController* u = Mon(S());
        Give(u, t);
        EXPECT_TRUE(u->check_NoControl()) << int(t);
    }
    ComponentController* other = Mon(S());
    Give(other, ComponentType::InvisibleComponent);
    Give(other, ComponentType::DotComponent);
    // A binding time of exactly 0.1 is not enough, so the comparison is strict.
    other->get_Component<BuffController>(ComponentType::BuffControllerComponent)->m_fBindingTime = 0.1f;
    EXPECT_FALSE(other->check_NoControl());
}

TEST_F(UnitQueryTest, RuleDispatchAndFarthestUnit) {
    const eng::Vector3 at{};
    ComponentController* a = Mon(S().pos(eng::Vector3{10.f, 0.f, 0.f}).hp(50).maxHp(300).ad(10.f).ap(90.f));
    ComponentController* b = Mon(S().pos(eng::Vector3{-90.f, 0.f, 0.f}).hp(90).maxHp(100).ad(70.f).ap(20.f));
    ComponentController* c = Mon(S().pos(eng::Vector3{0.f, 0.f, 90.f}).hp(20).maxHp(200).ad(70.f).ap(5.f));
    // HpLow and HpHigh rank by maximum: b has 100 and a has 300. NowHpLow ranks by what is left,
    // and c is lowest with 20 of 200. For ADHigh b and c tie at 70, and for LongRange at 90, and
    // both go to b, the earlier. Rules without a search of this kind give null, as does a value
    // outside the list.
    struct Case {
        SkillTargetCondi condi;
        ComponentController* expect;
    };
    const Case cases[] = {
        {SkillTargetCondi::HpLow, b},
        {SkillTargetCondi::HpHigh, a},
        {SkillTargetCondi::ADLow, a},
        {SkillTargetCondi::ADHigh, b},
        {SkillTargetCondi::APLow, c},
        {SkillTargetCondi::ApHigh, a},
        {SkillTargetCondi::NowHpLow, c},
        {SkillTargetCondi::LongRange, b},
        {SkillTargetCondi::None, nullptr},
        {SkillTargetCondi::CurrentTarget, nullptr},
        {SkillTargetCondi::All, nullptr},
        {SkillTargetCondi::Totem, nullptr},
        {SkillTargetCondi::Die, nullptr},
        {SkillTargetCondi::NowHpLow_Mem_2, nullptr},
        {static_cast<SkillTargetCondi>(77), nullptr},
    };
    for (const Case& k : cases)
        EXPECT_EQ(reg().get_SkillTypeCondiUnit(TeamType::Monster, k.condi, at, nullptr), k.expect) << int(k.condi);
    // The farthest from another point; a tie keeps the earlier.
    EXPECT_EQ(reg().get_LongRangeUnit(TeamType::Monster, {-90.f, 0.f, 90.f}), a);
    // Here a is about 57 away, c about 63.6 and b about 142.3.
    EXPECT_EQ(reg().get_LongRangeUnit(TeamType::Monster, {45.f, 0.f, 45.f}), b);
}

TEST_F(UnitQueryTest, WhoTargetsAUnitCountsDeadAttackersToo) {
    ComponentController* me = Hero(S());
    ComponentController* m1 = Mon(S());
    ComponentController* m2 = Mon(S().hp(0));
    Mon(S());
    ComponentController* m4 = Mon(S());
    AI(m1)->m_targetUnitCon = me;
    AI(m2)->m_targetUnitCon = me;
    AI(m4)->m_targetUnitCon = me;
    // Three of the four monsters aim at the unit, and the dead one is counted with the others. The
    // list below keeps them in list order.
    EXPECT_EQ(reg().get_TargetMeUnitNum(me, TeamType::Monster), 3);
    EXPECT_EQ(reg().get_TargetMeUnitList(me, TeamType::Monster), (std::vector<ComponentController*>{m1, m2, m4}));
    EXPECT_EQ(reg().get_TargetMeUnitNum(me, TeamType::Hero), 0);
    // Nobody is the target of "no unit", although most units have none.
    EXPECT_EQ(reg().get_TargetMeUnitNum(nullptr, TeamType::Monster), 0);
    EXPECT_TRUE(reg().get_TargetMeUnitList(nullptr, TeamType::Monster).empty());
}

TEST_F(UnitQueryTest, TouchedCapsuleMapsBackToItsUnit) {
    // The capsule sits on a child object, as the searches compare the touched object with the
    // capsule's own object. The child is returned because that is what a touch would report.
    auto capsuleOf = [](ComponentController* u) {
        eng::Object* body = eng::Object::Create("Body", u->m_pObj);
        auto* c = body->AddComponent<eng::CharacterController>();
        u->set_UnitCapsule(c);
        return body;
    };
    ComponentController* tower = Hero(S().tower(true));
    ComponentController* copy = Hero(S().owner(UNIT_OWNER::UnitCopy));
    ComponentController* summon = Hero(S().owner(UNIT_OWNER::SummonUnit));
    ComponentController* mon = Mon(S());
    eng::Object* towerBody = capsuleOf(tower);
    eng::Object* copyBody = capsuleOf(copy);
    eng::Object* summonBody = capsuleOf(summon);
    eng::Object* monBody = capsuleOf(mon);
    // A tower and a copy can't be picked on the hero side even through their own capsules, while a
    // summon can.
    EXPECT_EQ(reg().get_CompareHeroChar(towerBody), nullptr);
    EXPECT_EQ(reg().get_CompareHeroChar(copyBody), nullptr);
    EXPECT_EQ(reg().get_CompareHeroChar(summonBody), summon);
    EXPECT_EQ(reg().get_CompareHeroChar(monBody), nullptr);
    EXPECT_EQ(reg().get_CompareMonsterChar(monBody), mon);
    EXPECT_EQ(reg().get_CompareMonsterChar(summon->m_pObj),
              nullptr);  // the model is not the capsule's object
    EXPECT_EQ(reg().get_CompareHeroChar(nullptr), nullptr);
    EXPECT_EQ(reg().get_CompareMonsterChar(nullptr), nullptr);
}

TEST_F(UnitQueryTest, HpSortPutsDeadAndMissingUnitsLast) {
    ComponentController* dead = Hero(S().hp(0));
    ComponentController* high = Hero(S().hp(80));
    ComponentController* tomb = Hero(S().hp(5).ai(AIState::TombStone));  // HP left, but not live
    ComponentController* low = Hero(S().hp(20));
    ComponentController* mid = Hero(S().hp(50));
    // The tombstone unit has the fewest hit points above 0, so sorting by hit points alone would
    // put it before the live units.
    std::vector<ComponentController*> v{dead, nullptr, high, tomb, low, mid};
    std::stable_sort(v.begin(), v.end(), ComponentControllHPSort());
    EXPECT_EQ(std::vector<ComponentController*>(v.begin(), v.begin() + 3),
              (std::vector<ComponentController*>{low, mid, high}));
    // Units that are not live rank as equal to each other and to null, so only their place behind
    // the live ones is fixed, not a particular order among them.
    for (std::size_t i = 3; i < v.size(); ++i) EXPECT_TRUE(!v[i] || !v[i]->check_UnitLive());
    // Equality among the units that are not live must hold in both directions, or the sort would
    // be given an ordering that contradicts itself, which is undefined behaviour.
    EXPECT_EQ(ComponentControllHPSort::Compare(dead, tomb), 0);
    EXPECT_EQ(ComponentControllHPSort::Compare(dead, nullptr), 0);
    EXPECT_LT(ComponentControllHPSort::Compare(high, dead), 0);
    EXPECT_GT(ComponentControllHPSort::Compare(nullptr, low), 0);

    std::vector<eng::RaycastHit> hits(3);
    hits[0].distance = 7.f;
    hits[1].distance = 2.f;
    hits[2].distance = 4.5f;
    // The same object serves the sort as a less-than test and gives a three-way result through
    // Compare, which must be 0 for a hit against itself.
    std::sort(hits.begin(), hits.end(), CompareClass::m_RayHitDisCompare);
    EXPECT_EQ(hits[0].distance, 2.f);
    EXPECT_EQ(hits[2].distance, 7.f);
    EXPECT_EQ(CompareClass::m_RayHitDisCompare.Compare(hits[1], hits[1]), 0);
}

}  // namespace
