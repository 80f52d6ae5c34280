// The callbacks that arrive off the main thread (initialisation complete, app-state changes)
// and the debug-log listeners changed from any thread. Run under ThreadSanitizer (KEL_SANITIZE=thread)
// with `ctest -L threads`.
#include <atomic>
#include <thread>

#include "ads_fixture.h"

namespace ads_testing {
namespace {

using platform::Application::Focus;

class OffThread : public AdsFixture {};

TEST_F(OffThread, InitialisationAndAppStateReachTheMainThreadInOrder) {
  launchAnswered("Yes", {{"AllowCP", "No"}, {"useBrenvoAds", "No"}});
  EXPECT_EQ(log.count("Initialization complete."), 2);
  ASSERT_TRUE(settle([&] { return ads()->appOpenAd != nullptr; }));
  for (int i = 0; i < 20; ++i) {
    platform::Application::notifyFocus(i % 2 ? Focus::Foreground : Focus::Background);
    frames(1);
    network().close();
  }
  frames(2);
  EXPECT_EQ(log.count("App State is Background"), 10);
  EXPECT_EQ(log.count("App State is Foreground"), 10);
  EXPECT_EQ(log.count("App Open ad opened."), 1);
}

TEST_F(OffThread, AppStateChangesRaisedWhileTheGameRuns) {
  launch({{"PromotionServer", ""}});
  std::atomic<bool> stop{false};
  std::atomic<int> heard{0};
  // Subscribed and raised from the network's own threads while the main thread runs frames.
  const int sub = pads::AppStateWatch::Subscribe([&](pads::AppState) { heard.fetch_add(1); });
  for (int i = 0; i < 30; ++i) {
    network().appStateChanged(pads::AppState::Background);
    frames(1);
  }
  network().joinThreads();
  pads::AppStateWatch::Unsubscribe(sub);
  EXPECT_EQ(heard.load(), 30);
  frames(1);
  EXPECT_EQ(log.count("App State is Background"), 30);
  stop = true;
}

TEST_F(OffThread, DebugListenersAddedAndRemovedFromManyThreads) {
  std::atomic<int> calls{0};
  std::vector<std::thread> threads;
  threads.reserve(8);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        const int id = game::AdController::AddDebugListener([&](const std::string&) { calls.fetch_add(1); });
        game::AdController::RemoveDebugListener(id);
      }
    });
  for (auto& t : threads) t.join();
  const int id = game::AdController::AddDebugListener([&](const std::string&) { calls.fetch_add(1); });
  calls = 0;
  game::AdController::DebugLog("line");
  EXPECT_EQ(calls.load(), 1);  // every other listener was removed
  game::AdController::RemoveDebugListener(id);
}

}  // namespace
}  // namespace ads_testing
