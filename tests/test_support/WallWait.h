#pragma once
// Waits on the wall clock for what another thread does (a socket's I/O thread, a server's),
// frames standing still; bounded, so a test that would wait for ever fails instead.
#include <chrono>
#include <functional>
#include <thread>

inline bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
