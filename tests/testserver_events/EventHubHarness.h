#pragma once
// The event screens against the local game server: the whole client logged in as the fixture
// player, with the events folder's variants where a test names them, standing in the lobby; the
// event hub opened as the lobby's event button opens it and then played by taps.
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "events/events/EventManager.h"
#include "events/events/screens/EventListItem.h"
#include "events/events/screens/UI_Event.h"
#include "player/account/UserMain.h"
#include "testserver_stages/StageScreenHarness.h"
#include "ui/PopUpManager.h"

class EventHubE2E : public StageScreenE2E {
protected:
    // A reply file of testdata/server/events/variants.
    static std::string EventVariant(const std::string& file) {
        return ReadFile(TestDataDir() / "server" / "events" / "variants" / file);
    }
    // Logs in with the hub's events: every kind of tab and row (README of the events folder).
    void LogInWithHubEvents(std::vector<std::pair<std::string, std::string>> more = {}) {
        more.emplace_back("GetAllMsnEvLst", EventVariant("GetAllMsnEvLst_hub.json"));
        more.emplace_back("GetMsnEvLst", EventVariant("GetMsnEvLst_hub.json"));
        LogIn({more, {}});
    }
    UI_Event* OpenHub() {
        UI().Dismiss_UI();
        UI().addUIMenu(UI_InfoType::EventUI);
        Step(4);
        return Hub();
    }
    static UI_Event* Hub() { return dynamic_cast<UI_Event*>(UI().NowUiBase()); }
    static std::vector<int32_t> TabCodes(const UI_Event* hub) {
        std::vector<int32_t> out;
        for (const eng::Ref<EventBtnListItem>& t : hub->m_EventBtnList) out.push_back(t->titleCode());
        return out;
    }
    static EventBtnListItem* TabOf(const UI_Event* hub, int32_t code) {
        for (const eng::Ref<EventBtnListItem>& t : hub->m_EventBtnList)
            if (t->titleCode() == code) return t.get();
        return nullptr;
    }
    // Taps the tab of that title code where the player sees it.
    bool TapTab(const UI_Event* hub, int32_t code) {
        EventBtnListItem* tab = TabOf(hub, code);
        if (!tab) {
            ADD_FAILURE() << "no tab " << code;
            return false;
        }
        return Tap(tab->m_Button->object());
    }
    static std::vector<int32_t> RowIndexes(const UI_Event* hub) {
        std::vector<int32_t> out;
        for (const eng::Ref<EventListItem>& r : hub->m_EventItemList) out.push_back(r->eventData() ? r->eventData()->nIDX : -1);
        return out;
    }
    template <class Row>
    static Row* RowAt(const UI_Event* hub, size_t i) {
        return i < hub->m_EventItemList.size() ? dynamic_cast<Row*>(hub->m_EventItemList[i].get()) : nullptr;
    }
    // Taps a row's command button and waits out the request it sends.
    bool TapCommand(EventListItem* row) {
        if (!row || !Tap(row->m_CmdBtn->object())) return false;
        return RunUntil([] {
            const NetManager& net = NetManager::instance();
            return !net.bConnecting && net.waitQueueCount() == 0;
        });
    }
    // The payload member of each request of that name the server received, as JSON text.
    std::vector<std::string> Members(const std::string& request, const std::string& key) const {
        std::vector<std::string> out;
        for (const JsonValue& p : Payloads(request)) out.push_back(p.contains(key) ? JsonDump(p[key]) : "absent");
        return out;
    }
    static UserMain& user() { return UserMain::instance(); }
    static EventManager& events() { return EventManager::instance(); }
};
