/*
 * Searches a frame's report depth first and stops at the first bad value, returning its path; an
 * empty string means none. Plain fields go first, then globals through the recursive JSON
 * overload, then texts, with strings split into words by showsNonFinite.
 */
#include "ReportCheck.h"

#include <cctype>
#include <cmath>

std::string ReportCheck::firstNonFinite(const nlohmann::json& j, const std::string& where) {
    // A bad number returns `where` alone, so an empty `where` would read as finite.
    if (j.is_number_float()) return std::isfinite(j.get<double>()) ? std::string() : where;
    if (j.is_string())
        return showsNonFinite(j.get_ref<const std::string&>()) ? where + ": " + j.get<std::string>()
                                                              : std::string();
    if (j.is_object()) {
        for (const auto& [key, value] : j.items())
            if (auto bad = firstNonFinite(value, where + "." + key); !bad.empty()) return bad;
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            if (auto bad = firstNonFinite(j[i], where + "[" + std::to_string(i) + "]");
                !bad.empty())
                return bad;
    }
    // Integers, booleans and nulls end here too, since they cannot be NaN.
    return {};
}

std::string ReportCheck::firstNonFinite(const HeadlessRunner::Report& r) {
    if (!std::isfinite(r.fps)) return "fps";
    if (!std::isfinite(r.targetDistance)) return "targetDistance";
    if (showsNonFinite(r.message)) return "message: " + r.message;
    for (const auto& [name, value] : r.globals)
        if (auto bad = firstNonFinite(value, "globals." + name); !bad.empty()) return bad;
    for (const auto& [name, text] : r.texts)
        if (showsNonFinite(text)) return "texts." + name + ": " + text;
    return {};
}

bool ReportCheck::showsNonFinite(const std::string& text) {
    // "Infinity" is left out: it is the designed text of a propellant mass beyond reach.
    auto isWordByte = [](char c) {
        // Without the cast, a non-ASCII byte in a signed char would be negative, which isalnum
        // does not allow.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    for (std::size_t begin = 0; begin < text.size();) {
        if (!isWordByte(text[begin])) {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        while (end < text.size() && isWordByte(text[end])) ++end;
        const std::string word = text.substr(begin, end - begin);
        // "-inf m" yields the word "inf" and matches; "info" and "nan_count" are longer words and
        // pass.
        if (word == "NaN" || word == "nan" || word == "NAN" || word == "inf" || word == "INF")
            return true;
        begin = end;
    }
    return false;
}
