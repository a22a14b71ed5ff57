/*
 * Fills the numbered placeholders of a pattern with text, integer and floating-point arguments.
 * One left-to-right scan copies literal text, turns doubled braces into single ones and, at a lone
 * opening brace, reads index, alignment and format, appends the value and then pads that field.
 * The scan and the placeholder reader share one position, which the reader leaves just past the
 * closing brace. The first error ends the scan and discards the partial output; the caller then
 * gets a reason or, through the wrapper, a marked text.
 */
#include "platform/runtime/CompositeFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Also keeps fixed-point text inside its buffer: a tie prints one digit more than asked, so 99
// decimals need at most 309 + 1 + 100 = 410 characters of the 512.
constexpr int MaxDigitsSpec = 99;
constexpr int MaxAlignment = 9999;
// Counts digits, not the value, so leading zeros use up the limit too; six digits keep the index
// at 999999 or less.
constexpr size_t MaxIndexDigits = 6;

void appendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
    } else {
        out += value < 0 ? "-Infinity" : "Infinity";
    }
}

// Tells whether a rounded result is zero, so that its minus sign can be left out.
bool allZeroDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '.'; });
}

// Appends sign and magnitude with the digits padded to at least minDigits.
void appendPaddedDigits(std::string& out, bool negative, std::string_view digits, int minDigits) {
    if (negative) out += '-';
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

void appendInteger(std::string& out, int64_t value, int minDigits) {
    // The magnitude goes through uint64 so that INT64_MIN has a representable absolute value.
    const bool negative = value < 0;
    // Unsigned subtraction wraps, so INT64_MIN gives 2^63 here, where negating it as a signed
    // value would overflow.
    const uint64_t magnitude =
        negative ? static_cast<uint64_t>(0) - static_cast<uint64_t>(value) : value;
    // A 64-bit magnitude has at most 20 digits, so the conversion cannot run out of room and its
    // error code is not read.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    appendPaddedDigits(out, negative, std::string_view(buffer.data(), result.ptr - buffer.data()),
                       minDigits);
}

// 309 integer digits at most, the point, up to 100 fraction digits.
constexpr size_t FixedBufferSize = 512;

// Number of binary places after the point in the exact value of a non-negative finite double.
int fractionBits(double magnitude) {
    // Zero has no set bit for the count of trailing zeros below to find.
    if (magnitude == 0) return 0;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    // The mantissa is a 53-bit integer, so the value is mantissa * 2^(exponent - 53), and each
    // trailing zero bit takes one place off. For 0.125 the fraction is 0.5, the exponent -2 and
    // the mantissa 2^52, giving 53 + 2 - 52 = 3 places. Whole numbers come out at zero or below
    // and are raised to 0.
    return std::max(0, 53 - exponent - std::countr_zero(mantissa));
}

// Fixed-point digits of a non-negative finite double, correctly rounded to `precision` places;
// empty if the text would not fit.
std::string_view printFixed(std::array<char, FixedBufferSize>& buffer, double magnitude,
                            int precision) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return {};
    return std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
#else
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, magnitude);
    // snprintf returns the length the full text would have had, so a value at or above the buffer
    // size means it was cut.
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return {};
    return std::string_view(buffer.data(), static_cast<size_t>(length));
#endif
}

void appendRoundedDouble(std::string& out, double value, int minDigits) {
    if (!std::isfinite(value)) {
        appendNonFinite(out, value);
        return;
    }
    std::string fixed;
    // Going through the fixed-point path gives the same half-away-from-zero rounding. The sign is
    // split off afterwards because the padding counts digits only: -4.5 with three digits becomes
    // "-5" and then "-005".
    appendFixedPoint(fixed, value, 0);
    const bool negative = !fixed.empty() && fixed[0] == '-';
    appendPaddedDigits(out, negative, std::string_view(fixed).substr(negative ? 1 : 0), minDigits);
}

// Shortest text that reads back as the same double, laid out with an exponent only for very
// large or very small magnitudes so ordinary values stay readable.
void appendShortest(std::string& out, double value) {
    if (!std::isfinite(value)) {
        appendNonFinite(out, value);
        return;
    }
    // Catches negative zero as well, which is therefore written without a sign.
    if (value == 0) {
        out += '0';
        return;
    }
    std::array<char, 40> buffer{};
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific);
    std::string_view text(buffer.data(), result.ptr - buffer.data());
#else
    // Without floating-point to_chars: the fewest significant digits that read back the same.
    int length = 0;
    // Precision counts the digits after the first, so the loop starts at one significant digit; 17
    // significant digits, reached at precision 16, are enough to restore any finite double.
    for (int precision = 0; precision <= 17; ++precision) {
        length = std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, value);
        if (std::strtod(buffer.data(), nullptr) == value) break;
    }
    std::string_view text(buffer.data(), static_cast<size_t>(length));
#endif
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t ePos = text.find('e');
    // The exponent text carries its own sign, such as "+20" or "-05", and atoi accepts both.
    const int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
    std::string digits;
    for (char c : text.substr(0, ePos)) {
        if (c != '.') digits += c;
    }
    if (negative) out += '-';
    // From here the digits hold no point, and the exponent decides where one goes. 1.5e20 has
    // digits "15" and exponent 20 and becomes "1.5E+20"; 0.00001 becomes "1E-05", with the
    // exponent padded to two digits.
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        // An exponent of n puts n + 1 digits before the point: 1234.5 has digits "12345" and
        // exponent 3, so four go in front. When there are fewer digits than that, zeros fill the
        // rest, as in 1200 from "12".
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits);
            out += '.';
            out.append(digits, integerDigits);
        }
    } else {
        out += "0.";
        // The first digit stands -exponent places after the point, so 0.00025 with exponent -4
        // never gets here with fewer than the three zeros it needs.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    }
}

// What one placeholder asks for. A positive alignment pads on the left, a negative one on the
// right, and 0 means no padding. The format is a view into the pattern and is valid only as long
// as the pattern is.
struct Placeholder {
    size_t index = 0;
    int alignment = 0;
    std::string_view format;
};

enum class Parse { Ok, Error };

// Reads "index[,alignment][:format]}" starting just after the opening brace.
Parse parsePlaceholder(std::string_view pattern, size_t& pos, Placeholder& placeholder,
                       std::string& error) {
    const size_t start = pos;
    auto fail = [&](const std::string& reason) {
        // The position handed in is one past the opening brace, so start - 1 makes the message
        // point at the brace itself, wherever the reading failed.
        error = reason + " at offset " + std::to_string(start - 1);
        return Parse::Error;
    };
    size_t digits = 0;
    size_t index = 0;
    while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9') {
        if (++digits > MaxIndexDigits) return fail("argument index too large");
        index = index * 10 + static_cast<size_t>(pattern[pos] - '0');
        ++pos;
    }
    if (digits == 0) return fail("missing argument index");
    placeholder.index = index;
    while (pos < pattern.size() && pattern[pos] == ' ') ++pos;
    if (pos < pattern.size() && pattern[pos] == ',') {
        ++pos;
        while (pos < pattern.size() && pattern[pos] == ' ') ++pos;
        bool left = false;
        if (pos < pattern.size() && pattern[pos] == '-') {
            left = true;
            ++pos;
        }
        int width = 0;
        size_t widthDigits = 0;
        while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9') {
            width = width * 10 + (pattern[pos] - '0');
            // Tested after each digit, so the width stops growing long before an int could
            // overflow, however many digits follow.
            if (width > MaxAlignment) return fail("alignment too large");
            ++widthDigits;
            ++pos;
        }
        if (widthDigits == 0) return fail("missing alignment width");
        placeholder.alignment = left ? -width : width;
        while (pos < pattern.size() && pattern[pos] == ' ') ++pos;
    }
    if (pos < pattern.size() && pattern[pos] == ':') {
        const size_t formatStart = ++pos;
        // The format runs to the first closing brace, so a doubled brace is not an escape in here.
        while (pos < pattern.size() && pattern[pos] != '}') {
            if (pattern[pos] == '{') return fail("'{' inside a format");
            ++pos;
        }
        placeholder.format = pattern.substr(formatStart, pos - formatStart);
    }
    if (pos >= pattern.size()) return fail("unclosed placeholder");
    if (pattern[pos] != '}') return fail("unexpected character in placeholder");
    ++pos;
    return Parse::Ok;
}

enum class Spec { Default, Fixed, Integer };

struct FormatSpec {
    Spec kind = Spec::Default;
    int digits = 0;
};

// Turns the text after the colon into a kind and a digit count, or nothing if it is not
// understood. "F" alone means 2 decimals and "D" alone 1 digit; "F3" gives 3 decimals, and a run
// of zeros such as "000" means an integer of at least 3 digits.
std::optional<FormatSpec> parseFormat(std::string_view format) {
    if (format.empty()) return FormatSpec{};
    const char letter = format.front();
    if (letter == 'f' || letter == 'F' || letter == 'd' || letter == 'D') {
        const Spec kind = (letter == 'f' || letter == 'F') ? Spec::Fixed : Spec::Integer;
        std::string_view rest = format.substr(1);
        if (rest.empty()) return FormatSpec{kind, kind == Spec::Fixed ? 2 : 1};
        int digits = 0;
        const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), digits);
        // The end pointer must reach the end of the text, otherwise "F2x" would pass as "F2";
        // from_chars also reads a minus sign, hence the test for negative counts.
        if (result.ec != std::errc() || result.ptr != rest.data() + rest.size() || digits < 0 ||
            digits > MaxDigitsSpec) {
            return std::nullopt;
        }
        return FormatSpec{kind, digits};
    }
    if (format.size() <= static_cast<size_t>(MaxDigitsSpec) &&
        std::all_of(format.begin(), format.end(), [](char c) { return c == '0'; })) {
        return FormatSpec{Spec::Integer, static_cast<int>(format.size())};
    }
    return std::nullopt;
}

void appendValue(std::string& out, const FormatArg::Value& value, const FormatSpec& spec) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Text ignores the format, though the caller has already rejected one it cannot parse.
        out += *text;
    } else if (const auto* integer = std::get_if<int64_t>(&value)) {
        switch (spec.kind) {
            case Spec::Default:
                appendInteger(out, *integer, 1);
                break;
            case Spec::Integer:
                appendInteger(out, *integer, spec.digits);
                break;
            case Spec::Fixed:
                // The zeros are appended to the integer's own digits instead of converting it to a
                // double, which could not hold each value beyond 2^53 exactly.
                appendInteger(out, *integer, 1);
                if (spec.digits > 0) {
                    out += '.';
                    out.append(spec.digits, '0');
                }
                break;
        }
    } else {
        const double number = std::get<double>(value);
        switch (spec.kind) {
            case Spec::Default:
                appendShortest(out, number);
                break;
            case Spec::Integer:
                appendRoundedDouble(out, number, spec.digits);
                break;
            case Spec::Fixed:
                appendFixedPoint(out, number, spec.digits);
                break;
        }
    }
}

}  // namespace

void appendFixedPoint(std::string& out, double value, int decimals) {
    if (!std::isfinite(value)) {
        appendNonFinite(out, value);
        return;
    }
    decimals = std::clamp(decimals, 0, MaxDigitsSpec);
    // Rounding works on the magnitude, so ties move away from zero on both sides; the sign is
    // added last, once it is known whether any nonzero digit is left.
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // Correctly rounded printing and half-away-from-zero rounding differ only on exact ties,
    // and a double can be an exact tie at `decimals` only if its binary expansion ends exactly
    // decimals + 1 places after the point (a tie is an odd multiple of 5 / 10^(decimals + 1)).
    // Only that case prints one digit more, exactly, and rounds that digit by hand.
    const bool possibleTie = fractionBits(magnitude) == decimals + 1;
    std::array<char, FixedBufferSize> buffer;
    std::string_view text = printFixed(buffer, magnitude, possibleTie ? decimals + 1 : decimals);
    if (text.empty()) {
        out += "NaN";  // cannot happen for a finite double; kept so a bad library never overflows
        return;
    }
    if (!possibleTie) {
        // A value that rounds to zero loses its sign: -0.001 at two decimals gives "0.00".
        if (negative && !allZeroDigits(text)) out += '-';
        out += text;
        return;
    }
    const char last = text.back();
    // Drop the extra digit, and the point with it when no decimals are kept.
    text.remove_suffix(decimals == 0 ? 2 : 1);
    std::string digits(text);
    // Adds one to the last kept digit and carries leftwards over nines and past the point. 0.125
    // at two decimals is printed as "0.125", cut to "0.12" and raised to "0.13".
    if (last >= '5') {
        size_t i = digits.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            if (digits[i] == '.') continue;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                carry = false;
            }
        }
        // A carry left over means that each digit was a nine: 9.5 at no decimals is cut to "9",
        // turns into "0" and gets a 1 in front, giving "10".
        if (carry) digits.insert(digits.begin(), '1');
    }
    if (negative && !allZeroDigits(digits)) out += '-';
    out += digits;
}

std::optional<std::string> tryCompositeFormat(std::string_view pattern,
                                              std::initializer_list<FormatArg> args,
                                              std::string* error) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::string reason;
    size_t pos = 0;
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        if (c == '}') {
            if (pos + 1 < pattern.size() && pattern[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            reason = "unmatched '}' at offset " + std::to_string(pos);
            break;
        }
        if (c != '{') {
            // The current character is not a brace, so the next one lies further on and the scan
            // always advances.
            const size_t next = pattern.find_first_of("{}", pos);
            const size_t end = next == std::string_view::npos ? pattern.size() : next;
            out.append(pattern.substr(pos, end - pos));
            pos = end;
            continue;
        }
        if (pos + 1 < pattern.size() && pattern[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        const size_t open = pos;
        ++pos;
        Placeholder placeholder;
        if (parsePlaceholder(pattern, pos, placeholder, reason) == Parse::Error) break;
        if (placeholder.index >= args.size()) {
            reason = "no argument " + std::to_string(placeholder.index) + " at offset " +
                     std::to_string(open);
            break;
        }
        const auto spec = parseFormat(placeholder.format);
        if (!spec) {
            reason = "unknown format '" + std::string(placeholder.format) + "' at offset " +
                     std::to_string(open);
            break;
        }
        // Remembered so that the padding can measure and shift just this field, not the text
        // before it.
        const size_t fieldStart = out.size();
        appendValue(out, args.begin()[placeholder.index].value(), *spec);
        const size_t width = static_cast<size_t>(std::abs(placeholder.alignment));
        const size_t written = out.size() - fieldStart;
        // The width is a minimum counted in bytes, and longer values are kept whole. For 42, an
        // alignment of 5 puts three spaces in front and -5 puts them behind.
        if (written < width) {
            if (placeholder.alignment > 0) {
                out.insert(fieldStart, width - written, ' ');
            } else {
                out.append(width - written, ' ');
            }
        }
    }
    // Each break above sets a reason first, so an empty one means that the whole pattern was read.
    if (!reason.empty()) {
        if (error) *error = reason;
        return std::nullopt;
    }
    if (error) error->clear();
    return out;
}

// For callers that need a text in any case: a failure yields the marker, the reason and the
// untouched pattern instead of nothing.
std::string compositeFormat(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string reason;
    if (auto text = tryCompositeFormat(pattern, args, &reason)) return std::move(*text);
    std::string marked(CompositeFormatErrorMarker);
    marked += reason;
    marked += "] ";
    marked += pattern;
    return marked;
}
