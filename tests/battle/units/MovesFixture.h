#pragma once
// Units with a body, an agent, their buffs and their knock-back on the flat fixture arena, filed in the registry's lists when a case needs the target rules; effect lines
// of rows of their own, with a sure hit of fixed damage when asked.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/ForcedMoves.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitManager.h"
#include "engine/Transform.h"
#include "test_support/SkillUnits.h"
#include "UnitModelFixture.h"

class MovesFixture : public UnitModelFixture {
protected:
    using C = SkillCommandType;
    using CT = ComponentType;

    void SetUp() override {
        UnitModelFixture::SetUp();
        // Between rounds: the AI keeps its states but searches and walks nowhere on its own.
        BattleManager::instance().battleState = BattleState::MoveBattle;
    }
    void TearDown() override {
        UnitManager::instance().heroUnitList.clear();
        UnitManager::instance().monUnitList.clear();
        UnitModelFixture::TearDown();
    }

    // A unit with the parts the forced moves touch: its buffs and its knock-back.
    ComponentController* Unit(eng::Vector3 pos, TeamType team = TeamType::Monster, float knockDown = 1.f,
                              UNIT_OWNER owner = UNIT_OWNER::Player) {
        ModelShape shape;
        shape.clips.push_back({"KnockDown", knockDown});
        UnitOptions o;
        o.team = team;
        o.owner = owner;
        o.pos = pos;
        ComponentController* u = MakeUnit(MakeRecord(), shape, o);
        auto buffs = std::make_unique<BuffController>(u);
        buffs->init();
        u->add_Component(CT::BuffControllerComponent, std::move(buffs));
        auto kb = std::make_unique<KnockBackComponent>(u);
        kb->init();
        u->add_Component(CT::KnockBackComponent, std::move(kb));
        u->dataComponent()->m_nCurrentHp = u->dataComponent()->m_nMaxHp = 1000;
        return u;
    }
    // Filed in its side's list, where the target rules look.
    ComponentController* Enlist(ComponentController* u) {
        for (auto& owned : units)
            if (owned.get() == u) UnitManager::instance().listOf(u->get_TeamType()).push_back(std::move(owned));
        return u;
    }

    UnitSkillData* Line(C cmd, float seconds, std::array<float, 3> values = {0.f, 0.f, 0.f}, int32_t damage = 0) {
        const int32_t id = 800 + int32_t(lineStore.size());
        SkillTableData row = SkillUnits::BlankRow(id);
        row.cmdType = cmd;
        row.aValues = values;
        row.maxSkillLv = 5;
        TableDataManager::instance().Dic_SkillTable.set(id, row);
        lineStore.push_back(std::make_unique<UnitSkillData>(id, 1));
        UnitSkillData* line = lineStore.back().get();
        line->m_fTimeValue = seconds;
        if (damage > 0) {
            SubDamageData sure;
            sure.adAvoidPer = sure.apAvoidPer = 1000.f;
            line->set_damageData(std::make_shared<DamageData>(nullptr, damage, 0, false, false, sure, std::string(), 1,
                                                              DamageData::DamageType::Normal, 0, false));
        }
        return line;
    }
    void Interrupt(ComponentController* u, ComponentController* caster, C kind, UnitSkillData* line,
                   eng::Vector3 struck) {
        auto lines = std::make_shared<UnitSkillDataList>(std::initializer_list<UnitSkillData>{*line});
        UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
        cmd.m_Pos = struck;
        u->add_Interrupt(kind, &cmd, line, false);
    }
    void Frames(std::initializer_list<ComponentController*> us, int n = 1) {
        for (int i = 0; i < n; ++i) {
            eng::Engine::instance().Step(kStep);
            for (ComponentController* u : us) u->Update();
        }
    }
    // A unit's radius is its agent's.
    static void Radius(ComponentController* u, float r) {
        u->get_NavAgent()->radius = r;
        u->dataComponent()->m_nUnitRadius = r;
    }
    static KnockBackComponent* KB(ComponentController* u) {
        return u->get_Component<KnockBackComponent>(CT::KnockBackComponent);
    }
    static float Flat(eng::Vector3 a, eng::Vector3 b) {
        a.y = b.y = 0.f;
        return eng::Vector3::Distance(a, b);
    }

    std::vector<std::unique_ptr<UnitSkillData>> lineStore;
};
