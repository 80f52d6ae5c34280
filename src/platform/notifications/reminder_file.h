#pragma once
// The reminders' file, notifications.json, to and from its bytes:
//
//   {"nextId": 3, "scheduled": [{"id": 2, "channel": "...", "title": "...", "text": "...",
//     "smallIcon": "...", "largeIcon": "...", "fireTime": 1798972800, "showTimestamp": true}]}
//
// fireTime is whole seconds since 1970 (UTC). Ids and nextId run from 1 to 2147483647, ids differ
// from each other, and a fire time must fit the clock (about 292 years either side of 1970): a file
// with anything else, or anything missing or of the wrong kind, is damaged as a whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notifications/notification_center.h"

namespace platform::notifications {

struct ReminderFile {
  int nextId = 1;  // where the search for the next free id starts
  std::vector<Scheduled> items;
};

struct ReminderFileRead {
  std::optional<ReminderFile> file;  // empty when the bytes are damaged
  std::string error;                 // what is wrong, naming the entry and field
};

// Never throws, whatever the bytes.
ReminderFileRead ParseReminderFile(std::string_view bytes);
std::string FormatReminderFile(const ReminderFile& file);

}  // namespace platform::notifications
