#pragma once
// Local notifications: channels, scheduling, status and cancel-all. Scheduled reminders live in
// <data folder>/notifications.json, so what one launch schedules the next one finds; a reminder
// whose fire time has passed counts as delivered (on display) until it is cancelled.
//
// The service can be told that the device does not report statuses; every status query then
// answers Unavailable, as some devices do.
//
// The file is read once, on first use, and the reminders are kept in memory from then on; every
// change is written at once, unless a Batch is open, which writes the changes made under it once,
// when it closes.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::notifications {

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
enum class Status { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

struct Channel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  std::vector<long> vibrationPattern;
  int lockScreenVisibility = 0;
};

using Clock = std::chrono::system_clock;

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  Clock::time_point fireTime;
  bool showTimestamp = false;
};

struct Scheduled {
  int id = 0;
  std::string channel;
  Notification notification;
};

class NotificationCenter {
 public:
  // Reminders kept in `file`. The clock is the device's unless tests give their own.
  explicit NotificationCenter(std::filesystem::path file, std::function<Clock::time_point()> now = {});
  // The data folder's file: <data folder>/notifications.json.
  static NotificationCenter& Default();
  static void ResetDefault();
  // From now on the default service keeps its reminders in memory and touches no file (the
  // executables' --memory-store). An empty `file` does the same for one service.
  static void UseMemoryOnly();

  void setReportsStatus(bool reports) { reportsStatus_ = reports; }
  void RegisterChannel(const Channel& channel);
  // Schedules the notification; the identifier is unique within the file.
  int SendNotification(const Notification& notification, const std::string& channel);
  Status CheckScheduledNotificationStatus(int id) const;
  // Every scheduled and every displayed notification of the application.
  void CancelAllNotifications();

  std::vector<Scheduled> all() const;

  // Changes made while a batch is open reach the file once, when the last open batch closes.
  class Batch {
   public:
    explicit Batch(NotificationCenter& center) : center_(center) { ++center_.batchDepth_; }
    ~Batch() { center_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    NotificationCenter& center_;
  };
  std::vector<Channel> channels() const { return channels_; }
  int channelRegistrations() const { return registrations_; }

 private:
  struct Stored {
    int nextId = 1;
    std::vector<Scheduled> items;
  };
  Stored read() const;
  void write(const Stored& stored) const;
  // The reminders in memory, read from the file the first time.
  Stored& stored() const;
  // Writes what is in memory now, or when the open batch closes.
  void changed();
  void endBatch();

  std::filesystem::path file_;
  std::function<Clock::time_point()> now_;
  mutable Stored memory_;  // the reminders when there is no file
  bool reportsStatus_ = true;
  std::vector<Channel> channels_;
  int registrations_ = 0;
  mutable std::optional<Stored> stored_;
  int batchDepth_ = 0;
  bool unwritten_ = false;
};

}  // namespace platform::notifications
