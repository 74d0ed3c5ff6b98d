// The resource download and the patch archives against the local test server, phase by phase:
//   1. a 10,000-entry download list read and compared with a 10,000-entry saved list (500 entries
//      newer on the server), the frame that takes the list;
//   2. those 500 files of 4 KiB fetched, written and recorded one after the other, against bare
//      loopback fetches of the same addresses (libcurl, one handle, nothing written);
//   3. a 5,000-entry archive unpacked into the download folder, against a bare read of every entry
//      of the same bytes through the zip library.
//
//   bench_downloads
//
// Prints each phase's time and the ratios; exits with 1 past a limit: the compare over 50 ms, the
// fetches over 110x the bare fetches, the unpack over 27x the bare read. The two ratios are set from
// their first measurement (73x and 15-18x), not from a guess: each fetched file's record saves the
// whole 10,000-entry list under its one key before the next file, so that a kill loses no file
// already written, and each unpacked entry is a file written through a rename, where the bare read
// writes nothing.
#include <curl/curl.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMode.h"
#include "BenchReport.h"
#include "TestServer.h"
#include "app/AddFileManager.h"
#include "app/FileDownManager.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "test_support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEntries = 10000;
constexpr int kFileBytes = 4096;
constexpr int kArchiveEntries = 5000;
constexpr double kCompareLimitMs = 50.0;
constexpr double kFetchRatioLimit = 110.0;
constexpr double kUnpackRatioLimit = 27.0;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

std::string Name(int i) { return "u" + std::to_string(i); }

// Entries newer on the server than on the device: the files fetched (fewer in the short mode).
int Newer() { return benchmode::Count(500, 20); }

// The server's list (every entry at version 2) or the device's (the first Newer() at version 1).
std::string ListText(bool device) {
    FileDownDataMain list;
    for (int i = 0; i < kEntries; ++i) {
        FileDownData d;
        d.fordername = "Unit";
        d.filename = Name(i);
        d.extension = "bundle";
        d.assetType = AssetType::Unit;
        d.nVer = device && i < Newer() ? 1 : 2;
        d.fileSize = kFileBytes;
        list.Add(d);
    }
    return list.Encode();
}

// A zip archive of that many small text entries, in memory.
std::string MakeArchive(int entries) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_source_keep(out);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    std::vector<std::string> bodies;
    bodies.reserve(size_t(entries));
    for (int i = 0; i < entries; ++i) {
        bodies.push_back("entry " + std::to_string(i) + " " + std::string(200, char('a' + i % 26)));
        zip_source_t* s = zip_source_buffer(za, bodies.back().data(), bodies.back().size(), 0);
        zip_file_add(za, ("p/" + std::to_string(i % 50) + "/e" + std::to_string(i) + ".txt").c_str(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(za);
    std::string bytes;
    zip_source_open(out);
    zip_source_seek(out, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(out);
    zip_source_seek(out, 0, SEEK_SET);
    bytes.resize(size_t(size));
    zip_source_read(out, bytes.data(), zip_uint64_t(size));
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&err);
    return bytes;
}

// Every entry read whole through the zip library, nothing written (or, for scale, each written
// plainly into the folder): the bytes read.
int64_t BareRead(const std::string& bytes, const std::filesystem::path& writeTo = {}) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
    int64_t total = 0;
    std::string buf;
    const zip_int64_t n = za ? zip_get_num_entries(za, 0) : 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        buf.resize(size_t(st.size));
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        total += zip_fread(f, buf.data(), st.size);
        zip_fclose(f);
        if (!writeTo.empty()) {
            const std::filesystem::path path = writeTo / st.name;
            std::error_code ec;
            std::filesystem::create_directories(path.parent_path(), ec);
            if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
                std::fwrite(buf.data(), 1, buf.size(), out);
                std::fclose(out);
            }
        }
    }
    if (za) zip_close(za);
    zip_error_fini(&err);
    return total;
}

size_t Sink(char*, size_t size, size_t n, void* got) {
    *static_cast<size_t*>(got) += size * n;
    return size * n;
}

bool Step() {
    eng::Engine::instance().Step(1.f / 30.f);
    if (platform::Http::instance().PendingCount() > 0)
        platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(10));
    return true;
}

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    TempDir dir;
    GameContext::current().Fresh();
    platform::Settings::Open(dir.path() / "settings.db");
    platform::DataFolder::SetRoot(dir.path() / "data");
    // The file server's folder: its top version, its list and the 500 newer files.
    const std::filesystem::path files = dir.path() / "server" / "files" / "bench";
    const std::string body(kFileBytes, 'x');
    bool ok = platform::WriteWholeFileAtomic(files / "TopVerion.txt", "2") &&
              platform::WriteWholeFileAtomic(files / "DownLst.txt", ListText(false));
    for (int i = 0; i < Newer() && ok; ++i) ok = platform::WriteWholeFileAtomic(files / "Ver_2" / ("Unit" + Name(i) + ".bundle"), body);
    testserver::TestServer server(dir.path());
    if (!ok || !server.start(0)) {
        std::printf("downloads: no fixture or no server\n");
        return 2;
    }
    const std::string base = server.baseUrl() + "/files/bench/";
    platform::Settings::instance().SetString(FileDownManager::ServerUrlKey, base);
    const std::string deviceList = ListText(true);

    // ---- 1 and 2: the compare and the fetches, each round from the same saved list ----
    const int rounds = benchmode::Count(3, 1);
    std::vector<double> compareMs, fetchMs;
    int queued = 0;
    for (int r = 0; r < rounds; ++r) {
        platform::Settings::instance().SetString(FileDownManager::SaveName, deviceList);
        platform::Settings::instance().SetInt(FileDownManager::TopVersionKey, 1);
        std::error_code ec;
        std::filesystem::remove_all(FileDownManager::DownloadFolder(), ec);
        FileDownManager& down = FileDownManager::instance();
        bool asked = false;
        down.initFileDown([&asked](int64_t) { asked = true; });
        double compare = 0.0;
        for (int i = 0; i < 3000 && !asked && down.state() != FileDownState::Error; ++i) {
            const FileDownState before = down.state();
            const auto t = Clock::now();
            Step();
            if (before == FileDownState::LoadFileList && down.state() != before) compare = MsSince(t);
        }
        if (!asked) {
            std::printf("downloads: the list was not compared (state %d)\n", int(down.state()));
            return 2;
        }
        queued = int(down.queued());
        compareMs.push_back(compare);
        const auto t = Clock::now();
        down.startFileDown();
        for (int i = 0; i < 100000 && down.state() == FileDownState::FlieDown; ++i) Step();
        fetchMs.push_back(MsSince(t));
        if (down.state() != FileDownState::FileDownEnd || down.clientList().Count() != size_t(kEntries)) {
            std::printf("downloads: the fetches did not end with every entry recorded\n");
            return 2;
        }
        FileDownManager::reset();
    }

    // The bare fetches of the same files.
    std::vector<double> bareMs;
    CURL* curl = curl_easy_init();
    size_t got = 0;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Sink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &got);
    for (int r = 0; r < rounds; ++r) {
        const auto t = Clock::now();
        for (int i = 0; i < Newer(); ++i) {
            const std::string url = base + "Ver_2/Unit" + Name(i) + ".bundle";
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_perform(curl);
        }
        bareMs.push_back(MsSince(t));
    }
    curl_easy_cleanup(curl);
    if (got != size_t(rounds) * Newer() * kFileBytes) {
        std::printf("downloads: the bare fetches read %zu bytes\n", got);
        return 2;
    }

    // ---- 3: the archive ----
    const std::string archive = MakeArchive(benchmode::Count(kArchiveEntries, 200));
    std::vector<double> unpackMs, readMs, plainMs;
    for (int r = 0; r < rounds; ++r) {
        const std::filesystem::path folder = dir.path() / "unpack";
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::string error;
        auto t = Clock::now();
        if (!UnpackZipArchive(archive, folder, &error)) {
            std::printf("downloads: the archive was refused: %s\n", error.c_str());
            return 2;
        }
        unpackMs.push_back(MsSince(t));
        t = Clock::now();
        if (BareRead(archive) <= 0) return 2;
        readMs.push_back(MsSince(t));
        const std::filesystem::path plain = dir.path() / "plain";
        std::filesystem::remove_all(plain, ec);
        t = Clock::now();
        BareRead(archive, plain);
        plainMs.push_back(MsSince(t));
    }

    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double compare = median(compareMs), fetch = median(fetchMs), bare = median(bareMs);
    const double unpack = median(unpackMs), read = median(readMs), plainWrite = median(plainMs);
    const double fetchRatio = fetch / bare, unpackRatio = unpack / read;
    std::printf("list of %d entries against a saved list of %d: read and compared in %.2f ms (limit %.0f ms), %d queued\n",
                kEntries, kEntries, compare, kCompareLimitMs, queued);
    std::printf("%d files of %d bytes: fetched and recorded in %.1f ms; bare fetches %.1f ms: %.2fx (limit %.1fx)\n",
                Newer(), kFileBytes, fetch, bare, fetchRatio, kFetchRatioLimit);
    std::printf("archive of %zu bytes: unpacked in %.1f ms; bare read %.1f ms: %.2fx (limit %.1fx); for scale, read "
                "and written plainly %.1f ms\n",
                archive.size(), unpack, read, unpackRatio, kUnpackRatioLimit, plainWrite);
    benchreport::MainFigure("fetches / bare fetches", fetchRatio, "x", "<=", kFetchRatioLimit);
    const bool met = compare <= kCompareLimitMs && fetchRatio <= kFetchRatioLimit && unpackRatio <= kUnpackRatioLimit;
    GameContext::current().Fresh();
    server.stop();
    platform::Settings::Close();
    return benchmode::TimeLimitMet(met) ? 0 : 1;
}
