// Delivery objects are pooled per resource: a released one goes back after its class's delay, the
// battle's end sends every listed one back at once, the next use takes the same object back with
// the resource's values, and handles taken before read as gone. Resources come from registered
// paths or from the object templates in the local resource folder; the trace names deliveries
// made, delivered and returned.
#include <filesystem>
#include <fstream>

#include "DeliveryFixture.h"
#include "battle/skills/BreakerControl.h"
#include "battle/skills/ShotSkillControl.h"
#include "battle/units/BattleTrace.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "test_support/TempDir.h"

namespace {

// Checks how SkillManager hands out, takes back and reuses delivery objects, by comparing its made
// and spare counts, the object's address and the handles before and after a release. SetUp
// registers row 700 and three resources of different classes, then places the hero caster at the
// origin and its monster target 100 ahead. A test makes a delivery, releases it or clears the
// list, and steps frames so that the return can happen. Raw pointers tell whether the same object
// came back, while an eng::Ref tells whether the use it was taken in is over.
class DeliveryPoolTest : public DeliveryFixture {
protected:
    void SetUp() override {
        DeliveryFixture::SetUp();
        Row(700, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget);
        // The values given here (3 for the area, 250 and 4 for the shot) are the ones looked for
        // after a reuse, so the tests below must change with them.
        Resource("PoolArea", R"({"name": "PoolArea", "components": [
            {"type": "SphereCollider", "radius": 5, "isTrigger": true},
            {"type": "BaseSkillControl", "m_pCollider": ".", "m_nEffRunTime": 3, "linkEffectName": "Next"}]})");
        Resource("PoolShot", R"({"name": "PoolShot", "components": [
            {"type": "ShotSkillControl", "m_nShotSpd": 250, "m_nHitLength": 4}]})");
        Resource("PoolBounce", R"({"name": "PoolBounce", "components": [{"type": "ShotBoundsSkillControl"}]})");
        caster = Unit(TeamType::Hero);
        foe = Unit(TeamType::Monster, {0.f, 0.f, 100.f});
    }

    ComponentController* caster = nullptr;
    ComponentController* foe = nullptr;
};

TEST_F(DeliveryPoolTest, AReleasedDeliveryReturnsAfterItsDelayAndComesBackAsItsResourceMadeIt) {
    // At 1/30 s a frame, 0.01 s is over within the first frame. The 0.1 s of the bouncing shot is
    // still running after 2 frames (0.067 s) and surely over after 4 (0.133 s); the third frame
    // falls on the boundary and is left unasserted.
    struct Case {
        const char* name;
        int framesHeld;  // frames of 1/30 s after which it is still out: delays of 0 s, 0.01 s, 0.1 s
        int framesBack;  // frames after which it is back
    };
    for (const Case& c : {Case{"PoolArea", 0, 1}, Case{"PoolShot", 0, 1}, Case{"PoolBounce", 2, 4}}) {
        SCOPED_TRACE(c.name);
        BaseSkillControl* first = Make(c.name, {1.f, 0.f, 0.f}, Cmd({700}, caster, foe));
        ASSERT_TRUE(first);
        const eng::Ref<BaseSkillControl> handle(first);
        // Spoils one running value and one that a resource can set, so that the checks on the
        // second use can tell a restored object from an untouched one.
        first->m_nRunTime = 7.f;
        first->m_nEffRunTime = 99.f;
        first->Release();
        // With 0 frames held nothing is stepped, which shows that Release alone does not put the
        // object among the spares.
        Step(c.framesHeld);
        EXPECT_EQ(Manager().spareCount(c.name), 0u);
        EXPECT_TRUE(handle.get());
        Step(c.framesBack - c.framesHeld);
        EXPECT_EQ(Manager().spareCount(c.name), 1u);
        EXPECT_TRUE(handle.expired());
        // The raw pointer can still be read here because a pooled object is switched off, not
        // destroyed; only the handle reads as gone.
        EXPECT_FALSE(first->object()->activeSelf());

        BaseSkillControl* again = Make(c.name, {2.f, 0.f, 0.f}, Cmd({700}, caster, foe));
        EXPECT_EQ(again, first);
        EXPECT_EQ(Manager().madeCount(c.name), 1);
        EXPECT_TRUE(again->object()->activeSelf());
        EXPECT_FALSE(again->isDestroy());
        EXPECT_FLOAT_EQ(again->m_nRunTime, 0.f);
        // Only PoolArea's JSON sets this value; the other two must fall back to the default of 0
        // and not keep the 99 written above.
        EXPECT_FLOAT_EQ(again->m_nEffRunTime, std::string(c.name) == "PoolArea" ? 3.f : 0.f);
        EXPECT_TRUE(handle.expired()) << "a handle of the earlier use stays gone";
        again->Release();
        Step(4);
    }
}

// A delivery class whose own values the pool could not give back.
class PlainDelivery : public BaseSkillControl {
public:
    int hits = 0;
};

TEST_F(DeliveryPoolTest, ADeliveryWhoseClassValuesCannotBeRestoredIsDestroyedInsteadOfPooled) {
    // Registered as a builder function that adds the component directly, where the other resources
    // of these tests name their class in JSON.
    eng::Resources::RegisterPrefab("Effect/UnitSkill/Plain", [](eng::Object* parent) {
        eng::Object* o = eng::Object::Create("Plain", parent);
        o->AddComponent<PlainDelivery>();
        return o;
    });
    BaseSkillControl* plain = Make("Plain", {}, Cmd({700}, caster, foe));
    ASSERT_TRUE(plain);
    // Watches the object and not the delivery on it: a delivery handle also expires on a return to
    // the pool, so only this one proves the destruction.
    const eng::Ref<eng::Object> object(plain->object());
    plain->Release();
    Step(2);
    EXPECT_TRUE(object.expired());
    EXPECT_EQ(Manager().spareCount("Plain"), 0u);
    EXPECT_NE(Make("Plain", {}, Cmd({700}, caster, foe)), nullptr);
    EXPECT_EQ(Manager().madeCount("Plain"), 2);
}

TEST_F(DeliveryPoolTest, TheBattlesEndSendsEveryListedDeliveryBackAtOnceAndANewUseMakesAnotherWhenNoneIsSpare) {
    BaseSkillControl* a = Make("PoolShot", {0.f, 0.f, 0.f}, Cmd({700}, caster, foe));
    BaseSkillControl* b = Make("PoolShot", {0.f, 0.f, 0.f}, Cmd({700}, caster, foe));
    ASSERT_NE(a, b);
    EXPECT_EQ(Manager().madeCount("PoolShot"), 2);
    const eng::Ref<BaseSkillControl> ha(a), hb(b);
    // No frame is stepped before the checks, so the return may wait neither for the class's delay
    // nor for the frame's end.
    Manager().remove_SkillList();
    EXPECT_TRUE(ha.expired());
    EXPECT_TRUE(hb.expired());
    EXPECT_EQ(Manager().spareCount("PoolShot"), 2u);
    EXPECT_TRUE(Manager().m_aSkillList.empty());
    // The spares go out before anything new is made.
    Make("PoolShot", {}, Cmd({700}, caster, foe));
    Make("PoolShot", {}, Cmd({700}, caster, foe));
    EXPECT_EQ(Manager().madeCount("PoolShot"), 2);
    Make("PoolShot", {}, Cmd({700}, caster, foe));
    EXPECT_EQ(Manager().madeCount("PoolShot"), 3);
}

TEST_F(DeliveryPoolTest, TheValuesOfTheResourceComeBackEvenAfterAUseChangedThem) {
    auto* shot = Make<ShotSkillControl>("PoolShot", {0.f, 0.f, 0.f}, Cmd({700}, caster, foe));
    ASSERT_TRUE(shot);
    // Set-up raised the fast shot's hit distance; the flight changed its running values.
    EXPECT_FLOAT_EQ(shot->m_nHitLength, 8.f);
    // Three frames at 250 a second are about 25 of the 100 to the target, so the shot is released
    // in mid-flight with its running values changed.
    Step(3);
    EXPECT_GT(shot->moveLen, 0.f);
    shot->Release();
    Step(2);
    // Made without a target this time, so a target left over from the first use would show.
    auto* again = Make<ShotSkillControl>("PoolShot", {0.f, 0.f, 0.f}, Cmd({700}, caster, nullptr));
    ASSERT_EQ(again, shot);
    EXPECT_FLOAT_EQ(again->m_nShotSpd, 250.f);
    EXPECT_EQ(again->m_Target, nullptr);
    EXPECT_FALSE(again->m_bIsOut);
    EXPECT_FLOAT_EQ(again->moveLen, 0.f);
    EXPECT_FLOAT_EQ(again->m_nHitLength, 8.f);  // raised again by this use's set-up, from 4
}

TEST_F(DeliveryPoolTest, ACancelHandleAndABreakersLastDeliveryReadAsGoneOnceTheDeliveryIsBack) {
    ComponentController* tower = MakeUnit({TeamType::Monster});
    eng::Object* trigger = eng::Object::Create("Breaker", tower->get_Obj());
    trigger->setTag("Breaker");
    auto* box = trigger->AddComponent<eng::SphereCollider>();
    box->radius = 3.f;
    box->isTrigger = true;
    auto* breaker = trigger->AddComponent<BreakerControl>();
    breaker->init(tower);
    BaseSkillControl* area = Make("PoolArea", {1.f, 0.f, 0.f}, Cmd({700}, caster, foe));
    const eng::Ref<BaseSkillControl> cancel(area);
    Step();  // the contact pass breaks it, the frame's end takes it back
    // A null get() together with a false empty() means the breaker did record a delivery whose use
    // has ended; a breaker that never broke one would be empty.
    EXPECT_EQ(breaker->m_Skill.get(), nullptr);
    EXPECT_FALSE(breaker->m_Skill.empty());
    EXPECT_TRUE(cancel.expired());
    EXPECT_EQ(Manager().spareCount("PoolArea"), 1u);
}

TEST_F(DeliveryPoolTest, ResourcesComeFromTheLocalFolderOnceAndAMalformedOneIsLoggedAndStartsNothing) {
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "Effect" / "UnitSkill";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a delivery is made from it.
    std::ofstream(folder / "FromFile.json") << R"({"name": "FromFile", "components": [
        {"type": "ShotWideEnterSkillControl", "m_nShotSpd": 40, "isOneShot": true}]})";
    std::ofstream(folder / "Broken.json") << R"({"name": "Broken", "components": [{"no type": 1}]})";
    // The resource root is shared by the whole process, so the old one is kept and put back once
    // the last delivery has been asked for.
    const std::filesystem::path old = platform::LocalResources::Root();
    platform::LocalResources::SetRoot(dir.path());
    platform::LogCapture log;

    auto* wide = Make<ShotWideEnterSkillControl>("FromFile", {}, Cmd({700}, caster, foe));
    ASSERT_TRUE(wide);
    EXPECT_FLOAT_EQ(wide->m_nShotSpd, 40.f);
    EXPECT_TRUE(wide->isOneShot);
    EXPECT_FALSE(wide->targetCheck);  // not in the resource: the default
    // The first use leaves the file's template registered under its path, where later uses can
    // find it.
    EXPECT_TRUE(eng::Resources::HasPrefab("Effect/UnitSkill/FromFile"));

    EXPECT_EQ(Make("Broken", {}, Cmd({700}, caster, foe)), nullptr);
    EXPECT_TRUE(log.containsSubstr("malformed delivery resource Effect/UnitSkill/Broken"));
    EXPECT_EQ(Make("Missing", {}, Cmd({700}, caster, foe)), nullptr);
    platform::LocalResources::SetRoot(old);
}

TEST_F(DeliveryPoolTest, TheTraceNamesEachDeliveryMadeEachUnitReachedWithItsLineAndEachReturn) {
    std::vector<std::string> lines;
    // The callback writes into a local vector, so the trace has to be stopped before that vector
    // goes out of scope.
    BattleTrace::instance().Start([&](std::string_view l) { lines.emplace_back(l); });
    caster->set_netUnitKey(3);
    foe->set_netUnitKey(40);
    // Moves the target from 100 away to 2, inside the area's radius of 5, so that sendAllUnit
    // reaches it.
    foe->set_Pos({2.f, 0.f, 0.f});
    BaseSkillControl* area = Make("PoolArea", {0.f, 0.f, 0.f}, Cmd({700, 700}, caster, foe));
    area->sendAllUnit();
    area->Release();
    Step();
    BattleTrace::instance().Stop();
    const std::vector<std::string> want = {"skill+ 1 700 3", "skill> 1 40 0", "skill> 1 40 1", "skill- 1"};
    std::vector<std::string> got;
    for (const std::string& l : lines)
        if (l.rfind("skill", 0) == 0) got.push_back(l);
    EXPECT_EQ(got, want);
}

}  // namespace
