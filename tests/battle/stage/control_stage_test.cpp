// Stage 2-40 played on its own from the battle's load state: five heroes with plain attacks whose
// round-start skills taunt every enemy onto the tank, stun every enemy and raise the party's attack,
// against four monsters (one proof against stuns) and a tower that slows every hero. Nobody decides
// for the units; the battle flow runs every frame until its result. With the round-start skills the
// party wins; with the same rows turned into skills that do nothing it loses. The trace of a battle
// comes out the same from the same seed and clock, whatever the presentation draws.
#include "battle/stage/PlayedStage.h"

#include "app/TimeManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/CrowdControl.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TempDir.h"

namespace {
using S = BattleState;

constexpr int32_t kStage = 168;  // 2-40
const std::vector<int32_t> kParty = {48, 49, 52, 53, 69};
constexpr int32_t kTank = 48;
// The rows of the round-start skills that taunt, stun and raise attack and attack speed.
constexpr int32_t kRoundStartRows[] = {48 * 16 + 1, 49 * 16 + 1, 52 * 16 + 1, 69 * 16 + 3};
constexpr int32_t kStunProof = 150;
constexpr int32_t kTower = 780;
constexpr int kMaxFrames = 30 * 240;
constexpr int kLookFrame = 5;

struct Outcome : StageOutcome {
    // Seen a few frames into the fight.
    int stunned = 0, taunted = 0, tauntedOntoTank = 0, attackRaised = 0, slowed = 0;
    bool stunProofStunned = false;
    float attackBonusSeconds = 0.f;  // hero 69's passive: the attack bonus under control
};

class ControlStage : public PlayedStage {
protected:
    void SetUp() override {
        PlayedStage::SetUp();
        // Level 30 opens three skill slots; skill level 100 lands every round-start line.
        SeatParty(kParty, 30, {100, 100, 100, 100, 100, 100, 0});
    }

    Outcome Play(bool roundStartSkills, int32_t presentationSeed) {
        TearDown();
        SetUp();
        if (!roundStartSkills) SilenceSkillRows(kRoundStartRows);
        Outcome out;
        int fightFrames = 0;
        static_cast<StageOutcome&>(out) = PlayToEnd({
            .stage = kStage,
            .party = kParty,
            .clock = eng::DateTime(639'000'000'000'000'000),
            .seed = 7,
            .presentationSeed = uint32_t(presentationSeed),
            // A control joins its unit at the end of the unit's frame: look a few frames in.
            .afterFrame = [&](int) { if (BM().battleState == S::Battle && ++fightFrames == kLookFrame) Look(out); },
            .maxFrames = kMaxFrames,
        });
        return out;
    }

    // What the round start left on the units.
    static void Look(Outcome& out) {
        for (const auto& m : Units().monUnitList) {
            const int32_t id = m->get_UnitTable()->tableID;
            if (id == kTower) continue;
            const bool stunned = m->check_Component(ComponentType::StunComponent);
            out.stunned += stunned ? 1 : 0;
            if (id == kStunProof) out.stunProofStunned = stunned;
            if (m->isAngry()) {
                ++out.taunted;
                if (m->get_TargetUnit() && m->get_TargetUnit()->get_UnitTable()->tableID == kTank) ++out.tauntedOntoTank;
            }
        }
        for (const auto& h : Units().heroUnitList) {
            if (h->get_UnitTable()->tableID == 69) out.attackBonusSeconds = h->get_UnitData(StatType::BuffAdAtkMaxTime);
            const BuffController* buffs = h->buffController();
            if (!buffs) continue;
            bool raised = false, slowed = false;
            for (const BuffData& e : buffs->m_BuffList) {
                raised |= e.m_BuffSkillType == BuffSkillType::Buff_AdUp;
                slowed |= e.m_BuffSkillType == BuffSkillType::Debuff_MoveSpeedDown && e.m_BuffType == BuffType::Tower;
            }
            out.attackRaised += raised ? 1 : 0;
            out.slowed += slowed ? 1 : 0;
        }
    }
};

TEST_F(ControlStage, TheRoundStartSkillsWinAStageThePlainPartyLosesTheSameWayEveryTime) {
    const Outcome won = Play(true, 1);
    ASSERT_EQ(won.end, S::Clear) << "after " << won.frames << " frames, " << won.heroesStanding << " heroes standing";
    // The round start: every enemy but the stun-proof one stunned, all taunted onto the tank, the
    // party's attack raised, every hero slowed by the tower.
    EXPECT_EQ(won.stunned, 3);
    EXPECT_FALSE(won.stunProofStunned);
    EXPECT_EQ(won.taunted, 4);
    EXPECT_EQ(won.tauntedOntoTank, 4);
    EXPECT_EQ(won.attackRaised, 5);
    EXPECT_EQ(won.slowed, 5);
    EXPECT_FLOAT_EQ(won.attackBonusSeconds, 5.f);
    EXPECT_GT(won.heroesStanding, 0);

    const Outcome plain = Play(false, 1);
    EXPECT_EQ(plain.end, S::Lose) << "after " << plain.frames << " frames, " << plain.heroesStanding << " heroes standing";
    EXPECT_EQ(plain.stunned, 0);
    EXPECT_EQ(plain.taunted, 0);
    EXPECT_EQ(plain.attackRaised, 0);
    EXPECT_EQ(plain.slowed, 5);

    ExpectSameRun(won, [&](uint32_t seed) { return Play(true, int32_t(seed)); }, 1, 424242);
}

}  // namespace
