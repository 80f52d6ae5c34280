/*
 * Checks that local date and time values survive being written as text and read back, that near
 * misses of that text are refused, and that second arithmetic follows the calendar. No clock is
 * read, so results do not depend on the day of the run.
 */
#include <gtest/gtest.h>

#include "platform/app/local_time.h"

namespace {

using platform::LocalDateTime;
using platform::ParseLocalDateTime;

TEST(LocalTime, TheStoredFormReadsBackToTheSameMoment) {
  for (const LocalDateTime t : {LocalDateTime{2026, 3, 14, 9, 26, 53}, LocalDateTime{2024, 2, 29, 23, 59, 59},
                                LocalDateTime{1999, 12, 31, 0, 0, 0}}) {
    const std::string text = platform::FormatLocalDateTime(t);
    ASSERT_EQ(text.size(), 19u) << text;
    EXPECT_EQ(ParseLocalDateTime(text), t) << text;
  }
  EXPECT_EQ(platform::FormatLocalDateTime({2026, 3, 4, 5, 6, 7}), "2026-03-04T05:06:07");
}

TEST(LocalTime, AnythingButTheExactFormIsNoDate) {
  // Several of these are also 19 characters long, such as the ones with a leading plus or a
  // trailing space, so a length check alone would let them through. 2025-02-29 fails because 2025
  // is no leap year.
  for (const char* text : {"", "2026-03-14", "2026-03-14 09:26:53", "2026-03-14T09:26:53Z", "2026-3-14T09:26:53",
                           "2026-02-30T10:00:00", "2025-02-29T10:00:00", "2026-13-01T10:00:00", "2026-03-14T24:00:00",
                           "2026-03-14T09:60:00", "2026-03-14T09:26:60", "3/14/2026 9:26:53 AM", "14.03.2026 09:26:53",
                           "+026-03-14T09:26:53", "2026-03-14T09:26:5 "})
    EXPECT_FALSE(ParseLocalDateTime(text).has_value()) << '"' << text << '"';
}

TEST(LocalTime, ElapsedTimeCrossesDaysMonthsAndLeapDays) {
  const LocalDateTime newYearsEve{2023, 12, 31, 23, 59, 0};
  EXPECT_EQ(platform::SecondsBetween(newYearsEve, {2024, 1, 1, 0, 4, 0}), 5 * 60);
  // 2024 has a February 29, so noon on the 28th to noon on March 1 is two days, not one.
  EXPECT_EQ(platform::SecondsBetween({2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}), 2 * 86400);
  EXPECT_EQ(platform::SecondsBetween({2024, 3, 1, 12, 0, 0}, {2024, 2, 28, 12, 0, 0}), -2 * 86400);
  EXPECT_EQ(platform::AddSeconds(newYearsEve, 61), (LocalDateTime{2024, 1, 1, 0, 0, 1}));
  EXPECT_EQ(platform::AddSeconds({2024, 3, 1, 0, 0, 0}, -1), (LocalDateTime{2024, 2, 29, 23, 59, 59}));
}

}  // namespace
