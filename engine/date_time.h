#pragma once
// A calendar date and time of day: a count of 100-nanosecond ticks since 0001-01-01 00:00:00
// in the proleptic Gregorian calendar, up to 9999-12-31 23:59:59.9999999, with a kind that
// says whether it is UTC, local time or unspecified. Comparisons look at the ticks only.

#include <compare>
#include <cstdint>
#include <string>

#include "engine/errors.h"

namespace Engine {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    constexpr DateTime() = default;
    // Throws ArgumentOutOfRangeError for a field outside its calendar range.
    constexpr DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                       int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeError outside 0..MaxTicks.
    static constexpr DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime UtcNow();

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / (3'600 * TicksPerSecond) % 24); }
    int Minute() const { return static_cast<int>(_ticks / (60 * TicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1'000); }

    // Whole units are exact; fractions of a tick are dropped. Throw ArgumentOutOfRangeError
    // when the result leaves the calendar's range.
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddDays(double days) const;

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a._ticks == b._ticks; }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a._ticks <=> b._ticks; }

    // "yyyy-MM-dd HH:mm:ss", invariant.
    std::string ToString() const;
    // Round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff", then "Z" for UTC or the local offset
    // ("+03:00") for local time.
    std::string ToIsoString() const;

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {}

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

namespace detail {

constexpr bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 0001-01-01 to the date.
constexpr std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = year - 1;
    std::int64_t days = std::int64_t{y} * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}

}  // namespace detail

constexpr DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind)
    : _kind(kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > detail::DaysInMonth(year, month))
        throw ArgumentOutOfRangeError("day", "Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw ArgumentOutOfRangeError("hour", "Hour, Minute, Second and Millisecond parameters describe an un-representable DateTime.");
    _ticks = detail::DaysFromCivil(year, month, day) * TicksPerDay +
             ((hour * 60 + minute) * 60 + second) * TicksPerSecond + millisecond * TicksPerMillisecond;
}

constexpr DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeError("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    return DateTime(ticks, kind);
}

}  // namespace Engine
