/*
 * Turns one battle trace record into the line the client prints, or into nothing when the record
 * is not one to show. A record is matched by its text alone: first by a status prefix, then by its
 * first word, and last as a crowd control whose numbers are parsed. No state is kept between
 * records, so an end is printed whether or not its start was.
 */
#include "BattleLines.h"

#include <array>
#include <charconv>

#include "battle/units/ComponentType.h"
#include "battle/units/CrowdControl.h"

namespace clientdriver {

namespace {

// Records whose text already reads as a client line.
constexpr std::array<std::string_view, 8> kStatusKinds = {"dot: ", "aura: ", "spskill: ", "orb: ", "raid: cast ",
                                                          "summon: ", "revive: ", "trap: "};
// Move, form, copy and look records, each with an end record "<kind>-".
constexpr std::array<std::string_view, 8> kMoveKinds = {"knockback", "moved", "swap", "attach",
                                                        "form", "copy", "look", "spa"};

// The interrupt kinds: a push or a pull.
std::string_view InterruptName(int64_t kind) {
    switch (static_cast<InterruptType>(kind)) {
        case InterruptType::Push: return "push";
        case InterruptType::Grab: return "grab";
        default: return {};
    }
}

// Consumes the number it reads, so calls in a row take successive fields; on failure value is left
// unchanged.
bool ReadNumber(std::string_view& rest, int64_t& value) {
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (r.ec != std::errc()) return false;
    rest.remove_prefix(size_t(r.ptr - rest.data()));
    return true;
}

}  // namespace

std::optional<std::string> PrintedBattleLine(std::string_view record) {
    for (std::string_view kind : kStatusKinds)
        if (record.starts_with(kind)) return std::string(record);
    const size_t space = record.find(' ');
    const std::string_view word = record.substr(0, space);
    // The leading space stays in rest, so "moved 12 3" becomes "moved: 12 3" with no space added
    // below.
    const std::string_view rest = space == std::string_view::npos ? std::string_view{} : record.substr(space);
    for (std::string_view kind : kMoveKinds) {
        if (word == kind) return std::string(kind) + ":" + std::string(rest);
        // The exact length keeps longer words out: "form- 7" gives "form: end 7", but "form-x 7"
        // does not match.
        if (word.size() == kind.size() + 1 && word.starts_with(kind) && word.back() == '-')
            return std::string(kind) + ": end" + std::string(rest);
    }
    // "cc+ unit component kind": of the crowd controls only the pushes and pulls are printed.
    if (word == "cc+") {
        std::string_view numbers = rest;
        int64_t unit = 0, component = 0, kind = 0;
        if (!ReadNumber(numbers, unit) || !ReadNumber(numbers, component) || !ReadNumber(numbers, kind))
            return std::nullopt;
        // The kind is read as an InterruptType only under this component.
        if (component != static_cast<int64_t>(ComponentType::InterruptComponent)) return std::nullopt;
        const std::string_view name = InterruptName(kind);
        if (name.empty()) return std::nullopt;
        return std::string(name) + ": " + std::to_string(unit);
    }
    return std::nullopt;
}

}  // namespace clientdriver
