#include "platform/notifications/reminder_file.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace platform::notifications {
namespace {

using json = nlohmann::json;

// The clock counts in units finer than seconds, so not every whole second of int64 fits it.
constexpr int64_t kLatestSecond = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count();
constexpr int64_t kEarliestSecond = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::min()).count();

int64_t ToSeconds(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A failure to read, naming where in the file it is.
struct Damage {
  std::string what;
};

std::string Shown(const json& value) {
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

const json& Field(const json& object, const char* name, const std::string& where) {
  const auto it = object.find(name);
  if (it == object.end()) throw Damage{where + name + " is missing"};
  return *it;
}

// A whole number from `min` to `max`. Written as a fraction or an exponent ("5.0", "1e30") it is
// not one, even when its value is whole: the file never holds them so.
int64_t WholeNumber(const json& value, int64_t min, int64_t max, const std::string& field) {
  if (!value.is_number_integer()) throw Damage{field + " is " + Shown(value) + ", not a whole number"};
  // Above int64's range the number is kept unsigned; such a value is out of any range here.
  const bool fits = !value.is_number_unsigned() || value.get<uint64_t>() <= static_cast<uint64_t>(max);
  const int64_t n = fits ? value.get<int64_t>() : 0;
  if (!fits || n < min || n > max) {
    throw Damage{field + " is " + Shown(value) + ", out of range (" + std::to_string(min) + " to " +
                 std::to_string(max) + ")"};
  }
  return n;
}

std::string Text(const json& value, const std::string& field) {
  if (!value.is_string()) throw Damage{field + " is " + Shown(value) + ", not a text"};
  return value.get<std::string>();
}

std::string OptionalText(const json& object, const char* name, const std::string& where) {
  const auto it = object.find(name);
  return it == object.end() ? std::string() : Text(*it, where + name);
}

bool OptionalFlag(const json& object, const char* name, const std::string& where) {
  const auto it = object.find(name);
  if (it == object.end()) return false;
  if (!it->is_boolean()) throw Damage{where + name + " is " + Shown(*it) + ", not true or false"};
  return it->get<bool>();
}

Scheduled ReadItem(const json& item, const std::string& where) {
  if (!item.is_object()) throw Damage{where.substr(0, where.size() - 1) + " is not an object"};
  Scheduled s;
  s.id = static_cast<int>(WholeNumber(Field(item, "id", where), 1, INT_MAX, where + "id"));
  s.channel = Text(Field(item, "channel", where), where + "channel");
  s.notification.title = Text(Field(item, "title", where), where + "title");
  s.notification.text = Text(Field(item, "text", where), where + "text");
  s.notification.smallIcon = OptionalText(item, "smallIcon", where);
  s.notification.largeIcon = OptionalText(item, "largeIcon", where);
  const int64_t seconds =
      WholeNumber(Field(item, "fireTime", where), kEarliestSecond, kLatestSecond, where + "fireTime");
  s.notification.fireTime = Clock::time_point(std::chrono::seconds(seconds));
  s.notification.showTimestamp = OptionalFlag(item, "showTimestamp", where);
  return s;
}

ReminderFile Read(std::string_view bytes) {
  json doc;
  try {
    doc = json::parse(bytes.begin(), bytes.end());
  } catch (const json::exception& e) {
    // parse_error, and out_of_range for a number no double can hold (1e400).
    throw Damage{e.what()};
  }
  if (!doc.is_object()) throw Damage{"the file is not a JSON object"};
  ReminderFile file;
  file.nextId = static_cast<int>(WholeNumber(Field(doc, "nextId", ""), 1, INT_MAX, "nextId"));
  const json& scheduled = Field(doc, "scheduled", "");
  if (!scheduled.is_array()) throw Damage{"scheduled is " + Shown(scheduled) + ", not a list"};
  std::set<int> ids;
  for (size_t i = 0; i < scheduled.size(); ++i) {
    const std::string where = "scheduled[" + std::to_string(i) + "].";
    Scheduled s = ReadItem(scheduled[i], where);
    if (!ids.insert(s.id).second)
      throw Damage{where + "id " + std::to_string(s.id) + " is taken by an earlier reminder"};
    file.items.push_back(std::move(s));
  }
  return file;
}

}  // namespace

ReminderFileRead ParseReminderFile(std::string_view bytes) {
  ReminderFileRead result;
  try {
    result.file = Read(bytes);
  } catch (const Damage& damage) {
    result.error = damage.what;
  } catch (const std::exception& e) {
    // Only allocation can get here; still a file this run cannot take.
    result.error = e.what();
  }
  return result;
}

std::string FormatReminderFile(const ReminderFile& file) {
  json items = json::array();
  for (const Scheduled& s : file.items) {
    const Notification& n = s.notification;
    items.push_back({{"id", s.id},
                     {"channel", s.channel},
                     {"title", n.title},
                     {"text", n.text},
                     {"smallIcon", n.smallIcon},
                     {"largeIcon", n.largeIcon},
                     {"fireTime", ToSeconds(n.fireTime)},
                     {"showTimestamp", n.showTimestamp}});
  }
  const json doc = {{"nextId", file.nextId}, {"scheduled", items}};
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace platform::notifications
