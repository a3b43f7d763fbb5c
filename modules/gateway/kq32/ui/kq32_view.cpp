#include "modules/gateway/kq32/ui/kq32_view.h"

#include "modules/gateway/ui/gateway_pages.h"
#include "modules/gateway/kq32/core/kq32_page_set.h"
#include "modules/gateway/kq32/ui/ethernet_ip_panel.h"

namespace kq32 {

std::vector<fw::PageEntry> CKQ32View::PageSet(int firmwareNumber) const {
  return PagesFor(firmwareNumber);
}

// The family's pages under KQ-32's numbers (its User Define page leaves
// 610 to the EtherNet/IP page).
const fw::ui::PageCatalogue& CKQ32View::PageMakers() const {
  static const fw::ui::PageCatalogue catalogue = [] {
    fw::ui::PageCatalogue pages(gw::ui::Catalogue());
    // In this order each family number is read before a KQ-32 page takes it.
    for (int family : {gw::IDD_USER_DEF, gw::IDD_RELAY, gw::IDD_MONITOR, gw::IDD_MONITOR1,
                       gw::IDD_IP_FILTER, gw::IDD_SECURITY}) {
      pages.Alias(OwnDialogId(family), family);
    }
    pages.Add<CEthernetIPDlg, ui::CEthernetIPPanel>(IDD_ETHERNET_IP);
    return pages;
  }();
  return catalogue;
}

int CKQ32View::SecurityDialogId() const { return IDD_SECURITY; }

}  // namespace kq32
