// The raid boss's casts: a slot whose battle count rose starts its skill, the areas are chosen and
// marked, the markers fade from white to red over the casting time, then the skill's next row
// strikes every area. One cast at a time; death takes the markers at once.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/EffectParts.h"
#include "battle/skills/SkillComponent.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/AIComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/RaidPacketData.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "platform/Log.h"
#include "toolkit/Sprite.h"
#include "ui/TransAni.h"

namespace {

float FrameTime() { return eng::Engine::instance().deltaTime(); }

// The follow-up delivery each casting kind strikes with.
const char* RealRaidEffectName(SkillCommandType kind) {
    switch (kind) {
        case SkillCommandType::Meteor: return "RealRaidSkill/MeteorEffect";
        case SkillCommandType::MultiLaser: return "RealRaidSkill/MultiLaser";
        case SkillCommandType::TimeBomb: return "RealRaidSkill/TimeBombEffect";
        case SkillCommandType::RotateLaser: return "RealRaidSkill/RotateLaser";
        default: return "";
    }
}

// The marker resource's path under the skill resources.
std::string SkillAreaName() {
    const std::string path = TextDataShared::SkillAreaPath;
    // Only a leading prefix is cut: "Effect/UnitSkill/Area" becomes "Area", and a path without it
    // is returned whole.
    constexpr std::string_view prefix = "Effect/UnitSkill/";
    return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

}  // namespace

// These four kinds must match the cases in RealRaidEffectName and in set_RaidBossSkill: a kind
// accepted here but missing there would run its casting time without areas or without a delivery
// name.
bool RaidMonAIComponent::check_CastingSkill(SkillCommandType kind) {
    return kind == SkillCommandType::Meteor || kind == SkillCommandType::MultiLaser ||
           kind == SkillCommandType::TimeBomb || kind == SkillCommandType::RotateLaser;
}

bool RaidMonAIComponent::check_SetRaidSkillTarget(const ComponentController* unit) {
    return unit && unit->check_UnitLive();
}

void RaidMonAIComponent::Update() {
    const BattleManager& battle = BattleManager::instance();
    // m_fCastingRunTime is -1 while no cast runs and 0 or more during one, so a new cast has to
    // wait until the last has struck.
    if (m_aiState != AIState::SKILL && m_aiState != AIState::DIE && m_aiState != AIState::DESTROY &&
        m_aiState != AIState::Revival && m_fCastingRunTime <= -1.f) {
        for (int32_t slot = 0; slot < kBossSkillSlots; ++slot) {
            const int32_t count = battle.m_nBossSkillCntArr[size_t(slot)];
            if (m_nSkillCntArr[size_t(slot)] >= count) continue;
            // A rise by any amount is one cast of the slot.
            m_nSkillCntArr[size_t(slot)] = count;
            m_nSkillCntIndex = slot;
            set_RaidBossSkill(battle.m_nBossSkillIdxArr[size_t(slot)], battle.m_nBossSkillLevelArr[size_t(slot)]);
            // One slot a frame: the slots behind it keep their difference and are served in slot
            // order once this cast is over.
            break;
        }
    }
    if (m_fCastingRunTime >= 0.f) {
        m_fCastingRunTime += FrameTime();
        if (m_fCastingRunTime >= m_fSkillCastingTime) {
            // Takes the markers and bomb displays but leaves m_SkillAreaData, which the strike on
            // the next line reads.
            remove_SkillArea();
            run_RealRaidBossSkill();
        } else {
            // Whole seconds left, so the displays are written only when the number changes: 0.4
            // into a cast of 3 leaves 2.6, shown as 2.
            const float left = std::trunc(m_fSkillCastingTime - m_fCastingRunTime);
            if (!m_TimeBombConList.empty() && left != timeBoomCountTime) {
                timeBoomCountTime = left;
                showTimeBombCount();
            }
            // Green and blue fall as the cast goes on: 1 second into 4 gives f = 0.25 and the
            // colour (1, 0.75, 0.75).
            const float f = m_fSkillCastingTime > 0.f ? m_fCastingRunTime / m_fSkillCastingTime : 1.f;
            for (const eng::Ref<tk::Sprite>& sp : m_BossSkillAreaSp)
                if (tk::Sprite* s = sp.get()) s->setColor({1.f, 1.f - f, 1.f - f, 1.f});
        }
    }
    AIComponent::Update();
}

void RaidMonAIComponent::set_RaidBossSkill(int32_t skillID, int32_t level) {
    m_nUseSkillIndex = skillID;
    m_nUseSkillLevel = level;
    m_UseSkillTable = TableDataManager::instance().get_SkillTableData(skillID);
    // Update has already taken over the slot's count, so a refused skill is not tried again on the
    // next frame.
    if (!m_UseSkillTable || !check_CastingSkill(m_UseSkillTable->cmdType)) {
        platform::Log::Warning("raid boss: skill " + std::to_string(skillID) + " is no casting skill; that use is skipped");
        m_fCastingRunTime = -1.f;
        return;
    }
    const SkillTableData& row = *m_UseSkillTable;
    // The table holds tenths of a second: 30 becomes a cast of 3 seconds.
    m_fSkillCastingTime = row.get_SkillValue(0, 0) * 0.1f;
    m_fCastingRunTime = 0.f;
    // Has to run before the areas are chosen, since it empties the lists that makeSkillArea fills.
    // The area records are not among them and are cleared separately.
    remove_SkillArea();
    m_SkillAreaData.clear();
    UnitManager& units = UnitManager::instance();
    const eng::Vector3 circle{row.skillArea, row.skillArea, 1.f};
    const eng::Vector3 rect{kLaneWidth, kLaneLength, 1.f};
    switch (row.cmdType) {
        case SkillCommandType::Meteor:
            for (const auto& hero : units.heroUnitList) {
                if (!hero || !hero->check_UnitLive()) {
                    // An empty entry keeps the records in step with the hero list; the strike and
                    // the trace count pass over it.
                    m_SkillAreaData.emplace_back(std::nullopt);
                    continue;
                }
                // The place is fixed now, and the marker has no parent: a hero who walks on leaves
                // both the marker and the later strike behind.
                m_SkillAreaData.emplace_back(RaidBossSkillAreaData(0, hero->get_Pos(), nullptr));
                makeSkillArea(true, hero->get_Pos(), nullptr, circle);
            }
            break;
        case SkillCommandType::MultiLaser: {
            int32_t lanes = int32_t(std::trunc(row.get_SkillValue(1, 1)));
            if (lanes > kMultiLaserLanes) {
                platform::Log::Warning("raid boss: skill " + std::to_string(skillID) + " asks for " +
                                       std::to_string(lanes) + " lanes; there are 10");
                lanes = kMultiLaserLanes;
            }
            std::vector<int32_t> left;
            // Lanes are drawn without repeats. If index 3 of 0..9 is drawn, lane 3 leaves the
            // list, and index 3 in the next draw means lane 4. Without a shared generator the
            // index is 0 each time, giving lanes 0, 1, 2 and so on.
            for (int32_t i = 0; i < kMultiLaserLanes; ++i) left.push_back(i);
            eng::Random* shared = BattleModes::current().raidRandom();
            for (int32_t i = 0; i < lanes && !left.empty(); ++i) {
                // Drawn from the room's generator, so every client marks the same lanes.
                const int32_t at = shared ? shared->Range(0, int32_t(left.size())) : 0;
                const int32_t lane = left[size_t(at)];
                left.erase(left.begin() + at);
                m_SkillAreaData.emplace_back(RaidBossSkillAreaData(0, get_MultiLaserPos(lane), nullptr));
                makeSkillArea(false, get_MultiLaserPos(lane), nullptr, rect);
            }
            break;
        }
        case SkillCommandType::RotateLaser:
            m_SkillAreaData.emplace_back(RaidBossSkillAreaData(0, get_CenterPos(), nullptr));
            makeSkillArea(false, get_CenterPos(), nullptr, rect);
            break;
        case SkillCommandType::TimeBomb:
            for (const auto& hero : units.heroUnitList) {
                if (!hero || !hero->check_UnitLive()) {
                    m_SkillAreaData.emplace_back(std::nullopt);
                    continue;
                }
                ComponentController* h = hero.get();
                // Keeps the hero as well as the place, so the strike can follow the hero; the
                // place serves when the hero is no longer listed.
                m_SkillAreaData.emplace_back(RaidBossSkillAreaData(0, h->get_Pos(), h));
                // The marker keeps the skill's area as its world size whatever the hero's scale.
                eng::Transform* node = h->get_transform();
                const eng::Vector3 world = node ? node->lossyScale() : eng::Vector3{1.f, 1.f, 1.f};
                // The marker hangs under the hero and inherits its scale. An area of 30 on a hero
                // of scale 2 is set to 15 and shows as 30. A scale of 0 counts as 1 to avoid
                // dividing by zero.
                const float sx = world.x != 0.f ? world.x : 1.f;
                makeSkillArea(true, eng::Vector3::zero(), node, {row.skillArea / sx, row.skillArea / sx, 1.f / sx});
                if (TimeBombControl* display = EffectManager::instance().get_TimeBombEffect(h))
                    m_TimeBombConList.emplace_back(display);
            }
            // Set before the call below, which shows this value; remove_SkillArea had put it to 0.
            timeBoomCountTime = m_fSkillCastingTime;
            showTimeBombCount();
            break;
        default: break;
    }
    // Counts only the filled entries: four heroes with one fallen are traced as three areas.
    int32_t areas = 0;
    for (const auto& a : m_SkillAreaData) areas += a.has_value();
    BattleTrace::RaidCast(skillID, areas);
}

void RaidMonAIComponent::makeSkillArea(bool circle, const eng::Vector3& pos, eng::Transform* parent,
                                       const eng::Vector3& scale) {
    const eng::PrefabRef res = SkillManager::instance().makeSkillEffectPath(SkillAreaName());
    eng::Object* holder = parent ? parent->object() : nullptr;
    // Without the resource a bare object takes its place, and the sprite node is added below, so
    // the area is marked either way.
    eng::Object* marker = res ? res.Instantiate(holder) : eng::Object::Create("SkillArea", holder);
    if (!marker) return;
    marker->transform().setLocalPosition(pos);
    marker->transform().setLocalRotation(DefineClass::Rotate90);
    marker->transform().setLocalScale(scale);
    // The marker's flat sprite lies on its own node, scaled within the marker.
    eng::Object* face = marker->Find("Sprite");
    if (!face) face = eng::Object::Create("Sprite", marker);
    tk::Sprite* sprite = face->GetComponent<tk::Sprite>();
    if (!sprite) sprite = face->AddComponent<tk::Sprite>();
    sprite->setSpriteName(circle ? TextDataShared::SkillAreaCircle : TextDataShared::SkillAreaRect);
    face->transform().setLocalScale(circle ? DefineClass::gCircleAreaScale : DefineClass::gRectAreaScale);
    sprite->setColor(eng::Color::white());
    // The lists hold references, not ownership: a marker under a hero can go away with that hero,
    // so users test get() before touching it.
    m_SkillAreaArr.emplace_back(marker);
    m_BossSkillAreaSp.emplace_back(sprite);
}

void RaidMonAIComponent::run_RealRaidBossSkill() {
    // Back to idle, which lets Update start the next waiting cast.
    m_fCastingRunTime = -1.f;
    // Read before the row is replaced, because the delivery is chosen by the kind of the warning
    // row, not of the striking one.
    const SkillCommandType kind = m_UseSkillTable ? m_UseSkillTable->cmdType : SkillCommandType::Not;
    // The warning's row is followed by the row that strikes.
    m_nUseSkillIndex += 1;
    // A warning with skill 1200 strikes with 1201. The new row may be null; the loop below works
    // from the index and the level alone.
    m_UseSkillTable = TableDataManager::instance().get_SkillTableData(m_nUseSkillIndex);
    const std::string effect = RealRaidEffectName(kind);
    for (const auto& area : m_SkillAreaData) {
        if (!area) continue;
        auto lines = std::make_shared<UnitSkillDataList>();
        lines->emplace_back(m_nUseSkillIndex, m_nUseSkillLevel);
        auto cmd = std::make_shared<UnitSkillCmdData>(m_Controller, std::move(lines), nullptr, false, false, 0);
        // A bomb goes off where its hero stands now (fallen or not), while the hero is still listed.
        const ComponentController* bearer = kind == SkillCommandType::TimeBomb ? area->m_TargetCon : nullptr;
        // The hero may have been removed during the cast, so the kept pointer is only compared
        // with the list and is not followed until it is found there.
        bool listed = false;
        for (const auto& h : UnitManager::instance().heroUnitList) listed = listed || h.get() == bearer;
        const eng::Vector3 at = bearer && listed ? bearer->get_Pos() : area->m_TargetPos;
        SkillManager::instance().makeLinkSkill(effect, at, std::move(cmd), eng::Quaternion::identity());
    }
}

void RaidMonAIComponent::showTimeBombCount() {
    for (const eng::Ref<TimeBombControl>& t : m_TimeBombConList)
        if (TimeBombControl* display = t.get()) display->setTime(timeBoomCountTime);
}

// Can be called at any time and repeatedly: the lists are empty afterwards, so a second call
// destroys nothing. The casting clock and the area records are left as they are.
void RaidMonAIComponent::remove_SkillArea() {
    m_BossSkillAreaSp.clear();
    timeBoomCountTime = 0.f;
    for (const eng::Ref<TimeBombControl>& t : m_TimeBombConList)
        if (TimeBombControl* display = t.get()) eng::Object::Destroy(display->object());
    m_TimeBombConList.clear();
    for (const eng::Ref<eng::Object>& m : m_SkillAreaArr)
        if (eng::Object* marker = m.get()) eng::Object::Destroy(marker);
    m_SkillAreaArr.clear();
}

// The markers stand free or hang under heroes, not under the boss, so they would not go away with
// its model.
void RaidMonAIComponent::destroy() { remove_SkillArea(); }

void RaidMonAIComponent::set_AIState(AIState state) {
    AIComponent::set_AIState(state);
    // Tests the state the base class has actually left in place, not the one asked for.
    if (m_aiState == AIState::DIE) remove_SkillArea();
}

// ---- the boss record ----

void ComponentController::ReceiveRaidBossData(bool master, int32_t targetSlot, const RaidBossPacket& packet) {
    if (DataComponent* data = dataComponent()) data->ReceiveRaidBossData(packet);
    Update_HpGauge();
    // Mid-attack the boss keeps its target.
    const AniState ani = get_AniState();
    if (ani != AniState::ATTACK && ani != AniState::ATTACK2)
        if (ComponentController* hero = UnitManager::instance().get_NetHero(TeamType::Hero, targetSlot))
            set_RaidBossTarget(hero);
    if (master) return;
    if (m_pObj) {
        // RotationCheck works on a copy because the packet is const. The turn is applied at once,
        // whereas the position is handed to a timed move.
        RaidBossPacket turned = packet;
        turned.RotationCheck(m_pObj);
        m_pObj->transform().setLocalEulerAngles(turned.localEulerAngles);
        if (PositionTrans* move = TransAni::position(m_pObj)) move->set(packet.localPosition, PvpUnitAIComponent::kPacketMoveTime);
    }
    const AIState state = get_AIState();
    // Index 0 means no skill. A boss already in SKILL is not started again by further packets that
    // carry the index.
    if (packet.skillIndex != 0 && state != AIState::SKILL) {
        const SkillComponent* skills = skillComponent();
        if (skills && skills->get_Control(packet.skillIndex)) {
            run_SkillRaidView(packet.skillIndex);
            set_AIState(AIState::SKILL);
            // Leaves before the packet's own state is looked at, which could otherwise take the
            // boss straight out of the skill just begun.
            return;
        }
        platform::Log::Warning("raid boss record: skill " + std::to_string(packet.skillIndex) +
                               " is none the boss holds; the skill is skipped");
    }
    // A packet's SKILL state is not taken over by itself: the boss enters SKILL only above,
    // together with a skill it holds.
    if (packet.AiState == state || packet.AiState == AIState::SKILL) return;
    // The packet has moved on to another state, so the running skill is reset before that state is
    // entered.
    if (state == AIState::SKILL) Reset_Skill(false);
    if (packet.AiState == AIState::ATTACK)
        set_NormalAttack();
    else
        set_AIState(packet.AiState);
}
