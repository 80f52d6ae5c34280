// A crash leaves a note in the state folder and says where; the exit status stays the signal's.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Crashes the headless program on purpose through its debug verb, then checks the exit status, the
// error text and the note left in a state folder private to the test. A second test gives the verb
// bad arguments and expects an ordinary script failure with nothing written. The constant is
// settled at compile time from the compiler's sanitizer macros; when it is true the crash test is
// skipped.
constexpr bool kSanitizerOwnsSignals = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitizerOwnsSignals = true;
#else
constexpr bool kSanitizerOwnsSignals = false;
#endif
#else
constexpr bool kSanitizerOwnsSignals = false;
#endif

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CrashNote, EachWayOfDyingLeavesANoteAndKeepsItsSignal) {
  if (kSanitizerOwnsSignals) GTEST_SKIP() << "the sanitizer reports crashes itself";
  struct Case {
    const char* how;
    int signal;
    const char* says;
  } cases[] = {
      {"segv", SIGSEGV, "crashed: SIGSEGV"},
      {"abort", SIGABRT, "crashed: SIGABRT"},
      {"exception", SIGABRT, "crashed: uncaught exception: asked for by `debug crash exception`"},
  };
  for (const Case& c : cases) {
    const fs::path home = fs::path(testing::TempDir()) / ("crash_" + std::string(c.how) + std::to_string(getpid()));
    // Process numbers are reused, so a folder left by an earlier run could otherwise add a second
    // note to the count.
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path state = home / "deep" / "state";  // not there yet: the note makes its folder
    const std::string env = "HOME='" + home.string() + "' XDG_STATE_HOME='" + state.string() + "'";
    const auto r = testing_support::RunHeadless(
        KEL_HEADLESS_BIN, "frames 2\ndebug crash " + std::string(c.how) + "\nframes 1\n", "--memory-store", env);
    // Follows the shell's convention for death by signal: SIGSEGV is 11 on Linux, which gives 139,
    // and SIGABRT is 6, which gives 134.
    EXPECT_EQ(r.exitCode, 128 + c.signal) << c.how << ": " << r.errors;
    std::vector<fs::path> notes;
    // Iterating over a folder that does not exist throws; with this check a missing note shows up
    // as a count of 0 below.
    if (fs::exists(state / "kelvora"))
      for (const auto& e : fs::directory_iterator(state / "kelvora")) notes.push_back(e.path());
    ASSERT_EQ(notes.size(), 1u) << c.how << ": exactly one note (no second one from the abort)";
    EXPECT_EQ(notes[0].filename().string().rfind("crash-20", 0), 0u) << notes[0];
    EXPECT_NE(r.errors.find("a crash note is in " + notes[0].string()), std::string::npos) << r.errors;
    const std::string note = Read(notes[0]);
    EXPECT_NE(note.find(c.says), std::string::npos) << note;
    EXPECT_NE(note.find("\ntime: 20"), std::string::npos) << note;
    const size_t trace = note.find("backtrace:\n");
    ASSERT_NE(trace, std::string::npos) << note;
    // The search starts at the backtrace, so the program's name in an earlier part of the note
    // does not count.
    EXPECT_NE(note.find("kelvora-headless", trace), std::string::npos) << "frames of the program itself:\n" << note;
    fs::remove_all(home);
  }
}

TEST(CrashNote, TheVerbRefusesWhatItDoesNotKnow) {
  const fs::path home = fs::path(testing::TempDir()) / ("crash_usage" + std::to_string(getpid()));
  fs::create_directories(home);
  const auto r = testing_support::RunHeadless(KEL_HEADLESS_BIN, "debug crash gently\ndebug\n", "--memory-store",
                                              "HOME='" + home.string() + "' XDG_STATE_HOME='" + home.string() + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.errors.find("usage: debug crash segv|abort|exception"), std::string::npos) << r.errors;
  // The state folder is the home folder itself here, so even an empty subfolder made for a note
  // would be noticed.
  EXPECT_TRUE(fs::is_empty(home));
  fs::remove_all(home);
}

}  // namespace
