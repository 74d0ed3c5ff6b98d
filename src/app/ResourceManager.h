#pragma once
// Local resources shipped with the client: text files under "LocalTxt/", read by name, by
// language folder ("LocalTxt/<language>/<name>") and from the sound folder. Reads are synchronous
// and yield nothing for a missing resource, without a log line; readers parse the text themselves.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/text/SupportLanguage.h"

// Completion of a resource download.
using loadCompleteDel = std::function<void()>;

enum class PopResult : int32_t;

class ResourceManager {
public:
    static ResourceManager& instance();
    // Forgets the instance (application end, tests).
    static void reset();

    // "LocalTxt/" + name; none when the resource is absent.
    static std::optional<std::string> LoadLocalText(std::string_view filename);
    // "LocalTxt/<language>/<file>"; none when absent.
    static std::optional<std::string> LoadLocalText(SupportLanguage _language, std::string_view filename);
    // "LocalTxt/Sound/ko/" + name for Korean, "LocalTxt/Sound/" + name otherwise.
    static std::optional<std::string> LoadLocalSoundText(SupportLanguage _language, std::string_view filename);

    // Makes sure the download folder exists; only the first call does anything.
    void init();
    bool initialised() const { return m_bInit; }
    // The download folder's pattern for downloaded text files ("{0}" is the file name).
    static std::string basePath();
    // The download folder's text folder, created when missing; the file name is not used.
    static std::string textPath(std::string_view fileName);

    // ---- the resource download's front (FileDownManager) ----
    // Makes sure of the download folder, keeps `del` and starts the download with this front's
    // popups and callbacks.
    void loadFileResource(loadCompleteDel del);
    // The choice popup "{0} MB ..." with the size in whole megabytes.
    void PopupDownLoadStart(int64_t _fileSize);
    // Yes starts the download; any other answer quits.
    void ReulstPopupDownLoadStart(PopResult _result);
    // At the end (1, with now at max) runs the kept completion once.
    void percent(float value, int now, int max);
    // An alert: popup text 1 with "0" and global text 61.
    void DownErr();

    loadCompleteDel m_comDel;

private:
    bool m_bInit = false;
};
