// A unit's animation: states to clips with their fallbacks, start kinds and wrap modes, the
// return to IDLE and to DESTROY, forced loops, speeds, pause, and a raid boss's appearance
// effects.
#include "UnitModelFixture.h"

#include "battle/units/RaidBossData.h"
#include "engine/Resources.h"

namespace {

class AnimationComponentTest : public UnitModelFixture {
protected:
    void TearDown() override {
        eng::Resources::Clear();
        UnitModelFixture::TearDown();
    }
    static const eng::AnimationState* Playing(ComponentController* u) { return Ani(u)->ani->current(); }
    static std::string PlayingName(ComponentController* u) {
        const eng::AnimationState* s = Playing(u);
        return s ? s->name : "";
    }
    void Frames(ComponentController* u, int n) {
        for (int i = 0; i < n; ++i) Frame(u);
    }
};

TEST_F(AnimationComponentTest, StatesPlayTheirClipOrAFallback) {
    ComponentController* unit = MakeUnit(MakeRecord());
    struct Case {
        AniState asked;
        AniState state;
        const char* clip;
        eng::WrapMode wrap;
    };
    // The default model has no "Appearance", "Move", "NoTouchDie" or "Atk_Skill3".
    const Case cases[] = {
        {AniState::IDLE, AniState::IDLE, "Idle", eng::WrapMode::Loop},
        {AniState::ATTACK, AniState::ATTACK, "Atk1", eng::WrapMode::Once},
        {AniState::Move, AniState::RUN, "Run", eng::WrapMode::Loop},
        {AniState::RevivalWait, AniState::RevivalWait, "DieIng", eng::WrapMode::Loop},
        {AniState::MainSkill, AniState::MainSkill, "Skill1", eng::WrapMode::Once},
        {AniState::WIN, AniState::WIN, "Victory", eng::WrapMode::Once},  // the AI is not in WIN
        {AniState::AtkSkill3, AniState::WIN, "Victory", eng::WrapMode::Once},  // no clip, no fallback
        {AniState::SPAWN, AniState::IDLE, "Idle", eng::WrapMode::Loop},
        {AniState::NoTouchDie, AniState::DIE, "Die", eng::WrapMode::Once},
    };
    AniState before = AniState::None;
    for (const Case& c : cases) {
        unit->play_Ani(c.asked);
        EXPECT_EQ(unit->get_AniState(), c.state) << int(c.asked);
        EXPECT_EQ(PlayingName(unit), c.clip) << int(c.asked);
        EXPECT_EQ(Ani(unit)->ani->wrapMode, c.wrap) << int(c.asked);
        if (c.state != before) {
            EXPECT_EQ(AnimationComponent::aniName, c.clip) << int(c.asked);
        }
        before = c.state;
    }
    // WIN loops while the AI is in WIN.
    AI(unit)->m_aiState = AIState::WIN;
    unit->play_Ani(AniState::WIN);
    EXPECT_EQ(Ani(unit)->ani->wrapMode, eng::WrapMode::Loop);
}

TEST_F(AnimationComponentTest, AFixtureMonsterPlaysItsOwnClips) {
    ComponentController* goblin = MakeUnit(MakeRecord(128), {}, {.team = TeamType::Monster, .fixtureModel = true});
    ASSERT_NE(Ani(goblin)->ani, nullptr);
    EXPECT_GT(goblin->get_AniTime(AniState::ATTACK), 0.f);
    const std::pair<AniState, const char*> cases[] = {
        {AniState::SPAWN, "Appearance"}, {AniState::Move, "Move"}, {AniState::KnockDown, "KnockDown"},
        {AniState::NoTouchDie, "NoTouchDie"},
    };
    for (const auto& [state, clip] : cases) {
        if (!Ani(goblin)->isExistAni(clip)) continue;  // a model without the clip falls back (below)
        goblin->play_Ani(state);
        EXPECT_EQ(goblin->get_AniState(), state) << clip;
        EXPECT_EQ(PlayingName(goblin), clip);
    }
    // NoTouchDie plays out into DESTROY.
    const int frames = int(goblin->get_AniTime(AniState::NoTouchDie) / kStep) + 2;
    Frames(goblin, frames);
    EXPECT_EQ(goblin->get_AniState(), AniState::DESTROY);
}

TEST_F(AnimationComponentTest, HitRestartsAndOtherRepeatsDoNothing) {
    ComponentController* unit = MakeUnit(MakeRecord());
    unit->play_Ani(AniState::IDLE);
    Frames(unit, 5);
    unit->play_Ani(AniState::IDLE);
    EXPECT_FLOAT_EQ(unit->get_AniPlayCnt(), 5 * kStep);
    EXPECT_FLOAT_EQ(Playing(unit)->time, 5 * kStep);

    unit->play_Ani(AniState::HIT);
    Frames(unit, 3);
    EXPECT_EQ(unit->get_AniState(), AniState::HIT);
    unit->play_Ani(AniState::HIT);
    EXPECT_EQ(unit->get_AniPlayCnt(), 0.f);
    EXPECT_EQ(Playing(unit)->time, 0.f);
    // A missing clip's fallback plays even when it is the state already running.
    Frames(unit, 20);  // the hit (0.3 s) is over: IDLE
    ASSERT_EQ(unit->get_AniState(), AniState::IDLE);
    unit->play_Ani(AniState::Revival);  // the model has it
    EXPECT_EQ(unit->get_AniState(), AniState::Revival);
    ModelShape noRevival;
    noRevival.clips = {{"Idle", 1.f}};
    ComponentController* plain = MakeUnit(MakeRecord(), noRevival);
    plain->play_Ani(AniState::IDLE);
    Frames(plain, 4);
    plain->play_Ani(AniState::Revival);
    EXPECT_EQ(plain->get_AniState(), AniState::IDLE);
    EXPECT_EQ(plain->get_AniPlayCnt(), 0.f);
}

TEST_F(AnimationComponentTest, FinishedClipsReturnToIdleAndDeathEndsInDestroy) {
    ComponentController* unit = MakeUnit(MakeRecord());
    unit->play_Ani(AniState::ATTACK);  // 0.5 s
    Frames(unit, 14);
    EXPECT_EQ(unit->get_AniState(), AniState::ATTACK);
    Frames(unit, 2);
    EXPECT_EQ(unit->get_AniState(), AniState::IDLE);
    EXPECT_EQ(PlayingName(unit), "Idle");

    // Looping states stay.
    unit->play_Ani(AniState::RUN);
    Frames(unit, 60);
    EXPECT_EQ(unit->get_AniState(), AniState::RUN);

    // NoTouchDie falls back to Die, which records DESTROY when it ends; then nothing starts.
    unit->play_Ani(AniState::NoTouchDie);
    Frames(unit, 29);
    EXPECT_EQ(unit->get_AniState(), AniState::DIE);
    Frames(unit, 2);
    EXPECT_EQ(unit->get_AniState(), AniState::DESTROY);
    EXPECT_EQ(Playing(unit), nullptr);
    Frames(unit, 30);
    EXPECT_EQ(unit->get_AniState(), AniState::DESTROY);
    EXPECT_EQ(Playing(unit), nullptr);

    // DESTROY asked directly is only recorded.
    unit->play_Ani(AniState::RUN);
    unit->play_Ani(AniState::DESTROY);
    EXPECT_EQ(unit->get_AniState(), AniState::DESTROY);
    EXPECT_EQ(PlayingName(unit), "Run");
}

TEST_F(AnimationComponentTest, AForcedLoopHoldsTheClipForItsTime) {
    ComponentController* unit = MakeUnit(MakeRecord());
    unit->play_Ani(AniState::ATTACK);  // would end after 0.5 s
    Ani(unit)->setAniLoopTime(2.f);
    Frames(unit, 58);
    EXPECT_EQ(unit->get_AniState(), AniState::ATTACK);
    EXPECT_EQ(PlayingName(unit), "Atk1");
    EXPECT_GT(Playing(unit)->time, 1.9f);  // looped past its length
    Frames(unit, 3);
    EXPECT_EQ(unit->get_AniState(), AniState::IDLE);
    EXPECT_EQ(PlayingName(unit), "Idle");
}

TEST_F(AnimationComponentTest, SpeedsLengthsAndTheEndPose) {
    ComponentController* unit = MakeUnit(MakeRecord());
    AnimationComponent* ani = Ani(unit);
    EXPECT_FLOAT_EQ(unit->get_AniTime(AniState::ATTACK), 0.5f);
    EXPECT_FLOAT_EQ(unit->get_AniTime(AniState::Revival), 0.6f);
    EXPECT_EQ(unit->get_AniTime(AniState::KnockDown), 0.f);
    EXPECT_EQ(unit->get_AniSpeed(AniState::NoTouchDie), 1.f);

    ani->set_AniSpeed(AniState::ATTACK, 2.f);
    EXPECT_EQ(ani->ani->state("Atk1")->speed, 2.f);  // at once
    ani->set_AniSpeed(AniState::KnockDown, 3.f);      // no clip: stored only
    EXPECT_EQ(unit->get_AniSpeed(AniState::KnockDown), 3.f);
    ani->ani->state("Atk1")->speed = 1.f;
    unit->play_Ani(AniState::ATTACK);
    EXPECT_EQ(Playing(unit)->speed, 2.f);  // the state's speed, applied when it starts
    Frames(unit, 8);
    EXPECT_EQ(unit->get_AniState(), AniState::IDLE);  // 0.5 s at speed 2

    unit->play_Ani(AniState::MainSkill);
    const int samples = ani->ani->sampleCount();
    unit->set_EndAni();
    EXPECT_EQ(ani->ani->state("Skill1")->time, 300.f);
    EXPECT_EQ(ani->ani->sampleCount(), samples + 1);
}

TEST_F(AnimationComponentTest, PauseFreezesTheClipUnlessHeldAsAStatue) {
    ComponentController* unit = MakeUnit(MakeRecord());
    AnimationComponent* ani = Ani(unit);
    // In None nothing is saved, so resuming restores nothing.
    ani->ani->state("Idle")->speed = 0.5f;
    unit->pause_Ani(true);
    EXPECT_FALSE(ani->m_PauseAniName.has_value());
    ani->ani->state("Idle")->speed = 0.f;
    unit->pause_Ani(false);
    EXPECT_EQ(ani->ani->state("Idle")->speed, 0.f);

    struct Case {
        AIState ai;
        float speedAfterResume;
    };
    for (const Case c : {Case{AIState::ATTACK, 2.f}, Case{AIState::Zhonya, 0.f}, Case{AIState::Petrifying, 0.f}}) {
        AI(unit)->m_aiState = AIState::ATTACK;
        ani->set_AniSpeed(AniState::ATTACK, 2.f);
        unit->play_Ani(AniState::IDLE);
        unit->play_Ani(AniState::ATTACK);
        unit->pauseUnit(true);
        EXPECT_EQ(Playing(unit)->speed, 0.f);
        const float t = Playing(unit)->time;
        Frames(unit, 10);
        EXPECT_EQ(Playing(unit)->time, t);
        AI(unit)->m_aiState = c.ai;
        unit->pauseUnit(false);
        EXPECT_EQ(ani->ani->state("Atk1")->speed, c.speedAfterResume) << int(c.ai);
    }
}

TEST_F(AnimationComponentTest, ATransformationHidesTheOwnRenderUntilDestroyed) {
    ComponentController* unit = MakeUnit(MakeRecord());
    eng::Object* render = unit->get_Obj()->Find("Render");
    eng::Object* other = eng::Object::Create("OtherForm");
    Ani(unit)->set_UnitChange(other);
    EXPECT_TRUE(Ani(unit)->m_bAniLock);
    EXPECT_FALSE(render->activeSelf());
    Ani(unit)->set_UnitChange(nullptr);
    EXPECT_TRUE(render->activeSelf());
    Ani(unit)->set_UnitChange(other);
    Ani(unit)->destroy();
    EXPECT_TRUE(render->activeSelf());
}

TEST_F(AnimationComponentTest, RaidBossAppearanceEffectsFollowTheSpawnClip) {
    struct Case {
        std::vector<int> frames;
        std::vector<int> expectFrame;  // the battle frame each effect starts in
    };
    const Case cases[] = {
        {{0, 30, 60}, {1, 30, 60}},  // at 0 s, 0.999 s and 1.998 s of the clip
        {{0, 0, 1}, {1, 2, 3}},      // at most one a frame
    };
    for (const Case& c : cases) {
        struct Made {
            std::string name;
            int frame;
            eng::Object* obj;
        };
        std::vector<Made> made;
        int frame = 0;
        eng::Resources::Clear();
        for (const char* name : {"Boss/Fx0", "Boss/Fx1", "Boss/Fx2"}) {
            eng::Resources::RegisterPrefab(std::string("Effect/") + name, [&made, &frame, name](eng::Object* parent) {
                eng::Object* obj = eng::Object::Create(name, parent);
                made.push_back({name, frame, obj});
                return obj;
            });
        }
        ModelShape shape;
        shape.clips.push_back({"Appearance", 3.f});
        ComponentController* boss = MakeUnit(MakeRecord(640), shape, {.team = TeamType::Monster, .raidBoss = true});
        // The boss data comes with the model's content; the component reads it at set-up.
        auto* data = boss->get_Obj()->AddComponent<RaidBossData>();
        data->AppearanceEventOn = true;
        data->AppearanceEventTime = c.frames;
        data->AppearanceEventName = {"Boss/Fx0", "Boss/Fx1", "Boss/Fx2"};
        data->AppearancePos = {{1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {3.f, 0.f, 0.f}};
        Ani(boss)->init();
        boss->play_Ani(AniState::SPAWN);
        for (frame = 1; frame <= 70; ++frame) Frame(boss);
        ASSERT_EQ(made.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(made[i].name, "Boss/Fx" + std::to_string(i));
            EXPECT_EQ(made[i].frame, c.expectFrame[i]) << i;
            EXPECT_EQ(made[i].obj->transform().position(), data->AppearancePos[i]) << i;
            EXPECT_EQ(made[i].obj->transform().rotation(), eng::Quaternion::identity()) << i;
        }
        EXPECT_FALSE(Ani(boss)->m_bSpwanEffOn);
        EXPECT_EQ(boss->get_AniState(), AniState::SPAWN);  // the 3 s clip is still playing
    }
}

}  // namespace
