// The battle camera and touch control on stage 69 in its fighting state: the player's presses,
// drags, holds and releases fed through the input and aimed where the player sees the units, and
// what the player then sees: the rig and the focus filter, the lines, AI orders, HP, markers and
// the game speed.
#include "battle/stage/StageFixture.h"

#include <cmath>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/TargetUnitLine.h"
#include "battle/flow/fx/EnemySkillOnEffect.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/fx/CameraParts.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/skills/BaseSkillControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/AIComponent.h"
#include "data/rows/SkillTables.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "modes/tap/TapManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TutoFixture.h"
#include "test_support/TempDir.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"

namespace {
using S = BattleState;
using F = CameraManager::FocusState;

// An AI that keeps its unit's states and orders but decides nothing.
// Decides nothing, so a unit stays where the touches aim; a felled unit still plays its death.
class StandingAI : public AIComponent {
public:
    using AIComponent::AIComponent;
    void Update() override {
        if (m_aiState == AIState::DIE || m_aiState == AIState::TombStone) AIComponent::Update();
    }
};

class BattleTouch : public StageFixture {
protected:
    void SetUp() override {
        platform::Settings::Open(m_dir.path() / "settings.db");
        StageFixture::SetUp();
        // Kept across the map's scene load, as the game scene's own objects are.
        eng::Object* clock = eng::Object::Create("TimeManager");
        clock->DontDestroyOnLoad();
        clock->AddComponent<TimeManager>();
        UserMain& user = UserMain::instance();
        for (int32_t id : {1, 2, 3, 5, 7})
            if (!user.get_UnitData(id)) user.get_UnitDataDic().set(id, UnitData(id, 1, 10, 0, 1, nullptr, 0, 0, 0, nullptr));
        user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
        Main::instance().mainState = MainState::Game;
        m_cam = CameraManager::Make(nullptr);
        StartFight();
        ASSERT_EQ(CameraManager::instance(), m_cam);
        ASSERT_NE(m_cam->mainCameraTrans(), nullptr);
    }
    void TearDown() override {
        StageFixture::TearDown();
        platform::Settings::Close();
    }

    // Stage 69 from its load to its first round's fight.
    void StartFight() {
        SelectStage(69);
        GameData::battlePartyList = std::vector<int32_t>{1, 2, 3, 5, 7};
        BM().set_BattleState(S::LoadUnit);
        for (int i = 0; i < 30 * 60 && BM().battleState != S::Battle; ++i) Frame();
        ASSERT_EQ(BM().battleState, S::Battle);
        ASSERT_FALSE(Units().monUnitList.empty());
        // The units keep their states but drop their targets and stop deciding: they stay where
        // the touches are aimed, and only the touches give them targets.
        for (UnitManager::UnitList* list : {&Units().heroUnitList, &Units().monUnitList})
            for (const auto& u : *list) {
                std::unique_ptr<ComponentBase> was = u->componentDic->Take(ComponentType::AIComponent);
                const auto* old = dynamic_cast<AIComponent*>(was.get());
                auto still = std::make_unique<StandingAI>(u.get());
                still->init();
                if (old) still->m_aiState = old->m_aiState;
                u->componentDic->Insert(ComponentType::AIComponent, std::move(still));
            }
    }

    ComponentController* Hero(int32_t tableId) const {
        for (const auto& u : Units().heroUnitList)
            if (u && u->get_UnitTable() && u->get_UnitTable()->tableID == tableId) return u.get();
        return nullptr;
    }
    ComponentController* Enemy() const {
        for (const auto& u : Units().monUnitList)
            if (u && u->check_UnitLive() && !u->bNoTouch()) return u.get();
        return nullptr;
    }
    // Where the player sees the unit: its capsule's middle on the screen.
    eng::Vector2 At(ComponentController* unit) const {
        const eng::Vector3 p = m_cam->mainCameraWorldToScreenPoint(unit->get_UnitCapsule()->bounds().center);
        return {p.x, p.y};
    }
    eng::Vector2 At(const eng::Vector3& world) const {
        const eng::Vector3 p = m_cam->mainCameraWorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A ground point `distance` from the hero, away from every unit.
    eng::Vector3 GroundBeside(ComponentController* hero, float distance) const {
        const eng::Vector3 p = hero->get_Pos();
        return {p.x, 0.f, p.z - distance};
    }
    static void Press(eng::Vector2 p) {
        eng::Input::instance().Press(p);
        Frame();
    }
    static void Move(eng::Vector2 p) {
        eng::Input::instance().Move(p);
        Frame();
    }
    static void Release(eng::Vector2 p) {
        eng::Input::instance().Release(p);
        Frame();
    }
    // Frames until the battle's own clock has run that long (the press timer counts scaled time).
    static int Hold(float battleSeconds) {
        int frames = 0;
        const float start = BM().touchDownTime;
        while (BM().touchDownTime - start < battleSeconds - 1e-4f && frames < 600) {
            Frame();
            ++frames;
        }
        return frames;
    }
    static float Scale() { return eng::Engine::instance().timeScale(); }
    static void Gauge(int32_t points) {
        TapManager& tap = TapManager::instance();
        tap.m_nGameTapGauge = points;
        tap.m_nTapAtkGauge = 10;
        tap.m_nTapHealGauge = 20;
        tap.m_nTapSpGauge = 30;
        tap.m_nMaxTapGauge = 100;
        tap.m_TapValueList.set(1, 40.f);
        tap.m_TapValueList.set(2, 25.f);
        tap.m_nTapAtkMultiple = 2;
        tap.m_nTapHealMultiple = 3;
    }
    static TargetUnitLine* Line(ComponentController* u) { return u->m_pTargetLineRender; }
    static TargetLineMode LineMode(ComponentController* u) {
        return Line(u) ? Line(u)->m_mode : TargetLineMode::None;
    }
    eng::Transform& Rig() const { return *m_cam->mainCameraTrans(); }

    TempDir m_dir;
    CameraManager* m_cam = nullptr;
};

}  // namespace

// ---- the camera ----

TEST_F(BattleTouch, HeroCloseUpSwingsHoldsAndComesBack) {
    ComponentController* hero = Hero(2);
    ComponentController* other = Hero(5);
    ASSERT_TRUE(hero && other);
    EXPECT_EQ(m_cam->focusState(), F::None);
    const eng::Vector3 basePos = Rig().position();
    const eng::Quaternion baseRot = Rig().rotation();
    eng::Object* filter = m_cam->m_pfocusFilterObj.get();
    EXPECT_FALSE(filter->activeSelf());
    EXPECT_FALSE(m_cam->focusCamera->enabled());
    EXPECT_FLOAT_EQ(m_cam->mainCamera->fieldOfView, 52.f);
    EXPECT_FLOAT_EQ(m_cam->focusCamera->fieldOfView, 52.f);

    BM().HeroUnitMainSkillRun(hero, false);
    EXPECT_EQ(m_cam->focusState(), F::Focusing);
    EXPECT_TRUE(filter->activeSelf());
    EXPECT_EQ(m_cam->m_focusFilterSp->color(), eng::Color::black());
    EXPECT_TRUE(m_cam->focusCamera->enabled());
    Frame();
    EXPECT_EQ(m_cam->focusState(), F::WaitBack);
    // 105 units from the hero, on the line from where the rig stood, looking at it.
    const eng::Vector3 target = hero->get_Pos();
    EXPECT_NEAR(eng::Vector3::Distance(Rig().position(), target), 105.f, 0.05f);
    const eng::Vector3 toOld = (basePos - target).normalized();
    const eng::Vector3 toNew = (Rig().position() - target).normalized();
    EXPECT_NEAR(eng::Vector3::Dot(toOld, toNew), 1.f, 1e-4f);
    EXPECT_NEAR(eng::Vector3::Dot(Rig().forward(), -toNew), 1.f, 1e-4f);
    // Held: nothing moves.
    const eng::Vector3 held = Rig().position();
    Frame();
    EXPECT_EQ(Rig().position(), held);

    // A second close-up while held keeps the first base.
    BM().EndHeroUnitMainSkillRun(hero);
    BM().HeroUnitMainSkillRun(other, false);
    EXPECT_EQ(m_cam->focusState(), F::Focusing);
    EXPECT_EQ(m_cam->m_basePos, basePos);
    Frame();
    EXPECT_EQ(m_cam->focusState(), F::WaitBack);

    // The way back: Back, cubic ease-in over 0.5 s with the filter fading from white.
    BM().EndHeroUnitMainSkillRun(other);
    Units().resume_Unit(other);
    EXPECT_EQ(m_cam->focusState(), F::Back);
    ASSERT_FLOAT_EQ(Scale(), 1.f);
    Frame(0.125f);
    Frame(0.125f);
    // A quarter second in: the fraction (0.25 / 0.5) cubed = 0.125, the white filter at 0.875.
    EXPECT_EQ(m_cam->focusState(), F::Back);
    EXPECT_NEAR(m_cam->m_focusFilterSp->color().a, 0.875f, 1e-4f);
    EXPECT_EQ(m_cam->m_focusFilterSp->color().r, 1.f);
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_EQ(m_cam->focusState(), F::None);
    EXPECT_LT(eng::Vector3::Distance(Rig().position(), basePos), 1e-3f);
    EXPECT_TRUE(Rig().rotation() == baseRot);
    EXPECT_FALSE(filter->activeSelf());
    EXPECT_FALSE(m_cam->focusCamera->enabled());
    const int defaultLayer = eng::LayerMask::NameToLayer("Default");
    for (const auto& u : Units().heroUnitList) EXPECT_EQ(u->get_Obj()->layer(), defaultLayer);
}

TEST_F(BattleTouch, CloseUpsOffRoundEndsBossSwingsAndPauses) {
    ComponentController* hero = Hero(2);
    ASSERT_NE(hero, nullptr);
    const eng::Vector3 basePos = Rig().position();
    // With the close-up off: OffRun, focusing, nothing moves; back to None one frame after the end.
    BM().set_bSkillCameraEffectOff(true);
    const eng::Vector3 centred = Rig().position();
    BM().HeroUnitMainSkillRun(hero, false);
    EXPECT_EQ(m_cam->focusState(), F::OffRun);
    EXPECT_TRUE(m_cam->isCameraFocusing());
    EXPECT_FALSE(m_cam->m_pfocusFilterObj->activeSelf());
    Frame();
    EXPECT_EQ(Rig().position(), centred);
    BM().EndHeroUnitMainSkillRun(hero);
    EXPECT_EQ(m_cam->focusState(), F::Back);
    Frame();
    EXPECT_EQ(m_cam->focusState(), F::None);
    BM().set_bSkillCameraEffectOff(false);

    // finish_Round: BossFocusing and Back stay, WaitBack goes Back.
    ComponentController* boss = Enemy();
    const eng::Vector3 goal = boss->get_Pos() + eng::Vector3(0.f, 40.f, -90.f);
    m_cam->moveMainCameraBossSpwanPos(boss, goal);
    EXPECT_EQ(m_cam->focusState(), F::BossFocusing);
    EXPECT_FALSE(m_cam->GUICamera.get() && m_cam->GUICamera->enabled());
    EXPECT_FALSE(m_cam->m_pfocusFilterObj->activeSelf());
    m_cam->finish_Round();
    EXPECT_EQ(m_cam->focusState(), F::BossFocusing);
    // A tutorial pause freezes the swing.
    BM().TutoPause_Battle();
    const eng::Vector3 frozen = Rig().position();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Rig().position(), frozen);
    BM().TutoResume_Battle();
    // The swing ends in WaitBack near its goal.
    for (int i = 0; i < 30 * 10 && m_cam->focusState() == F::BossFocusing; ++i) eng::Engine::instance().Step(kStep);
    EXPECT_EQ(m_cam->focusState(), F::WaitBack);
    EXPECT_LT(eng::Vector3::Distance(Rig().position(), goal), 10.f);
    m_cam->finish_Round();
    EXPECT_EQ(m_cam->focusState(), F::Back);
    m_cam->finish_Round();
    EXPECT_EQ(m_cam->focusState(), F::Back);
    for (int i = 0; i < 30 && m_cam->focusState() != F::None; ++i) eng::Engine::instance().Step(kStep);
    EXPECT_EQ(m_cam->focusState(), F::None);
    m_cam->releaseBossSpwanEffect();
    EXPECT_LT(eng::Vector3::Distance(Rig().position(), basePos), 2.f);

    // The round's start asked for the automatic camera; it stays off, so the orbit is not pointed.
    EXPECT_FALSE(m_cam->m_bAutoCameraOn);
    EXPECT_TRUE(m_cam->m_bUpdateCamera);
    m_cam->updateRotateCamera();
    EXPECT_FALSE(m_cam->m_pTouchObit->isUpdate);
    // The walk control's check timer restarted with the round.
    EXPECT_FLOAT_EQ(m_cam->m_autoControl->m_nCameraWalkCheckTime, AutoCameraWalkControl::AutoCameraWalkTime);
}

// A main skill in the round's fight closes the camera in; it is back before the next move.
TEST_F(BattleTouch, AMainSkillsCloseUpIsBackBeforeTheNextMove) {
    ComponentController* hero = Hero(2);
    ASSERT_NE(hero, nullptr);
    const eng::Vector3 base = Rig().position();
    BM().HeroUnitMainSkillRun(hero, false);
    Frame();
    ASSERT_EQ(m_cam->focusState(), F::WaitBack);
    EXPECT_GT(eng::Vector3::Distance(Rig().position(), base), 1.f);
    for (int i = 0; i < 10; ++i) Frame();
    BM().EndHeroUnitMainSkillRun(hero);
    Units().resume_Unit(hero);
    bool backBeforeMove = false;
    for (int i = 0; i < 30 * 30 && !(BM().battleState == S::MoveBattle && BM().battleRound == BattleRound::Round2); ++i) {
        Frame();
        if (BM().battleState == S::Battle) KillAll(Units().monUnitList);
        if (BM().battleState == S::NextMoveWait || BM().battleState == S::MoveBattle)
            backBeforeMove = backBeforeMove || !m_cam->isCameraFocusing();
    }
    EXPECT_EQ(BM().battleState, S::MoveBattle);
    EXPECT_EQ(BM().battleRound, BattleRound::Round2);
    EXPECT_TRUE(backBeforeMove);
    EXPECT_EQ(m_cam->focusState(), F::None);
}

TEST_F(BattleTouch, PickingSkipsOrTakesHeroesByTheQuery) {
    ComponentController* hero = Hero(2);
    ComponentController* enemy = Enemy();
    ASSERT_TRUE(hero && enemy);
    // Stand the monster right behind the hero on the camera's line through the hero.
    const eng::Vector3 h = hero->get_UnitCapsule()->bounds().center;
    const eng::Vector3 dir = (h - m_cam->mainCameraPos()).normalized();
    const eng::Vector3 enemyCentre = enemy->get_UnitCapsule()->bounds().center - enemy->get_Pos();
    enemy->set_Pos(h + dir * 20.f - enemyCentre);
    eng::Input::instance().Press(At(hero));
    eng::Engine::instance().Step(kStep);
    EXPECT_EQ(m_cam->check_TouchUnit(TeamType::Monster), enemy->get_UnitCapsule()->object());
    EXPECT_EQ(m_cam->check_TouchUnit(TeamType::Hero), hero->get_UnitCapsule()->object());
    EXPECT_EQ(m_cam->check_TouchUnit(TeamType::Max), hero->get_UnitCapsule()->object());
    // The ground under only units is no ground: (0, 0, 0).
    for (const auto& c : eng::FindObjectsOfType<eng::BoxCollider>())
        if (c->object()->CompareTag("ground")) c->setEnabled(false);
    EXPECT_EQ(m_cam->getTouchGroundPos(), eng::Vector3::zero());
    EXPECT_EQ(m_cam->getTouchAvoidPos(), eng::Vector3::zero());
    eng::Input::instance().Release(At(hero));
    eng::Engine::instance().Step(kStep);
}

TEST_F(BattleTouch, InterfacePressesDuringAFreeCompanyTutorial) {
    eng::Object* button = eng::Object::Create("Button");
    auto* item = button->AddComponent<tk::TouchItem>();
    const eng::Vector2 p = tk::GUICamera::Main() ? tk::GUICamera::Main()->WorldToScreenPoint(button->transform().position())
                                                 : eng::Vector2{0.f, 0.f};
    item->width = item->height = 400.f;
    EXPECT_TRUE(m_cam->checkUIEvent(p));
    EXPECT_EQ(m_cam->checkUIItemEvent(p), item);
    SetFixtureTutorial(true);
    EXPECT_TRUE(m_cam->checkUIEvent(p));
    Main::instance().mainState = MainState::FreeCompany;
    EXPECT_FALSE(m_cam->checkUIEvent(p));
    SetFixtureTutorial(false);
    EXPECT_TRUE(m_cam->checkUIEvent(p));
    Main::instance().mainState = MainState::Game;
}

// ---- presses on enemies ----

TEST_F(BattleTouch, TappingAnEnemySpendsTapPointsOnATapAttack) {
    ComponentController* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    Gauge(15);
    const int32_t hp = enemy->get_UnitHpInt();
    Press(At(enemy));
    EXPECT_TRUE(BM().touchUpdateOn);
    EXPECT_EQ(BM().touchDownSelectMon, enemy);
    Hold(0.5f);
    Release(At(enemy));
    EXPECT_FALSE(BM().touchUpdateOn);
    eng::Object* arrow = EffectManager::instance().m_TargetArrowObj.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->activeInHierarchy());
    EXPECT_TRUE(arrow->transform().IsChildOf(&enemy->get_Obj()->transform()));
    EXPECT_EQ(enemy->get_UnitHpInt(), hp - 80);  // tap value 40 x multiple 2
    EXPECT_EQ(TapManager::instance().m_nGameTapGauge, 5);
    // The gauge no longer holds the cost: the arrow again, no damage.
    Press(At(enemy));
    Release(At(enemy));
    EXPECT_EQ(enemy->get_UnitHpInt(), hp - 80);
    EXPECT_EQ(TapManager::instance().m_nGameTapGauge, 5);
    for (const auto& u : Units().heroUnitList) EXPECT_NE(u->get_ControlTargetUnit(), enemy);
}

TEST_F(BattleTouch, HoldingAnEnemyForASecondSendsEveryMovableHero) {
    struct Case {
        int32_t speed;
        int frames;
    };
    for (const Case& c : {Case{1, 30}, Case{3, 15}}) {
        SCOPED_TRACE(c.speed);
        BM().nSpeedUp = c.speed;
        BM().applySpeedTimeState();
        ComponentController* enemy = Enemy();
        ASSERT_NE(enemy, nullptr);
        ComponentController* still = Hero(7);
        still->set_MoveCondiFail(true);  // cannot move: no order
        for (const auto& u : Units().heroUnitList) u->set_ControlAtk(nullptr);
        Press(At(enemy));
        const int frames = Hold(1.f);
        EXPECT_NEAR(frames, c.frames, 1);
        // Given at the 1 s mark, before any release.
        EXPECT_FALSE(BM().touchUpdateOn);
        for (const auto& u : Units().heroUnitList)
            EXPECT_EQ(u->get_ControlTargetUnit(), u.get() == still ? nullptr : enemy) << u->get_UnitTable()->tableID;
        // The release adds nothing.
        for (const auto& u : Units().heroUnitList) u->set_ControlAtk(nullptr);
        Release(At(enemy));
        for (const auto& u : Units().heroUnitList) EXPECT_EQ(u->get_ControlTargetUnit(), nullptr);
        still->set_MoveCondiFail(false);
    }
}

TEST_F(BattleTouch, TutorialStagesRefuseHoldsOrTaps) {
    ComponentController* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    Gauge(100);
    SetFixtureTutorial(true);
    GameData::SelectStage = StageData(65);  // holds refused
    Press(At(enemy));
    Hold(1.2f);
    EXPECT_TRUE(BM().touchUpdateOn);  // no order at the mark
    Release(At(enemy));
    for (const auto& u : Units().heroUnitList) EXPECT_EQ(u->get_ControlTargetUnit(), nullptr);
    const int32_t hp = enemy->get_UnitHpInt();
    Press(At(enemy));
    Release(At(enemy));
    EXPECT_EQ(enemy->get_UnitHpInt(), hp - 80);  // taps still land

    GameData::SelectStage = StageData(67);  // taps refused
    Press(At(enemy));
    Release(At(enemy));
    EXPECT_EQ(enemy->get_UnitHpInt(), hp - 80);
    Press(At(enemy));
    Hold(1.f);
    for (const auto& u : Units().heroUnitList)
        if (u->check_AvailableMove()) { EXPECT_EQ(u->get_ControlTargetUnit(), enemy); }
    Release(At(enemy));
    SetFixtureTutorial(false);
}

// ---- presses on heroes ----

TEST_F(BattleTouch, AHeroPressedAndReleasedInPlaceIsSelectedAndTapHealed) {
    ComponentController* hero = Hero(2);
    ASSERT_NE(hero, nullptr);
    Gauge(25);
    hero->set_Hp(hero->get_UnitHpInt() - 200);
    const int32_t hp = hero->get_UnitHpInt();
    Press(At(hero));
    EXPECT_EQ(BM().touchSelectHero, hero);
    EXPECT_EQ(LineMode(hero), TargetLineMode::Select);
    EXPECT_EQ(hero->get_UnitHpInt(), hp + 75);  // tap value 25 x multiple 3
    EXPECT_EQ(TapManager::instance().m_nGameTapGauge, 5);
    Release(At(hero));
    EXPECT_EQ(BM().touchSelectHero, nullptr);
    EXPECT_EQ(LineMode(hero), TargetLineMode::None);
    EXPECT_FALSE(BM().touchMoveOn);
    // Again with too few points: selected, not healed.
    Press(At(hero));
    EXPECT_EQ(hero->get_UnitHpInt(), hp + 75);
    Release(At(hero));
}

TEST_F(BattleTouch, DragsSendTheHeroOrLeaveIt) {
    ComponentController* hero = Hero(2);
    ASSERT_NE(hero, nullptr);
    BM().nSpeedUp = 2;
    BM().applySpeedTimeState();
    const eng::Vector2 start = At(hero);

    // Three pixels: no line, no slow motion.
    Press(start);
    Move({start.x + 3.f, start.y});
    EXPECT_FALSE(BM().m_bMoveLineShow);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    Release({start.x + 3.f, start.y});
    EXPECT_EQ(BM().touchSelectHero, nullptr);

    // To the ground 30 units away: slow motion and the drag line, then the walk and the mark.
    const eng::Vector3 far = GroundBeside(hero, 30.f);
    Press(start);
    Move({start.x, start.y - 10.f});
    EXPECT_TRUE(BM().m_bMoveLineShow);
    EXPECT_FLOAT_EQ(Scale(), 0.1f);
    Move(At(far));
    EXPECT_EQ(LineMode(hero), TargetLineMode::MoveLine);
    EXPECT_LT(eng::Vector3::Distance(Line(hero)->m_targetPos, far), 0.5f);
    Release(At(far));
    EXPECT_EQ(hero->get_AIState(), AIState::ControlHero);
    EXPECT_EQ(hero->get_ControlTargetUnit(), nullptr);
    EXPECT_EQ(LineMode(hero), TargetLineMode::Move);
    EXPECT_LT(eng::Vector3::Distance(Line(hero)->m_targetPos, far), 0.5f);
    eng::Object* mark = eng::FindObject("PointTouch");
    ASSERT_NE(mark, nullptr);
    EXPECT_LT(eng::Vector3::Distance(mark->transform().position(), far), 0.5f);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    EXPECT_EQ(BM().touchSelectHero, hero);  // a drag keeps the selection

    // To the ground 8 units away: the mark, no walk.
    hero->set_AIState(AIState::IDLE, hero->get_Pos());
    Units();
    eng::Object::Destroy(mark);
    eng::Engine::instance().Step(kStep);
    const eng::Vector3 near = GroundBeside(hero, 8.f);
    Press(At(hero));
    Move({At(hero).x, At(hero).y - 10.f});
    Move(At(near));
    Release(At(near));
    EXPECT_EQ(hero->get_AIState(), AIState::IDLE);
    mark = eng::FindObject("PointTouch");
    ASSERT_NE(mark, nullptr);
    EXPECT_LT(eng::Vector3::Distance(mark->transform().position(), near), 0.5f);
}

TEST_F(BattleTouch, ADragOntoAnEnemyOrdersTheAttackUnlessItIsTheTarget) {
    ComponentController* hero = Hero(2);
    ComponentController* enemy = Enemy();
    ASSERT_TRUE(hero && enemy);
    hero->set_ControlAtk(nullptr);
    Press(At(hero));
    Move({At(hero).x + 10.f, At(hero).y});
    Move(At(enemy));
    EXPECT_EQ(Line(hero)->targetCon, enemy);
    Release(At(enemy));
    EXPECT_EQ(hero->get_ControlTargetUnit(), enemy);

    // Onto its current target, no tutorial: no new order.
    AIComponent* ai = hero->get_Component<AIComponent>(ComponentType::AIComponent);
    ASSERT_NE(ai, nullptr);
    ai->m_targetUnitCon = enemy;
    hero->set_ControlAtk(nullptr);
    Press(At(hero));
    Move({At(hero).x + 10.f, At(hero).y});
    Move(At(enemy));
    Release(At(enemy));
    EXPECT_EQ(hero->get_ControlTargetUnit(), nullptr);
}

TEST_F(BattleTouch, ModeStatesBendTheRules) {
    ComponentController* hero = Hero(2);
    ASSERT_NE(hero, nullptr);
    // The three-lane fight never slows for a drag.
    BM().battleState = S::ThreeBattle;
    Press(At(hero));
    Move({At(hero).x, At(hero).y - 20.f});
    EXPECT_TRUE(BM().m_bMoveLineShow);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    Release({At(hero).x, At(hero).y - 20.f});

    // The guild raid: a press on empty space leaves the mark and the orbit alone.
    EffectManager::instance().make_ctrTargetMark(hero);
    eng::Object* mark = EffectManager::instance().touchMonEff.get();
    ASSERT_NE(mark, nullptr);
    BM().battleState = S::GuildRaid;
    const eng::Vector2 sky{640.f, 790.f};
    Press(sky);
    Release(sky);
    EXPECT_TRUE(mark->activeSelf());
    BM().battleState = S::Battle;
    Press(sky);
    EXPECT_FALSE(mark->activeSelf());
    Release(sky);
}

TEST_F(BattleTouch, ATutorialNamingAnotherHeroIgnoresThePress) {
    ComponentController* hero = Hero(2);
    ASSERT_NE(hero, nullptr);
    SetFixtureTutorial(true);
    TutoManager::instance().m_BattlMonIdx = 5;
    platform::LogCapture log;
    Press(At(hero));
    EXPECT_TRUE(log.containsSubstr("Target Error : 5 != 2"));
    EXPECT_EQ(BM().touchSelectHero, nullptr);
    EXPECT_FALSE(BM().touchMoveOn);
    Release(At(hero));
    TutoManager::instance().m_BattlMonIdx = 2;
    Press(At(hero));
    EXPECT_EQ(BM().touchSelectHero, hero);
    Release(At(hero));
    SetFixtureTutorial(false);
}

TEST_F(BattleTouch, TheChallengeTowersAimingEndsAfterSixSecondsOfServerClock) {
    ComponentController* hero = Hero(2);
    ASSERT_NE(hero, nullptr);
    BM().battleState = S::ChallengeTowerBattle;
    BM().setUITouchSelectHero(hero);
    if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::UserControl);
    BM().set_ChallengeTowerBattleSlow(true);
    EXPECT_TRUE(BM().touchMoveOn);
    eng::Clock::instance().advance(eng::TimeSpan::FromSeconds(5.5));
    Frame();
    EXPECT_TRUE(BM().touchMoveOn);
    EXPECT_EQ(BM().touchSelectHero, hero);
    eng::Clock::instance().advance(eng::TimeSpan::FromSeconds(1.0));
    Frame();
    EXPECT_FALSE(BM().touchMoveOn);
    EXPECT_FALSE(BM().m_bCTSlowStart);
    EXPECT_EQ(BM().touchSelectHero, nullptr);
}

// ---- the special tap skill ----

TEST_F(BattleTouch, TheSpecialTapSkillLandsBetweenTheSides) {
    TableDataManager& tables = TableDataManager::instance();
    ASSERT_FALSE(tables.Dic_TapLimitSkTableData.empty());
    CastleManager& castle = CastleManager::instance();
    const eng::Vector3 e = castle.getMonsterStartPos(BM().battleRound, 13);
    const eng::Vector3 h = castle.getHeroStartPos(BM().battleRound, 0);
    TapManager::instance().Dic_TapData.set(3, 4);
    // The deliveries and sounds the skill names, as the asset set ships them.
    for (const char* n : {"Tap_1", "Tap_2"}) {
        const std::string name = n;
        eng::Resources::RegisterPrefab("Effect/UnitSkill/TapSkill/" + name, [name](eng::Object* parent) {
            eng::Object* o = eng::Object::Create(name, parent);
            o->AddComponent<BaseSkillControl>();
            return o;
        });
        tk::Layouts::Register("Sound/FX/" + name, [name] {
            eng::Object* o = eng::Object::Create(name);
            auto* src = o->AddComponent<eng::AudioSource>();
            src->setClip(std::make_shared<eng::AudioClip>(eng::AudioClip{name, 1.f}));
            src->setPlayOnAwake(true);
            return o;
        });
    }
    SkillManager& skills = SkillManager::instance();
    SoundManager::instance().EffSoundOn = true;
    struct Case {
        const char* what;
        int32_t tapIdx;
        bool raidBoss;
        S state;
        bool row;
    };
    const Case cases[] = {
        {"tap 1", 1, false, S::Battle, true},
        {"tap 2", 2, false, S::Battle, true},
        {"raid boss", 2, true, S::Battle, true},
        {"challenge tower", 1, false, S::ChallengeTowerBattle, true},
        {"no row", 1, false, S::Battle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The selected row, with its tap index.
        const int32_t key = tables.Dic_TapLimitSkTableData.begin()->first;
        TapSpSkillTableData row = *tables.get_TapSpSkillTableData(key);
        row.TapIdx = c.tapIdx;
        tables.Dic_TapLimitSkTableData.set(key, row);
        GameData::battleTapSkillIDX = c.row ? key : -12345;
        ComponentController* boss = Enemy();
        BM().m_bRaidBossStg = c.raidBoss;
        BM().m_pRaidBossCon = c.raidBoss ? boss : nullptr;
        BM().battleState = c.state;
        eng::AudioLog::Clear();
        const size_t before = skills.m_aSkillList.size();
        BM().runTapSpSkill();
        eng::Engine::instance().Step(kStep);  // the sound's source starts playing
        BM().m_bRaidBossStg = false;
        BM().m_pRaidBossCon = nullptr;
        BM().battleState = S::Battle;
        if (!c.row) {
            EXPECT_EQ(skills.m_aSkillList.size(), before);
            EXPECT_EQ(eng::AudioLog::Count(eng::AudioEvent::Play), 0u);
            continue;
        }
        ASSERT_EQ(skills.m_aSkillList.size(), before + 1);
        BaseSkillControl* skill = skills.m_aSkillList.back().get();
        ASSERT_NE(skill, nullptr);
        const eng::Vector3 from = c.raidBoss ? boss->get_Pos() : e;
        eng::Vector3 want = eng::Vector3::Lerp(from, h, c.tapIdx == 1 ? 0.4f : 0.5f);
        want.y = h.y;
        if (c.state == S::ChallengeTowerBattle) want = eng::Vector3::zero();
        EXPECT_LT(eng::Vector3::Distance(skill->object()->transform().position(), want), 1e-3f);
        EXPECT_TRUE(skill->object()->transform().rotation() == eng::Quaternion::identity());
        const auto& lines = *skill->command()->unitSkillDataList();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].tableID(), c.tapIdx);
        EXPECT_EQ(lines[0].skillLv(), 4);
        EXPECT_TRUE(skill->command()->m_bHeroSkill);
        EXPECT_EQ(skill->command()->con(), nullptr);
        EXPECT_NE(skill->object()->name().find("Tap_" + std::to_string(c.tapIdx)), std::string::npos);
        // Sound Tap_1 (36) or Tap_2 (37).
        EXPECT_EQ(eng::AudioLog::Count(eng::AudioEvent::Play, "Tap_" + std::to_string(c.tapIdx)), 1u);
    }
}

// ---- routing ----

// The battle hears a release in the input stage, before the interface's release handlers run: a
// portrait that starts a hero press on its own press finds the press over on its release.
TEST_F(BattleTouch, TheBattleHearsAReleaseBeforeThePortraitDoes) {
    ComponentController* hero = Hero(2);
    ASSERT_NE(hero, nullptr);
    Main::instance().mainState = MainState::ChallengeTowerBattle;
    BM().battleState = S::ChallengeTowerBattle;
    eng::Object* portrait = eng::Object::Create("Portrait");
    auto* item = portrait->AddComponent<tk::TouchItem>();
    item->width = item->height = 100.f;
    tk::GUICamera* gui = tk::GUICamera::Main();
    const eng::Vector2 at = gui ? gui->WorldToScreenPoint(portrait->transform().position()) : eng::Vector2{};
    ASSERT_TRUE(m_cam->checkUIEvent(at));
    std::vector<bool> heldOnRelease;
    item->AddPress([&] { BM().TouchDownSelectUnit(hero->get_UnitCapsule()->object()); });
    item->AddRelease([&] { heldOnRelease.push_back(BM().touchMoveOn); });
    Press(at);
    EXPECT_TRUE(BM().touchMoveOn);  // the portrait's press reached the battle; the press itself did not
    EXPECT_EQ(BM().touchSelectHero, hero);
    Release(at);
    EXPECT_EQ(heldOnRelease, std::vector<bool>{false});
    EXPECT_EQ(BM().touchSelectHero, nullptr);
}

// In the challenge tower a tap on a hero's portrait selects the hero in slow motion; the next
// drag on the field sends it and ends the slow motion. A fallen hero's portrait selects nothing.
TEST_F(BattleTouch, AChallengeTowerPortraitTapSelectsTheHeroAndAFieldDragSendsIt) {
    ComponentController* hero = Hero(2);
    ASSERT_NE(hero, nullptr);
    Main::instance().mainState = MainState::ChallengeTowerBattle;
    BM().battleState = S::ChallengeTowerBattle;
    const float speed = Scale();
    ASSERT_NE(Hud().inGameUI(), nullptr);
    eng::Object* barObj = Hud().inGameUI()->object()->Find("HeroInfoObjUI");
    HeroInfoObjUI* bar = barObj ? barObj->GetComponent<HeroInfoObjUI>() : nullptr;
    ASSERT_NE(bar, nullptr);
    InGameLeftUnitIconObj* portrait = bar->portrait(hero);
    ASSERT_NE(portrait, nullptr);
    // Where the player sees an interface object (the interface's world is the screen without a
    // GUI camera).
    auto OnScreen = [](eng::Object* o) {
        const eng::Vector3 w = o->transform().position();
        tk::GUICamera* gui = tk::GUICamera::Main();
        return gui ? gui->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y};
    };
    const eng::Vector2 at = OnScreen(portrait->object());
    ASSERT_TRUE(m_cam->checkUIEvent(at));
    Gauge(25);
    hero->set_Hp(hero->get_UnitHpInt() - 200);
    const int32_t hp = hero->get_UnitHpInt();

    Press(at);
    Release(at);
    EXPECT_EQ(BM().touchSelectHero, hero);
    EXPECT_TRUE(portrait->m_SelectIcon->activeInHierarchy());
    EXPECT_FLOAT_EQ(Scale(), 0.1f);
    EXPECT_TRUE(BM().m_bCTSlowStart);
    EXPECT_EQ(hero->get_UnitHpInt(), hp + 75);  // the tap heal as well

    const eng::Vector3 far = GroundBeside(hero, 30.f);
    Press(At(GroundBeside(hero, 15.f)));
    Move(At(far));
    Release(At(far));
    EXPECT_EQ(hero->get_AIState(), AIState::ControlHero);
    EXPECT_LT(eng::Vector3::Distance(Line(hero)->m_targetPos, far), 0.5f);
    EXPECT_FLOAT_EQ(Scale(), speed);
    EXPECT_FALSE(BM().m_bCTSlowStart);
    EXPECT_FALSE(portrait->m_SelectIcon->activeInHierarchy());

    ComponentController* fallen = Hero(3);
    ASSERT_NE(fallen, nullptr);
    Kill(fallen);
    InGameLeftUnitIconObj* fallenPortrait = bar->portrait(fallen);
    ASSERT_NE(fallenPortrait, nullptr);
    const eng::Vector2 there = OnScreen(fallenPortrait->object());
    Press(there);
    Release(there);
    EXPECT_FALSE(fallenPortrait->m_SelectIcon->activeInHierarchy());
    EXPECT_FLOAT_EQ(Scale(), speed);
    EXPECT_FALSE(BM().m_bCTSlowStart);
}

TEST_F(BattleTouch, ARealTimeRaidTapSendsTheOwnHeroAtOnce) {
    ComponentController* hero = Hero(2);
    ComponentController* enemy = Enemy();
    ASSERT_TRUE(hero && enemy);
    Main::instance().mainState = MainState::RealRaid;
    // Without the own raid hero a tap does nothing.
    RaidManager::instance().MyUnitIndex = 77;
    Press(At(GroundBeside(hero, 30.f)));
    Release(At(GroundBeside(hero, 30.f)));
    EXPECT_EQ(BM().touchSelectHero, nullptr);
    EXPECT_NE(hero->get_AIState(), AIState::ControlHero);

    hero->set_netUnitKey(77);
    const eng::Vector3 far = GroundBeside(hero, 30.f);
    Press(At(far));
    EXPECT_EQ(hero->get_AIState(), AIState::ControlHero);
    EXPECT_LT(eng::Vector3::Distance(Line(hero)->m_targetPos, far), 0.5f);
    EXPECT_FALSE(BM().touchMoveOn);
    EXPECT_FALSE(BM().m_bMoveLineShow);
    Release(At(far));
    // The walk order broke off any cast, whose end searched a target: the tap must not find it set.
    hero->aiComponent()->m_targetUnitCon = nullptr;
    Press(At(enemy));
    EXPECT_EQ(hero->get_ControlTargetUnit(), enemy);
    EXPECT_EQ(hero->get_AIState(), AIState::IDLE);
    Release(At(enemy));
}

TEST_F(BattleTouch, TheBossEntranceSwingsTheCameraAndWaitsForItsReturn) {
    for (int i = 0; i < 30 * 120 && BM().battleState != S::BossEffect; ++i) {
        Frame();
        if (BM().battleState == S::Battle) KillAll(Units().monUnitList);
    }
    ASSERT_EQ(BM().battleState, S::BossEffect);
    ASSERT_NE(BM().m_pBossCon, nullptr);
    const eng::Vector3 base = Rig().position();
    Frame();
    EXPECT_EQ(m_cam->focusState(), F::BossFocusing);
    // Toward the point before the boss, turning to its centre.
    const eng::Vector3 goal = BM().m_pBossCon->get_transform()->TransformPoint({0.f, 2.36f, 2.8f});
    EXPECT_EQ(m_cam->m_LookAtOffset, goal);
    std::vector<F> seen;
    int frames = 0;
    while (BM().battleState == S::BossEffect && frames < 30 * 10) {
        Frame();
        ++frames;
        if (seen.empty() || seen.back() != m_cam->focusState()) seen.push_back(m_cam->focusState());
    }
    EXPECT_NE(BM().battleState, S::BossEffect);
    EXPECT_EQ(m_cam->focusState(), F::None);
    EXPECT_GE(frames * kStep, 2.f);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], F::Back);  // the battle went on once the way back had ended
    EXPECT_LT(eng::Vector3::Distance(Rig().position(), base), 1e-2f);
}

TEST_F(BattleTouch, LobbyButtonsAndTheGroundUnderTheTouch) {
    const eng::Vector2 at{640.f, 300.f};
    eng::Input::instance().Press(at);
    eng::Engine::instance().Step(kStep);
    const eng::Ray ray = m_cam->mainCamera->ScreenPointToRay(at);
    auto box = [&](const char* name, float distance) {
        eng::Object* o = eng::Object::Create(name);
        o->transform().setPosition(ray.GetPoint(distance));
        o->AddComponent<eng::BoxCollider>()->size = {4.f, 4.f, 4.f};
        return o;
    };
    eng::Object* hero = box("Hero", 10.f);   // a node named "Hero" never counts as a building
    eng::Object* nearer = box("Shop", 20.f);
    eng::Object* farther = box("Tower", 30.f);
    eng::Object* missed = eng::Object::Create("Market");  // no collider: never hit
    EXPECT_EQ(m_cam->check_TouchObj(), hero);  // the nearest hit
    EXPECT_EQ(m_cam->check_TouchObj({farther, nearer}), farther);  // the first candidate in list order
    EXPECT_EQ(m_cam->check_TouchObj({nearer, farther}), nearer);
    EXPECT_EQ(m_cam->check_TouchObj({nullptr, missed, nearer}), nearer);
    EXPECT_EQ(m_cam->check_TouchObj({hero}), nullptr);
    EXPECT_EQ(m_cam->check_TouchObj({}), nullptr);
    // The ground: the first hit that is no unit, any distance; the avoid point only on "ground".
    const eng::Vector3 ground = m_cam->getTouchGroundPos();
    // On the near face of the first box (no unit tag), before its centre.
    EXPECT_LT(eng::Vector3::Distance(ground, ray.GetPoint(10.f)), 2.f * std::sqrt(3.f) + 1e-3f);
    EXPECT_LT(eng::Vector3::Dot(ground - ray.origin, ray.direction), 10.f);
    EXPECT_EQ(m_cam->getTouchAvoidPos().y, 0.f);  // the avoid point passes the boxes for the floor
    for (eng::Object* o : {hero, nearer, farther}) eng::Object::DestroyImmediate(o);
    const eng::Vector3 floor = m_cam->getTouchGroundPos();
    EXPECT_NEAR(floor.y, 0.f, 1e-3f);
    EXPECT_EQ(m_cam->getTouchAvoidPos(), floor);
    eng::Input::instance().Release(at);
    eng::Engine::instance().Step(kStep);
}

// What the line shows by mode, set and then followed for a frame: the markers each mode asks
// for, the line's colour and its two ends.
TEST_F(BattleTouch, TheTargetLineShowsTheMarkersOfItsModeAndFollowsItsUnits) {
    ComponentController* hero = Hero(2);
    ComponentController* enemy = Enemy();
    ASSERT_TRUE(hero && enemy);
    const eng::Vector3 ground = GroundBeside(hero, 20.f);
    // Walked by the player but standing, so the ends read after the frame are the frame's.
    hero->set_AIState(AIState::ControlHero, hero->get_Pos());
    enum class How { Select, Move, MoveLineGround, MoveLineEnemy, Target };
    struct Case {
        const char* name;
        How how;
        bool line, ground, enemyMark;
        eng::Color color;
    };
    const Case cases[] = {
        {"select", How::Select, false, false, false, {}},
        {"move", How::Move, true, true, false, eng::Color::yellow()},
        {"drag over the ground", How::MoveLineGround, true, true, false, eng::Color::yellow()},
        {"drag over an enemy", How::MoveLineEnemy, true, false, true, eng::Color::red()},
        {"target", How::Target, true, false, true, eng::Color::red()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.how) {
            case How::Select: hero->show_SelectHero(TargetLineMode::Select); break;
            case How::Move: hero->show_MoveLine(ground); break;
            case How::MoveLineGround: hero->show_TouchMoveLine(ground, nullptr); break;
            case How::MoveLineEnemy: hero->show_TouchMoveLine(ground, enemy); break;
            case How::Target: hero->show_TargetLine(enemy, eng::Color::red()); break;
        }
        TargetUnitLine* line = Line(hero);
        ASSERT_NE(line, nullptr);
        eng::LineRenderer* render = line->lineRender.get();
        ASSERT_NE(render, nullptr);
        // The set call alone shows the markers and colours the line (no frame between).
        EXPECT_TRUE(line->m_pStartObj->activeSelf());
        EXPECT_EQ(line->m_pEndObj->activeSelf(), c.ground);
        EXPECT_EQ(line->m_pEndEnemyObj->activeSelf(), c.enemyMark);
        EXPECT_EQ(render->enabled(), c.line);
        if (c.line) {
            EXPECT_EQ(render->startColor, c.color);
            EXPECT_EQ(render->endColor, c.color);
            EXPECT_EQ(render->startWidth, TargetUnitLine::kLineWidth);
            EXPECT_EQ(render->positionCount, 2);
        }
        eng::Engine::instance().Step(kStep);
        EXPECT_NE(line->m_mode, TargetLineMode::None);
        EXPECT_LT(eng::Vector3::Distance(line->m_pStartTrans->position(), hero->get_Pos()), 1e-3f);
        if (!c.line) continue;
        const eng::Vector3 end = c.how == How::Target          ? enemy->get_Pos()
                                 : c.how == How::MoveLineEnemy ? enemy->get_UnitCapsule()->transform().position()
                                                               : ground;
        EXPECT_LT(eng::Vector3::Distance(render->GetPosition(0), hero->get_Pos()), 1e-3f);
        EXPECT_LT(eng::Vector3::Distance(render->GetPosition(1), end), 1e-3f);
        EXPECT_LT(eng::Vector3::Distance(line->m_pEndTrans->position(), end), 1e-3f);
        EXPECT_LT(eng::Vector3::Distance(line->m_pEndEnemyTrans->position(), end), 1e-3f);
    }
}

// The line hides itself, markers included, once what it needs is gone: the target of a Target
// line dies, a walk line's hero is no longer walked by the player, its own unit dies.
TEST_F(BattleTouch, TheTargetLineHidesWhenItsTargetOrItsUnitFallsOrTheWalkEnds) {
    ComponentController* hero = Hero(2);
    ComponentController* enemy = Enemy();
    ASSERT_TRUE(hero && enemy);
    const auto hidden = [&](TargetUnitLine* line) {
        return line->m_mode == TargetLineMode::None && !line->m_pStartObj->activeSelf() &&
               !line->m_pEndObj->activeSelf() && !line->m_pEndEnemyObj->activeSelf() && !line->lineRender->enabled();
    };
    hero->show_TargetLine(enemy, eng::Color::red());
    TargetUnitLine* line = Line(hero);
    ASSERT_NE(line, nullptr);
    eng::Engine::instance().Step(kStep);
    ASSERT_FALSE(hidden(line));
    Kill(enemy);
    ASSERT_FALSE(enemy->check_UnitLive());
    eng::Engine::instance().Step(kStep);
    EXPECT_TRUE(hidden(line));

    // A drag over the fallen enemy is yellow toward the ground marker.
    const eng::Vector3 ground = GroundBeside(hero, 20.f);
    hero->show_TouchMoveLine(ground, enemy);
    EXPECT_EQ(line->lineRender->startColor, eng::Color::yellow());
    EXPECT_TRUE(line->m_pEndObj->activeSelf());
    EXPECT_FALSE(line->m_pEndEnemyObj->activeSelf());

    hero->set_AIState(AIState::ControlHero, ground);
    hero->show_MoveLine(ground);
    eng::Engine::instance().Step(kStep);
    ASSERT_FALSE(hidden(line));
    hero->set_AIState(AIState::IDLE, hero->get_Pos());
    eng::Engine::instance().Step(kStep);
    EXPECT_TRUE(hidden(line));

    hero->show_SelectHero(TargetLineMode::Select);
    eng::Engine::instance().Step(kStep);
    ASSERT_FALSE(hidden(line));
    Kill(hero);
    eng::Engine::instance().Step(kStep);
    EXPECT_TRUE(hidden(line));
}

// A monster's skill marker stays while it waits and while it casts, and goes the frame after
// its first cast; a monster that falls before casting keeps it.
TEST_F(BattleTouch, AMonstersSkillMarkerGoesAfterItsFirstCastAndStaysOnOneThatFellFirst) {
    std::vector<ComponentController*> monsters;
    for (const auto& u : Units().monUnitList)
        if (u && u->check_UnitLive()) monsters.push_back(u.get());
    ASSERT_GE(monsters.size(), 2u);
    const auto markerOf = [](ComponentController* unit) -> EnemySkillOnEffect* {
        for (EnemySkillOnEffect* m : eng::FindObjectsOfType<EnemySkillOnEffect>())
            if (m->owner() == unit && !m->object()->pendingDestroy()) return m;
        return nullptr;
    };
    ComponentController* caster = monsters[0];
    ComponentController* fallen = monsters[1];
    for (ComponentController* m : {caster, fallen}) {
        EffectManager::instance().make_EnemySkillOn(m);
        ASSERT_NE(markerOf(m), nullptr);
    }
    eng::Engine::instance().Step(kStep);
    EXPECT_NE(markerOf(caster), nullptr);
    caster->set_AIState(AIState::SKILL, caster->get_Pos());
    eng::Engine::instance().Step(kStep);
    eng::Engine::instance().Step(kStep);
    ASSERT_NE(markerOf(caster), nullptr) << "kept while it casts";
    EXPECT_TRUE(markerOf(caster)->skillState());
    caster->set_AIState(AIState::IDLE, caster->get_Pos());
    eng::Engine::instance().Step(kStep);
    EXPECT_EQ(markerOf(caster), nullptr);

    Kill(fallen);
    for (int i = 0; i < 5; ++i) eng::Engine::instance().Step(kStep);
    EXPECT_NE(markerOf(fallen), nullptr);
}
