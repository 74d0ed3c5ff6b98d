#pragma once
// The popup a fight's result opens when it set a new best arena rank (popup 12): the new rank, the
// best rank before with the ranks gained, and the GoBell the new best brings.
#include <optional>

#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk

class RankBestPopControl : public PopupControl {
public:
    // The best rank is kept in the low 24 bits of its stored value.
    static constexpr int32_t kRankMask = 0xFFFFFF;

    void initPopUp(std::optional<PopupData> popupData) override;

    eng::Ref<tk::TouchItem> m_OkBtn;
    eng::Ref<tk::TextMesh> nowRankNumTitle, beforRankNumTitle, rewardTitle, rewardInfo, nowRankNum, beforRankNum,
        rewardNumText;
};

void RegisterRankBestPopupLayout();
