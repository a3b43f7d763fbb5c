// Folders that must belong to this user alone: the runtime folder that holds
// the manager's socket and the instance slots. In a shared place such as
// /tmp another user could create the folder first and sit in the middle.
#pragma once

#include <string>

namespace platform {

// True when path is a real folder (not a symbolic link) owned by this user
// with no rights for the group or others; otherwise false and *error says
// what is wrong, in words a user can act on.
bool IsPrivateFolder(const std::string& path, std::string* error);

// Creates path with mode 0700 when it is missing (its parent must exist or
// be creatable), then checks it as IsPrivateFolder does. A folder found
// with the wrong owner or mode is refused, never changed.
bool EnsurePrivateFolder(const std::string& path, std::string* error);

}  // namespace platform
