// The real-time raid's AI variants on units built as the battle builds them: who decides for each
// kind of hero, a fallen hero its owner reports standing, the boss's casts (one at a time, the
// shared lanes, the fading markers, the striking row, death), and the boss record's target.
#include "UnitBuildFixture.h"

#include <set>

#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/fx/CameraParts.h"
#include "battle/flow/fx/EffectParts.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/RaidPacketData.h"
#include "data/rows/SkillTables.h"
#include "engine/Camera.h"
#include "platform/Log.h"
#include "player/records/RaidUserData.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"

namespace {

// Both managers are singletons whose fields outlive a test, which is why Room writes the ones it
// needs and TearDown puts battleState back.
RaidManager& Raid() { return RaidManager::instance(); }
BattleManager& BM() { return BattleManager::instance(); }

// A test calls Room to build three heroes and a boss, adds skill rows with BossSkill, raises a
// slot's count with Cast and then runs Frames. Nothing is cast before a frame runs, so Cast and
// BossSkill may come in either order as long as both precede Frames.
class RaidVariantsTest : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        UnitManager::instance().init_UnitManager(UIManager::instance().GameUiCont());
        hero = MakeRecord(1);
        bossRecord = MakeRecord(kBossRow);
        // Room builds its units from these two records, so the pool has to be loaded first.
        ASSERT_TRUE(LoadPool({hero, bossRecord}));
    }
    void TearDown() override {
        // One test hands the trace a sink that refers to a vector in its own body. That vector is
        // gone by now, so the trace is reset before the base class takes the units down.
        BattleTrace::instance().reset();
        BM().battleState = BattleState::Init;
        UnitBuildFixture::TearDown();
    }
    UnitManager& reg() { return UnitManager::instance(); }

    // My slot 0 and the master's; heroes in slots 0 to 2 (slot 2 computer-played) and the boss.
    void Room(uint8_t master) {
        // This client always plays slot 0, so a master index of 0 makes it the master's client and
        // 1 makes it a guest.
        Raid().MyUnitIndex = 0;
        Raid().RoomMasterIdx = master;
        Raid().BossMaxHp = 9000;
        // The seed is set before init_RealRaid, which starts the room's generator from it; the
        // lane test relies on a second call giving the same draws.
        Raid().nRandSeed = 77;
        Raid().init_RealRaid();
        // The units are made in the init state, and the fighting state follows only once the boss
        // stands.
        BM().battleState = BattleState::InitRealRaidBattle;
        for (int slot = 0; slot < 3; ++slot) {
            // The slot gets its user entry before its hero is built.
            Raid().RoomUser[size_t(slot)] = std::make_shared<RaidUserData>();
            ComponentController* u =
                reg().make_RealRaidHeroUnit(hero, {float(slot) * 20.f, 0.f, -40.f}, {}, slot, slot, slot == 2);
            ASSERT_NE(u, nullptr);
            // Every hero starts from IDLE, so a later change of state comes from its AI or from a
            // record.
            u->set_AIState(AIState::IDLE);
            heroes[size_t(slot)] = u;
        }
        boss = reg().make_MonUnit(bossRecord, {0.f, 0.f, 40.f}, {}, 1, false, false);
        ASSERT_NE(boss, nullptr);
        boss->set_AIState(AIState::IDLE);
        BM().battleState = BattleState::RealRaidBattle;
        // The cast is null unless the boss was built with the raid AI, so this also checks the
        // choice of component made for the room.
        bossAI = dynamic_cast<RaidMonAIComponent*>(boss->aiComponent());
        ASSERT_NE(bossAI, nullptr);
    }
    // The engine steps first, then the heroes, then the monsters, so the boss acts on what the
    // heroes did in the same frame. About 30 frames make a second: a 2 s cast stands half way
    // after 30.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Engine::instance().Step(kStep);
            UnitManager::instance().Update_Hero();
            UnitManager::instance().Update_Monster();
        }
    }
    // A boss skill row of that kind: casting time in tenths (value 0), lanes (value 1).
    static void BossSkill(int32_t id, SkillCommandType kind, float castTenths, float lanes, float area = 10.f) {
        TableDataManager& tm = TableDataManager::instance();
        // An existing row serves as the template, so the fields not set here keep values from the
        // loaded data. The skill table must hold at least one row.
        const SkillTableData* base = tm.get_SkillTableData(tm.Dic_SkillTable.begin()->first);
        ASSERT_NE(base, nullptr);
        SkillTableData row = *base;
        row.idx = id;
        row.cmdType = kind;
        // The casting time is in tenths of a second: 30 gives a cast of 3 s.
        row.aValues = {castTenths, lanes, 0.f};
        row.lvUpType = SkillLvUpType::Damage;
        row.skillArea = area;
        tm.Dic_SkillTable.set(id, row);
        // A cast that fires goes on to the row after its own, so id + 1 must exist too. Skill ids
        // used together therefore have to lie at least two apart.
        SkillTableData strike = row;
        strike.idx = id + 1;
        strike.cmdType = SkillCommandType::Damage;
        tm.Dic_SkillTable.set(id + 1, strike);
    }
    // The slot's battle count rises: the boss casts that slot's skill.
    void Cast(int32_t slot, int32_t skill) {
        // Index and level are in place before the count rises, because the rise is what the boss
        // reacts to.
        BM().m_nBossSkillIdxArr[size_t(slot)] = skill;
        BM().m_nBossSkillLevelArr[size_t(slot)] = 1;
        BM().m_nBossSkillCntArr[size_t(slot)] += 1;
    }
    // The entries are optional: a hero's slot without a marker stays empty, so empty ones are
    // passed over here.
    std::vector<float> LaneXs() const {
        std::vector<float> xs;
        for (const auto& a : bossAI->m_SkillAreaData)
            if (a) xs.push_back(a->m_TargetPos.x);
        return xs;
    }

    UnitData* hero = nullptr;
    UnitData* bossRecord = nullptr;
    // Filled by Room and good until the units are released; a test that calls release_Unit must
    // call Room again before using them, the boss or bossAI.
    std::array<ComponentController*, 3> heroes{};
    ComponentController* boss = nullptr;
    RaidMonAIComponent* bossAI = nullptr;
};

// The kind of AI follows from the slot alone, while the right to decide for a computer hero also
// depends on who is master. Slot 2 therefore appears twice with the same type and opposite
// results.
TEST_F(RaidVariantsTest, MyHeroDecidesTheComputersHeroOnlyOnTheMastersClientOthersNever) {
    struct Case {
        const char* what;
        uint8_t master;
        size_t slot;
        bool decides;
    };
    const Case cases[] = {
        {"my own hero", 1, 0, true},
        {"another player's hero", 0, 1, false},
        {"a computer hero on the master's client", 0, 2, true},
        {"a computer hero elsewhere", 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The units of the previous case are released before Room fills the same slots again.
        reg().release_Unit();
        Room(c.master);
        ComponentController* u = heroes[c.slot];
        ASSERT_EQ(u->get_RaidAIType(), c.slot == 0 ? RaidAIType::My : c.slot == 1 ? RaidAIType::View : RaidAIType::HeroAI);
        Frames(3);
        // A deciding hero finds the boss and goes for it.
        EXPECT_EQ(u->get_TargetUnit() == boss, c.decides);
        // The hero that does not decide must still be IDLE after three frames, as no record
        // arrives to move it.
        EXPECT_EQ(u->get_AIState() != AIState::IDLE, c.decides);
    }
}

// The owner's record outranks the local state: a hero lying here as a tombstone stands up when its
// owner reports it moving with HP left.
TEST_F(RaidVariantsTest, AFallenHeroReportedStandingIsRevivedAndTakesTheRecordsHp) {
    Room(1);
    ComponentController* other = heroes[1];
    other->set_Hp(0);
    other->set_AIState(AIState::DIE);
    other->set_AIState(AIState::TombStone);
    RaidPacketData r;
    r.m_nUniqueID = 1;
    // The record names the hero's present place, so no distance to cover mixes into the checks.
    r.m_localPosition = other->get_Pos();
    r.m_AiState = AIState::MOVE;
    r.m_nCurrentHp = 321;
    reg().ReceiveRaidData(1, r);
    EXPECT_TRUE(other->check_UnitLive());
    // Right after the call the state is IDLE, not the record's MOVE: the revival comes first.
    EXPECT_EQ(other->get_AIState(), AIState::IDLE);
    // The HP is the record's 321, not whatever a revival alone would give.
    EXPECT_EQ(other->get_UnitHpInt(), 321);
    // A repeated ATTACK record fights the boss, again once the clip has ended.
    r.m_AiState = AIState::ATTACK;
    int starts = 0;
    for (int i = 0; i < 150; ++i) {
        // The clip is read before and after the record, so a start counts only when this record
        // turned another clip into ATTACK. A record arriving during the swing adds nothing.
        const AniState before = other->get_AniState();
        reg().ReceiveRaidData(1, r);
        if (before != AniState::ATTACK && other->get_AniState() == AniState::ATTACK) ++starts;
        // One frame between records lets the clip run out; 150 frames, about 5 s, leave room for
        // at least two swings.
        Frames(1);
    }
    EXPECT_EQ(other->get_TargetUnit(), boss);
    EXPECT_GE(starts, 2);
}

// The boss draws its lanes without repetition from the generator that the room shares, so clients
// that drew the same amount before show the same lanes without sending them.
TEST_F(RaidVariantsTest, MultiLaserLanesComeOnceEachFromTheRoomsGenerator) {
    Room(1);
    // The trace runs with a sink that drops every record.
    BattleTrace::instance().Start([](std::string_view) {});
    struct Case {
        float asked;
        size_t lanes;
        bool logged;
    };
    int32_t skill = 90000;
    // The cases ask for all ten lanes, for some, for none and for more than exist; 14 must give 10
    // and a log line instead of drawing on for lanes that are not there.
    for (const Case c : {Case{10, 10, false}, Case{3, 3, false}, Case{0, 0, false}, Case{14, 10, true}}) {
        SCOPED_TRACE(c.asked);
        BossSkill(skill, SkillCommandType::MultiLaser, 30, c.asked);
        platform::LogCapture log;
        Cast(0, skill);
        Frames(1);
        const std::vector<float> xs = LaneXs();
        ASSERT_EQ(xs.size(), c.lanes);
        EXPECT_EQ(std::set<float>(xs.begin(), xs.end()).size(), c.lanes);  // no lane twice
        for (float x : xs) {
            // Lanes lie 24 apart from -108 to 108, so x = 12 gives (12 + 108) / 24 = 5. A fraction
            // would mean a position between lanes.
            const float lane = (x + 108.f) / 24.f;
            EXPECT_FLOAT_EQ(lane, std::round(lane));
            EXPECT_GE(lane, 0.f);
            EXPECT_LE(lane, 9.f);
        }
        EXPECT_EQ(bossAI->m_SkillAreaArr.size(), c.lanes);
        EXPECT_EQ(log.containsSubstr("lanes; there are 10"), c.logged);
        Frames(95);  // 3 s: it fires and the next cast may start
        // A negative run time means that no cast is under way.
        EXPECT_LT(bossAI->m_fCastingRunTime, 0.f);
        EXPECT_TRUE(bossAI->m_SkillAreaArr.empty());
        // The step leaves room for the striking row at id + 1.
        skill += 10;
    }
    // Two clients whose generators stand alike draw the same lanes.
    std::vector<std::vector<float>> drawn;
    for (int client = 0; client < 2; ++client) {
        // Starting the room again puts the generator back to the seed, as on a second client.
        Raid().init_RealRaid();
        Cast(0, 90000);
        BossSkill(90000, SkillCommandType::MultiLaser, 30, 4);
        Frames(1);
        drawn.push_back(LaneXs());
        // The cast has to end before the next round, since the boss would otherwise keep the new
        // one waiting.
        Frames(95);
    }
    // The vectors are compared in order, so the lanes must also be drawn in the same sequence.
    EXPECT_EQ(drawn[0], drawn[1]);
}

// Both casts are asked for before the boss's first frame. It takes slot 0, leaves slot 1 waiting
// for the whole 2 s and starts it only after the first has fired.
TEST_F(RaidVariantsTest, OneCastAtATimeWithMarkersFadingToRedThenTheNextRowStrikes) {
    Room(1);
    BossSkill(91000, SkillCommandType::Meteor, 20, 0);  // 2 s
    BossSkill(91100, SkillCommandType::RotateLaser, 10, 0);
    std::vector<std::string> casts;
    // The view is copied into a string, and only the lines about casts are kept, so the list shows
    // which casts began and in what order.
    BattleTrace::instance().Start([&](std::string_view record) {
        if (record.find("raid: cast") != std::string_view::npos) casts.emplace_back(record);
    });
    Cast(0, 91000);
    Cast(1, 91100);
    Cast(1, 91100);  // a rise by two is one cast
    Frames(1);
    ASSERT_EQ(bossAI->m_nUseSkillIndex, 91000);
    EXPECT_EQ(bossAI->m_SkillAreaArr.size(), 3u);  // one per live hero
    ASSERT_EQ(bossAI->m_BossSkillAreaSp.size(), 3u);
    // With the frame above this makes 30, so 1 s of the 2 s has passed.
    Frames(29);  // half way
    const tk::Sprite* sp = bossAI->m_BossSkillAreaSp[0].get();
    ASSERT_NE(sp, nullptr);
    // Green falls from 1 to 0 over the cast while red stays at 1; half way it stands at 0.5.
    EXPECT_NEAR(sp->color().g, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(sp->color().r, 1.f);
    EXPECT_EQ(bossAI->m_nUseSkillIndex, 91000);  // the second waits
    // 63 frames in all, just past the 2 s of the first cast.
    Frames(33);
    // Fired with the next row; then the second slot's cast begins.
    EXPECT_GE(bossAI->m_nSkillCntArr[1], 2);
    // The boss brings its own count level with the slot's at once, which is why a rise by two
    // leads to one cast.
    EXPECT_EQ(bossAI->m_nUseSkillIndex, 91100);
    // A rotating laser has a single area however many heroes live.
    EXPECT_EQ(bossAI->m_SkillAreaData.size(), 1u);
    // 40 frames outlast the second cast's 1 s, so its striking row follows.
    Frames(40);
    EXPECT_EQ(bossAI->m_nUseSkillIndex, 91101);
    // The exact list also shows that no third cast came from the doubled rise.
    EXPECT_EQ(casts, (std::vector<std::string>{"raid: cast 91000 areas 3", "raid: cast 91100 areas 1"}));
}

TEST_F(RaidVariantsTest, TimeBombMarkersSitOnTheLiveHeroesAtTheSkillsWorldSize) {
    Room(1);
    // The markers hang under the heroes and inherit their scale. At twice the scale, the marker's
    // own must be half as large to keep the same 16 in the world.
    heroes[1]->get_transform()->setLocalScale(heroes[1]->get_transform()->localScale() * 2.f);
    heroes[2]->set_Hp(0);
    heroes[2]->set_AIState(AIState::DIE);
    BossSkill(93000, SkillCommandType::TimeBomb, 30, 0, 16.f);
    Cast(0, 93000);
    Frames(1);
    ASSERT_EQ(bossAI->m_SkillAreaArr.size(), 2u);  // the fallen hero gets none
    // The area data keeps one place per slot, while the marker list above holds only what was
    // made.
    EXPECT_FALSE(bossAI->m_SkillAreaData[2].has_value());
    // Marker and hero share the index here because the fallen hero is in the last slot.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const eng::Object* marker = bossAI->m_SkillAreaArr[i].get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->parent(), heroes[i]->get_Obj());
        EXPECT_NEAR(marker->transform().lossyScale().x, 16.f, 1e-2f);
    }
}

TEST_F(RaidVariantsTest, TimeBombDisplaysCountTheCastsWholeSecondsTurnedToTheCamera) {
    Room(1);
    eng::Object* eye = eng::Object::Create("Eye");
    eye->AddComponent<eng::Camera>();
    // The displays are compared with this tagged camera, so it stands before the cast makes them.
    eye->setTag("MainCamera");
    eye->transform().setRotation(eng::Quaternion::Euler(40.f, 120.f, 0.f));
    // This hero is turned away from the others, so a display that merely kept its parent's
    // rotation would miss the camera's.
    heroes[1]->get_transform()->setRotation(eng::Quaternion::Euler(0.f, 75.f, 0.f));
    BossSkill(93000, SkillCommandType::TimeBomb, 30, 0);  // 3 s
    Cast(0, 93000);
    Frames(2);  // made in the first, turned in the next
    ASSERT_EQ(bossAI->m_TimeBombConList.size(), 3u);
    // A copy of the references, because the boss gives up its own list when the cast fires; each
    // one here reads null once its object is gone.
    const std::vector<eng::Ref<TimeBombControl>> displays = bossAI->m_TimeBombConList;
    std::vector<int32_t> shown;
    // Starts at the two frames already run, so the total can be compared with the casting time.
    int frames = 2;
    while (bossAI->m_fCastingRunTime >= 0.f && frames < 200) {
        for (size_t i = 0; i < displays.size(); ++i) {
            SCOPED_TRACE(i);
            const TimeBombControl* d = displays[i].get();
            ASSERT_NE(d, nullptr);
            ASSERT_NE(d->m_countText, nullptr);
            EXPECT_EQ(d->nCnt, displays[0]->nCnt);
            EXPECT_EQ(d->m_countText->text(), std::to_string(d->nCnt));
            EXPECT_LT(eng::Quaternion::Angle(d->transform().rotation(), eye->transform().rotation()), 0.5f);
        }
        // Only a change is noted, which leaves the sequence of numbers shown.
        if (shown.empty() || shown.back() != displays[0]->nCnt) shown.push_back(displays[0]->nCnt);
        Frames(1);
        ++frames;
    }
    // The count is the time left rounded up: after two frames about 2.93 s remain and it shows 3.
    // It never reaches 0 while the cast runs.
    EXPECT_EQ(shown, (std::vector<int32_t>{3, 2, 1}));
    EXPECT_NEAR(float(frames) * kStep, 3.f, 2.f * kStep);
    // Fired: the displays go with the markers.
    Frames(1);
    for (const auto& d : displays) EXPECT_EQ(d.get(), nullptr);
    eng::Object::DestroyImmediate(eye);
}

// Death and casting are separate paths: entering DIE clears the markers, while the run time goes
// on and leads to the striking row.
TEST_F(RaidVariantsTest, ADeadBossLosesItsMarkersAtOnceButItsCastStillFires) {
    Room(1);
    BossSkill(92000, SkillCommandType::MultiLaser, 20, 5);
    Cast(0, 92000);
    Frames(1);
    ASSERT_EQ(bossAI->m_SkillAreaArr.size(), 5u);
    // The references are copied before the death empties the boss's list, to follow the objects
    // themselves.
    std::vector<eng::Ref<eng::Object>> markers = bossAI->m_SkillAreaArr;
    boss->set_Hp(0);
    boss->set_AIState(AIState::DIE);
    // Checked without a frame in between, so the state change itself has to empty the list. The
    // objects are looked at one frame later.
    EXPECT_TRUE(bossAI->m_SkillAreaArr.empty());
    Frames(1);
    for (const auto& m : markers) EXPECT_EQ(m.get(), nullptr);
    // 62 frames since the cast, past its 2 s.
    Frames(60);
    EXPECT_EQ(bossAI->m_nUseSkillIndex, 92001);
    EXPECT_LT(bossAI->m_fCastingRunTime, 0.f);
}

TEST_F(RaidVariantsTest, ABossRecordRetargetsUnlessMidAttackAndTheMasterAppliesNothingMore) {
    Room(1);
    boss->set_RaidBossTarget(heroes[0]);
    RaidBossPacket p;
    p.Hp = 4000;
    p.localPosition = {5.f, 0.f, 5.f};
    p.AiState = AIState::IDLE;
    // Mid-attack the target stays.
    boss->set_Target(heroes[0], true);
    boss->set_NormalAttack();
    ASSERT_EQ(boss->get_AniState(), AniState::ATTACK);
    // The flag says whether this is the master's client, the number is the slot of the hero to
    // target. The HP is taken even in the middle of an attack; only the target waits.
    boss->ReceiveRaidBossData(false, 2, p);
    EXPECT_EQ(boss->get_TargetUnit(), heroes[0]);
    EXPECT_EQ(boss->get_UnitHpInt(), 4000);
    // Standing, it takes the hero the record names.
    boss->aiComponent()->set_AIState(AIState::IDLE);
    // State and clip both go back to IDLE, so neither still speaks of an attack.
    boss->play_Ani(AniState::IDLE);
    p.AiState = AIState::IDLE;
    boss->ReceiveRaidBossData(false, 2, p);
    EXPECT_EQ(boss->get_TargetUnit(), heroes[2]);
    // Elsewhere the boss glides to the record's place (positions travel under the unit root).
    Frames(12);
    EXPECT_LT(eng::Vector3::Distance(boss->get_transform()->localPosition(), p.localPosition), 20.f);  // its own AI walks on
    // On the master's client: the HP and the target, nothing of the move.
    p.localPosition = {500.f, 0.f, 500.f};
    p.Hp = 3000;
    boss->ReceiveRaidBossData(true, 1, p);
    Frames(12);
    EXPECT_EQ(boss->get_UnitHpInt(), 3000);
    EXPECT_EQ(boss->get_TargetUnit(), heroes[1]);
    // The master's boss moves by its own AI, so it must still be far from the place in the record.
    EXPECT_GT(eng::Vector3::Distance(boss->get_transform()->localPosition(), p.localPosition), 100.f);
}

// The bounds are the parts of the screen that the units span. Any unit near an edge sends the
// camera out; only when all are well inside does it come closer, and the gap between the two
// limits keeps it from swinging in and out.
TEST_F(RaidVariantsTest, TheRaidCameraZoomsOutAtTheEdgesInInsideAndHoldsBetween) {
    Room(1);
    CameraManager* cam = CameraManager::Make(nullptr);
    AutoCameraWalkControl* walk = cam->m_autoControl.get();
    ASSERT_NE(walk, nullptr);
    cam->set_RealRaidCamera(true);
    Frames(1);  // the hub's first frame
    struct Case {
        const char* what;
        float minX, maxX;
        int direction;  // along the rig's forward: -1 out, 0 held, 1 in
    };
    // The pairs close in on the limits: 0.1 moves out but 0.12 holds, and on the right 0.95 moves
    // out but 0.88 holds.
    const Case cases[] = {
        {"a monster at the left edge", 0.1f, 0.5f, -1},
        {"one at the right edge", 0.3f, 0.95f, -1},
        {"between the edges", 0.12f, 0.5f, 0},
        {"between on the right", 0.3f, 0.88f, 0},
        {"all well inside", 0.3f, 0.7f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The zoom offset adds up from frame to frame, so each case starts it from zero and looks
        // at a single step.
        walk->tempZoomPos = {};
        // A closest distance of 0 takes that limit out of these cases.
        walk->minDis = 0.f;
        walk->m_nCameraWalkCheckTime = -1000.f;  // the bounds stay as set
        walk->m_minX = c.minX;
        walk->m_maxX = c.maxX;
        // The vertical bounds stay well inside, so the horizontal ones alone decide.
        walk->m_minY = 0.3f;
        walk->m_maxY = 0.7f;
        Frames(1);
        const eng::Vector3 forward = cam->mainCameraTrans()->forward();
        // The projection on the camera's forward turns the offset into a signed length: negative
        // is out, positive is in.
        const float along = eng::Vector3::Dot(walk->tempZoomPos, forward);
        const float step = walk->raidZoomSpeed * kStep;
        EXPECT_NEAR(along, float(c.direction) * step, 1e-3f);
    }
    // Inside, but no nearer than the closest distance to the followed unit.
    walk->tempZoomPos = {};
    // No camera is this far away, so zooming in is refused although the bounds of the last case
    // still ask for it.
    walk->minDis = 1e6f;
    Frames(1);
    EXPECT_EQ(walk->tempZoomPos, eng::Vector3::zero());
    // The rig goes a tenth of the way to the followed hero's offset each frame, turned as set.
    EXPECT_EQ(walk->m_RealRaidTargetCon, heroes[0]);
    EXPECT_TRUE(cam->mainCameraTrans()->rotation() == eng::Quaternion::Euler(55.f, 270.f, 0.f));
    eng::Object::DestroyImmediate(cam->object());
}

// The target is chosen anew each frame and not kept: the own hero comes first while it lives, then
// the first live one.
TEST_F(RaidVariantsTest, TheRaidCameraFollowsTheOwnHeroAgainOnceItIsRevived) {
    Room(1);
    CameraManager* cam = CameraManager::Make(nullptr);
    AutoCameraWalkControl* walk = cam->m_autoControl.get();
    cam->set_RealRaidCamera(true);
    Frames(1);
    ASSERT_EQ(walk->m_RealRaidTargetCon, heroes[0]);
    heroes[0]->set_Hp(0);
    heroes[0]->set_AIState(AIState::DIE);
    heroes[0]->set_AIState(AIState::TombStone);
    Frames(1);
    EXPECT_EQ(walk->m_RealRaidTargetCon, heroes[1]);  // the first live hero
    heroes[0]->revival_Unit(100.f);
    Frames(1);
    EXPECT_EQ(walk->m_RealRaidTargetCon, heroes[0]);
    // Outside the fight it keeps still.
    BM().battleState = BattleState::RealRaidWin;
    // Taken after the state has changed, so the five frames that follow must not move the rig at
    // all, hence the exact comparison.
    const eng::Vector3 at = cam->mainCameraTrans()->position();
    Frames(5);
    EXPECT_EQ(cam->mainCameraTrans()->position(), at);
    eng::Object::DestroyImmediate(cam->object());
}

}  // namespace
