#pragma once
// The tutorial's pointers on the 2D interface: the arrow that points at the current step's touch
// target (following it for a moment, then bobbing, watching for the touch on it and giving up on a
// target that never shows), the finger that mimics a tap, swipe or drag, and the drag line.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class ParticleSystem;
}  // namespace eng
namespace tk {
class SlicedSprite;
}
class TutoData;

// Carries a battle point over to the interface: projected through the battle camera to the
// screen and back through the GUI camera, depth 0.
eng::Vector3 TutoBattleToInterface(const eng::Vector3& world);

class TutoArrowUi : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/Tutorial/TutoArrow";
    static constexpr float kGlideSeconds = 0.7f;
    static constexpr float kBobSpeed = 130.f;
    static constexpr float kMissingSeconds = 3.f;

    eng::Ref<eng::Object> ArrowObj;
    eng::Ref<eng::Object> ArrowImg;
    eng::Ref<eng::ParticleSystem> touchparticle;
    bool UpDownFlag = false;
    TutoData* data = nullptr;
    float NowFoundTimer = 0.f;
    bool ObjectFindFlag = false;
    int TutoIndex = -1;
    float TimerCheck = 0.f;

    void Bind();
    void DataSetting(TutoData* step);
    void Set_TouchObjPos();
    void Update() override;

    // The aim offset and turn for a target point: below a point at y >= 0, above (turned) below it.
    static eng::Vector3 AimOffset(const eng::Vector3& point, float* turnDegrees = nullptr);
};

class TutoLine : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/Tutorial/TutoLine";

    eng::Vector3 v3_StartPoint, v3_EndPoint;
    eng::Ref<eng::Object> obj_StartPoint, obj_EndPoint;
    bool StartGameObj = false, EndGameObj = false;
    eng::Ref<eng::Object> ArrowTrans;
    eng::Ref<tk::SlicedSprite> ArrowSprite;
    float DeleteTimer = 0.f;

    void Bind();
    eng::Vector3 StartPoint() const;
    eng::Vector3 EndPoint() const;
    void SetStart(eng::Object* obj, bool inGame);
    void SetEnd(eng::Object* obj, bool inGame);
    void SetStart(float x, float y, float z, bool inGame);
    void SetEnd(float x, float y, float z, bool inGame);
    static eng::Vector3 GameCameraPos(float x, float y, float z);
    static eng::Vector3 GameCameraPos(eng::Object* obj);
    static float getAngle(float x1, float y1, float x2, float y2);
    void Update() override;
};

class TutoTouchAni : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/Tutorial/TutoFinger";

    float DragTimer = 1.f;
    float Timer_ = 0.1f;
    bool BigState = true;
    eng::Ref<eng::Object> DragObject;
    bool DragCheckFlag = false;
    eng::Vector3 DragStartPos{-2210.f, 0.f, 0.f};
    eng::Vector3 ScaleSize{1.f, 1.f, 1.f};
    eng::Ref<eng::Object> StartObject, EndObject;
    eng::Vector3 EndPos;
    eng::Vector3 StartVector;

    void Bind();
    void TouchFlow();
    void DragFlow();
    void Set_DragSceneObject(eng::Object* start, eng::Object* end);
    void Set_DragSceneObjectToVector(eng::Object* start, const eng::Vector3& end);
    void Set_DragSceneObjectToVector2(const eng::Vector3& start, const eng::Vector3& end);
    static eng::Vector3 GameCameraPos(eng::Object* obj);
    static eng::Vector3 GameCameraPos(float x, float y, float z);

private:
    void Pulse();
    void SwipeStroke();
    void DragStroke();
    enum class Mode { None, Objects, ObjectToPoint, PointToPoint } m_mode = Mode::None;
};
