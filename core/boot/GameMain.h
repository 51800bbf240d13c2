#pragma once
#include "core/boot/CommandLine.h"

namespace Tarvik {

// Sets the process up from the command line, runs frames until a limit or a quit, and
// answers the exit code.
int RunGame(const CommandLine& options);

} // namespace Tarvik
