/*
 * Holds reminders in memory and mirrors them to a JSON file, or to a plain member when the path is
 * empty. stored() loads the list on first use and hands out the cached copy; SendNotification and
 * CancelAllNotifications edit that copy and then call changed(), which writes it or leaves the
 * write to endBatch(). A file that cannot be parsed is moved aside and replaced by an empty list.
 * Registered channels stay in memory and are not part of the file.
 */
#include "platform/notifications/notification_center.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/clean_text.h"
#include "engine/core/log.h"
#include "platform/app/application.h"
#include "platform/files/atomic_write.h"
#include "platform/kvstore/set_aside.h"

namespace platform::notifications {
namespace {

using json = nlohmann::json;

// Whole seconds since the epoch, so a fraction is lost on saving: a fire time of 12.7 s is written
// as 12 and loads as 12.0.
int64_t ToSeconds(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
Clock::time_point FromSeconds(int64_t s) { return Clock::time_point(std::chrono::seconds(s)); }

json ToJson(const Scheduled& s) {
  const Notification& n = s.notification;
  return {{"id", s.id},           {"channel", s.channel},     {"title", n.title},
          {"text", n.text},       {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon},
          {"fireTime", ToSeconds(n.fireTime)}, {"showTimestamp", n.showTimestamp}};
}

// at() throws when its key is missing, while the icons and showTimestamp fall back to defaults. A
// throw ends up in read(), so one bad item makes the whole file count as damaged.
Scheduled FromJson(const json& j) {
  Scheduled s;
  s.id = j.at("id").get<int>();
  s.channel = j.at("channel").get<std::string>();
  s.notification.title = j.at("title").get<std::string>();
  s.notification.text = j.at("text").get<std::string>();
  s.notification.smallIcon = j.value("smallIcon", "");
  s.notification.largeIcon = j.value("largeIcon", "");
  s.notification.fireTime = FromSeconds(j.at("fireTime").get<int64_t>());
  s.notification.showTimestamp = j.value("showTimestamp", false);
  return s;
}

std::unique_ptr<NotificationCenter>& DefaultSlot() {
  static std::unique_ptr<NotificationCenter> center;
  return center;
}

}  // namespace

// An empty `now` is replaced by the system clock, so now_ can be called without a check.
NotificationCenter::NotificationCenter(std::filesystem::path file, std::function<Clock::time_point()> now)
    : file_(std::move(file)), now_(now ? std::move(now) : [] { return Clock::now(); }) {}

// Creates the service on first use. ResetDefault() and UseMemoryOnly() destroy the instance, so a
// reference taken earlier must not be used after either of them.
NotificationCenter& NotificationCenter::Default() {
  auto& slot = DefaultSlot();
  if (!slot) slot = std::make_unique<NotificationCenter>(Application::dataFolder() / "notifications.json");
  return *slot;
}

void NotificationCenter::ResetDefault() { DefaultSlot().reset(); }

void NotificationCenter::UseMemoryOnly() { DefaultSlot() = std::make_unique<NotificationCenter>(std::filesystem::path()); }

NotificationCenter::Stored NotificationCenter::read() const {
  if (file_.empty()) return memory_;
  Stored stored;
  std::error_code ec;
  // A file that does not exist is an ordinary first run: no reminders, and identifiers start at 1.
  if (!std::filesystem::exists(file_, ec)) return stored;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    const json j = json::parse(text.str());
    stored.nextId = j.at("nextId").get<int>();
    for (const json& item : j.at("scheduled")) stored.items.push_back(FromJson(item));
  } catch (const std::exception& e) {
    // Keep the damaged file for whoever wants to look at it, under a name no later damage takes
    // over, and start with no reminders.
    const auto aside = platform::kvstore_detail::SetAside(file_);
    engine::Log::Error(engine::CleanText("notifications: " + file_.string() + " is damaged (" + e.what() + "); " +
                                             (aside.moved_to ? "moved to " + aside.moved_to->string()
                                                            : "could not move it aside: " + aside.error) +
                                             ", starting with no reminders",
                                         600));
    // `stored` may already hold nextId and some of the items when a later one throws, so a fresh
    // value is returned instead.
    return Stored{};
  }
  return stored;
}

void NotificationCenter::write(const Stored& stored) const {
  if (file_.empty()) {
    memory_ = stored;
    return;
  }
  json items = json::array();
  for (const Scheduled& s : stored.items) items.push_back(ToJson(s));
  const json j = {{"nextId", stored.nextId}, {"scheduled", items}};
  std::string error;
  // Text that is not valid UTF-8 gets replacement characters, where the default handler would make
  // dump() throw. If the write fails, the change stays in memory, and the next write tries again
  // with the full list.
  if (!platform::files::WriteFileAtomically(file_, j.dump(2, ' ', false, json::error_handler_t::replace) + "\n", &error))
    engine::Log::Error("notifications: reminders not saved, the previous ones are kept: " + engine::CleanText(error, 300));
}

void NotificationCenter::RegisterChannel(const Channel& channel) {
  // Counts calls, not channels: registering the same id twice leaves one channel, with the later
  // settings, and a count of 2.
  ++registrations_;
  for (Channel& c : channels_)
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  channels_.push_back(channel);
}

// Const because queries load the list too; stored_ is mutable for that reason.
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

// Batches nest: closing an inner one takes the depth from 2 to 1 and writes nothing, and closing
// the outer one reaches 0 and writes, provided something changed.
void NotificationCenter::endBatch() {
  if (--batchDepth_ > 0 || !unwritten_) return;
  unwritten_ = false;
  write(stored());
}

int NotificationCenter::SendNotification(const Notification& notification, const std::string& channel) {
  Stored& s = stored();
  // The counter is saved with the list and survives CancelAllNotifications: after 1 and 2 are
  // cancelled, the next reminder gets 3.
  const int id = s.nextId++;
  s.items.push_back(Scheduled{id, channel, notification});
  changed();
  return id;
}

Status NotificationCenter::CheckScheduledNotificationStatus(int id) const {
  if (!reportsStatus_) return Status::Unavailable;
  // A fire time equal to the current time already counts as delivered. Cancelled reminders are
  // gone from the list and read as Unknown.
  for (const Scheduled& s : stored().items)
    if (s.id == id) return s.notification.fireTime > now_() ? Status::Scheduled : Status::Delivered;
  return Status::Unknown;
}

void NotificationCenter::CancelAllNotifications() {
  stored().items.clear();
  changed();
}

std::vector<Scheduled> NotificationCenter::all() const { return stored().items; }

}  // namespace platform::notifications
