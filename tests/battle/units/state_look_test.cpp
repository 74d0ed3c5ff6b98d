// State looks on a unit with a skinned mesh: the textures by kind and what each end gives back,
// gold over stone, the boss shield's fixed time, the overheating growth and its dispel; and
// illusion copies made through the registry: count, offsets, the wait for the fight, the owner's
// tomb stone.
#include "MovesFixture.h"
#include "UnitBuildFixture.h"

#include "battle/units/StateLooks.h"
#include "battle/units/Transformations.h"
#include "data/text/TextDataShared.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"

namespace {

using C = SkillCommandType;
using CT = ComponentType;
using T = TextDataShared;

// The look resources, each a texture named after its path, and the stone material.
void RegisterLookResources() {
    // Besides the look textures, the list holds the two bases a look falls back to at its end:
    // "Shaders/Shader_Map" on the hero side and the monster texture on the other.
    for (const char* path : {T::UnitTexZhonyaName, T::UnitTexRageName, T::UnitTexMonSelName, T::AsuraTexName,
                             T::UnitTexMonsterName, "Shaders/Shader_Map", CopyComponent::kIllusionTexture})
        eng::Resources::RegisterTexture(path, std::make_shared<eng::Texture>(eng::Texture{path, 16, 16}));
    eng::Resources::RegisterMaterial(T::UnitMatRockName, std::make_shared<eng::Material>());
}

// A null material and a property with no texture both give "-", so a failed check prints a
// readable name instead of crashing on a null pointer.
std::string TextureOn(const eng::MaterialPtr& m, const char* property) {
    eng::TexturePtr t = m ? m->GetTexture(property) : nullptr;
    return t ? t->name : "-";
}

// `mesh` and `own` describe the unit made by the latest Skinned call. A second call overwrites
// both, so checks on an earlier unit have to come before it.
class StateLookTest : public MovesFixture {
protected:
    void SetUp() override {
        MovesFixture::SetUp();
        RegisterLookResources();
        BattleManager::instance().battleState = BattleState::Battle;
    }
    // A unit whose model carries a skinned mesh of two materials of its own.
    ComponentController* Skinned(TeamType team = TeamType::Monster) {
        ComponentController* u = Unit({0.f, 0.f, 0.f}, team);
        mesh = eng::Object::Create("Mesh", u->get_Obj())->AddComponent<eng::SkinnedMeshRenderer>();
        // Two separate instances, so a look that touched just the first slot shows up as a
        // difference between front() and back().
        own = {std::make_shared<eng::Material>(), std::make_shared<eng::Material>()};
        mesh->setMaterials(own);
        // The scale is recorded as the unit's original one, which the overheating test later reads
        // through get_OriScale as the base of the growth.
        u->m_oriScale = u->get_transform()->localScale();
        return u;
    }
    // Null when the unit carries no look component; the tests read that as "the look has ended".
    static TextureChangeComponent* Look(ComponentController* u) {
        return u->get_Component<TextureChangeComponent>(CT::TextureChangeComponent);
    }
    // Reads the first material only and needs a Skinned call before it, as `mesh` starts out null.
    std::string MatCap() const { return TextureOn(mesh->materials().front(), T::UnitTexChangeName); }

    eng::SkinnedMeshRenderer* mesh = nullptr;
    std::vector<eng::MaterialPtr> own;
};

}  // namespace

// Frames run at 30 a second and the lines last 1 s. After 20 frames (0.67 s) the look must still
// be there, after 35 (1.17 s) it must be gone.
TEST_F(StateLookTest, EachLookSetsItsTextureAndItsEndGivesTheSidesBaseBackButAsura) {
    struct Case {
        C kind;
        TeamType team;
        const char* property;
        const char* during;
        const char* after;
    };
    // Asura's row checks UnitMainText, a different property from the UnitTexChangeName of the
    // other four. The single hero row among those four has the other base texture.
    const Case cases[] = {
        {C::Unbeatable_Gold, TeamType::Hero, T::UnitTexChangeName, T::UnitTexZhonyaName, "Shaders/Shader_Map"},
        {C::Zhonya, TeamType::Monster, T::UnitTexChangeName, T::UnitTexZhonyaName, T::UnitTexMonsterName},
        {C::Overheating, TeamType::Monster, T::UnitTexChangeName, T::UnitTexRageName, T::UnitTexMonsterName},
        {C::MonSelect, TeamType::Monster, T::UnitTexChangeName, T::UnitTexMonSelName, T::UnitTexMonsterName},
        // Asura's look stays after its end.
        {C::Asura_Shild, TeamType::Hero, T::UnitMainText, T::AsuraTexName, T::AsuraTexName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ComponentController* u = Skinned(c.team);
        u->set_TextureChange(Line(c.kind, 1.f));
        // No frame has run yet: the texture has to be on the materials as soon as
        // set_TextureChange returns, although the component joins the unit later, in a frame.
        EXPECT_EQ(TextureOn(mesh->materials().front(), c.property), c.during);
        EXPECT_EQ(TextureOn(mesh->materials().back(), c.property), c.during);
        Frames({u}, 20);
        ASSERT_NE(Look(u), nullptr);
        Frames({u}, 15);
        EXPECT_EQ(Look(u), nullptr);
        EXPECT_EQ(TextureOn(mesh->materials().front(), c.property), c.after);
    }
}

TEST_F(StateLookTest, GoldOverStoneGivesTheModelItsMaterialsBackAndKeepsOneBlock) {
    ComponentController* u = Skinned();
    // The two counters are taken as they stand, so the checks below measure what stone and gold
    // add, whatever the unit started with.
    const int32_t skillBlocks = u->m_nSkillCondiFailCount, moveBlocks = u->m_nMoveCondiFailCount;
    u->setPetrifying(Line(C::Petrifying, 5.f));
    EXPECT_EQ(u->get_AIState(), AIState::Petrifying);
    Frames({u}, 2);  // joined, then its first frame
    const eng::MaterialPtr rock = eng::Resources::LoadMaterial(T::UnitMatRockName);
    // Materials compare by pointer here: both slots must hold the one registered stone material.
    // Stone swaps the material list itself, where the other looks set a texture on the unit's
    // materials.
    EXPECT_EQ(mesh->materials(), (std::vector<eng::MaterialPtr>{rock, rock}));
    EXPECT_TRUE(u->isPetrifyingState());
    EXPECT_EQ(u->m_nSkillCondiFailCount, skillBlocks + 1);

    // Stone has run for 2 frames of its 5 s when gold arrives. Were the stone materials left on,
    // gold's texture would land on the registered stone material, which every user of that
    // resource shares.
    u->setZhonya(Line(C::Zhonya, 3.f));
    EXPECT_EQ(mesh->materials(), own);  // the model's own, then gold on them
    EXPECT_EQ(MatCap(), T::UnitTexZhonyaName);
    // Still one block and not two: gold's block takes the place of stone's. Counted twice, a unit
    // could stay unable to use skills after both looks are over.
    EXPECT_EQ(u->m_nSkillCondiFailCount, skillBlocks + 1);
    EXPECT_EQ(u->m_nMoveCondiFailCount, moveBlocks + 1);
    Frames({u});
    EXPECT_TRUE(u->isZhonyaState());
    EXPECT_EQ(u->get_AIState(), AIState::Zhonya);
    // With the frame before it this makes 101 frames, about 3.4 s: past gold's 3 s but short of
    // stone's 5 s. Counters back at their start therefore show that gold ended the stone's block,
    // not that the stone ran out.
    Frames({u}, 100);
    EXPECT_EQ(Look(u), nullptr);
    EXPECT_EQ(u->m_nSkillCondiFailCount, skillBlocks);
    EXPECT_EQ(u->m_nMoveCondiFailCount, moveBlocks);
}

TEST_F(StateLookTest, ABossShieldLookRunsUntilTheShieldBreaks) {
    ComponentController* u = Skinned();
    u->set_TextureChange(Line(C::BossShield, 5.f));
    Frames({u});  // the look joins at the end of the frame
    ASSERT_NE(Look(u), nullptr);
    // The 5 s of the line are not used for this kind; the end time is the component's own
    // constant.
    EXPECT_FLOAT_EQ(Look(u)->m_fEndTime, TextureChangeComponent::kBossShieldTime);
    Frames({u}, 300);  // 10 s
    // After 10 s, twice the line's time, the look is still on, so nothing but the shield's removal
    // can end it within this test.
    ASSERT_NE(Look(u), nullptr);
    u->remove_BossShield();
    // Removing the shield marks the end but leaves the component in place; it goes in the next
    // frame, where the base texture comes back too.
    ASSERT_NE(Look(u), nullptr);
    Frames({u});
    EXPECT_EQ(Look(u), nullptr);
    EXPECT_EQ(MatCap(), T::UnitTexMonsterName);
}

TEST_F(StateLookTest, OverheatingGrowsTheUnitOverASecondAndDispelShrinksItAtOnce) {
    ComponentController* u = Skinned();
    const eng::Vector3 base = u->get_OriScale();
    // The third value is the growth in percent: 30 makes the full size 1.3 times the base.
    u->set_TextureChange(Line(C::Overheating, 5.f, {0.f, 0.f, 30.f}));
    Frames({u}, 15);
    // Half a second in, the unit must have grown visibly. The bound of 1.05 is loose on purpose of
    // the check: it fixes no exact curve, just that growth is under way before the full 1.3.
    EXPECT_GT(u->get_transform()->localScale().x, base.x * 1.05f);
    Frames({u}, 16);
    EXPECT_NEAR(u->get_transform()->localScale().x, base.x * 1.3f, 1e-3f);
    u->set_Dispell();
    // Checked before another frame runs, so the dispel itself has to put the scale back.
    EXPECT_NEAR(u->get_transform()->localScale().x, base.x, 1e-4f);
    Frames({u}, 3);
    EXPECT_NEAR(u->get_transform()->localScale().x, base.x, 1e-4f);  // the growth does not come back
    EXPECT_EQ(Look(u), nullptr);
}

namespace {

// Tests of copies made through the registry, whose lists own the units: the fixture hands out raw
// pointers that are good as long as the unit stays filed there.
class CopyTest : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        RegisterLookResources();
    }
    void TearDown() override {
        // The registry is a singleton that outlives the test, so its units are dropped here, ahead
        // of the base teardown.
        UnitManager::instance().heroUnitList.clear();
        UnitManager::instance().monUnitList.clear();
        UnitBuildFixture::TearDown();
    }
    static UnitManager& reg() { return UnitManager::instance(); }
    // The third value of the row is the number of copies, while their life in seconds goes
    // straight onto the line. The fixture owns the line, so the returned pointer is good until the
    // next CopyLine call replaces it.
    UnitSkillData* CopyLine(float count, float seconds) {
        SkillTableData row = SkillUnits::BlankRow(900);
        row.cmdType = C::Copy;
        row.aValues = {0.f, 50.f, count};
        row.maxSkillLv = 5;
        TableDataManager::instance().Dic_SkillTable.set(900, row);
        line = std::make_unique<UnitSkillData>(900, 1);
        line->m_fTimeValue = seconds;
        return line.get();
    }
    // The copies the hero's line makes at (20, 0, 0).
    std::vector<ComponentController*> Copies(ComponentController* hero, float count, float seconds) {
        // New copies are appended to the hero list, so the entries from the old size onward are
        // exactly those this call made.
        const size_t before = reg().heroUnitList.size();
        hero->set_CopyUnit({20.f, 0.f, 0.f}, CopyLine(count, seconds));
        std::vector<ComponentController*> out;
        for (size_t i = before; i < reg().heroUnitList.size(); ++i) out.push_back(reg().heroUnitList[i].get());
        return out;
    }
    static CopyComponent* Life(ComponentController* u) { return u->get_Component<CopyComponent>(CT::CopyComponent); }
    void Frames(int n) {
        // Steps the engine first and then the registry's hero side; monsters are not updated by
        // this helper.
        for (int i = 0; i < n; ++i) {
            eng::Engine::instance().Step(kStep);
            reg().Update_Hero();
        }
    }
    std::unique_ptr<UnitSkillData> line;
};

}  // namespace

TEST_F(CopyTest, ALineMakesItsCountOfCopiesEachAtItsOwnDrawnOffset) {
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* h = reg().make_HeroUnit(hero, {}, {}, 0, false, false);
    ASSERT_NE(h, nullptr);
    // Seeded after the hero is made, so whatever making it draws cannot shift the copies' offsets.
    eng::Random::instance().InitState(11);
    const std::vector<ComponentController*> two = Copies(h, 2.f, 5.f);
    ASSERT_EQ(two.size(), 2u);
    // The same seed replays the draws the copies took: one Range(-10, 10) for x per copy, in
    // order. An extra draw before or between them would change the expected positions.
    eng::Random::instance().InitState(11);
    const float first = eng::Random::instance().Range(-10.f, 10.f), second = eng::Random::instance().Range(-10.f, 10.f);
    EXPECT_FLOAT_EQ(two[0]->get_Pos().x, 20.f + first);
    EXPECT_FLOAT_EQ(two[1]->get_Pos().x, 20.f + second);
    for (ComponentController* c : two) {
        EXPECT_LE(std::fabs(c->get_Pos().x - 20.f), 10.f);
        EXPECT_EQ(c->unitOwnerType(), UNIT_OWNER::UnitCopy);
        EXPECT_EQ(c->get_TeamType(), TeamType::Hero);
        ASSERT_NE(Life(c), nullptr);
        EXPECT_EQ(Life(c)->original(), h);
        EXPECT_EQ(c->get_UnitData()->unitTableID(), 1);
    }
    // A count of 0 still makes one.
    EXPECT_EQ(Copies(h, 0.f, 5.f).size(), 1u);
}

TEST_F(CopyTest, ACopyCountsItsLifeOnlyInTheFightAndFallsWithItsOwner) {
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* h = reg().make_HeroUnit(hero, {}, {}, 0, false, false);
    ASSERT_NE(h, nullptr);
    BattleManager::instance().battleState = BattleState::MoveBattle;  // between waves
    std::vector<ComponentController*> copies = Copies(h, 2.f, 2.f);
    ASSERT_EQ(copies.size(), 2u);
    Frames(30);
    ASSERT_NE(Life(copies[0]), nullptr);
    // One second passed between waves and the full 2 s are left: the life stands still outside the
    // fight.
    EXPECT_FLOAT_EQ(Life(copies[0])->runTime(), 2.f);
    BattleManager::instance().battleState = BattleState::Battle;
    Frames(30);
    // Thirty fighting frames take about 1 s off the 2 s. The tolerance of two frames leaves room
    // for the frame in which counting starts.
    EXPECT_NEAR(Life(copies[0])->runTime(), 1.f + kStep, 2 * kStep);
    // Walks the registry's list anew on each call instead of using `copies`, since a copy that has
    // been freed would leave a dangling pointer there.
    auto liveCopies = [&] {
        int n = 0;
        for (const auto& u : reg().heroUnitList)
            if (u.get() != h && u->get_AIState() != AIState::DIE && u->get_AIState() != AIState::TombStone) ++n;
        return n;
    };
    EXPECT_EQ(liveCopies(), 2);
    // The owner lies as a tomb stone: both copies die on their next running frame.
    h->set_AIState(AIState::TombStone);
    ASSERT_EQ(h->get_AIState(), AIState::TombStone);
    Frames(1);
    EXPECT_EQ(liveCopies(), 0);
}

// A copy is freed once it lies as a tomb stone: a unit still aiming at it from a state that does not
// look at its target (here a knock-back) aims at nothing, instead of at freed memory.
TEST_F(CopyTest, AFreedCopyIsNoLongerAimedAt) {
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    ComponentController* h = reg().make_HeroUnit(hero, {}, {}, 0, false, false);
    ASSERT_NE(h, nullptr);
    BattleManager::instance().battleState = BattleState::Battle;
    std::vector<ComponentController*> copies = Copies(h, 1.f, 0.5f);
    ASSERT_EQ(copies.size(), 1u);
    h->set_AIState(AIState::KnockBack);
    h->aiComponent()->set_TargetUnit(copies[0]);
    // Taken with the copy already filed, so `filed - 1` below means that exactly one unit left the
    // list.
    const size_t filed = reg().heroUnitList.size();
    // Ninety frames are 3 s, enough for the 0.5 s life, the death and the freeing that follows the
    // tomb stone.
    Frames(90);
    // Stops the test if the copy is still there, as the target check would then say nothing about
    // a freed unit. From here on copies[0] dangles and must not be read.
    ASSERT_EQ(reg().heroUnitList.size(), filed - 1) << "the copy was not freed";
    EXPECT_EQ(h->aiComponent()->get_TargetUnit(), nullptr);
}
