#include "common/ui/wx_host_services.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/thread.h>

namespace qrv {
namespace {

// The owner query's id among the host's thread events; no HostMessage.
constexpr int kBoxOwnerQuery = 0x4F0;

// The host's named owner. It lives in the program that binds the answer,
// so a module library (with its own copy of this file) reaches it only by
// asking the application.
wxWindow* g_namedOwner = nullptr;
bool g_answering = false;

void AnswerBoxOwnerQuery(wxThreadEvent& event) {
  static_assert(sizeof(long) >= sizeof(wxWindow*));
  event.SetExtraLong(reinterpret_cast<long>(g_namedOwner));
}

void QueueHostMessage(HostMessage message, const std::string& text) {
  if (!wxTheApp) return;  // no application: nobody to tell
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

wxWindow* HostBoxOwner() {
  if (!wxTheApp || !wxIsMainThread()) return nullptr;
  wxThreadEvent ask(wxEVT_THREAD, kBoxOwnerQuery);
  ask.SetExtraLong(0);
  wxTheApp->ProcessEvent(ask);
  return reinterpret_cast<wxWindow*>(ask.GetExtraLong());
}

NamedBoxOwner::NamedBoxOwner(wxWindow* owner) : m_previous(g_namedOwner) {
  g_namedOwner = owner;
  if (!g_answering && wxTheApp) {
    g_answering = true;
    wxTheApp->Bind(wxEVT_THREAD, &AnswerBoxOwnerQuery, kBoxOwnerQuery);
  }
}

NamedBoxOwner::~NamedBoxOwner() { g_namedOwner = m_previous; }

HostServices& WxHostServices() {
  static WxHostServicesImpl services;
  return services;
}

}  // namespace qrv
