#include "capture/interrupt.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

// A pipe whose read end polls readable once a byte is written from the handler.
int wake[2] = {-1, -1};

void onInterrupt(int signal)
{
    const int saved = errno;
    int none = 0;
    caught.compare_exchange_strong(none, signal);
    const char byte = 1;
    // Non-blocking: a full pipe is already readable, which is all that counts.
    [[maybe_unused]] const ssize_t n = write(wake[1], &byte, 1);
    errno = saved;
}

}  // namespace

void catchInterrupts()
{
    if (wake[0] < 0 && pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        wake[0] = wake[1] = -1;
    }
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // Blocking calls return with EINTR on the thread that took the signal; the other
    // thread learns of it through the wake pipe.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

int interruptSignal()
{
    return caught.load();
}

int interruptDescriptor()
{
    return wake[0];
}

int interruptExitCode()
{
    return 128 + interruptSignal();
}
