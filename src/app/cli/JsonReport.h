#pragma once
// How the report commands (plan, fly, porkchop) end: the computed object printed as indented
// JSON or as the command's own text, or the reason it could not be computed on the error
// stream with the command's status.

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

class Resources;

namespace JsonReport {

/// Makes the report from the catalogue's resources; none with a status and a message.
using Compute = std::function<std::optional<nlohmann::json>(const Resources& resources,
                                                            int* status, std::string* error)>;

/// Runs the command on the default resources; 0 once the report is printed.
int run(const Compute& compute, bool json, std::string (*toText)(const nlohmann::json&),
        std::ostream& out, std::ostream& err);

}  // namespace JsonReport
