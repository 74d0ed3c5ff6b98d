#pragma once
// Patch files that come as ZIP archives: the patch server's archive list ("ZipData.json") compared
// with the archives installed on this device (by name and byte length), the missing ones fetched
// one after the other and unpacked into the download folder, each recorded once all its entries
// are written. Progress is read at most once a second.
//
// It runs only when the setting "PatchServerUrl" holds an http(s) address ending in "/". Its
// device list lives under "AddFileListData", apart from the resource download's list. Archives
// are outside input: a list, an archive or an entry past its bound, an entry whose name would
// leave the folder, or a symbolic link refuses the archive with a log line and the state ERROR;
// nothing of a refused archive is recorded, and no file is written outside the folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace platform {
class HttpDownload;
}

namespace AddFileLimits {
inline constexpr std::size_t kListBytes = std::size_t{1} << 20;
inline constexpr std::size_t kListEntries = 10000;
inline constexpr std::int64_t kArchiveBytes = std::int64_t{256} << 20;
inline constexpr std::int64_t kArchiveEntries = 10000;
inline constexpr std::int64_t kEntryBytes = std::int64_t{64} << 20;
inline constexpr std::int64_t kUnpackedBytes = std::int64_t{256} << 20;
}  // namespace AddFileLimits

// One archive: its file name and length in bytes.
struct subZipinfo {
    std::string Name;
    int64_t lenth = 0;
};

// An archive list: {"FileCreateDate": text, "ZipList": [{"Name": text, "lenth": n}, ...]}.
class zipinfo {
public:
    // Stamped with the local time, "y_M_d_H_m_s" without leading zeros.
    zipinfo();

    std::string FileCreateDate;
    std::vector<subZipinfo> ZipList;

    std::string MakeJsonString() const;
    // Replaces the archives with those of the text and takes its date. A text past the bounds,
    // not of that form, or naming an archive other than a plain file name changes nothing: false
    // with the reason.
    bool JsonDecode(std::string_view text, std::string* error = nullptr);
};

// Unpacks a ZIP archive held in memory into `folder`: every entry checked first (count, names,
// links, declared sizes), then each file read whole (the bytes read must be its declared size)
// and written through a temporary file. False with the reason; a refused archive writes nothing.
bool UnpackZipArchive(std::string_view bytes, const std::filesystem::path& folder, std::string* error = nullptr,
                      std::vector<std::string>* written = nullptr);

enum class AddFileeListState : int32_t {
    NONE = 0,
    FILELIST = 1,
    FILELIST_READY = 2,
    FILEDOWN_POPUP = 3,
    FILEDOWN = 4,
    FILEDOWN_READY = 5,
    END = 6,
    ERROR = 7,
};

class AddFileManager : public eng::Component {
public:
    using DownLoadPopup = std::function<void(int32_t kiloBytes)>;
    using DownPerReturn = std::function<void(float per, int now, int max)>;
    using DownLoadErr = std::function<void()>;

    static constexpr std::string_view SaveName = "AddFileListData";
    static constexpr std::string_view ServerUrlKey = "PatchServerUrl";
    // Progress is read once this much game time has passed since the last read.
    static constexpr float kProgressSeconds = 1.f;

    // The manager on the object "AddFileManagerObject", made when there is none.
    static AddFileManager& GetInstance();
    static AddFileManager* live();
    // The setting's address when it is an http(s) address ending in "/"; none otherwise.
    static std::optional<std::string> FileServerUrl();
    static std::filesystem::path FileDownUrl();
    // Receives "patch: <name>" per recorded archive and "patch: end".
    static std::function<void(const std::string&)>& Trace();

    AddFileeListState state() const { return m_state; }
    void state(AddFileeListState value);

    void Init();
    void SetDownPopup(DownLoadPopup startFunction) { DownPopupCreate = std::move(startFunction); }
    void SetDownLoadPer(DownPerReturn function, DownLoadErr errFunction) {
        DownReturnFunction = std::move(function);
        DownErr = std::move(errFunction);
    }
    // The start popup's receiver calls this when the player agrees.
    void FileDownStart();
    void StartFileDown();
    float GetDownPercent() const;
    void LoadMyFileData();
    void SaveMyFileData() const;

    void Start() override;
    void Update() override;

    zipinfo myFileData;
    zipinfo ServerFileData;
    std::vector<subZipinfo> DownList;
    int64_t TotalDownByteLenth = 0;
    int64_t DownbyteLenth = 0;
    int32_t TotalDownFileNum = 0;
    int32_t NowDownFileNum = 0;
    float SavePercent = 0.f;
    float DownPerCheckTimer = 0.f;

private:
    enum class Fetch { None, List, Archive };
    void Fail(const std::string& why);
    void StateCheck();
    void CheckAddFileList();
    void FileDownLoad();
    void DownFileCheck();
    void OnList(const std::string& text);
    void OnArchive(const std::string& bytes);

    AddFileeListState m_state = AddFileeListState::NONE;
    DownLoadPopup DownPopupCreate;
    DownLoadErr DownErr;
    DownPerReturn DownReturnFunction;
    std::shared_ptr<platform::HttpDownload> m_request;
    Fetch m_fetch = Fetch::None;
    std::string m_base;
    mutable float Percentfloat = 0.f;
};
