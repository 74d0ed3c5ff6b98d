// Where the camera hub puts its rig (map anchors, the raid view, the end of a battle), when it
// drives the rig each frame, and that it is the scene's one.
#include <gtest/gtest.h>

#include "battle/flow/BattleManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/fx/CameraParts.h"
#include "battle/units/ComponentController.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"

namespace {
using F = CameraManager::FocusState;
constexpr float kDt = 1.f / 30.f;

struct CameraRig : ::testing::Test {
    void SetUp() override {
        GameContext::current().Fresh();
        cam = CameraManager::Make(nullptr);
        anchor = eng::Object::Create("Anchor");
        anchor->transform().setPosition({10.f, 50.f, -100.f});
        anchor->transform().setRotation(eng::Quaternion::Euler(0.f, 30.f, 0.f));
    }
    void TearDown() override { GameContext::current().Fresh(); }
    eng::Transform& Rig() const { return *cam->mainCameraTrans(); }
    CameraManager* cam = nullptr;
    eng::Object* anchor = nullptr;
};
}  // namespace

TEST_F(CameraRig, TheSceneHasOneHubAndNoneWithoutIt) {
    EXPECT_EQ(CameraManager::instance(), cam);
    platform::LogCapture log;
    CameraManager* second = CameraManager::Make(nullptr);
    EXPECT_EQ(CameraManager::instance(), cam);
    EXPECT_TRUE(log.containsSubstr("second camera manager"));
    eng::Object::DestroyImmediate(second->object());
    eng::Object::DestroyImmediate(cam->object());
    EXPECT_EQ(CameraManager::instance(), nullptr);
    // The battle's calls do without one.
    BattleManager::instance().set_bSkillCameraEffectOff(true);
    BattleManager::instance().start_Battle();
}

TEST_F(CameraRig, AnchorsRaidViewAndTheBattlesEnd) {
    cam->setMainCameraTrans(nullptr);  // nothing given, nothing moves
    EXPECT_EQ(Rig().parent(), &cam->transform());
    cam->initBattle(nullptr);
    EXPECT_TRUE(Rig().localRotation() == eng::Quaternion::identity());

    cam->setMainCameraTrans(&anchor->transform());
    EXPECT_EQ(Rig().parent(), &anchor->transform());
    EXPECT_EQ(Rig().position(), anchor->transform().position());
    EXPECT_TRUE(Rig().rotation() == anchor->transform().rotation());
    cam->initBattle(&anchor->transform());
    EXPECT_TRUE(Rig().localRotation() == DefineClass::Rotate180);  // a half turn about the vertical
    Rig().setLocalPosition({1.f, 2.f, 3.f});
    cam->initBattleCameraPos();
    EXPECT_EQ(Rig().localPosition(), eng::Vector3::zero());
    EXPECT_TRUE(Rig().localRotation() == DefineClass::Rotate180);

    // The raid view: back under the manager, where it stood.
    const eng::Vector3 pos = Rig().position();
    const eng::Quaternion rot = Rig().rotation();
    cam->setRaidBattleView();
    EXPECT_EQ(Rig().parent(), &cam->transform());
    EXPECT_EQ(Rig().position(), pos);
    EXPECT_TRUE(Rig().rotation() == rot);

    // The end: driving off, the main camera centred on the rig, the rig back home, the raid camera
    // off with the walk control's raid position.
    cam->initBattle(&anchor->transform());
    cam->start_Battle(BattleRound::Round1, true);
    cam->set_RealRaidCamera(true);
    cam->mainCamera->transform().setLocalPosition({0.f, 1.f, 0.f});
    cam->endBattle();
    EXPECT_FALSE(cam->m_bUpdateCamera);
    EXPECT_FALSE(cam->m_bRealRaidCamemra);
    EXPECT_EQ(cam->mainCamera->transform().localPosition(), eng::Vector3::zero());
    EXPECT_EQ(Rig().parent(), &cam->transform());
    EXPECT_EQ(Rig().position(), cam->m_autoControl->m_RealRaidCameraPos);
    EXPECT_EQ(cam->m_autoControl->realRaidInitCount, 2);
}

TEST_F(CameraRig, DrivingRunsOnlyWhileOnAndUnpaused) {
    cam->initBattle(&anchor->transform());
    eng::Object* unitObj = eng::Object::Create("Unit");
    unitObj->transform().setPosition({0.f, 0.f, 100.f});
    ComponentController unit;
    unit.m_pObj = unitObj;
    // Off: a close-up waits for driving.
    cam->LookAtHero(false, &unit, false);
    EXPECT_EQ(cam->focusState(), F::Focusing);
    eng::Engine::instance().Step(kDt);
    EXPECT_EQ(cam->focusState(), F::Focusing);
    cam->set_UpdateCamera(true);
    eng::Engine::instance().Step(kDt);
    EXPECT_EQ(cam->focusState(), F::WaitBack);
    // A focus during a map's anchor change takes the new pose as its base.
    cam->initBattle(&anchor->transform());
    cam->SetFocusBasePosChange();
    EXPECT_EQ(cam->m_basePos, Rig().position());
    cam->cancleFocusing();
    const eng::Vector3 none = cam->m_basePos;
    Rig().setLocalPosition({0.f, 5.f, 0.f});
    cam->SetFocusBasePosChange();  // no focus: the base stays
    EXPECT_EQ(cam->m_basePos, none);
    // The raid camera steps while driving is off.
    cam->set_UpdateCamera(false);
    cam->set_RealRaidCamera(true);
    eng::Engine::instance().Step(kDt);
    EXPECT_EQ(cam->m_autoControl->realRaidUpdateCount, 1);
    BattleManager::instance().TutoPause_Battle();
    eng::Engine::instance().Step(kDt);
    EXPECT_EQ(cam->m_autoControl->realRaidUpdateCount, 1);
    BattleManager::instance().TutoResume_Battle();
    // The free company points the orbit at the world's origin.
    cam->updateFreeCompanyCamera();
    EXPECT_TRUE(cam->m_pTouchObit->isUpdate);
    EXPECT_EQ(cam->m_pTouchObit->targetPos, eng::Vector3::zero());
    unit.m_pObj = nullptr;
}
