#pragma once
// Units for skill tests: the hit fixture's units with a unit-table row whose skills follow the
// game's numbering (table id × 16 + n), attack records for them on the model, and a skill
// component made by the unit's own init. The battle is held in a fighting state.
#include "battle/damage/HitFixture.h"

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/skills/SkillComponent.h"
#include "battle/skills/SkillManager.h"
#include "battle/units/UnitManager.h"
#include "engine/Clock.h"
#include "test_support/SkillUnits.h"

struct SkillSlot {
    int32_t n = 0;  // the id is table id × 16 + n; 0 leaves the slot empty
    SkillUnits::SkillSetup setup{};
};

struct SkillUnitOptions {
    HitUnitOptions unit;
    int32_t tableID = 300;
    int32_t openSlots = 7;  // haveSkillNum
    std::vector<SkillSlot> slots{};
    float mainSkillDelay = 30.f;
    float defAtkCool = 0.f;
};

class SkillFixture : public HitFixture {
protected:
    static constexpr float kStep = 1.f / 30.f;

    void SetUp() override {
        HitFixture::SetUp();
        BattleManager::instance().battleState = BattleState::Battle;
        SoundManager::instance().EffSoundOn = true;
    }
    void TearDown() override {
        UnitManager::instance().release_Unit();
        AssetManager::reset();
        eng::Clock::instance().reset();
        HitFixture::TearDown();
    }

    static int32_t Id(int32_t tableID, int32_t n) { return tableID * 16 + n; }

    // The unit with its rows, records and skill component (made by its own init).
    ComponentController* MakeSkillUnit(const SkillUnitOptions& o) {
        ComponentController* u = MakeUnit(o.unit);
        UnitTableData* table = Table(u);
        table->tableID = o.tableID;
        table->DefAtkCool = o.defAtkCool;
        for (size_t i = 0; i < o.slots.size() && i < table->aSkill.size(); ++i) {
            const SkillSlot& s = o.slots[i];
            if (s.n == 0) continue;
            const int32_t id = Id(o.tableID, s.n);
            table->aSkill[i] = id;
            SkillUnits::Row(id, s.setup);
            SkillUnits::Record(u, id, s.setup.attackFrame, s.setup.fx);
        }
        records.back()->haveSkillNum = o.openSlots;
        Stat(u, StatType::MainSkillDelay, o.mainSkillDelay);
        u->dataComponent()->InitRound();  // the attack counter at 1
        SkillUnits::Records(u);
        auto skills = std::make_unique<SkillComponent>(u);
        SkillComponent* raw = skills.get();
        u->add_Component(ComponentType::SkillComponent, std::move(skills));
        raw->init();
        return u;
    }

    // The unit moves into the registry's list of its side.
    ComponentController* Enlist(ComponentController* u) {
        UnitManager& reg = UnitManager::instance();
        for (auto it = units.begin(); it != units.end(); ++it) {
            if (it->get() != u) continue;
            (u->get_TeamType() == TeamType::Hero ? reg.heroUnitList : reg.monUnitList).push_back(std::move(*it));
            units.erase(it);
            break;
        }
        return u;
    }

    static SkillComponent* Skills(ComponentController* u) { return u->skillComponent(); }
    static SkillTypeControl* Control(ComponentController* u, int32_t id) { return Skills(u)->get_Control(id); }

    // One battle frame for the units.
    static void Frame(std::initializer_list<ComponentController*> us, float dt = kStep) {
        eng::Engine::instance().Step(dt);
        for (ComponentController* u : us) u->Update();
    }
    // The skills whose commands a unit sent so far (skill id of each use with a skill).
    std::vector<int32_t> Casts(const ComponentController* u) const {
        std::vector<int32_t> out;
        for (const auto& c : uses.of(u))
            if (!c.direct && c.atk) out.push_back(c.atk->skillID);
        return out;
    }
    static int Sounds(const std::string& name) {
        std::string lower = name;
        for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return AssetManager::instance().fxRefCount(lower, FxSoundHolder::Battle);
    }
};
