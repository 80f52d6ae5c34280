// The reminders' file as the game finds it at launch: a value outside its range (an id past the
// largest int, a fire time the clock cannot hold, a number written as 1e30) is damage like any
// other: the file is moved aside whole and the launch schedules afresh. Ids never overflow, even
// when the file's next id is the largest int.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/notifications/reminder_file.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
namespace note = platform::notifications;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A file as the game writes it, with one reminder whose id and fire time are given as raw JSON text.
std::string ReminderFile(const std::string& nextId, const std::string& id, const std::string& fireTime) {
  return "{\"nextId\": " + nextId + ", \"scheduled\": [{\"id\": " + id +
         ", \"channel\": \"example_channel_id\", \"title\": \"t\", \"text\": \"x\", \"smallIcon\": \"icon_1\", "
         "\"largeIcon\": \"icon_2\", \"fireTime\": " +
         fireTime + ", \"showTimestamp\": true}]}\n";
}

struct Case {
  const char* name;
  std::string file;
  const char* damage;  // what the error line names; nullptr: the file is sound
};

class ReminderFileAtLaunch : public ::testing::Test {
 protected:
  ReminderFileAtLaunch() { fs::create_directories(home_); }
  ~ReminderFileAtLaunch() override { fs::remove_all(root_); }

  const fs::path root_ = fs::path(testing::TempDir()) / ("reminder_file_" + std::to_string(getpid()));
  const fs::path home_ = root_ / "home";
};

TEST_F(ReminderFileAtLaunch, OutOfRangeValuesAreDamageAndIdsNeverOverflow) {
  const std::string now = "1798970000";
  const std::vector<Case> cases = {
      {"next id past the largest int", ReminderFile("2147483648", "1", now), "nextId is 2147483648, out of range"},
      {"next id far past any int", ReminderFile("18446744073709551615", "1", now), "nextId"},
      {"next id written as 1e30", ReminderFile("1e30", "1", now), "nextId is 1e+30, not a whole number"},
      {"next id written as 5.0", ReminderFile("5.0", "1", now), "nextId is 5.0, not a whole number"},
      {"next id zero", ReminderFile("0", "1", now), "nextId is 0, out of range"},
      {"next id below zero", ReminderFile("-3", "1", now), "nextId is -3, out of range"},
      {"next id too large for a double", ReminderFile("1e400", "1", now), "number overflow"},
      {"id past the largest int", ReminderFile("2", "2147483648", now), "scheduled[0].id"},
      {"id below zero", ReminderFile("2", "-2147483649", now), "scheduled[0].id"},
      {"fire time of 1e11 seconds", ReminderFile("2", "1", "100000000000"), "scheduled[0].fireTime is 100000000000"},
      {"fire time 1e11 before 1970", ReminderFile("2", "1", "-100000000000"), "scheduled[0].fireTime"},
      {"fire time written as 1e11", ReminderFile("2", "1", "1e11"), "scheduled[0].fireTime is 100000000000.0"},
      {"fire time past int64", ReminderFile("2", "1", "9223372036854775808"), "scheduled[0].fireTime"},
      {"two reminders with one id",
       R"({"nextId": 3, "scheduled": [{"id": 1, "channel": "c", "title": "a", "text": "a", "fireTime": 1},
                                       {"id": 1, "channel": "c", "title": "b", "text": "b", "fireTime": 2}]})",
       "scheduled[1].id 1 is taken"},
      {"the largest int as the next id", ReminderFile("2147483647", "1", now), nullptr},
      {"the largest int as an id", ReminderFile("1", "2147483647", now), nullptr},
      {"the clock's last second", ReminderFile("2", "1", "9223372036"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = root_ / "saves";
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path file = data / "notifications.json";
    std::ofstream(file, std::ios::binary) << c.file;

    const auto r = testing_support::RunHeadless(
        KEL_HEADLESS_BIN, "frames 5\nprint scene\n", "--log --data-dir '" + data.string() + "'",
        "HOME='" + home_.string() + "' XDG_DATA_HOME='" + (home_ / "data").string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.errors;

    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().rfind("notifications.json.damaged-", 0) == 0) aside.push_back(e.path());
    if (c.damage) {
      ASSERT_EQ(aside.size(), 1u) << r.errors;
      EXPECT_EQ(Slurp(aside[0]), c.file) << "the damaged file is kept as it was";
      EXPECT_NE(r.errors.find("is damaged"), std::string::npos) << r.errors;
      EXPECT_NE(r.errors.find(c.damage), std::string::npos) << r.errors;
    } else {
      EXPECT_TRUE(aside.empty()) << r.errors;
      EXPECT_EQ(r.errors.find("notifications:"), std::string::npos) << r.errors;
    }

    // The launch left reminders the next launch can read, each with an id of its own in range.
    const auto left = note::ParseReminderFile(Slurp(file));
    ASSERT_TRUE(left.file) << left.error << "\n" << Slurp(file);
    EXPECT_FALSE(left.file->items.empty());
    std::set<int> ids;
    for (const note::Scheduled& s : left.file->items) {
      EXPECT_GE(s.id, 1);
      ids.insert(s.id);
    }
    EXPECT_EQ(ids.size(), left.file->items.size());
    EXPECT_GE(left.file->nextId, 1);
  }
}

}  // namespace
