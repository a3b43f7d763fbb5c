/*
 * Turns each host notice into a wxThreadEvent queued on the application, so the caller returns
 * before it is handled.
 */
#include "common/ui/wx_host_services.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/thread.h>

namespace qrv {
namespace {

void QueueHostMessage(HostMessage message, const std::string& text) {
  if (!wxTheApp) return;  // no application: nobody to tell
  // Made with new and not deleted here: wxQueueEvent takes ownership of it.
  auto* event = new wxThreadEvent(wxEVT_THREAD, message);
  event->SetString(wxString::FromUTF8(text));
  wxQueueEvent(wxTheApp, event);
}

class WxHostServicesImpl final : public HostServices {
 public:
  void AppendOutput(const std::string& text) override { QueueHostMessage(WM_OUTPUT_TEXT, text); }
  void ModuleClosed(const std::string& moduleName) override {
    QueueHostMessage(WM_MODULE_CLOSED, moduleName);
  }
  void ClearOutput() override { QueueHostMessage(WM_OUTPUT_CLEAR, ""); }
  void RefreshStatus() override { QueueHostMessage(WM_STATUS_REFRESH, ""); }
};

}  // namespace

HostServices& WxHostServices() {
  // Built at the first call and shared by later ones; callers must not delete it.
  static WxHostServicesImpl services;
  return services;
}

}  // namespace qrv
