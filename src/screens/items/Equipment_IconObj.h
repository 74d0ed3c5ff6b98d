#pragma once
// The equipment icon: one piece of equipment (a hero's worn piece or a table row) or one equipment
// material (a crystal or a piece), drawn as a grade border and background, a picture from the
// "equip" or "equipmat" sprite collection, the piece mark, the reinforce badge and the alchemy
// sockets of the hero the top screen shows.
//
// A fill that takes a callback adds its handler to the collider: an owner calls one such fill once
// per icon. Fills without callbacks and the redraws may repeat. The owner calls Release before it
// destroys the icon; each fill that loads the picture takes one reference of its collection.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class EquipmentData;
class EquipmentMatTableData;
class EquipmentTableData;
class Equipment_IconObj;
class UnitData;

using NextEquip_OptionDel = std::function<void(bool isOn)>;
using EquipIcon_ClickDel = std::function<void(const EquipmentMatTableData* row)>;
using EquipIcon_DeleteDel = std::function<void(Equipment_IconObj* icon, int32_t listIdx)>;

class Equipment_IconObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/Equipment_IconObj";
    static constexpr int kSocketSprites = 2;

    void Awake() override;
    void Start() override;

    // A worn piece: keeps the record, then fills from its row.
    void set_EquipData(const EquipmentData* equip, int32_t listIdx, float size, NextEquip_OptionDel del, bool addDel,
                       bool reinforce);
    void set_EquipData(const EquipmentTableData* row, int32_t listIdx, float size, NextEquip_OptionDel del, bool addDel,
                       bool reinforce);
    void set_EquipData(const EquipmentTableData* row, int32_t listIdx, float size, EquipIcon_DeleteDel del);
    void set_EquipData(const EquipmentMatTableData* row, int32_t listIdx, float size, EquipIcon_DeleteDel del);
    void set_EquipData(const EquipmentMatTableData* row, int32_t listIdx, float size, EquipIcon_ClickDel del);
    void refresh_EquipData(const EquipmentData* equip);
    void set_ReinforceIcon(bool reinforce);
    void RefreshAlchemyInfo();
    void ViewAlchemyInfo(bool view);
    void Release();

    const EquipmentTableData* EquipTableData() const { return m_EquipTableData; }
    const EquipmentMatTableData* EquipMatData() const { return m_EquipMatData; }
    const EquipmentData* equipmentData() const { return m_EquipData; }
    bool IsMat() const { return check_Mat(); }
    bool check_Mat() const { return m_EquipMatData && !m_EquipTableData; }

    eng::Ref<tk::TouchItem> m_Collider;
    eng::Ref<tk::Sprite> m_Sp_Icon;
    eng::Ref<tk::Sprite> m_Sp_Border;
    eng::Ref<tk::Sprite> m_Sp_Back;
    eng::Ref<eng::Object> m_PieceIcon;
    eng::Transform* m_Tr_Equip = nullptr;
    eng::Ref<eng::Object> m_ReinforceObj;
    eng::Ref<tk::TextMesh> m_ReinforceCountText;
    int32_t m_nListIdx = 0;
    const EquipmentData* m_EquipData = nullptr;
    const EquipmentTableData* m_EquipTableData = nullptr;
    const EquipmentMatTableData* m_EquipMatData = nullptr;
    NextEquip_OptionDel m_OptionDel;
    EquipIcon_ClickDel m_ClickDel;
    EquipIcon_DeleteDel m_deleteDel;
    std::string m_sIconAssetName;
    std::vector<eng::Ref<tk::Sprite>> AlchemyInfoList;
    std::string m_spriteName;

private:
    void drawRow(const EquipmentTableData* row, float size);
    void drawMat(const EquipmentMatTableData* row, float size);
    void loadPicture(MoneyType type, int32_t tableId);
    // The hero whose sockets the top screen shows; none elsewhere.
    static const UnitData* socketHero();
};

void RegisterEquipmentIconLayout();
