// The cross-promotion list: fetched from the content server, its images cached on the device.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>

#include "data/DefineClass.h"
#include "data/wire/Json.h"
#include "engine/PngHeader.h"
#include "net/PlatformManager.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/StoreBilling.h"

namespace {

// The screen's own images. ReadMoreGameList copies those the list gives as text and passes over
// the rest.
constexpr const char* kImageKeys[] = {"BG_IMG_URL_ROW", "GOTIT_IMG_URL", "ICONBACK_IMG_URL",
                                      "MORE_IMG_URL",   "START_IMG_URL", "X_IMG_URL"};

// Splits on line ends and bars and drops empty pieces: "a|b\r\nc" gives a, b and c, with nothing
// for the gap between \r and \n. Spaces are not trimmed, so they count in the comparison with the
// package id.
std::vector<std::string> SplitDeny(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '|') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last piece has no separator after it, so the loop has not stored it yet.
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

std::string PlatformManager::MoreGameUrl() const {
    std::string server = platform::Settings::instance().GetString(MoreGameServerKey);
    while (!server.empty() && server.back() == '/') server.pop_back();
    // MoreGamePath starts with a slash, which is why the server's trailing ones are removed:
    // "host//" gives "host/new_morelist/hard/morelist.json".
    return server + MoreGamePath;
}

std::string PlatformManager::AppPackageId() const {
    return platform::Settings::instance().GetString(AppPackageKey, kDefaultAppPackage);
}

std::string PlatformManager::MoreGameCachePath(const std::string& key) {
    std::string name = platform::Base64Encode(key);
    for (char& c : name) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return DefineClass::FileDownUrl() + "/MoreGame/" + name;
}

void PlatformManager::getMoreGameData() {
    // A second fetch in the same run starts over, so package ids never repeat and answers of the
    // first fetch still under way are dropped.
    moreGameList.clear();
    moreGameKeyList.clear();
    textureData.clear();
    m_nMoreGameLoadCnt = 0;
    m_bMoreGameLoadCom = false;
    m_cacheLoads.clear();
    // Zeroed here because the dropped answers of an earlier fetch return before they count
    // themselves down.
    m_nMoreGameTransfers = 0;
    const uint64_t generation = ++m_nMoreGameGeneration;
    const std::string url = MoreGameUrl();
    platform::Http::instance().Get(url, [this, generation](const platform::HttpResponse& response) {
        // The number differs once a newer fetch or reset() has run; the lists then belong to that
        // later state.
        if (generation != m_nMoreGameGeneration) return;
        onMoreGameList(response);
    });
}

std::optional<PlatformManager::MoreGameList> PlatformManager::ReadMoreGameList(std::string_view body,
                                                                            const std::string& self) {
    // A list from the content server is held to the caps of a game server's reply.
    JsonValue list;
    if (!JsonParseBounded(body, list, kReplyJsonLimits)) return std::nullopt;
    // The order of the tests matters: contains() comes before [], which would add a null member to
    // this non-const object if the key were absent. RATE has to be a whole number; 1.5 or "3"
    // rejects the entire list.
    const bool taken = list.is_object() && list.contains("DENY_APPID") && list["DENY_APPID"].is_string() &&
                       list.contains("RATE") && list["RATE"].is_number_integer();
    if (!taken) return std::nullopt;
    // One exact match, case included, rejects the whole list rather than a single entry.
    for (const std::string& id : SplitDeny(list["DENY_APPID"].get<std::string>()))
        if (id == self) return std::nullopt;
    MoreGameList out;
    out.rate = list["RATE"].get<int32_t>();
    for (const char* key : kImageKeys) {
        auto it = list.find(key);
        if (it != list.end() && it->is_string()) out.images[key] = it->get<std::string>();
    }
    auto packages = list.find("PACKAGE");
    if (packages != list.end() && packages->is_array()) {
        for (const JsonValue& game : *packages) {
            if (!game.is_object()) continue;
            auto aos = game.find("AOS_PACKAGE");
            auto ios = game.find("iOS_APPID");
            auto img = game.find("IMG_URL");
            // A bad entry is skipped on its own and the rest still count. iOS_APPID has to be
            // present, though its value is not read.
            if (aos == game.end() || ios == game.end() || img == game.end()) continue;
            if (!aos->is_string() || !img->is_string()) continue;
            const std::string id = aos->get<std::string>();
            // The literal text "empty" marks an entry without an Android package, just as an empty
            // string does.
            if (id.empty() || id == "empty") continue;
            out.packages.push_back(id);
            // For an id listed twice the last image address wins, while the package list above
            // keeps both entries.
            out.images[id] = img->get<std::string>();
        }
    }
    return out;
}

void PlatformManager::onMoreGameList(const platform::HttpResponse& response) {
    if (!response.ok()) {
        const std::string error = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
        platform::Log::Error("Load MoreGameData www.Error:" + error);
        // After a failed fetch the list stays as getMoreGameData emptied it, and
        // m_bMoreGameLoadCom stays false.
        return;
    }
    if (std::optional<MoreGameList> list = ReadMoreGameList(response.body, AppPackageId())) {
        moreGameCheckerRate = list->rate;
        for (auto& [key, address] : list->images) moreGameList[key] = std::move(address);
        for (std::string& id : list->packages) moreGameKeyList.push_back(std::move(id));
    }
    // Starts only when the whole list is in place, because onMoreGameImageLoaded compares its
    // count with the list's size. A rejected list leaves nothing to loop over.
    for (const auto& [key, address] : moreGameList) loadMoreGameImage(key, address);
}

void PlatformManager::loadMoreGameImage(const std::string& key, const std::string& url) {
    if (key.empty()) return;
    const std::string path = MoreGameCachePath(key);
    std::error_code ec;
    // Counted before the paths part; Update counts a cached image down again, and the download
    // callback does so for a fetched one.
    ++m_nMoreGameTransfers;
    // The cache goes by key alone, so a file on disk is used even when the list gives a new
    // address. An error while looking reads as "no file" and leads to a download.
    if (std::filesystem::is_regular_file(path, ec)) {
        m_cacheLoads.push_back(CacheLoad{key, path});
            return;
    }
    // ".png" counts anywhere in the address: "a/icon" becomes "a/icon.png", while "a/icon.png?v=2"
    // stays as it is.
    const std::string address = url.find(".png") == std::string::npos ? url + ".png" : url;
    const uint64_t generation = m_nMoreGameGeneration;
    platform::Http::instance().Get(address, [this, generation, key, path](const platform::HttpResponse& response) {
        if (generation != m_nMoreGameGeneration) return;
        --m_nMoreGameTransfers;
        // A failed download is dropped; the next start tries again.
        if (!response.ok()) return;
        // A failed write is only logged; the image is still decoded from the response and can be
        // shown in this run.
        if (!platform::WriteWholeFileAtomic(path, response.body))
            platform::Log::Error("MoreGame: cannot write the cache file of " + key);
        if (eng::TexturePtr texture = eng::DecodePngHeader(key, response.body))
            textureData[key] = texture;
        else
            platform::Log::Error("MoreGame: downloaded image of " + key + " is not an image");
    });
}

eng::TexturePtr PlatformManager::LoadMoreGameTexture(const std::string& key, const std::string& path) {
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    // A missing file and one that does not decode both end as null, which Update keeps out of
    // textureData.
    eng::TexturePtr texture = bytes ? eng::DecodePngHeader(key, *bytes) : nullptr;
    if (!texture) platform::Log::Error("MoreGame: cannot load file://" + path);
    return texture;
}

void PlatformManager::onMoreGameImageLoaded() {
    ++m_nMoreGameLoadCnt;
    // With three images in the list, the third call sets the flag. An empty list never gets here,
    // so the flag stays false for it.
    if (m_nMoreGameLoadCnt == int32_t(moreGameList.size())) m_bMoreGameLoadCom = true;
}
