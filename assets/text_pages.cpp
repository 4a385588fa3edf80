#include "assets/text_pages.h"

#include <cstring>

TextPage pages[maxPages];
uint32_t pageCount = 0;

namespace {

constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
constexpr char pageMark = '^';
constexpr size_t maxLineLength = lineSlotBytes - 1;

// Stores one line on the page; lines past the page's last slot are dropped and
// a line too long for its slot is cut, so every slot keeps its zero.
void addLine(TextPage& page, const char* begin, size_t length)
{
    if (page.lineCount >= maxLinesPerPage) return;
    char* slot = page.lines[page.lineCount++];
    std::memset(slot, 0, lineSlotBytes);
    std::memcpy(slot, begin, length < maxLineLength ? length : maxLineLength);
}

}  // namespace

void splitPages(const char* text)
{
    std::memset(pages, 0, sizeof pages);
    pageCount = 0;
    if (text == nullptr) return;

    const char* at = text;
    for (;;) {
        const char* cr = std::strchr(at, carriageReturn);
        if (*at == pageMark) {
            // Pages past the table's end are dropped with their lines.
            if (pageCount < maxPages) ++pageCount;
            // A closing mark on the text's very last line needs no CR.
            if (cr == nullptr) break;
        } else if (cr == nullptr) {
            break;
        } else if (pageCount < maxPages) {
            addLine(pages[pageCount], at, size_t(cr - at));
        }
        at = cr + 1;
        if (*at == lineFeed) ++at;
    }
    if (pageCount < maxPages && pages[pageCount].lineCount != 0) ++pageCount;
}
