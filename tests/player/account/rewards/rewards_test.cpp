// The common reward lists: each grant is the new total minus what was held, listed before the
// total is stored; lists are handled in their fixed order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/Log.h"
#include "player/account/pools/AccountFixture.h"
#include "player/records/AlchemyData.h"

namespace {

// Sends reply texts through Receive_CommonGetItem and compares the grants it lists with the totals
// it leaves in the account. Replies carry new totals, so a grant is worked out from what the
// account holds at that moment; the tests therefore set the held amounts first. Each entry is
// listed before its total is stored, which makes the order of entries and lists part of the
// result. Helpers reduce the grants to kind, id and count so that whole lists can be compared at
// once.
class RewardsTest : public AccountFixture {
protected:
    // The defaulted comparison lets two vectors be checked with one EXPECT_EQ, which also fixes
    // the order and the number of grants.
    struct Grant {
        MoneyType kind;
        int32_t id;
        int64_t count;
        bool operator==(const Grant&) const = default;
    };
    static std::vector<Grant> Grants(const std::vector<GetItemData>& list) {
        std::vector<Grant> out;
        for (const GetItemData& g : list) out.push_back({g.itemIconType(), g.itemID(), g.itemCount()});
        return out;
    }
    // The grant list is new for each call, but the account is not: totals stored by one call are
    // what the next one is measured against.
    static std::vector<Grant> Receive(const char* reply) {
        std::vector<GetItemData> grants;
        Account().Receive_CommonGetItem(JsonValue::parse(reply), &grants);
        return Grants(grants);
    }
};

TEST_F(RewardsTest, AGrantIsTheNewTotalMinusWhatWasHeld) {
    UserMain& u = Account();
    u.set_UpdateUpgradeUnitMat(101, 5);
    u.set_UpdateEtcItem(3, 4);
    // Goods entries are pairs of kind and new total, and kind 3 is Gold: 1000 minus 400 lists 600.
    // The material gives 12 - 5 = 7, and the unchanged item gives 0, which is not listed.
    u.m_Gold = 400;
    EXPECT_EQ(Receive(R"({"PmtMtrLst": [[101, 12]], "EtcItLst": [[3, 4]], "Goods": [[3, 1000]]})"),
              (std::vector<Grant>{{MoneyType::PmtMtr, 101, 7}, {MoneyType::Gold, 0, 600}}));
    EXPECT_EQ(u.get_UpgradeUnitMatCount(101), 12);
    EXPECT_EQ(u.get_EtcItemCount(3), 4);  // nothing granted, total still stored
    EXPECT_EQ(u.m_Gold, 1000);
}

TEST_F(RewardsTest, EachTotalIsStoredAfterItsGrantIsListed) {
    // The second entry of the same material is measured against the first one's total.
    UserMain& u = Account();
    u.set_UpdateUpgradeUnitMat(101, 5);
    // 9 - 5 = 4, then 12 - 9 = 3. Together they make the 7 between 5 and 12; measured both times
    // against 5, they would add up to 11.
    EXPECT_EQ(Receive(R"({"PmtMtrLst": [[101, 9], [101, 12]]})"),
              (std::vector<Grant>{{MoneyType::PmtMtr, 101, 4}, {MoneyType::PmtMtr, 101, 3}}));
    EXPECT_EQ(u.get_UpgradeUnitMatCount(101), 12);

    u.m_GoBell = 10;
    // From 10, the first 15 grants 5, its repeat grants nothing and 40 grants 25.
    EXPECT_EQ(Receive(R"({"Goods": [[2, 15], [2, 15], [2, 40]]})"),
              (std::vector<Grant>{{MoneyType::GoBell, 0, 5}, {MoneyType::GoBell, 0, 25}}));
}

TEST_F(RewardsTest, ListsAreHandledInTheirFixedOrderWhateverTheReplysMemberOrder) {
    UserMain& u = Account();
    // One Gold is held, so the grant is 4,999,999,999, a count that needs 64 bits.
    u.m_Gold = 1;
    const auto grants = Receive(R"({"Goods": [[3, 5000000000]], "EtcItLst": [[8, 2]], "UpMtrLst": [[17, 6]],
                                    "PmtMtrLst": [[102, 1]], "SoStn": [[5, 30]]})");
    EXPECT_EQ(grants, (std::vector<Grant>{{MoneyType::SoStn, 5, 30},
                                          {MoneyType::PmtMtr, 102, 1},
                                          {MoneyType::UpMtr, 17, 6},
                                          {MoneyType::EtcIt, 8, 2},
                                          {MoneyType::Gold, 0, 4'999'999'999}}));
    EXPECT_EQ(u.get_UnitPiece(5), 30);
    EXPECT_FALSE(u.haveUnit(5));
    EXPECT_EQ(u.get_EquipmentMatCount(17), 6);
    EXPECT_EQ(u.m_Gold, 5'000'000'000);
}

TEST_F(RewardsTest, WithoutAGrantListTheTotalsAreStillStored) {
    UserMain& u = Account();
    const JsonValue reply =
        JsonValue::parse(R"({"PmtMtrLst": [[101, 12]], "Goods": [[4, 77]], "Alchemys": [[40, 291, 1, 1]]})");
    // A null list is allowed and skips the listing alone: material, balance and stone are stored
    // as before.
    u.Receive_CommonGetItem(reply, nullptr);
    EXPECT_EQ(u.get_UpgradeUnitMatCount(101), 12);
    EXPECT_EQ(u.m_ActPw, 77);
    EXPECT_NE(u.GetBagAlchemyDic().find(40), nullptr);
}

TEST_F(RewardsTest, AStoneIsListedOnceAndGoesIntoTheBag) {
    UserMain& u = Account();
    std::vector<GetItemData> grants;
    u.Receive_CommonGetItem(JsonValue::parse(R"({"Alchemys": [[40, 1300, 25, 40]]})"), &grants);
    // The size must be checked first, as the lines below read grants[0].
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].itemIconType(), MoneyType::Alchemy);
    EXPECT_EQ(grants[0].itemID(), 40);
    EXPECT_EQ(grants[0].itemCount(), 1);
    ASSERT_NE(grants[0].alchemyData(), nullptr);
    ASSERT_NE(u.GetBagAlchemyDic().find(40), nullptr);
}

TEST_F(RewardsTest, BalancesWithoutACountByKindAreMeasuredAgainstTheBalance) {
    UserMain& u = Account();
    // Kind 54 goes from 8 to 10 and grants 2. Kind 86 stays at 3, so it is stored without being
    // listed.
    u.m_PdCnt = 8;
    u.m_EternityStone = 3;
    EXPECT_EQ(Receive(R"({"Goods": [[54, 10], [86, 3]]})"), (std::vector<Grant>{{MoneyType::PdCnt, 0, 2}}));
    EXPECT_EQ(u.m_PdCnt, 10);
}

TEST_F(RewardsTest, MalformedEntriesAreSkippedAndTheRestApplied) {
    UserMain& u = Account();
    platform::LogCapture log;
    EXPECT_EQ(Receive(R"({"PmtMtrLst": [[101], ["x", 3], 7, [102, 4]], "EtcItLst": {"3": 4}, "Goods": [[3]]})"),
              (std::vector<Grant>{{MoneyType::PmtMtr, 102, 4}}));
    EXPECT_EQ(u.get_UpgradeUnitMatCount(101), 0);
    EXPECT_EQ(u.get_UpgradeUnitMatCount(102), 4);
    // The five errors are the pair without a count, the pair with a text id, the bare number, the
    // EtcItLst that is an object and not a list, and the Goods entry without a total. A bad entry
    // costs itself alone, so [102, 4] is still applied.
    EXPECT_EQ(log.count(platform::LogLevel::Error), 5u);
}

TEST_F(RewardsTest, AddItemCountIsTheGrantOfTheItemKindsOnly) {
    UserMain& u = Account();
    u.set_UpdateEtcItem(3, 4);
    u.m_TranscendStone = 2;
    u.m_Gold = 100;
    EXPECT_EQ(u.get_AddItemCount(GetItemData(MoneyType::EtcIt, 3, 10, -1)), 6);
    EXPECT_EQ(u.get_AddItemCount(GetItemData(MoneyType::TranscendStone, 0, 5, -1)), 3);
    // Gold would go from 100 to 500, yet the answer is 0, so a 0 here does not prove that nothing
    // was gained. The two kinds above give 10 - 4 and 5 - 2.
    EXPECT_EQ(u.get_AddItemCount(GetItemData(MoneyType::Gold, 0, 500, -1)), 0);
}

}  // namespace
