// A stand-in device module for the host's tests. It answers DLLDocTemplate
// with a template whose document takes the module's name as title, logs
// every module command it receives ("<name> <id>" lines appended to the
// file named by QRV_STUB_LOG), and tells the host when its frame is gone.
// QRV_STUB_NO_TEMPLATE=<name> makes that module return no template;
// QRV_STUB_LANGUAGE_LOG names a file that gets "<name> <LanguageId>" at each
// 10900, the language the module reads as a real module does.
#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/docmdi.h>
#include <wx/docview.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "common/core/app/host_services.h"
#include "common/core/ini/registry_key.h"
#include "common/ui/wx_host_services.h"

#ifdef QRV_HAVE_RAVLINK
#include "comm/ravlink.h"
#endif

namespace {

const char* const kName = QRV_STUB_MODULE_NAME;

void LogLanguage() {
  const char* path = std::getenv("QRV_STUB_LANGUAGE_LOG");
  if (!path || !*path) return;
  CRegistryKey key;
  key.SetRootKey(HKEY_CURRENT_USER);
  const int id = key.SetKey("Software\\Varnex\\Quorvin", false) ? key.ReadInt("LanguageId", 1033) : 1033;
  std::ofstream(path, std::ios::app) << kName << " " << id << "\n";
}

void LogLine(const std::string& text) {
  const char* path = std::getenv("QRV_STUB_LOG");
  if (!path || !*path) return;
  std::ofstream(path, std::ios::app) << kName << " " << text << "\n";
}

using StubFrameBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

class StubFrame : public StubFrameBase {
 public:
  StubFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent)
      : StubFrameBase(doc, view, parent, wxID_ANY, kName) {}
  ~StubFrame() override { qrv::WxHostServices().ModuleClosed(GetTitle().utf8_string()); }
};

class StubDoc : public wxDocument {
 public:
  StubDoc() {
    for (int id : {qrv::ID_MODULE_SEARCH, qrv::ID_MODULE_LOAD_STATE, qrv::ID_MODULE_STORE_STATE,
                   qrv::ID_MODULE_STARTED_BY_TOOL}) {
      Bind(wxEVT_MENU, &StubDoc::OnModuleCommand, this, id);
    }
  }

  bool OnNewDocument() override {
    if (!wxDocument::OnNewDocument()) return false;
    SetTitle(kName);
    OnChangeFilename(true);  // the frame takes the new title too
    return true;
  }

 private:
  void OnModuleCommand(wxCommandEvent& event) {
    std::string line = std::to_string(event.GetId());
#ifdef QRV_HAVE_RAVLINK
    CRavlink link;
    if (event.GetId() == qrv::ID_MODULE_STORE_STATE) {
      std::string state = std::string("state of ") + kName;
      link.SetSerializeData(reinterpret_cast<const unsigned char*>(state.data()),
                            static_cast<int>(state.size()));
    } else if (event.GetId() == qrv::ID_MODULE_LOAD_STATE) {
      std::string buffer(CRavlink::kSerializeCapacity, '\0');
      int length = link.GetSerializeData(reinterpret_cast<unsigned char*>(buffer.data()));
      line += " " + buffer.substr(0, length > 0 ? static_cast<std::size_t>(length) : 0);
    }
#endif
    LogLine(line);
    if (event.GetId() == qrv::ID_MODULE_SEARCH) {
      LogLanguage();
      qrv::WxHostServices().AppendOutput(std::string(kName) + " found no device");
    }
  }
};

class StubView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long) override {
    auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
    if (!parent) return false;
    auto* frame = new StubFrame(doc, this, parent);
    SetFrame(frame);
    frame->Show(true);
    return true;
  }
  void OnDraw(wxDC*) override {}
};

class StubTemplate : public wxDocTemplate {
 public:
  StubTemplate()
      : wxDocTemplate(wxDocManager::GetDocumentManager(), kName, "", "", "", kName, kName,
                      nullptr, nullptr, wxTEMPLATE_INVISIBLE) {}

 protected:
  wxDocument* DoCreateDocument() override { return new StubDoc; }
  wxView* DoCreateView() override { return new StubView; }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) wxDocTemplate* DLLDocTemplate() {
  const char* refuse = std::getenv("QRV_STUB_NO_TEMPLATE");
  if (refuse && std::string(refuse) == kName) return nullptr;
  return new StubTemplate;
}
