// The loot of a stage battle: the hits' numbers over the units they strike, the drops of the
// monsters felled (gold counted on the HUD at the kill, boxes that pop out and rest), the boxes'
// flight to the HUD when a round is won, a lost stage's boxes left on the ground, and the release.
// The fights are decided by the test: a hero's blow fells each monster through the real damage
// and death path.
#include "battle/stage/PlayedStage.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/TimeManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/FloatingNumbers.h"
#include "battle/flow/hud/InGameItemControl.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/units/DamageData.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TempDir.h"
#include "toolkit/TextMesh.h"

namespace {
using S = BattleState;
using BoxState = InGameItemControl::State;

class StageLoot : public PlayedStage {
protected:
    void SetUp() override {
        PlayedStage::SetUp();
        SeatParty({1, 2, 3, 5, 7}, 10, {}, true);
    }
    static InGameItemManager& Loot() { return InGameItemManager::instance(); }

    // Stage 69 set up and played to its first fight; its first monster also drops `extra` of item 55.
    void StartStage69(int32_t extra = 3) {
        SelectStage(69);
        StageManager::instance().waveMonList[0][0]->dropEtcDic.set(55, extra);
        GameData::battlePartyList = {1, 2, 3, 5, 7};
        BM().set_BattleState(S::LoadUnit);
        for (int i = 0; i < 30 * 60 && BM().battleState != S::Battle; ++i) Frame();
        ASSERT_EQ(BM().battleState, S::Battle);
    }

    // The active damage numbers, each once.
    static std::vector<DamageNumControl*> ActiveNumbers() {
        std::vector<DamageNumControl*> out;
        for (auto& r : EffectManager::instance().m_DamageNumList)
            if (DamageNumControl* d = r.get(); d && d->object()->activeSelf()) out.push_back(d);
        return out;
    }

    struct Blow {
        eng::Vector3 at;       // where the monster stood
        int32_t hpBefore = 0;  // what the blow took
        DamageNumControl* number = nullptr;
        eng::Vector3 numberAt;  // where its number showed
    };
    // A hero's sure, lethal blow on the monster, through the damage pipeline and its death; then
    // the fallen unit lies as a tombstone.
    static Blow Fell(ComponentController* monster) {
        ComponentController* hero = nullptr;
        for (const auto& h : Units().heroUnitList)
            if (h->check_UnitLive()) hero = h.get();
        EXPECT_NE(hero, nullptr);
        Blow b{monster->get_Pos(), monster->get_UnitHpInt(), nullptr, {}};
        const std::vector<DamageNumControl*> before = ActiveNumbers();
        SubDamageData sure;
        sure.adAvoidPer = 10000.f;
        monster->set_Damage(
            DamageData(hero, 1000000, 0, false, false, sure, std::string(), 1, DamageData::DamageType::True, 0, false));
        for (DamageNumControl* d : ActiveNumbers())
            if (std::find(before.begin(), before.end(), d) == before.end()) {
                b.number = d;
                b.numberAt = d->transform().position();
            }
        // Its side's count drops once: by the unit's own tombstone step where that counts it, else here.
        const int32_t count = BM().m_nEnemyTeamCount;
        if (monster->get_AIState() != AIState::TombStone) monster->set_AIState(AIState::TombStone, monster->get_Pos());
        if (BM().m_nEnemyTeamCount == count) BM().setUnitDie(monster->get_TeamType(), false);
        return b;
    }
    // The live boxes that came from a monster standing at the point.
    static std::vector<InGameItemControl*> BoxesFrom(const eng::Vector3& at) {
        std::vector<InGameItemControl*> out;
        for (const auto& r : Loot().itemList())
            if (InGameItemControl* b = r.get(); b && b->m_UnitPos == at) out.push_back(b);
        return out;
    }
    static std::string HudText(const char* path) {
        InGameUI* ui = Hud().inGameUI();
        eng::Object* o = ui ? ui->object()->Find(path) : nullptr;
        auto* t = o ? o->GetComponent<tk::TextMesh>() : nullptr;
        return t ? std::string(t->text()) : "<none>";
    }
};

}  // namespace

TEST_F(StageLoot, EachBlowShowsItsNumberOverTheMonsterAndItsDropsBecomeGoldAndBoxes) {
    StartStage69();
    ASSERT_EQ(Units().monUnitList.size(), 5u);
    EXPECT_EQ(Loot().goldNum(), 0);
    EXPECT_TRUE(Loot().itemList().empty());

    // The first monster: gold 100 and three of item 55.
    ComponentController* first = Units().monUnitList[0].get();
    const Blow blow = Fell(first);
    ASSERT_NE(blow.number, nullptr);
    EXPECT_GE(blow.number->amount, blow.hpBefore);  // the blow's damage
    EXPECT_LT(std::abs(blow.numberAt.x - blow.at.x), 3.f);  // over the unit it struck
    EXPECT_LT(std::abs(blow.numberAt.z - blow.at.z), 3.f);
    EXPECT_GT(blow.numberAt.y, blow.at.y);

    // Gold: no box, counted on the HUD from the kill over half a second.
    EXPECT_EQ(Loot().goldNum(), 100);
    const std::vector<InGameItemControl*> boxes = BoxesFrom(blow.at);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(Loot().itemList().size(), 3u);
    for (InGameItemControl* b : boxes) {
        EXPECT_EQ(b->itemData().itemIconType(), MoneyType::EtcIt);
        EXPECT_EQ(b->itemData().itemID(), 55);
        EXPECT_EQ(b->itemData().itemCount(), 1);
    }
    std::vector<std::string> gold;
    for (int i = 0; i < 15; ++i) {  // 0.5 s
        Frame();
        gold.push_back(HudText("TopUI/GoldNum"));
    }
    EXPECT_NE(gold[6], "100");
    EXPECT_NE(gold[6], "0");
    EXPECT_EQ(gold.back(), "100");
    // Each box has slid 15 to 21 units from where the monster stood, in the drop clip's 0.5 s
    // (done on the frame after, strictly past its end).
    for (InGameItemControl* b : boxes) EXPECT_EQ(b->get_State(), BoxState::Drop);
    Frame();
    Frame();
    for (InGameItemControl* b : boxes) {
        EXPECT_NE(b->get_State(), BoxState::Drop);
        const eng::Vector3 p = b->transform().position();
        const float d = std::hypot(p.x - blow.at.x, p.z - blow.at.z);
        EXPECT_GE(d, 15.f - 1e-3f);
        EXPECT_LE(d, 21.f + 1e-3f);
        EXPECT_NEAR(d, std::round(d), 1e-3f);
    }
    for (int i = 0; i < 20; ++i) Frame();
    for (InGameItemControl* b : boxes) {
        EXPECT_EQ(b->get_State(), BoxState::End);
        EXPECT_EQ(b->transform().localScale(), eng::Vector3(3.f, 3.f, 3.f));
    }

    // The third monster drops one promotion material: one box, no gold.
    const Blow third = Fell(Units().monUnitList[2].get());
    ASSERT_NE(third.number, nullptr);
    EXPECT_GE(third.number->amount, third.hpBefore);
    EXPECT_EQ(Loot().goldNum(), 100);
    const std::vector<InGameItemControl*> one = BoxesFrom(third.at);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->itemData().itemIconType(), MoneyType::PmtMtr);
    EXPECT_EQ(one[0]->itemData().itemID(), 7);
    EXPECT_EQ(Loot().boxNum(), 0);  // boxes count when they reach the HUD
}

TEST_F(StageLoot, AWonRoundFliesEveryBoxToTheHudWhereEachCountsAndTheNextBattleStartsAtZero) {
    StartStage69();
    // Round 1: four boxes (three of item 55, one promotion material) and gold 100 + 110 + 130 + 140.
    // The first two fall early, so the first monster's boxes rest; the last three fall together,
    // which ends the round while the promotion material's box is still sliding.
    ASSERT_EQ(Units().monUnitList.size(), 5u);
    std::vector<ComponentController*> monsters;
    for (const auto& m : Units().monUnitList) monsters.push_back(m.get());
    Fell(monsters[0]);
    Fell(monsters[1]);
    for (int i = 0; i < 40; ++i) Frame();  // the slide and the wobble: a second
    for (size_t i = 2; i < monsters.size(); ++i) Fell(monsters[i]);
    std::vector<eng::Ref<InGameItemControl>> boxes(Loot().itemList().begin(), Loot().itemList().end());
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0]->get_State(), BoxState::End);
    EXPECT_EQ(boxes[3]->get_State(), BoxState::Drop);
    EXPECT_EQ(Loot().goldNum(), 480);
    int frames = 0;
    while (BM().battleState == S::Battle && frames++ < 60) Frame();
    ASSERT_EQ(BM().battleState, S::WaitResult);
    for (const auto& r : boxes) {
        ASSERT_TRUE(r);
        EXPECT_EQ(r->get_State(), BoxState::MoveUI);
    }
    for (int i = 0; i < 30 && !Loot().itemList().empty(); ++i) Frame();
    EXPECT_TRUE(Loot().itemList().empty());
    for (const auto& r : boxes) EXPECT_FALSE(r);
    EXPECT_EQ(Loot().boxNum(), 4);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(HudText("TopUI/ItemNum"), "4");
    EXPECT_EQ(HudText("TopUI/GoldNum"), "480");

    // Released with the battle; the next battle's counters start at 0.
    BM().set_BattleState(S::ReleaseBattle);
    EXPECT_FALSE(Loot().hasItemTemplate());
    StartStage69();
    EXPECT_EQ(Loot().goldNum(), 0);
    EXPECT_EQ(Loot().boxNum(), 0);
    EXPECT_EQ(Loot().aniGoldNum(), 0);
    EXPECT_TRUE(Loot().hasItemTemplate());
}

TEST_F(StageLoot, ALostStageLeavesItsBoxesOnTheGroundAndTheReleaseTakesThem) {
    StartStage69();
    const Blow first = Fell(Units().monUnitList[0].get());
    Fell(Units().monUnitList[2].get());
    ASSERT_EQ(Loot().itemList().size(), 4u);
    std::vector<eng::Ref<InGameItemControl>> boxes(Loot().itemList().begin(), Loot().itemList().end());
    EXPECT_EQ(Loot().goldNum(), 100);
    for (int i = 0; i < 30 && BM().battleState == S::Battle; ++i) {
        Frame();
        if (i == 20) KillAll(Units().heroUnitList);
    }
    for (int i = 0; i < 30 * 10 && BM().battleState != S::Lose; ++i) Frame();
    ASSERT_EQ(BM().battleState, S::Lose);
    for (int i = 0; i < 30; ++i) Frame();
    // Gold counted at the kill even so; the boxes rest where they slid, never counted.
    EXPECT_EQ(HudText("TopUI/GoldNum"), "100");
    EXPECT_EQ(Loot().boxNum(), 0);
    EXPECT_EQ(HudText("TopUI/ItemNum"), "0");
    for (const auto& r : boxes) {
        ASSERT_TRUE(r);
        EXPECT_EQ(r->get_State(), BoxState::End);
    }
    EXPECT_EQ(BoxesFrom(first.at).size(), 3u);
    BM().set_BattleState(S::ReleaseBattle);
    Frame();
    for (const auto& r : boxes) EXPECT_FALSE(r);
    EXPECT_TRUE(Loot().itemList().empty());
}

TEST_F(StageLoot, TenThousandPiecesFlyAsAtMostTheBoundedBoxesAndTheHudCountsEveryPiece) {
    StartStage69(10000);
    std::vector<ComponentController*> monsters;
    for (const auto& m : Units().monUnitList) monsters.push_back(m.get());
    ASSERT_EQ(monsters.size(), 5u);
    const Blow first = Fell(monsters[0]);
    const std::vector<InGameItemControl*> boxes = BoxesFrom(first.at);
    EXPECT_EQ(boxes.size(), size_t(InGameItemManager::kMaxBoxesPerDeath));
    int64_t carried = 0;
    for (InGameItemControl* b : boxes) carried += b->itemData().itemCount();
    EXPECT_EQ(carried, 10000);
    for (size_t i = 1; i < monsters.size(); ++i) Fell(monsters[i]);
    EXPECT_EQ(Loot().itemList().size(), size_t(InGameItemManager::kMaxBoxesPerDeath) + 1);  // and one promotion material
    for (int i = 0; i < 200 && BM().battleState == S::Battle; ++i) Frame();
    ASSERT_EQ(BM().battleState, S::WaitResult);
    // They leave one after another, kMoveWaitStep apart.
    for (int i = 0; i < 300 && !Loot().itemList().empty(); ++i) Frame();
    EXPECT_TRUE(Loot().itemList().empty());
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(Loot().boxNum(), 10001);
    EXPECT_EQ(HudText("TopUI/ItemNum"), "10001");
}

TEST_F(StageLoot, TheHudsCountersHoldAtTheTopOfTheIntRange) {
    StartStage69();
    for (int i = 0; i < 2; ++i) {
        Loot().add_Gold(2147483647);
        Loot().add_Box(2147483647);
    }
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(Loot().goldNum(), 2147483647);
    EXPECT_EQ(Loot().boxNum(), 2147483647);
    EXPECT_EQ(HudText("TopUI/GoldNum"), "2147483647");
}
