// Balances and server totals: which kinds store a total, the 64-bit and low-32-bit widths, the item
// kinds, and the pool rules of the three regenerating balances (with the clocks fixed).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "data/DefineClass.h"
#include "platform/Log.h"
#include "ui/PopUpManager.h"
#include "player/account/login/AccountWorld.h"

using namespace account_world;

namespace {

// Feeds server totals into the account through updateSeverPoint and the calls built on it, then
// reads the result back through the fields, playerPoint and the item counts. A call stores the
// total it is given as the new value, so the tests set the old balance, cap and base time first
// wherever a pool rule depends on them. The account, DefineClass::gWTTIME_MINITE and the pop-up
// manager are shared state that outlives a test body, which is why TearDown puts the latter two
// back. The pool tests also pin the clock through SetNow, so elapsed time is exact to the second.
class ServerTotals : public AccountTest {
protected:
    // One test sets the action-point period to 0 and another makes a balance check fail, which
    // leaves a kind in the pop-up manager. Both are undone here, before the base class takes down
    // the account world, so that the next test starts with a period of 3 minutes.
    void TearDown() override {
        DefineClass::gWTTIME_MINITE = 3;
        PopUpManager::instance().reset();
        AccountTest::TearDown();
    }
    // The date is always 25 December 2026, the same day as the base times in the cases, so elapsed
    // time is just the difference between the times of day.
    static void SetNow(int h, int mi, int s = 0) { eng::Clock::instance().setFixed(At(2026, 12, 25, h, mi, s)); }
};

TEST_F(ServerTotals, StoredKindsTakeTheTotal) {
    const MoneyType stored[] = {
        MoneyType::GoBell,         MoneyType::Gold,          MoneyType::ActPw,         MoneyType::SvBell,
        MoneyType::BlkCo,          MoneyType::RedCo,         MoneyType::WtBell,        MoneyType::RsWkDgnCnt,
        MoneyType::RsEquiDgnCnt,   MoneyType::DwTk,          MoneyType::DiaDwTk,       MoneyType::ClrTk,
        MoneyType::SkPo,           MoneyType::PdCnt,         MoneyType::RsTmTwrCnt,    MoneyType::AnySoStn,
        MoneyType::HnrCo,          MoneyType::AlchemyPowder, MoneyType::AlchemyBagSize, MoneyType::TranscendStone,
        MoneyType::ChallegeStone,  MoneyType::ChallegePortalReset, MoneyType::EternityStone,
    };
    UserMain& user = UserMain::instance();
    for (MoneyType kind : stored) {
        // A false result does not mean the total was refused: balance kinds return false and are
        // stored all the same. True is what the item kinds in a later test return.
        EXPECT_FALSE(user.updateSeverPoint(kind, 0, 37)) << static_cast<int>(kind);
        EXPECT_EQ(user.playerPoint(kind), 37) << static_cast<int>(kind);
    }
    user.updateSeverPoint(MoneyType::Gold, 5'000'000'000LL);
    // m_Gold holds the full 64-bit total, whereas the same number sent for GoBell below loses
    // 4,294,967,296 and leaves 705,032,704.
    EXPECT_EQ(user.m_Gold, 5'000'000'000LL);
    user.updateSeverPoint(MoneyType::GoBell, 5'000'000'000LL);
    EXPECT_EQ(user.m_GoBell, 705'032'704);  // the low 32 bits
    user.updateSeverPoint(MoneyType::HnrCo, -3);
    EXPECT_EQ(user.playerPoint(MoneyType::HnrCo), -3);  // widened with its sign
}

TEST_F(ServerTotals, KindsNotStoredChangeNothing) {
    FeedLogin();
    UserMain& user = UserMain::instance();
    // The dump is taken after the login data is in, so the comparison below covers filled balances
    // and inventories rather than an empty account.
    const std::string before = user.dump();
    for (MoneyType kind : {MoneyType::VIP_Point, MoneyType::PrmSelCnt, MoneyType::None, MoneyType::Cash,
                           MoneyType::Mon, MoneyType::Equip, MoneyType::Alchemy, MoneyType::LevelPackage,
                           MoneyType::MonthPay, static_cast<MoneyType>(17)}) {
        EXPECT_FALSE(user.updateSeverPoint(kind, 101, 999)) << static_cast<int>(kind);
    }
    EXPECT_EQ(user.dump(), before);
    // They still read as the balances they are, or 0.
    EXPECT_EQ(user.playerPoint(MoneyType::VIP_Point), 450);
    EXPECT_EQ(user.playerPoint(MoneyType::PrmSelCnt), 1);
    EXPECT_EQ(user.playerPoint(MoneyType::Mon), 0);
}

TEST_F(ServerTotals, ItemKindsUpdateTheirCounts) {
    FeedLogin();
    UserMain& user = UserMain::instance();
    EXPECT_TRUE(user.updateSeverPoint(MoneyType::SoStn, 7, 30));
    EXPECT_EQ(user.get_UnitPiece(7), 30);
    EXPECT_TRUE(user.updateSeverPoint(MoneyType::SoStn, 9, (int64_t{1} << 32) + 5));  // a new pieces-only hero
    // The total sent was 4,294,967,301. Piece counts keep the low 32 bits, which leaves 5.
    EXPECT_EQ(user.get_UnitPiece(9), 5);
    // Pieces alone do not make a hero owned, even though the entry for it now exists.
    EXPECT_FALSE(user.haveUnit(9));
    EXPECT_TRUE(user.updateSeverPoint(MoneyType::PmtMtr, 101, 40));
    EXPECT_TRUE(user.updateSeverPoint(MoneyType::MTRPMTMTR, 102, 9));  // the same inventory
    EXPECT_EQ(user.get_UpgradeUnitMatCount(101), 40);
    EXPECT_EQ(user.get_UpgradeUnitMatCount(102), 9);
    EXPECT_TRUE(user.updateSeverPoint(MoneyType::UpMtr, 17, 8));
    EXPECT_EQ(user.get_EquipmentMatCount(17), 8);
    EXPECT_FALSE(user.updateSeverPoint(MoneyType::EtcIt, 65, 2));  // stored, but not an item kind here
    // Here the false result and the stored count go together, so a caller cannot use the return
    // value to tell whether an EtcIt total was kept.
    EXPECT_EQ(user.get_EtcItemCount(65), 2);
    EXPECT_EQ(user.playerPoint(MoneyType::UpMtr), 0);  // item kinds have no balance

    // The count form passes only its own kinds on.
    user.set_UpdateItemCount(MoneyType::ClrTk, 0, 4);
    user.set_UpdateItemCount(MoneyType::GoBell, 0, 1);
    user.set_UpdateItemCount(GetItemData(MoneyType::HnrCo, 0, 77, -1));
    EXPECT_EQ(user.m_ClrTk, 4);
    // GoBell is not among the kinds set_UpdateItemCount passes on, so the 1 sent above is dropped
    // and the balance from the login data stays.
    EXPECT_EQ(user.m_GoBell, 480);
    EXPECT_EQ(user.m_HnrCo, 77);
}

TEST_F(ServerTotals, ActionPointsCreditWholePeriodsUpToTheCap) {
    UserMain& user = UserMain::instance();
    const struct {
        int minutes;  // game clock 10:mm
        int old;
        int64_t total;
        eng::DateTime base;  // expected base time afterwards
    } cases[] = {
        {7, 48, 40, At(2026, 12, 25, 10, 6, 0)},    // two periods credited
        {30, 48, 40, At(2026, 12, 25, 10, 6, 0)},   // ten elapsed, only two to the cap
        {2, 48, 40, At(2026, 12, 25, 10, 0, 0)},    // no whole period yet
        {7, 50, 49, At(2026, 12, 25, 10, 7, 0)},    // from full to below: restarts now
        {7, 50, 50, At(2026, 12, 25, 10, 0, 0)},    // stays full
        {7, 55, 60, At(2026, 12, 25, 10, 0, 0)},
    };
    // The period is 3 minutes. With 48 of 50 at 10:07, two whole periods fit and the base moves 6
    // minutes to 10:06; at 10:30 ten have passed, but the room for two again stops it at 10:06.
    // The credit shows in the base time alone: the stored balance is the total as sent.
    for (const auto& c : cases) {
        SetNow(10, c.minutes);
        user.m_MaxWtBellPoint = 50;
        // The old balance and base time must be set again in each round, because the update
        // overwrites the balance and may move the base, and the rule is decided from the values
        // held before the call.
        user.m_WtBell = c.old;
        user.WtBellatime = At(2026, 12, 25, 10, 0, 0);
        user.updateSeverPoint(MoneyType::WtBell, c.total);
        EXPECT_EQ(user.WtBellatime, c.base) << c.minutes << " " << c.old << " " << c.total;
        EXPECT_EQ(user.m_WtBell, c.total);
    }
    // A base time ahead of the clock earns nothing.
    SetNow(10, 0);
    // The cap is still 50 from the loop, so the pool has room. What stops the credit is the base
    // time lying 30 minutes after the clock.
    user.m_WtBell = 10;
    user.WtBellatime = At(2026, 12, 25, 10, 30, 0);
    user.updateSeverPoint(MoneyType::WtBell, 12);
    EXPECT_EQ(user.WtBellatime, At(2026, 12, 25, 10, 30, 0));
}

TEST_F(ServerTotals, AZeroPeriodCreditsNothingAndLogs) {
    // Seven minutes have passed and there is room for 40 points, so the zero period is the one
    // reason nothing is credited. The total of 20 must still be stored and the base time left
    // alone.
    DefineClass::gWTTIME_MINITE = 0;
    UserMain& user = UserMain::instance();
    SetNow(10, 7);
    user.m_MaxWtBellPoint = 50;
    user.m_WtBell = 10;
    user.WtBellatime = At(2026, 12, 25, 10, 0, 0);
    // The capture has to exist before the update, since the message is logged during that call.
    platform::LogCapture log;
    user.updateSeverPoint(MoneyType::WtBell, 20);
    EXPECT_EQ(user.m_WtBell, 20);
    EXPECT_EQ(user.WtBellatime, At(2026, 12, 25, 10, 0, 0));
    EXPECT_TRUE(log.containsSubstr("gWTTIME_MINITE is 0"));
}

TEST_F(ServerTotals, SkillAndPlunderPoolsMoveTheirBaseTimes) {
    UserMain& user = UserMain::instance();
    SetNow(10, 7);
    const eng::DateTime base = At(2026, 12, 25, 9, 0, 0);
    const struct {
        int old;
        int64_t total;
        bool restarts;
    } skill[] = {{20, 19, true}, {20, 20, false}, {25, 3, true}, {5, 3, false}, {5, 30, false}};
    // The base restarts at the clock only when the pool goes from full to below the cap of 20, as
    // 20 to 19 or 25 to 3 does. A pool that was already below keeps its base, even with 67 minutes
    // elapsed: unlike action points, no served periods are credited to it here.
    for (const auto& c : skill) {
        user.m_MaxSkPo = 20;
        user.m_SkPo = c.old;
        user.SkPoTime = base;
        user.updateSeverPoint(MoneyType::SkPo, c.total);
        EXPECT_EQ(user.SkPoTime, c.restarts ? At(2026, 12, 25, 10, 7, 0) : base) << c.old << " " << c.total;
        EXPECT_EQ(user.m_SkPo, c.total);
    }

    user.m_VIPLv = 2;
    ASSERT_NE(TableDataManager::instance().get_VIPTableData(2), nullptr);
    // The cap comes from the VIP row and not from a literal, so the cases follow the fixture
    // table. The check before it guards the pointer, and the one after it keeps cap - 1 above
    // zero.
    const int32_t cap = TableDataManager::instance().get_VIPTableData(2)->maxPldCnt();
    ASSERT_GT(cap, 1);
    // The balance is left to carry over from round to round, because this pool looks at the new
    // total alone: reaching or passing the cap stamps the base time, even when the pool was full
    // already.
    for (const auto& [total, stamped] : {std::pair{cap - 1, false}, std::pair{cap, true}, std::pair{cap + 4, true}}) {
        user.PdCntTime = base;
        user.updateSeverPoint(MoneyType::PdCnt, total);
        EXPECT_EQ(user.m_PdCnt, total);
        EXPECT_EQ(user.PdCntTime, stamped ? At(2026, 12, 25, 10, 7, 0) : base) << total;
    }
}

TEST_F(ServerTotals, ChecksAndAdditions) {
    UserMain& user = UserMain::instance();
    user.updateSeverPoint(MoneyType::RsWkDgnCnt, 5);
    // The balance of 5 would cover the 1 asked for, so false here means an unhandled kind and not
    // a shortage.
    EXPECT_FALSE(user.checkPlayerPoint(MoneyType::RsWkDgnCnt, 1));  // not a kind the check knows
    EXPECT_EQ(user.playerPoint(MoneyType::RsWkDgnCnt), 5);
    user.updateSeverPoint(MoneyType::Gold, 3'000'000'000LL);
    // Cut to 32 bits, 3,000,000,000 would turn negative and the check would fail.
    EXPECT_TRUE(user.checkPlayerPoint(MoneyType::Gold, 2'000'000'000));  // compared in 64 bits
    EXPECT_TRUE(user.checkPlayerPoint(MoneyType::None, 0));
    user.updateSeverPoint(MoneyType::GoBell, 50);
    EXPECT_FALSE(user.checkPlayerPoint(MoneyType::GoBell, 100));
    // A failed GoBell check also leaves its kind with the pop-up manager, so checkPlayerPoint is
    // not a plain query.
    EXPECT_EQ(PopUpManager::instance().buyMoneyType(), MoneyType::GoBell);

    user.updateSeverPoint(MoneyType::BlkCo, 3);
    user.addPlayerPoint(MoneyType::BlkCo, 10);
    // addPlayerPoint leaves BlkCo as it was, while Gold and GoBell below do change. A negative
    // amount subtracts.
    EXPECT_EQ(user.m_BlkCo, 3);
    user.addPlayerPoint(MoneyType::Gold, -1);
    EXPECT_EQ(user.m_Gold, 2'999'999'999LL);
    user.m_GoBell = std::numeric_limits<int32_t>::max();
    user.addPlayerPoint(MoneyType::GoBell, 1);
    EXPECT_EQ(user.m_GoBell, std::numeric_limits<int32_t>::min());  // 32-bit wrap

    user.setUserVipData({{"VIPP", 9}});
    EXPECT_EQ(user.VIPPoint(), 9);
    // The object carries VIPP alone. The points are taken from it and the level stays at 0.
    EXPECT_EQ(user.VIPLv(), 0);
}

}  // namespace
