/*
 * Calls the compute callback once on the default resources; an empty result puts its message on
 * err and returns its status, while a report goes to out as JSON or text.
 */
#include "app/cli/JsonReport.h"

#include "platform/runtime/Resources.h"

#include <ostream>

int JsonReport::run(const Compute& compute, bool json,
                    std::string (*toText)(const nlohmann::json&), std::ostream& out,
                    std::ostream& err) {
    const Resources resources = Resources::defaultRoots();
    int status = 0;
    std::string error;
    const auto report = compute(resources, &status, &error);
    if (!report) {
        err << "astrolabe: " << error << "\n";
        return status;
    }
    if (json)
        out << report->dump(2) << "\n";
    else
        out << toText(*report);
    return 0;
}
