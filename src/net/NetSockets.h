#pragma once
// The socket client: one connection to the game's socket server for the whole run. It connects to
// SocketData's address, logs in with the player's profile, keeps NETSTATE, takes one received
// packet a frame and dispatches it by kind, resends the few packets that wait for a reply,
// reconnects after a drop, keeps the chat lists and sends the player's lobby avatar.
//
// A component on the persistent object "NetSockets", made on first use. Main thread only; the
// transport (SocketBase) hands the I/O thread's results over.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/text/SupportLanguage.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "net/ChattingData.h"
#include "net/NetKind.h"
#include "net/NetPacket.h"
#include "net/SocketBase.h"

class PopupControl;

// Kinds of the chat notice of a player event.
enum class ChtNtcKind : int32_t { MON_EV = 1, LEVEL_UP = 2, STG_CLEAR = 3, FRECMY_KILL = 5, RANK_TOP = 6 };

// The chat windows' tabs.
enum class ChattingKind : int32_t { Chanel = 0, Lobby = 1, SecretTalk = 2, Guild = 3, System = 4 };

class NetSockets : public SocketBase {
public:
    static NetSockets& instance();
    // The live client, or null; never makes one.
    static NetSockets* find();

    using DelNetReceiveCall = std::function<void()>;
    using DelServerMessage = std::function<void(const ChattingData&)>;
    using DelSocketRecv = std::function<void()>;

    // Subscribers to every chat line; each keeps its key to leave again. A subscriber may join or
    // leave while a line is told: one that leaves is not told again, one that joins hears the next
    // line.
    class ServerMessageList {
    public:
        int Add(DelServerMessage del);
        void Remove(int key);
        void Clear();
        bool empty() const;
        void operator()(const ChattingData& line) const;

    private:
        // A subscriber that leaves while lines are told keeps its place, emptied, until the telling
        // ends; so the telling needs no copy of the list.
        mutable std::vector<std::pair<int, DelServerMessage>> m_subscribers;
        mutable int m_telling = 0;
        mutable bool m_emptied = false;
        int m_nextKey = 1;
    };

    using ChatList = ChatLineList<30>;

    // A packet resent every 3 s until its reply kind arrives.
    struct RetryPacketData {
        NETKIND SendKind = NETKIND::NONE;
        NETKIND RecvKind = NETKIND::NONE;
        int32_t BufferSize = 0;
        std::vector<uint8_t> Buffer;
        int64_t NextSendTime = 0;  // device clock ticks
    };

    static constexpr float kReconnectSeconds = 10.f;
    static constexpr float kReplyTimeOutSeconds = 15.f;
    static constexpr double kRetrySeconds = 3.0;
    // Field 7 of the login body: a fixed number the server expects, not the web client's version.
    static constexpr int32_t kLoginFixedField = 50;
    static constexpr size_t kChatListMax = ChatList::capacity();
    // A real-time wait (a raid room, a PvP match request or match: RaidJoinFlag or
    // ThreeBattleManager::JoinPvp set) on a connection that has sent nothing for this long closes
    // it, and the lost-connection road follows in the same frame. A live server answers the
    // keep-alive every 10 s, so only a peer that has stopped speaking comes near the bound. The
    // setting RealTimeWaitKey (whole seconds, read as a wait starts) changes it; below
    // kRealTimeWaitMinSeconds it would end waits on a server that is merely quiet.
    static constexpr int kRealTimeWaitSeconds = 30;
    static constexpr int kRealTimeWaitMinSeconds = 15;
    static constexpr const char* RealTimeWaitKey = "RealTimeWaitSeconds";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- session ----
    NETSTATE state = NETSTATE::NONE;
    int32_t UserID = 0;
    std::string GuildName;
    int32_t ChanelPosSave = 0;
    int32_t systemLanguage = 0;
    SupportLanguage supoortLanguage = SupportLanguage::en;
    bool FirstLogInFlag = true;
    int32_t ConnectCallCnt = 0;
    bool NotReConnect = false;
    float RetryServerConnectTimer = 0.f;
    // The armed reply time-out in seconds; 0 when not armed.
    float TimeOutTimer = 0.f;
    std::map<NETKIND, DelNetReceiveCall> ReceiveEventLst;
    std::map<NETKIND, RetryPacketData> ReTryPacket;
    bool RaidJoinFlag = false;
    bool m_bGameUpdate = false;
    // The real-time relay: seconds to the next send while m_bGameUpdate runs, and its period.
    float RaidSendTimer = 0.f;
    static constexpr float RaidRefreshTimer = 0.25f;
    bool ResultUIOpen = false;
    bool m_bKick = false;

    void Init();
    void ConnectServer(int32_t userId, const std::string& nickName);
    void SetState(NETSTATE next);
    void AddEventCall(NETKIND kind, DelNetReceiveCall call);
    void SendGuildJoin(const std::string& guildName);
    void SendGuildOut();
    void Send_GuildContLst();
    void SendSuspend() { SendMessage(NETKIND::SUSPEND); }
    void SendResume() { SendMessage(NETKIND::RESUME); }
    void SendConnectCount() { SendMessage(NETKIND::CONNECTLIST_COUNT); }
    void AllUserMessageSend(const std::string& text);
    void SendGuildforceMemOut(const std::string& name);
    void SendstageEnd() {}
    void RecieveSuspend() {}
    void RecieveResume() {}
    // Sends the kind with an empty body (the raid's and PvP's loading end).
    void SendLoadingEnd(int32_t kind);
    // Keeps a copy of the first `length` bytes of `body` to resend until `recvKind` arrives.
    void AddRetryPacket(NETKIND sendKind, NETKIND recvKind, int32_t length, std::span<const uint8_t> body);
    void NetClose() override;
    // The restart's close: NetClose, then NONE.
    void CloseSocket();
    // Arms the 15 s reply time-out while connected and not armed.
    void SetTimerOutTimer();
    // Handles one received packet: server texts, the retry table, the kind's handler, its callback.
    void NetReciveKind(NETPACKET& packet);

    // ---- chat ----
    ChatList ChanelData;
    ChatList SceretData;
    ChatList GuildData;
    ChatList LobbyData;
    ChatList SystemData;
    // Blocked players: user id -> nickname.
    std::map<int64_t, std::string> BlockList;
    ServerMessageList delServerMessage;
    DelSocketRecv delChanelMove;

    void ChattingMessageSend(NETKIND kind, const std::string& message);
    void SendSecretMessage(const std::string& nickName, const std::string& message);
    void ShoutMessageSend(const std::string& message);
    void SendChanelMove(int32_t channel);
    void CardBuyMessageSend(int32_t currencyKind, int32_t heroId, int32_t stars);
    void Send_DGN_SUPOORT_REQUEST(int32_t stageIndex);
    bool Check_BlockUser(int64_t userId) const { return BlockList.count(userId) != 0; }
    ChatList& GetListData(ChattingKind kind);
    ChatList& GetListData(NETKIND kind);
    // Chat notices of player events send nothing in this build (the record is kept for tests).
    struct ChatNotice {
        ChtNtcKind kind;
        int64_t value;
    };
    void Send_ChtNtcSht(ChtNtcKind kind, int64_t value) { m_chatNotices.push_back({kind, value}); }
    const std::vector<ChatNotice>& chatNotices() const { return m_chatNotices; }

    // ---- lobby presence ----
    eng::Vector3 RandPosition;
    void GetRandPosition();
    // The player's avatar where it stands.
    void Send_LOBBY_MOVE();
    // A walk of the player's hero; nothing before the first hero pick or for a hero not owned.
    void Send_LOBBY_MOVE(int32_t heroId, const eng::Vector3& start, const eng::Vector3& end);

    // ---- what the title flow's tests read: calls asked of the client ----
    int initCount() const { return m_initCount; }
    const std::vector<int32_t>& connectedUserIds() const { return m_connectedUserIds; }
    int closeCount() const { return m_closeCount; }
    // Packets handed to their handlers so far.
    int64_t dispatchedCount() const { return m_dispatchedCount; }

    // The loading ends sent (the raid's and PvP's), for the tests.
    std::vector<int32_t> loadingEnds;

    // ---- three-tower PvP (NetSocketsPvp.cpp) ----
    // PVP_MATCH_JOIN with the battle party; false (nothing sent) when the body cannot be built.
    bool SendPvpMatchJoin();
    // PVP_MATCH_OUT.
    void PvpRoomOut() { SendMessage(NETKIND::PVP_MATCH_OUT); }
    // ---- three-tower friend matches ----
    // The player whose invitation came last (raid or PvP), answered with PVP_INVITE_RESULT.
    std::string InviteUserNickName;
    // The friend party's deadline on the device clock, set when the friend room opens.
    eng::DateTime InvteTimer;
    // PVP_INVITE_FRIEND naming the friend.
    void SendPvpFriendInvite(const std::string& nickName);
    // PVP_INVITE_SETUNIT with the battle party; false (nothing sent) when the body cannot be built.
    bool SendFriendPvpMatchUnitData();
    // PVP_INVITE_RESULT: a yes alone; a no with the inviter and the message, RaidText[13] with
    // the own nickname when none is given.
    void PopupPvpResultInvite(bool yes, const std::string& message = {});
    // PVP_MATCH_GAMEDATA with the whole body.
    void sendPvpGameData(std::span<const uint8_t> body) {
        SendMessage(NETKIND::PVP_MATCH_GAMEDATA, static_cast<int32_t>(body.size()), body);
    }
    // The result of a game against the computer (1 win, 0 loss, 2 draw): reported once a game
    // (m_bGameUpdate), the battle then waits in ThreeBattleResultWait; resent every 3 s until
    // PVP_GAME_RESULT arrives.
    void Send_AiGameResult(int32_t result);
    // PVP_MATCH_GIVEUP, resent every 3 s until PVP_GAME_RESULT arrives.
    void SendGiveUp();
    // ---- real-time raid rooms (NetSocketsRaid.cpp) ----
    // RAID_ROOMJOIN (matchmaking) or RAID_SCERET_ROOMCREATE (a private room I hold): my level,
    // the raid row's index and my hero data.
    void Send_RaidJoin(NETKIND kind, int32_t raidIndex);
    // RAID_READY: ready or not.
    void SendReadyFlag(bool ready);
    // RAID_HEROCHANGE: my hero data.
    void SendHeroChange();
    // ROOM_OUT, empty.
    void SendRoomOut() { SendMessage(NETKIND::ROOM_OUT); }
    // RAID_ROOM_FORCE_OUT: the master removes the member of that user id.
    void SendRaidRoomForceOut(int32_t userId);
    // ROOM_STATE_RECRUIT, empty: the master opens a private room to matchmaking.
    void ReceiveRaidRoomRecruit() { SendMessage(NETKIND::ROOM_STATE_RECRUIT); }
    // ROOM_INVITE_FRIEND naming the friend.
    void SendFriendInvite(const std::string& nickName);
    // RAID_ROOM_CHATTING with the line.
    void SendRaidChattingMsg(const std::string& text);
    // Out of any raid room: the join flag, the relay timer, the kicked flag and the room chat.
    void RaidInit();
    // The raid row of the last raid invitation (ROOM_INVITE_FRIEND in). It becomes the room's
    // RaidManager::RaidStageIndex only when the invitation is accepted: one refused during a fight
    // leaves the index that fight's CbrEnd reports.
    int32_t InviteRaidIndex = 0;
    // RAID_INVITE_RESULT to the last raid invitation. Yes: after a kick only the kicked notice
    // (RaidText[8]) and nothing sent; else out of any room, into the invitation's room screen over
    // the lobby, the hub and the boss list, and my hero data sent. No: nothing after a kick; else
    // the inviter and the message (RaidText[13] with my nickname when none is given).
    void PopupResultInvite(bool yes, const std::string& message = {});
    // Refuses the last raid invitation without asking (whatever the kicked flag says): the inviter
    // and the message, RaidText[13] with my nickname when none is given.
    void NotYetInvitePopupClear(const std::string& message = {});
    // My hero data at `index`: an int byte count n and n bytes of the chosen raid hero's byte form
    // (without option lines); the count 0 alone when none is chosen or the hero is not owned.
    // False, nothing written, when the array has no room.
    static bool WriteRaidHeroData(std::span<uint8_t> array, int32_t& index);
    // The room chat lines as shown (StatInfoText[8] with nickname and line), the newest kRaidChatMax.
    static constexpr size_t kRaidChatMax = 30;
    std::deque<std::string> m_RaidChattingList;
    const std::deque<std::string>& raidChattingList() const { return m_RaidChattingList; }

    // Whether the socket is connected; the alert PopUpText[2] when it is not.
    bool Check_RaidConnect();
    // The raid boss taunted by this player's unit for the seconds: RAID_BOSS_TARGET while the
    // room plays, nothing otherwise.
    void RaidBossTargetChange(float seconds);
    // The taunts sent, in order.
    std::vector<float> raidBossTargetChanges;
    // GAME_DATA with the whole body (the raid's relay).
    void RaidGameDataSend(std::span<const uint8_t> body) {
        SendMessage(NETKIND::GAME_DATA, static_cast<int32_t>(body.size()), body);
    }
    // Help requests asked (sent as DGN_SUPOORT_REQUEST while connected).
    std::vector<int32_t> supportRequests;
    static constexpr int32_t DGN_SUPOORT_REQUEST = 62;

    // What the socket asks of the guild state, which registers it from its own source file.
    struct GuildLink {
        std::function<std::string()> myGuildName;          // "" without a guild
        std::function<bool(NETPACKET&)> onlineMembers;     // the GUILD_CONNECT_CHECK answer
    };
    static GuildLink& guildLink();

    // The client program's trace: state changes, packet kinds both ways and other players' chat
    // (never an own body). Process wiring, set once by the program.
    static std::function<void(std::string_view line)> onTrace;
    // Each packet kind as it is written to the socket (the play scripts' "expect packet").
    static std::function<void(NETKIND kind)> onPacketSent;

protected:
    void OnSend(NETKIND kind) override;
    void OnConnectResult(uint64_t attempt, bool connected, std::shared_ptr<platform::TcpSocket> socket,
                         const std::string& error) override;

private:
    void Trace(std::string_view line) const;
    // The alert of a server text (error codes 100 and 101); nothing while one with the same text
    // is open.
    void ShowServerText(const std::string& text);
    // The real-time wait's bound, counted in frames' time while a wait lasts.
    void RealTimeWaitCheck(bool received, float dt);
    // The relay step: every RaidRefreshTimer seconds while the game relay runs, the mode in its
    // fight sends its game data.
    void UpdateGame(float dt);
    // A friend's invitation (PVP_INVITE_FRIEND in): refused at once during a tutorial or outside
    // the lobby, else asked.
    void RecvPvpInvite(NETPACKET& packet);
    void TraceSend(NETKIND kind) const;
    void SendLoginPacket();
    // The avatar frame; `behindLogin` queues it behind the login instead of replacing it.
    void SendLobbyMove(int32_t heroId, const eng::Vector3& start, const eng::Vector3& end, bool behindLogin);
    void SendLobbyMove(bool behindLogin);
    void StartConnect();
    void DisconnectCheck();
    void ReconnectCheck();
    void disConnectResetGame();
    void AddLine(ChatList& list, const ChattingData& line);
    // Handlers; each reads the whole body before it changes anything.
    void RecvLogin(NETPACKET& packet);
    void RecvGameExit(NETPACKET& packet);
    void RecvChatMessage(NETPACKET& packet);
    void RecvShout(NETPACKET& packet);
    void RecvChanelMove(NETPACKET& packet);
    void RecvCardBuy(NETPACKET& packet);
    void RecvChatNotice(NETPACKET& packet);
    void RecvSupportRequest(NETPACKET& packet);
    void Abandon(const NETPACKET& packet) const;
    void LogUnhandled(const NETPACKET& packet) const;

    // The raid room's kinds in; false when the packet was refused (its callback is not told).
    bool RecvRoomUser(const NETPACKET& packet);
    void RecvRoomOut();
    bool RecvRaidChatting(NETPACKET& packet);
    // A raid invitation: refused at once when kicked, below its level, out of free entries, in a
    // tutorial or outside the lobby; else asked. False when the body was refused.
    bool RecvRaidInvite(NETPACKET& packet);
    // The raid's aggregate; a refused one is logged by the raid.
    void RecvRaidGameData(const NETPACKET& packet);
    // The raid's result: read whole, then the relay stops and the room ends; taken once a fight.
    bool RecvRaidResult(const NETPACKET& packet);
    void RecvGameStart();
    void RecvPvpMatchJoin();
    void RecvPvpMatchResult(const NETPACKET& packet);
    void RecvPvpGameResult(NETPACKET& packet);

    // A chat packet's records (where each starts, and its sender), found before any line is kept,
    // and the line a whisper is checked in; kept from packet to packet.
    std::vector<std::pair<int32_t, int32_t>> m_chatRecords;
    ChattingData m_chatScratch;
    // The server texts' alerts opened, while they are open.
    std::vector<std::pair<std::string, eng::Ref<PopupControl>>> m_serverAlerts;
    bool m_realTimeWaiting = false;
    float m_realTimeSilence = 0.f;
    float m_realTimeBound = 0.f;
    // The frame the connection closed in: the reconnect waits for the next one.
    int64_t m_closedFrame = -1;
    std::vector<ChatNotice> m_chatNotices;
    int m_initCount = 0;
    int m_closeCount = 0;
    int64_t m_dispatchedCount = 0;
    std::vector<int32_t> m_connectedUserIds;
};
