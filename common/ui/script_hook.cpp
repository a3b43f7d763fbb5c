#include "common/ui/script_hook.h"

#include <cstdio>
#include <cstdlib>

#include "common/ui/script_commands.h"
#include "platform/file_util.h"
#include "platform/paths.h"
#include "platform/shared_library.h"

namespace qrv {

void ScriptHook::Add(const std::string& name, Command command) { ScriptCommands()[name] = std::move(command); }

bool ScriptHook::StartFromEnvironment(const std::string& library, const char* variable) {
  const char* script = std::getenv(variable);
  if (!script || !*script) return false;
  const std::string path = platform::JoinPath(platform::ProgramFolder(), "lib" + library + ".so");
  std::string error;
  // Released, never unloaded: the command table and the event loop hold its
  // code until the process ends.
  platform::SharedLibrary* loaded = platform::SharedLibrary::Open(path, kScriptEntryName, &error).release();
  if (!loaded) {
    std::fprintf(stderr, "test script %s: cannot load the automation library %s: %s\n", script, path.c_str(),
                 error.c_str());
    std::fflush(stderr);
    // Without its interpreter the script would be ignored and the run look
    // like a pass: end here, before anything else happens.
    std::_Exit(kScriptLibraryMissingExitCode);
  }
  ScriptStart start{script, &ScriptCommands()};
  reinterpret_cast<ScriptEntryPoint>(loaded->Entry())(start);
  return true;
}

}  // namespace qrv
