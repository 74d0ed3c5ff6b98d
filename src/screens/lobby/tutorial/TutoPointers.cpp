/*
 * Drives three tutorial pointers laid over the interface: an arrow, a stretched line and a finger.
 * The arrow works frame by frame from the step it was given in DataSetting. It looks for the
 * target, glides to it, then bobs, and it moves the script on when the target is touched or stays
 * missing. The line also works per frame, reading both ends again in Update. The finger has no
 * Update: each tween's end callback starts the next, so a flow repeats once begun. Battle
 * positions pass through TutoBattleToInterface before they are used as interface positions.
 */
#include "screens/lobby/tutorial/TutoPointers.h"
#include "ui/ScreenParts.h"

#include <cmath>
#include <numbers>

#include "battle/flow/fx/CameraManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Sprite.h"
#include "ui/TransAni.h"
#include "ui/TransManager.h"

// Without a battle camera the world x and y come back unprojected; without a GUI camera the result
// stays in screen coordinates.
eng::Vector3 TutoBattleToInterface(const eng::Vector3& world) {
    CameraManager* cams = CameraManager::instance();
    eng::Camera* battle = cams ? cams->mainCamera.get() : nullptr;
    if (!battle) return {world.x, world.y, 0.f};
    const eng::Vector3 screen = battle->WorldToScreenPoint(world);
    eng::Vector3 p{screen.x, screen.y, 0.f};
    if (tk::GUICamera* gui = tk::GUICamera::Main()) p = gui->ScreenToWorldPoint({screen.x, screen.y});
    p.z = 0.f;
    return p;
}

// ---- the arrow ----

void TutoArrowUi::Bind() {
    ArrowObj = object()->Find("ArrowObj");
    ArrowImg = object()->Find("ArrowObj/ArrowImg");
    if (eng::Object* p = object()->Find("touchparticle")) touchparticle = p->GetComponent<eng::ParticleSystem>();
}

// The sign of y alone picks the side. A point at y 100 puts the arrow at 71, unturned; one at y
// -100 puts it at -68, turned by 180 degrees. Either way z drops by 100.
eng::Vector3 TutoArrowUi::AimOffset(const eng::Vector3& point, float* turnDegrees) {
    const bool below = point.y >= 0.f;
    if (turnDegrees) *turnDegrees = below ? 0.f : 180.f;
    return below ? eng::Vector3{21.f, -29.f, -100.f} : eng::Vector3{-22.f, 32.f, -100.f};
}

// Clears the search state of the previous step and tries the target at once. The glide is not
// armed here; Update does that when it sees a new step index.
void TutoArrowUi::DataSetting(TutoData* step) {
    data = step;
    NowFoundTimer = 0.f;
    ObjectFindFlag = false;
    Set_TouchObjPos();
}

// Runs its z change once per step. While the target is unregistered or has no object it returns
// with ObjectFindFlag still false, so Update's call on the next frame tries again.
void TutoArrowUi::Set_TouchObjPos() {
    TutoManager* m = TutoManager::live();
    if (!m || !data || ObjectFindFlag) return;
    TutoBtnClass* target = data->touchObj();
    if (!target || !target->Obj.get()) return;
    ObjectFindFlag = true;
    m->Set_TotuChangeBtnPosZ(*data);
}

void TutoArrowUi::Update() {
    TutoManager* m = TutoManager::live();
    // An arrow whose step is no longer the current one stays idle.
    if (!m || !data || m->TutoNowData() != data) return;
    const float dt = eng::Engine::instance().deltaTime();
    Set_TouchObjPos();
    TutoBtnClass* target = data->touchObj();
    // The order matters: TakeFrameTouch is reached only after the kind, the target and TouchCheck
    // have passed, so a failed check leaves the frame's touch untaken.
    if (data->kind == TutoKind::TOUCH_BTN && target && m->TouchCheck(*data) && m->TakeFrameTouch()) {
        target->TouchEvent();
        m->TutoNext();
        return;
    }
    if (!target || !target->Obj.get()) {
        // The count stands still while the network is connecting but is not reset by it. Two
        // seconds missing, five seconds connecting and a little over one more second missing skip
        // the step.
        if (!NetManager::instance().bConnecting) NowFoundTimer += dt;
        if (NowFoundTimer > kMissingSeconds) {
            const int id = data->TouchIndex;
            // The script goes on without the control; the run is not broken by it.
            platform::Log::Warning("Tuto Button Not Find ERROR !! : " + std::to_string(id));
            m->TraceLine("tuto: skipped " + std::to_string(id));
            NowFoundTimer = 0.f;
            m->TutoNext();
        }
        return;
    }
    NowFoundTimer = 0.f;
    // The side is chosen from the sum with both offsets, not from the target's bare position, so
    // an offset that carries the point across y 0 also flips the arrow.
    eng::Vector3 aim = target->position() + data->TutoPosChange + target->ChangeArrowPos;
    float turn = 0.f;
    aim = aim + AimOffset(aim, &turn);
    // The first frame of a new step only arms the glide; movement starts on the next frame.
    if (TutoIndex != m->TutoNowIndex) {
        TutoIndex = m->TutoNowIndex;
        TimerCheck = kGlideSeconds;
        return;
    }
    // The 0.1 second tween is set again each frame of the glide, so the arrow follows a target
    // that is still moving. Once the time is used up, only the image inside it moves, until the
    // step index changes.
    if (TimerCheck > 0.f) {
        if (eng::Object* arrow = ArrowObj.get()) {
            TransAni::position(arrow)->set(aim, 0.1f);
            arrow->transform().setLocalRotation(eng::Quaternion::Euler(0.f, 0.f, turn));
        }
        TimerCheck -= dt;
        return;
    }
    eng::Object* img = ArrowImg.get();
    if (!img) return;
    eng::Vector3 p = img->transform().localPosition();
    // The image's local y swings between about -50 and 0. At 130 units a second that is roughly
    // 0.38 seconds each way.
    if (UpDownFlag) {
        p.y -= kBobSpeed * dt;
        if (p.y < -50.f) UpDownFlag = false;
    } else {
        p.y += kBobSpeed * dt;
        if (p.y > 0.f) {
            UpDownFlag = true;
            // The effect fires at the top of each bob. It is placed on the target itself, without
            // AimOffset, from the position the target has now.
            if (eng::ParticleSystem* fx = touchparticle.get()) {
                eng::Object* obj = target->Obj.get();
                fx->transform().setPosition(obj->transform().position() + data->TutoPosChange + target->ChangeArrowPos +
                                            eng::Vector3{0.f, 0.f, -100.f});
                fx->Play(false);  // the arrow's effect has no child systems
            }
        }
    }
    img->transform().setLocalPosition(p);
}

// ---- the drag line ----

void TutoLine::Bind() {
    ArrowTrans = object()->Find("ArrowTrans");
    if (eng::Object* s = object()->Find("ArrowTrans/ArrowSprite")) ArrowSprite = s->GetComponent<tk::SlicedSprite>();
}

eng::Vector3 TutoLine::GameCameraPos(float x, float y, float z) { return TutoBattleToInterface({x, y, z}); }
eng::Vector3 TutoLine::GameCameraPos(eng::Object* obj) {
    return obj ? TutoBattleToInterface(obj->transform().position()) : eng::Vector3{};
}

// The object wins over the fixed point. A battle object is projected at each read, so the line
// follows both it and the camera.
eng::Vector3 TutoLine::StartPoint() const {
    if (eng::Object* o = obj_StartPoint.get()) return StartGameObj ? GameCameraPos(o) : o->transform().position();
    return v3_StartPoint;
}

eng::Vector3 TutoLine::EndPoint() const {
    if (eng::Object* o = obj_EndPoint.get()) return EndGameObj ? GameCameraPos(o) : o->transform().position();
    return v3_EndPoint;
}

void TutoLine::SetStart(eng::Object* obj, bool inGame) {
    obj_StartPoint = obj;
    StartGameObj = inGame;
    // With the fixed point cleared, a start object that no longer resolves leaves the line
    // starting at the origin.
    v3_StartPoint = {};
}
void TutoLine::SetEnd(eng::Object* obj, bool inGame) {
    obj_EndPoint = obj;
    EndGameObj = inGame;
    v3_EndPoint = {};
}
void TutoLine::SetStart(float x, float y, float z, bool inGame) {
    obj_StartPoint = nullptr;
    StartGameObj = inGame;
    // A battle point given as numbers is projected once, here, and stays at that interface
    // position even if the battle camera moves later.
    v3_StartPoint = inGame ? GameCameraPos(x, y, z) : eng::Vector3{x, y, z};
}
void TutoLine::SetEnd(float x, float y, float z, bool inGame) {
    obj_EndPoint = nullptr;
    EndGameObj = inGame;
    v3_EndPoint = inGame ? GameCameraPos(x, y, z) : eng::Vector3{x, y, z};
}

// Measured from the +y axis towards +x, which is why Update subtracts it from 90. From (0,0) to
// (10,0) it gives 90, so the line turns by 0; to (0,10) it gives 0, so the line turns by 90.
float TutoLine::getAngle(float x1, float y1, float x2, float y2) {
    return float(std::atan2(double(x2 - x1), double(y2 - y1)) * 180.0 / std::numbers::pi);
}

void TutoLine::Update() {
    const eng::Vector3 a = StartPoint();
    const eng::Vector3 b = EndPoint();
    transform().setPosition(a + eng::Vector3{0.f, 0.f, -5.f});
    if (eng::Object* t = ArrowTrans.get())
        t->transform().setLocalRotation(eng::Quaternion::Euler(0.f, 0.f, 90.f - getAngle(a.x, a.y, b.x, b.y)));
    if (tk::SlicedSprite* s = ArrowSprite.get()) {
        // Depth is left out of the length: ends 30 apart in x and 40 in y give a width of 50.
        const float dx = b.x - a.x, dy = b.y - a.y;
        s->setWidth(int(std::lround(std::sqrt(dx * dx + dy * dy))));
    }
    // A timer of 0 or less at the start means no timed removal; a positive one destroys the whole
    // line object when it runs out.
    if (DeleteTimer > 0.f) {
        DeleteTimer -= eng::Engine::instance().deltaTime();
        if (DeleteTimer <= 0.f) eng::Object::Destroy(object());
    }
}

// ---- the finger ----

void TutoTouchAni::Bind() {
    DragObject = object()->Find("DragObject");
    // Follows the flag, so a drag requested before Bind keeps its drag object visible.
    if (eng::Object* d = DragObject.get()) d->SetActive(DragCheckFlag);
}

// A null object gives the plain origin, without the 50 unit shift to the left that real points
// get.
eng::Vector3 TutoTouchAni::GameCameraPos(eng::Object* obj) {
    if (!obj) return {};
    eng::Vector3 p = TutoBattleToInterface(obj->transform().position());
    p.x -= 50.f;
    return p;
}
eng::Vector3 TutoTouchAni::GameCameraPos(float x, float y, float z) {
    eng::Vector3 p = TutoBattleToInterface({x, y, z});
    p.x -= 50.f;
    return p;
}

void TutoTouchAni::TouchFlow() {
    transform().setLocalScale(ScaleSize);
    TransAni::Scale(object())->set(ScaleSize * 1.2f, Timer_, ui::Reply(this, [](TutoTouchAni& f, Trans*) { f.Pulse(); }));
}

// BigState starts true because TouchFlow has just grown the finger. The first pulse therefore
// returns to ScaleSize, the next goes to 1.2 times it, and so on, each taking Timer_ seconds.
void TutoTouchAni::Pulse() {
    const float k = BigState ? 1.f : 1.2f;
    BigState = !BigState;
    TransAni::Scale(object())->set(ScaleSize * k, Timer_, ui::Reply(this, [](TutoTouchAni& f, Trans*) { f.Pulse(); }));
}

void TutoTouchAni::DragFlow() {
    DragCheckFlag = true;
    SwipeStroke();
}

// One stroke presses at scale 1 with the drag object shown, then lifts at scale 1.5 with it hidden
// for the way back. By default it runs from x -2210 to -1859 in 1 second and returns in 1.25.
void TutoTouchAni::SwipeStroke() {
    transform().setLocalPosition(DragStartPos);
    if (eng::Object* d = DragObject.get()) d->SetActive(true);
    TransAni::Scale(object())->set(eng::Vector3::one(), 0.2f);
    TransAni::position(object())->set(
        {-1859.f, 0.f, 0.f}, DragTimer, ui::Reply(this, [](TutoTouchAni& f, Trans*) {
            if (eng::Object* d = f.DragObject.get()) d->SetActive(false);
            TransAni::Scale(f.object())->set(eng::Vector3::one() * 1.5f, 0.2f);
            TransAni::position(f.object())->set(f.DragStartPos, f.DragTimer * 1.25f, ui::Reply(&f, [](TutoTouchAni& g, Trans*) {
                                                    g.SwipeStroke();
                                                }));
        }));
}

void TutoTouchAni::Set_DragSceneObject(eng::Object* start, eng::Object* end) {
    // A missing end leaves the present mode and motion untouched. A missing start is accepted, and
    // the stroke then begins at the origin.
    if (!end) return;
    StartObject = start;
    EndObject = end;
    m_mode = Mode::Objects;
    DragCheckFlag = true;
    DragStroke();
}

void TutoTouchAni::Set_DragSceneObjectToVector(eng::Object* start, const eng::Vector3& end) {
    StartObject = start;
    EndPos = end;
    m_mode = Mode::ObjectToPoint;
    DragCheckFlag = true;
    DragStroke();
}

void TutoTouchAni::Set_DragSceneObjectToVector2(const eng::Vector3& start, const eng::Vector3& end) {
    StartVector = start;
    EndPos = end;
    m_mode = Mode::PointToPoint;
    DragCheckFlag = true;
    DragStroke();
}

void TutoTouchAni::DragStroke() {
    // The points are taken anew at every stroke, so the finger follows moving units.
    auto startPoint = [this] {
        return m_mode == Mode::PointToPoint ? StartVector : GameCameraPos(StartObject.get());
    };
    // The end is fixed for the whole stroke, while the start is worked out again for the way back.
    // In PointToPoint mode the start is used as given, in interface coordinates, but the end is
    // still projected as a battle point.
    const eng::Vector3 end = m_mode == Mode::Objects ? GameCameraPos(EndObject.get())
                                                     : GameCameraPos(EndPos.x, EndPos.y, EndPos.z);
    if (eng::Object* d = DragObject.get()) d->SetActive(true);
    object()->SetActive(true);
    transform().setPosition(startPoint());
    TransAni::Scale(object())->set(eng::Vector3::one(), 0.2f);
    TransAni::position(object())->set(
        end, DragTimer, ui::Reply(this, [startPoint](TutoTouchAni& f, Trans*) {
            if (eng::Object* d = f.DragObject.get()) d->SetActive(false);
            TransAni::Scale(f.object())->set(eng::Vector3::one() * 1.5f, 0.2f);
            TransAni::position(f.object())->set(startPoint(), 0.5f, ui::Reply(&f, [](TutoTouchAni& g, Trans*) { g.DragStroke(); }));
        }));
}
