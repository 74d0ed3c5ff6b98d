#pragma once
// The platform facade the rest of the client talks to: the sign-in state and the platform user
// id of the signed-in channel (saved so the next start signs in without asking), the market, store
// purchases, and the cross-promotion game list with its image cache.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Render.h"
#include "net/PlatformNativeExtension.h"

class InappPluginBase;
namespace platform {
struct HttpResponse;
}

class PlatformManager {
public:
    // Exists from start-up, before the title flow.
    static PlatformManager& instance();

    static constexpr const char* LgnChnIDKey = "LgnChnIDK";
    static constexpr const char* LgnChnPID = "LgnChnPID";
    // A game-services or social sign-in unanswered this long is taken as failed.
    static constexpr float kLoginTimeOutSeconds = 30.f;

    // ---- sign-in ----
    // Initialises the bridge and restores the saved sign-in; answers (true, "") before returning.
    void init(PlatformResultDel del);
    // Signs in from the saved channel without asking (a guest signs in anew).
    void checkLastLogin(PlatformResultDel del);
    void Login(LgnChnID chnID, PlatformResultDel del);
    // Game services for achievements only: the sign-in state and the saved channel stay.
    void SocialLogin(PlatformResultDel del);
    void Logout(PlatformResultDel del);
    // Answers the newest request still waiting, if any.
    void responseDel(bool bSucess);
    void responseDel(bool bSucess, const std::string& param);

    bool IsPlatformValid() const { return m_LogInState == LogInState::LogIn; }
    LogInState logInState() const { return m_LogInState; }
    void setLogInState(LogInState state) { m_LogInState = state; }
    bool isGuestMode() const { return LoginChID == int32_t(LgnChnID::Guest); }

    // The market the server hears as "Market": SandBox until init, then Google.
    int32_t MarketID = int32_t(MaketID::SandBox);
    // The platform user id of the signed-in channel, heard as "KakaoID" (a secret: never log it).
    std::string userID;
    // The channel of the last successful sign-in, heard as "LgnChn".
    int32_t LoginChID = 0;
    // The saved platform user id restored by init.
    std::string m_sLastLgnID;
    // Signed in to the game services (by its channel or by the achievements sign-in).
    bool SocialLoginOn = false;

    // ---- store purchases ----
    // Starts a purchase; `del` gets (true, receipt) or (false, message or nothing).
    void payment(const std::string& productID, const std::string& payLoad, PlatformResultDel del);
    // A purchase is waiting for the store's answer (pause and resume leave the clock alone then).
    bool isPaymentWait = false;
    void consumeProduct(const std::string& productID);
    std::string getCashPriceString(const std::string& productID);
    double getCashPrice(const std::string& productID);
    std::string getCashCurrencyCode(const std::string& productID);
    // Hands the cash store's product ids (every row, in table order, empty ids included) to the
    // purchase plug-in and initialises it with them.
    void set_ProductId(const std::vector<std::string>& productIds);
    void IAP_Init();
    // Waits up to 2 s for the store, sends the purchases it still holds unconfirmed to the
    // server, then runs `onEnd` (the title flow's next state).
    void CheckConsumPayment(std::function<void()> onEnd = nullptr);
    // Told as the check starts (the member login is in, the store's products are set): a driver
    // seeds the purchases a script says were paid before a kill.
    static inline std::function<void()> onConsumeCheck;
    bool consumCheckRunning() const { return m_bConsumCheck; }
    InappPluginBase* plugin() const { return m_plugin.get(); }
    static constexpr int m_fLimitCnt = 10;
    int m_fLimitRunCnt = 0;

    // The ids of the latest set_ProductId, and how many times it was called.
    const std::vector<std::string>& productIds() const { return m_ProductIds; }
    int32_t productIdCalls() const { return m_nProductIdCalls; }

    // ---- cross-promotion list ----
    // The list is MoreGamePath on the content server whose address is a setting; the application's
    // own package id is a setting too.
    static constexpr const char* MoreGameServerKey = "MoreGameServer";
    static constexpr const char* MoreGamePath = "/new_morelist/hard/morelist.json";
    static constexpr const char* AppPackageKey = "AppPackageId";
    static constexpr const char* kDefaultAppPackage = "com.example.rpgclient";
    std::string MoreGameUrl() const;
    std::string AppPackageId() const;
    // Empties the image list and fetches the list, then its images.
    void getMoreGameData();
    // What a fetched list gives: the rate, the image address of each key (the screen's images and
    // every promoted package) and the package ids in the list's order. Nothing for a list that is
    // no object with "DENY_APPID" and "RATE", or that denies the package `self`.
    struct MoreGameList {
        int32_t rate = 0;
        std::map<std::string, std::string> images;
        std::vector<std::string> packages;
    };
    static std::optional<MoreGameList> ReadMoreGameList(std::string_view body, const std::string& self);
    bool check_MoreGameDataLoad() const { return m_bMoreGameLoadCom; }
    // The cache file of an image key: the download folder + "/MoreGame/" + URL-safe Base64 of the
    // key, so no outside text can pick a folder.
    static std::string MoreGameCachePath(const std::string& key);
    std::map<std::string, std::string> moreGameList;
    std::vector<std::string> moreGameKeyList;
    int32_t moreGameCheckerRate = 0;
    std::map<std::string, eng::TexturePtr> textureData;
    int32_t m_nMoreGameLoadCnt = 0;
    bool m_bMoreGameLoadCom = false;
    // Image transfers and cache loads still running.
    int moreGameTransfers() const { return m_nMoreGameTransfers; }

    // Back to just started: sign-in, purchases and the list forgotten, requests dropped; the
    // market id stays.
    void reset();

    // Per-frame work: sign-in time-outs, the pending-purchase check, cache loads.
    void Update(float dt);

private:
    struct Pending;
    std::shared_ptr<Pending> open(PlatformResultDel del, bool timed, std::function<void()> onTimeOut = nullptr);
    static void answer(const std::shared_ptr<Pending>& request, bool success, const std::string& param);
    void onLoginResult(const std::shared_ptr<Pending>& request, bool success, const std::string& param);
    void onLogoutResult(const std::shared_ptr<Pending>& request, bool success, const std::string& param);
    void setLogoutData();
    void paymentResult(const std::shared_ptr<Pending>& request, bool success, const std::string& param);
    void EndInitCheck();

    void onMoreGameList(const platform::HttpResponse& response);
    void loadMoreGameImage(const std::string& key, const std::string& url);
    void onMoreGameImageLoaded();
    static eng::TexturePtr LoadMoreGameTexture(const std::string& key, const std::string& path);

    LogInState m_LogInState = LogInState::None;
    std::vector<std::shared_ptr<Pending>> m_open;
    std::shared_ptr<InappPluginBase> m_plugin;
    std::vector<std::string> m_ProductIds;
    int32_t m_nProductIdCalls = 0;

    bool m_bConsumCheck = false;
    float m_fConsumWait = 0.f;
    std::function<void()> m_consumEnd;

    struct CacheLoad {
        std::string key;
        std::string path;
    };
    std::vector<CacheLoad> m_cacheLoads;
    int m_nMoreGameTransfers = 0;
    uint64_t m_nMoreGameGeneration = 0;

};
