// Forced displacement asked of the unit: the knock-back, the position swap, the swamp monster's
// hold, the teleport the swap makes, and the jump that ends the between-round walk.
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AIComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/ForcedMoves.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPresenter.h"
#include "data/CsMath.h"

namespace {
using C = SkillCommandType;

// A true result has already shown the Resist effect, so callers ask once and then leave.
bool Resisted(ComponentController* unit) {
    if (!unit->check_AntiMagic()) return false;
    unit->set_StateImgEffect(StateTextType::Resist);
    return true;
}
}  // namespace

// Damage needs a line, but the push does not: a null line still knocks back. A unit without the
// knock-back component only takes the damage.
void ComponentController::set_KnockBack(UnitSkillData* line, const eng::Vector3& dir) {
    recordStatus("set_KnockBack", line, nullptr, 0.f, dir);
    if (line) set_Damage(line);
    if (auto* kb = get_Component<KnockBackComponent>(ComponentType::KnockBackComponent)) kb->set_KnockBack(dir);
}

void ComponentController::set_changePosition(bool bHeroSkill, UnitSkillData* line) {
    recordStatus("set_changePosition", line, nullptr, bHeroSkill ? 1.f : 0.f);
    if (!line) return;
    // Leaving here skips the damage at the end too, so a resisted swap costs no HP.
    if (Resisted(this)) return;
    // Slot 1 holds the condition and slot 0 the side. Both are floats cut toward zero, so 2.9
    // reads as 2.
    const auto condi = static_cast<SkillTargetCondi>(cs::TruncToInt32(line->get_SkillValue(1)));
    const auto sideValue = static_cast<SkillTarget>(cs::TruncToInt32(line->get_SkillValue(0)));
    const TeamType side = UnitManager::get_SkillSendTeamType(bHeroSkill, sideValue);
    if (condi != SkillTargetCondi::All) {
        ComponentController* partner = UnitManager::instance().get_SkillTypeCondiUnit(side, condi, get_Pos(), nullptr);
        if (partner && partner != this) {
            // Saved first because the next call overwrites this unit's position. With units at x=3
            // and x=8, they end at 8 and 3; without the copy both would end at 8.
            const eng::Vector3 mine = get_Pos();
            setTeleportMove(partner->get_Pos());
            partner->setTeleportMove(mine);
            if (BattleTrace::on()) BattleTrace::Event("swap", {traceKey(), partner->traceKey()});
        }
    } else if (m_UnitOwner == UNIT_OWNER::Player) {
        CastleManager& castle = CastleManager::instance();
        const BattleRound round = BattleManager::instance().battleRound;
        setTeleportMove(side == TeamType::Hero ? castle.getHeroStartPos(round, m_nStartPosIndex)
                                               : castle.getMonsterStartPos(round, m_nStartPosIndex));
        if (BattleTrace::on()) BattleTrace::Event("swap", {traceKey(), -1});
    }
    // Reached even when no partner was found and nobody moved.
    set_Damage(line);
}

// The position is written first, so the effect is requested with the unit already at its
// destination. Skill, attack, delay and movement are reset in between, so nothing begun at the old
// place carries on.
void ComponentController::setTeleportMove(const eng::Vector3& pos) {
    set_Pos(pos);
    Reset_Skill(true);
    reset_Attack();
    reset_AttackDelay();
    set_MoveStop();
    presenter().commandEffect(C::Change_Pos, *this, UnitEffPos::None);
}

void ComponentController::set_AttacheMon(UnitSkillData* line, ComponentController* caster, float value) {
    recordStatus("set_AttacheMon", line, caster, value);
    if (!line) return;
    // Dealt before the resist check, unlike in the swap: a resisted hold still hurts.
    set_Damage(line);
    if (Resisted(this)) return;
    SetAddBuffAdAtk();
    // One hold at a time: a repeat keeps the first caster and value.
    if (check_Component(ComponentType::AttachMonComponent)) return;
    add_ComponentInGame(std::make_unique<AttachMonComponent>(this, caster, value, line->tableID()));
}

void ComponentController::SetTargetPosJump(BattleRound round) {
    // The round matters only in this state; otherwise the unit's current target position decides.
    if (BattleManager::instance().battleState == BattleState::Move_CTBoss)
        set_Pos(CastleManager::instance().getHeroStartPos(round, m_nStartPosIndex));
    else
        set_Pos(get_TargetPos());
    set_EndAni();
    set_AIState(AIState::IDLE);
}
