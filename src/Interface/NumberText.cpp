#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

std::string NumberText::shortest(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";

    // The shortest digits come from the scientific form; the notation is then chosen the
    // way the rest of the interface writes numbers (CompositeFormat's plain doubles).
    char buffer[64];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
#else
    // Without floating-point to_chars (the web build's library): the fewest significant
    // digits that read back as the same float.
    int length = 0;
    for (int precision = 0; precision <= 9; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, double(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    const std::string_view sci(buffer, static_cast<std::size_t>(length));
#endif
    const std::size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits.push_back(c);
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += "0";
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return out;
}

std::string NumberText::roundedEven(float value) {
    // rint follows the current rounding mode, which is to-nearest-even unless changed.
    float rounded = std::nearbyint(value);
    if (rounded == 0.0f) rounded = 0.0f;  // -0.4 °C reads "0 °C", not "-0 °C"
    return shortest(rounded);
}
