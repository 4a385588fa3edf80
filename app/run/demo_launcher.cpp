/*
 * Starts the Java demo through the shell. It shows a warning box first when the java program
 * cannot be found, and an error box when the start fails.
 */
#include "app/run/demo_launcher.h"

#include "platform/shell.h"

#if defined(_WIN32)
#define JAVA_PROGRAM_FILE "java.exe"
#else
#define JAVA_PROGRAM_FILE "java"
#endif

const char* const javaWarningText =
    "Hm. Windows noted an appareny lack for a java.exe.\nIn this case, if the demo doesn't start after pressing OK, "
    "you might want to install JRE. (Go to "
    "https://www.java.com/download/"
    " to fetch a copy.)\n\n--your friendly experts at Vardelune Labs";

const char* const javaErrorText =
    "Sorry, you probably don't have a JRE installed.\nYou might possibly need that for Java demos.\n\n--your "
    "friendly experts at Vardelune Labs";

int32_t launchDemo()
{
    // Results of 32 or below count as failure, both for this search and for the start.
    if (findExecutable(JAVA_PROGRAM_FILE, ".") <= 32) {
        messageBox(javaWarningText, "Hmf.", messageBoxIconWarning);
    }
    // Tried even when no java was found: the search and the start may disagree.
    const int32_t started = shellExecute("java", "demoplayer");
    if (started > 32) return started;
    return messageBox(javaErrorText, "User Error. Bigtime.", messageBoxIconError);
}
