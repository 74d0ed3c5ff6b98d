// The normal attack: hit frames at the attack animation's speed, sounds, casting effects, the
// changed normal attack and the raid boss's alternation, over units of the fixture world whose
// models carry hand-made attack records.
#include "UnitBuildFixture.h"
#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/AttackComponent.h"
#include "battle/units/StandInLog.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitComponents.h"
#include "test_support/PresenterRecorder.h"
#include "test_support/SkillUseRecorder.h"

namespace {

// The defaults give one hit at frame 9, which is 9 * 0.0333 = 0.2997 s at normal speed, without
// sounds, extra effects or a special move. An empty list leaves its part out of the record.
// skillID 0 lets the attack start; a negative one stops it from starting.
struct AtkSpec {
    int32_t skillID = 0;
    float attackFrame = 9.f;
    std::vector<float> multi = {};  // multi-hit frames
    std::vector<float> fx = {};     // sound frames
    float readyFrame = 0.f;
    std::string readyName = {};
    std::vector<float> extraFrames = {};  // extra casting effects
    bool spa = false;
};

// With an empty Update nothing here ends an attack when its clip is over. The tests therefore call
// reset_Attack themselves before they start the next one.
class StillAI : public AIComponent {
public:
    using AIComponent::AIComponent;
    void Update() override {}
};

class NormalAttackTest : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        SoundManager::instance().EffSoundOn = true;
    }

    // An attack record on a child of the unit's model; the normal attack when it is the first,
    // the model's wide attack when `wide`.
    AttackData* AddAttack(ComponentController* u, const AtkSpec& s, bool wide = false) {
        eng::Object* model = u->get_Obj();
        // The model has one UnitAttackData that later calls reuse, so a normal and a wide record
        // added one after the other end up in the same holder.
        auto* records = model->GetComponent<UnitAttackData>();
        if (!records) records = model->AddComponent<UnitAttackData>();
        eng::Object* child = eng::Object::Create(wide ? "WideAttack" : "Attack", model);
        auto* a = child->AddComponent<AttackData>();
        a->skillID = s.skillID;
        a->attackFrame = s.attackFrame;
        if (!s.multi.empty()) {
            // m_pNNumAtk points into the record itself and so lives as long as the record does. It
            // is set only when frames are given; otherwise the attack is a single hit at
            // attackFrame.
            a->m_NNum.attackFrame = s.multi;
            a->m_pNNumAtk = &a->m_NNum;
        }
        a->FxFrame = s.fx;
        a->readyEffectFrame = s.readyFrame;
        a->readyEffectName = s.readyName;
        a->readyEffectType = ReadyEffectType::StaticObj;
        // The child's own transform is the anchor, which lets the casting effect test recognise it
        // by pointer.
        a->readyEffectPos = &child->transform();
        if (!s.extraFrames.empty()) {
            auto* extra = child->AddComponent<AddReadyEff>();
            // The four lists run in parallel: index i in each describes the same effect. Frames
            // {2, 7} give "Extra0" at frame 2 and "Extra1" at frame 7.
            for (std::size_t i = 0; i < s.extraFrames.size(); ++i) {
                extra->readyEffectName.push_back("Extra" + std::to_string(i));
                extra->readyEffectFrame.push_back(s.extraFrames[i]);
                extra->readyEffectType.push_back(ReadyEffectType::BipadChildren);
                extra->readyEffectPos.push_back(&child->transform());
            }
            a->m_pAddReadyEffect = extra;
        }
        if (s.spa) {
            // A dash that lasts the clip's first 12 frames.
            a->m_pSpaData = child->AddComponent<SpaData>();
            a->m_pSpaData->spaType = SPAType::Dash;
            // Frame 12 is 12 * 0.0333 = 0.3996 s at normal speed; the tests expect endTime to
            // shrink with the attack's speed.
            a->m_pSpaData->spaEndFrame = 12;
        }
        // Start is called by hand once the fields are filled, so that it finds the finished
        // record.
        a->Start();
        // The wide record goes into its own field and not into the list, so it can't be mistaken
        // for the first, normal attack.
        if (wide)
            records->m_NorWideAtkData = a;
        else
            records->m_pAtkDataList.push_back(a);
        u->m_pUnitAtkData = records;
        return a;
    }

    // The attack component, set up the way unit construction sets it up, before an AI that keeps
    // its states but decides nothing: these cases are the attack's own timing (a real AI ends an
    // attack whose clip has played out, as a one-second frame does here).
    AttackComponent* Arm(ComponentController* u) {
        // The unit's own AI is taken out first, so that the attack component is added ahead of the
        // AI that replaces it. A unit without an AI gets just the attack component.
        if (u->componentDic->Take(ComponentType::AIComponent)) {
            u->add_Component(ComponentType::AttackComponent, std::make_unique<AttackComponent>(u));
            auto ai = std::make_unique<StillAI>(u);
            ai->init();
            // IDLE is the known starting state: the tests read it again to show that an attack
            // which may not start leaves the AI alone.
            ai->m_aiState = AIState::IDLE;
            u->add_Component(ComponentType::AIComponent, std::move(ai));
        } else {
            u->add_Component(ComponentType::AttackComponent, std::make_unique<AttackComponent>(u));
        }
        AttackComponent* attack = u->attackComponent();
        // init picks up the attack records, so AddAttack has to come before Arm. A record added
        // later is found only by a new component, as the raid boss test does it.
        attack->init();
        return attack;
    }

    // The order matters: the model must exist to carry the record, and the record must exist when
    // Arm runs init.
    ComponentController* Armed(UnitData* record, const UnitOptions& o, const AtkSpec& s) {
        ComponentController* u = MakeUnit(record, ModelShape(), o);
        AddAttack(u, s);
        Arm(u);
        return u;
    }

    // The engine's clock moves first, then this one unit is updated. Other units of the test stay
    // as they are until they are stepped themselves.
    void Step(ComponentController* u, float dt) {
        eng::Engine::instance().Step(dt);
        u->Update();
    }

    // The list covers every use recorded for the unit since the test began. A second attack adds
    // its indices to those of the first.
    std::vector<int32_t> HitIndices(const ComponentController* u) const {
        std::vector<int32_t> out;
        for (const auto& c : uses.of(u)) out.push_back(c.atkIndex);
        return out;
    }
    SkillUseRecorder uses;
};

// With the hits at 0.0999, 0.1998 and 0.2997 s, a frame of one second passes all three, yet it
// gives out index 0 alone. The overdue hits follow one a frame, so none is lost and none shares a
// frame.
TEST_F(NormalAttackTest, MultiHitFramesFireOneHitAFrameEvenAfterOneLongFrame) {
    ComponentController* u = Armed(MakeRecord(), {}, {.multi = {3.f, 6.f, 9.f}});
    AttackComponent* attack = u->attackComponent();
    EXPECT_TRUE(attack->check_AvailableAttack());
    u->set_NormalAttack();
    EXPECT_EQ(attack->state, AttackComponent::State::Attacking);
    EXPECT_EQ(u->get_AIState(), AIState::ATTACK);
    EXPECT_FALSE(attack->check_AvailableAttack());

    Step(u, 1.f);  // past all three hit times
    EXPECT_EQ(HitIndices(u), (std::vector<int32_t>{0}));
    // Two of these frames bring the hits still due; the third shows that no fourth one follows.
    Step(u, kStep);
    Step(u, kStep);
    Step(u, kStep);
    EXPECT_EQ(HitIndices(u), (std::vector<int32_t>{0, 1, 2}));
    for (const auto& c : uses.of(u)) {
        EXPECT_EQ(c.atk, attack->normalAtkData);
        EXPECT_TRUE(c.bNormalAttack);
        EXPECT_EQ(c.seed, 0);
    }

    // At 30 frames a second the hits come at frames 3, 6 and 9 (0.0333 s a frame).
    attack->reset_Attack();
    // The reset also takes the hit index back to the start: the second attack counts 0, 1, 2
    // again.
    EXPECT_EQ(attack->state, AttackComponent::State::Wait);
    u->set_NormalAttack();
    std::vector<int> hitFrames;
    // Twelve frames go three beyond the last hit, so a late or repeated hit would show up in the
    // list.
    for (int f = 1; f <= 12; ++f) {
        const std::size_t before = uses.of(u).size();
        Step(u, kStep);
        if (uses.of(u).size() > before) hitFrames.push_back(f);
    }
    EXPECT_EQ(hitFrames, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(HitIndices(u), (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));
}

TEST_F(NormalAttackTest, SingleHitAtTheAttackFrameAndANegativeSkillIdNeverStarts) {
    // One multi-hit frame is no multi-hit: the attack frame counts.
    ComponentController* single = Armed(MakeRecord(), {}, {.attackFrame = 6.f, .multi = {20.f}});
    // The lone multi-hit frame 20 would give 0.666 s. The expected time is 6 * 0.0333 = 0.1998 s,
    // so a multi-hit list counts from two entries on.
    EXPECT_EQ(single->attackComponent()->makeAttackEffectTime, (std::vector<float>{6.f * 0.0333f}));

    ComponentController* off = Armed(MakeRecord(), {}, {.skillID = -1});
    off->set_NormalAttack();
    EXPECT_EQ(off->attackComponent()->state, AttackComponent::State::Wait);
    EXPECT_EQ(off->get_AIState(), AIState::IDLE);
    // A second is well past the default hit at 0.2997 s, so a hit that was merely waiting would
    // have come by now.
    for (int f = 0; f < 30; ++f) Step(off, kStep);
    EXPECT_TRUE(uses.of(off).empty());

    // A unit without attack records or without an attack component does nothing either.
    ComponentController* bare = MakeUnit(MakeRecord());
    bare->set_NormalAttack();
    EXPECT_EQ(bare->get_AIState(), AIState::IDLE);
    EXPECT_FALSE(bare->check_AvailableAttack());
    // Now the component is there but the records are still missing: init and set_NormalAttack both
    // have to cope with a unit that has no attack.
    Arm(bare);
    bare->set_NormalAttack();
    EXPECT_EQ(bare->get_AIState(), AIState::IDLE);
}

// The speed is clip length over delay, but not below 1: 0.5 / 0.1 = 5 and 0.5 / 0.4 = 1.25, while
// a delay of 1 or 3 s leaves the clip at normal speed and the unit waits out the rest. The times
// within the attack are divided by the same speed.
TEST_F(NormalAttackTest, AShortDelayPlaysTheAttackFasterByClipLengthOverDelay) {
    // The model's attack clip ("Atk1") is 0.5 s long.
    struct Case {
        float delay;
        float speed;
    };
    const Case cases[] = {{0.1f, 5.f}, {0.25f, 2.f}, {0.4f, 1.25f}, {0.5f, 1.f}, {1.f, 1.f}, {3.f, 1.f}};
    ComponentController* u = Armed(MakeRecord(), {}, {.attackFrame = 9.f, .readyFrame = 3.f, .spa = true});
    AttackComponent* attack = u->attackComponent();
    // The attack is started before the delays change, so the loop also shows that a special move
    // already running gets its end time worked out anew.
    u->set_NormalAttack();
    Step(u, kStep);  // the special move joins at the end of the frame
    auto* spa = u->get_Component<SPAComponent>(ComponentType::SPAComponent);
    ASSERT_NE(spa, nullptr);
    for (const Case& c : cases) {
        u->set_AttackDelay(c.delay);
        EXPECT_FLOAT_EQ(u->UnitAniSpeed(), c.speed) << c.delay;
        EXPECT_FLOAT_EQ(u->get_AniSpeed(AniState::ATTACK), c.speed) << c.delay;
        EXPECT_FLOAT_EQ(attack->m_AttackDelay, c.delay);
        EXPECT_FLOAT_EQ(attack->attackAniSpeedRatio, 1.f / c.speed);
        ASSERT_EQ(attack->makeAttackEffectTime.size(), 1u);
        // For a delay of 0.25 s the speed is 2, so the hit moves from 0.2997 to 0.14985 s. Each
        // case starts from the frame number again and not from the time before it, otherwise the
        // factors would pile up over the loop.
        EXPECT_FLOAT_EQ(attack->makeAttackEffectTime[0], 9.f * 0.0333f * (1.f / c.speed)) << c.delay;
        EXPECT_FLOAT_EQ(attack->makeReadyEffectTime, 3.f * 0.0333f * (1.f / c.speed)) << c.delay;
        EXPECT_FLOAT_EQ(spa->endTime, 12.f * 0.0333f / c.speed) << c.delay;
    }

    // The stat component hands every new attack speed on.
    u->reset_InGameUnitData(StatType::AttackDelay, 0.125f);
    EXPECT_FLOAT_EQ(u->UnitAniSpeed(), 4.f);
    EXPECT_FLOAT_EQ(attack->m_AttackDelay, 0.125f);
}

// What counts is the unit's role and not its row alone: the same boss row is heard as a raid boss
// and silent as a stage boss. The world boss is known by the group of its row.
TEST_F(NormalAttackTest, MonstersPlayNoAttackSoundUnlessTheyAreBosses) {
    AddRow(384, MonGroupType::WorldBoss);
    struct Case {
        const char* name;
        int32_t row;
        UnitOptions options;
        // How many sounds one whole attack plays; the record has two sound frames.
        int sounds;
    };
    const std::vector<Case> cases = {
        {"hero", 1, {.team = TeamType::Hero}, 2},
        {"monster", kMonsterRow, {.team = TeamType::Monster}, 0},
        {"raid boss", kBossRow, {.team = TeamType::Monster, .raidBoss = true}, 2},
        {"world boss", 384, {.team = TeamType::Monster}, 2},
        {"stage boss", kBossRow, {.team = TeamType::Monster}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        UnitTableData* row = TableDataManager::instance().Dic_UnitTable.find(c.row);
        ASSERT_NE(row, nullptr) << c.name;
        // The reference counts are kept by the shared AssetManager, so each case needs a sound
        // name of its own or the cases would add up.
        const std::string sound = "snd_atk_" + std::to_string(++n);
        row->sounds().normalAtkSnd = sound;
        ComponentController* u = Armed(MakeRecord(c.row), c.options, {.fx = {2.f, 4.f}});
        u->set_NormalAttack();
        // The sounds are due at 0.0666 and 0.1332 s. One second passes both, but like the hits
        // they come one a frame, hence the min with 1 below.
        Step(u, 1.f);  // both sound times passed: one sound this frame
        const int afterOne = AssetManager::instance().fxRefCount(sound, FxSoundHolder::Battle);
        for (int f = 0; f < 10; ++f) Step(u, kStep);
        EXPECT_EQ(afterOne, std::min(c.sounds, 1)) << c.name;
        EXPECT_EQ(AssetManager::instance().fxRefCount(sound, FxSoundHolder::Battle), c.sounds) << c.name;
        // The next attack plays them again.
        u->reset_Attack();
        u->set_NormalAttack();
        for (int f = 0; f < 10; ++f) Step(u, kStep);
        // The count runs on over both attacks. Ten frames are enough for the second sound at frame
        // 4, so a unit that is heard ends at 4 and a silent one at 0.
        EXPECT_EQ(AssetManager::instance().fxRefCount(sound, FxSoundHolder::Battle), 2 * c.sounds) << c.name;
    }
}

TEST_F(NormalAttackTest, RaidBossAlternatesNormalAndChangedAttacks) {
    ComponentController* boss =
        Armed(MakeRecord(kBossRow), {.team = TeamType::Monster, .raidBoss = true}, {.attackFrame = 3.f});
    AttackComponent* attack = boss->attackComponent();
    // Without a wide attack nothing changes.
    boss->set_NormalAttack();
    // The counter flips from 1 to 0 with each attack even when there is no wide attack to change
    // to; the attack played is then the normal one both times.
    EXPECT_EQ(attack->get_NormalAttackData(), attack->normalAtkData);
    EXPECT_EQ(attack->m_nRaidBossAtkNum, 1);
    boss->reset_Attack();
    boss->set_NormalAttack();
    EXPECT_EQ(attack->m_nRaidBossAtkNum, 0);
    boss->reset_Attack();

    AttackData* wide = AddAttack(boss, {.skillID = 0, .attackFrame = 12.f}, true);
    // The wide record came after init, so the component has to be replaced. A frame passes between
    // the removal and the new Arm, and attack is set again because the old pointer belonged to the
    // removed component.
    boss->remove_ComponentInGame(ComponentType::AttackComponent);
    Step(boss, kStep);
    attack = Arm(boss);
    ASSERT_EQ(attack->buffNormalAtkData, wide);
    std::vector<AttackData*> played;
    // The new component starts its alternation afresh, so the wide attack comes first. Fifteen
    // frames are about half a second, which covers even the wide attack's hit at 0.3996 s.
    for (int i = 0; i < 4; ++i) {
        boss->set_NormalAttack();
        played.push_back(boss->get_NormalAttackData());
        for (int f = 0; f < 15; ++f) Step(boss, kStep);
        boss->reset_Attack();
    }
    EXPECT_EQ(played, (std::vector<AttackData*>{wide, attack->normalAtkData, wide, attack->normalAtkData}));
    // The changed attack hits at its own frame.
    boss->set_NormalAttack();
    EXPECT_FLOAT_EQ(attack->makeAttackEffectTime[0], 12.f * 0.0333f);
    EXPECT_FLOAT_EQ(attack->m_nAtkChangeTime, 5.f);
    boss->reset_Attack();
    // Left waiting, the changed attack runs out after its 5 s.
    for (int f = 0; f < 140; ++f) Step(boss, kStep);
    EXPECT_EQ(boss->get_NormalAttackData(), wide);
    for (int f = 0; f < 20; ++f) Step(boss, kStep);
    EXPECT_EQ(boss->get_NormalAttackData(), attack->normalAtkData);
    EXPECT_FLOAT_EQ(attack->makeAttackEffectTime[0], 3.f * 0.0333f);
}

TEST_F(NormalAttackTest, ChangedNormalAttackCountsDownOnlyWhileWaitingAndEndsAtTheRoundStart) {
    ComponentController* u = MakeUnit(MakeRecord());
    // Both records are added before Arm, so a single init sees the normal and the wide attack.
    AttackData* normal = AddAttack(u, {.attackFrame = 3.f});
    AttackData* wide = AddAttack(u, {.skillID = 0, .attackFrame = 6.f}, true);
    AttackComponent* attack = Arm(u);
    // A unit that is not a raid boss keeps its normal attack from one attack to the next.
    u->set_NormalAttack();
    EXPECT_EQ(u->get_NormalAttackData(), normal);
    u->reset_Attack();

    // The change takes hold at once, before any attack starts, and the skill list switches along
    // with the attack data. Both have to go back together when the time is up.
    u->set_ChangeNormalAttackData(0.5f, 3);
    EXPECT_EQ(u->get_NormalAttackData(), wide);
    EXPECT_EQ(attack->get_SelectSkillData(), &attack->m_aBuffUnitSkillDataList);
    u->set_NormalAttack();
    for (int f = 0; f < 30; ++f) Step(u, kStep);  // a second of attacking: the time stands
    EXPECT_FLOAT_EQ(attack->m_nAtkChangeTime, 0.5f);
    // The wide attack's hit at frame 6 comes once. The rest of the second brings no other, as the
    // attack is still the same one.
    EXPECT_EQ(HitIndices(u), (std::vector<int32_t>{0}));
    EXPECT_EQ(uses.of(u).back().atk, wide);
    u->reset_Attack();
    // The 0.5 s start to run here: 14 frames are about 0.467 s and the change holds, two more make
    // 0.533 s and it is over.
    for (int f = 0; f < 14; ++f) Step(u, kStep);
    EXPECT_EQ(u->get_NormalAttackData(), wide);
    for (int f = 0; f < 2; ++f) Step(u, kStep);
    EXPECT_EQ(u->get_NormalAttackData(), normal);
    EXPECT_EQ(attack->get_SelectSkillData(), &attack->m_aUnitSkillDataList);

    // The round start ends it early, stops a running attack and makes an attack available.
    u->set_ChangeNormalAttackData(100.f, 1);
    u->set_NormalAttack();
    // The delay count is set back to zero, so an attack that is available after init_Component
    // owes nothing to time counted earlier.
    u->reset_AttackDelay();
    EXPECT_FALSE(u->check_AvailableAttack());
    u->init_Component();
    EXPECT_EQ(attack->state, AttackComponent::State::Wait);
    EXPECT_EQ(u->get_NormalAttackData(), normal);
    EXPECT_FLOAT_EQ(attack->m_nAtkChangeTime, 0.f);
    EXPECT_TRUE(u->check_AvailableAttack());
}

TEST_F(NormalAttackTest, DelayCounterGrowsInBothStatesUpToTheDelay) {
    // Frame 90 is 2.997 s away, so no hit falls into the frames stepped here and the delay count
    // is watched alone.
    ComponentController* u = Armed(MakeRecord(), {}, {.attackFrame = 90.f});
    AttackComponent* attack = u->attackComponent();
    u->set_AttackDelay(1.f);
    u->reset_AttackDelay();
    for (int f = 0; f < 15; ++f) Step(u, kStep);
    EXPECT_FALSE(u->check_AvailableAttack());
    // Half the delay has passed and the check says no, yet the attack starts: set_NormalAttack
    // does not ask for the delay itself. Whoever calls it has to look at check_AvailableAttack
    // first.
    u->set_NormalAttack();
    EXPECT_EQ(attack->AttackDelayTime, 0.f);  // the attack starts the count anew
    // 31 frames are just over the 1 s delay. The count therefore runs on during the attack, and
    // the next attack is only held back by the state.
    for (int f = 0; f < 31; ++f) Step(u, kStep);
    EXPECT_TRUE(attack->check_AttackDelayTime());
    EXPECT_FALSE(attack->check_AvailableAttack());  // still attacking
    const float reached = attack->AttackDelayTime;
    Step(u, kStep);
    EXPECT_FLOAT_EQ(attack->AttackDelayTime, reached);  // stops once it is there
    // The reset keeps the count, so an attack that lasted as long as the delay can be followed by
    // the next one without a wait.
    u->reset_Attack();
    EXPECT_TRUE(u->check_AvailableAttack());
}

TEST_F(NormalAttackTest, CastingEffectsShowOnceAtTheirFramesAndAgainNextAttack) {
    // The recorder has to be there before the attack starts, or the first effect would be missed.
    // It keeps what it heard, so the names add up over both attacks.
    PresenterRecorder shown;
    ComponentController* u = Armed(
        MakeRecord(), {}, {.attackFrame = 20.f, .readyFrame = 4.f, .readyName = "Cast", .extraFrames = {2.f, 7.f}});
    auto readies = [&] { return shown.of(PresenterRecorder::Kind::ReadyEffect); };
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& e : readies()) out.push_back(e.name);
        return out;
    };
    u->set_NormalAttack();
    // Three frames pass Extra0 at frame 2 but not Cast at frame 4. Ten more pass Extra1 at frame 7
    // as well.
    for (int f = 0; f < 3; ++f) Step(u, kStep);
    EXPECT_EQ(names(), (std::vector<std::string>{"Extra0"}));
    for (int f = 0; f < 10; ++f) Step(u, kStep);
    EXPECT_EQ(names(), (std::vector<std::string>{"Extra0", "Cast", "Extra1"}));
    // Index 1 is Cast because the effects are in the order of their frames, not grouped into main
    // and extra ones.
    const auto cast = readies()[1];
    EXPECT_EQ(cast.unit, u);
    EXPECT_EQ(cast.value, int64_t(ReadyEffectType::StaticObj));
    EXPECT_EQ(cast.anchor, u->get_NormalAttackData()->readyEffectPos);
    EXPECT_EQ(readies()[2].value, int64_t(ReadyEffectType::BipadChildren));
    u->reset_Attack();
    u->set_NormalAttack();
    // Unlike hits and sounds, overdue casting effects are not spread over frames: three from the
    // first attack and three from this one make 6.
    Step(u, 1.f);  // everything due at once: all shown in this frame
    EXPECT_EQ(names().size(), 6u);
}

TEST_F(NormalAttackTest, SpecialMoveJoinsTheAttackExceptForAConnectedPvpOpponent) {
    struct Case {
        const char* name;
        TeamType team;
        BattleState state;
        bool aiEnemy;
        bool moves;
    };
    const Case cases[] = {
        {"stage monster", TeamType::Monster, BattleState::Init, false, true},
        {"pvp hero", TeamType::Hero, BattleState::ThreeBattle, false, true},
        {"pvp opponent", TeamType::Monster, BattleState::ThreeBattle, false, false},
        {"pvp ai opponent", TeamType::Monster, BattleState::ThreeBattle, true, true},
    };
    // Battle state and aiEnemy belong to shared managers and are put back after the loop. The loop
    // uses EXPECT and no ASSERT, so a failing case still gets there.
    for (const Case& c : cases) {
        BattleManager::instance().battleState = c.state;
        ThreeBattleManager::instance().aiEnemy = c.aiEnemy;
        ComponentController* u =
            Armed(MakeRecord(), {.team = c.team}, {.skillID = 0, .attackFrame = 20.f, .spa = true});
        // A delay of 0.25 s gives speed 2 before the attack begins, so the move starts with the
        // shortened end time 0.3996 / 2 = 0.1998 s.
        u->set_AttackDelay(0.25f);
        u->set_NormalAttack();
        Step(u, kStep);
        auto* spa = u->get_Component<SPAComponent>(ComponentType::SPAComponent);
        EXPECT_EQ(spa != nullptr, c.moves) << c.name;
        if (spa) {
            EXPECT_EQ(spa->m_pSpaData, u->get_NormalAttackData()->m_pSpaData);
            EXPECT_FLOAT_EQ(spa->endTime, 12.f * 0.0333f / 2.f);
            // Ending the attack ends its special move too; the component is looked for after one
            // more frame.
            u->reset_Attack();
            Step(u, kStep);
            EXPECT_FALSE(u->check_Component(ComponentType::SPAComponent)) << c.name;
        }
    }
    BattleManager::instance().battleState = BattleState::Init;
    ThreeBattleManager::instance().aiEnemy = false;
}

}  // namespace

namespace {

TEST_F(NormalAttackTest, EveryHitChargesTheMainSkillAndTheStandInsCanStopRecording) {
    UnitData* record = MakeRecord();
    ComponentController* u = Armed(record, {}, {.multi = {1.f, 2.f}});
    ComponentController* skilled = Armed(MakeRecord(), {}, {.skillID = 1001, .attackFrame = 1.f});
    const float cool = record->unitTableData()->DefAtkCool;
    u->add_Component(ComponentType::BlindComponent, std::make_unique<RecordingComponent>(u, ComponentType::BlindComponent));
    u->set_NormalAttack();
    skilled->set_NormalAttack();
    // The units take turns, so the engine moves twice a round while each unit is updated once.
    // Three rounds are enough for hits at frames 1 and 2.
    for (int f = 0; f < 3; ++f) {
        Step(u, kStep);
        Step(skilled, kStep);
    }
    // Each of the two hits adds the row's DefAtkCool once; the charge goes by hits and not by
    // attacks.
    EXPECT_EQ(u->standInCalls().skillCoolTime, (std::vector<float>{cool, cool}));
    ASSERT_EQ(uses.of(u).size(), 2u);
    EXPECT_TRUE(uses.of(u)[0].blind);
    // A use is direct when the attack has skill id 0; the unit with skill 1001 below gives false.
    EXPECT_TRUE(uses.of(u)[0].direct);
    ASSERT_EQ(uses.of(skilled).size(), 1u);
    EXPECT_FALSE(uses.of(skilled)[0].blind);
    EXPECT_FALSE(uses.of(skilled)[0].direct);
    // Outside a normal attack a blinded unit's skills carry no blind mark.
    u->use_Skill(u->get_NormalAttackData(), nullptr, false, 0, 7);
    EXPECT_FALSE(uses.of(u).back().blind);
    EXPECT_EQ(uses.of(u).back().seed, 7);

    // The stand-in's record stops with the switch; what the unit asks is heard all the same.
    StandInLog::on = false;
    u->use_Skill(u->get_NormalAttackData(), nullptr, true, 0, 0);
    StandInLog::on = true;
    EXPECT_EQ(uses.of(u).size(), 4u);
    EXPECT_EQ(u->standInCalls().skillCoolTime.size(), 3u);
}

}  // namespace
