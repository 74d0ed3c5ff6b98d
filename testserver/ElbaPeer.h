#pragma once
// The relay tower's side of the local server: each player's tower, in memory by user id. A
// player's first "ElbaEnter" copies the fixture tower (server/elba/tower.json, the "Data" of an
// enter reply); a reset ("Reset" true) copies it again with one reset fewer, or is refused with
// result code 1 when none is left. Every answer is the player's copy with "ElbaRsTm" now.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testserver {

class ElbaPeer {
public:
    // The result code of a reset asked for with none left.
    static constexpr int kResultNoReset = 1;

    // The reply envelope of an "ElbaEnter" with payload `params`, `now` the server's local time
    // ("yyyy-MM-dd HH:mm:ss"); the tower file is the first of `folders`/elba/tower.json. None when
    // no folder has one or it is no JSON object (the reply files then answer as for any request).
    std::optional<std::string> Enter(const std::vector<std::filesystem::path>& folders, const nlohmann::ordered_json& params,
                                     const std::string& now);
    // Every player's tower forgotten.
    void reset();
    // The player's tower as the server holds it, none before its first enter.
    std::optional<nlohmann::ordered_json> tower(std::int64_t userId) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::int64_t, nlohmann::ordered_json> m_towers;
};

}  // namespace testserver
