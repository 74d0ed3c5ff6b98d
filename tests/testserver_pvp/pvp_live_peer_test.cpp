// The local server's human opponent of a live three-tower match, read back with the client's own
// record readers: what its game data says step by step (towers, heroes entering on their lanes,
// the hit on the player's side tower), and how it decides from the player's game data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "PvpLive.h"
#include "battle/units/RaidPacketData.h"
#include "net/NetPacket.h"

namespace {

using testserver::PvpLiveConfig;
using testserver::PvpLiveMatch;

PvpLiveConfig Config() {
    return PvpLiveConfig::From(nlohmann::ordered_json::parse(R"({
        "towers": [{"at": [0, 24], "hp": 5000}, {"at": [-8, 16], "hp": 3000}, {"at": [8, 16], "hp": 3000}],
        "lanes": [{"from": [0, 20], "to": [0, 4]}, {"from": [-8, 14], "to": [-8, 0]}, {"from": [8, 14], "to": [8, 0]}],
        "heroHp": 1500, "laneSeconds": 16, "entrySeconds": 20, "sideTowerHit": 15, "fightSeconds": 60})"));
}

struct Read {
    std::vector<PvpPacketData> units;
    std::vector<PvpEnemyInfoPacket> infos;
    bool ok = true;
};

// A game data body as the client reads it.
Read Decode(const std::vector<uint8_t>& body) {
    Read out;
    int32_t at = 0, rest = 0;
    out.ok = NETPACKET::OutPutVariable(body, at, rest) && size_t(rest) + 4 == body.size();
    uint8_t n = 0;
    out.ok = out.ok && NETPACKET::OutPutVariable(body, at, n);
    for (int i = 0; out.ok && i < n; ++i) out.units.emplace_back(body, at, &out.ok);
    out.ok = out.ok && NETPACKET::OutPutVariable(body, at, n);
    for (int i = 0; out.ok && i < n; ++i) out.infos.emplace_back(body, at, &out.ok);
    out.ok = out.ok && size_t(at) == body.size();
    return out;
}

// The player's game data: its own units' HP by key, then its view of the opponent's.
std::vector<uint8_t> PlayerBody(const std::vector<std::pair<int, int>>& mine, const std::vector<std::pair<int, int>>& seen) {
    std::vector<uint8_t> body(2048);
    int32_t at = 4;
    body[size_t(at++)] = uint8_t(mine.size());
    for (auto [key, hp] : mine) {
        PvpPacketData r;
        r.m_nUniqueID = key;
        r.m_nCurrentHp = hp;
        EXPECT_TRUE(r.getPvpByteData(body, at));
    }
    body[size_t(at++)] = uint8_t(seen.size());
    for (auto [key, hp] : seen) EXPECT_TRUE(PvpEnemyInfoPacket(key, hp, 0).getPvpByteData(body, at));
    body.resize(size_t(at));
    const int32_t rest = at - 4;
    int32_t zero = 0;
    NETPACKET::InPutByte(body, zero, rest);
    return body;
}

std::vector<int> Keys(const Read& r) {
    std::vector<int> keys;
    for (const auto& u : r.units) keys.push_back(u.m_nUniqueID);
    return keys;
}

TEST(PvpLivePeer, ItsGameDataHasTheTowersAndTheHeroesOnTheirLanesFromTheirEntry) {
    PvpLiveMatch match(Config());
    Read first = Decode(match.Step());
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(Keys(first), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(first.units[0].m_nCurrentHp, 5000);
    EXPECT_FLOAT_EQ(first.units[0].m_localPosition.z, 24.f);
    EXPECT_EQ(first.units[3].m_nCurrentHp, 1500);
    // Nothing is hit before the player has said what its towers hold.
    EXPECT_TRUE(first.infos.empty());
    // At 8 s the first hero is half way down its lane, walking toward the player (yaw 180).
    Read at8;
    while (match.seconds() < 8.0) at8 = Decode(match.Step());
    EXPECT_FLOAT_EQ(at8.units[3].m_localPosition.z, 12.f);
    EXPECT_FLOAT_EQ(at8.units[3].m_localEulerAngles.y, 180.f);
    EXPECT_EQ(at8.units[3].m_AniState, AniState::RUN);
    EXPECT_EQ(at8.units[3].m_AiState, AIState::MOVE);
    EXPECT_EQ(at8.units[3].m_nTargetUniqueID, 0);
    EXPECT_EQ(at8.units[0].m_AiState, AIState::IDLE);
    // Positions travel under the sender's unit root.
    PvpLiveConfig rooted = Config();
    rooted.unitRoot = {-2000.f, 10.f};
    PvpLiveMatch moved(rooted);
    const Read under = Decode(moved.Step());
    ASSERT_TRUE(under.ok);
    EXPECT_FLOAT_EQ(under.units[0].m_localPosition.x, 2000.f);
    EXPECT_FLOAT_EQ(under.units[0].m_localPosition.z, 14.f);
    // The second hero enters at 20 s, the third at 40 s; the first has reached its lane's end and
    // attacks the player's side tower (key 2, of the sender's enemy team 0) from there.
    struct Case {
        double seconds;
        std::vector<int> keys;
    };
    for (const Case& c : {Case{19.75, {1, 2, 3, 4}}, Case{20.0, {1, 2, 3, 4, 5}}, Case{40.0, {1, 2, 3, 4, 5, 6}}}) {
        Read r;
        while (match.seconds() < c.seconds) r = Decode(match.Step());
        EXPECT_EQ(Keys(r), c.keys) << c.seconds;
        EXPECT_FLOAT_EQ(r.units[3].m_localPosition.z, 4.f);
        EXPECT_EQ(r.units[3].m_AniState, AniState::ATTACK);
        EXPECT_EQ(r.units[3].m_AiState, AIState::ATTACK);
        EXPECT_EQ(r.units[3].m_nTargetUniqueID, 2);
        EXPECT_EQ(r.units[3].m_nTargetUnitTargetTeam, 0);
    }
    // A hero the player has brought to 0 HP lies fallen from the next step on.
    ASSERT_TRUE(match.Read(PlayerBody({}, {{4, 0}})));
    const Read fallen = Decode(match.Step());
    ASSERT_TRUE(fallen.ok);
    EXPECT_EQ(fallen.units[3].m_AiState, AIState::TombStone);
    EXPECT_EQ(fallen.units[3].m_nCurrentHp, 0);
    EXPECT_EQ(fallen.units[3].m_nTargetUniqueID, 0);
    EXPECT_EQ(fallen.units[4].m_AiState, AIState::ATTACK);
}

TEST(PvpLivePeer, ItTakesHpFromThePlayersSideTowerAsThePlayerReportsIt) {
    PvpLiveMatch match(Config());
    ASSERT_TRUE(match.Read(PlayerBody({{1, 6000}, {2, 3000}, {3, 3000}}, {})));
    struct Case {
        std::optional<int> reported;  // the player's next report of its side tower
        int hp, damage;               // what the opponent's next step says of it
    };
    const Case cases[] = {
        {std::nullopt, 2985, 15},
        {std::nullopt, 2970, 30},  // no new report: from what it sent
        {2980, 2955, 45},          // a report above that: still from what it sent
        {2000, 1985, 60},          // the player's lower HP wins
        {10, 0, 70},               // never below 0
    };
    for (const Case& c : cases) {
        if (c.reported) ASSERT_TRUE(match.Read(PlayerBody({{2, *c.reported}}, {})));
        const Read r = Decode(match.Step());
        ASSERT_EQ(r.infos.size(), 1u);
        EXPECT_EQ(r.infos[0].uniqueID, 2);
        EXPECT_EQ(r.infos[0].currentHp, c.hp);
        EXPECT_EQ(r.infos[0].totalDmg, c.damage);
    }
    // A fallen side tower is hit no more.
    ASSERT_TRUE(match.Read(PlayerBody({{2, 0}}, {})));
    EXPECT_TRUE(Decode(match.Step()).infos.empty());
}

TEST(PvpLivePeer, TheMainTowersOrTheTowersStandingAtTheEndDecide) {
    using R = PvpLiveMatch::Result;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> mine, seen;
        bool toTheEnd;
        std::optional<R> result;
    };
    const Case cases[] = {
        {"the opponent's main tower at 0", {{1, 100}}, {{2, 0}, {3, 0}, {1, 0}}, false, R::Won},
        {"the player's main tower at 0", {{1, 0}}, {{1, 10}}, false, R::Lost},
        {"both standing", {{1, 100}}, {{1, 10}}, false, std::nullopt},
        {"at the end, more of the player's", {{1, 9}, {2, 9}, {3, 9}}, {{1, 9}, {2, 0}}, true, R::Won},
        {"at the end, more of the opponent's", {{1, 9}, {2, 0}, {3, 0}}, {{1, 9}}, true, R::Lost},
        {"at the end, as many", {{1, 9}, {2, 0}}, {{1, 9}, {3, 0}}, true, R::Draw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PvpLiveMatch match(Config());
        ASSERT_TRUE(match.Read(PlayerBody(c.mine, c.seen)));
        if (c.toTheEnd) {
            while (match.seconds() < 59.75) match.Step();
            EXPECT_FALSE(match.decided());
            match.Step();
        }
        EXPECT_EQ(match.decided(), c.result);
    }
}

TEST(PvpLivePeer, ABodyWhoseCountsRunPastItIsRefusedWhole) {
    PvpLiveMatch match(Config());
    std::vector<uint8_t> body = PlayerBody({{1, 0}, {2, 700}}, {{1, 0}});
    for (size_t cut : {size_t(4), size_t(5 + 37), body.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(match.Read(std::vector<uint8_t>(body.begin(), body.begin() + std::ptrdiff_t(cut))));
        EXPECT_FALSE(match.playerHp(2));
        EXPECT_FALSE(match.decided());
    }
    // The server's own control body: ten records announced, two written.
    const Read past = Decode(testserver::PvpGameDataBody(2, {1, 2}, 10));
    EXPECT_FALSE(past.ok);
    const Read full = Decode(testserver::PvpGameDataBody(testserver::kPvpFullBodyUnits, {1, 2, 3}));
    ASSERT_TRUE(full.ok);
    EXPECT_EQ(full.units.size(), 55u);
    EXPECT_EQ(full.units[54].m_nUniqueID, 1);
    EXPECT_LE(testserver::PvpGameDataBody(testserver::kPvpFullBodyUnits, {1}).size(), 2048u);
}

}  // namespace
