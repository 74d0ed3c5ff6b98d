#pragma once
// The real-time raid room as the local server keeps it for one player: a private room the player
// holds (RAID_SCERET_ROOMCREATE) or an open room held by a scripted master (RAID_ROOMJOIN), the
// scripted members of "server/socket/raid.json" joining, chatting and readying one a step once the
// room is open, and the player's own readiness, hero, kicks, invitations and chat lines; an
// invitation of the scripted master accepted (RAID_INVITE_RESULT yes) seats the player in the
// master's private room.
//
// The wire form is written here by hand, apart from the client's code (little-endian; a string is
// an int32 byte count and UTF-8): the room announcement MATCH_SET_USER, ROOM_OUT, the kick
// RAID_ROOM_FORCE_OUT and the chat lines RAID_ROOM_CHATTING.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace testserver {

struct RaidPeerConfig {
    struct Member {
        std::int32_t userId = 0;
        std::string nickName;
        int level = 1;
        bool ai = false;
        std::vector<std::uint8_t> hero;  // the hero's byte form; empty: none
        std::string chat;
        int dps = 0;  // the member's damage to the boss a second in the fight
    };
    // The boss room.
    std::int32_t bossId = 1, bossHp = 100000, bossEquipGrade = 0;
    std::int64_t bossEquipUpgrade = 0;
    int mapId = 0, bossLevel = 1, bossEvolution = 1, bossUpgrade = 1;
    std::array<std::pair<int, int>, 5> bossSkills{};  // (index, level)
    std::vector<int> bossSkillLevels;
    std::int32_t seed = 0;
    // The scripted master of an open room first, then the members who join.
    Member master;
    std::vector<Member> members;
    double stepSeconds = 0;  // 0: members step only when told
    // The scripted master's invitation: the raid row and the message.
    std::int32_t inviteIndex = 321;
    std::string inviteMessage = "Join my raid!";
    // The fight: its length before the boss wins, the members' heroes' HP.
    double fightSeconds = 60;
    std::int32_t heroHp = 3000;

    // The raid fixture; members left out keep the values above. Heroes are made by the caller.
    static RaidPeerConfig From(const nlohmann::ordered_json& raid);
};

class RaidRoom {
public:
    enum Kind : std::int32_t {
        MATCH_SET_USER = 22, RAID_ROOMJOIN = 23, ROOM_OUT = 24, RAID_LOADEND = 26, ROOM_STATE_RECRUIT = 29,
        ROOM_INVITE_FRIEND = 31, RAID_INVITE_RESULT = 33, RAID_SCERET_ROOMCREATE = 34, RAID_READY = 38, RAID_HEROCHANGE = 39,
        RAID_ROOM_FORCE_OUT = 40, RAID_ROOM_CHATTING = 41, GAME_DATA = 25, GAME_START = 27, RAID_RESULT = 35,
        RAID_BOSS_TARGET = 37,
    };
    // The fight's step: one aggregate every this many seconds.
    static constexpr double kFightStepSeconds = 0.25;
    enum State : int { NONE = 0, GAME_RECRUIT = 1, SECRET_ROOM = 2, LOAD_WAIT = 3 };
    using Frame = std::pair<std::int32_t, std::vector<std::uint8_t>>;
    static constexpr int kSlots = 5;

    RaidRoom(const RaidPeerConfig& config, std::int32_t playerId, std::string playerNick)
        : m_config(config), m_playerId(playerId), m_playerNick(std::move(playerNick)) {}

    // One packet of the player's; the frames to send back. A malformed body gets none.
    std::vector<Frame> Handle(std::int32_t kind, const std::vector<std::uint8_t>& body);
    // One step of the scripted members: an asked member answers, a member joins an open room,
    // says its line, or readies.
    std::vector<Frame> Step();
    // The scripted master removes the player; none when the player holds the room.
    std::vector<Frame> Kick();
    // The last ready scripted member (not the master) takes its ready back; none when no one is
    // ready or the room is loading. A later step readies it again.
    std::vector<Frame> Unready();

    // The player's level for a room the player enters without a join (an accepted invitation).
    void SetPlayerLevel(int level) { m_playerLevel = level; }
    // The fight, once the player's load end has been answered with GAME_START: one aggregate
    // (five slots: the player's relayed record and damage, the members' scripted records and
    // growing damage, the boss HP as its maximum less all damage, the master's boss record);
    // the boss at 0 HP brings the win, the fight's length passed the loss.
    std::vector<Frame> FightStep();
    // The fight is lost at once.
    std::vector<Frame> Lose();
    // The boss casts once: the use count of its first slot holding a skill rises by one, carried
    // by the next aggregates.
    void Cast();
    // A member leaves the fight: reported absent from the next aggregate on.
    void Leave();
    // The master flag moves: from the player to the first other member, or to the player.
    void MoveMaster();
    bool fighting() const { return m_fight.on; }
    // The player's client has relayed its hero: it is in the fight, not still loading it.
    bool relayed() const { return !m_fight.playerRecord.empty(); }

    bool open() const { return m_state != NONE; }
    int state() const { return m_state; }
    std::vector<std::uint8_t> Announcement() const;

private:
    struct Slot {
        std::int32_t userId = 0;
        std::string nickName;
        int level = 1;
        bool ai = false, ready = false, ask = false, spoke = false;
        std::vector<std::uint8_t> hero;
        bool player = false;
    };
    int Free() const;
    int Count() const;
    int PlayerSlot() const;
    bool Holds(const std::string& nickName) const;
    void Seat(int slot, const RaidPeerConfig::Member& member, bool ask);
    Slot Player(int level, std::vector<std::uint8_t> hero) const;
    std::vector<Frame> Room() const { return {{MATCH_SET_USER, Announcement()}}; }
    // The player's relay; false when it is malformed.
    bool ReadGameData(const std::vector<std::uint8_t>& body);
    Frame Result(int outcome);

    struct Fight {
        bool on = false;
        int steps = 0;
        std::array<std::int64_t, kSlots> damage{};
        std::array<bool, kSlots> gone{};
        std::array<std::uint8_t, kSlots> skillCounts{};  // the boss's use count of each skill slot
        std::vector<std::uint8_t> playerRecord;  // the player's hero record as relayed
        std::vector<std::uint8_t> bossRecord;    // the player's boss record, when it is master
    };
    Fight m_fight;

    const RaidPeerConfig m_config;
    const std::int32_t m_playerId;
    const std::string m_playerNick;
    int m_playerLevel = 1;
    int m_state = NONE;
    int m_master = 0;
    bool m_recruiting = false;
    size_t m_nextMember = 0;
    std::array<std::optional<Slot>, kSlots> m_slots{};
};

}  // namespace testserver
