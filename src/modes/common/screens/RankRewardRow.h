#pragma once
// What the ranking reward rows share (the fifteen-hero arena's `RankBattle15Reward_Obj` and the
// world boss's `WorldBossRankReward_Obj`): their parts, the rank cell (a medal for a single rank
// from 1 to 3, else a text) and the reward cells (a count and a currency icon each). Each row keeps
// its own parts and hands them in.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
}  // namespace tk
class GetItemData;

namespace rankreward {

// The parts "m_RankingIcon", "m_RankingText", "m_ItemIconType<i>", "m_ItemCount<i>" and "m_BackLite" below `root`.
void Bind(eng::Object* root, eng::Ref<tk::Sprite>& rankIcon, eng::Ref<tk::TextMesh>& rankText, std::span<eng::Ref<tk::Sprite>> itemIcons,
          std::span<eng::Ref<tk::TextMesh>> itemCounts, eng::Ref<eng::Object>& backLite);

// The rank cell of the ranks from `start` to `end`: a medal for a single rank from 1 to 3, the rank
// for another single one, `rangeText` for a range.
void ShowRank(const eng::Ref<tk::Sprite>& rankIcon, const eng::Ref<tk::TextMesh>& rankText, int32_t start, int32_t end,
              const std::string& rangeText);

// The reward cells: one a reward; a cell past the rewards or of a reward of no type shows nothing.
void ShowItems(std::span<const eng::Ref<tk::Sprite>> itemIcons, std::span<const eng::Ref<tk::TextMesh>> itemCounts,
               const std::vector<GetItemData>& items);

}  // namespace rankreward
