#pragma once
// The sign-in side of the platform layer: the channels, the plug-in that talks to the
// game-services platform and the social SDK, and the extension that routes a sign-in or sign-out
// by channel.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class LgnChnID : int32_t { None = 0, SandBox = 1, GPGS = 2, GameCenter = 3, FB = 4, Guest = 99 };
enum class LogInState : int32_t { None = 0, LogInWait = 1, ProgressLogIn = 2, LogIn = 3 };
enum class MaketID : int32_t { None = 0, SandBox = 1, Google = 2, Apple = 3 };
enum class PlatformAction : int32_t { Init = 0, LogIn = 1, LogOut = 2, GuestLogin = 3, Binding = 4 };

// The member's name ("Guest"); a value without a member gives its decimal text.
std::string LgnChnIDName(LgnChnID id);

// The answer of every bridge request: success, and the platform user id or a message.
using PlatformResultDel = std::function<void(bool success, const std::string& param)>;

class PlatformPluginBase {
public:
    virtual ~PlatformPluginBase() = default;

    virtual void request(PlatformAction cmd, const std::string& param, PlatformResultDel del) = 0;
    virtual bool isAuthorized() = 0;
    virtual void fbInit(PlatformResultDel del) = 0;
    virtual void fbLogin(PlatformResultDel del) = 0;
    virtual void fbUserInfo(PlatformResultDel del) = 0;
    virtual void fbLogout(PlatformResultDel del) = 0;
    // Purchases go through the store plug-in.
    virtual void requestPayment(const std::string& productID, const std::string& payLoad, PlatformResultDel del);
    virtual std::vector<std::string> getProductPrice(const std::string& pID);

    PlatformResultDel m_resultDel;
};

// The plug-in over the platform layer's game services and social SDK.
class PlatformPlugInAndroid : public PlatformPluginBase {
public:
    PlatformPlugInAndroid();

    void request(PlatformAction cmd, const std::string& param, PlatformResultDel del) override;
    bool isAuthorized() override;
    void fbInit(PlatformResultDel del) override;
    void fbLogin(PlatformResultDel del) override;
    void fbUserInfo(PlatformResultDel del) override;
    void fbLogout(PlatformResultDel del) override;

    // The store's public key: a build setting that nothing reads.
    std::string appKey;
};

class PlatformNativeExtension {
public:
    static PlatformNativeExtension& Instance();

    // Creates the plug-in on first use, then asks it to initialise.
    void Init();
    void initPlugIn();
    // Routes by channel; None and SandBox are not routed and never answered.
    void Login(LgnChnID chnID, PlatformResultDel del);
    // Routes by the channel of the last sign-in (FB or GPGS); others are never answered.
    void LogOut(PlatformResultDel del);
    bool isAuthorized();
    int32_t getPlatformMarketID() const { return int32_t(MaketID::Google); }
    LgnChnID getLoginChID() const { return m_LgnChnID; }
    void setAutoLoginChID(LgnChnID id) { m_LgnChnID = id; }

    PlatformPluginBase* plugin() const { return m_plugin.get(); }
    void reset();

private:
    std::unique_ptr<PlatformPluginBase> m_plugin;
    LgnChnID m_LgnChnID = LgnChnID::None;
};
