#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// A one-line bar on stderr, drawn only when stderr is a terminal and `shown` is set.
class ProgressBar {
public:
    ProgressBar(std::string label, bool shown);
    ~ProgressBar();
    void update(uint64_t done, uint64_t total);
    void finish();

private:
    std::string label_;
    bool shown_;
    bool drawn_ = false;
    int lastPermille_ = -1;
    std::chrono::steady_clock::time_point lastDraw_{};
};
