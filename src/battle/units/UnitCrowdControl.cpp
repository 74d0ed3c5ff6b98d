// The unit's crowd-control entry points: the guards every control passes (its damage, immunity,
// anti-magic, petrify), the attack bonus a control grants, and the component it makes or
// refreshes. A component of the type that has already ended counts as absent: its removal is
// queued, so refreshing it would lose the new control.
#include <memory>

#include "app/Main.h"
#include "app/MainState.h"
#include "battle/flow/BattleModes.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/StandInLog.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/StateLooks.h"
#include "data/CsMath.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "net/NetSockets.h"

namespace {

using C = SkillCommandType;

// The component of the type while it has not ended.
template <class T>
T* LiveControl(const ComponentController* unit, ComponentType type) {
    T* com = unit->get_Component<T>(type);
    return com && com->state() != CompState::End ? com : nullptr;
}

// This keeps taunt and fear or charm from running together: addMez ends a live taunt, and
// add_Angry and setPetrifying end a live fear or charm. With no live control of the type it does
// nothing.
void EndControl(const ComponentController* unit, ComponentType type) {
    if (auto* com = LiveControl<ControlComponent>(unit, type)) com->set_Destroy();
}

// An anti-magic shield turns the control into the resist text.
bool Resisted(ComponentController* unit) {
    // A true result has already put the resist text on screen, so this is asked once per control,
    // and after the immunity test, which stays silent.
    if (!unit->check_AntiMagic()) return false;
    unit->set_StateImgEffect(StateTextType::Resist);
    return true;
}

}  // namespace

// Immunity covers these three commands and holds only while the AI is in ChageMez or Attach. For a
// stun or a push the answer is false whatever the state.
bool ComponentController::check_SkillImmune(SkillCommandType type) const {
    if (type != C::Fear && type != C::Aggressive && type != C::Traite) return false;
    const AIState ai = get_AIState();
    return ai == AIState::ChageMez || ai == AIState::Attach;
}

// A shield that has ended may still be held by the unit, so its state is tested as well as its
// presence.
bool ComponentController::check_AntiMagic() const {
    const ComponentBase* shield = get_Component(ComponentType::AntiMagicComponent);
    return shield && shield->state() != CompState::End;
}

// ---- stun ----

void ComponentController::set_StunOrAirBone(UnitSkillData* line) {
    if (!line) return;
    recordStatus("set_StunOrAirBone", line);
    // The damage lands before the guards of the timed overload run, so an immune or shielded unit
    // is still hurt by the skill.
    set_Damage(line);
    set_StunOrAirBone(line->cmdType(), line->timeValue());
}

void ComponentController::set_StunOrAirBone(SkillCommandType type, float seconds) {
    if (check_SkillImmune(type)) return;
    if (Resisted(this)) return;
    // The bonus comes after both guards, so a control that was turned away grants nothing.
    SetAddBuffAdAtk();
    StunComponent* stun = LiveControl<StunComponent>(this, ComponentType::StunComponent);
    // This command is two in one: airborne first, then stun, both with the full time. For 2
    // seconds the component receives Airborn 2 and Stun 2.
    if (type == C::AirbornStun) {
        if (!stun) {
            auto made = std::make_unique<StunComponent>(this, C::Airborn, seconds);
            // The stun half is applied before the component joins the unit, so it enters play
            // already carrying both commands.
            made->applyCommand(C::Stun, seconds);
            add_ComponentInGame(std::move(made));
        } else {
            stun->applyCommand(C::Airborn, seconds);
            stun->applyCommand(C::Stun, seconds);
        }
        return;
    }
    if (!stun)
        add_ComponentInGame(std::make_unique<StunComponent>(this, type, seconds));
    else
        stun->applyCommand(type, seconds);
}

void ComponentController::set_Stun(SkillCommandType kind) {
    // The flag separates these two kinds from the others that come through here, and another kind
    // clears it. The damage pipeline reads it for the attacker's bonus against stunned units. The
    // resets below run for every kind.
    m_bStunState = kind == C::Stun || kind == C::SwampMon_Attache;
    reset_Attack();
    reset_AttackDelay();
    Reset_Skill(true);
    if (AIComponent* ai = aiComponent()) ai->set_AIState(AIState::IDLE);
}

// ---- fear and charm ----

void ComponentController::add_Mez(ComponentController* caster, UnitSkillData* line) {
    if (!line) return;
    recordStatus("add_Mez", line, caster);
    set_Damage(line);
    // The damage is already dealt here, so the three guards stop just the fear or charm. Petrify
    // is tested last: a petrified unit that also has an anti-magic shield still shows the resist
    // text.
    if (check_SkillImmune(line->cmdType())) return;
    if (Resisted(this)) return;
    if (isPetrifyingState()) return;
    SetAddBuffAdAtk();
    // Fear and Traite are the two commands that become a component; for another one nothing is
    // added.
    if (line->cmdType() == C::Fear)
        addMez(MezType::Fear, line->timeValue(), caster);
    else if (line->cmdType() == C::Traite)
        addMez(MezType::Charm, line->timeValue(), caster);
}

// Holds no guards of its own. add_Mez tests them first, while the burn explosion in applyDamage
// calls this method directly.
void ComponentController::addMez(MezType type, float seconds, ComponentController* owner) {
    if (type == MezType::Charm) set_StateImgEffect(StateTextType::Charm);
    // The control target is dropped before the refresh test, so a repeated fear or charm clears it
    // too.
    if (get_ControlTargetUnit()) set_ControlAtk(nullptr);
    // A live control of the same kind just gets a new end time. A charm arriving during a fear is
    // a different kind and goes on to build a new component.
    if (auto* mez = LiveControl<MezComponent>(this, ComponentType::MezComponent); mez && mez->mezType() == type) {
        mez->reset_EndTime(seconds);
        return;
    }
    // Reached for a new kind only: the unit gives up its target and any live taunt before fear or
    // charm begins.
    resetTargetUnit();
    EndControl(this, ComponentType::AngryComponent);
    if (std::unique_ptr<ComponentBase> made = make_MadgeCom(owner, type, seconds)) add_ComponentInGame(std::move(made));
}

// Returns null for a kind other than fear or charm, which is why addMez tests the result before
// adding it.
std::unique_ptr<ComponentBase> ComponentController::make_MadgeCom(ComponentController* owner, MezType type,
                                                                 float seconds) {
    (void)owner;
    if (type == MezType::Fear) return std::make_unique<FearComponent>(this, seconds);
    if (type == MezType::Charm) return std::make_unique<CharmComponent>(this, seconds);
    return nullptr;
}

// ---- silence and blind ----

void ComponentController::add_Silence(UnitSkillData* line) {
    if (!line) return;
    recordStatus("add_Silence", line);
    // As with the other skill controls, the damage comes first and does not depend on the guards
    // below.
    set_Damage(line);
    if (check_SkillImmune(line->cmdType())) return;
    if (Resisted(this)) return;
    SetAddBuffAdAtk();
    // The text appears for a refresh as well as for a new silence, since it is set before the two
    // are told apart.
    set_StateImgEffect(StateTextType::Silence);
    if (auto* silence = LiveControl<SilenceComponent>(this, ComponentType::SilenceComponent))
        silence->update_Time(line->timeValue());
    else
        add_ComponentInGame(std::make_unique<SilenceComponent>(this, line->timeValue()));
}

void ComponentController::set_Blind(UnitSkillData* line) {
    if (!line) return;
    recordStatus("set_Blind", line);
    // Follows the same order as add_Silence: damage, immunity, anti-magic, bonus, text, then
    // refresh or create.
    set_Damage(line);
    if (check_SkillImmune(line->cmdType())) return;
    if (Resisted(this)) return;
    SetAddBuffAdAtk();
    set_StateImgEffect(StateTextType::Blind);
    if (auto* blind = LiveControl<BlindComponent>(this, ComponentType::BlindComponent))
        blind->reset_EndTime(line->timeValue());
    else
        add_ComponentInGame(std::make_unique<BlindComponent>(this, line->timeValue()));
}

// ---- taunt ----

void ComponentController::add_Angry(ComponentController* caster, UnitSkillData* line) {
    if (!line) return;
    recordStatus("add_Angry", line, caster);
    set_Damage(line);
    add_Angry(caster, line->timeValue());
}

void ComponentController::add_Angry(ComponentController* owner, float time) {
    set_StateImgEffect(StateTextType::Angry);
    SetAddBuffAdAtk();
    // The latest of taunt and fear or charm wins; addMez does the reverse for AngryComponent.
    EndControl(this, ComponentType::MezComponent);
    // The refresh passes the owner along with the time, because a second taunt can come from a
    // different unit.
    if (auto* angry = LiveControl<AngryComponent>(this, ComponentType::AngryComponent))
        angry->update_Angry(owner, time);
    else
        add_ComponentInGame(std::make_unique<AngryComponent>(this, owner, time));
    // In the real-time raid a taunt on a monster is sent over the network only if its owner's key
    // matches the raid's own unit index. Taunts by other units stay local.
    if (Main::instance().mainState == MainState::RealRaid && m_TeamType == TeamType::Monster && owner &&
        owner->netUnitKey() == BattleModes::current().raidOwnUnitIndex())
        NetSockets::instance().RaidBossTargetChange(time);
}

// ---- push and grab ----

void ComponentController::add_Interrupt(SkillCommandType type, UnitSkillCmdData* cmd, UnitSkillData* line,
                                        bool bDamage) {
    // Both records are needed: cmd supplies the caster and the skill position, line the time and
    // the skill values.
    if (!line || !cmd) return;
    recordStatus("add_Interrupt", line, nullptr, bDamage ? 1.f : 0.f, eng::Vector3::zero(), static_cast<int32_t>(type));
    if (bDamage) set_Damage(line);
    // Towers and raid bosses take the damage but are not moved. They leave before the shield test,
    // so they show no resist text.
    if (m_bTowerUnit || m_bRaidBossUnit) return;
    if (Resisted(this)) return;
    SetAddBuffAdAtk();
    // A knock-back still in progress is ended before the push or grab is added.
    if (auto* kb = get_Component<KnockBackComponent>(ComponentType::KnockBackComponent)) kb->end_KnockBack();
    ComponentController* caster = cmd->con();
    const eng::Vector3 skillPos = cmd->skillPos();
    const eng::Vector3 pos = get_Pos();
    switch (type) {
        case C::Push:
        case C::PushEndStun: {
            eng::Vector3 dir = eng::Vector3::zero();
            // Skill value 2 is cut toward zero before the comparison, so 1.9 selects the sideways
            // direction and 0.9 does not. Otherwise dir stays zero.
            if (cs::TruncToInt32(line->get_SkillValue(2)) == 1 && caster && caster->get_Obj()) dir = get_SideDir(cmd);
            eng::Vector3 origin = skillPos;
            // A raid boss pushes from the skill position brought to the unit's own height, another
            // caster from where it stands. Without a caster the raw skill position is used.
            if (caster && caster->isRaidBoss())
                origin = eng::Vector3(skillPos.x, pos.y, skillPos.z);
            else if (caster)
                origin = caster->get_Pos();
            // Skill value 1 is scaled by a hundredth: 250 is passed on as 2.5.
            add_ComponentInGame(std::make_unique<PushComponent>(this, line->timeValue(), line->get_SkillValue(1) * 0.01f,
                                                                origin, type == C::PushEndStun, dir));
            break;
        }
        case C::Grab:
        case C::GrabStun:
        case C::GrabBinding:
        case C::GrabSilence:
        case C::GrabKnockBack: {
            // The height is the unit's own, so the grab point differs from its position only in x
            // and z.
            eng::Vector3 target(skillPos.x, pos.y, skillPos.z);
            // This grab ends behind the caster, 10 beyond its radius: with radius 30 the point
            // lies 40 back along its forward axis. Just x and z are taken over, which keeps the
            // height.
            if (type == C::GrabKnockBack && caster && caster->get_transform()) {
                const eng::Vector3 back =
                    caster->get_Pos() - caster->get_transform()->forward() * (caster->get_Radius() + 10.f);
                target.x = back.x;
                target.z = back.z;
            }
            if (caster && !caster->isRaidBoss()) {
                // Keeps the two bodies apart. With radii 30 and 20 and the target on the caster
                // itself, the distance 0 is below 50, so the point moves 50 toward where the unit
                // now stands. Raid boss casters are exempt.
                const float radii = get_Radius() + caster->get_Radius();
                if (radii > eng::Vector3::Distance(caster->get_Pos(), target))
                    target = target + (pos - target).normalized() * radii;
            }
            add_ComponentInGame(std::make_unique<GrabComponent>(this, target, line->timeValue(), type, line->tableID()));
            break;
        }
        default: break;
    }
}

// ---- petrify and stasis ----

void ComponentController::setPetrifying(UnitSkillData* line) {
    recordStatus("setPetrifying", line);
    if (Resisted(this)) return;
    SetAddBuffAdAtk();
    // Fear or charm and invisibility are lifted before the look changes; add_Mez then refuses new
    // ones while the petrify lasts.
    EndControl(this, ComponentType::MezComponent);
    if (auto* invisible = get_Component<InvisibleComponent>(ComponentType::InvisibleComponent)) invisible->setRelease();
    set_TextureChange(line);
}

// Takes none of petrify's steps: no shield test, no attack bonus, and no running control is ended.
void ComponentController::setZhonya(UnitSkillData* line) { set_TextureChange(line); }

// Petrify and stasis both live in the TextureChangeComponent, so its presence alone proves
// neither; the component has to be asked which one it holds.
bool ComponentController::isPetrifyingState() const {
    const auto* look = get_Component<TextureChangeComponent>(ComponentType::TextureChangeComponent);
    return look && look->isPetrifying();
}

bool ComponentController::isZhonyaState() const {
    const auto* look = get_Component<TextureChangeComponent>(ComponentType::TextureChangeComponent);
    return look && look->isZhonya();
}
