#pragma once
// The human opponent of a live three-tower match, as the local server plays it: every step (a
// quarter second of the fight) it writes the game data its side would send (its three towers as
// keys 1 to 3, its heroes as keys 4 to 6 walking their lanes from their entry on and then
// attacking the player's side tower from the lane's end, and what it does
// to the player's side tower as an enemy-info record), and it reads the player's game data: the
// player's own units (their HP) and the player's view of the opponent's. The player wins when that
// view has the opponent's main tower at 0 HP and loses when its own main tower is at 0; when the
// fight's seconds run out the side with more towers standing wins, the same count a draw.
//
// The wire form is written here by hand, apart from the client's code: int32 body length, byte H,
// H unit records of 37 bytes, byte E, E enemy-info records of 12 bytes (HP, key, damage).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace testserver {

struct PvpLiveConfig {
    static constexpr int kTowers = 3, kHeroes = 3;
    struct Point {
        float x = 0, z = 0;
    };
    struct Lane {
        Point from, to;
    };
    std::array<Point, kTowers> towers{};
    std::array<int, kTowers> towerHp{5000, 3000, 3000};
    std::array<Lane, kHeroes> lanes{};
    // Where the sender's unit root stands in the world: the records carry positions under it
    // (the client keeps its units under its interface root), the points above are the world's.
    Point unitRoot{};
    int heroHp = 1500;
    double laneSeconds = 20;   // a hero walks its lane in this long
    double entrySeconds = 20;  // hero i enters i × this after the start
    int sideTowerHit = 40;     // HP taken from the player's side tower (key 2) a step
    double fightSeconds = 180;
    double stepSeconds = 0.25;

    // The "live" object of the PvP fixture; members left out keep the values above.
    static PvpLiveConfig From(const nlohmann::ordered_json& live);
};

class PvpLiveMatch {
public:
    static constexpr int kUnitRecord = 37, kInfoRecord = 12, kMaxBody = 2048;
    enum Result { Lost = 0, Won = 1, Draw = 2 };

    explicit PvpLiveMatch(const PvpLiveConfig& config) : m_config(config) {}

    // One step of the fight: the body of the opponent's next game data.
    std::vector<std::uint8_t> Step();
    // The player's game data; false (nothing taken) when its counts run past the body.
    bool Read(const std::vector<std::uint8_t>& body);
    // The player's result once decided (it stays decided).
    std::optional<Result> decided() const { return m_decided; }
    double seconds() const { return double(m_steps) * m_config.stepSeconds; }
    int steps() const { return m_steps; }
    // The HP the player reported for its own unit of that key, and its view of the opponent's.
    std::optional<int> playerHp(int key) const;
    std::optional<int> viewedHp(int key) const;

private:
    const PvpLiveConfig m_config;
    int m_steps = 0;
    std::array<std::optional<int>, 8> m_playerHp{};  // by key 1 to 7
    std::array<std::optional<int>, 8> m_viewedHp{};
    int m_sideTowerSent = -1;  // the side tower's HP last sent
    int m_damage = 0;          // the total the opponent's side has dealt
    std::optional<Result> m_decided;
};

// A game-data body of `units` records (keys cycling over `keys`) and no enemy-info record; its
// count byte says `declared` when given (a count that runs past the body).
std::vector<std::uint8_t> PvpGameDataBody(int units, const std::vector<int>& keys, std::optional<int> declared = {});
// The most unit records a body holds.
constexpr int kPvpFullBodyUnits = (PvpLiveMatch::kMaxBody - 4 - 2) / PvpLiveMatch::kUnitRecord;

}  // namespace testserver
