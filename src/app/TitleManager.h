#pragma once
// The title flow: everything between the start of the client and the lobby, walked as a list of
// states whose entry actions send one request or start one step: the platform bridge and the
// cross-promotion wait, terms and consent, sign-in, the server list, the version check, the
// reference tables, the server time, the member login and the preload of the whole account. The
// instance outlives restarts of the client (the more-games popup opens at most once per run).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"
#include "net/NetData.h"

enum class TITLESTATE : int32_t {
    None = 0,
    Init = 1,
    VersionCheck = 2,
    GameAgree = 3,
    GDPR = 4,
    PlatformLogin = 5,
    InitNet = 6,
    GameLoginWait = 7,
    ResourceDown = 8,
    ResourceLoad = 9,
    LoadTableData = 10,
    GetServerTime = 11,
    MemberLogin = 12,
    UserInfo_PmtMtrList = 13,
    UserInfo_UpMtrList = 14,
    UserInfo_EtcItLst = 15,
    UserInfo_MonList = 16,
    UserInfoResult = 17,
    GetMissionData = 18,
    GetEventData = 19,
    DeteConCheck = 20,
    GetPostData = 21,
    GetChatBlc = 22,
    GetGuildData = 23,
    GetBroData = 24,
    GetNotice = 25,
    MenuMove = 26,
    MoreGame = 27,
    End = 28,
};

// The state's member name ("LoadTableData"); empty for a value outside the list.
std::string_view TITLESTATEName(TITLESTATE state);

class TitleManager {
public:
    static TitleManager& instance();
    // Forgets the instance (restart, tests); the next instance() starts at None. Replies still
    // on their way to the old instance are ignored.
    static void reset();

    TitleManager();
    ~TitleManager();
    TitleManager(const TitleManager&) = delete;
    TitleManager& operator=(const TitleManager&) = delete;

    TITLESTATE state() const { return m_titleState; }
    // Stores the state and runs its entry action (which may move on again before returning).
    void setState(TITLESTATE state);
    // Called with each state as it is entered, before its entry action (the client's trace).
    static inline std::function<void(TITLESTATE)> onStateEntered;

    // ---- platform, cross-promotion, terms and consent ----
    // The more-games wait, called every frame while the state is MoreGame.
    void check_MoreGameDataLoad();
    // Guest sign-in after the player confirmed it on the title screen.
    void TouchGuestLoginButton();
    // Answers of the sign-in channels handed to PlatformManager::Login.
    void GPGSLoginResult(bool success, const std::string& message);
    void FBLoginResult(bool success, const std::string& message);
    void GuestLoginResult(bool success, const std::string& message);
    // The common answer: a failure with a message shows it; the title screen watches the state.
    void PlatformLoginResult(bool success, const std::string& message);
    // A nickname popup's text check: a valid name asks the server to join with it.
    void NickNameCheck(const std::string& text, std::function<void(bool)> answer);

    // The bridge initialiser the Init state calls: PlatformManager::init unless replaced (a
    // stand-in bridge that fails, in tests).
    std::function<void(std::function<void(bool, const std::string&)>)> initBridge;
    // A failing bridge init is asked again this many times before the flow stops.
    static constexpr int kMaxInitRetries = 3;
    int initFailures() const { return m_nInitFailCount; }

    static constexpr float kWaitMoreGameTime = 5.f;
    static constexpr size_t kMoreGamePopMinGames = 12;
    static constexpr const char* GameAgreeKey = "GA";
    float m_fWaitMoreGameRunTime = 0.f;
    float m_fWaitMoreGameTime = kWaitMoreGameTime;
    bool m_bMakeMoreGamePop = false;
    std::function<void(bool)> NickNameCheckResult;

    // ---- the reference table load (state LoadTableData) ----
    // Entry of the state: the saved stamps, then the server's stamps.
    void loadTableData();
    // The stamp reply: keeps the server's stamps, then asks the tables.
    void loadTableTimeRecive(const JsonValue& data);
    // Splits ids 1..65 into cached tables and batches of five to ask (39 always asked, first).
    void LoadTableData();
    // A second complete load into the same store; its end reads no sound lists and keeps the state.
    void ReloadTableData();
    // One GetReferenceDB reply: every member is a table message, handled in order.
    void loadMultiTableRecive(const JsonValue& data, std::span<const TableMember> members);
    // One table message: cached tables below it go first, then the table itself.
    void loadTableRecive(std::string_view message);
    void loadTableRecive(const TableMember& member);
    // The local sound and voice lists of the heroes, then on to GetServerTime.
    void loadUnitSoundData();
    // Stops the flow: "(<state> :<text>)" in a notice titled "ERROR" whose confirmation quits.
    void ErrorPopup(const std::string& text);

    static constexpr int32_t ReferenceStartCount = 1;
    static constexpr int32_t OnceGetCount = 5;

    TITLESTATE m_titleState = TITLESTATE::None;
    // Tables taken from the cache, waiting for their turn, by table id.
    std::map<int32_t, std::string> FileRecvData;  // cached messages' bytes, by table id
    // The last table id handled in id order (0 before the first).
    int32_t SendRefData = 0;
    // The highest table id to load; set when a load starts.
    int32_t GetReferenceCount = 47;
    // A table failed to load: every later table reply of this load is ignored.
    bool LoadDataTableErr = false;
    bool isReloadData = false;

    // The ids asked from the server in this load, and those a reply carried.
    const std::set<int32_t>& askedTableIds() const { return m_askedIds; }
    const std::set<int32_t>& receivedTableIds() const { return m_receivedIds; }
    // The tables loaded into the store by this load, in load order, and whether each came from
    // the cache.
    struct LoadedTable {
        int32_t tableId;
        bool fromCache;
        bool operator==(const LoadedTable&) const = default;
    };
    const std::vector<LoadedTable>& loadedTables() const { return m_loaded; }

private:

    // Entry actions, by state.
    void enterInit();
    void enterMoreGame();
    void enterGameAgree();
    void enterGDPR();
    void enterPlatformLogin();
    void enterInitNet();
    void enterVersionCheck();
    // The resource download, then the patch archives, each only when its server is set.
    void enterResourceDown();
    void startPatchFiles();
    void enterMemberLogin();
    void enterAccountStep(TITLESTATE state);
    void enterGuildData();
    void enterEnd();

    void onPlatformInit(bool success, const std::string& message);
    void onVersion(const JsonValue& data);
    void onMemberLogin(const JsonValue& data);
    void onMemberJoin(const JsonValue& data);
    void onUserInfo(const JsonValue& data);
    void onMonParties(const JsonValue& data);
    void onAdv(const JsonValue& data);
    void onChatBlock(const JsonValue& data);
    void onNotice(const JsonValue& data);
    // Wraps a reply handler so that it runs only while this pass of the flow is current (a
    // restart enters Init anew; replies to the pass before it are dropped).
    std::function<void(const JsonValue&)> current(void (TitleManager::*handler)(const JsonValue&));
    std::function<void()> currentStep(TITLESTATE next);
    bool isCurrent(uint64_t serial) const { return m_flowSerial == serial; }

    uint64_t m_flowSerial = 0;
    int m_nInitFailCount = 0;

    // Loads one table into the store; a cached copy that fails starts the load over from the server.
    // `readable`: bytes readable from message.data(), for reading it in place; `withinCaps`: a
    // reply's member, held to the table caps with the reply; `keep`: keeps the bytes alive for
    // the cache's write after the call.
    bool handleTable(int32_t tableId, std::string_view message, bool fromCache, size_t readable = 0,
                     bool withinCaps = false, std::shared_ptr<const void> keep = {});
    // Replays every cached table below `belowId`, ascending; false when the load stopped.
    bool replayCachedBelow(int32_t belowId);
    void recoverFromCachedFailure(int32_t tableId, const std::string& failure);
    void finishLoad();
    void failLoad(const std::string& text);

    // Tells the replies of the current load from those of a load that was started over.
    uint64_t m_loadSerial = 0;
    size_t m_batchCount = 0;
    size_t m_repliesHandled = 0;
    bool m_loadDone = false;
    std::set<int32_t> m_askedIds;
    std::set<int32_t> m_receivedIds;
    std::vector<LoadedTable> m_loaded;
    // Tables whose cached copy failed and was dropped in this login; a second failure stops.
    std::set<int32_t> m_droppedCacheIds;
};
