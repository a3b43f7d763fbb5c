/*
 * Supplies the page list chosen by firmware and the makers that build those pages: the family's
 * catalogue, extended once with the EtherNet/IP page under its own id.
 */
#include "modules/kq32/ui/kq32_view.h"

#include "modules/gateway/ui/gateway_pages.h"
#include "modules/kq32/core/kq32_page_set.h"
#include "modules/kq32/ui/ethernet_ip_panel.h"

namespace kq32 {

std::vector<fw::PageEntry> CKQ32View::PageSet(int firmwareNumber) const {
  return PagesFor(firmwareNumber);
}

const fw::ui::PageCatalogue& CKQ32View::PageMakers() const {
  static const fw::ui::PageCatalogue catalogue =
      fw::ui::PageCatalogue(gw::ui::Catalogue())
          .Add<CEthernetIPDlg, ui::CEthernetIPPanel>(IDD_ETHERNET_IP);
  return catalogue;
}

}  // namespace kq32
