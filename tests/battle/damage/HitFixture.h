#pragma once
// Units for hit tests: each a model, a record with zero stats, a unit-table row of its own and the
// core components the pipeline reaches (the bare assembly's data, AI and buffs, then special
// skills), alive at 1000 HP on full health. Stats are written where the unit reads them; rolls of the shared generator are
// scripted per test. What the units show goes to the fixture's recorder (`shown`).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DamageData.h"
#include "battle/units/DataComponent.h"
#include "battle/units/DieComponent.h"
#include "battle/units/StandInLog.h"
#include "battle/units/ShieldComponents.h"
#include "battle/units/OverTimeComponents.h"
#include "battle/units/StatusStandIns.h"
#include "battle/units/UnitComponents.h"
#include "data/context/GameContext.h"
#include "data/rows/HeroTables.h"
#include "data/rows/RowReader.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/Json.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/BareUnit.h"
#include "test_support/SkillUseRecorder.h"
#include "test_support/PresenterRecorder.h"

// How a unit is made.
struct HitUnitOptions {
    TeamType team = TeamType::Monster;
    TribeType tribe = TribeType::None;
    int32_t hp = 1000;
    int32_t attackRange = 0;
    MonGroupType group = MonGroupType::Normal;
    UNIT_OWNER owner = UNIT_OWNER::Player;
    eng::Vector3 pos{};
};

// The AI's states and targets without its decisions: these cases follow a hit's own road, and
// the units have no animation for a deciding AI to follow.
class StateOnlyAI : public AIComponent {
public:
    using AIComponent::AIComponent;
    void Update() override {}
};

class HitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        StandInLog::on = true;
        eng::Random::instance().Reset();
        eng::Random::presentation().Reset();
    }
    void TearDown() override {
        eng::Random::instance().ClearScript();
        units.clear();
        records.clear();
        tables.clear();
        GameData::SelectStage.reset();
        GameContext::current().Fresh();
    }

    using UnitOptions = HitUnitOptions;

    // A unit-table row with every column 0, then the fields the options set.
    static std::unique_ptr<UnitTableData> MakeTable(const UnitOptions& s) {
        const JsonValue row = JsonValue::parse("[]");
        RowReader reader(row, "UnitTableData");
        auto table = std::make_unique<UnitTableData>(reader);
        table->tribeType = s.tribe;
        table->attackRange = s.attackRange;
        table->monGroupType = s.group;
        return table;
    }

    ComponentController* MakeUnit(const UnitOptions& s = UnitOptions()) {
        tables.push_back(MakeTable(s));
        records.push_back(std::make_unique<UnitData>(0, 0));
        units.push_back(UnitShell({.pos = s.pos, .team = s.team}));
        ComponentController* u = units.back().get();
        u->m_UnitOwner = s.owner;
        AddCoreComponents(u, records.back().get(), tables.back().get(),
                          {.hp = s.hp, .ai = std::make_unique<StateOnlyAI>(u)});
        auto sp = std::make_unique<SpSkillComponent>(u);
        sp->init();
        u->add_Component(ComponentType::SpSkillComponent, std::move(sp));
        // The text anchor: state words and numbers need a place to show.
        eng::Object* text = eng::Object::Create("DamageText", u->m_pObj);
        text->transform().setLocalPosition({0.f, 10.f, 0.f});
        u->m_DamageTextTr = &text->transform();
        u->m_bInit = true;
        u->m_bUpdateOn = true;
        return u;
    }

    // Writes a stat where the unit reads it: the battle values, else the record.
    static void Stat(ComponentController* u, StatType type, float value) {
        DataComponent* d = u->dataComponent();
        switch (type) {
            case StatType::Hp: d->m_nCurrentHp = int32_t(value); return;
            case StatType::MaxHp: d->m_nMaxHp = int32_t(value); return;
            case StatType::AD: case StatType::AP: case StatType::AdDefence: case StatType::ApDefence:
            case StatType::Reflect: case StatType::LifeSteal: case StatType::ReduceAdDefence:
            case StatType::ReduceApDefence: case StatType::AdAvoidPer: case StatType::ApAvoidPer:
            case StatType::CriPer: case StatType::ReduceDmg: case StatType::IncreaseHitDamage:
                d->reset_InGameUnitData(type, value);
                return;
            default: break;
        }
        // The alchemy tribe stats come from the hero's stones: written on the record itself.
        UnitData* r = d->unitData();
        switch (type) {
            case StatType::ManAddDmg: r->manAddDmg = int32_t(value); return;
            case StatType::WomanAddDmg: r->womanAddDmg = int32_t(value); return;
            case StatType::MonAddDmg: r->monAddDmg = int32_t(value); return;
            case StatType::DevilAddDmg: r->devilAddDmg = int32_t(value); return;
            case StatType::ManAddDef: r->manAddDef = int32_t(value); return;
            case StatType::WomanAddDef: r->womanAddDef = int32_t(value); return;
            case StatType::MonAddDef: r->monAddDef = int32_t(value); return;
            case StatType::DevilAddDef: r->devilAddDef = int32_t(value); return;
            default: r->set_UnitStatData(type, value); return;
        }
    }

    static int32_t Hp(ComponentController* u) { return u->get_UnitHpInt(); }
    static int32_t Lost(ComponentController* u) { return u->dataComponent()->MaxHp() - Hp(u); }
    static UnitTableData* Table(ComponentController* u) {
        return const_cast<UnitTableData*>(u->get_UnitTable());
    }

    // A hit from the attacker with its current snapshot; while sureHits is on the snapshot's
    // accuracy is raised by 1000, so that no roll avoids it.
    DamageData Hit(ComponentController* attacker, int32_t ad, int32_t ap,
                   DamageData::DamageType type = DamageData::DamageType::Normal, bool normalAttack = false,
                   int32_t maxHits = 1) const {
        SubDamageData snapshot = attacker ? attacker->get_SubDamageData() : SubDamageData();
        if (sureHits) {
            snapshot.adAvoidPer += 1000.f;
            snapshot.apAvoidPer += 1000.f;
        }
        return DamageData(attacker, ad, ap, false, normalAttack, snapshot, std::string(), maxHits, type, 0, false);
    }
    bool sureHits = true;

    static void Roll(std::initializer_list<double> rolls) { eng::Random::instance().ScriptNext(rolls); }

    // Whether a state word of the kind was shown.
    int StateTexts(StateTextType type) const {
        int n = 0;
        for (const auto& s : shown.of(PresenterRecorder::Kind::StateText)) n += s.value == int64_t(type) ? 1 : 0;
        return n;
    }
    // The hit numbers shown, in order.
    std::vector<PresenterRecorder::Shown> HitNumbers() const { return shown.of(PresenterRecorder::Kind::HitNumber); }

    // Made before any unit of the fixture, so that each shows to it; shown through the game's port
    // as well, since a unit's parts keep and end the effects they are given.
    PresenterRecorder shown{PresenterRecorder::Forward::ToGame};
    SkillUseRecorder uses;
    std::vector<std::unique_ptr<UnitTableData>> tables;
    std::vector<std::unique_ptr<UnitData>> records;
    std::vector<std::unique_ptr<ComponentController>> units;
};
