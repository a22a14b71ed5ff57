#pragma once
// Checks for the command line's numeric options. CLI11's own range check compares with < and
// >, which NaN passes, and reads a number only in the option's own type, so "1e8" is no
// integer to it; these refuse what is not a finite number and accept any way of writing one.

#include "platform/runtime/DateTime.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

class OptionChecks {
public:
    /// A finite number from lo to hi inclusive.
    static CLI::Validator finiteRange(double lo, double hi);
    /// A finite number above 0.
    static CLI::Validator positive();
    /// Any finite number (a range that depends on other options is checked later).
    static CLI::Validator finite();
    /// A whole number from lo to hi inclusive, written as an integer or in any notation a
    /// finite number takes (1e8, 100000000.0); passed on as plain digits.
    static CLI::Validator wholeRange(int64_t lo, int64_t hi);

    /// A figure for a message: `formatted` unless it runs past 40 characters (the unit
    /// formatters print every digit of 1e300), then the value in short scientific form and
    /// its unit ("1e+300 m").
    static std::string shownFigure(const std::string& formatted, double value,
                                   const std::string& unit);

    /// A date option's text as an ISO 8601 instant (UTC). None with a message such as
    /// "--date: '2030-06-30T23:59:60Z' is a leap second, …" naming the option and the fault.
    static std::optional<DateTime> date(const std::string& option, const std::string& text,
                                        std::string* error);
};
