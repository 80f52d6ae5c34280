// The reminders' file: damage is kept aside and never overwritten, a failed write keeps the old
// reminders, and the memory-only service touches no file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/log.h"
#include "platform/app/application.h"
#include "platform/notifications/notification_center.h"
#include "write_limit.h"

namespace {

namespace fs = std::filesystem;
namespace note = platform::notifications;

// The tests write the file by hand or through one center, then often build another center on the
// same path, so that what they check was read from disk and not remembered.
class NotificationFile : public ::testing::Test {
 protected:
  NotificationFile() {
    engine::SetLogEcho(false);
    fs::create_directories(dir_);
  }
  // Tests run in one process share the folder name, so each must leave nothing for the next to
  // find.
  ~NotificationFile() override { fs::remove_all(dir_); }

  static note::Notification reminder(const std::string& title) {
    note::Notification n;
    n.title = title;
    // A day ahead, so that the reminder can't fall due while the test runs.
    n.fireTime = note::Clock::now() + std::chrono::hours(24);
    return n;
  }
  // Searching with rfind from position 0 can match only at the start of the name, so this is a
  // prefix test.
  std::vector<fs::path> setAside() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("notifications.json.damaged-", 0) == 0) found.push_back(e.path());
    return found;
  }
  std::vector<fs::path> everything() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) found.push_back(e.path());
    return found;
  }

  const fs::path dir_ = fs::path(testing::TempDir()) / ("notes_" + std::to_string(getpid()));
  // Built from dir_, so it must stay declared after it.
  const fs::path file_ = dir_ / "notifications.json";
  engine::LogCapture log_;
};

TEST_F(NotificationFile, EachDamagedFileIsKeptAsideUnderItsOwnName) {
  // The first text doesn't parse; the second is valid JSON whose nextId has the wrong type. Both
  // must count as damage.
  for (const char* damage : {"{not json", "{\"nextId\": \"one\"}"}) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the center reads it.
    std::ofstream(file_) << damage;
    note::NotificationCenter center(file_);
    EXPECT_TRUE(center.all().empty());
  }
  const auto aside = setAside();
  // The two files are damaged in quick succession, so a name that repeated would leave only one
  // here.
  ASSERT_EQ(aside.size(), 2u);
  // Directory order is unspecified, so the contents are compared as a set.
  std::set<std::string> kept;
  for (const auto& p : aside) {
    std::ifstream in(p);
    kept.insert(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  EXPECT_EQ(kept, (std::set<std::string>{"{not json", "{\"nextId\": \"one\"}"}));
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines()[0].text.find("damaged"), std::string::npos);
}

// Past the largest int the ids start again from 1, stepping over every id still in the file.
TEST_F(NotificationFile, IdsWrapRoundToFreeOnesInsteadOfOverflowing) {
  std::ofstream(file_) << R"({"nextId": 2147483646, "scheduled": [
      {"id": 2147483647, "channel": "c", "title": "last", "text": "", "fireTime": 1},
      {"id": 1, "channel": "c", "title": "first", "text": "", "fireTime": 1}]})";
  note::NotificationCenter center(file_);
  std::vector<int> given;
  given.reserve(3);
  for (int i = 0; i < 3; ++i) given.push_back(center.SendNotification(reminder("new"), "example_channel_id"));
  // 2147483646 is free and is given first. 2147483647 is taken, so the count goes back to 1, which
  // is taken too, and then gives 2 and 3.
  EXPECT_EQ(given, (std::vector<int>{2147483646, 2, 3}));
  EXPECT_TRUE(setAside().empty());
  const auto reread = note::NotificationCenter(file_).all();
  // The two reminders from the file and the three new ones; a fire time long past doesn't drop the
  // old pair on loading.
  ASSERT_EQ(reread.size(), 5u);
  EXPECT_EQ(note::NotificationCenter(file_).SendNotification(reminder("next"), "example_channel_id"), 4);
}

TEST_F(NotificationFile, AFailedWriteKeepsTheOldRemindersAndSaysSoOnce) {
  note::NotificationCenter center(file_);
  center.SendNotification(reminder("kept"), "example_channel_id");
  // Drops whatever was logged so far, so that the count below covers only the failed write.
  log_.clear();
  {
    // The disk fills up: no write may grow a file past a few bytes.
    write_limit::FileSizeLimit full(16);
    // The limit covers this call alone; the old one is back before the file is read again.
    center.SendNotification(reminder("lost"), "example_channel_id");
  }
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(log_.lines()[0].text.find("kept"), std::string::npos) << log_.lines()[0].text;
  // A new center shows what the disk holds, whatever the first one keeps in memory.
  const auto left = note::NotificationCenter(file_).all();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].notification.title, "kept");
  EXPECT_EQ(everything(), std::vector<fs::path>{file_});  // no temporary file left behind
}

TEST_F(NotificationFile, TheMemoryOnlyServiceTouchesNoFile) {
  // Points the data folder at the watched one, so that a file made there by the default service
  // would show up in everything().
  platform::Application::setDataFolder(dir_);
  note::NotificationCenter::UseMemoryOnly();
  auto& center = note::NotificationCenter::Default();
  const int id = center.SendNotification(reminder("here"), "example_channel_id");
  EXPECT_EQ(center.CheckScheduledNotificationStatus(id), note::Status::Scheduled);
  ASSERT_EQ(center.all().size(), 1u);
  center.CancelAllNotifications();
  EXPECT_TRUE(center.all().empty());
  EXPECT_TRUE(everything().empty());
  // The default center is shared by the whole process; without this, later users would get the
  // memory-only one.
  note::NotificationCenter::ResetDefault();
}

}  // namespace
