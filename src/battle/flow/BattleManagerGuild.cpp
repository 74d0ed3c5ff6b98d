// The guild battle: both guilds' lines facing each other across the field, the split-screen
// opening that clears the benches and walks the front lines to their places, the bench entering
// one by one where a member fell, and the end report (1025) whose reply opens the result screen.
#include "battle/flow/BattleManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/MainState.h"
#include "app/SoundManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/wire/JsonDecode.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "player/records/GuildBuffData.h"
#include "player/records/TeamSkillTree.h"
#include "social/guild/GuildManager.h"
#include "toolkit/Layouts.h"
#include "ui/UIManager.h"

using S = BattleState;

namespace {

// The controller is looked up anew on each call and may be null, so callers test the result before
// using it.
GameUIControl* Hud() { return UIManager::instance().GameUiCont(); }
constexpr const char* kChangeEffect = "Effect/Etc/GuildBattleChange";
constexpr const char* kSplitLine = "Effect/UI/PVP_Line_00";
// The five front-line places run side by side, 15 apart and centred on zero. The array's length is
// the reason get_GuildBattlePos accepts only indices 0 to 4.
constexpr float kFrontX[5] = {-30.f, -15.f, 0.f, 15.f, 30.f};
constexpr float kFrontHeight = 1.574439f;
constexpr float kFrontDepth = 63.f;
constexpr float kOpeningCentreRise = 25.f;
constexpr float kOpeningTime = 2.f;
constexpr float kResultWait = 1.f;
constexpr eng::ScreenRect kLowerHalf{0.f, 0.f, 1.f, 0.5f};

// The yaw that faces from `from` towards `to`, in degrees, as the field's formation turns.
float FacingYaw(const eng::Vector3& from, const eng::Vector3& to) {
    // atan2 measures the angle from +x towards +z, while a yaw counts from +z, hence the 90 minus.
    // A direction of (0, 0, 10) gives 90 - 90 = 0, (10, 0, 0) gives 90 and (0, 0, -10) gives 180.
    // Height plays no part.
    const eng::Vector3 d = to - from;
    return 90.f - std::atan2(d.z, d.x) * eng::Mathf::Rad2Deg;
}

// This turns about the vertical axis through the origin, so heights stay as they are. Callers must
// turn the local offset first and add the world position afterwards; the other order would swing
// the whole line around the origin.
eng::Vector3 Turned(const eng::Vector3& v, float yaw) { return eng::Quaternion::Euler(0.f, yaw, 0.f) * v; }

}  // namespace

// ---- formation ----

eng::Vector3 BattleManager::get_GuildBattleStartPos(int32_t index, int32_t teamSize) {
    // Places fan out from the middle, even indices to the left and odd ones to the right, 20
    // apart. A team of four gets -10, 10, -30, 30. An odd-sized team is shifted by 10 so that its
    // first unit stands in the centre: a team of five gets 0, 20, -20, 40, -40.
    const bool odd = index % 2 != 0;
    const int32_t half = index / 2;
    const float x = (odd ? 10.f : -10.f) + (teamSize % 2 != 0 ? 10.f : 0.f) + 20.f * float(odd ? half : -half);
    return {x, 0.f, 0.f};
}

eng::Vector3 BattleManager::get_GuildBattlePos(int32_t index, TeamType team) const {
    // The index reads both kFrontX and heroZArr, so one outside 0 to 4 is logged and answered with
    // the zero vector instead of reading past the arrays.
    if (index < 0 || index > 4) {
        platform::Log::Error("get_GuildBattlePos OutOfRange:" + std::to_string(index) + " : " + std::to_string(int32_t(team)));
        return eng::Vector3::zero();
    }
    const bool hero = team == TeamType::Hero;
    // The monster side is the hero side turned by half a circle, which negates both x and z. Hero
    // place 0 stands at x = -30 but monster place 0 at x = 30, so equal place numbers are
    // diagonally opposite, not face to face.
    const eng::Vector3 local{kFrontX[index], kFrontHeight, heroZArr[size_t(index)]};
    return Turned(local, hero ? 0.f : 180.f) + eng::Vector3{0.f, 0.f, hero ? -kFrontDepth : kFrontDepth};
}

void BattleManager::make_GuildBattleHeroTeam() {
    m_nMyTeamCount = 0;
    GuildManager& guilds = GuildManager::instance();
    UserMain& user = UserMain::instance();
    if (GameData::battlePartyList) user.setPartyCombieData(*GameData::battlePartyList);
    const GuildBuffData guildBuff(guilds.myGuildData.get(), true);
    // Our line starts around gGuildBattleMonPos and looks towards gGuildBattleHeroPos, whatever
    // the names suggest. makeGuildBattleEnemy takes the two points the other way round, and the
    // pair must stay opposed for the lines to face each other.
    const eng::Vector3 from = DefineClass::gGuildBattleMonPos, to = DefineClass::gGuildBattleHeroPos;
    const float yaw = FacingYaw(from, to);
    const int32_t n = int32_t(guilds.myGuildUnitList.size());
    UnitManager& units = UnitManager::instance();
    for (int32_t i = 0; i < n; ++i) {
        const GuildUnitData& entry = guilds.myGuildUnitList[size_t(i)];
        // The slot names the account's hero; the battle fights with the account's record.
        UnitData* hero = entry.tableId() != 0 ? user.get_UnitData(entry.tableId()) : nullptr;
        // An empty slot or a hero the account does not have is left out of the team count. Since i
        // still sets the position, its place in the starting line stays empty.
        if (!hero) continue;
        hero->reset_UnitData(false, true, true, TribeType::None, &guildBuff, user.teamSkillTree().get(), false);
        const eng::Vector3 start = Turned(get_GuildBattleStartPos(i, n), yaw) + from;
        ComponentController* unit = units.make_HeroUnit(hero, start, to, i, false, false);
        if (!unit) continue;
        unit->set_AIState(AIState::IDLE, unit->get_Pos());
        // Front line and bench are both built here and both counted. The wait flag is what tells
        // them apart later: the opening removes the units that carry it and sends the others to
        // their places.
        unit->set_bFirstTeam(entry.m_bFirst);
        unit->set_bWait(!entry.m_bFirst);
        ++m_nMyTeamCount;
    }
}

void BattleManager::makeGuildBattleEnemy() {
    m_nEnemyTeamCount = 0;
    GuildManager& guilds = GuildManager::instance();
    const GuildBuffData guildBuff(guilds.enemyGuildData.get(), true);
    const eng::Vector3 from = DefineClass::gGuildBattleHeroPos, to = DefineClass::gGuildBattleMonPos;
    const float yaw = FacingYaw(from, to);
    const int32_t n = int32_t(guilds.enemyGuildUnitList.size());
    UnitManager& units = UnitManager::instance();
    for (int32_t i = 0; i < n; ++i) {
        GuildUnitData& entry = guilds.enemyGuildUnitList[size_t(i)];
        UnitData* unitData = entry.m_UnitData.get();
        if (!unitData) continue;
        // The stones go onto the record before reset_UnitData, and setGuildBattleUnitDie keeps the
        // same order for a newcomer. An entry without stones keeps the list it has.
        if (auto stones = guilds.get_EnemyAlchemyOpList(entry.m_nGuildListIndex))
            unitData->reset_AlchemyOptionList(std::make_shared<std::vector<AlchemyOptionData>>(std::move(*stones)));
        unitData->reset_UnitData(false, true, &guildBuff, nullptr);
        const eng::Vector3 start = Turned(get_GuildBattleStartPos(i, n), yaw) + from;
        // Two numbers are passed: the count of enemies made so far, which has no gaps, and the
        // roster index i. If entry 1 has no record, entry 2 gets 1 and 2. The roster index is what
        // setGuildBattleUnitDie later uses to mark the right entry as dead.
        ComponentController* unit = units.make_MonUnit(unitData, start, start + to, m_nEnemyTeamCount, i, false, false);
        if (!unit) continue;
        unit->set_AIState(AIState::IDLE, unit->get_Pos());
        unit->set_bFirstTeam(entry.m_bFirst);
        unit->set_bWait(!entry.m_bFirst);
        // Counted with the bench: a side is beaten once its front line and its whole bench fell.
        ++m_nEnemyTeamCount;
    }
}

// ---- the opening ----

void BattleManager::update_GuildBattleInitWiat() {
    CastleManager& castle = CastleManager::instance();
    SoundManager& sound = SoundManager::instance();
    UnitManager& units = UnitManager::instance();
    // Each call runs one step, and the steps follow one another as Init, Play, Play2, Play4. Play4
    // has no case here, so further calls do nothing.
    switch (m_EffectState) {
        case EffectState::Init: {
            // The point midway between the two sides, raised by 25. Units that have finished their
            // walk turn towards it in Play2.
            centerPos = (DefineClass::gGuildBattleHeroPos + DefineClass::gGuildBattleMonPos) * 0.5f +
                        eng::Vector3{0.f, kOpeningCentreRise, 0.f};
            effectTime = kOpeningTime;
            castle.playGameCameraAni(CastleManager::CameraAni::Start);
            sound.playFxSound(SoundIndex::Stage_G_Start, true);
            testCamera = eng::Ref<eng::Object>(castle.set_GuildBattleCamera());
            // The enemy's line in the upper half (the map's own camera), ours in the lower one.
            if (eng::Camera* cam = eng::Camera::main()) cam->rect = kLowerHalf;
            // Under the HUD's controller, not its screen: the screen stays hidden off the view
            // until the fight.
            GameUIControl* hud = Hud();
            // The layout is checked before it is instantiated, so if it is absent the opening
            // simply runs without the dividing line.
            if (eng::Object* line = tk::Layouts::Has(kSplitLine) ? tk::Layouts::Instantiate(kSplitLine) : nullptr) {
                if (hud) line->SetParent(hud->object(), false);
                testEffect = eng::Ref<eng::Object>(line);
            }
            m_fRunTime = 0.f;
            m_EffectState = EffectState::Play;
            return;
        }
        case EffectState::Play: {
            m_fRunTime += eng::Engine::instance().deltaTime();
            // Both conditions must hold: the camera animation has ended and effectTime has passed.
            // Whichever takes longer sets the length of the split-screen view.
            if (castle.isPlayAni() || m_fRunTime < effectTime) return;
            sound.stopFxSound(SoundIndex::Stage_G_Start);
            sound.playFxSound(SoundIndex::StgStart1);
            sound.playFxSound(SoundIndex::In_ing, true);
            m_fRunTime = 0.f;
            m_EffectState = EffectState::Play2;
            castle.playGameCameraAni(CastleManager::CameraAni::MoveBattle2);
            // The main camera gives up its lower-half rectangle in the same step that destroys the
            // upper camera, so no frame is left with half the screen undrawn. The handles are
            // emptied afterwards because both objects are finished with.
            if (eng::Camera* cam = eng::Camera::main()) cam->rect = {};
            if (eng::Object* upper = testCamera.get()) eng::Object::Destroy(upper);
            if (eng::Object* line = testEffect.get()) eng::Object::Destroy(line);
            testCamera = {};
            testEffect = {};
            EffectManager& effects = EffectManager::instance();
            for (UnitManager::UnitList* list : {&units.heroUnitList, &units.monUnitList}) {
                const bool heroes = list == &units.heroUnitList;
                int32_t enemyPlace = 0;
                // Walking from the back means that a unit taken out by remove_Unit does not shift
                // the ones still to be visited.
                for (size_t i = list->size(); i-- > 0;) {
                    ComponentController* u = (*list)[i].get();
                    if (!u) continue;
                    // Bench units leave the field here. When a member falls, setGuildBattleUnitDie
                    // builds a new unit from the roster entry and does not bring these back.
                    if (u->bWait()) {
                        effects.addOneShotEffect(kChangeEffect, nullptr, u->get_Pos(), false);
                        units.remove_Unit(u);
                        continue;
                    }
                    // Heroes use their list index, so the front line must come first in the list;
                    // an index above 4 would get the zero vector. Enemies are numbered in visiting
                    // order, from the back. With five in front, enemy 0 gets place 4, which the
                    // half turn puts at x = -30, opposite hero 0.
                    const int32_t place = heroes ? int32_t(i) : enemyPlace++;
                    const eng::Vector3 goal = get_GuildBattlePos(place, heroes ? TeamType::Hero : TeamType::Monster);
                    // Twice the unit's battle speed (the one its walks take), and the state
                    // entered in full: its entry plays the walk's clip, and the wait below
                    // reads the clips.
                    u->set_Move(goal, 2.f * u->get_UnitData(StatType::MoveSpeed));
                    u->set_AIState(AIState::MovePoint);
                }
            }
            return;
        }
        case EffectState::Play2: {
            // The units are updated before their clips are read, so the check below sees this
            // frame's state, and without these calls the walks would not advance.
            units.Update_Hero();
            units.Update_Monster();
            bool waiting = castle.isPlayAni();
            for (UnitManager::UnitList* list : {&units.heroUnitList, &units.monUnitList})
                for (const auto& u : *list) {
                    // Empty entries and dead units are passed over, so they cannot hold up the
                    // start of the fight. A living unit holds it up as long as its clip is not
                    // IDLE.
                    if (!u || !u->check_UnitLive()) continue;
                    if (u->get_AniState() == AniState::IDLE) u->set_LookAtTarget(centerPos);
                    else waiting = true;
                }
            if (waiting) return;
            sound.stopFxSound(SoundIndex::In_ing);
            effectTime = 0.1f;
            effectValue = 0.5f;
            if (GameUIControl* hud = Hud()) hud->hide_InGameUI(false);
            if (eng::Camera* cam = eng::Camera::main()) {
                // This cancels a scale inherited from the camera's parents. With a parent scaled
                // by 2 and a local scale of 1, the world scale reads 2, and a local scale of 0.5
                // brings it back to 1.
                const eng::Vector3 world = cam->transform().lossyScale();
                if (world.x != 1.f || world.y != 1.f || world.z != 1.f)
                    cam->transform().setLocalScale({1.f / world.x, 1.f / world.y, 1.f / world.z});
            }
            set_BattleState(S::GuildBattle);
            // The timer and step are written after set_BattleState, so these values stand whatever
            // that call leaves in them.
            m_fRunTime = 0.f;
            m_EffectState = EffectState::Play4;
            return;
        }
        default: return;
    }
}

// ---- a death and its replacement ----

void BattleManager::setGuildBattleUnitDie(ComponentController* unit) {
    if (!unit) return;
    GuildManager& guilds = GuildManager::instance();
    UnitManager& units = UnitManager::instance();
    GameUIControl* hud = Hud();
    // The fallen unit's position and start slot are read first, since the replacement enters on
    // that spot and takes over that slot.
    const eng::Vector3 at = unit->get_Pos();
    const int32_t startSlot = unit->roundStartPos();
    const auto enter = [&](ComponentController* newcomer, GuildUnitData& entry) {
        newcomer->set_AIState(AIState::IDLE, newcomer->get_Pos());
        newcomer->set_bFirstTeam(false);
        newcomer->set_bWait(false);
        entry.m_bUse = true;
    };
    // Called after enter has made the newcomer idle and cleared its wait flag. The unbeatable time
    // and the cool time are both added before the main skill is started.
    const auto present = [&](ComponentController* newcomer) {
        EffectManager::instance().addOneShotEffect(kChangeEffect, nullptr, at, false);
        newcomer->add_guildChangeUnbeatable(1.f);
        newcomer->add_SkillCoolTime(1000.f);
        newcomer->run_MainSkill(true);
    };
    if (unit->get_TeamType() != TeamType::Hero) {
        std::vector<GuildUnitData>& list = guilds.enemyGuildUnitList;
        // The roster index given at creation leads back to the fallen unit's entry. It is
        // range-checked because it is used directly as a subscript.
        const int32_t index = unit->guildUnitListIndex();
        if (index >= 0 && size_t(index) < list.size()) list[size_t(index)].m_bDie = true;
        for (size_t i = 0; i < list.size(); ++i) {
            GuildUnitData& entry = list[i];
            // The first unspent entry that has a record enters, so the bench comes in roster
            // order.
            if (entry.m_bUse || !entry.m_UnitData) continue;
            UnitData* data = entry.m_UnitData.get();
            if (auto stones = guilds.get_EnemyAlchemyOpList(entry.m_nGuildListIndex))
                data->reset_AlchemyOptionList(std::make_shared<std::vector<AlchemyOptionData>>(std::move(*stones)));
            const GuildBuffData buff(guilds.enemyGuildData.get(), true);
            data->reset_UnitData(false, true, &buff, nullptr);
            ComponentController* newcomer = units.make_MonUnit(data, at, eng::Vector3::zero(), startSlot, int32_t(i), false, false);
            // The entry is spent even if no unit could be made, and the loop ends either way: one
            // enemy death uses up at most one entry.
            entry.m_bUse = true;
            if (newcomer) {
                enter(newcomer, entry);
                present(newcomer);
            }
            break;
        }
        if (hud) {
            hud->set_GuildBattleUnitDie(unit, nullptr, false);
            hud->set_GuildBattleKillInfo(unit, unit->lastAttacker());
        }
        return;
    }
    UserMain& user = UserMain::instance();
    for (GuildUnitData& entry : guilds.myGuildUnitList) {
        if (entry.m_bUse) continue;
        UnitData* hero = entry.tableId() != 0 ? user.get_UnitData(entry.tableId()) : nullptr;
        // Marked before the checks, so an empty slot or a missing hero is spent at once and not
        // examined again at the next death. Unlike the enemy side, the search then goes on to the
        // next entry until one hero has entered.
        entry.m_bUse = true;
        if (!hero) continue;
        const GuildBuffData buff(guilds.myGuildData.get(), true);
        hero->reset_UnitData(false, true, &buff, user.teamSkillTree().get());
        ComponentController* newcomer = units.make_HeroUnit(hero, at, eng::Vector3::zero(), startSlot, false, false);
        if (!newcomer) continue;
        enter(newcomer, entry);
        if (hud) hud->set_GuildBattleUnitDie(unit, newcomer, true);
        present(newcomer);
        return;
    }
}

// ---- the end ----

void BattleManager::updateGuildBattleResult() {
    // Init starts the clock, Play waits for kResultWait and sends the report, and Play2 falls to
    // the default. That last step keeps the report from being sent again on every frame while the
    // reply is on its way.
    switch (m_EffectState) {
        case EffectState::Init:
            m_EffectState = EffectState::Play;
            m_fRunTime = 0.f;
            return;
        case EffectState::Play:
            m_fRunTime += eng::Engine::instance().deltaTime();
            if (m_fRunTime < kResultWait) return;
            set_GuildBattleResult();
            m_EffectState = EffectState::Play2;
            return;
        default: return;
    }
}

void BattleManager::set_GuildBattleResult() {
    // enemyGuildData must still be set at this point, since it is dereferenced for the report.
    // Both callbacks capture this, so the manager has to outlive the request.
    const GuildData& enemy = *GuildManager::instance().enemyGuildData;
    NetManager::instance().Send_BldAlcFightEnd(enemy.ptnNum, enemy.guildIndex, m_nGuildBattleKillCount,
                                               [this](const JsonValue& data) { receive_BldAlcFightEnd(data); },
                                               [this](const JsonValue& data) { receive_BldResultCode(data); });
}

void BattleManager::receive_BldAlcFightEnd(const JsonValue& data) {
    GuildManager& guilds = GuildManager::instance();
    UserMain& user = UserMain::instance();
    // The reply carries the new total, not the gain, so the gain is the difference from what the
    // account holds: 1200 held and a total of 1500 make 300. The held amount must be read before
    // updateSeverPoint overwrites it, or the gain would come out as 0.
    const int64_t total = JsonDecode::memberLong(data, "BlkCo");
    const int64_t held = user.playerPoint(MoneyType::BlkCo);
    guilds.getBlackCoin = int32_t(std::clamp<int64_t>(total - held, INT32_MIN, INT32_MAX));
    user.updateSeverPoint(MoneyType::BlkCo, total);
    // Guild points need no subtraction, as the reply brings the gain and the new total as separate
    // members.
    guilds.getGuildPoint = JsonDecode::memberInt(data, "GetGudP");
    guilds.myGuildData->update_GuildPoint(JsonDecode::memberInt(data, "totGudP"));
    // Opened last, once the gains and totals above have been stored.
    UIManager::instance().addUIMenu(UI_InfoType::Result_GuildBattle);
}

// On this path no gains are stored and no result screen is opened: the battle is released and the
// game goes straight to EndGame.
void BattleManager::receive_BldResultCode(const JsonValue& /*data*/) {
    set_BattleState(S::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}
