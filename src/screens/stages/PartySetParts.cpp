/*
 * Keeps the chosen slot of the tap skill picker, reports a pick to its callback, and registers a
 * bare layout for the combination panel.
 */
#include "screens/stages/PartySetParts.h"

#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

void TapEquipWindow_RH::set_Init(bool elite, int32_t slot, SlotDel del) {
    eliteLook = elite;
    selectedSlot = slot;
    m_del = std::move(del);
}

void TapEquipWindow_RH::SelectSlot(int32_t slot) {
    // Stored before the call, so a callback that reads selectedSlot sees the new slot.
    selectedSlot = slot;
    if (m_del) m_del(slot);
}

void RegisterPartySetPartLayouts() {
    tk::Layouts::RegisterDefault(PartyCombieInfo::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("PartyCombieInfo");
        tk::Layouts::Label(root, "InfoText");
        root->AddComponent<PartyCombieInfo>();
        return root;
    });
}
