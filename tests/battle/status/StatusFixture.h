#pragma once
// Status effects on hand-built units in a fighting battle: effect lines made from rows of their
// own, units filed in the registry's lists, frames of a fixed step with a clock, and the battle
// trace's lines of a kind with the time they came at.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/damage/HitFixture.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AuraComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/UnitManager.h"
#include "test_support/SkillUnits.h"

class StatusFixture : public HitFixture {
protected:
    // A power of two: the clock adds up exactly.
    static constexpr float kStep = 0.25f;

    void SetUp() override {
        HitFixture::SetUp();
        BattleManager::instance().battleState = BattleState::Battle;
        now = 0.f;
        traced.clear();
        enlisted = 0;
        BattleTrace::instance().Start([this](std::string_view line) { traced.push_back({now, std::string(line)}); });
    }
    void TearDown() override {
        BattleTrace::instance().reset();
        UnitManager::instance().heroUnitList.clear();
        UnitManager::instance().monUnitList.clear();
        HitFixture::TearDown();
    }

    struct LineSetup {
        SkillCommandType cmd = SkillCommandType::Dot_Damage;
        float seconds = 0.f;
        std::array<float, 3> values = {0.f, 0.f, 0.f};
        SkillDamageType damageType = SkillDamageType::ADFixed;
        float area = 0.f;
        SkillTarget target = SkillTarget::EnemyTeam;
    };
    // A line of its own row; with a caster its record is the caster's hit of the amounts.
    UnitSkillData* Line(const LineSetup& s, ComponentController* caster = nullptr, int32_t ad = 0, int32_t ap = 0,
                        DamageData::DamageType type = DamageData::DamageType::Normal) {
        const int32_t id = 900 + int32_t(lineStore.size());
        SkillTableData row = SkillUnits::BlankRow(id);
        row.cmdType = s.cmd;
        row.aValues = s.values;
        row.maxSkillLv = 5;
        row.damageType = s.damageType;
        row.skillArea = s.area;
        row.target = s.target;
        TableDataManager::instance().Dic_SkillTable.set(id, row);
        lineStore.push_back(std::make_unique<UnitSkillData>(id, 1));
        UnitSkillData* line = lineStore.back().get();
        line->m_fTimeValue = s.seconds;
        if (ad != 0 || ap != 0 || caster) line->set_damageData(std::make_shared<DamageData>(Hit(caster, ad, ap, type)));
        return line;
    }

    // The unit's aura component, set up as a built unit's is.
    static AuraComponent* GiveAura(ComponentController* u) {
        if (auto* held = u->get_Component<AuraComponent>(ComponentType::AuraComponent)) return held;
        auto aura = std::make_unique<AuraComponent>(u);
        aura->init();
        AuraComponent* raw = aura.get();
        u->add_Component(ComponentType::AuraComponent, std::move(aura));
        return raw;
    }
    static AuraComponent* Aura(ComponentController* u) {
        return u->get_Component<AuraComponent>(ComponentType::AuraComponent);
    }

    // One frame of the step for every listed unit (heroes, then monsters, each list last to first)
    // and for the given loose units.
    void Frames(int n, std::initializer_list<ComponentController*> loose = {}) {
        for (int i = 0; i < n; ++i) {
            // The clock first: what the engine's step runs (orbs) is traced at the new time.
            now += kStep;
            eng::Engine::instance().Step(kStep);
            for (ComponentController* u : loose) u->Update();
            UnitManager& reg = UnitManager::instance();
            for (auto* list : {&reg.heroUnitList, &reg.monUnitList})
                for (std::size_t k = list->size(); k-- > 0;)
                    if ((*list)[k]) (*list)[k]->Update();
        }
    }
    // Frames until the clock reads the time.
    void Until(float t, std::initializer_list<ComponentController*> loose = {}) {
        while (now + kStep / 2 < t) Frames(1, loose);
    }

    // The unit moves into the registry's list of its team, named in the trace by its own ordinal.
    ComponentController* Enlist(ComponentController* u) {
        u->set_traceOrdinal(UnitManager::kTraceOrdinalBase + ++enlisted);
        for (auto& owned : units)
            if (owned.get() == u) UnitManager::instance().listOf(u->get_TeamType()).push_back(std::move(owned));
        return u;
    }
    static HitUnitOptions Hero(eng::Vector3 pos = {}) {
        HitUnitOptions o;
        o.team = TeamType::Hero;
        o.pos = pos;
        return o;
    }
    static HitUnitOptions Monster(eng::Vector3 pos = {}) {
        HitUnitOptions o;
        o.pos = pos;
        return o;
    }

    struct Traced {
        float at;
        std::string line;
    };
    // The traced lines that start with the prefix.
    std::vector<Traced> TracedOf(std::string_view prefix) const {
        std::vector<Traced> out;
        for (const Traced& t : traced)
            if (t.line.rfind(prefix, 0) == 0) out.push_back(t);
        return out;
    }

    // A frame of no time: the components the units queued join.
    static void Join(std::initializer_list<ComponentController*> loose) {
        eng::Engine::instance().Step(0.f);
        for (ComponentController* u : loose) u->Update();
    }

    int enlisted = 0;
    float now = 0.f;
    std::vector<Traced> traced;
    std::vector<std::unique_ptr<UnitSkillData>> lineStore;
};
