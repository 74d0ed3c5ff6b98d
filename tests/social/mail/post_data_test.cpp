// The mail record: its row columns, the template texts filled from the mail's own columns, the
// shown date, the rows it refuses, and the mailbox's newest-first order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/context/GameContext.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "social/mail/PostData.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TestData.h"

namespace {

// A mail row of kind `kind` from `sender` with its own text and slot-1 item; slots 2-5 empty.
JsonValue Row(JsonValue id, const char* sender, const char* own, int kind, int type1 = 0, int id1 = 0,
              int64_t count1 = 0, const char* date = "2024-05-01 10:00:00") {
    // Eight cells here, twelve zeros and the date make the 21 columns a record needs. The five
    // item slots start at column 5 and take three columns each, type, id and count, so the types
    // are at 5, 8, 11, 14 and 17 and the date is at 20.
    JsonValue row = JsonValue::array({id, sender, own, kind, 0, type1, id1, count1});
    for (int k = 0; k < 12; ++k) row.push_back(0);
    row.push_back(date);
    return row;
}

class PostRecord : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        FixtureWorld::Reset();
        ASSERT_TRUE(FixtureWorld::Load().ok);
        // The resource root is a shared static setting. It is remembered here so that TearDown can
        // put it back for the tests that follow.
        m_root = platform::LocalResources::Root();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
    }
    void TearDown() override {
        platform::LocalResources::SetRoot(m_root);
        FixtureWorld::Reset();
        GameContext::current().Fresh();
    }
    // Meant for rows that should be readable. A refused row fails the test with its content
    // printed, but the null pointer is still returned, which is why the longer tests assert the
    // result before using it.
    static std::shared_ptr<PostData> Make(const JsonValue& row) {
        std::shared_ptr<PostData> mail = PostData::FromRow(row);
        EXPECT_TRUE(mail) << row.dump();
        return mail;
    }
    std::filesystem::path m_root;
};

TEST_F(PostRecord, TheColumnsAreReadAsTextThenAsDecimalNumbers) {
    // The cells mix numbers and quoted numbers on purpose, since both must give the same values.
    // Slot 1 is 27, 7, 5, slot 2 is "3", "0", "9000000000", and slot 5 is 66, 1, 1 just before the
    // date.
    JsonValue row = JsonValue::array({"9001", "Rin", "hello", "2", "1", 27, 7, 5, "3", "0", "9000000000", 0, 0, 0,
                                      0, 0, 0, 66, 1, 1, "2024-05-03 08:15:00"});
    const auto mail = Make(row);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->postIDX(), "9001");  // sent back as text, exactly as received
    EXPECT_EQ(mail->oriSendName(), "Rin");
    EXPECT_EQ(mail->pstTxt(), "hello");
    EXPECT_EQ(mail->pstPasIDX(), 2);
    EXPECT_TRUE(mail->isRead());
    EXPECT_EQ(mail->itemType()[0], MoneyType::Mon);
    EXPECT_EQ(mail->itemNum()[0], 5);  // a hero's evolution
    EXPECT_EQ(mail->itemType()[1], MoneyType::Gold);
    EXPECT_EQ(mail->itemNum()[1], 9000000000LL);  // counts are 64-bit
    EXPECT_EQ(mail->itemType()[4], MoneyType::FixedGatchaTicket);
    EXPECT_TRUE(mail->bHaveItem());
    EXPECT_EQ(mail->date(), "2024.05.03");
    EXPECT_EQ(mail->month(), 5);
    // The template is looked up by the mail's kind, here 2. A kind can have no template, so the
    // pointer is checked before the title is read.
    ASSERT_TRUE(mail->tableData());
    EXPECT_EQ(mail->tableData()->title(), "Arena reward");

    // A large id keeps every digit: it is never read as a number.
    EXPECT_EQ(Make(Row("900719925474099312345", "GM", "", 1))->postIDX(), "900719925474099312345");
    // An id that arrives as a number is turned into its decimal text, so callers see one form.
    EXPECT_EQ(Make(Row(9002, "GM", "", 1))->postIDX(), "9002");
}

TEST_F(PostRecord, OnlyANonZeroItemTypeCountsAsAnItem) {
    JsonValue counts = Row(1, "GM", "", 1);
    // These are the count columns of the five slots, and column 6 is the id of slot 1. Filling
    // them while the types stay 0 shows that neither a count nor an id makes an item.
    for (size_t c : {7u, 10u, 13u, 16u, 19u}) counts[c] = 500;  // counts and ids without a type
    counts[6] = 3;
    EXPECT_FALSE(Make(counts)->bHaveItem());
    JsonValue last = Row(1, "GM", "", 1);
    // Column 17 is the type of the fifth slot, so the search has to reach the last slot. Its count
    // is still 0 and the item counts all the same.
    last[17] = 35;
    EXPECT_TRUE(Make(last)->bHaveItem());
}

TEST_F(PostRecord, ARowTheRecordCannotReadIsRefusedWithALogLine) {
    struct Case {
        const char* what;
        JsonValue row;
        const char* log;
    };
    JsonValue shortRow = Row(1, "GM", "", 1);
    // Dropping the date leaves 20 columns, one too few.
    shortRow.erase(shortRow.size() - 1);
    JsonValue fraction = Row(1, "GM", "", 1);
    fraction[7] = 2.5;
    JsonValue word = Row(1, "GM", "", 1);
    word[3] = "two";
    JsonValue blank = Row(1, "GM", "", 1);
    blank[5] = "";
    // A row of the wrong size is refused as a whole, and an object in place of a list gives the
    // same message. A cell that is not a whole number is refused with its column number, so the
    // log points at the bad cell. Empty text is refused too and is not read as 0.
    const Case cases[] = {
        {"20 columns", shortRow, "needs 21 columns"},
        {"a fractional count", fraction, "column 7"},
        {"a kind in words", word, "column 3"},
        {"an empty item type", blank, "column 5"},
        {"no list", JsonValue{{"a", 1}}, "needs 21 columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture for each case keeps a message from an earlier row from satisfying the check.
        platform::LogCapture log;
        EXPECT_FALSE(PostData::FromRow(c.row));
        EXPECT_TRUE(log.containsSubstr(c.log));
    }
}

TEST_F(PostRecord, TheAccountKeepsTheReadableRowsInTheServersOrder) {
    platform::LogCapture log;
    JsonValue shortRow = Row(2, "GM", "", 1);
    shortRow.erase(shortRow.size() - 1);
    UserMain& user = UserMain::instance();
    // The unreadable row stands between two good ones, so it must drop out alone without ending
    // the read. Ids 3 and 1 arrive in falling order and stay that way: the account does not sort.
    user.set_PostData(JsonValue{{"PostLst", JsonValue::array({Row(3, "A", "", 1), shortRow, Row(1, "B", "", 2)})}});
    ASSERT_EQ(user.get_PostDataList().size(), 2u);
    EXPECT_EQ(user.get_PostDataList()[0]->postIDX(), "3");
    EXPECT_EQ(user.get_PostDataList()[1]->postIDX(), "1");
    EXPECT_TRUE(log.containsSubstr("needs 21 columns"));
    // A reply without the list keeps the mail already held.
    user.set_PostData(JsonValue{{"Other", 1}});
    EXPECT_EQ(user.get_PostDataList().size(), 2u);
}

TEST_F(PostRecord, TheTemplateTextsAreFilledFromTheMailsOwnColumns) {
    // Kind 28 puts the reader's own nickname into its text, so the name must be set before the
    // bodies are built.
    UserMain::instance().playerNickName("Hero");
    struct Case {
        const char* what;
        JsonValue row;
        const char* sender;
        const char* body;
    };
    // What fills a template depends on the kind. Kind 11 splits "3,Ironwood" into two values and
    // adds the count of slot 1, giving "3 Ironwood 500"; without a comma the second value is empty
    // and two spaces remain. Kinds 35 and 36 carry their value in the sender column, so the shown
    // sender comes from the template. Kind 33 turns stage 69 into "Stage 1-5", and an unknown
    // stage leaves a gap. Leagues run against the order of their list: 6 is the first entry and 1
    // the last.
    const Case cases[] = {
        {"a sender template of \"%s\" alone", Row(1, "Rin", "", 23), "Rin", "Rin would like to be your friend."},
        {"a template without \"%s\"", Row(1, "Rin", "", 1), "Guild Master", "Welcome to the realm."},
        {"a mail's own text over the template", Row(1, "GM", "Read me", 2), "Arena", "Read me"},
        {"kind 11 splits its data at the comma", Row(1, "GM", "3,Ironwood", 11, 3, 0, 500), "Guild", "3 Ironwood 500"},
        {"kind 11 without a comma", Row(1, "GM", "3", 11, 3, 0, 500), "Guild", "3  500"},
        {"kind 28 names the reader", Row(1, "Rin", "2nd", 28, 3, 0, 70), "Guild",
         "Hero, your guild finished 2nd and earned 70."},
        {"kind 30 fills its own text", Row(1, "Kai", "{0} says hi.", 30), "Kai", "Kai says hi."},
        {"kind 30 without its own text", Row(1, "Kai", "", 30), "Kai", "A message from Kai."},
        {"kinds 36 and 37 fill the sender column", Row(1, "12", "", 36), "Arena", "Your arena season ended at rank 12."},
        {"kind 33 names the stage", Row(1, "Kai", "69", 33), "Kai", "Kai cleared Stage 1-5 for you."},
        {"kind 33 without a stage row", Row(1, "Kai", "9999", 33), "Kai", "Kai cleared  for you."},
        {"kind 35 with league 6: the top entry", Row(1, "6", "", 35), "League",
         "Your reward as a player of the Master league."},
        {"kind 35 with league 1: the last entry", Row(1, "1", "", 35), "League",
         "Your reward as a player of the Bronze league."},
        {"kind 35 outside the leagues", Row(1, "9", "", 35), "League", "Your reward as a player of the  league."},
        {"a kind without a template", Row(1, "GM", "Just text", 12), "", "Just text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto mail = Make(c.row);
        ASSERT_TRUE(mail);
        EXPECT_EQ(mail->sendName(), c.sender);
        EXPECT_EQ(mail->bodyText(), c.body);
    }
}

TEST_F(PostRecord, ALeagueOutsideOneToSixIsLogged) {
    platform::LogCapture log;
    // League 0 lies just below the valid range. The mail is still accepted and shown with an empty
    // league name, and the log line is the only sign of the bad value.
    EXPECT_EQ(Make(Row(1, "0", "", 35))->bodyText(), "Your reward as a player of the  league.");
    EXPECT_TRUE(log.containsSubstr("no league 1 to 6"));
}

TEST_F(PostRecord, TheMailboxListsTheNewestFirst) {
    // The dates rise with the ids but the list starts as 1, 3, 2, so neither keeping nor reversing
    // it would give the expected 3, 2, 1.
    std::vector<std::shared_ptr<PostData>> mails = {Make(Row(1, "A", "", 1, 0, 0, 0, "2024-05-01 10:00:00")),
                                                    Make(Row(3, "A", "", 1, 0, 0, 0, "2024-05-03 10:00:00")),
                                                    Make(Row(2, "A", "", 1, 0, 0, 0, "2024-05-02 10:00:00"))};
    const PostListCompare newest(true);
    EXPECT_EQ(newest.Compare(*mails[0], *mails[1]), 1);  // the later one belongs first
    EXPECT_EQ(newest.Compare(*mails[1], *mails[0]), -1);
    EXPECT_EQ(newest.Compare(*mails[0], *mails[0]), 0);
    // The flag only turns the direction round: the same pair that gave 1 gives -1 when the oldest
    // goes first.
    EXPECT_EQ(PostListCompare(false).Compare(*mails[0], *mails[1]), -1);
    // A negative result means that x goes before y. Equal mails compare as 0 and so are not
    // "less", which the sort requires.
    std::stable_sort(mails.begin(), mails.end(),
                     [&](const auto& x, const auto& y) { return newest.Compare(*x, *y) < 0; });
    EXPECT_EQ(mails[0]->postIDX(), "3");
    EXPECT_EQ(mails[1]->postIDX(), "2");
    EXPECT_EQ(mails[2]->postIDX(), "1");
}

}  // namespace
