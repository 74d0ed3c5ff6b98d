/*
 * Serves local and UTC time in ticks from the wall clock plus a shift, from a fixed moment, or
 * from a fixed moment plus engine time. The fixed modes store local time and subtract the offset
 * to get UTC, while the wall mode starts from UTC and adds the offset. Stepped mode is a fixed
 * mode too, so m_fixed decides first.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/Engine.h"

namespace eng {

namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks from 0001-01-01

int64_t WallUtcTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

// The offset is the one in force at the given moment, so it follows daylight saving; a failed
// conversion counts as no offset.
int64_t WallOffsetTicks(int64_t utcTicks) {
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

}  // namespace

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

int64_t Clock::steppedTicks() const {
    const double now = Engine::instance().realtimeSinceStartup();
    if (now < m_stepSeen) {  // the engine was reset: keep what was stepped before it
        // Set at 5 s and last seen at 12 s, an engine now at 1 s carries 7 s and restarts from
        // base 0, so the result is 8 s.
        m_stepCarry += int64_t(std::llround((m_stepSeen - m_stepBase) * 1e7));
        m_stepBase = 0.0;
    }
    m_stepSeen = now;
    return m_stepCarry + int64_t(std::llround((now - m_stepBase) * 1e7));
}

int64_t Clock::nowTicks() const {
    if (m_fixed) return m_fixedTicks + (m_stepped ? steppedTicks() : 0);
    // One reading serves both the time and its offset, so they describe the same moment.
    const int64_t utc = WallUtcTicks();
    return DateTime(utc + WallOffsetTicks(utc)).AddTicks(m_shiftTicks).ticks();
}

int64_t Clock::utcNowTicks() const {
    if (m_fixed) return m_fixedTicks + (m_stepped ? steppedTicks() : 0) - m_fixedOffsetTicks;
    return DateTime(WallUtcTicks()).AddTicks(m_shiftTicks).ticks();
}

TimeSpan Clock::utcOffset() const {
    if (m_fixed) return TimeSpan(m_fixedOffsetTicks);
    return TimeSpan(WallOffsetTicks(WallUtcTicks()));
}

void Clock::setFixed(DateTime localNow, TimeSpan utcOffset) {
    m_fixed = true;
    m_stepped = false;
    m_fixedTicks = localNow.ticks();
    m_fixedOffsetTicks = utcOffset.ticks();
}

void Clock::setStepped(DateTime localNow, TimeSpan utcOffset) {
    setFixed(localNow, utcOffset);
    // This must follow setFixed, which clears the flag.
    m_stepped = true;
    m_stepBase = m_stepSeen = Engine::instance().realtimeSinceStartup();
    m_stepCarry = 0;
}

void Clock::advance(TimeSpan span) {
    if (m_fixed)
        m_fixedTicks = DateTime(m_fixedTicks).AddTicks(span.ticks()).ticks();
    else
        m_shiftTicks += span.ticks();
}

void Clock::useWallClock() {
    m_fixed = false;
    m_stepped = false;
    m_fixedTicks = 0;
    m_fixedOffsetTicks = 0;
    m_shiftTicks = 0;
}

}  // namespace eng
