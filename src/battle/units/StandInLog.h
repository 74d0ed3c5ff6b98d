#pragma once
// Whether the stand-ins of parts still to come keep what they are asked, for the tests to read.
// On by default; a benchmark turns it off so that a stand-in's record costs nothing.
struct StandInLog {
    static inline bool on = true;
};
