/*
 * Stages a small battle that shows one skill in action, with a text panel, a play button and a
 * back button. BringIn loads the map, models and effects, and Update then steps through the
 * states: loading, Init with the units in place, Play, an optional Play2, and EndWait, after which
 * the play button returns for another run. Back sets Release, which closes the screen, and
 * backPopUp then clears the battle. The battle managers are shared singletons, so whatever an
 * opening loads into them has to be undone in releaseView. Units are owned by UnitManager; the
 * screen keeps their data records and borrowed pointers.
 */
#include "screens/heroes/UI_UnitSkillView.h"

#include <cmath>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/skills/SkillComponent.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/AIState.h"
#include "battle/units/AntiMagicComponent.h"
#include "battle/units/BattleState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/ComponentType.h"
#include "battle/units/DataComponent.h"
#include "battle/units/StatusEnums.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/rows/StatType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/Unit_SkillObj.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

using C = SkillCommandType;

// Heroes and enemies of the preview other than the hero itself stand at level 1, evolution 1.
std::unique_ptr<UnitData> Record(int32_t tableID, int32_t evolution, int32_t level) {
    // The records are made for the preview and do not come from the player's account, so nothing
    // done to them touches the real hero.
    return std::make_unique<UnitData>(tableID, evolution, level, 0, 1, nullptr, 0, 0, 0, nullptr);
}

}  // namespace

// Picks a hero level one above the level that opens the skill's slot, so an opening level of 10
// gives 11. A skill id is the hero's table id times 16 plus a number, so 1603 >> 4 is hero 100. An
// unknown hero or slot falls back to level 1.
int32_t UI_UnitSkillView::PreviewLevel(int32_t skillID) {
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(skillID >> 4);
    const int32_t slot = row ? row->getSkSlotIdx(skillID) : -1;
    if (slot < 0 || size_t(slot) >= DefineClass::SKILL_OPEN_LV.size()) return 1;
    return DefineClass::SKILL_OPEN_LV[size_t(slot)] + 1;
}

// Looks the nodes up once, before the buttons are wired and before set_UI writes to them.
void UI_UnitSkillView::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_SkillIcon = ui::Optional<tk::Sprite>(r, "m_SkillIcon");
    m_skName = ui::Optional<tk::TextMesh>(r, "m_skName");
    m_ScrollArea = ui::Optional<tk::ScrollArea>(r, "m_ScrollArea");
    m_skInfo = ui::Optional<TextLabel>(r, "m_ScrollArea/Content/m_skInfo");
    m_skInfoBack = ui::Optional<tk::SlicedSprite>(r, "m_skInfoBack");
    m_btnPlay = ui::Optional<tk::TouchItem>(r, "m_btnPlay");
    m_btnBack = ui::Optional<tk::TouchItem>(r, "m_btnBack");
}

void UI_UnitSkillView::BringIn() {
    UIBase::BringIn();
    Bind();
    // The buttons are wired on the first opening only, while the rest of BringIn runs on each one.
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(m_btnPlay, this, &UI_UnitSkillView::TouchPlayBtn);
        ui::Bind(m_btnBack, this, &UI_UnitSkillView::TouchBackBtn);
    }
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(true);
    ui.hide_BotBtn(true);
    // The loading cover stays up until the units stand in Init, or until Abandon takes it down.
    ui.showLoading(true);
    const Args* args = openArgs<Args>();
    // Opening without arguments looks up skill 0, which is abandoned like any other id that lacks
    // a row or a preview entry. The text is shown for skill level 1.
    initUnitSkillView(args ? args->skill : 0, 1);
}

// Reverses what BringIn did to the surrounding interface and closes the screen. m_bStarted is
// still false here, so backPopUp skips releaseView, and the screen below has to be brought back in
// this method.
void UI_UnitSkillView::Abandon(const std::string& why) {
    platform::Log::Warning("skill preview: " + why);
    UIManager& ui = UIManager::instance();
    ui.loadingCancle();
    ui.showLoading(false);
    ui.hide_TopUI(false);
    ui.hide_BotBtn(false);
    m_sta = SkillViewSta::Release;
    // Set before release_UI, so neither Update nor a late icon callback acts on the closed screen.
    m_bReleased = true;  // nothing of the battle was started
    ui.release_UI();
    ui.BringIn_UI();
}

void UI_UnitSkillView::initUnitSkillView(int32_t skillID, int32_t skillLevel) {
    m_nSkillID = skillID;
    const TableDataManager& tables = TableDataManager::instance();
    m_pSkillTable = tables.get_SkillTableData(skillID);
    m_pSkillViewData = m_pSkillTable ? m_pSkillTable->getSkillViewData() : nullptr;
    // Both rows are required, and they are checked before anything is loaded, so leaving here
    // needs no battle cleanup.
    if (!m_pSkillTable || !m_pSkillViewData) {
        Abandon(std::string(m_pSkillTable ? "no preview entry" : "no skill row") + " for skill " + std::to_string(skillID));
        return;
    }
    m_sta = SkillViewSta::LoadRes;
    // From this point on closing has something to undo, so the flag goes up before the icon, map
    // and models are requested.
    m_bStarted = true;
    set_UI(skillLevel);
    CastleManager::instance().LoadMap(kMapID);
    UnitPoolManager& pool = UnitPoolManager::instance();
    pool.init_UnitAsset();

    // The skill id carries its hero: dropping the low four bits leaves the hero's table id.
    m_nUnitTableID = skillID >> 4;
    const UnitData* selected = GameData::SelectedUnit;
    const UnitTableData* row = tables.get_UnitTable(m_nUnitTableID);
    // Every model is the row's asset id plus the skin; only the selected hero wears one.
    const int32_t skin = selected && selected->unitTableID() == m_nUnitTableID ? selected->useSkinNo() : 0;
    // Without a table row the asset id is derived from the table id: hero 100 gives 1000, and skin
    // 2 would make it 1002.
    m_nUnitAssetID = (row ? row->assetID : m_nUnitTableID * 10) + skin;
    // One pool for the previewed hero and one for the model that the second hero and the enemies
    // share. Update makes no unit before the pool reports that loading is complete.
    pool.makePool(m_nUnitAssetID);
    pool.makePool(monAssetID);
    pool.loadUnitAsset();
    EffectManager::instance().load_InGameEffect();

    // The skill that is cast can differ from the one described. The first three types below run
    // the hero's skill number 1, and Sub_Add runs the skill it refers to: for hero 100, 1601 in
    // the first case and 1603 with a reference of 3. Other types run themselves.
    m_nRunSkillID = skillID;
    switch (m_pSkillTable->mainType) {
        case SkillMainType::AddType:
        case SkillMainType::Main_Together:
        case SkillMainType::Main_SkillUp: m_nRunSkillID = m_nUnitTableID * 16 + 1; break;
        case SkillMainType::Sub_Add:
            m_nRunSkillID = m_nUnitTableID * 16 + m_pSkillTable->mainRefValue;
            platform::Log::Info("Sub_Add RunSkillID:" + std::to_string(m_nRunSkillID));
            break;
        default: break;
    }
}

void UI_UnitSkillView::set_UI(int32_t skillLevel) {
    if (!m_pSkillTable) return;
    // The returned name is kept because releaseView needs it to give the icon back.
    m_sIconAssetName = AssetManager::instance().LoadSkillTex(m_nSkillID, ui::Reply(this, &UI_UnitSkillView::skillTextureCompDel));
    if (tk::TextMesh* name = m_skName.get())
        name->setText(TextData::FormatText(TextData::StatInfoText[2], m_pSkillTable->skillName, skillLevel));
    const UnitData* selected = GameData::SelectedUnit;
    // For the selected hero the table row comes from the player's own record, for any other hero
    // from the tables.
    const UnitTableData* row = selected && selected->unitTableID() == (m_nSkillID >> 4)
                                   ? selected->unitTableData()
                                   : TableDataManager::instance().get_UnitTable(m_nSkillID >> 4);
    const int32_t slot = row ? row->getSkSlotIdx(m_nSkillID) : 0;
    if (TextLabel* info = m_skInfo.get()) {
        info->setText(m_pSkillTable->get_InfoText(skillLevel, slot, skillLevel));
        // Measured after setText, because the wrapped text decides the height; 60 is added to it.
        if (tk::ScrollArea* s = m_ScrollArea.get()) s->contentHeight = info->GetHeightSize() + 55.f + 5.f;
    }
}

void UI_UnitSkillView::skillTextureCompDel(const std::string& name) {
    // The icon may finish loading after the screen has closed.
    if (m_bReleased) return;
    ShowSkillTexture(m_SkillIcon.get(), name, {1.35f, 1.35f, 0.f});
}

void UI_UnitSkillView::Update() {
    if (m_bReleased) return;
    switch (m_sta) {
        case SkillViewSta::LoadRes:
            // Map and models load independently, so both must be ready before units are placed on
            // the map.
            if (CastleManager::instance().isMapInfo() && UnitPoolManager::instance().loadComplete())
                setViewState(SkillViewSta::Init);
            break;
        case SkillViewSta::Play:
            UpdateBattle();
            // The units are advanced first, then the hero is checked: the moment it leaves the
            // SKILL state, the cast is over.
            if (m_pUnitCon && m_pUnitCon->get_AIState() != AIState::SKILL) {
                const int32_t type = m_pSkillViewData ? m_pSkillViewData->type : 0;
                // Only types 1 and 2 have a second phase; any other type ends like type 0.
                setViewState(type == 1 || type == 2 ? SkillViewSta::Play2 : SkillViewSta::EndWait);
            }
            break;
        case SkillViewSta::Play2:
            UpdateBattle();
            // The watched unit was chosen on entry to Play2, the hero for type 1 and the last
            // enemy for type 2. Its return to IDLE ends the phase.
            if (m_pPlay2CheckCon && m_pPlay2CheckCon->get_AIState() == AIState::IDLE) {
                m_nEndWaitTime = kEndWait;
                m_sta = SkillViewSta::EndWait;
            }
            break;
        case SkillViewSta::EndWait:
            UpdateBattle();
            // The units keep moving during the wait. The button is shown once, in the frame where
            // the countdown passes zero; later frames find the timer at or below zero and skip
            // this.
            if (m_nEndWaitTime > 0.f) {
                m_nEndWaitTime -= eng::Engine::instance().deltaTime();
                if (m_nEndWaitTime <= 0.f) Show(m_btnPlay, true);
            }
            break;
        case SkillViewSta::Release: {
            // Makes this case run a single time, since Update returns at the top from now on.
            m_bReleased = true;
            UIManager::instance().release_UI();
            TutoManager& tuto = TutoManager::instance();
            if (tuto.IsPlay()) {
                // Copied before TutoEnd, so the check for a follow-up does not depend on what
                // ending the tutorial does to the stored key.
                const std::string key = tuto.TutoKey;
                tuto.TutoEnd();
                if (!key.empty()) tuto.TutoStoryStartCheck(key);
            }
            break;
        }
        // Nothing moves here; the screen waits for the play button.
        case SkillViewSta::Init: break;
    }
}

// Does the entry work of a state and stores the state last, so code called from here still sees
// the old one.
void UI_UnitSkillView::setViewState(SkillViewSta sta) {
    switch (sta) {
        case SkillViewSta::Init: {
            if (CameraManager* camera = CameraManager::instance())
                camera->initBattle(CastleManager::instance().MapCameraTrans(GameData::MapCameraTransNo));
            // The units are made while the loading cover is still up, and it is lifted afterwards.
            UnitMake();
            UIManager& ui = UIManager::instance();
            ui.loadingCancle();
            ui.showLoading(false);
            break;
        }
        // Puts the units back at their starting places before each run, the first one included.
        case SkillViewSta::Play: initUnitPos(); break;
        case SkillViewSta::Play2: {
            const int32_t type = m_pSkillViewData ? m_pSkillViewData->type : 0;
            UnitManager& units = UnitManager::instance();
            // Type 1 follows the skill with a normal attack by the hero, type 2 with normal
            // attacks by the enemies.
            if (type == 1 && m_pUnitCon) {
                m_pUnitCon->set_NormalAttack();
                m_pPlay2CheckCon = m_pUnitCon;
            } else if (type == 2) {
                const bool traite = m_pSkillTable && m_pSkillTable->cmdType == C::Traite;
                auto& enemies = units.monUnitList;
                for (size_t i = 0; i < enemies.size(); ++i) {
                    ComponentController* enemy = enemies[i].get();
                    // For a Traite skill the first enemy turns on the second, provided there are
                    // two. With three enemies, number 0 attacks number 1, while 1 and 2 attack the
                    // hero.
                    ComponentController* target = traite && i == 0 && enemies.size() > 1 ? enemies[1].get() : m_pUnitCon;
                    enemy->set_Target(target, true);
                    enemy->set_NormalAttack();
                }
                // The last enemy stands for the whole group when the end of the phase is checked.
                if (!enemies.empty()) m_pPlay2CheckCon = enemies.back().get();
            }
            break;
        }
        case SkillViewSta::EndWait: m_nEndWaitTime = kEndWait; break;
        default: break;
    }
    m_sta = sta;
}

// Returns a borrowed pointer, or null when the model is missing or the unit fails to initialise.
// The data record is passed as a raw pointer, so the caller keeps it in m_unitRecords for as long
// as the unit lives.
ComponentController* UI_UnitSkillView::makeUnit(int32_t assetID, TeamType team, UnitData* data, const eng::Vector3& pos,
                                                 const eng::Vector3& targetPos) {
    eng::Object* model = UnitPoolManager::instance().getUnit(assetID);
    if (!model) {
        platform::Log::Warning("skill preview: no model " + std::to_string(assetID));
        return nullptr;
    }
    // Four bones per vertex give smoother skinning at a higher cost, so low mode keeps the model's
    // own setting.
    if (!Main::instance().isLowModeOption())
        for (eng::SkinnedMeshRenderer* mesh : model->GetComponentsInChildren<eng::SkinnedMeshRenderer>(true))
            mesh->quality = eng::SkinQuality::Bone4;
    auto made = std::make_unique<ComponentController>();
    made->makeUIUnit(true, model, team, data, pos, targetPos);
    if (!made->bInit()) return nullptr;
    // Ownership moves into the team's list here, and the pointer stays valid until UnitManager
    // releases its units.
    ComponentController* unit = UnitManager::instance().listOf(team).emplace_back(std::move(made)).get();
    unit->set_AIState(AIState::IDLE);
    return unit;
}

void UI_UnitSkillView::UnitMake() {
    UnitManager& units = UnitManager::instance();
    // Units go before the records they were built from, and the borrowed pointers are cleared with
    // them.
    units.release_Unit();
    m_unitRecords.clear();
    m_pUnitCon = m_pPlay2CheckCon = nullptr;
    m_unitRecords.push_back(Record(m_nUnitTableID, 5, PreviewLevel(m_nSkillID)));
    m_pUnitCon = makeUnit(m_nUnitAssetID, TeamType::Hero, m_unitRecords.back().get(), heroPos, enemyPos[0]);
    // Decided by the player's own copy of this hero, not by the preview record: a hero not owned
    // or never reborn skips the call.
    if (const UnitData* own = UserMain::instance().get_UnitData(m_nUnitTableID); own && own->rebirthCnt() > 0 && m_pUnitCon)
        UtilMain::set_Wing(m_pUnitCon->get_Obj(), false);
    // The second hero is created after the main one and so follows it in heroUnitList;
    // add_SkillCmdTypeAction relies on finding it at index 1.
    if (m_pSkillViewData && m_pSkillViewData->heroCnt > 1) {
        m_unitRecords.push_back(Record(m_nOtherUnitID, 1, 1));
        makeUnit(monAssetID, TeamType::Hero, m_unitRecords.back().get(), heroSubPos, enemyPos[0]);
    }
    const int enemies = m_pSkillViewData ? m_pSkillViewData->enemyCnt : 1;
    // The count from the table is capped by the number of prepared positions.
    for (int i = 0; i < enemies && i < int(enemyPos.size()); ++i) {
        // The shift is written into enemyPos itself, because initUnitPos places the enemies from
        // the same array on each run.
        if (m_nSkillID == kShiftedEnemySkill) enemyPos[size_t(i)].z += 10.f;
        m_unitRecords.push_back(Record(m_nOtherUnitID, 1, 1));
        makeUnit(monAssetID, TeamType::Monster, m_unitRecords.back().get(), enemyPos[size_t(i)], heroPos);
    }
    initUnitPos();
}

// Resets positions and targets, then prepares the battlefield for the skill. UnitMake calls it
// once for the opening scene and setViewState again for each run, so it must cope with units that
// have already fought.
void UI_UnitSkillView::initUnitPos() {
    BattleManager& battle = BattleManager::instance();
    battle.set_BattleState(BattleState::UIBattleInit);
    UnitManager& units = UnitManager::instance();
    ComponentController* hero = m_pUnitCon;
    if (!hero) return;
    hero->set_Pos(heroPos);
    auto& enemies = units.monUnitList;
    for (size_t i = 0; i < enemies.size() && i < enemyPos.size(); ++i) {
        enemies[i]->set_Pos(enemyPos[i]);
        enemies[i]->set_Target(hero, true);
    }
    const SkillTableData* cast = TableDataManager::instance().get_SkillTableData(m_nRunSkillID);
    // Brings the two sides closer when the first enemy stands out of range. A FirstSkill cast
    // keeps the original distance; a missing skill row does not.
    if (!enemies.empty() && (!cast || cast->mainType != SkillMainType::FirstSkill)) {
        const eng::Vector3 h = hero->get_transform()->position();
        const eng::Vector3 e = enemies[0]->get_transform()->position();
        const float d = std::sqrt((h.x - e.x) * (h.x - e.x) + (h.y - e.y) * (h.y - e.y) + (h.z - e.z) * (h.z - e.z));
        const float r = hero->get_UnitData(StatType::Range);
        if (r < d) {
            // Both sides move by 0.4 of the excess, the hero up the z axis and the enemies down
            // it. With a distance of 20 along z and a range of 10 each side moves 4, leaving 12.
            // All enemies use the same shift, so their formation holds.
            const eng::Vector3 shift{0.f, 0.f, 0.4f * (d - r)};
            hero->set_Pos(h + shift);
            for (auto& enemy : enemies) {
                const eng::Vector3 p = enemy->get_transform()->position();
                enemy->set_Pos({p.x - shift.x, p.y - shift.y, p.z - shift.z});
            }
        }
    }
    if (SkillComponent* skills = hero->skillComponent()) {
        // Takes the hero part off the id, so 1603 becomes 3 for hero 100. Skills tied to that
        // number take effect together with the cast and therefore get their own preparation too.
        const int32_t ref = m_nRunSkillID - m_nUnitTableID * 16;
        for (const auto& [id, mainRef] : skills->subTogetherIdx())
            if (mainRef == ref)
                if (const SkillTableData* sub = TableDataManager::instance().get_SkillTableData(id))
                    add_SkillCmdTypeAction(hero, sub->cmdType, sub->skillDamage);
    }
    if (cast) add_SkillCmdTypeAction(hero, cast->cmdType, cast->skillDamage);
    battle.set_BattleState(BattleState::UIBattle);
    // Done after the units were moved, so the hero faces the enemy's final position.
    if (!enemies.empty()) {
        hero->set_Target(enemies[0].get(), true);
        hero->set_LookAtTarget(enemies[0]->get_transform()->position());
    }
    // A skill of this type is started here through a command of its own, with a list holding just
    // the one skill.
    if (cast && cast->mainType == SkillMainType::RoundStartBuff) {
        auto lines = std::make_shared<UnitSkillDataList>();
        lines->emplace_back(m_nRunSkillID, 1);
        const AttackData* normal = nullptr;
        if (SkillComponent* skills = hero->skillComponent(); skills && skills->m_pUnitAtkData)
            normal = skills->m_pUnitAtkData->getNorAtkData();
        // Held in a member because the skill manager is given only a raw pointer. Each run
        // replaces it, and releaseView drops it.
        m_roundStartCmd = std::make_shared<UnitSkillCmdData>(hero, lines, normal, false, false, 0);
        m_roundStartCmd->m_bHeroSkill = hero->get_TeamType() == TeamType::Hero;
        SkillManager::instance().runRoundStartBuffSkill(m_roundStartCmd.get());
    }
}

// Creates the situation in which a command has something to act on: wounded heroes, a fallen ally,
// buffed or shielded enemies. Types not listed need no preparation.
void UI_UnitSkillView::add_SkillCmdTypeAction(ComponentController* target, SkillCommandType cmdType, int32_t skillDamage) {
    (void)target;
    UnitManager& units = UnitManager::instance();
    // Null when the preview has a single hero; the cases that use it check for that.
    ComponentController* second = units.heroUnitList.size() >= 2 ? units.heroUnitList[1].get() : nullptr;
    switch (cmdType) {
        case C::Unbeatable_Shild:
        case C::AntiMagic_Shild:
        case C::Heal:
        case C::Dot_Heal:
        case C::TargetHpPerHeal:
        case C::ChainHeal:
        case C::Buff_Atk_Unbeatable_Shild: setUnitHpLow(); break;
        case C::Revival:
        case C::Summon:
            // Reviving and summoning need a fallen ally, so the second hero's full health is taken
            // and it is put into the TombStone state.
            if (second) {
                if (DataComponent* data = second->dataComponent()) data->set_MinHp(data->MaxHp());
                second->set_AIState(AIState::TombStone);
            }
            break;
        case C::Dispel: {
            // Each enemy receives a buff for the skill to remove, with ids counting up from 1.
            int32_t id = 1;
            for (auto& enemy : units.monUnitList)
                enemy->add_Buff(id++, BuffSkillType::Buff_AdUp, BuffType::Buff, BuffStatType::Per, 10.f, 5.f);
            break;
        }
        case C::Clean:
        case C::Totem_Clean:
            // A cleansing skill finds wounded heroes only if it also has a damage value; the fear
            // on the second hero is what it removes.
            if (skillDamage > 0) setUnitHpLow();
            if (second) second->addMez(MezType::Fear, 10.f, nullptr);
            break;
        case C::Frozen_Removeshield:
        case C::RemoveShield:
            for (auto& enemy : units.monUnitList)
                enemy->add_ComponentInGame(std::make_unique<AntiMagicComponent>(enemy.get(), 5.f, false));
            break;
        default: break;
    }
}

// Passes set_MinHp the difference between current health and a fixed share of the maximum. With a
// maximum of 1000 and a share of 0.3, a full hero gives 700 and one already at 300 gives 0, so
// repeated calls do not drain further.
void UI_UnitSkillView::setUnitHpLow() {
    for (auto& hero : UnitManager::instance().heroUnitList) {
        DataComponent* data = hero->dataComponent();
        if (!data) continue;
        const int32_t low = int32_t(float(data->MaxHp()) * kLowHpShare);
        data->set_MinHp(data->get_UnitHpInt() - low);
        hero->Update_HpGauge();
    }
}

// Reinitialises both teams before a replay. The opening run skips it, as the units are then newly
// made.
void UI_UnitSkillView::initComponent() {
    UnitManager& units = UnitManager::instance();
    for (auto* list : {&units.heroUnitList, &units.monUnitList})
        for (auto& unit : *list) {
            unit->init_Component();
            unit->init_UIBattleUnit();
        }
}

// Called in Play, Play2 and EndWait only, so the units stand still in the other states. Heroes are
// advanced before monsters.
void UI_UnitSkillView::UpdateBattle() {
    UnitManager& units = UnitManager::instance();
    units.Update_Hero();
    units.Update_Monster();
}

void UI_UnitSkillView::TouchPlayBtn() {
    // A press counts only before the first run or after a finished one, so a running skill cannot
    // be started over.
    if (m_sta != SkillViewSta::Init && m_sta != SkillViewSta::EndWait) return;
    Show(m_btnPlay, false);
    // Comes before setViewState, whose initUnitPos then applies positions, health and buffs to the
    // reinitialised units.
    if (m_sta == SkillViewSta::EndWait) initComponent();
    setViewState(SkillViewSta::Play);
    // The cast starts after the state change, when positions and targets are set.
    if (m_pUnitCon) m_pUnitCon->run_UIBattleSkill(m_nRunSkillID);
    ++playCount;
}

// Only marks the state; the next Update does the closing. This works from any state, loading
// included.
void UI_UnitSkillView::TouchBackBtn() { m_sta = SkillViewSta::Release; }

void UI_UnitSkillView::backPopUp() {
    UIBase::backPopUp();
    // An abandoned opening started nothing and has brought the screen below back itself.
    if (m_bStarted) releaseView();
    // Cleared so that a second call does not tear the battle down again.
    m_bStarted = false;
}

void UI_UnitSkillView::releaseView() {
    if (CameraManager* camera = CameraManager::instance()) {
        camera->LookAtFinish();
        camera->cancleFocusing();
        camera->endBattle();
    }
    // Units are released before their records, the map and the model pools, since they were built
    // on all three.
    UnitManager::instance().release_Unit();
    m_unitRecords.clear();
    m_pUnitCon = m_pPlay2CheckCon = nullptr;
    m_roundStartCmd.reset();
    CastleManager::instance().releaseMap();
    UnitPoolManager::instance().releasePool();
    SoundManager::instance().stopAllLoopSound();
    EffectManager::instance().release_InGameEffect();
    SkillManager::instance().remove_SkillList();
    // The name is emptied afterwards, so the icon is given back once.
    if (!m_sIconAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sIconAssetName);
    m_sIconAssetName.clear();
    BattleManager::instance().set_BattleState(BattleState::Init);
    m_bReleased = true;
    // Comes last, so the screen below returns only after the shared managers have been cleared.
    UIManager::instance().BringIn_UI();
}

// ================================================================ layout

namespace {

using tk::Layouts;

// Builds the default node tree. Names and nesting must match the paths in Bind, such as
// m_ScrollArea/Content/m_skInfo, and the component is added at the end, when those nodes exist.
eng::Object* BuildView() {
    eng::Object* root = eng::Object::Create("UI_UnitSkillView");
    Layouts::SpriteNode(root, "m_SkillIcon", "", {-420.f, 200.f, -2.f}, 64, 64)->SetActive(false);
    Layouts::Label(root, "m_skName", {-300.f, 200.f, -2.f});
    eng::Object* back = Layouts::Node(root, "m_skInfoBack", {-330.f, 20.f, -1.f});
    back->AddComponent<tk::SlicedSprite>()->SetDimensions(320, 300);
    eng::Object* scroll = Layouts::Node(root, "m_ScrollArea", {-330.f, 20.f, -2.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 300.f;
    area->height = 280.f;
    eng::Object* content = Layouts::Node(scroll, "Content", {0.f, 120.f, 0.f});
    area->setContent(content);
    Layouts::Label(content, "m_skInfo", {-140.f, 0.f, 0.f})->AddComponent<TextLabel>()->maxWidth = 280;
    Layouts::Button(root, "m_btnPlay", {-330.f, -220.f, -2.f}, 180.f, 60.f, "ButtonText_Play");
    Layouts::Button(root, "m_btnBack", {440.f, 260.f, -2.f}, 80.f, 60.f, "Common_Back");
    root->AddComponent<UI_UnitSkillView>();
    return root;
}

}  // namespace

// Registered under the path that UIManager gives for this window type, so opening the window by
// type finds this layout.
void RegisterSkillViewLayout() { tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::Skill_InfoWindow), &BuildView); }
