#pragma once
// NetworkDungeonMain (98): the entry to the two socket modes, one card each for the real-time raid
// and the three-tower PvP: the mode's text, whether it is open now (by the day-of-week and hour
// masks of the real-time raid table) and a countdown to its next opening or closing.
#include <cstdint>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include <memory>
#include "ui/UIBase.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

// One mode's card.
class NetDungeonMenuListItem : public eng::Component {
public:
    void Awake() override;
    // Open: the "on" sprite, white tints and a working button; closed: "off", gray, inert.
    void set_OnOff(bool on);
    bool isOn() const { return m_bOn; }

    eng::Ref<tk::TextMesh> m_InfoText, m_TimeText;
    eng::Ref<tk::TouchItem> m_Btn;
    eng::Ref<tk::Sprite> m_OnOffSp, m_TopDecoSp, m_BottomDecoSp, m_BackImgSp;
    eng::Color m_ChangeColor = eng::Color::white();

private:
    void Bind();
    bool m_bBound = false;
    bool m_bOn = false;
};

class NetworkDungeonMain : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::NetDungeonMainUI;
    static constexpr const char* kLayout = "UI_RH/RaidUI/NetDungeonMainUI";
    enum class OpenState : int32_t { Close = 0, Open = 1, AlwaysOpen = 2 };
    // Tutorial touch targets of the two cards.
    static constexpr int32_t kTutoRaidBtn = 72, kTutoPvpBtn = 73;
    static constexpr float kRefreshSeconds = 1.f;

    NetworkDungeonMain();
    ~NetworkDungeonMain() override;
    void BringIn() override;
    void Update() override;
    void Save_UI() override;

    void TouchRealRaid();
    void TouchPvp();

    OpenState raidOpenState() const { return m_RealRaidOpenState; }
    OpenState pvpOpenState() const { return m_RealPvpOpenState; }
    int32_t mergeWeek() const { return m_nMergeWeek; }
    int32_t mergeHour() const { return m_nMergeHour; }
    // The time the raid card's countdown points to.
    eng::DateTime checkTime() const { return m_CheckTime; }

    eng::Ref<NetDungeonMenuListItem> m_RealRaid, m_Pvp;

private:
    void SetUp();
    void check_RaidOpen();
    void check_PvpOpen();
    // Open by the event NET_ALLOPEN or by the check.
    bool cardOn(OpenState state) const;

    int32_t m_nMergeWeek = 0;
    int32_t m_nMergeHour = 0;
    OpenState m_RealRaidOpenState = OpenState::Close;
    OpenState m_RealPvpOpenState = OpenState::Close;
    eng::DateTime m_CheckTime;
    eng::DateTime m_PvpCheckTime;
    float m_fRefreshTime = kRefreshSeconds;
    // The system-event badges shown on the screen.
    struct EventBadges;
    std::unique_ptr<EventBadges> dic_evtIconObj;
};
