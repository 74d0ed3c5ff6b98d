/*
 * Puts two guild raid windows and the row components they list on screen. The standing window
 * keeps one map of week records keyed by an integer, the rows themselves, and a reference to the
 * selected row. Each row is handed a callback taking the row itself, the shape of
 * BossSelectEventDel, so a touch can come back to the window as a selection. The reward window is
 * separate: it takes a stage through its Args and holds its own rows. Both windows and both row
 * types bind their parts behind a bound flag.
 */
#pragma once
// The guild raid's weekly standing, opened from the raid lobby: for every normal raid boss the
// guild's damage this week, its rank among all guilds and its combo (155,
// "UI_RH/GuildUI/GuildBossWeekRankInfo", 1033), closing itself once the week is over; and the
// selected boss's weekly rank rewards as rank ranges (156, "UI_RH/GuildUI/GuildBossWeekRankReward").
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "social/guild/GuildRaidRecords.h"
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
class GuildRaidTableData;
class GuildRaidWeekReward;

class BossRaidWeekInfoListItem : public eng::Component {
public:
    // The layout path lives beside the type, so the code that registers a layout and the code that
    // instantiates it can share one spelling.
    static constexpr const char* kLayout = "UI_RH/ListItem/BossRaidWeekInfoListItem";
    using Delegate_Object = std::function<void(BossRaidWeekInfoListItem*)>;

    void init(Delegate_Object del);
    void set_Boss(const GuildRaidTableData* row, int32_t combo, int64_t totalDamage, int32_t rank, int32_t totalGuilds);
    void set_Select(bool on);
    void Release();
    void OnDestroy() override;

    // Hands back the bare table pointer, which is null until a boss has been set, so callers test
    // it first.
    const GuildRaidTableData* raidTableData() const { return m_RaidTable; }
    bool bSelect() const { return m_bSelect; }

    eng::Ref<tk::Sprite> m_bossIcon;
    eng::Ref<tk::TextMesh> m_BossNameText, m_TotalDamageText, m_RankingText, m_ComboCtnText;
    eng::Ref<eng::Object> m_ComboBuffObj, m_SelectObj;
    eng::Ref<tk::TouchItem> m_BtnSelect;

private:
    void bindParts();
    bool m_bBound = false;
    Delegate_Object m_Del;
    // A plain pointer, not an eng::Ref: the row does not own the table entry, which has to outlive
    // the row.
    const GuildRaidTableData* m_RaidTable = nullptr;
    int32_t m_nCombo = 0;
    bool m_bSelect = false;
    std::string m_sAssetName;
    int32_t m_nSpriteID = 0;
};

class GuildBossWeekRankInfo : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBossWeekRankInfo;
    static constexpr const char* kLayout = "UI_RH/GuildUI/GuildBossWeekRankInfo";

    void BringIn() override;
    void backPopUp() override;
    void Update() override;

    void receive_BldAlcRaidJoinInfo(const JsonValue& data);
    void receive_BldAlcRaidJoinInfoResultCode(const JsonValue& data);
    void BossSelectEventDel(BossRaidWeekInfoListItem* item);
    void update_LeftTime();
    void RankInfoBtn();
    void RankRewardBtn();

    // Returns the window's own vector by reference, so a caller must not keep it beyond the window
    // or across a change of the list.
    const std::vector<eng::Ref<BossRaidWeekInfoListItem>>& rows() const { return m_BossRaidWeekInfoList; }
    // Null while no row is selected.
    BossRaidWeekInfoListItem* selected() const { return m_SelectBossItem.get(); }
    tk::ScrollArea* scrollArea() const { return m_ScrollArea.get(); }

    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<tk::TouchItem> m_RankInfoBtn, m_RankRewardBtn, m_BackBtn;
    eng::Ref<eng::Object> m_ScroolTr;
    eng::Ref<tk::TextMesh> m_LeftTimeText;
    // Position of the first row; the two steps below are the width and height of a list cell, 350
    // by 128.
    eng::Vector3 m_StartItemPos{-175.f, 128.f, 0.f};
    float m_fListItemWid = 350.f, m_fListItemHei = 128.f;

private:
    void bindParts();
    void init();
    bool m_bBound = false;
    bool m_bAsked = false;
    bool m_bTimeSet = false;
    std::map<int32_t, guildraid::BossRaidWeekInfoData> m_BossRaidInfoData;
    std::vector<eng::Ref<BossRaidWeekInfoListItem>> m_BossRaidWeekInfoList;
    eng::Ref<BossRaidWeekInfoListItem> m_SelectBossItem;
    // MinValue is a starting value and no real end time; m_bTimeSet starts false beside it.
    eng::DateTime m_LeftTime = eng::DateTime::MinValue;
};

class GuildRaidWeekRankReward_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GuildRaidWeekRankReward_Obj";
    void set_Data(int32_t start, int32_t end, const GuildRaidWeekReward& row, int32_t index);

    eng::Ref<tk::Sprite> m_RankingIcon;
    eng::Ref<tk::TextMesh> m_RankingText;
    // Counts and icons are parallel arrays of three, so one reward row has room for three items
    // and index i in both means the same item.
    std::array<eng::Ref<tk::TextMesh>, 3> m_ItemCount;
    std::array<eng::Ref<tk::Sprite>, 3> m_ItemIconType;
    eng::Ref<eng::Object> m_BackLite;

private:
    void bindParts();
    bool m_bBound = false;
};

class GuildBossWeekRankReward : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBossWeekRankReward;
    static constexpr const char* kLayout = "UI_RH/GuildUI/GuildBossWeekRankReward";
    // The guild boss stage whose weekly rewards it lists.
    struct Args {
        // Zero is the default when the opener passes no stage.
        int32_t stage = 0;
    };

    void BringIn() override;
    void backPopUp() override;

    const std::vector<eng::Ref<GuildRaidWeekRankReward_Obj>>& rows() const { return m_Rows; }

    eng::Ref<tk::TextMesh> m_BossName;
    eng::Ref<tk::TouchItem> m_closeBtn;
    std::array<eng::Ref<tk::TextMesh>, 4> m_titleText;
    eng::Ref<eng::Object> m_RankRewardTr;
    eng::Ref<tk::ScrollArea> m_RankRewardScroll;
    eng::Vector3 listPos{0.f, 0.f, 0.f};

private:
    void bindParts();
    bool m_bBound = false;
    int32_t m_nStageIndex = 0;
    int32_t m_nIndex = 0;
    std::vector<eng::Ref<GuildRaidWeekRankReward_Obj>> m_Rows;
};

// Free function, so layouts can be registered before any of these windows exists.
void RegisterGuildBossWeekRankLayouts();
