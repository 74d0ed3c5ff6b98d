#pragma once
// The extra-reward chest beside a stage marker: closed until the stage has a star, open while the
// reward waits, gone once it was claimed. A touch opens the claim popup on the stage.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class TouchItem;
}
class StageExtraRewardTable;

class StageExtraRewardObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/WorldMapUI/StageExtraReward";
    static constexpr const char* kBtn = "Btn";
    static constexpr const char* kOpenImg = "OpenImg";
    static constexpr const char* kCloseImg = "CloseImg";
    static constexpr const char* kArrow = "Arrow";
    static constexpr const char* kOpenEffect = "OpenEffect";
    // Tutorial targets of the chests: this plus the stage index.
    static constexpr int32_t kTutoIdBase = 30000;

    static void RegisterLayout();

    void Awake() override;

    // Binds the chest to a stage and places it on the side the reward row names.
    void set_IconPos(int32_t stageIndex);
    void refresh_State();
    void set_ClearState(bool cleared);
    void ExtraRewardBtnUI();
    // The chest loads nothing of its own; kept so its owners release every part the same way.
    void Release() {}

    int32_t stageIndex() const { return m_nStageIndex; }
    const StageExtraRewardTable* extraRewardTable() const { return m_StageExtraRewardTable; }
    bool bClear() const { return m_bClear; }

    eng::Ref<tk::TouchItem> m_Btn;
    eng::Ref<eng::Object> m_OpenImg;
    eng::Ref<eng::Object> m_CloseImg;
    eng::Ref<eng::Object> m_ArrowRotateTr;
    eng::Ref<eng::Object> m_OpenEffect;
    int32_t m_nMidGapSize = 130;
    int32_t m_nSmallGapSize = 100;

private:
    void Bind();

    bool m_bBound = false;
    int32_t m_nStageIndex = 0;
    eng::Vector3 m_vPos;
    const StageExtraRewardTable* m_StageExtraRewardTable = nullptr;
    bool m_bClear = false;
};
