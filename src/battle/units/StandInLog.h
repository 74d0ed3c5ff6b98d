#pragma once
// Whether the stand-ins of parts still to come keep what they are asked, for the tests to read.
// Off in the program, so that a long session keeps nothing nobody reads; every test program turns
// it on from its start (tests/test_support/HarnessGuard.cpp).
struct StandInLog {
    static inline bool on = false;
};
