#include "ElbaPeer.h"

#include <fstream>
#include <sstream>

namespace testserver {

namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> ReadTower(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) {
        std::ifstream in(folder / "elba" / "tower.json", std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        Json tower = Json::parse(text.str(), nullptr, false);
        if (tower.is_object()) return tower;
        std::fprintf(stderr, "testserver: %s is no JSON object\n", (folder / "elba" / "tower.json").string().c_str());
        return std::nullopt;
    }
    return std::nullopt;
}

int ResetsOf(const Json& tower) {
    auto it = tower.find("RelayDgnRst");
    return it != tower.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

std::optional<std::string> ElbaPeer::Enter(const std::vector<std::filesystem::path>& folders, const Json& params,
                                           const std::string& now) {
    std::optional<Json> fresh = ReadTower(folders);
    if (!fresh) return std::nullopt;
    std::int64_t user = 0;
    if (auto it = params.find("UserID"); it != params.end() && it->is_number_integer()) user = it->get<std::int64_t>();
    const bool reset = params.contains("Reset") && params["Reset"].is_boolean() && params["Reset"].get<bool>();

    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_towers.find(user);
    if (it == m_towers.end()) it = m_towers.emplace(user, *fresh).first;
    if (reset) {
        const int left = ResetsOf(it->second);
        if (left <= 0) return Json{{"Data", {{"ResultCode", kResultNoReset}}}}.dump();
        (*fresh)["RelayDgnRst"] = left - 1;
        it->second = std::move(*fresh);
    }
    Json data = it->second;
    data["ElbaRsTm"] = now;
    data["ResultCode"] = 0;
    return Json{{"Data", std::move(data)}}.dump();
}

void ElbaPeer::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_towers.clear();
}

std::optional<Json> ElbaPeer::tower(std::int64_t userId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_towers.find(userId);
    if (it == m_towers.end()) return std::nullopt;
    return it->second;
}

}  // namespace testserver
