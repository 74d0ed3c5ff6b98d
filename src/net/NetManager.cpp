/*
 * Sends web requests from a queue, one transfer at a time, and routes the replies to their
 * callbacks. Update, run in the WebClient frame stage, moves the front of waitQueue into
 * m_sendData; postRequest hands it to the transport, a worker decodes the answer, and
 * onRequestDone passes it to routeReply on the main thread. Failed transfers are retried silently
 * before the reply policy is asked what to do. Error reports share the transfer slot once the
 * queue is empty, while the server list has its own transfer and retry wait. The queue stands
 * still until a non-empty list sets m_bInit.
 */
#include "net/NetManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>
#include <vector>

#include "data/context/GameContext.h"
#include "data/text/NetErrData.h"
#include "data/text/TextData.h"
#include "data/wire/JsonKey.h"
#include "data/wire/NetJsonKey.h"
#include "data/wire/ReplyStatus.h"
#include "engine/Engine.h"
#include "net/NetReplyPolicy.h"
#include "net/ReplyKeys.h"
#include "net/TableReply.h"
#include "net/URLData.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {

// Both ends count: 301 and 399 are member requests, 300 and 400 are not. routeReply gives their
// data to the callback whatever the result code says.
bool IsMemberRequest(NetRequest type) {
    const int32_t id = static_cast<int32_t>(type);
    return id >= 301 && id <= 399;
}

// A steady clock, so a change of the system time cannot shorten or stretch a retry wait. Its zero
// point is arbitrary: use differences between two readings.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The first `count` characters (code points) of UTF-8 text, never cutting a character in two.
std::string FirstChars(std::string_view text, size_t count) {
    size_t pos = 0;
    // One step takes a byte and then the continuation bytes (10xxxxxx) behind it. For the bytes C3
    // A9 41 and a count of 1, pos goes to 1, then to 2, and the result is the two-byte character.
    for (size_t n = 0; n < count && pos < text.size(); ++n) {
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    }
    return std::string(text.substr(0, pos));
}

// Empty when the value is no object or its message is missing or no string; callers then take a
// text from ErrText.
std::string GetServerMsg(const JsonValue& map) {
    if (!map.is_object()) return {};
    const auto it = map.find(JsonKey::Msg);
    return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One shared null value, so a callback can be given a reference without a temporary being built
// for it.
const JsonValue& Nothing() {
    static const JsonValue kNothing;
    return kNothing;
}

// Until the game's policy takes its place (and in programs without it).
class SilentPolicy final : public NetReplyPolicy {
public:
    void ShowConnecting(bool) override {}
    void SetInput(bool) override {}
    bool HeartbeatDue() const override { return false; }
    bool TutorialPlaying() const override { return false; }
    bool GivenUpQuietly(NetRequest) const override { return false; }
    bool GivenUpOnBadReply(NetRequest) const override { return false; }
    void AskRetry(NetRequest, std::function<void(bool)>) override {}
    void RetryRefused(NetRequest) override {}
    void RequestEnded(NetRequest) override {}
    void Refused(NetRequest, const std::string&) override {}
    void Unreadable(const std::string&) override {}
    bool ShowsResultCode(int32_t) const override { return false; }
    void ResultCodePopup(const std::string&) override {}
    void AskServerListRetry(std::function<void(bool)>) override {}
    void ServerListRefused() override {}
};

// Returns the pointer by reference so that SetReplyPolicy can replace it. Being local statics, the
// slot and its silent default exist by the first call, whatever the order in which other globals
// are made.
NetReplyPolicy*& PolicySlot() {
    static SilentPolicy silent;
    static NetReplyPolicy* policy = &silent;
    return policy;
}

NetReplyPolicy& Policy() { return *PolicySlot(); }

}  // namespace

// A reply as the transport's worker leaves it for the main thread: its text, and the text decoded
// under the reply caps (the table reply split at its envelope, its tables kept as views into the
// text). Made and filled off the main thread; read only on it.
struct DecodedReply final : platform::HttpDecoded {
    std::string text;
    bool readable = false;
    std::string why;  // the cap passed or the fault, when unreadable
    JsonValue reply;
    // The bytes point into text, so text must be filled before decoding and left unchanged for as
    // long as they are read.
    std::vector<TableMember> tables;
};

namespace {

// Only what the web client's decoding needs: no game state, so it may run on any thread.
void Decode(DecodedReply& d, bool tableReply) {
    d.readable = tableReply ? SplitTableReply(d.text, d.reply, d.tables, kTableJsonLimits, &d.why)
                            : JsonParseBounded(d.text, d.reply, kReplyJsonLimits, &d.why);
    // Valid JSON such as a bare number or an array is turned into an unreadable reply here,
    // because routeReply looks up members by name.
    if (d.readable && !d.reply.is_object()) {
        d.readable = false;
        d.why = "not an object";
    }
}

// A transfer whose answer is retried instead of read.
bool TransferFailed(const platform::HttpResponse& response) {
    // A good status is not enough: an answer with no body, or with an empty HTML page in it, also
    // counts as failed.
    return !response.ok() || response.body.empty() || response.body.find("<HTML></HTML>") != std::string::npos;
}

// The decoder handed to the transport: a failed transfer is left as it is (its body is what the
// retry logs), an answer is taken out of the response and decoded on the worker.
platform::HttpDecoder ReplyDecoder(bool tableReply) {
    // The flag is captured by value and nothing of the client is touched, since this runs on the
    // transport's worker.
    return [tableReply](platform::HttpResponse& response) -> std::shared_ptr<platform::HttpDecoded> {
        // onRequestDone reads the missing decoded object as a failed transfer and starts its retry
        // count from that.
        if (TransferFailed(response)) return nullptr;
        auto decoded = std::make_shared<DecodedReply>();
        decoded->text = std::move(response.body);
        // A moved-from string has unspecified content, so it is emptied explicitly.
        response.body.clear();
        Decode(*decoded, tableReply);
        return decoded;
    };
}

// The server list's decoder: a list answered with 2xx, decoded on the worker.
platform::HttpDecoder ListDecoder() {
    return [](platform::HttpResponse& response) -> std::shared_ptr<platform::HttpDecoded> {
        // Null here means a network error alone. An HTTP error still yields an object, marked
        // unreadable, so onServerList can log its text.
        if (response.networkError) return nullptr;
        auto decoded = std::make_shared<DecodedReply>();
        decoded->text = std::move(response.body);
        response.body.clear();
        decoded->readable = response.ok() && JsonParseBounded(decoded->text, decoded->reply, kReplyJsonLimits, &decoded->why);
        return decoded;
    };
}

}  // namespace

namespace {
GameContext::Member<NetManager> g_member("NetManager");
// When set, NetManager's requests go to this sink and do not enter waitQueue.
NetRequestSink* g_requestSink = nullptr;
// Before the posted HTTP completions, so a reply is handled in the frame after its post.
const eng::FrameStage kWebClientStage(eng::Stage::WebClient, [] {
    // Without a manager the frame stage does nothing.
    if (NetManager* net = g_member.find()) net->Update();
});
}  // namespace

NetManager& NetManager::instance() {
    NetManager& net = g_member.get();
    return net;
}

NetManager::NetManager() : NetSenders(static_cast<NetRequestSink&>(*this)) {}

NetManager::~NetManager() {
    if (g_requestSink) g_requestSink->clientReset();
}

void NetManager::sendHeartBeat() { SendSessionUpdate(); }

// The pointer is borrowed: the sink has to outlive its use here, the manager's destructor
// included, or be taken out with null. Null sends later requests through NetClient's queue again.
void NetManager::SetRequestSink(NetRequestSink* sink) { g_requestSink = sink; }

void NetManager::reset() {
    NetClient::reset();
    if (g_requestSink) g_requestSink->clientReset();
}

void NetManager::sendMessage(NetRequest type, PacketForm form, netReceiveDataDel del, netReceiveDataDel resultDel) {
    // The base call is qualified because a plain one would call this method again without end.
    if (g_requestSink) g_requestSink->sendMessage(type, std::move(form), std::move(del), std::move(resultDel));
    else NetClient::sendMessage(type, std::move(form), std::move(del), std::move(resultDel));
}

void NetManager::sendTableMessage(NetRequest type, PacketForm form, netReceiveTablesDel del) {
    if (g_requestSink) g_requestSink->sendTableMessage(type, std::move(form), std::move(del));
    else NetClient::sendTableMessage(type, std::move(form), std::move(del));
}

NetClient::NetClient() = default;

NetClient::~NetClient() = default;

void NetClient::SetReplyPolicy(NetReplyPolicy* policy) {
    static SilentPolicy silent;
    // Null puts a silent policy in the slot, so Policy() can dereference it unchecked. The given
    // policy is not owned and must stay alive while installed.
    PolicySlot() = policy ? policy : &silent;
}

NetReplyPolicy& NetClient::ReplyPolicy() { return Policy(); }

// ---- queue ----

void NetClient::sendMessage(NetRequest type, PacketForm form, netReceiveDataDel del, netReceiveDataDel resultDel) {
    // Nothing is posted here. The record waits for an Update that finds the client ready and no
    // transfer or retry question open.
    waitQueue.emplace_back(type, std::move(form), std::move(del), std::move(resultDel));
}

void NetClient::sendTableMessage(NetRequest type, PacketForm form, netReceiveTablesDel del) {
    // The qualified call makes sure the record lands in this waitQueue, so back() on the next line
    // is the one just added. The tables callback is also wrapped as an ordinary one, because the
    // give-up paths answer through del. It is moved away only after the wrapper has been made from
    // it.
    NetClient::sendMessage(type, std::move(form), TablesFromValue(del), nullptr);
    waitQueue.back().set_tablesDel(std::move(del));
}

// An answered request can stay in m_sendData until the next one replaces it, so this may name a
// finished request; BaseURL stands for none.
NetRequest NetClient::getNowNetReq() const { return m_sendData ? m_sendData->type() : NetRequest::BaseURL; }

// While a stand-in sink takes the requests (NetManager::SetRequestSink), the sink knows what it
// was handed and has not answered.
bool NetClient::IsPending(NetRequest type) const {
    if (g_requestSink) return g_requestSink->pending(type);
    // Because m_sendData can outlast its answer, a matching type is not proof enough: the request
    // must also be in flight, waiting for a silent retry, or held by the retry question.
    if (m_sendData && m_sendData->type() == type && (m_inFlight == InFlight::Request || m_bRetryWait || m_bShowRetryPop))
        return true;
    return std::any_of(waitQueue.begin(), waitQueue.end(), [type](const NetData& queued) { return queued.type() == type; });
}

const NetErrData& NetClient::ErrText() {
    // Made on demand, also after releaseNetErrText has dropped it, which ends the life of
    // references handed out earlier.
    if (!m_ErrText) m_ErrText = std::make_unique<NetErrData>();
    return *m_ErrText;
}

void NetClient::releaseNetErrText() {
    m_ErrText.reset();
    ++m_releaseNetErrTextCount;
}

void NetClient::reset() {
    // The new generation tells code that is in the middle of a callback that the client was reset
    // under it. The attempt numbers go up before the transfers are cancelled, so a late completion
    // no longer matches and is ignored.
    ++m_generation;
    ++m_attempt;
    ++m_listAttempt;
    if (m_www) platform::Http::instance().Cancel(m_www);
    if (m_listWww) platform::Http::instance().Cancel(m_listWww);
    m_www = 0;
    m_listWww = 0;
    m_inFlight = InFlight::None;
    m_bInit = false;
    waitQueue.clear();
    waitErrQueue.clear();
    m_sendData.reset();
    bConnecting = false;
    m_nConnectTime = 0.f;
    m_nReConnectCount = 0;
    m_bShowRetryPop = false;
    m_bRetryWait = false;
    m_nHeartBitTime = 0.f;
    m_ErrText.reset();
    m_releaseNetErrTextCount = 0;
    // Input is given back only if this client's last word to the policy was to block it.
    if (m_inputBlocked) setInput(true);
    m_serverList.clear();
    m_listForm.reset();
    m_listDel = nullptr;
    m_listFailCount = 0;
    m_listRetryWait = false;
}

// ---- per frame ----

void NetClient::Update() {
    const float dt = eng::Engine::instance().deltaTime();

    // Stands before the m_bInit test because the list is being retried precisely while m_bInit is
    // false.
    if (m_listRetryWait) {
        m_listWaitGame += dt;
        // Both the summed frame time and the wall clock must reach the delay, so frame times that
        // run ahead of real time cannot send early, and neither can real time that passes while no
        // frames run.
        if (m_listWaitGame >= kRetryDelaySeconds && WallSeconds() - m_listWaitStart >= kRetryDelaySeconds) {
            m_listRetryWait = false;
            getBaseURL();
        }
    }

    // Until there is a server list and an address, requests stay in the queue and no time-out is
    // counted.
    if (!m_bInit || URLData::WebServerURL.empty()) return;

    // A silent retry waits here, holding the request's place in the queue.
    if (m_bRetryWait) {
        m_retryWaitGame += dt;
        if (m_retryWaitGame >= kRetryDelaySeconds && WallSeconds() - m_retryWaitStart >= kRetryDelaySeconds) {
            m_bRetryWait = false;
            postRequest();
        }
        return;
    }

    // While a transfer is open this block is all that runs, which keeps a second request from
    // starting beside it.
    if (bConnecting) {
        m_nConnectTime += dt;
        if (m_nConnectTime > kTimeOutSeconds) {
            if (m_inFlight == InFlight::ErrLog) {
                // An error report has its own time-out: it is given up like a failed upload and
                // never touches the regular request that completed before it.
                platform::Log::Warning("ErrLog: upload timed out, report dropped");
                cancelTransfer();
                bConnecting = false;
            } else {
                // A time-out skips the silent retries, which are for transfers that fail by
                // themselves, and goes straight to the policy's decision.
                bConnecting = false;
                setInput(true);
                if (m_sendData) setTimeOutError();
                else cancelTransfer();
            }
        }
        return;
    }

    // An open retry question still needs m_sendData, so the next request must not overwrite it.
    // The count of 0 makes connectServer post at once instead of waiting.
    if (!waitQueue.empty() && !m_bShowRetryPop) {
        m_sendData.emplace(std::move(waitQueue.front()));
        waitQueue.pop_front();
        m_sendData->data().MakeJsonData();
        m_nReConnectCount = 0;
        connectServer();
        return;
    }

    // Reports have the lowest priority: they go out when no regular request is queued and the
    // transfer slot is free.
    if (waitQueue.empty() && m_www == 0 && !waitErrQueue.empty()) {
        Send_ErrLog();
        return;
    }

    if (Policy().HeartbeatDue() && !URLData::SessionID.empty()) {
        // Counts idle frames only, and postRequest sets it back to 0, so a heartbeat follows a
        // stretch without regular requests.
        m_nHeartBitTime += dt;
        if (m_nHeartBitTime > kHeartBeatSeconds) {
            m_nHeartBitTime = 0.f;
            sendHeartBeat();
        }
    }
}

// ---- sending ----

void NetClient::connectServer() {
    // Makes a completion of the previous attempt stale even while the retry is still waiting. The
    // number goes up again in postRequest; only equality matters, not the step.
    ++m_attempt;
    // The first try is posted at once. A repeat just notes the time here, and Update posts it
    // after the delay.
    if (m_nReConnectCount > 0) {
        m_bRetryWait = true;
        m_retryWaitGame = 0.f;
        m_retryWaitStart = WallSeconds();
        return;
    }
    postRequest();
}

void NetClient::postRequest() {
    if (!m_sendData) return;
    const std::string url = URLData::getURL(m_sendData->type());
    if (TextData::debug) platform::Log::Debug("connectServer : " + url);
    m_nConnectTime = 0.f;
    bConnecting = true;
    m_nHeartBitTime = 0.f;
    showOverlay(true);
    setInput(false);
    PacketForm& form = m_sendData->data();
    // The hooks see a series of attempts once, not its silent repeats. A retry granted through
    // TimeOutPopResult sets the count to 0 and so reports the request again.
    if (onRequestPosted && m_nReConnectCount == 0) onRequestPosted(m_sendData->type());
    if (onRequestPayload && m_nReConnectCount == 0) onRequestPayload(m_sendData->type(), form.dic_data());
    form.form();  // made once, reused by every retry
    // The completion carries this number back, and onRequestDone compares it to recognise an
    // attempt that has been abandoned.
    const uint64_t attempt = ++m_attempt;
    m_inFlight = InFlight::Request;
    // Update limits the time of this transfer through m_nConnectTime. Only a record with a tables
    // callback has its reply split into table bytes.
    m_www = platform::Http::instance().PostParams(
        url, form.sendJsonData(),
        [this, attempt](const platform::HttpResponse& response) { onRequestDone(attempt, response); }, 0.0,
        ReplyDecoder(static_cast<bool>(m_sendData->tablesDel())));
}

void NetClient::onRequestDone(uint64_t attempt, const platform::HttpResponse& response) {
    // An attempt abandoned by a time-out or a dropped queue ends here.
    if (attempt != m_attempt || m_inFlight != InFlight::Request || !m_sendData) return;
    // The slot is freed before the reply is routed, so a callback that queues a request or resets
    // the client finds no finished transfer in it.
    m_www = 0;
    m_inFlight = InFlight::None;
    // With more requests waiting the overlay stays up, instead of going away and coming back
    // between them.
    if (waitQueue.empty()) showOverlay(false);
    bConnecting = false;
    setInput(true);

    // The decoder takes every answer that is not a failed transfer.
    const auto* decoded = dynamic_cast<const DecodedReply*>(response.decoded.get());
    if (!decoded) {
        if (TextData::debug) {
            const std::string why = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
            platform::Log::Debug(URLData::getURL(m_sendData->type()) + " ConnectFail: " + why);
        }
        // The count includes the first try: failures 1 to kMaxAttempts - 1 lead to another post,
        // and failure number kMaxAttempts goes to setTimeOutError.
        ++m_nReConnectCount;
        if (m_nReConnectCount < kMaxAttempts) {
            if (TextData::debug) platform::Log::Debug("Re Connect:" + std::to_string(m_nReConnectCount));
            connectServer();
        } else {
            setTimeOutError();
        }
        return;
    }
    // The reply's text stays alive with whoever keeps a table's bytes.
    routeReply(*decoded, std::shared_ptr<const void>(response.decoded, &decoded->text));
}

void NetClient::setTimeOutError() {
    m_nReConnectCount = 0;
    // Also raises the attempt number, so an answer that arrives after the time-out is not routed.
    cancelTransfer();
    m_bRetryWait = false;
    bConnecting = false;
    setInput(true);
    showOverlay(false);
    if (!m_sendData) return;
    const NetRequest type = m_sendData->type();
    if (TextData::debug)
        platform::Log::Debug("TimeOut " + NetRequestName(type) + " " + PacketForm::RedactSecrets(m_sendData->data().sendJsonData()));

    if (Policy().GivenUpQuietly(type)) {
        // The callback is copied and detached before it runs: it cannot be called a second time,
        // and it stays alive if it resets the client and destroys m_sendData. A changed generation
        // means that happened, and nothing of this request is left to finish.
        netReceiveDataDel del = m_sendData->del();
        m_sendData->set_del(nullptr);
        const uint64_t generation = m_generation;
        if (del) del(Nothing());
        if (generation != m_generation) return;
    } else {
        // Set before the question is asked, because a policy may answer at once and
        // TimeOutPopResult must then be the one to clear it.
        m_bShowRetryPop = true;
        Policy().AskRetry(type, [this](bool retry) { TimeOutPopResult(retry); });
    }
    Policy().RequestEnded(type);
}

void NetClient::TimeOutPopResult(bool retry) {
    m_bShowRetryPop = false;
    // The same record is sent again with a fresh count, so this post does not wait and a full
    // series of silent retries follows if it fails.
    if (retry && m_sendData) {
        m_nReConnectCount = 0;
        connectServer();
        return;
    }
    // Read before the record is dropped. Refusing clears the whole queue, not just this request,
    // and the dropped callbacks are not called.
    const NetRequest type = m_sendData ? m_sendData->type() : NetRequest::BaseURL;
    disconnectWWW();
    m_sendData.reset();
    setInput(true);
    Policy().RetryRefused(type);
}

// ---- replies ----

void NetClient::checkReciveData(NetData record, std::string_view text) {
    // Treats the text as the answer to this record without any transfer. No owner of the text is
    // passed on, so table bytes are valid only during the call.
    m_sendData.emplace(std::move(record));
    DecodedReply decoded;
    decoded.text = std::string(text);
    // routeReply leaves before looking at a heartbeat or an empty text, so decoding them would be
    // wasted.
    if (!text.empty() && m_sendData->type() != NetRequest::HeartBeat)
        Decode(decoded, static_cast<bool>(m_sendData->tablesDel()));
    routeReply(decoded);
}

// Checks in a fixed order: readable, refused by the server, callback present, "Data" present,
// "Data" well formed, and last the result code. A null keep means that the text does not outlive
// the call.
void NetClient::routeReply(const DecodedReply& decoded, std::shared_ptr<const void> keep) {
    if (!m_sendData) return;
    const NetRequest type = m_sendData->type();
    const std::string_view text = decoded.text;
    // The heartbeat's reply is never looked at.
    if (type == NetRequest::HeartBeat || text.empty()) return;

    // The table reply's tables stay bytes for the table loader (its own decoder holds the same
    // caps on what it reads).
    const netReceiveTablesDel tablesDel = m_sendData->tablesDel();
    const std::vector<TableMember>& tables = decoded.tables;
    const JsonValue& reply = decoded.reply;
    if (!decoded.readable) {
        platform::Log::Error("NetManager: unreadable reply to " + NetRequestName(type) + ": " + decoded.why);
        // The report is taken first, because setNetworkSytaxError may drop the record it is made
        // from.
        addNetErrLog(*m_sendData, FirstChars(text, kErrLogReceiveChars));
        setNetworkSytaxError();
        return;
    }

    const ReplyStatus status = ReadReplyStatus(reply);
    // Comes before the callback test, so a refusal is also handled for a request that was sent
    // without a callback.
    if (status.kind == ReplyKind::Refused) {
        addNetErrLog(*m_sendData, std::string(text));
        std::string msg = GetServerMsg(reply);
        if (msg.empty()) msg = ErrText().getErrMsg(status.errorCode);
        setNetworkErrorCode(msg);
        return;
    }

    // Copies, because a callback may reset the client and destroy the record that holds the
    // originals.
    const netReceiveDataDel del = m_sendData->del();
    const netReceiveDataDel resultDel = m_sendData->resultDel();
    if (!del) return;
    m_sendData->set_del(nullptr);  // never called twice

    const auto dataIt = reply.find(JsonKey::Data);
    // A reply without "Data" completes the request with a null value, and no result code is looked
    // at.
    if (dataIt == reply.end()) {
        del(Nothing());
        return;
    }
    // The callback detached above is put back here, since endRequestGivenUp may still have to call
    // it with the null value.
    if (status.kind != ReplyKind::Answered) {
        // "Data" that is no object, or a ResultCode that is no number: never taken for success.
        m_sendData->set_del(del);
        addNetErrLog(*m_sendData, FirstChars(text, kErrLogReceiveChars));
        setNetworkSytaxError();
        return;
    }

    const JsonValue& data = *status.data;
    const int32_t resultCode = status.resultCode;
    // Member requests judge the result code themselves: no popup is shown and the shared reply
    // keys are not applied.
    if (IsMemberRequest(type)) {
        del(data);
    } else if (tablesDel && resultCode == 0) {
        const uint64_t generation = m_generation;
        // The members are copied so that each can carry the owner of the text. This copies names
        // and views, not the bytes of the tables.
        if (keep && !tables.empty()) {
            std::vector<TableMember> kept = tables;
            for (TableMember& member : kept) member.keep = keep;
            tablesDel(data, kept);
        } else {
            tablesDel(data, tables);
        }
        // After a reset this reply belongs to a session that is gone, and its keys must not be
        // applied to the new state.
        if (generation != m_generation) return;
        reciveUpdateMiEvt(data);
    } else if (resultCode != 0) {
        // A non-zero code is told to resultDel alone; the ordinary callback does not run, so its
        // user sees success or a null value.
        if (resultDel) {
            const uint64_t generation = m_generation;
            resultDel(data);
            if (generation != m_generation) return;
        }
        showOverlay(false);
        if (Policy().ShowsResultCode(resultCode)) {
            // The server's own message wins over the text kept for the code.
            std::string msg = GetServerMsg(data);
            if (msg.empty()) msg = ErrText().getResultCodeMsg(resultCode);
            Policy().ResultCodePopup(msg);
        }
    } else {
        const uint64_t generation = m_generation;
        del(data);
        if (generation != m_generation) return;
        reciveUpdateMiEvt(data);
    }
}

void NetClient::setNetworkErrorCode(const std::string& msg) {
    setInput(true);
    const NetRequest type = m_sendData ? m_sendData->type() : NetRequest::BaseURL;
    // For a request the policy lets go, only that request ends and the queue goes on. Otherwise
    // the refusal drops everything still queued.
    if (m_sendData && Policy().GivenUpOnBadReply(type)) {
        endRequestGivenUp();
        return;
    }
    Policy().Refused(type, msg);
    disconnectWWW();
    m_sendData.reset();
    // Told last, after the queue was cleared, so a request queued in response is not thrown away
    // with the old ones.
    Policy().RequestEnded(type);
}

void NetClient::setNetworkSytaxError() {
    setInput(true);
    const NetRequest type = m_sendData ? m_sendData->type() : NetRequest::BaseURL;
    if (m_sendData && Policy().GivenUpOnBadReply(type)) {
        endRequestGivenUp();
        return;
    }
    // The same two ways out as for a refusal; "0" stands for the name when there is no record.
    Policy().Unreadable(m_sendData ? NetRequestName(type) : std::string("0"));
    disconnectWWW();
    m_sendData.reset();
    Policy().RequestEnded(type);
}

// A request the game cannot be stopped by: a refused or unreadable answer gives it up the way its
// time-out does, and the queue goes on.
void NetClient::endRequestGivenUp() {
    // The caller must have checked that m_sendData is set. waitQueue is left alone.
    const NetRequest type = m_sendData->type();
    netReceiveDataDel del = m_sendData->del();
    m_sendData->set_del(nullptr);
    const uint64_t generation = m_generation;
    if (del) del(Nothing());
    if (generation != m_generation) return;
    Policy().RequestEnded(type);
}

// Runs after the request's own callback, for ordinary and table replies whose result code is 0.
void NetClient::reciveUpdateMiEvt(const JsonValue& data) { ReplyKeys::Apply(data); }

// ---- error reports ----

void NetClient::addNetErrLog(const NetData& record, std::string receive) {
    if (record.type() == NetRequest::SetMemberCheck) return;
    PacketForm form;
    form.AddData(NetJsonKey::UserID, UserMain::instance().UserID());
    form.AddData(NetJsonKey::protocol, NetRequestName(record.type()));
    form.AddData(NetJsonKey::send, record.data().sendJsonData());
    form.AddData(NetJsonKey::receive, receive);
    // Reports have their own queue, so disconnectWWW, which clears waitQueue, does not lose them.
    waitErrQueue.emplace_back(NetRequest::ErrLog, std::move(form));
}

void NetClient::Send_ErrLog() {
    // Needs a non-empty queue, which Update has checked. The report leaves it before it is sent,
    // so a failed upload is not repeated.
    NetData report = std::move(waitErrQueue.front());
    waitErrQueue.pop_front();
    const std::string url = URLData::getURL(NetRequest::ErrLog);
    bConnecting = true;
    m_nConnectTime = 0.f;
    report.data().MakeJsonData();
    report.data().form();
    const uint64_t attempt = ++m_attempt;
    // Reports use the same m_www and m_attempt as requests; this mark is what tells the two apart.
    // The overlay and the input are left as they are.
    m_inFlight = InFlight::ErrLog;
    m_www = platform::Http::instance().PostParams(
        url, report.data().sendJsonData(),
        [this, attempt](const platform::HttpResponse& response) { onErrLogDone(attempt, response); });
}

void NetClient::onErrLogDone(uint64_t attempt, const platform::HttpResponse& response) {
    if (attempt != m_attempt || m_inFlight != InFlight::ErrLog) return;
    // A network error is merely logged. In each case the slot is freed and the report counts as
    // done.
    if (response.networkError) platform::Log::Warning("ErrLog: " + response.error);
    bConnecting = false;
    m_www = 0;
    m_inFlight = InFlight::None;
}

// ---- dropping ----

void NetClient::cancelTransfer() {
    // Raised before the cancel, so a completion that still arrives for the old transfer is
    // ignored.
    ++m_attempt;
    if (m_www) platform::Http::instance().Cancel(m_www);
    m_www = 0;
    m_inFlight = InFlight::None;
}

void NetClient::disconnectWWW() {
    // Drops the queued requests, the open transfer and the server list's transfer or wait. The
    // error reports, the list already received and m_bInit stay, and the caller drops m_sendData
    // itself.
    waitQueue.clear();
    cancelTransfer();
    m_bRetryWait = false;
    ++m_listAttempt;
    if (m_listWww) platform::Http::instance().Cancel(m_listWww);
    m_listWww = 0;
    m_listRetryWait = false;
    showOverlay(false);
    bConnecting = false;
}

void NetClient::setInput(bool on) {
    // Remembered so that reset knows whether it has to give the input back.
    m_inputBlocked = !on;
    Policy().SetInput(on);
}

void NetClient::showOverlay(bool on) { Policy().ShowConnecting(on); }

// ---- server list ----

void NetClient::InitNet(int32_t marketId, std::function<void()> del) {
    // Holds the queue until the new list arrives; requests added meanwhile are kept.
    m_bInit = false;
    if (!m_ErrText) m_ErrText = std::make_unique<NetErrData>();
    m_serverList.clear();
    ++m_listAttempt;
    if (m_listWww) platform::Http::instance().Cancel(m_listWww);
    m_listWww = 0;
    m_listRetryWait = false;
    m_listFailCount = 0;

    PacketForm form;
    form.AddData(NetJsonKey::Market, marketId);
    form.AddData(NetJsonKey::Version, URLData::GAME_VERSION);
    form.AddData(NetJsonKey::OS, URLData::SystemOS());
    form.MakeJsonData();
    // Kept because getBaseURL posts the same body again for a retry.
    m_listForm = std::move(form);
    m_listDel = std::move(del);
    getBaseURL();
}

void NetClient::getBaseURL() {
    // Without an earlier InitNet there is nothing to send.
    if (!m_listForm) return;
    const std::string url = URLData::BaseURL();
    if (TextData::debug) platform::Log::Debug("URLData.BaseURL : " + url + " " + m_listForm->sendJsonData());
    const uint64_t attempt = ++m_listAttempt;
    // A hung list service would hold the title forever: the transfer gets a wall-clock limit.
    m_listWww = platform::Http::instance().PostParams(
        url, m_listForm->sendJsonData(),
        [this, attempt](const platform::HttpResponse& response) { onServerList(attempt, response); },
        URLData::TimeOutMaxTime, ListDecoder());
}

void NetClient::onServerList(uint64_t attempt, const platform::HttpResponse& response) {
    if (attempt != m_listAttempt) return;
    m_listWww = 0;
    // Emptied before the answer is read, so a failed or unreadable one leaves no list, m_bInit
    // becomes false and the queue waits.
    m_serverList.clear();
    if (response.networkError) {
        platform::Log::Warning("GetBase: " + response.error);
    } else if (const auto* decoded = dynamic_cast<const DecodedReply*>(response.decoded.get())) {
        if (TextData::debug) platform::Log::Debug("GetBase : " + decoded->text);
        if (decoded->readable) m_serverList = ServerData::ListOf(decoded->reply);
    }
    m_bInit = !m_serverList.empty();
    if (m_bInit) {
        // Requests queued before the list are sent from now on.
        m_listFailCount = 0;
        // The server is chosen before the callback runs, which can therefore rely on
        // URLData::serverData. The callback is called through a copy, as it may start InitNet
        // again and replace m_listDel.
        updateServerList();
        std::function<void()> del = m_listDel;
        if (del) del();
        return;
    }
    if (TextData::debug) platform::Log::Debug("NetMain Init Fail");
    serverListFailed();
}

void NetClient::serverListFailed() {
    if (!m_listDel) return;  // the maintenance refresh just waits for its next turn
    ++m_listFailCount;
    // Counts as for requests: failure number kMaxAttempts asks the policy, earlier ones wait for
    // Update to post again.
    if (m_listFailCount < kMaxAttempts) {
        m_listRetryWait = true;
        m_listWaitGame = 0.f;
        m_listWaitStart = WallSeconds();
        return;
    }
    // A retry granted by the policy thus starts a full new series.
    m_listFailCount = 0;
    Policy().AskServerListRetry([this](bool retry) { ServerListPopResult(retry); });
}

void NetClient::ServerListPopResult(bool retry) {
    if (retry) {
        getBaseURL();
        return;
    }
    Policy().ServerListRefused();
}

void NetClient::updateServerList() {
    // With an empty list the default entry stays, not the server chosen before.
    URLData::serverData = ServerData();
    if (m_serverList.empty()) return;
    const int32_t last = URLData::LastPlayServer();
    // The last entry is the fallback when no server can be joined or the one played last is no
    // longer listed.
    size_t chosen = m_serverList.size() - 1;
    int32_t best = 9999;
    // Counts down without the unsigned index passing below 0: a size of 3 visits 2, 1, 0.
    for (size_t i = m_serverList.size(); i-- > 0;) {
        const ServerData& entry = m_serverList[i];
        if (last <= 0) {
            // Without a last server, the lowest SortNo among the joinable ones wins. The strict
            // comparison leaves a tie to the later entry: joinable entries with 5, 2, 2 choose
            // index 2. A SortNo of 9999 or more is not picked here.
            if (entry.JoinOnOff > 0 && entry.SortNo < best) {
                best = entry.SortNo;
                chosen = i;
            }
        } else if (entry.Index == last) {
            // The server played last is taken even when its JoinOnOff is 0.
            chosen = i;
            break;
        }
    }
    URLData::serverData = m_serverList[chosen];
}

bool NetClient::haveServerList(int32_t serverIndex) const {
    for (const ServerData& entry : m_serverList)
        if (entry.Index == serverIndex) return true;
    return false;
}

std::string NetClient::ServerName(int32_t serverIndex) const {
    // The first match counts, and an unknown index gives an empty name.
    for (const ServerData& entry : m_serverList)
        if (entry.Index == serverIndex) return entry.Name;
    return {};
}
