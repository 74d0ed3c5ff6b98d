// The game modes' answers to the battle (battle/flow/BattleModes.h), put in place when the library
// is loaded. Each mode answers its own questions in its folder (<Mode>BattleAnswers); what crosses
// the modes, a hit's HP by the main state and a battle's end by its result state, is decided here.
#include "app/Main.h"
#include "battle/flow/BattleModes.h"
#include "battle/units/BattleState.h"
#include "modes/arena/ArenaBattleAnswers.h"
#include "modes/arena15/Arena15BattleAnswers.h"
#include "modes/free_company/FreeCompanyBattleAnswers.h"
#include "modes/league/LeagueBattleAnswers.h"
#include "modes/raid/RaidBattleAnswers.h"
#include "modes/realtime/ThreeLaneBattleAnswers.h"
#include "modes/rebirth/RebirthBattleAnswers.h"
#include "modes/relay/RelayBattleAnswers.h"
#include "modes/tap/TapBattleAnswers.h"
#include "modes/tower/TowerBattleAnswers.h"
#include "modes/world_boss/WorldBossBattleAnswers.h"

namespace {

class GameBattleModes final : public ThreeLaneBattleAnswers,
                              public RaidBattleAnswers,
                              public TowerBattleAnswers,
                              public ArenaBattleAnswers,
                              public Arena15BattleAnswers,
                              public RebirthBattleAnswers,
                              public RelayBattleAnswers,
                              public WorldBossBattleAnswers,
                              public FreeCompanyBattleAnswers,
                              public TapBattleAnswers,
                              public LeagueBattleAnswers {
public:
    HitHp hitHp(const ComponentController& target) const override {
        switch (Main::instance().mainState) {
            case MainState::RealRaid: return raidHitHp(target);
            case MainState::ThreeUserBattle: return threeLaneHitHp(target);
            default: return HitHp::Apply;
        }
    }

    // The raid's meters hear every hit on a monster; its fight's start clears them.
    void creditDamage(ComponentController& attacker, int32_t dealt) override { raidCreditDamage(attacker, dealt); }

    void endBattle(BattleState resultState, bool won) override {
        switch (resultState) {
            case BattleState::UserBattleResult: arenaBattleEnded(won); return;
            case BattleState::RebirthBattleResult: rebirthBattleEnded(won); return;
            case BattleState::RankBattle15Result: arena15BattleEnded(); return;
            case BattleState::ColosseumOfBloodBattleResult: leagueBattleEnded(won); return;
            case BattleState::ChallengeTowerBattleResult: towerBattleEnded(won); return;
            default: return;
        }
    }
};

GameBattleModes g_modes;
const bool kModesTaken = (BattleModes::Install(&g_modes), true);

}  // namespace
