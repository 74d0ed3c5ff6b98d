#pragma once
// The kinds at the top of the two packed indexes of missions and stage-star achievements.
//
// mission index     = type × 8192 + main category × 128 + sub category
// achievement index = type × 8192 + world × 128 + step
//
// Both are signed 32-bit values split with arithmetic shifts. The values travel in server records
// and table rows, so they are fixed.
#include <cstdint>

enum class MissionType : int32_t {
    Daily = 0,
    Week = 1,
    Month = 2,
    OneTime = 3,
    Always = 4,
    Active = 5,
    LogInMission = 6,
    DailyEvent = 7,
    OpenEvent = 8,
    Challenge7 = 9,
    Special = 10,
    OneTime_2 = 11,
    OneTime_3 = 12,
    ComeBackUserReward = 13,
    Special_Add = 14,
};

enum class AchieveType : int32_t {
    NormalWorldClear = 0,
    EliteWorldClear = 1,
    CaptureWorldClear = 2,
    CounterAttack = 3,
    TribeWorldClear = 4,
};

namespace MissionIndex {
inline constexpr int32_t kTypeShift = 13;
inline constexpr int32_t kMainShift = 7;
inline constexpr int32_t kMainMask = 63;
inline constexpr int32_t kSubMask = 127;

constexpr MissionType typeOf(int32_t index) { return static_cast<MissionType>(index >> kTypeShift); }
constexpr int32_t mainOf(int32_t index) { return (index >> kMainShift) & kMainMask; }
constexpr int32_t subOf(int32_t index) { return index & kSubMask; }
}  // namespace MissionIndex

namespace AchieveIndex {
inline constexpr int32_t kTypeShift = 13;
inline constexpr int32_t kWorldShift = 7;
inline constexpr int32_t kBelowTypeMask = 8191;
inline constexpr int32_t kStepMask = 127;

constexpr AchieveType typeOf(int32_t index) { return static_cast<AchieveType>(index >> kTypeShift); }
constexpr int32_t worldOf(int32_t index) { return (index & kBelowTypeMask) >> kWorldShift; }
constexpr int32_t stepOf(int32_t index) { return index & kStepMask; }
}  // namespace AchieveIndex
