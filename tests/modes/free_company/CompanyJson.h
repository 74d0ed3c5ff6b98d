#pragma once
// Entry and kill-reward replies of the tap-boss mode, built in the tests.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "data/wire/Json.h"

namespace companyjson {

struct Boss {
    int32_t index;
    int32_t hp;
    int32_t maxHp;
    bool taken = false;
    int32_t grade = 1;
    int32_t asset = 2560;
    int32_t gold = 12999;
};

inline JsonValue Entry(const Boss& b) {
    return JsonValue{{"LstIdx", b.index},  {"BossGrd", b.grade}, {"MaxHP", b.maxHp},        {"HP", b.hp},
                     {"AssetIdx", b.asset}, {"MonRsCnt", 0},     {"DrGold", b.gold},         {"GetFlg", b.taken ? 1 : 0},
                     {"DrEtcItLst", JsonValue::array({JsonValue::array({1, 1})})}};
}

// A list whose entry 0 is a candidate, then the bosses given.
inline JsonValue EnterReply(const std::vector<Boss>& bosses, const std::vector<int32_t>& heroes,
                            const std::string& resetTime = "2030-01-01 00:00:00") {
    JsonValue list = JsonValue::array();
    for (const Boss& b : bosses) list.push_back(Entry(b));
    return JsonValue{{"ResultCode", 0}, {"FreCmyLst", list}, {"MonLst", heroes}, {"FreCmyRstTime", resetTime}};
}

// A kill reward: Log rows [grade, type, id, count] and the totals map.
inline JsonValue RewardReply(const std::vector<std::vector<int64_t>>& log, const JsonValue& totals = JsonValue::object()) {
    JsonValue rows = JsonValue::array();
    for (const auto& r : log) rows.push_back(r);
    return JsonValue{{"ResultCode", 0}, {"UserInfo", totals}, {"Log", rows}};
}

}  // namespace companyjson
