/*
 * Builds the intro's page text from a fixed table of pages, each a list of lines. pageText centres
 * each non-empty line to 38 columns with leading spaces only, ends every line with CR LF, and
 * closes each page with a "^" line. A line longer than 38 characters stops the generator with
 * status 1 instead of being cut.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/generators/assetgen/pictures.h"

namespace {

// The screen shows 38 columns; lines are centred by leading spaces.
constexpr size_t columns = 38;
const std::string rule = "*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*";

// One entry per page, one string per line, before centring.
const std::vector<std::vector<std::string>> pageLines = {
    {rule, "V A R D E L U N E", "~ PROUDLY PRESENTS ~", "ANOTHER FINE RELEASE", "}}} THE LAST LIGHTHOUSE {{{",
     "A DEMO BY GLASSWING", "CRACKED, FIXED AND PACKED", "BY THE USUAL SUSPECTS", "RELEASED: 14TH OF NOVEMBER",
     "SUPPLIED BY: THE GREY HERON", "RUNS ON: ANY SANE MACHINE", "~ SIZE DOES NOT MATTER ~", rule},
    {"HELLO THERE, DEMO FANS!", "VARDELUNE IS BACK IN TOWN", "WITH ANOTHER QUICK RELEASE.", "THIS TIME WE CRACKED THE",
     "LAUNCHER OF A JAVA DEMO,", "BECAUSE NOTHING IS SAFE", "FROM OUR CURIOUS HANDS.", "SIT BACK, TURN IT UP AND",
     "ENJOY THE SHOW!"},
    {"}}} RELEASE NOTES {{{", "~ LAUNCHER CHECK REMOVED", "~ NAG SCREEN SENT TO BED", "~ NO MUSIC WAS RIPPED",
     "~ EVERY PIXEL IS OUR OWN", "~ TESTED ON 3 MACHINES", "~ 100 PERCENT WORKING"},
    {"}}} CREDITS {{{", "CRACK AND CODE ..... KESTREL", "LOGO AND PIXELS . MISS QUILL", "MUSIC AND NOISE .... TANGRAM",
     "TEXT AND LIES ..... NIGHTJAR", "TESTING ............ ORVELLE", "SWAPPING ........... BRINDLE",
     "COFFEE ......... THE MACHINE", "MORAL SUPPORT .... GRANDMA K", "~ VARDELUNE 1996 ~"},
    {"~ A WORD FROM THE CRACKER ~", "THE PROTECTION TOOK US", "ALL OF TEN MINUTES AND", "A POT OF STRONG COFFEE.", "",
     "NEXT TIME, TRY HARDER!", "WE ARE WAITING FOR YOU", "}}} WITH OUR DEBUGGERS {{{"},
    {"}}} GREETINGS FLY TO {{{", "GLASSWING ~ BRASS OTTERS", "VELVET ANVIL ~ CINDERMOTH", "HOLLOW PINES ~ AMBERGATE",
     "TIN KESTRELS ~ DUSKWIRE", "LANTERNFISH ~ COPPERLEAF", "NINE WILLOWS ~ STORMFINCH", "PALE HARBOUR ~ OAKENSHADE",
     "AND ALL OUR FRIENDS!"},
    {"~ PERSONAL HELLOS ~", "KESTREL SENDS HIS BEST TO", "THE WHOLE GANG AT THE PARTY", "TANGRAM SAYS: TURN IT UP!",
     "NIGHTJAR WAVES TO ORVELLE", "AND THE LATE NIGHT CREW.", "MISS QUILL: THANKS FOR", "THE MODEM AND THE PIZZA!",
     "}}} SEE YOU AT THE NEXT ONE"},
    {"~ DID YOU KNOW? ~", "THIS INTRO IS 320 BY 240", "PIXELS OF PURE CPU POWER.", "NO 3D CARD WAS HARMED",
     "IN THE MAKING OF IT.", "THE TWISTER TURNS 240", "SLICES EVERY FRAME AND", "THE FLOOR NEVER ENDS.",
     "THE LETTERS? THEY KNOW", "THEIR WAY HOME. {{{"},
    {"}}} CONTACT US {{{", "WRITE TO: VARDELUNE HQ", "PO BOX 1404", "NORTHERN SHORES", "OR FIND US ON THE BOARDS",
     "~ NO LAMERS PLEASE ~"},
    {"~ WANTED ~", "VARDELUNE IS LOOKING FOR", "~ A SWAPPER WITH STAMPS", "~ A GRAPHICIAN WITH TASTE",
     "~ A MUSICIAN WITH BEATS", "~ FAST BOARDS IN THE NORTH", "IF YOU ARE GOOD AT WHAT", "YOU DO, GET IN TOUCH.",
     "WE ARE ALWAYS AWAKE!"},
    {"ATTENTION, PLEASE!", "OUR SIGNAL IS GOING WEAK.", "THE STORM OUTSIDE IS", "PLAYING WITH THE ANTENNA.",
     "DO NOT ADJUST YOUR SET...", "}}}}}}}}}}    {{{{{{{{{{"},
    {"}}} SIGNAL LOST {{{"},
    {"... STILL SEARCHING ..."},
    {"~ WE ARE BACK ~", "THAT WAS A CLOSE ONE!", "THE ANTENNA IS FIXED AND", "THE LOGO IS POLISHED.",
     "A BIG HAND FOR THE PEOPLE", "WHO KEEP THE SCENE ALIVE:", "YOU, THE VIEWERS!"},
    {"~ THAT IS ALL FOR NOW ~", "VARDELUNE SIGNS OFF", "UNTIL THE NEXT RELEASE.", "REMEMBER: CRACKED BY",
     "VARDELUNE - AGAIN!", "}}} PRESS ESC TO GO ON {{{", "TO THE DEMO. ENJOY IT!"},
};

// Example: a 20-character line gets (38 - 20 + 1) / 2 = 9 spaces, leaving 9 unused columns on the
// right; no trailing spaces are added.
std::string centred(const std::string& line)
{
    // Exactly 38 characters is allowed and gets no spaces.
    if (line.size() > columns) {
        std::fprintf(stderr, "assetgen: page line too long: %s\n", line.c_str());
        std::exit(1);
    }
    // Rounded up, so that a line one short of the width sits in the middle.
    return std::string((columns - line.size() + 1) / 2, ' ') + line;
}

}  // namespace

// Every line ends with CR LF; a line starting with "^" closes its page.
std::string pageText()
{
    std::string text;
    for (const auto& page : pageLines) {
        for (const std::string& line : page)
            text += (line.empty() ? line : centred(line)) + "\r\n";
        // The marker follows every page, the last one included.
        text += "^\r\n";
    }
    return text;
}
