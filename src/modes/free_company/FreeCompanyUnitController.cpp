/*
 * Runs one fighter of the tap-boss field, either a hero that swings by itself at a fixed interval
 * or the boss that takes the damage. Setting up a unit stores its figures at once and requests its
 * model; the load callback builds the model and sets the loaded flag, before which the battle
 * updates do nothing. A hero's update starts each swing, the attack record times the hits inside
 * it, and each hit goes to the manager as damage. Damage to the boss lowers its hit points,
 * reports them to the manager and picks the reaction clip. When the death clip has stopped, the
 * next update tells the manager.
 */
#include "modes/free_company/FreeCompanyUnitController.h"

#include <algorithm>
#include <cmath>

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "data/CsMath.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Animation.h"
#include "engine/BlobShadow.h"
#include "engine/Bundles.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "player/heroes/UnitData.h"

// ================================================================ attack timing

void FreeCompanyAttack::init(FreeCompanyUnitController* con, eng::Object* owner, float delay) {
    m_Con = con;
    m_Owner = owner;
    m_nTableID = con && con->unitData() ? con->unitData()->unitTableID() : 0;
    m_UnitTableData = con && con->unitData() ? con->unitData()->unitTableData() : nullptr;
    UnitAttackData* records = owner ? owner->GetComponentInChildren<UnitAttackData>(true) : nullptr;
    normalAtkData = records ? records->getNorAtkData() : nullptr;
    // The sound frames turn into seconds when the record starts; it may not have yet.
    if (normalAtkData) normalAtkData->Start();
    m_nSkillID = normalAtkData && normalAtkData->skillID > 0 ? normalAtkData->skillID : 0;
    m_nFxPlayCnt = nUseAttackCount = 0;
    bUseReadyEffect = false;
    state = State::Wait;
    // The selected record must be in place before set_AttackDelay, because that call ends in
    // setMakeTime, which produces no hit times without it.
    m_selectAtkData = normalAtkData;
    set_AttackDelay(delay);
    if (normalAtkData && normalAtkData->m_pNNumAtk && con) {
        // The hero's damage is shared out over the hits of one swing, by integer division: 960
        // over 3 hits gives 320 each, while 100 over 3 gives 33 each and drops the remainder. The
        // split overwrites the controller's figure, so running this again without a fresh
        // init_Hero would divide it a second time.
        const int32_t n = int32_t(normalAtkData->m_pNNumAtk->attackFrame.size());
        con->attackDamage(n == 0 ? 0 : con->attackDamage() / n);
    }
    AttackDelayTime = m_AttackDelay;
}

void FreeCompanyAttack::set_AttackDelay(float delay) {
    eng::Animation* ani = m_Con ? m_Con->ani() : nullptr;
    const eng::AnimationState* clip = ani ? ani->state(FreeCompanyUnitController::ClipName(AniState::ATTACK)) : nullptr;
    const float length = clip ? clip->length : 0.f;
    // The clip is only ever sped up, to fit a delay shorter than itself. A 1.5 second clip with a
    // delay of 1 second plays at 1.5, and the hit times shrink by 1 / 1.5; a delay of 2 seconds
    // leaves the speed at 1. A missing clip counts as length 0 and also gives 1.
    aniSpeed = delay >= length || delay <= 0.f ? 1.f : length / delay;
    if (ani)
        if (eng::AnimationState* s = ani->state(FreeCompanyUnitController::ClipName(AniState::ATTACK))) s->speed = aniSpeed;
    attackAniSpeedRatio = 1.f / aniSpeed;
    m_AttackDelay = delay;
    setMakeTime();
}

// Takes the speed as given instead of deriving it from the clip, and leaves the clip's own speed
// alone. Zero or a negative speed becomes 1, which keeps the reciprocal finite.
void FreeCompanyAttack::set_AttackSpeed(float speed, float delay) {
    aniSpeed = speed > 0.f ? speed : 1.f;
    attackAniSpeedRatio = 1.f / aniSpeed;
    m_AttackDelay = delay;
    setMakeTime();
}

void FreeCompanyAttack::setMakeTime() {
    // Frame numbers become seconds, scaled by the speed ratio so that hits stay in step with a
    // faster clip: at speed 2 each time is halved. The list is used only when it holds more than
    // one hit; otherwise the record's single attackFrame gives the one time. Must be rerun
    // whenever the ratio changes.
    makeAttackEffectTime.clear();
    if (!m_selectAtkData) return;
    const NNumAttackData* multi = m_selectAtkData->m_pNNumAtk;
    if (multi && multi->attackFrame.size() > 1) {
        for (float f : multi->attackFrame) makeAttackEffectTime.push_back(f * kFrameSeconds * attackAniSpeedRatio);
    } else {
        makeAttackEffectTime.push_back(m_selectAtkData->attackFrame * kFrameSeconds * attackAniSpeedRatio);
    }
    makeReadyEffectTime = m_selectAtkData->readyEffectFrame * kFrameSeconds * attackAniSpeedRatio;
}

// Rewinds the swing so that its sounds, ready effect and hits can fire again. Hits of the previous
// swing that were not yet due are dropped.
void FreeCompanyAttack::reset() {
    state = State::Wait;
    AttackFrameTime = 0.f;
    bUseReadyEffect = false;
    m_nFxPlayCnt = 0;
    nUseAttackCount = 0;
}

void FreeCompanyAttack::InitRound() {
    reset();
    AttackDelayTime = m_AttackDelay;
}

void FreeCompanyAttack::set_Attack(bool realDamage) {
    state = State::Attacking;
    m_bRealDamage = realDamage;
}

void FreeCompanyAttack::Update(float dt) {
    if (state == State::Attacking && m_selectAtkData) {
        AttackFrameTime += dt;
        const std::vector<float>& fx = m_selectAtkData->FxFrame;
        // At most one sound and one hit fire per update, so after a long frame the overdue ones
        // follow on the next updates. The state stays Attacking after the last hit; the counters
        // are what stop repeats until reset.
        if (m_nFxPlayCnt < int32_t(fx.size()) && AttackFrameTime >= fx[size_t(m_nFxPlayCnt)]) {
            if (m_UnitTableData && m_UnitTableData->normalAtkSnd())
                SoundManager::instance().playUnitFxSound(*m_UnitTableData->normalAtkSnd(), 0.6f);
            ++m_nFxPlayCnt;
        }
        if (!bUseReadyEffect && !m_selectAtkData->readyEffectName.empty() && AttackFrameTime >= makeReadyEffectTime) {
            bUseReadyEffect = true;
            eng::Object* parent = m_selectAtkData->readyEffectPos ? m_selectAtkData->readyEffectPos->object() : m_Owner.get();
            if (eng::Object* fx = EffectManager::instance().addOneShotEffect(
                    TextData::ReadyEffectPath(false, m_selectAtkData->readyEffectName), parent, eng::Vector3::zero(), false))
                EffectManager::instance().reset_ReadyEffectTime(fx, attackAniSpeedRatio);
        }
        if (nUseAttackCount < int32_t(makeAttackEffectTime.size()) &&
            check_AttackFrame(makeAttackEffectTime[size_t(nUseAttackCount)])) {
            // With real damage off, the swing still counts its hits and plays its effects but
            // reports nothing to the manager.
            if (m_bRealDamage && m_Con) m_Con->set_Attack();
            ++nUseAttackCount;
        }
    }
    if (AttackDelayTime < m_AttackDelay) AttackDelayTime += dt;
}

// ================================================================ unit

FreeCompanyUnitController::FreeCompanyUnitController() = default;
// The flag is cleared before anything is torn down, because load callbacks capture this object's
// raw pointer and check the flag before using it.
FreeCompanyUnitController::~FreeCompanyUnitController() {
    *m_alive = false;
    releaseModel();
}

// The slots form an arc around the origin, where the boss stands: 0 in the middle, 1 and 2
// mirrored in x, 3 and 4 likewise. Any other slot falls on the origin itself.
eng::Vector3 FreeCompanyUnitController::SlotPosition(int32_t slot) {
    switch (slot) {
        case 0: return {0.f, 0.f, 38.f};
        case 1: return {32.f, 0.f, 29.f};
        case 2: return {-32.f, 0.f, 29.f};
        case 3: return {48.f, 0.f, 3.f};
        case 4: return {-48.f, 0.f, 3.f};
        default: return eng::Vector3::zero();
    }
}

const char* FreeCompanyUnitController::ClipName(AniState s) {
    switch (s) {
        case AniState::IDLE: return "Idle";
        case AniState::ATTACK: return "Atk1";
        case AniState::HIT: return "Hit";
        case AniState::DIE: return "Die";
        case AniState::WIN: return "Victory";
        case AniState::KnockDown: return "KnockDown";
        default: return "Idle";
    }
}

void FreeCompanyUnitController::releaseModel() {
    if (eng::Object* o = m_Obj.get()) eng::Object::Destroy(o);
    m_Obj = nullptr;
    m_Ani = nullptr;
    // The name is set when the load is requested, so this also covers a load that has not come
    // back yet. Clearing it afterwards keeps a second call from releasing the asset twice.
    if (!m_sAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sAssetName);
    m_sAssetName.clear();
    m_bLoadCom = false;
}

eng::Object* FreeCompanyUnitController::makeModel(const std::string& name) {
    AssetManager& assets = AssetManager::instance();
    const eng::BundleAsset* asset = assets.getAssetObject(name);
    if (!asset || !asset->prefab) return nullptr;
    AssetDataPtr data = assets.getAssetData(name);
    return eng::InstantiateTemplate(*asset->prefab, nullptr, data ? data->assetData() : nullptr);
}

void FreeCompanyUnitController::oneShotOnModel(const std::string& effect) {
    eng::Object* model = m_Obj.get();
    if (!model) return;
    eng::Object* fx = EffectManager::instance().addOneShotEffect(TextData::EtcEffectPath(effect), model, eng::Vector3::zero(), false);
    if (!fx) return;
    // The effect hangs under the model and would inherit its scale, so it gets the inverse: a
    // model scaled to 2 gives the effect 0.5. An axis scaled to 0 uses 1 to avoid dividing by
    // zero.
    const eng::Vector3 s = model->transform().localScale();
    fx->transform().setLocalScale({s.x != 0.f ? 1.f / s.x : 1.f, s.y != 0.f ? 1.f / s.y : 1.f, s.z != 0.f ? 1.f / s.z : 1.f});
}

void FreeCompanyUnitController::init_Hero(UnitData* hero, int32_t slot) {
    // Handing in the same hero again keeps the model, slot and figures as they are. To pick up a
    // changed STR or slot, call release_Hero first, which forgets the hero.
    if (!hero || hero == m_UnitData) return;
    releaseModel();
    ++m_generation;
    m_TeamType = TeamType::Hero;
    m_UnitData = hero;
    m_nListIndex = slot;
    m_fAttackSpeed = defaultAttackSpeed;
    m_nTapDamage = hero->STR();
    // A swing is worth STR times the manager's multiplier, a tap plain STR: with STR 120 and a
    // multiplier of 8, that is 960 and 120. The damage per second is taken here, before the swing
    // is split into hits, so it stands for the whole swing.
    m_nAttackDamage = cs::TruncToInt32(float(hero->STR()) * FreeCompanyManager_2::instance().multipleNum());
    m_fDPS = float(m_nAttackDamage) / m_fAttackSpeed;
    m_UnitPos = SlotPosition(slot);
    m_fAttackFrame = 0.f;
    m_sAssetName = std::to_string(hero->assetID());
    m_bLoadCom = false;
    // A load may finish after the slot has been released or refilled. The generation tells such a
    // late reply from the current one even when both name the same asset.
    const uint32_t generation = m_generation;
    std::weak_ptr<bool> alive = m_alive;
    AssetManager::instance().LoadUnit(m_sAssetName, [this, alive, generation](const std::string& name) {
        if (auto a = alive.lock(); a && *a) heroLoaded(name, generation);
    });
}

void FreeCompanyUnitController::heroLoaded(const std::string& name, uint32_t generation) {
    if (generation != m_generation || name != m_sAssetName || m_Obj) return;
    eng::Object* model = makeModel(name);
    if (!model) return;  // no model: the slot stays unloaded, neither swinging nor hit
    m_Obj = model;
    model->transform().SetParent(UnitManager::instance().heroParent(), false);
    model->transform().setPosition(m_UnitPos);
    // Turns the hero towards the origin, where monsterLoaded places the boss.
    model->transform().setRotation(eng::Quaternion::LookRotation(eng::Vector3::zero() - m_UnitPos, eng::Vector3::up()));
    m_Ani = model->GetComponent<eng::Animation>();
    if (m_nListIndex == 0) oneShotOnModel("MainHeroEffect");
    if (auto* cc = model->GetComponent<eng::CharacterController>()) cc->setEnabled(false);
    m_Attack = std::make_unique<FreeCompanyAttack>();
    // Needs m_Ani already set, since the attack record reads the clip length through this
    // controller.
    m_Attack->init(this, model, defaultAttackSpeed);
    // Gives each slot a different head start into its interval, so the heroes do not all swing in
    // the same frame; a higher slot swings earlier the first time.
    m_fAttackFrame = float(m_nListIndex) * kSlotStagger;
    m_AniState = AniState::None;
    set_AniState(AniState::IDLE);
    m_bLoadCom = true;
}

void FreeCompanyUnitController::init_Monster(int32_t listIndex, int32_t monIndex, int32_t hp, int32_t maxHp) {
    m_nFreeCompanyIndex = listIndex;
    m_nMonIndex = monIndex;
    releaseModel();
    ++m_generation;
    // Hit points are kept from the request on, because monsterLoaded reads them to decide whether
    // the boss appears dead, wounded or fresh.
    m_nHp = hp;
    m_nMaxHp = maxHp;
    m_TeamType = TeamType::Monster;
    m_bDie = false;
    m_bLoadCom = false;
    m_EventHandler = nullptr;
    // The table id is the index without its last digit, so 12345 looks up 1234, while the model is
    // loaded under the full index.
    m_UnitTable = TableDataManager::instance().get_UnitTable(monIndex / 10);
    m_sAssetName = std::to_string(monIndex);
    const uint32_t generation = m_generation;
    std::weak_ptr<bool> alive = m_alive;
    AssetManager::instance().LoadUnit(m_sAssetName, [this, alive, generation](const std::string& name) {
        if (auto a = alive.lock(); a && *a) monsterLoaded(name, generation);
    });
}

void FreeCompanyUnitController::monsterLoaded(const std::string& name, uint32_t generation) {
    if (generation != m_generation || name != m_sAssetName || m_Obj) return;
    eng::Object* model = makeModel(name);
    if (!model) return;
    m_Obj = model;
    model->transform().setLocalScale(model->transform().localScale() * bossScale);
    model->transform().SetParent(UnitManager::instance().monsterParent(), true);
    model->transform().setPosition(eng::Vector3::zero());
    m_Ani = model->GetComponent<eng::Animation>();
    m_EventHandler = model->GetComponentInChildren<UnitEventHandler>(true);
    // A previous boss may have left DIE here, and set_AniState refuses to leave that state, so it
    // has to be cleared before the idle clip can start.
    m_AniState = AniState::None;
    set_AniState(AniState::IDLE);
    m_bLoadCom = true;
    m_bDie = false;
    if (auto* cc = model->GetComponent<eng::CharacterController>()) cc->setEnabled(false);
    if (m_nHp < 1) {
        // A boss the heroes felled while the player was away: dead at once, its end seen next frame.
        set_AniState(AniState::DIE);
        m_bDie = true;
        if (eng::Animation* ani = m_Ani.get())
            if (eng::AnimationState* s = ani->state(ClipName(AniState::DIE))) {
                // Ten seconds puts a shorter clip past its end, and the empty advance lets it
                // stop, so the next UpdateAni sees the death as finished.
                s->time = 10.f;
                ani->Advance(0.f);
            }
    }
    // Only a boss at full hit points gets the appearance effect; one resumed at 300 of 500 does
    // not.
    if (m_nHp == m_nMaxHp) oneShotOnModel("Boss_Creation");
}

void FreeCompanyUnitController::release_Hero() {
    releaseModel();
    ++m_generation;
    // Forgetting the hero lets init_Hero accept the same one again.
    m_UnitData = nullptr;
    m_Attack.reset();
    m_AniState = AniState::None;
    m_nAttackDamage = m_nTapDamage = 0;
    m_fDPS = 0.f;
}

void FreeCompanyUnitController::release_Monster() {
    releaseModel();
    ++m_generation;
    m_bDie = false;
    m_nMonIndex = m_nFreeCompanyIndex = 0;
    m_EventHandler = nullptr;
    m_AniState = AniState::None;
}

void FreeCompanyUnitController::set_AniState(AniState s, bool cancel) {
    // Death is final until the state field is reset directly. A knock-down is not cut short by an
    // ordinary hit, and a running hit restarts only when cancel is set.
    if (m_AniState == AniState::DIE) return;
    if (m_AniState == AniState::KnockDown && s == AniState::HIT) return;
    if (m_AniState == AniState::HIT && s == AniState::HIT && !cancel) return;
    m_AniState = s;
    m_fAniPlayTime = 0.f;
    eng::Animation* ani = m_Ani.get();
    if (ani) {
        ani->Stop();
        if (eng::AnimationState* clip = ani->state(ClipName(s)))
            clip->wrapMode = (s == AniState::IDLE || s == AniState::WIN) ? eng::WrapMode::Loop : eng::WrapMode::Once;
        ani->Play(ClipName(s));
    }
    if (s == AniState::DIE) oneShotOnModel("Boss_Die");
    if (s == AniState::KnockDown && m_UnitTable && m_UnitTable->dieSnd())
        SoundManager::instance().playUnitFxSound(*m_UnitTable->dieSnd(), 0.5f);
}

void FreeCompanyUnitController::UpdateAni(float dt) {
    m_fAniPlayTime += dt;
    eng::Animation* ani = m_Ani.get();
    // A unit without an animation counts as stopped, so its reactions end, and its death is
    // reported, on the next update.
    const bool stopped = !ani || !ani->IsPlaying(ClipName(m_AniState));
    switch (m_AniState) {
        case AniState::ATTACK:
        case AniState::HIT:
        case AniState::KnockDown:
            if (stopped) set_AniState(AniState::IDLE);
            break;
        case AniState::DIE:
            // Repeats on every update while the unit stays in DIE with its clip stopped, so
            // set_BossDie has to cope with more than one call.
            if (stopped) FreeCompanyManager_2::instance().set_BossDie();
            break;
        default: break;
    }
}

void FreeCompanyUnitController::UpdateBattleHero(float dt) {
    if (!m_bLoadCom) return;
    UpdateAni(dt);
    if (m_Attack) m_Attack->Update(dt);
    m_fAttackFrame += dt;
    // The attack speed is really the number of seconds between swings. The time beyond it is
    // discarded, not carried over: with an interval of 1 and steps of 0.3, the swing comes at 1.2
    // and counting restarts from 0.
    if (m_fAttackFrame > m_fAttackSpeed) {
        m_fAttackFrame = 0.f;
        // The rewind has to come before set_Attack, since it also puts the state back to Wait.
        if (m_Attack) m_Attack->reset();
        set_AniState(AniState::ATTACK);
        if (m_Attack) m_Attack->set_Attack(true);
    }
}

void FreeCompanyUnitController::UpdateBattleMon(float dt) {
    if (!m_bLoadCom) return;
    UpdateAni(dt);
}

void FreeCompanyUnitController::set_Attack() { FreeCompanyManager_2::instance().set_HeroDamage(m_nAttackDamage, m_nListIndex); }

eng::Vector3 FreeCompanyUnitController::get_EffectPos() const {
    if (!m_EventHandler || !m_EventHandler->damageEffTrans) return eng::Vector3::zero();
    const eng::Vector3 at = m_EventHandler->damageEffTrans->position();
    CameraManager* cam = CameraManager::instance();
    if (!cam || !cam->mainCameraTrans()) return at;
    const eng::Vector3 toCam = cam->mainCameraPos() - at;
    const float len = toCam.magnitude();
    // Moves the point 20 units from the boss towards the camera: at a distance of 100 that is a
    // fifth of the way. A zero distance returns the point unchanged.
    return len > 0.f ? at + toCam * (20.f / len) : at;
}

// Returns the damage that really came off, which is 0 for a boss that is not loaded or already
// dead. On a killing blow that is what was left: 50 against 30 hit points returns 30 and stores 0,
// though the effect still shows 50.
int32_t FreeCompanyUnitController::set_Damage(int32_t damage, bool critical, bool tap) {
    if (!m_bLoadCom || m_bDie) return 0;
    FreeCompanyManager_2& manager = FreeCompanyManager_2::instance();
    if (critical) manager.punchLeftTime();
    const int32_t before = m_nHp;
    m_nHp -= damage;
    int32_t taken = damage;
    const eng::Vector3 at = get_EffectPos();
    EffectManager::instance().set_FreeCompnayMonHItEffect(at, at, eng::Quaternion::identity(), damage, critical);
    if (m_nHp < 0) {
        m_bDie = true;
        m_nHp = 0;
        taken = before;
    }
    manager.reset_Hp(m_nFreeCompanyIndex, m_nHp, m_nMaxHp);
    // The tap flag is passed as cancel, so a tap restarts a hit clip already running while a
    // hero's hit lets it play on.
    if (m_bDie) set_AniState(AniState::DIE);
    else set_AniState(critical ? AniState::KnockDown : AniState::HIT, tap);
    return taken;
}
