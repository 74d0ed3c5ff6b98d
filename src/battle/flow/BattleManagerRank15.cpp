// The fifteen-unit arena's three rounds: the rival's party of each round, a round's end with its
// stamp and result, and the change to the next round with both teams made anew.
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/RankBattle15Teams.h"
#include "battle/flow/fx/EffectParts.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/skills/SkillManager.h"
#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "engine/Object.h"
#include "player/records/RankBattle15Data.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GuildBuffData.h"
#include "player/records/TeamSkillTree.h"
#include "social/guild/GuildManager.h"
#include "ui/UIManager.h"

using S = BattleState;

namespace {
GameUIControl* Hud() { return UIManager::instance().GameUiCont(); }
constexpr const char* kChangeEffect = "Effect/Etc/GuildBattleChange";
}  // namespace

void makeRankBattle15Enemy(BattleManager& bm) {
    // The middle row of the enemy area, in order of creation.
    static constexpr int32_t kEnemySlots[] = {6, 7, 8, 9, 10};
    int32_t& m_nEnemyTeamCount = bm.m_nEnemyTeamCount;
    m_nEnemyTeamCount = 0;
    const int32_t round = int32_t(bm.m_RankBattle15Round);
    RankBattle15_UserData* rival = BattleModes::current().rank15Record(true);
    const Battle15PartyData* party = rival ? rival->party(round) : nullptr;
    if (!party) {
        platform::Log::Warning("makeRankBattle15Enemy: the rival has no party for round " + std::to_string(round + 1) +
                               "; no enemy is made");
        return;
    }
    CastleManager& castle = CastleManager::instance();
    UnitManager& units = UnitManager::instance();
    const eng::Vector3 target = castle.getHeroStartPos(BattleRound::Round1, 1);
    std::vector<const UnitData*> team(party->unitLIst().begin(), party->unitLIst().end());
    UserMain::instance().setPartyCombieData(team);
    const GuildBuffData guildBuff(GuildManager::instance().enemyGuildData.get(), true);
    for (UnitData* unit : party->unitLIst()) {
        if (!unit) continue;
        if (size_t(m_nEnemyTeamCount) >= std::size(kEnemySlots)) {
            platform::Log::Warning("makeRankBattle15Enemy: the round's party has more units than enemy slots; the rest stay out");
            break;
        }
        const int32_t slot = kEnemySlots[m_nEnemyTeamCount];
        unit->reset_AlchemyOptionList(rival->get_UnitAlchemyOptionList(unit->unitTableID()));
        unit->reset_UnitData(false, true, true, TribeType::None, &guildBuff, rival->teamSkillTree().get(), false);
        ComponentController* made =
            units.make_MonUnit(unit, castle.getMonsterStartPos(BattleRound::Round1, slot), target, slot, false, false);
        if (!made) continue;
        made->set_AIState(AIState::IDLE, made->get_Pos());
        ++m_nEnemyTeamCount;
    }
}

void BattleManager::set_RankBattleRoundEnd() {
    m_fRankBattle15ResultRunTime = 0.f;
    const int32_t round = int32_t(m_RankBattle15Round);
    const bool won = m_BattleResult == BattleResult::Win;
    GameUIControl* hud = Hud();
    if (hud) hud->set_RoundResult(round, won);
    InGameUI* screen = hud ? hud->inGameUI() : nullptr;
    if (eng::Object* old = m_ResultObj.get()) eng::Object::Destroy(old);
    m_ResultObj = eng::Ref<eng::Object>(BattleModes::current().rank15RoundEnded(round, won, screen ? screen->object() : nullptr));
}

void BattleManager::set_RankBattle15NextRound() {
    m_RankBattle15Round = RankBattle15Round(int32_t(m_RankBattle15Round) + 1);
    // Skills in flight hold their caster and targets: they go before the units do.
    SkillManager::instance().remove_SkillList();
    // The HUD lets go of the round's units before they are destroyed.
    GameUIControl* hud = Hud();
    if (hud) hud->reset_RankBattle15();
    UnitManager& units = UnitManager::instance();
    EffectManager& effects = EffectManager::instance();
    for (const UnitManager::UnitList* list : {&units.heroUnitList, &units.monUnitList})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (*it && (*it)->check_UnitLive()) effects.addOneShotEffect(kChangeEffect, nullptr, (*it)->get_Pos(), false);
    // A kill's orb still flying to its killer charges nobody once the round's units are gone.
    if (eng::Object* root = effects.object()) {
        std::vector<SkillCoollTimeSoulControl*> orbs;
        for (int i = 0; i < root->childCount(); ++i)
            if (auto* orb = root->GetChild(i)->GetComponent<SkillCoollTimeSoulControl>(); orb && orb->m_pCon) orbs.push_back(orb);
        for (SkillCoollTimeSoulControl* orb : orbs) orb->Release();
    }
    // Every unit of both sides goes, the heroes back to their own stats.
    units.release_Unit();
    make_HeroTeam(BattleRound::Start);
    makeRankBattle15Enemy(*this);
    m_BattleResult = BattleResult::None;
    m_fRoundPlayTime = float(DefineClass::MAX_RANKBATTLE15TIME);
    if (hud) {
        hud->init_InGameUI();
        hud->set_RoundStart();
    }
    SoundManager::instance().PlayBgm(SoundIndex::BGM_PVP);
    set_BattleState(S::RankBattle15);
}
