#pragma once

#include <string>

// The full path of the program `name` where starting it by name (posix_spawnp) looks:
// the first regular, executable file of that name in the folders of PATH, an empty
// entry meaning the current folder, or with PATH unset in the system's default path.
// Empty when there is none.
std::string findProgram(const std::string& name);
