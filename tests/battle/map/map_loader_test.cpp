/*
 * Loads fixture maps through the castle manager and checks what a loaded map gives the battle:
 * start positions, camera anchors and clips, round areas, traps and fog. Loading takes several
 * engine frames, so the tests start a load and step the engine until the map reports itself ready.
 * Many answers also depend on shared state outside the map, namely the battle state, the battle
 * round, the application state and the saved settings, which a test therefore sets before the load
 * or call that reads it. The last tests cover what the application does once a load completes or
 * fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/fx/CameraParts.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/map/MapInfo.h"
#include "data/context/GameContext.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Animation.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "data/DefineClass.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/records/GameData.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

namespace {
using S = BattleState;
using V = eng::Vector3;

// Compares by component with a tolerance, for positions that come out of float arithmetic; places
// copied straight from the map's lists are compared exactly in several tests.
void ExpectNear(const V& a, const V& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The settings live in a temporary directory that is a member of the fixture, so it is removed
// after TearDown has closed the file in it.
struct MapLoader : ::testing::Test {
    // The settings are opened before anything can make the castle manager, which copies the camera
    // angle from them when it is made. The expansion paths come after Fresh; the test that calls
    // Fresh itself sets them again.
    void SetUp() override {
        platform::Settings::Open(m_dir.path() / "settings.db");
        GameContext::current().Fresh();
        eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
    }
    // The reverse of SetUp: the game context is renewed while the settings are still open, and
    // they are closed last.
    void TearDown() override {
        GameContext::current().Fresh();
        platform::Settings::Close();
    }
    // Loads the map and runs frames until it has come alive.
    static CastleManager& Load(int id) {
        CastleManager& castle = CastleManager::instance();
        castle.LoadMap(id);
        // A load that does not finish in time is recorded as a failure with the map's number, but
        // the manager is still returned, so the test runs on.
        EXPECT_TRUE(eng::Engine::instance().RunUntil([&] { return castle.isMapInfo(); }, 30, 1.f / 30.f)) << id;
        return castle;
    }
    // Reads through the map's position data, so it may be called only while a map is loaded.
    static const MapPosData& Pos() { return *CastleManager::instance().m_pPosData; }
    TempDir m_dir;
};
}  // namespace

TEST_F(MapLoader, EveryFixtureMapLoadsWithItsPositionsCamerasAndFloor) {
    CameraManager* camera = CameraManager::Make(nullptr);
    // There is no release between the maps: each load has to replace the map before it, and 609 is
    // still loaded when the loop ends.
    for (int id : {111, 120, 130, 503, 504, 505, 509, 511, 512, 606, 608, 609}) {
        SCOPED_TRACE(id);
        CastleManager& castle = Load(id);
        EXPECT_EQ(castle.nowMapID(), id);
        ASSERT_NE(castle.get_mapObj(), nullptr);
        EXPECT_EQ(castle.get_mapObj()->name(), "Map_" + std::to_string(id));
        EXPECT_EQ(Pos().EnemyBattle1TimePos.size(), 25u);
        EXPECT_GE(Pos().StartPos.size(), 10u);
        EXPECT_EQ(Pos().EnemyBattleRot.size(), 3u);
        EXPECT_NE(castle.MapCameraTrans(0), nullptr);
        EXPECT_NE(castle.get_MapAni(), nullptr);
        EXPECT_FALSE(castle.isPlayAni());  // stopped on arrival
        // Find returns the block object although it is switched off.
        EXPECT_FALSE(castle.get_mapObj()->Find("BlockObj")->activeSelf());
        EXPECT_FALSE(eng::NavMesh::instance().empty());
        // The floor the touch picking finds: a collider tagged "ground" whose top face is the floor.
        eng::Object* ground = castle.get_mapObj()->Find("Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_TRUE(ground->CompareTag("ground"));
        const eng::BoxCollider* floor = ground->GetComponent<eng::BoxCollider>();
        ASSERT_NE(floor, nullptr);
        EXPECT_TRUE(floor->takesPart());
        EXPECT_NEAR(floor->bounds().max().y, 0.f, 1e-4f);
    }
    // Loading the next map released the one before.
    EXPECT_EQ(eng::FindObject("Map_608"), nullptr);
    // An explicit release, unlike the implied one in the loop, leaves no map at all: the ready
    // flag drops and the number goes back to -1.
    CastleManager::instance().releaseMap();
    EXPECT_EQ(eng::FindObject("Map_609"), nullptr);
    EXPECT_FALSE(CastleManager::instance().isMapInfo());
    EXPECT_EQ(CastleManager::instance().nowMapID(), -1);
    // The map's release took the rig back from the anchor it was on.
    Load(111);
    // Puts the camera rig on an anchor that belongs to the map. The release has to hand the rig
    // back to the camera manager before that anchor goes away with the map.
    camera->initBattle(CastleManager::instance().MapCameraTrans(1));
    CastleManager::instance().releaseMap();
    EXPECT_EQ(camera->mainCameraTrans()->parent(), &camera->transform());
    EXPECT_TRUE(camera->mainCameraTrans()->localRotation() == eng::Quaternion::identity());
    // The raid camera's switch-off at the end puts the rig at the raid camera's position.
    ExpectNear(camera->mainCameraTrans()->position(), camera->m_autoControl->m_RealRaidCameraPos);
}

TEST_F(MapLoader, CameraAngleCyclesOverTheAnchorsAndIsSaved) {
    // A value that the manager must overwrite when it is made; a leftover 1 would show that the
    // setting was never copied.
    GameData::MapCameraTransNo = 1;
    // Called just to make the manager, which copies the saved angle.
    CastleManager::instance();
    EXPECT_EQ(GameData::MapCameraTransNo, 0);  // without the setting the angle is the first anchor
    platform::Settings::instance().SetInt("MapCameraTransNo", 2);
    // Renewing the context drops the manager, so the next instance() makes a new one that reads
    // the 2 saved above. The settings themselves survive this.
    GameContext::current().Fresh();
    eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
    CastleManager::instance();
    EXPECT_EQ(GameData::MapCameraTransNo, 2);  // copied when the loader is made

    CameraManager* camera = CameraManager::Make(nullptr);
    CastleManager& castle = Load(111);  // three anchors
    GameData::MapCameraTransNo = 0;
    // With three anchors the angle goes 0 to 1, 1 to 2, and 2 back to 0. Every change is also
    // written to the settings and moves the rig under the new anchor.
    for (int expected : {1, 2, 0}) {
        castle.CameraAniChange();
        EXPECT_EQ(GameData::MapCameraTransNo, expected);
        EXPECT_EQ(platform::Settings::instance().GetInt("MapCameraTransNo"), expected);
        EXPECT_EQ(camera->mainCameraTrans()->parent(), castle.MapCameraTrans(expected));
        EXPECT_TRUE(camera->mainCameraTrans()->localRotation() == DefineClass::Rotate180);
    }
    // Three anchors have the indexes 0 to 2, so 7 answers with the last one.
    EXPECT_EQ(castle.MapCameraTrans(7), castle.MapCameraTrans(2));  // clamped

    Load(504);  // one anchor: nothing changes, nothing is saved
    // The cycling above left a saved angle. With the key removed, any save by the next call would
    // bring it back and be seen.
    platform::Settings::instance().DeleteKey("MapCameraTransNo");
    const eng::Transform* anchor = camera->mainCameraTrans()->parent();
    castle.CameraAniChange();
    EXPECT_EQ(GameData::MapCameraTransNo, 0);
    EXPECT_FALSE(platform::Settings::instance().HasKey("MapCameraTransNo"));
    EXPECT_EQ(camera->mainCameraTrans()->parent(), anchor);
}

TEST_F(MapLoader, RoundCameraClipsPlayOneAndQueueTheNext) {
    CastleManager& castle = Load(111);
    struct Case {
        BattleRound round;
        const char *played, *queued;
    };
    // Rounds 1 to 3 play their move and then hold their stage clip. Finish has no move of its own
    // and uses Stage3 for both, and Start or a number outside the rounds falls back to Move1 for
    // both.
    const Case cases[] = {{BattleRound::Round1, "Move1", "Stage1"},
                          {BattleRound::Round2, "Move2", "Stage2"},
                          {BattleRound::Round3, "Move3", "Stage3"},
                          {BattleRound::Finish, "Stage3", "Stage3"},
                          {BattleRound::Start, "Move1", "Move1"},
                          {BattleRound(6), "Move1", "Move1"}};
    eng::Animation* ani = castle.get_MapAni();
    for (const Case& c : cases) {
        // No time passes between the cases, so each call has to replace both the clip still
        // playing and the one already queued.
        castle.playGameCameraAni(c.round);
        ASSERT_NE(ani->current(), nullptr);
        EXPECT_EQ(ani->current()->name, c.played) << int(c.round);
        EXPECT_EQ(ani->queued(), c.queued) << int(c.round);
        EXPECT_TRUE(castle.isPlayAni());
    }
    ani->Advance(2.f);  // the first clip ends, the queued one plays
    EXPECT_EQ(ani->current()->name, "Move1");
    // This overload names a single clip instead of a round: Battle2 goes straight to Stage2,
    // without Move2 first.
    castle.playGameCameraAni(CastleManager::CameraAni::Battle2);
    EXPECT_EQ(ani->current()->name, "Stage2");
}

TEST_F(MapLoader, EnemyGridRowsAndColumnsInATurnedArea) {
    CastleManager& castle = Load(111);
    // Round 2's area is turned a quarter about the vertical axis: slot 1 is its first corner.
    const V s1 = castle.getMonsterStartPos(BattleRound::Round2, 1);
    // Slots count from 1 with five to a row, so 5 ends the first row, 6 begins the second and 11
    // the third.
    const V s5 = castle.getMonsterStartPos(BattleRound::Round2, 5);
    const V s6 = castle.getMonsterStartPos(BattleRound::Round2, 6);
    const V s11 = castle.getMonsterStartPos(BattleRound::Round2, 11);
    ExpectNear(s1, Pos().EnemyBattle2Pos[0]);
    // The pivot is state left by the last position call: Round2 selects the second entry, index 1.
    ExpectNear(castle.pivot, Pos().EnemyBattlePivot[1]);
    // Five columns in quarters along one axis of the area, rows 0.33 of its depth along the other.
    const V across = s5 - s1, down = s6 - s1;
    // Slot 1 + k lies k quarters along the row: slot 3 is half way, slot 5 at the far corner.
    for (int k = 1; k < 5; ++k) ExpectNear(castle.getMonsterStartPos(BattleRound::Round2, 1 + k), s1 + across * (0.25f * k));
    // The dot product of the two directions on the ground plane, which is zero when they meet at a
    // right angle.
    EXPECT_NEAR(across.x * down.x + across.z * down.z, 0.f, 1e-3f);  // perpendicular
    ExpectNear(s11 - s6, down);
    ExpectNear(castle.getMonsterStartPos(BattleRound::Round2, 0), s1 - across * 0.25f);  // one column before slot 1
    // The area is turned: its first row does not run along x.
    EXPECT_GT(std::fabs(across.z), 1.f);
    EXPECT_NEAR(std::fabs(across.x), 0.f, 1e-3f);

    // Round 1 is not turned: the row runs from corner 0 to corner 1's x at corner 0's depth.
    const V r1 = castle.getMonsterStartPos(BattleRound::Round1, 5);
    // Slot 5 is the row's far end, so it takes its x from corner 1 while its height and depth stay
    // those of corner 0.
    ExpectNear(r1, {Pos().EnemyBattle1Pos[1].x, Pos().EnemyBattle1Pos[0].y, Pos().EnemyBattle1Pos[0].z});
    // Start and Finish have no enemy area of their own and answer with round 1's.
    ExpectNear(castle.getMonsterStartPos(BattleRound::Start, 7), castle.getMonsterStartPos(BattleRound::Round1, 7));
    ExpectNear(castle.getMonsterStartPos(BattleRound::Finish, 7), castle.getMonsterStartPos(BattleRound::Round1, 7));
    // The point to head for in a round is enemy slot 3, the middle of the first row of five.
    ExpectNear(castle.get_nextWorldPos(BattleRound::Round3), castle.getMonsterStartPos(BattleRound::Round3, 3));
}

TEST_F(MapLoader, TimedSlotsAndOutOfRangeAnswers) {
    CastleManager& castle = Load(111);
    // Above 100 the slot names a timed point: the last two digits less one are the index, so 103
    // and 203 both give 2, and 101 gives 0.
    ExpectNear(castle.getMonsterStartPos(BattleRound::Round1, 103), Pos().EnemyBattle1TimePos[2]);
    ExpectNear(castle.getMonsterStartPos(BattleRound::Round1, 203), Pos().EnemyBattle1TimePos[2]);
    ExpectNear(castle.getMonsterStartPos(BattleRound::Round3, 101), Pos().EnemyBattle3TimePos[0]);
    {
        platform::LogCapture log;
        // Slot 130 means index 29, but the list has 25 points, so a random one is taken instead;
        // the scripted 7 makes that choice known. The logged index is the replacement, not the 29.
        eng::Random::instance().ScriptNext({7});
        ExpectNear(castle.getMonsterStartPos(BattleRound::Round1, 130), Pos().EnemyBattle1TimePos[7]);
        EXPECT_EQ(log.count(platform::LogLevel::Error), 1u);
        EXPECT_TRUE(log.containsSubstr("Map_111 getMonsterTimePos index OutOfBounds index = 7 Round = Round1"));
    }
    platform::LogCapture log;
    ExpectNear(castle.getHeroStartPos(BattleRound::Round2, 15), V::zero());  // beyond the list
    ExpectNear(castle.getMonsterTimePos(BattleRound::Start, 0), V::zero());  // no timed points in round 0
    ExpectNear(castle.getMonsterStartPos(BattleRound(5), 1), V::zero());     // no enemy area past Finish
    // The three calls above each answer with zero and a warning, where the timed slot out of range
    // was an error with a random point.
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 3u);
    // The lowest slot the server can send has no slot before it: the grid takes it as it is.
    const V lowest = castle.getMonsterStartPos(BattleRound::Round1, std::numeric_limits<int32_t>::min());
    // Taking one from the smallest int32 would overflow, so the slot is used without that step.
    // What matters is a finite position, not which one.
    EXPECT_TRUE(std::isfinite(lowest.x) && std::isfinite(lowest.z));
    // The hero lists by round.
    EXPECT_EQ(castle.getHeroStartPos(BattleRound::Start, 2), Pos().StartPos[2]);
    // Round 3 has a list of its own, while Start and Finish share the start positions.
    EXPECT_EQ(castle.getHeroStartPos(BattleRound::Round3, 4), Pos().Battle3Pos[4]);
    EXPECT_EQ(castle.getHeroStartPos(BattleRound::Finish, 1), Pos().StartPos[1]);

    // With the map gone there is no position data to read, and the answer is zero rather than a
    // read through null.
    castle.releaseMap();
    EXPECT_EQ(castle.getMonsterStartPos(BattleRound::Round1, 1), V::zero());
}

TEST_F(MapLoader, ColosseumAndChallengeTowerSlots) {
    CastleManager& castle = Load(608);
    // The tower's grid is chosen by the battle state, not by the map's number, so the state has to
    // be set before the positions are asked for.
    BattleManager::instance().battleState = S::initChallengeTowerBattle;
    // The grid is 13 by 13 points, 10 apart and centred on zero. Hero slots count from 0: 163 = 12
    // * 13 + 7, so x = (12 - 6) * 10 = 60 and z = (7 - 6) * 10 = 10.
    ExpectNear(castle.getHeroStartPos(BattleRound::Round1, 163), {60, 0, 10});  // grid point (12, 7)
    // Enemy slots count from 1, so slot 1 is point (0, 0), the corner at -60 and -60.
    ExpectNear(castle.getMonsterStartPos(BattleRound::Round1, 1), {-60, 0, -60});
    EXPECT_EQ(castle.pivot, V::zero());
    BattleManager::instance().battleState = S::ChallengeTowerBattle;
    // The state of the running battle selects the grid too. Slot 103 less one is 102 = 7 * 13 +
    // 11, which gives x = 10 and z = 50.
    ExpectNear(castle.getMonsterStartPos(BattleRound::Round2, 103), {10, 0, 50});  // no timed slots here: (7, 11)

    Load(512);
    BattleManager::instance().battleState = S::InitColosseumOfBloodBattle;
    // In the colosseum the heroes stand on the timed enemy points of area 1 and the enemies on
    // those of area 2. Hero slots count from 0 and enemy slots from 1, so 14 and 15 both lead to
    // index 14.
    EXPECT_EQ(castle.getHeroStartPos(BattleRound::Round2, 14), Pos().EnemyBattle1TimePos[14]);
    EXPECT_EQ(castle.getMonsterStartPos(BattleRound::Round2, 15), Pos().EnemyBattle2TimePos[14]);
}

TEST_F(MapLoader, RoundAreasFacingRaidBossAndTowers) {
    CastleManager& castle = Load(111);
    BattleManager& bm = BattleManager::instance();
    // The centre and the facing take the round from the battle manager, while the area test
    // further down is given its round as an argument.
    bm.battleRound = BattleRound::Round2;
    EXPECT_EQ(castle.get_RoundCenterPos(), V(0, 0, 300));
    bm.battleRound = BattleRound::Start;
    EXPECT_EQ(castle.get_RoundCenterPos(), V::zero());
    EXPECT_TRUE(castle.isInRoundCollider(BattleRound::Round2, {90, 999, 390}));  // height ignored
    EXPECT_FALSE(castle.isInRoundCollider(BattleRound::Round2, {0, 0, 0}));
    EXPECT_TRUE(castle.isInRoundCollider(BattleRound::Finish, {0, 0, 0}));  // any other round: area 1
    bm.battleRound = BattleRound::Round1;
    // Heroes face from their slot 0 towards enemy slot 2, level.
    const V h = castle.getHeroStartPos(BattleRound::Round1, 0), m = castle.getMonsterStartPos(BattleRound::Round1, 2);
    // The height is dropped before the direction is brought to length one, so the heroes never
    // tilt up or down. The rotation has to turn the forward axis, +z, onto it.
    const V dir = V(m.x - h.x, 0, m.z - h.z);
    ExpectNear(castle.get_RoundQuat() * V(0, 0, 1), dir * (1.f / std::sqrt(dir.x * dir.x + dir.z * dir.z)));
    // Finish has no facing to work out, so the rotation is left as none.
    bm.battleRound = BattleRound::Finish;
    EXPECT_EQ(castle.get_RoundQuat(), eng::Quaternion::identity());
    EXPECT_EQ(castle.get_RaidBossSpwanPos(), V(0, 0, 70));

    Load(504);
    // The same manager now answers for the new map, and a map without a boss anchor gives zero
    // instead of the 70 from map 111.
    EXPECT_EQ(castle.get_RaidBossSpwanPos(), V::zero());  // no anchor
    Load(509);
    EXPECT_EQ(castle.getHeroTowerPos(TeamType::Hero, 2), V(60, 0, -80));
    EXPECT_EQ(castle.getHeroTowerPos(TeamType::Monster, 0), V(-60, 0, 80));
    Load(505);
    ASSERT_NE(castle.set_GuildBattleCamera(), nullptr);
    EXPECT_EQ(castle.set_GuildBattleCamera()->name(), "EnemyCamera");

    castle.blockObjOn(true);
    EXPECT_TRUE(castle.get_mapObj()->Find("BlockObj")->activeSelf());
    // Hiding switches the whole map object off without releasing it, so get_mapObj still answers
    // and the map can be shown again.
    castle.hideMap(true);
    EXPECT_FALSE(castle.get_mapObj()->activeSelf());
    castle.hideMap(false);
    EXPECT_TRUE(castle.get_mapObj()->activeSelf());
}

TEST_F(MapLoader, TrapTimesComeFromTheirSkillsUnlessTheSkillIsMissing) {
    // The tables are loaded before the map, because the trap times are taken from the skills while
    // the map comes alive.
    const FixtureWorld::Result r = FixtureWorld::LoadFresh();
    ASSERT_TRUE(r.ok) << r.error;
    CastleManager& castle = Load(112);
    ASSERT_NE(castle.trapInfo(), nullptr);
    ASSERT_EQ(castle.trapInfo()->m_TrapData.size(), 2u);
    const SkillTableData* skill = TableDataManager::instance().get_SkillTableData(10);
    ASSERT_NE(skill, nullptr);
    const TrapData* fire = castle.trapInfo()->m_TrapData[0].get();
    // The trap's start and loop times are the first two values of skill 10 and replace whatever
    // the map carried.
    EXPECT_EQ(fire->m_fStartTime, skill->aValues[0]);
    EXPECT_EQ(fire->m_fLoopTime, skill->aValues[1]);
    EXPECT_EQ(fire->m_nRound, 1);
    EXPECT_EQ(fire->m_ReadyEffectName, "Trap_Ready");
    const TrapData* ice = castle.trapInfo()->m_TrapData[1].get();
    EXPECT_EQ(ice->m_fStartTime, 4.f);  // no such skill: the map's times stay
    EXPECT_EQ(ice->m_fLoopTime, 6.f);
    Load(111);
    // A map without traps answers with null; the traps of the map before must not linger.
    EXPECT_EQ(castle.trapInfo(), nullptr);
}

TEST_F(MapLoader, LowModeDropsTheEffectObjectAndTheFog) {
    for (bool low : {false, true}) {
        SCOPED_TRACE(low);
        // Each pass needs a fresh context, so that neither the map nor the fog of the first can
        // decide the second. The framework has already run SetUp once and will run TearDown at the
        // end, so calling them in this order keeps them paired.
        TearDown();
        SetUp();
        // The option has to be set before the load, since the loading map reads it.
        Main::instance().setLowModeOption(low);
        CastleManager& castle = Load(111);
        // One more frame runs before the checks, so that a removal which takes effect at the end
        // of a frame counts.
        eng::Engine::instance().RunFrames(1, 1.f / 30.f);
        EXPECT_EQ(castle.get_mapObj()->Find("MapEffect") == nullptr, low);
        EXPECT_EQ(eng::RenderSettings::fog, !low);
    }
}

TEST_F(MapLoader, TheApplicationStateDecidesWhatACompletedMapDoes) {
    Main::instance().mainState = MainState::FreeCompany;
    Load(111);
    // The free company's own state moves on to loading units, while the application state stays
    // where it was.
    EXPECT_EQ(FreeCompanyManager_2::instance().freeCompanyState(), FreeCompanyState::LoadUnit);
    EXPECT_EQ(Main::instance().mainState, MainState::FreeCompany);

    // The three-lane map turns its camera node for the away side before the battle starts.
    for (bool home : {true, false}) {
        Main::instance().mainState = MainState::LoadThreeUserBattle;
        // The side is set before the load, because the camera node is turned when the map
        // completes.
        ThreeBattleManager::instance().m_bHome = home;
        CastleManager& castle = Load(509);
        EXPECT_EQ(Main::instance().mainState, MainState::ThreeUserBattle);
        EXPECT_EQ(BattleManager::instance().battleState, S::LoadThreeBattleUnit);
        // The home side keeps the node unturned; the away side gets a half turn and so looks from
        // the opposite end.
        EXPECT_EQ(castle.get_MapAni()->object()->transform().localRotation(),
                  home ? eng::Quaternion::identity() : eng::Quaternion(0, 1, 0, 0));
    }

    Main::instance().mainState = MainState::Title;  // any other state: nothing moves
    Load(111);
    EXPECT_EQ(Main::instance().mainState, MainState::Title);
}

TEST_F(MapLoader, AMapThatDoesNotLoadIsToldOnceAndALoadStateGoesBackToTheLobby) {
    CastleManager& castle = CastleManager::instance();
    for (const int id : {99999, -1}) {
        for (const MainState state : {MainState::Menu, MainState::LoadUserBattle}) {
            SCOPED_TRACE(std::to_string(id) + " in " + std::string(MainStateName(state)));
            Main::instance().mainState = state;
            std::vector<MainState> entered;
            // The hook writes into a local vector, so it is cleared at the end of the pass, before
            // the vector goes. It is installed after the starting state is set, which keeps that
            // state out of the list.
            Main::onStateEntered = [&entered](MainState s) { entered.push_back(s); };
            platform::LogCapture log;
            // The part that both messages share; what follows it depends on the state the load
            // started from.
            const std::string line = "CastleManager: map " + std::to_string(id) + " did not load";
            castle.LoadMap(id);
            // The wait is for the log line, since the ready flag that Load waits for stays down
            // when a map fails.
            ASSERT_TRUE(eng::Engine::instance().RunUntil([&] { return log.containsSubstr(line); },
                                                         BattleManager::kWaitLimit, 1.f / 30.f));
            // Two more seconds of frames, in which a repeated attempt would log the line again and
            // raise the count below.
            eng::Engine::instance().RunFrames(60, 1.f / 30.f);  // nothing asks for it again
            size_t told = 0;
            for (const platform::LogEntry& e : log.entries()) told += e.text.find(line) != std::string::npos;
            EXPECT_EQ(told, 1u);
            EXPECT_TRUE(log.containsSubstr(line + (state == MainState::Menu ? "; the screen stays without it" : "; back to the lobby")));
            EXPECT_FALSE(castle.isMapInfo());
            // The lobby stays as it is; a battle's load leaves for the lobby (the end state
            // settles in the lobby's state).
            EXPECT_EQ(Main::instance().mainState, MainState::Menu);
            // The hook reports EndGame alone, although the application state has already settled
            // in Menu. From the lobby no state is entered at all.
            EXPECT_EQ(entered, state == MainState::Menu ? std::vector<MainState>{} : std::vector<MainState>{MainState::EndGame});
            Main::onStateEntered = nullptr;
        }
    }
}
