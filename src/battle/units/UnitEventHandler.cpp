#include "battle/units/UnitEventHandler.h"

#include <functional>

#include "engine/Object.h"

void UnitEventHandler::Awake() {
    std::function<eng::Object*(eng::Object*)> find = [&](eng::Object* o) -> eng::Object* {
        if (o->name() == "Damage_Eff") return o;
        for (eng::Object* ch : o->children())
            if (eng::Object* hit = find(ch)) return hit;
        return nullptr;
    };
    if (eng::Object* anchor = find(object())) damageEffTrans = &anchor->transform();
    if (!hpBarTransform) m_bHpHide = true;
}
