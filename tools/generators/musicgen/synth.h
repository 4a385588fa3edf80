#pragma once

#include "tools/generators/musicgen/xm_writer.h"

// Every sound of the module, made from nothing but arithmetic. Drums are
// tuned to play as made on C-5; pitched sounds play the note they are given.

Sample makeKick();
Sample makeSnare();
Sample makeClap();
Sample makeClosedHat();
Sample makeOpenHat();
Sample makeCrash();
Sample makeTom();
Sample makeRiser();

Sample makeBass();
Sample makePad(bool major);
Sample makeLead();
Sample makeChip();
Sample makeBell();
// The orchestra-style chord hit; its length is free, so the file size is fitted with it.
Sample makeHit(size_t length);
