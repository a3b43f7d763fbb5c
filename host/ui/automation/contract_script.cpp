// The input contract's walk through Quorvin (automation/ui/
// input_contract.h), a script command:
//   contract-walk <report> <done file>
// every node of every module window opened by its double click; its sheet
// typed into and closed with OK (the device written), the node opened again
// and its sheet checked, then cancelled. The done file is written at the end.
// Also the generic contract-sheet and contract-again.
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>  // the base the generic box derives from
#include <wx/generic/msgdlgg.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "automation/ui/input_contract.h"
#include "automation/ui/script_runner.h"
#include "host/ui/automation/host_script.h"
#include "host/ui/main_frame.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {

wxDialog* SheetUp() {
  wxDialog* dialog = LastModalDialog();
  return dialog && !dynamic_cast<wxGenericMessageDialog*>(dialog) ? dialog : nullptr;
}

// A node opened by its double click, whose modal loop the steps after it
// run inside; then, with the sheet up, what pass does with it.
void OpenNode(contract::Driver& driver, const ScriptHook::Commands& commands, const std::string& title, int node,
              bool again) {
  const std::string label = title + "#" + std::to_string(node);
  auto returned = std::make_shared<bool>(false);
  driver.Add({[&commands, title, node, returned] {
                if (auto it = commands.find("node-dclick"); it != commands.end())
                  it->second(std::to_string(node) + " " + title);
                *returned = true;
              },
              {},
              true});
  driver.WaitUntil([returned] { return *returned || SheetUp(); });
  driver.Do([&driver, label, returned, again] {
    wxDialog* sheet = SheetUp();
    if (!sheet) {
      driver.Note("no sheet opened for " + label);
      return;
    }
    if (again) driver.CheckWindowAgain(*sheet, label);
    else driver.TypeIntoWindow(*sheet, label);
  });
  driver.WaitUntil([returned] { return *returned; });
}

// QRV_CONTRACT_MODULES="KQ-30,KQ-40" walks only these module windows (to
// look at one module's sheets); unset, every one.
bool Chosen(const std::string& title) {
  const char* chosen = std::getenv("QRV_CONTRACT_MODULES");
  if (!chosen || !*chosen) return true;
  const std::string list = "," + std::string(chosen) + ",";
  return list.find("," + title + ",") != std::string::npos;
}

void Walk(const ScriptHook::Commands& commands, const std::string& rest) {
  const std::size_t blank = rest.find(' ');
  const std::string report = rest.substr(0, blank);
  const std::string done = blank == std::string::npos ? "" : rest.substr(blank + 1);
  contract::Driver& driver = contract::TheDriver(report);
  auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  if (frame) {
    for (wxAuiMDIChildFrame* child : frame->ModuleFrames()) {
      const std::string title = child->GetTitle().utf8_string();
      // Its node starts Brellix on the controller, whose own walk covers its forms.
      if (title == "KQ-90" || !Chosen(title)) continue;
      for (int node = 0, count = NodeCount(child); node < count; ++node) {
        OpenNode(driver, commands, title, node, false);
        OpenNode(driver, commands, title, node, true);
      }
    }
  }
  driver.Do([&driver, done] {
    driver.Note("failures " + std::to_string(driver.Failures()));
    platform::WriteFileAtomic(done, "done\n", 5);
  });
}

}  // namespace

void AddContractWalk(ScriptHook::Commands& commands) {
  contract::AddContractCommands(commands);
  commands["contract-walk"] = [&commands](const std::string& rest) { Walk(commands, rest); };
}

}  // namespace qrv::host
