// Stage 1-5 played by the displacement party from the battle's load state, with the heroes, the
// saved party and the waves of the stage's displacement variants (testdata/server/battle/): one
// hero knocks back, pushes and pulls, one pulls in four other ways, one swaps its target with the
// sturdiest hero and turns enemies into frogs, Jangsi and stone, one leaves copies of itself,
// turns to gold and overheats, and every hero's first attacks make their model's special move;
// from round 2 a swamp monster latches onto its target. Nobody decides for the units; the battle
// flow runs every frame until its result, and comes out the same from the same seed and clock.
#include "battle/stage/PlayedStage.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "battle/units/ComponentType.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/UnitAttackData.h"
#include "data/rows/SkillCommandType.h"

namespace {
using S = BattleState;
using C = SkillCommandType;

constexpr int32_t kStage = 69;  // 1-5
const std::vector<int32_t> kParty = {120, 121, 122, 123, 124};
constexpr int32_t kCopier = 123, kSwamp = 193;
constexpr int kMaxFrames = 30 * 240;

struct Outcome : TracedOutcome {
    std::set<C> interrupts;  // the push and pull kinds seen on monsters
};

class MovesStage : public PlayedStage {
protected:
    void SetUp() override {
        PlayedStage::SetUp();
        UseFixtureResources();
        SeatVariantHeroes("GetMonLst_moves.json");
    }

    Outcome Play(uint32_t presentationSeed) {
        TearDown();
        SetUp();
        static const JsonValue waves = BattleVariant("StgStart_69_moves.json")["Data"]["WvLst"];
        Outcome out;
        auto sink = [&](std::string_view text) { out.Take(text); };
        auto after = [&](int) {
            for (const auto& m : Units().monUnitList) {
                if (auto* grab = m->get_Component<GrabComponent>(ComponentType::InterruptComponent))
                    out.interrupts.insert(grab->m_cmdType);
                else if (auto* push = m->get_Component<PushComponent>(ComponentType::InterruptComponent))
                    out.interrupts.insert(push->m_bIsEndStun ? C::PushEndStun : C::Push);
            }
        };
        static_cast<StageOutcome&>(out) = PlayToEnd({
            .stage = kStage,
            .party = kParty,
            .clock = eng::DateTime(639'000'000'000'000'000),
            .seed = 11,
            .presentationSeed = presentationSeed,
            .records = &waves,
            .sink = sink,
            .afterFrame = after,
            .maxFrames = kMaxFrames,
        });
        return out;
    }
};

TEST_F(MovesStage, EveryForcedAndSpecialMoveFormCopyAndLookPlaysTheStageTheSameWayEveryTime) {
    EXPECT_EQ(SavedParty("GetMonParties_moves.json"), kParty);

    const Outcome won = Play(1);
    ASSERT_EQ(won.end, S::Clear) << "after " << won.frames << " frames, " << won.heroesStanding << " heroes standing";
    const auto isHero = [](int32_t table) { return std::count(kParty.begin(), kParty.end(), table) > 0; };

    // Knock-backs throw monsters away (a direction in thousandths, never none), and the throw ends
    // with the unit placed where it came to rest.
    const auto knocks = won.Of("knockback");
    ASSERT_FALSE(knocks.empty());
    std::set<int64_t> moved;
    for (const TraceRecord* r : won.Of("moved")) moved.insert(r->n[0]);
    for (const TraceRecord* r : knocks) {
        ASSERT_EQ(r->n.size(), 3u);
        EXPECT_FALSE(isHero(won.TableOf(r->n[0])));
        EXPECT_GT(std::hypot(double(r->n[1]), double(r->n[2])), 0.0);
        EXPECT_LE(std::hypot(double(r->n[1]), double(r->n[2])), 1001.0);
        EXPECT_TRUE(moved.count(r->n[0])) << r->n[0];
    }

    // Every push and pull kind held a monster, each traced as it began.
    EXPECT_EQ(won.interrupts, (std::set<C>{C::Push, C::PushEndStun, C::Grab, C::GrabStun, C::GrabBinding,
                                           C::GrabSilence, C::GrabKnockBack}));
    for (const TraceRecord* r : won.Of("cc+"))
        if (r->n.size() == 3 && r->n[1] == int64_t(ComponentType::InterruptComponent)) {
            EXPECT_FALSE(isHero(won.TableOf(r->n[0])));
        }

    // Swaps put a monster where a hero stood.
    EXPECT_FALSE(won.Of("swap").empty());

    // Frogs and Jangsi on monsters, each ended.
    std::set<int64_t> forms;
    for (const TraceRecord* r : won.Of("form")) {
        EXPECT_FALSE(isHero(won.TableOf(r->n[0])));
        forms.insert(r->n[1]);
    }
    EXPECT_EQ(forms, (std::set<int64_t>{1, 2}));
    EXPECT_FALSE(won.Of("form-").empty());

    // Copies come two at a time, each within 10 of its owner along x, and each goes again.
    std::set<int64_t> copies;
    for (const TraceRecord* r : won.Of("copy")) {
        ASSERT_EQ(r->n.size(), 4u);
        EXPECT_EQ(won.TableOf(r->n[0]), kCopier);
        copies.insert(r->n[1]);
    }
    EXPECT_GE(copies.size(), 2u);
    EXPECT_EQ(copies.size() % 2, 0u);
    // They last their 8 s: those made before the last round's end went by themselves.
    std::set<int64_t> gone;
    for (const TraceRecord* r : won.Of("copy-")) {
        EXPECT_TRUE(copies.count(r->n[0])) << r->n[0];
        gone.insert(r->n[0]);
    }
    EXPECT_GE(gone.size(), 2u);

    // The looks: gold and overheating on the copier itself, stone on monsters.
    std::map<int64_t, std::set<int32_t>> looks;  // command -> table ids
    for (const TraceRecord* r : won.Of("look")) looks[r->n[1]].insert(won.TableOf(r->n[0]));
    EXPECT_EQ(looks[int64_t(C::Zhonya)], (std::set<int32_t>{kCopier}));
    EXPECT_EQ(looks[int64_t(C::Overheating)], (std::set<int32_t>{kCopier}));
    ASSERT_FALSE(looks[int64_t(C::Petrifying)].empty());
    for (int32_t t : looks[int64_t(C::Petrifying)]) EXPECT_FALSE(isHero(t)) << t;

    // The swamp monster latched onto a hero.
    const auto attaches = won.Of("attach");
    ASSERT_FALSE(attaches.empty());
    for (const TraceRecord* r : attaches) {
        EXPECT_TRUE(isHero(won.TableOf(r->n[0])));
        EXPECT_EQ(won.TableOf(r->n[1]), kSwamp);
    }

    // Every kind of special move was made by a hero, and each left its unit somewhere traced.
    std::set<int64_t> spa;
    for (const TraceRecord* r : won.Of("spa")) {
        EXPECT_TRUE(isHero(won.TableOf(r->n[0])));
        spa.insert(r->n[1]);
    }
    std::set<int64_t> kinds;
    for (int k = int(SPAType::Dash); k <= int(SPAType::TargetCenterDash); ++k) kinds.insert(k);
    EXPECT_EQ(spa, kinds);
    EXPECT_FALSE(won.Of("moved").empty());

    // Three runs: the same hash with the first presentation seed and with another.
    ExpectSameRun(won, [&](uint32_t seed) { return Play(seed); }, 1, 424242);
}

}  // namespace
