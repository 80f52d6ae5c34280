/*
 * Does calendar arithmetic on local clock readings by counting them as plain seconds, as if each
 * were UTC, so no time-zone rule enters. Differences and shifts go through that count and back,
 * and text is read in stages: shape, digits, then calendar. The current moment comes from the
 * installed clock if there is one, otherwise from the system.
 */
#include "platform/app/local_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

// An empty function means the device clock. Being a local static, it is built on first use,
// whichever file asks first.
std::function<LocalDateTime()>& InstalledClock() {
  static std::function<LocalDateTime()> clock;
  return clock;
}

std::chrono::sys_seconds ToSeconds(const LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days days{year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)}};
  // sys_days counts from 1970-01-01, so 1970-01-02T00:00:01 becomes 86400 + 1 = 86401.
  return days + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

LocalDateTime FromSeconds(std::chrono::sys_seconds s) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps moments before 1970 right: -1 gives day -1 with 86399
  // seconds left, which is 1969-12-31T23:59:59.
  const sys_days days = floor<std::chrono::days>(s);
  const year_month_day ymd{days};
  const hh_mm_ss<seconds> tod{s - days};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(tod.hours().count()),
          static_cast<int>(tod.minutes().count()),
          static_cast<int>(tod.seconds().count())};
}

bool IsDigits(const std::string& s, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

int Number(const std::string& s, size_t from, size_t count) { return std::stoi(s.substr(from, count)); }

}  // namespace

std::string FormatLocalDateTime(const LocalDateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

std::optional<LocalDateTime> ParseLocalDateTime(const std::string& text) {
  // Strict on purpose: a text written in some other form must not be half-read into a wrong
  // moment, it must read as "no date" so the caller can skip this launch.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // Number depends on this check: std::stoi accepts a leading sign or blank and throws when it
  // finds no digits.
  if (!IsDigits(text, 0, 4) || !IsDigits(text, 5, 2) || !IsDigits(text, 8, 2) || !IsDigits(text, 11, 2) ||
      !IsDigits(text, 14, 2) || !IsDigits(text, 17, 2))
    return std::nullopt;
  LocalDateTime t{Number(text, 0, 4),  Number(text, 5, 2),  Number(text, 8, 2),
                  Number(text, 11, 2), Number(text, 14, 2), Number(text, 17, 2)};
  using namespace std::chrono;
  const year_month_day ymd{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
  // ok() knows month lengths and leap years, so 2026-02-29 is refused and 2028-02-29 passes.
  // Digits alone cannot give a negative, so only upper bounds are tested.
  if (!ymd.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return (ToSeconds(to) - ToSeconds(from)).count();
}

LocalDateTime AddSeconds(const LocalDateTime& t, int64_t seconds) {
  return FromSeconds(ToSeconds(t) + std::chrono::seconds{seconds});
}

LocalDateTime LocalNow() {
  if (InstalledClock()) return InstalledClock()();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};  // a leap second would not read back
}

void SetLocalClock(std::function<LocalDateTime()> clock) { InstalledClock() = std::move(clock); }

}  // namespace platform
