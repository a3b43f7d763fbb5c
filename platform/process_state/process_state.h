// The state of platform/ and common/ that must exist once per process.
// platform/ and common/ are static libraries linked into the program and
// into every module library; a static variable of theirs would exist once
// per library, so a module would not see what the program set (a tool
// start's language, for one). This small shared library holds that state,
// and the program and every module library use the one copy the process
// loads.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/settings_store.h"

namespace platform {

struct ProcessState {
  std::mutex lock;  // guards every member
  // Settings read before the stored ones and never written to disk:
  // (root, lower-case key, lower-case name) to value.
  std::map<std::tuple<SettingsRoot, std::string, std::string>, SettingsValue> settingsOverrides;
  // The profile key under which progress windows keep their position.
  std::string progressProfileKey = "Software\\Varnex\\Quorvin";
  // Paths a test script queued for the next file choosers ("" cancels one),
  // of the program and of its modules alike.
  std::deque<std::string> scriptedChooserAnswers;
};

// The process's one instance.
__attribute__((visibility("default"))) ProcessState& TheProcessState();

// How many waits on a device the calling thread is inside of (a module's
// transaction, serving the windows meanwhile). Counted once per process:
// every module's exchanges share the one link, so no module's window timer
// may start one inside another module's wait. Per thread: a polling
// thread's waits hold no window's timer.
__attribute__((visibility("default"))) int& DeviceWaitsOfThisThread();

}  // namespace platform
