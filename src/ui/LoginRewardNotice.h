#pragma once
// The login-reward notice (today's reward and tomorrow's) is the missions' own popup; the screen
// manager opens it by its layout and fills it through this, so it knows none of the missions'
// screens. The notice's file puts its bare form in place when the library is loaded.
#include <functional>

#include "engine/Component.h"

namespace eng {
class Object;
}
class GetItemData;

class LoginRewardNotice : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/EventUI/LoginMissionGetItemInfo";

    // Shows the two rewards, keeps the delegate and moves the notice to world depth z.
    virtual void SetInfo(const GetItemData& today, const GetItemData& tomorrow, float z, std::function<void()> del) = 0;

    // A root carrying the notice and nothing else: what the screen manager registers for the
    // layout when it wakes, unless a fuller layout is there already (null: none).
    using Builder = eng::Object* (*)();
    static inline Builder bareLayout = nullptr;
};
