/*
 * Stores both rewards and the closing delegate, then moves the object in depth alone: x and y are
 * kept.
 */
#include "events/missions/LoginMissionGetItemInfo.h"

#include <utility>

#include "engine/Object.h"

void LoginMissionGetItemInfo::SetInfo(const GetItemData& today, const GetItemData& tomorrow, float z, Delegate_Void del) {
    m_TodayData = today;
    m_TomorrowData = tomorrow;
    m_Del = std::move(del);
    eng::Vector3 p = transform().position();
    p.z = z;
    transform().setPosition(p);
}
