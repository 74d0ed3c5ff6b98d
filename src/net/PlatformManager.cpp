/*
 * Turns sign-ins, logouts, purchases and store checks into requests whose callers hear back once
 * at most. Each request becomes a Pending record in m_open. The callback handed to
 * PlatformNativeExtension or the purchase plug-in holds that record, and its result comes back
 * through answer(). Update runs as a frame stage: it fails timed sign-ins, drops finished records,
 * steps the pending-purchase check and loads cached promotion images. init() has to come before
 * any purchase call, because it makes m_plugin; until then payment() fails at once and the price
 * getters return empty values.
 */
#include "net/PlatformManager.h"

#include <algorithm>
#include <atomic>

#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "net/InappPlugin.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "ui/PopUpManager.h"

// Every request keeps its own callback, so a request started while another waits never gets the
// older one's answer, and an answer arriving after its request ended is dropped.
struct PlatformManager::Pending {
    // Emptied by answer() when it takes the callback out to call it.
    PlatformResultDel del;
    // Once set, later answers and time-outs pass the record by, and Update removes it from m_open.
    bool done = false;
    bool timed = false;
    float timeLeft = 0.f;
    // Left empty, a timed request is simply answered (false, "") by Update. Login and SocialLogin
    // set it after open(), because their handlers need the finished record.
    std::function<void()> onTimeOut;
};

namespace {

const char* TrueFalse(bool on) { return on ? "True" : "False"; }

// What of a sign-in answer may go to the log: a failure's message, never a platform id.
std::string LoggableParam(bool success, const std::string& param) {
    if (param.empty()) return {};
    // An id of 21 characters is logged as "<21 chars>", while a failure's text passes through
    // unchanged.
    if (success) return "<" + std::to_string(param.size()) + " chars>";
    return param;
}

}  // namespace

namespace {
GameContext::Member<PlatformManager> g_member("PlatformManager");
// Sign-in time-outs, the store's pending-purchase waits and the promotion images.
const eng::FrameStage kPlatformStage(eng::Stage::PlatformServices, [] {
    if (PlatformManager* bridge = g_member.find()) bridge->Update(eng::Engine::instance().unscaledDeltaTime());
});
}  // namespace

PlatformManager& PlatformManager::instance() { return g_member.get(); }

std::shared_ptr<PlatformManager::Pending> PlatformManager::open(PlatformResultDel del, bool timed,
                                                                std::function<void()> onTimeOut) {
    auto request = std::make_shared<Pending>();
    request->del = std::move(del);
    request->timed = timed;
    request->timeLeft = kLoginTimeOutSeconds;
    request->onTimeOut = std::move(onTimeOut);
    // New records go to the back; responseDel relies on this order to find the newest one.
    m_open.push_back(request);
    return request;
}

void PlatformManager::answer(const std::shared_ptr<Pending>& request, bool success, const std::string& param) {
    if (!request || request->done) return;
    // The record is closed and its callback moved out before the call, so a callback that starts
    // another request or calls responseDel cannot reach this one again.
    request->done = true;
    PlatformResultDel del = std::move(request->del);
    request->del = nullptr;
    if (del) del(success, param);
}

void PlatformManager::responseDel(bool bSucess) { responseDel(bSucess, ""); }

void PlatformManager::responseDel(bool bSucess, const std::string& param) {
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
        if (!(*it)->done) {
            // The loop has to end right after this call: the callback may open a new request, and
            // growing m_open invalidates the iterators.
            answer(*it, bSucess, param);
            return;
        }
}

void PlatformManager::Update(float dt) {
    // Sign-in time-outs.
    for (size_t i = 0; i < m_open.size(); ++i) {
        // The index and the copied pointer both matter. A time-out handler may open a request and
        // make m_open reallocate, and the copy keeps this record alive while its handler runs.
        std::shared_ptr<Pending> request = m_open[i];
        if (request->done || !request->timed) continue;
        request->timeLeft -= dt;
        // Reaching exactly zero counts as expired: with steps of 0.5 s, a 30 s request fails on
        // the sixtieth.
        if (request->timeLeft > 0.f) continue;
        if (request->onTimeOut)
            request->onTimeOut();
        else
            answer(request, false, "");
    }
    // remove_if keeps the order of the remaining records, so the newest stays last.
    m_open.erase(std::remove_if(m_open.begin(), m_open.end(), [](const auto& r) { return r->done; }), m_open.end());

    // The pending-purchase check waits for the store 0.2 s at a time.
    if (m_bConsumCheck) {
        m_fConsumWait -= dt;
        // Frame times do not add up exactly: six frames of 1/30 s leave a few millionths of the
        // 0.2 s, which must not cost a seventh frame.
        constexpr float kFrameTimeSlack = 1e-4f;
        if (m_fConsumWait <= kFrameTimeSlack) {
            // Each look at an unready store costs one count and another 0.2 s. The first look
            // takes the count to 1, the tenth to 10, and the eleventh ends the check after ten
            // waits, 2 s in all. A ready store, or no plug-in, ends it at the first look.
            if (m_plugin && !m_plugin->isInitialized() && m_fLimitRunCnt < m_fLimitCnt) {
                ++m_fLimitRunCnt;
                platform::Log::Error("m_fLimitRunCnt:" + std::to_string(m_fLimitRunCnt));
                m_fConsumWait = 0.2f;
            } else {
                EndInitCheck();
            }
        }
    }

    // Cached cross-promotion images load one frame after they were asked for.
    if (!m_cacheLoads.empty()) {
        std::vector<CacheLoad> loads;
        // Taking the whole list first leaves m_cacheLoads empty before any file is read, so each
        // entry is tried once, whether or not its file can be loaded.
        loads.swap(m_cacheLoads);
        for (const CacheLoad& load : loads) {
            if (eng::TexturePtr texture = LoadMoreGameTexture(load.key, load.path)) textureData[load.key] = texture;
            // Both counters move even when the texture is null, so an unreadable cache file still
            // counts towards completion; it just gets no entry in textureData.
            --m_nMoreGameTransfers;
            onMoreGameImageLoaded();
        }
    }
}

// ---- sign-in ----

void PlatformManager::init(PlatformResultDel del) {
    std::shared_ptr<Pending> request = open(std::move(del), false);
    PlatformNativeExtension::Instance().Init();
    platform::Settings& settings = platform::Settings::instance();
    // A field whose key is absent keeps the value it had.
    if (settings.HasKey(LgnChnIDKey)) LoginChID = settings.GetInt(LgnChnIDKey);
    if (settings.HasKey(LgnChnPID)) m_sLastLgnID = settings.GetString(LgnChnPID);
    MarketID = int32_t(MaketID::Google);
    answer(request, true, "");
    // Made once and kept by later init calls until reset(). On the first init the callback above
    // runs while m_plugin is still null, so a set_ProductId made inside it only stores the ids.
    if (!m_plugin) m_plugin = std::make_shared<InappPluginIAP>();
}

void PlatformManager::checkLastLogin(PlatformResultDel del) {
    const LgnChnID saved = LgnChnID(LoginChID);
    if (saved == LgnChnID::None) {
        if (del) del(false, "");
        return;
    }
    // A guest goes through the full Login path again, while the other channels below are restored
    // from the saved id without asking their service.
    if (saved == LgnChnID::Guest) {
        Login(LgnChnID::Guest, std::move(del));
        return;
    }
    if (m_sLastLgnID.empty()) {
        if (del) del(false, "");
        return;
    }
    if (del) del(true, "");
    userID = m_sLastLgnID;
    MarketID = int32_t(MaketID::Google);
    m_LogInState = LogInState::LogIn;
    PlatformNativeExtension::Instance().setAutoLoginChID(saved);
}

void PlatformManager::Login(LgnChnID chnID, PlatformResultDel del) {
    // Only the outside services can leave a sign-in hanging; a SandBox one is never routed.
    const bool timed = chnID == LgnChnID::GPGS || chnID == LgnChnID::GameCenter || chnID == LgnChnID::FB;
    std::shared_ptr<Pending> request = open(std::move(del), timed);
    // The handler is stored in the record itself, so a shared pointer here would keep the record
    // alive for good. It goes through onLoginResult rather than answer() so that the sign-in state
    // also falls back to LogInWait.
    request->onTimeOut = [this, weak = std::weak_ptr<Pending>(request)] {
        if (auto r = weak.lock()) onLoginResult(r, false, "");
    };
    // Set before the call below, because a guest sign-in answers before Login returns; set
    // afterwards, it would overwrite LogIn.
    m_LogInState = LogInState::ProgressLogIn;
    PlatformNativeExtension::Instance().Login(chnID, [this, request](bool success, const std::string& param) {
        onLoginResult(request, success, param);
    });
}

void PlatformManager::onLoginResult(const std::shared_ptr<Pending>& request, bool success, const std::string& param) {
    // answer() has its own test, but this one also keeps an answer that comes after the time-out
    // from changing the sign-in state and the saved channel.
    if (request->done) return;
    platform::Log::Info(std::string("onLoginResult : ") + TrueFalse(success) + " : " + LoggableParam(success, param));
    m_LogInState = success ? LogInState::LogIn : LogInState::LogInWait;
    SocialLoginOn = success;
    if (success) {
        userID = param;
        MarketID = int32_t(MaketID::Google);
        LoginChID = int32_t(PlatformNativeExtension::Instance().getLoginChID());
        // Narrows the value set above: a guest sign-in succeeds, yet leaves SocialLoginOn false.
        SocialLoginOn = LgnChnID(LoginChID) == LgnChnID::GPGS;
        platform::Settings& settings = platform::Settings::instance();
        settings.SetInt(LgnChnIDKey, LoginChID);
        settings.SetString(LgnChnPID, userID);
    }
    // Comes last so that the caller's callback already sees the new state, user id and channel.
    answer(request, success, param);
}

void PlatformManager::SocialLogin(PlatformResultDel del) {
    std::shared_ptr<Pending> request = open(std::move(del), true);
    request->onTimeOut = [this, weak = std::weak_ptr<Pending>(request)] {
        if (auto r = weak.lock()) {
            SocialLoginOn = false;
            answer(r, false, "");
        }
    };
    PlatformNativeExtension::Instance().Login(LgnChnID::GPGS, [this, request](bool success, const std::string& param) {
        // An answer arriving after the time-out must not switch SocialLoginOn back on.
        if (request->done) return;
        SocialLoginOn = success;
        answer(request, success, param);
    });
}

void PlatformManager::Logout(PlatformResultDel del) {
    std::shared_ptr<Pending> request = open(std::move(del), false);
    // A guest has no outside service to sign out of, so the data is cleared and the request
    // answered on the spot.
    if (LgnChnID(LoginChID) == LgnChnID::Guest) {
        setLogoutData();
        answer(request, true, "");
    } else {
        PlatformNativeExtension::Instance().LogOut([this, request](bool success, const std::string& param) {
            onLogoutResult(request, success, param);
        });
    }
    // Runs for every channel and does not wait for the logout's result.
    if (m_plugin) m_plugin->logOut();
}

void PlatformManager::onLogoutResult(const std::shared_ptr<Pending>& request, bool success, const std::string& param) {
    if (request->done) return;
    platform::Log::Info(std::string("onLogoutResult : ") + TrueFalse(success) + " : " + param);
    if (success) {
        setLogoutData();
        SocialLoginOn = false;
    } else {
        // A failed logout leaves the player signed in, so IsPlatformValid() holds.
        m_LogInState = LogInState::LogIn;
    }
    answer(request, success, param);
}

// Clears the saved keys along with the live values; otherwise the next start's init would restore
// the channel just left.
void PlatformManager::setLogoutData() {
    m_LogInState = LogInState::None;
    LoginChID = 0;
    userID.clear();
    platform::Settings& settings = platform::Settings::instance();
    settings.DeleteKey(LgnChnPID);
    settings.DeleteKey(LgnChnIDKey);
}

// ---- store purchases ----

void PlatformManager::set_ProductId(const std::vector<std::string>& productIds) {
    m_ProductIds = productIds;
    ++m_nProductIdCalls;
    // Without a plug-in the ids are only kept and the call counted.
    if (!m_plugin) return;
    m_plugin->set_ProductId(productIds);
    m_plugin->init();
}

void PlatformManager::IAP_Init() {
    if (m_plugin) m_plugin->init();
}

void PlatformManager::payment(const std::string& productID, const std::string& payLoad, PlatformResultDel del) {
    std::shared_ptr<Pending> request = open(std::move(del), false);
    // Raised before the plug-in is asked: if it answers before returning, paymentResult lowers the
    // flag, and raising it later would leave it stuck.
    isPaymentWait = true;
    if (!m_plugin) {
        paymentResult(request, false, "purchaseProduct Fail Not Initialized");
        return;
    }
    m_plugin->requestPayment(productID, payLoad, [this, request](bool success, const std::string& param) {
        paymentResult(request, success, param);
    });
}

void PlatformManager::paymentResult(const std::shared_ptr<Pending>& request, bool success, const std::string& param) {
    // A repeated answer stops here, so it cannot lower the flag of a newer purchase or show the
    // alert twice.
    if (request->done) return;
    isPaymentWait = false;
    answer(request, success, param);
    // The alert follows the caller's callback, and a failure without text shows none.
    if (!success && !param.empty()) PopUpManager::instance().addAlertPopDialog(param);
}

void PlatformManager::consumeProduct(const std::string& productID) {
    if (m_plugin) m_plugin->requestConsumeProduct(productID);
}

std::string PlatformManager::getCashPriceString(const std::string& productID) {
    return m_plugin ? m_plugin->getProductPriceString(productID) : std::string();
}

double PlatformManager::getCashPrice(const std::string& productID) {
    // 0.0 can mean that there is no plug-in yet, not that the product is free.
    return m_plugin ? m_plugin->getProductPrice(productID) : 0.0;
}

std::string PlatformManager::getCashCurrencyCode(const std::string& productID) {
    return m_plugin ? m_plugin->getCurrencyCode(productID) : std::string();
}

void PlatformManager::CheckConsumPayment(std::function<void()> onEnd) {
    if (onConsumeCheck) onConsumeCheck();
    // Starting a check while one is running replaces its callback, and the earlier onEnd is never
    // run. With the store ready, onEnd runs before this method returns.
    m_consumEnd = std::move(onEnd);
    m_fLimitRunCnt = 0;
    m_bConsumCheck = true;
    m_fConsumWait = 0.f;
    // The first look at the store is at once; only the waits take frames.
    Update(0.f);
}

void PlatformManager::EndInitCheck() {
    m_bConsumCheck = false;
    if (m_plugin) m_plugin->CheckConsumPayment();
    // The flag is already down and the callback moved out before it runs, so onEnd may start a new
    // check without losing that check's callback.
    std::function<void()> end = std::move(m_consumEnd);
    m_consumEnd = nullptr;
    if (end) end();
}

// ---- reset ----

void PlatformManager::reset() {
    // Callbacks held by the bridge or the plug-in still own these records, so they are closed as
    // well as dropped. Their callers are not called.
    for (const std::shared_ptr<Pending>& request : m_open) request->done = true;
    m_open.clear();
    m_LogInState = LogInState::None;
    userID.clear();
    LoginChID = 0;
    m_sLastLgnID.clear();
    SocialLoginOn = false;
    isPaymentWait = false;
    m_plugin.reset();
    m_ProductIds.clear();
    m_nProductIdCalls = 0;
    m_bConsumCheck = false;
    m_consumEnd = nullptr;
    m_fLimitRunCnt = 0;
    moreGameList.clear();
    moreGameKeyList.clear();
    moreGameCheckerRate = 0;
    textureData.clear();
    m_nMoreGameLoadCnt = 0;
    m_bMoreGameLoadCom = false;
    m_cacheLoads.clear();
    m_nMoreGameTransfers = 0;
    // Raised rather than zeroed, so that no earlier number comes back and downloads still under
    // way are recognised as old.
    ++m_nMoreGameGeneration;
    PlatformNativeExtension::Instance().reset();
}
