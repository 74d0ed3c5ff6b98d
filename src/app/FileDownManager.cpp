/*
 * Runs the download as a state machine: setState enters a step and starts its request, Update
 * polls that request once a frame, and the handler for the finished request picks the next state.
 * The normal path is top version, server list, comparison with the client list, a wait for
 * startFileDown, then one file at a time until the queue is empty. Fail is the common way out on
 * an error. m_clientList is the record of what the device holds, saved in the settings, and DicRes
 * is the lookup index built from it.
 */
#include "app/FileDownManager.h"

#include <algorithm>
#include <cstdio>
#include <charconv>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "data/wire/Json.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace {
GameContext::Member<FileDownManager> g_member("FileDownManager");

// Steps the manager every frame from a scene object of its own, kept across scene loads.
class FileDownPump : public eng::Component {
public:
    void Update() override { FileDownManager::instance().Update(); }
};

void Note(const std::string& line) {
    if (auto& trace = FileDownManager::Trace()) trace(line);
}

std::string Ticks() { return std::to_string(eng::Clock::instance().nowTicks()); }

// A whole number, spaces and line ends around it allowed.
std::optional<int32_t> WholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole trimmed text: " 12\r\n" gives 12, while "12a", "1 2", an
    // empty text or a value beyond 32 bits gives nothing.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

bool IsPlainFileName(std::string_view name) {
    // "." and ".." contain no separator, so the character loop below would let them through.
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return platform::SafeJoin("/", name).has_value();
}

// ---- FileDownData ----

const std::string& FileDownData::FullName() const {
    // Built on the first call and kept, so the three parts must be set before anyone asks; a later
    // change to them would not show. The folder part is a plain prefix: "ui_", "icon" and "png"
    // give "ui_icon.png".
    if (m_FullName.empty()) m_FullName = fordername + filename + "." + extension;
    return m_FullName;
}

std::string FileDownData::DownFullName() const { return (FileDownManager::DownloadFolder() / FullName()).string(); }

// ---- FileDownDataMain ----

const FileDownData* FileDownDataMain::GetData(const std::string& fullName) const {
    auto it = m_DicData.find(fullName);
    return it == m_DicData.end() ? nullptr : &it->second;
}

std::vector<const FileDownData*> FileDownDataMain::GetData() const {
    // The pointers lead into the map's own entries. They survive further additions, but not the
    // removal of their entry or Clear.
    std::vector<const FileDownData*> out;
    out.reserve(m_order.size());
    // at() finds every name because Add, Remove and Clear keep m_order and m_DicData holding the
    // same names.
    for (const std::string& name : m_order) out.push_back(&m_DicData.at(name));
    return out;
}

void FileDownDataMain::Add(const FileDownData& data) {
    const std::string& name = data.FullName();
    // A name already present gets the new data but keeps its old place, so m_order never holds a
    // name twice.
    if (m_DicData.insert_or_assign(name, data).second) m_order.push_back(name);
}

void FileDownDataMain::Remove(const std::string& fullName) {
    if (m_DicData.erase(fullName) == 0) return;
    std::erase(m_order, fullName);
}

void FileDownDataMain::Clear() {
    m_DicData.clear();
    m_order.clear();
}

namespace {
// A JSON string as the JSON library writes one in a compact dump: quotes, backslashes and control
// characters escaped, everything else as it stands.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        // Unsigned matters: where char is signed, the bytes of a non-ASCII UTF-8 character would
        // be negative, fall below 0x20 and be escaped as control characters.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04x", c);
                    out += esc;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}
}  // namespace

// Written by hand in the JSON library's compact form: the list is saved after every downloaded
// file, and building a document of ten thousand entries for each save cost most of a file's time.
std::string FileDownDataMain::Encode() const {
    // The views point at the fordername strings inside m_DicData, which stays unchanged for the
    // length of this const call.
    std::vector<std::pair<std::string_view, std::string>> folders;  // in the order they first come
    for (const std::string& name : m_order) {
        const FileDownData& d = m_DicData.at(name);
        auto it = std::find_if(folders.begin(), folders.end(), [&d](const auto& f) { return f.first == d.fordername; });
        if (it == folders.end()) it = folders.insert(folders.end(), {d.fordername, std::string()});
        std::string& out = it->second;
        // Each folder's text gathers its entries without the outer brackets, which are added
        // below. One entry ends up as {"Data":{"ui_":[[3,"icon","png",4,120]]}}.
        out += out.empty() ? "[" : ",[";
        out += std::to_string(d.nVer);
        out += ',';
        AppendJsonString(out, d.filename);
        out += ',';
        AppendJsonString(out, d.extension);
        out += ',';
        out += std::to_string(int32_t(d.assetType));
        out += ',';
        out += std::to_string(d.fileSize);
        out += ']';
    }
    std::string out = "{\"Data\":{";
    for (size_t i = 0; i < folders.size(); ++i) {
        if (i) out += ',';
        AppendJsonString(out, folders[i].first);
        out += ":[";
        out += folders[i].second;
        out += ']';
    }
    out += "}}";
    return out;
}

// Checks everything first and adds last. The entries collect in a local vector, so a refusal at
// the final entry still leaves this list as it was.
bool FileDownDataMain::Decode(std::string_view text, std::string* error) {
    auto refuse = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // Tested before parsing, so an oversized text costs no parse.
    if (text.size() > FileDownLimits::kListBytes) return refuse("list of " + std::to_string(text.size()) + " bytes");
    JsonValue root;
    std::string parseError;
    if (!JsonParse(text, root, &parseError)) return refuse("not JSON: " + parseError);
    if (!root.is_object() || !root.contains("Data") || !root["Data"].is_object()) return refuse("no \"Data\" object");
    std::vector<FileDownData> entries;
    for (const auto& [folder, list] : root["Data"].items()) {
        if (!list.is_array()) return refuse("folder " + folder + " is not a list");
        for (const JsonValue& e : list) {
            // Tested before the entry is stored: exactly 10000 entries pass, and one more refuses
            // the whole text.
            if (entries.size() >= FileDownLimits::kListEntries) return refuse("more than 10000 entries");
            if (!e.is_array() || e.size() != 5 || !e[0].is_number_integer() || !e[1].is_string() || !e[2].is_string() ||
                !e[3].is_number_integer() || !e[4].is_number_integer())
                return refuse("an entry of folder " + folder + " is not [version, name, extension, type, size]");
            // Read as 64 bits so that the range checks see the real value; narrowed first,
            // 4294967297 would pass as version 1.
            const int64_t version = e[0].get<int64_t>();
            const int64_t type = e[3].get<int64_t>();
            const int64_t size = e[4].get<int64_t>();
            if (version < 0 || version > INT32_MAX) return refuse("a version out of range");
            // Max is one past the last accepted type, which keeps the cast below within the enum.
            if (type < 0 || type >= int64_t(AssetType::Max)) return refuse("an asset type out of range");
            if (size < 0) return refuse("a negative size");
            FileDownData d;
            d.nVer = int32_t(version);
            d.fordername = folder;
            d.filename = e[1].get<std::string>();
            d.extension = e[2].get<std::string>();
            d.assetType = AssetType(type);
            d.fileSize = size;
            // Must come after the three name parts are set, since this call fixes the cached full
            // name. That name is checked as a whole, so a separator in any part is refused.
            if (!IsPlainFileName(d.FullName())) return refuse("a file name that leaves the folder");
            entries.push_back(std::move(d));
        }
    }
    // If the text names a file twice, the later entry wins and Count comes out lower than the
    // number of entries read.
    for (const FileDownData& d : entries) Add(d);
    return true;
}

bool FileDownDataMain::loadLocalFileData(std::string_view key, std::string* error) {
    platform::Settings& settings = platform::Settings::instance();
    // No saved list, as on a first run, is a success that leaves the list empty.
    if (!settings.HasKey(key)) return true;
    return Decode(settings.GetString(key), error);
}

void FileDownDataMain::saveLocalFileData(std::string_view key) const { platform::Settings::instance().SetString(key, Encode()); }

// ---- FileDownManager ----

FileDownManager& FileDownManager::instance() { return g_member.get(); }

void FileDownManager::reset() { g_member.drop(); }

std::function<void(const std::string&)>& FileDownManager::Trace() {
    static std::function<void(const std::string&)> trace;
    return trace;
}

std::optional<std::string> FileDownManager::FileServerUrl() {
    platform::Settings& settings = platform::Settings::instance();
    if (!settings.HasKey(ServerUrlKey)) return std::nullopt;
    std::string url = settings.GetString(ServerUrlKey);
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    // The test for the scheme comes first, so back() is never called on an empty string. The final
    // slash is required because file names are appended to the address directly.
    if (!web || url.back() != '/') {
        platform::Log::Warning("FileDownManager: the file server address is not an http(s) address ending in \"/\": " +
                               platform::TerminalSafe(url));
        return std::nullopt;
    }
    return url;
}

std::filesystem::path FileDownManager::DownloadFolder() { return platform::DataFolder::Root() / "ResData"; }

bool FileDownManager::TestFlag() const { return platform::Settings::instance().GetInt(TestFlagKey, 0) == 1; }

bool FileDownManager::FileSave(const std::filesystem::path& filePath, std::string_view data) {
    if (!platform::WriteWholeFileAtomic(filePath, data)) {
        platform::Log::Error("FileSave Exception cannot write " + platform::TerminalSafe(filePath.string()));
        return false;
    }
    return true;
}

bool FileDownManager::FileExist(const std::filesystem::path& path) {
    // With the error_code form, a path that cannot be examined counts as missing instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Starts a run from the beginning: lists, queue, request and byte counts of an earlier run are
// dropped, while DicRes keeps its entries. It can be called again at any time between frames.
void FileDownManager::initFileDown(DownLoadPopup startFunction) {
    DownPopupCreate = std::move(startFunction);
    m_serverList.Clear();
    m_clientList.Clear();
    queue.clear();
    m_request.reset();
    m_fetch = Fetch::None;
    m_bDownLoading = false;
    m_nTotalDownByte = 0;
    m_nNowDownByte = 0;
    // Created only when there is none, so a second run is not stepped twice per frame.
    if (!m_pump.get()) {
        eng::Object* o = eng::Object::Create("FileDownManager");
        o->DontDestroyOnLoad();
        o->AddComponent<FileDownPump>();
        m_pump = o;
    }
    m_base = FileServerUrl().value_or(std::string());
    if (m_base.empty()) return Fail("no file server address");
    if (!TestFlag()) {
        std::string error;
        if (!m_clientList.loadLocalFileData(SaveName, &error)) {
            // A saved list this client cannot read holds nothing it can use: fetch everything.
            platform::Log::Warning("FileDownManager: the saved list is unreadable (" + error + "), starting afresh");
            m_clientList.Clear();
        }
        // What an earlier run completed stays in use whatever this run's download does.
        SetResourceDownData(true);
    }
    setState(FileDownState::TopVertionCheck);
}

// Set these before initFileDown: with no usable server address that call fails at once, and an
// error function added later would not hear of it.
void FileDownManager::addFileDownInfoDel(DownPerReturn function, DownLoadErr errFunction) {
    DownReturnFunction = std::move(function);
    DownErr = std::move(errFunction);
}

void FileDownManager::Fail(const std::string& why) {
    platform::Log::Error("FileDownManager: " + why);
    // A request still in flight is dropped along with its kind, so no late result can reach a
    // handler after the error.
    if (m_request) m_request->Dispose();
    m_request.reset();
    m_fetch = Fetch::None;
    setState(FileDownState::Error);
}

void FileDownManager::setState(FileDownState state) {
    // Stored before the switch because a case can enter another state from within, directly or
    // through a callback. The innermost call's state then stands, as when the popup function calls
    // startFileDown right away.
    m_sta = state;
    switch (state) {
        case FileDownState::TopVertionCheck:
            // Without a stored top version there is nothing to compare with, so the list is
            // fetched directly. The tick count after "?" changes the address from one request to
            // the next, which keeps a cache from answering with an old copy.
            if (platform::Settings::instance().HasKey(TopVersionKey) && !TestFlag())
                StartFetch(Fetch::TopVersion, m_base + "TopVerion.txt?" + Ticks(), FileDownLimits::kTopVersionBytes);
            else
                setState(FileDownState::LoadFileList);
            break;
        case FileDownState::LoadFileList:
            StartFetch(Fetch::List, m_base + "DownLst.txt?" + Ticks(), FileDownLimits::kListBytes);
            break;
        case FileDownState::CheckFileList: checkFileDownList(); break;
        case FileDownState::FileDownWait:
            // The machine rests here with the total size announced; nothing is fetched until
            // startFileDown is called.
            if (DownPopupCreate) DownPopupCreate(m_nTotalDownByte);
            break;
        case FileDownState::FileDownEnd:
            // The index is brought up to date before the callback, so the code it starts can
            // already look up the new files.
            SetResourceDownData(false);
            if (DownReturnFunction) DownReturnFunction(1.f, 1, 1);
            break;
        case FileDownState::Error:
            if (DownErr) DownErr();
            break;
        // Entering this state starts nothing by itself: Update takes the files from the queue.
        case FileDownState::FlieDown:
        case FileDownState::None: break;
    }
}

void FileDownManager::StartFetch(Fetch what, const std::string& url, std::size_t maxBytes) {
    m_fetch = what;
    m_request = platform::HttpDownload::Start(url, 0.0, maxBytes);
}

void FileDownManager::Update() {
    if (m_request) {
        if (!m_request->isDone()) {
            if (m_fetch == Fetch::File && TextData::debug)
                platform::Log::Debug(std::to_string(m_request->progress() * 100.f) + "%");
            return;
        }
        // The request and its kind are moved out before any handler runs. A handler may start the
        // next request, and clearing the members afterwards would throw that one away.
        std::shared_ptr<platform::HttpDownload> done = std::move(m_request);
        const Fetch what = std::exchange(m_fetch, Fetch::None);
        if (!done->error().empty()) {
            const std::string name = what == Fetch::File && m_pToDownLoad ? m_pToDownLoad->FullName() : done->url();
            done->Dispose();
            return Fail("download of " + platform::TerminalSafe(name) + " failed: " + done->error());
        }
        // Copied out before Dispose, so the handlers work on bytes that do not depend on the
        // request.
        const std::string bytes = done->bytes();
        done->Dispose();
        switch (what) {
            case Fetch::TopVersion: OnTopVersion(bytes); break;
            case Fetch::List: OnList(bytes); break;
            case Fetch::File: setReciveDownFileData(bytes); break;
            case Fetch::None: break;
        }
        return;
    }
    // A file counts as in progress from StartNextFile until it is recorded, so one file is handled
    // at a time.
    if (m_sta != FileDownState::FlieDown || m_bDownLoading) return;
    // An empty queue here means that the last file is recorded. Storing the top version only now
    // lets an interrupted run keep the old number, so the next start goes to the list again.
    if (queue.empty()) {
        platform::Settings::instance().SetInt(TopVersionKey, DownTopVerion);
        Note("download: end " + std::to_string(DownTopVerion));
        setState(FileDownState::FileDownEnd);
        return;
    }
    StartNextFile();
}

void FileDownManager::OnTopVersion(const std::string& text) {
    DownTopVerion = platform::Settings::instance().GetInt(TopVersionKey, 0);
    const std::optional<int32_t> top = WholeNumber(text);
    if (!top) return Fail("the top version is not a whole number");
    // Any difference loads the list, a lower number included. With 7 stored, an answer of 8 or 6
    // goes on to the list, while 7 ends the run with the files already held.
    if (*top != DownTopVerion) {
        DownTopVerion = *top;
        setState(FileDownState::LoadFileList);
    } else {
        setState(FileDownState::FileDownEnd);
    }
}

void FileDownManager::OnList(const std::string& text) {
    std::string error;
    if (!m_serverList.Decode(text, &error)) {
        m_serverList.Clear();
        return Fail("the download list is refused: " + error);
    }
    // An empty server list is no error: there is nothing to fetch and the run ends normally.
    setState(m_serverList.Count() == 0 ? FileDownState::FileDownEnd : FileDownState::CheckFileList);
}

// Queues what is missing or older on this device and adds up its size. Both limits are enforced
// before the saved list is touched, so a refusal leaves the stored copy as it was.
void FileDownManager::checkFileDownList() {
    bool changed = false;
    int64_t total = 0;
    for (const FileDownData* server : m_serverList.GetData()) {
        // Checked ahead of the version comparison, so one oversized entry stops the run even if
        // that file is already held.
        if (server->fileSize > FileDownLimits::kFileBytes) {
            queue.clear();
            m_nTotalDownByte = 0;
            return Fail("file " + platform::TerminalSafe(server->FullName()) + " of " + std::to_string(server->fileSize) +
                        " bytes is past the limit");
        }
        const FileDownData* held = m_clientList.GetData(server->FullName());
        // Held version 3 against listed 3 or 2 is skipped; listed 4 is queued.
        if (held && held->nVer >= server->nVer) continue;
        if (held) {
            // The outdated record goes before its replacement arrives. If the run stops in
            // between, the file counts as missing and the next comparison queues it again.
            m_clientList.Remove(server->FullName());
            changed = true;
        }
        queue.push_back(*server);
        // Cannot overflow: at most 10000 entries of at most 256 MiB each stay far below the 64-bit
        // range.
        total += server->fileSize;
    }
    // Four files of 256 MiB come to exactly 1 GiB and pass; a fifth makes the run fail.
    if (total > FileDownLimits::kAllFilesBytes) {
        queue.clear();
        return Fail("the files to download come to " + std::to_string(total) + " bytes, past the limit");
    }
    m_nTotalDownByte = total;
    if (changed) m_clientList.saveLocalFileData(SaveName);
    setState(queue.empty() ? FileDownState::FileDownEnd : FileDownState::FileDownWait);
}

// For version 3 of "ui_icon.png" this asks for the base address + "Ver_3/ui_icon.png". The limit
// is the listed size, or 1 byte for a file listed as empty.
void FileDownManager::StartNextFile() {
    // Kept as a copy because the queue entry is removed at once, while the handler and the error
    // message need the details when the request ends.
    m_pToDownLoad = queue.front();
    queue.pop_front();
    m_bDownLoading = true;
    const FileDownData& d = *m_pToDownLoad;
    // A body longer than its listed size is cut off: the list is what the player agreed to.
    StartFetch(Fetch::File, m_base + "Ver_" + std::to_string(d.nVer) + "/" + d.FullName(),
               std::size_t(std::max<int64_t>(d.fileSize, 1)));
}

// The order matters: store the content, then record it, then save the record, and only then clear
// the flag that lets Update take the next file. Recorded first, a failed write would leave an
// entry for a file that is not there.
void FileDownManager::setReciveDownFileData(const std::string& bytes) {
    const FileDownData d = *m_pToDownLoad;
    // Text goes straight to TextData and is not written to the download folder.
    if (d.isText()) {
        TextData::addDownLoadText(bytes);
    } else {
        const auto path = platform::SafeJoin(DownloadFolder(), d.FullName());
        // The name is checked again at the point of writing, so this step does not rely on the
        // entry having come through Decode.
        if (!path || !IsPlainFileName(d.FullName())) return Fail("refused file name " + platform::TerminalSafe(d.FullName()));
        // A file that could not be written is not recorded: the next start fetches it again.
        if (!FileSave(*path, bytes)) return Fail("file " + platform::TerminalSafe(d.FullName()) + " was not written");
    }
    m_clientList.Add(d);
    m_clientList.saveLocalFileData(SaveName);
    // Counts the bytes received, not the listed size, so the sum can stay below m_nTotalDownByte
    // when a body is shorter than listed.
    m_nNowDownByte += int64_t(bytes.size());
    Note("download: " + platform::TerminalSafe(d.FullName()) + " " + std::to_string(bytes.size()));
    m_bDownLoading = false;
}

// Adds to the index or overwrites in it, and removes nothing. The call at the start passes true to
// leave out recorded files that have vanished from disk; the call at the end takes every record.
void FileDownManager::SetResourceDownData(bool onlyExisting) {
    for (const FileDownData* d : m_clientList.GetData()) {
        // Text entries skip the disk test, since no file is written for them and it would drop
        // them all.
        if (onlyExisting && !d->isText() && !FileExist(DownloadFolder() / d->FullName())) continue;
        // The key is the type and the bare file name, without folder or extension. "ui_icon.png"
        // and "hd_icon.jpg" of one type share the key "icon", and the later one in list order
        // wins.
        DicRes[d->assetType].insert_or_assign(d->filename, *d);
    }
}

bool FileDownManager::Check_ResourceDownData(AssetType type, std::string_view name) const {
    return Get_ResourceDownData(type, name) != nullptr;
}

// Null when the type or the name is unknown. Otherwise the pointer leads into DicRes: a later
// index pass can change the entry behind it, and it ends with the manager, so it should not be
// kept across reset.
const FileDownData* FileDownManager::Get_ResourceDownData(AssetType type, std::string_view name) const {
    auto t = DicRes.find(type);
    if (t == DicRes.end()) return nullptr;
    auto it = t->second.find(name);
    return it == t->second.end() ? nullptr : &it->second;
}
