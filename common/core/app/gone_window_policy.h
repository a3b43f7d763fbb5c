// Which X errors a program leaves out when another client destroyed one of
// its windows: a request on such a window, sent before the program learnt
// of the destruction, comes back as an error (BadWindow, BadDrawable), and
// while that loss is being handled the requests made on what the gone
// window held are refused in turn (a pixmap, GC or RENDER picture asked for
// on it was never made, so drawing on it, using it and freeing it fail).
// Those are left out; every other error is reported as before. The X error
// handler (common/ui/gone_window_errors) asks this policy; the protocol's
// numbers are the X11 core protocol's.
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
  // The resource id is of the program's own connection (its id range):
  // something the program made, or asked to make.
  bool ownResource = false;
};

class GoneWindowPolicy {
 public:
  enum class Verdict {
    Report,      // not about a gone window: the toolkit reports it
    GoneWindow,  // about a window known to be gone: left out
    Echo,        // drawn in turn by a loss being handled: left out
  };

  // The window was destroyed by another client: errors about it are left
  // out from now on, and its loss is being handled until Settle(window).
  void NoteGone(unsigned long window);
  // The display said the window is destroyed (whoever did it): errors about
  // it are left out from now on; no loss of the program's is handled for it.
  void NoteDestroyed(unsigned long window);
  Verdict Judge(const XErrorFacts& error);
  // Some loss is being handled: errors may still come back for it.
  bool Handling() const { return !m_handling.empty(); }
  // The windows whose loss is being handled.
  const std::set<unsigned long>& Unsettled() const { return m_handling; }
  // The window's loss is handled and every error of its requests has come
  // back; once no loss is handled any more, only errors about the gone
  // windows themselves are left out.
  void Settle(unsigned long window);

 private:
  std::set<unsigned long> m_gone;
  std::set<unsigned long> m_handling;
  int m_refusedExtension = 0;  // the extension whose request on a gone window was refused
  bool m_refusedAny = false;
};

}  // namespace qrv
