#pragma once

#include <chrono>
#include <thread>

// Polls `condition` until it holds, at most ten seconds: a generous deadline, since a
// test only waits this long when the code under test is broken (or the machine is
// badly overloaded). False when the time ran out.
template <typename Condition>
bool waitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
