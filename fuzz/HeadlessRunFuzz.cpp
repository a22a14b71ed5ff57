// The headless run driven by any script, as `astrolabe run --headless --json` does it: either
// the script is refused (status 2, a message) or the run ends with a report that parses as
// JSON and holds no NaN or infinity where a number is due.

#include "FuzzSupport.h"
#include "Globals.h"
#include "app/cli/CommandLine.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>

namespace {

void checkNumbers(const nlohmann::json& j, const std::string& where) {
    if (j.is_number_float() && !std::isfinite(j.get<double>())) fuzz::fail(where + " is not finite");
    if (j.is_object())
        for (const auto& [k, v] : j.items()) checkNumbers(v, where + "." + k);
    if (j.is_array())
        for (const auto& v : j) checkNumbers(v, where + "[]");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;  // a run costs a universe; long scripts add no new paths
    const auto script =
        fuzz::put("input.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    Globals::resetForTests();
    const int status = CommandLine::run({"run", "--headless", "--frames", "12", "--start",
                                         "2030-01-01T00:00:00Z", "--input", script.string(), "--json"},
                                        out, err);
    Globals::resetForTests();
    if (status == 2) {
        if (err.str().empty()) fuzz::fail("a refused script without a message");
        return 0;
    }
    if (status != 0) fuzz::fail("the run failed: " + err.str());
    const auto report = nlohmann::json::parse(out.str(), nullptr, false);
    if (report.is_discarded()) fuzz::fail("the report is not JSON");
    // NaN and infinity reach JSON as null: a null where the report promises a number is one.
    for (const char* key : {"frames", "timeScale", "timeDirection", "fps", "targetDistance"})
        if (!report.contains(key) || !report[key].is_number())
            fuzz::fail(std::string("report field '") + key + "' is not a number");
    checkNumbers(report, "report");
    return 0;
}
