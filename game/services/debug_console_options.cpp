#include "game/services/debug_console_options.h"

namespace Halvorn {

void DebugConsoleOptions::DoAccessSettings() {}

}  // namespace Halvorn
