#pragma once
// The device's clock. By default it reads the machine's wall clock; tests pin it to a moment and
// move it by hand, so anything that reads the device time (cast seeds, round clocks, the game
// clock) is deterministic under test.
#include <cstdint>

#include "engine/DateTime.h"

namespace eng {

class Clock {
public:
    static Clock& instance();

    // Device local time and UTC, in 100 ns ticks from 0001-01-01 00:00:00.
    int64_t nowTicks() const;
    int64_t utcNowTicks() const;
    DateTime Now() const { return DateTime(nowTicks()); }
    DateTime UtcNow() const { return DateTime(utcNowTicks()); }
    // Local time minus UTC (the device's time-zone offset).
    TimeSpan utcOffset() const;

    // Stops the clock at the given local moment; it stays there until advanced or set again.
    void setFixed(DateTime localNow, TimeSpan utcOffset = TimeSpan());
    // Moves a fixed clock; on the wall clock it sets the device's clock ahead (or back) by the span.
    void advance(TimeSpan span);
    void advanceSeconds(double seconds) { advance(TimeSpan::FromSeconds(seconds)); }
    bool isFixed() const { return m_fixed; }

    // A fixed clock that the frame loop moves: from the given local moment it advances by each
    // engine step's unscaled time (not the time scale), so a battle stepped the same way reads the
    // same ticks at every step, whatever the wall clock does. advance() still moves it by hand.
    void setStepped(DateTime localNow, TimeSpan utcOffset = TimeSpan());
    bool isStepped() const { return m_stepped; }

    // Back to the wall clock, with no shift.
    void useWallClock();
    void reset() { useWallClock(); }

private:
    bool m_fixed = false;
    int64_t m_fixedTicks = 0;
    int64_t m_fixedOffsetTicks = 0;
    int64_t m_shiftTicks = 0;  // wall-clock mode: how far the device's clock is set off
    bool m_stepped = false;
    // Stepped mode: the engine's unscaled seconds when the clock was set; an engine reset (its
    // seconds back at 0) folds the time stepped so far into the fixed ticks.
    mutable double m_stepBase = 0.0;
    mutable double m_stepSeen = 0.0;
    mutable int64_t m_stepCarry = 0;
    int64_t steppedTicks() const;
};

}  // namespace eng
