#include "screens/heroes/UI_UnitMain.h"

#include "engine/Object.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/PowerUpTimePop.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/heroes/UI_UnitStatData.h"
#include "toolkit/Layouts.h"

void UI_UnitMain::make_PowerUpPopup(const UnitData& unit) {
    if (!GameData::bMyUnitFlg) return;
    const int32_t id = unit.unitTableID();
    const int32_t power = unit.power();
    if (id == save_monIdx && save_monIdx != 0 && power != save_power && save_power != 0) {
        if (!powerUpTimePop) {
            if (eng::Object* pop = tk::Layouts::Instantiate(PowerUpTimePop::kLayout)) {
                pop->transform().SetParent(&transform(), false);
                pop->transform().setLocalPosition({0.f, 0.f, -1100.f});
                powerUpTimePop = pop->GetComponent<PowerUpTimePop>();
            }
        }
        if (powerUpTimePop) powerUpTimePop->set_PowerUpUI(id, float(save_power), float(power));
    }
    save_monIdx = id;
    save_power = power;
}

void RegisterHeroLayouts() {
    RegisterPowerUpTimePopLayout();
    RegisterStarEffects();
    RegisterUnitStatDataLayout();
}
