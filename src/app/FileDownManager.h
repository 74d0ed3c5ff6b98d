#pragma once
// The resource download: a file server's top version and download list, compared with the list of
// what this device holds; the missing and newer files fetched one after the other into the
// download folder, each recorded as it is written; and the index of downloaded files by asset type
// and name that local reads ask.
//
// It runs only when the setting "FileServerUrl" holds an http(s) address ending in "/" (off by
// default). The index is first built from the saved list (the files that exist), so a failed or
// killed download leaves the old files in use; each file is written through a temporary file and
// a rename before its record is saved, and the top version only after the last file. Lists and
// files are outside input: they are bounded (FileDownLimits) and refused whole when they break a
// bound, with a log line and the state Error; downloaded files are stored, never run.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/AssetManager.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace platform {
class HttpDownload;
}

namespace FileDownLimits {
inline constexpr std::size_t kListBytes = std::size_t{1} << 20;
inline constexpr std::size_t kListEntries = 10000;
inline constexpr std::int64_t kFileBytes = std::int64_t{256} << 20;
inline constexpr std::int64_t kAllFilesBytes = std::int64_t{1} << 30;
// "TopVerion.txt" holds one whole number.
inline constexpr std::size_t kTopVersionBytes = 64;
}  // namespace FileDownLimits

// One file of a download list.
class FileDownData {
public:
    static constexpr std::string_view AssetTypeNameArr[] = {"Map",     "Unit",   "BGM",     "FX",       "Texture", "Sprite",
                                                            "Effect",  "AddText", "ChageText", "Font",  "Movie"};

    std::string filename;
    int32_t nVer = 0;
    std::string fordername;
    std::string extension;
    AssetType assetType = AssetType::AddText;
    int64_t fileSize = 0;

    // fordername + filename + "." + extension.
    const std::string& FullName() const;
    // The download folder + "/" + FullName.
    std::string DownFullName() const;
    bool isText() const { return assetType == AssetType::AddText; }

private:
    mutable std::string m_FullName;
};

// A download list, by full name, in the order the entries came.
class FileDownDataMain {
public:
    size_t Count() const { return m_order.size(); }
    const FileDownData* GetData(const std::string& fullName) const;
    // Every entry, in list order.
    std::vector<const FileDownData*> GetData() const;
    void Add(const FileDownData& data);
    void Remove(const std::string& fullName);
    bool ContainsKey(const std::string& fullName) const { return m_DicData.count(fullName) != 0; }
    void Clear();

    // {"Data": {folder key: [[version, file name, extension, asset type, size], ...], ...}}, the
    // entries grouped by folder key in list order.
    std::string Encode() const;
    // Adds every entry of the text. A text past the bounds, not of that form, with an entry that
    // is not five elements of the right types, or naming a file that would leave the download
    // folder, adds nothing: false with the reason.
    bool Decode(std::string_view text, std::string* error = nullptr);
    bool loadLocalFileData(std::string_view key, std::string* error = nullptr);
    void saveLocalFileData(std::string_view key) const;

private:
    std::unordered_map<std::string, FileDownData> m_DicData;
    std::vector<std::string> m_order;
};

enum class FileDownState : int32_t {
    None = 0,
    TopVertionCheck = 1,
    LoadFileList = 2,
    CheckFileList = 3,
    FileDownWait = 4,
    FlieDown = 5,
    FileDownEnd = 6,
    Error = 7,
};

using DownLoadPopup = std::function<void(int64_t fileSize)>;
using DownPerReturn = std::function<void(float per, int now, int max)>;
using DownLoadErr = std::function<void()>;

class FileDownManager {
public:
    static constexpr std::string_view SaveName = "FileDownListData";
    static constexpr std::string_view TopVersionKey = "DownTopVerion";
    static constexpr std::string_view ServerUrlKey = "FileServerUrl";
    // While set (1), the saved list is not read and the top version not checked: every start
    // fetches every file again.
    static constexpr std::string_view TestFlagKey = "FileDownTestFlag";

    static FileDownManager& instance();
    static void reset();

    // The setting's address when it is an http(s) address ending in "/"; none otherwise (a set
    // value that is not is logged).
    static std::optional<std::string> FileServerUrl();
    // The persistent data folder + "/ResData".
    static std::filesystem::path DownloadFolder();
    // Receives "download: <name> <bytes>" per recorded file and "download: end <top version>".
    static std::function<void(const std::string&)>& Trace();

    bool TestFlag() const;
    FileDownState state() const { return m_sta; }

    void initFileDown(DownLoadPopup startFunction);
    void addFileDownInfoDel(DownPerReturn function, DownLoadErr errFunction);
    void startFileDown() { setState(FileDownState::FlieDown); }
    void setState(FileDownState state);
    // The frame's step: the request in flight, and the next file while downloading.
    void Update();

    bool Check_ResourceDownData(AssetType type, std::string_view name) const;
    const FileDownData* Get_ResourceDownData(AssetType type, std::string_view name) const;
    const std::map<AssetType, std::map<std::string, FileDownData, std::less<>>>& GetDicRes() const { return DicRes; }

    // Creates the folder of the path when missing and writes the bytes through a temporary file.
    static bool FileSave(const std::filesystem::path& filePath, std::string_view data);
    static bool FileExist(const std::filesystem::path& path);

    int32_t DownTopVerion = 0;
    int64_t m_nTotalDownByte = 0;
    int64_t m_nNowDownByte = 0;
    const FileDownDataMain& serverList() const { return m_serverList; }
    const FileDownDataMain& clientList() const { return m_clientList; }
    size_t queued() const { return queue.size(); }

private:
    enum class Fetch { None, TopVersion, List, File };
    void Fail(const std::string& why);
    void StartFetch(Fetch what, const std::string& url, std::size_t maxBytes);
    void OnTopVersion(const std::string& text);
    void OnList(const std::string& text);
    void checkFileDownList();
    void StartNextFile();
    void setReciveDownFileData(const std::string& bytes);
    void SetResourceDownData(bool onlyExisting);

    FileDownState m_sta = FileDownState::None;
    std::deque<FileDownData> queue;
    std::shared_ptr<platform::HttpDownload> m_request;
    Fetch m_fetch = Fetch::None;
    bool m_bDownLoading = false;
    DownLoadPopup DownPopupCreate;
    DownLoadErr DownErr;
    DownPerReturn DownReturnFunction;
    std::optional<FileDownData> m_pToDownLoad;
    std::string m_base;
    FileDownDataMain m_serverList;
    FileDownDataMain m_clientList;
    std::map<AssetType, std::map<std::string, FileDownData, std::less<>>> DicRes;
    eng::Ref<eng::Object> m_pump;
};

// The whole name of a downloaded file, when it is a plain file name (no folder, nothing that would
// leave the download folder). Shared by both download systems.
bool IsPlainFileName(std::string_view name);
