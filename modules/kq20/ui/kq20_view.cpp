#include "modules/kq20/ui/kq20_view.h"

#include <string>

#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/drive_access.h"
#include "modules/kq20/core/kq20_pages.h"
#include "modules/kq20/core/parameter_list_page.h"
#include "modules/kq20/ui/kq20_sheet_pages.h"

namespace kq20 {

bool CKQ20View::OnCreate(wxDocument* doc, long flags) {
  if (!fw::ui::NodeView::OnCreate(doc, flags)) return false;
  if (auto* core = dynamic_cast<CKQ20DocCore*>(Doc() ? Doc()->Core() : nullptr)) {
    // After the host's search command has returned, as a double click would.
    core->openNodeSheet = [this](int index) { CallAfter([this, index] { OpenNode(index); }); };
  }
  return true;
}

std::vector<fw::ui::SheetPage> CKQ20View::MakePages(fw::ModuleDocumentCore& core) {
  auto& card = static_cast<CKQ20DocCore&>(core);
  const int firmware = core.Nodes().FirmwareNumberOf(core.Nodes().CurrentIndex());
  // The drive behind the card decides whether its parameter pages show.
  DriveAccess(card, card.DeviceXmlPath()).IdentifyDrive();
  std::vector<fw::ui::SheetPage> pages;
  for (const fw::PageEntry& entry : Pages(firmware, card.DriveIdentification.productCode)) {
    pages.push_back(ui::Catalogue().MakeSheetPage(entry));
    // Its parameters are read before the sheet shows.
    if (auto* list = dynamic_cast<CParamListDlg*>(pages.back().page.get())) {
      list->SetDocument(&core);
      list->ReadDriveGroups();
    }
  }
  return pages;
}

std::size_t CKQ20View::StartPage(fw::ModuleDocumentCore& core,
                                 const std::vector<fw::ui::SheetPage>& pages) {
  // A locked card opens where the login is.
  if (!core.LoginRequired()) return 0;
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i].page->DialogId() == IDD_SECURITY) return i;
  return 0;
}

std::string CKQ20View::NodeSubLabel(const fw::NodeRecord& node) const {
  return std::to_string(NodeNumber(node.header));
}

}  // namespace kq20
