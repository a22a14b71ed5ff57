#pragma once
// Reading a decimal number that must fill its whole text, the same on every standard
// library: the web build's (libc++ 14) has no floating-point std::from_chars.

#include <optional>
#include <string_view>

namespace DecimalText {

/// The text read as a number in std::from_chars's grammar ("-12.5", "3e8"; no leading '+'
/// or space, no hexadecimal); none when anything is left over or nothing is a number.
/// "inf" and "nan" read as such: callers that want finite values check for them.
std::optional<double> parseWhole(std::string_view text);

}  // namespace DecimalText
