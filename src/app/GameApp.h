#pragma once
#include "app/Options.h"

namespace App {

// Sets up the engine, loads the scene and plays it in a window or headless.
// Returns the process exit code.
int RunGame(const Options& options);

}  // namespace App
