#pragma once
// The layouts of the battle HUD screens of every mode and of the pieces they make (the icon of a
// monster still to enter, the guild buff icon, the start signal) and the pause popup. Registered over the screen
// stack's minimal layouts when the screen manager wakes.
void RegisterInGameUILayouts();
