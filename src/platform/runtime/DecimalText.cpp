#include "DecimalText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

std::optional<double> DecimalText::parseWhole(std::string_view text) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
    // strtod reads more than from_chars does: refuse what from_chars would not start on.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.front() == '+')
        return std::nullopt;
    for (char c : text)
        if (c == 'x' || c == 'X') return std::nullopt;
    // strtod needs a terminated string; the program never changes the C locale, so the
    // decimal point is '.'.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || end == copy.c_str() || errno == ERANGE)
        return std::nullopt;
    return value;
#else
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#endif
}
