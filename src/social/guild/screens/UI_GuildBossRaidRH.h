#pragma once
// The guild boss raid lobby (82, "UI_RH/GuildUI/UI_GuildBossRaid"), opened by the guild tab bar. It
// asks for the raid once per screen object (1028) and shows one of two faces after the raid
// window: outside it the raid bosses with their target buttons (1031 for officers), the guild's
// battle point, the Jin upgrade panel (1031, paid in GoBell, for any member) and the time to the
// opening; inside it (fighting and reward wait) the damage ranking, the boss panel, the entrant
// panel, the start (to the party screen 37) and the time to the end. The window is checked once a
// second: the faces switch while the screen stays open. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class BossRaidDmgListItem;
class BossRaidEnterInfoWindow;
class BossRaidSelectListItemRH;
class BossRaidUpgradeWindow;
class GuildManager;
class GuildRaidData;
class GuildRaidTableData;
class SelectBossInfoWindow;

class UI_GuildBossRaidRH : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBossRaid;
    static constexpr const char* kLayout = "UI_RH/GuildUI/UI_GuildBossRaid";
    static constexpr float DMGLIST_START_Y = 143.f, DMGLIST_GAP_Y = 119.f;
    static constexpr float BOSSLIST_START_Y = 140.f, BOSSLIST_GAP_Y = 128.f;
    static constexpr float m_fCheckTime = 1.f;

    void BringIn() override;
    void Update() override;
    void Save_UI() override;
    void backPopUp() override;

    void reciveGuildRaidData(const JsonValue& data);
    void init();
    void refresh_UI();
    void make_ListUI();
    void update_LeftTime();
    void Release();

    // Buttons.
    void StartBtn();
    void YesterDayRankBtn();
    void RewardBtn();
    void WeekRewardBtn();
    void BossRaidInfoBtn();
    void BossSelectEventDel(BossRaidSelectListItemRH* item);
    void BossUpgradeEventDel();

    // What the screen shows.
    bool bGuildRaidTime() const { return m_bGuildRaidTime; }
    const std::vector<eng::Ref<BossRaidDmgListItem>>& dmgRows() const { return m_BossDmgList; }
    const std::vector<eng::Ref<BossRaidSelectListItemRH>>& bossRows() const { return m_BossList; }
    SelectBossInfoWindow* bossPanel() const;
    BossRaidUpgradeWindow* upgradePanel() const;
    BossRaidEnterInfoWindow* enterPanel() const;
    tk::ScrollArea* scrollArea() const;
    int32_t totalHour() const { return m_nTotalHour; }

    eng::Ref<eng::Object> m_BattleTimeObj, m_WaitTimeObj, m_GuildBattlePointObj, m_EnterTextObj, m_ScrollTr;
    eng::Ref<tk::TextMesh> m_GuildBattlePoint, m_SelectBossInfoText, m_OpenWaitText, m_OpenWaitTimeText, m_BattleLeftTimeText,
        m_RaidRewardWaitText;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<tk::Sprite> m_TitleTextSp;
    eng::Ref<tk::TouchItem> m_WeekRewardBtn, m_YesterDayRankBtn, m_RewardBtn, m_BossRaidInfoBtn, m_StartBtn;
    eng::Ref<SelectBossInfoWindow> m_SelectBossInfoWindow;
    eng::Ref<BossRaidEnterInfoWindow> m_BossRaidEnterInfoWindow;
    eng::Ref<BossRaidUpgradeWindow> m_BossRaidUpgradeWindow;

private:
    void bindParts();
    const GuildRaidTableData* panelRow() const;
    void showRewardWait(bool waiting);
    void receive_BldAlcSetRaidStg(const JsonValue& data);
    void receive_ResultCode(const JsonValue& data);
    void receive_BldAlcSetRaidStgJin(const JsonValue& data);
    void JinOpenPopResult();
    void trace(const std::string& line) const;

    bool m_bBound = false;
    bool m_bAsked = false;
    bool m_bDmgListMade = false, m_bBossListMade = false;
    std::vector<eng::Ref<BossRaidDmgListItem>> m_BossDmgList;
    std::vector<eng::Ref<BossRaidSelectListItemRH>> m_BossList;
    int32_t m_nChangeStageIndex = 0;
    int32_t m_nJinStageIndex = 0;
    std::shared_ptr<GuildRaidData> m_GuildRaidData;
    bool m_bGuildRaidTime = false;
    float m_fRunTime = 0.f;
    int32_t m_nTotalHour = 0;
};

void RegisterGuildBossRaidLayouts();
