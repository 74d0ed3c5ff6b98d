#pragma once
// The mission manager over its own mission table and a web client answered by hand; the account
// was created one whole day before the fixed clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "test_support/NetRecorder.h"
#include "test_support/TempDir.h"

namespace missionfixture {

inline constexpr int32_t Idx(int type, int main, int sub) { return type * 8192 + main * 128 + sub; }

inline eng::DateTime At(int y, int mo, int d, int h = 12) {
    eng::DateTime t;
    eng::DateTime::TryMake(y, mo, d, h, 0, 0, t);
    return t;
}

inline std::vector<int32_t> Indices(const std::vector<MissionData>& list) {
    std::vector<int32_t> out;
    for (const MissionData& m : list) out.push_back(m.idx());
    return out;
}

// Mission table rows: [index, code, previous, goal, reward type, reward id, amount, shown, vip].
inline const int32_t kDailyA = Idx(0, 1, 1), kDailyB = Idx(0, 1, 2), kDailyC = Idx(0, 1, 3);
inline const int32_t kWeek = Idx(1, 1, 1), kMonth = Idx(2, 1, 1);
inline const int32_t kOneTimeGold = Idx(3, 1, 1), kOneTimeStone = Idx(3, 1, 2), kAlways = Idx(4, 1, 1);
inline const int32_t kActiveClose = Idx(5, 1, 1), kActiveDone = Idx(5, 1, 2), kOneTime2 = Idx(11, 1, 1);
inline const int32_t kLogin = Idx(6, 2, 1), kDailyEvent = Idx(7, 1, 1), kDailyEvent8 = Idx(7, 8, 1);
inline const int32_t kOpenEvent = Idx(8, 1, 1), kSpecial = Idx(10, 1, 1), kSpecialAdd = Idx(14, 1, 1);
inline const int32_t kDay2 = Idx(9, 2, 1), kDay3 = Idx(9, 3, 1), kComeBack3 = Idx(13, 3, 1);
// Goal 1: the two dailies that lead tutorials, and the daily event of the VIP clear tickets.
inline const int32_t k1025 = Idx(0, 8, 1), k897 = Idx(0, 7, 1), kClearTicket = Idx(7, 2, 1);

class MissionLoad : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        eng::Clock::instance().setFixed(At(2026, 12, 25));
        platform::Settings::Open(m_dir.path() / "settings.db");
        UserMain::instance().UserID(1001);
        JsonValue rows = JsonValue::array();
        auto row = [&](int32_t idx, int reward, int goal = 5) {
            rows.push_back(JsonValue::array({idx, 1, 0, goal, reward, 0, 100, 1, 0}));
        };
        for (int32_t idx : {kDailyA, kDailyB, kDailyC, kWeek, kMonth, kOneTimeGold, kAlways, kActiveClose,
                            kActiveDone, kOneTime2, kLogin, kDailyEvent, kDailyEvent8, kOpenEvent, kSpecial,
                            kSpecialAdd, kDay2, kDay3, kComeBack3})
            row(idx, 1);
        row(kOneTimeStone, 28);
        for (int32_t idx : {k1025, k897}) rows.push_back(JsonValue::array({idx, 2, 0, 1, 3, 0, 500, 1, 0}));
        rows.push_back(JsonValue::array({kClearTicket, MissionData::kClearTicketCode, 0, 1, 36, 0, 1, 1, 0}));
        ASSERT_TRUE(TableDataManager::instance().load_MissionTableData(rows));
        m_clockObject = eng::Object::Create("TimeManager");
        m_clock = m_clockObject->AddComponent<TimeManager>();
        m_clock->setJoinTime("2026-12-24 08:00:00");  // one whole day before now
    }

    void TearDown() override {
        eng::Object::DestroyImmediate(m_clockObject);
        GameContext::current().Fresh();
        platform::Settings::Close();
    }

    // Starts a full load and answers it with the given reply data.
    void Load(const JsonValue& data, std::function<void()> done = nullptr) {
        MissionManager::instance().get_AllEventData(std::move(done));
        ASSERT_NE(NetRecorder::Current().nextPending(), nullptr);
        EXPECT_EQ(NetRecorder::Current().nextPending()->type, NetRequest::GetAllMsnLst);
        ASSERT_TRUE(NetRecorder::Current().deliverNext(data));
    }

    static JsonValue Rows(std::vector<std::vector<int32_t>> rows) {
        JsonValue list = JsonValue::array();
        for (const auto& r : rows) list.push_back(r);
        return JsonValue{{"InitMsnLst", {{"Data", list}}}};
    }

    TempDir m_dir;
    eng::Object* m_clockObject = nullptr;
    TimeManager* m_clock = nullptr;
    NetRecorder m_net;  // the web client, answered by hand
};

}  // namespace missionfixture
