#pragma once
// Units and delivery resources for the area, loop, laser and creator deliveries. Every unit is in
// the registry's list of its side, carries a unit-sized sphere collider and the tag of its side,
// and its view records what reaches it. Frames are stepped at a time that adds up exactly, so the
// window and beat edges fall on known frames.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/damage/HitFixture.h"
#include "battle/skills/BaseSkillControl.h"
#include "battle/skills/BreakerControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "test_support/SkillUnits.h"

struct Reached {
    ComponentController* unit;
    int line;
};

struct LineRow {
    SkillTarget target = SkillTarget::EnemyTeam;
    SkillTargetCondi condi = SkillTargetCondi::All;
    SkillCommandType cmd = SkillCommandType::Damage;
    std::array<float, 3> values = {0.f, 0.f, 0.f};
    float coolTime = 0.f;
    float area = 0.f;
};

class AreaFixture : public HitFixture {
protected:
    // 3/8 s: sums of it are exact, and one second is not a whole number of frames.
    static constexpr float kStep = 0.375f;

    void SetUp() override {
        HitFixture::SetUp();
        caster = Unit(TeamType::Hero, {0.f, 0.f, -100.f});
    }
    void TearDown() override {
        UnitManager::instance().release_Unit();
        HitFixture::TearDown();
    }

    void Row(int32_t id, const LineRow& r) {
        SkillUnits::SkillSetup setup;
        setup.type = SkillMainType::Main;
        setup.cmd = r.cmd;
        setup.target = r.target;
        setup.condi = r.condi;
        setup.values = r.values;
        setup.coolTime = r.coolTime;
        setup.area = r.area;
        SkillUnits::Row(id, setup);
    }

    // A unit of the side at the place, in its side's list, with a collider, a tag and a view.
    ComponentController* Unit(TeamType team, eng::Vector3 pos = {}) {
        HitUnitOptions options;
        options.team = team;
        ComponentController* u = MakeUnit(options);
        UnitManager& reg = UnitManager::instance();
        for (auto it = units.begin(); it != units.end(); ++it) {
            if (it->get() != u) continue;
            (team == TeamType::Hero ? reg.heroUnitList : reg.monUnitList).push_back(std::move(*it));
            units.erase(it);
            break;
        }
        u->get_Obj()->setTag(team == TeamType::Hero ? "Hero" : "Monster");
        u->get_Obj()->AddComponent<eng::SphereCollider>()->radius = 1.f;
        auto* view = u->get_Obj()->AddComponent<UnitEventHandler>();
        view->setEventDel([this, u](UnitSkillCmdData*, int line, EventLimitType) { reached.push_back({u, line}); });
        u->m_evtHandle = view;
        u->set_Pos(pos);
        return u;
    }

    // A command of the caster over the rows; the first line's time value as given.
    std::shared_ptr<UnitSkillCmdData> Cmd(std::initializer_list<int32_t> rows, float timeValue = 0.f,
                                          ComponentController* by = nullptr) {
        if (!by) by = caster;
        auto lines = std::make_shared<UnitSkillDataList>();
        for (int32_t id : rows) lines->emplace_back(id, 1);
        auto cmd = std::make_shared<UnitSkillCmdData>(by, lines, nullptr, false, false, 0);
        if (!lines->empty()) (*lines)[0].m_fTimeValue = timeValue;
        cmd->m_bHeroSkill = by->get_TeamType() == TeamType::Hero;
        cmd->m_target = by->get_TargetUnit();
        return cmd;
    }

    // A delivery resource "Effect/UnitSkill/<name>": an object with the control, tuned by `tune`
    // (which adds the colliders and children it needs). The effect cache keeps what it has
    // loaded, so a name given again is registered as a new one; the name registered is returned.
    template <class T>
    std::string Resource(const std::string& name, std::function<void(T&, eng::Object&)> tune) {
        std::string unique = name;
        while (eng::Resources::HasPrefab("Effect/UnitSkill/" + unique)) unique = name + "_" + std::to_string(++renamed);
        eng::Resources::RegisterPrefab("Effect/UnitSkill/" + unique, [tune](eng::Object* parent) {
            eng::Object* o = eng::Object::Create("Delivery", parent);
            T* control = o->AddComponent<T>();
            tune(*control, *o);
            return o;
        });
        return unique;
    }

    static eng::SphereCollider* Sphere(eng::Object& o, float radius) {
        auto* s = o.AddComponent<eng::SphereCollider>();
        s->radius = radius;
        s->isTrigger = true;
        return s;
    }

    // A handle: a released delivery's object goes at the end of its frame.
    template <class T>
    eng::Ref<T> Make(const std::string& name, std::shared_ptr<UnitSkillCmdData> cmd, eng::Vector3 pos = {},
                     eng::Quaternion rot = eng::Quaternion::identity()) {
        BaseSkillControl* c = SkillManager::instance().makeLinkSkill(name, pos, std::move(cmd), rot);
        return eng::Ref<T>(dynamic_cast<T*>(c));
    }
    // Released (and perhaps gone already).
    template <class T>
    static bool Gone(const eng::Ref<T>& r) {
        return !r || r->isDestroy();
    }

    static void Step(int frames = 1, float dt = kStep) {
        for (int i = 0; i < frames; ++i) eng::Engine::instance().Step(dt);
    }

    // An enemy tower's breaker at the place: a trigger sphere tagged "Breaker" owned by the unit.
    static BreakerControl* Breaker(ComponentController* tower, eng::Vector3 pos, float radius = 1.f) {
        eng::Object* o = eng::Object::Create("Breaker");
        o->setTag("Breaker");
        o->transform().setPosition(pos);
        Sphere(*o, radius);
        auto* b = o->AddComponent<BreakerControl>();
        b->init(tower);
        return b;
    }

    std::size_t Count(ComponentController* u) const {
        std::size_t n = 0;
        for (const Reached& r : reached) n += r.unit == u ? 1 : 0;
        return n;
    }
    std::vector<ComponentController*> ReachedUnits() const {
        std::vector<ComponentController*> out;
        for (const Reached& r : reached) out.push_back(r.unit);
        return out;
    }
    static void Kill(ComponentController* u) { u->aiComponent()->m_aiState = AIState::DESTROY; }

    ComponentController* caster = nullptr;
    std::vector<Reached> reached;
    int renamed = 0;
};
