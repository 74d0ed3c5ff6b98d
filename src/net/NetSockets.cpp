// The socket session: connecting, the login, the per-frame step, dispatch, retries and reconnects.
#include "net/NetSockets.h"

#include <algorithm>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "data/context/GameContext.h"
#include "data/text/SupportLanguage.h"
#include "data/text/TextData.h"
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SystemInfo.h"
#include "modes/raid/RaidManager.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "net/LobbyManager.h"
#include "net/NetManager.h"
#include "net/SocketData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/TcpSocket.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

// Both hooks may stay empty, so the code here tests them before each call. Being static, they
// serve whatever object instance() returns.
std::function<void(std::string_view)> NetSockets::onTrace;
std::function<void(NETKIND)> NetSockets::onPacketSent;

namespace {

GameContext::Scene<NetSockets> g_instance("NetSockets");

// Deadlines in ReTryPacket are kept in ticks of 100 ns, so a wait of 2 seconds is 20,000,000
// ticks.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int32_t kLoginBodySize = 1024;
// The login answer's error code that asks for the login again.
constexpr int32_t kLoginAgain = 1;
// Both codes show the packet's text in an alert. 100 ends the dispatch there, while 101 goes on to
// the handler of the packet's kind.
constexpr int32_t kServerTextSwallow = 100;
constexpr int32_t kServerTextShow = 101;
constexpr float kRelayTimerSlack = 1e-5f;

}  // namespace

// The link is built on the first call, so it can be filled in at any point of the start-up. Its
// members may be empty and are tested before use.
NetSockets::GuildLink& NetSockets::guildLink() {
    static GuildLink link;
    return link;
}

// Makes the object on first use and keeps it across scene changes. Code that must not create a
// session as a side effect uses find() and checks for null.
NetSockets& NetSockets::instance() {
    if (NetSockets* s = find()) return *s;
    eng::Object* o = eng::Object::Create("NetSockets");
    o->DontDestroyOnLoad();
    NetSockets* s = o->AddComponent<NetSockets>();
    g_instance.set(s);
    return *s;
}

NetSockets* NetSockets::find() {
    NetSockets* s = g_instance.get();
    // An object already marked for destruction counts as gone, so instance() builds a new one
    // instead of handing out one that is about to die.
    return s && s->object() && !s->object()->pendingDestroy() ? s : nullptr;
}

void NetSockets::Awake() {
    systemLanguage = static_cast<int32_t>(eng::SystemInfo::systemLanguage);
    GetRandPosition();
}

void NetSockets::OnDestroy() { g_instance.forget(this); }

// Callers that have to build their line test onTrace first as well, so no string is made when
// nobody listens.
void NetSockets::Trace(std::string_view line) const {
    if (onTrace) onTrace(line);
}

void NetSockets::OnSend(NETKIND kind) {
    if (onPacketSent) onPacketSent(kind);
    if (onTrace) onTrace("packet: > " + NETKINDName(kind));
}

// ---- the frame ----

void NetSockets::Update() {
    // The order of the frame matters: the received packet is handled first, so an answer that
    // comes in the frame where its time would run out still stops the timer.
    const float dt = FrameSeconds();
    NETPACKET packet;
    const bool received = TakeReceived(packet);
    if (received) {
        TimeOutTimer = 0.f;
        NetReciveKind(packet);
    }
    // Zero means the timer is not running. SetTimerOutTimer starts it, and a received packet of
    // whatever kind stops it, not just the awaited answer.
    if (ConnectCheck() && TimeOutTimer > 0.f) {
        TimeOutTimer -= dt;
        if (TimeOutTimer <= 0.f) {
            TimeOutTimer = 0.f;
            platform::Log::Warning("socket: no answer within " + std::to_string(static_cast<int>(kReplyTimeOutSeconds)) +
                                   " s; the connection is closed");
            NetClose();
        }
    }
    // This runs before the check for a lost connection below, so a close made by the silence limit
    // is followed up in the same frame by DisconnectCheck.
    RealTimeWaitCheck(received, dt);
    RetryServerConnectTimer = std::max(0.f, RetryServerConnectTimer - dt);
    if (!ConnectCheck()) {
        // The join flags are dealt with before a new connection is started, so the player is taken
        // out of the lost match first.
        DisconnectCheck();
        ReconnectCheck();
    }
    NetConnectCheck();
    // Asked again because the steps above can close the connection. Retries wait in the map while
    // there is none, until Init clears them.
    if (ConnectCheck()) {
        const int64_t now = NowTicks();
        for (auto& [kind, retry] : ReTryPacket) {
            if (retry.NextSendTime > now) continue;
            platform::Log::Info("Re Socket Packet : " + NETKINDName(retry.SendKind));
            // The next time counts from now and not from the missed deadline, so a long stall
            // leads to one resend and not to a burst.
            retry.NextSendTime = now + static_cast<int64_t>(kRetrySeconds * kTicksPerSecond);
            SendMessage(retry.SendKind, retry.BufferSize, retry.Buffer);
        }
    }
    UpdateGame(dt);
}

void NetSockets::UpdateGame(float dt) {
    // m_bGameUpdate gates the relay; PVP_MATCH_OUT and a lost connection switch it off.
    if (!ConnectCheck() || !m_bGameUpdate) return;
    RaidSendTimer -= dt;
    // The frame times' rounding is no time left: at 60 frames a second the period is 15 frames.
    if (RaidSendTimer > kRelayTimerSlack) return;
    // The timer restarts at the full period even if no battle below has data to send, and an
    // overrun is not carried into the next period.
    RaidSendTimer = RaidRefreshTimer;
    const BattleManager& battle = BattleManager::instance();
    ThreeBattleManager& lanes = ThreeBattleManager::instance();
    if (battle.battleState == BattleState::RealRaidBattle) RaidManager::instance().SendGameData();
    else if (battle.battleState == BattleState::ThreeBattle && !lanes.aiEnemy) lanes.SendGameData();
}

// Measures how long nothing at all was heard while a raid or a lane match is joined. Leaving the
// match or losing the connection ends the wait, and the next one starts from zero.
void NetSockets::RealTimeWaitCheck(bool received, float dt) {
    if (!ConnectCheck() || !(RaidJoinFlag || ThreeBattleManager::instance().JoinPvp)) {
        m_realTimeWaiting = false;
        return;
    }
    if (!m_realTimeWaiting) {
        m_realTimeWaiting = true;
        m_realTimeSilence = 0.f;
        // The limit is read once, when a wait begins, so a changed setting takes effect with the
        // next wait. Values below kRealTimeWaitMinSeconds are raised to it.
        const int seconds = platform::Settings::instance().GetInt(RealTimeWaitKey, kRealTimeWaitSeconds);
        m_realTimeBound = static_cast<float>(std::max(seconds, kRealTimeWaitMinSeconds));
    }
    if (received) {
        m_realTimeSilence = 0.f;
        return;
    }
    m_realTimeSilence += dt;
    if (m_realTimeSilence < m_realTimeBound) return;
    // Cleared before the close so that a later connection starts a fresh wait and does not inherit
    // this silence.
    m_realTimeWaiting = false;
    platform::Log::Warning("socket: nothing heard for " + std::to_string(static_cast<int>(m_realTimeBound)) +
                           " s in a real-time wait; the connection is closed");
    NetClose();
}

// ---- connecting ----

void NetSockets::Init() {
    // Resets the session without announcing it. The state is written directly and the base class
    // closes the socket, so SetState's reactions do not run and the lines in ChanelData outlive a
    // reconnect.
    ++m_initCount;
    state = NETSTATE::NONE;
    ResultUIOpen = false;
    SocketBase::NetClose();
    // Packets and retries of the old connection must not reach the new one: a late packet would be
    // dispatched as if the new session had sent it.
    ClearReceived();
    TimeOutTimer = 0.f;
    RetryServerConnectTimer = 0.f;
    ReTryPacket.clear();
}

void NetSockets::ConnectServer(int32_t userId, const std::string& nickName) {
    (void)nickName;  // the login reads the profile itself
    // Each call adds an entry, also for an id that is already listed.
    m_connectedUserIds.push_back(userId);
    UserID = userId;
    StartConnect();
}

void NetSockets::StartConnect() {
    // A session still up is closed first. The address checks come before Init, so a refused
    // address leaves the pending retries and timers untouched.
    if (ClientSorket) NetClose();
    if (SocketData::ServerIp.empty() || SocketData::ServerPort == 0) return;
    // The port is cast to 16 bits further down. Without this check 70000 would wrap to 4464 and
    // the connection would go to another port.
    if (SocketData::ServerPort < 1 || SocketData::ServerPort > 65535) {
        platform::Log::Warning("socket: the port " + std::to_string(SocketData::ServerPort) +
                               " is outside 1 to 65535; no connection is tried");
        return;
    }
    if (!platform::TcpSocket::IsLiteralAddress(SocketData::ServerIp) && !platform::TcpSocket::IsHostName(SocketData::ServerIp)) {
        platform::Log::Warning("socket: \"" + SocketData::ServerIp +
                               "\" is neither an address nor a host name; no connection is tried");
        return;
    }
    Init();
    // Read anew for each attempt, so the login that follows carries the language chosen by then.
    supoortLanguage = CurrentLanguage::Get();
    // Must be set before the attempt starts, since OnConnectResult accepts a result only in this
    // state.
    SetState(NETSTATE::SERVER_CONNENTING);
    if (TextData::debug)
        platform::Log::Info("Try Connect Start -----" + SocketData::ServerIp + " , " + std::to_string(SocketData::ServerPort));
    ++ConnectCallCnt;
    SocketBase::StartConnect(SocketData::ServerIp, static_cast<uint16_t>(SocketData::ServerPort));
}

void NetSockets::OnConnectResult(uint64_t attempt, bool connected, std::shared_ptr<platform::TcpSocket> socket,
                                 const std::string& error) {
    // Matches the increment in StartConnect. It comes before the checks because an overtaken
    // attempt has ended too and must be counted off.
    --ConnectCallCnt;
    // An attempt overtaken by a newer one, a restart or a close keeps nothing.
    const bool current = attempt == connectAttempt() && state == NETSTATE::SERVER_CONNENTING;
    if (!connected || !current) {
        // No one else takes over the socket of an overtaken attempt, so it is closed here even
        // though it did connect.
        if (socket) socket->Close();
        if (!connected) platform::Log::Info("ConnectResult : FAIL (" + error + ")");
        if (!connected && current && ConnectCallCnt < 1) SetState(NETSTATE::SERVER_DOWN);
        return;
    }
    // The socket is adopted before the login is sent over it, and receiving begins only if the
    // connection is still up after that send.
    AdoptSocket(std::move(socket));
    SetState(NETSTATE::CONNECT);
    SendLoginPacket();
    if (ConnectCheck()) BeginReceive();
}

// Runs after each successful connect and again when the login answer asks for it. The fields have
// no names on the wire, so their order and types are the format and must match what the server
// reads.
void NetSockets::SendLoginPacket() {
    UserMain& user = UserMain::instance();
    const std::string guild = guildLink().myGuildName ? guildLink().myGuildName() : std::string();
    // Name and index go out as a pair: if either is missing, the login carries an empty name and
    // index 0, never half a guild.
    const bool inGuild = !guild.empty() && user.GuildIdx() != 0;
    GuildName = inGuild ? guild : std::string();
    NETPACKET body(kLoginBodySize);
    body.InPutByte(FirstLogInFlag);
    body.InPutByte(UserID);
    // Android's platform number, as the web requests' "OS".
    body.InPutByte(int32_t{2});
    body.InPutByte(user.playerNickName());
    body.InPutByte(GuildName);
    body.InPutByte(ChanelPosSave);
    body.InPutByte(kLoginFixedField);
    body.InPutByte(user.playerLv());
    // The casts here and below fix the type handed to InPutByte: the languages go in as 8-bit
    // values and the version as a 64-bit one.
    body.InPutByte(static_cast<uint8_t>(systemLanguage));
    body.InPutByte(static_cast<uint8_t>(supoortLanguage));
    body.InPutByte(inGuild ? user.GuildIdx() : int32_t{0});
    body.InPutByte(static_cast<int64_t>(SocketData::SocketServerVer));
    SendMessage(NETKIND::LOGIN, body);
    SendLobbyMove(true);
}

// The new state is stored before the reactions run, because StartConnect reads and changes it
// again.
void NetSockets::SetState(NETSTATE next) {
    platform::Log::Info(std::string("Socket State : ") + NETSTATEName(state) + " => " + NETSTATEName(next));
    state = next;
    // ReconnectCheck compares this frame number so as not to reconnect in the frame of the close.
    if (next == NETSTATE::CLOSE) m_closedFrame = eng::Engine::instance().frameCount();
    if (onTrace) Trace(std::string("socket: ") + NETSTATEName(next));
    if (next == NETSTATE::NONE) {
        ChanelData.clear();
        delServerMessage.Clear();
    }
    // This stays the last step: StartConnect can move the state on to SERVER_CONNENTING, after
    // which next no longer tells the current state.
    if (next == NETSTATE::START) StartConnect();
}

// Repeated calls do nothing, so the frame noted for the first close stands. The state ends at
// CLOSE, from which ReconnectCheck connects again unless NotReConnect is set.
void NetSockets::NetClose() {
    if (state == NETSTATE::NONE || state == NETSTATE::CLOSE) return;
    SetState(NETSTATE::CLOSE);
    SocketBase::NetClose();
}

// Closes for good: it ends at NONE, which ReconnectCheck does not act on, whereas NetClose alone
// would be followed by a reconnect. Reaching NONE also clears the channel's lines.
void NetSockets::CloseSocket() {
    ++m_closeCount;
    NetClose();
    SetState(NETSTATE::NONE);
}

// A running timer is left alone, so sending more requests does not put off the time limit of the
// first.
void NetSockets::SetTimerOutTimer() {
    if (ConnectCheck() && TimeOutTimer <= 0.f) TimeOutTimer = kReplyTimeOutSeconds;
}

// Called in every frame without a connection. Clearing the flag before the reset makes the alert
// and the request for user data happen once per lost match.
void NetSockets::DisconnectCheck() {
    if (RaidJoinFlag) {
        RaidJoinFlag = false;
        disConnectResetGame();
    } else if (ThreeBattleManager::instance().JoinPvp) {
        ThreeBattleManager::instance().JoinPvp = false;
        disConnectResetGame();
    }
}

void NetSockets::disConnectResetGame() {
    m_bGameUpdate = false;
    platform::Log::Info("disConnectResetGame : CALL");
    PopUpManager::instance().addAlertPopDialog(TextData::PopUpText.get(2));
    // The screen is left only when the answer arrives. The callback captures nothing and goes
    // through the singletons, so it does not depend on this object still being there.
    NetManager::instance().GetUserInfo([](const JsonValue& data) {
        // An answer without an object leaves the user's data as it was, but the player is still
        // led out of the match.
        if (data.is_object()) UserMain::instance().set_UserData(data);
        UIManager& ui = UIManager::instance();
        if (Main::instance().mainState == MainState::Menu) {
            ui.TouchBackUIBtn();
            return;
        }
        BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
        Main::instance().set_State(MainState::EndGame);
        if (ui.stack().empty()) ui.addUIMenu(UI_InfoType::Lobby_Menu);
    });
}

void NetSockets::ReconnectCheck() {
    if (NotReConnect || (state != NETSTATE::CLOSE && state != NETSTATE::SERVER_DOWN) || RetryServerConnectTimer > 0.f) return;
    // A close seen in this frame (a failed read posted it) is acted on in the next.
    if (state == NETSTATE::CLOSE && m_closedFrame == eng::Engine::instance().frameCount()) return;
    Init();
    SetState(NETSTATE::START);
    // Set after SetState, because Init, run here and again by StartConnect, zeroes this timer. Set
    // earlier, the pause between attempts would be lost.
    RetryServerConnectTimer = kReconnectSeconds;
}

// A kind has one callback: a later call replaces the earlier one, and an empty call removes it.
void NetSockets::AddEventCall(NETKIND kind, DelNetReceiveCall call) {
    if (call) ReceiveEventLst[kind] = std::move(call);
    else ReceiveEventLst.erase(kind);
}

void NetSockets::AddRetryPacket(NETKIND sendKind, NETKIND recvKind, int32_t length, std::span<const uint8_t> body) {
    // A length beyond the body, such as 10 with 8 bytes given, is refused without a log line;
    // otherwise the copy below would read past the end.
    if (length < 0 || static_cast<size_t>(length) > body.size()) return;
    RetryPacketData retry;
    retry.SendKind = sendKind;
    retry.RecvKind = recvKind;
    retry.BufferSize = length;
    retry.Buffer.assign(body.begin(), body.begin() + length);
    // Nothing is sent here. Update sends the packet for the first time once the wait is over, so
    // an immediate first send is up to the caller.
    retry.NextSendTime = NowTicks() + static_cast<int64_t>(kRetrySeconds * kTicksPerSecond);
    // Keyed by the kind of the answer, since its arrival is what ends the retries. Two requests
    // that wait for the same kind share one entry, and the later one wins.
    ReTryPacket[recvKind] = std::move(retry);
}

// ---- small senders ----

void NetSockets::SendGuildJoin(const std::string& guildName) {
    // Kept because SendGuildforceMemOut sends this name and not one given by its caller.
    GuildName = guildName;
    NETPACKET body(128);
    body.InPutByte(guildName);
    SendMessage(NETKIND::GUILD_JOIN, body);
}

void NetSockets::SendGuildOut() {
    GuildName.clear();
    SendMessage(NETKIND::GUILD_OUT);
}

void NetSockets::Send_GuildContLst() { SendMessage(NETKIND::GUILD_CONNECT_CHECK); }

void NetSockets::AllUserMessageSend(const std::string& text) {
    NETPACKET body(512);
    body.InPutByte(text);
    SendMessage(NETKIND::ALLMESSAGESEND, body);
}

void NetSockets::SendGuildforceMemOut(const std::string& name) {
    (void)name;  // the server takes the player's own guild
    NETPACKET body(128);
    body.InPutByte(GuildName);
    SendMessage(NETKIND::GUILD_FORCE_MEMOUT, body);
}

void NetSockets::SendLoadingEnd(int32_t kind) {
    loadingEnds.push_back(kind);
    // The number is used as the packet kind as it stands, so the caller decides which packet goes
    // out. It has no body.
    SendMessage(static_cast<NETKIND>(kind));
}


// ---- dispatch ----

void NetSockets::Abandon(const NETPACKET& packet) const {
    // This only logs. The caller has to stop reading by itself, which is why the receivers return
    // right after it.
    platform::Log::Warning("socket: a " + NETKINDName(packet.Kind) + " body of " + std::to_string(packet.buffer.size()) +
                           " bytes is malformed; the packet is dropped");
}

void NetSockets::LogUnhandled(const NETPACKET& packet) const {
    platform::Log::Warning("Error Kind == " + NETKINDName(packet.Kind));
    platform::Log::Warning("Err Log : " + packet.ErrorMsg);
}

// Runs in a fixed order: server text, end of the retries, the kind's own handler, then the
// registered callback, which therefore sees the state the handler has already updated.
void NetSockets::NetReciveKind(NETPACKET& packet) {
    // The kind's name is made only for a trace: a packet's dispatch allocates nothing for it.
    ++m_dispatchedCount;
    if (onTrace) Trace("packet: < " + NETKINDName(packet.Kind));
    if (packet.ErrorCode == kServerTextSwallow || packet.ErrorCode == kServerTextShow) {
        ShowServerText(packet.GetMessage());
        // Leaving here keeps the last sent bytes and the retry entry, so a request answered only
        // with this text is still repeated.
        if (packet.ErrorCode == kServerTextSwallow) return;
    }
    // NONE makes the session send its last bytes again, so they must survive that kind. Any other
    // kind counts as an answer and drops them.
    if (packet.Kind != NETKIND::NONE) LastSendByte.reset();
    ReTryPacket.erase(packet.Kind);
    // Handlers read the body from its start, whatever was read from the packet before.
    packet.DataIndex = 0;
    switch (packet.Kind) {
        case NETKIND::NONE: RetrySendLastByteData(); break;
        case NETKIND::CON_CHECK: break;
        case NETKIND::LOGIN: RecvLogin(packet); break;
        case NETKIND::SUSPEND: RecieveSuspend(); break;
        case NETKIND::RESUME: RecieveResume(); break;
        case NETKIND::ALLMESSAGESEND:
        case NETKIND::CHANEL_MESSAGE:
        case NETKIND::GUILD_MESSAGE:
        case NETKIND::USER_SECRET_TALK:
        case NETKIND::SHOUT_MESSAGE:
        case NETKIND::LOBBY_CHANEL_MESSAGE:
        case NETKIND::GUILD_LOGIN_LOGOUT: RecvChatMessage(packet); break;
        case NETKIND::CHANEL_MOVE: RecvChanelMove(packet); break;
        case NETKIND::CONNECTLIST_COUNT: {
            // Read and dropped: n ids, then one count per hour.
            const int32_t n = packet.Getint();
            // The 24 hourly counts and the n ids take 4 bytes each: n = 10 needs 34 numbers, or
            // 136 bytes after the count. The sign is tested before the cast, as a negative n would
            // turn into a huge size.
            if (packet.readFailed() || n < 0 ||
                static_cast<size_t>(n) + 24 > (packet.buffer.size() - static_cast<size_t>(packet.DataIndex)) / 4)
                Abandon(packet);
            break;
        }
        case NETKIND::DEBUG_LOG: packet.Getstring(); break;
        case NETKIND::BUYCARD_MESSAGE: RecvCardBuy(packet); break;
        case NETKIND::GAME_EXIT: RecvGameExit(packet); break;
        case NETKIND::CALL_SHOUT_MESSAGE: RecvShout(packet); break;
        case NETKIND::PVP_DEBUGMSG: platform::Log::Info("ServerLog = " + packet.Getstring()); break;
        case NETKIND::GUILD_CONNECT_CHECK:
            if (guildLink().onlineMembers && !guildLink().onlineMembers(packet)) Abandon(packet);
            break;
        case NETKIND::CHAT_NTC_SHOUT: RecvChatNotice(packet); break;
        case NETKIND::GUILD_MEMBER_MOVE:
            if (!LobbyManager::instance().Recv_Data(packet)) Abandon(packet);
            break;
        case NETKIND::DGN_SUPOORT_REQUEST: RecvSupportRequest(packet); break;
        case NETKIND::GAME_START: RecvGameStart(); break;
        case NETKIND::PVP_MATCH_JOIN: RecvPvpMatchJoin(); break;
        case NETKIND::PVP_MATCH_RESULT: RecvPvpMatchResult(packet); break;
        case NETKIND::PVP_GAME_RESULT: RecvPvpGameResult(packet); break;
        case NETKIND::PVP_MATCH_OUT: m_bGameUpdate = false; break;
        case NETKIND::PVP_MATCH_GAMEDATA: ThreeBattleManager::instance().ReceiveGameData(packet.buffer); break;
        case NETKIND::PVP_INVITE_FRIEND: RecvPvpInvite(packet); break;
        case NETKIND::MATCH_SET_USER:
            // A handler that returns false ends the dispatch, so the registered callback does not
            // run. The kinds that break always go on to it.
            if (!RecvRoomUser(packet)) return;
            break;
        case NETKIND::ROOM_OUT: RecvRoomOut(); break;
        case NETKIND::RAID_ROOM_FORCE_OUT: m_bKick = true; break;
        case NETKIND::GAME_DATA: RecvRaidGameData(packet); break;
        case NETKIND::RAID_RESULT:
            if (!RecvRaidResult(packet)) return;
            break;
        case NETKIND::RAID_ROOM_CHATTING:
            if (!RecvRaidChatting(packet)) return;
            break;
        case NETKIND::ROOM_INVITE_FRIEND:
            if (!RecvRaidInvite(packet)) return;
            break;
        default: LogUnhandled(packet); break;
    }
    // A callback may clear itself (a screen that leaves on the packet): it runs from a copy.
    if (auto it = ReceiveEventLst.find(packet.Kind); it != ReceiveEventLst.end() && it->second) {
        const DelNetReceiveCall call = it->second;
        call();
    }
}

void NetSockets::ShowServerText(const std::string& text) {
    // A server that repeats its text every frame opens one alert, not a stack of them.
    PopUpManager& popups = PopUpManager::instance();
    // The list's size is read again after the alert is added, so this has to refer to the
    // manager's own list and not to a copy.
    const auto& open = popups.activePopups();
    auto isOpen = [&open](const eng::Ref<PopupControl>& alert) {
        PopupControl* pop = alert.get();
        return pop && std::any_of(open.begin(), open.end(), [pop](const eng::Ref<PopupControl>& r) { return r.get() == pop; });
    };
    // Alerts closed since the last call are forgotten first, so a text can be shown again once the
    // player has dismissed it.
    std::erase_if(m_serverAlerts, [&](const auto& alert) { return !isOpen(alert.second); });
    for (const auto& [shown, alert] : m_serverAlerts)
        if (shown == text) return;
    const size_t before = open.size();
    popups.addAlertPopDialog(text);
    // A manager without a scene opens nothing; then nothing shows and each text is recorded.
    if (open.size() > before) m_serverAlerts.emplace_back(text, open.back());
}

void NetSockets::RecvLogin(NETPACKET& packet) {
    if (packet.ErrorCode == kLoginAgain) {
        // The login is repeated at once on the same connection, with the profile and guild read
        // anew.
        SendLoginPacket();
        return;
    }
    if (packet.ErrorCode != 0) {
        platform::Log::Warning("_net.GetMessage() == " + packet.GetMessage());
        return;
    }
    const int32_t channel = packet.Getint();
    if (packet.readFailed()) return Abandon(packet);
    // The server confirmed the channel the login asked for, so there is no move to report and the
    // text is not read.
    if (channel == ChanelPosSave) return;
    const std::string text = packet.Getstring();
    if (packet.readFailed()) return Abandon(packet);
    // Stored only after both reads succeeded, so a cut-off body changes nothing. The next login
    // sends this value, which asks for the same channel after a reconnect.
    ChanelPosSave = channel;
    ChattingData line(NETKIND::CHANEL_MOVE);
    line.Message = text;
    AddLine(ChanelData, line);
}

// The first string selects the case, and an unknown one is ignored. The message is read before
// anything is changed, so a malformed packet cannot switch reconnecting off.
void NetSockets::RecvGameExit(NETPACKET& packet) {
    const std::string tag = packet.Getstring();
    if (packet.readFailed()) return Abandon(packet);
    if (tag == "ServerNotConnect") {
        const std::string message = packet.Getstring();
        if (packet.readFailed()) return Abandon(packet);
        NotReConnect = true;
        PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, std::string(), message));
    } else if (tag == "GameEndResult") {
        if (GameData::Debug_ChannelIn) return;
        const std::string message = packet.Getstring();
        if (packet.readFailed()) return Abandon(packet);
        // Reconnecting stops when the notice arrives, not when the player answers it, so a
        // connection lost while the popup is open stays down.
        NotReConnect = true;
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop, PopupData(PopupType::Notice, std::string(), message, [](PopResult, const PopupParam&) {
                platform::Log::Info("PopupGameEndResult == ");
                NetSockets::instance().NetClose();
                Main::instance().ApplicationQuit();
            }));
    } else if (tag == "NoticePop") {
        // This notice leaves NotReConnect alone, so the session goes on and reconnects as before.
        const std::string message = packet.Getstring();
        if (packet.readFailed()) return Abandon(packet);
        PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, std::string(), message));
    }
}
