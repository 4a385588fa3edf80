#pragma once

// Makes sure descriptors 0, 1 and 2 are open, on /dev/null where they were closed.
// Called first thing: otherwise the next file or connection opened takes a free low
// number, and whatever is later written to "standard error" (a library's complaint, a
// message of ours) lands in it: in the X connection, or in an output file.
void keepStandardStreamsOpen();
