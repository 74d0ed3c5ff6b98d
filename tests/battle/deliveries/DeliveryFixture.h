#pragma once
// Deliveries in flight over hit-test units: units listed in the registry with tagged models,
// capsules for contacts and views that record every line reaching them (with the command's
// bound count at that moment); skill rows by id; delivery resources made from object templates
// the way the client ships them; the frame stepped at a fixed time.
#include "battle/damage/HitFixture.h"

#include <array>
#include <string>
#include <vector>

#include "battle/skills/BaseSkillControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "engine/Bundles.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "test_support/SkillUnits.h"

class DeliveryFixture : public HitFixture {
protected:
    struct Reached {
        ComponentController* unit;
        int line;
        int32_t boundCount;
    };

    void TearDown() override {
        ClearUnits();
        HitFixture::TearDown();
    }

    // Lets every listed unit go; their models (made here, not lent by the pool) are switched off
    // first, so nothing later touches them.
    static void ClearUnits() {
        UnitManager& reg = UnitManager::instance();
        for (UnitManager::UnitList* list : {&reg.heroUnitList, &reg.monUnitList})
            for (const auto& u : *list)
                if (u && u->get_Obj()) u->get_Obj()->SetActive(false);
        reg.release_Unit();
    }

    static void Row(int32_t id, SkillTarget target, SkillTargetCondi condi, SkillCommandType cmd = SkillCommandType::Damage,
                    std::array<float, 3> values = {0.f, 0.f, 0.f}) {
        SkillUnits::SkillSetup setup;
        setup.type = SkillMainType::Main;
        setup.cmd = cmd;
        setup.target = target;
        setup.condi = condi;
        setup.values = values;
        SkillUnits::Row(id, setup);
    }

    // A listed unit at the position: its model tagged by side, a capsule of radius 1 and height
    // 10 (centre 5 above its feet) and a recording view.
    ComponentController* Unit(TeamType team, eng::Vector3 pos = {}) {
        ComponentController* u = MakeUnit({team});
        UnitManager& reg = UnitManager::instance();
        for (auto it = units.begin(); it != units.end(); ++it) {
            if (it->get() != u) continue;
            (team == TeamType::Hero ? reg.heroUnitList : reg.monUnitList).push_back(std::move(*it));
            units.erase(it);
            break;
        }
        u->set_Pos(pos);
        u->get_Obj()->setTag(team == TeamType::Hero ? "Hero" : "Monster");
        auto* capsule = u->get_Obj()->AddComponent<eng::CharacterController>();
        capsule->radius = 1.f;
        capsule->height = 10.f;
        capsule->center = {0.f, 5.f, 0.f};
        u->CenterAddPos = {0.f, 5.f, 0.f};
        auto* view = u->get_Obj()->AddComponent<UnitEventHandler>();
        view->setEventDel([this, u](UnitSkillCmdData* cmd, int line, EventLimitType) {
            reached.push_back({u, line, cmd ? cmd->boundCount() : -1});
        });
        u->m_evtHandle = view;
        return u;
    }

    // A command of the rows by the caster (its side's flag, its target).
    static std::shared_ptr<UnitSkillCmdData> Cmd(std::initializer_list<int32_t> rows, ComponentController* by,
                                                 ComponentController* target = nullptr) {
        auto lines = std::make_shared<UnitSkillDataList>();
        for (int32_t id : rows) lines->emplace_back(id, 1);
        auto cmd = std::make_shared<UnitSkillCmdData>(by, lines, nullptr, false, false, 0);
        cmd->m_bHeroSkill = by ? by->get_TeamType() == TeamType::Hero : false;
        cmd->m_target = target;
        return cmd;
    }

    // A delivery resource "Effect/UnitSkill/<name>" from its object template's JSON.
    static void Resource(const std::string& name, const std::string& templateJson) {
        auto t = eng::ParseObjectTemplate(templateJson);
        ASSERT_TRUE(t) << templateJson;
        eng::Resources::RegisterPrefab("Effect/UnitSkill/" + name, std::move(t));
    }

    static SkillManager& Manager() { return SkillManager::instance(); }

    template <class T = BaseSkillControl>
    static T* Make(const std::string& name, eng::Vector3 pos, std::shared_ptr<UnitSkillCmdData> cmd,
                   eng::Quaternion rot = eng::Quaternion::identity()) {
        return dynamic_cast<T*>(Manager().makeLinkSkill(name, pos, std::move(cmd), rot));
    }

    static void Step(int frames = 1, float dt = 1.f / 30.f) {
        for (int i = 0; i < frames; ++i) eng::Engine::instance().Step(dt);
    }

    std::vector<ComponentController*> ReachedUnits() const {
        std::vector<ComponentController*> out;
        for (const Reached& r : reached) out.push_back(r.unit);
        return out;
    }

    std::vector<Reached> reached;
};
