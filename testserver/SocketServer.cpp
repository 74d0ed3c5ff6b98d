/*
 * Runs a loopback TCP server that plays the game's socket side: chat, channels, lobby avatars, PvP
 * matches and raid rooms. A single I/O thread owns the connections and fixtures; while it runs,
 * most public calls hand it their work through Run and wait, and the frame log has its own mutex.
 * Incoming bytes go from Read, which cuts them into frames, to Handle and on to HandlePvp or
 * HandleRaid. Answers go through Send, Write, where silence, holding and delay are applied, and
 * Queue to NextWrite, which keeps one write in flight per connection. The fixtures are loaded by
 * start before the thread exists, and timers on the same thread drive the scripted players, the
 * raid members and the live matches.
 */
#include "SocketServer.h"

#include <asio.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "PvpLive.h"
#include "RaidPeer.h"
#include "platform/Files.h"
#include "player/heroes/UnitData.h"

namespace testserver {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Json = nlohmann::ordered_json;

// The largest body accepted from a client; a longer one closes the connection. The avatar list and
// the flood bodies are kept within it too.
constexpr std::int32_t kMaxBody = 2048;
constexpr int kChannels = 10;
constexpr int kShoutCost = 10;
// Counted per connection, not per player: ten shouts at 10 bring 100 gems to 0, and a new
// connection starts at 100 again.
constexpr int kStartGems = 100;
// 100-ns ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

// The packet kinds as they stand in the frame header. Handle switches over these and
// RaidRoom::Kind together, so a number used as a case from both would not compile.
enum Kind : std::int32_t {
    CON_CHECK = 1, LOGIN = 2, CHANEL_MESSAGE = 7, CHANEL_MOVE = 8, GUILD_MESSAGE = 9, GUILD_JOIN = 10,
    GUILD_OUT = 11, USER_SECRET_TALK = 12, BUYCARD_MESSAGE = 16, CALL_SHOUT_MESSAGE = 20, SHOUT_MESSAGE = 21,
    GUILD_CONNECT_CHECK = 54, LOBBY_MOVE = 57, GUILD_MEMBER_MOVE = 58, LOBBY_CHANEL_MESSAGE = 59,
    DGN_SUPOORT_REQUEST = 62, GAME_START = 27, PVP_MATCH_JOIN = 42, PVP_MATCH_RESULT = 43, PVP_MATCH_LOADEND = 44,
    PVP_GAME_RESULT = 46, PVP_MATCH_OUT = 47, PVP_AIGAME_RESULT = 48, PVP_MATCH_GIVEUP = 55,
    PVP_INVITE_FRIEND = 49, PVP_INVITE_RESULT = 50, PVP_INVITE_SETUNIT = 51, PVP_MATCH_GAMEDATA = 45,
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// Little-endian body writer and bounds-checked reader.
struct Writer {
    Bytes out;
    // Keeps the low eight bits only, so a value above 255 wraps: 300 is written as 44.
    void I8(int v) { out.push_back(static_cast<std::uint8_t>(v)); }
    // Integers and floats are copied in the host's byte order, which gives the little-endian wire
    // form on a little-endian host.
    void I16(std::int16_t v) { Raw(&v, 2); }
    void I32(std::int32_t v) { Raw(&v, 4); }
    void I64(std::int64_t v) { Raw(&v, 8); }
    void F32(float v) { Raw(&v, 4); }
    void V3(const Vec3& v) { F32(v.x), F32(v.y), F32(v.z); }
    void Str(const std::string& s) {
        // The length counts bytes, not characters, which matters for UTF-8 names.
        I32(static_cast<std::int32_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    void Raw(const void* p, size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
};

// The failure is sticky: once a read runs past the end, `ok` stays false and the later reads give
// zeros or empty values. A handler can therefore read all its fields and test `ok` once. It holds
// a reference, so the body must outlive the reader.
struct Reader {
    const Bytes& in;
    size_t at = 0;
    bool ok = true;
    bool Need(size_t n) {
        // `at` moves only after a successful check and so never passes the size; the subtraction
        // cannot wrap below zero.
        if (!ok || in.size() - at < n) ok = false;
        return ok;
    }
    // Gives the byte unsigned, 0 to 255; I16 below keeps its sign, so the bytes FF FF read as -1
    // there.
    std::int32_t I8() { return Need(1) ? in[at++] : 0; }
    std::int32_t I16() {
        std::int16_t v = 0;
        if (Need(2)) std::memcpy(&v, in.data() + at, 2), at += 2;
        return v;
    }
    Bytes Raw(size_t n) {
        if (!Need(n)) return {};
        Bytes out(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        return out;
    }
    std::int32_t I32() {
        std::int32_t v = 0;
        if (Need(4)) std::memcpy(&v, in.data() + at, 4), at += 4;
        return v;
    }
    std::int64_t I64() {
        std::int64_t v = 0;
        if (Need(8)) std::memcpy(&v, in.data() + at, 8), at += 8;
        return v;
    }
    float F32() {
        float v = 0;
        if (Need(4)) std::memcpy(&v, in.data() + at, 4), at += 4;
        return v;
    }
    // Braces fix the order of evaluation from left to right, so x, y and z are read in wire order.
    Vec3 V3() { return {F32(), F32(), F32()}; }
    std::string Str() {
        const std::int32_t n = I32();
        // The sign is tested before the cast; a negative count would otherwise turn into a huge
        // size.
        if (n < 0 || !Need(static_cast<size_t>(n))) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(in.data()) + at, static_cast<size_t>(n));
        at += static_cast<size_t>(n);
        return s;
    }
};

// Puts the 12-byte header (body length, kind, error) before the body. `declared` is passed apart
// from the body so that the faults can announce a length the body does not have; Send passes the
// true size.
Bytes FrameOf(std::int32_t kind, std::int32_t error, const Bytes& body, std::int32_t declared) {
    Writer w;
    w.I32(declared);
    w.I32(kind);
    w.I32(error);
    w.out.insert(w.out.end(), body.begin(), body.end());
    return w.out;
}

std::int64_t NowTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // One microsecond is ten ticks, so a second after the Unix epoch adds 10,000,000 to the
    // constant.
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

// A lobby figure and its walk from `start` to `end`; equal points mean that it stands still.
struct Avatar {
    int hero = 0, evolution = 0, skin = 0, rebirth = 0, level = 0;
    Vec3 start, end;
};

// A player without a connection, driven by a list of JSON steps. `next` is the step to run next,
// and `present` says whether its avatar is in the lobby list.
struct Scripted {
    std::int64_t userId = 0;
    std::string nickName;
    // A guild member online in that guild's GUILD_CONNECT_CHECK answers; never a lobby avatar.
    std::string guild;
    Avatar avatar;
    bool present = true;
    std::vector<Json> script;
    size_t next = 0;
    // false: the script runs once and then stays quiet.
    bool loop = true;
    bool done = false;
};

}  // namespace

struct SocketServer::Impl {
    // Held by shared pointers, so a pending read or write keeps the connection alive after Close
    // took it out of `connections`. Handlers that run later look it up there to learn whether it
    // is still connected.
    struct Connection {
        int id = 0;
        asio::ip::tcp::socket socket;
        std::array<std::uint8_t, 4096> readBuffer{};
        // Received bytes that do not make a whole frame yet.
        Bytes pending;
        bool loggedIn = false;
        std::int64_t user = 0;
        std::string nickName, guild;
        // `channel`, `level` and `language` come from the login; until then they are 0.
        int channel = 0, level = 0, language = 0, gems = kStartGems;
        // Empty until the client's first LOBBY_MOVE; without it the player is missing from the
        // avatar list.
        std::optional<Avatar> avatar;
        // `silent` lasts until it is switched off, while `splitNext` is used up by one frame.
        bool silent = false, splitNext = false;
        int delayMs = 0;
        bool holding = false;
        std::vector<Bytes> held;
        // The front entry is the one being written, and it stays in the queue until that write has
        // ended.
        std::deque<std::shared_ptr<Bytes>> writes;
        bool writing = false;
        // The live match against a human opponent: matched (set by the match result), then played
        // from the game's start until it is decided or left.
        bool pvpHuman = false;
        // Set only while a live match is played; its absence makes game data and steps do nothing.
        std::unique_ptr<PvpLiveMatch> live;
        std::shared_ptr<asio::steady_timer> liveTimer;
        // The raid room the player is in or held, and its members' step timer.
        std::unique_ptr<RaidRoom> raid;
        std::shared_ptr<asio::steady_timer> raidTimer;
        // A raid invitation went out and awaits its answer.
        bool raidInvited = false;
        std::shared_ptr<asio::steady_timer> fightTimer;
        explicit Connection(asio::ip::tcp::socket s) : socket(std::move(s)) {}
    };
    using ConnPtr = std::shared_ptr<Connection>;

    std::filesystem::path dataDir;
    asio::io_context context;
    // Keeps context.run() from returning when no handler is waiting, for example while the
    // acceptor is closed and nobody is connected.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
    std::optional<asio::ip::tcp::acceptor> acceptor;
    asio::steady_timer stepTimer{context};
    std::thread thread;
    int boundPort = 0;
    double stepSeconds = -1;  // < 0: the players file's
    bool refusing = false;

    // I/O thread only.
    std::vector<ConnPtr> connections;
    std::vector<Scripted> players;
    int nextConnection = 1;
    bool failLogin = false;
    std::vector<int> fullChannels;
    // The PvP peer: its fixture, its opponent's heroes as byte records, the controls waiting.
    Json pvp;
    std::vector<Bytes> pvpHeroes;
    // Like `failLogin`, `pvpNextResult` and `pvpLeaveWhileLoading`, this is used up by the next
    // event it applies to.
    bool pvpIgnoreAiResult = false;
    std::string pvpNextResult;  // "", "errcode", "notjson"
    bool pvpLeaveWhileLoading = false;
    PvpLiveConfig pvpLive;
    bool pvpLiveOnTimer = true;
    bool pvpFixed = false;  // a fixture set before the start replaces the file's
    RaidPeerConfig raidConfig;
    double raidStepSeconds = -1;  // < 0: the raid file's
    bool raidFightOnTimer = true;

    mutable std::mutex logMutex;
    // Raised after a frame's handling has returned, so a caller that sees the count rise knows
    // that the frame's effects are in place.
    std::atomic<std::uint64_t> handled{0};
    std::vector<SocketFrameLog> log;

    // Runs `work` on the I/O thread and waits for it.
    template <class F>
    void Run(F&& work) {
        // Without a thread the work is dropped, not run here; setters that must also work before
        // start test the thread themselves. It must not be called on the I/O thread, which would
        // then wait for itself.
        if (!thread.joinable()) return;
        std::promise<void> done;
        // Capturing by reference is sound because this call does not return before the work is
        // done.
        asio::post(context, [&] {
            work();
            done.set_value();
        });
        done.get_future().wait();
    }

    void Log(const Connection& c, bool fromClient, std::int32_t kind, std::int32_t error, const Bytes& body) {
        std::lock_guard lock(logMutex);
        log.push_back({c.id, c.user, fromClient, kind, error, body});
    }

    // ---- fixtures ----
    double LoadPlayers() {
        // Returns the step time of the file. A missing or malformed file leaves no scripted
        // players and gives 0, which ArmTimer takes as no timer.
        players.clear();
        auto text = platform::ReadWholeFile(dataDir / "server" / "socket" / "players.json");
        if (!text) return 0;
        Json j = Json::parse(*text, nullptr, false);
        if (!j.is_object()) {
            std::fprintf(stderr, "testserver: server/socket/players.json is not a JSON object\n");
            return 0;
        }
        // Anything but an array of three numbers becomes the origin.
        auto vec = [](const Json& v) {
            Vec3 out;
            if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
                out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
            return out;
        };
        for (const Json& p : j.value("players", Json::array())) {
            if (!p.is_object()) continue;
            Scripted s;
            s.userId = p.value("userId", 0);
            s.nickName = p.value("nickName", std::string());
            s.guild = p.value("guild", std::string());
            s.avatar.hero = p.value("hero", 1);
            s.avatar.evolution = p.value("evolution", 1);
            s.avatar.skin = p.value("skin", 0);
            s.avatar.rebirth = p.value("rebirth", 0);
            s.avatar.level = p.value("level", 1);
            // Start and end are the same, so the figure stands still until its first "walk" step.
            s.avatar.start = s.avatar.end = vec(p.value("start", Json::array()));
            for (const Json& step : p.value("script", Json::array())) s.script.push_back(step);
            s.loop = p.value("loop", true);
            players.push_back(std::move(s));
        }
        return j.value("stepSeconds", 0.0);
    }

    // ---- writing ----
    void Write(const ConnPtr& c, Bytes frame, bool logged = true, std::int32_t kind = 0, std::int32_t error = 0,
               const Bytes* body = nullptr) {
        // The order of these checks matters: a silent connection drops the frame before it is
        // logged, while a held or delayed frame is logged now, although it leaves later.
        if (c->silent) return;
        if (logged && body) Log(*c, false, kind, error, *body);
        if (c->holding) {
            c->held.push_back(std::move(frame));
            return;
        }
        if (c->delayMs > 0) {
            auto timer = std::make_shared<asio::steady_timer>(context, std::chrono::milliseconds(c->delayMs));
            // The handler owns the timer; without that capture the timer would be destroyed on
            // return and the wait cancelled. Holding also comes before the delay, so a held frame
            // starts no timer.
            timer->async_wait([this, c, timer, frame = std::move(frame)](const asio::error_code& ec) mutable {
                if (!ec) Queue(c, std::move(frame));
            });
            return;
        }
        Queue(c, std::move(frame));
    }

    void Queue(const ConnPtr& c, Bytes frame) {
        // Cuts one frame in two and sends the halves 20 ms apart, so the client meets an
        // incomplete frame: 12 bytes go as 6 and 6. The flag is cleared first because the first
        // half comes through here again. A single byte cannot be cut and leaves the flag set.
        if (c->splitNext && frame.size() > 1) {
            c->splitNext = false;
            const size_t half = frame.size() / 2;
            Queue(c, Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(half)));
            auto rest = std::make_shared<Bytes>(frame.begin() + static_cast<std::ptrdiff_t>(half), frame.end());
            auto timer = std::make_shared<asio::steady_timer>(context, std::chrono::milliseconds(20));
            timer->async_wait([this, c, timer, rest](const asio::error_code& ec) {
                if (!ec) Queue(c, *rest);
            });
            return;
        }
        c->writes.push_back(std::make_shared<Bytes>(std::move(frame)));
        NextWrite(c);
    }

    void NextWrite(const ConnPtr& c) {
        // Writes to one socket must not overlap, or their bytes could mix, so a frame queued
        // during a write waits for the handler below to fetch it.
        if (c->writing || c->writes.empty()) return;
        c->writing = true;
        auto bytes = c->writes.front();
        // The captured pointer keeps the buffer alive until the write ends. After an error the
        // chain stops here, and the failing read takes care of closing the connection.
        asio::async_write(c->socket, asio::buffer(*bytes), [this, c, bytes](const asio::error_code& ec, std::size_t) {
            c->writes.pop_front();
            c->writing = false;
            if (!ec) NextWrite(c);
        });
    }

    void Send(const ConnPtr& c, std::int32_t kind, std::int32_t error, const Bytes& body) {
        Write(c, FrameOf(kind, error, body, static_cast<std::int32_t>(body.size())), true, kind, error, &body);
    }

    template <class Pred>
    void SendAll(std::int32_t kind, const Bytes& body, Pred pred) {
        // Clients that have not logged in are passed over before `pred` is asked. Asio does not
        // run handlers inside the call that starts a write, so `connections` keeps its shape
        // during the loop.
        for (const ConnPtr& c : connections)
            if (c->loggedIn && pred(*c)) Send(c, kind, 0, body);
    }

    // Builds a chat body with a line count of 1 in front of its one record. The shout cuts those
    // four bytes off, and flood strips them to pack many records behind one count.
    static Bytes ChatRecord(std::int64_t user, int language, const std::string& nick, const std::string& text) {
        Writer w;
        w.I32(1);
        w.I32(static_cast<std::int32_t>(user));
        w.I8(language);
        w.Str(nick);
        w.Str(text);
        w.I64(NowTicks());
        return w.out;
    }

    // The full avatar list: scripted players present, then the clients that announced one.
    Bytes AvatarList() const {
        // Points into `players` and `connections`, so the entries are good only within this call.
        struct Entry {
            std::int64_t user;
            const Avatar* a;
            const std::string* nick;
        };
        std::vector<Entry> all;
        for (const Scripted& p : players)
            if (p.present && p.guild.empty()) all.push_back({p.userId, &p.avatar, &p.nickName});
        for (const ConnPtr& c : connections)
            if (c->loggedIn && c->avatar) all.push_back({c->user, &*c->avatar, &c->nickName});
        Writer w;
        // Holds the place of the record count, which is known only after the loop.
        w.I8(0);
        int count = 0;
        for (const Entry& e : all) {
            Writer r;
            r.I32(static_cast<std::int32_t>(e.user));
            for (int v : {e.a->hero, e.a->evolution, e.a->skin, e.a->rebirth, e.a->level}) r.I8(v);
            r.Str(*e.nick);
            r.V3(e.a->start);
            r.V3(e.a->end);
            // The first record that does not fit ends the list, and those behind it are left out.
            // A record takes 37 bytes and the nickname: with empty names 55 fit, as 1 + 55 * 37 is
            // 2036.
            if (count == 255 || w.out.size() + r.out.size() > static_cast<size_t>(kMaxBody)) break;
            w.out.insert(w.out.end(), r.out.begin(), r.out.end());
            ++count;
        }
        w.out[0] = static_cast<std::uint8_t>(count);
        return w.out;
    }

    void BroadcastAvatars() {
        // The list is built once and goes to each client logged in, including the one whose move
        // caused it.
        const Bytes list = AvatarList();
        SendAll(GUILD_MEMBER_MOVE, list, [](const Connection&) { return true; });
    }

    // ---- reading ----
    bool Listen(int port) {
        asio::error_code ec;
        acceptor.emplace(context);
        // Binds to the loopback address only. Port 0 lets the system choose a port.
        const asio::ip::tcp::endpoint at(asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port));
        acceptor->open(at.protocol(), ec);
        // Lets the same port be bound again while closed connections still linger in the system.
        if (!ec) acceptor->set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
        if (!ec) acceptor->bind(at, ec);
        if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            std::fprintf(stderr, "testserver: the socket endpoint cannot listen on port %d: %s\n", port, ec.message().c_str());
            acceptor.reset();
            return false;
        }
        // Stores the port really bound, which port() reports and which the Refuse fault needs to
        // listen again at the same address.
        boundPort = acceptor->local_endpoint().port();
        Accept();
        return true;
    }

    void Accept() {
        acceptor->async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket s) {
            // Closing the acceptor ends the chain here; otherwise the handler starts the next
            // accept itself, so one is pending at a time.
            if (ec) return;  // closed
            asio::error_code ignored;
            // Small frames leave at once instead of being gathered; a failure to set this changes
            // nothing else and is ignored.
            s.set_option(asio::ip::tcp::no_delay(true), ignored);
            auto c = std::make_shared<Connection>(std::move(s));
            c->id = nextConnection++;
            connections.push_back(c);
            Read(c);
            Accept();
        });
    }

    void Close(const ConnPtr& c) {
        // Closing the socket makes its pending read fail, which calls Close once more. That second
        // call finds the connection gone from the list and returns.
        asio::error_code ignored;
        c->socket.close(ignored);
        auto it = std::find(connections.begin(), connections.end(), c);
        if (it == connections.end()) return;
        connections.erase(it);
        // The connection was erased first, so the list sent to the others no longer holds its
        // avatar.
        if (c->loggedIn && c->avatar) BroadcastAvatars();
    }

    void Read(const ConnPtr& c) {
        c->socket.async_read_some(asio::buffer(c->readBuffer), [this, c](const asio::error_code& ec, std::size_t n) {
            if (ec) {
                Close(c);
                return;
            }
            c->pending.insert(c->pending.end(), c->readBuffer.begin(), c->readBuffer.begin() + static_cast<std::ptrdiff_t>(n));
            // TCP keeps no frame borders: one read may bring several frames or part of one. The
            // loop takes each whole frame and leaves the rest in `pending`.
            while (c->pending.size() >= 12) {
                std::int32_t lenth, kind, error;
                std::memcpy(&lenth, c->pending.data(), 4);
                std::memcpy(&kind, c->pending.data() + 4, 4);
                std::memcpy(&error, c->pending.data() + 8, 4);
                // As an unsigned number a negative length is larger than any limit, so one
                // comparison refuses both: -1 becomes 4294967295.
                if (static_cast<std::uint32_t>(lenth) > static_cast<std::uint32_t>(kMaxBody)) {
                    std::fprintf(stderr, "testserver: socket connection %d sent a %d-byte body; closed\n", c->id, lenth);
                    Close(c);
                    return;
                }
                if (c->pending.size() < 12 + static_cast<size_t>(lenth)) break;
                Bytes body(c->pending.begin() + 12, c->pending.begin() + 12 + lenth);
                // The frame leaves `pending` before it is handled; `body` is a copy and stays
                // valid.
                c->pending.erase(c->pending.begin(), c->pending.begin() + 12 + lenth);
                Log(*c, true, kind, error, body);
                // A silenced connection's frames are still logged and counted, only not acted on.
                if (!c->silent) Handle(c, kind, body);
                handled.fetch_add(1);
                // Handling may have closed the connection; a further pass or a new read would then
                // work on a closed socket.
                if (std::find(connections.begin(), connections.end(), c) == connections.end()) return;
            }
            Read(c);
        });
    }

    void Handle(const ConnPtr& c, std::int32_t kind, const Bytes& body) {
        Reader r{body};
        if (kind == LOGIN) {
            // The fields must be read in wire order; those without a name are not used but have to
            // be stepped over.
            r.I8();
            const std::int64_t user = r.I32();
            r.I32();
            std::string nick = r.Str();
            std::string guild = r.Str();
            const int channel = r.I32();
            r.I32();
            const int level = r.I32();
            const int language = r.I8();
            r.I8();
            r.I32();
            r.I64();
            if (!r.ok) return Close(c);
            // The refused client gets error 1 and keeps its connection, so it may try the login
            // again.
            if (failLogin) {
                failLogin = false;
                return Send(c, LOGIN, 1, {});
            }
            c->loggedIn = true;
            c->user = user;
            c->nickName = std::move(nick);
            c->guild = std::move(guild);
            c->level = level;
            c->language = language;
            // A channel of 0 or less in the login means channel 1.
            c->channel = channel > 0 ? channel : 1;
            Writer w;
            w.I32(c->channel);
            w.Str("Channel " + std::to_string(c->channel));
            Send(c, LOGIN, 0, w.out);
            // Sent after the login answer, so a new client knows who is in the lobby without
            // waiting for the next move.
            Send(c, GUILD_MEMBER_MOVE, 0, AvatarList());
            return;
        }
        // From here on a frame before the login gets no answer.
        if (!c->loggedIn) return;
        switch (kind) {
            case CON_CHECK: return Send(c, CON_CHECK, 0, {});
            case CHANEL_MESSAGE:
            case LOBBY_CHANEL_MESSAGE: {
                const std::string text = r.Str();
                if (!r.ok) return;
                // Name and language come from the login, not from this packet; the body carries
                // only the text.
                const Bytes line = ChatRecord(c->user, c->language, c->nickName, text);
                const int channel = c->channel;
                if (kind == LOBBY_CHANEL_MESSAGE) return SendAll(kind, line, [](const Connection&) { return true; });
                // The sender is in its own channel and so receives its own line back.
                return SendAll(kind, line, [channel](const Connection& o) { return o.channel == channel; });
            }
            case GUILD_MESSAGE: {
                const std::string text = r.Str();
                // Without a guild the line is dropped; matching by an empty name would reach all
                // other players without a guild.
                if (!r.ok || c->guild.empty()) return;
                const std::string guild = c->guild;
                return SendAll(kind, ChatRecord(c->user, c->language, c->nickName, text),
                               [&guild](const Connection& o) { return o.guild == guild; });
            }
            case GUILD_JOIN: {
                std::string guild = r.Str();
                if (r.ok) c->guild = std::move(guild);
                return;
            }
            case GUILD_OUT: c->guild.clear(); return;
            case GUILD_CONNECT_CHECK: {
                Writer w;
                std::vector<std::int64_t> ids;
                // The asker's own id is in the answer too. A player without a guild gets a count
                // of 0.
                for (const ConnPtr& o : connections)
                    if (o->loggedIn && !c->guild.empty() && o->guild == c->guild) ids.push_back(o->user);
                for (const Scripted& p : players)
                    if (!c->guild.empty() && p.guild == c->guild) ids.push_back(p.userId);
                w.I32(static_cast<std::int32_t>(ids.size()));
                for (std::int64_t id : ids) w.I32(static_cast<std::int32_t>(id));
                return Send(c, kind, 0, w.out);
            }
            case USER_SECRET_TALK: {
                const std::string to = r.Str();
                const std::string text = r.Str();
                if (!r.ok) return;
                ConnPtr target;
                std::int64_t targetId = 0;
                int targetLanguage = 0;
                for (const ConnPtr& o : connections)
                    if (o->loggedIn && o->nickName == to) target = o, targetId = o->user, targetLanguage = o->language;
                for (const Scripted& p : players)
                    if (!target && p.nickName == to) targetId = p.userId;
                if (targetId == 0) {
                    Writer w;
                    w.Str("No player named " + to);
                    return Send(c, kind, 100, w.out);
                }
                Writer w;
                w.Str(c->nickName);
                w.I32(static_cast<std::int32_t>(c->user));
                // The language byte is present only behind an id other than 0, for the sender and
                // the receiver alike.
                if (c->user != 0) w.I8(c->language);
                w.Str(to);
                w.I32(static_cast<std::int32_t>(targetId));
                if (targetId != 0) w.I8(targetLanguage);
                w.Str(text);
                Send(c, kind, 0, w.out);
                // The sender gets a copy as its echo. A whisper to oneself goes out once, and a
                // scripted receiver has no connection to send to.
                if (target && target != c) Send(target, kind, 0, w.out);
                return;
            }
            case CALL_SHOUT_MESSAGE: {
                // Three leading fields are stepped over to reach the text.
                r.Str();
                r.Str();
                r.I32();
                const std::string text = r.Str();
                if (!r.ok) return;
                // Takes 10 gems and stops at 0; the shout goes out even when too few are left. The
                // caller learns its new amount first, under the call's kind, and then everyone
                // gets the line as SHOUT_MESSAGE.
                c->gems = std::max(0, c->gems - kShoutCost);
                Writer w;
                w.I32(c->gems);
                Send(c, kind, 0, w.out);
                Bytes line = ChatRecord(c->user, c->language, c->nickName, text);
                line.erase(line.begin(), line.begin() + 4);  // a shout carries one record, no count
                return SendAll(SHOUT_MESSAGE, line, [](const Connection&) { return true; });
            }
            case CHANEL_MOVE: {
                const int channel = r.I32();
                if (!r.ok) return;
                Writer w;
                // Numbers outside 1 to 10 get the same refusal as a full channel, with error 3,
                // and the player stays where it was.
                if (channel < 1 || channel > kChannels ||
                    std::find(fullChannels.begin(), fullChannels.end(), channel) != fullChannels.end()) {
                    w.Str("Channel " + std::to_string(channel) + " is full");
                    return Send(c, kind, 3, w.out);
                }
                c->channel = channel;
                w.I32(channel);
                w.Str("Channel " + std::to_string(channel));
                return Send(c, kind, 0, w.out);
            }
            case DGN_SUPOORT_REQUEST: {
                const int stage = r.I32();
                if (!r.ok) return;
                Writer w;
                w.Str(c->nickName);
                w.I32(stage);
                const Connection* self = c.get();
                // Everyone but the asker is told. The address tells the connections apart, since
                // two could carry the same user id.
                return SendAll(kind, w.out, [self](const Connection& o) { return &o != self; });
            }
            case BUYCARD_MESSAGE: {
                // Each declarator is finished before the next begins, so the three reads keep wire
                // order.
                const int currency = r.I32(), hero = r.I32(), stars = r.I32();
                if (!r.ok) return;
                Writer w;
                w.Str(c->nickName);
                w.I32(static_cast<std::int32_t>(c->user));
                w.I32(currency);
                w.I32(hero);
                w.I32(stars);
                return SendAll(kind, w.out, [](const Connection&) { return true; });
            }
            case LOBBY_MOVE: {
                Avatar a;
                a.hero = r.I8();
                a.evolution = r.I8();
                a.skin = r.I8();
                a.rebirth = r.I8();
                a.start = r.V3();
                a.end = r.V3();
                if (!r.ok) return;
                // The packet does not carry the level, so the one from the login is used.
                a.level = c->level;
                c->avatar = a;
                return BroadcastAvatars();
            }
            case PVP_MATCH_JOIN:
            case PVP_MATCH_LOADEND:
            case PVP_AIGAME_RESULT:
            case PVP_INVITE_FRIEND:
            case PVP_INVITE_SETUNIT:
            case PVP_MATCH_GAMEDATA:
            case PVP_MATCH_OUT:
            case PVP_MATCH_GIVEUP: return HandlePvp(c, kind, body);
            case RaidRoom::RAID_ROOMJOIN:
            case RaidRoom::ROOM_OUT:
            case RaidRoom::ROOM_STATE_RECRUIT:
            case RaidRoom::ROOM_INVITE_FRIEND:
            case RaidRoom::RAID_SCERET_ROOMCREATE:
            case RaidRoom::RAID_READY:
            case RaidRoom::RAID_HEROCHANGE:
            case RaidRoom::RAID_ROOM_FORCE_OUT:
            case RaidRoom::RAID_ROOM_CHATTING:
            case RaidRoom::RAID_INVITE_RESULT:
            case RaidRoom::RAID_LOADEND:
            case RaidRoom::GAME_DATA:
            case RaidRoom::RAID_BOSS_TARGET: return HandleRaid(c, kind, body);
            // Other kinds are already in the log and get no answer.
            default: return;
        }
    }


    // ---- the three-tower PvP peer ----
    static constexpr std::int32_t kFriendUserId = 990777;
    void LoadPvp() {
        auto text = platform::ReadWholeFile(dataDir / "server" / "socket" / "pvp.json");
        if (text && !SetPvp(*text)) std::fprintf(stderr, "testserver: server/socket/pvp.json is not a JSON object\n");
    }

    bool SetPvp(const std::string& text) {
        // Parsed before anything is changed, so a refused text leaves the fixture in use as it
        // was.
        Json j = Json::parse(text, nullptr, false);
        if (!j.is_object()) return false;
        pvpHeroes.clear();
        pvp = std::move(j);
        pvpLive = PvpLiveConfig::From(pvp.value("live", Json::object()));
        const Json opponent = pvp.value("opponent", Json::object());
        for (const Json& h : opponent.value("heroes", Json::array())) {
            if (!h.is_object()) continue;
            auto skills = std::make_shared<std::vector<std::int32_t>>();
            for (const Json& v : h.value("skills", Json::array()))
                if (v.is_number_integer()) skills->push_back(v.get<std::int32_t>());
            const UnitData unit(h.value("id", 1), h.value("evolution", 1), h.value("level", 1), 0, h.value("upgrade", 1),
                                skills, 0, 0, 0, nullptr);
            // The buffer must have the full record length before GetByteInfo fills it; a hero it
            // cannot write is left out of the party.
            Bytes bytes(static_cast<size_t>(UnitData::get_ByteInfoLength()));
            std::int32_t at = 0;
            if (unit.GetByteInfo(bytes, at, false)) pvpHeroes.push_back(std::move(bytes));
        }
        return true;
    }

    // The player's record echoed from its join body; false when the body is malformed.
    bool EchoRecord(const Connection& c, const Bytes& join, Writer& w) {
        // Checks the whole body before writing, so `w` gets nothing from a malformed one. The
        // fields are then written in the order of a user record, which differs from the order of
        // the join body.
        Reader r{join};
        r.Str();
        const int portrait = r.I8(), frame = r.I8(), guildLv = r.I8(), level = r.I8(), n = r.I8();
        std::vector<Bytes> heroes;
        const size_t base = static_cast<size_t>(UnitData::get_ByteInfoLength());
        for (int i = 0; i < n && r.ok; ++i) {
            const std::int32_t lenth = r.I16();
            // A negative length is read as 0 bytes, which then fails the size test below.
            Bytes hero = r.Raw(static_cast<size_t>(std::max(0, lenth)));
            if (!r.ok || hero.size() < base + 1) return false;
            // Behind the fixed part stands a count of option lines, then three bytes for each. The
            // length must match exactly: two lines mean base + 7 bytes.
            const size_t lines = hero[base];
            if (hero.size() != base + 1 + 3 * lines) return false;
            // Option lines travel in items of two: an odd count is padded to a whole item.
            if (lines % 2 == 1) hero.insert(hero.end(), 3, 0);
            // With one line the record has grown from base + 4 to base + 7 bytes, while its count
            // byte still says 1.
            heroes.push_back(std::move(hero));
        }
        if (!r.ok) return false;
        // The field order here, in OpponentRecord and in BareRecord must stay the same: id, name,
        // power, level, AI flag, portrait, frame, guild index, guild level, hero count. The values
        // not known for the player are sent as 0.
        w.I32(static_cast<std::int32_t>(c.user));
        w.Str(c.nickName);
        w.I32(0);
        w.I8(level);
        w.I8(0);
        w.I8(portrait);
        w.I8(frame);
        w.I32(0);
        w.I8(guildLv);
        w.I8(static_cast<int>(heroes.size()));
        for (const Bytes& h : heroes) {
            w.I16(static_cast<std::int16_t>(h.size()));
            w.Raw(h.data(), h.size());
        }
        return true;
    }

    // The scripted opponent; a friend stands in under its own id and name, played by a person.
    void OpponentRecord(Writer& w, std::int32_t userId = 0, const std::string& name = {}) const {
        const Json o = pvp.value("opponent", Json::object());
        // A user id of 0 means the fixture's opponent. Another id replaces id and name only;
        // level, portrait and heroes still come from the fixture.
        w.I32(userId != 0 ? userId : o.value("userId", 990001));
        w.Str(!name.empty() ? name : o.value("nickName", std::string("Rival")));
        w.I32(o.value("power", 0));
        w.I8(o.value("level", 1));
        // The flag is 1 only for the fixture's opponent, and there also when "ai" is left out; a
        // friend is marked as a person.
        w.I8(userId == 0 && o.value("ai", true) ? 1 : 0);
        w.I8(o.value("portrait", 1));
        w.I8(o.value("frame", 1));
        w.I32(o.value("guildIdx", 0));
        w.I8(o.value("guildLv", 0));
        w.I8(static_cast<int>(pvpHeroes.size()));
        for (const Bytes& h : pvpHeroes) {
            // The length covers the option count byte written behind the hero.
            w.I16(static_cast<std::int16_t>(h.size() + 1));
            w.Raw(h.data(), h.size());
            w.I8(0);  // no alchemy option lines
        }
    }

    // The friend peer of "pvp.json" ("friend"): its name and invitation message.
    std::string FriendName() const { return pvp.value("friend", Json::object()).value("nickName", std::string("Haneul")); }
    std::string FriendMessage() const {
        return pvp.value("friend", Json::object()).value("message", std::string("Haneul invites you to a friend match"));
    }

    // A user record without heroes: the friend room before the parties are set.
    static void BareRecord(Writer& w, std::int32_t user, const std::string& name) {
        w.I32(user);
        w.Str(name);
        w.I32(0);
        // Level 1, no AI flag, portrait and frame 1, no guild, and a hero count of 0 that ends the
        // record.
        w.I8(1);
        w.I8(0);
        w.I8(1);
        w.I8(1);
        w.I32(0);
        w.I8(0);
        w.I8(0);
    }

    void SendPvpInvite(const ConnPtr& c) {
        Writer w;
        w.Str(FriendName());
        w.Str(FriendMessage());
        Send(c, PVP_INVITE_FRIEND, 0, w.out);
    }

    // The result travels as JSON text inside the body. `forced` goes before the prepared reply,
    // and that before the fixture's result. `con` is false where the opponent left and true
    // elsewhere.
    void SendPvpResult(const ConnPtr& c, int winFlag, bool con, std::string forced = {}) {
        Json data = pvp.value("result", Json::object());
        if (!data.is_object()) data = Json::object();
        // These three overwrite members of the same name in the fixture's "result"; its other
        // members are passed on.
        data["ResultCode"] = 0;
        data["WinFlg"] = winFlag;
        data["Con"] = con;
        std::string text = Json{{"Data", data}}.dump();
        if (pvpNextResult == "errcode") text = Json{{"ErrCode", 9001}}.dump();
        else if (pvpNextResult == "notjson") text = "the match server is busy";
        // Used up by this result, even if `forced` replaces the text next.
        pvpNextResult.clear();
        if (!forced.empty()) text = std::move(forced);
        Writer w;
        w.Str(text);
        Send(c, PVP_GAME_RESULT, 0, w.out);
    }

    void HandlePvp(const ConnPtr& c, std::int32_t kind, const Bytes& body) {
        switch (kind) {
            case PVP_MATCH_JOIN: {
                Writer record;
                if (!EchoRecord(*c, body, record)) {
                    std::fprintf(stderr, "testserver: a malformed PvP join body of %zu bytes; ignored\n", body.size());
                    return;
                }
                // The join is confirmed at once; the opponent follows after "matchSeconds".
                Send(c, PVP_MATCH_JOIN, 0, {});
                auto timer = std::make_shared<asio::steady_timer>(
                    context, std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(pvp.value("matchSeconds", 1.0))));
                // The record is made now and kept by the handler, because the packet's body is
                // gone when the timer fires.
                auto echoed = std::make_shared<Bytes>(std::move(record.out));
                timer->async_wait([this, c, timer, echoed](const asio::error_code& ec) {
                    // The client may have left during the wait; nothing is sent then.
                    if (ec || std::find(connections.begin(), connections.end(), c) == connections.end()) return;
                    Writer w;
                    w.I8(2);
                    w.Raw(echoed->data(), echoed->size());
                    OpponentRecord(w);
                    w.I8(0);                // not a friend match
                    w.I8(3);                // LOAD_WAIT
                    // Remembered for PVP_MATCH_LOADEND, which starts a live match only against a
                    // human opponent.
                    c->pvpHuman = !pvp.value("opponent", Json::object()).value("ai", true);
                    Send(c, PVP_MATCH_RESULT, 0, w.out);
                    if (pvpLeaveWhileLoading) {
                        pvpLeaveWhileLoading = false;
                        // The opponent leaves before the game begins: the player wins, with `con`
                        // false.
                        SendPvpResult(c, 1, false);
                    }
                });
                return;
            }
            case PVP_MATCH_LOADEND:
                // The start is announced before the live match begins, so GAME_START goes ahead of
                // its first game data. Against an AI opponent no match runs here, and the client
                // reports the outcome with PVP_AIGAME_RESULT.
                Send(c, GAME_START, 0, {});
                if (c->pvpHuman) StartLive(c);
                return;
            case PVP_MATCH_GAMEDATA: {
                // Game data that arrives after the match was decided or left is ignored.
                if (!c->live) return;
                if (!c->live->Read(body)) {
                    std::fprintf(stderr, "testserver: a PvP game data body of %zu bytes runs past its counts; ignored\n", body.size());
                    return;
                }
                // The player's own data can decide the match, so this is tested after each body,
                // not only after a step.
                return DecideLive(c);
            }
            // Leaving ends the match without a result packet, unlike giving up below.
            case PVP_MATCH_OUT: return EndLive(c);
            case PVP_AIGAME_RESULT: {
                Reader r{body};
                const int result = r.I8();
                if (!r.ok) return;
                if (pvpIgnoreAiResult) {
                    pvpIgnoreAiResult = false;
                    return;
                }
                // The client's own verdict is sent back to it as the win flag.
                return SendPvpResult(c, result, true);
            }
            case PVP_MATCH_GIVEUP:
                EndLive(c);
                // Giving up counts as a loss: win flag 0.
                return SendPvpResult(c, 0, true);
            case PVP_INVITE_FRIEND: {
                Reader r{body};
                const std::string name = r.Str();
                if (!r.ok) return;
                // Only the friend peer answers; anyone else is not to be found.
                if (name != FriendName()) return SendPvpResult(c, 0, true, Json{{"ErrCode", 3}}.dump());
                Writer w;
                w.I8(2);
                // Both sides are sent without heroes at this point. The parties come with
                // PVP_INVITE_SETUNIT, whose answer carries the full records.
                BareRecord(w, static_cast<std::int32_t>(c->user), c->nickName);
                BareRecord(w, kFriendUserId, name);
                w.I8(1);  // a friend match
                w.I8(2);  // SECRET_ROOM: both set their parties
                return Send(c, PVP_MATCH_RESULT, 0, w.out);
            }
            case PVP_INVITE_SETUNIT: {
                Writer w;
                w.I8(2);
                if (!EchoRecord(*c, body, w)) {
                    std::fprintf(stderr, "testserver: a malformed PvP party body of %zu bytes; ignored\n", body.size());
                    return;
                }
                OpponentRecord(w, kFriendUserId, FriendName());
                w.I8(1);  // a friend match
                w.I8(3);  // LOAD_WAIT
                c->pvpHuman = true;  // the friend plays in person
                return Send(c, PVP_MATCH_RESULT, 0, w.out);
            }
            default: return;
        }
    }

    // ---- the raid room peer ----
    void LoadRaid() {
        auto text = platform::ReadWholeFile(dataDir / "server" / "socket" / "raid.json");
        // Without the file the configuration stays as it is, which at first means the defaults of
        // RaidPeerConfig.
        if (!text) return;
        Json j = Json::parse(*text, nullptr, false);
        if (!j.is_object()) {
            std::fprintf(stderr, "testserver: server/socket/raid.json is not a JSON object\n");
            return;
        }
        raidConfig = RaidPeerConfig::From(j);
    }

    void SendRaid(const ConnPtr& c, const std::vector<RaidRoom::Frame>& frames) {
        // The frames go out before a closed room is dropped, so the player still gets the packet
        // that ends it. After this call `raid` may be null, and callers that go on must test it.
        for (const auto& [kind, body] : frames) Send(c, kind, 0, body);
        if (c->raid && !c->raid->open()) StopRaid(c);
    }

    void HandleRaid(const ConnPtr& c, std::int32_t kind, const Bytes& body) {
        // Only an answer to an invitation of ours, and only its yes, brings the inviter's room.
        const bool invited = c->raidInvited;
        // Any answer uses the invitation up, a no as well; a second yes then finds none open and
        // is ignored.
        if (kind == RaidRoom::RAID_INVITE_RESULT) c->raidInvited = false;
        // The first byte of the body is the answer, and any value but 0 is yes.
        const bool accepts = kind == RaidRoom::RAID_INVITE_RESULT && invited && !body.empty() && body[0] != 0;
        if (kind == RaidRoom::RAID_INVITE_RESULT && !accepts) return;
        const bool opens = kind == RaidRoom::RAID_ROOMJOIN || kind == RaidRoom::RAID_SCERET_ROOMCREATE || accepts;
        if (!c->raid && !opens) return;
        if (opens) {
            // An older room goes first, with both its timers, so they cannot step the new one.
            StopRaid(c);
            // The room keeps its own copy of the configuration; a fixture changed later counts
            // from the next room on.
            c->raid = std::make_unique<RaidRoom>(raidConfig, static_cast<std::int32_t>(c->user), c->nickName);
            c->raid->SetPlayerLevel(c->level);
        }
        // Taken before the packet is handled, so the comparison below sees the moment the fight
        // begins and starts its timer once.
        const bool fighting = c->raid->fighting();
        const auto frames = c->raid->Handle(kind, body);
        if (opens && frames.empty())
            std::fprintf(stderr, "testserver: a malformed raid join body of %zu bytes; ignored\n", body.size());
        // A room that did not open is dropped in here, so the tests below find no room.
        SendRaid(c, frames);
        if (opens && c->raid && c->raid->open()) ArmRaid(c);
        if (!fighting && c->raid && c->raid->fighting() && raidFightOnTimer) ArmFight(c);
    }

    // The fight's aggregate every 0.25 s while it lasts.
    void ArmFight(const ConnPtr& c) {
        // Each step arms a new one-shot timer; the next is armed in the handler, and only if the
        // fight is still on.
        c->fightTimer = std::make_shared<asio::steady_timer>(
            context, std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(RaidRoom::kFightStepSeconds)));
        // The connection owns the timer, so a strong pointer in the handler would keep a closed
        // connection alive as long as the wait.
        std::weak_ptr<Connection> weak = c;
        asio::steady_timer* armed = c->fightTimer.get();
        c->fightTimer->async_wait([this, weak, armed](const asio::error_code& ec) {
            const ConnPtr c = weak.lock();
            // A handler that was already due when its timer was cancelled can still arrive without
            // an error. The stored address then no longer matches the current timer, and the step
            // is skipped; `armed` is only compared, never followed.
            if (ec || !c || c->fightTimer.get() != armed || !c->raid) return;
            if (std::find(connections.begin(), connections.end(), c) == connections.end()) return;
            if (!c->raid->fighting()) return;
            // The members fight from the player's first relay on, so a client that takes long to
            // load the fight (a slow machine) meets the boss as whole as a quick one does.
            if (c->raid->relayed()) SendRaid(c, c->raid->FightStep());
            if (c->raid && c->raid->fighting()) ArmFight(c);
        });
    }

    void ArmRaid(const ConnPtr& c) {
        // A value set by setRaidStepSeconds goes before the file's, 0 included. 0 arms nothing,
        // and the members then move only through raidControl.
        const double seconds = raidStepSeconds >= 0 ? raidStepSeconds : raidConfig.stepSeconds;
        if (seconds <= 0) return;
        c->raidTimer = std::make_shared<asio::steady_timer>(
            context, std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)));
        std::weak_ptr<Connection> weak = c;
        asio::steady_timer* armed = c->raidTimer.get();
        c->raidTimer->async_wait([this, weak, armed](const asio::error_code& ec) {
            const ConnPtr c = weak.lock();
            if (ec || !c || c->raidTimer.get() != armed || !c->raid) return;
            if (std::find(connections.begin(), connections.end(), c) == connections.end()) return;
            SendRaid(c, c->raid->Step());
            // The step may have closed the room, so `raid` is tested again before the next timer
            // is armed.
            if (c->raid) ArmRaid(c);
        });
    }

    // The scripted master invites the player to its room ("invitation" of raid.json).
    void SendRaidInvite(const ConnPtr& c) {
        Writer w;
        w.I32(raidConfig.inviteIndex);
        w.Str(raidConfig.master.nickName);
        w.Str(raidConfig.inviteMessage);
        // HandleRaid accepts a yes only while this is set. A room the player already has stays
        // untouched until then.
        c->raidInvited = true;
        Send(c, RaidRoom::ROOM_INVITE_FRIEND, 0, w.out);
    }

    void StopRaid(const ConnPtr& c) {
        // May run inside a timer's own handler, by way of SendRaid; asio has taken the handler out
        // of the timer by then, so the timer can be destroyed here.
        c->raid.reset();
        if (c->fightTimer) {
            c->fightTimer->cancel();
            c->fightTimer.reset();
        }
        if (c->raidTimer) {
            c->raidTimer->cancel();
            c->raidTimer.reset();
        }
    }

    // ---- the live match ----
    void StartLive(const ConnPtr& c) {
        c->live = std::make_unique<PvpLiveMatch>(pvpLive);
        // With the timer off, the match moves only through PvpControl::Step and the player's own
        // game data.
        if (pvpLiveOnTimer) ArmLive(c);
    }

    void ArmLive(const ConnPtr& c) {
        c->liveTimer = std::make_shared<asio::steady_timer>(
            context, std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(pvpLive.stepSeconds)));
        // The connection holds its timer, so the wait holds the connection weakly.
        std::weak_ptr<Connection> weak = c;
        // The address marks this wait as the current one, as in ArmFight, so a late handler of an
        // ended match does nothing to its successor.
        asio::steady_timer* armed = c->liveTimer.get();
        c->liveTimer->async_wait([this, weak, armed](const asio::error_code& ec) {
            const ConnPtr c = weak.lock();
            if (ec || !c || c->liveTimer.get() != armed || !c->live) return;
            if (std::find(connections.begin(), connections.end(), c) == connections.end()) return;
            StepLive(c);
            // StepLive may have decided the match and removed it; the chain of timers then ends.
            if (c->live) ArmLive(c);
        });
    }

    void StepLive(const ConnPtr& c) {
        if (!c->live) return;
        // The step's data goes out before the decision is looked at, so the client sees the last
        // state ahead of the result.
        Send(c, PVP_MATCH_GAMEDATA, 0, c->live->Step());
        DecideLive(c);
    }

    void DecideLive(const ConnPtr& c) {
        if (!c->live || !c->live->decided()) return;
        // Copied before EndLive destroys the match that holds it.
        const int result = *c->live->decided();
        EndLive(c);
        SendPvpResult(c, result, true);
    }

    void EndLive(const ConnPtr& c) {
        c->live.reset();
        // A further PVP_MATCH_LOADEND starts no match until a new match result has set this again.
        c->pvpHuman = false;
        if (c->liveTimer) {
            c->liveTimer->cancel();
            c->liveTimer.reset();
        }
    }

    // Joins many frames into one buffer, so the client can receive them in one burst. Silence,
    // holding and delay still apply through Write, but the frames are not logged.
    void SendRaw(const ConnPtr& c, std::int32_t kind, const std::vector<Bytes>& bodies) {
        Bytes all;
        for (const Bytes& b : bodies) {
            const Bytes f = FrameOf(kind, 0, b, static_cast<std::int32_t>(b.size()));
            all.insert(all.end(), f.begin(), f.end());
        }
        Write(c, std::move(all), false);
    }

    // ---- scripted players ----
    void Step() {
        bool moved = false;
        for (Scripted& p : players) {
            if (p.script.empty() || p.done) continue;
            const Json& step = p.script[p.next];
            // The index moves on before the step is run. With three steps and no loop it goes 0,
            // 1, 2 and back to 0, which marks the script as done after its third step.
            p.next = (p.next + 1) % p.script.size();
            if (!p.loop && p.next == 0) p.done = true;
            // Guild members speak but never walk the lobby.
            if (!p.guild.empty()) {
                ChatStep(p, step);
                continue;
            }
            if (step.contains("walk") && step["walk"].is_array() && step["walk"].size() == 3) {
                const Json& v = step["walk"];
                const Vec3 to{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
                // A new walk starts where the last one ended. If the goal is the same as before,
                // the old start stays.
                if (to.x != p.avatar.end.x || to.y != p.avatar.end.y || to.z != p.avatar.end.z) p.avatar.start = p.avatar.end;
                p.avatar.end = to;
                // An absent player still moves, but that alone causes no broadcast.
                moved = moved || p.present;
            } else if (step.contains("say") && step["say"].is_string()) {
                if (p.present)
                    SendAll(LOBBY_CHANEL_MESSAGE, ChatRecord(p.userId, 1, p.nickName, step["say"].get<std::string>()),
                            [](const Connection&) { return true; });
            } else if (step.contains("leave")) {
                moved = moved || p.present;
                p.present = false;
            } else if (step.contains("enter")) {
                // Entering while already present changes nothing that the clients see and is not
                // announced.
                moved = moved || !p.present;
                p.present = true;
            }
        }
        // One list covers all the moves of this step, however many players moved.
        if (moved) BroadcastAvatars();
    }

    // The chat steps of a guild member: a channel line, a whisper [nickname, text] to the client of
    // that name, a line to the member's guild, a help request for a stage.
    void ChatStep(const Scripted& p, const Json& step) {
        // The first kind of line found in the step is used and the others are passed over. This
        // one goes to every client logged in, whatever its channel.
        if (step.contains("channel") && step["channel"].is_string()) {
            return SendAll(CHANEL_MESSAGE, ChatRecord(p.userId, 1, p.nickName, step["channel"].get<std::string>()),
                           [](const Connection&) { return true; });
        }
        if (step.contains("guild") && step["guild"].is_string()) {
            const std::string guild = p.guild;
            return SendAll(GUILD_MESSAGE, ChatRecord(p.userId, 1, p.nickName, step["guild"].get<std::string>()),
                           [&guild](const Connection& o) { return o.guild == guild; });
        }
        if (step.contains("whisper") && step["whisper"].is_array() && step["whisper"].size() == 2 &&
            step["whisper"][0].is_string() && step["whisper"][1].is_string()) {
            const std::string to = step["whisper"][0].get<std::string>();
            for (const ConnPtr& o : connections) {
                // Each client logged in under that name gets the whisper, with its own id and
                // language in the body.
                if (!o->loggedIn || o->nickName != to) continue;
                Writer w;
                w.Str(p.nickName);
                w.I32(static_cast<std::int32_t>(p.userId));
                w.I8(1);
                w.Str(to);
                w.I32(static_cast<std::int32_t>(o->user));
                w.I8(o->language);
                w.Str(step["whisper"][1].get<std::string>());
                Send(o, USER_SECRET_TALK, 0, w.out);
            }
            return;
        }
        if (step.contains("support") && step["support"].is_number_integer()) {
            Writer w;
            w.Str(p.nickName);
            w.I32(step["support"].get<std::int32_t>());
            return SendAll(DGN_SUPOORT_REQUEST, w.out, [](const Connection&) { return true; });
        }
    }

    void ArmTimer() {
        // At 0 or less no timer is armed, and the scripts move only through stepPlayers.
        if (stepSeconds <= 0) return;
        stepTimer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(stepSeconds)));
        stepTimer.async_wait([this](const asio::error_code& ec) {
            if (ec) return;
            // The scripts stand still while nobody is logged in, so their first steps are not
            // played to an empty lobby; the timer itself runs on.
            if (std::any_of(connections.begin(), connections.end(), [](const ConnPtr& c) { return c->loggedIn; })) Step();
            ArmTimer();
        });
    }

    std::vector<ConnPtr> Targets(std::int64_t user) const {
        std::vector<ConnPtr> out;
        // User 0 stands for all clients logged in. The result is a copy, so a caller may close
        // connections while going through it.
        for (const ConnPtr& c : connections)
            if (user == 0 ? c->loggedIn : (c->loggedIn && c->user == user)) out.push_back(c);
        return out;
    }
};

SocketServer::SocketServer(std::filesystem::path dataDir) : m_impl(std::make_unique<Impl>()) {
    m_impl->dataDir = std::move(dataDir);
}

SocketServer::~SocketServer() { stop(); }

bool SocketServer::start(int port) {
    Impl& d = *m_impl;
    // A running server refuses a second start and changes nothing.
    if (d.thread.joinable()) return false;
    // All fixtures are read before the thread exists, so this needs no hand-over to it.
    const double fileStep = d.LoadPlayers();
    if (!d.pvpFixed) d.LoadPvp();
    d.LoadRaid();
    // A step time set beforehand, 0 included, goes before the one in the file.
    if (d.stepSeconds < 0) d.stepSeconds = fileStep;
    // A context that was stopped would return from run() at once; this makes it usable for another
    // start.
    d.context.restart();
    d.refusing = false;
    if (!d.Listen(port)) return false;
    // In place before run() begins, so the thread does not end for lack of work.
    d.guard.emplace(asio::make_work_guard(d.context));
    d.ArmTimer();
    d.thread = std::thread([&d] { d.context.run(); });
    return true;
}

void SocketServer::stop() {
    Impl& d = *m_impl;
    if (!d.thread.joinable()) return;
    asio::post(d.context, [&d] {
        asio::error_code ignored;
        d.stepTimer.cancel();
        if (d.acceptor) d.acceptor->close(ignored);
        for (auto& c : d.connections) c->socket.close(ignored);
        d.connections.clear();
    });
    d.guard.reset();
    d.context.stop();
    // The acceptor is destroyed only after the join, when no handler can be using it any more.
    d.thread.join();
    d.acceptor.reset();
}

int SocketServer::port() const { return m_impl->boundPort; }

// Negative values are raised to 0, because a negative step time stands for the file's own.
void SocketServer::setStepSeconds(double seconds) { m_impl->stepSeconds = std::max(0.0, seconds); }

void SocketServer::stepPlayers() {
    m_impl->Run([this] { m_impl->Step(); });
}

bool SocketServer::sendFrame(std::int64_t user, std::int32_t kind, std::int32_t error, std::vector<std::uint8_t> body) {
    // Tells whether anyone logged in was addressed; it stays false when the server is not running,
    // since Run then drops the work.
    bool sent = false;
    m_impl->Run([&] {
        for (const auto& c : m_impl->Targets(user)) {
            m_impl->Send(c, kind, error, body);
            sent = true;
        }
    });
    return sent;
}

std::uint64_t SocketServer::handledCount() const { return m_impl->handled.load(); }

std::vector<SocketFrameLog> SocketServer::frames() const {
    // Returns a copy made under the lock, so the caller can read it while the I/O thread goes on
    // logging.
    std::lock_guard lock(m_impl->logMutex);
    return m_impl->log;
}

void SocketServer::clearFrames() {
    std::lock_guard lock(m_impl->logMutex);
    m_impl->log.clear();
}

void SocketServer::failNextLogin() {
    m_impl->Run([this] { m_impl->failLogin = true; });
}

void SocketServer::fault(SocketFault kind, std::int64_t user, int value) {
    m_impl->Run([&] {
        Impl& d = *m_impl;
        if (kind == SocketFault::Refuse) {
            // Asking for the state already in force does nothing; listening twice on the same port
            // is thus avoided.
            if ((value != 0) == d.refusing) return;
            d.refusing = value != 0;
            if (d.refusing) {
                // Nothing listens: a connect is refused by the system. The connections held go too.
                asio::error_code ignored;
                // Ends the pending accept with an error, which stops the chain in Accept.
                if (d.acceptor) d.acceptor->close(ignored);
                // Goes through a copy, because Close removes each connection from the list itself.
                for (const auto& c : std::vector<Impl::ConnPtr>(d.connections)) d.Close(c);
            } else {
                // Listens on the port bound before, so clients can reconnect to the address they
                // know.
                d.Listen(d.boundPort);
            }
            return;
        }
        std::vector<Impl::ConnPtr> targets;
        // Unlike Targets, user 0 here also takes connections that have not logged in.
        for (const auto& c : d.connections)
            if (user == 0 || c->user == user) targets.push_back(c);
        for (const auto& c : targets) {
            switch (kind) {
                case SocketFault::Drop: d.Close(c); break;
                case SocketFault::Delay: c->delayMs = std::max(0, value); break;
                case SocketFault::Garbage:
                    // The declared length is negative, so the client cannot take it for a body
                    // size. The frame is kept out of the log.
                    d.Write(c, FrameOf(CHANEL_MESSAGE, 0, {0xDE, 0xAD, 0xBE, 0xEF}, -559038737), false);
                    break;
                // Declares 4096 bytes, twice kMaxBody, and carries four.
                case SocketFault::OversizeHeader: d.Write(c, FrameOf(CHANEL_MESSAGE, 0, {1, 2, 3, 4}, 4096), false); break;
                case SocketFault::Split: c->splitNext = true; break;
                case SocketFault::Silence: c->silent = value != 0; break;
                case SocketFault::Refuse: break;
                case SocketFault::Hold:
                    c->holding = value != 0;
                    // On release the held frames go out in the order they were written. They are
                    // passed straight to Queue, so they are neither logged again nor delayed.
                    if (!c->holding)
                        for (Bytes& frame : std::exchange(c->held, {})) d.Queue(c, std::move(frame));
                    break;
            }
        }
    });
}

void SocketServer::setFullChannel(int channel) {
    // Channels add up over several calls and none is removed; CHANEL_MOVE refuses each one listed.
    m_impl->Run([&] { m_impl->fullChannels.push_back(channel); });
}

std::vector<std::int64_t> SocketServer::loggedIn() const {
    std::vector<std::int64_t> out;
    m_impl->Run([&] {
        for (const auto& c : m_impl->connections)
            if (c->loggedIn) out.push_back(c->user);
    });
    return out;
}

int SocketServer::connectionCount() const {
    int n = 0;
    // Counts connections that have not logged in as well, unlike loggedIn().
    m_impl->Run([&] { n = static_cast<int>(m_impl->connections.size()); });
    return n;
}

void SocketServer::flood(std::int64_t user, int frames) {
    m_impl->Run([&] {
        Impl& d = *m_impl;
        // A chat packet of as many lines as fit, and the largest avatar list that fits.
        Writer chat;
        // Holds the place of the line count, which is written in after the loop.
        chat.I32(0);
        std::int32_t lines = 0;
        for (;;) {
            const Bytes one = Impl::ChatRecord(7000 + lines, 1, "Flood" + std::to_string(lines), "a line of flood chat");
            // Each record leaves out its own four-byte count. A line takes 47 bytes, or 48 from
            // the tenth on, so 42 lines fill 2010 bytes and the next one would pass 2048.
            if (chat.out.size() + one.size() - 4 > static_cast<size_t>(kMaxBody)) break;
            chat.out.insert(chat.out.end(), one.begin() + 4, one.end());
            ++lines;
        }
        std::memcpy(chat.out.data(), &lines, 4);
        Writer avatars;
        avatars.I8(0);
        int count = 0;
        for (; count < 255; ++count) {
            Writer r;
            r.I32(8000 + count);
            for (int v : {1, 1, 0, 0, 10}) r.I8(v);
            r.Str("");
            r.V3({1, 2, 3});
            r.V3({4, 5, static_cast<float>(count)});
            // At 37 bytes each, 55 avatars fit, and the body is 2036 bytes long.
            if (avatars.out.size() + r.out.size() > static_cast<size_t>(kMaxBody)) break;
            avatars.out.insert(avatars.out.end(), r.out.begin(), r.out.end());
        }
        avatars.out[0] = static_cast<std::uint8_t>(count);
        Bytes all;
        for (int i = 0; i < frames; ++i) {
            // Chat and avatar bodies take turns, chat first: three frames are chat, avatars, chat.
            const Bytes& body = i % 2 == 0 ? chat.out : avatars.out;
            const Bytes f = FrameOf(i % 2 == 0 ? CHANEL_MESSAGE : GUILD_MEMBER_MOVE, 0, body, static_cast<std::int32_t>(body.size()));
            all.insert(all.end(), f.begin(), f.end());
        }
        for (const auto& c : d.Targets(user)) d.Write(c, all, false);
    });
}

void SocketServer::raidControl(RaidControl control, std::int64_t user) {
    m_impl->Run([&] {
        Impl& d = *m_impl;
        for (const auto& c : d.Targets(user)) {
            // An invitation needs no room, so it comes before the test for one; the other controls
            // skip a player without a room.
            if (control == RaidControl::Invite) {
                d.SendRaidInvite(c);
                continue;
            }
            if (!c->raid) continue;
            switch (control) {
                case RaidControl::Step: d.SendRaid(c, c->raid->Step()); break;
                case RaidControl::Kick: d.SendRaid(c, c->raid->Kick()); break;
                case RaidControl::Unready: d.SendRaid(c, c->raid->Unready()); break;
                case RaidControl::FightStep: d.SendRaid(c, c->raid->FightStep()); break;
                case RaidControl::Lose: d.SendRaid(c, c->raid->Lose()); break;
                // Leave, MoveMaster and Cast return no frames. Their effect shows in the
                // aggregates that follow.
                case RaidControl::Leave: c->raid->Leave(); break;
                case RaidControl::Master: c->raid->MoveMaster(); break;
                case RaidControl::Cast: c->raid->Cast(); break;
                case RaidControl::Invite: break;  // sent above
            }
        }
    });
}

bool SocketServer::setRaidFixture(const std::string& json) {
    const Json j = Json::parse(json, nullptr, false);
    if (!j.is_object()) return false;
    // Run does nothing while the server is stopped, so the line below covers that case directly. A
    // room already open keeps the configuration it was made with.
    m_impl->Run([&] { m_impl->raidConfig = RaidPeerConfig::From(j); });
    if (!m_impl->thread.joinable()) m_impl->raidConfig = RaidPeerConfig::From(j);
    return true;
}

void SocketServer::raidFloodAggregates(std::int64_t user, int bodies) {
    m_impl->Run([&] {
        for (const auto& c : m_impl->Targets(user)) {
            if (!c->raid) continue;
            std::vector<Bytes> all;
            // Stops early when the fight ends. Only GAME_DATA bodies are gathered, because SendRaw
            // puts one kind on all of them.
            for (int i = 0; i < bodies && c->raid->fighting(); ++i)
                for (auto& [kind, body] : c->raid->FightStep())
                    if (kind == RaidRoom::GAME_DATA) all.push_back(std::move(body));
            m_impl->SendRaw(c, RaidRoom::GAME_DATA, all);
        }
    });
}

void SocketServer::setRaidFightOnTimer(bool onTimer) {
    if (!m_impl->thread.joinable()) {
        m_impl->raidFightOnTimer = onTimer;
        return;
    }
    // Looked at when a fight begins, so a fight already running on its timer goes on with it.
    m_impl->Run([&] { m_impl->raidFightOnTimer = onTimer; });
}

void SocketServer::setRaidStepSeconds(double seconds) {
    // Takes effect when the next member timer is armed; a room that runs without a timer does not
    // get one from this.
    m_impl->Run([&] { m_impl->raidStepSeconds = std::max(0.0, seconds); });
    if (!m_impl->thread.joinable()) m_impl->raidStepSeconds = std::max(0.0, seconds);
}

void SocketServer::pvpControl(PvpControl control) {
    m_impl->Run([&] {
        Impl& d = *m_impl;
        switch (control) {
            // This and the next three only leave a mark, which is used up when the matching packet
            // comes.
            case PvpControl::IgnoreNextAiResult: d.pvpIgnoreAiResult = true; break;
            case PvpControl::ResultErrCode: d.pvpNextResult = "errcode"; break;
            case PvpControl::ResultNotJson: d.pvpNextResult = "notjson"; break;
            case PvpControl::LeaveWhileLoading: d.pvpLeaveWhileLoading = true; break;
            case PvpControl::InviteFromFriend:
                for (const auto& c : d.Targets(0)) d.SendPvpInvite(c);
                break;
            case PvpControl::Leave:
                for (const auto& c : d.Targets(0)) {
                    d.EndLive(c);
                    // The opponent left: the player wins, with `con` false. It is sent to every
                    // client logged in, whether or not a live match was running.
                    d.SendPvpResult(c, 1, false);
                }
                break;
            case PvpControl::Step:
                for (const auto& c : d.Targets(0)) d.StepLive(c);
                break;
            case PvpControl::GameDataPastBody:
                for (const auto& c : d.Targets(0)) d.Send(c, PVP_MATCH_GAMEDATA, 0, PvpGameDataBody(2, {1, 2}, 10));
                break;
        }
    });
}

void SocketServer::pvpFloodGameData(std::int64_t user, int bodies) {
    const std::vector<std::uint8_t> full = PvpGameDataBody(kPvpFullBodyUnits, {1, 2, 3});
    m_impl->Run([&] {
        // The lower bound matters: a negative count cast to size_t would ask for a huge vector.
        for (const auto& c : m_impl->Targets(user)) m_impl->SendRaw(c, PVP_MATCH_GAMEDATA, std::vector<Bytes>(size_t(std::max(0, bodies)), full));
    });
}

bool SocketServer::setPvpFixture(const std::string& json) {
    bool ok = false;
    if (!m_impl->thread.joinable()) {
        ok = m_impl->SetPvp(json);
        // Set only for a fixture that was accepted; after a refused one, start still reads
        // pvp.json.
        m_impl->pvpFixed = ok;
        return ok;
    }
    m_impl->Run([&] { ok = m_impl->SetPvp(json); });
    return ok;
}

void SocketServer::setPvpLiveOnTimer(bool onTimer) {
    if (!m_impl->thread.joinable()) {
        m_impl->pvpLiveOnTimer = onTimer;
        return;
    }
    // Looked at when the next live match starts; a match on its timer keeps it.
    m_impl->Run([&] { m_impl->pvpLiveOnTimer = onTimer; });
}

// "0aFF" gives the bytes 10 and 255. An odd length or a character that is no hex digit gives an
// empty result with `ok` false, while an empty text is valid, so only `ok` tells the two apart.
std::vector<std::uint8_t> HexToBytes(const std::string& hex, bool* ok) {
    std::vector<std::uint8_t> out;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    bool good = hex.size() % 2 == 0;
    for (size_t i = 0; good && i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) good = false;
        else out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    if (ok) *ok = good;
    if (!good) out.clear();
    return out;
}

std::string BytesToHex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        // High half first, in lower case: the byte 10 becomes "0a", which HexToBytes reads back as
        // 10.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace testserver
