#pragma once
// The live-event service: the event lists loaded at login, the server's system-operated constants
// (timed sales, bonuses and all-open switches) and which of them is running. Claims, alarms,
// popups and the VIP shop lists come with the event screens.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/ShopType.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventRecords.h"
#include "events/events/OfferRecords.h"
#include "toolkit/TextMesh.h"

// What a system-operated constant's index means.
enum class ConType : int32_t {
    NORMAL = 0,     // the index names a content switch or bonus
    SKIN_SALE = 1,  // the index is a skin index (unit id << 4 | skin number); the value a percent off
};

namespace eng {
class Object;
}

// One system-operated constant: a value that holds for one kind and index inside a time window.
struct SysOpConEvtData {
    ConType conTp = ConType::NORMAL;
    int32_t conIdx = 0;
    int32_t conVal = 0;
    eng::DateTime Event_STime;
    eng::DateTime Event_ETime;

    // True strictly inside the window on the game clock: false at the start and end instants.
    bool Chk_EventTime() const;
    // The hero of a skin sale's skin index.
    int32_t get_SkinMonIdx() const { return conIdx >> 4; }
};

class EventIconObj;

class EventManager {
public:
    static EventManager& instance();

    // Empties the title, login, mission, buy-cash, shop, trade, buff and package event lists and
    // the constants; growth events, VIP lists, attendance values, the first-purchase record and the
    // popup day flags stay.
    void initEvent();
    // Asks for every event list; `del` (may be empty) runs once the lists have been read, before
    // the constants, the attendance draw and the first-purchase record of the same reply.
    void set_EventData(std::function<void()> del);

    // Back to just created (restart, tests).
    void reset();

    // ---- event lists ----
    std::vector<EventTitleData> m_EventTItleList;
    std::vector<LoginEventData> m_LoginEventList;
    std::vector<MissionEventData> m_MissionEventList;
    std::vector<BuyCashEventData> m_BuyCashEventList;
    std::vector<ShopEventData> m_ShopEventList;
    std::vector<TradeEventData> m_TradeEventList;
    std::vector<BuffEventData> m_BuffEventList;
    eng::DateTime m_RefreshTime;  // game clock time of the last full event request
    eng::DateTime refreshTime() const { return m_RefreshTime; }
    int32_t atdEvListIdx = -1;  // attendance draw event; -1 or 0 = none
    int64_t atdStartTime = 0;
    int64_t atdEndTime = 0;
    int32_t AtdEvListIdx() const { return atdEvListIdx; }
    void AtdEvListIdx(int32_t value) { atdEvListIdx = value; }

    // First match in list order; none without one.
    const EventTitleData* get_EventTitleData(int32_t code) const;
    MissionEventData* get_MissionEventData(int32_t index);

    // ---- lookups: the first record of that index, none without one ----
    LoginEventData* get_LoginEventData(int32_t index);
    ShopEventData* get_ShopEventData(int32_t index);
    TradeEventData* get_TradeEventData(int32_t index);
    BuyCashEventData* get_BuyCashEventData(MoneyType itemType, int32_t itemIndex);
    // The count of the first mission event of that key (get_MissionEventKey); 0 without one.
    int32_t get_MissionEventCount(const std::string& key) const;

    // ---- offers ----
    std::optional<FirstBuyPackageData> m_FirstBuyPackageData;
    std::vector<PackageEventData> m_PackageEventList;
    bool isPossibleFirstBuyPackage() const { return m_FirstBuyPackageData && m_FirstBuyPackageData->isPossible(); }
    bool isFirstBuyPackageType(MoneyType type) const {
        return m_FirstBuyPackageData && m_FirstBuyPackageData->isFirstBuyPackageType(type);
    }
    std::vector<GetItemData> get_FirstBuyPackageRewardList() const {
        return m_FirstBuyPackageData ? m_FirstBuyPackageData->RewardItemList : std::vector<GetItemData>{};
    }
    // Reply of the package sale events.
    void ReceivePackageEventData(const JsonValue& data);
    // Reply of the shop stock refresh (713): the shop events rebuilt from its keyed rows.
    void ShopEventReceive(const JsonValue& data);

    // ---- state changes asked for by screens ----
    // The record of that kind and index takes the state (login, mission, shop and trade events).
    void update_EventDataComState(KEventType kind, int32_t index, KEventComSta state);
    void update_BuyCashEventBuyFlag(MoneyType itemType, int32_t itemIndex, int32_t flag);

    // ---- VIP shop lists ----
    std::vector<VIPShopData> m_VIPShopList;         // daily, shop type 14
    std::vector<VIPShopData> m_VIPSpecialShopList;  // limited, shop type 13
    const std::vector<VIPShopData>& VIPShopList() const { return m_VIPShopList; }
    const std::vector<VIPShopData>& VIPSpecialShopList() const { return m_VIPSpecialShopList; }
    // Empties both lists and asks for the daily, then the limited list.
    void set_VIPShopData();
    void VIPShopListReceive(const JsonValue& data);
    void send_VIPSpShopData(std::function<void(const JsonValue&)> del);
    void set_BuyVIPSpShop(int32_t shopIndex);
    void update_VIPShopData(ShopType type, std::vector<VIPShopData> list);

    // The constant of that kind and index while its window is open; nullptr when none is held or
    // its window is closed. The pointer stays valid until the constants change.
    const SysOpConEvtData* get_SysOpConEvtData(ConType kind, int32_t index) const;
    const SysOpConEvtData* get_SysOpConEvtData(ConType kind, Con_Nomal_Idx index) const {
        return get_SysOpConEvtData(kind, static_cast<int32_t>(index));
    }
    // The running NORMAL constants of the given indexes, in their order.
    std::vector<SysOpConEvtData> get_SysOpAtiveEvtLst(const std::vector<Con_Nomal_Idx>& kinds) const;

    // Files a constant under its kind and index; a later one of the same kind and index replaces
    // the earlier one. The reply handler uses it, and tests set up sales with it.
    void set_SysOpConEvtData(const SysOpConEvtData& data);

    // Reply of the full event request (the reply's "Data").
    void EventAllReceive(const JsonValue& data);
    // Asks for the mission event progress and the package sale events.
    void update_MissionEventData();
    // Reply of the mission event progress: rows [event index, count, state].
    void ReceiveMissionEventData(const JsonValue& data);

    // ---- stage-reward events ----
    // The stage-reward event constant of a dungeon type (Normal 6, Elite 7, CaptureDungeon 8,
    // Equip 9, Daily 10, TimeTower 11); 0 for the other types.
    static int32_t get_SysOpStgRwdIdx(DungeonType type);
    // A screen's event badges, by the content event that made them.
    using EventBadgeMap = OrderedMap<Con_Nomal_Idx, eng::Ref<eng::Object>>;
    // The default turn of a single badge, in degrees.
    static constexpr eng::Vector3 evntDefaultAngle{0.f, 0.f, 336.f};
    // A badge made from EventIconPath under `parent` (null when the layout cannot be made).
    EventIconObj* make_SysOpEventIcon(eng::Object* parent, const eng::Vector3& localPos, const eng::Vector3& scale,
                                      const eng::Vector3& angle);
    // The same only while that constant runs; none otherwise.
    EventIconObj* make_SysOpEventIcon(Con_Nomal_Idx kind, eng::Object* parent, const eng::Vector3& localPos,
                                      const eng::Vector3& scale, const eng::Vector3& angle);
    // The single badge of one constant: made the first time it runs, then shown with its text while
    // it runs and hidden otherwise. Returns the badge's object, or null while there is none.
    eng::Object* set_SysOpEventIcon(int32_t eventIndex, eng::Object* badge, eng::Object* parent,
                                    const eng::Vector3& localPos, const eng::Vector3& scale,
                                    const eng::Vector3& angle = evntDefaultAngle);
    // The combined badge of a list: a heading and one line per running constant, on a plate.
    eng::Object* set_SysOpEventIcon(const std::vector<Con_Nomal_Idx>& kinds, eng::Object* badge, eng::Object* parent,
                                    const eng::Vector3& localPos, tk::TextAnchor anchor, const eng::Vector3& scale);
    // The single badge of one constant kept in `badges` under its index.
    void set_SysOpEventDicIcon(Con_Nomal_Idx kind, EventBadgeMap& badges, eng::Object* parent,
                               const eng::Vector3& localPos, const eng::Vector3& scale,
                               const eng::Vector3& angle = evntDefaultAngle);
    static constexpr const char* EventIconPath = "UI_RH/ListItem/EventIconObj";
    static constexpr const char* EventImgIconPath = "UI_RH/ListItem/EventimgIconObj";

    // True while any of the listed constants (NORMAL) is inside its time window.
    bool check_SysOpEvent(const std::vector<Con_Nomal_Idx>& kinds) const;
    // The combined badge of a screen, kept under key NONE of `badges`. An anchor other than
    // middle-centre measures `localPos` from that point of the 2D view.
    void set_SysOpEventDicIcon(const std::vector<Con_Nomal_Idx>& kinds, EventBadgeMap& badges, eng::Object* parent,
                               const eng::Vector3& localPos, tk::TextAnchor anchor, const eng::Vector3& scale);
    // A picture badge kept under the first of `kinds`: made from EventImgIconPath under `parent`
    // the first time one of `kinds` runs, then shown only while one does.
    void set_SysOpEventDicImgIcon(const std::vector<Con_Nomal_Idx>& kinds, EventBadgeMap& badges, eng::Object* parent,
                                  const eng::Vector3& localPos, tk::TextAnchor anchor, const eng::Vector3& scale);

    // The constants by kind, then by index.
    OrderedMap<ConType, OrderedMap<int32_t, SysOpConEvtData>> Dic_SysOpConEvData;

    // Mission-event progress rows [index, count] piggy-backed on a reply.
    void update_MissionEventCount(const JsonValue& list);

    // ---- growth events, by main category in the order first stored ----
    void set_LevelEventData(const JsonValue& dictionary);
    OrderedMap<int32_t, LevelEventData> m_LevelEventList;
    const OrderedMap<int32_t, LevelEventData>& levelEventList() const { return m_LevelEventList; }
    // The first not bought; else the first bought one with rewards left; else the last; none
    // without growth events.
    const LevelEventData* Get_FindGrowData() const;
    // The category found first, read as it stands now.
    const LevelEventData* levelEventData();
    // A bought growth event has a level reward the player has reached.
    bool check_LevelEventAlarm() const;
    // Drops the growth events, their cache and the popup day flags (a restart into any account).
    void releaseAccountState();

    // ---- the lobby's checks ----
    // Any event still runs.
    bool check_EventCount();
    // A login, mission or trade reward waits, or a purchase event started after the event hub
    // last showed its tab ("BCEvt").
    bool check_NewEvent();
    bool check_LoginEventAlram(int32_t titleCode);
    bool check_ShopEventAlram(int32_t titleCode);
    bool check_TradeEventAlram(int32_t titleCode);
    // Empties the lists and asks for them again, without a callback.
    void update_EventData();
    const std::vector<PackageEventData>& packageEventList() const { return m_PackageEventList; }
    // Opens the package sale screen (161) over the lobby once and answers whether it did.
    bool check_PackageEventPop();
    // Opens the first-purchase package screen (187) once a day while the offer is open.
    bool check_FirstBuyPackage();

    // ---- popup day flags: which automatic offers were shown today (device day) ----
    static constexpr const char* pkgEvtDayKey = "pkgEvtDayKey";
    static constexpr const char* pkgEvtData = "pkgEvtData";
    static constexpr const char* FirstBuyPackageKey = "FirstBuyPackage";
    std::optional<OrderedMap<std::string, bool>> todayOpenPassPackageEvent;
    void checkPackageOpenSaveData();
    void PackageEventOpenSave(const std::string& key, bool flag);
    // False once the key was saved true today.
    bool isTodayOpenPackageEvt(const std::string& key);

    // At most this many rows of one list (and constants) are read from a reply; the rest are dropped.
    static constexpr size_t kMaxRows = 1000;
    static constexpr size_t kMaxPackageRows = 100;
    static constexpr size_t kMaxVIPItems = 100;

    // The attendance draw can be taken: its index is above 0 and today (game clock) as the number
    // year × 10000 + month × 100 + day lies within its start and end numbers.
    bool IsPossibleXMasGacha() const;

private:
    std::function<void()> m_LoadEndDel;
    std::optional<int32_t> m_levelEventCategory;  // the category levelEventData found first
    int64_t m_flagsDay = 0;                        // device date (ticks) the flags were loaded or saved on
    void dropStaleFlags();
};
