#pragma once
// The enemy list of one stage (popup 58): its name, the boss's icon and up to six other monsters
// two by two, as on the stage information screen. Opened from a counter-attack row with the stage
// index as the popup's object.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk
class FreeCompanyMonIcon;
class Item_IconObj;
class StageTableData;
class TextReSize;

class StgEnemyLstPopup : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::StgEnemyLstPopup;

    static void RegisterLayout();

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    eng::Ref<TextReSize> m_StageTitle;
    eng::Ref<tk::TextMesh> m_EnemyInfoText;
    eng::Ref<eng::Object> m_BossIconTr, m_EnemyTr;
    std::vector<eng::Ref<Item_IconObj>> m_aEnemyList;
    eng::Ref<FreeCompanyMonIcon> m_BossIconObj;
    eng::Ref<tk::TouchItem> CloseBtn, BackCloseBtn;
    const StageTableData* m_StageData = nullptr;

private:
    void set_EnemyList();
};
