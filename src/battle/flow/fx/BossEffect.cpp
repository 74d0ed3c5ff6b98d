/*
 * Runs a boss's entrance as a short sequence on the boss already in the battle. Start() hangs the
 * banner's node under the HUD and calls unitLoadComDel(), which swings the camera, starts the
 * clips and the sound, makes the banner and switches input off. Update() then waits first for the
 * clips and next for the camera's way back, and release() hands over to BattleManager and destroys
 * what was made. The banner is a component of its own: set_BossAssetID() shifts the plate aside
 * and asks for the sprite collection, and the load's callback shows the name and starts both
 * slides.
 */
#include "battle/flow/fx/BossEffect.h"

#include <string>

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/units/AniState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/SupportLanguage.h"
#include "data/text/TextDataShared.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/ValueAnim.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

namespace {

// The entrance's motion has played: its skill clip is over and its victory clip (queued after
// it) has run once, also when the model loops it; a clip the unit's own motion put in its place
// ends it as well.
bool MotionDone(const eng::Animation& ani) {
    const char* skill = TextDataShared::Unit_AniName[size_t(AniState::MainSkill) % TextDataShared::Unit_AniName.size()];
    const char* win = TextDataShared::Unit_AniName[size_t(AniState::WIN) % TextDataShared::Unit_AniName.size()];
    // A victory clip still in the queue counts as motion to come, which covers the gap between the
    // end of the skill clip and the start of the queued one.
    if (ani.IsPlaying(skill) || ani.queued() == win) return false;
    if (!ani.IsPlaying(win)) return true;
    const eng::AnimationState* s = ani.current();
    // A missing state or a zero length gives no end to wait for, so it counts as played. For a
    // clip of 2 s the motion is done from time 2.0 on.
    return !s || s->length <= 0.f || s->time >= s->length;
}

const char* Clip(AniState state) { return TextDataShared::Unit_AniName[size_t(state) % TextDataShared::Unit_AniName.size()]; }

// Slides the object by -`by` in local x over the banner's time with the spring, after `delay`.
void SlideBack(eng::Object* o, float by, float delay) {
    tk::Tween::Motion m;
    m.target = tk::Tween::Target::Position;
    // The start is wherever the object stands at the call, so the caller must have shifted it by
    // +`by` first for the slide to end at its layout place.
    m.from = o->transform().localPosition();
    m.to = m.from - eng::Vector3{by, 0.f, 0.f};
    m.duration = BossNameEffect::kSlideTime;
    m.delay = delay;
    m.curve = tk::ValueCurve::Spring;
    tk::Tween::Play(o, std::move(m));
}

// The entrance's own layout: the node the banner hangs on. It is moved under the battle HUD when
// the entrance starts, so the banner lies over the battle at the interface's scale.
eng::Object* BuildBossEffect() {
    eng::Object* root = eng::Object::Create("BossEffect");
    tk::Layouts::Node(root, "EffectTr", {0.f, 120.f, -30.f});
    root->AddComponent<BossEffect>();
    return root;
}

}  // namespace

// ---- the banner ----

std::string BossNameEffect::NameSprite(int32_t id) {
    // A negative id is treated as 0. Id 7 gives "BossNameText_07", id 123 gives "BossNameText_123"
    // and id -1 gives "BossNameText_00".
    std::string digits = std::to_string(id < 0 ? 0 : id);
    if (digits.size() < 2) digits = "0" + digits;
    return StringFormat(BossNameText, digits);
}

void BossNameEffect::Awake() { Bind(); }

void BossNameEffect::Bind() {
    // Both Awake() and set_BossAssetID() come through here, so the banner can get its id before or
    // after it wakes; the lookup runs once.
    if (m_bBound) return;
    m_bBound = true;
    m_BossNameBackImg = ui::Optional<tk::Sprite>(object(), "BossNameBack");
    m_bossNameSprite = ui::Optional<tk::Sprite>(object(), "BossName");
}

void BossNameEffect::set_BossAssetID(int32_t id) {
    Bind();
    m_nAssetID = assetID = id;
    // The name stays hidden until its collection is in; imageLoadComDel() shows it.
    ui::Show(m_bossNameSprite, false);
    if (tk::Sprite* back = m_BossNameBackImg.get()) {
        const eng::Vector3 p = back->transform().localPosition();
        // Moved right by the distance SlideBack() later takes off again: a plate laid out at x 0
        // waits at 800 and slides back to 0.
        back->transform().setLocalPosition({p.x + m_fMoveBackX, p.y, p.z});
    }
    m_sImgName = AssetManager::instance().LoadUnitNameSpriteCollection(CurrentLanguage::Get(),
                                                                       ui::Reply(this, &BossNameEffect::imageLoadComDel));
}

void BossNameEffect::imageLoadComDel(const std::string&) {
    if (tk::Sprite* name = m_bossNameSprite.get()) {
        ui::Show(name, true);
        name->setSpriteName(NameSprite(m_nAssetID));
    }
    // The slides start here and not in set_BossAssetID(), so the plate does not come in ahead of a
    // name that is still loading. They start even when the name sprite is missing.
    set_BossEff();
}

void BossNameEffect::set_BossEff() {
    if (tk::Sprite* back = m_BossNameBackImg.get()) SlideBack(back->object(), m_fMoveBackX, kBackDelay);
    if (tk::Sprite* name = m_bossNameSprite.get()) {
        const eng::Vector3 p = name->transform().localPosition();
        // The name gets its shift just before its slide, while the plate was shifted when the id
        // was set. The name also starts 0.2 s later, at 0.7 s against 0.5 s.
        name->transform().setLocalPosition({p.x + m_fMoveNameX, p.y, p.z});
        SlideBack(name->object(), m_fMoveNameX, kNameDelay);
    }
}

void BossNameEffect::OnDestroy() {
    if (m_sImgName.empty()) return;
    // The manager is looked up first, so instance() is used only while an AssetManager object is
    // found. Clearing the name afterwards keeps a second call from releasing it twice.
    if (eng::FindObjectOfType<AssetManager>(true)) AssetManager::instance().ReleaseAsset(m_sImgName);
    m_sImgName.clear();
}

// ---- the entrance ----

void BossEffect::RegisterLayout() { tk::Layouts::RegisterDefault(kLayout, &BuildBossEffect); }

void BossEffect::Awake() {
    m_EffectTr = ui::Optional<eng::Object>(object(), "EffectTr");
    ComponentController* boss = BattleManager::instance().m_pBossCon;
    // Without a boss the row stays null, and unitLoadComDel() then skips both the sound and the
    // banner.
    if (boss) m_pUnitTable = boss->get_UnitTable();
}

void BossEffect::Start() {
    UnitManager& units = UnitManager::instance();
    units.hideMonsterTeam(false);
    units.hideTeamHpGauge(0, true);
    ComponentController* boss = BattleManager::instance().m_pBossCon;
    if (eng::Object* tr = m_EffectTr.get()) {
        // This must come before unitLoadComDel(), which hangs the banner on this node. Without a
        // HUD the node stays under the entrance's own object.
        if (GameUIControl* hud = UIManager::instance().GameUiCont()) tr->SetParent(hud->object(), false);
    }
    unitLoadComDel();
    if (!boss) m_nState = 1;  // nothing to watch: only the camera's way back is left
}

void BossEffect::unitLoadComDel() {
    ComponentController* boss = BattleManager::instance().m_pBossCon;
    eng::Transform* bossTr = boss ? boss->get_transform() : nullptr;
    if (bossTr) {
        m_bossObj = eng::Ref<eng::Object>(bossTr->object());
        // As a child of the boss, the dummy takes its local offset from the boss's place and
        // facing: 2.36 up and 2.8 along z, turned half round toward it. The camera is given only
        // the resulting world position; its view direction comes from the boss's centre.
        eng::Object* dummy = eng::Object::Create("CameraDummy", bossTr->object());
        dummy->transform().setLocalPosition({0.f, 2.36f, 2.8f});
        dummy->transform().setLocalRotation(eng::Quaternion::Euler(10.5f, 180.f, 0.f));
        CameraDummy = eng::Ref<eng::Object>(dummy);
        if (eng::Object* recall = eng::Resources::Instantiate(kRecall, bossTr->object())) {
            recall->transform().setPosition(bossTr->position());
            // World identity drops the facing that the effect would otherwise take over from its
            // parent.
            recall->transform().setRotation(eng::Quaternion::identity());
        }
        if (CameraManager* camera = CameraManager::instance()) {
            // A boss of the first round enters before the battle's camera runs: the swing and its
            // way back need it now.
            camera->set_UpdateCamera(true);
            camera->moveMainCameraBossSpwanPos(boss, dummy->transform().position());
        }
        if (eng::Animation* ani = bossTr->object()->GetComponentInChildren<eng::Animation>()) {
            m_ani = eng::Ref<eng::Animation>(ani);
            // The victory clip is queued behind the skill clip, and MotionDone() relies on this
            // order to tell when both are over.
            ani->Play(Clip(AniState::MainSkill));
            ani->PlayQueued(Clip(AniState::WIN));
        }
    }
    // A boss without a motion ends its entrance as if its motion had finished.
    m_playAni = true;
    if (const UnitTableData* row = m_pUnitTable) {
        std::optional<std::string> sound = CurrentLanguage::Get() == SupportLanguage::ko ? row->bossEnterSnd()
                                                                                          : row->mainSkillAddSnd(row->aSkill[0]);
        if (sound && !sound->empty()) SoundManager::instance().playUnitFxSound(*sound);
        // Integer division drops the last digit: an assetID of 1234 asks for banner 123.
        if (eng::Object* banner = EffectManager::instance().make_BossWarningEffect(row->assetID / 10)) {
            banner->SetParent(m_EffectTr.get() ? m_EffectTr.get() : object(), false);
            banner->transform().setLocalPosition(eng::Vector3::zero());
            m_BossEffect = eng::Ref<eng::Object>(banner);
        }
    }
    eng::Input::instance().setEnabled(false);
    // Remembers that this entrance switched input off, so that release() or OnDestroy(), whichever
    // comes first, switches it on again and the other leaves it alone.
    m_bInputOff = true;
}

void BossEffect::Update() {
    if (!m_playAni || m_bReleased) return;
    CameraManager* camera = CameraManager::instance();
    if (m_nState == 0) {
        eng::Animation* ani = m_ani.get();
        m_fMotionTime += eng::Engine::instance().deltaTime();
        if (ani && !MotionDone(*ani)) {
            // At 10 s the wait is given up, and the code below ends the motion just as if it had
            // finished.
            if (m_fMotionTime < kMotionLimit) return;
            platform::Log::Warning("BossEffect: the boss's entrance motion did not end within " +
                                   std::to_string(int(kMotionLimit)) + " s; the entrance goes on");
        }
        if (ani) {
            // Idle has to repeat for as long as the boss rests, so the wrap mode is set before the
            // fade.
            ani->wrapMode = eng::WrapMode::Loop;
            ani->CrossFade(Clip(AniState::IDLE));
        }
        // The camera holds its close-up until told to go back. Without this call
        // isCameraFocusing() would stay true and state 1 would not end.
        if (camera) camera->LookAtFinish();
        m_nState = 1;
        return;
    }
    if (m_nState == 1) {
        if (camera && camera->isCameraFocusing()) return;
        m_nState = 2;
        release();
    }
}

void BossEffect::release() {
    if (m_bReleased) return;
    // Set before anything else is called, so a call back into release() from endBossEffect()
    // returns at once.
    m_bReleased = true;
    if (m_bInputOff) eng::Input::instance().setEnabled(true);
    m_bInputOff = false;
    UnitManager::instance().hideTeamHpGauge(0, false);
    BattleManager::instance().endBossEffect();
    // The dummy hangs on the boss and the banner's node may hang under the HUD, so destroying the
    // entrance's own object would not take them along.
    if (eng::Object* o = CameraDummy.get()) eng::Object::Destroy(o);
    if (eng::Object* o = m_BossEffect.get()) eng::Object::Destroy(o);
    if (eng::Object* o = m_EffectTr.get()) eng::Object::Destroy(o);
    eng::Object::Destroy(object());
}

void BossEffect::OnDestroy() {
    // An entrance cut short (the battle released under it) gives the touch back all the same.
    if (m_bInputOff) eng::Input::instance().setEnabled(true);
    m_bInputOff = false;
}
