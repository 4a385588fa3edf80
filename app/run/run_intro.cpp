#include "app/run/run_intro.h"

#include <cstdio>

#include "app/run/demo_launcher.h"
#include "app/intro_options.h"
#include "app/run/intro_session.h"
#include "platform/display.h"
#include "platform/failure_report.h"

int runIntro(void*, void*, char* commandLine, int)
{
    // Help, version and refused options end here, before any window.
    const CommandLineVerdict verdict = readIntroCommandLine(commandLine);
    if (!verdict.run) {
        std::fputs(verdict.text.c_str(), verdict.exitCode == 0 ? stdout : stderr);
        return verdict.exitCode;
    }
    IntroSession session;
    if (const char* why = startIntro(session, verdict.options)) {
        // Told after the shut-down: the window, topmost or holding the screen, would
        // otherwise hide the box, and the intro would look hung.
        shutDownIntro(session);
        reportFailure(why);
        return 1;
    }

    // Tested before the first pass and after each presented frame, never mid-pass.
    while (quitRequested == 0) {
        runOnePass(session);
    }

    shutDownIntro(session);
    // The window is gone, so the launcher's boxes have no owner.
    return launchDemo();
}
