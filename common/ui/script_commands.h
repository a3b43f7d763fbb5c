// The commands the program registers for its test automation
// (ScriptHook::Add), one table per process (libQrvWindowState.so): a
// command a module adds is among those the automation library is handed.
#pragma once

#include "common/ui/script_hook.h"

namespace qrv {

__attribute__((visibility("default"))) ScriptHook::Commands& ScriptCommands();

}  // namespace qrv
