/*
 * Forwards the shared widgets' requests to the UIManager singleton unchanged. The calls that make
 * icons or show the tooltip fetch the instance, and hiding the tooltip first asks whether one
 * exists.
 */
#include "ui/widgets/WidgetServices.h"

#include "data/rows/GetItemData.h"
#include "engine/Object.h"
#include "toolkit/Sprite.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace WidgetServices {

Item_IconObj* MakeItemIconObj(eng::Object* parent, const eng::Vector3& localPos) {
    return UIManager::instance().MakeItemIconObj(parent, localPos);
}

Unit_IconObj* MakeUnitIconObj(eng::Object* parent, const eng::Vector3& localPos) {
    return UIManager::instance().MakeUnitIconObj(parent, localPos);
}

void make_ItemInfo(const GetItemData& data, eng::Object* anchor) { UIManager::instance().make_ItemInfo(data, anchor); }

// Nothing is shown while there is no manager yet, so there is nothing to hide.
void release_ItemInfo() {
    if (UIManager::exists()) UIManager::instance().release_ItemInfo();
}

// Goes through a static member, so unlike the calls above it fetches no manager instance here.
void set_UserPointIconType(tk::Sprite* sprite, MoneyType type, int32_t tableID) {
    UIManager::set_UserPointIconType(sprite, type, tableID);
}

}  // namespace WidgetServices
