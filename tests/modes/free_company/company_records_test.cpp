// The tap-boss mode's records and rules without the field: the boss list from the entry reply
// (the current boss, the caps, the refusals, a grade out of range), the drop history, the coin
// split of the gold, the swing timing of a hero's attack record and the boss's damage and clips.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "battle/units/UnitAttackData.h"
#include "data/context/GameContext.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/free_company/CompanyJson.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "platform/Log.h"

namespace {

using companyjson::Boss;
using companyjson::EnterReply;
using S = FreeCompanyState;

// Checks the mode's rules by calling its classes directly, without a field or screens. Entry
// replies built as JSON go into the shared manager, and its lists, current boss and times are read
// back. The tests of coins, swings, damage and clips build their objects by hand, set the fields
// they need and pass the time to Update themselves. Because the manager is reached through one
// instance, the game context is renewed before and after each test.
class CompanyRecords : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
    static FreeCompanyManager_2& M() { return FreeCompanyManager_2::instance(); }
    static int32_t Current() {
        const FreeCompanyData* d = M().selectFreeCompanyData();
        // No boss reads as -1, an index that the replies here don't use, so the empty list fits
        // into the same table of cases.
        return d ? d->freeCompayIndex() : -1;
    }
};

TEST_F(CompanyRecords, TheCurrentBossIsTheFirstUnclaimedFromIndexOneElseTheLast) {
    struct Case {
        std::vector<Boss> list;
        int32_t current;
    };
    // Entry 0 is unclaimed in the first three cases and still passed over. In the first, boss 1 is
    // claimed, so the search from index 1 stops at 2 and leaves 3 alone.
    const std::vector<Case> cases = {
        {{{0, 10, 10}, {1, 10, 10, true}, {2, 10, 10}, {3, 10, 10}}, 2},
        {{{0, 10, 10}, {1, 10, 10}, {2, 10, 10}}, 1},
        {{{0, 10, 10}, {1, 10, 10, true}, {2, 10, 10, true}}, 2},  // all claimed: the last
        {{{0, 10, 10}}, 0},                                         // a list of one: the candidate
        {{}, -1},                                                   // none: no boss at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.size());
        // One manager takes the cases in turn, so each reply has to replace the list before it.
        // The empty list is accepted too, unlike a reply that lacks the list.
        ASSERT_TRUE(M().Receive_FreeCompanyEnter(EnterReply(c.list, {1, 2})));
        EXPECT_EQ(Current(), c.current);
    }
    EXPECT_EQ(M().freeCompanyUnitList(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(M().resetTimeData(), M().checkTimeData);
}

TEST_F(CompanyRecords, AnEntryFieldsScalarsBoxesAndHistoryAndMergesLaterDrops) {
    // The values are index, HP, maximum HP, whether it is claimed, grade, monster index and gold.
    // The reroll count, boxes and history are added to the row by hand.
    JsonValue row = companyjson::Entry({4, 120, 300, true, 3, 2571, 777});
    row["MonRsCnt"] = 2;
    row["DrEtcItLst"] = JsonValue::array({JsonValue::array({3, 2}), JsonValue::array({5, 1})});
    row["DrItLst"] = JsonValue::array({JsonValue::array({35, 65, 2}), JsonValue::array({3, 0, 500})});
    FreeCompanyData d(row);
    EXPECT_EQ(d.freeCompayIndex(), 4);
    EXPECT_EQ(d.monGradeNum(), 3);
    EXPECT_EQ(d.currentHp(), 120);
    EXPECT_EQ(d.maxHp(), 300);
    EXPECT_EQ(d.monIndex(), 2571);
    EXPECT_EQ(d.monResetCount(), 2);
    EXPECT_EQ(d.getGoldNum(), 777);
    EXPECT_TRUE(d.bGetItem());
    ASSERT_EQ(d.freeCompanyBoxInfoList().size(), 2u);
    EXPECT_EQ(d.freeCompanyBoxInfoList()[1].boxGrade(), 5);
    // A drop whose type and id are already in the history raises that row's count, here 2 + 3 = 5.
    // The next one has a new id, so it is appended as the third row.
    d.add_DropItemHisData(MoneyType::EtcIt, 65, 3);
    d.add_DropItemHisData(MoneyType::EtcIt, 66, 1);
    ASSERT_EQ(d.dropItemList().size(), 3u);
    EXPECT_EQ(d.dropItemList()[0].itemCount(), 5);
    EXPECT_EQ(d.dropItemList()[2].itemID(), 66);
}

TEST_F(CompanyRecords, RepliesThatLackAListAreRefusedAndLongListsCut) {
    // A good reply comes first, with two bosses and hero 3, so that there is something which the
    // refused ones could damage.
    ASSERT_TRUE(M().Receive_FreeCompanyEnter(EnterReply({{0, 10, 10}, {1, 50, 50}}, {3})));
    platform::LogCapture log;
    JsonValue noHeroes = EnterReply({{0, 1, 1}}, {});
    noHeroes.erase("MonLst");
    JsonValue noBoxes = EnterReply({{0, 1, 1}, {1, 1, 1}}, {});
    // Just one row lacks its boxes, while row 0 is complete; the whole reply is refused all the
    // same.
    noBoxes["FreCmyLst"][1].erase("DrEtcItLst");
    JsonValue noList = EnterReply({}, {});
    noList.erase("FreCmyLst");
    for (const JsonValue& bad : {noHeroes, noBoxes, noList}) {
        EXPECT_FALSE(M().Receive_FreeCompanyEnter(bad));
        EXPECT_EQ(M().freeCompanyList().size(), 2u) << "the list stays";
        EXPECT_EQ(Current(), 1);
        EXPECT_EQ(M().freeCompanyUnitList(), std::vector<int32_t>{3});
    }
    // Three replies were refused and three warnings logged, so a refusal neither stays silent nor
    // repeats itself.
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 3u);

    std::vector<Boss> many;
    for (int32_t i = 0; i < 70; ++i) many.push_back({i, 5, 5});
    log.clear();
    // Both lists are too long here, 70 bosses and 7 heroes. They are cut to the limit of the
    // entries and to 5 heroes, and the reply still counts as accepted.
    ASSERT_TRUE(M().Receive_FreeCompanyEnter(EnterReply(many, {1, 2, 3, 4, 5, 6, 7})));
    EXPECT_EQ(M().freeCompanyList().size(), FreeCompanyManager_2::kMaxEntries);
    EXPECT_EQ(M().freeCompanyUnitList().size(), 5u);
    EXPECT_TRUE(log.containsSubstr("dropped"));
}

TEST_F(CompanyRecords, AGradeOutsideTheBoxRowsIsKeptAsGradeZeroWithALogLine) {
    platform::LogCapture log;
    ASSERT_TRUE(M().Receive_FreeCompanyEnter(EnterReply({{0, 1, 1}, {1, 9, 9, false, 9}}, {})));
    // The boss stays in the list and remains the current one; just its grade 9 is replaced by 0.
    EXPECT_EQ(M().selectFreeCompanyData()->monGradeNum(), 0);
    EXPECT_TRUE(log.containsSubstr("boss grade 9"));
}

TEST_F(CompanyRecords, TheBadgeLightsOnceItsTimeHasCome) {
    EXPECT_FALSE(M().check_FreeCompanyAlarm()) << "no time: no badge";
    // The badge compares this time with the present, so five minutes ahead keeps it dark and one
    // second past lights it.
    M().checkTimeData = TimeManager::GameNow() + eng::TimeSpan::FromMinutes(5);
    EXPECT_FALSE(M().check_FreeCompanyAlarm());
    M().checkTimeData = TimeManager::GameNow() - eng::TimeSpan::FromSeconds(1);
    EXPECT_TRUE(M().check_FreeCompanyAlarm());
}

TEST_F(CompanyRecords, TheGoldFallsAsCoinsThatAddUpToIt) {
    struct Case {
        int32_t gold;
        int32_t coins, each, rest;
    };
    // The share is rounded down and the remainder falls as one more coin. 12999 gives 10 coins of
    // 1299, which make 12990, and a rest of 9; 13000 gives 15 of 866 and a rest of 10; 100000
    // divides evenly and has no rest.
    const Case cases[] = {{12999, 10, 1299, 9}, {13000, 15, 866, 10}, {4999, 5, 999, 4}, {100000, 20, 5000, 0}};
    const std::map<int32_t, std::vector<GetItemData>> reward = {{2, {GetItemData(MoneyType::EtcIt, 65, 1, -1)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        FreeCompanyItemManager items;
        items.set_FreeCompanyResultDropItem(reward, c.gold, {}, {25.f, 0.f, 0.f}, 0.5f);
        const auto& queue = items.freeCompanyWaitItemList();
        // The queue holds the coins, then the rest if there is one, then the reward item. For
        // 12999 that is 10 + 1 + 1 = 12.
        ASSERT_EQ(queue.size(), size_t(c.coins + (c.rest ? 1 : 0) + 1));
        int64_t sum = 0;
        for (int32_t i = 0; i < c.coins; ++i) {
            EXPECT_EQ(queue[size_t(i)].itemData().itemCount(), c.each);
            sum += queue[size_t(i)].itemData().itemCount();
        }
        if (c.rest) sum += queue[size_t(c.coins)].itemData().itemCount();
        EXPECT_EQ(sum, c.gold);
        // The item comes last and takes its grade from the key of the reward map, 2.
        EXPECT_EQ(queue.back().gradeNum(), 2);
        EXPECT_EQ(queue.back().itemData().itemID(), 65);
    }
    FreeCompanyItemManager none;
    none.set_FreeCompanyResultDropItem({}, 12999, {}, {}, 0.5f);
    EXPECT_TRUE(none.freeCompanyWaitItemList().empty()) << "no items: not even the gold falls";
}

// A hero's model with its normal attack record and an attack clip of `clipSeconds`.
struct AttackModel {
    eng::Object* root = nullptr;
    AttackData* record = nullptr;
    // The record hangs below a child named "AttackData" of the model's root, and its list lives on
    // that child. Without hits, the swing has the single moment of attackFrame.
    explicit AttackModel(float clipSeconds, std::vector<float> hits = {}) {
        root = eng::Object::Create("Hero");
        root->AddComponent<eng::Animation>()->AddClip("Atk1", clipSeconds);
        eng::Object* holder = eng::Object::Create("AttackData", root);
        auto* list = holder->AddComponent<UnitAttackData>();
        record = eng::Object::Create("Atk_0", holder)->AddComponent<AttackData>();
        record->attackFrame = 12.f;
        record->readyEffectFrame = 6.f;
        if (!hits.empty()) {
            record->m_NNum.attackFrame = hits;
            // The pointer leads into the record itself, so the hit list stays valid as long as the
            // record does.
            record->m_pNNumAtk = &record->m_NNum;
        }
        list->m_pAtkDataList.push_back(record);
    }
    // The tests declare the model before the units and attacks that use it, so it is destroyed
    // after them.
    ~AttackModel() { eng::Object::DestroyImmediate(root); }
};

TEST_F(CompanyRecords, AHeroOfStrength100HitsFor800ThreeHitsSplitItAfterThePerSecondFigure) {
    AttackModel model(1.f, {6.f, 9.f, 12.f});
    FreeCompanyUnitController hero;
    hero.m_nAttackDamage = 800;
    hero.m_nTapDamage = 100;
    hero.m_fDPS = 800.f / 3.f;
    hero.m_Ani = model.root->GetComponent<eng::Animation>();
    FreeCompanyAttack attack;
    attack.init(&hero, model.root, 3.f);
    // The 800 are split over three hits and rounded down to 266. The figure per second was set
    // from the undivided damage and must not be divided again.
    EXPECT_EQ(hero.attackDamage(), 266);
    EXPECT_NEAR(hero.DPS(), 266.67f, 0.01f);
    ASSERT_EQ(attack.makeAttackEffectTime.size(), 3u);
    EXPECT_FLOAT_EQ(attack.makeAttackEffectTime[0], 6.f * 0.0333f);
    EXPECT_TRUE(attack.check_AvailableAttack()) << "the first swing may start at once";
}

TEST_F(CompanyRecords, AClipLongerThanTheIntervalIsSpedUpAndItsMomentsShrink) {
    struct Case {
        float clip;
        float speed;
    };
    // A clip of 4 seconds has to fit into an interval of 3, so it runs at 4/3 and its hit moves
    // from about 0.4 to 0.3 seconds. Shorter clips keep speed 1 and are not stretched.
    for (const Case c : {Case{4.f, 4.f / 3.f}, Case{2.f, 1.f}, Case{3.f, 1.f}}) {
        SCOPED_TRACE(c.clip);
        AttackModel model(c.clip);
        FreeCompanyUnitController hero;
        hero.m_Ani = model.root->GetComponent<eng::Animation>();
        FreeCompanyAttack attack;
        attack.init(&hero, model.root, 3.f);
        EXPECT_FLOAT_EQ(model.root->GetComponent<eng::Animation>()->state("Atk1")->speed, c.speed);
        ASSERT_EQ(attack.makeAttackEffectTime.size(), 1u);
        EXPECT_FLOAT_EQ(attack.makeAttackEffectTime[0], 12.f * 0.0333f / c.speed);
        EXPECT_FLOAT_EQ(attack.makeReadyEffectTime, 6.f * 0.0333f / c.speed);
    }
}

TEST_F(CompanyRecords, ASwingPassesOneHitMomentAFrameAndShowsWithoutDamageWhenNotReal) {
    AttackModel model(1.f, {1.f, 2.f, 3.f});
    FreeCompanyUnitController hero;
    hero.m_nAttackDamage = 300;
    hero.m_Ani = model.root->GetComponent<eng::Animation>();
    FreeCompanyUnitController& boss = FreeCompanyManager_2::instance().monsterCon();
    boss.m_bLoadCom = true;
    boss.m_nHp = boss.m_nMaxHp = 1000;
    FreeCompanyAttack attack;
    attack.init(&hero, model.root, 3.f);
    attack.set_Attack(true);
    // The moments lie at about 0.03, 0.07 and 0.1 seconds, so one second covers them all. A single
    // hit of 300 / 3 = 100 still lands, which leaves 900.
    attack.Update(1.f);  // every moment is due: one passes
    EXPECT_EQ(attack.nUseAttackCount, 1);
    EXPECT_EQ(boss.hp(), 900);
    // No time passes in these updates, yet the two hits still due land one at a time. The third
    // update finds none left, so the count stops at 3 and the HP at 700.
    attack.Update(0.f);
    attack.Update(0.f);
    attack.Update(0.f);
    EXPECT_EQ(attack.nUseAttackCount, 3);
    EXPECT_EQ(boss.hp(), 700);
    attack.reset();
    attack.set_Attack(false);
    for (int i = 0; i < 4; ++i) attack.Update(1.f);
    EXPECT_EQ(boss.hp(), 700) << "a swing shown for a tap deals nothing";
}

TEST_F(CompanyRecords, TheBossTakesWhatItHadLeftAndAHitToExactlyZeroKeepsItStanding) {
    FreeCompanyUnitController& boss = FreeCompanyManager_2::instance().monsterCon();
    boss.m_bLoadCom = true;
    boss.m_nHp = boss.m_nMaxHp = 50;
    // The result is the HP really taken, not the damage asked for. At exactly 0 the boss still
    // stands, and it takes one more hit to set bDie.
    EXPECT_EQ(boss.set_Damage(50), 50);
    EXPECT_EQ(boss.hp(), 0);
    EXPECT_FALSE(boss.bDie());
    EXPECT_EQ(boss.set_Damage(7), 0) << "the next hit kills it, worth nothing";
    EXPECT_TRUE(boss.bDie());
    EXPECT_EQ(boss.set_Damage(7), 0) << "a dead boss takes nothing";

    // The boss is revived by hand. This time the hit is larger than the HP left, so it counts for
    // 50 and kills at once.
    boss.m_bDie = false;
    boss.m_AniState = AniState::IDLE;
    boss.m_nHp = 50;
    EXPECT_EQ(boss.set_Damage(60), 50);
    EXPECT_EQ(boss.hp(), 0);
    EXPECT_EQ(boss.aniState(), AniState::DIE);
    boss.m_bLoadCom = false;
    boss.m_bDie = false;
    EXPECT_EQ(boss.set_Damage(10), 0) << "not loaded: no damage";
}

TEST_F(CompanyRecords, ClipRequestsFollowTheUnitsRules) {
    struct Case {
        AniState from, to;
        bool cancel;
        AniState after;
    };
    // Death gives way to nothing here, even with cancel set, and a knockdown is not broken by a
    // hit. Without cancel a hit does not restart itself, but a knockdown or an attack may replace
    // what runs.
    const Case cases[] = {
        {AniState::DIE, AniState::IDLE, true, AniState::DIE},
        {AniState::KnockDown, AniState::HIT, true, AniState::KnockDown},
        {AniState::HIT, AniState::HIT, false, AniState::HIT},
        {AniState::HIT, AniState::KnockDown, false, AniState::KnockDown},
        {AniState::IDLE, AniState::ATTACK, false, AniState::ATTACK},
    };
    for (const Case& c : cases) {
        FreeCompanyUnitController unit;
        unit.m_AniState = c.from;
        unit.m_fAniPlayTime = 5.f;
        unit.set_AniState(c.to, c.cancel);
        EXPECT_EQ(unit.aniState(), c.after) << int(c.from) << " -> " << int(c.to);
        // The state alone can't tell whether HIT on HIT was accepted, as it reads the same either
        // way. The play time does: it drops to 0 for a request that was taken and stays at 5
        // otherwise.
        const bool taken = c.after == c.to && !(c.from == c.to && !c.cancel);
        EXPECT_EQ(unit.aniPlayTime(), taken ? 0.f : 5.f);
    }
    FreeCompanyUnitController unit;
    unit.m_AniState = AniState::HIT;
    unit.m_fAniPlayTime = 5.f;
    unit.set_AniState(AniState::HIT, true);
    EXPECT_EQ(unit.aniPlayTime(), 0.f) << "a tap restarts the hit";
}

}  // namespace
