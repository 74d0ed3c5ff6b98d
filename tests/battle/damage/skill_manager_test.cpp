// The skill manager and the delivery base over fixture delivery resources: placement of a skill
// use, the live list, the lines' target routes, the overlap with its breaker veto, the casting
// particles and round-start skills. The units' views record what reaches them.
#include "HitFixture.h"

#include "battle/skills/BaseSkillControl.h"
#include "battle/skills/BreakerControl.h"
#include "battle/skills/ParticleControl.h"
#include "battle/skills/ReadyEffects.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "test_support/SkillUnits.h"

namespace {

// One event as a unit's view received it. The line is the position of the row in the command's
// list, not the row id: with rows {600, 606}, an event from 606 carries 1.
struct Reached {
    ComponentController* unit;
    int line;
    EventLimitType limit;
};

// Builds on HitFixture with registered delivery prefabs, a hero caster and views that append to
// one shared log. Tests build a command with Cmd, start it through the manager and compare the log
// with the expected units, order included.
class SkillManagerTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        // A base delivery with a sphere of radius 5, and one that ignores cancels.
        for (const auto& prefab : {std::pair{"TestArea", false}, {"TestKeep", true}})
            eng::Resources::RegisterPrefab(std::string("Effect/UnitSkill/") + prefab.first,
                                           [ignore = prefab.second](eng::Object* parent) {
                // This factory runs when a delivery is started, after the loop has ended, so the
                // flag is captured by value.
                eng::Object* o = eng::Object::Create("Delivery", parent);
                auto* sphere = o->AddComponent<eng::SphereCollider>();
                sphere->radius = 5.f;
                sphere->isTrigger = true;
                auto* control = o->AddComponent<BaseSkillControl>();
                // An object built in code has no references filled in by an editor, so the control
                // is handed its collider here.
                control->m_pCollider = sphere;
                control->m_bIgnoreCancel = ignore;
                return o;
            });
        // Row 600 is the default line of these tests: Attack names it and most commands carry it.
        // It aims at the whole enemy team, so a hero's cast of it should reach monsters.
        Row(600, SkillTarget::EnemyTeam, SkillTargetCondi::All);
        // The caster is enlisted before any other unit, so it heads the hero list. The expected
        // orders that start with the caster rely on that.
        caster = Enlist(MakeUnit({TeamType::Hero}));
    }
    void TearDown() override {
        // Enlisted units have been moved out of the fixture's own list, so the registry has to let
        // them go before the base fixture is torn down.
        UnitManager::instance().release_Unit();
        HitFixture::TearDown();
    }

    // The three values mean different things per command type. A Revival line, for example, takes
    // its percentage from the second one, as the test of the Die lines shows.
    void Row(int32_t id, SkillTarget target, SkillTargetCondi condi, SkillCommandType cmd = SkillCommandType::Damage,
             std::array<float, 3> values = {0.f, 0.f, 0.f}) {
        SkillUnits::SkillSetup setup;
        setup.type = SkillMainType::Main;
        setup.cmd = cmd;
        setup.target = target;
        setup.condi = condi;
        setup.values = values;
        SkillUnits::Row(id, setup);
    }

    // The unit moves into the registry's list of its side, its model tagged and given a view that
    // records what reaches it.
    ComponentController* Enlist(ComponentController* u) {
        UnitManager& reg = UnitManager::instance();
        for (auto it = units.begin(); it != units.end(); ++it) {
            // A unit that is not among the fixture's units is moved nowhere, yet it still gets its
            // tag and its view below.
            if (it->get() != u) continue;
            (u->get_TeamType() == TeamType::Hero ? reg.heroUnitList : reg.monUnitList).push_back(std::move(*it));
            // The pointer has been moved out, so this drops an empty slot. Erasing invalidates the
            // iterator, which is why the loop must stop right after it; the raw pointer u stays
            // valid because the unit itself did not move.
            units.erase(it);
            break;
        }
        u->get_Obj()->setTag(u->get_TeamType() == TeamType::Hero ? "Hero" : "Monster");
        auto* view = u->get_Obj()->AddComponent<UnitEventHandler>();
        // The callback keeps a pointer to the fixture and to the unit, so a record names the unit
        // whose view was called, even when the touched object was a child of its model.
        view->setEventDel([this, u](UnitSkillCmdData*, int line, EventLimitType limit) { reached.push_back({u, line, limit}); });
        u->m_evtHandle = view;
        return u;
    }
    ComponentController* Unit(TeamType team, eng::Vector3 pos = {}) {
        ComponentController* u = Enlist(MakeUnit({team}));
        u->set_Pos(pos);
        return u;
    }

    // The order of the ids sets the line numbers that later show up in the log. A null caster is
    // allowed and gives a command on the monster side without a target.
    std::shared_ptr<UnitSkillCmdData> Cmd(std::initializer_list<int32_t> rows, ComponentController* by) {
        auto lines = std::make_shared<UnitSkillDataList>();
        for (int32_t id : rows) lines->emplace_back(id, 1);
        auto cmd = std::make_shared<UnitSkillCmdData>(by, lines, nullptr, false, false, 0);
        cmd->m_bHeroSkill = by ? by->get_TeamType() == TeamType::Hero : false;
        // The target is read once, while the command is built. A test that wants the command to
        // carry a target must set it on the caster before calling Cmd.
        cmd->m_target = by ? by->get_TargetUnit() : nullptr;
        return cmd;
    }

    // Builds an attack on a new child object of the caster. That object's own transform is the
    // spawn anchor, so a delivery parented to the anchor can be recognised by comparing with the
    // attack's object.
    AttackData* Attack(const std::string& effect, PosType kind) {
        eng::Object* o = eng::Object::Create("Attack", caster->get_Obj());
        auto* a = o->AddComponent<AttackData>();
        a->skillID = 600;
        a->attackEffectName = effect;
        a->atk_spawnPosType = static_cast<int32_t>(kind);
        a->atk_spwanPos = &o->transform();
        return a;
    }

    // Keeps arrival order and repeats, so a unit reached by two lines or through two colliders
    // appears twice.
    std::vector<ComponentController*> ReachedUnits() const {
        std::vector<ComponentController*> out;
        for (const Reached& r : reached) out.push_back(r.unit);
        return out;
    }

    // The instance is looked up on each call and not kept in the fixture, because one test
    // destroys the manager and has another take its place.
    static SkillManager& Manager() { return SkillManager::instance(); }
    // Counts the list entries whose delivery still exists. An entry with an expired handle adds
    // nothing, so the result can be smaller than the list's size.
    static std::size_t Live() {
        std::size_t n = 0;
        for (const auto& r : Manager().m_aSkillList) n += r.get() ? 1 : 0;
        return n;
    }

    // Not owned here: after SetUp the registry holds the unit, and the pointer is good until
    // TearDown releases it.
    ComponentController* caster = nullptr;
    // Grows through the whole test. A test that checks several sends one by one has to clear it in
    // between.
    std::vector<Reached> reached;
};

TEST_F(SkillManagerTest, AnAttackWithoutADeliveryStartsNothing) {
    for (const char* effect : {"", "NoSuchDelivery"}) {
        AttackData* atk = Attack(effect, PosType::MyPos);
        EXPECT_EQ(Manager().runUnitSkill(atk, Cmd({600}, caster)), nullptr) << effect;
    }
    EXPECT_EQ(Live(), 0u);
    // The delivery name is a registered one this time, so the null result comes from the missing
    // command.
    EXPECT_EQ(Manager().runUnitSkill(Attack("TestArea", PosType::MyPos), nullptr), nullptr);
    EXPECT_EQ(Manager().makeLinkSkill("NoSuchDelivery", {}, Cmd({600}, caster), eng::Quaternion::identity()), nullptr);
    EXPECT_EQ(Live(), 0u);
}

TEST_F(SkillManagerTest, PlacementBySpawnKind) {
    caster->set_Pos({10.f, 0.f, 0.f});
    // The foe differs from the caster in both x and z, so a delivery placed at the wrong one of
    // the two cannot pass the distance check.
    ComponentController* foe = Unit(TeamType::Monster, {40.f, 0.f, 30.f});
    eng::Object* managerObj = Manager().object();
    struct Case {
        PosType kind;
        bool target;
        eng::Vector3 at;
        int parent;  // 0 the manager, 1 the target, 2 the anchor, 3 none
    };
    // Without a target the two target kinds fall back to a point 20 along z from the caster: (10,
    // 0, 0) gives (10, 0, 20), with the manager as parent. With one, TargetCenterBipadChildren
    // hangs the delivery on the target's object, while TargetPos and TargetCenter take its place
    // but stay under the manager.
    const Case cases[] = {
        {PosType::TargetCenterBipadChildren, false, {10.f, 0.f, 20.f}, 0},
        {PosType::TargetCenterBipadChildren, true, foe->get_UnitCenterPos(), 1},
        {PosType::TargetPos, false, {10.f, 0.f, 20.f}, 0},
        {PosType::TargetPos, true, {40.f, 0.f, 30.f}, 0},
        {PosType::TargetCenter, true, foe->get_UnitCenterPos(), 0},
        {PosType::MyPos, true, {10.f, 0.f, 0.f}, 0},
        {PosType::BipadChildren, true, {10.f, 0.f, 0.f}, 2},
        {PosType::WorldBoss, true, {10.f, 0.f, 0.f}, 3},
    };
    for (const Case& c : cases) {
        // Must come before Cmd, which copies the caster's current target into the command.
        caster->aiComponent()->m_targetUnitCon = c.target ? foe : nullptr;
        AttackData* atk = Attack("TestArea", c.kind);
        BaseSkillControl* control = Manager().runUnitSkill(atk, Cmd({600}, caster));
        ASSERT_NE(control, nullptr) << int(c.kind);
        const eng::Vector3 p = control->object()->transform().position();
        EXPECT_NEAR((p - c.at).magnitude(), 0.f, 1e-3f) << int(c.kind) << c.target;
        eng::Object* parent = control->object()->parent();
        eng::Object* want = c.parent == 0 ? managerObj : c.parent == 1 ? foe->get_Obj()
                          : c.parent == 2 ? atk->object() : nullptr;
        EXPECT_EQ(parent, want) << int(c.kind) << c.target;
        EXPECT_EQ(control->command()->con(), caster);
        EXPECT_TRUE(control->bHeroSkill());
    }
    // Nothing is released in the loop, so the list holds one delivery per case, whatever object it
    // is parented to.
    EXPECT_EQ(Live(), std::size(cases));
}

TEST_F(SkillManagerTest, ADeliveryThatIgnoresCancelsIsListedButNotHandedBack) {
    EXPECT_EQ(Manager().runUnitSkill(Attack("TestKeep", PosType::MyPos), Cmd({600}, caster)), nullptr);
    ASSERT_EQ(Live(), 1u);
    // The caller got null, so the manager's list is the way to reach this delivery.
    BaseSkillControl* kept = Manager().m_aSkillList[0].get();
    EXPECT_TRUE(kept->m_bIgnoreCancel);
    // Released once: off the list, its object gone at the end of the frame.
    kept->Release();
    // The second call comes before the frame step, while the object is still there. Releasing
    // twice must leave the list empty and do no further harm.
    kept->Release();
    EXPECT_EQ(Live(), 0u);
    eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_TRUE(eng::FindObjectsOfType<BaseSkillControl>().empty());
}

TEST_F(SkillManagerTest, TargetRoutesOfTheLines) {
    // The order of creation gives the order in the registry's lists, and so the order in which a
    // line for a whole team reaches them.
    ComponentController* ally = Unit(TeamType::Hero);
    ComponentController* foe1 = Unit(TeamType::Monster);
    ComponentController* foe2 = Unit(TeamType::Monster);
    Row(601, SkillTarget::All, SkillTargetCondi::All);
    Row(602, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget);
    Row(603, SkillTarget::MyTeam, SkillTargetCondi::CurrentTarget);
    Row(604, SkillTarget::EnemyTeam, SkillTargetCondi::Totem);
    BaseSkillControl* control = Manager().makeLinkSkill("TestArea", {}, Cmd({601, 602, 603, 604}, caster),
                                                        eng::Quaternion::identity());
    ASSERT_NE(control, nullptr);
    control->sendAllUnit();
    // All/All: the own side, then the enemies; the enemy-aimed current target: none without one;
    // the own current target: the caster; a totem line: nobody.
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{caster, ally, foe1, foe2, caster}));
    EXPECT_EQ(reached.back().line, 2);

    // With a target the enemy-aimed line reaches it; the player's order wins over a chosen unit.
    reached.clear();
    caster->aiComponent()->m_targetUnitCon = foe2;
    Row(605, SkillTarget::EnemyTeam, SkillTargetCondi::HpLow);
    // Built after the caster's target was set, so the command carries foe2.
    auto cmd = Cmd({602, 605}, caster);
    BaseSkillControl* aimed = Manager().makeLinkSkill("TestArea", {}, cmd, eng::Quaternion::identity());
    // The order is given after the command and the delivery were made, so it has to be read while
    // sending. It replaces the choice of the HpLow line (605, foe1) but leaves the current-target
    // line alone (602, foe2).
    caster->set_ControlAtk(foe1);
    aimed->sendAllUnit();
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{foe2, foe1}));
}

TEST_F(SkillManagerTest, DieLinesAskTheBattleToReviveOrSummon) {
    ComponentController* fallen = Enlist(MakeUnit({TeamType::Hero}));
    Stat(fallen, StatType::MaxHp, 1000.f);
    // Zero health together with the TombStone state makes this hero the fallen one that the Die
    // lines look for.
    Stat(fallen, StatType::Hp, 0.f);
    fallen->aiComponent()->set_AIState(AIState::TombStone);
    // The second value is a percentage of MaxHp: 40 % of 1000 gives the 400 health checked below.
    Row(609, SkillTarget::MyTeam, SkillTargetCondi::Die, SkillCommandType::Revival, {0.f, 40.f, 0.f});
    // The first value holds a unit id in a float. The fraction is cut off and not rounded, so
    // 1203.9 stands for unit 1203.
    Row(610, SkillTarget::MyTeam, SkillTargetCondi::Die, SkillCommandType::Summon, {1203.9f, 7.f, 4.f});
    Row(611, SkillTarget::MyTeam, SkillTargetCondi::Die, SkillCommandType::Damage);
    auto cmd = Cmd({609, 610, 611}, caster);
    cmd->setSkillPos({3.f, 0.f, 4.f});
    const BattleManager& battle = BattleManager::instance();
    // Taken before the send, so the check measures the change made by the revival and does not
    // depend on the count the fixture starts with.
    const int32_t team = battle.m_nMyTeamCount;
    Manager().makeLinkSkill("TestArea", {}, cmd, eng::Quaternion::identity())->sendAllUnit();
    // The fallen hero rises with 40 % and counts again; the caster turns to it.
    EXPECT_TRUE(fallen->m_bRevival);
    EXPECT_EQ(Hp(fallen), 400);
    EXPECT_EQ(battle.m_nMyTeamCount, team + 1);
    EXPECT_EQ(caster->get_TargetUnit(), fallen);
    // Unit 1203 has no loaded model: no summon and no count.
    EXPECT_EQ(battle.m_nMySummonUnitNum, 0);
    EXPECT_EQ(UnitManager::instance().heroUnitList.size(), 2u);
    // None of the three lines goes through a unit's view, and that includes the Damage line with
    // the Die condition.
    EXPECT_TRUE(reached.empty());
}

TEST_F(SkillManagerTest, TouchedObjectsByTagAndTheParentsView) {
    ComponentController* foe = Unit(TeamType::Monster);
    ComponentController* ally = Unit(TeamType::Hero);
    Row(606, SkillTarget::MyTeam, SkillTargetCondi::CurrentTarget);
    BaseSkillControl* control = Manager().makeLinkSkill("TestArea", {}, Cmd({600, 606}, caster),
                                                        eng::Quaternion::identity());
    // A child collider of the foe's model reaches the foe's view; the ally takes no enemy line;
    // the caster's own object takes its MyTeam current-target line.
    eng::Object* limb = eng::Object::Create("Limb", foe->get_Obj());
    // The limb has a tag but no view of its own, so the event has to find its way up to the foe's
    // view.
    limb->setTag("Monster");
    EXPECT_TRUE(control->sendSkillEventUnit(limb));
    EXPECT_FALSE(control->sendSkillEventUnit(ally->get_Obj()));
    EXPECT_TRUE(control->sendSkillEventUnit(caster->get_Obj()));
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{foe, caster}));
    EXPECT_EQ(reached[1].line, 1);
}

// Adds units and breakers with colliders, so deliveries can find them through physics and not
// through the registry's lists.
class OverlapTest : public SkillManagerTest {
protected:
    // The breaker is a separate object without a parent. It knows its tower through init alone, so
    // its position is independent of where the tower stands.
    BreakerControl* Breaker(ComponentController* tower, eng::Vector3 at) {
        eng::Object* o = eng::Object::Create("BreakerCol");
        o->transform().setPosition(at);
        o->setTag("Breaker");
        o->AddComponent<eng::SphereCollider>()->radius = 1.f;
        auto* b = o->AddComponent<BreakerControl>();
        b->init(tower);
        return b;
    }
    ComponentController* Capsuled(TeamType team, eng::Vector3 pos) {
        ComponentController* u = Unit(team, pos);
        u->get_Obj()->AddComponent<eng::SphereCollider>()->radius = 1.f;
        return u;
    }
};

TEST_F(OverlapTest, AnEnemyBreakerOfALivingTowerStopsTheWholeDelivery) {
    enum class B { None, EnemyLive, EnemyDead, Own };
    struct Case {
        B breaker;
        bool delivers;
    };
    for (const Case& c : {Case{B::None, true}, Case{B::EnemyLive, false}, Case{B::EnemyDead, true}, Case{B::Own, true}}) {
        reached.clear();
        // The foe's sphere spans x from 1 to 3 and the breaker's from -3 to -1. Both lie inside
        // the delivery's radius of 5 around the origin, so the overlap finds them together and the
        // breaker alone decides the outcome.
        ComponentController* foe = Capsuled(TeamType::Monster, {2.f, 0.f, 0.f});
        if (c.breaker != B::None) {
            // The tower is not enlisted, so it is in neither of the registry's lists and cannot
            // turn up as a target.
            ComponentController* tower = MakeUnit({c.breaker == B::Own ? TeamType::Hero : TeamType::Monster});
            if (c.breaker == B::EnemyDead) tower->aiComponent()->m_aiState = AIState::DESTROY;
            Breaker(tower, {-2.f, 0.f, 0.f});
        }
        BaseSkillControl* control = Manager().makeLinkSkill("TestArea", {}, Cmd({600}, caster),
                                                            eng::Quaternion::identity());
        control->checkOverlapSendEvent();
        EXPECT_EQ(!reached.empty(), c.delivers) << int(c.breaker);
        // A stopped delivery is marked as destroyed by the check itself, before Release is called.
        EXPECT_EQ(control->isDestroy(), !c.delivers) << int(c.breaker);
        EXPECT_EQ(control->m_ColliderType, ColloderType::Sphere);
        if (c.delivers) { EXPECT_EQ(reached[0].unit, foe); }
        control->Release();
        eng::Engine::instance().Step(1.f / 30.f);
        for (eng::Object* o : eng::AllObjects())
            if (o->CompareTag("Breaker")) eng::Object::DestroyImmediate(o);
        // The foe stays in the registry, but switched off its collider no longer takes part.
        // Otherwise the next case would find it beside its own foe, and the first record could
        // name the wrong unit.
        foe->get_Obj()->SetActive(false);
    }
}

TEST_F(OverlapTest, ABreakerTouchedByAnEnemyDeliveryBreaksItWhileItsTowerLives) {
    struct Case {
        TeamType tower;
        bool dead;
        bool breaks;
    };
    for (const Case& c : {Case{TeamType::Monster, false, true}, Case{TeamType::Hero, false, false},
                          Case{TeamType::Monster, true, false}}) {
        ComponentController* tower = MakeUnit({c.tower});
        if (c.dead) tower->aiComponent()->m_aiState = AIState::DESTROY;
        BreakerControl* breaker = Breaker(tower, {30.f, 0.f, 0.f});
        // The centres are 2 apart and the radii add up to 6, so the two spheres touch from the
        // first step on. Nobody calls the overlap check here: the contact pass has to bring them
        // together.
        BaseSkillControl* control =
            Manager().makeLinkSkill("TestArea", {32.f, 0.f, 0.f}, Cmd({600}, caster), eng::Quaternion::identity());
        // A broken delivery may be gone after the step, so its fate is read from this handle and
        // not from the raw pointer.
        const eng::Ref<BaseSkillControl> handle(control);
        eng::Engine::instance().Step(1.f / 30.f);  // the contact pass; a broken one is back in its pool
        EXPECT_EQ(handle.expired(), c.breaks) << int(c.tower) << c.dead;
        // The breaker remembers the delivery it broke. Where nothing breaks, its field must not
        // name this delivery.
        EXPECT_EQ(breaker->m_Skill == handle, c.breaks);
        // A broken delivery has already been given back, so the test releases just those that
        // survived, which keeps them out of the next case.
        if (!c.breaks) control->Release();
        eng::Object::DestroyImmediate(breaker->object());
        eng::Engine::instance().Step(1.f / 30.f);
    }
}

TEST_F(OverlapTest, AUnitWithTwoCollidersIsReachedTwiceInResultOrder) {
    ComponentController* first = Capsuled(TeamType::Monster, {1.f, 0.f, 0.f});
    ComponentController* second = Capsuled(TeamType::Monster, {-1.f, 0.f, 0.f});
    eng::Object* limb = eng::Object::Create("Limb", first->get_Obj());
    limb->setTag("Monster");
    // The limb's collider is made last, after those of both units. The results therefore come as
    // first, second, first, and the repeated unit is not filtered out.
    limb->AddComponent<eng::SphereCollider>()->radius = 1.f;
    BaseSkillControl* control = Manager().makeLinkSkill("TestArea", {}, Cmd({600}, caster), eng::Quaternion::identity());
    control->checkOverlapSendEvent();
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{first, second, first}));
    EXPECT_TRUE(control->m_bSend);
}

TEST_F(SkillManagerTest, CastingParticlesLiveTheirTimeOrUntilTheBattleClearsThem) {
    eng::Object* forever = eng::Object::Create("Cast0");
    // The time is set after the component was added, so it has to be read later than that. Zero
    // means no time limit: the particle stays until the manager clears it.
    forever->AddComponent<ParticleControl>()->m_nDestroyTime = 0.f;
    eng::Object* brief = eng::Object::Create("Cast1");
    brief->AddComponent<ParticleControl>()->m_nDestroyTime = 0.5f;
    const eng::Ref<eng::Object> briefRef(brief);
    // No frame has run yet, so the particles put themselves on the list as soon as they are added.
    EXPECT_EQ(Manager().m_aReadyList.size(), 2u);
    // Thirty steps of 1/30 s make one second, well past the 0.5 s of the brief particle, which
    // also takes itself off the list.
    for (int f = 0; f < 30; ++f) eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_TRUE(forever->ref().get());
    EXPECT_FALSE(briefRef.get());
    EXPECT_EQ(Manager().m_aReadyList.size(), 1u);
    // The battle's end takes it and every listed delivery.
    Manager().makeLinkSkill("TestArea", {}, Cmd({600}, caster), eng::Quaternion::identity());
    Manager().remove_SkillList();
    // The objects go away during a step, so the searches for leftover components below need this
    // one first.
    eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_TRUE(Manager().m_aReadyList.empty());
    EXPECT_TRUE(Manager().m_aSkillList.empty());
    EXPECT_TRUE(eng::FindObjectsOfType<ParticleControl>().empty());
    EXPECT_TRUE(eng::FindObjectsOfType<BaseSkillControl>().empty());
}

TEST_F(SkillManagerTest, RoundStartSkillsReachTheirUnitsAtOnceWithoutADelivery) {
    ComponentController* ally = Unit(TeamType::Hero);
    Unit(TeamType::Monster);
    Row(607, SkillTarget::MyTeam, SkillTargetCondi::All);
    Row(608, SkillTarget::MyTeam, SkillTargetCondi::CurrentTarget);
    // The command is a temporary that dies at the end of this statement, so the units have to be
    // reached inside the call. Row 600 aims at the enemies, and although a monster is present it
    // gets nothing: here the own side alone is served.
    Manager().runRoundStartBuffSkill(Cmd({607, 600}, caster).get());
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{caster, ally}));
    reached.clear();
    Manager().runRoundStartBuffSkill(Cmd({608}, caster).get());
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{caster}));
    for (const Reached& r : reached) {
        EXPECT_EQ(r.line, 0);
        EXPECT_EQ(r.limit, EventLimitType::None);
    }
    EXPECT_EQ(Live(), 0u);
    EXPECT_TRUE(eng::FindObjectsOfType<BaseSkillControl>().empty());
}

TEST_F(SkillManagerTest, TheManagerKeepsItselfAcrossSceneLoadsAndTagsBySide) {
    SkillManager* m = &Manager();
    EXPECT_TRUE(m->object()->dontDestroyOnLoad());
    EXPECT_EQ(&Manager(), m);
    // The flag tells whether the caster is on the hero side, and the tag is relative to it: the
    // own team of a monster is "Monster".
    EXPECT_STREQ(SkillManager::get_TargetTagName(SkillTarget::MyTeam, true), "Hero");
    EXPECT_STREQ(SkillManager::get_TargetTagName(SkillTarget::EnemyTeam, true), "Monster");
    EXPECT_STREQ(SkillManager::get_TargetTagName(SkillTarget::MyTeam, false), "Monster");
    // All gives the tag of the opposing side, so for a monster caster it is "Hero".
    EXPECT_STREQ(SkillManager::get_TargetTagName(SkillTarget::All, false), "Hero");
}

// A manager a scene holds is the one handed out, though nothing registered it; with none left
// anywhere, a new one is made on its own object.
TEST_F(SkillManagerTest, AManagerInTheSceneIsFoundAndWithNoneLeftOneIsMade) {
    // Destroyed at once and not at the end of the frame, because the lookup below follows without
    // a step and must not find the old manager.
    eng::Object::DestroyImmediate(Manager().object());
    eng::Object* scene = eng::Object::Create("Battle skills");
    SkillManager* held = scene->AddComponent<SkillManager>();
    EXPECT_EQ(&SkillManager::instance(), held);
    eng::Object::DestroyImmediate(scene);
    SkillManager* made = &SkillManager::instance();
    EXPECT_NE(made->object(), nullptr);
    EXPECT_EQ(made->object()->name(), "SkillManager");
    // Asking again gives the same manager, so it is made once and then kept.
    EXPECT_EQ(&SkillManager::instance(), made);
}

TEST_F(SkillManagerTest, ASniperCastAimsItsLineAtTheTargetUntilItsTimeIsUp) {
    ComponentController* target = Unit(TeamType::Monster, {40.f, 0.f, 0.f});
    // The centre is a child of the target's model, so it moves along with the target, and its
    // height of 9 tells it apart from the unit's own position.
    eng::Object* centre = eng::Object::Create("Centre", target->get_Obj());
    centre->transform().setPosition({40.f, 9.f, 0.f});
    target->m_centerTrans = &centre->transform();
    caster->get_Component<AIComponent>(ComponentType::AIComponent)->m_targetUnitCon = target;

    auto make = [](float runTime) {
        eng::Object* o = eng::Object::Create("SniperReady");
        o->transform().setPosition({0.f, 5.f, 0.f});
        auto* fx = o->AddComponent<SniperReadyEffect>();
        fx->m_nEffRunTime = runTime;
        // The line and the marker are set before Init is called, since Init already fills in the
        // two points.
        fx->lineRender = o->AddComponent<eng::LineRenderer>();
        fx->m_targetEffect = &eng::Object::Create("Marker", o)->transform();
        return fx;
    };
    SniperReadyEffect* fx = make(0.5f);
    fx->Init(caster);
    ASSERT_EQ(fx->lineRender->positionCount, 2);
    EXPECT_EQ(fx->lineRender->GetPosition(0), eng::Vector3(0.f, 5.f, 0.f));
    EXPECT_EQ(fx->lineRender->GetPosition(1), eng::Vector3(40.f, 9.f, 0.f));

    // The line and the marker follow the target while it moves.
    target->set_Pos({30.f, 0.f, 10.f});
    eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_EQ(fx->lineRender->GetPosition(1), centre->transform().position());
    EXPECT_EQ(fx->m_targetEffect->position(), centre->transform().position());
    const eng::Ref<eng::Object> aimed(fx->object());
    // With the step above this makes 14 frames, about 0.47 s, just short of the 0.5 s. The two
    // steps that follow bring it to 16 frames, about 0.53 s.
    for (int f = 0; f < 13 && aimed; ++f) eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_TRUE(aimed.get()) << "gone before its 0.5 s";
    for (int f = 0; f < 2; ++f) eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_FALSE(aimed.get());

    // Without a target there is no line, and the effect still ends on time, also when the target's
    // model has gone meanwhile.
    caster->get_Component<AIComponent>(ComponentType::AIComponent)->m_targetUnitCon = nullptr;
    SniperReadyEffect* blind = make(0.1f);
    blind->Init(caster);
    EXPECT_EQ(blind->lineRender->positionCount, 0);
    // Set again for the next effect, which has to start with a target in order to lose it.
    caster->get_Component<AIComponent>(ComponentType::AIComponent)->m_targetUnitCon = target;
    SniperReadyEffect* orphan = make(0.1f);
    orphan->Init(caster);
    // The centre goes away after Init has taken up the target, so the effect has to cope with an
    // aim point that vanishes while it runs.
    eng::Object::Destroy(centre);
    const eng::Ref<eng::Object> a(blind->object()), b(orphan->object());
    // Five steps are about 0.17 s, enough for both effects of 0.1 s.
    for (int f = 0; f < 5; ++f) eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_FALSE(a.get());
    EXPECT_FALSE(b.get());
}

TEST_F(SkillManagerTest, ATowerMarkerTakesItsSkillsAreaAndStaysWithoutTheSkill) {
    Row(610, SkillTarget::EnemyTeam, SkillTargetCondi::All);
    // The setup has no field for the area, so the stored row is copied, changed and put back under
    // the same id.
    SkillTableData row = *TableDataManager::instance().get_SkillTableData(610);
    row.skillArea = 40.f;
    TableDataManager::instance().Dic_SkillTable.set(610, row);
    auto make = [](int32_t skill) {
        eng::Object* o = eng::Object::Create("TowerReady");
        auto* fx = o->AddComponent<TowerReadyEffect>();
        fx->m_nSkillID = skill;
        fx->m_effTrans = &eng::Object::Create("Area", o)->transform();
        return fx;
    };
    TowerReadyEffect* sized = make(610);
    TowerReadyEffect* unknown = make(999999);
    // The skill id is set after the component was added, so the marker can take its size no
    // earlier than in this step.
    eng::Engine::instance().Step(1.f / 30.f);
    // The scale is a quarter of the skill's area: 40 gives 10 on all three axes. The id without a
    // row leaves the scale at one.
    EXPECT_EQ(sized->m_effTrans->localScale(), eng::Vector3(10.f, 10.f, 10.f));
    EXPECT_EQ(unknown->m_effTrans->localScale(), eng::Vector3::one());
}

}  // namespace
