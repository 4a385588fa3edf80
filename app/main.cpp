#include "app/run_intro.h"

int main() { return runIntro(nullptr, nullptr, nullptr, 0); }
