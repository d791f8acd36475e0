#pragma once
#include "app/command_line.h"

namespace tt {

// Runs the game as the command line asks; returns the exit status
// (0 fine, 2 bad start-up data or flags, 3 a failed script command).
int RunGame(const Options& options);

}  // namespace tt
