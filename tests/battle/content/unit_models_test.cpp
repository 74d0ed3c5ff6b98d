/*
 * Builds unit models out of the test data's unit bundles and checks that each has the parts that
 * battle code reaches for. The fixture loads fresh tables, points the expansion files at the test
 * data and registers the model templates, all of which must happen before a model can be built.
 * Build then fetches a bundle, runs the engine until the request is done and instantiates its main
 * asset. One test walks from unit rows to their models; the other runs frames on a single model to
 * watch its attack records change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/context/GameContext.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitEventHandler.h"
#include "data/tables/TableDataManager.h"
#include "engine/Animation.h"
#include "engine/BlobShadow.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TestData.h"

namespace {

struct UnitModels : ::testing::Test {
    // The context is emptied before the tables are loaded into it. If the loading fails, the
    // assertion leaves here and the test body does not run.
    void SetUp() override {
        GameContext::current().Fresh();
        ASSERT_TRUE(FixtureWorld::LoadFresh().ok);
        eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
        RegisterUnitModelTemplates();
    }
    void TearDown() override {
        FixtureWorld::Reset();
        GameContext::current().Fresh();
    }
    // The model of the asset, built from its bundle's first asset.
    static eng::Object* Build(int assetId, std::string& name) {
        // The request finishes while the engine runs, so frames are pumped, up to a limit, before
        // its bundle is read. A missing bundle, main asset or prefab gives null and leaves the
        // name as the caller had it.
        auto req = eng::BundleStore::instance().Fetch("file://" + eng::ExpansionFiles::mainPath() + "/unitdata/" +
                                                      std::to_string(assetId));
        eng::Engine::instance().RunUntil([&] { return req->isDone(); }, 10, 1.f / 30.f);
        if (!req->bundle()) return nullptr;
        const eng::BundleAsset* main = req->bundle()->mainAsset();
        if (!main || !main->prefab) return nullptr;
        name = main->name;
        return eng::InstantiateTemplate(*main->prefab, nullptr, req->bundle());
    }
};

}  // namespace

TEST_F(UnitModels, EveryHeroMonsterAndBossOfTheFixturesHasAFullModel) {
    // Four single ids and two ranges whose upper ends are left out, 128 to 143 and 256 to 263: 28
    // units in all.
    std::vector<int> units{1, 2, 5, 7};
    for (int id = 128; id < 144; ++id) units.push_back(id);
    for (int id = 256; id < 264; ++id) units.push_back(id);
    for (int unitId : units) {
        // Adds the unit's id to each failure below, as the checks themselves do not name it.
        SCOPED_TRACE(unitId);
        const UnitTableData* row = TableDataManager::instance().get_UnitTable(unitId);
        ASSERT_NE(row, nullptr);
        std::string name;
        eng::Object* m = Build(row->assetID, name);
        ASSERT_NE(m, nullptr) << row->assetID;
        EXPECT_EQ(m->name(), name);

        auto* capsule = m->GetComponent<eng::CharacterController>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_GT(capsule->radius, 0.f);
        auto* agent = m->GetComponent<eng::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        // Navigation and collision must agree on the unit's size, so a change to one radius has to
        // be made to the other.
        EXPECT_EQ(agent->radius, capsule->radius);
        EXPECT_NE(m->GetComponent<eng::BlobShadow>(), nullptr);

        auto* anim = m->GetComponent<eng::Animation>();
        ASSERT_NE(anim, nullptr);
        for (const char* clip : {"Idle", "Atk1", "Hit", "Die", "Run", "Skill1", "Atk_Skill1", "NoTouchDie"}) {
            // Asserted, not just expected, because the next line reads the clip's length through
            // this pointer.
            ASSERT_NE(anim->state(clip), nullptr) << clip;
            EXPECT_GT(anim->state(clip)->length, 0.f) << clip;
        }

        auto* view = m->GetComponent<UnitEventHandler>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->damageEffTrans, nullptr);
        EXPECT_EQ(view->damageEffTrans->object()->name(), "Damage_Eff");
        ASSERT_NE(view->hpBarTransform, nullptr);
        EXPECT_FALSE(view->m_bHpHide);
        ASSERT_NE(view->centerEffTrans, nullptr);
        ASSERT_NE(view->groundTrans, nullptr);
        ASSERT_NE(view->DamageTextTrans, nullptr);
        // Compares world heights: the HP bar has to stand above the body's centre.
        EXPECT_GT(view->hpBarTransform->position().y, view->centerEffTrans->position().y);

        auto* atk = m->GetComponent<UnitAttackData>();
        ASSERT_NE(atk, nullptr);
        ASSERT_GE(atk->m_pAtkDataList.size(), 2u);
        // Element 0 is the row's normal attack; the skills are found by their ids.
        EXPECT_EQ(atk->getNorAtkData()->skillID, row->normalAttackID);
        for (int32_t sk : row->aSkill) {
            // A skill id of zero or less marks an empty slot, which has no attack record.
            if (sk <= 0) continue;
            ASSERT_NE(atk->getSkillData(sk), nullptr) << sk;
            EXPECT_GT(atk->getSkillData(sk)->attackFrame, 0.f);
        }
        EXPECT_NE(atk->getNorAtkData()->atk_spwanPos, nullptr);
    }
}

TEST_F(UnitModels, AttackRecordsTurnSoundFramesIntoSecondsOnce) {
    std::string name;
    eng::Object* m = Build(10, name);
    ASSERT_NE(m, nullptr);
    auto* atk = m->GetComponent<UnitAttackData>();
    AttackData* normal = atk->getNorAtkData();
    // Read before any frame has run, while the value is still a frame number.
    ASSERT_EQ(normal->FxFrame, std::vector<float>{6.f});
    // Two frames, so that a conversion repeated each frame would show: once gives 6 × 0.0333 =
    // 0.1998, twice would give about 0.0067.
    eng::Engine::instance().RunFrames(2, 1.f / 30.f);
    EXPECT_FLOAT_EQ(normal->FxFrame[0], 6.f * 0.0333f);
    EXPECT_EQ(normal->m_aniState, AniState::ATTACK);
    AttackData* multi = atk->getSkillData(13);
    ASSERT_NE(multi, nullptr);
    ASSERT_NE(multi->m_pNNumAtk, nullptr);
    // The multi-hit frames stay frame numbers after the same two frames, unlike the sound frames.
    EXPECT_EQ(multi->m_pNNumAtk->attackFrame, (std::vector<float>{8, 14, 20}));
    AttackData* cast = atk->getSkillData(12);
    EXPECT_EQ(cast->readyEffectType, ReadyEffectType::BipadChildren);
    ASSERT_NE(cast->readyEffectPos, nullptr);
    EXPECT_EQ(cast->readyEffectPos->object()->name(), "Center");
    // The lookups treat the unknown differently: an unknown id gives index 0, which is also the
    // normal attack's index, an index out of range gives the normal attack's id, and only the
    // record lookup answers null.
    EXPECT_EQ(atk->getSkillIndex(12), 2);
    EXPECT_EQ(atk->getSkillIndex(999), 0);
    EXPECT_EQ(atk->getSkillID(99), atk->getNorAtkData()->skillID);
    EXPECT_EQ(atk->getSkillData(999), nullptr);
}
