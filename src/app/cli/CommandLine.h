#pragma once
// The `astrolabe` command line: parses the arguments and runs the chosen subcommand.

#include <iosfwd>
#include <string>
#include <vector>

class CommandLine {
public:
    /// Exit status: 0 on success, 2 for bad arguments (with a usage message on err),
    /// 1 when the program itself fails (no display, unreadable file…).
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    static std::string version();
};
