/*
 * Answers a client's tower requests from memory, holding for each user a copy of tower.json and
 * the running totals of what was won. Enter has to come first, because it creates the copy;
 * without one, End, Reward and Blessing return nullopt. A stage's ComFlg then rises to 1 with a
 * won End, 2 with Reward and 3 with Blessing, and the last two can move the tower to its next
 * stage. One mutex guards both maps. Replies are JSON text under "Data", where a refusal holds
 * just a ResultCode.
 */
#include "ElbaPeer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace testserver {

namespace {

using Json = nlohmann::ordered_json;

// The first folder that has the file decides. If its content is no JSON object, the search ends
// there with a message and does not fall through to later folders.
std::optional<Json> ReadTower(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) {
        std::ifstream in(folder / "elba" / "tower.json", std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed text gives a discarded value. That is no object
        // either, so both kinds of bad file take the same path.
        Json tower = Json::parse(text.str(), nullptr, false);
        if (tower.is_object()) return tower;
        std::fprintf(stderr, "testserver: %s is no JSON object\n", (folder / "elba" / "tower.json").string().c_str());
        return std::nullopt;
    }
    return std::nullopt;
}

// A missing key and a value of another type both give the fallback; the string "5" or the number
// 5.0 does not count as an integer.
std::int64_t IntOf(const Json& o, const char* key, std::int64_t otherwise = 0) {
    if (!o.is_object()) return otherwise;
    auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<std::int64_t>() : otherwise;
}

// A request without a usable UserID falls to user 0.
std::int64_t UserOf(const Json& params) { return IntOf(params, "UserID"); }

std::string Refused(int code) { return Json{{"Data", {{"ResultCode", code}}}}.dump(); }

// The stage object of that index in the tower's list, or none.
Json* StageOf(Json& tower, std::int64_t index) {
    auto list = tower.find("ElbaLst");
    if (list == tower.end() || !list->is_array()) return nullptr;
    // Iterates by reference because the result points into the tower itself: callers change the
    // stage through it, and it is valid only while the list is left alone.
    for (Json& stage : *list)
        if (IntOf(stage, "ElbaIdx", -1) == index) return &stage;
    return nullptr;
}

// Progress never goes down: winning a stage again that already stands at 3 leaves it at 3.
void ClearAtLeast(Json& stage, std::int64_t floors) { stage["ComFlg"] = std::max(IntOf(stage, "ComFlg"), floors); }

// The enemy rows of a stage's team at full health, none past the top.
Json FullRows(Json& tower, std::int64_t index) {
    // Stays an empty array if the stage does not exist or has no team list.
    Json rows = Json::array();
    if (Json* stage = StageOf(tower, index))
        if (auto team = stage->find("PartMonLst"); team != stage->end() && team->is_array())
            for (size_t i = 0; i < team->size(); ++i) rows.push_back({0, 0, 0, 0, 0, 0, 0, 10000});
    return rows;
}

// The next stage current; the last stage stays current.
void MoveOn(Json& tower, std::int64_t index) {
    if (StageOf(tower, index + 1)) tower["ElbaIdx"] = index + 1;
}

int ResetsOf(const Json& tower) {
    auto it = tower.find("RelayDgnRst");
    return it != tower.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

std::optional<std::string> ElbaPeer::Enter(const std::vector<std::filesystem::path>& folders, const Json& params,
                                           const std::string& now) {
    // Read on each call, even for a user whose tower is already held, so without the file a
    // returning user gets no answer either.
    std::optional<Json> fresh = ReadTower(folders);
    if (!fresh) return std::nullopt;
    std::int64_t user = 0;
    if (auto it = params.find("UserID"); it != params.end() && it->is_number_integer()) user = it->get<std::int64_t>();
    const bool reset = params.contains("Reset") && params["Reset"].is_boolean() && params["Reset"].get<bool>();

    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_towers.find(user);
    // The file's tower is copied here, not moved, because the reset below may still need it.
    if (it == m_towers.end()) it = m_towers.emplace(user, *fresh).first;
    if (reset) {
        // The number of resets comes from the tower in use, not from the file: with 2 left, the
        // fresh tower starts with 1. At 0 the request is refused and the tower stays as it was.
        const int left = ResetsOf(it->second);
        if (left <= 0) return Json{{"Data", {{"ResultCode", kResultNoReset}}}}.dump();
        (*fresh)["RelayDgnRst"] = left - 1;
        it->second = std::move(*fresh);
    }
    // A copy, so that the time and the result code go into the reply without being stored in the
    // tower.
    Json data = it->second;
    data["ElbaRsTm"] = now;
    data["ResultCode"] = 0;
    return Json{{"Data", std::move(data)}}.dump();
}

std::optional<std::string> ElbaPeer::End(const Json& params) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_towers.find(UserOf(params));
    if (it == m_towers.end()) return std::nullopt;
    Json& tower = it->second;
    const std::int64_t index = IntOf(params, "ElbaIdx", -1);
    Json* stage = StageOf(tower, index);
    if (!stage) return Refused(kResultNoStage);
    const bool won = params.contains("ElbaClr") && params["ElbaClr"].is_boolean() && params["ElbaClr"].get<bool>();
    // The heroes' state is kept whether the fight was won or lost.
    if (auto heroes = params.find("MonStatus"); heroes != params.end() && heroes->is_array()) tower["MonStatus"] = *heroes;
    if (won) {
        ClearAtLeast(*stage, 1);
        // The team beaten: the rows the client reads next are those of the next monster room.
        tower["ElbaMonStatus"] = FullRows(tower, index + 1);
    } else if (auto enemies = params.find("ElbaMonStatus"); enemies != params.end() && enemies->is_array()) {
        // After a fight that was not won, the enemies keep the state the client sent, in place of
        // full rows.
        tower["ElbaMonStatus"] = *enemies;
    }
    // The whole stage list goes back, so the client sees the changed ComFlg.
    return Json{{"Data", {{"ResultCode", 0}, {"ElbaLst", tower["ElbaLst"]}}}}.dump();
}

std::optional<std::string> ElbaPeer::Reward(const Json& params, const std::function<Holdings()>& held) {
    const std::int64_t user = UserOf(params);
    bool known = false;
    {
        // This first lock only finds out whether the user has a tower and totals. It is released
        // before held() is called.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_towers.count(user)) return std::nullopt;
        known = m_holdings.count(user) > 0;
    }
    // Read outside the lock: the account's files are the server's, not the peer's.
    Holdings start;
    // Asked for only when the user has no totals yet; later rewards build on the ones kept here.
    if (!known) start = held();
    std::lock_guard<std::mutex> lock(m_mutex);
    Json& tower = m_towers[user];
    const std::int64_t index = IntOf(params, "ElbaIdx", -1);
    Json* stage = StageOf(tower, index);
    if (!stage) return Refused(kResultNoStage);
    ClearAtLeast(*stage, 2);
    // A stage with a SntmLoc above 0 does not move the tower on here; Blessing does that.
    if (IntOf(*stage, "SntmLoc") <= 0) MoveOn(tower, index);
    // If another request stored totals while the lock was free, try_emplace keeps those and
    // ignores start, so no reward is lost.
    Holdings& h = m_holdings.try_emplace(user, std::move(start)).first->second;
    h.gold += kRewardGold;
    h.redCoins += kRewardRedCoins;
    h.promotion[kRewardPromotionItem] += kRewardPromotionCount;
    const std::int64_t equipment = h.equipment[kRewardEquipmentItem];
    // The reply gives the totals after the reward, not the amounts added.
    Json data = {{"ResultCode", 0},
                 {"Gold", h.gold},
                 {"RedCo", h.redCoins},
                 {"PmtMtrLst", Json::array({Json::array({kRewardPromotionItem, h.promotion[kRewardPromotionItem]})})},
                 {"UpMtrLst", Json::array({Json::array({kRewardEquipmentItem, equipment})})}};
    return Json{{"Data", std::move(data)}}.dump();
}

std::optional<std::string> ElbaPeer::Blessing(const std::vector<std::filesystem::path>& folders, const Json& params) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_towers.find(UserOf(params));
    if (it == m_towers.end()) return std::nullopt;
    Json& tower = it->second;
    const std::int64_t index = IntOf(params, "ElbaIdx", -1);
    Json* stage = StageOf(tower, index);
    // Only stages with a SntmLoc above 0 can be blessed. The number also picks the file: 2 reads
    // buff_2.json.
    if (!stage || IntOf(*stage, "SntmLoc") <= 0) return Refused(kResultNoStage);
    const std::string file = "buff_" + std::to_string(IntOf(*stage, "SntmLoc")) + ".json";
    std::optional<Json> buff;
    for (const auto& folder : folders) {
        std::ifstream in(folder / "elba" / file, std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        Json read = Json::parse(text.str(), nullptr, false);
        if (read.is_object()) buff = std::move(read);
        else std::fprintf(stderr, "testserver: %s is no JSON object\n", (folder / "elba" / file).string().c_str());
        break;
    }
    // Checked before anything is changed, so a missing or broken file leaves the stage and the
    // tower as they were.
    if (!buff) return std::nullopt;
    ClearAtLeast(*stage, 3);
    // Has to come before the reply is filled in, since that reads the tower's ElbaIdx and should
    // name the stage that is now current.
    MoveOn(tower, index);
    if (auto heroes = buff->find("MonStatus"); heroes != buff->end() && heroes->is_array()) tower["MonStatus"] = *heroes;
    (*buff)["ElbaIdx"] = IntOf(tower, "ElbaIdx", index);
    (*buff)["ResultCode"] = 0;
    return Json{{"Data", std::move(*buff)}}.dump();
}

// Clears both maps together, so the next Enter starts from the file and the next Reward asks for
// the holdings again.
void ElbaPeer::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_towers.clear();
    m_holdings.clear();
}

std::optional<Json> ElbaPeer::tower(std::int64_t userId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_towers.find(userId);
    if (it == m_towers.end()) return std::nullopt;
    // Returns a copy, which the caller can read after the lock is gone.
    return it->second;
}

}  // namespace testserver
