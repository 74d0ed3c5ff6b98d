#pragma once
// The live-event records built from the server's event lists. Each record reads its own server
// row and recomputes its state on every getEventState, against the game clock or a moment the
// caller read once for a whole list.
#include <cstdint>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "player/account/UserMain.h"  // EventRewardData

enum class KEventType : int32_t {
    LoginEvent = 0,
    MissionEvent = 1,
    BuyCashEvent = 2,
    ShopEvent = 3,
    TradeEvent = 4,
    BuffEvent = 5,
};

enum class KEventComSta : int32_t {
    Run = 0,        // running; nothing to claim yet
    Complete = 1,   // the reward (or trade) can be taken now
    RewardCom = 2,  // taken or bought
    Closed = 3,     // outside its window or not open to this player
};

// Title and texts shared by the events of one title code: row [code, title, text, url, time].
class EventTitleData {
public:
    explicit EventTitleData(const JsonValue& row);

    int32_t code() const { return nTitleCode; }
    const std::string& title() const { return sTitle; }
    const std::string& text() const { return sText; }
    const std::string& URL() const { return sURL; }
    const std::string& mTime() const { return m_sTime; }

    int32_t nTitleCode = 0;
    std::string sTitle;
    std::string sText;
    std::string sURL;
    std::string m_sTime;
};

// The base of every event record.
class KWEventData {
public:
    explicit KWEventData(KEventType kind) : evtType(kind) {}
    virtual ~KWEventData() = default;

    // The row form of the kinds; the base reads nothing.
    virtual void InitEventData(const JsonValue& row, const EventTitleData* title);
    // The keyed (JSON object) form of the kinds; the base reads nothing.
    virtual void InitEventDataKeyed(const JsonValue& object, const EventTitleData* title);
    // Recomputes the state, then answers it.
    KEventComSta getEventState();
    KEventComSta getEventState(const eng::DateTime& now);
    // Recomputes the state against the game clock.
    void updateEventState();
    // The recompute at `now`: closed outside the time window; otherwise unchanged.
    virtual void updateEventStateAt(const eng::DateTime& now);
    virtual void updateEventState(KEventComSta state);
    bool isEventEnable() const;
    virtual bool isEventEnable(const eng::DateTime& now) const {
        (void)now;
        return true;
    }

    KEventType evtType;
    int32_t nIDX = 0;
    int32_t nTitleCode = 0;
    int32_t nEventPoint = 0;
    int32_t nCount = 0;
    int32_t nGlCount = 1;
    std::string Title;
    std::string Text;
    std::string URL;
    int32_t nUIFlag = 0;
    eng::DateTime StartTime;
    eng::DateTime EndTime;
    KEventComSta m_ComSta = KEventComSta::Run;
    std::vector<EventRewardData> rewardItemList;

protected:
    bool outsideWindow(const eng::DateTime& now) const { return StartTime > now || EndTime < now; }
    void copyTitle(const EventTitleData* title);
    // Five slots (type, id, count) from `first` on; a slot is kept only with type and count set.
    void readRewardSlots(const JsonValue& row, size_t first);
};

class LoginEventData : public KWEventData {
public:
    static constexpr size_t kColumns = 27;  // the row's length; a shorter row is not read
    LoginEventData() : KWEventData(KEventType::LoginEvent) {}
    void InitEventData(const JsonValue& row, const EventTitleData* title) override;
    using KWEventData::isEventEnable;
    using KWEventData::updateEventState;
    void updateEventStateAt(const eng::DateTime& now) override;
    void updateEventState(KEventComSta state) override;
    // Inside the window, both ends included, on an open weekday and hour.
    bool isEventEnable(const eng::DateTime& now) const override;

    int32_t RsTrm = 0;
    int32_t weekValue = 0;
    int32_t openTime = 0;
    int32_t nMinVIPLv = 0;
    int32_t nMaxVIPLv = 0;
    int32_t nMinUserLv = 0;
    int32_t nMaxUserLv = 0;
};

class MissionEventData : public KWEventData {
public:
    static constexpr size_t kColumns = 23;
    MissionEventData() : KWEventData(KEventType::MissionEvent) {}
    void InitEventData(const JsonValue& row, const EventTitleData* title) override;
    using KWEventData::updateEventState;
    void updateEventStateAt(const eng::DateTime& now) override;
    void updateEventState(KEventComSta state) override;
    void updateMissionEventData(int32_t count);
    // "code_title": the event hub groups mission events by it.
    std::string get_MissionEventKey() const;

    int32_t nCode = 0;  // mission code
};

class BuyCashEventData : public KWEventData {
public:
    static constexpr size_t kColumns = 26;
    BuyCashEventData() : KWEventData(KEventType::BuyCashEvent) {}
    void InitEventData(const JsonValue& row, const EventTitleData* title) override;
    using KWEventData::updateEventState;
    void updateEventStateAt(const eng::DateTime& now) override;

    int32_t EvTp = 0;  // 1 = first-purchase bonus of a store item
    int32_t ItTp = 0;
    int32_t ItIdx = 0;
    int32_t buyFlag = 0;
    int32_t EvCnt = 0;
    int32_t RsTrm = 0;
    int32_t WkLst = 0;
    int32_t HhLst = 0;
};

class ShopEventData : public KWEventData {
public:
    static constexpr size_t kColumns = 9;
    ShopEventData() : KWEventData(KEventType::ShopEvent) {}
    void InitEventData(const JsonValue& row, const EventTitleData* title) override;
    // The stock refresh's form: "EvIdx", "EvTitCd", "ShopTp", "ItTp", "ItIdx", "ItNum", "remainCnt",
    // "Event_Stime", "Event_Etime".
    void InitEventDataKeyed(const JsonValue& object, const EventTitleData* title) override;
    using KWEventData::updateEventState;
    void updateEventStateAt(const eng::DateTime& now) override;

    int32_t nShopType = 0;
    int32_t ItTp = 0;
    int32_t ItIdx = 0;
    int32_t ItNum = 0;
    int32_t remainCnt = 0;
};

class TradeEventData : public KWEventData {
public:
    static constexpr size_t kColumns = 6;  // a seventh value, when sent, is InitKind
    TradeEventData() : KWEventData(KEventType::TradeEvent) {}
    void InitEventData(const JsonValue& row, const EventTitleData* title) override;
    // "EvIdx", "EvTitCd", "OpenUserLv", "OpenVIPLv", "Event_Stime", "Event_Etime"; the state is left
    // as it is.
    void InitEventDataKeyed(const JsonValue& object, const EventTitleData* title) override;
    using KWEventData::updateEventState;
    void updateEventStateAt(const eng::DateTime& now) override;
    void updateEventState(KEventComSta state) override;
    // Item slots "1", "2", "3" of a trade item object; the first also takes "Buyflg".
    void set_NeedItemList(const JsonValue& object);
    void set_RewardItemList(const JsonValue& object);

    std::vector<EventRewardData> needItemList;
    int32_t BuyFlag = 0;  // non-zero while the trade can still be made
    int32_t nMinVIPLv = 0;
    int32_t nMinUserLv = 0;
    int32_t InitKind = 0;
};

class BuffEventData : public KWEventData {
public:
    BuffEventData() : KWEventData(KEventType::BuffEvent) {}
    void InitEventDataKeyed(const JsonValue& object, const EventTitleData* title) override;

    int32_t nBuffType = 0;
    int32_t nWorldIDX = 0;
    float nRate = 0.f;  // a fraction: 150 percent is 1.5
};

// Mission events in ascending event index.
struct MissionEventDataCompare {
    bool operator()(const MissionEventData& a, const MissionEventData& b) const { return a.nIDX < b.nIDX; }
};

// A growth event of the user record ("GwEvt" .. "GwEvt6"): the growth package and how far its
// level rewards have been taken.
struct LevelEventData {
    // False (and a log line) without "MsnIdx": the event names no mission category.
    bool Init(const JsonValue& object);

    int32_t ItIdx = 0;
    int32_t MsnIdx = 0;  // a packed mission index of the event's category
    int32_t GwFlg = 0;   // 1 once the growth package is bought
    int32_t RwdIDX = 0;  // mission index of the last reward taken
    int32_t ExeCnt = 0;
    int32_t MainCategory() const { return (MsnIdx >> 7) & 63; }
};
