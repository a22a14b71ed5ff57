/*
 * Checks the texts Utils makes from distances, speeds, masses, insolation, specific impulse,
 * durations and dates, plus the temperature conversions. Most tests are tables of an input and the
 * exact string expected, many of them run through one helper. Formats change at band limits, so
 * the tables hold the limit itself and the nearest double beside it. Limits taken from Constants
 * are single-precision values widened to double, and decimals that look equal may fall on the
 * other side. Dates depend on the time zone of the process, so their test has a fixture that
 * restores it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Constants.h"
#include "Utils.h"
#include "platform/runtime/DateTime.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// The next representable double upwards, the smallest step that can leave a band. For negative
// inputs the tables use -above(x), which steps away from zero.
double above(double x) {
    return std::nextafter(x, Inf);
}
double below(double x) {
    return std::nextafter(x, -Inf);
}
// Widening is exact, so the result keeps the rounding of the float and generally differs from the
// decimal it was written as.
double widen(float x) {
    return static_cast<double>(x);
}

struct Row {
    double input;
    std::string expected;
};

// Takes any callable that accepts a double, so a function with more parameters can be wrapped in a
// lambda. The input is also printed as a hex float on failure, because 1000 and its neighbor look
// the same in the default format.
template <typename Format>
void expectRows(const std::vector<Row>& rows, Format format) {
    for (const Row& row : rows) {
        EXPECT_EQ(format(row.input), row.expected)
            << "input " << std::hexfloat << row.input << std::defaultfloat << " = " << row.input;
    }
}

// Every band is checked on the line itself (the lower band: conditions are strict) and one
// representable step beyond it.
TEST(UtilsDistanceToString, BandsSwitchJustPastTheirLines) {
    // The limits are compared in meters. 1000 still reads "1000 m" while the next double reads
    // "1.00 km", and 999.5 rounds to "1000 m" without changing its unit. Negative input is below
    // every limit and is written in meters.
    const double bly = widen(Constants::Bly);
    const double mly = widen(Constants::Mly);
    const double interstellar = widen(Constants::InterstellarSpace);
    const double hundredthAU = 0.01 * widen(Constants::AU);
    expectRows(
        {
            {above(bly), "1000 million ly"},
            {bly, "1000.00 million ly"},
            {1e26, "10570 million ly"},
            {above(mly), "1.00 million ly"},
            {mly, "1000000.03 ly"},
            {4.0e16, "4.23 ly"},
            {above(interstellar), "0.02 ly"},
            {interstellar, "1000.00 AU"},
            {above(1.496e12), "10.00 AU"},
            {1.496e12, "10.000 AU"},
            {widen(10 * Constants::AU), "10.000 AU"},  // ten AU as the single-precision product
            {widen(Constants::AU), "1.000 AU"},
            {above(hundredthAU), "0.010 AU"},
            {hundredthAU, "1496000 km"},
            {above(1e6), "1000 km"},
            {1e6, "1000.0 km"},
            {above(1e5), "100.0 km"},
            {1e5, "100.00 km"},
            {1001, "1.00 km"},
            {above(1000), "1.00 km"},
            {1000, "1000 m"},
            {999.5, "1000 m"},
            {0.4, "0 m"},
            {0, "0 m"},
            {-5, "-5 m"},
        },
        Utils::distanceToString);
}

// The speed of light itself belongs to the upper band, with two decimals, and the double just
// below it gets six; the other limits belong to the lower band. Bands go by the absolute value, so
// -1500 reads like 1500 with a sign. Magnitudes up to 0.05 become "0.0 m/s" without a minus.
TEST(UtilsSpeedToString, BandsFollowTheMagnitudeAndKeepTheSign) {
    const double c = widen(Constants::c);
    expectRows(
        {
            {c, "1.00 c"},
            {299792448, "1.00 c"},
            {-c, "-1.00 c"},
            {3 * c, "3.00 c"},
            {below(c), "1.000000 c"},
            {above(0.1 * c), "0.100000 c"},
            {-above(0.1 * c), "-0.100000 c"},
            {0.1 * c, "29979 km/s"},
            {above(1e6), "1000 km/s"},
            {1e6, "1000.0 km/s"},
            {above(1e5), "100.0 km/s"},
            {-2e5, "-200.0 km/s"},
            {1e5, "100.00 km/s"},
            {above(1e4), "10.00 km/s"},
            {1e4, "10000 m/s"},
            {above(1000), "1000 m/s"},
            {-1500, "-1500 m/s"},
            {1000, "1000.0 m/s"},
            {above(0.05), "0.1 m/s"},
            {-0.06, "-0.1 m/s"},
            {0.05, "0.0 m/s"},
            {-0.05, "0.0 m/s"},
            {0, "0.0 m/s"},
        },
        Utils::speedToString);
}

// Here 1e12 and 1e7 open the higher band, and the double just below each keeps the smaller unit:
// "1000000 million kg", "10000000 kg". At the top, 1e21 is still written out and anything beyond
// it is "Infinity". Halves round away from zero, so 1234.5 gives 1235.
TEST(UtilsMassToString, BandsAndTheInfiniteMass) {
    expectRows(
        {
            {above(1e21), "Infinity"},
            {1e30, "Infinity"},
            {1e21, "1000000000 trillion kg"},
            {1e12, "1 trillion kg"},
            {below(1e12), "1000000 million kg"},
            {1e7, "10 million kg"},
            {2.0e6 + 7.3e6, "9300000 kg"},
            {below(1e7), "10000000 kg"},
            {1234.5, "1235 kg"},
            {0, "0 kg"},
        },
        Utils::massToString);
}

struct MassRow {
    double mass;
    int fontSize;
    std::string expected;
};

// A mass that equals a reference constant exactly is written in kilograms, and one double step to
// either side already reads as 1.00 Earth masses. Callers have to pass the constant itself,
// because a recomputed value can miss the match.
TEST(UtilsLargeMassToString, ReferenceMassesReadInKilograms) {
    const std::vector<MassRow> rows = {
        {widen(Constants::Mearth), 16, "5.97x10^24 kg"},
        {widen(Constants::Msun), 16, "1.99x10^30 kg"},
        {widen(Constants::Mjupiter), 16, "1.90x10^27 kg"},
        {widen(Constants::Mmoon), 16, "7.35x10^22 kg"},
        // The exact-match rule compares with the single-precision values, not the decimals.
        {5.9736e24, 16, "1.00 M<size=11>Earth</size>"},
        {above(widen(Constants::Mearth)), 16, "1.00 M<size=11>Earth</size>"},
        {below(widen(Constants::Mearth)), 16, "1.00 M<size=11>Earth</size>"},
    };
    for (const MassRow& row : rows) {
        EXPECT_EQ(Utils::largeMassToString(row.mass, row.fontSize), row.expected)
            << "mass " << row.mass;
    }
}

// The unit changes above 0.1 Sun, 10 Earth and 0.1 Earth masses, and a limit itself takes the
// smaller unit: 0.1 Sun is 104.77 Jupiter, 10 Earth stays in Earth masses. At 0.01 Moon and below
// the unit stays the Moon with nine decimals, so 1e15 kg still shows digits.
TEST(UtilsLargeMassToString, BandsSwitchJustPastTheirLines) {
    const double msun = widen(Constants::Msun);
    const double mearth = widen(Constants::Mearth);
    const double mmoon = widen(Constants::Mmoon);
    const std::vector<MassRow> rows = {
        {2 * msun, 16, "2.00 M<size=11>Sun</size>"},
        {above(0.1 * msun), 16, "0.10 M<size=11>Sun</size>"},
        {0.1 * msun, 16, "104.77 M<size=11>Jupiter</size>"},
        {above(10 * mearth), 16, "0.03 M<size=11>Jupiter</size>"},
        {10 * mearth, 16, "10.00 M<size=11>Earth</size>"},
        {above(0.1 * mearth), 16, "0.10 M<size=11>Earth</size>"},
        {0.1 * mearth, 16, "8.13 M<size=11>Moon</size>"},
        {above(0.01 * mmoon), 16, "0.01 M<size=11>Moon</size>"},
        {0.01 * mmoon, 16, "0.010000000 M<size=11>Moon</size>"},
        {1e15, 16, "0.000000014 M<size=11>Moon</size>"},
        {0, 16, "0.000000000 M<size=11>Moon</size>"},
    };
    for (const MassRow& row : rows) {
        EXPECT_EQ(Utils::largeMassToString(row.mass, row.fontSize), row.expected)
            << "mass " << row.mass;
    }
}

// Integer arithmetic, size · 7 / 10: 25 gives 17, 9 gives 6, and 1 gives 0. The insolation text
// shares the rule, so it is checked with the same sizes.
TEST(UtilsLargeMassToString, SubscriptIsSevenTenthsOfTheFontSizeRoundedDown) {
    const double mass = 2 * widen(Constants::Mearth);
    const std::vector<MassRow> rows = {
        {mass, 25, "2.00 M<size=17>Earth</size>"},
        {mass, 9, "2.00 M<size=6>Earth</size>"},
        {mass, 10, "2.00 M<size=7>Earth</size>"},
        {mass, 1, "2.00 M<size=0>Earth</size>"},
    };
    for (const MassRow& row : rows) {
        EXPECT_EQ(Utils::largeMassToString(row.mass, row.fontSize), row.expected)
            << "font size " << row.fontSize;
        EXPECT_EQ(Utils::insolationToString(2.0, row.fontSize),
                  "2.000 S<size=" + std::to_string(row.fontSize * 7 / 10) + ">Earth</size>");
    }
}

// Just the exact value 1 is given in watts; its neighbors on both sides are relative. Decimals
// grow as the value falls: none above 1000, then one, two and three, and six from 0.001 down.
TEST(UtilsInsolationToString, EarthReadsInWattsOthersRelativeToEarth) {
    expectRows(
        {
            {1, "1361 W/m^2"},
            {above(1), "1.000 S<size=11>Earth</size>"},
            {below(1), "1.000 S<size=11>Earth</size>"},
            {above(1000), "1000 S<size=11>Earth</size>"},
            {6000.4, "6000 S<size=11>Earth</size>"},
            {1000, "1000.0 S<size=11>Earth</size>"},
            {above(100), "100.0 S<size=11>Earth</size>"},
            {100, "100.00 S<size=11>Earth</size>"},
            {above(10), "10.00 S<size=11>Earth</size>"},
            {10, "10.000 S<size=11>Earth</size>"},
            {above(0.001), "0.001 S<size=11>Earth</size>"},
            {0.001, "0.001000 S<size=11>Earth</size>"},
            {0, "0.000000 S<size=11>Earth</size>"},
        },
        [](double s) { return Utils::insolationToString(s, 16); });
}

// Magnitudes beyond the speed of light give "N/A", while c itself is accepted and rounds to 300
// million.
TEST(UtilsSpecificImpulseToString, BandsAndTheUnphysicalValues) {
    const double c = widen(Constants::c);
    expectRows(
        {
            {above(c), "N/A"},
            {-above(c), "N/A"},
            {c, "300 million s"},
            {above(1e7), "10 million s"},
            {1e7, "10.0 million s"},
            {above(1e6), "1.0 million s"},
            {1e6, "1000000 s"},
            {450.5, "451 s"},
            {-450, "-450 s"},
            {0, "0 s"},
        },
        Utils::specificImpulseToString);
}

// Shows the two largest units and cuts off the rest: 36307 s is 10 h, 05 min, with 7 s dropped. A
// year is 365 days, or 31,536,000 s. INT64_MIN has no positive counterpart in int64_t, so a plain
// negation would overflow; its magnitude is one second more than INT64_MAX, which is why both read
// the same.
TEST(UtilsTimeToString, FieldsOfYearsDaysHoursMinutes) {
    struct TimeRow {
        int64_t seconds;
        const char* expected;
    };
    const TimeRow rows[] = {
        {0, "00 min, 00 s"},
        {59, "00 min, 59 s"},
        {61, "01 min, 01 s"},
        {3599, "59 min, 59 s"},
        {3600, "01 h, 00 min"},
        {3600 * 10 + 60 * 5 + 7, "10 h, 05 min"},
        {86399, "23 h, 59 min"},
        {86400, "1 days, 00 h"},
        {86400 + 3600 + 61, "1 days, 01 h"},
        {31535999, "364 days, 23 h"},
        {31536000, "1 years, 0 days"},
        {2 * 31536000 + 5 * 86400 + 3600, "2 years, 5 days"},
        {INT64_MAX, "292471208677 years, 195 days"},
        // Negative durations read as their magnitude behind a minus sign.
        {-3599, "-59 min, 59 s"},
        {-2 * 86400, "-2 days, 00 h"},
        {-31536000, "-1 years, 0 days"},
        {INT64_MIN, "-292471208677 years, 195 days"},
    };
    for (const TimeRow& row : rows) {
        EXPECT_EQ(Utils::timeToString(row.seconds), row.expected) << "seconds " << row.seconds;
    }
}

// Exactly one year still reads in days and exactly one day in hours. One minute, 1/1440 day, is
// 0.0167 hours and shows as 0.02.
TEST(UtilsDaysToString, YearsDaysOrHours) {
    const double year = widen(Constants::Earth_Year);
    expectRows(
        {
            {above(year), "1.00 years"},
            {2 * year, "2.00 years"},
            {year, "365.26 days"},
            {365.25638, "1.00 years"},  // the decimal year lies just above the single-precision one
            {above(1), "1.00 days"},
            {1, "24.00 hours"},
            {0.5, "12.00 hours"},
            {1.0 / 1440, "0.02 hours"},
            {0, "0.00 hours"},
        },
        Utils::daysToString);
}

TEST(UtilsTemperature, KelvinToCelsiusAndFahrenheit) {
    struct TemperatureRow {
        float kelvin;
        float celsius;
        float fahrenheit;
    };
    const TemperatureRow rows[] = {
        {273.15f, 0.0f, 32.0f},    {0.0f, -273.15f, -459.67f},    {373.15f, 100.0f, 212.0f},
        {233.15f, -40.0f, -40.0f}, {5778.0f, 5504.85f, 9940.73f},
    };
    for (const TemperatureRow& row : rows) {
        EXPECT_NEAR(Utils::kelvinToCelsius(row.kelvin), row.celsius, 1e-3f) << row.kelvin;
        // Wider tolerance than for Celsius: near 9940 neighboring floats are about 0.001 apart.
        EXPECT_NEAR(Utils::kelvinToFahrenheit(row.kelvin), row.fahrenheit, 2e-3f) << row.kelvin;
    }
}

// Sets TZ for one test and puts the previous value back, so other tests keep their zone.
class UtilsDateToString : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because setenv may invalidate the pointer getenv returned. The
        // optional stays empty when TZ was not set, which differs from being set to an empty
        // value.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    }
    void TearDown() override {
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library read TZ again, so the restored zone takes effect at once.
        tzset();
    }
    // Looks for the zone's file in TZDIR or the usual system folder. Without this check a missing
    // zone could show up as a wrong time.
    static bool zoneInstalled(const std::string& zone) {
        const char* dir = std::getenv("TZDIR");
        return std::filesystem::exists(std::string(dir ? dir : "/usr/share/zoneinfo") + "/" + zone);
    }
    static void useZone(const std::string& zone) {
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

TEST_F(UtilsDateToString, ShowsLocalTimeWithTheZoneOffset) {
    struct DateRow {
        const char* zone;
        int month;
        int day;
        int hour;
        const char* expected;
    };
    const DateRow rows[] = {
        {"Europe/Paris", 3, 5, 13, "05 Mar 2031 14:07:09 GMT+01:00"},
        {"Europe/Paris", 7, 5, 13, "05 Jul 2031 15:07:09 GMT+02:00"},  // summer time
        {"America/New_York", 3, 5, 13, "05 Mar 2031 08:07:09 GMT-05:00"},
        {"America/New_York", 1, 1, 3, "31 Dec 2030 22:07:09 GMT-05:00"},  // the day before
        {"Asia/Kolkata", 12, 31, 20, "01 Jan 2032 01:37:09 GMT+05:30"},   // the year after
        {"UTC", 3, 5, 13, "05 Mar 2031 13:07:09 GMT+00:00"},
    };
    // All zones are checked before the first one is set. GTEST_SKIP returns from the test, so a
    // single missing zone skips every row.
    for (const DateRow& row : rows) {
        if (!zoneInstalled(row.zone)) {
            GTEST_SKIP() << "time zone " << row.zone << " is not installed";
        }
    }
    for (const DateRow& row : rows) {
        useZone(row.zone);
        // Minute 7 and second 9 are the same for every row. For Kolkata, 20:07:09 UTC on 31
        // December plus 5:30 is 01:37:09 on 1 January 2032, so the offset has to carry into day,
        // month and year.
        const auto date =
            DateTime::fromCivil(2031, row.month, row.day, row.hour, 7, 9, 0, DateTime::Kind::Utc);
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(Utils::dateToString(*date), row.expected) << row.zone;
    }
}

}  // namespace
