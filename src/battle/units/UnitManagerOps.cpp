// The registry's operations over whole sides: the regeneration tick, the aura pass, the round
// start with the time-tower shield, side-wide deaths and taunts, the focus pause, hiding, the
// player's party orders, the lookups, the interface models and the real-time packet routing.
#include <cstdint>
#include <limits>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/units/AIComponent.h"
#include "battle/units/AuraData.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DamageData.h"
#include "battle/units/RaidPacketData.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPresenter.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextDataShared.h"
#include "engine/BlobShadow.h"
#include "engine/Bundles.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "ui/UtilMain.h"

namespace {

// The largest int32_t, 2147483647, so the time-tower shield is as big as this integer type can
// express.
constexpr int32_t kTimeTowerShield = std::numeric_limits<int32_t>::max();

// True for any owner type other than Player, so a summoned unit and a copied unit both count.
bool IsSummonOrCopy(const ComponentController& u) { return u.unitOwnerType() != UNIT_OWNER::Player; }


// Walks the list last to first.
template <class F>
void Backwards(UnitManager::UnitList& list, F&& f) {
    // The decrement sits in the test because size_t cannot go below zero: three units give 2, 1,
    // 0, and an empty list runs no step. The index is checked against the size again inside, since
    // f may shrink the list while the walk is under way.
    for (size_t i = list.size(); i-- > 0;)
        if (i < list.size() && list[i]) f(*list[i]);
}

}  // namespace

// ---- per frame and per round ----

void UnitManager::Set_HpPerSec() {
    // The walk goes by index and reads size() at each step, so a unit appended during a call does
    // not break it the way it would break a held iterator. The other side-wide loops here do the
    // same.
    for (UnitList* list : {&heroUnitList, &monUnitList})
        for (size_t i = 0; i < list->size(); ++i)
            if (ComponentController* u = (*list)[i].get(); u && u->check_UnitLive()) u->set_AddHpPerSec();
}

// Rebuilds the auras in three full passes over both sides: clear what each living unit holds, let
// each aura owner spread its own, then have each living unit turn what it collected into buffs.
// The passes must stay apart. If clearing and spreading shared one loop, a unit late in the list
// would wipe the aura an earlier one had just given it.
void UnitManager::Update_Aura() {
    for (UnitList* list : {&heroUnitList, &monUnitList})
        for (size_t i = 0; i < list->size(); ++i)
            if (ComponentController* u = (*list)[i].get(); u && u->check_UnitLive()) u->reset_AuraDataDic();
    // The remembered spreads count for one pass only. Left over from the pass before, they would
    // make set_AuraData skip units whose aura data has just been cleared.
    m_auraPass.spreads = 0;
    // Only while this flag is up may set_AuraData skip a repeated side-wide aura. A call from
    // outside the pass spreads in full.
    m_auraPass.on = true;
    for (UnitList* list : {&heroUnitList, &monUnitList}) {
        const bool heroSide = list == &heroUnitList;
        for (size_t i = 0; i < list->size(); ++i) {
            ComponentController* u = (*list)[i].get();
            if (!u || !u->check_UnitLive()) continue;
            // Units without an aura are passed over. The side is taken from the list being walked,
            // and the centre is the owner's position at this moment.
            if (AuraData* aura = u->get_MyAura()) set_AuraData(heroSide, aura, u->get_Pos(), u);
        }
    }
    m_auraPass.on = false;
    for (UnitList* list : {&heroUnitList, &monUnitList})
        for (size_t i = 0; i < list->size(); ++i)
            if (ComponentController* u = (*list)[i].get(); u && u->check_UnitLive()) u->set_AuraDataInBuffCon();
}

// Gives one aura to the living units it reaches, owner included when its side is a target. The
// skill row's target is read relative to bHero, then the range is measured from pos. An aura that
// is null or has a skill id of 0 or less does nothing.
void UnitManager::set_AuraData(bool bHero, AuraData* aura, const eng::Vector3& pos, ComponentController* owner) {
    if (!aura || aura->auraSkillID() <= 0) return;
    const SkillTableData* row = TableDataManager::instance().get_SkillTableData(aura->auraSkillID());
    const SkillTarget target = row ? row->target : SkillTarget::None;
    // MyTeam and EnemyTeam are turned into absolute sides here. A monster's aura (bHero false)
    // aimed at EnemyTeam gives heroes true and monsters false. A missing row or any other target
    // reaches both sides.
    const bool heroes = target == SkillTarget::MyTeam ? bHero : target == SkillTarget::EnemyTeam ? !bHero : true;
    const bool monsters = target == SkillTarget::MyTeam ? !bHero : target == SkillTarget::EnemyTeam ? bHero : true;
    const int32_t range = aura->auraRange();
    // Compared with a squared distance, which saves a square root per unit. With range 5 the reach
    // is 25, so a unit offset by (3, 0, 4) has 9 + 16 = 25 and is still inside, as the edge
    // counts.
    const float reach = float(range) * float(range);
    const int32_t skill = aura->auraSkillID();
    // Range 0 means no distance limit. The owner's position then plays no part, so two such auras
    // of the same skill and the same target sides reach the same units, and only these can be
    // remembered. A ranged aura has to be measured each time.
    const bool sideWide = m_auraPass.on && range == 0;
    if (sideWide)
        for (std::size_t k = 0; k < m_auraPass.spreads; ++k)
            if (const AuraPass::Spread& s = m_auraPass.sideWide[k];
                s.skill == skill && s.heroes == heroes && s.monsters == monsters) {
                // Every unit it would reach took this skill from the first and would refuse it.
                BattleTrace::Event("aura:", {owner ? owner->traceKey() : -1, s.receivers});
                // The trace line above carries the remembered receiver count, so the skipped aura
                // still reports the number the first spread reached.
                return;
            }
    int64_t receivers = 0;
    auto spread = [&](UnitList& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            ComponentController* u = list[i].get();
            if (!u || !u->check_UnitLive()) continue;
            if (range == 0 || (u->get_Pos() - pos).sqrMagnitude() <= reach) {
                u->set_AuraData(aura, owner);
                ++receivers;
            }
        }
    };
    if (heroes) spread(heroUnitList);
    if (monsters) spread(monUnitList);
    // The table has a fixed size. Once it is full, further auras are simply spread without being
    // remembered, which costs time but changes no result.
    if (sideWide && m_auraPass.spreads < m_auraPass.sideWide.size())
        m_auraPass.sideWide[m_auraPass.spreads++] = {skill, heroes, monsters, receivers};
    BattleTrace::Event("aura:", {owner ? owner->traceKey() : -1, receivers});
}

// Runs the first skill of the units on both sides, heroes before monsters, and works out in
// between whether the monsters get the time-tower shield. Returns true if at least one first skill
// ran.
bool UnitManager::checkFirstSkill() {
    bool ran = false;
    Backwards(heroUnitList, [&](ComponentController& u) {
        // The call stands to the left of the ||, so it is made for each updating unit. Written the
        // other way round, the first success would stop the remaining units from running theirs.
        if (u.m_bUpdateOn) ran = u.run_RoundFirstSkill() || ran;
    });

    const std::optional<StageData>& stage = GameData::SelectStage;
    // The shield needs a selected stage, a tribe-buff dungeon and the Game state. The optional is
    // tested first because the next operand reads through it.
    bool shield = stage && BattleManager::check_TribeBuffDungeon(int32_t(stage->dungeonType())) &&
                  Main::instance().mainState == MainState::Game;
    // Reset before the checks, so a round that fails them does not keep the dungeon type of an
    // earlier one.
    m_timeDgnType = TimeDungeonType::Max;
    if (shield) {
        // Dropped until the world row confirms it: with no row for the stage's world, the type
        // stays Max and there is no shield.
        shield = false;
        if (const WorldTableData* world = TableDataManager::instance().get_WorldTableData(stage->worldIndex())) {
            m_timeDgnType = world->timeDungeonType();
            shield = m_timeDgnType == TimeDungeonType::Arena || m_timeDgnType == TimeDungeonType::Wizard;
        }
    }
    m_bTimeTowerBuff = shield;

    // Arena gets the AP shield and everything else the AD shield. The kind is used only when
    // m_bTimeTowerBuff is set, and that allows just Arena and Wizard, so in effect the second case
    // is Wizard.
    const SkillCommandType kind =
        m_timeDgnType == TimeDungeonType::Arena ? SkillCommandType::AP_Shild : SkillCommandType::AD_Shild;
    Backwards(monUnitList, [&](ComponentController& u) {
        if (u.m_bUpdateOn) ran = u.run_RoundFirstSkill() || ran;
        // Placed after the first skill and outside the m_bUpdateOn test, so monsters that are not
        // updating receive the shield too.
        if (m_bTimeTowerBuff) u.add_Shield(kind, kTimeTowerShield, 0.f);
    });
    // Called whether or not a shield was given, after m_timeDgnType and m_bTimeTowerBuff have been
    // settled for this round.
    UnitPresenter::current().timeTowerDebuff();
    return ran;
}

// Unlike the other per-frame walks, this one has no life test, so dead units go on being animated.
void UnitManager::updateAni() {
    for (UnitList* list : {&heroUnitList, &monUnitList})
        for (size_t i = 0; i < list->size(); ++i)
            if (ComponentController* u = (*list)[i].get()) u->Update_Ani();
}

// ---- effects on a whole side ----

void UnitManager::set_TeamAllDie(TeamType team) {
    UnitList& list = listOf(team);
    for (size_t i = 0; i < list.size(); ++i) {
        ComponentController* u = list[i].get();
        // A unit in SPAWN is killed as well, whether or not it counts as live yet, so it cannot
        // finish arriving after its side has been wiped out. Units already dead are left alone and
        // do not die twice.
        if (u && (u->check_UnitLive() || u->get_AIState() == AIState::SPAWN)) u->set_UnitDie();
    }
}

void UnitManager::set_SummonAllDie() {
    for (UnitList* list : {&heroUnitList, &monUnitList})
        for (size_t i = 0; i < list->size(); ++i) {
            ComponentController* u = (*list)[i].get();
            // Takes summoned and copied units of both sides, and leaves the Player-owned ones
            // standing.
            if (u && IsSummonOrCopy(*u) && (u->check_UnitLive() || u->get_AIState() == AIState::SPAWN))
                u->set_UnitDie();
        }
}

void UnitManager::set_NoTouchMonDie() {
    for (size_t i = 0; i < noTouchMonList.size(); ++i)
        if (ComponentController* u = noTouchMonList[i].get()) u->set_UnitDie();
}

void UnitManager::setEnemyTeamAllAngry(ComponentController* owner, float time) {
    if (!owner) return;
    // The taunt goes to the side facing the owner: a Hero owner angers the monsters, any other
    // owner the heroes.
    UnitList& list = owner->get_TeamType() == TeamType::Hero ? monUnitList : heroUnitList;
    for (size_t i = 0; i < list.size(); ++i)
        if (ComponentController* u = list[i].get(); u && u->check_UnitLive()) u->add_Angry(owner, time);
}

// Makes the living opponents that are aiming at the unit let go of it and choose again. Opponents
// with another target keep it.
void UnitManager::resetAggro(ComponentController* unit) {
    if (!unit) return;
    const bool searchMonsters = unit->get_TeamType() == TeamType::Hero;
    UnitList& list = searchMonsters ? monUnitList : heroUnitList;
    bool lostControl = false;
    for (size_t i = 0; i < list.size(); ++i) {
        ComponentController* u = list[i].get();
        if (!u || !u->check_UnitLive()) continue;
        if (u->get_TargetUnit() != unit) continue;
        // The taunt is cleared first, then the current target, and only then is a new one searched
        // for, so the search starts with neither of them in place.
        u->set_AngryTarget(nullptr);
        u->resetTargetUnit();
        u->find_Target();
        if (searchMonsters && u->get_ControlTargetUnit() == unit) {
            u->set_ControlAtk(nullptr);
            lostControl = true;
        }
    }
    if (lostControl) UnitPresenter::current().heroSelectionLost();
}

// Passes damage on to the owner's living teammates, never to the owner. The amounts are not
// divided: with ad 50 and three teammates, each takes 50. Each receiver gets a DamageData of its
// own, marked ReflectDamage, which keeps the attacker, sub-damage, effect type and attack count of
// the original.
void UnitManager::set_ShareDamage(ComponentController* owner, const DamageData& damage, int32_t ad, int32_t ap) {
    if (!owner) return;
    UnitList& list = listOf(owner->get_TeamType());
    for (size_t i = 0; i < list.size(); ++i) {
        ComponentController* u = list[i].get();
        if (!u || u == owner || !u->check_UnitLive()) continue;
        DamageData share(damage.attaker(), ad, ap, false, false, damage.subDamageData(), damage.effectType,
                         damage.maxAtkCnt, DamageData::DamageType::ReflectDamage, 0, false);
        u->set_Damage(share);
    }
}

// ---- display ----

namespace {

// Moves each unit's whole object tree to the named layer. Units whose object does not exist are
// skipped.
void MoveToLayer(UnitManager::UnitList& list, const char* layer) {
    for (size_t i = 0; i < list.size(); ++i)
        if (ComponentController* u = list[i].get(); u && u->get_Obj())
            UtilMain::ChangeLayersRecursively(nullptr, &u->get_Obj()->transform(), layer);
}

}  // namespace

// Records who holds the pause and moves both sides to the focus layer. resume_Unit undoes both. A
// second call replaces the holder, so pauses do not nest.
void UnitManager::pause_Unit(ComponentController* unit) {
    m_pPauseCon = unit;
    MoveToLayer(heroUnitList, TextDataShared::FocusLayer);
    MoveToLayer(monUnitList, TextDataShared::FocusLayer);
}

void UnitManager::resume_Unit(ComponentController* unit) {
    // A call without a unit is ignored while some unit holds the pause. With a unit given the
    // pause ends, even if that unit is not the holder.
    if (!unit && m_pPauseCon) return;
    MoveToLayer(heroUnitList, TextDataShared::DefaultLayer);
    MoveToLayer(monUnitList, TextDataShared::DefaultLayer);
    m_pPauseCon = nullptr;
}

void UnitManager::hideHeroTeam(bool hide) {
    for (size_t i = 0; i < heroUnitList.size(); ++i)
        if (ComponentController* u = heroUnitList[i].get()) u->hideUnit(hide);
}

void UnitManager::hideMonsterTeam(bool hide) {
    for (size_t i = 0; i < monUnitList.size(); ++i)
        if (ComponentController* u = monUnitList[i].get()) u->hideUnit(hide);
}

void UnitManager::hideTeamHpGauge(int32_t team, bool hide) {
    // Any non-zero value means the heroes here. getPvpTargetUnit reads its team number the
    // opposite way, with 0 for heroes, so the two must not be fed the same value.
    UnitList& list = team != 0 ? heroUnitList : monUnitList;
    for (size_t i = 0; i < list.size(); ++i)
        if (ComponentController* u = list[i].get()) u->set_HideHpGage(hide);
}

void UnitManager::setMonsetSelect(bool on) {
    for (size_t i = 0; i < monUnitList.size(); ++i)
        if (ComponentController* u = monUnitList[i].get()) u->setMonsetSelect(on);
}

// Gives the party its move order or lifts it. The order goes to living heroes only.
void UnitManager::set_ControllMove(bool move, const eng::Vector3& targetPos) {
    for (size_t i = 0; i < heroUnitList.size(); ++i) {
        ComponentController* u = heroUnitList[i].get();
        if (!u || !u->check_UnitLive()) continue;
        // Only a hero able to move now enters CONTROLPOS. The position and the flag below are set
        // for the others as well, so the order is on record for them too.
        if (move && u->check_AvailableMove()) u->set_AIState(AIState::CONTROLPOS, targetPos);
        if (move) {
            u->set_ControllPosVec(targetPos);
            u->set_ControllPos(true);
        } else {
            // Lifting the order clears the flag alone. The stored position and the AI state stay
            // as they are.
            u->set_ControllPos(false);
        }
    }
}

// ---- interface models ----

eng::Object* UnitManager::make_GUIUnit(const std::string& name, const eng::Vector3& pos, const eng::Vector3& rot,
                                       eng::Transform* parent, const std::string& layerName, bool onShadow,
                                       eng::SkinQuality skinQuality) {
    AssetManager& assets = AssetManager::instance();
    const eng::BundleAsset* asset = assets.getAssetObject(name);
    // Null is returned when the asset is unknown, has no prefab or cannot be instantiated, so
    // callers have to test the result.
    if (!asset || !asset->prefab) return nullptr;
    AssetDataPtr data = assets.getAssetData(name);
    eng::Object* model = eng::InstantiateTemplate(*asset->prefab, nullptr, data ? data->assetData() : nullptr);
    if (!model) return nullptr;
    eng::Transform& t = model->transform();
    t.setPosition(pos);
    t.setRotation(eng::Quaternion::Euler(rot));
    const Main* main = Main::live();
    // The requested skin quality is applied unless low mode is on. When no Main is live the option
    // cannot be read, and the request is honoured.
    if (!(main && main->isLowModeOption()))
        if (auto* skin = model->GetComponentInChildren<eng::SkinnedMeshRenderer>(true)) skin->quality = skinQuality;
    model->setTag("Hero");
    // Read before parenting and written back afterwards. SetParent with true keeps the world pose
    // and so rewrites the local scale: under a parent scaled by 2, a model of scale 1 would come
    // out at 0.5. Restoring the value lets the model grow with its parent.
    const eng::Vector3 scale = t.localScale();
    t.SetParent(parent, true);
    // Position and rotation are set again because the first setting was in world space, and
    // keeping that pose under the parent changes the local values. From here pos and rot are
    // relative to the parent.
    t.setLocalPosition(pos);
    t.setLocalRotation(eng::Quaternion::Euler(rot));
    t.setLocalScale(scale);
    // Without a shadow the model also loses its character capsule, not just its blob shadows.
    if (!onShadow) {
        if (auto* capsule = model->GetComponentInChildren<eng::CharacterController>(true)) capsule->setEnabled(false);
        for (eng::BlobShadow* shadow : model->GetComponentsInChildren<eng::BlobShadow>(true)) {
            // Taken off the register while the component still exists, before either branch
            // destroys it.
            shadow->Unregister();
            // A shadow on the model's own object goes alone: the model is what is handed back.
            if (shadow->object() == model)
                eng::Object::Destroy(shadow);
            else
                eng::Object::Destroy(shadow->object());
        }
    }
    if (!layerName.empty()) UtilMain::ChangeLayersRecursively(nullptr, &t, layerName);
    // Done with or without a shadow, so that no navigation agent steers a model placed by hand.
    if (auto* agent = model->GetComponentInChildren<eng::NavMeshAgent>(true)) agent->setEnabled(false);
    return model;
}

eng::Object* UnitManager::make_GUIUnit(const std::string& name, const eng::Vector3& pos, const eng::Vector3& rot,
                                       eng::Transform* parent, const std::string& layerName, bool onShadow) {
    return make_GUIUnit(name, pos, rot, parent, layerName, onShadow, eng::SkinQuality::Bone4);
}

eng::Object* UnitManager::make_GUIUnit(const std::string& name, eng::Transform* parent, const std::string& layerName,
                                       bool onShadow) {
    return make_GUIUnit(name, eng::Vector3::zero(), eng::Vector3::zero(), parent, layerName, onShadow,
                        eng::SkinQuality::Bone4);
}

// ---- lookups ----

ComponentController* UnitManager::get_NetHero(TeamType team, int32_t key) {
    // The first unit with the key is returned, dead or alive. Callers that need a living one must
    // check for themselves.
    for (const std::unique_ptr<ComponentController>& u : listOf(team))
        if (u && u->netUnitKey() == key) return u.get();
    return nullptr;
}

ComponentController* UnitManager::getPvpTargetUnit(int32_t targetTeam, int32_t key) {
    // The sender's frame: its monsters are my heroes.
    UnitList& list = targetTeam == 0 ? heroUnitList : monUnitList;
    // The first unit with the key decides the answer: if it is dead the result is null, and no
    // later unit is tried.
    for (const std::unique_ptr<ComponentController>& u : list)
        if (u && u->netUnitKey() == key) return u->check_UnitLive() ? u.get() : nullptr;
    return nullptr;
}

// Summoned and copied units are counted too. check_AllMonDie leaves them out, so the two can
// disagree about whether a side is finished.
int32_t UnitManager::get_TeamLiveUnitNum(TeamType team) {
    int32_t n = 0;
    for (const std::unique_ptr<ComponentController>& u : listOf(team))
        if (u && u->check_UnitLive()) ++n;
    return n;
}

// True when no Player-owned monster is left that could still matter. Summons and copies do not
// hold the battle open. An empty list gives true.
bool UnitManager::check_AllMonDie() {
    for (const std::unique_ptr<ComponentController>& u : monUnitList) {
        if (!u || IsSummonOrCopy(*u)) continue;
        const AIState ai = u->get_AIState();
        // A monster still arriving, or dead with its death skill yet to come, counts as standing,
        // so the side is not declared beaten too early.
        if (ai == AIState::SPAWN || ai == AIState::SPAWNCheck || u->check_UnitLive() || u->isAvailable_DeathSkill())
            return false;
    }
    return true;
}

// Picks, among monsters that are not live and whose AI state is DIE, the one with the highest
// group type. The first of a tie is kept: groups 1, 3, 3 give the second unit. A missing row
// counts as group 0, and with no such monster the result is null.
ComponentController* UnitManager::get_LastMon() {
    ComponentController* last = nullptr;
    int32_t best = 0;
    for (const std::unique_ptr<ComponentController>& u : monUnitList) {
        if (!u || u->check_UnitLive() || u->get_AIState() != AIState::DIE) continue;
        const UnitTableData* row = u->get_UnitTable();
        const int32_t group = row ? int32_t(row->monGroupType) : 0;
        if (!last || group > best) {
            last = u.get();
            best = group;
        }
    }
    return last;
}

// ---- packet routing ----

namespace {
constexpr int32_t kThreeLaneHeroes = 3;
}

// Routes a raid packet to the hero whose net key is the index. The player's own index is dropped,
// since that unit is driven here.
void UnitManager::ReceiveRaidData(int32_t index, const RaidPacketData& data) {
    const BattleModes& raid = BattleModes::current();
    if (index == raid.raidOwnUnitIndex()) return;
    ComponentController* hero = get_NetHero(TeamType::Hero, index);
    if (!hero) {
        platform::Log::Error("ReceiveRaidData heroUnit is Null [RaidIndex]:" + std::to_string(index));
        return;
    }
    const AIComponent* ai = hero->aiComponent();
    // On the room master, a hero under HeroAI ignores incoming packets, so they cannot override
    // what the local AI decides.
    if (raid.raidRoomMaster() && ai && ai->get_RaidAIType() == RaidAIType::HeroAI) return;
    hero->ReceiveRaidData(data);
}

// Hands the packet to the monster with that key. An unknown key instead leads to making a unit: a
// hero for keys up to 31, otherwise a summon or a copy. The packet that causes the making is not
// itself passed to the new unit here.
void UnitManager::ReceivePVPData(const PvpPacketData& data) {
    for (const std::unique_ptr<ComponentController>& u : monUnitList)
        if (u && u->netUnitKey() == data.m_nUniqueID) {
            u->ReceivePvpData(data);
            return;
        }
    BattleManager& battle = BattleManager::instance();
    if (data.m_nUniqueID <= 31) {
        // The opponent brings three heroes; a fourth unknown key is the sender's fault.
        if (battle.m_nThreeMakeEnemyNum >= kThreeLaneHeroes) {
            platform::Log::Warning("ReceivePVPData: unit key " + std::to_string(data.m_nUniqueID) +
                                   " names a hero past the opponent's three; no unit is made");
            return;
        }
        battle.make_ThreePvpEnemy();
        return;
    }
    // Dropped without a log line: a summon or copy needs an owner key of at least 1, and its own
    // key must not lie below the start of the monster side's summon keys.
    if (data.ownerUniqueID < 1 || data.m_nUniqueID < BattleModes::current().threeLaneSummonKey(TeamType::Monster))
        return;
    if ((data.ownerType == UNIT_OWNER::SummonUnit || data.ownerType == UNIT_OWNER::UnitCopy) &&
        !TableDataManager::instance().Dic_UnitTable.find(data.summonTableID)) {
        platform::Log::Warning("ReceivePVPData: unit key " + std::to_string(data.m_nUniqueID) + " names hero " +
                               std::to_string(data.summonTableID) + ", which has no row; no unit is made");
        return;
    }
    switch (data.ownerType) {
        case UNIT_OWNER::SummonUnit:
            battle.makePvpSummonUnit(data.ownerUniqueID, data.m_nUniqueID, data.m_localPosition, data.summonTableID,
                                     data.summonLv, 0);
            break;
        case UNIT_OWNER::UnitCopy:
            make_pvpCopyUnit(data.ownerUniqueID, data.m_nUniqueID, data.m_localPosition, data.summonTableID,
                             data.summonLv, 0, data.copyPer, float(data.copySec));
            break;
        // Any other owner type in this key range makes no unit.
        default: break;
    }
}

void UnitManager::ReceivePvpHpData(const PvpEnemyInfoPacket& data) {
    // The packet's target is looked up among the heroes here, by net key. A key that matches none
    // is ignored.
    for (const std::unique_ptr<ComponentController>& u : heroUnitList)
        if (u && u->netUnitKey() == data.uniqueID) {
            u->ReceivePvpHpData(data);
            return;
        }
}

// Builds a copy of one of the opponent's units and files it with the monsters. Evolution, upgrades
// and skill levels come from the owner's data, while table id, level and attack share come from
// the arguments. Without the owner or its data there is nothing to copy, and null is returned.
ComponentController* UnitManager::make_pvpCopyUnit(int32_t ownerNetID, int32_t unitNetID, const eng::Vector3& pos,
                                                   int32_t tableID, int32_t level, int32_t transcendLevel,
                                                   uint8_t attPer, float seconds) {
    ComponentController* owner = get_NetHero(TeamType::Monster, ownerNetID);
    const UnitData* ownerData = owner ? owner->get_UnitData() : nullptr;
    if (!ownerData) return nullptr;
    auto record = std::make_unique<UnitData>(tableID, ownerData->evolutionNum(), level, transcendLevel, float(attPer),
                                             ownerData->upgradeNum(), ownerData->skillLevelArr());
    auto unit = std::make_unique<ComponentController>();
    numberUnit(*unit);
    unit->set_netUnitKey(unitNetID);  // before the build, so every line of the copy names it
    unit->makeCopyUnit(owner, false, record.get(), pos, eng::Vector3::zero(), seconds);
    // On a failed build both locals are released. The unit was declared after the record, so it is
    // destroyed first and never outlives the data it was built from.
    if (!unit->bInit()) return nullptr;
    // The build received only a raw pointer to the record. Moving the owning pointer into
    // m_records keeps the record at the same address after this function returns.
    m_records.push_back(std::move(record));
    return file(monUnitList, std::move(unit));
}
