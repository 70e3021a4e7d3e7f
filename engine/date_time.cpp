/*
 * Converts between tick counts and calendar fields, adds spans of time and writes dates as text.
 * ToCivil does the calendar arithmetic for the date getters and both text forms, while AddUnits
 * does the range-checked addition for AddMilliseconds and AddDays, which keep the kind. The system
 * is asked only for the current time and, when a local time is written in ISO form, for its offset
 * from UTC.
 */
#include "engine/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Engine {

namespace {

// 719,162 days lie between 0001-01-01 and 1970-01-01.
constexpr std::int64_t UnixEpochTicks = detail::DaysFromCivil(1970, 1, 1) * DateTime::TicksPerDay;

struct CivilDate {
    int year;
    int month;
    int day;
};

// Splits the day count into cycles of 400, 100, 4 and 1 years, then walks the months. Each call
// repeats the work, so code that needs several fields should call it once, as ToString does.
CivilDate ToCivil(std::int64_t ticks) {
    auto days = ticks / DateTime::TicksPerDay;
    const auto cycles400 = days / 146'097;
    days %= 146'097;
    // The cap at 3 is for the last day of a 400-year cycle, which is one day longer than four
    // centuries. Day 146,096 would give century 4; capped, it goes on to give December 31 of year
    // 400, not a day in year 401.
    const auto cycles100 = std::min<std::int64_t>(days / 36'524, 3);
    days -= cycles100 * 36'524;
    const auto cycles4 = days / 1'461;
    days %= 1'461;
    // Likewise for the last day of a leap year: 1,460 / 365 is 4, and the cap keeps it as day 365
    // of the fourth year.
    const auto years = std::min<std::int64_t>(days / 365, 3);
    days -= years * 365;
    CivilDate date{static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1), 1, 1};
    while (days >= detail::DaysInMonth(date.year, date.month)) days -= detail::DaysInMonth(date.year, date.month++);
    date.day = static_cast<int>(days) + 1;
    return date;
}

// ticks + value × ticksPerUnit, whole units exact and the rest of a unit truncated to ticks.
std::int64_t AddUnits(std::int64_t ticks, double value, std::int64_t ticksPerUnit) {
    const auto outOfRange = [] {
        return ArgumentOutOfRangeError("value", "The added or subtracted value results in an un-representable DateTime.");
    };
    if (!std::isfinite(value)) throw outOfRange();
    // Whole units are multiplied as integers, because a double can't hold every tick count
    // exactly. Adding 1.5 days gives 864,000,000,000 ticks plus 432,000,000,000 from the fraction.
    const double whole = std::trunc(value);
    // Must come before the cast and the multiplication, which could overflow for a large value.
    if (std::fabs(whole) > static_cast<double>(DateTime::MaxTicks / ticksPerUnit)) throw outOfRange();
    const std::int64_t added = static_cast<std::int64_t>(whole) * ticksPerUnit +
                               static_cast<std::int64_t>((value - whole) * static_cast<double>(ticksPerUnit));
    // Written as comparisons with the remaining room, so the check itself can't overflow.
    if (added > DateTime::MaxTicks - ticks || added < -ticks) throw outOfRange();
    return ticks + added;
}

// The offset of local time from UTC at a local wall-clock time, in minutes.
long LocalOffsetMinutes(const DateTime& local) {
    std::tm fields{};
    fields.tm_year = local.Year() - 1900;
    fields.tm_mon = local.Month() - 1;
    fields.tm_mday = local.Day();
    fields.tm_hour = local.Hour();
    fields.tm_min = local.Minute();
    fields.tm_sec = local.Second();
    // A negative value lets mktime work out whether daylight saving time applies.
    fields.tm_isdst = -1;
    const std::time_t instant = std::mktime(&fields);
    std::tm resolved{};
    // A time that can't be resolved counts as offset 0, written as "+00:00".
    if (instant == static_cast<std::time_t>(-1) || !localtime_r(&instant, &resolved)) return 0;
    return resolved.tm_gmtoff / 60;
}

}  // namespace

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The system clock counts from the Unix epoch; its finer digits are cut to whole
    // 100-nanosecond ticks.
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return FromTicks(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

int DateTime::Year() const { return ToCivil(_ticks).year; }

int DateTime::Month() const { return ToCivil(_ticks).month; }

int DateTime::Day() const { return ToCivil(_ticks).day; }

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return DateTime(AddUnits(_ticks, milliseconds, TicksPerMillisecond), _kind);
}

DateTime DateTime::AddDays(double days) const { return DateTime(AddUnits(_ticks, days, TicksPerDay), _kind); }

std::string DateTime::ToString() const {
    const CivilDate date = ToCivil(_ticks);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, Hour(),
                  Minute(), Second());
    return buffer;
}

std::string DateTime::ToIsoString() const {
    const CivilDate date = ToCivil(_ticks);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", date.year, date.month, date.day,
                  Hour(), Minute(), Second(), static_cast<long long>(_ticks % TicksPerSecond));
    std::string result = buffer;
    if (_kind == DateTimeKind::Utc) {
        result += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        const long offset = LocalOffsetMinutes(*this);
        // The sign is written apart and the parts come from the absolute value, so -210 minutes
        // gives "-03:30" and not a sign in both parts. The buffer can be reused because result
        // already holds its text.
        std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 60,
                      std::labs(offset) % 60);
        result += buffer;
    }
    return result;
}

}  // namespace Engine
