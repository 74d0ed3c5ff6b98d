// The table reply's decoding under the reply caps: the whole document (tables included) is held
// to depth, value, member and byte caps before anything is decoded, the caps admit the fixture
// world's largest reply with a wide margin, and a reply over them takes the unreadable ending.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables/TableRows.h"
#include "net/NetFixture.h"
#include "net/TableReply.h"

using nettest::NetFixture;

namespace {

// Every fixture table in one reply, as the server sends a batch: the largest table reply the
// fixture world can make.
std::string AllTablesReply() {
    std::string data;
    for (int id = 1; id <= 99; ++id) {
        char file[32];
        std::snprintf(file, sizeof file, "table_%02d.json", id);
        std::ifstream in(TestDataDir() / "tables" / file);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        std::string message = text.str();
        if (message.find_first_not_of(" \t\r\n") != std::string::npos && message[message.find_first_not_of(" \t\r\n")] == '[')
            message = R"({"TableId":)" + std::to_string(id) + R"(,"Value":)" + message + "}";
        data += (data.empty() ? "" : ",") + ("\"" + std::to_string(id) + "\":") + message;
    }
    return R"({"Data":{"ResultCode":0,)" + data + "}}";
}

std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

std::string Table(const std::string& value) { return R"({"TableId":1,"Value":)" + value + "}"; }

bool Split(const std::string& text, const JsonLimits& limits = kTableJsonLimits, std::string* why = nullptr) {
    JsonValue envelope;
    std::vector<TableMember> members;
    return SplitTableReply(text, envelope, members, limits, why);
}

}  // namespace

TEST(TableReplyCaps, TheFixtureWorldsLargestReplyPassesASixteenthOfEveryCap) {
    const std::string reply = AllTablesReply();
    ASSERT_GT(reply.size(), 50'000u) << "the fixture tables were not found";
    const JsonLimits sixteenth{kTableJsonLimits.maxBytes / 16, kTableJsonLimits.maxDepth / 16,
                               kTableJsonLimits.maxValues / 16, kTableJsonLimits.maxMembers / 16};
    std::string why;
    JsonValue envelope;
    std::vector<TableMember> members;
    ASSERT_TRUE(SplitTableReply(reply, envelope, members, sixteenth, &why)) << why;
    EXPECT_GT(members.size(), 40u);
    EXPECT_EQ(envelope["Data"], (JsonValue{{"ResultCode", 0}}));
    // Every table still opens under the caps of its own decoder.
    for (const TableMember& m : members) {
        if (m.name == "ResultCode") continue;
        TableMessage message;
        EXPECT_EQ(message.open(m.bytes), TableMessage::Opened::Ok) << m.name;
    }
}

TEST(TableReplyCaps, APassedCapRefusesTheWholeReplyWhereverItIs) {
    const JsonLimits small{4096, 8, 100, 10};
    std::string many;
    for (int i = 0; i < 100; ++i) many += "0,";
    std::string members;
    for (int i = 0; i < 11; ++i) members += "\"k" + std::to_string(i) + "\":" + Table("[]") + ",";
    struct Case {
        const char* what;
        std::string reply;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"deep inside a table", R"({"Data":{"1":)" + Table(Nested(7)) + "}}", "nested deeper than allowed"},
        {"deep in the envelope", R"({"Other":)" + Nested(8) + R"(,"Data":{}})", "nested deeper than allowed"},
        {"values inside a table", R"({"Data":{"1":)" + Table("[" + many + "0]") + "}}", "more values than allowed"},
        {"members of Data", R"({"Data":{)" + members + R"("x":1}})", "more members in one object than allowed"},
        {"bytes", R"({"Data":{"1":)" + Table("[\"" + std::string(4096, 'a') + "\"]") + "}}", "longer than allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(Split(c.reply, small, &why));
        EXPECT_EQ(why, c.why);
    }
    // Just under them all.
    EXPECT_TRUE(Split(R"({"Data":{"1":)" + Table(Nested(5)) + R"(,"2":)" + Table("[" + many.substr(0, 150) + "0]") + "}}",
                      small));
}

// Many members: each found through an index, a repeated one keeping its first place and its last
// value, tables and other members alike.
TEST(TableReplyCaps, RepeatedMembersKeepTheirFirstPlaceAndLastValueAmongThousands) {
    std::string data = R"("ResultCode":0)";
    for (int i = 0; i < 3000; ++i) data += ",\"" + std::to_string(i) + "\":" + Table("[[" + std::to_string(i) + "]]");
    data += R"(,"7":{"TableId":7,"Value":[[70]]},"Note":"first","Note":"last","ResultCode":0)";
    const std::string reply = R"({"Data":{)" + data + "}}";  // the members are views into it
    JsonValue envelope;
    std::vector<TableMember> members;
    ASSERT_TRUE(SplitTableReply(reply, envelope, members));
    ASSERT_EQ(members.size(), 3002u);
    EXPECT_EQ(members[0].name, "ResultCode");
    EXPECT_EQ(members[8].name, "7");
    EXPECT_EQ(members[8].bytes, R"({"TableId":7,"Value":[[70]]})");
    EXPECT_EQ(members[3001].name, "Note");
    EXPECT_EQ(envelope["Data"], (JsonValue{{"ResultCode", 0}, {"Note", "last"}}));
}

TEST(TableReplyCaps, ATableMessageOverTheCapsDoesNotOpen) {
    TableMessage deep;
    EXPECT_EQ(deep.open(Table("[" + Nested(kTableJsonLimits.maxDepth) + "]")), TableMessage::Opened::Unreadable);
    TableMessage fine;
    EXPECT_EQ(fine.open(Table("[" + Nested(10) + "]")), TableMessage::Opened::Ok);
}

class TableReplyOverCaps : public NetFixture {};

// Over the caps, the table request ends as an unreadable reply does: alert, error report, queue
// dropped, and the table callback never runs.
TEST_F(TableReplyOverCaps, TakesTheUnreadableReplyEnding) {
    Connect();
    TextData::PopUpText.set(1, "{0} failed: {1}");
    ASSERT_TRUE(server().setReply("GetReferenceDB", R"({"Data":{"1":)" + Table(Nested(kTableJsonLimits.maxDepth)) + "}}"));
    int tables = 0, behind = 0;
    net().getTableData(1, 1, std::vector<int32_t>{1},
                       netReceiveTablesDel([&](const JsonValue&, std::span<const TableMember>) { ++tables; }));
    net().sendMessage(NetRequest::GetPostLst, PacketForm(true), [&](const JsonValue&) { ++behind; });
    ASSERT_TRUE(Pump([] { return server().requests("ErrLog").size() == 1; }));
    EXPECT_EQ(tables + behind, 0);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_NE(Dialogs()[0].text.find("GetReferenceDB failed: NetworkSytaxError"), std::string::npos) << Dialogs()[0].text;
    TextData::PopUpText.clear();
}

// A raw control byte in a string makes the reply unreadable wherever the string stands, unless a
// backslash escapes it; a cap passed anywhere still names itself first; and every accepted table
// member is cut where its brackets close. Strings are long enough here to cross the sixteen-byte
// steps of the walks.
TEST(TableReplyCaps, ControlBytesInStringsAndPassedCapsGiveTheirOwnAnswers) {
    const JsonLimits small{4096, 8, 100, 10};
    const std::string a15(15, 'a'), a16(16, 'a'), a31(31, 'a');
    std::string many;
    for (int i = 0; i < 100; ++i) many += "0,";
    struct Case {
        const char* what;
        std::string table;   // the member "1" of Data, empty: none
        std::string before;  // envelope members before "Data"
        std::string after;   // Data members after "1"
        bool split;
        const char* why;     // when not split
    };
    const std::vector<Case> cases = {
        {"plain", Table(R"([["x",1],["é",2]])"), "", "", true, ""},
        {"in a row's string", Table("[[\"" + a15 + "\x01\"]]"), "", "", false, "malformed JSON"},
        {"past a block", Table("[[\"" + a16 + "\x1f\"]]"), "", "", false, "malformed JSON"},
        {"a tab", Table("[[\"" + a31 + "\t\"]]"), "", "", false, "malformed JSON"},
        {"escaped", Table("[[\"" + a15 + "\\\x01\"]]"), "", "", true, ""},
        {"an escaped quote across a block", Table("[[\"" + a15 + "\\\"" + a16 + "\"]]"), "", "", true, ""},
        {"bytes of 0x7f and above", Table("[[\"\x7f\xc3\xa9\xff" + a31 + "\"]]"), "", "", true, ""},
        {"between values", Table("[[1,\x01 2]]"), "", "", true, ""},
        {"in a table's name", R"({"TableId":1,"Val)" "\x02" R"(ue":[]})", "", "", false, "malformed JSON"},
        {"in a string of Data", Table("[]"), "", ",\"Note\":\"" + a16 + "\x01\"", false, "malformed JSON"},
        {"in a name of Data", Table("[]"), "", ",\"No\x01te\":1", false, "malformed JSON"},
        {"in an envelope string", Table("[]"), "\"Msg\":\"\x01\",", "", false, "malformed JSON"},
        {"in another object", Table("[]"), R"("Other":{"x":[")" "\x01" R"("]},)", "", false, "malformed JSON"},
        {"then too deep", Table("[[\"\x01\"]]"), "", ",\"2\":" + Table(Nested(7)), false, "nested deeper than allowed"},
        {"too deep, then one", Table(Nested(7)), "", ",\"2\":" + Table("[\"\x01\"]"), false, "nested deeper than allowed"},
        {"then unbalanced", Table("[[\"\x01\"]]"), "", ",\"2\":" + Table("[[1]"), false, "unbalanced brackets"},
        {"then too many values", Table("[[\"\x01\"]]"), "", ",\"2\":" + Table("[" + many + "0]"), false,
         "more values than allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reply = "{" + c.before + R"("Data":{"1":)" + c.table + c.after + "}}";
        std::string why;
        JsonValue envelope;
        std::vector<TableMember> members;
        const bool split = SplitTableReply(reply, envelope, members, small, &why);
        EXPECT_EQ(split, c.split);
        if (!split) {
            EXPECT_EQ(why, c.why);
            continue;
        }
        ASSERT_FALSE(members.empty());
        EXPECT_EQ(members[0].name, "1");
        EXPECT_EQ(members[0].bytes, c.table);
    }
}

// A reply of many containers: those past what the caps pass notes are walked by the split itself,
// with the same answers.
TEST(TableReplyCaps, ContainersPastTheNotedOnesGiveTheSameAnswers) {
    std::string wide;
    for (size_t i = 0; i < kTableJsonLimits.maxMembers; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":[]";
    for (const bool control : {false, true}) {
        SCOPED_TRACE(control ? "a control byte" : "plain");
        const std::string table = Table(control ? "[[\"\x01\"]]" : "[[1]]");
        const std::string reply =
            R"({"A":{)" + wide + R"(},"B":{)" + wide + R"(},"Data":{"1":)" + table + R"(,"2":)" + Table("[]") + "}}";
        std::string why;
        JsonValue envelope;
        std::vector<TableMember> members;
        ASSERT_EQ(SplitTableReply(reply, envelope, members, kTableJsonLimits, &why), !control);
        if (control) {
            EXPECT_EQ(why, "malformed JSON");
            continue;
        }
        ASSERT_EQ(members.size(), 2u);
        EXPECT_EQ(members[0].bytes, table);
        EXPECT_EQ(members[1].bytes, Table("[]"));
        EXPECT_EQ(envelope["A"].size(), kTableJsonLimits.maxMembers);
    }
}
