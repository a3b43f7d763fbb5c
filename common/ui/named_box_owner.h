// The window the host names as the owner of the boxes and dialogs opened
// now (a module's box while a project opens belongs to the main window,
// whatever window was active last). The name is the process's
// (libQrvWindowState.so): a module that links common/ui reads, and names,
// the one the program reads.
#pragma once

class wxWindow;

namespace qrv {

// nullptr when the host names none, in a program that is no host, and off
// the main thread.
__attribute__((visibility("default"))) wxWindow* HostBoxOwner();

// While it lives, owner is named; the name before it comes back at its end.
class __attribute__((visibility("default"))) NamedBoxOwner {
 public:
  explicit NamedBoxOwner(wxWindow* owner);
  ~NamedBoxOwner();
  NamedBoxOwner(const NamedBoxOwner&) = delete;
  NamedBoxOwner& operator=(const NamedBoxOwner&) = delete;

 private:
  wxWindow* m_previous;
};

}  // namespace qrv
