// Where the program and its files live.
#pragma once

#include <cstddef>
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

// A path short enough for a menu, as desktop programs show recent files:
// the home folder as "~"; a path longer than maxChars keeps its first folder
// and as many of its last ones as fit, the rest as "..." ("/work/.../Config/
// Empty.qrv"); the file name is always whole, alone when nothing else fits.
std::string AbbreviatedPath(const std::string& path, std::size_t maxChars, const std::string& home);
// The same with the user's home folder ($HOME).
std::string AbbreviatedPath(const std::string& path, std::size_t maxChars);

}  // namespace platform
