#include "UnitFixture.h"

#include <algorithm>

#include "battle/units/AntiMagicComponent.h"

using CT = ComponentType;

// A stun whose time runs out in the frame a new stun arrives, with the newcomer's Add queued
// before the old one's removal (injector ahead of the stun in map order) and after it.
TEST_F(UnitFixture, EndingStunAndNewStunInTheSameFrameEitherOrder) {
    // Each pass needs a new unit, so SetUp and TearDown are called by hand. gtest also calls them
    // around the whole body, so both have to bear being repeated.
    for (bool addFirst : {true, false}) {
        SetUp();
        Injector* early = nullptr;
        if (addFirst) early = QueueInjector(CT::InGameComponent);
        // One and a half steps: half a step is left after the first countdown, and the stun runs
        // out in the second, which is the frame the injector acts in.
        TestTimed* old = Queue(CT::StunComponent, 1.5f * kStep);
        const int oldId = old->uniqueID();  // the old stun is freed in the frame it runs out
        Injector* late = addFirst ? nullptr : QueueInjector(CT::SPAComponent);
        Frame();  // joins
        Frame();  // first countdown: half a step left
        ASSERT_EQ(unit->get_Component(CT::StunComponent), old);
        TestTimed* newcomer = nullptr;
        // Sets newcomer from inside the update walk. The injector fires in each frame it is
        // updated in, so it is cleared after this one; otherwise the next frame would queue yet
        // another stun.
        auto inject = [&] { newcomer = Queue(CT::StunComponent, 10.f); };
        (early ? early->onUpdate : late->onUpdate) = inject;
        Frame();  // the old stun runs out in this frame
        ASSERT_NE(newcomer, nullptr);
        EXPECT_EQ(unit->get_Component(CT::StunComponent), newcomer) << addFirst;
        EXPECT_EQ(Log().destroys[oldId], 1) << addFirst;
        // The old stun's removal must not hit the new one of the same type. If it were matched by
        // type alone, one of the two orders would destroy the newcomer.
        EXPECT_EQ(Log().destroys.count(newcomer->uniqueID()), 0u) << addFirst;
        (early ? early->onUpdate : late->onUpdate) = nullptr;
        Frame();
        EXPECT_EQ(unit->get_Component(CT::StunComponent), newcomer);
        // One update and not two: the newcomer joined after the walk of the frame before.
        EXPECT_EQ(Log().updates[newcomer->uniqueID()], 1);
        TearDown();
    }
}

TEST_F(UnitFixture, RemovalNamesTheComponentPresentWhenQueued) {
    // Only the id is kept, because the first component is destroyed below and a pointer to it
    // would dangle.
    const int aId = Queue(CT::BlindComponent, 10.f)->uniqueID();
    Frame();
    TestTimed* b = Queue(CT::BlindComponent, 10.f);
    unit->remove_ComponentInGame(CT::BlindComponent);  // names the first, not the pending b
    Frame();
    EXPECT_EQ(unit->get_Component(CT::BlindComponent), b);
    EXPECT_EQ(Log().destroys[aId], 1);
    EXPECT_EQ(Log().destroys.count(b->uniqueID()), 0u);

    // Nothing present: the removal queues nothing and the pending newcomer joins.
    TestTimed* s = Queue(CT::SilenceComponent, 10.f);
    unit->remove_ComponentInGame(CT::SilenceComponent);
    // The single queued change is the newcomer's add.
    EXPECT_EQ(unit->comChangeList->size(), 1u);
    Frame();
    EXPECT_EQ(unit->get_Component(CT::SilenceComponent), s);
}

// Two types break the rule that a newcomer replaces the one present. A taunt already there stays,
// and the refused one leaves no trace in the log. An anti-magic stays only if it was made
// infinite; a finite one gives way.
TEST_F(UnitFixture, AngryAndInfiniteAntiMagicKeepTheirPlace) {
    TestTimed* angry = Queue(CT::AngryComponent, 10.f);
    Frame();
    TestTimed* second = Queue(CT::AngryComponent, 10.f);
    const int secondId = second->uniqueID();
    Frame();
    Frame();
    EXPECT_EQ(unit->get_Component(CT::AngryComponent), angry);
    EXPECT_EQ(Log().updates.count(secondId), 0u);  // never updated
    EXPECT_EQ(Log().destroys.count(secondId), 0u);  // nor destroyed
    EXPECT_EQ(Log().destroys.count(angry->uniqueID()), 0u);

    struct Case {
        bool presentInfinite;
        bool replaced;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        unit->add_ComponentInGame(std::make_unique<AntiMagicComponent>(unit.get(), 5.f, c.presentInfinite));
        Frame();
        ComponentBase* present = unit->get_Component(CT::AntiMagicComponent);
        ASSERT_NE(present, nullptr);
        auto incoming = std::make_unique<AntiMagicComponent>(unit.get(), 3.f, false);
        ComponentBase* newcomer = incoming.get();
        unit->add_ComponentInGame(std::move(incoming));
        Frame();
        EXPECT_EQ(unit->get_Component(CT::AntiMagicComponent), c.replaced ? newcomer : present) << c.presentInfinite;
        // Empties the place, so the next case's component joins as the first and is not weighed
        // against this one.
        unit->remove_ComponentInGame(CT::AntiMagicComponent);
        Frame();
        EXPECT_FALSE(unit->check_Component(CT::AntiMagicComponent));
    }
}

TEST_F(UnitFixture, ReplacementKeepsItsPlaceAndNewcomersTakeTheLatestFreedSlot) {
    EXPECT_EQ(Order(), (std::vector<CT>{CT::DataComponent, CT::AniComponent, CT::MoveComponent, CT::AIComponent}));
    Queue(CT::StunComponent, 10.f);
    Queue(CT::BlindComponent, 10.f);
    Queue(CT::SilenceComponent, 10.f);
    Frame();
    const std::vector<CT> core{CT::DataComponent, CT::AniComponent, CT::MoveComponent, CT::AIComponent};
    // Puts the expected run-time components behind the four core ones, which hold the first places
    // throughout.
    auto with = [&](std::vector<CT> tail) {
        std::vector<CT> all = core;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    EXPECT_EQ(Order(), with({CT::StunComponent, CT::BlindComponent, CT::SilenceComponent}));

    TestTimed* blind2 = Queue(CT::BlindComponent, 10.f);
    Frame();
    EXPECT_EQ(Order(), with({CT::StunComponent, CT::BlindComponent, CT::SilenceComponent}));
    // Updated at the old one's position: after the stun, before the silence.
    Log().order.clear();
    Frame();
    const std::vector<std::string> seen = Log().order;
    const auto pos = [&](int id) {
        // The log writes an update as "u" and the component's id, so a smaller index means an
        // earlier update in the frame.
        return std::find(seen.begin(), seen.end(), "u" + std::to_string(id)) - seen.begin();
    };
    EXPECT_LT(pos(unit->get_Component(CT::StunComponent)->uniqueID()), pos(blind2->uniqueID()));
    EXPECT_LT(pos(blind2->uniqueID()), pos(unit->get_Component(CT::SilenceComponent)->uniqueID()));

    unit->remove_ComponentInGame(CT::StunComponent);
    // The order of these removals decides where newcomers go, as freed slots are reused last in,
    // first out. The taunt takes the blind's slot, the next component the stun's in front of it,
    // and the one after that finds no free slot and goes to the end.
    unit->remove_ComponentInGame(CT::BlindComponent);  // freed last
    Frame();
    Queue(CT::AngryComponent, 10.f);
    Frame();
    EXPECT_EQ(Order(), with({CT::AngryComponent, CT::SilenceComponent}));  // in the blind's slot
    Queue(CT::DotComponent, 10.f);
    Queue(CT::ImmolComponent, 10.f);
    Frame();
    EXPECT_EQ(Order(), with({CT::DotComponent, CT::AngryComponent, CT::SilenceComponent, CT::ImmolComponent}));
}

// A component with nothing to do in a frame is passed by in the walk, yet reached by its type and
// removed as any other; the slot it frees carries nothing of it to the next component.
TEST_F(UnitFixture, AComponentThatDoesNotRunEachFrameIsPassedByButStillReached) {
    // A timed component that turns off its per-frame run. Its 10 s do not count down in the walk,
    // so it stays until it is removed by type.
    struct Quiet : TestTimed {
        Quiet(ComponentController* owner, ComponentType type) : TestTimed(owner, type, 10.f) { m_bRunsEachFrame = false; }
    };
    auto quietOwned = std::make_unique<Quiet>(unit.get(), CT::BlindComponent);
    Quiet* quiet = quietOwned.get();
    const int quietId = quiet->uniqueID();
    unit->add_ComponentInGame(std::move(quietOwned));
    TestTimed* loud = Queue(CT::StunComponent, 10.f);
    Frame();  // both join
    Frame();
    Frame();
    EXPECT_EQ(Log().updates.count(quietId), 0u);
    // Three frames have run, but the first only let the components join.
    EXPECT_EQ(Log().updates[loud->uniqueID()], 2);
    EXPECT_EQ(unit->get_Component(CT::BlindComponent), quiet);

    unit->remove_ComponentInGame(CT::BlindComponent);
    Frame();
    EXPECT_EQ(Log().destroys[quietId], 1);
    EXPECT_FALSE(unit->check_Component(CT::BlindComponent));
    TestTimed* next = Queue(CT::SilenceComponent, 10.f);  // into the quiet one's slot
    Frame();
    Frame();
    EXPECT_EQ(Order().back(), CT::StunComponent);
    EXPECT_EQ(unit->get_Component(CT::SilenceComponent), next);
    // The update shows that the slot does not keep the quiet component's flag; a slot still marked
    // as not running would pass the newcomer by.
    EXPECT_EQ(Log().updates[next->uniqueID()], 1);
}

TEST_F(UnitFixture, ChangesQueuedByADestroyRunInTheSamePass) {
    TestTimed* a = Queue(CT::StunComponent, 10.f);
    const int bId = Queue(CT::BlindComponent, 10.f)->uniqueID();
    Frame();
    // The removal is queued while the change list is being worked through. The pass must therefore
    // cope with a list that grows under it and go on until it is empty, or the second component
    // would live one frame longer.
    a->onDestroy = [&] { unit->remove_ComponentInGame(CT::BlindComponent); };
    unit->remove_ComponentInGame(CT::StunComponent);
    Frame();
    EXPECT_FALSE(unit->check_Component(CT::StunComponent));
    EXPECT_FALSE(unit->check_Component(CT::BlindComponent));
    EXPECT_EQ(Log().destroys[bId], 1);
    EXPECT_TRUE(unit->comChangeList->empty());
}

TEST_F(UnitFixture, ReleaseQueuesEveryRunTimeTypeInOrder) {
    // With just the core components present there is nothing to release, so the queue stays empty.
    unit->release_IngameComponent();
    EXPECT_TRUE(unit->comChangeList->empty());
    Queue(CT::SilenceComponent, 10.f);
    Queue(CT::StunComponent, 10.f);
    Frame();
    unit->release_IngameComponent();
    ASSERT_EQ(unit->comChangeList->size(), 2u);
    // The silence was added first, yet the stun's removal is queued first: the order is that of
    // the release and not of joining.
    EXPECT_EQ((*unit->comChangeList)[0].componentType, CT::StunComponent);
    EXPECT_EQ((*unit->comChangeList)[1].componentType, CT::SilenceComponent);
    Frame();
    EXPECT_EQ(Order().size(), 4u);
}

TEST_F(UnitFixture, IdsComeFromTheUnitsCounter) {
    EXPECT_EQ(dataCom->uniqueID(), 0);
    EXPECT_EQ(aniCom->uniqueID(), 1);
    EXPECT_EQ(moveCom->uniqueID(), 2);
    EXPECT_EQ(aiCom->uniqueID(), 3);
    // Asking for an id uses it up, which is why the stun after it gets 5 and not 4.
    EXPECT_EQ(unit->get_UniqueID(), 4);
    EXPECT_EQ(Queue(CT::StunComponent, 1.f)->uniqueID(), 5);
    unit->init_ComponentDic();
    EXPECT_EQ(unit->get_UniqueID(), 0);
}

// After release the core components are gone too, so each question about the unit must give a
// neutral answer: null, 0 or false. Adding, removing, updating and pausing must also do no harm,
// since other code may still hold the unit.
TEST_F(UnitFixture, ReleasedUnitAnswersSafely) {
    const int stunId = Queue(CT::StunComponent, 10.f)->uniqueID();
    Frame();
    Queue(CT::BlindComponent, 10.f);  // pending: dropped with the map
    unit->release_Component();
    EXPECT_TRUE(unit->bDestroy);
    EXPECT_EQ(Log().destroys[stunId], 1);
    EXPECT_FALSE(unit->check_Component(CT::DataComponent));
    EXPECT_EQ(unit->get_Component(CT::DataComponent), nullptr);
    EXPECT_EQ(unit->get_UnitData(StatType::Hp), 0.f);
    EXPECT_EQ(unit->get_UnitHpInt(), 0);
    EXPECT_EQ(unit->get_UnitData(), nullptr);
    EXPECT_FALSE(unit->check_UnitLive());
    unit->remove_ComponentInGame(CT::StunComponent);
    unit->add_ComponentInGame(std::make_unique<TestTimed>(unit.get(), CT::StunComponent, 1.f));
    unit->Update();  // nothing to run
    unit->pauseUnit(true);
    EXPECT_FALSE(unit->m_bUpdateOn);
}
