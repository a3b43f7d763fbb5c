#include "modules/kq40/ui/kq40_view.h"

#include "modules/kq40/ui/kq40_pages.h"

namespace kq40 {

std::vector<fw::ui::SheetPage> CKQ40View::MakePages(fw::ModuleDocumentCore& core) {
  std::vector<fw::ui::SheetPage> pages;
  fw::NodeTable& nodes = core.Nodes();
  const fw::NodeRecord* node = nodes.Current();
  if (!node) return pages;
  const int firmware = nodes.FirmwareNumberOf(nodes.CurrentIndex());
  for (const PageEntry& pageEntry : PagesFor(firmware, node->header.DeviceSubtype())) {
    pages.push_back(MakeSheetPage(pageEntry));
  }
  return pages;
}

}  // namespace kq40
