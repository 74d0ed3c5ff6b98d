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
    selectedSlot = slot;
    if (m_del) m_del(slot);
}

std::vector<eng::Ref<Unit_IconObj>> PartyHeroList::Build(eng::Object* parent, float startX, float startY, float term,
                                                         std::function<void(Unit_IconObj*)> onTap) {
    std::vector<eng::Ref<Unit_IconObj>> icons;
    int n = 0;
    for (const auto& [id, unit] : UserMain::instance().get_UnitDataDic()) {
        if (unit.evolutionNum() <= 0) continue;
        const eng::Vector3 pos{startX + term * float(n % 4), startY - term * float(n / 4), -1.f};
        Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(parent, pos);
        if (!icon) break;
        icon->object()->setName("Hero_" + std::to_string(id));
        icon->set_UnitData(unit, onTap);
        icons.emplace_back(icon);
        ++n;
    }
    return icons;
}

void RegisterPartySetPartLayouts() {
    tk::Layouts::RegisterDefault(PartyCombieInfo::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("PartyCombieInfo");
        tk::Layouts::Label(root, "InfoText");
        root->AddComponent<PartyCombieInfo>();
        return root;
    });
}
