#pragma once
// Widgets the battle HUD places and drives whose own behaviour comes with later work: the hero bar
// and its icons, the two player panels, the guild buff icon and the icon of a monster still to
// enter. Until then each keeps what the HUD hands it (and the calls, in order, in `calls`), so the
// HUD's part can be seen working.
#include <cstdint>
#include <string>
#include <vector>

#include "data/rows/StageEventType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
}  // namespace tk
class ComponentController;
enum class TeamType : int32_t;

// The hero bar: one skill button per unit, and the left portraits with their tribe-debuff marks.
class HeroInfoObjUI : public eng::Component {
public:
    // The bar's units (one skill button each) in list order, and whether they take input.
    std::vector<ComponentController*> m_SkillBtnUnits;
    bool m_bInput = false;
    // Tribe-debuff mark of each left portrait, by list position (set in the layout or by the bar).
    std::vector<eng::Ref<eng::Object>> m_LeftDebuffMarks;
    ComponentController* m_SelectUnit = nullptr;

    void set_HeroIcon(const std::vector<ComponentController*>& units, bool input);
    void addIngameUnit(ComponentController* unit, bool input);
    void removeIcon();
    void init_SelectHero() { m_SelectUnit = nullptr; calls.emplace_back("init_SelectHero"); }
    void set_selectHero(ComponentController* unit) { m_SelectUnit = unit; calls.emplace_back("set_selectHero"); }
    bool hasButton(const ComponentController* unit) const;
    void update_Hp(float hp, ComponentController* unit);
    void set_SkillCondiFailActive(bool on, ComponentController* unit);
    void set_KillCount(ComponentController* unit, int32_t count);
    void set_UnitDie(ComponentController* unit);
    void skillCoolTimeEvent(ComponentController* unit);
    // Where the unit's skill button stands (the bar's own place while it has none).
    eng::Vector3 get_UnitIconPos(ComponentController* unit) const;
    void set_DamageRank(int32_t raidIndex, int32_t rank, float damagePer);

    struct HpShown {
        ComponentController* unit;
        float hp;
    };
    std::vector<HpShown> hpShown;
    struct Flag {
        ComponentController* unit;
        bool on;
    };
    std::vector<Flag> skillBlocked;
    struct Count {
        ComponentController* unit;
        int32_t count;
    };
    std::vector<Count> killCounts;
    std::vector<ComponentController*> dead;
    std::vector<std::string> calls;
};

// One player's panel of the two-sided modes.
class PvPPlayerInfo : public eng::Component {
public:
    // Who the panel shows: the record's source, the player's name (may be empty) and the side.
    void set_PlayerInfo(std::string source, std::string nick, TeamType team);
    void update_Hp(ComponentController* unit);
    void set_RankBattle15RoundResult(int32_t round, bool won);
    void Release() { ++releases; }

    std::string source, nick;
    int32_t team = -1;
    std::vector<ComponentController*> hpUpdates;
    struct RoundResult {
        int32_t round;
        bool won;
    };
    std::vector<RoundResult> roundResults;
    int releases = 0;
};

// A guild buff of the battle: its icon sprite "GuildBuff_{type}" and its value.
class InGameGuildBuffIcon : public eng::Component {
public:
    void set_BuffIcon(StageEventType type, float value);
    StageEventType type = StageEventType::None;
    float value = 0.f;
};

// The portrait of a monster still to enter the round.
class InGameBackupUnitIconObj : public eng::Component {
public:
    void set_UnitIcon(int32_t tableID, int32_t upgrade);
    void Release() { ++releases; }
    int32_t m_nTableID = 0;
    int32_t m_nUpgrade = 0;
    int releases = 0;
};
