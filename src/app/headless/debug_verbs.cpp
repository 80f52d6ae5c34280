#include "app/headless/debug_verbs.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "app/headless/script_runner.h"

namespace app {
namespace {

[[noreturn]] void ThrowOut() { throw std::runtime_error("asked for by `debug crash exception`"); }

// An exception leaving a function that promised none ends the program as an uncaught one does.
void NothingEscapes(void (*f)()) noexcept { f(); }

}  // namespace

void AddDebugVerbs(ScriptRunner& runner) {
  const char* usage = "debug crash segv|abort|exception";
  runner.addVerb("debug", usage, [usage](ScriptRunner&, const ScriptRunner::Args& a) {
    ScriptRunner::expectCount(a, 2, usage);
    if (a[0] != "crash") throw ScriptError{std::string("usage: ") + usage};
    if (a[1] == "segv") {
      std::raise(SIGSEGV);
    } else if (a[1] == "abort") {
      std::abort();
    } else if (a[1] == "exception") {
      void (*volatile thrower)() = ThrowOut;  // kept out of the compiler's sight
      NothingEscapes(thrower);
    } else {
      throw ScriptError{std::string("usage: ") + usage};
    }
  });
}

}  // namespace app
