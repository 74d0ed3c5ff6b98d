#pragma once
// The view script on a unit's model (gauge, marks, hit events). So far only its place on the
// model; the view comes with the unit view.
#include "engine/Component.h"

class ComponentController;

class UnitEventHandler : public eng::Component {
public:
    ComponentController* m_Controller = nullptr;
};
