/*
 * Runs a patch as a state machine that Update advances. In state FILELIST, StateCheck requests the
 * server's archive list; OnList parses it and DownFileCheck reduces it to the archives this device
 * lacks. State FILEDOWN then starts the front archive of DownList, after asking the popup receiver
 * if one is set, and OnArchive unpacks it, records it and returns to FILEDOWN until the queue is
 * empty and the state becomes END. One request is tracked at a time, with m_fetch telling what its
 * bytes are. Errors go through Fail, which ends the run in ERROR.
 */
#include "app/AddFileManager.h"

#include <algorithm>
#include <sys/stat.h>
#include <zip.h>

#include <system_error>

#include <nlohmann/json.hpp>

#include "app/FileDownManager.h"
#include "data/text/TextData.h"
#include "data/wire/Json.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace {
eng::Ref<AddFileManager> g_instance;

void Note(const std::string& line) {
    if (auto& trace = AddFileManager::Trace()) trace(line);
}

// Returns false in every case, so a caller can store the reason and leave in one statement; a null
// error just drops the reason.
bool Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// An entry name that stays inside the folder: relative, no "..", no backslash or drive.
bool SafeEntryName(std::string_view name) {
    if (name.empty() || name.size() > 1024 || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
    return platform::SafeJoin("/", name).has_value();
}

struct ZipArchive {
    zip_t* za = nullptr;
    // Discarding closes the archive without writing changes, and doing it here covers each early
    // return of UnpackZipArchive.
    ~ZipArchive() {
        if (za) zip_discard(za);
    }
};

struct ZipEntry {
    zip_file_t* file = nullptr;
    ~ZipEntry() {
        if (file) zip_fclose(file);
    }
};
}  // namespace

// ---- zipinfo ----

zipinfo::zipinfo() {
    const eng::DateTime now = eng::Clock::instance().Now();
    FileCreateDate = std::to_string(now.year()) + "_" + std::to_string(now.month()) + "_" + std::to_string(now.day()) + "_" +
                     std::to_string(now.hour()) + "_" + std::to_string(now.minute()) + "_" + std::to_string(now.second());
}

std::string zipinfo::MakeJsonString() const {
    JsonValue list = JsonValue::array();
    // The spelling "lenth" is part of the stored form and of the server's list: JsonDecode refuses
    // an entry without it.
    for (const subZipinfo& z : ZipList) list.push_back(JsonValue{{"Name", z.Name}, {"lenth", z.lenth}});
    return JsonValue{{"FileCreateDate", FileCreateDate}, {"ZipList", list}}.dump();
}

bool zipinfo::JsonDecode(std::string_view text, std::string* error) {
    // The size is tested before parsing, so an oversized text costs no parse.
    if (text.size() > AddFileLimits::kListBytes) return Refuse(error, "list of " + std::to_string(text.size()) + " bytes");
    JsonValue root;
    std::string parseError;
    if (!JsonParse(text, root, &parseError)) return Refuse(error, "not JSON: " + parseError);
    if (!root.is_object() || !root.contains("ZipList") || !root["ZipList"].is_array())
        return Refuse(error, "no \"ZipList\" list");
    const JsonValue& list = root["ZipList"];
    // The number in the message is written out by hand and has to follow kListEntries when that
    // changes.
    if (list.size() > AddFileLimits::kListEntries) return Refuse(error, "more than 10000 archives");
    std::vector<subZipinfo> archives;
    for (const JsonValue& z : list) {
        // The length has to be a JSON integer: 1000 passes, while 1000.0 or "1000" refuses the
        // whole list.
        if (!z.is_object() || !z.contains("Name") || !z["Name"].is_string() || !z.contains("lenth") ||
            !z["lenth"].is_number_integer())
            return Refuse(error, "an archive that is not {\"Name\": text, \"lenth\": n}");
        subZipinfo info{z["Name"].get<std::string>(), z["lenth"].get<int64_t>()};
        if (!IsPlainFileName(info.Name)) return Refuse(error, "an archive name that is not a plain file name");
        if (info.lenth < 0 || info.lenth > AddFileLimits::kArchiveBytes)
            return Refuse(error, "archive " + platform::TerminalSafe(info.Name) + " of " + std::to_string(info.lenth) +
                                     " bytes is past the limit");
        archives.push_back(std::move(info));
    }
    std::string date;
    if (root.contains("FileCreateDate") && root["FileCreateDate"].is_string()) date = root["FileCreateDate"].get<std::string>();
    // Both fields are replaced only here, after every entry has passed, so a refused text leaves
    // the earlier contents whole. A missing or non-text date becomes an empty one.
    ZipList = std::move(archives);
    FileCreateDate = std::move(date);
    return true;
}

// ---- unpacking ----

bool UnpackZipArchive(std::string_view bytes, const std::filesystem::path& folder, std::string* error,
                      std::vector<std::string>* written) {
    if (int64_t(bytes.size()) > AddFileLimits::kArchiveBytes) return Refuse(error, "archive past 256 MiB");
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 tells libzip not to take over the buffer, so the caller's bytes must stay alive until
    // the archive is closed at the end of this function.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    if (!source) {
        zip_error_fini(&zerr);
        return Refuse(error, "cannot read the archive");
    }
    ZipArchive archive;
    archive.za = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!archive.za) {
        std::string why = zip_error_strerror(&zerr);
        // libzip takes over the source only when the open succeeds, so on failure it is freed
        // here. The message was copied first because zip_error_fini releases what it may point to.
        zip_source_free(source);
        zip_error_fini(&zerr);
        return Refuse(error, "not a ZIP archive: " + why);
    }
    zip_error_fini(&zerr);

    const zip_int64_t count = zip_get_num_entries(archive.za, 0);
    if (count < 0 || count > AddFileLimits::kArchiveEntries)
        return Refuse(error, "an archive of " + std::to_string(count) + " entries");

    // Every entry is checked before anything is written.
    struct Planned {
        zip_uint64_t index;
        std::string name;
        int64_t size;
    };
    std::vector<Planned> files;
    int64_t unpacked = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE) || !st.name)
            return Refuse(error, "an entry without a name or a declared size");
        const std::string name = st.name;
        if (!SafeEntryName(name)) return Refuse(error, "entry " + platform::TerminalSafe(name) + " would leave the folder");
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix the upper 16 bits of the attributes hold the file mode. With
        // attributes 0xA1FF0000 the shift gives 0xA1FF, and its type bits 0xA000 mean a symbolic
        // link.
        if (zip_file_get_external_attributes(archive.za, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
            return Refuse(error, "entry " + platform::TerminalSafe(name) + " is a symbolic link");
        // back() needs a non-empty name, which SafeEntryName has already ensured. Folder entries
        // are skipped only after the name and link checks.
        if (name.back() == '/') continue;  // a folder: made as its files need it
        // Compared while still unsigned, so a huge declared size cannot turn negative in the cast
        // below.
        if (st.size > zip_uint64_t(AddFileLimits::kEntryBytes))
            return Refuse(error, "entry " + platform::TerminalSafe(name) + " declares " + std::to_string(st.size) + " bytes");
        unpacked += int64_t(st.size);
        // The total is bounded as well as each entry: four files of 64 MiB reach exactly 256 MiB
        // and pass, and one more byte refuses the archive.
        if (unpacked > AddFileLimits::kUnpackedBytes) return Refuse(error, "the archive unpacks past 256 MiB");
        files.push_back({zip_uint64_t(i), name, int64_t(st.size)});
    }

    // Read whole first: a damaged entry anywhere writes nothing.
    std::vector<std::string> contents;
    contents.reserve(files.size());
    for (const Planned& f : files) {
        ZipEntry entry;
        entry.file = zip_fopen_index(archive.za, f.index, 0);
        if (!entry.file) return Refuse(error, "entry " + platform::TerminalSafe(f.name) + ": " + zip_strerror(archive.za));
        std::string content(size_t(f.size), '\0');
        int64_t got = 0;
        // zip_fread may return fewer bytes than asked, so reading goes on until the declared size
        // is reached or a call returns 0 or an error. An empty file skips the loop.
        while (got < f.size) {
            const zip_int64_t n = zip_fread(entry.file, content.data() + got, zip_uint64_t(f.size - got));
            if (n <= 0) break;
            got += n;
        }
        char extra = 0;
        // One more byte is asked for to prove that the data ends here. A result of 1 means surplus
        // data and a negative one a read error; both refuse the archive.
        if (got != f.size || zip_fread(entry.file, &extra, 1) != 0)
            return Refuse(error, "entry " + platform::TerminalSafe(f.name) + " is not its declared size");
        contents.push_back(std::move(content));
    }
    for (size_t i = 0; i < files.size(); ++i) {
        // The name is joined again, now with the real folder, and the result is tested before use.
        // Files and contents share the same index because both loops follow the order of the
        // planned list.
        const auto path = platform::SafeJoin(folder, files[i].name);
        if (!path || !platform::WriteWholeFileAtomic(*path, contents[i]))
            return Refuse(error, "assetImageSave == cannot write " + platform::TerminalSafe(files[i].name));
        if (written) written->push_back(files[i].name);
    }
    return true;
}

// ---- AddFileManager ----

AddFileManager* AddFileManager::live() { return g_instance.get(); }

AddFileManager& AddFileManager::GetInstance() {
    if (AddFileManager* m = g_instance.get()) return *m;
    eng::Object* o = eng::Object::Create("AddFileManagerObject");
    // Keeps the object across scene changes, so a run in progress is not cut off by one.
    o->DontDestroyOnLoad();
    AddFileManager* m = o->AddComponent<AddFileManager>();
    g_instance = m;
    return *m;
}

std::function<void(const std::string&)>& AddFileManager::Trace() {
    static std::function<void(const std::string&)> trace;
    return trace;
}

std::optional<std::string> AddFileManager::FileServerUrl() {
    platform::Settings& settings = platform::Settings::instance();
    if (!settings.HasKey(ServerUrlKey)) return std::nullopt;
    std::string url = settings.GetString(ServerUrlKey);
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    // back() is reached only when the prefix test passed, so an empty address never gets that far.
    // The closing slash is required because file names are appended directly to this text.
    if (!web || url.back() != '/') {
        platform::Log::Warning("AddFileManager: the patch server address is not an http(s) address ending in \"/\": " +
                               platform::TerminalSafe(url));
        return std::nullopt;
    }
    return url;
}

std::filesystem::path AddFileManager::FileDownUrl() { return FileDownManager::DownloadFolder(); }

void AddFileManager::Start() {
    std::error_code ec;
    // The error_code form is used so that a folder that cannot be made does not throw out of
    // Start.
    std::filesystem::create_directories(FileDownUrl(), ec);
}

void AddFileManager::Init() {
    // A run starts afresh: what a failed run left queued (the archive it refused) is not fetched
    // again from a server address that may since have changed.
    if (m_request) m_request->Dispose();
    m_request.reset();
    // The state is assigned directly further down, so no error callback fires. The callbacks
    // themselves are kept, but a popup receiver that was already used up has to be set again with
    // SetDownPopup.
    m_fetch = Fetch::None;
    DownList.clear();
    NowDownFileNum = 0;
    TotalDownFileNum = 0;
    Percentfloat = 0.f;
    m_state = AddFileeListState::NONE;
    SavePercent = 0.f;
    DownPerCheckTimer = 0.f;
    TotalDownByteLenth = 0;
    DownbyteLenth = 0;
}

void AddFileManager::state(AddFileeListState value) {
    m_state = value;
    // The state is stored before the call, so the callback already sees ERROR. Assignments to
    // m_state elsewhere bypass this notice.
    if (value == AddFileeListState::ERROR && DownErr) DownErr();
}

void AddFileManager::StartFileDown() {
    if (m_state == AddFileeListState::NONE || m_state == AddFileeListState::END || m_state == AddFileeListState::ERROR)
        m_state = AddFileeListState::END;
}

void AddFileManager::FileDownStart() { FileDownLoad(); }

void AddFileManager::Fail(const std::string& why) {
    platform::Log::Error("AddFileManager: " + why);
    // The request is dropped before the state changes, so the error callback finds no download
    // running and may start over with Init.
    if (m_request) m_request->Dispose();
    m_request.reset();
    m_fetch = Fetch::None;
    state(AddFileeListState::ERROR);
}

float AddFileManager::GetDownPercent() const {
    switch (m_state) {
        case AddFileeListState::FILELIST:
        case AddFileeListState::FILELIST_READY: return 0.f;
        case AddFileeListState::END: return 1.f;
        default: break;
    }
    // Between archives, or while the list is fetched, the last reading is repeated.
    if (!m_request || m_fetch != Fetch::Archive || DownList.empty()) return Percentfloat;
    const float p = m_request->progress();
    // The value is the progress of the current archive, not of the whole run. A finished download
    // reports 0.99999 because 1 is kept for END, when unpacking is over too.
    Percentfloat = p >= 1.f ? 0.99999f : p;
    return Percentfloat;
}

void AddFileManager::LoadMyFileData() {
    platform::Settings& settings = platform::Settings::instance();
    // With nothing saved, myFileData stays as it is in memory.
    if (!settings.HasKey(SaveName)) return;
    std::string error;
    if (!myFileData.JsonDecode(settings.GetString(SaveName), &error)) {
        // A list this client cannot read names nothing it can trust: everything is fetched again.
        platform::Log::Warning("AddFileManager: the saved list is unreadable (" + error + "), starting afresh");
        myFileData.ZipList.clear();
    }
}

void AddFileManager::SaveMyFileData() const { platform::Settings::instance().SetString(SaveName, myFileData.MakeJsonString()); }

void AddFileManager::Update() {
    if (m_request && m_request->isDone()) {
        // Request and kind are taken out of the members before they are handled, so each finished
        // download is processed once and the members are free for the next request, which
        // StateCheck may start in this same call.
        std::shared_ptr<platform::HttpDownload> done = std::move(m_request);
        const Fetch what = std::exchange(m_fetch, Fetch::None);
        if (!done->error().empty()) {
            const std::string url = done->url();
            done->Dispose();
            Fail("download of " + platform::TerminalSafe(url) + " failed: " + done->error());
        } else {
            // Copied before Dispose, as the handlers work on the bytes after the request has been
            // given up.
            const std::string bytes = done->bytes();
            done->Dispose();
            if (what == Fetch::List) OnList(bytes);
            else if (what == Fetch::Archive) OnArchive(bytes);
        }
    }
    StateCheck();
}

void AddFileManager::StateCheck() {
    if (m_state == AddFileeListState::FILEDOWN) {
        if (DownList.empty()) {
            m_state = AddFileeListState::END;
            if (TextData::debug) platform::Log::Debug("FILE DOWN END === ");
            Note("patch: end");
        } else {
            // Set before asking or loading, so the next Update does not ask or start the same
            // archive again. If the popup receiver does nothing, the run waits here until
            // FileDownStart is called.
            m_state = AddFileeListState::FILEDOWN_READY;
            if (DownPopupCreate) {
                // The receiver is taken out before it is called, so a run asks once and later
                // archives start by themselves. It gets the bytes still to fetch in thousands:
                // 5,000,000 in total with 2,000,000 installed gives 3000.
                DownLoadPopup ask = std::exchange(DownPopupCreate, nullptr);
                ask(int32_t((TotalDownByteLenth - DownbyteLenth) / 1000));
            } else {
                FileDownLoad();
            }
        }
    } else if (m_state == AddFileeListState::FILELIST) {
        if (!DownList.empty()) {
            m_state = AddFileeListState::FILEDOWN;
        } else {
            // Set before the call, because CheckAddFileList may fail at once and its ERROR must
            // not be overwritten.
            m_state = AddFileeListState::FILELIST_READY;
            CheckAddFileList();
        }
    }
    if (DownReturnFunction) {
        DownPerCheckTimer += eng::Engine::instance().deltaTime();
        if (DownPerCheckTimer > kProgressSeconds) {
            DownPerCheckTimer = 0.f;
            const float value = GetDownPercent();
            // The callback is skipped while the percentage stands still, even if the file numbers
            // have changed.
            if (value != SavePercent) {
                SavePercent = value;
                DownReturnFunction(value, NowDownFileNum, TotalDownFileNum);
            }
        }
    }
}

void AddFileManager::CheckAddFileList() {
    const std::optional<std::string> base = FileServerUrl();
    if (!base) return Fail("no patch server address");
    m_base = *base;
    m_fetch = Fetch::List;
    // The clock ticks after the "?" make the address differ between requests, so a cache keyed on
    // the full address does not answer with an older list.
    m_request = platform::HttpDownload::Start(m_base + "ZipData.json?" + std::to_string(eng::Clock::instance().nowTicks()),
                                              0.0, AddFileLimits::kListBytes);
}

void AddFileManager::OnList(const std::string& text) {
    std::string error;
    if (!ServerFileData.JsonDecode(text, &error)) return Fail("the archive list is refused: " + error);
    DownFileCheck();
}

void AddFileManager::DownFileCheck() {
    m_state = AddFileeListState::FILEDOWN;
    LoadMyFileData();
    TotalDownByteLenth = 0;
    DownbyteLenth = 0;
    DownList.clear();
    for (const subZipinfo& z : ServerFileData.ZipList) {
        DownList.push_back(z);
        TotalDownByteLenth += z.lenth;
    }
    std::vector<subZipinfo> kept;
    for (const subZipinfo& mine : myFileData.ZipList) {
        // Name and length must both match. If the server lists A of 100 bytes and B of 200, and
        // the device has A of 100 and B of 150, A is kept and counted as done while B stays
        // queued.
        auto it = std::find_if(DownList.begin(), DownList.end(),
                               [&mine](const subZipinfo& z) { return z.Name == mine.Name && z.lenth == mine.lenth; });
        if (it == DownList.end()) continue;  // dropped: saved with the next recorded archive
        DownbyteLenth += it->lenth;
        // Erasing the match means a duplicate saved entry cannot claim the same archive twice.
        DownList.erase(it);
        kept.push_back(mine);
    }
    myFileData.ZipList = std::move(kept);
    // Counted after the matches are removed, so it covers only the archives to fetch, unlike
    // TotalDownByteLenth, which includes the installed ones.
    TotalDownFileNum = int32_t(DownList.size());
    NowDownFileNum = 1;
}

void AddFileManager::FileDownLoad() {
    if (DownList.empty()) return;
    // The archive stays at the front of the queue while it downloads; OnArchive removes it once it
    // is unpacked and recorded.
    const subZipinfo& next = DownList.front();
    m_fetch = Fetch::Archive;
    // The listed length bounds the body: the list is what the archive is checked against.
    m_request = platform::HttpDownload::Start(m_base + next.Name + "?" + std::to_string(eng::Clock::instance().nowTicks()),
                                              0.0, std::size_t(std::max<int64_t>(next.lenth, 1)));
}

void AddFileManager::OnArchive(const std::string& bytes) {
    if (DownList.empty()) return;
    // A copy, because the entry is erased from DownList below while its name is still needed for
    // the trace.
    const subZipinfo archive = DownList.front();
    std::string error;
    if (!UnpackZipArchive(bytes, FileDownUrl(), &error))
        return Fail("pngDataDeCompression == " + platform::TerminalSafe(archive.Name) + ": " + error);
    // Recorded only after unpacking succeeded and saved at once, so a run that stops later does
    // not fetch this archive again, and one that stops earlier does.
    myFileData.ZipList.push_back(archive);
    SaveMyFileData();
    DownbyteLenth += archive.lenth;
    DownList.erase(DownList.begin());
    Note("patch: " + platform::TerminalSafe(archive.Name));
    // Sends StateCheck back to the queue, which starts the next archive or ends the run.
    m_state = AddFileeListState::FILEDOWN;
    ++NowDownFileNum;
}
