#include <string>

#include "app/intro_options.h"
#include "app/run_intro.h"

int main(int argc, char** argv) {
    std::string commandLine = joinArguments(argc, argv);
    return runIntro(nullptr, nullptr, commandLine.data(), 0);
}
