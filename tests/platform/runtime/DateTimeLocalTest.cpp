/*
 * Checks the conversion between UTC instants and local wall time in named time zones, including
 * the skipped and the repeated hour at clock changes. Each test picks its zone through a LocalZone
 * guard, which sets TZ and restores it when the fixture is destroyed, and is skipped when the
 * machine lacks that zone's data. Two tables cover the two directions; the remaining tests cover
 * the kinds, the ends of the calendar, very early dates, ISO text and a change of zone within one
 * test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/runtime/DateTime.h"

namespace {

using Kind = DateTime::Kind;

// An impossible date is reported as a failure, and the default value then stands in, so the caller
// never dereferences an empty optional.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, Kind kind = Kind::Utc) {
    const auto value = DateTime::fromCivil(y, mo, d, h, mi, s, 0, kind);
    EXPECT_TRUE(value.has_value()) << y << '-' << mo << '-' << d;
    return value.value_or(DateTime());
}

// Only labels the fields as local wall time and converts nothing. Which instant they mean depends
// on the zone in force when the value is converted, so tables may be built before any zone is
// chosen.
DateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return at(y, mo, d, h, mi, s, Kind::Local);
}

// Runs a test in a chosen zone through TZ and puts the process's zone back afterwards, so
// the tests neither depend on the machine's zone nor leave theirs behind.
class LocalZone {
public:
    LocalZone() {
        // The text is copied at once, because the pointer from getenv may become invalid when
        // setenv changes the variable.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    ~LocalZone() {
        // An unset TZ and an empty one mean different things to the C library, so a variable that
        // wasn't there is removed again and not set to "".
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library read the restored variable, so that later code in the process sees
        // the old zone.
        tzset();
    }
    // False when the machine has no data for the zone.
    bool use(const std::string& zone) {
        // UTC is let through without a zone file. For other zones the check is needed because the
        // C library doesn't report an unknown name but quietly falls back to UTC, which would turn
        // missing data into confusing failures.
        if (zone != "UTC" && !std::filesystem::exists("/usr/share/zoneinfo/" + zone)) return false;
        // No tzset here: DateTime must notice the change by itself.
        setenv("TZ", zone.c_str(), 1);
        return true;
    }

private:
    std::optional<std::string> saved_;
};

// A macro, because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would run on. It belongs in the test body, ahead of the first
// conversion.
#define USE_ZONE(guard, zone) \
    if (!(guard).use(zone)) GTEST_SKIP() << "no time zone data for " << (zone)

// ---- UTC instant to local wall time ----

struct ToLocalCase {
    const char* name;
    const char* zone;
    DateTime utc;
    DateTime expectedLocal;
    // Local time minus UTC, so zones east of Greenwich are positive: 3600 for Berlin in winter,
    // -18000 for New York.
    int64_t offsetSeconds;
    const char* dateText;  // the date label's pattern on the local value
};

void PrintTo(const ToLocalCase& c, std::ostream* os) {
    *os << c.name;
}

class DateTimeToLocal : public ::testing::TestWithParam<ToLocalCase> {
protected:
    // As a member it is destroyed after every single case, also after a skipped or failed one, so
    // no case inherits the zone of the one before.
    LocalZone zone_;
};

// The quoted GMT is literal text, and zzz adds the offset as a sign, hours and minutes.
constexpr const char* DateLabel = "dd MMM yyyy HH:mm:ss \"GMT\"zzz";

TEST_P(DateTimeToLocal, ShiftsByTheZoneOffsetAtThatInstant) {
    const ToLocalCase& c = GetParam();
    USE_ZONE(zone_, c.zone);
    const DateTime shown = c.utc.toLocalTime();
    EXPECT_EQ(shown.kind(), Kind::Local);
    EXPECT_EQ(shown.ticks(), c.expectedLocal.ticks()) << shown.format("o");
    EXPECT_EQ(c.utc.localUtcOffsetSeconds(), c.offsetSeconds);
    // The UTC value and the local value must give the same offset, although the local one has to
    // find it from the wall time.
    EXPECT_EQ(shown.localUtcOffsetSeconds(), c.offsetSeconds);
    EXPECT_EQ(shown.format(DateLabel), c.dateText);
    // RFC 1123 always shows the UTC instant, whichever form it is given.
    EXPECT_EQ(shown.format("R"), c.utc.format("R"));
    EXPECT_EQ(shown.toUniversalTime(), c.utc);
}

// The pairs around a clock change are one second apart: on 30 March 00:59:59 UTC shows as 01:59:59
// in Berlin, and 01:00:00 UTC as 03:00:00. The year 9999 checks that the zone's rule goes on
// beyond the listed changes. The half-hour zones catch offsets cut to whole hours, as 13:07:09 UTC
// is 18:37:09 in Kolkata.
INSTANTIATE_TEST_SUITE_P(
    Zones, DateTimeToLocal,
    ::testing::Values(
        ToLocalCase{"berlin_winter", "Europe/Berlin", at(2031, 3, 5, 13, 7, 9),
                    local(2031, 3, 5, 14, 7, 9), 3600, "05 Mar 2031 14:07:09 GMT+01:00"},
        ToLocalCase{"berlin_summer", "Europe/Berlin", at(2031, 7, 14, 10), local(2031, 7, 14, 12),
                    7200, "14 Jul 2031 12:00:00 GMT+02:00"},
        ToLocalCase{"berlin_before_spring_change", "Europe/Berlin", at(2031, 3, 30, 0, 59, 59),
                    local(2031, 3, 30, 1, 59, 59), 3600, "30 Mar 2031 01:59:59 GMT+01:00"},
        ToLocalCase{"berlin_at_spring_change", "Europe/Berlin", at(2031, 3, 30, 1),
                    local(2031, 3, 30, 3), 7200, "30 Mar 2031 03:00:00 GMT+02:00"},
        ToLocalCase{"berlin_far_future", "Europe/Berlin", at(9999, 12, 31, 12),
                    local(9999, 12, 31, 13), 3600, "31 Dec 9999 13:00:00 GMT+01:00"},
        ToLocalCase{"new_york_winter", "America/New_York", at(2031, 3, 5, 19, 7, 9),
                    local(2031, 3, 5, 14, 7, 9), -18000, "05 Mar 2031 14:07:09 GMT-05:00"},
        ToLocalCase{"new_york_summer", "America/New_York", at(2031, 7, 14, 16),
                    local(2031, 7, 14, 12), -14400, "14 Jul 2031 12:00:00 GMT-04:00"},
        ToLocalCase{"new_york_before_autumn_change", "America/New_York", at(2031, 11, 2, 4, 59, 59),
                    local(2031, 11, 2, 0, 59, 59), -14400, "02 Nov 2031 00:59:59 GMT-04:00"},
        // The first pass through the repeated hour would read back as the second one, so
        // only the second pass round-trips.
        ToLocalCase{"new_york_after_autumn_change", "America/New_York", at(2031, 11, 2, 6),
                    local(2031, 11, 2, 1), -18000, "02 Nov 2031 01:00:00 GMT-05:00"},
        ToLocalCase{"new_york_previous_day", "America/New_York", at(2031, 3, 1, 2),
                    local(2031, 2, 28, 21), -18000, "28 Feb 2031 21:00:00 GMT-05:00"},
        ToLocalCase{"utc", "UTC", at(2031, 3, 5, 13, 7, 9), local(2031, 3, 5, 13, 7, 9), 0,
                    "05 Mar 2031 13:07:09 GMT+00:00"},
        ToLocalCase{"half_hour_east", "Asia/Kolkata", at(2031, 3, 5, 13, 7, 9),
                    local(2031, 3, 5, 18, 37, 9), 19800, "05 Mar 2031 18:37:09 GMT+05:30"},
        ToLocalCase{"half_hour_west", "America/St_Johns", at(2031, 1, 10, 15, 30),
                    local(2031, 1, 10, 12), -12600, "10 Jan 2031 12:00:00 GMT-03:30"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Local wall time to UTC ----

struct ToUtcCase {
    const char* name;
    const char* zone;
    // Wall time of kind Local. It may name an hour that the zone skips or passes through twice.
    DateTime wall;
    DateTime expectedUtc;
};

void PrintTo(const ToUtcCase& c, std::ostream* os) {
    *os << c.name;
}

class DateTimeToUtc : public ::testing::TestWithParam<ToUtcCase> {
protected:
    LocalZone zone_;
};

TEST_P(DateTimeToUtc, FindsTheInstantThatShowsThisWallTime) {
    const ToUtcCase& c = GetParam();
    USE_ZONE(zone_, c.zone);
    const DateTime utc = c.wall.toUniversalTime();
    EXPECT_EQ(utc.kind(), Kind::Utc);
    EXPECT_EQ(utc.ticks(), c.expectedUtc.ticks()) << utc.format("o");
    // The reported offset must be the one the conversion really used, also in the doubtful hours:
    // the skipped 02:30 in Berlin becomes 01:30 UTC, so the offset has to be one hour.
    EXPECT_EQ(c.wall.localUtcOffsetSeconds() * DateTime::TicksPerSecond, c.wall - utc);
}

// In doubtful hours the standard offset applies. New York's skipped 02:30 on 9 March plus five
// hours is 07:30 UTC, and the repeated 01:30 on 2 November is 06:30 UTC, the second pass; the
// first would have been 05:30. Just before the repeated hour summer time still holds, so 01:59:59
// in Berlin falls on the previous day in UTC.
INSTANTIATE_TEST_SUITE_P(
    Zones, DateTimeToUtc,
    ::testing::Values(
        ToUtcCase{"berlin_winter", "Europe/Berlin", local(2031, 3, 5, 14, 7, 9),
                  at(2031, 3, 5, 13, 7, 9)},
        ToUtcCase{"berlin_summer", "Europe/Berlin", local(2031, 7, 14, 12), at(2031, 7, 14, 10)},
        // 02:00-03:00 is skipped in spring: read with the winter offset.
        ToUtcCase{"berlin_skipped_hour", "Europe/Berlin", local(2031, 3, 30, 2, 30),
                  at(2031, 3, 30, 1, 30)},
        ToUtcCase{"berlin_after_skip", "Europe/Berlin", local(2031, 3, 30, 3), at(2031, 3, 30, 1)},
        ToUtcCase{"berlin_last_summer_second", "Europe/Berlin", local(2031, 10, 26, 1, 59, 59),
                  at(2031, 10, 25, 23, 59, 59)},
        // 02:00-03:00 comes twice in autumn: read as winter time.
        ToUtcCase{"berlin_repeated_hour", "Europe/Berlin", local(2031, 10, 26, 2, 30),
                  at(2031, 10, 26, 1, 30)},
        ToUtcCase{"berlin_after_repeat", "Europe/Berlin", local(2031, 10, 26, 3),
                  at(2031, 10, 26, 2)},
        ToUtcCase{"new_york_winter", "America/New_York", local(2031, 3, 5, 14, 7, 9),
                  at(2031, 3, 5, 19, 7, 9)},
        ToUtcCase{"new_york_skipped_hour", "America/New_York", local(2031, 3, 9, 2, 30),
                  at(2031, 3, 9, 7, 30)},
        ToUtcCase{"new_york_repeated_hour", "America/New_York", local(2031, 11, 2, 1, 30),
                  at(2031, 11, 2, 6, 30)},
        ToUtcCase{"new_york_next_day", "America/New_York", local(2031, 12, 31, 22),
                  at(2032, 1, 1, 3)},
        ToUtcCase{"half_hour_west", "America/St_Johns", local(2031, 1, 10, 12),
                  at(2031, 1, 10, 15, 30)},
        ToUtcCase{"utc", "UTC", local(2031, 3, 5, 14, 7, 9), at(2031, 3, 5, 14, 7, 9)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Kinds, limits and text in a zone ----

class DateTimeLocalZone : public ::testing::Test {
protected:
    LocalZone zone_;
};

TEST_F(DateTimeLocalZone, KindDecidesWhatAConversionDoes) {
    USE_ZONE(zone_, "Europe/Berlin");
    // One tick count under three kinds, so any difference below comes from the kind alone.
    const int64_t ticks = at(2031, 7, 14, 12).ticks();
    const DateTime utc(ticks, Kind::Utc), localValue(ticks, Kind::Local),
        unspecified(ticks, Kind::Unspecified);
    EXPECT_EQ(localValue.toLocalTime().ticks(), ticks);
    EXPECT_EQ(utc.toUniversalTime().ticks(), ticks);
    // An unspecified value is taken for the opposite of the target: as UTC when converted to local
    // time, and as local when converted to UTC.
    EXPECT_EQ(unspecified.toLocalTime().ticks(), utc.toLocalTime().ticks());
    EXPECT_EQ(unspecified.toUniversalTime().ticks(), localValue.toUniversalTime().ticks());
    EXPECT_EQ(utc.toLocalTime().ticks() - ticks, 2 * DateTime::TicksPerHour);
    EXPECT_EQ(localValue.toUniversalTime().ticks() - ticks, -2 * DateTime::TicksPerHour);
    // zzz: the zone's offset for wall times, none for UTC.
    EXPECT_EQ(utc.format("zzz"), "+00:00");
    EXPECT_EQ(localValue.format("zzz"), "+02:00");
    EXPECT_EQ(unspecified.format("zzz"), "+02:00");
}

// Near either end of the calendar a zone offset would step outside it: the result stops at
// the end instead of wrapping or failing.
TEST_F(DateTimeLocalZone, ConversionsStopAtTheEndsOfTheCalendar) {
    // Berlin is ahead of UTC, so the upper end overflows on the way to local time and the lower
    // end on the way to UTC. New York is behind, so there the two ends change places.
    USE_ZONE(zone_, "Europe/Berlin");
    EXPECT_EQ(DateTime::maxValue().withKind(Kind::Utc).toLocalTime(),
              DateTime::maxValue().withKind(Kind::Local));
    EXPECT_EQ(DateTime::minValue().withKind(Kind::Local).toUniversalTime(), DateTime::minValue());
    USE_ZONE(zone_, "America/New_York");
    EXPECT_EQ(DateTime::minValue().withKind(Kind::Utc).toLocalTime(), DateTime::minValue());
    EXPECT_EQ(DateTime::maxValue().withKind(Kind::Local).toUniversalTime(), DateTime::maxValue());
}

TEST_F(DateTimeLocalZone, EarlyDatesUseTheZonesOldestOffset) {
    USE_ZONE(zone_, "Europe/Berlin");
    const DateTime early = at(100, 6, 1, 12);
    const int64_t offset = early.localUtcOffsetSeconds();
    // Only a range is checked, since the oldest offset is local mean time, an odd number of
    // seconds that depends on the zone data.
    EXPECT_GT(offset, 0);
    EXPECT_LT(offset, 2 * 3600);
    EXPECT_EQ(early.toLocalTime().toUniversalTime(), early);
    // Going back further changes nothing: the year 1 has the same offset as the year 100.
    EXPECT_EQ(at(1, 1, 1, 12).localUtcOffsetSeconds(), offset);
}

TEST_F(DateTimeLocalZone, IsoTextOfLocalValuesNamesTheSameInstant) {
    USE_ZONE(zone_, "Europe/Berlin");
    EXPECT_EQ(local(2031, 3, 5, 14, 7, 9).toIso8601(), "2031-03-05T14:07:09+01:00");
    EXPECT_EQ(local(2031, 7, 14, 12).format("o"), "2031-07-14T12:00:00.0000000+02:00");
    // The second sample lies in the repeated hour, where only the offset in the text tells the two
    // passes apart. The last is one tick past a full second, so the text must carry the smallest
    // step.
    const DateTime samples[] = {local(2031, 3, 5, 14, 7, 9), local(2031, 10, 26, 2, 30),
                                local(1800, 6, 1, 12),  // mean solar time: offset has seconds
                                local(2031, 7, 14, 12).addTicks(1)};
    for (const DateTime& value : samples) {
        const auto back = DateTime::parseIso8601(value.toIso8601());
        ASSERT_TRUE(back.has_value()) << value.toIso8601();
        // Parsing gives back the instant in UTC and not the local value, so the comparison is with
        // the converted original.
        EXPECT_EQ(*back, value.toUniversalTime()) << value.toIso8601();
    }
    USE_ZONE(zone_, "America/New_York");
    EXPECT_EQ(local(2031, 3, 5, 14, 7, 9).toIso8601(), "2031-03-05T14:07:09-05:00");
}

TEST_F(DateTimeLocalZone, ChangingTzTakesEffectAtOnce) {
    const DateTime utc = at(2031, 3, 5, 13, 7, 9);
    USE_ZONE(zone_, "Europe/Berlin");
    EXPECT_EQ(utc.toLocalTime().format(DateLabel), "05 Mar 2031 14:07:09 GMT+01:00");
    // The guard saved the original TZ when it was made, so a second switch doesn't change what is
    // restored. A zone remembered from the first conversion would show 14:07:09 again; New York,
    // five hours behind, has to show 08:07:09.
    USE_ZONE(zone_, "America/New_York");
    EXPECT_EQ(utc.toLocalTime().format(DateLabel), "05 Mar 2031 08:07:09 GMT-05:00");
}

}  // namespace
