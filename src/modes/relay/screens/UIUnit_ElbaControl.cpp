/*
 * Animates one model as a small state machine. set_UIElbaUnit binds the model and draws a first
 * state; from then on Update drives the cycle, counting down idles and walks and waiting for the
 * clip to stop in a victory, attack or skill. An idle or walk leads to an action, and an action
 * leads back to an idle or walk. State changes go through set_UIState, which picks the facing, the
 * clip and the run time together. Death ends the cycle by destroying the model.
 */
#include "modes/relay/screens/UIUnit_ElbaControl.h"

#include "battle/flow/EffectManager.h"
#include "battle/units/AniState.h"
#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace {

constexpr const char* kShadowEffect = "UIShadow";

// The upper bound is not drawn: Draw(2, 4) gives 2 or 3.
int32_t Draw(int32_t from, int32_t to) { return eng::Random::presentation().Range(from, to); }

}  // namespace

void UIUnit_ElbaControl::set_UIElbaUnit(eng::Object* model, float minX, float maxX, bool lobby) {
    m_fMinX = minX;
    m_fMaxX = maxX;
    m_bLobby = lobby;
    m_Obj = model;
    if (model) {
        // The shadow must exist before the first state is drawn below, because set_RotateState
        // turns it together with the model.
        m_Shadow = EffectManager::instance().addUIOneShotEffect(kShadowEffect, model, {0.f, 0.f, 0.f});
        FindAni();
    }
    // Also set for a null model; the first Update then finds no model and switches itself off.
    m_bUpdate = true;
    set_AllRandState();
}

void UIUnit_ElbaControl::FindAni() {
    eng::Object* model = m_Obj.get();
    m_Ani = model ? model->GetComponentInChildren<eng::Animation>(true) : nullptr;
}

void UIUnit_ElbaControl::set_AllRandState() {
    // The numbers are ElbaMonState values: 1 to 4 in the lobby, Idle to Win, and 1 to 6 otherwise,
    // Idle to Attack. End and Die lie above both ranges, so a draw never hits them.
    set_UIState(static_cast<ElbaMonState>(Draw(1, m_bLobby ? 5 : 7)));
}

void UIUnit_ElbaControl::set_Die() { set_UIState(ElbaMonState::Die); }

void UIUnit_ElbaControl::Fade(int aniState, bool loop) {
    eng::Animation* ani = m_Ani.get();
    if (!ani) return;
    const char* clip = TextData::Unit_AniName[static_cast<size_t>(aniState)];
    // The wrap mode is set before the clip starts. Update leaves an action or a death only when
    // the player has stopped, so a looping clip would hold the model in that state.
    if (eng::AnimationState* s = ani->state(clip)) s->wrapMode = loop ? eng::WrapMode::Loop : eng::WrapMode::Once;
    // A clip already playing continues on a cross-fade; a one-shot action must start again.
    if (!loop && ani->IsPlaying(clip))
        ani->Play(clip);
    else
        ani->CrossFade(clip);
}

// The state is stored even while no player is found, with a run time of 0; Update uses that 0 to
// see that the clip has still to be started.
void UIUnit_ElbaControl::set_UIState(ElbaMonState state) {
    m_fRunTime = 0.f;
    m_ElbaMonState = state;
    if (!m_Ani.get()) return;
    switch (state) {
        case ElbaMonState::Idle:
            set_RotateState(RotateState::Front);
            Fade(int(AniState::IDLE), true);
            m_fRunTime = float(m_bLobby ? Draw(4, 6) : Draw(2, 4));
            break;
        case ElbaMonState::MoveLeft:
        case ElbaMonState::MoveRight:
            set_RotateState(state == ElbaMonState::MoveLeft ? RotateState::Left : RotateState::Right);
            Fade(int(AniState::RUN), true);
            m_fRunTime = float(m_bLobby ? Draw(3, 5) : Draw(2, 4));
            break;
        case ElbaMonState::Win:
            set_RotateState(RotateState::Front);
            Fade(int(AniState::WIN), false);
            break;
        case ElbaMonState::Skill:
            set_RotateState(RotateState::Front);
            Fade(int(AniState::MainSkill), false);
            break;
        case ElbaMonState::Attack:
            set_RotateState(RotateState::Front);
            Fade(int(AniState::ATTACK), false);
            break;
        // No turn here: the model falls facing the way it stood or walked.
        case ElbaMonState::Die: Fade(int(AniState::DIE), false); break;
        case ElbaMonState::None:
        case ElbaMonState::End: break;
    }
}

void UIUnit_ElbaControl::set_RandAniState() {
    // Outside the lobby 1 to 40 is a victory, 41 to 85 an attack and 86 to 100 a skill, so 40, 45
    // and 15 percent.
    const int32_t r = Draw(1, 101);
    if (m_bLobby || r <= 40)
        set_UIState(ElbaMonState::Win);
    else if (r <= 85)
        set_UIState(ElbaMonState::Attack);
    else
        set_UIState(ElbaMonState::Skill);
}

// Besides the angles this sets m_nDir, the sign Update multiplies the walking step by; Front makes
// it 0. The shadow has its own angles for each facing.
void UIUnit_ElbaControl::set_RotateState(RotateState facing) {
    m_RotateState = facing;
    eng::Object* model = m_Obj.get();
    eng::Object* shadow = m_Shadow.get();
    switch (facing) {
        case RotateState::Right:
            if (model) model->transform().setLocalEulerAngles({0.f, 90.f, 0.f});
            if (shadow) shadow->transform().setLocalEulerAngles({80.f, -90.f, -90.f});
            m_nDir = 1;
            break;
        case RotateState::Left:
            if (model) model->transform().setLocalRotation(DefineClass::Rotate270);
            if (shadow) shadow->transform().setLocalEulerAngles({80.f, 90.f, 90.f});
            m_nDir = -1;
            break;
        case RotateState::Front:
            if (model) model->transform().setLocalRotation(DefineClass::Rotate180);
            if (shadow) shadow->transform().setLocalEulerAngles({280.f, 0.f, 0.f});
            m_nDir = 0;
            break;
    }
}

void UIUnit_ElbaControl::Update() {
    if (!m_bUpdate) return;
    eng::Object* model = m_Obj.get();
    if (!model) {
        // The model went with its room: nothing left to animate.
        m_bUpdate = false;
        return;
    }
    // Looked for on each frame until it is found. Meanwhile an idle or walk runs out at once, and
    // the action drawn after it waits, since its end test needs a player.
    if (!m_Ani.get()) {
        FindAni();
        // The state set before the player was found starts its clip now.
        if (m_Ani.get() && m_fRunTime <= 0.f) set_UIState(m_ElbaMonState);
    }
    const float dt = eng::Engine::instance().deltaTime();
    eng::Animation* ani = m_Ani.get();
    switch (m_ElbaMonState) {
        case ElbaMonState::Idle:
            m_fRunTime -= dt;
            if (m_fRunTime <= 0.f) set_RandAniState();
            break;
        case ElbaMonState::MoveLeft:
        case ElbaMonState::MoveRight: {
            m_fRunTime -= dt;
            eng::Transform& t = model->transform();
            eng::Vector3 p = t.localPosition();
            // At 0.02 s a frame the step is 0.02 * 70 = 1.4 units, to the left when m_nDir is -1.
            p.x += dt * float(m_nDir) * m_fMoveSpeed;
            t.setLocalPosition(p);
            // The time is tested before the limits. At a limit only the facing turns: the state,
            // the clip and the time left stay, so a MoveLeft may end up walking right. A step past
            // the limit is walked back on the next frames.
            if (m_fRunTime <= 0.f)
                set_RandAniState();
            else if (p.x <= m_fMinX)
                set_RotateState(RotateState::Right);
            else if (p.x >= m_fMaxX)
                set_RotateState(RotateState::Left);
            break;
        }
        case ElbaMonState::Win:
        case ElbaMonState::Skill:
        case ElbaMonState::Attack:
            // Draws 1 to 3, an idle or a walk, so two actions never follow each other.
            if (ani && !ani->isPlaying()) set_UIState(static_cast<ElbaMonState>(Draw(1, 4)));
            break;
        case ElbaMonState::Die:
            if (ani && !ani->isPlaying()) {
                // The update flag goes down with the model, so no later frame touches it.
                eng::Object::Destroy(model);
                m_bUpdate = false;
                m_Ani = nullptr;
            }
            break;
        case ElbaMonState::None:
        case ElbaMonState::End: break;
    }
}
