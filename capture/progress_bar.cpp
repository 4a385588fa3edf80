/*
 * Draws the bar on stderr in place: update rewrites the whole line after a carriage return,
 * skipping unchanged or too-frequent draws, and finish ends the line only if something was drawn,
 * so the destructor's call adds nothing after an explicit one.
 */
#include "capture/progress_bar.h"

#include <unistd.h>

#include <cstdio>

ProgressBar::ProgressBar(std::string label, bool shown) : label_(std::move(label)), shown_(shown && isatty(2) != 0) {}

ProgressBar::~ProgressBar()
{
    finish();
}

void ProgressBar::update(uint64_t done, uint64_t total)
{
    if (!shown_ || total == 0) {
        return;
    }
    // For example, 3 done of 8 gives 375, shown as 37.5% with 15 of the 40 marks filled.
    const int permille = static_cast<int>(done * 1000 / total);
    const auto now = std::chrono::steady_clock::now();
    // Redraw at most ten times a second, and always for the last step.
    if (permille == lastPermille_ || (done < total && now - lastDraw_ < std::chrono::milliseconds(100))) {
        return;
    }
    lastPermille_ = permille;
    lastDraw_ = now;
    constexpr int width = 40;
    const int filled = permille * width / 1000;
    std::fprintf(stderr, "\r%-6s [%.*s%*s] %3d.%d%%", label_.c_str(), filled,
                 "########################################", width - filled, "", permille / 10, permille % 10);
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressBar::finish()
{
    if (drawn_) {
        std::fputc('\n', stderr);
        drawn_ = false;
    }
}
