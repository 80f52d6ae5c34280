#include "app/headless/headless_verbs.h"

#include "app/headless/script_runner.h"

namespace app {

void AddHeadlessVerbs(ScriptRunner& runner) {
  (void)runner;
}

}  // namespace app
