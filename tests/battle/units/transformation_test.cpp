// Transformations on units with a body: a form's time by form, the body's capsule swap and the
// shown mesh, the blocks, the AI's states, and anti-magic.
#include "MovesFixture.h"

#include "battle/units/AnimationComponent.h"
#include "battle/units/AntiMagicComponent.h"
#include "battle/units/Transformations.h"
#include "data/text/TextDataShared.h"
#include "engine/Physics.h"
#include "engine/Resources.h"

namespace {

using C = SkillCommandType;
using CT = ComponentType;

class TransformationTest : public MovesFixture {
protected:
    void SetUp() override {
        MovesFixture::SetUp();
        // The two bodies, each with its own capsule.
        for (C kind : {C::Hax, C::Jangsi}) {
            const std::string name = kind == C::Hax ? "Frog" : "Jangsi";
            eng::Resources::RegisterPrefab(*TextDataShared::StateEffectPath(kind), [name](eng::Object* parent) {
                eng::Object* body = eng::Object::Create(name, parent);
                eng::Object::Create("Capsule", body)->AddComponent<eng::CharacterController>()->radius = 3.f;
                return body;
            });
        }
    }
    static ChangeComponent* Form(ComponentController* u) {
        return u->get_Component<ChangeComponent>(CT::ChangeComponent);
    }
};

TEST_F(TransformationTest, TheSameFormKeepsTheLongerTimeAnotherReplacesItNextFrame) {
    ComponentController* u = Unit({0.f, 0.f, 0.f});
    eng::CharacterController* own = u->get_UnitCapsule();
    ASSERT_NE(own, nullptr);
    const int32_t skillBlocks = u->m_nSkillCondiFailCount;
    u->add_ChangeUnit(Line(C::Hax, 2.f), int32_t(ChangeType::Frog));
    Frames({u}, 2);
    ChangeComponent* frog = Form(u);
    ASSERT_NE(frog, nullptr);
    ASSERT_NE(frog->m_pEffectObj, nullptr);
    EXPECT_EQ(frog->m_pEffectObj->name(), "Frog");
    EXPECT_NE(u->get_UnitCapsule(), own);
    EXPECT_EQ(u->get_AIState(), AIState::ChageMez);
    EXPECT_TRUE(u->aniComponent()->m_bAniLock);
    EXPECT_EQ(u->m_nSkillCondiFailCount, skillBlocks + 1);
    Frames({u});  // the form's time runs from the frame after the body came
    const float left = frog->m_fEndTime;
    u->add_ChangeUnit(Line(C::Hax, 5.f), int32_t(ChangeType::Frog));
    EXPECT_FLOAT_EQ(frog->m_fEndTime, 5.f);
    u->add_ChangeUnit(Line(C::Hax, 1.f), int32_t(ChangeType::Frog));
    EXPECT_FLOAT_EQ(frog->m_fEndTime, 5.f);
    EXPECT_LT(left, 2.f);

    // A Jangsi line: the frog's body goes and the capsule is back at once; the Jangsi body comes
    // on the next frame, for the new line's time even though it is shorter.
    u->add_ChangeUnit(Line(C::Jangsi, 1.f), int32_t(ChangeType::Jangsi));
    EXPECT_EQ(frog->m_pEffectObj, nullptr);
    EXPECT_EQ(u->get_UnitCapsule(), own);
    EXPECT_FLOAT_EQ(frog->m_fEndTime, 1.f);
    Frames({u});
    ASSERT_NE(frog->m_pEffectObj, nullptr);
    EXPECT_EQ(frog->m_pEffectObj->name(), "Jangsi");
    EXPECT_EQ(u->m_nSkillCondiFailCount, skillBlocks + 1);
    Frames({u}, 40);
    EXPECT_FALSE(u->check_Component(CT::ChangeComponent));
    EXPECT_EQ(u->get_UnitCapsule(), own);
    EXPECT_EQ(u->m_nSkillCondiFailCount, skillBlocks);
    EXPECT_FALSE(u->aniComponent()->m_bAniLock);
    EXPECT_EQ(u->get_AIState(), AIState::IDLE);
}

// A unit felled in its body shows itself again at once and plays its fall; locked clips would hold
// it in its fall for ever, and its round would never end.
TEST_F(TransformationTest, AUnitFelledAsAFrogShowsItselfAndGoesOnToItsTombStone) {
    ComponentController* u = Unit({0.f, 0.f, 0.f});
    u->add_ChangeUnit(Line(C::Hax, 5.f), int32_t(ChangeType::Frog));
    Frames({u}, 2);
    ASSERT_TRUE(u->aniComponent()->m_bAniLock);
    u->set_UnitDie();
    EXPECT_FALSE(u->aniComponent()->m_bAniLock);
    EXPECT_EQ(u->get_AniState(), AniState::DIE);
    Frames({u});
    EXPECT_FALSE(u->check_Component(CT::ChangeComponent));
    EXPECT_TRUE(u->aniComponent()->m_pUnitRender->activeSelf());
    Frames({u}, 90);
    EXPECT_EQ(u->get_AIState(), AIState::TombStone);
}

TEST_F(TransformationTest, AntiMagicResistsTheFormButTakesTheDamage) {
    ComponentController* u = Unit({0.f, 0.f, 0.f});
    u->add_antiMagicShild(Line(C::AntiMagic_Shild, 5.f));
    Frames({u});
    ASSERT_TRUE(u->check_AntiMagic());
    u->add_ChangeUnit(Line(C::Hax, 3.f, {0.f, 0.f, 0.f}, 10), int32_t(ChangeType::Frog));
    Frames({u});
    EXPECT_LT(u->get_UnitHpInt(), 1000);
    EXPECT_FALSE(u->check_Component(CT::ChangeComponent));
}

}  // namespace
