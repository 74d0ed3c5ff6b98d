// The tap-boss field played through its screen: taps with criticals and kills, drops that fly,
// the heroes' rhythm, the kill claim and its reward falling to the result, the next boss or the
// all-clear, the slot locks, the buttons that wait for their states and the ways out.
#include "modes/free_company/CompanyField.h"

#include <nlohmann/json.hpp>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/units/UnitManager.h"
#include "data/text/TextData.h"
#include "engine/Random.h"
#include "battle/flow/CastleManager.h"
#include "modes/free_company/screens/UI_FreeCompanyResult.h"
#include "battle/flow/map/MapInfo.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "platform/Log.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using companyjson::Boss;
using companyjson::EnterReply;
using companyjson::RewardReply;
using K = UI_InfoType;

// Adds what the tests below read from the screens, and the shortcut through a kill claim. Bosses
// are fought from entry 1 of the list, which is why the replies here open with a filler entry 0.
class CompanyPlay : public CompanyField {
protected:
    // Max stands for "no screen at all", so comparing Top() with a real screen type is safe to
    // write even when nothing is open.
    static K Top() { return UI().NowUiBase() ? UI().NowUiBase()->uiInfoType() : K::Max; }
    static std::string Text(const eng::Ref<tk::TextMesh>& label) { return label ? label->text() : std::string(); }
    // The field up to the kill reply: the boss felled, its claim answered with `log`.
    void KillAndClaim(const std::vector<std::vector<int64_t>>& log) {
        // Nothing is tapped here: the caller must have entered with a boss that is already dead. A
        // failing ASSERT leaves only this helper, so the caller runs on and fails at its own next
        // check.
        ASSERT_TRUE(RunUntil([] { return M().freeCompanyState() == S::SendFreeCompanyReward; }, 120));
        ASSERT_EQ(net.nextPending()->type, NetRequest::FreCmyRwd);
        // The gold total of 5,000,012,999 does not fit in 32 bits, so the reply also exercises the
        // wide path of the player's points.
        ASSERT_TRUE(net.deliverNext(RewardReply(log, {{"3", {{"0", 5000012999LL}}}})));
    }
};

// A tap deals half the summed strength: (60 + 40) / 2 = 50, and a critical 50 x 50 = 2500. Hero 2
// stands in a slot that is still locked at the fixture's level 14, yet its 40 counts.
TEST_F(CompanyPlay, TapsDealHalfTheStrengthCriticalsFiftyTimesAndAKillOnlyWhatWasLeft) {
    Heroes({{1, 60}, {2, 40}});
    Enter(EnterReply({{0, 10, 10}, {1, 10000, 10000}, {2, 30, 5000}}, {1, 2}));
    eng::Random::instance().ScriptNext({1, 6});  // a critical roll, then a plain one
    TapBoss();
    TapBoss();
    EXPECT_EQ(Lines("company: hit tap"), (std::vector<std::string>{"company: hit tap 2500 crit", "company: hit tap 50"}));
    // Boss, list entry, label and running tap total must agree after both taps: 2500 + 50 = 2550
    // dealt, 7450 left.
    EXPECT_EQ(M().monsterCon().hp(), 10000 - 2550);
    EXPECT_EQ(M().selectFreeCompanyData()->currentHp(), 7450) << "the entry follows the boss";
    EXPECT_EQ(Text(Screen()->m_BossHpText), "7450");
    EXPECT_EQ(M().totalTapDamage(), 2550.0);

    // A boss with 30 left: a tap of 50 kills it and counts 30.
    M().freeCompanyList()[1].bGetItem(true);
    // Entry 1 was marked as taken and entry 2 is now picked by hand, which swaps the boss without
    // a kill or a claim. The new model loads over the following frames, so the test waits for it
    // before tapping.
    M().selectFreeCompanyData(2);
    M().reset_Boss();
    ASSERT_TRUE(RunUntil([] { return M().monsterCon().bLoadCom(); }, 60));
    lines.clear();
    eng::Random::instance().ScriptNext({50});
    TapBoss();
    EXPECT_EQ(Lines("company: hit tap"), std::vector<std::string>{"company: hit tap 30"});
    // The total runs on across the change of boss and takes the capped hit: 2550 + 30 = 2580.
    EXPECT_EQ(M().totalTapDamage(), 2580.0);
    EXPECT_TRUE(M().monsterCon().bDie());
}

// Half of 1 is 0 in whole numbers, and fifty times 0 is still 0, so no roll has to be scripted.
// Such a tap leaves no hit line at all, rather than a hit of 0.
TEST_F(CompanyPlay, ACompanyOfStrengthOneTapsForNothing) {
    Heroes({{1, 1}});
    Enter(EnterReply({{0, 10, 10}, {1, 500, 500}}, {1}));
    TapBoss();
    EXPECT_TRUE(Lines("company: hit tap").empty());
    EXPECT_EQ(M().monsterCon().hp(), 500);
    EXPECT_EQ(M().totalTapDamage(), 0.0);
}

TEST_F(CompanyPlay, ADropLyingOverTheBossFliesAndTheSameTapHitsTheBoss) {
    Heroes({{1, 100}});
    Enter(EnterReply({{0, 10, 10}, {1, 9000, 9000}}, {1}));
    FreeCompanyWaitItemData wait;
    wait.m_nGradeNum = 1;
    wait.m_ItemData = GetItemData(MoneyType::EtcIt, 65, 1, -1);
    M().itemManager().make_FreeCompanyDropItem(wait);
    ASSERT_EQ(M().itemManager().itemList().size(), 1u);
    // Borrowed from the list, which owns the drop. The pointer must not be used once the drop has
    // been collected and the list is empty.
    FreeCompanyItemCon* drop = M().itemManager().itemList().front().get();
    // Skips the fall: End is the state of a drop lying on the ground. Its position is then set to
    // the very point TapBoss touches, so that one tap covers both drop and boss.
    drop->set_State(FreeCompanyItemCon::State::End);
    drop->object()->transform().setPosition({0.f, 12.f, 0.f});
    eng::Random::instance().ScriptNext({50});
    TapBoss();
    EXPECT_EQ(drop->getState(), FreeCompanyItemCon::State::MoveUI);
    // The drop does not swallow the touch: the boss still loses 100 / 2 = 50, with 50 scripted as
    // a plain roll.
    EXPECT_EQ(M().monsterCon().hp(), 9000 - 50);
    ASSERT_TRUE(RunUntil([] { return M().itemManager().itemList().empty(); }, 90)) << "collected at the icon";
    EXPECT_EQ(M().itemManager().collectedCount(), 1);
}

// The test counts in frames at 30 a second: 0.6 s is 18 frames and 3 s is 90. Five slots 18 frames
// apart fill the cycle exactly, so slot 0 swings 72 frames after slot 4 and slot 4 follows again
// at 90.
TEST_F(CompanyPlay, HeroesSwingFromSlotFourOnSixTenthsApartThenEveryThreeSeconds) {
    // The last slot opens at level 50, so the fixture's level 14 would keep some of the five
    // locked.
    UserMain::instance().playerLv(60);
    Heroes({{1, 30}, {2, 30}, {3, 30}, {4, 30}, {5, 30}});
    // The models in beforehand, so the five heroes stand in one frame and their rhythm starts
    // together.
    for (int32_t id = 1; id <= 5; ++id) AssetManager::instance().LoadUnit(std::to_string(id * 10));
    ASSERT_TRUE(RunUntil([] {
        for (int32_t id = 1; id <= 5; ++id) {
            AssetDataPtr a = AssetManager::instance().getAssetData(std::to_string(id * 10));
            if (!a || !a->bLoadCom()) return false;
        }
        return true;
    }, 120));
    Enter(EnterReply({{0, 10, 10}, {1, 900000, 900000}}, {1, 2, 3, 4, 5}));
    std::vector<std::pair<int, int>> swings;  // (frame, slot)
    for (int frame = 1; frame <= 200; ++frame) {
        // States are taken before the step and compared after it, so a swing counts once, in the
        // frame where the hero enters ATTACK, and not again while the clip plays on.
        std::vector<AniState> before;
        for (auto& hero : M().heroConList()) before.push_back(hero->aniState());
        Step(1);
        for (size_t i = 0; i < M().heroConList().size(); ++i)
            if (M().heroConList()[i]->aniState() == AniState::ATTACK && before[i] != AniState::ATTACK)
                swings.emplace_back(frame, int(i));
    }
    // Also guards the indexing below, which reads as far as swings[5].
    ASSERT_GE(swings.size(), 7u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(swings[size_t(k)].second, 4 - k);
    for (int k = 1; k < 5; ++k) EXPECT_NEAR(swings[size_t(k)].first - swings[size_t(k - 1)].first, 18, 1) << k;
    EXPECT_EQ(swings[5].second, 4) << "slot 4 again, 3 s after its first swing";
    EXPECT_NEAR(swings[5].first - swings[0].first, 90, 1);
    // Each swing's hit lands once, 8 x 30 = 240 a hero.
    const auto hits = Lines("company: hit slot");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), "company: hit slot 4 240");
    EXPECT_EQ(M().get_HeroAttack(), 5 * 240);
    // One hit of 240 every 3 s is 80 a second for each hero, 400 for the five.
    EXPECT_FLOAT_EQ(M().get_HeroDPS(), 5 * 80.f);
}

TEST_F(CompanyPlay, ABossDeadOnEntryIsClaimedOnceAndItsRewardFallsToTheResult) {
    Heroes({{1, 100}});
    Enter(EnterReply({{0, 10, 10}, {1, 0, 3000}, {2, 4000, 5000}}, {1}));
    // The boss enters with 0 hit points, so the claim must come without any tap.
    ASSERT_TRUE(RunUntil([] { return M().freeCompanyState() == S::SendFreeCompanyReward; }, 5)) << "seen dead at once";
    Step(60);  // the death clip goes on ending: still one claim
    ASSERT_EQ(Requests(NetRequest::FreCmyRwd), 1u);
    EXPECT_EQ(Payload(*net.nextPending(), "LstIdx"), "1");
    EXPECT_EQ(Payload(*net.nextPending(), "Reward"), "true");
    // The log rows arrive as grades 1, 3, 4 and in no order the result relies on; the result below
    // lists them from the highest down. The totals map carries the player's new gold balance, not
    // the amount won.
    ASSERT_TRUE(net.deliverNext(RewardReply({{1, 35, 65, 2}, {3, 35, 3, 1}, {4, 35, 17, 3}}, {{"3", {{"0", 5000012999LL}}}})));
    EXPECT_EQ(M().freeCompanyState(), S::DropItem);
    EXPECT_TRUE(M().freeCompanyList()[1].bGetItem());
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 5000012999LL);
    EXPECT_EQ(M().freeCompanyList()[1].dropItemList().size(), 3u);
    // The gold of 12,999 as eleven coins and three boxes, one a frame.
    Step(3);
    EXPECT_EQ(M().itemManager().itemList().size(), 3u);
    ASSERT_TRUE(RunUntil([] { return Top() == K::FreeCompanyResultUI; }, 90));
    // Eleven coins and three boxes make 14, and all of them are out by the time the result opens.
    EXPECT_EQ(M().itemManager().itemList().size(), 14u);
    auto* result = dynamic_cast<UI_FreeCompanyResult*>(UI().NowUiBase());
    ASSERT_NE(result, nullptr);
    std::vector<int32_t> grades;
    for (const auto& row : result->rows()) grades.push_back(row->grade());
    EXPECT_EQ(grades, (std::vector<int32_t>{4, 3, 1}));
    // The label shows the gold of this boss, while the balance checked above is the server's
    // total.
    EXPECT_EQ(Text(result->m_GetGoldNumText), "12999");

    // Under the result the drops stay on the ground.
    Step(150);
    // A long wait shows that the drops do not fly off by themselves: all 14 still lie there until
    // the result is confirmed.
    size_t lying = 0;
    for (const auto& ref : M().itemManager().itemList()) lying += ref->getState() == FreeCompanyItemCon::State::End;
    EXPECT_EQ(lying, 14u);

    // OK: the next boss at its entry's hit points; the drops then fly in.
    ASSERT_TRUE(Tap(ui::ObjectOf(result->m_GetItemBtn)));
    EXPECT_EQ(M().freeCompanyState(), S::FreeCompanyBattle);
    EXPECT_EQ(M().selectFreeCompanyData()->freeCompayIndex(), 2);
    ASSERT_TRUE(RunUntil([] { return M().monsterCon().bLoadCom(); }, 60));
    // 4000 is the HP of entry 2, not its MaxHP of 5000: a boss wounded earlier comes back wounded.
    EXPECT_EQ(M().monsterCon().hp(), 4000);
    EXPECT_EQ(Text(Screen()->m_BossHpText), "4000");
    ASSERT_TRUE(RunUntil([] { return M().itemManager().itemList().empty(); }, 200));
    EXPECT_EQ(M().itemManager().collectedCount(), 14);
}

// Two rounds through one field. Grades 2, 5, 0, 3 show as 5, 3, 2, with the fourth cut, and an
// empty log still opens a result, with no rows. Entry 1 is the last boss, so confirming ends in
// the all-clear both times.
TEST_F(CompanyPlay, TheResultShowsTheThreeHighestGradesOrNoneAndItsLastOkClearsTheSeries) {
    Heroes({{1, 100}});
    struct Case {
        std::vector<std::vector<int64_t>> log;
        std::vector<int32_t> rows;
    };
    const std::vector<Case> cases = {
        {{{2, 35, 65, 1}, {5, 35, 3, 1}, {0, 35, 2, 1}, {3, 35, 17, 1}}, {5, 3, 2}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        Enter(EnterReply({{0, 10, 10}, {1, 0, 3000}}, {1}));
        KillAndClaim(c.log);
        ASSERT_TRUE(RunUntil([] { return Top() == K::FreeCompanyResultUI; }, 120));
        auto* result = dynamic_cast<UI_FreeCompanyResult*>(UI().NowUiBase());
        std::vector<int32_t> grades;
        for (const auto& row : result->rows()) grades.push_back(row->grade());
        EXPECT_EQ(grades, c.rows);
        Back();  // the device back key confirms the result
        EXPECT_EQ(M().freeCompanyState(), S::AllClear) << "the last boss: all clear";
        Step(2);
        // Slots without a hero are in the list too and have no pose to check.
        for (auto& hero : M().heroConList())
            if (hero->unitData()) { EXPECT_EQ(hero->aniState(), AniState::WIN); }
        EXPECT_TRUE(ui::Shown(Screen()->m_AllClearObj));
        EXPECT_FALSE(ui::Shown(Screen()->m_LeftCountObj));
        Screen()->BackBtnUI();
        ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::Menu; }, 10));
        // Drops whatever requests are left, so that the next round's nextPending() is its own
        // claim.
        net.clear();
    }
}

TEST_F(CompanyPlay, ABigKillsResultShowsTheIconsInViewAtOnceAndTheRestWithinAFewFrames) {
    Heroes({{1, 100}});
    Enter(EnterReply({{0, 10, 10}, {1, 0, 3000}}, {1}));
    std::vector<std::vector<int64_t>> log;
    // All 40 items share grade 2 and so land in one row. Their ids run from 100 to 139, which lets
    // the loop below tell the icons apart and check their order.
    for (int64_t i = 0; i < 40; ++i) log.push_back({2, 35, 100 + i, 1 + i});
    KillAndClaim(log);
    ASSERT_TRUE(RunUntil([] { return Top() == K::FreeCompanyResultUI; }, 120));
    auto* result = dynamic_cast<UI_FreeCompanyResult*>(UI().NowUiBase());
    ASSERT_EQ(result->rows().size(), 1u);
    FreeCompanyGetItemListObj* row = result->rows()[0].get();
    EXPECT_EQ(row->itemIcons().size(), 5u) << "the row's view holds five";
    // The height is worked out from the 40 items, not from the five icons made so far: 70 x 40 +
    // 10 = 2810. The scroll range therefore does not jump as the others appear.
    EXPECT_FLOAT_EQ(row->m_ScrollArea->contentHeight, 70.f * 40 + 10.f) << "scrolled as far as the whole row from the start";
    Step(3);
    ASSERT_EQ(row->itemIcons().size(), 40u);
    for (size_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        Item_IconObj* icon = row->itemIcons()[i].get();
        // The icons stand 100 apart from -180 on, so icon 39 is at 3720. Those made later must
        // continue the line exactly where the first five left off.
        EXPECT_EQ(icon->transform().localPosition(), (eng::Vector3{-180.f + 100.f * float(i), 0.f, 0.f}));
        EXPECT_EQ(icon->tableID(), int32_t(100 + i));
    }
    // Confirmed before the row filled: nothing is left to make.
    Back();
    EXPECT_EQ(M().freeCompanyState(), S::AllClear);
    Step(3);
}

TEST_F(CompanyPlay, EnteringAfterTheLastRewardShowsTheAllClearWithTheWinPose) {
    Heroes({{1, 100}});
    // Both bosses are dead and already taken, so there is none left to select and the field goes
    // straight to the all-clear without passing through a claim.
    Enter(EnterReply({{0, 10, 10}, {1, 0, 3000, true}, {2, 0, 5000, true}}, {1}));
    EXPECT_EQ(M().freeCompanyState(), S::AllClear);
    Step(30);
    EXPECT_EQ(M().heroConList()[0]->aniState(), AniState::WIN);
    EXPECT_EQ(Requests(NetRequest::FreCmyRwd), 0u) << "a claimed boss is never claimed again";
    EXPECT_FALSE(ui::Shown(Screen()->m_ResetBossBtn));
}

TEST_F(CompanyPlay, BackLeavesOnlyFromTheFieldWithTheTapReportAndAfterARefusedClaim) {
    Heroes({{1, 100}});
    Enter(EnterReply({{0, 10, 10}, {1, 0, 3000}, {2, 5000, 5000}}, {1}));
    ASSERT_TRUE(RunUntil([] { return M().freeCompanyState() == S::SendFreeCompanyReward; }, 5));
    // The totals map is empty here, and the reply is still accepted: the map has to be present,
    // not filled.
    ASSERT_TRUE(net.deliverNext(RewardReply({{1, 35, 65, 1}})));
    ASSERT_EQ(M().freeCompanyState(), S::DropItem);
    // Calls the screen's own back handler, once in each state, to show that it changes nothing
    // until the result has been confirmed.
    Screen()->BackBtnUI();
    EXPECT_EQ(M().freeCompanyState(), S::DropItem) << "back waits out the drops";
    ASSERT_TRUE(RunUntil([] { return M().freeCompanyState() == S::ShowResult; }, 90));
    Screen()->BackBtnUI();
    EXPECT_EQ(M().freeCompanyState(), S::ShowResult) << "and the result";
    EXPECT_EQ(Top(), K::FreeCompanyResultUI);
    Back();
    ASSERT_EQ(M().freeCompanyState(), S::FreeCompanyBattle);

    // No tap since the claim: the report carries 0.
    Back();
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    ASSERT_EQ(net.nextPending()->type, NetRequest::FreCmyRwd);
    EXPECT_EQ(Payload(*net.nextPending(), "LstIdx"), "2");
    // The claim and the tap report share one request type and differ in this flag: "true" claims a
    // kill, "false" only reports damage. The damage is sent as text with one decimal, even for
    // zero.
    EXPECT_EQ(Payload(*net.nextPending(), "Reward"), "false");
    EXPECT_EQ(Payload(*net.nextPending(), "TapDmg"), "0.0");
    EXPECT_EQ(M().freeCompanyState(), S::ReleaseFreeCompany);
    // The report is never answered. Left pending, it would be the request that failNext hits
    // below, in place of the claim.
    net.clear();

    // A claim the server refuses: back then leaves the field, and the next entry claims again.
    Enter(EnterReply({{0, 10, 10}, {1, 0, 3000}}, {1}));
    ASSERT_TRUE(RunUntil([] { return M().freeCompanyState() == S::SendFreeCompanyReward; }, 5));
    ASSERT_TRUE(net.failNext(JsonValue{{"ResultCode", 7}}));
    Back();
    EXPECT_EQ(M().freeCompanyState(), S::ReleaseFreeCompany);
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    // A refused claim leaves the entry untaken, which is what allows it to be claimed on another
    // entry.
    EXPECT_FALSE(M().freeCompanyList()[1].bGetItem());
}

// A reply with ResultCode 0 but no UserInfo must change nothing: the state stays and the boss
// stays unclaimed, so the claim can be repeated. An overlong log, by contrast, is accepted and cut
// to kMaxLogRows.
TEST_F(CompanyPlay, ARewardReplyWithoutItsListsIsRefusedAndLongLogsCut) {
    Heroes({{1, 100}});
    Enter(EnterReply({{0, 10, 10}, {1, 0, 3000}, {2, 10, 10}}, {1}));
    ASSERT_TRUE(RunUntil([] { return M().freeCompanyState() == S::SendFreeCompanyReward; }, 5));
    platform::LogCapture log;
    JsonValue bad = RewardReply({{1, 35, 65, 1}});
    bad.erase("UserInfo");
    ASSERT_TRUE(net.deliverNext(bad));
    EXPECT_EQ(M().freeCompanyState(), S::SendFreeCompanyReward);
    EXPECT_FALSE(M().freeCompanyList()[1].bGetItem());
    EXPECT_TRUE(log.containsSubstr("refused"));

    // The claim sent again; its reply of 300 drops keeps 256.
    std::vector<std::vector<int64_t>> rows(300, {9, 35, 65, 1});
    // Setting the state it is already in sends the claim once more, which gives deliverNext a
    // request to answer. The log is cleared so that the messages checked below come from the
    // second reply.
    M().set_FreeCompanyState(S::SendFreeCompanyReward);
    log.clear();
    ASSERT_TRUE(net.deliverNext(RewardReply(rows)));
    EXPECT_EQ(M().freeCompanyState(), S::DropItem);
    EXPECT_EQ(M().rewardItemList().size(), FreeCompanyManager_2::kMaxLogRows);
    // All the rows carry the same unknown grade, so after the fallback a single key holds them.
    ASSERT_EQ(M().resultItemDic().size(), 1u);
    EXPECT_EQ(M().resultItemDic().begin()->first, 0) << "grade 9 drops as grade 0";
    EXPECT_TRUE(log.containsSubstr("box grade 9"));
    EXPECT_TRUE(log.containsSubstr("dropped"));
}

TEST_F(CompanyPlay, WithoutHeroesThePerSecondFigureIsTheTapsAloneAndNoKillTimeIsKept) {
    Enter(EnterReply({{0, 10, 10}, {1, 5000, 5000}}, {}));
    // 40 frames are a little over one second, enough for a per-second figure to have been worked
    // out. With no heroes and no taps it is 0, and no kill time can be derived from it.
    Step(40);
    EXPECT_EQ(Text(Screen()->m_DpsTextNum), "0");
    EXPECT_EQ(UserMain::instance().freeCompanyComTime(), eng::DateTime::MinValue);
    EXPECT_EQ(Text(Screen()->m_LeftTimeText), "00:00:00") << "the time-left label keeps its text";
}

TEST_F(CompanyPlay, ALockedSlotShowsItsOpeningLevelEvenWithAHero) {
    // Sets the template the locked slots fill in, so that the expected "Lv.20" and "Lv.50" do not
    // depend on the loaded texts.
    TextData::TownText.set(14, "Lv.{0}");
    Heroes({{1, 100}, {2, 70}});
    Enter(EnterReply({{0, 10, 10}, {1, 5000, 5000}}, {1, 2}));
    const auto& slots = Screen()->ingameUnitList();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_FALSE(slots[0]->locked());
    // An open slot shows its hero's strength in the same label where a locked one shows its level.
    // Slot 1 has a hero too, but at level 14 the lock wins: no icon, and a disabled button.
    EXPECT_EQ(slots[0]->m_InfoText->text(), "100");
    EXPECT_TRUE(slots[1]->locked());
    EXPECT_EQ(slots[1]->m_InfoText->text(), "Lv.20");
    EXPECT_FALSE(ui::Shown(slots[1]->m_UnitIcon));
    EXPECT_FALSE(slots[1]->m_Btn->enabled());
    EXPECT_TRUE(slots[2]->locked());
    EXPECT_TRUE(slots[3]->locked()) << "the added rows lock slot 3 at 40";
    EXPECT_EQ(slots[4]->m_InfoText->text(), "Lv.50");
    // The open slot's touch opens the hero choice.
    ASSERT_TRUE(Tap(ui::ObjectOf(slots[0]->m_Btn)));
    EXPECT_EQ(Top(), K::SelectFreeCompanyHero);
}

TEST_F(CompanyPlay, RerollAndHistoryOpenOnlyInTheirStates) {
    Heroes({{1, 100}});
    Enter(EnterReply({{0, 10, 10}, {1, 5000, 5000}}, {1}));
    // forceState puts the mode in a state without playing up to it. While drops fall, neither
    // button may open anything, so the field stays the top screen after both calls.
    M().forceState(S::DropItem);
    Screen()->BossResetBtnUI();
    Screen()->GetItemBtnUI();
    EXPECT_EQ(Top(), K::InGameFreeCompanyUI_2);
    M().forceState(S::AllClear);
    Screen()->BossResetBtnUI();
    EXPECT_EQ(Top(), K::InGameFreeCompanyUI_2) << "no reroll after the series";
    Screen()->GetItemBtnUI();
    EXPECT_EQ(Top(), K::FreeCompanyGetItemUI);
    // Closes the history again, so that the last check starts with the field on top.
    UI().release_UI();
    M().forceState(S::FreeCompanyBattle);
    Screen()->BossResetBtnUI();
    EXPECT_EQ(Top(), K::FreeCompanyBossResetUI);
}

// With no entry there is no selected boss, so Enter waits only for the heroes. The mode still
// reports the battle state, and taps, hero swings and leaving must all cope with a boss that does
// not exist.
TEST_F(CompanyPlay, AnEmptyListLeavesAnEmptyFieldWithInertTapsAndBackLeavesWithoutAReport) {
    Heroes({{1, 100}});
    Enter(EnterReply({}, {1}));
    EXPECT_EQ(M().freeCompanyState(), S::FreeCompanyBattle);
    EXPECT_EQ(M().monsterCon().obj(), nullptr);
    TapBoss();
    // 120 frames are 4 s, longer than the heroes' 3 s cycle, so the check covers their hits as
    // well as the tap.
    Step(120);
    EXPECT_TRUE(Lines("company: hit").empty());
    Back();
    EXPECT_EQ(M().freeCompanyState(), S::ReleaseFreeCompany);
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Requests(NetRequest::FreCmyRwd), 0u);
}

TEST_F(CompanyPlay, TheLobbysBuildingEntersTheFieldAndAQuitReportsTheTaps) {
    Heroes({{1, 100}});
    UserMain::instance().m_NormalStageIndex = 69;
    UserMain::instance().m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
    LobbyUI3* lobby = Lobby();
    auto* pos = CastleManager::instance().get_mapObj()->GetComponent<DungeonMapPosData>();
    // Goes in through the lobby instead of Enter: the touch sends the entry request, and
    // delivering its reply is enough to start the field.
    lobby->TouchUIObj(pos->DungeonObjPos[size_t(DungeonMapType::Warden)].get());
    ASSERT_NE(net.nextPending(), nullptr);
    ASSERT_EQ(net.nextPending()->type, NetRequest::FreCmyEnter);
    ASSERT_TRUE(net.deliverNext(EnterReply({{0, 10, 10}, {1, 5000, 5000}}, {1})));
    ASSERT_TRUE(RunUntil([] { return Standing(); }, 600));
    EXPECT_EQ(Main::instance().mainState, MainState::FreeCompany);
    EXPECT_EQ(Top(), K::InGameFreeCompanyUI_2);
    eng::Random::instance().ScriptNext({50});
    TapBoss();
    // The application's quit reaches the field through the shell, which tells its top screen once.
    Main::instance().ApplicationQuit();
    // The second quit must not send a second report; the count of one below covers both calls.
    Main::instance().ApplicationQuit();
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
    // Main is a singleton, so the flag is put back by hand before the test goes on.
    Main::instance().applicationQuitRequested = false;
    ASSERT_EQ(Requests(NetRequest::FreCmyRwd), 1u);
    ASSERT_EQ(net.nextPending()->type, NetRequest::FreCmyRwd);
    EXPECT_EQ(Payload(*net.nextPending(), "Reward"), "false");
    EXPECT_EQ(Payload(*net.nextPending(), "TapDmg"), "50.0");
    // The tap of 50 has been handed over with the report, so the running total starts again from
    // 0.
    EXPECT_EQ(M().totalTapDamage(), 0.0);
}

TEST_F(CompanyPlay, AQuitOverAnotherScreenOrAnEmptyFieldReportsNothing) {
    Heroes({{1, 100}});
    // The lobby on top: nothing of the mode is told.
    Main::instance().ApplicationQuit();
    Main::instance().applicationQuitRequested = false;
    EXPECT_EQ(Requests(NetRequest::FreCmyRwd), 0u);
    // An empty list: the field has no boss to report against.
    Enter(EnterReply({}, {1}));
    ASSERT_EQ(Top(), K::InGameFreeCompanyUI_2);
    Main::instance().ApplicationQuit();
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
    Main::instance().applicationQuitRequested = false;
    EXPECT_EQ(Requests(NetRequest::FreCmyRwd), 0u);
}

}  // namespace
