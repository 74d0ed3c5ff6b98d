#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/wire/Json.h"
#include "data/wire/NetRequest.h"

// Reply callback of a web request: receives the reply's "Data" object.
using netReceiveDataDel = std::function<void(const JsonValue& data)>;

// The game's web API client. For now it records the requests it is asked to send, with their reply
// callbacks, so that callers can be driven by hand; the queue, transport and reply routing replace
// this with the real client.
class NetManager {
public:
    static NetManager& instance();

    struct Request {
        NetRequest type;
        netReceiveDataDel del;  // may be empty
        // Payload members in the order they are sent: key, value as JSON text.
        std::vector<std::pair<std::string, std::string>> payload = {};
        // The payload's table list of a GetReferenceDB request, in batch order.
        std::vector<int32_t> tableIds = {};
    };

    // "GetSerTm": the server's current date-time, no payload.
    void getServerTime(netReceiveDataDel del);

    // "GetReferenceDBTime" (204), no payload: the reply's "Data" maps table ids to version stamps.
    void getTablePassLstData(netReceiveDataDel del);
    // "GetReferenceDB" (203) for one batch of tables: "TableLst" (ids joined by ","), "Market",
    // "Version" (the client version) and "LggCd". Every member of the reply's data is one table.
    void getTableData(int32_t language, int32_t marketId, const std::vector<int32_t>& tableIds,
                      netReceiveDataDel del);

    const std::vector<Request>& requests() const { return m_requests; }
    // Requests sent and not yet answered by deliverNext, in send order.
    size_t pendingCount() const { return m_requests.size() - m_answered; }
    const Request* nextPending() const { return pendingCount() ? &m_requests[m_answered] : nullptr; }
    // Answers the oldest unanswered request, as the one-at-a-time queue does; false when none is
    // waiting. The callback may send further requests.
    bool deliverNext(const JsonValue& data);
    void reset() {
        m_requests.clear();
        m_answered = 0;
    }

    // ---- application shell (stand-ins until the web client lands) ----
    // A request is in flight (the shell's back key waits while it is).
    bool bConnecting = false;
    // Drops the loaded network error texts (a language change reloads them).
    void releaseNetErrText() { ++m_releaseNetErrTextCount; }
    int releaseNetErrTextCount() const { return m_releaseNetErrTextCount; }
    int m_releaseNetErrTextCount = 0;

private:
    std::vector<Request> m_requests;
    size_t m_answered = 0;
};
