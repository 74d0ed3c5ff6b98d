#pragma once
// The game's client of the game server's web API, in two parts. NetClient is the transport: the
// request catalogue (NetSenders) builds a form and hands it over as to a NetRequestSink; once per
// frame (the engine's WebClient stage) the next request is posted when nothing is in flight, so
// requests go out strictly one after another in queue order. The reply is decoded and routed to
// the caller's callbacks on the main thread; transport failures are retried silently, error
// replies are uploaded as error reports while idle, the server list is fetched and a heartbeat
// kept going in the game. What a failure means for the game (popups, overlay, input, tutorial,
// quitting or logging in again) is the reply policy's (net/NetReplyPolicy.h); the members the
// server adds to a successful reply go to the handlers of net/ReplyKeys.h.
// NetManager is the one object the game talks to: the client with the catalogue.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/wire/Json.h"
#include "data/wire/NetRequest.h"
#include "net/NetData.h"
#include "net/NetRequestSink.h"
#include "net/NetSenders.h"
#include "net/ServerData.h"

class NetErrData;
class NetReplyPolicy;
struct DecodedReply;

namespace platform {
struct HttpResponse;
}

class NetClient : public NetRequestSink {
public:
    NetClient();
    ~NetClient() override;
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // The game's policy takes its place when the library is loaded; null puts back the silent one.
    static void SetReplyPolicy(NetReplyPolicy* policy);
    static NetReplyPolicy& ReplyPolicy();

    // Per-frame limits.
    static constexpr float kTimeOutSeconds = 20.0f;      // a request in flight longer is abandoned
    static constexpr float kHeartBeatSeconds = 360.0f;   // idle time before the heartbeat
    static constexpr float kRetryDelaySeconds = 0.5f;    // before each silent retry
    static constexpr int kMaxAttempts = 6;               // posts of one request before the popup
    static constexpr size_t kErrLogReceiveChars = 320;   // of an unreadable reply, in the report
    // A reply over the decoder's caps (kReplyJsonLimits, data/wire/Json.h) is unreadable.

    // ---- queue ----
    using NetRequestSink::sendMessage;
    // Appends a request to the queue and returns at once.
    void sendMessage(NetRequest type, PacketForm form, netReceiveDataDel del, netReceiveDataDel resultDel) override;
    void sendTableMessage(NetRequest type, PacketForm form, netReceiveTablesDel del) override;

    // A request (or an error report) is in flight. Read by the back key, the tutorial and a few
    // screens; the shell's tests set it to stand for a request in flight.
    bool bConnecting = false;
    // The id of the request taken off the queue last; BaseURL (0) before the first.
    NetRequest getNowNetReq() const;
    // A request of this id waits in the queue or is the one sent and not yet answered (posted,
    // waiting out a silent retry, or asking whether to retry). Its reply callbacks run after it
    // stops being pending, so a reply may send the same request again. Every button that spends
    // or counts asks this before it sends, and sends nothing while its own request is pending.
    bool IsPending(NetRequest type) const;

    // The local error-text table, made on first use in the current language; a language change
    // drops it so that the next use reloads it.
    const NetErrData& ErrText();
    void releaseNetErrText();
    int releaseNetErrTextCount() const { return m_releaseNetErrTextCount; }

    // ---- server list ----
    // Fetches the server list from URLData::BaseURL(); sending stays off until a non-empty list
    // is in. With a completion callback (the title flow) a failed fetch is retried five times
    // 0.5 s apart and then offers a retry popup whose refusal quits; without one (the maintenance
    // refresh) a failure leaves the list empty until the next fetch.
    void InitNet(int32_t marketId, std::function<void()> del);
    bool init() const { return m_bInit; }
    bool haveServerList(int32_t serverIndex) const;
    std::string ServerName(int32_t serverIndex) const;
    // Chooses the default server into URLData::serverData: the last played one when saved (the
    // list's last entry when it is not listed), else the open entry with the smallest sort number
    // (the later one among equals).
    void updateServerList();
    const std::vector<ServerData>& serverList() const { return m_serverList; }

    // ---- replies ----
    // Routes one reply text as the reply to `record`, which becomes the request last sent. The
    // send routine routes every completed transfer this way, decoded on the transport's worker
    // beforehand; the fuzz driver calls this directly, which decodes here.
    void checkReciveData(NetData record, std::string_view text);
    // Applies the mission, mission-event, mail and badge updates of a reply's "Data".
    void reciveUpdateMiEvt(const JsonValue& data);
    // The answer to the retry question: true sends the request again.
    void TimeOutPopResult(bool retry);

    // ---- per frame ----
    void Update();
    // Called with each request as it is first posted (not on retries): the client's trace.
    static inline std::function<void(NetRequest)> onRequestPosted;
    // Called right after it with the request's payload table (a JSON object): what a script checks.
    static inline std::function<void(NetRequest, const JsonValue&)> onRequestPayload;

    // ---- state, for the shell and tests ----
    size_t waitQueueCount() const { return waitQueue.size(); }
    size_t waitErrQueueCount() const { return waitErrQueue.size(); }
    bool showRetryPop() const { return m_bShowRetryPop; }
    // Waiting out the pause before a silent retry (of a request or of the server list): it ends
    // only once both game time and wall time have passed.
    bool retryWaiting() const { return m_bRetryWait || m_listRetryWait; }
    int reConnectCount() const { return m_nReConnectCount; }
    float connectTime() const { return m_nConnectTime; }
    float heartBitTime() const { return m_nHeartBitTime; }
    const NetData* sendData() const { return m_sendData ? &*m_sendData : nullptr; }

    // Back to just created: queues, server list and timers emptied, transfers cancelled (tests and
    // the end of the application; a restart of the game keeps the queue).
    void reset();

protected:
    // The heartbeat is due: queue it.
    virtual void sendHeartBeat() = 0;

private:
    enum class InFlight { None, Request, ErrLog };

    void connectServer();
    void postRequest();
    void onRequestDone(uint64_t attempt, const platform::HttpResponse& response);
    void routeReply(const DecodedReply& reply, std::shared_ptr<const void> keep = {});
    void setTimeOutError();
    void setNetworkErrorCode(const std::string& msg);
    void setNetworkSytaxError();
    void endRequestGivenUp();
    void addNetErrLog(const NetData& record, std::string receive);
    void Send_ErrLog();
    void onErrLogDone(uint64_t attempt, const platform::HttpResponse& response);
    void disconnectWWW();
    void cancelTransfer();
    void setInput(bool on);
    void showOverlay(bool on);

    void getBaseURL();
    void onServerList(uint64_t attempt, const platform::HttpResponse& response);
    void serverListFailed();
    void ServerListPopResult(bool retry);

    // Queue and request in flight.
    bool m_bInit = false;
    std::deque<NetData> waitQueue;
    std::optional<NetData> m_sendData;
    uint64_t m_www = 0;  // the transfer in flight (regular request or error report), 0 when none
    InFlight m_inFlight = InFlight::None;
    uint64_t m_attempt = 0;  // bumped whenever the current send routine is stopped
    float m_nConnectTime = 0.f;
    int m_nReConnectCount = 0;
    bool m_bShowRetryPop = false;
    bool m_bRetryWait = false;
    float m_retryWaitGame = 0.f;
    double m_retryWaitStart = 0.0;  // wall clock
    float m_nHeartBitTime = 0.f;
    std::deque<NetData> waitErrQueue;
    std::unique_ptr<NetErrData> m_ErrText;
    int m_releaseNetErrTextCount = 0;
    bool m_inputBlocked = false;
    uint64_t m_generation = 0;  // bumped by reset, so a callback that resets ends the routing

    // Server list.
    std::vector<ServerData> m_serverList;
    std::optional<PacketForm> m_listForm;
    std::function<void()> m_listDel;
    uint64_t m_listWww = 0;
    uint64_t m_listAttempt = 0;
    int m_listFailCount = 0;
    bool m_listRetryWait = false;
    float m_listWaitGame = 0.f;
    double m_listWaitStart = 0.0;
};

class NetManager final : public NetClient, public NetSenders {
public:
    static NetManager& instance();

    NetManager();
    ~NetManager() override;

    // Where every request handed to the web client goes instead of the queue above: another
    // NetRequestSink standing in for the server (tests answering requests by hand), which then
    // answers the callbacks itself. Null, the default, puts back the queue. The choice belongs to
    // the process, not to one instance, so it outlives GameContext::Fresh; the sink is told
    // (clientReset) whenever the client is reset or released.
    static void SetRequestSink(NetRequestSink* sink);
    void reset();

    using NetClient::sendMessage;
    void sendMessage(NetRequest type, PacketForm form, netReceiveDataDel del, netReceiveDataDel resultDel) override;
    void sendTableMessage(NetRequest type, PacketForm form, netReceiveTablesDel del) override;

protected:
    void sendHeartBeat() override;
};
