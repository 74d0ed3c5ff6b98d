// The reply decoder against hostile shapes: the same number of values once in objects of 4,000
// members and once in objects of 40 (both past the size where objects get their key index),
// decoded within the reply caps (kReplyJsonLimits). Member lookup that grew with the object's
// size would make the wide objects cost a hundred times more.
// Also times the refusal of 64 MiB of 4,000-member objects, which must end within a second.
//
//   bench_reply_decode
//
// Prints the seconds of each, the wide/narrow ratio (limit 1.5x) and the refusal time (limit 1 s);
// exits with 1 when either is over its limit or a text decodes against its expectation.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchReport.h"
#include "BenchMode.h"
#include "data/wire/Json.h"

namespace {

constexpr double kRatioLimit = 1.5;
constexpr double kRefusalLimitSeconds = 1.0;
const int kRounds = benchmode::Count(3);
bool g_wrongResult = false;

using Clock = std::chrono::steady_clock;

// A reply whose list holds objects of `members` members until about `values` values.
std::string Reply(int members, size_t values, size_t stopAtBytes = 0) {
    std::string text = R"({"Data":{"ResultCode":0,"L":[)";
    size_t made = 0;
    for (int o = 0; stopAtBytes ? text.size() < stopAtBytes : made + members <= values; ++o) {
        text += o ? ",{" : "{";
        // Keys of one length in both shapes, so that the two texts are of one size.
        for (int m = 0; m < members; ++m) {
            char key[16];
            std::snprintf(key, sizeof key, "%s\"k%04d\":%d", m ? "," : "", m, m % 10);
            text += key;
        }
        text += "}";
        made += members + 1;
    }
    return text + "]}}";
}

double Best(const std::string& text, bool expectOk) {
    double best = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        JsonValue out;
        const auto start = Clock::now();
        const bool ok = JsonParseBounded(text, out, kReplyJsonLimits);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        if (ok != expectOk) {
            std::printf("unexpected decode result %d\n", int(ok));
            g_wrongResult = true;
            return 1e9;
        }
    }
    return best;
}

}  // namespace

int main() {
    const size_t values = kReplyJsonLimits.maxValues * 9 / 10;
    const std::string wide = Reply(4000, values);
    const std::string narrow = Reply(40, values);
    const double wideSeconds = Best(wide, true);
    const double narrowSeconds = Best(narrow, true);
    const double ratio = wideSeconds / narrowSeconds;
    std::printf("%zu values in 4000-member objects: %.3f s (%zu bytes)\n", values, wideSeconds, wide.size());
    std::printf("%zu values in 40-member objects:   %.3f s (%zu bytes)\n", values, narrowSeconds, narrow.size());
    std::printf("ratio %.2fx (limit %.1fx)\n", ratio, kRatioLimit);

    const std::string hostile = Reply(4000, 0, size_t{64} << 20);
    // Over the byte cap it is refused before decoding; the same shape under it by the value cap.
    const std::string underBytes = Reply(4000, 0, kReplyJsonLimits.maxBytes - (1u << 20));
    const double refusal = std::max(Best(hostile, false), Best(underBytes, false));
    std::printf("64 MiB and %zu MiB of 4000-member objects refused in %.3f s (limit %.1f s)\n",
                kReplyJsonLimits.maxBytes >> 20, refusal, kRefusalLimitSeconds);
    benchreport::MainFigure("wide / narrow decode", ratio, "x", "<=", kRatioLimit);
    if (benchmode::Short()) std::printf("short mode: the times are not judged\n");
    return g_wrongResult || !benchmode::TimeLimitMet(ratio <= kRatioLimit && refusal <= kRefusalLimitSeconds) ? 1 : 0;
}
