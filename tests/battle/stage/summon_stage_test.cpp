// Stage 1-7 (the trap stage) played by the summon party from the battle's load state, with the
// heroes, the saved party and the waves of the stage's summon variants (testdata/server/battle/):
// the round-1 boss summons husks, one at its target's point and one for 15 s, plants time bombs and
// keeps a satellite; the map's two traps fire among the heroes, one behind a warning; hero 125
// raises a fallen hero. Nobody decides for the units; the battle flow runs every frame until its
// result, and comes out the same from the same seed and clock.
#include "battle/stage/PlayedStage.h"

#include <set>

namespace {
using S = BattleState;

constexpr int32_t kStage = 71;  // 1-7, the trap flag set
const std::vector<int32_t> kParty = {111, 112, 110, 113, 125};
constexpr int32_t kBoss = 292, kHusk = 180, kBriefHusk = 181;
constexpr int kMaxFrames = 30 * 240;

class SummonStage : public PlayedStage {
protected:
    void SetUp() override {
        PlayedStage::SetUp();
        UseFixtureResources();
        SeatVariantHeroes("GetMonLst_summon.json");
    }

    TracedOutcome Play(uint32_t presentationSeed) {
        TearDown();
        SetUp();
        static const JsonValue waves = BattleVariant("StgStart_71_summon.json")["Data"]["WvLst"];
        TracedOutcome out;
        int frame = 0;
        auto sink = [&](std::string_view text) { out.Take(text, frame); };
        // The stage and its map; its monsters are the variant's (the shared account holds no start
        // reply of this stage).
        auto select = [] {
            GameData::SelectStage = StageData(kStage);
            const StageTableData* row = TableDataManager::instance().get_StageTableData(kStage);
            ASSERT_NE(row, nullptr);
            CastleManager::instance().LoadMap(row->mapID());
            ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return CastleManager::instance().isMapInfo(); }, 30, kStep));
        };
        static_cast<StageOutcome&>(out) = PlayStage({
            .stage = kStage,
            .party = kParty,
            .clock = eng::DateTime(639'000'000'000'000'000),
            .seed = 11,
            .presentationSeed = presentationSeed,
            .records = &waves,
            .sink = sink,
            .afterFrame = [&](int f) { frame = f + 1; },
            .maxFrames = kMaxFrames,
            .select = select,
        });
        return out;
    }
};

TEST_F(SummonStage, TrapsSummonsBodiesAndARevivalPlayTheStageTheSameWayEveryTime) {
    EXPECT_EQ(SavedParty("GetMonParties_summon.json"), kParty);
    const TracedOutcome won = Play(1);
    ASSERT_EQ(won.end, S::Clear) << "after " << won.frames << " frames, " << won.heroesStanding << " heroes standing, "
                                 << won.route.size() << " states, the last " << int(won.route.back());

    // Both traps fire; only the second warns, and always before it fires.
    const auto fires = won.Of("trap: fire"), warns = won.Of("trap: warn");
    std::set<int64_t> fired, warned;
    for (const TraceRecord* r : fires) fired.insert(r->n.at(0));
    for (const TraceRecord* r : warns) warned.insert(r->n.at(0));
    EXPECT_EQ(fired, (std::set<int64_t>{0, 1}));
    EXPECT_EQ(warned, (std::set<int64_t>{1}));
    ASSERT_FALSE(warns.empty());
    ASSERT_FALSE(fires.empty());
    const auto firstFire = std::find_if(fires.begin(), fires.end(), [](const TraceRecord* r) { return r->n[0] == 1; });
    ASSERT_NE(firstFire, fires.end());
    EXPECT_LT(warns.front()->frame, (*firstFire)->frame);

    // The boss's summons: husks of both kinds, each under its own key.
    std::set<int32_t> summoned;
    std::set<int64_t> keys;
    for (const TraceRecord* r : won.Of("summon:")) {
        ASSERT_EQ(r->n.size(), 3u);
        EXPECT_EQ(won.TableOf(r->n[0]), kBoss);
        summoned.insert(int32_t(r->n[1]));
        EXPECT_TRUE(keys.insert(r->n[2]).second) << r->n[2];
    }
    EXPECT_EQ(summoned, (std::set<int32_t>{kHusk, kBriefHusk}));

    // A fallen hero came back with 30 %.
    const auto revived = won.Of("revive:");
    ASSERT_FALSE(revived.empty());
    for (const TraceRecord* r : revived) {
        EXPECT_NE(std::find(kParty.begin(), kParty.end(), won.TableOf(r->n[0])), kParty.end());
        EXPECT_EQ(r->n[1], 30);
    }

    // Three runs: the same hash with the first presentation seed and with another.
    ExpectSameRun(won, [&](uint32_t seed) { return Play(seed); }, 1, 424242);
}

}  // namespace
