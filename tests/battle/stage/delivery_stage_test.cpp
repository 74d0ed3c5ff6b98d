// Stage 2-41 played on its own from the battle's load state: five heroes whose normal attacks fly
// as straight shots, with a bouncing chain heal, a bombardment whose bombs burst as one-shot areas
// and a beating quake zone, against three monsters, a boss with a sweeping beam and frame-timed
// blows, and a tower whose breaker stands between the heroes and the enemy healer. Nobody decides
// for the units. With their deliveries the heroes win; with the heroes' resources swapped for the
// base delivery, which reaches nobody, they lose. The trace shows every delivery made, every unit
// it reached and its release; it repeats from the same seed and clock, whatever the presentation
// draws.
#include "battle/stage/PlayedStage.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "app/TimeManager.h"
#include "battle/units/BattleTrace.h"
#include "engine/Bundles.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TempDir.h"

namespace {
using S = BattleState;

constexpr int32_t kStage = 169;  // 2-41
const std::vector<int32_t> kParty = {80, 81, 82, 83, 84};
constexpr int32_t kHealer = 80, kBombardier = 81, kQuaker = 82, kBehindShooter = 83;
constexpr int32_t kEnemyHealer = 160, kEnemyTank = 161, kBoss = 270, kTower = 781;
constexpr int32_t kChainHeal = kHealer * 16 + 1, kBombard = kBombardier * 16 + 1, kQuake = kQuaker * 16 + 1;
constexpr int32_t kBeam = kBoss * 16 + 1, kBlows = kBoss * 16 + 2;
// The heroes' delivery resources.
constexpr const char* kHeroResources[] = {"Bolt", "MendChain", "Bombard", "Quake"};
constexpr int kMaxFrames = 30 * 200;

// One trace line split into its kind and numbers.
struct Line {
    std::string kind;
    std::vector<int64_t> n;
    int frame = 0;  // of the battle's loop
};

struct Delivery {
    int64_t skill = 0;
    int32_t caster = 0;           // table id
    int made = 0, released = -1;  // line indexes
    int madeFrame = 0;
    std::vector<std::pair<int32_t, int>> reached;  // (table id, line index)
    std::vector<int> reachedFrames;
    bool reseeded = false;
};

struct Played : StageOutcome {
    std::vector<Line> seen;  // the trace's lines
    std::map<int64_t, int32_t> tableOf;  // trace key -> table id
    std::map<int64_t, Delivery> deliveries;
    std::map<int32_t, int> deathAt;  // table id -> line index

    int32_t table(int64_t key) const {
        const auto it = tableOf.find(key);
        return it == tableOf.end() ? -1 : it->second;
    }
    void Digest() {
        // Each unit's spawn line gives its key; the table ids are one of each here.
        for (const Line& l : seen)
            if (l.kind == "spawn" && l.n.size() == 3) {
                EXPECT_TRUE(tableOf.emplace(l.n[0], int32_t(l.n[1])).second) << "key " << l.n[0] << " spawned twice";
            }
        for (int i = 0; i < int(seen.size()); ++i) {
            const Line& l = seen[size_t(i)];
            if (l.kind == "skill+" && l.n.size() == 3) {
                Delivery& d = deliveries[l.n[0]];
                d.skill = l.n[1];
                d.caster = table(l.n[2]);
                d.made = i;
                d.madeFrame = l.frame;
            } else if (l.kind == "skill>" && l.n.size() == 3) {
                deliveries[l.n[0]].reached.emplace_back(table(l.n[1]), i);
                deliveries[l.n[0]].reachedFrames.push_back(l.frame);
            } else if (l.kind == "skill-" && l.n.size() == 1) {
                deliveries[l.n[0]].released = i;
            } else if (l.kind == "reseed" && l.n.size() == 2) {
                deliveries[l.n[0]].reseeded = true;
            } else if (l.kind == "death" && l.n.size() == 1) {
                deathAt.emplace(table(l.n[0]), i);
            }
        }
    }
};

class DeliveryStage : public PlayedStage {
protected:
    void SetUp() override {
        PlayedStage::SetUp();
        UseFixtureResources();
    }

    // One play of the stage in a fresh world, to its result or the frame budget.
    Played Play(bool baseDeliveries, int32_t presentationSeed = 7) {
        RenewWorld();
        // Level 30 opens the skill slot each hero's delivery skill sits in.
        SeatParty(kParty, 30, {1, 1, 1, 1, 1, 1, 0});
        if (baseDeliveries) UseBaseDelivery(kHeroResources);

        Played out;
        int frame = 0;
        static_cast<StageOutcome&>(out) = PlayToEnd({
            .stage = kStage,
            .party = kParty,
            .clock = eng::DateTime(639'100'000'000'000'000),
            .seed = 41,
            .presentationSeed = uint32_t(presentationSeed),
            .sink =
                [&](std::string_view text) {
                    Line l;
                    std::istringstream in{std::string(text)};
                    in >> l.kind;
                    l.frame = frame;
                    for (int64_t v; in >> v;) l.n.push_back(v);
                    out.seen.push_back(std::move(l));
                },
            .beforeFrame = [&](int f) { frame = f; },
            .maxFrames = kMaxFrames,
        });
        out.Digest();
        return out;
    }
};

bool IsHero(int32_t id) { return std::find(kParty.begin(), kParty.end(), id) != kParty.end(); }

std::vector<const Delivery*> Of(const Played& p, int64_t skill) {
    std::vector<const Delivery*> out;
    for (const auto& [id, d] : p.deliveries)
        if (d.skill == skill) out.push_back(&d);
    return out;
}

int Reached(const std::vector<const Delivery*>& ds) {
    int n = 0;
    for (const Delivery* d : ds) n += int(d->reached.size());
    return n;
}

// The most times one delivery reached one unit.
int MostOnOne(const std::vector<const Delivery*>& ds) {
    int most = 0;
    for (const Delivery* d : ds) {
        std::map<int32_t, int> per;
        for (auto [unit, at] : d->reached) most = std::max(most, ++per[unit]);
    }
    return most;
}

TEST_F(DeliveryStage, ThePartyWinsByItsDeliveriesAndLosesWhenTheyReachNobody) {
    const Played won = Play(false);
    ASSERT_EQ(won.end, S::Clear) << won.frames << " frames, " << won.heroesStanding << " heroes standing";
    EXPECT_EQ(won.deathAt.size(), 5u) << "every enemy falls";
    for (const auto& [unit, at] : won.deathAt) EXPECT_FALSE(IsHero(unit)) << unit;

    // Every hero's normal attack is a straight shot that reaches one unit at most, an enemy.
    for (int32_t hero : kParty) {
        const auto shots = Of(won, hero * 16);
        ASSERT_FALSE(shots.empty()) << hero;
        EXPECT_GT(Reached(shots), 0) << hero;
        for (const Delivery* d : shots) {
            EXPECT_EQ(d->caster, hero);
            EXPECT_LE(d->reached.size(), 1u) << hero;
            for (auto [unit, at] : d->reached) EXPECT_FALSE(IsHero(unit)) << hero << " reached " << unit;
            EXPECT_GE(d->released, 0) << "every shot goes back to its pool";
        }
    }

    // The tower's breaker: while the tower stands, the shots aimed at the healer behind it are made
    // and go without reaching anyone, and nothing reaches the healer; once it has fallen they do.
    ASSERT_TRUE(won.deathAt.count(kTower));
    const int towerFell = won.deathAt.at(kTower);
    int brokenBefore = 0, reachedAfter = 0;
    for (const Delivery* d : Of(won, kBehindShooter * 16)) {
        // One still in flight when the tower falls flies on to the healer.
        if (d->released >= 0 && d->released < towerFell) {
            ++brokenBefore;
            EXPECT_TRUE(d->reached.empty()) << "a shot through the standing tower's breaker reached unit "
                                            << d->reached.front().first;
        }
        for (auto [unit, at] : d->reached) reachedAfter += at > towerFell && unit == kEnemyHealer ? 1 : 0;
    }
    EXPECT_GE(brokenBefore, 2);
    EXPECT_GT(reachedAfter, 0);
    for (const auto& [id, d] : won.deliveries)
        for (auto [unit, at] : d.reached)
            if (unit == kEnemyHealer) {
                EXPECT_GT(at, towerFell) << "delivery " << id << " of skill " << d.skill;
            }

    // The chain heal starts on its caster and bounces to two more of the party, each once.
    const auto heals = Of(won, kChainHeal);
    ASSERT_FALSE(heals.empty());
    int fullChains = 0;
    for (const Delivery* d : heals) {
        if (d->reached.empty()) continue;
        EXPECT_EQ(d->reached.front().first, kHealer);
        EXPECT_LE(d->reached.size(), 3u);
        std::set<int32_t> healed;
        for (auto [unit, at] : d->reached) {
            EXPECT_TRUE(IsHero(unit)) << unit;
            healed.insert(unit);
        }
        EXPECT_EQ(healed.size(), d->reached.size()) << "a unit healed twice by one chain";
        fullChains += d->reached.size() == 3 ? 1 : 0;
    }
    EXPECT_GT(fullChains, 0);

    // The bombardment (reseeded from its cast) reaches nobody itself; its bombs burst where they
    // land and the bursts reach the enemy tank they fall around.
    const auto bombard = Of(won, kBombard);
    int casts = 0, bursts = 0;
    for (const Delivery* d : bombard) {
        if (d->reseeded) {
            ++casts;
            EXPECT_TRUE(d->reached.empty());
            continue;
        }
        for (auto [unit, at] : d->reached) {
            EXPECT_FALSE(IsHero(unit)) << unit;
            bursts += unit == kEnemyTank ? 1 : 0;
        }
    }
    EXPECT_GT(casts, 0);
    EXPECT_GE(bursts, 2);
    // Each cast throws two bombs and each bomb bursts once: no more follow-ups than four a cast.
    EXPECT_LE(int(bombard.size()) - casts, 4 * casts);

    // The quake beats on the enemies in it every half second for the 2 s of its line's time value
    // (not the 5 s of its resource): four beats at most on one unit; it reaches enemies only.
    const auto quakes = Of(won, kQuake);
    EXPECT_EQ(MostOnOne(quakes), 4);
    for (const Delivery* d : quakes) {
        std::map<int32_t, int> lastBeat;
        for (std::size_t k = 0; k < d->reached.size(); ++k) {
            const int32_t unit = d->reached[k].first;
            EXPECT_FALSE(IsHero(unit)) << unit;
            if (auto it = lastBeat.find(unit); it != lastBeat.end()) {
                const float apart = float(d->reachedFrames[k] - it->second) * kStep;
                EXPECT_GE(apart, 0.5f - 1e-4f);
                EXPECT_LT(apart, 0.5f + 2 * kStep);
            }
            lastBeat[unit] = d->reachedFrames[k];
        }
    }

    // The boss's beam sweeps over more than one hero in a cast; its blows strike one hero at three
    // frames of one cast.
    int widest = 0;
    for (const Delivery* d : Of(won, kBeam)) {
        // The unit it points at first is hit at once.
        if (!d->reachedFrames.empty()) {
            EXPECT_LE(d->reachedFrames.front() - d->madeFrame, 1);
        }
        std::set<int32_t> swept;
        for (auto [unit, at] : d->reached) {
            EXPECT_TRUE(IsHero(unit)) << unit;
            swept.insert(unit);
        }
        widest = std::max(widest, int(swept.size()));
    }
    EXPECT_GE(widest, 2);
    EXPECT_EQ(MostOnOne(Of(won, kBlows)), 3);
    // The blows come at frames 6, 12 and 18 of the cast: 0.2 s apart, one frame each.
    int timedCasts = 0;
    for (const Delivery* d : Of(won, kBlows)) {
        if (d->reachedFrames.size() != 3) continue;
        ++timedCasts;
        EXPECT_EQ(d->reachedFrames[1] - d->reachedFrames[0], 6);
        EXPECT_EQ(d->reachedFrames[2] - d->reachedFrames[1], 6);
    }
    EXPECT_GT(timedCasts, 0);
    // Every delivery of the battle went back to its pool by the result.
    for (const auto& [id, d] : won.deliveries) EXPECT_GE(d.released, 0) << "delivery " << id << " of skill " << d.skill;

    // The same party with the base delivery in place of its own: its attacks and skills are still
    // made but reach nobody, no enemy falls and the party loses; the boss's reach as before.
    const Played base = Play(true);
    EXPECT_EQ(base.end, S::Lose) << base.frames << " frames";
    for (int32_t hero : kParty)
        for (const auto& [id, d] : base.deliveries)
            if (d.caster == hero) {
                EXPECT_TRUE(d.reached.empty()) << "delivery " << id << " of hero " << hero;
            }
    for (int32_t skill : {kChainHeal, kBombard, kQuake, kBehindShooter * 16})
        EXPECT_FALSE(Of(base, skill).empty()) << skill;
    for (const auto& [unit, at] : base.deathAt) EXPECT_TRUE(IsHero(unit)) << unit;
    EXPECT_EQ(base.heroesStanding, 0) << "the loss comes from the enemies, not the clock";
    EXPECT_GT(Reached(Of(base, kBeam)), 0);
    EXPECT_GT(Reached(Of(base, kBlows)), 0);
}

TEST_F(DeliveryStage, ARerunAndARunWithAnotherPresentationSeedGiveTheSameTrace) {
    const Played first = Play(false, 7);
    EXPECT_EQ(first.end, S::Clear);
    ExpectSameRun(first, [&](uint32_t seed) { return Play(false, int32_t(seed)); }, 7, 99);
}

}  // namespace
