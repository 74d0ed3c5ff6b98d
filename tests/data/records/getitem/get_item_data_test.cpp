/*
 * Checks that a GetItemData record, made from a kind, an id and a count, finds its name, sell
 * price, held count and level limit in shared state rather than in itself. The fixture makes the
 * current GameContext fresh, sets a few texts and loads small tables; the tests then build records
 * and compare the getters with case lists. Held counts come from the UserMain singleton, which has
 * to be filled before they are read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/rows/GetItemData.h"
#include "data/tables/store/TableRows.h"
#include "data/text/TextData.h"
#include "player/account/UserMain.h"
#include "player/records/AlchemyData.h"

using namespace tablerows;

namespace {

// Keys in UserPointText for the ticket pattern and for the name an alchemy id falls back to; the
// Names cases expect both texts.
constexpr int32_t kTicketText = 66;
constexpr int32_t kStoneText = 78;

class RewardRecord : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the texts and rows below, so that they land in the context the test
        // reads.
        GameContext::current().Fresh();
        TextData::UserPointText.set(static_cast<int32_t>(MoneyType::Gold), "Gold");
        TextData::UserPointText.set(static_cast<int32_t>(MoneyType::ChallegeStone), "Challenge stone");
        TextData::UserPointText.set(kTicketText, "Ticket {0}");
        TextData::UserPointText.set(kStoneText, "Alchemy stone");
        // Key 2 matches the hundreds digit of ticket id 245, whose expected name ends in (Beast).
        TextData::TribeTypeText.set(2, "Beast");
        TextData::AlchemyUIText.set(1, "Rare stone");

        // Heroes 1 and 101; promotion material 5 of grade 2; equipment material 0x23 (grade 3);
        // item 40; equipment 300 wearable from level 12.
        ASSERT_TRUE(Load(2, Rows({Row({{0, 1}, {31, "First hero"}}), Row({{0, 101}, {31, "Archer"}})})));
        // Prices promotion material 5 through its grade: column 1 of the material's row holds 2,
        // and the row keyed 2 here holds 45, the price SellPrices expects. A failed ASSERT in
        // SetUp also keeps the test body from running on half-loaded tables.
        ASSERT_TRUE(Load(7, Rows({Row({{0, 2}, {3, 45}})})));
        ASSERT_TRUE(Load(10, Rows({Row({{0, 5}, {1, 2}, {2, 30}, {15, "Iron"}})})));
        // Keyed by grade as well: the low four bits of 0x23 are 3, so that material sells for the
        // 70 in column 6.
        ASSERT_TRUE(Load(17, Rows({Row({{0, 3}, {6, 70}})})));
        ASSERT_TRUE(Load(19, Rows({Row({{0, 0x23}, {7, "Shard"}})})));
        ASSERT_TRUE(Load(14, Rows({Row({{0, 40}, {5, 12}, {6, "Potion"}})})));
        ASSERT_TRUE(Load(18, Rows({Row({{0, 300}, {1, 12}, {15, "Sword"}})})));
    }
    void TearDown() override { GameContext::current().Fresh(); }

    // The count defaults to 1, a value none of the held-count cases expect, so the record's own
    // count cannot pass for the account's.
    static GetItemData Item(MoneyType kind, int32_t id, int64_t count = 1) { return GetItemData(kind, id, count, -1); }
};

TEST_F(RewardRecord, ConstructionAndCount) {
    // Five billion does not fit in 32 bits, so narrowing the count anywhere on its way through the
    // record would show here.
    GetItemData plain(MoneyType::UpMtr, 9, 5'000'000'000LL, 32);
    EXPECT_EQ(plain.itemIconType(), MoneyType::UpMtr);
    EXPECT_EQ(plain.itemID(), 9);
    EXPECT_EQ(plain.itemCount(), 5'000'000'000LL);
    EXPECT_EQ(plain.AlchemyTypeNSlot(), 32);
    EXPECT_EQ(plain.alchemyData(), nullptr);
    // Add_ItemCount takes a signed change, while reset_ItemCount replaces the count outright.
    plain.Add_ItemCount(-1);
    EXPECT_EQ(plain.itemCount(), 4'999'999'999LL);
    plain.reset_ItemCount(3);
    EXPECT_EQ(plain.itemCount(), 3);

    // The bag flag must make no difference to what the getters report, so both values share one
    // set of expectations.
    for (bool inBag : {true, false}) {
        auto stone = std::make_shared<AlchemyData>(513);
        GetItemData record(stone, inBag);
        EXPECT_EQ(record.itemIconType(), MoneyType::Alchemy);
        EXPECT_EQ(record.itemID(), 513);
        EXPECT_EQ(record.itemCount(), 1);
        EXPECT_EQ(record.AlchemyTypeNSlot(), -1);
        // Comparing shared pointers compares addresses: the record must hand back the same stone,
        // not an equal copy.
        EXPECT_EQ(record.alchemyData(), stone);
    }
    // A null stone is accepted and gives id 0.
    EXPECT_EQ(GetItemData(std::shared_ptr<AlchemyData>(), true).itemID(), 0);
}

// An empty optional means that the record has no name, which differs from an empty string.
TEST_F(RewardRecord, Names) {
    struct Case {
        MoneyType kind;
        int32_t id;
        std::optional<std::string> name;
    };
    // Ticket ids are read digit by digit. 245 gives tribe 2 and the range 4 to 5, hence "Ticket
    // 4~5(Beast)"; 55 has no hundreds digit and equal ends, so it shrinks to "Ticket 5".
    const Case cases[] = {
        {MoneyType::Gold, 0, "Gold"},
        {MoneyType::Gold, 7, "Gold"},
        {MoneyType::ChallegeStone, 0, "Challenge stone"},
        {MoneyType::Alchemy, 513, "Rare stone"},
        {MoneyType::Alchemy, 40, "Alchemy stone"},
        {MoneyType::FixedGatchaTicket, 245, "Ticket 4~5(Beast)"},
        {MoneyType::FixedGatchaTicket, 55, "Ticket 5"},
        {MoneyType::FixedGatchaTicket, 0, std::nullopt},
        {MoneyType::SoStn, 101, "Archer"},
        {MoneyType::Mon, 999, "First hero"},  // an unknown hero names hero 1
        {MoneyType::Mon, 0, std::nullopt},
        {MoneyType::PmtMtr, 5, "Iron"},
        {MoneyType::PmtMtr, 6, std::nullopt},
        {MoneyType::UpMtr, 0x23, "Shard"},
        {MoneyType::EtcIt, 40, "Potion"},
        {MoneyType::EtcIt, -40, std::nullopt},
        {MoneyType::Equip, 300, "Sword"},
        {MoneyType::Equip, 301, std::nullopt},
        {MoneyType::Cash, 1, std::nullopt},
        {MoneyType::SkPo, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Item(c.kind, c.id).get_ItemName(), c.name) << static_cast<int>(c.kind) << "/" << c.id;
    }
}

TEST_F(RewardRecord, SellPrices) {
    // Taken from DefineClass instead of written as a number, so the cases follow the constant if
    // it changes.
    const int32_t piecePrice = DefineClass::UNIT_PIECE_SELL_PRICE_SVBELL;
    struct Case {
        MoneyType kind;
        int32_t id;
        int32_t price;
    };
    // Hero pieces have one flat price that needs no hero row: id 7 is not loaded and still sells.
    // Id 0 sells for nothing, and so does a material without a row.
    const Case cases[] = {
        {MoneyType::Mon, 101, piecePrice}, {MoneyType::SoStn, 7, piecePrice}, {MoneyType::SoStn, 0, 0},
        {MoneyType::PmtMtr, 5, 45},       {MoneyType::PmtMtr, 6, 0},         {MoneyType::UpMtr, 0x23, 70},
        {MoneyType::EtcIt, 40, 12},       {MoneyType::EtcIt, 0, 0},          {MoneyType::Equip, 300, 0},
        {MoneyType::Gold, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Item(c.kind, c.id).get_PriceNum(), c.price) << static_cast<int>(c.kind) << "/" << c.id;
    }
}

// get_ItemCount reports what the account holds, whereas itemCount is the amount stored in the
// record.
TEST_F(RewardRecord, HeldCounts) {
    UserMain& account = UserMain::instance();
    account.updateSeverPoint(MoneyType::Gold, 7'000'000'000LL);
    account.updateSeverPoint(MoneyType::ChallegeStone, 4);
    // With 9 stored, the expected 0 shows that the kind is left out of the lookup, not that the
    // balance is empty.
    account.updateSeverPoint(MoneyType::SkPo, 9);
    // Mon and SoStn both read this one piece count, so either kind with id 101 reports 25.
    account.set_UpdateUnitPiece(101, 25);
    account.set_UpdateUpgradeUnitMat(5, 3);
    account.set_UpdateEquipmentMat(0x23, 8);
    account.set_UpdateEtcItem(40, 2);
    struct Case {
        MoneyType kind;
        int32_t id;
        int64_t held;
    };
    const Case cases[] = {
        {MoneyType::Gold, 0, 7'000'000'000LL}, {MoneyType::Gold, 12, 7'000'000'000LL},
        {MoneyType::ChallegeStone, 0, 4},      {MoneyType::SkPo, 0, 0},  // not a balance kind here
        {MoneyType::Mon, 101, 25},             {MoneyType::SoStn, 101, 25},
        {MoneyType::SoStn, 102, 0},            {MoneyType::PmtMtr, 5, 3},
        {MoneyType::PmtMtr, 0, 0},             {MoneyType::UpMtr, 0x23, 8},
        {MoneyType::EtcIt, 40, 2},             {MoneyType::Equip, 300, 0},
        {MoneyType::Alchemy, 513, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Item(c.kind, c.id).get_ItemCount(), c.held) << static_cast<int>(c.kind) << "/" << c.id;
    }
}

// Equipment takes its limit from column 1 of its row and promotion material from column 2. A
// missing row, id 0 or a kind without a limit gives 0.
TEST_F(RewardRecord, LimitLevels) {
    EXPECT_EQ(Item(MoneyType::Equip, 300).get_LimitLevel(), 12);
    EXPECT_EQ(Item(MoneyType::PmtMtr, 5).get_LimitLevel(), 30);
    EXPECT_EQ(Item(MoneyType::PmtMtr, 0).get_LimitLevel(), 0);
    EXPECT_EQ(Item(MoneyType::Equip, 301).get_LimitLevel(), 0);
    EXPECT_EQ(Item(MoneyType::UpMtr, 0x23).get_LimitLevel(), 0);
}

TEST_F(RewardRecord, UserPointKinds) {
    for (MoneyType kind : {MoneyType::GoBell, MoneyType::Gold, MoneyType::ActPw, MoneyType::SvBell, MoneyType::BlkCo,
                           MoneyType::RedCo, MoneyType::WtBell, MoneyType::RsWkDgnCnt, MoneyType::RsEquiDgnCnt,
                           MoneyType::DwTk, MoneyType::DiaDwTk, MoneyType::ClrTk, MoneyType::AnySoStn, MoneyType::HnrCo,
                           MoneyType::Alchemy, MoneyType::AlchemyPowder, MoneyType::TranscendStone,
                           MoneyType::ChallegeStone, MoneyType::ChallegePortalReset, MoneyType::EternityStone}) {
        EXPECT_TRUE(GetItemData::check_UserPoint(kind)) << static_cast<int>(kind);
    }
    // FixedGatchaTicket belongs here although its name pattern sits in UserPointText; having a
    // text there does not make a kind a user point.
    for (MoneyType kind : {MoneyType::None, MoneyType::Cash, MoneyType::Mon, MoneyType::SoStn, MoneyType::PmtMtr,
                           MoneyType::UpMtr, MoneyType::EtcIt, MoneyType::Equip, MoneyType::SkPo, MoneyType::VIP_Point,
                           MoneyType::FixedGatchaTicket}) {
        EXPECT_FALSE(GetItemData::check_UserPoint(kind)) << static_cast<int>(kind);
    }
}

}  // namespace
