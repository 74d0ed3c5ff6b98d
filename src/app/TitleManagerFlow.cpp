// The title flow from the platform bridge to the member login: the bridge and the cross-promotion
// wait, terms, consent, sign-in, the server list, the version check and
// the login and join answers.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "app/AccountManager.h"
#include "app/AddFileManager.h"
#include "app/FileDownManager.h"
#include "app/ResourceManager.h"
#include "app/Main.h"
#include "app/TitleManager.h"
#include "data/text/NetErrData.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "net/NativeBinding.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "net/ThirdPartyManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/title/TitleUIControl.h"
#include "ui/PopUpManager.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "ui/popups/ConsentPopups.h"

namespace {

// Every pass of the flow (each entry of Init) gets a serial of its own, unique across instances,
// so replies and callbacks of an earlier pass are recognised and dropped.
uint64_t NextFlowSerial() {
    // Shared by all instances on purpose of uniqueness: with a counter per instance, the first
    // pass after reset() would get 1 again and accept replies meant for the old instance. Counting
    // starts at 1, so 0 remains the mark of an instance that has not entered Init.
    static uint64_t serial = 0;
    return ++serial;
}

// Result codes of the member login and join.
constexpr int32_t kLoginOk = 0;
constexpr int32_t kJoinNickInUse = 104;
constexpr int32_t kLoginNoAccount = 105;
constexpr int32_t kLoginAccountRemoved = 107;
constexpr int32_t kLoginBlocked = 109;

// Analytics first-time events of the sign-in channels.
constexpr int32_t kFirstTimeGPGS = 47;
constexpr int32_t kFirstTimeFB = 48;
constexpr int32_t kFirstTimeGuest = 49;

constexpr int32_t kPopTextUpdate = 0;
constexpr int32_t kPopTextBlocked = 118;

// Reads the join's result. Here an absent code is -1, a failure, whereas LoginResultCode takes the
// same reply as 0.
int32_t ResultCode(const JsonValue& data) {
    if (!data.is_object() || !data.contains(JsonKey::ResultCode)) return -1;
    return JsonDecode::toInt(JsonKey::ResultCode, data);
}

// The login's result as the JSON readers take it: absent or null is 0. (A code that is no integer
// never gets here: the reply handling ends such a reply as unreadable.)
int32_t LoginResultCode(const JsonValue& data) {
    // An empty object gives 0 and so counts as accepted at first; onMemberLogin then stops it
    // because it carries no user id. A reply that is no object gives -1 and ends in the default
    // branch there.
    if (!data.is_object()) return -1;
    const auto it = data.find(JsonKey::ResultCode);
    int32_t code = 0;
    if (it != data.end() && !JsonDecode::TryToInt(*it, code)) return -1;
    return code;
}

}  // namespace

// The wrapper captures the serial and the member pointer but not this, because the instance may be
// gone when the reply arrives. It looks up the instance of that moment and runs the handler on it
// if the serials agree.
std::function<void(const JsonValue&)> TitleManager::current(void (TitleManager::*handler)(const JsonValue&)) {
    const uint64_t serial = m_flowSerial;
    return [serial, handler](const JsonValue& data) {
        TitleManager& title = TitleManager::instance();
        if (!title.isCurrent(serial)) return;
        (title.*handler)(data);
    };
}

// The same guard for steps that report completion without data. It does not look at the current
// state, so within one pass the callback moves to next from wherever the flow stands.
std::function<void()> TitleManager::currentStep(TITLESTATE next) {
    const uint64_t serial = m_flowSerial;
    return [serial, next] {
        TitleManager& title = TitleManager::instance();
        if (title.isCurrent(serial)) title.setState(next);
    };
}

// ---- platform bridge and cross-promotion ----

void TitleManager::enterInit() {
    // Must come before anything that captures the serial. From here on, wrapped replies of the
    // previous pass no longer match and are dropped.
    m_flowSerial = NextFlowSerial();
    m_nInitFailCount = 0;
    RegisterTitleLayouts();
    RegisterConsentPopupLayouts();
    const uint64_t serial = m_flowSerial;
    auto answer = [serial](bool success, const std::string& message) {
        TitleManager& title = TitleManager::instance();
        if (title.isCurrent(serial)) title.onPlatformInit(success, message);
    };
    if (initBridge) initBridge(answer);
    else PlatformManager::instance().init(answer);
    // The bridge may answer inside the init call and carry the flow on, hence the second look at
    // the serial. Once the popup has been opened in this run the list is not asked again.
    // check_MoreGameDataLoad polls for the result.
    if (!m_bMakeMoreGamePop && isCurrent(serial)) PlatformManager::instance().getMoreGameData();
}

// A bridge that never initialises would hold the flow on the first screen forever: it is asked
// again a few times, then the flow stops with the error popup.
void TitleManager::onPlatformInit(bool success, const std::string& message) {
    // An answer that arrives after the flow has left Init, such as a second one following a
    // success, is ignored.
    if (m_titleState != TITLESTATE::Init) return;
    if (success) {
        setState(TITLESTATE::MoreGame);
        return;
    }
    platform::Log::Warning("TitleManager: platform init failed (" + std::to_string(m_nInitFailCount + 1) + ")");
    // The count holds earlier failures. With a limit of 3, the first three failures find 0, 1 and
    // 2 and ask again; the fourth finds 3 and stops, so the bridge is asked four times in all.
    if (m_nInitFailCount >= kMaxInitRetries) {
        ErrorPopup("platform init failed" + (message.empty() ? std::string() : ": " + message));
        return;
    }
    // Raised before asking again, because the bridge may answer within the call and re-enter this
    // method; the limit then still ends the recursion.
    ++m_nInitFailCount;
    const uint64_t serial = m_flowSerial;
    auto answer = [serial](bool ok, const std::string& text) {
        TitleManager& title = TitleManager::instance();
        if (title.isCurrent(serial)) title.onPlatformInit(ok, text);
    };
    if (initBridge) initBridge(answer);
    else PlatformManager::instance().init(answer);
}

void TitleManager::enterMoreGame() {
    platform::Settings& settings = platform::Settings::instance();
    // The first run on a device stores the key and skips the cross-promotion wait. Later runs find
    // the key and wait for the list.
    if (!settings.HasKey(TextData::FirstRunAppKey)) {
        settings.SetInt(TextData::FirstRunAppKey, 1);
        setState(TITLESTATE::GameAgree);
        return;
    }
    if (m_bMakeMoreGamePop) setState(TITLESTATE::GameAgree);
    // Otherwise the application object calls check_MoreGameDataLoad every frame.
}

// Leaves the wait in one of three ways: the time runs out, the list is too short, or the popup is
// closed. The guard makes calls in other states harmless and also holds while the popup is open.
void TitleManager::check_MoreGameDataLoad() {
    if (m_titleState != TITLESTATE::MoreGame || m_bMakeMoreGamePop) return;
    PlatformManager& bridge = PlatformManager::instance();
    if (!bridge.check_MoreGameDataLoad()) {
        // Adds up frame times until the limit, 5 seconds by default: at 30 frames per second that
        // is about 150 calls. Then the flow goes on without the popup.
        m_fWaitMoreGameRunTime += eng::Engine::instance().deltaTime();
        if (m_fWaitMoreGameRunTime >= m_fWaitMoreGameTime) setState(TITLESTATE::GameAgree);
        return;
    }
    // Both lists have to qualify: 11 keys, or 12 keys with an empty game list, go straight to the
    // terms.
    if (bridge.moreGameKeyList.size() < kMoreGamePopMinGames || bridge.moreGameList.empty()) {
        setState(TITLESTATE::GameAgree);
        return;
    }
    // Set before the popup opens, so the next frame returns at the guard instead of opening
    // another. The state stays MoreGame until the popup's callback moves it.
    m_bMakeMoreGamePop = true;
    const uint64_t serial = m_flowSerial;
    PopUpManager::instance().addPopDialog(PopUpUI::MoreGamePopControl,
                                          PopupData("", [serial](PopResult, const PopupParam&) {
                                              TitleManager& title = TitleManager::instance();
                                              if (title.isCurrent(serial)) title.setState(TITLESTATE::GameAgree);
                                          }));
    // Tested again because erasing begin() of an empty container is undefined, and the popup call
    // in between may have changed the list.
    if (!bridge.moreGameList.empty()) bridge.moreGameList.erase(bridge.moreGameList.begin());
}

// ---- terms and consent ----

void TitleManager::enterGameAgree() {
    platform::Settings& settings = platform::Settings::instance();
    // The terms popup appears for Korean when no agreement is stored; every other case goes
    // directly to consent.
    if (Main::instance().language != SupportLanguage::ko || settings.GetInt(GameAgreeKey, 0) == 1) {
        setState(TITLESTATE::GDPR);
    } else {
        const uint64_t serial = m_flowSerial;
        PopUpManager::instance().addPopDialog(PopUpUI::AgreePop,
                                              PopupData("", [serial](PopResult, const PopupParam&) {
                                                  // Stored before the serial is checked: the player's
                                                  // agreement counts even if a restart has made this
                                                  // pass obsolete.
                                                  platform::Settings::instance().SetInt(GameAgreeKey, 1);
                                                  TitleManager& title = TitleManager::instance();
                                                  if (title.isCurrent(serial)) title.setState(TITLESTATE::GDPR);
                                              }));
    }
    // Reached in both branches. Without the popup, setState has already run the following entry
    // actions, so the state can be PlatformLogin before the title menu is created.
    UIManager::instance().newUIMenu(UI_Type::TitleUI, UI_InfoType::TitleUI);
}

void TitleManager::enterGDPR() {
    // A stored consent also marks the player as an EU one, without asking for the country again.
    if (platform::Settings::instance().GetInt(TextData::GDPR_AgreeKey, 0) == 1) {
        GameData::bEU_Country = true;
        setState(TITLESTATE::PlatformLogin);
        return;
    }
    if (TextData::check_EU(NativeBinding::getCountry())) {
        // The flow rests in GDPR here: this method starts no further state while the consent popup
        // is open.
        Main::instance().make_AgreePopup();
        return;
    }
    setState(TITLESTATE::PlatformLogin);
}

// ---- sign-in ----

void TitleManager::enterPlatformLogin() {
    PlatformManager& bridge = PlatformManager::instance();
    // The title screen watches the sign-in state and moves the flow on.
    if (!bridge.IsPlatformValid()) bridge.checkLastLogin([](bool, const std::string&) {});
}

void TitleManager::TouchGuestLoginButton() {
    PlatformManager& bridge = PlatformManager::instance();
    // A repeated touch after a sign-in has gone through does nothing.
    if (bridge.IsPlatformValid()) return;
    // No serial is needed: the answer at most shows a notice and sends an analytics event, and it
    // never changes the state.
    bridge.Login(LgnChnID::Guest, [](bool success, const std::string& message) {
        TitleManager::instance().GuestLoginResult(success, message);
    });
}

void TitleManager::GPGSLoginResult(bool success, const std::string& message) {
    ThirdPartyManager::instance().sendFirstTimeExperience(kFirstTimeGPGS);
    PlatformLoginResult(success, message);
}

void TitleManager::FBLoginResult(bool success, const std::string& message) {
    PlatformLoginResult(success, message);
    ThirdPartyManager::instance().sendFirstTimeExperience(kFirstTimeFB);
}

void TitleManager::GuestLoginResult(bool success, const std::string& message) {
    ThirdPartyManager::instance().sendFirstTimeExperience(kFirstTimeGuest);
    PlatformLoginResult(success, message);
}

// Three outcomes: a success does nothing here, a failure without text stays silent, and a failure
// with text opens a notice. The sign-in screen stays usable in each case because the state is not
// touched.
void TitleManager::PlatformLoginResult(bool success, const std::string& message) {
    if (success || message.empty()) return;
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, "", message));
}

// ---- server list ----

void TitleManager::enterInitNet() {
    const int32_t market = GameData::isReveiwTestVersion ? 5 : PlatformManager::instance().MarketID;
    const uint64_t serial = m_flowSerial;
    NetManager::instance().InitNet(market, [serial] {
        TitleManager& title = TitleManager::instance();
        // The serial rejects answers of an earlier pass; the state test rejects a repeated or late
        // answer within the same pass, which would otherwise throw the flow back to GameLoginWait.
        if (!title.isCurrent(serial) || title.m_titleState != TITLESTATE::InitNet) return;
        AccountManager::instance().init();
        title.setState(TITLESTATE::GameLoginWait);
    });
}

// ---- version ----

void TitleManager::enterVersionCheck() { NetManager::instance().getServerVersion(current(&TitleManager::onVersion)); }

// Keeps the addresses before it compares versions, because the update popup needs the market
// address. A server version equal to or below the client's passes: with a client at 10, replies of
// 9 and 10 continue and 11 asks for an update.
void TitleManager::onVersion(const JsonValue& data) {
    if (!data.is_object()) {
        ErrorPopup("GetVersion reply is not an object");
        return;
    }
    const int32_t version = JsonDecode::toInt(NetJsonKeyName(NetJsonKey::Version), data);
    URLData::MarketURL = JsonDecode::toString("MktUrl", data);
    // Cleared first, so a reply with no terms address, or a null one, does not leave that of an
    // earlier pass in place.
    URLData::TermsUrl.clear();
    if (auto it = data.find(JsonKey::TermsUrl); it != data.end() && !it->is_null())
        URLData::TermsUrl = JsonDecode::toString(JsonKey::TermsUrl, data);
    if (version <= URLData::GAME_VERSION || GameData::Debug_VersionIn) {
        setState(TITLESTATE::ResourceDown);
        return;
    }
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, "", TextData::PopUpText.get(kPopTextUpdate),
                                      [](PopResult result, const PopupParam&) {
                                          // Either answer quits the client; Yes opens the market
                                          // page before that.
                                          if (result == PopResult::Yes) eng::Application::OpenURL(URLData::MarketURL);
                                          Main::instance().ApplicationQuit();
                                      }));
}

// ---- downloads before the tables ----

void TitleManager::enterResourceDown() {
    // Without a file server the download is skipped and the patch step starts at once, still in
    // the state ResourceDown. With one, the patch step waits for the callback.
    if (!FileDownManager::FileServerUrl()) return startPatchFiles();
    ResourceManager::instance().loadFileResource([] {
        TitleManager& title = TitleManager::instance();
        if (title.state() == TITLESTATE::ResourceDown) title.startPatchFiles();
    });
}

void TitleManager::startPatchFiles() {
    // Both download steps share the state ResourceDown; ResourceLoad is entered when the patches
    // are done or no patch server is set.
    if (!AddFileManager::FileServerUrl()) return setState(TITLESTATE::ResourceLoad);
    AddFileManager& patches = AddFileManager::GetInstance();
    patches.Init();
    // No start popup: the archives come without asking. The end reports 1.
    patches.SetDownLoadPer(
        [](float value, int, int) {
            // The state test lets just the first report of 1 or more move the flow; a further one
            // finds another state and does nothing.
            TitleManager& title = TitleManager::instance();
            if (value >= 1.f && title.state() == TITLESTATE::ResourceDown) title.setState(TITLESTATE::ResourceLoad);
        },
        [] { ResourceManager::instance().DownErr(); });
    // Set last, after Init and after the callbacks are in place, so that progress and errors have
    // somewhere to go.
    patches.state(AddFileeListState::FILELIST);
}

// ---- member login and join ----

void TitleManager::enterMemberLogin() {
    Tutorial::instance().SetLoadingCheck(false);
    NetManager::instance().login(PlatformManager::instance().userID, current(&TitleManager::onMemberLogin));
}

// Accepts an answer just in MemberLogin. An accepted login stores the user id and session, then
// waits for the payment check; an unknown account is joined first and logs in again through
// onMemberJoin.
void TitleManager::onMemberLogin(const JsonValue& data) {
    if (m_titleState != TITLESTATE::MemberLogin) return;
    const int32_t code = LoginResultCode(data);
    switch (code) {
        case kLoginOk: {
            // An accepted login must name the account and open a session; without them every
            // later request would go out as user 0 with no session.
            int64_t userId = 0;
            // Searching is possible without another type test: code 0 comes from an object alone,
            // since LoginResultCode gives -1 for anything else.
            const auto idIt = data.find(JsonKey::UserID);
            if (idIt == data.end() || !JsonDecode::TryToLong(*idIt, userId) || userId <= 0) {
                ErrorPopup("login reply without a valid user id");
                return;
            }
            std::string sessionId;
            const auto sessionIt = data.find(JsonKey::SessionID);
            if (sessionIt == data.end() || !JsonDecode::TryToString(*sessionIt, sessionId) || sessionId.empty()) {
                ErrorPopup("login reply without a session id");
                return;
            }
            // Nothing is stored until both the id and the session have passed their tests. Both
            // must be in place before the payment check, whose callback starts the first account
            // request.
            UserMain::instance().UserID(userId);
            if (TextData::debug) platform::Log::Debug(TextData::Red("UserID : " + std::to_string(userId)));
            URLData::SessionID = std::move(sessionId);
            PlatformManager::instance().CheckConsumPayment(currentStep(TITLESTATE::UserInfo_PmtMtrList));
            ThirdPartyManager::instance().login(userId);
            return;
        }
        case kLoginNoAccount:
            // Joins with an empty nickname. The state remains MemberLogin meanwhile, and no
            // nickname callback is involved.
            NetManager::instance().registerReq("", current(&TitleManager::onMemberJoin));
            return;
        case kLoginAccountRemoved:
            // With the consent forgotten, the next start in an EU country shows the consent popup
            // again.
            platform::Settings::instance().DeleteKey(TextData::GDPR_AgreeKey);
            PopUpManager::instance().addPopDialog(
                PopUpUI::GDPR_LeavePop,
                PopupData("", [](PopResult, const PopupParam&) { Main::instance().ApplicationQuit(); }));
            return;
        case kLoginBlocked:
            PopUpManager::instance().addPopDialog(
                PopUpUI::NormalPop, PopupData(PopupType::Notice, "", TextData::PopUpText.get(kPopTextBlocked),
                                              [](PopResult, const PopupParam&) { Main::instance().init_IOS(); }));
            return;
        default:
            platform::Log::Error("ResultgameLogin " + std::to_string(code) + " Code Not Define!!");
            // Nothing else would move the flow on: the player gets the stop instead of a frozen title.
            ErrorPopup("login result " + std::to_string(code));
            return;
    }
}

// The callback gets false at once when the text fails the local check, and then no request is
// sent. A valid text is answered later, from onMemberJoin.
void TitleManager::NickNameCheck(const std::string& text, std::function<void(bool)> answer) {
    if (!TextData::checkUserNickStr(text)) {
        if (answer) answer(false);
        return;
    }
    // Stored before the request because the reply handler takes the callback from this member. A
    // join refused with a result popup leaves it stored, and the next valid attempt replaces it.
    NickNameCheckResult = std::move(answer);
    NetManager::instance().registerReq(text, current(&TitleManager::onMemberJoin));
}

// Serves both the automatic join and the one from the nickname popup; the stored callback tells
// them apart.
void TitleManager::onMemberJoin(const JsonValue& data) {
    const int32_t code = ResultCode(data);
    if (code != kLoginOk && code != kJoinNickInUse) {
        PopUpManager::instance().addNetResultCodePopUp(NetManager::instance().ErrText().getResultCodeMsg(code));
        return;
    }
    if (NickNameCheckResult) {
        std::function<void(bool)> answer = std::move(NickNameCheckResult);
        // Cleared before the call, since a moved-from std::function has an unspecified value and
        // the callback may itself start another check, whose new callback must not be wiped.
        NickNameCheckResult = nullptr;
        answer(true);
    }
    UIManager::instance().showLoading(true);
    // Enters MemberLogin anew even if the flow is already there: its entry action sends the login
    // again, this time for the joined account.
    setState(TITLESTATE::MemberLogin);
    ThirdPartyManager& analytics = ThirdPartyManager::instance();
    // The time has to be set before its text is read for the settings.
    analytics.setFirstSendTime();
    platform::Settings::instance().SetString(ThirdPartyManager::FirstSendTimeKey, analytics.FirstSendTimeText());
}
