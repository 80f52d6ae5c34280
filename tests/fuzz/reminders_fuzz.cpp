// The reminder file (notifications.json in the data folder), as another launch, another version or
// a damaged disk may leave it. Any content is read or set aside as damaged; afterwards scheduling,
// status and cancelling work and write a file that reads back.
#include <filesystem>

#include "engine/engine.h"
#include "harness.h"
#include "platform/notifications/notification_center.h"

namespace n = platform::notifications;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path folder = fuzz::ScratchDir() / "reminders";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file =
      fuzz::WriteScratch("reminders/notifications.json", std::string_view(reinterpret_cast<const char*>(data), size));
  // 2026-12-22, so that fire times either side of it come out of small numbers.
  const n::Clock::time_point now{std::chrono::seconds(1797897600)};
  n::NotificationCenter center(file, [now] { return now; });
  for (const n::Scheduled& s : center.all()) (void)center.CheckScheduledNotificationStatus(s.id);
  n::Notification later;
  later.title = "Come back";
  later.text = "Your house is waiting";
  later.fireTime = now + std::chrono::hours(24);
  const int id = center.SendNotification(later, "reminders");
  (void)center.CheckScheduledNotificationStatus(id);
  // What was just written is read by the next launch.
  n::NotificationCenter next(file, [now] { return now; });
  bool found = false;
  for (const n::Scheduled& s : next.all()) found = found || s.id == id;
  if (!found) __builtin_trap();  // the reminder just scheduled is lost
  next.CancelAllNotifications();
  return 0;
}
