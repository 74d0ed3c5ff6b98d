// The 3D camera's projection and the rotation blend the battle camera swings with.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Bundles.h"

using namespace eng;

namespace {

// Fixes the screen at 1280 by 800 before each test, because the expected pixels below are worked
// out from that size. The resets matter to Camera::main, allDrawing and RaycastAll, which must
// find only what the running test made.
struct CameraFixture : ::testing::Test {
    void SetUp() override {
        Engine::instance().Reset();
        Physics::instance().Reset();
        Input::instance().setScreenSize({1280.f, 800.f});
    }
    void TearDown() override {
        Engine::instance().Reset();
        Physics::instance().Reset();
    }
    static Camera* Make(Vector3 pos, Quaternion rot, float fov) {
        Object* o = Object::Create("cam");
        o->transform().setPosition(pos);
        o->transform().setRotation(rot);
        auto* c = o->AddComponent<Camera>();
        c->fieldOfView = fov;
        return c;
    }
    // Takes away the part of d that runs along the ray and measures what is left, which needs a
    // direction of length 1. From the origin along +z, the point (3, 4, 10) leaves (3, 4, 0), a
    // distance of 5. The ray counts as an endless line, so a point behind its origin can also give
    // 0.
    static float DistanceToRay(const Ray& r, const Vector3& p) {
        const Vector3 d = p - r.origin;
        return (d - r.direction * Vector3::Dot(d, r.direction)).magnitude();
    }
};

TEST_F(CameraFixture, PerspectivePlacesPointsOnTheScreen) {
    Camera* cam = Make({0, 0, 0}, Quaternion::identity(), 52.f);
    // The field of view spans the height: 52 degrees leave 26 above the axis, so half is about
    // 48.8 units.
    const float half = std::tan(26.f * Mathf::Deg2Rad) * 100.f;  // half the screen's height at depth 100
    const float aspect = 1280.f / 800.f;
    // Screen points count pixels from the lower left corner, with the depth in world units as z.
    // The fifth case lies halfway to the left and top edges: 640 - 320 = 320 and 400 + 200 = 600.
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 100}, {640, 400, 100}},
        {{0, half, 100}, {640, 800, 100}},
        {{0, -half, 100}, {640, 0, 100}},
        {{half * aspect, 0, 100}, {1280, 400, 100}},
        {{-half * aspect * 0.5f, half * 0.5f, 100}, {320, 600, 100}},
        {{0, half, 200}, {640, 600, 200}},  // twice as far: half as high on the screen
    };
    for (const Case& c : cases) {
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << ToString(c.world);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << ToString(c.world);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f) << ToString(c.world);
    }
    EXPECT_FLOAT_EQ(cam->aspect(), aspect);
}

TEST_F(CameraFixture, ATurnedCameraConvertsBothWaysAndItsRaysMeetThePoint) {
    Camera* cam = Make({10, 60, -80}, Quaternion::Euler(30.f, 200.f, 0.f), 52.f);
    // The yaw of 200 degrees turns the camera away from +z, so the first two points lie behind it
    // and only the third gets as far as the ray checks. The conversions there and back must hold
    // for negative depths too.
    const Vector3 points[] = {{3, 0, 5}, {-40, 12, 30}, {25, -5, -140}};
    for (const Vector3& p : points) {
        const Vector3 v = cam->WorldToViewportPoint(p);
        const Vector3 back = cam->ViewportToWorldPoint(v);
        EXPECT_LT((back - p).magnitude(), 1e-2f) << ToString(p);
        const Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_LT((cam->ScreenToWorldPoint(s) - p).magnitude(), 1e-2f) << ToString(p);
        if (s.z <= 0.f) continue;  // behind the camera: no ray through the screen reaches it
        const Ray ray = cam->ScreenPointToRay({s.x, s.y});
        EXPECT_NEAR(ray.direction.magnitude(), 1.f, 1e-5f);
        EXPECT_LT(DistanceToRay(ray, p), 1e-2f) << ToString(p);
        // The ray starts on the near plane.
        EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
    }
}

TEST_F(CameraFixture, ARayThroughAUnitsScreenPointHitsItsCapsule) {
    Camera* cam = Make({0, 60, -80}, Quaternion::identity(), 52.f);
    cam->transform().LookAt({0, 0, 0});
    Object* unit = Object::Create("unit");
    unit->transform().setPosition({12, 0, 20});
    auto* capsule = unit->AddComponent<CharacterController>();
    capsule->height = 10.f;
    capsule->radius = 3.f;
    capsule->center = {0, 5, 0};
    // The capsule's center is relative to its object: (12, 0, 20) plus (0, 5, 0) is the point
    // projected here.
    const Vector3 s = cam->WorldToScreenPoint({12, 5, 20});
    const Ray ray = cam->ScreenPointToRay({s.x, s.y});
    const auto hits = Physics::instance().RaycastAll(ray.origin, ray.direction, 3000.f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, capsule);
    // Beside it, nothing.
    const Ray miss = cam->ScreenPointToRay({s.x + 200.f, s.y});
    // The unit is about 113 units deep, where 200 pixels span some 28 units, far more than the
    // radius of 3.
    EXPECT_TRUE(Physics::instance().RaycastAll(miss.origin, miss.direction, 3000.f).empty());
}

TEST_F(CameraFixture, CullingMaskAndMainCamera) {
    Camera* first = Make({}, Quaternion::identity(), 60.f);
    Camera* tagged = Make({}, Quaternion::identity(), 60.f);
    // Without a tag the camera made first is the main one; a tagged camera takes over though made
    // later, and loses the role while disabled.
    EXPECT_EQ(Camera::main(), first);
    tagged->object()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->cullingMask = 1 << 8;
    EXPECT_TRUE(first->DrawsLayer(8));
    EXPECT_FALSE(first->DrawsLayer(0));
    // A 32-bit mask has no bit 40, so a layer past its end must count as not drawn.
    EXPECT_FALSE(first->DrawsLayer(40));
}

// Two cameras sharing the screen as an upper and a lower half: each places the same view inside
// its own half, with the half's wider shape, and only its half is drawn by it.
TEST_F(CameraFixture, ACameraWithAViewportDrawsIntoItsPartOfTheScreen) {
    Camera* lower = Make({0, 0, 0}, Quaternion::identity(), 52.f);
    Camera* upper = Make({0, 0, 0}, Quaternion::identity(), 52.f);
    // Fractions of the screen as x, y, width and height, with y counted from the bottom: the lower
    // camera gets pixel rows 0 to 400, the upper one 400 to 800.
    lower->rect = {0.f, 0.f, 1.f, 0.5f};
    upper->rect = {0.f, 0.5f, 1.f, 0.5f};
    upper->depth = 1.f;
    const float half = std::tan(26.f * Mathf::Deg2Rad) * 100.f;
    const float aspect = 1280.f / 400.f;
    EXPECT_FLOAT_EQ(lower->aspect(), aspect);
    // The viewport position runs from 0 to 1 inside a camera's own rectangle, so one value serves
    // both cameras, while their screen heights differ by 400. In the last case 0.75 of 400 rows
    // gives 300 below and 700 above.
    struct Case {
        Vector3 world;
        Vector2 viewport;
        float lowerY, upperY;
        float x;
    } cases[] = {
        {{0, 0, 100}, {0.5f, 0.5f}, 200, 600, 640},
        {{0, half, 100}, {0.5f, 1.f}, 400, 800, 640},
        {{0, -half, 100}, {0.5f, 0.f}, 0, 400, 640},
        {{half * aspect, 0, 100}, {1.f, 0.5f}, 200, 600, 1280},
        {{-half * aspect * 0.5f, half * 0.5f, 100}, {0.25f, 0.75f}, 300, 700, 320},
    };
    for (const Case& c : cases) {
        const Vector3 v = lower->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << ToString(c.world);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << ToString(c.world);
        const Vector3 l = lower->WorldToScreenPoint(c.world), u = upper->WorldToScreenPoint(c.world);
        EXPECT_NEAR(l.x, c.x, 1e-2f) << ToString(c.world);
        EXPECT_NEAR(u.x, c.x, 1e-2f) << ToString(c.world);
        EXPECT_NEAR(l.y, c.lowerY, 1e-2f) << ToString(c.world);
        EXPECT_NEAR(u.y, c.upperY, 1e-2f) << ToString(c.world);
        // Back from the upper half's pixel, and a ray through it, to the same point.
        EXPECT_LT((upper->ScreenToWorldPoint(u) - c.world).magnitude(), 1e-2f) << ToString(c.world);
        EXPECT_LT(DistanceToRay(upper->ScreenPointToRay({u.x, u.y}), c.world), 1e-2f) << ToString(c.world);
    }
    // The low edge of a rectangle belongs to it and the high edge doesn't: row 400 is the upper
    // camera's alone, and row 800 is nobody's. Halves that touch thus never both claim a pixel.
    struct Pixel {
        Vector2 screen;
        bool lower, upper;
    } pixels[] = {{{640, 100}, true, false}, {{640, 399}, true, false}, {{640, 400}, false, true},
                  {{0, 799}, false, true},   {{640, 800}, false, false}, {{-1, 100}, false, false}};
    for (const Pixel& p : pixels) {
        EXPECT_EQ(lower->DrawsScreenPoint(p.screen), p.lower) << p.screen.x << "," << p.screen.y;
        EXPECT_EQ(upper->DrawsScreenPoint(p.screen), p.upper) << p.screen.x << "," << p.screen.y;
    }
    // Drawn by depth: the upper half after the lower one, whatever order they were made in.
    lower->depth = 2.f;
    // Lower depth comes first: upper has 1 and lower now 2, so upper leads although it was made
    // second.
    EXPECT_EQ(Camera::allDrawing(), (std::vector<Camera*>{upper, lower}));
    upper->setEnabled(false);
    EXPECT_EQ(Camera::allDrawing(), (std::vector<Camera*>{lower}));
    // A rectangle reaching off the screen draws only its part on it.
    lower->rect = {-0.5f, 0.75f, 1.f, 0.5f};
    // Across, -0.5 to 0.5 is cut to 0 to 0.5, 640 pixels; upwards, 0.75 to 1.25 is cut to 0.75 to
    // 1, the 200 rows from 600.
    const ScreenRect px = lower->pixelRect();
    EXPECT_FLOAT_EQ(px.x, 0.f);
    EXPECT_FLOAT_EQ(px.width, 640.f);
    EXPECT_FLOAT_EQ(px.y, 600.f);
    EXPECT_FLOAT_EQ(px.height, 200.f);
    EXPECT_FLOAT_EQ(lower->aspect(), 640.f / 200.f);
    // Wholly off the screen it draws nowhere and still converts with the screen's shape.
    lower->rect = {1.5f, 0.f, 1.f, 1.f};
    EXPECT_FALSE(lower->DrawsScreenPoint({1279, 400}));
    // No pixels are left to take a shape from, so the aspect falls back to the whole screen's, and
    // the conversion below gives a finite result.
    EXPECT_FLOAT_EQ(lower->aspect(), 1280.f / 800.f);
    EXPECT_TRUE(std::isfinite(lower->ScreenToWorldPoint({10, 10, 50}).x));
}

TEST_F(CameraFixture, AMapsCameraTakesItsViewportFromTheTemplate) {
    ObjectTemplate t;
    t.name = "EnemyCamera";
    t.components = {{"Camera", {{"rect", "0,0.5,1,0.5"}, {"depth", "3"}, {"fieldOfView", "40"}}}};
    ObjectTemplate whole;
    whole.name = "Broken";
    // Three numbers instead of four: the text is refused as a whole and the camera keeps the full
    // screen. Had the numbers been taken one by one, y would be 0.5 below.
    whole.components = {{"Camera", {{"rect", "0,0.5,1"}}}};
    const Camera* cam = InstantiateTemplate(t, nullptr)->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->rect.y, 0.5f);
    EXPECT_FLOAT_EQ(cam->rect.height, 0.5f);
    EXPECT_FLOAT_EQ(cam->depth, 3.f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40.f);
    const Camera* other = InstantiateTemplate(whole, nullptr)->GetComponent<Camera>();
    ASSERT_NE(other, nullptr);
    EXPECT_FLOAT_EQ(other->rect.y, 0.f);
    EXPECT_FLOAT_EQ(other->rect.height, 1.f);
}

TEST(QuaternionSlerp, EndsExactlyClampsAndTakesTheShorterArc) {
    const Quaternion a = Quaternion::Euler(0.f, 10.f, 0.f);
    const Quaternion b = Quaternion::Euler(0.f, 100.f, 0.f);
    // The ends are 90 degrees apart, so t = 0.25 lies 22.5 from a and 67.5 from b. Checking both
    // distances puts the result on the arc between them; t of -1 and 3 act as 0 and 1.
    struct Case {
        float t;
        float angleFromA;
    } cases[] = {{0.f, 0.f}, {0.25f, 22.5f}, {0.5f, 45.f}, {1.f, 90.f}, {-1.f, 0.f}, {3.f, 90.f}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Slerp(a, b, c.t);
        EXPECT_NEAR(Quaternion::Angle(a, q), c.angleFromA, 0.05f) << c.t;
        EXPECT_NEAR(Quaternion::Angle(q, b), 90.f - c.angleFromA, 0.05f) << c.t;
    }
    // At 1 the goal itself, bit for bit: a swing that waits for equality ends.
    const Quaternion end = Quaternion::Slerp(a, b, 1.f);
    EXPECT_EQ(end.x, b.x);
    EXPECT_EQ(end.y, b.y);
    EXPECT_EQ(end.z, b.z);
    EXPECT_EQ(end.w, b.w);
    // The same rotation written negated: the blend stays on the short way (no full turn).
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // The long way round would be 270 degrees, and its middle 135 from a instead of 45.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, negB, 0.5f)), 45.f, 0.05f);
    // Nearly equal rotations blend without a division by zero.
    const Quaternion c = Quaternion::Euler(0.f, 10.01f, 0.f);
    // At 0.01 degrees apart the dot product rounds to 1 in a float, so the sine that the usual
    // formula divides by becomes 0.
    const Quaternion mid = Quaternion::Slerp(a, c, 0.5f);
    EXPECT_FALSE(std::isnan(mid.w));
    // A true midpoint is about 0.005 degrees from a, so this equality has to accept nearly equal
    // rotations.
    EXPECT_TRUE(mid == a);
}

}  // namespace
