#pragma once

// Ctrl-C and SIGTERM for intro-capture: noted, never acted on inside the handler. Every
// loop and every wait of the tool asks interruptSignal(); every blocking wait also
// watches interruptDescriptor(), which becomes readable when a signal arrives, so that
// no state of the capture outlasts an interrupt.

// Installs the handlers (and ignores SIGPIPE: a dead ffmpeg shows up as a failed write).
void catchInterrupts();

// The signal that interrupted the run (SIGINT or SIGTERM), or 0.
int interruptSignal();

// Readable from the first interrupt on; -1 before catchInterrupts.
int interruptDescriptor();

// 128 + the signal, as a shell reports a process ended by it.
int interruptExitCode();
