// The AI variants of the modes, on units built the way the battle builds them: a connected
// opponent's units playing out its records (turn, glide, target, attacks, skills by index), the
// fallen tomb stone its peer reports standing, the three-lane match's revival countdown and the
// skill preview's units that only finish their clips.
#include "UnitBuildFixture.h"

#include "battle/flow/CastleManager.h"
#include "battle/skills/SkillComponent.h"
#include "battle/units/RaidPacketData.h"
#include "data/DefineClass.h"
#include "engine/Animation.h"
#include "platform/Log.h"
#include "ui/TransManager.h"

namespace {

class AIVariantsTest : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        AddRow(kTowerRow, MonGroupType::Tower, kMonsterRow);
        for (int32_t id : {1, 2, kTowerRow}) records.push_back(MakeRecord(id));
        ASSERT_TRUE(LoadPool(records));
        BM().battleState = BattleState::ThreeBattle;
    }
    void TearDown() override {
        BM().battleState = BattleState::Init;
        UnitBuildFixture::TearDown();
    }
    static BattleManager& BM() { return BattleManager::instance(); }
    static UnitManager& reg() { return UnitManager::instance(); }
    ComponentController* Hero(UnitData* r, const eng::Vector3& pos = {}, int32_t slot = 0) {
        return Made([&] { return reg().make_HeroUnit(r, pos, {}, slot, false, false); });
    }
    ComponentController* Mon(UnitData* r, const eng::Vector3& pos = {}) {
        return Made([&] { return reg().make_MonUnit(r, pos, {}, 0, false, false); });
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Engine::instance().Step(kStep);
            reg().Update_Hero();
            reg().Update_Monster();
        }
    }
    // The record a peer sends of its unit `key`, standing where the unit is now.
    static PvpPacketData Record(ComponentController* u, AIState state, int32_t skill = 0) {
        PvpPacketData p;
        p.m_nUniqueID = u->netUnitKey();
        p.m_localPosition = u->get_Pos();
        p.m_localEulerAngles = u->get_transform()->localEulerAngles();
        p.m_AiState = state;
        p.m_nSkillIndex = skill;
        p.m_nCurrentHp = u->get_UnitHpInt();
        return p;
    }
    static const eng::AnimationState* Clip(ComponentController* u) {
        const eng::Animation* ani = u->get_Obj()->GetComponent<eng::Animation>();
        return ani ? ani->current() : nullptr;
    }
    // A skill the unit holds that plays a clip of its own.
    static int32_t HeldSkill(ComponentController* u) {
        for (int32_t id : u->skillComponent()->skillIDList())
            if (const AttackData* atk = u->get_SkillAttackData(id); atk && atk->m_aniState != AniState::None) return id;
        return 0;
    }
    static constexpr int32_t kTowerRow = 1300;
    std::vector<UnitData*> records;
};

TEST_F(AIVariantsTest, EachModeGivesItsUnitsTheirVariant) {
    ComponentController* mine = Hero(records[0]);
    ComponentController* theirs = Mon(records[1]);
    ASSERT_TRUE(mine && theirs);
    EXPECT_NE(dynamic_cast<ThreeBattleAIComponent*>(mine->aiComponent()), nullptr);
    EXPECT_NE(dynamic_cast<PvpUnitAIComponent*>(theirs->aiComponent()), nullptr);
}

TEST_F(AIVariantsTest, AnOpponentUnitTurnsAtOnceAndGlidesToTheRecordedPlace) {
    ComponentController* u = Mon(records[1], {0.f, 0.f, 0.f});
    ASSERT_NE(u, nullptr);
    u->set_netUnitKey(4);
    u->get_transform()->setLocalEulerAngles({0.f, 10.f, 0.f});
    PvpPacketData p = Record(u, AIState::MOVE);
    p.m_localPosition = {0.f, 0.f, 12.f};
    p.m_localEulerAngles = {0.f, 350.f, 0.f};  // twenty degrees the short way round
    u->ReceivePvpData(p);
    EXPECT_NEAR(u->get_transform()->localEulerAngles().y, 350.f, 1e-3f);
    EXPECT_EQ(u->get_AIState(), AIState::MOVE);
    // Its own walk orders do nothing: only the record moves it, over 0.35 s.
    Frames(5);  // 0.167 s
    const float z = u->get_Pos().z;
    EXPECT_GT(z, 3.f);
    EXPECT_LT(z, 9.f);
    Frames(6);  // 0.367 s
    EXPECT_NEAR(u->get_Pos().z, 12.f, 1e-3f);
    Frames(5);
    EXPECT_NEAR(u->get_Pos().z, 12.f, 1e-3f);
}

TEST_F(AIVariantsTest, ARepeatedAttackRecordAttacksAgainOnlyOnceTheClipHasEnded) {
    ComponentController* mine = Hero(records[0], {0.f, 0.f, 10.f});
    ComponentController* u = Mon(records[1], {0.f, 0.f, 0.f});
    ASSERT_TRUE(mine && u);
    mine->set_netUnitKey(2);
    u->set_netUnitKey(4);
    PvpPacketData p = Record(u, AIState::ATTACK);
    p.m_nTargetUniqueID = 2;
    p.m_nTargetUnitTargetTeam = 0;  // the sender's enemies: my heroes
    u->ReceivePvpData(p);
    ASSERT_EQ(u->get_AIState(), AIState::ATTACK);
    EXPECT_EQ(u->get_TargetUnit(), mine);
    ASSERT_EQ(u->get_AniState(), AniState::ATTACK);
    // The peer repeats ATTACK every frame: each attack plays out to its hit before the next begins.
    int hits = 0, starts = 1;
    ComponentController::SetSkillUseListener([&](const ComponentController& who, const ComponentController::SkillUseCall& call) {
        if (&who == u && call.bNormalAttack) ++hits;
    });
    for (int i = 0; i < 240; ++i) {
        const AniState before = u->get_AniState();
        u->ReceivePvpData(p);
        if (before == AniState::IDLE && u->get_AniState() == AniState::ATTACK) ++starts;
        Frames(1);
    }
    ComponentController::SetSkillUseListener({});
    const float clip = u->get_AniTime(AniState::ATTACK);
    ASSERT_GT(clip, 0.f);
    // 8 s of records: one attack per clip and the frame or two it stands idle between them.
    EXPECT_GE(starts, 2);
    EXPECT_LE(float(starts), 8.f / clip + 1.f);
    EXPECT_GE(hits, starts - 1);
    EXPECT_LE(hits, starts);
}

TEST_F(AIVariantsTest, SkillsComeByIndexOnceAndASkillStateAloneStartsNone) {
    ComponentController* u = Mon(records[1]);
    ASSERT_NE(u, nullptr);
    u->set_netUnitKey(4);
    const int32_t skill = HeldSkill(u);
    ASSERT_NE(skill, 0);
    // SKILL without an index: nothing starts.
    u->ReceivePvpData(Record(u, AIState::SKILL));
    EXPECT_EQ(u->get_AIState(), AIState::IDLE);
    EXPECT_EQ(u->skillComponent()->runSkillID(), 0);
    // An index the unit does not hold is skipped with a log line; the state part still applies.
    {
        platform::LogCapture log;
        u->ReceivePvpData(Record(u, AIState::MOVE, 9999));
        EXPECT_TRUE(log.containsSubstr("skill 9999"));
        EXPECT_EQ(u->get_AIState(), AIState::MOVE);
        EXPECT_EQ(u->skillComponent()->runSkillID(), 0);
    }
    // The index starts the skill.
    u->ReceivePvpData(Record(u, AIState::SKILL, skill));
    EXPECT_EQ(u->get_AIState(), AIState::SKILL);
    EXPECT_EQ(u->realRaidSkillIndex(), skill);
    EXPECT_EQ(u->skillComponent()->runSkillID(), skill);
    Frames(3);
    const eng::AnimationState* clip = Clip(u);
    ASSERT_NE(clip, nullptr);
    const float t = clip->time;
    ASSERT_GT(t, 0.f);
    // The same index again does not replay it.
    u->ReceivePvpData(Record(u, AIState::SKILL, skill));
    ASSERT_EQ(Clip(u), clip);
    EXPECT_GE(clip->time, t);
    // Once the unit stands again the index is cleared, and the same skill may play once more.
    u->ReceivePvpData(Record(u, AIState::IDLE));
    EXPECT_EQ(u->get_AIState(), AIState::IDLE);
    EXPECT_EQ(u->realRaidSkillIndex(), 0);
    u->ReceivePvpData(Record(u, AIState::SKILL, skill));
    EXPECT_EQ(u->get_AIState(), AIState::SKILL);
    EXPECT_EQ(u->realRaidSkillIndex(), skill);
}

TEST_F(AIVariantsTest, ARecordNamingNoUnitAsTargetLeavesTheTarget) {
    ComponentController* mine = Hero(records[0], {0.f, 0.f, 10.f});
    ComponentController* u = Mon(records[1]);
    ASSERT_TRUE(mine && u);
    mine->set_netUnitKey(2);
    u->set_netUnitKey(4);
    PvpPacketData p = Record(u, AIState::MOVE);
    p.m_nTargetUniqueID = 2;
    u->ReceivePvpData(p);
    ASSERT_EQ(u->get_TargetUnit(), mine);
    struct Case {
        const char* what;
        int32_t key;
        bool logged;
    };
    mine->set_Hp(0);
    mine->set_AIState(AIState::DIE);
    ComponentController* other = Hero(records[1], {0.f, 0.f, 20.f});
    ASSERT_NE(other, nullptr);
    other->set_netUnitKey(3);
    for (const Case& c : {Case{"a fallen unit", 2, false}, Case{"an unknown key", 77, true}}) {
        SCOPED_TRACE(c.what);
        u->aiComponent()->m_targetUnitCon = other;
        platform::LogCapture log;
        p.m_nTargetUniqueID = c.key;
        u->ReceivePvpData(p);
        EXPECT_EQ(u->get_TargetUnit(), other);
        EXPECT_EQ(log.containsSubstr("names no unit"), c.logged);
    }
}

TEST_F(AIVariantsTest, AnOpponentHeroReportedStandingIsRevivedWithFullHpAndNothingElse) {
    ComponentController* u = Mon(records[1], {0.f, 0.f, 0.f});
    ASSERT_NE(u, nullptr);
    const int32_t maxHp = int32_t(u->get_UnitData(StatType::MaxHp));
    struct Case {
        const char* what;
        int32_t key, hp;
        AIState reported;
        bool revives;
    };
    // Records that do not revive go to the AI, whose guard keeps a tomb stone from walking.
    const Case cases[] = {
        {"a hero reported walking", 5, 300, AIState::MOVE, true},
        {"reported as a tomb stone", 5, 300, AIState::TombStone, false},
        {"reported without HP", 5, 0, AIState::MOVE, false},
        {"a summon's key", 40, 300, AIState::MOVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        u->set_netUnitKey(c.key);
        u->set_Hp(0);
        u->aiComponent()->m_aiState = AIState::TombStone;
        u->get_Obj()->SetActive(false);
        PvpPacketData p = Record(u, c.reported);
        p.m_nCurrentHp = c.hp;
        p.m_localPosition = {30.f, 0.f, 30.f};
        p.m_localEulerAngles = {0.f, 123.f, 0.f};
        const float yaw = u->get_transform()->localEulerAngles().y;
        u->ReceivePvpData(p);
        if (c.revives) {
            EXPECT_EQ(u->get_UnitHpInt(), maxHp);
            EXPECT_EQ(u->get_AIState(), AIState::IDLE);
            EXPECT_TRUE(u->m_bRevival);
            EXPECT_TRUE(u->get_Obj()->activeSelf());
            // Nothing else of the record: neither its turn nor its place.
            EXPECT_NEAR(u->get_transform()->localEulerAngles().y, yaw, 1e-3f);
            Frames(12);
            EXPECT_LT(eng::Vector3::Distance(u->get_Pos(), {}), 1e-3f);
        } else {
            EXPECT_EQ(u->get_UnitHpInt(), 0);
            EXPECT_EQ(u->get_AIState(), AIState::TombStone);
        }
        u->m_bRevival = false;
    }
}

TEST_F(AIVariantsTest, AFallenHeroWaitsTheRevivalTimeAtItsStartSlot) {
    // The slot is on the side the player's team stands on: the hero side at home, else the other.
    CastleManager& castle = CastleManager::instance();
    for (const bool home : {true, false}) {
        SCOPED_TRACE(home);
        ThreeBattleManager::instance().m_bHome = home;
        ComponentController* u = Hero(records[0], {40.f, 0.f, 40.f}, 1);
        ASSERT_NE(u, nullptr);
        u->set_Hp(0);
        u->set_AIState(AIState::DIE);
        u->set_AIState(AIState::TombStone);
        const eng::Vector3 start = home ? castle.getHeroStartPos(BM().battleRound, 1)
                                        : castle.getMonsterStartPos(BM().battleRound, 1);
        EXPECT_LT(eng::Vector3::Distance(u->get_Pos(), start), 1e-3f);
    }
    reg().release_Unit();
    ThreeBattleManager::instance().m_bHome = true;

    ComponentController* hero = Hero(records[0], {40.f, 0.f, 40.f}, 1);
    ComponentController* tower = Hero(records[2], {20.f, 0.f, 0.f}, 2);
    ASSERT_TRUE(hero && tower);
    ASSERT_TRUE(tower->isTowerUnit());
    for (ComponentController* u : {hero, tower}) {
        u->set_Hp(0);
        u->set_AIState(AIState::DIE);
        u->set_AIState(AIState::TombStone);
    }
    const int cool = DefineClass::ThreeBattleRevival_COOL * 30;  // frames
    const int32_t heroes = BM().get_TeamUnitNum(TeamType::Hero);
    const int32_t maxHp = int32_t(hero->get_UnitData(StatType::MaxHp));
    Frames(cool - 2);
    EXPECT_EQ(hero->get_AIState(), AIState::TombStone);
    Frames(4);
    // Back with full HP and counted again; towers do not come back this way.
    EXPECT_EQ(hero->get_AIState(), AIState::IDLE);
    EXPECT_EQ(hero->get_UnitHpInt(), maxHp);
    EXPECT_EQ(BM().get_TeamUnitNum(TeamType::Hero), heroes + 1);
    Frames(60);
    EXPECT_EQ(tower->get_AIState(), AIState::TombStone);

    // A state other than TombStone ends the wait; a new fall starts it afresh.
    auto* ai = dynamic_cast<ThreeBattleAIComponent*>(hero->aiComponent());
    ASSERT_NE(ai, nullptr);
    hero->set_Hp(0);
    hero->set_AIState(AIState::DIE);
    hero->set_AIState(AIState::TombStone);
    EXPECT_TRUE(ai->m_bUpdateOn);
    Frames(cool / 2);
    hero->set_AIState(AIState::SKILL);
    EXPECT_FALSE(ai->m_bUpdateOn);
    hero->aiComponent()->m_aiState = AIState::TombStone;  // still fallen, but the wait was cleared
    Frames(cool);
    EXPECT_EQ(hero->get_AIState(), AIState::TombStone);
    EXPECT_EQ(hero->get_UnitHpInt(), 0);
}

TEST_F(AIVariantsTest, APreviewUnitEndsItsClipsAndThenStands) {
    BM().battleState = BattleState::Init;
    ComponentController* target = Mon(records[1], {0.f, 0.f, 10.f});
    ASSERT_NE(target, nullptr);
    auto unit = std::make_unique<ComponentController>();
    eng::Object* model = UnitPoolManager::instance().getUnit(records[0]->assetID());
    ASSERT_NE(model, nullptr);
    unit->makeUIUnit(true, model, TeamType::Hero, records[0], {}, {0.f, 0.f, 10.f});
    auto* ai = dynamic_cast<UI_AIComponent*>(unit->aiComponent());
    ASSERT_NE(ai, nullptr);
    unit->m_bUpdateOn = true;
    unit->set_AIState(AIState::IDLE);
    ai->m_targetUnitCon = target;
    unit->set_NormalAttack();
    ASSERT_EQ(unit->get_AIState(), AIState::ATTACK);
    const int clipFrames = int(unit->get_AniTime(AniState::ATTACK) * 30.f) + 5;
    for (int i = 0; i < clipFrames; ++i) {
        eng::Engine::instance().Step(kStep);
        unit->Update();
    }
    EXPECT_EQ(unit->get_AIState(), AIState::IDLE);
    // It never looks for a fight by itself.
    BM().battleState = BattleState::Battle;
    for (int i = 0; i < 60; ++i) {
        eng::Engine::instance().Step(kStep);
        unit->Update();
    }
    EXPECT_EQ(unit->get_AIState(), AIState::IDLE);
    EXPECT_EQ(unit->get_AniState(), AniState::IDLE);
    unit->release_Component();
}

}  // namespace
