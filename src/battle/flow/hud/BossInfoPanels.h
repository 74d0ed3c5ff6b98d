#pragma once
// The boss panels of the boss HUDs, each finding its boss by itself:
// - InGameBossInfoUI (in the boss HUD, 4): the boss's hit points, and its shield while one is up,
//   which freezes the hit points; a boss the battle makes untouchable shows the hit points of the
//   player's monsters. The battle's shield calls reach the bar that registered itself;
// - InGameServerWorldBossInfoUI (in the world boss HUD, 104): the damage of all players against the
//   boss's hit points on the server, the battle's share added as it is dealt;
// - InGameRaidBossInfoUI (in the guild raid HUD, 10): the guild's damage against the raid boss's
//   hit points, the battle's damage, the player's rank in the guild's damage ranking with the
//   damage to the next rank, a notice when a rank is gained, and the cleared state;
// - InGameRealRaidBossInfo (in the real-time raid HUD and the challenge tower's floors): the unit's
//   portrait with its hit points against their maximum. A tower floor shows its boss (an
//   untouchable one first); an escort floor without one shows the escorted unit instead.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class ComponentController;
class FreeCompanyMonIcon;
class GuildRaidData;
struct GuildRaidRankData;
namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class Sprite;
class TextMesh;
}  // namespace tk

// What the world boss panel reads of the world boss: its hit points on the server and the damage
// all players dealt before this battle.
struct ServerWorldBossState {
    uint32_t WorldBossHp = 0;
    uint32_t BossDamage = 0;
};

class InGameServerWorldBossInfoUI : public eng::Component {
public:
    // The world boss's state; the game modes set it (nothing shown without it).
    static inline ServerWorldBossState (*worldBossManager)() = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void initUI(ComponentController* pCon);
    void set_GaugeValue(int32_t nowHp);
    float BossHpProgressValue() const;
    std::string BossHpProgressText() const;
    void imageLoadComDel(const std::string& name);
    // The guild raid's parts, which this panel has none of.
    void setClearState() {}
    void nextTargetText() {}
    void findNextTarget(int64_t) {}
    void set_RankUpAni(int32_t) {}
    void RankUpAniEndDel() {}

    eng::Ref<tk::Sprite> m_bossIcon;
    eng::Ref<tk::ProgressBar> m_progressbar;
    eng::Ref<eng::Object> m_progressComplete;
    eng::Ref<tk::TextMesh> m_bossTotalDmg, m_progressText;
    bool m_bInit = false;
    int32_t m_nMaxHp = 0;
    int32_t m_nTotalDmg = 0;
    ComponentController* m_pCon = nullptr;
    std::string m_sImgName;

private:
    ServerWorldBossState state() const { return worldBossManager ? worldBossManager() : ServerWorldBossState{}; }
    bool m_bZeroLogged = false;
};

class InGameRaidBossInfoUI : public eng::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void initUI(ComponentController* pCon);
    void set_GaugeValue(float nowHp);
    void setClearState();
    void findNextTarget(int64_t nDmg);
    void nextTargetText();
    void set_RankUpAni(int32_t rank);
    void imageLoadComDel(const std::string& name);

    eng::Ref<tk::Sprite> m_bossIcon;
    eng::Ref<tk::ProgressBar> m_progressbar;
    eng::Ref<eng::Object> m_progressKeyTrans, m_OpenBox, m_CloseBox, m_progressComplete, m_RankUpObj;
    eng::Ref<tk::TextMesh> m_bossTotalDmg, m_progressText, m_CurrentRankText, m_NextRankDmgText, m_RankUpText;

    bool m_bInit = false;
    float m_nMaxHp = 0.f;
    ComponentController* m_pCon = nullptr;
    std::string m_sImgName;
    int32_t m_nTotalDmg = 0;
    std::shared_ptr<GuildRaidData> m_pRaidData;
    eng::Vector3 m_progressKeyPos{0.f, 0.f, -2.f};
    int32_t m_nMyPreRank = 0;
    // The player's entry of the ranking as the battle started; none when the player has none.
    std::shared_ptr<GuildRaidRankData> m_pMyRankData;
    int32_t m_nTmpRank = 0;
    int32_t m_nTargetIndex = 0;
    // Rank-up notices played.
    int rankUps = 0;

private:
    int64_t storedDamage() const;
    const GuildRaidRankData* target() const;
};

// A unit a panel follows. The registry owns its units and may let one go at any time (a raid boss
// that leaves, a floor's units released), so the unit is read only while the registry still lists it.
class BoundUnit {
public:
    void bind(ComponentController* unit) { m_unit = unit; }
    // The unit while it is listed; none once the registry let go of it, or when none was bound.
    ComponentController* get() const;
    bool operator==(const ComponentController* unit) const { return m_unit == unit; }

private:
    ComponentController* m_unit = nullptr;
};

class InGameBossInfoUI : public eng::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void set_BossIcon();
    void initUI(ComponentController* pCon);
    void set_GaugeValue(float nowHp);
    void setShildHpBar(bool isOn, float nMaxHp);
    void startShildHp(float nMaxHp);
    void endShieldHpBar();
    void set_ShieldGaugeValue(float nowShield);
    // The untouchable boss's hit points: those of the player's monsters (not copies or summons).
    static float get_NoTouchBossHp();
    void Relase();

    eng::Ref<tk::Sprite> m_bossIcon;
    eng::Ref<tk::ProgressBar> m_bossHpbar, m_bossShieldbar;
    eng::Ref<tk::TextMesh> m_bossTotalDmg;
    bool m_bInit = false;
    float m_nMaxHp = 0.f, m_nCurrentHp = -1.f;
    BoundUnit m_pCon;
    std::string m_sImgName;
    int32_t m_nTotalDmg = -1;
    std::shared_ptr<GuildRaidData> m_pRaidData;
    float m_nMaxShieldHp = 0.f, m_nNowShieldHp = 0.f;
    bool m_bShieldHp = false;
    bool m_bNoTouchBoss = false;
};

class InGameRealRaidBossInfo : public eng::Component {
public:
    static constexpr const char* kBossIconLayout = "UI_RH/ListItem/FreeCompanyMonIcon";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void init_RealRaidBossInfo(ComponentController* pCon);
    void set_GaugeValue(float nowHp);

    eng::Ref<tk::ProgressBar> m_progressbar;
    eng::Ref<tk::TextMesh> m_progressText;
    eng::Ref<eng::Object> m_BossIconTr, BossInfoObj;
    eng::Ref<FreeCompanyMonIcon> m_BossIcon;
    bool m_bInit = false;
    float m_nMaxHp = 0.f;
    BoundUnit m_pCon;

private:
    // The unit this battle's bar is for; none yet.
    static ComponentController* FindUnit();
};

// The panels under the HUD roots of the boss (4), the world boss (104), the guild raid (10), and
// the real-time raid (11) and the challenge tower's floors (123).
void AddBossInfoUI(eng::Object* hud);
void AddServerWorldBossInfoUI(eng::Object* hud);
void AddRaidBossInfoUI(eng::Object* hud);
void AddRealRaidBossInfo(eng::Object* hud);
