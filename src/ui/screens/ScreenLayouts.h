#pragma once
// The layouts of the screen manager ("2_UIMain") and a minimal layout for every screen kind not
// built yet: a root named after the layout with a MinimalScreen, a "Title" label with the kind's
// name and (except the lobby) a "BackBtn" that closes the screen. Each screen's own work replaces
// its layout; tests register variants. Registration never replaces a layout already registered.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "ui/UIBase.h"

namespace tk {
class TextMesh;
}

void RegisterScreenLayouts();

// A screen file registers its layouts where it is defined, at load time:
//     const bool kLayoutsAdded = AddScreenLayouts("stages/WorldMapUI", &RegisterWorldMapLayouts);
// RegisterScreenLayouts runs every registrar added (in the order of their names, so the order is
// the same in every program), then the placeholders of the kinds still without a layout.
bool AddScreenLayouts(std::string_view owner, void (*registrar)());
// The registrars added so far, by name (the every-layout test tells which file a layout is from).
std::vector<std::pair<std::string, void (*)()>> ScreenLayoutRegistrars();

// The member name of a kind ("Lobby_Menu"); empty at or past Max.
std::string_view UI_InfoTypeName(UI_InfoType kind);

// Kinds whose screens store a form before a battle and are rebuilt after it.
bool SurvivesBattle(UI_InfoType kind);

class MinimalScreen : public UIBase {
public:
    void Awake() override;
    void set_BaseData(UI_Type type, UI_InfoType infoType, std::any obj) override;
    void Save_UI() override;
    void Load_UI() override;

    int loadCount() const { return m_loads; }

private:
    int m_loads = 0;
};
