// The game's unit port: what a unit shows goes to the effect, sound and loot managers, its own
// gauge and the HUD. The one place a unit's presentation reaches the HUD.
#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/fx/EffectParts.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitPresenter.h"
#include "data/DefineClass.h"
#include "data/rows/GetItemData.h"
#include "ui/UIManager.h"

namespace {

// Null while there is no UI manager, and possibly with one too, so callers test the result on each
// call and drop the HUD part when it is null.
GameUIControl* Hud() { return UIManager::exists() ? UIManager::instance().GameUiCont() : nullptr; }

// Holds no state: each method looks its manager up at the time of the call, so one shared object
// can serve all units. Effect objects the managers return are passed on as they come, null
// included.
class GameUnitPresenter final : public UnitPresenter {
public:
    void hitNumber(const eng::Vector3& hitPos, const eng::Vector3& textPos, const eng::Quaternion& rot, bool hero,
                   int32_t amount, bool critical, const std::string& effectName, bool raidBoss,
                   TribeDamageType tribe) override {
        EffectManager::instance().set_UnitHitEffect(hitPos, textPos, rot, hero, amount, critical, effectName, raidBoss,
                                                    tribe);
    }
    void number(const eng::Vector3& pos, bool critical, int32_t amount, bool userDamage, bool heal, bool raidBoss,
                TribeDamageType tribe) override {
        EffectManager::instance().showHitDamageEffect(pos, critical, amount, userDamage, heal, raidBoss, tribe);
    }
    void stateText(const eng::Vector3& pos, StateTextType type, TeamType team) override {
        EffectManager::instance().set_StateImgEffect(pos, type, team);
    }
    void oneShot(const std::string& path, const eng::Vector3& pos, ComponentController* attach,
                 UnitEffPos at) override {
        EffectManager& effects = EffectManager::instance();
        eng::Object* fx = effects.addOneShotEffect(path, nullptr, pos, false);
        // The effect may not have been made, and without a unit it stays at pos; `at` matters only
        // when there is something to attach to.
        if (fx && attach) effects.attachUnitEffect(fx, attach, at);
    }
    void uiOneShot(const std::string& path, const eng::Vector3& pos) override {
        EffectManager::instance().addUIOneShotEffect(path, pos);
    }
    void commandEffect(SkillCommandType type, ComponentController& unit, UnitEffPos pos) override {
        EffectManager::instance().play_SkCmdEffect(type, &unit, pos);
    }
    void sound(const std::string& name, float volume) override {
        SoundManager::instance().playUnitFxSound(name, volume);
    }
    // Gauge and HUD are told independently, so a unit without a gauge still reaches the HUD, and a
    // missing HUD does not hold up the gauge.
    void hpChanged(ComponentController& unit, int32_t hp) override {
        if (UnitEventHandler* gauge = unit.get_UnitEventHandler()) gauge->upDateHp(hp);
        if (GameUIControl* hud = Hud()) hud->update_Hp(float(hp), &unit);
    }
    void coolTimeOrb(const eng::Vector3& from, ComponentController* to) override {
        EffectManager::instance().make_SkillCoolTimeOrb(from, to);
    }
    // Expects a gold drop: get_Item chooses the counter from the drop's own type, while the HUD is
    // asked for its Gold effect whatever the drop holds. The credit comes before the HUD test, so
    // it counts even with no HUD.
    void lootGold(const GetItemData& drop) override {
        InGameItemManager::instance().get_Item(drop);
        if (GameUIControl* hud = Hud()) hud->getItemEffect(MoneyType::Gold);
    }
    void lootCount(int32_t pieces) override { InGameItemManager::instance().add_Box(pieces); }
    // Stores a flight and raises no counter. The unit's position travels beside the two offsets
    // and is not added to them here.
    void lootBox(const eng::Vector3& unitPos, const GetItemData& carried) override {
        InGameItemManager::instance().make_InGameItem(DefineClass::gDropStartPos, DefineClass::gDropEndPos, unitPos,
                                                      DefineClass::gDropTime, carried);
    }
    eng::Object* readyEffect(ComponentController& unit, eng::Object* node, ReadyEffectType type,
                             const std::string& name, eng::Transform* at) override {
        return EffectManager::instance().makeUnitReadyEffect(&unit, node, type, name, at);
    }
    eng::Object* keptCommandEffect(SkillCommandType type, ComponentController& unit, UnitEffPos pos) override {
        return EffectManager::instance().make_SkCmdEffect(type, &unit, pos);
    }
    eng::Object* dotEffect(DotType type, ComponentController& unit, UnitEffPos pos) override {
        return EffectManager::instance().make_DotDamage(type, &unit, pos);
    }
    eng::Object* auraEffect(SkillCommandType type, ComponentController& unit, UnitEffPos pos, float range) override {
        eng::Object* fx = EffectManager::instance().make_AuraCmdEffect(type, &unit, pos);
        // The range is applied only if the effect was made and carries an AuraEffect on the object
        // itself; otherwise the effect is returned unscaled.
        if (AuraEffect* scale = fx ? fx->GetComponent<AuraEffect>() : nullptr) scale->set_Scale(range);
        return fx;
    }
    eng::Object* raidBossShield(SkillCommandType type, ComponentController& unit, bool diablo) override {
        EffectManager& effects = EffectManager::instance();
        // The command type matters only for the diablo shield; the other one is the same for every
        // type.
        return diablo ? effects.make_RaidBossDiabloShield(type, &unit) : effects.make_RaidBossAllShield(&unit);
    }
    eng::Object* bossReturnShield(ComponentController& unit, UnitEffPos pos) override {
        return EffectManager::instance().make_BossReturnShield(&unit, pos);
    }
    std::vector<eng::Object*> berserkEffects(ComponentController& unit) override {
        return EffectManager::instance().addBerserkEffect(&unit);
    }
    void exclamationMark(ComponentController& unit) override { EffectManager::instance().make_ExclamationMark(&unit); }
    void enemySkillOn(ComponentController& unit) override { EffectManager::instance().make_EnemySkillOn(&unit); }
    eng::Object* heroShadow(ComponentController& unit, float size) override {
        return EffectManager::instance().make_HeroUnitEffect(&unit, size);
    }
    eng::Object* runDust(ComponentController& unit) override { return EffectManager::instance().make_RunDust(&unit); }
    void mainSkillEffect(ComponentController& unit, UnitEffPos pos) override {
        EffectManager::instance().make_MainSkEffect(&unit, pos);
    }
    TargetUnitLine* marker(ComponentController& unit) override { return EffectManager::instance().make_TargetLine(&unit); }
    // Without a HUD the request is dropped and not remembered, so a HUD that appears later does
    // not learn of it.
    void skillCondiFail(bool on, ComponentController& unit) override {
        if (GameUIControl* hud = Hud()) hud->set_SkillCondiFailActive(on, &unit);
    }
    void timeTowerDebuff() override {
        if (GameUIControl* hud = Hud()) hud->set_TimeTowerDebuff();
    }
    void heroSelectionLost() override {
        if (GameUIControl* hud = Hud()) hud->set_selectHero(false, nullptr);
    }
};

UnitPresenter& Game() {
    static GameUnitPresenter game;
    return game;
}

// Kept in a function, so a unit made from another file's start-up finds it made.
UnitPresenter*& Slot() {
    // Starts at the game's port rather than null, so current() has something to dereference even
    // if Install is never called.
    static UnitPresenter* port = &Game();
    return port;
}

}  // namespace

// A caller that keeps this reference goes on using the old port after an Install, so ask again for
// the one in force.
UnitPresenter& UnitPresenter::current() { return *Slot(); }

// Null puts the game's own port back, which keeps the slot from being null. The port is not owned
// here, so it must stay alive for as long as it is installed.
void UnitPresenter::Install(UnitPresenter* port) { Slot() = port ? port : &Game(); }
