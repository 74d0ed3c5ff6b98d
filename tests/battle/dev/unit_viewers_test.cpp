// The developer viewers on a bare floor: a model walked by taps on the ground with the camera rig
// following it, and attack movements replayed against a target.
#include <gtest/gtest.h>

#include "battle/flow/dev/UnitViewers.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/units/UnitAttackData.h"
#include "data/context/GameContext.h"
#include "engine/Animation.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace {
// At 30 frames a second, clip frame numbers and engine steps match: 0.1 s is 3 steps and 0.3 s is
// 9.
constexpr float kDt = 1.f / 30.f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::instance().Step(kDt);
}

// A unit model as the content carries one: its attack records, clips and navigation agent.
eng::Object* MakeModel(const char* name, eng::Object* parent, const eng::Vector3& at, float radius) {
    // A null parent leaves the model at the top of the scene, while a viewer's model is passed its
    // viewer as parent. The agent's radius matters to the attack movements, which keep their
    // distance by the radii of both models.
    eng::Object* model = eng::Object::Create(name, parent);
    model->transform().setPosition(at);
    model->AddComponent<UnitAttackData>();
    auto* ani = model->AddComponent<eng::Animation>();
    ani->AddClip("Idle", 1.f);
    ani->AddClip("Run", 0.6f);
    auto* agent = model->AddComponent<eng::NavMeshAgent>();
    agent->radius = radius;
    return model;
}

class UnitViewers : public ::testing::Test {
protected:
    // The context is renewed first so that the camera and floor belong to the new one. The floor
    // box is centred at -0.5 and 1 high, which puts its top face at y = 0, level with the
    // navigation polygon.
    void SetUp() override {
        GameContext::current().Fresh();
        eng::NavMesh::instance().Build({eng::NavPolygon{{{-500.f, 0.f, -500.f}, {-500.f, 0.f, 500.f}, {500.f, 0.f, 500.f}, {500.f, 0.f, -500.f}}}});
        m_cam = CameraManager::Make(nullptr);
        eng::Object* floor = eng::Object::Create("Floor");
        auto* box = floor->AddComponent<eng::BoxCollider>();
        box->center = {0.f, -0.5f, 0.f};
        box->size = {1000.f, 1.f, 1000.f};
    }
    void TearDown() override {
        // The navigation mesh is reset here by its own call, so the polygon built in SetUp does
        // not carry over into the next test.
        eng::NavMesh::instance().Reset();
        GameContext::current().Fresh();
    }
    // Projects through the camera as it stands at the moment of the call, so a tap must be worked
    // out after the rig has settled and not kept for later frames.
    eng::Vector2 Screen(const eng::Vector3& world) const {
        const eng::Vector3 p = m_cam->mainCameraWorldToScreenPoint(world);
        return {p.x, p.y};
    }
    CameraManager* m_cam = nullptr;
};

TEST_F(UnitViewers, AGroundTapFartherThanTenWalksTheModelThereWithTheCameraFollowing) {
    struct Case {
        float away;
        bool walks;
    };
    // The first two distances lie on either side of the limit of ten: 9 is ignored and 10.5 is
    // walked. The third checks that a long walk of 60 also arrives within the frames allowed.
    const Case cases[] = {{9.f, false}, {10.5f, true}, {60.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        eng::Object* viewerObj = eng::Object::Create("Viewer");
        auto* viewer = viewerObj->AddComponent<UnitTestControlView>();
        eng::Object* model = MakeModel("Hero_10", viewerObj, {0.f, 0.f, 0.f}, 2.f);
        // The rig settles behind and above the model.
        Frames(90);
        ASSERT_TRUE(viewer->isTestSettingOn);
        const eng::Vector3 rig = m_cam->mainCameraTrans()->position();
        EXPECT_NEAR(rig.x, -100.f, 1e-3f);
        EXPECT_NEAR(rig.y, 2.f + 120.f, 1e-3f);

        const eng::Vector3 goal{c.away, 0.f, 0.f};
        eng::Input::instance().Tap(Screen(goal));
        Frames(3);
        // Three frames after the tap the model may still be walking or may already have arrived,
        // so both states count as a tap that was taken. An ignored tap leaves the state at None.
        EXPECT_EQ(viewer->aiState == AIState::ControlHero || viewer->aiState == AIState::IDLE, c.walks);
        Frames(60);
        const eng::Vector3 at = model->transform().position();
        if (c.walks) {
            // Arrival has a tolerance of half a unit, so the camera check below measures from
            // where the model really stopped and not from the goal.
            EXPECT_NEAR(at.x, c.away, 0.5f);
            EXPECT_EQ(viewer->aiState, AIState::IDLE);
            EXPECT_FALSE(viewer->m_bMove);
            EXPECT_EQ(model->GetComponent<eng::Animation>()->current()->name, "Idle");
            // The rig came along: still 100 behind the model.
            EXPECT_NEAR(m_cam->mainCameraTrans()->position().x, at.x - 100.f, 1e-3f);
        } else {
            // Compared exactly, because an ignored tap must not move the model even slightly.
            EXPECT_EQ(at, eng::Vector3::zero());
            EXPECT_EQ(viewer->aiState, AIState::None);
        }
        // Destroyed at once together with its child model, so that the next case's tap meets a
        // single viewer and a single model.
        eng::Object::DestroyImmediate(viewerObj);
    }
}

// The model has attack data and an animation but no clips and no navigation agent, so the viewer
// must not switch on. The tap lands 50 away, well past the limit of ten, so distance cannot be the
// reason that nothing happens.
TEST_F(UnitViewers, AViewerWithoutAWholeModelStaysOff) {
    eng::Object* viewerObj = eng::Object::Create("Viewer");
    auto* viewer = viewerObj->AddComponent<UnitTestControlView>();
    eng::Object* model = eng::Object::Create("Bare", viewerObj);
    model->AddComponent<UnitAttackData>();
    model->AddComponent<eng::Animation>();
    Frames(2);
    EXPECT_FALSE(viewer->isTestSettingOn);
    eng::Input::instance().Tap(Screen({50.f, 0.f, 0.f}));
    Frames(5);
    EXPECT_EQ(viewer->aiState, AIState::None);
}

TEST_F(UnitViewers, AttackMovementsByKind) {
    eng::Object* unit = MakeModel("Unit", nullptr, {0.f, 0.f, 0.f}, 2.f);
    eng::Object* target = MakeModel("Target", nullptr, {0.f, 0.f, 40.f}, 3.f);
    target->transform().setRotation(eng::Quaternion::Euler(0.f, 180.f, 0.f));  // facing the unit
    struct Case {
        SPAType type;
        bool withTarget;
        int framesToEnd;  // -1: never ends
        eng::Vector3 endsAt;
    };
    // Frames 3 to 9 of the clip at its own speed: the move starts after 0.1 s and ends at 0.3 s.
    const Case cases[] = {
        {SPAType::Dash, true, 9, {0.f, 0.f, 30.f}},
        {SPAType::Teleport, true, 4, {0.f, 0.f, 35.f}},  // in front of the target by both radii
        {SPAType::Teleport, false, 1, {0.f, 0.f, 0.f}},  // no target: over at once
        {SPAType::AngelaDash, true, -1, {0.f, 0.f, 0.f}},
        {SPAType::None, true, -1, {0.f, 0.f, 0.f}},
    };
    // The expected ends follow from the numbers: the dash covers its length of 30 from the origin,
    // and the teleport stops at 40 - (2 + 3) = 35.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // All cases share one unit, so its place and facing are put back before each move is
        // built.
        unit->transform().setPosition(eng::Vector3::zero());
        unit->transform().setRotation(eng::Quaternion::identity());
        SpaData data;
        data.spaType = c.type;
        data.spaStartFrame = 3;
        data.spaEndFrame = 9;
        data.spaMoveLen = 30.f;
        UnitTestSpaMove move(data, unit, 1.f, c.withTarget ? target : nullptr);
        int frames = 0;
        bool going = true;
        // The cap of 300 frames, or 10 s, lets the kinds that never end leave the loop with going
        // still true. The update that ends a move is counted too, so a teleport without a target
        // gives 1 and not 0.
        for (; frames < 300 && going; ++frames) {
            // The engine steps before the move updates, so each update sees the time of a new
            // frame.
            eng::Engine::instance().Step(kDt);
            going = move.Update();
        }
        if (c.framesToEnd < 0) {
            EXPECT_TRUE(going);
            EXPECT_EQ(move.state, UnitTestSpaMove::SpaState::Wait);
        } else {
            EXPECT_FALSE(going);
            EXPECT_EQ(frames, c.framesToEnd);
            EXPECT_EQ(move.state, UnitTestSpaMove::SpaState::End);
            // Updating a finished move again is harmless and keeps answering false.
            EXPECT_FALSE(move.Update());
        }
        EXPECT_NEAR(eng::Vector3::Distance(unit->transform().position(), c.endsAt), 0.f, 1e-3f);
        if (c.type == SPAType::Teleport && c.withTarget) {
            // The length set for the move, 30, is replaced by the gap to keep from the target:
            // minus the sum of the radii, -(2 + 3) = -5.
            EXPECT_FLOAT_EQ(move.spaMoveLen, -5.f);
            // It turned to face the target.
            EXPECT_NEAR(unit->transform().forward().z, 1.f, 1e-3f);
        }
        // Destroying the move puts the unit back at the origin, where the move found it, even
        // after a dash that ended at z = 30.
        move.set_Destroy();
        EXPECT_EQ(move.state, UnitTestSpaMove::SpaState::None);
        EXPECT_EQ(unit->transform().position(), eng::Vector3::zero());
    }
    SpaData bounds;
    bounds.spaType = SPAType::Bounds;
    // This kind takes 85 % of the two radii together, here 5 * 0.85 = 4.25.
    EXPECT_FLOAT_EQ(UnitTestSpaMove(bounds, unit, 1.f, target).m_nRadius, (2.f + 3.f) * 0.85f);
}

TEST_F(UnitViewers, ThePriceTextSplitsIntoItsNumberAndItsCurrency) {
    eng::Object* o = eng::Object::Create("Price");
    auto* t = o->AddComponent<StringToNumTest>();
    // The first split works on the component's own default text; the second gets a text whose
    // numeric part cannot be parsed.
    t->SplitPrice();
    EXPECT_EQ(t->priceStr, "10000.5");
    EXPECT_EQ(t->Won, "W");
    EXPECT_DOUBLE_EQ(t->getNum, 10000.5);
    t->testString = "W..1";
    // A value set beforehand shows whether a failed parse leaves the number alone or overwrites it
    // with zero.
    t->getNum = 7.0;
    t->SplitPrice();
    EXPECT_EQ(t->priceStr, "..1");
    EXPECT_DOUBLE_EQ(t->getNum, 7.0);  // no number: the value stays
    // The broken format hands its text back rather than failing.
    EXPECT_EQ(t->FormatTest(), "{0:#,0.##");
}

// The limit is inclusive: at -19 the unit still shows, and at exactly -20 it is hidden.
TEST_F(UnitViewers, ATowerTestUnitHidesOnceItHasFallenTwenty) {
    eng::Object* o = eng::Object::Create("TowerUnit");
    o->AddComponent<ChallengeTowerTestUnit>();
    o->transform().setLocalPosition({0.f, -19.f, 0.f});
    Frames(2);
    EXPECT_TRUE(o->activeSelf());
    o->transform().setLocalPosition({0.f, -20.f, 0.f});
    Frames(2);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(UnitViewers, DeveloperScenesBuildTheViewersFromTheirTemplates) {
    // The templates are registered before the scene is built, because the scene names its
    // components by type strings.
    RegisterDeveloperViewerTemplates();
    const auto scene = eng::ParseObjectTemplate(
        R"({"name": "Viewer", "components": [{"type": "UnitTestControlView", "distance": "50"}, {"type": "UnitViewTest"}],
            "children": [{"name": "Tower", "components": [{"type": "ChallengeTowerTestUnit"}, {"type": "TestData"}]}]})");
    ASSERT_TRUE(scene);
    eng::Object* built = eng::InstantiateTemplate(*scene, nullptr);
    ASSERT_NE(built, nullptr);
    ASSERT_NE(built->GetComponent<UnitTestControlView>(), nullptr);
    // The scene text gives the distance as the string "50", and it must reach the component's
    // field as a number.
    EXPECT_FLOAT_EQ(built->GetComponent<UnitTestControlView>()->distance, 50.f);
    EXPECT_NE(built->GetComponent<UnitViewTest>(), nullptr);
    // These two components sit on the child object, so finding them shows that the children were
    // built along with the root.
    EXPECT_NE(built->GetComponentInChildren<ChallengeTowerTestUnit>(), nullptr);
    EXPECT_NE(built->GetComponentInChildren<TestData>(), nullptr);
}

}  // namespace
