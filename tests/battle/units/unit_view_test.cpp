// The unit view: the HP gauge made once per model and fed with HP and shield values, the bar
// turned to the camera, gauge hiding, the Elba carry-over, shader switching, the line marker and
// the run dust.
#include <cmath>
#include <functional>
#include <utility>

#include "test_support/SkillUnits.h"
#include "UnitBuildFixture.h"

#include "app/Main.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/HpGaugeCon.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "battle/flow/TargetUnitLine.h"
#include "data/text/TextDataShared.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "ui/UIManager.h"
#include "test_support/PresenterRecorder.h"

namespace {

// Adds shortcuts to the build fixture for making a hero through the shared unit manager and
// reaching its view and gauge. The pool must be loaded with a record before a unit is made from
// it.
class UnitViewTest : public UnitBuildFixture {
protected:
    UnitManager& reg() { return UnitManager::instance(); }
    ComponentController* Hero(UnitData* d) { return reg().make_HeroUnit(d, {}, {0.f, 0.f, 50.f}, 0, false, false); }
    static UnitEventHandler* View(ComponentController* u) { return u->get_UnitEventHandler(); }
    // Gives null both for a unit without a view and for a view without a gauge, so callers assert
    // on it before using the result.
    static HpGaugeCon* Gauge(ComponentController* u) { return View(u) ? View(u)->m_HpGaugeCon : nullptr; }
};

// Follows one gauge through two units that use the same model in turn. What the first unit left on
// it (HP 77, a shield, the hidden state) must be gone when the second unit appears.
TEST_F(UnitViewTest, TheGaugeIsMadeOnceUnderTheBarAnchorAndShownAgainOnReuse) {
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* first = Hero(hero);
    ASSERT_NE(first, nullptr);
    HpGaugeCon* gauge = Gauge(first);
    ASSERT_NE(gauge, nullptr);
    eng::Transform& t = gauge->object()->transform();
    EXPECT_EQ(t.parent(), View(first)->hpBarTransform);
    EXPECT_EQ(t.localScale(), eng::Vector3::one());
    EXPECT_EQ(t.localPosition(), eng::Vector3::zero());
    EXPECT_EQ(gauge->m_GaugeClippedSp->spriteName(), "HpGauge_1");

    // HP changes reach the gauge; negative HP shows as empty.
    for (int32_t hp : {250, -30}) first->Update_HpGauge(hp);
    // The last value sent was -30, so the gauge has clamped it to 0 instead of storing it.
    EXPECT_EQ(gauge->m_nCurrentHp, 0.f);
    first->set_Hp(77);  // the stat form reads the unit's HP
    first->Update_HpGauge();
    EXPECT_EQ(gauge->m_nCurrentHp, 77.f);

    // Shield bar.
    View(first)->setShildHpBar(true, 500);
    View(first)->upDateShieldHp(200);
    EXPECT_TRUE(gauge->m_bShieldHp);
    EXPECT_EQ(gauge->m_nMaxShieldHp, 500.f);
    EXPECT_EQ(gauge->m_nNowShieldHp, 200.f);
    // The fill is current over maximum shield: 200 / 500 = 0.4.
    EXPECT_FLOAT_EQ(gauge->m_ShieldProgressBar->value(), 0.4f);

    // Hidden with the unit, then the next unit on the model shows the same gauge again, set up anew.
    first->set_HideHpGage(true);
    // The model is noted before the release, because the first unit is not to be read after it;
    // the address then shows that the second unit got the same model.
    eng::Object* model = first->get_Obj();
    reg().release_Unit();
    ComponentController* second = Hero(hero);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->get_Obj(), model);
    EXPECT_EQ(Gauge(second), gauge);
    EXPECT_TRUE(gauge->object()->activeSelf());
    EXPECT_FALSE(View(second)->m_bHpHide);
    EXPECT_FALSE(gauge->m_bShieldHp);
    // Starting from full HP shows that the 77 of the previous unit was not carried over.
    EXPECT_EQ(gauge->m_nCurrentHp, gauge->m_nMaxHp);
    // The buff icons hold a unit of their own, so they have to be bound again on reuse or they
    // would still refer to the released one.
    EXPECT_EQ(gauge->m_BuffIconUICon->boundUnit(), second);
    EXPECT_EQ(gauge->object()->transform().parent(), View(second)->hpBarTransform);
}

// The two counters rise on real switches, not on calls, so hide, hide, show leaves one of each.
// The second half checks that a hidden bar is left out of the turn towards the camera.
TEST_F(UnitViewTest, HidingActsOnlyOnAChangeAndAHiddenBarIsNotTurned) {
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* u = Hero(hero);
    ASSERT_NE(u, nullptr);
    UnitEventHandler* view = View(u);
    HpGaugeCon* gauge = Gauge(u);
    ASSERT_NE(gauge, nullptr);

    const eng::Quaternion camera = eng::Quaternion::Euler(20.f, 135.f, 0.f);
    CameraManager* cm = CameraManager::Make(nullptr);
    cm->mainCameraTrans()->setRotation(camera);
    // The bar takes the camera's rotation during a frame, so setting the camera alone changes
    // nothing until this step.
    eng::Engine::instance().Step(kStep);
    const eng::Quaternion turned = view->hpBarTransform->rotation();
    EXPECT_NEAR(turned.y, camera.y, 1e-5f);
    EXPECT_NEAR(turned.w, camera.w, 1e-5f);

    u->set_HideHpGage(true);
    u->set_HideHpGage(true);
    u->set_HideHpGage(false);
    EXPECT_EQ(view->hideCount, 1);
    EXPECT_EQ(view->showCount, 1);
    EXPECT_TRUE(gauge->object()->activeSelf());

    // This goes to the view directly instead of through the unit, and it too must switch the gauge
    // object off.
    view->hpHide(true);
    EXPECT_FALSE(gauge->object()->activeSelf());
    // The camera moves to a clearly different rotation: a bar that was still being turned would
    // end with y at 0, not at the roughly 0.91 it had before.
    cm->mainCameraTrans()->setRotation(eng::Quaternion::identity());
    eng::Engine::instance().Step(kStep);
    EXPECT_NEAR(view->hpBarTransform->rotation().y, camera.y, 1e-5f);  // left as it was
}

// The bar hangs below the unit and an inner link, so a turn of either one also turns the bar in
// the world. Its rotation therefore has to be corrected after changes on the unit's side as well
// as on the camera's.
TEST_F(UnitViewTest, TheBarFacesTheCameraThroughEveryMoveAndTurnOfTheUnitAndOfTheCamera) {
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* u = Hero(hero);
    ASSERT_NE(u, nullptr);
    UnitEventHandler* view = View(u);
    ASSERT_NE(Gauge(u), nullptr);
    eng::Transform* bar = view->hpBarTransform;
    // One of the changes below turns this parent, so the test stops here if there is none.
    ASSERT_NE(bar->parent(), nullptr);
    CameraManager* cm = CameraManager::Make(nullptr);
    cm->mainCameraTrans()->setRotation(eng::Quaternion::Euler(20.f, 135.f, 0.f));
    eng::Transform& unit = u->get_Obj()->transform();
    // Each change, then whether the bar faces the camera after the next frame.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"first frame", [] {}},
        {"unit moved", [&] { unit.setPosition(unit.position() + eng::Vector3(3.f, 0.f, -2.f)); }},
        {"unit turned", [&] { unit.setRotation(eng::Quaternion::Euler(0.f, 90.f, 0.f)); }},
        {"link above the bar turned", [&] { bar->parent()->setLocalRotation(eng::Quaternion::Euler(0.f, -40.f, 10.f)); }},
        {"bar turned by someone else", [&] { bar->setLocalRotation(eng::Quaternion::identity()); }},
        {"camera turned", [&] { cm->mainCameraTrans()->setRotation(eng::Quaternion::Euler(35.f, -60.f, 0.f)); }},
        {"nothing changed", [] {}},
    };
    // The changes add up: nothing is reset between entries, so the last one checks that the bar
    // holds its rotation in a frame where neither side moved.
    for (const auto& [what, change] : changes) {
        change();
        eng::Engine::instance().Step(kStep);
        const eng::Quaternion want = cm->mainCameraRot(), got = bar->rotation();
        // The dot product of two unit quaternions is 1 or -1 when they describe the same rotation,
        // since q and -q turn alike. Taking the absolute value accepts both signs.
        EXPECT_NEAR(std::fabs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w), 1.f, 1e-5f) << what;
    }
}

TEST_F(UnitViewTest, UnitsWithoutAGaugeIgnoreEveryGaugeOperation) {
    // Table ids 1155 to 1159 get none; a model without a bar anchor has no place for one.
    AddRow(1155, MonGroupType::Monster, kMonsterRow);
    AddRow(1159, MonGroupType::Monster, kMonsterRow);
    // This id lies just past the excluded range and shows that the range ends at 1159.
    AddRow(1160, MonGroupType::Monster, kMonsterRow);
    UnitData* a = MakeRecord(1155);
    UnitData* b = MakeRecord(1159);
    UnitData* c = MakeRecord(1160);
    ASSERT_TRUE(LoadPool({a, b, c}));
    // Both ends of the id range are tried, and the monster is released before the next one is
    // made.
    for (UnitData* d : {a, b}) {
        ComponentController* u = reg().make_MonUnit(d, {}, {}, 0, false, false);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(Gauge(u), nullptr) << d->unitTableID();
        u->Update_HpGauge(10);
        u->set_HideHpGage(true);
        u->set_HideHpGage(false);
        View(u)->setShildHpBar(true, 100);
        View(u)->upDateShieldHp(5);
        // With no gauge to switch, the hide and show calls must not be counted either.
        EXPECT_EQ(View(u)->hideCount + View(u)->showCount, 0);
        // Searching the model, inactive children included, rules out a gauge that was made but not
        // linked to the view.
        EXPECT_EQ(u->get_Obj()->GetComponentInChildren<HpGaugeCon>(true), nullptr);
        reg().release_MonsterUnit();
    }
    ComponentController* next = reg().make_MonUnit(c, {}, {}, 0, false, false);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(Gauge(next), nullptr);  // 1160 is an ordinary unit

    // A view on an empty object has no bar anchor. Setting up HP or the tower mark must then
    // create nothing, which the empty child list confirms.
    eng::Object* bare = eng::Object::Create("Bare");
    UnitEventHandler* view = bare->AddComponent<UnitEventHandler>();
    EXPECT_TRUE(view->m_bHpHide);
    view->initHp(false, AttackType::Tanker, TribeType::None, 100);
    view->initChallengeTowerTarget();
    view->addSkillEvent(nullptr, 0);  // no unit set up yet: ignored
    EXPECT_EQ(view->m_HpGaugeCon, nullptr);
    EXPECT_TRUE(bare->children().empty());
}

// The boss does get a gauge, unlike the excluded ids; it is merely switched off from the start.
// Code that looks for the gauge will find one here, so a null check does not tell whether it is
// visible.
TEST_F(UnitViewTest, RaidBossesHideTheirGaugeAtOnce) {
    AddRow(897, MonGroupType::RaidBoss);
    UnitData* boss = MakeRecord(897);
    ASSERT_TRUE(LoadPool({boss}));
    ComponentController* u = reg().make_MonUnit(boss, {}, {}, 0, false, false);
    ASSERT_NE(u, nullptr);
    ASSERT_NE(Gauge(u), nullptr);
    EXPECT_TRUE(View(u)->m_bHpHide);
    EXPECT_FALSE(Gauge(u)->object()->activeSelf());
}

// Both setters take a fraction, but they apply it differently: the HP fraction is what remains,
// while the skill fraction is how much of the full delay is taken off the wait.
TEST_F(UnitViewTest, ElbaBattlesCarryHpAndSkillGaugeOver) {
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* u = Hero(hero);
    ASSERT_NE(u, nullptr);
    u->dataComponent()->m_nMaxHp = 1000;
    u->dataComponent()->m_nCurrentHp = 1000;
    // 0.4 of 1000 leaves 400 HP, and the missing 600 is entered as damage already taken, so the
    // totals still add up to the maximum.
    u->set_ElbaHpGauge(0.4f);
    EXPECT_EQ(u->get_UnitHpInt(), 400);
    EXPECT_EQ(u->get_UnitData(StatType::TotalDmg), 600.f);
    EXPECT_EQ(Gauge(u)->m_nCurrentHp, 400.f);

    SkillTypeControl* main = u->skillComponent()->mainControl();
    // The hero may come without a main skill, and the cooldown part needs one.
    if (!main) main = SkillUnits::Give(u, 990601, {.type = SkillMainType::Main});
    ASSERT_NE(main, nullptr);
    main->skillDelay = 30.f;
    main->SkillDelayTime = 20.f;
    u->set_ElbaSkillGauge(0.5f);
    EXPECT_EQ(u->standInCalls().skillCoolTime, std::vector<float>{15.f});  // half the full delay
    // The 15 seconds come off the 20 still to wait, which leaves 5.
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 5.f);
}

// The unit decides by the shader name it has recorded in m_sCurrentShader and does not ask the
// material. A shader set on the material from elsewhere goes unnoticed.
TEST_F(UnitViewTest, ShaderSwitchesOnlyOnAChange) {
    const eng::Shader* base = eng::Shader::Register(TextDataShared::ShaderBase);
    const eng::Shader* undying = eng::Shader::Register("Undying");
    const eng::Shader* other = eng::Shader::Register("Other");
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* u = Hero(hero);
    ASSERT_NE(u, nullptr);
    auto* renderer = u->get_Obj()->GetComponentInChildren<eng::SkinnedMeshRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    // The test keeps its own reference to the material, so it can read the shader and tint after
    // each switch.
    auto mat = std::make_shared<eng::Material>(base);
    renderer->setMaterials({mat});

    // Already on the base shader: nothing changes, not even a material set aside.
    mat->setShader(other);
    // The material is on another shader by now, but the recorded name is still the base one, so
    // the call does nothing. That makes the early return visible.
    u->set_BaseShader();
    EXPECT_EQ(mat->shader(), other);
    mat->setShader(base);

    const eng::Color gold{1.f, 0.8f, 0.f, 1.f};
    u->set_ChangeShader("Undying", gold);
    EXPECT_EQ(mat->shader(), undying);
    EXPECT_EQ(mat->GetColor("Tint Color").g, 0.8f);
    EXPECT_EQ(u->m_sCurrentShader, "Undying");
    // Red has a green part of 0, so the 0.8 read next proves that the new tint was dropped
    // together with the repeated shader.
    u->set_ChangeShader("Undying", eng::Color::red());  // the current one: nothing
    EXPECT_EQ(mat->GetColor("Tint Color").g, 0.8f);

    u->set_BaseShader();
    EXPECT_EQ(mat->shader(), base);
    EXPECT_EQ(mat->GetColor("Tint Color").g, 0.8f);  // no tint with the base shader
    EXPECT_EQ(u->m_sCurrentShader, TextDataShared::ShaderBase);
}

// The marker is created on the first show and later calls reuse it, changing its mode, target and
// colour. It outlives the unit on the model, so release has to clear its link to the unit.
TEST_F(UnitViewTest, TheLineMarkerIsMadeOnceAndStaysOnTheModelForTheNextUnit) {
    PresenterRecorder shown(PresenterRecorder::Forward::ToGame);  // what the units show, shown as ever
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    ComponentController* u = Hero(hero);
    ComponentController* foe = reg().make_MonUnit(monster, {}, {}, 0, false, false);
    ASSERT_TRUE(u && foe);
    // The foe has to be live for the drag case below; a unit still in SPAWN would not count as
    // live.
    foe->aiComponent()->set_AIState(AIState::IDLE);

    u->show_SelectHero(TargetLineMode::Select);
    TargetUnitLine* line = u->m_pTargetLineRender;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->object()->transform().parent(), &u->get_Obj()->transform());
    EXPECT_EQ(line->m_mode, TargetLineMode::Select);
    EXPECT_EQ(line->myCon, u);
    EXPECT_TRUE(line->bShow);

    // One way of showing the marker and the state it must leave behind. The colour is compared
    // just for Move and MoveLine.
    struct Case {
        const char* name;
        std::function<void()> show;
        TargetLineMode mode;
        ComponentController* target;
        eng::Color color;  // the line's, in the modes that draw one
    };
    const eng::Vector3 p{10.f, 0.f, 20.f};
    const Case cases[] = {
        {"move", [&] { u->show_MoveLine(p); }, TargetLineMode::Move, nullptr, eng::Color::yellow()},
        {"drag onto a live foe", [&] { u->show_TouchMoveLine(p, foe); }, TargetLineMode::MoveLine, foe,
         eng::Color::red()},
        {"drag onto nothing", [&] { u->show_TouchMoveLine(p, nullptr); }, TargetLineMode::MoveLine, nullptr,
         eng::Color::yellow()},
        {"hide", [&] { u->show_SelectHero(TargetLineMode::None); }, TargetLineMode::None, nullptr,
         eng::Color::white()},
    };
    // The order matters: dragging onto nothing follows the drag onto the foe, so a null target and
    // a yellow line show that the earlier target and its red were dropped.
    for (const Case& c : cases) {
        c.show();
        EXPECT_EQ(u->m_pTargetLineRender, line) << c.name;
        EXPECT_EQ(line->m_mode, c.mode) << c.name;
        EXPECT_EQ(line->targetCon, c.target) << c.name;
        ASSERT_NE(line->lineRender.get(), nullptr);
        // The line renderer is on in these two modes alone; hiding switches it off but keeps the
        // marker object.
        if (c.mode == TargetLineMode::Move || c.mode == TargetLineMode::MoveLine) {
            EXPECT_TRUE(line->lineRender->enabled()) << c.name;
            EXPECT_EQ(line->lineRender->startColor, c.color) << c.name;
            EXPECT_EQ(line->m_targetPos, p) << c.name;
        } else {
            EXPECT_FALSE(line->lineRender->enabled()) << c.name;
        }
    }
    // One presentation for five shows up to here: the later ones changed the existing marker.
    EXPECT_EQ(shown.of(PresenterRecorder::Kind::Marker).size(), 1u);

    // Released while marked: the marker stops showing that unit; the next unit takes it over.
    u->show_SelectHero(TargetLineMode::Select);
    reg().release_Unit();
    EXPECT_FALSE(line->bShow);
    EXPECT_EQ(line->myCon, nullptr);
    ComponentController* next = Hero(hero);
    ASSERT_NE(next, nullptr);
    next->show_SelectHero(TargetLineMode::Select);
    EXPECT_EQ(next->m_pTargetLineRender, line);
    EXPECT_EQ(line->myCon, next);
    // The count is still 1 after a second unit has used the marker, so reuse went through the
    // model and made nothing new.
    EXPECT_EQ(shown.of(PresenterRecorder::Kind::Marker).size(), 1u);
}

// Creation waits for the first call that asks for dust. After that the object stays and just its
// emission is switched, so the particle pointer remains valid between calls.
TEST_F(UnitViewTest, RunDustIsMadeOnTheFirstShowAndOnlySwitchedAfterwards) {
    PresenterRecorder shown(PresenterRecorder::Forward::ToGame);  // what the units show, shown as ever
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* u = Hero(hero);
    ASSERT_NE(u, nullptr);
    u->showRunParticle(false);  // nothing to switch off yet
    EXPECT_EQ(u->m_RunDust, nullptr);
    EXPECT_TRUE(shown.of(PresenterRecorder::Kind::RunDust).empty());

    struct Step {
        bool show;
        bool emitting;
    };
    // The last step repeats a show that is already on, which must neither make a second object nor
    // stop the emission.
    for (const Step s : {Step{true, true}, Step{false, false}, Step{true, true}, Step{true, true}}) {
        u->showRunParticle(s.show);
        ASSERT_NE(u->m_runDustParticle, nullptr);
        EXPECT_EQ(u->m_runDustParticle->emission.enabled, s.emitting);
    }
    EXPECT_EQ(shown.of(PresenterRecorder::Kind::RunDust).size(), 1u);
    eng::Object* dust = u->m_RunDust;
    EXPECT_EQ(dust->transform().parent(), &u->get_Obj()->transform());
    EXPECT_LT(dust->transform().localPosition().z, 0.f);  // behind the unit

    // The dust belongs to the unit: it goes with it.
    eng::Ref<eng::Object> dustRef(dust);
    reg().release_Unit();
    // The check waits for a frame after the release; the reference reads false once the object is
    // gone.
    eng::Engine::instance().Step(kStep);
    EXPECT_FALSE(dustRef);
}

// With low mode on, neither showing nor hiding makes a dust object, so both pointer and record
// stay empty.
TEST_F(UnitViewTest, LowModeMakesNoRunDust) {
    PresenterRecorder shown(PresenterRecorder::Forward::ToGame);  // what the units show, shown as ever
    Main* main = eng::Object::Create("Main")->AddComponent<Main>();
    // The option is read from the live Main, so the test first makes sure that this instance is
    // the one in use.
    ASSERT_EQ(Main::live(), main);
    main->setLowModeOption(true);
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* u = Hero(hero);
    ASSERT_NE(u, nullptr);
    u->showRunParticle(true);
    u->showRunParticle(false);
    EXPECT_EQ(u->m_RunDust, nullptr);
    EXPECT_TRUE(shown.of(PresenterRecorder::Kind::RunDust).empty());
}

// The mark is looked up by name below the bar anchor, so renaming the object or hanging it
// elsewhere fails here. Its scale must be one in local terms, whatever the scale of the anchor.
TEST_F(UnitViewTest, ChallengeTowerTargetsCarryTheirMarkUnderTheBar) {
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({monster}));
    ComponentController* u = reg().make_MonUnit(monster, {}, {}, 0, false, false);
    ASSERT_NE(u, nullptr);
    u->InitTarget();
    eng::Object* mark = View(u)->hpBarTransform->object()->Find("UnitTargetInfo");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->transform().localScale(), eng::Vector3::one());
}

}  // namespace
