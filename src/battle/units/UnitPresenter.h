#pragma once
// What a unit shows of itself: the outward effects of a hit, a heal, a state change and a death
// (numbers and hit effects, state texts, its gauge and the HUD's HP line, sounds, loot) and the
// effects its parts show and keep (ready, control, shield and berserk effects, its shadow, run
// dust, marker and marks). The unit
// decides when; the port decides how it looks. The game's port (battle/flow/GameUnitPresenter.cpp)
// forwards to the effect, sound, loot and HUD managers; a test installs its own to see what a unit
// showed without reading those managers. Nothing here may feed back into the battle's rules.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/units/DamageData.h"
#include "battle/units/StatusEnums.h"
#include "battle/units/UnitAttackData.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Math.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class ComponentController;
class GetItemData;
class TargetUnitLine;
enum class TeamType : int32_t;

class UnitPresenter {
public:
    virtual ~UnitPresenter() = default;

    // The port units are made with: the game's until another is installed.
    static UnitPresenter& current();
    // Puts `port` in place for units made from now on (kept, not owned); none puts the game's back.
    static void Install(UnitPresenter* port);

    // ---- a hit ----
    // A landed hit's number and hit effect.
    virtual void hitNumber(const eng::Vector3& hitPos, const eng::Vector3& textPos, const eng::Quaternion& rot,
                           bool hero, int32_t amount, bool critical, const std::string& effectName, bool raidBoss,
                           TribeDamageType tribe) = 0;
    // A floating number without a hit effect (heals, taps).
    virtual void number(const eng::Vector3& pos, bool critical, int32_t amount, bool userDamage, bool heal,
                        bool raidBoss, TribeDamageType tribe) = 0;
    // A state text over the unit (miss, immune, ...).
    virtual void stateText(const eng::Vector3& pos, StateTextType type, TeamType team) = 0;
    // A one-shot effect at a point, stuck to the unit at `at` when `attach`.
    virtual void oneShot(const std::string& path, const eng::Vector3& pos, ComponentController* attach,
                         UnitEffPos at) = 0;
    // A one-shot effect of the UI layer at a point.
    virtual void uiOneShot(const std::string& path, const eng::Vector3& pos) = 0;
    // A command's state effect on the unit.
    virtual void commandEffect(SkillCommandType type, ComponentController& unit, UnitEffPos pos) = 0;
    // A unit's sound (hit, death).
    virtual void sound(const std::string& name, float volume) = 0;

    // ---- HP ----
    // The unit's HP is now `hp`: its own gauge and the HUD's line.
    virtual void hpChanged(ComponentController& unit, int32_t hp) = 0;

    // ---- a death ----
    // The cool-time orb a kill sends to `to`.
    virtual void coolTimeOrb(const eng::Vector3& from, ComponentController* to) = 0;
    // Gold taken at once; pieces counted without a box; one flying box.
    virtual void lootGold(const GetItemData& drop) = 0;
    virtual void lootCount(int32_t pieces) = 0;
    virtual void lootBox(const eng::Vector3& unitPos, const GetItemData& carried) = 0;

    // ---- the unit's own effects: those returned are the asking part's to keep and end ----
    // A cast's ready effect under `node`, at `at` when given.
    virtual eng::Object* readyEffect(ComponentController& unit, eng::Object* node, ReadyEffectType type,
                                     const std::string& name, eng::Transform* at) = 0;
    // A command's effect that stays while its control or shield holds.
    virtual eng::Object* keptCommandEffect(SkillCommandType type, ComponentController& unit, UnitEffPos pos) = 0;
    // A damage over time's effect, kept while its kind runs.
    virtual eng::Object* dotEffect(DotType type, ComponentController& unit, UnitEffPos pos) = 0;
    // The ground effect of the unit's own aura, scaled to its reach.
    virtual eng::Object* auraEffect(SkillCommandType type, ComponentController& unit, UnitEffPos pos, float range) = 0;
    // A raid boss's shield look: Diablo's own or the common one.
    virtual eng::Object* raidBossShield(SkillCommandType type, ComponentController& unit, bool diablo) = 0;
    virtual eng::Object* bossReturnShield(ComponentController& unit, UnitEffPos pos) = 0;
    virtual std::vector<eng::Object*> berserkEffects(ComponentController& unit) = 0;
    // The mark over a unit that a control sent against another.
    virtual void exclamationMark(ComponentController& unit) = 0;
    // The charged main skill's mark of a monster.
    virtual void enemySkillOn(ComponentController& unit) = 0;
    // A hero's ground shadow of the given size.
    virtual eng::Object* heroShadow(ComponentController& unit, float size) = 0;
    virtual eng::Object* runDust(ComponentController& unit) = 0;
    // The ground effect under a unit casting its main skill, by its job.
    virtual void mainSkillEffect(ComponentController& unit, UnitEffPos pos) = 0;
    // The unit's line marker (selection, target and move lines).
    virtual TargetUnitLine* marker(ComponentController& unit) = 0;

    // ---- the HUD ----
    // The unit's skill button shows (or stops showing) that its condition fails.
    virtual void skillCondiFail(bool on, ComponentController& unit) = 0;
    // The time tower's shield went up on the monsters: the HUD marks the heroes it weakens.
    virtual void timeTowerDebuff() = 0;
    // The player's order target was lost, so the HUD's hero selection goes.
    virtual void heroSelectionLost() = 0;
};
