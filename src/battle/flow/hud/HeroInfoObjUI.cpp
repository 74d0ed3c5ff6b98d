/*
 * Drives the row of skill buttons and the column of small portraits that stand for heroes in a
 * battle, plus the popup that describes the skill of a held button. HeroInfoObjUI builds the
 * widgets from registered layouts, then finds them again by ComponentController pointer or by list
 * index to pass on hp, death, selection and kill counts. A button polls its hero's cooldown and
 * asks the hero to cast when tapped, while a portrait turns a touch into a tap heal or a hero
 * drag. The layout builders at the end use the child names that the Awake methods look up, so the
 * two must change together, and the layouts have to be registered before a bar is filled.
 */
#include "battle/flow/hud/HeroInfoObjUI.h"

#include <cmath>
#include <string>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/ParticleSize.h"
#include "battle/flow/hud/HpGaugeCon.h"
#include "battle/flow/hud/HudLookup.h"
#include "battle/flow/hud/HudParts.h"
#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "player/records/RaidUserData.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TransAni.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {

using S = BattleState;

// The battle state as a plain int, so that set_HeroIcon can test numeric ranges of states as well
// as named ones.
int St() { return static_cast<int>(BattleManager::instance().battleState); }

using hudlookup::Part;
using hudlookup::Show;

// The index counts only while a tutorial is playing; a value left over from a finished one does
// not match.
bool TutoStep(int32_t delUpdateIndex) {
    const Tutorial& tuto = Tutorial::instance();
    return tuto.IsPlay() && tuto.NowDelUpdateIndex() == delUpdateIndex;
}

// Above 0 the skill is still cooling, at 0 or below it is ready. The same number serves as the
// height scale of the button's gauge fill.
float SkillGauge(const ComponentController* hero) { return hero->get_SkillCoolTimeGaugeValue(); }

}  // namespace

// ---- portraits ----

void PortraitLoad::Load(eng::Object* owner, tk::Sprite* sprite, int32_t assetID, const eng::Vector3& scale, bool scaled) {
    if (!sprite) return;
    // A widget shown again for another unit gives its earlier collection back first.
    Release();
    // Hidden until the callback has set the new image, so that the previous unit's portrait does
    // not stand in for this one meanwhile.
    Show(sprite->object(), false);
    // Integer division drops the last digit, so ten neighbouring asset ids share one sprite. Asset
    // 1219 gives sprite 121 and is the last id taken from collection 107; asset 1220 gives sprite
    // 122 from collection 108.
    iconSpriteID = assetID / 10;
    const MoneyType collection = assetID <= 1219 ? MoneyType(107) : MoneyType(108);
    // The load may finish after the widget is gone, so the callback holds references it can test
    // and gives up when the sprite or its owner no longer exists. The id is captured by value for
    // the same reason: nothing in the callback goes through this.
    eng::Ref<tk::Sprite> target(sprite);
    eng::Ref<eng::Object> alive(owner);
    const int32_t id = iconSpriteID;
    m_sImgName = AssetManager::instance().LoadSpriteCollection(collection, [target, alive, id, scale, scaled](const std::string& name) {
        tk::Sprite* s = target.get();
        if (!s || !alive.get()) return;
        AssetManager::instance().setAssetSprite(name, s, std::to_string(id));
        // Callers that pass scaled as false hand over {} as the scale, which must not reach the
        // transform.
        if (scaled) s->object()->transform().setLocalScale(scale);
        Show(s->object(), true);
    });
}

// The stored name doubles as the mark of a held collection. Clearing it makes a second Release do
// nothing, so that one load is given back once.
void PortraitLoad::Release() {
    if (m_sImgName.empty()) return;
    AssetManager::instance().ReleaseAsset(m_sImgName);
    m_sImgName.clear();
}

// ---- small widgets ----

void SkillCondiFailUI::Awake() {
    // In the built layout the sprite sits on the child Mark, so hiding it leaves the object that
    // carries this component active.
    if (!m_SkillCondiFailSp) m_SkillCondiFailSp = object()->GetComponentInChildren<tk::Sprite>(true);
    if (tk::Sprite* s = m_SkillCondiFailSp.get()) m_failObj = s->object();
    Show(m_failObj.get(), false);
}

void SkillCondiFailUI::active_SkillCondi(bool on) { Show(m_failObj.get(), on); }

void JobIcon::Awake() {
    if (!m_JobIconSp) m_JobIconSp = object()->GetComponent<tk::Sprite>();
}

// Team 1 takes the hero prefix and any other value the monster prefix; the number of the attack
// type completes the sprite name.
void JobIcon::set_JobIcon(int32_t team, AttackType type) {
    if (tk::Sprite* s = m_JobIconSp.get())
        s->setSpriteName((team == 1 ? m_sHeroSpName : m_sMonSpName) + std::to_string(static_cast<int>(type)));
}

// Without a team both sides share one pattern: a type whose value is 2 gives JobType_2.
void JobIcon::set_JobIcon(AttackType type) {
    if (tk::Sprite* s = m_JobIconSp.get()) s->setSpriteName(TextData::FormatText("JobType_{0}", static_cast<int>(type)));
}

// ---- portrait with grade frame, backup portrait ----

void InGameUnitIcon::Awake() {
    // Parts assigned before Awake are kept; only the empty ones are looked up by child name.
    eng::Object* root = object();
    if (!m_UnitIcon) m_UnitIcon = Part<tk::Sprite>(root, "Icon");
    if (!m_UpgradeImg) m_UpgradeImg = Part<tk::Sprite>(root, "Upgrade");
}

// The frame depends on the upgrade alone, so it is set even when the unit has no table row:
// upgrade 3 gives Hero_thumbnail_3.
void InGameUnitIcon::set_UnitIcon(int32_t tableID, int32_t upgrade) {
    if (tk::Sprite* frame = m_UpgradeImg.get()) frame->setSpriteName("Hero_thumbnail_" + std::to_string(upgrade));
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(tableID);
    if (!row) {
        platform::Log::Warning("InGameUnitIcon: no unit row " + std::to_string(tableID) + "; the portrait stays empty");
        if (tk::Sprite* s = m_UnitIcon.get()) Show(s->object(), false);
        return;
    }
    m_portrait.Load(object(), m_UnitIcon.get(), row->assetID, {}, false);
}

void InGameUnitIcon::Release() { m_portrait.Release(); }

void InGameBackupUnitIconObj::Awake() {
    eng::Object* root = object();
    if (!m_UnitIcon) m_UnitIcon = Part<InGameUnitIcon>(root, "UnitIcon");
    if (!m_JobIcon) m_JobIcon = Part<JobIcon>(root, "JobIcon");
}

void InGameBackupUnitIconObj::set_InGameBackupUnitIcon(ComponentController* unit) {
    m_pComponentCon = unit;
    const UnitTableData* row = unit ? unit->get_UnitTable() : nullptr;
    if (!row) return;
    m_nTableID = row->tableID;
    const UnitData* data = unit->get_UnitData();
    // A unit without UnitData is shown with the frame of upgrade 0.
    if (InGameUnitIcon* icon = m_UnitIcon.get()) icon->set_UnitIcon(m_nTableID, data ? data->upgradeNum() : 0);
    if (JobIcon* job = m_JobIcon.get()) job->set_JobIcon(row->attackType);
}

// Shows a unit known by its table id alone. No controller is involved, so m_pComponentCon and the
// job icon stay as they were.
void InGameBackupUnitIconObj::set_EnterMonUnitIcon(int32_t tableID, int32_t upgrade) {
    m_nTableID = tableID;
    if (InGameUnitIcon* icon = m_UnitIcon.get()) icon->set_UnitIcon(tableID, upgrade);
}

void InGameBackupUnitIconObj::Release() {
    if (InGameUnitIcon* icon = m_UnitIcon.get()) icon->Release();
}

// ---- skill button ----

void InGameBotUnitIconObj::Awake() {
    // The paths are those of BuildBotUnitIcon. Everything visible hangs under Move while the touch
    // item is on the root, so a selected button can rise without shifting its touch area.
    eng::Object* root = object();
    m_UnitIcon = Part<tk::Sprite>(root, "Move/UnitIcon");
    m_SkillIcon = Part<tk::Sprite>(root, "Move/SkillIcon");
    m_DieImg = Part<tk::Sprite>(root, "Move/DieImg");
    m_SkillBtn = root->GetComponent<tk::TouchItem>();
    m_CondiFailUI = Part<SkillCondiFailUI>(root, "Move/CondiFail");
    m_ReadyImgObj = root->Find("Move/Ready");
    m_BuffIconUICon = Part<BuffIconUICon>(root, "Move/BuffIcons");
    m_coolTiemText = Part<tk::TextMesh>(root, "Move/GaugeBack/CoolTime");
    m_KillInfoObj = root->Find("Move/KillInfo");
    m_KillCount = Part<tk::TextMesh>(root, "Move/KillInfo/Count");
    m_gaugeBack = root->Find("Move/GaugeBack");
    m_gauge = Part<tk::Sprite>(root, "Move/GaugeBack/Fill/Gauge");
    m_selectMoveTrans = root->Find("Move");
    m_particelSize = Part<ParticleSize>(root, "Move/Glow");
    // The resting place, kept because set_selectHero rewrites the whole position and takes x and z
    // from here.
    if (eng::Object* move = m_selectMoveTrans.get()) m_backPos = move->transform().localPosition();
}

void InGameBotUnitIconObj::Start() {
    if (tk::TouchItem* b = m_SkillBtn.get()) {
        // A tap casts the skill, while press and release time a hold that opens the skill popup.
        // Both run on the same touch, so a long hold ends with the popup being closed by the
        // release.
        ui::Bind(b, this, &InGameBotUnitIconObj::skillBtnUI);
        b->AddPress(ui::Reply(this, &InGameBotUnitIconObj::skillBtnDown));
        b->AddRelease(ui::Reply(this, &InGameBotUnitIconObj::skillBtnRelease));
    }
    // The fill sits over the button's middle, one step toward the camera.
    if (tk::Sprite* fill = m_gauge.get()) {
        eng::Transform& t = fill->object()->transform();
        t.setPosition(object()->transform().position());
        eng::Vector3 local = t.localPosition();
        local.z -= 1.f;
        t.setLocalPosition(local);
        // Height 0 is an empty gauge; updateCoolTime later writes the gauge value into this same y
        // scale.
        t.setLocalScale({1.f, 0.f, 1.f});
    }
    m_fGaugeFill = 0.f;
    if (tk::TextMesh* t = m_coolTiemText.get()) t->setText("");
}

// The per-frame callback added by skillBtnDown points at this button, so it has to go if the
// button is destroyed while still held.
void InGameBotUnitIconObj::OnDestroy() { tk::UIInput::RemoveInputUpdate(this); }

void InGameBotUnitIconObj::set_InGameUnitIcon(ComponentController* hero, InGameSkillIcon_EvtDel del, bool input) {
    m_pComponentCon = hero;
    m_skInfoDel = std::move(del);
    // With input off the button remains as a display: the cooldown polling below starts either
    // way.
    if (tk::TouchItem* b = m_SkillBtn.get()) b->setEnabled(input);
    if (ParticleSize* p = m_particelSize.get()) p->SetSize(m_bSelect ? 1.f : 0.8f);
    if (BuffIconUICon* row = m_BuffIconUICon.get()) row->set_BuffIconUICon(hero);
    const UnitTableData* row = hero ? hero->get_UnitTable() : nullptr;
    if (row) m_portrait.Load(object(), m_UnitIcon.get(), row->assetID, DefineClass::gUnitIconCirCleScale, true);
    set_Die(false);
    if (tk::Sprite* skill = m_SkillIcon.get(); skill && row) {
        Show(skill->object(), false);
        eng::Ref<tk::Sprite> target(skill);
        // The callback captures a testable reference to the sprite and not this button, which may
        // be destroyed before the skill image arrives.
        m_sSkImgName = AssetManager::instance().LoadSkillTex(row->aSkill[0], [target](const std::string& name) {
            tk::Sprite* s = target.get();
            if (!s) return;
            s->setSpriteName(name);
            s->object()->transform().setLocalScale(DefineClass::gJJumOVector);
            Show(s->object(), true);
        });
    }
    // Registers the button by unit, whereas set_HeroIcon registers it by position. A unit with
    // table id 12 in slot 2 is entered under 9012 and 9502.
    if (row) Tutorial::instance().BtnAdd(9000 + row->tableID, object());
    // Heroes can enter this battle with their skill already cooled, so readiness is shown at once
    // and does not wait for the first cooldown check.
    if (St() == int(S::InitElbaBattle) && hero && SkillGauge(hero) <= 0.f) set_ReadySkill(true);
    m_bRoutine = true;
    m_fCoolWait = kCoolCheck;
}

void InGameBotUnitIconObj::Update() {
    if (!m_bRoutine) return;
    // The gauge is read once per kCoolCheck interval and not on each frame.
    m_fCoolWait -= eng::Engine::instance().deltaTime();
    if (m_fCoolWait > 0.f) return;
    // Adding the interval, instead of assigning it, carries the overshoot into the next wait and
    // keeps the average rate steady. If the interval were 0.1, a wait that ran to -0.02 would
    // restart at 0.08.
    m_fCoolWait += kCoolCheck;
    // A frame longer than a whole interval would leave the wait negative and cause checks on the
    // following frames to catch up. One check is enough, so the wait restarts in full: -0.25 plus
    // 0.1 is still below 0 and becomes 0.1.
    if (m_fCoolWait < 0.f) m_fCoolWait = kCoolCheck;
    updateCoolTime();
}

void InGameBotUnitIconObj::updateCoolTime() {
    ComponentController* hero = m_pComponentCon;
    if (!hero || m_bDie) return;
    const float g = SkillGauge(hero);
    // An unchanged gauge means nothing to redraw, which spares the text and transform updates
    // while the skill stands ready.
    if (g == m_nSkillCoolGauge) return;
    m_nSkillCoolGauge = g;
    m_fGaugeFill = g;
    if (tk::Sprite* fill = m_gauge.get()) fill->object()->transform().setLocalScale({1.f, g, 1.f});
    // Truncating and adding 1 makes the count show the second in progress: 4.3 seconds left reads
    // 5, and 0.4 reads 1. The 1 written when the gauge reaches 0 is not seen, because
    // set_ReadySkill then hides the panel holding the text.
    if (tk::TextMesh* t = m_coolTiemText.get())
        t->setText(std::to_string(static_cast<int>(std::trunc(hero->get_SkillCoolTime(false))) + 1));
    // Acts only when the gauge crosses 0, comparing it with the state already shown.
    if (g <= 0.f && !m_bReadySkill) set_ReadySkill(true);
    else if (g > 0.f && m_bReadySkill) set_ReadySkill(false);
}

void InGameBotUnitIconObj::set_ReadySkill(bool ready) {
    // A fallen hero cannot be shown as ready, but the switch to not ready still goes through, and
    // set_Die depends on that.
    if (m_bDie && ready) return;
    m_bReadySkill = ready;
    // The ready mark and the cooldown panel exclude each other; exactly one of them is asked to
    // show.
    Show(m_ReadyImgObj.get(), ready);
    Show(m_gaugeBack.get(), !ready);
}

void InGameBotUnitIconObj::skillBtnUI() {
    ComponentController* hero = m_pComponentCon;
    if (!hero) return;
    BattleManager& bm = BattleManager::instance();
    // A tap is dropped during tutorial step 42, in the blood colosseum battle, outside the battle
    // state and while the skill cools.
    if (TutoStep(42) || St() == int(S::ColosseumOfBloodBattle) || !bm.isBattleState() || !m_bReadySkill) return;
    // In a raid the player may cast only with the unit whose key is the player's own.
    if (St() == int(S::RealRaidBattle) && hero->netUnitKey() != BattleModes::current().raidOwnUnitIndex()) return;
    // The order matters: the condition is looked at only after the hero has refused to cast. The
    // fail mark therefore appears when the condition is what is missing, and a refusal for some
    // other reason shows nothing.
    if (!hero->run_MainSkill(false) && !hero->check_SkillCondi()) active_Condifail(true);
}

void InGameBotUnitIconObj::skillBtnDown() {
    if (!m_skInfoDel) return;
    // Starts the hold countdown, which Touch_Update runs down on input updates until the button is
    // released.
    m_nSkBtnDownTime = kHoldTime;
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &InGameBotUnitIconObj::Touch_Update));
}

void InGameBotUnitIconObj::Touch_Update() {
    // Once the countdown has reached 0 this returns at once, so a single hold opens the popup one
    // time however long it lasts.
    if (m_nSkBtnDownTime <= 0.f) return;
    m_nSkBtnDownTime -= eng::Engine::instance().deltaTime();
    if (m_nSkBtnDownTime <= 0.f && m_skInfoDel) m_skInfoDel(true, m_pComponentCon);
}

void InGameBotUnitIconObj::skillBtnRelease() {
    tk::UIInput::RemoveInputUpdate(this);
    // Sent after a short tap too, when no popup was opened; showSkillInfo then just hides a box
    // that is already hidden.
    if (m_skInfoDel) m_skInfoDel(false, m_pComponentCon);
}

void InGameBotUnitIconObj::set_Die(bool dead) {
    // update_Hp on the bar calls this with each hp change, so an unchanged state must do nothing.
    // Otherwise each hit would hide the kill count and reset the ready mark.
    if (dead == m_bDie) return;
    m_bDie = dead;
    if (tk::Sprite* d = m_DieImg.get()) Show(d->object(), dead);
    Show(m_KillInfoObj.get(), false);
    // m_bDie must already hold the new value here, since set_ReadySkill refuses to show ready
    // while it is true.
    set_ReadySkill(!dead);
    // The revival countdown hangs under the death mark, or under the button itself if there is no
    // mark. Removal and creation below must use the same parent.
    eng::Object* under = m_DieImg ? m_DieImg->object() : object();
    // A hero back on its feet loses its countdown, which stops with the hidden mark.
    if (!dead) {
        // The countdowns are gathered first and destroyed afterwards, so that the child list is
        // not changed while it is being walked.
        std::vector<eng::Object*> countdowns;
        for (eng::Object* child : under->children())
            if (child->GetComponent<PvpRevivalIcon>()) countdowns.push_back(child);
        for (eng::Object* c : countdowns) eng::Object::Destroy(c);
    }
    // Only this battle gives a fallen hero a countdown; elsewhere the death mark is all that
    // appears.
    if (!dead || St() != int(S::ThreeBattle)) return;
    eng::Object* o = tk::Layouts::Instantiate(PvpRevivalIcon::kLayoutPath);
    if (!o) {
        platform::Log::Warning("InGameBotUnitIconObj: no revival countdown layout");
        return;
    }
    o->transform().SetParent(&under->transform(), false);
    o->transform().setLocalPosition(DefineClass::gUIZFrontPos);
    if (auto* countdown = o->GetComponent<PvpRevivalIcon>())
        countdown->setUnit(m_pComponentCon, float(DefineClass::ThreeBattleRevival_COOL + 1));
}

void InGameBotUnitIconObj::skillCoolTimeEvent() {
    eng::Object* o = object();
    if (!o) return;
    // A fixed scale before the punch gives it a known starting size, whatever an earlier animation
    // left behind.
    o->transform().setLocalScale(DefineClass::g0_8Vectro);
    tk::PunchScale::Play(o, magnitude, 0.5f);
    EffectManager::instance().addUIOneShotEffect("star_ui_Eff", o, {0.f, 0.f, -5.f});
    SoundManager::instance().playFxSound(SoundIndex::skillGaugeEffectSound);
}

void InGameBotUnitIconObj::active_Condifail(bool on) {
    if (SkillCondiFailUI* f = m_CondiFailUI.get()) f->active_SkillCondi(on);
}

void InGameBotUnitIconObj::set_KillCount(int32_t count) {
    eng::Object* info = m_KillInfoObj.get();
    if (!info) return;
    // set_Die hides this panel whenever the hero falls or returns, so each new count has to show
    // it again.
    Show(info, true);
    // Reset first, so that kills in quick succession do not start a punch from a half-finished
    // scale.
    info->transform().setLocalScale(eng::Vector3::one());
    if (tk::TextMesh* t = m_KillCount.get()) t->setText(std::to_string(count));
    tk::PunchScale::Play(info, eng::Vector3::one(), 1.f);
}

// The bar passes the same unit to its buttons and each compares it with its own hero. Passing null
// therefore deselects them all.
void InGameBotUnitIconObj::set_selectHero(ComponentController* unit) {
    const bool selected = unit != nullptr && unit == m_pComponentCon;
    // Leaving early on no change also keeps the scale animation from restarting.
    if (selected == m_bSelect) return;
    m_bSelect = selected;
    // The height is absolute, 10 when selected and 0 otherwise, so repeated selections cannot add
    // up.
    if (eng::Object* move = m_selectMoveTrans.get())
        move->transform().setLocalPosition({m_backPos.x, selected ? 10.f : 0.f, m_backPos.z});
    if (ParticleSize* p = m_particelSize.get()) p->SetSize(selected ? 1.f : 0.8f);
    TransAni::Scale(object())->set(selected ? eng::Vector3::one() : DefineClass::g0_8Vectro, 0.1f);
}

void InGameBotUnitIconObj::Release() {
    m_portrait.Release();
    if (!m_sSkImgName.empty()) AssetManager::instance().ReleaseAsset(m_sSkImgName);
    m_sSkImgName.clear();
    // Stops the cooldown polling; set_InGameUnitIcon starts it again.
    m_bRoutine = false;
}

// ---- left portrait ----

void InGameLeftUnitIconObj::Awake() {
    // These names come from BuildLeftUnitIcon, which builds the raid portrait as well.
    eng::Object* root = object();
    m_UnitIcon = Part<tk::Sprite>(root, "UnitIcon");
    m_HpGauge = Part<tk::ProgressBar>(root, "HpBar");
    m_btn = root->GetComponent<tk::TouchItem>();
    m_DieObj = root->Find("DieObj");
    m_SelectIcon = root->Find("SelectIcon");
    m_TribeDebuffObj = root->Find("TribeDebuff");
}

void InGameLeftUnitIconObj::Start() {
    // Raid portraits are for display: they return here without touch handlers, and the player's
    // own one is given a different scale to set it apart.
    if (St() == int(S::InitRealRaidBattle)) {
        if (m_pComponentCon && m_pComponentCon->netUnitKey() == BattleModes::current().raidOwnUnitIndex())
            object()->transform().setLocalScale(DefineClass::gCri_Scale);
        return;
    }
    if (tk::TouchItem* b = m_btn.get()) {
        b->AddPress(ui::Reply(this, &InGameLeftUnitIconObj::TouchDown));
        b->AddRelease(ui::Reply(this, &InGameLeftUnitIconObj::TouchRelease));
    }
}

// A portrait destroyed during a touch would otherwise leave its TouchMoveUpdate callback
// registered.
void InGameLeftUnitIconObj::OnDestroy() { tk::UIInput::RemoveInputUpdate(this); }

void InGameLeftUnitIconObj::set_InGameUnitIcon(ComponentController* hero, bool input) {
    m_pComponentCon = hero;
    if (tk::TouchItem* b = m_btn.get()) b->setEnabled(input);
    const UnitTableData* row = hero ? hero->get_UnitTable() : nullptr;
    if (row) m_portrait.Load(object(), m_UnitIcon.get(), row->assetID, {}, false);
    // A hero counts as being at full hp when its portrait is set up, except in the Elba battle
    // below, where the actual hp is read.
    m_fMaxHp = hero ? hero->get_UnitData(StatType::MaxHp) : 0.f;
    m_fCurrentHp = m_fMaxHp;
    if (hero && St() == int(S::InitElbaBattle)) {
        m_fCurrentHp = hero->get_UnitData(StatType::Hp);
        // A maximum of 0 gives an empty bar instead of a division by zero.
        if (tk::ProgressBar* bar = m_HpGauge.get()) bar->setValue(m_fMaxHp > 0.f ? m_fCurrentHp / m_fMaxHp : 0.f);
    }
    set_Die(false);
}

// Updates the bar and returns whether the hero is now dead, which the caller passes on to the
// skill button. With a maximum of 120, hp of 30 sets the bar to 0.25, and hp of -5 is treated as 0
// and marks the hero dead.
bool InGameLeftUnitIconObj::update_Hp(float hp) {
    if (hp <= 0.f) {
        hp = 0.f;
        set_Die(true);
    } else if (m_fCurrentHp <= 0.f) {
        // Reached only when hp rises from 0, because m_fCurrentHp still holds the previous value
        // at this point. Ordinary damage and healing leave the death mark alone.
        set_Die(false);
    }
    m_fCurrentHp = hp;
    if (tk::ProgressBar* bar = m_HpGauge.get()) bar->setValue(m_fMaxHp > 0.f ? hp / m_fMaxHp : 0.f);
    return m_bDie;
}

void InGameLeftUnitIconObj::set_Die(bool dead) {
    m_bDie = dead;
    // The fill is shown only for a living hero whose bar is above 0.
    if (tk::ProgressBar* bar = m_HpGauge.get())
        if (tk::Sprite* fg = bar->foreground()) Show(fg->object(), !dead && bar->value() > 0.f);
    Show(m_DieObj.get(), dead);
}

void InGameLeftUnitIconObj::showTribeDebuff(bool show) { Show(m_TribeDebuffObj.get(), show); }

void InGameLeftUnitIconObj::set_selectHero(ComponentController* unit) {
    bool selected = unit != nullptr && unit == m_pComponentCon;
    if (selected == m_bSelect) return;
    m_bSelect = selected;
    // Outside this battle the selection is remembered but nothing is drawn for it.
    if (St() != int(S::ChallengeTowerBattle)) return;
    // A dead hero cannot be picked. The stored flag is cleared along with the local one, so that
    // the same choice is evaluated afresh on a later call.
    if (m_bDie) m_bSelect = selected = false;
    if (selected) {
        // Choosing a hero hands time control to the user and slows the battle. Deselecting hides
        // the icon and does not undo either here.
        if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::UserControl);
        BattleManager::instance().set_ChallengeTowerBattleSlow(true);
    }
    Show(m_SelectIcon.get(), selected);
}

void InGameLeftUnitIconObj::setScale(const eng::Vector3& scale) { object()->transform().setLocalScale(scale); }

void InGameLeftUnitIconObj::Release() { m_portrait.Release(); }

void InGameLeftUnitIconObj::TouchDown() {
    ComponentController* hero = m_pComponentCon;
    if (!hero || hero->bNoTouch()) return;
    // Outside the battle state a touch is accepted only in the story.
    if (!BattleManager::instance().isBattleState() && St() != int(S::Story)) return;
    const Tutorial& tuto = Tutorial::instance();
    // A tutorial can limit touches to the one unit whose table id it names; 0 means no such limit.
    if (tuto.IsPlay() && tuto.BattlMonIdx() != 0) {
        const UnitTableData* row = hero->get_UnitTable();
        if (!row || row->tableID != tuto.BattlMonIdx()) return;
    }
    if (m_bDie) return;
    // Cleared on each accepted press, since TouchRelease reads it to tell a tap from a drag.
    m_bMove = false;
    // The timer lives in UIManager and is shared between portraits, so time from an earlier touch
    // has to be cleared.
    UIManager::instance().touchMoveTime = 0.f;
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &InGameLeftUnitIconObj::TouchMoveUpdate));
    // The portrait grows while it is held; TouchRelease returns it to the smaller size.
    setScale(eng::Vector3::one());
}

void InGameLeftUnitIconObj::TouchMoveUpdate() {
    // Once the drag has been handed over, the rest of the touch has nothing more to report.
    if (m_bMove) return;
    const eng::Input& input = eng::Input::instance();
    float moved = 0.f;
    if (input.touchCount() == 0) {
        // The mouse: its horizontal movement this frame.
        moved = input.pointerDelta().x;
    } else {
        const eng::Touch& t = input.GetTouch(0);
        UIManager& ui = UIManager::instance();
        if (t.phase != eng::TouchPhase::Moved) {
            // Any frame in which the finger is not moving restarts the count, so a drag needs
            // unbroken movement for longer than kDragAfter. The small jitter of a tap does not
            // reach that.
            ui.touchMoveTime = 0.f;
            return;
        }
        ui.touchMoveTime += eng::Engine::instance().deltaTime();
        if (ui.touchMoveTime <= kDragAfter) return;
        // Only horizontal movement starts a drag; a purely vertical one leaves moved at 0 and is
        // ignored.
        moved = t.deltaPosition.x;
    }
    if (moved == 0.f) return;
    // Also tells TouchRelease that this touch is no longer a tap.
    m_bMove = true;
    BattleManager::instance().setUITouchSelectHero(m_pComponentCon);
}

void InGameLeftUnitIconObj::TouchRelease() {
    if (!m_bMove) {
        TouchTapHeal();
        // A tap here selects the unit too, by passing on the object of its capsule as if the unit
        // itself had been touched.
        if (St() == int(S::ChallengeTowerBattle) && m_pComponentCon)
            if (eng::CharacterController* capsule = m_pComponentCon->get_UnitCapsule())
                BattleManager::instance().TouchDownSelectUnit(capsule->object());
    }
    setScale(DefineClass::g0_8Vectro);
    tk::UIInput::RemoveInputUpdate(this);
}

void InGameLeftUnitIconObj::TouchTapHeal() {
    ComponentController* hero = m_pComponentCon;
    if (!hero) return;
    // Healing normally needs a living hero and a running battle; tutorial step 35 waives both
    // conditions.
    if ((hero->check_UnitLive() && BattleManager::instance().isBattleState()) || TutoStep(35))
        BattleModes::current().set_TapHeal(hero);
}

// ---- the bar ----

void HeroInfoObjUI::Awake() {
    eng::Object* root = object();
    if (!m_HeroIconObjTr[2]) m_HeroIconObjTr[2] = root->Find("SkillBtns");
    if (!m_lefrHeroIconTr) m_lefrHeroIconTr = root->Find("LeftIcons");
    if (!m_SkillInfoBack) m_SkillInfoBack = Part<tk::SlicedSprite>(root, "SkillInfo");
    if (!m_SkillInfoName) m_SkillInfoName = Part<tk::TextMesh>(root, "SkillInfo/Name");
    if (!m_SkillInfoSub) m_SkillInfoSub = Part<TextLabel>(root, "SkillInfo/Sub");
    // The popup stays hidden until a button has been held long enough.
    if (tk::SlicedSprite* box = m_SkillInfoBack.get()) Show(box->object(), false);
}

// Buttons run leftwards from the right, 100 units apart: index 2 sits at x -200.
eng::Vector3 HeroInfoObjUI::get_IconLocalPos(int32_t index) const {
    return {float(index) * -100.f, unitIconPos.y, unitIconPos.z};
}

eng::Vector3 HeroInfoObjUI::get_LeftIconLocalPos(int32_t index) {
    const int s = St();
    // Portraits run downwards, with a spacing that depends on the battle. Index 2 sits at -140 by
    // default and at -116 in the two states that use 58.
    float y = -70.f * float(index);
    if (s == int(S::InitRealRaidBattle)) {
        y = -72.f * float(index);
        // An extra gap of 16 sets off the first raid portrait, which set_HeroIcon reserves for the
        // player's own unit: the heights run 0, -88, -160.
        if (index > 0) y -= 16.f;
    } else if (s == int(S::InitColosseumOfBloodBattle) || s == int(S::initChallengeTowerBattle)) {
        y = -58.f * float(index);
    }
    // Only y is replaced; x and z keep the values of the member.
    leftUnitIconPos.y = y;
    return leftUnitIconPos;
}

// Returns null when the layout is missing, and the callers store that as an empty slot, so code
// that reads the button list has to test its entries.
InGameBotUnitIconObj* HeroInfoObjUI::MakeButton(ComponentController* hero, int32_t index, bool input, bool named) {
    eng::Object* parent = m_HeroIconObjTr[2].get();
    if (!parent) parent = object();
    eng::Object* o = tk::Layouts::Instantiate(InGameBotUnitIconObj::kLayoutPath);
    if (!o) {
        platform::Log::Warning("HeroInfoObjUI: no skill button layout");
        return nullptr;
    }
    if (named) o->setName(o->name() + std::to_string(index));
    eng::Transform& t = o->transform();
    t.SetParent(&parent->transform(), false);
    t.setLocalPosition({float(index) * -100.f, unitIconPos.y, unitIconPos.z});
    InGameBotUnitIconObj* b = o->GetComponent<InGameBotUnitIconObj>();
    // Hooks the bar's popup to the button: showSkillInfo is what the hold and the release call.
    b->set_InGameUnitIcon(hero, ui::Reply(this, &HeroInfoObjUI::showSkillInfo), input);
    return b;
}

InGameLeftUnitIconObj* HeroInfoObjUI::MakePortrait(ComponentController* hero, int32_t index, bool input, bool named, bool raid) {
    eng::Object* parent = m_lefrHeroIconTr.get();
    if (!parent) parent = object();
    eng::Object* o = tk::Layouts::Instantiate(raid ? InGameRealRaidRightUnitIcon::kLayoutPath : InGameLeftUnitIconObj::kLayoutPath);
    if (!o) {
        platform::Log::Warning("HeroInfoObjUI: no portrait layout");
        return nullptr;
    }
    if (named) o->setName(o->name() + std::to_string(index));
    eng::Transform& t = o->transform();
    t.SetParent(&parent->transform(), false);
    t.setLocalPosition(get_LeftIconLocalPos(index));
    InGameLeftUnitIconObj* p = o->GetComponent<InGameLeftUnitIconObj>();
    // The raid portrait also carries a nickname and a number counted from 1, so index 0 is shown
    // as 1.
    if (raid)
        if (auto* r = dynamic_cast<InGameRealRaidRightUnitIcon*>(p)) {
            r->set_Init(hero ? BattleModes::current().raidNickName(hero->netUnitKey()) : std::string(), index + 1);
        }
    p->set_InGameUnitIcon(hero, input);
    return p;
}

void HeroInfoObjUI::set_HeroIcon(const std::vector<ComponentController*>& units, bool input) {
    const int s = St();
    const bool raid = s == int(S::InitRealRaidBattle);
    // The player's own unit goes first, then the others in their given order. Index 0 is thus the
    // player's hero, which the portrait spacing relies on.
    if (raid) {
        for (ComponentController* u : units)
            if (u && u->netUnitKey() == BattleModes::current().raidOwnUnitIndex()) m_HeroConList.push_back(u);
        for (ComponentController* u : units)
            if (u && u->netUnitKey() != BattleModes::current().raidOwnUnitIndex()) m_HeroConList.push_back(u);
    } else {
        // Tower units get neither a button nor a portrait.
        for (ComponentController* u : units)
            if (u && !u->isTowerUnit()) m_HeroConList.push_back(u);
    }

    // The tribe of a tribe-buff dungeon's world weakens every hero of another tribe.
    TribeType worldTribe = TribeType::None;
    // The world tribe stays None, and no portrait is marked, unless input is on, the battle is not
    // an Elba one and the selected stage is a tribe-buff dungeon.
    const MainState ms = Main::instance().mainState;
    if (input && ms != MainState::LoadElbaBattle && ms != MainState::ElbaBattle && GameData::SelectStage &&
        BattleManager::check_TribeBuffDungeon(static_cast<int32_t>(GameData::SelectStage->dungeonType())))
        if (const WorldTableData* world = TableDataManager::instance().get_WorldTableData(GameData::SelectStage->worldIndex()))
            worldTribe = world->tribeType();

    // States in these ranges, bounds included, get buttons but no portraits.
    const bool noPortraits = (s >= 23 && s <= 28) || (s >= 57 && s <= 60) || s == 71;
    const int32_t n = static_cast<int32_t>(m_HeroConList.size());
    // Built from the last hero to the first, so the widget lists run opposite to m_HeroConList:
    // with three heroes, slot 0 holds the button of hero 2. Positions and names still follow i.
    for (int32_t i = n - 1; i >= 0; --i) {
        ComponentController* hero = m_HeroConList[size_t(i)];
        InGameBotUnitIconObj* button = nullptr;
        if (!raid || hero->get_RaidAIType() == RaidAIType::My) {
            button = MakeButton(hero, i, input, true);
            if (button) Tutorial::instance().BtnAdd(9500 + i, button->object());
        }
        // An empty button is stored for raid units that are not the player's, to keep its slot.
        // update_Hp and set_selectHero use one index for both widget lists.
        m_HeroIconObjList.emplace_back(button);
        if (noPortraits) continue;
        InGameLeftUnitIconObj* portrait = MakePortrait(hero, i, input, true, raid);
        if (!portrait) continue;
        const UnitTableData* row = hero->get_UnitTable();
        portrait->showTribeDebuff(worldTribe != TribeType::None && row && row->tribeType != worldTribe);
        m_LeftHeroIconObjList.emplace_back(portrait);
    }
}

void HeroInfoObjUI::add_HeroIcon(ComponentController* unit, bool input) {
    if (!unit) return;
    m_HeroConList.push_back(unit);
    // The index is taken after the append, so a third hero gets 2 and lands beyond those already
    // placed.
    const int32_t k = static_cast<int32_t>(m_HeroConList.size()) - 1;
    m_HeroIconObjList.emplace_back(MakeButton(unit, k, input, false));
    if (InGameLeftUnitIconObj* p = MakePortrait(unit, k, input, false, false)) m_LeftHeroIconObjList.emplace_back(p);
}

void HeroInfoObjUI::remove_HeroIcon() {
    ui::ReleaseRows(m_HeroIconObjList);
    ui::ReleaseRows(m_LeftHeroIconObjList);
    // set_HeroIcon appends to this list, so it must be empty before the next set of heroes or the
    // old ones would be given widgets again.
    m_HeroConList.clear();
    if (tk::SlicedSprite* box = m_SkillInfoBack.get()) Show(box->object(), false);
}

void HeroInfoObjUI::reset_RankBattle15() {
    m_HeroConList.clear();
    m_LeftHeroIconObjList.clear();
}

// Matches by controller pointer and skips empty slots. Null and unknown units give null, which
// lets the callers pass on any unit and do nothing when it has no button.
InGameBotUnitIconObj* HeroInfoObjUI::button(const ComponentController* unit) const {
    if (!unit) return nullptr;
    for (const auto& b : m_HeroIconObjList)
        if (InGameBotUnitIconObj* x = b.get(); x && x->con() == unit) return x;
    return nullptr;
}

InGameLeftUnitIconObj* HeroInfoObjUI::portrait(const ComponentController* unit) const {
    if (!unit) return nullptr;
    for (const auto& p : m_LeftHeroIconObjList)
        if (InGameLeftUnitIconObj* x = p.get(); x && x->con() == unit) return x;
    return nullptr;
}

bool HeroInfoObjUI::hasButton(const ComponentController* unit) const { return button(unit) != nullptr; }

// Only the hero list is rewritten; existing widgets keep the controller they were given. The
// fallen pointer is compared and not dereferenced.
void HeroInfoObjUI::replace_HeroCon(const ComponentController* fallen, ComponentController* newcomer) {
    for (ComponentController*& con : m_HeroConList)
        if (con == fallen) con = newcomer;
}

void HeroInfoObjUI::update_Hp(float hp, ComponentController* unit) {
    if (!unit) return;
    if (St() == int(S::ColosseumOfBloodBattle)) {
        ColosseumBattleUpdateHp(unit);
        return;
    }
    for (size_t k = 0; k < m_LeftHeroIconObjList.size(); ++k) {
        InGameLeftUnitIconObj* p = m_LeftHeroIconObjList[k].get();
        if (!p || p->con() != unit) continue;
        const bool dead = p->update_Hp(hp);
        // Both lists were filled in step, so the portrait's index also finds its button. The slot
        // is empty for raid units that have none.
        if (k < m_HeroIconObjList.size())
            if (InGameBotUnitIconObj* b = m_HeroIconObjList[k].get()) b->set_Die(dead);
    }
}

void HeroInfoObjUI::ColosseumBattleUpdateHp(ComponentController* unit) {
    // The hp value plays no part in this battle's buttons: they react to death alone, and nothing
    // on this path clears the mark.
    if (unit->check_UnitLive()) return;
    if (InGameBotUnitIconObj* b = button(unit)) b->set_Die(true);
}

void HeroInfoObjUI::skillCoolTimeEvent(ComponentController* unit) {
    if (InGameBotUnitIconObj* b = button(unit)) b->skillCoolTimeEvent();
}

// For a unit without a button the position falls back to the button row, and failing that to the
// bar itself.
eng::Vector3 HeroInfoObjUI::get_UnitIconPos(ComponentController* unit) const {
    if (InGameBotUnitIconObj* b = button(unit)) return b->object()->transform().position();
    eng::Object* parent = m_HeroIconObjTr[2].get();
    return (parent ? parent : object())->transform().position();
}

void HeroInfoObjUI::set_SkillCondiFailActive(bool on, ComponentController* unit) {
    if (InGameBotUnitIconObj* b = button(unit)) b->active_Condifail(on);
}

void HeroInfoObjUI::set_selectHero(ComponentController* unit) {
    // Each widget decides for itself whether the unit is its own, so one pass both selects the new
    // hero and deselects the previous one.
    for (size_t k = 0; k < m_HeroIconObjList.size(); ++k) {
        if (InGameBotUnitIconObj* b = m_HeroIconObjList[k].get()) b->set_selectHero(unit);
        if (k < m_LeftHeroIconObjList.size())
            if (InGameLeftUnitIconObj* p = m_LeftHeroIconObjList[k].get()) p->set_selectHero(unit);
    }
}

// The raid index is matched against the unit key of each portrait's hero, and the search ends at
// the first match.
void HeroInfoObjUI::set_DamageRank(int32_t raidIndex, int32_t rank, float damagePer) {
    for (const auto& p : m_LeftHeroIconObjList) {
        InGameLeftUnitIconObj* x = p.get();
        if (!x || !x->con() || x->con()->netUnitKey() != raidIndex) continue;
        if (auto* r = dynamic_cast<InGameRealRaidRightUnitIcon*>(x)) r->set_DamageRank(rank, damagePer);
        return;
    }
}

void HeroInfoObjUI::set_KillCount(ComponentController* unit, int32_t count) {
    if (InGameBotUnitIconObj* b = button(unit)) b->set_KillCount(count);
}

void HeroInfoObjUI::set_UnitDie(ComponentController* unit) {
    if (InGameBotUnitIconObj* b = button(unit)) b->set_Die(true);
}

void HeroInfoObjUI::showSkillInfo(bool on, ComponentController* unit) {
    tk::SlicedSprite* box = m_SkillInfoBack.get();
    if (!box) return;
    if (!on || !unit) {
        Show(box->object(), false);
        return;
    }
    const UnitTableData* row = unit->get_UnitTable();
    const SkillTableData* skill = row ? TableDataManager::instance().get_SkillTableData(row->aSkill[0]) : nullptr;
    // A hero without a first-skill row has nothing to describe.
    if (!skill) return;
    Show(box->object(), true);
    const UnitData* data = unit->get_UnitData();
    int32_t level = 1;
    // The first entry is the level of the first skill, the one described here. Without level data
    // the text is built for level 1.
    if (data && data->skillLevelArr() && !data->skillLevelArr()->empty()) level = data->skillLevelArr()->at(0);
    const int32_t heroLevel = data ? data->level() : 1;
    if (tk::TextMesh* name = m_SkillInfoName.get()) name->setText(TextData::FormatText("{0} (Lv.{1})", skill->skillName, level));
    float height = 0.f;
    if (TextLabel* sub = m_SkillInfoSub.get()) {
        sub->setText(skill->get_InfoText(level, 0, heroLevel));
        // The height can be measured only after the text is set, since it depends on how the text
        // fills the label.
        height = sub->GetHeightSize();
    }
    // The width is fixed and the height follows the text plus 80 units: a text 60 high gives a box
    // of 400 by 140.
    box->SetDimensions(400, static_cast<int>(height + 80.f));
    eng::Vector3 at = get_UnitIconPos(unit) + testPos;
    // Keeps the box from passing the left limit. If m_InfoWid were 200 and kLeftEdge -300, a box
    // at x -150 would reach -350, so it is moved to -100, where its edge meets the limit.
    if (at.x - m_InfoWid < kLeftEdge) at.x = m_InfoWid + kLeftEdge;
    tempInfoPos = at;
    box->object()->transform().setPosition(at);
}

// ---- layouts ----

namespace {

eng::Object* BuildBotUnitIcon() {
    eng::Object* root = eng::Object::Create("InGameBotUnitIconObj");
    auto* touch = root->AddComponent<tk::TouchItem>();
    touch->width = touch->height = 90.f;
    eng::Object* move = tk::Layouts::Node(root, "Move", {});
    // Within Move a lower z lies nearer the camera, so these depths set the stacking: portrait,
    // skill icon, ready mark, cooldown panel, death mark, fail mark, kill count, buffs.
    tk::Layouts::SpriteNode(move, "UnitIcon", "", {0.f, 0.f, -0.1f}, 200, 200);
    tk::Layouts::SpriteNode(move, "SkillIcon", "", {20.f, -20.f, -0.2f}, 40, 40);
    tk::Layouts::SpriteNode(move, "DieImg", "Ingame_Die", {0.f, 0.f, -0.5f}, 90, 90)->SetActive(false);
    eng::Object* fail = tk::Layouts::Node(move, "CondiFail", {0.f, 0.f, -0.6f});
    tk::Layouts::SpriteNode(fail, "Mark", "Ingame_SkillFail", {}, 90, 90);
    fail->AddComponent<SkillCondiFailUI>();
    tk::Layouts::SpriteNode(move, "Ready", "Ingame_SkillReady", {0.f, 0.f, -0.3f}, 90, 90);
    eng::Object* back = tk::Layouts::Node(move, "GaugeBack", {0.f, 0.f, -0.4f});
    // The gauge shrinks as the skill cools; the count written over it is no text of that panel.
    tk::Layouts::SpriteNode(tk::Layouts::Node(back, "Fill", {}), "Gauge", "Ingame_CoolGauge", {}, 90, 90);
    // In the icon's upper half: the bar puts the icons' centres on the view's lower edge.
    tk::Layouts::Label(back, "CoolTime", {-8.f, 30.f, -0.1f});
    // Starts hidden with the ready mark visible, the same pair of states that set_ReadySkill(true)
    // produces.
    back->SetActive(false);
    // Centred in the icon's upper right corner: a count of two digits stays on the icon.
    eng::Object* kill = tk::Layouts::Node(move, "KillInfo", {24.f, 22.f, -0.7f});
    tk::Layouts::Caption(kill, "Count", {});
    kill->SetActive(false);
    tk::Layouts::Node(move, "Glow", {0.f, 0.f, 0.1f})->AddComponent<ParticleSize>();
    eng::Object* buffs = tk::Layouts::Node(move, "BuffIcons", {0.f, 50.f, -0.8f});
    tk::Layouts::Node(buffs, "StartTr", {-36.f, 0.f, 0.f});
    auto* row = buffs->AddComponent<BuffIconUICon>();
    row->m_fWidGap = 18.f;
    row->m_fHeiGap = 18.f;
    row->m_nLineFeedCount = 5;
    // Added after the children, so that the parts exist when its Awake looks them up.
    root->AddComponent<InGameBotUnitIconObj>();
    return root;
}

// One builder serves both portrait kinds, which differ in name and component. Portrait has to be
// InGameLeftUnitIconObj or derive from it, because MakePortrait fetches the component by that
// type.
template <class Portrait>
eng::Object* BuildLeftUnitIcon(const char* name) {
    eng::Object* root = eng::Object::Create(name);
    auto* touch = root->AddComponent<tk::TouchItem>();
    touch->width = touch->height = 60.f;
    tk::Layouts::SpriteNode(root, "UnitIcon", "", {0.f, 0.f, -0.1f}, 60, 60);
    eng::Object* hp = tk::Layouts::Node(root, "HpBar", {0.f, -34.f, -0.2f});
    auto* bar = hp->AddComponent<tk::ProgressBar>();
    bar->fullWidth = 60;
    bar->setForeground(tk::Layouts::SpriteNode(hp, "Fill", "Ingame_HpBar", {}, 60, 6)->GetComponent<tk::Sprite>());
    // Starts full, because set_InGameUnitIcon leaves the bar's value alone except in the Elba
    // battle.
    bar->setValue(1.f);
    tk::Layouts::SpriteNode(root, "DieObj", "Ingame_Die", {0.f, 0.f, -0.3f}, 60, 60)->SetActive(false);
    tk::Layouts::SpriteNode(root, "SelectIcon", "Ingame_Select", {0.f, 0.f, -0.4f}, 64, 64)->SetActive(false);
    tk::Layouts::SpriteNode(root, "TribeDebuff", "Ingame_TribeDebuff", {24.f, 24.f, -0.5f}, 20, 20)->SetActive(false);
    root->AddComponent<Portrait>();
    return root;
}

}  // namespace

eng::Object* BuildRevivalIcon() {
    eng::Object* root = eng::Object::Create("PvpRevivalIcon");
    auto* icon = root->AddComponent<PvpRevivalIcon>();
    // The text is connected here directly, so the countdown component has its label as soon as the
    // layout is built.
    icon->m_timeText = tk::Layouts::Label(root, "Time", {})->GetComponent<tk::TextMesh>();
    return root;
}

// Has to run before a bar is filled: MakeButton, MakePortrait and set_Die instantiate by these
// paths, and when they get nothing they log a warning and go on without the widget.
void RegisterHeroBarLayouts() {
    tk::Layouts::Register(PvpRevivalIcon::kLayoutPath, &BuildRevivalIcon);
    tk::Layouts::Register(InGameBotUnitIconObj::kLayoutPath, &BuildBotUnitIcon);
    tk::Layouts::Register(InGameLeftUnitIconObj::kLayoutPath, [] { return BuildLeftUnitIcon<InGameLeftUnitIconObj>("InGameLeftUnitIconObj"); });
    tk::Layouts::Register(InGameRealRaidRightUnitIcon::kLayoutPath,
                          [] { return BuildLeftUnitIcon<InGameRealRaidRightUnitIcon>("InGameRealRaidRightUnitIconObj"); });
}
