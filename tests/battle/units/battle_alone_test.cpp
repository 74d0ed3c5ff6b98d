// A battle on its own: five fixture heroes against five fixture monsters on the flat fixture
// arena, with nobody deciding for them. The battle stands in its fighting state with no result
// and its frame does what the battle flow's frame does for the units (the regeneration tick each
// full second, the aura pass every half second, heroes, then monsters) until every unit of one
// side is a tomb stone. The trace of the fight must come out the same from the same seed and
// clock, whatever the presentation draws.
#include "UnitBuildFixture.h"

#include "battle/units/BattleTrace.h"
#include "engine/Clock.h"
#include "engine/Random.h"

namespace {

constexpr int32_t kHeroRows[] = {1, 2, 3, 5, 7};
constexpr int32_t kMonsterRows[] = {128, 129, 130, 131, 132};
// A fight of these units is over in well under this.
constexpr int kMaxFrames = 30 * 60 * 20;
constexpr int32_t kMonsterKeyBase = 100;

struct Outcome {
    uint64_t hash = 0;
    int64_t lines = 0;
    int frames = 0;
    int heroTombs = 0, monsterTombs = 0;
    int32_t heroCount = 0, monsterCount = 0;  // the battle's live counts at the end
    bool over = false;
};

class BattleAlone : public UnitBuildFixture {
protected:
    void TearDown() override {
        BattleTrace::instance().Stop();
        eng::Clock::instance().useWallClock();
        UnitBuildFixture::TearDown();
    }

    // One fight in a fresh world.
    Outcome Fight(int64_t startTicks, int32_t presentationSeed) {
        TearDown();
        SetUp();
        std::vector<UnitData*> records;
        for (int32_t id : kHeroRows) records.push_back(MakeRecord(id));
        for (int32_t id : kMonsterRows) records.push_back(MakeRecord(id));
        EXPECT_TRUE(LoadPool(records));

        eng::Clock::instance().setStepped(eng::DateTime(startTicks));
        eng::Random::instance().InitState(int32_t(uint32_t(eng::Clock::instance().nowTicks())));
        eng::Random::presentation().InitState(presentationSeed);

        BattleManager& battle = BattleManager::instance();
        battle.battleState = BattleState::Battle;
        battle.battleResult = BattleResult::None;
        battle.battleRound = BattleRound::Round1;
        CastleManager& castle = CastleManager::instance();
        UnitManager& units = UnitManager::instance();
        for (int i = 0; i < 5; ++i) {
            ComponentController* h = units.make_HeroUnit(records[std::size_t(i)], castle.getHeroStartPos(BattleRound::Round1, i),
                                                         castle.getMonsterStartPos(BattleRound::Round1, 3), i, false, false);
            ComponentController* m = units.make_MonUnit(records[std::size_t(5 + i)],
                                                        castle.getMonsterStartPos(BattleRound::Round1, i),
                                                        castle.getHeroStartPos(BattleRound::Round1, 1), i, false, false);
            EXPECT_TRUE(h && m) << i;
            if (!h || !m) return {};
            h->set_netUnitKey(1 + i);
            m->set_netUnitKey(kMonsterKeyBase + 1 + i);
            // The fixture models' normal attacks are skill records whose deliveries the fixture has
            // no resources for; here they strike directly, as a plain attack does.
            for (ComponentController* u : {h, m})
                if (AttackData* atk = u->get_NormalAttackData()) atk->skillID = 0;
        }
        battle.m_nMyTeamCount = 5;
        battle.m_nEnemyTeamCount = 5;

        BattleTrace::instance().Start();
        Outcome out;
        float regen = 0.f, aura = 0.f;
        auto tombs = [](const UnitManager::UnitList& list) {
            int n = 0;
            for (const auto& u : list) n += u->get_AIState() == AIState::TombStone ? 1 : 0;
            return n;
        };
        for (out.frames = 0; out.frames < kMaxFrames; ++out.frames) {
            eng::Engine::instance().Step(kStep);
            regen += kStep;
            if (regen >= 1.f) {
                regen -= 1.f;
                units.Set_HpPerSec();
            }
            aura -= kStep;
            if (aura <= 0.f) {
                aura += battle.m_fAuraCheckTime;
                units.Update_Aura();
            }
            units.Update_Hero();
            units.Update_Monster();
            out.heroTombs = tombs(units.heroUnitList);
            out.monsterTombs = tombs(units.monUnitList);
            if (out.heroTombs == 5 || out.monsterTombs == 5) {
                out.over = true;
                break;
            }
        }
        BattleTrace::instance().Stop();
        out.hash = BattleTrace::instance().hash();
        out.lines = BattleTrace::instance().lines();
        out.heroCount = battle.m_nMyTeamCount;
        out.monsterCount = battle.m_nEnemyTeamCount;
        return out;
    }
};

TEST_F(BattleAlone, FiveAgainstFiveFightUntilOneSideIsAllTombstonesTheSameWayEveryTime) {
    const int64_t start = 639'000'000'000'000'000;
    const Outcome a = Fight(start, 1);
    ASSERT_TRUE(a.over) << "no side fell within " << a.frames << " frames (" << a.heroTombs << " heroes, "
                        << a.monsterTombs << " monsters down)";
    // Every death reached the battle's counts through the tombstone step.
    EXPECT_EQ(a.heroCount, 5 - a.heroTombs);
    EXPECT_EQ(a.monsterCount, 5 - a.monsterTombs);
    EXPECT_TRUE(a.heroCount == 0 || a.monsterCount == 0);
    EXPECT_GT(a.lines, 100);

    const Outcome again = Fight(start, 1);
    EXPECT_EQ(again.hash, a.hash);
    EXPECT_EQ(again.lines, a.lines);
    EXPECT_EQ(again.frames, a.frames);
    // Presentation draws (damage-number placement) change no decision.
    const Outcome shown = Fight(start, 987654321);
    EXPECT_EQ(shown.hash, a.hash);
    EXPECT_EQ(shown.frames, a.frames);
    // Another clock seeds the shared rolls otherwise: another fight.
    const Outcome later = Fight(start + 7 * eng::TimeSpan::TicksPerSecond + 1234567, 1);
    EXPECT_NE(later.hash, a.hash);
}

}  // namespace
