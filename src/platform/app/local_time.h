#pragma once
// Local wall-clock date and time to the second, and its one stored text form. Moments kept as
// text in the saved keys use ISO 8601 ("2026-03-14T09:26:53"): it reads back the same whatever
// the player's regional format, unlike a culture-dependent form. Below the game's folders, so the
// screens and the ads share one clock (and one clock for tests to replace).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// "YYYY-MM-DDTHH:MM:SS".
std::string FormatLocalDateTime(const LocalDateTime& t);
// The exact form above with a real calendar date and time of day; anything else is nullopt.
std::optional<LocalDateTime> ParseLocalDateTime(const std::string& text);

// Wall-clock seconds from `from` to `to`, as the two clock faces differ (no time-zone or
// daylight-saving shift is applied: both are local times of the same device).
int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);
// `t` moved by `seconds` (may be negative) on the same wall clock.
LocalDateTime AddSeconds(const LocalDateTime& t, int64_t seconds);

// The device's current local date and time, or the clock installed for tests.
LocalDateTime LocalNow();
// Replaces the device clock (tests); an empty function restores it.
void SetLocalClock(std::function<LocalDateTime()> clock);

}  // namespace platform
