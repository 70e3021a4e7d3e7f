/*
 * Checks the calendar arithmetic, text forms, range limits and ordering of DateTime. Most
 * expectations go through ToString or ToIsoString, while tick counts are compared where text would
 * hide a difference. The offset test changes the process-wide TZ variable, so it works through a
 * scope guard that puts the old zone back.
 */
#include "engine/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/errors.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

TEST(DateTimeTest, ComponentsAndTextOfAConstructedTime) {
    const DateTime time(2024, 3, 5, 7, 8, 9, 123);
    EXPECT_EQ(time.Year(), 2024);
    EXPECT_EQ(time.Month(), 3);
    EXPECT_EQ(time.Day(), 5);
    EXPECT_EQ(time.Hour(), 7);
    EXPECT_EQ(time.Minute(), 8);
    EXPECT_EQ(time.Second(), 9);
    EXPECT_EQ(time.Millisecond(), 123);
    EXPECT_EQ(time.ToString(), "2024-03-05 07:08:09");
    // A tick is 100 ns, so the fraction has seven digits: 123 ms is 1,230,000 ticks. A time of no
    // stated kind gets no suffix, while a Utc one ends in Z.
    EXPECT_EQ(time.ToIsoString(), "2024-03-05T07:08:09.1230000");
    EXPECT_EQ(DateTime(1999, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc).ToIsoString(), "1999-12-31T23:59:59.0000000Z");
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks).ToIsoString(), "9999-12-31T23:59:59.9999999");
    // 719,162 days from 0001-01-01 times 864,000,000,000 ticks a day.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
}

TEST(DateTimeTest, AddingCrossesMonthsYearsAndLeapDays) {
    // 2000 is a leap year because 400 divides it; 1900 is not, as 100 divides it but 400 does not.
    // The last row lands on 23:59:59.999, and ToString cuts the fraction instead of rounding it.
    const std::pair<DateTime, const char*> cases[] = {
        {DateTime(2020, 2, 28).AddDays(1), "2020-02-29 00:00:00"},
        {DateTime(2019, 2, 28).AddDays(1), "2019-03-01 00:00:00"},
        {DateTime(2000, 2, 28).AddDays(1), "2000-02-29 00:00:00"},
        {DateTime(1900, 2, 28).AddDays(1), "1900-03-01 00:00:00"},
        {DateTime(2023, 12, 31, 23, 59, 59).AddMilliseconds(1000), "2024-01-01 00:00:00"},
        {DateTime(2024, 3, 1).AddDays(-1), "2024-02-29 00:00:00"},
        {DateTime(2024, 1, 1).AddDays(0.5), "2024-01-01 12:00:00"},
        {DateTime(2024, 1, 1).AddMilliseconds(-1), "2023-12-31 23:59:59"},
    };
    for (const auto& [time, expected] : cases) EXPECT_EQ(time.ToString(), expected);
    // Fractions of a millisecond survive: 1.5 ms is 15,000 ticks.
    EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(1.5).Ticks() - DateTime(2024, 1, 1).Ticks(), 15'000);
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local).AddDays(3).Kind(), DateTimeKind::Local);
}

TEST(DateTimeTest, RejectsTimesOutsideTheCalendar) {
    EXPECT_THROW(DateTime(2019, 2, 29), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 13, 1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(0, 1, 1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), Engine::ArgumentOutOfRangeError);
    // The limits hold for results of arithmetic as well as for constructor arguments: one step
    // before tick 0 or past the end of year 9999 throws.
    EXPECT_THROW(DateTime().AddMilliseconds(-1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::FromTicks(-1), Engine::ArgumentOutOfRangeError);
}

// Sets the process's time zone for its own lifetime.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _saved = old;
        // The old value is copied before this call because setenv may invalidate the pointer that
        // getenv returned.
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (_saved) setenv("TZ", _saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set, so the destructor can tell that from a TZ set to an empty text.
    std::optional<std::string> _saved;
};

TEST(DateTimeTest, LocalTimesShowTheirOffset) {
    // POSIX zone strings count westward, so -3:30 means 3:30 ahead of UTC.
    const ScopedTimeZone zone("<+0330>-3:30");
    EXPECT_EQ(DateTime(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Local).ToIsoString(), "2024-03-05T07:08:09.0000000+03:30");
    // Nested guards unwind in reverse: this one restores the +03:30 zone, then the outer one
    // restores the original.
    const ScopedTimeZone west("<-05>5");
    EXPECT_EQ(DateTime(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Local).ToIsoString(), "2024-03-05T07:08:09.0000000-05:00");
}

TEST(DateTimeTest, ComparesByTicksAndReadsTheClockAsUtc) {
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 0, 0, 1));
    // Kind takes no part in equality.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 1));

    const auto before = std::chrono::system_clock::now();
    const DateTime now = DateTime::UtcNow();
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    const auto millis = [](auto point) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch()).count();
    };
    const DateTime epoch(1970, 1, 1);
    EXPECT_GE(now, epoch.AddMilliseconds(static_cast<double>(millis(before))));
    // Casting to milliseconds cuts the fraction, so one is added to keep the upper bound at or
    // above the clock reading.
    EXPECT_LE(now, epoch.AddMilliseconds(static_cast<double>(millis(after) + 1)));
}

}  // namespace
