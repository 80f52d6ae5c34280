// Reminder notifications across launches, with and without status reports.
#include <fstream>

#include "ads_fixture.h"

namespace ads_testing {
namespace {

namespace note = platform::notifications;

class Reminders : public AdsFixture {
 protected:
  std::vector<note::Scheduled> pending() { return note::NotificationCenter::Default().all(); }
};

TEST_F(Reminders, WithStatusesOneReminderIsLeftEachLaunch) {
  const auto before = note::Clock::now();
  launch({{"PromotionServer", ""}});
  auto left = pending();
  ASSERT_EQ(left.size(), 1u);
  const note::Notification& n = left[0].notification;
  EXPECT_EQ(n.title, "h4");
  EXPECT_EQ(n.text, "t4");
  EXPECT_EQ(left[0].channel, "example_channel_id");
  EXPECT_EQ(n.smallIcon, "icon_1");
  EXPECT_EQ(n.largeIcon, "icon_2");
  EXPECT_TRUE(n.showTimestamp);
  // Kept to the second: 28 days after the launch.
  const auto due = std::chrono::duration_cast<std::chrono::seconds>(n.fireTime - before).count();
  EXPECT_NEAR(static_cast<double>(due), 28.0 * 86400, 5);
  auto& center = note::NotificationCenter::Default();
  EXPECT_EQ(center.channelRegistrations(), 4);
  ASSERT_EQ(center.channels().size(), 1u);
  EXPECT_EQ(center.channels()[0].name, "Default Channel");
  EXPECT_EQ(center.channels()[0].description, "Generic Notifications");
  EXPECT_EQ(center.channels()[0].importance, note::Importance::High);

  relaunch({{"PromotionServer", ""}});
  EXPECT_EQ(pending().size(), 1u);
}

TEST_F(Reminders, WithoutStatusesEveryLaunchAddsFour) {
  const json noStatus = {{"PromotionServer", ""}, {"Simulation", {{"notificationStatus", false}}}};
  launch(noStatus);
  auto left = pending();
  ASSERT_EQ(left.size(), 4u);
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(left[k].notification.title, "h" + std::to_string(k + 1));
  relaunch(noStatus);
  EXPECT_EQ(pending().size(), 8u);
}

TEST_F(Reminders, ADisplayedReminderIsClearedAtTheNextLaunch) {
  {
    note::NotificationCenter past(dataDir_ / "notifications.json");
    note::Notification old;
    old.title = "old";
    old.fireTime = note::Clock::now() - std::chrono::hours(1);
    const int id = past.SendNotification(old, "example_channel_id");
    EXPECT_EQ(past.CheckScheduledNotificationStatus(id), note::Status::Delivered);
  }
  launch({{"PromotionServer", ""}});
  auto left = pending();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].notification.title, "h4");
}

TEST_F(Reminders, ADamagedFileIsSetAsideAndFewerTextsAreReported) {
  std::ofstream(dataDir_ / "notifications.json") << "{not json";
  launch({{"PromotionServer", ""}, {"NotificationHeading", {"a", "b"}}, {"NotificationTagline", {"x", "y", "z"}}});
  int setAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir_))
    setAside += entry.path().filename().string().rfind("notifications.json.damaged-", 0) == 0;
  EXPECT_EQ(setAside, 1);
  EXPECT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0].notification.title, "b");
  bool reported = false;
  for (auto& l : log.lines()) reported = reported || (l.level == engine::LogLevel::Error && l.text.find("reminder") != std::string::npos);
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace ads_testing
