#pragma once
// The battle HUD facade, placed in the screen manager's layout. Battle code never holds the HUD
// screen: the screen registers itself here when it is made, and every battle, mode and unit
// operation that changes the HUD comes here and is forwarded to the registered screen. The facade
// also owns the named roots under which the battle's units are placed, and the portrait of the
// monster under the player's finger.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
class ComponentController;
class InGameUI;
class Unit_IconObj;
class WaveMonData;
enum class BattleRound : int32_t;

class GameUIControl : public eng::Component {
public:
    // ---- fields ----
    // Parent of the battle's named roots; made again under the facade when it is gone.
    eng::Ref<eng::Object> m_InGameObj;
    std::map<std::string, eng::Ref<eng::Object>, std::less<>> m_inGameObjList;
    eng::Ref<eng::Object> m_inGameUITrans;
    eng::Vector3 m_baseUIPos;
    // Parent of the selected-monster portrait.
    eng::Ref<eng::Object> m_pUnitIconTrans;
    eng::Ref<Unit_IconObj> m_monSelect;
    int32_t m_nSelMonID = 0;

    // The registered HUD screen while it lives, else none.
    InGameUI* inGameUI() const;

    // ---- registration and the portrait ----
    void set_InGameUI(InGameUI* ui);
    void makeUnitIcon();
    void removeUnitIcon();
    void set_selectMonster(bool show, ComponentController* unit);

    // The named child of the in-game root, made the first time.
    eng::Object* addInGameObj(const std::string& name);

    // ---- forwards ----
    void init_InGameUI();
    void reset_RankBattle15();
    // Hide: the HUD stands one and a half screens to the left of where it registered; show: it
    // springs back to its place in 1 s.
    void hide_InGameUI(bool hide);
    void reset_CtBossGameUI();
    void add_InGameUI(int32_t index, ComponentController* unit);
    void set_RoundStart();
    void remove_RoundMon(BattleRound round);
    void set_WavePerText(int32_t per);
    void init_EnterMonIcon();
    void set_EnterMonIcon(const WaveMonData& wave);
    void remove_EnterMonIcon(const WaveMonData& wave);
    void update_Hp(float hp, ComponentController* unit);
    void set_RoundResult(int32_t round, bool playerWon);
    void set_SkillCondiFailActive(bool on, ComponentController* unit);
    void set_selectHero(bool selected, ComponentController* unit);
    void skillCoolTimeEvent(ComponentController* unit);
    eng::Vector3 get_UnitIconPos(ComponentController* unit) const;
    void getItemEffect(MoneyType type);
    eng::Vector3 get_ItemIconPos(MoneyType type) const;
    void set_ItemText(MoneyType type, int64_t num);
    void set_ActiveNextBtn(bool on);
    void set_TimeTowerDebuff();
    void set_GuildBattleUnitDie(ComponentController* dead, ComponentController* replacement, bool hero);
    void set_GuildBattleKillInfo(ComponentController* dead, ComponentController* attacker);
    // The time bonus of the guild battle and the world boss battle, in percent.
    void set_GuildBattleAtkUp(int32_t per);
    void set_DamageRank(int32_t raidIndex, int32_t rank, float damagePer);

    // The skill-camera switch: the HUD's button when a HUD is registered; without one the switch
    // flips and is saved the same way (ignored once the battle has a result).
    void TouchSkillEffectOnBtn();

    int removeCount() const { return m_removeCount; }

private:
    eng::Ref<InGameUI> m_InGameUI;
    int m_removeCount = 0;
};
