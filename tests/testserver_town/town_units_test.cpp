// One room's unit stage of the plunder replay on its own, with the account's heroes as both
// sides' models and a fixed seed of the presentation stream: who falls and when, the death that
// beats the win, a side without units, the motion shares and the release of what was loaded.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetManager.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include <nlohmann/json.hpp>
#include "player/account/UserMain.h"
#include "social/town/screens/TownBattleUnitCon.h"
#include "testserver_town/TownFixture.h"

namespace {

using Mon = TownBattleMonState;
using Ani = TownBattleAniState;

class TownUnits : public TownE2E {
protected:
    void SetUp() override {
        TownE2E::SetUp();
        LogIn30();
        eng::Random::presentation().InitState(20261225);
    }
    void TearDown() override {
        for (const auto& ref : m_objects)
            if (eng::Object* o = ref.get()) eng::Object::Destroy(o);
        Step(1);
        TownE2E::TearDown();
    }
    static std::vector<const UnitData*> Heroes(std::initializer_list<int32_t> ids) {
        std::vector<const UnitData*> out;
        for (int32_t id : ids) out.push_back(UserMain::instance().get_UnitData(id));
        return out;
    }
    // An opponent's side in the other-player hero form, kept by the test.
    const std::vector<UnitData>* Enemies(const std::vector<int32_t>& ids) {
        auto side = std::make_unique<std::vector<UnitData>>();
        for (int32_t id : ids)
            side->emplace_back(JsonValue{{"MonIdx", id}, {"EvIdx", 1}, {"PmtRare", 1}, {"MonLv", 20}, {"TrdCnt", 0}, {"SkLv", {1, 1, 1, 1}}}, 0);
        m_sides.push_back(std::move(side));
        return m_sides.back().get();
    }
    // A stage with both sides loaded.
    TownBattleUnitCon* Loaded(const std::vector<UnitData>* enemies, std::vector<const UnitData*> heroes) {
        eng::Object* o = eng::Object::Create("Room");
        m_objects.emplace_back(o);
        auto* stage = o->AddComponent<TownBattleUnitCon>();
        stage->set_TownUnit(enemies, std::move(heroes), o);
        EXPECT_TRUE(RunUntil([stage] { return stage->bLoadCom(); }, 200));
        return stage;
    }
    static std::vector<UIUnit_TownBattleControl*> Units(const std::vector<eng::Ref<UIUnit_TownBattleControl>>& list) {
        std::vector<UIUnit_TownBattleControl*> out;
        for (const auto& r : list) out.push_back(r.get());
        return out;
    }
    std::vector<eng::Ref<eng::Object>> m_objects;
    std::vector<std::unique_ptr<std::vector<UnitData>>> m_sides;
};

TEST_F(TownUnits, ANoFightRoomLoadsAtOnceWithNoModels) {
    eng::Object* o = eng::Object::Create("Room");
    m_objects.emplace_back(o);
    auto* stage = o->AddComponent<TownBattleUnitCon>();
    stage->set_TownUnit(nullptr, Heroes({1, 2}), o);
    EXPECT_TRUE(stage->bLoadCom());
    Step(3);
    EXPECT_TRUE(stage->assetNameList().empty());
    EXPECT_TRUE(stage->heroTownBattleUnitCon().empty());
    EXPECT_TRUE(stage->enemyTownBattleUnitCon().empty());
}

TEST_F(TownUnits, TheWinnersLiveTheLosersFallByTheEnd) {
    struct Case {
        const char* name;
        TownBattleResult result;
        std::vector<int32_t> enemies, heroes;
    };
    const Case cases[] = {
        {"a win with one hero", TownBattleResult::Win, {3, 5, 6}, {1}},
        {"a loss against one opponent", TownBattleResult::Lose, {3}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const UnitData*> heroes;
        for (int32_t id : c.heroes) heroes.push_back(UserMain::instance().get_UnitData(id));
        TownBattleUnitCon* stage = Loaded(Enemies(c.enemies), heroes);
        ASSERT_EQ(stage->enemyTownBattleUnitCon().size(), c.enemies.size());
        ASSERT_EQ(stage->heroTownBattleUnitCon().size(), c.heroes.size());
        const bool won = c.result == TownBattleResult::Win;
        const auto winners = Units(won ? stage->heroTownBattleUnitCon() : stage->enemyTownBattleUnitCon());
        const auto losers = Units(won ? stage->enemyTownBattleUnitCon() : stage->heroTownBattleUnitCon());
        stage->set_BattleData(0.f, c.result, nullptr);
        ASSERT_TRUE(RunUntil([stage] { return stage->state() == TownBattleRoomState::Battle; }, 200));
        // One winner: k is 0, it never dies; one loser at exactly 3 s, the others within [2, 3].
        for (UIUnit_TownBattleControl* u : winners) EXPECT_GT(u->dieTime(), 1000.f);
        int atThree = 0;
        for (UIUnit_TownBattleControl* u : losers) {
            EXPECT_GE(u->dieTime(), 2.f);
            EXPECT_LE(u->dieTime(), 3.f);
            atThree += u->dieTime() == 3.f;
        }
        EXPECT_GE(atThree, 1);
        Step(int(3.f / kDt) + 2);
        for (UIUnit_TownBattleControl* u : winners) {
            EXPECT_EQ(u->get_State(), Mon::EndBattle);
            EXPECT_EQ(u->townBattleAniState(), Ani::Win);
        }
        for (UIUnit_TownBattleControl* u : losers) {
            if (u) {
                EXPECT_EQ(u->townBattleAniState(), Ani::Die);
            }
        }
        ASSERT_TRUE(RunUntil([stage] { return stage->state() == TownBattleRoomState::End; }, 60));
    }
}

TEST_F(TownUnits, ADieTimeEqualToTheEndDies) {
    TownBattleUnitCon* stage = Loaded(Enemies({3}), Heroes({1}));
    UIUnit_TownBattleControl* u = stage->enemyTownBattleUnitCon().at(0).get();
    ASSERT_NE(u, nullptr);
    u->set_State(Mon::Battle, 0.5f, 0.5f);
    Step(int(0.5f / kDt) + 2);
    EXPECT_EQ(u->get_State(), Mon::EndBattle);
    EXPECT_EQ(u->townBattleAniState(), Ani::Die);
}

TEST_F(TownUnits, ARoomLostWithNoOwnHeroesEndsWithoutAFault) {
    TownBattleUnitCon* stage = Loaded(Enemies({3, 5}), {});
    stage->set_BattleData(0.f, TownBattleResult::Lose, nullptr);
    ASSERT_TRUE(RunUntil([stage] { return stage->state() == TownBattleRoomState::MakeHero; }, 10));
    Step(1);
    EXPECT_EQ(stage->state(), TownBattleRoomState::Battle) << "nobody to wait for";
    for (UIUnit_TownBattleControl* u : Units(stage->enemyTownBattleUnitCon())) EXPECT_GE(u->dieTime(), 2.5f);
    ASSERT_TRUE(RunUntil([stage] { return stage->state() == TownBattleRoomState::End; }, 200));
}

TEST_F(TownUnits, HeroesRunInApartAndTheFightWaitsForTheLast) {
    TownBattleUnitCon* stage = Loaded(Enemies({3}), Heroes({1, 2, 3, 4, 5}));
    const auto heroes = Units(stage->heroTownBattleUnitCon());
    ASSERT_EQ(heroes.size(), 5u);
    stage->set_BattleData(0.f, TownBattleResult::Win, nullptr);
    for (UIUnit_TownBattleControl* u : heroes) EXPECT_FALSE(u->obj()->activeSelf()) << "hidden until it runs in";
    ASSERT_TRUE(RunUntil([stage] { return stage->state() == TownBattleRoomState::MakeHero; }, 10));
    EXPECT_FLOAT_EQ(heroes[4]->endTime(), 1.2f);
    Step(int(1.1f / kDt));
    EXPECT_FALSE(heroes[4]->obj()->activeSelf());
    EXPECT_TRUE(heroes[0]->obj()->activeSelf());
    Step(int(0.2f / kDt));
    EXPECT_TRUE(heroes[4]->obj()->activeSelf());
    EXPECT_EQ(stage->state(), TownBattleRoomState::MakeHero);
    ASSERT_TRUE(RunUntil([stage] { return stage->state() == TownBattleRoomState::Battle; }, 60));
    for (UIUnit_TownBattleControl* u : heroes) {
        EXPECT_EQ(u->obj()->transform().localPosition(), u->unitPos);
    }
}

TEST_F(TownUnits, MotionSharesFollowTheirOdds) {
    eng::Object* o = eng::Object::Create("Draws");
    m_objects.emplace_back(o);
    // Enough draws that 1 % is several standard deviations of each share.
    constexpr int kDraws = 100000, kFirstDraws = 40000;
    std::map<Ani, int> first, later;
    auto* repeated = o->AddComponent<UIUnit_TownBattleControl>();
    repeated->set_BattleRndUIState();  // the first motion spent
    for (int i = 0; i < kDraws; ++i) {
        repeated->set_BattleRndUIState();
        ++later[repeated->townBattleAniState()];
        ASSERT_GE(repeated->aniTime(), 0.3f);
        ASSERT_LE(repeated->aniTime(), 1.3f);
    }
    for (int i = 0; i < kFirstDraws; ++i) {
        eng::Object* one = eng::Object::Create("One");
        auto* u = one->AddComponent<UIUnit_TownBattleControl>();
        u->set_BattleRndUIState();
        ++first[u->townBattleAniState()];
        eng::Object::DestroyImmediate(one);
    }
    auto share = [](const std::map<Ani, int>& m, Ani a, int n) {
        const auto it = m.find(a);
        return it == m.end() ? 0.0 : double(it->second) / n;
    };
    EXPECT_NEAR(share(first, Ani::Attack, kFirstDraws), 0.81, 0.01);
    EXPECT_NEAR(share(first, Ani::Skill, kFirstDraws), 0.19, 0.01);
    EXPECT_NEAR(share(later, Ani::Attack, kDraws), 0.30, 0.01);
    EXPECT_NEAR(share(later, Ani::Skill, kDraws), 0.40, 0.01);
    EXPECT_NEAR(share(later, Ani::Hit, kDraws), 0.10, 0.01);
    EXPECT_NEAR(share(later, Ani::KnockBack, kDraws), 0.20, 0.01);
}

TEST_F(TownUnits, ReleaseGivesBackEveryRequest) {
    AssetManager& assets = AssetManager::instance();
    const std::string name = std::to_string(UserMain::instance().get_UnitData(3)->assetID());
    const int32_t before = assets.refCount(name);
    TownBattleUnitCon* stage = Loaded(Enemies({3}), Heroes({3}));
    EXPECT_EQ(stage->assetNameList(), (std::vector<std::string>{name, name})) << "asked twice, kept twice";
    EXPECT_EQ(assets.refCount(name), before + 2);
    stage->Release();
    EXPECT_TRUE(stage->assetNameList().empty());
    EXPECT_EQ(assets.refCount(name), before);
}

}  // namespace
