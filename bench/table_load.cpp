// What a player waits for while the reference tables load, against a bare simdjson DOM parse of
// the same bytes:
//   cold path: the table replies' bytes → envelope split → rows → cross-links, every message
//              queued for the cache (emptied before each run, as when every table changed),
//              timed until the store is ready; the cache's writer thread commits the messages
//              meanwhile, and when it is done is printed beside;
//   warm path: every message read from the cache → rows → cross-links (nothing is written: one
//              thread's work, so it and its parse are timed on the thread's CPU clock).
// The heap is started as the client program starts it.
// Each side runs interleaved with its baseline, run by run, and each side's cheapest run is
// judged. Also
// printed: MB/s, the ratio to the general (nlohmann) parse the tables used to go through, and the
// heap each phase holds at its peak beyond what was live before (the text is not counted).
//
// The table set is the fixture world (testdata/tables/) with the large tables grown to over 50 MB:
// units, skills (both skill tables), stages, missions, equipment and items get many more rows of
// the same shapes under fresh keys, written compactly as a server writes them. The replies carry
// five tables each, as the title flow asks for them.
//
//   bench_table_load [testdata folder]      (default: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: warm path ≤ 3x and cold path ≤ 5x the simdjson parse, peak memory ≤ 3.5x the text;
// exits with 1 when any is over, with 2 when the table set cannot be made or loaded. The short mode
// (BenchMode.h) grows the tables by an eighth as much and runs once.
#include <simdjson.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "AllocCounter.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "data/tables/TableDataManager.h"
#include "modes/rebirth/RebirthManager.h"
#include "net/TableReply.h"
#include "platform/HugePageHeap.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxWarmRatio = 3.0;
constexpr double kMaxColdRatio = 5.0;
constexpr double kMaxMemoryRatio = 3.5;
const int kRuns = benchmode::Count(9);
const int kOldParseRuns = benchmode::Count(2);
const size_t kGrowthDivisor = benchmode::Short() ? 8 : 1;
constexpr size_t kTablesPerReply = 5;

std::filesystem::path DataDir(int argc, char** argv) {
    if (argc > 1) return argv[1];
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How a large table grows: copies of its fixture rows, cycled, with column 0 (the key) counting up
// from `firstKey` past every key the fixture holds, and an optional text column made unique.
struct Growth {
    int32_t table;
    size_t bytes;       // text to add, roughly
    int64_t firstKey;
    int64_t lastKey;    // keys stay below this (skill ids below the special skills)
    int nameColumn;     // -1: none
    const char* namePrefix;
};

constexpr size_t kMB = 1024 * 1024;
const Growth kGrowth[] = {
    {2, 12 * kMB, 100000, 2000000000, 31, "Unit "},
    {6, 5 * kMB, 1000, 50000, 16, "Skill "},
    {46, 8 * kMB, 100000, 2000000000, 16, "Talent "},
    {12, 12 * kMB, 1000000, 2000000000, 5, "Stage "},
    {13, 10 * kMB, 2000000, 2000000000, -1, ""},
    {14, 2 * kMB, 100000, 2000000000, 6, "Item "},
    {18, 3 * kMB, 1000000, 2000000000, 15, "Gear "},
};

std::string MessageText(int32_t tableId, const JsonValue& rows) {
    std::string text = "{\"TableId\":" + std::to_string(tableId) + ",\"Value\":[";
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i) text += ",\n";
        text += JsonDump(rows[i]);
    }
    text += "]}";
    return text;
}

// The table set: index = table id (0 unused).
std::vector<std::string> MakeTableSet(const std::filesystem::path& dataDir) {
    std::vector<std::string> texts(66);
    for (int32_t id = 1; id <= 65; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "table_%02d.json", id);
        texts[static_cast<size_t>(id)] = ReadText(dataDir / "tables" / name);
        if (texts[static_cast<size_t>(id)].empty()) {
            std::fprintf(stderr, "missing %s\n", (dataDir / "tables" / name).c_str());
            std::exit(2);
        }
    }
    for (const Growth& g : kGrowth) {
        JsonValue message = JsonValue::parse(texts[static_cast<size_t>(g.table)]);
        JsonValue& rows = message["Value"];
        const JsonValue templates = rows;
        std::set<int64_t> fixtureKeys;
        for (const JsonValue& row : templates) fixtureKeys.insert(row[0].get<int64_t>());
        size_t added = 0;
        int64_t key = g.firstKey;
        for (size_t i = 0; added < g.bytes / kGrowthDivisor && key < g.lastKey; ++i, ++key) {
            while (fixtureKeys.count(key)) ++key;
            if (key >= g.lastKey) break;
            JsonValue row = templates[i % templates.size()];
            row[0] = key;
            if (g.nameColumn >= 0) row[static_cast<size_t>(g.nameColumn)] = g.namePrefix + std::to_string(key);
            added += JsonDump(row).size() + 2;
            rows.push_back(std::move(row));
        }
        texts[static_cast<size_t>(g.table)] = MessageText(g.table, rows);
    }
    return texts;
}

// The grown tables' keys (column 0) unique, as the store requires: a clash found here names itself
// instead of failing a load before anything is measured.
bool KeysUnique(const std::vector<std::string>& texts) {
    for (const Growth& g : kGrowth) {
        const size_t id = static_cast<size_t>(g.table);
        const JsonValue message = JsonValue::parse(texts[id]);
        std::set<JsonValue> keys;
        for (const JsonValue& row : message["Value"]) {
            if (!row.is_array() || row.empty()) continue;
            if (!keys.insert(row[0]).second) {
                std::fprintf(stderr, "table %zu: duplicate key %s in the generated set\n", id, JsonDump(row[0]).c_str());
                return false;
            }
        }
    }
    return true;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The table replies: {"Data":{"1":{…},"2":{…},…}} with five tables each, in id order.
std::vector<std::string> MakeReplies(const std::vector<std::string>& texts) {
    std::vector<std::string> replies;
    for (size_t first = 1; first < texts.size(); first += kTablesPerReply) {
        std::string reply = "{\"Data\":{";
        for (size_t id = first; id < std::min(texts.size(), first + kTablesPerReply); ++id) {
            if (id != first) reply += ',';
            reply += "\"" + std::to_string(id) + "\":" + texts[id];
        }
        reply += "}}";
        replies.push_back(std::move(reply));
    }
    return replies;
}

// The calling thread's CPU time in seconds: what a run cost, without the time the shared machine
// gave the thread's core to others.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The bare parse: simdjson's DOM over each text, one parser reused, the input already padded. On
// the wall clock, or on the thread's CPU clock (`cpu`).
double DomParse(simdjson::dom::parser& parser, const std::vector<simdjson::padded_string>& texts, bool cpu = false) {
    const auto start = Clock::now();
    const double cpuStart = ThreadSeconds();
    for (const simdjson::padded_string& text : texts) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) std::abort();
    }
    return cpu ? ThreadSeconds() - cpuStart : Seconds(Clock::now() - start);
}

double OldParse(const std::vector<std::string>& texts) {
    const auto start = Clock::now();
    for (size_t id = 1; id < texts.size(); ++id) {
        JsonValue message = JsonValue::parse(texts[id]);
        if (!message.is_object()) std::abort();
    }
    return Seconds(Clock::now() - start);
}

void FreshStore() {
    TableDataManager::releaseTableData();
    RebirthManager::instance().reset();
}

// The server's stamps: every table current, so each loaded message is cached.
void PublishStamps(size_t tables) {
    JsonValue stamps = JsonValue::object();
    for (size_t id = 1; id <= tables; ++id) stamps[std::to_string(id)] = "bench";
    if (!TableDataManager::instance().Check_RefDataTime(JsonValue{{"Data", stamps}})) std::exit(2);
}

void LoadTable(int32_t id, TableDataManager::Bytes bytes) {
    std::string error;
    if (!TableDataManager::instance().loadData(id, bytes, &error)) {
        std::fprintf(stderr, "table %d failed: %s\n", id, error.c_str());
        std::exit(2);
    }
}

// As the table reply's callback does: the id read from the member's bytes, then the load. The
// replies outlive every write of the cache, so the bytes are kept without a copy (the web client
// keeps the reply's text alive instead).
void LoadMember(const TableMember& member, const std::shared_ptr<const void>& keep) {
    int32_t id = 0;
    if (!TableMessage::ReadTableId(member.bytes, id, member.readable)) std::exit(2);
    LoadTable(id, TableDataManager::Bytes{member.bytes, member.readable, member.withinCaps, keep});
}

struct ColdTimes {
    double rows = 0;     // until the store is ready (what the player waits for)
    double written = 0;  // until the cache's writer has committed every message
};

// Reply bytes → rows → cross-links, each message cached; from an empty cache.
ColdTimes ColdPath(const std::vector<std::string>& replies, size_t tables) {
    platform::Settings::instance().DeleteAll();
    FreshStore();
    PublishStamps(tables);
    const std::shared_ptr<const void> keep(std::shared_ptr<void>(), &replies);
    const auto start = Clock::now();
    JsonValue envelope;
    std::vector<TableMember> members;
    for (const std::string& reply : replies) {
        if (!SplitTableReply(reply, envelope, members)) std::exit(2);
        for (const TableMember& member : members) LoadMember(member, keep);
    }
    TableDataManager::instance().updateTableData();
    ColdTimes t;
    t.rows = Seconds(Clock::now() - start);
    platform::Settings::instance().Flush();
    t.written = Seconds(Clock::now() - start);
    return t;
}

// Cache → rows → cross-links, the cache as the cold path left it: one thread's work (nothing is
// written), timed on its CPU clock.
double WarmPath(size_t tables) {
    FreshStore();
    PublishStamps(tables);
    TableDataManager& store = TableDataManager::instance();
    for (size_t id = 1; id <= tables; ++id) store.m_FilRefTimeLst.set(std::to_string(id), "bench");
    const double start = ThreadSeconds();
    std::string bytes;
    for (size_t id = 1; id <= tables; ++id) {
        if (!store.Check_RefTime(static_cast<int32_t>(id)) || !store.LoadRefData(static_cast<int32_t>(id), bytes))
            std::exit(2);
        // As the title flow does: a cached message is filed under its id, not read for it.
        LoadTable(static_cast<int32_t>(id), TableDataManager::Bytes{bytes, bytes.capacity()});
    }
    store.updateTableData();
    return ThreadSeconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
    // As the client program starts: the heap keeps what it has grown to.
    platform::HugePageHeap::Start();
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    const std::vector<std::string> texts = MakeTableSet(DataDir(argc, argv));
    if (!KeysUnique(texts)) return 2;
    const size_t tables = texts.size() - 1;
    const std::vector<std::string> replies = MakeReplies(texts);
    size_t textBytes = 0;
    for (const std::string& t : texts) textBytes += t.size();
    const double mb = static_cast<double>(textBytes) / kMB;
    std::printf("table set: %zu tables, %.1f MB of text, %zu replies\n", tables, mb, replies.size());

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_table_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::Settings::Open(folder / "settings.db");

    std::vector<simdjson::padded_string> paddedReplies;
    for (const std::string& r : replies) paddedReplies.emplace_back(r);
    std::vector<simdjson::padded_string> paddedTables;
    for (size_t id = 1; id < texts.size(); ++id) paddedTables.emplace_back(texts[id]);
    simdjson::dom::parser dom;

    // Memory first, each phase on its own: what it holds at its peak beyond what was live before.
    FreshStore();
    size_t before = benchalloc::LiveBytes();
    benchalloc::ResetPeak();
    ColdPath(replies, tables);  // waits for the writer too
    const size_t coldPeak = benchalloc::PeakBytes() - before;
    const size_t storeHeld = benchalloc::LiveBytes() - before;
    FreshStore();
    before = benchalloc::LiveBytes();
    benchalloc::ResetPeak();
    WarmPath(tables);
    const size_t warmPeak = benchalloc::PeakBytes() - before;
    FreshStore();
    double domPeak = 0;
    {
        simdjson::dom::parser fresh;
        before = benchalloc::LiveBytes();
        benchalloc::ResetPeak();
        DomParse(fresh, paddedReplies);
        domPeak = static_cast<double>(benchalloc::PeakBytes() - before);
    }

    // The heap counter's live and peak figures are taken: the timed runs pay only its count, as the
    // parse beside them does (which allocates next to nothing once its parser is grown).
    benchalloc::StopTrackingBytes();
    std::vector<double> domCold, cold, written, domWarm, warm, old;
    for (int run = 0; run < kRuns; ++run) {
        domCold.push_back(DomParse(dom, paddedReplies));
        const ColdTimes c = ColdPath(replies, tables);
        cold.push_back(c.rows);
        written.push_back(c.written);
        domWarm.push_back(DomParse(dom, paddedTables, true));
        warm.push_back(WarmPath(tables));
        if (run < kOldParseRuns) old.push_back(OldParse(texts));
    }
    FreshStore();
    platform::Settings::Close();
    std::filesystem::remove_all(folder);

    const double tDomCold = Median(domCold), tCold = Median(cold), tDomWarm = Median(domWarm), tWarm = Median(warm),
                 tOld = Median(old);
    // Both sides are CPU work of a fixed amount that a loaded machine only ever makes slower, and
    // the load comes and goes within a run: each side's cheapest run is judged (the runs' own
    // ratios spread over a third of the limit at a load of 7 to 9; they are printed beside).
    std::vector<double> coldRatios, warmRatios;
    for (int run = 0; run < kRuns; ++run) {
        coldRatios.push_back(cold[size_t(run)] / domCold[size_t(run)]);
        warmRatios.push_back(warm[size_t(run)] / domWarm[size_t(run)]);
    }
    auto cheapest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const double coldRatio = cheapest(cold) / cheapest(domCold);
    const double warmRatio = cheapest(warm) / cheapest(domWarm);
    auto range = [](const std::vector<double>& v) {
        return std::pair<double, double>{*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
    };
    const auto [coldLo, coldHi] = range(coldRatios);
    const auto [warmLo, warmHi] = range(warmRatios);
    const double peak = static_cast<double>(std::max(coldPeak, warmPeak));
    const double memoryRatio = peak / static_cast<double>(textBytes);
    std::printf("medians of %d interleaved runs (%d for the general parse); the ratios below from each side's cheapest run:\n", kRuns, kOldParseRuns);
    std::printf("  simdjson DOM parse: %.3f s replies, %.3f s messages (%.0f MB/s)\n", tDomCold, tDomWarm, mb / tDomWarm);
    std::printf("  general (nlohmann) parse alone: %.3f s (%.1f MB/s)\n", tOld, mb / tOld);
    std::printf("  cold path: %.3f s (%.1f MB/s), %.2fx the general parse; the cache written by %.3f s (on the"
                " store's writer thread)\n",
                tCold, mb / tCold, tCold / tOld, Median(written));
    std::printf("  warm path: %.3f s (%.1f MB/s), %.2fx the general parse\n", tWarm, mb / tWarm, tWarm / tOld);
    std::printf("peak heap beyond the text: cold path %.1f MB, warm path %.1f MB, simdjson DOM of the replies %.1f MB;"
                " store after a load %.1f MB\n",
                static_cast<double>(coldPeak) / kMB, static_cast<double>(warmPeak) / kMB, domPeak / kMB,
                static_cast<double>(storeHeld) / kMB);
    std::printf("cold path / simdjson parse: %.2fx, cheapest runs (the runs' own ratios %.2f to %.2f) (limit %.1fx) %s\n", coldRatio,
                coldLo, coldHi, kMaxColdRatio, coldRatio <= kMaxColdRatio ? "ok" : "OVER");
    std::printf("warm path / simdjson parse: %.2fx, cheapest runs (the runs' own ratios %.2f to %.2f) (limit %.1fx) %s\n", warmRatio,
                warmLo, warmHi, kMaxWarmRatio, warmRatio <= kMaxWarmRatio ? "ok" : "OVER");
    std::printf("peak memory / text size: %.2fx (limit %.1fx) %s\n", memoryRatio, kMaxMemoryRatio,
                memoryRatio <= kMaxMemoryRatio ? "ok" : "OVER");
    // The table shows the time ratio nearer its limit.
    if (warmRatio / kMaxWarmRatio >= coldRatio / kMaxColdRatio)
        benchreport::MainFigure("warm path / simdjson parse", warmRatio, "x", "<=", kMaxWarmRatio);
    else
        benchreport::MainFigure("cold path / simdjson parse", coldRatio, "x", "<=", kMaxColdRatio);
    if (benchmode::Short()) std::printf("short mode: the time ratios are not judged\n");
    return benchmode::TimeLimitMet(coldRatio <= kMaxColdRatio && warmRatio <= kMaxWarmRatio) &&
                   memoryRatio <= kMaxMemoryRatio
               ? 0
               : 1;
}
