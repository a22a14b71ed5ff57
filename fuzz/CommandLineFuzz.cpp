// The command line on any arguments (one a line of the input): every run ends with status 0,
// 1 or 2, and a refusal (2) always says why. Runs stay short and writes stay in a scratch
// folder: arguments with a '/' and long frame counts or loop lengths are skipped, and the
// files asked for are put in the scratch folder.

#include "FuzzSupport.h"
#include "Globals.h"
#include "app/cli/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

// Options whose value buys time, not new paths: frames, seconds, rates and sizes.
bool costly(const std::string& arg, const std::string* next) {
    for (const char* option : {"--frames", "--seconds", "--rate", "--width", "--height"}) {
        const std::string o = option;
        if (arg == o && next && next->size() > 2) return true;
        if (arg.rfind(o + "=", 0) == 0 && arg.size() > o.size() + 3) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 512) return -1;
    std::vector<std::string> args;
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            args.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) args.push_back(word);
    if (args.empty() || args.size() > 16) return -1;
    bool music = false, loopLength = false;
    for (size_t i = 0; i < args.size(); ++i) {
        music = music || args[i] == "music";
        loopLength = loopLength || args[i].rfind("--seconds", 0) == 0;
        if (args[i].find('/') != std::string::npos) return -1;
        if (costly(args[i], i + 1 < args.size() ? &args[i + 1] : nullptr)) return -1;
    }
    // Files the commands write land in the scratch folder (the names hold no '/').
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0 && args[i - 1] == "--out") args[i] = (fuzz::scratch() / args[i]).string();
        if (args[i].rfind("--out=", 0) == 0)
            args[i] = "--out=" + (fuzz::scratch() / args[i].substr(6)).string();
    }
    // A track's own loop is minutes of sound to synthesise.
    if (music && !loopLength) return -1;
    // Without a subcommand a window would open (a headless build says it cannot and ends).
    std::ostringstream out, err;
    Globals::resetForTests();
    const int status = CommandLine::run(args, out, err);
    Globals::resetForTests();
    if (status < 0 || status > 2) fuzz::fail("exit status " + std::to_string(status));
    if (status == 2 && err.str().empty()) fuzz::fail("a refusal without a message");
    return 0;
}
