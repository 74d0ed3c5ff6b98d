#pragma once
// The guild raid lobby's widgets: the boss panel (name, maximum reward, the guild's progress, Jin
// and clear marks), the Jin upgrade panel (price and button, or the member who opened the Jin
// boss), the entrant panel (members with damage against the 10 and 15 thresholds), one boss of the
// target list with its button state, and one member of the damage ranking. Each draws what the
// lobby hands it and reports its button through a callback; none sends a request. Parts are bound
// on first use. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "social/guild/GuildRaidRecords.h"

namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class GuildRaidData;
class GuildRaidTableData;
class UnitData;
class Unit_IconObj;

// What the guild raid screens show, for the client's trace (the guild screens' trace channel).
void GuildRaidTrace(std::string_view line);

// The boss sprite id of a raid row's boss: its unit's asset id / 10; 0 without a row.
int32_t RaidBossSpriteId(const GuildRaidTableData* row);

class SelectBossInfoWindow : public eng::Component {
public:
    static constexpr float kKeyScale = 274.f, kKeyOffset = -130.f;

    void init();
    void set_Boss(std::shared_ptr<GuildRaidData> record, const GuildRaidTableData* row);
    void reset_BossData();
    void updateBossHP();
    void Release();
    void OnDestroy() override;

    const GuildRaidTableData* raidTable() const { return m_RaidTable; }
    bool bGuildRaidTime() const { return m_bGuildRaidTime; }
    bool bJin() const { return m_bJin; }

    eng::Ref<eng::Object> m_EffectTr, m_ClearObj, m_JinObj, m_PlayObj, m_MaxRewardObj, m_OpenBoxObj, m_CloseBoxObj,
        m_bossProgressKeyTrans, m_bossProgressFill;
    eng::Ref<tk::TextMesh> m_MaxReward, m_BossName, m_progressText, m_RaidInfoText;
    eng::Ref<tk::ProgressBar> m_bossProgressBar;
    eng::Ref<tk::Sprite> m_bossIcon;
    eng::Vector3 m_progressKeyPos{0.f, 0.f, -2.f};

private:
    void bindParts();
    void BossIconLoaded();
    bool m_bBound = false;
    std::shared_ptr<GuildRaidData> m_RaidData;
    const GuildRaidTableData* m_RaidTable = nullptr;
    int32_t m_nStageIndex = 0;
    std::string m_sAssetName;
    int32_t m_nSpriteID = 0;
    bool m_bGuildRaidTime = false;
    bool m_bJin = false;
};

class BossRaidUpgradeWindow : public eng::Component {
public:
    using Delegate_Void = std::function<void()>;

    void init(Delegate_Void del);
    void set_Boss(std::shared_ptr<GuildRaidData> record, const GuildRaidTableData* row);
    void Release();

    eng::Ref<tk::TextMesh> m_UpgradeTitle, m_JinOpenUserNick, m_JinOpenPrice;
    eng::Ref<tk::TouchItem> m_JinOpenBtn;
    eng::Ref<eng::Object> m_UnitIconTr, m_JinObj;
    eng::Ref<Unit_IconObj> m_UnitIcon;

private:
    void bindParts();
    void makeOpenerIcon(std::shared_ptr<UnitData> hero);
    bool m_bBound = false;
    Delegate_Void m_Del;
    std::shared_ptr<GuildRaidData> m_RaidData;
    const GuildRaidTableData* m_RaidTable = nullptr;
    std::shared_ptr<UnitData> m_OpenerHero;
};

class BossRaidEnterInfoWindow : public eng::Component {
public:
    void init(int32_t entrants);
    void set_EnterCount(int32_t entrants);

    eng::Ref<tk::TextMesh> m_TitleText, m_EnterCountText;
    eng::Ref<tk::ProgressBar> m_Progress;
    eng::Ref<eng::Object> m_ProgressFill;
    std::array<eng::Ref<eng::Object>, 2> m_CheckIcon;
    std::array<eng::Ref<tk::TextMesh>, 2> m_EnterInfoText, m_RewardPerText;

private:
    void bindParts();
    bool m_bBound = false;
};

class BossRaidSelectListItemRH : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/BossRaidSelectListItemRH";
    using Delegate_Object = std::function<void(BossRaidSelectListItemRH*)>;

    void init(Delegate_Object del);
    void set_Boss(std::shared_ptr<GuildRaidData> record, const GuildRaidTableData* row);
    void reset_Btn();
    void refresh_Item() { reset_Btn(); }
    void Release();
    void OnDestroy() override;

    BossRaidBtnState btnState() const { return m_BtnState; }
    const GuildRaidTableData* raidTableData() const { return m_RaidTable; }
    int32_t stageIndex() const;
    bool bJin() const { return m_bJin; }

    eng::Ref<tk::Sprite> m_bossIcon, m_BtnBack, m_BtnTextSp;
    eng::Ref<tk::TextMesh> m_BossName, m_MaxRewardText, m_MaxRewardTextNum, m_NeedBattlePointTitle, m_NeedBattlePointNum;
    eng::Ref<tk::TouchItem> m_cmdBtn;

private:
    void bindParts();
    void Click();
    bool m_bBound = false;
    Delegate_Object m_Del;
    std::shared_ptr<GuildRaidData> m_RaidData;
    const GuildRaidTableData* m_RaidTable = nullptr;
    std::string m_sAssetName;
    int32_t m_nSpriteID = 0;
    bool m_bJin = false;
    BossRaidBtnState m_BtnState = BossRaidBtnState::None;
};

class BossRaidDmgListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/BossRaidDmgListItem";

    void set_ListItem(int32_t rank, int32_t damage, int64_t userId);
    void refresh_Item() {}
    void Release();

    eng::Ref<tk::TextMesh> m_NickName, m_DmgInfo, m_PerInfo, m_UserLevel, m_RankNumText;
    eng::Ref<tk::Sprite> m_RankIcon;
    eng::Ref<eng::Object> m_UnitIconTr;
    eng::Ref<Unit_IconObj> m_UnitIcon;

private:
    void bindParts();
    bool m_bBound = false;
    std::shared_ptr<UnitData> m_Hero;
};

// The three panels inside a screen's layout, under `parent` at `at`.
eng::Object* BuildSelectBossInfoWindow(eng::Object* parent, eng::Vector3 at);
eng::Object* BuildBossRaidUpgradeWindow(eng::Object* parent, eng::Vector3 at);
eng::Object* BuildBossRaidEnterInfoWindow(eng::Object* parent, eng::Vector3 at);
// A bar of `width` with its fill child "Fill".
eng::Object* RaidBar(eng::Object* parent, const std::string& name, eng::Vector3 at, int width);

void RegisterGuildRaidPanelLayouts();
