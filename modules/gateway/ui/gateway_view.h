// The node view of a gateway variant: the framework's view with the node
// number under each icon, the variant's page set, and a locked node's
// sheet opening on its Security page.
#pragma once

#include <vector>

#include "modules/framework/ui/node_view.h"
#include "modules/framework/ui/page_catalogue.h"
#include "modules/gateway/core/gateway_pages.h"

namespace gw::ui {

// The gateway view's own blue under a selected node's labels.
inline constexpr fw::NodeColour kSelectedGatewayBackground{32, 95, 192};

class GatewayView : public fw::ui::NodeView {
 protected:
  // The variant's pages for a firmware number, in order.
  virtual std::vector<fw::PageEntry> PageSet(int firmwareNumber) const = 0;
  // The pages the variant can make, by dialog id: the family's by default;
  // a variant with pages of its own adds them to a copy.
  virtual const fw::ui::PageCatalogue& PageMakers() const;
  // The dialog id of the variant's Security page, where a locked node's
  // sheet opens.
  virtual int SecurityDialogId() const { return IDD_SECURITY; }

  std::vector<fw::ui::SheetPage> MakePages(fw::ModuleDocumentCore& core) override;
  std::size_t StartPage(fw::ModuleDocumentCore& core,
                        const std::vector<fw::ui::SheetPage>& pages) override;
  std::string NodeSubLabel(const fw::NodeRecord& node) const override;
  fw::NodeColour SelectedBackground() const override { return kSelectedGatewayBackground; }

 private:
  std::vector<int> m_dialogIds;  // of the pages last made, in order
};

}  // namespace gw::ui
