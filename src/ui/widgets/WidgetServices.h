#pragma once
// What the shared widgets ask of the screen manager: making icons, showing and hiding the item
// tooltip, pointing a sprite at a currency icon. Kept in one place so every widget reaches the
// manager the same way.
#include <cstdint>

#include "data/MoneyType.h"
#include "engine/Math.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
}
class GetItemData;
class Item_IconObj;
class Unit_IconObj;

namespace WidgetServices {

Item_IconObj* MakeItemIconObj(eng::Object* parent, const eng::Vector3& localPos);
Unit_IconObj* MakeUnitIconObj(eng::Object* parent, const eng::Vector3& localPos);
// The tooltip of the item next to `anchor`; hidden again by release_ItemInfo.
void make_ItemInfo(const GetItemData& data, eng::Object* anchor);
void release_ItemInfo();
// The currency sprite of a kind (the screen manager's rule).
void set_UserPointIconType(tk::Sprite* sprite, MoneyType type, int32_t tableID);

}  // namespace WidgetServices
