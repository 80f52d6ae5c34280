/*
 * Holds reminders as one value, the list plus the next id, which stored() loads on first need and
 * SendNotification and CancelAllNotifications edit in place. Each edit ends in changed(), which
 * passes the whole value to write() or, under an open Batch, leaves that to endBatch(). Nothing
 * here hands a reminder to the device: status is worked out from the fire time when asked.
 * Channels live in memory only and are not part of what is written.
 */
#include "platform/notifications/notification_center.h"

#include <climits>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_set>

#include "engine/core/clean_text.h"
#include "engine/core/log.h"
#include "platform/app/application.h"
#include "platform/files/atomic_write.h"
#include "platform/kvstore/set_aside.h"
#include "platform/notifications/reminder_file.h"

namespace platform::notifications {
namespace {

std::unique_ptr<NotificationCenter>& DefaultSlot() {
  static std::unique_ptr<NotificationCenter> center;
  return center;
}

}  // namespace

NotificationCenter::NotificationCenter(std::filesystem::path file, std::function<Clock::time_point()> now)
    : file_(std::move(file)), now_(now ? std::move(now) : [] { return Clock::now(); }) {}

NotificationCenter& NotificationCenter::Default() {
  auto& slot = DefaultSlot();
  if (!slot) slot = std::make_unique<NotificationCenter>(Application::dataFolder() / "notifications.json");
  return *slot;
}

// Destroys the service, so references from Default() and any Batch on it must be gone first. The
// next Default() builds a new one that reads the file again.
void NotificationCenter::ResetDefault() { DefaultSlot().reset(); }

void NotificationCenter::UseMemoryOnly() {
  DefaultSlot() = std::make_unique<NotificationCenter>(std::filesystem::path());
}

NotificationCenter::Stored NotificationCenter::read() const {
  if (file_.empty()) return memory_;
  Stored stored;
  std::error_code ec;
  // A missing file is a normal first run: no reminders, ids starting at 1.
  if (!std::filesystem::exists(file_, ec)) return stored;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ReminderFileRead parsed = ParseReminderFile(text.str());
  if (!parsed.file) {
    // Keep the damaged file for whoever wants to look at it, under a name no later damage takes
    // over, and start with no reminders.
    const auto aside = platform::kvstore_detail::SetAside(file_);
    engine::Log::Error(engine::CleanText(
        "notifications: " + file_.string() + " is damaged (" + parsed.error + "); " +
            (aside.moved_to ? "moved to " + aside.moved_to->string() : "could not move it aside: " + aside.error) +
            ", starting with no reminders",
        600));
    return Stored{};
  }
  stored.nextId = parsed.file->nextId;
  stored.items = std::move(parsed.file->items);
  return stored;
}

void NotificationCenter::write(const Stored& stored) const {
  if (file_.empty()) {
    memory_ = stored;
    return;
  }
  std::string error;
  // The whole list is written each time, so after a failure the change still stands in memory and
  // the next successful write carries it too.
  if (!platform::files::WriteFileAtomically(file_, FormatReminderFile({stored.nextId, stored.items}), &error))
    engine::Log::Error("notifications: reminders not saved, the previous ones are kept: " + engine::CleanText(error, 300));
}

void NotificationCenter::RegisterChannel(const Channel& channel) {
  // Counts repeat registrations as well, so it can exceed the number of channels.
  ++registrations_;
  for (Channel& c : channels_)
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  channels_.push_back(channel);
}

// Const queries may come here first and trigger the load, which is why stored_ is mutable.
NotificationCenter::Stored& NotificationCenter::stored() const {
  if (!stored_) stored_ = read();
  return *stored_;
}

void NotificationCenter::changed() {
  if (batchDepth_ > 0) {
    unwritten_ = true;
    return;
  }
  write(stored());
}

void NotificationCenter::endBatch() {
  // With two nested batches the inner close takes the depth from 2 to 1 and returns; the outer one
  // reaches 0 and writes, if anything changed.
  if (--batchDepth_ > 0 || !unwritten_) return;
  unwritten_ = false;
  write(stored());
}

int NotificationCenter::SendNotification(const Notification& notification, const std::string& channel) {
  Stored& s = stored();
  // Ids wrap round past the largest int rather than run out: an id only has to differ from the
  // ones still in the file, which are a handful (every launch cancels the earlier ones), so a free
  // one is always near. Refusing instead would end reminders on that device for good.
  std::unordered_set<int> taken;
  for (const Scheduled& item : s.items) taken.insert(item.id);
  const auto after = [](int n) { return n == INT_MAX ? 1 : n + 1; };
  // With nextId at INT_MAX and that id free, it is handed out and nextId becomes 1; if 1 is still
  // taken next time, the loop moves on to 2.
  int id = s.nextId;
  while (taken.contains(id)) id = after(id);
  s.nextId = after(id);
  s.items.push_back(Scheduled{id, channel, notification});
  changed();
  return id;
}

Status NotificationCenter::CheckScheduledNotificationStatus(int id) const {
  if (!reportsStatus_) return Status::Unavailable;
  for (const Scheduled& s : stored().items)
    if (s.id == id) return s.notification.fireTime > now_() ? Status::Scheduled : Status::Delivered;
  return Status::Unknown;
}

void NotificationCenter::CancelAllNotifications() {
  // nextId is kept, so a cancelled id is not handed out again right away and asking for it gives
  // Unknown.
  stored().items.clear();
  changed();
}

std::vector<Scheduled> NotificationCenter::all() const { return stored().items; }

}  // namespace platform::notifications
