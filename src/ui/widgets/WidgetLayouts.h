#pragma once
// The layout resources of the shared icon widgets and their tooltips, by the game's resource
// paths, and the one way they are made: instantiate, parent without keeping the world position,
// place at a local position, hand back the widget's component.
#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"

namespace WidgetLayouts {

inline constexpr std::string_view ItemIcon = "UI_RH/ListItem/Item_IconObj";
inline constexpr std::string_view UnitIcon = "UI_RH/ListItem/Unit_IconObj";
inline constexpr std::string_view UserIcon = "UI_RH/ListItem/User_IconObj";
inline constexpr std::string_view SkillIcon = "UI_RH/ListItem/Unit_SkillIconObj";
inline constexpr std::string_view FreeCompanyMon = "UI_RH/ListItem/FreeCompanyMonIcon";
inline constexpr std::string_view GuildTeamType = "UI_RH/ListItem/GuildTeamTypeIcon";
inline constexpr std::string_view UserPoint = "UI_RH/ListItem/UserPointObj";
inline constexpr std::string_view AlchemyOptionLine = "UI_RH/ListItem/AlchemyOptionInfo";
inline constexpr std::string_view AlchemyOptionPopup = "UI_RH/ListItem/AlchemyOptionPopupInfo";
inline constexpr std::string_view AlchemyPopup = "UI_RH/ListItem/AlchemyPopupInfo";
inline constexpr std::string_view ItemInfo = "UI_RH/StageUI/InfoObj";
inline constexpr std::string_view GetItemInfo = "UI_RH/StageUI/GetItemInfoObj";

// Registers every layout above that is not registered yet (a test's variant stays).
void Register();

// The widget of a layout under `parent` at `localPos`; null when the layout builds nothing or
// carries no such component.
template <class T>
T* Make(std::string_view path, eng::Object* parent, const eng::Vector3& localPos) {
    Register();
    eng::Object* o = tk::Layouts::Instantiate(path);
    if (!o) return nullptr;
    if (parent) o->SetParent(parent, false);
    o->transform().setLocalPosition(localPos);
    T* widget = o->GetComponent<T>();
    if (!widget) eng::Object::Destroy(o);
    return widget;
}

}  // namespace WidgetLayouts
