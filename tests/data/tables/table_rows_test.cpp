// A message's rows read straight from its text, on a first read or from a cached copy opened by
// its saved shape, come out exactly as the parser reads them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/tables/TableRows.h"
#include "test_support/TestData.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every row as the loaders see it: its state, and each cell's kind, value and tokens.
std::vector<std::string> ReadRows(TableMessage& message, bool twice) {
    std::vector<std::string> out;
    TableRows rows = message.rows();
    for (int pass = 0; pass < (twice ? 2 : 1); ++pass) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const RowSource r = rows.row(i);
            std::string line = std::to_string(r.unreadable) + std::to_string(r.isArray) + ":";
            for (size_t c = 0; c < r.count; ++c) {
                const RowCell& cell = r.cells[c];
                uint64_t bits = 0;
                std::memcpy(&bits, &cell.u, sizeof bits);
                line += std::to_string(static_cast<int>(cell.kind)) + "|" + std::to_string(bits) + "|" +
                        std::string(cell.raw) + "|" + std::string(cell.text) + "|" + JsonDump(RowCellValue(cell)) +
                        ";";
            }
            out.push_back(std::move(line));
        }
    }
    return out;
}

void ExpectSameByShape(const std::string& bytes, const std::string& name) {
    SCOPED_TRACE(name);
    // The parser's own reading: a row asked for out of order hands the rest to the parser.
    std::vector<std::string> parsed;
    {
        TableMessage message;
        if (message.open(bytes) != TableMessage::Opened::Ok) return;
        const TableRows rows = message.rows();
        EXPECT_TRUE(rows.row(rows.size()).unreadable);
        parsed = ReadRows(message, true);
    }
    auto expectParsed = [&parsed](const std::vector<std::string>& read, const char* how) {
        SCOPED_TRACE(how);
        ASSERT_EQ(read.size(), parsed.size());
        for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], parsed[i]) << "row " << i % (parsed.size() / 2);
    };
    TableMessage::Shape shape;
    {
        TableMessage message;
        ASSERT_EQ(message.open(bytes), TableMessage::Opened::Ok);
        // Read twice over: asking for row 0 again starts over.
        expectParsed(ReadRows(message, true), "first read");
        shape = message.shape(bytes);
    }
    TableMessage message;
    ASSERT_EQ(message.open(bytes, 0, false, &shape), TableMessage::Opened::Ok);
    expectParsed(ReadRows(message, true), "by its shape");
}

}  // namespace

TEST(TableRowsByShape, FixtureTablesAndTheTableCorpusReadAsAtFirst) {
    for (const auto& entry : std::filesystem::directory_iterator(TestDataDir() / "tables"))
        if (entry.path().extension() == ".json") ExpectSameByShape(ReadFile(entry.path()), entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(TestSourceDir() / "fuzz" / "corpus" / "table")) {
        const std::string in = ReadFile(entry.path());
        if (!in.empty()) ExpectSameByShape(in.substr(1), entry.path().filename());
    }
}

TEST(TableRowsByShape, OddCellsAndRowsReadAsAtFirst) {
    const char* cells[] = {
        R"(1, -2, 0, "a", "", true, false, null)",
        R"(-0, 007, 1.5, -0.0, 1e3, 2E-2, 1.)",
        R"(123456789012345678, 1234567890123456789, 18446744073709551616, 1e400, 1e-400)",
        R"("esc\"aped", "t\u00e9xt", "naïve", "ключ", "tab	in")",
        R"("a\nb", "\\", "\/\b\f\r\t", "\u0041\u00E9\u20ac\u0000", "\\\"", "\"", "end\\")",
        R"("\ud83d\ude00", "x")",
        R"("\ud800")",
        R"("\x", 1)",
        R"("\u12g4")",
        R"("\u12")",
        R"([1,2], {"a":1}, "[3, 4]", [], {})",
        "  7 ,\t\"x\"\n,\r\nnull  ",
        R"("k": 1)",
        R"(nul, truex, 1-2, --1, +1, .5)",
    };
    for (const char* row : cells) {
        ExpectSameByShape(std::string(R"({"TableId":3,"Value":[[)") + row + "],[1,\"b\"]]}", row);
        ExpectSameByShape(std::string(R"({"TableId":3,"Value":[[0,"a"],[)") + row + "],[]]}", row);
    }
    for (const char* rows : {"[]", "[[]]", "[1, [2], \"x\", {\"a\":1}]", "[ [ 1 ] , [ 2 ] ]", "[[1],[2],]"})
        ExpectSameByShape(std::string(R"({"TableId":3,"Value":)") + rows + "}", rows);
}

// Over several runs of rows, with rows off the plain shape here and there: the rows after one are
// read by the parser, and a fresh pass from row 0 reads as at first.
TEST(TableRowsByShape, ManyRunsWithOddRowsReadAsAtFirst) {
    for (size_t odd : {size_t{0}, size_t{1}, size_t{1500}, size_t{2999}, size_t{4000}}) {
        std::string bytes = R"({"TableId":3,"Value":[)";
        for (size_t i = 0; i < 3000; ++i) {
            if (i) bytes += ",\n";
            if (i == odd) bytes += R"([1, "odd\n", [2]])";
            else bytes += "[" + std::to_string(i) + R"(, "name )" + std::to_string(i) + R"(", 2.25, "[1,2,3]", true, null, "long text to fill the runs of rows"])";
        }
        bytes += "],\"Other\":1}";
        ExpectSameByShape(bytes, "odd row " + std::to_string(odd));
    }
}

// Cells at every offset from the start of the text, up to its last bytes: where the scan reads
// the bytes in blocks, a cell, an escape or a string may straddle a block's end or end just
// before the text does (read in place by the shape, with nothing readable after it).
TEST(TableRowsByShape, CellsAtEveryOffsetReadAsAtFirst) {
    const std::string row = R"([1,"ab\"c",-23,"x\\",12345678,123456789,"a long text that crosses a block",0,"",7])";
    for (size_t shift = 0; shift < 80; ++shift) {
        std::string bytes = R"({"TableId":3,"Value":[)" + std::string(shift, ' ');
        for (int i = 0; i < 3; ++i) bytes += (i ? "," : "") + row;
        bytes += "]}";
        ExpectSameByShape(bytes, "shift " + std::to_string(shift));
    }
}

// Seeded random rows in the shapes a server writes and the shapes around them: integers of every
// length (leading zeros, "-0", past 64 bits), decimals, words, strings with and without escapes
// and of every length across the scan's blocks, blanks here and there. Every row reads as the
// parser reads it, on a first read and by the saved shape.
TEST(TableRowsByShape, SeededRandomRowsReadAsAtFirst) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
        auto digits = [&](size_t n) {
            std::string out;
            for (size_t i = 0; i < n; ++i) out += static_cast<char>('0' + pick(10));
            return out;
        };
        // Odd seeds write only cells the scan reads itself; even ones, now and then, a cell that
        // hands the rest of the rows to the parser (only the first such cell tells the two reads
        // apart, so they stay rare).
        const bool mixed = seed % 2 == 0;
        auto plain = [&](size_t n) { return std::to_string(1 + pick(9)) + digits(n - 1); };
        auto sign = [&] { return std::string(pick(3) == 0 ? "-" : ""); };
        auto cell = [&]() -> std::string {
            if (mixed && pick(150) == 0) {
                switch (pick(5)) {
                    case 0: return sign() + "0" + digits(1 + pick(8));
                    case 1: return pick(2) ? "-0" : "-0" + digits(1 + pick(8));
                    case 2: return sign() + plain(19 + pick(2));
                    case 3: return "[" + digits(1 + pick(3)) + "," + digits(1 + pick(3)) + "]";
                    default: return "\"\\ud83d\\ude00\"";
                }
            }
            switch (pick(8)) {
                case 0: return pick(2) ? "0" : sign() + plain(1 + pick(18));
                case 1: return (pick(4) ? plain(1 + pick(3)) : "0") + "." + digits(1 + pick(4)) + (pick(2) ? "e" + digits(1) : "");
                case 2: return pick(3) == 0 ? "true" : pick(2) ? "false" : "null";
                case 3:
                case 4: {
                    static const char* const kPieces[] = {"a", "Z", " ", ",", "]", "[", ":", "{", "é", "ключ", "\\\"",
                                                          "\\\\", "\\n", "\\u00e9", "\\/", "\\t"};
                    std::string out = "\"";
                    const size_t n = pick(40);
                    for (size_t i = 0; i < n; ++i) out += kPieces[pick(pick(4) ? 10 : 16)];
                    return out + "\"";
                }
                default: return sign() + std::to_string(rng() >> pick(32));
            }
        };
        auto blank = [&]() -> std::string { return pick(6) == 0 ? std::string(1 + pick(2), " \n\t\r"[pick(4)]) : ""; };
        std::string bytes = R"({"TableId":3,"Value":[)" + blank();
        const size_t rows = 50 + pick(200);
        for (size_t r = 0; r < rows; ++r) {
            if (r) bytes += "," + blank();
            bytes += "[" + blank();
            const size_t cells = pick(14);
            for (size_t c = 0; c < cells; ++c) bytes += (c ? "," + blank() : "") + cell() + blank();
            bytes += "]" + blank();
        }
        bytes += "]}";
        ExpectSameByShape(bytes, "seed " + std::to_string(seed));
    }
}

// A damaged store may hold, under the right hash, a shape whose rows end short of where they do
// (a shape is only read back as this client wrote it, but its numbers are the store's): at every
// such end, no cell is read past it.
TEST(TableRowsByShape, ShapeEndingTheRowsShortIsNeverReadPast) {
    const std::string bytes =
        R"({"TableId":3,"Value":[[1,2,34],[5678,9,0,"ab"],[12345678,1,2,3,4,5,6,7,8,9,10,11],[7]],"Other":1})";
    TableMessage::Shape shape;
    {
        TableMessage message;
        ASSERT_EQ(message.open(bytes), TableMessage::Opened::Ok);
        shape = message.shape(bytes);
    }
    ASSERT_EQ(shape.chunks.size(), 1u);
    for (size_t end = shape.chunks[0].offset + 1; end < shape.rowsEnd; ++end) {
        SCOPED_TRACE("rows end at " + std::to_string(end));
        TableMessage::Shape shorter = shape;
        shorter.rowsEnd = end;
        TableMessage message;
        ASSERT_EQ(message.open(bytes, 0, false, &shorter), TableMessage::Opened::Ok);
        const TableRows rows = message.rows();
        size_t cells = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const RowSource r = rows.row(i);
            for (size_t c = 0; c < r.count; ++c, ++cells) {
                // Cells the parser reads lie in its copy of the rows up to the end.
                const std::string_view raw = r.cells[c].raw;
                const bool inText = raw.data() >= bytes.data() && raw.data() < bytes.data() + bytes.size();
                if (inText) {
                    EXPECT_LE(static_cast<size_t>(raw.data() + raw.size() - bytes.data()), end);
                }
            }
        }
        // Cut after the first row, that row is still read.
        if (end > bytes.find("34]")) {
            EXPECT_GE(cells, 3u);
        }
    }
}
