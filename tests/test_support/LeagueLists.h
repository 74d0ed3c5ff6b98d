#pragma once
// The league's top players as a challenger-list reply would bring them: the players other
// screens mark as challengers (and as diamond players), given to the league manager.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/wire/Json.h"
#include "modes/league/ColosseumOfBloodManager.h"

namespace leaguelists {

inline JsonValue Entries(const std::vector<int64_t>& ids) {
    JsonValue list = JsonValue::object();
    for (int64_t id : ids) list[std::to_string(id)] = {{"UserID", id}, {"NkNm", "Top " + std::to_string(id)}, {"BldCls", 6}};
    return list;
}

// Both lists replaced.
inline void SetTopPlayers(const std::vector<int64_t>& challengers, const std::vector<int64_t>& diamonds = {}) {
    ColosseumOfBloodManager::instance().ReceiveBloodsChallengersList(
        {{"ChallengerLst", Entries(challengers)}, {"DiaLst", Entries(diamonds)}});
}

}  // namespace leaguelists
