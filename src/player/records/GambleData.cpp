/*
 * Turns the underscore-separated colour history into a list, keeping its order.
 */
#include "player/records/GambleData.h"

#include <algorithm>

std::vector<CardColor> GambleData::ParseColorHistory(std::string_view text) {
    std::vector<CardColor> out;
    size_t start = 0;
    while (start <= text.size()) {
        // Without the cap, npos + 1 would wrap to 0 and the loop would never end.
        const size_t end = std::min(text.find('_', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part == "B") out.push_back(CardColor::Blue);
        else if (part == "R") out.push_back(CardColor::Red);
        start = end + 1;
    }
    return out;
}
