#pragma once
// Brings a hero model that stands in a screen to life: it idles, walks left and right between two
// limits and now and then plays a victory, attack or skill, picked at random, until it is told to
// die. The plain variant (the relay tower's rooms) idles or walks 2 to 3 s between actions; the
// lobby variant (the town's rooms) idles 4 to 5 s or walks 3 to 4 s and only ever cheers. Draws
// come from the presentation stream, so animators in screens never move a battle's trace.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Animation;
class Object;
}  // namespace eng

class UIUnit_ElbaControl : public eng::Component {
public:
    enum class ElbaMonState : int32_t { None = 0, Idle = 1, MoveLeft = 2, MoveRight = 3, Win = 4, Skill = 5, Attack = 6, End = 7, Die = 8 };
    enum class RotateState : int32_t { Front = 0, Left = 1, Right = 2 };

    static constexpr float m_fMoveSpeed = 70.f;

    // Binds the model and starts the cycle.
    void set_UIElbaUnit(eng::Object* model, float minX, float maxX, bool lobby);
    // A random state again: Idle, MoveLeft, MoveRight or Win, and for the plain variant Skill and
    // Attack too (the owner's screen is shown again).
    void set_AllRandState();
    void set_Die();
    void set_UIState(ElbaMonState state);
    // What follows an idle or a walk.
    void set_RandAniState();
    void set_RotateState(RotateState facing);

    void Update() override;

    bool bUpdate() const { return m_bUpdate; }
    eng::Object* obj() const { return m_Obj.get(); }
    eng::Object* shadow() const { return m_Shadow.get(); }
    eng::Animation* ani() const { return m_Ani.get(); }
    ElbaMonState elbaMonState() const { return m_ElbaMonState; }
    RotateState rotateState() const { return m_RotateState; }
    float runTime() const { return m_fRunTime; }
    float minX() const { return m_fMinX; }
    float maxX() const { return m_fMaxX; }
    int32_t dir() const { return m_nDir; }

private:
    void FindAni();
    // A clip of the shared clip-name table, looping or played once.
    void Fade(int aniState, bool loop);

    bool m_bUpdate = false;
    eng::Ref<eng::Object> m_Obj;
    eng::Ref<eng::Object> m_Shadow;
    eng::Ref<eng::Animation> m_Ani;
    bool m_bLobby = false;
    ElbaMonState m_ElbaMonState = ElbaMonState::None;
    RotateState m_RotateState = RotateState::Front;
    float m_fRunTime = 0.f;
    float m_fMinX = 0.f, m_fMaxX = 0.f;
    int32_t m_nDir = 1;
};
