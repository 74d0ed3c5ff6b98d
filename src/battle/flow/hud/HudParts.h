#pragma once
// Widgets the battle HUD places and drives: the two player panels with their waiting heroes, the
// guild buff icon, the three-lane revival countdown and the fifteen-unit round banner.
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
class ProgressBar;
class Sprite;
class TextMesh;
}  // namespace tk
class ComponentController;
class RankBattle15_UserData;
class RankUserData;
class TextReSize;
class UnitData;
class Unit_IconObj;
class User_IconObj;
enum class TeamType : int32_t;

// One waiting hero of a three-lane panel: its icon and the seconds left until it enters.
class PvpWaitUnitControl : public eng::Component {
public:
    // Drops the old icon; with a hero, a new icon of it and the second it enters at, else the time
    // text hidden.
    void setUnit(const UnitData* pUnit, int32_t nSec);
    // Shows the seconds left at `runTime` seconds into the round, never below 0.
    void setTime(int32_t runTime);
    void release();

    eng::Ref<tk::TextMesh> m_timeText;
    eng::Ref<Unit_IconObj> m_unitIcon;
    int32_t m_time = -1;
    int32_t m_nSec = 0;
};

// One player's panel of the two-sided modes: icon, name and one HP bar for the side's own units;
// the round markers of the fifteen-unit battle and the waiting heroes of the three-lane battle.
class PvPPlayerInfo : public eng::Component {
public:
    static constexpr int kRounds = 3;
    static constexpr int kWaitSlots = 2;
    static constexpr float kSlideTime = 0.5f;

    void Awake() override;
    void Update() override;

    // The name and icon given; the bar at the side's current HP share.
    void setPlayer(std::string nick, TeamType team, int32_t repMonIdx, int32_t nFrmIdx);
    // A ranking record; the bar full.
    void setPlayer(const RankUserData& user, TeamType team);
    // A fifteen-unit arena record; the bar full.
    void setPlayer(const RankBattle15_UserData& user, TeamType team);
    // The rebirth duel: both sides show the rebirth hero; the bar full.
    void set_RebirthUnit(std::string nick, TeamType team, int32_t monIdx);
    // The three-lane battle: the side's main tower alone counts, full; the side's heroes after the
    // first wait in the slots, entering every NEXT_ThreeBattleUnitTime seconds.
    void setThreeBattlePlayer(const RankUserData& user, TeamType team);

    void Load_Asset(int32_t nMonIdx, int32_t nFrmIdx);
    // A unit of the side changed HP: the bar eases to the side's new share.
    void update_Hp();
    void set_RankBattle15RoundResult(int32_t round, bool bWin);
    void Release();

    // The side's units that count: only those owned by the player.
    std::vector<ComponentController*> teamUnits() const;
    float gaugeValue() const;

    eng::Ref<eng::Object> m_UserIconTrans;
    eng::Ref<TextReSize> m_userName;
    eng::Ref<tk::ProgressBar> m_hpGauge;
    std::vector<eng::Ref<tk::Sprite>> m_RankBattle15Result;
    std::vector<eng::Ref<PvpWaitUnitControl>> m_pWaitUnitList;
    float m_nMaxHp = 0.f, m_nNowHp = 0.f;
    float m_nGauge = 1.f;
    float m_nUpdateTime = -1.f;
    eng::Ref<User_IconObj> m_pUserIcon;
    TeamType m_teamType{};
    int32_t m_teamUnitCnt = 0, m_nNowUnitCnt = 0;
    int32_t m_nRuntime = 0;
    // Only the side's main tower counts (three-lane battle).
    bool m_bTowerOnly = false;

private:
    void Bind();
    // Name, side and icon; the side's HP totals summed.
    void setup(std::string nick, TeamType team, int32_t monIdx, int32_t frmIdx, bool full);
    void updateWaitUnits();
    bool m_bBound = false;
};

// A guild buff of the battle: its icon sprite "GuildBuff_{type}" and its value.
class InGameGuildBuffIcon : public eng::Component {
public:
    void set_BuffIcon(StageEventType type, float value);
    StageEventType type = StageEventType::None;
    float value = 0.f;
};

// The countdown over a fallen hero's skill button in the three-lane battle: whole seconds left,
// refreshed every 0.2 s while the battle runs; gone at 0 or once its unit is gone or alive again.
class PvpRevivalIcon : public eng::Component {
public:
    static constexpr const char* kLayoutPath = "UI_RH/InGameUI/PvpRevivalIcon";
    static constexpr float kRefresh = 0.2f;
    void setUnit(ComponentController* pCon, float nCool) {
        m_pCon = pCon;
        m_nRevivalCool = nCool;
    }
    void Update() override;
    eng::Ref<tk::TextMesh> m_timeText;
    float m_nRevivalCool = 0.f;
    float m_nUpdate = 0.f;
    ComponentController* m_pCon = nullptr;
};

// The banner at the start of each round of the fifteen-unit battle: "ROUND_<n>" with the start
// sound, gone after two seconds.
class RankBattle15CountUI : public eng::Component {
public:
    static constexpr const char* kLayoutPath = "UI_RH/InGameUI/RankBattle15CountUI";
    static constexpr const char* effectName = "Effect/UI/ROUND_{0}";
    static constexpr float kLifeTime = 2.f;

    void Start() override;
    void Update() override;

    int32_t m_nRound = 1;
    eng::Ref<eng::Object> m_StartEffect;
    float m_fRunTime = 0.f;
};
