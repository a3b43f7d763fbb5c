// Where the program and its files live.
#pragma once

#include <string>

namespace platform {

// Folder of the running executable, from /proc/self/exe (never from argv[0]).
std::string ProgramFolder();
// Full path of the running executable.
std::string ProgramPath();

// Per-user configuration folder: $QRV_CONFIG_HOME, else $XDG_CONFIG_HOME/quorvin,
// else ~/.config/quorvin. Created on demand by the writers.
std::string UserConfigFolder();

// The all-users application data folder (the Windows common application
// data): $QRV_DATA_HOME, else $XDG_DATA_HOME, else ~/.local/share.
std::string AllUsersDataFolder();

// A folder beside the program that the program may write to: the program
// folder's sub-folder when writable, else the same relative path under the
// user configuration folder.
std::string WritableProgramSubfolder(const std::string& relative);

}  // namespace platform
