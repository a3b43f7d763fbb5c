/*
 * Builds the command table on first use, so static initialisers can already add to it.
 */
#include "common/ui/script_commands.h"

namespace qrv {

ScriptHook::Commands& ScriptCommands() {
  static ScriptHook::Commands commands;
  return commands;
}

}  // namespace qrv
