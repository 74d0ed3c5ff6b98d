#include "battle/units/MoveComponent.h"

#include "battle/units/ComponentController.h"
#include "engine/Navigation.h"
#include "engine/Object.h"

float MoveComponent::get_Radius() const {
    if (!nav || !m_Controller || !m_Controller->get_Obj()) return m_Controller ? m_Controller->get_UnitData(StatType::UnitRadius) : 0.f;
    return nav->radius * m_Controller->get_Obj()->transform().localScale().x;
}
