// The upload of one module: the module chosen, its records read over the
// link and what changes in the project with them. The document's command
// asks first, runs the walk on stand-ins for the project's records that
// become the project's only when the walk finished, and ends the command.
#pragma once

#include "brellix/core/transfer_project.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

// How an upload ended, for the document's closing steps.
enum class UploadEnd {
  kStopped,   // a transfer failed (the link closed): its message, nothing more
  kEnded,     // nothing read: the project's view, the slot summary, the modified flag
  kFinished,  // the link closed after the module was read: those steps, then message 18
};

class UploadWalk {
 public:
  UploadWalk(const TransferProject& project, const TransferRoutes& routes) : m_project(project), m_routes(routes) {}

  // The Kesto upload (controller route) in two steps: the extension chosen and the link
  // opened (link -1: the upload has ended), then the module read into
  // records that start empty.
  struct KestoStart {
    int position = 0;
    int link = -1;
  };
  KestoStart StartKesto();
  UploadEnd UploadKestoModule(int position, int link);
  // The module at the chosen rack and slot read into the project's records
  // (manager route).
  UploadEnd UploadOrunel();
  UploadEnd UploadIlkara();
  // The message a stopped upload ends with, 0 for none (a failed firmware
  // read said so itself). The document shows it once the project is as it
  // was again, so the box never stands over records that are not kept.
  int FailureMessage() const { return m_failure; }
  // A position was chosen but nothing could be read from it: the link did
  // not open or the position is not one. The upload has ended, not failed
  // on the way, yet its work was not done.
  bool Unreached() const { return m_unreached; }

 private:
  // The rack and slot the user chooses, then the link; -1 when either is refused.
  int OpenChosenPosition(int family, int& rack, int& slot);
  UploadEnd Fail(int link, int message);
  UploadEnd Finish(int link);

  TransferProject m_project;
  const TransferRoutes& m_routes;
  int m_failure = 0;
  bool m_unreached = false;
};

}  // namespace blx
