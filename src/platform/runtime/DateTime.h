#pragma once
// Calendar date-time: ticks of 100 ns since 0001-01-01 00:00:00 in the proleptic Gregorian
// calendar.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class RealTimeClock;

class DateTime {
public:
    /// Whether the ticks count UTC, the local time zone, or neither.
    enum class Kind : int { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr int64_t MinTicks = 0;
    /// 9999-12-31 23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    /// Ticks of the Unix epoch, 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// The earliest value, 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    /// Ticks outside [MinTicks, MaxTicks] are clamped; use tryFromTicks to detect them.
    constexpr explicit DateTime(int64_t ticks, Kind kind = Kind::Unspecified)
        : ticks_(ticks < MinTicks ? MinTicks : (ticks > MaxTicks ? MaxTicks : ticks)),
          kind_(kind) {}

    static constexpr DateTime minValue() { return DateTime(MinTicks); }
    static constexpr DateTime maxValue() { return DateTime(MaxTicks); }
    static std::optional<DateTime> tryFromTicks(int64_t ticks, Kind kind = Kind::Unspecified);

    /// A calendar date; none when a field is out of range (month 13, 31 April, 24:00…).
    static std::optional<DateTime> fromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0,
                                             int64_t subsecondTicks = 0,
                                             Kind kind = Kind::Unspecified);

    /// The current real time from the injected clock, UTC.
    static DateTime utcNow(const RealTimeClock& clock);

    /// Gregorian leap year rule (every 4th year, except centuries not divisible by 400).
    static constexpr bool isLeapYear(int year) {
        return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    }
    /// Days in the month (1..12) of the year; 0 for a month outside 1..12.
    static constexpr int daysInMonth(int year, int month) {
        constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (month < 1 || month > 12) return 0;
        return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
    }

    constexpr int64_t ticks() const { return ticks_; }
    constexpr Kind kind() const { return kind_; }
    DateTime withKind(Kind kind) const { return DateTime(ticks_, kind); }

    int year() const;
    int month() const;   ///< 1..12
    int day() const;     ///< 1..31
    int hour() const;    ///< 0..23
    int minute() const;  ///< 0..59
    int second() const;  ///< 0..59
    int millisecond() const;
    int dayOfWeek() const;  ///< 0 = Sunday

    /// Checked arithmetic: none when the result would leave the representable range.
    std::optional<DateTime> tryAddTicks(int64_t ticks) const;
    /// Throws std::out_of_range when the result would leave the representable range.
    DateTime addTicks(int64_t ticks) const;
    /// The add* helpers below keep the kind, round the amount to the nearest tick (halves away
    /// from zero; the whole units are exact, only the fraction is rounded) and throw
    /// std::out_of_range for a NaN or infinite amount or a result outside the range.
    DateTime addSeconds(double seconds) const;
    DateTime addMilliseconds(double milliseconds) const;
    /// Calendar years; the day is clamped to the month's length (29 Feb + 1 year = 28 Feb).
    /// Throws std::out_of_range when the year leaves 1..9999.
    DateTime addYears(int years) const;
    DateTime addHours(double hours) const;
    DateTime addMinutes(double minutes) const;
    DateTime addDays(double days) const;

    /// This instant in the local time zone (the TZ variable is honoured) / back to UTC.
    /// A Local value converts unchanged to Local; an Unspecified value is taken as UTC
    /// by toLocalTime and as local by toUniversalTime. A result that would leave the range
    /// is clamped to minValue()/maxValue(). A local time skipped by a forward clock change
    /// is read with the offset in force before the change; a repeated local time is read
    /// as standard (non-summer) time.
    DateTime toLocalTime() const;
    DateTime toUniversalTime() const;
    /// Offset of the local zone from UTC at this instant, in seconds (east positive). A Local
    /// value is read as a local wall time, any other as a UTC instant.
    int64_t localUtcOffsetSeconds() const;

    /// Custom pattern: d dd ddd dddd M MM MMM MMMM yy yyyy H HH h hh m mm s ss f..fffffff
    /// tt z zz zzz, "quoted" or 'quoted' literals and \x escapes; any other character is
    /// copied as it is. English (invariant) month and day names. zzz prints the offset of the
    /// local zone for Local values (and Unspecified ones, read as local wall time) and +00:00
    /// for UTC ones. Standard forms: "R" or "r" (RFC 1123, "Wed, 05 Mar 2031 14:07:09 GMT",
    /// from the UTC instant; only a Local value is converted), "o" or "O" (round trip,
    /// 2031-03-05T14:07:09.0000000Z; +01:00 for Local, no suffix for Unspecified).
    std::string format(std::string_view pattern) const;

    /// ISO 8601 text for the command line: "2031-03-05T14:07:09Z", with ".fffffff" only
    /// when the value has a fraction of a second. UTC values end in Z, Local ones in the
    /// zone's ±HH:MM offset (a historic offset with seconds gives the UTC instant with Z instead,
    /// so the text always reads back as the same instant), Unspecified ones in nothing.
    std::string toIso8601() const;
    /// Accepts YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS[.fraction]] with an optional Z or ±HH:MM
    /// (or ±HHMM) offset; a value without an offset is UTC. The result is UTC. More than
    /// seven fraction digits round to the nearest tick. None for any other text, a field out
    /// of range (hour 24, second 60, offset above 23:59) or an instant outside the range.
    static std::optional<DateTime> parseIso8601(std::string_view text);
    /// The same, saying why a text is refused: a phrase that follows the quoted text, such as
    /// "is a leap second, which the clock does not count; use 23:59:59".
    static std::optional<DateTime> parseIso8601(std::string_view text, std::string* why);

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
};

/// Difference in ticks (a − b); never overflows since both lie in [MinTicks, MaxTicks].
constexpr int64_t operator-(DateTime a, DateTime b) {
    return a.ticks() - b.ticks();
}
