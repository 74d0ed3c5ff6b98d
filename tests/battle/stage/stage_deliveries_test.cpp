// A stage decided by its deliveries: the fixture party plays stage 69 headless from its load state
// with nobody felling anyone. The units' attacks travel by the delivery resources the client ships
// (testdata/res/Effect/UnitSkill); with every one of them swapped for the base delivery, which
// reaches nobody, the same party runs out of time. The trace of a run repeats from the same seed
// and clock, whatever the presentation draws.
#include "battle/stage/PlayedStage.h"

#include "app/TimeManager.h"
#include "battle/skills/BaseSkillControl.h"
#include "battle/skills/SkillManager.h"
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

constexpr const char* kAttackEffects[] = {"Slash", "Arrow", "MagicBolt"};

struct Played : StageOutcome {
    int64_t hits = 0;        // deliveries that reached a unit
    int64_t made = 0;        // deliveries made
    int liveAtEnd = 0;       // deliveries still flying when the result came
    int liveAfterRelease = 0;
};

std::vector<int> Numbers(const std::vector<S>& route) {
    std::vector<int> out;
    for (S s : route) out.push_back(static_cast<int>(s));
    return out;
}

int LiveDeliveries() {
    int n = 0;
    for (const auto& ref : SkillManager::instance().m_aSkillList)
        if (const BaseSkillControl* d = ref.get(); d && !d->isDestroy() && d->object()->activeSelf()) ++n;
    return n;
}

class StageDeliveries : public PlayedStage {
protected:
    void SetUp() override {
        PlayedStage::SetUp();
        UseFixtureResources();
    }

    // One play of the stage in a fresh world, to its result or the frame budget.
    Played Play(bool baseDeliveries, int32_t presentationSeed = 7) {
        RenewWorld();
        SeatParty({1, 2, 3, 5, 7}, kHeroLevel);
        if (baseDeliveries) UseBaseDelivery(kAttackEffects);

        Played out;
        static_cast<StageOutcome&>(out) = PlayToEnd({
            .stage = 69,
            .party = {1, 2, 3, 5, 7},
            .clock = eng::DateTime(638000000000000000LL),
            .seed = 1234,
            .presentationSeed = uint32_t(presentationSeed),
            .sink =
                [&](std::string_view line) {
                    if (line.rfind("skill> ", 0) == 0) ++out.hits;
                    if (line.rfind("skill+ ", 0) == 0) ++out.made;
                },
            .maxFrames = kMaxFrames,
        });
        out.liveAtEnd = LiveDeliveries();
        BM().set_BattleState(S::ReleaseBattle);
        Frame();
        out.liveAfterRelease = LiveDeliveries();
        return out;
    }

    static constexpr int kMaxFrames = 30 * 60 * 12;
    static constexpr int32_t kHeroLevel = 30;
};

}  // namespace

TEST_F(StageDeliveries, ThePartyWinsByItsDeliveriesAndLosesWhenTheyReachNobody) {
    const Played real = Play(false);
    EXPECT_EQ(real.end, S::Clear) << real.frames << " frames, " << real.hits << " hits";
    EXPECT_GT(real.hits, 0);
    // Three rounds: each won round waits for its result and moves on, the third round's boss
    // enters through its own effect, and the last win plays the win effect before the clear.
    const std::vector<int> cleared = {1, 2, 3, 4, 5, 6, 7, 9, 12, 3, 4, 5, 6, 7, 9, 12, 3, 11, 4, 5, 6, 7, 10, 9, 14};
    EXPECT_EQ(Numbers(real.route), cleared);
    EXPECT_EQ(real.liveAfterRelease, 0) << real.liveAtEnd << " were flying at the result";
    const Played base = Play(true);
    EXPECT_EQ(base.end, S::Lose) << base.frames << " frames";
    ASSERT_GE(base.route.size(), 2u);
    EXPECT_EQ(base.route[base.route.size() - 2], S::WaitResult);
    EXPECT_EQ(base.hits, 0);
    // The base delivery never lets go of itself: the release takes every one of them.
    EXPECT_GT(base.liveAtEnd, 0);
    EXPECT_EQ(base.liveAfterRelease, 0);
    EXPECT_GT(base.made, 0) << "the attacks still make their deliveries";
}

TEST_F(StageDeliveries, ARerunAndARunWithAnotherPresentationSeedGiveTheSameTrace) {
    const Played first = Play(false, 7);
    ExpectSameRun(first, [&](uint32_t seed) { return Play(false, int32_t(seed)); }, 7, 99);
}
