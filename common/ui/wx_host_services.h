// HostServices for wx programs: every notice becomes a thread event queued
// to the application (id = the HostMessage number, string = the text), so a
// module may call it from any thread, and modules loaded with RTLD_LOCAL
// need no symbol of the host: the event type lives in the wx library.
#pragma once

#include "common/core/app/host_services.h"

class wxWindow;

namespace qrv {

HostServices& WxHostServices();

// The window the host names as the owner of the boxes and dialogs opened
// now, asked of the application at once (a module's box while a project
// opens belongs to the main window, whatever window was active last);
// nullptr when the host names none, or in a program that is no host.
wxWindow* HostBoxOwner();

// The host's side: while the returned object lives, owner is named. The
// application answers the question by calling AnswerBoxOwnerQuery from its
// handler of the host's thread events.
class NamedBoxOwner {
 public:
  explicit NamedBoxOwner(wxWindow* owner);
  ~NamedBoxOwner();
  NamedBoxOwner(const NamedBoxOwner&) = delete;
  NamedBoxOwner& operator=(const NamedBoxOwner&) = delete;

 private:
  wxWindow* m_previous;
};

}  // namespace qrv
