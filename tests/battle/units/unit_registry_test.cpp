// The unit registry: filing by side, the frame walk with its removal of finished summons, the
// roots under the HUD's in-game root, and the release back to the pool.
#include "UnitBuildFixture.h"

#include <functional>

#include "battle/flow/GameUIControl.h"
#include "ui/UIManager.h"

namespace {

// Runs a callback in its unit's frame.
class FrameHook : public ComponentBase {
public:
    explicit FrameHook(ComponentController* owner) : ComponentBase(owner) { m_ComponentType = ComponentType::InGameComponent; }
    void Update() override {
        ++frames;
        if (onUpdate) onUpdate();
    }
    void init() override {}
    void destroy() override {}
    void InitRound() override {}
    std::function<void()> onUpdate;
    int frames = 0;
};

class UnitRegistryTest : public UnitBuildFixture {
protected:
    UnitManager& reg() { return UnitManager::instance(); }
    static FrameHook* Hook(ComponentController* u) {
        auto h = std::make_unique<FrameHook>(u);
        FrameHook* raw = h.get();
        u->add_Component(ComponentType::InGameComponent, std::move(h));
        return raw;
    }
};

TEST_F(UnitRegistryTest, FinishedSummonsLeaveInTheirOwnFrameWhileFallenHeroesStay) {
    UnitData* hero = MakeRecord(1);
    UnitData* summonData = MakeRecord(2);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, summonData, monster}));
    ComponentController* h = reg().make_HeroUnit(hero, {}, {}, 0, false, false);
    ComponentController* foe = reg().make_MonUnit(monster, {}, {}, 0, false, false);
    ASSERT_TRUE(h && foe);
    ComponentController* summon = reg().make_SummonUnit(h, summonData, {}, {}, 5.f);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->unitOwnerType(), UNIT_OWNER::SummonUnit);
    EXPECT_EQ(summon->summonOwner(), h);
    ASSERT_EQ(reg().heroUnitList.size(), 2u);
    auto* life = summon->get_Component<SummonTimeComponent>(ComponentType::SummonTimeComponent);
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->summonTime(), 5.f);

    h->aiComponent()->set_AIState(AIState::TombStone);
    FrameHook* hook = Hook(summon);
    hook->onUpdate = [summon] { summon->aiComponent()->set_AIState(AIState::TombStone); };
    eng::Object* summonModel = summon->get_Obj();
    reg().Update_Hero();
    ASSERT_EQ(reg().heroUnitList.size(), 1u);
    EXPECT_EQ(reg().heroUnitList[0].get(), h);
    EXPECT_EQ(summonModel->transform().parent(), UnitPoolManager::instance().m_Trans);
    EXPECT_EQ(reg().get_TombStoneUnit(TeamType::Hero), h);
    EXPECT_EQ(reg().get_TombStoneUnit(TeamType::Monster), nullptr);
}

TEST_F(UnitRegistryTest, UnitsWithTheirFlagClearAreSkippedAndNewOnesRunFromTheNextFrame) {
    UnitData* hero = MakeRecord(1);
    UnitData* summonData = MakeRecord(2);
    ASSERT_TRUE(LoadPool({hero, summonData}));
    ComponentController* waiting = reg().make_HeroUnit(hero, {}, {}, 0, false, false);
    ComponentController* maker = reg().make_HeroUnit(hero, {}, {}, 1, false, false);
    ASSERT_TRUE(waiting && maker);
    waiting->m_bUpdateOn = false;
    waiting->aiComponent()->set_AIState(AIState::TombStone);
    FrameHook* waitHook = Hook(waiting);
    FrameHook* makeHook = Hook(maker);
    ComponentController* made = nullptr;
    FrameHook* madeHook = nullptr;
    makeHook->onUpdate = [&] {
        if (made) return;
        made = reg().make_SummonUnit(maker, summonData, {}, {}, 0.f);
        if (made) madeHook = Hook(made);
    };
    reg().Update_Hero();
    ASSERT_NE(madeHook, nullptr);
    EXPECT_EQ(madeHook->frames, 0);
    EXPECT_EQ(waitHook->frames, 0);
    EXPECT_EQ(reg().heroUnitList.size(), 3u);
    reg().Update_Hero();
    EXPECT_EQ(madeHook->frames, 1);
    EXPECT_EQ(makeHook->frames, 2);
    EXPECT_EQ(waitHook->frames, 0);
    EXPECT_FALSE(made->check_Component(ComponentType::SummonTimeComponent));  // no life time given
}

TEST_F(UnitRegistryTest, RootsLiveUnderTheInGameRootAndAreMadeAgainWhenItIsGone) {
    GameUIControl* hud = UIManager::instance().GameUiCont();
    ASSERT_NE(hud, nullptr);
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    reg().init_UnitManager();
    ASSERT_TRUE(reg().heroObj && reg().monsterObj && reg().noTouchMonObj);
    EXPECT_EQ(reg().heroObj->transform().parent(), &hud->m_InGameObj->transform());
    EXPECT_EQ(reg().noTouchMonObj->name(), "NoTouchMonster");
    EXPECT_EQ(hud->addInGameObj("Hero"), reg().heroObj.get());
    ComponentController* untouchable = reg().make_MonUnit(monster, {}, {}, 0, 3, true, false);
    ASSERT_NE(untouchable, nullptr);
    EXPECT_EQ(reg().noTouchMonList.size(), 1u);
    EXPECT_TRUE(reg().monUnitList.empty());
    EXPECT_EQ(untouchable->guildUnitListIndex(), 3);
    EXPECT_EQ(untouchable->get_Obj()->transform().parent(), reg().noTouchMonParent());
    ASSERT_NE(reg().make_HeroUnit(hero, {}, {}, 0, false, false), nullptr);

    eng::Object::DestroyImmediate(hud->m_InGameObj.get());
    eng::Transform* parent = reg().heroParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(reg().heroUnitList.empty());
    EXPECT_TRUE(reg().noTouchMonList.empty());
    EXPECT_EQ(parent->object()->name(), "Hero");
    EXPECT_EQ(parent->parent(), &hud->m_InGameObj->transform());
}

}  // namespace
