// The area, loop, beam and creator resources the client ships (testdata/res/Effect/UnitSkill):
// each makes a delivery of its class with its file's values and parts, and the seeded spots blast
// where their chosen children stand.
#include <filesystem>
#include <functional>

#include "AreaFixture.h"

#include "battle/skills/AreaSkillControls.h"
#include "battle/skills/RotateLaserSkillControl.h"
#include "battle/skills/SkillCreatorControls.h"
#include "battle/skills/WorldSkillControls.h"
#include "platform/Files.h"
#include "test_support/TestData.h"

namespace {

class ShippedAreas : public AreaFixture {
protected:
    // The resource root is shared by the whole process, so the old one is remembered before the
    // shipped test data replaces it. Row 760 aims at all enemies and serves the commands of both
    // tests.
    void SetUp() override {
        AreaFixture::SetUp();
        m_oldRes = platform::LocalResources::Root();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        Row(760, {SkillTarget::EnemyTeam, SkillTargetCondi::All});
    }
    // The base tears down while the root still points at the test data. The old root goes back
    // last, so that later tests load from where they expect.
    void TearDown() override {
        AreaFixture::TearDown();
        platform::LocalResources::SetRoot(m_oldRes);
    }
    std::filesystem::path m_oldRes;
};

// Turns a check on one delivery class into a check on the base pointer. A null or a delivery of
// another class gives false instead of a crash, so one table can hold checks for many classes.
template <class T>
std::function<bool(BaseSkillControl*)> Is(std::function<bool(T&)> check) {
    return [check](BaseSkillControl* c) {
        T* t = dynamic_cast<T*>(c);
        return t && check(*t);
    };
}

TEST_F(ShippedAreas, EachShippedResourceMakesADeliveryOfItsClassWithItsFilesValues) {
    // The count must match exactly and no entry may be null: a child the resource failed to link
    // shows as a null transform, not as a shorter list.
    const auto parts = [](const std::vector<eng::Transform*>& spots, std::size_t n) {
        if (spots.size() != n) return false;
        for (eng::Transform* t : spots)
            if (!t) return false;
        return true;
    };
    struct Case {
        const char* name;
        std::function<bool(BaseSkillControl*)> check;
    };
    const std::vector<Case> cases = {
        {"ZoneEnter", Is<WideEnterSkillControl>([](auto& c) { return c.m_pCollider && c.m_nEffRunTime == 3.f; })},
        {"ZoneParts", Is<MultiWideEnterControl>([](auto& c) { return c.m_MultiWideEnterCol.size() == 2; })},
        {"Blast", Is<WideOnceSkillControl>([](auto& c) { return c.m_pCollider && c.m_nEffRunTime == 0.5f; })},
        {"TowerBlast", Is<TowerWideOnceSkillControl>([](auto& c) { return !c.m_pCollider && c.m_nRadius == 30.f; })},
        {"BeatZone", Is<WideLoopSkillControl>([](auto& c) { return c.m_pCollider && c.m_nCheckEndTime == 5.f; })},
        {"MeshRing", Is<MeshLoopSkillControl>([](auto& c) { return c.m_pCollider && c.m_nCheckLoopTime == 1.f; })},
        {"SweepBeam", Is<RotateLaserSkillControl>([](auto& c) {
             // The link is tested before its object is read, so a beam without its arm fails the
             // check and does not crash.
             return c.m_RotateTr && c.m_RotateTr->object()->name() == "Arm";
         })},
        {"WorldStrike", Is<WorldOnceSkillControl>([](auto& c) { return c.linkEffectName == "Blast"; })},
        {"WorldPulse", Is<WorldLoopSkillControl>([](auto& c) { return c.m_nEffRunTime == 5.f; })},
        {"LowHpMend", Is<WorldOnceHpLowNNum>([](auto& c) { return c.MemberCount == 2; })},
        {"RainCreator", Is<WideSkillCreator>([](auto& c) { return c.xWidth == 30.f && c.checkLength == 5.f; })},
        {"RainMarks", Is<WorldOnceSkillCreatorControl>([](auto& c) { return c.zWidth == 20.f; })},
        {"SpawnCreator", Is<SkillCreatorControl>([](auto& c) { return c.isStartCreate && c.MaxCreateCount == 4; })},
        {"SeededSpots", Is<FixRandomAreaControl>([&](auto& c) { return parts(c.m_RandTr, 4) && c.m_nSelectNum == 2; })},
        {"BossSpots", Is<BossAreaSkillControl>([&](auto& c) { return parts(c.m_nMakePos, 2) && c.m_nMakeTime.size() == 2; })},
    };
    for (const Case& c : cases) {
        // A resource that makes nothing ends the test here, since the check needs a delivery; a
        // wrong value below is only noted and the remaining resources are still tried.
        auto made = Make<BaseSkillControl>(c.name, Cmd({760}));
        ASSERT_TRUE(made) << c.name;
        EXPECT_TRUE(c.check(made.get())) << c.name;
    }
}

TEST_F(ShippedAreas, TheSeededSpotsBlastWhereTheirChosenChildrenStand) {
    // A unit at each of the four spots; two of them are blasted, each once.
    std::vector<ComponentController*> foes;
    // The delivery stands at x = 100, so the units stand at 70, 90, 110 and 130, in the order of
    // the children. The loop below relies on unit i standing at spot i.
    for (float x : {-30.f, -10.f, 10.f, 30.f}) foes.push_back(Unit(TeamType::Monster, {100.f + x, 0.f, 0.f}));
    auto cmd = Cmd({760});
    // The seed goes in before the delivery is made, because the chosen spots are read right after
    // the making, before any frame runs.
    cmd->set_rndSeed(77);
    auto spots = Make<FixRandomAreaControl>("SeededSpots", cmd, {100.f, 0.f, 0.f});
    ASSERT_TRUE(spots);
    // A copy, so that the comparison does not depend on what the delivery does with its list while
    // it runs.
    const std::vector<int> chosen = spots->m_SelectList;
    ASSERT_EQ(chosen.size(), 2u);
    Step(4);
    for (int i = 0; i < 4; ++i) {
        const bool blasted = std::find(chosen.begin(), chosen.end(), i) != chosen.end();
        EXPECT_EQ(Count(foes[static_cast<std::size_t>(i)]), blasted ? 1u : 0u) << i;
    }
}

}  // namespace
