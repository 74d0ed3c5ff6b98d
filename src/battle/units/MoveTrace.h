#pragma once
// The trace line of a forced or special move's end.
class ComponentController;

// "moved unit x z" (hundredths) while the battle trace is on: where the move left the unit.
void TraceMoved(const ComponentController* unit);
