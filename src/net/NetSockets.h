#pragma once
// The socket client. For now only its connection state and the close that a restart asks for.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class NETSTATE : int32_t { NONE = 0, START = 1, SERVER_DOWN = 2, SERVER_CONNENTING = 3, CONNECT = 4, CLOSE = 5 };

// Kinds of the chat notice of a player event.
enum class ChtNtcKind : int32_t { MON_EV = 1, LEVEL_UP = 2, STG_CLEAR = 3, FRECMY_KILL = 5, RANK_TOP = 6 };

class NetSockets {
public:
    static NetSockets& instance();

    NETSTATE state = NETSTATE::NONE;
    void CloseSocket() {
        ++m_closeCount;
        state = NETSTATE::CLOSE;
    }
    int closeCount() const { return m_closeCount; }
    void reset() {
        state = NETSTATE::NONE;
        m_closeCount = 0;
        m_chatNotices.clear();
        m_initCount = 0;
        m_connectedUserIds.clear();
        BlockList.clear();
    }

    // ---- chat notices of player events (sends nothing; recorded) ----
    struct ChatNotice {
        ChtNtcKind kind;
        int64_t value;
    };
    void Send_ChtNtcSht(ChtNtcKind kind, int64_t value) { m_chatNotices.push_back({kind, value}); }
    const std::vector<ChatNotice>& chatNotices() const { return m_chatNotices; }
    // ---- end of chat notices ----

    // ---- stand-in until the socket client lands: the title flow's start of the connection
    // (recorded; nothing connects) and the block list it fills ----
    void Init() { ++m_initCount; }
    void ConnectServer(int32_t userId, const std::string& nickName) {
        (void)nickName;  // the connection does not use it
        m_connectedUserIds.push_back(userId);
    }
    int initCount() const { return m_initCount; }
    const std::vector<int32_t>& connectedUserIds() const { return m_connectedUserIds; }
    // Blocked players: user id -> nickname.
    std::map<int64_t, std::string> BlockList;
    // ---- end of socket stand-in ----

    // ---- battle packets (stand-in until the socket client lands; recorded) ----
    // A three-lane result against the computer opponent (0 loss, 1 win, 2 draw).
    void Send_AiGameResult(int32_t result) { aiGameResults.push_back(result); }
    void SendGiveUp() { ++giveUpCount; }
    void SendLoadingEnd(int32_t kind) { loadingEnds.push_back(kind); }
    std::vector<int32_t> aiGameResults;
    int giveUpCount = 0;
    std::vector<int32_t> loadingEnds;
    // The raid boss taunted by this player's unit for the seconds; sent only while the room plays.
    void RaidBossTargetChange(float seconds);
    std::vector<float> raidBossTargetChanges;

    // ---- help-request broadcast (stand-in until the socket client lands; recorded) ----
    // The packet DGN_SUPOORT_REQUEST (62): the stage index of the player's new help request.
    static constexpr int32_t DGN_SUPOORT_REQUEST = 62;
    void Send_DGN_SUPOORT_REQUEST(int32_t stageIndex) { supportRequests.push_back(stageIndex); }
    std::vector<int32_t> supportRequests;

private:
    int m_closeCount = 0;
    std::vector<ChatNotice> m_chatNotices;
    int m_initCount = 0;
    std::vector<int32_t> m_connectedUserIds;
};
