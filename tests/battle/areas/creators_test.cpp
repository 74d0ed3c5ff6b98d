// Deliveries that make deliveries: on an interval, at random points kept apart, at spots chosen by
// the cast's seed and on a timetable. Their follow-ups ("Spawn") are recorded where they are made.
#include "AreaFixture.h"

#include "battle/skills/SkillCreatorControls.h"
#include "battle/units/BattleTrace.h"
#include "engine/Random.h"

namespace {

// Steps a creator and records what it makes. Follow-ups with a skill control are found through the
// manager's list; plain marks are counted by their factory.
class CreatorTest : public AreaFixture {
protected:
    void SetUp() override {
        AreaFixture::SetUp();
        Row(740, {SkillTarget::EnemyTeam, SkillTargetCondi::All});
        Row(741, {SkillTarget::EnemyTeam, SkillTargetCondi::All, SkillCommandType::Totem_Dmg});
        // The bare control is what puts a follow-up in the manager's list and gives it a command,
        // the two things Run looks for.
        eng::Resources::RegisterPrefab("Effect/UnitSkill/Spawn", [](eng::Object* parent) {
            eng::Object* o = eng::Object::Create("Spawn", parent);
            o->AddComponent<BaseSkillControl>();
            return o;
        });
        // A mark has no skill control, so Run cannot see it and the factory counts it instead. The
        // factory holds a pointer to this fixture, and SetUp registers it anew for each test.
        eng::Resources::RegisterPrefab("Effect/UnitSkill/Mark", [this](eng::Object* parent) {
            ++marks;
            return eng::Object::Create("Mark", parent);
        });
    }

    // Where the follow-ups of the creator stand, in the order they were made, with their frame.
    struct Spawned {
        int frame;
        eng::Vector3 pos;
    };
    // Steps the given number of frames and, after each one, scans the manager's list for new
    // deliveries that share the creator's command. If releasedAt is passed it must start at 0,
    // because 0 means "not released yet"; it then keeps the first frame in which the creator is
    // gone.
    template <class T>
    std::vector<Spawned> Run(const eng::Ref<T>& creator, int frames, int* releasedAt = nullptr) {
        // Read before the first step, as the creator may be released during the run and its handle
        // would then be stale. The address still serves for comparison.
        const UnitSkillCmdData* cmd = creator ? creator->command() : nullptr;
        // The creator has the same command as its follow-ups, so its own key is entered first to
        // keep it out of the result.
        std::vector<uint64_t> seen{creator.key()};
        std::vector<Spawned> out;
        for (int f = 1; f <= frames; ++f) {
            Step();
            for (const auto& r : SkillManager::instance().m_aSkillList) {
                BaseSkillControl* c = r.get();
                // Keys rather than pointers mark what was seen, so a follow-up that lives for
                // several frames is recorded once, in the frame it first appears.
                if (!c || c->command() != cmd || std::find(seen.begin(), seen.end(), r.key()) != seen.end()) continue;
                seen.push_back(r.key());
                out.push_back({f, c->object()->transform().position()});
            }
            if (releasedAt && !*releasedAt && Gone(creator)) *releasedAt = f;
        }
        return out;
    }
    static std::vector<int> Frames(const std::vector<Spawned>& s) {
        std::vector<int> out;
        for (const Spawned& x : s) out.push_back(x.frame);
        return out;
    }

    int marks = 0;
};

TEST_F(CreatorTest, AnIntervalCreatorSpawnsItsWorkedOutNumberAndGoes) {
    struct Case {
        const char* name;
        float delay, start, end;
        int32_t row;
        float timeValue;
        bool startCreate, switchOff;
        std::size_t count;
        std::vector<int> firstFrames;  // of the first two spawns; the last one releases it
        int releaseFrame;
    };
    // The count is the window divided by the interval, rounded down and capped at 30. From 0.75 s
    // to 10 s at 0.75 s gives 12.33, so 12; the totem's value of 1.5 s replaces the end of 100 s
    // and gives 2. With 0.375 s steps, 12 spawns two frames apart that begin in frame 3 end in
    // frame 25, or in frame 24 if they begin in frame 2.
    const Case cases[] = {
        {"interval 0 spawns once", 0.f, 0.f, 10.f, 740, 0.f, false, false, 1, {1}, 1},
        {"a 10 s window at 0.1 s is capped at 30", 0.1f, 0.f, 10.f, 740, 0.f, false, false, 30, {1, 2}, 30},
        {"a totem's time value ends the window", 0.75f, 0.f, 100.f, 741, 1.5f, false, false, 2, {2, 4}, 4},
        {"one interval after the window start", 0.75f, 0.75f, 10.f, 740, 0.f, false, false, 12, {3, 5}, 25},
        {"at the window start", 0.75f, 0.75f, 10.f, 740, 0.f, true, false, 12, {2, 4}, 24},
        {"with the update switch off", 0.f, 0.f, 10.f, 740, 0.f, false, true, 1, {1}, 1},
    };
    for (const Case& c : cases) {
        const std::string res = Resource<SkillCreatorControl>("Creator", [c](SkillCreatorControl& s, eng::Object&) {
            s.m_nDelayTime = c.delay;
            s.m_nCheckStartTime = c.start;
            s.m_nCheckEndTime = c.end;
            s.isStartCreate = c.startCreate;
            s.linkEffectName = "Spawn";
        });
        auto creator = Make<SkillCreatorControl>(res, Cmd({c.row}, c.timeValue), {3.f, 0.f, 4.f});
        ASSERT_TRUE(creator) << c.name;
        EXPECT_EQ(creator->MaxCreateCount, static_cast<int>(c.count)) << c.name;
        if (c.switchOff) creator->m_bUpdateOn = false;
        int released = 0;
        // Forty frames leave room after the latest release, in frame 30, so a spawn too many would
        // show up in the count.
        const std::vector<Spawned> spawned = Run(creator, 40, &released);
        ASSERT_EQ(spawned.size(), c.count) << c.name;
        std::vector<int> first = Frames(spawned);
        // Cuts the list down to the leading frames the case names. The size check above has to
        // come first, since resize would pad a shorter list with zeros.
        first.resize(c.firstFrames.size());
        EXPECT_EQ(first, c.firstFrames) << c.name;
        EXPECT_EQ(spawned.back().frame, c.releaseFrame) << c.name;
        EXPECT_EQ(released, c.releaseFrame) << c.name;
        for (const Spawned& s : spawned) EXPECT_EQ(s.pos, (eng::Vector3{3.f, 0.f, 4.f})) << c.name;
    }
}

TEST_F(CreatorTest, WhereAnIntervalCreatorSpawns) {
    ComponentController* foe = Unit(TeamType::Monster, {30.f, 0.f, 0.f});
    struct Case {
        float sphere;
        bool onEnemy, enemyAlive;
        eng::Vector3 at;
    };
    // The scripted draws give an offset of (1, 0, 0) for a sphere of 2, which takes the creator's
    // (3, 0, 4) to (4, 0, 4). A sphere of 0 means no offset.
    const Case cases[] = {
        {2.f, true, true, {4.f, 0.f, 4.f}},  // the sphere offset wins over the enemy
        {0.f, true, true, {30.f, 0.f, 0.f}},
        {0.f, true, false, {3.f, 0.f, 4.f}},  // no live enemy: its own place
        {0.f, false, true, {3.f, 0.f, 4.f}},
    };
    for (const Case& c : cases) {
        const std::string res = Resource<SkillCreatorControl>("Creator", [c](SkillCreatorControl& s, eng::Object&) {
            s.m_nDelayTime = 0.f;
            s.RandomSphere = c.sphere;
            s.m_MakeSkillEnemyRandPos = c.onEnemy;
            s.linkEffectName = "Spawn";
        });
        // The same foe serves all the cases, so its state is set both ways and does not carry over
        // from the case before.
        foe->aiComponent()->m_aiState = c.enemyAlive ? AIState::IDLE : AIState::DESTROY;
        // A sphere point is three draws.
        eng::Random::instance().ScriptNext({0.5, 0.0, 0.0});
        auto creator = Make<SkillCreatorControl>(res, Cmd({740}), {3.f, 0.f, 4.f});
        const std::vector<Spawned> spawned = Run(creator, 2);
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0].pos, c.at) << c.sphere << c.onEnemy << c.enemyAlive;
        // The cases without a sphere leave their scripted draws unused; these would otherwise be
        // the first values the next case gets.
        eng::Random::instance().ClearScript();
    }
}

TEST_F(CreatorTest, ARandomCreatorDrawsXThenZAndKeepsItsPointsApart) {
    Resource<WideSkillCreator>("Wide", [](WideSkillCreator& w, eng::Object&) {
        // The rectangle is centred on the creator, so a draw u gives x = 10 + (u - 0.5) * 10 and z
        // = (u - 0.5) * 20. The pair 0.6, 0.5 lands at (11, 0), too close to (10, 0) for a spacing
        // of 3, and 1.0, 0.0 lands at (15, -10).
        w.xWidth = 10.f;
        w.zWidth = 20.f;
        w.checkLength = 3.f;
        w.m_nDelayTime = kStep;
        w.m_nCheckEndTime = w.m_nEffRunTime = 100.f;
        w.linkEffectName = "Spawn";
    });
    eng::Random& rnd = eng::Random::instance();
    // Uniform values in [0, 1]: x then z. The second pair lands 1 from the first and is drawn again.
    rnd.ScriptNext({0.5, 0.5, 0.6, 0.5, 1.0, 0.0});
    auto wide = Make<WideSkillCreator>("Wide", Cmd({740}), {10.f, 0.f, 0.f});
    const std::vector<Spawned> spawned = Run(wide, 2);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].pos, (eng::Vector3{10.f, 0.1f, 0.f}));
    EXPECT_EQ(spawned[1].pos, (eng::Vector3{15.f, 0.1f, -10.f}));
    // Six values gone means three pairs drawn for two spawns, so the rejected point did cost a
    // draw of both x and z.
    EXPECT_EQ(rnd.scriptedLeft(), 0u);
    ASSERT_TRUE(wide);
    // One rejection is far below the hundred that are allowed before the spacing starts to shrink.
    EXPECT_FLOAT_EQ(wide->checkLength, 3.f);
}

TEST_F(CreatorTest, ACrowdedRectangleShrinksTheSpacingAfterEachRejectedDrawPastTheHundredth) {
    Resource<WideSkillCreator>("Wide", [](WideSkillCreator& w, eng::Object&) {
        w.xWidth = 10.f;
        w.zWidth = 10.f;
        w.checkLength = 2.f;
        // One spawn per step, so two frames give the first point and the crowded second one.
        w.m_nDelayTime = kStep;
        w.m_nCheckEndTime = w.m_nEffRunTime = 100.f;
        w.linkEffectName = "Spawn";
    });
    eng::Random& rnd = eng::Random::instance();
    struct Case {
        int rejected;      // draws 1 from the first point before one that fits the spacing
        float spacing;     // the spacing it was accepted at
    };
    // A point 1 away fits once the spacing is 2 × 0.75³ (draw 104); before draw 101 it never
    // shrinks, so a point 2.5 away after 100 rejections is taken at the full spacing.
    const Case cases[] = {{103, 2.f * 0.75f * 0.75f * 0.75f}, {100, 2.f}};
    for (const Case& c : cases) {
        rnd.ScriptNext({0.5, 0.5});
        // Each call adds to the end of the script, so this queues the same point, 1 from the
        // first, as often as it is to be refused.
        for (int i = 0; i < c.rejected; ++i) rnd.ScriptNext({0.6, 0.5});
        rnd.ScriptNext({c.rejected > 100 ? 0.6 : 0.75, 0.5});  // 1 or 2.5 away
        auto wide = Make<WideSkillCreator>("Wide", Cmd({740}));
        const std::vector<Spawned> spawned = Run(wide, 2);
        ASSERT_EQ(spawned.size(), 2u);
        // The second case expects the full 2 again, so the spacing shrunk in the first case must
        // not carry over to the next cast.
        EXPECT_FLOAT_EQ(wide->checkLength, c.spacing) << c.rejected;
        EXPECT_GE(eng::Vector3::Distance(spawned[0].pos, spawned[1].pos), wide->checkLength) << c.rejected;
        EXPECT_EQ(rnd.scriptedLeft(), 0u) << c.rejected;
        ASSERT_TRUE(wide);
        wide->Release();
        rnd.ClearScript();
    }
}

TEST_F(CreatorTest, AWorldCreatorDeliversOnceAndPlacesMarksUntilItsWindowEnds) {
    // The times are whole steps, so each can be read as a frame: delivery in frame 2, the end of
    // the marks at 3 and release in frame 6.
    Resource<WorldOnceSkillCreatorControl>("WorldCreator", [](WorldOnceSkillCreatorControl& w, eng::Object&) {
        w.xWidth = 10.f;
        w.zWidth = 20.f;
        w.m_nDelayTime = kStep;
        w.m_nCheckStartTime = 2 * kStep;
        w.m_nCheckEndTime = 3 * kStep;
        w.m_nEffRunTime = 6 * kStep;
        w.linkEffectName = "Mark";
    });
    // Far outside the 10 by 20 rectangle, which bounds the marks but not the delivery: this foe is
    // still hit.
    ComponentController* foe = Unit(TeamType::Monster, {500.f, 0.f, 0.f});
    // Draws between the bounds: x then z, the second point kept apart from the first.
    eng::Random::instance().ScriptNext({-5.0, 10.0, 5.0, -10.0});
    auto world = Make<WorldOnceSkillCreatorControl>("WorldCreator", Cmd({740}));
    std::vector<int> marked, delivered;
    std::vector<eng::Vector3> offsets;
    int released = 0;
    for (int f = 1; f <= 8; ++f) {
        const int m = marks;
        const std::size_t n = Count(foe);
        Step();
        if (marks > m) marked.push_back(f);
        if (Count(foe) > n) delivered.push_back(f);
        if (!released && Gone(world)) released = f;
        // Read once the marks have ended in frame 2 and before the release in frame 6, while the
        // handle is still valid.
        if (f == 3) offsets = world->createPosList;
    }
    // Marks while the running time is below the window end, from the first frame on.
    EXPECT_EQ(marked, (std::vector<int>{1, 2}));
    // One delivery over eight frames, although the creator lives on for four frames after it.
    EXPECT_EQ(delivered, std::vector<int>{2});
    EXPECT_EQ(released, 6);
    EXPECT_EQ(offsets, (std::vector<eng::Vector3>{{-5.f, 0.1f, 10.f}, {5.f, 0.1f, -10.f}}));
}

// Five spots on the x axis at 0, 10, … 40.
class SpotTest : public CreatorTest {
protected:
    void SetUp() override {
        CreatorTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            eng::Object* o = eng::Object::Create("Spot");
            o->transform().setPosition({10.f * static_cast<float>(i), 0.f, 0.f});
            // Plain pointers, so the spot objects must stay alive while a creator uses them. The
            // spots are 10 apart, which lets the tests tell them by position alone.
            spots.push_back(&o->transform());
        }
    }
    // Registers a creator that picks the given number from the five spots. Its window opens in
    // frame 2 and stays open for 10 s, so a release in frame 2 comes from the work being done, not
    // from the time running out.
    void Spots(int select) {
        Resource<FixRandomAreaControl>("Fix", [this, select](FixRandomAreaControl& f, eng::Object&) {
            f.m_RandTr = spots;
            f.m_nSelectNum = select;
            f.m_nCheckStartTime = 2 * kStep;
            f.m_nCheckEndTime = f.m_nEffRunTime = 10.f;
            f.linkEffectName = "Spawn";
        });
    }
    // The seed has to be on the command before Make, because the spots are chosen while the
    // delivery is set up.
    std::shared_ptr<UnitSkillCmdData> Seeded(int32_t seed) {
        auto cmd = Cmd({740});
        cmd->set_rndSeed(seed);
        return cmd;
    }
    std::vector<eng::Transform*> spots;
};

TEST_F(SpotTest, OneSeedChoosesTheSameSpotsInOrderWhateverWasDrawnBefore) {
    Spots(3);
    std::vector<std::vector<eng::Vector3>> runs;
    // Seven extra draws put the shared generator in another state before the second cast. Equal
    // runs then show that the choice depends on the cast's seed alone.
    for (int before : {0, 7}) {
        for (int i = 0; i < before; ++i) eng::Random::instance().NextUInt();
        auto fix = Make<FixRandomAreaControl>("Fix", Seeded(4242));
        ASSERT_TRUE(fix);
        // Holds the spots that were not chosen: 5 less 3. Taking a chosen spot out of this list is
        // what keeps it from coming up twice.
        EXPECT_EQ(fix->m_RandList.size(), 2u);
        int released = 0;
        const std::vector<Spawned> spawned = Run(fix, 3, &released);
        // The chosen spots are served together in the frame the window opens, not one per
        // interval.
        EXPECT_EQ(Frames(spawned), (std::vector<int>{2, 2, 2}));
        EXPECT_EQ(released, 2);
        std::vector<eng::Vector3> at;
        for (const Spawned& s : spawned) at.push_back(s.pos);
        runs.push_back(at);
        // Three different spots.
        for (std::size_t i = 0; i < at.size(); ++i)
            for (std::size_t j = i + 1; j < at.size(); ++j) EXPECT_NE(at[i], at[j]);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(SpotTest, TheGeneratorStaysSeededAfterTheChoice) {
    Spots(3);
    Make<FixRandomAreaControl>("Fix", Seeded(99));
    // Drawn straight after the set-up, so it shows the state the choice left behind. Other code
    // that draws from the shared generator depends on this state.
    const uint32_t next = eng::Random::instance().NextUInt();
    // The same choice again, then the same next draw.
    Make<FixRandomAreaControl>("Fix", Seeded(99));
    EXPECT_EQ(eng::Random::instance().NextUInt(), next);
    eng::Random fresh;
    // Gives the first draw after seed 99. The shared generator would return this same value if its
    // old state were put back to the seed, or if the choice had taken no draws.
    fresh.InitState(99);
    const uint32_t unseeded = fresh.NextUInt();
    EXPECT_NE(next, unseeded);  // three draws were taken before it
}

TEST_F(SpotTest, TheReseedIsTracedBeforeTheSpotsFollowUps) {
    Spots(2);
    caster->set_netUnitKey(3);
    std::vector<std::string> lines;
    // Each line is copied into a string, since a string_view does not own its text.
    BattleTrace::instance().Start([&](std::string_view l) { lines.emplace_back(l); });
    auto fix = Make<FixRandomAreaControl>("Fix", Seeded(4242));
    ASSERT_TRUE(fix);
    const std::string id = std::to_string(fix->deliveryId());
    // Ids run on by one, so the follow-ups should take the two after the creator's. Any other
    // delivery made in between would shift them.
    const std::string next = std::to_string(fix->deliveryId() + 1), last = std::to_string(fix->deliveryId() + 2);
    // Two frames are enough, as both follow-ups are made in the frame the window opens.
    Run(fix, 2);
    BattleTrace::instance().Stop();
    std::vector<std::string> got;
    for (const std::string& l : lines)
        if (l.rfind("reseed", 0) == 0 || l.rfind("skill+", 0) == 0) got.push_back(l);
    // The reseed comes in its set-up, before the manager names it made; then the two follow-ups.
    EXPECT_EQ(got, (std::vector<std::string>{"reseed " + id + " 4242", "skill+ " + id + " 740 3",
                                             "skill+ " + next + " 740 3", "skill+ " + last + " 740 3"}));
}

TEST_F(SpotTest, TooFewSpotsSpawnNothingAndTheAreaGoesWhenItsWindowOpens) {
    // Asks for 6 of 5 spots. The choice is all or nothing: the list stays empty instead of taking
    // the five there are.
    Spots(6);
    auto fix = Make<FixRandomAreaControl>("Fix", Seeded(1));
    ASSERT_TRUE(fix);
    EXPECT_TRUE(fix->m_SelectList.empty());
    int released = 0;
    EXPECT_TRUE(Run(fix, 4, &released).empty());
    // With nothing to spawn, the area still waits for the window to open in frame 2, then goes at
    // once instead of staying for its 10 s.
    EXPECT_EQ(released, 2);
}

TEST_F(SpotTest, ATimetableSpawnsEachSpotAtItsTimeAndSkipsAnEntryWithoutOne) {
    Resource<BossAreaSkillControl>("Boss", [this](BossAreaSkillControl& b, eng::Object&) {
        // Times need not be in order. The second entry is due first, in frame 1, but has no spot;
        // skipping it must not hold back the first entry in frame 2.
        b.m_nMakeTime = {2 * kStep, kStep, 2.f, 2.f};
        b.m_nMakePos = {spots[1], nullptr, spots[4]};  // the last entry has no spot either
        b.m_nEffRunTime = 3.f;
        b.linkEffectName = "Spawn";
    });
    auto boss = Make<BossAreaSkillControl>("Boss", Cmd({740}));
    ASSERT_TRUE(boss);
    boss->m_bUpdateOn = false;  // it steps itself all the same
    int released = 0;
    const std::vector<Spawned> spawned = Run(boss, 10, &released);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].frame, 2);
    EXPECT_EQ(spawned[0].pos, spots[1]->position());
    // 2 s is 5.33 steps of 0.375 s, so the entry is served in the sixth, the first to reach its
    // time.
    EXPECT_EQ(spawned[1].frame, 6);
    EXPECT_EQ(spawned[1].pos, spots[4]->position());
    // 3 s is exactly eight steps. Unlike the spot creator, this one stays for its full run time
    // after its last spawn in frame 6.
    EXPECT_EQ(released, 8);
}

}  // namespace
