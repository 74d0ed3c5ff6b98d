#pragma once
// Which of the battle trace's records the client prints with `--trace`, and how: the status lines
// as they are, the forced and special moves, forms, copies and looks as "<kind>: <numbers>", their
// ends as "<kind>: end <unit>". Units are named by their trace keys.
#include <optional>
#include <string>
#include <string_view>

namespace clientdriver {

std::optional<std::string> PrintedBattleLine(std::string_view record);

}  // namespace clientdriver
