// Test automation of a program, the program's side of it. When an
// environment variable names a script (QRV_TEST_SCRIPT, or a program's own
// variable), the program loads its automation library from its own folder
// (lib<library>.so beside the executable, never from a search path) and calls
// its one entry, qrv_automation_start, with the script and the commands the
// program registered here. The library adds its own commands and runs the
// script's lines (automation/ui/script_runner.h lists those every
// program knows). Without the variable nothing is loaded and nothing of this
// runs. A script named while the library cannot be loaded ends the program
// at once: the reason on stderr, exit code kScriptLibraryMissingExitCode.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace qrv {

inline constexpr int kScriptLibraryMissingExitCode = 4;

class ScriptHook {
 public:
  using Command = std::function<void(const std::string& rest)>;
  using Commands = std::map<std::string, Command>;
  // A command that the program's own code answers (it drives state only the
  // program holds); registered before StartFromEnvironment.
  static void Add(const std::string& name, Command command);
  // False when no script is named. library: the automation library's name
  // without "lib" and ".so"; variable: the environment variable that names
  // the script (a program started by another one under test may have its own).
  static bool StartFromEnvironment(const std::string& library, const char* variable = "QRV_TEST_SCRIPT");
};

// What a program hands its automation library. The commands are the
// process's one table (script_commands.h).
struct ScriptStart {
  std::string script;  // the script file's path
  ScriptHook::Commands* commands = nullptr;
};

// The automation library's one export.
inline constexpr char kScriptEntryName[] = "qrv_automation_start";
using ScriptEntryPoint = void (*)(ScriptStart& start);

}  // namespace qrv
