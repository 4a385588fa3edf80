#include <string>

#include "app/intro_options.h"
#include "app/run/run_intro.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv)
{
    // Before SDL connects to the display or the sound library opens a device.
    keepStandardStreamsOpen();
    std::string commandLine = joinArguments(argc, argv);
    return runIntro(nullptr, nullptr, commandLine.data(), 0);
}
