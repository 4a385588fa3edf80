/*
 * Reads the fault plan from INTRO_DDRAW_FAULTS lazily, on the first call to injectedResult or
 * lossBeginsNow, and stamps that moment as the zero of every later time. injectedResult counts
 * each call by name and answers with the first matching rule. lossBeginsNow, lossUnderWay and
 * displayModeBack run a single surface loss measured from that zero. logLine and resultName write
 * what happened to the optional log file.
 */
#include "fault_plan.h"

#include <ddraw.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct NamedResult {
    const char* name;
    HRESULT result;
};

// The codes real DirectDraw gives on the calls the intro makes.
const NamedResult namedResults[] = {
    {"DD_OK", DD_OK},
    {"DDERR_SURFACELOST", DDERR_SURFACELOST},
    {"DDERR_IMPLICITLYCREATED", DDERR_IMPLICITLYCREATED},
    {"DDERR_WRONGMODE", DDERR_WRONGMODE},
    {"DDERR_NOEXCLUSIVEMODE", DDERR_NOEXCLUSIVEMODE},
    {"DDERR_EXCLUSIVEMODEALREADYSET", DDERR_EXCLUSIVEMODEALREADYSET},
    {"DDERR_HWNDALREADYSET", DDERR_HWNDALREADYSET},
    {"DDERR_NOCOOPERATIVELEVELSET", DDERR_NOCOOPERATIVELEVELSET},
    {"DDERR_INVALIDMODE", DDERR_INVALIDMODE},
    {"DDERR_UNSUPPORTEDMODE", DDERR_UNSUPPORTEDMODE},
    {"DDERR_OUTOFVIDEOMEMORY", DDERR_OUTOFVIDEOMEMORY},
    {"DDERR_OUTOFMEMORY", DDERR_OUTOFMEMORY},
    {"DDERR_NODIRECTDRAWHW", DDERR_NODIRECTDRAWHW},
    {"DDERR_NOFLIPHW", DDERR_NOFLIPHW},
    {"DDERR_PRIMARYSURFACEALREADYEXISTS", DDERR_PRIMARYSURFACEALREADYEXISTS},
    {"DDERR_NOTFOUND", DDERR_NOTFOUND},
    {"DDERR_SURFACEBUSY", DDERR_SURFACEBUSY},
    {"DDERR_GENERIC", DDERR_GENERIC},
    {"DDERR_INVALIDPARAMS", DDERR_INVALIDPARAMS},
    {"DDERR_UNSUPPORTED", DDERR_UNSUPPORTED},
};

struct Rule {
    std::string call;
    int nth;  // 0: every call
    HRESULT result;
};

struct Plan {
    std::vector<Rule> rules;
    bool loss = false;
    bool lossOnSignal = false;  // when the file INTRO_DDRAW_SIGNAL names appears
    DWORD lossAfterMs = 0;
    DWORD lossForMs = 0;
};

Plan plan;
bool planRead = false;
DWORD createdAt = 0;
DWORD lostAt = 0;
bool lossStarted = false;
bool modeBackLogged = false;
std::map<std::string, int> callCounts;

// Names are tried first, then a hexadecimal number through strtoul. Text with anything left over,
// such as "12z", is refused, and so is empty text.
bool parseResult(const std::string& text, HRESULT& result)
{
    for (const NamedResult& named : namedResults) {
        if (text == named.name) {
            result = named.result;
            return true;
        }
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    if (text.empty() || *end != '\0') return false;
    result = static_cast<HRESULT>(value);
    return true;
}

// A plan that cannot be read would test nothing: the program stops at once.
[[noreturn]] void refuse(const std::string& rule)
{
    std::fprintf(stderr, "INTRO_DDRAW_FAULTS: cannot read '%s'\n", rule.c_str());
    std::exit(70);
}

// "lose@signal+500" sets only the duration and leaves the delay at 0, so the signal file is the
// only thing waited for. "lose@100+50" waits 100 ms and keeps the mode away for 50 ms. Otherwise
// the rule must read CALL#N=CODE with '#' before '='. For example, "Lock#2=DD_OK" yields call
// "Lock", nth 2. A count that atoi turns into 0 or less is refused, while "*" keeps nth at 0.
void readRule(const std::string& rule)
{
    if (rule.rfind("lose@", 0) == 0) {
        unsigned long after = 0;
        unsigned long duration = 0;
        if (std::sscanf(rule.c_str(), "lose@signal+%lu", &duration) == 1) {
            plan.lossOnSignal = true;
        } else if (std::sscanf(rule.c_str(), "lose@%lu+%lu", &after, &duration) != 2) {
            refuse(rule);
        }
        plan.loss = true;
        plan.lossAfterMs = after;
        plan.lossForMs = duration;
        return;
    }
    const size_t hash = rule.find('#');
    const size_t equals = rule.find('=');
    if (hash == std::string::npos || equals == std::string::npos || equals < hash) refuse(rule);
    Rule parsed{rule.substr(0, hash), 0, DD_OK};
    const std::string nth = rule.substr(hash + 1, equals - hash - 1);
    if (nth != "*") {
        parsed.nth = std::atoi(nth.c_str());
        if (parsed.nth < 1) refuse(rule);
    }
    if (!parseResult(rule.substr(equals + 1), parsed.result)) refuse(rule);
    plan.rules.push_back(parsed);
}

// planRead is set before parsing, so the plan is read at most once even if the variable is absent.
// Empty items from doubled or trailing commas are skipped.
void readPlan()
{
    if (planRead) return;
    planRead = true;
    createdAt = GetTickCount();
    const char* text = std::getenv("INTRO_DDRAW_FAULTS");
    if (text == nullptr) return;
    std::string rules = text;
    size_t start = 0;
    while (start <= rules.size()) {
        const size_t comma = rules.find(',', start);
        const std::string rule = rules.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!rule.empty()) readRule(rule);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

}  // namespace

const char* resultName(HRESULT result)
{
    for (const NamedResult& named : namedResults) {
        if (named.result == result) return named.name;
    }
    // The returned text lives in one static buffer, so the next unnamed code overwrites it. "0x"
    // plus eight digits and the terminator fits in 16 bytes.
    static char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%08lX", static_cast<unsigned long>(result));
    return hex;
}

void logLine(const char* format, ...)
{
    const char* path = std::getenv("INTRO_DDRAW_LOG");
    if (path == nullptr) return;
    FILE* file = std::fopen(path, "a");
    if (file == nullptr) return;
    // The file is opened and closed for every line, and each line is stamped in ms since the plan
    // was read.
    std::fprintf(file, "%6lu ms  ", static_cast<unsigned long>(GetTickCount() - createdAt));
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    std::fputc('\n', file);
    std::fclose(file);
}

// The count rises before matching, so calls answered by DirectDraw still advance N. Rules are
// tried in the order given: an earlier "#*" rule for the same call hides a later numbered one.
bool injectedResult(const char* call, HRESULT& result)
{
    readPlan();
    const int count = ++callCounts[call];
    for (const Rule& rule : plan.rules) {
        if (rule.call == call && (rule.nth == 0 || rule.nth == count)) {
            result = rule.result;
            logLine("%s #%d -> %s (injected)", call, count, resultName(result));
            return true;
        }
    }
    return false;
}

bool lossBeginsNow()
{
    readPlan();
    // The unsigned tick difference stays correct when GetTickCount wraps. A signal rule has a
    // delay of 0, so only the file check below can hold it back.
    if (!plan.loss || lossStarted || GetTickCount() - createdAt < plan.lossAfterMs) return false;
    if (plan.lossOnSignal) {
        const char* signal = std::getenv("INTRO_DDRAW_SIGNAL");
        if (signal == nullptr || GetFileAttributesA(signal) == INVALID_FILE_ATTRIBUTES) return false;
    }
    lossStarted = true;
    lostAt = GetTickCount();
    logLine("surfaces lost, the mode back in %lu ms", static_cast<unsigned long>(plan.lossForMs));
    return true;
}

bool lossUnderWay()
{
    return lossStarted;
}

// With no loss begun the mode counts as present. Once the duration has passed it reports true from
// then on, logging that only the first time. A duration of 0 makes it true at once.
bool displayModeBack()
{
    if (!lossStarted) return true;
    const bool back = GetTickCount() - lostAt >= plan.lossForMs;
    if (back && !modeBackLogged) {
        modeBackLogged = true;
        logLine("display mode back");
    }
    return back;
}
