#pragma once
// What the party set screen uses of parts that other screens build in full; each is the least its
// caller needs and says what it was asked.
//
// - TapEquipWindow_RH: the special tap skill picker. Keeps the look and slot it was set up with,
//   hands a slot chosen with SelectSlot to the callback and counts its slot refreshes.
// - PartyCombieInfo: the panel listing the party's active combinations; counts its releases.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}

class TapEquipWindow_RH : public eng::Component {
public:
    using SlotDel = std::function<void(int32_t slot)>;
    void set_Init(bool eliteLook, int32_t selectedSlot, SlotDel del);
    void updateSlotListItem() { ++slotRefreshes; }
    // The player picks a slot: the callback gets it.
    void SelectSlot(int32_t slot);

    bool eliteLook = false;
    int32_t selectedSlot = 0;
    int slotRefreshes = 0;

private:
    SlotDel m_del;
};

class PartyCombieInfo : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/UnitUI/PartyCombieInfo";
    void Release() { ++releases; }
    int releases = 0;
};

// Registers the layouts the parts above are made from, unless registered already.
void RegisterPartySetPartLayouts();
