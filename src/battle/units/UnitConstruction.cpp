// Unit construction: a hero or monster record on a pooled model, with its core components in
// their fixed order, the AI of its game mode, the round reset, and the release to the pool.
#include <cmath>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/CastleManager.h"
#include "battle/units/UnitPresenter.h"
#include "battle/flow/TargetUnitLine.h"
#include "battle/skills/SkillComponent.h"
#include "battle/units/AIComponent.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/MoveComponent.h"
#include "battle/units/RaidBossData.h"
#include "battle/units/StandInLog.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "battle/units/Transformations.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ModeTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"
#include "ui/UtilMain.h"

namespace {

// A tower by group that is still turned to its target at construction, where other towers keep the
// facing of their model.
constexpr int32_t kTurningTowerID = 785;
// The one real raid boss whose model keeps its own size; the others of that group are doubled.
constexpr int32_t kRealRaidKeepScaleID = 900;
constexpr float kZedoInvisibleTime = 9999.f;
constexpr float kRoundMoveFactor = 1.5f;
constexpr float kRoundHealShare = 0.05f;
constexpr float kRoundCoolTime = 10.f;
// Compared with the guild raid's open stage index shifted right by 12, so the indexes 28672 to
// 32767 match.
constexpr int32_t kJinRaidDungeonType = 7;

// Missing data or a missing row counts as Normal, so callers need no null test of their own.
MonGroupType GroupOf(const UnitData* data) {
    const UnitTableData* row = data ? data->unitTableData() : nullptr;
    return row ? row->monGroupType : MonGroupType::Normal;
}

// False while there is no live Main, and so the shadows are made in that case.
bool LowMode() {
    const Main* main = Main::live();
    return main && main->isLowModeOption();
}

// Both ends belong to the range: five ids whose HP gauge init_Component does not set up.
bool NoGaugeUnit(int32_t tableId) { return tableId >= 1155 && tableId <= 1159; }

}  // namespace

// The pattern of the make functions: build with makeUnit, set up with init_Component, and switch
// updates on last. When makeUnit fails, m_bUpdateOn stays false and the unit does not run half
// built.
void ComponentController::makePlayUnit(TeamType team, UnitData* data, const eng::Vector3& startPos,
                                       const eng::Vector3& targetPos, int32_t startPosIndex,
                                       const ChallengeTowerWaveData* waveData) {
    if (!makeUnit(team, data, startPos, targetPos, startPosIndex, waveData)) return;
    init_Component(UNIT_OWNER::Player);
    m_bUpdateOn = true;
}

// The summon fights for its owner's side. A HeroAI owner gives Hero; no owner at all gives
// Monster.
void ComponentController::makeSummonUnit(ComponentController* owner, UnitData* data, const eng::Vector3& startPos,
                                         const eng::Vector3& targetPos, float summonTime) {
    const TeamType team = owner && owner->get_TeamType() != TeamType::Monster ? TeamType::Hero : TeamType::Monster;
    if (!makeUnit(team, data, startPos, targetPos, 0, nullptr)) return;
    // Added between building and init_Component so that it gets its init() with the others. A time
    // of 0 or less means no time limit.
    if (summonTime > 0.f)
        add_Component(ComponentType::SummonTimeComponent, std::make_unique<SummonTimeComponent>(this, owner, summonTime));
    init_Component(UNIT_OWNER::SummonUnit);
    // Set after init_Component, so the components' init() runs before this summon knows its owner;
    // makeCopyUnit sets it earlier.
    m_SummonOwner = owner;
    m_bUpdateOn = true;
}

// The side is chosen by the caller through bHero, not taken from the owner as for a summon.
void ComponentController::makeCopyUnit(ComponentController* owner, bool bHero, UnitData* data,
                                       const eng::Vector3& startPos, const eng::Vector3& targetPos, float runTime) {
    if (!makeUnit(bHero ? TeamType::Hero : TeamType::Monster, data, startPos, targetPos, 0, nullptr)) return;
    m_SummonOwner = owner;
    add_Component(ComponentType::CopyComponent, std::make_unique<CopyComponent>(this, owner, runTime));
    init_Component(UNIT_OWNER::UnitCopy);
    // Whole seconds, fraction dropped: 12.7 is kept as 12, while CopyComponent counts with the
    // full value.
    PvpCopyUnitSec = int32_t(runTime);
    m_bUpdateOn = true;
}

// Uses the caller's model instead of a pooled one and skips what makeUnit does to a battle model:
// group scaling, parenting, shadow and enemy texture.
void ComponentController::makeUIUnit(bool isUIView, eng::Object* model, TeamType team, UnitData* data,
                                     const eng::Vector3& startPos, const eng::Vector3& targetPos) {
    if (!model) return;
    initUnit(isUIView, model, team, data, startPos, targetPos);
    if (auto* agent = model->GetComponent<eng::NavMeshAgent>()) agent->setEnabled(true);
    init_Component(UNIT_OWNER::Player);
    m_bUpdateOn = true;
}

// Takes a model from the pool and readies it for battle, up to but not including init_Component.
// Returns false on null data or when the pool has no model, and the caller must then stop.
bool ComponentController::makeUnit(TeamType team, UnitData* data, const eng::Vector3& startPos,
                                   const eng::Vector3& targetPos, int32_t startPosIndex,
                                   const ChallengeTowerWaveData* waveData) {
    // Off first, so no update runs on this unit while its parts are being replaced.
    m_bUpdateOn = false;
    m_nStartPosIndex = startPosIndex;
    if (!data) return false;
    eng::Object* model = UnitPoolManager::instance().getUnit(data->assetID());
    if (!model) {
        platform::Log::Error("no pooled model for unit asset " + std::to_string(data->assetID()));
        return false;
    }
    const MonGroupType group = GroupOf(data);
    const UnitTableData* row = data->unitTableData();
    eng::Transform& tr = model->transform();
    float factor = 1.f;
    switch (group) {
        case MonGroupType::StgBoss: factor = 1.3f; break;
        case MonGroupType::WorldBoss: factor = 2.f; break;
        case MonGroupType::RealRaidBoss:
            // Both the record and its table row must name the id for the scale to stay; otherwise
            // the boss is doubled.
            factor = data->unitTableID() == kRealRaidKeepScaleID && row && row->tableID == kRealRaidKeepScaleID ? 1.f : 2.f;
            break;
        default: break;
    }
    // Multiplies the model's own scale, so a model at 0.8 made as a stage boss gets 1.04. It has
    // to happen before initUnit, where init() stores the scale as m_oriScale.
    if (factor != 1.f) tr.setLocalScale(tr.localScale() * factor);
    // Left as the game has it: the battle flow makes tower enemies in the following state, so the
    // avoid-mode boss is never doubled in practice.
    if (waveData && BattleManager::instance().battleState == BattleState::LoadChallengeTowerBattleUnit &&
        waveData->ChallengeTowerTeam() == ChallengeTowerTeam::BOSS) {
        const ChallengeTowerConceptData* tower = BattleModes::current().towerFloor();
        if (tower && tower->Mode() == ChallengeTowerMode::AVOID) tr.setLocalScale(tr.localScale() * 2.f);
    }
    // Also clears the value of an earlier use, since summons and copies pass null. add_Buff reads
    // it later to spot the escort target.
    challengeWaveData = waveData;

    UnitManager& registry = UnitManager::instance();
    // The no-touch flag beats the team; after it, every team but Monster goes under the hero
    // parent.
    eng::Transform* parent = m_bNoTouch                   ? registry.noTouchMonParent()
                             : team != TeamType::Monster ? registry.heroParent()
                                                         : registry.monsterParent();
    tr.SetParent(parent, true);

    initUnit(false, model, team, data, startPos, targetPos);

    // Enabled after initUnit has placed the model. A breaker's agent is left as the pool delivered
    // it.
    if (auto* agent = model->GetComponent<eng::NavMeshAgent>(); agent && group != MonGroupType::Breaker)
        agent->setEnabled(true);

    if (team != TeamType::Monster) {
        if (!LowMode()) {
            const auto* capsule = model->GetComponentInChildren<eng::CharacterController>(true);
            // Capsule radius times world scale, so 0.5 on a model scaled 1.3 gives 0.65. A model
            // without a capsule asks for size 0.
            const float size = (capsule ? capsule->radius : 0.f) * tr.lossyScale().x;
            m_HeroShadow = m_presenter->heroShadow(*this, size);
        }
    } else if (group == MonGroupType::Normal || group == MonGroupType::Monster || group == MonGroupType::StgBoss) {
        UtilMain::ChangeMaterialTexture(model, "_MatCap", eng::Resources::LoadTexture("Shaders/Shader_Map_ENEMY"));
    }
    if (data->rebirthCnt() > 0) UtilMain::set_Wing(model, false);
    return true;
}

// Binds the controller to a model with a fresh component dictionary. m_pObj and m_modelRef name
// the same model, but the reference goes empty when the model is destroyed, and destroy_Unit
// relies on that difference.
void ComponentController::init(eng::Object* model, const eng::Vector3& pos) {
    init_ComponentDic();
    UnitManager::noteUnitModel();
    m_pObj = model;
    m_modelRef = model;
    m_transform = &model->transform();
    m_oriScale = m_transform->localScale();
    m_transform->setPosition(pos);
}

// Sets the unit's kind flags, then builds its components, picks the AI and hands over the data.
// Components are built here and get their init() later, from init_Component. Null data is accepted
// and read as a Normal unit.
void ComponentController::initUnit(bool bUIUnit, eng::Object* model, TeamType team, UnitData* data,
                                   const eng::Vector3& startPos, const eng::Vector3& targetPos) {
    init(model, startPos);
    const MonGroupType group = GroupOf(data);
    const UnitTableData* row = data ? data->unitTableData() : nullptr;
    const bool zedo = data && data->unitTableID() == DefineClass::ZEDO_BOOM_ID;
    // Real raid and world bosses are not in this set. The flag makes the unit refuse debuffs in
    // applyDebuffLine and changes the anchors in init_Component.
    m_bRaidBossUnit =
        group == MonGroupType::RaidBoss || group == MonGroupType::ServerWorldBoss || group == MonGroupType::CTBoss;
    m_bCtBossUnit = group == MonGroupType::CTBoss;
    // The zedo unit counts as a tower whatever its group, so it takes no buffs or debuffs and is
    // not turned to its target.
    m_bTowerUnit = group == MonGroupType::Tower || group == MonGroupType::Breaker || zedo;
    if (!m_bTowerUnit || (row && row->tableID == kTurningTowerID)) m_transform->LookAt(targetPos);

    const BattleManager& battle = BattleManager::instance();
    const bool threeLane = battle.isPvpBattle();
    const bool aiEnemy = BattleModes::current().threeLaneAiEnemy();
    add_Component(ComponentType::DataComponent, std::make_unique<DataComponent>(this));
    add_Component(ComponentType::AniComponent, std::make_unique<AnimationComponent>(this));
    // In a three-lane battle a Monster that is not AI driven gets this mover together with
    // PvpUnitAIComponent further down; the two conditions have to agree.
    if (team == TeamType::Monster && threeLane && !aiEnemy)
        add_Component(ComponentType::MoveComponent, std::make_unique<MoveViwerComponent>(this));
    else
        add_Component(ComponentType::MoveComponent, std::make_unique<MoveComponent>(this));
    add_Component(ComponentType::AttackComponent, std::make_unique<AttackComponent>(this));
    add_Component(ComponentType::SkillComponent, std::make_unique<SkillComponent>(this));
    add_Component(ComponentType::SpSkillComponent, std::make_unique<SpSkillComponent>(this));
    add_Component(ComponentType::BuffControllerComponent, std::make_unique<BuffController>(this));
    add_Component(ComponentType::KnockBackComponent, std::make_unique<KnockBackComponent>(this));
    add_Component(ComponentType::AuraComponent, std::make_unique<AuraComponent>(this));

    std::unique_ptr<AIComponent> ai;
    const BattleState state = battle.battleState;
    // A UI unit gets the UI AI whatever the battle state is, which is why this test comes first.
    if (bUIUnit) {
        ai = std::make_unique<UI_AIComponent>(this);
    } else if (state == BattleState::InitRealRaidBattle) {
        if (team == TeamType::HeroAI) {
            ai = std::make_unique<RaidHeroAIComponent>(this, RaidAIType::HeroAI);
            // An AI hero is a Hero from here on, so the tag and m_TeamType below both take the
            // changed value.
            team = TeamType::Hero;
        } else if (team == TeamType::Hero) {
            // One hero is the player's own: the one whose net key equals the raid's own unit
            // index. The others are views.
            const RaidAIType kind =
                BattleModes::current().raidOwnUnitIndex() == m_nNetUnitKey ? RaidAIType::My : RaidAIType::View;
            ai = std::make_unique<RaidHeroAIComponent>(this, kind);
        } else {
            ai = std::make_unique<RaidMonAIComponent>(this);
            // Written into the record before set_UnitData passes that record to the data
            // component.
            if (data) data->setRaidBossHP(BattleModes::current().raidBossMaxHp());
        }
    } else if (threeLane) {
        if (team == TeamType::Hero || aiEnemy)
            ai = std::make_unique<ThreeBattleAIComponent>(this);
        else
            ai = std::make_unique<PvpUnitAIComponent>(this);
    } else if (state == BattleState::initChallengeTowerBattle && team == TeamType::Monster) {
        const ChallengeTowerConceptData* tower = BattleModes::current().towerFloor();
        const ChallengeTowerWaveData* wave = BattleModes::current().towerLoadingWave();
        // Every other challenge tower enemy leaves ai empty and falls through to the plain
        // AIComponent below.
        if (tower && tower->Mode() == ChallengeTowerMode::AVOID && wave &&
            wave->ChallengeTowerTeam() == ChallengeTowerTeam::BOSS)
            ai = std::make_unique<RaidMonAIComponent>(this);
    }
    if (!ai) ai = std::make_unique<AIComponent>(this);
    // Kept because the move on the next line empties ai, and the target position is set later,
    // once the team and data are in place.
    AIComponent* aiRaw = ai.get();
    add_Component(ComponentType::AIComponent, std::move(ai));
    // Anything but Hero is tagged Monster, and that includes a HeroAI team outside the real raid.
    model->setTag(team == TeamType::Hero ? "Hero" : "Monster");

    // Recorded only now: the components' constructors saw the default team, their init sees this.
    m_TeamType = team;
    // Must come before the skill loop below, which reads skill levels through get_UnitData.
    if (DataComponent* dataCom = dataComponent()) dataCom->set_UnitData(data, row);
    aiRaw->set_TargetPos(targetPos);

    if (zedo)
        add_Component(ComponentType::InvisibleComponent, std::make_unique<InvisibleComponent>(this, kZedoInvisibleTime));

    if (!row || !data) return;
    const TableDataManager& tables = TableDataManager::instance();
    for (size_t i = 0; i < row->aSkill.size(); ++i) {
        const int32_t skillId = row->aSkill[i];
        // Slot 0 is always in reach, so the bound is inclusive: with haveSkillNum 2 the slots 0, 1
        // and 2 are looked at. Ids below 1 are empty slots.
        if (skillId < 1 || int32_t(i) > data->haveSkillNum) continue;
        const SkillTableData* skill = tables.get_SkillTableData(skillId);
        if (!skill || skill->cmdType != SkillCommandType::ChargeMagicDmg) continue;
        // One charge component per unit, so the first matching skill decides the percentage.
        if (check_Component(ComponentType::APChargeComponent)) continue;
        // Slot i reads the stat i places after SkillLevel1, so the level stats must stay
        // consecutive and in slot order.
        const int32_t level = int32_t(get_UnitData(static_cast<StatType>(int32_t(StatType::SkillLevel1) + int32_t(i))));
        add_Component(ComponentType::APChargeComponent,
                      std::make_unique<APChargeComponent>(this, skill->get_SkillValue(0, level)));
    }
}

// The second half of construction. The event handler and attack data are looked up before the
// walk, so init() of the components can already use them. A model without a handler still works,
// without gauge, icons or effect anchors.
void ComponentController::init_Component(UNIT_OWNER owner) {
    m_UnitOwner = owner;
    m_evtHandle = m_pObj->GetComponentInChildren<UnitEventHandler>(true);
    UnitManager::noteUnitModel();  // the registry's index of the views
    m_pUnitAtkData = m_pObj->GetComponentInChildren<UnitAttackData>(true);
    for (ComponentBase* c : componentDic->InOrder()) c->init();
    // Events raised on the model come back to this controller through eventDelegate.
    if (m_evtHandle)
        m_evtHandle->setEventDel(
            [this](UnitSkillCmdData* cmd, int line, EventLimitType limit) { eventDelegate(cmd, line, limit); });
    const UnitData* data = get_UnitData();
    const UnitTableData* row = get_UnitTable();
    const MonGroupType group = row ? row->monGroupType : MonGroupType::Normal;
    if (m_evtHandle && !(data && NoGaugeUnit(data->unitTableID()))) {
        // The Monster group shows a type of its own instead of the row's attack type; without a
        // row it is Tanker.
        const AttackType atk = group == MonGroupType::Monster ? static_cast<AttackType>(7)
                               : row                        ? row->attackType
                                                            : AttackType::Tanker;
        m_evtHandle->initHp(m_TeamType == TeamType::Hero, atk, row ? row->tribeType : TribeType::None,
                            int32_t(get_UnitData(StatType::MaxHp)));
    }
    if (m_evtHandle) m_evtHandle->init_BuffIconCon(this);
    m_DamageEffectTr = m_evtHandle ? m_evtHandle->damageEffTrans : nullptr;
    m_centerTrans = m_evtHandle ? m_evtHandle->centerEffTrans : nullptr;
    // A raid boss stores world positions, taken once after its rotation is reset. Other units
    // store offsets from themselves.
    if (m_bRaidBossUnit) {
        m_transform->setLocalRotation(eng::Quaternion::identity());
        m_headPos = m_evtHandle && m_evtHandle->hpBarTransform ? m_evtHandle->hpBarTransform->position() : eng::Vector3();
        m_centerAddPos = m_centerTrans ? m_centerTrans->position() : eng::Vector3();
        const RaidBossData* boss = m_pObj->GetComponentInChildren<RaidBossData>(true);
        m_DamageTextTr = boss && boss->DamageTextTrans ? boss->DamageTextTrans : m_DamageEffectTr;
        if (m_evtHandle) m_evtHandle->hpHide(true);
    } else {
        const float h = get_NavHeight();
        m_headPos = eng::Vector3(0.f, h, 0.f);
        // With a nav height of 2 and a vertical scale of 1.5 the centre offset is 2 * 0.4 * 1.5 =
        // 1.2, while the head offset stays at 2, unscaled.
        m_centerAddPos = eng::Vector3(0.f, h * 0.4f * m_transform->lossyScale().y, 0.f);
        // Damage text falls back to the centre anchor here, but to the damage effect anchor for a
        // raid boss.
        m_DamageTextTr = m_evtHandle && m_evtHandle->DamageTextTrans ? m_evtHandle->DamageTextTrans : m_centerTrans;
    }
    m_bInit = true;
}

void ComponentController::init_Component() {
    if (!componentDic) return;
    for (ComponentBase* c : componentDic->InOrder()) c->InitRound();
}

// Resets the components of dead units too, but only the living walk to their start position, heal
// and have their passives reset.
void ComponentController::init_Round(BattleRound round) {
    if (!componentDic) return;
    // Released before the components' InitRound and before the live test, so that test sees the
    // unit without it.
    if (auto* undying = get_Component<UndyingComponet>(ComponentType::UndyingComponet)) undying->setRelease();
    init_Component();
    if (!check_UnitLive()) return;
    // Half as fast again as normal: a move speed of 4 walks to the start at 6.
    set_Move(CastleManager::instance().getHeroStartPos(round, m_nStartPosIndex),
             get_UnitData(StatType::MoveSpeed) * kRoundMoveFactor);
    if (AIComponent* ai = aiComponent()) ai->set_AIState(AIState::MovePoint);
    // The later rounds begin with a small recovery: 5 per cent of maximum HP, 100 for a unit with
    // 2000, and the skill cool time step.
    if (round == BattleRound::Round2 || round == BattleRound::Round3) {
        set_TapHeal(get_UnitData(StatType::MaxHp) * kRoundHealShare);
        add_SkillCoolTime(kRoundCoolTime);
    }
    addBuffAtkSpeedValue = 0.f;
    addBuffAdAtkValue = 0.f;
    addBuffAdAtkValueInitTime = -1.f;
}

// The round reset of a UI battle: no walk, no heal, and the unit goes back to idle.
void ComponentController::init_UIBattleUnit() {
    if (!BattleManager::instance().isUIBattle() || !componentDic) return;
    if (auto* undying = get_Component<UndyingComponet>(ComponentType::UndyingComponet)) undying->setRelease();
    init_Component();
    if (AIComponent* ai = aiComponent()) ai->set_AIState(AIState::IDLE);
}

void ComponentController::Init_ServerWorldBossUnit() {
    // HP comes from a constant instead of the unit's own record.
    if (DataComponent* data = dataComponent()) data->set_GuildRaidBossData(DefineClass::RaidBossHp, DefineClass::RaidBossHp);
}

void ComponentController::init_GuildRaidUnit() {
    Init_ServerWorldBossUnit();
    const std::shared_ptr<GuildRaidData>& raid = GuildManager::instance().guildRaidData;
    // The HP is already set at this point; leaving here skips just the texture. An index of 28675
    // shifted by 12 gives 7 and goes on.
    if (!raid || (raid->OpenStgIdx >> 12) != kJinRaidDungeonType || !m_pObj) return;
    const RaidBossData* boss = m_pObj->GetComponentInChildren<RaidBossData>(true);
    if (boss && boss->JinTexture) UtilMain::ChangeMaterialTexture(m_pObj, "_MainTex", boss->JinTexture);
}

// Has two ways out: one for a model that is already gone, which just drops pointers, and one that
// undoes the changes and gives the model back.
void ComponentController::destroy_Unit() {
    UnitManager::noteUnitModel();
    if (m_pObj && !m_modelRef) {
        // The model went with the scene: nothing left to undo on it or to give back.
        m_pObj = nullptr;
        m_transform = nullptr;
        m_bUpdateOn = false;
        // A component may be the one whose call led here, so during a walk the dictionary is
        // parked until set_CleanUnit's outermost level lets it go.
        if (walking())
            m_released = std::move(componentDic);
        else
            componentDic.reset();
        if (comChangeList) comChangeList->clear();
        // Dropped without Destroy, since these went with the scene as well.
        m_RunDust = nullptr;
        m_runDustParticle = nullptr;
        m_HeroShadow = nullptr;
        m_pTargetLineRender = nullptr;
        return;
    }
    // The model goes on to another unit, so its layers are put back first.
    if (m_pObj) UtilMain::ChangeLayersRecursively(nullptr, &m_pObj->transform(), "Default");
    m_bUpdateOn = false;
    // The components get their release while the model is still there, before the dictionary is
    // freed.
    if (componentDic) release_Component();
    componentDic.reset();
    if (m_RunDust) eng::Object::Destroy(m_RunDust);
    m_RunDust = nullptr;
    m_runDustParticle = nullptr;
    if (m_HeroShadow) eng::Object::Destroy(m_HeroShadow);
    m_HeroShadow = nullptr;
    // The marker stays on the model for the next unit; it must not go on showing this one.
    if (m_pTargetLineRender) m_pTargetLineRender->set_LineRender(TargetLineMode::None, nullptr);
    m_pTargetLineRender = nullptr;
    // Last, because from here on the pool may hand the model to another unit.
    if (m_pObj) UnitPoolManager::instance().releaseUnit(m_pObj);
}
