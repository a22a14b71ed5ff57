#include "platform/runtime/DateTime.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/runtime/LocalTimeZone.h"
#include "platform/runtime/RealTimeClock.h"

namespace {

struct Civil {
    int year;
    int month;
    int day;
};

// The calendar is counted from 1 March of year 0 so that the leap day falls at the end of the
// counting year; the 400-year cycle (146,097 days) then repeats exactly. Years 1..9999 keep
// every intermediate value non-negative, so plain integer division is floor division.
constexpr int64_t DaysFromMarchZeroToJanuaryOne = 306;

int64_t daysFromCivil(int year, int month, int day) {
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = y / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - DaysFromMarchZeroToJanuaryOne;
}

Civil civilFromDays(int64_t days) {
    const int64_t z = days + DaysFromMarchZeroToJanuaryOne;
    const int64_t era = z / 146'097;
    const int64_t dayOfEra = z - era * 146'097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return Civil{year, month, day};
}

Civil civilOf(int64_t ticks) {
    return civilFromDays(ticks / DateTime::TicksPerDay);
}

int64_t timeOfDay(int64_t ticks) {
    return ticks % DateTime::TicksPerDay;
}

[[noreturn]] void throwOutOfRange(const char* operation) {
    throw std::out_of_range(std::string("DateTime::") + operation +
                            ": the result lies outside 0001-01-01 .. 9999-12-31");
}

// Scales an amount of some unit to ticks, rounded to the nearest tick. The whole units are
// multiplied exactly in integers and only the fraction goes through floating point: a double
// holds a count of ticks near the end of the range only to within a few hundred ticks, while
// its whole and fractional parts are both exact.
DateTime addScaled(DateTime date, double amount, int64_t ticksPerUnit, const char* operation) {
    if (!std::isfinite(amount)) throwOutOfRange(operation);
    const double whole = std::trunc(amount);
    // Beyond this the result cannot be in range for any starting date.
    const double limit = static_cast<double>(DateTime::MaxTicks / ticksPerUnit) + 1.0;
    if (std::fabs(whole) > limit) throwOutOfRange(operation);
    const int64_t wholeTicks = static_cast<int64_t>(whole) * ticksPerUnit;
    // llround rounds halves away from zero.
    const int64_t fractionTicks =
        std::llround((amount - whole) * static_cast<double>(ticksPerUnit));
    const auto first = date.tryAddTicks(wholeTicks);
    if (!first) throwOutOfRange(operation);
    const auto result = first->tryAddTicks(fractionTicks);
    if (!result) throwOutOfRange(operation);
    return *result;
}

}  // namespace

std::optional<DateTime> DateTime::tryFromTicks(int64_t ticks, Kind kind) {
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::fromCivil(int year, int month, int day, int hour, int minute,
                                            int second, int64_t subsecondTicks, Kind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    if (subsecondTicks < 0 || subsecondTicks >= TicksPerSecond) return std::nullopt;
    const int64_t ticks = daysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour +
                          minute * TicksPerMinute + second * TicksPerSecond + subsecondTicks;
    return DateTime(ticks, kind);
}

DateTime DateTime::utcNow(const RealTimeClock& clock) {
    return DateTime(clock.nowTicks(), Kind::Utc);
}

int DateTime::year() const {
    return civilOf(ticks_).year;
}
int DateTime::month() const {
    return civilOf(ticks_).month;
}
int DateTime::day() const {
    return civilOf(ticks_).day;
}
int DateTime::hour() const {
    return static_cast<int>(timeOfDay(ticks_) / TicksPerHour);
}
int DateTime::minute() const {
    return static_cast<int>(timeOfDay(ticks_) / TicksPerMinute % 60);
}
int DateTime::second() const {
    return static_cast<int>(timeOfDay(ticks_) / TicksPerSecond % 60);
}
int DateTime::millisecond() const {
    return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
}

// 0001-01-01 was a Monday in the proleptic Gregorian calendar.
int DateTime::dayOfWeek() const {
    return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);
}

std::optional<DateTime> DateTime::tryAddTicks(int64_t ticks) const {
    // ticks_ lies in [MinTicks, MaxTicks], so both room figures are representable.
    if (ticks > 0 && ticks > MaxTicks - ticks_) return std::nullopt;
    if (ticks < 0 && ticks < MinTicks - ticks_) return std::nullopt;
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::addTicks(int64_t ticks) const {
    const auto result = tryAddTicks(ticks);
    if (!result) throwOutOfRange("addTicks");
    return *result;
}

DateTime DateTime::addSeconds(double seconds) const {
    return addScaled(*this, seconds, TicksPerSecond, "addSeconds");
}

DateTime DateTime::addMilliseconds(double milliseconds) const {
    return addScaled(*this, milliseconds, TicksPerMillisecond, "addMilliseconds");
}

DateTime DateTime::addMinutes(double minutes) const {
    return addScaled(*this, minutes, TicksPerMinute, "addMinutes");
}

DateTime DateTime::addHours(double hours) const {
    return addScaled(*this, hours, TicksPerHour, "addHours");
}

DateTime DateTime::addDays(double days) const {
    return addScaled(*this, days, TicksPerDay, "addDays");
}

DateTime DateTime::addYears(int years) const {
    const Civil civil = civilOf(ticks_);
    // Compared before adding so that a huge count cannot overflow int.
    if (years > 9999 - civil.year || years < 1 - civil.year) throwOutOfRange("addYears");
    const int year = civil.year + years;
    const int day =
        civil.day <= daysInMonth(year, civil.month) ? civil.day : daysInMonth(year, civil.month);
    return DateTime(daysFromCivil(year, civil.month, day) * TicksPerDay + timeOfDay(ticks_), kind_);
}

// Shifting by the zone offset may step past either end of the calendar (a UTC date on the last
// day shown in a zone east of Greenwich); the constructor clamps, which is the documented
// behaviour for the conversions.
DateTime DateTime::toLocalTime() const {
    if (kind_ == Kind::Local) return *this;
    const int64_t offset = LocalTimeZone::offsetAtUtc(ticks_);
    return DateTime(ticks_ + offset * TicksPerSecond, Kind::Local);
}

DateTime DateTime::toUniversalTime() const {
    if (kind_ == Kind::Utc) return *this;
    const int64_t offset = LocalTimeZone::offsetForWallTime(ticks_);
    return DateTime(ticks_ - offset * TicksPerSecond, Kind::Utc);
}

int64_t DateTime::localUtcOffsetSeconds() const {
    if (kind_ == Kind::Local) return LocalTimeZone::offsetForWallTime(ticks_);
    return LocalTimeZone::offsetAtUtc(ticks_);
}
