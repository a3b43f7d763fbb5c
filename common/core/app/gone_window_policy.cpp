#include "common/core/app/gone_window_policy.h"

namespace qrv {
namespace {

// X11 core protocol: error codes and the one request whose refusal is an echo.
constexpr int kBadWindow = 3;
constexpr int kBadPixmap = 4;
constexpr int kBadDrawable = 9;
constexpr int kFreePixmap = 54;
constexpr int kFirstExtensionRequest = 128;

}  // namespace

void GoneWindowPolicy::NoteGone(unsigned long window) {
  if (window != 0 && m_gone.insert(window).second) ++m_losses;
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
  if (m_losses > 0 && m_refusedAny &&
      ((m_refusedExtension != 0 && error.requestCode == m_refusedExtension) ||
       (error.errorCode == kBadPixmap && error.requestCode == kFreePixmap)))
    return Verdict::Echo;
  return Verdict::Report;
}

void GoneWindowPolicy::Settle() {
  m_losses = 0;
  m_refusedExtension = 0;
  m_refusedAny = false;
}

}  // namespace qrv
