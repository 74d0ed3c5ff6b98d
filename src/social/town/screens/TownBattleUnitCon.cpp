/*
 * Stages one room's replayed fight whose result is already decided: models load one request per
 * frame, the room waits for its turn, the heroes run in, both sides trade random motions, and a
 * stamp shows the result. The room's Update moves the room through its states and gives each unit
 * a state with time limits; each unit's own Update then carries that out, and the room reads the
 * unit state back to learn when the heroes have arrived. Units must be set and loaded before the
 * battle data is given, because the battle data is applied to unit controls that exist only once
 * their models are built.
 */
#include "social/town/screens/TownBattleUnitCon.h"
#include "ui/ScreenParts.h"

#include <algorithm>
#include <numeric>

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/hud/HudParts.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/text/TextData.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "platform/Log.h"
#include "social/town/screens/TownBattleUI.h"
#include "toolkit/Sprite.h"
#include "toolkit/ValueAnim.h"
#include "ui/TransAni.h"
#include "ui/UIManager.h"

namespace {

eng::Random& Draws() { return eng::Random::presentation(); }
float Dt() { return eng::Engine::instance().deltaTime(); }

}  // namespace

// ================================================================ one unit

void UIUnit_TownBattleControl::set_UITownBattleUnit(eng::Object* model, const UnitData* hero) {
    m_Obj = model;
    // The table row is kept rather than the hero record, and a null hero merely leaves the unit
    // without attack sounds.
    m_pUnitData = hero ? hero->unitTableData() : nullptr;
    // Without a model updating is not switched on, so Update returns at once for a fresh control.
    if (!model) return;
    m_Shadow = EffectManager::instance().addUIOneShotEffect("UIShadow", model, eng::Vector3::zero());
    FindAni();
    m_bUpdate = true;
    // A model without attack data leaves both references empty, and the frame checks then answer
    // false.
    if (const UnitAttackData* attacks = model->GetComponentInChildren<UnitAttackData>(true)) {
        m_pNormalAtkData = attacks->getNorAtkData();
        AttackData* skill = attacks->getSkillData(attacks->getSkillID(1));
        // A unit with no skill data in that place uses its normal attack's data for the skill.
        m_pSkillAtkData = skill ? skill : attacks->getNorAtkData();
    }
}

void UIUnit_TownBattleControl::FindAni() {
    eng::Object* model = m_Obj.get();
    m_Ani = model ? model->GetComponentInChildren<eng::Animation>(true) : nullptr;
}

// Leaves m_fDieTime untouched, which suits states that do not read it. Battle reads it, so the
// fight is entered through the overload with a die time: with the initial 0 the unit would fall on
// its first battle frame.
void UIUnit_TownBattleControl::set_State(TownBattleMonState state, float endTime) {
    m_fEndTime = endTime;
    set_UIState(state);
}

void UIUnit_TownBattleControl::set_State(TownBattleMonState state, float endTime, float dieTime) {
    m_fEndTime = endTime;
    m_fDieTime = dieTime;
    set_UIState(state);
}

// Restarts the state clock, so time limits count from the moment the state is entered. The two
// idle states also set facing and motion; for the others the caller picks the motion, and the
// facing stays as it was, which is why heroes set to IdleLeft still face left during their run and
// fight.
void UIUnit_TownBattleControl::set_UIState(TownBattleMonState state) {
    m_fRunTime = 0.f;
    m_TownBattleMonState = state;
    if (!m_Ani.get()) return;
    if (state == TownBattleMonState::IdleRight || state == TownBattleMonState::IdleLeft) {
        set_RotateState(state == TownBattleMonState::IdleRight ? RotateState::Right : RotateState::Left);
        set_AniState(TownBattleAniState::Idle);
    }
}

// Model and shadow each need their own local angles for a facing, so they are changed together
// here. Either may be missing and is then skipped.
void UIUnit_TownBattleControl::set_RotateState(RotateState facing) {
    m_RotateState = facing;
    eng::Object* model = m_Obj.get();
    eng::Object* shadow = m_Shadow.get();
    switch (facing) {
        case RotateState::Right:
            if (model) model->transform().setLocalEulerAngles({0.f, 90.f, 0.f});
            if (shadow) shadow->transform().setLocalEulerAngles({80.f, -90.f, -90.f});
            break;
        case RotateState::Left:
            if (model) model->transform().setLocalRotation(DefineClass::Rotate270);
            if (shadow) shadow->transform().setLocalEulerAngles({80.f, 90.f, 90.f});
            break;
        case RotateState::Front:
            if (model) model->transform().setLocalRotation(DefineClass::Rotate180);
            if (shadow) shadow->transform().setLocalEulerAngles({280.f, 0.f, 0.f});
            break;
    }
}

const char* UIUnit_TownBattleControl::get_AniName(AniState clip) { return TextData::Unit_AniName[size_t(clip)]; }

void UIUnit_TownBattleControl::Fade(AniState clip, bool loop) {
    eng::Animation* ani = m_Ani.get();
    if (!ani) return;
    const char* name = get_AniName(clip);
    // The wrap mode decides whether the clip ends by itself. checkEndAtkAni and the Die branch of
    // Update wait for isPlaying to turn false, which a looping clip would not do.
    if (eng::AnimationState* s = ani->state(name)) s->wrapMode = loop ? eng::WrapMode::Loop : eng::WrapMode::Once;
    // A one-shot motion repeated must start again; a cross-fade would let it run on.
    if (!loop && ani->IsPlaying(name)) ani->Play(name);
    else ani->CrossFade(name);
}

// Gives 0 when there is no animation or no such clip; set_BattleRndUIState then spaces its motions
// by the random part alone.
float UIUnit_TownBattleControl::ClipTime(AniState clip) const {
    const eng::Animation* ani = m_Ani.get();
    const eng::AnimationState* s = ani ? ani->state(get_AniName(clip)) : nullptr;
    return s ? s->time : 0.f;
}

void UIUnit_TownBattleControl::set_AniState(TownBattleAniState motion) {
    // Recorded even when no clip can be played, because Update branches on this value.
    m_TownBattleAniState = motion;
    switch (motion) {
        case TownBattleAniState::Idle: Fade(AniState::IDLE, true); break;
        case TownBattleAniState::Attack: Fade(AniState::ATTACK, false); break;
        case TownBattleAniState::Skill: Fade(AniState::MainSkill, false); break;
        case TownBattleAniState::Hit: Fade(AniState::HIT, false); break;
        case TownBattleAniState::KnockBack: Fade(AniState::KnockDown, false); break;
        case TownBattleAniState::Win: Fade(AniState::WIN, true); break;
        case TownBattleAniState::Die:
            Fade(AniState::DIE, false);
            // The hit effect appears at the model's damage point and takes the model's rotation. A
            // model without an event handler or without that point falls with no effect.
            if (eng::Object* model = m_Obj.get())
                if (const UnitEventHandler* events = model->GetComponentInChildren<UnitEventHandler>(true))
                    if (const eng::Transform* at = events->damageEffTrans)
                        EffectManager::instance().set_TownUnitHitEffect(at->position(), model->transform().rotation());
            break;
        case TownBattleAniState::Move: {
            const eng::Animation* ani = m_Ani.get();
            // Prefers the run clip and falls back to the move clip for models that have no run.
            Fade(ani && ani->state(get_AniName(AniState::RUN)) ? AniState::RUN : AniState::Move, true);
            break;
        }
        // These two start nothing, so whatever clip is playing goes on.
        case TownBattleAniState::None:
        case TownBattleAniState::Max: break;
    }
}

void UIUnit_TownBattleControl::set_BattleRndUIState() {
    // Both counters restart with each new motion; otherwise a second attack would find its sound
    // frames already used up.
    AttackFrameTime = 0.f;
    m_nFxPlayCnt = 0;
    // The opening motion is an attack or a skill, so no unit starts the fight by reeling from a
    // hit. The upper bound of Range is exclusive, so r is 1 to 100: 20 to 100 gives the attack (81
    // in 100) and 1 to 19 the skill (19 in 100).
    if (bFirst) {
        bFirst = false;
        const int32_t r = Draws().Range(1, 101);
        const bool attack = r >= 20;
        set_AniState(attack ? TownBattleAniState::Attack : TownBattleAniState::Skill);
        m_fAniTime = ClipTime(attack ? AniState::ATTACK : AniState::MainSkill) + Draws().Range(0.5f, 1.5f);
        return;
    }
    // Later motions split as 30 in 100 attack, 40 skill, 10 hit and 20 knock-back. For example r =
    // 75 passes the first two limits and gives a hit, while r = 81 passes all three and keeps the
    // knock-back set beforehand.
    const int32_t r = Draws().Range(1, 101);
    const float d = Draws().Range(0.3f, 1.3f);
    TownBattleAniState motion = TownBattleAniState::KnockBack;
    AniState clip = AniState::KnockDown;
    if (r <= 30) motion = TownBattleAniState::Attack, clip = AniState::ATTACK;
    else if (r <= 70) motion = TownBattleAniState::Skill, clip = AniState::MainSkill;
    else if (r <= 80) motion = TownBattleAniState::Hit, clip = AniState::HIT;
    set_AniState(motion);
    m_fAniTime = d + ClipTime(clip);
}

// Asks whether the next unplayed entry of the list is due. With entries 0.2 and 0.5, the first is
// due once 0.2 has passed; Update then raises the count to 1, so 0.5 is tested next, and at count
// 2 the size check ends it. At most one entry is consumed per frame.
bool UIUnit_TownBattleControl::check_NormalFxFrame() const {
    const AttackData* normal = m_pNormalAtkData.get();
    return normal && size_t(m_nFxPlayCnt) < normal->FxFrame.size() && AttackFrameTime >= normal->FxFrame[size_t(m_nFxPlayCnt)];
}

// Tests the first entry alone, against a time the caller supplies, and is false for an empty list.
bool UIUnit_TownBattleControl::check_FxFrame(float time) const {
    const AttackData* skill = m_pSkillAtkData.get();
    return skill && !skill->FxFrame.empty() && time >= skill->FxFrame.front();
}

// The positions are ignored; the drop time replaces the current state's time limit.
void UIUnit_TownBattleControl::set_DropPos(const eng::Vector3&, const eng::Vector3&, float dropTime) { m_fEndTime = dropTime; }

void UIUnit_TownBattleControl::checkEndAtkAni() {
    // Changes the clip but not the recorded motion. Update therefore keeps calling this until the
    // next draw, harmlessly, since the looping idle clip counts as playing; attack sound frames
    // not yet reached can still come due meanwhile.
    if (eng::Animation* ani = m_Ani.get(); ani && !ani->isPlaying()) Fade(AniState::IDLE, true);
}

void UIUnit_TownBattleControl::set_ActiveObj(bool visible) {
    // Hides the model alone. This component sits on the holder above it, so its Update can still
    // count down to the moment the hero appears.
    if (eng::Object* model = m_Obj.get()) model->SetActive(visible);
}

// Works in two passes: first the current motion (sounds, return to idle, removal after death),
// then the fight state, which may choose a new motion. A motion chosen in the second pass is first
// examined on the next frame.
void UIUnit_TownBattleControl::Update() {
    if (!m_bUpdate) return;
    eng::Object* model = m_Obj.get();
    // The model may have been destroyed from outside; updating then stops for good instead of
    // searching every frame.
    if (!model) {
        m_bUpdate = false;
        return;
    }
    if (!m_Ani.get()) FindAni();
    const float dt = Dt();
    switch (m_TownBattleAniState) {
        case TownBattleAniState::Attack:
            AttackFrameTime += dt;
            if (check_NormalFxFrame()) {
                if (m_pUnitData)
                    if (const auto& sound = m_pUnitData->normalAtkSnd()) SoundManager::instance().playUnitFxSound(*sound);
                // Counted even when the unit has no sound, so the check moves on to the next
                // entry.
                ++m_nFxPlayCnt;
            }
            checkEndAtkAni();
            break;
        case TownBattleAniState::Skill:
        case TownBattleAniState::Hit:
        case TownBattleAniState::KnockBack: checkEndAtkAni(); break;
        case TownBattleAniState::Die:
            // The body stays until the death clip has ended; with no animation it goes on the next
            // update. The return matters, since the code below must not touch the destroyed model.
            // The control itself remains on its holder, so the room's list keeps its entry.
            if (eng::Animation* ani = m_Ani.get(); !ani || !ani->isPlaying()) {
                eng::Object::Destroy(model);
                m_bUpdate = false;
                m_Ani = nullptr;
                return;
            }
            break;
        default: break;
    }
    switch (m_TownBattleMonState) {
        case TownBattleMonState::Battle:
            m_fRunTime += dt;
            // The death comes first: a die time equal to the end dies.
            if (m_fDieTime <= m_fRunTime) {
                set_AniState(TownBattleAniState::Die);
                // Leaving Battle here stops the limits from being tested again, so the death
                // motion is started once.
                m_TownBattleMonState = TownBattleMonState::EndBattle;
            } else if (m_fRunTime >= m_fEndTime) {
                if (m_TownBattleAniState != TownBattleAniState::Die) set_AniState(TownBattleAniState::Win);
                m_TownBattleMonState = TownBattleMonState::EndBattle;
            } else if (m_TownBattleAniState != TownBattleAniState::Die) {
                // The countdown starts at 0, so a unit draws its first motion on its first battle
                // frame and a new one each time the drawn time runs out.
                m_fAniTime -= dt;
                if (m_fAniTime <= 0.f) set_BattleRndUIState();
            }
            break;
        case TownBattleMonState::WaitSummon:
            m_fRunTime += dt;
            if (m_fRunTime >= m_fEndTime) {
                // Moved to the start of the run before being shown, so the hero does not flash up
                // at its final place.
                model->transform().setLocalPosition(summonPos);
                set_ActiveObj(true);
                set_State(TownBattleMonState::Summon, 0.f);
                // Has to follow set_State, which has just written 0 as the limit; the run lasts
                // one second.
                m_fEndTime = 1.f;
                set_AniState(TownBattleAniState::Move);
            }
            break;
        case TownBattleMonState::Summon: {
            m_fRunTime += dt;
            // Capped at 1 so a long frame cannot carry the hero past its place. The first hero
            // ends at (50, 0, -100), so halfway, at t = 0.5, it is at (210, 0, -300).
            const float t = std::min(m_fRunTime, 1.f);
            model->transform().setLocalPosition(summonPos + (unitPos - summonPos) * t);
            if (m_fRunTime > m_fEndTime) {
                set_AniState(TownBattleAniState::Idle);
                // The room's MakeHero step waits for this state before it starts the fight.
                set_State(TownBattleMonState::EndSummon, 0.f);
            }
            break;
        }
        default: break;
    }
}

// ================================================================ the room's stage

void TownBattleUnitCon::Awake() { m_ResultImg = eng::Ref<tk::Sprite>(object()->Find("m_ResultImg") ? object()->Find("m_ResultImg")->GetComponent<tk::Sprite>() : nullptr); }

void TownBattleUnitCon::set_TownUnit(const std::vector<UnitData>* enemies, std::vector<const UnitData*> heroes, eng::Object* center) {
    // The centre is also where the fight effect is later attached; without one, this object takes
    // its place.
    m_CenterTr = center;
    eng::Object* parent = center ? center : object();
    // Both containers get a neutral local transform, so the places from get_Pos are measured from
    // the centre.
    for (auto [slot, name] : {std::pair{&heroObj, TextData::HERO}, std::pair{&monObj, TextData::MONSTER}}) {
        eng::Object* o = eng::Object::Create(name, parent);
        o->transform().setLocalPosition(eng::Vector3::zero());
        o->transform().setLocalRotation(eng::Quaternion::identity());
        o->transform().setLocalScale(eng::Vector3::one());
        *slot = o;
    }
    m_TownBattleHeroUnitList = std::move(heroes);
    if (!enemies) {
        // A room without a fight: neither side gets models.
        m_TownBattleMonUnitList.clear();
        m_TownBattleHeroUnitList.clear();
        // Loading is not started here, so StepLoad does not run, and the room reports itself ready
        // at once.
        m_bLoadCom = true;
        return;
    }
    m_TownBattleMonUnitList.clear();
    // Addresses of the elements are stored, so the caller's vector must not grow or be replaced
    // while this stage uses it.
    for (const UnitData& unit : *enemies) m_TownBattleMonUnitList.push_back(&unit);
    m_bLoadCom = false;
    m_bLoading = true;
    m_nNextMon = m_nNextHero = 0;
}

// Called each frame while loading. Once all requests are out it keeps checking until the replies
// have accounted for every unit.
void TownBattleUnitCon::StepLoad() {
    // One request a frame: the opponent's units first, then the player's.
    const bool mon = m_nNextMon < m_TownBattleMonUnitList.size();
    if (mon || m_nNextHero < m_TownBattleHeroUnitList.size()) {
        const UnitData* unit = mon ? m_TownBattleMonUnitList[m_nNextMon++] : m_TownBattleHeroUnitList[m_nNextHero++];
        // A null entry is still requested, under the name 0, so that it too ends in a reply that
        // can be counted.
        const std::string name = std::to_string(unit ? unit->assetID() : 0);
        // Noted at the time of the request, once per request, so a model used by several units is
        // given back as many times as it was asked for.
        m_AssetNameList.push_back(name);
        ++m_nLoadCnt;
        if (mon)
            AssetManager::instance().LoadUnit(name, ui::Reply(this, &TownBattleUnitCon::monUnitLoadComDel));
        else
            AssetManager::instance().LoadUnit(name, ui::Reply(this, &TownBattleUnitCon::heroUnitLoadComDel));
        return;
    }
    // Built plus failed must reach the number of units on each side: with 3 defenders, 2 built and
    // 1 failed is enough. Without the failure count one missing model would keep the room loading
    // forever.
    if (m_EnemyTownBattleUnitCon.size() + m_nFailedMon < m_TownBattleMonUnitList.size()) return;
    if (m_HeroTownBattleUnitCon.size() + m_nFailedHero < m_TownBattleHeroUnitList.size()) return;
    m_bLoading = false;
    m_bLoadCom = true;
}

// Both load replies end here. Each call adds either one control or one failure to its side, which
// is the sum StepLoad waits for.
void TownBattleUnitCon::UnitLoadComDel(const std::string& name, TeamType side) {
    const bool hero = side == TeamType::Hero;
    auto& controls = hero ? m_HeroTownBattleUnitCon : m_EnemyTownBattleUnitCon;
    const auto& units = hero ? m_TownBattleHeroUnitList : m_TownBattleMonUnitList;
    const size_t i = controls.size();
    eng::Object* container = (hero ? heroObj : monObj).get();
    if (!AssetManager::instance().getAssetObject(name) || !container || i >= units.size()) {
        // The room still plays without the model: counted as done so that the screen's wait ends.
        platform::Log::Warning(std::string(hero ? "heroUnitLoadComDel" : "unitLoadComDel") + " Error :" + name +
                               "; the room plays without it");
        ++(hero ? m_nFailedHero : m_nFailedMon);
        return;
    }
    eng::Object* holder = eng::Object::Create(name, container);
    holder->transform().setLocalPosition(eng::Vector3::zero());
    holder->transform().setLocalScale(eng::Vector3::one());
    holder->transform().setLocalRotation(eng::Quaternion::identity());
    // The place follows from the number of models already built, so a failed model leaves no gap
    // in the row.
    const eng::Vector3 pos = get_Pos(side, i);
    eng::Object* model = UnitManager::instance().make_GUIUnit(name, pos, eng::Vector3::zero(), &holder->transform(), TextData::GUILayer,
                                                              false, eng::SkinQuality::Bone1);
    if (!model) {
        platform::Log::Warning("TownBattleUnitCon: model " + name + " could not be made; the room plays without it");
        // The empty holder is removed again, because no control was added to it.
        eng::Object::Destroy(holder);
        ++(hero ? m_nFailedHero : m_nFailedMon);
        return;
    }
    model->transform().setLocalScale(unitScale);
    auto* control = holder->AddComponent<UIUnit_TownBattleControl>();
    // The same position is kept as the end point of the run, since the model is moved away to the
    // start before it.
    control->set_UnitPos(pos);
    controls.emplace_back(control);
    control->set_UITownBattleUnit(model, units[i]);
}

// Each side stands in a slanting row, one step further out and back per unit. Index 1 gives (100,
// 0, -200) for a hero and (-100, 0, -200) for a defender.
eng::Vector3 TownBattleUnitCon::get_Pos(TeamType team, size_t index) {
    const float n = float(index + 1);
    return {team == TeamType::Hero ? n * 50.f : -n * 50.f, 0.f, -100.f * n};
}

// Call this once loading is complete: it sets states on the controls that exist now, and one added
// later would miss them. The start delay shares m_fEndTime with the fight length, which replaces
// it when the battle begins.
void TownBattleUnitCon::set_BattleData(float startDelay, TownBattleResult result, const TownBattleData* slot) {
    m_nTownIndex = slot ? slot->townIndex() : 0;
    m_fEndTime = startDelay;
    m_Result = result;
    for (const auto& ref : m_EnemyTownBattleUnitCon)
        if (UIUnit_TownBattleControl* c = ref.get()) c->set_State(TownBattleMonState::IdleRight);
    for (const auto& ref : m_HeroTownBattleUnitCon)
        if (UIUnit_TownBattleControl* c = ref.get()) {
            c->set_State(TownBattleMonState::IdleLeft);
            // Heroes stay hidden until their WaitSummon time is up.
            c->set_ActiveObj(false);
        }
    set_TownBattleRoomState(TownBattleRoomState::Init);
}

// Sets the defenders idling and leaves the room state alone, so this call starts no fight.
void TownBattleUnitCon::set_NoneBattle() {
    for (const auto& ref : m_EnemyTownBattleUnitCon)
        if (UIUnit_TownBattleControl* c = ref.get()) c->set_State(TownBattleMonState::IdleRight);
}

// Each state counts time from its own entry, hence the clock reset. The stamp is hidden on every
// change, including the one to End, so it must be shown after the state is set.
void TownBattleUnitCon::set_TownBattleRoomState(TownBattleRoomState state) {
    if (state == TownBattleRoomState::MakeHero) SoundManager::instance().playFxSound(SoundIndex::StgStart1);
    m_State = state;
    m_fRunTime = 0.f;
    if (tk::Sprite* stamp = m_ResultImg.get()) stamp->object()->SetActive(false);
}

void TownBattleUnitCon::ShowResultImg() {
    tk::Sprite* stamp = m_ResultImg.get();
    if (!stamp) return;
    // Any result other than a win shows the losing image.
    stamp->setSpriteName(m_Result == TownBattleResult::Win ? TextData::WinTextImg : TextData::LoseTextImg);
    stamp->object()->SetActive(true);
}

void TownBattleUnitCon::Zoom() {
    TownBattleUI* screen = TownBattleUI::instance.get();
    const int32_t index = m_nTownIndex;
    if (!screen) return;
    const auto& rooms = screen->RoomObjLst;
    const auto& saved = screen->RoomPosLst();
    // Room numbers start at 1 while the list starts at 0, so room 3 is rooms[2]. Number 0, meaning
    // no slot, is turned away here and the fight goes on without a zoom.
    if (index < 1 || size_t(index) > rooms.size()) {
        platform::Log::Warning("TownBattleUnitCon: room " + std::to_string(index) + " has no place to zoom to; it plays where it is");
        return;
    }
    for (size_t k = 0; k < rooms.size(); ++k) {
        eng::Object* room = rooms[k].get();
        if (!room) continue;
        // Uses the saved resting place where there is one, since the room may still be displaced
        // by an earlier zoom.
        const eng::Vector3 home = k < saved.size() ? saved[k] : room->transform().localPosition();
        if (int32_t(k) + 1 == index) {
            // The callbacks run half a second later, when the room may be gone, so they hold a
            // reference they can test instead of a raw pointer.
            eng::Ref<eng::Object> target(room);
            // The zoom has two halves: first normal size at the room's own place but pulled
            // forward, then double size at the middle. The second half starts only if the screen
            // is still in its battle state, so a replay that has been left does not enlarge a
            // room.
            TransAni::Scale(room)->set(eng::Vector3::one(), 0.5f, [target](Trans*) {
                TownBattleUI* s = TownBattleUI::instance.get();
                if (eng::Object* o = target.get(); o && s && s->townBattleState() == TownBattleUI::TownBattleState::Battle)
                    TransAni::Scale(o)->set({2.f, 2.f, 2.f}, 0.5f);
            });
            TransAni::position(room)->set(home + eng::Vector3{0.f, 0.f, -420.f}, 0.5f, [target](Trans*) {
                TownBattleUI* s = TownBattleUI::instance.get();
                if (eng::Object* o = target.get(); o && s && s->townBattleState() == TownBattleUI::TownBattleState::Battle)
                    TransAni::position(o)->set({0.f, -38.f, -420.f}, 0.5f);
            });
        } else {
            // The other rooms go back to normal size and place, which also undoes the zoom of the
            // room played before.
            TransAni::Scale(room)->set(eng::Vector3::one(), 0.5f);
            TransAni::position(room)->set(home, 0.5f);
        }
    }
}

// Turns the known result into die times: every loser falls by the end of the fight, and at least
// one winner survives.
void TownBattleUnitCon::DrawFight() {
    const bool won = m_Result == TownBattleResult::Win;
    auto& winners = won ? m_HeroTownBattleUnitCon : m_EnemyTownBattleUnitCon;
    auto& losers = won ? m_EnemyTownBattleUnitCon : m_HeroTownBattleUnitCon;
    std::vector<float> winDie(winners.size(), UIUnit_TownBattleControl::kNeverDies);
    // The bound is exclusive, so with 3 winners 0 to 2 of them fall. An empty side skips the draw,
    // which would have no valid range.
    const int32_t k = winners.empty() ? 0 : Draws().Range(0, int32_t(winners.size()));
    std::vector<size_t> left(winners.size());
    std::iota(left.begin(), left.end(), size_t(0));
    for (int32_t n = 0; n < k; ++n) {
        const size_t pick = size_t(Draws().Range(0, int32_t(left.size())));
        winDie[left[pick]] = Draws().Range(2.5f, 3.f);
        // Removing the pick keeps a unit from being chosen twice. From {0, 1, 2}, picking position
        // 1 takes unit 1 and leaves {0, 2}; position 1 then means unit 2.
        left.erase(left.begin() + std::ptrdiff_t(pick));
    }
    std::vector<float> loseDie(losers.size(), kFightTime);
    // A side without units (a room lost with none of the player's heroes there) draws nothing.
    if (!losers.empty()) {
        // This loser keeps the full fight time and falls at the very end, so the losing side is
        // not wiped out early; the others fall between 2 and 3 seconds.
        const size_t a = size_t(Draws().Range(0, int32_t(losers.size())));
        for (size_t i = 0; i < losers.size(); ++i)
            if (i != a) loseDie[i] = Draws().Range(2.f, 3.f);
    }
    for (size_t i = 0; i < winners.size(); ++i)
        if (UIUnit_TownBattleControl* c = winners[i].get()) c->set_State(TownBattleMonState::Battle, kFightTime, winDie[i]);
    for (size_t i = 0; i < losers.size(); ++i)
        if (UIUnit_TownBattleControl* c = losers[i].get()) c->set_State(TownBattleMonState::Battle, kFightTime, loseDie[i]);
}

void TownBattleUnitCon::EndFight() {
    // Comes before ShowResultImg because the state change hides the stamp. It also lets the next
    // room start, as that one waits for this room to reach End.
    set_TownBattleRoomState(TownBattleRoomState::End);
    if (eng::Object* fx = m_effectObj.get()) eng::Object::Destroy(fx);
    m_effectObj = nullptr;
    ShowResultImg();
    if (tk::Sprite* stamp = m_ResultImg.get()) {
        tk::PunchScale::Play(stamp->object(), {1.5f, 1.5f, 1.5f}, 0.5f);
        EffectManager::instance().addUIOneShotEffect(m_Result == TownBattleResult::Win ? "crapshoot_00" : "crapshoot_01", stamp->object(),
                                                     eng::Vector3::zero());
    }
    if (m_Result != TownBattleResult::Win) {
        SoundManager::instance().playFxSound(SoundIndex::in_fail);
        return;
    }
    SoundManager::instance().playFxSound(SoundIndex::Gacha_result);
    TownBattleUI* screen = Screen.get();
    // Loot flies only if the replay screen is the one currently on top.
    if (screen && UIManager::instance().NowUiBase() == screen) winGetEffect(*screen);
}

void TownBattleUnitCon::winGetEffect(TownBattleUI& screen) {
    PvPPlayerInfo* banner = screen.m_PlayerInfoArr[1].get();
    eng::Object* icon = banner ? banner->m_UserIconTrans.get() : nullptr;
    if (!icon) return;
    eng::Vector3 from = screen.object()->transform().position();
    // Without a camera manager the unconverted position is used.
    if (CameraManager* camera = CameraManager::instance()) from = camera->GUICameraScreenToWorldPoint({from.x, from.y});
    EffectManager::instance().make_TownGetOrb(from, icon->transform().position());
    m_LootIcon = icon;
    // The orb reports nothing back, so a timer stands for its flight and Update calls LootArrival
    // when it runs out.
    m_fLootLeft = kLootWait;
}

void TownBattleUnitCon::LootArrival() {
    // Cleared before the icon check, so the arrival is handled once even if the icon has gone.
    m_fLootLeft.reset();
    eng::Object* icon = m_LootIcon.get();
    if (!icon) return;
    tk::PunchScale::Play(icon, magnitude, 0.5f);
    EffectManager::instance().addUIOneShotEffect("star_ui_Eff", icon, {0.f, 0.f, -5.f});
    SoundManager::instance().playFxSound(SoundIndex::skillGaugeEffectSound);
}

void TownBattleUnitCon::Update() {
    const float dt = Dt();
    if (m_bLoading) StepLoad();
    // Kept outside the state switch because the room is already in End while the orb flies.
    if (m_fLootLeft) {
        *m_fLootLeft -= dt;
        if (*m_fLootLeft <= 0.f) LootArrival();
    }
    switch (m_State) {
        case TownBattleRoomState::Init: set_TownBattleRoomState(TownBattleRoomState::WaitStart); break;
        case TownBattleRoomState::WaitStart: {
            m_fRunTime += dt;
            const TownBattleUnitCon* before = BeforeFloor.get();
            // Both conditions must hold, and the clock runs on while the earlier room plays. With
            // a delay of 1 second and an earlier room that ends after 8, this one starts at 8, not
            // 9.
            if (m_fRunTime >= m_fEndTime && (!before || before->state() == TownBattleRoomState::End)) {
                Zoom();
                // Starts are staggered by 0.3 seconds: the third hero appears after 0.6 and, with
                // its one-second run, arrives after about 1.6.
                for (size_t i = 0; i < m_HeroTownBattleUnitCon.size(); ++i)
                    if (UIUnit_TownBattleControl* c = m_HeroTownBattleUnitCon[i].get())
                        c->set_State(TownBattleMonState::WaitSummon, kSummonGap * float(i));
                set_TownBattleRoomState(TownBattleRoomState::MakeHero);
            }
            break;
        }
        case TownBattleRoomState::MakeHero: {
            // True for an empty list, so a room without heroes goes straight on to the fight. A
            // control that no longer exists counts as arrived and cannot hold the room up.
            const bool arrived = std::all_of(m_HeroTownBattleUnitCon.begin(), m_HeroTownBattleUnitCon.end(), [](const auto& ref) {
                const UIUnit_TownBattleControl* c = ref.get();
                return !c || c->get_State() == TownBattleMonState::EndSummon;
            });
            if (!arrived) break;
            DrawFight();
            // Replaces the start delay, which is no longer needed.
            m_fEndTime = kFightTime;
            m_effectObj = EffectManager::instance().addUIOneShotEffect("plunder", m_CenterTr.get() ? m_CenterTr.get() : object(),
                                                                       {0.f, 5.f, -600.f});
            set_TownBattleRoomState(TownBattleRoomState::Battle);
            break;
        }
        case TownBattleRoomState::Battle:
            m_fRunTime += dt;
            // The stamp comes 3.5 seconds into the battle state, leaving half a second after the
            // fight for the last death and the winners' pose to be seen.
            if (m_fRunTime >= m_fEndTime + kStampAfter) EndFight();
            break;
        default: break;
    }
}

void TownBattleUnitCon::Release() {
    AssetManager& assets = AssetManager::instance();
    for (const std::string& name : m_AssetNameList) assets.ReleaseAsset(name);
    // Cleared so that OnDestroy does not give the same models back a second time.
    m_AssetNameList.clear();
    assets.releaseAllFxSound();
}

void TownBattleUnitCon::OnDestroy() {
    // A stage destroyed without its screen's release still gives its models back.
    for (const std::string& name : m_AssetNameList) AssetManager::instance().ReleaseAsset(name);
    m_AssetNameList.clear();
}
