#pragma once
// The relay tower's side of the local server: each player's tower, in memory by user id. A
// player's first "ElbaEnter" copies the fixture tower (server/elba/tower.json, the "Data" of an
// enter reply); a reset ("Reset" true) copies it again with one reset fewer, or is refused with
// result code 1 when none is left. Every answer is the player's copy with "ElbaRsTm" now.
// The floors' own requests change the copy: a fight's end ("ElbaEnd") marks the monster room won
// and stores the states sent, a claimed chest ("ElbaReward") pays the account's totals plus a
// fixed gain, a holy place ("ElbaSntmBuf") answers its blessing file (server/elba/buff_<SntmLoc>.json)
// and moves the player to the next stage.
#include <cstdint>
#include <filesystem>
#include <functional>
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
    // The result code of a floor request naming a stage the tower has not (or, for a blessing, a
    // stage without a holy place).
    static constexpr int kResultNoStage = 2;

    // The reply envelope of an "ElbaEnter" with payload `params`, `now` the server's local time
    // ("yyyy-MM-dd HH:mm:ss"); the tower file is the first of `folders`/elba/tower.json. None when
    // no folder has one or it is no JSON object (the reply files then answer as for any request).
    std::optional<std::string> Enter(const std::vector<std::filesystem::path>& folders, const nlohmann::ordered_json& params,
                                     const std::string& now);
    // "ElbaEnd": a win ("ElbaClr" true) marks the stage's monster room cleared and gives the next
    // stage's team its full rows; a loss keeps the enemy rows sent. The hero rows sent replace the
    // stored ones. Answers the stage list. None before the player's first enter.
    std::optional<std::string> End(const nlohmann::ordered_json& params);

    // What the account holds before its first claimed chest: gold, red coins, promotion and
    // equipment materials by item id.
    struct Holdings {
        std::int64_t gold = 0;
        std::int64_t redCoins = 0;
        std::map<std::int64_t, std::int64_t> promotion, equipment;
    };
    static constexpr std::int64_t kRewardGold = 500, kRewardRedCoins = 5;
    static constexpr std::int64_t kRewardPromotionItem = 101, kRewardPromotionCount = 2;
    // Paid at the held count: a gain of nothing.
    static constexpr std::int64_t kRewardEquipmentItem = 17;
    // "ElbaReward": the chest room of the stage cleared (a stage without a holy place is done and
    // the next one current), the new totals answered. `held` is asked for at the player's first
    // claim only; later claims add to the totals the server keeps.
    std::optional<std::string> Reward(const nlohmann::ordered_json& params, const std::function<Holdings()>& held);

    // "ElbaSntmBuf": the blessing file of the stage's holy place (its "Data"), the stage cleared,
    // its hero rows stored and the next stage current. None when the file is missing.
    std::optional<std::string> Blessing(const std::vector<std::filesystem::path>& folders,
                                        const nlohmann::ordered_json& params);

    // Every player's tower forgotten.
    void reset();
    // The player's tower as the server holds it, none before its first enter.
    std::optional<nlohmann::ordered_json> tower(std::int64_t userId) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::int64_t, nlohmann::ordered_json> m_towers;
    std::map<std::int64_t, Holdings> m_holdings;
};

}  // namespace testserver
