#pragma once
// The local server's socket endpoint on 127.0.0.1: the game's frame format (12-byte header, bodies
// of at most 2,048 bytes), the login, keep-alive, chat, guild, whisper, shout, channel, help-request
// and draw-notice packets, the lobby avatars of every logged-in client, and scripted players from
// "server/socket/players.json" that step on a timer or one step per call, and the three-tower
// PvP peer ("server/socket/pvp.json"): a computer opponent, a human one in a live match (see
// PvpLive.h), and the friend "Haneul"; the raid room peer ("server/socket/raid.json", see
// RaidPeer.h). Everything runs on one
// thread of its own; the calls below are thread-safe.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testserver {

struct SocketFrameLog {
    int connection = 0;        // 1, 2, ... in accept order
    std::int64_t user = 0;     // the user id of its login; 0 before
    bool fromClient = true;    // false: a frame the server sent
    std::int32_t kind = 0;
    std::int32_t error = 0;
    std::vector<std::uint8_t> body;
};

enum class SocketFault {
    Drop,            // the client's connection is closed
    Delay,           // every frame to the client waits `value` ms (0 ends it)
    Garbage,         // a frame whose header declares a negative length
    OversizeHeader,  // a header declaring a 4,096-byte body
    Split,           // the next frame to the client is written in two parts, 20 ms apart
    Silence,         // the connection stays open; nothing is answered or sent (value 0 ends it)
    Refuse,          // new connections are refused (value 0 takes them again)
    Hold,            // frames to the client are kept, in order, until value 0 sends them all
};

class SocketServer {
public:
    explicit SocketServer(std::filesystem::path dataDir);
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    bool start(int port = 0);
    void stop();
    int port() const;

    // Seconds between two steps of the scripted players while a client is logged in; 0 steps them
    // only on stepPlayers(). The players file's "stepSeconds" until set; takes effect at start.
    void setStepSeconds(double seconds);
    // One step of every scripted player's script (each loops).
    void stepPlayers();

    // A frame to the client logged in as `user` (0: every logged-in client); false when none.
    bool sendFrame(std::int64_t user, std::int32_t kind, std::int32_t error, std::vector<std::uint8_t> body);
    // The frames in both directions, oldest first.
    std::vector<SocketFrameLog> frames() const;
    // Frames from clients read and answered (their answers logged) so far, on every connection.
    std::uint64_t handledCount() const;
    void clearFrames();
    // The next login is answered with error code 1.
    void failNextLogin();
    // `user` 0: every connection (Refuse is the listener's).
    void fault(SocketFault kind, std::int64_t user = 0, int value = 1);
    // Channels whose change is refused with error code 3.
    void setFullChannel(int channel);
    // Logged-in clients' user ids, in login order.
    std::vector<std::int64_t> loggedIn() const;
    int connectionCount() const;
    // The three-tower PvP peer ("server/socket/pvp.json"): what it does next instead of its script.
    enum class PvpControl {
        IgnoreNextAiResult,  // the next PVP_AIGAME_RESULT goes unanswered
        ResultErrCode,       // the next game result carries "ErrCode"
        ResultNotJson,       // the next game result is not JSON
        LeaveWhileLoading,   // the next match is followed at once by a result with "Con" false
        InviteFromFriend,    // at once: the friend peer invites every logged-in player to a friend match
        Leave,               // at once: the opponent leaves (a result with "Con" false)
        Step,                // at once: one step of every live match (its next game data)
        GameDataPastBody,    // at once: a game data body whose unit count runs past its records
    };
    void pvpControl(PvpControl control);
    // The PvP fixture in place of "server/socket/pvp.json" (for a match against a human: the
    // opponent's "ai" false, its "live" lanes and towers); false when it is not a JSON object.
    bool setPvpFixture(const std::string& json);
    // A live match steps on its own timer (0.25 s), or only on PvpControl::Step.
    void setPvpLiveOnTimer(bool onTimer);
    // Full game data bodies (55 unit records of the opponent's towers) sent at once.
    void pvpFloodGameData(std::int64_t user, int bodies);

    // The raid room peer (`user` 0: every logged-in player): one step of the scripted members of
    // every open room, the scripted master removing the player or inviting the player to its room
    // (a yes brings that room), the last ready member taking its ready back, one aggregate of a
    // fight, the fight lost at once, a member leaving the fight, the master flag moved, the boss
    // casting once.
    enum class RaidControl { Step, Kick, Invite, Unready, FightStep, Lose, Leave, Master, Cast };
    void raidControl(RaidControl control, std::int64_t user = 0);
    // A fight sends its aggregate on its own timer (0.25 s), or only on RaidControl::FightStep.
    void setRaidFightOnTimer(bool onTimer);
    // The raid fixture in place of "server/socket/raid.json", for rooms opened later; false when
    // it is not a JSON object.
    bool setRaidFixture(const std::string& json);
    // The next aggregates of every fight of the player's, sent at once (a fight that ends stops them).
    void raidFloodAggregates(std::int64_t user, int bodies);
    // Seconds between two steps of the raid members; 0 steps them only on RaidControl::Step.
    // The raid file's "stepSeconds" until set; takes effect for rooms opened later.
    void setRaidStepSeconds(double seconds);

    // Frames sent at once for a benchmark: alternately a full chat packet and the largest avatar
    // list that fits a frame.
    void flood(std::int64_t user, int frames);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

std::vector<std::uint8_t> HexToBytes(const std::string& hex, bool* ok = nullptr);
std::string BytesToHex(const std::vector<std::uint8_t>& bytes);

}  // namespace testserver
