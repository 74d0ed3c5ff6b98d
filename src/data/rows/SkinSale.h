#pragma once
// Skin sale events a price can take.
struct SysOpConEvtData;

// The event when it is a sale a price can take (a value of 0 to 100), else none: a value outside
// that range would make a skin's price negative or raise it (logged).
const SysOpConEvtData* UsableSkinSale(const SysOpConEvtData* event);
