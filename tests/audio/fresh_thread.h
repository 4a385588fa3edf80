#pragma once

#include <thread>

// Runs `body` on a thread of its own, where the random generator starts fresh,
// as it does on the sound library's mixer thread.
template <typename Body>
void onFreshThread(Body body)
{
    std::thread(body).join();
}

inline constexpr int firstRandomValues[5] = {41, 18467, 6334, 26500, 19169};
