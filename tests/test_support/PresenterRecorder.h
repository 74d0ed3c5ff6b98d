/*
 * Turns every call a unit makes on its presenter port into a `Shown` entry, appended to one public
 * list in call order, so a test can read back what a battle displayed. Each override follows the
 * same path: it appends its entry first, then passes the unchanged arguments to `m_next` when
 * there is one. Calls that return an object hand back the next port's result, or null (an empty
 * list for `berserkEffects`) when only recording. The constructor and destructor install and
 * remove the port, and a static flag keeps it to one recorder at a time.
 */
#pragma once
// What units showed, kept in place of showing it. While a PresenterRecorder lives, units made from
// then on show their hits, heals, states and deaths to it (UnitPresenter::Install) instead of the
// game's effect, sound, loot and HUD managers; units made before keep the port they were made with.
// One made with Forward::ToGame records and then shows through the game's port as well, for a
// played stage that must look as the game's does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/units/UnitPresenter.h"
#include "data/rows/GetItemData.h"

class PresenterRecorder final : public UnitPresenter {
public:
    // Decides how the other fields of a `Shown` are to be read, since `value`, `flag` and `pos`
    // mean different things from kind to kind.
    enum class Kind { HitNumber, Number, StateText, OneShot, UiOneShot, CommandEffect, Sound, Hp, CoolTimeOrb,
                      LootGold, LootCount, LootBox, SkillCondiFail, ReadyEffect, KeptEffect, RaidBossShield,
                      BossReturnShield, Berserk, ExclamationMark, EnemySkillOn, HeroShadow, RunDust, Marker,
                      TimeTowerDebuff, HeroSelectionLost, MainSkillEffect, DotEffect, AuraEffect };
    // The overrides fill this by position, so a field added or moved in the middle shifts their
    // values; new ones belong at the end.
    struct Shown {
        Kind kind;
        // Not owned: an entry can outlast its unit, so after the unit is gone the pointer must not
        // be followed.
        const ComponentController* unit = nullptr;  // the unit it is on or for, where there is one
        // Enum arguments are stored as their number; it stays 0 for kinds that have nothing to
        // count.
        int64_t value = 0;                         // the amount, HP, pieces, type or on flag
        std::string name = {};                     // the effect path, name or sound
        // For `RaidBossShield` it holds the `diablo` argument instead.
        bool flag = false;                         // critical / heal
        // `AuraEffect` and `HeroShadow` keep a size here, not a place: a range of 3 is stored as
        // (3, 3, 3).
        eng::Vector3 pos = {};                     // where it shows, where the call says
        TribeDamageType tribe = {};                // a hit number's tribe mark
        // `OneShot` leaves this at its default and keeps its place in `value`.
        UnitEffPos at = {};                        // a command effect's place on the unit
        const eng::Transform* anchor = nullptr;    // a ready effect's anchor
    };
    enum class Forward { None, ToGame };

    explicit PresenterRecorder(Forward forward = Forward::None) {
        // Checked in every build, because the destructor installs null: a second recorder ending
        // first would take the port away from the one still alive.
        if (s_installed) {
            std::fprintf(stderr, "PresenterRecorder: a second recorder while one is installed\n");
            std::abort();
        }
        s_installed = true;
        // Read before `Install`, so that it is the port in use until now and not this recorder,
        // which would then forward to itself without end.
        if (forward == Forward::ToGame) m_next = &UnitPresenter::current();
        UnitPresenter::Install(this);
    }
    ~PresenterRecorder() override {
        UnitPresenter::Install(nullptr);
        s_installed = false;
    }
    // A copy's destructor would uninstall the port and clear the flag while the original still
    // lives.
    PresenterRecorder(const PresenterRecorder&) = delete;
    PresenterRecorder& operator=(const PresenterRecorder&) = delete;

    // Grows for as long as the recorder lives and is not emptied here; a test that checks one step
    // clears it first or compares sizes.
    std::vector<Shown> shown;
    // Returns copies in call order, so the result stays valid when more is recorded; empty when
    // nothing of that kind was shown.
    std::vector<Shown> of(Kind kind) const {
        std::vector<Shown> out;
        for (const Shown& s : shown)
            if (s.kind == kind) out.push_back(s);
        return out;
    }

    // A critical hit of 250 gives `value` 250 and `flag` true at `hitPos`. The text position,
    // rotation, hero and raid boss arguments are only forwarded.
    void hitNumber(const eng::Vector3& hitPos, const eng::Vector3& textPos, const eng::Quaternion& rot, bool hero,
                   int32_t amount, bool critical, const std::string& effectName, bool raidBoss,
                   TribeDamageType tribe) override {
        shown.push_back({Kind::HitNumber, nullptr, amount, effectName, critical, hitPos, tribe});
        if (m_next) m_next->hitNumber(hitPos, textPos, rot, hero, amount, critical, effectName, raidBoss, tribe);
    }
    // Here `flag` is the heal mark, not the critical one: a critical heal of 40 and a plain heal
    // of 40 leave equal entries at the same place. The tribe is not kept either.
    void number(const eng::Vector3& pos, bool critical, int32_t amount, bool userDamage, bool heal, bool raidBoss,
                TribeDamageType tribe) override {
        shown.push_back({Kind::Number, nullptr, amount, {}, heal, pos});
        if (m_next) m_next->number(pos, critical, amount, userDamage, heal, raidBoss, tribe);
    }
    // The team is not recorded, so entries of both sides look alike apart from their position.
    void stateText(const eng::Vector3& pos, StateTextType type, TeamType team) override {
        shown.push_back({Kind::StateText, nullptr, int64_t(type), {}, false, pos});
        if (m_next) m_next->stateText(pos, type, team);
    }
    void oneShot(const std::string& path, const eng::Vector3& pos, ComponentController* attach, UnitEffPos at) override {
        shown.push_back({Kind::OneShot, attach, int64_t(at), path, false, pos});
        if (m_next) m_next->oneShot(path, pos, attach, at);
    }
    void uiOneShot(const std::string& path, const eng::Vector3& pos) override {
        shown.push_back({Kind::UiOneShot, nullptr, 0, path, false, pos});
        if (m_next) m_next->uiOneShot(path, pos);
    }
    void commandEffect(SkillCommandType type, ComponentController& unit, UnitEffPos at) override {
        shown.push_back({Kind::CommandEffect, &unit, int64_t(type), {}, false, {}, {}, at});
        if (m_next) m_next->commandEffect(type, unit, at);
    }
    void sound(const std::string& name, float volume) override {
        shown.push_back({Kind::Sound, nullptr, 0, name});
        if (m_next) m_next->sound(name, volume);
    }
    // Keeps the HP passed in, not the change; a test gets the loss from two successive entries of
    // the same unit.
    void hpChanged(ComponentController& unit, int32_t hp) override {
        shown.push_back({Kind::Hp, &unit, hp});
        if (m_next) m_next->hpChanged(unit, hp);
    }
    // `pos` is where the orb starts, `unit` the one it flies to.
    void coolTimeOrb(const eng::Vector3& from, ComponentController* to) override {
        shown.push_back({Kind::CoolTimeOrb, to, 0, {}, false, from});
        if (m_next) m_next->coolTimeOrb(from, to);
    }
    void lootGold(const GetItemData& drop) override {
        shown.push_back({Kind::LootGold, nullptr, drop.itemCount()});
        if (m_next) m_next->lootGold(drop);
    }
    void lootCount(int32_t pieces) override {
        shown.push_back({Kind::LootCount, nullptr, pieces});
        if (m_next) m_next->lootCount(pieces);
    }
    void lootBox(const eng::Vector3& unitPos, const GetItemData& carried) override {
        shown.push_back({Kind::LootBox, nullptr, carried.itemCount(), {}, false, unitPos});
        if (m_next) m_next->lootBox(unitPos, carried);
    }
    // The effects a unit's parts keep: made by the game's port when forwarding, else none.
    eng::Object* readyEffect(ComponentController& unit, eng::Object* node, ReadyEffectType type,
                             const std::string& name, eng::Transform* at) override {
        // The transform goes into `anchor`, while the entry's own `at` keeps its default; `node`
        // is not recorded.
        shown.push_back({Kind::ReadyEffect, &unit, int64_t(type), name, false, {}, {}, {}, at});
        return m_next ? m_next->readyEffect(unit, node, type, name, at) : nullptr;
    }
    eng::Object* keptCommandEffect(SkillCommandType type, ComponentController& unit, UnitEffPos at) override {
        shown.push_back({Kind::KeptEffect, &unit, int64_t(type), {}, false, {}, {}, at});
        return m_next ? m_next->keptCommandEffect(type, unit, at) : nullptr;
    }
    eng::Object* dotEffect(DotType type, ComponentController& unit, UnitEffPos at) override {
        shown.push_back({Kind::DotEffect, &unit, int64_t(type), {}, false, {}, {}, at});
        return m_next ? m_next->dotEffect(type, unit, at) : nullptr;
    }
    eng::Object* auraEffect(SkillCommandType type, ComponentController& unit, UnitEffPos at, float range) override {
        shown.push_back({Kind::AuraEffect, &unit, int64_t(type), {}, false, {range, range, range}, {}, at});
        return m_next ? m_next->auraEffect(type, unit, at, range) : nullptr;
    }
    eng::Object* raidBossShield(SkillCommandType type, ComponentController& unit, bool diablo) override {
        shown.push_back({Kind::RaidBossShield, &unit, int64_t(type), {}, diablo});
        return m_next ? m_next->raidBossShield(type, unit, diablo) : nullptr;
    }
    eng::Object* bossReturnShield(ComponentController& unit, UnitEffPos at) override {
        shown.push_back({Kind::BossReturnShield, &unit, 0, {}, false, {}, {}, at});
        return m_next ? m_next->bossReturnShield(unit, at) : nullptr;
    }
    std::vector<eng::Object*> berserkEffects(ComponentController& unit) override {
        shown.push_back({Kind::Berserk, &unit});
        return m_next ? m_next->berserkEffects(unit) : std::vector<eng::Object*>{};
    }
    void exclamationMark(ComponentController& unit) override {
        shown.push_back({Kind::ExclamationMark, &unit});
        if (m_next) m_next->exclamationMark(unit);
    }
    void enemySkillOn(ComponentController& unit) override {
        shown.push_back({Kind::EnemySkillOn, &unit});
        if (m_next) m_next->enemySkillOn(unit);
    }
    eng::Object* heroShadow(ComponentController& unit, float size) override {
        shown.push_back({Kind::HeroShadow, &unit, 0, {}, false, {size, size, size}});
        return m_next ? m_next->heroShadow(unit, size) : nullptr;
    }
    eng::Object* runDust(ComponentController& unit) override {
        shown.push_back({Kind::RunDust, &unit});
        return m_next ? m_next->runDust(unit) : nullptr;
    }
    void mainSkillEffect(ComponentController& unit, UnitEffPos at) override {
        shown.push_back({Kind::MainSkillEffect, &unit, 0, {}, false, {}, {}, at});
        if (m_next) m_next->mainSkillEffect(unit, at);
    }
    TargetUnitLine* marker(ComponentController& unit) override {
        shown.push_back({Kind::Marker, &unit});
        return m_next ? m_next->marker(unit) : nullptr;
    }
    // Switching off is recorded too, with `value` 0, so the number of entries is not the number of
    // failures.
    void skillCondiFail(bool on, ComponentController& unit) override {
        shown.push_back({Kind::SkillCondiFail, &unit, on ? 1 : 0});
        if (m_next) m_next->skillCondiFail(on, unit);
    }
    void timeTowerDebuff() override {
        shown.push_back({Kind::TimeTowerDebuff});
        if (m_next) m_next->timeTowerDebuff();
    }
    void heroSelectionLost() override {
        shown.push_back({Kind::HeroSelectionLost});
        if (m_next) m_next->heroSelectionLost();
    }

private:
    // Inline static, so all source files of a test program share the one flag.
    static inline bool s_installed = false;
    // Not owned; null means record only. It must stay alive as long as the recorder forwards to
    // it.
    UnitPresenter* m_next = nullptr;
};
