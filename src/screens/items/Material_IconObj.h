#pragma once
// The promotion-material icon: one material row drawn in its equipped look (grade border and
// background, picture from "unitmat") or its not-equipped look (the grey thumbnail frame, picture
// from "unitnonemat"). The callbacks live in fields read by one click handler, so fills repeat
// freely. The owner calls Release before it destroys the icon.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
namespace tk {
class Sprite;
class TouchItem;
}  // namespace tk
class UpgradeUnitMatTableData;

using MatIcon_ClickDel = std::function<void(const UpgradeUnitMatTableData* row)>;
using MatIcon_DeleteDel = std::function<void(const UpgradeUnitMatTableData* row, int32_t listIdx)>;
// A routine the owner hands in to start once the icon turned to equipped (the stat texts).
using MatIcon_Routine = std::function<void()>;

class Material_IconObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/Material_IconObj";

    void Awake() override;
    void Start() override;

    void set_MaterialData(const UpgradeUnitMatTableData* row, int32_t listIdx, float size, bool isEquip);
    void set_MaterialData(const UpgradeUnitMatTableData* row, int32_t listIdx, float size, MatIcon_ClickDel del);
    void set_MaterialData(const UpgradeUnitMatTableData* row, int32_t listIdx, float size, MatIcon_DeleteDel del);
    void set_MaterialData(const UpgradeUnitMatTableData* row, int32_t listIdx, float size);
    void set_UpgradeMatState();
    void refresh_MaterialData(const UpgradeUnitMatTableData* row, bool isEquip, bool bRunEquipEff,
                              MatIcon_Routine routine);
    void Release();
    const UpgradeUnitMatTableData* MatData() const { return m_MatData; }

    eng::Ref<tk::TouchItem> m_Collider;
    eng::Ref<tk::Sprite> m_Sp_Icon;
    eng::Ref<tk::Sprite> m_Sp_Border;
    eng::Ref<tk::Sprite> m_Sp_Back;
    eng::Ref<eng::Object> m_PieceIcon;
    eng::Transform* m_Tr_Mat = nullptr;
    std::vector<eng::Ref<eng::Object>> m_MatEquipEffect;
    const UpgradeUnitMatTableData* m_MatData = nullptr;
    int32_t m_nListIdx = 0;
    MatIcon_ClickDel m_ClickDel;
    MatIcon_DeleteDel m_deleteDel;
    float m_nSize = 1.f;
    bool m_bEquip = false;
    std::string m_sIconAssetName;

private:
    void loadPicture();
};

void RegisterMaterialIconLayout();
