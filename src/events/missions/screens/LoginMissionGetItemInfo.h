#pragma once
// The login-reward notice: today's reward and tomorrow's, each with its caption and icon, and a
// close button that runs what the opener asked for (the calendar's next claim) and then removes
// the notice.
#include <functional>
#include <optional>

#include "data/rows/GetItemData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/LoginRewardNotice.h"

namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;

using Delegate_Void = std::function<void()>;

class LoginMissionGetItemInfo : public LoginRewardNotice {
public:
    void OnDestroy() override;
    // Shows the two rewards, keeps the delegate and moves the notice to world depth z.
    void SetInfo(const GetItemData& today, const GetItemData& tomorrow, float z, Delegate_Void del) override;
    // The close button: the delegate (when there is one), then the notice goes.
    void OnClick_Close();

    std::optional<GetItemData> m_TodayData;
    std::optional<GetItemData> m_TomorrowData;
    Delegate_Void m_Del;
    eng::Ref<eng::Object> TodayItemIconTr, TomorrowItemIconTr, CloseBtnObj;
    eng::Ref<tk::TextMesh> TxtTodayInfo, TxtTomorrowInfo;
    eng::Ref<Item_IconObj> m_TodayIcon;
    eng::Ref<Item_IconObj> m_TomorrowIcon;

private:
    void ReleaseIcons();
    bool m_bClosed = false;
};

void RegisterLoginMissionNoticeLayouts();
