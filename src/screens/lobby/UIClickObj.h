#pragma once
// Scenery that answers taps: every tap on the object counts for its place (lobby, story maps,
// dungeon screen, draw screen), a talk bubble speaks at fixed counts, and the hundredth tap asks
// the server for the place's one-time premium-currency reward. One counter per place, for the run
// of the application; whether the reward was taken is the account's.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "data/wire/Json.h"
#include "player/account/UserMain.h"

namespace eng {
class Camera;
class Object;
}
namespace tk {
class SlicedSprite;
class TextMesh;
}
class UIClickTalkBox;

// The bubble: grows in, stays two seconds, shrinks away; a new text starts it again from growing.
class UIClickTalkBox : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/UIClick/UIClickTalkBox";
    static constexpr const char* kLayout2 = "UI_RH/UIClick/UIClickTalkBox2";
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kPad = 30.f;
    static void RegisterLayouts();

    void Awake() override;
    void Update() override;

    void set_Text(const std::string& text, bool follow);
    void HideEndDel();

    bool shown() const { return m_bShow; }
    const std::string& text() const;

    eng::Ref<tk::SlicedSprite> m_BackImg;
    eng::Ref<tk::TextMesh> m_Text;
    bool m_bShow = false;
    bool m_bChangeGUI = false;
    float m_fRunTime = 0.f;
    float m_fEndTime = 2.f;
    eng::Vector3 m_ChangeVec;

private:
    bool m_hiding = false;
    int m_generation = 0;
};

class UIClickObj : public eng::Component {
public:
    static constexpr std::array<int32_t, 7> kTalkCounts{1, 10, 30, 50, 70, 100, 110};
    static constexpr int32_t kRewardCount = 100;
    static constexpr float kRayRange = 3000.f;

    // The template component "UIClickObj" (props "place": 1 to 4, "talkBox": the bubble's anchor,
    // a child path) for scenery placed in the map bundles.
    static void RegisterTemplate();
    // "click: <place> <count> text <i>" and "click: <place> reward" lines for a run's trace.
    static std::function<void(std::string_view line)> onTrace;

    void Start() override;
    void Update() override;

    void ClickObj();
    void make_TalkBox(int index);
    // The reply: the new total stored, the gain shown.
    static void receive_UIClickReward(const JsonValue& data);

    eng::Ref<eng::Object> m_TalkBoxTr;
    ClickUIType m_ClickUIType = ClickUIType::Lobby;
    bool m_bGUI = false;
    bool m_bReward = false;
    eng::Ref<UIClickTalkBox> m_TalkBoxObj;
    int32_t clickCount = 0;

private:
    // The interface screen this place's taps need on top.
    bool OnPlaceScreen() const;
    bool HitsThis() const;
};
