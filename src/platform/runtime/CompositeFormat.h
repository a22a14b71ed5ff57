#pragma once
// Composite format strings ("{0:f2} km", "{0:00} h, {1:00} min"): the one place numbers become
// text.
//
// Pattern grammar: literal text, "{{" and "}}" for literal braces, and placeholders
//   {index[,alignment][:format]}
// index       argument number, 0-based; spaces may follow it.
// alignment   optional field width; positive pads on the left, negative on the right.
// format      one of
//   (none)    integers in decimal, strings as they are, doubles in their shortest round-trip
//             form ("0.1", "1234.5", "1E+15", "1E-05": exponent form from 1e15 up and below 1e-4);
//   fk / Fk   fixed point with k decimals (k = 0..99, default 2);
//   dk / Dk   an integer with at least k digits (default 1), zero-padded after the sign;
//   0, 00, …  an integer with at least as many digits as there are zeros, zero-padded.
// A string argument ignores the format and prints as it is.
//
// Number conventions:
// - Rounding is half away from zero, decided on the exact decimal value of the double: 0.125
//   with f2 is "0.13", while 2.675 with f2 is "2.67" because that double is 2.67499999…
// - Large values print every integer digit (1e30 with f0 is "1000000000000000019884624838656").
// - A double given to d or 0-padding formats is first rounded to a whole number the same way.
// - A value that rounds to zero prints without a minus sign: -0.001 with f2 is "0.00", and
//   -0.0 prints "0".
// - Not-a-number prints "NaN"; infinities print "Infinity" and "-Infinity" under every format.
//
// Errors never throw and never crash: a malformed pattern, an unknown format, or an index with
// no argument gives the whole pattern prefixed with CompositeFormatErrorMarker and the reason,
// for example "[format error: no argument 1 at offset 7] {0:f2} / {1}".

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// One argument of a composite format: a double, a 64-bit integer or a string.
class FormatArg {
public:
    using Value = std::variant<double, int64_t, std::string>;

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
        : value_(toInt64(value)) {}
    template <std::floating_point T>
    FormatArg(T value) : value_(static_cast<double>(value)) {}
    /// Booleans print "True" / "False"; a char prints as a one-character string.
    FormatArg(bool value) : value_(std::string(value ? "True" : "False")) {}
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(std::string value) : value_(std::move(value)) {}

    const Value& value() const { return value_; }

private:
    // Unsigned values above the int64 range saturate rather than wrap to a negative number.
    template <std::integral T>
    static int64_t toInt64(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
            return value > static_cast<T>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(value);
        } else {
            return static_cast<int64_t>(value);
        }
    }

    Value value_;
};

/// Prefix of the text returned for a pattern that cannot be formatted.
inline constexpr std::string_view CompositeFormatErrorMarker = "[format error: ";

/// The formatted text, or, when the pattern is malformed or names a missing argument,
/// the pattern prefixed with CompositeFormatErrorMarker, the reason and "] ".
std::string compositeFormat(std::string_view pattern, std::initializer_list<FormatArg> args);

/// The formatted text, or none with the reason in *error (when error is given).
std::optional<std::string> tryCompositeFormat(std::string_view pattern,
                                              std::initializer_list<FormatArg> args,
                                              std::string* error = nullptr);

/// Fixed-point text of value with the given number of decimals (clamped to 0..99),
/// following the conventions above. Appends to out.
void appendFixedPoint(std::string& out, double value, int decimals);
