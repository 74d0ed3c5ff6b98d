/*
 * Plays the server side of a raid room for one player, with the other seats filled from a scripted
 * configuration. Handle takes a client's frame, changes the room and returns the frames to send
 * back. Step lets the scripted members act while the room gathers, and FightStep drives the fight
 * from the first load end until a result. They share the slots, the master index and the room
 * state; the fight keeps its own record, which ReadGameData fills from the player's frames and
 * FightStep merges with the scripted members' damage into one frame.
 */
#include "RaidPeer.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "player/heroes/UnitData.h"

namespace testserver {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Json = nlohmann::ordered_json;

// Appends values as raw bytes in the host's order. The narrow writers cut without a check, so
// U8(300) stores 44. A string goes out as an int32 length and its bytes, with no terminator.
struct Out {
    Bytes b;
    void U8(int v) { b.push_back(static_cast<std::uint8_t>(v)); }
    void U16(int v) { Raw(static_cast<std::uint16_t>(v)); }
    void I32(std::int32_t v) { Raw(v); }
    void I64(std::int64_t v) { Raw(v); }
    void F32(float v) { Raw(v); }
    void Str(const std::string& s) {
        I32(static_cast<std::int32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
    // The argument's own type decides how many bytes go out, which is why direct callers cast to
    // int16_t first.
    template <class T>
    void Raw(T v) {
        std::uint8_t tmp[sizeof(T)];
        std::memcpy(tmp, &v, sizeof(T));
        b.insert(b.end(), tmp, tmp + sizeof(T));
    }
};

// A reader whose failure sticks: after the first read that does not fit, ok stays false and later
// reads give 0 or empty. A caller can read a whole message and test ok once, before it uses the
// values. It holds a reference, so the body must outlive the reader.
struct In {
    const Bytes& b;
    size_t at = 0;
    bool ok = true;
    // Compares n with the bytes left instead of adding it to `at`, so a huge length cannot
    // overflow; `at` never passes the end, which keeps the subtraction valid.
    bool Need(size_t n) {
        if (!ok || b.size() - at < n) ok = false;
        return ok;
    }
    int U8() { return Need(1) ? b[at++] : 0; }
    std::int32_t I32() {
        std::int32_t v = 0;
        if (Need(4)) std::memcpy(&v, b.data() + at, 4), at += 4;
        return v;
    }
    // A negative length fails here instead of turning into a huge size. The check comes before the
    // copy, so no more is allocated than the body holds.
    Bytes Raw(std::int32_t n) {
        if (n < 0 || !Need(static_cast<size_t>(n))) {
            ok = false;
            return {};
        }
        Bytes out(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + n);
        at += static_cast<size_t>(n);
        return out;
    }
    std::string Str() {
        const Bytes raw = Raw(I32());
        return std::string(raw.begin(), raw.end());
    }
    // My hero data: int32 n and n bytes.
    Bytes Hero() { return Raw(I32()); }
};

// Fills a UnitData from the JSON and has it write its own byte form. The result is empty when the
// value is no object or the writing fails, and an empty hero is announced with length 0.
Bytes HeroBytes(const Json& h) {
    if (!h.is_object()) return {};
    auto skills = std::make_shared<std::vector<std::int32_t>>();
    for (const Json& v : h.value("skills", Json::array()))
        if (v.is_number_integer()) skills->push_back(v.get<std::int32_t>());
    const UnitData unit(h.value("id", 1), h.value("evolution", 1), h.value("level", 1), 0, h.value("upgrade", 1), skills, 0,
                        0, 0, nullptr);
    Bytes bytes(static_cast<size_t>(UnitData::get_ByteInfoLength()));
    std::int32_t at = 0;
    if (!unit.GetByteInfo(bytes, at, false)) return {};
    return bytes;
}

RaidPeerConfig::Member MemberFrom(const Json& m) {
    RaidPeerConfig::Member out;
    if (!m.is_object()) return out;
    out.userId = m.value("userId", 0);
    out.nickName = m.value("nickName", std::string());
    out.level = m.value("level", 1);
    out.ai = m.value("ai", false);
    out.chat = m.value("chat", std::string());
    out.dps = m.value("dps", 0);
    if (m.contains("hero")) out.hero = HeroBytes(m["hero"]);
    return out;
}

}  // namespace

RaidPeerConfig RaidPeerConfig::From(const Json& raid) {
    RaidPeerConfig c;
    if (!raid.is_object()) return c;
    const Json boss = raid.value("boss", Json::object());
    c.bossId = boss.value("id", c.bossId);
    c.bossHp = boss.value("hp", c.bossHp);
    c.mapId = boss.value("map", c.mapId);
    c.bossLevel = boss.value("level", c.bossLevel);
    c.bossEvolution = boss.value("evolution", c.bossEvolution);
    c.bossUpgrade = boss.value("upgrade", c.bossUpgrade);
    c.bossEquipGrade = boss.value("equipGrade", c.bossEquipGrade);
    c.bossEquipUpgrade = boss.value("equipUpgrade", c.bossEquipUpgrade);
    size_t i = 0;
    for (const Json& s : boss.value("skills", Json::array())) {
        // A pair's position is the slot that Cast counts up, so a malformed entry ends the list
        // instead of moving later pairs forward.
        if (i >= c.bossSkills.size() || !s.is_array() || s.size() != 2) break;
        c.bossSkills[i++] = {s[0].get<int>(), s[1].get<int>()};
    }
    for (const Json& v : boss.value("skillLevels", Json::array()))
        if (v.is_number_integer()) c.bossSkillLevels.push_back(v.get<int>());
    c.seed = raid.value("seed", c.seed);
    c.master = MemberFrom(raid.value("master", Json::object()));
    for (const Json& m : raid.value("members", Json::array())) c.members.push_back(MemberFrom(m));
    c.stepSeconds = raid.value("stepSeconds", 0.0);
    const Json invitation = raid.value("invitation", Json::object());
    c.inviteIndex = invitation.value("index", c.inviteIndex);
    c.inviteMessage = invitation.value("message", c.inviteMessage);
    const Json fight = raid.value("fight", Json::object());
    c.fightSeconds = fight.value("fightSeconds", c.fightSeconds);
    c.heroHp = fight.value("heroHp", c.heroHp);
    return c;
}

// The lowest empty seat, or -1 in a full room. Seat does not check its index, so callers test this
// first.
int RaidRoom::Free() const {
    for (int i = 0; i < kSlots; ++i)
        if (!m_slots[static_cast<size_t>(i)]) return i;
    return -1;
}

int RaidRoom::Count() const {
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(), [](const auto& s) { return s.has_value(); }));
}

int RaidRoom::PlayerSlot() const {
    for (int i = 0; i < kSlots; ++i)
        if (m_slots[static_cast<size_t>(i)] && m_slots[static_cast<size_t>(i)]->player) return i;
    return -1;
}

bool RaidRoom::Holds(const std::string& nickName) const {
    return std::any_of(m_slots.begin(), m_slots.end(), [&](const auto& s) { return s && s->nickName == nickName; });
}

// Only builds the slot; the caller places it. The player flag is what PlayerSlot looks for, and it
// keeps Step, Unready and the force-out from treating this seat as a scripted one.
RaidRoom::Slot RaidRoom::Player(int level, std::vector<std::uint8_t> hero) const {
    Slot player;
    player.userId = m_playerId;
    player.nickName = m_playerNick;
    player.level = level;
    player.hero = std::move(hero);
    player.player = true;
    return player;
}

// Replaces whatever the slot held. With `ask` set the seat already counts as taken, but it is
// announced without hero data until Step clears the flag.
void RaidRoom::Seat(int slot, const RaidPeerConfig::Member& member, bool ask) {
    Slot s;
    s.userId = member.userId;
    s.nickName = member.nickName;
    s.level = member.level;
    s.ai = member.ai;
    s.ask = ask;
    s.hero = member.hero;
    m_slots[static_cast<size_t>(slot)] = std::move(s);
}

Bytes RaidRoom::Announcement() const {
    Out w;
    w.U8(kSlots);
    w.U8(m_state);
    w.U8(m_master);
    w.I32(m_config.bossId);
    w.I32(m_config.bossHp);
    w.U16(m_config.mapId);
    for (const auto& [index, level] : m_config.bossSkills) {
        w.U16(index);
        w.U8(level);
    }
    w.U8(m_config.bossLevel);
    w.U8(m_config.bossEvolution);
    w.U8(m_config.bossUpgrade);
    w.U8(static_cast<int>(m_config.bossSkillLevels.size()));
    for (int v : m_config.bossSkillLevels) w.U8(v);
    w.I32(m_config.bossEquipGrade);
    w.I64(m_config.bossEquipUpgrade);
    w.U8(kSlots);
    w.U8(m_state == NONE ? 0 : Count());
    for (const auto& slot : m_slots) {
        // An empty slot is this single 0 byte, so slots differ in length and can only be read in
        // order.
        w.U8(slot ? 1 : 0);
        if (!slot) continue;
        w.I32(slot->userId);
        w.U8(slot->ready ? 1 : 0);
        w.U8(slot->ai ? 1 : 0);
        w.U8(slot->level);
        w.Str(slot->nickName);
        w.U8(slot->ask ? 1 : 0);
        // A member still being asked ends at its flag, without even a hero length.
        if (slot->ask) continue;
        w.I32(static_cast<std::int32_t>(slot->hero.size()));
        w.b.insert(w.b.end(), slot->hero.begin(), slot->hero.end());
    }
    w.I32(m_config.seed);
    return w.b;
}

// An empty result means that nothing is sent back. Cases that read a body test it before they
// change the room, so a short one leaves the room as it was.
std::vector<RaidRoom::Frame> RaidRoom::Handle(std::int32_t kind, const Bytes& body) {
    In r{body};
    const int me = PlayerSlot();
    switch (kind) {
        case RAID_SCERET_ROOMCREATE:
        case RAID_ROOMJOIN: {
            const int level = r.U8();
            r.I32();  // the raid row's index
            Bytes hero = r.Hero();
            if (!r.ok) return {};
            m_slots = {};
            // Kept for RAID_INVITE_RESULT, whose body carries no level.
            m_playerLevel = level;
            m_recruiting = false;
            m_nextMember = 0;
            Slot player = Player(level, std::move(hero));
            if (kind == RAID_SCERET_ROOMCREATE) {
                m_state = SECRET_ROOM;
                m_master = 0;
                m_slots[0] = std::move(player);
            } else {
                m_state = GAME_RECRUIT;
                m_master = 0;
                // The scripted master takes seat 0 and the player seat 1. The state is
                // GAME_RECRUIT, yet m_recruiting stays false, so Step seats nobody else in a
                // joined room.
                Seat(0, m_config.master, false);
                m_slots[1] = std::move(player);
            }
            return Room();
        }
        case RAID_INVITE_RESULT: {
            // A yes and my hero data: the scripted master's private room, the player beside it.
            const bool yes = r.U8() != 0;
            Bytes hero = r.Hero();
            if (!r.ok || !yes) return {};
            m_slots = {};
            m_recruiting = false;
            m_nextMember = 0;
            m_state = SECRET_ROOM;
            m_master = 0;
            Seat(0, m_config.master, false);
            m_slots[1] = Player(m_playerLevel, std::move(hero));
            return Room();
        }
        case ROOM_STATE_RECRUIT:
            if (m_state != SECRET_ROOM || me != m_master) return {};
            m_state = GAME_RECRUIT;
            // This flag, together with the state, is what lets Step fill the free seats.
            m_recruiting = true;
            return Room();
        case ROOM_INVITE_FRIEND: {
            const std::string name = r.Str();
            if (!r.ok || me != m_master || Holds(name) || Free() < 0) return {};
            for (const auto& m : m_config.members)
                if (m.nickName == name) {
                    // Seated as asked only; a later Step clears the flag and announces the room
                    // again. A name that is not among the scripted members gets no answer.
                    Seat(Free(), m, true);
                    return Room();
                }
            return {};
        }
        case RAID_READY: {
            const bool ready = r.U8() != 0;
            if (!r.ok || me < 0 || m_state == LOAD_WAIT) return {};
            if (me != m_master) {
                m_slots[static_cast<size_t>(me)]->ready = ready;
                return Room();
            }
            // The master's ready is the start: every other member ready puts the room to loading.
            bool all = ready && Count() > 1;
            for (int i = 0; i < kSlots; ++i)
                if (i != me && m_slots[static_cast<size_t>(i)] && !m_slots[static_cast<size_t>(i)]->ready) all = false;
            // In LOAD_WAIT both Step and Unready return at once, so the seats stay as they are
            // through loading and the fight.
            if (all) m_state = LOAD_WAIT;
            return Room();
        }
        case RAID_HEROCHANGE: {
            Bytes hero = r.Hero();
            if (!r.ok || me < 0) return {};
            m_slots[static_cast<size_t>(me)]->hero = std::move(hero);
            return Room();
        }
        case RAID_ROOM_FORCE_OUT: {
            const std::int32_t user = r.I32();
            if (!r.ok || me != m_master) return {};
            for (auto& slot : m_slots)
                if (slot && !slot->player && slot->userId == user) {
                    slot.reset();
                    return Room();
                }
            return {};
        }
        case ROOM_OUT:
            if (m_state == NONE) return {};
            m_slots = {};
            m_state = NONE;
            // FightStep looks at m_fight.on and not at the room state, so the fight has to be
            // cleared as well.
            m_fight = {};
            return {{ROOM_OUT, {}}};
        case RAID_LOADEND:
            // Every client's load end is answered: the fight starts with the first.
            if (m_state != LOAD_WAIT) return {};
            // A load end repeated during the fight is answered again, but must not wipe the damage
            // and steps already counted.
            if (!m_fight.on) {
                m_fight = {};
                m_fight.on = true;
            }
            return {{GAME_START, {}}};
        case GAME_DATA:
            if (!m_fight.on) return {};
            // Stored without a reply; the data goes out with the next FightStep.
            ReadGameData(body);
            return {};
        case RAID_ROOM_CHATTING: {
            const std::string line = r.Str();
            if (!r.ok || m_state == NONE) return {};
            Out w;
            w.Str(m_playerNick);
            w.Str(line);
            return {{RAID_ROOM_CHATTING, w.b}};
        }
        default: return {};
    }
}

// Performs at most one scripted event a call, in a fixed order: an asked member accepts, a member
// is recruited, a member speaks, a member gets ready. With the player recruiting, two scripted
// members with chat lines and seats for both, six calls seat A, seat B, send A's line, send B's
// line, ready A and ready B; the seventh returns nothing.
std::vector<RaidRoom::Frame> RaidRoom::Step() {
    if (m_state == NONE || m_state == LOAD_WAIT) return {};
    for (auto& slot : m_slots)
        if (slot && slot->ask) {
            slot->ask = false;
            return Room();
        }
    // Members already seated, for example by invitation, are skipped by name. m_nextMember only
    // moves forward here, so a member recruited and then put out is not recruited again until the
    // room is made anew.
    if (m_recruiting && m_state == GAME_RECRUIT && Free() >= 0) {
        while (m_nextMember < m_config.members.size() && Holds(m_config.members[m_nextMember].nickName)) ++m_nextMember;
        if (m_nextMember < m_config.members.size()) {
            Seat(Free(), m_config.members[m_nextMember++], false);
            return Room();
        }
    }
    for (auto& slot : m_slots) {
        if (!slot || slot->player || slot->spoke) continue;
        // Set even when no line is found, so a silent member is looked up once and the loop goes
        // on to the next seat in the same call.
        slot->spoke = true;
        for (const auto& m : m_config.members)
            if (m.nickName == slot->nickName && !m.chat.empty()) {
                Out w;
                w.Str(slot->nickName);
                w.Str(m.chat);
                return {{RAID_ROOM_CHATTING, w.b}};
            }
    }
    for (int i = 0; i < kSlots; ++i) {
        auto& slot = m_slots[static_cast<size_t>(i)];
        // The master is left out, since its ready means the start and is not kept as a seat's
        // state.
        if (!slot || slot->player || slot->ready || i == m_master) continue;
        slot->ready = true;
        return Room();
    }
    return {};
}

// Takes back one ready a call, from the highest seat down, whereas Step gives them from the lowest
// up. A following Step can set it again.
std::vector<RaidRoom::Frame> RaidRoom::Unready() {
    if (m_state == NONE || m_state == LOAD_WAIT) return {};
    for (int i = kSlots - 1; i >= 0; --i) {
        auto& slot = m_slots[static_cast<size_t>(i)];
        if (!slot || slot->player || !slot->ready || i == m_master) continue;
        slot->ready = false;
        return Room();
    }
    return {};
}

// Plays the master putting the player out, so it does nothing when the player is the master.
std::vector<RaidRoom::Frame> RaidRoom::Kick() {
    const int me = PlayerSlot();
    if (m_state == NONE || me < 0 || me == m_master) return {};
    m_slots = {};
    m_state = NONE;
    return {{RAID_ROOM_FORCE_OUT, {}}};
}

// Reads the whole body into locals and stores them only when everything fitted, so a cut body
// cannot leave old and new values mixed.
bool RaidRoom::ReadGameData(const Bytes& body) {
    In r{body};
    Bytes record = r.Raw(r.I32());
    const std::int32_t damage = r.I32();
    const bool master = r.U8() != 0;
    // The master's body has a counted list here. It is read only to reach the boss record behind
    // it, and the loop stops at the first read that fails.
    if (master) {
        const int n = r.U8();
        for (int i = 0; i < n && r.ok; ++i) {
            r.U8();
            r.Raw(r.I32());
            r.I32();
        }
    }
    r.I32();  // the float 0
    Bytes boss = r.Raw(r.I32());
    if (!r.ok) return false;
    const int me = PlayerSlot();
    // The player sends a running total, so it is assigned; FightStep adds to the scripted members'
    // damage instead.
    if (me >= 0) m_fight.damage[static_cast<size_t>(me)] = damage;
    m_fight.playerRecord = std::move(record);
    if (master) m_fight.bossRecord = std::move(boss);
    return true;
}

// Also ends the fight, so later FightStep calls send nothing. Outcome 1 is used when the boss is
// at 0 HP, 2 when time runs out or Lose is called. An empty seat or a member who has gone is a
// single 0 byte.
RaidRoom::Frame RaidRoom::Result(int outcome) {
    m_fight.on = false;
    Out w;
    w.U8(outcome);
    w.U8(kSlots);
    for (int i = 0; i < kSlots; ++i) {
        const bool present = m_slots[static_cast<size_t>(i)].has_value() && !m_fight.gone[static_cast<size_t>(i)];
        w.U8(present ? 1 : 0);
        if (present) w.I32(static_cast<std::int32_t>(m_fight.damage[static_cast<size_t>(i)]));
    }
    return {RAID_RESULT, w.b};
}

std::vector<RaidRoom::Frame> RaidRoom::FightStep() {
    if (!m_fight.on) return {};
    ++m_fight.steps;
    const int me = PlayerSlot();
    std::int64_t total = 0;
    for (int i = 0; i < kSlots; ++i) {
        const auto& slot = m_slots[static_cast<size_t>(i)];
        if (!slot || i == me || m_fight.gone[static_cast<size_t>(i)]) continue;
        // The rate is looked up by nickname among the members, so a scripted master deals damage
        // only if it is listed there too. The fraction is dropped at each step: a product of 2.5
        // adds 2.
        for (const auto& m : m_config.members)
            if (m.nickName == slot->nickName)
                m_fight.damage[static_cast<size_t>(i)] += static_cast<std::int64_t>(m.dps * kFightStepSeconds);
    }
    // Members who have gone still count, as their slots stay filled; without them the boss would
    // regain HP when one leaves.
    for (int i = 0; i < kSlots; ++i)
        if (m_slots[static_cast<size_t>(i)]) total += m_fight.damage[static_cast<size_t>(i)];
    // Worked out anew from the totals each step and held at 0: 1000 HP against 1200 damage gives
    // 0, the value tested for the win below.
    const std::int32_t bossHp = static_cast<std::int32_t>(std::max<std::int64_t>(0, m_config.bossHp - total));
    Out w;
    w.U8(kSlots);
    w.U8(me >= 0 && me == m_master ? 1 : 0);
    // Without a seat the index is -1, which would go out as 255.
    w.U8(std::max(me, 0));
    w.I32(bossHp);
    for (std::uint8_t count : m_fight.skillCounts) w.U8(count);
    // While the player is master its own boss record is sent back, but only at the fixed length of
    // 34. Until one has arrived, the scripted view stands in.
    if (me == m_master && m_fight.bossRecord.size() == 34) {
        w.I32(34);
        w.b.insert(w.b.end(), m_fight.bossRecord.begin(), m_fight.bossRecord.end());
    } else {
        // The scripted master's view: the boss at the centre facing the heroes, idle.
        w.I32(34);
        // Six floats, two int32 and one uint16 fill the announced length: 24 + 8 + 2 = 34.
        for (float v : {0.f, 0.f, 0.f, 0.f, 90.f, 0.f}) w.F32(v);
        w.I32(1);
        w.I32(1);
        w.U16(0);
    }
    for (int i = 0; i < kSlots; ++i) {
        const auto& slot = m_slots[static_cast<size_t>(i)];
        const bool present = slot.has_value() && !m_fight.gone[static_cast<size_t>(i)];
        w.U8(present ? 1 : 0);
        if (!present) continue;
        if (i == me) {
            w.I32(static_cast<std::int32_t>(m_fight.playerRecord.size()));
            w.b.insert(w.b.end(), m_fight.playerRecord.begin(), m_fight.playerRecord.end());
        } else {
            // A member's hero where it stands, idle: HP, position × 10, yaw × 10, states, skill.
            w.I32(16);
            // HP, four int16, two state bytes and the skill make 4 + 8 + 2 + 2 = 16. Slot 0 stands
            // at x -30.0 and slot 3 at 15.0, both at z -40.0 with yaw 270.0.
            w.I32(m_config.heroHp);
            w.Raw(static_cast<std::int16_t>((i - 2) * 150));
            w.Raw(static_cast<std::int16_t>(0));
            w.Raw(static_cast<std::int16_t>(-400));
            w.Raw(static_cast<std::int16_t>(2700));
            w.U8(1);
            w.U8(1);
            w.U16(0);
        }
        w.I32(static_cast<std::int32_t>(m_fight.damage[static_cast<size_t>(i)]));
    }
    std::vector<Frame> out{{GAME_DATA, w.b}};
    // Tested before the time limit, so a kill on the last step is still a win. The result follows
    // the game data, which carries the final HP.
    if (bossHp == 0) out.push_back(Result(1));
    else if (m_fight.steps * kFightStepSeconds >= m_config.fightSeconds) out.push_back(Result(2));
    return out;
}

std::vector<RaidRoom::Frame> RaidRoom::Lose() {
    if (!m_fight.on) return {};
    return {Result(2)};
}

// Raises the counter of the first boss skill with a non-zero index, which the next FightStep
// sends. With no such skill nothing changes.
void RaidRoom::Cast() {
    if (!m_fight.on) return;
    for (int i = 0; i < kSlots; ++i)
        if (m_config.bossSkills[static_cast<size_t>(i)].first != 0) {
            ++m_fight.skillCounts[static_cast<size_t>(i)];
            return;
        }
}

// Marks one member a call, from the lowest seat up. The slot stays filled, but FightStep shows it
// as absent and adds no more damage for it.
void RaidRoom::Leave() {
    const int me = PlayerSlot();
    for (int i = 0; i < kSlots; ++i)
        if (m_slots[static_cast<size_t>(i)] && i != me && !m_fight.gone[static_cast<size_t>(i)]) {
            m_fight.gone[static_cast<size_t>(i)] = true;
            return;
        }
}

// Hands the role to the player, or from the player to the first other filled seat; alone, the
// player keeps it. No frame is returned: the next FightStep carries the new master flag and
// switches the source of the boss record.
void RaidRoom::MoveMaster() {
    const int me = PlayerSlot();
    if (me < 0) return;
    if (me != m_master) {
        m_master = me;
        return;
    }
    for (int i = 0; i < kSlots; ++i)
        if (m_slots[static_cast<size_t>(i)] && i != me) {
            m_master = i;
            return;
        }
}

}  // namespace testserver
