/*
 * Passes the arguments after the program's name to RunProgram.
 */
#include <string>
#include <vector>

#include "shell/startup.h"

int main(int argc, char** argv) { return kv2ed::RunProgram(std::vector<std::string>(argv + 1, argv + argc)); }
