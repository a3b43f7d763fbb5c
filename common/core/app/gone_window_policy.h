// Which X errors a program leaves out when another client destroyed one of
// its windows: a request on such a window, sent before the program learnt
// of the destruction, comes back as an error (BadWindow, BadDrawable), and
// while that loss is being handled the requests made on what the gone
// window held are refused in turn (a RENDER picture or shared-memory pixmap
// asked for on it was never made). Those are left out; every other error
// is reported as before. The X error handler (common/ui/gone_window_errors)
// asks this policy; the protocol's numbers are the X11 core protocol's.
#pragma once

#include <set>

namespace qrv {

// An X error as the handler gets it.
struct XErrorFacts {
  int errorCode = 0;
  int requestCode = 0;  // the failed request's major opcode
  unsigned long resource = 0;
  // The resource is a window of the program's own that the toolkit still
  // counts as there: a refusal then says another client destroyed it.
  bool ownWindowStillListed = false;
};

class GoneWindowPolicy {
 public:
  enum class Verdict {
    Report,      // not about a gone window: the toolkit reports it
    GoneWindow,  // about a window known to be gone: left out
    Echo,        // drawn in turn by a loss being handled: left out
  };

  // The window was destroyed by another client: errors about it are left
  // out from now on, and its loss is being handled.
  void NoteGone(unsigned long window);
  Verdict Judge(const XErrorFacts& error);
  // A loss is being handled: errors may still come back for it.
  bool Handling() const { return m_losses > 0; }
  // The losses noted so far are handled and every error of theirs has come
  // back: from now on only errors about the gone windows are left out.
  void Settle();

 private:
  std::set<unsigned long> m_gone;
  int m_losses = 0;
  int m_refusedExtension = 0;  // the extension whose request on a gone window was refused
  bool m_refusedAny = false;
};

}  // namespace qrv
