/*
 * Declares two UIBase screens and the row component that each of them fills. A screen instantiates
 * its rows by their kLayout path, calls the row's setter once and keeps a ref to the row. The Ref
 * members stay empty until bindParts has looked the nodes up by name, which happens in the first
 * BringIn or row setter call.
 */
#pragma once
// The guild raid's daily reward screens, opened from the raid lobby: the damage-rank rewards of the
// boss in question (84, "UI_RH/GuildUI/GuildRaid_RankReward") grouped into rank ranges with the
// entrant bonus and the Jin split applied, built afresh each time it is shown; and yesterday's
// member ranking with each member's reward (85, "UI_RH/GuildUI/GuildRaid_YesterdayRank", 1032),
// built once per screen object. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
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
class RaidReward;
class UnitData;
class Unit_IconObj;
namespace guildraid {
struct YesterdayRankRow;
}

class GuildRaidRankReward_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GuildRaidRankReward_Obj";
    // data is read during the call and not kept, so it needn't outlive it.
    void set_Data(bool jin, int32_t start, int32_t end, const RaidReward& data, int32_t lite, int32_t bonusPercent);

    eng::Ref<tk::Sprite> m_RankingIcon;
    eng::Ref<tk::TextMesh> m_RankingText, m_Gold, m_AddGold, m_BlkCo, m_AddBlkCo;
    eng::Ref<eng::Object> m_BackLite;

private:
    void bindParts();
    bool m_bBound = false;
};

class GuildRaid_RankReward : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBossRewardInfo;
    static constexpr const char* kLayout = "UI_RH/GuildUI/GuildRaid_RankReward";
    // Y of the first row and the step to the next. The row's back strip is 96 high, so a step of
    // 102 leaves a gap of 6.
    static constexpr float listStartY = 149.f, listHei = 102.f;

    void BringIn() override;

    const std::vector<eng::Ref<GuildRaidRankReward_Obj>>& rows() const { return m_Rows; }

    eng::Ref<eng::Object> m_listTr, m_CheckJinObj;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<tk::TextMesh> botInfoText;
    std::array<eng::Ref<eng::Object>, 2> m_CheckMemObjArr;
    std::array<eng::Ref<tk::TextMesh>, 2> m_BonusPerTextArr;
    eng::Ref<tk::TouchItem> m_OutBtn;
    // Gives the rows their x and z. Its y isn't read, since that comes from listStartY and
    // listHei.
    eng::Vector3 listPos{0.f, 0.f, 0.f};

private:
    void bindParts();
    bool m_bBound = false;
    int32_t m_nIndex = 0;
    std::vector<eng::Ref<GuildRaidRankReward_Obj>> m_Rows;
};

class BossRaidYesterdayRankListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/BossRaidYesterdayRankListItem";
    // Meant for one call per row: it makes a new unit icon and doesn't remove an earlier one.
    void set_ListItem(const guildraid::YesterdayRankRow& row, int32_t entrants, int32_t stageIndex);
    void Release();

    eng::Ref<tk::TextMesh> m_NickName, m_DmgInfo, m_UserLevel, m_RankNumText, m_RewardBlkNumText, m_RewardGoldNumText;
    eng::Ref<tk::Sprite> m_RankIcon;
    eng::Ref<eng::Object> m_UserIconTr;
    eng::Ref<Unit_IconObj> m_UnitIcon;

private:
    void bindParts();
    bool m_bBound = false;
    std::shared_ptr<UnitData> m_Hero;
};

class GuildRaid_YesterdayRank : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBossRaidYesterday;
    static constexpr const char* kLayout = "UI_RH/GuildUI/GuildRaid_YesterdayRank";
    // With a row back of 110, the step of 118 leaves a gap of 8.
    static constexpr float START_Y = 168.f, GAP_Y = 118.f;

    void BringIn() override;
    void backPopUp() override;
    void Receive_BldAlcRaidRwdRk(const JsonValue& data);
    void receive_ResultCode(const JsonValue& data);

    const std::vector<eng::Ref<BossRaidYesterdayRankListItem>>& rows() const { return m_YesterdayRankList; }

    eng::Ref<tk::TextMesh> m_BossName, m_ClearFailText;
    eng::Ref<tk::Sprite> m_BossIcon;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_Tr, m_BossInfoObj;
    eng::Ref<tk::TouchItem> m_OutBtn;

private:
    void bindParts();
    // Guards the node lookup alone; the request to the server has its own guard, m_bInit.
    bool m_bBound = false;
    // Name of the boss icon collection to release; empty means there is nothing to release.
    std::string m_sBossAsset;
    // Set before the icon load starts, because the load's callback uses it as the sprite name.
    int32_t m_nBossSpriteID = 0;
    std::vector<eng::Ref<BossRaidYesterdayRankListItem>> m_YesterdayRankList;
};

void RegisterGuildRaidRewardLayouts();
