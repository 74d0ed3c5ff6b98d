/*
 * Stores a screen's opening data and switches its run flag, activity and place on showing and
 * hiding.
 */
#include "ui/UIBase.h"

#include <utility>

#include "engine/Object.h"

void UIBase::set_BaseData(UI_Type type, UI_InfoType infoType, std::any obj) {
    m_uiType = type;
    m_uiInfoType = infoType;
    m_Obj = std::move(obj);
}

void UIBase::BringIn() {
    m_bRun = true;
    // Without an object the run flag still changes; only activation and placement are skipped.
    if (!object()) return;
    object()->SetActive(true);
    eng::Vector3 p = transform().localPosition();
    p.x = 0.f;
    transform().setLocalPosition(p);
}

void UIBase::Dismiss() {
    m_bRun = false;
    if (!object()) return;
    object()->SetActive(false);
    const eng::Vector3 w = transform().position();
    transform().setPosition({dismissPos, 0.f, w.z});
}
