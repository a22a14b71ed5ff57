// The text forms of DateTime: custom patterns, the standard forms and ISO 8601.

#include <array>
#include <cstdlib>

#include "platform/runtime/DateTime.h"

namespace {

constexpr std::array<const char*, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Indexed by dayOfWeek(), where 0 is Sunday, so Sunday must stay first.
constexpr std::array<const char*, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};

// The width is a minimum: longer numbers are never cut. Values must be non-negative, because the
// zeros go in front of the whole text and would precede a minus sign.
void appendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// Names are invariant English: the first three letters form the abbreviation.
void appendName(std::string& out, const char* name, bool abbreviated) {
    out += abbreviated ? std::string(name, 3) : std::string(name);
}

// Offset of a value as zzz shows it: the zone's for local wall times, none for UTC.
int64_t displayedOffsetSeconds(const DateTime& date) {
    if (date.kind() == DateTime::Kind::Utc) return 0;
    // An Unspecified value is relabelled Local first, since localUtcOffsetSeconds would otherwise
    // read its ticks as a UTC instant.
    return date.withKind(DateTime::Kind::Local).localUtcOffsetSeconds();
}

// z, zz or zzz. A historic offset with seconds (local mean time) shows its whole minutes.
void appendOffset(std::string& out, int64_t offsetSeconds, int count) {
    // The sign comes from the whole offset before it is split, so -1800 seconds prints as -00:30
    // although its hour part is zero.
    out += offsetSeconds < 0 ? '-' : '+';
    const int64_t magnitude = std::llabs(offsetSeconds);
    const int64_t hours = magnitude / 3600;
    if (count == 1) {
        appendPadded(out, hours, 1);
        return;
    }
    appendPadded(out, hours, 2);
    if (count >= 3) {
        out += ':';
        appendPadded(out, magnitude / 60 % 60, 2);
    }
}

// Needs at < pattern.size(). The result is then at least 1, which is what keeps the loop in
// formatCustom moving forward.
size_t runLength(std::string_view pattern, size_t at) {
    size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
    return end - at;
}

// Walks the pattern one run of equal characters at a time; the letter picks the field and the run
// length its form. "HH:mm" splits into HH, a colon and mm, and gives "14:07" for seven minutes
// past two in the afternoon. Quotes and backslashes are handled before runs are counted, so
// letters inside them are never read as fields.
std::string formatCustom(const DateTime& date, std::string_view pattern) {
    std::string out;
    const int64_t fraction = date.ticks() % DateTime::TicksPerSecond;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            // An unclosed quote runs to the end of the pattern.
            const size_t close = pattern.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            // Steps past the closing quote, or to the end of the pattern when there is none.
            i = close == std::string_view::npos ? pattern.size() : close + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size()) {
                out += pattern[i + 1];
                i += 2;
            } else {
                // A backslash that ends the pattern has nothing to escape and is printed itself.
                out += c;
                ++i;
            }
            continue;
        }
        const int n = static_cast<int>(runLength(pattern, i));
        switch (c) {
            case 'd':
                // One or two letters give the day of the month, three the short weekday name, four
                // or more the full one.
                if (n <= 2) {
                    appendPadded(out, date.day(), n);
                } else {
                    appendName(out, DayNames[date.dayOfWeek()], n == 3);
                }
                break;
            case 'M':
                if (n <= 2) {
                    appendPadded(out, date.month(), n);
                } else {
                    appendName(out, MonthNames[date.month() - 1], n == 3);
                }
                break;
            case 'y':
                // For the year 2005, y gives "5", yy "05", yyyy "2005" and yyyyy "02005".
                if (n <= 2) {
                    appendPadded(out, date.year() % 100, n);
                } else {
                    appendPadded(out, date.year(), n);
                }
                break;
            case 'H':
                appendPadded(out, date.hour(), n >= 2 ? 2 : 1);
                break;
            case 'h': {
                // A twelve-hour clock has no hour 0, so both midnight and noon show 12.
                const int twelve = date.hour() % 12 == 0 ? 12 : date.hour() % 12;
                appendPadded(out, twelve, n >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                appendPadded(out, date.minute(), n >= 2 ? 2 : 1);
                break;
            case 's':
                appendPadded(out, date.second(), n >= 2 ? 2 : 1);
                break;
            case 'f': {
                // The leading digits of the seven-digit fraction, truncated as clocks show it.
                const int digits = n > 7 ? 7 : n;
                // Dropping low digits and then padding keeps leading zeros: a fraction of 50000
                // ticks under fff is divided four times to 5 and prints as "005".
                int64_t scaled = fraction;
                for (int k = digits; k < 7; ++k) scaled /= 10;
                appendPadded(out, scaled, digits);
                break;
            }
            case 't': {
                const char* marker = date.hour() < 12 ? "AM" : "PM";
                out.append(marker, n >= 2 ? 2 : 1);
                break;
            }
            case 'z':
                appendOffset(out, displayedOffsetSeconds(date), n >= 3 ? 3 : n);
                break;
            default:
                out.append(static_cast<size_t>(n), c);
                break;
        }
        // The whole run was consumed above, including letters beyond the longest known form.
        i += static_cast<size_t>(n);
    }
    return out;
}

// Suffix of the round-trip and ISO forms: Z, the local offset, or nothing.
std::string kindSuffix(const DateTime& date) {
    switch (date.kind()) {
        case DateTime::Kind::Utc:
            return "Z";
        case DateTime::Kind::Local: {
            std::string out;
            appendOffset(out, date.localUtcOffsetSeconds(), 3);
            return out;
        }
        case DateTime::Kind::Unspecified:
            break;
    }
    return "";
}

// ---- ISO 8601 reading ----

class Reader {
public:
    // Only a view is kept, so the text must outlive the reader. The position moves forward only;
    // nothing read can be put back.
    explicit Reader(std::string_view text) : text_(text) {}
    bool atEnd() const { return at_ == text_.size(); }
    bool peek(char c) const { return !atEnd() && text_[at_] == c; }
    bool take(char c) {
        if (!peek(c)) return false;
        ++at_;
        return true;
    }
    bool peekDigit() const { return !atEnd() && text_[at_] >= '0' && text_[at_] <= '9'; }
    // Exactly `count` decimal digits; locale-free on purpose.
    bool number(int count, int& value) {
        // On failure the digits already read stay consumed, so callers give up instead of trying
        // another form at the same place.
        value = 0;
        for (int k = 0; k < count; ++k) {
            if (!peekDigit()) return false;
            value = value * 10 + (text_[at_++] - '0');
        }
        return true;
    }
    // Has no bounds check; call it only after a peek has shown that a character is there.
    char next() { return text_[at_++]; }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// ".fraction" after the seconds, in ticks; digits past the seventh round the result.
bool readFraction(Reader& in, int64_t& ticks) {
    ticks = 0;
    if (!in.peekDigit()) return false;
    int digits = 0;
    bool roundUp = false;
    // Seven digits make whole ticks and the eighth alone decides rounding: .12345675 reads as
    // 1234567 and becomes 1234568. Later digits are consumed but change nothing.
    while (in.peekDigit()) {
        const int digit = in.next() - '0';
        if (digits < 7) {
            ticks = ticks * 10 + digit;
        } else if (digits == 7) {
            roundUp = digit >= 5;
        }
        ++digits;
    }
    // Short fractions are scaled up to ticks: ".5" reads as 5 and is multiplied six times to
    // 5000000.
    for (; digits < 7; ++digits) ticks *= 10;
    if (roundUp) ++ticks;  // may reach a whole second; the caller adds ticks, not fields
    return true;
}

// Z, ±HH:MM or ±HHMM, in seconds east of UTC.
bool readOffset(Reader& in, int64_t& offsetSeconds) {
    offsetSeconds = 0;
    if (in.take('Z') || in.take('z')) return true;
    int sign = 0;
    if (in.take('+')) {
        sign = 1;
    } else if (in.take('-')) {
        sign = -1;
    } else {
        return false;
    }
    int hours = 0;
    int minutes = 0;
    if (!in.number(2, hours)) return false;
    // The result is ignored because the colon is optional: +01:30 and +0130 read alike.
    in.take(':');
    if (!in.number(2, minutes)) return false;
    if (hours > 23 || minutes > 59) return false;
    // The sign covers the minutes too, so -01:30 is -5400 seconds.
    offsetSeconds = sign * (hours * 3600 + minutes * 60);
    return true;
}

}  // namespace

std::string DateTime::format(std::string_view pattern) const {
    if (pattern == "R" || pattern == "r") {
        const DateTime utc = kind_ == Kind::Local ? toUniversalTime() : *this;
        // GMT must stay quoted, or its M would print the month number.
        return formatCustom(utc, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
    }
    if (pattern == "o" || pattern == "O") {
        return formatCustom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff") + kindSuffix(*this);
    }
    return formatCustom(*this, pattern);
}

std::string DateTime::toIso8601() const {
    // A local mean time offset with seconds cannot be written as ±HH:MM; the UTC instant can.
    if (kind_ == Kind::Local && localUtcOffsetSeconds() % 60 != 0) {
        // The converted value is Utc, so this second call cannot come back here.
        return toUniversalTime().toIso8601();
    }
    const bool hasFraction = ticks_ % TicksPerSecond != 0;
    const char* layout =
        hasFraction ? "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff" : "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    return formatCustom(*this, layout) + kindSuffix(*this);
}

std::optional<DateTime> DateTime::parseIso8601(std::string_view text) {
    return parseIso8601(text, nullptr);
}

std::optional<DateTime> DateTime::parseIso8601(std::string_view text, std::string* why) {
    // The reason is stored only when the caller asked for one; a successful parse leaves *why
    // untouched.
    auto refuse = [why](std::string reason) -> std::optional<DateTime> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const char* form = "is not an ISO 8601 date such as 2030-01-01T00:00:00Z";
    Reader in(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    int64_t offsetSeconds = 0;
    // Each step consumes text and the chain stops at the first mismatch, so the order of the tests
    // is the grammar itself.
    if (!in.number(4, year) || !in.take('-') || !in.number(2, month) || !in.take('-') ||
        !in.number(2, day)) {
        return refuse(form);
    }
    // A date alone skips this block, leaving the time fields and offset at zero, which means
    // midnight UTC.
    if (in.take('T') || in.take('t')) {
        if (!in.number(2, hour) || !in.take(':') || !in.number(2, minute)) return refuse(form);
        if (in.take(':')) {
            if (!in.number(2, second)) return refuse(form);
            if (in.take('.') && !readFraction(in, fraction)) return refuse(form);
        }
        if (!in.atEnd() && !readOffset(in, offsetSeconds)) {
            if (in.peek('+') || in.peek('-'))
                return refuse("has an offset that is not ±HH:MM up to ±23:59");
            return refuse(form);
        }
    }
    // Refuses trailing text, including a Z or offset that follows a date without a time.
    if (!in.atEnd()) return refuse(form);
    if (year < 1) return refuse("has year 0000; the calendar starts at 0001-01-01");
    if (month < 1 || month > 12) return refuse("has no month " + std::to_string(month));
    // The month must be checked first: daysInMonth returns 0 for a bad one, and the day would be
    // blamed instead.
    if (day < 1 || day > daysInMonth(year, month))
        return refuse("has no day " + std::to_string(day) + " in its month");
    // Tested ahead of the general time check, which would also refuse 60 but with a less helpful
    // reason.
    if (second == 60)
        return refuse("is a leap second, which the clock does not count; use 23:59:59");
    if (hour > 23 || minute > 59 || second > 59)
        return refuse("has no such time of day (hours 00-23, minutes and seconds 00-59)");
    // The fraction is left out here because rounding can make it a full second, which fromCivil
    // rejects. The fields still show the written wall time although labelled Utc; subtracting the
    // offset below makes that true, so 14:07:09+01:00 becomes 13:07:09.
    const auto wall = fromCivil(year, month, day, hour, minute, second, 0, Kind::Utc);
    if (!wall) return refuse(form);
    // The offset and a rounded-up fraction may carry the instant past either end of the range.
    const auto instant = wall->tryAddTicks(fraction - offsetSeconds * TicksPerSecond);
    if (!instant)
        return refuse(
            "falls outside the calendar, 0001-01-01 to 9999-12-31 UTC, once its offset is "
            "applied");
    return instant;
}
