#pragma once
// `astrolabe porkchop`: the launch-date chart between two bodies of one focus, with the pair
// of the least departure energy, as text or JSON, and the whole grid as CSV or a PNG picture.

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}
class Resources;

class PorkchopCommand {
public:
    /// The command's choices as typed; absent ones take the next window's defaults.
    struct Options {
        std::string from, to;                ///< bodies by name, any case
        std::optional<std::string> departFrom, departTo;  ///< ISO 8601 dates
        std::optional<double> tofMin, tofMax;             ///< days
        std::string grid = "200x200";        ///< departures × arrivals
        std::optional<std::string> date;     ///< ISO 8601; the next window is sought from it
        std::optional<double> altitude;      ///< m, capture orbit above the destination
        std::string csv, png;                ///< files to write; empty: none
        bool json = false;
    };

    static constexpr int ExitOk = 0;
    static constexpr int ExitFailure = 1;  ///< the catalogue cannot be loaded, a file cannot be written
    static constexpr int ExitUsage = 2;    ///< an unknown body, an impossible pair, a bad range

    /// Adds the subcommand and its options to the command line, filling options.
    static CLI::App* add(CLI::App& app, Options& options);

    /// The chart's summary as one object (ranges, cells solved, "minimumC3" and
    /// "minimumDeltaV" picks, the orbits' altitudes) and writes the files asked for; none with
    /// a status and a message naming the bad argument.
    static std::optional<nlohmann::json> compute(const Resources& resources, const Options& options,
                                                 int* status, std::string* error);

    /// The subcommand: computes, writes the files, prints the summary.
    static int run(const Options& options, std::ostream& out, std::ostream& err);

    /// The summary printed without --json.
    static std::string toText(const nlohmann::json& summary);
};
