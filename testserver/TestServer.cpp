/*
 * Runs an HTTP server on the loopback address that answers a game client's requests from reply
 * files, in-memory state and peers for tables, Elba and sockets. A request is logged by Arrive,
 * takes at most one queued fault, has its normal reply built, goes through Answer, which sends
 * that reply or the fault's substitute, and is closed in the log by Leave. Tests steer it through
 * TestServer's methods or the /_control routes, which share one Impl. Handlers run on several
 * threads, so Impl's mutex guards the state that changes while serving. Folders and port are
 * settled before the listener thread starts and are read without it.
 */
#include "TestServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <sys/socket.h>

#include "ElbaPeer.h"
#include "ServerData.h"
#include "SocketServer.h"
#include "data/wire/NetRequest.h"
#include "platform/Files.h"
#include "platform/StoreBilling.h"

namespace testserver {

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr const char* kJsonType = "application/json; charset=utf-8";
// The server list has no request id, so this text is its key in the log, the fault queues and the
// set replies.
constexpr const char* kServerListName = "ServerList";
// A fault queued under this name hits a file download whatever the file is called; HandleFile
// looks here when the file's own name yields no fault.
constexpr const char* kFileName = "File";
// A "Params" that is missing or no JSON object: the server refuses the request as a whole.
constexpr int kErrMalformedParams = 9000;
// The login's answer for a player who has not joined this server.
constexpr int kResultNoAccount = 105;
// Joined players get user ids from here on, in join order (the fixture world's player is 1001).
constexpr std::int64_t kFirstUserId = 1001;

// One table serves both directions of the name lookup. The error text in FaultFromJson spells out
// the same names by hand, so a new kind has to be added in both places.
constexpr std::pair<FaultKind, std::string_view> kKindNames[] = {
    {FaultKind::Drop, "drop"},       {FaultKind::Http500, "http500"}, {FaultKind::Html, "html"},
    {FaultKind::NotJson, "notjson"}, {FaultKind::Delay, "delay"},     {FaultKind::ErrCode, "errcode"},
    {FaultKind::ResultCode, "resultcode"}, {FaultKind::Cut, "cut"}, {FaultKind::Stall, "stall"},
    {FaultKind::Hold, "hold"},
};

// UTC text for the log. The seconds and the milliseconds come from the same clock reading, so the
// two parts cannot disagree around a second boundary.
std::string WallTime() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

// Builds the refusal of an ErrCode or ResultCode fault. The two differ in depth: an error code
// stands at the top level, a result code inside "Data". With value 105 and no message the second
// kind gives {"Data":{"ResultCode":105}}; "Msg" is left out when empty.
Json FaultEnvelope(const Fault& f) {
    Json reply;
    if (f.kind == FaultKind::ErrCode) {
        reply["ErrCode"] = f.value;
        if (!f.msg.empty()) reply["Msg"] = f.msg;
    } else {
        Json data = {{"ResultCode", f.value}};
        if (!f.msg.empty()) data["Msg"] = f.msg;
        reply["Data"] = std::move(data);
    }
    return reply;
}

}  // namespace

std::string_view FaultKindName(FaultKind kind) {
    for (const auto& [k, name] : kKindNames)
        if (k == kind) return name;
    // A kind that is not in the table gives an empty name, which is also how Leave records a
    // request that took no fault.
    return {};
}

std::optional<FaultKind> FaultKindFromName(std::string_view name) {
    for (const auto& [k, n] : kKindNames)
        if (n == name) return k;
    return std::nullopt;
}

// State and handlers behind TestServer. The mutex is not recursive, and helpers such as Override,
// TakeFault, Join, Account and Sleep lock it themselves, so none of them may be called while it is
// held. Handlers take it for short steps, copy out what they need, and do file reading and JSON
// parsing unlocked.
struct TestServer::Impl {
    std::filesystem::path dataDir;
    // Reply files (and tables/) tried before the data folder's; empty for none.
    std::filesystem::path overlay;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    int port = 0;
    Clock::time_point startedAt = Clock::now();

    // Guards the log, faults, set replies, sequence positions, stage parties, accounts, the
    // purchase ledger and the store key. It is mutable so that const readers such as Account can
    // lock it.
    mutable std::mutex mutex;
    // Wakes the waits of Sleep and Hold: the server stops, or faults were cleared.
    std::condition_variable stopSignal;
    bool stopping = false;
    // Counts of the clearings of faults, of every request and by request: a held reply goes out
    // once either count it started under has moved on.
    std::uint64_t allCleared = 0;
    // Counts by fault key, which may be "*". Entries are only ever counted up, never removed, so a
    // hold that compares against an old count cannot miss a clearing.
    std::map<std::string, std::uint64_t, std::less<>> clearedOf;
    std::vector<LoggedRequest> log;
    // Not set back when the log is cleared. A request that was in flight during the clearing
    // therefore cannot match a newer entry when it leaves.
    std::int64_t nextIndex = 1;
    int inFlight = 0;
    int maxInFlight = 0;
    // A queue for each request name, plus one under "*" for any request. The front fault is used
    // until its count runs out, then the next one takes over.
    std::map<std::string, std::deque<Fault>, std::less<>> faults;
    // Reply texts set by a test, by request name, with their placeholders still unexpanded. They
    // win over the reply files.
    std::map<std::string, std::string, std::less<>> replies;
    // The party ("MonLst") of each player's last answered stage start, by "UserID".
    std::map<std::int64_t, Json> stageParties;
    // The next entry of each reply sequence served, by request name.
    std::map<std::string, std::size_t, std::less<>> sequenceNext;
    ElbaPeer elba;

    // `server/<name>_seq.json`: an array of envelopes served one per request in turn, the last
    // repeated. A file that is no non-empty array is logged and passed over.
    std::optional<std::string> SequenceReply(const std::filesystem::path& folder, std::string_view name) {
        // The file is read and parsed before the lock is taken, so a slow disk does not hold up
        // other requests.
        auto file = LoadReplyFileIn(folder, std::string(name) + "_seq");
        if (!file) return std::nullopt;
        const Json list = Json::parse(*file, nullptr, false);
        if (!list.is_array() || list.empty()) {
            std::fprintf(stderr, "testserver: %.*s_seq.json is no non-empty array; the plain reply is served\n",
                         int(name.size()), name.data());
            return std::nullopt;
        }
        std::size_t at = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The position belongs to the request name, not to the folder. With three entries the
            // requests get entries 0, 1, 2, 2 and so on: the counter keeps rising, and the minimum
            // pins it to the last index. Reading and advancing under one lock gives two
            // simultaneous requests different entries while the list lasts.
            std::size_t& next = sequenceNext[std::string(name)];
            at = std::min(next, list.size() - 1);
            ++next;
        }
        // The entry goes back with its placeholders as written; NormalReply expands them.
        return list[at].dump();
    }

    // The reply folders in the order they are tried: the overlay's, then the data folder's.
    std::vector<std::filesystem::path> ReplyFolders() const {
        std::vector<std::filesystem::path> folders;
        if (!overlay.empty()) folders.push_back(overlay);
        folders.push_back(dataDir / "server");
        // Mode folders come last, so a file there serves only when neither the overlay nor the
        // "server" folder has one of that name.
        for (auto& mode : ModeFolders(dataDir)) folders.push_back(std::move(mode));
        return folders;
    }
    // Returns the first match's text as stored. Callers that send it must run ExpandPlaceholders
    // on it themselves.
    std::optional<std::string> Load(std::string_view name) const {
        for (const auto& folder : ReplyFolders())
            if (auto file = LoadReplyFileIn(folder, name)) return file;
        return std::nullopt;
    }

    double NowMs() const {
        // Milliseconds since the latest start(), by the steady clock, so a change of the wall time
        // cannot make a request seem to finish before it arrived. Entries kept from before a
        // restart count from the earlier start.
        return std::chrono::duration<double, std::milli>(Clock::now() - startedAt).count();
    }

    std::string SelfUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Tables name the server's own address as replies do (a picture's address in a row).
    TableExpand TableExpander() const {
        // The ports are read when a text is expanded, not when the expander is made. It holds a
        // pointer to this Impl and must not outlive it.
        return [this](std::string_view text) { return ExpandPlaceholders(text, SelfUrl(), port, SocketPort()); };
    }

    std::unique_ptr<SocketServer> socket;
    int SocketPort() const { return socket ? socket->port() : 0; }

    // Logs the arrival and returns the entry's index.
    std::int64_t Arrive(LoggedRequest entry) {
        // Index, times and insertion happen under one lock, so the order of the log is the order
        // of the indexes. Every Arrive needs exactly one Leave, or the in-flight count stays too
        // high.
        std::lock_guard<std::mutex> lock(mutex);
        entry.index = nextIndex++;
        entry.time = WallTime();
        entry.receivedMs = NowMs();
        log.push_back(std::move(entry));
        // The peak is taken as the request enters. With two already in flight, a third raises
        // inFlight to 3 and maxInFlight to at least 3.
        maxInFlight = std::max(maxInFlight, ++inFlight);
        return log.back().index;
    }

    void Leave(std::int64_t index, int status, std::string_view fault) {
        std::lock_guard<std::mutex> lock(mutex);
        // Done whether or not the entry still exists, because clearing the log does not end the
        // requests in flight.
        --inFlight;
        // The log may have been cleared meanwhile; then the entry is gone.
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if (it->index != index) continue;
            it->finishedMs = NowMs();
            it->status = status;
            it->fault = std::string(fault);
            break;
        }
    }

    // A fault as a request took it, with the clearing counts of that moment: a hold waits for
    // a clearing after them. Taken and cleared under one lock, so a clearing that comes before
    // the hold starts to wait still releases it.
    struct Taken : Fault {
        std::uint64_t allCleared = 0, clearedOf = 0;
    };
    std::optional<Taken> TakeFault(std::string_view name) {
        std::lock_guard<std::mutex> lock(mutex);
        // The request's own queue is looked at first. While it has a fault, the "*" queue is
        // neither used nor counted down.
        for (std::string_view key : {name, std::string_view("*")}) {
            auto it = faults.find(key);
            if (it == faults.end() || it->second.empty()) continue;
            // The key under which the fault was found decides what releases a hold: one taken from
            // "*" is released by clearing "*" or everything, not by clearing the name of the
            // request that waits.
            Taken f{it->second.front(), allCleared, clearedOf[std::string(key)]};
            // A count of 0 means without end: the fault stays at the front, and those queued
            // behind it wait until the queue is cleared. A count of 2 goes to 1 on the first
            // request and to 0 on the second, which removes it. The test reads the copy, the
            // decrement changes the queued one.
            if (f.count > 0 && --it->second.front().count == 0) it->second.pop_front();
            return f;
        }
        return std::nullopt;
    }

    std::optional<std::string> Override(std::string_view name) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = replies.find(name);
        if (it == replies.end()) return std::nullopt;
        // Returns a copy, because the stored text may be replaced or cleared as soon as the lock
        // is released.
        return it->second;
    }

    // Waits up to `ms`, cut short when the server stops.
    void Sleep(int ms) {
        std::unique_lock<std::mutex> lock(mutex);
        // The wait releases the mutex, so other requests go on meanwhile. Negative times count as
        // 0, and if the server is already stopping the call returns at once. Clearing faults wakes
        // the thread, but the condition sends it back to wait out its time.
        stopSignal.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)), [this] { return stopping; });
    }

    // Waits until the faults of the held request (or all faults) were cleared after it took its
    // hold, or the server stops.
    void Hold(const Taken& hold) {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition compares counts instead of looking into the queue, because a hold with a
        // count of 1 has left the queue by the time its request waits here.
        stopSignal.wait(lock, [&] {
            return stopping || allCleared != hold.allCleared || clearedOf[hold.request] != hold.clearedOf;
        });
    }

    // Writes the normal reply, or the fault's stand-in for it; returns the status sent (0 when
    // the connection is dropped).
    int Answer(httplib::Response& res, const std::optional<Taken>& fault, const std::string& normal) {
        // By now the normal reply has been built, with whatever that changed on the server. A
        // dropped purchase is thus already in the ledger as a grant, and the client's second try
        // with the same receipt is a repeat. That is the situation a lost reply creates in real
        // use.
        if (!fault) {
            res.set_content(normal, kJsonType);
            return 200;
        }
        switch (fault->kind) {
            case FaultKind::Drop:
                // Headers promise a body that never comes: the client sees the connection die
                // mid-reply. (A connection closed before any byte would be resent silently by
                // clients that reuse connections, and the server would see the request twice.)
                res.set_content_provider(
                    4096, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
                return 0;
            case FaultKind::Http500:
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                return 500;
            case FaultKind::Html:
                res.set_content("<HTML></HTML>", "text/html");
                return 200;
            case FaultKind::NotJson:
                res.set_content("Server busy, this is no JSON {", "text/plain");
                return 200;
            case FaultKind::Delay:
                Sleep(fault->value);
                res.set_content(normal, kJsonType);
                return 200;
            case FaultKind::Hold:
                // The reply text was built before the wait, so replies set during the hold do not
                // change what is sent.
                Hold(*fault);
                res.set_content(normal, kJsonType);
                return 200;
            case FaultKind::ErrCode:
            case FaultKind::ResultCode:
                // Both kinds are refusals inside the protocol, so the HTTP status stays 200 and
                // only the body tells the client.
                res.set_content(FaultEnvelope(*fault).dump(), kJsonType);
                return 200;
            case FaultKind::Cut:
            case FaultKind::Stall: {
                // The whole length is declared, half of it sent.
                auto body = std::make_shared<std::string>(normal);
                const bool stall = fault->kind == FaultKind::Stall;
                res.set_content_provider(body->size(), "application/octet-stream",
                                         [this, body, stall](size_t offset, size_t, httplib::DataSink& sink) {
                                             // For a body of 101 bytes the headers promise 101,
                                             // and 50 are written. The library then calls again
                                             // with offset 50, which ends the connection, at once
                                             // for a cut and after the wait below for a stall.
                                             const size_t half = body->size() / 2;
                                             if (offset < half) {
                                                 sink.write(body->data() + offset, half - offset);
                                                 return true;
                                             }
                                             // A stall keeps the connection open and silent until
                                             // the client goes away or the server stops, looking
                                             // every 50 ms. Stopping and Sleep each take the lock
                                             // briefly, so it is free between the looks; without
                                             // the stop check, stop() would hang on this worker.
                                             // Clearing the faults does not end a stall.
                                             if (stall)
                                                 while (!Stopping() && sink.is_writable()) Sleep(50);
                                             return false;
                                         });
                return 200;
            }
        }
        return 0;
    }

    bool Stopping() {
        std::lock_guard<std::mutex> lock(mutex);
        return stopping;
    }

    // Joined players by platform id ("KakaoID"), with their user ids.
    std::map<std::string, std::int64_t, std::less<>> accounts;
    std::int64_t nextUserId = kFirstUserId;

    // Joining twice gives the same id. The lookup and the insertion share one lock, so two
    // simultaneous joins of one player cannot use up two ids. The first player gets 1001, the next
    // 1002.
    std::int64_t Join(const std::string& platformId) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = accounts.find(platformId);
        if (it != accounts.end()) return it->second;
        const std::int64_t id = nextUserId++;
        accounts.emplace(platformId, id);
        return id;
    }

    std::optional<std::int64_t> Account(std::string_view platformId) const {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = accounts.find(platformId);
        if (it == accounts.end()) return std::nullopt;
        return it->second;
    }

    // The reply file's "Data" (or an empty one) with the player's result, user id and session.
    std::string MemberReply(std::string_view name, std::int64_t userId) {
        Json reply;
        if (auto file = Load(name))
            reply = Json::parse(ExpandPlaceholders(*file, SelfUrl(), port, SocketPort()), nullptr, false);
        // A file that is missing, unreadable as JSON or without an object in "Data" is replaced by
        // an empty envelope, so the assignments below always have an object to write into.
        if (!reply.is_object() || !reply.contains("Data") || !reply["Data"].is_object()) reply = Json{{"Data", Json::object()}};
        Json& data = reply["Data"];
        // These three fields overwrite what the file says; its other fields go out as they are.
        // The session text must keep this form, because SessionPlayer reads the user id back out
        // of it when a purchase is checked.
        data["ResultCode"] = 0;
        data["UserID"] = userId;
        data["SessionID"] = "local-session-" + std::to_string(userId);
        return reply.dump();
    }

    // Login and join of a request that names its player: an unknown player must join first.
    std::optional<std::string> MemberAnswer(NetRequest request, std::string_view name, const Json& params) {
        // No value means the request is not settled here and NormalReply goes on to the files.
        // That is also the case for a login or join without a text "KakaoID".
        if (request != NetRequest::SetMemberLogin && request != NetRequest::SetMemberJoin) return std::nullopt;
        auto id = params.find("KakaoID");
        if (id == params.end() || !id->is_string()) return std::nullopt;
        const std::string platformId = id->get<std::string>();
        if (request == NetRequest::SetMemberJoin) return MemberReply(name, Join(platformId));
        // A login never creates an account. An unknown player gets result 105, joins, and from
        // then on the login answers with the id the join gave.
        if (auto userId = Account(platformId)) return MemberReply(name, *userId);
        return Json{{"Data", {{"ResultCode", kResultNoAccount}}}}.dump();
    }

    void RememberStageParty(const Json& params) {
        auto user = params.find("UserID");
        auto party = params.find("MonLst");
        // An incomplete start changes nothing, so the party of the player's earlier start stays.
        // The list is stored as it came; StageEndReply checks that it is an array.
        if (user == params.end() || !user->is_number_integer() || party == params.end()) return;
        std::lock_guard<std::mutex> lock(mutex);
        stageParties[user->get<std::int64_t>()] = *party;
    }

    // The stage end's reply file: "StgEnd_<StgIdx>" for a clear, "StgEnd_<StgIdx>_0" for "StgClr"
    // 0, else "StgEnd"; none when neither exists. Its "MonLst" is rebuilt for the party of that
    // player's last stage start: one entry per hero in party order, the file's own entry for the
    // hero when it has one, else the hero as the account record holds it (no experience gained).
    std::optional<std::string> StageEndReply(const std::filesystem::path& folder, const Json& params) {
        if (!params.is_object()) return std::nullopt;
        std::optional<std::string> file;
        auto stage = params.find("StgIdx");
        auto stars = params.find("StgClr");
        if (stage != params.end() && stage->is_number_integer()) {
            // Only an explicit integer 0 counts as not cleared; a missing "StgClr" counts as
            // cleared. For stage 12 a lost fight looks for "StgEnd_12_0" and then "StgEnd", and
            // does not fall back to the clear's "StgEnd_12".
            const bool cleared = !(stars != params.end() && stars->is_number_integer() && stars->get<std::int64_t>() == 0);
            file = LoadReplyFileIn(folder, "StgEnd_" + std::to_string(stage->get<std::int64_t>()) + (cleared ? "" : "_0"));
        }
        if (!file) file = LoadReplyFileIn(folder, "StgEnd");
        if (!file) return std::nullopt;
        const std::string text = ExpandPlaceholders(*file, SelfUrl(), port, SocketPort());
        Json reply = Json::parse(text, nullptr, false);
        auto user = params.find("UserID");
        // Whenever the party cannot be worked out, the file's expanded text is sent unchanged, so
        // hand-written replies of any shape still work.
        if (!reply.is_object() || !reply.contains("Data") || !reply["Data"].is_object() || user == params.end() ||
            !user->is_number_integer())
            return text;
        Json party;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = stageParties.find(user->get<std::int64_t>());
            if (it == stageParties.end()) return text;
            // The party is copied so that the lock is released before the account file is read.
            party = it->second;
        }
        if (!party.is_array()) return text;
        Json& data = reply["Data"];
        // This has to be a copy: `find` returns pointers into it, and the original "MonLst" is
        // overwritten at the end.
        const Json given = data.contains("MonLst") && data["MonLst"].is_array() ? data["MonLst"] : Json::array();
        Json account = Json::array();
        // The account record is looked up through all reply folders, not just the one that
        // supplied the stage end.
        if (auto heroes = Load("GetMonLst")) {
            Json parsed = Json::parse(*heroes, nullptr, false);
            if (parsed.is_object() && parsed.contains("Data") && parsed["Data"].is_object() && parsed["Data"].contains("MonLst") &&
                parsed["Data"]["MonLst"].is_array())
                account = parsed["Data"]["MonLst"];
        }
        auto find = [](const Json& list, std::int64_t id) -> const Json* {
            for (const Json& e : list)
                if (e.is_object() && e.contains("MonIdx") && e["MonIdx"].is_number_integer() && e["MonIdx"].get<std::int64_t>() == id)
                    return &e;
            return nullptr;
        };
        Json heroes = Json::array();
        for (const Json& id : party) {
            // Entries that are no positive integer are left out. A party of [3, 0, 7], with 7 in
            // the file and 3 only in the account, gives the account's experience and level for 3,
            // followed by the file's entry for 7.
            if (!id.is_number_integer() || id.get<std::int64_t>() <= 0) continue;
            const std::int64_t hero = id.get<std::int64_t>();
            if (const Json* e = find(given, hero)) {
                heroes.push_back(*e);
            } else if (const Json* a = find(account, hero)) {
                heroes.push_back({{"MonIdx", hero}, {"MonExp", a->value("MonExp", 0)}, {"MonLv", a->value("MonLv", 1)}});
            } else {
                // A hero known to neither source still gets an entry, with no experience and level
                // 1, so each hero of the party appears in the reply.
                heroes.push_back({{"MonIdx", hero}, {"MonExp", 0}, {"MonLv", 1}});
            }
        }
        data["MonLst"] = heroes;
        return reply.dump();
    }

    // The store ledger: every 710 read, and the transactions granted.
    std::vector<PurchaseRecord> purchases;
    // Transactions that were granted once. Refused ones are not entered, so a transaction whose
    // first receipt failed can still be granted later.
    std::set<std::string> granted;
    std::string storeKey = platform::SandboxStore::kDefaultSigningKey;

    // A 710 is verified first; a verified one is answered from the reply of its product
    // ("CashBuyItem_Store_<ItTp>_<ItNum>", by the verified payload), else the plain reply.
    std::string PurchaseReply(std::string_view name, const std::string& params) {
        std::string key;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The key is copied so that the signature check runs without the lock.
            key = storeKey;
        }
        const PurchaseCheck check = CheckPurchase(params, key);
        PurchaseRecord record{check.transaction, check.product, check.user, PurchaseOutcome::Refused, check.resultCode};
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The insertion decides the outcome: it succeeds for the first copy of a transaction
            // and fails for later ones. Since it shares a lock with the ledger entry, two
            // simultaneous copies cannot both be grants, and a grant stands before its repeats.
            // Refusals are recorded too.
            if (check.resultCode == 0)
                record.outcome = granted.insert(check.transaction).second ? PurchaseOutcome::Grant : PurchaseOutcome::Repeat;
            purchases.push_back(record);
        }
        if (check.resultCode != 0)
            return Json{{"Data", {{"ResultCode", check.resultCode}, {"Msg", "receipt refused"}}}}.dump();
        // A set reply is looked at only after the check, unlike in NormalReply, where it comes
        // first. It can change the answer to a verified purchase but not hide a refusal.
        if (auto text = Override(name)) return ExpandPlaceholders(*text, SelfUrl(), port, SocketPort());
        // Item type 2 and id 5 look for "CashBuyItem_Store_2_5". That name is tried in every
        // folder before the plain one, so a product file in the data folder wins over a plain
        // reply in the overlay.
        const std::string product = std::string(name) + "_" + std::to_string(check.itemType) + "_" + std::to_string(check.itemId);
        for (const std::string& file : {product, std::string(name)})
            if (auto text = Load(file)) return ExpandPlaceholders(*text, SelfUrl(), port, SocketPort());
        return R"({"Data":{"ResultCode":0}})";
    }

    // The "Data" of the reply the server gives to a request of that name (a set reply first).
    Json AnswerData(std::string_view name) {
        // Follows a set reply and the plain files only; keyed replies and sequences are not used,
        // so asking here does not advance a sequence. Anything unusable becomes an empty object,
        // in which callers simply find nothing.
        std::optional<std::string> text = Override(name);
        if (!text) text = Load(name);
        if (!text) return Json::object();
        Json reply = Json::parse(ExpandPlaceholders(*text, SelfUrl(), port, SocketPort()), nullptr, false);
        return reply.is_object() && reply.contains("Data") && reply["Data"].is_object() ? reply["Data"] : Json::object();
    }

    // What the account's own replies say it holds: its record's gold and red coins, its material lists.
    ElbaPeer::Holdings AccountHoldings() {
        // Fields that are missing or of the wrong type leave the initial values of Holdings in
        // place.
        ElbaPeer::Holdings h;
        const Json user = AnswerData("GetUserInfo");
        if (auto info = user.find("UserInfo"); info != user.end() && info->is_object()) {
            if (auto gold = info->find("Gold"); gold != info->end() && gold->is_number_integer()) h.gold = gold->get<std::int64_t>();
            if (auto red = info->find("RedCo"); red != info->end() && red->is_number_integer()) h.redCoins = red->get<std::int64_t>();
        }
        // The lists are tables nested as {"PmtMtrLst":{"Data":[[id, amount], ...]}}. A row [3, 20]
        // sets entry 3 to 20; shorter or non-integer rows are skipped, and of two rows with one id
        // the later wins.
        auto rows = [](const Json& data, const char* list, std::map<std::int64_t, std::int64_t>& out) {
            auto it = data.find(list);
            if (it == data.end() || !it->is_object() || !it->contains("Data") || !(*it)["Data"].is_array()) return;
            for (const Json& row : (*it)["Data"])
                if (row.is_array() && row.size() >= 2 && row[0].is_number_integer() && row[1].is_number_integer())
                    out[row[0].get<std::int64_t>()] = row[1].get<std::int64_t>();
        };
        rows(AnswerData("GetPmtMtrList"), "PmtMtrLst", h.promotion);
        rows(AnswerData("GetUpMtrList"), "UpMtrLst", h.equipment);
        return h;
    }

    std::string NormalReply(NetRequest request, std::string_view name, const std::string& params) {
        // The order of the steps below is the order of precedence. A set reply comes first and so
        // replaces even logins, tables and the Elba replies.
        if (auto text = Override(name)) return ExpandPlaceholders(*text, SelfUrl(), port, SocketPort());
        if (auto member = MemberAnswer(request, name, Json::parse(params, nullptr, false))) return *member;
        if (request == NetRequest::GetReferenceDBTime) return TableStampsReply(dataDir, overlay, TableExpander());
        if (request == NetRequest::GetReferenceDB) return TablesReply(dataDir, params, overlay, TableExpander());
        // The Elba peer may return nothing; the request then falls through to the reply files like
        // any other. The same holds for the three Elba requests below.
        if (request == NetRequest::ElbaEnter)
            if (auto reply = elba.Enter(ReplyFolders(), Json::parse(params, nullptr, false), ExpandPlaceholders("${NOW}", SelfUrl(), port)))
                return *reply;
        if (request == NetRequest::ElbaEnd)
            if (auto reply = elba.End(Json::parse(params, nullptr, false))) return *reply;
        // The holdings are handed over as a function, so the account's replies are read only if
        // the peer asks for them.
        if (request == NetRequest::ElbaReward)
            if (auto reply = elba.Reward(Json::parse(params, nullptr, false), [this] { return AccountHoldings(); })) return *reply;
        if (request == NetRequest::ElbaSntmBuf)
            if (auto reply = elba.Blessing(ReplyFolders(), Json::parse(params, nullptr, false))) return *reply;
        // The key rules come from the data folder alone, but the file they name is searched in
        // each reply folder, the overlay included.
        const auto keyed = KeyedReplyName(LoadKeyedReplies(dataDir), name, params);
        // Each folder answers whole (keyed, sequence, stage end, plain) before the next is tried.
        for (const auto& folder : ReplyFolders()) {
            if (keyed)
                if (auto file = LoadReplyFileIn(folder, *keyed)) return ExpandPlaceholders(*file, SelfUrl(), port, SocketPort());
            // A sequence file hides the folder's stage-end and plain replies for that name, since
            // even a used-up sequence goes on serving its last entry.
            if (auto entry = SequenceReply(folder, name)) return ExpandPlaceholders(*entry, SelfUrl(), port, SocketPort());
            if (request == NetRequest::StgEnd)
                if (auto reply = StageEndReply(folder, Json::parse(params, nullptr, false))) return *reply;
            if (auto file = LoadReplyFileIn(folder, name)) return ExpandPlaceholders(*file, SelfUrl(), port, SocketPort());
        }
        // A known request without any file is answered as a plain success, so a test needs files
        // only for replies whose content matters.
        return R"({"Data":{"ResultCode":0}})";
    }

    void HandleEnvelope(const httplib::Request& req, httplib::Response& res) {
        std::string category = req.matches[1];
        std::string name = req.matches[2];
        std::string params = req.has_param("Params") ? req.get_param_value("Params") : std::string();
        auto request = NetRequestFromName(name);
        // Name and category must both fit. A known name under the wrong category is treated as
        // unknown.
        bool known = request && NetRequestCategoryName(*request) == category;

        LoggedRequest entry;
        entry.id = known ? static_cast<std::int32_t>(*request) : 0;
        // An unknown request is logged under its whole path with id 0, so a test can find it by
        // that path.
        entry.name = known ? name : req.path;
        entry.category = category;
        entry.payload = params;
        std::int64_t index = Arrive(std::move(entry));

        // Unknown requests leave before a fault is taken, so they do not use up one queued under
        // "*".
        if (!known) {
            res.status = 404;
            res.set_content("no such request", "text/plain");
            Leave(index, 404, {});
            return;
        }
        // Taken before the reply is built, because the kind of fault decides whether a purchase
        // reaches the ledger at all: a dropped one does, one refused by a code does not.
        auto fault = TakeFault(name);
        std::string normal;
        Json parsed = Json::parse(params, nullptr, false);
        // A result or error code in place of the reply is the server refusing the request unread.
        const bool refusedUnread = fault && (fault->kind == FaultKind::ErrCode || fault->kind == FaultKind::ResultCode);
        if (!parsed.is_object())
            normal = Json{{"ErrCode", kErrMalformedParams}, {"Msg", "Params missing or not a JSON object"}}.dump();
        else if (*request == NetRequest::CashBuyItem_Store && !refusedUnread)
            normal = PurchaseReply(name, params);
        else
            normal = NormalReply(*request, name, params);
        int status = Answer(res, fault, normal);
        // Only a start that took no fault is remembered. The library sends the response after this
        // handler returns, so the party is stored before the client can react to the reply.
        if (!fault && *request == NetRequest::StgStart && parsed.is_object()) RememberStageParty(parsed);
        Leave(index, status, fault ? FaultKindName(fault->kind) : std::string_view());
    }

    void HandleServerList(const httplib::Request& req, httplib::Response& res) {
        LoggedRequest entry;
        entry.name = kServerListName;
        entry.payload = req.has_param("Params") ? req.get_param_value("Params") : std::string();
        std::int64_t index = Arrive(std::move(entry));
        // Queued under "ServerList", but a fault under "*" hits the list as well.
        auto fault = TakeFault(kServerListName);
        // An empty text stands for no set reply here, and the list is then built from the data
        // folder.
        std::string normal = Override(kServerListName).value_or(std::string());
        normal = normal.empty() ? ServerListReply(dataDir, SelfUrl(), port, SocketPort())
                                : ExpandPlaceholders(normal, SelfUrl(), port, SocketPort());
        int status = Answer(res, fault, normal);
        Leave(index, status, fault ? FaultKindName(fault->kind) : std::string_view());
    }

    void HandleFile(const httplib::Request& req, httplib::Response& res) {
        std::string relative = req.matches[1];
        LoggedRequest entry;
        entry.name = "files/" + relative;
        std::int64_t index = Arrive(std::move(entry));
        // A fault for the file's own name first, then one for any file.
        const std::string fileName = std::filesystem::path(relative).filename().string();
        // TakeFault also looks under "*" in this first call, so a fault for any request is taken
        // ahead of one queued under "File".
        auto fault = TakeFault(fileName);
        if (!fault) fault = TakeFault(kFileName);
        // Stays without a value when neither folder has the file, which is different from a file
        // that exists and is empty: only the first gives a 404.
        std::optional<std::string> bytes;
        // The overlay's files/ first, as its replies are.
        if (!overlay.empty())
            if (auto path = platform::SafeJoin(overlay / "files", relative)) bytes = platform::ReadWholeFile(*path);
        if (!bytes)
            if (auto path = platform::SafeJoin(dataDir / "server" / "files", relative)) bytes = platform::ReadWholeFile(*path);
        // JSON files may name the server's own address (a list pointing at its images).
        if (bytes && relative.size() > 5 && relative.compare(relative.size() - 5, 5, ".json") == 0)
            bytes = ExpandPlaceholders(*bytes, SelfUrl(), port, SocketPort());
        int status = 0;
        if (!bytes && !fault) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            status = 404;
        } else if (!fault) {
            res.set_content(*bytes, "application/octet-stream");
            status = 200;
        } else {
            status = Answer(res, fault, bytes.value_or(std::string()));
            // Answer labels its normal body as JSON. For the two kinds that end in the normal
            // reply the body is set again, so that a file arrives with the same content type as
            // without a fault.
            if (fault->kind == FaultKind::Delay || fault->kind == FaultKind::Hold) res.set_content(bytes.value_or(std::string()), "application/octet-stream");
        }
        Leave(index, status, fault ? FaultKindName(fault->kind) : std::string_view());
    }

    // A template, so that the helper from Routes arrives as its own lambda type and keeps its
    // default status of 200, which a std::function would lose. Handlers copy it, because the
    // original is a local of Routes and they live on in the server.
    template <class JsonReply>
    void SocketRoutes(httplib::Server& server, JsonReply json) {
        server.Post("/_control/socket/send", [this, json](const httplib::Request& req, httplib::Response& res) {
            Json body = Json::parse(req.body, nullptr, false);
            bool ok = body.is_object() && body.contains("kind") && body["kind"].is_number_integer();
            std::vector<std::uint8_t> bytes;
            // "body" is optional. When it is present it must be text, and HexToBytes reports
            // through `ok` whether it could be read; the comma expression passes that verdict on
            // as the result.
            if (ok && body.contains("body")) ok = body["body"].is_string() && (bytes = HexToBytes(body["body"].get<std::string>(), &ok), ok);
            if (!ok) return json(res, {{"ok", false}, {"error", "want {\"user\": id, \"kind\": n, \"error\": n, \"body\": hex}"}}, 400);
            const bool sent = socket->sendFrame(body.value("user", std::int64_t{0}), body["kind"].get<std::int32_t>(),
                                                body.value("error", 0), std::move(bytes));
            // A well-formed command whose frame could not be sent still gets status 200, with "ok"
            // false; 400 is kept for malformed commands.
            json(res, {{"ok", sent}});
        });
        server.Get("/_control/socket/frames", [this](const httplib::Request&, httplib::Response& res) {
            Json out = Json::array();
            for (const SocketFrameLog& f : socket->frames())
                out.push_back({{"connection", f.connection}, {"user", f.user}, {"from", f.fromClient ? "client" : "server"},
                               {"kind", f.kind}, {"error", f.error}, {"body", BytesToHex(f.body)}});
            res.set_content(out.dump(), kJsonType);
        });
        server.Delete("/_control/socket/frames", [this, json](const httplib::Request&, httplib::Response& res) {
            socket->clearFrames();
            json(res, {{"ok", true}});
        });
        server.Post("/_control/socket/step", [this, json](const httplib::Request&, httplib::Response& res) {
            socket->stepPlayers();
            json(res, {{"ok", true}});
        });
        server.Post("/_control/socket/login-error", [this, json](const httplib::Request&, httplib::Response& res) {
            socket->failNextLogin();
            json(res, {{"ok", true}});
        });
        server.Post("/_control/socket/pvp", [this, json](const httplib::Request& req, httplib::Response& res) {
            // The names are repeated in the error text below, which has to follow when an entry is
            // added. The socket fault route further down is built the same way.
            static const std::pair<const char*, SocketServer::PvpControl> kinds[] = {
                {"ignore-ai-result", SocketServer::PvpControl::IgnoreNextAiResult},
                {"result-errcode", SocketServer::PvpControl::ResultErrCode},
                {"result-not-json", SocketServer::PvpControl::ResultNotJson},
                {"leave-while-loading", SocketServer::PvpControl::LeaveWhileLoading},
                {"invite-pvp", SocketServer::PvpControl::InviteFromFriend},
                {"leave", SocketServer::PvpControl::Leave},
                {"step", SocketServer::PvpControl::Step},
                {"gamedata-past-body", SocketServer::PvpControl::GameDataPastBody}};
            Json body = Json::parse(req.body, nullptr, false);
            const std::string kind = body.is_object() ? body.value("kind", std::string()) : std::string();
            for (const auto& [name, control] : kinds) {
                if (kind != name) continue;
                socket->pvpControl(control);
                return json(res, {{"ok", true}});
            }
            json(res, {{"ok", false}, {"error", "\"kind\" must be one of ignore-ai-result, result-errcode, result-not-json, leave-while-loading, invite-pvp, leave, step, gamedata-past-body"}}, 400);
        });
        server.Post("/_control/socket/fault", [this, json](const httplib::Request& req, httplib::Response& res) {
            static const std::pair<const char*, SocketFault> kinds[] = {
                {"drop", SocketFault::Drop},       {"delay", SocketFault::Delay},     {"garbage", SocketFault::Garbage},
                {"oversize", SocketFault::OversizeHeader}, {"split", SocketFault::Split}, {"silence", SocketFault::Silence},
                {"refuse", SocketFault::Refuse}, {"hold", SocketFault::Hold}};
            Json body = Json::parse(req.body, nullptr, false);
            const std::string kind = body.is_object() ? body.value("kind", std::string()) : std::string();
            for (const auto& [name, fault] : kinds) {
                if (kind != name) continue;
                // Without "user" the fault is set for user 0, and without "value" for value 1.
                socket->fault(fault, body.value("user", std::int64_t{0}), body.value("value", 1));
                return json(res, {{"ok", true}});
            }
            json(res, {{"ok", false}, {"error", "\"kind\" must be one of drop, delay, garbage, oversize, split, silence, refuse, hold"}}, 400);
        });
    }

    void Routes(httplib::Server& server, TestServer& owner) {
        auto json = [](httplib::Response& res, const Json& body, int status = 200) {
            res.status = status;
            res.set_content(body.dump(), kJsonType);
        };
        // Control endpoints first: the envelope pattern would match their paths too.
        server.Get("/_control/status", [this, json](const httplib::Request&, httplib::Response& res) {
            json(res, {{"port", port}, {"webUrl", SelfUrl()}});
        });
        // Routes that have a counterpart in TestServer call it instead of touching the fields, so
        // commands over HTTP and calls from a test in the same process follow the same locking.
        server.Get("/_control/requests", [&owner](const httplib::Request& req, httplib::Response& res) {
            auto log = req.has_param("name") ? owner.requests(req.get_param_value("name")) : owner.requests();
            res.set_content(RequestsToJson(log), kJsonType);
        });
        server.Get("/_control/purchases", [&owner](const httplib::Request&, httplib::Response& res) {
            res.set_content(PurchasesToJson(owner.purchases()), kJsonType);
        });
        server.Delete("/_control/requests", [&owner, json](const httplib::Request&, httplib::Response& res) {
            owner.clearRequests();
            json(res, {{"ok", true}});
        });
        server.Post("/_control/fault", [&owner, json](const httplib::Request& req, httplib::Response& res) {
            std::string error;
            auto fault = FaultFromJson(req.body, &error);
            if (!fault) return json(res, {{"ok", false}, {"error", error}}, 400);
            owner.setFault(*fault);
            json(res, {{"ok", true}});
        });
        server.Delete("/_control/fault", [&owner, json](const httplib::Request& req, httplib::Response& res) {
            // Without a "request" parameter the name is empty, which clears the faults of all
            // requests.
            owner.clearFaults(req.has_param("request") ? req.get_param_value("request") : std::string());
            json(res, {{"ok", true}});
        });
        server.Post("/_control/reply", [&owner, json](const httplib::Request& req, httplib::Response& res) {
            Json body = Json::parse(req.body, nullptr, false);
            if (!body.is_object() || !body.contains("request") || !body["request"].is_string() ||
                !body.contains("reply"))
                return json(res, {{"ok", false}, {"error", "want {\"request\": name, \"reply\": ...}"}}, 400);
            // A JSON string is served as its bare content, which allows replies that are not JSON
            // at all; any other value is served as its JSON text. So "oops" goes out without
            // quotes, and {"a":1} as written.
            const Json& reply = body["reply"];
            owner.setReply(body["request"].get<std::string>(),
                           reply.is_string() ? reply.get<std::string>() : reply.dump());
            json(res, {{"ok", true}});
        });
        server.Post("/_control/reset", [&owner, json](const httplib::Request&, httplib::Response& res) {
            owner.reset();
            json(res, {{"ok", true}});
        });
        SocketRoutes(server, json);
        server.Post("/", [this](const httplib::Request& req, httplib::Response& res) { HandleServerList(req, res); });
        server.Post("/ServerList/?",
                    [this](const httplib::Request& req, httplib::Response& res) { HandleServerList(req, res); });
        server.Get("/files/(.+)", [this](const httplib::Request& req, httplib::Response& res) { HandleFile(req, res); });
        // The two groups are the category and the name that HandleEnvelope reads from the matches.
        // The library tries routes in the order they were added, and "_control" fits the first
        // group, so this one has to stay last.
        server.Post("/([A-Za-z0-9_]+)/([A-Za-z0-9_]+)/?",
                    [this](const httplib::Request& req, httplib::Response& res) { HandleEnvelope(req, res); });
    }
};

TestServer::TestServer(std::filesystem::path dataDir) : m_impl(std::make_unique<Impl>()) {
    m_impl->dataDir = std::move(dataDir);
    // Built from the moved-in path, since the parameter is empty by now. The socket server exists
    // from here on, so socket() can be used before start().
    m_impl->socket = std::make_unique<SocketServer>(m_impl->dataDir);
}

SocketServer& TestServer::socket() { return *m_impl->socket; }

// The listener has to be joined before Impl goes away: destroying a joinable std::thread ends the
// program.
TestServer::~TestServer() { stop(); }

// Port 0 lets the system choose a free port, which port() then tells. A server that is already
// running, or a port outside 0 to 65535, is refused before anything changes.
bool TestServer::start(int port) {
    Impl& d = *m_impl;
    if (d.listener.joinable() || port < 0 || port > 65535) return false;
    // The socket server comes up first, so its port is known to the placeholders from the first
    // HTTP reply on.
    if (!d.socket->start(0)) return false;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        d.stopping = false;
    }
    // A fresh server each time: a stopped one cannot listen again.
    d.server = std::make_unique<httplib::Server>();
    httplib::Server& server = *d.server;
    // The library's default also sets SO_REUSEPORT, which lets a second server share a port that
    // is in use; reusing a port in TIME_WAIT is all that is wanted.
    // Replies go out at once: without TCP_NODELAY a small reply waits for the client's delayed ACK.
    auto listening = std::make_shared<int>(-1);
    // Has to be set before binding, because the library calls it when it creates the socket. The
    // descriptor is kept in shared memory, since the server stores this callback beyond the end of
    // start().
    server.set_socket_options([listening](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        *listening = sock;
    });
    // The library closes a kept-alive connection after a set number of requests; with this limit a
    // long test does not run into such a close.
    server.set_keep_alive_max_count(100000);
    // An idle kept-alive connection holds a worker (and stop()) for up to this long.
    server.set_keep_alive_timeout(1);
    // The routes are added before the listener thread exists, so no request can meet a half-filled
    // table.
    d.Routes(server, *this);
    // Loopback only: the server hands out fixture accounts and takes control commands.
    if (port == 0) {
        d.port = server.bind_to_any_port("127.0.0.1");
        if (d.port <= 0) return false;
    } else {
        if (!server.bind_to_port("127.0.0.1", port)) return false;
        d.port = port;
    }
    // The library listens with a backlog of 5: a client opening a dozen connections at once has
    // the rest dropped, and a dropped attempt is retried only a second later. Listening again
    // on the bound socket takes the system's full backlog.
    int accepting = 0;
    socklen_t size = sizeof accepting;
    // Listening again is tried only on a descriptor that was recorded and that the system reports
    // as already listening.
    if (*listening >= 0 && getsockopt(*listening, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) == 0 && accepting)
        ::listen(*listening, SOMAXCONN);
    d.startedAt = Clock::now();
    // The thread uses the server through a reference, which stays valid because stop() joins the
    // thread before it destroys the server.
    d.listener = std::thread([&server] { server.listen_after_bind(); });
    // stop() before the accept loop runs would be lost; wait for it (bounded).
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void TestServer::stop() {
    Impl& d = *m_impl;
    // Makes a second call harmless, as when the destructor follows an explicit stop().
    if (!d.listener.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        // Set under the lock so that a waiter cannot check the flag, miss the notification and
        // then sleep on.
        d.stopping = true;
    }
    // Delayed, held and stalled replies have to be woken before the join, which waits for the
    // workers that serve them.
    d.stopSignal.notify_all();
    d.server->stop();
    d.listener.join();
    d.server.reset();
    // Comes last because HTTP handlers still read the socket server's port while they finish.
    d.socket->stop();
}

bool TestServer::running() const { return m_impl->listener.joinable(); }
int TestServer::port() const { return m_impl->port; }
std::string TestServer::baseUrl() const { return m_impl->SelfUrl(); }
std::string TestServer::serverListUrl() const { return baseUrl() + "/ServerList/"; }

// Returns a copy, so a test can go through it while requests keep arriving. Entries still in
// flight have no final status yet.
std::vector<LoggedRequest> TestServer::requests() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->log;
}

// Matches the logged name exactly: "ServerList" for the list, "files/" and the relative path for a
// download, the whole path for an unknown request.
std::vector<LoggedRequest> TestServer::requests(std::string_view name) const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    std::vector<LoggedRequest> out;
    for (const auto& e : m_impl->log)
        if (e.name == name) out.push_back(e);
    return out;
}

void TestServer::clearRequests() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->log.clear();
    // Requests still in flight keep counting, so the new peak starts from them and not from 0.
    m_impl->maxInFlight = m_impl->inFlight;
}

// The peak since the log was last cleared. Requests waiting in a delay or a hold count as in
// flight.
int TestServer::maxConcurrent() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->maxInFlight;
}

// Adds to the end of the queue for that name, so several faults are used up in the order they were
// set.
void TestServer::setFault(Fault fault) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    std::string key = fault.request;
    m_impl->faults[key].push_back(std::move(fault));
}

void TestServer::clearFaults(std::string_view request) {
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        if (request.empty()) {
            m_impl->faults.clear();
            ++m_impl->allCleared;
        } else {
            if (auto it = m_impl->faults.find(request); it != m_impl->faults.end()) m_impl->faults.erase(it);
            // Counted even if no fault was queued under the name, because a hold with a count of 1
            // is already off the queue while its request waits. This count is what releases it.
            ++m_impl->clearedOf[std::string(request)];
        }
    }
    // Sent after the lock is released, so the woken threads can take it at once and check their
    // condition.
    m_impl->stopSignal.notify_all();
}

bool TestServer::setOverlay(std::filesystem::path folder) {
    // Handlers read the overlay without the lock, so it may change only while none can run.
    if (running()) return false;
    m_impl->overlay = std::move(folder);
    return true;
}

void TestServer::setReply(std::string request, std::string replyText) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->replies[std::move(request)] = std::move(replyText);
}

void TestServer::clearReplies() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->replies.clear();
}

// Gives the party as JSON text, or no value when no stage start of that player has been
// remembered.
std::optional<std::string> TestServer::lastStageParty(std::int64_t userId) const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto it = m_impl->stageParties.find(userId);
    if (it == m_impl->stageParties.end()) return std::nullopt;
    return it->second.dump();
}

std::int64_t TestServer::joinAccount(const std::string& platformId) { return m_impl->Join(platformId); }

std::optional<std::int64_t> TestServer::accountUserId(std::string_view platformId) const {
    return m_impl->Account(platformId);
}

std::size_t TestServer::accountCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->accounts.size();
}

void TestServer::clearAccounts() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->accounts.clear();
    // Numbering starts over, so after a clearing an id can belong to a different player than
    // before.
    m_impl->nextUserId = kFirstUserId;
}

// Clears faults, set replies, the log, the Elba state and the sequence positions. Accounts,
// purchases, the store key, stage parties and the overlay stay. The calls come before the lock
// because they take the mutex themselves.
void TestServer::reset() {
    clearFaults();
    clearReplies();
    clearRequests();
    m_impl->elba.reset();
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->sequenceNext.clear();
}

std::vector<PurchaseRecord> TestServer::purchases() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->purchases;
}

void TestServer::clearPurchases() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->purchases.clear();
    // Cleared together with the ledger, so a transaction granted earlier counts as new and is
    // granted again.
    m_impl->granted.clear();
}

void TestServer::setStoreKey(std::string key) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->storeKey = std::move(key);
}

// Works on a copy that purchases() has taken, so it needs no lock; RequestsToJson does the same
// for the log.
std::string TestServer::PurchasesToJson(const std::vector<PurchaseRecord>& ledger) {
    Json out = Json::array();
    for (const PurchaseRecord& r : ledger)
        out.push_back({{"transaction", r.transaction},
                       {"product", r.product},
                       {"user", r.user},
                       {"outcome", PurchaseOutcomeName(r.outcome)},
                       {"resultCode", r.resultCode}});
    return out.dump();
}

std::string TestServer::RequestsToJson(const std::vector<LoggedRequest>& log) {
    Json out = Json::array();
    for (const auto& e : log) {
        out.push_back({{"index", e.index},
                       {"time", e.time},
                       {"receivedMs", e.receivedMs},
                       {"finishedMs", e.finishedMs},
                       {"id", e.id},
                       {"name", e.name},
                       {"category", e.category},
                       {"payload", e.payload},
                       {"status", e.status},
                       {"fault", e.fault}});
    }
    return out.dump();
}

std::optional<Fault> TestServer::FaultFromJson(std::string_view text, std::string* error) {
    // Puts the reason where the caller asked for it, or drops it when `error` is null, and yields
    // the empty result, so each check below is a single return.
    auto fail = [error](std::string why) -> std::optional<Fault> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    Fault f;
    auto request = j.find("request");
    if (request == j.end() || !request->is_string() || request->get_ref<const std::string&>().empty())
        return fail("\"request\" must be a request name or \"*\"");
    f.request = request->get<std::string>();
    auto kind = j.find("kind");
    std::optional<FaultKind> k;
    // A missing, non-text or unknown kind leaves `k` empty, and all three get the same message.
    if (kind != j.end() && kind->is_string()) k = FaultKindFromName(kind->get_ref<const std::string&>());
    if (!k) return fail("\"kind\" must be one of drop, http500, html, notjson, delay, errcode, resultcode, cut, stall, hold");
    f.kind = *k;
    // Both numbers pass through the same checks; one that is absent keeps the default of Fault.
    for (auto [key, field] : {std::pair{"value", &f.value}, std::pair{"count", &f.count}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_number_integer()) return fail(std::string("\"") + key + "\" must be an integer");
        // Read as 64 bits first, so that 3000000000 is refused as out of range instead of wrapping
        // to a negative int.
        auto v = it->get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return fail(std::string("\"") + key + "\" out of range");
        *field = static_cast<int>(v);
    }
    if (f.count < 0) return fail("\"count\" must be 0 (always) or more");
    // The message is optional, and a value that is no text is ignored instead of refused.
    if (auto msg = j.find("msg"); msg != j.end() && msg->is_string()) f.msg = msg->get<std::string>();
    return f;
}

}  // namespace testserver
