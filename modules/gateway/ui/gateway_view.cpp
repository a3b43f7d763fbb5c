/*
 * Builds a gateway node's sheet from the variant's page set for the node's firmware number.
 * MakePages records the dialog ids in page order and StartPage searches that record for an index,
 * so MakePages has to run first for the same sheet.
 */
#include "modules/gateway/ui/gateway_view.h"

#include <string>

#include "modules/framework/core/document/node_number.h"
#include "modules/gateway/ui/gateway_pages.h"

namespace gw::ui {

std::vector<fw::ui::SheetPage> GatewayView::MakePages(fw::ModuleDocumentCore& core) {
  std::vector<fw::ui::SheetPage> pages;
  m_dialogIds.clear();
  fw::NodeTable& nodes = core.Nodes();
  if (!nodes.Current()) return pages;
  for (const fw::PageEntry& pageEntry : PageSet(nodes.FirmwareNumberOf(nodes.CurrentIndex()))) {
    pages.push_back(PageMakers().MakeSheetPage(pageEntry));
    m_dialogIds.push_back(pageEntry.dialogId);
  }
  return pages;
}

const fw::ui::PageCatalogue& GatewayView::PageMakers() const { return Catalogue(); }

std::size_t GatewayView::StartPage(fw::ModuleDocumentCore& core,
                                   const std::vector<fw::ui::SheetPage>&) {
  // A locked node opens where the login is.
  if (!core.LoginRequired()) return 0;
  for (std::size_t i = 0; i < m_dialogIds.size(); ++i)
    if (m_dialogIds[i] == SecurityDialogId()) return i;
  // With no Security page in the set, or no pages made at all, a locked node falls back to the
  // first page.
  return 0;
}

std::string GatewayView::NodeSubLabel(const fw::NodeRecord& node) const {
  return std::to_string(fw::NodeNumber(node.header));
}

}  // namespace gw::ui
