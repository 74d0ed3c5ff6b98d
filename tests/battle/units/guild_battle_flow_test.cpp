// The guild battle's own steps on real units: both lines' formation, the front-line places, the
// bench entering where a unit fell, what the HUD is told, and the end report's answers.
#include "UnitBuildFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/units/AniState.h"
#include "battle/units/MoveComponent.h"
#include "engine/Camera.h"
#include "engine/Navigation.h"
#include "battle/units/AIState.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "platform/Log.h"
#include "social/guild/GuildManager.h"

namespace {

class GuildBattleFlow : public UnitBuildFixture {
protected:
    // The enemy list lives in a singleton, so it is cleared here, ahead of the base teardown, to
    // keep one test's guild out of the next.
    void TearDown() override {
        GuildManager::instance().reset();
        UnitBuildFixture::TearDown();
    }
    static UnitManager& reg() { return UnitManager::instance(); }
    static BattleManager& bm() { return BattleManager::instance(); }

    // An enemy guild of `front` first-team and `bench` reserve entries, member slots from 1, each
    // with its own monster record; the models are loaded.
    bool EnemyGuild(int front, int bench) {
        std::vector<GuildUnitData>& list = GuildManager::instance().enemyGuildUnitList;
        list.clear();
        // Raw pointers for the loader; the entries in the list own the records. Moving an entry
        // moves its shared pointer and leaves the record where it is, so these stay valid.
        std::vector<UnitData*> records;
        for (int i = 0; i < front + bench; ++i) {
            GuildUnitData entry;
            entry.m_UnitData = std::make_shared<UnitData>(kMonsterRow, 1, 1, 0, 1, std::make_shared<std::vector<int32_t>>(6, 1), 0, 0, 0, nullptr);
            // The first team starts both as first and in use, the bench as neither. EnemyGuild(5,
            // 2) sets entries 0 to 4 and leaves 5 and 6 free to enter later.
            entry.m_bFirst = entry.m_bUse = i < front;
            // Counts from 1, unlike the units' guildUnitListIndex, which the tests below compare
            // with the position in the list, from 0.
            entry.m_nGuildListIndex = i + 1;
            records.push_back(entry.m_UnitData.get());
            list.push_back(std::move(entry));
        }
        return LoadPool(records);
    }
    // The unit falls as the unit code lets it fall.
    static void Kill(ComponentController* u) {
        u->set_AIState(AIState::DIE);
        u->set_AIState(AIState::TombStone);
    }
};

TEST_F(GuildBattleFlow, MembersAlternateRightAndLeftOfTheCentre) {
    const struct {
        int32_t size;
        // Neighbours are 20 apart. An even line straddles the centre, starting at -10 and 10; an
        // odd one puts its first member on 0 and the next at 20 and -20.
        std::vector<float> xs;
    } cases[] = {{4, {-10.f, 10.f, -30.f, 30.f}}, {5, {0.f, 20.f, -20.f, 40.f, -40.f}}, {1, {0.f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        for (int32_t i = 0; i < c.size; ++i) {
            const eng::Vector3 p = BattleManager::get_GuildBattleStartPos(i, c.size);
            EXPECT_FLOAT_EQ(p.x, c.xs[size_t(i)]) << i;
            EXPECT_FLOAT_EQ(p.y, 0.f);
            EXPECT_FLOAT_EQ(p.z, 0.f);
        }
    }
}

TEST_F(GuildBattleFlow, TheFrontLinePlacesMirrorEachOtherAndAnIndexPastFourIsZero) {
    const eng::Vector3 hero = bm().get_GuildBattlePos(4, TeamType::Hero);
    EXPECT_NEAR(hero.x, 30.f, 1e-4f);
    EXPECT_NEAR(hero.y, 1.574439f, 1e-5f);
    EXPECT_NEAR(hero.z, -78.f, 1e-4f);
    // The same index for the other side flips the signs of x and z and keeps the height: (30, -78)
    // becomes (-30, 78).
    const eng::Vector3 enemy = bm().get_GuildBattlePos(4, TeamType::Monster);
    EXPECT_NEAR(enemy.x, -30.f, 1e-4f);
    EXPECT_NEAR(enemy.y, 1.574439f, 1e-5f);
    EXPECT_NEAR(enemy.z, 78.f, 1e-4f);
    // The capture has to exist before the call, since the bad index shows itself only through a
    // zero position and this error line.
    platform::LogCapture log;
    const eng::Vector3 none = bm().get_GuildBattlePos(5, TeamType::Hero);
    EXPECT_FLOAT_EQ(none.x, 0.f);
    EXPECT_FLOAT_EQ(none.y, 0.f);
    EXPECT_FLOAT_EQ(none.z, 0.f);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "get_GuildBattlePos OutOfRange:5 : 1"));
}

TEST_F(GuildBattleFlow, TheEnemyGuildStandsWholeBenchIncludedAcrossTheField) {
    ASSERT_TRUE(EnemyGuild(5, 2));
    bm().makeGuildBattleEnemy();
    ASSERT_EQ(reg().monUnitList.size(), 7u);
    EXPECT_EQ(bm().m_nEnemyTeamCount, 7) << "the bench counts";
    const eng::Vector3 ends = DefineClass::gGuildBattleHeroPos;
    for (size_t i = 0; i < 7; ++i) {
        ComponentController* u = reg().monUnitList[i].get();
        // With five in front, units 0 to 4 are first team and 5 and 6 wait, though all seven are
        // built and placed in one line.
        EXPECT_EQ(u->bFirstTeam(), i < 5) << i;
        EXPECT_EQ(u->bWait(), i >= 5) << i;
        EXPECT_EQ(u->guildUnitListIndex(), int32_t(i)) << i;
        // Turned half a circle: the offset's x reversed, at the hero end of the field.
        const eng::Vector3 p = u->get_Pos();
        EXPECT_NEAR(p.x, ends.x - BattleManager::get_GuildBattleStartPos(int32_t(i), 7).x, 0.5f) << i;
        EXPECT_NEAR(p.z, ends.z, 0.5f) << i;
    }
}

// The opening on the guild battle's own map: the split screen (the main camera's lower half, the
// map's upper camera drawing the upper half) while the start clip plays, then the benches leave,
// the front line walks to its places at twice its speed, and the fight starts on the frame the
// last walker stands idle with the camera's clip over, not before.
TEST_F(GuildBattleFlow, TheOpeningClearsTheBenchAndFightsOnceTheFrontLineStands) {
    CastleManager& castle = CastleManager::instance();
    // Replaces the map the fixture works with. Loading finishes over engine steps, so the test
    // runs the engine until the map info is there before it builds any unit.
    castle.releaseMap();
    castle.LoadMap(505);
    ASSERT_TRUE(eng::Engine::instance().RunUntil([&] { return castle.isMapInfo(); }, 30, kStep));
    // The main camera has to exist before the first opening update, because that call already
    // narrows its rect to the lower half.
    eng::Object* mainObj = eng::Object::Create("Main Camera");
    mainObj->setTag("MainCamera");
    eng::Camera* main = mainObj->AddComponent<eng::Camera>();
    ASSERT_TRUE(EnemyGuild(3, 2));
    bm().makeGuildBattleEnemy();
    ASSERT_EQ(reg().monUnitList.size(), 5u);
    // Both states are set by hand so that the next update begins the opening at its first step.
    bm().battleState = BattleState::InitGuildBattle;
    bm().set_EffectState(BattleManager::EffectState::Init);

    bm().update_GuildBattleInitWiat();
    EXPECT_FLOAT_EQ(main->rect.y, 0.f);
    EXPECT_FLOAT_EQ(main->rect.height, 0.5f);
    eng::Object* upperObj = bm().testCamera.get();
    ASSERT_NE(upperObj, nullptr) << "the map's upper camera";
    const eng::Camera* upper = upperObj->GetComponent<eng::Camera>();
    ASSERT_NE(upper, nullptr);
    // Each camera is tested with a point in both halves, so an overlap fails as well as a half
    // that nobody draws. Screen y grows upwards: 600 is in the upper half, 200 in the lower.
    EXPECT_TRUE(upper->DrawsScreenPoint({640.f, 600.f}));
    EXPECT_FALSE(upper->DrawsScreenPoint({640.f, 200.f}));
    EXPECT_TRUE(main->DrawsScreenPoint({640.f, 200.f}));
    EXPECT_FALSE(main->DrawsScreenPoint({640.f, 600.f}));
    EXPECT_NE(bm().testEffect.get(), nullptr) << "the split line";

    // The front line stays on the field throughout.
    std::vector<ComponentController*> front;
    for (size_t i = 0; i < 3; ++i) front.push_back(reg().monUnitList[i].get());
    // In these frame marks -1 means "not seen yet"; each keeps the first frame on which its event
    // was noticed.
    int frame = 0, walkStarted = -1, clipStopped = -1, lastStood = -1, fightStarted = -1;
    std::vector<int> stood(front.size(), -1);
    for (; frame < 900 && fightStarted < 0; ++frame) {
        // The state is read before the update so that the step from Play to Play2 is caught on the
        // very frame it happens.
        const BattleManager::EffectState before = bm().m_EffectState;
        bm().update_GuildBattleInitWiat();
        if (before == BattleManager::EffectState::Play && bm().m_EffectState == BattleManager::EffectState::Play2) {
            walkStarted = frame;
            EXPECT_EQ(reg().monUnitList.size(), 3u) << "the bench left the field";
            EXPECT_EQ(bm().m_nEnemyTeamCount, 5) << "and still counts";
            EXPECT_FLOAT_EQ(main->rect.height, 1.f) << "the whole screen again";
            EXPECT_EQ(bm().testCamera.get(), nullptr);
            // Checked before the engine steps again: the camera object is only marked for
            // destruction here, so the raw pointer can still be read.
            EXPECT_TRUE(upperObj->pendingDestroy());
            for (ComponentController* u : front) {
                EXPECT_FLOAT_EQ(u->moveComponent()->nav->speed, 2.f * u->get_UnitData(StatType::MoveSpeed));
                EXPECT_TRUE(u->get_AniState() == AniState::Move || u->get_AniState() == AniState::RUN)
                    << "the walk's clip, not " << int(u->get_AniState());
            }
        }
        // Clip and idle marks are taken only once the walk has begun, so a unit idling before it
        // does not pass for one that has arrived.
        if (walkStarted >= 0 && clipStopped < 0 && !castle.isPlayAni()) clipStopped = frame;
        if (walkStarted >= 0)
            for (size_t i = 0; i < front.size(); ++i)
                if (stood[i] < 0 && front[i]->get_AniState() == AniState::IDLE) stood[i] = frame;
        // Sampled after the update and before the engine step, like the marks above, so the frame
        // numbers can be compared exactly.
        if (bm().battleState == BattleState::GuildBattle) fightStarted = frame;
        eng::Engine::instance().Step(kStep);
    }
    ASSERT_GE(walkStarted, 0) << "the start clip and its two seconds ended";
    ASSERT_GE(fightStarted, 0) << "the front line never stood";
    for (int s : stood) {
        // A walker that never stood would still hold -1 and vanish in the maximum, so each one is
        // checked first.
        ASSERT_GE(s, 0);
        lastStood = std::max(lastStood, s);
    }
    EXPECT_GT(lastStood, walkStarted) << "the walk took frames";
    // If the walkers stood at frames 200, 210 and 230 and the clip ended at 220, the fight must
    // start at 230; with the clip ending at 240, at 240.
    EXPECT_EQ(fightStarted, std::max(lastStood, clipStopped)) << "the fight waits for the slowest walker and the clip, and no longer";
    // Places counted from the last front-line enemy of the list.
    for (size_t i = 0; i < front.size(); ++i) {
        // The order is reversed: with three in front, unit 0 takes place 2, unit 1 place 1 and
        // unit 2 place 0.
        const eng::Vector3 place = bm().get_GuildBattlePos(int32_t(front.size() - 1 - i), TeamType::Monster);
        const eng::Vector3 at = front[i]->get_Pos();
        EXPECT_NEAR(at.x, place.x, 0.5f) << i;
        EXPECT_NEAR(at.z, place.z, 0.5f) << i;
    }
    eng::Object::Destroy(mainObj);
}

TEST_F(GuildBattleFlow, AnEnemyDeathBringsTheFirstBenchEntryWhereItFell) {
    ASSERT_TRUE(EnemyGuild(5, 2));
    bm().makeGuildBattleEnemy();
    bm().set_BattleState(BattleState::GuildBattle);
    // The bench stays off the field until someone falls, as the opening leaves it.
    for (size_t i = reg().monUnitList.size(); i-- > 5;) reg().remove_Unit(reg().monUnitList[i].get());
    ComponentController* third = reg().monUnitList[2].get();
    const eng::Vector3 at = third->get_Pos();
    // Read after the bench has been taken off the field, so the difference checked below comes
    // from the death alone.
    const int32_t count = bm().m_nEnemyTeamCount;
    // No frame runs between this and the checks, so the replacement has to enter within the state
    // changes themselves.
    Kill(third);
    std::vector<GuildUnitData>& list = GuildManager::instance().enemyGuildUnitList;
    EXPECT_TRUE(list[2].m_bDie);
    EXPECT_TRUE(list[5].m_bUse) << "the first entry not in use enters";
    EXPECT_FALSE(list[6].m_bUse);
    EXPECT_EQ(bm().m_nEnemyTeamCount, count - 1) << "a replacement raises no count";
    // The newcomer is expected at the end of the unit list, while its guildUnitListIndex still
    // points to its entry in the guild list, 5.
    ComponentController* newcomer = reg().monUnitList.back().get();
    ASSERT_NE(newcomer, third);
    EXPECT_EQ(newcomer->guildUnitListIndex(), 5);
    EXPECT_EQ(newcomer->roundStartPos(), third->roundStartPos());
    EXPECT_NEAR((newcomer->get_Pos() - at).magnitude(), 0.f, 0.5f);
    EXPECT_FALSE(newcomer->bWait());
    // Charged and cast at once.
    EXPECT_EQ(newcomer->standInCalls().skillCoolTime, std::vector<float>{1000.f});
    // The whole list of calls is compared, so a second cast would fail as surely as a missing one.
    EXPECT_EQ(newcomer->standInCalls().mainSkills, std::vector<bool>{true});
}

TEST_F(GuildBattleFlow, TheEndReportsTheKillsAndItsAnswerSetsTheCoinsGained) {
    GuildManager& guilds = GuildManager::instance();
    guilds.enemyGuildData->ptnNum = 12;
    guilds.enemyGuildData->guildIndex = 302;
    // The balance before the answer matters: the reply carries the new total, and the gain is the
    // difference, 73 - 3 = 70. The guild points arrive as a gain and a total of their own, 40 and
    // 3440.
    UserMain::instance().updateSeverPoint(MoneyType::BlkCo, 3);
    bm().receive_BldAlcFightEnd(JsonValue{{"BlkCo", 73}, {"GetGudP", 40}, {"totGudP", 3440}});
    EXPECT_EQ(guilds.getBlackCoin, 70);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::BlkCo), 73);
    EXPECT_EQ(guilds.getGuildPoint, 40);
    EXPECT_EQ(guilds.myGuildData->guildRankPoint, 3440);
}

}  // namespace
