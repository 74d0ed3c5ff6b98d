#pragma once
// The friends state. For now it records the badge rows that the server piggy-backs on replies; the
// friend lists, requests and screens come with the friends service.
#include <string>
#include <vector>

#include "data/wire/Json.h"

class BroManager {
public:
    static BroManager& instance() {
        static BroManager manager;
        return manager;
    }

    // Row [kind, time A, time B]: the friends' new-reward badge.
    void check_UpdateBroData(const JsonValue& row) { broDataRows.push_back(JsonDump(row)); }

    std::vector<std::string> broDataRows;
    void reset() { broDataRows.clear(); }
};
