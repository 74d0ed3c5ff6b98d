// The unit AI on units built the way the battle builds them: the guarded state change and its
// entry actions, the hold-position order, the hit reaction cut short, the target search and its
// timer, taunts, orders, the drag order's pause, wave monsters walking in, round start, the
// tombstone step and the target-choice highlight.
#include "UnitBuildFixture.h"

#include "battle/flow/fx/CameraManager.h"
#include "battle/units/SpawnComponent.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/StateLooks.h"
#include "engine/Physics.h"
#include "social/guild/GuildManager.h"

namespace {

// A component of any run-time type that does nothing (a control effect present on the unit).
class Present : public ComponentBase {
public:
    // The type is set in the body, after the base constructor, so this one class can be filed as a
    // stun, an attachment or another kind. With the overrides empty, a test that adds one sees the
    // effect of its presence alone.
    Present(ComponentController* owner, ComponentType type) : ComponentBase(owner) { m_ComponentType = type; }
    void Update() override {}
    void init() override {}
    void destroy() override {}
    void InitRound() override {}
};

// Cases share this pattern: Hero or Mon makes units from the records prepared in SetUp, the start
// state is either ordered through set_AIState or written straight into m_aiState to get past its
// guard, and time then runs through Frames or through one unit's own Update. The managers are
// singletons, so battle state set in a case outlives the fixture object unless TearDown puts it
// back.
class UnitAITest : public UnitBuildFixture {
protected:
    // The records must be in the list before LoadPool, which gets all thirteen at once: five
    // heroes, seven monsters and the breaker. A failed load returns here, and the test framework
    // then skips the test body but still runs TearDown.
    void SetUp() override {
        UnitBuildFixture::SetUp();
        // Distinct assets: every unit of a case has its model in the pool from the start.
        AddRow(kBreakerRow, MonGroupType::Breaker, kLastMonsterRow);
        std::vector<UnitData*> all;
        for (int32_t id : kHeroRows) all.push_back(heroes.emplace_back(MakeRecord(id)));
        for (int32_t id : kMonsterRows) all.push_back(monsters.emplace_back(MakeRecord(id)));
        breaker = MakeRecord(kBreakerRow);
        all.push_back(breaker);
        hero = heroes[0];
        monster = monsters[0];
        ASSERT_TRUE(LoadPool(all));
        BM().battleState = BattleState::Battle;
    }
    // Cases switch battleState to raid, guild or tower battles and mostly leave it so; this reset
    // keeps it from leaking into the next test, and it comes before the base fixture is taken
    // down.
    void TearDown() override {
        BM().battleState = BattleState::Init;
        UnitBuildFixture::TearDown();
    }
    static BattleManager& BM() { return BattleManager::instance(); }
    static UnitManager& reg() { return UnitManager::instance(); }
    // Without a record the unit is built from heroes[0], so two plain calls give two units of one
    // record. Cases that need different records pass them in.
    ComponentController* Hero(const eng::Vector3& pos, UnitData* record = nullptr) {
        UnitData* r = record ? record : hero;
        return Made([&] { return reg().make_HeroUnit(r, pos, {}, 0, false, false); });
    }
    ComponentController* Mon(const eng::Vector3& pos, UnitData* record = nullptr) {
        UnitData* r = record ? record : monster;
        return Made([&] { return reg().make_MonUnit(r, pos, {}, 0, false, false); });
    }
    // The clock moves first, then heroes update before monsters, so a monster sees what the heroes
    // did in the same frame. Cases that call a single unit's Update instead leave the others idle,
    // and without a Step no time passes between calls.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Engine::instance().Step(kStep);
            reg().Update_Hero();
            reg().Update_Monster();
        }
    }
    // Just out of the unit's reach of the target.
    static float Reach(ComponentController* u, ComponentController* target) {
        // Attack range plus both body radii, measured between the two centres. The range test
        // below checks this same sum from 0.01 inside and 0.01 outside.
        return u->get_UnitData(StatType::Range) + u->get_UnitData(StatType::UnitRadius) +
               target->get_UnitData(StatType::UnitRadius);
    }
    // Tests index into these lists, so shortening one breaks them: the pause test goes up to
    // heroes[3], and the tombstone test uses seven monsters, which is as many as there are.
    static constexpr int32_t kHeroRows[] = {1, 2, 3, 5, 7};
    static constexpr int32_t kMonsterRows[] = {128, 129, 130, 131, 132, 133, 134};
    static constexpr int32_t kLastMonsterRow = 135;
    static constexpr int32_t kBreakerRow = 1200;
    std::vector<UnitData*> heroes, monsters;
    UnitData* hero = nullptr;
    UnitData* monster = nullptr;
    UnitData* breaker = nullptr;
};

// A dying unit may become a tombstone but not stand up, a tombstone may still enter SKILL, and
// DESTROY refuses each change tried. HIT is taken from the standing states IDLE, WAITATTACK and
// ControIdle, but not while the unit walks, attacks, casts or is already reacting.
TEST_F(UnitAITest, TheGuardTableAndTheHitReaction) {
    using A = AIState;
    struct Case {
        A from, to;
        bool accepted;
    };
    const Case cases[] = {
        {A::DIE, A::TombStone, true},   {A::DIE, A::IDLE, false},       {A::DIE, A::Revival, false},
        {A::DIE, A::SKILL, false},      {A::TombStone, A::SKILL, true}, {A::TombStone, A::IDLE, false},
        {A::TombStone, A::DIE, false},  {A::DESTROY, A::IDLE, false},   {A::DESTROY, A::TombStone, false},
        {A::DESTROY, A::Revival, false}, {A::IDLE, A::HIT, true},       {A::WAITATTACK, A::HIT, true},
        {A::ControIdle, A::HIT, true},  {A::MOVE, A::HIT, false},       {A::ATTACK, A::HIT, false},
        {A::SKILL, A::HIT, false},      {A::HIT, A::HIT, false},        {A::MOVE, A::DIE, true},
    };
    ComponentController* u = Hero({});
    ASSERT_NE(u, nullptr);
    AIComponent* ai = u->aiComponent();
    for (const Case& c : cases) {
        // The start state is written directly because set_AIState would refuse some of these
        // jumps, such as DIE to IDLE. The same unit serves for the whole table, so each row has to
        // set its own start.
        ai->m_aiState = c.from;
        u->set_AIState(c.to);
        EXPECT_EQ(u->get_AIState(), c.accepted ? c.to : c.from) << int(c.from) << " -> " << int(c.to);
        // The previous state is checked for accepted changes only: after MOVE to DIE it must read
        // MOVE. For a refused change just the unchanged current state is checked.
        if (c.accepted) {
            EXPECT_EQ(ai->get_BeforAIState(), c.from);
        }
    }
}

// Follows one unit from life through DIE and TombStone and back. The capsule goes off at DIE,
// stays off as a tombstone and is on again after the revival.
TEST_F(UnitAITest, TheRevivalEntryStandsTheUnitAtOnceAndTheCapsuleFollowsLife) {
    ComponentController* u = Hero({});
    ASSERT_NE(u, nullptr);
    eng::CharacterController* capsule = u->get_UnitCapsule();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->enabled());  // switched on by the first change out of None
    u->set_AIState(AIState::DIE);
    EXPECT_FALSE(capsule->enabled());
    EXPECT_EQ(u->get_TargetUnit(), nullptr);
    u->set_AIState(AIState::TombStone);
    EXPECT_FALSE(capsule->enabled());
    // Revival is an order rather than a state the unit rests in: its entry action has already put
    // the unit in IDLE when the call returns. The previous state reads TombStone, so Revival
    // itself leaves no trace there; m_bRevival is what records it.
    u->set_AIState(AIState::Revival);
    EXPECT_EQ(u->get_AIState(), AIState::IDLE);
    EXPECT_EQ(u->aiComponent()->get_BeforAIState(), AIState::TombStone);
    EXPECT_TRUE(u->m_bRevival);
    EXPECT_TRUE(capsule->enabled());
}

// While the hold order is on, set_AIState turns IDLE, MOVE, ATTACK and WAITATTACK into CONTROLPOS
// and aims the unit at the held point. The point is set before the order is switched on, so the
// order has a place to send it to.
TEST_F(UnitAITest, UnderTheHoldOrderEveryOrdinaryStateIsTheWalkBack) {
    ComponentController* u = Hero({});
    ASSERT_NE(u, nullptr);
    const eng::Vector3 held{-40.f, 0.f, 20.f};
    u->set_ControllPosVec(held);
    u->set_ControllPos(true);
    for (AIState s : {AIState::IDLE, AIState::MOVE, AIState::ATTACK, AIState::WAITATTACK}) {
        // Each round starts from HIT, so that a CONTROLPOS left by the round before cannot pass
        // for a fresh change.
        u->aiComponent()->m_aiState = AIState::HIT;
        u->set_AIState(s);
        EXPECT_EQ(u->get_AIState(), AIState::CONTROLPOS) << int(s);
        EXPECT_EQ(u->aiComponent()->get_AITargetPos(), held);
        // The AI's own target must equal the held point exactly, while the place the unit is sent
        // to may lie up to 1 away from it.
        EXPECT_LT(eng::Vector3::Distance(u->get_TargetPos(), held), 1.f);
    }
    u->set_AIState(AIState::SKILL);  // not an ordinary state: taken as it is
    EXPECT_EQ(u->get_AIState(), AIState::SKILL);
    // Lifting the order while holding stands the unit.
    u->aiComponent()->m_aiState = AIState::CONTROLPOS;
    u->set_ControllPos(false);
    EXPECT_EQ(u->get_AIState(), AIState::IDLE);
}

// Both heroes get the same target, a ready attack and the HIT state, so distance is the one thing
// that decides which of them breaks off the reaction.
TEST_F(UnitAITest, AHitReactionIsCutShortByAReadyAttackOnATargetInRange) {
    ComponentController* near = Hero({});
    ComponentController* far = Hero({0.f, 0.f, 20.f});
    ComponentController* foe = Mon({5.f, 0.f, 0.f});
    ASSERT_TRUE(near && far && foe);
    // The hero has to exist before its reach can be read, hence the move after it is made. The foe
    // stands 5 to the side, so the true distance is slightly more than reach + 30 and well out of
    // range.
    far->set_Pos({0.f, 0.f, Reach(far, foe) + 30.f});
    for (ComponentController* u : {near, far}) {
        u->set_Target(foe, false);
        // With the attack delay still running, the near hero would have no ready attack and the
        // cut-short reaction could not show.
        u->attackComponent()->ready_AttackDelay();
        u->set_AIState(AIState::HIT);
        ASSERT_EQ(u->get_AIState(), AIState::HIT);
    }
    Frames(1);
    EXPECT_EQ(near->get_AIState(), AIState::ATTACK);
    EXPECT_EQ(far->get_AIState(), AIState::HIT);  // out of range: the reaction plays out
    // Two seconds at 30 frames a second, long enough for the far hero's reaction to end by itself.
    Frames(60);
    EXPECT_NE(far->get_AIState(), AIState::HIT);
}

// The target is set by hand to the hero at 80 while another stands at 40, so a search gives itself
// away by switching to the nearer one. Only the monster is updated; the heroes neither move nor
// fight.
TEST_F(UnitAITest, TheSearchTimerRunsOnlyWhileWalkingOrWaiting) {
    ComponentController* m = Mon({});
    ComponentController* near = Hero({0.f, 0.f, 40.f});
    ComponentController* far = Hero({0.f, 0.f, -80.f});
    ASSERT_TRUE(m && near && far);
    m->reset_InGameUnitData(StatType::MoveSpeed, 0.f);  // walks on the spot: the distances stay
    // Idle with a live target whose timer has run out: no search, the unit walks.
    m->aiComponent()->set_TargetUnit(far);
    // An expired timer alone must not cause a search: in IDLE with a live target, this Update
    // keeps the target and goes over to MOVE.
    m->aiComponent()->m_nSearchAiCool = 0.f;
    m->Update();
    EXPECT_EQ(m->get_TargetUnit(), far);
    EXPECT_EQ(m->get_AIState(), AIState::MOVE);
    // Walking, the expired timer searches: the nearer hero takes over.
    m->Update();
    EXPECT_EQ(m->get_TargetUnit(), near);
    // And again only once 0.3 s have gone by.
    m->aiComponent()->set_TargetUnit(far);
    int frames = 0;
    // The limit of 30 frames ends the loop if no search ever comes. At 30 frames a second 0.3 s is
    // 9 frames, and the tenth leaves room for rounding in the summed frame times.
    while (m->get_TargetUnit() == far && frames < 30) {
        eng::Engine::instance().Step(kStep);
        m->Update();
        ++frames;
    }
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 10);
}

// Shows who wins when several sources name a target: the taunt comes before the player's order,
// and the order before the nearest enemy. The near hero at 40 and the far one at 80 make each
// outcome distinct.
TEST_F(UnitAITest, TauntAndTheTargetOrder) {
    ComponentController* m = Mon({});
    ComponentController* near = Hero({0.f, 0.f, 40.f});
    ComponentController* far = Hero({0.f, 0.f, -80.f});
    ASSERT_TRUE(m && near && far);
    m->set_AngryTarget(far);
    EXPECT_TRUE(m->isAngry());
    EXPECT_EQ(m->get_TargetUnit(), far);
    m->set_ControlAtk(near);  // an order is not consulted while the taunt target is set
    // A second of frames spans several 0.3 s search periods, so the timed search gets its chance
    // to replace the taunt target. The three calls after it then try the search, the reset and a
    // plain target change directly.
    Frames(30);
    m->find_Target();
    m->resetTargetUnit();
    m->set_Target(near, false);
    EXPECT_EQ(m->get_TargetUnit(), far);
    m->set_Target(near, true);  // unless the taunt is to be ignored
    EXPECT_EQ(m->get_TargetUnit(), near);

    // The taunt lifted: the order decides.
    m->set_AngryTarget(nullptr);
    // Passing null is how a taunt is ended; the order given while it was active then counts again.
    EXPECT_FALSE(m->isAngry());
    m->set_ControlAtk(far);
    m->find_Target();
    EXPECT_EQ(m->get_TargetUnit(), far);
    EXPECT_EQ(m->get_ControlTargetUnit(), far);
    // An ordered target that fell is dropped at the next search and the nearest is taken.
    far->set_Hp(0);
    m->find_Target();
    EXPECT_EQ(m->get_ControlTargetUnit(), nullptr);
    EXPECT_EQ(m->get_TargetUnit(), near);
    m->resetTargetUnit();
    EXPECT_EQ(m->get_TargetUnit(), nullptr);
}

// The hero at 5 is closer than both monsters, at 30 and 60, so the charm must turn the search to
// the unit's own side rather than just widen it. At distance 0 the unit itself would be nearest of
// all, which is why the last step leaves it alone on its side.
TEST_F(UnitAITest, ACharmedUnitTargetsTheNearestOfItsOwnTeamNeverItself) {
    ComponentController* m = Mon({});
    ComponentController* nearMon = Mon({0.f, 0.f, 30.f}, monsters[1]);
    ComponentController* farMon = Mon({0.f, 0.f, -60.f}, monsters[2]);
    ComponentController* enemy = Hero({0.f, 0.f, 5.f});
    ASSERT_TRUE(m && nearMon && farMon && enemy);
    m->find_Target();
    EXPECT_EQ(m->get_TargetUnit(), enemy);
    // The charm is looked up under MezComponent, and the Update between adding it and looking lets
    // the unit take it in.
    m->add_ComponentInGame(std::make_unique<CharmComponent>(m, 5.f));
    m->Update();
    ASSERT_NE(m->get_Component(ComponentType::MezComponent), nullptr);
    m->find_Target();
    EXPECT_EQ(m->get_TargetUnit(), nearMon);
    nearMon->set_Hp(0);
    m->find_Target();
    EXPECT_EQ(m->get_TargetUnit(), farMon);
    farMon->set_Hp(0);
    m->find_Target();
    EXPECT_EQ(m->get_TargetUnit(), nullptr);  // alone on its side: nobody, not itself
}

// Each held type is tried on a new pair of units: first with the component present, where nothing
// may change, then with it removed, where the same unit must search and walk.
TEST_F(UnitAITest, AStunOrAttachComponentHoldsTheAIStill) {
    for (ComponentType held : {ComponentType::StunComponent, ComponentType::AttachMonComponent}) {
        ComponentController* m = Mon({});
        ComponentController* h = Hero({0.f, 0.f, 60.f});
        ASSERT_TRUE(m && h);
        m->add_Component(held, std::make_unique<Present>(m, held));
        // Starting from None makes a single slipped update visible, since the first free one would
        // change the state to IDLE.
        m->aiComponent()->m_aiState = AIState::None;
        for (int i = 0; i < 10; ++i) {
            eng::Engine::instance().Step(kStep);
            m->Update();
        }
        EXPECT_EQ(m->get_AIState(), AIState::None) << int(held);  // not even the first frame's IDLE
        m->aiComponent()->m_aiState = AIState::IDLE;
        EXPECT_FALSE(m->check_AvailableMove());
        m->Update();
        EXPECT_EQ(m->get_TargetUnit(), nullptr);
        // Without it the unit searches, then walks.
        m->componentDic->Take(held);
        m->Update();
        EXPECT_EQ(m->get_TargetUnit(), h);
        EXPECT_TRUE(m->check_AvailableMove());
        m->Update();
        EXPECT_EQ(m->get_AIState(), AIState::MOVE);
        // The units stay registered after the loop body ends. Without DESTROY the hero from the
        // first round would still be a possible target in the second.
        for (ComponentController* u : {m, h}) u->aiComponent()->m_aiState = AIState::DESTROY;  // out of the next case
    }
}

// Times two stretches in turn: the walk to the ordered point in ControlHero, then the pause in
// ControIdle. Each loop stops after 300 frames, so a unit that is stuck fails the test instead of
// hanging it.
TEST_F(UnitAITest, AfterADragOrderTheHeroPausesASecond) {
    ComponentController* h = Hero({});
    ComponentController* m = Mon({0.f, 0.f, 90.f});
    ASSERT_TRUE(h && m);
    // The only enemy stands still far away: nothing comes into range during the pause.
    m->add_Component(ComponentType::StunComponent, std::make_unique<Present>(m, ComponentType::StunComponent));
    const eng::Vector3 point{-30.f, 0.f, 0.f};
    h->set_AIState(AIState::ControlHero, point);
    ASSERT_EQ(h->get_AIState(), AIState::ControlHero);
    int frames = 0;
    while (h->get_AIState() == AIState::ControlHero && frames < 300) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(h->get_AIState(), AIState::ControIdle);
    EXPECT_LT(eng::Vector3::Distance(h->get_Pos(), point), 2.f);
    int idle = 0;
    while (h->get_AIState() == AIState::ControIdle && idle < 300) {
        Frames(1);
        ++idle;
    }
    EXPECT_EQ(h->get_AIState(), AIState::IDLE);
    // One second is 30 frames at 30 frames a second, with one frame either way for when the timer
    // starts and ends.
    EXPECT_GE(idle, 29);
    EXPECT_LE(idle, 31);
}

// While in SPAWNCheck the monster may not move freely, attack or be chosen as a target. The first
// two asserts make sure the two points really lie inside and outside the current round's area,
// since the rest depends on that.
TEST_F(UnitAITest, AWaveMonsterWalkingInIsOutOfTheBattleUntilItEntersTheArea) {
    CastleManager& castle = CastleManager::instance();
    const BattleRound round = BM().battleRound;
    const eng::Vector3 inside{0.f, 0.f, 0.f};
    const eng::Vector3 outside{0.f, 0.f, -400.f};
    ASSERT_TRUE(castle.isInRoundCollider(round, inside));
    ASSERT_FALSE(castle.isInRoundCollider(round, outside));
    ComponentController* h = Hero({0.f, 0.f, 20.f});
    ComponentController* m = Mon({});
    ASSERT_TRUE(h && m);
    m->set_Pos(outside);
    m->set_AIState(AIState::SPAWNCheck, inside);
    // The attack is made ready so that the refusal below comes from the walk-in state and not from
    // a running delay.
    m->attackComponent()->ready_AttackDelay();
    EXPECT_FALSE(m->check_AvailableMove());
    EXPECT_FALSE(m->aiComponent()->check_AvailableAttack());
    EXPECT_FALSE(m->tagetCheckOn());
    // The monster is the only enemy, so a search that finds nobody shows it was passed over.
    h->find_Target();
    EXPECT_EQ(h->get_TargetUnit(), nullptr);
    m->Update();
    EXPECT_EQ(m->get_AIState(), AIState::SPAWNCheck);
    // Entering the area is noticed in the unit's own Update: moving it inside changes nothing
    // until the next call, which ends the walk-in with IDLE.
    m->set_Pos(inside);
    m->Update();
    EXPECT_EQ(m->get_AIState(), AIState::IDLE);
    EXPECT_TRUE(m->tagetCheckOn());
    h->find_Target();
    EXPECT_EQ(h->get_TargetUnit(), m);
}

// The hero stands at the origin and the monster is moved along z, so its z value is the distance
// tested. The no-touch flag lifts the limit in an ordinary battle, but in the challenge tower the
// same unit at the same distance is out of range again.
TEST_F(UnitAITest, TheRangeTestCountsBothRadiiAndANoTouchUnitReachesEverything) {
    ComponentController* h = Hero({});
    ComponentController* m = Mon({});
    ASSERT_TRUE(h && m);
    h->set_Target(m, false);
    const float reach = Reach(h, m);
    m->set_Pos({0.f, 0.f, reach - 0.01f});
    EXPECT_TRUE(h->aiComponent()->check_TargetAttackRange());
    m->set_Pos({0.f, 0.f, reach + 0.01f});
    EXPECT_FALSE(h->aiComponent()->check_TargetAttackRange());
    h->m_bNoTouch = true;
    EXPECT_TRUE(h->aiComponent()->check_TargetAttackRange());
    BM().battleState = BattleState::ChallengeTowerBattle;
    EXPECT_FALSE(h->aiComponent()->check_TargetAttackRange());
}

TEST_F(UnitAITest, ANoTouchUnitIsATombStoneAsSoonAsItsDeathLookIsNotTheDeathAnimation) {
    struct Case {
        bool noTouch;
        int minFrames, maxFrames;  // frames from DIE to TombStone
    };
    // The fixture models' "Die" runs 1.2 s; "NoTouchDie" is another animation state altogether.
    const Case cases[] = {{false, 36, 38}, {true, 1, 1}};
    std::size_t next = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noTouch);
        ComponentController* u = Mon({}, monsters[next++]);
        ASSERT_NE(u, nullptr);
        // The flag has to be set before DIE, because entering that state picks the death look.
        u->m_bNoTouch = c.noTouch;
        u->set_AIState(AIState::DIE);
        EXPECT_EQ(u->get_AniState(), c.noTouch ? AniState::NoTouchDie : AniState::DIE);
        int frames = 0;
        while (u->get_AIState() == AIState::DIE && frames < 100) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(u->get_AIState(), AIState::TombStone);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
    }
}

// Standing units carve their places out of the floor, and units standing close together carve
// overlapping discs. A hero whose nearest foe stands in such a pile still walks up to it and
// strikes; it never stands still in its walk.
TEST_F(UnitAITest, AHeroWalksUpToAFoeStandingAmongOthers) {
    struct Case {
        const char* name;
        eng::Vector3 heroAt;
        float ringAngle;  // where the ring of four around the centre starts, degrees
    };
    const Case cases[] = {
        {"from the west, the ring square to it", {-60.f, 0.f, 0.f}, 0.f},
        {"from the west, the ring turned", {-60.f, 0.f, 0.f}, 45.f},
        {"from the north-east", {50.f, 0.f, 40.f}, 20.f},
    };
    const eng::Vector3 centre{10.f, 0.f, 0.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ComponentController*> pile{Mon(centre, monsters[0])};
        for (int k = 0; k < 4; ++k) {
            const float a = (c.ringAngle + 90.f * float(k)) * 3.14159265f / 180.f;
            // The ring starts at ringAngle and goes round in steps of 90 degrees at distance 4.
            // With centre (10, 0, 0) and angle 0 the first monster stands at (14, 0, 0); with 45
            // degrees it stands near (12.8, 0, 2.8).
            pile.push_back(Mon(centre + eng::Vector3(std::cos(a), 0.f, std::sin(a)) * 4.f, monsters[std::size_t(1 + k)]));
        }
        ComponentController* h = Hero(c.heroAt);
        ASSERT_NE(h, nullptr);
        for (ComponentController* m : pile) {
            ASSERT_NE(m, nullptr);
            // They walked to their places and stand there.
            m->set_Move(m->get_Pos(), 10.f);
            m->set_MoveStop();
            ASSERT_TRUE(m->moveComponent()->navObstacle->carves());
        }
        int frames = 0, stillInWalk = 0, longestStill = 0;
        eng::Vector3 last = h->get_Pos();
        // Eight seconds at 30 frames a second to get within reach. The loop ends early at the
        // first attack state, so a count of 240 means the hero never got there.
        for (; frames < 30 * 8; ++frames) {
            eng::Engine::instance().Step(kStep);
            reg().Update_Hero();  // the pile does nothing
            const AIState s = h->get_AIState();
            if (s == AIState::ATTACK || s == AIState::WAITATTACK) break;
            // Counts consecutive walking frames without any change of position; a step forward or
            // another state sets it back to 0. Frames of still, still, moved give 1, 2, 0, and
            // longestStill keeps the 2. One still frame is allowed, such as the one in which the
            // walk begins.
            stillInWalk = s == AIState::MOVE && h->get_Pos() == last ? stillInWalk + 1 : 0;
            longestStill = std::max(longestStill, stillInWalk);
            last = h->get_Pos();
        }
        EXPECT_LT(frames, 30 * 8) << "the hero never came within reach; it ended at " << h->get_Pos().x << " "
                                  << h->get_Pos().z << " in state " << int(h->get_AIState());
        EXPECT_LE(longestStill, 1);
        ASSERT_NE(h->get_TargetUnit(), nullptr);
        EXPECT_TRUE(h->aiComponent()->check_TargetAttackRange());
        // It was sent to a place outside every standing unit's disc.
        for (ComponentController* m : pile) {
            // Measured on the ground plane, leaving height out, and against the radius each
            // obstacle really has in the world.
            const eng::Vector3 d = h->get_TargetPos() - m->get_Pos();
            EXPECT_GE(std::sqrt(d.x * d.x + d.z * d.z), m->moveComponent()->navObstacle->worldRadius());
        }
        // Out of the next case: gone from the fight and from its ground.
        pile.push_back(h);
        for (std::size_t i = 0; i < pile.size(); ++i) {
            pile[i]->aiComponent()->m_aiState = AIState::DESTROY;
            // Each unit gets its own parking place: x by its place in the pile, z by the case. For
            // the second case the hero, at index 5, goes to (-45, 0, -81). The case number comes
            // from the address of c, so the loop must keep c as a reference into the array.
            pile[i]->set_Pos({-90.f + 9.f * float(i), 0.f, -90.f + 9.f * float(&c - cases)});
        }
    }
}

// A paused unit takes the new state at once but holds back its walk, and resuming starts it. Each
// order uses its own hero record, and the last part takes the fourth.
TEST_F(UnitAITest, AWalkOrderedDuringAPauseStartsOnResume) {
    const AIState orders[] = {AIState::ControlHero, AIState::CONTROLPOS, AIState::SPAWNCheck};
    const eng::Vector3 point{-40.f, 0.f, 0.f};
    std::size_t next = 0;
    for (AIState order : orders) {
        SCOPED_TRACE(int(order));
        ComponentController* u = Hero({}, heroes[next++]);
        ASSERT_NE(u, nullptr);
        u->pauseUnit(true);
        u->set_AIState(order, point);
        EXPECT_EQ(u->get_AIState(), order);
        Frames(10);
        EXPECT_LT(eng::Vector3::Distance(u->get_Pos(), eng::Vector3::zero()), 0.01f);  // still
        u->pauseUnit(false);
        Frames(10);
        // The point is 40 away from the start, so less than 39 means the unit has covered more
        // than 1.
        EXPECT_LT(eng::Vector3::Distance(u->get_Pos(), point), 39.f);  // on its way
        u->aiComponent()->m_aiState = AIState::DESTROY;  // out of the next case
    }
    // A pause in which the state did not change replays nothing: a standing unit stays.
    ComponentController* u = Hero({}, heroes[next]);
    ASSERT_NE(u, nullptr);
    u->set_AIState(AIState::ControlHero, point);
    // The unit stays in ControlHero with its walk stopped before the pause. If resuming simply
    // repeated the current state's entry action, it would set off for the point again.
    u->set_MoveStop();
    u->pauseUnit(true);
    u->pauseUnit(false);
    Frames(10);
    EXPECT_LT(eng::Vector3::Distance(u->get_Pos(), eng::Vector3::zero()), 0.01f);
}

TEST_F(UnitAITest, TheRaidBossTakesItsTargetFromTheRoomOutsideTheChallengeTower) {
    RaidManager::instance().BossMaxHp = 50000;
    // The battle state at the time of making decides the boss's AI type, so it is switched to the
    // raid for the boss alone and back before the heroes are made.
    BM().battleState = BattleState::InitRealRaidBattle;
    ComponentController* boss = Mon({}, monsters[1]);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->get_RaidAIType(), RaidAIType::Mon);
    BM().battleState = BattleState::Battle;
    ComponentController* near = Hero({0.f, 0.f, 10.f}, heroes[0]);
    ComponentController* far = Hero({0.f, 0.f, 60.f}, heroes[1]);
    ASSERT_TRUE(near && far);
    struct Case {
        BattleState state;
        bool choosesItself;
    };
    for (const Case c : {Case{BattleState::RealRaidBattle, false}, Case{BattleState::ChallengeTowerBattle, true}}) {
        SCOPED_TRACE(int(c.state));
        BM().battleState = c.state;
        boss->set_RaidBossTarget(far);
        boss->find_Target();
        // In the raid the search must leave the room's choice at 60 in place; in the challenge
        // tower the boss searches for itself and takes the hero at 10.
        EXPECT_EQ(boss->get_TargetUnit(), c.choosesItself ? near : far);
        boss->set_RaidBossTarget(far);
        boss->set_Target(near, false);
        EXPECT_EQ(boss->get_TargetUnit(), c.choosesItself ? near : far);
        boss->resetTargetUnit();  // dropped only where the boss may choose
        EXPECT_EQ(boss->get_TargetUnit(), c.choosesItself ? nullptr : far);
    }
    // The room's record needs no test: a fallen hero is taken as it comes.
    far->set_Hp(0);
    boss->set_RaidBossTarget(far);
    EXPECT_EQ(boss->get_TargetUnit(), far);
    // A null record is ignored and the boss keeps the target it has, even a fallen one.
    boss->set_RaidBossTarget(nullptr);
    EXPECT_EQ(boss->get_TargetUnit(), far);
}

// InitRound clears both the current target and the ordered one on a standing unit, and finishes
// off one that was caught dying.
TEST_F(UnitAITest, RoundStart) {
    ComponentController* standing = Hero({});
    ComponentController* fallen = Hero({10.f, 0.f, 0.f});
    ComponentController* m = Mon({0.f, 0.f, 30.f});
    ASSERT_TRUE(standing && fallen && m);
    standing->set_Target(m, false);
    standing->set_ControlAtk(m);
    fallen->set_AIState(AIState::DIE);
    // Read after the unit entered DIE and before InitRound, so the drop of one below comes from
    // the tombstone step that InitRound carries out.
    const int32_t heroes = BM().get_TeamUnitNum(TeamType::Hero);
    standing->aiComponent()->InitRound();
    fallen->aiComponent()->InitRound();
    EXPECT_EQ(standing->get_TargetUnit(), nullptr);
    EXPECT_EQ(standing->get_ControlTargetUnit(), nullptr);
    // A player's unit still dying becomes a tomb stone, counted once, and leaves the battle.
    EXPECT_EQ(fallen->get_AIState(), AIState::DESTROY);
    EXPECT_FALSE(fallen->m_bUpdateOn);
    EXPECT_EQ(BM().get_TeamUnitNum(TeamType::Hero), heroes - 1);
    // DESTROY is final: a unit that has left the battle cannot be revived back into it.
    fallen->set_AIState(AIState::Revival);
    EXPECT_EQ(fallen->get_AIState(), AIState::DESTROY);
}

// Each row fells one monster through DIE and TombStone, then compares what the step changed: the
// enemy team count, the summon count, the guild list entry and whether the object is still shown.
TEST_F(UnitAITest, TheTombstoneStepReportsTheDeathByKind) {
    struct Case {
        const char* name;
        UNIT_OWNER owner;
        bool raidBoss, noHide, breaker, guild;
        int unitDies, summonDies, guildChanges;
        bool hidden;
    };
    // The summon row carries the no-hide flag and is hidden all the same, so the flag does not
    // help a summon. The copy row runs in a guild battle and still changes no count and no guild
    // entry. The revived and guild battle rows differ only in m_bRevival.
    const Case cases[] = {
        {"ordinary", UNIT_OWNER::Player, false, false, false, false, 1, 0, 0, true},
        {"revived", UNIT_OWNER::Player, false, false, false, true, 1, 0, 1, true},
        {"raid boss stays shown", UNIT_OWNER::Player, true, false, false, false, 1, 0, 0, false},
        {"flagged not to hide", UNIT_OWNER::Player, false, true, false, false, 1, 0, 0, false},
        {"breaker not counted", UNIT_OWNER::Player, false, false, true, false, 0, 0, 0, true},
        {"summon", UNIT_OWNER::SummonUnit, false, true, false, false, 0, 1, 0, true},
        {"copy", UNIT_OWNER::UnitCopy, false, false, false, true, 0, 0, 0, true},
        {"guild battle", UNIT_OWNER::Player, false, false, false, true, 1, 0, 1, true},
    };
    // Eight cases need seven monster records, because the breaker case brings its own. Another
    // ordinary row would read past the end of monsters.
    ASSERT_LE(std::size(cases), monsters.size() + 1);
    std::size_t next = 0;
    for (const Case& c : cases) {
        BM().battleState = c.guild ? BattleState::GuildBattle : BattleState::Battle;
        // Start values above zero let each fall be read as a difference: 10 down to 9 is one
        // death. They are set again for each case, so no row depends on the one before.
        BM().m_nEnemyTeamCount = 10;
        BM().m_nEnemySummonUnitNum = 10;
        BM().m_nGuildBattleKillCount = 4;
        // The fallen unit's entry of the enemy guild's list, with no bench behind it.
        std::vector<GuildUnitData>& guildList = GuildManager::instance().enemyGuildUnitList;
        guildList.assign(1, GuildUnitData());
        ComponentController* u = Mon({}, c.breaker ? breaker : monsters[next++]);
        ASSERT_NE(u, nullptr) << c.name;
        u->set_guildUnitListIndex(0);
        // Owner and flags go in before the unit is felled, since the death and tombstone steps
        // decide by them what to count and whether to hide.
        u->m_UnitOwner = c.owner;
        u->m_bRaidBossUnit = c.raidBoss;
        u->m_bNoHide = c.noHide;
        u->m_bRevival = std::string(c.name) == "revived";
        u->set_AIState(AIState::DIE);
        u->set_AIState(AIState::TombStone);
        EXPECT_EQ(10 - BM().m_nEnemyTeamCount, c.unitDies) << c.name;
        EXPECT_EQ(10 - BM().m_nEnemySummonUnitNum, c.summonDies) << c.name;
        EXPECT_EQ(int(guildList[0].m_bDie), c.guildChanges) << c.name;
        EXPECT_EQ(!u->get_Obj()->activeSelf(), c.hidden) << c.name;
        if (c.guild && c.owner == UNIT_OWNER::Player) {
            // A monster's own death raised the kill count before it was taken.
            // (a revived unit's does not).
            EXPECT_EQ(u->m_nGuildBattleHeroTeamKillCount, u->m_bRevival ? 4 : 5) << c.name;
            EXPECT_TRUE(u->m_bGuildBattleDie);
            // Only the first time.
            guildList[0].m_bDie = false;
            // The entry was cleared just above, so a second report would set it again. With
            // m_bGuildBattleDie already true, the repeated call must leave it alone.
            u->set_UnitTombStone();
            EXPECT_FALSE(guildList[0].m_bDie);
        }
    }
    // The guild list lives in a singleton and would otherwise carry this test's entry into later
    // tests.
    GuildManager::instance().reset();
}

TEST_F(UnitAITest, ARaidBossSpawnsIntoTheRaidViewAndTurnsSmoothly) {
    CameraManager* camera = CameraManager::Make(nullptr);
    ASSERT_NE(camera, nullptr);
    eng::Object* anchor = eng::Object::Create("MapCameraAnchor");
    camera->setMainCameraTrans(&anchor->transform());
    ComponentController* boss = Mon({});
    ComponentController* h = Hero({0.f, 0.f, 40.f});
    ASSERT_TRUE(boss && h);
    AIComponent* ai = boss->aiComponent();
    // The boss is made in an ordinary battle, so the raid flag and the SPAWN state are written by
    // hand.
    ai->m_bRaidBossAI = true;
    ai->m_aiState = AIState::SPAWN;
    boss->Update();  // the spawn animation is not playing: the boss stands
    EXPECT_EQ(boss->get_AIState(), AIState::IDLE);
    EXPECT_EQ(camera->mainCameraTrans()->parent(), &camera->transform());  // the raid view
    // Facing only stores the look point; the turn toward it takes several frames.
    boss->get_transform()->setRotation(eng::Quaternion::LookRotation({0.f, 0.f, -1.f}));
    boss->set_LookAtTarget({40.f, 0.f, 0.f});
    EXPECT_EQ(ai->get_LookPoint(), (eng::Vector3{40.f, 0.f, 0.f}));
    // The boss stands at the origin facing -z and the look point lies on +x, so the turn starts at
    // 90 degrees.
    const eng::Quaternion goal = eng::Quaternion::LookRotation({1.f, 0.f, 0.f});
    const float start = eng::Quaternion::Angle(boss->get_transform()->rotation(), goal);
    ai->m_aiState = AIState::WIN;
    eng::Engine::instance().Step(kStep);
    boss->Update();
    const float after = eng::Quaternion::Angle(boss->get_transform()->rotation(), goal);
    EXPECT_LT(after, start);
    // More than 1 degree must be left after one frame, which tells a gradual turn from a snap. The
    // turn also has to go on in the WIN state, and three more seconds of frames bring it to within
    // 1 degree.
    EXPECT_GT(after, 1.f);
    for (int i = 0; i < 90; ++i) {
        eng::Engine::instance().Step(kStep);
        boss->Update();
    }
    EXPECT_LT(eng::Quaternion::Angle(boss->get_transform()->rotation(), goal), 1.f);
}

TEST_F(UnitAITest, TheTargetChoiceHighlight) {
    ComponentController* m = Mon({});
    ComponentController* dead = Mon({10.f, 0.f, 0.f});
    ASSERT_TRUE(m && dead);
    dead->set_Hp(0);
    // The call only marks the unit; the highlight is added in the next Update and taken away in
    // the Update after the mark is cleared. The unit without hit points is marked too but gets no
    // highlight.
    m->setMonsetSelect(true);
    dead->setMonsetSelect(true);
    m->Update();
    dead->Update();
    auto* tex = m->get_Component<TextureChangeComponent>(ComponentType::TextureChangeComponent);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->m_cmdType, SkillCommandType::MonSelect);
    EXPECT_FALSE(dead->check_Component(ComponentType::TextureChangeComponent));
    m->setMonsetSelect(false);
    m->Update();
    EXPECT_FALSE(m->check_Component(ComponentType::TextureChangeComponent));
}

}  // namespace
