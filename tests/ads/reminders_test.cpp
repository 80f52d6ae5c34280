// Reminder notifications across launches, with and without status reports.
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>

#include "ads_fixture.h"

namespace ads_testing {
namespace {

namespace note = platform::notifications;

// Launches the game and checks which reminders the notification center holds afterwards, in memory
// and in notifications.json. Each launch schedules four. When statuses can be read, each new
// reminder takes the place of the one before it and the last is left; without them they pile up.
// FileWatch counts how often a launch opens and replaces the file.
class Reminders : public AdsFixture {
 protected:
  std::vector<note::Scheduled> pending() { return note::NotificationCenter::Default().all(); }
};

TEST_F(Reminders, WithStatusesOneReminderIsLeftEachLaunch) {
  // Taken before the launch, so the measured delay includes the start-up time, which the 5 s
  // tolerance absorbs along with the rounding to seconds.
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
  // All four reminders register the channel, but under one id, so a single channel is listed.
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
  // Nothing was cancelled: four from the first launch and four from the second.
  EXPECT_EQ(pending().size(), 8u);
}

TEST_F(Reminders, ADisplayedReminderIsClearedAtTheNextLaunch) {
  {
    // Writes the file as an earlier run would. The inner scope ends this center before the launch
    // reads the same file.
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

// What happened to notifications.json while watched: opened (to read it) and renamed into place
// (written whole).
class FileWatch {
 public:
  // Non-blocking, so read() returns -1 once the queue is empty and the loop in take() ends.
  explicit FileWatch(const std::filesystem::path& dir) : fd_(inotify_init1(IN_NONBLOCK)) {
    // The folder is watched, not the file, because a rename puts a new file under the name and a
    // watch on the old one would miss it.
    if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_OPEN | IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~FileWatch() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // Events on the file since the last call: {opened, written}.
  std::pair<int, int> take(const std::string& name) {
    int opened = 0, written = 0;
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
      for (char* p = buffer; p < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        // Events on the folder itself carry no name and have len 0.
        if (e->len > 0 && name == e->name) {
          if (e->mask & IN_OPEN) ++opened;
          if (e->mask & IN_MOVED_TO) ++written;
        }
        // Records vary in length: len counts the name with its padding, so header plus len leads
        // to the next one.
        p += sizeof(inotify_event) + e->len;
      }
    return {opened, written};
  }

 private:
  int fd_;
};

TEST_F(Reminders, ALaunchReadsTheFileOnceAndWritesItOnce) {
  for (const bool statuses : {true, false}) {
    const json overrides = {{"PromotionServer", ""}, {"Simulation", {{"notificationStatus", statuses}}}};
    relaunch(overrides);  // leaves a file for the next launch to read
    // Created between the two launches so that it sees the second alone.
    FileWatch watch(dataDir_);
    ASSERT_TRUE(watch.ok());
    relaunch(overrides);
    // Has to come before the size check below, which opens the file again.
    const auto [opened, written] = watch.take("notifications.json");
    EXPECT_EQ(opened, 1) << (statuses ? "with" : "without") << " statuses";
    EXPECT_EQ(written, 1) << (statuses ? "with" : "without") << " statuses";
    // What the file holds is what the launch left in memory.
    EXPECT_EQ(note::NotificationCenter(dataDir_ / "notifications.json").all().size(), pending().size());
    std::filesystem::remove(dataDir_ / "notifications.json");
  }
}

TEST_F(Reminders, ADamagedFileIsSetAsideAndFewerTextsAreReported) {
  std::ofstream(dataDir_ / "notifications.json") << "{not json";
  // Two headings and three taglines give two reminders, so the last one left is "b", and "z" goes
  // unused.
  launch({{"PromotionServer", ""}, {"NotificationHeading", {"a", "b"}}, {"NotificationTagline", {"x", "y", "z"}}});
  int setAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir_))
    setAside += entry.path().filename().string().rfind("notifications.json.damaged-", 0) == 0;
  EXPECT_EQ(setAside, 1);
  EXPECT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0].notification.title, "b");
  bool reported = false;
  for (auto& l : log.lines())
    reported = reported || (l.level == engine::LogLevel::Error && l.text.find("reminder") != std::string::npos);
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace ads_testing
