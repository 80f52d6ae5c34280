// Reminder notifications, sent at every launch.
#include "ads/AdController.h"
#include "platform/notifications/notification_center.h"

namespace game {
namespace note = platform::notifications;

void AdController::NotificationCall(const std::string& Heading, const std::string& TagLine, int Duration) {
  note::NotificationCenter& center = note::NotificationCenter::Default();
  // Passed on before anything is sent, since the status query below depends on it.
  center.setReportsStatus(Simulation.notificationStatus);

  note::Channel channel;
  channel.id = "example_channel_id";
  channel.name = "Default Channel";
  channel.description = "Generic Notifications";
  channel.importance = note::Importance::High;
  // Registered ahead of sending, because the notification names this channel by its identifier.
  center.RegisterChannel(channel);

  note::Notification reminder;
  reminder.title = Heading;
  reminder.text = TagLine;
  reminder.smallIcon = "icon_1";
  reminder.largeIcon = "icon_2";
  // Counted in 24-hour days from this call: a Duration of 3 fires 72 hours from now.
  reminder.fireTime = note::Clock::now() + std::chrono::days(Duration);
  reminder.showTimestamp = true;

  const int id = center.SendNotification(reminder, "example_channel_id");
  // Cancelling removes the reminder just sent along with the older ones, hence the second send.
  // With any other status, earlier reminders are left alone.
  if (center.CheckScheduledNotificationStatus(id) == note::Status::Scheduled) {
    // Where statuses are known, each launch keeps one reminder: the last one sent.
    center.CancelAllNotifications();
    center.SendNotification(reminder, "example_channel_id");
  }
}

}  // namespace game
