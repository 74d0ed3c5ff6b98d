// A plain normal attack's direct hit, driven through the attack component's hit frames: the
// target, the breaker in a shooter's line of fire, the record it carries; the attack's lines, the
// changed attack's level and the attack-speed passive at each hit frame.
#include "HitFixture.h"

#include "battle/skills/BreakerControl.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AttackComponent.h"
#include "battle/units/UnitAttackData.h"
#include "engine/Physics.h"

namespace {

class DirectHitTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        target = MakeUnit({TeamType::Monster, TribeType::None, 1000, 0, MonGroupType::Normal, UNIT_OWNER::Player,
                           {20.f, 0.f, 0.f}});
        Stat(target, StatType::CriPer, 1000.f);  // no critical hits
    }

    // An attack record on a child of the unit's model; the model's wide attack when `wide`.
    static AttackData* AddAttack(ComponentController* u, int32_t skillID, std::vector<float> multi = {},
                                 const std::string& effectName = {}, bool wide = false) {
        auto* records = u->m_pObj->GetComponent<UnitAttackData>();
        if (!records) records = u->m_pObj->AddComponent<UnitAttackData>();
        eng::Object* child = eng::Object::Create(wide ? "WideAttack" : "Attack", u->m_pObj);
        auto* a = child->AddComponent<AttackData>();
        a->skillID = skillID;
        a->attackFrame = 1.f;
        a->attackEffectName = effectName;
        a->damageEffect = "Slash";
        if (!multi.empty()) {
            a->m_NNum.attackFrame = std::move(multi);
            a->m_pNNumAtk = &a->m_NNum;
        }
        a->Start();
        if (wide)
            records->m_NorWideAtkData = a;
        else
            records->m_pAtkDataList.push_back(a);
        u->m_pUnitAtkData = records;
        return a;
    }

    static AttackComponent* Arm(ComponentController* u) {
        u->add_Component(ComponentType::AttackComponent, std::make_unique<AttackComponent>(u));
        AttackComponent* attack = u->attackComponent();
        attack->init();
        return attack;
    }

    // A hero at the origin with a plain attack aimed at the target.
    ComponentController* Shooter(int32_t range, std::vector<float> multi = {}) {
        ComponentController* u = MakeUnit({TeamType::Hero, TribeType::None, 1000, range});
        AddAttack(u, 0, std::move(multi));
        Arm(u);
        u->aiComponent()->m_targetUnitCon = target;
        return u;
    }

    // The attack from its start until its frames have passed, one roll of 50 a hit.
    static void Attack(ComponentController* u, int frames = 10) {
        u->set_NormalAttack();
        for (int f = 0; f < frames; ++f) {
            Roll({50});
            eng::Engine::instance().Step(1.f / 30.f);
            u->Update();
        }
        eng::Random::instance().ClearScript();
        u->reset_Attack();
    }

    BreakerControl* PlaceBreaker(ComponentController* owner) {
        eng::Object* obj = eng::Object::Create("BreakerCol");
        obj->transform().setPosition({10.f, 0.f, 0.f});
        obj->setTag("Breaker");
        obj->AddComponent<eng::SphereCollider>()->radius = 2.f;
        auto* breaker = obj->AddComponent<BreakerControl>();
        breaker->init(owner);
        return breaker;
    }

    ComponentController* target = nullptr;
};

TEST_F(DirectHitTest, AShotStopsAtALivingEnemyBreakerAndMeleeAlwaysHits) {
    enum class Breaker { None, EnemyLive, EnemyDead, Own };
    struct Case {
        const char* name;
        int32_t range;
        Breaker breaker;
        bool hits;
    };
    const Case cases[] = {
        {"melee, no breaker", 10, Breaker::None, true},
        {"melee past an enemy breaker", 29, Breaker::EnemyLive, true},
        {"shot, no breaker", 30, Breaker::None, true},
        {"shot at an enemy breaker", 30, Breaker::EnemyLive, false},
        {"long shot at an enemy breaker", 200, Breaker::EnemyLive, false},
        {"shot past a fallen tower's breaker", 30, Breaker::EnemyDead, true},
        {"shot past its own side's breaker", 30, Breaker::Own, true},
    };
    for (const Case& c : cases) {
        Stat(target, StatType::Hp, 1000.f);
        ComponentController* shooter = Shooter(c.range);
        Stat(shooter, StatType::AD, 100.f);
        BreakerControl* breaker = nullptr;
        if (c.breaker != Breaker::None) {
            ComponentController* tower = MakeUnit({c.breaker == Breaker::Own ? TeamType::Hero : TeamType::Monster});
            if (c.breaker == Breaker::EnemyDead) tower->aiComponent()->m_aiState = AIState::DESTROY;
            breaker = PlaceBreaker(tower);
        }
        Attack(shooter);
        EXPECT_EQ(Lost(target), c.hits ? 100 : 0) << c.name;
        // Blocked or not, the hit frame was used and charged the main skill.
        EXPECT_EQ(uses.of(shooter).size(), 1u) << c.name;
        if (breaker) eng::Object::DestroyImmediate(breaker->object());
    }
}

TEST_F(DirectHitTest, TheRecordCarriesTheTruncatedAdTheHitCountAndTheBlindMark) {
    ComponentController* shooter = Shooter(10, {1.f, 2.f});
    Stat(shooter, StatType::AD, 101.9f);
    Attack(shooter);
    EXPECT_EQ(Lost(target), 100);  // 101 over two hits: 50 each
    ASSERT_EQ(HitNumbers().size(), 2u);
    EXPECT_EQ(HitNumbers()[0].value, 50);
    EXPECT_EQ(HitNumbers()[0].name, "Slash");

    // A blinded unit's hits miss.
    Stat(target, StatType::Hp, 1000.f);
    shooter->add_Component(ComponentType::BlindComponent,
                           std::make_unique<RecordingComponent>(shooter, ComponentType::BlindComponent));
    Attack(shooter);
    EXPECT_EQ(Lost(target), 0);
    EXPECT_EQ(StateTexts(StateTextType::Miss), 2);

    // Without a target nothing is struck; an attack with a skill strikes nothing directly.
    ComponentController* idle = Shooter(10);
    idle->aiComponent()->m_targetUnitCon = nullptr;
    Stat(target, StatType::Hp, 1000.f);
    Attack(idle);
    ComponentController* skilled = MakeUnit({TeamType::Hero, TribeType::None, 1000, 10});
    AddAttack(skilled, 1001);
    Arm(skilled);
    skilled->aiComponent()->m_targetUnitCon = target;
    Attack(skilled);
    EXPECT_EQ(Lost(target), 0);
    EXPECT_EQ(uses.of(idle).size(), 1u);
    EXPECT_EQ(uses.of(skilled).size(), 1u);
}

TEST_F(DirectHitTest, EveryHitFrameStacksTheAttackSpeedPassive) {
    ComponentController* shooter = Shooter(10, {1.f, 2.f, 3.f});
    Stat(shooter, StatType::BuffAtkSpeedMaxPer, 5.f);
    Stat(shooter, StatType::BuffAtkSpeedMaxPerMax, 100.f);
    Attack(shooter);
    EXPECT_FLOAT_EQ(shooter->AddBuffAtkSpeedValue(), 15.f);
    EXPECT_EQ(shooter->get_Component<BuffController>(ComponentType::BuffControllerComponent)->m_BuffList.size(), 3u);
}

TEST_F(DirectHitTest, AttackLinesAndTheChangedAttacksLevel) {
    struct Case {
        const char* name;
        std::string effect;
        bool wide;
        std::size_t normalLines;
    };
    const Case cases[] = {
        {"plain", "", false, 0},
        {"with a delivery", "Arrow", false, 1},
        {"plain with a wide attack", "", true, 0},
    };
    for (const Case& c : cases) {
        ComponentController* u = MakeUnit({TeamType::Hero});
        AddAttack(u, 1001, {}, c.effect);
        if (c.wide) AddAttack(u, 1002, {}, "", true);
        AttackComponent* attack = Arm(u);
        ASSERT_NE(attack->m_aUnitSkillDataList, nullptr) << c.name;
        ASSERT_EQ(attack->m_aUnitSkillDataList->size(), c.normalLines) << c.name;
        if (c.normalLines) {
            EXPECT_EQ(attack->m_aUnitSkillDataList->front().m_nTableID, 1001) << c.name;
            EXPECT_EQ(attack->m_aUnitSkillDataList->front().skillLv(), 1) << c.name;
        }
        ASSERT_EQ(attack->m_aBuffUnitSkillDataList->size(), c.wide ? 1u : 0u) << c.name;
        if (!c.wide) continue;
        EXPECT_EQ(attack->m_aBuffUnitSkillDataList->front().m_nTableID, 1002);

        // A changed-attack line: its word, then the wide attack for its time at its level.
        UnitSkillData line(1003, 4);
        line.m_fTimeValue = 2.5f;
        u->set_norAtkChange(&line);
        EXPECT_EQ(StateTexts(StateTextType::NorAtkChange), 1);
        EXPECT_EQ(u->get_NormalAttackData(), u->get_UnitAtkData()->getNorWideAtkData());
        EXPECT_FLOAT_EQ(attack->m_nAtkChangeTime, 2.5f);
        EXPECT_EQ(attack->m_aBuffUnitSkillDataList->front().skillLv(), 4);
        // The hit frames hand the selected attack's own lines to the use.
        EXPECT_EQ(*attack->get_SelectSkillData(), attack->m_aBuffUnitSkillDataList);
    }
}

}  // namespace
