#pragma once
// The battle HUD facade, placed in the screen manager's layout. It holds the in-game root under
// which the battle's named roots live, and records what the battle units ask of it until the HUD
// comes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
class ComponentController;

class GameUIControl : public eng::Component {
public:
    // Parent of the battle's named roots; made again under the HUD when it is gone.
    eng::Ref<eng::Object> m_InGameObj;

    // The named child of the in-game root, made the first time.
    eng::Object* addInGameObj(const std::string& name);

    void removeUnitIcon() { ++m_removeCount; }
    int removeCount() const { return m_removeCount; }

    // ---- recorded until the HUD lands ----
    struct HpUpdate {
        ComponentController* unit;
        int32_t hp;
    };
    // The unit's HP on the HUD.
    void update_Hp(ComponentController* unit, int32_t hp) { hpUpdates.push_back({unit, hp}); }
    struct SelectHero {
        bool bHero;
        ComponentController* unit;
    };
    void set_selectHero(bool bHero, ComponentController* unit) { selectHeroes.push_back({bHero, unit}); }
    void set_TimeTowerDebuff() { ++timeTowerDebuffs; }
    // The time bonus of the guild battle and the world boss battle, in percent.
    void set_GuildBattleAtkUp(int32_t per) { guildBattleAtkUps.push_back(per); }
    std::vector<int32_t> guildBattleAtkUps;
    // The skill-camera button: ignored once the battle has a result; else the close-up switch flips
    // and is saved under "SkillCameraKey" (1 off, 0 on).
    void TouchSkillEffectOnBtn();
    std::vector<HpUpdate> hpUpdates;
    std::vector<SelectHero> selectHeroes;
    int timeTowerDebuffs = 0;

private:
    int m_removeCount = 0;
};
