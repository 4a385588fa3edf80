#pragma once

#include <cstdint>

inline constexpr int maxPages = 20;
inline constexpr int maxLinesPerPage = 40;
inline constexpr int lineSlotBytes = 80;  // 79 characters and the terminating zero

struct TextPage {
    int32_t lineCount;
    char lines[maxLinesPerPage][lineSlotBytes];
};

extern TextPage pages[maxPages];
extern uint32_t pageCount;

// Splits a zero-terminated page text into `pages` and sets `pageCount`.
void splitPages(const char* text);
