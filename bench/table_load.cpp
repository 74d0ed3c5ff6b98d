// Loading a full set of reference tables (every table message parsed and handed to the store, in
// ascending id order) against a bare JSON parse of the same text, and the memory the load holds at
// its peak against the size of the text.
//
// The table set is the fixture world (testdata/tables/) with the large tables grown to over 50 MB:
// units, skills (both skill tables), stages, missions, equipment and items get many more rows of
// the same shapes under fresh keys, written compactly as a server writes them.
//
//   bench_table_load [testdata folder]      (default: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints "table load / bare parse ratio: N.Nx" (limit 2x) and "peak memory / text size: N.Nx"
// (limit 4x); exits with 1 when either is over its limit.
#include <malloc.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables/TableDataManager.h"
#include "modes/challenge/RebirthManager.h"
#include "platform/Log.h"

// ---- counting allocator: live heap bytes and their high-water mark ----

namespace {
size_t g_live = 0;
size_t g_peak = 0;

void* Counted(void* p) {
    if (!p) return p;
    g_live += malloc_usable_size(p);
    if (g_live > g_peak) g_peak = g_live;
    return p;
}
void Uncounted(void* p) {
    if (p) g_live -= malloc_usable_size(p);
    std::free(p);
}
void* Allocate(size_t n) {
    void* p = Counted(std::malloc(n ? n : 1));
    if (!p) throw std::bad_alloc();
    return p;
}
void* AllocateAligned(size_t n, std::align_val_t align) {
    const size_t a = static_cast<size_t>(align);
    void* p = Counted(std::aligned_alloc(a, (std::max<size_t>(n, 1) + a - 1) / a * a));
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Counted(std::malloc(n ? n : 1)); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Counted(std::malloc(n ? n : 1)); }
void* operator new(size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { Uncounted(p); }
void operator delete(void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxTimeRatio = 2.0;
constexpr double kMaxMemoryRatio = 4.0;
constexpr int kRuns = 5;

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
// from `firstKey`, and an optional text column made unique.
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
        size_t added = 0;
        int64_t key = g.firstKey;
        for (size_t i = 0; added < g.bytes && key < g.lastKey; ++i, ++key) {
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

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double BareParse(const std::vector<std::string>& texts) {
    const auto start = Clock::now();
    for (size_t id = 1; id < texts.size(); ++id) {
        JsonValue message = JsonValue::parse(texts[id]);
        if (!message.is_object()) std::abort();
    }
    return Seconds(Clock::now() - start);
}

// Parse and load every table into a fresh store; the store stays loaded afterwards.
double FullLoad(const std::vector<std::string>& texts) {
    TableDataManager::releaseTableData();
    RebirthManager::instance().reset();
    const auto start = Clock::now();
    TableDataManager& store = TableDataManager::instance();
    for (size_t id = 1; id < texts.size(); ++id) {
        JsonValue message = JsonValue::parse(texts[id]);
        std::string error;
        if (!store.loadData(static_cast<int32_t>(id), message, &error)) {
            std::fprintf(stderr, "table %zu failed: %s\n", id, error.c_str());
            std::exit(2);
        }
    }
    return Seconds(Clock::now() - start);
}

// One more full load, split per large table: parse and loadData times, and what the store keeps
// and peaks at while loadData runs, against the table's own text.
void PrintSplit(const std::vector<std::string>& texts) {
    TableDataManager::releaseTableData();
    RebirthManager::instance().reset();
    TableDataManager& store = TableDataManager::instance();
    std::printf("per table (text, parse, loadData, loadData / parse, store growth, its peak during loadData):\n");
    for (size_t id = 1; id < texts.size(); ++id) {
        if (texts[id].size() < kMB) {
            JsonValue message = JsonValue::parse(texts[id]);
            if (!store.loadData(static_cast<int32_t>(id), message)) std::exit(2);
            continue;
        }
        const auto t0 = Clock::now();
        JsonValue message = JsonValue::parse(texts[id]);
        const auto t1 = Clock::now();
        const size_t before = g_live;
        g_peak = g_live;
        if (!store.loadData(static_cast<int32_t>(id), message)) std::exit(2);
        const auto t2 = Clock::now();
        const double text = static_cast<double>(texts[id].size());
        const double rows = static_cast<double>(message["Value"].size());
        std::printf("  table %2zu: %5.1f MB  parse %6.1f ms  load %6.1f ms  %.2fx  store +%.2fx  peak +%.2fx of its text"
                    "  (%.0f rows: %.0f B of text, %.0f B held per row)\n",
                    id, text / kMB, 1000 * Seconds(t1 - t0), 1000 * Seconds(t2 - t1), Seconds(t2 - t1) / Seconds(t1 - t0),
                    static_cast<double>(g_live - before) / text, static_cast<double>(g_peak - before) / text, rows,
                    text / rows, static_cast<double>(g_live - before) / rows);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> texts = MakeTableSet(DataDir(argc, argv));
    size_t textBytes = 0;
    for (const std::string& t : texts) textBytes += t.size();
    std::printf("table set: %zu tables, %.1f MB of text\n", texts.size() - 1, static_cast<double>(textBytes) / kMB);

    // Memory: what one full load holds at its peak (the store it builds plus the message being
    // parsed and loaded), beyond what was live before; and the same for a bare parse.
    TableDataManager::releaseTableData();
    RebirthManager::instance().reset();
    size_t before = g_live;
    g_peak = g_live;
    BareParse(texts);
    const size_t parsePeak = g_peak - before;

    TableDataManager::releaseTableData();
    before = g_live;
    g_peak = g_live;
    FullLoad(texts);
    const size_t loadPeak = g_peak - before;
    const size_t storeHeld = g_live - before;

    double parse = 1e30;
    double load = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        parse = std::min(parse, BareParse(texts));
        load = std::min(load, FullLoad(texts));
    }
    const auto linkStart = Clock::now();
    TableDataManager::instance().updateTableData();
    const double links = Seconds(Clock::now() - linkStart);

    const double timeRatio = load / parse;
    const double memoryRatio = static_cast<double>(loadPeak) / static_cast<double>(textBytes);
    std::printf("bare parse: %.3f s, table load (parse + loadData): %.3f s, cross-links afterwards: %.3f s\n", parse,
                load, links);
    std::printf("bare parse peak: %.1f MB, table load peak: %.1f MB, store after the load: %.1f MB\n",
                static_cast<double>(parsePeak) / kMB, static_cast<double>(loadPeak) / kMB,
                static_cast<double>(storeHeld) / kMB);
    PrintSplit(texts);
    std::printf("table load / bare parse ratio: %.2fx (limit %.1fx) %s\n", timeRatio, kMaxTimeRatio,
                timeRatio < kMaxTimeRatio ? "ok" : "OVER");
    std::printf("peak memory / text size: %.2fx (limit %.1fx) %s\n", memoryRatio, kMaxMemoryRatio,
                memoryRatio < kMaxMemoryRatio ? "ok" : "OVER");
    TableDataManager::releaseTableData();
    return timeRatio < kMaxTimeRatio && memoryRatio < kMaxMemoryRatio ? 0 : 1;
}
