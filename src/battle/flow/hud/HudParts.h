#pragma once
// Widgets the battle HUD places and drives whose own behaviour comes with later work: the two
// player panels, the guild buff icon and the three-lane revival countdown. Until then each keeps
// what the HUD hands it, so the HUD's part can be seen working.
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

// The countdown over a fallen hero's skill button in the three-lane battle. It keeps the unit and
// the seconds it was started with; the countdown itself comes with the PvP panels.
class PvpRevivalIcon : public eng::Component {
public:
    static constexpr const char* kLayoutPath = "UI_RH/InGameUI/PvpRevivalIcon";
    void setUnit(ComponentController* pCon, float nCool) {
        m_pCon = pCon;
        m_nRevivalCool = nCool;
    }
    eng::Ref<tk::TextMesh> m_timeText;
    float m_nRevivalCool = 0.f;
    float m_nUpdate = 0.f;
    ComponentController* m_pCon = nullptr;
};
