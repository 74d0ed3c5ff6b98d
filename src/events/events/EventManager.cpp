#include "events/events/EventManager.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/ReplyKeys.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Layouts.h"
#include "ui/UIManager.h"

namespace {

// The rows of a list wrapper {"Data": [rows]}; none when the key is absent or holds no list (the
// server's empty form of a list is a bare empty list).
const JsonValue* WrappedRows(const JsonValue& data, const char* key) {
    if (!data.is_object()) return nullptr;
    const auto it = data.find(key);
    if (it == data.end()) return nullptr;
    if (it->is_object()) {
        const auto rows = it->find("Data");
        if (rows != it->end() && rows->is_array()) return &*rows;
    }
    return nullptr;
}

// The members of a trade item map: the key's object itself, or the object under its "Data"; none
// when the server sent its empty form (a list).
const JsonValue* ItemObjects(const JsonValue& data, const char* key) {
    if (!data.is_object()) return nullptr;
    const auto it = data.find(key);
    if (it == data.end() || !it->is_object()) return nullptr;
    const auto inner = it->find("Data");
    if (inner != it->end()) return inner->is_object() ? &*inner : nullptr;
    return &*it;
}

// The constants' windows arrive in the server's date-time text; anything else never runs.
eng::DateTime ConstantTime(const JsonValue& cell) {
    std::string text;
    JsonDecode::TryToString(cell, text);
    eng::DateTime out;
    if (TimeManager::TryParseExact(text, out)) return out;
    platform::Log::Error("load_sysOpconstEventData: not a date-time: \"" + text + "\"");
    return eng::DateTime::MinValue;
}

// A number cut to an integer (the attendance days may come as floating-point numbers).
int64_t Truncated(const JsonValue& object, const char* key) {
    double value = 0;
    if (object.is_object()) {
        const auto it = object.find(key);
        if (it != object.end()) JsonDecode::TryToDouble(*it, value);
    }
    if (!(value > -9.2e18 && value < 9.2e18)) return 0;
    return static_cast<int64_t>(value);
}

template <class Record>
void AppendRows(const JsonValue& data, const char* key, std::vector<Record>& list, const EventManager& events) {
    const JsonValue* rows = WrappedRows(data, key);
    if (!rows) return;
    for (const JsonValue& row : *rows) {
        Record record;
        record.InitEventData(row, events.get_EventTitleData(JsonDecode::cellInt(row, 1)));
        list.push_back(std::move(record));
    }
}

}  // namespace

bool SysOpConEvtData::Chk_EventTime() const {
    const eng::DateTime now = TimeManager::GameNow();
    return Event_STime < now && now < Event_ETime;
}

namespace {
GameContext::Member<EventManager> g_member("EventManager");
}  // namespace

namespace {
// Mission-event counts ride on successful replies.
const ReplyKeys::Registration kEventReplyKey(ReplyKey::MsnEvLst,
                                             [](const JsonValue& list) { EventManager::instance().update_MissionEventCount(list); });
}  // namespace

EventManager& EventManager::instance() { return g_member.get(); }

void EventManager::reset() {
    initEvent();
    levelEventRecords.clear();
    m_RefreshTime = eng::DateTime();
    atdEvListIdx = -1;
    atdStartTime = 0;
    atdEndTime = 0;
    firstBuyPackageRecord.reset();
    m_LoadEndDel = nullptr;
    newEvent = eventRunning = levelEventAlarm = false;
    packageEventPopDue = firstBuyPackageDue = false;
    updateEventDataCount = 0;
}

bool EventManager::check_PackageEventPop() {
    if (!packageEventPopDue) return false;
    packageEventPopDue = false;
    UIManager::instance().addUIMenu(UI_InfoType::UI_EventPackage);
    return true;
}

bool EventManager::check_FirstBuyPackage() {
    if (!firstBuyPackageDue) return false;
    firstBuyPackageDue = false;
    UIManager::instance().addUIMenu(UI_InfoType::FirstBuyPackage);
    return true;
}

bool EventManager::IsPossibleXMasGacha() const {
    if (atdEvListIdx <= 0) return false;
    const eng::DateTime now = TimeManager::GameNow();
    const int64_t today = int64_t(now.year()) * 10000 + int64_t(now.month()) * 100 + now.day();
    return atdStartTime <= today && today <= atdEndTime;
}

void EventManager::initEvent() {
    m_EventTItleList.clear();
    m_LoginEventList.clear();
    m_MissionEventList.clear();
    m_BuyCashEventList.clear();
    m_ShopEventList.clear();
    m_TradeEventList.clear();
    m_BuffEventList.clear();
    packageEventRows.clear();
    Dic_SysOpConEvData.clear();
}

void EventManager::set_EventData(std::function<void()> del) {
    m_LoadEndDel = std::move(del);
    NetManager::instance().SendGetAllEventList([this](const JsonValue& data) { EventAllReceive(data); });
    m_RefreshTime = TimeManager::GameNow();
}

const EventTitleData* EventManager::get_EventTitleData(int32_t code) const {
    for (const EventTitleData& title : m_EventTItleList)
        if (title.code() == code) return &title;
    return nullptr;
}

MissionEventData* EventManager::get_MissionEventData(int32_t index) {
    for (MissionEventData& event : m_MissionEventList)
        if (event.nIDX == index) return &event;
    return nullptr;
}

void EventManager::EventAllReceive(const JsonValue& data) {
    if (const JsonValue* rows = WrappedRows(data, "EvTxt"))
        for (const JsonValue& row : *rows) m_EventTItleList.emplace_back(row);
    AppendRows(data, "LgnEvLst", m_LoginEventList, *this);
    if (JsonDecode::has(data, "MsnEvList")) {
        AppendRows(data, "MsnEvList", m_MissionEventList, *this);
        update_MissionEventData();
    }
    AppendRows(data, "FirstBuyRwdLst", m_BuyCashEventList, *this);
    AppendRows(data, "NumItemLst", m_ShopEventList, *this);
    AppendRows(data, "ChgItemLst", m_TradeEventList, *this);
    if (const JsonValue* items = ItemObjects(data, "BuyItemLst")) {
        for (const auto& [key, item] : items->items()) {
            const int32_t shop = JsonDecode::toInt("ShopIdx", item);
            for (TradeEventData& trade : m_TradeEventList)
                if (trade.nIDX == shop) trade.set_NeedItemList(item);
        }
    }
    if (const JsonValue* items = ItemObjects(data, "ItemLst")) {
        for (const auto& [key, item] : items->items()) {
            const int32_t shop = JsonDecode::toInt("ShopIdx", item);
            for (TradeEventData& trade : m_TradeEventList)
                if (trade.nIDX == shop) trade.set_RewardItemList(item);
        }
    }
    for (const JsonValue& buff : UserMain::instance().get_BuffEventData()) {
        if (!buff.is_object()) {
            platform::Log::Error("EventAllReceive: buff event is not a dictionary " + JsonDump(buff));
            continue;
        }
        BuffEventData record;
        record.InitEventDataKeyed(buff, get_EventTitleData(JsonDecode::toInt("EvTitCd", buff)));
        m_BuffEventList.push_back(std::move(record));
    }

    // The callback stays set: a later refresh without a callback calls it again.
    if (m_LoadEndDel) {
        const std::function<void()> done = m_LoadEndDel;
        done();
    }

    Dic_SysOpConEvData.clear();
    if (const JsonValue* rows = WrappedRows(data, "SysConEvList")) {
        for (const JsonValue& row : *rows) {
            if (!row.is_array() || row.size() < 5) continue;
            SysOpConEvtData constant;
            constant.conTp = static_cast<ConType>(JsonDecode::cellInt(row, 0));
            constant.conIdx = JsonDecode::cellInt(row, 1);
            constant.conVal = JsonDecode::cellInt(row, 2);
            constant.Event_STime = ConstantTime(row[3]);
            constant.Event_ETime = ConstantTime(row[4]);
            set_SysOpConEvtData(constant);
        }
    }
    if (data.is_object()) {
        const auto atd = data.find("AtdEvLst");
        if (atd != data.end() && atd->is_object()) {
            for (const auto& [key, entry] : atd->items()) {
                atdEvListIdx = static_cast<int32_t>(Truncated(entry, "AtdEvIdx"));
                atdStartTime = Truncated(entry, "Event_SDay");
                atdEndTime = Truncated(entry, "Event_EDay");
            }
        }
        const auto firstBuy = data.find("FirstBuyPkgLst");
        if (firstBuy != data.end()) firstBuyPackageRecord = JsonDump(*firstBuy);
    }
}

void EventManager::update_MissionEventData() {
    NetManager& net = NetManager::instance();
    net.SendGetEventMissionList([this](const JsonValue& data) { ReceiveMissionEventData(data); });
    net.SendGetPackageEventList([this](const JsonValue& data) {
        const JsonValue* rows = WrappedRows(data, "PkgEvLst");
        if (!rows) return;
        packageEventRows.clear();
        for (const JsonValue& row : *rows) packageEventRows.push_back(JsonDump(row));
    });
}

void EventManager::ReceiveMissionEventData(const JsonValue& data) {
    const JsonValue* rows = WrappedRows(data, "InitEvMsnLst");
    if (!rows) return;
    for (const JsonValue& row : *rows) {
        MissionEventData* event = get_MissionEventData(JsonDecode::cellInt(row, 0));
        if (!event) continue;
        event->updateMissionEventData(JsonDecode::cellInt(row, 1));
        event->updateEventState(static_cast<KEventComSta>(JsonDecode::cellInt(row, 2)));
    }
}

void EventManager::set_LevelEventData(const JsonValue& dictionary) {
    if (!dictionary.is_object()) {
        platform::Log::Error("set_LevelEventData: not a dictionary " + JsonDump(dictionary));
        return;
    }
    int32_t missionIndex = 0;
    JsonDecode::CheckDecode(missionIndex, "MsnIdx", dictionary);
    const int32_t mainCategory = (missionIndex >> 7) & 63;
    levelEventRecords.set(mainCategory, JsonDump(dictionary));
}

const SysOpConEvtData* EventManager::get_SysOpConEvtData(ConType kind, int32_t index) const {
    const auto* group = Dic_SysOpConEvData.find(kind);
    if (!group) return nullptr;
    const SysOpConEvtData* data = group->find(index);
    if (!data || !data->Chk_EventTime()) return nullptr;
    return data;
}

void EventManager::set_SysOpConEvtData(const SysOpConEvtData& data) {
    Dic_SysOpConEvData[data.conTp].set(data.conIdx, data);
}

int32_t EventManager::get_SysOpStgRwdIdx(DungeonType type) {
    switch (type) {
        case DungeonType::Normal: return 6;
        case DungeonType::Elite: return 7;
        case DungeonType::CaptureDungeon: return 8;
        case DungeonType::Equip: return 9;
        case DungeonType::Daily: return 10;
        case DungeonType::TimeTower: return 11;
        default: return 0;
    }
}

namespace {

// `localPos` measured from the anchor's point of the 2D view, in the parent's space; as it stands
// for middle-centre or without a 2D camera.
eng::Vector3 AnchoredPosition(eng::Object* parent, const eng::Vector3& localPos, tk::TextAnchor anchor) {
    const tk::GUICamera* camera = tk::GUICamera::Main();
    if (anchor == tk::TextAnchor::MiddleCenter || !camera || !parent) return localPos;
    const int a = static_cast<int>(anchor);  // rows upper, middle, lower; columns left, centre, right
    const eng::Vector3 viewport{(a % 3) * 0.5f, 1.f - (a / 3) * 0.5f, 0.f};
    const eng::Vector3 origin = parent->transform().InverseTransformPoint(camera->ViewportToWorldPoint(viewport));
    return {origin.x + localPos.x, origin.y + localPos.y, localPos.z};
}

// A badge made from `path` under `parent`; null when the layout cannot be made.
eng::Object* MakeBadge(const char* path, eng::Object* parent, const eng::Vector3& localPos, tk::TextAnchor anchor,
                       const eng::Vector3& scale) {
    eng::Object* badge = tk::Layouts::Instantiate(path);
    if (!badge) {
        platform::Log::Warning(std::string("event badge: no layout ") + path);
        return nullptr;
    }
    if (parent) badge->SetParent(parent, false);
    badge->transform().setLocalPosition(AnchoredPosition(parent, localPos, anchor));
    badge->transform().setLocalScale(scale);
    return badge;
}

void RegisterBadgeLayouts() {
    tk::Layouts::RegisterDefault(EventManager::EventIconPath, [] {
        eng::Object* root = eng::Object::Create("EventIconObj");
        tk::Layouts::SpriteNode(root, "Icon", "EventIcon", {}, 60, 60);
        return root;
    });
    tk::Layouts::RegisterDefault(EventManager::EventImgIconPath, [] {
        eng::Object* root = eng::Object::Create("EventimgIconObj");
        tk::Layouts::SpriteNode(root, "Icon", "EventImgIcon", {}, 40, 24);
        return root;
    });
}

}  // namespace

eng::Object* EventManager::set_SysOpEventIcon(int32_t eventIndex, eng::Object* badge, eng::Object* parent,
                                              const eng::Vector3& localPos, const eng::Vector3& scale) {
    if (!badge) {
        RegisterBadgeLayouts();
        badge = tk::Layouts::Instantiate(EventIconPath);
        if (!badge) return nullptr;
        if (parent) badge->SetParent(parent, false);
    }
    badge->transform().setLocalPosition(localPos);
    badge->transform().setLocalScale(scale);
    badge->SetActive(get_SysOpConEvtData(ConType::NORMAL, eventIndex) != nullptr);
    return badge;
}


bool EventManager::check_SysOpEvent(const std::vector<Con_Nomal_Idx>& kinds) const {
    for (Con_Nomal_Idx kind : kinds)
        if (get_SysOpConEvtData(ConType::NORMAL, static_cast<int32_t>(kind))) return true;
    return false;
}

void EventManager::set_SysOpEventDicIcon(const std::vector<Con_Nomal_Idx>& kinds, EventBadgeMap& badges,
                                         eng::Object* parent, const eng::Vector3& localPos, tk::TextAnchor anchor,
                                         const eng::Vector3& scale) {
    const bool running = check_SysOpEvent(kinds);
    const eng::Ref<eng::Object>* held = badges.find(Con_Nomal_Idx::NONE);
    eng::Object* badge = held ? held->get() : nullptr;
    if (!badge && running) {
        RegisterBadgeLayouts();
        badge = MakeBadge(EventIconPath, parent, localPos, anchor, scale);
        badges.set(Con_Nomal_Idx::NONE, badge);
    }
    if (badge) badge->SetActive(running);
}

void EventManager::set_SysOpEventDicImgIcon(const std::vector<Con_Nomal_Idx>& kinds, EventBadgeMap& badges,
                                            eng::Object* parent, const eng::Vector3& localPos,
                                            tk::TextAnchor anchor, const eng::Vector3& scale) {
    if (kinds.empty()) return;
    const bool running = check_SysOpEvent(kinds);
    const eng::Ref<eng::Object>* held = badges.find(kinds.front());
    eng::Object* badge = held ? held->get() : nullptr;
    if (!badge && running) {
        RegisterBadgeLayouts();
        badge = MakeBadge(EventImgIconPath, parent, localPos, anchor, scale);
        badges.set(kinds.front(), badge);
    }
    if (badge) badge->SetActive(running);
}
