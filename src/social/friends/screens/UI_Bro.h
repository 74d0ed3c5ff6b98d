#pragma once
// The friends screen `UI_Bro` (97): three tabs, each a panel derived from `BroUIBase` — friend
// search and recommendations (`BroListUI`), the player's friends (`MyBroUI`: gifts, removal,
// details, the gift to all and the history of friend events) and friend rewards (`BroRewardUI`).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class BroData;
class BroInfo;
class TextLabel;

// A press that stays a tap until the pointer moves 20 pixels vertically from where it went down:
// a drag of the list over a row's button never counts as a touch of the button.
class BroRowTap {
public:
    static constexpr float kCancelDistance = 20.f;
    // The press: remembers the pointer and watches it every frame under `key`.
    void Touch_Down(const void* key);
    // The release: stops watching; true when the tap stands.
    bool Touch_Release(const void* key);
    void Stop(const void* key);

    bool bTouch = false;
    eng::Vector3 touchStartPos{};

private:
    void Check();
};

class BroUIBase : public eng::Component {
public:
    // The panel becomes the current tab.
    virtual void Initialize() {}
    // The panel is left: its rows go.
    virtual void Release() {}
    // The screen is refreshed.
    virtual void Refresh() {}

    std::vector<std::shared_ptr<BroData>> m_OwnList;
    // The friends the panel shows: its own empty list until it points at the manager's.
    std::vector<std::shared_ptr<BroData>>* m_MyBroDataList = &m_OwnList;
    bool m_bInit = false;
};

class UI_Bro : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/BroUI/UI_Bro";
    enum class BroTabType : int32_t { BroList = 0, MyBro = 1, BroReward = 2 };
    static constexpr int kTabs = 3;
    // x of each tab button (column) while a tab (row) is current.
    static constexpr float TopBtnXPos[kTabs][kTabs] = {{-5.f, 200.f, 390.f}, {-5.f, 196.f, 395.f}, {-5.f, 185.f, 387.f}};

    void BringIn() override;
    void refreshValue() override;

    void init();
    void set_TypeBtn();
    // The tab buttons' click: the button's index.
    void set_Type(int button);
    BroUIBase* panel(BroTabType tab) const;

    BroTabType m_CurrentType = BroTabType::BroList;
    std::array<eng::Ref<BroUIBase>, kTabs> m_aBroUIBase;
    std::array<eng::Ref<tk::TouchItem>, kTabs> m_aBotBtn;
    eng::Ref<eng::Object> m_BroRewardAlarm, m_SelectTitleObj;
    eng::Vector3 m_TopBtnPos{}, m_SelectBtnPos{};
};

class MyBroListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/MyBroListItem";
    using DeleteMyBroListItemDel = std::function<void(MyBroListItem*)>;
    using Delegate_Void = std::function<void()>;

    void Start() override;
    void OnDestroy() override;
    void Initialize(std::shared_ptr<BroData> data, DeleteMyBroListItemDel del, Delegate_Void sendWtDel);
    void Refresh();
    void Release();
    void set_WtBtnActive(bool active);

    void BroCut();
    void BroCutPopResult(bool yes);
    void BroCutReceive(const JsonValue& reply);
    void WtBellPresent();
    void WtBellPresentPopResult(bool yes);
    void WtBellPresentReceive(const JsonValue& reply);
    void TouchBroInfo();
    void BroInfoReceive(const JsonValue& reply);
    void Touch_Down();
    void Touch_Release();

    BroData* broData() const { return m_BroData.get(); }

    std::shared_ptr<BroData> m_BroData;
    eng::Ref<BroInfo> m_BroInfo;
    eng::Ref<tk::TouchItem> m_BroCutBtn, m_WtBellPresentBtn, m_broInfoBtn;
    eng::Ref<tk::Sprite> m_WtGiftBtnImg, m_WtGiftTextImg, m_WtIconImg;
    eng::Ref<tk::TextMesh> m_WtGiftTextCount;
    DeleteMyBroListItemDel m_Del;
    Delegate_Void m_SendWtDel;
    BroRowTap m_Tap;

private:
    void Bind();
    bool m_bBound = false;
    bool m_bSubscribed = false;
};

class BroHistoryListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/BroHistoryListItem";
    // Column 4 the message, column 5 the event time.
    void set_HisListItem(const JsonValue& row);
    eng::DateTime msgTimeData() const { return m_MsgTimeData; }

    eng::Ref<tk::TextMesh> m_TimeText;
    eng::Ref<TextLabel> m_MsgTextLabel;
    eng::DateTime m_MsgTimeData = eng::DateTime::MinValue;
};

// The newest event first.
struct BroHistoryListCompare {
    static int Compare(const BroHistoryListItem& x, const BroHistoryListItem& y);
    bool operator()(const BroHistoryListItem* x, const BroHistoryListItem* y) const { return Compare(*x, *y) < 0; }
};

class MyBroUI : public BroUIBase {
public:
    static constexpr float START_Y = 125.f;
    static constexpr float TERM = 152.f;
    static constexpr float m_fHisStartY = 150.f;
    static constexpr float m_fHisListHei = 100.f;

    void Initialize() override;
    void Release() override;

    void AllSendBtnUI();
    void WtBellPresentPopResult(bool yes);
    void WtBellPresentReceive(const JsonValue& reply);
    void BroListReceive(const JsonValue& reply);
    void Receive_BroHis(const JsonValue& reply);
    void SendWtDel();
    std::vector<int32_t> get_AllSendList() const;
    void set_MyBroList();
    void make_MyBroListItem(const std::shared_ptr<BroData>& data);
    void set_MyBroListPosition();
    void delete_MyBroListItem(MyBroListItem* row);
    void remove_HisListItem();

    std::vector<eng::Ref<MyBroListItem>> m_MyBroList;
    eng::Ref<tk::ScrollArea> m_Scroll, m_HisScrollArea;
    eng::Ref<eng::Object> m_ListTr, m_HisListTr;
    eng::Ref<tk::TextMesh> m_BroCountText, m_SendWtBellCnt;
    eng::Ref<tk::TouchItem> m_AllSendWtBell;
    std::vector<eng::Ref<BroHistoryListItem>> m_HistoryList;

private:
    void Bind();
};
