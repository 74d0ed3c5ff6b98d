#pragma once
// The local game server: the server list, the game's web API envelope "<category>/<request>/" with
// the form field "Params", fixture replies, a request log and fault injection. It only ever binds
// the loopback address. Tests start it on a free port and stop it; the client can run it in-process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StorePurchases.h"

namespace testserver {

class SocketServer;

enum class FaultKind {
    Drop,        // the connection is closed without a reply
    Http500,     // status 500
    Html,        // status 200, a body holding "<HTML></HTML>"
    NotJson,     // status 200, a body that is not JSON
    Delay,       // the normal reply after `value` milliseconds
    ErrCode,     // {"ErrCode": value}
    ResultCode,  // {"Data": {"ResultCode": value}}
    // Files (/files/...) only: the headers promise the whole body; the first half is sent, then
    Cut,         // the connection is closed,
    Stall,       // or nothing more comes until the server stops.
    // The normal reply once the request's faults are cleared (clearFaults of its `request`, or of
    // every request) or the server stops: a reply kept out for as many frames as a test needs.
    Hold,
};

std::string_view FaultKindName(FaultKind kind);
std::optional<FaultKind> FaultKindFromName(std::string_view name);

struct Fault {
    // request name ("GetUserInfo"), "ServerList", "File" for any file, a file's name
    // ("Mapm1.bundle", any folder) for that file, or "*" for any request
    std::string request;
    FaultKind kind = FaultKind::Http500;
    int value = 0;        // delay in ms, or the ErrCode / ResultCode
    int count = 0;        // the next `count` matching requests; 0 = every one until cleared
    std::string msg{};    // "Msg" of ErrCode and ResultCode replies, when not empty
};

struct LoggedRequest {
    std::int64_t index = 0;       // 1, 2, ... in arrival order
    std::string time;             // wall clock, "yyyy-MM-dd HH:mm:ss.mmm" (UTC)
    double receivedMs = 0.0;      // monotonic, since the server started
    double finishedMs = 0.0;      // when the reply was made (or the connection dropped)
    std::int32_t id = 0;          // NetRequest number; 0 for the server list and unknown names
    std::string name;             // request name, "ServerList", or the path for unknown requests
    std::string category;
    std::string payload;          // the "Params" text as received
    int status = 0;               // HTTP status sent; 0 when the connection was dropped
    std::string fault;            // the fault kind applied, empty when none
};

class TestServer {
public:
    // `dataDir` holds "server/" (reply files) and "tables/" (table fixtures); see
    // testdata/server/README.md.
    explicit TestServer(std::filesystem::path dataDir);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // A folder of reply files answered before the data folder's server/ (keyed, sequence, stage
    // end, then plain files, as there), after the reply overrides; its tables/ replaces the data
    // folder's table files of the same id. Set before start; false (and unchanged) while running.
    // Empty for none.
    bool setOverlay(std::filesystem::path folder);

    // Binds 127.0.0.1 (0 = a free port) and serves on a thread of its own; false when the port
    // cannot be bound or the server already runs.
    bool start(int port = 0);
    void stop();
    bool running() const;
    int port() const;
    std::string baseUrl() const;        // "http://127.0.0.1:<port>": the game servers' web address
    std::string serverListUrl() const;  // baseUrl() + "/ServerList/"
    // The socket endpoint (SocketServer.h): started and stopped with the web server, on a free
    // port of its own, which the default server list gives as "SocketPort".
    SocketServer& socket();

    std::vector<LoggedRequest> requests() const;
    std::vector<LoggedRequest> requests(std::string_view name) const;
    void clearRequests();
    // The most requests that were being served at the same moment since the last clear.
    int maxConcurrent() const;

    // Faults queue per request name; the oldest unfinished one applies first.
    void setFault(Fault fault);
    void clearFaults(std::string_view request = {});  // empty: every request; sends the held replies
    // A reply text that replaces the reply file of a request (placeholders as in reply files).
    void setReply(std::string request, std::string replyText);
    void clearReplies();
    // Faults, reply overrides, the request log and the relay towers (the joined accounts stay).
    void reset();

    // ---- stage starts ----
    // The stage start (601) is a keyed reply ("server/StgStart_<StgIdx>.json", see the keys files in
    // ServerData.h). Each answered start (no fault applied) remembers the payload's
    // "MonLst" under its "UserID"; this gives it as JSON text, none before the first start.
    std::optional<std::string> lastStageParty(std::int64_t userId) const;

    // ---- member accounts ----
    // SetMemberLogin and SetMemberJoin requests that carry "KakaoID" (the platform user id) are
    // answered from the joined accounts: a login of an unknown player gets ResultCode 105 until
    // a join has joined it; then both answer ResultCode 0 with its "UserID" and a "SessionID"
    // (over the reply file's other members). Requests without "KakaoID" get the usual reply.
    // Joins a player (or returns its id when joined already); user ids count from 1001.
    std::int64_t joinAccount(const std::string& platformId);
    std::optional<std::int64_t> accountUserId(std::string_view platformId) const;
    std::size_t accountCount() const;
    void clearAccounts();

    // ---- store purchases (StorePurchases.h) ----
    // Every 710 the server read, in order (recorded as it is read, before a delay or drop fault;
    // a result-code or error-code fault refuses it unread). Kept across reset(), as accounts are.
    std::vector<PurchaseRecord> purchases() const;
    void clearPurchases();
    // The key the sandbox store signs with (the built-in test value unless set).
    void setStoreKey(std::string key);

    // The control endpoints' JSON, for tools that do not link this class.
    static std::string RequestsToJson(const std::vector<LoggedRequest>& log);
    static std::string PurchasesToJson(const std::vector<PurchaseRecord>& ledger);
    static std::optional<Fault> FaultFromJson(std::string_view text, std::string* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace testserver
