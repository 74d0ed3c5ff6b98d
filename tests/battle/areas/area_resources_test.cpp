// The deliveries of this family made from object templates, as the client ships them: tuning values
// by field name, child parts by path, the defaults where a value is left out; and a pooled object
// that starts each use as its resource made it.
#include "AreaFixture.h"

#include "battle/skills/AreaSkillControls.h"
#include "battle/skills/RotateLaserSkillControl.h"
#include "battle/skills/SkillCreatorControls.h"
#include "battle/skills/WorldSkillControls.h"
#include "engine/Bundles.h"

namespace {

using Props = std::map<std::string, std::string>;

// Builds a child in memory with a name and components but no position, so a test that needs it
// elsewhere has to move it after the object is made.
eng::ObjectTemplate Child(const std::string& name, std::vector<eng::TemplateComponent> components = {}) {
    eng::ObjectTemplate t;
    t.name = name;
    t.components = std::move(components);
    return t;
}

// Puts a control of the given type on a template and registers it under the delivery folder, while
// tests ask Make for the short name. The components in own come before the control, and the tuning
// values stay text until an object is made from the template.
void Register(const std::string& name, const std::string& type, Props props,
              std::vector<eng::ObjectTemplate> children = {}, std::vector<eng::TemplateComponent> own = {}) {
    auto t = std::make_shared<eng::ObjectTemplate>();
    t->name = name;
    t->components = std::move(own);
    t->components.push_back({type, std::move(props)});
    t->children = std::move(children);
    eng::Resources::RegisterPrefab("Effect/UnitSkill/" + name, t);
}

// Shared by the tests whose areas need a trigger sphere of radius 4. A path of "." or a child's
// name then decides which object's sphere a control uses.
const eng::TemplateComponent kSphere{"SphereCollider", {{"radius", "4"}, {"isTrigger", "true"}}};

class AreaResourceTest : public AreaFixture {
protected:
    void SetUp() override {
        AreaFixture::SetUp();
        // Row 750 leaves the cool time out and row 751 gives 0.375 s. The pooling test relies on
        // this difference to tell a value taken from the cast from one taken from the resource.
        Row(750, {SkillTarget::EnemyTeam, SkillTargetCondi::All, SkillCommandType::Damage_Zone});
        Row(751, {SkillTarget::EnemyTeam, SkillTargetCondi::All, SkillCommandType::Totem_Clean, {}, 0.375f});
    }
};

TEST_F(AreaResourceTest, LeftOutValuesKeepTheirDefaults) {
    // An empty property map means that the values checked below can come from nowhere but the type
    // itself. Defaults differ by type: a radius is 10 on the looping area but 30 on the tower's,
    // so a shared default would fail here.
    for (const char* type : {"WideLoopSkillControl", "TowerWideOnceSkillControl", "RotateLaserSkillControl",
                             "SkillCreatorControl", "WideSkillCreator", "MeshLoopSkillControl"})
        Register(std::string("Plain") + type, type, {});
    auto loop = Make<WideLoopSkillControl>("PlainWideLoopSkillControl", Cmd({}));
    ASSERT_TRUE(loop);
    EXPECT_FLOAT_EQ(loop->m_nRadius, 10.f);
    EXPECT_FLOAT_EQ(loop->m_nCheckLoopTime, 1.f);
    EXPECT_FALSE(loop->m_bCheckOwner);
    auto tower = Make<TowerWideOnceSkillControl>("PlainTowerWideOnceSkillControl", Cmd({}));
    ASSERT_TRUE(tower);
    EXPECT_FLOAT_EQ(tower->m_nRadius, 30.f);
    auto beam = Make<RotateLaserSkillControl>("PlainRotateLaserSkillControl", Cmd({}));
    ASSERT_TRUE(beam);
    EXPECT_FLOAT_EQ(beam->m_nCheckLoopTime, 1.f);
    auto creator = Make<SkillCreatorControl>("PlainSkillCreatorControl", Cmd({}));
    ASSERT_TRUE(creator);
    EXPECT_FLOAT_EQ(creator->m_nDelayTime, 0.1f);
    auto wide = Make<WideSkillCreator>("PlainWideSkillCreator", Cmd({}));
    ASSERT_TRUE(wide);
    EXPECT_FLOAT_EQ(wide->xWidth, 40.f);
    EXPECT_FLOAT_EQ(wide->zWidth, 40.f);
    auto mesh = Make<MeshLoopSkillControl>("PlainMeshLoopSkillControl", Cmd({}));
    ASSERT_TRUE(mesh);
    EXPECT_FLOAT_EQ(mesh->m_nCheckLoopTime, 1.f);
}

TEST_F(AreaResourceTest, AMultiZoneAndABeamFindTheirPartsByPath) {
    // Both children carry this component because the control's list resolves paths to it, not to
    // bare transforms.
    const eng::TemplateComponent part{"MultiWideEnterCol", {}};
    Register("TMulti", "MultiWideEnterControl",
             {{"m_MultiWideEnterCol", "Left;Right"}, {"m_nCheckEndTime", "10"}, {"m_nEffRunTime", "10"}},
             {Child("Left", {kSphere, part}), Child("Right", {kSphere, part})});
    // The box is 10 long and centred 5 ahead of the arm, so it covers z from 0 to 10. With the
    // beam at x 100, the unit at (100, 0, 5) lies in its middle.
    Register("TBeam", "RotateLaserSkillControl", {{"m_RotateTr", "Arm"}, {"m_nCheckLoopTime", "0.75"}},
             {Child("Arm", {{"BoxCollider", {{"size", "1,1,10"}, {"center", "0,0,5"}, {"isTrigger", "true"}}}})});
    Row(752, {SkillTarget::EnemyTeam, SkillTargetCondi::All, SkillCommandType::Damage, {0.f, 30.f, 0.f}});

    ComponentController* left = Unit(TeamType::Monster, {-30.f, 0.f, 0.f});
    ComponentController* inBeam = Unit(TeamType::Monster, {100.f, 0.f, 5.f});
    auto multi = Make<MultiWideEnterControl>("TMulti", Cmd({750}));
    ASSERT_TRUE(multi);
    ASSERT_EQ(multi->m_MultiWideEnterCol.size(), 2u);
    multi->object()->transform().setPosition({0.f, 0.f, 0.f});
    // Moves the left sphere onto the unit at x -30. That is 130 from the beam, so neither delivery
    // can reach the other's target and the two counts stay separate.
    multi->m_MultiWideEnterCol[0]->object()->transform().setLocalPosition({-30.f, 0.f, 0.f});
    auto beam = Make<RotateLaserSkillControl>("TBeam", Cmd({752}), {100.f, 0.f, 0.f});
    ASSERT_TRUE(beam);
    ASSERT_NE(beam->m_RotateTr, nullptr);
    EXPECT_EQ(beam->m_RotateTr->object()->name(), "Arm");
    std::vector<int> beamHits;
    for (int f = 1; f <= 5; ++f) {
        // The count is taken before the step so that a rise can be pinned to this frame. Steps are
        // 0.375 s, so an interval of 0.75 s gives a hit in every second frame.
        const std::size_t n = Count(inBeam);
        Step();
        if (Count(inBeam) > n) beamHits.push_back(f);
    }
    // Five frames pass with the unit standing inside, yet it is hit once: this area delivers on
    // entry and does not beat.
    EXPECT_EQ(Count(left), 1u);
    // Re-hit at 0.75 s: running times 0, 0.75, 1.5.
    EXPECT_EQ(beamHits, (std::vector<int>{1, 3, 5}));
}

TEST_F(AreaResourceTest, SpotsAndTimesOfTheCreatorsComeFromTheirLists) {
    // The middle path matches no child on purpose. It must stay in the list as a null entry, since
    // times and spots are paired by index: dropping it would move S2 from 1 s to 0.75 s.
    Register("TBoss", "BossAreaSkillControl",
             {{"m_nMakeTime", "0.375;0.75;1"}, {"m_nMakePos", "S1;Missing;S2"}, {"m_nEffRunTime", "2"}},
             {Child("S1"), Child("S2")});
    Register("TFix", "FixRandomAreaControl", {{"m_RandTr", "S1;S2;S3"}, {"m_nSelectNum", "2"}},
             {Child("S1"), Child("S2"), Child("S3")});
    auto boss = Make<BossAreaSkillControl>("TBoss", Cmd({}));
    ASSERT_TRUE(boss);
    // Exact comparison works here because 0.375, 0.75 and 1 have exact binary forms.
    EXPECT_EQ(boss->m_nMakeTime, (std::vector<float>{0.375f, 0.75f, 1.f}));
    ASSERT_EQ(boss->m_nMakePos.size(), 3u);
    EXPECT_EQ(boss->m_nMakePos[0]->object()->name(), "S1");
    EXPECT_EQ(boss->m_nMakePos[1], nullptr);
    EXPECT_EQ(boss->m_nMakePos[2]->object()->name(), "S2");
    auto fix = Make<FixRandomAreaControl>("TFix", Cmd({}));
    ASSERT_TRUE(fix);
    // Choosing 2 of the 3 spots fills a separate list and leaves the resource's own list whole.
    EXPECT_EQ(fix->m_RandTr.size(), 3u);
    EXPECT_EQ(fix->m_SelectList.size(), 2u);
}

TEST_F(AreaResourceTest, APooledBeatAreaStartsEachUseAsItsResourceMadeIt) {
    // No loop interval is given, so the second use must come back to the type's default of 1 s,
    // while both times must come back to 100.
    Register("TBeat", "WideLoopSkillControl",
             {{"m_pCollider", "."}, {"m_nCheckEndTime", "100"}, {"m_nEffRunTime", "100"}}, {}, {kSphere});
    ComponentController* foe = Unit(TeamType::Monster);
    // A cleansing totem turns the owner check on and beats at its cool time.
    auto first = Make<WideLoopSkillControl>("TBeat", Cmd({751}, 2.f));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->m_bCheckOwner);
    EXPECT_FLOAT_EQ(first->m_nCheckLoopTime, 0.375f);
    EXPECT_FLOAT_EQ(first->m_nEffRunTime, 2.f);
    // Three steps are 1.125 s, below the run time of 2 s, so it is the call to Release that ends
    // this use.
    Step(3);
    first->Release();
    Step();
    ASSERT_FALSE(first);  // its handle is stale once it is back in the pool
    EXPECT_EQ(SkillManager::instance().spareCount("TBeat"), 1u);

    // A plain zone from the same object: no owner check, the resource's interval and times.
    reached.clear();
    auto second = Make<WideLoopSkillControl>("TBeat", Cmd({750}));
    ASSERT_TRUE(second);
    // Still one object made, so the checks below look at the object that the totem used, not at a
    // fresh one.
    EXPECT_EQ(SkillManager::instance().madeCount("TBeat"), 1);
    EXPECT_FALSE(second->m_bCheckOwner);
    EXPECT_FLOAT_EQ(second->m_nCheckLoopTime, 1.f);
    EXPECT_FLOAT_EQ(second->m_nEffRunTime, 100.f);
    EXPECT_FLOAT_EQ(second->m_nRunTime, 0.f);
    EXPECT_EQ(second->m_pCollider, second->object()->GetComponent<eng::SphereCollider>());
    // With the owner check off, the area has to outlive its caster. Had the totem's setting leaked
    // into this use, the death would end it.
    Kill(caster);
    Step(6);
    EXPECT_FALSE(Gone(second));
    // An interval of 1 s takes three steps (1.125 s), hence the gap of three frames; the next beat
    // would fall in frame 8, after the six stepped here.
    EXPECT_EQ(Count(foe), 2u);  // beats in frames 2 and 5
}

}  // namespace
