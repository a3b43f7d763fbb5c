#include "modules/kq90/ui/kq90_view.h"

#include "common/core/app/app_paths.h"
#include "common/ui/wx_host_services.h"
#include "modules/framework/ui/module_language.h"
#include "modules/kq90/core/brellix_start.h"
#include "modules/kq90/ui/kq90_doc.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace kq90 {

void CQRVDllView::OpenNode(int index) {
  auto* doc = dynamic_cast<CQRVDllDoc*>(GetDocument());
  CQRVDllDocCore* core = doc ? doc->Kq90Core() : nullptr;
  if (!core || !core->OpenNode(index)) return;
  const std::string text =
      BrellixParameterText(fw::ui::ReadModuleLanguageId(), core->Host(), core->Nodes()[index].IpAddress());
  const BrellixLaunch plan =
      PlanBrellixLaunch(platform::ProgramFolder(), text, qrv::LookupAppPath("Quorvin.exe", "Path"));
  std::string error;
  // Started without waiting; a program that cannot start is told in the
  // host's output, where the user looks for what a double click did.
  if (!platform::StartProcess(plan.argv, plan.workingFolder, &error))
    qrv::WxHostServices().AppendOutput("Brellix could not be started: " + error);
  if (Canvas()) Canvas()->Refresh();
}

}  // namespace kq90
