/*
 * Builds CLI11 validators around one shared parser, finiteNumber(). A validator answers with an
 * empty string to accept the text and with a message to refuse it. wholeRange() also rewrites the
 * text it was given, while the others leave it alone. The date check and shownFigure() are plain
 * functions for callers that build their own messages.
 */
#include "app/cli/OptionChecks.h"

#include "platform/runtime/DecimalText.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The whole text as a finite number; none for "nan", "inf", "12abc" or an empty text.
std::optional<double> finiteNumber(const std::string& text) {
    std::string_view digits(text);
    // One leading plus is dropped before parsing, so "+5" reads as 5.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const std::optional<double> value = DecimalText::parseWhole(digits);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string show(double value) {
    std::ostringstream s;
    // The stream's default of 6 digits would show 1234567 as 1.23457e+06; 15 digits keep it whole.
    s.precision(15);
    s << value;
    return s.str();
}

}  // namespace

CLI::Validator OptionChecks::finiteRange(double lo, double hi) {
    const std::string range = show(lo) + " to " + show(hi);
    // The bounds and their text are captured by value, because the validator is used after this
    // function has returned.
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            const auto value = finiteNumber(text);
            if (!value) return "'" + text + "' is not a number";
            if (*value < lo || *value > hi) return "'" + text + "' is outside " + range;
            return {};
        },
        "NUMBER in [" + range + "]");
}

CLI::Validator OptionChecks::positive() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto value = finiteNumber(text);
            if (!value) return "'" + text + "' is not a number";
            if (*value <= 0) return "'" + text + "' is not above 0";
            return {};
        },
        "POSITIVE");
}

CLI::Validator OptionChecks::finite() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return finiteNumber(text) ? std::string() : "'" + text + "' is not a number";
        },
        "NUMBER");
}

std::string OptionChecks::shownFigure(const std::string& formatted, double value,
                                      const std::string& unit) {
    if (formatted.size() <= 40) return formatted;
    std::ostringstream s;
    s.precision(6);
    s << value << " " << unit;
    return s.str();
}

CLI::Validator OptionChecks::wholeRange(int64_t lo, int64_t hi) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            const auto value = finiteNumber(text);
            // A number is whole when cutting its fraction changes nothing: 1e8 passes, 2.5 becomes
            // 2 and is refused.
            if (!value || std::trunc(*value) != *value)
                return "'" + text + "' is not a whole number from " + range;
            if (*value < static_cast<double>(lo) || *value > static_cast<double>(hi))
                return "'" + text + "' is outside " + range;
            // CLI11 converts the text after the validator has run, so "1e8" must become
            // "100000000" here for an integer option to take it.
            text = std::to_string(static_cast<int64_t>(*value));
            return {};
        },
        "INTEGER in [" + range + "]");
}

std::optional<DateTime> OptionChecks::date(const std::string& option, const std::string& text,
                                           std::string* error) {
    std::string why;
    auto parsed = DateTime::parseIso8601(text, &why);
    // An empty text gets its own message with an example date; a caller that passes no error
    // pointer just gets the empty result.
    if (!parsed && error) {
        *error = text.empty() ? option +
                                    ": no date given; write one such as "
                                    "2030-01-01T00:00:00Z, or leave " +
                                    option + " out for the current time"
                              : option + ": '" + text + "' " + why;
    }
    return parsed;
}
