#pragma once
// The layout lines a run may print: testdata/play/layout-allow.txt. Each entry is a line as the
// check prints it without its detail in parentheses, then " -- " and why it is allowed. Entries
// under the heading "## allowed" are what a Part asks for and must give their reason; entries under
// "## not yet corrected" are faults still to be corrected, listed so the runs stay readable.
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "test_support/TestData.h"

struct LayoutAllowList {
    std::set<std::string> allowed;
    std::set<std::string> notYetCorrected;
    // Entries of "## allowed" without a reason, and lines that are no entry.
    std::vector<std::string> malformed;

    bool Holds(const std::string& key) const { return allowed.count(key) || notYetCorrected.count(key); }
};

inline LayoutAllowList ReadLayoutAllowList() {
    LayoutAllowList list;
    std::ifstream in(TestDataDir() / "play" / "layout-allow.txt");
    std::set<std::string>* section = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line == "## allowed") {
            section = &list.allowed;
            continue;
        }
        if (line == "## not yet corrected") {
            section = &list.notYetCorrected;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        const size_t dash = line.find(" -- ");
        const std::string key = line.substr(0, dash);
        const bool reasoned = dash != std::string::npos && line.find_first_not_of(' ', dash + 4) != std::string::npos;
        if (!section || key.rfind("layout: ", 0) != 0 || (section == &list.allowed && !reasoned)) {
            list.malformed.push_back(line);
            continue;
        }
        section->insert(key);
    }
    return list;
}

// A printed line without its detail: "layout: <screen> <path>: <what>".
inline std::string LayoutKey(const std::string& line) {
    if (line.empty() || line.back() != ')') return line;
    const size_t open = line.rfind(" (");
    return open == std::string::npos ? line : line.substr(0, open);
}

// The layout lines of a run's output the list does not hold, as keys, in order.
inline std::vector<std::string> UnallowedLayoutLines(const std::vector<std::string>& output, const LayoutAllowList& list) {
    std::vector<std::string> out;
    for (const std::string& line : output) {
        if (line.rfind("layout: ", 0) != 0) continue;
        const std::string key = LayoutKey(line);
        if (!list.Holds(key)) out.push_back(key);
    }
    return out;
}
