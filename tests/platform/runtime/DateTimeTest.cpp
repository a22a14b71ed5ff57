/*
 * Checks DateTime, a count of 100-nanosecond ticks from 0001-01-01 plus a Kind, mostly through
 * tables of cases. A parameterized suite feeds its rows to one test body, while smaller tables are
 * looped over inside a single test. Expected ticks are mostly written out as literals, so an error
 * shared by building and reading a date cannot hide itself. The tests go from calendar fields
 * through arithmetic and text to the clocks, and the helper that builds UTC values from civil
 * fields supplies many of the later starts and expectations. Range limits are tested from both
 * sides: the last value that fits and the first that does not.
 */
#include "platform/runtime/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/runtime/RealTimeClock.h"

namespace {

using Kind = DateTime::Kind;

// Uses EXPECT rather than ASSERT because a fatal assertion needs a function returning void. An
// invalid date is therefore reported here, and the caller carries on with a default DateTime. The
// kind defaults to UTC, so a test that needs another kind must pass it or call withKind.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t sub = 0,
            Kind kind = Kind::Utc) {
    const auto value = DateTime::fromCivil(y, mo, d, h, mi, s, sub, kind);
    EXPECT_TRUE(value.has_value()) << y << '-' << mo << '-' << d;
    return value.value_or(DateTime());
}

// ---- Calendar fields ----

struct CivilCase {
    // Becomes the suffix of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    int year, month, day, hour, minute, second;
    int64_t subsecond;
    int64_t ticks;
    int dayOfWeek;  // 0 = Sunday
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const CivilCase& c, std::ostream* os) {
    *os << c.name;
}

class DateTimeCivil : public ::testing::TestWithParam<CivilCase> {};

// Checks the two directions separately: fields to ticks, then ticks to fields starting from the
// literal, not from the value just built. A mistake that cancels out in a round trip still fails
// one half.
TEST_P(DateTimeCivil, FieldsAndTicksAgree) {
    const CivilCase& c = GetParam();
    const auto built =
        DateTime::fromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.subsecond);
    // Must be fatal, because the next line dereferences the optional.
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(built->ticks(), c.ticks);

    const DateTime read(c.ticks);
    EXPECT_EQ(read.year(), c.year);
    EXPECT_EQ(read.month(), c.month);
    EXPECT_EQ(read.day(), c.day);
    EXPECT_EQ(read.hour(), c.hour);
    EXPECT_EQ(read.minute(), c.minute);
    EXPECT_EQ(read.second(), c.second);
    // Integer division drops the part below a millisecond: 1'234'567 ticks / 10'000 gives 123.
    EXPECT_EQ(read.millisecond(), c.subsecond / DateTime::TicksPerMillisecond);
    EXPECT_EQ(read.dayOfWeek(), c.dayOfWeek);
}

// The rows sit where leap rules change the answer. The last second of February 1900 and the first
// of March are 10'000'000 ticks apart, one second, which proves that 1900 has no 29 February. The
// 1582 row shows the Gregorian rules applied straight back to year 1, with no days skipped. The
// weekday can be checked from the ticks: the Unix epoch is day 719'162, and (719'162 + 1) % 7 is
// 4, Thursday.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, DateTimeCivil,
    ::testing::Values(
        CivilCase{"first_day", 1, 1, 1, 0, 0, 0, 0, 0, 1},
        CivilCase{"unix_epoch", 1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, 4},
        CivilCase{"j2000", 2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, 6},
        CivilCase{"leap_day_2000", 2000, 2, 29, 0, 0, 0, 0, 630'873'792'000'000'000, 2},
        CivilCase{"year_4_leap_day", 4, 2, 29, 0, 0, 0, 0, 997'056'000'000'000, 0},
        CivilCase{"end_of_feb_1900", 1900, 2, 28, 23, 59, 59, 0, 599'317'055'990'000'000, 3},
        CivilCase{"march_1900_follows", 1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, 4},
        CivilCase{"gregorian_reform", 1582, 10, 15, 0, 0, 0, 0, 499'163'040'000'000'000, 5},
        CivilCase{"leap_day_2400", 2400, 2, 29, 12, 0, 0, 0, 757'102'032'000'000'000, 2},
        CivilCase{"with_fraction", 2031, 3, 5, 14, 7, 9, 1'234'567, 640'660'828'291'234'567, 3},
        CivilCase{"last_tick", 9999, 12, 31, 23, 59, 59, 9'999'999, DateTime::MaxTicks, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Every day of the calendar, read back and rebuilt: catches off-by-one errors at month, year,
// century and 400-year boundaries that a handful of known dates would miss.
TEST(DateTimeCalendar, EveryDayRoundTripsAndFollowsTheDayBefore) {
    // Day numbers start at 0, so this is the number of 9999-12-31 and the loop must include it.
    const int64_t lastDay = DateTime::MaxTicks / DateTime::TicksPerDay;
    int year = 1, month = 1, day = 1;
    for (int64_t n = 0; n <= lastDay; ++n) {
        // Reads at 13:00 rather than midnight, so a time of day that leaked into the date, or was
        // lost from it, would show.
        const DateTime d(n * DateTime::TicksPerDay + 13 * DateTime::TicksPerHour);
        // Fatal assertions stop at the first wrong day; otherwise one slip could report a failure
        // for millions of days after it.
        ASSERT_EQ(d.year(), year) << "day " << n;
        ASSERT_EQ(d.month(), month) << "day " << n;
        ASSERT_EQ(d.day(), day) << "day " << n;
        ASSERT_EQ(d.hour(), 13);
        // Day 0, 0001-01-01, is a Monday, hence the 1 added before taking the remainder.
        ASSERT_EQ(d.dayOfWeek(), (n + 1) % 7);
        // The expected date is advanced by hand, but the month lengths come from DateTime itself.
        // A wrong length would move the counter away from the dates read back or from the final
        // year checked below.
        if (++day > DateTime::daysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // The step after 9999-12-31 rolls the counter over, so ending in year 10000 shows that the
    // tick range holds exactly the days of years 1 to 9999.
    EXPECT_EQ(year, 10000);
}

struct BadCivil {
    const char* name;
    int year, month, day, hour, minute, second;
    int64_t subsecond;
};

void PrintTo(const BadCivil& c, std::ostream* os) {
    *os << c.name;
}

class DateTimeBadCivil : public ::testing::TestWithParam<BadCivil> {};

// Bad fields must give an empty optional; they are neither clamped nor carried into the next unit.
TEST_P(DateTimeBadCivil, IsRejected) {
    const BadCivil& c = GetParam();
    EXPECT_FALSE(
        DateTime::fromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.subsecond));
}

// Each row breaks one field and keeps the rest valid, so a rejection can only come from that
// field. Leap seconds are refused along with any other second 60. The fraction must stay below a
// whole second: 9'999'999 is the largest accepted in the table of known dates, and 10'000'000 is
// refused here.
INSTANTIATE_TEST_SUITE_P(OutOfRangeFields, DateTimeBadCivil,
                         ::testing::Values(BadCivil{"year_0", 0, 1, 1, 0, 0, 0, 0},
                                           BadCivil{"year_10000", 10000, 1, 1, 0, 0, 0, 0},
                                           BadCivil{"month_0", 2031, 0, 1, 0, 0, 0, 0},
                                           BadCivil{"month_13", 2031, 13, 1, 0, 0, 0, 0},
                                           BadCivil{"day_0", 2031, 1, 0, 0, 0, 0, 0},
                                           BadCivil{"april_31", 2031, 4, 31, 0, 0, 0, 0},
                                           BadCivil{"feb_29_1900", 1900, 2, 29, 0, 0, 0, 0},
                                           BadCivil{"feb_29_2031", 2031, 2, 29, 0, 0, 0, 0},
                                           BadCivil{"hour_24", 2031, 1, 1, 24, 0, 0, 0},
                                           BadCivil{"minute_60", 2031, 1, 1, 0, 60, 0, 0},
                                           BadCivil{"second_60", 2031, 1, 1, 0, 0, 60, 0},
                                           BadCivil{"negative_hour", 2031, 1, 1, -1, 0, 0, 0},
                                           BadCivil{"negative_fraction", 2031, 1, 1, 0, 0, 0, -1},
                                           BadCivil{"whole_second_fraction", 2031, 1, 1, 0, 0, 0,
                                                    10'000'000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two ways in from raw ticks treat bad input differently: tryFromTicks returns nothing, while
// the constructor moves the value to the nearer end of the range. Code that has to notice bad
// ticks needs the first.
TEST(DateTimeCalendar, TicksOutsideTheRangeAreDetectedOrClamped) {
    EXPECT_FALSE(DateTime::tryFromTicks(-1));
    EXPECT_FALSE(DateTime::tryFromTicks(DateTime::MaxTicks + 1));
    EXPECT_EQ(DateTime::tryFromTicks(DateTime::MaxTicks, Kind::Utc)->kind(), Kind::Utc);
    EXPECT_EQ(DateTime(-5).ticks(), 0);
    EXPECT_EQ(DateTime(std::numeric_limits<int64_t>::max()).ticks(), DateTime::MaxTicks);
}

// ---- Arithmetic ----

struct AddCase {
    const char* name;
    int64_t start;
    int64_t add;
    std::optional<int64_t> expected;  // none: outside the range
};

void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class DateTimeAddTicks : public ::testing::TestWithParam<AddCase> {};

// Runs tryAddTicks and addTicks on the same input, since they must agree: where one returns
// nothing, the other throws. The start is Local because a result built without passing the kind on
// would come out Unspecified.
TEST_P(DateTimeAddTicks, StaysInRangeOrSaysSo) {
    const AddCase& c = GetParam();
    const DateTime start(c.start, Kind::Local);
    const auto tried = start.tryAddTicks(c.add);
    ASSERT_EQ(tried.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(tried->ticks(), *c.expected);
        EXPECT_EQ(tried->kind(), Kind::Local);
        EXPECT_EQ(start.addTicks(c.add), *tried);
    } else {
        EXPECT_THROW(start.addTicks(c.add), std::out_of_range);
    }
}

constexpr int64_t Max = DateTime::MaxTicks;
constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t Int64Min = std::numeric_limits<int64_t>::min();

// The extreme amounts rule out simple range checks. 1 + Int64Max overflows, which is undefined for
// signed integers, so the sum cannot be formed first and tested afterwards. Int64Min has no
// positive counterpart, so a check that negates the amount would overflow as well.
INSTANTIATE_TEST_SUITE_P(
    Limits, DateTimeAddTicks,
    ::testing::Values(
        AddCase{"to_exactly_max", Max - 1, 1, Max}, AddCase{"one_past_max", Max, 1, std::nullopt},
        AddCase{"zero_at_max", Max, 0, Max}, AddCase{"to_exactly_min", 1, -1, 0},
        AddCase{"one_before_min", 0, -1, std::nullopt}, AddCase{"whole_range_forward", 0, Max, Max},
        AddCase{"whole_range_back", Max, -Max, 0}, AddCase{"int64_max", 1, Int64Max, std::nullopt},
        AddCase{"int64_min", Max, Int64Min, std::nullopt},
        AddCase{"int64_min_from_zero", 0, Int64Min, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaledCase {
    const char* name;
    // A pointer to member lets one test body cover every unit; the call needs the parentheses in
    // (start.*c.add)(c.amount).
    DateTime (DateTime::*add)(double) const;
    double amount;
    int64_t expectedTicks;  // added to the start
};

void PrintTo(const ScaledCase& c, std::ostream* os) {
    *os << c.name;
}

class DateTimeAddScaled : public ::testing::TestWithParam<ScaledCase> {};

// Subtracting the start gives the ticks actually added, so the expectations do not depend on the
// start date, except that the sum has to stay in range.
TEST_P(DateTimeAddScaled, RoundsToTheNearestTick) {
    const ScaledCase& c = GetParam();
    const DateTime start = at(2000, 1, 1);
    const DateTime result = (start.*c.add)(c.amount);
    EXPECT_EQ(result - start, c.expectedTicks);
    EXPECT_EQ(result.kind(), Kind::Utc);
}

// One second is 10'000'000 ticks, so 1.23456789 s is 12'345'678.9 ticks and rounds to 12'345'679,
// while 1.23456784 s rounds down to 12'345'678. The negative row rules out truncation towards
// zero. Going back 730'119 days lands exactly on tick 0. In the last row the amount itself is
// exact as a double, but near 2e18 neighbouring doubles are 256 apart, so whole and fractional
// seconds have to be converted separately.
INSTANTIATE_TEST_SUITE_P(
    Units, DateTimeAddScaled,
    ::testing::Values(
        ScaledCase{"seconds", &DateTime::addSeconds, 1.5, 15'000'000},
        ScaledCase{"seconds_fraction_rounds_up", &DateTime::addSeconds, 1.23456789, 12'345'679},
        ScaledCase{"seconds_fraction_rounds_down", &DateTime::addSeconds, 1.23456784, 12'345'678},
        ScaledCase{"negative_seconds", &DateTime::addSeconds, -1.23456789, -12'345'679},
        ScaledCase{"milliseconds", &DateTime::addMilliseconds, 2.5, 25'000},
        ScaledCase{"minutes", &DateTime::addMinutes, -90.0, -90 * DateTime::TicksPerMinute},
        ScaledCase{"hours", &DateTime::addHours, 0.25, 15 * DateTime::TicksPerMinute},
        ScaledCase{"days", &DateTime::addDays, 365.0, 365 * DateTime::TicksPerDay},
        ScaledCase{"back_to_min", &DateTime::addDays, -730'119.0, -630'822'816'000'000'000},
        // The product in doubles would be off by hundreds of ticks this far out.
        ScaledCase{"large_amount_keeps_its_fraction", &DateTime::addSeconds, 2.0e11 + 0.25,
                   2'000'000'000'002'500'000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeArithmetic, ScaledAmountsThatCannotFitThrow) {
    const DateTime start = at(2000, 1, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The values fail for different reasons. NaN compares false with everything, so a plain "too
    // big or too small" test would let it through. The infinities and 1e300 do not fit an int64_t.
    // 3.2e11 s is 3.2e18 ticks, which does fit, but the sum passes MaxTicks; -6.4e10 s goes below
    // tick 0 from the year 2000.
    for (const double amount : {nan, inf, -inf, 1e300, -1e300, 3.2e11, -6.4e10}) {
        EXPECT_THROW(start.addSeconds(amount), std::out_of_range) << amount;
    }
    EXPECT_THROW(start.addDays(2'930'000.0), std::out_of_range);
    // 0.0001 ms is one whole tick and leaves the range, whereas 0.00004 ms is 0.4 of a tick and
    // rounds to nothing. The limit therefore applies to the rounded amount.
    EXPECT_THROW(DateTime::maxValue().addMilliseconds(0.0001), std::out_of_range);
    EXPECT_EQ(DateTime::maxValue().addMilliseconds(0.00004), DateTime::maxValue());
}

struct YearsCase {
    DateTime start;
    int years;
    DateTime expected;
};

TEST(DateTimeArithmetic, AddYearsClampsTheDayAndKeepsTheTime) {
    // 29 February becomes the 28th when the target year is not a leap year, as in 2001 and 1900,
    // and stays the 29th in 2004. The last two rows reach years 1 and 9999, the ends of the range,
    // with the time and the 42 ticks unchanged.
    const YearsCase cases[] = {
        {at(2000, 2, 29, 6, 30), 1, at(2001, 2, 28, 6, 30)},
        {at(2000, 2, 29, 6, 30), 4, at(2004, 2, 29, 6, 30)},
        {at(2000, 2, 29, 6, 30), -100, at(1900, 2, 28, 6, 30)},
        {at(2031, 3, 5, 14, 7, 9, 42), -2030, at(1, 3, 5, 14, 7, 9, 42)},
        {at(1, 12, 31, 23, 59, 59), 9998, at(9999, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.start.addYears(c.years), c.expected) << c.start.toIso8601() << " + " << c.years;
    }
    // 8000 leads to year 10031 and -2031 to year 0, each outside the calendar. Adding the largest
    // int to 2031 would overflow, so the year has to be checked without forming that sum in an
    // int.
    for (const int years :
         {8000, -2031, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_THROW(at(2031, 1, 1).addYears(years), std::out_of_range) << years;
    }
}

// ---- Text forms independent of the zone ----

struct FormatCase {
    DateTime value;
    const char* pattern;
    const char* expected;
};

TEST(DateTimeFormat, CustomPatternLetters) {
    const DateTime a = at(2031, 3, 5, 14, 7, 9, 1'234'567);
    const DateTime early = at(9, 1, 2, 3, 4, 5, 500);
    const DateTime midnight = at(2031, 3, 5);
    const DateTime noon = at(2031, 3, 5, 12, 30);
    // A run of one letter sets the width. Fractions are cut, not rounded: six digits of 1'234'567
    // give 123456, not 123457. Hour 0 reads 12 on the 12-hour clock. Quotes of either sort and a
    // backslash make letters literal, an unclosed quote runs to the end, and a lone final
    // backslash is copied. A pattern of just "R", "r" or "o" selects a whole layout instead of a
    // field.
    const FormatCase cases[] = {
        {a, "d dd ddd dddd", "5 05 Wed Wednesday"},
        {a, "M MM MMM MMMM", "3 03 Mar March"},
        {a, "yy yyyy", "31 2031"},
        {early, "y yy yyyy yyyyy", "9 09 0009 00009"},
        {early, "ddd dddd MMM", "Fri Friday Jan"},
        {a, "H HH h hh m mm s ss", "14 14 2 02 7 07 9 09"},
        {early, "H HH h hh m mm s ss", "3 03 3 03 4 04 5 05"},
        {midnight, "h:mm tt|t", "12:00 AM|A"},
        {noon, "hh:mm tt", "12:30 PM"},
        {a, "f ff fff ffff fffff ffffff fffffff", "1 12 123 1234 12345 123456 1234567"},
        {early, "fffffff", "0000500"},
        {a, "z zz zzz", "+0 +00 +00:00"},
        {a, "\"GMT\"zzz 'd' \\d \\\\", "GMT+00:00 d d \\"},
        {a, "yyyy-MM-dd HH:mm:ss", "2031-03-05 14:07:09"},
        {a, "Q K x 9 !", "Q K x 9 !"},  // not pattern letters: copied
        {a, "'unclosed", "unclosed"},
        {a, "'end'\\", "end\\"},
        {a, "", ""},
        {at(2031, 3, 5, 13, 7, 9), "R", "Wed, 05 Mar 2031 13:07:09 GMT"},
        {early, "r", "Fri, 02 Jan 0009 03:04:05 GMT"},
        {a, "o", "2031-03-05T14:07:09.1234567Z"},
        {a.withKind(Kind::Unspecified), "o", "2031-03-05T14:07:09.1234567"},
        {DateTime::maxValue().withKind(Kind::Utc), "dd MMM yyyy HH:mm:ss.fffffff",
         "31 Dec 9999 23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.format(c.pattern), c.expected) << "pattern " << c.pattern;
    }
}

// ---- ISO 8601 ----

TEST(DateTimeIso, WritesZOnlyWithAFractionWhenThereIsOne) {
    EXPECT_EQ(at(2031, 3, 5, 14, 7, 9).toIso8601(), "2031-03-05T14:07:09Z");
    EXPECT_EQ(at(2031, 3, 5, 14, 7, 9, 5'000'000).toIso8601(), "2031-03-05T14:07:09.5000000Z");
    EXPECT_EQ(at(1, 1, 1, 0, 0, 0, 1).toIso8601(), "0001-01-01T00:00:00.0000001Z");
    EXPECT_EQ(DateTime(0).toIso8601(), "0001-01-01T00:00:00");  // unspecified: no zone
}

struct ParseCase {
    const char* text;
    std::optional<DateTime> expected;
};

// These cases have no name function, as the texts contain characters that test names may not.
// GoogleTest numbers them, and this output is what identifies a failing one.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class DateTimeParse : public ::testing::TestWithParam<ParseCase> {};

// Serves both the accepted and the rejected table. The result is UTC even when the text names no
// zone, and an offset is applied to the instant rather than kept.
TEST_P(DateTimeParse, ReadsTheUtcInstantOrRejects) {
    const ParseCase& c = GetParam();
    const auto parsed = DateTime::parseIso8601(c.text);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (c.expected) {
        EXPECT_EQ(parsed->ticks(), c.expected->ticks()) << c.text;
        EXPECT_EQ(parsed->kind(), Kind::Utc);
    }
}

// An eighth digit rounds the seventh: .12345674 gives 1'234'567 ticks and .12345675 gives
// 1'234'568. Rounding may carry all the way, so 23:59:59.99999999 becomes midnight of the next
// day. Offsets are subtracted: 19:37:09+05:30 is 14:07:09 UTC.
INSTANTIATE_TEST_SUITE_P(
    Accepted, DateTimeParse,
    ::testing::Values(
        ParseCase{"2031-03-05", at(2031, 3, 5)},
        ParseCase{"2031-03-05T14:07", at(2031, 3, 5, 14, 7)},
        ParseCase{"2031-03-05T14:07:09", at(2031, 3, 5, 14, 7, 9)},
        ParseCase{"2031-03-05T14:07:09Z", at(2031, 3, 5, 14, 7, 9)},
        ParseCase{"2031-03-05t14:07:09z", at(2031, 3, 5, 14, 7, 9)},
        ParseCase{"2031-03-05T14:07Z", at(2031, 3, 5, 14, 7)},
        ParseCase{"2031-03-05T14:07:09.5Z", at(2031, 3, 5, 14, 7, 9, 5'000'000)},
        ParseCase{"2031-03-05T14:07:09.1234567Z", at(2031, 3, 5, 14, 7, 9, 1'234'567)},
        ParseCase{"2031-03-05T14:07:09.12345674Z", at(2031, 3, 5, 14, 7, 9, 1'234'567)},
        ParseCase{"2031-03-05T14:07:09.12345675Z", at(2031, 3, 5, 14, 7, 9, 1'234'568)},
        ParseCase{"2031-03-05T23:59:59.99999999Z", at(2031, 3, 6)},
        ParseCase{"2031-03-05T15:07:09+01:00", at(2031, 3, 5, 14, 7, 9)},
        ParseCase{"2031-03-05T09:07:09-0500", at(2031, 3, 5, 14, 7, 9)},
        ParseCase{"2031-03-05T19:37:09+05:30", at(2031, 3, 5, 14, 7, 9)},
        ParseCase{"2031-03-01T01:00:00+02:00", at(2031, 2, 28, 23)},  // across a month
        ParseCase{"2000-02-29T00:00:00Z", at(2000, 2, 29)},
        ParseCase{"0001-01-01T00:00:00Z", DateTime(0, Kind::Utc)},
        ParseCase{"0001-01-01T00:30:00-01:00", at(1, 1, 1, 1, 30)},
        ParseCase{"9999-12-31T23:59:59.9999999Z", DateTime(DateTime::MaxTicks, Kind::Utc)},
        ParseCase{"9999-12-31T23:30:00+01:00", at(9999, 12, 31, 22, 30)}));

// Fields have fixed widths and the whole text must be consumed, so spaces, short fields and
// trailing characters fail. A zone needs a time before it, and an offset needs its minutes. In the
// last three rows the range is judged after rounding and offset: 23:30-01:00 on the last day is
// 00:30 on a day that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Rejected, DateTimeParse,
    ::testing::Values(
        ParseCase{"", std::nullopt}, ParseCase{"2031", std::nullopt},
        ParseCase{"2031-3-5", std::nullopt}, ParseCase{"31-03-05", std::nullopt},
        ParseCase{"+2031-03-05", std::nullopt}, ParseCase{"abcd-ef-gh", std::nullopt},
        ParseCase{" 2031-03-05", std::nullopt}, ParseCase{"2031-03-05 ", std::nullopt},
        ParseCase{"2031-03-05x", std::nullopt}, ParseCase{"2031-03-05Z", std::nullopt},
        ParseCase{"2031-03-05T", std::nullopt}, ParseCase{"2031-03-05T14", std::nullopt},
        ParseCase{"2031-03-05T14:7", std::nullopt}, ParseCase{"2031-03-05T14:07:", std::nullopt},
        ParseCase{"2031-03-05T14:07:09.", std::nullopt},
        ParseCase{"2031-03-05T14:07:09.Z", std::nullopt},
        ParseCase{"2031-03-05 14:07:09", std::nullopt},
        ParseCase{"2031-03-05T14:07:09ZZ", std::nullopt},
        ParseCase{"2031-03-05T14:07:09+01", std::nullopt},
        ParseCase{"2031-03-05T14:07:09+1:00", std::nullopt},
        ParseCase{"2031-03-05T14:07:09+01:0", std::nullopt},
        ParseCase{"2031-03-05T14:07:09+24:00", std::nullopt},
        ParseCase{"2031-03-05T14:07:09+01:60", std::nullopt},
        ParseCase{"2031-03-05T14:07:09 +01:00", std::nullopt},
        ParseCase{"0000-01-01", std::nullopt}, ParseCase{"2031-00-10", std::nullopt},
        ParseCase{"2031-13-01", std::nullopt}, ParseCase{"2031-02-29", std::nullopt},
        ParseCase{"2100-02-29", std::nullopt}, ParseCase{"2031-04-31", std::nullopt},
        ParseCase{"2031-03-00", std::nullopt}, ParseCase{"2031-03-05T24:00", std::nullopt},
        ParseCase{"2031-03-05T14:60", std::nullopt}, ParseCase{"2031-03-05T14:07:60", std::nullopt},
        // Valid text whose instant lies outside the calendar.
        ParseCase{"0001-01-01T00:00:00+00:01", std::nullopt},
        ParseCase{"9999-12-31T23:59:59.99999999Z", std::nullopt},
        ParseCase{"9999-12-31T23:30:00-01:00", std::nullopt}));

TEST(DateTimeIso, UtcValuesRoundTripThroughText) {
    // Mixes values with and without a fraction, since the two are written differently. MaxTicks -
    // TicksPerSecond + 1 is the start of the last whole second, so it is written without one.
    const int64_t samples[] = {0,
                               1,
                               DateTime::UnixEpochTicks,
                               640'660'828'291'234'567,
                               640'660'828'290'000'000,
                               DateTime::MaxTicks - DateTime::TicksPerSecond + 1,
                               DateTime::MaxTicks};
    for (const int64_t ticks : samples) {
        const DateTime value(ticks, Kind::Utc);
        const auto back = DateTime::parseIso8601(value.toIso8601());
        ASSERT_TRUE(back.has_value()) << value.toIso8601();
        EXPECT_EQ(back->ticks(), ticks) << value.toIso8601();
    }
}

// ---- Clocks ----

TEST(DateTimeClock, UtcNowReadsTheInjectedClock) {
    // One step adds a second, 10'000'000 ticks, to the starting figure. The exact match shows that
    // the time came from this clock and not from the system.
    SteppedClock clock(640'660'828'291'234'567, DateTime::TicksPerSecond);
    clock.step();
    const DateTime now = DateTime::utcNow(clock);
    EXPECT_EQ(now.ticks(), 640'660'828'301'234'567);
    EXPECT_EQ(now.kind(), Kind::Utc);
}

// The system clock's figure lies between two readings of the standard clock taken around it,
// converted here independently through whole microseconds.
TEST(DateTimeClock, SystemClockAgreesWithTheStandardClock) {
    const auto microsecondsNow = [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // A microsecond is 10 ticks. The cast drops the rest of the microsecond, so this lower bound
    // can only be early, never late.
    const int64_t before = microsecondsNow() * 10 + DateTime::UnixEpochTicks;
    const int64_t ticks = SystemClock().nowTicks();
    const int64_t after = microsecondsNow() * 10 + DateTime::UnixEpochTicks;
    EXPECT_GE(ticks, before);
    // The later reading was cut down to a whole microsecond and may lie up to 9 ticks below the
    // true time; the extra 10 allow for that.
    EXPECT_LE(ticks, after + 10);
    const DateTime now = DateTime::utcNow(SystemClock());
    // The bounds above are built with UnixEpochTicks, so an error in that constant could cancel
    // out. A plausible calendar year does not depend on it in the same way.
    EXPECT_GE(now.year(), 2024);
    EXPECT_LT(now.year(), 2200);
}

}  // namespace
