#pragma once
// Shooters over fixture delivery resources: each test registers its shooter resource, makes it
// through the skill manager as a follow-up would be made, and steps the engine. The follow-ups
// they make are probes that record where, when, facing what and for whom they were made. Units
// sit in the registry's lists, tagged, with a view that records what reaches them.
#include "battle/damage/HitFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "battle/skills/BaseSkillControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "engine/Bundles.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "test_support/SkillUnits.h"

// A follow-up that only records its making.
struct Made {
    std::string name;
    eng::Vector3 pos;
    eng::Quaternion rot;
    double time;
    ComponentController* target;  // the command's target when it was made
    UnitSkillCmdData* cmd;
};

class ProbeShot : public BaseSkillControl {
public:
    static std::vector<Made>& made() {
        static std::vector<Made> list;
        return list;
    }
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override {
        BaseSkillControl::InitSkill(std::move(cmd));
        made().push_back({object()->name(), m_Trans->position(), m_Trans->rotation(), eng::Engine::instance().time(),
                          m_pUnitSkillData ? m_pUnitSkillData->m_target : nullptr, m_pUnitSkillData.get()});
    }
};

struct Reached {
    ComponentController* unit;
    int line;
    int32_t ad;  // line's damage record AD when it reached the unit (0 without one)
    double time;
};

class ShooterFixture : public HitFixture {
protected:
    static constexpr float kStep = 1.f / 30.f;

    void SetUp() override {
        HitFixture::SetUp();
        ProbeShot::made().clear();
        for (const char* name : {"TestShot", "TestShotB"})
            eng::Resources::RegisterPrefab(std::string("Effect/UnitSkill/") + name, [name](eng::Object* parent) {
                eng::Object* o = eng::Object::Create(name, parent);
                o->AddComponent<ProbeShot>();
                return o;
            });
        Row(700, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget);
        caster = Unit(TeamType::Hero);
    }
    void TearDown() override {
        ProbeShot::made().clear();
        UnitManager::instance().release_Unit();
        HitFixture::TearDown();
    }

    void Row(int32_t id, SkillTarget target, SkillTargetCondi condi, SkillCommandType cmd = SkillCommandType::Damage,
             int32_t skillDamage = 0) {
        SkillTableData row = SkillUnits::BlankRow(id);
        row.cmdType = cmd;
        row.target = target;
        row.targetCondi = condi;
        row.skillDamage = skillDamage;
        row.damageType = skillDamage > 0 ? SkillDamageType::ADFixed : SkillDamageType{};
        row.maxSkillLv = 1;
        TableDataManager::instance().Dic_SkillTable.set(id, row);
    }

    // A unit in the registry's list of its side, its model tagged, with a recording view.
    ComponentController* Unit(TeamType team, eng::Vector3 pos = {}, int32_t hp = 1000) {
        ComponentController* u = MakeUnit({team});
        UnitManager& reg = UnitManager::instance();
        for (auto it = units.begin(); it != units.end(); ++it) {
            if (it->get() != u) continue;
            (team == TeamType::Hero ? reg.heroUnitList : reg.monUnitList).push_back(std::move(*it));
            units.erase(it);
            break;
        }
        u->get_Obj()->setTag(team == TeamType::Hero ? "Hero" : "Monster");
        auto* view = u->get_Obj()->AddComponent<UnitEventHandler>();
        view->setEventDel([this, u](UnitSkillCmdData* cmd, int line, EventLimitType) {
            const auto& record = (*cmd->unitSkillDataList())[static_cast<std::size_t>(line)].damageData();
            reached.push_back({u, line, record ? record->AD : 0, eng::Engine::instance().time()});
        });
        u->m_evtHandle = view;
        u->set_Pos(pos);
        Stat(u, StatType::Hp, static_cast<float>(hp));
        return u;
    }

    // A command of the caster over the rows, aimed at the caster's target.
    std::shared_ptr<UnitSkillCmdData> Cmd(std::initializer_list<int32_t> rows, bool normalAttack = false) {
        auto lines = std::make_shared<UnitSkillDataList>();
        for (int32_t id : rows) lines->emplace_back(id, 1);
        auto cmd = std::make_shared<UnitSkillCmdData>(caster, lines, nullptr, normalAttack, false, 0);
        cmd->m_bHeroSkill = caster->get_TeamType() == TeamType::Hero;
        cmd->m_target = caster->get_TargetUnit();
        return cmd;
    }

    // Child transforms of the delivery object at the points, in order.
    static std::vector<eng::Transform*> Anchors(eng::Object* o, const std::vector<eng::Vector3>& at) {
        std::vector<eng::Transform*> out;
        for (std::size_t i = 0; i < at.size(); ++i) {
            eng::Object* a = eng::Object::Create("Anchor" + std::to_string(i), o);
            a->transform().setPosition(at[i]);
            a->transform().setRotation(eng::Quaternion::Euler(0.f, 10.f * static_cast<float>(i), 0.f));
            out.push_back(&a->transform());
        }
        return out;
    }

    // A follow-up name that stands for the shooter's own resource (a chain naming itself).
    static constexpr const char* kSelf = "@self";

    // Registers the shooter resource, set up by `tune` on its fresh object, under a name of its
    // own (the effect cache keeps what a name first gave), and makes it through the manager.
    template <class C>
    C* Shoot(const std::string& name, std::function<void(C&, eng::Object*)> tune,
             std::shared_ptr<UnitSkillCmdData> cmd, eng::Vector3 at = {},
             eng::Quaternion rot = eng::Quaternion::identity()) {
        static int serial = 0;
        const std::string unique = name + std::to_string(++serial);
        eng::Resources::RegisterPrefab("Effect/UnitSkill/" + unique, [tune, unique](eng::Object* parent) {
            eng::Object* o = eng::Object::Create("Shooter", parent);
            C* c = o->AddComponent<C>();
            c->linkEffectName = "TestShot";
            if (tune) tune(*c, o);
            if (c->linkEffectName == kSelf) c->linkEffectName = unique;
            return o;
        });
        return dynamic_cast<C*>(SkillManager::instance().makeLinkSkill(unique, at, std::move(cmd), rot));
    }

    // A delivery resource "Effect/UnitSkill/<name>" from its object template's JSON, as shipped.
    static void Resource(const std::string& name, const std::string& templateJson) {
        auto t = eng::ParseObjectTemplate(templateJson);
        ASSERT_TRUE(t) << templateJson;
        eng::Resources::RegisterPrefab("Effect/UnitSkill/" + name, std::move(t));
    }

    // The live deliveries of the class, in the order they were made.
    template <class T>
    static std::vector<T*> LiveOf() {
        std::vector<T*> out;
        for (const auto& r : SkillManager::instance().m_aSkillList)
            if (auto* t = dynamic_cast<T*>(r.get()); t && !t->isDestroy()) out.push_back(t);
        return out;
    }

    // Still on the manager's live list and not released.
    static bool Live(const BaseSkillControl* c) {
        for (const auto& r : SkillManager::instance().m_aSkillList)
            if (r.get() == c) return !c->isDestroy();
        return false;
    }

    static void Step(float dt = kStep) { eng::Engine::instance().Step(dt); }
    static double Now() { return eng::Engine::instance().time(); }
    static std::vector<Made>& MadeList() { return ProbeShot::made(); }

    std::vector<ComponentController*> ReachedUnits() const {
        std::vector<ComponentController*> out;
        for (const Reached& r : reached) out.push_back(r.unit);
        return out;
    }
    static std::vector<eng::Vector3> MadeAt() {
        std::vector<eng::Vector3> out;
        for (const Made& m : ProbeShot::made()) out.push_back(m.pos);
        return out;
    }

    ComponentController* caster = nullptr;
    std::vector<Reached> reached;
};
