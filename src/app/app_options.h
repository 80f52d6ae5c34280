#pragma once
// The options both executables take, each declared once: where saves live, the first scene, the
// random seed and the in-memory store.
#include "app/command_line.h"
#include "app/game_app.h"

namespace app {

void AddAppOptions(CommandLine& cli, AppOptions& options);

}  // namespace app
