/*
 * Loads a one-object scene, runs one frame and reads the saved keys to see what the userdata
 * component wrote. One test sets no keys beforehand and expects a full set of starting values. The
 * other sets three first and expects no seeding at all.
 */
#include "support/game_fixture.h"

#include "shell/userdata.h"

namespace {

using platform::SavedKeys::GetFloat;
using platform::SavedKeys::GetInt;
using platform::SavedKeys::HasKey;

class Seeding : public testing_support::GameFixture {
 protected:
  void placeUserdata() {
    // A failed load returns from this helper only, so the calling test still goes on to its own
    // checks.
    ASSERT_TRUE(eng.LoadSceneText(R"({"objects": [{"name": "Data", "components": [{"type": "userdata"}]}]})", "s.json",
                                  "launch"));
    frames(1);
  }
};

TEST_F(Seeding, AFreshInstallHasEveryProgressKeyAndNothingElse) {
  placeUserdata();
  EXPECT_EQ(GetInt("settingsDone2254"), 45827);
  EXPECT_EQ(GetInt("level1"), 0);
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(GetInt("level" + std::to_string(n)), 1) << n;
  EXPECT_EQ(GetFloat("time1"), 180.0f);
  EXPECT_EQ(GetFloat("time2"), 140.0f);
  for (int n = 3; n <= 10; ++n) EXPECT_EQ(GetFloat("time" + std::to_string(n)), 180.0f) << n;
  for (int n = 1; n <= 10; ++n) {
    EXPECT_TRUE(HasKey("star" + std::to_string(n)));
    EXPECT_EQ(GetInt("star" + std::to_string(n)), 0);
  }
  for (const char* absent : {"selected", "leveltime", "RemoveAds", "PolicyAccepted", "NeverRate", "level11"})
    EXPECT_FALSE(HasKey(absent)) << absent;
}

TEST_F(Seeding, ALaterLaunchLeavesProgressAloneWhateverTheMarkerHolds) {
  // The marker is 1 here, not the 45827 of a fresh install, and still holds the seeding back.
  platform::SavedKeys::SetInt("settingsDone2254", 1);
  platform::SavedKeys::SetInt("level2", 0);
  platform::SavedKeys::SetInt("star1", 3);
  placeUserdata();
  EXPECT_EQ(GetInt("level2"), 0);
  EXPECT_EQ(GetInt("star1"), 3);
  // Keys that are missing are not filled in either.
  EXPECT_FALSE(HasKey("time1"));
}

}  // namespace
