/*
 * Checks how RowReader turns the cells of one table row into integers, floats, text and integer
 * lists, and how it reports cells it cannot convert. A test builds a row from JSON, or opens
 * message bytes through TableMessage, reads columns by position and then looks at ok() and
 * error(). A reader remembers its first failure and later reads give zero values, so cases that
 * may fail each get a new reader. The list tests compare separate reading paths against each
 * other, since all of them must give the same values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/rows/RowReader.h"
#include "data/tables/TableRows.h"

namespace {
JsonValue parse(const char* text) { return JsonValue::parse(text); }
}  // namespace

TEST(RowReader, ConvertsColumnsByPosition) {
    // The last cell is beyond 32 bits and has to be read with Long. "0" and "[]" both read as the
    // list {0}, so an empty list in the data never reaches a caller as an empty vector.
    JsonValue row = parse(R"([7, "12", 2.5, "name", "[1,2,3]", "0", "[]", [4,5], 9000000000])");
    RowReader r(row, "TestRow");
    EXPECT_EQ(r.Int(0), 7);
    EXPECT_EQ(r.Int(1), 12);
    EXPECT_EQ(r.Int(2), 2);  // halves round to even
    EXPECT_FLOAT_EQ(r.Float(2), 2.5f);
    EXPECT_EQ(r.Str(3), "name");
    EXPECT_EQ(r.Str(0), "7");
    EXPECT_EQ(r.IntArray(4), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(r.IntArray(5), (std::vector<int32_t>{0}));
    EXPECT_EQ(r.IntArray(6), (std::vector<int32_t>{0}));
    EXPECT_EQ(r.IntArray(7), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(r.Long(8), 9000000000LL);
    EXPECT_TRUE(r.has(8));
    // Asking for a column past the end is not a failure: ok() must still hold on the next line.
    EXPECT_FALSE(r.has(9));
    EXPECT_TRUE(r.ok()) << r.error();
}

TEST(RowReader, FirstFailureIsKeptAndNamesTheColumn) {
    struct Case {
        const char* row;
        int column;
        const char* fragment;
    } cases[] = {
        {"[1, 2]", 2, "column 2 missing"},
        {"[1, \"abc\"]", 1, "column 1 is not a 32-bit integer"},
        {"[1, 9000000000]", 1, "column 1 is not a 32-bit integer"},
        {"[1, [1]]", 1, "column 1 is not a 32-bit integer"},
    };
    for (const auto& c : cases) {
        JsonValue row = parse(c.row);
        RowReader r(row, "TestRow");
        // The failing read has to come first. Column 0 holds a valid 1, so the 0 on the next line
        // shows that the earlier failure, not the cell, decides the result.
        EXPECT_EQ(r.Int(c.column), 0);
        EXPECT_EQ(r.Int(0), 0) << "reads after a failure give zero values";
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.fragment), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("TestRow"), std::string::npos);
    }
    // A row that is not an array fails in the constructor, before a column is read.
    JsonValue notArray = parse(R"({"a":1})");
    RowReader r(notArray, "TestRow");
    EXPECT_FALSE(r.ok());
    // The cell is text that parses as a list, but its second element is a string; one bad element
    // fails the whole read.
    JsonValue badList = parse(R"(["[1,\"x\"]"])");
    RowReader r2(badList, "TestRow");
    r2.IntArray(0);
    EXPECT_FALSE(r2.ok());
}

// Integer-list text is read by a hand scanner when it has the plain shape and by the JSON parser
// otherwise; both must agree with reading the same list as a JSON array column.
TEST(RowReader, IntegerListTextReadsLikeTheParsedList) {
    const char* texts[] = {
        "[1,2,3]", "[ 1 , 2 ,3 ]", " [\t-4,\n5\r] ", "[-2147483648,2147483647]", "[]", "[ ]", "[0]",
        "[0,0,7]", "[1.0, 2]", "[-0]", "[1e2]", "[7,]",
        // Around the length the reader buffers before it sizes the list.
        "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]", "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]",
        "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,-34]",
        "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,x]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // JsonParse serves as the judge: text it rejects, such as "[7,]", must fail in the reader
        // too. "[1.0, 2]" and "[1e2]" are valid JSON outside the plain digit shape, so they
        // exercise the fallback parser.
        JsonValue list;
        const bool isJson = JsonParse(text, list);
        // Column 0 holds the text and column 1 the same list already parsed, for example "[1,2,3]"
        // beside [1,2,3].
        JsonValue row = JsonValue::array({text, list});
        RowReader r(row, "TestRow");
        const std::vector<int32_t> fromText = r.IntArray(0);
        if (!isJson) {
            EXPECT_FALSE(r.ok());
            // The reader has already failed, so reading column 1 could no longer give a meaningful
            // comparison.
            continue;
        }
        const std::vector<int32_t> fromArray = r.IntArray(1);
        EXPECT_EQ(fromText, fromArray);
        EXPECT_TRUE(r.ok()) << r.error();
    }
}

TEST(RowReader, IntegerListTextValuesAndFailures) {
    // Two kinds of failure are kept apart. Text that is a list with an unsuitable element, such as
    // 2147483648, one above the 32-bit maximum, "holds a non-integer"; malformed text such as
    // "[01]", or JSON that is no list such as "{}", "is not an integer list".
    struct Case {
        const char* text;
        std::vector<int32_t> values;  // empty: the read fails
        const char* fragment;
    } cases[] = {
        {"[10, -20,30]", {10, -20, 30}, nullptr},
        {"[ ]", {0}, nullptr},
        {"[]", {0}, nullptr},
        {"  [5]  ", {5}, nullptr},
        {"[2147483648]", {}, "column 0 holds a non-integer: 2147483648"},
        {"[-2147483649]", {}, "holds a non-integer"},
        {"[1,\"x\"]", {}, "holds a non-integer: \"x\""},
        {"[1,,2]", {}, "column 0 is not an integer list: [1,,2]"},
        {"[1 2]", {}, "is not an integer list: [1 2]"},
        {"[01]", {}, "is not an integer list"},
        {"[+1]", {}, "is not an integer list"},
        {"[1", {}, "is not an integer list"},
        {"[1]x", {}, "is not an integer list"},
        {"[-]", {}, "is not an integer list"},
        {"{}", {}, "is not an integer list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        JsonValue row = JsonValue::array({c.text});
        RowReader r(row, "TestRow");
        const std::vector<int32_t> got = r.IntArray(0);
        // Empty values can stand for failure because an empty list is read successfully as {0}.
        if (c.values.empty()) {
            EXPECT_TRUE(got.empty());
            EXPECT_FALSE(r.ok());
            EXPECT_NE(r.error().find(c.fragment), std::string::npos) << r.error();
        } else {
            EXPECT_EQ(got, c.values);
            EXPECT_TRUE(r.ok()) << r.error();
        }
    }
}

// A list column of a row read from a message's bytes: the short read gives the values the vector
// read gives, or leaves the column to it, unread.
TEST(RowReader, IntegerListColumnsOfBytesReadAlikeAsVectorAndShortList) {
    const char* cells[] = {
        R"("0")", R"("[]")", R"("[5]")", R"("[1,2,3]")", R"("[1,2,3,4]")", R"(" [ -7 , 8 ] ")",
        R"("[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]")", R"("[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18]")",
        R"("[01]")", R"("[1,]")", R"("x")", R"("")", R"([1,2])", R"(0)", R"(3)", R"(null)", R"("[2147483648]")",
    };
    for (const char* cell : cells) {
        SCOPED_TRACE(cell);
        // Cells are raw JSON, quotes included, so they are pasted in unchanged: "[5]" becomes
        // {"TableId":3,"Value":[["[5]"]]}.
        const std::string bytes = std::string(R"({"TableId":3,"Value":[[)") + cell + "]]}";
        std::vector<int32_t> asVector;
        std::string vectorError;
        {
            // The vector read gets its own message and reader, so nothing it records can influence
            // the short read below.
            TableMessage message;
            ASSERT_EQ(message.open(bytes), TableMessage::Opened::Ok);
            RowReader r(message.rows().row(0), "TestRow");
            asVector = r.IntArray(0);
            vectorError = r.error();
        }
        TableMessage message;
        ASSERT_EQ(message.open(bytes), TableMessage::Opened::Ok);
        RowReader r(message.rows().row(0), "TestRow");
        int32_t values[RowReader::kShortList];
        size_t count = 0;
        // A false return must leave the reader without an error of its own; otherwise the IntArray
        // call on the same reader would give zero values instead of the expected result.
        if (r.ShortIntArray(0, values, count)) {
            EXPECT_EQ(std::vector<int32_t>(values, values + count), asVector);
            EXPECT_TRUE(vectorError.empty());
        } else {
            EXPECT_EQ(r.IntArray(0), asVector);
        }
        EXPECT_EQ(r.error(), vectorError);
        // Column 5 does not exist, so the short read must decline it. This runs after the errors
        // have been compared and cannot disturb them.
        EXPECT_FALSE(r.ShortIntArray(5, values, count));
    }
    // The usual cells take the short read.
    const std::string bytes = R"({"TableId":3,"Value":[["0","[4,5,6,7]","[]"]]})";
    TableMessage message;
    ASSERT_EQ(message.open(bytes), TableMessage::Opened::Ok);
    RowReader r(message.rows().row(0), "TestRow");
    int32_t values[RowReader::kShortList];
    size_t count = 0;
    // The loop above would also pass if ShortIntArray declined each cell, so this requires it to
    // accept a plain "0", a four-element list and an empty list.
    for (size_t column = 0; column < 3; ++column) EXPECT_TRUE(r.ShortIntArray(column, values, count)) << column;
}
