#pragma once
// What the skill preview (screen 30, screens/heroes/UI_UnitSkillView) is opened with. It lives
// here so that the shared skill icon of the widgets can open the preview without knowing the
// screen: it hands these as the screen's opening object.
#include <cstdint>

struct SkillViewArgs {
    int32_t skill = 0;  // the skill table id; its hero is the id's table id (skill >> 4)
};
