#pragma once
// The one line of a benchmark's report that scripts/bench puts in its table: the benchmark's main
// figure and that figure's limit, as
//     main figure: <what> <value><unit>; limit <relation> <limit><unit>
// Printed once, after the benchmark's own report; the verdict is still its exit code.
#include <cmath>
#include <cstdio>
#include <string>

namespace benchreport {

// A figure in as many digits as it needs: 0.123, 2.35, 19.4, 1234.
inline std::string Figure(double value) {
    char text[32];
    const double a = std::fabs(value);
    const char* format = a == 0.0 ? "%.0f" : a < 1.0 ? "%.3f" : a < 10.0 ? "%.2f" : a < 100.0 ? "%.1f" : "%.0f";
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// `relation` is how the figure must stand to the limit: "<=", "<" or ">=".
inline void MainFigure(const char* what, double value, const char* unit, const char* relation, double limit) {
    std::printf("main figure: %s %s%s; limit %s %s%s\n", what, Figure(value).c_str(), unit, relation,
                Figure(limit).c_str(), unit);
    std::fflush(stdout);
}

// A figure judged by no limit (printed for scale).
inline void MainFigure(const char* what, double value, const char* unit) {
    std::printf("main figure: %s %s%s; limit none\n", what, Figure(value).c_str(), unit);
    std::fflush(stdout);
}

}  // namespace benchreport
