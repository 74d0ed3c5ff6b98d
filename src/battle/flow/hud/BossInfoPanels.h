#pragma once
// The boss panels of two boss HUDs, each finding its boss by itself:
// - InGameServerWorldBossInfoUI (in the world boss HUD, 104): the damage of all players against the
//   boss's hit points on the server, the battle's share added as it is dealt;
// - InGameRaidBossInfoUI (in the guild raid HUD, 10): the guild's damage against the raid boss's
//   hit points, the battle's damage, the player's rank in the guild's damage ranking with the
//   damage to the next rank, a notice when a rank is gained, and the cleared state.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class ComponentController;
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

// The panels under the HUD roots of the world boss (104) and the guild raid (10).
void AddServerWorldBossInfoUI(eng::Object* hud);
void AddRaidBossInfoUI(eng::Object* hud);
