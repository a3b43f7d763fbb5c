#include "common/core/app/gone_window_policy.h"

namespace qrv {
namespace {

// X11 core protocol: the error codes that say a resource does not exist,
// and the one request whose refusal is an echo on any resource.
constexpr int kBadWindow = 3;
constexpr int kBadPixmap = 4;
constexpr int kBadDrawable = 9;
constexpr int kBadGC = 13;
constexpr int kFreePixmap = 54;
constexpr int kFirstExtensionRequest = 128;
constexpr int kFirstExtensionError = 128;

// What a refused request on a gone window leaves behind: a pixmap, GC or
// picture of the program's own that was never made.
bool NeverMadeResource(const XErrorFacts& error) {
  if (!error.ownResource) return false;
  return error.errorCode == kBadPixmap || error.errorCode == kBadDrawable || error.errorCode == kBadGC ||
         (error.errorCode >= kFirstExtensionError && error.requestCode >= kFirstExtensionRequest);
}

}  // namespace

void GoneWindowPolicy::NoteGone(unsigned long window) {
  if (window == 0) return;
  m_gone.insert(window);
  m_handling.insert(window);
}

void GoneWindowPolicy::NoteDestroyed(unsigned long window) {
  if (window != 0) m_gone.insert(window);
}

GoneWindowPolicy::Verdict GoneWindowPolicy::Judge(const XErrorFacts& error) {
  if (error.errorCode == kBadWindow || error.errorCode == kBadDrawable) {
    if (!m_gone.count(error.resource) && error.ownWindowStillListed) NoteGone(error.resource);
    if (m_gone.count(error.resource)) {
      m_refusedAny = true;
      if (error.requestCode >= kFirstExtensionRequest) m_refusedExtension = error.requestCode;
      return Verdict::GoneWindow;
    }
  }
  if (Handling() && m_refusedAny &&
      ((m_refusedExtension != 0 && error.requestCode == m_refusedExtension) ||
       (error.errorCode == kBadPixmap && error.requestCode == kFreePixmap) || NeverMadeResource(error)))
    return Verdict::Echo;
  return Verdict::Report;
}

void GoneWindowPolicy::Settle(unsigned long window) {
  m_handling.erase(window);
  if (Handling()) return;
  m_refusedExtension = 0;
  m_refusedAny = false;
}

}  // namespace qrv
