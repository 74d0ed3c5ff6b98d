#pragma once
// One where-to-get row: a stage, a dungeon, a shop or a special source of soul stones, shown
// active or locked for this player. Its enter button acts whether the row is active or locked: it
// leaves every open screen for the source.
#include <cstdint>
#include <optional>

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/ShopType.h"
#include "data/rows/StageData.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class StageTableData;

class Navigation_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/Navigation_Obj";
    static constexpr int32_t kEquipDungeonLevel = 15;
    static constexpr int32_t kCustomizeStage = 68;

    void Awake() override;

    // Each fill is called once on a fresh row, followed by set_Back.
    void set_StageData(const StageData& stage);
    void set_DungeonData(DungeonType type);
    void set_ShopData(ShopType type);
    void set_CustomizeData(MoneyType itemType, int32_t index);
    // Rows of even index show their background.
    void set_Back(int32_t index);

    void StageEnterEvent();
    void DungeonEnterEvent();
    void ShopEnterEvent();
    void CustomizeEvent();

    DungeonType dungeonType() const { return m_DungeonType; }
    // True when the active look shows.
    bool active() const;

    eng::Ref<tk::TouchItem> m_Btn_StageEnter;
    eng::Ref<eng::Object> m_StageActive, m_StageLock;
    eng::Ref<tk::TextMesh> m_StageName;
    eng::Ref<eng::Object> m_Back;
    std::optional<StageData> m_StageData;
    const StageTableData* m_StageTableData = nullptr;
    ShopType m_ShopType = ShopType::None;
    DungeonType m_DungeonType = DungeonType::Normal;
    MoneyType m_CustomType = MoneyType::None;
    int32_t m_CustomIDX = 0;

private:
    void Bind();
    void SetActive(bool active);
    template <class F>
    void OnEnter(F handler);
    bool m_bBound = false;
};

void RegisterNavigationLayout();
