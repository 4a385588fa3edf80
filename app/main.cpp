#include "app/run_intro.h"
#include "platform/standard_streams.h"

int main() {
    // Before SDL connects to the display or the sound library opens a device.
    keepStandardStreamsOpen();
    return runIntro(nullptr, nullptr, nullptr, 0);
}
