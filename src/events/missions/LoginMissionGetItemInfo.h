#pragma once
// The login-reward notice: today's and tomorrow's reward and what to do when it closes. For now it
// keeps what it is handed and takes its depth; its labels, icons and closing come with the events.
#include <functional>
#include <optional>

#include "data/rows/GetItemData.h"
#include "engine/Component.h"

using Delegate_Void = std::function<void()>;

class LoginMissionGetItemInfo : public eng::Component {
public:
    // Keeps the two rewards and the delegate and moves the notice to world depth z.
    void SetInfo(const GetItemData& today, const GetItemData& tomorrow, float z, Delegate_Void del);

    std::optional<GetItemData> m_TodayData;
    std::optional<GetItemData> m_TomorrowData;
    Delegate_Void m_Del;
};
