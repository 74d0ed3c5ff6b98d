#pragma once
// The world boss's rank reward window (157, "UI_RH/WorldBossUI/WorldBossRankReward"), opened from
// the world boss screen: one row per rank or rank band of the reward table (table 49), single
// ranks and bands first, then the top-percentage tiers (1000 + p), each with up to three rewards.
// Built on its first showing; it asks the server nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class WorldBossRewardTable;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
}  // namespace tk

class WorldBossRankReward_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/WorldBossRankReward_Obj";
    static constexpr size_t kItems = 3;

    // `end` is `start` for a single rank, -1 for the open last row.
    void set_Data(int32_t start, int32_t end, const WorldBossRewardTable& row, int index);
    // A bound as shown: the rank, or above 999 the top percentage (bound − 1000).
    static std::string BoundText(int32_t bound);

    eng::Ref<tk::Sprite> m_RankingIcon;
    eng::Ref<tk::TextMesh> m_RankingText;
    std::array<eng::Ref<tk::Sprite>, kItems> m_ItemIconType;
    std::array<eng::Ref<tk::TextMesh>, kItems> m_ItemCount;
    eng::Ref<eng::Object> m_BackLite;

private:
    void Bind();
    bool m_bBound = false;
};

class WorldBossRankReward : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::WorldBossRankReward;
    static constexpr const char* kLayout = "UI_RH/WorldBossUI/WorldBossRankReward";
    static constexpr float kRowHeight = 76.f;
    static constexpr float kFirstRowY = 208.f;

    void BringIn() override;
    void TouchCloseBtn();

    const std::vector<eng::Ref<WorldBossRankReward_Obj>>& rewardRows() const { return m_rows; }

    std::array<eng::Ref<tk::TextMesh>, 4> m_titleText;
    eng::Ref<eng::Object> m_RankRewardTr;
    eng::Ref<tk::ScrollArea> m_RankRewardScroll;
    int m_nIndex = 0;
    eng::Vector3 listPos;

private:
    std::vector<eng::Ref<WorldBossRankReward_Obj>> m_rows;
};

void RegisterWorldBossRankRewardLayouts();
