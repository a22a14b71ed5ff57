/*
 * Passes the arguments after the program's name to CommandLine::run and returns its status.
 */
#include "app/cli/CommandLine.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return CommandLine::run(args, std::cout, std::cerr);
}
