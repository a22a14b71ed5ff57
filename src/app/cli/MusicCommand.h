#pragma once
// `astrolabe music`: renders one of the synthesized ambient tracks into a WAV file, to
// listen to it or measure it outside the program.

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

class MusicCommand {
public:
    struct Options {
        int track = 0;           ///< as the settings screen counts: 1 Frozen Star, 0 Thunder Dreams
        std::string out;         ///< WAV file to write (16-bit stereo PCM)
        double seconds = 0;      ///< loop length; 0 keeps the track's own
        int sampleRate = 44100;  ///< Hz
    };

    /// Exit statuses of run().
    static constexpr int ExitOk = 0;
    static constexpr int ExitFailure = 1;  ///< the file cannot be written

    /// Adds the subcommand and its flags to the command line, filling options.
    static CLI::App* add(CLI::App& app, Options& options);
    /// Renders the track and writes it; one line on out when done, the reason on err when not.
    static int run(const Options& options, std::ostream& out, std::ostream& err);
};
